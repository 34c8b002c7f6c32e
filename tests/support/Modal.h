#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

namespace TestSupport {

// Checks still scheduled by whenModal (drainModalChecks waits for them).
inline int pendingModalChecks = 0;

// Runs act on the modal dialog as soon as it is open (the next tries turns
// of the event loop) and closes it afterwards if act left it open.
inline void whenModal(const std::function<void(QDialog *)> &act, int tries = 50)
{
    ++pendingModalChecks;
    QTimer::singleShot(0, [act, tries] {
        --pendingModalChecks;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            if (tries > 0)
                whenModal(act, tries - 1);
            return;
        }
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Runs act on the modal dialog of that object name once it is open, looking
// for up to ms of real time (a dialog that opens only after other work, such
// as the mail sent before it), and closes it afterwards if act left it open.
inline void whenModalNamed(const QString &name, const std::function<void(QDialog *)> &act,
                           int ms = 30000)
{
    ++pendingModalChecks;
    QTimer::singleShot(ms > 0 ? 10 : 0, [name, act, ms] {
        --pendingModalChecks;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->objectName() != name) {
            if (ms > 0)
                whenModalNamed(name, act, ms - 10);
            return;
        }
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Lets every check whenModal scheduled run or give up.
inline void drainModalChecks()
{
    while (pendingModalChecks > 0)
        QCoreApplication::processEvents();
}

} // namespace TestSupport
