#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractItemView;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QWidget;

// What the lookup and choice dialogs share: their grids keep the headings in
// the header (so no heading text can ever be taken as a choice), list rows in
// the order the database returns them and sort only on a click on a heading.

namespace Lookup {

QTableWidget *makeGrid(QWidget *parent, const QString &objectName, const QStringList &headings);

// Empties the grid to its headings; sorting stays off while it is refilled.
void clearGrid(QTableWidget *grid);
// Appends one read-only row; a number keeps its value so it sorts as one.
void appendRow(QTableWidget *grid, const QVariantList &cells);
// Lets a click on a heading sort again, without re-sorting the rows just listed.
void finishFill(QTableWidget *grid);

// The cell text, empty for a row or column that is not there.
QString cellText(const QTableWidget *grid, int row, int column);

// Holds a typed field (a line edit or an editable list) to the width of the
// column its text is matched against ("TABLE.Column"), and names the column
// in its "column" property.
void limitToColumn(QWidget *field, const char *column);

// Replaces the items of an editable combo and leaves its text empty (Qt would
// otherwise show the first item, which the user did not choose).
void setComboItems(QComboBox *combo, const QStringList &items);
QComboBox *makeCombo(QWidget *parent, const QString &objectName);
// A push button that Enter in the search fields does not press.
QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption);
// The bottom strip of a finder: its "Help" button (cmdHelp) on the left when
// help is given, then the buttons on the right.
QHBoxLayout *buttonStrip(QWidget *parent, QPushButton **help, const QList<QPushButton *> &right);
// "OK" (BitBtn1, the default button) and "Cancel" (BitBtn2) of a finder.
void makeOkCancel(QWidget *parent, QPushButton *&ok, QPushButton *&cancel);

// The keyboard every finder answers alike: each showing starts with the
// focus in firstBox (the box a user types into first), and Enter, keypad
// Enter or Space on a highlighted row of grid chooses the row, as choose (the
// finder's button that takes the selected row) does. Enter in the search
// boxes is each finder's own (Platform::searchOnEnter).
void finderKeys(QWidget *finder, QWidget *firstBox, QAbstractItemView *grid,
                std::function<void()> choose);

// The text before the first double blank of a "CODE  -- Description" item;
// empty when there is none.
QString codeBeforeDoubleBlank(const QString &text);

// The dialogs' background of the palette's blue shade of the parameters.
void colourBackground(QWidget *form);

// Sets the help text name and shows the help window, when there is one.
void showHelp(const QString &fileName);

} // namespace Lookup
