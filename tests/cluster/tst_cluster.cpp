#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "db/DbScripts.h"
#include "editors/audit_complaint_maint/ArtisanJobs.h"
#include "editors/incident/UpdAssets.h"
#include "forms/base/PrintCoverPage.h"
#include "main/CaptureComplaint.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "procedures/PrintL3.h"
#include "services/Addendum.h"
#include "services/CaptureProtocol.h"
#include "services/MaintenanceDue.h"
#include "services/SendEmail.h"
#include "tests/support/LossyLink.h"
#include "tests/support/MailServer.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TimeLimits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QUuid>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

// Workstations (processes of this program) capturing at the same time on
// different nodes of a multi-primary cluster: every capture reported as
// saved is stored once and seen on every node, no id or case number is
// handed out twice, a failure stores nothing and says why in plain words,
// and no capture keeps its window waiting longer than the limit, also while
// workstations start together on a new database and while a node is killed
// and restarted.

namespace {

const char *const ChildVariable = "RENDAK_CLUSTER_CHILD";
const int WorkstationsPerNode = 4;
const int CapturesPerWorkstation = 40;
// The longest a user may wait for one capture: 15 s, a second to spare. A
// capture whose COMMIT got no answer (its node hung or gone) is told within
// the same, its tries before the COMMIT and the look for its rows on a new
// connection included.
const qint64 CaptureLimitMs = TestSupport::ToldWithinMs;
// Workstations starting together: runs on new databases, a few captures
// each, and the longest one run may take.
const int StartRuns = 30;
const int StartCaptures = 3;
const int StartRunLimitMs = 20000;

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

// marker names the capture in its rows (the complainant's name, the audit
// row's details), so that what a workstation reported can be found in them.
int captureOne(int family, int n, const QString &marker)
{
    const QString site = QStringLiteral("S%1").arg(family);
    if (family == 0) {
        TComplaintDraft draft;
        draft.InEx = "I";
        draft.CompOther = "Customer";
        draft.Name = marker;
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
    const bool saved = RunCapture(QString::fromLatin1(f.table), [&] {
        TNewEventId newId;
        id = newId.Id();
        CaptureStep(QStringLiteral("Error on ") + f.table, [&] {
            RunCaptureStatement(QStringLiteral("INSERT INTO %1 (%2, Status, %3) VALUES (?, ?, ?)")
                                    .arg(f.table, f.key, f.caseColumn),
                                {id, QStringLiteral("CAPTURED"), MakeCaseNumber(">>" + site, id)});
        });
        newId.Release();
        CaptureStep(QStringLiteral("Error on Inserting Audit"), [&] {
            WriteSystemAudit("RendakV2", "mn", f.action,
                             "ID: " + QString::number(id) + " " + marker, &CaptureQuery());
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

// A workstation's connections to one node, as user "WS"; throws where the
// node cannot be reached.
void connectWorkstation(TKAVIDataWrapper &wrapper, const QString &host, const QString &database)
{
    DataWrapper = &wrapper;
    UserCode = "WS";
    for (int i : {0, 1, 2, 3, 6}) {
        wrapper.Connections[i]->Configure("MYSQL", host, database, "KAVII");
        wrapper.Connections[i]->Connect();
    }
}

// host|database|outfile|captures|workstation: captures across the families,
// one result line each: "S family ms marker id" for a capture reported as
// saved, "F family ms marker text" for a failure.
int captureChild(const QString &spec)
{
    const QStringList parts = spec.split('|');
    QFile out(parts.value(2));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    const int captures = parts.value(3).toInt();
    const int workstation = parts.value(4).toInt();
    TKAVIDataWrapper wrapper;
    try {
        connectWorkstation(wrapper, parts.value(0), parts.value(1));
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return 3;
    }
    for (int n = 0; n < captures; ++n) {
        const int family = (n + workstation) % 5;
        const QString marker = QStringLiteral("W%1C%2").arg(workstation).arg(n);
        Platform::RecordingMessageHandler messages;
        QString failure;
        int id = 0;
        QElapsedTimer timer;
        timer.start();
        try {
            id = captureOne(family, n, marker);
            if (id == 0)
                failure = messages.texts().join(' ');
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        const qint64 ms = timer.elapsed();
        out.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                      .arg(id ? "S" : "F")
                      .arg(family)
                      .arg(ms)
                      .arg(marker, id ? QString::number(id) : failure.simplified())
                      .toUtf8());
        out.flush();
        // A user reads the message before pressing Add again.
        if (id == 0)
            QThread::msleep(500);
    }
    DataWrapper = nullptr;
    return 0;
}

const char *const CopyChildVariable = "RENDAK_CLUSTER_COPIES";

// host|database|outfile|draws|document: draws controlled copies of one
// document, every tenth given back (not printed); one line each: "D number
// logid" for a draw, "G number logid lowered" for a give-back (lowered 1
// where the stored number went down), "F text" for a failure.
int copyChild(const QString &spec)
{
    const QStringList parts = spec.split('|');
    QFile out(parts.value(2));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    TKAVIDataWrapper wrapper;
    try {
        connectWorkstation(wrapper, parts.value(0), parts.value(1));
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return 3;
    }
    GlobalParams = new CParm;
    {
        TfrmPrintL3 layout;
        layout.DocumentKey = parts.value(4);
        const int draws = parts.value(3).toInt();
        for (int n = 0; n < draws; ++n) {
            QString line;
            try {
                const TfrmPrintL3Layout::TDrawnCopy copy = layout.DrawCopy();
                line = QStringLiteral("D %1 %2\n").arg(copy.Number).arg(copy.LogId);
                if (n % 10 == 9) {
                    const bool lowered = layout.GiveBackCopy(copy);
                    line += QStringLiteral("G %1 %2 %3\n")
                                .arg(copy.Number)
                                .arg(copy.LogId)
                                .arg(lowered ? 1 : 0);
                }
            } catch (const std::exception &e) {
                line += QStringLiteral("F %1\n").arg(QString::fromUtf8(e.what()).simplified());
            }
            out.write(line.toUtf8());
            out.flush();
        }
    }
    delete GlobalParams;
    GlobalParams = nullptr;
    DataWrapper = nullptr;
    return 0;
}

const char *const GiveBackChildVariable = "RENDAK_CLUSTER_GIVEBACK";

// host|database|outfile|document|logid|number|startfile: once startfile is
// there, gives the copy back; one line: "G ms lowered" or "F ms text".
int giveBackChild(const QString &spec)
{
    const QStringList parts = spec.split('|');
    QFile out(parts.value(2));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return 2;
    TKAVIDataWrapper wrapper;
    try {
        connectWorkstation(wrapper, parts.value(0), parts.value(1));
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return 3;
    }
    GlobalParams = new CParm;
    {
        TfrmPrintL3 layout;
        TfrmPrintL3Layout::TDrawnCopy copy;
        copy.Document = layout.DocumentKey = parts.value(3);
        copy.LogId = parts.value(4).toInt();
        copy.Number = parts.value(5).toInt();
        for (int i = 0; i < 12000 && !QFile::exists(parts.value(6)); ++i)
            QThread::msleep(5);
        QElapsedTimer timer;
        timer.start();
        QString line;
        try {
            const bool lowered = layout.GiveBackCopy(copy);
            line = QStringLiteral("G %1 %2\n").arg(timer.elapsed()).arg(lowered ? 1 : 0);
        } catch (const std::exception &e) {
            line = QStringLiteral("F %1 %2\n")
                       .arg(timer.elapsed())
                       .arg(QString::fromUtf8(e.what()).simplified());
        }
        out.write(line.toUtf8());
    }
    delete GlobalParams;
    GlobalParams = nullptr;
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
        connectWorkstation(wrapper, host, database);
    }
    ~NodeWorkstation() { DataWrapper = nullptr; }
    // One capture of family; the failure's text where it stored nothing.
    static bool capture(int family, QString *failure, const QString &marker = "ONE")
    {
        Platform::RecordingMessageHandler messages;
        try {
            if (captureOne(family, 0, marker))
                return true;
            *failure = messages.texts().join(' ');
        } catch (const std::exception &e) {
            *failure = QString::fromUtf8(e.what());
        }
        return false;
    }
};

// One capture as its workstation reported it.
struct Reported
{
    int workstation = 0;
    bool saved = false;
    int family = 0;
    qint64 ms = 0;
    QString marker;
    int id = 0;
    QString failure;
    QString line;
};

// What the workstations' rows tell, read on every node.
struct Outcome
{
    int saved = 0;
    QStringList failures;
    QStringList conflicts;       // lost after the retries: "Nothing was stored"
    QStringList failedButStored; // reported as not stored, yet stored
    QStringList unknown;         // reported as of unknown outcome
    qint64 longest = 0;
};

class TestCluster : public QObject
{
    Q_OBJECT

    QString m_database;
    bool m_assetsCreated = false;
    QStringList m_hosts;
    QString m_control = qEnvironmentVariable("RENDAK_TEST_GALERA_CTL");
    QString m_folder = qEnvironmentVariable("RENDAK_TEST_GALERA_DIR");

    static QList<QStringList> rowsOf(const QSqlDatabase &db, const QString &sql)
    {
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

    QList<QStringList> rows(int node, const QString &sql)
    {
        return rowsOf(QSqlDatabase::database(QStringLiteral("node%1").arg(node)), sql);
    }

    // Node 3 killed ("kill") or started again ("restart") by the cluster's script.
    bool controlNode3(const char *what)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start("bash", {m_control, what, m_folder, "3"});
        return p.waitForFinished(180000) && p.exitCode() == 0;
    }

    // A hung node 3 back in the cluster, as the tests before it found it:
    // woken, then killed and started again (each step runs whatever the one
    // before gave).
    bool node3BackFromHang()
    {
        const bool woken = controlNode3("wake");
        const bool killed = controlNode3("kill");
        return controlNode3("restart") && killed && woken;
    }

    void dropDatabase(const QString &name)
    {
        QSqlQuery(QSqlDatabase::database("admin"))
            .exec(QStringLiteral("DROP DATABASE `%1`").arg(name));
    }

    // A new database with the program's own tables and rows.
    bool createDatabase(const QString &name)
    {
        QSqlDatabase admin = QSqlDatabase::database("admin");
        QSqlQuery q(admin);
        if (!q.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE "
                                   "utf8mb4_general_ci")
                        .arg(name)) ||
            !q.exec(QStringLiteral("USE `%1`").arg(name))) {
            qWarning("%s", qPrintable(q.lastError().text()));
            return false;
        }
        const QString error = DbScripts::apply(admin, DbScripts::Kind::MariaDb, false);
        if (!error.isEmpty())
            qWarning("%s", qPrintable(error));
        return error.isEmpty();
    }

    // Workstation w runs on node w % 3; all start at once and make captures
    // each. meanwhile(lines written so far) runs while they capture. The
    // captures as reported, and the time until the last workstation ended.
    QList<Reported> runWorkstations(int workstations, const QString &database, int captures,
                                    qint64 *wallMs,
                                    const std::function<void(std::function<qint64()>)> &meanwhile)
    {
        QTemporaryDir dir;
        auto resultFile = [&](int w) { return dir.filePath(QStringLiteral("ws%1").arg(w)); };
        std::vector<std::unique_ptr<QProcess>> children;
        QElapsedTimer wall;
        wall.start();
        for (int w = 0; w < workstations; ++w) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(ChildVariable, QStringList{m_hosts[w % 3], database, resultFile(w),
                                                  QString::number(captures), QString::number(w)}
                                          .join('|'));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(), {});
            children.push_back(std::move(p));
        }
        if (meanwhile)
            meanwhile([&] {
                qint64 lines = 0;
                for (int w = 0; w < workstations; ++w) {
                    QFile file(resultFile(w));
                    if (file.open(QIODevice::ReadOnly))
                        lines += file.readAll().count('\n');
                }
                return lines;
            });
        QList<Reported> out;
        for (const auto &p : children) {
            if (!p->waitForFinished(240000) || p->exitCode() != 0)
                qWarning("a workstation did not end well (%d)", p->exitCode());
        }
        *wallMs = wall.elapsed();
        for (int w = 0; w < workstations; ++w) {
            QFile file(resultFile(w));
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
                const QStringList words = line.split(' ');
                if (words.value(0) != "S" && words.value(0) != "F")
                    continue;
                Reported r;
                r.workstation = w;
                r.saved = words[0] == "S";
                r.family = words.value(1).toInt();
                r.ms = words.value(2).toLongLong();
                r.marker = words.value(3);
                r.id = r.saved ? words.value(4).toInt() : 0;
                r.failure = r.saved ? QString() : words.mid(4).join(' ');
                r.line = line;
                out << r;
            }
        }
        return out;
    }

    // The captures' rows on every node (each opened afresh and waiting until
    // it applied everything): every capture reported as saved is there once,
    // no id or case number twice, one audit row per stored capture, and
    // every failure said why in plain words. Captures reported as not saved
    // that are stored are listed, not failed here.
    Outcome checkRows(const QList<Reported> &reported, const QString &database)
    {
        Outcome outcome;
        QHash<int, QSet<int>> saved; // family -> ids reported as saved
        QHash<QString, const Reported *> failed;
        for (const Reported &r : reported) {
            outcome.longest = qMax(outcome.longest, r.ms);
            if (r.ms > CaptureLimitMs)
                QTest::qFail(qPrintable("too long: " + r.line), __FILE__, __LINE__);
            if (r.saved) {
                for (const QSet<int> &ids : std::as_const(saved))
                    if (ids.contains(r.id))
                        QTest::qFail(qPrintable(QString("id %1 twice").arg(r.id)), __FILE__,
                                     __LINE__);
                saved[r.family].insert(r.id);
                ++outcome.saved;
                continue;
            }
            failed.insert(r.marker, &r);
            outcome.failures << r.line;
            if (r.failure.contains("Nothing was stored"))
                outcome.conflicts << r.line;
            if (r.failure.contains("unknown", Qt::CaseInsensitive))
                outcome.unknown << r.line;
            // What fails says so in plain words, the server's text after them.
            if (!toldInPlainWords(r.failure) && !r.failure.contains("unknown", Qt::CaseInsensitive))
                QTest::qFail(qPrintable("not in plain words: " + r.line), __FILE__, __LINE__);
        }
        static const QRegularExpression markerIn("W\\d+C\\d+");
        for (int node = 0; node < 3; ++node) {
            QSqlDatabase db =
                openNode(QStringLiteral("check%1").arg(node), m_hosts[node], database);
            rowsOf(db, "SET SESSION wsrep_sync_wait = 1");
            QSet<QString> caseNumbers, markers;
            int stored = 0;
            for (int family = 0; family < 5; ++family) {
                const Family &f = Families[family];
                QSet<int> ids;
                for (const QStringList &row : rowsOf(db, QStringLiteral("SELECT %1, %2 FROM %3")
                                                             .arg(f.key, f.caseColumn, f.table))) {
                    if (ids.contains(row[0].toInt()) || caseNumbers.contains(row[1]))
                        QTest::qFail(qPrintable(f.table + QString(" twice: ") + row.join(' ')),
                                     __FILE__, __LINE__);
                    ids.insert(row[0].toInt());
                    caseNumbers.insert(row[1]);
                }
                stored += ids.size();
                const QSet<int> missing = QSet<int>(saved.value(family)).subtract(ids);
                if (!missing.isEmpty())
                    QTest::qFail(qPrintable(QStringLiteral("%1 on node %2: %3 reported as saved "
                                                           "but not stored")
                                                .arg(f.table)
                                                .arg(node)
                                                .arg(missing.size())),
                                 __FILE__, __LINE__);
            }
            for (const QStringList &row : rowsOf(db, "SELECT ComplainantName FROM M_COMPLAINT"))
                markers.insert(row[0]);
            const auto audit = rowsOf(db, "SELECT MoreDetails FROM K_SYSTEM_AUDIT");
            for (const QStringList &row : audit)
                markers.insert(markerIn.match(row[0]).captured());
            // One audit row per stored capture, none for a failed one.
            if (audit.size() != stored || rowsOf(db, "SELECT COUNT(DISTINCT Audit_ID) FROM "
                                                     "K_SYSTEM_AUDIT")
                                                  .value(0)
                                                  .value(0)
                                                  .toInt() != stored)
                QTest::qFail(qPrintable(QStringLiteral("node %1: %2 audit rows for %3 events")
                                            .arg(node)
                                            .arg(audit.size())
                                            .arg(stored)),
                             __FILE__, __LINE__);
            if (rowsOf(db, "SELECT COUNT(*) FROM M_COMPLAINT2") !=
                rowsOf(db, "SELECT COUNT(*) FROM M_COMPLAINT"))
                QTest::qFail("complaints without their second row", __FILE__, __LINE__);
            QStringList failedButStored;
            for (auto it = failed.cbegin(); it != failed.cend(); ++it)
                if (markers.contains(it.key()))
                    failedButStored << it.value()->line;
            failedButStored.sort();
            if (node > 0 && failedButStored != outcome.failedButStored)
                QTest::qFail("the nodes differ", __FILE__, __LINE__);
            outcome.failedButStored = failedButStored;
            db.close();
        }
        for (int node = 0; node < 3; ++node)
            QSqlDatabase::removeDatabase(QStringLiteral("check%1").arg(node));
        return outcome;
    }

    // The database of the asset tests, made by the first of them.
    // A controlled document of database, its last copy number 0.
    void addControlledDocument(const QString &database, const QString &key)
    {
        QSqlQuery q(QSqlDatabase::database("admin"));
        q.prepare(QStringLiteral("INSERT INTO `%1`.K_PROC_V4 (FullKey, Title, ControlCopy, "
                                 "ControlCopyNumber, Deleted) VALUES (?, 'Controlled', 'Y', 0, "
                                 "'N')")
                      .arg(database));
        q.addBindValue(key);
        if (!q.exec())
            QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
        // Every node has it before a draw there.
        for (int n = 0; n < 3; ++n)
            caughtUpRows(n, database, "SELECT 1");
    }

    // The rows of sql on node n of database, read on a new connection once the
    // node has applied what the cluster committed.
    QList<QStringList> caughtUpRows(int n, const QString &database, const QString &sql)
    {
        QList<QStringList> out;
        {
            QSqlDatabase db = openNode("caughtup", m_hosts[n], database);
            out = rowsOf(db, "SET STATEMENT wsrep_sync_wait=1 FOR " + sql);
        }
        QSqlDatabase::removeDatabase("caughtup");
        return out;
    }

    bool assetsDatabase(const QString &name)
    {
        if (!m_assetsCreated)
            m_assetsCreated = createDatabase(name);
        return m_assetsCreated;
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
        QSqlDatabase admin = openNode("admin", m_hosts.first(), QString());
        QVERIFY2(admin.isOpen(), qPrintable(admin.lastError().text()));
        QVERIFY(createDatabase(m_database));
        for (int n = 0; n < 3; ++n)
            QVERIFY(openNode(QStringLiteral("node%1").arg(n), m_hosts[n], m_database).isOpen());
    }

    void cleanupTestCase()
    {
        if (QSqlDatabase::contains("admin")) {
            QSqlQuery q(QSqlDatabase::database("admin"));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_lost`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_assets`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_lostwrites`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_copies`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_onedoc`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_held`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_giveback`").arg(m_database));
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1_plan`").arg(m_database));
        }
    }

    // Four workstations on each node start together on a new database, again
    // and again: no run stalls, nothing reported as not saved is stored, and
    // next to nothing fails.
    void workstationsStartingTogetherNeverStall()
    {
        const int runs = qEnvironmentVariableIsSet("RENDAK_CLUSTER_START_RUNS")
                             ? qEnvironmentVariableIntValue("RENDAK_CLUSTER_START_RUNS")
                             : StartRuns;
        int tries = 0, failures = 0;
        qint64 longestRun = 0, longestCapture = 0;
        QStringList unknown;
        for (int run = 0; run < runs; ++run) {
            const QString database = QStringLiteral("%1_start%2").arg(m_database).arg(run);
            QVERIFY(createDatabase(database));
            qint64 wallMs = 0;
            const QList<Reported> reported =
                runWorkstations(3 * WorkstationsPerNode, database, StartCaptures, &wallMs, {});
            QCOMPARE(reported.size(), 3 * WorkstationsPerNode * StartCaptures);
            const Outcome outcome = checkRows(reported, database);
            dropDatabase(database);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(wallMs <= StartRunLimitMs,
                     qPrintable(QStringLiteral("run %1 took %2 ms: %3")
                                    .arg(run)
                                    .arg(wallMs)
                                    .arg(outcome.failures.join(" | ").left(2000))));
            QVERIFY2(outcome.failedButStored.isEmpty(),
                     qPrintable("reported as not saved, yet stored: " +
                                outcome.failedButStored.join(" | ")));
            tries += reported.size();
            failures += outcome.failures.size();
            unknown += outcome.unknown;
            longestRun = qMax(longestRun, wallMs);
            longestCapture = qMax(longestCapture, outcome.longest);
            for (const QString &failure : outcome.failures)
                qInfo("run %d: %s", run, qPrintable(failure.left(300)));
        }
        qInfo("%d runs of %d workstations starting together: %d captures, %d failed (%.2f %%), "
              "%d of unknown outcome, longest run %lld ms, longest capture %lld ms",
              runs, 3 * WorkstationsPerNode, tries, failures, 100.0 * failures / qMax(1, tries),
              int(unknown.size()), longestRun, longestCapture);
        for (const QString &line : std::as_const(unknown))
            qInfo("unknown outcome: %s", qPrintable(line.left(300)));
        QVERIFY2(failures * 100 < tries, qPrintable(QString::number(failures)));
    }

    // Four workstations on each node capture at once; a quarter of the way
    // node 3 is killed (or hung, and let go on 15 s later), and started
    // again once they are done. The captures on the other nodes, those in
    // flight at the kill included, all succeed (the cluster drops the dead
    // or hung node first); node 3's workstations are told it cannot be
    // reached or does not answer.
    void capturesOnThreeNodesAreStoredOnce_data()
    {
        QTest::addColumn<bool>("hang");
        QTest::newRow("killed") << false;
        QTest::newRow("hung") << true;
    }

    void capturesOnThreeNodesAreStoredOnce()
    {
        QFETCH(bool, hang);
        const bool killNode = !m_control.isEmpty() && !m_folder.isEmpty();
        if (hang && !killNode)
            QSKIP("the cluster's control script is not named (RENDAK_TEST_GALERA_CTL)");
        const int workstations = 3 * WorkstationsPerNode;
        qint64 wallMs = 0;
        bool killed = true;
        // Each row on a database of its own: the captures' marks name one run.
        const QString database = hang ? m_database + QStringLiteral("_hung") : m_database;
        if (hang)
            QVERIFY(createDatabase(database));
        const QList<Reported> reported =
            runWorkstations(workstations, database, CapturesPerWorkstation, &wallMs,
                            [&](const std::function<qint64()> &linesWritten) {
                                if (!killNode)
                                    return;
                                QElapsedTimer waited;
                                waited.start();
                                while (linesWritten() < workstations * CapturesPerWorkstation / 4 &&
                                       waited.elapsed() < 120000)
                                    QThread::msleep(100);
                                killed = controlNode3(hang ? "hang" : "kill");
                                if (hang) {
                                    QThread::msleep(15000);
                                    killed = controlNode3("wake") && killed;
                                }
                            });
        // The node comes back for the tests that follow; its rejoining, which
        // holds up the others while it catches up, is no part of this one.
        if (killNode && hang)
            QVERIFY(controlNode3("kill"));
        if (killNode)
            QVERIFY(controlNode3("restart"));
        QVERIFY(killed);
        const int tries = workstations * CapturesPerWorkstation;
        QCOMPARE(reported.size(), tries);
        const Outcome outcome = checkRows(reported, database);
        if (hang)
            dropDatabase(database);
        // Shown also when the rows failed: what the failures were tells why.
        qInfo("%d captures by %d workstations, longest %lld ms: %lld failed after the retries "
              "(%.1f %%), %d failed in all",
              tries, workstations, outcome.longest, qint64(outcome.conflicts.size()),
              100.0 * outcome.conflicts.size() / tries, int(outcome.failures.size()));
        for (const QString &failure : outcome.failures.mid(0, 10))
            qInfo("%s", qPrintable(failure.left(300)));
        if (QTest::currentTestFailed())
            return;
        // Conflicts are run again; a few may still lose.
        QVERIFY2(outcome.conflicts.size() <= tries / 20, qPrintable(outcome.conflicts.join('\n')));
        int onKilledNode = 0;
        for (const Reported &r : reported) {
            if (r.saved || r.failure.contains("Nothing was stored"))
                continue;
            // The other nodes ride through the drop of the killed one.
            QVERIFY2(r.workstation % 3 == 2, qPrintable(r.line));
            QVERIFY2(r.failure.contains("cannot be reached") ||
                         r.failure.contains("does not answer") ||
                         r.failure.contains("unknown", Qt::CaseInsensitive),
                     qPrintable(r.line));
            ++onKilledNode;
        }
        // A commit on its way when its node was killed may be stored by the
        // other nodes though its workstation was told the node could not be
        // reached: at most one per workstation of that node.
        for (const QString &line : outcome.failedButStored) {
            qInfo("reported as not saved, yet stored: %s", qPrintable(line.left(300)));
            QVERIFY2(line.section(' ', 3, 3).section('C', 0, 0).mid(1).toInt() % 3 == 2,
                     qPrintable(line));
        }
        QVERIFY(outcome.failedButStored.size() <= qMin(onKilledNode, WorkstationsPerNode));
        if (!hang)
            QCOMPARE(rows(0, "SELECT COUNT(*) FROM M_COMPLAINT_PARTS"),
                     (QList<QStringList>{{"3"}}));
    }

    // Another program of the suite holding the key rows (as it does while it
    // draws) keeps no capture of this one waiting: a capture holds no row
    // that every node writes.
    void captureWaitsForNoSharedKeyRow()
    {
        QSqlDatabase holder = openNode("holder", m_hosts[0], m_database);
        QSqlQuery hold(holder);
        QVERIFY(hold.exec("START TRANSACTION"));
        QVERIFY(hold.exec("UPDATE K_KEYS SET Draws = Draws + 1 WHERE KeyName IN "
                          "('EVENT_ID', 'K_SYSTEM_AUDIT')"));
        const int before = rows(0, "SELECT COUNT(*) FROM M_INSURANCE1").first().first().toInt();
        {
            NodeWorkstation workstation(m_hosts[0], m_database);
            QString failure;
            QElapsedTimer timer;
            timer.start();
            QVERIFY2(NodeWorkstation::capture(2, &failure), qPrintable(failure));
            QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        }
        QVERIFY(hold.exec("ROLLBACK"));
        QCOMPARE(rows(0, "SELECT COUNT(*) FROM M_INSURANCE1").first().first().toInt(), before + 1);
    }

    // A capture's COMMIT whose answer goes missing on a node: the connection
    // cut before the COMMIT went out, the answer lost on the way back once
    // the cluster stored the event, lost with the node out of reach, or the
    // node hung with the COMMIT. The user is told what a new connection
    // finds, or that it is not known, never to try again for a stored event;
    // every node holds the same, the event whole or nothing of it.
    void lostCommitAnswerIsFoundOut_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        const QString notSaved =
            "The event was not saved: the database server's answer was lost, and the event is "
            "not in the database. Nothing was stored; please press Add again.";
        const QString unknown =
            "It is not known whether the event was saved: the database server did not answer "
            "in time and cannot be reached to check. Its case number is S0";
        QTest::newRow("connection cut: not saved") << 0 << "cut" << false << notSaved;
        QTest::newRow("answer lost: saved") << 1 << "lose" << true << "";
        QTest::newRow("answer lost, node out of reach: unknown")
            << 0 << "lose, out of reach" << true
            << "It is not known whether the event was saved: the connection to the database "
               "server was cut and the server cannot be reached to check. Its case number is "
               "S0";
        // The hung node is dropped by the others before the COMMIT reaches
        // it: when it goes on, it is no longer in the cluster and stores
        // nothing.
        QTest::newRow("node hung: unknown") << 2 << "hang" << false << unknown;
        // The node reachable, its commits held back by a backup's global
        // read lock with the event's rows still locked: the look does not
        // wait for them, and says so.
        QTest::newRow("commit held back by a read lock: unknown")
            << 0 << "hold" << false
            << "It is not known whether the event was saved: the database server still holds "
               "the save and has not finished it. Its case number is S0";
    }

