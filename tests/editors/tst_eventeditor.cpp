/*
 * Drives the shared event editor base through a small subclass against a fresh database, checking
 * both the widgets and the stored rows. A typical test seeds a complaint, opens the editor and
 * does its clicks inside a callback that runs while the editor is shown; the rows and recorded
 * messages are compared after it has closed. On opening, loadMainRow() and then loadPartRows()
 * fill the widgets; on saving, checkSave() may refuse and saveStatements() turns the widgets back
 * into updates. The tests share one database, whose lookup rows are seeded once, so init() and
 * cleanup() must bracket each case.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EventEditor.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "procedures/DASedit.h"
#include "services/Commontrn.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/SendEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using EditorTest::choose;
using TestSupport::FreshDatabase;

namespace {

// A small editor of the complaint tables that has only what the shared base
// needs: two persons, the zone and site, the code lists, one long text, an
// investigation page with its "Update" button and an addendum page with its own.
class TTestEditor : public TEventEditor
{
public:
    // Static because the constructor passes its result to the base class, before any member of
    // this object exists. The tests compare the captions, the audit action, the success text and
    // the help file literally, so a change here must be made there too.
    static TEditorFamily family()
    {
        TEditorFamily f;
        f.MainTable = "M_COMPLAINT";
        f.KeyColumn = "COMPLAINT_ID";
        // An event that lacks a row in one of these tables gets one holding only its id when it is
        // opened, as opensEvent() checks.
        f.PartTables = {"M_COMPLAINT2", "M_COMPLAINT3"};
        // The base writes the stage dates and day counts of this table itself. saveStatements()
        // sets only CloseTime here, yet the tests find WorkInProgressDate and the day counts
        // changed after a save.
        f.TimeLineTable = "M_COMPLAINT3";
        f.Caption = "Test Editor";
        f.ViewOnlyCaption = "Test Editor  --VIEW MODE ONLY";
        f.AuditAction = "Test Updated";
        f.SuccessText = "Updated Successfully.";
        f.TableTag = "M_COMPLAINT";
        f.HelpFile = "8.TXT";
        return f;
    }

    // Builds the widgets first and registers them with the base at the end. The registering calls
    // take the pointers as they are at that moment, so a widget must be created before the call
    // that names it.
    TTestEditor() : TEventEditor(family())
    {
        // Expects the page to have a layout already: without one, page->layout() is null and the
        // call on it would crash.
        auto label = [this](const char *name, QWidget *page) {
            auto *l = new QLabel(page);
            l->setObjectName(name);
            page->layout()->addWidget(l);
            return l;
        };
        PageInves = new QWidget;
        PageInves->setObjectName("PageInves");
        // A layout constructed with a widget installs itself on that widget, so the object needs
        // no variable. It has to come before the first label() call.
        new QVBoxLayout(PageInves);
        LabelZone = label("LabelZone", PageInves);
        LabelZoneCode = label("LabelZoneCode", PageInves);
        LabelSite = label("LabelSite", PageInves);
        LabelSiteCode = label("LabelSiteCode", PageInves);
        LabelInvestigator = label("LabelInvestigator", PageInves);
        LabelOfficial = label("LabelOfficial", PageInves);
        LabelEscDate = label("LabelEscDate", PageInves);
        // The loop runs over the addresses of the members, so each new box is stored in the member
        // itself. A list of the plain pointers would hold copies and leave the members unset.
        for (QComboBox **combo :
             {&ComboLoc, &ComboLocChild, &ComboInsProblem, &ComboInsProblemChild}) {
            *combo = new QComboBox(PageInves);
            PageInves->layout()->addWidget(*combo);
        }
        ComboLoc->setObjectName("ComboLoc");
        ComboLocChild->setObjectName("ComboLocChild");
        ComboInsProblem->setObjectName("ComboInsProblem");
        ComboInsProblemChild->setObjectName("ComboInsProblemChild");
        MemoAnalysis = new QTextEdit(PageInves);
        MemoAnalysis->setObjectName("MemoAnalysis");
        PageInves->layout()->addWidget(MemoAnalysis);
        // The groups are inherited, not created here. Adding them to the layout also makes the
        // page their parent, so a disabled page disables them with it; the checks on GroupRating
        // therefore depend on the page being enabled.
        PageInves->layout()->addWidget(GroupClose);
        PageInves->layout()->addWidget(GroupRating);
        // The element type is spelled out because pointers to different widget classes do not
        // deduce to one list type.
        for (QWidget *shared : std::initializer_list<QWidget *>{
                 EditRating, GroupSpawn, LabelDASReq, PanelTimeLines, GroupRatingCountDown})
            PageInves->layout()->addWidget(shared);
        InvesUpdateButton = new QPushButton("Update", PageInves);
        InvesUpdateButton->setObjectName("InvesUpdateButton");
        PageInves->layout()->addWidget(InvesUpdateButton);
        // This page gets no layout, and further down it is not registered as a data page. It
        // therefore stays enabled in view-only mode while its button, registered separately, is
        // disabled.
        PageAddendum = new QWidget;
        PageAddendum->setObjectName("PageAddendum");
        AddUpdateButton = new QPushButton("Update", PageAddendum);
        AddUpdateButton->setObjectName("AddUpdateButton");
        PageControl->addTab(PageInves, "Investigation");
        PageOfficial = new QWidget;
        PageOfficial->setObjectName("PageOfficial");
        PageControl->addTab(PageOfficial, "Official");
        PageControl->addTab(PageAddendum, "Addendum");

        // The boxes go in as parent and child pairs, location first and then problem. TEventCodes
        // lists its codes in the same order, as in {"L1", "L1B", "P2", "P2A"}.
        codeLists = new EditorFields::TCodeLists(ComboLoc, ComboLocChild, ComboInsProblem,
                                                 ComboInsProblemChild, this);
        // The address of the role flag is handed over so that the base can set it once the person
        // is loaded. With INV1 as user and INV1 shown as investigator, IsInvestigator becomes
        // true, which checkSave() then reads.
        addPerson(LabelInvestigator, &IsInvestigator, "M_COMPLAINT", "InsidentInvestigator");
        addPerson(LabelOfficial, &IsOfficial, "M_COMPLAINT", "OfficialInCharge");
        // Re-assignment writes the finder's choice into these labels, and saveStatements() reads
        // the two code labels back. Swapping a description label with its code label would store
        // the description.
        setZoneSiteLabels(LabelZone, LabelZoneCode, LabelSite, LabelSiteCode, LabelInvestigator);
        // The page shown first follows the user's role: INV1 lands on PageInves in opensEvent(),
        // OIC1 on PageOfficial in viewOnly().
        setRolePages(PageInves, PageOfficial);
        // Data pages are the ones disabled as a whole in view-only mode.
        addDataPage(PageOfficial);
        addDataPage(PageInves);
        // The last argument is added to the shade of that colour. With ColOrange 3 and ColGreen 2,
        // opensEvent() expects shade 3 for both panels: 3 + 0 and 2 + 1.
        addColouredPanel(PageInves, "ORANGE");
        addColouredPanel(PageAddendum, "GREEN", 1);
        // A registered button runs the save and is disabled in view-only mode. Both buttons start
        // the same save of the whole event, whichever page they are on.
        addUpdateButton(InvesUpdateButton);
        addUpdateButton(AddUpdateButton);
    }

    QWidget *PageInves, *PageOfficial, *PageAddendum;
    QLabel *LabelZone, *LabelZoneCode, *LabelSite, *LabelSiteCode;
    QLabel *LabelInvestigator, *LabelOfficial, *LabelEscDate;
    QComboBox *ComboLoc, *ComboLocChild, *ComboInsProblem, *ComboInsProblemChild;
    QTextEdit *MemoAnalysis;
    QPushButton *InvesUpdateButton, *AddUpdateButton;
    // Makes saveStatements() name a column that M_COMPLAINT2 lacks, so the database refuses the
    // second of the three updates. It is read at each save, so it can be set at any time before
    // the click.
    bool BreakSecondUpdate = false;
    // The second UPDATE names the event by a second key too: the save cannot
    // tell which row it changes.
    bool SecondKeyUpdate = false;
    // Lets codeLookups() work on the lists directly, with no event opened.
    EditorFields::TCodeLists *lists() const { return codeLists; }
    // Filled in two halves: loadMainRow() reads ProblemCode, and loadPartRows() reads the other
    // three and then shows all four.
    EditorFields::TEventCodes LoadedCodes;

protected:
    // Returns false when no row has this id; the opening then stops with "Nothing to select."
    // Column numbers count from 1 in the order of the SELECT, so a column inserted in the middle
    // shifts the numbers used below.
    bool loadMainRow(int id) override
    {
        // The same query object serves both load methods, so whatever statement it still holds is
        // closed before new SQL is set.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT Status, Region, Site, InsidentInvestigator, OfficialInCharge, "
                     "Parent_ID, Rating1, Rating2, Analysis, ProblemDescription "
                     "FROM M_COMPLAINT WHERE COMPLAINT_ID=?");
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        if (!q.Fetch())
            return false;
        LoadedStatus = q.ColumnString(1);
        LabelZoneCode->setText(q.ColumnString(2));
        LabelSiteCode->setText(q.ColumnString(3));
        LabelZone->setText(ZoneDescription(q.ColumnString(2)));
        LabelSite->setText(SiteDescription(q.ColumnString(2), q.ColumnString(3)));
        // The investigator named by the site wins over the stored one, which is the fallback. A
        // stored "inv1" at NTH01 is shown as "INV1"; at a site without a row, a stored "INV2"
        // stays.
        setLoadedPerson(LabelInvestigator,
                        SiteInvestigator(q.ColumnString(2), q.ColumnString(3), q.ColumnString(4)));
        setLoadedPerson(LabelOfficial, q.ColumnString(5));
        MemoAnalysis->setPlainText(q.ColumnString(9));
        LoadedCodes.ProblemCode = q.ColumnString(10);
        // Copied out before the ratings are shown, so showLinkedEvents() does not depend on the
        // query still standing on this row. A parent of 0 means that the event has none.
        const int parent = q.ColumnInteger(6);
        showRatings(q.ColumnInteger(7), q.ColumnInteger(8));
        showLinkedEvents(parent);
        return true;
    }

    // Relies on loadMainRow() having run, because the problem code comes from the main row. A part
    // row that holds only the id gives empty codes and an empty time line, so ComboLoc shows
    // nothing chosen.
    void loadPartRows(int id) override
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT LOCATIONID, LocationID2, ProblemDescription2 FROM M_COMPLAINT2 "
                     "WHERE COMPLAINT_ID=?");
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        q.Fetch();
        LoadedCodes.LocationId = q.ColumnString(1);
        LoadedCodes.LocationId2 = q.ColumnString(2);
        LoadedCodes.ProblemCode2 = q.ColumnString(3);
        // Called only once all four codes are known, because a child box is filled from the code
        // of its parent.
        codeLists->Show(LoadedCodes);
        q.CloseQuery();
        q.SetSQLText(
            "SELECT CaptureDate, CaptureDays, WorkInProgressDate, WorkInProgressDays, "
            "ClosePendDate, ClosePendDays, CloseDate FROM M_COMPLAINT3 WHERE COMPLAINT_ID=?");
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        q.Fetch();
        // Dates and day counts alternate in stage order, and the close date stands last without a
        // count. A date that is not in year/month/day form, such as "10/03/2024", becomes empty
        // instead of stopping the load.
        LoadedTimeLine = TTimeLine::FromStored(
            q.ColumnString(1), q.ColumnInteger(2), q.ColumnString(3), q.ColumnInteger(4),
            q.ColumnString(5), q.ColumnInteger(6), q.ColumnString(7));
    }

    // The location is demanded from the event's investigator only; another user can save with the
    // box empty. RefuseSave() is given the box so that the page holding it can be brought to the
    // front, even when the save was started from the addendum page.
    bool checkSave() override
    {
        if (IsInvestigator && ComboLoc->currentText().isEmpty())
            return RefuseSave("Location", ComboLoc);
        return true;
    }

    // The statements are run together: if one fails, none of them leaves a trace. The one that the
    // test flags spoil stands in the middle, so failedSaveWritesNothing() also covers the main
    // row's update listed before it.
    QList<KRowStatement> saveStatements(const TSaveContext &c) override
    {
        KRowStatement second = KRowStatement::Update("M_COMPLAINT2");
        // Each flag spoils a different part of the statement: this one the columns it sets,
        // SecondKeyUpdate its condition. With the latter, the columns set are the usual ones, so
        // the refusal can come only from the two keys.
        if (BreakSecondUpdate)
            second.set("NoSuchColumn", c.Codes.LocationId);
        else
            second.set("LOCATIONID", c.Codes.LocationId)
                .set("LocationID2", c.Codes.LocationId2)
                .set("ProblemDescription2", c.Codes.ProblemCode2);
        // Zone and site are stored from the code labels, not from the descriptions. Status, codes,
        // rating and request number come from the context that the base worked out before this
        // call. An empty request number ends up as null: saving a typed text leaves DASReqNo null,
        // while "7" in the label is stored as 7.
        return {
            KRowStatement::Update("M_COMPLAINT")
                .set("Status", c.Status.Status)
                .set("Region", LabelZoneCode->text())
                .set("Site", LabelSiteCode->text())
                .set("InsidentInvestigator", LabelInvestigator->text())
                .set("OfficialInCharge", LabelOfficial->text())
                .set("ProblemDescription", c.Codes.ProblemCode)
                .set("Analysis", MemoAnalysis->toPlainText())
                .set("Rating2", c.RatingId)
                .set("DASReqNo", c.DasRequestNo)
                .where("COMPLAINT_ID", c.Id),
            SecondKeyUpdate ? second.where("COMPLAINT_ID", c.Id).where("Site", "NTH01")
                            : second.where("COMPLAINT_ID", c.Id),
            KRowStatement::Update("M_COMPLAINT3")
                .set("CloseTime", c.Status.CloseTime)
                .where("COMPLAINT_ID", c.Id),
        };
    }

    QStringList dasRequestBody() const override { return {"Case " + CaseNumber()}; }
};

} // namespace

// The shared editor base driven through a small editor: opening, view-only,
// the save with its rows, audit row, message, notices and time line, and the
// hand-offs through the finders.
class TestEventEditor : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // A complaint with its three rows, captured on captureDate at zone NTH,
    // site NTH01; investigator and official as given.
    void complaint(int id, const QString &status, const QString &captureDate,
                   const QString &investigator = "INV1", const QString &official = "",
                   const QString &wipDate = "", const QString &pendDate = "")
    {
        // The first arg() replaces both places marked %1, so id 504 also gives the case number
        // NTH01504. The three texts go in with one call, so a percent sign in one of them is not
        // taken for a later marker. Both ratings are 1, which counts as not yet changed and leaves
        // the rating group enabled.
        sql(QString("INSERT INTO M_COMPLAINT (COMPLAINT_ID, Status, CaseNo, Region, Site, "
                    "InsidentInvestigator, OfficialInCharge, Parent_ID, Rating1, Rating2, "
                    "ProblemDescription, Analysis) VALUES (%1, '%2', 'NTH01%1', 'NTH', 'NTH01', "
                    "'%3', '%4', 0, 1, 1, 'P1', 'found')")
                .arg(id)
                .arg(status, investigator, official));
        sql(QString("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, LOCATIONID, LocationID2, "
                    "ProblemDescription2) VALUES (%1, 'L1', 'L1B', 'P1A')")
                .arg(id));
        // A date left out is stored as an empty string, whereas CloseDate and CloseTime are not
        // named and stay null. closeRadios() evens out that difference before it compares.
        sql(QString("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate, WorkInProgressDate, "
                    "ClosePendDate, CaptureDays, WorkInProgressDays, ClosePendDays) "
                    "VALUES (%1, '%2', '%3', '%4', 0, 0, 0)")
                .arg(id)
                .arg(captureDate, wipDate, pendDate));
    }

    // Opens the editor on id as the event list does and runs steps while it is shown.
    static bool open(TTestEditor &editor, int id, const std::function<void()> &steps,
                     bool viewOnly = false)
    {
        // Returns false, without running steps, when the event cannot be opened. A QCOMPARE that
        // fails inside steps leaves only the lambda, not the test, so the checks after open()
        // still run.
        return EditorTest::open(editor, id, "Complaint", steps, viewOnly);
    }

private Q_SLOTS:
    // Runs once before the first test. The rows seeded here are lookup data that the tests only
    // read.
    void initTestCase()
    {
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_REGION VALUES ('STH', 'South', 'OIC1', 'OIC2')");
        // The last column names the site's investigator, and the three southern sites give
        // reassignment() its three cases: STH01 has another investigator, STH02 has the one
        // already shown, and STH03 has none. The column before it is the site manager, whom
        // escalation() expects to be offered.
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        sql("INSERT INTO M_SITE VALUES ('STH01', 'STH', 'South Depot', 'OIC2', 'INV2')");
        sql("INSERT INTO M_SITE VALUES ('STH02', 'STH', 'South Gate', 'OIC2', 'INV1')");
        sql("INSERT INTO M_SITE VALUES ('STH03', 'STH', 'South Annex', 'OIC2', '')");
        addUsers({"INV1", "INV2", "OIC1", "OIC2"});
        addRatings();
        // Descriptions with a quote and a "?" in them.
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store ''A''?')");
        sql("INSERT INTO M_LOCATION VALUES ('L2', 'Yard')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L1', 'L1A', 'Shelf ?')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L1', 'L1B', 'O''Neill''s bay')");
        // Repeats the description of the parent L1 as a child of L2, so a lookup that mixed up the
        // two levels would find the wrong code.
        sql("INSERT INTO M_LOCATION2 VALUES ('L2', 'L2A', 'Store ''A''?')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Spill ?')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P2', 'Theft')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P1', 'P1A', 'Oil ''n'' water')");
        // Same description as P1A under the other parent. Only a lookup that also takes the parent
        // into account can tell P2A from P1A.
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P2', 'P2A', 'Oil ''n'' water')");
        // An empty text means that the fixture is ready; otherwise the text says what failed and
        // becomes the failure message of the whole run.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
    }

    void cleanupTestCase() { tearDown(); }

    void init()
    {
        // These tables must be empty when a test starts, because many checks read them without a
        // WHERE and expect exactly the rows of their own event.
        startCase({"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3", "M_EMAIL", "K_SYSTEM_AUDIT"});
    }

    void cleanup() { endCase(); }

    // The opening contract: labels, caption, the loaded fields, the part rows
    // of an event that lacks them, and the page of the user's role.
    void opensEvent()
    {
        // No part rows are inserted, and the two ratings differ, so the rating counts as changed.
        // The expected number NTH01501 is the site code followed by the id. The investigator is
        // stored in lower case so that the label shows whether the site's spelling replaced it.
        sql("INSERT INTO M_COMPLAINT (COMPLAINT_ID, Status, Region, Site, InsidentInvestigator, "
            "OfficialInCharge, Parent_ID, Rating1, Rating2, ProblemDescription) VALUES "
            "(501, 'WORK PROG', 'NTH', 'NTH01', 'inv1', 'OIC1', 0, 1, 2, 'P1')");
        TTestEditor editor;
        const bool opened = open(editor, 501, [&] {
            QCOMPARE(editor.windowTitle(), QString("Test Editor"));
            QCOMPARE(editor.LabelCaseNumber->text(), QString("NTH01501"));
            QCOMPARE(editor.LabelID->text(), QString("501"));
            QVERIFY(editor.LabelID->isHidden());
            QCOMPARE(editor.LabelInsDesc->text(), QString("Complaint"));
            QCOMPARE(editor.LabelZone->text(), QString("North"));
            QCOMPARE(editor.LabelSite->text(), QString("North Plant"));
            QCOMPARE(editor.LabelInvestigator->text(), QString("INV1")); // the site's
            QVERIFY(editor.IsInvestigator);
            QVERIFY(!editor.IsOfficial);
            QCOMPARE(editor.ComboInsProblem->currentText(), QString("Spill ?"));
            // The location codes belong to the part row, which was only just created and is empty.
            // The problem above comes from the main row and is therefore shown.
            QCOMPARE(editor.ComboLoc->currentIndex(), -1);
            QVERIFY(editor.CheckCloseCaseNo->isChecked());
            QCOMPARE(editor.PageControl->currentWidget(), editor.PageInves);
            QVERIFY(editor.PageInves->isEnabled());
            QVERIFY(editor.InvesUpdateButton->isEnabled());
            QCOMPARE(editor.EditRating->text(), QString("Low"));
            QCOMPARE(editor.ComboRating->currentText(), QString("High"));
            QVERIFY(!editor.GroupRating->isEnabled()); // changed once already
            QVERIFY(editor.GroupSpawn->isHidden());    // no parent, no children
            QCOMPARE(editor.LabelParentEvent->text(), QString("No Parent"));
            // The time line as loaded: the part row was new, so it is empty.
            QCOMPARE(editor.LabelCaptureDate->text(), QString(""));
            QCOMPARE(editor.LabelWIPDays->text(), QString("0"));
            // Every activation colours the panels in the parameters' shades.
            GlobalParams->ColOrange = 3;
            GlobalParams->ColGreen = 2;
            // Called by hand because the shades were changed after the editor had been activated
            // on opening.
            editor.FormActivate();
            QCOMPARE(editor.PageInves->palette().color(QPalette::Window),
                     PaletteColor("ORANGE", 3));
            QCOMPARE(editor.PageAddendum->palette().color(QPalette::Window),
                     PaletteColor("GREEN", 3));
            // Cleared before each of the two ways to ask for help, so the second check cannot pass
            // on the value left by the first.
            HelpFileName.clear();
            QTest::mouseClick(editor.cmdHelp, Qt::LeftButton);
            QCOMPARE(HelpFileName, QString("8.TXT"));
            HelpFileName.clear();
            // A keyboard shortcut works only in the active window, and a test run does not make
            // the editor active by itself.
            QApplication::setActiveWindow(&editor);
            QTest::keyClick(&editor, Qt::Key_F1);
            QCOMPARE(HelpFileName, QString("8.TXT"));
        });
        QVERIFY(opened);
        // The missing part rows were inserted holding only the id.
        QCOMPARE(rows("SELECT COMPLAINT_ID, CaptureDate FROM M_COMPLAINT3"),
                 (QList<QStringList>{{"501", "<null>"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_COMPLAINT2"), (QList<QStringList>{{"1"}}));
        QVERIFY(messages->texts().isEmpty());
    }

    // The time-line page and the linked events of a child: its parent
    // described, itself and its sibling listed.
    void timeLineAndLinkedEvents()
    {
        complaint(520, "WORK PROG", "2024/03/01");
        complaint(521, "CLOSEDPEND", "2024/03/02", "INV1", "", "2024/03/04", "2024/03/06");
        complaint(522, "CAPTURED", "2024/03/03");
        // complaint() stores zero counts, so the ones to be shown are set here. They fit the
        // dates: March 2 to 4 and March 4 to 6 are two days each. The pending count stays 0
        // although today is March 10 in these tests, which shows that opening displays the stored
        // counts and does not work them out anew.
        sql("UPDATE M_COMPLAINT3 SET CaptureDays=2, WorkInProgressDays=2 WHERE COMPLAINT_ID=521");
        sql("UPDATE M_COMPLAINT SET Parent_ID=520 WHERE COMPLAINT_ID IN (521, 522)");
        TTestEditor editor;
        QVERIFY(open(editor, 521, [&] {
            QCOMPARE(editor.LabelCaptureDate->text(), QString("2024/03/02"));
            QCOMPARE(editor.LabelCaptureDays->text(), QString("2"));
            QCOMPARE(editor.LabelWIPDate->text(), QString("2024/03/04"));
            QCOMPARE(editor.LabelWIPDays->text(), QString("2"));
            QCOMPARE(editor.LabelClosedPendDate->text(), QString("2024/03/06"));
            QCOMPARE(editor.LabelClosedPendDays->text(), QString("0"));
            QCOMPARE(editor.LabelClosedDate->text(), QString(""));
            QVERIFY(editor.CheckCloseCaseYesCosts->isChecked());
            QVERIFY(editor.GroupRating->isEnabled()); // current rating still the captured one
            QCOMPARE(editor.LabelParentEvent->text(), QString("520, Complaint, WORK PROG"));
            QVERIFY(!editor.GroupSpawn->isHidden());
            QCOMPARE(editor.ProfGridEvents->rowCount(), 2);
            // The order of the grid's rows is not part of the contract, so the ids are sorted
            // before the comparison.
            QStringList ids;
            for (int r = 0; r < 2; ++r)
                ids << editor.ProfGridEvents->item(r, 0)->text();
            ids.sort();
            QCOMPARE(ids, (QStringList{"521", "522"}));
        }));
        // A parent lists its children.
        TTestEditor parent;
        // The parent's grid holds its two children without the parent itself, while a child's grid
        // lists the child along with its sibling.
        QVERIFY(open(parent, 520, [&] {
            QCOMPARE(parent.LabelParentEvent->text(), QString("No Parent"));
            QVERIFY(!parent.GroupSpawn->isHidden());
            QCOMPARE(parent.ProfGridEvents->rowCount(), 2);
        }));
    }

    // View-only: the caption's mark, the data pages and every "Update" button
    // disabled, the addendum page still enabled.
    void viewOnly()
    {
        // The official is stored in lower case and the user code is in upper case, so landing on
        // the official page also proves that case does not matter when the role is found.
        complaint(502, "WORK PROG", "2024/03/01", "INV1", "oic1");
        // Set before opening, because the role flags and the first page are decided while the
        // event loads.
        UserCode = "OIC1";
        TTestEditor editor;
        QVERIFY(open(
            editor, 502,
            [&] {
                QCOMPARE(editor.windowTitle(), QString("Test Editor  --VIEW MODE ONLY"));
                QCOMPARE(editor.PageControl->currentWidget(), editor.PageOfficial); // OIC1's role
                QVERIFY(!editor.PageOfficial->isEnabled());
                QVERIFY(!editor.PageInves->isEnabled());
                QVERIFY(editor.PageAddendum->isEnabled());
                QVERIFY(!editor.InvesUpdateButton->isEnabled());
                QVERIFY(!editor.AddUpdateButton->isEnabled());
            },
            true));
    }

    // A main row that is gone, or a database that fails: "Nothing to select."
    // and no part row written, the editor never shown.
    void openingFails()
    {
        TTestEditor editor;
        // Tells an editor that was never shown from one that was shown and then failed; the result
        // of open() alone does not say which.
        bool shown = false;
        QVERIFY(!open(editor, 999, [&] { shown = true; }));
        QVERIFY(!shown);
        QCOMPARE(messages->texts(), QStringList{"Nothing to select."});
        // Missing part rows may be inserted only after the main row was found. Otherwise opening
        // an id that does not exist would leave orphans in these tables.
        QCOMPARE(rows("SELECT COUNT(*) FROM M_COMPLAINT2"), (QList<QStringList>{{"0"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_COMPLAINT3"), (QList<QStringList>{{"0"}}));
    }

    // A site without a row keeps the stored investigator; a damaged stored
    // date is empty, so the event opens and saves.
    void siteGoneAndDamagedDates()
    {
        // The date is day first, which FromStored() does not accept. INV2 differs from the INV1
        // that NTH01 names, so the label shows which source was used once the site is gone.
        complaint(503, "CAPTURED", "10/03/2024", "INV2");
        sql("UPDATE M_COMPLAINT SET Site='GONE' WHERE COMPLAINT_ID=503");
        TTestEditor editor;
        QVERIFY(open(editor, 503, [&] {
            QCOMPARE(editor.LabelInvestigator->text(), QString("INV2"));
            QCOMPARE(editor.LoadedTimeLine.CaptureDate, QString(""));
            // Saving a CAPTURED event moves it to WORK PROG and normally stamps today's date. The
            // move still happens here, but without a capture date there is nothing to count from
            // and the stamp is left out.
            QTest::mouseClick(editor.InvesUpdateButton, Qt::LeftButton);
        }));
        QCOMPARE(rows("SELECT Status, InsidentInvestigator, Site FROM M_COMPLAINT"),
                 (QList<QStringList>{{"WORK PROG", "INV2", "GONE"}}));
        // Never stamped without a readable capture date.
        QCOMPARE(rows("SELECT WorkInProgressDate FROM M_COMPLAINT3"), (QList<QStringList>{{""}}));
    }

    // The save in its order: rows and time line together, the audit row, the
    // success message, the notice of the changed person queued, no notice for
    // an empty code; a second save notifies again but stamps nothing twice.
    void saveProtocol()
    {
        complaint(504, "CAPTURED", "2024/03/01", "INV1", "OIC1");
        TTestEditor editor;
        QVERIFY(open(editor, 504, [&] {
            // The parent is chosen before its child, because a new parent refills the child box
            // and clears its choice.
            choose(editor.ComboLoc, "Store 'A'?");
            choose(editor.ComboLocChild, "Shelf ?");
            choose(editor.ComboInsProblem, "Theft");
            choose(editor.ComboInsProblemChild, "Oil 'n' water");
            // Writing to the label has the effect of a finder choice: the save reads the label and
            // compares it with the code that was loaded to decide whom to notify.
            editor.LabelOfficial->setText("OIC2");
            QTest::mouseClick(editor.InvesUpdateButton, Qt::LeftButton);
            QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"1"}}));
            // The loaded codes stay: saving again notifies again.
            QTest::mouseClick(editor.AddUpdateButton, Qt::LeftButton);
            QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"2"}}));
            // An emptied official is still a change and is stored as such, but there is nobody to
            // notify, so the count of notices stays at two.
            editor.LabelOfficial->setText("");
            QTest::mouseClick(editor.AddUpdateButton, Qt::LeftButton);
            QVERIFY(editor.isVisible()); // "No" keeps the editor open
        }));
        QCOMPARE(
            rows("SELECT Status, OfficialInCharge, ProblemDescription, Rating2 FROM M_COMPLAINT"),
            (QList<QStringList>{{"WORK PROG", "", "P2", "1"}}));
        QCOMPARE(rows("SELECT LOCATIONID, LocationID2, ProblemDescription2 FROM M_COMPLAINT2"),
                 (QList<QStringList>{{"L1", "L1A", "P2A"}}));
        // From March 1 to March 10 is 9 days, stored in CaptureDays when the first save takes the
        // event out of CAPTURED. The close time is written as an empty text because the event is
        // not closed.
        QCOMPARE(rows("SELECT WorkInProgressDate, CaptureDays, CloseTime FROM M_COMPLAINT3"),
                 (QList<QStringList>{{"2024/03/10", "9", ""}}));
        // The audit row of each save comes after its rows and before its
        // notice's; the notices went only to OIC2.
        QStringList actions;
        // Sorting by Audit_ID gives the order in which the rows were written, and that order is
        // what is being checked.
        for (const QStringList &row :
             rows("SELECT TheModule, TheScreenCode, WhatWasDone, "
                  "MoreDetails, TheUserID FROM K_SYSTEM_AUDIT ORDER BY Audit_ID")) {
            actions << row.at(2);
            if (row.at(2) == "Test Updated")
                QCOMPARE(row, (QStringList{"RendakV2", "mn", "Test Updated", "ID: 504", "INV1"}));
        }
        // Three saves but only two notices: the last save, with the official emptied, leaves its
        // audit row without an "Email Saved" after it.
        QCOMPARE(actions, (QStringList{"Test Updated", "Email Saved", "Test Updated", "Email Saved",
                                       "Test Updated"}));
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"),
                 (QList<QStringList>{{"oic2@example.org"}, {"oic2@example.org"}}));
        QCOMPARE(messages->texts().first(), QString("Updated Successfully."));
        QCOMPARE(messages->texts().count("Updated Successfully."), 3);
    }

    // A save whose second UPDATE fails leaves every row, the time line and
    // the audit trail as they were, shows the failure and no success.
    void failedSaveWritesNothing_data()
    {
        QTest::addColumn<bool>("secondKey");
        QTest::newRow("a column the table lacks") << false;
        QTest::newRow("a statement the check cannot place") << true;
    }

    void failedSaveWritesNothing()
    {
        QFETCH(bool, secondKey);
        complaint(505, "CAPTURED", "2024/03/01", "INV1", "OIC1");
        TTestEditor editor;
        // Exactly one of the two flags is set in each data row, so the two reasons for a refusal
        // are never mixed.
        editor.BreakSecondUpdate = !secondKey;
        editor.SecondKeyUpdate = secondKey;
        QVERIFY(open(editor, 505, [&] {
            choose(editor.ComboLoc, "Yard");
            // A changed official makes a partial save visible in two places: in the main row, and
            // as a notice in M_EMAIL.
            editor.LabelOfficial->setText("OIC2");
            QTest::mouseClick(editor.InvesUpdateButton, Qt::LeftButton);
            QVERIFY(editor.isVisible());
        }));
        QCOMPARE(rows("SELECT Status, OfficialInCharge FROM M_COMPLAINT"),
                 (QList<QStringList>{{"CAPTURED", "OIC1"}}));
        QCOMPARE(rows("SELECT WorkInProgressDate FROM M_COMPLAINT3"), (QList<QStringList>{{""}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"0"}}));
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().first().kind, Platform::MessageKind::Error);
        QCOMPARE(messages->lastText(),
                 QString("The event could not be saved: the database refused it."));
        // Compares in both directions: the details must mention the check when the statement has
        // two keys, and must not when it is the column that is missing.
        QCOMPARE(messages->lastDetails().contains("cannot be checked"), secondKey);
    }

    // A check that fails: its warning, its page, nothing written.
    void refusedCheck()
    {
        complaint(506, "CAPTURED", "2024/03/01");
        TTestEditor editor;
        QVERIFY(open(editor, 506, [&] {
            // Starts on another page, so finding PageInves in front afterwards proves that the
            // refused check switched to it.
            editor.PageControl->setCurrentWidget(editor.PageAddendum);
            // The user is this event's investigator, so an empty location is refused. Without that
            // role the save would go through.
            editor.ComboLoc->setCurrentIndex(-1);
            QTest::mouseClick(editor.AddUpdateButton, Qt::LeftButton);
            QCOMPARE(editor.PageControl->currentWidget(), editor.PageInves);
        }));
        QCOMPARE(messages->texts(), QStringList{"Outstanding information. (Location)"});
        QCOMPARE(rows("SELECT Status FROM M_COMPLAINT"), (QList<QStringList>{{"CAPTURED"}}));
    }

    // Closing or setting pending straight from each stage: the status, the
    // stage date today, the day count, the close time, and the editor closing
    // after the success message on "Yes" (never an error after it).
    void closeRadios_data()
    {
        // The first three columns describe the event before the save and radio is the object name
        // of the button to tick. The stored list must keep the order of the SELECT in
        // closeRadios().
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("wip");
        QTest::addColumn<QString>("pend");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("closes");
        // Status, WIP date, WIP days, pend date, pend days, close date, close time.
        QTest::newRow("captured, yes")
            << "CAPTURED"
            << ""
            << ""
            << "CheckCloseCaseYes" << QStringList{"CLOSED", "", "9", "", "0", "2024/03/10", "14:05"}
            << true;
        // A skipped stage is counted from the capture date: with no work-in-progress date, March 1
        // to March 10 gives 9 in WorkInProgressDays. The pending date is today, so its own count
        // is 0.
        QTest::newRow("captured, pending costs")
            << "CAPTURED"
            << ""
            << ""
            << "CheckCloseCaseYesCosts"
            << QStringList{"CLOSEDPEND", "", "9", "2024/03/10", "0", "", ""} << false;
        // With a work-in-progress date of March 4, the days up to March 10 are counted from there,
        // which gives 6. The pending stage was never entered and keeps its empty date and its 0.
        QTest::newRow("work in progress, yes")
            << "WORK PROG"
            << "2024/03/04"
            << ""
            << "CheckCloseCaseYes"
            << QStringList{"CLOSED", "2024/03/04", "6", "", "0", "2024/03/10", "14:05"} << true;
        // Only the stage being left is counted: March 8 to March 10 gives 2 pending days, while
        // the work-in-progress count keeps the 0 it was seeded with.
        QTest::newRow("pending, yes")
            << "CLOSEDPEND"
            << "2024/03/04"
            << "2024/03/08"
            << "CheckCloseCaseYes"
            << QStringList{"CLOSED", "2024/03/04", "0", "2024/03/08", "2", "2024/03/10", "14:05"}
            << true;
        // Going back to WORK PROG changes the status alone. Both earlier dates and both counts
        // stay as stored, and the pending days are not counted.
        QTest::newRow("pending, no reopens without a stamp")
            << "CLOSEDPEND"
            << "2024/03/04"
            << "2024/03/08"
            << "CheckCloseCaseNo"
            << QStringList{"WORK PROG", "2024/03/04", "0", "2024/03/08", "0", "", ""} << false;
        // complaint() stores no close date even for a CLOSED event, so this save stamps one and
        // counts the 6 days from March 4 as for work in progress.
        QTest::newRow("closed, yes again")
            << "CLOSED"
            << "2024/03/04"
            << ""
            << "CheckCloseCaseYes"
            << QStringList{"CLOSED", "2024/03/04", "6", "", "0", "2024/03/10", "14:05"} << true;
    }
    void closeRadios()
    {
        QFETCH(QString, status);
        QFETCH(QString, wip);
        QFETCH(QString, pend);
        QFETCH(QString, radio);
        QFETCH(QStringList, stored);
        QFETCH(bool, closes);
        complaint(507, status, "2024/03/01", "INV1", "", wip, pend);
        TTestEditor editor;
        // Recorded inside the callback, because after open() returns the editor is gone in either
        // case.
        bool stillOpen = true;
        QVERIFY(open(editor, 507, [&] {
            choose(editor.ComboLoc, "Yard");
            // The name in the data row must match the button's object name, since a name that is
            // not found gives a null pointer. Checking one radio button unchecks the others of its
            // group.
            editor.findChild<QRadioButton *>(radio)->setChecked(true);
            QTest::mouseClick(editor.InvesUpdateButton, Qt::LeftButton);
            stillOpen = editor.isVisible();
        }));
        QCOMPARE(stillOpen, !closes);
        const auto row =
            rows("SELECT c.Status, t.WorkInProgressDate, t.WorkInProgressDays, "
                 "t.ClosePendDate, t.ClosePendDays, t.CloseDate, t.CloseTime "
                 "FROM M_COMPLAINT c, M_COMPLAINT3 t WHERE c.COMPLAINT_ID = t.COMPLAINT_ID");
        QCOMPARE(row.size(), 1);
        QStringList got = row.first();
        // A null and an empty text count as the same here: CloseDate is null until it is stamped,
        // while the seeded dates are empty strings.
        for (QString &value : got)
            if (value == "<null>")
                value = "";
        QCOMPARE(got, stored);
        QCOMPARE(messages->texts(), QStringList{"Updated Successfully."});
    }

    // The code lookups bind every value: descriptions with a quote and a "?",
    // the same child description under two parents, and the lists as drop-downs.
    void codeLookups()
    {
        // No event is opened, so the lists have to be filled by hand before anything can be shown
        // in them.
        TTestEditor editor;
        EditorFields::TCodeLists &lists = *editor.lists();
        lists.Fill();
        QVERIFY(!editor.ComboLoc->isEditable());
        QCOMPARE(editor.ComboLoc->count(), 2);
        lists.Show({"L1", "L1B", "P2", "P2A"});
        QCOMPARE(editor.ComboLoc->currentText(), QString("Store 'A'?"));
        QCOMPARE(editor.ComboLocChild->currentText(), QString("O'Neill's bay"));
        QCOMPARE(editor.ComboInsProblemChild->currentText(), QString("Oil 'n' water"));
        // Codes() goes the other way, from the chosen descriptions back to codes. "Oil 'n' water"
        // must give P2A and not P1A, because P2 is the chosen parent.
        const EditorFields::TEventCodes codes = lists.Codes();
        QCOMPARE(QStringList(
                     {codes.LocationId, codes.LocationId2, codes.ProblemCode, codes.ProblemCode2}),
                 QStringList({"L1", "L1B", "P2", "P2A"}));
        // A new parent brings its own children and nothing chosen.
        choose(editor.ComboLoc, "Yard");
        // L2 has the single child L2A. It is listed but not chosen, so the code of the former
        // child L1B cannot be stored under the new parent.
        QCOMPARE(editor.ComboLocChild->count(), 1);
        QCOMPARE(editor.ComboLocChild->currentIndex(), -1);
        QCOMPARE(lists.Codes().LocationId2, QString(""));
        // An unknown stored code shows nothing and stores an empty code.
        lists.Show({"L9", "", "", ""});
        QCOMPARE(editor.ComboLoc->currentIndex(), -1);
        // Without a known parent there are no children to list, so the child box is emptied as
        // well.
        QCOMPARE(editor.ComboLocChild->count(), 0);
        QCOMPARE(lists.Codes().LocationId, QString(""));
    }

    // Escalation through the officer finder: the site manager offered, the
    // choice shown with today's date; a finder closed without a choice, also
    // after an earlier choice, changes nothing.
    void escalation()
    {
        complaint(508, "WORK PROG", "2024/03/01", "INV1", "");
        TTestEditor editor;
        QVERIFY(open(editor, 508, [&] {
            QString offered;
            // The steps for the dialog are set up before Escalate() is called, because that call
            // does not return until the finder is closed. The offered user is copied to an outer
            // variable and compared afterwards.
            TestSupport::whenModal([&](QDialog *d) {
                offered = frmFindUser->EditUser->text();
                frmFindUser->ProfGrid1->setCurrentCell(0, 0);
                frmFindUser->BitBtn1Click();
                QVERIFY(!d->isVisible());
            });
            QVERIFY(
                editor.Escalate(editor.LabelOfficial, editor.SiteManager(), editor.LabelEscDate));
            QCOMPARE(offered, QString("OIC1"));
            QCOMPARE(editor.LabelOfficial->text(), QString("OIC1"));
            QCOMPARE(editor.LabelEscDate->text(), QString("2024/03/10"));

            // An old date is planted so that a stamp written by a cancelled finder would show;
            // today's date left from the first escalation would hide it.
            editor.LabelEscDate->setText("2024/01/01");
            TestSupport::whenModal([&](QDialog *d) { d->reject(); });
            QVERIFY(!editor.Escalate(editor.LabelOfficial, "OIC2", editor.LabelEscDate));
            QCOMPARE(editor.LabelOfficial->text(), QString("OIC1"));
            QCOMPARE(editor.LabelEscDate->text(), QString("2024/01/01"));

            // A row taken in an earlier showing is not handed back by the next.
            TestSupport::whenModal([&](QDialog *d) { d->reject(); });
            QVERIFY(!editor.Escalate(editor.LabelOfficial, "OIC2", editor.LabelEscDate));
            QCOMPARE(editor.LabelOfficial->text(), QString("OIC1"));
        }));
        QVERIFY(messages->texts().isEmpty());
    }

    // Re-assignment: a cancelled finder says so and changes nothing (also
    // with a stale earlier choice); the same investigator changes only the
    // labels; another investigator saves at once and closes.
    void reassignment()
    {
        complaint(509, "WORK PROG", "2024/03/01", "INV1", "OIC1");
        TTestEditor editor;
        bool stillOpen = true;
        QVERIFY(open(editor, 509, [&] {
            TestSupport::whenModal([&](QDialog *d) { d->reject(); });
            editor.LocateInvestigatorClick();
            QCOMPARE(messages->texts(), QStringList{"No Investigator selected."});
            QCOMPARE(editor.LabelSiteCode->text(), QString("NTH01"));
            QCOMPARE(editor.LabelInvestigator->text(), QString("INV1"));

            // Prepares the finder for the next click on the locate button. The inner lambda
            // captures by value because it runs after pickSite has returned, when references to
            // its parameters would be dangling.
            auto pickSite = [](const QString &zone, const QString &site) {
                TestSupport::whenModal([=](QDialog *) {
                    frmFindRegionSite->ComboZone->setCurrentIndex(
                        frmFindRegionSite->ComboZone->findText(zone));
                    // The grid has to hold the sites of the chosen zone before the loop below
                    // searches it for the site code in column 2.
                    frmFindRegionSite->ComboZoneChange();
                    QTableWidget *grid = frmFindRegionSite->ProfGrid1;
                    for (int r = 0; r < grid->rowCount(); ++r)
                        if (grid->item(r, 2)->text() == site)
                            grid->setCurrentCell(r, 2);
                    frmFindRegionSite->BitBtn1Click();
                });
            };
            // STH02's investigator is the one shown: labels only.
            pickSite("South", "STH02");
            editor.LocateInvestigatorClick();
            TestSupport::drainModalChecks();
            QCOMPARE(editor.LabelSite->text(), QString("South Gate"));
            QCOMPARE(editor.LabelZoneCode->text(), QString("STH"));
            QVERIFY(editor.isVisible());
            // The labels already show the new site while the row still holds the old one; such a
            // change reaches the database only with a save.
            QCOMPARE(rows("SELECT Site FROM M_COMPLAINT"), (QList<QStringList>{{"NTH01"}}));

            // A site that names no investigator keeps the event's.
            pickSite("South", "STH03");
            editor.LocateInvestigatorClick();
            TestSupport::drainModalChecks();
            QCOMPARE(editor.LabelSiteCode->text(), QString("STH03"));
            QCOMPARE(editor.LabelInvestigator->text(), QString("INV1"));
            QVERIFY(editor.isVisible());

            // STH01 names INV2 while INV1 is shown, so this choice does not stop at the labels:
            // the event is saved and the editor closes.
            pickSite("South", "STH01");
            editor.LocateInvestigatorClick();
            TestSupport::drainModalChecks();
            stillOpen = editor.isVisible();
        }));
        QVERIFY(!stillOpen);
        QCOMPARE(rows("SELECT Region, Site, InsidentInvestigator, Status FROM M_COMPLAINT"),
                 (QList<QStringList>{{"STH", "STH01", "INV2", "WORK PROG"}}));
        // One notice for the whole test, to the new investigator. The earlier choices, which kept
        // INV1, queued none.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"inv2@example.org"}}));
        QVERIFY(messages->texts().contains("Updated Successfully."));
        QCOMPARE(messages->texts().last(), QString("Re-Assigned to a NEW Investigator."));
    }

    // The request hand-off: the label takes the number of a stored request
    // only; without a member of committee "NEW" the request editor stays shut.
    void dasHandOff()
    {
        complaint(510, "WORK PROG", "2024/03/01");
        // These two tables are not among those given to startCase(), so the test empties them
        // itself. The first check needs a committee without members, and the expected request
        // number 1 needs a table without requests.
        sql("DELETE FROM K_USRCOM_V4");
        sql("DELETE FROM K_DAS_V4");
        // The button works on this global form, so it must exist before the first click. It is
        // deleted again once the editor is closed.
        frmDASedit = new TfrmDASedit;
        TTestEditor editor;
        QVERIFY(open(editor, 510, [&] {
            // A number is put in first, so an unchanged label can be told from one that was
            // cleared.
            editor.LabelDASReq->setText("12");
            editor.DASButtonClick();
            QCOMPARE(editor.LabelDASReq->text(), QString("12"));
            sql("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
            // Cancelling leaves the 12 in place and stores no request. The request confirmed next
            // is therefore the first in the table and gets number 1.
            TestSupport::whenModal([](QDialog *) { frmDASedit->FnCancel->click(); });
            editor.DASButtonClick();
            QCOMPARE(editor.LabelDASReq->text(), QString("12"));
            TestSupport::whenModal([](QDialog *) { frmDASedit->FnOK->click(); });
            editor.DASButtonClick();
            QCOMPARE(editor.LabelDASReq->text(), QString("1"));
        }));
        TestSupport::DeleteForms(frmDASedit);
        QCOMPARE(messages->texts(),
                 QStringList{"There is NO User for NEW Procedures. Contact your Administrator."});
        QCOMPARE(rows("SELECT ReqNo FROM K_DAS_V4"), (QList<QStringList>{{"1"}}));
    }

    // Closing with changes asks first, whichever way the editor is closed:
    // Save runs the page's "Update" (a refused one keeps the editor open),
    // Discard closes with nothing written, Cancel keeps everything as typed.
    // Nothing changed, or view-only: no question.
    void closeAsksAboutChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("stored"); // Analysis, OfficialInCharge, DASReqNo
        // Converted to int because the answer column holds ints. It marks the rows where no
        // question is expected and so no answer is prepared.
        const int none = Platform::NoButton;
        QTest::newRow("nothing changed")
            << ""
            << "close me" << none << false << false << true << "found||<null>";
        QTest::newRow("saved, then nothing")
            << "saved"
            << "escape" << none << false << false << true << "found||<null>";
        QTest::newRow("field, discard")
            << "field"
            << "close me" << int(Platform::Discard) << false << true << true << "found||<null>";
        QTest::newRow("field, save")
            << "field"
            << "escape" << int(Platform::Save) << false << true << true << "typed 'x' ?||<null>";
        QTest::newRow("field, cancel")
            << "field"
            << "window" << int(Platform::Cancel) << false << true << false << "found||<null>";
        // The location is emptied as well, so the save chosen in the question is refused by
        // checkSave(). The editor then stays open, just as after Cancel.
        QTest::newRow("field, save refused")
            << "refused"
            << "close me" << int(Platform::Save) << false << true << false << "found||<null>";
        QTest::newRow("finder choice, save")
            << "finder"
            << "window" << int(Platform::Save) << false << true << true << "found|OIC1|<null>";
        QTest::newRow("request number, save")
            << "request"
            << "escape" << int(Platform::Save) << false << true << true << "found||7";
        // The text is changed even here, so the missing question comes from the view-only mode and
        // not from a lack of changes.
        QTest::newRow("view-only") << "field"
                                   << "escape" << none << true << false << true << "found||<null>";
    }

    void closeAsksAboutChanges()
    {
        QFETCH(QString, change);
        QFETCH(QString, closeBy);
        QFETCH(int, answer);
        QFETCH(bool, viewOnly);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(QString, stored);
        complaint(511, "WORK PROG", "2024/03/01", "INV1", "");
        TTestEditor editor;
        bool stillOpen = false;
        QVERIFY(open(
            editor, 511,
            [&] {
                if (change == "field" || change == "refused")
                    editor.MemoAnalysis->setPlainText("typed 'x' ?");
                if (change == "refused")
                    editor.ComboLoc->setCurrentIndex(-1);
                if (change == "saved") {
                    // Ctrl+S saves as the page's "Update" does.
                    editor.MemoAnalysis->setPlainText("typed 'x' ?");
                    // Needed for Ctrl+S to reach the editor, since a shortcut works only in the
                    // active window.
                    QApplication::setActiveWindow(&editor);
                    QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
                    QCOMPARE(rows("SELECT Analysis FROM M_COMPLAINT").first().first(),
                             QString("typed 'x' ?"));
                    // Puts the old text back behind the editor's back. If closing wrote the event
                    // a second time, the typed text would return and the final comparison with
                    // "found" would fail.
                    sql("UPDATE M_COMPLAINT SET Analysis='found' WHERE COMPLAINT_ID=511");
                }
                if (change == "finder") {
                    TestSupport::whenModal([](QDialog *) {
                        frmFindUser->ProfGrid1->setCurrentCell(0, 0);
                        frmFindUser->BitBtn1Click();
                    });
                    // The choice changes only a label, with no typing, and must still count as a
                    // change when the editor is closed.
                    QVERIFY(editor.Escalate(editor.LabelOfficial, editor.SiteManager()));
                }
                if (change == "request")
                    editor.LabelDASReq->setText("7");
                // Drops the messages of the steps above, such as the success message after Ctrl+S,
                // so the first one recorded from here on is the question.
                messages->clear();
                if (answer != Platform::NoButton)
                    messages->answerNext(answer);
                if (closeBy == "escape")
                    QTest::keyClick(&editor, Qt::Key_Escape);
                else if (closeBy == "window")
                    editor.close();
                else
                    QTest::mouseClick(editor.ExitButton, Qt::LeftButton);
                // Only the rows with Cancel and with the refused save leave the editor open, and
                // both typed into the memo, so one expected text serves for both.
                stillOpen = editor.isVisible();
                // Everything stays as typed.
                if (stillOpen)
                    QCOMPARE(editor.MemoAnalysis->toPlainText(), QString("typed 'x' ?"));
            },
            viewOnly));
        QCOMPARE(!stillOpen, closed);
        const QString question = "Save the changes to NTH01511 before closing?";
        QCOMPARE(messages->texts().contains(question), asked);
        if (asked) {
            // The question is the first message, not the only one: after Save, a success message
            // or the warning of the refused check follows it.
            const Platform::MessageRequest &request = messages->shown().first();
            QCOMPARE(request.text, question);
            QCOMPARE(request.buttons, Platform::Save | Platform::Discard | Platform::Cancel);
        }
        // The three columns are joined with bars to compare them as one text. "found||<null>" is
        // an empty official followed by a request number that is null.
        QCOMPARE(
            rows("SELECT Analysis, OfficialInCharge, DASReqNo FROM M_COMPLAINT").first().join('|'),
            stored);
    }
};

// Supplies a main() that creates the QApplication the widgets need and runs the private slots. The
// generated file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestEventEditor)
#include "tst_eventeditor.moc"
