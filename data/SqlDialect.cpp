#include "data/SqlDialect.h"

#include "data/Retry.h"

namespace {

// The time limits of the server databases, in seconds. A statement waits at
// most AnswerSeconds for the server's answer (the MariaDB client library
// reads once per limit, and a statement that timed out is not sent again);
// a lock held by another workstation gives up after LockSeconds, well before
// that, so that it ends in the busy message.
constexpr int ConnectSeconds = 5;
constexpr int AnswerSeconds = 12;
constexpr int LockSeconds = 8;
// The look for the rows of a save whose COMMIT got no answer waits for a row
// the save still holds ShortLockSeconds at most: long enough for a COMMIT the
// server is carrying out to end, short enough to tell the user in time (the
// look's own budget is LostAnswerLimitMs, data/Retry.h).
constexpr int ShortLockSeconds = 1;

// The embedded single-file database (SQLite).
class EmbeddedDialect final : public KSqlDialect
{
public:
    QString ProviderName() const override { return QStringLiteral("Access"); }
    QString DriverName() const override { return QStringLiteral("QSQLITE"); }
    QString ConnectOptions() const override { return QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"); }
    bool IsFile() const override { return true; }
    // Several workstations may share the file: readers never block the writer.
    QStringList SessionStatements() const override
    {
        return {QStringLiteral("PRAGMA journal_mode=WAL")};
    }
    bool ReopensLostConnection() const override { return false; }
    bool EmptyMemoIsNull() const override { return false; }

    bool BusyError(const QSqlError &error) const override
    {
        bool number = false;
        const int primary = error.nativeErrorCode().toInt(&number) & 0xff;
        return number && (primary == 5 || primary == 6); // SQLITE_BUSY, SQLITE_LOCKED
    }
    bool RetriesWhenBusy() const override { return true; }

    QString RowKeyColumn() const override { return QStringLiteral("rowid"); }
    // The transaction's immediate lock already keeps other writers out.
    QString BeginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
};

// MariaDB and MySQL.
class MariaDbDialect final : public KSqlDialect
{
public:
    QString ProviderName() const override { return QStringLiteral("MySQL"); }
    QString DriverName() const override { return QStringLiteral("QMYSQL"); }
    QString ConnectOptions() const override
    {
        return ConnectOptionsConnectingWithin(ConnectSeconds);
    }
    QString ConnectOptionsConnectingWithin(int seconds) const override
    {
        return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;"
                              "MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
            .arg(qBound(1, seconds, ConnectSeconds))
            .arg(AnswerSeconds);
    }
    int ConnectLimit() const override { return ConnectSeconds; }
    int AnswerLimit() const override { return AnswerSeconds; }
    int LostAnswerLimitMs() const override { return ::LostAnswerLimitMs; }
    int CommitAnswerLimitMs() const override { return ::CommitAnswerLimitMs; }
    QString ConnectOptionsWithin(int seconds) const override
    {
        return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;"
                              "MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%2")
            .arg(qBound(1, seconds, ConnectSeconds))
            .arg(qBound(1, seconds, AnswerSeconds));
    }
    // Row locks and table (metadata) locks alike: a COMMIT that a global read
    // lock holds back keeps both.
    QStringList ShortLockWaits(int seconds) const override
    {
        const int wait = seconds > 0 ? seconds : ShortLockSeconds;
        return {QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(wait),
                QStringLiteral("SET SESSION lock_wait_timeout = %1").arg(wait)};
    }
    // Each read sees what others committed: a key drawn under a lock inside a
    // transaction is the true largest + 1. A row lock held elsewhere is given
    // up on before the statement's answer is.
    QStringList SessionStatements() const override
    {
        return {QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"),
                QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(LockSeconds)};
    }
    bool QuotesDivColumn() const override { return true; }

    bool BusyError(const QSqlError &error) const override
    {
        return error.nativeErrorCode() == QLatin1String("1205"); // lock wait time-out
    }

    QString LockedSelect(const QString &columns, const QString &table,
                         const QString &where) const override
    {
        return Select(columns, table, where) + QLatin1String(" FOR UPDATE");
    }
    // Transactions run with autocommit off and begin with a savepoint. A
    // cluster may abort a transaction between two statements and report it
    // to a command that gets no answer (closing a prepared statement):
    // autocommit off keeps the statements that follow from being stored one
    // by one, and the savepoint, which only the transaction begun here holds,
    // tells before the COMMIT whether it is still that transaction.
    QString BeginTransaction() const override { return QStringLiteral("SET autocommit=0"); }
    QString TransactionMark() const override { return QStringLiteral("SAVEPOINT rendak_save"); }
    QString TransactionMarkCheck() const override
    {
        return QStringLiteral("RELEASE SAVEPOINT rendak_save");
    }
    QString AfterTransaction() const override { return QStringLiteral("SET autocommit=1"); }

