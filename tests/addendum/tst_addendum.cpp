#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/opener.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "tests/support/Files.h"
#include "tests/support/Modal.h"
#include "tests/support/Race.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <functional>

using Platform::MessageKind;
using TestSupport::FreshDatabase;

using TestSupport::writeFile;

namespace {

// The names both workstations of the race add, one after the other, and the
// event they add them to.
constexpr int RaceNames = 6;
constexpr int RaceEvent = 10090;

// Answers the description prompt with text (a null text: Cancel).
void answerDescription(const QString &text, bool *asked = nullptr)
{
    TestSupport::whenModal([text, asked](QDialog *dialog) {
        if (asked)
            *asked = true;
        if (text.isNull())
            return;
        dialog->findChild<QLineEdit *>("Edit")->setText(text);
        dialog->accept();
    });
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestAddendum : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    QTemporaryDir m_dir;
    QString m_att;  // the attached-files folder, with its "/"
    QString m_work; // the work folder, with its "/"
    // What the file chooser answers next (empty: Cancel) and what it was shown.
    std::unique_ptr<Platform::ScriptedFileDialogs> m_dialogs;

    QString source(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(
            "src/" + QString::number(int(m_dialogs->captions().size())) + "/" + name);
        writeFile(path, bytes);
        return path;
    }

    void setCase(const QString &zone, const QString &site, const QString &caseNumber)
    {
        frmAddendum->LabelRegionCode->setText(zone);
        frmAddendum->LabelSiteCode->setText(site);
        frmAddendum->LabelCaseNumber->setText(caseNumber);
    }

    // A new showing of the dialog for event id.
    void reshow(int id)
    {
        frmAddendum->hide();
        AddendumEventID = id;
        frmAddendum->show();
    }

    QStringList gridNames()
    {
        QStringList names;
        for (int r = 0; r < frmAddendum->SecureGrid->rowCount(); ++r)
            names << frmAddendum->SecureGrid->text(r, 0) + "|" +
                         frmAddendum->SecureGrid->text(r, 1);
        return names;
    }

    QStringList storedNames(int id)
    {
        QStringList names;
        for (const SecureAddendum &a : ListSecureAddenda(id))
            names << a.fileName;
        return names;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);

        QVERIFY(QDir(m_dir.path()).mkpath("att"));
        QVERIFY(QDir(m_dir.path()).mkpath("work/RendakV2"));
        writeFile(m_dir.filePath("KAVI.INI"),
                  QString("[DataPaths]\nAddendumPath=%1\\att\n").arg(m_dir.path()).toUtf8());
        IniFileName = m_dir.filePath("KAVI.INI");
        IniSettings = new CIni;
        QVERIFY(IniSettings->Loaded);
        m_att = IniSettings->AddendumPath;
        QCOMPARE(m_att, m_dir.filePath("att") + "/");
        m_work = m_dir.filePath("work/RendakV2") + "/";
        WorkFolder = m_work;

        frmCommonTrn = new TfrmCommonTrn;
        frmAddendum = new TfrmAddendum;
        frmAddendum->EnsureBuilt();
        reshow(0);
    }

