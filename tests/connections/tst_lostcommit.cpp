#include "data/DataMod.h"
#include "data/GParm.h"
#include "editors/DasHandOff.h"
#include "editors/incident/UpdAssets.h"
#include "editors/incident/UpdInsurance.h"
#include "main/CaptureComplaint.h"
#include "main/EventListActions.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "procedures/DASconf.h"
#include "procedures/DASedit.h"
#include "procedures/DASrsn.h"
#include "procedures/DasRequests.h"
#include "procedures/PrintL3.h"
#include "services/CaptureProtocol.h"
#include "services/SendEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LossyLink.h"
#include "tests/support/OwnServer.h"
#include "tests/support/Race.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/Workstation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <utility>

using TestSupport::activateWorkstation;
using TestSupport::captureComplaint;
using TestSupport::FreshDatabase;
using TestSupport::OwnServer;

namespace {

// The parent of the children spawned here.
constexpr int SpawnParent = 40001;

int pendingShownChecks = 0;

// Runs act once dialog is the open modal window (nested dialogs included).
void whenShown(QDialog *dialog, const std::function<void()> &act, int tries = 400)
{
    ++pendingShownChecks;
    QTimer::singleShot(0, [=] {
        --pendingShownChecks;
        if (QApplication::activeModalWidget() == dialog && dialog->isVisible()) {
            act();
            return;
        }
        if (tries > 0)
            whenShown(dialog, act, tries - 1);
    });
}

// Lets every check whenShown scheduled run or give up.
void drainShownChecks()
{
    while (pendingShownChecks > 0)
        QCoreApplication::processEvents();
}

} // namespace

// A capture whose COMMIT gets no answer: the server is stopped (SIGSTOP), the
// connection cut right before the COMMIT goes out, or the server's answer to
// it lost on the way back. The server may have carried the COMMIT out, so the
// user is told what a new connection finds: saved, not saved, or not known
// while the server cannot be reached; never to try again for an event that
// may be stored.
class TestLostCommit : public QObject
{
    Q_OBJECT

    std::unique_ptr<OwnServer> m_server;
    std::unique_ptr<FreshDatabase> m_db;
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;
    std::unique_ptr<TKAVIDataWrapper> m_wrapper;
    std::unique_ptr<TestSupport::ServerHang> m_hang;
    // The workstation reaches the server through it.
    std::unique_ptr<TestSupport::LossyLink> m_link;
    // A connection of the test's own holding a global read lock, as a backup
    // does: COMMITs wait for it.
    QString m_readLock;

    QString value(const QString &sql) { return m_server->value(m_db->database(), sql); }
    // The subject of the message being queued, a new one for each.
    QString m_mailSubject;

    // Events, their second rows, audit rows.
    QList<int> storedRows()
    {
        return {value("SELECT COUNT(*) FROM M_COMPLAINT").toInt(),
                value("SELECT COUNT(*) FROM M_COMPLAINT2").toInt(),
                value("SELECT COUNT(*) FROM K_SYSTEM_AUDIT").toInt()};
    }

    static QList<int> plusOne(QList<int> rows)
    {
        for (int &n : rows)
            ++n;
        return rows;
    }

    // The workstation's connection that is saving cut by the server, as a
    // network that drops it: the transaction goes with it.
    void cutWorkstationConnection()
    {
        TKAVIConnection *saving = nullptr;
        for (TKAVIConnection *connection : DataWrapper->Connections)
            if (connection && connection->InTransaction())
                saving = connection;
        QVERIFY(saving);
        QSqlQuery q(saving->database());
        QVERIFY(q.exec("SELECT CONNECTION_ID()") && q.next());
        QCOMPARE(value("KILL CONNECTION " + q.value(0).toString()), QString());
    }

    // Takes the global read lock, or gives it back (its connection ends).
    void holdCommits(bool on)
    {
        if (!on) {
            if (!m_readLock.isEmpty())
                QSqlDatabase::removeDatabase(std::exchange(m_readLock, QString()));
            return;
        }
        m_readLock = "read-lock";
        QSqlDatabase db = QSqlDatabase::addDatabase("QMYSQL", m_readLock);
        db.setHostName(m_server->host().section(':', 0, 0));
        db.setPort(m_server->host().section(':', 1).toInt());
        db.setUserName("KAVII");
        db.setPassword("PRW1580");
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        QVERIFY2(q.exec("FLUSH TABLES WITH READ LOCK"), qPrintable(q.lastError().text()));
    }

    // The next COMMIT's answer goes missing: "cut" cuts the connection right
    // before it is sent, "hang MS" stops the server then and lets it go on
    // MS later (or at m_hang.reset()), "lose" drops the server's answer to it,
    // "lose, out of reach" also turns away the connections that follow, and
    // "hold" keeps the COMMIT waiting for a global read lock (holdCommits),
    // and "lose, taken" has a queue reader delete the queued mail meanwhile.
    // "late, ..." sends the COMMIT 7 s into the save (slow statements, or
    // tries run again), then loses its answer as the rest says.
    void loseNextCommitAnswer(QString how)
    {
        const bool late = how.startsWith("late, ");
        if (late)
            how = how.mid(6);
        KTransaction::BeforeCommitForTests = [this, how, late] {
            if (late)
                QThread::msleep(7000);
            if (how == "cut") {
                cutWorkstationConnection();
                return;
            }
            if (how == "hold") {
                holdCommits(true);
                return;
            }
            if (how.startsWith("lose")) {
                std::function<void()> reader;
                if (how.contains("taken"))
                    // On the link's thread: a failure shows in the rows counted.
                    reader = [this] {
                        const QString error =
                            value("DELETE FROM M_EMAIL WHERE SUBJECT = '" + m_mailSubject + "'");
                        if (!error.isEmpty())
                            qWarning("the reader could not take the row: %s", qPrintable(error));
                    };
                m_link->loseNextAnswer(how.contains("out of reach"), reader);
                return;
            }
            m_server->pause();
            m_hang = std::make_unique<TestSupport::ServerHang>(*m_server, 0,
                                                               how.section(' ', 1).toInt());
        };
    }

