/*
 * Checks the consolidated events report from the database to paper, PDF, CSV and XLSX, together
 * with the form that starts it. The first slot loads the fixture, connects the data wrapper and
 * creates the report form; later tests gather rows from the database, or set rows by hand, and
 * then count, prepare, print or export them. Rules that need no report, such as the person holding
 * up a case or a due date, are tested from tables of rows. The database, the report form and the
 * globals ConsCriteria, FullTotals, ConsPageCount and DataWrapper are shared, so what one test
 * leaves in them is met by those that run after it.
 */
#include "data/DataMod.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/report.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportfont.h"
#include "reports/ConsFilter.h"
#include "reports/PrnCons.h"
#include "services/MaintenanceDue.h"
#include "tests/support/LongMemo.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using TestSupport::FreshDatabase;

// Lets the type be a column of a Qt Test data table and be fetched again by QFETCH. The macro has
// to stand outside any namespace, hence its place above the unnamed one.
Q_DECLARE_METATYPE(HoldUpPeople)
Q_DECLARE_METATYPE(ConsFamily)

namespace {

// Zone NTH with site NTH01 holds the listed events; STH01 holds one audit
// finding that the site filter leaves out. Persons: INV1 investigates, OIC1
// is official in charge; the theft/loss event has its two managers.
const char *const Fixture[] = {
    "INSERT INTO M_REGION (REGIONCODE, REGIONDESC, REGIONMANAGER) VALUES ('NTH', 'North', 'OIC1')",
    "INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES "
    "('NTH01', 'NTH', 'Depot', 'OIC1', 'INV1')",
    "INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1, OIC, Investigator) VALUES "
    "('INV1', 'Vance', 'Ian', 'N', 'Y')",
    "INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1, OIC, Investigator) VALUES "
    "('OIC1', 'Cole', 'Olga', 'Y', 'N')",
    "INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1) VALUES ('BR1', 'Brand', 'Ben')",
    "INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1) VALUES ('APP1', 'Apple', 'Amy')",
    "INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1) VALUES ('CUST1', 'Smith', 'John')",
    "INSERT INTO M_PROBLEMDESC (PROBLEMCODE, PROBLEMDESC) VALUES ('SAF', 'Safety')",
    "INSERT INTO M_PROBLEMDESC2 (PROBLEMCODE, PROBLEMCODE2, PROBLEMDESC) VALUES ('SAF', 'S1', "
    "'Slip')",
    "INSERT INTO M_LOCATION (LOCATIONID, DESCRIPTION) VALUES ('WS', 'Workshop')",
    "INSERT INTO M_LOCATION2 (LOCATIONID, LOCATIONID2, DESCRIPTION) VALUES ('WS', 'W1', 'Bay 1')",
    // A complaint held up by its investigator.
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, InEx, ComplainantTitle, "
    "ComplainantName, ComplainantSurname, DateOfIncident, TimeOfIncident, Region, Site, "
    "OfficialInCharge, InsidentInvestigator, ProblemDescription, PARENT_ID, ProblemFreeText, "
    "RootCause, ISDEL, CompOther) VALUES (101, 'NTH01-C-101', 'CAPTURED', 'I', 'Mr', 'John', "
    "'Smith', '2024/01/10', '08:30', 'NTH', 'NTH01', '', 'INV1', 'SAF', 0, 'Leak', 'Y', 'N', "
    "'Customer')",
    "INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, ProblemDescription2, LOCATIONID, LOCATIONID2) VALUES "
    "(101, 'S1', 'WS', 'W1')",
    "INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, LabourCost, MaterialCost, DamageCost, InjuryCost, "
    "CostUnits, CloseDate) VALUES (101, 10, 20, 30, 40, 5, '2000/01/01')",
    // Incidents: first aid (child of the complaint), MVA, near miss, an
    // unknown type and a non-disabling injury of the year before.
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, InEx, DateOfIncident, "
    "Region, Site, OfficialInCharge, Investigator, PARENT_ID, ISDEL, PoliceStation) VALUES "
    "(201, 'NTH01-I-201', '2', 'WORK PROG', 'E', '2024/02/01', 'NTH', 'NTH01', 'OIC1', 'INV1', "
    "101, 'N', 'Central')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, InEx, DateOfIncident, "
    "Region, Site, OfficialInCharge, Investigator, PARENT_ID, ISDEL) VALUES (202, 'NTH01-I-202', "
    "'6', 'CAPTURED', 'I', '2024/02/02', 'NTH', 'NTH01', '', 'INV1', 0, 'N')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, InEx, DateOfIncident, "
    "Region, Site, OfficialInCharge, Investigator, PARENT_ID, ISDEL) VALUES (203, 'NTH01-I-203', "
    "'4', 'CLOSED', 'I', '2024/02/03', 'NTH', 'NTH01', '', 'INV1', 0, 'N')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, InEx, DateOfIncident, "
    "Region, Site, OfficialInCharge, Investigator, PARENT_ID, ISDEL) VALUES (204, 'NTH01-I-204', "
    "'9', 'CLOSED', 'I', '2024/02/04', 'NTH', 'NTH01', '', 'INV1', 0, 'N')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, InEx, DateOfIncident, "
    "Region, Site, OfficialInCharge, Investigator, PARENT_ID, ISDEL) VALUES (205, 'NTH01-I-205', "
    "'3', 'CLOSEDPEND', 'I', '2023/12/31', 'NTH', 'NTH01', 'OIC1', 'INV1', 0, 'N')",
    // A theft held up by its branch manager; the lower-case case number sorts
    // between the audit finding and the complaint.
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, CaseNo, Status, InEx, DateOfIncident, Region, Site, "
    "ISDEL, Parent_ID, TheftLoss) VALUES (301, 'nth01-B-301', 'WORK PROG', 'E', '2024/03/01', "
    "'NTH', 'NTH01', 'N', 0, 'Theft')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, OfficialInCharge, Investigator) VALUES (301, "
    "'OIC1', 'INV1')",
    "INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES (301, 'AREA1', 'BR1')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID, LabourCost) VALUES (301, 7)",
    // Audit findings: one awaiting its approval manager, with a parent id
    // that no table holds; one on the other site.
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, Auditee, ActionPerson, "
    "ApprovalManager, Region, Site, ISDEL, PARENT_ID) VALUES (401, 'NTH01-A-401', 'CLOSEDPEND', "
    "'2024/04/01', 'INV1', 'INV1', 'APP1', 'NTH', 'NTH01', 'N', 999999)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (401)",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, Auditee, Region, Site, ISDEL, "
    "PARENT_ID) VALUES (402, 'STH01-A-402', 'CAPTURED', '2024/04/02', 'INV1', 'STH', 'STH01', "
    "'N', 0)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (402)",
};

// Thirty damage incidents of a later day, each with its own classification,
// investigator and parent, so that any look-up made for them would show.
void addDroppedIncidents(FreshDatabase &db)
{
    for (int n = 0; n < 30; ++n) {
        // Identifiers run from 500 to 529. The single argument fills every %1, so number 500
        // becomes case NTH01-X-500 with classification P500, investigator X500 and parent 500; no
        // look-up result could be shared between two of them.
        const int id = 500 + n;
        db.run(QStringLiteral("INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, "
                              "Status, InEx, DateOfIncident, Region, Site, OfficialInCharge, "
                              "Investigator, PARENT_ID, ISDEL) VALUES (%1, 'NTH01-X-%1', '6', "
                              "'CAPTURED', 'I', '2024/05/05', 'NTH', 'NTH01', '', 'X%1', %1, "
                              "'N')")
                   .arg(id));
        db.run(QStringLiteral("INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription) VALUES "
                              "(%1, 'P%1')")
                   .arg(id));
        db.run(QStringLiteral("INSERT INTO M_INSIDENT5 (INSIDENT_ID) VALUES (%1)").arg(id));
    }
}

// Criteria wide enough for the whole fixture of site NTH01. The end date lies between the latest
// listed event, 2024/04/01, and the thirty incidents of 2024/05/05. Dates are texts of the form
// year/month/day with leading zeros, so comparing them as texts also compares them as dates.
TConsCriteria everything()
{
    TConsCriteria k;
    k.RegSites = {{QStringLiteral("NTH"), QStringLiteral("NTH01")}};
    k.TypeFlags.fill(true);
    k.UseDates = true;
    k.DateFrom = QStringLiteral("2020/01/01");
    k.DateTo = QStringLiteral("2024/04/30");
    return k;
}

// Keeps the order of the rows, so a comparison with its result checks the sorting as well as the
// selection.
QStringList caseNumbers(const QList<TClassESData> &rows)
{
    QStringList cases;
    for (const TClassESData &r : rows)
        cases << r.CaseNumber;
    return cases;
}

// At most this many look-ups serve one kept row: two descriptions and their
// children, a person and the parent's four tables.
constexpr int LookupsPerRow = 9;

// A row made without the database. Type text and type index are given apart, so that a test can
// name a row one way and have it counted another way.
TClassESData row(const QString &caseNumber, const QString &type, int index)
{
    TClassESData r;
    r.CaseNumber = caseNumber;
    r.CaseType = type;
    r.TypeIndex = index;
    r.CaseStatus = QStringLiteral("CAPTURED");
    return r;
}

// The CSV (Python's csv module) and the XLSX (its sheet's cells by
// reference) of an export as JSON: {"csv": rows, "xlsx": rows}.
const char *const ReadTables = R"(
import csv, json, sys, zipfile, re
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:
    csv_rows = list(csv.reader(f))
z = zipfile.ZipFile(sys.argv[2])
shared = [''.join(t.text or '' for t in si.iter('{%s}t' % ns['m']))
          for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
rows = []
for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    cells = []
    for c in row.findall('m:c', ns):
        col = ord(re.match('[A-Z]+', c.get('r')).group(0)[-1]) - ord('A')
        v = c.find('m:v', ns)
        text = '' if v is None else v.text
        if c.get('t') == 's':
            text = shared[int(text)]
        while len(cells) < col:
            cells.append('')
        cells.append(text)
    rows.append(cells)
print(json.dumps({'csv': csv_rows, 'xlsx': rows}))
)";

QString pageText(const Platform::PreparedPage &page, const QString &name)
{
    const Platform::DrawItem *item = page.find(name);
    return item ? item->text : QStringLiteral("<none>");
}

} // namespace

