#include "services/MaintenanceDue.h"

#include "data/DataMod.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "services/Commontrn.h"

namespace {

QDate readDate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    try {
        return TextToDate(text);
    } catch (const Platform::Error &) {
        return {};
    }
}

int wholeDays(const QDateTime &a, const QDateTime &b)
{
    return int(qAbs(a.msecsTo(b)) / (24LL * 3600 * 1000));
}

} // namespace

MaintenanceDueState MaintenanceItemDue(const QString &manualDate, const QString &baseDate,
                                       int cycleDays, const QDateTime &now)
{
    MaintenanceDueState state;
    const QDate manual = readDate(manualDate);
    if (manual.isValid()) {
        const QDateTime start = manual.startOfDay();
        if (now > start) {
            state.Due = true;
            state.DaysOverdue = wholeDays(now, start);
        }
    }
    const QDate base = readDate(baseDate);
    if (base.isValid()) {
        const QDateTime dueDay = base.addDays(cycleDays).startOfDay();
        if (now > dueDay) {
            state.Due = true;
            state.DaysOverdue = wholeDays(now, dueDay);
        }
    }
    if (cycleDays == 0)
        return {};
    return state;
}

QString MaintenanceBaseDate(int itemId, const QString &serviceCommenceDate, QString *lastMaintained)
{
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral(
        "SELECT M.CLOSEDATE, M.ISDEL FROM M_RD_MAINT_1 M, M_ITEM_MAINT I WHERE M.MAINT_ID = "
        "I.MAINT_ID AND M.STATUS = 'CLOSED' AND I.ItemID = ? ORDER BY M.CLOSEDATE DESC "));
    q.PrepareParams();
    q.BindInteger(1, itemId);
    q.Execute();
    const bool closed = q.Fetch();
    const QString closeDate = closed ? q.ColumnString(1) : QString();
    q.CloseQuery();
    if (lastMaintained)
        *lastMaintained = closeDate;
    return closed ? closeDate : serviceCommenceDate;
}

bool AnyMaintenanceItemDue()
{
    struct Item
    {
        int id;
        QString commence;
        int cycle;
        QString manual;
    };
    QList<Item> items;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT ItemID, ServiceCommenceDate, CyclicServiceInterval, "
                                "ManualServiceIntervalDate FROM M_ITEM_MASTER "));
    q.PrepareParams();
    q.Execute();
    while (q.Fetch())
        items.append(
            {q.ColumnInteger(1), q.ColumnString(2), q.ColumnInteger(3), q.ColumnString(4)});
    q.CloseQuery();
    const QDateTime now = Platform::Clock::now();
    for (const Item &item : items) {
        // Items without a cycle are never due: no look-up for them.
        if (item.cycle == 0)
            continue;
        if (MaintenanceItemDue(item.manual, MaintenanceBaseDate(item.id, item.commence), item.cycle,
                               now)
                .Due)
            return true;
    }
    return false;
}
