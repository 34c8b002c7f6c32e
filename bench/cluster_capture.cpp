// Complaint captures per second on a Galera cluster: two workstations
// (processes) on two nodes against both on one node, as a ratio; and with
// four workstations on each of three nodes, the share of captures that still
// failed after their retries.
// usage: cluster_capture HOST_A HOST_B [HOST_C]   (host:port of the nodes)
#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "db/DbScripts.h"
#include "main/CaptureComplaint.h"
#include "platform/core/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const int Captures = 60; // per workstation

int workstation(const QString &host, const QString &database)
{
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    UserCode = "BENCH";
    Platform::RecordingMessageHandler messages;
    try {
        for (int i : {0, 1, 2, 3, 6}) {
            wrapper.Connections[i]->Configure("MYSQL", host, database, "KAVII");
            wrapper.Connections[i]->Connect();
        }
        TComplaintDraft draft;
        draft.InEx = "I";
        draft.CompOther = "Customer";
        draft.Name = "Bench";
        draft.SiteLabel = ">>NTH<< North";
        draft.SiteCode = "NTH";
        draft.RegionCode = "NTH";
        draft.Investigator = "INV1";
        draft.TimeOfIncident = "10:00";
        // Captures back to back meet far more often than people do; a capture
        // that still fails after its retries is counted, not timed.
        int failed = 0;
        for (int i = 0; i < Captures; ++i) {
            try {
                if (!SaveComplaint(draft, CaptureStamp(QString())))
                    ++failed;
            } catch (const KDbError &e) {
                if (!e.text().contains("Nothing was stored") && !e.busy() &&
                    !e.text().startsWith("The database is busy"))
                    throw;
                ++failed;
            }
        }
        DataWrapper = nullptr;
        return failed;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 200;
    }
}

struct Run
{
    double rate = 0; // captures stored per second; 0 when a workstation failed
    int failed = 0;  // captures that failed after their retries
    int tries = 0;
};

// One workstation on each of the given nodes, all at once.
Run run(const QStringList &hosts, const QString &database)
{
    std::vector<std::unique_ptr<QProcess>> children;
    QElapsedTimer timer;
    timer.start();
    for (const QString &host : hosts) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {"--workstation", host, database});
        children.push_back(std::move(p));
    }
    Run result;
    result.tries = int(hosts.size()) * Captures;
    for (const auto &p : children) {
        if (!p->waitForFinished(300000) || p->exitCode() > Captures)
            return Run();
        result.failed += p->exitCode();
    }
    result.rate = (result.tries - result.failed) / (timer.nsecsElapsed() / 1e9);
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "--workstation")
        return workstation(args.value(2), args.value(3));
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: cluster_capture HOST_A HOST_B [HOST_C]\n");
        return 2;
    }
    const QString a = args[1], b = args[2], c = args.value(3);
    struct Mode
    {
        const char *name;
        QStringList hosts;
    };
    std::vector<Mode> modes = {{"two", {a, b}}, {"one", {a, a}}};
    if (!c.isEmpty())
        modes.push_back({"twelve", {a, b, c, a, b, c, a, b, c, a, b, c}});
    std::vector<Run> runs;
    for (const Mode &mode : modes) {
        const QString database = QStringLiteral("rdk_bench_cluster_") + mode.name;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "admin");
            db.setHostName(a.section(':', 0, 0));
            db.setPort(a.section(':', 1, 1).toInt());
            db.setUserName("KAVII");
            db.setPassword("PRW1580");
            if (!db.open()) {
                std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
                return 1;
            }
            QSqlQuery q(db);
            q.exec("DROP DATABASE IF EXISTS " + database);
            q.exec("CREATE DATABASE " + database + " CHARACTER SET utf8mb4");
            q.exec("USE " + database);
            const QString error = DbScripts::apply(db, DbScripts::Kind::MariaDb, false);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            runs.push_back(run(mode.hosts, database));
            q.exec("DROP DATABASE " + database);
            db.close();
        }
        QSqlDatabase::removeDatabase("admin");
        if (runs.back().rate <= 0) {
            std::fprintf(stderr, "cluster captures: a workstation failed\n");
            return 1;
        }
    }
    // Two workstations on two nodes against both on one node.
    std::printf("cluster_captures_two_nodes: %.1f /s\n", runs[0].rate);
    std::printf("cluster_captures_one_node: %.1f /s\n", runs[1].rate);
    std::printf("cluster_captures_two_nodes_vs_one_ratio: %.2f x\n", runs[0].rate / runs[1].rate);
    if (runs.size() > 2) {
        std::printf("cluster_captures_4_per_node: %.1f /s\n", runs[2].rate);
        std::printf("cluster_failed_after_retries_4_per_node: %.2f %%\n",
                    100.0 * runs[2].failed / runs[2].tries);
    }
    return 0;
}
