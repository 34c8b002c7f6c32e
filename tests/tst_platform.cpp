/*
 * Exercises the platform helpers that need neither window nor database: messages, the exception
 * guard, busy waits, the clock, ini files, paths and held files. A RecordingMessageHandler makes
 * itself the current handler for as long as it lives, so whatever showMessage or guarded reports
 * ends up in its records. Busy handler, clock and environment variables belong to the whole
 * process, so each test that changes one puts it back at its end. File tests work on real files in
 * a temporary folder that is removed with the test.
 */
#include "platform/core/busy.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/heldfiles.h"
#include "platform/core/inifile.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace Platform;

class TestPlatform : public QObject
{
    Q_OBJECT

private:
    // Writes the bytes untranslated, so line ends and encodings reach the reader exactly as given.
    // The file is closed when f goes out of scope, before the caller opens the returned path. An
    // empty path means it could not be created.
    QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(bytes);
        return f.fileName();
    }

private Q_SLOTS:
    void recorderAnswersFromScriptThenDefaults()
    {
        RecordingMessageHandler recorder;
        // A scripted answer is used up by one message. After that the default button answers if
        // one is given, otherwise Yes for a Yes/No question and Ok for a plain message.
        recorder.answerNext(No);
        QCOMPARE(showMessage(MessageKind::Confirmation, "t", "Delete?", Yes | No), int(No));
        QCOMPARE(showMessage(MessageKind::Confirmation, "t", "Again?", Yes | No), int(Yes));
        QCOMPARE(showMessage(MessageKind::Confirmation, "t", "Default", Yes | No, No), int(No));
        QCOMPARE(showMessage(MessageKind::Warning, "t", "Careful"), int(Ok));
        QCOMPARE(recorder.texts(), QStringList({"Delete?", "Again?", "Default", "Careful"}));
        QCOMPARE(recorder.shown().at(3).kind, MessageKind::Warning);
    }

    // The inner block ends the recorder's life, and its destructor must bring back the handler
    // that was there before.
    void recorderRestoresPreviousHandler()
    {
        MessageHandler *before = messageHandler();
        {
            RecordingMessageHandler recorder;
            QCOMPARE(messageHandler(), &recorder);
        }
        QCOMPARE(messageHandler(), before);
    }

    void guardTurnsExceptionIntoOneErrorBox()
    {
        RecordingMessageHandler recorder;
        bool after = false;
        // guarded returns false when the body throws. The flag set after the throw shows that the
        // rest of the body is skipped and not resumed.
        const bool ran = guarded([&] {
            throw std::runtime_error("Table 'M_X' doesn't exist");
            after = true;
        });
        QVERIFY(!ran);
        QVERIFY(!after);
        QCOMPARE(recorder.shown().size(), 1);
        QCOMPARE(recorder.shown().first().kind, MessageKind::Error);
        QCOMPARE(recorder.lastText(), QString("Table 'M_X' doesn't exist"));
        // An ordinary exception has only one text, which goes in the box; the details stay empty.
        QCOMPARE(recorder.lastDetails(), QString());

        // A plain sentence in the box, the technical text under its details.
        recorder.clear();
        QVERIFY(!guarded([] {
            throw DetailedError("The database cannot be reached.",
                                "QMYSQL: Unable to execute query");
        }));
        QCOMPARE(recorder.texts(), QStringList{"The database cannot be reached."});
        QCOMPARE(recorder.lastDetails(), QString("QMYSQL: Unable to execute query"));

        recorder.clear();
        QVERIFY(guarded([] {}));
        QVERIFY(recorder.shown().isEmpty());
    }

    // The handler hears the first wait begin and the last one end, also when
    // an exception leaves the waits.
    void busyWaitsNestAndEndOnException()
    {
        QList<bool> heard;
        setBusyHandler([&heard](bool on) { heard.append(on); });
        try {
            const BusyWait outer;
            QVERIFY(busy());
            {
                const BusyWait inner;
            }
            QVERIFY(busy());
            // Two waits are open when the exception is thrown. Unwinding ends both, but only the
            // end of the outer one is reported, so the handler hears one true and one false in
            // all.
            const BusyWait failing;
            throw std::runtime_error("lost");
        } catch (const std::runtime_error &) {
        }
        QVERIFY(!busy());
        // The handler holds a reference to the local list and must be gone before the list is.
        setBusyHandler(nullptr);
        QCOMPARE(heard, QList<bool>({true, false}));
    }

    // A message shown inside a wait lifts the pointer until it is answered;
    // a wait that begins and ends while the box is up leaves it lifted. A
    // message outside any wait lifts nothing.
    void messageInsideWaitLiftsTheBusyPointer()
    {
        QList<bool> heard;
        setBusyHandler([&heard](bool on) { heard.append(on); });
        struct Asking : RecordingMessageHandler
        {
            int show(const MessageRequest &request) override
            {
                // Outside any wait this one is the first, so the handler hears it begin and end.
                // Inside the outer wait the pointer is already lifted and this must stay unheard.
                const BusyWait inside; // a statement run while the box is up
                return RecordingMessageHandler::show(request);
            }
        } asking;
        showMessage(MessageKind::Warning, "T", "Outside");
        QCOMPARE(heard, QList<bool>({true, false}));
        heard.clear();
        {
            const BusyWait outer;
            showMessage(MessageKind::Warning, "T", "Inside");
            QVERIFY(busy());
        }
        setBusyHandler(nullptr);
        // true as the outer wait begins, false when the message lifts the pointer, true once it is
        // answered, false as the outer wait ends.
        QCOMPARE(heard, QList<bool>({true, false, true, false}));
        QCOMPARE(asking.texts(), QStringList({"Outside", "Inside"}));
    }

    void fixedClockAdvancesOnWait()
    {
        // One second before midnight on a leap day: waiting 1000 ms has to land on 1 March.
        const QDateTime start(QDate(2024, 2, 29), QTime(23, 59, 59));
        Clock::setFixed(start);
        QCOMPARE(Clock::now(), start);
        QElapsedTimer timer;
        timer.start();
        Clock::wait(1000);
        // With a fixed clock the wait moves the time forward without really sleeping.
        QVERIFY(timer.elapsed() < 500);
        QCOMPARE(Clock::today(), QDate(2024, 3, 1));
        Clock::setReal();
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }

    void iniReaderRules()
    {
        QTemporaryDir dir;
        // Windows line ends, a byte-order mark, comments, quotes, duplicates
        // (the first wins) and keys and sections in any letter case.
        const QByteArray text = "\xEF\xBB\xBF; comment\r\n"
                                "[DataBase]\r\n"
                                "  dbTYPE =  MySql  \r\n"
                                "Host=\"  quoted  \"\r\n"
                                "Empty=\r\n"
                                "Host=second\r\n"
                                "Path=C:\\KAVI\\DATA\r\n"
                                "no equals sign\r\n"
                                "[sysenv]\r\n"
                                "Question=a?b;c\r\n";
        IniFile ini(writeFile(dir, "kavi.ini", text));
        QVERIFY(ini.exists());
        QCOMPARE(ini.value("Database", "DBtype"), QString("MySql"));
        // The first Host wins over the second. The quotes are taken off, but the blanks inside
        // them stay, whereas the unquoted dbTYPE value is trimmed.
        QCOMPARE(ini.value("DATABASE", "host"), QString("  quoted  "));
        QVERIFY(ini.contains("database", "EMPTY"));
        // A key with nothing after the equals sign is present, so its empty value is returned and
        // not the default.
        QCOMPARE(ini.value("database", "EMPTY", "dflt"), QString(""));
        QVERIFY(!ini.contains("database", "Missing"));
        QCOMPARE(ini.value("database", "Missing", "dflt"), QString("dflt"));
        QCOMPARE(ini.value("Database", "Path"), QString("C:\\KAVI\\DATA"));
        // A semicolon within a value does not start a comment.
        QCOMPARE(ini.value("SysEnv", "Question"), QString("a?b;c"));
        // Keys keep the spelling and order of the file. The repeated Host is listed once, and the
        // line without an equals sign is left out.
        QCOMPARE(ini.keys("database"), QStringList({"dbTYPE", "Host", "Empty", "Path"}));
    }

    void iniFileNameFoundInAnyCase()
    {
        QTemporaryDir dir;
        writeFile(dir, "Kavi.Ini", "[Database]\nDBtype=ACCESS\n");
        IniFile ini(dir.filePath("KAVI.INI"));
        QVERIFY(ini.exists());
        QCOMPARE(ini.value("Database", "DBtype"), QString("ACCESS"));
        QVERIFY(!IniFile(dir.filePath("OTHER.INI")).exists());
    }

    // \xE9 followed by a blank is not valid UTF-8, so the text is read as Windows-1252. There \x80
    // is the euro sign, which Latin-1 would not give.
    void iniNonUtf8ReadAsWindows1252()
    {
        QTemporaryDir dir;
        IniFile ini(writeFile(dir, "x.ini", "[A]\nName=Caf\xE9 \x80\n"));
        QCOMPARE(ini.value("A", "Name"), QString::fromUtf8("Café €"));
    }

    void tempFolderOrder()
    {
        const QByteArray oldTemp = qgetenv("TEMP"), oldTmpdir = qgetenv("TMPDIR");
        // TEMP goes ahead of TMPDIR. The value also shows the clean-up: the backslash becomes a
        // slash and the one at the end is dropped.
        qputenv("TEMP", "/tmp/a\\b/");
        qputenv("TMPDIR", "/tmp/other");
        QCOMPARE(tempFolder(), QString("/tmp/a/b"));
        qunsetenv("TEMP");
        QCOMPARE(tempFolder(), QString("/tmp/other"));
        qunsetenv("TMPDIR");
        QCOMPARE(tempFolder(), QDir::tempPath());
        // A null array means the variable was not set before, and it is then left unset.
        if (!oldTemp.isNull())
            qputenv("TEMP", oldTemp);
        if (!oldTmpdir.isNull())
            qputenv("TMPDIR", oldTmpdir);
    }

    void caseInsensitiveLookup()
    {
        QTemporaryDir dir;
        writeFile(dir, "RDBadge.jpg", "x");
        QCOMPARE(findCaseInsensitive(dir.path(), "RDBADGE.JPG"), dir.filePath("RDBadge.jpg"));
        // With no match the name comes back as asked for, joined to the folder, and the folder's
        // closing slash is not doubled.
        QCOMPARE(findCaseInsensitive(dir.path() + "/", "none.txt"), dir.filePath("none.txt"));
        QCOMPARE(toSlashes("C:\\KAVI\\DATA\\"), QString("C:/KAVI/DATA/"));
    }

    // A held file is known under any name that reaches it, with its log
    // files, for as long as anyone holds it.
    void heldFileKnownByAnyName()
    {
        QTemporaryDir dir;
        writeFile(dir, "KAVI.db", "x");
        writeFile(dir, "KAVI.dbx", "x");
        QVERIFY(QFile::link(dir.filePath("KAVI.db"), dir.filePath("link.db")));
        // The folder must exist for sub/../KAVI.db to lead to the file.
        QDir(dir.path()).mkdir("sub");
        const QString file = dir.filePath("KAVI.db");
        Platform::holdFile(file);
        // A second hold on the same file by another path, so two releases are needed below.
        Platform::holdFile(dir.filePath("sub/../KAVI.db"));
        for (const char *name : {"KAVI.db", "link.db", "sub/../KAVI.db", "KAVI.db-wal",
                                 "KAVI.db-shm", "KAVI.db-journal"})
            QVERIFY2(Platform::isHeldFile(dir.filePath(name)), name);
        // Neither a longer name that merely starts alike, nor other letter case, nor the same name
        // in another folder counts as held.
        for (const char *name : {"KAVI.dbx", "kavi.db", "sub/KAVI.db", "KAVI.db-other"})
            QVERIFY2(!Platform::isHeldFile(dir.filePath(name)), name);
        Platform::releaseFile(file);
        // One of the two holds is still in force.
        QVERIFY(Platform::isHeldFile(file));
        Platform::releaseFile(file);
        QVERIFY(!Platform::isHeldFile(file));
        QVERIFY(!Platform::isHeldFile(dir.filePath("KAVI.db-wal")));
    }
};

// Starts a QCoreApplication only, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
