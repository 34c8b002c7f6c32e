/*
 * Sets up a MariaDB server with its own data folder and port, and lets a test kill, freeze or
 * restart it. The constructor installs the data folder, starts the server and creates the test
 * account, leaving the reason in m_error when a step fails. The server runs detached, so it is
 * signalled and watched through m_pid, where 0 means there is none to act on. ServerHang freezes
 * such a server for a limited time from a thread of its own.
 */
#include "tests/support/OwnServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// mariadbd refuses to run as root unless told to by --user=root.
QStringList runAsRoot()
{
    return ::geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

// The port is chosen once, so a server started again after kill() is found at the same place.
// m_error ends up empty only when each step succeeded, as client() returns an empty string on
// success.
OwnServer::OwnServer(int maxConnections) : m_port(freePort()), m_maxConnections(maxConnections)
{
    // Temporary tables in a folder of its own: servers started side by side
    // must not meet in /tmp.
    QDir().mkpath(m_dir.filePath(QStringLiteral("tmp")));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral("mariadb-install-db"),
                  QStringList{QStringLiteral("--no-defaults")} + runAsRoot() +
                      QStringList{QStringLiteral("--datadir=") + m_dir.filePath("db"),
                                  QStringLiteral("--tmpdir=") + m_dir.filePath("tmp"),
                                  QStringLiteral("--auth-root-authentication-method=socket")});
    if (!install.waitForFinished(120000) || install.exitCode() != 0) {
        m_error = QStringLiteral("mariadb-install-db failed: ") +
                  QString::fromLocal8Bit(install.readAll()).right(500) + install.errorString();
        return;
    }
    if (!start()) {
        m_error = QStringLiteral("the test's MariaDB server did not start");
        return;
    }
    m_error = client(
        QStringLiteral("CREATE USER 'KAVII'@'127.0.0.1' IDENTIFIED BY 'PRW1580';"
                       "GRANT ALL PRIVILEGES ON *.* TO 'KAVII'@'127.0.0.1' WITH GRANT OPTION;"));
}

OwnServer::~OwnServer()
{
    kill(false);
}

// Works as root over the socket file, so it needs neither the test account nor the port. On
// failure it returns what the client printed.
QString OwnServer::client(const QString &sql) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("mariadb"),
            {QStringLiteral("--no-defaults"),
             QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("mysqld.sock")),
             QStringLiteral("-uroot"), QStringLiteral("-e"), sql});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("mariadb client: ") + QString::fromLocal8Bit(p.readAll());
    return QString();
}

bool OwnServer::start()
{
    if (m_pid)
        return true;
    // --no-defaults has to come first, and keeps the machine's own option files out. With the log
    // setting of 2, a commit is written to the system but not synced, so committed work survives a
    // killed process.
    const QStringList args =
        QStringList{QStringLiteral("--no-defaults")} + runAsRoot() +
        QStringList{QStringLiteral("--datadir=") + m_dir.filePath("db"),
                    QStringLiteral("--tmpdir=") + m_dir.filePath("tmp"),
                    QStringLiteral("--socket=") + m_dir.filePath("mysqld.sock"),
                    QStringLiteral("--pid-file=") + m_dir.filePath("mysqld.pid"),
                    QStringLiteral("--log-error=") + m_dir.filePath("mysqld.err"),
                    QStringLiteral("--bind-address=127.0.0.1"),
                    QStringLiteral("--port=%1").arg(m_port),
                    QStringLiteral("--max-connections=%1").arg(m_maxConnections),
                    QStringLiteral("--skip-name-resolve"),
                    QStringLiteral("--skip-log-bin"),
                    QStringLiteral("--lower-case-table-names=1"),
                    QStringLiteral("--character-set-server=utf8mb4"),
                    QStringLiteral("--collation-server=utf8mb4_general_ci"),
                    QStringLiteral("--innodb-buffer-pool-size=64M"),
                    QStringLiteral("--innodb-flush-log-at-trx-commit=2")};
    qint64 pid = 0;
    if (!QProcess::startDetached(QStringLiteral("mariadbd"), args, QString(), &pid))
        return false;
    // Set before the wait, so that kill(true) below can end a server that does not answer.
    m_pid = pid;
    // Up when the test user's port answers.
    for (int i = 0; i < 240; ++i) {
        QProcess ping;
        ping.start(QStringLiteral("mariadb-admin"),
                   {QStringLiteral("--no-defaults"),
                    QStringLiteral("--socket=") + m_dir.filePath("mysqld.sock"),
                    QStringLiteral("-uroot"), QStringLiteral("ping")});
        if (ping.waitForFinished(5000) && ping.exitCode() == 0)
            return true;
        // Signal 0 only asks whether the process exists, so that one that is gone is not waited
        // for through all 240 rounds, at least 60 s.
        if (::kill(pid_t(m_pid), 0) != 0)
            break;
        QThread::msleep(250);
    }
    kill(true);
    return false;
}

