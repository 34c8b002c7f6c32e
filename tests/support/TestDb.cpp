/*
 * Builds a throwaway database for a test, on SQLite or MariaDB as the environment chooses, and
 * gives ways to fill it and read it back. The constructor opens an admin connection, creates the
 * database and applies the scripts; a failure at any step ends up in the error text instead of an
 * exception. Reads go either through the program's own queries or through a separate connection
 * that follows the newest database, which the file keeps in shared variables.
 */
#include "tests/support/TestDb.h"

#include "data/DataMod.h"
#include "db/DbScripts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace TestSupport {

namespace {
const char *const TestUser = "KAVII";
const char *const TestPassword = "PRW1580"; // the password the connection always sends
// Counts the databases made in this process, which keeps the admin connection names and the
// MariaDB database names apart.
int counter = 0;

// The database made last, and the workstation of its own that reads it back.
const FreshDatabase *newest = nullptr;
// Opened on the first committed read and kept for later ones. Making or destroying a FreshDatabase
// drops it, so it does not stay connected to an earlier database.
std::unique_ptr<TKAVIConnection> reader;

QList<QStringList> rowsOf(TKAVIQuery &q, const QString &select, const QString &nullText)
{
    // The query may be one the program has used before, so it is closed before it gets new text
    // and again after the last row.
    q.CloseQuery();
    q.SetSQLText(select);
    q.PrepareParams();
    q.Execute();
    QList<QStringList> out;
    while (q.Fetch()) {
        QStringList row;
        // Columns count from 1 here.
        for (int c = 1; c <= q.ColumnCount(); ++c)
            row << (q.ColumnIsNull(c) ? nullText : q.ColumnString(c));
        out << row;
    }
    q.CloseQuery();
    return out;
}
} // namespace

QString databaseKind()
{
    const QString kind = qEnvironmentVariable("RENDAK_TEST_DB");
    return kind.isEmpty() ? QStringLiteral("sqlite") : kind;
}

bool isMariaDb()
{
    return databaseKind() == QLatin1String("mariadb");
}

FreshDatabase::FreshDatabase(bool withDemo)
{
    ++counter;
    m_admin = QStringLiteral("test-admin-%1").arg(counter);
    reader.reset();
    newest = this;
    if (!isMariaDb()) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_database = m_dir->filePath(QStringLiteral("KAVI.db"));
        m_error = openAdmin(m_admin, true);
        if (m_error.isEmpty()) {
            QSqlDatabase db = QSqlDatabase::database(m_admin);
            m_error = DbScripts::prepareSqlite(db);
            if (m_error.isEmpty())
                m_error = DbScripts::apply(db, DbScripts::Kind::Sqlite, withDemo);
        }
        return;
    }
    m_host = qEnvironmentVariable("RENDAK_TEST_MYSQL_HOST");
    m_user = QLatin1String(TestUser);
    if (m_host.isEmpty()) {
        m_error = QStringLiteral("RENDAK_TEST_MYSQL_HOST is not set: no MariaDB test server");
        return;
    }
    // Application name, process id and counter keep parallel test programs apart: tst-a with
    // process 4711 gives rdk_tst_a_4711_1 for its first database.
    m_database =
        QStringLiteral("rdk_%1_%2_%3")
            .arg(QCoreApplication::applicationName().replace(QLatin1Char('-'), QLatin1Char('_')))
            .arg(QCoreApplication::applicationPid())
            .arg(counter);
    // Opened without a database name, as the database does not exist yet; USE selects it once it
    // is created.
    m_error = openAdmin(m_admin, false);
    if (!m_error.isEmpty())
        return;
    QSqlDatabase db = QSqlDatabase::database(m_admin);
    QSqlQuery q(db);
    if (!q.exec(
            QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                .arg(m_database)) ||
        !q.exec(QStringLiteral("USE `%1`").arg(m_database))) {
        m_error = q.lastError().text();
        return;
    }
    m_error = DbScripts::apply(db, DbScripts::Kind::MariaDb, withDemo);
}

