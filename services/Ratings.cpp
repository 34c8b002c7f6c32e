/*
 * Looks up rating texts, numbers and target hours, and turns an event's time line into the text
 * that tells how many hours are left or over. EventHoursText ties the parts together: it takes a
 * target in hours, reads the event's capture and close texts, converts them to milliseconds and
 * formats the whole hours between them against the target. The database reads share one query
 * object, so each result has to be taken out before the next lookup starts. Helpers raise on
 * malformed text, and EventHoursText turns that into an empty result.
 */
#include "services/Ratings.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "services/EventFamilies.h"

#include <QDate>
#include <QTime>
#include <cstdlib>

namespace {

TKAVIQuery &commonQuery()
{
    return *DataWrapper->Queries[2];
}

// The time-line statement of an event family; empty for an unknown tag.
QString timeLineStatement(const QString &tableTag)
{
    // Table and column names cannot be bound as parameters, so they come from the family list; the
    // event's number stays a bound value.
    for (const TEventFamilyInfo &f : EventFamilies()) {
        if (f.TableTag == tableTag)
            return QStringLiteral(" SELECT CaptureTime, CloseTime, CaptureDate, CloseDate FROM %1 "
                                  "WHERE %2 = ? ")
                .arg(f.TimeLineTable, f.KeyColumn);
    }
    return QString();
}

// A whole number made of the characters from..from+length-1 (leading blanks
// allowed); raises when they are not one.
int number(const QString &text, int from, int length)
{
    // A text that ends early gives a shorter or empty part, which the checks below handle. Because
    // positions are fixed, "2024/3/5" fails: its month part is "3/".
    const QString part = text.mid(from, length);
    int i = 0;
    while (i < part.size() && part.at(i) == QLatin1Char(' '))
        ++i;
    if (i == part.size())
        throw Platform::Error(QStringLiteral("'%1' is not a number.").arg(part));
    int value = 0;
    for (; i < part.size(); ++i) {
        const QChar c = part.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw Platform::Error(QStringLiteral("'%1' is not a number.").arg(part));
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// ":30" is read as "00:30" and "9:30" as "09:30".
QString padTime(QString time)
{
    if (time.indexOf(QLatin1Char(':')) == 0)
        time.prepend(QLatin1String("00"));
    if (time.indexOf(QLatin1Char(':')) == 1)
        time.prepend(QLatin1Char('0'));
    return time;
}

// A moment as milliseconds on a plain calendar, with no time zone, so a
// change to or from summer time does not add or lose an hour.
qint64 calendarMsecs(const QDate &date, const QTime &time)
{
    return date.toJulianDay() * qint64(86400000) + time.msecsSinceStartOfDay();
}

// The "yyyy/mm/dd" date at the "hh:mm" time; raises when either does not exist.
qint64 momentOf(const QString &dateText, const QString &timeText)
{
    // Only the digits at fixed positions are read, so the time must already have two hour digits;
    // seconds after the minutes are ignored.
    const QDate date(number(dateText, 0, 4), number(dateText, 5, 2), number(dateText, 8, 2));
    const int hour = number(timeText, 0, 2);
    const int minute = number(timeText, 3, 2);
    if (!date.isValid() || hour > 23 || minute > 59)
        throw Platform::Error(
            QStringLiteral("'%1 %2' is not a valid moment.").arg(dateText, timeText));
    return calendarMsecs(date, QTime(hour, minute));
}

qint64 wholeHoursBetween(qint64 a, qint64 b)
{
    // Part hours are dropped and the order of the moments does not matter: 5 h 59 min gives 5.
    return std::llabs(a - b) / 3600000;
}

// leftOffset takes the hour already begun off an open event. With target 24 and 5 h 20 min
// elapsed, elapsed is 5 and an open event shows 18, a closed one (offset 0) 19.
QString targetText(qint64 target, qint64 elapsed, qint64 leftOffset)
{
    if (target >= elapsed)
        return QStringLiteral("Hours Left: ") + QString::number(target - elapsed - leftOffset) +
               QStringLiteral(" Hours");
    if (elapsed - target <= 250000)
        return QStringLiteral("Over Target: ") + QString::number(elapsed - target) +
               QStringLiteral(" Hours");
    return QStringLiteral("Over Target: Check settings");
}

} // namespace

QString RatingDescription(int ratingId)
{
    return commonQuery().FirstString(
        QStringLiteral("SELECT RATINGDESC FROM M_EVENT_RATING WHERE RATINGID=? "), {ratingId},
        QString(QLatin1String("")));
}

// Callers must still expect a KDbError when the server is unreachable; otherwise 0 stands for both
// an unknown description and a failed lookup.
int RatingIdOf(const QString &ratingDesc)
{
    try {
        return commonQuery().FirstInteger(
            QStringLiteral("SELECT RATINGID FROM M_EVENT_RATING WHERE RATINGDESC=? "),
            {ratingDesc});
    } catch (const KDbError &error) {
        // A server out of reach is no unknown rating: saving 0 would change
        // the event's rating, and the save's next statement would wait again.
        if (error.unreachable())
            throw;
        return 0;
    } catch (const std::exception &) {
        return 0;
    }
}

int RatingHours(int ratingId)
{
    return commonQuery().FirstInteger(
        QStringLiteral("SELECT RATINGHOURS FROM M_EVENT_RATING WHERE RATINGID=? "), {ratingId});
}

int ItemMaintHours(int maintId)
{
    TKAVIQuery &q = commonQuery();
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("select Distinct(IM.ItemMaintHours) from M_ITEM_MASTER IM, "
                       "M_ITEM_MAINT MIM WHERE MIM.ItemID = IM.ItemID AND MIM.Maint_ID = ? "));
    q.PrepareParams();
    q.BindInteger(1, maintId);
    q.Execute();
    if (!q.Fetch())
        return 0;
    // Only a value that cannot be read as a whole number becomes 0 here; errors from running the
    // statement go to the caller.
    try {
        return q.ColumnInteger(1);
    } catch (const std::exception &) {
        return 0;
    }
}

QString EventHoursText(int eventId, int ratingId, const QString &tableTag, const QString &status)
{
    // The rest of the program reads dates as year/month/day from here on.
    SetShortDateFormatYMD();
    if (ratingId < 1)
        return QStringLiteral("No Rating");
    try {
        // Read before the time line, since both use the same query and this lookup would close a
        // result still being read.
        const qint64 target =
            tableTag == QLatin1String("M_MAINT") ? ItemMaintHours(eventId) : RatingHours(ratingId);
        const QDateTime now = Platform::Clock::now();
        const qint64 current = calendarMsecs(now.date(), now.time());
        // With an unknown tag or no row, start stays at now and elapsed is 0, so an open event
        // with target 24 shows 23 hours left.
        qint64 start = current;
        QString closeTime;
        QString closeDate;

        const QString sql = timeLineStatement(tableTag);
        if (!sql.isEmpty()) {
            TKAVIQuery &q = commonQuery();
            q.CloseQuery();
            q.SetSQLText(sql);
            q.PrepareParams();
            q.BindInteger(1, eventId);
            q.Execute();
            if (q.Fetch()) {
                const QString captureTime = q.ColumnString(1);
                closeTime = q.ColumnString(2);
                const QString captureDate = q.ColumnString(3);
                closeDate = q.ColumnString(4);
                if (captureTime.isEmpty())
                    return QStringLiteral("No Capture Time");
                start = momentOf(captureDate, padTime(captureTime));
            }
        }

        if (status != QLatin1String("CLOSED"))
            return targetText(target, wholeHoursBetween(current, start), 1);
        // Also reached for a closed event whose row was not found, as closeTime is then still
        // empty.
        if (closeTime.isEmpty())
            return QStringLiteral("No Close Time");
        const qint64 end = momentOf(closeDate, padTime(closeTime));
        return targetText(target, wholeHoursBetween(end, start), 0);
    } catch (const std::exception &) {
        return QString(QLatin1String(""));
    }
}
