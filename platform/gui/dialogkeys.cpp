#include "platform/gui/dialogkeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace Platform {

namespace {

class EnterSearches : public QObject
{
public:
    EnterSearches(QObject *box, std::function<void()> search)
        : QObject(box), m_search(std::move(search))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                if (event->type() == QEvent::KeyPress)
                    m_search();
                event->accept();
                return event->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_search;
};

} // namespace

void setDefaultButton(QDialog *dialog, QPushButton *defaultButton)
{
    const auto buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (defaultButton)
        defaultButton->setDefault(true);
}

void onlyDefaultButtonTakesEnter(QDialog *dialog)
{
    const auto buttons = dialog->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (!button->isDefault())
            button->setAutoDefault(false);
    }
}

void searchOnEnter(QLineEdit *box, std::function<void()> search)
{
    box->installEventFilter(new EnterSearches(box, std::move(search)));
}

void searchOnEnter(QComboBox *box, std::function<void()> search)
{
    // The combo has the focus and hands keys to its text directly, past any
    // filter there; keys sent to the text itself come through the text.
    box->installEventFilter(new EnterSearches(box, search));
    if (box->lineEdit())
        box->lineEdit()->installEventFilter(new EnterSearches(box->lineEdit(), std::move(search)));
}

void openOnEnter(QAbstractItemView *list, std::function<void()> open)
{
    list->installEventFilter(new EnterSearches(list, std::move(open)));
}

void searchOnEnter(QLineEdit *box, QPushButton *searchButton)
{
    searchOnEnter(box, [searchButton] { searchButton->click(); });
}

} // namespace Platform
