#pragma once

#include "data/SqlDialect.h"
#include "platform/core/guard.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

// Every SQL statement of the program runs through these classes: a connection
// that configures itself from its database type, a query with the fixed
// calling protocol ("?" markers, 1-based binds and columns, a first fetch that
// stays on the first row), and the one process-wide holder of both.

struct TDateParts
{
    quint16 Year = 0;
    quint16 Month = 0;
    quint16 Day = 0;
};

struct TDateTimeParts
{
    quint16 Year = 0;
    quint16 Month = 0;
    quint16 Day = 0;
    quint16 Hour = 0;
    quint16 Minute = 0;
    quint16 Second = 0;
    quint16 MSec = 0;
};

// A failed connect, statement or column access. what() is the plain sentence
// for the user where there is one (out of reach, busy, a failed action), else
// the database's text; details() is the driver's text for the box's details.
class KDbError : public Platform::DetailedError
{
public:
    // Why the database could not be used: a statement it refused, a lock held
    // too long by another workstation, or no connection at all (out of reach,
    // server full, log-on refused).
    enum class Kind {
        Statement,
        Busy,
        Unreachable,
        ConnectionLimit,
        LogonRefused,
        NoAnswer,
        NotStored,
        OutcomeUnknown
    };

    explicit KDbError(const QString &text, const QString &sql = QString());
    QString text() const { return QString::fromUtf8(what()); }
    QString sql() const { return m_sql; }

    // The database could not be reached (no connection, server gone, file
    // missing): what() says so in plain words, detail() is the driver's text.
    static KDbError Unreachable(const QString &driverText, const QString &sql = QString());
    // The server did not answer within the time limit (hung, or cut off by
    // the network): the connection is given up, nothing of the transaction
    // stays, and the next action opens a new one. what() as for Unreachable.
    static KDbError NoAnswer(const QString &driverText, const QString &sql = QString());
    // A connection the server refused: full (its connection limit) or the
    // log-on of userName refused. what() as for Unreachable.
    static KDbError ConnectionLimit(const QString &driverText);
    static KDbError LogonRefused(const QString &userName, const QString &driverText);
    // The answer to a COMMIT was lost (time limit, connection cut, cluster
    // node gone) and a new connection found the transaction's rows missing:
    // nothing of it was stored.
    static KDbError NotStored(const QString &driverText);
    // What became of a COMMIT whose answer was lost: the server did not
    // answer within the time limit, or the connection to it was cut.
    enum class LostAnswer { NoAnswer, ConnectionCut };
    // Why a new connection could not tell whether it was stored: the server
    // could not be reached (in time), the server still holds the save (its
    // rows are still locked), or the save left no row to look for.
    enum class Lookup { Unreachable, StillHeld, NothingToLookFor };
    // The answer to a COMMIT was lost and no new connection could tell
    // whether the rows are there: the changes may be stored. what() names
    // what happened and never asks to try again.
    static KDbError OutcomeUnknown(const QString &driverText,
                                   LostAnswer lost = LostAnswer::NoAnswer,
                                   Lookup lookup = Lookup::Unreachable);
    // For OutcomeUnknown, what happened in a few words, to follow "It is not
    // known whether the event was saved: ".
    QString unknownWhy() const;
    // For OutcomeUnknown, what kept the look from telling.
    Lookup lookup() const { return m_lookup; }
    // True for both: the server may have had the COMMIT.
    bool commitAnswerLost() const
    {
        return m_kind == Kind::NotStored || m_kind == Kind::OutcomeUnknown;
    }
    // True where no connection could be used.
    bool unreachable() const { return m_kind != Kind::Statement && m_kind != Kind::Busy; }
    Kind kind() const { return m_kind; }
    // The cause in a few words, to follow "The event could not be saved: ".
    QString reason() const;
    // The driver's own text (for a statement, the whole text).
    QString detail() const { return m_detail; }
    // The same error told as the failure of a user action (ActionFailedText).
    KDbError during(const QString &action) const;
    // A refused statement told in a sentence of the caller's, with driverText
    // for the details.
    static KDbError Told(const QString &sentence, const QString &driverText,
                         const QString &sql = QString());