    void lostCommitAnswerIsFoundOut()
    {
        QFETCH(int, node);
        QFETCH(QString, how);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        if (how == "hang" && (m_control.isEmpty() || m_folder.isEmpty()))
            QSKIP("the cluster's control script is not named (RENDAK_TEST_GALERA_CTL)");
        const QString database = m_database + QStringLiteral("_lost");
        static bool created = false;
        if (!created)
            QVERIFY(created = createDatabase(database));
        static int capture = 0;
        const QString marker = QStringLiteral("W90C%1").arg(++capture);
        // The event on node n, whole (1) or not at all (0), read on a new
        // connection once the node has applied what the cluster committed;
        // -1 for part of it, or no answer.
        auto storedOn = [&](int n) {
            int count = -1;
            {
                QSqlDatabase db = openNode("lostcheck", m_hosts[n], database);
                const QString where = QStringLiteral(" WHERE c.ComplainantName = '%1'").arg(marker);
                const auto whole = rowsOf(
                    db, "SET STATEMENT wsrep_sync_wait=1 FOR SELECT COUNT(*) FROM M_COMPLAINT c "
                        "JOIN M_COMPLAINT2 c2 ON c2.COMPLAINT_ID = c.COMPLAINT_ID JOIN "
                        "K_SYSTEM_AUDIT a ON REPLACE(REPLACE(a.MoreDetails, CHAR(13), ''), "
                        "CHAR(10), '') = CONCAT('ID: ', c.COMPLAINT_ID)" +
                            where);
                const auto any = rowsOf(db, "SELECT COUNT(*) FROM M_COMPLAINT c" + where);
                if (!whole.isEmpty() && whole == any)
                    count = whole.first().first().toInt();
            }
            QSqlDatabase::removeDatabase("lostcheck");
            return count;
        };

        TestSupport::LossyLink link(m_hosts[node]);
        QVERIFY2(link.error().isEmpty(), qPrintable(link.error()));
        NodeWorkstation workstation(link.host(), database);
        QString failure;
        // A first capture opens every connection a capture needs.
        QVERIFY2(NodeWorkstation::capture(0, &failure, marker + "0"), qPrintable(failure));
        bool controlled = true;
        KTransaction::BeforeCommitForTests = [&] {
            if (how == "cut") {
                QSqlQuery q(CaptureQuery().ExecConnection->database());
                controlled = q.exec("SELECT CONNECTION_ID()") && q.next();
                rows(node, "KILL CONNECTION " + q.value(0).toString());
            } else if (how == "hang") {
                controlled = controlNode3("hang");
            } else if (how == "hold") {
                QSqlQuery q(QSqlDatabase::database(QStringLiteral("node%1").arg(node)));
                controlled = q.exec("FLUSH TABLES WITH READ LOCK");
            } else {
                link.loseNextAnswer(how.contains("out of reach"));
            }
        };
        QElapsedTimer waited;
        waited.start();
        const bool saved = NodeWorkstation::capture(0, &failure, marker);
        const qint64 ms = waited.elapsed();
        KTransaction::BeforeCommitForTests = nullptr;
        if (how == "hang")
            controlled = node3BackFromHang() && controlled;
        if (how == "hold")
            rows(node, "UNLOCK TABLES");
        link.turnAway(false);
        QVERIFY(controlled);
        qInfo("the capture was told after %lld ms: %s", ms, qPrintable(failure));
        if (how.startsWith("lose"))
            QVERIFY(link.answerLost());
        if (told.isEmpty()) {
            QVERIFY2(saved, qPrintable(failure));
        } else {
            QVERIFY(!saved);
            QVERIFY2(failure.startsWith(told), qPrintable(failure));
            QVERIFY2(!failure.contains("Try again", Qt::CaseInsensitive), qPrintable(failure));
        }
        // The whole wait, the look for the rows included.
        QVERIFY2(ms <= CaptureLimitMs, qPrintable(QString::number(ms)));
        if (how == "hold") {
            // Not known: whole or nothing, the same on every node.
            int first = -1;
            QTRY_VERIFY_WITH_TIMEOUT(
                (first = storedOn(0)) >= 0 && storedOn(1) == first && storedOn(2) == first, 10000);
        } else {
            for (int n = 0; n < 3; ++n)
                QCOMPARE(storedOn(n), stored ? 1 : 0);
        }

        // The workstation goes on without a restart (its node back within two tries).
        bool works = false;
        for (int attempt = 0; attempt < 2 && !works; ++attempt)
            works = NodeWorkstation::capture(0, &failure, marker + "b");
        QVERIFY2(works, qPrintable(failure));
    }

