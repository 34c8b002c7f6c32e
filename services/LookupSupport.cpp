/*
 * Builds and fills the controls that the finder dialogs have in common. A grid goes through a
 * fixed cycle: makeGrid once, then for each listing clearGrid, appendRow for each record and
 * finishFill. The first step of a listing turns sorting off and the last turns it on again, so the
 * three must be kept together and in that order.
 */
#include "services/LookupSupport.h"

#include "data/ColumnWidths.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/Help.h"
#include "platform/gui/colours.h"
#include "platform/gui/dialogkeys.h"
#include "services/Commontrn.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace Lookup {

QTableWidget *makeGrid(QWidget *parent, const QString &objectName, const QStringList &headings)
{
    auto *grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void clearGrid(QTableWidget *grid)
{
    // With sorting on, a row could move as soon as its sorted cell was set, and the remaining
    // cells would land in another row.
    grid->setSortingEnabled(false);
    // Enabling sorting sorts by the header's indicator at once; with no
    // indicator the next rows keep the database's order.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->clearContents();
    grid->setRowCount(0);
}

void appendRow(QTableWidget *grid, const QVariantList &cells)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    // Values beyond the last heading are dropped; columns without a value get no item, which
    // cellText reads as empty.
    for (int column = 0; column < cells.size() && column < grid->columnCount(); ++column) {
        auto *item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, cells.at(column));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        grid->setItem(row, column, item);
    }
}

void finishFill(QTableWidget *grid)
{
    grid->setSortingEnabled(true);
}

QString cellText(const QTableWidget *grid, int row, int column)
{
    if (row < 0 || row >= grid->rowCount())
        return QString(QLatin1String(""));
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString(QLatin1String(""));
}

void limitToColumn(QWidget *field, const char *column)
{
    field->setProperty("column", QLatin1String(column));
    const int width = ColumnWidths::width(QLatin1String(column));
    auto *edit = qobject_cast<QLineEdit *>(field);
    // For a combo the limit goes to its inner line edit. A combo that is not editable has none, so
    // it gets only the property; a width of 0 or less sets no limit.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        edit = combo->lineEdit();
    if (edit && width > 0)
        edit->setMaxLength(width);
}

void finderKeys(QWidget *finder, QWidget *firstBox, QAbstractItemView *grid,
                std::function<void()> choose)
{
    Platform::focusOnShow(finder, firstBox);
    Platform::chooseOnEnter(grid, std::move(choose));
}

QComboBox *makeCombo(QWidget *parent, const QString &objectName)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(objectName);
    // This must come before setCompleter, which needs the line edit that an editable combo has.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The lists follow exactly what is typed, without completion guessing the rest.
    combo->setCompleter(nullptr);
    combo->setMinimumContentsLength(20);
    return combo;
}

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

// The returned layout has no parent yet; the caller must add it to its own layout. Passing null
// for help leaves the help button out.
QHBoxLayout *buttonStrip(QWidget *parent, QPushButton **help, const QList<QPushButton *> &right)
{
    auto *buttons = new QHBoxLayout;
    if (help) {
        *help = makeButton(parent, QStringLiteral("cmdHelp"), QStringLiteral("Help"));
        buttons->addWidget(*help);
    }
    buttons->addStretch(1);
    for (QPushButton *button : right)
        buttons->addWidget(button);
    return buttons;
}

void makeOkCancel(QWidget *parent, QPushButton *&ok, QPushButton *&cancel)
{
    ok = new QPushButton(QStringLiteral("OK"), parent);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    cancel = makeButton(parent, QStringLiteral("BitBtn2"), QStringLiteral("Cancel"));
}

void setComboItems(QComboBox *combo, const QStringList &items)
{
    // Signals stay blocked until the function returns, so handlers connected to the combo do not
    // run on the half-filled list.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    // Adding items to an empty combo selects the first one, so the selection is removed
    // afterwards.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

QString codeBeforeDoubleBlank(const QString &text)
{
    // "A1  -- Pump" gives "A1"; "A1 - Pump" has only single blanks and gives an empty text, as
    // does a text that starts with two blanks.
    const int at = text.indexOf(QLatin1String("  "));
    return at < 0 ? QString(QLatin1String("")) : text.left(at);
}

void colourBackground(QWidget *form)
{
    if (!GlobalParams)
        return;
    Platform::setBackground(form, PaletteColor(QStringLiteral("BLUE"), GlobalParams->ColBlue));
    form->setAutoFillBackground(true);
}

// The name is stored even when there is no help window. Otherwise the call returns only after the
// user has closed the help.
void showHelp(const QString &fileName)
{
    HelpFileName = fileName;
    if (frmHelp)
        frmHelp->exec();
}

} // namespace Lookup
