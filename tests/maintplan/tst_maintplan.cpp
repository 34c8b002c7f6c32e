/*
 * Checks the maintenance plan on a database of its own: the due rule, the list of due items, the
 * jobs created from it, and the dialogs that find and schedule artisans. The program has two
 * roles: main() runs the suite, unless it finds a child spec, in which case the process is one
 * workstation of a race and runs raceChild(). The cases share the rows that initTestCase() stores,
 * so a case that adds jobs, items or artisans removes them again, and later cases rely on that.
 * Expected values follow from the seeded rows and a fixed clock, so changing a seeded row shifts
 * results in several cases.
 */
#include "editors/audit_complaint_maint/ArtisanJobs.h"
#include "editors/audit_complaint_maint/ArtisanSchedule.h"
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "editors/audit_complaint_maint/FrameDate.h"
#include "editors/audit_complaint_maint/FrameDateGroup.h"
#include "editors/audit_complaint_maint/MaintShelf.h"
#include "services/CaptureProtocol.h"
#include "services/MaintenanceDue.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LossyLink.h"
#include "tests/support/Race.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QToolButton>
#include <QtTest>

namespace {

const QColor Green(12, 211, 126);
// Parent and children are the same program and so share this count: the children loop to it, and
// the parent expects 2 * 15 = 30 jobs or 15 rows, depending on the mode.
constexpr int RaceJobs = 15;
// With RaceJobs at 15 these are items 20 to 34, clear of the seeded items 1 to 5, so the clean-up
// by ItemID >= RaceItem leaves the seeded ones alone.
constexpr int RaceItem = 20; // the first of the items the "ask" race creates jobs for
// Lies above the seeded jobs 500 to 503, so deleting artisan rows from this number upwards keeps
// theirs.
constexpr int RaceJob = 700; // the job the "artisans" race adds to

// Each grid row as its texts, keyed by its first cell.
QMap<QString, QStringList> gridRows(const QTableWidget *grid)
{
    // The map sorts by key, so a comparison ignores the order of the grid's rows. A case that
    // cares about order has to look at the grid itself.
    QMap<QString, QStringList> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < grid->columnCount(); ++column)
            texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        // A second row with the same first cell replaces the earlier one, so duplicates do not
        // show up in the result.
        rows.insert(texts.first(), texts);
    }
    return rows;
}

// Finds the first row whose first cell equals the text exactly, or -1. Callers look the row up
// again after the list has been reloaded, as rows may have moved.
int rowOf(const QTableWidget *grid, const QString &first)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->item(row, 0) && grid->item(row, 0)->text() == first)
            return row;
    return -1;
}

// The entries of the five month frames, earliest month first.
QList<QStringList> calendarEntries(const TFrameGroupDate *group)
{
    // Index 2 is the current month. With today in March 2024 the five lists stand for January to
    // May.
    return {group->FrameSingleDateCurrentMin2->EntryDates,
            group->FrameSingleDateCurrentMin1->EntryDates,
            group->FrameSingleDateCurrent->EntryDates,
            group->FrameSingleDateCurrentPlus1->EntryDates,
            group->FrameSingleDateCurrentPlus2->EntryDates};
}

} // namespace

// Items due for service, the jobs made from them, and the artisan dialogs
// that staff a job, on a fixture of items, jobs and artisans. Today is
// 2024/03/10 14:05.
class TestMaintPlan : public QObject, public EditorTest::Fixture
{
    Q_OBJECT

