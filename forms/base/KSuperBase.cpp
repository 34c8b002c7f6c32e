#include "forms/base/KSuperBase.h"

#include "platform/gui/dialogkeys.h"

#include <QApplication>
#include <QEvent>
#include <QShowEvent>

TfrmKSuperBase::TfrmKSuperBase(QWidget *parent) : QDialog(parent)
{
    // Forms are top-level windows that can be minimized like the main window.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
}

void TfrmKSuperBase::showEvent(QShowEvent *event)
{
    // Enter presses the form's default button only, never whichever button
    // last had the focus.
    if (!event->spontaneous())
        Platform::onlyDefaultButtonTakesEnter(this);
    QDialog::showEvent(event);
}

void TfrmKSuperBase::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w != this && w->isVisible() && !w->isMinimized() && w->isWindow())
            w->showMinimized();
    }
}
