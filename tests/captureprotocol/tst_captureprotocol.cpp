/*
 * Tests the shared capture helpers against a freshly created database and, for refusals, against
 * real widgets. The executable has two roles: main normally runs the test class, but when a race
 * child spec is present it runs idChild instead, so the id race is fought between separate
 * processes. The slots share m_db and the global DataWrapper, both set up once before the first
 * test. Tests that expect exact ids or row counts therefore empty the event tables first.
 */
#include "data/DataMod.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"
#include "tests/support/Race.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QtTest>

using TestSupport::FreshDatabase;

// The shared parts of every capture: ids, case numbers, stamps, refusals.
class TestCaptureProtocol : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    void sql(const QString &text) { m_db->run(text); }

    // A leftover row in one of these tables could raise the next id and break the exact numbers
    // expected below.
    void clearEvents()
    {
        for (const char *table :
             {"M_COMPLAINT", "M_INSIDENT1", "M_INSURANCE1", "M_AUDIT", "M_RD_MAINT_1"})
            sql(QString("DELETE FROM %1").arg(table));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);
    }

    void cleanupTestCase()
    {
        // The wrapper is connected to m_db, so it is released before the database object is
        // destroyed.
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // An incident id of 9000 still gives 10001, while a complaint id of 500 gives 501, so the
    // 10000 floor does not apply to complaints. In the last row the highest id is 10009, in the
    // maintenance table, which gives 10010.
    void nextEventId_data()
    {
        QTest::addColumn<QStringList>("rows"); // "table id"
        QTest::addColumn<int>("next");
        QTest::newRow("empty database") << QStringList{} << 10001;
        QTest::newRow("incidents above") << QStringList{"M_INSIDENT1 12345"} << 12346;
        QTest::newRow("incidents below 10000") << QStringList{"M_INSIDENT1 9000"} << 10001;
        QTest::newRow("small complaint id") << QStringList{"M_COMPLAINT 500"} << 501;
        QTest::newRow("maintenance highest")
            << QStringList{"M_COMPLAINT 10005", "M_RD_MAINT_1 10009", "M_AUDIT 10007",
                           "M_INSURANCE1 10002"}
            << 10010;
    }

    void nextEventId()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, next);
        clearEvents();
        // Each table names its id column differently. The row "M_INSIDENT1 12345" becomes an
        // insert of 12345 into INSIDENT_ID; a table used in the data rows but absent here would
        // yield an empty column name.
        const QMap<QString, QString> key{{"M_COMPLAINT", "COMPLAINT_ID"},
                                         {"M_INSIDENT1", "INSIDENT_ID"},
                                         {"M_INSURANCE1", "INSURANCE_ID"},
                                         {"M_AUDIT", "AUDIT_ID"},
                                         {"M_RD_MAINT_1", "MAINT_ID"}};
        for (const QString &row : rows) {
            const QStringList parts = row.split(' ');
            sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(parts[0], key[parts[0]], parts[1]));
        }
        QCOMPARE(NextEventId(), next);
        // Expecting the same number again shows that calling NextEventId does not use up an id.
        TNewEventId id;
        QCOMPARE(id.Id(), next);
        id.Release();
    }

    void caseNumbers_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("code");
        QTest::newRow("site") << ">>NTH<< North"
                              << "NTH";
        QTest::newRow("long code") << ">>NTH01<< North plant"
                                   << "NTH01";
        QTest::newRow("empty") << ""
                               << "";
    }

    void caseNumbers()
    {
        QFETCH(QString, label);
        QFETCH(QString, code);
        QCOMPARE(CodeOfLabel(label), code);
        // The id is appended to the code with no separator: NTH01 gives NTH0110001, and an empty
        // label gives just 10001.
        QCOMPARE(MakeCaseNumber(label, 10001), code + "10001");
    }

    void captureStamp_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ratingId");
        QTest::newRow("morning") << QTime(9, 5) << ""
                                 << "09:05" << 0;
        // The 59 seconds are cut off, not rounded up to 22:46.
        QTest::newRow("night") << QTime(22, 45, 59) << "High"
                               << "22:45" << 3;
        QTest::newRow("not a rating") << QTime(0, 0) << "Nope"
                                      << "00:00" << 0;
    }

    void captureStamp()
    {
        QFETCH(QTime, time);
        QFETCH(QString, rating);
        QFETCH(QString, text);
        QFETCH(int, ratingId);
        Platform::Clock::setFixed(QDateTime(QDate(2024, 2, 29), time));
        const TCaptureStamp stamp = CaptureStamp(rating);
        // The real clock returns before the comparisons because a failing QCOMPARE leaves the
        // function at once, which would keep the fixed time for later tests.
        Platform::Clock::setReal();
        QCOMPARE(stamp.CaptureDate, QString("2024/02/29"));
        QCOMPARE(stamp.CaptureTime, text);
        QCOMPARE(stamp.Rating1, ratingId);
        QCOMPARE(stamp.Rating2, ratingId);
        QCOMPARE(stamp.IsDel, QString("N"));
    }

    // The field sits on the second page of both the inner and the outer tab widget, while each
    // starts on its first page. The test passes only if both levels are switched.
    void refusalBringsFieldForward()
    {
        QTabWidget outer;
        auto *first = new QWidget;
        auto *second = new QWidget;
        outer.addTab(first, "one");
        outer.addTab(second, "two");
        auto *inner = new QTabWidget(second);
        auto *page = new QWidget;
        inner->addTab(new QWidget, "a");
        inner->addTab(page, "b");
        auto *field = new QLineEdit(page);
        outer.show();
        Platform::RecordingMessageHandler recorder;
        QVERIFY(!CaptureRefused("Please fill in the Event Time.", field));
        QCOMPARE(recorder.texts(), QStringList{"Please fill in the Event Time."});
        QCOMPARE(recorder.shown().first().kind, Platform::MessageKind::Warning);
        QCOMPARE(outer.currentWidget(), second);
        QCOMPARE(inner->currentWidget(), page);
    }

    void twoWorkstationsNeverShareAnId()
    {
        clearEvents();
        // Each child draws 40 ids and inserts a complaint under each, at the same time.
        const QString failure =
            TestSupport::runRaceChildren(TestSupport::raceSpec(*m_db), 2, 120000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT COUNT(*), COUNT(DISTINCT COMPLAINT_ID), MIN(COMPLAINT_ID), "
                     "MAX(COMPLAINT_ID) FROM M_COMPLAINT");
        q.PrepareParams();
        q.Execute();
        QVERIFY(q.Fetch());
        // Two children with 40 ids each make 80 rows. Equal total and distinct counts rule out
        // duplicates, and the range 10001 to 10080 holds exactly 80 numbers, so none was skipped.
        QCOMPARE(q.ColumnInteger(1), 80);
        QCOMPARE(q.ColumnInteger(2), 80);
        QCOMPARE(q.ColumnInteger(3), 10001);
        QCOMPARE(q.ColumnInteger(4), 10080);
    }
};

static int idChild(const QString &spec)
{
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    try {
        TestSupport::connectRaceChild(wrapper, spec, {0});
        for (int i = 0; i < 40; ++i) {
            TNewEventId id;
            TKAVIQuery &q = *wrapper.Queries[0];
            q.CloseQuery();
            q.SetSQLText("INSERT INTO M_COMPLAINT (COMPLAINT_ID, Status) VALUES (?, ?)");
            q.PrepareParams();
            q.BindInteger(1, id.Id());
            q.BindString(2, "CAPTURED");
            q.Execute();
            // Release follows the insert, so the row already counts towards the highest id when
            // the number is given up.
            id.Release();
        }
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        // main returns this value, so a failed child ends with a nonzero exit code.
        return 1;
    }
    DataWrapper = nullptr;
    return 0;
}

int main(int argc, char **argv)
{
    // The refusal test creates widgets, which need a QApplication.
    QApplication app(argc, argv);
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return idChild(child);
    TestCaptureProtocol test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_captureprotocol.moc"
