#pragma once

#include <QString>
#include <QStringList>

// The code/description lookups of the two-level location and classification
// lists, shared by the capture pages, the editors, the event list and the
// report filter. Every value is bound. They run on the query given (the
// editors' lookups use query 1, so that a lookup never disturbs an open row).
namespace Lookups {

// Level 1: the code of a description, and the description of a code ("" when none).
QString LocationCode(const QString &description, int query = 1);
QString ProblemCode(const QString &description, int query = 1);
QString LocationDescription(const QString &code, int query = 1);
QString ProblemDescription(const QString &code, int query = 1);

// Level 2: the descriptions under a level-1 code, in table order.
QStringList SubLocations(const QString &code, int query = 1);
QStringList SubProblems(const QString &code, int query = 1);

// Level 2: the description of a stored pair, and the code of a chosen description.
QString SubLocationDescription(const QString &code, const QString &code2, int query = 1);
QString SubProblemDescription(const QString &code, const QString &code2, int query = 1);
QString SubLocationCode(const QString &code, const QString &description, int query = 1);
QString SubProblemCode(const QString &code, const QString &description, int query = 1);

// Column n of every row of a statement without parameters, in table order.
QStringList ColumnOfAll(const QString &sql, int column, int query = 0);

} // namespace Lookups
