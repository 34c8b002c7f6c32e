#pragma once

#include <functional>

namespace Platform {

// Marks a wait on something outside the program (a statement sent to the
// database, a connect, a print job): while one runs, the user sees the busy
// pointer. Waits nest; each ends with its scope, also when an exception
// leaves it.
class BusyWait
{
public:
    BusyWait();
    ~BusyWait();
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;
};

// Lifts the busy pointer while the program waits for the user inside a
// wait (a message box shown before the wait ended): a box that waits for an
// answer must not look busy. The pointer comes back when the pause ends, if
// the wait still runs.
class BusyPause
{
public:
    BusyPause();
    ~BusyPause();
    BusyPause(const BusyPause &) = delete;
    BusyPause &operator=(const BusyPause &) = delete;

private:
    bool m_lifted = false;
};

// Called with true when the first of nested waits begins and with false when
// the last one ends. The GUI installs one that shows the busy pointer; without
// one a wait shows nothing (command-line tools, tests).
using BusyHandler = std::function<void(bool busy)>;
void setBusyHandler(BusyHandler handler);
// True while a wait runs.
bool busy();

} // namespace Platform
