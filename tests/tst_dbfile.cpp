#include "data/DataMod.h"
#include "editors/EditorAttachments.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "platform/core/heldfiles.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Race.h"
#include "tests/support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using TestSupport::FreshDatabase;

#define REQUIRE_EMBEDDED()                                                                         \
    do {                                                                                           \
        if (TestSupport::isMariaDb())                                                              \
            QSKIP("the embedded database file only");                                              \
    } while (false)

namespace {

// Runs act on the modal dialog that matches is, as soon as one is shown.
void whenShown(const std::function<bool(QDialog *)> &is, const std::function<void(QDialog *)> &act,
               int tries = 500)
{
    QTimer::singleShot(10, [is, act, tries] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && is(dialog))
            act(dialog);
        else if (tries > 0)
            whenShown(is, act, tries - 1);
    });
}

bool isFileDialog(QDialog *dialog)
{
    return qobject_cast<QFileDialog *>(dialog) != nullptr;
}

// Waits until Qt's file dialog shows the files of folder (those its filter
// lets through; it looks at every file of the folder to list them), then
// picks pick (none: cancels). True when the folder was listed.
bool pickWhenListed(QDialog *dialog, const QString &folder, const QString &pick)
{
    auto *files = qobject_cast<QFileDialog *>(dialog);
    auto *model = files ? files->findChild<QFileSystemModel *>() : nullptr;
    const bool listed =
        model && QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) > 0; });
    QTest::qWait(300); // the types and icons of the files listed last
    auto *typed = files ? files->findChild<QLineEdit *>("fileNameEdit") : nullptr;
    if (listed && typed && !pick.isEmpty()) {
        // Typed into the file name box, as a user names a file the filter hides.
        typed->setText(pick);
        static_cast<QDialog *>(files)->accept();
    } else {
        dialog->reject();
    }
    return listed;
}

// Qt's open dialog through the program's seam on folder, really listing it;
// cancelled once listed. True when it listed the folder.
bool listFolderInDialog(const QString &folder)
{
    bool listed = false;
    whenShown(isFileDialog,
              [&](QDialog *dialog) { listed = pickWhenListed(dialog, folder, QString()); });
    const QString chosen =
        Platform::FileDialogs::getOpenFileName(nullptr, "Open", folder, "All Files (*)");
    return listed && chosen.isEmpty();
}

