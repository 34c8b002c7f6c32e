#pragma once

#include <functional>

class QAbstractItemView;
class QDialog;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

// Enter in a dialog presses its default button and nothing else.
namespace Platform {

// Makes defaultButton the one button of the dialog that Enter presses: every
// other push button of the dialog loses its auto-default. With no default
// button Enter presses none.
void setDefaultButton(QDialog *dialog, QPushButton *defaultButton);

// Takes the auto-default from every push button of the dialog but those set as
// its default, so Enter never presses the button that last had the focus.
void onlyDefaultButtonTakesEnter(QDialog *dialog);

// Enter in the search box runs its search (a click on searchButton) and is not
// passed on to the dialog, which would otherwise press its default button.
void searchOnEnter(QLineEdit *box, QPushButton *searchButton);
void searchOnEnter(QLineEdit *box, std::function<void()> search);
// An editable combo box: Enter in its text runs the search.
void searchOnEnter(QComboBox *box, std::function<void()> search);

// Enter on a list's selected row opens it (as a double-click does) and is not
// passed on to the dialog.
void openOnEnter(QAbstractItemView *list, std::function<void()> open);

// Enter, keypad Enter or Space on the list's highlighted row chooses it and is
// not passed on; with no row highlighted the keys do what they did.
void chooseOnEnter(QAbstractItemView *list, std::function<void()> choose);

// Each time the window is shown the keyboard focus starts in first, wherever
// it was when the window was last closed.
void focusOnShow(QWidget *window, QWidget *first);

// A field: a box the user types into or picks from with the keys (text,
// number, date, list, grid or tree), shown, enabled, not read-only and
// reached by Tab. Buttons, check boxes and tab bars are not fields.
bool isField(const QWidget *widget);
// The first field under root in Tab order, or nullptr when it has none.
QWidget *firstField(const QWidget *root);
// Puts the keyboard in root's first field; false when root has none.
bool focusFirstField(QWidget *root);
// Puts the keyboard in root's first field unless it is in a field of root
// already; when root shows no field yet, once more when the events posted so
// far have run (a page built while it is shown shows its fields then).
void keyboardToFirstField(QWidget *root);

} // namespace Platform