    // The rest of assetWriteFoundOut once the first write came back: what
    // the user was told, what is stored, and the write the message allows.
    void thenAgain(const QString &how, const QString &write, const QString &told, bool done,
                   const QString &failure, const std::function<QStringList()> &state,
                   const QStringList &stored, const std::function<void()> &again,
                   const QStringList &afterAgain)
    {
        m_hang.reset();
        if (how.startsWith("lose"))
            QVERIFY(m_link->answerLost());
        m_link->turnAway(false);
        if (told.isEmpty()) {
            QVERIFY2(done, qPrintable(failure));
            QCOMPARE(failure, QString());
        } else {
            QVERIFY(!done);
            QVERIFY2(failure.startsWith(told), qPrintable(failure));
            QVERIFY2(!failure.contains("Try again", Qt::CaseInsensitive), qPrintable(failure));
            if (write == "add" && how.contains("out of reach"))
                QVERIFY2(failure.contains("asset list"), qPrintable(failure));
        }
        QTRY_COMPARE_WITH_TIMEOUT(state(), stored, 10000);
        if (done)
            return;
        // What the message allows: OK again (Delete again, the event's
        // Update), once the server answers. The asset is stored once, as
        // typed.
        m_messages->clear();
        again();
        if (write != "delete in the editor")
            QCOMPARE(m_messages->texts(), QStringList());
        QCOMPARE(state(), afterAgain);
    }

private Q_SLOTS:
    void initTestCase()
    {
        START_OWN_SERVER(m_server, 151);
        m_db = std::make_unique<FreshDatabase>(true);
        QVERIFY2(m_db->error().isEmpty(), qPrintable(m_db->error()));
        UserCode = "ADMIN";
        m_link = std::make_unique<TestSupport::LossyLink>(m_server->host());
        QVERIFY2(m_link->error().isEmpty(), qPrintable(m_link->error()));
    }

    void init()
    {
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        DataWrapper = nullptr;
        m_wrapper = std::make_unique<TKAVIDataWrapper>();
        DataWrapper = m_wrapper.get();
        QStringList spec = TestSupport::raceSpec(*m_db).split(QLatin1Char('|'));
        spec[1] = m_link->host();
        activateWorkstation(*m_wrapper, spec);
        // A first capture opens every connection a capture needs.
        QVERIFY(captureComplaint("Before") > 0);
        QCOMPARE(m_messages->texts(), QStringList());
    }

    void cleanup()
    {
        KTransaction::BeforeCommitForTests = nullptr;
        m_hang.reset();
        m_server->resume();
        holdCommits(false);
        m_link->turnAway(false);
        DataWrapper = nullptr;
        m_wrapper.reset();
        m_messages.reset();
    }

    void cleanupTestCase()
    {
        m_db.reset();
        m_link.reset();
        m_server.reset();
    }

