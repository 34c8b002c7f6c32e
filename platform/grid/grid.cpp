/*
 * Provides a table whose rows are filled with texts or typed values, sorted by clicks on the
 * headings and copied as text. The cell setters go through cell(), which makes a missing item on
 * demand and gives null outside the table, so a wrong row or column is ignored; the readers answer
 * with an empty value instead. Row data and pictures sit in the items under roles of their own:
 * GridDelegate draws the picture, and GridItem's comparison decides the order in sortRows. Row
 * colours are kept in the view's palette and read back from there.
 */
#include "platform/grid/grid.h"

#include "platform/grid/gridcopy.h"
#include "platform/gui/colours.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace Platform {

namespace {

// Row data is stored in the first column's item, which may also hold a picture, so the two roles
// must differ.
constexpr int rowDataRole = Qt::UserRole + 1;
constexpr int pictureRole = Qt::UserRole + 2;

// Sorts numbers as numbers, texts without regard to case, tick boxes by state.
class GridItem : public QTableWidgetItem
{
public:
    GridItem() : QTableWidgetItem(QTableWidgetItem::UserType) {}

    // The table clones its prototype when it has to make an item itself; the base class's clone
    // would give a plain item with the default order.
    QTableWidgetItem *clone() const override { return new GridItem(*this); }

    // Compares tick boxes first if both cells have one and they differ, then the values by their
    // type. The numbers 9 and 10 sort as 9, 10, but the texts "9" and "10" sort as "10", "9",
    // since only values stored with a numeric type count as numbers.
    bool operator<(const QTableWidgetItem &other) const override
    {
        const bool checkable = flags() & Qt::ItemIsUserCheckable;
        if (checkable && (other.flags() & Qt::ItemIsUserCheckable) &&
            checkState() != other.checkState())
            return checkState() < other.checkState();
        const QVariant a = data(Qt::DisplayRole);
        const QVariant b = other.data(Qt::DisplayRole);
        if (isNumber(a) && isNumber(b))
            return a.toDouble() < b.toDouble();
        if (a.typeId() == b.typeId() &&
            (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QDateTime ||
             a.typeId() == QMetaType::QTime))
            return QVariant::compare(a, b) == QPartialOrdering::Less;
        const QString sa = a.toString();
        const QString sb = b.toString();
        const int c = QString::compare(sa, sb, Qt::CaseInsensitive);
        // Texts that differ only in case still get a fixed order: "Apple" comes before "apple".
        return c != 0 ? c < 0 : sa < sb;
    }

private:
    static bool isNumber(const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
        }
    }
};

// Draws a cell's picture centred, over the cell's colour and selection.
class GridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QVariant picture = index.data(pictureRole);
        if (!picture.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
        const QPixmap pixmap = picture.value<QPixmap>();
        QSize size = pixmap.deviceIndependentSize().toSize();
        // Limits the picture to the cell but never enlarges it. A 40 x 20 picture in a 30 x 30
        // cell is bounded to 30 x 20, and keeping its proportions then gives 30 x 15; a 10 x 10
        // picture stays as it is.
        size = size.boundedTo(option.rect.size());
        const QSize scaled =
            pixmap.deviceIndependentSize().toSize().scaled(size, Qt::KeepAspectRatio);
        QRect target(QPoint(), scaled);
        target.moveCenter(option.rect.center());
        painter->drawPixmap(target, pixmap);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        const QVariant picture = index.data(pictureRole);
        // The two extra pixels leave a narrow margin around the centred picture when a row or
        // column is sized to its contents.
        if (picture.isValid())
            hint = hint.expandedTo(picture.value<QPixmap>().deviceIndependentSize().toSize() +
                                   QSize(2, 2));
        return hint;
    }
};

} // namespace

Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    setItemPrototype(new GridItem);
    // The view does not take ownership of a delegate; the parent passed here makes the grid delete
    // it.
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    // The header reports sectionClicked only while its sections are clickable, so sorting by
    // heading depends on this.
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::headingClicked);
}

void Grid::setHeadings(const QStringList &headings)
{
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
}

// Deletes the rows' items, and with them the row data and any pointer obtained from cell().
// Columns, headings and the set of tick columns stay.
void Grid::clearRows()
{
    setRowCount(0);
    m_headingSort.forget(horizontalHeader());
}