// Another workstation: the sqlite3 tool opens the file, runs sql and closes it.
QString otherWorkstation(const QString &file, const QString &sql)
{
    QProcess p;
    p.start("sqlite3", {"-batch", "-cmd", ".timeout 5000", file, sql});
    if (!p.waitForFinished(30000))
        return "<sqlite3 did not end>";
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// The log files this process writes into although they were deleted.
QStringList deletedLogs()
{
    QStringList deleted;
    const QDir proc(QString("/proc/%1/fd").arg(QCoreApplication::applicationPid()));
    for (const QString &fd : proc.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char link[4096];
        const ssize_t n =
            ::readlink(QFile::encodeName(proc.filePath(fd)).constData(), link, sizeof link - 1);
        if (n > 0 && QByteArray(link, int(n)).contains("KAVI.db") &&
            QByteArray(link, int(n)).endsWith("(deleted)"))
            deleted << QString::fromLocal8Bit(link, int(n));
    }
    return deleted;
}

// Another workstation that takes a write lock on its own connection and holds
// it for holdMs.
class LockHolder
{
public:
    LockHolder(const FreshDatabase &db, const QStringList &statements, int holdMs)
    {
        m_thread = std::thread([this, &db, statements, holdMs] {
            {
                TKAVIConnection connection;
                db.configure(connection);
                connection.Connect();
                QSqlQuery q(connection.database());
                for (const QString &statement : statements)
                    if (!q.exec(statement))
                        m_error = statement + ": " + q.lastError().text();
                m_ready = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                q.exec("ROLLBACK");
            }
            m_done = true;
        });
        while (!m_ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LockHolder() { m_thread.join(); }
    QString error() const { return m_error; }
    bool done() const { return m_done; }

private:
    std::thread m_thread;
    std::atomic<bool> m_ready{false};
    std::atomic<bool> m_done{false};
    QString m_error;
};

const char *const ChildComment = "Saved by the child";

} // namespace

// The embedded database keeps every save while the program lists its folder
// and copies files beside it; a save waits for another workstation's lock;
// the file is made private. Saves run through the complaint editor as its
// official in charge makes them.
class TestDbFile : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    QString file() const { return db->database(); }
    QString folder() const { return QFileInfo(db->database()).absolutePath(); }

    void complaint(int id)
    {
        sql(QString("INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, Region, Site, "
                    "DateOfIncident, TimeOfIncident, InsidentInvestigator, OfficialInCharge, "
                    "ComplaintDate, Rating1, Rating2, CompOther) VALUES (%1, 'E', 'WORK PROG', "
                    "'NTH01%1', 'NTH', 'NTH01', '2024/03/01', '09:30', 'INV1', 'OIC1', '', 1, 1, "
                    "'Customer Complaint')")
                .arg(id));
        sql(QString("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID) VALUES (%1)").arg(id));
        sql(QString("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate, CaptureTime) "
                    "VALUES (%1, '2024/03/01', '09:40')")
                .arg(id));
    }

    static QString officialComments(int id)
    {
        return rows(QString("SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2 WHERE COMPLAINT_ID=%1")
                        .arg(id))
            .value(0)
            .value(0);
    }

    // The official's save of comment on complaint id, with steps before it
    // while the editor is open.
    static bool officialSaves(int id, const QString &comment,
                              const std::function<void(TfrmUpdComplaint &)> &before = {})
    {
        UserCode = "OIC1";
        TfrmUpdComplaint e;
        bool saved = false;
        const bool opened = EditorTest::open(e, id, "Complaint", [&] {
            if (before)
                before(e);
            e.EditOfficialComments->setPlainText(comment);
            saved = e.InvesUpdateButtonClick();
        });
        return opened && saved;
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC1')");
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        addUsers({"INV1", "OIC1"});
        addRatings();
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
    }

    void cleanupTestCase() { tearDown(); }

    void init()
    {
        startCase({"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3", "M_EMAIL", "K_SYSTEM_AUDIT",
                   "M_SECURE_ADDENDUMS"});
    }

    void cleanup() { endCase(); }

    // The program's open dialog lists the database's folder; another
    // workstation opens, reads and closes the file; the program's next save
    // reaches the file at once.
    void savesReachTheFileAfterTheFolderIsListed()
    {
        REQUIRE_EMBEDDED();
        complaint(701);
        QVERIFY(listFolderInDialog(folder()));
        QCOMPARE(otherWorkstation(file(), "SELECT COUNT(*) FROM M_COMPLAINT"), QString("1"));
        QVERIFY(officialSaves(701, "Noted"));
        QCOMPARE(messages->texts(), QStringList{"Complaint Updated."});
        QCOMPARE(otherWorkstation(
                     file(), "SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2 WHERE COMPLAINT_ID=701"),
                 QString("Noted"));
        QCOMPARE(deletedLogs(), QStringList());
    }

    // The same in a program that is killed right after its save: the change
    // is in the file.
    void killedProgramLeavesItsSaveInTheFile()
    {
        REQUIRE_EMBEDDED();
        complaint(702);
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("RENDAK_RACE_CHILD", TestSupport::raceSpec(*db));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        const auto lineFromChild = [&] {
            while (!child.canReadLine())
                if (!child.waitForReadyRead(60000))
                    return QString("<no answer>");
            return QString::fromUtf8(child.readLine()).trimmed();
        };
        QCOMPARE(lineFromChild(), QString("listed"));
        QCOMPARE(otherWorkstation(file(), "SELECT COUNT(*) FROM M_COMPLAINT"), QString("1"));
        child.write("go\n");
        QCOMPARE(lineFromChild(), QString("saved"));
        const QString query = "SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2 WHERE COMPLAINT_ID=702";
        QCOMPARE(otherWorkstation(file(), query), QString(ChildComment));
        child.kill(); // SIGKILL
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(otherWorkstation(file(), query), QString(ChildComment));
    }

    // A secure file added through the editor's "Add File", chosen in the
    // dialog that lists the working folder, the database's: a file beside the database is
    // copied into it, the database file itself is refused; either way the
    // editor's next save reaches the file.
    void secureAddBesideTheDatabase_data()
    {
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("a file beside it") << "slides.ppt" << QStringList{"slides.ppt"};
        QTest::newRow("the database file itself") << "KAVI.db" << QStringList();
    }

    void secureAddBesideTheDatabase()
    {
        REQUIRE_EMBEDDED();
        QFETCH(QString, pick);
        QFETCH(QStringList, stored);
        complaint(703);
        // A file the dialog shows under the filter it starts on.
        QFile beside(QDir(folder()).filePath("slides.ppt"));
        QVERIFY(beside.open(QIODevice::WriteOnly));
        beside.write("slides");
        beside.close();
        const QString picked = QDir(folder()).filePath(pick);
        // The dialog starts in the working folder, where the demo keeps its database.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder());
        struct Back
        {
            QString folder;
            ~Back() { QDir::setCurrent(folder); }
        } back{previous};
        bool listed = false;
        QVERIFY(officialSaves(703, "Noted", [&](TfrmUpdComplaint &e) {
            whenShown(isFileDialog, [&](QDialog *dialog) {
                whenShown([](QDialog *d) { return d->findChild<QLineEdit *>("Edit"); },
                          [](QDialog *d) {
                              d->findChild<QLineEdit *>("Edit")->setText("Minutes");
                              d->accept();
                          });
                listed = pickWhenListed(dialog, folder(), picked);
            });
            e.Attachments->SecureAddButton->click();
            QVERIFY(listed);
            QCOMPARE(otherWorkstation(file(), "SELECT TheFileName FROM M_SECURE_ADDENDUMS"),
                     stored.join("\n"));
        }));
        const QStringList told =
            stored.isEmpty()
                ? QStringList{Platform::heldFileText(picked), "Complaint Updated."}
                : QStringList{"File Copied Securely on Database.",
                              "A secure addendum has been detected.", "Complaint Updated."};
        QCOMPARE(messages->texts(), told);
        QCOMPARE(otherWorkstation(
                     file(), "SELECT OFFICIALCOMMENTS FROM M_COMPLAINT2 WHERE COMPLAINT_ID=703"),
                 QString("Noted"));
        QCOMPARE(deletedLogs(), QStringList());
    }

    // Another workstation holds the write lock: a short hold is waited out
    // (on the embedded database with a second try); a longer one is told in
    // plain words, nothing is written and the editor keeps what was typed,
    // so the next press saves it.
    void saveWaitsForAnotherWorkstation_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("saved");
        QTest::newRow("held briefly") << 1500 << true;
        QTest::newRow("held too long") << 4000 << false;
    }

    void saveWaitsForAnotherWorkstation()
    {
        QFETCH(int, holdMs);
        QFETCH(bool, saved);
        complaint(704);
        const bool maria = TestSupport::isMariaDb();
        // The waits of the database made short for the test: 1 s on the
        // embedded database (twice), 1 or 3 s of MariaDB's lock wait.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        const auto setWait = [&](const QString &sql) {
            q.CloseQuery();
            q.SetSQLText(sql);
            q.PrepareParams();
            q.Execute();
            q.CloseQuery();
        };
        setWait(maria ? QString("SET SESSION innodb_lock_wait_timeout = %1").arg(saved ? 3 : 1)
                      : QString("PRAGMA busy_timeout = 1000"));
        const QStringList lock =
            maria ? QStringList{"START TRANSACTION", "SELECT COMPLAINT_ID FROM M_COMPLAINT WHERE "
                                                     "COMPLAINT_ID = 704 FOR UPDATE"}
                  : QStringList{"BEGIN IMMEDIATE"};
        UserCode = "OIC1";
        {
            TfrmUpdComplaint e;
            QVERIFY(EditorTest::open(e, 704, "Complaint", [&] {
                e.EditOfficialComments->setPlainText("Typed");
                {
                    LockHolder holder(*db, lock, holdMs);
                    QCOMPARE(holder.error(), QString());
                    QCOMPARE(e.InvesUpdateButtonClick(), saved);
                    QCOMPARE(holder.done(), saved);
                }
                if (saved) {
                    QCOMPARE(messages->texts(), QStringList{"Complaint Updated."});
                    QCOMPARE(officialComments(704), QString("Typed"));
                    return;
                }
                const QStringList told = messages->texts();
                QCOMPARE(told.size(), 1);
                QCOMPARE(
                    told[0],
                    QString("The database is busy: another workstation is saving. Try again."));
                QVERIFY2(messages->lastDetails().size() > 5, qPrintable(messages->lastDetails()));
                QCOMPARE(officialComments(704), QString("<null>"));
                QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), QList<QStringList>{{"0"}});
                QVERIFY(e.isVisible());
                QCOMPARE(e.EditOfficialComments->toPlainText(), QString("Typed"));
                QVERIFY(e.InvesUpdateButtonClick());
                QCOMPARE(officialComments(704), QString("Typed"));
            }));
        }
        setWait(maria ? QString("SET SESSION innodb_lock_wait_timeout = DEFAULT")
                      : QString("PRAGMA busy_timeout = 5000"));
    }

    // rendak-dbinit makes the embedded database file without rights for
    // others, whatever the umask lets through; the group keeps what it allows.
    void databaseToolMakesAPrivateFile_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        QTest::newRow("umask 022") << 022 << 0640;
        QTest::newRow("umask 002") << 002 << 0660;
        QTest::newRow("umask 000") << 0 << 0660;
    }

    void databaseToolMakesAPrivateFile()
    {
        REQUIRE_EMBEDDED();
        QFETCH(int, mask);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString made = dir.filePath("NEW.db");
        const mode_t previous = ::umask(mode_t(mask));
        const int rc = QProcess::execute(RENDAK_DBINIT, {"--sqlite", made, "--demo"});
        ::umask(previous);
        QCOMPARE(rc, 0);
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(made).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), mode);
        QCOMPARE(otherWorkstation(made, "SELECT COUNT(*) FROM K_USER_V4 WHERE THEUSERID='ADMIN'"),
                 QString("1"));
    }
};

// The child of killedProgramLeavesItsSaveInTheFile: lists the folder, waits
// for "go", saves as the official and waits to be killed.
static int savingChild(const QString &spec)
{
    EditorTest::Fixture f;
    DataWrapper = new TKAVIDataWrapper;
    TestSupport::connectRaceChild(*DataWrapper, spec, {0, 1, 2, 3, 6});
    if (!f.setUpForms().isEmpty())
        return 2;
    f.messages = std::make_unique<Platform::RecordingMessageHandler>();
    const QString file = spec.section('|', 2, 2);
    if (!listFolderInDialog(QFileInfo(file).absolutePath()))
        return 3;
    std::printf("listed\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 4;
    UserCode = "OIC1";
    TfrmUpdComplaint e;
    bool saved = false;
    EditorTest::open(e, 702, "Complaint", [&] {
        e.EditOfficialComments->setPlainText(ChildComment);
        saved = e.InvesUpdateButtonClick();
    });
    if (!saved)
        return 5;
    std::printf("saved\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return savingChild(child);
    TestDbFile test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dbfile.moc"