    void cleanupTestCase()
    {
        m_dialogs.reset();
        TestSupport::DeleteForms(frmAddendum, frmCommonTrn, IniSettings);
        WorkFolder.clear();
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    void init()
    {
        m_dialogs.reset(); // the previous one hands the seam back first
        m_dialogs = std::make_unique<Platform::ScriptedFileDialogs>();
    }

    void cleanup() { TestSupport::drainModalChecks(); }

    // The levels are made one by one, an existing case folder is used as it
    // is, and the chooser opens on the tenth of its eleven filters.
    void caseFolderMadeLevelByLevel()
    {
        reshow(0);
        setCase("Z1", "S1", "S110001");
        Platform::RecordingMessageHandler messages;
        m_dialogs->setNextFileName(source("Quote.pdf", "pdf bytes"));
        QTest::mouseClick(frmAddendum->GetFile[0], Qt::LeftButton);
        const QString caseFolder = m_att + "Z1/S1/S110001";
        QCOMPARE(messages.texts(), QStringList{"File Copied"});
        QCOMPARE(messages.shown().first().kind, MessageKind::Information);
        QCOMPARE(AddendumFolder, caseFolder);
        QCOMPARE(readAll(caseFolder + "/Quote.pdf"), QByteArray("pdf bytes"));
        QCOMPARE(frmAddendum->EditFile[0]->text(), QString("Quote.pdf"));
        QVERIFY(frmAddendum->Show[0]->isEnabled());
        QVERIFY(!frmAddendum->Show[1]->isEnabled());

        QCOMPARE(m_dialogs->lastFilters().size(), 11);
        QCOMPARE(m_dialogs->lastStartFilter(), m_dialogs->lastFilters().at(9));
        QCOMPARE(m_dialogs->lastFilters().at(0), QString("MS-Word (*.doc *.docx)"));
        QCOMPARE(frmAddendum->OpenDialog2->Filter.at(10).patterns,
                 QString("*.doc; *.docx; *.jpg; *.bmp; *.xls; *.xlsx;*.rtf; *.txt; *.avi; *.pdf; "
                         "*.msg;*ppt; *.pptx"));

        // A second slot of the same case: the folder and its files stay.
        m_dialogs->setNextFileName(source("Photo.jpg", "jpg"));
        QTest::mouseClick(frmAddendum->findChild<QPushButton *>("getFile2"), Qt::LeftButton);
        QCOMPARE(readAll(caseFolder + "/Quote.pdf"), QByteArray("pdf bytes"));
        QCOMPARE(frmAddendum->EditFile[1]->text(), QString("Photo.jpg"));

        // Show opens the slot's file in the case folder.
        Platform::RecordingDocumentOpener opener;
        QTest::mouseClick(frmAddendum->Show[1], Qt::LeftButton);
        QCOMPARE(opener.opened, QStringList{caseFolder + "/Photo.jpg"});

        // Cancel in the chooser changes nothing, but the folder is made.
        setCase("Z1", "S2", "S210002");
        messages.clear();
        QTest::mouseClick(frmAddendum->GetFile[2], Qt::LeftButton);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(QFileInfo(m_att + "Z1/S2/S210002").isDir());
        QVERIFY(frmAddendum->EditFile[2]->text().isEmpty());

        // A new showing starts empty.
        reshow(0);
        QVERIFY(frmAddendum->EditFile[0]->text().isEmpty());
        QVERIFY(!frmAddendum->Show[0]->isEnabled());
        QCOMPARE(frmAddendum->PageControl1->currentIndex(), 0);
    }

    void levelThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("blocked"); // below the attached-files folder
        QTest::newRow("zone") << "ZB";
        QTest::newRow("site") << "ZB2/SB";
        QTest::newRow("case") << "ZB3/SB/CB";
    }

    // A file in the way of a level stops the click before the chooser, with
    // that level's path in the error, and the slot stays empty.
    void levelThatCannotBeMade()
    {
        QFETCH(QString, blocked);
        const QStringList parts = (blocked + "/SB/CB").split('/').mid(0, 3);
        QVERIFY(writeFile(m_att + blocked, "in the way"));
        reshow(0);
        setCase(parts.at(0), parts.at(1), parts.at(2));
        Platform::RecordingMessageHandler messages;
        m_dialogs->setNextFileName(source("a.txt", "a"));
        QTest::mouseClick(frmAddendum->GetFile[3], Qt::LeftButton);
        QCOMPARE(messages.texts(), QStringList{"Cannot create " + m_att + blocked});
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(int(m_dialogs->captions().size()), 0);
        QVERIFY(frmAddendum->EditFile[3]->text().isEmpty());
        QVERIFY(!frmAddendum->Show[3]->isEnabled());
    }

