#pragma once

#include <QVariant>
#include <memory>

namespace Platform {

// Gives up on a statement's answer at a moment of the caller's choosing: the
// client library of a server database waits for a whole answer time limit
// fixed when the connection opened, however little of a save's own time is
// left. While a watch lives, the connection's socket is shut down at the
// moment chosen, so that a statement blocked on a server that does not answer
// fails at once with a lost connection. Only MariaDB/MySQL connections can
// be watched; for any other the watch does nothing.
class AnswerWatch
{
public:
    // driverHandle: QSqlDriver::handle() of the open connection.
    AnswerWatch(const QVariant &driverHandle, qint64 msFromNow);
    // Ends the watch; once it returns, the socket is never shut down by it.
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch &) = delete;
    AnswerWatch &operator=(const AnswerWatch &) = delete;

    // Whether the connection can be watched at all.
    static bool canWatch(const QVariant &driverHandle);
    // Whether the socket was shut down.
    bool gaveUp() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace Platform
