// The consolidated report's gathering over 100,000 events of the four
// families on the embedded database, against the same family SELECTs run
// bare through Qt SQL. Goal: at most twice the bare time.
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
    auto insert = [&](const QString &head, auto rowText) {
        return Bench::insertRows(db, 0, count, head, rowText);
    };
    auto status = [](int i) {
        return i % 2 ? QStringLiteral("'CAPTURED'") : QStringLiteral("'WORK PROG'");
    };
    auto date = [](int i) {
        return QStringLiteral("'2024/%1/%2'")
            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    };
    auto id = [](int base, int i) { return QString::number(base + i); };
    const QString steps[] = {
        insert("INSERT INTO M_COMPLAINT (COMPLAINT_ID, CaseNo, Status, InEx, ComplainantTitle, "
               "ComplainantName, ComplainantSurname, DateOfIncident, Region, Site, "
               "OfficialInCharge, InsidentInvestigator, ProblemDescription, PARENT_ID, ISDEL) "
               "VALUES ",
               [&](int i) {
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
                   const int types[] = {2, 3, 4, 5, 6, 7, 10};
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
    for (const QString &error : steps)
        if (!error.isEmpty())
            return error;
    return QString();
}

// The same statements, bare: prepare, bind, execute, read every column as text.
int bareSelects(const TConsCriteria &criteria, const ConsFormChoices &choices)
{
    int rows = 0;
    QSqlQuery q(DataWrapper->Connections[1]->database());
    q.setForwardOnly(true);
    for (ConsFamily family :
         {ConsFamily::Complaint, ConsFamily::Incident, ConsFamily::TheftLoss, ConsFamily::Audit}) {
        const ConsStatement s = ConsFamilyStatement(family, criteria, choices);
        const int read = Bench::bareRows(q, s.Sql, s.Binds);
        if (read < 0)
            return -1;
        rows += read;
    }
    return rows;
}

template <class F> double bestOf(int runs, F f)
{
    double best = 1e300;
    for (int n = 0; n < runs; ++n) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("RENDAK_TEST_DB", "sqlite");
    QApplication app(argc, argv);
    TestSupport::FreshDatabase db;
    if (!db.error().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    db.run("INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1) VALUES ('BENCH', 'Mark', 'Bench')");
    const QString error = fill(db, 25000);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TestSupport::connectDataWrapper(db);
    TConsCriteria criteria;
    criteria.RegSites = {{QStringLiteral("NTH"), QStringLiteral("NTH01")}};
    criteria.TypeFlags.fill(true);
    const ConsFormChoices choices;

    int bareRows = 0;
    int rows = 0;
    const double bare = bestOf(3, [&] { bareRows = bareSelects(criteria, choices); });
    const double gather = bestOf(3, [&] {
        TConsCriteria k = criteria;
        rows = int(GatherConsolidatedRows(k, choices).Rows.size());
    });
    report(QStringLiteral("consreport_rows"), rows, "rows");
    report(QStringLiteral("consreport_bare_selects_100k"), bare, "ms");
    report(QStringLiteral("consreport_gather_100k"), gather, "ms");
    report(QStringLiteral("consreport_ratio_100k"), gather / bare, "x (goal <= 2)");
    TestSupport::releaseDataWrapper();
    return bareRows == rows ? 0 : 1;
}
