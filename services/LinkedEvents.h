#pragma once

#include <QString>

namespace Platform {
class Grid;
}

// Events spawned from other events: a child's main row holds its parent's
// record ID in Parent_ID. Both routines run on Queries[2] and leave database
// errors to the caller.

// "<id>, <family>, <status>" of the event whose record ID is parentId, looked
// for among audit findings, complaints, incidents and theft/loss events in
// that order; empty when none holds it. An incident of an unknown type gives
// the ID followed directly by its status.
QString DescribeParentEvent(int parentId);

// Lists the events whose Parent_ID is parentId under the headings "Event ID",
// "Type" and "Status": audit findings, then complaints, incidents and
// theft/loss events, each family in the order the database returns it. The
// row data of each row is its record ID.
void FillSpawnedEventsGrid(Platform::Grid *grid, int parentId);

// The grid's and the description's type text of an incident's ComplaintType
// (empty for a code without one).
QString IncidentTypeText(int complaintType);