// With hard the server ends as in a crash and recovers at the next start; otherwise it shuts down
// in order.
void OwnServer::kill(bool hard)
{
    if (!m_pid)
        return;
    ::kill(pid_t(m_pid), hard ? SIGKILL : SIGTERM);
    // A stopped server ends only once it runs again.
    ::kill(pid_t(m_pid), SIGCONT);
    waitGone();
}

void OwnServer::pause()
{
    if (!m_pid)
        return;
    ::kill(pid_t(m_pid), SIGSTOP);
    // kill() returns before every thread has stopped: on a busy machine a
    // statement sent right after could still be carried out. Wait until the
    // kernel shows each thread stopped (state T), 2 s at most.
    const QString tasks = QStringLiteral("/proc/%1/task").arg(m_pid);
    for (int i = 0; i < 200; ++i) {
        bool running = false;
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // The state follows the thread name, which may itself hold a ")", hence the last one:
            // in "812 (mariadbd) T" it is at 13 and the state at 15.
            const int close = line.lastIndexOf(')');
            if (close > 0 && line.size() > close + 2 && line.at(close + 2) != 'T' &&
                line.at(close + 2) != 't') {
                running = true;
                break;
            }
        }
        if (!running)
            return;
        QThread::msleep(10);
    }
}

void OwnServer::resume()
{
    if (m_pid)
        ::kill(pid_t(m_pid), SIGCONT);
}

// Polls for about 60 s at most (1200 times 50 ms). waitpid() matters only if the process became a
// child of this one after all: it would stay a zombie, which signal 0 still finds.
void OwnServer::waitGone()
{
    if (!m_pid)
        return;
    // Started detached: not our child, so poll until the process is gone.
    for (int i = 0; i < 1200 && ::kill(pid_t(m_pid), 0) == 0; ++i) {
        ::waitpid(pid_t(m_pid), nullptr, WNOHANG);
        QThread::msleep(50);
    }
    m_pid = 0;
}

void OwnServer::useForFreshDatabases() const
{
    qputenv("RENDAK_TEST_DB", "mariadb");
    qputenv("RENDAK_TEST_MYSQL_HOST", host().toUtf8());
}

// Gives the first column of the first row as text, empty when there is no row, or "error: " and
// the reason. The inner block destroys the query and the handle first, as removeDatabase() wants
// no user of the connection left.
QString OwnServer::value(const QString &database, const QString &sql) const
{
    const QString name = QStringLiteral("own-server-fixture");
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setUserName(QStringLiteral("KAVII"));
        db.setPassword(QStringLiteral("PRW1580"));
        db.setDatabaseName(database);
        QSqlQuery q(db);
        if (!db.open())
            result = QStringLiteral("error: ") + db.lastError().text();
        else if (!q.exec(sql))
            result = QStringLiteral("error: ") + q.lastError().text();
        else if (q.next())
            result = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

// Both times count from construction: with 500 and 3000 the server freezes after 500 ms and runs
// again about 2500 ms later at the latest. The server must outlive this object.
ServerHang::ServerHang(OwnServer &server, int afterMs, int atMostMs) : m_server(server)
{
    m_thread = std::thread([this, afterMs, atMostMs] {
        std::unique_lock<std::mutex> lock(m_mutex);
        // True means end() came first, and the server is not frozen at all.
        if (m_ended.wait_for(lock, std::chrono::milliseconds(afterMs), [this] { return m_end; }))
            return;
        m_server.pause();
        m_ended.wait_for(lock, std::chrono::milliseconds(atMostMs - afterMs),
                         [this] { return m_end; });
        m_server.resume();
    });
}

ServerHang::~ServerHang()
{
    end();
}

// Once this returns, the thread has finished and any freeze is lifted. A second call, such as the
// destructor's, finds nothing to join.
void ServerHang::end()
{
    {
        // Locked so that the change cannot slip between the thread's check of m_end and its sleep.
        // Released before the join, as the thread needs the mutex to finish.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_end = true;
    }
    m_ended.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace TestSupport