    int count(const QString &select) { return rows(select).at(0).at(0).toInt(); }

private Q_SLOTS:
    // QtTest runs this once before the cases, and a failure here keeps them from running. The rows
    // go in first; setUp() then returns an error text, empty when the fixture is ready.
    void initTestCase()
    {
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        // The last column is the site's investigator. It is blank here so that createJobRefused()
        // has an item, number 2, for which no job can be made.
        sql("INSERT INTO M_SITE VALUES ('NTH02', 'NTH', 'Airport Warehouse', 'OIC1', '')");
        addUsers({"INV1"});
        // The quote in a surname is doubled for the SQL literal, so O'Neil is stored with a single
        // one. The id also fills the two first names, which gives "N1 ART1" and "N2 ART1".
        auto artisan = [this](const char *id, const char *surname, const char *flag) {
            sql(QString("INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1, NAME2, ARTISAN, TITLE) "
                        "VALUES ('%1', '%2', 'N1 %1', 'N2 %1', '%3', 'Mr')")
                    .arg(id, QString(surname).replace("'", "''"), flag));
        };
        artisan("ART1", "O'Neil", "Y");
        artisan("ART2", "Smith", "Y");
        artisan("ART3", "smithers", "Y");
        // Not flagged as an artisan, yet the surname would match a search for "SMI": the finder
        // must leave this row out because of the flag.
        artisan("EMP1", "Smithson", "N");

        // Dates are stored as text, with an empty string for none. Worked for today, 2024/03/10:
        // item 1 counts 30 days from 2024/02/01 to 2024/03/02, 8 days ago; item 2 reaches
        // 2024/03/10 exactly; the cycle of item 5 runs to 2024/03/31, so its 5 days come from the
        // manual date.
        auto item = [this](int id, const char *desc, const char *site, const char *commence,
                           int cycle, const char *manual) {
            sql(QString("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, RegionCode, "
                        "SiteCode, ServiceCommenceDate, CyclicServiceInterval, "
                        "ManualServiceIntervalDate) VALUES (%1, '%2', 'PIN-%1', 'NTH', '%3', "
                        "'%4', %5, '%6')")
                    .arg(id)
                    .arg(desc, site, commence)
                    .arg(cycle)
                    .arg(manual));
        };
        // Due 8 days: the newest closed job (flagged deleted) restarted the cycle on 02/01.
        item(1, "Compressor", "NTH01", "2024/01/01", 30, "");
        // Due today, no job yet; its site has no investigator.
        item(2, "Press", "NTH02", "2024/02/09", 30, "");
        // A cycle of 0 days is never due, manual date or not.
        item(3, "Lathe", "NTH01", "2024/01/01", 0, "2024/01/01");
        // No dates at all.
        item(4, "Crane", "NTH01", "", 10, "");
        // Due by its manual date only, 5 days.
        item(5, "Drill", "NTH01", "2024/03/01", 30, "2024/03/05");

        // The number fills both MAINT_ID and the end of the case number, so job 502 becomes
        // NTH01502. Each job made here is linked to item 1.
        auto job = [this](int id, const char *status, const char *closeDate, const char *isDel,
                          const char *start, const char *end) {
            sql(QString("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CLoseDate, IsDEL, "
                        "MaintStartDate, MaintEndDate, CaseNumber) VALUES (%1, '%2', '%3', '%4', "
                        "'%5', '%6', 'NTH01%1')")
                    .arg(id)
                    .arg(status, closeDate, isDel, start, end));
            sql(QString("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (1, %1)").arg(id));
        };
        // Of these four jobs, 502 alone is neither CLOSED nor flagged deleted, which fits the one
        // open event that itemsDueList() expects for item 1.
        job(500, "CLOSED", "2024/01/15", "N", "", "");
        job(501, "CLOSED", "2024/02/01", "Y", "2023/12/31", "2024/01/01");
        job(502, "CLOSEDPEND", "", "N", "2024/02/28", "2024/03/02");
        job(503, "WORK PROG", "", "Y", "", "");
        // Job 501 is the newest closed job of item 1, which makes ART1 the "Last Artisan" in the
        // finder. ART2 is on 500, which has no dates and so books no days, and on 502, which is
        // not closed.
        sql("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES (501, 'ART1')");
        sql("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES (500, 'ART2')");
        sql("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES (502, 'ART2')");
        sql("INSERT INTO M_ARTISAN_ITEM (ItemID, Artisan) VALUES (1, 'ART3')");

        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
    }

    void cleanupTestCase() { tearDown(); }

    // Cases count the rows of these two tables from zero, so what an earlier case wrote there must
    // be gone. The job tables are not named here, hence the DELETE statements at the end of the
    // cases that fill them.
    void init() { startCase({"M_EMAIL", "K_SYSTEM_AUDIT"}); }
    void cleanup()
    {
        endCase();
        // Events still queued are delivered here, so they do not run in the middle of the next
        // case.
        QCoreApplication::processEvents();
    }

    // ------------------------------------------------------------- due rule

    void dueRule_data()
    {
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("cycle");
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("days");
        // Now is 2024/06/10 12:00.
        QTest::newRow("manual date only") << "2024/06/03"
                                          << "" << 30 << true << 7;
        // Neither date has come: the manual one is tomorrow, and 30 days from 2024/06/01 end on
        // 2024/07/01.
        QTest::newRow("manual date ahead") << "2024/06/11"
                                           << "2024/06/01" << 30 << false << 0;
        // 2024/05/01 plus 30 days is 2024/05/31, 10 days before 2024/06/10.
        QTest::newRow("cycle only") << ""
                                    << "2024/05/01" << 30 << true << 10;
        // The manual date alone would give 2 days; the cycle, which ended on 2024/05/31, gives the
        // expected 10.
        QTest::newRow("both: the cycle counts") << "2024/06/08"
                                                << "2024/05/01" << 30 << true << 10;
        QTest::newRow("cycle due on the day") << ""
                                              << "2024/05/11" << 30 << true << 0;
        QTest::newRow("manual date on the day") << "2024/06/10"
                                                << "" << 30 << true << 0;
        // Both dates are long past, so a result of not due can come from the interval alone. Item
        // 3 of the fixture is the same case seen through the list.
        QTest::newRow("interval 0") << "2024/01/01"
                                    << "2023/01/01" << 0 << false << 0;
        QTest::newRow("no dates") << ""
                                  << "" << 30 << false << 0;
    }

