// The consolidated report's gathering over 100,000 events of the four
// families on the embedded database and (when RENDAK_TEST_MYSQL_HOST is set)
// on MariaDB, against the same family SELECTs run bare through Qt SQL, in
// turns; each figure is the median of several runs.
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "reports/PrnCons.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

namespace {

using Bench::report;

// count events of each family, written with multi-row INSERTs.
QString fill(TestSupport::FreshDatabase &db, int count)
{
    // Every call covers i from 0 to count - 1, so the rows written for one i in a family's tables
    // share a key and join. The result is an error text, empty on success.
    auto insert = [&](const QString &head, auto rowText) {
        return Bench::insertRows(db, 0, count, head, rowText);
    };
    // Odd i gives CAPTURED and even i WORK PROG, half of each. The quotes belong to the value
    // because it is spliced into the SQL text, not bound.
    auto status = [](int i) {
        return i % 2 ? QStringLiteral("'CAPTURED'") : QStringLiteral("'WORK PROG'");
    };
    // The month runs through 1 to 12 and the day through 1 to 28, so each date exists in its
    // month. For example i = 30 gives '2024/07/03'.
    auto date = [](int i) {
        return QStringLiteral("'2024/%1/%2'")
            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    };
    // The bases 100000, 300000, 500000 and 700000 lie 200,000 apart, so the families' numbers stay
    // apart as long as count is no more than that.
    auto id = [](int base, int i) { return QString::number(base + i); };
    // The initializer runs the inserts from top to bottom before any result is looked at, so a
    // failed one does not stop those after it.
    const QString steps[] = {
        insert("INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, InEx, ComplainantTitle, "
               "ComplainantName, ComplainantSurname, DateOfIncident, Region, Site, "
               "OfficialInCharge, InsidentInvestigator, ProblemDescription, PARENT_ID, ISDEL) "
               "VALUES ",
               [&](int i) {
                   // One id fills both places of %1, so i = 0 gives complaint 100000 with case
                   // number NTH01C100000. The other families do the same with I, T and A as their
                   // letter.
                   return QStringLiteral("(%1, 'NTH01C%1', %2, 'I', 'Mr', 'Name', 'Surname', %3, "
                                         "'NTH', 'NTH01', 'OIC1', 'BENCH', 'SAF', 0, 'N')")
                       .arg(id(100000, i), status(i), date(i));
               }),
        insert("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, ProblemDescription2, LOCATIONID) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'S1', 'WS')").arg(id(100000, i)); }),
        insert("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, LabourCost) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 10)").arg(id(100000, i)); }),
        insert("INSERT INTO M_INSIDENT1 (INSIDENT_ID, CaseNo, ComplaintType, Status, InEx, "
               "DateOfIncident, Region, Site, OfficialInCharge, Investigator, PARENT_ID, ISDEL) "
               "VALUES ",
               [&](int i) {
                   // The seven types take turns: i = 6 gets type 10 and i = 7 starts again at 2.
                   const int types[] = {2, 3, 4, 5, 6, 7, 10};
                   // Each arg call fills the lowest place markers still open, so the calls must
                   // stay in the order id, type, then status and date.
                   return QStringLiteral("(%1, 'NTH01I%1', '%2', %3, 'E', %4, 'NTH', 'NTH01', "
                                         "'', 'BENCH', 0, 'N')")
                       .arg(id(300000, i))
                       .arg(types[i % 7])
                       .arg(status(i), date(i));
               }),
        insert("INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription, LOCATIONID) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'SAF', 'WS')").arg(id(300000, i)); }),
        insert("INSERT INTO M_INSIDENT5 (INSIDENT_ID, LabourCost) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 5)").arg(id(300000, i)); }),
        insert("INSERT INTO M_INSURANCE1 (INSURANCE_ID, CaseNo, Status, InEx, DateOfIncident, "
               "Region, Site, ISDEL, Parent_ID, TheftLoss) VALUES ",
               [&](int i) {
                   return QStringLiteral("(%1, 'NTH01T%1', %2, 'I', %3, 'NTH', 'NTH01', 'N', 0, "
                                         "'Theft')")
                       .arg(id(500000, i), status(i), date(i));
               }),
        insert("INSERT INTO M_INSURANCE2 (INSURANCE_ID, OfficialInCharge, Investigator) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'OIC1', 'BENCH')").arg(id(500000, i)); }),
        insert("INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES ",
               [&](int i) { return QStringLiteral("(%1, '', '')").arg(id(500000, i)); }),
        insert("INSERT INTO M_INSURANCE4 (INSURANCE_ID, ProblemDescription) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'SAF')").arg(id(500000, i)); }),
        insert("INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, Auditee, "
               "ActionPerson, ApprovalManager, Region, Site, ISDEL, PARENT_ID) VALUES ",
               [&](int i) {
                   return QStringLiteral("(%1, 'NTH01A%1', %2, %3, 'BENCH', 'ACT', '', 'NTH', "
                                         "'NTH01', 'N', 0)")
                       .arg(id(700000, i), status(i), date(i));
               }),
        insert("INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES ",
               [&](int i) { return QStringLiteral("(%1)").arg(id(700000, i)); }),
    };
    // Only the first error is passed on; an empty string means that every table was filled.
    for (const QString &error : steps)
        if (!error.isEmpty())
            return error;
    return QString();
}

