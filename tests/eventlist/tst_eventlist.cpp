/*
 * Runs the event list against a freshly made database filled with audits, complaints, incidents,
 * thefts or losses and maintenance jobs, and compares the rows shown with expected record ids.
 * Most data-driven tests build an EventListFilter, hand it to RefreshEventGrid on a grid of their
 * own and read the result back through shownIds or GridObjectOf. Others work the controls of one
 * logged-on main window, whose choices pass through global filter variables before they reach its
 * grid. Database, window, global forms and filter globals are shared by the whole run, so tests
 * put back what they change, and the complaints for typed text are added late because earlier
 * tests compare complete id lists.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "main/CapturePages.h"
#include "main/EventList.h"
#include "main/EventListFilters.h"
#include "main/Main.h"
#include "platform/core/messages.h"
#include "platform/gui/colours.h"
#include "services/DetermineType.h"
#include "services/ZoneSiteSelect.h"
#include "tests/support/HostileText.h"
#include "tests/support/MainWindow.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using TestSupport::FreshDatabase;

// Lets QtTest keep a whole filter in a QVariant, which addColumn<EventListFilter> and QFETCH need.
// The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(EventListFilter)

namespace {

// Fixture events of every family. Persons: INV1 investigates the North sites
// that OIC1 manages (and a third North site without investigator), INV2 the
// South ones. Rows marked deleted carry the remaining hold-up variants.
const char *const Fixture[] = {
    // Audit findings.
    "INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, AudFindingDate, Auditor, Auditee, "
    "ActionPerson, ApprovalManager,"
    " Region, Site, ISDEL, Rating2, InEx, LOCATIONID, PROBLEMDESCRIPTION) VALUES (20001, "
    "'CAPTURED', 'NTH01-AUD-1',"
    " '2024/01/10', 'AUD9', 'INV1', '', '', 'NTH', 'NTH01', 'N', 3, 'I', 'WS', 'SAF')",
    "INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, AudFindingDate, Auditor, Auditee, "
    "ActionPerson, ApprovalManager,"
    " Region, Site, ISDEL, Rating2, InEx) VALUES (20002, 'WORK PROG', 'STH01-AUD-2', '2024/02/01', "
    "'AUD9', 'INV2',"
    " 'ACT2', '', 'STH', 'STH01', 'Y', 1, 'E')",
    "INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, AudFindingDate, Auditor, Auditee, "
    "ActionPerson, ApprovalManager,"
    " Region, Site, ISDEL, Rating2, InEx) VALUES (20003, 'WORK PROG', 'STH01-AUD-3', '2024/06/01', "
    "'AUD9', 'INV2',"
    " 'ACT2', 'APP2', 'STH', 'STH01', 'Y', 1, 'E')",
    // Complaints.
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname,"
    " DateOfIncident, ProblemDescription, InsidentInvestigator, OfficialInCharge, CompOther, "
    "CompanyName, Rating2,"
    " PartNumber, PartDescription, ISDEL, Region, Site) VALUES (20011, 'E', 'WORK PROG', "
    "'NTH0120011', 'Mr', 'John',"
    " 'O''Neil', '2024/01/15', 'QUA', 'INV1', 'OIC1', 'Customer complaint', 'Acme', 2, 'P-1', "
    "'Bolt', 'N', 'NTH', 'NTH01')",
    "INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, LOCATIONID) VALUES (20011, 'OF')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname,"
    " DateOfIncident, ProblemDescription, InsidentInvestigator, OfficialInCharge, CompOther, "
    "CompanyName, Rating2,"
    " PartNumber, PartDescription, ISDEL, Region, Site) VALUES (20012, 'I', 'CAPTURED', "
    "'STH0120012', 'Ms', 'Ann',"
    " 'Lee', '2024/03/01', '', 'INV2', '', 'Supplier', '', NULL, '', '', '', 'STH', 'STH01')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, DateOfIncident, CompOther, "
    "ISDEL, Region, Site)"
    " VALUES (20013, 'I', 'CAPTURED', 'NTH0120013', '2024/03/05', 'Other', 'N', 'NTH', 'NTH01')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname,"
    " DateOfIncident, ProblemDescription, InsidentInvestigator, OfficialInCharge, CompOther, "
    "ISDEL, Region, Site, Rating2)"
    " VALUES (20014, 'I', 'CAPTURED', 'Q''?0120014', 'Dr', 'Quo', 'Te', '2024/05/01', 'C''?', "
    "'Q''R?', '', 'Other',"
    " 'N', 'Z''?', 'S''?', 1)",
    "INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, LOCATIONID) VALUES (20014, 'L''?')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, DateOfIncident, "
    "InsidentInvestigator, OfficialInCharge,"
    " CompOther, ISDEL, Region, Site) VALUES (20015, 'I', 'WORK PROG', 'STH0120015', '2024/06/01', "
    "'INV2', '', 'Other',"
    " 'Y', 'STH', 'STH01')",
    // Incidents.
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName,"
    " ComplainantSurname, DateOfIncident, Investigator, OfficialInCharge, Rating2, ISDEL, Region, "
    "Site) VALUES (20021,"
    " 2, 'I', 'CAPTURED', 'NTH0120021', 'Mr', 'Sam', 'Smit', '2024/01/20', 'INV1', '', 1, 'N', "
    "'NTH', 'NTH01')",
    "INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription, LOCATIONID) VALUES (20021, 'SAF', "
    "'WS')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName,"
    " ComplainantSurname, DateOfIncident, Investigator, OfficialInCharge, Rating2, ISDEL, Region, "
    "Site) VALUES (20022,"
    " 4, 'E', 'WORK PROG', 'NTH0220022', 'Ms', 'Kim', 'Ng', '2024/02/20', 'INV1', 'OIC1', 2, 'N', "
    "'NTH', 'NTH02')",
    "INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription, LOCATIONID) VALUES (20022, 'SEC', "
    "'YD')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, DateOfIncident, "
    "Investigator,"
    " OfficialInCharge, ISDEL, Region, Site) VALUES (20023, 6, 'I', 'CLOSED', 'STH0120023', "
    "'2024/03/20', 'INV2', '',"
    " 'N', 'STH', 'STH01')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, DateOfIncident, "
    "Investigator,"
    " OfficialInCharge, ISDEL, Region, Site) VALUES (20024, 10, 'I', 'CLOSEDPEND', 'NTH0120024', "
    "'2024/04/01', 'INV1',"
    " '', 'N', 'NTH', 'NTH01')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, DateOfIncident, "
    "Investigator,"
    " OfficialInCharge, ISDEL, Region, Site) VALUES (20025, 3, 'I', 'CAPTURED', 'NTH0320025', "
    "'2024/04/05', '', '',"
    " 'N', 'NTH', 'NTH03')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, DateOfIncident, "
    "Investigator,"
    " OfficialInCharge, ISDEL, Region, Site) VALUES (20027, 7, 'I', 'WORK PROG', 'STH0120027', "
    "'2024/06/01', 'INV2',"
    " '', 'Y', 'STH', 'STH01')",
    // Theft/loss events; 20033 lacks its M_INSURANCE3 row.
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname,"
    " DateOfIncident, TheftLoss, ISDEL, Rating2, Region, Site) VALUES (20031, 'I', 'WORK PROG', "
    "'NTH0120031', 'Mr', 'Tom',"
    " 'Bell', '2024/01/25', '', 'N', 99, 'NTH', 'NTH01')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge, LOCATIONID) VALUES "
    "(20031, 'INV1', 'OIC1', 'WS')",
    "INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES (20031, 'AREA1', '')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID, ProblemDescription) VALUES (20031, 'SEC')",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, DateOfIncident, TheftLoss, "
    "ISDEL, Rating2, Region, Site)"
    " VALUES (20032, 'E', 'CAPTURED', 'STH0120032', '2024/02/25', 'Loss', 'N', NULL, 'STH', "
    "'STH01')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge) VALUES (20032, "
    "'INV2', '')",
    "INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES (20032, '', '')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID) VALUES (20032)",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, DateOfIncident, TheftLoss, "
    "ISDEL, Rating2, Region, Site)"
    " VALUES (20033, 'I', 'CAPTURED', 'NTH0120033', '2024/02/26', 'Theft', 'N', 1, 'NTH', 'NTH01')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge) VALUES (20033, "
    "'INV1', '')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID) VALUES (20033)",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, DateOfIncident, TheftLoss, "
    "ISDEL, Rating2, Region, Site)"
    " VALUES (20034, 'I', 'WORK PROG', 'STH0120034', '2024/06/01', 'Theft', 'Y', 1, 'STH', "
    "'STH01')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge) VALUES (20034, "
    "'INV2', 'OIC1')",
    "INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES (20034, 'AREA1', "
    "'BR1')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID) VALUES (20034)",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, DateOfIncident, TheftLoss, "
    "ISDEL, Rating2, Region, Site)"
    " VALUES (20035, 'I', 'WORK PROG', 'STH0120035', '2024/06/02', 'Theft', 'Y', 1, 'STH', "
    "'STH01')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge) VALUES (20035, "
    "'INV2', 'OIC1')",
    "INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES (20035, '', '')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID) VALUES (20035)",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, DateOfIncident, TheftLoss, "
    "ISDEL, Rating2, Region, Site)"
    " VALUES (20036, 'I', 'WORK PROG', 'STH0120036', '2024/06/03', 'Theft', 'Y', 1, 'STH', "
    "'STH01')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge) VALUES (20036, "
    "'INV2', '')",
    "INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES (20036, 'AREA1', '')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID) VALUES (20036)",
    // Maintenance jobs; 20041 has two items, the lower id counts.
    "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, DeptName, MaintDate, "
    "ProblemDescription1, InsidentInvestigator,"
    " OfficialInCharge, Rating2, IsDel, Region, Site) VALUES (20041, 'WORK PROG', 'NTH0120041', "
    "'Workshop A', '2024/01/30',"
    " 'QUA', 'INV1', '', 4, 'N', 'NTH', 'NTH01')",
    "INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (2, 20041)",
    "INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (1, 20041)",
    "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, DeptName, MaintDate, "
    "InsidentInvestigator, OfficialInCharge,"
    " IsDel, Region, Site) VALUES (20042, 'CAPTURED', 'STH0120042', 'Stores', '2024/02/15', "
    "'INV2', '', 'N', 'STH', 'STH01')",
    "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, DeptName, MaintDate, "
    "InsidentInvestigator, OfficialInCharge,"
    " IsDel, Region, Site) VALUES (20043, 'CAPTURED', 'STH0120043', 'Stores', '2024/06/01', "
    "'INV2', '', 'Y', 'STH', 'STH01')",
    "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, DeptName, MaintDate, "
    "InsidentInvestigator, OfficialInCharge,"
    " IsDel, Region, Site) VALUES (20044, 'WORK PROG', 'STH0120044', 'Stores', '2024/06/02', "
    "'INV2', 'OIC2', 'Y', 'STH',"
    " 'STH01')",
    // A managed site without investigator, and lookups whose texts hold quotes.
    "INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES "
    "('NTH03', 'NTH', 'Yard', 'OIC1', '')",
    "INSERT INTO M_LOCATION (LOCATIONID, Description) VALUES ('L''?', 'Lo''c ?')",
    "INSERT INTO M_PROBLEMDESC (PROBLEMCODE, PROBLEMDESC) VALUES ('C''?', 'Cl''a ?')",
};

// Record ids of the grid's rows, in grid order.
QString shownIds(const Platform::RowGrid &grid)
{
    // Ids are joined with one blank, so an empty grid gives an empty string; data rows that expect
    // no events therefore state "". Comparing the joined text checks the order of the rows as well
    // as their presence.
    QStringList ids;
    for (int row = 0; row < grid.rowCount(); ++row)
        ids << QString::number(GridObjectOf(&grid, row).RecordId);
    return ids.join(' ');
}

// Base filter for tests that are not about users: the all-users switch takes effect only together
// with security level 1, so both are set. Callers narrow the copy they receive; ShowDeleted is not
// set here, and lists made from it hold the live events.
EventListFilter everyone()
{
    EventListFilter f;
    f.UserCode = "ADMIN";
    f.SecurityLevel = 1;
    f.ShowAllUsers = true;
    f.Status = EventStatusChoice::All;
    return f;
}

} // namespace

// QtTest calls the private slots in the order they are declared, with initTestCase first and
// cleanupTestCase last. The order matters: addTypedFixture inserts complaints that stay in the
// database, so a test that expects exact ids or row counts of the base fixture has to be declared
// before the first test that calls it.
class TestEventList : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Working folder of the run, entered in initTestCase and removed when this object is
    // destroyed; cleanupTestCase leaves it before that.
    QTemporaryDir m_dir;
    // Folder that was current before the run. Empty means the temporary folder was never entered,
    // and cleanupTestCase then has nothing to go back to.
    QString m_oldDir;
    std::unique_ptr<TfrmMain> m_window;
    // Collects message boxes for the whole life of the test object. A test that counts messages
    // clears it just before the action it watches, or messages of earlier steps would be counted
    // too.
    Platform::RecordingMessageHandler m_messages;

    // Dereferences the main window, so it may be used only after OpenLoggedOnWindow has filled
    // m_window and before cleanupTestCase resets it.
    Platform::RowGrid &grid() { return *m_window->InsidentGrid; }

    // Complaints whose case numbers and lookups hold what typed filters get
    // wrong, added once for the tests at the end (the earlier ones count rows).
    QMap<int, QString> m_typedCases;

    // Adds one live, captured complaint of INV1 at NTH01 in its two tables. The values are bound,
    // not pasted into the statement, so that quotes, backslashes and percent signs arrive in the
    // database exactly as given. The caller chooses an id that is not in use yet.
    void addComplaint(int id, const QString &caseNumber, const QString &location = {},
                      const QString &classification = {})
    {
        // Borrows the application's shared query object. It is closed before its SQL text is
        // replaced and closed again at the end, so nothing stays open on it for the next user.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, "
                     "ProblemDescription, InsidentInvestigator, CompOther, ISDEL, Region, Site) "
                     "VALUES (?, 'I', 'CAPTURED', ?, ?, 'INV1', 'Other', 'N', 'NTH', 'NTH01')");
        q.PrepareParams();
        q.BindInteger(1, id);
        q.BindString(2, caseNumber);
        q.BindString(3, classification);
        q.Execute();
        // The location is kept in the second complaint table. The row is written even when the
        // location is empty, which keeps each typed complaint complete in both tables.
        q.SetSQLText("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, LOCATIONID) VALUES (?, ?)");
        q.PrepareParams();
        q.BindInteger(1, id);
        q.BindString(2, location);
        q.Execute();
        q.CloseQuery();
        // Remembers the exact text by id, so that hostileCaseFilter can work out its expected
        // matches from what was stored instead of from what a grid cell shows.
        m_typedCases.insert(id, caseNumber);
    }

    // Called at the start of each test that needs the typed complaints, so these tests can also be
    // run singly. A failing QCOMPARE in here leaves only this helper; the calling test goes on.
    void addTypedFixture()
    {
        // A filled map means an earlier data row has already inserted everything; a second insert
        // would repeat the same ids.
        if (!m_typedCases.isEmpty())
            return;
        // Both descriptions end in two blanks on purpose: the filter lists show them without, and
        // typedFilters checks that the shorter text still finds the code.
        for (const char *statement :
             {"INSERT INTO M_LOCATION (LOCATIONID, Description) VALUES ('PD', 'Padded  ')",
              "INSERT INTO M_PROBLEMDESC (PROBLEMCODE, PROBLEMDESC) VALUES ('TRL', 'Trailing  ')"})
            QCOMPARE(m_db->exec(statement), QString());
        addComplaint(30001, "PCT%30001");
        addComplaint(30002, "UND_30002");
        addComplaint(30003, "BSL\\30003");
        // The counterpart to 30001 and 30002: "X3" in this number would match "_3" if the
        // underscore were taken as a wildcard, and "%3" if the percent sign were.
        addComplaint(30004, "PCTX30004");
        addComplaint(30005, "ÉTÉ30005"); // upper-case accents
        addComplaint(30006, "öst30006"); // lower-case accent
        addComplaint(30007, "LOC30007", "PD", "TRL");
        // Counted up before use, so the hostile texts get 30101, 30102 and so on, clear of the
        // fixed ids 30001 to 30007.
        int id = 30100;
        // Cut to 40 characters, the same length hostileCaseFilter expects the case number box to
        // keep. Each typed text is thus stored in at least one case number and can be found.
        for (const TestSupport::HostileText &h : TestSupport::hostileTexts())
            addComplaint(++id, h.text.left(40));
        // The lookups are read into the filter lists when the front screen shows.
        m_window->FrontScreenShow();
    }

private Q_SLOTS:
    // Builds the surroundings in order of dependence: database and fixture, working folder, the
    // global dialogs, then the main window, whose start already queries the events. The last check
    // proves the start-up list before any test touches a filter.
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        for (const char *statement : Fixture) {
            // The statements run one at a time, and the text of the failing one is added to the
            // error, because the database's message alone would not tell which of the many inserts
            // it was.
            const QString error = m_db->exec(QString::fromUtf8(statement));
            QVERIFY2(error.isEmpty(), qPrintable(error + "\n" + statement));
        }
        // Yields the folder that was current before, which cleanupTestCase needs to go back; an
        // empty answer counts as failure.
        m_oldDir = m_db->enterFolder(m_dir.path());
        QVERIFY(!m_oldDir.isEmpty());
        // These dialogs are global raw pointers that no smart pointer here owns; cleanupTestCase
        // hands them to DeleteForms. They exist before the window because its type and zone
        // choices open them.
        frmKCommon = new TfrmKCommon;
        frmDetermineType = new TfrmDetermineType;
        frmZoneSiteSelect = new TfrmZoneSiteSelect;
        frmZoneSiteSelect->EnsureBuilt();

        // ADMIN (level 1) logs on from the command line: the list opens filled.
        m_window = TestSupport::OpenLoggedOnWindow();
        QVERIFY(LoggedOn);
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabAmendInsident);
        // Captured and in-progress live events naming anybody.
        QCOMPARE(shownIds(grid()),
                 QString("20001 20011 20012 20014 20021 20025 20022 20031 20032 20041 20042"));
    }

    // Takes things down in reverse: the window first, then the dialogs and global settings, and
    // the database last, when no form that might still query it is left.
    void cleanupTestCase()
    {
        m_window.reset();
        TestSupport::DeleteForms(frmDetermineType, frmZoneSiteSelect, frmKCommon, GlobalParams,
                                 IniSettings);
        // Leaves the temporary folder before m_dir deletes it. The test guards against a set-up
        // that stopped early, when no former folder is known.
        if (!m_oldDir.isEmpty())
            QDir::setCurrent(m_oldDir);
        m_db.reset();
    }

    // Which events show for whom and under which filter.
    void rowsShown_data()
    {
        QTest::addColumn<EventListFilter>("filter");
        QTest::addColumn<QString>("ids");

        // One filter object is changed step by step, and each row stores a copy of its state at
        // that moment. A field set for one row therefore stays set for the rows after it until it
        // is changed or the object is assigned anew, so the order of these lines is part of the
        // data.
        EventListFilter f;
        // INV1 is named in a different column in each family: Auditee for audits,
        // InsidentInvestigator for complaints and maintenance, Investigator for incidents and
        // thefts. Theft 20033 names INV1 too but stays out, as it has no M_INSURANCE3 row.
        f.UserCode = "INV1";
        f.SecurityLevel = 5;
        f.Status = EventStatusChoice::All;
        QTest::newRow("own events, all statuses")
            << f << "20001 20011 20021 20022 20024 20031 20041";
        f.ShowAllUsers = true; // only level 1 may see every user's events
        QTest::newRow("all users below level 1")
            << f << "20001 20011 20021 20022 20024 20031 20041";
        f.ShowAllUsers = false;
        f.Status = EventStatusChoice::CapturedAndWorkInProgress;
        QTest::newRow("captured and in progress") << f << "20001 20011 20021 20022 20031 20041";
        f.Status = EventStatusChoice::Captured;
        QTest::newRow("captured") << f << "20001 20021";
        f.Status = EventStatusChoice::WorkInProgress;
        QTest::newRow("in progress") << f << "20011 20022 20031 20041";
        // This choice covers two stored statuses. Of INV1's events only 20024 qualifies, with
        // CLOSEDPEND; 20023 is CLOSED but belongs to INV2.
        f.Status = EventStatusChoice::Closed;
        QTest::newRow("closed and closed pending") << f << "20024";
        f.UserCode = "inv1";
        f.Status = EventStatusChoice::All;
        QTest::newRow("user code in lower case")
            << f << "20001 20011 20021 20022 20024 20031 20041";

        f = everyone();
        // Not 20013 (no person named at all), not 20033 (no M_INSURANCE3 row);
        // 20031 (rating not in the table) and 20032 (no rating) stay.
        QTest::newRow("level 1, all users")
            << f << "20001 20011 20012 20014 20021 20025 20022 20023 20024 20031 20032 20041 20042";
        // With level 5 the all-users switch is ignored and the list falls back to the events of
        // ADMIN. No fixture event names that user, so nothing is left.
        f.SecurityLevel = 5;
        QTest::newRow("all users needs level 1") << f << "";

        // OIC1 is official in charge of these three live events. 20034 and 20035 name the same
        // person but are deleted, so they stay out.
        EventListFilter m;
        m.UserCode = "OIC1";
        m.SecurityLevel = 5;
        m.Status = EventStatusChoice::All;
        QTest::newRow("official in charge") << m << "20011 20022 20031";
        // The view adds the events of the investigators of the sites the user manages. NTH03 has
        // an empty investigator, and incident 20025 has an empty one too: if the empty text
        // counted as a person, 20025 would wrongly join.
        m.SiteManagerView = true;
        // INV1's events join; the site without investigator adds nothing.
        QTest::newRow("site manager view") << m << "20001 20011 20021 20022 20024 20031 20041";
        m.UserCode = "NOBODY";
        QTest::newRow("site manager of no site") << m << "";

        f = everyone();
        // Shows deleted events in place of live ones, not in addition to them: each id expected
        // here has 'Y' as its deleted mark, and no live id appears.
        f.ShowDeleted = true;
        QTest::newRow("deleted") << f << "20002 20003 20015 20027 20034 20035 20036 20043 20044";
        // The status filter still works on the stored status of a deleted event. Of the nine
        // deleted ones only 20043 is stored as CAPTURED; the others are WORK PROG.
        f.Status = EventStatusChoice::Captured;
        QTest::newRow("deleted and captured") << f << "20043";

        // Builds an all-users filter for one event type. A sub of 0 leaves the sub-type fields at
        // their defaults; 1 to 4 turns "all" off and exactly one of the four flags on, as the
        // radio buttons of the type dialog would.
        auto type = [](int code, int sub = 0) {
            EventListFilter t = everyone();
            t.EventTypeFilter = code;
            if (sub) {
                t.SubTypeFilterAll = false;
                t.SubTypeFilter1 = sub == 1;
                t.SubTypeFilter2 = sub == 2;
                t.SubTypeFilter3 = sub == 3;
                t.SubTypeFilter4 = sub == 4;
            }
            return t;
        };
        QTest::newRow("audit findings") << type(9) << "20001";
        QTest::newRow("complaints") << type(1) << "20011 20012 20014";
        // The sub-type is matched against CompOther: 'Customer complaint' for 20011, 'Other' for
        // 20014 and 'Supplier' for 20012. 20013 is an 'Other' as well but names no person and so
        // is not listed.
        QTest::newRow("customer complaints") << type(1, 1) << "20011";
        QTest::newRow("other complaints") << type(1, 2) << "20014";
        QTest::newRow("supplier complaints") << type(1, 3) << "20012";
        QTest::newRow("product complaints") << type(1, 4) << "";
        // Filter type 2 gathers several stored incident codes: 20021 is stored with code 2 and
        // 20025 with code 3. The two sub-types that follow split them again.
        QTest::newRow("injuries") << type(2) << "20021 20025";
        QTest::newRow("first aid") << type(2, 1) << "20021";
        QTest::newRow("non-disabling injuries") << type(2, 2) << "20025";
        QTest::newRow("near misses") << type(4) << "20022";
        // Filter type 7 likewise gathers codes 6 (20023) and 10 (20024), split by sub-types 2 and
        // 3. The incident stored with code 7 itself, 20027, is deleted, which is why the row for
        // sub-type 1 is empty.
        QTest::newRow("damage") << type(7) << "20023 20024";
        QTest::newRow("environment damage") << type(7, 1) << "";
        QTest::newRow("motor vehicles") << type(7, 2) << "20023";
        QTest::newRow("property") << type(7, 3) << "20024";
        // Code 3 exists as a stored incident code, in 20025, but is no filter type of its own:
        // choosing it lists nothing instead of falling back to all events.
        QTest::newRow("hidden type 3") << type(3) << "";
        QTest::newRow("theft/loss") << type(8) << "20031 20032";
        // 20031 has an empty TheftLoss and is counted as theft. 20033 is marked 'Theft' but lacks
        // its M_INSURANCE3 row.
        QTest::newRow("theft, also without sub-type") << type(8, 1) << "20031";
        QTest::newRow("loss") << type(8, 2) << "20032";
        // As a filter, 10 means maintenance, while an incident stored with code 10 is property
        // damage (20024) and must not appear. The two number ranges are separate.
        QTest::newRow("maintenance") << type(10) << "20041 20042";
        QTest::newRow("all types ignore an old sub-type")
            << type(0, 2)
            << "20001 20011 20012 20014 20021 20025 20022 20023 20024 20031 20032 20041 20042";

        f = everyone();
        f.UseDates = true;
        // Dates are texts in the year/month/day form that the fixture stores. 20011 lies exactly
        // on the first day and 20031 on the last, so the row fails if either end is left out.
        f.DateFrom = "2024/01/15";
        f.DateTo = "2024/01/25";
        QTest::newRow("dates, both ends included") << f << "20011 20021 20031";
        f = everyone();
        f.FilterModeZone = true;
        f.FilterZone = "NTH";
        QTest::newRow("zone") << f << "20001 20011 20021 20025 20022 20024 20031 20041";
        f.FilterModeZone = false;
        // FilterZone still holds "NTH" from the row before. The site narrows this to the one event
        // of NTH02.
        f.FilterModeZoneSite = true;
        f.FilterSite = "NTH02";
        QTest::newRow("zone and site") << f << "20022";
        f = everyone();
        // The text may stand anywhere in the case number and in either letter case: "nth01200" is
        // found in NTH0120011, but neither in NTH01-AUD-1 nor in NTH0220022.
        f.CaseNumberText = "nth01200";
        QTest::newRow("case number, lower case") << f << "20011 20021 20024 20031 20041";
        f = everyone();
        f.LocationDescription = "Workshop";
        // Maintenance jobs have no location clause.
        QTest::newRow("location") << f << "20001 20021 20031 20041 20042";
        // A description that leads to no location code drops the condition, so the full list
        // appears and not an empty one.
        f.LocationDescription = "Nowhere";
        QTest::newRow("unknown location: no clause")
            << f << "20001 20011 20012 20014 20021 20025 20022 20023 20024 20031 20032 20041 20042";
        f = everyone();
        // Maintenance jobs have no classification clause either: 20041 stays although its problem
        // code is 'QUA', while 20001 and 20021 match through 'SAF'.
        f.ClassificationDescription = "Safety";
        QTest::newRow("classification") << f << "20001 20021 20041 20042";
        f = everyone();
        // All conditions have to hold together. The three hits lie on 10, 20 and 25 January;
        // maintenance job 20041 passes zone, status and location but is dated 30 January and falls
        // to the date limit.
        f.FilterModeZone = true;
        f.FilterZone = "NTH";
        f.LocationDescription = "Workshop";
        f.UseDates = true;
        f.DateFrom = "2024/01/01";
        f.DateTo = "2024/01/27";
        f.Status = EventStatusChoice::CapturedAndWorkInProgress;
        QTest::newRow("filters combined") << f << "20001 20021 20031";

        // Quotes and question marks in every value are data, never SQL.
        EventListFilter q;
        // Each of these values occurs in complaint 20014, directly or through the look-up rows at
        // the end of the fixture: "Lo'c ?" leads to code "L'?" and "Cl'a ?" to "C'?". One value
        // cut short or misread at its quote or question mark would lose the single expected row.
        q.UserCode = "Q'R?";
        q.SecurityLevel = 5;
        q.Status = EventStatusChoice::All;
        q.FilterModeZoneSite = true;
        q.FilterZone = "Z'?";
        q.FilterSite = "S'?";
        q.CaseNumberText = "'?";
        q.LocationDescription = "Lo'c ?";
        q.ClassificationDescription = "Cl'a ?";
        q.UseDates = true;
        q.DateFrom = "2024/01/01";
        q.DateTo = "2024/12/31";
        QTest::newRow("quotes and question marks") << q << "20014";
        // Only the user code changes from the row before, so the result must fall from 20014 to
        // nothing. Pasted into a statement, this text would close its literal and make the
        // condition true for other rows.
        q.UserCode = "' OR ''='";
        QTest::newRow("user code that would end its literal") << q << "";
        q = everyone();
        // The same check for the case number: taken as plain text it occurs in no number, whereas
        // as SQL its last part would let each row through.
        q.CaseNumberText = "x' OR '1'='1";
        QTest::newRow("case text that would end its literal") << q << "";
    }

    // Uses a grid of its own, so neither the window's controls nor the filter globals have a part
    // in the result. SetUpEventGrid comes first, as the refresh fills the columns it prepares.
    void rowsShown()
    {
        QFETCH(EventListFilter, filter);
        QFETCH(QString, ids);
        Platform::RowGrid list;
        SetUpEventGrid(&list);
        RefreshEventGrid(&list, filter);
        // The order is compared too: families come as audits, complaints, incidents, thefts and
        // maintenance, and injury 20025 stands before near miss 20022 despite its higher id.
        QCOMPARE(shownIds(list), ids);
    }

    // The designed widths were measured for a smaller font: in the font in
    // use a date and every heading are still shown whole.
    void columnsHoldTheirTexts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("points");
        // An empty family is the mark for leaving the grid's fonts untouched; the point size is
        // then not used.
        QTest::newRow("application font") << "" << 0;
        QTest::newRow("DejaVu Sans 10") << "DejaVu Sans" << 10;
        QTest::newRow("Liberation Sans 9") << "Liberation Sans" << 9;
        QTest::newRow("DejaVu Sans 14") << "DejaVu Sans" << 14;
    }

    void columnsHoldTheirTexts()
    {
        QFETCH(QString, family);
        QFETCH(int, points);
        Platform::RowGrid list;
        // The fonts go on before SetUpEventGrid, so that the widths and row height it chooses are
        // tested against the font in use. The header has a font of its own and is set separately.
        if (!family.isEmpty()) {
            QFont font(family, points);
            list.setFont(font);
            list.horizontalHeader()->setFont(font);
        }
        SetUpEventGrid(&list);
        const QFontMetrics cellFont(list.font());
        // Mirrors the space Qt's item views leave at each side of a cell's text: the focus frame
        // margin plus one pixel. With a frame margin of 2 this gives 2 * (2 + 1) = 6 pixels to add
        // to the width of the date.
        const int cellMargins =
            2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
        // The column is found by its heading so that a changed column order does not matter.
        // indexOf gives -1 for a missing heading, which has to be caught before it is used as a
        // column number.
        const int eventDate = EventListHeadings().indexOf("Event Date");
        QVERIFY(eventDate >= 0);
        QVERIFY2(list.columnWidth(eventDate) >=
                     cellFont.horizontalAdvance("2024/03/01") + cellMargins,
                 qPrintable(QString::number(list.columnWidth(eventDate))));
        QVERIFY(list.verticalHeader()->defaultSectionSize() >= cellFont.height());

        const QFontMetrics headingFont(list.horizontalHeader()->font());
        // Headings are measured with the header's own font and margin, which may differ from those
        // of the cells.
        const int headingMargins = 2 * list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr,
                                                                 list.horizontalHeader());
        const QStringList headings = EventListHeadings();
        // The index of a heading is also the number of its column, so the list of headings has to
        // keep the grid's column order.
        for (int c = 0; c < headings.size(); ++c)
            QVERIFY2(list.columnWidth(c) >=
                         headingFont.horizontalAdvance(headings[c]) + headingMargins,
                     qPrintable(headings[c]));
    }

    // Every column and the row object of each kind of row, with the hold-up texts.
    void rowColumns_data()
    {
        QTest::addColumn<int>("id");
        // Chooses ShowDeleted for the refresh. As that switch swaps live events for deleted ones,
        // a wrong value here means the row is not found at all.
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("texts"); // columns 0 and 2 to 13, "|" between
        QTest::addColumn<int>("typeCode");
        // A missing rating is expected as 0 with an empty text. A number that is not in the rating
        // table, such as 99, is kept in the row object, and only its text is empty.
        QTest::addColumn<int>("rating");
        QTest::addColumn<QString>("tag");
        // The status as stored, held in the row object. It differs from the visible text of a
        // deleted event, which reads DELETED while the object still says WORK PROG.
        QTest::addColumn<QString>("status");
        // A captured audit is held up by its investigator, who is the Auditee (INV1); the Auditor,
        // AUD9, fills the name column instead.
        QTest::newRow("audit captured") << 20001 << false
                                        << "NTH01-AUD-1|CAPTURED|Internal|||AUD9|2024/01/"
                                           "10|||Investigator|INV1|High|Not calculated"
                                        << 9 << 3 << "M_AUDIT"
                                        << "CAPTURED";
        // Once in progress, an audit is held up by its action person as long as no approval
        // manager is entered.
        QTest::newRow("audit action person") << 20002 << true
                                             << "STH01-AUD-2|DELETED|External|||AUD9|2024/02/"
                                                "01|||Action Person|ACT2|Low|Not calculated"
                                             << 9 << 1 << "M_AUDIT"
                                             << "WORK PROG";
        // With both ACT2 and APP2 present the approval manager takes precedence. Together the
        // three audit rows cover the steps of this choice.
        QTest::newRow("audit approval manager") << 20003 << true
                                                << "STH01-AUD-3|DELETED|External|||AUD9|2024/06/"
                                                   "01|||Approval Manager|APP2|Low|Not calculated"
                                                << 9 << 1 << "M_AUDIT"
                                                << "WORK PROG";
        // 20011 names both INV1 and OIC1; in progress, the official in charge counts before the
        // investigator. Row 20015 has no official, and there the investigator is shown.
        QTest::newRow("complaint official")
            << 20011 << false
            << "NTH0120011|WORK PROG|External|P-1|Bolt|Mr. John "
               "O'Neil|2024/01/15|Acme|QUA|Official In Charge|OIC1|Medium|Not calculated"
            << 1 << 2 << "M_COMPLAINT"
            << "WORK PROG";
        QTest::newRow("complaint without rating")
            << 20012 << false
            << "STH0120012|CAPTURED|Internal|||Ms. Ann Lee|2024/03/01|||Investigator|INV2||Not "
               "calculated"
            << 1 << 0 << "M_COMPLAINT"
            << "CAPTURED";
        // The name is put together as title, ". ", first name, blank and surname. With all three
        // parts empty a full stop and two blanks remain, hence ".  " in the expected texts of
        // several rows.
        QTest::newRow("complaint investigator")
            << 20015 << true
            << "STH0120015|DELETED|Internal|||.  |2024/06/01|||Investigator|INV2||Not calculated"
            << 1 << 0 << "M_COMPLAINT"
            << "WORK PROG";
        QTest::newRow("first aid") << 20021 << false
                                   << "NTH0120021|CAPTURED|Internal|||Mr. Sam "
                                      "Smit|2024/01/20||SAF|Investigator|INV1|Low|Not calculated"
                                   << 2 << 1 << "M_INSIDENT"
                                   << "CAPTURED";
        QTest::newRow("near miss official")
            << 20022 << false
            << "NTH0220022|WORK PROG|External|||Ms. Kim Ng|2024/02/20||SEC|Official in "
               "Charge|OIC1|Medium|Not calculated"
            << 4 << 2 << "M_INSIDENT"
            << "WORK PROG";
        QTest::newRow("damage investigator")
            << 20027 << true
            << "STH0120027|DELETED|Internal|||.  |2024/06/01|||Investigator|INV2||Not calculated"
            << 7 << 0 << "M_INSIDENT"
            << "WORK PROG";
        // Both hold-up columns, role and person, are empty here although INV1 is the investigator.
        // The type code 10 is the stored incident code of property damage.
        QTest::newRow("closed pending: nobody holds it")
            << 20024 << false
            << "NTH0120024|CLOSEDPEND|Internal|||.  |2024/04/01||||||Not calculated" << 10 << 0
            << "M_INSIDENT"
            << "CLOSEDPEND";
        // 20031 has area manager AREA1 and official OIC1, and the area manager is shown. Compare
        // 20036, which has AREA1 but no official: there the investigator is expected.
        QTest::newRow("theft area manager, unknown rating")
            << 20031 << false
            << "NTH0120031|WORK PROG|Internal|||Mr. Tom Bell|2024/01/25|||Area Manager|AREA1||Not "
               "calculated"
            << 8 << 99 << "M_INSURANCE"
            << "WORK PROG";
        // 20034 names the area manager, the branch manager and the official; the branch manager
        // comes first of the three.
        QTest::newRow("theft branch manager")
            << 20034 << true
            << "STH0120034|DELETED|Internal|||.  |2024/06/01|||Branch Manager|BR1|Low|Not "
               "calculated"
            << 8 << 1 << "M_INSURANCE"
            << "WORK PROG";
        // With neither manager entered, the official OIC1 is the one holding up the event, ahead
        // of investigator INV2.
        QTest::newRow("theft official")
            << 20035 << true
            << "STH0120035|DELETED|Internal|||.  |2024/06/02|||Official in Charge|OIC1|Low|Not "
               "calculated"
            << 8 << 1 << "M_INSURANCE"
            << "WORK PROG";
        // AREA1 is entered in this event, yet without an official in charge the area manager does
        // not count and INV2 is shown.
        QTest::newRow("theft investigator")
            << 20036 << true
            << "STH0120036|DELETED|Internal|||.  |2024/06/03|||Investigator|INV2|Low|Not calculated"
            << 8 << 1 << "M_INSURANCE"
            << "WORK PROG";
        // The part number and description come from the item with the lower id. The fixture
        // inserts item 2 before item 1, so taking whichever row was stored first could show the
        // wrong one. The row object has type code 11 for maintenance, not the 10 used by the type
        // filter.
        QTest::newRow("maintenance with items")
            << 20041 << false
            << "NTH0120041|WORK PROG|Internal|PIN-1001|Air compressor|Workshop "
               "A|2024/01/30||QUA|Investigator|INV1|Critical|Not calculated"
            << 11 << 4 << "M_MAINT"
            << "WORK PROG";
        // A job without items keeps its row, with part number and description empty. Here OIC2 is
        // expected before investigator INV2.
        QTest::newRow("maintenance official, no item")
            << 20044 << true
            << "STH0120044|DELETED|Internal|||Stores|2024/06/02|||Official In Charge|OIC2||Not "
               "calculated"
            << 11 << 0 << "M_MAINT"
            << "WORK PROG";
    }

    // Refreshes with all users and searches for the row by record id, so the position of the row
    // plays no part. Visible texts, picture cell and row object are then checked one after the
    // other.
    void rowColumns()
    {
        QFETCH(int, id);
        QFETCH(bool, deleted);
        QFETCH(QString, texts);
        QFETCH(int, typeCode);
        QFETCH(int, rating);
        QFETCH(QString, tag);
        QFETCH(QString, status);
        EventListFilter f = everyone();
        f.ShowDeleted = deleted;
        Platform::RowGrid list;
        SetUpEventGrid(&list);
        RefreshEventGrid(&list, f);
        // Stays -1 if the event is not listed, so a missing row fails the check after the loop and
        // not a later read of a cell.
        int row = -1;
        for (int r = 0; r < list.rowCount(); ++r) {
            if (GridObjectOf(&list, r).RecordId == id)
                row = r;
        }
        QVERIFY(row >= 0);
        QStringList got;
        // Column 1 holds the type picture and is checked on its own below. The bars keep empty
        // cells visible: "Internal|||Stores" has two empty columns, so a value that slipped into a
        // neighbouring column is noticed.
        for (int c = 0; c < 14; ++c) {
            if (c != 1)
                got << list.text(row, c);
        }
        QCOMPARE(got.join('|'), texts);
        QVERIFY(list.text(row, 1).isEmpty());
        QCOMPARE(list.cellColour(row, 1), QColor(Qt::yellow));
        QVERIFY(!list.cellPicture(row, 1).isNull()); // the type picture
        const TGridObject o = GridObjectOf(&list, row);
        QCOMPARE(o.EventTypeCode, typeCode);
        QCOMPARE(o.RatingId, rating);
        QCOMPARE(o.TableTag, tag);
        QCOMPARE(o.StatusText, status);
    }

    // An incident whose stored type code is no known one keeps it in its row
    // object, picture column on yellow as every row's.
    void unknownTypeCodeKept()
    {
        // The two codes become ids 29000 and 29300, and the check below gets the code back as id
        // minus 29000. Code 300 also shows that the value is not squeezed into one byte, where it
        // would become 44.
        for (const int code : {0, 300}) {
            QCOMPARE(m_db->exec(QString("INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, "
                                        "Status, CaseNo, DateOfIncident, Investigator, ISDEL, "
                                        "Region, Site) VALUES (%1, %2, 'CAPTURED', 'NTH01%1', "
                                        "'2024/07/01', 'INV1', 'N', 'NTH', 'NTH01')")
                                    .arg(29000 + code)
                                    .arg(code)),
                     QString());
        }
        Platform::RowGrid list;
        SetUpEventGrid(&list);
        RefreshEventGrid(&list, everyone());
        // The grid already holds what is needed, so the two incidents are deleted before the
        // checks. A failing check ends the test, and left-over rows would then upset the exact
        // lists of later tests.
        QCOMPARE(m_db->exec("DELETE FROM M_INSIDENT1 WHERE INSIDENT_ID >= 29000"), QString());
        int found = 0;
        for (int r = 0; r < list.rowCount(); ++r) {
            const TGridObject o = GridObjectOf(&list, r);
            // Passes over the base fixture, whose ids are all below 29000. The typed complaints
            // begin at 30001 and would not be passed over, so this test has to run before they are
            // added.
            if (o.RecordId < 29000)
                continue;
            ++found;
            QCOMPARE(o.EventTypeCode, o.RecordId - 29000);
            QCOMPARE(o.TableTag, QString("M_INSIDENT"));
            QCOMPARE(o.StatusText, QString("CAPTURED"));
            QCOMPARE(list.cellColour(r, 1), QColor(Qt::yellow));
        }
        // Without this count the test would also pass if neither incident had been listed, since
        // the loop would then check nothing.
        QCOMPARE(found, 2);
    }

    // One statement per family and per look-up, whatever the number of rows;
    // no value ever reaches the statement text.
    void statementsPerRefresh()
    {
        // Counts the statements for three filters, then builds statements directly, without
        // running them, and looks at their text.
        EventListFilter f = everyone();
        Platform::RowGrid list;
        SetUpEventGrid(&list);
        EventRefreshResult r = RefreshEventGrid(&list, f);
        // One statement for each of audits, complaints, incidents, thefts and maintenance.
        QCOMPARE(r.Statements, 5);
        QCOMPARE(r.Rows, list.rowCount());
        f.LocationDescription = "Workshop";
        f.ClassificationDescription = "Safety";
        f.SiteManagerView = true;
        f.ShowAllUsers = false;
        f.UserCode = "OIC1";
        r = RefreshEventGrid(&list, f);
        // The five families plus three look-ups: the location code, the classification code and
        // the investigators of the managed sites.
        QCOMPARE(r.Statements, 8);
        f.EventTypeFilter = 8;
        r = RefreshEventGrid(&list, f);
        // With one type chosen, a single family is queried and the three look-ups remain: 1 + 3.
        QCOMPARE(r.Statements, 4);

        // Each text value carries the mark MARK and a quote. If any of them were pasted into a
        // statement, the mark would show up in its SQL text.
        EventListFilter q = everyone();
        q.ShowAllUsers = false;
        q.UserCode = "MARK'U";
        q.CaseNumberText = "MARK'C";
        q.FilterModeZoneSite = true;
        q.FilterZone = "MARK'Z";
        q.FilterSite = "MARK'S";
        EventListLookups lookups;
        // Filled by hand in place of the site look-up, so that the investigator names are tested
        // for binding as well.
        lookups.Investigators = {"MARK'I"};
        for (const EventStatement &s : BuildEventStatements(q, lookups))
            QVERIFY2(!s.Sql.contains("MARK"), qPrintable(s.Sql));
    }

    // The event-type choice with its sub-type dialog, labels and globals.
    void eventTypeChoice_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("captions"); // empty: hidden
        QTest::newRow("complaints")
            << 1 << "Complaint"
            << QStringList{"Customer Complaint", "Other", "Supplier", "Product"};
        QTest::newRow("injuries") << 2 << "Injuries"
                                  << QStringList{"First Aid", "Non Disabling Injury",
                                                 "Disabling Injury", ""};
        QTest::newRow("damage") << 7 << "Damage"
                                << QStringList{"Environment", "Motor Vehicles", "Property", ""};
        QTest::newRow("theft/loss") << 8 << "Theft / Loss" << QStringList{"Theft", "Loss", "", ""};
    }

    // Opens the real sub-type dialog through SelectEventTypeFilter, answers it from a timer, and
    // then checks globals, label colours and the reset by a status button.
    void eventTypeChoice()
    {
        QFETCH(int, code);
        QFETCH(QString, type);
        QFETCH(QStringList, captions);
        // Switches off the refresh on a type change, so that the row count taken next shows
        // whether the list was left alone.
        m_window->cbRefreshOnEventTypeChange->setChecked(false);
        const int rowsBefore = grid().rowCount();
        // The dialog takes its ticks from these globals. "All" is set to give each data row the
        // same start, whatever the row before it chose.
        SubTypeFilterAll = true;
        bool checked = false;
        // The dialog blocks inside SelectEventTypeFilter, so its answer is queued beforehand and
        // runs in the dialog's own event loop. The captured locals are still alive then, because
        // that call does not return until the dialog has closed.
        QTimer::singleShot(0, frmDetermineType, [&] {
            TfrmDetermineType &d = *frmDetermineType;
            QCOMPARE(d.LabelType->text(), type);
            QVERIFY(d.RadioAll->isChecked());
            const QList<QRadioButton *> radios{d.Radio1, d.Radio2, d.Radio3, d.Radio4};
            for (int i = 0; i < 4; ++i) {
                // An empty caption stands for two expectations: the button has no text and is
                // hidden.
                QCOMPARE(radios[i]->text(), captions[i]);
                QCOMPARE(radios[i]->isVisibleTo(&d), !captions[i].isEmpty());
            }
            d.Radio2->setChecked(true);
            checked = true;
            d.reject(); // the window's close button: the ticks still count
        });
        m_window->SelectEventTypeFilter(code);
        // If no dialog had opened, the queued checks would not have run by now; the flag turns
        // that into a failure.
        QVERIFY(checked);
        QCOMPARE(EventTypeFilter, code);
        QVERIFY(SubTypeFilter2);
        QVERIFY(!SubTypeFilterAll && !SubTypeFilter1 && !SubTypeFilter3 && !SubTypeFilter4);
        QCOMPARE(grid().rowCount(), rowsBefore); // no refresh asked for
        // Labels of the six selectable types by filter code. Codes 9 and 10 have no data row
        // above, so here they are checked only as types not chosen.
        const std::pair<int, const char *> labels[] = {{1, "Label42"}, {2, "Label43"},
                                                       {7, "Label73"}, {8, "Label74"},
                                                       {9, "Label82"}, {10, "Label36"}};
        // The chosen type in red, as dark as it must be to read on the panel;
        // the others in the panel's text colour.
        for (const auto &[labelCode, name] : labels) {
            const QPalette shown = m_window->Ctl<QLabel>(name)->palette();
            const QColor text = shown.color(QPalette::WindowText);
            if (labelCode == code) {
                // Hue 0 is pure red, and the saturation limit rules out a greyish tone, since grey
                // has no real hue. A contrast of 4.5 is the minimum that WCAG names for normal
                // text.
                QCOMPARE(text.hue(), 0);
                QVERIFY(text.saturation() > 200);
                QVERIFY(Platform::contrastRatio(text, shown.color(QPalette::Window)) >= 4.5);
            } else {
                QCOMPARE(text, QColor(Qt::black));
            }
        }

        // A status radio drops the sub-type but keeps the type.
        m_window->RadioButton5->click();
        QVERIFY(SubTypeFilterAll);
        QCOMPARE(EventTypeFilter, code);
    }

    // The opposite case to eventTypeChoice: with the box ticked, a type change refreshes the list
    // at once and no refresh button is pressed.
    void typeChoiceRefreshesWhenAsked()
    {
        m_window->cbRefreshOnEventTypeChange->setChecked(true);
        m_window->RadioButton3->setChecked(true);
        // Calls the picture's click handler directly. Both live maintenance jobs follow, one in
        // progress and one captured, since RadioButton3 covers both statuses.
        m_window->Image1->Clicked(); // "7. Maintenance" picture: no dialog
        QCOMPARE(EventTypeFilter, 10);
        QCOMPARE(shownIds(grid()), QString("20041 20042"));
        m_window->GroupBox10->Clicked();
        QCOMPARE(EventTypeFilter, 0);
        QCOMPARE(m_window->Label36->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The same eleven events that initTestCase finds at start-up: live, captured or in
        // progress, of all types.
        QCOMPARE(grid().rowCount(), 11);
        m_window->cbRefreshOnEventTypeChange->setChecked(false);
    }

    // The controls feed the refresh; "Select Zone/Site" refreshes also when cancelled.
    void controlsFeedTheList()
    {
        // Clears the type that an earlier test may have left in the global; the other settings are
        // made on the controls themselves.
        EventTypeFilter = 0;
        m_window->CheckFilterDates->setChecked(true);
        m_window->FilterDateFrom->setDate(QDate(2024, 1, 15));
        m_window->FilterDateTo->setDate(QDate(2024, 1, 25));
        m_window->EditCaseNumber->setText("nth");
        m_window->cbFilterLocation->setCurrentText("Workshop");
        m_window->RadioButton5->setChecked(true);
        m_window->Button9->click();
        // Dates, case text and location work together: 20011 is in range but at location 'OF', and
        // 20041 is dated 30 January. Only the incident of the 20th and the theft of the 25th
        // remain.
        QCOMPARE(shownIds(grid()), QString("20021 20031"));
        m_window->SpinButton13->DownButton->click(); // a year back
        QCOMPARE(m_window->FilterDateFrom->date(), QDate(2023, 1, 15));

        // Takes back the first set of filters so that the second part tests deleted events, status
        // and zone alone.
        m_window->CheckFilterDates->setChecked(false);
        m_window->EditCaseNumber->clear();
        m_window->cbFilterLocation->setCurrentIndex(0);
        m_window->CheckShowDeleted->setChecked(true);
        m_window->RadioButton1->setChecked(true);
        // Sets the zone choice straight in the globals that the zone dialog would fill. Exactly
        // one of the three mode flags is on.
        FilterModeZone = true;
        FilterZone = "STH";
        FilterModeAll = FilterModeZoneSite = false;
        bool shown = false;
        // Queued before the click for the same reason as in eventTypeChoice: the dialog blocks
        // until it is rejected here.
        QTimer::singleShot(0, frmZoneSiteSelect, [&] {
            shown = true;
            frmZoneSiteSelect->reject();
        });
        m_window->SelectZoneButton->click();
        QVERIFY(shown);
        // Several deleted events lie in zone STH, but only 20043 is captured. The list had not
        // been refreshed since the controls changed, so this row proves that cancelling refreshed
        // it.
        QCOMPARE(shownIds(grid()), QString("20043"));
        QCOMPARE(grid().text(0, 2), QString("DELETED"));
        // Restores the check box and the zone globals, as later tests refresh the same window and
        // expect live events of all zones.
        m_window->CheckShowDeleted->setChecked(false);
        FilterModeZone = false;
        FilterModeAll = true;
    }

    // A refresh that fails says so once and keeps the rows the list showed:
    // with the database out of reach, and when a family's statement fails
    // after the families before it were listed.
    void failedRefreshKeepsTheList_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("database out of reach") << true;
        QTest::newRow("last family fails") << false;
    }

    void failedRefreshKeepsTheList()
    {
        QFETCH(bool, unreachable);
        // A first, working refresh gives the list that has to survive the failing one.
        m_window->RadioButton3->setChecked(true);
        m_window->BitBtn18->click();
        const QString shown = shownIds(grid());
        QVERIFY(!shown.isEmpty());
        // Cleared after the good refresh, so that the count below covers just the failing one.
        m_messages.clear();
        // The same connections are closed before the failing refresh and opened again after it.
        const int opened[] = {0, 1, 2, 3, 6};
        if (unreachable) {
            for (int i : opened)
                DataWrapper->Connections[i]->Close();
        } else {
            // Hides the table of the last family queried. The four families before it succeed, so
            // the test also shows that their new rows do not replace part of the old list.
            QVERIFY(m_db->exec("ALTER TABLE M_RD_MAINT_1 RENAME TO M_RD_MAINT_SAVED").isEmpty());
        }
        m_window->BitBtn18->click();
        // Repairs the database before any check, because a failing check ends the test at once and
        // would leave the later tests without connections or without the table.
        if (unreachable) {
            for (int i : opened)
                DataWrapper->Connections[i]->Connect();
        } else {
            QVERIFY(m_db->exec("ALTER TABLE M_RD_MAINT_SAVED RENAME TO M_RD_MAINT_1").isEmpty());
        }
        QCOMPARE(m_messages.texts().size(), 1);
        const Platform::MessageRequest box = m_messages.shown().last();
        if (unreachable) {
            QCOMPARE(box.text, QString("The event list could not be refreshed: the database "
                                       "cannot be reached."));
            QCOMPARE(box.details, QString("The database connection is not open."));
        } else {
            QCOMPARE(box.text,
                     QString("The event list could not be refreshed: the database refused it."));
            // The details have to name the table concerned; letter case is ignored because
            // databases may report table names differently.
            QVERIFY2(box.details.contains("M_RD_MAINT_1", Qt::CaseInsensitive),
                     qPrintable(box.details));
        }
        QCOMPARE(shownIds(grid()), shown);
    }

    // The selected row counts from 1; a sort forgets it.
    void selectionAndSort()
    {
        m_window->RadioButton3->setChecked(true);
        m_window->BitBtn18->click();
        QVERIFY(grid().rowCount() > 2);
        // Grid rows count from 0 and SelectedRow from 1, so grid row 2 is expected as 3. The value
        // 0 is free to mean that no row is selected.
        grid().setCurrentCell(2, 0);
        QCOMPARE(m_window->SelectedRow, 3);
        grid().sortRows(0);
        QCOMPARE(m_window->SelectedRow, 0);
        grid().setCurrentCell(1, 3);
        QCOMPARE(m_window->SelectedRow, 2);
        // A refresh also drops the selection, as the rows are filled anew and the old number could
        // point to another event.
        m_window->BitBtn18->click();
        QCOMPARE(m_window->SelectedRow, 0);
    }

    // What is typed into the filters means just that text, on both databases.
    void typedFilters_data()
    {
        QTest::addColumn<QString>("caseText");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("classification");
        QTest::addColumn<QString>("ids");
        // As a wildcard, "%3" would match any case number with a 3 in it. The hostile complaints
        // are in the database too, so a new hostile text containing one of the case texts used
        // here would add its id to the expected list.
        QTest::newRow("percent is a character") << "%3"
                                                << ""
                                                << ""
                                                << "30001";
        // Taken as a wildcard, the underscore would stand for the X of PCTX30004 and bring that
        // complaint in as well.
        QTest::newRow("underscore is a character") << "_3"
                                                   << ""
                                                   << ""
                                                   << "30002";
        // In C++ source "\\3" is the two characters backslash and 3, which occur together in the
        // case number of 30003.
        QTest::newRow("backslash is a character") << "\\3"
                                                  << ""
                                                  << ""
                                                  << "30003";
        // MariaDB's collation also ignores accents: only the accented case
        // number holds this text, with or without them.
        QTest::newRow("accents, other case") << "été3"
                                             << ""
                                             << ""
                                             << "30005";
        // The reverse of the row above: upper case is typed and lower case is stored, so folding
        // has to work for accented letters in both directions.
        QTest::newRow("accent stored in lower case") << "ÖST"
                                                     << ""
                                                     << ""
                                                     << "30006";
        // Maintenance jobs have neither location nor classification: no clause.
        QTest::newRow("location with trailing blanks") << ""
                                                       << "Padded"
                                                       << ""
                                                       << "30007 20041 20042";
        QTest::newRow("classification with trailing blanks") << ""
                                                             << ""
                                                             << "Trailing"
                                                             << "30007 20041 20042";
    }

    // Adds the typed complaints if needed, checks that the window's lists offer the shortened
    // descriptions, and refreshes a grid of its own with the values of the data row.
    void typedFilters()
    {
        QFETCH(QString, caseText);
        QFETCH(QString, location);
        QFETCH(QString, classification);
        QFETCH(QString, ids);
        addTypedFixture();
        // As the filter controls give them: the lists show descriptions without
        // their trailing blanks.
        QVERIFY(m_window->cbFilterLocation->findText("Padded") > 0);
        QVERIFY(m_window->cbFilterClassification->findText("Trailing") > 0);
        EventListFilter f = everyone();
        f.CaseNumberText = caseText;
        f.LocationDescription = location;
        f.ClassificationDescription = classification;
        Platform::RowGrid list;
        SetUpEventGrid(&list);
        RefreshEventGrid(&list, f);
        QCOMPARE(shownIds(list), ids);
    }

    // Any text in the case filter lists exactly the events whose case number
    // holds it, letter case aside, and never fails.
    void hostileCaseFilter_data() { TestSupport::addHostileRows(); }

    // Works out the expected events in C++ from an unfiltered list and compares them with what the
    // database finds for the same text.
    void hostileCaseFilter()
    {
        QFETCH(QString, text);
        addTypedFixture();
        Platform::RowGrid all;
        SetUpEventGrid(&all);
        RefreshEventGrid(&all, everyone());
        // The text goes through the real edit box so that the filter gets what a user could enter.
        // The box is expected to keep the first 40 characters and change nothing else.
        m_window->EditCaseNumber->setText(text);
        const QString typed = m_window->EditCaseNumber->text();
        QCOMPARE(typed, text.left(40));
        QStringList expected;
        for (int row = 0; row < all.rowCount(); ++row) {
            const int id = GridObjectOf(&all, row).RecordId;
            // For the typed complaints the stored original is used; events of the base fixture are
            // not in the map and fall back to the case number in column 0.
            const QString caseNumber = m_typedCases.value(id, all.text(row, 0));
            if (caseNumber.contains(typed, Qt::CaseInsensitive))
                expected << QString::number(id);
        }
        // The same text, cut to the same length, was stored as a case number, so at least one
        // match must exist. Without this check, two empty lists would count as success.
        QVERIFY(!expected.isEmpty());
        EventListFilter f = everyone();
        f.CaseNumberText = typed;
        Platform::RowGrid list;
        SetUpEventGrid(&list);
        m_messages.clear();
        RefreshEventGrid(&list, f);
        QCOMPARE(m_messages.texts(), QStringList{});
        // Splitting an empty text would otherwise give one empty entry and blur the difference
        // from a list without events.
        QStringList shown = shownIds(list).split(' ', Qt::SkipEmptyParts);
        // Expected and shown ids are sorted alike because this test is about which events match,
        // not about their order.
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
    }
};

// Supplies main() with a QApplication, which the widgets need. As the class with Q_OBJECT is
// declared in a source file and not in a header, its generated moc code has to be included at the
// end.
QTEST_MAIN(TestEventList)
#include "tst_eventlist.moc"
