/*
 * Drives the maintenance job editor against a database built for the run and checks the controls,
 * the stored rows, the queued mail and the messages shown. A case typically inserts a job row,
 * opens the editor on it through open(), works the controls inside the callback passed there, and
 * then reads the tables back. Reference data is loaded once in initTestCase, while init() renews
 * the items, flags and clock before a case runs. The cases share the global dialogs, UserCode and
 * GlobalParams, so who the user is and which flags are on must be settled before the editor opens.
 */
#include "app/Startup.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/ArtisanSchedule.h"
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "main/EventOpeners.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "services/Addendum.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/SendEmail.h"
#include "services/TypeEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using EditorTest::choose;
using TestSupport::FreshDatabase;

// The maintenance job editor: the load of every control, the rights by role
// and status, the save with its next service date, and the artisans of a job.
class TestUpdMaint : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // A job as the capture leaves it, of item itemId (none for 0).
    void job(int id, const QString &status, const QString &scheduler, const QString &official,
             int itemId = 5)
    {
        // arg(id) fills both places of %1, so job 601 gets MAINT_ID 601 and case number NTH01601.
        // The three strings then go in with one arg() call, which replaces %2 to %4 in a single
        // pass and leaves any percent sign inside a value alone. Columns not listed, such as
        // PreventiveAction and WorkInProgressDate, stay NULL, and several cases rely on that.
        sql(QString("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, Rating1, Rating2, CompanyID, "
                    "Region, Site, InsidentInvestigator, TakenBy, DeptCell, DeptTel, MaintDate, "
                    "MaintTime, ProblemDescription1, ProblemDescription2, LocationID1, "
                    "LocationID2, CaptureDate, CaptureTime, CaptureDays, WorkInProgressDays, "
                    "ClosePendDays, LabourCost, MaterialCost, DamageCost, OfficialInCharge, "
                    "CaseNumber, MaintType, DeptName, IsDel, Parent_ID, CostUnits, MaintDesc) "
                    "VALUES (%1, '%2', 0, 0, 'C1', 'NTH', 'NTH01', '%3', 'Desk', '082', '011', "
                    "'2024/03/01', '08:15', '', '', '', '', '2024/03/01', '08:20', 0, 0, 0, 0, "
                    "0, 0, '%4', 'NTH01%1', 'Breakdown', 'Packing', 'N', 0, 0, 'Belt slips')")
                .arg(id)
                .arg(status, scheduler, official));
        // The item hangs on the job through a row of its own, so a job without an item has no row
        // here rather than a zero. The item id isn't checked, which lets a case link an item that
        // has no master row.
        if (itemId != 0)
            sql(QString("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (%1, %2)")
                    .arg(itemId)
                    .arg(id));
    }

    // The steps run while the editor is open, so checks on visible controls belong inside them and
    // checks on what was stored usually follow the call. The result has to be wrapped in QVERIFY
    // by the caller.
    static bool open(TfrmUpdMaint &editor, int id, const std::function<void()> &steps,
                     bool viewOnly = false)
    {
        return EditorTest::open(editor, id, "Maintenance", steps, viewOnly);
    }

    // A click where a user clicks: on the indicator of a radio or tick box.
    static void click(QAbstractButton *button)
    {
        // QTest clicks the centre of a widget by default, but Qt takes a click on a radio or tick
        // box only over its indicator and label. On a wide box with a short label the centre is
        // blank and the click would do nothing. A push button accepts a click anywhere, so the
        // same offset serves both kinds.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The scheduler's part of a save: every required field filled.
    static void schedule(TfrmUpdMaint &e)
    {
        // Choices go by display text, while the save stores the codes: "Store" and "Shelf 2"
        // become L1 and L1B, "Packing" and "Torn bag" become P1 and P1A. A parent is chosen before
        // its child because the child rows belong to a parent code.
        choose(e.ComboLoc, "Store");
        choose(e.ComboLocChild, "Shelf 2");
        choose(e.ComboInsProblem, "Packing");
        choose(e.ComboInsProblemChild, "Torn bag");
        e.MemoActionTaken->setPlainText("New belt");
        e.MemoComments->setPlainText("Done");
    }

    // Answers the artisan finder with artisan (cancelled when empty).
    static void whenFinder(const QString &artisan, QStringList *seen = nullptr)
    {
        // This must be called before the click that opens the finder, since the click does not
        // return while the modal dialog is up. The artisan code is captured by value because the
        // handler runs after this method has returned; the list behind seen is the caller's and
        // has to live until the dialog has been handled.
        TestSupport::whenModal([artisan, seen](QDialog *dialog) {
            QCOMPARE(dialog, frmFindEmployeeArtisan);
            // These three fields are what the editor filled in before showing the finder, recorded
            // in the order id, PIN, description.
            if (seen)
                *seen << QString::number(frmFindEmployeeArtisan->JobItemID)
                      << frmFindEmployeeArtisan->JobItemPIN << frmFindEmployeeArtisan->JobItemDesc;
            // Returning without done(Accepted) leaves the dialog unaccepted, which the editor has
            // to treat as a cancel.
            if (artisan.isEmpty())
                return;
            // The choice is set first because done() ends the dialog, and the editor reads the
            // selected code after that.
            frmFindEmployeeArtisan->SelArtisanID = artisan;
            frmFindEmployeeArtisan->done(QDialog::Accepted);
        });
    }

    // Column 0 holds the artisan's code, column 1 the display name and column 2 the staff number.
    // The codes come back in the order of the rows, which is by display name: Abe Jones (ART2),
    // Bea Brown (ART3), Cara Smith (ART1). Expected lists therefore read ART2, ART3, ART1 and not
    // in the order of the codes.
    static QStringList gridCodes(const TfrmUpdMaint &e)
    {
        QStringList codes;
        for (int r = 0; r < e.ArtisanGrid->rowCount(); ++r)
            codes << e.ArtisanGrid->text(r, 0);
        return codes;
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        // Two sites with different schedulers are needed for the re-assignment: the job starts at
        // NTH01 under INV1, and moving it to STH01 has to hand it to INV2.
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        sql("INSERT INTO M_REGION VALUES ('STH', 'South', 'OIC2', 'OIC2')");
        sql("INSERT INTO M_SITE VALUES ('STH01', 'STH', 'South Depot', 'OIC2', 'INV2')");
        addUsers({"INV1", "INV2", "OIC1", "OIC2"});
        // The display names sort differently from the codes, so a grid ordered by name can be told
        // from one ordered by code.
        for (const char *artisan : {"'ART1', 'Cara Smith', 'S1'", "'ART2', 'Abe Jones', 'S2'",
                                    "'ART3', 'Bea Brown', 'S3'"})
            sql(QString("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, STAFFNO, ARTISAN) "
                        "VALUES (%1, 'Y')")
                    .arg(artisan));
        // One location and one problem class, with one child each, are enough for schedule() to
        // fill the required combos. Their texts must match the ones chosen there.
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L1', 'L1B', 'Shelf 2')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Packing')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P1', 'P1A', 'Torn bag')");
        // setUp() answers with a text, and an empty one means ready; anything else is shown as the
        // reason for the failure.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // The editor reaches these two dialogs through global pointers, so they are created once
        // before any case and shared by them all. What a case leaves in their fields is still
        // there for the next one.
        frmFindEmployeeArtisan = new TfrmFindEmployeeArtisan;
        frmArtisanSchedule = new TfrmArtisanSchedule;
    }

    void cleanupTestCase()
    {
        // The dialogs made in initTestCase are deleted before tearDown() ends what the fixture set
        // up.
        TestSupport::DeleteForms(frmArtisanSchedule, frmFindEmployeeArtisan);
        tearDown();
    }

    void init()
    {
        // The tables listed are those the cases write to. Job ids such as 611 and 640 are used by
        // more than one case, and many checks read a table without a WHERE, so a row left over
        // from an earlier case would break them.
        startCase({"M_RD_MAINT_1", "M_ITEM_MAINT", "M_ITEM_MASTER", "M_ARTISAN_MAINT",
                   "M_ARTISAN_ITEM", "M_EMAIL", "K_SYSTEM_AUDIT", "M_SECURE_ADDENDUMS"});
        // Item 5 has a service cycle of 30 days and item 6 a cycle of 0. The closing cases use the
        // pair to compare a real interval with none, and job() links item 5 unless told otherwise.
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CyclicServiceInterval) "
            "VALUES (5, 'Boiler', 'PIN-5', 30)");
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CyclicServiceInterval) "
            "VALUES (6, 'Pump', 'PIN-6', 0)");
        // ART1 and ART3 belong to the item but ART2 does not, so loading the item's artisans can
        // be told apart from adding ART2 by hand.
        sql("INSERT INTO M_ARTISAN_ITEM VALUES (5, 'ART1')");
        sql("INSERT INTO M_ARTISAN_ITEM VALUES (5, 'ART3')");
        // Both flags start off, and a case that needs one turns it on before opening the editor.
        // Resetting them here keeps that from reaching the next case.
        GlobalParams->OICADDFlag = false;
        GlobalParams->ViewAddendumFlag = false;
        // With the clock fixed, date stamps and day counts can be compared as literals. The
        // expected values follow from today being 2024/03/10; a case that needs a later day sets
        // the clock again.
        Platform::Clock::setFixed(QDateTime(today, QTime(14, 5)));
    }

    void cleanup() { endCase(); }

    // A stored job fills every control from its columns by position; the
    // artisans by display name, a code without a user left out.
    void opensStoredJob()
    {
        // The scheduler is stored as "inv1" and expected on the label as "INV1", and the editor
        // still has to open on the scheduler's page, so the case of the stored code must not
        // matter.
        job(601, "WORK PROG", "inv1", "OIC1");
        // Nearly every column gets a value of its own, so a control filled from the wrong position
        // shows up as a wrong text. The escalation date is written with dashes, unlike the others,
        // and is expected on its label as 2024/03/05.
        sql("UPDATE M_RD_MAINT_1 SET ProblemDescription1='P1', ProblemDescription2='P1A', "
            "LocationID1='L1', LocationID2='L1B', WorkInProgressDate='2024/03/02', "
            "CaptureDays=1, MaintStartDate='2024/03/03', MaintEndDate='2024/03/04', "
            "LabourCost=5, MaterialCost=6, DamageCost=7, WasWorkAccepted='Y', "
            "OfficialDate='2024/03/08', EsculationDate='2024-03-05', CostUnits=2, "
            "PlannedEndDate='2024/03/09', ReturnDate='2024/03/06', PreventiveAction='Prev', "
            "InvestigatorComments='Com', LabourMemo='lm', MaterialMemo='mm', DamageMemo='dm', "
            "OICComments='Offc', OtherFiles2='Quote.pdf', OtherDesc2='The quote' "
            "WHERE MAINT_ID=601");
        // Of these four rows two may reach the grid: GHOST has no user row to take a name from,
        // and ART3 belongs to job 602.
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (601, 'ART1')");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (601, 'GHOST')");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (601, 'ART2')");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (602, 'ART3')");
        TfrmUpdMaint e;
        QVERIFY(open(e, 601, [&] {
            EditorTest::verifyAddendumUsable(e, e.Attachments);
            QCOMPARE(e.windowTitle(), QString("KAVI - Maintenance"));
            QCOMPARE(e.PageControl->currentWidget(), e.InvestigatorTabSheet);
            QStringList tabs;
            for (int i = 0; i < e.PageControl->count(); ++i)
                tabs << e.PageControl->tabText(i);
            // This order also gives the page numbers used by the rights table: 0 is "Captured
            // Information", 1 is "Maintenance" and 4 is "Action". Moving a tab means changing
            // those rows too.
            QCOMPARE(tabs, QStringList({"Captured Information", "Maintenance", "Costing",
                                        "Addendum", "Action", "Time Lines"}));
            QCOMPARE(e.ComboMaintInEx->currentText(), QString("Breakdown"));
            QVERIFY(!e.ComboMaintInEx->isEnabled());
            QCOMPARE(e.EditMaintName->text(), QString("Packing"));
            QCOMPARE(e.EditMaintCell->text(), QString("082"));
            QCOMPARE(e.EditMaintTakenBy->text(), QString("Desk"));
            QCOMPARE(e.EditMaintDate->text(), QString("2024/03/01"));
            QCOMPARE(e.EditComMaintTime->text(), QString("08:15"));
            QCOMPARE(e.MemoMaintProblem->toPlainText(), QString("Belt slips"));
            QCOMPARE(e.LabelMaintRegion->text(), QString("North"));
            QCOMPARE(e.LabelMaintSite->text(), QString("North Plant"));
            QCOMPARE(e.LabelMaintInvestigator->text(), QString("INV1"));
            QCOMPARE(e.LabelRegionCode->text(), QString("NTH"));
            QCOMPARE(e.LabelSiteCode->text(), QString("NTH01"));
            // The id comes from the link row in M_ITEM_MAINT, the PIN and the description from the
            // item master.
            QCOMPARE(QStringList(
                         {e.LabelItemID->text(), e.LabelItemPIN->text(), e.LabelItemDesc->text()}),
                     QStringList({"5", "PIN-5", "Boiler"}));
            QCOMPARE(e.MemoActionTaken->toPlainText(), QString("Prev"));
            QCOMPARE(e.MemoComments->toPlainText(), QString("Com"));
            // The row holds codes and the combos show their texts, so these four checks prove the
            // lookup of P1, P1A, L1 and L1B.
            QCOMPARE(e.ComboInsProblem->currentText(), QString("Packing"));
            QCOMPARE(e.ComboInsProblemChild->currentText(), QString("Torn bag"));
            QCOMPARE(e.ComboLoc->currentText(), QString("Store"));
            QCOMPARE(e.ComboLocChild->currentText(), QString("Shelf 2"));
            QCOMPARE(e.LabelEscalationDate->text(), QString("2024/03/05"));
            QCOMPARE(e.EditStartDate->date(), QDate(2024, 3, 3));
            QVERIFY(!e.EditStartDate->isEnabled()); // no longer "CAPTURED"
            QCOMPARE(e.EditEndDate->date(), QDate(2024, 3, 4));
            QCOMPARE(e.EditPlannedEndDate->date(), QDate(2024, 3, 9));
            QCOMPARE(e.EditOfficialDate->date(), QDate(2024, 3, 8));
            QCOMPARE(e.LabelOfficial->text(), QString("OIC1"));
            QCOMPARE(e.LabelOfficial2->text(), QString("OIC1"));
            QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Offc"));
            QVERIFY(e.CheckSatisfiedYes->isChecked());
            // A job in WORK PROG shows "No" for closing the case, independently of the accepted
            // work, which is "Yes" here.
            QVERIFY(e.CheckCloseCaseNo->isChecked());
            QVERIFY(!e.CheckUnhappy->isChecked());
            // The total is 5 + 6 + 7 = 18. The 2 units are shown beside it but do not multiply it.
            QCOMPARE(QStringList({e.EditLabourCost->text(), e.EditMaterialCost->text(),
                                  e.EditDamageCost->text(), e.EditUnits->text(),
                                  e.LabelTotalCost->text()}),
                     QStringList({"5", "6", "7", "2", "18"}));
            QCOMPARE(
                QStringList({e.MemoLabourCost->toPlainText(), e.MemoMaterialCost->toPlainText(),
                             e.MemoDamageCost->toPlainText()}),
                QStringList({"lm", "mm", "dm"}));
            // The arrays count from 0 and the columns from 1, so index 1 is OtherFiles2. Show is
            // usable just for the slot that holds a file name.
            QCOMPARE(e.Attachments->EditFile[1]->text(), QString("Quote.pdf"));
            QCOMPARE(e.Attachments->EditDesc[1]->text(), QString("The quote"));
            QVERIFY(e.Attachments->Show[1]->isEnabled());
            QVERIFY(!e.Attachments->Show[0]->isEnabled());
            QCOMPARE(e.LabelReturnDate->text(), QString("2024/03/06"));
            QCOMPARE(e.LabelCaptureDate->text(), QString("2024/03/01"));
            QCOMPARE(e.LabelWIPDate->text(), QString("2024/03/02"));
            QCOMPARE(e.LabelCaptureDays->text(), QString("1"));
            QCOMPARE(e.ArtisanGrid->rowCount(), 2);
            // ART1 was inserted before ART2, yet ART2 comes first because Abe Jones sorts before
            // Cara Smith.
            QCOMPARE(gridCodes(e), QStringList({"ART2", "ART1"}));
            QCOMPARE(QStringList({e.ArtisanGrid->text(0, 1), e.ArtisanGrid->text(0, 2)}),
                     QStringList({"Abe Jones", "S2"}));
            // isHidden() asks whether the widget itself was hidden. isVisible() would be false for
            // anything on a page that isn't in front, and so would prove nothing here.
            QVERIFY(e.GroupSpawn->isHidden());
            QVERIFY(e.cmdHelp->isHidden());
        }));
        QVERIFY(messages->texts().isEmpty());
    }

    // As the capture stored it, opened from the events taken: the pickers
    // show today, nothing to stamp shows, and view-only leaves the addendum
    // and the time line usable but changes nothing: no slot, no secure add or
    // delete, no "Update".
    void viewOnlyJob()
    {
        // No item and no official, so the item labels and the artisan grid have nothing to show.
        job(602, "CAPTURED", "INV1", "", 0);
        // The stored secure addendum is what makes the one expected message appear on opening.
        // With the view flag on, its view button must be usable even in view mode.
        StoreSecureAddendum(602, "Plan.txt", "", "plan");
        GlobalParams->ViewAddendumFlag = true;
        sql("UPDATE M_RD_MAINT_1 SET OtherFiles1='Quote.pdf' WHERE MAINT_ID=602");
        TfrmUpdMaint e;
        QVERIFY(open(
            e, 602,
            [&] {
                QCOMPARE(e.windowTitle(), QString("KAVI - Maintenance  --VIEW MODE ONLY"));
                // Four pages are disabled as a whole, which in Qt disables the controls on them as
                // well. The other two stay enabled so files can still be opened and the time line
                // read, and that is why the addendum's editing controls have to be locked one by
                // one and are checked one by one below.
                for (QWidget *p : {e.TabSheet1, e.TabSheet5, e.InvestigatorTabSheet, e.OICTabSheet})
                    QVERIFY(!p->isEnabled());
                QVERIFY(e.TabSheet3->isEnabled());
                QVERIFY(e.TabSheet6->isEnabled());
                const TEditorAttachments *att = e.Attachments;
                QVERIFY(!att->EditFile[0]->isEnabled());
                QVERIFY(!att->GetFile[0]->isEnabled());
                QVERIFY(!att->Del[0]->isEnabled());
                QVERIFY(att->Show[0]->isEnabled());
                QVERIFY(att->SecureViewButton->isEnabled());
                for (QPushButton *b :
                     {att->SecureAddButton, att->SecureTrashButton, e.AddendumUpdateButton,
                      e.UpdateButton, e.InvesUpdateButton, e.OICUpdateButton})
                    QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
                // A QDateEdit can't be empty, so a NULL date appears as today. The labels checked
                // next can be blank, and are.
                for (QDateEdit *d :
                     {e.EditStartDate, e.EditEndDate, e.EditPlannedEndDate, e.EditOfficialDate})
                    QCOMPARE(d->date(), today);
                QCOMPARE(e.LabelEscalationDate->text(), QString(""));
                QCOMPARE(e.LabelWIPDate->text(), QString(""));
                QCOMPARE(e.LabelClosedDate->text(), QString(""));
                QCOMPARE(e.LabelWIPDays->text(), QString("0"));
                QCOMPARE(e.LabelItemID->text(), QString(""));
                QCOMPARE(e.ArtisanGrid->rowCount(), 0);
            },
            true));
        QCOMPARE(messages->texts(), QStringList{"A secure addendum has been detected."});
    }

    // Rights by role and status. Each flag is one control: preventive action
    // editable, official comments editable, "No" usable, "Yes" usable, cost
    // amount editable, cost memo editable, escalate, "Maintenance" Update,
    // "Action" Update, start date, attach; then the first page.
    void rights_data()
    {
        // A row gives the user, the job's status, the flag that lets officials attach, eleven
        // digits and the page opened first. The digits stand in the order of the key above the
        // rows, 1 for usable and 0 for locked.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("officialsAttach");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("page");
        //                                           act off No Yes amt mem esc mUp aUp sta att
        QTest::newRow("scheduler captured") << "INV1"
                                            << "CAPTURED" << false << "10001111011" << 1;
        // Read against the key: preventive action, amounts, cost memos, escalation, "Maintenance"
        // Update and attach are open, the rest locked. The one difference from the captured row is
        // the tenth digit, since the start date locks once the job leaves CAPTURED.
        QTest::newRow("scheduler open") << "INV1"
                                        << "WORK PROG" << false << "10001111001" << 1;
        QTest::newRow("official open") << "OIC1"
                                       << "WORK PROG" << false << "01110001100" << 4;
        // The flag changes the last digit alone: 01110001100 becomes 01110001101.
        QTest::newRow("official open, attaching") << "OIC1"
                                                  << "WORK PROG" << true << "01110001101" << 4;
        // Someone who holds both roles gets the union of their rights: 10001111001 and 01110001100
        // give 11111111101. The first page is the scheduler's, not the official's.
        QTest::newRow("both open") << "BOTH"
                                   << "WORK PROG" << false << "11111111101" << 1;
        // A user with neither role can still escalate, press the "Maintenance" Update and set the
        // start date of a captured job. The attach flag is on but gives this user nothing, as it
        // concerns the job's official.
        QTest::newRow("other captured") << "INV2"
                                        << "CAPTURED" << true << "00000011010" << 0;
        // Once costs are pending, "No" and the official's comments lock and "Yes" is left for the
        // final close. Attaching is gone even with the flag on.
        QTest::newRow("official pending") << "OIC1"
                                          << "CLOSEDPEND" << true << "00010010100" << 4;
        // The cost amounts remain editable while costs are pending, but the cost memos do not.
        QTest::newRow("scheduler pending") << "INV1"
                                           << "CLOSEDPEND" << false << "00001011000" << 1;
        // The same digits as for the scheduler: in this status the amounts are open to others too,
        // and just the first page differs.
        QTest::newRow("other pending") << "INV2"
                                       << "CLOSEDPEND" << false << "00001011000" << 0;
        // Again the union, 00010010100 with 00001011000, giving 00011011100.
        QTest::newRow("both pending") << "BOTH"
                                      << "CLOSEDPEND" << false << "00011011100" << 1;
        // On a closed job escalation is the one flag left, whatever the role; the first page still
        // follows the role.
        QTest::newRow("official closed") << "OIC1"
                                         << "CLOSED" << true << "00000010000" << 4;
        QTest::newRow("scheduler closed") << "INV1"
                                          << "CLOSED" << false << "00000010000" << 1;
    }

    void rights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, officialsAttach);
        QFETCH(QString, flags);
        QFETCH(int, page);
        // BOTH is the scheduler and the official of the job.
        const bool both = user == "BOTH";
        // The scheduler is stored as "both" and the official as "BOTH", so the user must be
        // recognised in either role regardless of case.
        job(603, status, both ? "both" : "INV1", both ? "BOTH" : "OIC1");
        // User and flag have to be in place before the editor opens, because the rights are
        // settled as the job loads.
        UserCode = user;
        GlobalParams->OICADDFlag = officialsAttach;
        TfrmUpdMaint e;
        QVERIFY(open(e, 603, [&] {
            auto on = [&](QWidget *w) { return w->isEnabled(); };
            // A text field can be locked in two ways, disabled or read-only, and either one counts
            // as not editable here.
            auto editable = [&](QPlainTextEdit *m) { return on(m) && !m->isReadOnly(); };
            // An arg() call fills the lowest marker still left, so the order of the calls must
            // follow the key above the data rows. Qt reads %10 and %11 as two-digit markers, not
            // as %1 followed by a digit.
            const QString got =
                QString("%1%2%3%4%5%6%7%8%9%10%11")
                    .arg(int(editable(e.MemoActionTaken)))
                    .arg(int(editable(e.EditOfficialComments)))
                    .arg(int(on(e.CheckCloseCaseNo)))
                    .arg(int(on(e.CheckCloseCaseYes)))
                    .arg(int(on(e.EditLabourCost) && !e.EditLabourCost->isReadOnly()))
                    .arg(int(editable(e.MemoLabourCost)))
                    .arg(int(on(e.GetOfficial2Button)))
                    .arg(int(on(e.InvesUpdateButton)))
                    .arg(int(on(e.OICUpdateButton)))
                    .arg(int(on(e.EditStartDate)))
                    .arg(int(on(e.Attachments->GetFile[0])));
            QCOMPARE(got, flags);
            QCOMPARE(e.PageControl->currentIndex(), page);
            // Never locked: finish dates, artisans, re-assignment, Unhappy, the
            // addendum's own "Update"; never editable: the captured fields.
            for (QWidget *w : std::initializer_list<QWidget *>{
                     e.EditEndDate, e.EditPlannedEndDate, e.fnAdd, e.fnDel, e.BitBtn2, e.BitBtn3,
                     e.SpeedButton2, e.CheckUnhappy, e.AddendumUpdateButton, e.UpdateButton})
                QVERIFY2(on(w), qPrintable(w->objectName()));
            QVERIFY(e.EditMaintName->isReadOnly());
            QVERIFY(e.MemoMaintProblem->isReadOnly());
            // The two "Yes" boxes mirror the status: the plain one is ticked for CLOSED, the one
            // with costs for CLOSEDPEND, and neither for the other statuses tested.
            QCOMPARE(e.CheckCloseCaseYes->isChecked(), status == "CLOSED");
            QCOMPARE(e.CheckCloseCaseYesCosts->isChecked(), status == "CLOSEDPEND");
        }));
    }

    // The scheduler's checks in their order: the first failing one speaks,
    // turns to "Maintenance" and its field, and nothing is written.
    void saveChecks_data()
    {
        // The first column is the object name of the control to empty, looked up at run time, so
        // renaming that control in the form breaks the row.
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("message");
        QTest::newRow("location") << "ComboLoc"
                                  << "Outstanding information. (Location)";
        QTest::newRow("classification") << "ComboInsProblem"
                                        << "Outstanding information. (Classification)";
        QTest::newRow("preventive action") << "MemoActionTaken"
                                           << "Outstanding information. (Preventive action taken)";
        QTest::newRow("comments") << "MemoComments"
                                  << "Outstanding information. (Comments)";
    }

    void saveChecks()
    {
        QFETCH(QString, empty);
        QFETCH(QString, message);
        job(604, "WORK PROG", "INV1", "OIC1");
        TfrmUpdMaint e;
        QVERIFY(open(e, 604, [&] {
            // Everything is filled first and then one field emptied, so one check alone can fail.
            // Page 0 is brought to the front so that the turn to "Maintenance" has to come from
            // the refused save.
            schedule(e);
            e.PageControl->setCurrentIndex(0);
            QWidget *field = e.findChild<QWidget *>(empty);
            // Index -1 means no choice in a combo. The other two names in the data are plain text
            // fields, which the cast below depends on.
            if (auto *combo = qobject_cast<QComboBox *>(field))
                combo->setCurrentIndex(-1);
            else
                static_cast<QPlainTextEdit *>(field)->clear();
            // The handler is called directly instead of clicked because its return value is
            // wanted: false means the save was refused.
            QVERIFY(!e.InvesUpdateButtonClick());
            QCOMPARE(messages->texts(), QStringList{message});
            QCOMPARE(e.PageControl->currentWidget(), e.InvestigatorTabSheet);
            // focusWidget() names the child that would have the focus once the window is active,
            // so the check holds even when the test window isn't in front.
            QCOMPARE(e.focusWidget(), field);
        }));
        // The control held text from schedule(), yet the column is still NULL and the status
        // unchanged, so no part of the refused save reached the row.
        QCOMPARE(rows("SELECT Status, PreventiveAction FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"WORK PROG", "<null>"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    // The main road: captured, scheduled, escalated, closed pending costs,
    // closed. Each save's row, its audit row, its notices and its stamps; the
    // close sets the item's next service date and closes the editor.
    void mainRoad()
    {
        // No official yet. That makes the first save one with nobody to notify, so the mail
        // checked later can only come from the escalation.
        job(610, "CAPTURED", "INV1", "");
        {
            TfrmUpdMaint e;
            QVERIFY(open(e, 610, [&] {
                QVERIFY(e.EditStartDate->isEnabled());
                schedule(e);
                e.EditStartDate->setDate(QDate(2024, 3, 11));
                e.EditEndDate->setDate(QDate(2024, 3, 12));
                e.EditPlannedEndDate->setDate(QDate(2024, 3, 14));
                // The material cost is left alone and must come back as the 0 it was stored with.
                e.EditLabourCost->setText("100");
                e.EditDamageCost->setText("7");
                e.EditUnits->setText("3");
                e.MemoLabourCost->setPlainText("2 hours");
                e.Attachments->EditFile[0]->setText("Quote.pdf");
                e.Attachments->EditDesc[0]->setText("The quote");
                // The first save moves the job from CAPTURED to WORK PROG and leaves the editor
                // open, so the escalation can follow in the same session.
                click(e.InvesUpdateButton);
                QCOMPARE(messages->texts(), QStringList{"Maintenance Updated."});
                QVERIFY(e.isVisible());
                // Escalated to the site's manager and saved: the official is mailed.
                TestSupport::whenModal([&](QDialog *) {
                    // The user finder opens with the site's manager filled in already. Taking the
                    // first row of its grid confirms that person.
                    QCOMPARE(frmFindUser->EditUser->text(), QString("OIC1"));
                    frmFindUser->ProfGrid1->setCurrentCell(0, 0);
                    frmFindUser->BitBtn1Click();
                });
                click(e.GetOfficial2Button);
                TestSupport::drainModalChecks();
                QCOMPARE(e.LabelOfficial->text(), QString("OIC1"));
                QCOMPARE(e.LabelOfficial2->text(), QString("OIC1"));
                QCOMPARE(e.LabelEscalationDate->text(), QString("2024/03/10"));
                // The escalation has set labels on the editor so far; this second save is what
                // writes the official and the escalation date.
                click(e.InvesUpdateButton);
            }));
        }
        // CaptureDays is 9, the days from the capture on 2024/03/01 to the move to WORK PROG on
        // 2024/03/10. The captured fields at the front of the row must survive both saves
        // unchanged, and CloseTime is empty while ReturnDate stays NULL.
        QCOMPARE(
            rows("SELECT Status, Region, Site, InsidentInvestigator, TakenBy, DeptCell, "
                 "OtherFiles1, OtherDesc1, OtherFiles2, MaintDate, MaintTime, MaintDesc, "
                 "PreventiveAction, ProblemDescription1, ProblemDescription2, LocationID1, "
                 "LocationID2, InvestigatorComments, MaintStartDate, MaintEndDate, LabourCost, "
                 "LabourMemo, MaterialCost, DamageCost, WasWorkAccepted, OfficialInCharge, "
                 "OICComments, CaseNumber, DeptName, Parent_ID, EsculationDate, CostUnits, "
                 "PlannedEndDate, ReturnDate, CloseTime, MaintType, DeptTel, CompanyID, "
                 "CaptureTime, WorkInProgressDate, CaptureDays FROM M_RD_MAINT_1"),
            (QList<QStringList>{
                {"WORK PROG",  "NTH",        "NTH01",      "INV1",       "Desk",    "082",
                 "Quote.pdf",  "The quote",  "<null>",     "2024/03/01", "08:15",   "Belt slips",
                 "New belt",   "P1",         "P1A",        "L1",         "L1B",     "Done",
                 "2024/03/11", "2024/03/12", "100",        "2 hours",    "0",       "7",
                 "N",          "OIC1",       "<null>",     "NTH01610",   "Packing", "0",
                 "2024/03/10", "3",          "2024/03/14", "<null>",     "",        "Breakdown",
                 "011",        "C1",         "08:20",      "2024/03/10", "9"}}));
        // Two saves but one mail, because the first had no official.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"oic1@example.org"}}));
        // One audit row for each save. The filter on the screen code keeps audit rows of other
        // screens out of the comparison.
        QCOMPARE(rows("SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails "
                      "FROM K_SYSTEM_AUDIT WHERE TheScreenCode='Maint'"),
                 (QList<QStringList>{{"RendakV2", "Maint", "Maintenance Updated", "ID: 610"},
                                     {"RendakV2", "Maint", "Maintenance Updated", "ID: 610"}}));

        // The official a day later: "Yes (Pending Costs)"; the item keeps its date.
        Platform::Clock::setFixed(QDateTime(today.addDays(1), QTime(9, 0)));
        UserCode = "OIC1";
        // Clearing the mail here lets the later count of 0 speak for the pending close alone.
        sql("DELETE FROM M_EMAIL");
        {
            TfrmUpdMaint e;
            QVERIFY(open(e, 610, [&] {
                QCOMPARE(e.PageControl->currentWidget(), e.OICTabSheet);
                click(e.CheckSatisfiedYes);
                click(e.CheckCloseCaseYesCosts);
                click(e.OICUpdateButton);
                QVERIFY(e.isVisible());
            }));
        }
        // The work in progress began on 2024/03/10 and ended on 2024/03/11, which gives 1 day.
        // CloseDate stays NULL because the job is not closed yet.
        QCOMPARE(rows("SELECT Status, WasWorkAccepted, ClosePendDate, WorkInProgressDays, "
                      "CloseDate FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"CLOSEDPEND", "Y", "2024/03/11", "1", "<null>"}}));
        QCOMPARE(rows("SELECT ManualServiceIntervalDate FROM M_ITEM_MASTER WHERE ItemID=5"),
                 (QList<QStringList>{{"<null>"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"0"}}));

        // Two days later "Yes" closes it: the official's date is today.
        Platform::Clock::setFixed(QDateTime(today.addDays(3), QTime(16, 45)));
        // The editor is declared outside the steps so that its result() can be read after open()
        // has returned.
        TfrmUpdMaint e;
        bool closed = false;
        QVERIFY(open(e, 610, [&] {
            QVERIFY(!e.CheckCloseCaseNo->isEnabled());
            click(e.CheckCloseCaseYes);
            QCOMPARE(e.EditOfficialDate->date(), today.addDays(3));
            QVERIFY(!e.EditOfficialDate->isEnabled());
            click(e.OICUpdateButton);
            // Read straight after the click, so the flag tells that the save itself closed the
            // editor.
            closed = !e.isVisible();
        }));
        QVERIFY(closed);
        QCOMPARE(e.result(), int(QDialog::Accepted));
        // ClosePendDays is 2, from 2024/03/11 to 2024/03/13. The closing time is that of the fixed
        // clock.
        QCOMPARE(rows("SELECT Status, CloseDate, ClosePendDays, CloseTime, OfficialDate "
                      "FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"CLOSED", "2024/03/13", "2", "16:45", "2024/03/13"}}));
        // The closing day plus the cycle: 2024/03/13 and 30 days give 2024/04/12. Item 6 isn't
        // linked to the job and keeps its NULL.
        QCOMPARE(
            rows("SELECT ItemID, ManualServiceIntervalDate FROM M_ITEM_MASTER ORDER BY ItemID"),
            (QList<QStringList>{{"5", "2024/04/12"}, {"6", "<null>"}}));
    }

    // Closing sets the next service date from the item's cycle; a job without
    // an item, or whose item is gone, closes all the same with no date to set.
    void closeSetsNextService_data()
    {
        // The item is what the job is linked to; the other two columns are the dates expected
        // afterwards for items 5 and 6.
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("boiler");
        QTest::addColumn<QString>("pump");
        // Closed on 2024/03/10, plus 30 days, gives 2024/04/09.
        QTest::newRow("30 days") << 5 << "2024/04/09"
                                 << "<null>";
        // A cycle of 0 still writes a date, the closing day itself, and leaves the other item
        // alone.
        QTest::newRow("no cycle") << 6 << "<null>"
                                  << "2024/03/10";
        QTest::newRow("no item") << 0 << "<null>"
                                 << "<null>";
        // Item 9 has a link row but no master row, so the update finds nothing to change and the
        // close must not fail over it.
        QTest::newRow("item gone") << 9 << "<null>"
                                   << "<null>";
    }

    void closeSetsNextService()
    {
        QFETCH(int, item);
        QFETCH(QString, boiler);
        QFETCH(QString, pump);
        job(620, "WORK PROG", "INV1", "OIC1", item);
        // job() leaves this date NULL. With 2024/03/04 set, closing on 2024/03/10 has to count 6
        // days in progress.
        sql("UPDATE M_RD_MAINT_1 SET WorkInProgressDate='2024/03/04' WHERE MAINT_ID=620");
        UserCode = "OIC1";
        TfrmUpdMaint e;
        bool closed = false;
        QVERIFY(open(e, 620, [&] {
            // "Yes" closes straight from WORK PROG; passing through the pending status isn't
            // required.
            click(e.CheckCloseCaseYes);
            click(e.OICUpdateButton);
            closed = !e.isVisible();
        }));
        QVERIFY(closed);
        QCOMPARE(messages->texts(), QStringList{"Maintenance Updated."});
        QCOMPARE(rows("SELECT Status, CloseDate, WorkInProgressDays FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"CLOSED", "2024/03/10", "6"}}));
        QCOMPARE(rows("SELECT ManualServiceIntervalDate FROM M_ITEM_MASTER ORDER BY ItemID"),
                 (QList<QStringList>{{boiler}, {pump}}));
    }

    // "Unhappy with Investigation. ": the official is emptied, the return date
    // is today and the scheduler is mailed the official's comments; nothing
    // goes to the official taken off.
    void unhappyReturnsToScheduler()
    {
        job(611, "WORK PROG", "INV1", "OIC1");
        UserCode = "OIC1";
        TfrmUpdMaint e;
        QVERIFY(open(e, 611, [&] {
            e.EditOfficialComments->setPlainText("Belt still slips");
            click(e.CheckUnhappy);
            click(e.OICUpdateButton);
        }));
        // The official becomes an empty string rather than NULL, and the status stays WORK PROG,
        // so the job is open for the scheduler again.
        QCOMPARE(rows("SELECT Status, OfficialInCharge, ReturnDate, OICComments FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"WORK PROG", "", "2024/03/10", "Belt still slips"}}));
        // Exactly one row: the scheduler is told, and a second mail to the official would fail the
        // size check.
        const QList<QStringList> mail = rows("SELECT TOADDRESS, BODY FROM M_EMAIL");
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail.at(0).at(0), QString("inv1@example.org"));
        QVERIFY(mail.at(0).at(1).contains("Belt still slips"));
    }

    // Re-assigned to a site with another scheduler: saved at once without
    // the scheduler's checks, the new scheduler mailed, and closed.
    void reassignToAnotherScheduler()
    {
        job(612, "CAPTURED", "INV1", "OIC1");
        TfrmUpdMaint e;
        bool closed = false;
        QVERIFY(open(e, 612, [&] {
            // The answer to the site dialog must be prepared before the click, which blocks while
            // that dialog is open. schedule() isn't called in this case, so the required fields
            // are still empty when the save happens.
            EditorTest::whenSouthSiteChosen();
            click(e.SpeedButton2);
            TestSupport::drainModalChecks();
            QCOMPARE(e.LabelMaintRegion->text(), QString("South"));
            QCOMPARE(e.LabelMaintSite->text(), QString("South Depot"));
            closed = !e.isVisible();
        }));
        QVERIFY(closed);
        // First and last are compared rather than the whole list, so messages between them are
        // allowed; what matters is that the save is reported before the re-assignment.
        QCOMPARE(messages->texts().first(), QString("Maintenance Updated."));
        QCOMPARE(messages->texts().last(), QString("Re-Assigned to a NEW Investigator."));
        // The re-assignment counts as a save in its own right: the captured job also moves to WORK
        // PROG.
        QCOMPARE(rows("SELECT Region, Site, InsidentInvestigator, Status FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"STH", "STH01", "INV2", "WORK PROG"}}));
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"inv2@example.org"}}));
    }

    // Add through the finder (with the job's item handed over), a second add
    // of the same artisan refused silently, a cancelled finder, the delete
    // with its question, and all artisans of the item at once. Each change is
    // in the table at once.
    void artisans()
    {
        // The job is CLOSED, which shows that artisans can still be changed after the close.
        job(630, "CLOSED", "INV1", "OIC1");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (630, 'ART1')");
        // Reads the table anew at each call, ordered by code. The grid is ordered by name, so the
        // same two artisans appear as ART1, ART2 here and as ART2, ART1 there.
        auto stored = [] {
            return rows("SELECT Artisan FROM M_ARTISAN_MAINT WHERE MAINT_ID=630 ORDER BY Artisan");
        };
        TfrmUpdMaint e;
        QVERIFY(open(e, 630, [&] {
            QStringList handedOver;
            whenFinder("ART2", &handedOver);
            click(e.fnAdd);
            TestSupport::drainModalChecks();
            QCOMPARE(handedOver, QStringList({"5", "PIN-5", "Boiler"}));
            QCOMPARE(gridCodes(e), QStringList({"ART2", "ART1"}));
            QCOMPARE(stored(), (QList<QStringList>{{"ART1"}, {"ART2"}}));

            // ART1 is on the job already. Neither this refusal nor the cancelled finder after it
            // may change the table or show a message.
            whenFinder("ART1");
            click(e.fnAdd);
            TestSupport::drainModalChecks();
            whenFinder("");
            click(e.fnAdd);
            TestSupport::drainModalChecks();
            QCOMPARE(stored(), (QList<QStringList>{{"ART1"}, {"ART2"}}));
            QVERIFY(messages->texts().isEmpty());

            e.ArtisanGrid->setCurrentCell(1, 0); // ART1
            // The answer has to be queued before the click, because the question is asked and
            // answered while the click is being handled.
            messages->answerNext(Platform::No);
            click(e.fnDel);
            QCOMPARE(stored(), (QList<QStringList>{{"ART1"}, {"ART2"}}));
            messages->answerNext(Platform::Yes);
            click(e.fnDel);
            // Two questions, one for each click: the delete asks again after a "No".
            QCOMPARE(messages->texts(),
                     QStringList({"Are you sure you want to delete this Artisan?",
                                  "Are you sure you want to delete this Artisan?"}));
            QCOMPARE(stored(), (QList<QStringList>{{"ART2"}}));
            QCOMPARE(gridCodes(e), QStringList({"ART2"}));

            // The item's ART1 and ART3 join ART2; a second load adds nothing.
            click(e.BitBtn2);
            // ART3 comes between the others because Bea Brown sorts between Abe Jones and Cara
            // Smith.
            QCOMPARE(gridCodes(e), QStringList({"ART2", "ART3", "ART1"}));
            click(e.BitBtn2);
            QCOMPARE(stored(), (QList<QStringList>{{"ART1"}, {"ART2"}, {"ART3"}}));
        }));
        // Artisan changes go to their own table at once and leave no audit row; the editor was not
        // saved in this case.
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    // Another workstation changed the job's artisans after this editor read
    // them: an Add of the artisan it added stores no second row, and the grid
    // is read again after each Add and Delete, showing what is stored.
    void artisansChangedElsewhere()
    {
        job(640, "WORK PROG", "INV1", "OIC1");
        auto stored = [] {
            return rows("SELECT Artisan FROM M_ARTISAN_MAINT WHERE MAINT_ID=640 ORDER BY Artisan");
        };
        TfrmUpdMaint e;
        QVERIFY(open(e, 640, [&] {
            QCOMPARE(gridCodes(e), QStringList());
            // Inserted after the editor has read its empty grid, so the grid alone can't tell that
            // ART2 is on the job. The check for a duplicate has to look at the table.
            EditorTest::otherWorkstation("INSERT INTO M_ARTISAN_MAINT VALUES (640, 'ART2')");
            whenFinder("ART2");
            click(e.fnAdd);
            TestSupport::drainModalChecks();
            QCOMPARE(stored(), (QList<QStringList>{{"ART2"}}));
            QCOMPARE(gridCodes(e), QStringList{"ART2"});

            // "Load all Artisans for Item" adds the item's ART1 and ART3
            // once each, ART3 having been added elsewhere meanwhile.
            EditorTest::otherWorkstation("INSERT INTO M_ARTISAN_MAINT VALUES (640, 'ART3')");
            click(e.BitBtn2);
            QCOMPARE(stored(), (QList<QStringList>{{"ART1"}, {"ART2"}, {"ART3"}}));

            // Deleted elsewhere, then here: the grid shows what is left.
            EditorTest::otherWorkstation(
                "DELETE FROM M_ARTISAN_MAINT WHERE MAINT_ID=640 AND Artisan='ART3'");
            // The other workstation has deleted ART3 while this grid still lists it, between ART2
            // and ART1. Deleting ART2 must therefore leave one row, ART1, because the grid is read
            // again and not just shortened by a row.
            e.ArtisanGrid->setCurrentCell(0, 0); // ART2 (Abe Jones)
            QCOMPARE(e.ArtisanGrid->text(0, 0), QString("ART2"));
            messages->answerNext(Platform::Yes);
            click(e.fnDel);
            QCOMPARE(stored(), (QList<QStringList>{{"ART1"}}));
            QCOMPARE(gridCodes(e), QStringList{"ART1"});
            QCOMPARE(messages->texts(),
                     QStringList{"Are you sure you want to delete this Artisan?"});
        }));
    }

    // A job without an item: the finder does not open and the item's
    // artisans are none; a delete with no artisans still asks and removes
    // nothing of another job.
    void artisansWithoutItem()
    {
        job(631, "WORK PROG", "INV1", "OIC1", 0);
        // A row of a different job, there to show that a delete with nothing selected does not
        // reach beyond the open one.
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (632, 'ART1')");
        TfrmUpdMaint e;
        QVERIFY(open(e, 631, [&] {
            // No answer to the finder is prepared, as none is expected: without an item the click
            // has to return at once.
            click(e.fnAdd);
            QVERIFY(!frmFindEmployeeArtisan->isVisible());
            click(e.BitBtn2);
            messages->answerNext(Platform::Yes);
            click(e.fnDel);
            // The delete's question is the single message, so adding and loading without an item
            // are both silent.
            QCOMPARE(messages->texts(),
                     QStringList{"Are you sure you want to delete this Artisan?"});
        }));
        QCOMPARE(rows("SELECT MAINT_ID, Artisan FROM M_ARTISAN_MAINT"),
                 (QList<QStringList>{{"632", "ART1"}}));
    }

    // "Determine Artisan" adds the last artisan by code whose jobs are all
    // closed (an open job flagged deleted still counts as open).
    void determineArtisan()
    {
        // Jobs 635 and 637 are open and 636 is closed. ART1 and ART2 have just the closed job,
        // while ART3 is on 637. By code ART3 would come last, but the open job rules it out, which
        // leaves ART2.
        job(635, "WORK PROG", "INV1", "OIC1");
        job(636, "CLOSED", "INV1", "OIC1");
        job(637, "WORK PROG", "INV1", "OIC1");
        sql("UPDATE M_RD_MAINT_1 SET IsDel='Y' WHERE MAINT_ID=637");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (636, 'ART1')");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (636, 'ART2')");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (637, 'ART3')");
        TfrmUpdMaint e;
        QVERIFY(open(e, 635, [&] {
            QVERIFY(e.BitBtn9->isHidden());
            // The button is hidden and can't be clicked, so its handler is called directly.
            e.BitBtn9Click();
            QCOMPARE(gridCodes(e), QStringList{"ART2"});
        }));
        // ART2 is busy now with this job; ART1 is the one left.
        TfrmUpdMaint again;
        QVERIFY(open(again, 635, [&] {
            again.BitBtn9Click();
            QCOMPARE(gridCodes(again), QStringList({"ART2", "ART1"}));
        }));
    }

    // The schedule dialog gets the pickers' dates and the current artisan;
    // its dates come back into the pickers and reach the row at the next save
    // only. A cancelled dialog changes nothing.
    void scheduleDates()
    {
        job(640, "CAPTURED", "INV1", "OIC1");
        sql("UPDATE M_RD_MAINT_1 SET MaintStartDate='2024/03/12', MaintEndDate='2024/03/13' "
            "WHERE MAINT_ID=640");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (640, 'ART3')");
        TfrmUpdMaint e;
        QVERIFY(open(e, 640, [&] {
            // The current row decides which artisan is handed to the schedule dialog.
            e.ArtisanGrid->setCurrentCell(0, 0);
            QStringList seen;
            TestSupport::whenModal([&](QDialog *dialog) {
                QCOMPARE(dialog, frmArtisanSchedule);
                seen << frmArtisanSchedule->ScheduleArtisanID
                     << frmArtisanSchedule->ScheduleStart.date().toString("yyyy/MM/dd")
                     << frmArtisanSchedule->ScheduleFinish.date().toString("yyyy/MM/dd");
                // The dates are changed but the dialog isn't accepted, so the editor must drop
                // them; a check of untouched fields would not show that.
                frmArtisanSchedule->ScheduleStart = QDateTime(QDate(2024, 3, 20), QTime(8, 0));
                frmArtisanSchedule->ScheduleFinish = QDateTime(QDate(2024, 3, 22), QTime(17, 0));
            });
            click(e.BitBtn3);
            TestSupport::drainModalChecks();
            QCOMPARE(seen, QStringList({"ART3", "2024/03/12", "2024/03/13"}));
            QCOMPARE(e.EditStartDate->date(), QDate(2024, 3, 12)); // cancelled

            TestSupport::whenModal([&](QDialog *) {
                frmArtisanSchedule->ScheduleStart = QDateTime(QDate(2024, 3, 20), QTime(8, 0));
                frmArtisanSchedule->ScheduleFinish = QDateTime(QDate(2024, 3, 22), QTime(17, 0));
                frmArtisanSchedule->done(QDialog::Accepted);
            });
            click(e.BitBtn3);
            TestSupport::drainModalChecks();
            QCOMPARE(e.EditStartDate->date(), QDate(2024, 3, 20));
            QCOMPARE(e.EditEndDate->date(), QDate(2024, 3, 22));
            // The pickers have moved to the new dates while the row still has the old ones. The
            // save that follows needs schedule() first, or the required fields would stop it.
            QCOMPARE(rows("SELECT MaintStartDate, MaintEndDate FROM M_RD_MAINT_1"),
                     (QList<QStringList>{{"2024/03/12", "2024/03/13"}}));
            schedule(e);
            click(e.InvesUpdateButton);
        }));
        // The times 08:00 and 17:00 given by the dialog are not kept; the columns hold dates
        // alone.
        QCOMPARE(rows("SELECT MaintStartDate, MaintEndDate FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"2024/03/20", "2024/03/22"}}));
    }

    // The event list opens a job of type 11 in this editor, and the events
    // taken view-only.
    // Both documents print what the editor shows, unsaved changes included,
    // each from its own button and radio choices.
    void printsTheDocumentsFromTheEditor_data()
    {
        // False uses BitBtn1 with RadioButton1, true uses BitBtn6 with RadioButton2. A button must
        // be paired with the radio of its own group.
        QTest::addColumn<bool>("compressed");
        QTest::newRow("full, Action page") << false;
        QTest::newRow("compressed, Maintenance page") << true;
    }
    void printsTheDocumentsFromTheEditor()
    {
        QFETCH(bool, compressed);
        job(611, "WORK PROG", "INV1", "OIC1");
        sql("INSERT INTO M_ARTISAN_MAINT VALUES (611, 'ART1')");
        // The mail form is a global that may exist already. One is made here just when there is
        // none, and then this case owns it and has to clear the pointer again before the form is
        // destroyed.
        std::unique_ptr<TfrmTypeEmail> mailForm;
        if (!frmTypeEmail) {
            mailForm = std::make_unique<TfrmTypeEmail>();
            frmTypeEmail = mailForm.get();
        }
        // A document left from an earlier run would otherwise be read as if this one had produced
        // it.
        QFile::remove(WorkFolder + "Maintenance-NTH01611.PDF");
        QString attached;
        TfrmUpdMaint e;
        QVERIFY(open(e, 611, [&] {
            // The field is read-only to the user, but setPlainText() still changes it, which gives
            // the document a text that isn't in the table.
            e.MemoMaintProblem->setPlainText("Belt slips, not yet saved");
            (compressed ? e.RadioButton2 : e.RadioButton1)->setChecked(true);
            // Other dialogs may come up on the way, so the file name is taken from the mail form
            // alone.
            TestSupport::whenModal([&](QDialog *dialog) {
                if (dialog == frmTypeEmail)
                    attached = frmTypeEmail->LabelFileName->text();
            });
            (compressed ? e.BitBtn6 : e.BitBtn1)->click();
            e.close();
        }));
        if (mailForm)
            frmTypeEmail = nullptr;
        QCOMPARE(attached, QString("Maintenance-NTH01611.PDF"));
        QProcess pdftotext;
        // Needs the pdftotext program on the machine; "-" makes it write to standard output. If it
        // can't be started, waitForFinished() returns false and the case fails there.
        pdftotext.start("pdftotext", {WorkFolder + attached, "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        // simplified() turns line breaks and runs of spaces into single spaces, so a phrase that
        // wraps in the document is still found.
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        for (const char *want :
             {"Maintenance", "NTH01611", "Belt slips, not yet saved", "PIN-5", "Boiler"})
            QVERIFY2(text.contains(QLatin1String(want)), want);
        // Only the compressed document names the job's artisan.
        QCOMPARE(text.contains("Artisan:"), compressed);
        // Nothing was saved by printing.
        QCOMPARE(rows("SELECT MaintDesc FROM M_RD_MAINT_1 WHERE MAINT_ID=611"),
                 QList<QStringList>{{"Belt slips"}});
    }

    void eventListOpensJob()
    {
        job(650, "WORK PROG", "INV1", "OIC1");
        // The openers must be registered before OpenEventOfType() can find the editor for type 11.
        RegisterEditorOpeners();
        QStringList seen;
        // The same handler looks at both openings and appends to one list, so the order of the
        // texts shows which came first. The cast proves that the dialog is this editor.
        auto look = [&seen](QDialog *dialog) {
            auto *e = qobject_cast<TfrmUpdMaint *>(dialog);
            QVERIFY(e);
            seen << e->windowTitle() << e->LabelCaseNumber->text() << e->LabelInsDesc->text()
                 << e->EditMaintName->text();
        };
        TestSupport::whenModal(look);
        QVERIFY(OpenEventOfType(11, "NTH01650", 650, false));
        TestSupport::drainModalChecks();
        TestSupport::whenModal(look);
        QVERIFY(OpenEventOfType(11, "NTH01650", 650, true));
        TestSupport::drainModalChecks();
        QCOMPARE(seen, QStringList({"KAVI - Maintenance", "NTH01650", "Maintenance", "Packing",
                                    "KAVI - Maintenance  --VIEW MODE ONLY", "NTH01650",
                                    "Maintenance", "Packing"}));
        // An id without a row opens nothing and returns false, and the user gets a message.
        QVERIFY(!OpenEventOfType(11, "GONE", 659, false));
        QCOMPARE(messages->lastText(), QString("Nothing to select."));
    }

    // Another workstation changed the job while it was open here.
    void otherWorkstationsSave()
    {
        job(615, "CAPTURED", "INV1", "");
        TfrmUpdMaint e;
        QVERIFY(open(e, 615, [&] {
            schedule(e);
            e.EditMaintTakenBy->setText("Fax");
            // The change is made after the editor has read the row, so the stored "Phone" differs
            // both from the "Desk" it loaded and from the "Fax" typed in.
            sql("UPDATE M_RD_MAINT_1 SET TakenBy='Phone' WHERE MAINT_ID=615");
            click(e.InvesUpdateButton);
            // The message must give the field's caption, then the stored value and the one typed
            // here, in that order.
            QVERIFY2(messages->lastText().contains(
                         QString::fromUtf8("\"Taken By\": \"Phone\" \u2192 \"Fax\"")),
                     qPrintable(messages->lastText()));
        }));
        // The refusal covers the whole save: the status is still CAPTURED although the required
        // fields were all filled.
        QCOMPARE(rows("SELECT Status, TakenBy FROM M_RD_MAINT_1"),
                 (QList<QStringList>{{"CAPTURED", "Phone"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    void twoWorkstations_data() { EditorTest::twoWorkstationsData(true, false, true); }

    // Two workstations on one job: different fields both stored, the same
    // field refused and settled by taking theirs, an untouched save no stop,
    // the official's send-back kept through taking theirs.
    void twoWorkstations()
    {
        QFETCH(QString, mode);
        // The send-back modes need an official on the job who can send it back; the other modes
        // start without one.
        job(616, "CAPTURED", "INV1", mode.startsWith("send-back") ? "OIC1" : "");
        // Describes this editor to the shared two-workstation test: x and y are two independent
        // fields, each with its control name, the query that reads its column and the caption
        // expected in messages.
        EditorTest::TwoStations t;
        t.x = "EditMaintTakenBy";
        t.selectX = "SELECT TakenBy FROM M_RD_MAINT_1";
        t.namedX = "Taken By";
        t.y = "MemoLabourCost";
        t.selectY = "SELECT LabourMemo FROM M_RD_MAINT_1";
        t.namedY = "Labour";
        // The shared test knows the base class alone, so the callback casts to this editor. It
        // fills the required fields, without which the scheduler's checks would refuse the save
        // before any conflict is looked at.
        t.prepare = [](TEventEditor &e) { schedule(static_cast<TfrmUpdMaint &>(e)); };
        t.location = "Store";
        t.child = "Shelf 2";
        t.childCode = "L1B";
        t.selectChild = "SELECT LocationID2 FROM M_RD_MAINT_1";
        t.selectEscalation = "SELECT EsculationDate FROM M_RD_MAINT_1";
        t.official = "OIC1";
        t.selectComments = "SELECT OICComments FROM M_RD_MAINT_1";
        t.selectOfficial = "SELECT OfficialInCharge FROM M_RD_MAINT_1";
        t.selectReturn = "SELECT ReturnDate FROM M_RD_MAINT_1";
        t.sentBackTo = "inv1@example.org";
        EditorTest::twoWorkstations<TfrmUpdMaint>(*messages, mode, 616, "Maintenance", t);
    }

    void closeAsksOnlyAfterAChange_data() { EditorTest::closeQuestionData(); }

    // The close question only after a real change, also over NULL columns.
    void closeAsksOnlyAfterAChange()
    {
        QFETCH(bool, nulls);
        // Just the id, status and case number are given, so the remaining columns without a
        // default are NULL. Loading them into controls that show a blank or a default must not
        // count as a change.
        if (nulls)
            sql("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber) VALUES (617, "
                "'CAPTURED', 'NTH01617')");
        else
            job(617, "WORK PROG", "INV1", "");
        EditorTest::closeAsksOnlyAfterAChange<TfrmUpdMaint>(
            *messages, 617, "Maintenance",
            {"RadioPreview", "RadioPrint", "RadioButton1", "RadioPreview2@BitBtn6",
             "RadioPrint2@BitBtn6", "RadioButton2@BitBtn6"},
            "BitBtn1", "MemoComments");
    }
};

// QTEST_MAIN supplies main() and an application object, then runs the private slots; a slot with a
// matching _data function runs once per row, with init() and cleanup() around each run. The moc
// file has to be included at the end because a class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(TestUpdMaint)
#include "tst_updmaint.moc"
