#pragma once

#include <QString>
#include <QVariant>
#include <functional>

// Statement-text rewriting shared by the query wrapper. Quoted literals
// ('...', "...", `...`, [...]) are never touched.
namespace SqlText {

// Every "?" outside quoted literals becomes ":FIELD" + its number (from 1).
// Returns the new text; count receives the number of markers.
QString numberMarkers(const QString &sql, int *count = nullptr);

// Every ":FIELD<n>" outside quoted literals becomes "?"; the numbers are
// appended to order, left to right.
QString positionalMarkers(const QString &sql, QList<int> *order);

// MySQL: the whole word div (any letter case) outside quoted literals and not
// behind a "." becomes `Div`, since DIV is a reserved word there.
QString quoteDivForMySql(const QString &sql);

// Lines joined by CR LF, each line ending with CR LF (the form callers append to).
QString asLines(const QString &sql);

} // namespace SqlText
