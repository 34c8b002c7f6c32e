/*
 * Gives a coloured frame the behaviour of a button. Mouse release and key press lead to the same
 * Clicked signal, and the two focus handlers ask for a repaint so that paintEvent can draw or drop
 * the dotted frame.
 */
#include "main/FrontPanel.h"

#include "platform/gui/colours.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

TFrontPanel::TFrontPanel(const QString &objectName, const QString &caption, const QColor &colour,
                         QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    Platform::setBackground(this, colour);
    setCursor(Qt::PointingHandCursor);
    // Strong focus lets both Tab and a click bring the focus here; without it the key handler
    // would not be reached.
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QHBoxLayout(this);
    m_caption = new QLabel(caption, this);
    QFont font = m_caption->font();
    font.setBold(true);
    font.setPixelSize(16);
    m_caption->setFont(font);
    layout->addWidget(m_caption);
    setMinimumSize(180, 34);
}

QString TFrontPanel::Caption() const
{
    return m_caption->text();
}

void TFrontPanel::SetCaption(const QString &caption)
{
    m_caption->setText(caption);
}

void TFrontPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // The release must fall inside the panel, so a press can be called off by dragging away before
    // letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}

void TFrontPanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter on the number pad carries KeypadModifier and is let through; with Ctrl, Alt or
        // Shift held the key goes on to the base class.
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            event->accept();
            Q_EMIT Clicked();
            return;
        }
        break;
    default:
        break;
    }
    QFrame::keyPressEvent(event);
}

void TFrontPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2, Qt::DotLine));
    painter.drawRect(rect().adjusted(3, 3, -3, -3));
}

void TFrontPanel::focusInEvent(QFocusEvent *event)
{
    QFrame::focusInEvent(event);
    update();
}

void TFrontPanel::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    update();
}
