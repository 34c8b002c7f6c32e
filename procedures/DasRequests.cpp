/*
 * Numbers and stores change requests with their checklist rows, and answers the questions around
 * them: whether an uncertain store arrived, which committee owns a procedure key and who its
 * members are. StoreRequest() takes the number, inserts the rows and advances the counter in one
 * transaction, which RunRetried() may run more than once. When the answer to COMMIT is lost and
 * the outcome stays unknown, the row's identifying values go into the caller's TDasEarlierRequest,
 * and the next call looks for that row before storing. The database functions share one query
 * object, so a result must be read and closed before another statement runs.
 */
#include "procedures/DasRequests.h"

#include "data/GParm.h"
#include "data/Retry.h"
#include "platform/core/guard.h"

#include <optional>

namespace DasRequests {

namespace {

// Everyone who calls this gets the same query object; a helper that runs a statement on it
// replaces the statement and result its caller had there.
TKAVIQuery &mainQuery()
{
    return *DataWrapper->Queries[0];
}

// The row that tells whether a request was stored: its number and what only
// this request put there.
KCommitWitness requestRow(int reqNo, const QString &user, const QString &fullKey,
                          const QString &title)
{
    // Names and values are paired by position, so both lists must keep the same order and length.
    return {QStringLiteral("K_DAS_V4"),
            {QStringLiteral("ReqNo"), QStringLiteral("TheUserID"), QStringLiteral("FullKey"),
             QStringLiteral("Title")},
            {reqNo, user, fullKey, title}};
}

// The earlier request read on a new connection with a locking read, which
// waits a moment for a COMMIT the server still holds, and on a cluster node
// once the node has applied what the cluster committed before (outside a
// transaction, within the save's time).
bool earlierStored(TKAVIQuery &q, const TDasEarlierRequest &earlier)
{
    return EarlierWriteStored(*q.ExecConnection, {requestRow(earlier.ReqNo, earlier.TheUserID,
                                                             earlier.FullKey, earlier.Title)});
}

// Must run inside the transaction that also updates the counter, or the lock would not cover the
// time between reading and raising it. The counter holds the next number to use, not the last one
// used. With a counter of 120 and no request 120 the result is 120; if 120 is taken and the
// largest stored number is 134, it is 135.
int takeNumber(TKAVIQuery &q)
{
    // The counter, locked against other workstations until the transaction
    // ends (the embedded database's immediate transaction already holds the
    // write lock).
    const int counter = q.FirstInteger(q.ExecConnection->Dialect().LockedSelect(
        QStringLiteral("DASNum"), QStringLiteral("K_PARM")));
    if (counter >= 1) {
        const bool taken =
            q.FirstInteger(QStringLiteral("SELECT COUNT(*) FROM K_DAS_V4 WHERE ReqNo=?"),
                           {counter}) > 0;
        if (!taken)
            return counter;
    }
    return q.FirstInteger(QStringLiteral("SELECT MAX(ReqNo) FROM K_DAS_V4")) + 1;
}

// Inserts the request row in one of two forms. The full form names no columns and so depends on
// the column order of K_DAS_V4; the short form leaves the columns it does not name to the
// database.
void insertRequest(TKAVIQuery &q, int n, const TDasStoredRequest &r, const QByteArray &document)
{
    q.CloseQuery();
    if (r.FillAllColumns) {
        q.SetSQLText(QStringLiteral("INSERT INTO K_DAS_V4 "
                                    " VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'','RTF')"));
    } else {
        q.SetSQLText(QStringLiteral(
            "INSERT INTO K_DAS_V4 (ReqNo, TheUserID, Datum, ChgType, FullKey, Title, Comm, "
            "Reason, TheComment, Status, TheFileData, FromKIW, IsDel, Notified, OrigComm, "
            "TheFileType) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'RTF')"));
    }
    q.PrepareParams();
    // Counting the placeholders with ++p lets the optional values shift those behind them: FromKIW
    // is parameter 12 in the short form and 16 in the full one. The order of the binds must match
    // the placeholders of both statements.
    int p = 0;
    q.BindInteger(++p, n);
    q.BindString(++p, r.TheUserID);
    q.BindDate(++p, r.Datum);
    q.BindInteger(++p, r.ChgType);
    q.BindString(++p, r.FullKey);
    q.BindString(++p, r.Title);
    q.BindString(++p, r.Comm);
    q.BindString(++p, r.Reason);
    q.BindString(++p, r.TheComment);
    q.BindInteger(++p, r.Status);
    if (r.FillAllColumns) {
        for (int i = 0; i < 3; ++i)
            q.BindString(++p, QStringLiteral(" "));
    }
    q.BindBlobStream(++p, document);
    if (r.FillAllColumns)
        q.BindNull(++p);
    q.BindInteger(++p, r.FromKIW);
    q.BindString(++p, r.IsDel);
    q.BindInteger(++p, r.Notified);
    q.BindString(++p, r.OrigComm);
    q.Execute();
    q.CloseQuery();
}

// All checklist rows of the request in one statement.
void insertChecks(TKAVIQuery &q, int n, const TDasStoredRequest &r)
{
    // Without rows the statement would end after VALUES, which is not valid SQL.
    if (r.Checks.isEmpty())
        return;
    QStringList rows;
    // One group of eight placeholders for each row: two checks make two groups and 16 parameters,
    // which the loop below fills in the same order.
    for (qsizetype i = 0; i < r.Checks.size(); ++i)
        rows << QStringLiteral("(?,?,?,?,?,?,?,?)");
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("INSERT INTO K_DASCHK_V4 VALUES") + rows.join(QLatin1Char(',')));
    q.PrepareParams();
    int p = 0;
    for (const TDASCheck &check : r.Checks) {
        q.BindInteger(++p, n);
        // Committee, date and status come from the request, so all its checklist rows agree on
        // them; only the member, Appr and the comment are a row's own.
        q.BindString(++p, r.Comm);
        q.BindString(++p, check.TheUserID);
        q.BindSmallInt(++p, qint16(check.Appr));
        q.BindString(++p, check.TheComment);
        q.BindDate(++p, r.Datum);
        q.BindSmallInt(++p, qint16(r.Status));
        q.BindString(++p, QStringLiteral(" "));
    }
    try {
        q.Execute();
    } catch (const KDbError &error) {
        // An aborted transaction has to leave as the original KDbError so that the retry can
        // recognise it; other errors are replaced by a fixed text.
        if (error.aborted()) // the whole request is stored again
            throw;
        throw Platform::Error(QStringLiteral("Error on K_DASCHK insert"));
    }
    q.CloseQuery();
}

} // namespace

