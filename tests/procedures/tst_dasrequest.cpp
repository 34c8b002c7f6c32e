/*
 * Raises procedure requests through the real dialogs, or stores them directly with DasRequests,
 * and reads the outcome back from the database with SQL. A modal dialog blocks its caller, so the
 * steps to run inside it are scheduled beforehand with whenOpen, and nested dialogs are handled by
 * scheduling from within a step. The cases share the global forms, the request globals such as
 * DASMode and ZoomFullKey, and the request counter, which exists both in K_PARM and in
 * GlobalParams; init and cleanup bring the counter and the tables back to a known start. The
 * program also serves as its own child process for the race case, which is why it has a main of
 * its own.
 */
#include "editors/DasHandOff.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/richtexteditor.h"
#include "platform/gui/richtextstore.h"
#include "platform/report/reportpreview.h"
#include "procedures/DASconf.h"
#include "procedures/DASedit.h"
#include "procedures/DASrsn.h"
#include "procedures/DasRequests.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Race.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

using TestSupport::FreshDatabase;

namespace {

// Checks that are scheduled but haven't fired yet. A retry counts down and up again within one
// callback, so drainOpenChecks never sees 0 between two tries.
int pendingOpenChecks = 0;

// Requests each of the two racing workstations stores.
constexpr int RequestsPerChild = 50;

// Runs act once dialog is the open modal window (nested dialogs included).
void whenOpen(QDialog *dialog, const std::function<void()> &act, int tries = 200)
{
    // The timer fires from whichever event loop runs next, usually the one inside the dialog's
    // exec. The callback holds its own copy of act, but what act captured by reference must live
    // until the check has run or given up.
    ++pendingOpenChecks;
    QTimer::singleShot(0, [=] {
        // Counted down before act, because act may itself sit in a nested dialog for a while and
        // is no longer a pending check by then.
        --pendingOpenChecks;
        if (QApplication::activeModalWidget() == dialog && dialog->isVisible()) {
            act();
            return;
        }
        // With the default of 200 tries the dialog is looked for 201 times; after that the check
        // ends silently and act never runs.
        if (tries > 0)
            whenOpen(dialog, act, tries - 1);
    });
}

// Lets every check whenOpen scheduled run or give up.
void drainOpenChecks()
{
    // This ends because a check either runs its step or uses up its tries.
    while (pendingOpenChecks > 0)
        QCoreApplication::processEvents();
}

void typeInto(QTextEdit *edit, const QString &text)
{
    // Moves to the end first, so the text follows the body already there: "body" becomes "body
    // typed". It is inserted through a cursor, not as key presses.
    edit->setFocus();
    edit->moveCursor(QTextCursor::End);
    edit->textCursor().insertText(text);
}

} // namespace

