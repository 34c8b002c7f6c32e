/*
 * Checks how the K_PARM row is loaded into CParm, what WriteSystemAudit stores, and how a document
 * that will not open is reported. The tests share one database and depend on their order: the demo
 * row is read first, then changed, deleted, and its table replaced by a smaller one that stays for
 * the rest of the run. The same program also serves as the child process of the concurrency test,
 * and main picks the role before any test starts.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/PrintCoverPage.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/opener.h"
#include "tests/support/Race.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

using TestSupport::FreshDatabase;

namespace {
// Compared as a whole with the message shown, so the line ends, here \n\r in that order, and the
// fourth line with its single blank are part of what is expected.
const char *const ParmError =
    "There was a critical error reading Global Parameters.\n\rThis Module will HALT.\n\r"
    "Please contact your Kavi Administrator.\n\r \n\rPossible Solution will be to run KAdmin "
    "that will apply any pending database changes.";
}

// The parameters row and the audit trail, on both databases.
class TestParmsAudit : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    void sql(const QString &text)
    {
        const QString error = m_db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Returns the first column of the first row, so it suits statements that yield exactly one
    // row, such as COUNT or MAX. It shares query slot 0 with the tests below and closes whatever
    // result they left open.
    int count(const QString &select)
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(select);
        q.PrepareParams();
        q.Execute();
        q.Fetch();
        return q.ColumnInteger(1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);
    }

    // GlobalParams is deleted here as well, in case a test stopped at a failed check before its
    // own delete. Deleting a null pointer does nothing.
    void cleanupTestCase()
    {
        delete GlobalParams;
        GlobalParams = nullptr;
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // Has to stay ahead of the tests that change K_PARM, since it expects the row as the demo data
    // delivers it.
    void demoRowLoads()
    {
        Platform::RecordingMessageHandler recorder;
        CParm p;
        QVERIFY(!p.LoadFailed);
        QVERIFY(recorder.shown().isEmpty());
        QCOMPARE(p.Company, QString("Demo Engineering (Pty) Ltd"));
        QCOMPARE(p.MailHost, QString("127.0.0.1"));
        QCOMPARE(p.MailPort, 25);
        QCOMPARE(p.ColBlue, 3); // a palette shade, 1 to 8
        QVERIFY(p.UseEmailFlag);
        QVERIFY(!p.MailSSLFlag);
        QCOMPARE(p.PrevCorr, QString("OR"));
    }

    // A switch is on for a capital Y alone. Trailing blanks do not count, but a small y or a
    // longer word means off.
    void switchRule_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("Y") << "Y" << true;
        QTest::newRow("Y and a blank") << "Y " << true;
        QTest::newRow("y") << "y" << false;
        QTest::newRow("Yes") << "Yes" << false;
        QTest::newRow("empty") << "" << false;
    }

    void switchRule()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        // Both %1 marks take the same value, so one row of data tests two separate switches.
        sql(QString("UPDATE K_PARM SET MailSSL = '%1', AlertOIC = '%1', GRIDCOLORSCHEME = NULL")
                .arg(value));
        CParm p;
        QVERIFY(!p.LoadFailed);
        QCOMPARE(p.MailSSLFlag, on);
        QCOMPARE(p.AlertOICFlag, on);
        QCOMPARE(p.GRIDCOLORSCHEME, 0); // NULL loads as 0
    }

    // No row is treated as a row of blanks: texts are empty, numbers 0, switches off, and no
    // message appears.
    void emptyTableIsNoError()
    {
        sql("DELETE FROM K_PARM");
        Platform::RecordingMessageHandler recorder;
        CParm p;
        QVERIFY(!p.LoadFailed);
        QVERIFY(recorder.shown().isEmpty());
        QVERIFY(p.Company.isEmpty());
        QCOMPARE(p.MailPort, 0);
        QVERIFY(!p.UseEmailFlag);
    }

    // The new table has only two columns, so reading the parameters fails although a row exists.
    // Unlike an empty table, this must stop the program.
    void missingColumnEndsProgram()
    {
        sql("DROP TABLE K_PARM");
        sql("CREATE TABLE K_PARM (Company VARCHAR(100), Hdr1 VARCHAR(100))");
        sql("INSERT INTO K_PARM (Company) VALUES ('Old')");
        Platform::RecordingMessageHandler recorder;
        Platform::resetTermination();
        QVERIFY(!LoadGlobalParams());
        // The object is left in place after a failed load, so its flag can be read and the test
        // has to delete it.
        QVERIFY(GlobalParams->LoadFailed);
        QCOMPARE(recorder.texts(), QStringList{ParmError});
        QCOMPARE(QString(ParmError).count("\n\r"), 4); // five lines
        QVERIFY(Platform::terminationRequested());
        // Cleared again so that the request does not carry over into later tests.
        Platform::resetTermination();
        delete GlobalParams;
        GlobalParams = nullptr;
    }

    // --- audit trail ---------------------------------------------------------

    void auditRows()
    {
        // A fixed time with one-digit month, day, hour, minute and second shows that each is
        // padded: 2024/02/05 and 09:05:07.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 2, 5), QTime(9, 5, 7)));
        UserCode = "ADMIN";
        WriteSystemAudit("RendakV3", "Logon", "Logon", "User ADMIN logged on. ");
        // Each of the three texts is five or more characters too long; they are stored cut to 20,
        // 40 and 35. The details mix line ends: the bare \n becomes \r\n, and as the text already
        // ends in a line end, no second one is added.
        WriteSystemAudit(QString(25, 'M'), QString(45, 'S'), QString(50, 'A'),
                         "line 1\nline 2\r\n");
        WriteSystemAudit("RendakV2", "mn", "Empty", "");
        UserCode = QString::fromUtf8("Zoë'?");
        WriteSystemAudit("RendakV2", "mn", "Odd user", "quote ' and ? mark");
        // Back to real time before the checks, so a failing one cannot leave the clock fixed for
        // later tests.
        Platform::Clock::setReal();

        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT Audit_ID, TheModule, TheScreenCode, TheUserID, TheDate, TheTime, "
                     "WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT ORDER BY Audit_ID");
        q.PrepareParams();
        q.Execute();
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnInteger(1), 1); // first id on an empty table
        QCOMPARE(q.ColumnString(4), QString("ADMIN"));
        QCOMPARE(q.ColumnString(5), QString("2024/02/05"));
        QCOMPARE(q.ColumnString(6), QString("09:05:07"));
        // Read as bytes to show the line end that is added to details without one.
        QCOMPARE(q.ColumnBlob(8), QByteArray("User ADMIN logged on. \r\n"));
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnInteger(1), 2);
        QCOMPARE(q.ColumnString(2), QString(20, 'M'));
        QCOMPARE(q.ColumnString(3), QString(40, 'S'));
        QCOMPARE(q.ColumnString(7), QString(35, 'A'));
        QCOMPARE(q.ColumnBlob(8), QByteArray("line 1\r\nline 2\r\n"));
        QVERIFY(q.Fetch());
        // Empty details: NULL on the server databases, an empty memo on the embedded one.
        QCOMPARE(q.ColumnIsNull(8), TestSupport::isMariaDb());
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnString(4), QString::fromUtf8("Zoë'?"));
        // Read as a string, the details come without the closing line end that the bytes of the
        // first row show.
        QCOMPARE(q.ColumnString(8), QString("quote ' and ? mark"));
        QCOMPARE(FormatShortDate(QDate(2023, 1, 2)), QString("2023/01/02"));
        UserCode.clear();
    }

    void systemInformationBlock()
    {
        sql("DELETE FROM K_SYSTEM_AUDIT");
        GlobalParams = new CParm; // K_PARM was replaced above: load whatever it holds
        // Set after loading, so the block is written whatever the row holds.
        GlobalParams->SysInfoForUsersFlag = true;
        WriteSystemAudit("RendakV2", "mn", "Info", "details");
        delete GlobalParams;
        GlobalParams = nullptr;
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT MoreDetails FROM K_SYSTEM_AUDIT");
        q.PrepareParams();
        q.Execute();
        QVERIFY(q.Fetch());
        const QStringList lines = QString::fromUtf8(q.ColumnBlob(1)).split("\r\n");
        QCOMPARE(lines.mid(0, 5),
                 QStringList({"details", " ", "System Information", "==================", " "}));
        // From here on the lines depend on the machine, so only their fixed beginnings are
        // checked.
        QVERIFY(lines.at(5).startsWith("Memory Load :           "));
        QVERIFY(lines.contains("Basic Environment Options"));
        // indexOf gives -1 when no line fits; the pattern also demands a count that does not start
        // with 0.
        QVERIFY(lines.indexOf(QRegularExpression("^Number of Processors :  [1-9]")) > 0);
    }

    // Two children write 200 rows each into the emptied table. 400 rows with 400 distinct ids
    // means that none was lost or given out twice, and a highest id of 400 means the numbering ran
    // from 1 without gaps.
    void concurrentWritersGetDistinctIds()
    {
        sql("DELETE FROM K_SYSTEM_AUDIT");
        const QString failure =
            TestSupport::runRaceChildren(TestSupport::raceSpec(*m_db), 2, 120000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(count("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), 400);
        QCOMPARE(count("SELECT COUNT(DISTINCT Audit_ID) FROM K_SYSTEM_AUDIT"), 400);
        QCOMPARE(count("SELECT MAX(Audit_ID) FROM K_SYSTEM_AUDIT"), 400);
    }

    // A file that cannot be opened is told in plain words, the system's text
    // after them.
    void openDocumentErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("text");
        QTest::newRow("no program") << 31 << "no program is set up to open files of this kind"
                                    << "ShellExecute error #31: Filename association invalid";
        QTest::newRow("missing") << 2 << "it does not exist"
                                 << "ShellExecute error #2: File \"/x/a b.pdf\" not found";
        QTest::newRow("path") << 3 << "its folder does not exist"
                              << "ShellExecute error #3: Path not found";
        // A code with no wording of its own falls back to a general sentence and "no text".
        QTest::newRow("other") << 12 << "the system could not open it"
                               << "ShellExecute error #12: no text";
    }

    // The recording opener answers with the chosen code, so no real program is started.
    // OpenDocument must turn that code into an exception whose text is the plain sentence, a line
    // break and the technical text.
    void openDocumentErrors()
    {
        QFETCH(int, code);
        QFETCH(QString, plain);
        QFETCH(QString, text);
        QCOMPARE(ShellErrorText(code, "/x/a b.pdf"), text);
        Platform::RecordingDocumentOpener opener;
        opener.answer = code;
        try {
            OpenDocument("/x/a b.pdf");
            // Reached only when OpenDocument returns normally.
            QFAIL("no error raised");
        } catch (const Platform::Error &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     "The file \"/x/a b.pdf\" could not be opened: " + plain + ".\n" + text);
        }
    }
};

// A child process of concurrentWritersGetDistinctIds: 200 audit rows.
static int auditChild(const QString &spec)
{
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    // An exception must not escape the child: it is logged and turned into exit code 1.
    try {
        TestSupport::connectRaceChild(wrapper, spec, {6});
        UserCode = "CHILD";
        for (int i = 0; i < 200; ++i)
            WriteSystemAudit("Test", "Child", "Row", QString("row %1").arg(i));
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return 1;
    }
    // The wrapper is a local object, so the global pointer is cleared before it goes.
    DataWrapper = nullptr;
    return 0;
}

// Written out instead of using QTEST_MAIN, because a child must write its rows and leave without
// running the tests.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return auditChild(child);
    TestParmsAudit test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_parms_audit.moc"
