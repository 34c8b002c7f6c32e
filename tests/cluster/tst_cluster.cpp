#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "db/DbScripts.h"
#include "forms/base/PrintCoverPage.h"
#include "main/CaptureComplaint.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

// Workstations (processes of this program) capturing at the same time on
// different nodes of a multi-primary cluster: every capture reported as
// saved is stored once and seen on every node, no id or case number is
// handed out twice, a failure stores nothing and says why in plain words,
// and no capture keeps its window waiting longer than the limit, also while
// a node is killed and restarted.

namespace {

const char *const ChildVariable = "RENDAK_CLUSTER_CHILD";
const int WorkstationsPerNode = 4;
const int CapturesPerWorkstation = 40;
// The longest a user may wait for one capture.
const int CaptureLimitMs = 15000;

struct Family
{
    const char *table;
    const char *key;
    const char *caseColumn;
    const char *action;
};
// The complaint is captured by its real save; the other families by their
// main row and audit row through the same capture protocol.
const Family Families[] = {
    {"M_COMPLAINT", "COMPLAINT_ID", "CaseNo", "Complaint Added"},
    {"M_INSIDENT1", "INSIDENT_ID", "CaseNo", "Injury Added"},
    {"M_INSURANCE1", "INSURANCE_ID", "CaseNo", "Theft/Loss Added"},
    {"M_AUDIT", "AUDIT_ID", "CaseNo", "Audit Added"},
    {"M_RD_MAINT_1", "MAINT_ID", "CaseNumber", "Maintenance Added"},
};

QStringList galeraHosts()
{
    return qEnvironmentVariable("RENDAK_TEST_GALERA_HOSTS").split(',', Qt::SkipEmptyParts);
}

QSqlDatabase openNode(const QString &name, const QString &host, const QString &database)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", name);
    db.setHostName(host.section(':', 0, 0));
    db.setPort(host.section(':', 1, 1).toInt());
    db.setUserName("KAVII");
    db.setPassword("PRW1580");
    if (!database.isEmpty())
        db.setDatabaseName(database);
    db.open();
    return db;
}

int captureOne(int family, int n)
{
    const QString site = QStringLiteral("S%1").arg(family);
    if (family == 0) {
        TComplaintDraft draft;
        draft.InEx = "I";
        draft.CompOther = "Customer";
        draft.Name = QStringLiteral("Capture %1").arg(n);
        draft.SiteLabel = ">>" + site + "<< Site";
        draft.SiteCode = site;
        draft.RegionCode = "NTH";
        draft.Investigator = "INV1";
        draft.TimeOfIncident = "10:00";
        // Workstations meet on the same part pairs too.
        draft.PartNumber = QStringLiteral("P%1").arg(n % 3);
        draft.PartDescription = "Part";
        return SaveComplaint(draft, CaptureStamp(QString()));
    }
    const Family &f = Families[family];
    int id = 0;
    const bool saved = RunCapture([&] {
        TNewEventId newId;
        id = newId.Id();
        CaptureStep(QStringLiteral("Error on ") + f.table, [&] {
            RunCaptureStatement(QStringLiteral("INSERT INTO %1 (%2, Status, %3) VALUES (?, ?, ?)")
                                    .arg(f.table, f.key, f.caseColumn),
                                {id, QStringLiteral("CAPTURED"), MakeCaseNumber(">>" + site, id)});
        });
        newId.Release();
        CaptureStep(QStringLiteral("Error on Inserting Audit"), [&] {
            WriteSystemAudit("RendakV2", "mn", f.action, "ID: " + QString::number(id),
                             &CaptureQuery());
        });
    });
    return saved ? id : 0;
}

// A failure in the user's words: a conflict the retries lost, a node out of
// reach, or the database busy; never the server's text alone.
bool toldInPlainWords(const QString &failure)
{
    return failure.contains("Nothing was stored") || failure.contains("cannot be reached") ||
           failure.contains("does not answer") || failure.startsWith("The database is busy");
}

// host|database|outfile: captures across the families, one result line each:
// "S family ms id" for a capture reported as saved, "F family ms text" for a
// failure.
int captureChild(const QString &spec)
{
    const QStringList parts = spec.split('|');
    QFile out(parts.value(2));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    UserCode = "WS";
    try {
        for (int i : {0, 1, 2, 3, 6}) {
            wrapper.Connections[i]->Configure("MYSQL", parts.value(0), parts.value(1), "KAVII");
            wrapper.Connections[i]->Connect();
        }
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return 3;
    }
    for (int n = 0; n < CapturesPerWorkstation; ++n) {
        const int family = n % 5;
        Platform::RecordingMessageHandler messages;
        QString failure;
        int id = 0;
        QElapsedTimer timer;
        timer.start();
        try {
            id = captureOne(family, n);
            if (id == 0)
                failure = messages.texts().join(' ');
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        const qint64 ms = timer.elapsed();
        out.write(id ? QStringLiteral("S %1 %2 %3\n").arg(family).arg(ms).arg(id).toUtf8()
                     : QStringLiteral("F %1 %2 %3\n")
                           .arg(family)
                           .arg(ms)
                           .arg(failure.simplified())
                           .toUtf8());
        out.flush();
        // A user reads the message before pressing Add again.
        if (id == 0)
            QThread::msleep(500);
    }
    DataWrapper = nullptr;
    return 0;
}

} // namespace

