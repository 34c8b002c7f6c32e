/*
 * Shows long lists in a table view whose rows are packed texts instead of one item per cell. Each
 * GridRow keeps its texts in one run of characters, RowGridModel holds the rows and answers the
 * view, and RowGrid is the widget that screens call. Rows arrive through appendRows, or one by one
 * through stageRow and then showStagedRows; until shown, a staged row cannot be reached by its
 * number. Looks are worked out when the view asks: a cell's own look first, else its column's.
 * Sorting moves the model's rows and then updates the header.
 */
#include "platform/grid/rowgrid.h"

#include "platform/grid/gridcopy.h"
#include "platform/gui/colours.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QSet>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace Platform {

// Hands out the next count characters of a block and sets block to its owner, which the row must
// hold for as long as it uses the pointer. A shared block that is too full is replaced, and the
// rows in it keep it alive. As requests here are at most a quarter of a block, less than a quarter
// is left unused at its end.
char16_t *GridTextStore::room(qsizetype count, QExplicitlySharedDataPointer<GridTextBlock> &block)
{
    if (count > BlockChars / 4) {
        // A long row has a block of its own and leaves the shared one as it is.
        block = QExplicitlySharedDataPointer<GridTextBlock>(new GridTextBlock(count));
    } else {
        if (!m_block || m_block->size - m_block->used < count)
            m_block = QExplicitlySharedDataPointer<GridTextBlock>(new GridTextBlock(BlockChars));
        block = m_block;
    }
    char16_t *at = block->chars.get() + block->used;
    block->used += count;
    return at;
}

GridRow::GridRow(const QStringList &texts) : GridRow(texts.constData(), texts.size())
{}

GridRow::GridRow(const QString *texts, qsizetype count)
{
    fill(texts, count, nullptr);
}

GridRow::GridRow(const QStringView *texts, qsizetype count)
{
    fill(texts, count, nullptr);
}

GridRow::GridRow(const QStringView *texts, qsizetype count, GridTextStore &store)
{
    fill(texts, count, &store);
}

// Packs the texts as one header character (count and ShortEnds flag), then the end position of
// each text, then all characters without separators. For "ab", "" and "cde" the ends are 2, 2 and
// 5, the head takes 1 + 3 characters and the whole run 9. Texts beyond CountMask are dropped, as
// the header could not count them; with no texts no block is made.
template <typename Text>
void GridRow::fill(const Text *texts, qsizetype count, GridTextStore *store)
{
    if (count <= 0)
        return;
    count = std::min<qsizetype>(count, CountMask);
    qsizetype total = 0;
    for (qsizetype i = 0; i < count; ++i)
        total += QStringView(texts[i]).size();
    // The last end equals the total, so when the total fits 16 bits every end does, and one
    // character per end is enough.
    const bool shortEnds = total <= 0xFFFF;
    const qsizetype head = 1 + (shortEnds ? 1 : 2) * count;
    const qsizetype length = head + total;
    char16_t *out;
    if (store) {
        out = store->room(length, m_block);
    } else {
        m_block = QExplicitlySharedDataPointer<GridTextBlock>(new GridTextBlock(length));
        m_block->used = length;
        out = m_block->chars.get();
    }
    out[0] = char16_t(count) | (shortEnds ? ShortEnds : 0);
    char16_t *ends = out + 1;
    char16_t *chars = out + head;
    quint32 end = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView text(texts[i]);
        std::copy_n(text.utf16(), text.size(), chars + end);
        end += quint32(text.size());
        if (shortEnds) {
            ends[i] = char16_t(end);
        } else {
            // Long ends are split into a low and a high half: 70000 is stored as 4464 and 1, since
            // 65536 + 4464 = 70000. endOf joins them in the same order.
            ends[2 * i] = char16_t(end & 0xFFFF);
            ends[2 * i + 1] = char16_t(end >> 16);
        }
    }
    // Points into the block held by m_block, so the two must change together.
    m_texts = out;
}

// Must agree with the head that fill computes, or text would start reading at the wrong character.
qsizetype GridRow::headLength() const
{
    return 1 + (m_texts[0] & ShortEnds ? 1 : 2) * qsizetype(textCount());
}

