#pragma once

#include <QFrame>

class QLabel;

// A coloured caption panel of the main screen; a click runs its action.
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

private:
    QLabel *m_caption;
};
