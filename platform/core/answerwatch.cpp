#include "platform/core/answerwatch.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <sys/socket.h>
#include <thread>

namespace Platform {

namespace {

using GetSocket = int (*)(void *);

// The client library's own answer to which socket a connection uses, looked
// up in the copy the database driver loaded.
GetSocket getSocket()
{
    static const GetSocket resolved = [] {
        for (const char *library : {"libmariadb.so.3", "libmysqlclient.so.21"}) {
            if (void *handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD)) {
                if (void *symbol = dlsym(handle, "mysql_get_socket"))
                    return reinterpret_cast<GetSocket>(symbol);
            }
        }
        return reinterpret_cast<GetSocket>(dlsym(RTLD_DEFAULT, "mysql_get_socket"));
    }();
    return resolved;
}

// The socket of a MariaDB/MySQL connection, or -1.
int socketOf(const QVariant &driverHandle)
{
    // The driver names the type as its header declares it, or by its struct.
    const char *type = driverHandle.typeName();
    if (!type || (std::strcmp(type, "MYSQL*") != 0 && std::strcmp(type, "st_mysql*") != 0))
        return -1;
    void *connection = *static_cast<void *const *>(driverHandle.constData());
    const GetSocket get = getSocket();
    if (!connection || !get)
        return -1;
    return get(connection);
}

} // namespace

struct AnswerWatch::State
{
    std::mutex mutex;
    std::condition_variable ended;
    bool end = false;
    bool gaveUp = false;
    std::thread thread;
};

AnswerWatch::AnswerWatch(const QVariant &driverHandle, qint64 msFromNow)
{
    const int socket = socketOf(driverHandle);
    if (socket < 0)
        return;
    m_state = std::make_shared<State>();
    m_state->thread = std::thread([state = m_state, socket, msFromNow] {
        std::unique_lock<std::mutex> lock(state->mutex);
        if (state->ended.wait_for(lock, std::chrono::milliseconds(qMax<qint64>(0, msFromNow)),
                                  [&] { return state->end; }))
            return;
        // Under the lock: the watch's owner still waits for the answer, and
        // the socket is still the connection's.
        ::shutdown(socket, SHUT_RDWR);
        state->gaveUp = true;
    });
}

AnswerWatch::~AnswerWatch()
{
    if (!m_state)
        return;
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->end = true;
    }
    m_state->ended.notify_all();
    m_state->thread.join();
}

bool AnswerWatch::canWatch(const QVariant &driverHandle)
{
    return socketOf(driverHandle) >= 0;
}

bool AnswerWatch::gaveUp() const
{
    if (!m_state)
        return false;
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->gaveUp;
}

} // namespace Platform
