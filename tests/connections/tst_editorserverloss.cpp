#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Files.h"
#include "tests/support/Modal.h"
#include "tests/support/OwnServer.h"
#include "tests/support/TimeLimits.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <csignal>
#include <memory>
#include <sys/types.h>
#include <thread>

using TestSupport::FreshDatabase;
using TestSupport::OwnServer;

// An event editor open while its MariaDB server is restarted, lost or hung in
// the middle of a save (slowed by a trigger), or while another session holds
// the event's rows: the failed save is reported in time with nothing of it
// kept, and the next save and the next opening work without a restart of the
// program.
class TestEditorServerLoss : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    std::unique_ptr<OwnServer> m_server;

    void complaint(int id)
    {
        sql(QString("INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, Region, Site, "
                    "InsidentInvestigator, OfficialInCharge, CompOther, Rating1, Rating2) VALUES "
                    "(%1, 'E', 'WORK PROG', 'NTH01%1', 'NTH', 'NTH01', 'INV1', 'OIC1', "
                    "'Customer Complaint', 1, 1)")
                .arg(id));
        sql(QString("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID) VALUES (%1)").arg(id));
        sql(QString("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate) VALUES (%1, "
                    "'2024/03/01')")
                .arg(id));
    }

    static bool open(TfrmUpdComplaint &editor, int id, const std::function<void()> &steps)
    {
        return EditorTest::open(editor, id, "Complaint", steps);
    }

    // The next COMMIT's answer is lost: "cut" kills the connection just
    // before it; "hang N" stops the server there and wakes it after N ms.
    void loseNextCommitAnswer(const QString &how, std::unique_ptr<TestSupport::ServerHang> &hang)
    {
        KTransaction::BeforeCommitForTests = [this, how, &hang] {
            if (how == "cut") {
                QSqlQuery q(DataWrapper->Queries[0]->ExecConnection->database());
                if (q.exec("SELECT CONNECTION_ID()") && q.next())
                    m_server->value(db->database(), "KILL CONNECTION " + q.value(0).toString());
                return;
            }
            m_server->pause();
            hang = std::make_unique<TestSupport::ServerHang>(*m_server, 0,
                                                             how.section(' ', 1, 1).toInt());
        };
    }

    // Saves with the official's comments; the messages it showed.
    QStringList save(TfrmUpdComplaint &e, const QString &comments)
    {
        messages->clear();
        e.EditOfficialComments->setPlainText(comments);
        e.InvesUpdateButtonClick();
        return messages->texts();
    }

