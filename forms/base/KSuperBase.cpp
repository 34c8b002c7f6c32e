#include "forms/base/KSuperBase.h"

#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QShowEvent>

TfrmKSuperBase::TfrmKSuperBase(QWidget *parent) : QDialog(parent)
{
    // Forms are top-level windows that can be minimized like the main window.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
}

void TfrmKSuperBase::setVisible(bool visible)
{
    const bool showing = visible && !isVisible();
    if (showing) {
        // Where the keyboard was when the form was last closed is no start.
        if (focusWidget())
            focusWidget()->clearFocus();
        // The window system may activate the window within the showing.
        m_firstActivation = true;
    }
    QDialog::setVisible(visible);
    if (showing && isVisible())
        Platform::keyboardToFirstField(this);
}

void TfrmKSuperBase::showEvent(QShowEvent *event)
{
    // Enter presses the form's default button only, never whichever button
    // last had the focus.
    if (!event->spontaneous())
        Platform::onlyDefaultButtonTakesEnter(this);
    QDialog::showEvent(event);
    // Every form opens within the screen's free area, its page scrolling
    // where the screen is smaller than the page.
    if (!event->spontaneous())
        Platform::keepOnScreen(this, [this] { ScrollPage(); });
}

void TfrmKSuperBase::ScrollPage()
{
    auto *outer = qobject_cast<QBoxLayout *>(layout());
    if (!outer ||
        findChild<QScrollArea *>(QStringLiteral("PageScrollArea"), Qt::FindDirectChildrenOnly))
        return;
    auto *page = new QWidget;
    auto *inner = new QBoxLayout(outer->direction(), page);
    inner->setContentsMargins(outer->contentsMargins());
    inner->setSpacing(outer->spacing());
    while (outer->count() > 0) {
        const int stretch = outer->stretch(0);
        QLayoutItem *item = outer->takeAt(0);
        if (QWidget *w = item->widget()) {
            inner->addWidget(w, 0, item->alignment());
            delete item;
        } else if (QLayout *l = item->layout()) {
            inner->addLayout(l);
        } else {
            inner->addItem(item);
        }
        inner->setStretch(inner->count() - 1, stretch);
    }
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *area = Platform::pageScrollArea(page, this);
    area->setObjectName(QStringLiteral("PageScrollArea"));
    outer->addWidget(area, 1);
    area->show();
}

void TfrmKSuperBase::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_firstActivation) {
        m_firstActivation = false;
        Platform::keyboardToFirstField(this);
    }
    if (event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w != this && w->isVisible() && !w->isMinimized() && w->isWindow())
            w->showMinimized();
    }
}
