/*
 * Works out which maintained items are due for service and turns a due item into a job. One rule,
 * MaintenanceItemDue, judges an item by its manual date and by a base date that
 * MaintenanceBaseDate looks up, and both walks over the item table feed it. A walk first copies
 * its rows from Queries[0] and closes it, then does the look-ups on Queries[2].
 * CreateDueMaintenanceJob counts open jobs, asks the user where there are some, and writes the job
 * in one capture that counts again before it inserts.
 */
#include "services/MaintenanceDue.h"

#include "data/ClusterRows.h"
#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "forms/base/PrintCoverPage.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/Notify.h"

#include <QCoreApplication>

namespace {

// Blank text and text that TextToDate rejects with a Platform::Error both come back as an invalid
// date, so one bad date in an item does not end a walk over all of them. Callers test isValid().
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

// Counts full 24-hour spans, not calendar days, and the order of the arguments does not matter.
// From 1 March 00:00 to 3 March 12:00 is 60 hours, which gives 2.
int wholeDays(const QDateTime &a, const QDateTime &b)
{
    return int(qAbs(a.msecsTo(b)) / (24LL * 3600 * 1000));
}

} // namespace

// Tests the manual date and the cycle one after the other; either can make the item due. With a
// base date of 2024/01/01 and a cycle of 30 days the item falls due on 2024/01/31 at 00:00, so on
// 2 February at 09:00 it is 2 days overdue.
MaintenanceDueState MaintenanceItemDue(const QString &manualDate, const QString &baseDate,
                                       int cycleDays, const QDateTime &now)
{
    MaintenanceDueState state;
    const QDate manual = readDate(manualDate);
    if (manual.isValid()) {
        const QDateTime start = manual.startOfDay();
        // Compared with the start of the day, so the item is due during the whole of its date. On
        // that first day DaysOverdue is still 0, which is why Due is a flag of its own.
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
            // Replaces the manual date's count when both dates have passed: 10 days by the manual
            // date and 3 by the cycle gives 3. While the cycle has not run out, the manual date's
            // result stands.
            state.DaysOverdue = wholeDays(now, dueDay);
        }
    }
    // A fresh state is returned here, which also drops a result the manual date gave above.
    if (cycleDays == 0)
        return {};
    return state;
}

// Reads just the first row of a newest-first list. Whether a closed job exists decides the result,
// not what its close date holds: a closed job with an empty date gives an empty base date, and
// MaintenanceItemDue then skips the cycle.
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
    // Null when the item has no closed job, so a caller can tell a real close date from the
    // commencement date that is returned in its place.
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
    // The rows are copied and the query closed before the first look-up, so no result set stays
    // open on Queries[0] while Queries[2] is at work.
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
    // Read once, so that the items are all judged against the same moment even if the walk runs
    // past midnight.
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

namespace {

// Shared by the count before the capture and the count inside it, so both apply the same rule. A
// row whose status or ISDEL is NULL is not counted, because SQL comparisons with NULL are not
// true.
const QString OpenJobsSql =
    QStringLiteral("SELECT COUNT(*) FROM M_RD_MAINT_1 M, M_ITEM_MAINT I WHERE "
                   "M.MAINT_ID = I.MAINT_ID AND M.STATUS <> 'CLOSED' AND M.ISDEL = "
                   "'N' AND I.ItemID = ? ");

// The count that decides whether to ask before the capture: on a cluster
// node, where it can, once the node has applied the jobs other nodes stored
// before. The capture counts again after writing the item's row, which is
// what keeps the rule across nodes.
int openJobsAsStored(int itemId, TKAVIQuery &q)
{
    return CaughtUpInteger(q, OpenJobsSql, {itemId});
}

} // namespace

// Without a query it uses Queries[2], the one MaintenanceBaseDate runs on, so it must not be
// called while a result there is still being read. Code inside a capture passes the capture's
// query.
int OpenMaintEventCount(int itemId, TKAVIQuery *query)
{
    return (query ? *query : *DataWrapper->Queries[2]).FirstInteger(OpenJobsSql, {itemId});
}