private Q_SLOTS:
    void initTestCase()
    {
        START_OWN_SERVER(m_server, 151);
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        addUsers({"INV1", "OIC1"});
        addRatings();
        complaint(601);
        // A maintenance job of item 5, and an artisan.
        sql("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, Region, Site, InsidentInvestigator, "
            "CaseNumber, MaintType, IsDel) VALUES (602, 'WORK PROG', 'NTH', 'NTH01', 'INV1', "
            "'NTH01602', 'Breakdown', 'N')");
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber) VALUES (5, 'Boiler', 'P5')");
        sql("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (5, 602)");
        sql("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, STAFFNO, ARTISAN) VALUES ('ART1', "
            "'Cara Smith', 'S1', 'Y')");
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        frmFindEmployeeArtisan = new TfrmFindEmployeeArtisan;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmFindEmployeeArtisan);
        tearDown();
        m_server.reset();
    }

    void init()
    {
        messages = std::make_unique<Platform::RecordingMessageHandler>();
        UserCode = "OIC1";
    }

    void cleanup() { endCase(); }

    void serverRestartedAndLostWhileEditorIsOpen()
    {
        TfrmUpdComplaint e;
        QVERIFY(open(e, 601, [&] {
            // An ordinary restart: the first save works.
            m_server->kill(false);
            QVERIFY(m_server->start());
            QCOMPARE(save(e, "After restart"), QStringList{"Complaint Updated."});

            // Lost in the middle of the save.
            const QString audit = rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT").value(0).value(0);
            QCOMPARE(m_server->value(db->database(),
                                     "CREATE TRIGGER SLOW_SAVE BEFORE UPDATE ON M_COMPLAINT2 FOR "
                                     "EACH ROW SET @slept = SLEEP(3)"),
                     QString());
            const qint64 pid = m_server->pid();
            std::thread killer([pid] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                ::kill(pid_t(pid), SIGKILL);
            });
            const QStringList lost = save(e, "Lost");
            killer.join();
            m_server->waitGone();
            QCOMPARE(lost.size(), 1);
            QCOMPARE(lost.first(),
                     QString("The event could not be saved: the database cannot be reached."));
            QVERIFY(!messages->lastDetails().isEmpty());
            // The typing stays on the screen for the next try.
            QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Lost"));

            QVERIFY(m_server->start());
            QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT").value(0).value(0), audit);
            QCOMPARE(rows("SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2"),
                     (QList<QStringList>{{"After restart"}}));
            QCOMPARE(m_server->value(db->database(), "DROP TRIGGER SLOW_SAVE"), QString());
            QCOMPARE(save(e, "Back"), QStringList{"Complaint Updated."});
        }));
        QCOMPARE(rows("SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2"), (QList<QStringList>{{"Back"}}));

        // Opening: with the server down it says so; once back it opens.
        m_server->kill(true);
        messages->clear();
        TfrmUpdComplaint down;
        QVERIFY(!open(down, 601, [] {}));
        QCOMPARE(messages->texts().size(), 1);
        QCOMPARE(messages->lastText(),
                 QString("The event could not be opened: the database cannot be reached."));
        QVERIFY(!messages->lastDetails().isEmpty());
        QVERIFY(m_server->start());
        TfrmUpdComplaint back;
        bool shown = false;
        QVERIFY(open(back, 601, [&] {
            shown = true;
            QCOMPARE(back.EditOfficialComments->toPlainText(), QString("Back"));
        }));
        QVERIFY(shown);
    }

    // The server stops answering in the middle of a save (SIGSTOP, as a hung
    // host): the save gives up within the time limit in plain words with the
    // driver's text under the details, nothing of it is kept and the typing stays; once the
    // server goes on, the next save works.
    void serverHungDuringSave_data()
    {
        QTest::addColumn<int>("hangAfterMs");
        // While the rows are written, and before the save sends anything:
        // then the lookups that read the screen meet the hung server first.
        QTest::newRow("while writing") << 1000;
        QTest::newRow("before the save") << 0;
    }

    void serverHungDuringSave()
    {
        QFETCH(int, hangAfterMs);
        TfrmUpdComplaint e;
        QVERIFY(open(e, 601, [&] {
            QCOMPARE(save(e, "Before hang"), QStringList{"Complaint Updated."});
            const QString audit = rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT").value(0).value(0);
            QCOMPARE(m_server->value(db->database(),
                                     "CREATE TRIGGER SLOW_SAVE BEFORE UPDATE ON M_COMPLAINT2 FOR "
                                     "EACH ROW SET @slept = SLEEP(3)"),
                     QString());
            TestSupport::ServerHang hang(*m_server, hangAfterMs, 60000);
            if (hangAfterMs == 0)
                QTest::qWait(300); // the server is stopped before Update is pressed
            QElapsedTimer waited;
            waited.start();
            const QStringList hung = save(e, "Hung");
            const qint64 ms = waited.elapsed();
            hang.end();
            qInfo("the save gave up after %lld ms", ms);
            QCOMPARE(hung.size(), 1);
            QCOMPARE(hung.first(), QString("The event could not be saved: the database server "
                                           "does not answer (it may be hung, or the network "
                                           "to it may be down)."));
            QVERIFY2(messages->lastDetails().contains("Lost connection"),
                     qPrintable(messages->lastDetails()));
            QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString("waited %1 ms").arg(ms)));
            QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Hung"));

            QCOMPARE(rows("SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2"),
                     (QList<QStringList>{{"Before hang"}}));
            QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT").value(0).value(0), audit);
            QCOMPARE(m_server->value(db->database(), "DROP TRIGGER SLOW_SAVE"), QString());
            QCOMPARE(save(e, "After hang"), QStringList{"Complaint Updated."});
        }));
        QCOMPARE(rows("SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2"),
                 (QList<QStringList>{{"After hang"}}));
    }

    // Another workstation holds the event's rows locked: the save gives up
    // within the time limit with the busy message and keeps the typing; once
    // the lock is gone it saves.
    void rowLockedElsewhere()
    {
        const QString name = QStringLiteral("row-lock-holder");
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase("QMYSQL", name);
            const QStringList host = m_server->host().split(':');
            holder.setHostName(host.value(0));
            holder.setPort(host.value(1).toInt());
            holder.setUserName("KAVII");
            holder.setPassword("PRW1580");
            holder.setDatabaseName(db->database());
            QVERIFY2(holder.open(), qPrintable(holder.lastError().text()));
            QSqlQuery lock(holder);
            for (const char *statement :
                 {"SET autocommit=0", "SELECT * FROM M_COMPLAINT WHERE COMPLAINT_ID=601 FOR UPDATE",
                  "SELECT * FROM M_COMPLAINT2 WHERE COMPLAINT_ID=601 FOR UPDATE",
                  "SELECT * FROM M_COMPLAINT3 WHERE COMPLAINT_ID=601 FOR UPDATE"})
                QVERIFY2(lock.exec(statement), qPrintable(lock.lastError().text()));

            TfrmUpdComplaint e;
            QVERIFY(open(e, 601, [&] {
                QElapsedTimer waited;
                waited.start();
                const QStringList busy = save(e, "Locked");
                const qint64 ms = waited.elapsed();
                qInfo("the locked save gave up after %lld ms", ms);
                QCOMPARE(busy.size(), 1);
                QCOMPARE(
                    busy.first(),
                    QString("The database is busy: another workstation is saving. Try again."));
                QVERIFY2(messages->lastDetails().contains("Lock wait timeout"),
                         qPrintable(messages->lastDetails()));
                QVERIFY2(ms <= TestSupport::ToldWithinMs,
                         qPrintable(QString("waited %1 ms").arg(ms)));
                QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Locked"));

                QVERIFY(lock.exec("ROLLBACK"));
                QCOMPARE(save(e, "Unlocked"), QStringList{"Complaint Updated."});
            }));
            lock = QSqlQuery();
            holder.close();
        }
        QSqlDatabase::removeDatabase(name);
        QCOMPARE(rows("SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2"),
                 (QList<QStringList>{{"Unlocked"}}));
    }

    // A Del on the "Addendum" page while the server is gone: the save fails
    // with its message, and the file stays with the slot that still names it.
    void deleteSlotWhileServerGone()
    {
        // The fixture's own connection did not outlive the restarts above.
        QCOMPARE(m_server->value(db->database(), "UPDATE M_COMPLAINT2 SET OtherFiles1='kept.pdf', "
                                                 "OtherDesc1='Quote' WHERE COMPLAINT_ID=601"),
                 QString());
        QVERIFY(TestSupport::writeFile(
            tmp.filePath("KAVI.INI"),
            QString("[DataPaths]\nAddendumPath=%1\\att\\\n").arg(tmp.path()).toUtf8()));
        const QString file = tmp.filePath("att/NTH/NTH01/NTH01601/kept.pdf");
        QVERIFY(TestSupport::writeFile(file, "pdf"));
        IniFileName = tmp.filePath("KAVI.INI");
        IniSettings = new CIni;
        TfrmUpdComplaint e;
        QVERIFY(open(e, 601, [&] {
            QCOMPARE(e.Attachments->CaseFolder() + "/kept.pdf", file);
            m_server->kill(true);
            messages->clear();
            e.Attachments->DelClick(1);
            QCOMPARE(messages->shown().size(), 1);
            QCOMPARE(messages->shown().first().kind, Platform::MessageKind::Error);
            QVERIFY(QFile::exists(file));
            QCOMPARE(e.Attachments->EditFile[0]->text(), QString("kept.pdf"));
            QVERIFY(e.Attachments->Del[0]->isEnabled());
        }));
        if (!m_server->pid())
            QVERIFY(m_server->start());
        delete IniSettings;
        IniSettings = nullptr;
        QCOMPARE(rows("SELECT OtherFiles1 FROM M_COMPLAINT2"), (QList<QStringList>{{"kept.pdf"}}));
    }

    // The answer to the save's COMMIT lost (connection cut, or server stopped
    // right before it goes out): the user is told what a new connection
    // finds, the typing stays, and the next save works.
    void lostCommitAnswer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("told");
        QTest::newRow("connection cut: not saved")
            << "cut"
            << "Before"
            << "The event could not be saved: the database server's answer was lost, and "
               "nothing of it is in the database.";
        QTest::newRow("server hung, back in time to look: saved")
            << TestSupport::backInTimeToLook() << "Lost answer"
            << "Complaint Updated.";
        QTest::newRow("server hung while looking: unknown")
            << "hang 40000"
            << "Lost answer"
            << "It is not known whether the changes were saved: the database server did not "
               "answer in time and cannot be reached to check. Look for them before making "
               "them again.";
        // The next save with new changes is a save of its own: its audit row too.
        QTest::newRow("server hung while looking: unknown, then new changes")
            << "hang 40000 then new changes"
            << "Lost answer"
            << "It is not known whether the changes were saved";
    }

    void lostCommitAnswer()
    {
        QFETCH(QString, how);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        const QString audited =
            "SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone='Complaint Updated'";
        const int audits = rows(audited).value(0).value(0).toInt();
        TfrmUpdComplaint e;
        QVERIFY(open(e, 601, [&] {
            QCOMPARE(save(e, "Before"), QStringList{"Complaint Updated."});
            std::unique_ptr<TestSupport::ServerHang> hang;
            loseNextCommitAnswer(how, hang);
            const QStringList shown = save(e, "Lost answer");
            KTransaction::BeforeCommitForTests = nullptr;
            hang.reset();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(told), qPrintable(shown.first()));
            QVERIFY2(!shown.first().contains("Try again", Qt::CaseInsensitive),
                     qPrintable(shown.first()));
            QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Lost answer"));
            QTRY_COMPARE_WITH_TIMEOUT(rows("SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2"),
                                      (QList<QStringList>{{stored}}), 10000);
            // Where the outcome is known the next save goes on from it. One
            // not known and stored is this user's own: the same save again
            // is stored with no question, and its audit row is not written
            // a second time.
            if (!how.startsWith("hang 40000")) {
                QCOMPARE(save(e, "After"), QStringList{"Complaint Updated."});
                return;
            }
            const bool changed = how.endsWith("then new changes");
            QCOMPARE(save(e, changed ? "New changes" : "Lost answer"),
                     QStringList{"Complaint Updated."});
            QCOMPARE(rows(audited),
                     (QList<QStringList>{{QString::number(audits + (changed ? 3 : 2))}}));
        }));
    }

    // The answer to a slot Del's COMMIT lost: the user is told what a new
    // connection finds, the file stays while the event may name it, and the
    // next save tells nothing of the Del as another user's change, also
    // with a new file put into the slot.
    void lostSlotDelAnswer_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        QTest::newRow("connection cut: not saved")
            << "cut" << false << "The changes were not saved: the database server's answer";
        QTest::newRow("server hung, back in time to look: saved")
            << TestSupport::backInTimeToLook() << true << "";
        // Not known, the slot shows the Del, which the next save stores.
        QTest::newRow("server hung while looking: unknown")
            << "hang 40000" << true << "It is not known whether the changes were saved";
        // The Del was stored: the slot is this user's to fill again.
        QTest::newRow("unknown, then a new file in the slot")
            << "hang 40000 new file" << true << "It is not known whether the changes were saved";
    }

    void lostSlotDelAnswer()
    {
        QFETCH(QString, how);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        const bool newFile = how.endsWith("new file");
        QCOMPARE(m_server->value(db->database(), "UPDATE M_COMPLAINT2 SET OtherFiles1='kept.pdf', "
                                                 "OtherDesc1='Quote' WHERE COMPLAINT_ID=601"),
                 QString());
        QVERIFY(TestSupport::writeFile(
            tmp.filePath("KAVI.INI"),
            QString("[DataPaths]\nAddendumPath=%1\\att\\\n").arg(tmp.path()).toUtf8()));
        const QString file = tmp.filePath("att/NTH/NTH01/NTH01601/kept.pdf");
        QVERIFY(TestSupport::writeFile(file, "pdf"));
        IniFileName = tmp.filePath("KAVI.INI");
        IniSettings = new CIni;
        TfrmUpdComplaint e;
        QVERIFY(open(e, 601, [&] {
            QCOMPARE(e.Attachments->CaseFolder() + "/kept.pdf", file);
            std::unique_ptr<TestSupport::ServerHang> hang;
            loseNextCommitAnswer(how, hang);
            messages->clear();
            e.Attachments->DelClick(1);
            KTransaction::BeforeCommitForTests = nullptr;
            hang.reset();
            const QStringList shown = messages->texts();
            if (told.isEmpty()) {
                QCOMPARE(shown, QStringList());
            } else {
                QCOMPARE(shown.size(), 1);
                QVERIFY2(shown.first().startsWith(told), qPrintable(shown.first()));
            }
            QTRY_COMPARE_WITH_TIMEOUT(
                rows("SELECT OtherFiles1, OtherDesc1 FROM M_COMPLAINT2"),
                (QList<QStringList>{stored ? QStringList{"", ""}
                                           : QStringList{"kept.pdf", "Quote"}}),
                10000);
            // The slot shows the Del unless it is known not to be stored.
            QCOMPARE(e.Attachments->EditFile[0]->text(), stored ? QString() : QString("kept.pdf"));
            // The file goes once the Del is known to be stored.
            QCOMPARE(QFile::exists(file), how != TestSupport::backInTimeToLook());

            if (newFile) {
                e.Attachments->EditFile[0]->setText("new.pdf");
                e.Attachments->EditDesc[0]->setText("New");
            }
            QCOMPARE(save(e, "After Del"), QStringList{"Complaint Updated."});
            QCOMPARE(e.Attachments->EditFile[0]->text(), newFile  ? QString("new.pdf")
                                                         : stored ? QString()
                                                                  : QString("kept.pdf"));
        }));
        delete IniSettings;
        IniSettings = nullptr;
        QCOMPARE(rows("SELECT OtherFiles1, OFFICIALCOMMENTS FROM M_COMPLAINT2"),
                 (QList<QStringList>{{newFile  ? "new.pdf"
                                      : stored ? ""
                                               : "kept.pdf",
                                      "After Del"}}));
        // Closing removes no file: only a Del known to be stored does.
        QCOMPARE(QFile::exists(file), how != TestSupport::backInTimeToLook());
    }

    // The answer to an artisan Add's or Delete's COMMIT lost: the user is
    // told what a new connection finds, the grid shows what is stored where
    // the server answers, and adding him again stores no second row.
    void lostArtisanAnswer_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        for (const char *write : {"add", "delete"}) {
            QTest::addRow("%s, connection cut: not saved", write)
                << write << "cut" << false
                << "The changes were not saved: the database server's answer to the save was "
                   "lost, and they are not in the database.";
            QTest::addRow("%s, server hung, back in time to look: saved", write)
                << write << TestSupport::backInTimeToLook() << true << "";
            // An Add pressed again stores nothing twice, and says so.
            QTest::addRow("%s, server hung while looking: unknown", write)
                << write << "hang 40000" << true
                << (qstrcmp(write, "add") == 0
                        ? QString("It is not known whether the artisan was added: the database "
                                  "server did not answer in time and cannot be reached to check. "
                                  "Pressing Add again does not add the artisan twice.")
                        : QString("It is not known whether the changes were saved: the database "
                                  "server did not answer in time and cannot be reached to check. "
                                  "Look for them before making them again."));
        }
    }

    void lostArtisanAnswer()
    {
        QFETCH(QString, write);
        QFETCH(QString, how);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        const bool add = write == "add";
        // On a connection of its own: the fixture's may have been lost with the server.
        QCOMPARE(m_server->value(db->database(), "DELETE FROM M_ARTISAN_MAINT"), QString());
        if (!add)
            QCOMPARE(m_server->value(db->database(), "INSERT INTO M_ARTISAN_MAINT (MAINT_ID, "
                                                     "Artisan) VALUES (602, 'ART1')"),
                     QString());
        const QStringList before = add ? QStringList() : QStringList{"ART1"};
        const QStringList after = add ? QStringList{"ART1"} : QStringList();
        auto storedCodes = [this] {
            QStringList codes;
            for (const QStringList &row : rows("SELECT Artisan FROM M_ARTISAN_MAINT"))
                codes << row.first();
            return codes;
        };
        auto gridCodes = [](const TfrmUpdMaint &e) {
            QStringList codes;
            for (int r = 0; r < e.ArtisanGrid->rowCount(); ++r)
                codes << e.ArtisanGrid->text(r, 0);
            return codes;
        };
        // Add through the finder answered with ART1, or Delete of the first row.
        auto press = [this, add](TfrmUpdMaint &e) {
            messages->clear();
            if (add) {
                TestSupport::whenModal([](QDialog *) {
                    frmFindEmployeeArtisan->SelArtisanID = "ART1";
                    frmFindEmployeeArtisan->done(QDialog::Accepted);
                });
                e.fnAdd->click();
                TestSupport::drainModalChecks();
            } else {
                e.ArtisanGrid->setCurrentCell(0, 0);
                messages->answerNext(Platform::Yes);
                e.fnDel->click();
            }
            QStringList shown = messages->texts();
            shown.removeAll("Are you sure you want to delete this Artisan?");
            return shown;
        };
        TfrmUpdMaint e;
        QVERIFY(EditorTest::open(e, 602, "Maintenance", [&] {
            QCOMPARE(gridCodes(e), before);
            std::unique_ptr<TestSupport::ServerHang> hang;
            loseNextCommitAnswer(how, hang);
            QElapsedTimer waited;
            waited.start();
            const QStringList shown = press(e);
            const qint64 ms = waited.elapsed();
            KTransaction::BeforeCommitForTests = nullptr;
            hang.reset();
            QVERIFY2(ms <= TestSupport::ToldWithinMs, qPrintable(QString::number(ms)));
            if (told.isEmpty()) {
                QCOMPARE(shown, QStringList());
            } else {
                QCOMPARE(shown.size(), 1);
                QCOMPARE(shown.first(), told);
            }
            QTRY_COMPARE_WITH_TIMEOUT(storedCodes(), stored ? after : before, 10000);
            // Read again where the server answered; out of reach, it keeps its rows.
            QCOMPARE(gridCodes(e), how == "hang 40000" ? before : stored ? after : before);

            // Pressed again once the server answers (a Delete where he is
            // still listed): stored once, or gone.
            if (add || gridCodes(e) == before) {
                QCOMPARE(press(e), QStringList());
                QCOMPARE(storedCodes(), after);
                QCOMPARE(gridCodes(e), after);
            }
        }));
    }
};

QTEST_MAIN(TestEditorServerLoss)
#include "tst_editorserverloss.moc"
