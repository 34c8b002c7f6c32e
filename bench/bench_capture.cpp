// One complaint capture (its statements only: no window, dialog or mail) on a
// demo database and on one that holds 100,000 events more, in turns; on the
// embedded database and (when RENDAK_TEST_MYSQL_HOST is set) on MariaDB. Each
// time is the CPU time of the capture (with the server's, see
// Bench::cpuMilliseconds), the median of the captures after the first, with
// their spread.
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "main/CaptureComplaint.h"
#include "platform/core/messages.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <cstdio>
#include <vector>

namespace {

using Bench::report;

const int Captures = 40;

// Events [from, to) spread over the five families.
QString fill(TestSupport::FreshDatabase &db, int from, int to)
{
    const char *tables[][2] = {{"M_COMPLAINT", "COMPLAINT_ID"},
                               {"M_INSIDENT1", "INSIDENT_ID"},
                               {"M_INSURANCE1", "INSURANCE_ID"},
                               {"M_AUDIT", "AUDIT_ID"},
                               {"M_RD_MAINT_1", "MAINT_ID"}};
    for (int f = 0; f < 5; ++f) {
        const QString error = Bench::insertRows(
            db, from / 5, (to + 4) / 5,
            QStringLiteral("INSERT INTO %1 (%2, Status) VALUES ").arg(tables[f][0], tables[f][1]),
            [f](int i) { return QStringLiteral("(%1, 'CAPTURED')").arg(10001 + 5 * i + f); });
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

bool run(const char *kind)
{
    qputenv("RENDAK_TEST_DB", kind);
    auto fail = [&](const QString &error) {
        std::printf("capture_complaint_%s: %s\n", kind, qPrintable(error));
        return false;
    };
    // A demo database, and one with 100,000 events more.
    TestSupport::FreshDatabase emptyDb(true), fullDb(true);
    const QString error =
        Bench::prepareBoth(emptyDb, fullDb, [](TestSupport::FreshDatabase &db, bool much) {
            return much ? fill(db, 0, 100000) : QString();
        });
    if (!error.isEmpty())
        return fail(error);
    const auto emptyWrapper = Bench::wrapperOn(emptyDb), fullWrapper = Bench::wrapperOn(fullDb);
    TComplaintDraft draft;
    draft.InEx = "I";
    draft.CompOther = "Customer";
    draft.Name = "Thandi";
    draft.Surname = "O'Neil";
    draft.Title = "Ms";
    draft.TakenBy = "ADMIN";
    draft.RegionCode = "NTH";
    draft.SiteCode = "NTH01";
    draft.SiteLabel = ">>NTH01<< North plant";
    draft.Investigator = "INV1";
    draft.DateOfIncident = "2026/12/01";
    draft.TimeOfIncident = "09:30";
    draft.Details = QString(500, 'd');
    UserCode = "ADMIN";
    std::vector<double> empty, full;
    const bool ok =
        Bench::inTurns(*emptyWrapper, *fullWrapper, Captures, [&](bool small, bool keep) {
            Bench::CpuWatch t;
            t.start();
            TCaptureStamp stamp = CaptureStamp("High");
            if (SaveComplaint(draft, stamp) == 0)
                return false;
            if (keep)
                (small ? empty : full).push_back(t.elapsed());
            return true;
        });
    if (!ok)
        return fail(QStringLiteral("a capture failed"));
    const QString name = QStringLiteral("capture_complaint_%1").arg(QLatin1String(kind));
    Bench::reportGrowth(name, {"_empty_db", "_100000_events", "_growth"}, empty, full);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::RecordingMessageHandler quiet; // no box may stop the run
    const int rc = Bench::onEveryDatabase(run);
    return quiet.shown().isEmpty() ? rc : 1;
}
