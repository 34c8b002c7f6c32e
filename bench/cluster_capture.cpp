// Complaint captures per second on a Galera cluster: two workstations
// (processes) on two nodes against both on one node, as a ratio.
// usage: cluster_capture HOST_A HOST_B   (host:port of two nodes)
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
                if (!e.text().contains("Nothing was stored"))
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

// Captures per second of two workstations at once on the given nodes.
double rate(const QString &first, const QString &second, const QString &database)
{
    std::vector<std::unique_ptr<QProcess>> children;
    QElapsedTimer timer;
    timer.start();
    for (const QString &host : {first, second}) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {"--workstation", host, database});
        children.push_back(std::move(p));
    }
    int saved = 2 * Captures;
    for (const auto &p : children) {
        if (!p->waitForFinished(300000) || p->exitCode() > Captures)
            return 0;
        saved -= p->exitCode();
    }
    return saved / (timer.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == "--workstation")
        return workstation(args.value(2), args.value(3));
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: cluster_capture HOST_A HOST_B\n");
        return 2;
    }
    double twoNodes = 0, oneNode = 0;
    for (const QString &mode : {QStringLiteral("two"), QStringLiteral("one")}) {
        const QString database = "rdk_bench_cluster_" + mode;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", "admin");
            db.setHostName(args[1].section(':', 0, 0));
            db.setPort(args[1].section(':', 1, 1).toInt());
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
            (mode == "two" ? twoNodes : oneNode) =
                rate(args[1], mode == "two" ? args[2] : args[1], database);
            q.exec("DROP DATABASE " + database);
            db.close();
        }
        QSqlDatabase::removeDatabase("admin");
    }
    if (twoNodes <= 0 || oneNode <= 0) {
        std::fprintf(stderr, "cluster captures: a workstation failed\n");
        return 1;
    }
    // Two workstations on two nodes against both on one node.
    std::printf("cluster_captures_two_nodes: %.1f /s\n", twoNodes);
    std::printf("cluster_captures_one_node: %.1f /s\n", oneNode);
    std::printf("cluster_captures_two_nodes_vs_one_ratio: %.2f x\n", twoNodes / oneNode);
    return 0;
}