// Five texts in a three-column table widen it to five columns; two texts leave the third cell
// empty. The returned row number holds only until rows are sorted or removed.
int Grid::appendRow(const QStringList &texts)
{
    const int row = rowCount();
    if (texts.size() > columnCount())
        setColumnCount(int(texts.size()));
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        auto *item = new GridItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column < texts.size())
            item->setText(texts.at(column));
        if (m_checkColumns.contains(column)) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        setItem(row, column, item);
    }
    return row;
}

// The table keeps ownership of the item returned. An item made here has no tick box, even in a
// tick column, until setChecked gives it one.
QTableWidgetItem *Grid::cell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        it = new GridItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, it);
    }
    return it;
}

QString Grid::text(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void Grid::setText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *it = cell(row, column))
        it->setText(text);
}

// Keeps the value's type, on which the sort order relies: a number set here sorts as a number, the
// same digits given to setText sort as text.
void Grid::setValue(int row, int column, const QVariant &value)
{
    if (QTableWidgetItem *it = cell(row, column))
        it->setData(Qt::DisplayRole, value);
}

// The data belongs to the item in column 0, so it moves with its row in a sort. Without any column
// there is no cell to hold it and it is dropped.
void Grid::setRowData(int row, const QVariant &data)
{
    if (QTableWidgetItem *it = cell(row, 0))
        it->setData(rowDataRole, data);
}

QVariant Grid::rowData(int row) const
{
    const QTableWidgetItem *it = item(row, 0);
    return it ? it->data(rowDataRole) : QVariant();
}

// Takes effect for rows appended afterwards; cells already in the table keep or lack their boxes
// as before.
void Grid::setCheckColumn(int column, bool on)
{
    if (on)
        m_checkColumns.insert(column);
    else
        m_checkColumns.remove(column);
}

void Grid::setChecked(int row, int column, bool checked)
{
    if (QTableWidgetItem *it = cell(row, column)) {
        // Adding the flag here gives a box the user can tick to a cell outside the tick columns as
        // well.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

bool Grid::isChecked(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it && it->data(Qt::CheckStateRole).isValid() && it->checkState() == Qt::Checked;
}

void Grid::setAllChecked(int column, bool checked)
{
    for (int row = 0; row < rowCount(); ++row)
        setChecked(row, column, checked);
}

// The rows come in ascending order, so a caller that removes them one by one must start from the
// last.
QList<int> Grid::checkedRows(int column) const
{
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row) {
        if (isChecked(row, column))
            rows.append(row);
    }
    return rows;
}

// Sets the text colour along with the background, so a colour from setCellTextColour has to be set
// after this call to last. An invalid colour clears both, and the cell shows the row colours
// again.
void Grid::setCellColour(int row, int column, const QColor &background)
{
    if (QTableWidgetItem *it = cell(row, column)) {
        it->setData(Qt::BackgroundRole,
                    background.isValid() ? QVariant(QBrush(background)) : QVariant());
        it->setData(Qt::ForegroundRole,
                    background.isValid() ? QVariant(QBrush(textColourOn(background))) : QVariant());
    }
}

void Grid::setCellTextColour(int row, int column, const QColor &colour)
{
    if (QTableWidgetItem *it = cell(row, column))
        it->setData(Qt::ForegroundRole, colour.isValid() ? QVariant(QBrush(colour)) : QVariant());
}

void Grid::setCellFont(int row, int column, const QFont &font)
{
    if (QTableWidgetItem *it = cell(row, column))
        it->setFont(font);
}

void Grid::setCellHint(int row, int column, const QString &hint)
{
    if (QTableWidgetItem *it = cell(row, column))
        it->setToolTip(hint);
}

void Grid::setCellPicture(int row, int column, const QPixmap &picture)
{
    // A QVariant holding a null pixmap would still be valid, and the delegate tests only for
    // validity, so a null picture has to clear the role.
    if (QTableWidgetItem *it = cell(row, column))
        it->setData(pictureRole, picture.isNull() ? QVariant() : QVariant(picture));
}

RowColours Grid::schemeColours(int scheme)
{
    // Each set lists the odd rows, the even rows and the selection. Any number outside 2 to 8 gets
    // the default set.
    switch (scheme) {
    case 2:
        return {QColor(196, 255, 196), QColor(62, 255, 62), QColor(101, 202, 0)};
    case 3:
        return {QColor(255, 255, 210), QColor(255, 255, 155), QColor(221, 221, 0)};
    case 4:
        return {QColor(255, 202, 202), QColor(255, 81, 81), QColor(225, 0, 0)};
    case 5:
        return {QColor(255, 210, 255), QColor(255, 155, 205), QColor(255, 0, 128)};
    case 6:
        return {QColor(255, 220, 185), QColor(255, 174, 94), QColor(253, 82, 0)};
    case 7:
        return {QColor(240, 120, 0), QColor(204, 102, 0), QColor(135, 65, 0)};
    case 8:
        return {QColor(210, 209, 208), QColor(155, 153, 151), QColor(118, 116, 114)};
    default:
        return {QColor(225, 239, 255), QColor(182, 202, 234), QColor(23, 23, 255)};
    }
}

void Grid::applyColourScheme(int scheme)
{
    setRowColours(schemeColours(scheme));
}

void Grid::setRowColours(const RowColours &colours)
{
    applyRowColours(this, colours);
}

RowColours Grid::rowColours() const
{
    return rowColoursOf(this);
}

void applyRowColours(QTableView *view, const RowColours &colours)
{
    QPalette p = view->palette();
    // Setting both groups keeps the stripes and the selection the same when the window loses
    // focus; the disabled colours stay as they were.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // The view draws its first row with Base and its second with AlternateBase, so odd and
        // even count rows from 1.
        p.setColor(group, QPalette::Base, colours.odd);
        p.setColor(group, QPalette::AlternateBase, colours.even);
        p.setColor(group, QPalette::Highlight, colours.selection);
        // The scheme's light stripes need dark text whatever the desktop's palette.
        p.setColor(group, QPalette::Text, textColourOn(colours.odd));
        p.setColor(group, QPalette::HighlightedText, textColourOn(colours.selection));
    }
    view->setPalette(p);
    view->setAlternatingRowColors(true);
    view->setShowGrid(false);
}