// Judges items as AnyMaintenanceItemDue does, but goes through the whole table and keeps the
// figures the list shows.
QList<TMaintenanceDueItem> MaintenanceItemsDue(const QDateTime &now)
{
    QList<TMaintenanceDueItem> items;
    // Runs parallel to items: entry i is the commencement date of item i, so both lists must be
    // appended to together.
    QStringList commence;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT ItemID, ServiceCommenceDate, CyclicServiceInterval, "
                                "ManualServiceIntervalDate, ItemDesc  FROM M_ITEM_MASTER "));
    q.PrepareParams();
    q.Execute();
    while (q.Fetch()) {
        TMaintenanceDueItem item;
        item.ItemID = q.ColumnInteger(1);
        item.Interval = q.ColumnInteger(3);
        item.IntervalDate = q.ColumnString(4);
        item.ItemDesc = q.ColumnString(5);
        items.append(item);
        commence.append(q.ColumnString(2));
    }
    q.CloseQuery();

    QList<TMaintenanceDueItem> due;
    for (int i = 0; i < items.size(); ++i) {
        TMaintenanceDueItem item = items.at(i);
        // ServiceCommence receives the base date the rule is applied to. The same call fills
        // LastMaintained, which stays empty for an item that was never closed.
        item.ServiceCommence =
            MaintenanceBaseDate(item.ItemID, commence.at(i), &item.LastMaintained);
        const MaintenanceDueState state =
            MaintenanceItemDue(item.IntervalDate, item.ServiceCommence, item.Interval, now);
        if (!state.Due)
            continue;
        item.DaysOverdue = state.DaysOverdue;
        // Counted after the due test, so items that are not due cost no further query.
        item.OpenEvents = OpenMaintEventCount(item.ItemID);
        due.append(item);
    }
    return due;
}

namespace {

// Another workstation stored an open job of the item since the user was
// last asked (or not asked): nothing of this capture is kept.
struct TOpenJobMeanwhile
{
};

bool addAnotherJob()
{
    // An answer other than Yes counts as No, and the callers then create nothing.
    return Platform::showMessage(Platform::MessageKind::Confirmation,
                                 QCoreApplication::applicationName(),
                                 QStringLiteral("There are already open events for this item.  Do "
                                                "you wish to add another event?"),
                                 Platform::Yes | Platform::No) == Platform::Yes;
}

} // namespace

