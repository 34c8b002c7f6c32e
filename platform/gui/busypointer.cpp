/*
 * Turns busy notices into a wait cursor, and ignores them where no GUI application runs.
 */
#include "platform/gui/busypointer.h"

#include "platform/core/busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace Platform {

void installBusyPointer()
{
    setBusyHandler([](bool on) {
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return;
        // Override cursors stack, so each on needs its own off.
        if (on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
}

} // namespace Platform