    void attachedNameLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("attached");
        QTest::newRow("30 characters") << QString(26, 'a') + ".pdf" << true;
        QTest::newRow("31 characters") << QString(27, 'b') + ".pdf" << false;
    }

    void attachedNameLimit()
    {
        QFETCH(QString, name);
        QFETCH(bool, attached);
        reshow(0);
        setCase("Z1", "S1", "S110001");
        Platform::RecordingMessageHandler messages;
        m_dialogs->setNextFileName(source(name, "x"));
        QTest::mouseClick(frmAddendum->GetFile[9], Qt::LeftButton);
        const QString text =
            attached ? QString("File Copied") : QString("File Name longer than 30 Characters.");
        QCOMPARE(messages.texts(), QStringList{text});
        QCOMPARE(messages.shown().first().kind,
                 attached ? MessageKind::Information : MessageKind::Plain);
        QCOMPARE(frmAddendum->EditFile[9]->text(), attached ? name : QString());
        QCOMPARE(QFile::exists(m_att + "Z1/S1/S110001/" + name), attached);
    }

    // A different file of a name the case folder holds comes in under a
    // fresh name, which its slot shows; the same file again keeps its name
    // and one copy; choosing the file already in the case folder keeps it
    // whole. A fresh name keeps within 29 characters and the extension.
    void attachedAgainKeepsBoth()
    {
        reshow(0);
        setCase("Z2", "S1", "S110003");
        const QString folder = m_att + "Z2/S1/S110003/";
        Platform::RecordingMessageHandler messages;
        m_dialogs->setNextFileName(source("r.txt", "one"));
        QTest::mouseClick(frmAddendum->GetFile[0], Qt::LeftButton);
        m_dialogs->setNextFileName(source("r.txt", "two"));
        QTest::mouseClick(frmAddendum->GetFile[1], Qt::LeftButton);
        m_dialogs->setNextFileName(source("r.txt", "two"));
        QTest::mouseClick(frmAddendum->GetFile[2], Qt::LeftButton);
        QCOMPARE(readAll(folder + "r.txt"), QByteArray("one"));
        QCOMPARE(readAll(folder + "r_2.txt"), QByteArray("two"));
        QCOMPARE(frmAddendum->EditFile[0]->text(), QString("r.txt"));
        QCOMPARE(frmAddendum->EditFile[1]->text(), QString("r_2.txt"));
        QCOMPARE(frmAddendum->EditFile[2]->text(), QString("r_2.txt"));

        m_dialogs->setNextFileName(folder + "r.txt");
        QTest::mouseClick(frmAddendum->GetFile[3], Qt::LeftButton);
        QCOMPARE(readAll(folder + "r.txt"), QByteArray("one"));
        QCOMPARE(frmAddendum->EditFile[3]->text(), QString("r.txt"));

        const QString thirty = QString(26, 'a') + ".pdf";
        m_dialogs->setNextFileName(source(thirty, "first"));
        QTest::mouseClick(frmAddendum->GetFile[4], Qt::LeftButton);
        m_dialogs->setNextFileName(source(thirty, "second"));
        QTest::mouseClick(frmAddendum->GetFile[5], Qt::LeftButton);
        const QString fresh = QString(23, 'a') + "_2.pdf";
        QCOMPARE(frmAddendum->EditFile[5]->text(), fresh);
        QCOMPARE(readAll(folder + thirty), QByteArray("first"));
        QCOMPARE(readAll(folder + fresh), QByteArray("second"));
        QCOMPARE(messages.texts(), QStringList(6, "File Copied"));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // A copy that fails says so, fills no slot and leaves the file of that
    // name in the case folder as it was.
    void failedCopyChangesNoSlot()
    {
        reshow(0);
        setCase("Z2", "S1", "S110004");
        const QString kept = m_att + "Z2/S1/S110004/gone.txt";
        QVERIFY(writeFile(kept, "attached before"));
        Platform::RecordingMessageHandler messages;
        m_dialogs->setNextFileName(m_dir.filePath("src/no/such/gone.txt"));
        QTest::mouseClick(frmAddendum->GetFile[4], Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Warning);
        QVERIFY(messages.lastText().startsWith("File NOT Copied."));
        QVERIFY(frmAddendum->EditFile[4]->text().isEmpty());
        QVERIFY(!frmAddendum->Show[4]->isEnabled());
        QCOMPARE(readAll(kept), QByteArray("attached before"));

        QString reason;
        QVERIFY(!CopyAddendumFile(m_dir.filePath("src"), m_att, "folder.txt", &reason));
        QVERIFY(!reason.isEmpty());
    }

    // Files of several megabytes and of every byte value come back from the
    // database whole; View opens the selected row's file, Delete removes only
    // that row's file.
    void secureRoundTrip()
    {
        const int id = 10001;
        reshow(id);
        QByteArray big(6 * 1024 * 1024 + 17, Qt::Uninitialized);
        QRandomGenerator generator(42);
        for (char &c : big)
            c = char(generator.bounded(256));
        QByteArray small;
        for (int i = 0; i < 256; ++i)
            small.append(char(i));
        const QString bigPath = source("Video evidence.avi", big);
        const QString smallPath = source("bytes.bin", small);

        Platform::RecordingMessageHandler messages;
        m_dialogs->setNextFileName(bigPath);
        answerDescription("Camera at gate 3");
        QTest::mouseClick(frmAddendum->SecureAddButton, Qt::LeftButton);
        TestSupport::drainModalChecks();
        m_dialogs->setNextFileName(smallPath);
        answerDescription(QString()); // Cancel: an empty description
        QTest::mouseClick(frmAddendum->SecureAddButton, Qt::LeftButton);
        TestSupport::drainModalChecks();
        QCOMPARE(messages.texts(), QStringList({"File Copied Securely on Database.",
                                                "File Copied Securely on Database."}));
        QCOMPARE(gridNames(), QStringList({"Video evidence.avi|Camera at gate 3", "bytes.bin|"}));
        QCOMPARE(SelectedSecureRow, 1);
        QCOMPARE(frmAddendum->SecureGrid->horizontalHeaderItem(0)->text(), QString("File Name"));
        QCOMPARE(frmAddendum->SecureGrid->horizontalHeaderItem(1)->text(), QString("Description"));

        Platform::RecordingDocumentOpener opener;
        frmCommonTrn->MemoSecureDocs->clear();
        frmAddendum->SecureGrid->setCurrentCell(1, 0);
        QCOMPARE(SelectedSecureRow, 2);
        QTest::mouseClick(frmAddendum->SecureViewButton, Qt::LeftButton);
        frmAddendum->SecureGrid->setCurrentCell(0, 1);
        QTest::mouseClick(frmAddendum->SecureViewButton, Qt::LeftButton);
        QCOMPARE(opener.opened, QStringList({m_work + "bytes.bin", m_work + "Video evidence.avi"}));
        QCOMPARE(readAll(m_work + "bytes.bin"), small);
        QVERIFY(readAll(m_work + "Video evidence.avi") == big);
        for (const QString &copy : opener.opened)
            QCOMPARE(QFile::permissions(copy), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(frmCommonTrn->MemoSecureDocs->toPlainText(),
                 QString("bytes.bin\nVideo evidence.avi"));

        // The clean-up removes the copies and leaves the list to its owner.
        DeleteSecureDocCopies();
        QVERIFY(!QFile::exists(m_work + "bytes.bin"));
        QVERIFY(!QFile::exists(m_work + "Video evidence.avi"));
        QCOMPARE(frmCommonTrn->MemoSecureDocs->blockCount(), 2);

        frmAddendum->SecureGrid->setCurrentCell(1, 0);
        QTest::mouseClick(frmAddendum->SecureTrashButton, Qt::LeftButton);
        QCOMPARE(storedNames(id), QStringList{"Video evidence.avi"});
        QCOMPARE(gridNames(), QStringList{"Video evidence.avi|Camera at gate 3"});
        QCOMPARE(SelectedSecureRow, 1);
        QTest::mouseClick(frmAddendum->SecureTrashButton, Qt::LeftButton);
        QVERIFY(storedNames(id).isEmpty());
        QCOMPARE(SelectedSecureRow, 0);
        QCOMPARE(frmAddendum->SecureGrid->rowCount(), 0);
    }

    void secureNameLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        QTest::newRow("50 characters") << QString(46, 'c') + ".pdf" << true;
        QTest::newRow("51 characters") << QString(47, 'd') + ".pdf" << false;
    }

    void secureNameLimit()
    {
        QFETCH(QString, name);
        QFETCH(bool, stored);
        const int id = 10002;
        reshow(id);
        Platform::RecordingMessageHandler messages;
        bool asked = false;
        m_dialogs->setNextFileName(source(name, "data"));
        answerDescription("described", &asked);
        QTest::mouseClick(frmAddendum->SecureAddButton, Qt::LeftButton);
        TestSupport::drainModalChecks();
        QCOMPARE(asked, stored);
        QCOMPARE(messages.texts(),
                 QStringList{stored ? QString("File Copied Securely on Database.")
                                    : QString("File Name longer than 50 Characters.")});
        QCOMPARE(storedNames(id).contains(name), stored);
    }

    // A second file of one name for an event is refused after the
    // description was asked; another event may hold that name.
    void secureDuplicateRefused()
    {
        const int id = 10003;
        reshow(id);
        Platform::RecordingMessageHandler messages;
        m_dialogs->setNextFileName(source("Same.doc", "first"));
        answerDescription("first");
        QTest::mouseClick(frmAddendum->SecureAddButton, Qt::LeftButton);
        TestSupport::drainModalChecks();
        bool asked = false;
        m_dialogs->setNextFileName(source("Same.doc", "second"));
        answerDescription("second", &asked);
        QTest::mouseClick(frmAddendum->SecureAddButton, Qt::LeftButton);
        TestSupport::drainModalChecks();
        QVERIFY(asked);
        QCOMPARE(messages.texts(), QStringList({"File Copied Securely on Database.",
                                                "File already Copied for this Event."}));
        QCOMPARE(messages.shown().last().kind, MessageKind::Warning);
        QCOMPARE(storedNames(id), QStringList{"Same.doc"});
        QCOMPARE(gridNames(), QStringList{"Same.doc|first"});

        AddendumEventID = id + 1;
        m_dialogs->setNextFileName(source("Same.doc", "other event"));
        answerDescription("other");
        QTest::mouseClick(frmAddendum->SecureAddButton, Qt::LeftButton);
        TestSupport::drainModalChecks();
        QCOMPARE(storedNames(id + 1), QStringList{"Same.doc"});
    }

    // Two workstations, each a process of its own, add the same name to one
    // event at the same moment, name after name: one row each, one of them
    // told it was stored and the other that the event already holds it.
    void twoWorkstationsAddOneSecureNameAtOnce()
    {
        const QString out = m_dir.filePath("race");
        QVERIFY(QDir().mkpath(out));
        qputenv("RENDAK_SECURE_RACE_OUT", out.toUtf8());
        qputenv("RENDAK_SECURE_RACE_AT",
                QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 3000));
        const QString failure =
            TestSupport::runRaceChildren(TestSupport::raceSpec(*m_db), 2, 120000);
        qunsetenv("RENDAK_SECURE_RACE_OUT");
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QStringList names;
        for (int i = 0; i < RaceNames; ++i)
            names << QString("scan%1.pdf").arg(i);
        QStringList stored = storedNames(RaceEvent);
        stored.sort();
        QCOMPARE(stored, names);

        const QStringList results = QDir(out).entryList(QDir::Files);
        QCOMPARE(results.size(), 2);
        QList<QStringList> told;
        for (const QString &file : results)
            told << QString::fromUtf8(readAll(out + "/" + file)).split('\n', Qt::SkipEmptyParts);
        for (int i = 0; i < RaceNames; ++i) {
            QStringList both{told.at(0).value(i), told.at(1).value(i)};
            both.sort();
            QCOMPARE(both, QStringList({"File Copied Securely on Database.",
                                        "File already Copied for this Event."}));
        }
    }

    // An event that holds one name twice (stored so before names were kept
    // apart) lists both: View opens the file of the row picked, Delete
    // removes that row alone and leaves the other whole.
    void nameStoredTwiceStaysApart()
    {
        const int id = 10008;
        StoreSecureAddendum(id, "scan1.pdf", "from A", "A's file");
        StoreSecureAddendum(id, "scan1.pdf", "from B", "B's file");
        reshow(id);
        frmAddendum->LoadSecureAddenda();
        QStringList listed = gridNames();
        listed.sort();
        QCOMPARE(listed, QStringList({"scan1.pdf|from A", "scan1.pdf|from B"}));
        const int rowOfB = gridNames().indexOf("scan1.pdf|from B");

        Platform::RecordingMessageHandler messages;
        Platform::RecordingDocumentOpener opener;
        for (int row : {rowOfB, 1 - rowOfB}) {
            frmAddendum->SecureGrid->setCurrentCell(row, 0);
            QTest::mouseClick(frmAddendum->SecureViewButton, Qt::LeftButton);
            QCOMPARE(readAll(m_work + "scan1.pdf"),
                     QByteArray(row == rowOfB ? "B's file" : "A's file"));
        }
        QCOMPARE(opener.opened.size(), 2);

        frmAddendum->SecureGrid->setCurrentCell(rowOfB, 0);
        QTest::mouseClick(frmAddendum->SecureTrashButton, Qt::LeftButton);
        QCOMPARE(gridNames(), QStringList{"scan1.pdf|from A"});
        QTest::mouseClick(frmAddendum->SecureViewButton, Qt::LeftButton);
        QCOMPARE(readAll(m_work + "scan1.pdf"), QByteArray("A's file"));
        QVERIFY(messages.shown().isEmpty());
        DeleteSecureDocCopies();
    }

    // A new showing lists nothing: View and Delete do nothing at all.
    void nothingListedNothingDone()
    {
        const int id = 10005;
        StoreSecureAddendum(id, "kept.txt", "", "kept");
        reshow(id);
        QCOMPARE(SelectedSecureRow, 0);
        QCOMPARE(frmAddendum->SecureGrid->rowCount(), 0);
        Platform::RecordingMessageHandler messages;
        Platform::RecordingDocumentOpener opener;
        QTest::mouseClick(frmAddendum->SecureViewButton, Qt::LeftButton);
        QTest::mouseClick(frmAddendum->SecureTrashButton, Qt::LeftButton);
        QVERIFY(opener.opened.isEmpty());
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(storedNames(id), QStringList{"kept.txt"});
        frmAddendum->LoadSecureAddenda();
        QCOMPARE(gridNames(), QStringList{"kept.txt|"});
    }

    // Viewing twice writes and lists twice; the clean-up deletes once and
    // passes over the second line. A copy never leaves the work folder nor
    // writes through a link someone left under its name.
    void copiesStayPrivateInWorkFolder()
    {
        const int id = 10006;
        StoreSecureAddendum(id, "twice.txt", "", "v2");
        StoreSecureAddendum(id, "..\\outside.txt", "", "inside");
        const QString victim = m_dir.filePath("victim.txt");
        QVERIFY(writeFile(victim, "untouched"));
        QVERIFY(QFile::link(victim, m_work + "twice.txt"));

        Platform::RecordingDocumentOpener opener;
        frmCommonTrn->MemoSecureDocs->clear();
        OpenSecureAddendum(id, "twice.txt");
        OpenSecureAddendum(id, "twice.txt");
        OpenSecureAddendum(id, "..\\outside.txt");
        QCOMPARE(readAll(victim), QByteArray("untouched"));
        QVERIFY(!QFileInfo(m_work + "twice.txt").isSymLink());
        QCOMPARE(readAll(m_work + "twice.txt"), QByteArray("v2"));
        QCOMPARE(readAll(m_work + "outside.txt"), QByteArray("inside"));
        QVERIFY(!QFile::exists(m_dir.filePath("work/outside.txt")));
        QCOMPARE(frmCommonTrn->MemoSecureDocs->toPlainText(),
                 QString("twice.txt\ntwice.txt\noutside.txt"));
        DeleteSecureDocCopies();
        QVERIFY(!QFile::exists(m_work + "twice.txt"));
        QVERIFY(!QFile::exists(m_work + "outside.txt"));

        // A file deleted meanwhile by another workstation: an error, no copy.
        Platform::RecordingMessageHandler messages;
        reshow(id);
        frmAddendum->LoadSecureAddenda();
        DeleteSecureAddendum(id, "twice.txt");
        opener.opened.clear();
        QTest::mouseClick(frmAddendum->SecureViewButton, Qt::LeftButton);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(opener.opened.isEmpty());
    }
};

