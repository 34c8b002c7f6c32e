/*
 * Turns a left-button release inside a label or group box into one Clicked signal; a release
 * outside the widget or of another button gives none.
 */
#include "main/EventListFilters.h"

#include <QMouseEvent>

void TClickLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}

void TClickGroup::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void TClickGroup::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}
