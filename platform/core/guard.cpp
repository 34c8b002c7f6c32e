/*
 * Runs user actions so that a thrown exception becomes one error box, and keeps the process-wide
 * flag that asks the program to end. An exception of unknown type gets a general text without
 * details.
 */
#include "platform/core/guard.h"

#include "platform/core/messages.h"

#include <QCoreApplication>
#include <exception>

namespace Platform {

bool guarded(const std::function<void()> &action, const QString &title)
{
    QString text;
    QString details;
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        // Error and DetailedError store their text with toStdString, which is UTF-8, so it is read
        // back the same way.
        text = QString::fromUtf8(e.what());
        details = detailsOf(e);
    } catch (...) {
        text = QStringLiteral("An unexpected error occurred.");
    }
    const QString caption = title.isEmpty() ? QCoreApplication::applicationName() : title;
    showMessage(MessageKind::Error, caption, text, details, Ok);
    return false;
}

QString detailsOf(const std::exception &error)
{
    if (const auto *detailed = dynamic_cast<const DetailedError *>(&error))
        return detailed->details();
    return QString();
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
    // Before the application object exists there is no event loop to post to, so only the flag
    // records the request.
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
