#include "platform/core/clock.h"

#include <QEventLoop>
#include <QTimer>

namespace Platform {

namespace {
bool fixedMode = false;
QDateTime fixedMoment;
} // namespace

QDateTime Clock::now()
{
    return fixedMode ? fixedMoment : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime &moment)
{
    fixedMode = true;
    fixedMoment = moment;
}

void Clock::setReal()
{
    fixedMode = false;
}

bool Clock::isFixed()
{
    return fixedMode;
}

void Clock::advance(qint64 msecs)
{
    if (fixedMode)
        fixedMoment = fixedMoment.addMSecs(msecs);
}

void Clock::wait(int msecs)
{
    if (fixedMode) {
        advance(msecs);
        return;
    }
    // The window repaints, but takes no input: a button pressed during the
    // pause must not run its action a second time.
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace Platform