// Pads with zeros to five digits and cuts nothing: 42 gives DAS-00042 and 123456 gives DAS-123456.
QString CaseNumberText(int reqNo)
{
    return QStringLiteral("DAS-%1").arg(reqNo, 5, 10, QLatin1Char('0'));
}

int StoreRequest(const TDasStoredRequest &request, const QByteArray &document,
                 std::optional<TDasEarlierRequest> *earlier, bool *foundEarlier)
{
    TKAVIQuery &q = mainQuery();
    // Both are declared outside the lambda because it may run several times: its last run decides
    // them, and the error handling below needs the number.
    int n = 0;
    bool found = false;
    try {
        RunRetried(*q.ExecConnection, [&] {
            // Looked for before the transaction begins, where a cluster node
            // waits for what it has still to apply.
            found = earlier && *earlier && earlierStored(q, **earlier);
            // Leaving here skips the transaction, so neither the rows nor the counter are touched.
            if (found) {
                n = (*earlier)->ReqNo;
                return;
            }
            KTransaction transaction(*q.ExecConnection);
            n = takeNumber(q);
            insertRequest(q, n, request, document);
            // Registered before the commit, so that a lost answer can be settled by looking for
            // this row.
            q.ExecConnection->AddCommitWitness(
                requestRow(n, request.TheUserID, request.FullKey, request.Title));
            insertChecks(q, n, request);
            q.CloseQuery();
            // Part of the same transaction as the inserts, so a rollback undoes both. After
            // request 120 the counter becomes 121.
            q.SetSQLText(QStringLiteral("UPDATE K_PARM SET DASNUM=?"));
            q.PrepareParams();
            q.BindInteger(1, n + 1);
            q.Execute();
            q.CloseQuery();
            transaction.Commit();
        });
    } catch (const KDbError &error) {
        // Other failures leave *earlier as it was, so a request still pending from before is
        // looked for again next time.
        if (earlier && error.commitAnswerLost()) {
            // Not known: the next store looks for this number first.
            if (error.kind() == KDbError::Kind::OutcomeUnknown)
                *earlier = TDasEarlierRequest{n, request.TheUserID, request.FullKey, request.Title};
            else
                earlier->reset();
        }
        throw;
    }
    // Reached only when the request is known to be stored, by this call or an earlier one, so
    // nothing is pending any more.
    if (earlier)
        earlier->reset();
    if (foundEarlier)
        *foundEarlier = found;
    // A request found from an earlier store has an older number; setting the counter in memory
    // from it could move it backwards.
    if (GlobalParams && !found)
        GlobalParams->DASNum = n + 1;
    return n;
}