// Requests for a new procedure from the editors and change requests on an
// existing one, on both databases.
class TestDasRequest : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<Platform::ScriptedFileDialogs> files;

    // The first column of the first row as a number. No row at all also gives 0, so a 0 alone
    // doesn't prove that a row exists.
    int count(const QString &select) { return rows(select).value(0).value(0).toInt(); }

    // The stored counter and the copy in memory are set separately, so a case can make them
    // disagree and show which one is used.
    void setCounter(int value, int inMemory)
    {
        sql(QString("UPDATE K_PARM SET DASNum=%1").arg(value));
        GlobalParams->DASNum = inMemory;
    }

    // Makes every checklist insert fail until dropChecklistRefusal.
    void refuseChecklist()
    {
        // The two databases need different trigger syntax. In both, the trigger fails just the
        // checklist insert and leaves the transaction open, so undoing the request row and the
        // counter remains the work of the code under test.
        if (TestSupport::isMariaDb())
            sql("CREATE TRIGGER refuse_chk BEFORE INSERT ON K_DASCHK_V4 FOR EACH ROW "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
        else
            sql("CREATE TRIGGER refuse_chk BEFORE INSERT ON K_DASCHK_V4 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    void dropChecklistRefusal() { sql("DROP TRIGGER refuse_chk"); }

    // The stored document of request reqNo as plain text.
    static QString storedText(int reqNo)
    {
        // This query object is shared, so whatever it last ran is closed first. Parameters and
        // columns are counted from 1.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT TheFileData FROM K_DAS_V4 WHERE ReqNo=?");
        q.PrepareParams();
        q.BindInteger(1, reqNo);
        q.Execute();
        QTextDocument document;
        // A missing row and a document in another format both give this marker, so the caller's
        // comparison fails with a readable text.
        if (!q.Fetch() || !Platform::richTextFromStored(q.ColumnBlob(1), document))
            return "<unreadable>";
        return document.toPlainText();
    }

    static TDateParts storedDate(const QString &select)
    {
        // Read as date parts and not as text, so the comparison doesn't depend on how a database
        // writes a date. No row gives a default TDateParts.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(select);
        q.PrepareParams();
        q.Execute();
        return q.Fetch() ? q.ColumnDate(1) : TDateParts{};
    }

    // A change request raised as the procedure tree raises it; steps run in
    // the open editor before OK. Returns what the editor's showing returned.
    int raiseChange(const std::function<void()> &inEditor, const std::function<void()> &inReason,
                    const std::function<void()> &inConfirmation = {})
    {
        DASMode = "NORMAL";
        DASRequest.Title = "Cleaning of tanks";
        int result = -1;
        // Each step must be scheduled before the click that opens its dialog, since that click
        // doesn't return while the dialog is open. The confirmation's step is therefore set up
        // before inReason, whose OK leads on to the confirmation; its check keeps retrying while
        // the reason dialog is still on top.
        whenOpen(frmDASedit, [&] {
            inEditor();
            whenOpen(frmDASrsn, [&] {
                if (inConfirmation)
                    whenOpen(frmDASconf, inConfirmation);
                inReason();
            });
            frmDASedit->FnOK->click();
            // If OK left the editor open, Cancel closes it; otherwise the exec below would never
            // return.
            if (frmDASedit->isVisible())
                frmDASedit->FnCancel->click();
        });
        result = frmDASedit->exec();
        // The mode is global and would otherwise carry over into the next case.
        DASMode.clear();
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        // setCounter only updates, so the counter's row has to exist before the first case runs.
        sql("INSERT INTO K_PARM (Company, DASNum) VALUES ('Test', 1)");
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // The forms are created once and reused through their global pointers, so whatever a case
        // leaves in them is there for the next.
        frmDASrsn = new TfrmDASrsn;
        frmDASconf = new TfrmDASconf;
        frmDASedit = new TfrmDASedit;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmDASedit, frmDASconf, frmDASrsn);
        tearDown();
    }

    void init()
    {
        // The tables the cases write to. K_PARM isn't in the list: its single row is made in
        // initTestCase, and setCounter resets the counter below.
        startCase({"K_DAS_V4", "K_DASCHK_V4", "K_USRCOM_V4", "K_DASCOM", "K_DasDraft_V4",
                   "K_SYSTEM_AUDIT"});
        files = std::make_unique<Platform::ScriptedFileDialogs>();
        UserCode = "inv1";
        setCounter(1, 1);
    }

    void cleanup()
    {
        // A check left over from this case could otherwise find its dialog open in the next one
        // and run a step whose captured locals are gone.
        drainOpenChecks();
        // Needed when failingStoreRollsBack stops before dropping its trigger: every later
        // checklist insert would fail. In the other cases there is no trigger, hence IF EXISTS.
        db->exec("DROP TRIGGER IF EXISTS refuse_chk");
        files.reset();
        endCase();
    }

    // The body goes in as plain text in the "Normal" style without touching
    // the clipboard; OK stores the request under the counter's stored value
    // (not a stale one in memory), with its one checklist row, and advances
    // the counter; the caller gets the number.
    void newRequestStored()
    {
        // The member of the other committee must not get a checklist row.
        sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
        sql("INSERT INTO K_USRCOM_V4 VALUES ('OTHER', 'REV9')");
        setCounter(41, 7);
        QApplication::clipboard()->setText("the user's clipboard");
        QString shown;
        QString family;
        // Scheduled before RaiseNewProcedureRequest, which returns only after the editor has
        // closed. The values seen inside are kept in locals and compared afterwards.
        whenOpen(frmDASedit, [&] {
            QTextEdit *edit = frmDASedit->RichText->editor();
            shown = edit->toPlainText();
            QTextCursor c(edit->document());
            // Position 3 lies inside "Line one", so the format read belongs to the inserted body.
            c.setPosition(3);
            family = c.charFormat().fontFamilies().toStringList().value(0);
            typeInto(edit, " more");
            frmDASedit->FnOK->click();
        });
        QCOMPARE(RaiseNewProcedureRequest({"Line one", "Zweite Zeile äö"}), 41);
        QCOMPARE(shown, QString("Line one\nZweite Zeile äö"));
        QCOMPARE(family, QString("Arial"));
        QCOMPARE(QApplication::clipboard()->text(), QString("the user's clipboard"));
        QVERIFY(!frmDASedit->isVisible());
        QCOMPARE(DASNewReqNo, 41);
        QVERIFY(DASMode.isEmpty());
        // A new-procedure request stores the user in capitals, INV1 for the user code inv1. A
        // change request keeps the code as it is; see changeRequestConfirmed.
        QCOMPARE(rows("SELECT ReqNo, TheUserID, ChgType, FullKey, Title, Comm, Reason, "
                      "TheComment, Status, FromKIW, IsDel, Notified, OrigComm, TheFileType "
                      "FROM K_DAS_V4"),
                 (QList<QStringList>{{"41", "INV1", "0", "[New Proc]", "Rendak", "NEW", "", "", "0",
                                      "0", "O", "0", "NEW", "RTF"}}));
        // The blank reads as "" in the row compared above, so its length has to be asked for
        // separately.
        QCOMPARE(count("SELECT LENGTH(Reason) FROM K_DAS_V4"), 1); // one blank
        const TDateParts datum = storedDate("SELECT Datum FROM K_DAS_V4");
        QCOMPARE(QDate(datum.Year, datum.Month, datum.Day), today);
        QCOMPARE(storedText(41), QString("Line one\nZweite Zeile äö more"));
        QCOMPARE(rows("SELECT ReqNo, Comm, TheUserID, Appr, TheComment, Status FROM K_DASCHK_V4"),
                 (QList<QStringList>{{"41", "NEW", "REV1", "0", "[new request]", "0"}}));
        QCOMPARE(count("SELECT DASNum FROM K_PARM"), 42);
        QCOMPARE(GlobalParams->DASNum, 42);
        QVERIFY(messages->texts().isEmpty());
    }

    // Cancel stores nothing and keeps the last number; without a member of
    // committee "NEW" the editor does not open.
    void nothingStored()
    {
        // A number no request here can get, so any write to DASNewReqNo would show.
        DASNewReqNo = 17;
        sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
        whenOpen(frmDASedit, [] { frmDASedit->FnCancel->click(); });
        QCOMPARE(RaiseNewProcedureRequest({"body"}), 0);
        QCOMPARE(DASNewReqNo, 17);

        sql("DELETE FROM K_USRCOM_V4");
        bool opened = false;
        // The step is scheduled although the editor should stay closed: if it did open, Cancel
        // would end it and the case would fail instead of hanging.
        whenOpen(frmDASedit, [&] {
            opened = true;
            frmDASedit->FnCancel->click();
        });
        QCOMPARE(RaiseNewProcedureRequest({"body"}), 0);
        // The check is still waiting, as no dialog ran an event loop. It has to finish while
        // opened, which it refers to, still exists.
        drainOpenChecks();
        QVERIFY(!opened);
        QCOMPARE(messages->texts(),
                 QStringList{"There is NO User for NEW Procedures. Contact your Administrator."});
        QCOMPARE(count("SELECT COUNT(*) FROM K_DAS_V4"), 0);
        QCOMPARE(count("SELECT DASNum FROM K_PARM"), 1);
    }

    // A failing checklist row rolls the request and the counter back, says
    // so, and leaves the editor open with the document; OK again stores it.
    void failingStoreRollsBack()
    {
        sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
        setCounter(30, 30);
        DASNewReqNo = 5;
        refuseChecklist();
        bool openAfterFailure = false;
        QString keptText;
        QStringList shownAfterFailure;
        // Both OK clicks happen in one showing of the editor. The state after the first is
        // captured before the trigger is dropped, because the second click succeeds and changes
        // it.
        whenOpen(frmDASedit, [&] {
            typeInto(frmDASedit->RichText->editor(), " typed");
            frmDASedit->FnOK->click();
            openAfterFailure = frmDASedit->isVisible();
            keptText = frmDASedit->RichText->editor()->toPlainText();
            shownAfterFailure = messages->texts();
            QCOMPARE(count("SELECT COUNT(*) FROM K_DAS_V4"), 0);
            QCOMPARE(count("SELECT DASNum FROM K_PARM"), 30);
            QCOMPARE(DASNewReqNo, 5);
            dropChecklistRefusal();
            frmDASedit->FnOK->click();
        });
        const int stored = RaiseNewProcedureRequest({"body"});
        QVERIFY(openAfterFailure);
        QCOMPARE(keptText, QString("body typed"));
        QCOMPARE(shownAfterFailure, QStringList{"Error on K_DASCHK insert"});
        // The rollback put the counter back to 30, so the second try gets 30 again and not 31; the
        // counter then ends at 31.
        QCOMPARE(stored, 30);
        QCOMPARE(count("SELECT COUNT(*) FROM K_DASCHK_V4 WHERE ReqNo=30"), 1);
        QCOMPARE(count("SELECT DASNum FROM K_PARM"), 31);
    }

    void numberRules_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<int>("expected");
        // A counter of at least 1 that no stored request uses is taken as it is. Otherwise the
        // largest stored number decides: 120 taken with 125 stored gives 126, not 121, and with
        // nothing stored the first number is 1.
        QTest::newRow("counter free") << 41 << QList<int>{12} << 41;
        QTest::newRow("counter 0, none stored") << 0 << QList<int>{} << 1;
        QTest::newRow("counter 0") << 0 << QList<int>{3, 57} << 58;
        QTest::newRow("counter negative") << -4 << QList<int>{9} << 10;
        QTest::newRow("counter taken") << 120 << QList<int>{120} << 121;
        QTest::newRow("counter taken below the largest") << 120 << QList<int>{120, 125} << 126;
    }

    // The counter is read fresh from the database; below 1 or taken, the
    // number is the largest stored + 1; the counter ends past the number.
    void numberRules()
    {
        QFETCH(int, counter);
        QFETCH(QList<int>, stored);
        QFETCH(int, expected);
        for (int n : stored)
            sql(QString("INSERT INTO K_DAS_V4 (ReqNo, Title) VALUES (%1, 'old')").arg(n));
        // The copy in memory is set to 999, so a number taken from there instead of from the
        // database would stand out.
        setCounter(counter, 999);
        // StoreRequest is called directly, without dialogs. Fields not set here keep their
        // defaults.
        TDasStoredRequest r;
        r.Datum = {2024, 3, 10};
        r.Comm = "NEW";
        r.Checks = {{"REV1", 0, "[new request]"}};
        QCOMPARE(DasRequests::StoreRequest(r, "doc"), expected);
        QCOMPARE(count("SELECT DASNum FROM K_PARM"), expected + 1);
        QCOMPARE(GlobalParams->DASNum, expected + 1);
        // The checklist row must carry the number finally chosen, which differs from the counter
        // in the cases where the counter can't be used.
        QCOMPARE(count(QString("SELECT COUNT(*) FROM K_DASCHK_V4 WHERE ReqNo=%1").arg(expected)),
                 1);
    }

    void committeeSearch_data()
    {
        QTest::addColumn<QStringList>(
            "committees"); // procedure, workflow, department, division, [N]
        QTest::addColumn<QString>("expected");
        // Going down the list, one more of the leading candidates is missing each time, so the
        // next one in the order has to win.
        QTest::newRow("own row first") << QStringList{"P", "W", "D", "V", "N"} << "P";
        QTest::newRow("workflow") << QStringList{"", "W", "D", "V", "N"} << "W";
        QTest::newRow("department") << QStringList{"", "", "D", "V", "N"} << "D";
        QTest::newRow("division") << QStringList{"", "", "", "V", "N"} << "V";
        QTest::newRow("last resort") << QStringList{"", "", "", "", "N"} << "N";
        QTest::newRow("none") << QStringList{"", "", "", "", ""} << "";
    }

    // The committee of procedure QMS-OPS-CLN-12 (rows of other procedures and
    // workflows are there as well and must not match).
    void committeeSearch()
    {
        QFETCH(QStringList, committees);
        QFETCH(QString, expected);
        // Near misses: another procedure of the same workflow, another workflow of the same
        // department, and another division.
        sql("INSERT INTO K_DASCOM VALUES ('X1', 'QMS', 'OPS', 'CLN', 'QMS-OPS-CLN-13')");
        sql("INSERT INTO K_DASCOM VALUES ('X2', 'QMS', 'OPS', 'PRD', ' ')");
        sql("INSERT INTO K_DASCOM VALUES ('X3', 'HRS', ' ', ' ', ' ')");
        // Index i matches committees[i], from the most specific key to the least. A level that
        // isn't narrowed down holds a single blank, not an empty text: the department's row is
        // QMS, OPS, blank, blank.
        const QStringList keys[] = {{"QMS", "OPS", "CLN", "QMS-OPS-CLN-12"},
                                    {"QMS", "OPS", "CLN", " "},
                                    {"QMS", "OPS", " ", " "},
                                    {"QMS", " ", " ", " "},
                                    {"[N]", " ", " ", " "}};
        for (int i = 0; i < 5; ++i) {
            if (!committees[i].isEmpty())
                sql(QString("INSERT INTO K_DASCOM VALUES ('%1', '%2', '%3', '%4', '%5')")
                        .arg(committees[i], keys[i][0], keys[i][1], keys[i][2], keys[i][3]));
        }
        QCOMPARE(DasRequests::FindCommittee("QMS-OPS-CLN-12"), expected);
    }

    // A change request: the reason dialog, then the confirmation numbers and
    // stores it for the procedure's committee with a checklist row per
    // member, removes the user's draft, and writes the audit row on No.
    void changeRequestConfirmed()
    {
        // The procedure the request is about is passed in this global, not as an argument.
        ZoomFullKey = "QMS-OPS-CLN-12";
        // The committee is found at workflow level, as there is no row for the procedure itself.
        // Its three members get the checklist rows; REV1 of committee NEW must not.
        sql("INSERT INTO K_DASCOM VALUES ('QC', 'QMS', 'OPS', 'CLN', ' ')");
        for (const char *member : {"M1", "M2", "M3"})
            sql(QString("INSERT INTO K_USRCOM_V4 VALUES ('QC', '%1')").arg(member));
        sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
        // Two drafts of the same user: only the one for the requested procedure may go.
        sql("INSERT INTO K_DasDraft_V4 (TheUserid, FullKey) VALUES ('inv1', 'QMS-OPS-CLN-12')");
        sql("INSERT INTO K_DasDraft_V4 (TheUserid, FullKey) VALUES ('inv1', 'QMS-OPS-CLN-13')");
        // With the counter at 0 the number is the largest stored plus one, 57 + 1 = 58, shown as
        // DAS-00058.
        sql("INSERT INTO K_DAS_V4 (ReqNo, Title) VALUES (57, 'old')");
        setCounter(0, 0);
        QString caseNo;
        const int result =
            raiseChange([] { typeInto(frmDASedit->RichText->editor(), "Change step 4"); },
                        [] {
                            QTest::keyClicks(frmDASrsn->dfReason, "New tank type");
                            QTest::keyClicks(frmDASrsn->Memo1, "See the supplier's sheet");
                            frmDASrsn->fnOK->click();
                        },
                        [&] {
                            // Read while the confirmation is open, before No closes it.
                            caseNo = frmDASconf->dfCaseNo->text();
                            frmDASconf->FnNo->click();
                        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(caseNo, QString("DAS-00058"));
        QCOMPARE(DASConfReqNo, 58);
        QCOMPARE(DASNotes, QString("[new request]"));
        // The first three columns are skipped here; the number and the user are compared on their
        // own below. The document's column is filled in as read, because storedText checks its
        // content.
        QCOMPARE(rows("SELECT * FROM K_DAS_V4 WHERE ReqNo=58").value(0).mid(3),
                 (QStringList{"1", "QMS-OPS-CLN-12", "Cleaning of tanks", "QC", "New tank type",
                              "See the supplier's sheet", "0", "", "", "",
                              rows("SELECT TheFileData FROM K_DAS_V4 WHERE ReqNo=58")[0][0],
                              "<null>", "0", "O", "0", "QC", "", "RTF"}));
        // Blanks, not empty texts, where the request has no value.
        QCOMPARE(rows("SELECT LENGTH(Extra11), LENGTH(Extra12), LENGTH(Extra13), "
                      "LENGTH(Extra20) FROM K_DAS_V4 WHERE ReqNo=58"),
                 (QList<QStringList>{{"1", "1", "1", "0"}}));
        QCOMPARE(rows("SELECT ReqNo, TheUserID FROM K_DAS_V4 WHERE ReqNo=58"),
                 (QList<QStringList>{{"58", "inv1"}}));
        QCOMPARE(storedText(58), QString("Change step 4"));
        QCOMPARE(rows("SELECT ReqNo, Comm, TheUserID, Appr, TheComment, Status, LENGTH(Extra8) "
                      "FROM K_DASCHK_V4 ORDER BY TheUserID"),
                 (QList<QStringList>{{"58", "QC", "M1", "0", "[new request]", "0", "1"},
                                     {"58", "QC", "M2", "0", "[new request]", "0", "1"},
                                     {"58", "QC", "M3", "0", "[new request]", "0", "1"}}));
        // The draft of the other procedure is still there.
        QCOMPARE(rows("SELECT FullKey FROM K_DasDraft_V4"),
                 (QList<QStringList>{{"QMS-OPS-CLN-13"}}));
        QCOMPARE(
            rows("SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT"),
            (QList<QStringList>{{"RendakV2", "DASConf", "DAS Confirmed", "DAS: DAS-00058"}}));
        QCOMPARE(count("SELECT DASNum FROM K_PARM"), 59);
        QVERIFY(messages->texts().isEmpty());
    }

    // An empty reason is refused with both fields kept; Save keeps the
    // request as a draft: nothing numbered or stored, the draft row stays,
    // the editor closes without a request.
    void reasonDialogDraft()
    {
        ZoomFullKey = "QMS-OPS-CLN-12";
        sql("INSERT INTO K_DasDraft_V4 (TheUserid, FullKey) VALUES ('inv1', 'QMS-OPS-CLN-12')");
        // A marker value: saving a draft must leave the last confirmed number alone.
        DASConfReqNo = 9;
        QString notesAfterWarning;
        bool stillOpen = false;
        const int result = raiseChange([] {},
                                       [&] {
                                           // Only the notes are filled in, so OK and Save are both
                                           // refused, each with its own warning; that is why the
                                           // message is expected twice.
                                           QTest::keyClicks(frmDASrsn->Memo1, "notes");
                                           frmDASrsn->fnOK->click();
                                           frmDASrsn->btnSave->click();
                                           stillOpen = frmDASrsn->isVisible();
                                           notesAfterWarning = frmDASrsn->Memo1->toPlainText();
                                           // Three blanks are accepted as a reason: the check
                                           // refuses empty text only, and DASReason keeps the
                                           // blanks as typed.
                                           QTest::keyClicks(frmDASrsn->dfReason, "   ");
                                           frmDASrsn->btnSave->click();
                                       });
        QVERIFY(stillOpen);
        QCOMPARE(notesAfterWarning, QString("notes"));
        QCOMPARE(messages->texts(), (QStringList{"Please enter a reason for your change!",
                                                 "Please enter a reason for your change!"}));
        QCOMPARE(result, int(QDialog::Rejected));
        // A draft and a cancelled editor both end as Rejected; this flag says that a draft was
        // kept.
        QVERIFY(frmDASedit->DraftOnly);
        QCOMPARE(DASReason, QString("   "));
        QCOMPARE(DASConfReqNo, 9);
        QCOMPARE(count("SELECT COUNT(*) FROM K_DAS_V4"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM K_DasDraft_V4"), 1);
        QCOMPARE(count("SELECT DASNum FROM K_PARM"), 1);
    }

    // Without any committee row the request is still stored, with an empty
    // committee and no checklist rows, after the warning.
    void noCommitteeAtAll()
    {
        ZoomFullKey = "QMS-OPS-CLN-12";
        // A member filed under an empty committee name. Looking up members for the empty committee
        // would find this one, yet no checklist row may result.
        sql("INSERT INTO K_USRCOM_V4 VALUES ('', 'NOBODY')");
        const int result = raiseChange([] {},
                                       [] {
                                           QTest::keyClicks(frmDASrsn->dfReason, "r");
                                           frmDASrsn->fnOK->click();
                                       },
                                       [] { frmDASconf->FnNo->click(); });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(messages->texts(), QStringList{"Inconceivable error! Cannot find ANY commitees!"});
        QCOMPARE(rows("SELECT ReqNo, Comm, OrigComm FROM K_DAS_V4"),
                 (QList<QStringList>{{"1", "", ""}}));
        QCOMPARE(count("SELECT COUNT(*) FROM K_DASCHK_V4"), 0);
    }

    void localSave_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::newRow("file chosen") << true;
        QTest::newRow("save dialog cancelled") << false;
    }

    // Yes writes the audit row and saves the document to the file chosen,
    // in the stored format; a cancelled save dialog saves and says nothing.
    void localSave()
    {
        QFETCH(bool, pick);
        ZoomFullKey = "QMS-OPS-CLN-12";
        // A last-resort committee, so the warning about missing committees doesn't appear among
        // the messages compared below.
        sql("INSERT INTO K_DASCOM VALUES ('ALL', '[N]', ' ', ' ', ' ')");
        // The name has no extension; the save is expected to add ".rtf". Both data rows use the
        // same folder, so a file from the earlier row is removed first, or the cancelled save
        // would seem to have written one.
        const QString file = tmp.filePath("copy");
        QFile::remove(file + ".rtf");
        // With no name queued, the scripted save dialog acts as cancelled.
        if (pick)
            files->setNextFileName(file);
        const int result =
            raiseChange([] { typeInto(frmDASedit->RichText->editor(), "Local copy ü"); },
                        [] {
                            QTest::keyClicks(frmDASrsn->dfReason, "r");
                            frmDASrsn->fnOK->click();
                        },
                        [] { frmDASconf->FnYes->click(); });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(files->lastFilters(), QStringList{"RTF files (*.RTF)"});
        // The audit row is the same whether or not a file was chosen: it records the confirmation,
        // not the saving.
        QCOMPARE(rows("SELECT WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT"),
                 (QList<QStringList>{{"DAS Confirmed", "DAS: DAS-00001"}}));
        QCOMPARE(QFile::exists(file + ".rtf"), pick);
        QCOMPARE(messages->texts(), pick ? QStringList{"File saved"} : QStringList{});
        if (pick) {
            QFile saved(file + ".rtf");
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QTextDocument document;
            // Despite its ".rtf" name the file holds the same stored format as the database
            // column.
            QVERIFY(Platform::richTextFromStored(saved.readAll(), document));
            QCOMPARE(document.toPlainText(), QString("Local copy ü"));
        }
    }

    void saveDialogsAskAboutTheFileWritten_data()
    {
        // The save dialog, the filter chosen in it (none: the one it starts
        // on), the extension that filter gives, and whether the user types
        // another name after declining to replace the file.
        QTest::addColumn<QString>("dialog");
        // The extension expected follows from the filter: with the CSV filter chosen, "x" stands
        // for "x.csv", and that is the file already there.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("typesAgain");
        QTest::newRow("report preview") << "preview"
                                        << ""
                                        << "pdf" << true;
        QTest::newRow("report preview, CSV chosen") << "preview"
                                                    << "CSV file (*.csv)"
                                                    << "csv" << false;
        QTest::newRow("rich-text editor") << "editor"
                                          << ""
                                          << "rvf" << false;
        QTest::newRow("change-request confirmation") << "confirmation"
                                                     << ""
                                                     << "rtf" << true;
        QTest::newRow("change-request confirmation, cancelled") << "confirmation"
                                                                << ""
                                                                << "rtf" << false;
    }

    // A name typed without an extension gets the chosen type's in the save
    // dialog, so the file it would replace is asked about there: No leaves
    // a colleague's file as it was and writes nothing under another name.
    void saveDialogsAskAboutTheFileWritten()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, filter);
        QFETCH(QString, ext);
        QFETCH(bool, typesAgain);
        QTemporaryDir dir;
        // The existing file has the full name, while the dialog is given plain "x". The two meet
        // only if the extension is added before the dialog checks for an existing file.
        QFile theirs(dir.filePath("x." + ext));
        QVERIFY(theirs.open(QIODevice::WriteOnly));
        theirs.write("a colleague's file");
        theirs.close();
        files->setNextFileName(dir.filePath("x"));
        // The second name answers the dialog when it comes back after No. Without it the save ends
        // there, with nothing written.
        if (typesAgain)
            files->setNextFileName(dir.filePath("y"));
        if (!filter.isEmpty())
            files->setNextFilter(filter);
        messages->answerNext(Platform::No);
        QString caption = "Save As";
        if (dialog == "preview") {
            caption = "Save Report";
            Platform::Report report("One page");
            report.addBand(Platform::BandType::Title, "title", 40)
                ->addLabel("text", 0, 0, "Summary");
            Platform::ReportPreview preview(report.prepare());
            // saveAs reports whether a report was written, which happens only under the second
            // name.
            QCOMPARE(preview.saveAs(), typesAgain);
        } else if (dialog == "editor") {
            // The editor's dialog isn't opened here, so its parts have to be built before RichText
            // is used.
            frmDASedit->EnsureBuilt();
            frmDASedit->RichText->insertPlainText("mine");
            frmDASedit->RichText->action("rvActionSaveAs")->trigger();
            // The form is shared, so the text must not stay behind for later cases.
            frmDASedit->RichText->clear();
        } else {
            ZoomFullKey = "QMS-OPS-CLN-12";
            sql("INSERT INTO K_DASCOM VALUES ('ALL', '[N]', ' ', ' ', ' ')");
            raiseChange([] { typeInto(frmDASedit->RichText->editor(), "mine"); },
                        [] {
                            QTest::keyClicks(frmDASrsn->dfReason, "r");
                            frmDASrsn->fnOK->click();
                        },
                        [] { frmDASconf->FnYes->click(); });
        }
        const QString question = "x." + ext + " already exists.\nDo you want to replace it?";
        QCOMPARE(messages->shown().value(0).title, caption);
        QCOMPARE(messages->shown().value(0).text, question);
        // The confirmation reports a finished save; the preview and the editor are silent, so for
        // them the question is the only message.
        QStringList said{question};
        if (typesAgain && dialog == "confirmation")
            said << "File saved";
        QCOMPARE(messages->texts(), said);
        // Back in the dialog after No, for another name or to cancel.
        const QStringList shown(typesAgain ? 2 : 1, caption);
        QCOMPARE(files->captions(), shown);
        QVERIFY(theirs.open(QIODevice::ReadOnly));
        QCOMPARE(theirs.readAll(), QByteArray("a colleague's file"));
        // The folder may hold the colleague's file and, after a second name, the new one. Hidden
        // files are listed too, so a leftover temporary file would show.
        QStringList written{"x." + ext};
        if (typesAgain)
            written << "y." + ext;
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), written);
    }

    // Two workstations storing requests at the same moment never share a number.
    void concurrentRequestsGetDistinctNumbers()
    {
        setCounter(1, 1);
        // Starts this program twice more as children, which main sends to requestChild. Both work
        // on this case's database.
        const QString failure = TestSupport::runRaceChildren(TestSupport::raceSpec(*db), 2, 120000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const int all = 2 * RequestsPerChild;
        // 100 rows with 100 different numbers and a largest of 100: together with numbers starting
        // at 1 this means 1 to 100 without a gap, and the counter stands at 101.
        QCOMPARE(count("SELECT COUNT(*) FROM K_DAS_V4"), all);
        QCOMPARE(count("SELECT COUNT(DISTINCT ReqNo) FROM K_DAS_V4"), all);
        QCOMPARE(count("SELECT MAX(ReqNo) FROM K_DAS_V4"), all);
        QCOMPARE(count("SELECT COUNT(*) FROM K_DASCHK_V4"), all);
        QCOMPARE(count("SELECT DASNum FROM K_PARM"), all + 1);
    }
};

// A child of concurrentRequestsGetDistinctNumbers: RequestsPerChild requests.
static int requestChild(const QString &spec)
{
    // A child has no fixture, so it makes its own connection and points the global DataWrapper at
    // it, which the storing code works through.
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    try {
        TestSupport::connectRaceChild(wrapper, spec, {0});
        TDasStoredRequest r;
        r.Datum = {2024, 3, 10};
        r.Comm = "NEW";
        r.Checks = {{"REV1", 0, "[new request]"}};
        // The requests follow one another without a pause, so the two children overlap as much as
        // possible.
        for (int i = 0; i < RequestsPerChild; ++i)
            DasRequests::StoreRequest(r, "doc");
    } catch (const std::exception &e) {
        // The exit code tells the parent that this child failed; the reason goes to the log.
        qWarning("%s", e.what());
        return 1;
    }
    // The wrapper is a local and ends with this function, so the global must not keep pointing at
    // it.
    DataWrapper = nullptr;
    return 0;
}

// Written out instead of using QTEST_MAIN, because a child process must store its requests and
// leave before any test case is run. The application object is needed on both paths.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return requestChild(child);
    TestDasRequest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dasrequest.moc"
