#include "data/DataMod.h"
#include "platform/core/messages.h"
#include "tests/support/OwnServer.h"
#include "tests/support/Race.h"
#include "tests/support/TestDb.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/Workstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <thread>

using TestSupport::activateWorkstation;
using TestSupport::captureComplaint;
using TestSupport::FreshDatabase;
using TestSupport::OwnServer;

namespace {

const int Workstations = 40;
const int CapturesEach = 10;

} // namespace

class TestConnections : public QObject
{
    Q_OBJECT

    std::unique_ptr<OwnServer> m_server;
    std::unique_ptr<FreshDatabase> m_db;
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;
    std::unique_ptr<TKAVIDataWrapper> m_wrapper;

    QStringList spec() const { return TestSupport::raceSpec(*m_db).split(QLatin1Char('|')); }

    QString value(const QString &sql) { return m_server->value(m_db->database(), sql); }

    void newWorkstation(const QStringList &db)
    {
        DataWrapper = nullptr;
        m_wrapper = std::make_unique<TKAVIDataWrapper>();
        DataWrapper = m_wrapper.get();
        activateWorkstation(*m_wrapper, db);
    }

    QString storedCount() { return value("SELECT COUNT(*) FROM M_COMPLAINT"); }

    // What captures store: events, their second rows, audit rows.
    QList<int> storedRows()
    {
        return {storedCount().toInt(), value("SELECT COUNT(*) FROM M_COMPLAINT2").toInt(),
                value("SELECT COUNT(*) FROM K_SYSTEM_AUDIT").toInt()};
    }

    // Captures slowed by a trigger, so that the server can be lost in the middle.
    void slowCaptures()
    {
        QCOMPARE(value("CREATE TRIGGER SLOW_SAVE BEFORE INSERT ON M_COMPLAINT3 FOR EACH ROW "
                       "SET @slept = SLEEP(3)"),
                 QString());
    }

    // After a capture lost with the server: nothing half-written (neither the
    // event's rows nor its audit row), and the next capture and read work.
    void capturesAgain(const QList<int> &before, const QString &name)
    {
        QCOMPARE(value("DROP TRIGGER SLOW_SAVE"), QString());
        QCOMPARE(storedRows(), before);
        m_messages->clear();
        QVERIFY(captureComplaint(name) > 0);
        QCOMPARE(TestSupport::readRows("SELECT COUNT(*) FROM M_COMPLAINT", 1),
                 (QList<QStringList>{{QString::number(before.value(0) + 1)}}));
        QCOMPARE(m_messages->texts(), QStringList());
    }

private Q_SLOTS:
    void initTestCase()
    {
        START_OWN_SERVER(m_server, 151);
        m_db = std::make_unique<FreshDatabase>(true);
        QVERIFY2(m_db->error().isEmpty(), qPrintable(m_db->error()));
        UserCode = "ADMIN";
    }

    void init()
    {
        m_server->resume();
        if (!m_server->pid())
            QVERIFY(m_server->start());
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        newWorkstation(spec());
    }

    void cleanup()
    {
        DataWrapper = nullptr;
        m_wrapper.reset();
        m_messages.reset();
    }

    void cleanupTestCase()
    {
        m_db.reset();
        m_server.reset();
    }

