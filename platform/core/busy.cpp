#include "platform/core/busy.h"

namespace Platform {

namespace {
BusyHandler handler;
int depth = 0;
// While paused the pointer shows not busy, whatever waits begin or end.
bool paused = false;
} // namespace

BusyWait::BusyWait()
{
    if (depth++ == 0 && handler && !paused)
        handler(true);
}

BusyWait::~BusyWait()
{
    if (--depth == 0 && handler && !paused)
        handler(false);
}

BusyPause::BusyPause()
{
    if (paused || depth == 0)
        return;
    paused = true;
    m_lifted = true;
    if (handler)
        handler(false);
}

BusyPause::~BusyPause()
{
    if (!m_lifted)
        return;
    paused = false;
    if (depth > 0 && handler)
        handler(true);
}

void setBusyHandler(BusyHandler newHandler)
{
    handler = std::move(newHandler);
}

bool busy()
{
    return depth > 0;
}

} // namespace Platform
