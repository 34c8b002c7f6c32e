#pragma once

#include <QCoreApplication>
#include <QEvent>

// Delivers an event as if the window system had sent it (a restore from
// minimized, say), so tests can tell those from the program's own. Qt keeps
// that entry point private; an explicit instantiation may name it.
namespace TestSupport {

using SpontaneousSender = bool (*)(QObject *, QEvent *);
SpontaneousSender spontaneousSender();

template <SpontaneousSender F> struct SpontaneousAccess
{
    friend SpontaneousSender spontaneousSender() { return F; }
};
template struct SpontaneousAccess<&QCoreApplication::sendSpontaneousEvent>;

inline bool sendSpontaneous(QObject *receiver, QEvent *event)
{
    return spontaneousSender()(receiver, event);
}

} // namespace TestSupport
