/*
 * Drives TfrmUpdComplaint through its own controls against a fresh database and checks what ends
 * up on the screen, in the complaint tables, in the mail table and in the audit table.
 * initTestCase builds the database and the master data the cases share; init then resets tables,
 * parameters and clock before each case. A typical case stores a row with complaint(), picks a
 * role through the global UserCode, hands open() a lambda that works the shown editor, and reads
 * the rows back afterwards. UserCode, GlobalParams and the fixed clock are shared state, so a case
 * that changes something init does not reset puts it back itself.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/opener.h"
#include "procedures/DASedit.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/SendEmail.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using EditorTest::choose;
using TestSupport::FreshDatabase;

// The complaint editor: the load of every control, the rights by role and
// status, the save's checks, and a complaint driven from capture to close.
class TestUpdComplaint : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // A complaint as the capture leaves it: main row only unless parts is set.
    void complaint(int id, const QString &status, const QString &investigator,
                   const QString &official, bool parts = true)
    {
        // The id is filled in first and replaces both %1 markers, so id 610 also gives the case
        // number NTH01610; the three texts then replace %2 to %4 in a single pass. They are pasted
        // into the SQL unescaped, so an argument must not contain a single quote. The fixed values
        // are what later cases compare with, for instance Station 'Depot 4', DASReqNo 0 and the
        // two-line address, so changing one here changes expectations all over the class.
        sql(QString("INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, "
                    "ComplainantName, ComplainantSurname, ComplainantTitle, "
                    "ComplainantOccupation, StaffNumber, DateAppointed, Region, Site, "
                    "DateOfIncident, TimeOfIncident, TakenBy, ComplainantTel, ComplainenCell, "
                    "ComplainentEmail, ProblemDescription, InsidentInvestigator, "
                    "ComplainantNotification, Satisfactory, Station, OfficialInCharge, "
                    "CompanyName, DASReqNo, CompOther, ComplaintDate, Parent_ID, Rating1, Rating2, "
                    "ReturnDate, ProblemFreeText, Analysis, Action, Comments, ComplainantAddress, "
                    "RootCause) VALUES (%1, 'E', '%2', 'NTH01%1', 'Ann', 'Lee', 'Ms', 'Buyer', "
                    "'S77', '', 'NTH', 'NTH01', '2024/03/01', '09:30', 'Desk', '011', '082', "
                    "'ann@example.org', 'P1', '%3', 'N', 'N', 'Depot 4', '%4', 'Acme', 0, "
                    "'Customer Complaint', '', 0, 1, 1, '', 'Bag torn', '', '', '', "
                    "'1 Main Rd\nTown', 'N')")
                .arg(id)
                .arg(status, investigator, official));
        // Leaving here gives a complaint that has no M_COMPLAINT2 and M_COMPLAINT3 row at all,
        // which is the starting state of viewOnlyInsertsMissingParts and twoWorkstations.
        if (!parts)
            return;
        // Only the signature is given. Columns not named here, such as OFFICIALCOMMENTS, stay NULL
        // until a save writes them, and rows() reports that as "<null>", distinct from an empty
        // text.
        sql(QString("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, OFFICIALSIGNATURE) "
                    "VALUES (%1, 'sig')")
                .arg(id));
        // CaptureDate is the base of the day counts: with the clock on 2024/03/10, the first save
        // in mainRoad stores CaptureDays 9. Moving this date changes that number.
        sql(QString("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate, CaptureTime, "
                    "CaptureDays, WorkInProgressDays, ClosePendDays, LabourCost, MaterialCost, "
                    "DamageCost, InjuryCost, CostUnits, ProductType, BatchNumber, Recall) "
                    "VALUES (%1, '2024/03/01', '09:40', 0, 0, 0, 0, 0, 0, 0, 0, 'Sugar', 'B9', "
                    "'Y')")
                .arg(id));
    }

    // The steps run while the editor is open, so checks of live controls belong inside the lambda
    // and checks of stored rows after the call. A failing QVERIFY or QCOMPARE in the lambda
    // returns from the lambda only; the statements after open() are still reached unless open()
    // itself reports false.
    static bool open(TfrmUpdComplaint &editor, int id, const std::function<void()> &steps,
                     bool viewOnly = false)
    {
        return EditorTest::open(editor, id, "Complaint", steps, viewOnly);
    }

    // A click where a user clicks: on the indicator of a radio or tick box.
    static void click(QAbstractButton *button)
    {
        // QTest clicks the centre of a widget by default, and for a radio or tick box stretched
        // wider than its caption the centre can lie outside the area that reacts. Six pixels from
        // the left at half height hits the indicator: a box 20 high is clicked at (6, 10). The
        // same point also lies on a push button, so the cases use this for both. Unlike
        // setChecked, a mouse click has no effect on a disabled control, so it also tests that the
        // control was usable.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // The investigator's part of a save: every required field filled.
    static void investigate(TfrmUpdComplaint &e)
    {
        // Parent before child: "Shelf 2" belongs to "Store" through the code L1, and "Torn bag" to
        // "Packing" through P1, as initTestCase stores them. A save turns these four texts into
        // the codes L1, L1B, P1 and P1A.
        choose(e.ComboLoc, "Store");
        choose(e.ComboLocChild, "Shelf 2");
        choose(e.ComboInsProblem, "Packing");
        choose(e.ComboInsProblemChild, "Torn bag");
        e.MemoAnalysis->setPlainText("Seam failed");
        // The two memo names run against their captions: MemoPrevention holds the corrective
        // action and is stored in M_COMPLAINT2.Prevention, while MemoAction holds the preventive
        // action and is stored in M_COMPLAINT.Action. The checks in saveChecks use the same
        // pairing, so swapping these two lines would break the expected rows of mainRoad.
        e.MemoPrevention->setPlainText("Replaced bag");
        e.MemoAction->setPlainText("New supplier");
        e.MemoActionTaken->setPlainText("Audit done");
        // "None" is an ordinary text here, not an empty value. otherWorkstationsSave relies on it
        // as this user's side of the conflict over the Comments column.
        e.MemoComments->setPlainText("None");
        // Notification must be "Yes" for the closing checks to pass, so this is the tick that the
        // "unnotified" step of saveChecks takes back.
        e.CheckNotifiedYes->setChecked(true);
        e.cbRootCause->setChecked(true);
        e.EditLabourCost->setText("100");
        e.MemoLabourCost->setPlainText("2 hours");
        e.EditUnits->setText("3");
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database has to exist before the first sql() call and is kept in the fixture's
        // member so that it outlives every case. The macro on the next line deals with a database
        // that could not be prepared before any row is written.
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        // The two sites differ in both people: NTH01 has OIC1 and INV1, STH01 has OIC2 and INV2.
        // Re-assigning a complaint from north to south therefore changes the investigator, which
        // reassignToAnotherInvestigator depends on.
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        sql("INSERT INTO M_REGION VALUES ('STH', 'South', 'OIC2', 'OIC2')");
        sql("INSERT INTO M_SITE VALUES ('STH01', 'STH', 'South Depot', 'OIC2', 'INV2')");
        addUsers({"INV1", "INV2", "OIC1", "OIC2"});
        addRatings();
        // One parent and one child for each pair of lists is enough, because the cases need a text
        // with a known code on both levels: "Store" is L1 and "Shelf 2" below it is L1B.
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L1', 'L1B', 'Shelf 2')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Packing')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P1', 'P1A', 'Torn bag')");
        // setUp() hands back a text that is empty when the fixture is ready; otherwise the text
        // itself becomes the failure message.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
    }

    void cleanupTestCase() { tearDown(); }

    void init()
    {
        // Many cases read these tables without a WHERE and compare the whole result, so a row left
        // over from an earlier case would break them. A table not listed here, such as
        // M_SECURE_ADDENDUMS or K_DAS_V4, has to be emptied by the case that uses it.
        startCase({"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3", "M_EMAIL", "K_SYSTEM_AUDIT"});
        // An empty PrevCorr makes a save require both the corrective and the preventive action;
        // "OR" offers the choice between the two. Cases that set "OR" count on this line to undo
        // it for the next case.
        GlobalParams->PrevCorr = "";
        GlobalParams->ShowRDPartsOnReportFlag = false;
        // Escalation, return, closing and day-count stamps are all compared with exact texts, so
        // the clock must stand still. The expected rows show the date as 2024/03/10; mainRoad
        // moves it forward in steps.
        Platform::Clock::setFixed(QDateTime(today, QTime(14, 5)));
    }

    void cleanup() { endCase(); }

    // A stored complaint fills every control; the part rows are filled in.
    void opensStoredComplaint()
    {
        // The investigator is stored in lower case on purpose: the editor must still open on the
        // investigator's page and show the name as INV1.
        complaint(601, "WORK PROG", "inv1", "OIC1");
        // Each column gets a value of its own, so a control wired to the wrong column shows up as
        // a wrong text. Rating1 stays 1 and Rating2 becomes 2, which appear as "Low" in EditRating
        // and "High" in ComboRating.
        sql("UPDATE M_COMPLAINT SET ComplainantNotification='Y', Satisfactory='Y', DASReqNo=41, "
            "ComplaintDate='2024/03/05', Rating2=2, ReturnDate='2024/03/06', "
            "Analysis='Seam', Action='Prev', Comments='Com', RootCause='Y' "
            "WHERE COMPLAINT_ID=601");
        sql("UPDATE M_COMPLAINT2 SET LOCATIONID='L1', LocationID2='L1B', "
            "ProblemDescription2='P1A', OFFICIALDATE='2024/03/08', Prevention='Corr', "
            "ACtionTaken='Taken', OFFICIALCOMMENTS='Offc' WHERE COMPLAINT_ID=601");
        // The escalation date is written with dashes while the other dates use slashes; the label
        // is expected to show it as 2024/03/04 all the same.
        sql("UPDATE M_COMPLAINT3 SET LabourCost=5, MaterialCost=6, DamageCost=7, InjuryCost=8, "
            "CostUnits=2, LabourMemo='lm', EsculationDate='2024-03-04', "
            "WorkInProgressDate='2024/03/02', CaptureDays=1 WHERE COMPLAINT_ID=601");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 601, [&] {
            QCOMPARE(e.windowTitle(), QString("KAVI - Investigation of a Complaint"));
            QCOMPARE(e.PageControl->currentWidget(), e.InvestigatorTabSheet);
            QCOMPARE(e.PageControl->indexOf(e.InvestigatorTabSheet), 2);
            QCOMPARE(e.EditComName->text(), QString("Ann"));
            QCOMPARE(e.EditComSurname->text(), QString("Lee"));
            QCOMPARE(e.EditComCompany->text(), QString("Acme"));
            QCOMPARE(e.ComboInEx->currentText(), QString("Customer Complaint"));
            QCOMPARE(e.EditComInsidentTime->text(), QString("09:30"));
            QCOMPARE(e.EditComEmail->text(), QString("ann@example.org"));
            QCOMPARE(e.MemoComAddress->toPlainText(), QString("1 Main Rd\nTown"));
            // InEx is 'E' in the stored row, which shows the address and hides the staff number.
            // The hidden box is still filled with S77, which matters because a save and the spawn
            // read the boxes whether they are shown or not.
            QVERIFY(!e.MemoComAddress->isHidden()); // external complainant
            QVERIFY(e.EditComStaffNumber->isHidden());
            QCOMPARE(e.EditComStaffNumber->text(), QString("S77"));
            QCOMPARE(e.LabelComRegion->text(), QString("North"));
            QCOMPARE(e.LabelComSite->text(), QString("North Plant"));
            QCOMPARE(e.LabelComInvestigator->text(), QString("INV1"));
            QCOMPARE(e.LabelOfficial->text(), QString("OIC1"));
            QCOMPARE(e.LabelOfficial2->text(), QString("OIC1"));
            QCOMPARE(e.ComboInsProblem->currentText(), QString("Packing"));
            QCOMPARE(e.ComboInsProblemChild->currentText(), QString("Torn bag"));
            QCOMPARE(e.ComboLoc->currentText(), QString("Store"));
            QCOMPARE(e.ComboLocChild->currentText(), QString("Shelf 2"));
            QVERIFY(e.CheckNotifiedYes->isChecked());
            QVERIFY(e.CheckSatisfiedYes->isChecked());
            QVERIFY(e.cbRootCause->isChecked());
            QCOMPARE(e.MemoAnalysis->toPlainText(), QString("Seam"));
            // Action shows in MemoAction and Prevention in MemoPrevention, so "Prev" and "Corr"
            // name what each memo means to the user rather than what its control is called.
            QCOMPARE(e.MemoAction->toPlainText(), QString("Prev"));
            QCOMPARE(e.MemoPrevention->toPlainText(), QString("Corr"));
            QCOMPARE(e.MemoActionTaken->toPlainText(), QString("Taken"));
            QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Offc"));
            QCOMPARE(e.EditOfficialCharge->text(), QString("sig"));
            QCOMPARE(e.EditInvesDate->date(), QDate(2024, 3, 5));
            QVERIFY(!e.EditInvesDate->isEnabled()); // no longer "CAPTURED"
            QCOMPARE(e.EditOfficialDate->date(), QDate(2024, 3, 8));
            QCOMPARE(e.LabelDASReq->text(), QString("41"));
            QCOMPARE(e.EditRating->text(), QString("Low"));
            QCOMPARE(e.ComboRating->currentText(), QString("High"));
            // The total adds the four amounts, 5 + 6 + 7 + 8 = 26. The 2 cost units are shown in
            // their own box and are neither added nor multiplied in.
            QCOMPARE(e.LabelTotalCost->text(), QString("26"));
            QCOMPARE(e.EditUnits->text(), QString("2"));
            QCOMPARE(e.MemoLabourCost->toPlainText(), QString("lm"));
            QCOMPARE(e.LabelEscalationDate->text(), QString("2024/03/04"));
            QCOMPARE(e.LabelReturnDate->text(), QString("2024/03/06"));
            QCOMPARE(e.LabelWIPDate->text(), QString("2024/03/02"));
            QCOMPARE(e.LabelCaptureDays->text(), QString("1"));
            QCOMPARE(e.EditProductType->text(), QString("Sugar"));
            // Hiding the claim fields does not stop them from being loaded: the box already holds
            // "Sugar" from the line before. init turns the product switch off, which is why it is
            // hidden here.
            QVERIFY(e.EditProductType->isHidden()); // claim fields off
            QCOMPARE(e.EditBatchNumber->text(), QString("B9"));
            QVERIFY(e.cbRecall->isChecked());
            // The stored return date fills LabelReturnDate but does not tick the box. The tick is
            // an action for the next save, not a picture of the stored state.
            QVERIFY(!e.CheckUnhappy->isChecked());
            QCOMPARE(e.LabelParentEvent->text(), QString("No Parent"));
        }));
    }

    // Missing part rows are inserted also when only viewing; the view-only
    // caption, the pages disabled and every "Update" off.
    void viewOnlyInsertsMissingParts()
    {
        // With parts set to false, the two COUNT checks after open() can reach 1 only if opening
        // the editor inserted the rows.
        complaint(602, "CAPTURED", "INV1", "", false);
        TfrmUpdComplaint e;
        QVERIFY(open(
            e, 602,
            [&] {
                QCOMPARE(e.windowTitle(),
                         QString("KAVI - Investigation of a Complaint  --VIEW MODE ONLY"));
                QCOMPARE(e.PageControl->currentWidget(), e.InvestigatorTabSheet);
                QVERIFY(!e.InvestigatorTabSheet->isEnabled());
                QVERIFY(!e.OICTabSheet->isEnabled());
                QVERIFY(!e.TabSheet1->isEnabled());
                QVERIFY(!e.TabSheet5->isEnabled());
                // The attachments page alone stays enabled, since some of its buttons may still be
                // used in view-only mode; attachmentRights lists which.
                QVERIFY(e.TabSheet3->isEnabled());
                for (QPushButton *b : {e.InvesUpdateButton, e.OICUpdateButton,
                                       e.AddendumUpdateButton, e.SpeedButton1})
                    QVERIFY(!b->isEnabled());
                QCOMPARE(e.LabelTotalCost->text(), QString("0"));
                // The freshly inserted part row has no official date, so the picker falls back to
                // the current date instead of staying on some default of its own. The costs of
                // such a row add up to 0 and the escalation label is blank.
                QCOMPARE(e.EditOfficialDate->date(), today);
                QCOMPARE(e.LabelEscalationDate->text(), QString(""));
            },
            true));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_COMPLAINT2 WHERE COMPLAINT_ID=602"),
                 (QList<QStringList>{{"1"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_COMPLAINT3 WHERE COMPLAINT_ID=602"),
                 (QList<QStringList>{{"1"}}));
    }

    // Rights by role and status. Each flag is one control: investigation
    // memo editable, official comments editable, "No" enabled, "Yes"
    // enabled, re-assign, escalate, investigation Update, action Update,
    // cost amount editable and enabled, cost memo editable; the first page.
    // View-only leaves the rights of the fields and turns every "Update" off.
    void rights_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<int>("page");
        //                                    inv off No Yes reas esc iUp oUp amt memo
        QTest::newRow("investigator open") << "INV1"
                                           << "WORK PROG" << false << "1000111011" << 2;
        // Read the flags from left to right against the header line above. "0111101100" means that
        // the official cannot edit the investigation memo, can edit the official comments, use
        // "No" and "Yes" and re-assign, cannot escalate, has both "Update" buttons, and cannot
        // touch the costs.
        QTest::newRow("official open") << "OIC1"
                                       << "WORK PROG" << false << "0111101100" << 5;
        // With both roles the rights add up to all ten flags, and the investigator's page wins as
        // the first page: 2, not 5.
        QTest::newRow("both open") << "BOTH"
                                   << "WORK PROG" << false << "1111111111" << 2;
        QTest::newRow("other open") << "INV2"
                                    << "CAPTURED" << false << "0000111000" << 0;
        // Once closing is pending, the investigator loses the investigation memo but keeps the
        // cost amount, escalation and the investigation "Update". The cost memo is locked although
        // the amount is not, hence the final "10".
        QTest::newRow("investigator pend") << "INV1"
                                           << "CLOSEDPEND" << false << "0000011010" << 2;
        QTest::newRow("official pend") << "OIC1"
                                       << "CLOSEDPEND" << false << "0001010100" << 5;
        QTest::newRow("both pend") << "BOTH"
                                   << "CLOSEDPEND" << false << "0001010100" << 2;
        QTest::newRow("other pend") << "INV2"
                                    << "CLOSEDPEND" << false << "0000011010" << 0;
        // A closed complaint leaves the same single right, escalation, to all four users; only the
        // first page still depends on the role.
        QTest::newRow("investigator closed") << "INV1"
                                             << "CLOSED" << false << "0000010000" << 2;
        QTest::newRow("official closed") << "OIC1"
                                         << "CLOSED" << false << "0000010000" << 5;
        QTest::newRow("both closed") << "BOTH"
                                     << "CLOSED" << false << "0000010000" << 2;
        QTest::newRow("other closed") << "INV2"
                                      << "CLOSED" << false << "0000010000" << 0;
        // Compared with "investigator open", 1000111011, only the seventh flag changes, the
        // investigation "Update". The field rights beneath the disabled pages are the same.
        QTest::newRow("investigator open, view only") << "INV1"
                                                      << "WORK PROG" << true << "1000110011" << 2;
        QTest::newRow("official pend, view only") << "OIC1"
                                                  << "CLOSEDPEND" << true << "0001010000" << 5;
    }

    void rights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, viewOnly);
        QFETCH(QString, flags);
        QFETCH(int, page);
        // BOTH is the investigator and the official of the complaint.
        complaint(603, status, user == "BOTH" ? "both" : "INV1", user == "BOTH" ? "BOTH" : "OIC1");
        // The role is worked out from UserCode when the editor opens, so it must be set before
        // open().
        UserCode = user;
        TfrmUpdComplaint e;
        QVERIFY(open(
            e, 603,
            [&] {
                if (viewOnly) {
                    // View-only disables the data pages on top of the rights:
                    // enabled again, they show the rights underneath.
                    for (QWidget *p :
                         {e.TabSheet1, e.TabSheet5, e.InvestigatorTabSheet, e.OICTabSheet}) {
                        // isEnabled() is false for every control inside a disabled page, which
                        // would turn all flags into 0. Enabling the page again brings back only
                        // the controls that were not disabled themselves, so the flags then show
                        // the rights of the individual fields.
                        QVERIFY(!p->isEnabled());
                        p->setEnabled(true);
                    }
                }
                auto on = [&](QWidget *w) { return w->isEnabled(); };
                // A memo can be locked in two ways, disabled or read-only, and either one counts
                // as not editable.
                auto editable = [&](QPlainTextEdit *m) { return on(m) && !m->isReadOnly(); };
                // Each arg() replaces the lowest marker still present, so the order of the calls
                // is the order of the flags. %10 is read as marker ten, and the single digits put
                // in never run into a following marker because a percent sign always comes next.
                const QString got =
                    QString("%1%2%3%4%5%6%7%8%9%10")
                        .arg(int(editable(e.MemoAnalysis)))
                        .arg(int(editable(e.EditOfficialComments)))
                        .arg(int(on(e.CheckCloseCaseNo) && on(e.GroupClose)))
                        .arg(int(on(e.CheckCloseCaseYes) && on(e.GroupClose)))
                        .arg(int(on(e.SpeedButton2)))
                        .arg(int(on(e.GetOfficial2Button)))
                        .arg(int(on(e.InvesUpdateButton)))
                        .arg(int(on(e.OICUpdateButton)))
                        .arg(int(on(e.EditLabourCost) && !e.EditLabourCost->isReadOnly()))
                        .arg(int(editable(e.MemoLabourCost)));
                QCOMPARE(got, flags);
                QCOMPARE(e.PageControl->currentIndex(), page);
                QVERIFY(e.MemoComProblem->isReadOnly());
                EditorTest::verifyReadOnlyLook({e.MemoAnalysis, e.EditOfficialComments,
                                                e.MemoComAddress, e.MemoComProblem, e.EditComName,
                                                e.EditComStation, e.EditLabourCost,
                                                e.MemoLabourCost, e.EditRating});
                // The complainant's address follows the status alone: it can be edited in
                // "CAPTURED" and "WORK PROG" by every user of the table, and by none of them once
                // closing is pending or done.
                QCOMPARE(e.MemoComAddress->isReadOnly(),
                         status == "CLOSED" || status == "CLOSEDPEND");
                // The two ticks mirror the stored status and exclude each other: "CLOSED" ticks
                // the plain "Yes", "CLOSEDPEND" the one with pending costs, and an open complaint
                // neither.
                QCOMPARE(e.CheckCloseCaseYes->isChecked(), status == "CLOSED");
                QCOMPARE(e.CheckCloseCaseYesCosts->isChecked(), status == "CLOSEDPEND");
            },
            viewOnly));
    }

    // The save's checks in their order: the first failing one speaks, moves
    // to the "Investigation" page and its field, and nothing is written.
    void saveChecks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("prevCorr");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The official is not held to the investigator's fields but is still stopped here, so the
        // notification check applies to whoever closes the case.
        QTest::newRow("close unnotified")
            << "OIC1"
            << ""
            << "yes,unnotified"
            << "You are NOT allowed to close this case without Notifying the Complainant."
            << "";
        // The location is missing here too, and only the notification message may appear. That
        // fixes the order: notification is checked before the required fields. No focus is given,
        // so the page and focus checks are skipped.
        QTest::newRow("pending unnotified")
            << "BOTH"
            << ""
            << "pend,unnotified,noloc"
            << "You are NOT allowed to close this case without Notifying the Complainant."
            << "";
        QTest::newRow("location") << "INV1"
                                  << ""
                                  << "noloc"
                                  << "Outstanding information. (Location)"
                                  << "ComboLoc";
        QTest::newRow("classification") << "INV1"
                                        << ""
                                        << "noproblem"
                                        << "Outstanding information. (Classification)"
                                        << "ComboInsProblem";
        // With an empty PrevCorr one message covers both actions, and the focus goes to MemoAction
        // even though the step empties MemoPrevention.
        QTest::newRow("both actions needed")
            << "INV1"
            << ""
            << "nocorrective"
            << "Outstanding information. (Corrective and Preventive action)"
            << "MemoAction";
        // Under "OR" only the chosen action is checked, with a message of its own. "nopreventive"
        // empties MemoAction, the memo that holds the preventive action.
        QTest::newRow("preventive chosen") << "INV1"
                                           << "OR"
                                           << "preventive,nopreventive"
                                           << "Outstanding information. (Preventive action)"
                                           << "MemoAction";
        QTest::newRow("corrective chosen") << "INV1"
                                           << "OR"
                                           << "corrective,nocorrective"
                                           << "Outstanding information. (Corrective action)"
                                           << "MemoPrevention";
    }

    void saveChecks()
    {
        QFETCH(QString, user);
        QFETCH(QString, prevCorr);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        GlobalParams->PrevCorr = prevCorr;
        complaint(604, "WORK PROG", user == "BOTH" ? "BOTH" : "INV1",
                  user == "BOTH" ? "BOTH" : "OIC1");
        UserCode = user;
        const QStringList steps = setup.split(',');
        TfrmUpdComplaint e;
        QVERIFY(open(e, 604, [&] {
            // Everything is filled correctly first, so the failure can come only from what the
            // steps then take away.
            investigate(e);
            // Focus and page are deliberately put somewhere else than any expected result. Without
            // this, a check that forgot to move the user to page 2 or to its field could still
            // pass.
            e.MemoComments->setFocus();
            e.PageControl->setCurrentIndex(0);
            if (steps.contains("unnotified"))
                e.CheckNotifiedNo->setChecked(true);
            if (steps.contains("yes"))
                e.CheckCloseCaseYes->setChecked(true);
            if (steps.contains("pend"))
                e.CheckCloseCaseYesCosts->setChecked(true);
            if (steps.contains("noloc"))
                e.ComboLoc->setCurrentIndex(-1);
            if (steps.contains("noproblem"))
                e.ComboInsProblem->setCurrentIndex(-1);
            // The choice is clicked after investigate() has filled both memos, and the clearing
            // steps come last, so it is the chosen memo that ends up empty.
            if (steps.contains("preventive"))
                click(e.RadioPreventive);
            if (steps.contains("corrective"))
                click(e.RadioCorrective);
            if (steps.contains("nopreventive"))
                e.MemoAction->clear();
            if (steps.contains("nocorrective"))
                e.MemoPrevention->clear();
            QVERIFY(!e.InvesUpdateButtonClick());
            // The whole list is compared, so a second message from a later check would fail as
            // well; the save has to stop at its first complaint.
            QCOMPARE(messages->texts(), QStringList{message});
            if (!focus.isEmpty()) {
                QCOMPARE(e.PageControl->currentIndex(), 2);
                QCOMPARE(e.focusWidget()->objectName(), focus);
            }
        }));
        // Analysis is still empty although "Seam failed" was typed, which shows that a refused
        // save writes not even the valid fields. The audit table has to stay empty too.
        QCOMPARE(rows("SELECT Status, Analysis FROM M_COMPLAINT"),
                 (QList<QStringList>{{"WORK PROG", ""}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    // With the choice offered, the memo not chosen is neither required nor
    // editable; the official saves without the investigator's fields.
    void choiceAndOfficialSave()
    {
        GlobalParams->PrevCorr = "OR";
        complaint(605, "WORK PROG", "INV1", "OIC1");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 605, [&] {
            // With nothing stored in either memo, the corrective action is the choice made on
            // opening, and the memo of the other action is disabled.
            QVERIFY(e.RadioCorrective->isChecked()); // both memos empty
            QVERIFY(e.MemoPrevention->isEnabled());
            QVERIFY(!e.MemoAction->isEnabled());
            click(e.RadioPreventive);
            QVERIFY(!e.MemoPrevention->isEnabled());
            QVERIFY(e.MemoAction->isEnabled());
            click(e.RadioCorrective);
            // investigate() writes into the disabled MemoAction as well, because setPlainText does
            // not care whether a control is enabled. It is cleared again so that the save proves
            // that the action not chosen may be empty.
            investigate(e);
            e.MemoAction->clear();
            QVERIFY(e.InvesUpdateButtonClick());
        }));
        UserCode = "OIC1";
        TfrmUpdComplaint official;
        QVERIFY(open(official, 605, [&] {
            official.EditOfficialComments->setPlainText("Noted");
            QVERIFY(official.InvesUpdateButtonClick());
        }));
        // L1 comes from the investigator's save in the first editor. Finding it next to the
        // official's comment shows that the second save did not overwrite it.
        QCOMPARE(rows("SELECT OFFICIALCOMMENTS, LOCATIONID FROM M_COMPLAINT2"),
                 (QList<QStringList>{{"Noted", "L1"}}));
    }

    // The main road: captured, investigated, escalated, closed pending costs,
    // closed. Each save's rows, its audit row, its notices and its stamps.
    void mainRoad()
    {
        complaint(610, "CAPTURED", "INV1", "");
        // The investigator: the first save makes it "WORK PROG".
        {
            TfrmUpdComplaint e;
            QVERIFY(open(e, 610, [&] {
                QVERIFY(e.CheckCloseCaseNo->isChecked());
                QVERIFY(e.EditInvesDate->isEnabled());
                // No closing tick is touched here. The step from "CAPTURED" to "WORK PROG" comes
                // from the investigator's save alone.
                investigate(e);
                click(e.InvesUpdateButton);
                QCOMPARE(messages->texts(), QStringList{"Complaint Updated."});
                QVERIFY(e.isVisible());
                // Escalate to the site's manager and save: the official is mailed.
                TestSupport::whenModal([&](QDialog *) {
                    QCOMPARE(frmFindUser->EditUser->text(), QString("OIC1"));
                    frmFindUser->ProfGrid1->setCurrentCell(0, 0);
                    frmFindUser->BitBtn1Click();
                });
                click(e.GetOfficial2Button);
                TestSupport::drainModalChecks();
                QCOMPARE(e.LabelOfficial->text(), QString("OIC1"));
                QCOMPARE(e.LabelOfficial2->text(), QString("OIC1"));
                // Choosing the official already puts the current date on the screen; it reaches
                // EsculationDate only with the save on the next line.
                QCOMPARE(e.LabelEscalationDate->text(), QString("2024/03/10"));
                click(e.InvesUpdateButton);
            }));
        }
        // Almost every column is read back, also the ones nobody touched, because the save writes
        // them from the screen. A column whose control was not loaded would come back empty here.
        QCOMPARE(rows("SELECT Status, ComplainantName, ComplainantSurname, StaffNumber, "
                      "DateAppointed, Region, Site, DateOfIncident, TimeOfIncident, TakenBy, "
                      "ProblemDescription, ProblemFreeText, InsidentInvestigator, Analysis, "
                      "Action, Comments, ComplainantNotification, Satisfactory, Station, "
                      "ComplainantAddress, OfficialInCharge, ComplaintDate, Rating2, DASReqNo, "
                      "ReturnDate, RootCause, CompanyName, InEx FROM M_COMPLAINT"),
                 (QList<QStringList>{
                     {"WORK PROG", "Ann",        "Lee",        "S77",         "",
                      "NTH",       "NTH01",      "2024/03/01", "09:30",       "Desk",
                      "P1",        "Bag torn",   "INV1",       "Seam failed", "New supplier",
                      "None",      "Y",          "N",          "Depot 4",     "1 Main Rd\nTown",
                      "OIC1",      "2024/03/10", "1",          "0",           "",
                      "Y",         "Acme",       "E"}}));
        QCOMPARE(rows("SELECT LOCATIONID, LocationID2, ProblemDescription, ProblemDescription2, "
                      "Prevention, ACtionTaken, OFFICIALSIGNATURE, OFFICIALDATE, "
                      "OFFICIALCOMMENTS FROM M_COMPLAINT2 JOIN M_COMPLAINT USING (COMPLAINT_ID)"),
                 (QList<QStringList>{{"L1", "L1B", "P1", "P1A", "Replaced bag", "Audit done", "sig",
                                      "2024/03/10", "<null>"}}));
        // CaptureDays is the distance from the capture on 2024/03/01 to the first save on
        // 2024/03/10, which is 9. The second save of the same day leaves it and WorkInProgressDate
        // unchanged.
        QCOMPARE(rows("SELECT LabourCost, MaterialCost, LabourMemo, EsculationDate, CloseTime, "
                      "CostUnits, WorkInProgressDate, CaptureDays, ProductType, CaptureTime "
                      "FROM M_COMPLAINT3"),
                 (QList<QStringList>{{"100", "0", "2 hours", "2024/03/10", "", "3", "2024/03/10",
                                      "9", "Sugar", "09:40"}}));
        // Two saves, one mail: the first had no official to write to, and the second had the one
        // just escalated to.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"oic1@example.org"}}));
        QCOMPARE(rows("SELECT WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT WHERE "
                      "WhatWasDone='Complaint Updated'"),
                 (QList<QStringList>{{"Complaint Updated", "ID: 610"},
                                     {"Complaint Updated", "ID: 610"}}));

        // The official a day later: "Yes (Pending Costs)".
        Platform::Clock::setFixed(QDateTime(today.addDays(1), QTime(9, 0)));
        UserCode = "OIC1";
        // The escalation mail is removed so that the count of 0 further down speaks for the
        // pending close alone.
        sql("DELETE FROM M_EMAIL");
        {
            TfrmUpdComplaint e;
            QVERIFY(open(e, 610, [&] {
                QCOMPARE(e.PageControl->currentWidget(), e.OICTabSheet);
                e.CheckSatisfiedYes->setChecked(true);
                click(e.CheckCloseCaseYesCosts);
                click(e.OICUpdateButton);
                QVERIFY(e.isVisible());
            }));
        }
        // OfficialInCharge is still OIC1, so the pending close keeps the official who is needed
        // for the final step. The editor also stays open after this save, unlike after the full
        // close.
        QCOMPARE(rows("SELECT Status, Satisfactory, OfficialInCharge FROM M_COMPLAINT"),
                 (QList<QStringList>{{"CLOSEDPEND", "Y", "OIC1"}}));
        // Work in progress ran from 2024/03/10 to 2024/03/11, which gives 1 day. CloseDate is
        // still NULL because the case is only pending.
        QCOMPARE(rows("SELECT ClosePendDate, WorkInProgressDays, CloseDate FROM M_COMPLAINT3"),
                 (QList<QStringList>{{"2024/03/11", "1", "<null>"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"0"}}));

        // Two days later: "Yes" closes it, stamps the close and the editor closes.
        Platform::Clock::setFixed(QDateTime(today.addDays(3), QTime(16, 45)));
        {
            TfrmUpdComplaint e;
            bool closed = false;
            QVERIFY(open(e, 610, [&] {
                // A case pending costs can go forward only: "No" is disabled, as the rights table
                // also shows for this status.
                QVERIFY(!e.CheckCloseCaseNo->isEnabled());
                click(e.CheckCloseCaseYes);
                // Clicking "Yes" moves the official's date from the stored 2024/03/10 to the
                // current 2024/03/13 and locks the picker, before anything is saved.
                QCOMPARE(e.EditOfficialDate->date(), today.addDays(3));
                QVERIFY(!e.EditOfficialDate->isEnabled());
                click(e.OICUpdateButton);
                // Visibility is noted inside the steps, directly after the click, so that it
                // reflects the save and not whatever open() does with the editor once the steps
                // have run.
                closed = !e.isVisible();
            }));
            QVERIFY(closed);
            QCOMPARE(e.result(), int(QDialog::Accepted));
        }
        QCOMPARE(rows("SELECT Status FROM M_COMPLAINT"), (QList<QStringList>{{"CLOSED"}}));
        // Closing adds its own stamps and leaves the earlier ones alone: pending ran from
        // 2024/03/11 to 2024/03/13, giving 2 days, while the 9 capture days and the 1 day in
        // progress stay as they were.
        QCOMPARE(rows("SELECT CloseDate, ClosePendDays, CloseTime, WorkInProgressDate, "
                      "CaptureDays, ClosePendDate, WorkInProgressDays FROM M_COMPLAINT3"),
                 (QList<QStringList>{
                     {"2024/03/13", "2", "16:45", "2024/03/10", "9", "2024/03/11", "1"}}));
        QCOMPARE(rows("SELECT OFFICIALDATE FROM M_COMPLAINT2"),
                 (QList<QStringList>{{"2024/03/13"}}));
        // The four rows are two saves by the investigator, the pending close and the final close,
        // so each successful save leaves exactly one.
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone='Complaint Updated'"),
                 (QList<QStringList>{{"4"}}));

        // Reopened closed: everything locked, and it opens with "Yes" and the
        // official's date untouched.
        Platform::Clock::setFixed(QDateTime(today.addDays(5), QTime(8, 0)));
        TfrmUpdComplaint e;
        bool closedAgain = false;
        QVERIFY(open(e, 610, [&] {
            QVERIFY(e.CheckCloseCaseYes->isChecked());
            // The clock now stands at 2024/03/15, yet the date shown is still 2024/03/13. Loading
            // a closed case ticks "Yes", and that must not trigger the date change a user's click
            // causes.
            QCOMPARE(e.EditOfficialDate->date(), today.addDays(3));
            QCOMPARE(e.LabelClosedPendDays->text(), QString("2"));
            // The addendum's Update still saves: "CLOSED" again, the close
            // stamped again, and the editor closes.
            click(e.AddendumUpdateButton);
            closedAgain = !e.isVisible();
        }));
        QVERIFY(closedAgain);
        QCOMPARE(rows("SELECT Status, CloseDate, CloseTime FROM M_COMPLAINT JOIN M_COMPLAINT3 "
                      "USING (COMPLAINT_ID)"),
                 (QList<QStringList>{{"CLOSED", "2024/03/15", "08:00"}}));
        Platform::Clock::setFixed(QDateTime(today, QTime(14, 5)));
    }

    // "Unhappy with Investigation. ": the official is emptied, the return
    // date is today and the investigator is mailed the official's comments.
    void unhappyReturnsToInvestigator()
    {
        complaint(611, "WORK PROG", "INV1", "OIC1");
        sql("UPDATE M_COMPLAINT SET ComplainantNotification='Y' WHERE COMPLAINT_ID=611");
        UserCode = "OIC1";
        TfrmUpdComplaint e;
        // The tick is what sends the case back. The comment is typed first because the mail quotes
        // it as the reason.
        QVERIFY(open(e, 611, [&] {
            e.EditOfficialComments->setPlainText("Check the seams again");
            e.CheckUnhappy->setChecked(true);
            click(e.OICUpdateButton);
        }));
        // The status stays "WORK PROG", so the investigator can edit the case again, and the
        // emptied official means that it has to be escalated anew.
        QCOMPARE(rows("SELECT Status, OfficialInCharge, ReturnDate FROM M_COMPLAINT"),
                 (QList<QStringList>{{"WORK PROG", "", "2024/03/10"}}));
        const QList<QStringList> mail = rows("SELECT TOADDRESS, BODY FROM M_EMAIL");
        // Exactly one mail may go out, and to the investigator; the size is checked before at(0)
        // is used, as at() needs an existing element.
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail.at(0).at(0), QString("inv1@example.org"));
        QVERIFY(mail.at(0).at(1).contains("This case has been sent back due to:"));
        QVERIFY(mail.at(0).at(1).contains("Check the seams again"));
    }

    // Re-assigned to a site with another investigator: saved at once without
    // the investigator's checks, the new investigator mailed, and closed.
    void reassignToAnotherInvestigator()
    {
        complaint(614, "WORK PROG", "INV1", "OIC1");
        TfrmUpdComplaint e;
        bool closed = false;
        QVERIFY(open(e, 614, [&] {
            // Being the investigator matters here: investigate() is never called, so the required
            // fields are empty and an ordinary save by this user would be refused.
            QVERIFY(e.IsInvestigator);
            // Prepares the answer to the site dialog and, like whenModal, has to come before the
            // click that opens it.
            EditorTest::whenSouthSiteChosen();
            click(e.SpeedButton2);
            TestSupport::drainModalChecks();
            closed = !e.isVisible();
        }));
        QVERIFY(closed);
        // Only the first and last texts are compared, so other messages in between would not
        // disturb the case. The order shows that the save is reported before the hand-over.
        QCOMPARE(messages->texts().first(), QString("Complaint Updated."));
        QCOMPARE(messages->texts().last(), QString("Re-Assigned to a NEW Investigator."));
        // Region, site and investigator change together, to the values of STH01 in the master
        // data, while the status is left alone.
        QCOMPARE(rows("SELECT Region, Site, InsidentInvestigator, Status FROM M_COMPLAINT"),
                 (QList<QStringList>{{"STH", "STH01", "INV2", "WORK PROG"}}));
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"inv2@example.org"}}));
    }

    // The request body line for line, with empty and with filled memos.
    void dasRequestBody()
    {
        const QStringList head{"This originated from the Rendak Module.",
                               "",
                               "Case Number is: NTH01610",
                               "Official In Charge: OIC1",
                               "",
                               "Here is some details.",
                               "Investigator: INV1",
                               ""};
        // An empty memo adds no line of its own: its heading and underline are followed directly
        // by the blank separator. The three empty entries at the end are part of the expected text
        // as well.
        const QStringList empty = head + QStringList{"Investigator Analysis:",
                                                     "======================",
                                                     "",
                                                     "Investigator Action Taken:",
                                                     "==========================",
                                                     "",
                                                     "Investigator Prevention:",
                                                     "========================",
                                                     "",
                                                     "Investigator Preventive Action Taken:",
                                                     "=====================================",
                                                     "",
                                                     "Investigator Comments:",
                                                     "======================",
                                                     "",
                                                     "Official In Charge: OIC1",
                                                     "===================",
                                                     "",
                                                     "Official In Charge Comments:",
                                                     "============================",
                                                     "",
                                                     "",
                                                     ""};
        // The arguments after the three names are analysis, preventive action, corrective action,
        // action taken, investigator's comments and official's comments. The filled call below
        // shows the pairing: "prev" lands under "Action Taken" and "corr" under "Prevention".
        QCOMPARE(ComplaintDasBody("NTH01610", "OIC1", "INV1", "", "", "", "", "", ""), empty);
        const QStringList filled = head + QStringList{"Investigator Analysis:",
                                                      "======================",
                                                      "a1",
                                                      "a2",
                                                      "",
                                                      "Investigator Action Taken:",
                                                      "==========================",
                                                      "prev",
                                                      "",
                                                      "Investigator Prevention:",
                                                      "========================",
                                                      "corr",
                                                      "",
                                                      "Investigator Preventive Action Taken:",
                                                      "=====================================",
                                                      "taken",
                                                      "",
                                                      "Investigator Comments:",
                                                      "======================",
                                                      "com",
                                                      "",
                                                      "Official In Charge: OIC1",
                                                      "===================",
                                                      "",
                                                      "Official In Charge Comments:",
                                                      "============================",
                                                      "off1",
                                                      "off2",
                                                      "",
                                                      "",
                                                      ""};
        // A memo of several lines is split, so "a1\na2" becomes two entries of the list. The blank
        // separator follows the last of them.
        QCOMPARE(ComplaintDasBody("NTH01610", "OIC1", "INV1", "a1\na2", "prev", "corr", "taken",
                                  "com", "off1\noff2"),
                 filled);
    }

    // A request raised through the request editor: Cancel stores nothing and
    // keeps the label even when an earlier request of the run is remembered;
    // OK stores the request with its checklist row under the counter's number
    // and shows it; the complaint takes the number at its next save.
    void dasRequest()
    {
        // The request tables are not in init's list, so the case empties them itself before it
        // counts their rows.
        sql("DELETE FROM K_DAS_V4");
        sql("DELETE FROM K_DASCHK_V4");
        sql("DELETE FROM K_USRCOM_V4");
        sql("DELETE FROM K_PARM");
        // The counter lives in two places, the K_PARM row and GlobalParams, and both must start at
        // 41. The request takes 41, and both are expected at 42 afterwards.
        sql("INSERT INTO K_PARM (Company, DASNum) VALUES ('Test', 41)");
        // This row leads from the committee code NEW to the reviewer REV1, whose name is later
        // expected in the checklist row of the request.
        sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
        GlobalParams->DASNum = 41;
        // Stands for a number remembered from an earlier request. After Cancel the label must
        // still be empty; a 17 there would mean that the editor had taken the old number for a new
        // one.
        DASNewReqNo = 17;
        frmDASedit = new TfrmDASedit;
        complaint(620, "WORK PROG", "INV1", "OIC1");
        // The lower-case user checks two things: the role still matches INV1, and the request is
        // stored under INV1 in upper case.
        UserCode = "inv1";
        TfrmUpdComplaint e;
        QString body;
        QVERIFY(open(e, 620, [&] {
            investigate(e);
            e.PageControl->setCurrentWidget(e.OICTabSheet);
            TestSupport::whenModal([](QDialog *d) {
                QVERIFY(d == frmDASedit);
                frmDASedit->FnCancel->click();
            });
            click(e.DASButton);
            // The stored DASReqNo of 0 shows as an empty label, so 0 stands for no request here.
            QCOMPARE(e.LabelDASReq->text(), QString(""));
            QCOMPARE(rows("SELECT COUNT(*) FROM K_DAS_V4"), (QList<QStringList>{{"0"}}));
            TestSupport::whenModal([&](QDialog *) {
                // The text is copied while the dialog is open, to be compared later with what was
                // stored under number 41.
                body = frmDASedit->MemoTemp->toPlainText();
                frmDASedit->FnOK->click();
            });
            click(e.DASButton);
            QCOMPARE(e.LabelDASReq->text(), QString("41"));
            // Raising a request writes nothing of the complaint.
            QCOMPARE(rows("SELECT DASReqNo FROM M_COMPLAINT"), (QList<QStringList>{{"0"}}));
            QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
            click(e.InvesUpdateButton);
        }));
        TestSupport::DeleteForms(frmDASedit);
        QCOMPARE(rows("SELECT DASReqNo FROM M_COMPLAINT"), (QList<QStringList>{{"41"}}));
        QCOMPARE(rows("SELECT WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT"),
                 (QList<QStringList>{{"Complaint Updated", "ID: 620"}}));
        QCOMPARE(rows("SELECT ReqNo, TheUserID, FullKey, Title, Comm, OrigComm FROM K_DAS_V4"),
                 (QList<QStringList>{{"41", "INV1", "[New Proc]", "Rendak", "NEW", "NEW"}}));
        // "Seam failed" had been typed but not saved when the request was raised, so the body must
        // come from the screen and not from the stored row.
        QVERIFY(body.contains("\nSeam failed\n"));
        QCOMPARE(storedRequestText(41), body);
        QCOMPARE(rows("SELECT ReqNo, Comm, TheUserID, Appr, TheComment FROM K_DASCHK_V4"),
                 (QList<QStringList>{{"41", "NEW", "REV1", "0", "[new request]"}}));
        QCOMPARE(rows("SELECT DASNum FROM K_PARM"), (QList<QStringList>{{"42"}}));
        QCOMPARE(GlobalParams->DASNum, 42);
    }

    // What the parameters and the stored row show: an internal complainant's
    // staff number and station instead of the address, the claim fields and
    // their page with the product switch, the synonyms of two captions; the
    // site's current investigator shown while the role follows the stored one.
    void displayRules()
    {
        // The stored investigator is INV2 while the site's is INV1, which separates the two
        // sources: the label shows the site's person, and the rights follow the stored one.
        complaint(613, "WORK PROG", "INV2", "OIC1");
        sql("UPDATE M_COMPLAINT SET InEx='I' WHERE COMPLAINT_ID=613");
        GlobalParams->ShowRDPartsOnReportFlag = true;
        GlobalParams->SynonymnPrevAction = "Prevention Plan:";
        UserCode = "inv2";
        TfrmUpdComplaint e;
        QVERIFY(open(e, 613, [&] {
            QVERIFY(!e.EditComStaffNumber->isHidden());
            QVERIFY(!e.EditComStation->isHidden());
            QVERIFY(e.MemoComAddress->isHidden());
            QVERIFY(!e.EditProductType->isHidden());
            // Called directly so that the page and caption rules are applied with the parameters
            // set above. The second caption has no synonym and therefore keeps its default text.
            e.FormActivate();
            QVERIFY(e.PageControl->isTabVisible(1));
            QCOMPARE(e.lblPreventiveAction->text(), QString("Prevention Plan:"));
            QCOMPARE(e.lblPreventiveActionTaken->text(), QString("Preventive action Taken"));
            QCOMPARE(e.LabelComInvestigator->text(), QString("INV1"));
            QVERIFY(e.IsInvestigator);
            QCOMPARE(e.PageControl->currentWidget(), e.InvestigatorTabSheet);
            // A request number raised meanwhile is stored by the next save.
            investigate(e);
            // Writing to the label imitates a request raised while the editor is open; the save
            // takes the number from there.
            e.LabelDASReq->setText("42");
            QVERIFY(e.InvesUpdateButtonClick());
        }));
        GlobalParams->ShowRDPartsOnReportFlag = false;
        // init does not set this synonym, so the case puts it back itself. The product switch has
        // to be off before the second editor opens, because that editor checks the hidden state.
        GlobalParams->SynonymnPrevAction = "";
        // The save stores the investigator shown, not the one the role came from: INV2 has become
        // INV1. InEx keeps the 'I' it was loaded with.
        QCOMPARE(rows("SELECT InsidentInvestigator, DASReqNo, InEx FROM M_COMPLAINT"),
                 (QList<QStringList>{{"INV1", "42", "I"}}));
        TfrmUpdComplaint hidden;
        QVERIFY(open(hidden, 613, [&] {
            hidden.FormActivate();
            QVERIFY(!hidden.PageControl->isTabVisible(1));
            QVERIFY(hidden.EditProductType->isHidden());
        }));
    }

    // The spawn hands over every complainant text, shown or hidden, but the surname.
    void spawnHandOver()
    {
        complaint(612, "WORK PROG", "INV1", "OIC1");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 612, [&] {
            // The complaint is external, so staff number and station are hidden, yet S77 and
            // "Depot 4" are expected in the result. The parent id is this complaint's own id as
            // text.
            const TSpawnHandOver s = e.SpawnHandOver();
            QCOMPARE(QStringList({s.ParentId, s.Name, s.Company, s.Title, s.Occupation, s.Address,
                                  s.StaffNumber, s.Station, s.Tel, s.Cell, s.Email, s.Details}),
                     QStringList({"612", "Ann", "Acme", "Ms", "Buyer", "1 Main Rd\nTown", "S77",
                                  "Depot 4", "011", "082", "ann@example.org", "Bag torn"}));
        }));
    }

    // The type shows whatever the capture stored, an item of its list or
    // not; each date picker has its year arrows, named as users know them.
    void typeAndYearArrows_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("captured as Customer") << "Customer";
        QTest::newRow("an item of the list") << "Customer Complaint";
        QTest::newRow("Other") << "Other";
    }
    void typeAndYearArrows()
    {
        QFETCH(QString, stored);
        // The status has to be "CAPTURED" for the investigation date to be editable, and INV1
        // holds both roles so that one user can work both date pickers.
        complaint(785, "CAPTURED", "INV1", "INV1");
        // 29 February is chosen because the following year has none; the official date of 6 May is
        // the ordinary case beside it.
        sql("UPDATE M_COMPLAINT SET CompOther='" + stored +
            "', ComplaintDate='2024/02/29' WHERE COMPLAINT_ID=785");
        sql("UPDATE M_COMPLAINT2 SET OFFICIALDATE='2024/05/06' WHERE COMPLAINT_ID=785");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 785, [&] {
            QCOMPARE(e.ComboInEx->currentText(), stored);
            QVERIFY(!e.ComboInEx->isEnabled());
            const std::pair<const char *, QDateEdit *> arrows[] = {
                {"SpinButton1", e.EditInvesDate}, {"SpinButton3", e.EditOfficialDate}};
            for (const auto &[name, picker] : arrows) {
                // The arrow must be visible to be clicked, and only the current page shows its
                // controls, so the page of each picker is brought up first.
                e.PageControl->setCurrentWidget(picker == e.EditInvesDate ? e.InvestigatorTabSheet
                                                                          : e.OICTabSheet);
                auto *up = e.findChild<QToolButton *>(QString(name) + "Up");
                QVERIFY2(up && up->isVisible(), name);
                const QDate before = picker->date();
                QTest::mouseClick(up, Qt::LeftButton);
                QCOMPARE(picker->date(), before.addYears(1));
            }
            // One year after 2024/02/29 is a day that does not exist; addYears() falls back to the
            // last day of that month, 2025/02/28.
            QCOMPARE(e.EditInvesDate->date(), QDate(2025, 2, 28));
            QVERIFY(!e.findChild<QWidget *>("EditOfficialDateSpin"));
        }));
    }

    // Opening fills the ten slots from the complaint's second row and lists
    // only the complaint's secure files, the first one selected.
    void opensAttachments()
    {
        sql("DELETE FROM M_SECURE_ADDENDUMS");
        complaint(770, "WORK PROG", "INV1", "OIC1");
        // The second complaint has a slot and a secure file of its own, so a query that forgot to
        // filter by id would show "Elsewhere.pdf" or "Other.txt".
        complaint(771, "WORK PROG", "INV1", "OIC1");
        // Slots 1 and 10 are filled to catch an error at either end. Slot 4 has a description
        // without a file, which must leave its buttons disabled.
        sql("UPDATE M_COMPLAINT2 SET OtherFiles1='Quote.pdf', OtherDesc1='The quote', "
            "OtherFiles10='Last.doc', OtherDesc4='no file yet' WHERE COMPLAINT_ID=770");
        sql("UPDATE M_COMPLAINT2 SET OtherFiles2='Elsewhere.pdf' WHERE COMPLAINT_ID=771");
        StoreSecureAddendum(770, "Statement.txt", "Signed", "text");
        StoreSecureAddendum(770, "Plan.txt", "", "plan");
        StoreSecureAddendum(771, "Other.txt", "", "other");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 770, [&] {
            const TEditorAttachments *att = e.Attachments;
            EditorTest::verifyAddendumUsable(e, att);
            QCOMPARE(e.PageControl->indexOf(e.TabSheet3), 4);
            QCOMPARE(e.PageControl->tabText(4), QString("Addendum"));
            QCOMPARE(e.findChild<QWidget *>("TabSheet3"), e.TabSheet3);
            QCOMPARE(e.findChild<QTabWidget *>("AddendumPages"), e.AddendumPages);
            QCOMPARE(e.AddendumPages->currentIndex(), 0);
            QCOMPARE(e.findChild<QPushButton *>("SpeedButton1"), e.SpeedButton1);
            QCOMPARE(e.findChild<QPushButton *>("AddendumUpdateButton"), e.AddendumUpdateButton);
            QVERIFY(e.findChild<QObject *>("OpenDialog2"));
            QStringList files, descs, usable;
            for (int i = 0; i < 10; ++i) {
                // The arrays count from 0 and the columns from 1: EditFile[9] is OtherFiles10.
                files << att->EditFile[i]->text();
                descs << att->EditDesc[i]->text();
                QCOMPARE(att->EditFile[i]->property("maxLength").toInt(), 30);
                QCOMPARE(att->EditDesc[i]->property("maxLength").toInt(), 30);
                QCOMPARE(att->Del[i]->isEnabled(), att->Show[i]->isEnabled());
                usable << (att->Show[i]->isEnabled() ? "S" : "-");
            }
            QCOMPARE(files, QStringList({"Quote.pdf", "", "", "", "", "", "", "", "", "Last.doc"}));
            QCOMPARE(descs,
                     QStringList({"The quote", "", "", "no file yet", "", "", "", "", "", ""}));
            // One letter for each slot: only the first and the tenth have a file. Slot 4 shows
            // "-", so the buttons follow the file name and not the description.
            QCOMPARE(usable.join(""), QString("S--------S"));
            QStringList secure;
            for (int r = 0; r < att->SecureGrid->rowCount(); ++r)
                secure << att->SecureGrid->text(r, 0) + "|" + att->SecureGrid->text(r, 1);
            // Sorted before comparing, so that the case does not depend on the order in which the
            // grid lists the files.
            secure.sort();
            QCOMPARE(secure, QStringList({"Plan.txt|", "Statement.txt|Signed"}));
            // The selected row counts from 1 here, while the loop above reads the grid from row 0.
            QCOMPARE(att->SelectedSecureRow, 1);
        }));
        QCOMPARE(messages->texts(), QStringList{"A secure addendum has been detected."});
        sql("DELETE FROM M_SECURE_ADDENDUMS");
    }

    // Who may attach, show, delete and save on the "Addendum" page, by role,
    // status, view-only mode and the two switches; and who may open the
    // secure files (the investigator shown and the official in charge).
    void attachmentRights_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<bool>("officialsAttach");
        QTest::addColumn<bool>("viewAddendum");
        // Slot boxes editable, attach, show and delete of the filled slot, the
        // "Normal" page's "Update", the "Secure" page's "Update", secure files
        // may be opened.
        QTest::addColumn<QString>("may");

        // "EGSDUXV" names the rights in the order given above: E for editable boxes, G for attach,
        // S for show, D for delete, U and X for the two "Update" buttons, V for the secure files.
        // A dash stands for a right that is missing.
        QTest::newRow("investigator, open") << "INV1"
                                            << "CAPTURED" << false << false << false << "EGSDUXV";
        QTest::newRow("official, open") << "OIC1"
                                        << "WORK PROG" << false << false << false << "--SDUXV";
        QTest::newRow("official, open, officials attach")
            << "OIC1"
            << "WORK PROG" << false << true << false << "EGSDUXV";
        QTest::newRow("investigator and official")
            << "BOTH"
            << "WORK PROG" << false << false << false << "EGSDUXV";
        // The switch for officials is on here and changes nothing, as INV2 has neither role; this
        // user is also the only one without the V.
        QTest::newRow("other, open") << "INV2"
                                     << "WORK PROG" << false << true << false << "--SDUX-";
        QTest::newRow("investigator, pending")
            << "INV1"
            << "CLOSEDPEND" << false << false << false << "--SDUXV";
        // Even with the switch on, an official cannot attach once closing is pending. The status
        // outweighs the switch.
        QTest::newRow("official, pending, officials attach")
            << "OIC1"
            << "CLOSEDPEND" << false << true << false << "--SDUXV";
        QTest::newRow("investigator, closed") << "INV1"
                                              << "CLOSED" << false << false << false << "--SDUXV";
        QTest::newRow("view-only") << "INV1"
                                   << "WORK PROG" << true << false << false << "------V";
        // The viewing switch gives back "Show" and nothing else: "------V" becomes "--S---V".
        QTest::newRow("view-only, viewing allowed")
            << "INV1"
            << "WORK PROG" << true << false << true << "--S---V";
    }

    void attachmentRights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, viewOnly);
        QFETCH(bool, officialsAttach);
        QFETCH(bool, viewAddendum);
        QFETCH(QString, may);
        // BOTH is the investigator and the official of the complaint.
        const bool both = user == "BOTH";
        complaint(780, status, both ? "both" : "INV1", both ? "BOTH" : "OIC1");
        sql("UPDATE M_COMPLAINT2 SET OtherFiles1='Quote.pdf', OtherDesc1='The quote' "
            "WHERE COMPLAINT_ID=780");
        UserCode = user;
        // SecurityLevel is a global that init does not set, so the old value is kept and restored
        // after the editor has closed, together with the two switches.
        const int level = SecurityLevel;
        SecurityLevel = 2;
        GlobalParams->OICADDFlag = officialsAttach;
        GlobalParams->ViewAddendumFlag = viewAddendum;
        TfrmUpdComplaint e;
        QVERIFY(open(
            e, 780,
            [&] {
                const TEditorAttachments *att = e.Attachments;
                QVERIFY(e.TabSheet3->isEnabled());
                QString seen;
                // E and G are granted only if every slot agrees; a single locked box or button
                // turns the letter into a dash.
                bool editable = true;
                for (int i = 0; i < 10; ++i)
                    for (const QLineEdit *box : {att->EditFile[i], att->EditDesc[i]})
                        editable = editable && box->isEnabled() && !box->isReadOnly();
                seen += editable ? "E" : "-";
                bool attach = true;
                for (const QPushButton *b : att->GetFile)
                    attach = attach && b->isEnabled();
                seen += attach ? "G" : "-";
                seen += att->Show[0]->isEnabled() ? "S" : "-";
                seen += att->Del[0]->isEnabled() ? "D" : "-";
                seen += e.AddendumUpdateButton->isEnabled() ? "U" : "-";
                seen += e.SpeedButton1->isEnabled() ? "X" : "-";
                seen += att->MaySeeSecureFiles() ? "V" : "-";
                // Comparing the collected string instead of seven single checks shows all the
                // rights at once when a row fails.
                QCOMPARE(seen, may);
                // An empty slot has nothing to show or delete.
                QVERIFY(!att->Show[1]->isEnabled());
                QVERIFY(!att->Del[1]->isEnabled());
            },
            viewOnly));
        SecurityLevel = level;
        GlobalParams->OICADDFlag = false;
        GlobalParams->ViewAddendumFlag = false;
    }

    // The slots are written with the rest of the complaint by the save, from
    // either "Update" of the page; an official is not held to the
    // investigator's checks.
    void savesAttachments_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("securePage");
        QTest::newRow("investigator, normal page") << "INV1" << false;
        QTest::newRow("official, secure page") << "OIC1" << true;
    }

    void savesAttachments()
    {
        QFETCH(QString, user);
        QFETCH(bool, securePage);
        complaint(790, "WORK PROG", "INV1", "OIC1");
        // Three kinds of change are covered by one save: slot 1 keeps its file with a new
        // description, slot 2 is emptied, and slot 10 is filled for the first time.
        sql("UPDATE M_COMPLAINT2 SET OtherFiles1='Quote.pdf', OtherDesc1='The quote', "
            "OtherFiles2='Gone.pdf', OtherDesc2='gone' WHERE COMPLAINT_ID=790");
        UserCode = user;
        // Needed by the official's row, who may not edit the slots without this switch. It is put
        // back right after the editor has closed, since init does not reset it.
        GlobalParams->OICADDFlag = true;
        TfrmUpdComplaint e;
        QVERIFY(open(e, 790, [&] {
            if (user == "INV1")
                investigate(e);
            else
                e.EditOfficialComments->setPlainText("Seen");
            TEditorAttachments *att = e.Attachments;
            att->EditDesc[0]->setText("Revised quote");
            att->EditFile[1]->clear();
            att->EditDesc[1]->clear();
            att->EditFile[9]->setText("Photo.jpg");
            att->EditDesc[9]->setText("Site photo");
            QTest::mouseClick(securePage ? e.SpeedButton1 : e.AddendumUpdateButton, Qt::LeftButton);
        }));
        GlobalParams->OICADDFlag = false;
        // Emptied slots are stored as empty texts, not as NULL. The signature was never touched
        // and has to survive the rewrite of the row.
        QCOMPARE(rows("SELECT OtherFiles1, OtherDesc1, OtherFiles2, OtherDesc2, OtherFiles10, "
                      "OtherDesc10, OFFICIALSIGNATURE, OFFICIALCOMMENTS FROM M_COMPLAINT2"),
                 (QList<QStringList>{{"Quote.pdf", "Revised quote", "", "", "Photo.jpg",
                                      "Site photo", "sig", user == "INV1" ? "<null>" : "Seen"}}));
        // The official's save goes through although Analysis and the other fields of the
        // investigator are empty, and it leaves them empty.
        QCOMPARE(rows("SELECT Analysis FROM M_COMPLAINT"),
                 (QList<QStringList>{{user == "INV1" ? "Seam failed" : ""}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"1"}}));
        QVERIFY(messages->texts().contains("Complaint Updated."));
    }

    // Two photos called IMG_0001.JPG from two folders, attached to one
    // complaint through its own buttons and saved: each is stored under a
    // name of its own, and each slot opens its own photo afterwards.
    void twoPhotosOfOneName()
    {
        complaint(791, "WORK PROG", "INV1", "");
        // Holds the temporary folder of the photos. It is declared before both editors so that the
        // folder still exists when the second one opens the stored files.
        EditorTest::AttachmentFolder attachments;
        QVERIFY(attachments.ready);
        QTemporaryDir &folder = attachments.folder;
        const QString first = folder.filePath("camera1/IMG_0001.JPG");
        const QString second = folder.filePath("camera2/IMG_0001.JPG");
        QVERIFY(TestSupport::writeFile(first, "first photo"));
        QVERIFY(TestSupport::writeFile(second, "second photo"));
        UserCode = "INV1";
        Platform::ScriptedFileDialogs dialogs;
        TfrmUpdComplaint e;
        QVERIFY(open(e, 791, [&] {
            investigate(e);
            e.PageControl->setCurrentWidget(e.Attachments->PageAddendum);
            // Each scripted answer is set just before the click that uses it, so the two buttons
            // receive different files of the same name.
            dialogs.setNextFileName(first);
            QTest::mouseClick(e.findChild<QPushButton *>("GetFile1"), Qt::LeftButton);
            dialogs.setNextFileName(second);
            // The object names differ in case, "GetFile1" but "getFile2". findChild compares names
            // exactly, so evening them out here would give a null pointer.
            QTest::mouseClick(e.findChild<QPushButton *>("getFile2"), Qt::LeftButton);
            QTest::mouseClick(e.findChild<QPushButton *>("AddendumUpdateButton"), Qt::LeftButton);
        }));
        QVERIFY(messages->texts().contains("Complaint Updated."));
        // The first photo keeps its name and the second gets "_2" before the extension, so the
        // second copy cannot overwrite the first.
        QCOMPARE(rows("SELECT OtherFiles1, OtherFiles2 FROM M_COMPLAINT2"),
                 (QList<QStringList>{{"IMG_0001.JPG", "IMG_0001_2.JPG"}}));
        Platform::RecordingDocumentOpener opener;
        // A new editor knows only the stored names, so this shows that the slots work from the
        // database and not from what the first editor still remembers.
        TfrmUpdComplaint again;
        QVERIFY(open(again, 791, [&] {
            QTest::mouseClick(again.findChild<QPushButton *>("Show1"), Qt::LeftButton);
            QTest::mouseClick(again.findChild<QPushButton *>("Show2"), Qt::LeftButton);
        }));
        // Checked first because at(0) and at(1) below need both entries.
        QCOMPARE(opener.opened.size(), 2);
        const auto bytes = [](const QString &path) {
            QFile f(path);
            // The marker text makes a file that cannot be opened fail the comparison in a
            // recognisable way instead of looking like an empty photo.
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        };
        QCOMPARE(bytes(opener.opened.at(0)), QByteArray("first photo"));
        QCOMPARE(bytes(opener.opened.at(1)), QByteArray("second photo"));
    }

    // Another workstation saves the complaint while this editor has it open
    // (its statement runs on a connection of its own). A column the other
    // changed and this user did not keeps their value; one both changed
    // stops the save, which stores nothing, names the field with their value
    // and this user's, and keeps what was typed on the screen.
    void otherWorkstationsSave_data()
    {
        QTest::addColumn<QString>("otherSave");
        QTest::addColumn<QString>("named"); // empty: this save goes through
        QTest::addColumn<QString>("kept");  // a query whose value shows the other's change
        QTest::addColumn<QString>("theirs");
        QTest::newRow("another field")
            << "UPDATE M_COMPLAINT SET Station='Depot 9' WHERE COMPLAINT_ID=640"
            << ""
            << "SELECT Station FROM M_COMPLAINT"
            << "Depot 9";
        // The expected text is the field's caption, the stored value and then the typed one.
        // "None" is what investigate() puts into the comments.
        QTest::newRow("the same field")
            << "UPDATE M_COMPLAINT SET Comments='Theirs' WHERE COMPLAINT_ID=640"
            << QString::fromUtf8("\"Comments (Investigation)\": \"Theirs\" \u2192 \"None\"")
            << "SELECT Comments FROM M_COMPLAINT"
            << "Theirs";
        QTest::newRow("a part row")
            << "UPDATE M_COMPLAINT2 SET OFFICIALCOMMENTS='Seen' WHERE COMPLAINT_ID=640"
            << ""
            << "SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2"
            << "Seen";
        // CaseNo is not among the columns the save writes, so a change to it must neither stop the
        // save nor be undone by it.
        QTest::newRow("a column this save leaves")
            << "UPDATE M_COMPLAINT SET CaseNo='NTH01640B' WHERE COMPLAINT_ID=640"
            << ""
            << "SELECT CaseNo FROM M_COMPLAINT"
            << "NTH01640B";
    }

    void otherWorkstationsSave()
    {
        QFETCH(QString, otherSave);
        QFETCH(QString, named);
        QFETCH(QString, kept);
        QFETCH(QString, theirs);
        complaint(640, "WORK PROG", "INV1", "OIC1");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 640, [&] {
            investigate(e);
            // The order matters: the editor has already loaded its values, so this change comes
            // after the state it will compare with and before its save.
            sql(otherSave);
            const bool saved = e.InvesUpdateButtonClick();
            // An empty "named" serves as the expected outcome: the save succeeds exactly when the
            // row names no field.
            QCOMPARE(saved, named.isEmpty());
            if (!named.isEmpty()) {
                QVERIFY2(messages->lastText().contains(named), qPrintable(messages->lastText()));
                QCOMPARE(messages->shown().last().kind, Platform::MessageKind::Confirmation);
                // Answered No: the screen keeps what was typed.
                QCOMPARE(e.MemoComments->toPlainText(), QString("None"));
                QCOMPARE(e.EditComStation->text(), QString("Depot 4"));
            }
        }));
        QCOMPARE(rows(kept), (QList<QStringList>{{theirs}}));
        QCOMPARE(rows("SELECT Analysis FROM M_COMPLAINT"),
                 (QList<QStringList>{{named.isEmpty() ? "Seam failed" : ""}}));
        // A save that goes through leaves one audit row and a refused one leaves none, matching
        // the Analysis text checked just before.
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"),
                 (QList<QStringList>{{named.isEmpty() ? "1" : "0"}}));
    }

    // Answered Yes, the other's value is taken for the field both changed and
    // the rest of the typing stays; the user saves, twice, without being
    // stopped by their own earlier save or the other's kept change.
    void takeTheirsAfterAnotherSave()
    {
        complaint(641, "WORK PROG", "INV1", "OIC1");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 641, [&] {
            investigate(e);
            sql("UPDATE M_COMPLAINT SET Station='Depot 9', Comments='Theirs' "
                "WHERE COMPLAINT_ID=641");
            // Without a prepared answer the question counts as answered No, as in the case before;
            // this sets Yes for the next question only.
            messages->answerNext(Platform::Yes);
            // Taking the other's value still ends this save without storing anything. The user
            // sees the merged screen first and has to save again.
            QVERIFY(!e.InvesUpdateButtonClick());
            QCOMPARE(e.MemoComments->toPlainText(), QString("Theirs"));
            // The station was changed only by the other side and is not part of the conflict, yet
            // it is refreshed on the screen too, so the next save does not put "Depot 4" back.
            QCOMPARE(e.EditComStation->text(), QString("Depot 9"));
            QCOMPARE(e.MemoAnalysis->toPlainText(), QString("Seam failed"));
            QVERIFY(e.InvesUpdateButtonClick());
            // A second change after a successful save checks that the editor now compares with its
            // own last save. Comparing with the values first loaded would report its own write as
            // somebody else's.
            e.MemoComments->setPlainText("Second thoughts");
            QVERIFY(e.InvesUpdateButtonClick());
        }));
        QCOMPARE(rows("SELECT Station, Analysis, Comments FROM M_COMPLAINT"),
                 (QList<QStringList>{{"Depot 9", "Seam failed", "Second thoughts"}}));
    }

    // A slot deleted on the "Addendum" page is saved at once; the event's
    // next save still keeps a field another workstation changed meanwhile.
    void partialSaveKeepsTheirs()
    {
        complaint(644, "WORK PROG", "INV1", "OIC1");
        sql("UPDATE M_COMPLAINT2 SET OtherFiles1='a.pdf', OtherDesc1='Quote' "
            "WHERE COMPLAINT_ID=644");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 644, [&] {
            // The other change comes before the slot is deleted. The small save in between must
            // not make the editor treat the station on its screen as agreed, or the full save
            // would write "Depot 4" over "Depot 9".
            sql("UPDATE M_COMPLAINT SET Station='Depot 9' WHERE COMPLAINT_ID=644");
            // DelClick counts slots from 1, so this is OtherFiles1, the same slot as Del[0].
            e.Attachments->DelClick(1);
            investigate(e);
            QVERIFY2(e.InvesUpdateButtonClick(), qPrintable(messages->lastText()));
        }));
        QCOMPARE(rows("SELECT Station, Analysis FROM M_COMPLAINT"),
                 (QList<QStringList>{{"Depot 9", "Seam failed"}}));
        QCOMPARE(rows("SELECT OtherFiles1 FROM M_COMPLAINT2"), (QList<QStringList>{{""}}));
    }

    void twoWorkstations_data() { EditorTest::twoWorkstationsData(true, true, true); }

    // Two workstations on one event: different fields both stored, the same
    // field refused and settled by taking theirs, an untouched save no stop,
    // the official's send-back kept through taking theirs, the values every
    // save writes over NULL.
    void twoWorkstations()
    {
        QFETCH(QString, mode);
        // Without part rows, so both stations begin with a complaint whose second and third rows
        // are created on opening.
        complaint(642, "CAPTURED", "INV1", "OIC1", false);
        EditorTest::TwoStations t;
        // x is the field both stations change and y a different one. Each comes with its control's
        // name, the query for its stored value and the caption used when it is named in the
        // conflict message.
        t.x = "MemoComments";
        t.selectX = "SELECT Comments FROM M_COMPLAINT";
        t.namedX = "Comments (Investigation)";
        t.y = "MemoAnalysis";
        t.selectY = "SELECT Analysis FROM M_COMPLAINT";
        t.namedY = "Investigation";
        // Fills only what a save requires beyond x and y. The child lists are left out because the
        // location's child is handed over separately below.
        t.prepare = [](TEventEditor &e) {
            // The shared helper knows just the base class. The cast is valid because the template
            // argument below makes it create TfrmUpdComplaint editors.
            auto &c = static_cast<TfrmUpdComplaint &>(e);
            choose(c.ComboLoc, "Store");
            choose(c.ComboInsProblem, "Packing");
            c.MemoPrevention->setPlainText("Replaced bag");
            c.MemoAction->setPlainText("New supplier");
        };
        t.location = "Store";
        t.child = "Shelf 2";
        t.childCode = "L1B";
        t.selectChild = "SELECT LocationID2 FROM M_COMPLAINT2";
        t.selectEscalation = "SELECT EsculationDate FROM M_COMPLAINT3";
        t.official = "OIC1";
        t.selectComments = "SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2";
        t.selectOfficial = "SELECT OfficialInCharge FROM M_COMPLAINT";
        t.selectReturn = "SELECT ReturnDate FROM M_COMPLAINT";
        t.sentBackTo = "inv1@example.org";
        // Columns that are NULL beforehand and receive a fixed value with each save, such as "N"
        // for RootCause. The other station must not see that as a change made by a user.
        t.definite = {{"M_COMPLAINT.ComplainantNotification", ""},
                      {"M_COMPLAINT.RootCause", "N"},
                      {"M_COMPLAINT.Satisfactory", "N"},
                      {"M_COMPLAINT.DateAppointed", ""}};
        EditorTest::twoWorkstations<TfrmUpdComplaint>(*messages, mode, 642, "Customer Complaint",
                                                      t);
    }

    // A slot deleted is saved by itself and is what closing compares with:
    // closing afterwards asks nothing.
    void slotSavedAloneIsNoChange()
    {
        complaint(644, "WORK PROG", "INV1", "OIC1");
        sql("UPDATE M_COMPLAINT2 SET OtherFiles1='gone.txt', OtherDesc1='old' "
            "WHERE COMPLAINT_ID=644");
        TfrmUpdComplaint e;
        QVERIFY(open(e, 644, [&] {
            // Deleting writes to the database at once, so the row is read back while the editor is
            // still open and before any "Update".
            QTest::mouseClick(e.Attachments->Del[0], Qt::LeftButton);
            QCOMPARE(rows("SELECT OtherFiles1, OtherDesc1 FROM M_COMPLAINT2"),
                     (QList<QStringList>{{"", ""}}));
            // The slot's new state must also become the state that closing compares with;
            // otherwise the user would be asked about a change that is already stored.
            QVERIFY(!e.HasUnsavedChanges());
        }));
    }

    // The close question only after a real change, also over NULL columns.
    void closeAsksOnlyAfterAChange_data() { EditorTest::closeQuestionData(); }

    void closeAsksOnlyAfterAChange()
    {
        QFETCH(bool, nulls);
        if (nulls)
            sql("INSERT INTO M_COMPLAINT (COMPLAINT_ID, Status, CaseNo) "
                "VALUES (643, 'CAPTURED', 'NTH01643')");
        else
            complaint(643, "WORK PROG", "INV1", "OIC1");
        EditorTest::closeAsksOnlyAfterAChange<TfrmUpdComplaint>(
            *messages, 643, "Customer Complaint", {"RadioPreview", "RadioPrint", "RadioButton1"},
            "BitBtn1", "MemoComments");
    }
};

// Supplies main() with the application object the widgets need and runs the private slots of the
// class. The moc file is included below because the class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_MAIN(TestUpdComplaint)
#include "tst_updcomplaint.moc"
