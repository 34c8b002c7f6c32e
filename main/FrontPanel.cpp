#include "main/FrontPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TFrontPanel::TFrontPanel(const QString &objectName, const QString &caption, const QColor &colour,
                         QWidget *parent)
    : QFrame(parent)
{
    setObjectName(objectName);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Clicked();
}
