// The load figure: N workstation processes (50 unless told) capture complaints
// at once on a MariaDB server of the run's own with the default connection
// limit (151, or RENDAK_LOAD_MAX_CONNECTIONS). Prints captures per second,
// the median and 95th percentile of one stored capture, the captures refused
// to workstations that stored others, the workstations the server refused
// (that stored nothing) and the captures they never made, and those
// reported as saved but not stored. Fails when a workstation
// was refused or a capture never made, unless RENDAK_LOAD_REFUSALS=1 asks for
// refusals (a run that shows them).
#include "bench/BenchSupport.h"
#include "tests/support/OwnServer.h"
#include "tests/support/Race.h"
#include "tests/support/TestDb.h"
#include "tests/support/Workstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const char *const ChildVariable = "RENDAK_LOAD_CHILD";

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// A child: "saved ID MS" or "failed 0 MS" per capture on standard output.
int child(const QString &spec, int captures)
{
    return TestSupport::runWorkstation(spec, captures, [](int id, double ms) {
        std::printf("%s %d %.3f\n", id > 0 ? "saved" : "failed", id, ms);
        std::fflush(stdout);
    });
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int workstations = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int captures = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    if (qEnvironmentVariableIsSet(ChildVariable))
        return child(qEnvironmentVariable(ChildVariable), captures);

    const int maxConnections = qEnvironmentVariableIntValue("RENDAK_LOAD_MAX_CONNECTIONS");
    TestSupport::OwnServer server(maxConnections > 0 ? maxConnections : 151);
    if (!server.error().isEmpty()) {
        std::fprintf(stderr, "load: %s\n", qPrintable(server.error()));
        return 1;
    }
    qputenv("RENDAK_TEST_DB", "mariadb");
    qputenv("RENDAK_TEST_MYSQL_HOST", server.host().toUtf8());
    TestSupport::FreshDatabase db(true);
    if (!db.error().isEmpty()) {
        std::fprintf(stderr, "load: %s\n", qPrintable(db.error()));
        return 1;
    }

    std::vector<std::unique_ptr<QProcess>> children;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < workstations; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildVariable), TestSupport::raceSpec(db));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QString::number(workstations), QString::number(captures)});
        children.push_back(std::move(p));
    }
    std::vector<double> times;
    QList<int> savedIds;
    int failed = 0;
    // A workstation that stored nothing (it could not start, or the server
    // refused every capture it tried) was refused, and its captures were
    // never made; the times are those of stored captures only.
    int refusedAtStart = 0; // workstations that stored nothing
    int neverMade = 0;      // captures of workstations that stopped or were refused
    for (const auto &p : children) {
        p->waitForFinished(600000);
        const QList<QByteArray> lines = p->readAllStandardOutput().split('\n');
        int made = 0, refused = 0;
        std::vector<double> stored;
        for (const QByteArray &line : lines) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3)
                continue;
            ++made;
            if (parts[0] == "saved") {
                savedIds << parts[1].toInt();
                stored.push_back(parts[2].toDouble());
            } else {
                ++refused;
            }
        }
        if (stored.empty()) {
            ++refusedAtStart;
            neverMade += captures;
            continue;
        }
        times.insert(times.end(), stored.begin(), stored.end());
        failed += refused;
        neverMade += captures - made;
    }
    const double seconds = wall.nsecsElapsed() / 1e9;

    QSet<int> stored;
    const QString error = [&] {
        TKAVIDataWrapper wrapper;
        DataWrapper = &wrapper;
        db.configure(*wrapper.Connections[0]);
        try {
            for (const QStringList &row :
                 TestSupport::readRows("SELECT COMPLAINT_ID FROM M_COMPLAINT"))
                stored << row.value(0).toInt();
        } catch (const std::exception &e) {
            DataWrapper = nullptr;
            return QString::fromUtf8(e.what());
        }
        DataWrapper = nullptr;
        return QString();
    }();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "load: %s\n", qPrintable(error));
        return 1;
    }
    int notStored = 0;
    QSet<int> seen;
    for (int id : std::as_const(savedIds)) {
        // A number reported twice counts as saved but not stored once more.
        if (!stored.contains(id) || seen.contains(id))
            ++notStored;
        seen << id;
    }

    const QString prefix = QStringLiteral("load_%1_workstations_").arg(workstations);
    Bench::report(prefix + "captures_per_second", savedIds.size() / seconds, "/s");
    Bench::report(prefix + "capture_median", percentile(times, 0.5), "ms");
    Bench::report(prefix + "capture_p95", percentile(times, 0.95), "ms");
    Bench::report(prefix + "captures_refused", failed, "count");
    Bench::report(prefix + "workstations_refused_at_start", refusedAtStart, "count");
    Bench::report(prefix + "captures_never_made", neverMade, "count");
    Bench::report(prefix + "saved_but_not_stored", notStored, "count");
    if (notStored != 0)
        return 1;
    // Captures per second of the workstations admitted only tell the load
    // where every workstation was.
    const bool refusalsAsked = qEnvironmentVariable("RENDAK_LOAD_REFUSALS") == "1";
    if ((refusedAtStart > 0 || neverMade > 0) && !refusalsAsked) {
        std::fprintf(stderr,
                     "load: %d of %d workstations refused at start, %d captures never made "
                     "(max_connections too small?)\n",
                     refusedAtStart, workstations, neverMade);
        return 1;
    }
    return 0;
}