    QString KeyLock() const override
    {
        return QStringLiteral("SELECT GET_LOCK(?, %1)").arg(LockSeconds);
    }
    bool KeyLockIsNamed() const override { return true; }
    QString RowKeyColumn() const override { return QStringLiteral("RowKey"); }
    QString KeyUnlock() const override { return QStringLiteral("SELECT RELEASE_LOCK(?)"); }
    // A server without the cluster's variables (MySQL) is no cluster node.
    QString ClusterCheck() const override { return QStringLiteral("SELECT @@wsrep_on"); }
    QString ClusterKeyLock() const override { return QStringLiteral("SELECT GET_LOCK(?, 10)"); }
    QString ClusterCausalRead() const override
    {
        return QStringLiteral("SET STATEMENT wsrep_sync_wait=1 FOR ");
    }
    QString ClusterPlace() const override
    {
        return QStringLiteral(
            "SELECT MAX(CASE VARIABLE_NAME WHEN 'WSREP_LOCAL_INDEX' THEN VARIABLE_VALUE END), "
            "MAX(CASE VARIABLE_NAME WHEN 'WSREP_CLUSTER_SIZE' THEN VARIABLE_VALUE END), "
            "MAX(CASE VARIABLE_NAME WHEN 'WSREP_CLUSTER_CONF_ID' THEN VARIABLE_VALUE END) "
            "FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME IN "
            "('WSREP_LOCAL_INDEX', 'WSREP_CLUSTER_SIZE', 'WSREP_CLUSTER_CONF_ID')");
    }
    bool NodeNotReady(const QSqlError &error) const override
    {
        // A cluster node that is joining or has lost the cluster's primary
        // component takes no statements, and fails a COMMIT it cannot replicate.
        const QString text = error.databaseText();
        return error.nativeErrorCode() == QLatin1String("1047") ||
               text.contains(QLatin1String("Primary Component"), Qt::CaseInsensitive) ||
               text.contains(QLatin1String("WSREP has not yet prepared node"), Qt::CaseInsensitive);
    }
};

// SQL Server through ODBC (FreeTDS); the connection text is the connection's.
class SqlServerDialect final : public KSqlDialect
{
public:
    QString ProviderName() const override { return QStringLiteral("SQL Server"); }
    QString DriverName() const override { return QStringLiteral("QODBC"); }
    // The driver's connection time-out also ends a statement's wait.
    QString ConnectOptions() const override
    {
        return ConnectOptionsConnectingWithin(ConnectSeconds);
    }
    QString ConnectOptionsConnectingWithin(int seconds) const override
    {
        return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
            .arg(qBound(1, seconds, ConnectSeconds))
            .arg(AnswerSeconds);
    }
    int ConnectLimit() const override { return ConnectSeconds; }
    int AnswerLimit() const override { return AnswerSeconds; }
    int LostAnswerLimitMs() const override { return ::LostAnswerLimitMs; }
    int CommitAnswerLimitMs() const override { return ::CommitAnswerLimitMs; }
    QString ConnectOptionsWithin(int seconds) const override
    {
        return QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%2")
            .arg(qBound(1, seconds, ConnectSeconds))
            .arg(qBound(1, seconds, AnswerSeconds));
    }
    QStringList SessionStatements() const override
    {
        return {QStringLiteral("SET LOCK_TIMEOUT %1").arg(LockSeconds * 1000)};
    }
    QStringList ShortLockWaits(int seconds) const override
    {
        return {QStringLiteral("SET LOCK_TIMEOUT %1")
                    .arg((seconds > 0 ? seconds : ShortLockSeconds) * 1000)};
    }

    bool BusyError(const QSqlError &error) const override
    {
        return error.nativeErrorCode() == QLatin1String("1222"); // lock request time-out
    }

    QString LockedSelect(const QString &columns, const QString &table,
                         const QString &where) const override
    {
        return Select(columns, table + QLatin1String(" WITH (UPDLOCK, HOLDLOCK)"), where);
    }
    QString KeyLock() const override
    {
        return QStringLiteral("EXEC sp_getapplock @Resource = ?, @LockMode = 'Exclusive', "
                              "@LockOwner = 'Transaction', @LockTimeout = %1")
            .arg(LockSeconds * 1000);
    }
};

} // namespace

const KSqlDialect &KSqlDialect::ForType(const QString &dbType)
{
    static const KSqlDialect unknown;
    static const EmbeddedDialect embedded;
    static const MariaDbDialect mariaDb;
    static const SqlServerDialect sqlServer;
    const QString type = dbType.toUpper();
    if (type == QLatin1String("ACCESS"))
        return embedded;
    if (type == QLatin1String("MYSQL"))
        return mariaDb;
    if (type == QLatin1String("SQL/SERVER"))
        return sqlServer;
    return unknown;
}

bool KSqlDialect::BusyError(const QSqlError &) const
{
    return false;
}

QString KSqlDialect::Select(const QString &columns, const QString &table, const QString &where)
{
    QString sql = QLatin1String("SELECT ") + columns + QLatin1String(" FROM ") + table;
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + where;
    return sql;
}