    void dueRule()
    {
        QFETCH(QString, manual);
        QFETCH(QString, base);
        QFETCH(int, cycle);
        QFETCH(bool, due);
        QFETCH(int, days);
        // The clock stands at noon, so a date that falls today must still give 0 days: whole dates
        // count, not hours.
        const MaintenanceDueState state =
            MaintenanceItemDue(manual, base, cycle, QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
        QCOMPARE(state.Due, due);
        QCOMPARE(state.DaysOverdue, days);
    }

    void itemsDueList()
    {
        TfrmMaintShelf form;
        form.show();
        QCOMPARE(form.windowTitle(), QString("Maintenance Inteval"));
        // Items 3 and 4 are missing from the expected map, so listing either one fails. The third
        // column is the date the cycle counts from: for item 1 that is the closing date
        // 2024/02/01, not the commencement date 2024/01/01.
        QCOMPARE(
            gridRows(form.ProfGrid1),
            (QMap<QString, QStringList>{
                {"1", {"1", "Compressor", "2024/02/01", "8", "2024/02/01", "30 days", "", "1"}},
                {"2", {"2", "Press", "2024/02/09", "0", "", "30 days", "", "0"}},
                {"5", {"5", "Drill", "2024/03/01", "5", "", "30 days", "2024/03/05", "0"}}}));
        // In the order of the table: an empty "Last Maintained" after a filled one.
        QCOMPARE(form.ProfGrid1->item(1, 0)->text(), QString("2"));
    }

    // ------------------------------------------------------------- new jobs

    void createJob()
    {
        TfrmMaintShelf form;
        form.show();
        // The current row decides which item the button creates a job for.
        form.ProfGrid1->setCurrentCell(rowOf(form.ProfGrid1, "5"), 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);

        // The case number is the site code followed by the job number: NTH01 and 10001.
        QCOMPARE(messages->texts(),
                 QStringList({"Maintenance Successfully logged. Case Number is: NTH0110001",
                              "Email was sent."}));
        // New jobs are numbered from 10001 although the highest seeded one is 503, so MAINT_ID >
        // 10000 picks out exactly what the case created. "<null>" stands for an SQL NULL as
        // opposed to an empty text: a new job has no start or end date yet.
        QCOMPARE(rows("SELECT MAINT_ID, Status, MaintType, Rating1, Rating2, DeptName, DeptCell, "
                      "TakenBy, Region, Site, InsidentInvestigator, MaintDate, MaintTime, "
                      "ProblemDescription1, ProblemDescription2, CaptureDate, CaptureTime, IsDel, "
                      "CaseNumber, MaintDesc, MaintStartDate, MaintEndDate FROM M_RD_MAINT_1 "
                      "WHERE MAINT_ID > 10000"),
                 QList<QStringList>(
                     {{"10001",      "CAPTURED",
                       "Scheduled",  "0",
                       "0",          ">>NTH01<< North Plant",
                       "",           "INV1",
                       "NTH",        "NTH01",
                       "INV1",       "2024/03/10",
                       "14:05",      "",
                       "",           "2024/03/10",
                       "14:05",      "N",
                       "NTH0110001", "This request was generated via the machine maintenance plan.",
                       "<null>",     "<null>"}}));
        QCOMPARE(rows("SELECT ItemID FROM M_ITEM_MAINT WHERE MAINT_ID = 10001"),
                 QList<QStringList>({{"5"}}));
        QCOMPARE(
            rows("SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails FROM "
                 "K_SYSTEM_AUDIT WHERE TheScreenCode = 'MaintShelf'"),
            QList<QStringList>({{"KAdminV4", "MaintShelf", "Maintenance Added", "ID: 10001"}}));
        const QList<QStringList> mail = rows("SELECT TOADDRESS, SUBJECT, BODY FROM M_EMAIL");
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail.first().mid(0, 2),
                 QStringList({"inv1@example.org", "Rendak CASE for your Attention."}));
        QVERIFY(mail.first().at(2).contains(" The Case Number is: NTH0110001"));
        // The form has reloaded its list by itself after storing, so the open event shows without
        // the form being opened again.
        QCOMPARE(form.ProfGrid1->item(rowOf(form.ProfGrid1, "5"), 7)->text(), QString("1"));

        // With a job open the user is asked; No writes nothing, Yes a second job.
        messages->clear();
        // The answer has to be queued before the click, because the question is asked and answered
        // while the click is being handled.
        messages->answerNext(Platform::No);
        form.ProfGrid1->setCurrentCell(rowOf(form.ProfGrid1, "5"), 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList({"There are already open events for this item.  "
                                                 "Do you wish to add another event?"}));
        QCOMPARE(messages->shown().first().kind, Platform::MessageKind::Confirmation);
        QCOMPARE(count("SELECT COUNT(*) FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000"), 1);

        messages->clear();
        messages->answerNext(Platform::Yes);
        form.ProfGrid1->setCurrentCell(rowOf(form.ProfGrid1, "5"), 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // Index 0 is the question, so the result is at index 1; the message about the e-mail after
        // it is left out of the comparison.
        QCOMPARE(messages->texts().mid(1, 1),
                 QStringList({"Maintenance Successfully logged. Case Number is: NTH0110002"}));
        QCOMPARE(rows("SELECT ItemID FROM M_ITEM_MAINT WHERE MAINT_ID = 10002"),
                 QList<QStringList>({{"5"}}));
        QCOMPARE(form.ProfGrid1->item(rowOf(form.ProfGrid1, "5"), 7)->text(), QString("2"));
        // Later cases expect numbering to begin at 10001 again and item 5 to have no open event,
        // so both jobs and their links have to go.
        sql("DELETE FROM M_ITEM_MAINT WHERE MAINT_ID > 10000");
        sql("DELETE FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000");
    }

    void createJobRefused()
    {
        TfrmMaintShelf form;
        form.show();
        // The site of item 2 has no investigator.
        form.ProfGrid1->setCurrentCell(rowOf(form.ProfGrid1, "2"), 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(
            messages->texts(),
            QStringList({"This item has no department conducting investigation Investigator."}));

        // A job row that cannot be stored stops the creation: nothing else is written.
        messages->clear();
        // A trigger makes the database itself refuse the insert, so the form goes through its real
        // error path. The two database types need different statements for it.
        if (TestSupport::isMariaDb())
            sql("CREATE TRIGGER NoJobs BEFORE INSERT ON M_RD_MAINT_1 FOR EACH ROW "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
        else
            sql("CREATE TRIGGER NoJobs BEFORE INSERT ON M_RD_MAINT_1 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        form.ProfGrid1->setCurrentCell(rowOf(form.ProfGrid1, "5"), 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        // Dropped before the checks: a failing QCOMPARE leaves the function at once, and the
        // trigger would then block the jobs of later cases.
        sql("DROP TRIGGER NoJobs");
        QCOMPARE(messages->texts(), QStringList({"Error on M_MAINT"}));
        QCOMPARE(count("SELECT COUNT(*) FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM M_ITEM_MAINT WHERE MAINT_ID > 10000"), 0);
        // The count covers both attempts above, the one without an investigator and the one the
        // trigger stopped.
        QCOMPARE(count("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM M_EMAIL"), 0);
    }

    // A job told "not known" (the COMMIT's answer lost, the server then out
    // of reach), then created again: the job is found, nothing is asked or
    // stored again, and the investigator's notice goes out once.
    void jobNotKnownIsLookedFor()
    {
        if (!TestSupport::isMariaDb())
            QSKIP("a lost answer needs a server connection");
        // The application talks to the server through this link, which can drop a chosen answer.
        // The checks that count rows while the link is down depend on reaching the database some
        // other way.
        TestSupport::LossyLink link(db->host());
        QVERIFY2(link.error().isEmpty(), qPrintable(link.error()));
        auto connectTo = [&](const QString &host) {
            for (int i : {0, 1, 2, 3, 6})
                DataWrapper->Connections[i]->Configure(db->dbType(), host, db->database(),
                                                       db->user());
            DataWrapper->Connections[0]->Connect();
        };
        connectTo(link.host());
        // Runs on any way out, including a failed check. It is declared after the link and so runs
        // before the link is destroyed: the hook, which refers to the link, is cleared and the
        // connection goes back to the real host first.
        auto back = qScopeGuard([&] {
            KTransaction::BeforeCommitForTests = nullptr;
            connectTo(db->host());
            sql("DELETE FROM M_ITEM_MAINT WHERE MAINT_ID > 10000");
            sql("DELETE FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000");
        });
        TfrmMaintShelf form;
        form.show();
        auto create = [&] {
            form.ProfGrid1->setCurrentCell(rowOf(form.ProfGrid1, "5"), 1);
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        };
        // Armed right before the COMMIT, so that the answer lost is the COMMIT's own and not that
        // of an earlier statement. This leaves the job stored while the form cannot know it.
        KTransaction::BeforeCommitForTests = [&] { link.loseNextAnswer(true); };
        create();
        // Cleared straight away so that the second creation commits undisturbed.
        KTransaction::BeforeCommitForTests = nullptr;
        // Without a lost answer the rest of the case would prove nothing.
        QVERIFY(link.answerLost());
        link.turnAway(false);
        // (The list, read again with the server still out of reach, says so.)
        const QString told = messages->texts().value(0);
        QVERIFY2(told.startsWith("It is not known whether the event was saved") &&
                     told.contains("NTH0110001"),
                 qPrintable(told));
        // The server may finish the COMMIT some time after the client has lost the connection, so
        // the count is polled for up to 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(count("SELECT COUNT(*) FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000"),
                                  1, 10000);
        // No notice goes out while the outcome is unknown; it follows when the job is found below.
        QCOMPARE(count("SELECT COUNT(*) FROM M_EMAIL"), 0);

        // The list shown again, the server back; the job created again.
        form.ListItems();
        messages->clear();
        // No answer is queued this time: although item 5 now has an open job, it is recognised as
        // the one from the first attempt and leads to a message, not to the question.
        create();
        QCOMPARE(messages->texts().value(0), SpawnFoundStoredText({"NTH0110001"}));
        QCOMPARE(count("SELECT COUNT(*) FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000"), 1);
        // One link and one audit row, like the single job, show that the second attempt added no
        // further copy.
        QCOMPARE(count("SELECT COUNT(*) FROM M_ITEM_MAINT WHERE MAINT_ID > 10000"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone = 'Maintenance "
                       "Added'"),
                 1);
        const QList<QStringList> mail = rows("SELECT TOADDRESS, BODY FROM M_EMAIL");
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail.first().first(), QString("inv1@example.org"));
        QVERIFY(mail.first().at(1).contains(" The Case Number is: NTH0110001"));
    }

    // The list was read before another workstation stored a job for the
    // item: "Open Events" still shows 0, yet the user is asked, as the jobs
    // are counted at the click. No writes nothing; Yes the job.
    void jobStoredElsewhereSinceListed_data()
    {
        // The answer travels as an int, since QtTest can print and store that type without a
        // registration of its own.
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(Platform::No);
        QTest::newRow("Yes") << int(Platform::Yes);
    }

    void jobStoredElsewhereSinceListed()
    {
        QFETCH(int, answer);
        TfrmMaintShelf form;
        form.show();
        const int row = rowOf(form.ProfGrid1, "5");
        QCOMPARE(form.ProfGrid1->item(row, 7)->text(), QString("0"));
        // Stored behind the form's back, after its list was read. The number 900 stays below
        // 10000, so the counts of new jobs leave it out and the form's own job is still 10001.
        EditorTest::otherWorkstation("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, IsDEL, "
                                     "CaseNumber) VALUES (900, 'CAPTURED', 'N', 'NTH01900')");
        EditorTest::otherWorkstation("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (5, 900)");
        messages->answerNext(answer);
        form.ProfGrid1->setCurrentCell(row, 1);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        const QString question =
            "There are already open events for this item.  Do you wish to add another event?";
        if (answer == Platform::No) {
            QCOMPARE(messages->texts(), QStringList{question});
            QCOMPARE(count("SELECT COUNT(*) FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000"), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), 0);
            QCOMPARE(count("SELECT COUNT(*) FROM M_EMAIL"), 0);
        } else {
            // The question must come first and the success message second; whatever follows is not
            // compared.
            QCOMPARE(messages->texts().mid(0, 2),
                     QStringList({question,
                                  "Maintenance Successfully logged. Case Number is: NTH0110001"}));
            QCOMPARE(rows("SELECT ItemID FROM M_ITEM_MAINT WHERE MAINT_ID = 10001"),
                     QList<QStringList>({{"5"}}));
        }
        // The list is read again: the other workstation's job is counted.
        QCOMPARE(form.ProfGrid1->item(rowOf(form.ProfGrid1, "5"), 7)->text(),
                 answer == Platform::No ? QString("1") : QString("2"));
        // From 900 upwards covers the other workstation's job and, after Yes, job 10001 as well,
        // while the seeded jobs up to 503 stay.
        sql("DELETE FROM M_ITEM_MAINT WHERE MAINT_ID >= 900");
        sql("DELETE FROM M_RD_MAINT_1 WHERE MAINT_ID >= 900");
    }

    // Two workstations in a race, each a process of its own: "jobs" creates
    // RaceJobs jobs for item 5 from each, answering Yes to the question; "ask"
    // creates one job for each of RaceJobs items from each, answering No:
    // each item gets one job, made without the question, the other
    // workstation being asked (each child checks that it was asked exactly
    // where it stored nothing); "artisans" adds RaceJobs artisans to one job
    // from each, both adding each artisan at the same moment: one row each.
    QString race(const QByteArray &mode)
    {
        // Child processes inherit the environment, which is how raceChild() learns its mode and
        // starting time. The result is an error text, empty when both children succeeded.
        qputenv("RENDAK_MAINT_RACE", mode);
        // The start lies 3 seconds ahead to give both children time to start and connect. An
        // absolute time works because they read the same machine's clock; the "artisans" mode
        // alone waits for it.
        qputenv("RENDAK_MAINT_RACE_AT",
                QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 3000));
        const QString failure = TestSupport::runRaceChildren(TestSupport::raceSpec(*db), 2, 300000);
        qunsetenv("RENDAK_MAINT_RACE");
        return failure;
    }

