#pragma once

#include "platform/grid/headingsort.h"

#include <QColor>
#include <QSet>
#include <QTableWidget>

namespace Platform {

// The three colours of a row-colour scheme.
struct RowColours
{
    QColor odd;  // first, third ... data row
    QColor even; // second, fourth ... data row
    QColor selection;
};

// Stripes by display position (so sorting keeps them regular), the selection
// colour, no grid lines; shared by both grid kinds.
void applyRowColours(QTableView *view, const RowColours &colours);
RowColours rowColoursOf(const QTableView *view);

// The list grid of the screens. Headings live in Qt's header, not in a row:
// they stay in view while scrolling and take no part in selection, sorting,
// colouring or copying. Data rows count from 0, so the first row under the
// headings (row 1 of a grid with a heading row) is row 0 here, and "no row"
// is -1 (currentRow()).
//
// Cells are read-only list cells; tick-box cells toggle by click or space.
class Grid : public QTableWidget
{
    Q_OBJECT

public:
    explicit Grid(QWidget *parent = nullptr);

    // Column count and heading texts.
    void setHeadings(const QStringList &headings);
    // Removes every data row and forgets the sort order shown in the header.
    void clearRows();
    // Appends a row with these texts (missing ones empty); returns its index.
    int appendRow(const QStringList &texts = {});

    // Empty for a cell that does not exist, so reading an empty list is safe.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    // Numbers and dates given as such sort as numbers and dates.
    void setValue(int row, int column, const QVariant &value);

    // The object a row stands for, kept on its first cell so it follows the row
    // through sorting. Invalid for a row that does not exist.
    void setRowData(int row, const QVariant &data);
    QVariant rowData(int row) const;

    // Tick-box columns: rows appended later get an unticked box there.
    void setCheckColumn(int column, bool on = true);
    bool isCheckColumn(int column) const { return m_checkColumns.contains(column); }
    void setChecked(int row, int column, bool checked);
    bool isChecked(int row, int column) const;
    void setAllChecked(int column, bool checked);
    QList<int> checkedRows(int column) const; // in display order

    // Per-cell looks; an invalid colour restores the row's colour.
    void setCellColour(int row, int column, const QColor &background);
    void setCellTextColour(int row, int column, const QColor &colour);
    void setCellFont(int row, int column, const QFont &font);
    void setCellHint(int row, int column, const QString &hint);
    // A picture drawn centred in the cell (over its colour).
    void setCellPicture(int row, int column, const QPixmap &picture);

    // Row-colour schemes 0 to 8; any other number gives scheme 0.
    static RowColours schemeColours(int scheme);
    void applyColourScheme(int scheme);
    // Alternating data-row colours and the selection colour; the stripes follow
    // the display position, so they stay regular after sorting. Grid lines go.
    void setRowColours(const RowColours &colours);
    RowColours rowColours() const;

    // Cells show every line of their text and rows grow to fit.
    void setMultiLineCells(bool on);
    bool multiLineCells() const { return m_multiLine; }

    // A click on a heading sorts by that column, a second click reverses.
    void setSortOnHeadingClick(bool on);
    void sortRows(int column, Qt::SortOrder order = Qt::AscendingOrder);

    // The selected cells as tab-separated lines (spreadsheet style: a cell with
    // a tab, line break or leading quote is quoted), in display order.
    QString selectionText() const;
    void copySelection() const;

Q_SIGNALS:
    // Emitted before the rows are reordered, for screens that remember rows.
    void sortStarting(int column, Qt::SortOrder order);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableWidgetItem *cell(int row, int column);
    void headingClicked(int column);

    QSet<int> m_checkColumns;
    bool m_multiLine = false;
    HeadingSort m_headingSort;
};

} // namespace Platform