FreshDatabase::~FreshDatabase()
{
    reader.reset();
    // An older database that is destroyed after a newer one was made must not take the newer one
    // away from readCommittedRows.
    if (newest == this)
        newest = nullptr;
    if (QSqlDatabase::contains(m_admin)) {
        {
            // The inner scope ends the handle and the query before removeDatabase, since Qt warns
            // about a connection still in use. The false keeps Qt from opening a closed connection
            // here.
            QSqlDatabase db = QSqlDatabase::database(m_admin, false);
            if (isMariaDb() && db.isOpen()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(m_admin);
    }
}

bool FreshDatabase::mustFail() const
{
    return isMariaDb() && !qEnvironmentVariableIsEmpty("RENDAK_REQUIRE_MARIADB");
}

QString FreshDatabase::openAdmin(const QString &connectionName, bool withDatabase)
{
    if (!isMariaDb()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(m_database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        return db.open() ? QString() : db.lastError().text();
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), connectionName);
    QString host = m_host;
    const int colon = host.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        db.setPort(host.mid(colon + 1).toInt());
        host = host.left(colon);
    }
    db.setHostName(host);
    db.setUserName(m_user);
    db.setPassword(QLatin1String(TestPassword));
    if (withDatabase)
        db.setDatabaseName(m_database);
    if (!db.open())
        return QStringLiteral("MariaDB test server at %1: %2").arg(m_host, db.lastError().text());
    return QString();
}

QString FreshDatabase::dbType() const
{
    return isMariaDb() ? QStringLiteral("MYSQL") : QStringLiteral("ACCESS");
}

void FreshDatabase::configure(TKAVIConnection &connection) const
{
    connection.Configure(dbType(), m_host, m_database, m_user);
}

QString FreshDatabase::exec(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(m_admin);
    QSqlQuery q(db);
    return q.exec(sql) ? QString() : q.lastError().text();
}

void FreshDatabase::run(const QString &sql)
{
    const QString error = exec(sql);
    // A failed check returns from this method only. The calling test is marked as failed but goes
    // on with its next line.
    QVERIFY2(error.isEmpty(), qPrintable(error + QStringLiteral(" in ") + sql));
}

void connectDataWrapper(const FreshDatabase &db)
{
    releaseDataWrapper();
    DataWrapper = new TKAVIDataWrapper;
    for (int i : {0, 1, 2, 3, 6}) {
        db.configure(*DataWrapper->Connections[i]);
        DataWrapper->Connections[i]->Connect();
    }
}

void releaseDataWrapper()
{
    delete DataWrapper;
    DataWrapper = nullptr;
}

QList<QStringList> readRows(const QString &select, int queryIndex, const QString &nullText)
{
    return rowsOf(*DataWrapper->Queries[queryIndex], select, nullText);
}

QList<QStringList> readCommittedRows(const QString &select, const QString &nullText)
{
    if (!newest)
        throw KDbError(QStringLiteral("No test database to read from."));
    if (!reader) {
        reader = std::make_unique<TKAVIConnection>();
        newest->configure(*reader);
        reader->Connect();
    }
    TKAVIQuery q;
    // Both pointers lead to the reader's connection, so the statement does not run on one of the
    // program's own.
    q.Conn = q.ExecConnection = reader.get();
    return rowsOf(q, select, nullText);
}

QString FreshDatabase::enterFolder(const QString &folder, const QString &moreIni) const
{
    QFile ini(QDir(folder).filePath(QStringLiteral("KAVI.INI")));
    if (!ini.open(QIODevice::WriteOnly))
        return QString();
    ini.write(QStringLiteral("[Database]\nDBtype=%1\nHost=%2\nDatabase=%3\nUser=%4\n")
                  .arg(dbType(), m_host, m_database, m_user)
                  .toUtf8() +
              moreIni.toUtf8());
    ini.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    qputenv("TEMP", folder.toUtf8());
    return previous;
}

} // namespace TestSupport
