/*
 * Creates main windows against a fresh test database, runs their activation by hand and checks the
 * outcome: who is logged on, which page and status panels show, which messages came up and whether
 * the window stayed open. activate() is the common path: it puts the global state back, empties
 * the audit table, builds a window with the wanted command line and queues a callback for the
 * modal logon dialog. The cases share one database, one frmKCommon and the program's globals.
 * Cases that rename a table therefore undo it right after the activation, before a failing check
 * can end them.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "forms/base/kLogon.h"
#include "main/FrontPanel.h"
#include "main/Main.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::FreshDatabase;

// The main window's first activation on both databases.
class TestActivation : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Folder handed to enterFolder. As a member it outlives all cases, and it is removed with the
    // test object, after cleanupTestCase has moved the working directory away.
    QTemporaryDir m_dir;
    // What enterFolder returned. An empty string counts as a failure in initTestCase;
    // cleanupTestCase makes it the current directory again.
    QString m_oldDir;

    void sql(const QString &text) { m_db->run(text); }

    // Counts the audit rows of one action through the program's own query 1, so DataWrapper must
    // exist; both callers run it after activate(). As activate() empties the table first, the
    // number belongs to the current case alone.
    int auditCount(const QString &action)
    {
        TKAVIQuery &q = *DataWrapper->Queries[1];
        q.CloseQuery();
        q.SetSQLText("SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone = ?");
        q.PrepareParams();
        q.BindString(1, action);
        q.Execute();
        // COUNT(*) gives one row even when nothing matches, so an action that was not logged reads
        // as 0.
        q.Fetch();
        return q.ColumnInteger(1);
    }

    // A new main window, shown, with the given command line; activates it.
    std::unique_ptr<TfrmMain> activate(const QStringList &commandLine,
                                       const std::function<void(TfrmKLogon *)> &logon = nullptr)
    {
        // LoggedOn, UserCode and their like are globals that outlive a window; without these
        // resets a case could see the user of the case before it.
        ResetGlobalVariables();
        Platform::resetTermination();
        // Null after the delete, because badgeFailure checks that no parameters were loaded and
        // because the next case deletes this pointer again.
        delete GlobalParams;
        GlobalParams = nullptr;
        frmKCommon->StatusUserCode.clear();
        frmKCommon->StatusLevel = 0;
        sql("DELETE FROM K_SYSTEM_AUDIT");
        auto window = std::make_unique<TfrmMain>();
        window->CommandLine = commandLine;
        window->AutoActivate = false; // the test runs the activation
        // Shown before FormActivate runs, so a window found hidden afterwards was closed by the
        // activation itself. The cancel and failure cases rely on that.
        window->show();
        m_dialogSeen = false;
        if (logon) {
            // The modal dialog blocks inside FormActivate, so the callback is queued beforehand
            // and runs from the dialog's own event loop. If no dialog opens, it runs at the latest
            // in processEvents below, finds no logon form as the active modal widget and leaves
            // m_dialogSeen false.
            QTimer::singleShot(0, [this, logon] {
                auto *dialog = qobject_cast<TfrmKLogon *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                m_dialogSeen = true;
                logon(dialog);
            });
        }
        window->FormActivate();
        QCoreApplication::processEvents(); // no timer of this case outlives it
        return window;
    }
    // True once the queued callback has found a logon dialog. Several cases that expect none still
    // pass a callback, so a dialog that opens after all is cancelled and reported instead of
    // blocking the run.
    bool m_dialogSeen = false;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        m_oldDir = m_db->enterFolder(m_dir.path());
        QVERIFY(!m_oldDir.isEmpty());
        // Created here because activate() writes to its status fields before the first window
        // exists.
        frmKCommon = new TfrmKCommon;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmKCommon, GlobalParams, IniSettings);
        QDir::setCurrent(m_oldDir);
        m_db.reset();
    }

    // A logon typed in lower case is shown as ADMIN with level 1 and ends on the front page, with
    // the level 1 controls visible and exactly one audit row.
    void logonThroughDialog()
    {
        Platform::RecordingMessageHandler recorder;
        auto w = activate({}, [](TfrmKLogon *d) {
            d->eUser->setText("admin");
            d->ePassword->setText("admin");
            d->fnOK->click();
        });
        QVERIFY(m_dialogSeen);
        QVERIFY(LoggedOn);
        QVERIFY(!LogonPending);
        QCOMPARE(recorder.texts(),
                 QStringList{"Greetings, Alex Admin, Welcome to the Rendak Module"});
        QCOMPARE(w->BaseStatusBar->PanelText(0), QString("ADMIN"));
        QCOMPARE(w->BaseStatusBar->PanelText(1), QString("1"));
        QCOMPARE(w->BaseStatusBar->PanelText(2), QString("KAVI Rendak Module Ready!"));
        QCOMPARE(w->pgMain->currentWidget(), w->tsMain);
        QVERIFY(!w->pgMain->isTabVisible(w->pgMain->indexOf(w->TabAmendInsident)));
        QVERIFY(!w->DeleteButton->isHidden());
        QVERIFY(!w->gbLevel1User->isHidden());
        QVERIFY(w->Level1All->isChecked());
        QVERIFY(w->Ctl<QLineEdit>("EditComTakenBy")->isReadOnly());
        QCOMPARE(w->Ctl<QLineEdit>("EditTheftTakenBy")->text(), QString("ADMIN"));
        QCOMPARE(frmKCommon->StatusUserCode, QString("ADMIN"));
        QVERIFY(SubTypeFilterAll);
        QVERIFY(GlobalParams && !GlobalParams->LoadFailed);
        QCOMPARE(auditCount("Logon"), 1);
        QVERIFY(w->isVisible());
        // A later activation reloads nothing.
        w->FormActivate();
        QCOMPARE(recorder.texts().size(), 1);
    }

    // Cancelling the dialog closes the window without a message and leaves nobody logged on.
    void cancelClosesWindow()
    {
        Platform::RecordingMessageHandler recorder;
        auto w = activate({}, [](TfrmKLogon *d) { d->fnCan->click(); });
        QVERIFY(m_dialogSeen);
        QVERIFY(!LoggedOn);
        QVERIFY(!w->isVisible());
        QVERIFY(recorder.shown().isEmpty());
    }

    // Each row gives the arguments and what must follow. An unknown code is kept as UserCode, but
    // with level 0, no greeting and no logon.
    void commandLineUser_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("loggedOn");
        QTest::addColumn<QString>("userCode");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("greeting");
        // The user is found although typed in lower case, and the code stays as typed.
        QTest::newRow("known, lower case")
            << QStringList{"/USERID=inv1"} << true << "inv1" << 5
            << "Greetings, Ivy Investigator, Welcome to the KAVI Module for Rendak";
        QTest::newRow("unknown") << QStringList{"/USERID=NOBODY"} << false << "NOBODY" << 0 << "";
        // Of the 25 letters given, A to Y, the first 20, A to T, are kept.
        QTest::newRow("over-long") << QStringList{"/USERID=ABCDEFGHIJKLMNOPQRSTUVWXY"} << false
                                   << "ABCDEFGHIJKLMNOPQRST" << 0 << "";
        // A quote or a question mark would upset a statement that had the code pasted into its
        // text; here both must come through as plain data.
        QTest::newRow("quote and ?") << QStringList{"/USERID=o'n?"} << false << "o'n?" << 0 << "";
        // The last code wins, and the leading x shows that the switch is also found further inside
        // an argument.
        QTest::newRow("later replaces earlier")
            << QStringList{"/USERID=NOBODY", "x/USERID=OIC1"} << true << "OIC1" << 3
            << "Greetings, Oscar Official, Welcome to the KAVI Module for Rendak";
    }

    void commandLineUser()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, loggedOn);
        QFETCH(QString, userCode);
        QFETCH(int, level);
        QFETCH(QString, greeting);
        Platform::RecordingMessageHandler recorder;
        auto w = activate(args, [](TfrmKLogon *d) { d->fnCan->click(); });
        QVERIFY(!m_dialogSeen);
        QCOMPARE(LoggedOn, loggedOn);
        QCOMPARE(UserCode, userCode);
        QCOMPARE(SecurityLevel, level);
        // An empty list joins to an empty string, so an empty greeting in the data stands for no
        // message at all.
        QCOMPARE(recorder.texts().join("|"), greeting);
        // Unlike a cancelled dialog, an unknown code leaves the window open, on the front page.
        QVERIFY(w->isVisible());
        if (loggedOn) {
            QCOMPARE(w->pgMain->currentWidget(), w->TabAmendInsident);
            QCOMPARE(w->BaseStatusBar->PanelText(0), userCode);
            QVERIFY(w->DeleteButton->isHidden());
            QVERIFY(w->Level1Current->isChecked());
        } else {
            QCOMPARE(w->pgMain->currentWidget(), w->tsMain);
        }
    }

    // This switch gives level 10 without a logon, a greeting or an audit row. The code is then
    // just a label: "Unknown" if none is given, " cap1 /x" cut down to "cap1", and ADMIN kept
    // without the level 1 that a logon gives it.
    void dataCapturer_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("userCode");
        QTest::newRow("no code") << QStringList{"/DATACAPTURER"} << "Unknown";
        QTest::newRow("code with slash")
            << QStringList{"/USERID= cap1 /x", "/DATACAPTURER"} << "cap1";
        QTest::newRow("known code not looked up")
            << QStringList{"/DATACAPTURER", "/USERID=ADMIN"} << "ADMIN";
    }

    void dataCapturer()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, userCode);
        Platform::RecordingMessageHandler recorder;
        auto w = activate(args, [](TfrmKLogon *d) { d->fnCan->click(); });
        QVERIFY(!m_dialogSeen);
        QVERIFY(recorder.shown().isEmpty()); // no greeting
        QVERIFY(!LoggedOn);
        QVERIFY(DisplayName.isEmpty());
        QCOMPARE(UserCode, userCode);
        QCOMPARE(SecurityLevel, 10);
        QCOMPARE(w->BaseStatusBar->PanelText(1), QString("10"));
        QVERIFY(w->PanelFront9->isHidden());
        QCOMPARE(w->Ctl<QLineEdit>("EditMaintTakenBy")->text(), userCode);
        QCOMPARE(auditCount("Logon"), 0);
    }

    // The switch is matched with its case. In lower case it has no effect, so the dialog opens and
    // its cancel closes the window.
    void lowerCaseSwitchNotRecognised()
    {
        Platform::RecordingMessageHandler recorder;
        auto w = activate({"/datacapturer"}, [](TfrmKLogon *d) { d->fnCan->click(); });
        QVERIFY(m_dialogSeen);
        QVERIFY(!w->isVisible());
    }

    void badging()
    {
        sql("UPDATE M_MODULE_V4 SET BADGING = 'Y'");
        // The picture file does not exist, yet the greeting is the only message expected: a
        // missing picture is not reported.
        sql("UPDATE M_BADGE SET BADGENAME = 'Acme', BADGEPICTURE = 'missing.jpg'");
        Platform::RecordingMessageHandler recorder;
        auto w = activate({"/USERID=ADMIN"});
        // Switched off before the first check, since a failed check leaves the method at once and
        // later cases would start with badging on.
        sql("UPDATE M_MODULE_V4 SET BADGING = 'N'");
        QVERIFY(BadgingOn);
        QCOMPARE(w->windowTitle(),
                 QString("Acme Orvane   Module for Rendak Version 3      220209"));
        QCOMPARE(recorder.texts(),
                 QStringList{"Greetings, Alex Admin, Welcome to the Acme Module for Rendak"});
        QCOMPARE(w->BaseStatusBar->PanelText(2), QString("Acme Rendak Module Ready!"));
    }

    // Without its module table the database counts as not converted: one message, no dialog, no
    // parameters and a disabled front page, but the window stays open.
    void badgeFailure()
    {
        sql("ALTER TABLE M_MODULE_V4 RENAME TO M_MODULE_SAVED");
        Platform::RecordingMessageHandler recorder;
        auto w = activate({}, [](TfrmKLogon *d) { d->fnCan->click(); });
        sql("ALTER TABLE M_MODULE_SAVED RENAME TO M_MODULE_V4");
        QCOMPARE(recorder.texts(),
                 QStringList{"Your database has not yet been converted. Please contact Kavi."});
        QVERIFY(!m_dialogSeen);
        QVERIFY(!w->tsMain->isEnabled());
        QVERIFY(!GlobalParams);
        QVERIFY(w->isVisible());
    }

    // K_PARM is replaced by a table lacking most of its columns, so reading the parameters fails
    // and the program asks to end before anyone can log on.
    void parametersFailure()
    {
        sql("ALTER TABLE K_PARM RENAME TO K_PARM_SAVED");
        sql("CREATE TABLE K_PARM (Company VARCHAR(100))");
        Platform::RecordingMessageHandler recorder;
        auto w = activate({}, [](TfrmKLogon *d) { d->fnCan->click(); });
        // The narrow table has to go first, or the name would still be taken when the real one is
        // renamed back.
        sql("DROP TABLE K_PARM");
        sql("ALTER TABLE K_PARM_SAVED RENAME TO K_PARM");
        QCOMPARE(recorder.texts().size(), 1);
        QVERIFY(recorder.lastText().startsWith(
            "There was a critical error reading Global Parameters."));
        QVERIFY(!m_dialogSeen);
        QVERIFY(Platform::terminationRequested());
        QVERIFY(!w->isVisible());
        QVERIFY(!LoggedOn);
    }

    // A database that cannot be reached at start-up: its message, in plain
    // words with the driver's text under the details, then the program ends;
    // nobody logs on.
    void connectionFailure()
    {
        Platform::RecordingMessageHandler recorder;
        QFile::rename("KAVI.INI", "KAVI.OK");
        QFile ini("KAVI.INI");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The same database type: a missing file, or a port no server listens on.
        if (m_db->dbType() == "MYSQL")
            ini.write(QString("[Database]\nDBtype=MYSQL\nHost=127.0.0.1:1\nDatabase=%1\nUser=%2\n")
                          .arg(m_db->database(), m_db->user())
                          .toUtf8());
        else
            ini.write("[Database]\nDBtype=ACCESS\nDatabase=/no/such/file.db\n");
        // Closed before the activation, so that the text is on disk when the settings are read.
        ini.close();
        auto w = activate({});
        QFile::remove("KAVI.INI");
        QFile::rename("KAVI.OK", "KAVI.INI");
        QCOMPARE(recorder.shown().size(), 1);
        QCOMPARE(recorder.shown().first().kind, Platform::MessageKind::Error);
        QCOMPARE(recorder.lastText(), QString("The database cannot be reached."));
        QVERIFY(!recorder.lastDetails().isEmpty());
        if (m_db->dbType() != "MYSQL")
            QVERIFY(recorder.lastDetails().contains("/no/such/file.db"));
        QVERIFY(!m_dialogSeen);
        QVERIFY(!LoggedOn);
        QVERIFY(Platform::terminationRequested());
        QVERIFY(!w->isVisible());
    }
};

// QTEST_MAIN supplies the QApplication that the widgets need. The class with Q_OBJECT sits in this
// source file, so its moc output is included below.
QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
