#pragma once

#include <QFrame>

class QLabel;

// A coloured caption panel of the main screen; a click runs its action, as
// do Enter and Space when Tab has brought the focus to it (a dotted frame
// shows where the focus is).
class TFrontPanel : public QFrame
{
    Q_OBJECT
public:
    TFrontPanel(const QString &objectName, const QString &caption, const QColor &colour,
                QWidget *parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString &caption);

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QLabel *m_caption;
};
