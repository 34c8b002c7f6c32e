/*
 * Turns a view's selection into text that a spreadsheet can paste. The selected cells are reduced
 * to a list of rows, a list of columns and a set of chosen cells; both lists are put in the order
 * the headers show, and the text callback is then asked for the chosen cells of that rectangle.
 */
#include "platform/grid/gridcopy.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QStringList>
#include <QTableView>
#include <algorithm>

namespace Platform {

namespace {

// A quote inside the text needs no quoting by itself: say "hi" passes unchanged, while "hi" with
// its leading quote becomes """hi""".
QString spreadsheetField(const QString &text)
{
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('\n')) &&
        !text.contains(QLatin1Char('\r')) && !text.startsWith(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString selectedCellsText(const QTableView *view, const std::function<QString(int, int)> &text)
{
    const QModelIndexList selected =
        view->selectionModel() ? view->selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return QString();
    QList<int> rows;
    QList<int> columns;
    QSet<quint64> chosen;
    for (const QModelIndex &index : selected) {
        if (view->isColumnHidden(index.column()) || view->isRowHidden(index.row()))
            continue;
        if (!rows.contains(index.row()))
            rows.append(index.row());
        if (!columns.contains(index.column()))
            columns.append(index.column());
        // Row and column share one key, the row in the upper 32 bits: row 2, column 3 gives 2 *
        // 2^32 + 3.
        chosen.insert(quint64(index.row()) << 32 | quint32(index.column()));
    }
    const QHeaderView *vertical = view->verticalHeader();
    const QHeaderView *horizontal = view->horizontalHeader();
    // Logical and visual index differ once a section has been moved.
    std::sort(rows.begin(), rows.end(),
              [&](int a, int b) { return vertical->visualIndex(a) < vertical->visualIndex(b); });
    std::sort(columns.begin(), columns.end(), [&](int a, int b) {
        return horizontal->visualIndex(a) < horizontal->visualIndex(b);
    });
    QStringList lines;
    for (int row : std::as_const(rows)) {
        QStringList fields;
        for (int column : std::as_const(columns)) {
            const bool inSelection = chosen.contains(quint64(row) << 32 | quint32(column));
            fields.append(inSelection ? spreadsheetField(text(row, column)) : QString());
        }
        lines.append(fields.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace Platform
