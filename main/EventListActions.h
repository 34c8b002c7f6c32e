#pragma once

#include <QString>

class KDbError;

namespace Platform {
class RowGrid;
}

// What the event list's buttons do to the database and the grid, apart from
// the window, so tests can call them directly.

// Flags the one event deleted: its main row, found by its record id in its
// family's table. False for an unknown type code; database errors throw. A
// flag whose COMMIT got no answer is looked for: found, it returns as done;
// else KDbError::NotStored or KDbError::OutcomeUnknown (FlagAnswerLostText).
bool FlagEventDeleted(int typeCode, int recordId);
// What the user is told of a flag whose answer was lost: not flagged, or not known.
QString FlagAnswerLostText(const KDbError &error);

// Column 13 of every row with a row object := its hours-left text; a row whose
// text cannot be worked out keeps its old text. Returns the rows changed.
int FillRatingStatus(Platform::RowGrid *grid);

// Whether the user may list every user's taken events: ViewAllEvents exactly "Y".
bool UserMayViewAllEvents(const QString &userCode);
