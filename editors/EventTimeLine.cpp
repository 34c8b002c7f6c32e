/*
 * Works out the status a save stores and the stage date and day count that go with it.
 * StampTimeLine takes that status and a TTimeLine cleaned by FromStored, advances the line in
 * memory and returns the one date and one day count to store, which TimeLineUpdate turns into an
 * UPDATE. The caller has to test IsNull before that last step, because a null stamp carries no
 * column names.
 */
#include "editors/EventTimeLine.h"

#include "services/Commontrn.h"

#include <QDate>

bool IsOpenStatus(const QString &status)
{
    return status != EventStatus::Closed && status != EventStatus::ClosedPending;
}

TStatusChoice StatusFromCloseRadios(bool yes, bool no, const QTime &now)
{
    if (yes)
        return {EventStatus::Closed, now.toString(QStringLiteral("HH:mm"))};
    return {no ? EventStatus::WorkInProgress : EventStatus::ClosedPending, QStringLiteral("")};
}

namespace {

QDate readDate(const QString &text)
{
    if (text.size() != 10)
        return {};
    try {
        return TextToDate(text);
    } catch (const std::exception &) {
        return {};
    }
}

// Days from the first readable start to end; 0 when there is none.
int daysFrom(std::initializer_list<QString> starts, const QString &end)
{
    // The starts are tried in order of preference. With an empty first start, a second of
    // 2024/03/01 and an end of 2024/03/05, the first is skipped and the result is 4. An unreadable
    // end gives 0, since daysTo does so for an invalid date.
    for (const QString &start : starts) {
        const QDate from = readDate(start);
        if (from.isValid())
            return int(from.daysTo(readDate(end)));
    }
    return 0;
}

} // namespace

QString StoredDateText(const QString &text)
{
    return readDate(text).isValid() ? text : QStringLiteral("");
}

TTimeLine TTimeLine::FromStored(const QString &captureDate, int captureDays, const QString &wipDate,
                                int wipDays, const QString &closePendDate, int closePendDays,
                                const QString &closeDate)
{
    return {StoredDateText(captureDate),   captureDays,   StoredDateText(wipDate),  wipDays,
            StoredDateText(closePendDate), closePendDays, StoredDateText(closeDate)};
}

TTimeLineStamp StampTimeLine(TTimeLine &line, const QString &status, const QString &today)
{
    if (line.CaptureDate.isEmpty())
        return {};
    // Testing for an empty date keeps a second save in the same status from restarting the stage.
    if (status == EventStatus::WorkInProgress && line.WorkInProgressDate.isEmpty()) {
        line.WorkInProgressDate = today;
        line.CaptureDays = daysFrom({line.CaptureDate}, today);
        return {QStringLiteral("WorkInProgressDate"), QStringLiteral("CaptureDays"), today,
                line.CaptureDays};
    }
    if (status == EventStatus::ClosedPending && line.ClosePendDate.isEmpty()) {
        line.ClosePendDate = today;
        line.WorkInProgressDays = daysFrom({line.WorkInProgressDate, line.CaptureDate}, today);
        return {QStringLiteral("ClosePendDate"), QStringLiteral("WorkInProgressDays"), today,
                line.WorkInProgressDays};
    }
    // The close date has no such test, so each save as "CLOSED" stamps the date and the days
    // again.
    if (status == EventStatus::Closed) {
        line.CloseDate = today;
        if (!line.ClosePendDate.isEmpty()) {
            line.ClosePendDays = daysFrom({line.ClosePendDate}, today);
            return {QStringLiteral("CloseDate"), QStringLiteral("ClosePendDays"), today,
                    line.ClosePendDays};
        }
        // Without a close-pending date it is the work stage that ends here: captured on
        // 2024/05/01, never marked in progress and closed on 2024/05/08 gives WorkInProgressDays
        // 7.
        line.WorkInProgressDays = daysFrom({line.WorkInProgressDate, line.CaptureDate}, today);
        return {QStringLiteral("CloseDate"), QStringLiteral("WorkInProgressDays"), today,
                line.WorkInProgressDays};
    }
    return {};
}

KRowStatement TimeLineUpdate(const TTimeLineStamp &stamp, const QString &table,
                             const QString &keyColumn, int id)
{
    return KRowStatement::Update(table)
        .set(stamp.DateColumn, stamp.Date)
        .set(stamp.DaysColumn, stamp.Days)
        .where(keyColumn, id);
}
