/*
 * Checks three printed reports (classified events, audit findings, deleted users) and the filter
 * form whose buttons run them, against a database filled with fixed rows. Data goes from the
 * tables through a gathering call into rows or a caption grid, then into a prepared report whose
 * items are looked up by name, and in places on into a PDF that is read back as text. The report
 * forms and the criteria they read are globals shared by the test slots, so a slot sets its
 * criteria and gathers again before it builds a report. Slots that write extra rows either restore
 * the table straight after gathering or put the rows in a zone of their own, because the expected
 * counts depend on exactly what the tables hold.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/report.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "reports/AuditRep.h"
#include "reports/ConsFilter.h"
#include "reports/PrnClassification.h"
#include "reports/PrnUserDel.h"
#include "services/Commontrn.h"
#include "tests/support/LongMemo.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::FreshDatabase;

namespace {

// Zones NTH, STH and EST hold the events the classification summary counts;
// their descriptions show the two header lines. Every row of a kind the
// summary must leave out says why in its case number.
const char *const ClassFixture[] = {
    "INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('NTH', 'North')",
    "INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('STH', 'Southern Coastal Region Zone')",
    "INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('EST', "
    "'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrs')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, DateOfIncident, Region, "
    "ProblemDescription, ISDEL) VALUES (1, 'C1', 'CAPTURED', '2024/01/10', 'NTH', 'SAF', 'N')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, DateOfIncident, Region, "
    "ProblemDescription, ISDEL) VALUES (2, 'C2', 'CLOSED', '2024/01/11', 'NTH', 'SAF', 'N')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, DateOfIncident, Region, "
    "ProblemDescription, ISDEL) VALUES (3, 'C3', 'CAPTURED', '2024/01/10', 'STH', '', 'N')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, DateOfIncident, Region, "
    "ProblemDescription, ISDEL) VALUES (4, 'deleted', 'CAPTURED', '2024/01/10', 'NTH', 'SAF', "
    "'Y')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, DateOfIncident, Region, "
    "ProblemDescription) VALUES (5, 'no ISDEL', 'CAPTURED', '2024/01/10', 'NTH', 'SAF')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, DateOfIncident, Region, ProblemDescription, "
    "ISDEL) VALUES (6, 'no status', '2024/01/10', 'NTH', 'SAF', 'N')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, DateOfIncident, Region, "
    "ProblemDescription, ISDEL) VALUES (7, 'C7 no date', 'CAPTURED', '', 'NTH', 'SAF', 'N')",
    // Incidents: a near miss, a type no flag names, a first aid, one without
    // its second row and one whose zone is spelled in lower case.
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, DateOfIncident, "
    "Region, ISDEL) VALUES (11, 'I1', '4', 'CAPTURED', '2024/02/01', 'NTH', 'N')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, DateOfIncident, "
    "Region, ISDEL) VALUES (12, 'type 9', '9', 'CAPTURED', '2024/02/01', 'NTH', 'N')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, DateOfIncident, "
    "Region, ISDEL) VALUES (13, 'I3', '2', 'CAPTURED', '2024/02/01', 'STH', 'N')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, DateOfIncident, "
    "Region, ISDEL) VALUES (14, 'no second row', '3', 'CAPTURED', '2024/02/01', 'NTH', 'N')",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, DateOfIncident, "
    "Region, ISDEL) VALUES (15, 'I5', '2', 'CAPTURED', '2024/02/01', 'nth', 'N')",
    "INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription) VALUES (11, 'ENV')",
    "INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription) VALUES (12, 'ENV')",
    "INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription) VALUES (13, 'ENV')",
    "INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription) VALUES (15, 'ENV')",
    // A theft/loss event counts whatever its status; one without its fourth
    // row does not.
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, CaseNo, DateOfIncident, Region, ISDEL) VALUES (21, "
    "'T1', '2024/03/01', 'NTH', 'N')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID, ProblemDescription) VALUES (21, 'THF')",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, CaseNo, Status, DateOfIncident, Region, ISDEL) "
    "VALUES (22, 'no fourth row', 'CAPTURED', '2024/03/01', 'NTH', 'N')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, Region, ProblemDescription, "
    "ISDEL) VALUES (31, 'A1', 'CAPTURED', '2024/04/01', 'EST', 'AUD', 'N')",
};

// Audit findings of zone AUZ: site AUZ01 is ticked, AUZ02 is not.
const char *const AuditFixture[] = {
    "INSERT INTO M_CS (CS, Description) VALUES ('ISO', 'Quality system')",
    "INSERT INTO M_NOSA (ISO, ElementNo, Description) VALUES ('ISO', '4.1', 'Documents')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, Finding, AudFindingDate, Auditor, Auditee, "
    "Region, Site, SHREQ, Qnumber, AudType, ApprovalDate, FindingDescription, ISDEL) VALUES "
    "(41, 'b-003', 'CAPTURED', 'F3', '2024/03/01', 'Ann', 'Bob', 'AUZ', 'AUZ01', 'ISO', '4.1', "
    "'Internal', '2000/01/01', 'Door left open', 'N')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, Finding, AudFindingDate, Region, Site, SHREQ, "
    "Qnumber, ApprovalDate, ISDEL) VALUES (42, 'A-002', 'CLOSEDPEND', 'F2', '2024/03/02', 'AUZ', "
    "'AUZ01', 'XX', '9', '2024/05/01', 'N')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, Finding, AudFindingDate, Region, Site, SHREQ, "
    "Qnumber, ISDEL) VALUES (43, 'C-001', 'WORK PROG', 'F1', '2024/03/03', 'AUZ', 'AUZ01', 'ISO', "
    "'4.2', 'N')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, Finding, AudFindingDate, Region, Site, SHREQ, "
    "Qnumber, ISDEL) VALUES (44, 'a-001', 'CLOSED', 'F0', '2024/02/01', 'AUZ', 'AUZ01', 'ISO', "
    "'4.1', 'N')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, Finding, AudFindingDate, Region, Site, SHREQ, "
    "Qnumber, ISDEL) VALUES (45, 'D-004', 'CAPTURED', 'F4', '2024/03/04', 'AUZ', 'AUZ01', 'O''R', "
    "'1', 'N')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, Region, Site, ISDEL) VALUES "
    "(46, 'deleted', 'CAPTURED', '2024/03/01', 'AUZ', 'AUZ01', 'Y')",
    "INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, Region, Site, ISDEL) VALUES "
    "(47, 'other site', 'CAPTURED', '2024/03/01', 'AUZ', 'AUZ02', 'N')",
    "INSERT INTO M_AUDIT2 (AUDIT_ID, LabourCost, MaterialCost, DamageCost, InjuryCost) VALUES "
    "(41, 11, 22, 33, 44)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (42)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (43)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (44)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (45)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (46)",
    "INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (47)",
};

// Type 0 and 10 have no type text; Z-10 would sort among the types if type
// and case number were compared as one text.
const char *const DelUserFixture[] = {
    "INSERT INTO M_DELUSER VALUES (9, 'Z-9', 'u9', 'n9', 'Clerk', '2024/06/01')",
    "INSERT INTO M_DELUSER VALUES (1, 'c-2', 'u2', 'n2', 'Manager', '2024/06/02')",
    "INSERT INTO M_DELUSER VALUES (1, 'C-1', 'u1', 'n1', 'Manager', '2024/06/03')",
    "INSERT INTO M_DELUSER VALUES (10, 'Z-10', 'u10', 'n10', '', '2024/06/01')",
    "INSERT INTO M_DELUSER VALUES (0, 'A-0', 'u0', 'n0', '', '2024/06/03')",
    "INSERT INTO M_DELUSER VALUES (8, 'T-1', 'u8', 'n8', 'Guard', '2024/06/03')",
    "INSERT INTO M_DELUSER VALUES (4, 'N-1', 'u4', 'n4', 'Clerk', '2024/05/31')",
};

// Starts with every event type switched on and sets no date range, so a test has to state only
// what it narrows.
TClassCriteria classCriteria(const QStringList &zones)
{
    TClassCriteria k;
    k.Zones = zones;
    k.TypeFlags.fill(true);
    return k;
}

// Writes the report to a PDF and reads it back through the external pdftotext program, which
// proves that the words reached the file and not just the prepared pages. A failed export returns
// the error text instead, so the caller's contains() check fails and prints the reason.
QString pdfText(const Platform::PreparedReport &prepared, const QString &path)
{
    QString error;
    if (!Platform::ReportExport::writePdf(prepared, path, &error))
        return error;
    // The "-" argument sends the text to standard output, and -layout keeps words in their place
    // on the page. The program has to be on the PATH: if it cannot start, the result is an empty
    // string and the caller's checks fail.
    QProcess text;
    text.start("pdftotext", {"-layout", path, "-"});
    text.waitForFinished(30000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

// The printed texts of the items of that name, top to bottom (an empty text
// prints nothing).
QStringList texts(const Platform::PreparedPage &page, const QString &name)
{
    // Because empty texts are skipped, an index into this list matches a report row only when the
    // rows before it print something in that column.
    QStringList list;
    for (const Platform::DrawItem *item : page.findAll(name))
        if (!item->text.isEmpty())
            list << item->text;
    return list;
}

QString pageText(const Platform::PreparedPage &page, const QString &name)
{
    const Platform::DrawItem *item = page.find(name);
    return item ? item->text : QStringLiteral("<none>");
}

} // namespace

// Qt Test runs the private slots in the order they are declared, between initTestCase and
// cleanupTestCase, and feeds a slot the rows of the function with the same name plus _data. One
// database and one set of report forms serve the whole run, so whatever a slot leaves behind is
// seen by the slots after it.
class TestSummaryReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Collects the messages the code under test would show, so that a test can compare their text.
    // Tests call clear() before an action to be sure that lastText() comes from that action and
    // not from an earlier one.
    Platform::RecordingMessageHandler m_messages;
    // Holds the exported PDFs and is removed with its contents when the test object goes away. The
    // file names inside differ per report, so exports do not overwrite each other.
    QTemporaryDir m_dir;

    // The case numbers of the kept audit rows.
    static QStringList auditCases(const QList<TAuditRow> &rows)
    {
        QStringList cases;
        for (const TAuditRow &r : rows)
            cases << r.CaseNumber;
        return cases;
    }

private Q_SLOTS:
    // Fills the tables once, then creates the globals that the report code works on. The gathering
    // functions take no database argument, so the data wrapper has to be connected before the
    // first of them runs.
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        for (const char *statement : ClassFixture)
            m_db->run(QString::fromUtf8(statement));
        for (const char *statement : AuditFixture)
            m_db->run(QString::fromUtf8(statement));
        for (const char *statement : DelUserFixture)
            m_db->run(QString::fromUtf8(statement));
        TestSupport::connectDataWrapper(*m_db);
        GlobalParams = new CParm;
        // This text is expected back in the QRCompanyName item of the printed pages.
        GlobalParams->Company = "Acme Mining";
        frmCommonTrn = new TfrmCommonTrn;
        frmPrintClassification = new TfrmPrintClassification;
        frmAuditRep = new TfrmAuditRep;
        frmPrintUserDel = new TfrmPrintUserDel;
    }

    // Takes things down in the reverse order of initTestCase: the forms first, then the
    // parameters, then the data wrapper, and last the database that the wrapper was connected to.
    // The globals are set to null so that nothing can reach a deleted form through them.
    void cleanupTestCase()
    {
        delete frmPrintUserDel;
        delete frmAuditRep;
        delete frmPrintClassification;
        delete frmCommonTrn;
        delete GlobalParams;
        frmPrintUserDel = nullptr;
        frmAuditRep = nullptr;
        frmPrintClassification = nullptr;
        frmCommonTrn = nullptr;
        GlobalParams = nullptr;
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // -----------------------------------------------------------------------
    // Classification summary

    // Which events count: deleted, unflagged, status-less complaints and
    // incidents without their second row never; a theft/loss event whatever
    // its status; an incident by its type's flag; a lower-case zone under
    // the ticked code.
    void classCounts_data()
    {
        QTest::addColumn<QList<int>>("flagsOff");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("cells"); // classification:zone=count
        // The three SAF events are cases C1, C2 and C7; the undated C7 counts because no date
        // range is set. The two ENV events in NTH are I1 and I5, the latter stored under 'nth'. An
        // empty problem description is reported as "No Classification".
        QTest::newRow("everything") << QList<int>{} << ""
                                    << "" << QStringList{"SAF:NTH=3", "No Classification:STH=1",
                                                         "ENV:NTH=2", "ENV:STH=1",
                                                         "THF:NTH=1", "AUD:EST=1"};
        // A flag's index is the incident type less one: switching off flag 3 drops I1, which has
        // type 4, and leaves I5 of type 2, so ENV in NTH falls from 2 to 1.
        QTest::newRow("no near misses") << QList<int>{3} << ""
                                        << "" << QStringList{"SAF:NTH=3", "No Classification:STH=1",
                                                             "ENV:NTH=1", "ENV:STH=1",
                                                             "THF:NTH=1", "AUD:EST=1"};
        // First aid brings the other injuries; no flag leaves type 9 in.
        QTest::newRow("injuries only") << QList<int>{0, 3, 5, 6, 7, 8, 9} << ""
                                       << "" << QStringList{"ENV:NTH=1", "ENV:STH=1"};
        // The range includes both of its ends, so a single day is given twice. C1 and C3 fall on
        // that day, C2 is a day later, and C7 with its empty date drops out as soon as dates are
        // in use.
        QTest::newRow("one day, empty date out")
            << QList<int>{} << "2024/01/10"
            << "2024/01/10" << QStringList{"SAF:NTH=1", "No Classification:STH=1"};
    }
    // Gathers with the given flags and dates and compares the filled cells as sorted text, so the
    // order in which classifications were met does not matter here; classGrid checks that.
    void classCounts()
    {
        QFETCH(QList<int>, flagsOff);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, cells);
        TClassCriteria k = classCriteria({"NTH", "STH", "EST"});
        for (int flag : flagsOff)
            k.TypeFlags[flag] = false;
        // An empty start date in the data row means that no date filter is applied.
        k.UseDates = !from.isEmpty();
        k.DateFrom = from;
        k.DateTo = to;
        TClassTable table;
        // The return value is the number of statements run, one for each of the four event
        // families. Flags 0, 7 and 8 each govern a whole family, so switching one off saves its
        // statement; the other flags only narrow the incident statement. For "injuries only" this
        // gives 4 - 1 - 1 - 1 = 1.
        QCOMPARE(GatherClassification(k, table), 4 - (flagsOff.contains(0) ? 1 : 0) -
                                                     (flagsOff.contains(7) ? 1 : 0) -
                                                     (flagsOff.contains(8) ? 1 : 0));
        // A record has a slot for each zone column, and the zone code of a slot stays empty where
        // nothing was counted. Skipping those slots means that a stray zero cell would show up as
        // an extra entry.
        QStringList found;
        for (const ClassRec &rec : table.Records)
            for (int s = 0; s < MaxClassZones; ++s)
                if (!rec.ZoneCodes[s].isEmpty())
                    found << QString("%1:%2=%3")
                                 .arg(rec.Classification, rec.ZoneCodes[s])
                                 .arg(rec.Counts[s]);
        found.sort();
        cells.sort();
        QCOMPARE(found, cells);
        QCOMPARE(table.LeftOut, 0);
    }

    // The grid: zones in the ticked order, descriptions over two lines, row
    // heads in the order first met (complaints before incidents), empty cells
    // where nothing counts and totals that add up.
    void classGrid()
    {
        // The form reads its criteria from this global, so it has to be set before the gathering
        // call.
        ClassCriteria = classCriteria({"NTH", "STH", "EST"});
        auto *f = frmPrintClassification;
        // The three calls belong in this order: clear the captions left by an earlier run, count
        // the events, then write the counts into the captions. The form is shared between tests,
        // so leaving out the first step would let old cells show through.
        f->ClearClassificationGrid();
        f->GatherClassificationCounts();
        f->FillClassificationGrid();
        // Columns 1 to 14 are for zones and column 15 is the total; in the cell names the letters
        // A to O stand for the same 15 columns. Rows 1 to 24 hold classifications and row 25 the
        // column totals.
        QCOMPARE(f->Caption("QRZone1"), "NTH");
        QCOMPARE(f->Caption("QRZone3"), "EST");
        QCOMPARE(f->Caption("QRZone4"), "");
        QCOMPARE(f->Caption("QRZone15"), "Grand Total");
        QCOMPARE(f->Caption("QR25"), "Grand Total");
        QCOMPARE(f->Caption("QRDescA1"), "North");
        QCOMPARE(f->Caption("QRDescB1"), "");
        // A description line takes up to 20 characters and breaks after a space where it can:
        // "Southern Coastal Region" would need 23, so the first line ends after "Coastal " and
        // keeps that space.
        QCOMPARE(f->Caption("QRDescA2"), "Southern Coastal ");
        QCOMPARE(f->Caption("QRDescB2"), "Region Zone");
        // With no space to break at, the text is cut at 20 characters and again at 40, so the last
        // five of these 45 letters are not shown.
        QCOMPARE(f->Caption("QRDescA3"), "ABCDEFGHIJKLMNOPQRST");
        QCOMPARE(f->Caption("QRDescB3"), "UVWXYZabcdefghijklmn");
        QCOMPARE(f->Caption("QRDescA15"), "");
        QStringList heads;
        for (int r = 1; r <= 24; ++r)
            heads << f->Caption(QString("QR%1").arg(r));
        // The fixture yields five classifications, so the other 19 of the 24 row heads have to
        // stay blank.
        QCOMPARE(heads.mid(5), QStringList(19, QString()));
        // Only the order between families is checked. SAF and "No Classification" both come from
        // complaints, and their order relative to each other is left open.
        QVERIFY(heads.indexOf("SAF") < heads.indexOf("ENV"));
        QVERIFY(heads.indexOf("No Classification") < heads.indexOf("ENV"));
        QVERIFY(heads.indexOf("ENV") < heads.indexOf("THF"));
        QVERIFY(heads.indexOf("THF") < heads.indexOf("AUD"));
        // Captions count from 1 and the list from 0. The row is looked up because its number
        // depends on the order in which the complaint classifications were met.
        const int env = heads.indexOf("ENV") + 1;
        QCOMPARE(f->Caption(QString("QRA%1").arg(env)), "2");
        QCOMPARE(f->Caption(QString("QRB%1").arg(env)), "1");
        QCOMPARE(f->Caption(QString("QRC%1").arg(env)), ""); // no zero
        QCOMPARE(f->Caption(QString("QRO%1").arg(env)), "3");
        QCOMPARE(f->Caption("QRO6"), ""); // a free row's total
        // NTH adds up to 3 SAF + 2 ENV + 1 THF = 6, STH to 1 + 1 = 2 and EST to 1, so the grand
        // total is 9 whether it is summed across or down.
        QCOMPARE(f->Caption("QRA25"), "6");
        QCOMPARE(f->Caption("QRB25"), "2");
        QCOMPARE(f->Caption("QRC25"), "1");
        QCOMPARE(f->Caption("QRD25"), "");
        QCOMPARE(f->Caption("QRO25"), "9");
        QCOMPARE(f->Caption("QRCompanyName"), "Acme Mining");

        const Platform::PreparedReport prepared = f->QuickRep1().prepare();
        QCOMPARE(prepared.pageCount(), 1);
        const Platform::PreparedPage &page = prepared.pages[0];
        QCOMPARE(pageText(page, "QRLabel1"), "Summary of Classified Events");
        QCOMPARE(pageText(page, "QRO25"), "9");
        // The zone codes are printed turned on their side.
        QCOMPARE(page.find("QRZone1")->angle, 270.);
        QVERIFY(!prepared.texts().contains("FILTER CRITERIA:"));
        QVERIFY(pageText(page, "QRSysData1").startsWith("Created at "));
        const QString pdf = pdfText(prepared, m_dir.filePath("class.pdf"));
        for (const char *text : {"Summary of Classified Events", "Acme Mining",
                                 "Area of Non-conformance", "No Classification", "Grand Total"})
            QVERIFY2(pdf.contains(text), qPrintable(pdf));

        // A second run starts from a blank grid.
        ClassCriteria = classCriteria({"EST"});
        f->ClearClassificationGrid();
        f->GatherClassificationCounts();
        f->FillClassificationGrid();
        // With only EST ticked, the single audit event moves up to row 1. The blank second row and
        // second column show that nothing of the previous grid survived.
        QCOMPARE(f->Caption("QR1"), "AUD");
        QCOMPARE(f->Caption("QR2"), "");
        QCOMPARE(f->Caption("QRZone2"), "");
        QCOMPARE(f->Caption("QRO25"), "1");
    }

    // 26 classifications in one zone: the page holds 24, the run says how
    // many events it left out, and the statements stay one per family
    // however many events there are.
    void classOverflow()
    {
        for (int n = 1; n <= 26; ++n) {
            // Classification 25 gets two events and the others one, 27 in all. The 24 that fit
            // take one event each, which leaves 2 + 1 = 3 out, so the test can tell left-out
            // events from left-out classifications, of which there are two.
            for (int copy = 0; copy < (n == 25 ? 2 : 1); ++copy) {
                // Stepping by two leaves room for the copy: 25 gives ids 150 and 151, and 26 gives
                // 152. The range from 102 up stays clear of the ids used by the fixtures.
                const int id = 100 + n * 2 + copy;
                m_db->run(QString("INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, "
                                  "Region, ProblemDescription, ISDEL) VALUES (%1, 'K%1', "
                                  "'CAPTURED', '2024/01/01', 'WST', 'K%2', 'N')")
                              .arg(id)
                              .arg(n, 2, 10, QChar('0')));
            }
        }
        TClassCriteria k = classCriteria({"WST"});
        TClassTable table;
        QCOMPARE(GatherClassification(k, table), 4);
        QCOMPARE(table.Records[23].Classification, "K24");
        QCOMPARE(table.LeftOut, 3);
        QCOMPARE(ClassLeftOutText(3),
                 "3 events were left out of the page: it shows at most 24 classifications.");
        QCOMPARE(ClassLeftOutText(1),
                 "1 event was left out of the page: it shows at most 24 classifications.");

        ClassCriteria = k;
        m_messages.clear();
        QString shown;
        // The check has to be registered before Run, because the modal preview holds up the call
        // until it is closed. The total is copied out as text, since the preview and its pages may
        // not outlive the dialog.
        TestSupport::whenModal([&](QDialog *d) {
            if (auto *p = qobject_cast<Platform::ReportPreview *>(d))
                shown = p->preparedReport().pages[0].find("QRO25")->text;
        });
        frmPrintClassification->Run(nullptr);
        TestSupport::drainModalChecks();
        QCOMPARE(m_messages.lastText(), ClassLeftOutText(3));
        // The printed grand total covers only what is on the page, 24 of the 27 events; the
        // message accounts for the other three.
        QCOMPARE(shown, "24");
    }

    // More zones than the page has columns is refused before anything runs.
    void classTooManyZones()
    {
        QStringList zones;
        for (int n = 0; n < 15; ++n)
            zones << QString("Z%1").arg(n);
        ClassCriteria = classCriteria(zones);
        // Clearing first makes the last check meaningful: row 25's "Grand Total" caption would be
        // back if the refused run had still filled the grid.
        frmPrintClassification->ClearClassificationGrid();
        m_messages.clear();
        frmPrintClassification->Run(nullptr);
        QCOMPARE(m_messages.lastText(),
                 "At most 14 zones can be shown on the Classification Report.");
        QCOMPARE(frmPrintClassification->Caption("QR25"), "");
    }

    void classSums_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("sum");
        // Blank cells add nothing, so this is 2 + 5 = 7. In the next row a sum of zero gives an
        // empty text, the way the grid shows an empty cell.
        QTest::newRow("empty counts 0") << QStringList{"", "2", "", "5"} << "7";
        QTest::newRow("zero is blank") << QStringList{"", ""} << "";
    }
    void classSums()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, sum);
        QCOMPARE(SumCells(cells), sum);
    }

    // -----------------------------------------------------------------------
    // Audit finding report

    void auditGathering_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("controls"); // code, element, ...
        QTest::addColumn<QStringList>("cases");
        // The order ignores upper and lower case; a plain byte comparison would put A-002, C-001
        // and D-004 ahead of a-001. The deleted finding and the one at site AUZ02 are missing from
        // the list.
        QTest::newRow("all, by case number")
            << int(ConsStatusChoice::All) << "" << QStringList{}
            << QStringList{"a-001", "A-002", "b-003", "C-001", "D-004"};
        QTest::newRow("captured") << int(ConsStatusChoice::Captured) << "" << QStringList{}
                                  << QStringList{"b-003", "D-004"};
        QTest::newRow("captured and in progress")
            << int(ConsStatusChoice::CapturedAndWorkInProgress) << "" << QStringList{}
            << QStringList{"b-003", "C-001", "D-004"};
        // A finding with status CLOSEDPEND does not count as closed, so A-002 is absent here
        // although it appears under "all".
        QTest::newRow("closed") << int(ConsStatusChoice::Closed) << "" << QStringList{}
                                << QStringList{"a-001"};
        // The range runs from 2024/03/01 to 2024/03/03: b-003 and C-001 lie exactly on its ends,
        // a-001 is too early and D-004 is one day too late.
        QTest::newRow("dates, both ends in")
            << int(ConsStatusChoice::All) << "2024/03/01" << QStringList{}
            << QStringList{"A-002", "b-003", "C-001"};
        // A finding is kept when it matches one of the code and element pairs. The quote in O'R
        // has to survive being put into a statement, otherwise D-004 would not be found.
        QTest::newRow("control with a quote")
            << int(ConsStatusChoice::All) << "" << QStringList{"O'R", "1", "ISO", "4.2"}
            << QStringList{"C-001", "D-004"};
    }
    void auditGathering()
    {
        QFETCH(int, status);
        QFETCH(QString, from);
        QFETCH(QStringList, controls);
        QFETCH(QStringList, cases);
        TAuditCriteria k;
        k.RegSites = {{"AUZ", "AUZ01"}};
        // Flag 8 is the one for audit findings; without it nothing is gathered, as
        // auditDescriptions checks.
        k.TypeFlags[8] = true;
        k.UseDates = !from.isEmpty();
        k.DateFrom = from;
        // The end date is set in every case but takes effect only with UseDates: "all" still
        // returns D-004, which is dated a day after it.
        k.DateTo = "2024/03/03";
        ConsFormChoices choices;
        choices.Status = ConsStatusChoice(status);
        choices.UseControl = !controls.isEmpty();
        // The list holds code and element in turn, so the loop takes two entries at a time; a last
        // entry without a partner would be ignored.
        for (int n = 0; n + 1 < controls.size(); n += 2)
            choices.Controls.append({controls[n], controls[n + 1]});
        const AuditGatherResult r = GatherAuditRows(k, choices);
        QCOMPARE(auditCases(r.Rows), cases);
    }

    // Codes spelled out from M_CS and M_NOSA, each asked once.
    void auditDescriptions()
    {
        AuditCriteria = TAuditCriteria{};
        AuditCriteria.RegSites = {{"AUZ", "AUZ01"}};
        AuditCriteria.TypeFlags[8] = true;
        // One finding statement; three control systems and four elements.
        QCOMPARE(frmAuditRep->GatherAuditFindings({}), 8);
        const QList<TAuditRow> &rows = frmAuditRep->Rows();
        QCOMPARE(rows[2].CaseNumber, "b-003");
        QCOMPARE(rows[2].ControlSystem, "ISO -- Quality system");
        QCOMPARE(rows[2].Element, "4.1 -- Documents");
        // Element 4.2 has no row in M_NOSA, and XX and O'R have none in M_CS, so the bare code is
        // shown without the dashes. The code still prints when its description is unknown.
        QCOMPARE(rows[3].ControlSystem, "ISO -- Quality system");
        QCOMPARE(rows[3].Element, "4.2");
        QCOMPARE(rows[1].ControlSystem, "XX");
        QCOMPARE(rows[4].ControlSystem, "O'R");
        QCOMPARE(rows[2].LabourCost, 11);
        QCOMPARE(rows[2].InjuryCost, 44);
        QCOMPARE(rows[2].FindingDescription, "Door left open");
        // With the audit flag off no statement runs, and the rows of the previous gathering are
        // dropped as well, so an old result cannot be printed under new criteria.
        AuditCriteria.TypeFlags[8] = false;
        QCOMPARE(frmAuditRep->GatherAuditFindings({}), 0);
        QVERIFY(frmAuditRep->Rows().isEmpty());
    }

    // A finding description of about 2,500 characters, read from the
    // database, prints whole: every word in the PDF and the text export.
    void auditLongDescriptionPrintsWhole()
    {
        const QString memo = TestSupport::longMemo("finding");
        // Finding b-003 is picked out by its description, which no other fixture row has. The memo
        // goes into the statement as it is, so it must not contain a single quote.
        m_db->run("UPDATE M_AUDIT SET FindingDescription = '" + memo +
                  "' WHERE FindingDescription = 'Door left open'");
        AuditCriteria = TAuditCriteria{};
        AuditCriteria.RegSites = {{"AUZ", "AUZ01"}};
        AuditCriteria.TypeFlags[8] = true;
        frmAuditRep->GatherAuditFindings({});
        // The old text goes back before the first check, because a failing check leaves the
        // function at once and auditPrinting needs "Door left open" again. The gathered rows are
        // already in memory, so the report below still prints the memo.
        m_db->run("UPDATE M_AUDIT SET FindingDescription = 'Door left open' WHERE "
                  "FindingDescription = '" +
                  memo + "'");
        const Platform::PreparedReport prepared = frmAuditRep->BuildReport()->prepare();
        QVERIFY(!prepared.isEmpty());
        QCOMPARE(TestSupport::wordsNotPrintedWhole(prepared, memo), QStringList());
    }

    // The first column shows the finding number; a closed-pending finding
    // counts only in the total; the footer counts run on from page to page;
    // printing releases the rows.
    void auditPrinting()
    {
        AuditCriteria = TAuditCriteria{};
        AuditCriteria.RegSites = {{"AUZ", "AUZ01"}};
        AuditCriteria.TypeFlags[8] = true;
        frmAuditRep->GatherAuditFindings({});
        Platform::PreparedReport prepared = frmAuditRep->BuildReport()->prepare();
        QCOMPARE(prepared.pageCount(), 1);
        const Platform::PreparedPage &page = prepared.pages[0];
        QCOMPARE(pageText(page, "QRLabel1"), "Audit Report");
        // The findings come out in case number order, a-001, A-002, b-003, C-001, D-004, which
        // puts their finding numbers out of sequence.
        QCOMPARE(texts(page, "qrlFinding"), (QStringList{"F0", "F2", "F3", "F1", "F4"}));
        // The empty approval date prints as a blank.
        QVERIFY(prepared.texts().contains("2024/05/01"));
        // The stored date 2000/01/01 stands for "no approval date", so it must not appear anywhere
        // on the page.
        QVERIFY(!prepared.texts().contains("2000/01/01"));
        // Index 2 is b-003, the only finding with costs in the fixture. This relies on the two
        // rows above it printing some text for their cost too, since texts() skips blanks.
        QCOMPARE(texts(page, "qrlLabourCost")[2], "11");
        // Captured are b-003 and D-004, in progress C-001, closed a-001. That makes 4, and the
        // total of 5 includes the closed-pending A-002.
        QCOMPARE(pageText(page, "qrlCaptured"), "2");
        QCOMPARE(pageText(page, "qrlWorkProg"), "1");
        QCOMPARE(pageText(page, "qrlClosed"), "1");
        QCOMPARE(pageText(page, "qrlTotal"), "5");
        const QString pdf = pdfText(prepared, m_dir.filePath("audit.pdf"));
        for (const char *text : {"Audit Report", "Total Number of Findings:",
                                 "ISO -- Quality system", "Door left open", "Labour Cost: R"})
            QVERIFY2(pdf.contains(text), qPrintable(pdf));

        // Rows made by hand and passed in with SetRows bypass the database, so the page break can
        // be tested without more fixture data. Numbers 0, 3, 6 and 9 are closed, which gives 4
        // closed and 8 captured.
        QList<TAuditRow> many;
        for (int n = 0; n < 12; ++n) {
            TAuditRow r;
            r.CaseNumber = QString("K%1").arg(n, 2, 10, QChar('0'));
            r.Finding = r.CaseNumber;
            r.Status = n % 3 ? "CAPTURED" : "CLOSED";
            many << r;
        }
        frmAuditRep->SetRows(many);
        // This replaces the report that the page reference above points into, so that reference
        // must not be used from here on.
        prepared = frmAuditRep->BuildReport()->prepare();
        QCOMPARE(prepared.pageCount(), 2);
        // The number of rows on the first page is read from the page and not fixed, so a small
        // change in layout does not break the test. The footer there must equal that number, and
        // the last footer must reach all 12.
        const int first = int(prepared.pages[0].findAll("qrlFinding").size());
        QCOMPARE(pageText(prepared.pages[0], "qrlTotal"), QString::number(first));
        QCOMPARE(pageText(prepared.pages[1], "qrlTotal"), "12");
        QCOMPARE(pageText(prepared.pages[1], "qrlClosed"), "4");
        QCOMPARE(pageText(prepared.pages[1], "qrlCaptured"), "8");

        // Has to stay in scope during the print call, so that the job goes to this recorder and
        // not to a real printer.
        Platform::RecordingPrinter printer;
        QVERIFY(Platform::printPreparedReport(prepared, {"Audit Report", false, nullptr}));
        QVERIFY(frmAuditRep->Rows().isEmpty());
        // The printed rows are gone, so building again finds nothing: the report comes back empty
        // and the user gets a message in place of a blank page.
        m_messages.clear();
        QVERIFY(frmAuditRep->BuildReport()->prepare().isEmpty());
        QCOMPARE(m_messages.lastText(), "No data found for specified criteria.");
    }

    // -----------------------------------------------------------------------
    // Deleted-users report

    void delUserTypes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Codes 0 and 10 lie just outside the known types and give an empty text, not an error, so
        // such rows can still be listed.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "Complaint";
        QTest::newRow("3") << 3 << "Non-Disability Injury";
        QTest::newRow("4") << 4 << "NearMiss";
        QTest::newRow("7") << 7 << "Damage / Environment";
        QTest::newRow("9") << 9 << "Audit Finding";
        QTest::newRow("10") << 10 << "";
    }
    void delUserTypes()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(DelUserCaseType(code), text);
    }

    void delUserRows_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("cases");
        // Sorting goes by the type's text and not its number: the two blanks come first, then
        // "Audit Finding" (9), "Complaint" (1) and "Theft / Loss" (8). Within a type, case numbers
        // ignore upper and lower case, so C-1 precedes c-2. N-1 is dated a day before the range.
        QTest::newRow("untyped first, then by type and case")
            << "2024/06/01"
            << "2024/06/03" << QStringList{"A-0", "Z-10", "Z-9", "C-1", "c-2", "T-1"};
        QTest::newRow("one day") << "2024/06/02"
                                 << "2024/06/02" << QStringList{"c-2"};
    }
    void delUserRows()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, cases);
        // The criteria are, in order, the switch for the date filter, the first day and the last
        // day; both days are included.
        const QList<TDelUserRow> rows = GatherDelUserRows({true, from, to});
        QStringList found;
        for (const TDelUserRow &r : rows)
            found << r.CaseNumber;
        QCOMPARE(found, cases);
    }

    // Values as long as their columns hold wrap in their report columns:
    // every word in the PDF and the text export.
    void delUserLongValuesPrintWhole()
    {
        // Each of the three values is exactly 50 characters long, which is why the last words look
        // cut or padded. The word beginnings differ per column, so a word reported as missing
        // shows which column lost it.
        const QString deleted = "Deletedalpha Deletedbravo Deletedcharlie Deletedec";
        const QString added = "Addedalpha Addedbravo Addedcharlie Addeddelta Adde";
        const QString designation = "Designalpha Designbravo Designcharlie Designdeltax";
        m_db->run("INSERT INTO M_DELUSER VALUES (1, 'LONG-0001', '" + deleted + "', '" + added +
                  "', '" + designation + "', '2024/07/01')");
        DelUserCriteria = {true, "2024/07/01", "2024/07/01"};
        frmPrintUserDel->GatherDeletedUsers();
        // The row is removed once it has been gathered and before any check can end the function,
        // so that later tests see the fixture's seven users again.
        m_db->run("DELETE FROM M_DELUSER WHERE CaseNo = 'LONG-0001'");
        const Platform::PreparedReport prepared = frmPrintUserDel->BuildReport()->prepare();
        QCOMPARE(prepared.pageCount(), 1);
        QCOMPARE(
            TestSupport::wordsNotPrintedWhole(prepared, deleted + " " + added + " " + designation),
            QStringList());
    }

    void delUserPrinting()
    {
        DelUserCriteria = {true, "2024/06/01", "2024/06/03"};
        frmPrintUserDel->GatherDeletedUsers();
        const Platform::PreparedReport prepared = frmPrintUserDel->BuildReport()->prepare();
        QCOMPARE(prepared.pageCount(), 1);
        const Platform::PreparedPage &page = prepared.pages[0];
        QCOMPARE(pageText(page, "QRLabel1"), "Summary of Users Deleted");
        QCOMPARE(pageText(page, "QRCompanyName"), "Acme Mining");
        QCOMPARE(texts(page, "qrlCaseNumber"),
                 (QStringList{"A-0", "Z-10", "Z-9", "C-1", "c-2", "T-1"}));
        // Six rows print but only four types appear, because A-0 and Z-10 have no type text and
        // texts() skips blanks. The first entry therefore belongs to the third row, Z-9. The
        // designations below shift in the same way.
        QCOMPARE(texts(page, "qrlCaseType"),
                 (QStringList{"Audit Finding", "Complaint", "Complaint", "Theft / Loss"}));
        QCOMPARE(texts(page, "qrlDeletedUser")[2], "u9");
        QCOMPARE(texts(page, "qrlNewUser")[2], "n9");
        QCOMPARE(texts(page, "qrlDesignation"),
                 (QStringList{"Clerk", "Manager", "Manager", "Guard"}));
        QCOMPARE(texts(page, "qrlTranDate")[2], "2024/06/01");
        const QString pdf = pdfText(prepared, m_dir.filePath("users.pdf"));
        for (const char *text :
             {"Summary of Users Deleted", "Deleted User", "Theft / Loss", "Z-10"})
            QVERIFY2(pdf.contains(text), qPrintable(pdf));

        DelUserCriteria = {true, "2030/01/01", "2030/12/31"};
        frmPrintUserDel->GatherDeletedUsers();
        // Clearing after the gathering call shows that the "no data" message comes from preparing
        // the report and not from collecting the rows.
        m_messages.clear();
        QVERIFY(frmPrintUserDel->BuildReport()->prepare().isEmpty());
        QCOMPARE(m_messages.lastText(), "No data found for specified criteria.");
    }

    // -----------------------------------------------------------------------
    // The filter form's buttons

    void formButtons()
    {
        TfrmCons form;
        form.show();
        // The label is clicked only if audits are not selected yet, so the test does not depend on
        // the form's starting state and the click cannot switch them off again.
        if (!form.TypeSelected(form.LabelAudit))
            form.TypeLabelClick(form.LabelAudit);
        QString previewed;
        // Has to be called before the button click, since the modal preview holds up the click
        // until it closes. Emptying the title first means that a preview which never opens fails
        // the comparison, where otherwise the title of the one before could match.
        auto expectPreview = [&] {
            previewed.clear();
            TestSupport::whenModal([&](QDialog *d) {
                if (auto *p = qobject_cast<Platform::ReportPreview *>(d))
                    previewed = p->preparedReport().pages[0].find("QRLabel1")->text;
            });
        };

        m_messages.clear();
        form.Button10->click();
        QCOMPARE(m_messages.lastText(), "No Regions / Sites Selected");
        form.BitBtn2->click();
        QCOMPARE(m_messages.lastText(), "No Regions / Sites Selected");
        // The deleted-users report asks for dates and not for regions, so its message differs from
        // that of the other two buttons.
        form.Button1->click();
        QCOMPARE(m_messages.lastText(), "No dates Selected.");

        // Finds the row by the zone code in column 1 and does not assume an order. A missing zone
        // gives -1, which the check below catches before the number is used as a row.
        const int est = [&] {
            for (int row = 0; row < form.StringGridZones->rowCount(); ++row)
                if (form.StringGridZones->text(row, 1) == "EST")
                    return row;
            return -1;
        }();
        QVERIFY(est >= 0);
        form.StringGridZones->setChecked(est, 0, true);
        expectPreview();
        form.Button10->click();
        TestSupport::drainModalChecks();
        // The title shows which report opened, and the two checks after it show that the ticked
        // zone reached the criteria and the grid.
        QCOMPARE(previewed, "Summary of Classified Events");
        QCOMPARE(ClassCriteria.Zones, QStringList{"EST"});
        QCOMPARE(frmPrintClassification->Caption("QR1"), "AUD");

        form.StringGridZones->setAllChecked(0, true);
        // Adds ticked rows until the grid has 15, one more than the report has columns. Starting
        // from the three fixture zones this appends X3 to X14.
        for (int n = form.StringGridZones->rowCount(); n < 15; ++n) {
            form.StringGridZones->appendRow({"", QString("X%1").arg(n), ""});
            form.StringGridZones->setChecked(n, 0, true);
        }
        m_messages.clear();
        form.Button10->click();
        QCOMPARE(m_messages.lastText(),
                 "At most 14 zones can be shown on the Classification Report.");

        // The site list takes the region code in column 1 and the site code in column 4. The new
        // row is the last one, hence the row count less one when it is ticked.
        form.StringGridSites->appendRow({"", "AUZ", "", "", "AUZ01"});
        form.StringGridSites->setChecked(form.StringGridSites->rowCount() - 1, 0, true);
        form.CheckDates->click();
        form.dtpFrom->setDate(QDate(2024, 3, 1));
        form.dtpTo->setDate(QDate(2024, 6, 3));
        expectPreview();
        form.BitBtn2->click();
        TestSupport::drainModalChecks();
        QCOMPARE(previewed, "Audit Report");
        QCOMPARE(AuditCriteria.DateFrom, "2024/03/01");
        // From 2024/03/01 on, four findings of AUZ01 remain; a-001 of 2024/02/01 is too early. The
        // rows can still be counted here because the report was previewed and not printed, and
        // printing is what releases them.
        QCOMPARE(frmAuditRep->Rows().size(), 4);

        expectPreview();
        form.Button1->click();
        TestSupport::drainModalChecks();
        QCOMPARE(previewed, "Summary of Users Deleted");
        // The same date range also covers 2024/05/31, so N-1 joins the six users of June and all
        // seven fixture rows are listed.
        QCOMPARE(frmPrintUserDel->Rows().size(), 7);
        form.hide();
    }

    // On a 1366x768 screen the form, less its title bar and the task bar,
    // has about 700 pixels: no page may need more, or its run buttons are
    // squeezed into each other.
    void formFitsALaptopScreen()
    {
        TfrmCons form;
        form.show();
        QVERIFY2(form.minimumSizeHint().height() <= 700,
                 qPrintable(QString::number(form.minimumSizeHint().height())));
        // Makes the window smaller than the limit checked above, so that the layout is under
        // pressure when the button heights are measured.
        form.resize(900, 560);
        // The page has to be the current one and the pending layout events handled before heights
        // are read; otherwise the controls could still have sizes from before the resize.
        form.PageControl1->setCurrentWidget(form.TabSheet4);
        QCoreApplication::processEvents();
        const QList<QWidget *> controls{form.RadioFull, form.RadioRun, form.Button4, form.Button10};
        for (QWidget *w : controls)
            QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(w->objectName()));
        // The grids' headings are whole.
        for (QTableWidget *grid : form.findChildren<QTableWidget *>()) {
            // Covers the grids on every page of the form, found as children at any depth. A column
            // without a heading item returns null and is skipped.
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem *heading = grid->horizontalHeaderItem(c);
                if (!heading)
                    continue;
                // The width of the heading text in the header's own font is the least the column
                // must have; a narrower one would cut the heading short.
                const int needed =
                    grid->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text());
                QVERIFY2(grid->columnWidth(c) >= needed,
                         qPrintable(grid->objectName() + ": " + heading->text()));
            }
        }
        form.hide();
    }
};

// Supplies a main() that creates the application object the widgets need and then runs the slots.
// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestSummaryReports)
#include "tst_summaryreports.moc"
