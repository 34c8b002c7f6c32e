// The classification summary's gathering at 1,000 and 100,000 events (audit
// findings of 30 classifications in three zones) on the embedded database and
// (when RENDAK_TEST_MYSQL_HOST is set) on MariaDB: one statement per family
// whatever the number of events. Times are medians of several runs.
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "reports/PrnClassification.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Adds the findings [from, to), numbered from + 1 to to, so calls with adjoining ranges never
// repeat an id. For i = 31 the row is audit 32, case A32, zone STH and classification K1. As 30 is
// a multiple of 3, each classification stays within one zone.
QString fill(TestSupport::FreshDatabase &db, int from, int to)
{
    return Bench::insertRows(
        db, from, to,
        QStringLiteral("INSERT INTO M_AUDIT (AUDIT_ID, CaseNo, Status, AudFindingDate, Region, "
                       "ProblemDescription, ISDEL) VALUES "),
        [](int i) {
            const char *const zones[] = {"NTH", "STH", "EST"};
            return QStringLiteral("(%1, 'A%1', 'CAPTURED', '2024/01/01', '%2', 'K%3', 'N')")
                .arg(i + 1)
                .arg(QLatin1String(zones[i % 3]))
                .arg(i % 30);
        });
}

// Times the gathering and hands back the statement count of the last run through statements.
// Criteria and table are built anew in each run, so no run adds to another's result.
Bench::Spread gatherMs(int &statements)
{
    return Bench::spreadOf(Bench::timeRuns([&] {
        TClassCriteria k;
        k.Zones = {QStringLiteral("NTH"), QStringLiteral("STH"), QStringLiteral("EST")};
        k.TypeFlags.fill(true);
        TClassTable table;
        statements = GatherClassification(k, table);
    }));
}

bool run(const char *kind)
{
    // Set before the database is made, since its constructor is not given the kind.
    qputenv("RENDAK_TEST_DB", kind);
    TestSupport::FreshDatabase db;
    QString error = db.error().isEmpty() ? fill(db, 0, 1000) : db.error();
    if (!error.isEmpty()) {
        std::printf("classreport_%s: %s\n", kind, qPrintable(error));
        return false;
    }
    TestSupport::connectDataWrapper(db);
    int small = 0, large = 0;
    const Bench::Spread at1k = gatherMs(small);
    // Tops the same database up from 1,000 rows to 100,000, so the small case has to be timed
    // before this.
    error = fill(db, 1000, 100000);
    if (!error.isEmpty()) {
        std::printf("classreport_%s: %s\n", kind, qPrintable(error));
        TestSupport::releaseDataWrapper();
        return false;
    }
    const Bench::Spread at100k = gatherMs(large);
    TestSupport::releaseDataWrapper();
    const QString name = QStringLiteral("classreport_%1").arg(QLatin1String(kind));
    Bench::report(name + QStringLiteral("_gather_1k"), at1k, "ms");
    Bench::report(name + QStringLiteral("_gather_100k"), at100k, "ms");
    Bench::report(name + QStringLiteral("_statements_1k_100k"), large - small,
                  "more statements (goal 0)");
    // Only the statement counts decide success; the times are reported but not judged.
    return small == large;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return Bench::onEveryDatabase(run);
}