quint32 GridRow::endOf(int column) const
{
    const char16_t *ends = m_texts + 1;
    if (m_texts[0] & ShortEnds)
        return ends[column];
    return quint32(ends[2 * column]) | quint32(ends[2 * column + 1]) << 16;
}

// A text starts where the one before it ends: with ends 2, 2 and 5, column 1 is empty and column 2
// is the 3 characters from position 2. The view points into the row's block and copies nothing, so
// it must not outlive that block. Columns outside the row give an empty view, which lets short
// rows sit in a wide grid.
QStringView GridRow::text(int column) const
{
    const int count = textCount();
    if (column < 0 || column >= count)
        return {};
    const quint32 start = column == 0 ? 0 : endOf(column - 1);
    return QStringView(m_texts + headLength() + start, qsizetype(endOf(column) - start));
}

// Holds headings and rows for the view. The first m_shown entries of m_rows have been announced to
// the view and the rest are staged, so m_shown never exceeds m_rows.size(), and lookups by row
// number check against m_shown, not the vector's size.
class RowGridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_shown);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_headings.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const GridRow &row = m_rows[index.row()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The packed characters are copied into a QString here, so the view's variant does not
            // depend on the row staying where it is.
            return row.text(index.column()).toString();
        case Qt::DecorationRole: {
            const GridRow::Look look = lookOf(row, index.column());
            if (!look.picture.isNull())
                return look.picture;
            return {};
        }
        case Qt::BackgroundRole: {
            const GridRow::Look look = lookOf(row, index.column());
            if (look.background.isValid())
                return QBrush(look.background);
            return {};
        }
        case Qt::ForegroundRole: {
            const GridRow::Look look = lookOf(row, index.column());
            // The text colour follows from the background, so a coloured cell needs no text colour
            // of its own.
            if (look.background.isValid())
                return QBrush(textColourOn(look.background));
            return {};
        }
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_headings.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // The number of headings is the number of columns, so m_headings may change size only between
    // the begin and end calls. Going from 3 to 5 headings inserts columns 3 and 4; going back
    // removes the same two. The difference is always taken at the right end, even if the texts
    // changed elsewhere, which is why all headings are announced as changed afterwards.
    void setHeadings(const QStringList &headings)
    {
        const int old = int(m_headings.size());
        const int now = int(headings.size());
        if (now > old) {
            beginInsertColumns({}, old, now - 1);
            m_headings = headings;
            endInsertColumns();
        } else if (now < old) {
            beginRemoveColumns({}, now, old - 1);
            m_headings = headings;
            endRemoveColumns();
        } else {
            m_headings = headings;
        }
        if (now > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, now - 1);
    }

    void clear()
    {
        beginResetModel();
        m_rows.clear();
        m_shown = 0;
        endResetModel();
    }

    // Moves the rows out without copying them, staged ones included, and leaves the model empty
    // but with its headings and column looks.
    GridRows take()
    {
        beginResetModel();
        GridRows rows = std::exchange(m_rows, {});
        m_shown = 0;
        endResetModel();
        return rows;
    }

    void restore(GridRows &&rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        // Everything handed in counts as shown, even rows that were still staged when they were
        // taken.
        m_shown = m_rows.size();
        endResetModel();
    }

    // Stages the rows.
    void append(QList<GridRow> &rows)
    {
        // Grows geometrically: an exact reserve per chunk would move every
        // row already held each time.
        const size_t needed = m_rows.size() + size_t(rows.size());
        if (needed > m_rows.capacity())
            m_rows.reserve(std::max(needed, 2 * m_rows.capacity()));
        for (GridRow &row : rows)
            m_rows.push_back(std::move(row));
        // The entries have been moved from; clearing keeps the caller from using them again.
        rows.clear();
    }

    // A row added behind the rows shown: the view hears of it with the
    // others at showStaged, so that a long fill builds its rows in place.
    void stage(GridRow &&row) { m_rows.push_back(std::move(row)); }

    void showStaged()
    {
        // An insertion needs at least one row; without this the range below would end before it
        // starts.
        if (m_rows.size() == m_shown)
            return;
        qsizetype widest = 0;
        for (size_t r = m_shown; r < m_rows.size(); ++r)
            widest = std::max(widest, qsizetype(m_rows[r].textCount()));
        // Grows the columns to the widest new row: with 2 headings and a staged row of 4 texts,
        // two empty headings are added. This has to be finished before beginInsertRows, because
        // one model change must not start inside another.
        if (widest > m_headings.size()) {
            QStringList headings = m_headings;
            while (headings.size() < widest)
                headings.append(QString());
            setHeadings(headings);
        }
        beginInsertRows({}, int(m_shown), int(m_rows.size()) - 1);
        // Raising m_shown is what makes the rows exist for rowCount, so it belongs between the
        // begin and end calls.
        m_shown = m_rows.size();
        endInsertRows();
    }

    void reserve(int rows)
    {
        if (rows > 0 && size_t(rows) > m_rows.capacity())
            m_rows.reserve(size_t(rows));
    }

    // Null for a staged row as well as for one out of range. The pointer holds until the rows are
    // next added to, sorted or replaced.
    const GridRow *row(int r) const
    {
        return r >= 0 && r < int(m_shown) ? &m_rows[size_t(r)] : nullptr;
    }

    // Changes a cell's look; false when the cell does not exist.
    template <typename Change> bool changeLook(int r, int column, Change change)
    {
        if (r < 0 || r >= int(m_shown) || column < 0 || column >= columnCount())
            return false;
        GridRow &row = m_rows[size_t(r)];
        auto it = std::find_if(row.looks.begin(), row.looks.end(),
                               [column](const GridRow::Look &l) { return l.column == column; });
        if (it == row.looks.end()) {
            // A cell's own look starts from its column's.
            GridRow::Look own = lookOf(row, column);
            // The copy is a snapshot: once a cell has its own look, later changes to the column's
            // look or the row's data no longer reach it.
            own.column = column;
            row.looks.append(own);
            it = row.looks.end() - 1;
        }
        change(*it);
        // A look with neither picture nor colour is removed, so find no longer sees it and the
        // cell falls back to its column's look.
        if (it->picture.isNull() && !it->background.isValid())
            row.looks.erase(it);
        const QModelIndex cell = index(r, column);
        Q_EMIT dataChanged(cell, cell, {Qt::DecorationRole, Qt::BackgroundRole});
        return true;
    }

    // Packed texts cannot be changed in place, so the row is built anew around the new text.
    // Setting column 4 of a row with 2 texts gives it 5, with columns 2 and 3 empty. The new row
    // has a block of its own; space used in a shared block is freed when the last holder of that
    // block lets go.
    void setText(int r, int column, const QString &text)
    {
        if (r < 0 || r >= int(m_shown) || column < 0 || column >= columnCount())
            return;
        GridRow &row = m_rows[size_t(r)];
        QStringList texts;
        for (int c = 0; c < std::max(row.textCount(), column + 1); ++c)
            texts.append(c == column ? text : row.text(c).toString());
        GridRow changed(texts);
        // Data and looks are not part of the texts and must be carried over before the old row is
        // overwritten.
        changed.data = std::move(row.data);
        changed.looks = std::move(row.looks);
        row = std::move(changed);
        const QModelIndex cell = index(r, column);
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    }

    void setRowData(int r, const QVariant &data)
    {
        if (r >= 0 && r < int(m_shown))
            m_rows[size_t(r)].data = data;
    }

    // Grid's order for texts: without regard to case, then by case so that
    // equal-looking texts still have a fixed order. Equal rows keep their
    // order in either direction, as QTableWidget's sort does.
    void sortRows(int column, Qt::SortOrder order)
    {
        // The sort covers all of m_rows, so staged rows must be shown first; otherwise they could
        // land among the shown ones and push shown rows past m_shown.
        showStaged();
        std::vector<int> moved(m_rows.size());
        std::iota(moved.begin(), moved.end(), 0);
        auto less = [&](int a, int b) {
            const QStringView sa = m_rows[size_t(a)].text(column);
            const QStringView sb = m_rows[size_t(b)].text(column);
            const int c = sa.compare(sb, Qt::CaseInsensitive);
            // "apple" and "Apple" are equal without case, so the plain comparison decides and puts
            // "Apple" first, as A has the lower code.
            return c != 0 ? c < 0 : sa < sb;
        };
        if (order == Qt::AscendingOrder)
            std::stable_sort(moved.begin(), moved.end(), less);
        else
            std::stable_sort(moved.begin(), moved.end(), [&](int a, int b) { return less(b, a); });

        // Must go out before any row moves, so that listeners can still note the old positions.
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        GridRows sorted;
        sorted.reserve(m_rows.size());
        std::vector<int> newRowOf(m_rows.size());
        // moved lists the old row for each new place, and newRowOf is its inverse: moved 2, 0, 1
        // gives newRowOf 1, 2, 0. Rows are moved, not copied, so m_rows holds emptied rows until
        // the swap.
        for (size_t at = 0; at < moved.size(); ++at) {
            sorted.push_back(std::move(m_rows[size_t(moved[at])]));
            newRowOf[size_t(moved[at])] = int(at);
        }
        m_rows.swap(sorted);
        // Selection and current cell stay with their rows.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &index : before)
            after.append(this->index(newRowOf[size_t(index.row())], index.column()));
        // Without this the persistent indexes would keep their row numbers and so point at
        // whichever rows came to stand there.
        changePersistentIndexList(before, after);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // An empty function takes the column's look away. The function is called again for each
    // picture, background or text colour the view asks for, so it should be quick.
    void setColumnLook(int column, RowGrid::LookOf lookOf)
    {
        if (lookOf)
            m_columnLooks.insert(column, std::move(lookOf));
        else
            m_columnLooks.remove(column);
        if (m_shown > 0 && column >= 0 && column < columnCount())
            Q_EMIT dataChanged(index(0, column), index(int(m_shown) - 1, column),
                               {Qt::DecorationRole, Qt::BackgroundRole});
    }

private:
    // The cell's own look, else the column's.
    GridRow::Look lookOf(const GridRow &row, int column) const
    {
        // An own look replaces the column's as a whole; the two are not merged.
        if (const GridRow::Look *own = find(row, column))
            return *own;
        const auto columnLook = m_columnLooks.constFind(column);
        if (columnLook != m_columnLooks.cend())
            return (*columnLook)(row.data);
        return {};
    }

    static const GridRow::Look *find(const GridRow &row, int column)
    {
        for (const GridRow::Look &look : row.looks) {
            if (look.column == column)
                return &look;
        }
        return nullptr;
    }

    QStringList m_headings;
    GridRows m_rows;
    size_t m_shown = 0; // the rows the view knows of; the rest are staged
    // Keyed by column number; clearing or taking the rows leaves these in place.
    QHash<int, RowGrid::LookOf> m_columnLooks;
};

namespace {

// Draws a cell's picture centred (over the cell's colour and selection) where
// the standard delegate would put it at the left of the text.
class CentredPictureDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (!decoration.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style draws background, selection and text from an option stripped of its icon, and
        // the picture is painted afterwards. Left in the option, the icon would be drawn a second
        // time beside the text.
        QStyleOptionViewItem look = option;
        initStyleOption(&look, index);
        look.features &= ~QStyleOptionViewItem::HasDecoration;
        look.icon = QIcon();
        const QWidget *widget = look.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &look, painter, widget);

        const QPixmap pixmap = decoration.value<QPixmap>();
        const QSize natural = pixmap.deviceIndependentSize().toSize();
        // Bounding by the picture's own size means it is shrunk to fit but not enlarged. A 40 x 20
        // picture in a 30 x 30 cell is bounded to 30 x 20 and then scaled to 30 x 15 to keep its
        // shape.
        const QSize scaled =
            natural.scaled(natural.boundedTo(option.rect.size()), Qt::KeepAspectRatio);
        QRect target(QPoint(), scaled);
        target.moveCenter(option.rect.center());
        painter->drawPixmap(target, pixmap);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        const QVariant decoration = index.data(Qt::DecorationRole);
        // The extra 2 pixels leave one free on each side of the centred picture.
        if (decoration.isValid())
            hint = hint.expandedTo(decoration.value<QPixmap>().deviceIndependentSize().toSize() +
                                   QSize(2, 2));
        return hint;
    }
};

} // namespace

