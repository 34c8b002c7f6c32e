#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <thread>

namespace TestSupport {

// A TCP link on loopback between the workstations of a test and their
// server, run in a thread of its own. It passes everything on, until told to
// lose the answer to the next statement any workstation sends: that statement
// reaches the server, the server's answer is read and dropped, and the
// workstation's connection is cut, as by a network that fails once a COMMIT
// has gone out. It can also turn new connections away, as a server out of
// reach does.
class LossyLink
{
public:
    // upstream: "host:port" of the server.
    explicit LossyLink(const QString &upstream);
    ~LossyLink();
    LossyLink(const LossyLink &) = delete;
    LossyLink &operator=(const LossyLink &) = delete;

    // Empty when the link listens; else why not.
    QString error() const { return m_error; }
    // "127.0.0.1:port", to connect workstations through the link.
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // The answer to the next statement is lost; with thenTurnAway the link
    // turns new connections away from then on. whileLost runs on the link's
    // thread once the server has answered, before the workstation's
    // connection is cut (another workstation acting at that moment).
    void loseNextAnswer(bool thenTurnAway = false, std::function<void()> whileLost = {});
    // Whether an answer was lost since loseNextAnswer.
    bool answerLost() const { return m_lost.load(); }
    void turnAway(bool on) { m_turnAway.store(on); }
    // The next statement a workstation sends whose text holds marker is
    // held ms on the way (a slow network), then its connection is cut
    // without the statement having reached the server; the next one holding
    // marker after that runs whenSentAgain on the link's thread first (the
    // server hung at that moment), then goes on.
    void slowThenCut(const QByteArray &marker, int ms, std::function<void()> whenSentAgain);

private:
    void run();

    QString m_upstreamHost;
    int m_upstreamPort = 0;
    int m_listener = -1;
    int m_port = 0;
    QString m_error;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_loseNext{false};
    std::atomic<bool> m_turnAwayAfter{false};
    std::atomic<bool> m_turnAway{false};
    std::atomic<bool> m_lost{false};
    std::function<void()> m_whileLost; // set before m_loseNext, read after it
    // slowThenCut: set before m_markerStage (1: hold and cut, 2: run the hook)
    QByteArray m_marker;
    int m_markerMs = 0;
    std::function<void()> m_whenSentAgain;
    std::atomic<int> m_markerStage{0};
    std::thread m_thread;
};

} // namespace TestSupport
