/*
 * Finds a column's width by binary search in the sorted Table, after folding the names to upper
 * case as its entries are; a qualified name is first split at its first dot.
 */
#include "data/ColumnWidths.h"

#include <algorithm>
#include <cstring>

namespace ColumnWidths {

int width(const QString &table, const QString &column)
{
    const QByteArray t = table.toUpper().toLatin1();
    const QByteArray c = column.toUpper().toLatin1();
    const Entry *end = Table + TableSize;
    const Entry *found = std::lower_bound(Table, end, 0, [&](const Entry &e, int) {
        const int byTable = std::strcmp(e.table, t.constData());
        return byTable < 0 || (byTable == 0 && std::strcmp(e.column, c.constData()) < 0);
    });
    // lower_bound gives the first entry not below the name, so a missing column lands on a
    // neighbour or the end.
    if (found == end || t != found->table || c != found->column)
        return 0;
    return found->width;
}

int width(const QString &qualifiedColumn)
{
    const int dot = qualifiedColumn.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    return width(qualifiedColumn.left(dot), qualifiedColumn.mid(dot + 1));
}

} // namespace ColumnWidths
