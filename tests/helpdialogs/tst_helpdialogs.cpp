/*
 * Checks two dialogs against a temporary folder: the help dialog, which shows a named text file,
 * and the System Information dialog, which shows workstation, settings, print option and version
 * values. A generated KAVI.INI is loaded once into the global IniSettings, and its AddendumPath
 * becomes the folder where the help tests put their files. A help test sets the global
 * HelpFileName, shows a TfrmHelp and reads its memo and title. An information test prepares the
 * source of the values, shows a TfrmSystemInfo and reads its labels, memos or check boxes. Since
 * values are read when a dialog is shown, the source has to be ready before show().
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/Help.h"
#include "forms/base/SystemInfo.h"
#include "platform/core/messages.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <unistd.h>

// The slots share m_help and the global IniSettings, which initTestCase fills before the first
// test and cleanupTestCase clears after the last. Files written by one test stay in the folder for
// later ones, so tests that need particular contents write their own file first.
class TestHelpDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_help; // the attached-files folder, as loaded: ends with "/"

    // Replaces the whole file, since WriteOnly truncates. The local QFile closes on return, so the
    // bytes are on disk before a dialog opens the file. QVERIFY2 returns from this helper alone:
    // after a failed open the test is marked failed, but the caller carries on.
    void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
        f.write(bytes);
    }

    // Looks a memo up by object name and cuts its text into lines. A memo that is not found gives
    // the same empty list as an empty memo.
    static QStringList memoLines(const QWidget *dialog, const char *name)
    {
        const auto *memo = dialog->findChild<QPlainTextEdit *>(QLatin1String(name));
        const QString text = memo ? memo->toPlainText() : QString();
        // Splitting an empty QString would give a list of one empty string. The special case makes
        // an empty memo equal to an empty list, which matters on a machine without printers.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

private Q_SLOTS:
    // Builds the folder tree and the settings file, then loads the settings. CIni takes no path
    // here, so IniFileName has to be set before it is constructed. A failed check in this slot
    // stops the whole test class from running.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // These four folders back the paths named in the settings below. Folders that the settings
        // leave out are not created, and systemInfoShowsIniSettings relies on that for the paths
        // it expects to fall back to the home folder.
        for (const char *sub : {"help", "data", "flow", "explore"})
            QVERIFY(QDir(m_dir.path()).mkpath(QLatin1String(sub)));
        // Distinct values, so that a value shown beside the wrong caption shows.
        const QString ini =
            QStringLiteral("[Database]\n"
                           "DBtype=MYSQL\nHost=dbhost\nDatabase=kavidb\n"
                           "LiteDBtype=LiteType\n"
                           "[DataPaths]\n"
                           "DataPath=%1/data\nFLOWpath=%1/flow\nExplorePath=%1/explore\n"
                           "AddendumPath=%1/help\nServerName=SRV01\n"
                           "[SysEnv]\n"
                           "LiteSQLName=lite.sql\nDOSStartScript=start.bat\n"
                           "DOSEndScript=end.bat\nPathShareName=\\\\srv\\share\n"
                           "PathShareDrive=K:\nCreateIcon=y\nUnmapDrive=N\n"
                           "UnmapDriveBeforeMap=Y\n")
                .arg(m_dir.path());
        // One arg() call fills every %1 in the text, so all four paths lie under the temporary
        // folder.
        writeFile(m_dir.filePath("KAVI.INI"), ini.toUtf8());
        IniFileName = m_dir.filePath("KAVI.INI");
        IniSettings = new CIni;
        QVERIFY(IniSettings->Loaded);
        // The settings text gives the path without a final slash, and loading adds it: ".../help"
        // becomes ".../help/". The tests below depend on this when they join m_help and a file
        // name directly.
        m_help = IniSettings->AddendumPath;
        QCOMPARE(m_help, m_dir.filePath("help") + "/");
    }

    // Clears the globals that the tests leave behind. IniSettings goes last to null so that
    // nothing can reach the deleted object through it.
    void cleanupTestCase()
    {
        delete IniSettings;
        IniSettings = nullptr;
        HelpFileName.clear();
    }

    // --- help dialog -------------------------------------------------------

    void helpShowsFile_data()
    {
        // Columns of the file cases. An onDisk name that ends in "/" makes a folder instead of a
        // file, and helpFileName may differ from onDisk, so that the lookup itself can be tested.
        QTest::addColumn<QString>("onDisk"); // empty: no file
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("helpFileName");
        QTest::addColumn<QString>("shown"); // "@" stands for the folder

        // CRLF pairs become single line breaks and the last one adds no further line: three lines
        // in, three lines shown. The blank line and the leading and double spaces are kept.
        QTest::newRow("lines, CRLF")
            << "1.TXT" << QByteArray("Main window\r\n\r\n  F1  help\r\n") << "1.TXT"
            << "Main window\n\n  F1  help";
        // The file is stored as 5.txt but asked for as 5.TXT, which on a case-sensitive file
        // system is found only by a lookup that ignores case.
        QTest::newRow("name differs in case") << "5.txt" << QByteArray("Zones\nSites\n") << "5.TXT"
                                              << "Zones\nSites";
        QTest::newRow("UTF-8") << "8.TXT" << QByteArray("Zo\xc3\xab \xe2\x80\x93 caf\xc3\xa9")
                               << "8.TXT" << QString::fromUtf8("Zoë – café");
        // The byte E9 followed by a space is not a valid UTF-8 sequence, so the text has to be
        // read as Windows-1252. There 93 and 94 are the curly quotes and 80 is the euro sign.
        QTest::newRow("not UTF-8: Windows-1252")
            << "9.TXT" << QByteArray("Caf\xe9 \x93quoted\x94 \x80") << "9.TXT"
            << QString::fromUtf8("Café “quoted” €");
        // An empty file is not treated as missing: the memo is blank and no "not found" text
        // appears. The block count is still 1, because an empty document holds one empty block.
        QTest::newRow("empty file: one empty line")
            << "00.TXT" << QByteArray() << "00.TXT" << QString();
        QTest::newRow("missing") << QString() << QByteArray() << "12.TXT"
                                 << "@12.TXT not found.";
        // A folder of that name is no help file.
        QTest::newRow("folder of that name") << "13.TXT/" << QByteArray() << "13.TXT"
                                             << "@13.TXT not found.";
        // With an empty name the path is the folder itself, so the text shown is the folder, a
        // space and "not found.".
        QTest::newRow("no name given") << QString() << QByteArray() << QString() << "@ not found.";
    }

    // Runs one row: puts the file or folder in place, shows the dialog and compares title, text
    // and line count. A missing file is reported inside the memo and not through a message, which
    // is why the recorder has to stay empty in every row.
    void helpShowsFile()
    {
        QFETCH(QString, onDisk);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, helpFileName);
        QFETCH(QString, shown);
        if (onDisk.endsWith('/'))
            QVERIFY(QDir(m_help).mkpath(onDisk));
        else if (!onDisk.isEmpty())
            writeFile(m_help + onDisk, bytes);
        // The folder is known only at run time, so the data rows carry "@" and it is filled in
        // here.
        shown.replace('@', m_help);

        Platform::RecordingMessageHandler messages;
        HelpFileName = helpFileName;
        TfrmHelp help;
        help.EnsureBuilt();
        // Plants stale text, so that a showing that adds to the memo or leaves it alone fails the
        // comparison. EnsureBuilt comes first because the memo has to exist before it can be
        // filled.
        help.Memo1->setPlainText("left over from the last showing");
        help.show();
        QCOMPARE(help.windowTitle(), "Help   (" + m_help + helpFileName + ".");
        QCOMPARE(help.Memo1->toPlainText(), shown);
        // Counts blocks as well as text: two line breaks in the expected text mean three blocks.
        // This keeps the lines real paragraphs of the memo.
        QCOMPARE(help.Memo1->blockCount(), int(shown.count('\n')) + 1);
        QVERIFY(help.Memo1->isReadOnly());
        QVERIFY(messages.texts().isEmpty());
    }

    // A file that exists but cannot be opened is a different case from a missing one: it raises
    // one error message that names the path, and the memo stays empty.
    void helpUnreadableFileIsReported()
    {
        const QString path = m_help + "14.TXT";
        writeFile(path, "secret");
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        // Some users, such as root on Unix, can read a file whatever its permissions say. The
        // probe finds that out by trying, and the test is skipped because the failure could not be
        // produced.
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("permissions do not stop this user from reading");
        Platform::RecordingMessageHandler messages;
        HelpFileName = "14.TXT";
        TfrmHelp help;
        help.EnsureBuilt();
        help.show();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, Platform::MessageKind::Error);
        QVERIFY(messages.lastText().contains(path));
        QVERIFY(help.Memo1->toPlainText().isEmpty());
    }

    // Opens the dialog with exec(), which blocks in its own event loop until the dialog closes.
    // The checks therefore run from a timer queued beforehand, and the click on Exit is what lets
    // exec() return.
    void helpIsModalAndExitCloses()
    {
        writeFile(m_help + "3.TXT", "Report filter\n");
        TfrmHelp help;
        help.EnsureBuilt();
        // The global points at a dialog on the stack, so it is set back to null after exec(),
        // before that dialog goes out of scope.
        frmHelp = &help;
        HelpFileName = "3.TXT";
        QString text;
        bool wasModal = false;
        QTimer::singleShot(0, [&] {
            wasModal = QApplication::activeModalWidget() == frmHelp;
            text = frmHelp->Memo1->toPlainText();
            QCOMPARE(frmHelp->Exit->toolTip(), QString("Close Me"));
            QTest::mouseClick(frmHelp->Exit, Qt::LeftButton);
        });
        frmHelp->exec();
        frmHelp = nullptr;
        QVERIFY(wasModal);
        QCOMPARE(text, QString("Report filter"));
        QVERIFY(!help.isVisible());
    }

    // --- System Information dialog ------------------------------------------

    void systemInfoFromAnyStatusBar_data()
    {
        QTest::addColumn<bool>("helpForm");
        QTest::newRow("plain form") << false;
        QTest::newRow("help dialog") << true;
    }

    // A click on the status bar of a form opens System Information for that form: the caption
    // label takes the form's window title and the screen name label its object name. Both a plain
    // TfrmKBase and the help dialog are tried, since they share the status bar of the base class.
    void systemInfoFromAnyStatusBar()
    {
        QFETCH(bool, helpForm);
        TfrmSystemInfo info;
        frmSystemInfo = &info;
        // Left on another page at the last opening.
        info.show();
        // The first show() has to come before the page controls are looked up, because the pages
        // are built at the first opening. Both controls are then moved off page 0, so that the
        // later opening has something to reset.
        info.close();
        info.findChild<QTabWidget *>("PageControl1")->setCurrentIndex(3);
        info.findChild<QTabWidget *>("PageControl2")->setCurrentIndex(1);

        std::unique_ptr<TfrmKBase> form;
        if (helpForm) {
            // The title is built from the requested name whether or not the file exists, so this
            // row does not depend on 1.TXT having been written by another test.
            HelpFileName = "1.TXT";
            form = std::make_unique<TfrmHelp>();
            form->EnsureBuilt();
        } else {
            form = std::make_unique<TfrmKBase>();
            form->setObjectName("frmKLogon");
            form->setWindowTitle("Logon to KAVI (Rendak)");
        }
        form->show();

        bool modal = false;
        int page = -1, innerPage = -1;
        QString caption, name;
        // Queued before the click, because the click does not return while the modal dialog is
        // open. The values are copied out and compared later: a failed check in here would leave
        // the lambda before the click that closes the dialog.
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget() == &info;
            page = info.findChild<QTabWidget *>("PageControl1")->currentIndex();
            innerPage = info.findChild<QTabWidget *>("PageControl2")->currentIndex();
            caption = info.findChild<QLabel *>("lblCaption")->text();
            name = info.findChild<QLabel *>("lblScreenName")->text();
            QTest::mouseClick(info.findChild<QToolButton *>("cmdExit"), Qt::LeftButton);
        });
        // Blocks until the timer above has clicked cmdExit.
        QTest::mouseClick(form->BaseStatusBar, Qt::LeftButton);
        frmSystemInfo = nullptr;

        QVERIFY(modal);
        QVERIFY(!info.isVisible());
        QCOMPARE(page, 0);
        QCOMPARE(info.findChild<QTabWidget *>("PageControl1")->tabText(0),
                 QString("Basic Information"));
        QCOMPARE(innerPage, 0);
        QCOMPARE(caption, form->windowTitle());
        QCOMPARE(name, form->objectName());
        if (helpForm)
            QVERIFY(caption.startsWith("Help   ("));
    }

    // Feeds made-up workstation values through SystemInfoSource and follows each one to its label.
    // The numbers differ from one another, so swapped labels, such as total and free memory, are
    // noticed.
    void systemInfoShowsWorkstationValues()
    {
        Platform::SystemInfo s;
        s.memoryLoad = "42";
        s.physicalTotal = "8000000000";
        s.physicalFree = "1000000001";
        s.virtualTotal = "9000000002";
        s.virtualFree = "2000000003";
        s.pagefileTotal = "3000000004";
        s.pagefileFree = "4000000005";
        s.buildNumber = "6.1.0-18-amd64";
        s.capsLock = "OFF";
        s.colorDepth = "24";
        s.computerName = "WS-17";
        s.currentUser = "jdoe";
        s.defaultLanguage = "English";
        s.currencySymbol = "R";
        s.longDateFormat = "dddd, d MMMM yyyy";
        s.shortDateFormat = "yyyy/MM/dd";
        s.shortTimeFormat = "HH:mm";
        s.platform = "linux x86_64";
        s.processorCount = "8";
        s.processorType = "Some CPU";
        s.screenHeight = "1080";
        s.screenWidth = "1920";
        s.screenPpi = "96";
        s.tempPath = "/tmp/";
        s.timeZone = "Africa/Johannesburg";
        s.timeZoneDifference = "120";
        s.osVersion = "Debian GNU/Linux 12 (bookworm)";
        s.printers = {"OnlyPrinter"};
        s.environment = {"FIRST=1", "SECOND=two words", "EMPTY="};

        TfrmSystemInfo info;
        // The lambda holds s by reference and returns a copy at each call. Changing s later in the
        // test is therefore enough to give the next opening new values.
        info.SystemInfoSource = [&] { return s; };
        info.show();

        const QList<QPair<QString, QString>> expected = {
            {"Memory Load", s.memoryLoad},
            {"Memory Physical Total", s.physicalTotal},
            {"Memory Physical Free", s.physicalFree},
            {"Memory Virtual Total", s.virtualTotal},
            {"Memory Virtual Free", s.virtualFree},
            {"Memory Pagefile Total", s.pagefileTotal},
            {"Memory Pagefile Free", s.pagefileFree},
            {"Platform", s.platform},
            {"Number of Processors", s.processorCount},
            {"Processor Type", s.processorType},
            {"Screen Height", s.screenHeight},
            {"Screen PPi", s.screenPpi},
            {"Screen Width", s.screenWidth},
            {"Color Depth", s.colorDepth},
            {"CAPS Lock State", "OFF"},
            {"Time Zone", s.timeZone},
            {"Time Zone Difference", s.timeZoneDifference},
            {"Currency Symbol", s.currencySymbol},
            {"Long Date Format", s.longDateFormat},
            {"Short Date Format", s.shortDateFormat},
            {"Short Time Format", s.shortTimeFormat},
            {"Default Language", s.defaultLanguage},
            {"Windows Version", s.osVersion},
            {"Build Number", s.buildNumber},
            {"Computer Name", s.computerName},
            {"Current User", s.currentUser},
            {"Temporary Path", s.tempPath},
            // Only Windows knows these.
            {"Screen Saver Delay", ""},
            {"Free GDI Res", ""},
            {"Free Sys Res", ""},
            {"Keyboard Delay", ""},
            {"Keyboard Speed", ""},
            {"Windows System Path", ""},
            {"Windows Path", ""},
            {"Registered Company", ""},
            {"Registered Owner", ""},
            {"Temp File Name", ""},
            {"User Company", ""},
            {"User Name", ""},
        };
        // The label's object name is derived from the caption: "lbl" plus the caption without
        // anything but letters and digits. "Screen PPi" gives lblScreenPPi and "CAPS Lock State"
        // gives lblCAPSLockState, so renaming a caption means renaming its label.
        for (const auto &[caption, value] : expected) {
            const auto *label = info.findChild<QLabel *>(
                "lbl" + QString(caption).remove(QRegularExpression("[^A-Za-z0-9]")));
            QVERIFY2(label, qPrintable(caption));
            QVERIFY2(label->text() == value,
                     qPrintable(caption + ": " + label->text() + " instead of " + value));
        }
        // A single printer and the first environment entry are listed too.
        QCOMPARE(memoLines(&info, "MemoPrinters"), s.printers);
        // Entries have to arrive whole: one holds a space in its value and one has nothing after
        // the equals sign.
        QCOMPARE(memoLines(&info, "MemoEnvironment"), s.environment);

        // Each opening reads the workstation again and replaces the lists.
        info.close();
        // The environment shrinks from three entries to one, so lines left from the first opening
        // would show up as extras.
        s.printers = {"Front desk", "Lab colour"};
        s.environment = {"ONLY=1"};
        s.capsLock = "ON";
        info.show();
        QCOMPARE(memoLines(&info, "MemoPrinters"), s.printers);
        QCOMPARE(memoLines(&info, "MemoEnvironment"), s.environment);
        QCOMPARE(info.ValueText("CAPS Lock State"), QString("ON"));
    }

    // Leaves SystemInfoSource alone, so the dialog reads the real machine. Values that can be
    // obtained independently are compared exactly, and the rest are checked for their form.
    void systemInfoReadsThisWorkstation()
    {
        // Set before show(), which is when the environment is read. It proves that the list is
        // that of the running process, and it is removed again at the end.
        qputenv("RENDAK_HELPDIALOGS_PROBE", "probe value");
        TfrmSystemInfo info;
        info.show();
        QStringList environment; // in the process's own order, first entry included
        // The environ array ends with a null pointer. Walking it directly keeps the order and any
        // duplicates, which the comparison with the memo needs.
        for (char **e = environ; *e; ++e)
            environment.append(QString::fromLocal8Bit(*e));
        QCOMPARE(memoLines(&info, "MemoEnvironment"), environment);
        QVERIFY(
            memoLines(&info, "MemoEnvironment").contains("RENDAK_HELPDIALOGS_PROBE=probe value"));
        QCOMPARE(memoLines(&info, "MemoPrinters"), QPrinterInfo::availablePrinterNames());
        for (const char *caption : {"Memory Physical Total", "Memory Physical Free",
                                    "Memory Pagefile Total", "Number of Processors"}) {
            // toLongLong sets the flag to false for empty text, units or decimals, so the check
            // asks for a bare whole number without fixing its value.
            bool whole = false;
            info.ValueText(QLatin1String(caption)).toLongLong(&whole);
            QVERIFY2(whole, caption);
        }
        QCOMPARE(info.ValueText("Time Zone Difference"), QString("0")); // TZ=UTC
        QVERIFY(!info.ValueText("Computer Name").isEmpty());
        QVERIFY(info.ValueText("Temporary Path").endsWith('/'));
        qunsetenv("RENDAK_HELPDIALOGS_PROBE");
    }

    // Compares the settings shown with the file written in initTestCase. ArchivePath and BadgePath
    // are not in that file: the first is expected to follow DataPath and the second FlowPath.
    void systemInfoShowsIniSettings()
    {
        TfrmSystemInfo info;
        info.show();
        // Loaded paths end in "/", so both roots carry it and the folder names below end with it
        // too.
        const QString root = m_dir.path() + "/";
        const QString home = QDir::homePath() + "/";
        const QList<QPair<QString, QString>> expected = {
            {"DBType", "MYSQL"},
            {"Host", "dbhost"},
            {"Database", "kavidb"},
            {"LiteDBType", "LiteType"},
            {"DataPath", root + "data/"},
            {"BMPPath", home}, // default folder missing here
            {"FlowPath", root + "flow/"},
            {"ExplorerPath", root + "explore/"},
            {"ArchivePath", root + "data/"},
            {"AddendumPath", root + "help/"},
            {"BadgePath", root + "flow/"},
            {"DictionaryPath", home},
            {"ServerName", "SRV01"},
            {"LiteSQLName", "lite.sql"},
            {"DOSStartScript", "start.bat"},
            {"DOSEndScript", "end.bat"},
            {"PathShareName", "\\\\srv\\share"},
            {"PathShareDrive", "K:"},
            {"CreateIcon", "y"},
            {"UnmapDrive", "N"},
            {"UnmapDriveBeforeMap", "Y"},
        };
        for (const auto &[caption, value] : expected)
            QVERIFY2(info.ValueText(caption) == value,
                     qPrintable(caption + ": " + info.ValueText(caption)));
        // The test settings give no value for these four, so the test asks just that something is
        // shown.
        for (const char *caption : {"IMPPath", "BitMapPath", "ApplicationPath", "BlankTemplate"})
            QVERIFY2(!info.ValueText(QLatin1String(caption)).isEmpty(), caption);
    }

    // The print option boxes mirror the flags of GlobalParams at each opening and cannot be
    // changed by the user, so they have to be disabled.
    void systemInfoMirrorsPrintOptions()
    {
        // Without a database the load fails; the flags are set by hand below.
        DataWrapper = new TKAVIDataWrapper;
        {
            // Catches the messages of the failing load. The inner block ends the recorder as soon
            // as the CParm exists.
            Platform::RecordingMessageHandler messages;
            GlobalParams = new CParm;
        }
        // Member pointers let one loop set any flag by index. Flags, captions and the boxes found
        // in the group share one order, so a new option has to go in the same place in all of
        // them.
        bool CParm::*const flags[] = {&CParm::PRINT_TITLEFlag,   &CParm::PRINT_REVNOFlag,
                                      &CParm::PRINT_HDR1Flag,    &CParm::PRINT_HDR2Flag,
                                      &CParm::PRINT_EFFDATEFlag, &CParm::PRINT_REVDATEFlag,
                                      &CParm::PRINT_PREPBYFlag,  &CParm::PRINT_APPBYFlag,
                                      &CParm::PRINT_FULLKEYFlag, &CParm::PRINT_LOGOFlag};
        const QStringList captions = {"Print Title",          "Print RevNo",
                                      "Print Header Line 1",  "Print Header Line 2",
                                      "Print Effective Date", "Print Revision Date",
                                      "Print Prepared By",    "Print Approved By",
                                      "Print Fullkey",        "Print LOGO"};
        TfrmSystemInfo info;
        info.show(); // the pages are built at the first opening
        info.close();
        // These pointers are kept across several closings and openings, which works because the
        // pages are built once and then reused.
        const QList<QCheckBox *> boxes =
            info.findChild<QWidget *>("gbPrinterOptions")->findChildren<QCheckBox *>();
        QCOMPARE(boxes.size(), 10);
        for (int on = 0; on < 10; ++on) {
            for (auto flag : flags)
                GlobalParams->*flag = false;
            GlobalParams->*flags[on] = true;
            info.show();
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(boxes[i]->text(), captions[i]);
                QVERIFY(!boxes[i]->isEnabled());
                QVERIFY2(boxes[i]->isChecked() == (i == on), qPrintable(captions[i]));
            }
            info.close();
        }
        delete GlobalParams;
        GlobalParams = nullptr;
        delete DataWrapper;
        DataWrapper = nullptr;

        // Without parameters the boxes are left as they were.
        info.show();
        // The last round had flag 9 on, so box 9 is still checked after an opening with
        // GlobalParams null.
        QVERIFY(boxes[9]->isChecked());
    }

    void systemInfoShowsVersionStrings_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("version");
        QTest::newRow("declared") << "Acme Safety"
                                  << "2.0.1";
        QTest::newRow("not declared") << QString() << QString();
    }

    // Company and version come from the application object, and the version fills two lines. With
    // nothing declared these lines are empty and do not show a substitute text.
    void systemInfoShowsVersionStrings()
    {
        QFETCH(QString, company);
        QFETCH(QString, version);
        // Set before show(), which reads them. They belong to the whole process, so the end of the
        // test clears them again.
        QCoreApplication::setOrganizationName(company);
        QCoreApplication::setApplicationVersion(version);
        TfrmSystemInfo info;
        info.show();
        QCOMPARE(info.ValueText("Company Name:"), company);
        QCOMPARE(info.ValueText("File Version:"), version);
        QCOMPARE(info.ValueText("Product Version:"), version);
        QCOMPARE(info.ValueText("Product Name:"), QCoreApplication::applicationName());
        QCOMPARE(info.ValueText("Original File name:"),
                 QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        for (const char *caption :
             {"File Description:", "Legal Copyright:", "Legal Trademarks:", "Comments:"})
            QVERIFY2(info.ValueText(QLatin1String(caption)).isEmpty(), caption);
        QCoreApplication::setOrganizationName(QString());
        QCoreApplication::setApplicationVersion(QString());
    }
};

// Supplies a main() that creates the application and runs the slots. The moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(TestHelpDialogs)
#include "tst_helpdialogs.moc"