RowColours rowColoursOf(const QTableView *view)
{
    const QPalette &p = view->palette();
    // Without alternating rows the view draws them all with Base, so the even colour is reported
    // as the odd one.
    return {p.color(QPalette::Active, QPalette::Base),
            view->alternatingRowColors() ? p.color(QPalette::Active, QPalette::AlternateBase)
                                         : p.color(QPalette::Active, QPalette::Base),
            p.color(QPalette::Active, QPalette::Highlight)};
}

void Grid::setMultiLineCells(bool on)
{
    m_multiLine = on;
    setWordWrap(on);
    // Heights follow the contents, also when a column is resized and its text
    // wraps anew.
    verticalHeader()->setSectionResizeMode(on ? QHeaderView::ResizeToContents
                                              : QHeaderView::Interactive);
    // Changing the resize mode leaves the rows at the heights last fitted to their contents, so
    // each is set back to the default.
    if (!on) {
        for (int row = 0; row < rowCount(); ++row)
            setRowHeight(row, verticalHeader()->defaultSectionSize());
    }
}

void Grid::setSortOnHeadingClick(bool on)
{
    m_headingSort.setSortOnClick(horizontalHeader(), on);
}

void Grid::headingClicked(int column)
{
    // The heading sort decides whether a click sorts and in which order; an empty answer leaves
    // the rows as they are.
    if (const auto order = m_headingSort.clicked(horizontalHeader(), column))
        sortRows(column, *order);
}

void Grid::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Emitted before any row moves, so a directly connected slot still sees the old order. The
    // heading sort is told last, also when code rather than a click asked for the sort.
    Q_EMIT sortStarting(column, order);
    sortItems(column, order);
    m_headingSort.sorted(horizontalHeader(), column, order);
}

QString Grid::selectionText() const
{
    return selectedCellsText(this, [this](int row, int column) { return text(row, column); });
}

void Grid::copySelection() const
{
    const QString text = selectionText();
    // With nothing to copy, the clipboard keeps what it held.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    // Not passed on to the base class, whose own copy would put just the current cell on the
    // clipboard in place of the selection.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace Platform
