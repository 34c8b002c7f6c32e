#pragma once

#include "data/RowStatement.h"

#include <QString>
#include <QTime>
#include <QVariantList>

// The status an editor's save writes and the time line it stamps: the dates
// an event entered each stage and the days it spent in the stage before.
// Every editor of the family calls these; only the table and key differ.

// The status texts of an event.
namespace EventStatus {
inline const QString Captured = QStringLiteral("CAPTURED");
inline const QString WorkInProgress = QStringLiteral("WORK PROG");
inline const QString ClosedPending = QStringLiteral("CLOSEDPEND");
inline const QString Closed = QStringLiteral("CLOSED");
} // namespace EventStatus

// Neither "CLOSED" nor "CLOSEDPEND".
bool IsOpenStatus(const QString &status);

struct TStatusChoice
{
    QString Status;
    QString CloseTime; // "hh:mm" with "Yes", else empty
};

// The close radios: "Yes" gives "CLOSED" with the close time now; otherwise
// "No" gives "WORK PROG"; otherwise "CLOSEDPEND".
TStatusChoice StatusFromCloseRadios(bool yes, bool no, const QTime &now);

// A stored date as the time line uses it: the text when it reads as a
// "yyyy/mm/dd" date, else empty, so a date kept in another form or damaged
// never stops an event from opening or saving.
QString StoredDateText(const QString &text);

// The event's time line as loaded and as advanced by each stamp.
struct TTimeLine
{
    QString CaptureDate;
    int CaptureDays = 0;
    QString WorkInProgressDate;
    int WorkInProgressDays = 0;
    QString ClosePendDate;
    int ClosePendDays = 0;
    QString CloseDate;

    // The stored values with every date passed through StoredDateText.
    static TTimeLine FromStored(const QString &captureDate, int captureDays, const QString &wipDate,
                                int wipDays, const QString &closePendDate, int closePendDays,
                                const QString &closeDate);
};

// One stamp of the time line: a stage date and the day count it closes.
struct TTimeLineStamp
{
    QString DateColumn;
    QString DaysColumn;
    QString Date;
    int Days = 0;
    bool IsNull() const { return DateColumn.isEmpty(); }
};

// The stamp a save with status brings on the day today ("yyyy/mm/dd"), and
// line advanced by it; a null stamp when nothing is stamped (no capture date,
// or the stage was stamped before). A day count whose stage start is missing
// (an event closed straight from "CAPTURED") counts from the latest earlier
// stamped date, else it is 0; the stage date is stamped all the same.
TTimeLineStamp StampTimeLine(TTimeLine &line, const QString &status, const QString &today);

// The UPDATE of a stamp for a family's time-line table and key: the date,
// then the days.
KRowStatement TimeLineUpdate(const TTimeLineStamp &stamp, const QString &table,
                             const QString &keyColumn, int id);
