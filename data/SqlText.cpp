/*
 * Rewrites the text of SQL statements without holding state between calls. The marker and Div
 * rewriters each pass a lambda to one scanner, which hands them only the positions outside quoted
 * literals. Text is copied in stretches: copied is the first index not yet in the output, so a
 * match appends what lies before it, then its replacement, and the tail follows after the scan.
 * asLines works apart from the scanner and changes line ends everywhere, inside quotes too.
 */
#include "data/SqlText.h"

#include <QStringList>

namespace SqlText {

namespace {

// A null QChar means that open starts no literal, which the scanner takes as a character to visit.
QChar closingQuote(QChar open)
{
    switch (open.unicode()) {
    case '\'':
    case '"':
    case '`':
        return open;
    case '[':
        return QLatin1Char(']');
    default:
        return QChar();
    }
}

// Calls visit(i) for every index outside quoted literals; visit may return how
// many characters it consumed (0 or 1 for the character itself).
void walkUnquoted(const QString &sql, const std::function<int(int)> &visit)
{
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar close = closingQuote(sql.at(i));
        if (!close.isNull()) {
            // Skip the literal; a doubled closing quote stands for itself.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    if (j + 1 < n && sql.at(j + 1) == close && close != QLatin1Char(']')) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A literal that is never closed leaves j at n, so the scan ends here and the rest of
            // the text counts as quoted.
            i = j + 1;
            continue;
        }
        const int used = visit(i);
        // Moving on by at least 1 keeps the loop from standing still when visit returns 0.
        i += used > 0 ? used : 1;
    }
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

} // namespace

// For example, "a=? AND b='?'" gives "a=:FIELD1 AND b='?'" and a count of 1.
QString numberMarkers(const QString &sql, int *count)
{
    QString out;
    out.reserve(sql.size() + 32);
    int counter = 0;
    int copied = 0;
    walkUnquoted(sql, [&](int i) {
        if (sql.at(i) == QLatin1Char('?')) {
            out += QStringView(sql).mid(copied, i - copied);
            out += QLatin1String(":FIELD") + QString::number(++counter);
            copied = i + 1;
        }
        return 1;
    });
    out += QStringView(sql).mid(copied);
    if (count)
        *count = counter;
    return out;
}

// order must not be null; it is not cleared first, so the numbers follow whatever it already
// holds. A marker used twice is listed twice, one entry for each "?".
QString positionalMarkers(const QString &sql, QList<int> *order)
{
    static const QLatin1String marker(":FIELD");
    QString out;
    out.reserve(sql.size());
    int copied = 0;
    walkUnquoted(sql, [&](int i) {
        if (sql.at(i) != QLatin1Char(':') || QStringView(sql).mid(i, 6) != marker)
            return 1;
        int j = i + 6;
        while (j < sql.size() && sql.at(j).isDigit())
            ++j;
        // A marker needs a digit and must end there: ":FIELD" and ":FIELD1A" stay as they are. For
        // ":FIELD12", j - i is 8 and the two digits give 12.
        if (j == i + 6 || (j < sql.size() && isWordChar(sql.at(j))))
            return 1;
        out += QStringView(sql).mid(copied, i - copied);
        out += QLatin1Char('?');
        order->append(QStringView(sql).mid(i + 6, j - i - 6).toInt());
        copied = j;
        return j - i;
    });
    out += QStringView(sql).mid(copied);
    return out;
}

QString quoteDivForMySql(const QString &sql)
{
    QString out;
    int copied = 0;
    walkUnquoted(sql, [&](int i) {
        const QChar c = sql.at(i);
        if (!isWordChar(c))
            return 1;
        // The whole word is taken at once and skipped when it does not match, so the "div" in
        // "divide" or "mydiv" is never tested alone.
        int j = i;
        while (j < sql.size() && isWordChar(sql.at(j)))
            ++j;
        const bool afterDot = i > 0 && sql.at(i - 1) == QLatin1Char('.');
        if (j - i == 3 && !afterDot &&
            QStringView(sql).mid(i, 3).compare(QLatin1String("div"), Qt::CaseInsensitive) == 0) {
            out += QStringView(sql).mid(copied, i - copied);
            out += QLatin1String("`Div`");
            copied = j;
        }
        return j - i;
    });
    // A match sets copied to at least 3, so 0 means that nothing was replaced.
    if (copied == 0)
        return sql;
    out += QStringView(sql).mid(copied);
    return out;
}

QString asLines(const QString &sql)
{
    if (sql.isEmpty())
        return sql;
    QString normal = sql;
    // CR LF must go first; otherwise its CR would become a second line feed and add an empty line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One final line end is dropped because the return adds it again: "a\nb" and "a\nb\n" both end
    // up as two lines.
    if (normal.endsWith(QLatin1Char('\n')))
        normal.chop(1);
    QStringList lines = normal.split(QLatin1Char('\n'));
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

} // namespace SqlText
