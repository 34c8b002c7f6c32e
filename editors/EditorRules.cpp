/*
 * Holds the rules behind the editors' fields as plain functions on values: they touch no widget
 * and keep no state. Cost texts pass through CostText while being edited, CostValue turns them
 * into numbers and CostTotal adds those up.
 */
#include "editors/EditorRules.h"

#include "editors/EventTimeLine.h"
#include "services/Commontrn.h"

bool HasRole(const QString &userCode, const QString &storedCode)
{
    return !storedCode.isEmpty() && storedCode.toUpper() == userCode.toUpper();
}

// Without a point, left(-1) returns the whole text. "2147483648" is one too large and loses its
// last digit, giving "214748364".
QString CostText(const QString &text)
{
    QString digits;
    // Whole rands: cents after a point are left out, never run on into the rands.
    for (QChar c : text.left(text.indexOf(QLatin1Char('.'))))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    // Leading zeros do not count towards the size of the number.
    while (!digits.isEmpty()) {
        bool ok = false;
        // Up to 18 digits fit a qint64; a longer text skips the conversion and is cut.
        const qint64 value = digits.size() <= 18 ? digits.toLongLong(&ok) : -1;
        if (ok && value <= MaxCostValue)
            break;
        digits.chop(1);
    }
    return digits;
}

int CostValue(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // toLongLong accepts a leading plus sign, so it is refused separately.
    if (!ok || value < 0 || value > MaxCostValue || text.startsWith(QLatin1Char('+')))
        return 0;
    return int(value);
}

qint64 CostTotal(const QList<int> &costs)
{
    qint64 total = 0;
    for (int cost : costs)
        total += cost;
    return total;
}

QDateTime SpinYear(const QDateTime &value, bool up)
{
    return value.addMonths(up ? 12 : -12);
}

QDate PickerDate(const QString &stored, const QDate &today)
{
    const QString text = StoredDateText(stored);
    return text.isEmpty() ? today : TextToDate(text);
}

QStringList MemoLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    // One final break is dropped: "a\n" gives one line, "a\n\n" gives "a" and an empty line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString LargeViewCaption(const QString &title)
{
    return QStringLiteral("Large View for -- ") + title + QLatin1Char('.');
}

bool OpensLargeView(bool doubleClick, bool readOnly)
{
    return doubleClick && !readOnly;
}
