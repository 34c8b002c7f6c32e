/*
 * Checks the lookups of event ratings and the text that tells how many hours an event has left or
 * is over its target. The set-up makes a fresh database, adds the time-line tables that are absent
 * and stores a few ratings and one maintained item. Each case starts with the clock fixed at the
 * same moment, so that elapsed hours come out as exact numbers. Most of the rules stand in one
 * data table, whose rows give a time line and the text expected for it. Other cases cover failing
 * statements, a closed connection, NULL times and a moving clock.
 */
#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "services/Ratings.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using TestSupport::FreshDatabase;

// The clock of every case: 2024/03/10 12:00.
static const QDateTime Now(QDate(2024, 3, 10), QTime(12, 0));

class TestRatings : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    // exec gives back an error text, which is empty on success. A failure marks the case as failed
    // but leaves only this helper, so the caller runs on.
    void sql(const QString &text)
    {
        const QString error = m_db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // One time-line row of the family's table; an empty time stands for NULL
    // unless given as text.
    void timeLine(const QString &table, const QString &key, int id, const QString &captureDate,
                  const QString &captureTime, const QString &closeDate, const QString &closeTime)
    {
        // The id is the primary key and the cases use the same one again, so an earlier row has to
        // go before the new one is inserted.
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, key).arg(id));
        // The four dates and times go in with one arg() call, after the id has taken %3, so they
        // fill %4 to %7 together. Empty strings are stored as '', not as NULL; NULL columns are
        // covered by nullTimesCountAsEmpty.
        sql(QStringLiteral("INSERT INTO %1 (%2, CaptureDate, CaptureTime, CloseDate, CloseTime) "
                           "VALUES (%3, '%4', '%5', '%6', '%7')")
                .arg(table, key)
                .arg(id)
                .arg(captureDate, captureTime, closeDate, closeTime));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        // Of the families' tables these cases need only the time line; made
        // here should db/ not hold them.
        for (const auto &[table, key] :
             {std::pair{"M_COMPLAINT3", "COMPLAINT_ID"}, std::pair{"M_INSIDENT5", "INSIDENT_ID"},
              std::pair{"M_INSURANCE4", "INSURANCE_ID"}, std::pair{"M_AUDIT", "AUDIT_ID"}}) {
            sql(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2 INT NOT NULL PRIMARY KEY, "
                               "CaptureDate VARCHAR(10), CaptureTime VARCHAR(10), "
                               "CloseDate VARCHAR(10), CloseTime VARCHAR(10))")
                    .arg(QLatin1String(table), QLatin1String(key)));
        }
        // Target hours by rating: 168 for id 1, 24 for id 3 and 2 for id 5. Id 9 is left out on
        // purpose of the lookups, which use it as an unknown rating.
        sql("INSERT INTO M_EVENT_RATING (RATINGID, RATINGDESC, RATINGHOURS) VALUES (1, 'Low', "
            "168)");
        sql("INSERT INTO M_EVENT_RATING (RATINGID, RATINGDESC, RATINGHOURS) VALUES (3, 'Day', 24)");
        // The quote and the question mark would upset a statement that took the text unescaped or
        // read the mark as a parameter.
        sql("INSERT INTO M_EVENT_RATING (RATINGID, RATINGDESC, RATINGHOURS) VALUES (5, 'O''Neil?', "
            "2)");
        // Job 700 is on item 70 (12 hours); job 701 has no item.
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, ItemMaintHours) VALUES (70, 'Pump', 12)");
        sql("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (70, 700)");
        TestSupport::connectDataWrapper(*m_db);
    }

    void cleanupTestCase()
    {
        // The clock is shared by the whole program, so real time is restored before the rest is
        // taken down.
        Platform::Clock::setReal();
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // Needed before every case and data row, because followsTheClock moves the clock forward.
    void init() { Platform::Clock::setFixed(Now); }

    void lookups()
    {
        QCOMPARE(RatingDescription(3), QString("Day"));
        QCOMPARE(RatingDescription(9), QString(""));
        QCOMPARE(RatingIdOf("Day"), 3);
        QCOMPARE(RatingIdOf("day"), 3); // texts compare without letter case
        QCOMPARE(RatingIdOf("O'Neil?"), 5);
        QCOMPARE(RatingIdOf("Unknown"), 0);
        QCOMPARE(RatingIdOf(""), 0);
        QCOMPARE(RatingHours(1), 168);
        QCOMPARE(RatingHours(9), 0);
        QCOMPARE(ItemMaintHours(700), 12);
        QCOMPARE(ItemMaintHours(701), 0);
    }

    void lookupErrors()
    {
        // RatingIdOf gives 0 for a statement that fails, but a server out of
        // reach is no unknown rating: a save would store 0 for it.
        sql("ALTER TABLE M_EVENT_RATING RENAME TO M_EVENT_RATING_AWAY");
        // The result is kept and the table named back before anything is compared. A failed
        // comparison returns at once and would leave the later cases without their ratings.
        const int away = RatingIdOf("Day");
        sql("ALTER TABLE M_EVENT_RATING_AWAY RENAME TO M_EVENT_RATING");
        QCOMPARE(away, 0);
        QCOMPARE(RatingIdOf("Day"), 3);
        // Out of reach, it lets the error through, as the other lookups do.
        DataWrapper->Connections[2]->Close();
        QVERIFY_THROWS_EXCEPTION(KDbError, RatingIdOf("Day"));
        QVERIFY_THROWS_EXCEPTION(KDbError, RatingDescription(3));
        QVERIFY_THROWS_EXCEPTION(KDbError, RatingHours(3));
        // EventHoursText does not let the error through but gives an empty text. With rating 0 it
        // answers "No Rating" even while the connection is closed.
        QCOMPARE(EventHoursText(1, 3, "M_COMPLAINT", "CAPTURED"), QString(""));
        QCOMPARE(EventHoursText(1, 0, "M_COMPLAINT", "CAPTURED"), QString("No Rating"));
        DataWrapper->Connections[2]->Connect();
        QCOMPARE(RatingHours(3), 24);
    }

    void hoursText_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("row"); // capture date, time, close date, time; none: no row
        QTest::addColumn<QString>("expected");

        const QStringList noRow;
        QTest::newRow("no rating") << "M_COMPLAINT" << 0 << "CAPTURED"
                                   << QStringList{"2024/03/10", "01:40", "", ""} << "No Rating";
        // Job 700 has an item with 12 hours, yet without a rating those hours are not used.
        QTest::newRow("no rating, maintenance job")
            << "M_MAINT" << 0 << "CAPTURED" << QStringList{"2024/03/10", "01:40", "", ""}
            << "No Rating";
        // From 01:40 to 12:00 are 10 hours 20 minutes, counted as 10 whole hours. An event still
        // open shows one hour less than the difference: 24 - 10 - 1 = 13.
        QTest::newRow("open, 10h20m ago")
            << "M_COMPLAINT" << 3 << "WORK PROG" << QStringList{"2024/03/10", "01:40", "", ""}
            << "Hours Left: 13 Hours";
        // Exactly 24 hours are used up. That is not yet over target, so the rule for open events
        // gives 24 - 24 - 1 = -1.
        QTest::newRow("open, exactly on time")
            << "M_INSIDENT" << 3 << "CAPTURED" << QStringList{"2024/03/09", "12:00", "", ""}
            << "Hours Left: -1 Hours";
        // Over the target nothing is taken off: 30 - 24 = 6.
        QTest::newRow("open, 30 hours ago")
            << "M_INSURANCE" << 3 << "CLOSEDPEND" << QStringList{"2024/03/09", "06:00", "", ""}
            << "Over Target: 6 Hours";
        QTest::newRow("open, short times padded")
            << "M_AUDIT" << 3 << "CAPTURED" << QStringList{"2024/03/10", "9:30", "", ""}
            << "Hours Left: 21 Hours";
        // The missing hour counts as 00, so 11 whole hours have passed since 00:30: 24 - 11 - 1 =
        // 12.
        QTest::newRow("open, minutes only")
            << "M_AUDIT" << 3 << "CAPTURED" << QStringList{"2024/03/10", ":30", "", ""}
            << "Hours Left: 12 Hours";
        // Capture lies 10 hours ahead of the clock, and only the size of the gap counts.
        QTest::newRow("open, captured in the future counts the same")
            << "M_AUDIT" << 3 << "CAPTURED" << QStringList{"2024/03/10", "22:00", "", ""}
            << "Hours Left: 13 Hours";
        // Without a row no time has passed: 168 - 0 - 1 = 167.
        QTest::newRow("open, no time-line row")
            << "M_COMPLAINT" << 1 << "CAPTURED" << noRow << "Hours Left: 167 Hours";
        // An unknown rating has a target of 0 hours, so the single hour since 11:00 is already
        // over.
        QTest::newRow("open, unknown rating id")
            << "M_COMPLAINT" << 9 << "CAPTURED" << QStringList{"2024/03/10", "11:00", "", ""}
            << "Over Target: 1 Hours";
        // A closed event is measured from capture to close, whatever the clock says, and without
        // the hour taken off for open ones: 24 - 20 = 4.
        QTest::newRow("closed 20 hours after capture")
            << "M_COMPLAINT" << 3 << "CLOSED"
            << QStringList{"2024/03/01", "08:00", "2024/03/02", "04:00"} << "Hours Left: 4 Hours";
        QTest::newRow("closed 30 hours after capture")
            << "M_INSIDENT" << 3 << "CLOSED"
            << QStringList{"2024/03/01", "08:00", "2024/03/02", "14:00"} << "Over Target: 6 Hours";
        QTest::newRow("closed exactly on time")
            << "M_INSURANCE" << 3 << "CLOSED"
            << QStringList{"2024/03/01", "08:00", "2024/03/02", "08:00"} << "Hours Left: 0 Hours";
        QTest::newRow("closed without close time")
            << "M_AUDIT" << 3 << "CLOSED" << QStringList{"2024/03/01", "08:00", "", ""}
            << "No Close Time";
        QTest::newRow("closed without time-line row")
            << "M_AUDIT" << 3 << "CLOSED" << noRow << "No Close Time";
        // "Closed" is not "CLOSED", so the event counts as open and is measured against the clock.
        QTest::newRow("status compared exactly")
            << "M_AUDIT" << 3 << "Closed" << QStringList{"2024/03/10", "01:40", "", ""}
            << "Hours Left: 13 Hours";
        QTest::newRow("no capture time")
            << "M_COMPLAINT" << 3 << "CLOSED"
            << QStringList{"2024/03/01", "", "2024/03/02", "08:00"} << "No Capture Time";
        // A field of blanks and a colon is not the same as an empty one: it gives no text at all
        // instead of "No Capture Time". The rows below with impossible or unreadable dates and
        // times end the same way.
        QTest::newRow("empty time field")
            << "M_COMPLAINT" << 3 << "CAPTURED" << QStringList{"2024/03/01", "  :  ", "", ""} << "";
        QTest::newRow("date that does not exist")
            << "M_COMPLAINT" << 3 << "CAPTURED" << QStringList{"2024/02/30", "08:00", "", ""} << "";
        QTest::newRow("hour that does not exist")
            << "M_INSIDENT" << 3 << "CAPTURED" << QStringList{"2024/03/01", "25:00", "", ""} << "";
        QTest::newRow("close date not a date")
            << "M_INSIDENT" << 3 << "CLOSED"
            << QStringList{"2024/03/01", "08:00", "tomorrow", "08:00"} << "";
        // From 1990/01/01 08:00 to the fixed clock are 299692 hours, well beyond the limit.
        QTest::newRow("more than 250000 hours over")
            << "M_COMPLAINT" << 3 << "CAPTURED" << QStringList{"1990/01/01", "08:00", "", ""}
            << "Over Target: Check settings";
        // The item's 12 hours are the target, not the 24 of rating 3: 12 - 10 - 1 = 1.
        QTest::newRow("maintenance job, item hours")
            << "M_MAINT" << 3 << "WORK PROG" << QStringList{"2024/03/10", "02:00", "", ""}
            << "Hours Left: 1 Hours";
        // 24 hours against the item's 12 are 12 over; the 168 hours of rating 1 would have left
        // 144.
        QTest::newRow("maintenance job closed over item hours")
            << "M_MAINT" << 1 << "CLOSED"
            << QStringList{"2024/03/01", "08:00", "2024/03/02", "08:00"} << "Over Target: 12 Hours";
    }

    void hoursText()
    {
        QFETCH(QString, tag);
        QFETCH(int, rating);
        QFETCH(QString, status);
        QFETCH(QStringList, row);
        QFETCH(QString, expected);

        // The tag names the event family, while the time line may lie in another table with its
        // own key column. A new tag in the data rows needs an entry here as well.
        static const QHash<QString, QPair<QString, QString>> tables = {
            {"M_COMPLAINT", {"M_COMPLAINT3", "COMPLAINT_ID"}},
            {"M_INSIDENT", {"M_INSIDENT5", "INSIDENT_ID"}},
            {"M_INSURANCE", {"M_INSURANCE4", "INSURANCE_ID"}},
            {"M_AUDIT", {"M_AUDIT", "AUDIT_ID"}},
            {"M_MAINT", {"M_RD_MAINT_1", "MAINT_ID"}},
        };
        const auto [table, key] = tables.value(tag);
        const int id = 700;
        // Also done for rows without a time line, so that none is left from the row before.
        sql(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, key).arg(id));
        if (!row.isEmpty())
            timeLine(table, key, id, row[0], row[1], row[2], row[3]);
        // Starts from another date format to show that EventHoursText leaves this global at
        // yyyy/MM/dd, the form in which the dates are stored.
        ShortDateFormat = "dd.MM.yyyy";
        QCOMPARE(EventHoursText(id, rating, tag, status), expected);
        QCOMPARE(ShortDateFormat, QString("yyyy/MM/dd"));
    }

    void nullTimesCountAsEmpty()
    {
        sql("DELETE FROM M_COMPLAINT3 WHERE COMPLAINT_ID = 701");
        // Columns not named in the insert stay NULL. Capture is looked at first; once it has a
        // time, the close columns, still NULL, decide the second text.
        sql("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate) VALUES (701, '2024/03/10')");
        QCOMPARE(EventHoursText(701, 3, "M_COMPLAINT", "CAPTURED"), QString("No Capture Time"));
        sql("UPDATE M_COMPLAINT3 SET CaptureTime = '08:00' WHERE COMPLAINT_ID = 701");
        QCOMPARE(EventHoursText(701, 3, "M_COMPLAINT", "CLOSED"), QString("No Close Time"));
    }

    void followsTheClock()
    {
        sql("DELETE FROM M_AUDIT WHERE AUDIT_ID = 702");
        sql("INSERT INTO M_AUDIT (AUDIT_ID, CaptureDate, CaptureTime) VALUES (702, '2024/03/10', "
            "'11:00')");
        // One hour since 11:00: 24 - 1 - 1 = 22. The first step puts the clock at 12:59, 1 hour 59
        // minutes after capture, and the part hour is dropped. The second makes it 26 hours 59
        // minutes: 26 - 24 = 2 over.
        QCOMPARE(EventHoursText(702, 3, "M_AUDIT", "CAPTURED"), QString("Hours Left: 22 Hours"));
        Platform::Clock::advance(qint64(59) * 60 * 1000); // 11:59: still one whole hour
        QCOMPARE(EventHoursText(702, 3, "M_AUDIT", "CAPTURED"), QString("Hours Left: 22 Hours"));
        Platform::Clock::advance(qint64(25) * 3600 * 1000);
        QCOMPARE(EventHoursText(702, 3, "M_AUDIT", "CAPTURED"), QString("Over Target: 2 Hours"));
    }
};

// Needs no window system: only a core application is created.
QTEST_GUILESS_MAIN(TestRatings)
#include "tst_ratings.moc"
