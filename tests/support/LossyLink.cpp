/*
 * Relays bytes between workstations and a server over pairs of sockets, with one thread polling
 * the listener and both ends of each pair. The constructor opens the listener and starts that
 * thread; the destructor stops and joins it. A test arms a failure from its own thread through
 * atomics, and run() uses it up when matching bytes arrive. Hooks run on the relay thread, so
 * traffic on the link stands still until they return.
 */
#include "tests/support/LossyLink.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace TestSupport {

namespace {

// Returns a connected socket the caller must close, or -1 with nothing left open. inet_pton reads
// dotted IPv4 addresses and resolves no names.
int connectTo(const QString &host, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(port));
    ::inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

// send() may take fewer bytes than offered, so the rest is offered again until none is left.
// MSG_NOSIGNAL turns a write to a closed peer into an error, where SIGPIPE would end the whole
// test process.
bool sendAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= sent;
    }
    return true;
}

// One workstation connection and the server connection opened for it. Both ends close together,
// and -1 marks the pair for removal at the end of the round.
struct Pair
{
    int client = -1;
    int server = -1;
    bool losing = false; // the statement went on; its answer is dropped
};

} // namespace

LossyLink::LossyLink(const QString &upstream)
    : m_upstreamHost(upstream.section(':', 0, 0)), m_upstreamPort(upstream.section(':', 1).toInt())
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 64) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

LossyLink::~LossyLink()
{
    // An idle run() sees the flag within about 50 ms, its poll timeout. The listener is closed
    // only after the join, since the thread polls it until then.
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

void LossyLink::loseNextAnswer(bool thenTurnAway, std::function<void()> whileLost)
{
    m_lost.store(false);
    m_turnAwayAfter.store(thenTurnAway);
    m_whileLost = std::move(whileLost);
    m_loseNext.store(true);
}

void LossyLink::slowThenCut(const QByteArray &marker, int ms, std::function<void()> whenSentAgain)
{
    m_marker = marker;
    m_markerMs = ms;
    m_whenSentAgain = std::move(whenSentAgain);
    m_markerStage.store(1);
}

void LossyLink::run()
{
    std::vector<Pair> pairs;
    auto closePair = [](Pair &pair) {
        ::close(pair.client);
        ::close(pair.server);
        pair.client = pair.server = -1;
    };
    char buffer[65536];
    while (!m_stop.load()) {
        // Slot 0 is the listener, then come two slots per pair: pairs[1] has its client in slot 3
        // and its server in slot 4.
        std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
        for (const Pair &pair : pairs) {
            watched.push_back({pair.client, POLLIN, 0});
            watched.push_back({pair.server, POLLIN, 0});
        }
        if (::poll(watched.data(), watched.size(), 50) <= 0)
            continue;
        if (watched[0].revents & POLLIN) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client >= 0) {
                const int server =
                    m_turnAway.load() ? -1 : connectTo(m_upstreamHost, m_upstreamPort);
                if (server < 0) {
                    ::close(client);
                } else {
                    const int on = 1;
                    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                    pairs.push_back({client, server, false});
                }
            }
        }
        // A pair accepted this round has no slots yet, so the loop is bounded by watched and
        // reaches it next round.
        for (size_t n = 0; n + 1 < watched.size(); n += 2) {
            Pair &pair = pairs[n / 2];
            const short fromClient = watched[n + 1].revents;
            const short fromServer = watched[n + 2].revents;
            // Any event counts, a hang-up or an error too: recv() then gives the remaining bytes,
            // or 0 or less, which closes the pair.
            if (pair.client >= 0 && fromClient) {
                const ssize_t got = ::recv(pair.client, buffer, sizeof buffer, 0);
                // exchange() lets just one connection take the order, and a closing connection
                // (got of 0) does not use it up.
                if (got > 0 && m_loseNext.exchange(false))
                    pair.losing = true;
                const int stage =
                    got > 0 && m_markerStage.load() > 0 &&
                            QByteArray::fromRawData(buffer, int(got)).contains(m_marker)
                        ? m_markerStage.load()
                        : 0;
                if (stage == 1) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(m_markerMs));
                    m_markerStage.store(2);
                    closePair(pair);
                    continue;
                }
                if (stage == 2) {
                    m_markerStage.store(0);
                    if (const auto hook = std::exchange(m_whenSentAgain, nullptr))
                        hook();
                }
                if (got <= 0 || !sendAll(pair.server, buffer, got))
                    closePair(pair);
            }
            if (pair.server >= 0 && fromServer) {
                const ssize_t got = ::recv(pair.server, buffer, sizeof buffer, 0);
                if (got > 0 && pair.losing) {
                    // The server has answered: the statement was carried out.
                    if (const auto meanwhile = std::exchange(m_whileLost, nullptr))
                        meanwhile();
                    closePair(pair);
                    // New connections are accepted on this same thread, so a workstation that
                    // reconnects at once is already turned away. m_lost comes last: once
                    // answerLost() is true, the cut and the turning away are done.
                    if (m_turnAwayAfter.load())
                        m_turnAway.store(true);
                    m_lost.store(true);
                } else if (got <= 0 || !sendAll(pair.client, buffer, got)) {
                    closePair(pair);
                }
            }
        }
        std::erase_if(pairs, [](const Pair &pair) { return pair.client < 0; });
    }
    for (Pair &pair : pairs)
        closePair(pair);
}

} // namespace TestSupport
