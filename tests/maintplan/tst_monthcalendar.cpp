/*
 * Fills month calendar frames with dated entries and reads the finished grid back cell by cell.
 * The small readers at the top turn a grid position into text, or a day number into its cell, and
 * the cases compare texts, colours, hints and fonts through them. The first cases drive one frame
 * through ShowMonth; the last drives a group of five frames through ShowMonths and checks how it
 * shares its entries out among them. Entries must be set before the month is shown. The fixed
 * clock and the default locale are shared by the whole program, so cleanup puts them back after
 * each case.
 */
#include "editors/audit_complaint_maint/FrameDate.h"
#include "editors/audit_complaint_maint/FrameDateGroup.h"
#include "platform/core/clock.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

namespace {

// A cell without an item and an item with empty text both read as "", so comparisons built on this
// can't tell the two apart.
QString cell(const TFrameSingleDate &frame, int row, int column)
{
    const QTableWidgetItem *item = frame.DateGrid->item(row, column);
    return item ? item->text() : QString();
}

// The day numbers of one grid row, Sunday to Saturday ("" where none).
QStringList days(const TFrameSingleDate &frame, int row)
{
    QStringList texts;
    for (int column = 1; column <= 7; ++column)
        texts << cell(frame, row, column);
    return texts;
}

// Row and column of a day number in the grid; (-1, -1) when not shown.
QPoint find(const TFrameSingleDate &frame, int day)
{
    // Row 0 holds the weekday names and column 0 the week numbers, so both are left out. With
    // column 0 included, day 10 of March 2025 would be found as week 10 in row 2.
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 7; ++column)
            if (cell(frame, row, column) == QString::number(day))
                return {column, row};
    return {-1, -1};
}

QTableWidgetItem *dayCell(const TFrameSingleDate &frame, int day)
{
    // The point carries the column in x and the row in y. A day that isn't shown gives (-1, -1),
    // for which the grid has no item, and the callers use the result unchecked: ask only for days
    // of the month on show.
    const QPoint at = find(frame, day);
    return frame.DateGrid->item(at.y(), at.x());
}

} // namespace

class TestMonthCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Runs after a failed case too, so a fixed clock or a German locale can't leak into the
        // next one.
        Platform::Clock::setReal();
        QLocale::setDefault(QLocale::c());
    }

    void colourAndHintByEntryCount()
    {
        TFrameSingleDate frame;
        // Dates and texts pair up by index. The last date is also a 5th, but of April: the hint of
        // 5 March must stay "Only", which shows that the whole date is matched and not just the
        // day number.
        frame.EntryDates = {"2025/03/05", "2025/03/06", "2025/03/06", "2025/03/06", "2025/04/05"};
        frame.EntryTexts = {"Only", "First", "Second", "First"};
        frame.EntryTexts << "Next month";
        frame.ShowMonth(QDate(2025, 3, 20));

        // The background tells the number of entries: one on the 5th, several on the 6th, none on
        // the 7th, with a colour for each case.
        QCOMPARE(dayCell(frame, 5)->background().color(), QColor(0, 255, 128));
        QCOMPARE(dayCell(frame, 5)->toolTip(), QString("Only"));
        // The same text twice counts twice; texts join in list order.
        QCOMPARE(dayCell(frame, 6)->background().color(), QColor(255, 136, 136));
        QCOMPARE(dayCell(frame, 6)->toolTip(), QString("First\n\rSecond\n\rFirst"));
        QCOMPARE(dayCell(frame, 7)->background().color(), QColor(192, 220, 192));
        QCOMPARE(dayCell(frame, 7)->toolTip(), QString());

        // A second showing starts every day afresh.
        frame.EntryDates = {"2025/03/07"};
        frame.EntryTexts = {"Later"};
        frame.ShowMonth(QDate(2025, 3, 1));
        QCOMPARE(dayCell(frame, 6)->background().color(), QColor(192, 220, 192));
        QCOMPARE(dayCell(frame, 6)->toolTip(), QString());
        QCOMPARE(dayCell(frame, 7)->toolTip(), QString("Later"));
    }

    void layout_data()
    {
        // The month may be given by any of its days, as the rows below do. The first and last rows
        // list seven day texts from Sunday on; weeks lists column 0 for rows 1 to 6, with "" where
        // a row is unused.
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QStringList>("lastRow");
        QTest::addColumn<int>("lastRowIndex");
        QTest::addColumn<QStringList>("weeks");
        // Starts on a Saturday, 31 days: all six rows.
        QTest::newRow("six rows") << QDate(2025, 3, 31) << "March 2025"
                                  << QStringList{"", "", "", "", "", "", "1"}
                                  << QStringList{"30", "31", "", "", "", "", ""} << 6
                                  << QStringList{"9", "10", "11", "12", "13", "14"};
        // Weeks start on Sunday: a Sunday alone in the last row starts a
        // week of its own, numbered after its Monday.
        QTest::newRow("lone Sunday")
            << QDate(2025, 8, 1) << "August 2025" << QStringList{"", "", "", "", "", "1", "2"}
            << QStringList{"31", "", "", "", "", "", ""} << 6
            << QStringList{"31", "32", "33", "34", "35", "36"};
        // Starts on a Sunday and ends on one (a leap February): five weeks,
        // five numbers.
        QTest::newRow("Sunday to Sunday") << QDate(2032, 2, 10) << "February 2032"
                                          << QStringList{"1", "2", "3", "4", "5", "6", "7"}
                                          << QStringList{"29", "", "", "", "", "", ""} << 5
                                          << QStringList{"6", "7", "8", "9", "10", ""};
        // ISO weeks across the turn of the year: 2026/01/01 lies in week 1.
        QTest::newRow("new year") << QDate(2025, 12, 24) << "December 2025"
                                  << QStringList{"", "1", "2", "3", "4", "5", "6"}
                                  << QStringList{"28", "29", "30", "31", "", "", ""} << 5
                                  << QStringList{"49", "50", "51", "52", "1", ""};
    }

    void layout()
    {
        QFETCH(QDate, month);
        QFETCH(QString, caption);
        QFETCH(QStringList, firstRow);
        QFETCH(QStringList, lastRow);
        QFETCH(int, lastRowIndex);
        QFETCH(QStringList, weeks);
        // Names stay English whatever the locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TFrameSingleDate frame;
        // A month with six rows shown first: a shorter one leaves no old days behind.
        frame.ShowMonth(QDate(2025, 3, 1));
        frame.ShowMonth(month);
        QCOMPARE(frame.PanelDate->text(), caption);
        QCOMPARE(days(frame, 0), QStringList({"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
        QCOMPARE(days(frame, 1), firstRow);
        QCOMPARE(days(frame, lastRowIndex), lastRow);
        QStringList shownWeeks;
        // Rows past the end of the month are read as well, so a week number left over from the
        // six-row month shown first would fail the comparison.
        for (int row = 1; row <= 6; ++row)
            shownWeeks << cell(frame, row, 0);
        QCOMPARE(shownWeeks, weeks);
        if (lastRowIndex < 6)
            QCOMPARE(days(frame, 6), QStringList(7, QString()));
    }

    void groupAroundMidJanuary()
    {
        // "Today" is taken from this clock, so the bold day is known: 15 January 2025.
        Platform::Clock::setFixed(QDateTime(QDate(2025, 1, 15), QTime(9, 0)));
        TFrameGroupDate group;
        // The dates sit on the edges of the five months shown, 1 November 2024 to 31 March 2025:
        // "Too late" is one day past the end and "Too early" one day before the start. The other
        // edges are month ends, 31 January against 1 February.
        group.EntryDates = {"2024/11/30", "2025/01/30", "2025/01/31", "2025/02/01",
                            "2025/02/02", "2025/04/01", "2024/10/31"};
        group.EntryTexts = {"Nov", "Job", "Job", "Job", "Job", "Too late", "Too early"};
        group.ShowMonths(QDate(2025, 1, 15));

        // Oldest month first, the order in which the captions and entries are expected below.
        const QList<TFrameSingleDate *> frames{
            group.FrameSingleDateCurrentMin2, group.FrameSingleDateCurrentMin1,
            group.FrameSingleDateCurrent, group.FrameSingleDateCurrentPlus1,
            group.FrameSingleDateCurrentPlus2};
        QStringList captions;
        QList<QStringList> entries;
        for (TFrameSingleDate *frame : frames) {
            captions << frame->PanelDate->text();
            entries << frame->EntryDates;
        }
        QCOMPARE(captions, QStringList({"November 2024", "December 2024", "January 2025",
                                        "February 2025", "March 2025"}));
        QCOMPARE(entries, QList<QStringList>({{"2024/11/30"},
                                              {},
                                              {"2025/01/30", "2025/01/31"},
                                              {"2025/02/01", "2025/02/02"},
                                              {}}));
        // 2 February is the fifth entry of the group but the second of its frame, so its hint is
        // right only if the texts were split along with the dates.
        QCOMPARE(dayCell(*group.FrameSingleDateCurrentPlus1, 2)->toolTip(), QString("Job"));
        // MonthDate holds the first day of the earliest month shown, not of the centre month.
        QCOMPARE(group.MonthDate, QDate(2024, 11, 1));

        // The centre month: teal caption, large day numbers, today bold.
        const TFrameSingleDate &centre = *group.FrameSingleDateCurrent;
        QVERIFY(centre.IsCentreMonth);
        QCOMPARE(centre.PanelDate->palette().color(QPalette::Window), QColor(0, 128, 128));
        QCOMPARE(dayCell(centre, 15)->font().pointSize(), 12);
        QVERIFY(dayCell(centre, 15)->font().bold());
        QVERIFY(!dayCell(centre, 16)->font().bold());
        const TFrameSingleDate &before = *group.FrameSingleDateCurrentMin1;
        QVERIFY(!before.IsCentreMonth);
        QCOMPARE(before.PanelDate->palette().color(QPalette::Window), QColor(128, 128, 128));
        // The 15th of December isn't bold although today is a 15th: the full date decides.
        QCOMPARE(dayCell(before, 15)->font().pointSize(), 8);
        QVERIFY(!dayCell(before, 15)->font().bold());

        // Today in a side frame is bold there.
        Platform::Clock::setFixed(QDateTime(QDate(2025, 3, 3), QTime(9, 0)));
        // The reference centre was taken before this second showing and is read again below, so
        // ShowMonths has to refill the existing frames and not replace them.
        group.ShowMonths(QDate(2025, 1, 15));
        QVERIFY(dayCell(*group.FrameSingleDateCurrentPlus2, 3)->font().bold());
        QVERIFY(!dayCell(centre, 15)->font().bold());
    }
};

QTEST_MAIN(TestMonthCalendar)
#include "tst_monthcalendar.moc"