    // The server aborted the transaction (a deadlock, a cluster certification
    // conflict, a key another workstation took at the same moment): nothing of
    // it was stored, and running the whole transaction again may succeed.
    static KDbError Aborted(const QString &driverText, const QString &sql = QString());
    // A cluster node that takes no statements now (joining the cluster, or cut
    // off from its majority): unreachable in the user's words, and aborted, as
    // nothing was stored and the whole transaction may be run again.
    static KDbError NodeNotReady(const QString &driverText, const QString &sql = QString());
    bool aborted() const { return m_aborted; }
    // The error of a refused statement, Aborted where the server's code says so.
    static KDbError FromDriver(const QSqlError &error, const QString &sql = QString());
    // Another workstation held the lock the statement needed for longer than
    // the database waits: what() says so in plain words, detail() is the driver's.
    static KDbError Busy(const QString &driverText, const QString &sql = QString());
    bool busy() const { return m_kind == Kind::Busy; }

private:
    KDbError(Kind kind, const QString &headline, const QString &detail, const QString &sql);

    QString m_sql;
    QString m_detail;
    Kind m_kind = Kind::Statement;
    bool m_aborted = false;
    LostAnswer m_lost = LostAnswer::NoAnswer;
    Lookup m_lookup = Lookup::Unreachable;
};

// The text of a failed user action: what failed in the user's words and why,
// for example "The event could not be saved: the database cannot be reached.".
// A database error's own text is left for the details (KDbError::detail);
// another error's text follows on the next line.
QString ActionFailedText(const QString &action, const std::exception &error);

// A row a transaction writes that tells, after a COMMIT whose answer was
// lost, whether the transaction was stored: its table and the values of the
// columns that single it out (its drawn key and what only this write put
// there, such as user, time and action). A delete's witness is the row it
// deletes, Gone: the delete was stored where no such row is left.
struct KCommitWitness
{
    QString Table;
    QStringList Columns;
    QVariantList Values;
    bool Gone = false;
    // A row others delete in their course (a queue's reader sends and deletes
    // it): found, the transaction was stored; missing, that proves nothing.
    bool Consumed = false;
};

class TKAVIConnection
{
public:
    TKAVIConnection();
    ~TKAVIConnection();
    TKAVIConnection(const TKAVIConnection &) = delete;
    TKAVIConnection &operator=(const TKAVIConnection &) = delete;

    // The database type text last given to Configure, as it was given.
    QString DBType;

    // "SQL/SERVER", "MYSQL" or "ACCESS" in any letter case; any other text
    // leaves the connection without provider, so that Connect fails.
    void Configure(const QString &dbType, const QString &server, const QString &database,
                   const QString &userName);
    void Connect();
    // Closes the connection; nothing opens it again until Connect or Configure.
    void Close();
    bool Connected() const;
    // A configured connection opens on its first use, and again at the next
    // action after the server dropped it (never inside a transaction).
    // Throws KDbError when it cannot be opened, or after Close.
    void EnsureOpen();
    // Closes a connection found lost; the next action opens it again.
    void Dropped();

    // "Access", "MySQL" or "SQL Server" (what the screens show); empty
    // while no known type is configured.
    QString ProviderName() const { return m_dialect->ProviderName(); }
    // What differs between the databases, chosen by Configure.
    const KSqlDialect &Dialect() const { return *m_dialect; }
    QString Server() const { return m_server; }
    QString Database() const { return m_database; }
    QString UserName() const { return m_userName; }
    QString Password() const { return m_password; }

    // The ODBC connection text used for "SQL Server" (FreeTDS).
    QString OdbcConnectionString() const;

    // For the query wrapper: the Qt connection and a number that changes
    // whenever the connection is opened again.
    QSqlDatabase database() const;
    quint64 Generation() const { return m_generation; }

