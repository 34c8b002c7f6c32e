// The classification summary's gathering at 1,000 and 100,000 events (audit
// findings of 30 classifications in three zones) on the embedded database:
// one statement per family whatever the number of events.
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "reports/PrnClassification.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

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

double gatherMs(int &statements)
{
    double best = 1e300;
    for (int n = 0; n < 3; ++n) {
        TClassCriteria k;
        k.Zones = {QStringLiteral("NTH"), QStringLiteral("STH"), QStringLiteral("EST")};
        k.TypeFlags.fill(true);
        TClassTable table;
        QElapsedTimer t;
        t.start();
        statements = GatherClassification(k, table);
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
    QString error = db.error().isEmpty() ? fill(db, 0, 1000) : db.error();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TestSupport::connectDataWrapper(db);
    int small = 0, large = 0;
    const double at1k = gatherMs(small);
    error = fill(db, 1000, 100000);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double at100k = gatherMs(large);
    Bench::report(QStringLiteral("classreport_gather_1k"), at1k, "ms");
    Bench::report(QStringLiteral("classreport_gather_100k"), at100k, "ms");
    Bench::report(QStringLiteral("classreport_statements_1k_100k"), large - small,
                  "more statements (goal 0)");
    TestSupport::releaseDataWrapper();
    return small == large ? 0 : 1;
}