    void lostAnswerIsFoundOut_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        // Cut before the COMMIT arrives: the server rolls back.
        QTest::newRow("connection cut: not saved")
            << "cut" << false
            << "The event was not saved: the database server's answer was lost, and the event "
               "is not in the database. Nothing was stored; please press Add again.";
        // The COMMIT carried out, its answer lost on the way back: found.
        QTest::newRow("answer lost: saved") << "lose" << true << "";
        // Carried out, and the server out of reach when the workstation looks.
        QTest::newRow("answer lost, server out of reach: unknown")
            << "lose, out of reach" << true
            << "It is not known whether the event was saved: the connection to the database "
               "server was cut and the server cannot be reached to check. Its case number is "
               "NTH01";
        // Stopped past the time limit, going on while the workstation looks:
        // the COMMIT waiting for the server is carried out, and found.
        QTest::newRow("server hung, back in time to look: saved")
            << TestSupport::backInTimeToLook() << true << "";
        // Still stopped when the workstation looks: not known. Once it goes
        // on, the COMMIT is carried out: the event is there.
        QTest::newRow("server hung while looking: unknown")
            << "hang 40000" << true
            << "It is not known whether the event was saved: the database server did not "
               "answer in time and cannot be reached to check. Its case number is NTH01";
        // Sent late in the save: its answer and the look get what is left.
        QTest::newRow("sent late, server hung while looking: unknown")
            << "late, hang 40000" << true
            << "It is not known whether the event was saved: the database server did not "
               "answer in time and cannot be reached to check. Its case number is NTH01";
        // The server reachable, the COMMIT held back by a backup's lock with
        // the event's rows still locked: the look does not wait for them.
        QTest::newRow("commit held back by a read lock: unknown")
            << "hold" << false
            << "It is not known whether the event was saved: the database server still holds "
               "the save and has not finished it. Its case number is NTH01";
    }

    void lostAnswerIsFoundOut()
    {
        QFETCH(QString, how);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        const QList<int> before = storedRows();
        loseNextCommitAnswer(how);
        QElapsedTimer waited;
        waited.start();
        const int id = captureComplaint("Lost answer");
        const qint64 ms = waited.elapsed();
        qInfo("the capture was told after %lld ms", ms);
        // The whole wait, the look for the rows included.
        QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString::number(ms)));
        const QStringList shown = m_messages->texts();
        if (told.isEmpty()) {
            QVERIFY2(id > 0, qPrintable(shown.join('\n')));
            QCOMPARE(shown, QStringList());
        } else {
            QCOMPARE(id, 0);
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(told), qPrintable(shown.first()));
            QVERIFY2(!shown.first().contains("Try again", Qt::CaseInsensitive),
                     qPrintable(shown.first()));
        }
        m_hang.reset();
        holdCommits(false);
        if (how.startsWith("lose"))
            QVERIFY(m_link->answerLost());
        m_link->turnAway(false);
        // What the user was told is what is stored (the server may take a
        // moment to carry out the COMMIT it kept). A COMMIT held back until
        // its client went away may be carried out or not: whole, or nothing.
        const QList<int> expected = stored ? plusOne(before) : before;
        if (how == "hold") {
            const QList<int> after = storedRows();
            QVERIFY2(after == before || after == plusOne(before),
                     qPrintable(QString::number(after.first())));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(storedRows(), expected, 10000);
        }

        // Add again after "not known" looks for the event first: found,
        // nothing is stored twice.
        if (told.startsWith("It is not known")) {
            m_messages->clear();
            captureComplaint("Again");
            if (how != "hold") {
                QCOMPARE(m_messages->texts().size(), 1);
                QVERIFY2(m_messages->texts().first().startsWith("The event was saved by the "
                                                                "earlier Add"),
                         qPrintable(m_messages->texts().first()));
                QCOMPARE(storedRows(), expected);
            }
        }
        // The workstation goes on without a restart.
        m_messages->clear();
        QVERIFY(captureComplaint("After") > 0);
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // A main capture told "not known" (one event, or two in one capture as
    // the damage + first-aid pair): the next Add looks for it first, stores
    // nothing again, names it and sends the notices its save would have sent,
    // once; the Add after that stores a new event.
    void mainCaptureUnknownIsLookedFor_data()
    {
        QTest::addColumn<int>("events");
        QTest::newRow("complaint") << 1;
        QTest::newRow("two events in one capture") << 2;
    }

    void mainCaptureUnknownIsLookedFor()
    {
        QFETCH(int, events);
        GlobalParams = new CParm;
        frmKSendEmail = new TfrmKSendEmail;
        GlobalParams->UseKEmailServiceFlag = true; // notices go to the mail queue
        GlobalParams->UseEmailFlag = true;
        GlobalParams->AlertOICFlag = true;
        auto add = [&] {
            bool saved = false;
            Platform::guarded([&] {
                const TComplaintDraft d = TestSupport::workstationComplaint("Looked for");
                const TCaptureStamp stamp = CaptureStamp(QString());
                saved = RunCapture("complaint", [&] {
                    for (int i = 0; i < events; ++i) {
                        QString caseNumber;
                        const int id = InsertComplaintMainRow(d, stamp, caseNumber);
                        LastCapturedEvent()->SuccessText = "Logged: ";
                        WriteComplaintTexts(id, d);
                        WriteComplaintParts(id, d, stamp, TAttachedFiles());
                    }
                });
            });
            return saved;
        };
        auto complaints = [&] { return value("SELECT COUNT(*) FROM M_COMPLAINT").toInt(); };
        auto mails = [&] { return value("SELECT COUNT(*) FROM M_EMAIL").toInt(); };
        // What one save sends, counted from a save whose answer comes.
        int mailsBefore = mails();
        QVERIFY(add());
        const int noticesPerSave = mails() - mailsBefore;
        QVERIFY(noticesPerSave >= events);

        const int before = complaints();
        mailsBefore = mails();
        m_messages->clear();
        loseNextCommitAnswer("lose, out of reach");
        QVERIFY(!add());
        QVERIFY(m_link->answerLost());
        m_link->turnAway(false);
        const QString told = m_messages->texts().join('\n');
        QVERIFY2(told.startsWith(events > 1 ? "It is not known whether the events were saved"
                                            : "It is not known whether the event was saved"),
                 qPrintable(told));
        QTRY_COMPARE_WITH_TIMEOUT(complaints(), before + events, 10000);
        QCOMPARE(mails(), mailsBefore);
        QStringList cases;
        for (const QString &caseNumber : value(QString("SELECT GROUP_CONCAT(CaseNo ORDER BY "
                                                       "COMPLAINT_ID) FROM (SELECT * FROM "
                                                       "M_COMPLAINT ORDER BY COMPLAINT_ID DESC "
                                                       "LIMIT %1) c")
                                                   .arg(events))
                                             .split(','))
            cases << caseNumber;
        for (const QString &caseNumber : std::as_const(cases))
            QVERIFY2(told.contains(caseNumber), qPrintable(told));

        // Add again: found, nothing stored again, its notices sent once.
        m_messages->clear();
        QVERIFY(add());
        QCOMPARE(m_messages->texts().value(0), SpawnFoundStoredText(cases));
        QCOMPARE(complaints(), before + events);
        QCOMPARE(mails(), mailsBefore + noticesPerSave);
        // The Add after that is a new capture: one more save, its notices.
        m_messages->clear();
        QVERIFY(add());
        QCOMPARE(m_messages->texts().value(0),
                 "Logged: " + cases.value(0).left(5) +
                     QString::number(cases.last().mid(5).toInt() + 1));
        QCOMPARE(complaints(), before + 2 * events);
        QCOMPARE(mails(), mailsBefore + 2 * noticesPerSave);
        TestSupport::DeleteForms(frmKSendEmail, GlobalParams);
    }

    // "Not known", then Add with another event on the page (a main capture,
    // or a spawned child's form): the earlier event is found and told all
    // the same, and the user is asked whether to store the page as another
    // event. Yes stores it once; No stores nothing, and the page (or the
    // child's form, still open) keeps it for the next Add.
    void changedPageAfterNotKnown_data()
    {
        QTest::addColumn<bool>("child");
        QTest::addColumn<int>("answer");
        QTest::newRow("main capture, stored") << false << int(Platform::Yes);
        QTest::newRow("main capture, not stored") << false << int(Platform::No);
        QTest::newRow("spawned child, stored") << true << int(Platform::Yes);
        QTest::newRow("spawned child, not stored") << true << int(Platform::No);
    }

    void changedPageAfterNotKnown()
    {
        QFETCH(bool, child);
        QFETCH(int, answer);
        GlobalParams = new CParm;
        frmKSendEmail = new TfrmKSendEmail;
        GlobalParams->UseKEmailServiceFlag = true; // notices go to the mail queue
        GlobalParams->UseEmailFlag = true;
        auto forms = qScopeGuard([] { TestSupport::DeleteForms(frmKSendEmail, GlobalParams); });
        std::unique_ptr<TSpawnScope> scope;
        bool closed = false;
        if (child)
            scope = std::make_unique<TSpawnScope>(SpawnParent, "M_COMPLAINT", "COMPLAINT_ID",
                                                  [&] { closed = true; });
        auto add = [&](const QString &surname) {
            bool saved = false;
            Platform::guarded([&] {
                TComplaintDraft d = TestSupport::workstationComplaint("Changed page");
                d.Surname = surname;
                const TCaptureStamp stamp = CaptureStamp(QString());
                saved = RunCapture("complaint",
                                   [&] {
                                       QString caseNumber;
                                       const int id = InsertComplaintMainRow(d, stamp, caseNumber);
                                       LastCapturedEvent()->SuccessText = "Logged: ";
                                       WriteComplaintTexts(id, d);
                                       WriteComplaintParts(id, d, stamp, TAttachedFiles());
                                   },
                                   {"EditComSurname=" + surname});
            });
            return saved;
        };
        auto stored = [&](const QString &surname) {
            return value(QString("SELECT COUNT(*) FROM M_COMPLAINT WHERE ComplainantSurname = "
                                 "'%1'%2")
                             .arg(surname, child ? QString(" AND Parent_ID = %1").arg(SpawnParent)
                                                 : QString()))
                .toInt();
        };
        const QString first = "Lee" + QString::number(answer) + (child ? "c" : "m");
        const QString second = "Moss" + QString::number(answer) + (child ? "c" : "m");
        loseNextCommitAnswer("lose, out of reach");
        QVERIFY(!add(first));
        QVERIFY(m_link->answerLost());
        m_link->turnAway(false);
        QTRY_COMPARE_WITH_TIMEOUT(stored(first), 1, 10000);

        m_messages->clear();
        // The earlier event's box and its notice's, then the question.
        m_messages->answerNext(Platform::Ok);
        m_messages->answerNext(Platform::Ok);
        m_messages->answerNext(answer);
        const bool saved = add(second);
        const QString caseNumber = value(QString("SELECT CaseNo FROM M_COMPLAINT WHERE "
                                                 "ComplainantSurname = '%1'")
                                             .arg(first));
        QCOMPARE(m_messages->texts().mid(0, 3),
                 QStringList({SpawnFoundStoredText({caseNumber}), "Email was sent.",
                              CaptureAnotherEventQuestion({caseNumber})}));
        QCOMPARE(m_messages->shown().value(2).kind, Platform::MessageKind::Confirmation);
        QCOMPARE(saved, answer == Platform::Yes);
        QCOMPARE(stored(first), 1);
        QCOMPARE(stored(second), answer == Platform::Yes ? 1 : 0);
        // The child's form stays open with what it holds.
        QVERIFY(!closed);
        // Done with: the next Add stores what the page holds, once.
        if (answer == Platform::No) {
            QVERIFY(add(second));
            QCOMPARE(stored(second), 1);
        }
    }

    // The other numbered writes are stored the same way: a procedure request,
    // a controlled copy's number and a message in the mail queue. Found
    // stored, the write goes on as saved; found missing, nothing of it is
    // there and the user is told so; not known, the user is told that.
    void numberedWriteFoundOut_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        const QString notSaved = "The changes were not saved: the database server's answer to the "
                                 "save was lost, and they are not in the database.";
        const QString unknown = "It is not known whether the changes were saved";
        // Only the queued row, which readers take, can be looked for.
        const QString queueUnknownCut =
            "It is not known whether the email was queued: the connection to the database "
            "server was cut. If it was, the mail service sends it; sending it again may send it "
            "twice.";
        for (const char *write : {"request", "copy"}) {
            QTest::addRow("%s, connection cut: not saved", write)
                << write << "cut" << false << notSaved;
            QTest::addRow("%s, answer lost: saved", write) << write << "lose" << true << "";
            QTest::addRow("%s, answer lost, out of reach: unknown", write)
                << write << "lose, out of reach" << true << unknown;
        }
        QTest::newRow("request, server hung, back in time to look: saved")
            << "request" << TestSupport::backInTimeToLook() << true << "";
        // The mail form's own words follow what SendMail reports.
        QTest::newRow("mail, connection cut: not queued")
            << "mail"
            << "cut" << false << "ERROR SAVING EMAIL. " + notSaved;
        QTest::newRow("mail, answer lost: queued") << "mail"
                                                   << "lose" << true << "";
        QTest::newRow("mail, answer lost, out of reach: unknown")
            << "mail"
            << "lose, out of reach" << true
            << "ERROR SAVING EMAIL. It is not known whether the email was queued: the "
               "connection to the database server was cut and the server cannot be reached to "
               "check. If it was, the mail service sends it; sending it again may send it twice.";
        // A queue reader (another workstation, the mail service) sends and
        // deletes the queued row before the workstation looks: its audit row,
        // written with it, still tells that it was queued.
        QTest::newRow("mail, answer lost, row taken by a reader: queued")
            << "mail"
            << "lose, taken" << false << "";
        // A send that failed queues the message without an audit row: only
        // the queued row can be looked for, and its absence proves nothing.
        QTest::newRow("failed send, answer lost, row taken by a reader: unknown")
            << "failed send"
            << "lose, taken" << false << "ERROR SAVING EMAIL. " + queueUnknownCut;
        QTest::newRow("failed send, connection cut: unknown")
            << "failed send"
            << "cut" << false << "ERROR SAVING EMAIL. " + queueUnknownCut;
        // Still stopped when the workstation looks: not known, told within
        // the 15 s, its audit writes included. Once the server goes on, the
        // COMMIT is carried out: queued, with its "Email Saved" row only.
        QTest::newRow("mail, server stopped on the COMMIT: told within 15 s, one audit outcome")
            << "mail"
            << "hang 40000" << true
            << "ERROR SAVING EMAIL. It is not known whether the email was queued: the database "
               "server did not answer in time and cannot be reached to check.";
        // The COMMIT held back by a backup's lock: not known; whole or
        // nothing once the lock goes, never an "Email failed" row beside it.
        QTest::newRow("mail, commit held back by a read lock: told within 15 s, one audit outcome")
            << "mail"
            << "hold" << false
            << "ERROR SAVING EMAIL. It is not known whether the email was queued: the database "
               "server still holds the save and has not finished it.";
        // "Flag Event as Deleted" commits alone: flagged, not flagged, or not known.
        QTest::newRow("flag, connection cut: not flagged")
            << "flag"
            << "cut" << false
            << "The event was not flagged as deleted: the database server's answer was lost, and "
               "the flag is not in the database.";
        QTest::newRow("flag, answer lost: flagged") << "flag"
                                                    << "lose" << true << "";
        QTest::newRow("flag, answer lost, out of reach: unknown")
            << "flag"
            << "lose, out of reach" << true
            << "It is not known whether the event was flagged as deleted: the connection to the "
               "database server was cut and the server cannot be reached to check.";
        // A child event, the damage + first-aid pair and a change request whose
        // outcome is not known name their numbers; the next Add (OK) looks for
        // them first and stores nothing again where they are there, and
        // stores them anew where they are not.
        const QString spawnUnknown =
            "It is not known whether the event was saved: the connection to the database server "
            "was cut and the server cannot be reached to check. Its case number is NTH01";
        QTest::newRow("spawn, answer lost, out of reach: unknown, Add again stores none")
            << "spawn"
            << "lose, out of reach" << true << spawnUnknown;
        QTest::newRow("spawn pair, answer lost, out of reach: unknown, Add again stores none")
            << "spawn pair"
            << "lose, out of reach" << true
            << "It is not known whether the events were saved: the connection to the database "
               "server was cut and the server cannot be reached to check. Their case numbers are "
               "NTH01";
        QTest::newRow("spawn, unknown and not there: Add again stores it")
            << "spawn gone"
            << "lose, out of reach" << true << spawnUnknown;
        QTest::newRow("request editor, answer lost, out of reach: unknown, OK again stores none")
            << "request editor"
            << "lose, out of reach" << true
            << "It is not known whether the request was saved: the connection to the database "
               "server was cut and the server cannot be reached to check. Its number is DAS-";
        QTest::newRow("change request, answer lost, out of reach: unknown, OK again stores none")
            << "change request"
            << "lose, out of reach" << true
            << "It is not known whether the request was saved: the connection to the database "
               "server was cut and the server cannot be reached to check. Its number is DAS-";
    }

    void numberedWriteFoundOut()
    {
        QFETCH(QString, write);
        QFETCH(QString, how);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        const bool spawnWrite = write.startsWith("spawn");
        const bool editorWrite = write == "request editor" || write == "change request";
        const QString table = write == "request" || editorWrite ? "K_DAS_V4"
                              : write == "copy"                 ? "K_PROC_CONTROL"
                              : write == "flag"                 ? "M_COMPLAINT WHERE ISDEL='Y'"
                              : spawnWrite
                                  ? QString("M_COMPLAINT WHERE Parent_ID=%1").arg(SpawnParent)
                                  : "M_EMAIL";
        // Rows one write stores: the damage + first-aid pair stores two events.
        const int rowsPerWrite = write == "spawn pair" ? 2 : 1;
        auto count = [&] { return value("SELECT COUNT(*) FROM " + table).toInt(); };
        value("UPDATE M_COMPLAINT SET ISDEL='N'");
        const int flagged = value("SELECT MAX(COMPLAINT_ID) FROM M_COMPLAINT").toInt();
        std::unique_ptr<TSpawnScope> spawnScope;
        bool spawnClosed = false;
        if (spawnWrite)
            spawnScope = std::make_unique<TSpawnScope>(SpawnParent, "M_COMPLAINT", "COMPLAINT_ID",
                                                       [&] { spawnClosed = true; });
        // One press of a child's Add: one event, or the pair in one capture.
        auto addChild = [&] {
            bool saved = false;
            Platform::guarded([&] {
                const TComplaintDraft d = TestSupport::workstationComplaint("Spawned");
                const TCaptureStamp stamp = CaptureStamp(QString());
                saved = RunCapture("complaint", [&] {
                    for (int i = 0; i < rowsPerWrite; ++i) {
                        QString caseNumber;
                        const int id = InsertComplaintMainRow(d, stamp, caseNumber);
                        WriteComplaintTexts(id, d);
                        WriteComplaintParts(id, d, stamp, TAttachedFiles());
                    }
                });
            });
            return saved;
        };
        // The change request editor as its callers show it: OK, and OK again
        // once the server can be reached, in one showing.
        QTemporaryDir work;
        WorkFolder = work.path() + "/";
        QStringList toldFirst, toldAgain;
        QString confirmed;
        int raised = -1;
        auto answerReason = [] {
            frmDASrsn->dfReason->setText("Why");
            frmDASrsn->fnOK->click();
        };
        auto okTwice = [&] {
            frmDASedit->FnOK->click();
            toldFirst = m_messages->texts();
            m_link->turnAway(false);
            m_messages->clear();
            if (write == "change request") {
                // Asked again only where the earlier request is not looked for.
                whenShown(frmDASrsn, answerReason);
                whenShown(frmDASconf, [&] {
                    confirmed = frmDASconf->dfCaseNo->text();
                    frmDASconf->FnNo->click();
                });
            }
            frmDASedit->FnOK->click();
            toldAgain = m_messages->texts();
            if (frmDASedit->isVisible())
                frmDASedit->FnCancel->click();
        };
        auto audits = [&](const char *action) {
            return value(QString("SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone = '%1'")
                             .arg(action))
                .toInt();
        };
        const int before = count();
        const int savedBefore = audits("Email Saved");
        const int failedBefore = audits("Email failed");
        GlobalParams = new CParm;
        frmKSendEmail = new TfrmKSendEmail;
        GlobalParams->UseKEmailServiceFlag = true;
        if (editorWrite) {
            frmDASedit = new TfrmDASedit;
            frmDASrsn = new TfrmDASrsn;
            frmDASconf = new TfrmDASconf;
            value("DELETE FROM K_USRCOM_V4");
            value("DELETE FROM K_DASCOM");
            value("INSERT INTO K_USRCOM_V4 VALUES ('NEW', 'REV1')");
            value("INSERT INTO K_USRCOM_V4 VALUES ('QC', 'M1')");
            value("INSERT INTO K_DASCOM VALUES ('QC', 'QMS', 'OPS', 'CLN', ' ')");
        }
        TfrmPrintL3 layout;
        layout.DocumentKey = "QUA-LOST-1";
        loseNextCommitAnswer(how);
        bool done = false;
        QString failure;
        QElapsedTimer waited;
        waited.start();
        try {
            if (write == "request") {
                TDasStoredRequest r;
                r.TheUserID = "ADMIN";
                r.Datum = {2024, 3, 10};
                r.Comm = "NEW";
                r.Title = "Lost answer";
                r.Checks = {{"REV1", 0, "[new request]"}};
                const int n = DasRequests::StoreRequest(r, "doc");
                done =
                    n > 0 && value(QString("SELECT Title FROM K_DAS_V4 WHERE ReqNo=%1").arg(n)) ==
                                 "Lost answer";
            } else if (write == "flag") {
                try {
                    done = FlagEventDeleted(1, flagged);
                } catch (const KDbError &error) {
                    if (!error.commitAnswerLost())
                        throw;
                    failure = FlagAnswerLostText(error);
                }
            } else if (spawnWrite) {
                done = addChild();
                failure = m_messages->texts().join('\n');
            } else if (write == "request editor") {
                whenShown(frmDASedit, okTwice);
                raised = RaiseNewProcedureRequest({"Lost answer"});
                failure = toldFirst.join('\n');
            } else if (write == "change request") {
                ZoomFullKey = "QMS-OPS-CLN-12";
                DASMode = "NORMAL";
                DASRequest.Title = "Lost change";
                whenShown(frmDASedit, [&] {
                    whenShown(frmDASrsn, answerReason);
                    okTwice();
                });
                raised = frmDASedit->exec() == QDialog::Accepted ? DASConfReqNo : 0;
                DASMode.clear();
                failure = toldFirst.join('\n');
            } else if (write == "copy") {
                const TfrmPrintL3Layout::TDrawnCopy copy = layout.DrawCopy();
                done = value(QString("SELECT CopyNumber FROM K_PROC_CONTROL WHERE ControlID=%1")
                                 .arg(copy.LogId))
                           .toInt() == copy.Number;
            } else {
                const bool queueMode = write == "mail";
                if (!queueMode) {
                    // Nothing listens there: the send fails and the message is queued.
                    GlobalParams->UseKEmailServiceFlag = false;
                    GlobalParams->MailHost = "127.0.0.1";
                    GlobalParams->MailPort = 1;
                }
                static int mails = 0;
                m_mailSubject = QString("Lost answer %1").arg(++mails);
                const bool sent = frmKSendEmail->SendMail("Ann Lee", "ann@example.com",
                                                          "bob@example.com", m_mailSubject, "Body");
                done = frmKSendEmail->Queued;
                QCOMPARE(sent, queueMode && done);
                QCOMPARE(frmKSendEmail->QueueUnknown,
                         told.contains("It is not known whether the email was queued"));
                if (!done) {
                    const QStringList lines = frmKSendEmail->MemoStatus->toPlainText().split('\n');
                    for (const QString &line : lines)
                        if (line.startsWith("ERROR SAVING EMAIL."))
                            failure = line;
                }
            }
        } catch (const KDbError &error) {
            failure = error.text();
        }
        const qint64 ms = waited.elapsed();
        qInfo("the %s was told after %lld ms", qPrintable(write), ms);
        m_hang.reset();
        holdCommits(false);
        if (how.startsWith("lose"))
            QVERIFY(m_link->answerLost());
        m_link->turnAway(false);
        drainShownChecks();
        TestSupport::DeleteForms(frmKSendEmail, frmDASedit, frmDASrsn, frmDASconf, GlobalParams);
        // The whole wait, the look for the rows and the audit writes included
        // (the request editor's time holds its second OK as well).
        if (!editorWrite)
            QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString::number(ms)));
        if (told.isEmpty()) {
            QVERIFY2(done, qPrintable(failure));
        } else {
            QVERIFY(!done);
            QVERIFY2(failure.startsWith(told), qPrintable(failure));
            QVERIFY2(!failure.contains("Try again", Qt::CaseInsensitive), qPrintable(failure));
        }
        if (how == "hold") {
            // Not known: whole or nothing once the lock is gone.
            QTest::qWait(2000);
            QVERIFY(count() == before || count() == before + 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(count(), before + (stored ? rowsPerWrite : 0), 10000);
        }
        if (editorWrite) {
            // OK again found the request: stored once, under the number the
            // user was told, and that is the number the caller keeps.
            const int n = value("SELECT MAX(ReqNo) FROM K_DAS_V4").toInt();
            QVERIFY2(failure.contains(DasRequests::CaseNumberText(n)), qPrintable(failure));
            QCOMPARE(toldAgain, QStringList{DasRequests::RequestFoundStoredText(n)});
            QCOMPARE(raised, n);
            if (write == "change request")
                QCOMPARE(confirmed, DasRequests::CaseNumberText(n));
        }
        if (spawnWrite) {
            const QString children =
                QString("SELECT CaseNo FROM M_COMPLAINT WHERE Parent_ID=%1 ORDER BY COMPLAINT_ID")
                    .arg(SpawnParent);
            QStringList cases;
            for (int i = 0; i < rowsPerWrite; ++i)
                cases << m_server->value(m_db->database(),
                                         children + QString(" LIMIT 1 OFFSET %1").arg(before + i));
            for (const QString &caseNumber : std::as_const(cases))
                QVERIFY2(failure.contains(caseNumber), qPrintable(failure));
            if (write == "spawn gone") {
                // As if the earlier Add had not been stored: its rows go.
                for (const char *part : {"M_COMPLAINT2", "M_COMPLAINT3", "M_COMPLAINT"})
                    value(QString("DELETE FROM %1 WHERE COMPLAINT_ID IN (SELECT COMPLAINT_ID FROM "
                                  "(SELECT COMPLAINT_ID FROM M_COMPLAINT WHERE Parent_ID=%2) c)")
                              .arg(part)
                              .arg(SpawnParent));
                value("DELETE FROM K_SYSTEM_AUDIT WHERE WhatWasDone = 'Spawn Complaint Added'");
            }
            // Add again: found, nothing is stored again, the user is told its
            // case numbers and the form closes; not there, it is stored anew.
            m_messages->clear();
            const bool savedAgain = addChild();
            if (write == "spawn gone") {
                QVERIFY2(savedAgain, qPrintable(m_messages->texts().join('\n')));
                QCOMPARE(m_messages->texts(), QStringList());
                QCOMPARE(count(), 1);
                QVERIFY(!spawnClosed);
            } else {
                QVERIFY(!savedAgain);
                QCOMPARE(m_messages->texts(), QStringList{SpawnFoundStoredText(cases)});
                QCOMPARE(count(), before + rowsPerWrite);
                QVERIFY(spawnClosed);
            }
        }
        if (write == "flag")
            QCOMPARE(
                value(QString("SELECT ISDEL FROM M_COMPLAINT WHERE COMPLAINT_ID=%1").arg(flagged)),
                QString(stored ? "Y" : "N"));
        if (write != "mail" && write != "failed send")
            return;
        // One outcome each: a message queued for the service is stored with
        // its "Email Saved" row; "Email failed" only where it is known that
        // it was not queued, or where its send failed.
        const bool unknown = failure.contains("It is not known whether the email was queued");
        const int saved = how == "hold" ? count() - before : stored || done ? 1 : 0;
        const int failed = write == "failed send" || (!done && !unknown) ? 1 : 0;
        QCOMPARE(audits("Email Saved"), savedBefore + (write == "mail" ? saved : 0));
        QCOMPARE(audits("Email failed"), failedBefore + failed);
    }

    // A print whose copy draw was told as not known, though it was stored:
    // printing again prints that copy (a cancelled print gives it back)
    // rather than drawing another, so no copy is logged that was never printed.
    void printAfterUnknownDrawTakesThatCopy_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("printed") << false;
        QTest::newRow("cancelled") << true;
    }

    void printAfterUnknownDrawTakesThatCopy()
    {
        QFETCH(bool, cancelled);
        const QString numbers = "SELECT GROUP_CONCAT(CopyNumber ORDER BY CopyNumber) FROM "
                                "K_PROC_CONTROL WHERE FullKey = 'QUA-LOST-P'";
        const QString stored =
            "SELECT ControlCopyNumber FROM K_PROC_V4 WHERE FullKey = 'QUA-LOST-P'";
        QCOMPARE(value("DELETE FROM K_PROC_CONTROL WHERE FullKey = 'QUA-LOST-P'"), QString());
        QCOMPARE(value("DELETE FROM K_PROC_V4 WHERE FullKey = 'QUA-LOST-P'"), QString());
        QCOMPARE(value("INSERT INTO K_PROC_V4 (FullKey, Title, ControlCopy, ControlCopyNumber, "
                       "Deleted) VALUES ('QUA-LOST-P', 'Controlled', 'Y', 4, 'N')"),
                 QString());
        GlobalParams = new CParm;
        Platform::RecordingPrinter printer;
        {
            TfrmPrintL3 layout;
            layout.SetupDocumentHeader("Doc", "1", "", "", "QUA-LOST-P", "", "", "", "", "P");
            loseNextCommitAnswer("lose, out of reach");
            QString failure;
            try {
                layout.PrintCopy(nullptr);
            } catch (const KDbError &error) {
                failure = error.text();
            }
            m_link->turnAway(false);
            QVERIFY2(failure.startsWith("It is not known whether the changes were saved"),
                     qPrintable(failure));
            QCOMPARE(printer.jobs().size(), 0);
            QCOMPARE(value(numbers), QString("5"));

            if (cancelled)
                printer.answerNext(Platform::PrintOutcome::Cancelled);
            QCOMPARE(layout.PrintCopy(nullptr), !cancelled);
        }
        TestSupport::DeleteForms(GlobalParams);
        if (cancelled) {
            QCOMPARE(value(numbers), QString());
            QCOMPARE(value(stored), QString("4"));
        } else {
            QCOMPARE(printer.jobs().size(), 1);
            const Platform::DrawItem *label =
                printer.jobs().first().pages.first().find("qrlControlCopy");
            QVERIFY(label);
            QCOMPARE(label->text.section(" / ", 1), QString("5"));
            QCOMPARE(value(numbers), QString("5"));
            QCOMPARE(value(stored), QString("5"));
        }
    }

    // A press after a write told as not known (a copy's draw, a capture)
    // looks for that write before it writes again. The look's statement is
    // cut off after a slow 3 s, and the server hangs as it is sent again:
    // the user is told within the limit, and once the server answers the
    // press finds the earlier write and does not write it again.
    void lookBeforeWriteOnHungServerIsToldInTime_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QByteArray>("look");
        QTest::newRow("copy print") << "copy print" << QByteArray("K_PROC_CONTROL");
        QTest::newRow("capture") << "capture" << QByteArray("Audit_ID=?");
    }

    void lookBeforeWriteOnHungServerIsToldInTime()
    {
        QFETCH(QString, press);
        QFETCH(QByteArray, look);
        const QString numbers = "SELECT GROUP_CONCAT(CopyNumber ORDER BY CopyNumber) FROM "
                                "K_PROC_CONTROL WHERE FullKey = 'QUA-LOST-H'";
        QCOMPARE(value("DELETE FROM K_PROC_CONTROL WHERE FullKey = 'QUA-LOST-H'"), QString());
        QCOMPARE(value("DELETE FROM K_PROC_V4 WHERE FullKey = 'QUA-LOST-H'"), QString());
        QCOMPARE(value("INSERT INTO K_PROC_V4 (FullKey, Title, ControlCopy, ControlCopyNumber, "
                       "Deleted) VALUES ('QUA-LOST-H', 'Controlled', 'Y', 4, 'N')"),
                 QString());
        GlobalParams = new CParm;
        Platform::RecordingPrinter printer;
        const QList<int> before = storedRows();
        {
            TfrmPrintL3 layout;
            layout.SetupDocumentHeader("Doc", "1", "", "", "QUA-LOST-H", "", "", "", "", "P");
            // One press; what it was told, "" where it printed or stored.
            auto act = [&] {
                m_messages->clear();
                if (press == "capture")
                    return captureComplaint("Hung look") > 0 ? QString()
                                                             : m_messages->texts().join('\n');
                try {
                    return layout.PrintCopy(nullptr) ? QString() : QString("not printed");
                } catch (const KDbError &error) {
                    return error.text();
                }
            };
            loseNextCommitAnswer("lose, out of reach");
            QString failure = act();
            m_link->turnAway(false);
            QVERIFY2(failure.startsWith("It is not known whether the"), qPrintable(failure));

            m_link->slowThenCut(look, 3000, [this] { m_server->pause(); });
            QElapsedTimer waited;
            waited.start();
            failure = act();
            const qint64 ms = waited.elapsed();
            m_server->resume();
            qInfo("the press was told after %lld ms: %s", ms, qPrintable(failure));
            QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString::number(ms)));
            QVERIFY2(failure.startsWith("The database server does not answer"),
                     qPrintable(failure));
            QVERIFY2(!failure.contains("saved"), qPrintable(failure));

            // The server answers again: the earlier write is found, nothing
            // is written twice.
            failure = act();
            if (press == "capture") {
                QVERIFY2(failure.startsWith("The event was saved by the earlier Add"),
                         qPrintable(failure));
                QCOMPARE(storedRows(), plusOne(before));
            } else {
                QVERIFY2(failure.isEmpty(), qPrintable(failure));
                QCOMPARE(printer.jobs().size(), 1);
                QCOMPARE(value(numbers), QString("5"));
            }
        }
        TestSupport::DeleteForms(GlobalParams);
    }

    // An asset's OK and Delete each commit alone and are looked for the same
    // way. Found stored, OK closes the dialog as after a save; found
    // missing, the dialog stays as typed and the user is told; not known,
    // the user is told so. Pressing OK again, as the message allows, stores
    // the asset once.
    void assetWriteFoundOut_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        const QString notSaved = "The changes were not saved: the database server's answer to the "
                                 "save was lost, and they are not in the database.";
        const QString unknown = "It is not known whether the changes were saved";
        for (const char *write : {"add", "update", "delete"}) {
            QTest::addRow("%s, connection cut: not saved", write)
                << write << "cut" << false << notSaved;
            QTest::addRow("%s, answer lost: saved", write) << write << "lose" << true << "";
            QTest::addRow("%s, answer lost, out of reach: unknown", write)
                << write << "lose, out of reach" << true << unknown;
        }
        // The lookup waits for the COMMIT the server still holds.
        QTest::newRow("add, server hung, back in time to look: saved")
            << "add" << TestSupport::backInTimeToLook() << true << "";
        // What it wrote is the user's own: a field typed again is no
        // conflict with another user's change.
        QTest::newRow("update, changed again, answer lost, out of reach: unknown")
            << "update, changed again"
            << "lose, out of reach" << true << unknown;
        // The list is read again before the event's Update, which stores the
        // total of the assets stored, not of the list shown before.
        QTest::newRow("delete in the editor, answer lost, out of reach: unknown")
            << "delete in the editor"
            << "lose, out of reach" << true << unknown;
    }

    void assetWriteFoundOut()
    {
        QFETCH(QString, write);
        QFETCH(QString, how);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        value("DELETE FROM M_INSURANCE_ASSETS");
        const TAssetRow listed{1, 500, "A1", 1, "Drill", "S1", "", "", 100};
        if (write != "add")
            value("INSERT INTO M_INSURANCE_ASSETS VALUES (1, 500, 'A1', 1, 'Drill', 'S1', '', '', "
                  "100)");
        const bool inEditor = write == "delete in the editor";
        // A theft/loss event 500 of the investigator's (an asset is written
        // only for an event that is there), in the editor with a second asset.
        for (const char *table : {"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"})
            value(QString("DELETE FROM %1 WHERE INSURANCE_ID=500").arg(table));
        value("INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, Region, Site, "
              "TheftLoss, ISDEL, Parent_ID, Rating1, Rating2, RandValue, DASReqNo) VALUES "
              "(500, 'I', 'WORK PROG', 'NTH01500', 'NTH', 'NTH01', 'Theft', 'N', 0, 1, 1, 0, "
              "0)");
        value("INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge, "
              "LOCATIONID) VALUES (500, 'ADMIN', '', 'WS')");
        value("INSERT INTO M_INSURANCE3 (INSURANCE_ID) VALUES (500)");
        value("INSERT INTO M_INSURANCE4 (INSURANCE_ID, CaptureDate, ProblemDescription) "
              "VALUES (500, '2024/03/01', 'SAF')");
        if (inEditor)
            value("INSERT INTO M_INSURANCE_ASSETS VALUES (99, 500, 'A99', 1, 'Safe', '', '', '', "
                  "500)");
        // Assets of the event, and the serial number of the listed one (the
        // editor's second asset aside).
        auto state = [&] {
            return QStringList{
                value("SELECT COUNT(*) FROM M_INSURANCE_ASSETS WHERE ASSET_ID <> 99"),
                value("SELECT MAX(SERIAL) FROM M_INSURANCE_ASSETS WHERE ASSET_ID <> 99")};
        };
        const QStringList before = state();
        const QStringList after = write == "add"               ? QStringList{"1", "S-100"}
                                  : write.startsWith("update") ? QStringList{"1", "S2"}
                                                               : QStringList{"0", ""};
        TfrmAssets dialog;
        dialog.EnsureBuilt();
        dialog.LabelInsuranceID->setText("500");
        if (write == "add") {
            dialog.LabelType->setText("ADD");
            dialog.LabelID->setText("0");
            dialog.EditAssetNumber->setText("A-100");
            dialog.EditQuantity->setValue(2);
            dialog.EditDescription->setPlainText("Laptop");
            dialog.EditSerialNumber->setText("S-100");
        } else {
            dialog.LabelType->setText("UPDATE");
            dialog.LabelID->setText("1");
            dialog.AsLoaded = dialog.AtLoad = listed;
            dialog.EditAssetNumber->setText("A1");
            dialog.EditQuantity->setValue(1);
            dialog.EditDescription->setPlainText("Drill");
            dialog.EditSerialNumber->setText("S2");
            dialog.EditRandValue->setValue(100);
        }
        TfrmUpdInsurance editor;
        std::function<void()> write1, again;
        QString failure;
        bool done = false;
        if (write == "delete") {
            write1 = [&] {
                try {
                    DeleteAsset(1, 500);
                    done = true;
                } catch (const KDbError &error) {
                    failure = error.text();
                }
            };
            again = [] { DeleteAsset(1, 500); };
        } else if (inEditor) {
            write1 = [&] {
                QCOMPARE(editor.LabelRandValue->text(), QString("600"));
                for (int row = 0; row < editor.AssetGrid->rowCount(); ++row)
                    if (editor.AssetGrid->text(row, 7) == "1")
                        editor.AssetGrid->setCurrentCell(row, 0);
                m_messages->clear();
                editor.PageControl->setCurrentWidget(editor.TabSheet4);
                QTest::mouseClick(editor.fnDel, Qt::LeftButton);
                failure = m_messages->texts().join('\n');
                done = failure.isEmpty();
            };
            // Once the server answers, the event's Update.
            again = [&] {
                QTest::mouseClick(editor.InvesUpdateButton, Qt::LeftButton);
                QCOMPARE(m_messages->texts(), QStringList{"Updated Successfully."});
                QCOMPARE(value("SELECT RandValue FROM M_INSURANCE1 WHERE INSURANCE_ID=500"),
                         value("SELECT SUM(RANDVALUE) FROM M_INSURANCE_ASSETS WHERE "
                               "INSURANCE_ID=500"));
                QCOMPARE(editor.LabelRandValue->text(), QString("500"));
                QCOMPARE(editor.AssetGrid->text(0, 7), QString("99"));
                QCOMPARE(editor.AssetGrid->rowCount(), 1);
            };
        } else {
            write1 = [&] {
                dialog.BitBtn1->click();
                done = dialog.result() == QDialog::Accepted;
                failure = m_messages->texts().join('\n');
            };
            again = [&] {
                if (write == "update, changed again")
                    dialog.EditSerialNumber->setText("S3");
                dialog.BitBtn1->click();
                QCOMPARE(dialog.result(), int(QDialog::Accepted));
            };
        }
        const QStringList afterAgain =
            write == "update, changed again" ? QStringList{"1", "S3"} : after;
        const std::function<void()> steps = [&] {
            loseNextCommitAnswer(how);
            write1();
            if (QTest::currentTestFailed())
                return;
            thenAgain(
                how, write, told, done, failure, [&] { return state(); }, stored ? after : before,
                again, afterAgain);
        };
        if (inEditor)
            QVERIFY(EditorTest::open(editor, 500, "Theft", steps));
        else
            steps();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestLostCommit test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lostcommit.moc"