    void twoWorkstationsCreateJobsAtOnce()
    {
        const QString failure = race("jobs");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Thirty rows, thirty distinct numbers and a range of 10001 to 10030 together mean that no
        // number was given twice or left out.
        QCOMPARE(rows("SELECT COUNT(*), COUNT(DISTINCT MAINT_ID), MIN(MAINT_ID), MAX(MAINT_ID) "
                      "FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000"),
                 QList<QStringList>({{QString::number(2 * RaceJobs), QString::number(2 * RaceJobs),
                                      "10001", QString::number(10000 + 2 * RaceJobs)}}));
        // Each job has its own item link and audit row.
        QCOMPARE(count("SELECT COUNT(DISTINCT MAINT_ID) FROM M_ITEM_MAINT WHERE MAINT_ID > 10000"),
                 2 * RaceJobs);
        // The audit text carries the job number, as in "ID: 10001", so distinct texts mean
        // distinct jobs.
        QCOMPARE(count("SELECT COUNT(DISTINCT MoreDetails) FROM K_SYSTEM_AUDIT"), 2 * RaceJobs);
        sql("DELETE FROM M_ITEM_MAINT WHERE MAINT_ID > 10000");
        sql("DELETE FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000");
    }

    void twoWorkstationsCreateOneJobAtOnce()
    {
        // The items need a site with an investigator, here NTH01, as a creation would otherwise be
        // refused before the race is decided.
        for (int i = 0; i < RaceJobs; ++i)
            sql(QString("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, RegionCode, SiteCode, "
                        "ServiceCommenceDate, CyclicServiceInterval) VALUES (%1, 'Race', 'NTH', "
                        "'NTH01', '2024/01/01', 30)")
                    .arg(RaceItem + i));
        const QString failure = race("ask");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The total equal to the number of distinct items shows that no item got two jobs, and
        // both at 15 that none went without.
        QCOMPARE(rows("SELECT COUNT(*), COUNT(DISTINCT ItemID) FROM M_ITEM_MAINT WHERE ItemID >= " +
                      QString::number(RaceItem)),
                 QList<QStringList>({{QString::number(RaceJobs), QString::number(RaceJobs)}}));
        // Counts the jobs apart from their links, so a job left behind without a link by the
        // losing workstation would show.
        QCOMPARE(count("SELECT COUNT(*) FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000"), RaceJobs);
        sql("DELETE FROM M_ITEM_MAINT WHERE MAINT_ID > 10000");
        sql("DELETE FROM M_RD_MAINT_1 WHERE MAINT_ID > 10000");
        sql("DELETE FROM M_ITEM_MASTER WHERE ItemID >= " + QString::number(RaceItem));
    }

