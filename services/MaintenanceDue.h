#pragma once

// When a maintained item is due for service. The items-due list and the due
// sign of the report filter form both ask this one rule.

#include <QDateTime>
#include <QString>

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
