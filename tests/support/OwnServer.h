#pragma once

#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace TestSupport {

// A MariaDB server of the test's own, on a free loopback port with its data in
// a temporary folder, that the test can kill and start again on the same port
// and data. It has the test user of scripts/test.sh.
class OwnServer
{
public:
    explicit OwnServer(int maxConnections = 151);
    ~OwnServer();
    OwnServer(const OwnServer &) = delete;
    OwnServer &operator=(const OwnServer &) = delete;

    // Empty when the server runs; else why not.
    QString error() const { return m_error; }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // Ends the server: SIGKILL (lost, as by a crash) or SIGTERM (a shutdown),
    // and waits until it is gone.
    void kill(bool hard);
    // Stops the server's process (SIGSTOP: a hung host, or a network that
    // drops every packet) and lets it go on (SIGCONT). The connections stay
    // open; kill and the destructor let a stopped server go on first.
    void pause();
    void resume();
    // Starts it again on the same port and data; false when it did not come up.
    bool start();
    // The server's process id (0 when stopped), for a kill from another thread.
    qint64 pid() const { return m_pid; }
    // Waits until the process ended (after a kill sent from elsewhere).
    void waitGone();
    // Makes FreshDatabase create its databases on this server.
    void useForFreshDatabases() const;
    // Runs sql in database on a connection of its own as the test user and
    // gives the first column of the first row ("" for none), or "error: "
    // and the driver's text. Fixture connections do not outlive a restart.
    QString value(const QString &database, const QString &sql) const;

private:
    QString client(const QString &sql) const;

    QTemporaryDir m_dir;
    int m_port = 0;
    int m_maxConnections = 151;
    qint64 m_pid = 0;
    QString m_error;
};

// The server hung for a while: stopped afterMs from now, and let go on by
// end() or the destructor, at the latest atMostMs from now, so that a wait
// without a limit fails its test instead of hanging it.
class ServerHang
{
public:
    ServerHang(OwnServer &server, int afterMs, int atMostMs);
    ~ServerHang();
    ServerHang(const ServerHang &) = delete;
    ServerHang &operator=(const ServerHang &) = delete;

    void end();

private:
    OwnServer &m_server;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_end = false;
    std::thread m_thread;
};

} // namespace TestSupport

// In initTestCase: starts server (a std::unique_ptr<OwnServer>) and points the
// fresh databases at it; without mariadbd the test is skipped, or fails where
// MariaDB is required.
#define START_OWN_SERVER(server, maxConnections)                                                   \
    do {                                                                                           \
        if (QStandardPaths::findExecutable("mariadbd").isEmpty()) {                                \
            if (!qEnvironmentVariableIsEmpty("RENDAK_REQUIRE_MARIADB"))                            \
                QFAIL("mariadbd is not installed");                                                \
            QSKIP("mariadbd is not installed");                                                    \
        }                                                                                          \
        (server) = std::make_unique<TestSupport::OwnServer>(maxConnections);                       \
        QVERIFY2((server)->error().isEmpty(), qPrintable((server)->error()));                      \
        (server)->useForFreshDatabases();                                                          \
    } while (false)