    // The longest waits of this connection, in seconds (0: no limit of
    // ours): the dialect's, or those of LimitWaits.
    int ConnectLimit() const;
    int AnswerLimit() const;
    // From the next open until LimitWaits(0), no wait on the server lasts
    // longer than seconds (connecting, each answer), and a lock another
    // transaction holds is given up on at once, or after lockSeconds where
    // more than 0: for a short look that has to end in time. The connection
    // open now keeps its limits.
    void LimitWaits(int seconds, int lockSeconds = 0)
    {
        m_waitLimit = seconds;
        m_lockWaitLimit = lockSeconds;
    }
    // While a save with a time limit runs (RunRetried): the moment by which
    // it ends, its COMMIT and the look after a lost answer included. Its
    // statements' answers come, or are given up as not coming, early enough
    // to leave the COMMIT and the look their least time, where that is
    // sooner than AnswerLimit allows; a connect for one of its tries waits
    // no longer either. The COMMIT waits for what is left (KTransaction).
    void SetSaveDeadline(QDeadlineTimer deadline) { m_saveDeadline = deadline; }
    QDeadlineTimer SaveDeadline() const { return m_saveDeadline; }

    // True while a KTransaction runs on this connection.
    bool InTransaction() const { return m_transaction != nullptr; }
    // Adds a row of the running transaction to look for if the answer to its
    // COMMIT is lost (KTransaction::Commit); nothing outside a transaction.
    void AddCommitWitness(const KCommitWitness &witness);
    // The rows added so far to the running transaction (none outside one): for
    // a save that looks for its earlier write the next time it is done.
    QList<KCommitWitness> CommitWitnesses() const;

    // A node of a multi-primary cluster (MariaDB Galera): named locks hold on
    // one node only, so each node draws new keys from its own share (KeyLock).
    bool OnCluster();

private:
    friend class KTransaction;
    friend class KeyLock;
    class KTransaction *m_transaction = nullptr;
    QStringList m_transactionLocks; // MariaDB named locks held until the transaction ends
    // The cluster's membership when the transaction drew a key (-1: none):
    // nodes that joined or left since may share the number out anew, so
    // such a transaction is aborted and run again rather than committed.
    qint64 m_drawnInMembership = -1;

    void releaseHeldFile();

    QString m_name;
    QString m_heldFile; // the embedded database file while open
    const KSqlDialect *m_dialect = &KSqlDialect::ForType(QString());
    QString m_server;
    QString m_database;
    QString m_userName;
    QString m_password;
    quint64 m_generation = 0;
    int m_waitLimit = 0;     // seconds, see LimitWaits
    int m_lockWaitLimit = 0; // seconds, see LimitWaits
    QDeadlineTimer m_saveDeadline{QDeadlineTimer::Forever};
    int m_onCluster = -1; // -1: not asked since the connection opened
    quint64 m_clusterGeneration = 0;
    bool m_wanted = false; // configured or connected, and not closed by the program
};

class TKAVIQuery
{
public:
    TKAVIQuery();
    ~TKAVIQuery();
    TKAVIQuery(const TKAVIQuery &) = delete;
    TKAVIQuery &operator=(const TKAVIQuery &) = delete;

    // The connection whose type decides MySQL quoting and memo binding.
    TKAVIConnection *Conn = nullptr;
    // The connection the statements run on (none for the spare queries).
    TKAVIConnection *ExecConnection = nullptr;
    // Set by PrepareParams; while set, the next Fetch stays on the first row.
    bool FirstFetchPending = false;

    void CloseQuery();
    void SetSQLText(const QString &text);
    QString GetSQLText() const;
    void PrepareParams();

    void BindString(int n, const QString &value);
    void BindNull(int n);
    void BindSmallInt(int n, qint16 value);
    void BindInteger(int n, qint32 value);
    void BindDate(int n, const TDateParts &value);
    void BindDateTime(int n, const TDateTimeParts &value);
    void BindBlobStream(int n, const QByteArray &stream);
    void BindMemoStream(int n, const QByteArray &stream);
    void BindText(int n, const QString &value);
    // Binds values to the markers 1, 2, ... in order: an int as an integer,
    // any other value as its text (none as an empty text).
    void BindValues(const QVariantList &values);
    void BindValues(const QStringList &texts);

