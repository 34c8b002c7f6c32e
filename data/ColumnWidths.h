#pragma once

#include <QString>

// The width of every text column of the schema (db/tables), so that no field
// takes more than its column holds: the embedded database would keep the
// excess and MariaDB would refuse the whole row.
namespace ColumnWidths {

struct Entry
{
    const char *table;  // upper case
    const char *column; // upper case
    int width;
};

// Sorted by table, then column; written by db/generate.py.
extern const Entry Table[];
extern const int TableSize;

// The width of table.column, letter case ignored; 0 for a column that is
// not a sized text (a long text, a number) or that does not exist.
int width(const QString &table, const QString &column);
// The same for "TABLE.Column".
int width(const QString &qualifiedColumn);

} // namespace ColumnWidths
