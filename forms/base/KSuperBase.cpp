#include "forms/base/KSuperBase.h"

#include <QApplication>
#include <QEvent>

TfrmKSuperBase::TfrmKSuperBase(QWidget *parent) : QDialog(parent)
{
    // Forms are top-level windows that can be minimized like the main window.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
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
