/*
 * Runs the theft/loss editor against a freshly made database and checks both what its controls
 * show and what it leaves in the tables. Reference rows and the shared dialogs are set up once,
 * while the event tables start empty for each test, so a test inserts its own event, opens the
 * editor on it and does its work in a callback that runs while the editor is up. Dialogs block the
 * click that raises them, so their answers are armed beforehand. Results are then read back from
 * the tables and from the recorded messages. Expected dates and times rest on the fixture's clock,
 * which stands at 2024/03/10, 14:05.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/incident/UpdAssets.h"
#include "editors/incident/UpdInsurance.h"
#include "main/Spawn.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "procedures/DASedit.h"
#include "services/Commontrn.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/SendEmail.h"
#include "services/ShowMemo.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using EditorTest::choose;
using TestSupport::FreshDatabase;

// The theft/loss editor driven as its users drive it: opened as the event
// list opens it, typed into, its buttons pressed, its rows read back.
class TestUpdInsurance : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // A theft at zone NTH, site NTH01 with its four rows; the persons as given.
    void theft(int id, const QString &status, const QString &investigator = "INV1",
               const QString &official = "", const QString &area = "", const QString &branch = "")
    {
        // The first arg() fills both places marked %1, so the id also ends the case number: id 730
        // gives NTH01730. Both ratings are 1, and the rand value and request number are 0, so a
        // test that expects anything else there must change it itself.
        sql(QString("INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, "
                    "ComplainantName, Region, Site, TheftLoss, ISDEL, Parent_ID, Rating1, "
                    "Rating2, RandValue, DASReqNo) VALUES (%1, 'I', '%2', 'NTH01%1', 'Ann', 'NTH', "
                    "'NTH01', 'Theft', 'N', 0, 1, 1, 0, 0)")
                .arg(id)
                .arg(status));
        // After the id is filled in, the two-argument arg() replaces the two remaining markers in
        // one pass, investigator first and then official. The location code L1 is the row "Store",
        // so an event made here already has a location when a save asks for one.
        sql(QString("INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge, "
                    "LOCATIONID) VALUES (%1, '%2', '%3', 'L1')")
                .arg(id)
                .arg(investigator, official));
        // NegNameID holds the area manager and NoNegNameID the manager/director. A default
        // argument stores an empty text and not NULL, which is why saveWritesEveryColumn expects
        // "" for these two and "<null>" for the columns not listed here.
        sql(QString("INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) "
                    "VALUES (%1, '%2', '%3')")
                .arg(id)
                .arg(area, branch));
        // With the clock at 2024/03/10, this capture date makes nine days, the CaptureDays that
        // the first save of a CAPTURED event is expected to store. P1 is "Burglary", which has no
        // second level in M_PROBLEMDESC2.
        sql(QString("INSERT INTO M_INSURANCE4 (INSURANCE_ID, CaptureDate, ProblemDescription, "
                    "CaptureDays, WorkInProgressDays, ClosePendDays) "
                    "VALUES (%1, '2024/03/01', 'P1', 0, 0, 0)")
                .arg(id));
    }

    // Returns false if the editor could not be opened, as missingRows expects for an event without
    // a main row. A check that fails inside steps only leaves the callback: the failure is
    // recorded, but the lines after open() still run.
    static bool open(TfrmUpdInsurance &editor, int id, const std::function<void()> &steps,
                     bool viewOnly = false)
    {
        return EditorTest::open(editor, id, "Theft", steps, viewOnly);
    }

    // Brings the page of w to the front, as a user does before using it.
    static void showPageOf(QWidget *w)
    {
        // A QTabWidget keeps its pages in an inner stack, so the tab widget is the grandparent of
        // a page, not its parent. The walk goes on to the top after a match, because pages can be
        // nested: a file box lies on a page of AddendumPages, which itself lies on a page of
        // PageControl, and both must come to the front.
        for (QWidget *p = w; p; p = p->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(
                    p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(p) >= 0)
                    tabs->setCurrentWidget(p);
    }

    // Keys go in at the cursor and nothing is cleared first. Callers that want to replace a text
    // must clear or select it, and callers that want to add to a multi-line text must move the
    // cursor to its end.
    static void type(QWidget *field, const QString &text)
    {
        showPageOf(field);
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // A click near the left edge, where a tick box or radio has its mark.
    static void click(QWidget *button)
    {
        showPageOf(button);
        // The centre of a wide tick box can lie beyond its caption, where a press changes nothing,
        // so the point is taken 4 pixels from the left at half the height. Push buttons take the
        // same point without trouble.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    // Makes the row current by a real click, since the page's Update and Delete buttons act on the
    // chosen row. visualRect answers in viewport coordinates, so the click must go to the viewport
    // and not to the table itself.
    static void clickRow(QTableWidget *grid, int row)
    {
        showPageOf(grid);
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The officer finder answers with the first user it lists for what it was offered.
    static void finderTakesFirst(QString *offered = nullptr)
    {
        // Call this before the click that opens the finder, because that click returns only after
        // the finder has closed. The pointer is captured by value: this function has ended by the
        // time the handler runs, so a reference to its parameter would be dead.
        TestSupport::whenModal([offered](QDialog *) {
            if (offered)
                *offered = frmFindUser->EditUser->text();
            // BitBtn1Click takes the current row of the list, so the first row is made current
            // before it is called.
            frmFindUser->ProfGrid1->setCurrentCell(0, 0);
            frmFindUser->BitBtn1Click();
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database comes first, since every sql() below writes into it and setUp() comes after
        // the reference rows are in place.
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        // Columns: code, description, manager/director, area manager.
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'BR1', 'AREA1')");
        // The columns are site, zone, name, site manager and investigator. OIC1 is therefore the
        // official offered for NTH01, and INV1 stands in when an event has no investigator's row.
        // STH01 belongs to zone STH, which has no M_REGION row here; reassignment adds one for its
        // own use.
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        sql("INSERT INTO M_SITE VALUES ('STH01', 'STH', 'South Depot', 'OIC1', 'INV2')");
        addUsers({"INV1", "INV2", "OIC1", "AREA1", "BR1"}, true);
        // The tests rely on rating 1 reading "Low" and rating 2 reading "High", as opensEvent
        // shows for an event stored with 1 and 2.
        addRatings();
        // The locations cover both shapes of the two-level lists: L1 has no child and L2 has one.
        // The problem descriptions P1 and P2 below are built the same way.
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        sql("INSERT INTO M_LOCATION VALUES ('L2', 'Yard')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L2', 'L2A', 'Gate')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Burglary')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P2', 'Lost item')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P2', 'P2A', 'Tools')");
        // An empty text means success; any other text is the reason for the failure, which
        // QVERIFY2 prints.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // The editor and the tests reach these dialogs through the same global pointers, so one
        // instance of each serves every test. Values left in a dialog by one test are still there
        // in the next unless the dialog resets them when it opens, as the asset dialog is checked
        // to do on Add.
        frmAssets = new TfrmAssets;
        frmSpawnSelect = new TfrmSpawnSelect;
        frmDASedit = new TfrmDASedit;
        frmShowMemo = new TfrmShowMemo;
    }

    void cleanupTestCase()
    {
        // The dialogs are deleted in the reverse of the order they were created in, and before
        // tearDown() ends the fixture.
        TestSupport::DeleteForms(frmDASedit, frmSpawnSelect, frmAssets);
        frmShowMemo = nullptr;
        tearDown();
    }

    void init()
    {
        // Many tests read these tables without a WHERE and expect just their own rows, so the
        // tables must start empty. Tables that are not listed, such as M_SECURE_ADDENDUMS and
        // K_DAS_V4, keep their rows between tests, and the tests that use them clear them on their
        // own. Add a table here when a new test counts its rows.
        startCase({"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4",
                   "M_INSURANCE_ASSETS", "M_EMAIL", "K_SYSTEM_AUDIT"});
    }

    void cleanup() { endCase(); }

    // Every control shows its column of the four tables, and the asset
    // total (not the stored rand value) stands beside "Rand Value".
    void opensEvent()
    {
        // The values follow the table's column order and nearly all differ, so a control bound to
        // the wrong column shows a wrong text. The stored rand value 999 is deliberately unlike
        // the sum of the assets, 1750, to tell which of the two is shown.
        sql("INSERT INTO M_INSURANCE1 VALUES (701, 'I', 'WORK PROG', 'NTH01701', 'Ann', 'Lee', "
            "'Ms', 'Clerk', 'S15', '2019/01/02', 'Stores', 'NTH', 'NTH01', '2024/03/02', "
            "'10:30', 'Bob', '011', '082', 'ann@example.org', 'Central', 'Sgt Mo', 'E77', "
            "'2024/03/03', '11:45', 'MAS 12/3', 'Loss', 'N', 0, 1, 2, 'Y', 'N', 'Guard Co', "
            "'1 Road', 'late', 'Y', 'door forced', 999, 41, '2024/03/05', 'Y')");
        // The investigator is stored as inv1, in small letters. The same user counts as the
        // investigator of events stored with INV1 in other tests, so IsInvestigator being true
        // below shows that the role is matched without regard to case.
        sql("INSERT INTO M_INSURANCE2 VALUES (701, 'inv1', 'OIC1', 'sigO', '2024/03/06', "
            "'oic says', 'Joe', 'S9', 'Guard', 'L2', 'etched', 'alarm', 'found it', 'bars', "
            "'alarm')");
        // The last date is an empty mask of blanks and slashes, not NULL and not a date. The
        // editor must show the current day for it.
        sql("INSERT INTO M_INSURANCE3 (INSURANCE_ID, OtherFiles1, NegNameID, NegTradeUnion, "
            "NegName, NegStaffNo, NegDetails, NegOfficialSignature, NegOfficialDate, NoNegNameID, "
            "NoNegOfficialSignature, NoNegOfficialDate, NoNegOfficialComments) VALUES (701, "
            "'a.pdf', 'AREA1', 'Union', 'Neg', 'N1', 'neg details', 'sigN', '2024/03/07', 'BR1', "
            "'sigB', '  /  /', 'director says')");
        // The four costs make 10 + 20 + 30 + 40 = 100. CostUnits is 3 and must not multiply the
        // total. MaterialMemo and DamageMemo are left NULL, and the first of them is checked to
        // show as an empty box.
        sql("INSERT INTO M_INSURANCE4 (INSURANCE_ID, CaptureDate, DescribeStolenLost, "
            "ProblemDescription, ProblemDescription2, LocationID2, CaptureDays, "
            "WorkInProgressDate, WorkInProgressDays, ClosePendDays, EsculationDate, LabourCost, "
            "MaterialCost, DamageCost, InjuryCost, CostUnits, LabourMemo, InjuryMemo) VALUES "
            "(701, '2024/03/01', 'a laptop', 'P2', 'P2A', 'L2A', 1, '2024/03/02', 0, 0, "
            "'2024/03/04', 10, 20, 30, 40, 3, 'hours', 'none')");
        // The first asset has quantity 2 and rand value 1500. The expected total counts it once,
        // so a rand value stands for the whole row and not for one piece.
        sql("INSERT INTO M_INSURANCE_ASSETS VALUES (1, 701, 'A1', 2, 'Laptop', 'SN1', 'B1', "
            "'R1', 1500)");
        sql("INSERT INTO M_INSURANCE_ASSETS VALUES (2, 701, 'A2', 1, 'Phone', 'SN2', 'B2', "
            "'R2', 250)");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 701, [&] {
            QCOMPARE(editor.windowTitle(), QString("Theft / Loss"));
            // Pairs of a box and its expected text, walked in one loop. The numeric cost columns
            // are compared as the text in their boxes.
            const QList<QPair<QLineEdit *, QString>> shown = {
                {editor.EditTheftName, "Ann"},
                {editor.EditTheftSurname, "Lee"},
                {editor.EditTheftTitle, "Ms"},
                {editor.EditTheftOccupation, "Clerk"},
                {editor.EditTheftStaffNumber, "S15"},
                {editor.EditTheftDateAppointed, "2019/01/02"},
                {editor.EditTheftDepartment, "Stores"},
                {editor.EditTheftDate, "2024/03/02"},
                {editor.EditTheftTime, "10:30"},
                {editor.EditTheftTakenBy, "Bob"},
                {editor.EditTheftTel, "011"},
                {editor.EditTheftCell, "082"},
                {editor.EditTheftEmail, "ann@example.org"},
                {editor.EditTheftPoliceStation, "Central"},
                {editor.EditTheftPoliceBy, "Sgt Mo"},
                {editor.EditTheftPoliceCMC, "E77"},
                {editor.EditTheftPoliceDate, "2024/03/03"},
                {editor.EditTheftPoliceTime, "11:45"},
                {editor.EditTheftPoliceMAS, "MAS 12/3"},
                {editor.EditSecurityName, "Guard Co"},
                {editor.EditResponsibleEmployee, "Joe"},
                {editor.EditResponsibleStaff, "S9"},
                {editor.EditResponsibleDesignation, "Guard"},
                {editor.EditOfficialCharge, "sigO"},
                {editor.EditNegTradeUnion, "Union"},
                {editor.EditNegName, "Neg"},
                {editor.EditNegStaffNo, "N1"},
                {editor.EditNegOfficialSignature, "sigN"},
                {editor.EditNoNegOfficialSignature, "sigB"},
                {editor.EditLabourCost, "10"},
                {editor.EditMaterialCost, "20"},
                {editor.EditDamageCost, "30"},
                {editor.EditInjuryCost, "40"},
                {editor.EditUnits, "3"},
            };
            // A plain compare in a loop would not tell which box was wrong, so the box's object
            // name is given as the failure text.
            for (const auto &[field, value] : shown)
                QVERIFY2(field->text() == value, qPrintable(field->objectName()));
            const QList<QPair<QTextEdit *, QString>> memos = {
                {editor.MemoStolenLost, "a laptop"},
                {editor.MemoReasons, "late"},
                {editor.MemoDetails, "door forced"},
                {editor.MemoMethodOfMarkings, "etched"},
                {editor.MemoSecurityMeasuresAtTime, "alarm"},
                {editor.MemoInvestigationResults, "found it"},
                {editor.MemoInvestigationMeasures, "bars"},
                {editor.EditOfficialComments, "oic says"},
                {editor.EditNegDetails, "neg details"},
                {editor.MemoNoNegOfficialComments, "director says"},
                {editor.MemoLabourCost, "hours"},
                {editor.MemoInjuryCost, "none"},
                {editor.MemoMaterialCost, ""},
            };
            for (const auto &[memo, value] : memos)
                QVERIFY2(memo->toPlainText() == value, qPrintable(memo->objectName()));
            QCOMPARE(editor.MemoSecurityAddress->toPlainText(), QString("1 Road"));
            QCOMPARE(editor.LabelTheftRegion->text(), QString("North"));
            QCOMPARE(editor.LabelTheftSite->text(), QString("North Plant"));
            // The label shows the code as stored, in small letters, although the match for the
            // role ignores case.
            QCOMPARE(editor.LabelTheftInvestigator->text(), QString("inv1"));
            QCOMPARE(editor.LabelOfficial->text(), QString("OIC1"));
            // The chosen persons stand in two places in the editor. The labels ending in 2 must
            // agree with the stored code just as the first ones do.
            QCOMPARE(editor.LabelOfficial2->text(), QString("OIC1"));
            QCOMPARE(editor.LabelNegNameID2->text(), QString("AREA1"));
            QCOMPARE(editor.LabelNoNegNameID2->text(), QString("BR1"));
            QCOMPARE(editor.ComboTheftLoss->currentText(), QString("Loss"));
            // The tables hold codes and the lists show descriptions: L2 reads "Yard" and its child
            // L2A "Gate", P2 reads "Lost item" and its child P2A "Tools". A child can be shown
            // only after its parent has filled the second list.
            QCOMPARE(editor.ComboLoc->currentText(), QString("Yard"));
            QCOMPARE(editor.ComboLocChild->currentText(), QString("Gate"));
            QCOMPARE(editor.ComboInsProblem->currentText(), QString("Lost item"));
            QCOMPARE(editor.ComboInsProblemChild->currentText(), QString("Tools"));
            QVERIFY(editor.CheckOtherStaffYes->isChecked());
            QVERIFY(editor.CheckSecurityResponsibleNo->isChecked());
            QVERIFY(editor.CheckDiligentSearchYes->isChecked());
            QVERIFY(editor.cbRootCause->isChecked());
            QCOMPARE(editor.EditFoundDate->date(), QDate(2024, 3, 5));
            QCOMPARE(editor.EditOfficialDate->date(), QDate(2024, 3, 6));
            QCOMPARE(editor.EditNegOfficialDate->date(), QDate(2024, 3, 7));
            QCOMPARE(editor.EditNoNegOfficialDate->date(), today); // "  /  /"
            QCOMPARE(editor.LabelEscalationDAte->text(), QString("2024/03/04"));
            QCOMPARE(editor.LabelTotalCost->text(), QString("100"));
            QCOMPARE(editor.LabelDASReq->text(), QString("41"));
            // Rating1 is shown in a box and Rating2 in a list. The stored pair 1 and 2 therefore
            // reads "Low" and "High", which would expose the two being swapped.
            QCOMPARE(editor.EditRating->text(), QString("Low"));
            QCOMPARE(editor.ComboRating->currentText(), QString("High"));
            QCOMPARE(editor.LabelWIPDate->text(), QString("2024/03/02"));
            // 1500 + 250 from the two asset rows, not the 999 in the main row.
            QCOMPARE(editor.LabelRandValue->text(), QString("1750"));
            QCOMPARE(editor.AssetGrid->rowCount(), 2);
            QCOMPARE(editor.AssetGrid->text(1, 2), QString("Phone"));
            // Column 7 of the grid carries the asset's id. Other tests use it to tell a real asset
            // from the empty row, where it is blank.
            QCOMPARE(editor.AssetGrid->text(1, 7), QString("2"));
            QVERIFY(editor.IsInvestigator);
            // An investigator is taken straight to the investigator's page; the rights test lists
            // the opening page for each role.
            QCOMPARE(editor.PageControl->currentWidget(), editor.InvestigatorTabSheet);
            // The panels of the roles in the parameters' shades; the help text.
            GlobalParams->ColRed = 1;
            GlobalParams->ColGreen = 2;
            // The shades were changed after the editor had opened, so its activation is run again
            // by hand to apply them.
            editor.FormActivate();
            QCOMPARE(editor.findChild<QWidget *>("Panel2")->palette().color(QPalette::Window),
                     PaletteColor("RED", 1));
            QCOMPARE(editor.GroupBox16->palette().color(QPalette::Window),
                     PaletteColor("GREEN", 4));
            // Cleared first, so that the name found afterwards can only come from this click.
            HelpFileName.clear();
            click(editor.cmdHelp);
            QCOMPARE(HelpFileName, QString("10.TXT"));
            // Long fields open the enlarged view with their caption; the
            // security firm's address whatever its state.
            QString caption;
            // The handler stands in for the user of the enlarged view: it notes the caption,
            // replaces the text and accepts. Accepting must carry the new text back into the field
            // it was opened from.
            TestSupport::whenModal([&](QDialog *d) {
                caption = d->windowTitle();
                frmShowMemo->MemoDisplay->setPlainText("2 Road");
                d->accept();
            });
            showPageOf(editor.MemoSecurityAddress);
            // Read-only on purpose: the address must open in the enlarged view and take its text
            // back even in this state.
            editor.MemoSecurityAddress->setReadOnly(true);
            // A scrolling text field receives its mouse events on the viewport, so a double click
            // sent to the field itself would not reach it.
            QTest::mouseDClick(editor.MemoSecurityAddress->viewport(), Qt::LeftButton);
            TestSupport::drainModalChecks();
            QCOMPARE(caption, QString("Large View for -- Security Firm Address."));
            QCOMPARE(editor.MemoSecurityAddress->toPlainText(), QString("2 Road"));
            TestSupport::whenModal([&](QDialog *d) { caption = d->windowTitle(); });
            QTest::mouseDClick(editor.MemoDetails->viewport(), Qt::LeftButton);
            TestSupport::drainModalChecks();
            QCOMPARE(caption, QString("Large View for -- How did the Theft/Loss/Damage Occured."));
        }));
        // Opening, the help button and the enlarged views raise no message box. An event with
        // secure files would show one on opening, as attachmentsOnOpen checks.
        QVERIFY(messages->texts().isEmpty());
    }

    // "Spawn into Another Event" hands the person and what was stolen on,
    // shows the spawn selection and lists the event's children again.
    void spawnHandOver()
    {
        theft(790, "WORK PROG");
        // The surname and several other columns stay unset, so that the hand-over is also seen
        // with gaps in it.
        sql("UPDATE M_INSURANCE1 SET ComplainantTitle='Ms', StaffNumber='S1', "
            "ComplainantTel='011', ComplainenCell='082', ComplainentEmail='a@b.c' "
            "WHERE INSURANCE_ID=790");
        sql("UPDATE M_INSURANCE4 SET DescribeStolenLost='two drills' WHERE INSURANCE_ID=790");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 790, [&] {
            // Eleven values in a fixed order. A column that was never filled gives an empty text
            // and keeps its place, so the values after it do not move up: the staff number S1
            // stays sixth although the two places before it are empty.
            QCOMPARE(editor.SpawnHandOver().Values(),
                     (QStringList{"Ann", "", "Ms", "", "", "S1", "", "011", "082", "a@b.c",
                                  "two drills"}));
            // Without children the group is hidden. It is asked again below, once a child has been
            // found.
            QVERIFY(editor.GroupSpawn->isHidden());
            // A child captured meanwhile shows up when the selection closes.
            sql("INSERT INTO M_INSURANCE1 (INSURANCE_ID, Status, Parent_ID) "
                "VALUES (791, 'CAPTURED', 790)");
            // The selection shows the parent; closed without a choice.
            QString parent;
            // The parent's id must be read while the selection is up, and rejecting it shows that
            // the list of children is read again even if nothing was chosen.
            TestSupport::whenModal([&parent](QDialog *dialog) {
                parent = frmSpawnSelect->LabelParentID->text();
                dialog->reject();
            });
            click(editor.BitBtn15);
            TestSupport::drainModalChecks();
            QCOMPARE(parent, QString("790"));
            // One row for event 791, which is tied to this event by its Parent_ID alone.
            QCOMPARE(editor.ProfGridEvents->rowCount(), 1);
            QVERIFY(!editor.GroupSpawn->isHidden());
        }));
        QVERIFY(messages->texts().isEmpty());
    }

    // Part rows that are missing are added holding only the id; without the
    // investigator's row the site's investigator is shown, nobody has a role,
    // and the first save names and notifies that person. A main row that is
    // gone says "Nothing to select." and writes nothing.
    void missingRows()
    {
        // Just the main row, so the editor must cope with all three part rows being absent. Site
        // NTH01 names INV1 as its investigator, and that is where the shown name comes from.
        sql("INSERT INTO M_INSURANCE1 (INSURANCE_ID, Status, CaseNo, Region, Site, Rating1, "
            "Rating2) VALUES (702, 'CAPTURED', 'NTH01702', 'NTH', 'NTH01', 1, 1)");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 702, [&] {
            QCOMPARE(editor.LabelTheftInvestigator->text(), QString("INV1"));
            QVERIFY(!editor.IsInvestigator && !editor.IsOfficial);
            QCOMPARE(editor.LabelTotalCost->text(), QString("0"));
            QCOMPARE(editor.LabelRandValue->text(), QString("0"));
            QCOMPARE(editor.AssetGrid->rowCount(), 1); // the empty row
            // rows() gives NULL as "<null>". The name on the screen is only a suggestion at this
            // point: the added row must not hold it until the user saves.
            QCOMPARE(rows("SELECT INSURANCE_ID, Investigator FROM M_INSURANCE2"),
                     (QList<QStringList>{{"702", "<null>"}}));
            QCOMPARE(rows("SELECT INSURANCE_ID, NegNameID FROM M_INSURANCE3"),
                     (QList<QStringList>{{"702", "<null>"}}));
            QCOMPARE(rows("SELECT INSURANCE_ID, LabourCost FROM M_INSURANCE4"),
                     (QList<QStringList>{{"702", "<null>"}}));
            // Nobody's role: saved from the attachments page.
            editor.PageControl->setCurrentWidget(editor.TabSheet3);
            // This Update is used because the investigator's own button is not open to a user
            // without a role, while the attachments' button is, as the "no role" rows of the
            // rights test show.
            click(editor.AddendumUpdateButton);
        }));
        // The save has turned the suggested name into the stored one. As the column held NULL
        // before, INV1 counts as newly named and gets a notice; an investigator who was already
        // stored gets none.
        QCOMPARE(rows("SELECT Investigator FROM M_INSURANCE2"), (QList<QStringList>{{"INV1"}}));
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"inv1@example.org"}}));

        TfrmUpdInsurance gone;
        // A new recorder, so that the messages of the save above do not mix with the one expected
        // here.
        messages = std::make_unique<Platform::RecordingMessageHandler>();
        QVERIFY(!open(gone, 799, [] {}));
        QCOMPARE(messages->texts(), QStringList{"Nothing to select."});
        // The missing main row must stop the opening before any part rows are added, or a deleted
        // event would leave rows that belong to nothing.
        QCOMPARE(rows("SELECT COUNT(*) FROM M_INSURANCE2 WHERE INSURANCE_ID=799"),
                 (QList<QStringList>{{"0"}}));
    }

    // However tall its pages, the editor stays on its screen and the print
    // button at the foot of its page can be scrolled to; each asset caption
    // heads the column that holds its value.
    void fitsScreen()
    {
        theft(703, "CAPTURED");
        sql("INSERT INTO M_INSURANCE_ASSETS VALUES (1, 703, 'A1', 2, 'Laptop', 'SN1', 'B1', "
            "'R1', 1500)");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 703, [&] {
            // Maximized: the editor takes the screen's area, no more.
            const QRect screen = editor.screen()->availableGeometry();
            QVERIFY(editor.windowState() & Qt::WindowMaximized);
            // boundedTo takes the smaller of the two widths and heights. The result equals the
            // editor's own size only if neither side is larger than the screen.
            QCOMPARE(editor.size().boundedTo(screen.size()), editor.size());
            showPageOf(editor.BitBtn1);
            QScrollArea *area = nullptr;
            // Climbs from the button to the nearest scroll area around it. If there is none, area
            // stays null and the next check fails instead of the call after it crashing.
            for (QWidget *w = editor.BitBtn1; w && !area; w = w->parentWidget())
                area = qobject_cast<QScrollArea *>(w);
            QVERIFY(area);
            area->ensureWidgetVisible(editor.BitBtn1);
            // The visible region takes clipping by the parents into account. isVisible() would
            // also be true for a button scrolled out of sight, so it could not show that the
            // button was reached.
            QVERIFY(!editor.BitBtn1->visibleRegion().isEmpty());

            QVERIFY(!editor.AssetGrid->horizontalHeader()->isHidden());
            // Caption and value are compared in the same column number, for the serial number in
            // column 3 and the rand value in column 6, so a header shifted by one column would
            // fail.
            QCOMPARE(editor.AssetGrid->horizontalHeaderItem(3)->text(),
                     QString("Serial Number\n(if applicable)"));
            QCOMPARE(editor.AssetGrid->text(0, 3), QString("SN1"));
            QCOMPARE(editor.AssetGrid->horizontalHeaderItem(6)->text(), QString("Rand Value"));
            QCOMPARE(editor.AssetGrid->text(0, 6), QString("1500"));
        }));
    }

    // Who may do what in each status. Flags, in order: "Yes", "Yes (Pending
    // Costs)", "No", the investigator's Update, the three Updates of the
    // official, area manager and manager/director, the cost group, the
    // attachments' Update, the three Escalate buttons of pages 3, 6 and 7,
    // and whether attached files may be changed.
    void rights_data()
    {
        // The flags are written as one text with a blank between groups. "111 0001 0 1 111 0"
        // reads: all three closing choices open, of the four Updates just the manager/director's,
        // cost group shut, attachments' Update open, all Escalate buttons open, files not to be
        // changed. The column "page" is the index the editor opens on.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("oicAdd");
        // The event's persons: INV1 investigator, OIC1 official, AREA1 area
        // manager, BR1 manager/director; for "BOTH", INV1 is the official too.
        const QString open = "WORK PROG", pend = "CLOSEDPEND", closed = "CLOSED";
        QTest::newRow("investigator, open")
            << "INV1" << open << false << "000 1000 1 1 111 1" << 1 << false;
        // From the official upwards, all three later Updates are open, not just the user's own.
        // The Escalate button of page 3 is shut, as it belongs to the investigator's step.
        QTest::newRow("official, open")
            << "OIC1" << open << false << "000 0111 1 1 011 0" << 6 << false;
        QTest::newRow("area manager, open")
            << "AREA1" << open << false << "000 0111 1 1 011 0" << 0 << false;
        // In an open event the manager/director is the one person who gets the closing choices;
        // the other roles have all three shut.
        QTest::newRow("director, open")
            << "BR1" << open << false << "111 0111 1 1 011 0" << 0 << false;
        // A user without a role gets none of the four Updates but can still escalate, save from
        // the attachments page and change files.
        QTest::newRow("no role, open")
            << "NOBODY" << open << false << "000 0000 1 1 111 1" << 0 << false;
        // Both roles add up: the investigator's Update is open beside the three others, and the
        // investigator's page wins as the opening page.
        QTest::newRow("investigator and official, open")
            << "BOTH" << open << false << "000 1111 1 1 111 1" << 1 << false;
        QTest::newRow("investigator, pending")
            << "INV1" << pend << false << "001 1000 1 1 111 0" << 1 << false;
        QTest::newRow("official, pending")
            << "OIC1" << pend << false << "001 0000 1 1 111 0" << 6 << false;
        // Pending costs hand the decision to the area manager: the closing choices and the last
        // Update open for that person, while the cost group shuts.
        QTest::newRow("area manager, pending")
            << "AREA1" << pend << false << "111 0001 0 1 111 0" << 0 << false;
        QTest::newRow("director, pending")
            << "BR1" << pend << false << "001 0000 1 1 111 0" << 0 << false;
        QTest::newRow("no role, pending")
            << "NOBODY" << pend << false << "001 0000 1 1 111 0" << 0 << false;
        QTest::newRow("investigator and official, pending")
            << "BOTH" << pend << false << "001 1000 1 1 111 0" << 1 << false;
        // Once the event is closed, the role no longer matters for the flags. The six rows from
        // here differ only in the page the editor opens on.
        QTest::newRow("investigator, closed")
            << "INV1" << closed << false << "001 0000 0 1 111 0" << 1 << false;
        QTest::newRow("official, closed")
            << "OIC1" << closed << false << "001 0000 0 1 111 0" << 6 << false;
        QTest::newRow("area manager, closed")
            << "AREA1" << closed << false << "001 0000 0 1 111 0" << 0 << false;
        QTest::newRow("director, closed")
            << "BR1" << closed << false << "001 0000 0 1 111 0" << 0 << false;
        QTest::newRow("no role, closed")
            << "NOBODY" << closed << false << "001 0000 0 1 111 0" << 0 << false;
        QTest::newRow("investigator and official, closed")
            << "BOTH" << closed << false << "001 0000 0 1 111 0" << 1 << false;
        // The parameters let every person of the event change attached files.
        QTest::newRow("official, open, files allowed")
            << "OIC1" << open << false << "000 0111 1 1 011 1" << 6 << true;
        // View-only: only the attachments and the time line stay open, and
        // no Update button at all.
        QTest::newRow("investigator, open, view-only")
            << "INV1" << open << true << "000 0000 0 0 000 1" << 1 << false;
        // The last flag follows role and status and not the view mode: it is 1 for the
        // investigator in the row above and 0 here. In view mode the boxes themselves are shut in
        // any case, as attachmentRights shows.
        QTest::newRow("director, open, view-only")
            << "BR1" << open << true << "000 0000 0 0 000 0" << 0 << false;
        QTest::newRow("area manager, pending, view-only")
            << "AREA1" << pend << true << "000 0000 0 0 000 0" << 0 << false;
        QTest::newRow("official, closed, view-only")
            << "OIC1" << closed << true << "000 0000 0 0 000 0" << 6 << false;
    }

    void rights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, viewOnly);
        QFETCH(QString, enabled);
        QFETCH(int, page);
        QFETCH(bool, oicAdd);
        // Set in every row, so that a row which allows files does not pass its setting on to the
        // next one.
        GlobalParams->OICADDFlag = oicAdd;
        const bool both = user == "BOTH";
        // BOTH is not a user code. It signs in INV1 and stores the official as inv1, so this row
        // also depends on the official being matched without regard to case.
        UserCode = both ? "INV1" : user;
        theft(711, status, "INV1", both ? "inv1" : "OIC1", "AREA1", "BR1");
        TfrmUpdInsurance editor;
        QString got;
        // Stays at -1 if the callback never gets as far as reading the page, which no expected row
        // holds.
        int shownPage = -1;
        QVERIFY(open(
            editor, 711,
            [&] {
                // A control counts as disabled when any parent is disabled, so these flags also
                // catch a button that is shut through its group or page.
                auto flag = [](QWidget *w) { return w->isEnabled() ? QChar('1') : QChar('0'); };
                for (QWidget *w : {editor.CheckCloseCaseYes, editor.CheckCloseCaseYesCosts,
                                   editor.CheckCloseCaseNo})
                    got += flag(w);
                got += ' ';
                for (QWidget *w : {editor.InvesUpdateButton, editor.OICUpdateButton,
                                   editor.OICUpdateButton2, editor.OICUpdateButton3})
                    got += flag(w);
                got += ' ';
                // The cost fields are judged by their group box, which shuts everything inside it.
                got += flag(editor.GroupBox19);
                got += ' ';
                got += flag(editor.AddendumUpdateButton);
                got += ' ';
                for (QWidget *w :
                     {editor.SpeedButton12, editor.SpeedButton13, editor.SpeedButton14})
                    got += flag(w);
                got += editor.AttachmentsEditable ? " 1" : " 0";
                shownPage = editor.PageControl->currentIndex();
                EditorTest::verifyReadOnlyLook(
                    {editor.EditTheftName, editor.MemoStolenLost, editor.EditRating,
                     editor.MemoDetails, editor.MemoInvestigationResults,
                     editor.EditOfficialComments, editor.EditNegDetails,
                     editor.MemoNoNegOfficialComments, editor.MemoLabourCost,
                     editor.Attachments->EditDesc[0]});
                // These two pages stay enabled in every row, view mode included, so that files and
                // the time line can still be looked at.
                QCOMPARE(editor.TabSheet3->isEnabled(), true);
                QCOMPARE(editor.TabSheet10->isEnabled(), true);
            },
            viewOnly));
        QCOMPARE(got, enabled);
        QCOMPARE(shownPage, page);
        QCOMPARE(editor.windowTitle(),
                 QString(viewOnly ? "Theft / Loss  --VIEW MODE ONLY" : "Theft / Loss"));
    }

    // The checks of a save in their order, each with its warning and page;
    // nothing is written when one fails.
    void saveChecks_data()
    {
        // The user decides which checks apply, and the three persons say how far the event has
        // been escalated. Location and problem are chosen by their shown text, radio is the ending
        // of a CheckCloseCase name, and an empty message means that the save must go through, in
        // which case page and focus are not looked at.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("official");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        // The classification is filled here, so only the location can stop the save.
        QTest::newRow("location") << "INV1"
                                  << ""
                                  << ""
                                  << ""
                                  << ""
                                  << "Burglary"
                                  << ""
                                  << "No"
                                  << "Outstanding information. (Location)" << 1 << "ComboLoc";
        QTest::newRow("classification")
            << "INV1"
            << ""
            << ""
            << ""
            << "Store"
            << ""
            << ""
            << "No"
            << "Outstanding information. (Classification)" << 1 << "ComboInsProblem";
        // As long as no official is named, the finding and the measures may stay empty. They
        // become due with the escalation, as the next two rows show.
        QTest::newRow("no official: location and classification do") << "INV1"
                                                                     << ""
                                                                     << ""
                                                                     << ""
                                                                     << "Store"
                                                                     << "Burglary"
                                                                     << ""
                                                                     << "No"
                                                                     << "" << 0 << "";
        QTest::newRow("finding") << "INV1"
                                 << "OIC1"
                                 << ""
                                 << ""
                                 << "Store"
                                 << "Burglary"
                                 << ""
                                 << "No"
                                 << "Outstanding information. (Investigation finding)" << 3
                                 << "MemoInvestigationResults";
        // With the finding given, the check moves on to the measures, which the test leaves empty
        // in every row.
        QTest::newRow("measures") << "INV1"
                                  << "OIC1"
                                  << ""
                                  << ""
                                  << "Store"
                                  << "Burglary"
                                  << "found"
                                  << "No"
                                  << "Outstanding information. (Investigation measures)" << 3
                                  << "MemoInvestigationMeasures";
        // Two rules in one row: an official need not give comments before an area manager is
        // named, and is not asked for the empty location and classification either.
        QTest::newRow("official before an area manager") << "OIC1"
                                                         << "OIC1"
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << ""
                                                         << "No"
                                                         << "" << 0 << "";
        QTest::newRow("official's comments")
            << "OIC1"
            << "OIC1"
            << "AREA1"
            << ""
            << ""
            << ""
            << ""
            << "No"
            << "Outstanding information. (OIC Comments)" << 6 << "EditOfficialComments";
        // The area manager is asked for details when a manager/director is named, the same pattern
        // as for the official one step earlier.
        QTest::newRow("area manager's details")
            << "AREA1"
            << "OIC1"
            << "AREA1"
            << "BR1"
            << ""
            << ""
            << ""
            << "No"
            << "Outstanding information. (Supervisor Neglegence details)" << 7 << "EditNegDetails";
        // "No" keeps the event open, so the manager/director may save without a comment. The two
        // rows below demand one for each way of closing.
        QTest::newRow("director says no without comments") << "BR1"
                                                           << "OIC1"
                                                           << "AREA1"
                                                           << "BR1"
                                                           << ""
                                                           << ""
                                                           << ""
                                                           << "No"
                                                           << "" << 0 << "";
        QTest::newRow("director closes without comments")
            << "BR1"
            << "OIC1"
            << "AREA1"
            << "BR1"
            << ""
            << ""
            << ""
            << "Yes"
            << "Outstanding information. (Manager comments)" << 8 << "MemoNoNegOfficialComments";
        QTest::newRow("director sets pending without comments")
            << "BR1"
            << "OIC1"
            << "AREA1"
            << "BR1"
            << ""
            << ""
            << ""
            << "YesCosts"
            << "Outstanding information. (Manager comments)" << 8 << "MemoNoNegOfficialComments";
    }

    void saveChecks()
    {
        QFETCH(QString, user);
        QFETCH(QString, official);
        QFETCH(QString, area);
        QFETCH(QString, branch);
        QFETCH(QString, location);
        QFETCH(QString, problem);
        QFETCH(QString, results);
        QFETCH(QString, radio);
        QFETCH(QString, message);
        QFETCH(int, page);
        QFETCH(QString, focus);
        UserCode = user;
        theft(720, "WORK PROG", "INV1", official, area, branch);
        TfrmUpdInsurance editor;
        int shownPage = -1;
        QString focused;
        bool inView = false;
        QVERIFY(open(editor, 720, [&] {
            // findText gives -1 for a text the list does not hold, and index -1 clears the choice.
            // An empty column therefore leaves the list without a choice or on a blank entry,
            // which both count as outstanding.
            editor.ComboLoc->setCurrentIndex(editor.ComboLoc->findText(location));
            editor.ComboInsProblem->setCurrentIndex(editor.ComboInsProblem->findText(problem));
            editor.MemoInvestigationResults->setPlainText(results);
            // "YesCosts" finds CheckCloseCaseYesCosts. setChecked works on a disabled button too,
            // which is needed here: in an open event these choices are shut for everyone but the
            // manager/director.
            editor.findChild<QRadioButton *>("CheckCloseCase" + radio)->setChecked(true);
            // A small window, its pages scrolled to their tops: the field
            // the warning names is brought into view.
            editor.setWindowState(Qt::WindowNoState);
            // At a height of 220 most of a page lies out of sight, so a field counts as in view
            // only if the save has scrolled to it.
            editor.resize(editor.minimumSizeHint().width(), 220);
            editor.PageControl->setCurrentWidget(editor.TabSheet3);
            // Lets the new size and page take effect before the click, which goes by the button's
            // position.
            QCoreApplication::processEvents();
            // Saving starts from the attachments page, index 5, whose Update is open to every
            // role. No expected page is 5, so the page read afterwards must have been set by the
            // failed check.
            click(editor.AddendumUpdateButton);
            shownPage = editor.PageControl->currentIndex();
            // focusWidget() gives the child that last took the focus even if the window is not
            // active, so the check does not depend on the window system.
            if (editor.focusWidget()) {
                focused = editor.focusWidget()->objectName();
                inView = EditorTest::inScrolledView(editor.focusWidget());
            }
        }));
        if (message.isEmpty()) {
            // Only the first message is compared, since a successful save may have more to say
            // after it. One audit row proves that it was stored once.
            QCOMPARE(messages->texts().value(0), QString("Updated Successfully."));
            QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"1"}}));
            return;
        }
        // The whole list must be this single message: the save stops at the first failed check and
        // does not go on to report the next.
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(shownPage, page);
        QCOMPARE(focused, focus);
        QVERIFY2(inView, qPrintable(focus + " out of view"));
        // Neither an audit row nor a new status: the checks run before anything is written.
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
        QCOMPARE(rows("SELECT Status FROM M_INSURANCE1"), (QList<QStringList>{{"WORK PROG"}}));
    }

    // The investigator fills the event, escalates it to an official and
    // saves twice: every column read back, the audit row, and each save's
    // notice to the newly named official only.
    void saveWritesEveryColumn()
    {
        // Status CAPTURED matters: the first save is expected to move the event on to WORK PROG,
        // stamp the day this happened and count the days since capture.
        theft(730, "CAPTURED");
        TfrmUpdInsurance editor;
        QString offered;
        QVERIFY(open(editor, 730, [&] {
            type(editor.EditSecurityName, "Guard Co");
            type(editor.MemoSecurityAddress, "1 Road");
            type(editor.MemoReasons, "late");
            type(editor.MemoDetails, "forced");
            type(editor.MemoMethodOfMarkings, "etched");
            type(editor.MemoSecurityMeasuresAtTime, "alarm");
            type(editor.EditResponsibleEmployee, "Joe");
            type(editor.EditResponsibleStaff, "S9");
            type(editor.EditResponsibleDesignation, "Guard");
            // "Yes" is ticked for other staff and the search, while the question about the
            // security firm is left alone. The expected row holds N for it, so a save writes a
            // definite answer where nothing was chosen.
            click(editor.CheckOtherStaffYes);
            click(editor.CheckDiligentSearchYes);
            click(editor.cbRootCause);
            // The parent is chosen before the child, because the second list holds the children of
            // the first list's choice.
            choose(editor.ComboLoc, "Yard");
            choose(editor.ComboLocChild, "Gate");
            choose(editor.ComboInsProblem, "Lost item");
            choose(editor.ComboInsProblemChild, "Tools");
            choose(editor.ComboRating, "High");
            type(editor.MemoInvestigationResults, "found");
            type(editor.MemoInvestigationMeasures, "bars");
            // A day other than today, so that the stored date cannot be taken for the default that
            // the untouched date fields get.
            editor.EditFoundDate->setDate(QDate(2024, 3, 8));
            editor.EditLabourCost->clear();
            // The letter and the blank must not get in the way: the expected column holds 15.
            type(editor.EditLabourCost, "R 15");
            editor.EditInjuryCost->clear();
            type(editor.EditInjuryCost, "7");
            type(editor.MemoDamageCost, "glass");
            editor.EditUnits->clear();
            type(editor.EditUnits, "4");
            // The total follows the typing, before any save: 15 for labour and 7 for injury make
            // 22, and the two costs left empty count as nothing.
            QCOMPARE(editor.LabelTotalCost->text(), QString("22"));
            finderTakesFirst(&offered);
            // Escalating fills the official's label at once but stores nothing yet; the Update
            // below does that.
            click(editor.SpeedButton12);
            TestSupport::drainModalChecks();
            QCOMPARE(editor.LabelOfficial2->text(), QString("OIC1"));
            click(editor.InvesUpdateButton);
            // The second save has nothing new to store, yet it writes its own audit row and sends
            // its own notice: the official still counts as newly named, since the editor was
            // opened without one.
            click(editor.InvesUpdateButton);
            QVERIFY(editor.isVisible());
        }));
        QCOMPARE(offered, QString("OIC1")); // the site's manager
        // The rand value is 0 because the event has no assets, and the rating "High" is stored as
        // its code 2. The case number, name, zone and site must come through the save unchanged.
        QCOMPARE(rows("SELECT Status, CaseNo, ComplainantName, Region, Site, OtherStaff, "
                      "SecurityResponsible, SecurityFirm, SecurityAddress, Reasons, "
                      "DiligentSearch, Details, RandValue, DASReqNo, TheftLoss, FoundDate, "
                      "Rating2, RootCause FROM M_INSURANCE1"),
                 (QList<QStringList>{{"WORK PROG", "NTH01730", "Ann", "NTH", "NTH01", "Y", "N",
                                      "Guard Co", "1 Road", "late", "Y", "forced", "0", "0",
                                      "Theft", "2024/03/08", "2", "Y"}}));
        // "alarm" was typed once and is stored in two columns, SecurityMeasures and
        // SecurityMeasuresAtTime. The official's date is today although nobody signed: an empty
        // date shows the current day, and the save writes what is shown. The signature and
        // comments stay NULL.
        QCOMPARE(
            rows("SELECT MethodOfMarkings, SecurityMeasures, Investigator, "
                 "InvestigationResults, InvestigationMeasures, OfficialInCharge, "
                 "OfficialSignature, OfficialDate, OfficialComments, ResponsibleEmployee, "
                 "ResponsibleStaff, ResponsibleDesignation, SecurityMeasuresAtTime, "
                 "LocationID FROM M_INSURANCE2"),
            (QList<QStringList>{{"etched", "alarm", "INV1", "found", "bars", "OIC1", "<null>",
                                 "2024/03/10", "<null>", "Joe", "S9", "Guard", "alarm", "L2"}}));
        // Texts that nobody touched stay NULL and the empty person codes stay empty; they are not
        // turned into each other. The two dates are again the current day.
        QCOMPARE(rows("SELECT NegTradeUnion, NegDetails, NegOfficialDate, NoNegOfficialDate, "
                      "OtherFiles1, OtherDesc10, NegNameID, NoNegNameID FROM M_INSURANCE3"),
                 (QList<QStringList>{{"<null>", "<null>", "2024/03/10", "2024/03/10", "<null>",
                                      "<null>", "", ""}}));
        // Costs left empty stay NULL and do not become 0. The change to WORK PROG brings today as
        // its date and 9 capture days, from 2024/03/01 to 2024/03/10, and naming the official sets
        // the escalation date.
        QCOMPARE(
            rows("SELECT LabourCost, MaterialCost, DamageCost, InjuryCost, LabourMemo, "
                 "DamageMemo, EsculationDate, ProblemDescription, ProblemDescription2, "
                 "LocationID2, CloseTime, CostUnits, WorkInProgressDate, CaptureDays "
                 "FROM M_INSURANCE4"),
            (QList<QStringList>{{"15", "<null>", "<null>", "7", "<null>", "glass", "2024/03/10",
                                 "P2", "P2A", "L2A", "", "4", "2024/03/10", "9"}}));
        QCOMPARE(rows("SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails FROM "
                      "K_SYSTEM_AUDIT WHERE WhatWasDone='Theft/Loss Updated'"),
                 (QList<QStringList>{{"RendakV2", "mn", "Theft/Loss Updated", "ID: 730"},
                                     {"RendakV2", "mn", "Theft/Loss Updated", "ID: 730"}}));
        // Both notices go to the official. The investigator was already stored when the editor
        // opened and gets none.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"),
                 (QList<QStringList>{{"oic1@example.org"}, {"oic1@example.org"}}));
        QCOMPARE(messages->texts().count("Updated Successfully."), 2);
    }

    // Escalation to the area manager and the manager/director offers the
    // zone's people, a zone without a row offers nobody, and a cancelled
    // finder changes nothing. A director's "Yes" closes the editor.
    void escalationAndClose()
    {
        UserCode = "OIC1";
        theft(740, "WORK PROG", "INV1", "OIC1");
        TfrmUpdInsurance editor;
        QString offered;
        bool stillOpen = true;
        QVERIFY(open(editor, 740, [&] {
            // The first finder is cancelled, so the label checked next must still be empty.
            TestSupport::whenModal([](QDialog *d) { d->reject(); });
            click(editor.LocateArea);
            TestSupport::drainModalChecks();
            QCOMPARE(editor.LabelNegNameID->text(), QString(""));
            // SpeedButton13 and LocateArea both name the area manager. Here the offer is read too:
            // it must be AREA1, the person stored for zone NTH in M_REGION.
            finderTakesFirst(&offered);
            click(editor.SpeedButton13);
            TestSupport::drainModalChecks();
            QCOMPARE(offered, QString("AREA1"));
            QCOMPARE(editor.LabelNegNameID->text(), QString("AREA1"));
            QCOMPARE(editor.LabelNegNameID2->text(), QString("AREA1"));
            finderTakesFirst(&offered);
            click(editor.SpeedButton14);
            TestSupport::drainModalChecks();
            QCOMPARE(offered, QString("BR1"));
            QCOMPARE(editor.LabelNoNegNameID2->text(), QString("BR1"));
            // Naming an area manager makes the official's comments due, so without this text the
            // Update would be refused.
            type(editor.EditOfficialComments, "seen");
            click(editor.OICUpdateButton);
            // The finder's offer goes by the zone code in this label at the time of the click.
            // NONE has no M_REGION row, so the offer must be empty. This comes after the Update,
            // so the changed label is not saved.
            editor.LabelRegionCode->setText("NONE");
            TestSupport::whenModal([&](QDialog *d) {
                offered = frmFindUser->EditUser->text();
                d->reject();
            });
            click(editor.SpeedButton13);
            TestSupport::drainModalChecks();
            QCOMPARE(offered, QString(""));
            // Has to be read inside the callback: once open() has returned, the editor is down in
            // any case and could not show whether it had closed by itself.
            stillOpen = editor.isVisible();
        }));
        QVERIFY(stillOpen);
        QCOMPARE(rows("SELECT NegNameID, NoNegNameID FROM M_INSURANCE3"),
                 (QList<QStringList>{{"AREA1", "BR1"}}));
        // Sorted, because the order in which the two notices are written is not part of what is
        // checked.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL ORDER BY TOADDRESS"),
                 (QList<QStringList>{{"area1@example.org"}, {"br1@example.org"}}));

        // A second editor on the event just saved. The user is switched before it opens, since the
        // roles are worked out on opening.
        UserCode = "BR1";
        TfrmUpdInsurance director;
        QVERIFY(open(director, 740, [&] {
            click(director.CheckCloseCaseYes);
            // Closing with "Yes" needs the manager's comments, so this text must be there before
            // the Update.
            type(director.MemoNoNegOfficialComments, "done");
            click(director.OICUpdateButton3);
            stillOpen = director.isVisible();
        }));
        QVERIFY(!stillOpen);
        // The join has no condition and still gives one row, as each table holds just this event.
        // The closing time is that of the fixture's clock.
        QCOMPARE(rows("SELECT i1.Status, i4.CloseTime FROM M_INSURANCE1 i1, M_INSURANCE4 i4"),
                 (QList<QStringList>{{"CLOSED", "14:05"}}));
    }

    // Re-assignment to a site of another zone: zone and site stored, the case
    // number kept, the new investigator notified, the editor closed.
    void reassignment()
    {
        // Zone STH exists for this test only. M_REGION is not among the tables emptied before each
        // test, so the row is deleted again below, ahead of the comparisons that could end the
        // test early.
        sql("INSERT INTO M_REGION VALUES ('STH', 'South', 'BR1', 'AREA1')");
        theft(750, "WORK PROG");
        TfrmUpdInsurance editor;
        bool stillOpen = true;
        QVERIFY(open(editor, 750, [&] {
            choose(editor.ComboLoc, "Store");
            // Arms the answer to the site dialog, so it must come before the click that opens it.
            EditorTest::whenSouthSiteChosen();
            click(editor.LocateInvestigator);
            TestSupport::drainModalChecks();
            stillOpen = editor.isVisible();
        }));
        sql("DELETE FROM M_REGION WHERE REGIONCODE='STH'");
        QVERIFY(!stillOpen);
        // The case number keeps its old beginning NTH01 although the event now belongs to STH01:
        // it names the event and is not worked out again. INV2 is the investigator stored for the
        // new site.
        QCOMPARE(rows("SELECT i1.CaseNo, i1.Region, i1.Site, i2.Investigator FROM M_INSURANCE1 "
                      "i1, M_INSURANCE2 i2"),
                 (QList<QStringList>{{"NTH01750", "STH", "STH01", "INV2"}}));
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"inv2@example.org"}}));
        // The last message only, as the save behind the re-assignment may report something first.
        QCOMPARE(messages->texts().last(), QString("Re-Assigned to a NEW Investigator."));
    }

    // The request body line for line, and a request number linked to the
    // event as soon as it is known.
    void dasRequest()
    {
        UserCode = "OIC1";
        // These tables are not emptied between tests. The first request must get number 1, which
        // the checks below expect, so the old ones are removed here.
        sql("DELETE FROM K_DAS_V4");
        sql("DELETE FROM K_DASCHK_V4");
        sql("DELETE FROM K_USRCOM_V4");
        sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
        theft(760, "WORK PROG", "INV1", "OIC1", "AREA1", "BR1");
        // The break in this text is a real line break by the time it is stored, so the finding has
        // to come out as two lines in the request.
        sql("UPDATE M_INSURANCE2 SET InvestigationResults='r1\nr2', "
            "InvestigationMeasures='m1', OfficialComments='o1' WHERE INSURANCE_ID=760");
        // An empty text for the area manager's details: its heading and underline must still
        // appear, with one empty line beneath.
        sql("UPDATE M_INSURANCE3 SET NegDetails='', NoNegOfficialComments='d1' "
            "WHERE INSURANCE_ID=760");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 760, [&] {
            // Each underline is as long as the heading above it, colon included: "Investigator
            // Findings:" has 22 characters and "Manager/Director Comments:" has 26. The empty
            // lines count as well, down to the four at the end, so a line added to the body means
            // a line added here.
            QCOMPARE(editor.dasRequestBody(),
                     (QStringList{"This originated from the Rendak Module.",
                                  "",
                                  "Case Number is: NTH01760",
                                  "Official In Charge: OIC1",
                                  "",
                                  "Here is some details.",
                                  "Investigator: INV1",
                                  "Investigator Findings:",
                                  QString(22, '='),
                                  "r1",
                                  "r2",
                                  "",
                                  "Investigator Measures Taken:",
                                  QString(28, '='),
                                  "m1",
                                  "Official In Charge: OIC1",
                                  "",
                                  "Official In Charge Comments:",
                                  QString(28, '='),
                                  "o1",
                                  "",
                                  "Supervisor/Manager: AREA1",
                                  "",
                                  "Supervisor/Manager Comments:",
                                  QString(28, '='),
                                  "",
                                  "Manager/Director: BR1",
                                  "",
                                  "Manager/Director Comments:",
                                  QString(26, '='),
                                  "d1",
                                  "",
                                  "",
                                  "",
                                  ""}));
            // A cancelled request editor changes nothing; a stored request
            // is linked to the event at once.
            TestSupport::whenModal([](QDialog *) { frmDASedit->FnCancel->click(); });
            // The event was stored with request number 0, which the label shows as an empty text
            // and not as "0".
            click(editor.DASButton);
            QCOMPARE(editor.LabelDASReq->text(), QString(""));
            TestSupport::whenModal([](QDialog *) { frmDASedit->FnOK->click(); });
            click(editor.DASButton);
            QCOMPARE(editor.LabelDASReq->text(), QString("1"));
        }));
        // Closed without a save: the request stays linked.
        QCOMPARE(rows("SELECT DASReqNo FROM M_INSURANCE1"), (QList<QStringList>{{"1"}}));
        // The request is kept under the user who is signed in, here the official.
        QCOMPARE(rows("SELECT ReqNo, TheUserID FROM K_DAS_V4"),
                 (QList<QStringList>{{"1", "OIC1"}}));
    }

    // Pages scroll: the editor fits a 1366x768 screen, so the official's
    // page keeps its DAS request group in reach.
    void fitsSmallScreen()
    {
        theft(761, "WORK PROG", "INV1", "OIC1", "AREA1", "BR1");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 761, [&] {
            QVERIFY(editor.windowState() & Qt::WindowMaximized);
            // A layout cannot shrink below its minimum hint, so one page placed outside a scroll
            // area would push the whole editor taller. The limit of 700 leaves 68 of the 768 lines
            // for the window's title and the desktop's own bars.
            QVERIFY2(editor.minimumSizeHint().height() <= 700,
                     qPrintable(QString::number(editor.minimumSizeHint().height())));
        }));
    }

    // The asset list: add, update, cancel and delete through the dialog and
    // the page's buttons; ids continue over the whole table; the total
    // follows; the event's rand value waits for the next save; the empty
    // row of an event without assets cannot be changed or deleted; a delete
    // keeps what was typed on the other pages.
    void assets()
    {
        theft(770, "WORK PROG");
        // An asset of another event with id 5. New ids must go on from it, so the two assets added
        // below become 6 and 7, and nothing done here may touch this row.
        sql("INSERT INTO M_INSURANCE_ASSETS VALUES (5, 999, 'X', 1, 'other', '', '', '', 9)");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 770, [&] {
            QCOMPARE(editor.AssetGrid->rowCount(), 1);
            // The empty row: Update shows no dialog, Delete removes nothing.
            bool dialogShown = false;
            // A plain timer is used because no dialog is expected. Should one open after all, the
            // timer fires inside it and rejects it, so the test fails instead of hanging.
            // Otherwise processEvents() below runs the timer while the variable it refers to still
            // exists.
            QTimer::singleShot(0, [&] {
                dialogShown = frmAssets->isVisible();
                frmAssets->reject();
            });
            clickRow(editor.AssetGrid, 0);
            click(editor.fnUpd);
            click(editor.fnDel);
            QCoreApplication::processEvents();
            QVERIFY(!dialogShown);
            // The one row left is the asset of event 999.
            QCOMPARE(rows("SELECT COUNT(*) FROM M_INSURANCE_ASSETS"), (QList<QStringList>{{"1"}}));

            // One dialog instance serves every Add and Update, so each Add first checks that the
            // values of the previous use are gone: id 0, an empty number and this event's id. OK
            // is pressed in the handler, which lets the click on Add return.
            auto add = [&](const QString &number, int qty, const QString &description, int value) {
                TestSupport::whenModal([=](QDialog *) {
                    QCOMPARE(frmAssets->LabelType->text(), QString("ADD"));
                    QCOMPARE(frmAssets->LabelID->text(), QString("0"));
                    QCOMPARE(frmAssets->LabelInsuranceID->text(), QString("770"));
                    QCOMPARE(frmAssets->EditAssetNumber->text(), QString(""));
                    type(frmAssets->EditAssetNumber, number);
                    frmAssets->EditQuantity->setValue(qty);
                    type(frmAssets->EditDescription, description);
                    type(frmAssets->EditSerialNumber, "S-" + number);
                    type(frmAssets->EditRoomNo, "R1");
                    frmAssets->EditRandValue->setValue(value);
                    QTest::mouseClick(frmAssets->BitBtn1, Qt::LeftButton);
                });
                click(editor.fnAdd);
                TestSupport::drainModalChecks();
            };
            add("A1", 2, "Laptop", 1500);
            add("A2", 1, "Phone", 250);
            QCOMPARE(editor.AssetGrid->rowCount(), 2);
            // 1500 + 250: the quantity 2 of the laptop does not double its value.
            QCOMPARE(editor.LabelRandValue->text(), QString("1750"));

            // Update the second row: the dialog shows its values.
            clickRow(editor.AssetGrid, 1);
            TestSupport::whenModal([](QDialog *) {
                QCOMPARE(frmAssets->LabelType->text(), QString("UPDATE"));
                // Id 7 follows from the asset of the other event: 5 was taken, A1 became 6 and A2
                // became 7.
                QCOMPARE(frmAssets->LabelID->text(), QString("7"));
                QCOMPARE(frmAssets->EditDescription->toPlainText(), QString("Phone"));
                QCOMPARE(frmAssets->EditRandValue->value(), 250);
                frmAssets->EditRandValue->setValue(300);
                QTest::mouseClick(frmAssets->BitBtn1, Qt::LeftButton);
            });
            click(editor.fnUpd);
            TestSupport::drainModalChecks();
            // 1500 + 300 after the phone's new value.
            QCOMPARE(editor.LabelRandValue->text(), QString("1800"));
            // Cancel writes nothing.
            clickRow(editor.AssetGrid, 0);
            TestSupport::whenModal([](QDialog *) {
                // A value of 1 would bring the total down to 301 if Cancel let it through.
                frmAssets->EditRandValue->setValue(1);
                QTest::mouseClick(frmAssets->BitBtn2, Qt::LeftButton);
            });
            click(editor.fnUpd);
            TestSupport::drainModalChecks();
            QCOMPARE(editor.LabelRandValue->text(), QString("1800"));

            // Delete the first asset while the findings hold unsaved text.
            editor.MemoInvestigationResults->setPlainText("typed, not saved");
            clickRow(editor.AssetGrid, 0);
            click(editor.fnDel);
            QCOMPARE(editor.AssetGrid->rowCount(), 1);
            // 1800 less the laptop's 1500. The list is read again after the delete, but the other
            // pages must not be, or the text typed just before would be lost.
            QCOMPARE(editor.LabelRandValue->text(), QString("300"));
            QCOMPARE(editor.MemoInvestigationResults->toPlainText(), QString("typed, not saved"));
            // The user stays on the asset page. Loading the whole event again would have gone back
            // to the investigator's page.
            QCOMPARE(editor.PageControl->currentWidget(), editor.TabSheet4);
            // The assets are stored at once, while the total in the event's own row is still the 0
            // it was created with.
            QCOMPARE(rows("SELECT RandValue FROM M_INSURANCE1"), (QList<QStringList>{{"0"}}));
            click(editor.InvesUpdateButton); // the next save stores the total
            QCOMPARE(rows("SELECT RandValue FROM M_INSURANCE1"), (QList<QStringList>{{"300"}}));
            clickRow(editor.AssetGrid, 0);
            click(editor.fnDel);
            QCOMPARE(editor.AssetGrid->rowCount(), 1);
            // Deleting the last asset brings back the empty row: the count stays 1 and the id
            // column is blank.
            QCOMPARE(editor.AssetGrid->text(0, 7), QString(""));
            QCOMPARE(editor.LabelRandValue->text(), QString("0"));
        }));
        QCOMPARE(rows("SELECT ASSET_ID, INSURANCE_ID, RANDVALUE FROM M_INSURANCE_ASSETS "
                      "ORDER BY ASSET_ID"),
                 (QList<QStringList>{{"5", "999", "9"}}));
        // One message for the whole test: adding, changing and deleting assets raise none, and
        // neither do the two buttons on the empty row.
        QCOMPARE(messages->texts(), QStringList{"Updated Successfully."});
    }

    // Another workstation changed the event's assets after this editor listed
    // them: the Update stores the total of the assets stored when it
    // commits, and the list and the total beside "Rand Value" show them.
    void totalOfStoredAssets_data()
    {
        // "elsewhere" holds the statements of the other workstation, "assets" the number of rows
        // this event then has, and "total" the sum to be stored and shown. The event starts with
        // one asset worth 500.
        QTest::addColumn<QStringList>("elsewhere");
        QTest::addColumn<int>("assets");
        QTest::addColumn<QString>("total");
        const QString added = "INSERT INTO M_INSURANCE_ASSETS VALUES (12, 778, 'A12', 1, 'Phone', "
                              "'', '', '', 700)";
        // 500 + 700. A save that used the list as it was loaded would store 500.
        QTest::newRow("an asset added") << QStringList{added} << 2 << "1200";
        QTest::newRow("an asset deleted")
            << QStringList{"DELETE FROM M_INSURANCE_ASSETS WHERE ASSET_ID=11"} << 0 << "0";
        // Here the main row already holds 1200, while this editor loaded 0. The difference must
        // not be treated as another user's change to a field, because the total is worked out and
        // never typed.
        QTest::newRow("an asset added, their save stored the total")
            << QStringList{added, "UPDATE M_INSURANCE1 SET RandValue=1200"} << 2 << "1200";
    }

    void totalOfStoredAssets()
    {
        QFETCH(QStringList, elsewhere);
        QFETCH(int, assets);
        QFETCH(QString, total);
        theft(778, "WORK PROG");
        sql("INSERT INTO M_INSURANCE_ASSETS VALUES (11, 778, 'A11', 1, 'Drill', '', '', '', 500)");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 778, [&] {
            QCOMPARE(editor.LabelRandValue->text(), QString("500"));
            for (const QString &statement : elsewhere)
                EditorTest::otherWorkstation(statement);
            // Drops whatever was shown on opening, so that the list compared below belongs to the
            // save alone.
            messages->clear();
            click(editor.InvesUpdateButton);
            QCOMPARE(messages->texts(), QStringList{"Updated Successfully."});
            QCOMPARE(editor.LabelRandValue->text(), total);
            QCOMPARE(editor.AssetGrid->text(0, 7), assets ? QString("11") : QString());
            // Without assets the grid still has its one empty row, hence the lower limit of 1.
            QCOMPARE(editor.AssetGrid->rowCount(), qMax(assets, 1));
            // The total and the list changed on the screen during the save. That must not count as
            // the user's work, or closing would ask about changes nobody made.
            QVERIFY(!editor.HasUnsavedChanges());
        }));
        QCOMPARE(rows("SELECT RandValue FROM M_INSURANCE1"), (QList<QStringList>{{total}}));
    }

    // The event's rows deleted outside the program while the asset dialog
    // is open on Add: OK stores no asset and says so in the editors' words;
    // the dialog keeps what was typed.
    void assetAddOnEventGone()
    {
        theft(786, "WORK PROG");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 786, [&] {
            messages->clear();
            bool stillOpen = false;
            QString typed;
            TestSupport::whenModal([&](QDialog *) {
                type(frmAssets->EditAssetNumber, "A1");
                frmAssets->EditRandValue->setValue(900);
                // All four tables lose the event while the dialog is already open, so only a check
                // made at the moment of OK can notice it.
                for (const char *table :
                     {"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"})
                    EditorTest::otherWorkstation(
                        QString("DELETE FROM %1 WHERE INSURANCE_ID=786").arg(table));
                QTest::mouseClick(frmAssets->BitBtn1, Qt::LeftButton);
                // OK must leave the dialog open with its text, so both are read here, before
                // Cancel closes it and lets the click on Add return.
                stillOpen = frmAssets->isVisible();
                typed = frmAssets->EditAssetNumber->text();
                QTest::mouseClick(frmAssets->BitBtn2, Qt::LeftButton);
            });
            click(editor.fnAdd);
            TestSupport::drainModalChecks();
            QVERIFY(stillOpen);
            QCOMPARE(typed, QString("A1"));
            // The full wording is compared, since it tells the user that nothing was saved and
            // that the typed text is still there. The kind checked below makes it an error and not
            // a mere notice.
            QCOMPARE(messages->texts(),
                     QStringList{"This event is no longer in the database: it was deleted after "
                                 "you opened it. Nothing was saved; what you typed is still on "
                                 "the screen."});
            QCOMPARE(messages->shown().first().kind, Platform::MessageKind::Error);
        }));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_INSURANCE_ASSETS WHERE INSURANCE_ID=786"),
                 (QList<QStringList>{{"0"}}));
    }

    // An asset write holds its event's main row until it commits, as the
    // event's save does, so a save's stored total never misses it: another
    // workstation cannot lock the row meanwhile (the embedded database's
    // write transaction holds the whole file).
    void assetWriteHoldsEventRow()
    {
        theft(788, "WORK PROG");
        // If the hook were never called, this text would remain and the comparison would fail, so
        // a lock that was never tested cannot pass as held.
        QString probe = "not run";
        // Runs inside WriteAsset, after its statements and just before the commit, the last moment
        // at which the lock can be observed.
        KTransaction::BeforeCommitForTests = [&] {
            if (!TestSupport::isMariaDb()) {
                probe = "locked";
                return;
            }
            // NOWAIT makes the second connection fail at once if the row is held, where it would
            // otherwise wait for a commit that cannot come before this hook returns.
            try {
                EditorTest::otherWorkstation("SELECT INSURANCE_ID FROM M_INSURANCE1 WHERE "
                                             "INSURANCE_ID=788 FOR UPDATE NOWAIT");
                probe = "free";
            } catch (const KDbError &) {
                probe = "locked";
            }
        };
        // Written directly, without an editor, so the lock must come from WriteAsset itself. The
        // second argument asks for a new row and not for a change to an existing one.
        TAssetRow row;
        row.InsuranceId = 788;
        row.AssetNumber = "A88";
        row.RandValue = 5;
        WriteAsset(row, true);
        // The hook is shared by the whole program and refers to this test's local variable, so it
        // must be gone before the test ends.
        KTransaction::BeforeCommitForTests = nullptr;
        QCOMPARE(probe, QString("locked"));
        QCOMPARE(rows("SELECT ASSETNUMBER FROM M_INSURANCE_ASSETS WHERE INSURANCE_ID=788"),
                 (QList<QStringList>{{"A88"}}));
    }

    // A Delete that fails leaves the list marked to be read again: the next
    // Update of an asset shows it as stored now, not as listed before.
    void assetDeleteMarksListStale()
    {
        theft(789, "WORK PROG");
        sql("INSERT INTO M_INSURANCE_ASSETS VALUES (21, 789, 'A21', 1, 'Drill', '', '', '', 500)");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 789, [&] {
            // The row is chosen while the list is still good. The failed Delete must keep it
            // chosen, since Update is pressed later without another click on the grid.
            clickRow(editor.AssetGrid, 0);
            // The table out of reach for the moment: the Delete fails.
            sql("ALTER TABLE M_INSURANCE_ASSETS RENAME TO M_INSURANCE_ASSETS_AWAY");
            messages->clear();
            click(editor.fnDel);
            sql("ALTER TABLE M_INSURANCE_ASSETS_AWAY RENAME TO M_INSURANCE_ASSETS");
            // The failure is reported once. The table's name is put back before this check, so
            // that a failed check does not leave later tests without the table.
            QCOMPARE(messages->shown().size(), 1);
            QCOMPARE(rows("SELECT COUNT(*) FROM M_INSURANCE_ASSETS WHERE ASSET_ID=21"),
                     (QList<QStringList>{{"1"}}));
            // Changes the value behind the list's back: the grid was loaded with 500, so 650 in
            // the dialog can only come from a fresh read.
            EditorTest::otherWorkstation(
                "UPDATE M_INSURANCE_ASSETS SET RANDVALUE=650 WHERE ASSET_ID=21");
            int shown = -1;
            TestSupport::whenModal([&](QDialog *) {
                shown = frmAssets->EditRandValue->value();
                QTest::mouseClick(frmAssets->BitBtn2, Qt::LeftButton);
            });
            click(editor.fnUpd);
            TestSupport::drainModalChecks();
            QCOMPARE(shown, 650);
        }));
    }

    // Every value of the dialog as stored, the first id of an empty table,
    // and a description with line breaks.
    void assetRowsStored()
    {
        sql("DELETE FROM M_INSURANCE_ASSETS");
        theft(780, "WORK PROG");
        {
            // NextAssetId takes the lock as its argument, so an id cannot be asked for without
            // holding one; otherwise two workstations could get the same number. The braces
            // release the lock before WriteAsset stores its row below.
            const KeyLock lock(*DataWrapper->Queries[0]->ExecConnection, "M_INSURANCE_ASSETS");
            QCOMPARE(NextAssetId(lock), 1);
        }
        TAssetRow row;
        row.InsuranceId = 780;
        // The quote checks that texts do not break the statement they are stored with, and the
        // quantity of -2 that a negative number is kept as it is.
        row.AssetNumber = "A'1";
        row.Qty = -2;
        row.Description = "two\nlines";
        row.Serial = "S";
        row.BarCode = "";
        row.RoomNo = "R9";
        row.RandValue = 12;
        WriteAsset(row, true);
        // The asset got id 1 although the row carried none: a new asset is numbered while it is
        // stored. The empty bar code comes back as "" and not as "<null>".
        QCOMPARE(
            rows("SELECT * FROM M_INSURANCE_ASSETS"),
            (QList<QStringList>{{"1", "780", "A'1", "-2", "two\nlines", "S", "", "R9", "12"}}));
        const QList<TAssetRow> loaded = LoadAssets(780);
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded.first().Description, QString("two\nlines"));
        // Both ids must match for a delete. Asset 1 belongs to event 780, so naming 781 leaves it
        // in place.
        DeleteAsset(1, 781); // another event's id: nothing
        QCOMPARE(rows("SELECT COUNT(*) FROM M_INSURANCE_ASSETS"), (QList<QStringList>{{"1"}}));
    }

    // Opening shows the stored slots with Show and Delete on the filled ones
    // only, lists the event's own secure files (the first chosen) and says so;
    // the page keeps its place, its names and the 30-character boxes.
    void attachmentsOnOpen()
    {
        // The secure files are not emptied between tests, so this test clears them before and
        // after itself. A leftover row would raise the notice about secure files in another test
        // with the same event id.
        sql("DELETE FROM M_SECURE_ADDENDUMS");
        theft(740, "WORK PROG");
        // Slots 1 and 3 are filled and slot 2 is left out, so the buttons must follow each slot
        // and not just the number of files. Slot 3 has an empty description, which must not make
        // it count as empty.
        sql("UPDATE M_INSURANCE3 SET OtherFiles1='a.pdf', OtherDesc1='Invoice', "
            "OtherFiles3='c.doc', OtherDesc3='' WHERE INSURANCE_ID=740");
        sql("INSERT INTO M_SECURE_ADDENDUMS (EventID, TheFileName, TheFileDescription, "
            "TheFileBLOB) VALUES (740, 's.pdf', 'statement', 'x')");
        sql("INSERT INTO M_SECURE_ADDENDUMS (EventID, TheFileName, TheFileDescription, "
            "TheFileBLOB) VALUES (741, 'other.pdf', 'not ours', 'y')");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 740, [&] {
            TEditorAttachments *att = editor.Attachments;
            EditorTest::verifyAddendumUsable(editor, att);
            QCOMPARE(editor.PageControl->indexOf(editor.TabSheet3), 5);
            QCOMPARE(editor.PageControl->tabText(5), QString("Addendum"));
            QCOMPARE(editor.TabSheet3->objectName(), QString("TabSheet3"));
            QCOMPARE(editor.AddendumPages->objectName(), QString("PageControl2"));
            // The names of the pages and boxes are checked because other code may look them up by
            // name, as this test does with findChild.
            QCOMPARE(editor.AddendumPages->widget(0), editor.TabSheet11);
            QCOMPARE(editor.AddendumPages->widget(1), editor.TabSheet12);
            QCOMPARE(editor.AddendumPages->currentWidget(), editor.TabSheet11);
            QVERIFY(editor.TabSheet11->findChild<QWidget *>("Panel9"));
            // The arrays count from 0 and the names from 1: EditFile[0] is the box named
            // EditFile1.
            QCOMPARE(editor.TabSheet11->findChild<QLineEdit *>("EditFile1"), att->EditFile[0]);
            QCOMPARE(editor.TabSheet12->findChild<QWidget *>("SecureGrid"),
                     static_cast<QWidget *>(att->SecureGrid));
            QVERIFY(editor.findChild<QObject *>("OpenDialog1"));
            QVERIFY(editor.findChild<QObject *>("SecureOpenDialog"));
            QVERIFY(att->SecureOpenDialog != att->OpenDialog);
            QCOMPARE(att->EditFile[9]->property("maxLength").toInt(), 30);
            QCOMPARE(att->EditDesc[9]->property("maxLength").toInt(), 30);

            QString shown;
            // Two marks for each slot, Show and then Delete, with a dash for a disabled button.
            // The expected text has "SD" for slots 1 and 3 and dashes for the other eight.
            for (int i = 0; i < 10; ++i)
                shown += QString(att->Show[i]->isEnabled() ? "S" : "-") +
                         (att->Del[i]->isEnabled() ? "D" : "-");
            QCOMPARE(shown, QString("SD--SD--------------"));
            QCOMPARE(att->EditFile[0]->text(), QString("a.pdf"));
            QCOMPARE(att->EditDesc[0]->text(), QString("Invoice"));
            QCOMPARE(att->EditFile[2]->text(), QString("c.doc"));
            QCOMPARE(att->SecureGrid->rowCount(), 1);
            QCOMPARE(att->SecureGrid->text(0, 0), QString("s.pdf"));
            QCOMPARE(att->SecureGrid->text(0, 1), QString("statement"));
            // This counts from 1: the first secure file stands in grid row 0 and is selected as 1.
            QCOMPARE(att->SelectedSecureRow, 1);
        }));
        QCOMPARE(messages->texts(), QStringList{"A secure addendum has been detected."});
        sql("DELETE FROM M_SECURE_ADDENDUMS");
    }

    // Who may change the slots: flags of slot 1 (a stored file) in order:
    // boxes writable, attach, Show, Delete; then the secure View.
    void attachmentRights_data()
    {
        // "0011 1" reads: boxes shut, no attaching, but Show and Delete open for the stored file,
        // and the secure View open. That last flag is 1 in every row, so no role, status or mode
        // takes it away.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<bool>("oicAdd");
        QTest::addColumn<bool>("viewAddendum");
        QTest::addColumn<QString>("enabled");
        const QString open = "WORK PROG";
        QTest::newRow("investigator") << "INV1" << open << false << false << false << "1111 1";
        QTest::newRow("no role") << "NOBODY" << open << false << false << false << "1111 1";
        QTest::newRow("official") << "OIC1" << open << false << false << false << "0011 1";
        QTest::newRow("area manager") << "AREA1" << open << false << false << false << "0011 1";
        QTest::newRow("director") << "BR1" << open << false << false << false << "0011 1";
        // The flag opens the slots to the official and, in the next row, to the manager/director
        // too, so it is wider than the official alone.
        QTest::newRow("official, officials may add")
            << "OIC1" << open << false << true << false << "1111 1";
        QTest::newRow("director, officials may add")
            << "BR1" << open << false << true << false << "1111 1";
        QTest::newRow("investigator and official")
            << "BOTH" << open << false << false << false << "1111 1";
        // The flag is on here and still does not help: once the event is no longer open, the slots
        // cannot be written, even by its investigator.
        QTest::newRow("investigator, pending")
            << "INV1"
            << "CLOSEDPEND" << false << true << false << "0011 1";
        QTest::newRow("investigator, closed") << "INV1"
                                              << "CLOSED" << false << true << false << "0011 1";
        // View mode shuts Show as well, unless the parameter in the next row opens it. Delete
        // stays shut in both.
        QTest::newRow("view-only") << "INV1" << open << true << false << false << "0000 1";
        QTest::newRow("view-only, files may be shown")
            << "INV1" << open << true << false << true << "0010 1";
    }

    void attachmentRights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, viewOnly);
        QFETCH(bool, oicAdd);
        QFETCH(bool, viewAddendum);
        QFETCH(QString, enabled);
        GlobalParams->OICADDFlag = oicAdd;
        GlobalParams->ViewAddendumFlag = viewAddendum;
        const bool both = user == "BOTH";
        UserCode = both ? "INV1" : user;
        theft(742, status, "INV1", both ? "inv1" : "OIC1", "AREA1", "BR1");
        // A stored file in slot 1, so that its Show and Delete depend on the user's rights and not
        // on the slot being empty.
        sql("UPDATE M_INSURANCE3 SET OtherFiles1='a.pdf' WHERE INSURANCE_ID=742");
        TfrmUpdInsurance editor;
        QString got;
        // The result is kept and checked only after both flags are back to false. A QVERIFY around
        // the call would leave the function on failure and pass the flags on to later tests.
        const bool opened = open(
            editor, 742,
            [&] {
                TEditorAttachments *att = editor.Attachments;
                auto flag = [](bool on) { return on ? QChar('1') : QChar('0'); };
                // A box can be shut in two ways, disabled or read-only, and either one counts as
                // not writable.
                const bool writable =
                    att->EditFile[0]->isEnabled() && !att->EditFile[0]->isReadOnly();
                // Description and file name boxes always go together.
                QCOMPARE(att->EditDesc[9]->isEnabled() && !att->EditDesc[9]->isReadOnly(),
                         writable);
                got += flag(writable);
                got += flag(att->GetFile[0]->isEnabled());
                got += flag(att->Show[0]->isEnabled());
                got += flag(att->Del[0]->isEnabled());
                got += ' ';
                got += flag(att->SecureViewButton->isEnabled());
                QVERIFY(editor.TabSheet3->isEnabled());
            },
            viewOnly);
        GlobalParams->OICADDFlag = false;
        GlobalParams->ViewAddendumFlag = false;
        QVERIFY(opened);
        QCOMPARE(got, enabled);
    }

    // The save writes the twenty slot columns as the boxes show them, in the
    // same save as the event's other rows.
    void saveWritesSlots()
    {
        // No official is named, so a save by the investigator needs no more than the location and
        // classification chosen below.
        theft(744, "WORK PROG", "INV1", "", "AREA1", "");
        sql("UPDATE M_INSURANCE3 SET OtherFiles1='a.pdf', OtherDesc1='Invoice', "
            "OtherFiles3='c.doc', OtherDesc3='old' WHERE INSURANCE_ID=744");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 744, [&] {
            TEditorAttachments *att = editor.Attachments;
            choose(editor.ComboLoc, "Store");
            choose(editor.ComboInsProblem, "Burglary");
            editor.CheckCloseCaseNo->setChecked(true);
            // The cursor of a loaded single-line box stands at the end, so this adds to the stored
            // text and gives "Invoice March".
            type(att->EditDesc[0], " March");
            type(att->EditFile[1], "b.jpg");
            type(att->EditDesc[1], "Photo's");
            // Slot 3 had the description "old", so emptying it is a real change and stores "".
            // Slot 10 was NULL and is never touched, so it must stay NULL. The expected row holds
            // one of each.
            att->EditDesc[2]->clear();
            editor.PageControl->setCurrentWidget(editor.TabSheet3);
            click(editor.AddendumUpdateButton);
        }));
        QCOMPARE(messages->texts().value(0), QString("Updated Successfully."));
        // The quote in "Photo's" must survive, and the area manager's code from the same table
        // must not be lost when the slots are written.
        QCOMPARE(rows("SELECT OtherFiles1, OtherDesc1, OtherFiles2, OtherDesc2, OtherFiles3, "
                      "OtherDesc3, OtherFiles10, OtherDesc10, NegNameID FROM M_INSURANCE3"),
                 (QList<QStringList>{{"a.pdf", "Invoice March", "b.jpg", "Photo's", "c.doc", "",
                                      "<null>", "<null>", "AREA1"}}));
        QCOMPARE(rows("SELECT Status FROM M_INSURANCE1"), (QList<QStringList>{{"WORK PROG"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"1"}}));
    }

    // Another workstation changed a field the official left as loaded: the
    // official's save keeps their value. A request number this editor stored
    // by itself is no other user's change.
    void otherWorkstationsSave()
    {
        UserCode = "OIC1";
        theft(745, "WORK PROG", "INV1", "OIC1");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 745, [&] {
            // Writes the request number straight into the event's row while the editor is open.
            // The save that follows finds a row that differs from the one loaded and must
            // recognise this difference as its own.
            editor.StoreDasRequestNo(77);
            type(editor.EditOfficialComments, "seen");
            // The official never touches the name, so there is nothing to settle: the new value
            // stays stored and the editor takes it over.
            sql("UPDATE M_INSURANCE1 SET ComplainantName='Bo' WHERE INSURANCE_ID=745");
            messages->clear();
            click(editor.OICUpdateButton);
            // The question about a clash must not come up, neither for the name nor for the
            // request number.
            QVERIFY2(!messages->texts().join('\n').contains("Another user"),
                     qPrintable(messages->lastText()));
            // Their name is shown now, and said so in one line.
            QCOMPARE(editor.EditTheftName->text(), QString("Bo"));
            QCOMPARE(messages->lastText(), QString("These fields now show another user's change: "
                                                   "\"Name (Captured Information)\"."));
            // Saved again, the old name is not written either.
            editor.EditOfficialComments->moveCursor(QTextCursor::End);
            // The save has refreshed the fields, and typed keys go in at the cursor, so it is
            // moved to the end first. The result is "seen twice".
            type(editor.EditOfficialComments, " twice");
            click(editor.OICUpdateButton);
        }));
        QCOMPARE(rows("SELECT ComplainantName, DASReqNo FROM M_INSURANCE1"),
                 (QList<QStringList>{{"Bo", "77"}}));
        QCOMPARE(rows("SELECT OfficialComments FROM M_INSURANCE2"),
                 (QList<QStringList>{{"seen twice"}}));
        // One row for each of the two saves: neither was refused, and neither was stored twice.
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"2"}}));
    }

    void twoWorkstations_data() { EditorTest::twoWorkstationsData(false, true); }

    // Two workstations on one theft: different fields both stored, the same
    // field refused and settled by taking theirs, an untouched save no stop,
    // the values every save writes over NULL.
    void twoWorkstations()
    {
        QFETCH(QString, mode);
        UserCode = "OIC1";
        theft(746, "CAPTURED", "INV1", "OIC1");
        // X and Y are two separate fields, each given by the name of its box, the query that reads
        // its column and the caption by which a message names it. The location and its child add a
        // pair of lists that depend on each other.
        EditorTest::TwoStations t;
        t.x = "EditTheftName";
        t.selectX = "SELECT ComplainantName FROM M_INSURANCE1";
        t.namedX = "Name (Captured Information)";
        t.y = "EditTheftTel";
        t.selectY = "SELECT ComplainantTel FROM M_INSURANCE1";
        t.namedY = "Tel";
        t.location = "Yard";
        t.child = "Gate";
        t.childCode = "L2A";
        t.selectChild = "SELECT LocationID2 FROM M_INSURANCE4";
        t.selectEscalation = "SELECT EsculationDate FROM M_INSURANCE4";
        // The answers a save must leave behind where nothing was chosen. Three of them become N,
        // while the search is stored as an empty text, so that "not answered" differs from "No".
        t.definite = {{"M_INSURANCE1.DiligentSearch", ""},
                      {"M_INSURANCE1.RootCause", "N"},
                      {"M_INSURANCE1.OtherStaff", "N"},
                      {"M_INSURANCE1.SecurityResponsible", "N"}};
        EditorTest::twoWorkstations<TfrmUpdInsurance>(*messages, mode, 746, "Theft", t);
    }

    void closeAsksOnlyAfterAChange_data() { EditorTest::closeQuestionData(); }

    // The close question only after a real change, also over NULL columns.
    void closeAsksOnlyAfterAChange()
    {
        QFETCH(bool, nulls);
        // With only a main row, most columns are NULL and the three part rows are added on
        // opening. Neither may count as a change by the user, or every such event would ask on
        // closing.
        if (nulls)
            sql("INSERT INTO M_INSURANCE1 (INSURANCE_ID, Status, CaseNo) VALUES (747, "
                "'CAPTURED', 'NTH01747')");
        else
            theft(747, "WORK PROG", "INV1", "OIC1");
        EditorTest::closeAsksOnlyAfterAChange<TfrmUpdInsurance>(
            *messages, 747, "Theft", {"RadioPreview1", "RadioPrint", "RadioEmail"}, "BitBtn1",
            "EditTheftTel");
    }

    // An asset another workstation changed after the list was loaded here:
    // a field only they changed keeps their value; one both changed stops
    // OK, is named, and after taking theirs OK stores the rest typed. A
    // description stored with CR+LF, which the box shows with LF, is no
    // change of this user's.
    void assetChangedMeanwhile_data()
    {
        // "theirs" is the SET part of the other workstation's statement, made while the dialog is
        // open. "stored" lists quantity, room, rand value and description as they must end up. In
        // each row this user sets the quantity from 1 to 2 and the room to R1.
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("named"); // empty: OK goes through
        QTest::addColumn<QStringList>("stored");
        // The two users touched different fields, so both changes survive: 2 and R1 from here, 450
        // from there.
        QTest::newRow("another field") << "Drill"
                                       << "RANDVALUE=450"
                                       << "" << QStringList{"2", "R1", "450", "Drill"};
        // Both changed the quantity from 1, to 3 there and to 2 here. The message shows their
        // value first and then this user's. After theirs is taken, 3 is stored together with the
        // room typed here.
        QTest::newRow("the same field")
            << "Drill"
            << "QTY=3" << QString::fromUtf8("\"Quantity\": \"3\" \u2192 \"2\"")
            << QStringList{"3", "R1", "400", "Drill"};
        // Both changed the quantity to the same value, so there is nothing to ask and OK goes
        // through.
        QTest::newRow("the same value") << "Drill"
                                        << "QTY=2"
                                        << "" << QStringList{"2", "R1", "400", "Drill"};
        // The box turns CR+LF into LF, so its text differs from the stored one without any typing.
        // Compared naively, that would look like this user's change and clash with theirs.
        QTest::newRow("their description over CR+LF")
            << "Drill\r\nbit"
            << "DESCRIPTION='Drill bits'"
            << "" << QStringList{"2", "R1", "400", "Drill bits"};
    }

    void assetChangedMeanwhile()
    {
        QFETCH(QString, description);
        QFETCH(QString, theirs);
        QFETCH(QString, named);
        QFETCH(QStringList, stored);
        theft(775, "WORK PROG");
        sql("INSERT INTO M_INSURANCE_ASSETS VALUES (8, 775, 'A8', 1, '" + description +
            "', '', '', '', 400)");
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 775, [&] {
            clickRow(editor.AssetGrid, 0);
            bool stillOpen = false;
            QString shownQty;
            TestSupport::whenModal([&](QDialog *) {
                frmAssets->EditQuantity->setValue(2);
                frmAssets->EditRoomNo->setText("R1");
                // Made after the dialog has read the asset and before OK, the only time in which
                // the two can clash.
                sql("UPDATE M_INSURANCE_ASSETS SET " + theirs + " WHERE ASSET_ID=8");
                QTest::mouseClick(frmAssets->BitBtn1, Qt::LeftButton);
                // Still open means that OK was refused. The rows without a clash end here, as
                // there is no longer a dialog to press anything in.
                stillOpen = frmAssets->isVisible();
                if (!stillOpen)
                    return;
                // Their value taken; OK then stores it with the room typed.
                messages->answerNext(Platform::Yes);
                // Three presses in all: the first is refused, the second is answered with Yes and
                // takes over their value, and the third stores the result. The quantity is read
                // between the last two, when it must already show 3.
                QTest::mouseClick(frmAssets->BitBtn1, Qt::LeftButton);
                shownQty = frmAssets->EditQuantity->text();
                QTest::mouseClick(frmAssets->BitBtn1, Qt::LeftButton);
                // Closes the dialog if even the last OK was refused, so that the test fails on its
                // values and does not hang.
                if (frmAssets->isVisible())
                    frmAssets->reject();
            });
            click(editor.fnUpd);
            TestSupport::drainModalChecks();
            QCOMPARE(stillOpen, !named.isEmpty());
            if (!named.isEmpty()) {
                QVERIFY2(messages->texts().join('\n').contains(named),
                         qPrintable(messages->lastText()));
                QCOMPARE(shownQty, QString("3"));
            }
        }));
        // Without a WHERE, since the asset table was empty before this test and holds only this
        // asset.
        QCOMPARE(rows("SELECT QTY, ROOMNO, RANDVALUE, DESCRIPTION FROM M_INSURANCE_ASSETS"),
                 (QList<QStringList>{stored}));
    }

    // Texts another client stored that the dialog's fields cannot show as
    // stored (an asset number at the column's full width holding emoji,
    // CR+LF and trailing blanks, NULL) stay byte for byte when the user
    // changes only the serial number; the fields show them whole.
    void assetUntouchedFieldsStayAsStored()
    {
        theft(776, "WORK PROG");
        const QString number =
            QString::fromUtf8("\U0001F600A\U0001F600B\U0001F600") + QString(25, 'n');
        // QString counts UTF-16 units, in which each of the three emoji takes two: 6 + 2 letters +
        // 25 = 33. Counted as characters it is 3 + 2 + 25 = 30, so a box limited by units would
        // cut the number short.
        QCOMPARE(number.size(), 33); // 30 characters as the column counts them
        TKAVIQuery &q = *DataWrapper->Queries[2];
        // The texts are passed as parameters, so the emoji, line breaks and trailing blanks reach
        // the table without going through the text of the statement. ROOMNO is set to NULL in the
        // statement itself.
        q.ExecuteSql("INSERT INTO M_INSURANCE_ASSETS (ASSET_ID, INSURANCE_ID, ASSETNUMBER, QTY, "
                     "DESCRIPTION, SERIAL, BARCODE, ROOMNO, RANDVALUE) VALUES (9, 776, ?, 1, ?, "
                     "'S1', ?, NULL, 400)",
                     {number, "Drill  \r\nbit\r\n\r\n  ", "B1   "});
        q.CloseQuery();
        // HEX makes every byte count: a lost blank, or a CR dropped from a line break, would be
        // hard to see in plain text. The room is read as it is, so that NULL can be told from an
        // empty text.
        const QString select =
            "SELECT HEX(ASSETNUMBER), HEX(DESCRIPTION), HEX(BARCODE), ROOMNO, QTY, RANDVALUE, "
            "INSURANCE_ID FROM M_INSURANCE_ASSETS WHERE ASSET_ID=9";
        const QList<QStringList> untouched = rows(select);
        // Makes sure that the starting point is right: the room really is NULL before the dialog
        // has had a chance to change it.
        QCOMPARE(untouched.value(0).value(3), QString("<null>"));
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 776, [&] {
            clickRow(editor.AssetGrid, 0);
            QString shown;
            TestSupport::whenModal([&](QDialog *) {
                shown = frmAssets->EditAssetNumber->text();
                // Selecting the old text first makes the typed keys replace it, so S1 becomes S2
                // and not a mixture of both.
                frmAssets->EditSerialNumber->selectAll();
                type(frmAssets->EditSerialNumber, "S2");
                QTest::mouseClick(frmAssets->BitBtn1, Qt::LeftButton);
                if (frmAssets->isVisible())
                    frmAssets->reject();
            });
            click(editor.fnUpd);
            TestSupport::drainModalChecks();
            QCOMPARE(shown, number);
        }));
        // Fields that cannot show their stored text exactly must not be taken for changes, so no
        // question or warning may appear.
        QCOMPARE(messages->texts(), QStringList());
        QCOMPARE(rows("SELECT SERIAL FROM M_INSURANCE_ASSETS WHERE ASSET_ID=9"),
                 (QList<QStringList>{{"S2"}}));
        // The same bytes as before the dialog was opened. This holds only if OK writes the fields
        // the user changed and leaves the others out.
        QCOMPARE(rows(select), untouched);
    }
};

// Supplies main() with an application object, then runs the private slots as tests. The include
// below is needed because the class with Q_OBJECT is declared in a source file and not in a
// header, so its generated code has to be compiled here.
QTEST_MAIN(TestUpdInsurance)
#include "tst_updinsurance.moc"
