/*
 * Builds the two halves of a LIKE filter: the clause, and the pattern to bind to it. The pattern
 * is upper-cased here and the column by the database, so the two must fold letters alike. On
 * SQLite a function built on the same QString::toUpper sees to that; it belongs to one connection
 * and has to be installed on each.
 */
#include "data/TypedFilter.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace TypedFilter {

namespace {

// Must stay the character that likeClause names after ESCAPE.
const QChar Escape = QLatin1Char('!');

// For example, "5%_a!" becomes "5!%!_A!!".
QString escaped(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 2);
    for (const QChar c : typed.toUpper()) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == Escape)
            out += Escape;
        out += c;
    }
    return out;
}

void unicodeUpper(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is fetched before its byte count, since fetching it may convert the value to UTF-8.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray upper =
        QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as upper is gone after the return.
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

} // namespace

QString likeClause(const QString &column)
{
    return QStringLiteral("UPPER(%1) LIKE ? ESCAPE '!'").arg(column);
}

// An empty text gives "%%", which matches every value except NULL.
QString containsPattern(const QString &typed)
{
    return QLatin1Char('%') + escaped(typed) + QLatin1Char('%');
}

QString startsWithPattern(const QString &typed)
{
    return escaped(typed) + QLatin1Char('%');
}

bool installUnicodeUpper(const QSqlDatabase &db)
{
    // The type name is checked before the cast below, which holds only for a handle storing a
    // sqlite3 pointer.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!connection)
        return false;
    return sqlite3_create_function(connection, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                   nullptr, unicodeUpper, nullptr, nullptr) == SQLITE_OK;
}

} // namespace TypedFilter