RowGrid::RowGrid(QWidget *parent) : QTableView(parent), m_model(new RowGridModel(this))
{
    setModel(m_model);
    // The view does not take ownership of a delegate, so the parent given here is what deletes it.
    setItemDelegate(new CentredPictureDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &RowGrid::headingClicked);
    // Marks changes that need a full layout. Inserted rows are left out on purpose: showStagedRows
    // judges those itself, and doItemsLayout may skip the work for them.
    auto otherLayout = [this] { m_otherLayoutPending = true; };
    connect(m_model, &QAbstractItemModel::modelReset, this, otherLayout);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, otherLayout);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, otherLayout);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, otherLayout);
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, otherLayout);
    connect(this, &QAbstractItemView::pressed, this,
            [this](const QModelIndex &index) { Q_EMIT cellPressed(index.row(), index.column()); });
}

void RowGrid::setHeadings(const QStringList &headings)
{
    m_model->setHeadings(headings);
}

void RowGrid::clearRows()
{
    // Taken before the reset, after which the view has no current cell to ask for.
    const QModelIndex previous = currentIndex();
    m_model->clear();
    m_headingSort.forget(horizontalHeader());
    // A model reset drops the current cell without a word; screens that keep
    // the current row must still hear of it.
    if (previous.isValid())
        Q_EMIT currentCellChanged(-1, -1, previous.row(), previous.column());
}