// Only looks; emptying the caller's record of the earlier request is left to the caller.
bool EarlierRequestStored(const TDasEarlierRequest &earlier)
{
    TKAVIQuery &q = mainQuery();
    bool stored = false;
    RunRetried(*q.ExecConnection, [&] { stored = earlierStored(q, earlier); });
    return stored;
}

QString RequestAnswerLostText(const KDbError &error,
                              const std::optional<TDasEarlierRequest> &earlier)
{
    // Without an earlier request there is no number to name, so the error's own text has to do.
    if (error.kind() != KDbError::Kind::OutcomeUnknown || !earlier)
        return error.text();
    return QStringLiteral("It is not known whether the request was saved: ") + error.unknownWhy() +
           QStringLiteral(". Its number is ") + CaseNumberText(earlier->ReqNo) +
           QStringLiteral(". Pressing OK again does not store it twice.");
}

QString RequestFoundStoredText(int reqNo)
{
    return QStringLiteral("The request was saved by the earlier OK: its number is ") +
           CaseNumberText(reqNo) + QStringLiteral(". Nothing was stored again.");
}

QStringList CommitteeMembers(const QString &committee)
{
    TKAVIQuery &q = mainQuery();
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM K_USRCOM_V4 WHERE Comm = ? "));
    q.PrepareParams();
    q.BindString(1, committee);
    q.Execute();
    QStringList members;
    // Columns count from 1, so this is the second column of K_USRCOM_V4; with SELECT * it depends
    // on the order of the table's columns.
    while (q.Fetch())
        members << q.ColumnString(2);
    q.CloseQuery();
    return members;
}

// Splits the key by fixed positions: three characters each from 0, 4 and 8, with the characters at
// 3 and 7 skipped. ABC-DEF-GHI-001 gives ABC, DEF and GHI.
QString FindCommittee(const QString &fullKey)
{
    const QString div = fullKey.mid(0, 3);
    const QString dep = fullKey.mid(4, 3);
    const QString wfl = fullKey.mid(8, 3);
    const QString blank = QStringLiteral(" ");
    // From the most specific to the most general, and the first row found wins, so the order
    // matters. A level that does not apply is matched as one blank, not as an empty string or
    // NULL.
    const QList<QVariantList> tries = {{div, dep, wfl, fullKey},
                                       {div, dep, wfl, blank},
                                       {div, dep, blank, blank},
                                       {div, blank, blank, blank}};
    TKAVIQuery &q = mainQuery();
    // The optional tells "no row" from a row whose Comm is empty; such a row still ends the
    // search.
    auto first = [&](const QString &sql, const QVariantList &values) -> std::optional<QString> {
        q.ExecuteSql(sql, values);
        std::optional<QString> comm;
        if (q.Fetch())
            comm = q.ColumnString(1);
        q.CloseQuery();
        return comm;
    };
    for (const QVariantList &values : tries) {
        if (auto comm = first(QStringLiteral("SELECT Comm FROM K_DASCOM "
                                             " WHERE Div = ? "
                                             " AND   Dep = ? "
                                             " AND   Wfl = ? "
                                             " AND   FullKey = ? "),
                              values))
            return *comm;
    }
    return first(QStringLiteral("SELECT Comm FROM K_DASCOM  WHERE Div = ? "),
                 {QStringLiteral("[N]")})
        .value_or(QString());
}

// Having no draft is not an error: the statement then removes nothing.
void DeleteDraft(const QString &userId, const QString &fullKey)
{
    TKAVIQuery &q = mainQuery();
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("DELETE FROM K_DasDraft_V4 WHERE TheUserid = ? AND FullKey = ? "));
    q.PrepareParams();
    q.BindString(1, userId);
    q.BindString(2, fullKey);
    q.Execute();
    q.CloseQuery();
}

} // namespace DasRequests
