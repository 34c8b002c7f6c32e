#pragma once

#include "platform/grid/grid.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QSharedData>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

// Where the texts of rows live: a block of characters shared by the rows
// whose texts it holds, freed with the last of them.
struct GridTextBlock : QSharedData
{
    explicit GridTextBlock(qsizetype size)
        : chars(std::make_unique_for_overwrite<char16_t[]>(size_t(size))), size(size)
    {}

    std::unique_ptr<char16_t[]> chars;
    qsizetype size = 0;
    qsizetype used = 0;
};

// Hands out room for the texts of many rows from large blocks, so that a long
// fill allocates (and later frees) a block per few hundred rows rather than
// one piece per row.
class GridTextStore
{
public:
    // Room for count characters, and the block that holds it.
    char16_t *room(qsizetype count, QExplicitlySharedDataPointer<GridTextBlock> &block);

private:
    static constexpr qsizetype BlockChars = 32 * 1024;
    QExplicitlySharedDataPointer<GridTextBlock> m_block;
};

// One row of a RowGrid as plain values. The texts are kept one after another,
// behind a small table of where each ends, in a block shared with other rows
// made through the same store (or in one of its own), so a long list holds
// no allocation per cell or even per row for them, and the row itself stays
// small. Rows never change their texts in place.
class GridRow
{
public:
    // A cell with a picture or a colour of its own; most cells have neither.
    struct Look
    {
        int column = 0;
        QPixmap picture;   // drawn centred; null for none
        QColor background; // invalid: the row's stripe colour
    };

    GridRow() = default;
    explicit GridRow(const QStringList &texts);
    // count texts in column order.
    GridRow(const QString *texts, qsizetype count);
    GridRow(const QStringView *texts, qsizetype count);
    // The same with the texts kept in store's blocks.
    GridRow(const QStringView *texts, qsizetype count, GridTextStore &store);

    // The number of texts; columns past it are empty.
    int textCount() const { return m_texts ? m_texts[0] & CountMask : 0; }
    // A view of the text, valid as long as the row (or a copy of it) is.
    QStringView text(int column) const;

    QVariant data; // the object the row stands for
    // Rows that look alike can share one list: copying it copies nothing
    // until one of them changes.
    QList<Look> looks;

private:
    template <typename Text> void fill(const Text *texts, qsizetype count, GridTextStore *store);
    quint32 endOf(int column) const;
    qsizetype headLength() const;

    // The first character holds the number of texts and a flag: each end
    // takes one character (the texts hold fewer than 65,536 characters in
    // all).
    static constexpr char16_t ShortEnds = 0x8000;
    static constexpr char16_t CountMask = 0x7FFF;

    // The number of texts and flags, the end of each text (one or two
    // characters each), then the texts; in m_block.
    QExplicitlySharedDataPointer<GridTextBlock> m_block;
    const char16_t *m_texts = nullptr;
};

// A grid's rows.
using GridRows = std::vector<GridRow>;

class RowGridModel;

// A read-only list grid for long lists: rows are plain values in a model of
// its own instead of one item object per cell, so filling 100,000 rows costs
// little more than reading them. Names and meanings follow Grid for the part
// of its API that lists use: data rows count from 0, "no row" is -1, headings
// live in the header, stripes follow the display position.
class RowGrid : public QTableView
{
    Q_OBJECT

public:
    explicit RowGrid(QWidget *parent = nullptr);

    // Column count and heading texts.
    void setHeadings(const QStringList &headings);
    // Removes every data row and forgets the sort order shown in the header.
    void clearRows();
    // Removes every data row and hands them over, so that a refill that
    // fails can put them back with restoreRows.
    GridRows takeRows();
    void restoreRows(GridRows rows);
    // Appends a row with these texts; returns its index. A row with more texts
    // than columns adds columns, so no text is dropped.
    int appendRow(const QStringList &texts = {});
    // Appends the rows in one insertion. The rows are moved out of the
    // list, which is left empty but keeps its room for the next rows.
    void appendRows(QList<GridRow> &&rows);
    // A long fill adds its rows one by one behind the rows shown and shows
    // them many at a time: the rows are built where they stay, and each
    // insertion into the view carries many. Staged rows are not counted,
    // drawn or sorted until shown.
    void stageRow(GridRow &&row);
    void showStagedRows();
    // Room for this many rows in all, so that a long fill need not move the
    // rows it has added.
    void reserveRows(int rows);

    int rowCount() const;
    int columnCount() const;

    // Empty for a cell that does not exist, so reading an empty list is safe.
    QString text(int row, int column) const;
    // Changes one cell's text; nothing for a cell that does not exist.
    void setText(int row, int column, const QString &text);

    // The object a row stands for; it follows the row through sorting.
    // Invalid for a row that does not exist.
    void setRowData(int row, const QVariant &data);
    QVariant rowData(int row) const;

    // The look of a column's cells worked out from the row's object when a
    // cell is drawn, for cells without a look of their own, so that rows
    // need not carry it. An empty function removes it.
    using LookOf = std::function<GridRow::Look(const QVariant &rowData)>;
    void setColumnLook(int column, LookOf lookOf);

    // An invalid colour or a null picture removes the cell's own.
    void setCellColour(int row, int column, const QColor &background);
    QColor cellColour(int row, int column) const;
    void setCellPicture(int row, int column, const QPixmap &picture);
    QPixmap cellPicture(int row, int column) const;

    // As Grid: schemes 0 to 8, stripes by display position, no grid lines.
    static RowColours schemeColours(int scheme) { return Grid::schemeColours(scheme); }
    void applyColourScheme(int scheme);
    void setRowColours(const RowColours &colours);
    RowColours rowColours() const;

    // A click on a heading sorts by that column, a second click reverses.
    void setSortOnHeadingClick(bool on);
    void sortRows(int column, Qt::SortOrder order = Qt::AscendingOrder);

    int currentRow() const;
    void setCurrentCell(int row, int column);

    // The selected cells as tab-separated lines, as Grid gives them.
    QString selectionText() const;
    void copySelection() const;

Q_SIGNALS:
    // Emitted before the rows are reordered, for screens that remember rows.
    void sortStarting(int column, Qt::SortOrder order);
    // As QTableWidget's: the current cell moved (-1 for none), a cell was pressed.
    void currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void cellPressed(int row, int column);

public:
    void doItemsLayout() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void headingClicked(int column);

    RowGridModel *m_model;
    // Rows were added below the visible ones and nothing else changed since
    // the last layout: the next layout need not repaint what is shown.
    bool m_onlyAddedUnseen = false;
    bool m_otherLayoutPending = false;
    HeadingSort m_headingSort;
};

} // namespace Platform
