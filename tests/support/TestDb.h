#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class TKAVIConnection;

namespace TestSupport {

// "sqlite" or "mariadb", from RENDAK_TEST_DB (CTest sets it per variant).
QString databaseKind();
bool isMariaDb();

// A fresh database made from the scripts in db/ for one test executable:
// an embedded database file in a temporary folder, or a new database on the
// MariaDB test server (RENDAK_TEST_MYSQL_HOST, host:port). Dropped at the end.
class FreshDatabase
{
public:
    explicit FreshDatabase(bool withDemo = false);
    ~FreshDatabase();

    // Empty when the database is ready; else why not.
    QString error() const { return m_error; }
    // A missing MariaDB server fails the run when RENDAK_REQUIRE_MARIADB is set.
    bool mustFail() const;

    QString dbType() const; // the INI text: "ACCESS" or "MYSQL"
    QString host() const { return m_host; }
    QString database() const { return m_database; }
    QString user() const { return m_user; }

    void configure(TKAVIConnection &connection) const;

    // Makes folder the current folder and the TEMP folder, with a KAVI.INI
    // naming this database (moreIni follows its [Database] section). Returns
    // the folder that was current; empty when the INI could not be written.
    QString enterFolder(const QString &folder, const QString &moreIni = QString()) const;

    // Runs SQL on a connection of its own (fixtures); returns the error text.
    QString exec(const QString &sql);
    // The same for fixtures that must run: an error fails the running test,
    // naming the statement.
    void run(const QString &sql);

private:
    QString openAdmin(const QString &connectionName, bool withDatabase);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_error;
    QString m_host;
    QString m_database;
    QString m_user;
    QString m_admin; // connection name for exec()
};

// Every row of a statement run on DataWrapper's query queryIndex, each column
// as text; a NULL reads as nullText.
QList<QStringList> readRows(const QString &select, int queryIndex = 0,
                            const QString &nullText = QString());

// The same, read by a connection of its own to the newest FreshDatabase, as
// another workstation would: it sees only what the program has committed.
QList<QStringList> readCommittedRows(const QString &select, const QString &nullText = QString());

// Configures and connects connections 0, 1, 2, 3 and 6 of a new DataWrapper.
void connectDataWrapper(const FreshDatabase &db);
void releaseDataWrapper();

} // namespace TestSupport

// In initTestCase: skip (or fail, where MariaDB is required) without a database.
#define REQUIRE_FRESH_DATABASE(db)                                                                 \
    do {                                                                                           \
        if (!(db).error().isEmpty()) {                                                             \
            if ((db).mustFail())                                                                   \
                QFAIL(qPrintable((db).error()));                                                   \
            QSKIP(qPrintable((db).error()));                                                       \
        }                                                                                          \
    } while (false)
