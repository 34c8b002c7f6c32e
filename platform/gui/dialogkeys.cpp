#include "platform/gui/dialogkeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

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

// Enter and Space on a list with a highlighted row.
class EnterChooses : public QObject
{
public:
    EnterChooses(QAbstractItemView *list, std::function<void()> choose)
        : QObject(list), m_list(list), m_choose(std::move(choose))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            const bool chooses = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
                                 key->key() == Qt::Key_Space;
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            if (chooses && plain && highlighted()) {
                if (event->type() == QEvent::KeyPress)
                    m_choose();
                event->accept();
                return event->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool highlighted() const
    {
        const QModelIndex current = m_list->currentIndex();
        const QItemSelectionModel *selection = m_list->selectionModel();
        return current.isValid() && selection &&
               (selection->isSelected(current) ||
                selection->isRowSelected(current.row(), current.parent()));
    }

    QAbstractItemView *m_list;
    std::function<void()> m_choose;
};

class FocusOnShow : public QObject
{
public:
    FocusOnShow(QWidget *window, QWidget *first) : QObject(window), m_first(first) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A restore from minimized keeps the focus where the user left it.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            m_pending = true;
            focusFirst();
        } else if (event->type() == QEvent::WindowActivate && m_pending) {
            // What the showing did to its pages may have moved the focus on.
            m_pending = false;
            focusFirst();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void focusFirst()
    {
        if (m_first)
            m_first->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QWidget> m_first;
    bool m_pending = false;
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

void chooseOnEnter(QAbstractItemView *list, std::function<void()> choose)
{
    list->installEventFilter(new EnterChooses(list, std::move(choose)));
}

void focusOnShow(QWidget *window, QWidget *first)
{
    window->installEventFilter(new FocusOnShow(window, first));
}

bool isField(const QWidget *widget)
{
    if (!widget)
        return false;
    // The text box inside a list or number box (which has the keyboard when
    // the box has) is that field.
    const QWidget *parent = widget->parentWidget();
    if (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent))
        return isField(parent);
    if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    // A tool bar's boxes (a font list) are tools for the field, not fields.
    for (const QWidget *p = parent; p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<const QToolBar *>(p))
            return false;
    }
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(widget))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget);
}

QWidget *firstField(const QWidget *root)
{
    // Tab follows the focus chain of the window, which passes each widget
    // once; root's own widgets are those on it.
    const QWidget *window = root->window();
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if ((w == root || root->isAncestorOf(w)) && isField(w))
            return w;
    }
    return nullptr;
}

bool focusFirstField(QWidget *root)
{
    QWidget *first = firstField(root);
    if (!first)
        return false;
    first->setFocus(Qt::OtherFocusReason);
    return true;
}

namespace {

bool keyboardInField(const QWidget *root)
{
    QWidget *now = root->window()->focusWidget();
    return isField(now) && (now == root || root->isAncestorOf(now));
}

} // namespace

void keyboardToFirstField(QWidget *root)
{
    if (keyboardInField(root) || focusFirstField(root))
        return;
    // A page built while it is shown shows its fields once the events
    // posted so far have run.
    QTimer::singleShot(0, root, [root] {
        if (root->isVisible() && !keyboardInField(root))
            focusFirstField(root);
    });
}

void searchOnEnter(QLineEdit *box, QPushButton *searchButton)
{
    searchOnEnter(box, [searchButton] { searchButton->click(); });
}

} // namespace Platform