// Calls back when its widget is about to be shown, before the widget's own
// handling of the showing.
class ShowSpy : public QObject
{
public:
    // The callback is stored before the filter is installed, so it is ready for the first event.
    // Qt passes an event to its filters before the widget handles it, which lets the callback see
    // the widget as it was when show() was called.
    ShowSpy(QWidget *widget, std::function<void()> shown) : m_shown(std::move(shown))
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            m_shown();
        // Returning false lets the event go on to the widget; true would swallow it and the widget
        // would never handle it.
        return false;
    }

private:
    std::function<void()> m_shown;
};

// Qt Test runs the slots in the order of their declaration, on one database and one report form.
// Rows that a test adds and leaves behind must therefore fall outside what later tests gather, as
// those of site EST01 do.
class TestConsReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // One recorder for the whole class, so messages pile up from test to test. A test that reads
    // the last message clears the recorder before the action that should bring it.
    Platform::RecordingMessageHandler m_messages;
    // Shared by the tests that write files; each uses names of its own, so none finds another's
    // output in its place.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        // The fixture goes in first, then the data wrapper is connected to the database, and the
        // report form comes last. cleanupTestCase() takes them down in the opposite order.
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        for (const char *statement : Fixture)
            m_db->run(QString::fromUtf8(statement));
        // Every incident has its two side rows.
        for (int id : {201, 202, 203, 204, 205}) {
            m_db->run(QStringLiteral("INSERT INTO M_INSIDENT2 (INSIDENT_ID) VALUES (%1)").arg(id));
            m_db->run(QStringLiteral("INSERT INTO M_INSIDENT5 (INSIDENT_ID) VALUES (%1)").arg(id));
        }
        addDroppedIncidents(*m_db);
        TestSupport::connectDataWrapper(*m_db);
        frmPrintCons = new TfrmPrintCons;
    }

    void cleanupTestCase()
    {
        delete frmPrintCons;
        // The pointer is global and outlives the class, so it must not be left pointing at the
        // deleted form.
        frmPrintCons = nullptr;
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    void codePart_data()
    {
        // The code is what stands before the " -- " separator. A single dash belongs to the code,
        // as in "L-2". Text with no separator gives no code at all, not the text itself, so a
        // typed name is not taken for a code.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::newRow("coded item") << "INV1 -- Ian Vance"
                                    << "INV1";
        QTest::newRow("code with a dash") << "L-2 -- Loading bay"
                                          << "L-2";
        QTest::newRow("typed without separator") << "Ian Vance"
                                                 << "";
        QTest::newRow("separator first") << "-- Nobody"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void codePart()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QCOMPARE(CodePart(text), code);
    }

    void holdUp_data()
    {
        QTest::addColumn<ConsFamily>("family");
        QTest::addColumn<QString>("status");
        QTest::addColumn<HoldUpPeople>("people");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("person");
        // One set with everybody in it, and copies that each lack one person. A row of the table
        // then shows who is named when just that person is not there.
        HoldUpPeople p;
        p.Investigator = "INV";
        p.OfficialInCharge = "OIC";
        p.NegName = "AREA";
        p.NoNegName = "BRANCH";
        p.Auditee = "AUDITEE";
        p.ActionPerson = "ACTION";
        p.ApprovalManager = "APPROVER";
        HoldUpPeople noOic = p;
        noOic.OfficialInCharge.clear();
        HoldUpPeople noNeg = p;
        noNeg.NegName.clear();
        HoldUpPeople noNoNeg = p;
        noNoNeg.NoNegName.clear();
        HoldUpPeople noAction = p;
        noAction.ActionPerson.clear();
        HoldUpPeople noApproval = p;
        noApproval.ApprovalManager.clear();
        HoldUpPeople nobody;
        using F = ConsFamily;
        // A captured case waits for its investigator even when none is recorded: the role is given
        // and the person stays empty.
        QTest::newRow("complaint captured, no investigator")
            << F::Complaint << "CAPTURED" << nobody << "Investigator"
            << "";
        QTest::newRow("complaint in progress")
            << F::Complaint << "WORK PROG" << p << "Official In Charge"
            << "OIC";
        // In progress, the official in charge is named if there is one, otherwise the
        // investigator.
        QTest::newRow("incident in progress without OIC")
            << F::Incident << "WORK PROG" << noOic << "Investigator"
            << "INV";
        QTest::newRow("incident closing")
            << F::Incident << "CLOSEDPEND" << p << "Official In Charge"
            << "OIC";
        // For a theft the roles form a ladder: investigator, official in charge, area manager,
        // branch manager. The climb stops below the first gap, so without an official in charge
        // the investigator is named although both managers are known.
        QTest::newRow("theft without OIC") << F::TheftLoss << "WORK PROG" << noOic << "Investigator"
                                           << "INV";
        QTest::newRow("theft, no area manager")
            << F::TheftLoss << "WORK PROG" << noNeg << "Official In Charge"
            << "OIC";
        QTest::newRow("theft, no branch manager")
            << F::TheftLoss << "WORK PROG" << noNoNeg << "Area Manager"
            << "AREA";
        QTest::newRow("theft, all three") << F::TheftLoss << "WORK PROG" << p << "Branch Manager"
                                          << "BRANCH";
        QTest::newRow("theft closing") << F::TheftLoss << "CLOSEDPEND" << p << "Branch Manager"
                                       << "BRANCH";
        // Audit findings have a ladder of their own: auditee, action person, approval manager. The
        // role texts do not simply follow the field names: a captured finding shows the auditee as
        // "Investigator", and the approval manager is shown as "Official In Charge".
        QTest::newRow("audit captured") << F::Audit << "CAPTURED" << p << "Investigator"
                                        << "AUDITEE";
        QTest::newRow("audit, no action person") << F::Audit << "WORK PROG" << noAction << "Auditee"
                                                 << "AUDITEE";
        QTest::newRow("audit, no approver")
            << F::Audit << "WORK PROG" << noApproval << "Action Person"
            << "ACTION";
        QTest::newRow("audit in progress") << F::Audit << "WORK PROG" << p << "Official In Charge"
                                           << "APPROVER";
        QTest::newRow("audit closing") << F::Audit << "CLOSEDPEND" << p << "Official In Charge"
                                       << "APPROVER";
        // A closed case, or a status that the rule does not know, is held up by nobody: role and
        // person are both empty, even with every person filled in.
        QTest::newRow("closed") << F::Complaint << "CLOSED" << p << ""
                                << "";
        QTest::newRow("unknown status") << F::Audit << "ODD" << p << ""
                                        << "";
    }
    void holdUp()
    {
        QFETCH(ConsFamily, family);
        QFETCH(QString, status);
        QFETCH(HoldUpPeople, people);
        QFETCH(QString, role);
        QFETCH(QString, person);
        // The result is a pair, first the role and then the identifier of the person, not the
        // person's name.
        const auto h = ConsHoldUp(family, status, people);
        QCOMPARE(h.first, role);
        QCOMPARE(h.second, person);
    }

    // Each incident row meets its own family's choice only.
    void subType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("injury");
        QTest::addColumn<bool>("passes");
        // Types 2, 3 and 5 are measured against the injury choice, types 6, 7 and 10 against the
        // damage choice. Type 2 passes with "First Aid" whatever damage is chosen, while type 3 is
        // dropped by the same choice. An empty choice lets the whole family through.
        QTest::newRow("first aid chosen, damage too") << 2 << "Property"
                                                      << "First Aid" << true;
        QTest::newRow("other injury dropped") << 3 << ""
                                              << "First Aid" << false;
        QTest::newRow("no injury choice") << 5 << "Property"
                                          << "" << true;
        QTest::newRow("damage kind chosen") << 10 << "Property"
                                            << "First Aid" << true;
        QTest::newRow("other damage dropped") << 6 << "Property"
                                              << "" << false;
        QTest::newRow("environment") << 7 << "Environment"
                                     << "" << true;
        QTest::newRow("motor vehicles") << 6 << "Motor Vehicles"
                                        << "Disabling Injury" << true;
        // Type 4 belongs to neither family, so no choice can drop it. The unknown type 9 in the
        // next row is the opposite case and fails even with nothing chosen.
        QTest::newRow("near miss whatever is chosen") << 4 << "Property"
                                                      << "First Aid" << true;
        QTest::newRow("unknown type") << 9 << ""
                                      << "" << false;
    }
    void subType()
    {
        QFETCH(int, type);
        QFETCH(QString, damage);
        QFETCH(QString, injury);
        QFETCH(bool, passes);
        QCOMPARE(ConsIncidentSubTypePasses(type, damage, injury), passes);
    }

    void criteriaFilling_data()
    {
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("person");   // OIC combo text
        QTest::addColumn<QString>("customer"); // complainant combo text
        QTest::addColumn<QString>("expected"); // OICOn OICID | parts | complainant
        // The expected text packs seven fields: person filter on and its code, the two part
        // filters, then complainant filter on, surname and name. Switches appear as 1 or 0. The
        // names come from the person record of the code, CUST1, not from splitting the combo text.
        QTest::newRow("coded person, known complainant") << false << "OIC1 -- Olga Cole"
                                                         << "CUST1 -- John Smith"
                                                         << "1 OIC1|1 1|1 Smith John";
        // Typed text without a code still turns the filter on, but with an empty identifier. In
        // the same way an unknown complainant leaves the filter on with both names empty, which
        // explains the two blanks at the end.
        QTest::newRow("typed person, unknown complainant") << false << "Olga"
                                                           << "NOBODY -- Who"
                                                           << "1 |1 1|1  ";
        // The input holds a part number and a part description in each row, so the zeros here come
        // from the linked run. The location filter, checked further down, stays on.
        QTest::newRow("linked run drops the part filters") << true << ""
                                                           << ""
                                                           << "0 |0 0|0  ";
    }
    void criteriaFilling()
    {
        QFETCH(bool, linked);
        QFETCH(QString, person);
        QFETCH(QString, customer);
        QFETCH(QString, expected);
        ConsFilterInput in;
        in.OIC = person;
        in.Customer = customer;
        in.PartNumber = "PN-1";
        in.PartDesc = "Widget";
        in.Location = "WS -- Workshop";
        in.LocationChild = "W1 -- Bay 1";
        in.Sites = {{"NTH", "NTH01"}};
        in.UseDates = true;
        in.From = QDate(2024, 1, 2);
        in.To = QDate(2024, 3, 4);
        in.TotalsMode = "PAGETOTAL";
        TConsCriteria k;
        k.PartNumberOn = true; // an earlier run's filter does not survive
        // Filled with sevens so that totals left over from an earlier run would show; filling the
        // criteria must set them back to zero.
        FullTotals.fill(7);
        FillConsCriteria(in, linked, k);
        QCOMPARE(QString("%1 %2|%3 %4|%5 %6 %7")
                     .arg(k.OICOn)
                     .arg(k.OICID)
                     .arg(k.PartNumberOn)
                     .arg(k.PartDescOn)
                     .arg(k.ComplainantOn)
                     .arg(k.ComplainantSurname, k.ComplainantName),
                 expected);
        QCOMPARE(k.LinkedOnly, linked);
        QVERIFY(k.LocationOn);
        QCOMPARE(k.LocationCode, "WS");
        QCOMPARE(k.LocationChildCode, "W1");
        QCOMPARE(k.DateFrom, "2024/01/02");
        QCOMPARE(k.DateTo, "2024/03/04");
        QCOMPARE(k.RegSiteCount(), 1);
        QCOMPARE(k.TotalsMode, "PAGETOTAL");
        QCOMPARE(FullTotals, TypeTotals{});
    }

    // Complaints of a site of their own, read one after another: texts made
    // from several columns (the complainant) and looked up (the person held
    // up) follow each row, however much they look like the row before's.
    void textsFromRowToRow()
    {
        // Neighbours are chosen to be easily confused. John and Jane share an initial but not an
        // investigator, the fourth row changes the title, and Smith and Smyth are equally long.
        // One initial takes two bytes in UTF-8, and the last row has no first name.
        const char *const people[][4] = {
            // title, name, surname, investigator
            {"Mr", "John", "Smith", "INV1"}, {"Mr", "Jane", "Smith", "OIC1"},
            {"Mr", "Kim", "Smith", "INV1"},  {"Mrs", "Kim", "Smith", "BR1"},
            {"Mr", "Kim", "Smyth", "OIC1"},  {"Mr", "\xc3\x93lafur", "Smith", "APP1"},
            {"Mr", "", "Smith", "INV1"},
        };
        // Numbers 600 to 606 give case numbers that sort in the order of the table, so the
        // gathered rows can be compared with it one by one.
        for (int n = 0; n < 7; ++n) {
            m_db->run(QStringLiteral(
                          "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, InEx, "
                          "ComplainantTitle, ComplainantName, ComplainantSurname, DateOfIncident, "
                          "Region, Site, InsidentInvestigator, PARENT_ID, ISDEL) VALUES (%1, "
                          "'EST01-C-%1', 'CAPTURED', 'I', '%2', '%3', '%4', '2024/01/10', 'EST', "
                          "'EST01', '%5', 0, 'N')")
                          .arg(QString::number(600 + n), QString::fromUtf8(people[n][0]),
                               QString::fromUtf8(people[n][1]), QString::fromUtf8(people[n][2]),
                               QString::fromUtf8(people[n][3])));
            m_db->run(
                QStringLiteral("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID) VALUES (%1)").arg(600 + n));
            m_db->run(
                QStringLiteral("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID) VALUES (%1)").arg(600 + n));
        }
        TConsCriteria k = everything();
        // Narrows the run to the seven new complaints. The other tests choose site NTH01 and so do
        // not meet these rows, which stay in the database.
        k.RegSites = {{QStringLiteral("EST"), QStringLiteral("EST01")}};
        const ConsGatherResult r = GatherConsolidatedRows(k, ConsFormChoices());
        QStringList texts;
        for (const TClassESData &row : r.Rows)
            texts << row.Complainant + ":" + row.HoldUpPerson;
        // Title, initial and surname, then the full name of the person held up. An empty first
        // name leaves its place empty, so two blanks stand between "Mr" and "Smith".
        QCOMPARE(
            texts,
            QStringList({"Mr J Smith:Ian Vance", "Mr J Smith:Olga Cole", "Mr K Smith:Ian Vance",
                         "Mrs K Smith:Ben Brand", "Mr K Smyth:Olga Cole",
                         QString::fromUtf8("Mr \xc3\x93 Smith:Amy Apple"), "Mr  Smith:Ian Vance"}));

        // A row's product texts: none until one is set, each row its own.
        TClassESData a = r.Rows[0];
        // A row without product texts still offers the full count of entries, each of them empty,
        // so a reader needs no special case.
        QCOMPARE(QStringList(a.Product.begin(), a.Product.end()),
                 QStringList(ProductTexts::Count, QString()));
        a.Product[3] = "Box 7";
        TClassESData b = a;
        // The copy already had a text in this place. Writing to it must change neither the row it
        // was copied from nor the gathered row behind both. The copy is read back through the
        // const access as well, which has to show the new text.
        b.Product[3] = "Box 8";
        QCOMPARE(a.Product[3], "Box 7");
        QCOMPARE(std::as_const(b).Product[3], "Box 8");
        QCOMPARE(r.Rows[0].Product[3], QString());
    }

    // The whole report over the fixture: order, roles, persons, parents and
    // totals; the damage rows of the later day are dropped before any look-up.
    void gathering()
    {
        TConsCriteria k = everything();
        ConsFormChoices choices;
        const ConsGatherResult r = GatherConsolidatedRows(k, choices);
        // Case numbers are ordered without regard to case; by plain character codes "nth01-B-301"
        // would come last. Incident 204 is absent because its type 9 is unknown, finding 402
        // because it belongs to the other site.
        QCOMPARE(caseNumbers(r.Rows).join(' '),
                 "NTH01-A-401 nth01-B-301 NTH01-C-101 NTH01-I-201 NTH01-I-202 NTH01-I-203 "
                 "NTH01-I-205");
        QStringList roles;
        for (const TClassESData &row : r.Rows)
            roles << row.CaseType + ":" + row.HoldUp + ":" + row.HoldUpPersonID + ":" +
                         row.HoldUpPerson + ":" + row.ParentCaseNumber;
        // Each line holds type, role, person code, person name and parent case. The finding's
        // parent 999999 exists in no table and gives an empty parent, not an error. The near miss
        // is closed, so nobody holds it up.
        QCOMPARE(roles, QStringList({
                            "Audit Finding:Official In Charge:APP1:Amy Apple:",
                            "Theft / Loss:Branch Manager:BR1:Ben Brand:",
                            "Complaint:Investigator:INV1:Ian Vance:",
                            "First Aid:Official In Charge:OIC1:Olga Cole:NTH01-C-101",
                            "Damage (MVA):Investigator:INV1:Ian Vance:",
                            "Near Miss::::",
                            "Non-Disabling Injury:Official In Charge:OIC1:Olga Cole:",
                        }));
        const TClassESData &c = r.Rows[2];
        QCOMPARE(c.Complainant, "Mr J Smith");
        QCOMPARE(c.InEx, "Internal");
        // The same two descriptions are joined in two ways, with a dash and with the second in
        // brackets, and both fields are filled.
        QCOMPARE(c.ProblemDesc, "Safety - Slip");
        QCOMPARE(c.ProblemCombined, "Safety (Slip)");
        QCOMPARE(c.LocationCombined, "Workshop (Bay 1)");
        QCOMPARE(c.RootCause, "Yes");
        QCOMPARE(c.EventDescription, "Leak");
        QCOMPARE(
            QList<int>({c.LabourCost, c.MaterialCost, c.DamageCost, c.InjuryCost, c.CostUnits}),
            QList<int>({10, 20, 30, 40, 5}));
        // The parent of this incident is a complaint, so its status had to be looked up in the
        // table of another family.
        QCOMPARE(r.Rows[3].ParentStatus, "CAPTURED");
        QCOMPARE(r.Rows[3].PoliceStation, "Central");
        // With neither location nor child location the brackets remain. The CSV test feeds this
        // same text to the export.
        QCOMPARE(r.Rows[0].LocationCombined, " ()");
        // One count for each event type, with the complaint first and the near miss fourth. The
        // seven ones add up to the seven rows gathered.
        QCOMPARE(r.FullTotals, (TypeTotals{1, 1, 1, 1, 0, 1, 0, 1, 1, 0}));
        // Four statements read the four families and each kept row may add nine, here 4 + 9 * 7 =
        // 67. The thirty dropped incidents have a classification, an investigator and a parent
        // each; looking those up would add at least 90 and break the limit.
        QVERIFY2(r.Statements <= 4 + LookupsPerRow * r.Rows.size(),
                 qPrintable(QString::number(r.Statements)));
    }

    // The type, date and sub-type filters drop rows before their look-ups.
    void filters_data()
    {
        QTest::addColumn<TypeFlagArray>("flags");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("injury");
        // How many family statements the run may use: one when the flags leave just incidents,
        // four when all types are wanted. A family that is not wanted should not be read at all.
        QTest::addColumn<int>("queries");
        QTest::addColumn<QString>("cases");
        TypeFlagArray nearMiss{};
        nearMiss[3] = true;
        TypeFlagArray injuriesAndDamage{};
        injuriesAndDamage[1] = injuriesAndDamage[6] = true;
        TypeFlagArray all;
        all.fill(true);
        QTest::newRow("near miss only") << nearMiss << ""
                                        << ""
                                        << ""
                                        << "" << 1 << "NTH01-I-203";
        // The same day at both ends, so the event of that day is found only if both limits are
        // inclusive.
        QTest::newRow("one day") << all << "2024/02/03"
                                 << "2024/02/03"
                                 << ""
                                 << "" << 4 << "NTH01-I-203";
        // No dates are given, so the thirty later incidents come into reach as well. They are of
        // type 6, like incident 202, and the choice "Property" drops them all. Incident 205 falls
        // to the choice "First Aid".
        QTest::newRow("first aid and property damage") << injuriesAndDamage << ""
                                                       << ""
                                                       << "Property"
                                                       << "First Aid" << 1 << "NTH01-I-201";
        // With no damage kind chosen every damage incident passes, so the dates are needed here to
        // keep out the thirty of 2024/05/05.
        QTest::newRow("injuries, any damage") << injuriesAndDamage << "2020/01/01"
                                              << "2024/04/30"
                                              << ""
                                              << "First Aid" << 1 << "NTH01-I-201 NTH01-I-202";
    }
    void filters()
    {
        QFETCH(TypeFlagArray, flags);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, damage);
        QFETCH(QString, injury);
        QFETCH(int, queries);
        QFETCH(QString, cases);
        TConsCriteria k = everything();
        k.TypeFlags = flags;
        // An empty start date in the table stands for a run without a date filter.
        k.UseDates = !from.isEmpty();
        k.DateFrom = from;
        k.DateTo = to;
        ConsFormChoices choices;
        choices.DamageType = damage;
        choices.InjuriesType = injury;
        const ConsGatherResult r = GatherConsolidatedRows(k, choices);
        QCOMPARE(caseNumbers(r.Rows).join(' '), cases);
        // For the near miss alone the limit is 1 + 9 * 1 = 10 statements, for the last row 1 + 9 *
        // 2 = 19.
        QVERIFY2(r.Statements <= queries + LookupsPerRow * r.Rows.size(),
                 qPrintable(QString::number(r.Statements)));
    }

    // Filters of the SQL: status, hold-up persons, complaint type, linked,
    // site; values that would break a pasted statement are only bound.
    void sqlFilters_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("oicHoldUp");
        QTest::addColumn<QString>("invHoldUp");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("complaintType");
        QTest::addColumn<QString>("cases");
        // "Closed" must match the whole status: incident 205 is CLOSEDPEND and stays out.
        QTest::newRow("closed leaves out closing") << int(ConsStatusChoice::Closed) << ""
                                                   << "" << false << ""
                                                   << "NTH01-I-203";
        QTest::newRow("captured and in progress")
            << int(ConsStatusChoice::CapturedAndWorkInProgress) << ""
            << "" << false << ""
            << "nth01-B-301 NTH01-C-101 NTH01-I-201 NTH01-I-202";
        // The two hold-up filters are joined by "or": finding 401 waits for APP1, cases 101 and
        // 202 for INV1. Incident 201 names INV1 as its investigator but is held up by OIC1, so it
        // is left out; the filter follows the hold-up, not the field.
        QTest::newRow("either hold-up person") << int(ConsStatusChoice::All) << "APP1"
                                               << "INV1" << false << ""
                                               << "NTH01-A-401 NTH01-C-101 NTH01-I-202";
        // Linked means having a parent number other than zero. Finding 401 counts although its
        // parent cannot be found.
        QTest::newRow("linked only") << int(ConsStatusChoice::All) << ""
                                     << "" << true << ""
                                     << "NTH01-A-401 NTH01-I-201";
        // The quote and the question mark would each upset a statement if pasted into it. The
        // complaint type narrows the complaints alone: complaint 101 drops out and the other
        // families are untouched.
        QTest::newRow("quoted complaint type") << int(ConsStatusChoice::All) << ""
                                               << "" << false << "O'Brien ?"
                                               << "nth01-B-301 NTH01-I-201 "
                                                  "NTH01-I-202 NTH01-I-203 "
                                                  "NTH01-I-205 NTH01-A-401";
    }
    void sqlFilters()
    {
        QFETCH(int, status);
        QFETCH(QString, oicHoldUp);
        QFETCH(QString, invHoldUp);
        QFETCH(bool, linked);
        QFETCH(QString, complaintType);
        QFETCH(QString, cases);
        TConsCriteria k = everything();
        k.OICHoldUpOn = !oicHoldUp.isEmpty();
        k.OICHoldUpID = oicHoldUp;
        k.InvestigatorHoldUpOn = !invHoldUp.isEmpty();
        k.InvestigatorHoldUpID = invHoldUp;
        k.LinkedOnly = linked;
        ConsFormChoices choices;
        choices.Status = ConsStatusChoice(status);
        choices.ComplaintType = complaintType;
        QStringList got = caseNumbers(GatherConsolidatedRows(k, choices).Rows);
        QStringList want = cases.split(' ');
        // Both lists are sorted the same way, so this test compares the selection and leaves the
        // order to gathering().
        got.sort(Qt::CaseInsensitive);
        want.sort(Qt::CaseInsensitive);
        QCOMPARE(got, want);
    }

    // No value reaches a statement's text; every marker is a bound value.
    void valuesBound()
    {
        // The quote would end a pasted literal and the question mark would add a placeholder, so
        // either mistake shows in the checks below.
        const QString m = "MARK'?";
        TConsCriteria k;
        k.LinkedOnly = true;
        // Two sites, and two controls further down, so that lists of more than one entry have to
        // produce a placeholder for each value.
        k.RegSites = {{m, m}, {m, m}};
        k.LocationOn = k.ClassOn = k.OICOn = k.InvestigatorOn = k.ComplainantOn = true;
        k.PartNumberOn = k.PartDescOn = true;
        k.LocationCode = k.LocationChildCode = k.ClassCode = k.ClassChildCode = m;
        k.OICID = k.InvestigatorID = k.ComplainantSurname = k.ComplainantName = m;
        k.PartNumber = k.PartDesc = m;
        ConsFormChoices c;
        c.ComplaintType = c.TheftLossType = m;
        c.UseControl = true;
        c.Controls = {{m, m}, {m, m}};
        for (ConsFamily f : {ConsFamily::Complaint, ConsFamily::Incident, ConsFamily::TheftLoss,
                             ConsFamily::Audit}) {
            const ConsStatement st = ConsFamilyStatement(f, k, c);
            QVERIFY2(!st.Sql.contains("MARK"), qPrintable(st.Sql));
            // One placeholder for each bound value. A value too many or too few would shift the
            // others or make the statement fail.
            QCOMPARE(st.Sql.count('?'), st.Binds.size());
            QVERIFY(!st.Binds.isEmpty());
            // With every text set to the marker, any other bound value would be a constant passed
            // as if it were a user's choice.
            for (const QString &b : st.Binds)
                QCOMPARE(b, m);
        }
    }

    // Once gathered, the report is counted, prepared, printed twice and
    // exported without one statement: the database is out of reach then.
    void noStatementsAfterGathering()
    {
        ConsCriteria = everything();
        ConsFormChoices choices;
        choices.CheckCosts = true;
        frmPrintCons->GatherConsolidatedEvents(choices);
        QCOMPARE(frmPrintCons->Rows().size(), 7);
        // The connected wrapper is kept aside because DataWrapper is a global that the remaining
        // tests need again.
        TKAVIDataWrapper *connected = DataWrapper;
        TKAVIDataWrapper offline;
        offline.Queries[2]->SetSQLText("SELECT 1");
        // Proves first that a statement on the unconnected wrapper throws. Without this the test
        // could pass even if the report did query the database.
        QVERIFY_THROWS_EXCEPTION(std::exception, offline.Queries[2]->Execute());
        DataWrapper = &offline;
        Platform::RecordingPrinter printer;
        Platform::ScriptedFileDialogs files;
        const QString path = m_dir.filePath("offline.csv");
        files.setNextFileName(path);
        // An exception must not leave the global pointing at the local wrapper, so the handler
        // puts the connected one back before it reports the failure.
        try {
            frmPrintCons->CountPages(choices);
            const Platform::PreparedReport prepared =
                frmPrintCons->BuildReport(choices, false)->prepare();
            Platform::printPreparedReport(prepared, {"Summary of Events", false, nullptr});
            Platform::printPreparedReport(prepared, {"Summary of Events", false, nullptr});
            frmPrintCons->SaveConsolidatedCsv(nullptr);
            QCOMPARE(prepared.pageCount(), 1);
            QCOMPARE(pageText(prepared.pages[0], "qrlParent"), "No Parent");
        } catch (const std::exception &e) {
            DataWrapper = connected;
            QFAIL(e.what());
        }
        DataWrapper = connected;
        QCOMPARE(ConsPageCount, 1);
        QCOMPARE(printer.jobs().size(), 2);
        // Printing must not use up or alter the prepared pages: both jobs hold the same texts.
        QCOMPARE(printer.jobs()[1].texts(), printer.jobs()[0].texts());
        QVERIFY(printer.jobs()[0].texts().contains("NTH01-I-205"));
        QCOMPARE(QFileInfo(path).size() > 0, true);
    }

    // 20 rows: three pages of nine, nine and two; every page says "of 3"; the
    // page totals count each page's rows by the type kept with them, so a
    // renamed near miss counts; printing twice prints the same pages.
    void printing()
    {
        // One moment for every preparation, so "Created at" cannot move on
        // between two of them.
        Platform::Clock::setFixed(QDateTime::currentDateTime());
        // A failed check returns from the test at once. The destructor runs on that way out too,
        // so the fixed clock cannot leak into later tests.
        struct RealClock
        {
            ~RealClock() { Platform::Clock::setReal(); }
        } realClock;
        QList<TClassESData> rows;
        for (int n = 0; n < 20; ++n) {
            const QString c = QString("CASE-%1").arg(n, 2, 10, QChar('0'));
            // Rows with an odd number are complaints. The even ones carry another type text but
            // index 3, that of a near miss, and must be counted by the index.
            rows << (n % 2 ? row(c, "Complaint", 0) : row(c, "Preventive Action", 3));
        }
        frmPrintCons->SetRows(rows);
        ConsCriteria.TotalsMode = "PAGETOTAL";
        // The rows were set by hand and not gathered, so the overall totals have to be supplied to
        // match: ten complaints and ten near misses.
        FullTotals = TypeTotals{10, 0, 0, 10, 0, 0, 0, 0, 0, 0};
        ConsFormChoices choices;
        // The pages are counted before the report is built, because each page prints the total in
        // "of 3".
        frmPrintCons->CountPages(choices);
        QCOMPARE(ConsPageCount, 3);
        const Platform::PreparedReport prepared =
            frmPrintCons->BuildReport(choices, false)->prepare();
        QCOMPARE(prepared.pageCount(), 3);
        // Page one holds rows 0 to 8, with the odd numbers 1, 3, 5 and 7: four complaints and five
        // near misses. Rows 9 to 17 turn that round to five and four, and rows 18 and 19 give one
        // of each.
        const QStringList complaints{"4", "5", "1"}, nearMisses{"5", "4", "1"};
        for (int p = 0; p < 3; ++p) {
            const Platform::PreparedPage &page = prepared.pages[p];
            QCOMPARE(pageText(page, "qrlNumPages"), "of 3");
            QCOMPARE(pageText(page, "qrlTotalType"), "Total per Page");
            QCOMPARE(pageText(page, "qrlCustomer"), complaints[p]);
            QCOMPARE(pageText(page, "qrlNearMiss"), nearMisses[p]);
            QCOMPARE(pageText(page, "qrlTheft"), "0");
        }
        QVERIFY(prepared.texts().contains("CASE-19"));

        Platform::RecordingPrinter printer;
        QVERIFY(Platform::printPreparedReport(prepared, {"Summary of Events", false, nullptr}));
        QVERIFY(Platform::printPreparedReport(prepared, {"Summary of Events", false, nullptr}));
        QCOMPARE(printer.jobs().size(), 2);
        QCOMPARE(printer.jobs()[1].texts(), printer.jobs()[0].texts());
        // The rows stay for another preparation until the next gathering.
        QCOMPARE(frmPrintCons->BuildReport(choices, false)->prepare().texts(), prepared.texts());

        const QString pdf = m_dir.filePath("cons.pdf");
        QString error;
        QVERIFY2(Platform::ReportExport::writePdf(prepared, pdf, &error), qPrintable(error));
        QProcess text;
        // The dash as output name makes pdftotext write to standard output, and -layout keeps the
        // texts of a line together. The tool must be installed for this test.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(out.contains("Summary of Events") && out.contains("of 3") &&
                     out.contains("CASE-00") && out.contains("Total per Page"),
                 qPrintable(out));

        ConsCriteria.TotalsMode = "RUNTOTAL";
        const Platform::PreparedReport running =
            frmPrintCons->BuildReport(choices, false)->prepare();
        // Running totals carry over from page to page: 4 + 5 = 9 complaints by the second page,
        // and 5 + 4 + 1 = 10 near misses by the third.
        QCOMPARE(pageText(running.pages[1], "qrlCustomer"), "9");
        QCOMPARE(pageText(running.pages[2], "qrlNearMiss"), "10");
        // The criteria are global, so the mode is set away from the running totals before other
        // tests build a report.
        ConsCriteria.TotalsMode = "FULLTOTAL";
    }

    // Each total of the page footer stands clear of its caption, the
    // longest caption included.
    void footerTotalsClearTheirCaptions()
    {
        frmPrintCons->SetRows({row("ONE", "Complaint", 0)});
        auto report = frmPrintCons->BuildReport(ConsFormChoices{}, false);
        const Platform::ReportBand *footer = report->band("PageFooterBand1");
        QVERIFY(footer);
        for (const char *name :
             {"qrlCustomer", "qrlFirstAid", "qrlNonDisabling", "qrlNearMiss", "qrlDisabling",
              "qrlMVA", "qrlEnv", "qrlTheft", "qrlAudit", "qrlProp"}) {
            // A total and its caption are tied by name: the caption is called "Caption_" followed
            // by the name of the total. Renaming one without the other makes the look-up fail
            // here.
            const auto *caption =
                footer->item<Platform::ReportTextItem>(QString("Caption_") + name);
            const auto *value = footer->item<Platform::ReportTextItem>(name);
            QVERIFY2(caption && value, name);
            // Measured from the text in the caption's own font, not from the width of its
            // rectangle, because a text may run on beyond the rectangle it was given.
            const qreal end =
                caption->rect.left() + Platform::reportTextWidth(caption->font, caption->text);
            QVERIFY2(end < value->rect.left(), name);
        }
    }

    // The band's parts follow the two check boxes.
    void detailBand_data()
    {
        QTest::addColumn<bool>("costs");
        QTest::addColumn<bool>("desc");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("caption");
        // The parent is shown as soon as either box is ticked, the caption of the description just
        // with the second one.
        QTest::newRow("neither") << false << false << ""
                                 << "";
        QTest::newRow("costs") << true << false << "No Parent"
                               << "";
        QTest::newRow("description") << false << true << "No Parent"
                                     << "Complaint Description:";
    }
    void detailBand()
    {
        QFETCH(bool, costs);
        QFETCH(bool, desc);
        QFETCH(QString, parent);
        QFETCH(QString, caption);
        TClassESData r = row("ONE", "Complaint", 0);
        // This closing date has to come out as an empty text, which the last check of the test
        // looks at. The fixture's complaint carries the same date.
        r.ClosedDate = "2000/01/01";
        frmPrintCons->SetRows({r});
        ConsFormChoices choices;
        choices.CheckCosts = costs;
        choices.CheckDesc = desc;
        auto report = frmPrintCons->BuildReport(choices, false);
        const Platform::PreparedReport prepared = report->prepare();
        const Platform::ReportBand *band = report->band("qrbDetail");
        // The description decides first: with it the band is 185 high, with the costs alone 75,
        // and 55 with neither. The page capacity follows from this height.
        QCOMPARE(band->height, desc ? 185. : costs ? 75. : 55.);
        // The texts are read from the band after prepare(), when they are those of the last row
        // printed. With a single row that is the row set above.
        auto text = [&](const char *name) {
            auto *item = band->item<Platform::ReportTextItem>(name);
            return item ? item->text : QString("<none>");
        };
        QCOMPARE(text("qrlParent"), parent);
        QCOMPARE(text("QRLabel31"), caption);
        QCOMPARE(text("qrlInsClosedDate"), "");
    }

    void noRows()
    {
        // An empty list is a valid state: counting gives 0 pages and tells the user, and no
        // exception is expected.
        frmPrintCons->SetRows({});
        m_messages.clear();
        frmPrintCons->CountPages({});
        QCOMPARE(ConsPageCount, 0);
        QCOMPARE(m_messages.lastText(), "No data found for specified criteria.");
    }

    // A complaint description of about 2,500 characters prints whole: every
    // word in the PDF and the text export. The report's CSV and XLSX are
    // tables a spreadsheet reads: the headings, one row per event with each
    // value under its heading, no page rows; LibreOffice opens both.
    void longDescriptionAndTableExports()
    {
        // The text is pasted into the statement between quotes, so it must not contain a single
        // quote itself.
        const QString memo = TestSupport::longMemo("cons");
        m_db->run("UPDATE M_COMPLAINT SET ProblemFreeText = '" + memo +
                  "' WHERE COMPLAINT_ID = 101");
        ConsCriteria = everything();
        ConsFormChoices choices;
        choices.CheckCosts = true;
        choices.CheckDesc = true;
        frmPrintCons->GatherConsolidatedEvents(choices);
        // Put back straight after gathering. The gathered rows keep their own copy of the long
        // text, and later tests find the fixture as it was.
        m_db->run("UPDATE M_COMPLAINT SET ProblemFreeText = 'Leak' WHERE COMPLAINT_ID = 101");
        const QList<TClassESData> events = frmPrintCons->Rows();
        QCOMPARE(events.size(), 7);
        frmPrintCons->CountPages(choices);
        const Platform::PreparedReport prepared =
            frmPrintCons->BuildReport(choices, false)->prepare();
        // The long description has to carry the report over at least one page break, otherwise
        // printing it whole would prove little.
        QVERIFY(prepared.pageCount() >= 2);
        QCOMPARE(TestSupport::wordsNotPrintedWhole(prepared, memo), QStringList());

        const QString csv = m_dir.filePath("events.csv");
        const QString xlsx = m_dir.filePath("events.xlsx");
        QString error;
        QVERIFY2(Platform::ReportExport::writeCsv(prepared, csv, &error), qPrintable(error));
        QVERIFY2(Platform::ReportExport::writeXlsx(prepared, xlsx, &error), qPrintable(error));
        QProcess python;
        // With -c the script text comes first and the two paths follow as argv[1] and argv[2], so
        // the CSV must be named before the XLSX.
        python.start("/usr/bin/python3", {"-c", ReadTables, csv, xlsx});
        QVERIFY(python.waitForFinished(60000));
        const QJsonObject tables = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        for (const QString format : {"csv", "xlsx"}) {
            const QJsonArray rows = tables.value(format).toArray();
            // One line more than there are events, for the headings. Repeated headings, page rows
            // or a description split over several rows would all raise this number.
            QCOMPARE(rows.size(), events.size() + 1);
            QStringList headings;
            for (const QJsonValue &h : rows.at(0).toArray())
                headings << h.toString();
            // Finds a value by the text of its heading, so these checks do not depend on the order
            // of the columns. An unknown heading gives a text that names it, which then fails the
            // comparison. Row 0 holds the headings, so event i is in row i + 1.
            const auto at = [&](int row, const QString &heading) {
                const int column = headings.indexOf(heading);
                return column < 0 ? QString("<no %1>").arg(heading)
                                  : rows.at(row).toArray().at(column).toString();
            };
            for (int i = 0; i < events.size(); ++i) {
                const TClassESData &e = events.at(i);
                QCOMPARE(at(i + 1, "Case Number"), e.CaseNumber);
                QCOMPARE(at(i + 1, "Case Type"), e.CaseType);
                QCOMPARE(at(i + 1, "Complainant"), e.Complainant);
                QCOMPARE(at(i + 1, "Event Date"), e.EventDate);
                QCOMPARE(at(i + 1, "Event Time"), e.EventTime);
                QCOMPARE(at(i + 1, "Hold-up"), e.HoldUp);
                QCOMPARE(at(i + 1, "Hold-up Person"), e.HoldUpPerson);
                QCOMPARE(at(i + 1, "Zone"), e.Zone);
                QCOMPARE(at(i + 1, "Classification"), e.ProblemDesc);
                QCOMPARE(at(i + 1, "Labour Costs: R"), QString::number(e.LabourCost));
                QCOMPARE(at(i + 1, "Damage Costs: R"), QString::number(e.DamageCost));
                QCOMPARE(at(i + 1, "Complaint Description:"), e.EventDescription);
            }
            // The page number, the "of" count and the report title belong to the printed page;
            // none of them may turn up as a cell in either table.
            for (const QJsonValue &row : rows) {
                for (const QJsonValue &value : row.toArray())
                    QVERIFY2(!value.toString().startsWith("Page ") &&
                                 !value.toString().startsWith("of ") &&
                                 value.toString() != "Summary of Events",
                             qPrintable(value.toString()));
            }
        }
        // LibreOffice reads both: the XLSX converted to CSV holds the same table.
        const QString office = QStandardPaths::findExecutable("soffice");
        if (office.isEmpty())
            QFAIL("LibreOffice is not installed (scripts/deps.sh installs it)");
        const QString out = m_dir.filePath("office");
        // Each file is converted to another format. The results, events.csv and events.ods, have
        // different names and go to a folder of their own, so neither overwrites the other or its
        // source.
        for (const QString &file : {xlsx, csv}) {
            QProcess convert;
            // A profile inside the temporary folder keeps the conversion apart from the user's
            // settings and from a LibreOffice that is already running, which could otherwise take
            // over the call.
            convert.start(office,
                          {"-env:UserInstallation=file://" + m_dir.filePath("lo"), "--headless",
                           "--convert-to", file == xlsx ? "csv" : "ods", "--outdir", out, file});
            // The wait is generous because the first start has to create the new profile.
            QVERIFY(convert.waitForFinished(180000));
        }
        QVERIFY(QFileInfo::exists(out + "/events.ods"));
        QFile converted(out + "/events.csv");
        QVERIFY(converted.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(converted.readAll());
        // Here the order of the columns is checked, which the look-up by heading above leaves
        // open.
        QVERIFY2(text.startsWith("Case Number,Case Type,Case Status,Complainant,"),
                 qPrintable(text.left(200)));
        QVERIFY(text.contains("NTH01-C-101,Complaint,CAPTURED,Mr J Smith,2024/01/10,08:30"));
        QVERIFY(text.contains(memo));
    }

    // Quoted only where a spreadsheet needs it; with a byte-order mark.
    void csv()
    {
        TClassESData a = row("NTH01-C-101", "Complaint", 0);
        // Comma, quotes and a line break in one field, so that it needs quoting for three reasons
        // and its inner quotes have to be written so that a reader can restore them.
        a.EventDescription = "Leak, near \"door\"\r\nsecond line";
        a.LabourCost = 12;
        a.ProblemCombined = " ()";
        a.LocationCombined = "Workshop (Bay 1)";
        TClassESData b = row("NTH01-I-203", "Near Miss", 3);
        b.PoliceStation = "Central";
        QFile golden(QFINDTESTDATA("golden/consolidated.csv"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        // Compared byte for byte, so the mark at the start, the line ends and the order of the
        // columns all count. A deliberate change to the export needs a new golden file.
        QCOMPARE(ConsolidatedCsv({a, b}), golden.readAll());
        QCOMPARE(ConsCsvField("plain text"), "plain text");
        // A line break alone is enough to require the quotes, even without comma or quote in the
        // text.
        QCOMPARE(ConsCsvField("a\nb"), "\"a\nb\"");
    }

    void maintenanceDue_data()
    {
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("base");
        QTest::addColumn<int>("cycle");
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("days");
        // Now is 2024/06/10 12:00.
        QTest::newRow("cycle passed") << ""
                                      << "2024/06/01" << 5 << true << 4;
        QTest::newRow("due today") << ""
                                   << "2024/06/05" << 5 << true << 0;
        QTest::newRow("not yet") << ""
                                 << "2024/06/06" << 5 << false << 0;
        // The manual date is enough by itself: the cycle would run until July, but 8 June has
        // passed, which makes the item two days overdue.
        QTest::newRow("manual date come") << "2024/06/08"
                                          << "2024/06/09" << 30 << true << 2;
        // A cycle of 0 days switches the reminder off, even though both dates lie in the past.
        // Dates that cannot be read, as in the next row, also give "not due" and no error.
        QTest::newRow("cycle of 0 days") << "2024/06/01"
                                         << "2024/01/01" << 0 << false << 0;
        QTest::newRow("unreadable dates") << "soon"
                                          << "" << 5 << false << 0;
    }
    void maintenanceDue()
    {
        QFETCH(QString, manual);
        QFETCH(QString, base);
        QFETCH(int, cycle);
        QFETCH(bool, due);
        QFETCH(int, days);
        // The present moment is passed in, so the result does not depend on the day the test runs.
        const MaintenanceDueState s =
            MaintenanceItemDue(manual, base, cycle, QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
        QCOMPARE(s.Due, due);
        QCOMPARE(s.DaysOverdue, days);
    }

    // The pages fit a 1366 x 768 screen with the form's button bar, status
    // line and a title bar: below that height their controls overlap.
    void fitsTheScreen()
    {
        TfrmCons form;
        form.show();
        // The smallest size the pages can take without their controls overlapping. A limit of 660
        // leaves 108 of the 768 lines for the bars around them.
        const QSize pages = form.PageControl1->minimumSizeHint();
        QVERIFY2(pages.height() <= 660 && pages.width() <= 1300,
                 qPrintable(QString("%1 x %2").arg(pages.width()).arg(pages.height())));
    }

    // The form: refusals, a run to a CSV file and the due sign.
    void form()
    {
        Platform::Clock::setFixed(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
        // Due on 6 June by the rule above and so four days overdue at the fixed moment. The clock
        // and this item must be set before the form is created, so that it opens with the sign and
        // the maintenance page in view.
        m_db->run("INSERT INTO M_ITEM_MASTER (ItemID, ServiceCommenceDate, "
                  "CyclicServiceInterval) VALUES (1, '2024/06/01', 5)");
        TfrmCons form;
        form.show();
        QVERIFY(!form.MaintShelfButton->isHidden());
        QVERIFY(form.PageControl1->isTabVisible(form.PageControl1->indexOf(form.tsMaintenance)));
        // The timer's handler is called directly, so the test need not wait. Eight calls lead to
        // step 8 and the ninth starts again at 1, not at 0.
        for (int n = 1; n <= 8; ++n)
            form.MaintTimerTimer();
        QCOMPARE(form.GlyphStep(), 8);
        form.MaintTimerTimer();
        QCOMPARE(form.GlyphStep(), 1);

        m_messages.clear();
        form.Button4->click();
        QCOMPARE(m_messages.lastText(), "No Regions / Sites Selected");

        // The location's children, by the code part of the chosen parent.
        QCOMPARE(form.ComboLocationChild->count(), 0);
        // Choosing the parent fills the second list. "WS -- Workshop" is reduced to the code WS,
        // whose one child is W1.
        form.ComboLocation->setCurrentIndex(form.ComboLocation->findText("WS -- Workshop"));
        QCOMPARE(form.ComboLocationChild->count(), 1);
        QCOMPARE(form.ComboLocationChild->itemText(0), "W1 -- Bay 1");
        // All five persons of the fixture can be complainants, but just one of them is marked as
        // an official in charge.
        QCOMPARE(form.ComboCustomer->count(), 5);
        QCOMPARE(form.ComboOIC->count(), 1);
        QCOMPARE(form.ComboOIC->itemText(0), "OIC1 -- Olga Cole");
        // Takes the location choice back; left in place it would filter the run below.
        form.ComboLocation->setCurrentIndex(-1);

        QCOMPARE(form.StringGridZones->rowCount(), 1);
        // A zone has to be ticked before Button3 can list its sites, and a site before a run is
        // accepted. Column 4 of the site list holds the site code.
        form.StringGridZones->setChecked(0, 0, true);
        form.Button3->click();
        QCOMPARE(form.StringGridSites->rowCount(), 1);
        QCOMPARE(form.StringGridSites->text(0, 4), "NTH01");
        form.StringGridSites->setChecked(0, 0, true);
        // Clicked and not merely set, so that the handling of a user's click runs as well.
        form.CheckDates->click();
        form.dtpFrom->setDate(QDate(2020, 1, 1));
        form.dtpTo->setDate(QDate(2024, 4, 30));
        form.CheckCSV->setChecked(true);
        Platform::ScriptedFileDialogs files;
        // Given without an extension; the run is expected to add ".CSV" in capitals, which matters
        // where file names are case-sensitive.
        const QString path = m_dir.filePath("run");
        files.setNextFileName(path);
        m_messages.clear();
        form.Button9->click();
        // The test does not tick this box itself, yet after a CSV run it has to be ticked.
        QVERIFY(form.CheckCosts->isChecked());
        QCOMPARE(m_messages.lastText(), "Done");
        QFile written(path + ".CSV");
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The literal is split after the byte-order mark on purpose. Joined up, the C of "Case"
        // would be read as a further hexadecimal digit of \xBF.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                                 "Case Number,"));
        // This button runs the report for linked events, hence the same two cases as in the
        // "linked only" row of the SQL filters. The line ends can be counted because no field of
        // these two rows holds one.
        QCOMPARE(bytes.count("\r\n"), 3); // header, NTH01-A-401 and NTH01-I-201
        QCOMPARE(ConsPageCount, 1);

        // More sites than a run takes.
        for (int n = 0; n < 101; ++n)
            form.StringGridSites->appendRow({"", "NTH", "", "", QString("S%1").arg(n)});
        // The added 101 rows and the site already listed make 102 ticked sites, above the limit of
        // 100. The run must be refused with a message and not cut short.
        form.StringGridSites->setAllChecked(0, true);
        m_messages.clear();
        form.Button4->click();
        QCOMPARE(m_messages.lastText(), "At most 100 sites can be selected.");
        form.Button1->click();
        // The dates were switched on earlier, so this click switches them off, and the next press
        // of Button1 is refused for want of dates.
        form.CheckDates->click();
        form.Button1->click();
        QCOMPARE(m_messages.lastText(), "No dates Selected.");
        form.hide();
        // The fixed time holds for the whole program, so the real clock has to be set again for
        // the tests that follow.
        Platform::Clock::setReal();
    }

    // The form is built before it is placed over its owner (a form placed
    // while still empty grows off the screen), fits a laptop screen and has
    // every page's tab in view.
    void formPlacedWhole()
    {
        TfrmCons form;
        bool wholeWhenShown = false;
        // The spy must be in place before show(). It looks at one member that exists once the
        // pages have been built, at the moment before the form handles its own showing.
        ShowSpy spy(&form, [&] { wholeWhenShown = form.PageControl1 != nullptr; });
        form.show();
        QVERIFY(wholeWhenShown);
        // The size hint of the tab bar is the width needed for all tabs side by side. A wider bar
        // would hide some of them behind scroll arrows.
        QVERIFY(form.PageControl1->tabBar()->sizeHint().width() <= form.PageControl1->width());
        // Whole on a 1366x768 screen, below a title bar.
        QVERIFY(form.minimumSizeHint().height() <= 768 - 30);
        // This checks the width the form really took when shown, while the height above is the
        // least it can be made.
        QVERIFY(form.width() <= 1366);
        form.hide();
    }
};

// Supplies the main function with a QApplication, which the forms need. The moc output is included
// after it because the test class with Q_OBJECT lives in this source file and not in a header.
QTEST_MAIN(TestConsReport)
#include "tst_consreport.moc"
