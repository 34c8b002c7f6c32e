/*
 * Writes small INI texts to a temporary folder, lets CIni read them and compares its fields with
 * the expected defaults, fall-backs, flags and folder paths. Most tests go through load(), which
 * replaces the whole file, points the global IniFileName at it and then constructs CIni; the
 * constructor takes no argument, so the global has to be set first. The last test does without
 * load(), because it needs a file that is not there.
 */
#include "data/GParm.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class TestGParm : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The expected result for folders that do not exist.
    QString m_home;

    std::unique_ptr<CIni> load(const QByteArray &text)
    {
        QFile f(m_dir.filePath("KAVI.INI"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return nullptr;
        f.write(text);
        // Closed before CIni is made, so that the buffered text is on disk when the file is read.
        f.close();
        IniFileName = f.fileName();
        return std::make_unique<CIni>();
    }

    // Returns the path without a trailing slash, so the tests add "/" to what they expect: CIni
    // ends an existing folder with one.
    QString folder(const QString &name)
    {
        QDir(m_dir.path()).mkpath(name);
        return m_dir.filePath(name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_home = Platform::homeFolder();
        QVERIFY(m_dir.isValid());
    }

    void databaseOnlyFileTakesDefaults()
    {
        auto ini = load("[Database]\nDBtype=MYSQL\n");
        QVERIFY(ini->Loaded);
        QCOMPARE(ini->DBtype, QString("MYSQL"));
        QCOMPARE(ini->Host, QString("KAVII"));
        QCOMPARE(ini->Database, QString("KAVII"));
        QCOMPARE(ini->User, QString("KAVII"));
        QCOMPARE(ini->LiteDBtype, QString("Access"));
        QCOMPARE(ini->ServerName, QString("KAVI"));
        // The Windows default folders do not exist here: they fall back to home.
        QCOMPARE(ini->DataPath, m_home);
        QCOMPARE(ini->AddendumPath, ini->DataPath);
        QCOMPARE(ini->DictionaryPath, m_home);
        QCOMPARE(ini->CreateIcon, QString("N"));
        QVERIFY(!ini->CreateIconFlag);
    }

    void sectionsAndKeysInAnyCase()
    {
        auto ini =
            load("[DATABASE]\ndbtype=sql/server\nhost=SRV\\INST\n[datapaths]\nADDENDUMPATH=" +
                 folder("att").toUtf8() + "\n");
        QCOMPARE(ini->DBtype, QString("sql/server"));
        QCOMPARE(ini->Host, QString("SRV\\INST")); // database keys are not folders
        QCOMPARE(ini->AddendumPath, folder("att") + "/");
    }

    void fallbacks()
    {
        // Two separate folders, so that each check shows which path a key falls back to, FLOWpath
        // or DataPath.
        const QByteArray flow = folder("flow").toUtf8();
        const QByteArray data = folder("data").toUtf8();
        // An empty value falls back; a missing key takes its default, which
        // for DictionaryPath is the drive root and so takes no fall-back.
        auto ini =
            load("[DataPaths]\nFLOWpath=" + flow + "\nDataPath=" + data +
                 "\nBadgepath=\nArchivePath=\nAddendumPath=\nRedirectPath=\nOLEFilesPath=\n");
        QCOMPARE(ini->Badgepath, flow + "/");
        QCOMPARE(ini->RedirectPath, flow + "/");
        QCOMPARE(ini->OLEFilesPath, flow + "/");
        QCOMPARE(ini->ArchivePath, data + "/");
        QCOMPARE(ini->AddendumPath, data + "/");
        QCOMPARE(ini->DictionaryPath, m_home);

        ini = load("[DataPaths]\nFLOWpath=" + flow + "\nDictionaryPath=\n");
        // Empty, the key falls back to FLOWpath; missing, as in the first text, it ended at home.
        QCOMPARE(ini->DictionaryPath, flow + "/");
        QCOMPARE(ini->Badgepath, flow + "/"); // missing key: default empty, then fall-back
    }

    void flags_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("on");
        QTest::newRow("Y") << QByteArray("Y") << true;
        QTest::newRow("y") << QByteArray("y") << true;
        // The whole value has to be the one letter; a text that merely begins with Y leaves the
        // flag off.
        QTest::newRow("Yes") << QByteArray("Yes") << false;
        QTest::newRow("N") << QByteArray("N") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }

    void flags()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, on);
        auto ini = load("[SysEnv]\nCreateIcon=" + value + "\nUnmapDrive=" + value +
                        "\nUnmapDriveBeforeMap=" + value + "\nVersion5=" + value + "\n");
        // The text stays as written: y gives the text "y" and a flag that is true.
        QCOMPARE(ini->CreateIcon, QString::fromUtf8(value));
        QCOMPARE(ini->CreateIconFlag, on);
        QCOMPARE(ini->UnmapDriveFlag, on);
        QCOMPARE(ini->UnmapDriveBeforeMapFlag, on);
        QCOMPARE(ini->Version5Flag, on);
    }

    void folderNormalisation_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected"); // relative to the temp dir; "~" for home
        QTest::newRow("no trailing separator") << "@/pics"
                                               << "@/pics/";
        QTest::newRow("trailing separator") << "@/pics/"
                                            << "@/pics/";
        QTest::newRow("backslashes") << "@\\pics\\sub"
                                     << "@/pics/sub/";
        QTest::newRow("missing folder") << "@/nowhere"
                                        << "~";
        QTest::newRow("drive root") << "C:\\"
                                    << "~";
        QTest::newRow("empty") << ""
                               << "~";
    }

    void folderNormalisation()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // Makes pics as well as pics/sub, so the first three rows name folders that exist.
        folder("pics/sub");
        value.replace("@", m_dir.path());
        // With a temporary folder /tmp/t, the row "backslashes" puts /tmp/t\pics\sub into the file
        // and expects /tmp/t/pics/sub/ back.
        expected = expected == "~" ? m_home : expected.replace("@", m_dir.path());
        auto ini = load("[DataPaths]\nBMPpath=" + value.toUtf8() + "\n");
        QCOMPARE(ini->BMPpath, expected);
        QCOMPARE(NormalizeFolder(value), expected);
    }

    void nonFolderTextsKeptAsWritten()
    {
        auto ini =
            load("[DataPaths]\nServerName=\\\\srv\\share\n[SysEnv]\nDOSStartScript=map.bat X\n");
        QCOMPARE(ini->ServerName, QString("\\\\srv\\share"));
        QCOMPARE(ini->DOSStartScript, QString("map.bat X"));
    }

    void missingFileEndsProgram()
    {
        Platform::RecordingMessageHandler recorder;
        // Cleared first, so that the check below sees the request made by this CIni, and again at
        // the end, so that the request does not outlive the test.
        Platform::resetTermination();
        IniFileName = m_dir.filePath("absent/KAVI.INI");
        // Built directly, as load() would create the file.
        CIni ini;
        QVERIFY(!ini.Loaded);
        QCOMPARE(recorder.texts(), QStringList{"Kavi.ini was not found. Aborting."});
        QCOMPARE(recorder.shown().first().kind, Platform::MessageKind::Error);
        QVERIFY(Platform::terminationRequested());
        // These fields get no default either: DataPath stays empty, while a file that merely lacks
        // the key gives home.
        QVERIFY(ini.DBtype.isEmpty());
        QVERIFY(ini.DataPath.isEmpty());
        QVERIFY(!ini.CreateIconFlag);
        Platform::resetTermination();
    }
};

// No widgets are used, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestGParm)
#include "tst_gparm.moc"