    // A workstation opens only the connections its work needs: a capture the
    // general one and the one of the rating lookup, not all five.
    void connectionsOpenWhenFirstUsed()
    {
        QVERIFY(DataWrapper->Connections[0]->Connected());
        for (int i : {1, 2, 3, 6})
            QVERIFY(!DataWrapper->Connections[i]->Connected());
        QVERIFY(captureComplaint("Ann") > 0);
        QVERIFY(DataWrapper->Connections[2]->Connected());
        for (int i : {1, 3, 6})
            QVERIFY2(!DataWrapper->Connections[i]->Connected(), qPrintable(QString::number(i)));
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // Forty workstation processes capture at once on a server with the
    // default connection limit: every capture stored once, none refused.
    void manyWorkstationsCaptureAtOnce()
    {
        const int before = storedCount().toInt();
        const QString failure =
            TestSupport::runRaceChildren(TestSupport::raceSpec(*m_db), Workstations, 240000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const int expected = before + Workstations * CapturesEach;
        QCOMPARE(storedCount().toInt(), expected);
        QCOMPARE(value("SELECT COUNT(DISTINCT COMPLAINT_ID) FROM M_COMPLAINT").toInt(), expected);
        QCOMPARE(value("SELECT COUNT(*) FROM M_COMPLAINT3").toInt(), expected);
        qInfo("most connections at once: %s",
              qPrintable(value("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                               "WHERE VARIABLE_NAME = 'MAX_USED_CONNECTIONS'")));
    }

    // A server that takes no more connections, or refuses the log-on, is told
    // in plain words with the driver's text under the details; once connections are
    // free again the next capture is stored without a restart.
    void refusedConnectionIsToldPlainly_data()
    {
        QTest::addColumn<bool>("fill");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("driver");
        QTest::newRow("server full")
            << true << "KAVII"
            << "The database server has reached its connection limit: it takes no more "
               "workstations. The administrator can raise the server's max_connections setting."
            << "Too many connections";
        QTest::newRow("log-on refused")
            << false << "NOBODY"
            << "The database server refused the log-on of user \"NOBODY\". The administrator can "
               "check that user's name, password and rights on the server."
            << "Access denied";
    }

    void refusedConnectionIsToldPlainly()
    {
        QFETCH(bool, fill);
        QFETCH(QString, user);
        QFETCH(QString, headline);
        QFETCH(QString, driver);
        QStringList db = spec();
        db[3] = user;
        DataWrapper = nullptr;
        m_wrapper = std::make_unique<TKAVIDataWrapper>();
        DataWrapper = m_wrapper.get();
        for (int i : {0, 1, 2, 3, 6})
            m_wrapper->Connections[i]->Configure(db[0], db[1], db[2], db[3]);

        const int before = storedCount().toInt();
        QStringList fillers;
        if (fill) {
            const QStringList host = m_server->host().split(':');
            for (int i = 0; i < 400; ++i) {
                const QString name = QStringLiteral("filler-%1").arg(i);
                QSqlDatabase c = QSqlDatabase::addDatabase("QMYSQL", name);
                c.setHostName(host.value(0));
                c.setPort(host.value(1).toInt());
                c.setUserName("KAVII");
                c.setPassword("PRW1580");
                fillers << name;
                if (!c.open()) {
                    QVERIFY2(c.lastError().nativeErrorCode() == "1040",
                             qPrintable(c.lastError().text()));
                    break;
                }
            }
        }
        QCOMPARE(captureComplaint("Refused"), 0);
        const QList<Platform::MessageRequest> shown = m_messages->shown();
        for (const QString &name : std::as_const(fillers)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, headline);
        QVERIFY2(shown.first().details.contains(driver), qPrintable(shown.first().details));
        QCOMPARE(storedCount().toInt(), before);
        if (fill) {
            // Connections free again: the same workstation goes on.
            m_messages->clear();
            QVERIFY(captureComplaint("After") > 0);
            QCOMPARE(m_messages->texts(), QStringList());
            QCOMPARE(storedCount().toInt(), before + 1);
        }
    }

    // After an ordinary restart of the server the first save and the first
    // read work: connections that went with the old server open again.
    void serverRestartedWhileIdle()
    {
        QVERIFY(captureComplaint("Before") > 0);
        TestSupport::readRows("SELECT COUNT(*) FROM M_COMPLAINT", 1);
        const int before = storedCount().toInt();
        m_server->kill(false);
        QVERIFY(m_server->start());
        QVERIFY(captureComplaint("After restart") > 0);
        QCOMPARE(TestSupport::readRows("SELECT COUNT(*) FROM M_COMPLAINT", 1),
                 (QList<QStringList>{{QString::number(before + 1)}}));
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // The server lost in the middle of a save (slowed by a trigger): the save
    // is reported, nothing of it stays; while the server is down each action
    // says so; once it is back the next save and read work.
    void serverLostDuringSave()
    {
        QVERIFY(captureComplaint("Before") > 0);
        slowCaptures();
        const QList<int> before = storedRows();
        const qint64 pid = m_server->pid();
        std::thread killer([pid] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            ::kill(pid_t(pid), SIGKILL);
        });
        const int id = captureComplaint("Lost");
        killer.join();
        m_server->waitGone();
        QCOMPARE(id, 0);
        QCOMPARE(m_messages->texts().size(), 1);
        QCOMPARE(m_messages->lastText(), QString("The database cannot be reached."));
        QVERIFY(!m_messages->lastDetails().isEmpty());

        // Down: a save and a read say so, and stop.
        m_messages->clear();
        QCOMPARE(captureComplaint("While down"), 0);
        QVERIFY_THROWS_EXCEPTION(KDbError,
                                 TestSupport::readRows("SELECT COUNT(*) FROM M_COMPLAINT", 1));
        QCOMPARE(m_messages->texts().size(), 1);
        QCOMPARE(m_messages->lastText(), QString("The database cannot be reached."));
        QVERIFY(!m_messages->lastDetails().isEmpty());

        QVERIFY(m_server->start());
        capturesAgain(before, "Back");
    }

    // The server stops answering (SIGSTOP, as a hung host or a network that
    // drops packets) in the middle of a capture, or before a read: each gives
    // up within the time limit in plain words with the driver's text under
    // the details, and nothing of the capture is stored. Once the server goes on,
    // the next capture and read work without a restart.
    void serverHungDuringCapture()
    {
        QVERIFY(captureComplaint("Before") > 0);
        slowCaptures();
        const QList<int> before = storedRows();
        const QString noAnswer = "The database server does not answer: it may be hung, or the "
                                 "network to it may be down. Try again in a moment.";
        TestSupport::ServerHang hang(*m_server, 1000, 60000);
        QElapsedTimer waited;
        waited.start();
        const int id = captureComplaint("Hung");
        qint64 ms = waited.elapsed();
        qInfo("the capture gave up after %lld ms", ms);
        QCOMPARE(id, 0);
        QCOMPARE(m_messages->texts().size(), 1);
        QCOMPARE(m_messages->lastText(), noAnswer);
        QVERIFY2(m_messages->lastDetails().contains("Lost connection"),
                 qPrintable(m_messages->lastDetails()));
        QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString("waited %1 ms").arg(ms)));

        // Still hung: a read on a connection that must connect anew (1) and
        // on one left open (2) give up in time too.
        QVERIFY(!DataWrapper->Connections[1]->Connected());
        QVERIFY(DataWrapper->Connections[2]->Connected());
        for (int connection : {1, 2}) {
            TKAVIQuery q;
            q.Conn = q.ExecConnection = DataWrapper->Connections[connection];
            waited.restart();
            QString text = "answered";
            try {
                q.FirstString("SELECT COUNT(*) FROM M_COMPLAINT");
            } catch (const KDbError &error) {
                text = error.text();
            }
            ms = waited.elapsed();
            qInfo("a read on connection %d gave up after %lld ms", connection, ms);
            QCOMPARE(text, noAnswer);
            QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString("waited %1 ms").arg(ms)));
        }
        hang.end();
        capturesAgain(before, "After hang");
    }

    // The server answers the capture's first statements slowly, then stops
    // answering: the capture still gives up within the time limit as a
    // whole, though one answer alone may be waited for longer than what is
    // left of it, and nothing is stored.
    void serverHungLateInCapture()
    {
        QVERIFY(captureComplaint("Before late hang") > 0);
        QCOMPARE(value("CREATE TRIGGER SLOW_FIRST BEFORE INSERT ON M_COMPLAINT FOR EACH ROW "
                       "SET @slept = SLEEP(4)"),
                 QString());
        slowCaptures();
        const QList<int> before = storedRows();
        TestSupport::ServerHang hang(*m_server, 5000, 60000);
        QElapsedTimer waited;
        waited.start();
        const int id = captureComplaint("Hung late");
        const qint64 ms = waited.elapsed();
        qInfo("the capture gave up after %lld ms", ms);
        QCOMPARE(id, 0);
        QCOMPARE(m_messages->texts(),
                 QStringList{"The database server does not answer: it may be hung, or the "
                             "network to it may be down. Try again in a moment."});
        QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString("waited %1 ms").arg(ms)));
        hang.end();
        QCOMPARE(value("DROP TRIGGER SLOW_FIRST"), QString());
        capturesAgain(before, "After late hang");
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return TestSupport::runWorkstation(child, CapturesEach);
    TestConnections test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_connections.moc"
