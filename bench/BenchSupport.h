#pragma once

// What the benchmarks share: the figure line, filling a database in bulk and
// running statements bare through Qt SQL as the yardstick.

#include "tests/support/TestDb.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdio>

namespace Bench {

// One figure: "name: value unit".
inline void report(const QString &name, double value, const char *unit)
{
    std::printf("%s: %.2f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}

// Rows [from, to) made by rowText(i), appended to head ("INSERT ... VALUES ")
// 500 at a time. The error text, empty when every statement ran.
template <class RowText>
QString insertRows(TestSupport::FreshDatabase &db, int from, int to, const QString &head,
                   RowText rowText)
{
    const int batch = 500;
    for (int start = from; start < to; start += batch) {
        QStringList rows;
        for (int i = start; i < std::min(to, start + batch); ++i)
            rows << rowText(i);
        const QString error = db.exec(head + rows.join(QLatin1Char(',')));
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// One statement run bare: prepare, bind, execute, read every column as text.
// The rows read, or -1 when it failed.
template <class Values> int bareRows(QSqlQuery &q, const QString &sql, const Values &values)
{
    q.prepare(sql);
    for (const auto &v : values)
        q.addBindValue(QVariant(v));
    if (!q.exec())
        return -1;
    const int columns = q.record().count();
    int rows = 0;
    qsizetype sink = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            sink += q.value(c).toString().size();
        ++rows;
    }
    q.finish();
    return sink < 0 ? -1 : rows;
}

} // namespace Bench