QString CreateDueMaintenanceJob(int itemId)
{
    // Asked from what is stored now: the list may be older than another
    // workstation's job.
    bool asked = false;
    // A job whose outcome is not known is looked for first: found, it is the
    // job, and nothing is asked.
    const QString kind = QStringLiteral("due maintenance %1").arg(itemId);
    if (!CaptureOutcomeUnknown(kind) && openJobsAsStored(itemId, *DataWrapper->Queries[2]) > 0) {
        if (!addAnotherJob())
            return {};
        // Remembers the user's consent, so the recount inside the capture does not stop the job
        // for the same reason again.
        asked = true;
    }
    // Taken after the question, so time spent at the message box does not make the stored times
    // old. The maintenance and capture columns get the same date and time.
    const QDateTime now = Platform::Clock::now();
    const QString today = DateToText(now.date());
    const QString time = now.time().toString(QStringLiteral("HH:mm"));

    TKAVIQuery &q = CaptureQuery();
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("SELECT RegionCode, SiteCode FROM M_ITEM_MASTER WHERE ItemID = ? "));
    q.PrepareParams();
    q.BindInteger(1, itemId);
    q.Execute();
    const bool found = q.Fetch();
    const QString zoneCode = found ? q.ColumnString(1) : QString(QLatin1String(""));
    const QString siteCode = found ? q.ColumnString(2) : QString(QLatin1String(""));
    q.CloseQuery();
    q.SetSQLText(QStringLiteral(
        "SELECT Investigator, SITEDESC FROM M_SITE WHERE RegionCode = ? AND SiteCode = ? "));
    q.PrepareParams();
    q.BindString(1, zoneCode);
    q.BindString(2, siteCode);
    q.Execute();
    const bool site = q.Fetch();
    const QString investigator = site ? q.ColumnString(1) : QString(QLatin1String(""));
    const QString siteDesc = site ? q.ColumnString(2) : QString(QLatin1String(""));
    q.CloseQuery();
    // Checked before the capture starts, so this refusal draws no event id and writes no row.
    if (investigator.isEmpty()) {
        Platform::showMessage(
            Platform::MessageKind::Warning, QCoreApplication::applicationName(),
            QStringLiteral("This item has no department conducting investigation Investigator."));
        return {};
    }
    // With site code 0102 and description Main Store this gives ">>0102<< Main Store".
    const QString deptName = QStringLiteral(">>") + siteCode + QStringLiteral("<< ") + siteDesc;
    const QString empty(QLatin1String(""));

    QString caseNumber;
    // The body can run more than once, so what belongs to one attempt, the id and the case number,
    // is made anew inside it. The texts read above are reused as they are.
    const auto capture = [&] {
        return RunCapture(kind, [&] {
            TNewEventId newId;
            // Counted again under the id's lock, on the capture's connection:
            // a job another workstation stored meanwhile is seen, and one it
            // is storing now waits for this one. The id's lock holds on one
            // cluster node only: there the item's row is written first, so a
            // job stored for it on another node at the same time makes one
            // of the two captures run again, and count again; one the node
            // applied before the write is counted here.
            WriteSharedRow(CaptureQuery(), QStringLiteral("M_ITEM_MASTER"),
                           QStringLiteral("ItemID"), itemId);
            // Must come before the insert below, or the new job could be among those counted. The
            // exception leaves the capture altogether, and the loop at the end of the function
            // catches it and asks.
            if (!asked && OpenMaintEventCount(itemId, &CaptureQuery()) > 0)
                throw TOpenJobMeanwhile();
            const int id = newId.Id();
            // Site 0102 and id 5731 give case number 01025731.
            caseNumber = siteCode + QString::number(id);
            // Values are matched to columns by position, so a new column needs its value at the
            // same place in the list. Status CAPTURED and IsDel N make the job count as open in
            // OpenJobsSql.
            CaptureStep(QStringLiteral("Error on M_MAINT"), [&] {
                RunCaptureStatement(
                    QStringLiteral(
                        "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, MaintType, Rating1, Rating2, "
                        "DeptName,  DeptCell, TakenBy, Region, Site, InsidentInvestigator, "
                        "MaintDate, MaintTime,  ProblemDescription1, ProblemDescription2, "
                        "CaptureDate, CaptureTime,  IsDel, CaseNumber)  "
                        "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                    {id, QStringLiteral("CAPTURED"), QStringLiteral("Scheduled"), 0, 0, deptName,
                     empty, UserCode.isNull() ? empty : UserCode, zoneCode, siteCode, investigator,
                     today, time, empty, empty, today, time, QStringLiteral("N"), caseNumber});
            });
            // Comes after the insert, so the id is held until the job row that carries it has been
            // written.
            newId.Release();
            TCapturedEvent job;
            job.Id = id;
            job.CaseNumber = caseNumber;
            job.ZoneCode = zoneCode;
            job.SiteCode = siteCode;
            job.Investigator = investigator;
            job.SuccessText = QStringLiteral("Maintenance Successfully logged. Case Number is: ");
            job.NotifySiteManager = false;
            NoteCapturedEvent(job);
            // Both the open-job count and the base date find an item's jobs through this link.
            // Without it the job would exist but would not show for the item.
            CaptureStep(QStringLiteral("Error on M_RD_MAINT_1"), [&] {
                RunCaptureStatement(
                    QStringLiteral("INSERT INTO M_ITEM_MAINT (ITEMID, MAINT_ID)  VALUES(?,?) "),
                    {itemId, id});
            });
            CaptureStep(QStringLiteral("Error on M_CompM_MAINT UPDATE"), [&] {
                TKAVIQuery &u = CaptureQuery();
                u.CloseQuery();
                u.SetSQLText(
                    QStringLiteral("UPDATE M_RD_MAINT_1 SET MaintDesc = ? WHERE MAINT_ID = ?"));
                u.PrepareParams();
                u.BindText(1, QStringLiteral(
                                  "This request was generated via the machine maintenance plan."));
                u.BindInteger(2, id);
                u.Execute();
                u.CloseQuery();
            });
            // Given the capture's query, so the audit row is stored or dropped together with the
            // job.
            CaptureStep(QStringLiteral("Error on Inserting Audit"), [&] {
                WriteSystemAudit(QStringLiteral("KAdminV4"), QStringLiteral("MaintShelf"),
                                 QStringLiteral("Maintenance Added"),
                                 QStringLiteral("ID: ") + QString::number(id), &CaptureQuery());
            });
        });
    };
    // Ends when the job is stored, when the capture reports failure, or when the user answers No.
    // After a Yes the recount is skipped, so TOpenJobMeanwhile cannot be thrown again and the loop
    // runs twice at the most.
    for (;;) {
        try {
            if (!capture())
                return {};
            break;
        } catch (const TOpenJobMeanwhile &) {
            if (!addAnotherJob())
                return {};
            asked = true;
        }
    }

    // Stored now or by the earlier press; told and notified by the capture.
    return LastCaptureCaseNumbers().value(0);
}