    // Runs the statement and reads its whole result into memory, so no
    // statement stays open on the database while the caller walks the rows.
    void Execute();
    // Closes the query and runs sql with values bound to its "?" markers in
    // order (BindValues). The rows stay for Fetch. Throws KDbError as Execute
    // does.
    void ExecuteSql(const QString &sql, const QVariantList &values = {});
    // The first column of the first row of ExecuteSql(sql, values), or
    // fallback where there is no row; a NULL text reads as an empty text.
    // The query is closed afterwards. A failed statement throws KDbError.
    QString FirstString(const QString &sql, const QVariantList &values = {},
                        const QString &fallback = QString());
    // The same for a number: fallback also where the value is NULL (the
    // largest of no rows).
    int FirstInteger(const QString &sql, const QVariantList &values = {}, int fallback = 0);
    // For long lists: runs a SELECT and calls eachRow with each row current
    // (the Column readers read it) while the statement is open, so the result
    // is never held twice. eachRow returns false to stop early. Returns the
    // rows handed over; afterwards no row is current. Until it returns, the
    // query refuses to close or run another statement (KDbError).
    int ExecuteEach(const std::function<bool()> &eachRow);
    bool Fetch();
    bool FetchFirst();

    QString ColumnString(int n) const;
    // The same text for long lists: a view of the current row's cell where
    // the text is shown as stored, else of made, which then holds it. The
    // view lasts until the next row or until made changes.
    QStringView ColumnText(int n, QString &made) const;
    int ColumnInteger(int n) const;
    TDateParts ColumnDate(int n) const;
    // The bytes of column n, by value; also left in SharedBlobStream.
    QByteArray ColumnBlob(int n) const;
    int ColumnLength(int n) const;

    bool ColumnIsNull(int n) const;
    int ColumnCount() const { return m_columns.count(); }
    QString ColumnName(int n) const;
    int RowCount() const { return m_rowCount; }
    int RowsAffected() const { return m_rowsAffected; }

    // Statements this process has sent to a database so far (tests and
    // benchmarks count the statements an action costs).
    static quint64 StatementsRun();

private:
    void run();
    void notWhileReading() const;
    void bind(int n, const QVariant &value);
    const QVariant *cell(int n) const;
    QSqlError prepareStatement(QSqlDatabase &db, const QString &sql);
    bool runStatement(const QVector<QVariant> &values);

    QString m_sql;
    QHash<int, QVariant> m_binds;

    // The prepared statement is kept while text and connection stay the same.
    std::unique_ptr<QSqlQuery> m_query;
    QString m_preparedSql;
    quint64 m_preparedGeneration = 0;
    const TKAVIConnection *m_preparedOn = nullptr;

    QSqlRecord m_columns;
    int m_columnCount = 0;     // of m_columns, read for every cell
    QVector<QVariant> m_cells; // row after row
    int m_rowCount = 0;
    int m_row = 0;
    int m_rowsAffected = -1;
    bool m_reading = false; // inside ExecuteEach
};

class TKAVIDataWrapper
{
public:
    TKAVIDataWrapper();
    ~TKAVIDataWrapper();
    TKAVIDataWrapper(const TKAVIDataWrapper &) = delete;
    TKAVIDataWrapper &operator=(const TKAVIDataWrapper &) = delete;

    std::array<TKAVIConnection *, 17> Connections{};
    std::array<TKAVIQuery *, 16> Queries{};
};

// The one instance, made by the main window before anything else.
extern TKAVIDataWrapper *DataWrapper;
// Scratch bytes of BindText (Access), ColumnBlob and ColumnLength; valid until
// the next call of one of them.
extern QByteArray SharedBlobStream;