// Hands all rows to the caller, who can put them back with restoreRows. As with clearRows, the
// sort order is forgotten and listeners hear that there is no current cell.
GridRows RowGrid::takeRows()
{
    const QModelIndex previous = currentIndex();
    GridRows rows = m_model->take();
    m_headingSort.forget(horizontalHeader());
    if (previous.isValid())
        Q_EMIT currentCellChanged(-1, -1, previous.row(), previous.column());
    return rows;
}

// Does not touch the header's sort mark or widen the headings, so the columns should already suit
// the rows.
void RowGrid::restoreRows(GridRows rows)
{
    m_model->restore(std::move(rows));
}

int RowGrid::appendRow(const QStringList &texts)
{
    appendRows(QList<GridRow>{GridRow(texts)});
    // Rows staged earlier are shown in the same step but stand before the new one, so the last row
    // is the one just added.
    return rowCount() - 1;
}

void RowGrid::appendRows(QList<GridRow> &&rows)
{
    m_model->append(rows);
    showStagedRows();
}

void RowGrid::stageRow(GridRow &&row)
{
    m_model->stage(std::move(row));
}

void RowGrid::showStagedRows()
{
    // A long list fills in chunks with paints in between; repainting the
    // whole view for rows nobody can see yet would cost more than the fill.
    const int last = rowCount() - 1;
    // Measured before the new rows are shown, while last is still the old last row. If that row
    // reaches the bottom edge, anything behind it is out of sight: in a viewport 400 high, a row
    // at 390 with height 20 ends at 410. An empty grid gets the full layout.
    const bool unseen = last >= 0 && isVisible() &&
                        rowViewportPosition(last) + rowHeight(last) >= viewport()->height();
    m_model->showStaged();
    // Tested after showStaged, because a wide row may have added columns there and set
    // m_otherLayoutPending.
    if (unseen && !m_otherLayoutPending)
        m_onlyAddedUnseen = true;
}

