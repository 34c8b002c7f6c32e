/*
 * Keeps a typed decimal point, and the digits typed straight after it, out of a field by way of an
 * event filter that swallows those key presses and warns about the point.
 */
#include "platform/gui/wholenumber.h"

#include "platform/core/messages.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace Platform {

namespace {

class FractionRefuser : public QObject
{
public:
    FractionRefuser(QWidget *field, QLineEdit *edit) : QObject(field), m_edit(edit) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (typed == QLatin1String(".")) {
            // Typing 12500.75 stores the text 12500 and cursor 5 here. Swallowing the 7 and the 5
            // changes neither, so the match below holds for the whole run.
            m_refused = true;
            m_text = m_edit->text();
            m_cursor = m_edit->cursorPosition();
            tellWholeNumbersOnly();
            return true;
        }
        // The cents after a refused point, typed where the point would have gone.
        if (m_refused && typed.size() == 1 && typed.at(0).isDigit() && m_edit->text() == m_text &&
            m_edit->cursorPosition() == m_cursor)
            return true;
        // Another key, or a digit typed after the cursor moved, ends the refusal.
        m_refused = false;
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_edit;
    bool m_refused = false;
    QString m_text;
    int m_cursor = 0;
};

} // namespace

void refuseFractions(QWidget *field)
{
    auto *edit = qobject_cast<QLineEdit *>(field);
    if (!edit)
        edit = field->findChild<QLineEdit *>();
    if (!edit)
        return;
    // The field is the filter's parent and deletes it.
    field->installEventFilter(new FractionRefuser(field, edit));
}

void tellWholeNumbersOnly()
{
    showMessage(MessageKind::Warning, QCoreApplication::applicationName(),
                QStringLiteral("Whole numbers only: the point and what follows it are not taken."));
}

} // namespace Platform