    // ------------------------------------------------------------ artisans

    void twoWorkstationsAddOneArtisanAtOnce()
    {
        const QString failure = race("artisans");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Both children add R0 to R14, which makes 30 attempts but 15 rows, one for each name.
        QCOMPARE(rows("SELECT COUNT(*), COUNT(DISTINCT Artisan) FROM M_ARTISAN_MAINT WHERE "
                      "MAINT_ID = " +
                      QString::number(RaceJob)),
                 QList<QStringList>({{QString::number(RaceJobs), QString::number(RaceJobs)}}));
        sql("DELETE FROM M_ARTISAN_MAINT WHERE MAINT_ID >= " + QString::number(RaceJob));
    }

    void jobDays_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("dates");
        // Both ends count, so 30 January to 2 February gives four days.
        QTest::newRow("across a month")
            << "2024/01/30"
            << "2024/02/02" << QStringList{"2024/01/30", "2024/01/31", "2024/02/01", "2024/02/02"};
        // The distance counts, not its direction: the end lies 2 days before the start, so the job
        // covers the start and the 2 days after it, up to 2024/03/12.
        QTest::newRow("end before start")
            << "2024/03/10"
            << "2024/03/08" << QStringList{"2024/03/10", "2024/03/11", "2024/03/12"};
        QTest::newRow("one day") << "2024/02/29"
                                 << "2024/02/29" << QStringList{"2024/02/29"};
        QTest::newRow("no dates") << ""
                                  << "" << QStringList{};
        // A missing end still books the starting day, whereas a start that cannot be read books
        // nothing, even beside a readable end.
        QTest::newRow("start only") << "2024/03/04"
                                    << "" << QStringList{"2024/03/04"};
        QTest::newRow("unreadable") << "soon"
                                    << "2024/03/04" << QStringList{};
    }

    void jobDays()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, dates);
        // An entry already present in both lists shows that AddJobDays() appends and does not
        // clear them, which is what lets several jobs share one calendar.
        QStringList gotDates{"2000/01/01"};
        QStringList gotTexts{"kept"};
        AddJobDays(gotDates, gotTexts, start, end, "C1(P-D)");
        QCOMPARE(gotDates.mid(1), dates);
        // The two lists run in parallel: one text for each date, at the same index.
        QCOMPARE(gotTexts.mid(1), QStringList(dates.size(), "C1(P-D)"));
        QCOMPARE(gotTexts.first(), QString("kept"));
    }

    void finderColumns()
    {
        TfrmFindEmployeeArtisan dialog;
        // These are set before show(), because the dialog fills its labels and its grid from them
        // when it opens.
        dialog.JobItemID = 1;
        dialog.JobItemPIN = "PIN-1";
        dialog.JobItemDesc = "Compressor";
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Find Artisans"));
        QCOMPARE(dialog.PageControl1->currentWidget(), dialog.TabEmployees);
        QCOMPARE(dialog.LabelItemID->text(), QString("1"));
        QCOMPARE(dialog.LabelItemDesc->text(), QString("Compressor"));
        QTableWidget *grid = dialog.ProfGrid1;
        // EMP1 is absent because of its flag. ART3 has the link in M_ARTISAN_ITEM, and ART2, the
        // one on a job not yet closed, has No in the last column.
        QCOMPARE(
            gridRows(grid),
            (QMap<QString, QStringList>{
                {"ART1",
                 {"ART1", "O'Neil", "N1 ART1", "N2 ART1", "Mr", "Last Artisan", "No", "Yes"}},
                {"ART2", {"ART2", "Smith", "N1 ART2", "N2 ART2", "Mr", "", "No", "No"}},
                {"ART3", {"ART3", "smithers", "N1 ART3", "N2 ART3", "Mr", "", "Yes", "Yes"}}}));
        const int art1 = rowOf(grid, "ART1");
        QCOMPARE(grid->item(art1, 5)->background().color(), Green);
        QCOMPARE(grid->item(art1, 7)->background().color(), Green);
        // The same row's "No" cell must stay uncoloured, so the green follows the cell's value and
        // not the row.
        QVERIFY(grid->item(art1, 6)->background().color() != Green);
        // The first row counts as chosen on opening, before the user has clicked anything.
        QCOMPARE(dialog.SelArtisanID, grid->item(0, 0)->text());

        // A click on a row shows that artisan's booked days (2024 is a leap year).
        grid->setCurrentCell(rowOf(grid, "ART2"), 1);
        // Job 502 runs from 2024/02/28 to 2024/03/02, so its four days are split over two month
        // frames.
        QCOMPARE(calendarEntries(dialog.FrameGroupDate1),
                 QList<QStringList>(
                     {{}, {"2024/02/28", "2024/02/29"}, {"2024/03/01", "2024/03/02"}, {}, {}}));
        QCOMPARE(dialog.FrameGroupDate1->FrameSingleDateCurrent->EntryTexts.first(),
                 QString("NTH01502(PIN-1-Compressor)"));
        // A job over the turn of the year shows only its days in the five months.
        grid->setCurrentCell(rowOf(grid, "ART1"), 1);
        // Job 501 began on 2023/12/31, before the first frame, January, so 2024/01/01 is left of
        // it.
        QCOMPARE(calendarEntries(dialog.FrameGroupDate1),
                 QList<QStringList>({{"2024/01/01"}, {}, {}, {}, {}}));

        // OK takes the current row.
        grid->setCurrentCell(rowOf(grid, "ART3"), 1);
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.SelArtisanID, QString("ART3"));
    }

    void finderSurname_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("quote") << "O'Neil" << QStringList{"ART1"};
        // Smith and smithers match whatever their case; Smithson matches too but is no artisan.
        QTest::newRow("any case") << "SMI" << QStringList{"ART2", "ART3"};
        // The % is searched for as a plain character, and no surname contains one. Taken as an SQL
        // wildcard it would list everybody.
        QTest::newRow("wildcard as typed") << "%" << QStringList{};
        QTest::newRow("emptied") << "" << QStringList{"ART1", "ART2", "ART3"};
    }

    void finderSurname()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        TfrmFindEmployeeArtisan dialog;
        dialog.JobItemID = 1;
        dialog.show();
        // QLineEdit reports a change only when the text differs, so setting "" on the empty field
        // would start no search. The "x" makes the next line a real change in every row of the
        // table.
        dialog.EditSurname->setText("x");
        dialog.EditSurname->setText(typed);
        QCOMPARE(gridRows(dialog.ProfGrid1).keys(), listed);
        // No message may appear; a quote that broke the SQL statement would show up here or in the
        // list.
        QCOMPARE(messages->texts(), QStringList());
        if (listed.isEmpty()) {
            // Nothing listed: an empty calendar and no choice to return.
            QCOMPARE(dialog.SelArtisanID, QString());
            QCOMPARE(calendarEntries(dialog.FrameGroupDate1),
                     QList<QStringList>({{}, {}, {}, {}, {}}));
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            // OK with an empty list is refused: the dialog stays open and tells the user why.
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages->texts(), QStringList({"No artisan is listed."}));
        }
        // "Show ALL Employees" lists everyone and leaves the typed text.
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        QCOMPARE(gridRows(dialog.ProfGrid1).keys(), QStringList({"ART1", "ART2", "ART3"}));
        QCOMPARE(dialog.EditSurname->text(), typed);
        dialog.reject();
    }

    void scheduleDates()
    {
        TfrmArtisanSchedule dialog;
        // The times of day are there on purpose: Cancel must leave them as they are, while OK
        // replaces them with midnight.
        dialog.ScheduleStart = QDateTime(QDate(2024, 2, 29), QTime(10, 30));
        dialog.ScheduleFinish = QDateTime(QDate(2024, 3, 5), QTime(16, 0));
        dialog.ScheduleArtisanID = "ART2";
        dialog.show();
        QCOMPARE(dialog.EditStartDate->date(), QDate(2024, 2, 29));
        QCOMPARE(dialog.EditEndDate->date(), QDate(2024, 3, 5));
        QCOMPARE(calendarEntries(dialog.FrameGroupDate1),
                 QList<QStringList>(
                     {{}, {"2024/02/28", "2024/02/29"}, {"2024/03/01", "2024/03/02"}, {}, {}}));

        // Cancel keeps what the caller set.
        QTest::mouseClick(dialog.SpinButton1->UpButton, Qt::LeftButton);
        QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.ScheduleStart, QDateTime(QDate(2024, 2, 29), QTime(10, 30)));

        // A year back from the 29th of February is the 28th; OK hands the dates out.
        dialog.show();
        // Opening the dialog again fills the fields from ScheduleStart, so the cancelled change is
        // gone.
        QCOMPARE(dialog.EditStartDate->date(), QDate(2024, 2, 29));
        QTest::mouseClick(dialog.SpinButton1->DownButton, Qt::LeftButton);
        // 2023 has no 29 February, so the step of a year lands on the last day of that month.
        QCOMPARE(dialog.EditStartDate->date(), QDate(2023, 2, 28));
        QTest::mouseClick(dialog.SpinButton2->UpButton, Qt::LeftButton);
        QCOMPARE(dialog.EditEndDate->date(), QDate(2025, 3, 5));
        QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ScheduleStart, QDateTime(QDate(2023, 2, 28), QTime(0, 0)));
        QCOMPARE(dialog.ScheduleFinish, QDateTime(QDate(2025, 3, 5), QTime(0, 0)));
    }
};