    // Two nodes drawing an asset id at the same moment, each under its own
    // node's lock, draw from their own shares: different ids, both stored.
    void assetIdsOfTwoNodesDiffer()
    {
        const QString database = m_database + QStringLiteral("_assets");
        QVERIFY(assetsDatabase(database));
        auto first = std::make_unique<NodeWorkstation>(m_hosts[0], database);
        TKAVIDataWrapper *onFirst = DataWrapper;
        auto second = std::make_unique<NodeWorkstation>(m_hosts[1], database);
        TKAVIDataWrapper *onSecond = DataWrapper;
        auto draw = [](int insuranceId) {
            TKAVIQuery &q = *DataWrapper->Queries[0];
            int id = 0;
            {
                const KeyLock lock(*q.ExecConnection, "M_INSURANCE_ASSETS");
                id = NextAssetId(lock);
            }
            q.ExecuteSql("INSERT INTO M_INSURANCE_ASSETS (ASSET_ID, INSURANCE_ID) VALUES (?, ?)",
                         {id, insuranceId});
            q.CloseQuery();
            return id;
        };
        DataWrapper = onFirst;
        KTransaction a(*onFirst->Queries[0]->ExecConnection);
        const int idA = draw(1);
        DataWrapper = onSecond;
        KTransaction b(*onSecond->Queries[0]->ExecConnection);
        const int idB = draw(2);
        QVERIFY2(idA != idB, qPrintable(QString::number(idA)));
        a.Commit();
        b.Commit();
        second.reset();
        first.reset();
        // Both on the third node, read on a new connection once it applied them.
        QList<QStringList> stored;
        {
            QSqlDatabase db = openNode("assetcheck", m_hosts[2], database);
            stored = rowsOf(db, QString("SET STATEMENT wsrep_sync_wait=1 FOR SELECT COUNT(*) FROM "
                                        "M_INSURANCE_ASSETS WHERE ASSET_ID IN (%1, %2)")
                                    .arg(idA)
                                    .arg(idB));
        }
        QSqlDatabase::removeDatabase("assetcheck");
        QCOMPARE(stored, (QList<QStringList>{{"2"}}));
    }