// Serialises drawing a new key (largest + 1) and inserting its row across
// workstations: an immediate transaction on the embedded database, a named
// lock on MariaDB, an application lock on SQL Server. A named lock holds on
// one node of a cluster only, so there each node draws from its own share of
// the numbers (Next): two nodes never draw the same one, and no row that
// every node writes is held while a save waits for the other nodes. A draw
// that waits longer than 8 s (10 s on a cluster node) gives up as busy. Statements inside the lock
// must run on the same connection. Released by Release or the destructor;
// the destructor rolls the embedded transaction back when an exception is
// unwinding. Inside a KTransaction the lock joins it and is held until it
// ends (the embedded database's transaction already serialises).
class KeyLock
{
public:
    KeyLock(TKAVIConnection &connection, const QString &name);
    ~KeyLock();
    KeyLock(const KeyLock &) = delete;
    KeyLock &operator=(const KeyLock &) = delete;

    // The new number after the largest one stored: largest + 1, or on a
    // cluster node the next number of the node's share (a gap is left for
    // the others').
    int Next(int largest) const;
    void Release();

private:
    void run(const QString &sql, const QVariant &value = QVariant());

    TKAVIConnection &m_connection;
    QString m_name;
    bool m_held = false;
    int m_share = 0;  // this node's index in its cluster
    int m_shares = 1; // the cluster's nodes
};

// All the writes of one user action on one connection as one transaction:
// Commit makes them stand, the destructor rolls back whatever was not
// committed. KeyLocks taken inside it hold until it ends, so a key drawn
// inside stays reserved until its row is committed. A connection lost on the
// way is never replaced inside it: the statements that follow and the Commit
// fail (KDbError::unreachable), so no part of the rows is kept. On MariaDB
// Commit first makes sure the server still holds the transaction (it may
// have aborted it for a conflict); if not, nothing is committed and Commit
// throws KDbError::aborted.
// Where the answer to the COMMIT itself is lost, the server may have stored
// everything: Commit looks on a new connection for the rows given by
// AddCommitWitness and returns where they are all there (a consumed one may
// be missing), throws KDbError::NotStored where none is and one of them is a
// row nobody else deletes, and KDbError::OutcomeUnknown where it cannot tell
// (no such witness, the server still out of reach, the rows still locked by
// the save). The whole wait, the look included, ends within the dialect's
// LostAnswerLimitMs from sending the COMMIT, and inside a save with a limit
// (RunRetried) with the save.
class KTransaction
{
public:
    explicit KTransaction(TKAVIConnection &connection);
    ~KTransaction();
    KTransaction(const KTransaction &) = delete;
    KTransaction &operator=(const KTransaction &) = delete;

    void Commit();

    // For tests: runs once, right before the next COMMIT is sent (to stop or
    // cut off the server at that moment); none by default.
    static std::function<void()> BeforeCommitForTests;

private:
    friend class TKAVIConnection;
    void end(bool commit);

    TKAVIConnection &m_connection;
    quint64 m_generation = 0;
    bool m_open = false;
    bool m_commitSent = false;
    QDeadlineTimer m_lookDeadline;
    QList<KCommitWitness> m_witnesses;
};

// Whether witness holds now, read on q's connection with a read that locks
// (it waits a moment for a COMMIT the server is carrying out): its row is
// there, or for a delete (Gone) no such row is. On a cluster node a row
// found tells at once; a row missing tells only once the node has applied
// what the cluster committed before. The node makes a read wait for that
// only outside a transaction, and not on every connection that has written:
// so a look that must see the other nodes' writes runs on a connection
// opened for it (the look after a lost answer, EarlierWriteStored).
bool WitnessHolds(TKAVIQuery &q, const KCommitWitness &witness);

// For an action done again after the outcome of its earlier write was not
// known (a second OK, Add or print): whether that write is stored, all of
// witnesses there (a consumed one may be missing). Run before the action's
// transaction begins, inside its save (RunRetried). Read as after a lost
// answer: on connection opened anew, so that on a cluster node the read
// waits until the node has applied what the cluster committed before, and
// with every wait limited to EarlierWriteLookMs and to the save's time; the
// next statement opens connection again with its usual limits. Throws
// KDbError where it cannot tell: the server out of reach or not answering
// in time, or the rows still held by a save it has not finished.
bool EarlierWriteStored(TKAVIConnection &connection, const QList<KCommitWitness> &witnesses);