// A workstation of this process on one node, for the tests that drive one.
struct NodeWorkstation
{
    TKAVIDataWrapper wrapper;
    NodeWorkstation(const QString &host, const QString &database)
    {
        DataWrapper = &wrapper;
        UserCode = "WS";
        for (int i : {0, 1, 2, 3, 6}) {
            wrapper.Connections[i]->Configure("MYSQL", host, database, "KAVII");
            wrapper.Connections[i]->Connect();
        }
    }
    ~NodeWorkstation() { DataWrapper = nullptr; }
    // One capture of family; the failure's text where it stored nothing.
    static bool capture(int family, QString *failure)
    {
        Platform::RecordingMessageHandler messages;
        try {
            if (captureOne(family, 0))
                return true;
            *failure = messages.texts().join(' ');
        } catch (const std::exception &e) {
            *failure = QString::fromUtf8(e.what());
        }
        return false;
    }
};

class TestCluster : public QObject
{
    Q_OBJECT

    QString m_database;
    QStringList m_hosts;
    QString m_control = qEnvironmentVariable("RENDAK_TEST_GALERA_CTL");
    QString m_folder = qEnvironmentVariable("RENDAK_TEST_GALERA_DIR");

    QList<QStringList> rows(int node, const QString &sql)
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("node%1").arg(node));
        QSqlQuery q(db);
        if (!q.exec(sql))
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        QList<QStringList> out;
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << row;
        }
        return out;
    }

    // Node 3 killed ("kill") or started again ("restart") by the cluster's script.
    bool controlNode3(const char *what)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start("bash", {m_control, what, m_folder, "3"});
        return p.waitForFinished(180000) && p.exitCode() == 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_hosts = galeraHosts();
        if (m_hosts.size() < 3) {
            if (!qEnvironmentVariableIsEmpty("RENDAK_REQUIRE_GALERA"))
                QFAIL("RENDAK_TEST_GALERA_HOSTS does not name the three cluster nodes");
            QSKIP("no Galera cluster (RENDAK_TEST_GALERA_HOSTS)");
        }
        m_database = QStringLiteral("rdk_cluster_%1").arg(QCoreApplication::applicationPid());
        {
            QSqlDatabase admin = openNode("admin", m_hosts.first(), QString());
            QVERIFY2(admin.isOpen(), qPrintable(admin.lastError().text()));
            QSqlQuery q(admin);
            QVERIFY2(q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE "
                                           "utf8mb4_general_ci")
                                .arg(m_database)),
                     qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("USE `%1`").arg(m_database)));
            const QString error = DbScripts::apply(admin, DbScripts::Kind::MariaDb, false);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        for (int n = 0; n < 3; ++n)
            QVERIFY(openNode(QStringLiteral("node%1").arg(n), m_hosts[n], m_database).isOpen());
    }

    void cleanupTestCase()
    {
        if (QSqlDatabase::contains("admin")) {
            QSqlQuery q(QSqlDatabase::database("admin"));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database));
        }
    }

    // Four workstations on each node capture at once on a new database; a
    // quarter of the way node 3 is killed and started again. Its workstations
    // are told it cannot be reached and carry on once it is back.
    void capturesOnThreeNodesAreStoredOnce()
    {
        const bool killNode = !m_control.isEmpty() && !m_folder.isEmpty();
        const int workstations = 3 * WorkstationsPerNode;
        QTemporaryDir dir;
        auto resultFile = [&](int w) { return dir.filePath(QStringLiteral("ws%1").arg(w)); };
        std::vector<std::unique_ptr<QProcess>> children;
        for (int w = 0; w < workstations; ++w) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(ChildVariable,
                       QStringList{m_hosts[w % 3], m_database, resultFile(w)}.join('|'));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(), {});
            children.push_back(std::move(p));
        }
        auto linesWritten = [&] {
            qint64 lines = 0;
            for (int w = 0; w < workstations; ++w) {
                QFile file(resultFile(w));
                if (file.open(QIODevice::ReadOnly))
                    lines += file.readAll().count('\n');
            }
            return lines;
        };
        if (killNode) {
            QElapsedTimer waited;
            waited.start();
            while (linesWritten() < workstations * CapturesPerWorkstation / 4 &&
                   waited.elapsed() < 120000)
                QThread::msleep(100);
            QVERIFY(controlNode3("kill"));
            QThread::msleep(2000);
            QVERIFY(controlNode3("restart"));
        }
        for (const auto &p : children) {
            QVERIFY(p->waitForFinished(240000));
            QCOMPARE(p->exitCode(), 0);
        }

        QHash<int, QSet<int>> saved; // family -> ids reported as saved
        QStringList failures, conflicts;
        int unreachableOnKilledNode = 0;
        // A statement left waiting while the cluster drops the killed node
        // may run out of its time limit on any node; its commit may still
        // have been on its way.
        int noAnswer = 0;
        // A surviving node that is not ready while the cluster drops the
        // killed one is out of reach for a moment too.
        int unreachableElsewhere = 0;
        qint64 longest = 0;
        for (int w = 0; w < workstations; ++w) {
            QFile file(resultFile(w));
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
            for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
                const QStringList words = line.split(' ');
                if (words.value(0) != "S" && words.value(0) != "F")
                    continue;
                longest = qMax(longest, words.value(2).toLongLong());
                QVERIFY2(words.value(2).toInt() <= CaptureLimitMs, qPrintable(line));
                if (words.value(0) == "S") {
                    const int id = words.value(3).toInt();
                    for (const QSet<int> &ids : std::as_const(saved))
                        QVERIFY2(!ids.contains(id), qPrintable(QString("id %1 twice").arg(id)));
                    saved[words.value(1).toInt()].insert(id);
                    continue;
                }
                const QString failure = words.mid(3).join(' ');
                // What fails says so in plain words, the server's text after them.
                QVERIFY2(toldInPlainWords(failure), qPrintable(line));
                failures << line;
                if (failure.contains("Nothing was stored"))
                    conflicts << line;
                if (w % 3 == 2 && failure.contains("cannot be reached"))
                    ++unreachableOnKilledNode;
                if (w % 3 != 2 && failure.contains("cannot be reached"))
                    ++unreachableElsewhere;
                if (failure.contains("does not answer"))
                    ++noAnswer;
            }
        }
        int total = 0;
        for (const QSet<int> &ids : std::as_const(saved))
            total += ids.size();
        const int tries = workstations * CapturesPerWorkstation;
        QCOMPARE(total + failures.size(), tries);
        qInfo("%d captures by %d workstations, longest %lld ms: %lld failed after the retries "
              "(%.1f %%), %d failed in all",
              tries, workstations, longest, qint64(conflicts.size()),
              100.0 * conflicts.size() / tries, int(failures.size()));
        for (const QString &conflict : conflicts.mid(0, 5))
            qInfo("%s", qPrintable(conflict.left(300)));
        // Conflicts are run again; a few may still lose.
        QVERIFY2(conflicts.size() <= tries / 20, qPrintable(conflicts.join('\n')));
        // Every other failure is a node out of reach or not answering.
        QVERIFY2(
            failures.size() - conflicts.size() -
                    int(std::count_if(failures.cbegin(), failures.cend(),
                                      [](const QString &f) { return f.contains("is busy"); })) ==
                unreachableOnKilledNode + unreachableElsewhere + noAnswer,
            qPrintable(failures.join('\n').left(4000)));

        // Wait until every node has applied everything, then read each node.
        for (int node = 0; node < 3; ++node) {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("node%1").arg(node), false);
            db.close();
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            rows(node, "SET SESSION wsrep_sync_wait = 1");
        }
        // A capture whose commit was on its way when its node was killed may
        // be stored by the other nodes though its workstation was told the
        // node could not be reached: at most one per workstation of that node.
        int unknownOutcome = -1;
        for (int node = 0; node < 3; ++node) {
            QSet<QString> caseNumbers;
            int storedNotReported = 0;
            for (int family = 0; family < 5; ++family) {
                const Family &f = Families[family];
                const auto stored =
                    rows(node,
                         QStringLiteral("SELECT %1, %2 FROM %3").arg(f.key, f.caseColumn, f.table));
                QSet<int> ids;
                for (const QStringList &row : stored) {
                    QVERIFY2(!ids.contains(row[0].toInt()), qPrintable(row[0]));
                    ids.insert(row[0].toInt());
                    QVERIFY2(!caseNumbers.contains(row[1]), qPrintable(row[1]));
                    caseNumbers.insert(row[1]);
                }
                const QSet<int> reported = saved.value(family);
                QVERIFY2(QSet<int>(reported).subtract(ids).isEmpty(),
                         qPrintable(QStringLiteral("%1 on node %2: reported as saved but not "
                                                   "stored %3; %4")
                                        .arg(f.table)
                                        .arg(node)
                                        .arg(QSet<int>(reported).subtract(ids).size())
                                        .arg(failures.join(" | ").left(2000))));
                storedNotReported += QSet<int>(ids).subtract(reported).size();
            }
            QVERIFY2(storedNotReported <= qMin(unreachableOnKilledNode, WorkstationsPerNode) +
                                              noAnswer + unreachableElsewhere,
                     qPrintable(QString::number(storedNotReported)));
            if (unknownOutcome >= 0)
                QCOMPARE(storedNotReported, unknownOutcome);
            unknownOutcome = storedNotReported;
            // One audit row per stored capture, none for a failed one.
            const auto audit = rows(node, "SELECT WhatWasDone, MoreDetails, Audit_ID FROM "
                                          "K_SYSTEM_AUDIT ORDER BY Audit_ID");
            QCOMPARE(audit.size(), total + storedNotReported);
            QSet<QString> details;
            for (const QStringList &row : audit)
                details.insert(row[1].trimmed());
            QCOMPARE(details.size(), audit.size());
            QCOMPARE(rows(node, "SELECT COUNT(*), COUNT(DISTINCT Audit_ID) FROM K_SYSTEM_AUDIT"),
                     (QList<QStringList>{
                         {QString::number(audit.size()), QString::number(audit.size())}}));
            QCOMPARE(rows(node, "SELECT COUNT(*) FROM M_COMPLAINT2").first().first(),
                     rows(node, "SELECT COUNT(*) FROM M_COMPLAINT").first().first());
            QCOMPARE(rows(node, "SELECT COUNT(*) FROM M_COMPLAINT_PARTS"),
                     (QList<QStringList>{{"3"}}));
        }
    }

    // A draw that cannot get its key's counter row within its limit (another
    // session holds it) gives up as busy, and stores nothing; a missing row is
    // made by the draw.
    void drawThatWaitsTooLongGivesUpAsBusy()
    {
        QSqlDatabase holder = openNode("holder", m_hosts[0], m_database);
        QSqlQuery hold(holder);
        QVERIFY(hold.exec("START TRANSACTION"));
        QVERIFY(hold.exec("UPDATE K_KEYS SET Draws = Draws + 1 WHERE KeyName = 'EVENT_ID'"));
        const int before = rows(0, "SELECT COUNT(*) FROM M_INSURANCE1").first().first().toInt();
        {
            NodeWorkstation workstation(m_hosts[0], m_database);
            QString failure;
            QElapsedTimer timer;
            timer.start();
            QVERIFY(!NodeWorkstation::capture(2, &failure));
            QVERIFY2(timer.elapsed() < CaptureLimitMs,
                     qPrintable(QString::number(timer.elapsed())));
            QVERIFY2(failure.startsWith("The database is busy: no new number could be drawn."),
                     qPrintable(failure));
            QVERIFY(hold.exec("ROLLBACK"));
            // A database made before its counter rows: the draw makes the row.
            QVERIFY(hold.exec("DELETE FROM K_KEYS WHERE KeyName = 'K_SYSTEM_AUDIT'"));
            QVERIFY2(NodeWorkstation::capture(2, &failure), qPrintable(failure));
        }
        QCOMPARE(rows(0, "SELECT COUNT(*) FROM M_INSURANCE1").first().first().toInt(), before + 1);
        QCOMPARE(rows(0, "SELECT Draws FROM K_KEYS WHERE KeyName = 'K_SYSTEM_AUDIT'"),
                 (QList<QStringList>{{"1"}}));
    }

    // The node of a workstation is killed and comes back: the workstation
    // works again within two tries, without a restart. Runs last, as it
    // takes a node away.
    void workstationOfKilledNodeWorksAgain()
    {
        if (m_control.isEmpty() || m_folder.isEmpty())
            QSKIP("the cluster's control script is not named (RENDAK_TEST_GALERA_CTL)");
        NodeWorkstation workstation(m_hosts[2], m_database);
        QString failure;
        QVERIFY2(NodeWorkstation::capture(2, &failure), qPrintable(failure));
        QVERIFY(controlNode3("kill"));
        QVERIFY(!NodeWorkstation::capture(2, &failure));
        QVERIFY2(failure.contains("cannot be reached"), qPrintable(failure));
        QVERIFY(controlNode3("restart"));
        bool works = false;
        for (int attempt = 0; attempt < 2 && !works; ++attempt)
            works = NodeWorkstation::capture(2, &failure);
        QVERIFY2(works, qPrintable(failure));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable(ChildVariable);
    if (!child.isEmpty())
        return captureChild(child);
    TestCluster test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cluster.moc"
