/*
 * Exercises the program's start-up and shutdown, the creation of the main window, the choice of
 * temporary and work folders, and the notice given by unfinished screens. Tests that touch
 * start-up state work inside a StartupFolder, which moves the process into a temporary directory
 * and resets the shared state before and after. A RecordingMessageHandler collects message texts
 * so that a test can compare them. The forms are reached through global pointers that StartRendak
 * fills and EndRendak clears, so a test must read them between those two calls. The folder tests
 * need no start-up and call static functions of TfrmMain with their own temporary directories.
 */
#include "app/Splash.h"
#include "app/Startup.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "forms/base/Help.h"
#include "forms/base/StandInForms.h"
#include "forms/base/SystemInfo.h"
#include "forms/base/kCommon.h"
#include "main/Main.h"
#include "main/Spawn.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "procedures/DASedit.h"
#include "procedures/Zoom.h"
#include "procedures/templ.h"
#include "reports/PrnClassification.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/DetermineType.h"
#include "services/FindEmployee.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/GetMasterItem.h"
#include "services/SendEmail.h"
#include "services/ShowMemo.h"
#include "services/ShowPic.h"
#include "services/TypeEmail.h"
#include "services/ZoneSiteSelect.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Runs the start-up in a folder holding the given KAVI.INI text (none when empty).
class StartupFolder
{
public:
    // Makes the temporary folder the current one, then resets termination and the global
    // variables, so that a request or setting left by an earlier test does not reach this one. An
    // empty text writes no file at all, which is different from writing an empty kavi.ini.
    explicit StartupFolder(const QByteArray &ini)
    {
        // Must be read before setCurrent below, because the destructor returns to this path.
        m_old = QDir::currentPath();
        if (!ini.isEmpty()) {
            QFile f(m_dir.filePath("kavi.ini"));
            if (f.open(QIODevice::WriteOnly))
                f.write(ini);
        }
        QDir::setCurrent(m_dir.path());
        Platform::resetTermination();
        ResetGlobalVariables();
    }
    // Runs at the end of every test that declares a StartupFolder, including those that never
    // called StartRendak or where it returned false, so EndRendak has to cope with having nothing
    // to end.
    ~StartupFolder()
    {
        EndRendak();
        // An observer may capture a test's locals by reference, so it must not stay registered for
        // the next start-up.
        SetStartupObserver(nullptr);
        // Leaves the temporary folder before m_dir is destroyed; members are destroyed after this
        // body, and only then is the directory removed.
        QDir::setCurrent(m_old);
        Platform::resetTermination();
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_old;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name without that ending.
class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without a settings file StartRendak must return false, show exactly one message and leave a
    // termination request pending. The request is then proved by running the event loop.
    void missingIniEndsProgramByItself()
    {
        StartupFolder folder("");
        Platform::RecordingMessageHandler recorder;
        QVERIFY(!StartRendak());
        QCOMPARE(recorder.texts(), QStringList{"Kavi.ini was not found. Aborting."});
        QVERIFY(Platform::terminationRequested());

        // The queued request ends the message loop as soon as it runs.
        bool timedOut = false;
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            qApp->exit(99);
        });
        // Code 0 means that the pending request ended the loop. Had the timer ended it, exec would
        // return 99, so a missing request shows up as a failure instead of a hang.
        QCOMPARE(qApp->exec(), 0);
        QVERIFY(!timedOut);
    }

    void formsMadeInOrderBehindTheSplash()
    {
        StartupFolder folder("[Database]\nDBtype=ACCESS\nDatabase=demo.db\n");
        QList<int> progress;
        QStringList instances;
        int findUserProgress = -1;
        // The observer gets a progress value and the name of an instance; the name can be empty,
        // and then only the progress is recorded. The splash picture has to be taken in here, at
        // value 46, because frmSplash is null again once StartRendak has returned.
        SetStartupObserver([&](int p, const QString &instance) {
            progress << p;
            if (!instance.isEmpty())
                instances << instance;
            if (instance == "frmFindUser")
                findUserProgress = p;
            // Pictures for a person to look at, when asked for (kept out of the repository).
            if (p == 46 && !qEnvironmentVariableIsEmpty("RENDAK_SCREENSHOT_DIR"))
                frmSplash->grab().save(qEnvironmentVariable("RENDAK_SCREENSHOT_DIR") +
                                       "/splash.png");
        });
        Platform::RecordingMessageHandler recorder;
        QVERIFY(StartRendak());
        QVERIFY(recorder.shown().isEmpty());

        QCOMPARE(instances.mid(0, 6), QStringList({"frmMain", "frmKCommon", "frmKSendEmail",
                                                   "frmTypeEmail", "frmCommonTrn", "frmSplash"}));
        QCOMPARE(instances.size(), 5 + 1 + 41); // the shared forms, the splash and 41 instances
        // If frmShowPic were missing, indexOf would give -1 and the right side 0, but position 0
        // is already known to hold frmMain, so the check cannot pass by accident.
        QCOMPARE(instances.indexOf("frmFindUser"), instances.indexOf("frmShowPic") + 1);
        QCOMPARE(instances.last(), QString("frmZoneSiteSelect"));
        // Every value from 1 to 46 in order; still while the officer finder is made.
        QList<int> distinct;
        // Drops zeros and folds repeats: 0, 1, 1, 2, 2, 3 becomes 1, 2, 3. Only neighbours are
        // folded, so a value that goes back, as in 1, 2, 1, stays in the list and fails the
        // comparison.
        for (int p : progress) {
            if (p > 0 && (distinct.isEmpty() || distinct.last() != p))
                distinct << p;
        }
        QList<int> expected;
        for (int i = 1; i <= 46; ++i)
            expected << i;
        QCOMPARE(distinct, expected);
        QCOMPARE(findUserProgress, 36);

        // The second event e-mail form is the shared one.
        QCOMPARE(frmTypeEmail->objectName(), QString("frmTypeEmail"));
        QCOMPARE(QCoreApplication::applicationName(), QString("Rendak Module for Kavi"));
        QVERIFY(frmMain->isVisible());
        QCOMPARE(frmMain->windowTitle(),
                 QString("KAVI Orvane   Module for Rendak Version 3      220209"));
        QVERIFY(!frmSplash);
        if (!qEnvironmentVariableIsEmpty("RENDAK_SCREENSHOT_DIR"))
            frmMain->grab().save(qEnvironmentVariable("RENDAK_SCREENSHOT_DIR") + "/main.png");
    }

    // Forms the start-up makes but a user opens only now and then have none
    // of their controls until first used, and all of them from then on.
    void occasionalFormsBuildOnFirstUse()
    {
        StartupFolder folder("[Database]\nDBtype=ACCESS\nDatabase=demo.db\n");
        Platform::RecordingMessageHandler recorder;
        QVERIFY(StartRendak());
        // Pairs each form with the object name of one of its controls, which serves as the sign
        // that the form has been built. The name is also the text printed on failure.
        const QList<std::pair<TfrmKBase *, const char *>> forms = {
            {frmUpdMaint, "ComboMaintInEx"}, {frmDASedit, "RichTextPage"},
            {frmTemplates, "TempGrid"},      {frmZoom, "TreeView1"},
            {frmTypeEmail, "EditTo"},
        };
        for (const auto &[form, control] : forms) {
            QVERIFY2(form, control);
            // findChild searches the whole tree below the form, so the control must not exist
            // anywhere in it before EnsureBuilt is called.
            QVERIFY2(!form->findChild<QWidget *>(control), control);
            form->EnsureBuilt();
            QVERIFY2(form->findChild<QWidget *>(control), control);
        }
        // The classification report lays out its grid when first asked.
        QCOMPARE(frmPrintClassification->Caption("QRLabel1"),
                 QString("Summary of Classified Events"));
        QCOMPARE(frmPrintClassification->Caption("QRLabel3"), QString("Area of Non-conformance"));
    }

    // The end of the program frees every form the start-up made and leaves no
    // shared pointer to a freed one (a later start-up or test would reuse it).
    void endClearsEverySharedInstance()
    {
        StartupFolder folder("[Database]\nDBtype=ACCESS\nDatabase=demo.db\n");
        Platform::RecordingMessageHandler recorder;
        QVERIFY(StartRendak());
        // A QPointer becomes null when its object is destroyed. These copies therefore prove that
        // the objects are really gone, which the null globals checked below could not show. They
        // have to be taken before EndRendak.
        QPointer<QObject> mainWindow = frmMain, addendum = frmAddendum, zones = frmZoneSiteSelect;
        // Called here explicitly and again by the destructor of folder, so a second call must do
        // no harm.
        EndRendak();
        QVERIFY(!mainWindow && !addendum && !zones);
        // The table copies the pointer values, so it must be filled after EndRendak. The pointers
        // are only compared with null and never followed.
        const QList<std::pair<const char *, const void *>> shared = {
            {"frmMain", frmMain},
            {"frmKCommon", frmKCommon},
            {"frmKSendEmail", frmKSendEmail},
            {"frmTypeEmail", frmTypeEmail},
            {"frmCommonTrn", frmCommonTrn},
            {"frmPrintCoverPage", frmPrintCoverPage},
            {"frmSystemInfo", frmSystemInfo},
            {"frmSupplierEmail", frmSupplierEmail},
            {"frmGetMasterItem", frmGetMasterItem},
            {"rvActionsResource", rvActionsResource},
            {"frmKSuperBase", frmKSuperBase},
            {"frmKBase", frmKBase},
            {"frmSpawnSelect", frmSpawnSelect},
            {"frmAddendum", frmAddendum},
            {"frmDetermineType", frmDetermineType},
            {"frmShowMemo", frmShowMemo},
            {"frmFindRegionSite", frmFindRegionSite},
            {"frmShowPic", frmShowPic},
            {"frmFindUser", frmFindUser},
            {"frmFindEmployee", frmFindEmployee},
            {"frmHelp", frmHelp},
            {"frmDASedit", frmDASedit},
            {"frmZoneSiteSelect", frmZoneSiteSelect},
        };
        for (const auto &[name, instance] : shared)
            QVERIFY2(!instance, name);
    }

    // Creates the window directly, without StartRendak, to check what its constructor alone sets
    // up: the folders, the filter globals, the tabs and the empty grid.
    void mainWindowCreation()
    {
        StartupFolder folder("[Database]\nDBtype=ACCESS\n");
        // The constructor takes its temporary folder from TEMP, so the variable is set just before
        // it and removed right after, keeping later tests free of it.
        qputenv("TEMP", folder.path().toUtf8() + "/");
        TfrmMain window;
        qunsetenv("TEMP");
        QCOMPARE(EnvTempFolder, folder.path() + "/");
        QCOMPARE(WorkFolder, folder.path() + "/RendakV2/");
        QVERIFY(QDir(WorkFolder + "TMPDOC_files").exists());
        QVERIFY(QDir(WorkFolder + "KDictionary").exists());
        QVERIFY(!QFile::exists(folder.path() + "/tmp.TXT"));
        QVERIFY(FilterModeAll);
        QVERIFY(!FilterModeZone);
        QCOMPARE(EventTypeFilter, 0);
        QVERIFY(LogonPending);
        QVERIFY(window.FirstActivation);
        // Tabs 0 and 1 start hidden, leaving the main screen at index 2 as the one the user sees.
        QVERIFY(!window.pgMain->isTabVisible(0));
        QVERIFY(!window.pgMain->isTabVisible(1));
        QVERIFY(window.pgMain->isTabVisible(2));
        QCOMPARE(window.pgMain->tabText(2), QString("Main Screen"));
        QCOMPARE(window.InsidentGrid->columnCount(), 14);
        QCOMPARE(window.InsidentGrid->rowCount(), 0);
        // With 14 columns the last index is 13, so this also pins the final heading to its place.
        QCOMPARE(window.InsidentGrid->model()->headerData(13, Qt::Horizontal).toString(),
                 QString("Rating Status"));
        QCOMPARE(window.SpellDictionaryFolders.value(1), WorkFolder + "KDictionary/");
        QVERIFY(DataWrapper);
    }

    // Each row gives a list of NAME=value strings and the folder expected from it. Expected paths
    // end in exactly one slash, whether or not the variable had one.
    void tempFolderRules_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("expected"); // "@" is a writable folder
        QTest::newRow("TEMP") << QStringList{"TEMP=@"} << "@/";
        QTest::newRow("trailing separator") << QStringList{"TEMP=@/"} << "@/";
        QTest::newRow("last TEMP wins") << QStringList{"TEMP=/nowhere", "TEMP=@"} << "@/";
        // Names are matched with their case: Temp is passed over and the search goes on to TMPDIR.
        QTest::newRow("Temp is not TEMP") << QStringList{"Temp=/nowhere", "TMPDIR=@"} << "@/";
        // A TEMP that cannot be used counts as no TEMP.
        QTest::newRow("missing folder")
            << QStringList{"TEMP=/no/such/folder"} << QDir::tempPath() + "/";
        QTest::newRow("missing folder, TMPDIR")
            << QStringList{"TEMP=/no/such/folder", "TMPDIR=@"} << "@/";
        QTest::newRow("empty TEMP, TMPDIR") << QStringList{"TEMP=", "TMPDIR=@"} << "@/";
        QTest::newRow("no variable") << QStringList{} << QDir::tempPath() + "/";
    }

    void tempFolderRules()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // Puts the real directory in for the marker: with /tmp/x, TEMP=@ becomes TEMP=/tmp/x and
        // the expected @/ becomes /tmp/x/. The list is passed as an argument, so the process's own
        // variables stay unchanged.
        environment.replaceInStrings("@", dir.path());
        expected.replace("@", dir.path());
        QCOMPARE(TfrmMain::FindTempFolder(environment), expected);
    }

    // The work folder and its subfolders are the user's alone; in a folder all
    // users share, its name carries the user's name, so another user's folder
    // of the plain name is no obstacle.
    void workFolderIsPrivate_data()
    {
        QTest::addColumn<bool>("shared");
        QTest::newRow("own folder") << false;
        QTest::newRow("shared folder") << true;
    }

    void workFolderIsPrivate()
    {
        QFETCH(bool, shared);
        QTemporaryDir dir;
        // Each hexadecimal 7 grants read, write and execute, one digit each for owner, user, group
        // and others.
        const auto everybody = QFileDevice::Permissions(0x7777);
        if (shared) {
            QVERIFY(QFile::setPermissions(dir.path(), everybody));
            // Somebody else's folder of the plain name, as an older run left it.
            QVERIFY(QDir(dir.path()).mkdir("RendakV2"));
            QVERIFY(QFile::setPermissions(dir.filePath("RendakV2"), QFileDevice::ReadOwner));
        }
        const QString user = QString::fromLocal8Bit(getpwuid(geteuid())->pw_name);
        const QString folder = TfrmMain::MakeWorkFolder(dir.path() + "/");
        // For a user named u, the shared row expects RendakV2-u/ and the other row plain
        // RendakV2/.
        QCOMPARE(folder, dir.path() + (shared ? "/RendakV2-" + user + "/" : "/RendakV2/"));
        const auto ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther;
        for (const QString &path : {folder, folder + "TMPDOC_files/", folder + "KDictionary/"}) {
            const QFileInfo info(path);
            QVERIFY2(info.isDir(), qPrintable(path));
            // Qt also reports separate bits for the current user, so the mask keeps just the
            // owner, group and other bits before comparing.
            QCOMPARE(info.permissions() & (ownerOnly | others), ownerOnly);
        }
        // A folder left open by an older version is closed at the next start.
        QVERIFY(QFile::setPermissions(folder,
                                      ownerOnly | QFileDevice::ReadOther | QFileDevice::ExeOther));
        // A second call must find the existing folder, return the same name and take away the
        // rights just granted to others.
        QCOMPARE(TfrmMain::MakeWorkFolder(dir.path() + "/"), folder);
        QCOMPARE(QFileInfo(folder).permissions() & (ownerOnly | others), ownerOnly);
        // Gives the owner full rights again before dir removes its tree. In the row that is not
        // shared, this is the work folder itself, which already has these rights.
        QFile::setPermissions(dir.filePath("RendakV2"), ownerOnly);
    }

    // An empty base path leads to the work folder in the user's home, without any message.
    void workFolderFallsBackToHome()
    {
        Platform::RecordingMessageHandler recorder;
        const QString folder = TfrmMain::MakeWorkFolder(QString());
        QCOMPARE(folder, QDir::homePath() + "/RendakV2/");
        QVERIFY(recorder.shown().isEmpty());
    }

    void exitButtonGoesHomeThenCloses()
    {
        StartupFolder folder("[Database]\nDBtype=ACCESS\n");
        // Declared after folder, so the window is destroyed before that destructor calls
        // EndRendak.
        TfrmMain window;
        window.show();
        // This tab is hidden in a new window, so it is shown before being made current.
        window.pgMain->setTabVisible(1, true);
        window.pgMain->setCurrentIndex(1);
        // The first click, away from the main screen, only returns to tsMain; the second, made on
        // the main screen, closes the window.
        window.ExitButtonClick();
        QCOMPARE(window.pgMain->currentWidget(), window.tsMain);
        QVERIFY(window.isVisible());
        window.ExitButtonClick();
        QVERIFY(!window.isVisible());
    }

    // A screen not built yet says so when opened, in whatever way it is
    // opened, and never shows an empty window.
    void screensNotBuiltSayNotAvailable()
    {
        Platform::RecordingMessageHandler messages;
        TfrmPrintCoverPage cover; // a base form
        TfrmSupplierEmail mail;   // a plain dialog
        // Both screens are driven through QDialog, whose exec and open are virtual. show is not,
        // and reaches a derived class only through the virtual setVisible.
        for (QDialog *screen : {static_cast<QDialog *>(&cover), static_cast<QDialog *>(&mail)}) {
            messages.clear();
            QCOMPARE(screen->exec(), int(QDialog::Rejected));
            screen->show();
            screen->open();
            QVERIFY(!screen->isVisible());
            // One message for each of exec, show and open makes three equal texts. Clearing the
            // handler at the top of the loop keeps the first screen's messages out of the second's
            // count.
            QCOMPARE(messages.texts(), QStringList(3, "This screen is not available yet."));
            QCOMPARE(messages.shown().first().title, screen->windowTitle());
        }
        QCOMPARE(cover.windowTitle(), QString("Cover Page"));
    }
};

// Supplies main with a QApplication, which the widgets and the qApp calls above need. The moc file
// is included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