// A child process of the races (TestMaintPlan::race).
static int raceChild(const QString &spec)
{
    // Plays one workstation. The exit code tells the parent the outcome: 0 when each round went as
    // its mode demands, 1 for an exception, 2 for a creation with the wrong result.
    const QByteArray mode = qgetenv("RENDAK_MAINT_RACE");
    TKAVIDataWrapper wrapper;
    // The application code reaches the database through this global pointer, here aimed at a local
    // object that lasts as long as the function.
    DataWrapper = &wrapper;
    try {
        TestSupport::connectRaceChild(wrapper, spec, {0, 1, 2, 6});
        GlobalParams = new CParm;
        // The races check jobs, links, audit rows and artisans but no notices, so the children
        // work with mail turned off.
        GlobalParams->UseEmailFlag = false;
        // Records messages and answers questions in place of a user, since nobody sits at a child
        // process.
        Platform::RecordingMessageHandler messages;
        UserCode = "CHILD";
        const QString question =
            "There are already open events for this item.  Do you wish to add another event?";
        for (int i = 0; i < RaceJobs; ++i) {
            if (mode == "artisans") {
                // Both children add the same artisan at the same moment.
                const qint64 at = qEnvironmentVariable("RENDAK_MAINT_RACE_AT").toLongLong();
                // Round i is due i * 100 ms after the common start, so the last one, i = 14, comes
                // at 1400 ms. Waiting for a fixed time in each round brings the children back
                // together when one has been slower; a child that is late goes on at once.
                const qint64 wait = at + i * 100 - QDateTime::currentMSecsSinceEpoch();
                if (wait > 0)
                    QThread::msleep(quint64(wait));
                AddJobArtisans(RaceJob, {QString("R%1").arg(i)});
                continue;
            }
            // Emptied in each round, so that the search for the question sees this round's
            // messages alone.
            messages.clear();
            // In "jobs" mode no answer is queued and the handler's default applies. It has to let
            // the creation go on, as each call there must store a job.
            if (mode == "ask")
                messages.answerNext(Platform::No);
            // An empty result means that no job was stored.
            const bool stored =
                !CreateDueMaintenanceJob(mode == "ask" ? RaceItem + i : 5).isEmpty();
            const bool asked = messages.texts().contains(question);
            // In "ask" mode exactly one of the two must hold: a job stored without a question, or
            // a question answered No and nothing stored. Both or neither is an error. In "jobs"
            // mode it is enough that the job was stored.
            if (mode == "ask" ? stored == asked : !stored) {
                qWarning("%s", qPrintable(messages.texts().join(" | ")));
                return 2;
            }
        }
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return 1;
    }
    // Cleared before the local wrapper it points to goes out of scope.
    DataWrapper = nullptr;
    return 0;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Asked before the suite is set up: a child must not build a fixture or start races of its
    // own, but join the database its parent made.
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return raceChild(child);
    // Created after the QApplication and so destroyed before it, as the test works with widgets.
    TestMaintPlan test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_maintplan.moc"
