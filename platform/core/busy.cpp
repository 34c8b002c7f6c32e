#include "platform/core/busy.h"

namespace Platform {

namespace {
BusyHandler handler;
int depth = 0;
} // namespace

BusyWait::BusyWait()
{
    if (depth++ == 0 && handler)
        handler(true);
}

BusyWait::~BusyWait()
{
    if (--depth == 0 && handler)
        handler(false);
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
