#pragma once

#include <QGroupBox>
#include <QLabel>

// Labels and pictures of the event list's "Event Type" group act on a click,
// and so does the group's own empty area.
class TClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void Clicked();

protected:
    // The press is taken here, so the group under the label sees no click.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class TClickGroup : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

Q_SIGNALS:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