// Skips the full layout when rows out of sight are the only change since the last one. Both flags
// are reset on each pass, so a mark left by one fill cannot suppress a layout needed later.
void RowGrid::doItemsLayout()
{
    const bool onlyAddedUnseen = m_onlyAddedUnseen && !m_otherLayoutPending;
    m_onlyAddedUnseen = false;
    m_otherLayoutPending = false;
    if (onlyAddedUnseen) {
        // The scroll bar's range is all that changes on screen.
        updateGeometries();
        return;
    }
    QTableView::doItemsLayout();
}

void RowGrid::reserveRows(int rows)
{
    m_model->reserve(rows);
}

int RowGrid::rowCount() const
{
    return m_model->rowCount();
}

int RowGrid::columnCount() const
{
    return m_model->columnCount();
}

QString RowGrid::text(int row, int column) const
{
    const GridRow *r = m_model->row(row);
    return r ? r->text(column).toString() : QString();
}

void RowGrid::setText(int row, int column, const QString &text)
{
    m_model->setText(row, column, text);
}

void RowGrid::setRowData(int row, const QVariant &data)
{
    m_model->setRowData(row, data);
}

QVariant RowGrid::rowData(int row) const
{
    const GridRow *r = m_model->row(row);
    return r ? r->data : QVariant();
}

