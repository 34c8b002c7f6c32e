/*
 * Translates between codes and descriptions of locations and problems by running small statements
 * with bound values. The public functions differ only in statement, values and column number;
 * column() runs the statement and collects one column, and first() takes the first entry of that
 * list. The query number picks the shared query to run on, so it must not be one whose rows the
 * caller is still reading.
 */
#include "services/Lookups.h"

#include "data/DataMod.h"

namespace Lookups {

namespace {

// Runs sql with the values bound in order; returns column n of every row.
QStringList column(const QString &sql, const QVariantList &values, int n, int query)
{
    // Columns count from 1. The rows are copied into the list before returning, so the query is
    // free for reuse afterwards.
    TKAVIQuery &q = *DataWrapper->Queries[query];
    q.ExecuteSql(sql, values);
    QStringList out;
    while (q.Fetch())
        out.append(q.ColumnString(n));
    return out;
}

QString first(const QString &sql, const QVariantList &values, int n, int query)
{
    // With no row, value(0) gives an empty string. With several matches the first row the database
    // returns wins, as the statements have no ORDER BY.
    return column(sql, values, n, query).value(0);
}

} // namespace

QString LocationCode(const QString &description, int query)
{
    return first(QStringLiteral("SELECT * FROM M_LOCATION WHERE Description=? "), {description}, 1,
                 query);
}

QString ProblemCode(const QString &description, int query)
{
    return first(QStringLiteral("SELECT * FROM M_PROBLEMDESC WHERE ProblemDesc=? "), {description},
                 1, query);
}

QString LocationDescription(const QString &code, int query)
{
    // Column 2 of SELECT * has to be the description, so the column order of the table matters
    // here.
    return first(QStringLiteral("SELECT * FROM M_LOCATION WHERE LOCATIONID=? "), {code}, 2, query);
}

QString ProblemDescription(const QString &code, int query)
{
    return first(QStringLiteral("SELECT * FROM M_PROBLEMDESC WHERE PROBLEMCODE=? "), {code}, 2,
                 query);
}

QStringList SubLocations(const QString &code, int query)
{
    // In the second-level tables the description is read from column 3.
    return column(QStringLiteral("SELECT * FROM M_LOCATION2 WHERE LocationID=? "), {code}, 3,
                  query);
}

QStringList SubProblems(const QString &code, int query)
{
    return column(QStringLiteral("SELECT * FROM M_PROBLEMDESC2 WHERE ProblemCode=? "), {code}, 3,
                  query);
}

QString SubLocationDescription(const QString &code, const QString &code2, int query)
{
    return first(
        QStringLiteral("SELECT * FROM M_LOCATION2 WHERE LOCATIONID = ? AND LOCATIONID2 = ?"),
        {code, code2}, 3, query);
}

QString SubProblemDescription(const QString &code, const QString &code2, int query)
{
    return first(
        QStringLiteral("SELECT * FROM M_PROBLEMDESC2 WHERE PROBLEMCODE = ? AND PROBLEMCODE2 = ?"),
        {code, code2}, 3, query);
}

// The values are bound in the order of the markers, description first, which is the reverse of the
// parameter order.
QString SubLocationCode(const QString &code, const QString &description, int query)
{
    return first(
        QStringLiteral("SELECT LOCATIONID2 FROM M_LOCATION2 WHERE DESCRIPTION=? AND LOCATIONID=?"),
        {description, code}, 1, query);
}

// Here the code comes first in the statement, unlike in SubLocationCode, so the two value lists
// must not be made alike.
QString SubProblemCode(const QString &code, const QString &description, int query)
{
    return first(
        QStringLiteral(
            "SELECT PROBLEMCODE2 FROM M_PROBLEMDESC2 WHERE PROBLEMCODE=? AND PROBLEMDESC = ?"),
        {code, description}, 1, query);
}

QStringList ColumnOfAll(const QString &sql, int n, int query)
{
    // Nothing is bound, so sql must have no parameter markers.
    return column(sql, {}, n, query);
}

} // namespace Lookups
