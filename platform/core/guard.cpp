#include "platform/core/guard.h"

#include "platform/core/messages.h"

#include <QCoreApplication>
#include <exception>

namespace Platform {

bool guarded(const std::function<void()> &action, const QString &title)
{
    QString text;
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("An unexpected error occurred.");
    }
    const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
    showMessage(MessageKind::Error, caption, text, Ok);
    return false;
}

} // namespace Platform

#include <QTimer>

namespace Platform {

namespace {
bool terminating = false;
}

void requestTermination()
{
    terminating = true;
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
}

bool terminationRequested()
{
    return terminating;
}

void resetTermination()
{
    terminating = false;
}

} // namespace Platform
