#pragma once

// When a maintained item is due for service. The items-due list and the due
// sign of the report filter form both ask this one rule.

#include <QDateTime>
#include <QList>
#include <QString>

class TKAVIQuery;

struct MaintenanceDueState
{
    bool Due = false;
    int DaysOverdue = 0; // whole days since the day it fell due
};

// manualDate: the item's manual service date; baseDate: the close date of its
// newest closed job, else its service commencement date ("yyyy/mm/dd"
// texts; one that cannot be read is skipped). An item with a cycle of 0 days
// is never due.
MaintenanceDueState MaintenanceItemDue(const QString &manualDate, const QString &baseDate,
                                       int cycleDays, const QDateTime &now);

// The base date of an item: the close date of its newest closed job, else
// serviceCommenceDate. Runs on Queries[2].
QString MaintenanceBaseDate(int itemId, const QString &serviceCommenceDate,
                            QString *lastMaintained = nullptr);

// Whether any maintained item is due now (walks M_ITEM_MASTER on Queries[0],
// stopping at the first due item).
bool AnyMaintenanceItemDue();

// Jobs of the item that are not closed and not deleted ("CLOSEDPEND" counts
// as open). Runs on Queries[2], or on query (a save's, inside its transaction).
int OpenMaintEventCount(int itemId, TKAVIQuery *query = nullptr);

// One line of the items-due list.
struct TMaintenanceDueItem
{
    int ItemID = 0;
    QString ItemDesc;
    QString ServiceCommence; // the base date: where the current interval began
    int DaysOverdue = 0;
    QString LastMaintained; // close date of the newest closed job, else empty
    int Interval = 0;       // days
    QString IntervalDate;   // the manual service date as stored
    int OpenEvents = 0;
};

// The items due now, in the order M_ITEM_MASTER returns them. The walk runs
// on Queries[0], its look-ups on Queries[2]. Database errors reach the caller.
QList<TMaintenanceDueItem> MaintenanceItemsDue(const QDateTime &now);

// Creates a scheduled maintenance job for the item, as one capture: the new
// event id, the job row, its item link, its description and the audit row,
// all or nothing. Then the success message with the case number and the
// notice to the investigator of the item's site. Where the item has open
// jobs as stored now (not as a list loaded earlier shows them), the user is
// asked first; they are counted again under the lock the job's id is drawn
// under, so of two workstations creating at the same moment the second is
// asked too (on a cluster also across nodes: see WriteSharedRow). Returns the case number; empty
// when nothing was written (answered No, the site has no investigator, or a statement failed: each
// says so).
QString CreateDueMaintenanceJob(int itemId);
