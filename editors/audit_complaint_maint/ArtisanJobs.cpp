/*
 * Reads and changes which artisans are on a maintenance job, and turns an artisan's jobs into
 * calendar days. ShowArtisanJobs gets the jobs from ArtisanJobs, spreads each over its days with
 * AddJobDays and leaves two parallel lists in the calendar frame. The two functions that change a
 * job work inside RunRetried, so their blocks may run more than once and must start afresh each
 * time. The database work shares Queries[0], so none of it may be called while a result is still
 * being fetched from that query.
 */
#include "editors/audit_complaint_maint/ArtisanJobs.h"

#include "data/ClusterRows.h"
#include "data/DataMod.h"
#include "data/Retry.h"
#include "editors/audit_complaint_maint/FrameDateGroup.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "services/Commontrn.h"

namespace {

// An unreadable date becomes an invalid one, so a bad job loses only its own days and the rest of
// the calendar is still filled.
QDate readDate(const QString &text)
{
    try {
        return TextToDate(text);
    } catch (const Platform::Error &) {
        return {};
    }
}

} // namespace

QList<TArtisanJob> ArtisanJobs(const QString &artisanId)
{
    QList<TArtisanJob> jobs;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    // The joins give one row per item of a job, so a job with two different items appears twice on
    // each of its days, and one without items gives no row.
    q.SetSQLText(QStringLiteral(
        "SELECT DISTINCT A.Artisan, M.MaintStartDate, M.MaintEndDate, M.CaseNumber, M.Status, "
        "T.ItemDesc, T.PINNumber FROM M_RD_MAINT_1 M, M_ARTISAN_MAINT A, M_ITEM_MAINT I, "
        "M_ITEM_MASTER T WHERE M.MAINT_ID = A.MAINT_ID AND M.MAINT_ID = I.MAINT_ID "
        "AND I.ItemID = T.ItemID AND A.Artisan = ? ORDER BY M.CaseNumber, M.MaintStartDate"));
    q.PrepareParams();
    q.BindString(1, artisanId);
    q.Execute();
    // Columns count from 1 and are picked in the field order of TArtisanJob: 2 and 3 are the
    // dates, 4 the case number, 7 the PIN and 6 the item description.
    while (q.Fetch())
        jobs.append({q.ColumnString(2), q.ColumnString(3), q.ColumnString(4), q.ColumnString(7),
                     q.ColumnString(6)});
    q.CloseQuery();
    return jobs;
}

void AddJobDays(QStringList &dates, QStringList &texts, const QString &startDate,
                const QString &endDate, const QString &text)
{
    const bool hasStart = !startDate.trimmed().isEmpty();
    const bool hasEnd = !endDate.trimmed().isEmpty();
    if (!hasStart && !hasEnd)
        return;
    // A missing date borrows the other one, so both are equal, days is 0 and the loop adds a
    // single entry.
    const QDate start = readDate(hasStart ? startDate : endDate);
    const QDate end = readDate(hasEnd ? endDate : startDate);
    if (!start.isValid() || !end.isValid())
        return;
    // From 2024/06/10 to 2024/06/12 days is 2, which gives three entries. With the dates swapped
    // the entries are the 12th, 13th and 14th.
    const qint64 days = qAbs(start.daysTo(end));
    for (qint64 i = 0; i <= days; ++i) {
        // Both lists grow together, because a text belongs to the date at the same index.
        dates.append(DateToText(start.addDays(i)));
        texts.append(text);
    }
}

void ShowArtisanJobs(TFrameGroupDate *frame, const QString &artisanId)
{
    // Clearing first keeps the entries of an artisan shown earlier from staying in the calendar.
    frame->EntryDates.clear();
    frame->EntryTexts.clear();
    if (!artisanId.isEmpty()) {
        for (const TArtisanJob &job : ArtisanJobs(artisanId))
            AddJobDays(frame->EntryDates, frame->EntryTexts, job.StartDate, job.EndDate,
                       job.CaseNumber + QLatin1Char('(') + job.PINNumber + QLatin1Char('-') +
                           job.ItemDesc + QLatin1Char(')'));
    }
    frame->ShowMonths(Platform::Clock::today());
}

int AddJobArtisans(int jobId, const QStringList &artisans)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    TKAVIConnection &connection = *q.ExecConnection;
    const QString table = QStringLiteral("M_ARTISAN_MAINT");
    QStringList candidates;
    for (const QString &artisan : artisans) {
        // Repeats are dropped without regard to case, so "ab1" after "AB1" is ignored and the
        // first spelling is the one stored.
        if (!artisan.isEmpty() && !candidates.contains(artisan, Qt::CaseInsensitive))
            candidates << artisan;
    }
    if (candidates.isEmpty())
        return 0;
    int added = 0;
    RunRetried(connection, [&] {
        // A repeated run has to count from 0 again, or artisans added in an attempt that was
        // rolled back would be counted twice.
        added = 0;
        KTransaction transaction(connection);
        // The lock lasts to the end of the block, past the Commit, so whoever waits for it counts
        // rows that are already stored.
        const KeyLock lock(connection, table);
        // The lock holds on one cluster node only: there the job's row is
        // written first, so that an artisan added on another node at the
        // same time makes one of the two saves run again when they commit,
        // and count again; one stored there before this write is counted
        // below. Written after the count, a save of another node applied in
        // between would conflict with nothing.
        WriteSharedRow(q, QStringLiteral("M_RD_MAINT_1"), QStringLiteral("MAINT_ID"), jobId);
        for (const QString &artisan : std::as_const(candidates)) {
            if (q.FirstInteger(QStringLiteral("SELECT COUNT(*) FROM M_ARTISAN_MAINT WHERE "
                                              "MAINT_ID = ? AND Artisan = ? "),
                               {jobId, artisan}) > 0)
                continue;
            q.ExecuteSql(
                QStringLiteral("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES(?,?) "),
                {jobId, artisan});
            q.CloseQuery();
            // Only a user who saw him listed takes him off the job again.
            connection.AddCommitWitness(
                {table, {QStringLiteral("MAINT_ID"), QStringLiteral("Artisan")}, {jobId, artisan}});
            ++added;
        }
        // Nobody to add: the job's row stays as it was (rolled back).
        if (added == 0)
            return;
        transaction.Commit();
    });
    return added;
}

void RemoveJobArtisan(int jobId, const QString &artisan)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    TKAVIConnection &connection = *q.ExecConnection;
    RunRetried(connection, [&] {
        KTransaction transaction(connection);
        q.ExecuteSql(QStringLiteral("DELETE FROM M_ARTISAN_MAINT WHERE MAINT_ID=? AND Artisan=? "),
                     {jobId, artisan});
        q.CloseQuery();
        KCommitWitness gone{QStringLiteral("M_ARTISAN_MAINT"),
                            {QStringLiteral("MAINT_ID"), QStringLiteral("Artisan")},
                            {jobId, artisan}};
        // Success here means that the row is absent, the opposite of the witness in
        // AddJobArtisans, so the flag must be set before the witness is added.
        gone.Gone = true;
        connection.AddCommitWitness(gone);
        transaction.Commit();
    });
}

QStringList ItemArtisans(int itemId)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.ExecuteSql(QStringLiteral("SELECT ARTISAN from M_ARTISAN_ITEM WHERE ItemID = ? "), {itemId});
    QStringList artisans;
    while (q.Fetch())
        artisans << q.ColumnString(1);
    q.CloseQuery();
    return artisans;
}