// The same statements, bare: prepare, bind, execute, read every column as text.
int bareSelects(const TConsCriteria &criteria, const ConsFormChoices &choices)
{
    int rows = 0;
    // The connection is the wrapper's own, so DataWrapper must be connected before this is called.
    QSqlQuery q(DataWrapper->Connections[1]->database());
    // Forward-only lets the driver skip keeping rows for going back. It has to be set before a
    // statement is executed.
    q.setForwardOnly(true);
    for (ConsFamily family :
         {ConsFamily::Complaint, ConsFamily::Incident, ConsFamily::TheftLoss, ConsFamily::Audit}) {
        // The statement is built within the measured pass, so the bare figure includes the making
        // of its SQL and binds.
        const ConsStatement s = ConsFamilyStatement(family, criteria, choices);
        const int read = Bench::bareRows(q, s.Sql, s.Binds);
        // A negative count marks a failed statement. It ends the pass with -1, which the caller
        // takes as a failure and not as a number of rows.
        if (read < 0)
            return -1;
        rows += read;
    }
    return rows;
}

// Fills a new database of the given kind, times the gathering and the bare statements against each
// other and prints the figures. Returns false, after printing the reason, when the setup or a pass
// fails or the two sides read different numbers of rows.
bool run(const char *kind)
{
    // The kind is handed over only through this variable, so it is set before the database object
    // is constructed.
    qputenv("RENDAK_TEST_DB", kind);
    TestSupport::FreshDatabase db;
    if (!db.error().isEmpty()) {
        std::printf("consreport_%s: %s\n", kind, qPrintable(db.error()));
        return false;
    }
    // BENCH is the code that fill writes as investigator or auditee into every event.
    db.run("INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1) VALUES ('BENCH', 'Mark', 'Bench')");
    // 25,000 events in each of four families make the 100,000 that the _100k names stand for.
    const QString error = fill(db, 25000);
    if (!error.isEmpty()) {
        std::printf("consreport_%s: %s\n", kind, qPrintable(error));
        return false;
    }
    TestSupport::connectDataWrapper(db);
    TConsCriteria criteria;
    // Every filled event has region NTH and site NTH01, so this one pair covers them all.
    criteria.RegSites = {{QStringLiteral("NTH"), QStringLiteral("NTH01")}};
    criteria.TypeFlags.fill(true);
    const ConsFormChoices choices;

    // The two counts start out different, so they cannot agree unless the passes have set them.
    int bareRows = -1;
    int rows = 0;
    // The gathering comes first, as the measured side, and the bare statements second. Both counts
    // are overwritten in each pass, so the check below sees those of the last one.
    const Bench::Compared c = Bench::compareRuns(
        [&] {
            // Each pass gathers from its own copy, so a change made to the criteria during
            // gathering cannot reach the next pass or the bare side.
            TConsCriteria k = criteria;
            rows = int(GatherConsolidatedRows(k, choices).Rows.size());
            return true;
        },
        [&] {
            bareRows = bareSelects(criteria, choices);
            return bareRows >= 0;
        },
        Bench::CpuTime);
    // Released before the check, so the failing and the successful way out both leave no
    // connection behind; the figures in c do not need it.
    TestSupport::releaseDataWrapper();
    const QString name = QStringLiteral("consreport_%1").arg(QLatin1String(kind));
    // The times are comparable only if both sides read the same rows, so a difference in the
    // counts discards the figures.
    if (!c.ok || bareRows != rows) {
        std::printf("%s: the gathering read %d rows, the bare statements %d\n", qPrintable(name),
                    rows, bareRows);
        return false;
    }
    report(name + QStringLiteral("_rows"), rows, "rows");
    report(name + QStringLiteral("_bare_selects_100k"), Bench::spreadOf(c.bare), "ms");
    report(name + QStringLiteral("_gather_100k"), Bench::spreadOf(c.measured), "ms");
    report(name + QStringLiteral("_ratio_100k"), Bench::spreadOf(c.ratio), "x");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The run is repeated for each database kind, and the combined result becomes the exit code.
    return Bench::onEveryDatabase(run);
}