    // An asset Add on a node whose COMMIT answer goes missing: told what a
    // new connection finds, and OK pressed again, as the message allows,
    // stores no second asset.
    void assetAddLostAnswerIsFoundOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        QTest::newRow("connection cut: not saved")
            << "cut" << false
            << "The changes were not saved: the database server's answer to the save was lost, "
               "and they are not in the database.";
        QTest::newRow("answer lost: saved") << "lose" << true << "";
        QTest::newRow("answer lost, node out of reach: unknown")
            << "lose, out of reach" << true << "It is not known whether the changes were saved";
    }

    void assetAddLostAnswerIsFoundOut()
    {
        QFETCH(QString, how);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        const QString database = m_database + QStringLiteral("_assets");
        QVERIFY(assetsDatabase(database));
        static int run = 0;
        const QString insurance = QString::number(900 + ++run);
        // The event the asset belongs to: an asset of a missing event is refused.
        rows(0, QString("INSERT INTO `%1`.M_INSURANCE1 (INSURANCE_ID, ISDEL) VALUES (%2, 'N')")
                    .arg(database, insurance));
        auto count = [&] {
            return rows(1, QString("SET STATEMENT wsrep_sync_wait=1 FOR SELECT COUNT(*) FROM "
                                   "`%1`.M_INSURANCE_ASSETS WHERE INSURANCE_ID=%2")
                               .arg(database, insurance))
                .value(0)
                .value(0)
                .toInt();
        };
        TestSupport::LossyLink link(m_hosts[0]);
        QVERIFY2(link.error().isEmpty(), qPrintable(link.error()));
        NodeWorkstation workstation(link.host(), database);
        Platform::RecordingMessageHandler messages;
        TfrmAssets dialog;
        dialog.EnsureBuilt();
        dialog.LabelType->setText("ADD");
        dialog.LabelID->setText("0");
        dialog.LabelInsuranceID->setText(insurance);
        dialog.EditAssetNumber->setText("A-" + insurance);
        dialog.EditDescription->setPlainText("Laptop");
        bool controlled = true;
        KTransaction::BeforeCommitForTests = [&] {
            if (how == "cut") {
                QSqlQuery q(DataWrapper->Queries[0]->ExecConnection->database());
                controlled = q.exec("SELECT CONNECTION_ID()") && q.next();
                rows(0, "KILL CONNECTION " + q.value(0).toString());
            } else {
                link.loseNextAnswer(how.contains("out of reach"));
            }
        };
        dialog.BitBtn1->click();
        KTransaction::BeforeCommitForTests = nullptr;
        link.turnAway(false);
        QVERIFY(controlled);
        const QString shown = messages.texts().join('\n');
        if (told.isEmpty()) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(shown, QString());
        } else {
            QVERIFY2(shown.startsWith(told), qPrintable(shown));
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QTRY_COMPARE_WITH_TIMEOUT(count(), stored ? 1 : 0, 10000);
        if (dialog.result() == QDialog::Accepted)
            return;
        messages.clear();
        dialog.BitBtn1->click();
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(count(), 1);
    }

    // Two users print controlled copies of different documents on two nodes
    // at the same moment (one draw's COMMIT waits until the other's is in):
    // each copy is logged under an id of its own, and a copy given back (it
    // was not printed) takes its own log row only.
    void copiesDrawnOnTwoNodesKeepTheirOwnLogRows()
    {
        const QString database = m_database + QStringLiteral("_copies");
        QVERIFY(createDatabase(database));
        addControlledDocument(database, "QUA-A-1");
        addControlledDocument(database, "QUA-B-1");
        auto second = std::make_unique<NodeWorkstation>(m_hosts[1], database);
        auto first = std::make_unique<NodeWorkstation>(m_hosts[0], database);
        GlobalParams = new CParm;
        TfrmPrintL3 printFirst, printSecond;
        printFirst.DocumentKey = "QUA-A-1";
        printSecond.DocumentKey = "QUA-B-1";
        TfrmPrintL3Layout::TDrawnCopy a, b;
        QString failure;
        KTransaction::BeforeCommitForTests = [&] {
            DataWrapper = &second->wrapper;
            try {
                b = printSecond.DrawCopy();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            DataWrapper = &first->wrapper;
        };
        DataWrapper = &first->wrapper;
        try {
            a = printFirst.DrawCopy();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        KTransaction::BeforeCommitForTests = nullptr;
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        auto logRows = [&] {
            QList<QStringList> out;
            {
                QSqlDatabase db = openNode("copycheck", m_hosts[2], database);
                out = rowsOf(db, "SET STATEMENT wsrep_sync_wait=1 FOR SELECT ControlID, FullKey, "
                                 "CopyNumber FROM K_PROC_CONTROL ORDER BY FullKey");
            }
            QSqlDatabase::removeDatabase("copycheck");
            return out;
        };
        const QStringList rowOfA{QString::number(a.LogId), "QUA-A-1", "1"};
        const QStringList rowOfB{QString::number(b.LogId), "QUA-B-1", "1"};
        QCOMPARE(logRows(), (QList<QStringList>{rowOfA, rowOfB}));

        const QString numbers = "SELECT FullKey, ControlCopyNumber FROM K_PROC_V4 ORDER BY FullKey";
        QCOMPARE(caughtUpRows(2, database, numbers),
                 (QList<QStringList>{{"QUA-A-1", "1"}, {"QUA-B-1", "1"}}));

        // The first copy did not print: given back, its row goes, the other stays.
        QVERIFY(printFirst.GiveBackCopy(a));
        QCOMPARE(logRows(), QList<QStringList>{rowOfB});
        QVERIFY2(a.LogId != b.LogId, qPrintable(QString::number(a.LogId)));
        QCOMPARE(caughtUpRows(2, database, numbers),
                 (QList<QStringList>{{"QUA-A-1", "0"}, {"QUA-B-1", "1"}}));

        first.reset();
        second.reset();
        TestSupport::DeleteForms(GlobalParams);
        dropDatabase(database);
    }

    // The other numbered writes whose COMMIT answer goes missing on a node:
    // a controlled copy's number and a message in the mail queue. Found
    // stored, the write goes on as done; found missing, the user is told
    // nothing of it is there. A queued message its reader took before the
    // workstation looked is still found queued, by its audit row.
    void numberedWriteLostAnswerIsFoundOut_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("node");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("added"); // rows of the write's table on every node
        QTest::addColumn<QString>("told");
        const QString notSaved = "The changes were not saved: the database server's answer to the "
                                 "save was lost, and they are not in the database.";
        QTest::newRow("copy, connection cut: not saved") << "copy" << 0 << "cut" << 0 << notSaved;
        QTest::newRow("copy, answer lost: saved") << "copy" << 1 << "lose" << 1 << "";
        QTest::newRow("mail, connection cut: not queued")
            << "mail" << 2 << "cut" << 0 << "ERROR SAVING EMAIL. " + notSaved;
        QTest::newRow("mail, answer lost: queued") << "mail" << 0 << "lose" << 1 << "";
        QTest::newRow("mail, answer lost, row taken by a reader: queued")
            << "mail" << 1 << "lose, taken" << 0 << "";
        // Told within the 15 s a lost answer may take, its audit writes
        // included, and with one outcome at most: its "Email Saved" row where
        // the message was queued, never an "Email failed" row beside it. Held
        // back by a backup's lock, the queue's rows are stored whole or not at
        // all (-1) once the lock goes; the hung node is dropped by the others
        // before the COMMIT reaches it and stores nothing.
        QTest::newRow("mail, commit held back by a read lock: told within 15 s, one audit outcome")
            << "mail" << 0 << "hold" << -1
            << "ERROR SAVING EMAIL. It is not known whether the email was queued: the database "
               "server still holds the save and has not finished it.";
        QTest::newRow("mail, node hung: told within 15 s, one audit outcome")
            << "mail" << 2 << "hang" << 0
            << "ERROR SAVING EMAIL. It is not known whether the email was queued: the database "
               "server did not answer in time and cannot be reached to check.";
    }

    void numberedWriteLostAnswerIsFoundOut()
    {
        QFETCH(QString, write);
        QFETCH(int, node);
        QFETCH(QString, how);
        QFETCH(int, added);
        QFETCH(QString, told);
        if (how == "hang" && (m_control.isEmpty() || m_folder.isEmpty()))
            QSKIP("the cluster's control script is not named (RENDAK_TEST_GALERA_CTL)");
        const QString database = m_database + QStringLiteral("_lostwrites");
        static bool created = false;
        if (!created)
            QVERIFY(created = createDatabase(database));
        static int round = 0;
        const QString subject = QStringLiteral("Lost answer %1").arg(++round);
        const QString table = write == "copy" ? "K_PROC_CONTROL" : "M_EMAIL";
        // The write's table and the mail's audit rows ("Email Saved", "Email
        // failed") on node n, read once it has applied what the cluster committed.
        auto counts = [&](int n) {
            QList<QStringList> out;
            {
                QSqlDatabase db = openNode("lostcount", m_hosts[n], database);
                out = rowsOf(db, "SET STATEMENT wsrep_sync_wait=1 FOR SELECT (SELECT COUNT(*) "
                                 "FROM " +
                                     table +
                                     "), (SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE "
                                     "WhatWasDone = 'Email Saved'), (SELECT COUNT(*) FROM "
                                     "K_SYSTEM_AUDIT WHERE WhatWasDone = 'Email failed')");
            }
            QSqlDatabase::removeDatabase("lostcount");
            return out.value(0);
        };
        const QStringList before = counts(0);

        TestSupport::LossyLink link(m_hosts[node]);
        QVERIFY2(link.error().isEmpty(), qPrintable(link.error()));
        bool done = false;
        QString failure;
        qint64 ms = 0;
        {
            NodeWorkstation workstation(link.host(), database);
            GlobalParams = new CParm;
            GlobalParams->UseKEmailServiceFlag = true;
            frmKSendEmail = new TfrmKSendEmail;
            TfrmPrintL3 layout;
            layout.DocumentKey = QStringLiteral("QUA-LOST-%1").arg(round);
            if (write == "copy")
                addControlledDocument(database, layout.DocumentKey);
            bool controlled = true;
            KTransaction::BeforeCommitForTests = [&] {
                if (how == "cut") {
                    for (TKAVIConnection *connection : DataWrapper->Connections) {
                        if (!connection || !connection->InTransaction())
                            continue;
                        QSqlQuery q(connection->database());
                        controlled = q.exec("SELECT CONNECTION_ID()") && q.next();
                        // On a connection of its own: the node may have been
                        // restarted since the fixture's opened.
                        {
                            QSqlDatabase db = openNode("killer", m_hosts[node], QString());
                            controlled =
                                QSqlQuery(db).exec("KILL CONNECTION " + q.value(0).toString()) &&
                                controlled;
                        }
                        QSqlDatabase::removeDatabase("killer");
                    }
                    return;
                }
                if (how == "hang") {
                    controlled = controlNode3("hang");
                    return;
                }
                if (how == "hold") {
                    QSqlQuery q(QSqlDatabase::database(QStringLiteral("node%1").arg(node)));
                    controlled = q.exec("FLUSH TABLES WITH READ LOCK");
                    return;
                }
                std::function<void()> reader;
                if (how.contains("taken"))
                    // A queue reader on the same node sends and deletes the
                    // row before the workstation looks (on the link's thread).
                    reader = [host = m_hosts[node], database, subject] {
                        {
                            QSqlDatabase db = openNode("reader", host, database);
                            QSqlQuery q(db);
                            q.prepare("DELETE FROM M_EMAIL WHERE SUBJECT = ?");
                            q.addBindValue(subject);
                            q.exec();
                        }
                        QSqlDatabase::removeDatabase("reader");
                    };
                link.loseNextAnswer(false, reader);
            };
            Platform::RecordingMessageHandler messages;
            QElapsedTimer waited;
            waited.start();
            try {
                if (write == "copy") {
                    const TfrmPrintL3Layout::TDrawnCopy copy = layout.DrawCopy();
                    done = copy.Number == 1;
                } else {
                    done = frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "bob@example.com",
                                                   subject, "Body");
                    QCOMPARE(frmKSendEmail->Queued, done);
                    for (const QString &line : frmKSendEmail->MemoStatus->toPlainText().split('\n'))
                        if (line.startsWith("ERROR SAVING EMAIL."))
                            failure = line;
                }
            } catch (const KDbError &error) {
                failure = error.text();
            }
            ms = waited.elapsed();
            KTransaction::BeforeCommitForTests = nullptr;
            TestSupport::DeleteForms(frmKSendEmail, GlobalParams);
            if (how == "hang")
                controlled = node3BackFromHang() && controlled;
            if (how == "hold")
                rows(node, "UNLOCK TABLES");
            QVERIFY(controlled);
        }
        qInfo("the %s was told after %lld ms: %s", qPrintable(write), ms, qPrintable(failure));
        if (how.startsWith("lose"))
            QVERIFY(link.answerLost());
        if (told.isEmpty()) {
            QVERIFY2(done, qPrintable(failure));
        } else {
            QVERIFY(!done);
            QVERIFY2(failure.startsWith(told), qPrintable(failure));
        }
        // The whole wait, the look for the rows and the audit writes included.
        QVERIFY2(ms <= CaptureLimitMs, qPrintable(QString::number(ms)));
        if (added < 0) {
            // Whole or nothing, the same on every node.
            QTRY_VERIFY_WITH_TIMEOUT(counts(0) == counts(1) && counts(1) == counts(2), 10000);
            added = counts(0).value(0).toInt() - before.value(0).toInt();
            QVERIFY(added == 0 || added == 1);
        }
        // One outcome: a queued message has its "Email Saved" row; "Email
        // failed" only where it is known that it was not queued.
        const int saved = write == "mail" && (done || added > 0) ? 1 : 0;
        const bool unknown = failure.contains("It is not known whether the email was queued");
        const int failed = write == "mail" && !done && !unknown ? 1 : 0;
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(counts(n), (QStringList{QString::number(before.value(0).toInt() + added),
                                             QString::number(before.value(1).toInt() + saved),
                                             QString::number(before.value(2).toInt() + failed)}));
            if (write == "copy")
                QCOMPARE(caughtUpRows(n, database,
                                      QStringLiteral("SELECT ControlCopyNumber FROM K_PROC_V4 "
                                                     "WHERE FullKey = 'QUA-LOST-%1'")
                                          .arg(round)),
                         QList<QStringList>{{QString::number(added)}});
        }
    }

    // Two workstations print copies of one controlled document on two nodes
    // at once, every tenth given back: no copy number is logged twice, and
    // the stored number is the draws less the give-backs that lowered it.
    void copiesOfOneDocumentOnTwoNodesGetNumbersOfTheirOwn()
    {
        const QString database = m_database + QStringLiteral("_onedoc");
        QVERIFY(createDatabase(database));
        const QString document = "QUA-ONE-1";
        addControlledDocument(database, document);
        const int draws = 100;
        QTemporaryDir dir;
        std::vector<std::unique_ptr<QProcess>> children;
        for (int w = 0; w < 2; ++w) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(CopyChildVariable,
                       QStringList{m_hosts[w], database, dir.filePath(QString::number(w)),
                                   QString::number(draws), document}
                           .join('|'));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedChannels);
            p->start(QCoreApplication::applicationFilePath(), {});
            children.push_back(std::move(p));
        }
        for (const auto &p : children)
            QVERIFY(p->waitForFinished(240000) && p->exitCode() == 0);
        QMultiHash<int, int> kept; // copy number -> log id, for copies not given back
        int drawn = 0, lowered = 0, failed = 0;
        for (int w = 0; w < 2; ++w) {
            QFile file(dir.filePath(QString::number(w)));
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
            for (const QString &line : QString::fromUtf8(file.readAll()).split('\n')) {
                const QStringList words = line.split(' ');
                if (words[0] == "D") {
                    ++drawn;
                    kept.insert(words[1].toInt(), words[2].toInt());
                } else if (words[0] == "G") {
                    QVERIFY(kept.remove(words[1].toInt(), words[2].toInt()) == 1);
                    lowered += words[3].toInt();
                } else if (words[0] == "F") {
                    ++failed;
                    QVERIFY2(toldInPlainWords(line.mid(2)), qPrintable(line));
                }
            }
        }
        qInfo("%d copies drawn, %d numbers given back, %d draws failed", drawn, lowered, failed);
        QVERIFY(drawn > draws);
        QList<QStringList> expected;
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            expected << QStringList{QString::number(it.key()), QString::number(it.value())};
        std::sort(expected.begin(), expected.end(), [](const QStringList &a, const QStringList &b) {
            return a[0].toInt() < b[0].toInt();
        });
        for (int n = 0; n < 3; ++n) {
            const QList<QStringList> logged = caughtUpRows(
                n, database,
                "SELECT CopyNumber, ControlID FROM K_PROC_CONTROL WHERE FullKey = 'QUA-ONE-1' "
                "ORDER BY CopyNumber, ControlID");
            for (qsizetype i = 1; i < logged.size(); ++i)
                QVERIFY2(logged[i][0] != logged[i - 1][0],
                         qPrintable("copy " + logged[i][0] + " logged twice"));
            QCOMPARE(logged, expected);
            QCOMPARE(caughtUpRows(n, database,
                                  "SELECT ControlCopyNumber FROM K_PROC_V4 WHERE FullKey = "
                                  "'QUA-ONE-1'"),
                     QList<QStringList>{{QString::number(drawn - lowered)}});
        }
        dropDatabase(database);
    }

    // One node's draw has taken its number; the other node's draw of the same
    // document is stored and applied there before the first goes on: the
    // two copies never get one number.
    void copyNumberTakenWhileAnotherNodeDraws()
    {
        const QString database = m_database + QStringLiteral("_held");
        QVERIFY(createDatabase(database));
        const QString document = "QUA-HELD-1";
        addControlledDocument(database, document);
        auto second = std::make_unique<NodeWorkstation>(m_hosts[1], database);
        auto first = std::make_unique<NodeWorkstation>(m_hosts[0], database);
        GlobalParams = new CParm;
        TfrmPrintL3 printFirst, printSecond;
        printFirst.DocumentKey = printSecond.DocumentKey = document;
        TfrmPrintL3Layout::TDrawnCopy a, b;
        QString failure;
        bool applied = false;
        TfrmPrintL3Layout::NumberTakenForTests = [&] {
            DataWrapper = &second->wrapper;
            try {
                b = printSecond.DrawCopy();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            DataWrapper = &first->wrapper;
            applied = caughtUpRows(0, database,
                                   "SELECT COUNT(*) FROM K_PROC_CONTROL WHERE FullKey = "
                                   "'QUA-HELD-1'") == QList<QStringList>{{"1"}};
        };
        DataWrapper = &first->wrapper;
        try {
            a = printFirst.DrawCopy();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        TfrmPrintL3Layout::NumberTakenForTests = nullptr;
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(applied);
        QCOMPARE(b.Number, 1);
        QCOMPARE(a.Number, 2);
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(caughtUpRows(n, database,
                                  "SELECT CopyNumber FROM K_PROC_CONTROL WHERE FullKey = "
                                  "'QUA-HELD-1' ORDER BY CopyNumber"),
                     (QList<QStringList>{{"1"}, {"2"}}));
            QCOMPARE(caughtUpRows(n, database,
                                  "SELECT ControlCopyNumber FROM K_PROC_V4 WHERE FullKey = "
                                  "'QUA-HELD-1'"),
                     QList<QStringList>{{"2"}});
        }
        first.reset();
        second.reset();
        TestSupport::DeleteForms(GlobalParams);
        dropDatabase(database);
    }

    // The answer to a delete is lost, and the node the workstation looks on
    // has not yet applied the row's INSERT: the row is not read as gone
    // before the node has caught up, so the delete is not told as stored.
    void goneRowIsReadOnceTheNodeCaughtUp()
    {
        const QString database = m_database + QStringLiteral("_assets");
        QVERIFY(assetsDatabase(database));
        const int assetId = 777001;
        QSqlQuery admin(QSqlDatabase::database("admin"));
        QVERIFY(admin.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS `%1`.lag_blocker (id INT "
                                          "PRIMARY KEY, v INT)")
                               .arg(database)));
        QVERIFY(admin.exec(
            QStringLiteral("REPLACE INTO `%1`.lag_blocker VALUES (1, 0)").arg(database)));
        caughtUpRows(1, database, "SELECT 1");
        // A session of node 2 outside replication holds a row the applier
        // needs next: node 2 applies nothing after it until it lets go.
        std::atomic<int> held{0};
        std::thread blocker([&, host = m_hosts[1]] {
            {
                QSqlDatabase db = openNode("blocker", host, database);
                QSqlQuery q(db);
                const bool ok = q.exec("SET SESSION wsrep_on=OFF") && q.exec("START TRANSACTION") &&
                                q.exec("SELECT v FROM lag_blocker WHERE id = 1 FOR UPDATE");
                held = ok ? 1 : -1;
                q.exec("SELECT SLEEP(4)");
                q.exec("ROLLBACK");
            }
            QSqlDatabase::removeDatabase("blocker");
        });
        QTRY_VERIFY(held != 0);
        QCOMPARE(int(held), 1);
        QVERIFY(admin.exec(QStringLiteral("UPDATE `%1`.lag_blocker SET v = v + 1").arg(database)));
        QVERIFY(admin.exec(QStringLiteral("INSERT INTO `%1`.M_INSURANCE_ASSETS (ASSET_ID, "
                                          "INSURANCE_ID) VALUES (%2, 77)")
                               .arg(database)
                               .arg(assetId)));

        TestSupport::LossyLink link(m_hosts[1]);
        QVERIFY2(link.error().isEmpty(), qPrintable(link.error()));
        bool toldStored = false;
        QString failure;
        {
            NodeWorkstation workstation(link.host(), database);
            TKAVIConnection &connection = *DataWrapper->Queries[0]->ExecConnection;
            // Node 2 has not applied the INSERT yet.
            QCOMPARE(rowsOf(connection.database(),
                            QString("SELECT COUNT(*) FROM M_INSURANCE_ASSETS WHERE ASSET_ID = %1")
                                .arg(assetId)),
                     QList<QStringList>{{"0"}});
            KTransaction::BeforeCommitForTests = [&] { link.loseNextAnswer(false); };
            try {
                KTransaction transaction(connection);
                // The delete as the node sees it, then its answer is lost.
                DataWrapper->Queries[0]->ExecuteSql(
                    "DELETE FROM M_INSURANCE_ASSETS WHERE ASSET_ID = ? AND INSURANCE_ID = ?",
                    {assetId, 77});
                KCommitWitness gone{
                    "M_INSURANCE_ASSETS", {"ASSET_ID", "INSURANCE_ID"}, {assetId, 77}};
                gone.Gone = true;
                connection.AddCommitWitness(gone);
                transaction.Commit();
                toldStored = true;
            } catch (const KDbError &error) {
                failure = error.text();
            }
            KTransaction::BeforeCommitForTests = nullptr;
        }
        blocker.join();
        QVERIFY(link.answerLost());
        QVERIFY2(!toldStored, "the delete was told as stored");
        QVERIFY2(failure.startsWith("The changes were not saved"), qPrintable(failure));
        for (int n = 0; n < 3; ++n)
            QCOMPARE(caughtUpRows(n, database,
                                  QString("SELECT COUNT(*) FROM M_INSURANCE_ASSETS WHERE "
                                          "ASSET_ID = %1")
                                      .arg(assetId)),
                     QList<QStringList>{{"1"}});
    }

    // A draw on node 1 whose first COMMIT fails certification (a draw of
    // the same document on node 2 was stored first) runs again while another
    // workstation of node 1 gives a copy of that document back: neither
    // waits for the other, the give-back ends well within the 8 s a lock is
    // waited for and leaves no row, and no copy number is logged twice.
    void giveBackBesideADrawRunAgain()
    {
        const QString database = m_database + QStringLiteral("_giveback");
        QVERIFY(createDatabase(database));
        const QString document = "QUA-GIVE-1";
        addControlledDocument(database, document);
        auto other = std::make_unique<NodeWorkstation>(m_hosts[1], database);
        auto giver = std::make_unique<NodeWorkstation>(m_hosts[0], database);
        auto first = std::make_unique<NodeWorkstation>(m_hosts[0], database);
        GlobalParams = new CParm;
        TfrmPrintL3 printFirst, printGiver, printOther;
        printFirst.DocumentKey = printGiver.DocumentKey = printOther.DocumentKey = document;
        DataWrapper = &giver->wrapper;
        const TfrmPrintL3Layout::TDrawnCopy given = printGiver.DrawCopy();
        for (int n = 0; n < 3; ++n)
            caughtUpRows(n, database, "SELECT 1");

        // The give-back runs in a workstation process of its own on node 1.
        QTemporaryDir dir;
        const QString start = dir.filePath("start");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(GiveBackChildVariable,
                   QStringList{m_hosts[0], database, dir.filePath("out"), document,
                               QString::number(given.LogId), QString::number(given.Number), start}
                       .join('|'));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        QThread::msleep(2000); // connected and waiting

        TfrmPrintL3Layout::TDrawnCopy drawn, won;
        QString failure;
        KTransaction::BeforeCommitForTests = [&] {
            DataWrapper = &other->wrapper;
            try {
                won = printOther.DrawCopy();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            DataWrapper = &first->wrapper;
            QFile(start).open(QIODevice::WriteOnly);
        };
        DataWrapper = &first->wrapper;
        try {
            drawn = printFirst.DrawCopy();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        KTransaction::BeforeCommitForTests = nullptr;
        QVERIFY(child.state() == QProcess::NotRunning || child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QFile out(dir.filePath("out"));
        QVERIFY(out.open(QIODevice::ReadOnly | QIODevice::Text));
        const QStringList told = QString::fromUtf8(out.readAll()).trimmed().split(' ');
        qInfo("the give-back took %s ms", qPrintable(told.value(1)));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(told.value(0) == "G", qPrintable(told.join(' ')));
        QVERIFY2(told.value(1).toInt() < 4000, qPrintable(told.join(' ')));
        QVERIFY(QFile::exists(start));
        QCOMPARE(won.Number, given.Number + 1);
        for (int n = 0; n < 3; ++n) {
            const QList<QStringList> logged = caughtUpRows(
                n, database,
                "SELECT CopyNumber, ControlID FROM K_PROC_CONTROL ORDER BY CopyNumber");
            QCOMPARE(logged, (QList<QStringList>{
                                 {QString::number(won.Number), QString::number(won.LogId)},
                                 {QString::number(drawn.Number), QString::number(drawn.LogId)}}));
        }
        first.reset();
        giver.reset();
        other.reset();
        TestSupport::DeleteForms(GlobalParams);
        dropDatabase(database);
    }

    // Two workstations on two nodes create a job for one due item, put one
    // artisan on one job, or add one secure file name to the job's event: at
    // once (the second's whole action runs while the first's waits to
    // commit), or 100 and 500 ms apart while the second's node has not yet
    // applied the first's, also where that node is held by a backup's read
    // lock and the second workstation's connection has written on it before
    // (a node does not make every such connection's reads wait for what it
    // has still to apply, and the second's writes wait for the lock). One
    // job is stored and the other user is asked first (and answers No); one
    // artisan row, added by the first, the second adding nobody; one secure
    // file row.
    void jobAndArtisanOnTwoNodesStoredOnce_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<int>("apartMs");
        QTest::addColumn<bool>("written");
        for (const char *write : {"job", "artisan", "secure file"}) {
            QTest::addRow("%s, at once", write) << QString(write) << 0 << false;
            for (int apart : {100, 500})
                QTest::addRow("%s, %d ms apart, second node behind", write, apart)
                    << QString(write) << apart << false;
            QTest::addRow("%s, 500 ms apart, second node held by a backup's read lock, its "
                          "connection has written",
                          write)
                << QString(write) << 500 << true;
        }
    }

    void jobAndArtisanOnTwoNodesStoredOnce()
    {
        QFETCH(QString, write);
        QFETCH(int, apartMs);
        QFETCH(bool, written);
        const QString database = m_database + QStringLiteral("_plan");
        QSqlQuery admin(QSqlDatabase::database("admin"));
        static bool created = false;
        if (!created) {
            QVERIFY(created = createDatabase(database));
            QVERIFY(admin.exec(QStringLiteral("INSERT INTO `%1`.M_SITE (SITECODE, REGIONCODE, "
                                              "SITEDESC, Investigator) VALUES ('S1', 'NTH', "
                                              "'Plant', 'INV1')")
                                   .arg(database)));
            QVERIFY(admin.exec(
                QStringLiteral("CREATE TABLE `%1`.lag_blocker (id INT PRIMARY KEY, v INT)")
                    .arg(database)));
            QVERIFY(admin.exec(
                QStringLiteral("INSERT INTO `%1`.lag_blocker VALUES (1, 0)").arg(database)));
        }
        static int round = 0;
        ++round;
        const int item = 900 + round;
        const int job = 5000 + round; // below the numbers a capture draws
        QVERIFY(admin.exec(QStringLiteral("INSERT INTO `%1`.M_ITEM_MASTER (ItemID, ItemDesc, "
                                          "RegionCode, SiteCode, CyclicServiceInterval) VALUES "
                                          "(%2, 'Pump', 'NTH', 'S1', 30)")
                               .arg(database)
                               .arg(item)));
        QVERIFY(admin.exec(QStringLiteral("INSERT INTO `%1`.M_RD_MAINT_1 (MAINT_ID, Status, "
                                          "IsDel, CaseNumber) VALUES (%2, 'CAPTURED', 'N', "
                                          "'S1%2')")
                               .arg(database)
                               .arg(job)));
        for (int n = 0; n < 3; ++n)
            caughtUpRows(n, database, "SELECT 1");

        auto second = std::make_unique<NodeWorkstation>(m_hosts[1], database);
        if (written) {
            // The second workstation saves first (another artisan on the
            // job), and every node has it before the race.
            QCOMPARE(AddJobArtisans(job, {"ART0"}), 1);
            for (int n = 0; n < 3; ++n)
                caughtUpRows(n, database, "SELECT 1");
        }
        auto first = std::make_unique<NodeWorkstation>(m_hosts[0], database);
        GlobalParams = new CParm;
        GlobalParams->UseEmailFlag = false;
        const QString question =
            "There are already open events for this item.  Do you wish to add another event?";
        struct Acted
        {
            QStringList shown;
            QString failure;
            qint64 ms = 0;
            int added = -1;
        };
        // One user's press; a question is answered No.
        auto act = [&](NodeWorkstation &workstation, Acted &acted) {
            DataWrapper = &workstation.wrapper;
            Platform::RecordingMessageHandler messages;
            messages.answerNext(Platform::No);
            QElapsedTimer timer;
            timer.start();
            bool stored = false;
            try {
                if (write == "job")
                    CreateDueMaintenanceJob(item);
                else if (write == "artisan")
                    acted.added = AddJobArtisans(job, {"ART1"});
                else
                    stored = StoreNewSecureAddendum(job, "scan1.pdf", "", "scan");
            } catch (const std::exception &e) {
                acted.failure = QString::fromUtf8(e.what());
            }
            acted.ms = timer.elapsed();
            acted.shown = messages.texts();
            if (stored)
                acted.shown << "stored";
        };
        Acted one, two;
        if (apartMs == 0) {
            KTransaction::BeforeCommitForTests = [&] {
                act(*second, two);
                DataWrapper = &first->wrapper;
            };
            act(*first, one);
            KTransaction::BeforeCommitForTests = nullptr;
        } else {
            // A session of node 2 outside replication holds a row the
            // applier needs next: node 2 applies nothing after it for 3 s.
            std::atomic<int> held{0};
            std::thread blocker([&, host = m_hosts[1]] {
                {
                    QSqlDatabase db = openNode("planblocker", host, database);
                    QSqlQuery q(db);
                    // Or a backup's global read lock, which holds the
                    // node's own writes back too.
                    const bool ok =
                        written
                            ? q.exec("FLUSH TABLES WITH READ LOCK")
                            : q.exec("SET SESSION wsrep_on=OFF") && q.exec("START TRANSACTION") &&
                                  q.exec("SELECT v FROM lag_blocker WHERE id = 1 FOR UPDATE");
                    held = ok ? 1 : -1;
                    q.exec("SELECT SLEEP(3)");
                    q.exec(written ? "UNLOCK TABLES" : "ROLLBACK");
                }
                QSqlDatabase::removeDatabase("planblocker");
            });
            QTRY_VERIFY(held != 0);
            QCOMPARE(int(held), 1);
            QVERIFY(
                admin.exec(QStringLiteral("UPDATE `%1`.lag_blocker SET v = v + 1").arg(database)));
            act(*first, one);
            QThread::msleep(quint64(apartMs));
            act(*second, two);
            blocker.join();
        }
        first.reset();
        second.reset();
        TestSupport::DeleteForms(GlobalParams);
        qInfo("first %lld ms: %s | second %lld ms: %s", one.ms, qPrintable(one.shown.join(" / ")),
              two.ms, qPrintable(two.shown.join(" / ")));
        QVERIFY2(one.failure.isEmpty(), qPrintable(one.failure));
        QVERIFY2(two.failure.isEmpty(), qPrintable(two.failure));
        QVERIFY2(one.ms <= CaptureLimitMs && two.ms <= CaptureLimitMs,
                 qPrintable(QString("%1 %2").arg(one.ms).arg(two.ms)));
        if (write == "job") {
            // One of them was asked, and the other was told of his job.
            QCOMPARE(one.shown.count(question) + two.shown.count(question), 1);
            for (int n = 0; n < 3; ++n)
                QCOMPARE(caughtUpRows(n, database,
                                      QStringLiteral("SELECT COUNT(*) FROM M_ITEM_MAINT WHERE "
                                                     "ItemID = %1")
                                          .arg(item)),
                         QList<QStringList>{{"1"}});
        } else if (write == "secure file") {
            // The job's event holds the name once; one of the two stored it.
            QCOMPARE(one.shown + two.shown, QStringList{"stored"});
            for (int n = 0; n < 3; ++n)
                QCOMPARE(caughtUpRows(n, database,
                                      QStringLiteral("SELECT COUNT(*) FROM M_SECURE_ADDENDUMS "
                                                     "WHERE EventID = %1 AND TheFileName = "
                                                     "'scan1.pdf'")
                                          .arg(job)),
                         QList<QStringList>{{"1"}});
        } else {
            QCOMPARE(one.shown + two.shown, QStringList());
            if (apartMs > 0)
                QCOMPARE(QList<int>({one.added, two.added}), QList<int>({1, 0}));
            for (int n = 0; n < 3; ++n)
                QCOMPARE(caughtUpRows(n, database,
                                      QStringLiteral("SELECT COUNT(*) FROM M_ARTISAN_MAINT "
                                                     "WHERE MAINT_ID = %1 AND Artisan = 'ART1'")
                                          .arg(job)),
                         QList<QStringList>{{"1"}});
        }
        // The shared rows are as they were.
        for (int n = 0; n < 3; ++n)
            QCOMPARE(caughtUpRows(n, database,
                                  QStringLiteral("SELECT (SELECT COUNT(*) FROM M_ITEM_MASTER "
                                                 "WHERE ItemID = %1), (SELECT COUNT(*) FROM "
                                                 "M_RD_MAINT_1 WHERE MAINT_ID = %2 AND Status = "
                                                 "'CAPTURED'), (SELECT COUNT(*) FROM "
                                                 "M_ITEM_MASTER WHERE ItemID < 0) + (SELECT "
                                                 "COUNT(*) FROM M_RD_MAINT_1 WHERE MAINT_ID < 0)")
                                      .arg(item)
                                      .arg(job)),
                     (QList<QStringList>{{"1", "1", "0"}}));
    }

    // Two workstations on two nodes resend one queue at once: the second's
    // whole resend runs while the first's claim of its first message waits
    // to commit. Each message goes out once, and the queue is left empty.
    void resendsOnTwoNodesSendEachMessageOnce()
    {
        const QString database = m_database + QStringLiteral("_mail");
        QVERIFY(createDatabase(database));
        QTemporaryDir dir;
        TestSupport::MailServer server;
        const QString smtpError = server.useShared(dir.filePath("mail"));
        QVERIFY2(smtpError.isEmpty(), qPrintable(smtpError));
        const QString token = QUuid::createUuid().toString(QUuid::Id128).left(12);
        QStringList recipients;
        QSqlQuery admin(QSqlDatabase::database("admin"));
        for (int id = 1; id <= 4; ++id) {
            recipients << QStringLiteral("node%1.%2@example.org").arg(id).arg(token);
            QVERIFY(admin.exec(QStringLiteral("INSERT INTO `%1`.M_EMAIL (TOADDRESS, FROMNAME, "
                                              "SUBJECT, BODY, id_email) VALUES ('%2', "
                                              "'ann@example.com', 'Queued %3', 'Body', %3)")
                                   .arg(database, recipients.last())
                                   .arg(id)));
        }
        QVERIFY(admin.exec(QStringLiteral("INSERT INTO `%1`.M_EMAILATTACHMENT "
                                          "(id_emailAttachment, id_email, emailAttachmentName, "
                                          "emailAttachment) VALUES (1, 2, 'two.txt', 'two')")
                               .arg(database)));
        for (int n = 0; n < 3; ++n)
            caughtUpRows(n, database, "SELECT 1");

        auto second = std::make_unique<NodeWorkstation>(m_hosts[1], database);
        auto first = std::make_unique<NodeWorkstation>(m_hosts[0], database);
        GlobalParams = new CParm;
        GlobalParams->MailHost = server.host;
        GlobalParams->MailPort = server.port;
        GlobalParams->ReturnEmail = "rendak@example.com";
        GlobalParams->UseKEmailServiceFlag = false;
        Platform::Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC));
        TfrmKSendEmail firstForm;
        TfrmKSendEmail secondForm;
        Platform::RecordingMessageHandler messages;
        QString failure;
        bool secondRan = false;
        KTransaction::BeforeCommitForTests = [&] {
            secondRan = true;
            DataWrapper = &second->wrapper;
            try {
                secondForm.SendEmailFromDatabase();
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
            DataWrapper = &first->wrapper;
        };
        try {
            firstForm.SendEmailFromDatabase();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        KTransaction::BeforeCommitForTests = nullptr;
        first.reset();
        second.reset();
        Platform::Clock::setReal();
        TestSupport::DeleteForms(GlobalParams);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(secondRan);
        QCOMPARE(messages.texts(), QStringList());
        for (const QString &recipient : recipients)
            QCOMPARE(server.received(recipient).size(), 1);
        for (int n = 0; n < 3; ++n)
            QCOMPARE(caughtUpRows(n, database,
                                  "SELECT (SELECT COUNT(*) FROM M_EMAIL), (SELECT COUNT(*) FROM "
                                  "M_EMAILATTACHMENT)"),
                     (QList<QStringList>{{"0", "0"}}));
        dropDatabase(database);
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

    // A spawned child's Add told "not known", pressed again on a node that
    // has not yet applied the first Add's write (its applier held back): the
    // look waits for the node to catch up, finds the child and stores nothing
    // again. The same where the workstation's connection on that node has
    // written before (a node does not make such a connection's reads wait)
    // and the node is held by a backup's read lock.
    void spawnAgainOnANodeBehind_data()
    {
        QTest::addColumn<bool>("written");
        QTest::newRow("new connection") << false;
        QTest::newRow("node held by a backup's read lock, connection that has written") << true;
    }

    void spawnAgainOnANodeBehind()
    {
        QFETCH(bool, written);
        static int run = 0;
        const QString database = m_database + QStringLiteral("_behind%1").arg(++run);
        QVERIFY(createDatabase(database));
        // The workstation's connections on node 2, having stored a capture there.
        std::unique_ptr<NodeWorkstation> onSecond;
        if (written) {
            onSecond = std::make_unique<NodeWorkstation>(m_hosts[1], database);
            QString failure;
            QVERIFY2(NodeWorkstation::capture(2, &failure), qPrintable(failure));
            for (int n = 0; n < 3; ++n)
                caughtUpRows(n, database, "SELECT 1");
        }
        QSqlQuery admin(QSqlDatabase::database("admin"));
        QVERIFY(
            admin.exec(QStringLiteral("CREATE TABLE `%1`.lag_blocker (id INT PRIMARY KEY, v INT)")
                           .arg(database)));
        QVERIFY(
            admin.exec(QStringLiteral("INSERT INTO `%1`.lag_blocker VALUES (1, 0)").arg(database)));
        for (int n = 0; n < 3; ++n)
            caughtUpRows(n, database, "SELECT 1");

        const int parent = 880001;
        // The first Add on node 1, through a link that loses its COMMIT's
        // answer and then lets nobody through: "not known".
        TestSupport::LossyLink link(m_hosts[0]);
        QVERIFY2(link.error().isEmpty(), qPrintable(link.error()));
        NodeWorkstation workstation(link.host(), database);
        Platform::RecordingMessageHandler messages;
        bool foundStored = false;
        TSpawnScope scope(parent, "M_INSIDENT1", "INSIDENT_ID", [&] { foundStored = true; });
        // One Add of the child: true where it stored it.
        auto add = [&] {
            bool saved = false;
            Platform::guarded([&] {
                saved = RunCapture("spawn", [&] {
                    TNewEventId newId;
                    const int id = newId.Id();
                    const QString caseNumber = MakeCaseNumber(">>S1", id);
                    RunCaptureStatement("INSERT INTO M_INSIDENT1 (INSIDENT_ID, Status, CaseNo) "
                                        "VALUES (?, ?, ?)",
                                        {id, QStringLiteral("CAPTURED"), caseNumber});
                    newId.Release();
                    TCapturedEvent event;
                    event.Id = id;
                    event.CaseNumber = caseNumber;
                    NoteCapturedEvent(event);
                    WriteSystemAudit("RendakV2", "mn", SpawnAuditAction("Injury Added"),
                                     "ID: " + QString::number(id), &CaptureQuery());
                });
            });
            return saved;
        };

        // Node 2's applier held back: a session of it outside replication
        // holds a row the applier needs next, until released; what node 1
        // commits after that row's update waits on node 2.
        std::atomic<int> held{0};
        std::atomic<bool> release{false};
        std::thread blocker([&, host = m_hosts[1]] {
            {
                QSqlDatabase db = openNode("behindblocker", host, database);
                QSqlQuery q(db);
                // Or a backup's global read lock, which holds the node's
                // own writes back too.
                const bool ok =
                    written ? q.exec("FLUSH TABLES WITH READ LOCK")
                            : q.exec("SET SESSION wsrep_on=OFF") && q.exec("START TRANSACTION") &&
                                  q.exec("SELECT v FROM lag_blocker WHERE id = 1 FOR UPDATE");
                held = ok ? 1 : -1;
                QElapsedTimer safety;
                safety.start();
                while (!release && safety.elapsed() < 60000)
                    q.exec("SELECT SLEEP(0.1)");
                q.exec(written ? "UNLOCK TABLES" : "ROLLBACK");
            }
            QSqlDatabase::removeDatabase("behindblocker");
        });
        auto released = qScopeGuard([&] {
            release = true;
            blocker.join();
        });
        QTRY_VERIFY(held != 0);
        QCOMPARE(int(held), 1);
        QVERIFY(admin.exec(QStringLiteral("UPDATE `%1`.lag_blocker SET v = 1").arg(database)));

        KTransaction::BeforeCommitForTests = [&] { link.loseNextAnswer(true); };
        const bool firstSaved = add();
        KTransaction::BeforeCommitForTests = nullptr;
        QVERIFY(link.answerLost());
        QVERIFY(!firstSaved);
        QVERIFY2(messages.lastText().startsWith("It is not known whether the event was saved"),
                 qPrintable(messages.lastText()));
        const QString children =
            QStringLiteral("SELECT COUNT(*) FROM M_INSIDENT1 WHERE Parent_ID = %1").arg(parent);
        // Stored on node 1, whose answer was lost; not yet on node 2.
        QCOMPARE(caughtUpRows(0, database, children), QList<QStringList>{{"1"}});
        {
            QSqlDatabase db = openNode("behindcheck", m_hosts[1], database);
            QCOMPARE(rowsOf(db, "SET STATEMENT wsrep_sync_wait=0 FOR " + children),
                     QList<QStringList>{{"0"}});
        }
        QSqlDatabase::removeDatabase("behindcheck");

        // Node 1 out of reach, the workstation works on node 2, which
        // catches up three seconds into the second Add (two, where a
        // backup's read lock held it).
        if (onSecond) {
            DataWrapper = &onSecond->wrapper;
        } else {
            for (int i : {0, 1, 2, 3, 6}) {
                DataWrapper->Connections[i]->Configure("MYSQL", m_hosts[1], database, "KAVII");
                DataWrapper->Connections[i]->Connect();
            }
        }
        messages.clear();
        std::thread releaser([&] {
            QThread::msleep(written ? 2000 : 3000);
            release = true;
        });
        const bool secondSaved = add();
        releaser.join();
        released.dismiss();
        blocker.join();
        QVERIFY2(!secondSaved, "stored again");
        QVERIFY2(foundStored, qPrintable(messages.texts().join('\n')));
        QVERIFY2(messages.lastText().startsWith("The event was saved by the earlier Add"),
                 qPrintable(messages.texts().join('\n')));
        for (int n = 0; n < 3; ++n)
            QCOMPARE(caughtUpRows(n, database, children), QList<QStringList>{{"1"}});
        dropDatabase(database);
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable(ChildVariable);
    if (!child.isEmpty())
        return captureChild(child);
    const QString copies = qEnvironmentVariable(CopyChildVariable);
    if (!copies.isEmpty())
        return copyChild(copies);
    const QString giveBack = qEnvironmentVariable(GiveBackChildVariable);
    if (!giveBack.isEmpty())
        return giveBackChild(giveBack);
    TestCluster test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_cluster.moc"
