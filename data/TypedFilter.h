#pragma once

#include <QString>

class QSqlDatabase;

// LIKE filters built from what a user typed. The text is matched as typed
// ("%", "_" and the escape character are plain characters) and letter case is
// folded the same way on every database: both sides go through UPPER, and the
// embedded database's UPPER is replaced by a Unicode-aware one (its own folds
// ASCII only).
namespace TypedFilter {

// "UPPER(column) LIKE ? ESCAPE '!'", to be bound with one of the patterns.
QString likeClause(const QString &column);
// The typed text anywhere in the column.
QString containsPattern(const QString &typed);
// The column starting with the typed text.
QString startsWithPattern(const QString &typed);

// Gives an open embedded-database connection the Unicode-aware UPPER. False
// when the connection is not one of the embedded database.
bool installUnicodeUpper(const QSqlDatabase &db);

} // namespace TypedFilter