void RowGrid::setColumnLook(int column, LookOf lookOf)
{
    m_model->setColumnLook(column, std::move(lookOf));
}

void RowGrid::setCellColour(int row, int column, const QColor &background)
{
    m_model->changeLook(row, column, [&](GridRow::Look &look) { look.background = background; });
}

// Asks the model instead of the row's own looks, so a colour that comes from the column is found
// too. The stripes of the row colours are not part of the answer.
QColor RowGrid::cellColour(int row, int column) const
{
    return qvariant_cast<QBrush>(m_model->index(row, column).data(Qt::BackgroundRole)).color();
}

void RowGrid::setCellPicture(int row, int column, const QPixmap &picture)
{
    m_model->changeLook(row, column, [&](GridRow::Look &look) { look.picture = picture; });
}

QPixmap RowGrid::cellPicture(int row, int column) const
{
    return qvariant_cast<QPixmap>(m_model->index(row, column).data(Qt::DecorationRole));
}

void RowGrid::applyColourScheme(int scheme)
{
    setRowColours(schemeColours(scheme));
}

void RowGrid::setRowColours(const RowColours &colours)
{
    applyRowColours(this, colours);
}

RowColours RowGrid::rowColours() const
{
    return rowColoursOf(this);
}

void RowGrid::setSortOnHeadingClick(bool on)
{
    m_headingSort.setSortOnClick(horizontalHeader(), on);
}

void RowGrid::headingClicked(int column)
{
    // Gives no order when clicks do not sort. Otherwise repeated clicks on one column go
    // ascending, descending, ascending, and a click on another column starts ascending.
    if (const auto order = m_headingSort.clicked(horizontalHeader(), column))
        sortRows(column, *order);
}

void RowGrid::sortRows(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Sent while the rows still have their old numbers, so a listener can look up the rows it
    // wants to find again.
    Q_EMIT sortStarting(column, order);
    m_model->sortRows(column, order);
    // Records the order for the next click on a heading. Rows appended later go to the end and are
    // not sorted in.
    m_headingSort.sorted(horizontalHeader(), column, order);
}

int RowGrid::currentRow() const
{
    // An invalid index has row -1, which stands for no current row.
    return currentIndex().row();
}

void RowGrid::setCurrentCell(int row, int column)
{
    // A staged row has no valid index yet, so it must be shown before it can become current.
    setCurrentIndex(m_model->index(row, column));
}

void RowGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base class goes first, so the view has dealt with the change before listeners react.
    // Where there is no cell, row and column are -1.
    QTableView::currentChanged(current, previous);
    Q_EMIT currentCellChanged(current.row(), current.column(), previous.row(), previous.column());
}

QString RowGrid::selectionText() const
{
    return selectedCellsText(this, [this](int row, int column) { return text(row, column); });
}

void RowGrid::copySelection() const
{
    const QString text = selectionText();
    // With nothing selected the clipboard keeps what it holds.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void RowGrid::keyPressEvent(QKeyEvent *event)
{
    // Caught before the base class, which would copy the current cell's text alone instead of the
    // selection.
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace Platform
