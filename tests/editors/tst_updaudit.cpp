/*
 * Drives the audit finding editor the way a user would, then checks what the screen shows and what
 * the database holds. A test writes its rows with finding(), sets UserCode to choose whose rights
 * apply and opens the form through open(), whose lambda does the clicks and checks while the form
 * is up; row checks usually follow after it has closed. The tests share one database, several
 * global forms and a pinned clock, so init() must put tables, user, parameter and time back before
 * each of them. Expected dates and day counts come from that clock set against the fixed dates in
 * finding().
 */
#include "app/Startup.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/UpdAudit.h"
#include "main/EventOpeners.h"
#include "main/Spawn.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
#include "procedures/DASedit.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/ShowMemo.h"
#include "services/TypeEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using EditorTest::choose;
using TestSupport::FreshDatabase;

// The audit finding editor: the load of every control, the rights of the
// action person and the approval manager by status, the save's checks, a
// finding driven from capture to close and back, and its hand-offs.
class TestUpdAudit : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // A finding as the capture leaves it: the auditee, the action person and
    // the approval manager given; the second row only when parts is set.
    void finding(int id, const QString &status, const QString &auditee, const QString &action,
                 const QString &manager, bool parts = true)
    {
        // The first arg() fills both places of %1, so id 501 also gives the case number NTH01501.
        // The second call takes its four strings in one pass for %2 to %5, in the order status,
        // auditee, action person, manager. Columns not listed, such as WorkInProgressDate,
        // ClosePendDate and CloseDate, stay NULL until a save stamps them, and tests rely on that.
        sql(QString("INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, Finding, AudFindingDate, "
                    "Auditor, Auditee, Region, Site, SHREQ, Qnumber, AudType, FindingPerson, "
                    "FindingDate, ActionPerson, ActionDate, ApprovalManager, ApprovalDate, "
                    "Approved, LOCATIONID, DASReqNo, ISDEL, PROBLEMDESCRIPTION, "
                    "ProblemDescription2, LocationID2, CaptureDate, CaptureDays, "
                    "WorkInProgressDays, ClosePendDays, Parent_ID, Rating1, Rating2, CaptureTime, "
                    "InEx, ReturnDate, FindingDescription, AprovalComments, ApprovalComments, "
                    "RootCause) VALUES (%1, '%2', 'NTH01%1', 'AF-7', '2024/02/28', 'Ext Auditor', "
                    "'%3', 'NTH', 'NTH01', 'SH', '4.1', 'NC', 'FND1', '2024/02/29', '%4', '', "
                    "'%5', '', 'N', '', 0, 'N', '', '', '', '2024/03/01', 0, 0, 0, 0, 1, 1, "
                    "'09:40', 'E', '', 'Guard missing', '', '', 'N')")
                .arg(id)
                .arg(status, auditee, action, manager));
        // Left out by tests that need M_AUDIT2 to be without a row, as in
        // viewOnlyAddsMissingSecondRow() and twoWorkstations().
        if (parts)
            sql(QString("INSERT INTO M_AUDIT2 (AUDIT_ID, LabourCost, MaterialCost, DamageCost, "
                        "InjuryCost, EsculationDate, CostUnits) VALUES (%1, 0, 0, 0, 0, '', 0)")
                    .arg(id));
    }

    // The steps run while the editor is open. A failing QVERIFY or QCOMPARE inside them returns
    // from the lambda only, not from the test, so callers wrap the call itself in QVERIFY as well.
    static bool open(TfrmUpdAudit &editor, int id, const std::function<void()> &steps,
                     bool viewOnly = false)
    {
        return EditorTest::open(editor, id, "Audit Finding", steps, viewOnly);
    }

    // A click where a user clicks: on the indicator of a radio or tick box.
    static void click(QAbstractButton *button)
    {
        // The middle of a wide tick box or radio button can lie beyond its text, where Qt ignores
        // the click. Six pixels from the left edge at half height lands on the indicator. On a
        // push button the same point is simply inside the button.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The finder shows; the first user it lists is taken.
    static void pickFirstUser()
    {
        // The row has to be current before the handler runs, since that handler takes the selected
        // user. Whom it takes depends on the text the finder was opened with: "OTH" leads to OTH1,
        // "MGR1" to MGR1.
        frmFindUser->ProfGrid1->setCurrentCell(0, 0);
        frmFindUser->BitBtn1Click();
    }

    // The action person's part of a save: every required field filled.
    static void investigate(TfrmUpdAudit &e)
    {
        // The parent is chosen before its child, because child rows are keyed by the parent's
        // code: "Store" is L1 and "Shelf 2" is L1B under it, "Packing" is P1 and "Torn bag" P1A.
        // mainRoad() finds these codes, not the texts, in the saved row.
        choose(e.ComboLoc, "Store");
        choose(e.ComboLocChild, "Shelf 2");
        choose(e.ComboInsProblem, "Packing");
        choose(e.ComboInsProblemChild, "Torn bag");
        // Setting text from code works on read-only and disabled memos too, so this helper can
        // fill the page for a user who could not type there, as saveChecks() does for MGR1.
        e.MemoInves->setPlainText("Guard removed");
        e.MemoComments->setPlainText("Fixed guard");
        e.MemoPreventive->setPlainText("Weekly check");
        e.cbRootCause->setChecked(true);
        // Only the labour cost is filled, so the other three amounts show in the saved row whether
        // they stay 0.
        e.EditLabourCost->setText("100");
        e.MemoLabourCost->setPlainText("2 hours");
        e.EditUnits->setText("3");
    }

private Q_SLOTS:
    // Runs once, before the first test. The lookup rows made here are meant to stay unchanged
    // through the run; a test that alters shared rows has to put them back itself.
    void initTestCase()
    {
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'MGR1', 'MGR1')");
        // The fourth column is the manager whom the approval finder offers for this site. The last
        // is the person who becomes auditee when the site is chosen, which is how South Depot
        // leads to INV2 in escalationsAndNotices().
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'MGR1', 'ACT1')");
        sql("INSERT INTO M_REGION VALUES ('STH', 'South', 'MGR1', 'MGR1')");
        sql("INSERT INTO M_SITE VALUES ('STH01', 'STH', 'South Depot', 'MGR1', 'INV2')");
        addUsers({"ACT1", "MGR1", "AUD1", "OTH1", "INV2", "BOTH"}, true);
        addRatings();
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L1', 'L1B', 'Shelf 2')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Packing')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P1', 'P1A', 'Torn bag')");
        sql("INSERT INTO M_CS VALUES ('SH', 'Safety and Health')");
        sql("INSERT INTO M_CS VALUES ('Q', 'Quality')");
        // Clause 4.1 exists under both SH and Q on purpose. A lookup by clause number alone could
        // show "Quality records" for an SH finding; the tests expect "Guarding of machinery", so
        // the lookup must use both columns.
        sql("INSERT INTO M_NOSA VALUES ('SH', '4.1', 'Guarding of machinery')");
        sql("INSERT INTO M_NOSA VALUES ('Q', '4.1', 'Quality records')");
        // An empty string means the fixture is ready; any other text is the reason it is not, and
        // is printed with the failure.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // The editor reaches these two dialogs through their global pointers, so they must exist
        // before a test double-clicks a memo or sends a PDF. They live for the whole run, which is
        // why lockedDescriptionLargeView() also checks the state one use leaves for the next.
        frmShowMemo = new TfrmShowMemo;
        frmTypeEmail = new TfrmTypeEmail;
    }

    // The global forms go before tearDown(), while the fixture they were created under is still
    // up. The pointer is nulled so that nothing later can reach a deleted form.
    void cleanupTestCase()
    {
        delete frmShowMemo;
        frmShowMemo = nullptr;
        TestSupport::DeleteForms(frmTypeEmail);
        tearDown();
    }

    // Runs before every test and before every data row, so a row of rights() or saveChecks() never
    // sees what the previous one stored.
    void init()
    {
        // Many checks select from these tables without a WHERE clause and expect exactly one row,
        // and ids 516 and 518 are each used by two tests. Both work only if the tables start
        // empty. A table that a new test writes to belongs in this list, or the test must restore
        // it.
        startCase({"M_AUDIT", "M_AUDIT2", "M_COMPLAINT", "M_EMAIL", "K_SYSTEM_AUDIT",
                   "M_SECURE_ADDENDUMS"});
        // ACT1 is the default user because most findings here name ACT1 as action person. Tests
        // for another role overwrite it before opening the editor.
        UserCode = "ACT1";
        // Empty means that both the corrective and the preventive action are required.
        // saveChecks() and actionChoice() set "OR", which would otherwise leak into later tests.
        GlobalParams->PrevCorr = "";
        // With the clock pinned, stamps can be compared as plain text: today is 2024/03/10, and a
        // close made without moving the clock is stamped 14:05.
        Platform::Clock::setFixed(QDateTime(today, QTime(14, 5)));
    }

    void cleanup() { endCase(); }

    // A stored finding fills every control from its two rows.
    void opensStoredFinding()
    {
        // The action person is stored in lower case while UserCode is "ACT1". The label must show
        // the text as stored, yet the role must still be recognised.
        finding(501, "WORK PROG", "AUD1", "act1", "MGR1");
        // The values differ from those finding() writes, so a control that is never loaded, or is
        // loaded from the wrong column, shows up. The two ratings also differ now, 1 against 2,
        // which is what locks the rating group below.
        sql("UPDATE M_AUDIT SET ActionDate='2024/03/05', ApprovalDate='2024/03/07', "
            "Approved='Y', LOCATIONID='L1', LocationID2='L1B', PROBLEMDESCRIPTION='P1', "
            "ProblemDescription2='P1A', DASReqNo=41, Rating2=2, InEx='I', "
            "ReturnDate='2024/03/06', AprovalComments='Looks fine', ApprovalComments='unused', "
            "RootCause='Y', WorkInProgressDate='2024/03/02', CaptureDays=1, "
            "OtherFiles3='Photo.jpg', OtherDesc3='The guard' WHERE AUDIT_ID=501");
        // The four amounts and the four memo texts are all different, so two swapped fields cannot
        // pass unnoticed.
        sql("UPDATE M_AUDIT2 SET LabourCost=5, MaterialCost=6, DamageCost=7, InjuryCost=8, "
            "CostUnits=2, EsculationDate='2024/03/04', LabourMemo='lm', MaterialMemo='mm', "
            "DamageMemo='dm', InjuryMemo='im', INVESCOMMENTS='corr', INVESPREVENTIVE='prev', "
            "INVESINVES='inves' WHERE AUDIT_ID=501");
        TfrmUpdAudit e;
        QVERIFY(open(e, 501, [&] {
            EditorTest::verifyAddendumUsable(e, e.Attachments);
            QCOMPARE(e.windowTitle(), QString("Audit Reports"));
            QCOMPARE(e.LabelInsDesc->text(), QString("Audit Finding"));
            QCOMPARE(e.LabelCaseNumber->text(), QString("NTH01501"));
            QCOMPARE(e.LabelCaseNumber2->text(), QString("AF-7"));
            // The label carries the case number but is hidden; the visible second label shows the
            // report number instead. The text still matters, because other checks read it.
            QVERIFY(e.LabelCaseNumber->isHidden());
            QCOMPARE(e.PageControl->currentWidget(), e.ActionTabSheet);
            QCOMPARE(e.EditFindingNumber->text(), QString("AF-7"));
            QCOMPARE(e.EditAudFindingDate->text(), QString("2024/02/28"));
            QCOMPARE(e.EditAuditor->text(), QString("Ext Auditor"));
            QCOMPARE(e.LabelAuditInvestigator->text(), QString("AUD1"));
            QCOMPARE(e.LabelRegion->text(), QString("NTH"));
            QCOMPARE(e.LabelSite->text(), QString("NTH01"));
            QCOMPARE(e.LabelAuditRegion->text(), QString("North"));
            QCOMPARE(e.LabelAuditSite->text(), QString("North Plant"));
            QCOMPARE(e.ComboSHREQ->currentText(), QString("SH"));
            QCOMPARE(e.LabelCS->text(), QString("Safety and Health"));
            QCOMPARE(e.EditClauseNumber->text(), QString("4.1"));
            QCOMPARE(e.LabelClause->text(), QString("Guarding of machinery"));
            QCOMPARE(e.ComboAuditType->currentText(), QString("NC"));
            QCOMPARE(e.LabelOfficial->text(), QString("FND1"));
            QCOMPARE(e.EditFindingDate->text(), QString("2024/02/29"));
            QCOMPARE(e.MemoFindingDescription->toPlainText(), QString("Guard missing"));
            // The person columns as stored; the role in any letter case.
            QCOMPARE(e.LabelActionPerson->text(), QString("act1"));
            QCOMPARE(e.LabelActionPerson2->text(), QString("act1"));
            QVERIFY(e.IsInvestigator);
            QVERIFY(!e.IsOfficial);
            QVERIFY(!e.IsAuditee);
            QCOMPARE(e.EditOfficialDate->date(), QDate(2024, 3, 5));
            QCOMPARE(e.LabelApprovalPerson->text(), QString("MGR1"));
            QCOMPARE(e.LabelApprovalPerson2->text(), QString("MGR1"));
            QCOMPARE(e.EditApprovalDate->date(), QDate(2024, 3, 7));
            QVERIFY(e.RadioApproveYes->isChecked());
            QCOMPARE(e.LabelDASReq->text(), QString("41"));
            // Rating1 holds the first rating and Rating2 the present one: 1 reads "Low" and 2
            // reads "High". They differ, so the rating counts as changed and the group is
            // disabled.
            QCOMPARE(e.EditRating->text(), QString("Low"));
            QCOMPARE(e.ComboRating->currentText(), QString("High"));
            QVERIFY(!e.GroupRating->isEnabled()); // changed once already
            QVERIFY(e.RadioAuditInternal->isChecked());
            QCOMPARE(e.LabelReturnDate->text(), QString("2024/03/06"));
            // Two columns have nearly the same name. The comments come from AprovalComments, with
            // one p; the text "unused" in ApprovalComments must not appear here.
            QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Looks fine"));
            QVERIFY(e.cbRootCause->isChecked());
            QCOMPARE(e.ComboLoc->currentText(), QString("Store"));
            QCOMPARE(e.ComboLocChild->currentText(), QString("Shelf 2"));
            QCOMPARE(e.ComboInsProblem->currentText(), QString("Packing"));
            QCOMPARE(e.ComboInsProblemChild->currentText(), QString("Torn bag"));
            // The arrays count from 0 and the columns from 1, so OtherFiles3 and OtherDesc3 land
            // at index 2.
            QCOMPARE(e.Attachments->EditFile[2]->text(), QString("Photo.jpg"));
            QCOMPARE(e.Attachments->EditDesc[2]->text(), QString("The guard"));
            QCOMPARE(e.EditLabourCost->text(), QString("5"));
            QCOMPARE(e.EditMaterialCost->text(), QString("6"));
            QCOMPARE(e.EditDamageCost->text(), QString("7"));
            QCOMPARE(e.EditInjuryCost->text(), QString("8"));
            QCOMPARE(e.EditUnits->text(), QString("2"));
            // The total adds the four amounts, 5 + 6 + 7 + 8 = 26. The 2 cost units are not part
            // of it.
            QCOMPARE(e.LabelTotalCost->text(), QString("26"));
            QCOMPARE(
                QStringList({e.MemoLabourCost->toPlainText(), e.MemoMaterialCost->toPlainText(),
                             e.MemoDamageCost->toPlainText(), e.MemoInjuryCost->toPlainText()}),
                QStringList({"lm", "mm", "dm", "im"}));
            QCOMPARE(e.LabelEscalationDate->text(), QString("2024/03/04"));
            QCOMPARE(e.MemoComments->toPlainText(), QString("corr"));
            QCOMPARE(e.MemoPreventive->toPlainText(), QString("prev"));
            QCOMPARE(e.MemoInves->toPlainText(), QString("inves"));
            QCOMPARE(e.LabelCaptureDate->text(), QString("2024/03/01"));
            QCOMPARE(e.LabelWIPDate->text(), QString("2024/03/02"));
            QCOMPARE(e.LabelCaptureDays->text(), QString("1"));
            QVERIFY(!e.CheckUnhappy->isChecked());
            QCOMPARE(e.LabelParentEvent->text(), QString("No Parent"));
            // The group of linked events stays hidden while no event names this finding as its
            // parent; handOffs() shows it appearing.
            QVERIFY(e.GroupSpawn->isHidden());
            QVERIFY(!e.RadioCorrective->isVisible());
            // Objects found by name, as outside checks find them.
            for (const char *name : {"RadioCloseYes", "RadioCloseNo", "CheckCloseCaseYesCosts",
                                     "GroupBoxRating", "BitBtn7", "BitBtn1", "OpenDialog1"})
                QVERIFY2(e.findChild<QObject *>(name), name);
        }));
    }

    // The second row is added when missing, also when only viewing; empty
    // or blank-led dates show today; a missing clause leaves its text empty.
    void viewOnlyAddsMissingSecondRow()
    {
        finding(502, "CAPTURED", "ACT1", "ACT1", "", false);
        // The three values are the edge cases of the load: a date with blanks where the digits
        // belong, a clause number that M_NOSA lacks, and a request number of 0, which must show as
        // an empty label instead of "0".
        sql("UPDATE M_AUDIT SET ActionDate='  /  /', Qnumber='9.9', DASReqNo=0 "
            "WHERE AUDIT_ID=502");
        TfrmUpdAudit e;
        QVERIFY(open(
            e, 502,
            [&] {
                QCOMPARE(e.windowTitle(), QString("Audit Reports   --VIEW MODE ONLY"));
                // Disabling a page disables everything on it. The two pages checked next stay
                // enabled, so they can still be used while viewing.
                for (QWidget *p : {e.TabSheet1, e.ActionTabSheet, e.OICTabSheet, e.TabSheet4})
                    QVERIFY(!p->isEnabled());
                QVERIFY(e.TabSheet3->isEnabled());
                QVERIFY(e.TabSheet6->isEnabled());
                for (QPushButton *b :
                     {e.SpeedButton2, e.UpdateButton, e.AddendumUpdateButton, e.SecureUpdateButton})
                    QVERIFY(!b->isEnabled());
                // The pickers fall back to the pinned today for both kinds of missing date: the
                // blank-led ActionDate and the empty ApprovalDate.
                QCOMPARE(e.EditOfficialDate->date(), today);
                QCOMPARE(e.EditApprovalDate->date(), today);
                QCOMPARE(e.LabelTotalCost->text(), QString("0"));
                QCOMPARE(e.LabelEscalationDate->text(), QString(""));
                QCOMPARE(e.LabelDASReq->text(), QString(""));
                QCOMPARE(e.LabelClause->text(), QString(""));
                // The page is disabled, so isEnabled() would be false for everything on it.
                // isEnabledTo() looks only at the levels below the page and shows that the group
                // itself is not locked, as both ratings are still 1.
                QVERIFY(e.GroupRating->isEnabledTo(e.ActionTabSheet));
            },
            true));
        // The added row carries the id and NULL elsewhere. The total of "0" seen above therefore
        // shows that NULL amounts count as zero.
        QCOMPARE(rows("SELECT AUDIT_ID, LabourCost, INVESCOMMENTS FROM M_AUDIT2"),
                 (QList<QStringList>{{"502", "<null>", "<null>"}}));
        // Viewing may add the missing row but must not move the finding on to the next status.
        QCOMPARE(rows("SELECT Status FROM M_AUDIT"), (QList<QStringList>{{"CAPTURED"}}));
    }

    // Rights by role and status. A letter when the control can be used, "-"
    // when not: F finding date, I investigation, C corrective action, $ a
    // cost amount, A approval comments, Y close "Yes", N close "No", E the
    // action person's escalation, M escalation to a manager, U the Action
    // page's Update, u the Approval page's, D the DAS request, G attach a
    // file, B name a file, P and S the action date's picker and its year
    // spinner, p and s the approval date's. View-only disables the pages on
    // top of these.
    void rights_data()
    {
        // The text in "may" is compared as a whole, position by position, with the list of
        // controls in rights(). A control added or moved there shifts the letters of every row
        // here. "page" is the index of the tab that the editor opens on.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<QString>("may");
        QTest::addColumn<int>("page");
        struct Row
        {
            const char *user, *status, *may;
            int page;
        };
        // As an example, ACT1 on CLOSEDPEND reads "--C$---EMU--G--S--": the corrective action, the
        // amounts, both escalations, the Update button, attaching a file and the year spinner
        // still work, while the investigation and the date picker are locked. On CLOSED the "$"
        // goes as well. DUAL has the rights of both roles and opens on the action person's page,
        // 1, not on the manager's, 4.
        const Row rows[] = {
            {"AUD1", "WORK PROG", "-------------B----", 0},
            {"ACT1", "WORK PROG", "FIC$---EMU--GBPS--", 1},
            {"MGR1", "WORK PROG", "----AYN-M-uDGB--ps", 4},
            {"BOTH", "WORK PROG", "----AYN-M-uDGB--ps", 4},
            {"AUD1", "CAPTURED", "-------------B----", 0},
            {"ACT1", "CAPTURED", "FIC$---EMU--GBPS--", 1},
            {"AUD1", "CLOSEDPEND", "------------------", 0},
            {"ACT1", "CLOSEDPEND", "--C$---EMU--G--S--", 1},
            {"MGR1", "CLOSEDPEND", "-----YN-M-uDG----s", 4},
            {"BOTH", "CLOSEDPEND", "-----YN-M-uDG----s", 4},
            {"AUD1", "CLOSED", "------------------", 0},
            {"ACT1", "CLOSED", "--C----EMU--G--S--", 1},
            {"MGR1", "CLOSED", "------N-M-uDG----s", 4},
            {"BOTH", "CLOSED", "------N-M-uDG----s", 4},
            {"DUAL", "WORK PROG", "FIC$AYNEMUuDGBPSps", 1},
            {"DUAL", "CLOSED", "--C---NEMUuDG--S-s", 1},
        };
        for (const Row &r : rows)
            QTest::newRow(qPrintable(QString("%1 %2").arg(r.user, r.status)))
                << r.user << r.status << false << r.may << r.page;
        // These two rows show the rights left underneath view-only, after rights() has enabled the
        // pages again. Compared with the normal rows, U or u, G and B are gone, because view-only
        // disables those controls themselves and not just their page.
        QTest::newRow("ACT1 view only") << "ACT1"
                                        << "WORK PROG" << true << "FIC$---EM-----PS--" << 1;
        QTest::newRow("MGR1 view only") << "MGR1"
                                        << "CLOSEDPEND" << true << "-----YN-M--D-----s" << 4;
    }

    void rights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, viewOnly);
        QFETCH(QString, may);
        QFETCH(int, page);
        // BOTH is the auditee and the approval manager of the finding, DUAL
        // its action person and approval manager.
        const bool both = user == "BOTH";
        const bool dual = user == "DUAL";
        // The auditee is stored as "both" while the user is "BOTH", so the auditee's role is also
        // tested without regard to letter case. The manager of BOTH and DUAL is the user himself;
        // in the other rows it is MGR1.
        finding(503, status, both ? "both" : "AUD1", dual ? "DUAL" : "ACT1",
                both || dual ? user : "MGR1");
        // The first attachment slot needs a file, or there would be nothing for its Show button to
        // open.
        sql("UPDATE M_AUDIT SET OtherFiles1='Photo.jpg' WHERE AUDIT_ID=503");
        UserCode = user;
        TfrmUpdAudit e;
        QVERIFY(open(
            e, 503,
            [&] {
                // A widget on a disabled page reports itself disabled whatever its own state is.
                // Enabling the page again reveals that state, because Qt keeps a child disabled if
                // it was disabled on its own account.
                if (viewOnly)
                    for (QWidget *p : {e.TabSheet1, e.ActionTabSheet, e.OICTabSheet, e.TabSheet4}) {
                        QVERIFY(!p->isEnabled());
                        p->setEnabled(true);
                    }
                // A text field may be locked in two ways, disabled or read-only, and either one
                // counts as not usable. Other widgets, such as date pickers and buttons, are
                // judged by the enabled state alone.
                auto usable = [](QWidget *w) {
                    if (!w->isEnabled())
                        return false;
                    if (auto *line = qobject_cast<QLineEdit *>(w))
                        return !line->isReadOnly();
                    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                        return !memo->isReadOnly();
                    return true;
                };
                const QList<QPair<char, QWidget *>> controls{{'F', e.EditFindingDate},
                                                             {'I', e.MemoInves},
                                                             {'C', e.MemoComments},
                                                             {'$', e.EditLabourCost},
                                                             {'A', e.EditOfficialComments},
                                                             {'Y', e.RadioCloseYes},
                                                             {'N', e.RadioCloseNo},
                                                             {'E', e.SpeedButton3},
                                                             {'M', e.ApprovalButton},
                                                             {'U', e.SpeedButton2},
                                                             {'u', e.UpdateButton},
                                                             {'D', e.DASButton},
                                                             {'G', e.Attachments->GetFile[0]},
                                                             {'B', e.Attachments->EditFile[0]},
                                                             {'P', e.EditOfficialDate},
                                                             {'S', e.SpinButton3},
                                                             {'p', e.EditApprovalDate},
                                                             {'s', e.SpinButton1}};
                // Builds one character per control in list order, so a failure prints both strings
                // and the differing position names the control.
                QString got;
                for (const auto &c : controls)
                    got += usable(c.second) ? QChar(c.first) : QChar('-');
                QCOMPARE(got, may);
                QCOMPARE(e.PageControl->currentIndex(), page);
                QCOMPARE(e.IsAuditee, user == "AUD1" || both);
                // What was captured stays locked for everybody.
                QVERIFY(!usable(e.MemoFindingDescription));
                QVERIFY(!usable(e.EditClauseNumber));
                QVERIFY(!e.ComboSHREQ->isEnabled());
                QVERIFY(!e.AuditeeButton->isEnabled());
                // Everybody may send it back, spawn, print and show the file.
                for (QWidget *w : std::initializer_list<QWidget *>{
                         e.CheckUnhappy, e.BitBtn8, e.BitBtn7, e.Attachments->Show[0]})
                    QVERIFY2(w->isEnabled() || viewOnly, qPrintable(w->objectName()));
                // The three closing choices follow from the status: CLOSED gives "Yes", CLOSEDPEND
                // gives the pending-costs choice, and CAPTURED or WORK PROG gives "No".
                QCOMPARE(e.RadioCloseYes->isChecked(), status == "CLOSED");
                QCOMPARE(e.CheckCloseCaseYesCosts->isChecked(), status == "CLOSEDPEND");
                QCOMPARE(e.RadioCloseNo->isChecked(), status != "CLOSED" && status != "CLOSEDPEND");
            },
            viewOnly));
    }

    // The save's checks in their order: the first failing one speaks, brings
    // its page forward, focuses its field and nothing is written.
    void saveChecks_data()
    {
        // "setup" is a comma-separated list of words that saveChecks() turns into clicks and
        // cleared fields; "focus" is the object name of the field that must end up with the focus.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("prevCorr");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("page");
        QTest::newRow("closing without comments") << "MGR1"
                                                  << ""
                                                  << "yes"
                                                  << "Please enter your Comments."
                                                  << "EditOfficialComments" << 4;
        QTest::newRow("pending without comments") << "MGR1"
                                                  << ""
                                                  << "pend"
                                                  << "Please enter your Comments."
                                                  << "EditOfficialComments" << 4;
        // This user fails the manager's check and the action person's check at once. The message
        // about comments must win, which fixes the order: the manager's part is tested before the
        // location.
        QTest::newRow("both roles fail both") << "BOTH"
                                              << ""
                                              << "yes,noloc"
                                              << "Please enter your Comments."
                                              << "EditOfficialComments" << 4;
        QTest::newRow("location") << "ACT1"
                                  << ""
                                  << "noloc"
                                  << "Outstanding information. (Location)"
                                  << "ComboLoc" << 1;
        QTest::newRow("classification") << "ACT1"
                                        << ""
                                        << "noproblem"
                                        << "Outstanding information. (Classification)"
                                        << "ComboInsProblem" << 1;
        // Only the preventive memo is empty here, yet the message names both actions and the focus
        // goes to the corrective memo, the first of the pair. The next two rows, with "OR", name
        // just the chosen action.
        QTest::newRow("both actions needed")
            << "ACT1"
            << ""
            << "nopreventive"
            << "Outstanding information. (Corrective and Preventive)"
            << "MemoComments" << 1;
        QTest::newRow("preventive chosen") << "ACT1"
                                           << "OR"
                                           << "preventive,nopreventive"
                                           << "Outstanding information. (Preventive)"
                                           << "MemoPreventive" << 1;
        QTest::newRow("corrective chosen") << "ACT1"
                                           << "OR"
                                           << "corrective,nocorrective"
                                           << "Outstanding information. (Corrective)"
                                           << "MemoComments" << 1;
    }

    void saveChecks()
    {
        QFETCH(QString, user);
        QFETCH(QString, prevCorr);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(int, page);
        // Must be set before the editor opens, as it decides whether the choice between the two
        // actions is offered.
        GlobalParams->PrevCorr = prevCorr;
        // BOTH is the action person and the approval manager.
        const bool both = user == "BOTH";
        finding(504, "WORK PROG", "ACT1", both ? "BOTH" : "ACT1", both ? "BOTH" : "MGR1");
        UserCode = user;
        // contains() on the list compares whole words, so "nopreventive" does not also trigger the
        // step for "preventive". In "preventive,nopreventive" the choice is clicked first and its
        // memo emptied after that.
        const QStringList steps = setup.split(',');
        TfrmUpdAudit e;
        QVERIFY(open(e, 504, [&] {
            // Everything required of the action person is filled first, so a step below opens only
            // the gap its row is about. The manager's comments are not filled here, and that is
            // the gap for the closing rows.
            investigate(e);
            if (steps.contains("yes"))
                click(e.RadioCloseYes);
            if (steps.contains("pend"))
                click(e.CheckCloseCaseYesCosts);
            // Index -1 leaves the combo without a choice, as if nothing had been picked.
            if (steps.contains("noloc"))
                e.ComboLoc->setCurrentIndex(-1);
            if (steps.contains("noproblem"))
                e.ComboInsProblem->setCurrentIndex(-1);
            if (steps.contains("preventive"))
                click(e.RadioPreventive);
            if (steps.contains("corrective"))
                click(e.RadioCorrective);
            if (steps.contains("nopreventive"))
                e.MemoPreventive->clear();
            if (steps.contains("nocorrective"))
                e.MemoComments->clear();
            // Pressed from a page other than the field's.
            e.PageControl->setCurrentWidget(e.TabSheet3);
            e.AddendumUpdateButton->setFocus();
            click(e.AddendumUpdateButton);
            // Comparing with a list of one text proves that the check stopped at the first failure
            // instead of reporting several.
            QCOMPARE(messages->texts(), QStringList{message});
            QCOMPARE(e.PageControl->currentIndex(), page);
            QCOMPARE(e.focusWidget()->objectName(), focus);
            QVERIFY(e.isVisible());
        }));
        // The screen held a chosen location and an investigation text in most rows, so the empty
        // column, the NULL and the missing audit row together show that no part of the save went
        // through.
        QCOMPARE(rows("SELECT Status, LOCATIONID FROM M_AUDIT"),
                 (QList<QStringList>{{"WORK PROG", ""}}));
        QCOMPARE(rows("SELECT INVESINVES FROM M_AUDIT2"), (QList<QStringList>{{"<null>"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    // With the choice offered the finding opens on the action it has, only
    // that memo usable, and the other one is not required.
    void actionChoice()
    {
        GlobalParams->PrevCorr = "OR";
        finding(505, "WORK PROG", "ACT1", "ACT1", "MGR1");
        {
            TfrmUpdAudit e;
            QVERIFY(open(e, 505, [&] {
                // Neither memo has text yet, and the corrective action is then the one selected.
                QVERIFY(e.RadioCorrective->isChecked());
                QVERIFY(!e.RadioCorrective->isHidden());
                QVERIFY(e.MemoComments->isEnabled());
                QVERIFY(!e.MemoPreventive->isEnabled());
                click(e.RadioPreventive);
                QVERIFY(!e.MemoComments->isEnabled());
                QVERIFY(e.MemoPreventive->isEnabled());
                // Goes back to the corrective action before the fields are filled. The preventive
                // memo is emptied below, and the save must still succeed because only the chosen
                // action is required.
                click(e.RadioCorrective);
                investigate(e);
                e.MemoPreventive->clear();
                click(e.SpeedButton2);
                QCOMPARE(messages->texts(), QStringList{"Audit Finding Updated."});
            }));
        }
        // Now both actions have text, and the editor opens on the preventive one. Together with
        // the first opening this shows that preventive text decides the choice and corrective is
        // the fallback.
        sql("UPDATE M_AUDIT2 SET INVESPREVENTIVE='Weekly check' WHERE AUDIT_ID=505");
        UserCode = "MGR1";
        TfrmUpdAudit e;
        QVERIFY(open(e, 505, [&] {
            QVERIFY(e.RadioPreventive->isChecked());
            QVERIFY(e.MemoPreventive->isEnabled());
            QVERIFY(e.MemoPreventive->isReadOnly()); // not the action person
            // Anybody may switch; the memos keep their text.
            QVERIFY(e.RadioCorrective->isEnabled());
        }));
        // The second opening saves nothing, so these are the texts of the first save, untouched by
        // the switching of the choice.
        QCOMPARE(rows("SELECT INVESCOMMENTS, INVESINVES FROM M_AUDIT2"),
                 (QList<QStringList>{{"Fixed guard", "Guard removed"}}));
    }

    // The main road: captured, investigated and escalated, closed pending
    // costs, closed, saved closed again, reopened. Each save's rows, audit
    // row, notices and stamps.
    void mainRoad()
    {
        // No manager is named yet. The first part of the road has to find one through the approval
        // finder.
        finding(510, "CAPTURED", "ACT1", "ACT1", "");
        {
            TfrmUpdAudit e;
            QVERIFY(open(e, 510, [&] {
                QVERIFY(e.RadioCloseNo->isChecked());
                investigate(e);
                e.EditFindingDate->setText("2024/03/02");
                choose(e.ComboRating, "High");
                click(e.RadioAuditInternal); // shown, never saved
                // The handler is set before the click because a modal dialog holds the click until
                // it closes; setting it afterwards would be too late. The finder must already
                // offer MGR1, the manager in the site's row.
                TestSupport::whenModal([&](QDialog *) {
                    QCOMPARE(frmFindUser->EditUser->text(), QString("MGR1"));
                    pickFirstUser();
                });
                click(e.ApprovalButton);
                TestSupport::drainModalChecks();
                QCOMPARE(e.LabelApprovalPerson->text(), QString("MGR1"));
                QCOMPARE(e.LabelApprovalPerson2->text(), QString("MGR1"));
                // Choosing a manager stamps the escalation date with today at once, on the screen,
                // before any save.
                QCOMPARE(e.LabelEscalationDate->text(), QString("2024/03/10"));
                click(e.SpeedButton2);
                QCOMPARE(messages->texts().first(), QString("Audit Finding Updated."));
                QVERIFY(e.isVisible());
            }));
        }
        // The expected list follows the order of the columns in the SELECT. Saving with "No" moves
        // CAPTURED to WORK PROG and counts CaptureDays from 2024/03/01 to 2024/03/10, which is 9.
        // The empty action and approval dates are stored as today, because that is what the
        // pickers showed. Rating2 becomes 2 while Rating1 stays 1, and InEx remains "E" in spite
        // of the click.
        QCOMPARE(rows("SELECT Status, CaseNo, Finding, AudFindingDate, Auditor, Auditee, Region, "
                      "Site, SHREQ, Qnumber, AudType, FindingDescription, FindingPerson, "
                      "FindingDate, ActionPerson, ActionDate, ApprovalManager, AprovalComments, "
                      "ApprovalDate, Approved, ApprovalComments, DASReqNo, LOCATIONID, "
                      "PROBLEMDESCRIPTION, ProblemDescription2, LocationID2, Rating2, CloseTime, "
                      "ReturnDate, RootCause, InEx, Rating1, CaptureTime, ISDEL, Parent_ID, "
                      "WorkInProgressDate, CaptureDays FROM M_AUDIT"),
                 (QList<QStringList>{{"WORK PROG",
                                      "NTH01510",
                                      "AF-7",
                                      "2024/02/28",
                                      "Ext Auditor",
                                      "ACT1",
                                      "NTH",
                                      "NTH01",
                                      "SH",
                                      "4.1",
                                      "NC",
                                      "Guard missing",
                                      "FND1",
                                      "2024/03/02",
                                      "ACT1",
                                      "2024/03/10",
                                      "MGR1",
                                      "",
                                      "2024/03/10",
                                      "N",
                                      "",
                                      "0",
                                      "L1",
                                      "P1",
                                      "P1A",
                                      "L1B",
                                      "2",
                                      "",
                                      "",
                                      "Y",
                                      "E",
                                      "1",
                                      "09:40",
                                      "N",
                                      "0",
                                      "2024/03/10",
                                      "9"}}));
        // A memo that was never filled stays NULL instead of turning into an empty text, as
        // MaterialMemo shows.
        QCOMPARE(rows("SELECT LabourCost, MaterialCost, DamageCost, InjuryCost, LabourMemo, "
                      "MaterialMemo, EsculationDate, CostUnits, INVESCOMMENTS, INVESPREVENTIVE, "
                      "INVESINVES FROM M_AUDIT2"),
                 (QList<QStringList>{{"100", "0", "0", "0", "2 hours", "<null>", "2024/03/10", "3",
                                      "Fixed guard", "Weekly check", "Guard removed"}}));
        // The filter leaves out other rows that this run may have logged; only the save's own row
        // is of interest.
        QCOMPARE(rows("SELECT WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT WHERE "
                      "WhatWasDone='Audit Updated'"),
                 (QList<QStringList>{{"Audit Updated", "ID: 510"}}));
        // The manager is the only person who changed. ACT1 was auditee and action person before
        // the save and gets no notice.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"mgr1@example.org"}}));

        // The manager a day later: "Yes (Pending Costs)".
        Platform::Clock::setFixed(QDateTime(today.addDays(1), QTime(9, 0)));
        UserCode = "MGR1";
        // Emptied here so that the later counts of 0 speak for the manager's saves alone.
        sql("DELETE FROM M_EMAIL");
        {
            TfrmUpdAudit e;
            QVERIFY(open(e, 510, [&] {
                QCOMPARE(e.PageControl->currentWidget(), e.OICTabSheet);
                e.EditOfficialComments->setPlainText("Agreed");
                click(e.CheckCloseCaseYesCosts);
                click(e.UpdateButton);
                QVERIFY(e.isVisible());
            }));
        }
        // Pending costs is not yet a close: ClosePendDate is stamped, while CloseDate stays NULL
        // and CloseTime empty. WorkInProgressDays is 1, from 2024/03/10 to 2024/03/11.
        QCOMPARE(rows("SELECT Status, AprovalComments, ClosePendDate, WorkInProgressDays, "
                      "CloseDate, CloseTime FROM M_AUDIT"),
                 (QList<QStringList>{{"CLOSEDPEND", "Agreed", "2024/03/11", "1", "<null>", ""}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"0"}}));

        // Two days later "Yes" closes it and the editor.
        Platform::Clock::setFixed(QDateTime(today.addDays(3), QTime(16, 45)));
        // Opens finding 510, runs the given steps, presses the Approval page's Update and reports
        // whether the editor closed itself as accepted. Visibility is read inside the steps, right
        // after the click, because that is the moment the save decides. It returns a bool, so it
        // tests open() with an if; QVERIFY would need a function returning void.
        auto closeWith = [&](const std::function<void(TfrmUpdAudit &)> &steps) {
            TfrmUpdAudit e;
            bool closed = false;
            if (!open(e, 510, [&] {
                    steps(e);
                    click(e.UpdateButton);
                    closed = !e.isVisible();
                }))
                return false;
            return closed && e.result() == int(QDialog::Accepted);
        };
        QVERIFY(closeWith([](TfrmUpdAudit &e) { click(e.RadioCloseYes); }));
        // ClosePendDays runs from 2024/03/11 to 2024/03/13, which gives 2. The time comes from the
        // pinned clock.
        QCOMPARE(rows("SELECT Status, CloseDate, CloseTime, ClosePendDays FROM M_AUDIT"),
                 (QList<QStringList>{{"CLOSED", "2024/03/13", "16:45", "2"}}));

        // Saved closed again: the close is stamped again and the editor closes.
        Platform::Clock::setFixed(QDateTime(today.addDays(5), QTime(8, 0)));
        // "Yes" is set but can no longer be clicked once the finding is closed, so this save goes
        // out with the choice as loaded.
        QVERIFY(closeWith([](TfrmUpdAudit &e) {
            QVERIFY(e.RadioCloseYes->isChecked());
            QVERIFY(!e.RadioCloseYes->isEnabled());
        }));
        // The days are counted again from the same ClosePendDate, 2024/03/11 to 2024/03/15, hence
        // 4 and not 2 plus something.
        QCOMPARE(rows("SELECT Status, CloseDate, CloseTime, ClosePendDays FROM M_AUDIT"),
                 (QList<QStringList>{{"CLOSED", "2024/03/15", "08:00", "4"}}));

        // Reopened with "No": work in progress again, the editor stays open.
        {
            TfrmUpdAudit e;
            QVERIFY(open(e, 510, [&] {
                click(e.RadioCloseNo);
                click(e.UpdateButton);
                QVERIFY(e.isVisible());
            }));
        }
        // Reopening empties the close time but keeps both earlier dates. The clock stands at
        // 2024/03/15, so a WorkInProgressDate of 2024/03/10 proves that it was not stamped a
        // second time.
        QCOMPARE(rows("SELECT Status, CloseTime, WorkInProgressDate, ClosePendDate FROM M_AUDIT"),
                 (QList<QStringList>{{"WORK PROG", "", "2024/03/10", "2024/03/11"}}));
        // One audit row per save: investigated, pending costs, closed, closed again, reopened.
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone='Audit Updated'"),
                 (QList<QStringList>{{"5"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"0"}}));
    }

    // Closed straight from "CAPTURED": the close is stamped and the days
    // count from the capture.
    void closedStraightFromCaptured()
    {
        finding(511, "CAPTURED", "ACT1", "ACT1", "MGR1");
        UserCode = "MGR1";
        TfrmUpdAudit e;
        bool closed = false;
        QVERIFY(open(e, 511, [&] {
            e.EditOfficialComments->setPlainText("Closed at once");
            click(e.RadioCloseYes);
            click(e.UpdateButton);
            closed = !e.isVisible();
        }));
        QVERIFY(closed);
        // The finding never was in progress, so WorkInProgressDate stays NULL. The 9 days are
        // counted from CaptureDate instead, 2024/03/01 to 2024/03/10.
        QCOMPARE(rows("SELECT Status, WorkInProgressDate, WorkInProgressDays, CloseDate, CloseTime "
                      "FROM M_AUDIT"),
                 (QList<QStringList>{{"CLOSED", "<null>", "9", "2024/03/10", "14:05"}}));
    }

    // "Unhappy with Investigation. ": the manager is emptied and not mailed,
    // the return date is today and the action person is told why.
    void unhappyReturnsToActionPerson()
    {
        // Auditee, action person and manager are three different users, so the single mail
        // expected below can be traced to one role.
        finding(512, "WORK PROG", "AUD1", "ACT1", "MGR1");
        UserCode = "MGR1";
        TfrmUpdAudit e;
        QVERIFY(open(e, 512, [&] {
            e.EditOfficialComments->setPlainText("Check the guard again");
            e.CheckUnhappy->setChecked(true);
            click(e.UpdateButton);
            QVERIFY(e.isVisible());
        }));
        // The status stays WORK PROG: sending back is not a close. The emptied manager means that
        // the action person has to escalate again once the work is done.
        QCOMPARE(rows("SELECT Status, ApprovalManager, ReturnDate, AprovalComments FROM M_AUDIT"),
                 (QList<QStringList>{{"WORK PROG", "", "2024/03/10", "Check the guard again"}}));
        const QList<QStringList> mail = rows("SELECT TOADDRESS, BODY FROM M_EMAIL");
        // Exactly one mail, so neither the auditee nor the manager who sent it back is told. Its
        // text carries the manager's comments as the reason.
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail.at(0).at(0), QString("act1@example.org"));
        QVERIFY(mail.at(0).at(1).contains("This case has been sent back due to:"));
        QVERIFY(mail.at(0).at(1).contains("Check the guard again"));
    }

    // The escalations: a finder closed without a choice changes nothing
    // (whatever it held before), the action person's finder keeps the text
    // it was left with, the manager's offers the site's manager; the save
    // then tells the new auditee, action person and manager, in that order.
    void escalationsAndNotices()
    {
        finding(513, "WORK PROG", "ACT1", "ACT1", "");
        TfrmUpdAudit e;
        QVERIFY(open(e, 513, [&] {
            investigate(e);
            // Puts text into the shared finder before it opens. That "OTH" is still there when the
            // dialog shows proves that the action person's escalation does not replace it, unlike
            // the manager's.
            frmFindUser->EditUser->setText("OTH");
            TestSupport::whenModal([](QDialog *d) {
                QCOMPARE(frmFindUser->EditUser->text(), QString("OTH"));
                d->reject();
            });
            click(e.SpeedButton3);
            TestSupport::drainModalChecks();
            QCOMPARE(e.LabelActionPerson->text(), QString("ACT1"));

            // The finder still holds "OTH", so the first user it lists is OTH1. Both labels
            // showing the action person must follow the choice.
            TestSupport::whenModal([](QDialog *) { pickFirstUser(); });
            click(e.SpeedButton3);
            TestSupport::drainModalChecks();
            QCOMPARE(e.LabelActionPerson->text(), QString("OTH1"));
            QCOMPARE(e.LabelActionPerson2->text(), QString("OTH1"));
            QCOMPARE(e.LabelEscalationDate->text(), QString("")); // only the manager's

            // No name is typed here either. The saved ApprovalManager below is MGR1, so this
            // finder did replace the "OTH" left in it with the site's manager.
            TestSupport::whenModal([](QDialog *) { pickFirstUser(); });
            click(e.ApprovalButton);
            TestSupport::drainModalChecks();

            // The auditee's finder: nothing chosen says so and changes nothing.
            TestSupport::whenModal([](QDialog *d) { d->reject(); });
            // The handler is called directly because the button is disabled for a captured
            // finding, as rights() checks, and a click would not reach it.
            e.AuditeeButtonClick();
            TestSupport::drainModalChecks();
            QCOMPARE(messages->texts(), QStringList{"No Auditee selected."});
            QCOMPARE(e.LabelAuditInvestigator->text(), QString("ACT1"));
            // From here the South site is chosen in the finder. Its row brings the new auditee
            // INV2 along with the region and the site, which is why all three columns change in
            // the save.
            EditorTest::whenSouthSiteChosen();
            e.AuditeeButtonClick();
            TestSupport::drainModalChecks();
            QCOMPARE(e.LabelAuditInvestigator->text(), QString("INV2"));
            QCOMPARE(e.LabelAuditSite->text(), QString("South Depot"));
            click(e.SpeedButton2);
        }));
        QCOMPARE(rows("SELECT Auditee, Region, Site, ActionPerson, ApprovalManager FROM M_AUDIT"),
                 (QList<QStringList>{{"INV2", "STH", "STH01", "OTH1", "MGR1"}}));
        // Sorting by id_email gives the order in which the mails were written, so the list checks
        // the sequence as well as the recipients.
        QCOMPARE(
            rows("SELECT TOADDRESS FROM M_EMAIL ORDER BY id_email"),
            (QList<QStringList>{{"inv2@example.org"}, {"oth1@example.org"}, {"mgr1@example.org"}}));
    }

    // The locked finding description opens in the enlarged view to be read
    // only: what is typed there never comes back.
    void lockedDescriptionLargeView()
    {
        finding(514, "WORK PROG", "ACT1", "ACT1", "MGR1");
        TfrmUpdAudit e;
        QVERIFY(open(e, 514, [&] {
            QVERIFY(e.MemoFindingDescription->isReadOnly());
            QString caption;
            bool readOnly = false;
            // The findings of the handler are kept in locals and compared after the dialog has
            // gone, when a failed check can no longer leave it open.
            TestSupport::whenModal([&](QDialog *d) {
                caption = d->windowTitle();
                readOnly = frmShowMemo->MemoDisplay->isReadOnly();
                QCOMPARE(frmShowMemo->MemoDisplay->toPlainText(), QString("Guard missing"));
                // Setting the text from code passes the read-only state, so this is a stronger
                // test than typing: even a changed text must not be copied back.
                frmShowMemo->MemoDisplay->setPlainText("changed in the view");
                d->reject();
            });
            // The click goes to the viewport, since a scrolling text widget receives its mouse
            // events there and not on its frame.
            QTest::mouseDClick(e.MemoFindingDescription->viewport(), Qt::LeftButton);
            TestSupport::drainModalChecks();
            QCOMPARE(caption, QString("Large View for -- Finding Description."));
            QVERIFY(readOnly);
            QCOMPARE(e.MemoFindingDescription->toPlainText(), QString("Guard missing"));
            // The view is editable again for the fields that may be edited.
            QVERIFY(!frmShowMemo->MemoDisplay->isReadOnly());
            // The same way of closing, with reject(), does carry the text back for an editable
            // memo. The description above therefore stayed unchanged because it is locked, not
            // because the dialog was dismissed.
            TestSupport::whenModal([&](QDialog *d) {
                frmShowMemo->MemoDisplay->setPlainText("Guard removed twice");
                d->reject();
            });
            QTest::mouseDClick(e.MemoInves->viewport(), Qt::LeftButton);
            TestSupport::drainModalChecks();
            QCOMPARE(e.MemoInves->toPlainText(), QString("Guard removed twice"));
        }));
    }

    // The hand-offs: the spawn passes no person and the finding text; the
    // request names the finding person and, with comments, the manager's
    // block; a request not stored leaves the number shown.
    void handOffs()
    {
        finding(515, "WORK PROG", "ACT1", "ACT1", "MGR1");
        // A request number that is already loaded, so the last check can tell whether the button
        // overwrote it.
        sql("UPDATE M_AUDIT SET DASReqNo=41 WHERE AUDIT_ID=515");
        UserCode = "MGR1";
        TfrmUpdAudit e;
        QVERIFY(open(e, 515, [&] {
            const TSpawnHandOver s = e.SpawnHandOver();
            QCOMPARE(s.ParentId, QString("515"));
            // Ten empty person values and then the finding text; the order must match Values().
            // The same list is used again for the global hand-over further down.
            const QStringList handed{"", "", "", "", "", "", "", "", "", "", "Guard missing"};
            QCOMPARE(s.Values(), handed);
            const QStringList head{"This originated from the Rendak Module.",
                                   "",
                                   "Case Number is: NTH01515",
                                   "Official In Charge: FND1",
                                   "",
                                   "Type: Audit Finding.",
                                   "",
                                   ""};
            QCOMPARE(e.DasRequestBody(), head);
            e.EditOfficialComments->setPlainText("Needs a procedure\nfor guards");
            // The memo is split at its line break, giving one list entry per line. The block is
            // added only when there are comments; with the memo empty the body ended after the
            // head.
            const QStringList withComments =
                head +
                QStringList{"Comments by: MGR1", "============", "Needs a procedure", "for guards"};
            QCOMPARE(e.DasRequestBody(), withComments);
            // Spawned after a complaint's spawn: none of its person data
            // passes on; a child saved meanwhile shows among the linked events.
            frmSpawnSelect = new TfrmSpawnSelect;
            ::SpawnHandOver.Name = "Ann";
            QVERIFY(e.GroupSpawn->isHidden());
            TestSupport::whenModal([&](QDialog *d) {
                QCOMPARE(frmSpawnSelect->LabelParentID->text(), QString("515"));
                // The child is written while the spawn dialog is open, with Parent_ID 515. The
                // editor has to look for linked events after the dialog closes, or the group would
                // stay hidden.
                sql("INSERT INTO M_COMPLAINT (COMPLAINT_ID, Status, CaseNo, ISDEL, Parent_ID) "
                    "VALUES (520, 'CAPTURED', 'NTH01520', 'N', 515)");
                d->reject();
            });
            click(e.BitBtn8);
            TestSupport::drainModalChecks();
            QCOMPARE(::SpawnHandOver.Values(), handed);
            QVERIFY(!e.GroupSpawn->isHidden());
            QCOMPARE(e.ProfGridEvents->rowCount(), 1);
            // This form is made for this test only, so it is deleted and its global pointer
            // cleared before the next test.
            delete frmSpawnSelect;
            frmSpawnSelect = nullptr;

            QVERIFY(e.DASButton->isEnabled());
            click(e.DASButton);
            QCOMPARE(e.LabelDASReq->text(), QString("41"));
        }));
    }

    // A request raised by the approval manager through the request editor:
    // without a member of committee "NEW" the warning and nothing else; Cancel
    // keeps the loaded number even when an earlier request of the run is
    // remembered; OK stores the request with its checklist row under the
    // counter's number and shows it; the finding takes it at its next save.
    void dasRequest()
    {
        // These tables are not in the list that init() passes to startCase(), so the test empties
        // them itself before counting rows in them.
        sql("DELETE FROM K_DAS_V4");
        sql("DELETE FROM K_DASCHK_V4");
        sql("DELETE FROM K_USRCOM_V4");
        sql("DELETE FROM K_PARM");
        // The counter exists twice, in K_PARM and in GlobalParams, and both start at 7. The end of
        // the test expects both at 8.
        sql("INSERT INTO K_PARM (Company, DASNum) VALUES ('Test', 7)");
        GlobalParams->DASNum = 7;
        // Plays the part of an earlier request. After Cancel the label must stay at 41; showing 17
        // would mean that the remembered number was taken for a new one.
        DASNewReqNo = 17;
        frmDASedit = new TfrmDASedit;
        finding(530, "WORK PROG", "ACT1", "ACT1", "MGR1");
        sql("UPDATE M_AUDIT SET DASReqNo=41 WHERE AUDIT_ID=530");
        // In lower case on purpose: the manager MGR1 must be recognised all the same, and the
        // request is expected to be stored under "MGR1".
        UserCode = "mgr1";
        TfrmUpdAudit e;
        QString body;
        QVERIFY(open(e, 530, [&] {
            e.PageControl->setCurrentWidget(e.OICTabSheet);
            e.EditOfficialComments->setPlainText("Needs a procedure");
            bool shown = false;
            // No dialog should appear here, so a handler waiting for one would not do. The timer
            // fires either inside an unexpected request editor, which it notes and cancels so the
            // test cannot hang, or in the processEvents() call below.
            QTimer::singleShot(0, [&] {
                shown = frmDASedit->isVisible();
                if (shown)
                    frmDASedit->FnCancel->click();
            });
            click(e.DASButton);
            // Lets the timer run if the click did not. It refers to "shown" on this stack frame,
            // so it must have fired before the lambda ends.
            QCoreApplication::processEvents();
            QVERIFY(!shown);
            QCOMPARE(
                messages->texts(),
                QStringList{"There is NO User for NEW Procedures. Contact your Administrator."});
            QCOMPARE(e.LabelDASReq->text(), QString("41"));

            sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
            // Two members, so the checklist row at the end can show that just one of them, REV1,
            // is given the request.
            sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV2')");
            TestSupport::whenModal([](QDialog *d) {
                QVERIFY(d == frmDASedit);
                frmDASedit->FnCancel->click();
            });
            click(e.DASButton);
            QCOMPARE(e.LabelDASReq->text(), QString("41"));
            QCOMPARE(rows("SELECT COUNT(*) FROM K_DAS_V4"), (QList<QStringList>{{"0"}}));

            TestSupport::whenModal([&](QDialog *) {
                // The text is copied while the form exists, because the form is deleted before the
                // stored request is compared with it.
                body = frmDASedit->MemoTemp->toPlainText();
                frmDASedit->FnOK->click();
            });
            click(e.DASButton);
            // The request takes the counter's value before it is raised, so it becomes number 7
            // and the counter goes on to 8.
            QCOMPARE(e.LabelDASReq->text(), QString("7"));
            // Raising a request writes nothing of the finding.
            QCOMPARE(rows("SELECT DASReqNo FROM M_AUDIT"), (QList<QStringList>{{"41"}}));
            QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
            // This save is what carries the 7 from the label into M_AUDIT. Until then the row
            // keeps 41 and the audit log stays empty.
            click(e.UpdateButton);
        }));
        TestSupport::DeleteForms(frmDASedit);
        QCOMPARE(rows("SELECT DASReqNo FROM M_AUDIT"), (QList<QStringList>{{"7"}}));
        QCOMPARE(rows("SELECT WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT"),
                 (QList<QStringList>{{"Audit Updated", "ID: 530"}}));
        QCOMPARE(rows("SELECT ReqNo, TheUserID, FullKey, Title, Comm, OrigComm FROM K_DAS_V4"),
                 (QList<QStringList>{{"7", "MGR1", "[New Proc]", "Rendak", "NEW", "NEW"}}));
        QVERIFY(body.endsWith("\nComments by: MGR1\n============\nNeeds a procedure"));
        // The stored text must equal what the request editor showed, line breaks included.
        QCOMPARE(storedRequestText(7), body);
        QCOMPARE(rows("SELECT ReqNo, Comm, TheUserID, Appr, TheComment FROM K_DASCHK_V4"),
                 (QList<QStringList>{{"7", "NEW", "REV1", "0", "[new request]"}}));
        QCOMPARE(rows("SELECT DASNum FROM K_PARM"), (QList<QStringList>{{"8"}}));
        QCOMPARE(GlobalParams->DASNum, 8);
    }

    // "Email as PDF" prints what the screen shows, a change not saved
    // included, with the people by their names; the e-mail form gets the
    // PDF named by the case number. Printing saves nothing.
    void emailedDocumentShowsTheScreen()
    {
        finding(517, "WORK PROG", "AUD1", "ACT1", "MGR1");
        // The stored comment differs from the one typed later, so the printed text tells whether
        // the document was made from the screen or from the database.
        sql("UPDATE M_AUDIT SET AprovalComments='Looks fine' WHERE AUDIT_ID=517");
        sql("UPDATE K_USER_V4 SET NAME1='Thabo', SURNAME='Mokoena' WHERE THEUSERID='ACT1'");
        sql("UPDATE K_USER_V4 SET NAME1='Lerato', SURNAME='Dlamini' WHERE THEUSERID='MGR1'");
        // K_USER_V4 is shared by the whole run and not reset by init(). The guard puts the names
        // back on every way out, also when a QVERIFY returns early.
        const auto restore = qScopeGuard([&] {
            sql("UPDATE K_USER_V4 SET NAME1='N', SURNAME='S' WHERE THEUSERID IN "
                "('ACT1', 'MGR1')");
        });
        UserCode = "MGR1";
        // A PDF left by an earlier run would otherwise satisfy the checks below even if nothing
        // had been written.
        QFile::remove(WorkFolder + "Audit Finding-NTH01517.PDF");
        TfrmUpdAudit e;
        QString attached;
        bool emailShown = false;
        QVERIFY(open(e, 517, [&] {
            QVERIFY(e.RadioPreview->isChecked());
            QVERIFY(e.BitBtn7->isEnabled());
            e.EditOfficialComments->setPlainText("Guard refitted, signed off");
            click(e.RadioButton1);
            TestSupport::whenModal([&](QDialog *dialog) {
                emailShown = dialog == frmTypeEmail;
                attached = frmTypeEmail->LabelFileName->text();
            });
            QTest::mouseClick(e.BitBtn7, Qt::LeftButton);
            TestSupport::drainModalChecks();
        }));
        QVERIFY(emailShown);
        QCOMPARE(attached, QString("Audit Finding-NTH01517.PDF"));
        QCOMPARE(AttachmentFileName, attached);
        QProcess pdf;
        // Needs the pdftotext program on the search path. The "-" sends the text to standard
        // output, where it is read after a wait of at most 30 seconds.
        pdf.start("pdftotext", {WorkFolder + attached, "-"});
        QVERIFY(pdf.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
        // The action person and the manager are expected by name, the codes having been looked up
        // in the user table. The clause is joined from its number and its text.
        for (const char *expected :
             {"AF-7", "Ext Auditor", "Safety and Health", "4.1 - Guarding of machinery",
              "North Plant", "AUD1", "Guard missing", "Thabo Mokoena", "Lerato Dlamini",
              "Guard refitted, signed off"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains("Looks fine"));
        QCOMPARE(rows("SELECT AprovalComments FROM M_AUDIT WHERE AUDIT_ID=517"),
                 QList<QStringList>({{"Looks fine"}}));
    }

    // "Preview Page" previews, "Print Page" prints at once; the hidden
    // one-page group's button is left as it was.
    void printChoices()
    {
        finding(518, "WORK PROG", "AUD1", "ACT1", "MGR1");
        UserCode = "MGR1";
        // Takes the place of a real printer while it is in scope and keeps the jobs, so it is
        // created before the editor can print.
        Platform::RecordingPrinter printer;
        TfrmUpdAudit e;
        bool previewed = false;
        QVERIFY(open(e, 518, [&] {
            QVERIFY(e.GroupMinimum->isHidden());
            TestSupport::whenModal([&](QDialog *dialog) {
                previewed = qobject_cast<Platform::ReportPreview *>(dialog) != nullptr;
                dialog->reject();
            });
            QTest::mouseClick(e.BitBtn7, Qt::LeftButton);
            TestSupport::drainModalChecks();
            // Checked before "Print Page" is chosen: opening and dismissing the preview must not
            // have sent a job.
            QVERIFY(printer.jobs().isEmpty());
            click(e.RadioPrint);
            QTest::mouseClick(e.BitBtn7, Qt::LeftButton);
        }));
        QVERIFY(previewed);
        // One job from two presses of the button, the second one. The report number on its first
        // page shows that it is this finding.
        QCOMPARE(printer.jobs().size(), 1);
        QVERIFY(printer.jobs().at(0).pages.at(0).texts().contains("AF-7"));
    }

    // The event lists open an audit finding in this editor: editable from
    // the event list, view-only from the events taken, and a finding gone
    // meanwhile says "Nothing to select.".
    void eventListOpensFinding()
    {
        finding(516, "WORK PROG", "ACT1", "ACT1", "MGR1");
        // The openers have to be registered first, since OpenEventOfType() finds the editor
        // through them. Type 9 is the audit finding.
        RegisterEditorOpeners();
        QStringList seen;
        // Used for both openings. The cast proves that the dialog is this editor, and the four
        // texts added each time give the eight entries compared below.
        auto record = [&seen](QDialog *d) {
            auto *e = qobject_cast<TfrmUpdAudit *>(d);
            QVERIFY(e);
            seen << e->windowTitle() << e->LabelID->text() << e->LabelInsDesc->text()
                 << e->LabelCaseNumber2->text();
        };
        TestSupport::whenModal(record);
        QVERIFY(OpenEventOfType(9, "NTH01516", 516, false));
        TestSupport::drainModalChecks();
        TestSupport::whenModal(record);
        QVERIFY(OpenEventOfType(9, "NTH01516", 516, true));
        TestSupport::drainModalChecks();
        QCOMPARE(seen,
                 QStringList({"Audit Reports", "516", "Audit Finding", "AF-7",
                              "Audit Reports   --VIEW MODE ONLY", "516", "Audit Finding", "AF-7"}));
        // No row has id 599. The call must return false and say so, without opening an editor.
        QVERIFY(!OpenEventOfType(9, "GONE", 599, false));
        QCOMPARE(messages->texts(), QStringList{"Nothing to select."});
    }

    // Another workstation changed the finding while it was open here.
    void otherWorkstationsSave()
    {
        finding(516, "CAPTURED", "ACT1", "ACT1", "");
        TfrmUpdAudit e;
        QVERIFY(open(e, 516, [&] {
            investigate(e);
            // Writes directly to the table after the editor has loaded "AF-7", which is what a
            // save from elsewhere looks like from here.
            sql("UPDATE M_AUDIT SET Finding='AF-9' WHERE AUDIT_ID=516");
            e.EditFindingNumber->setText("AF-8");
            click(e.SpeedButton2);
            // The message names the field by its label and shows the value now stored, then the
            // value this editor wanted to write. The loaded "AF-7" is not mentioned.
            QVERIFY2(messages->lastText().contains(
                         QString::fromUtf8("\"Report Number\": \"AF-9\" \u2192 \"AF-8\"")),
                     qPrintable(messages->lastText()));
        }));
        // The whole save is refused, not only the field in conflict: the status has not moved to
        // WORK PROG although the investigation was complete.
        QCOMPARE(rows("SELECT Status, Finding FROM M_AUDIT"),
                 (QList<QStringList>{{"CAPTURED", "AF-9"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    void twoWorkstations_data() { EditorTest::twoWorkstationsData(true, true); }

    // Two workstations on one finding: different fields both stored, the
    // same field refused and settled by taking theirs, an untouched save no
    // stop, the manager's send-back kept through taking theirs, the values
    // every save writes over NULL.
    void twoWorkstations()
    {
        QFETCH(QString, mode);
        UserCode = "ACT1";
        // A manager is given only for the modes that send the finding back, as there must be
        // someone to do so. The second row is missing, so the M_AUDIT2 fields start without one.
        finding(518, "CAPTURED", "ACT1", "ACT1", mode.startsWith("send-back") ? "MGR1" : "", false);
        EditorTest::TwoStations t;
        // Two fields of M_AUDIT2 serve as the pair x and y, each with the object name of its
        // control, the query that reads it back and the label expected in messages.
        t.x = "MemoInves";
        t.selectX = "SELECT InvesInves FROM M_AUDIT2";
        t.namedX = "Investigation";
        t.y = "MemoLabourCost";
        t.selectY = "SELECT LabourMemo FROM M_AUDIT2";
        t.namedY = "Labour";
        // Fills what the save requires apart from x, y and the child location, which are left to
        // the shared test. The cast is needed because that test knows editors by their base class
        // only.
        t.prepare = [](TEventEditor &e) {
            auto &a = static_cast<TfrmUpdAudit &>(e);
            choose(a.ComboLoc, "Store");
            choose(a.ComboInsProblem, "Packing");
            a.MemoComments->setPlainText("Fixed guard");
            a.MemoPreventive->setPlainText("Weekly check");
        };
        t.location = "Store";
        t.child = "Shelf 2";
        t.childCode = "L1B";
        t.selectChild = "SELECT LocationID2 FROM M_AUDIT";
        t.selectEscalation = "SELECT EsculationDate FROM M_AUDIT2";
        t.official = "MGR1";
        t.selectComments = "SELECT AprovalComments FROM M_AUDIT";
        t.selectOfficial = "SELECT ApprovalManager FROM M_AUDIT";
        t.selectReturn = "SELECT ReturnDate FROM M_AUDIT";
        t.sentBackTo = "act1@example.org";
        t.officialUpdate = "UpdateButton";
        // Columns that a save must leave with a definite value, each with the text expected for
        // it.
        t.definite = {
            {"M_AUDIT.Approved", ""}, {"M_AUDIT.RootCause", "N"}, {"M_AUDIT.ApprovalComments", ""}};
        EditorTest::twoWorkstations<TfrmUpdAudit>(*messages, mode, 518, "Audit Finding", t);
    }

    void closeAsksOnlyAfterAChange_data() { EditorTest::closeQuestionData(); }

    // The close question only after a real change, also over NULL columns.
    void closeAsksOnlyAfterAChange()
    {
        QFETCH(bool, nulls);
        UserCode = "ACT1";
        // The first variant stores three columns and leaves the rest NULL, with no second row
        // either. Loading such a finding fills controls with defaults, and that alone must not
        // count as a change.
        if (nulls)
            sql("INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo) VALUES (519, 'CAPTURED', "
                "'NTH01519')");
        else
            finding(519, "WORK PROG", "ACT1", "ACT1", "");
        // The three radio buttons named here choose how to print and hold nothing of the finding.
        // MemoInves is a field the action person may edit, so changing it is a real change.
        EditorTest::closeAsksOnlyAfterAChange<TfrmUpdAudit>(
            *messages, 519, "Audit Finding", {"RadioPreview", "RadioPrint", "RadioButton1"},
            "BitBtn1", "MemoInves");
    }
};

// Makes the application object that widgets need and runs the slots in the order they are
// declared. The moc output is included below because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(TestUpdAudit)
#include "tst_updaudit.moc"
