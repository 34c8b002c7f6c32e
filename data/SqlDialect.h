#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>

// Whatever differs between the three databases the program runs on: the
// embedded single-file database, MariaDB/MySQL and SQL Server. A connection
// takes its dialect once, from the database type of the INI file, and asks it
// instead of comparing provider names. Each answer is one statement text or
// one yes/no; an empty statement means the database needs none.
class KSqlDialect
{
public:
    virtual ~KSqlDialect() = default;

    // The dialect of a database type text ("ACCESS", "MYSQL", "SQL/SERVER" in
    // any letter case). Any other text has a dialect without a provider or a
    // driver, on which nothing connects.
    static const KSqlDialect &ForType(const QString &dbType);

    // "Access", "MySQL" or "SQL Server"; empty for an unknown type.
    virtual QString ProviderName() const { return QString(); }

    // --- connecting ----------------------------------------------------------
    // The Qt driver; empty for an unknown type.
    virtual QString DriverName() const { return QString(); }
    // The driver's connect options.
    virtual QString ConnectOptions() const { return QString(); }
    // The database is a file of this process (a path, no server or log-on),
    // held while open so that nothing else in the process closes its locks.
    virtual bool IsFile() const { return false; }
    // The statements each new connection runs before anything else.
    virtual QStringList SessionStatements() const { return {}; }
    // A connection the server dropped is opened again at the next action,
    // and a statement that cannot run twice is sent again on it. Never the
    // embedded file's: closing one of its connections ends the locks that the
    // process's other connections hold on it.
    virtual bool ReopensLostConnection() const { return true; }

    // --- time limits ----------------------------------------------------------
    // No window may freeze for long on a server that has stopped answering (a
    // hung host, a network that drops packets): the longest wait, in seconds,
    // for a new connection and for the answer to one statement (0: no limit
    // of ours). The locks a statement may wait for (rows, key locks) give up
    // sooner, so that a lock held elsewhere ends in the busy message rather
    // than in a connection given up.
    virtual int ConnectLimit() const { return 0; }
    virtual int AnswerLimit() const { return 0; }
    // The longest a save whose COMMIT got no answer keeps the user waiting,
    // in milliseconds from sending the COMMIT: the wait for its answer and
    // the look for its rows on a new connection (0: no limit of ours); and
    // the part of it the COMMIT's answer is waited for.
    virtual int LostAnswerLimitMs() const { return 0; }
    virtual int CommitAnswerLimitMs() const { return 0; }
    // The connect options of a connection on which no wait (connecting, an
    // answer) lasts longer than seconds: the look after a lost answer gets
    // what is left of LostAnswerLimitMs.
    virtual QString ConnectOptionsWithin(int seconds) const
    {
        Q_UNUSED(seconds);
        return ConnectOptions();
    }
    // The usual connect options, but connecting waits no longer than
    // seconds: a save's try connects within what is left of the save.
    virtual QString ConnectOptionsConnectingWithin(int seconds) const
    {
        Q_UNUSED(seconds);
        return ConnectOptions();
    }
    // Run on such a connection after SessionStatements: a lock another
    // transaction holds (a save the server has not finished) is given up on
    // at once, rather than waited for; or after seconds, where more than 0.
    virtual QStringList ShortLockWaits(int seconds = 0) const
    {
        Q_UNUSED(seconds);
        return {};
    }

    // --- statement texts and values -------------------------------------------
    // DIV is a reserved word: the column Div must be quoted.
    virtual bool QuotesDivColumn() const { return false; }
    // A long text bound empty is stored as NULL, not as an empty text.
    virtual bool EmptyMemoIsNull() const { return true; }

    // --- errors ---------------------------------------------------------------
    // Another workstation held the lock the statement needed for longer than
    // the database waits: the statement did not run.
    virtual bool BusyError(const QSqlError &error) const;
    // The embedded database's wait is short (its busy time-out): a statement
    // refused as busy is tried once more before the user is told.
    virtual bool RetriesWhenBusy() const { return false; }
    // A node of a cluster that takes no statements now (joining, or cut off
    // from the cluster's majority): nothing of the statement was stored.
    virtual bool NodeNotReady(const QSqlError &) const { return false; }

    // --- locks and transactions -------------------------------------------------
    // SELECT columns FROM table [WHERE where], the same on every database.
    static QString Select(const QString &columns, const QString &table,
                          const QString &where = QString());
    // The same SELECT, keeping the rows it read locked against other writers
    // until the transaction ends.
    virtual QString LockedSelect(const QString &columns, const QString &table,
                                 const QString &where = QString()) const
    {
        return Select(columns, table, where);
    }
    // The column that singles out a row of a table without a key of its own
    // (the embedded database's rowid, the invisible key db/ gives such a
    // table on MariaDB), to act on the one row a user picked among rows that
    // look alike; empty where the database has none.
    virtual QString RowKeyColumn() const { return QString(); }
    // Begins a write transaction.
    virtual QString BeginTransaction() const { return QStringLiteral("BEGIN TRANSACTION"); }
    // Run right after BeginTransaction: a mark only this transaction holds,
    // and, before COMMIT, the statement that fails when the server has ended
    // the transaction meanwhile.
    virtual QString TransactionMark() const { return QString(); }
    virtual QString TransactionMarkCheck() const { return QString(); }
    // Run after the transaction's COMMIT or ROLLBACK.
    virtual QString AfterTransaction() const { return QString(); }

    // Drawing a new key: the statement that takes the key lock (its one value
    // the lock's name). A named lock is the session's and is given back by
    // KeyUnlock; any other key lock is the transaction's and ends with it.
    virtual QString KeyLock() const { return QString(); }
    virtual bool KeyLockIsNamed() const { return false; }
    virtual QString KeyUnlock() const { return QString(); }
    // The query whose value is 1 on a node of a multi-primary cluster, and
    // the node's place in the cluster as it is now: its index (from 0), the
    // number of nodes and the number of the cluster's membership. A node
    // draws new keys from its own share of the numbers (see KeyLock).
    virtual QString ClusterCheck() const { return QString(); }
    virtual QString ClusterPlace() const { return QString(); }
    // The key lock on a cluster node: its holder may wait for the cluster to
    // drop a dead or hung node (6 s or more) before its commit ends, so a
    // draw waits longer there, still within the 12 s a statement may take.
    virtual QString ClusterKeyLock() const { return KeyLock(); }
    // Put before a SELECT on a cluster node: it waits until the node has
    // applied everything the cluster committed before it.
    virtual QString ClusterCausalRead() const { return QString(); }
};