// A workstation of twoWorkstationsAddOneSecureNameAtOnce: adds each name
// through the Add button's code at the moment agreed, a file of its own, and
// writes what it was told, a line per name.
static int secureRaceChild(const QString &spec)
{
    const QString out = qEnvironmentVariable("RENDAK_SECURE_RACE_OUT");
    const qint64 at = qEnvironmentVariable("RENDAK_SECURE_RACE_AT").toLongLong();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    QStringList told;
    try {
        TestSupport::connectRaceChild(wrapper, spec, {0});
        Platform::RecordingMessageHandler messages;
        // A file large enough that reading it takes a moment.
        const QByteArray bytes = QByteArray(4 * 1024 * 1024, 'x') + pid.toUtf8();
        for (int i = 0; i < RaceNames; ++i) {
            const QString path = out + "/src" + pid + QString("/scan%1.pdf").arg(i);
            if (!writeFile(path, bytes))
                return 3;
            const qint64 wait = at + i * 400 - QDateTime::currentMSecsSinceEpoch();
            if (wait > 0)
                QThread::msleep(quint64(wait));
            messages.clear();
            answerDescription("from " + pid);
            AddSecureAddendum(RaceEvent, path);
            TestSupport::drainModalChecks();
            told << messages.texts().join(" | ");
        }
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        return 1;
    }
    DataWrapper = nullptr;
    QDir(out + "/src" + pid).removeRecursively();
    return writeFile(out + "/" + pid + ".txt", told.join('\n').toUtf8()) ? 0 : 4;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return secureRaceChild(child);
    TestAddendum test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_addendum.moc"
