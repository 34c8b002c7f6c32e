#pragma once

#include <QDateTime>

namespace Platform {

// "Today" and "now" for the whole program. Tests fix the clock; waits then
// advance it instead of sleeping.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    static void setFixed(const QDateTime &moment);
    static void setReal();
    static bool isFixed();
    static void advance(qint64 msecs);

    // Lets the event loop run for msecs without taking user input; with a
    // fixed clock it advances the clock and returns at once.
    static void wait(int msecs);
};

} // namespace Platform
