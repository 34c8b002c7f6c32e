#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorAttachments.h"
#include "editors/EventEditor.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/opener.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Files.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

using Platform::MessageKind;
using TestSupport::FreshDatabase;
using TestSupport::writeFile;

namespace {

// How each of the five record editors configures its attachments.
struct TKind
{
    const char *table;
    const char *key;
    const char *regionLabel;
    const char *siteLabel;
    int limit;
    bool attachEnablesDelete;
    QStringList viewers;
    bool secureDialogOfItsOwn;
    const char *dialogName;
    const char *secureUpdateName;
};

const QList<TKind> &kinds()
{
    static const QList<TKind> list = {
        {"M_INSURANCE3",
         "INSURANCE_ID",
         "LabelRegionCode",
         "LabelSiteCode",
         30,
         false,
         {"LabelTheftInvestigator", "LabelOfficial2", "LabelNegNameID2", "LabelNoNegNameID2"},
         true,
         "OpenDialog1",
         "SecureUpdateButton"},
        {"M_INSIDENT3",
         "INSIDENT_ID",
         "LabelInsRegion",
         "LabelInsSite",
         0,
         true,
         {"LabelInsInvestigator", "LabelOfficial2"},
         true,
         "OpenDialog1",
         "SecureUpdateButton"},
        {"M_AUDIT",
         "AUDIT_ID",
         "LabelRegion",
         "LabelSite",
         0,
         true,
         {"LabelAuditInvestigator", "LabelApprovalPerson2"},
         false,
         "OpenDialog1",
         "SecureUpdateButton"},
        {"M_COMPLAINT2",
         "COMPLAINT_ID",
         "LabelRegionCode",
         "LabelSiteCode",
         30,
         true,
         {"LabelComInvestigator", "LabelOfficial2"},
         false,
         "OpenDialog2",
         "SpeedButton1"},
        {"M_RD_MAINT_1",
         "MAINT_ID",
         "LabelRegionCode",
         "LabelSiteCode",
         30,
         true,
         {"LabelMaintInvestigator", "LabelOfficial2"},
         false,
         "OpenDialog2",
         "UpdateButton"},
    };
    return list;
}

// An editor of one slot table with nothing but its labels and the page.
class TAttEditor : public TEventEditor
{
public:
    static TEditorFamily family(const TKind &kind)
    {
        TEditorFamily f;
        f.MainTable = kind.table;
        f.KeyColumn = kind.key;
        f.TimeLineTable = kind.table;
        f.Caption = QString("Editor of ") + kind.table;
        f.ViewOnlyCaption = f.Caption + " --VIEW MODE ONLY";
        f.TableTag = kind.table;
        f.SuccessText = "Updated.";
        return f;
    }

    explicit TAttEditor(const TKind &kind) : TEventEditor(family(kind)), m_kind(kind)
    {
        auto *holder = new QWidget;
        auto *layout = new QVBoxLayout(holder);
        const auto label = [&](const QString &name) {
            auto *l = new QLabel(holder);
            l->setObjectName(name);
            layout->addWidget(l);
            return l;
        };
        TAttachmentConfig config;
        config.SlotTable = kind.table;
        config.KeyColumn = kind.key;
        config.RegionLabel = label(kind.regionLabel);
        config.SiteLabel = label(kind.siteLabel);
        config.TextLimit = kind.limit;
        config.AttachEnablesDelete = kind.attachEnablesDelete;
        for (const QString &name : kind.viewers)
            config.SecureViewers << label(name);
        config.SecureDialogOfItsOwn = kind.secureDialogOfItsOwn;
        config.OpenDialogName = kind.dialogName;
        config.SecureUpdateButtonName = kind.secureUpdateName;
        PageControl->addTab(holder, "People");
        Att = new TEditorAttachments(this, PageControl, config);
        Region = config.RegionLabel;
        Site = config.SiteLabel;
        Viewers = config.SecureViewers;
    }

    TEditorAttachments *Att;
    QLabel *Region, *Site;
    QList<QLabel *> Viewers;
    bool SlotsEditable = true;
    int Saves = 0;
    bool SaveAllowed = false; // the checks let the save go on to its rows

protected:
    bool loadMainRow(int id) override
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QString("SELECT %1 FROM %2 WHERE %1=?").arg(m_kind.key, m_kind.table));
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        return q.Fetch();
    }
    void loadPartRows(int) override {}
    void applyRights() override { Att->Load(SlotsEditable); }
    // The save itself is the base's; here only that the buttons reach it.
    bool checkSave() override
    {
        ++Saves;
        return SaveAllowed;
    }
    QList<KRowStatement> saveStatements(const TSaveContext &) override
    {
        return {Att->SaveStatement()};
    }

private:
    TKind m_kind;
};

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

// The "Addendum" page as each of the five record editors configures it: the
// case folder and its ten slots, and the secure files with their rights.
class TestEditorAttachments : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    QString m_att;  // the attached-files folder, with its "/"
    QString m_work; // the work folder, with its "/"
    QList<TAttEditor *> m_editors;
    std::unique_ptr<Platform::ScriptedFileDialogs> m_dialogs;
    int m_nextId = 500;

    QString source(const QString &name, const QByteArray &bytes)
    {
        static int n = 0;
        const QString path = tmp.filePath("src/" + QString::number(++n) + "/" + name);
        writeFile(path, bytes);
        return path;
    }

    // A new event of editor k with its slots (name|description per slot, "" for empty).
    int newEvent(int k, const QStringList &slots = {})
    {
        const TKind &kind = kinds().at(k);
        const int id = ++m_nextId;
        QStringList columns{kind.key};
        QStringList values{QString::number(id)};
        for (int n = 0; n < slots.size(); ++n) {
            const QStringList parts = slots.at(n).split('|');
            columns << QString("OtherFiles%1").arg(n + 1) << QString("OtherDesc%1").arg(n + 1);
            values << "'" + parts.value(0) + "'"
                   << "'" + parts.value(1) + "'";
        }
        sql(QString("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(kind.table, columns.join(", "), values.join(", ")));
        return id;
    }

    // Opens event id in editor k as the opener does, without showing it modally.
    TAttEditor *open(int k, int id, bool viewOnly = false, bool slotsEditable = true)
    {
        TAttEditor *editor = m_editors.at(k);
        editor->LabelCaseNumber->setText(QString("C%1").arg(id));
        editor->LabelID->setText(QString::number(id));
        editor->Region->setText("Z" + QString::number(k));
        editor->Site->setText("S" + QString::number(k));
        editor->ViewOnly = viewOnly;
        editor->SlotsEditable = slotsEditable;
        editor->SaveAllowed = false;
        for (QLabel *viewer : editor->Viewers)
            viewer->clear();
        [&] { QVERIFY(editor->LoadEvent()); }();
        return editor;
    }

    QString caseFolder(TAttEditor *editor)
    {
        return m_att + editor->Region->text() + "/" + editor->Site->text() + "/" +
               editor->CaseNumber();
    }

    QStringList slotRow(int k, int id)
    {
        const TKind &kind = kinds().at(k);
        QStringList columns;
        for (const char *c : {"OtherFiles", "OtherDesc"})
            for (int n = 1; n <= 10; ++n)
                columns << QString(c) + QString::number(n);
        return TestSupport::readRows(QString("SELECT %1 FROM %2 WHERE %3=%4")
                                         .arg(columns.join(", "), kind.table, kind.key)
                                         .arg(id),
                                     0, "<null>")
            .value(0);
    }

    QStringList storedNames(int id)
    {
        QStringList names;
        for (const SecureAddendum &a : ListSecureAddenda(id))
            names << a.fileName;
        return names;
    }

    void addSecure(TAttEditor *editor, const QString &path, const QString &description,
                   bool *asked = nullptr)
    {
        m_dialogs->setNextFileName(path);
        answerDescription(description, asked);
        QTest::mouseClick(editor->Att->SecureAddButton, Qt::LeftButton);
        TestSupport::drainModalChecks();
    }

    static void kindRows()
    {
        QTest::addColumn<int>("k");
        for (int k = 0; k < kinds().size(); ++k)
            QTest::newRow(kinds().at(k).table) << k;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(tmp.isValid());
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        TestSupport::connectDataWrapper(*db);
        QVERIFY(QDir(tmp.path()).mkpath("att"));
        QVERIFY(QDir(tmp.path()).mkpath("work"));
        writeFile(tmp.filePath("KAVI.INI"),
                  QString("[DataPaths]\nAddendumPath=%1\\att\\\n").arg(tmp.path()).toUtf8());
        IniFileName = tmp.filePath("KAVI.INI");
        IniSettings = new CIni;
        QVERIFY(IniSettings->Loaded);
        m_att = IniSettings->AddendumPath;
        QCOMPARE(m_att, tmp.filePath("att") + "/");
        m_work = tmp.filePath("work") + "/";
        WorkFolder = m_work;
        GlobalParams = new CParm;
        frmCommonTrn = new TfrmCommonTrn;
        for (const TKind &kind : kinds())
            m_editors << new TAttEditor(kind);
    }

    void cleanupTestCase()
    {
        m_dialogs.reset();
        messages.reset();
        qDeleteAll(m_editors);
        m_editors.clear();
        delete frmCommonTrn;
        frmCommonTrn = nullptr;
        delete GlobalParams;
        GlobalParams = nullptr;
        delete IniSettings;
        IniSettings = nullptr;
        WorkFolder.clear();
        TestSupport::releaseDataWrapper();
        db.reset();
    }

    void init()
    {
        m_dialogs.reset(); // the previous one hands the seam back first
        m_dialogs = std::make_unique<Platform::ScriptedFileDialogs>();
        messages.reset();
        messages = std::make_unique<Platform::RecordingMessageHandler>();
        UserCode = "NOBODY";
        SecurityLevel = 3;
        GlobalParams->ViewAddendumFlag = false;
    }

    void cleanup() { TestSupport::drainModalChecks(); }

    void attach_data() { kindRows(); }

    // The case folder is made level by level before the dialog, and stays
    // when it is cancelled; a chosen file is copied under its stored name
    // and Delete is enabled as the editor wants it; the slot limits hold.
    void attach()
    {
        QFETCH(int, k);
        const TKind &kind = kinds().at(k);
        TAttEditor *editor = open(k, newEvent(k));
        TEditorAttachments *att = editor->Att;
        const QString folder = caseFolder(editor);
        QVERIFY(!QFileInfo::exists(m_att + editor->Region->text()));

        QTest::mouseClick(att->GetFile[2], Qt::LeftButton); // cancelled
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(m_dialogs->captions().size(), 1);
        QVERIFY(messages->shown().isEmpty());
        QVERIFY(att->EditFile[2]->text().isEmpty());
        QVERIFY(!editor->HasUnsavedChanges());
        QCOMPARE(m_dialogs->lastStartFilter(), m_dialogs->lastFilters().at(9));
        QCOMPARE(m_dialogs->lastFilters().size(), 11);
        QCOMPARE(att->OpenDialog->objectName(), QString(kind.dialogName));
        QCOMPARE(att->OpenDialog->Filter.last().patterns,
                 QString("*.doc; *.docx; *.jpg; *.bmp; *.xls; *.xlsx;*.rtf; *.txt; *.avi; *.pdf; "
                         "*.pdf; *.msg"));

        m_dialogs->setNextFileName(source("Quote.pdf", "pdf bytes"));
        QTest::mouseClick(editor->findChild<QPushButton *>("getFile2"), Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"File Copied"});
        QCOMPARE(messages->shown().first().kind, MessageKind::Information);
        QCOMPARE(att->EditFile[1]->text(), QString("Quote.pdf"));
        QCOMPARE(readAll(folder + "/Quote.pdf"), QByteArray("pdf bytes"));
        QVERIFY(att->Show[1]->isEnabled());
        QCOMPARE(att->Del[1]->isEnabled(), kind.attachEnablesDelete);
        // Nothing is written before a save, so closing would ask about it.
        QCOMPARE(slotRow(k, editor->RecordId()).at(1), QString("<null>"));
        QVERIFY(editor->HasUnsavedChanges());
        // Show opens the slot's file in the case folder.
        Platform::RecordingDocumentOpener opener;
        QTest::mouseClick(att->Show[1], Qt::LeftButton);
        QCOMPARE(opener.opened, QStringList{folder + "/Quote.pdf"});

        // A long name is stored shortened, within what the box takes.
        const QString longName = QString(40, 'n') + ".docx";
        m_dialogs->setNextFileName(source(longName, "long"));
        QTest::mouseClick(att->GetFile[9], Qt::LeftButton);
        const QString stored = att->EditFile[9]->text();
        QVERIFY(stored.size() < 30);
        QVERIFY(stored.startsWith(QString(12, 'n') + "_") && stored.endsWith(".docx"));
        QCOMPARE(readAll(folder + "/" + stored), QByteArray("long"));
        const int limit = kind.limit ? kind.limit : 100;
        QCOMPARE(att->EditDesc[9]->property("maxLength").toInt(), limit);
        QCOMPARE(att->EditFile[9]->property("maxLength").toInt(), 30);

        // Both "Update" buttons run the editor's save.
        editor->Saves = 0;
        QTest::mouseClick(att->AddendumUpdateButton, Qt::LeftButton);
        QTest::mouseClick(editor->findChild<QPushButton *>(kind.secureUpdateName), Qt::LeftButton);
        QCOMPARE(editor->Saves, 2);
    }

    void attachFailures_data() { kindRows(); }

    // A level that cannot be made stops before the dialog with its path; a
    // copy that fails warns and leaves the slot as it was.
    void attachFailures()
    {
        QFETCH(int, k);
        TAttEditor *editor = open(k, newEvent(k, {"", "kept.txt|before"}));
        TEditorAttachments *att = editor->Att;
        editor->Region->setText("F" + QString::number(k));
        const QString site = m_att + editor->Region->text() + "/" + editor->Site->text();
        QVERIFY(writeFile(site, "a file in the way"));
        QTest::mouseClick(att->GetFile[0], Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"Cannot create " + site});
        QCOMPARE(messages->shown().first().kind, MessageKind::Error);
        QCOMPARE(m_dialogs->captions().size(), 0);
        QVERIFY(att->EditFile[0]->text().isEmpty());
        QVERIFY(QFile::remove(site));

        messages->clear();
        m_dialogs->setNextFileName(tmp.filePath("src/gone/new.txt"));
        QTest::mouseClick(att->GetFile[1], Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"File NOT Copied."});
        QCOMPARE(messages->shown().first().kind, MessageKind::Warning);
        QCOMPARE(att->EditFile[1]->text(), QString("kept.txt"));

        // A copy that fails on the way (a file that cannot be read, though
        // it is one: root reads anything else) leaves the file of that name
        // a slot names as it was.
        const QString stored = caseFolder(editor) + "/mem";
        QVERIFY(writeFile(stored, "stored before"));
        att->EditFile[2]->setText("mem");
        messages->clear();
        m_dialogs->setNextFileName("/proc/self/mem");
        QTest::mouseClick(att->GetFile[3], Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"File NOT Copied."});
        QVERIFY(att->EditFile[3]->text().isEmpty());
        QCOMPARE(readAll(stored), QByteArray("stored before"));
        QCOMPARE(QDir(caseFolder(editor)).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"mem"});
    }

    void attachSameName_data() { kindRows(); }

    // Cameras name their photos alike: a different file of a name the case
    // folder holds comes in under a fresh name, shown in its slot and
    // stored by Update; the stored file stays as it was. The same file
    // again keeps its name and one copy. Both open from their slots.
    void attachSameName()
    {
        QFETCH(int, k);
        const int id = newEvent(k, {"IMG_0001.JPG|first"});
        TAttEditor *editor = open(k, id);
        TEditorAttachments *att = editor->Att;
        const QString folder = caseFolder(editor);
        QVERIFY(writeFile(folder + "/IMG_0001.JPG", "first photo"));
        m_dialogs->setNextFileName(source("IMG_0001.JPG", "second photo"));
        QTest::mouseClick(att->GetFile[3], Qt::LeftButton);
        QCOMPARE(att->EditFile[3]->text(), QString("IMG_0001_2.JPG"));
        m_dialogs->setNextFileName(source("IMG_0001.JPG", "first photo"));
        QTest::mouseClick(att->GetFile[4], Qt::LeftButton);
        QCOMPARE(att->EditFile[4]->text(), QString("IMG_0001.JPG"));
        m_dialogs->setNextFileName(source("IMG_0001.JPG", "second photo"));
        QTest::mouseClick(att->GetFile[5], Qt::LeftButton);
        QCOMPARE(att->EditFile[5]->text(), QString("IMG_0001_2.JPG"));
        QCOMPARE(messages->texts(), QStringList(3, "File Copied"));

        messages->clear();
        editor->SaveAllowed = true;
        QTest::mouseClick(att->AddendumUpdateButton, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"Updated."});
        const QStringList row = slotRow(k, id);
        QCOMPARE(row.mid(0, 6), QStringList({"IMG_0001.JPG", "<null>", "<null>", "IMG_0001_2.JPG",
                                             "IMG_0001.JPG", "IMG_0001_2.JPG"}));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"IMG_0001.JPG", "IMG_0001_2.JPG"}));

        // Opened again, each slot opens its own photo.
        open(k, id);
        Platform::RecordingDocumentOpener opener;
        QTest::mouseClick(att->Show[0], Qt::LeftButton);
        QTest::mouseClick(att->Show[3], Qt::LeftButton);
        QCOMPARE(opener.opened.size(), 2);
        QCOMPARE(readAll(opener.opened.at(0)), QByteArray("first photo"));
        QCOMPARE(readAll(opener.opened.at(1)), QByteArray("second photo"));
    }

    void attachThenDelElsewhere_data() { kindRows(); }

    // B attaches the file slot 1 names (the same file: one name, one copy);
    // before B saves, A deletes slot 1, which removes the file, as no stored
    // slot names it. B's Update stores the rest and leaves that slot as
    // stored, naming the file and asking for it again: no slot names a file
    // the case folder lacks. Attached again, it is stored.
    void attachThenDelElsewhere()
    {
        QFETCH(int, k);
        const int id = newEvent(k, {"d.pdf|theirs"});
        TAttEditor *a = open(k, id);
        const QString folder = caseFolder(a);
        QVERIFY(writeFile(folder + "/d.pdf", "the same"));
        auto b = std::make_unique<TAttEditor>(kinds().at(k));
        b->LabelCaseNumber->setText(a->CaseNumber());
        b->LabelID->setText(QString::number(id));
        b->Region->setText(a->Region->text());
        b->Site->setText(a->Site->text());
        QVERIFY(b->LoadEvent());
        b->SaveAllowed = true;
        const QString chosen = source("d.pdf", "the same");
        m_dialogs->setNextFileName(chosen);
        QTest::mouseClick(b->Att->GetFile[3], Qt::LeftButton);
        QCOMPARE(b->Att->EditFile[3]->text(), QString("d.pdf"));
        b->Att->EditDesc[3]->setText("mine");
        b->Att->EditDesc[1]->setText("typed");

        QTest::mouseClick(a->Att->Del[0], Qt::LeftButton);
        QVERIFY(!QFile::exists(folder + "/d.pdf"));

        messages->clear();
        QTest::mouseClick(b->Att->AddendumUpdateButton, Qt::LeftButton);
        // Then the slot A cleared shows A's change.
        QCOMPARE(messages->texts().mid(0, 2),
                 QStringList({"Updated.",
                              "The file \"d.pdf\" of slot 4 is no longer in the case folder, so "
                              "that slot was not saved. Please attach the file again and press "
                              "Update."}));
        QCOMPARE(messages->shown().at(1).kind, MessageKind::Warning);
        QStringList row = slotRow(k, id);
        QCOMPARE(row.at(3), QString("<null>"));
        QCOMPARE(row.at(13), QString("<null>"));
        QCOMPARE(row.at(11), QString("typed"));
        QCOMPARE(row.at(0), QString(""));
        // The screen keeps what B chose and typed, still to be saved.
        QCOMPARE(b->Att->EditFile[3]->text(), QString("d.pdf"));
        QCOMPARE(b->Att->EditDesc[3]->text(), QString("mine"));
        QCOMPARE(b->Att->EditFile[0]->text(), QString(""));
        QVERIFY(b->HasUnsavedChanges());

        m_dialogs->setNextFileName(chosen);
        QTest::mouseClick(b->Att->GetFile[3], Qt::LeftButton);
        messages->clear();
        QTest::mouseClick(b->Att->AddendumUpdateButton, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"Updated."});
        row = slotRow(k, id);
        QCOMPARE(row.at(3), QString("d.pdf"));
        QCOMPARE(row.at(13), QString("mine"));
        QCOMPARE(readAll(folder + "/d.pdf"), QByteArray("the same"));
    }

    void deleteSlot_data() { kindRows(); }

    // Delete removes the slot's file and writes that slot alone; a file
    // already gone is cleared without a word.
    void deleteSlot()
    {
        QFETCH(int, k);
        const int id =
            newEvent(k, {"", "", "three.txt|third", "", "gone.txt|fifth", "", "seven.txt|seventh"});
        TAttEditor *editor = open(k, id);
        TEditorAttachments *att = editor->Att;
        const QString folder = caseFolder(editor);
        QVERIFY(writeFile(folder + "/three.txt", "3"));
        QVERIFY(att->Del[2]->isEnabled() && att->Show[2]->isEnabled());
        QVERIFY(!att->Del[0]->isEnabled() && !att->Show[0]->isEnabled());

        // An unsaved attachment in slot 1 and a description typed in slot 7
        // are not stored with it: they stay on the screen for the save.
        m_dialogs->setNextFileName(source("one.txt", "1"));
        QTest::mouseClick(att->GetFile[0], Qt::LeftButton);
        att->EditDesc[0]->setText("first");
        att->EditDesc[6]->setText("typed");
        messages->clear();
        QTest::mouseClick(att->Del[2], Qt::LeftButton);
        QVERIFY(messages->shown().isEmpty());
        QVERIFY(!QFile::exists(folder + "/three.txt"));
        QVERIFY(!att->Del[2]->isEnabled() && !att->Show[2]->isEnabled());
        QStringList expected(20, QString(""));
        // The slots the event never had and nobody changed stay unwritten.
        for (int n : {7, 8, 9, 17, 18, 19})
            expected[n] = "<null>";
        expected[4] = "gone.txt";
        expected[14] = "fifth";
        expected[6] = "seven.txt";
        expected[16] = "seventh";
        QCOMPARE(slotRow(k, id), expected);

        QCOMPARE(att->EditFile[0]->text(), QString("one.txt"));
        QCOMPARE(att->EditDesc[0]->text(), QString("first"));
        QCOMPARE(att->EditDesc[6]->text(), QString("typed"));
        QVERIFY(editor->HasUnsavedChanges());

        QTest::mouseClick(att->Del[4], Qt::LeftButton);
        QVERIFY(messages->shown().isEmpty());
        expected[4] = expected[14] = "";
        QCOMPARE(slotRow(k, id), expected);
        QVERIFY(att->EditFile[4]->text().isEmpty() && att->EditDesc[4]->text().isEmpty());

        // The save stores what was left pending, and nothing else is changed.
        att->SaveAddenda();
        expected[0] = "one.txt";
        expected[10] = "first";
        expected[16] = "typed";
        QCOMPARE(slotRow(k, id), expected);
        QVERIFY(!editor->HasUnsavedChanges());
    }

    // A database error while a slot is deleted is shown; the file stays
    // with the slot that still names it.
    void deleteSlotDatabaseError()
    {
        TAttEditor *editor = open(3, newEvent(3, {"x.txt|x"}));
        QTabWidget pages;
        TAttachmentConfig config;
        config.SlotTable = "M_NO_SUCH_TABLE";
        config.KeyColumn = "COMPLAINT_ID";
        config.RegionLabel = editor->Region;
        config.SiteLabel = editor->Site;
        TEditorAttachments broken(editor, &pages, config);
        broken.EditFile[0]->setText("x.txt");
        QVERIFY(writeFile(caseFolder(editor) + "/x.txt", "kept"));
        QTest::mouseClick(broken.Del[0], Qt::LeftButton);
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().first().kind, MessageKind::Error);
        QVERIFY(messages->lastText().contains("M_NO_SUCH_TABLE", Qt::CaseInsensitive));
        QCOMPARE(readAll(caseFolder(editor) + "/x.txt"), QByteArray("kept"));
        QCOMPARE(broken.EditFile[0]->text(), QString("x.txt"));
    }

    void deleteSlotRefused_data() { kindRows(); }

    // A refused Del that keeps the file: another workstation changed the
    // slot's description, so nothing is saved, the event still names the
    // file, and the file and the slot on the screen stay as they were.
    void deleteSlotRefused()
    {
        QFETCH(int, k);
        const TKind &kind = kinds().at(k);
        const int id = newEvent(k, {"", "", "three.txt|third"});
        TAttEditor *editor = open(k, id);
        TEditorAttachments *att = editor->Att;
        const QString folder = caseFolder(editor);
        QVERIFY(writeFile(folder + "/three.txt", "3"));
        sql(QString("UPDATE %1 SET OtherDesc3='theirs' WHERE %2=%3")
                .arg(kind.table, kind.key)
                .arg(id));
        QTest::mouseClick(att->Del[2], Qt::LeftButton);
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().first().kind, MessageKind::Error);
        QVERIFY2(messages->lastText().contains("nothing was saved"),
                 qPrintable(messages->lastText()));
        QCOMPARE(readAll(folder + "/three.txt"), QByteArray("3"));
        QCOMPARE(slotRow(k, id).at(2), QString("three.txt"));
        QCOMPARE(slotRow(k, id).at(12), QString("theirs"));
        QCOMPARE(att->EditFile[2]->text(), QString("three.txt"));
        QCOMPARE(att->EditDesc[2]->text(), QString("third"));
        QVERIFY(att->Del[2]->isEnabled() && att->Show[2]->isEnabled());
    }

    void deleteSlotFileAfterSave_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("named by another slot") << "shared";
        // The other slot cleared on the screen only: the event still names it.
        QTest::newRow("named by another stored slot") << "shared, cleared unsaved";
        QTest::newRow("cannot be removed") << "stuck";
    }

    // Once the cleared slot is stored, its file goes, but not while another
    // slot, shown or stored, names it; a file that cannot be removed is said
    // to stay behind.
    void deleteSlotFileAfterSave()
    {
        QFETCH(QString, fixture);
        const bool shared = fixture.startsWith("shared");
        const int id = newEvent(2, {"doc.txt|one", shared ? "doc.txt|two" : ""});
        TAttEditor *editor = open(2, id);
        TEditorAttachments *att = editor->Att;
        const QString path = caseFolder(editor) + "/doc.txt";
        // A folder in the file's place cannot be removed as a file.
        QVERIFY(writeFile(shared ? path : path + "/inside.txt", "doc"));
        if (fixture == "shared, cleared unsaved")
            att->EditFile[1]->clear();
        QTest::mouseClick(att->Del[0], Qt::LeftButton);
        QCOMPARE(slotRow(2, id).at(0), QString(""));
        QVERIFY(att->EditFile[0]->text().isEmpty() && !att->Del[0]->isEnabled());
        QVERIFY(QFileInfo::exists(path));
        if (fixture == "shared, cleared unsaved") {
            QVERIFY(messages->shown().isEmpty());
            QCOMPARE(slotRow(2, id).at(1), QString("doc.txt"));
            return;
        }
        if (shared) {
            QVERIFY(messages->shown().isEmpty());
            QTest::mouseClick(att->Del[1], Qt::LeftButton);
            QVERIFY(messages->shown().isEmpty());
            QCOMPARE(slotRow(2, id).at(1), QString(""));
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().first().kind, MessageKind::Warning);
        QVERIFY2(messages->lastText().startsWith("The file \"doc.txt\" is no longer attached to "
                                                 "this event, but it could not be deleted"),
                 qPrintable(messages->lastText()));
    }

    void discardAfterAttach_data()
    {
        QTest::addColumn<QString>("before"); // what the case folder and the event hold
        QTest::addColumn<bool>("saved");
        QTest::newRow("new file") << "" << false;
        QTest::newRow("saved first") << "" << true;
        QTest::newRow("named by the stored event") << "stored" << false;
        QTest::newRow("in the folder before") << "folder" << false;
        // B's copy of another file of that name, which only B's save will name.
        QTest::newRow("two workstations, one name") << "other workstation" << false;
    }

    // Closing with "Discard" after an attach removes no file from the case
    // folder: a file there may be another workstation's attach, not yet
    // saved. A different file of a name the folder holds came in under a
    // fresh name, and the file of that name stays as it was.
    void discardAfterAttach()
    {
        QFETCH(QString, before);
        QFETCH(bool, saved);
        const int id = newEvent(3, {before == "stored" ? "plan.txt|stored" : ""});
        TAttEditor *editor = open(3, id);
        TEditorAttachments *att = editor->Att;
        const QString folder = caseFolder(editor) + "/";
        const bool held = before == "stored" || before == "folder";
        if (held)
            QVERIFY(writeFile(folder + "plan.txt", "before"));
        m_dialogs->setNextFileName(source("plan.txt", "attached"));
        QTest::mouseClick(att->GetFile[1], Qt::LeftButton);
        const QString mine = att->EditFile[1]->text();
        QCOMPARE(mine, held ? QString("plan_2.txt") : QString("plan.txt"));
        QCOMPARE(readAll(folder + mine), QByteArray("attached"));
        std::unique_ptr<TAttEditor> other;
        if (before == "other workstation") {
            // B on the same event attaches its own file of that name to slot 5.
            other = std::make_unique<TAttEditor>(kinds().at(3));
            other->LabelCaseNumber->setText(editor->CaseNumber());
            other->LabelID->setText(QString::number(id));
            other->Region->setText(editor->Region->text());
            other->Site->setText(editor->Site->text());
            QVERIFY(other->LoadEvent());
            m_dialogs->setNextFileName(source("plan.txt", "B's plan"));
            QTest::mouseClick(other->Att->GetFile[4], Qt::LeftButton);
            QCOMPARE(other->Att->EditFile[4]->text(), QString("plan_2.txt"));
        }
        if (saved)
            att->SaveAddenda();
        editor->show();
        messages->clear();
        messages->answerNext(Platform::Discard);
        editor->reject();
        QVERIFY(!editor->isVisible());
        QCOMPARE(messages->texts(),
                 saved ? QStringList()
                       : QStringList{QString("Save the changes to C%1 before closing?").arg(id)});
        QCOMPARE(slotRow(3, id).at(1), saved ? mine : QString("<null>"));
        // Another event loaded into the editor removes nothing either.
        open(3, newEvent(3));
        QCOMPARE(readAll(folder + mine), QByteArray("attached"));
        if (held)
            QCOMPARE(readAll(folder + "plan.txt"), QByteArray("before"));
        if (other) {
            other->Att->SaveAddenda();
            QCOMPARE(slotRow(3, id).at(4), QString("plan_2.txt"));
            QCOMPARE(readAll(folder + "plan_2.txt"), QByteArray("B's plan"));
        }
    }

    void secureAdd_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("stored");
        for (int k = 0; k < kinds().size(); ++k) {
            QTest::addRow("%s 50", kinds().at(k).table) << k << QString(46, 'c') + ".pdf" << true;
            QTest::addRow("%s 51", kinds().at(k).table) << k << QString(47, 'd') + ".pdf" << false;
        }
    }

    // The 50-character name limit before the description is asked, and one
    // name once per event.
    void secureAdd()
    {
        QFETCH(int, k);
        QFETCH(QString, name);
        QFETCH(bool, stored);
        const int id = newEvent(k);
        TAttEditor *editor = open(k, id);
        bool asked = false;
        addSecure(editor, source(name, "data"), "described", &asked);
        QCOMPARE(asked, stored);
        QCOMPARE(m_dialogs->lastStartFilter(),
                 m_dialogs->lastFilters().at(kinds().at(k).secureDialogOfItsOwn ? 0 : 9));
        if (!stored) {
            QCOMPARE(messages->texts(), QStringList{"File Name longer than 50 Characters."});
            QVERIFY(storedNames(id).isEmpty());
            return;
        }
        QCOMPARE(messages->texts(), QStringList({"File Copied Securely on Database.",
                                                 "A secure addendum has been detected."}));
        QCOMPARE(editor->Att->SecureGrid->text(0, 1), QString("described"));
        QCOMPARE(editor->Att->SelectedSecureRow, 1);

        messages->clear();
        addSecure(editor, source(name, "other contents"), "again");
        QCOMPARE(messages->texts(), QStringList{"File already Copied for this Event."});
        QCOMPARE(storedNames(id), QStringList{name});
        // Another event may hold the name.
        const int other = newEvent(k);
        open(k, other);
        addSecure(editor, source(name, "other event"), "");
        QCOMPARE(storedNames(other), QStringList{name});
    }

    void secureRights_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("viewer"); // the label naming the user; -1: none
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("allowed");
        for (int k = 0; k < kinds().size(); ++k) {
            const char *t = kinds().at(k).table;
            QTest::addRow("%s first person", t) << k << 0 << 3 << true;
            QTest::addRow("%s last person", t)
                << k << int(kinds().at(k).viewers.size() - 1) << 3 << true;
            QTest::addRow("%s level 1", t) << k << -1 << 1 << true;
            QTest::addRow("%s no role", t) << k << -1 << 2 << false;
        }
    }

    // View and Delete of a secure file for the editor's persons (in any
    // letter case) and level 1; anyone else is refused both and gets no copy.
    void secureRights()
    {
        QFETCH(int, k);
        QFETCH(int, viewer);
        QFETCH(int, level);
        QFETCH(bool, allowed);
        const int id = newEvent(k);
        StoreSecureAddendum(id, "first.txt", "", "one");
        StoreSecureAddendum(id, "second.txt", "", "two");
        TAttEditor *editor = open(k, id);
        TEditorAttachments *att = editor->Att;
        QCOMPARE(messages->texts(), QStringList{"A secure addendum has been detected."});
        messages->clear();
        UserCode = "Inv7";
        SecurityLevel = level;
        if (viewer >= 0)
            editor->Viewers.at(viewer)->setText("INV7");
        editor->Viewers.at(0)->setText(viewer == 0 ? "INV7" : "OTHER");

        Platform::RecordingDocumentOpener opener;
        att->SecureGrid->setCurrentCell(1, 0);
        QCOMPARE(att->SelectedSecureRow, 2);
        QTest::mouseClick(att->SecureViewButton, Qt::LeftButton);
        QTest::mouseClick(att->SecureTrashButton, Qt::LeftButton);
        if (!allowed) {
            const QString refusal = "You are NOT allowed to view Secure Addendums on this Event.";
            QCOMPARE(messages->texts(), QStringList({refusal, refusal}));
            QCOMPARE(messages->shown().first().kind, MessageKind::Warning);
            QVERIFY(opener.opened.isEmpty());
            QVERIFY(!QFile::exists(m_work + "second.txt"));
            QCOMPARE(storedNames(id), QStringList({"first.txt", "second.txt"}));
            return;
        }
        QCOMPARE(opener.opened, QStringList{m_work + "second.txt"});
        QCOMPARE(readAll(m_work + "second.txt"), QByteArray("two"));
        QCOMPARE(storedNames(id), QStringList{"first.txt"});
        QCOMPARE(att->SecureGrid->rowCount(), 1);
        QCOMPARE(att->SelectedSecureRow, 1);
        QFile::remove(m_work + "second.txt");
    }

    void viewOnlyAndStatus_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("viewAddendum");
        for (int k = 0; k < kinds().size(); ++k) {
            const char *t = kinds().at(k).table;
            QTest::addRow("%s view-only", t) << k << true << true << false;
            QTest::addRow("%s view-only, show allowed", t) << k << true << true << true;
            QTest::addRow("%s read-only slots", t) << k << false << false << false;
        }
    }

    // View-only mode leaves only Show (when allowed) and the secure View;
    // read-only slots keep Show and Delete of the filled ones.
    void viewOnlyAndStatus()
    {
        QFETCH(int, k);
        QFETCH(bool, viewOnly);
        QFETCH(bool, editable);
        QFETCH(bool, viewAddendum);
        GlobalParams->ViewAddendumFlag = viewAddendum;
        const int id = newEvent(k, {"a.txt|a"});
        StoreSecureAddendum(id, "s.txt", "", "s");
        TAttEditor *editor = open(k, id, viewOnly, editable);
        TEditorAttachments *att = editor->Att;
        QVERIFY(att->PageAddendum->isEnabled());
        QCOMPARE(att->EditFile[0]->isEnabled(), !viewOnly);
        QCOMPARE(att->EditDesc[0]->isReadOnly(), !editable);
        QCOMPARE(att->GetFile[0]->isEnabled(), editable && !viewOnly);
        QCOMPARE(att->Show[0]->isEnabled(), !viewOnly || viewAddendum);
        QVERIFY(!att->Show[1]->isEnabled());
        QCOMPARE(att->Del[0]->isEnabled(), !viewOnly);
        QCOMPARE(att->AddendumUpdateButton->isEnabled(), !viewOnly);
        QVERIFY(att->SecureViewButton->isEnabled());
        for (QPushButton *b : {att->SecureAddButton, att->SecureTrashButton,
                               editor->findChild<QPushButton *>(kinds().at(k).secureUpdateName)})
            QCOMPARE(b->isEnabled(), !viewOnly);
    }

    void attachmentSlotsEditable_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("investigator");
        QTest::addColumn<bool>("official");
        QTest::addColumn<bool>("officialsMayAttach");
        QTest::addColumn<bool>("editable");
        QTest::newRow("open, no role") << "WORK PROG" << false << false << false << true;
        QTest::newRow("open, investigator") << "CAPTURED" << true << false << false << true;
        QTest::newRow("open, official") << "WORK PROG" << false << true << false << false;
        QTest::newRow("open, official may attach") << "WORK PROG" << false << true << true << true;
        QTest::newRow("open, both") << "WORK PROG" << true << true << false << true;
        QTest::newRow("pending") << "CLOSEDPEND" << true << false << true << false;
        QTest::newRow("closed") << "CLOSED" << false << false << true << false;
    }

    void attachmentSlotsEditable()
    {
        QFETCH(QString, status);
        QFETCH(bool, investigator);
        QFETCH(bool, official);
        QFETCH(bool, officialsMayAttach);
        QFETCH(bool, editable);
        QCOMPARE(AttachmentSlotsEditable(status, investigator, official, officialsMayAttach),
                 editable);
    }

    // A stored name with folder parts is written into the work folder only.
    void secureNameStaysInWorkFolder()
    {
        const int id = newEvent(4);
        StoreSecureAddendum(id, "..\\..\\escape.txt", "", "kept inside");
        TAttEditor *editor = open(4, id);
        SecurityLevel = 1;
        Platform::RecordingDocumentOpener opener;
        QTest::mouseClick(editor->Att->SecureViewButton, Qt::LeftButton);
        QCOMPARE(opener.opened, QStringList{m_work + "escape.txt"});
        QCOMPARE(readAll(m_work + "escape.txt"), QByteArray("kept inside"));
        QVERIFY(!QFile::exists(tmp.filePath("escape.txt")));
        QVERIFY(!QFile::exists(QFileInfo(tmp.path()).absolutePath() + "/escape.txt"));
    }

    void secureCopiesOfAnyNameGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("line break") << QString("two\nlines.txt");
        QTest::newRow("carriage return") << QString("cr\r\nlf.txt");
        QTest::newRow("paragraph separator") << QString("para") + QChar(0x2029) + "graph.txt";
        QTest::newRow("ends in a blank") << QString("blank.txt ");
        QTest::newRow("no-break space") << QString("nb") + QChar(0xA0) + "sp.txt";
        QTest::newRow("tab") << QString("tab\t.txt");
        QTest::newRow("NUL") << QString("nul") + QChar(0) + "x.txt";
    }

    // Whatever its stored name, a secure file can be viewed from the list,
    // and its copy leaves the work folder when the editor's copies are
    // removed (the event list does so after the editor has closed).
    void secureCopiesOfAnyNameGo()
    {
        QFETCH(QString, name);
        const int id = newEvent(1);
        try {
            StoreSecureAddendum(id, name, "", "secret");
        } catch (const std::exception &e) {
            // A server that refuses the name stores nothing to leave behind.
            QVERIFY2(db->dbType() != "ACCESS", e.what());
            QSKIP("the server refuses the name");
        }
        QCOMPARE(storedNames(id), QStringList{name});
        TAttEditor *editor = open(1, id);
        SecurityLevel = 1;
        frmCommonTrn->MemoSecureDocs->clear();
        const auto files = [this] {
            return QDir(m_work).entryList(QDir::Files | QDir::Hidden | QDir::System);
        };
        const QStringList before = files();
        Platform::RecordingDocumentOpener opener;
        QTest::mouseClick(editor->Att->SecureViewButton, Qt::LeftButton);
        QCOMPARE(messages->texts(), QStringList{"A secure addendum has been detected."});
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(QFileInfo(opener.opened[0]).absolutePath() + "/", m_work);
        QCOMPARE(readAll(opener.opened[0]), QByteArray("secret"));
        QCOMPARE(files().size(), before.size() + 1);
        DeleteSecureDocCopies();
        QCOMPARE(files(), before);
    }

    void saveCopyOffer_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("code"); // what the desktop answers the opening
        QTest::addColumn<int>("answer");
        QTest::newRow("attached, saved") << false << 31 << int(Platform::Yes);
        QTest::newRow("secure, saved") << true << 31 << int(Platform::Yes);
        QTest::newRow("secure, declined") << true << 31 << int(Platform::No);
        QTest::newRow("attached, gone: no offer") << false << 2 << 0;
    }

    // The save-a-copy offer for a file no program opens: the failure is told
    // as before, and a Yes saves the file's bytes where the user chooses, the
    // dialog proposing its name in the folder of the last save. Other
    // failures offer nothing.
    void saveCopyOffer()
    {
        QFETCH(bool, secure);
        QFETCH(int, code);
        QFETCH(int, answer);
        const int id = newEvent(1, {"plan.xyz|plan"});
        const QByteArray bytes("\x00plan\r\n\xff", 8);
        if (secure)
            StoreSecureAddendum(id, "plan.xyz", "", bytes);
        TAttEditor *editor = open(1, id);
        SecurityLevel = 1;
        const QString path = secure ? m_work + "plan.xyz" : caseFolder(editor) + "/plan.xyz";
        if (!secure && code != 2)
            QVERIFY(writeFile(path, bytes));
        const QString saved = tmp.filePath("saved");
        QVERIFY(QDir().mkpath(saved));
        Platform::FileDialogs::forgetSaveFolder();
        m_dialogs->setNextFileName(saved + "/earlier.pdf");
        Platform::FileDialogs::getSaveFileName(nullptr, "Earlier", "earlier.pdf", "");
        const QString copy = saved + QString("/copy %1.xyz").arg(QTest::currentDataTag());
        m_dialogs->setNextFileName(copy);

        Platform::RecordingDocumentOpener opener;
        opener.answer = code;
        messages->clear();
        if (answer)
            messages->answerNext(answer);
        QTest::mouseClick(secure ? editor->Att->SecureViewButton : editor->Att->Show[0],
                          Qt::LeftButton);
        QCOMPARE(opener.opened, QStringList{path});
        QCOMPARE(messages->shown().size(), 1);
        const QString failure = messages->lastText();
        if (code == 2) {
            QCOMPARE(messages->shown().first().kind, MessageKind::Error);
            QVERIFY2(!failure.contains("copy"), qPrintable(failure));
            QCOMPARE(m_dialogs->captions(), QStringList{"Earlier"});
            return;
        }
        QCOMPARE(messages->shown().first().kind, MessageKind::Confirmation);
        QCOMPARE(failure, QString("The file \"%1\" could not be opened: no program is set up to "
                                  "open files of this kind.\nShellExecute error #31: Filename "
                                  "association invalid\n\nSave a copy of it somewhere else?")
                              .arg(path));
        if (answer == Platform::No) {
            QCOMPARE(m_dialogs->captions(), QStringList{"Earlier"});
            QVERIFY(!QFile::exists(copy));
            return;
        }
        QCOMPARE(m_dialogs->captions(), QStringList({"Earlier", "Save a Copy"}));
        QCOMPARE(m_dialogs->lastStartFolder(), saved + "/plan.xyz");
        QCOMPARE(readAll(copy), bytes);
        QCOMPARE(readAll(path), bytes);
    }

    // A file of 50 MB goes into the database and comes back byte for byte.
    void largeSecureFile()
    {
        const int id = newEvent(2);
        TAttEditor *editor = open(2, id);
        QByteArray big(50 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32 *>(big.data()), big.size() / 4);
        addSecure(editor, source("big.avi", big), "large");
        QCOMPARE(storedNames(id), QStringList{"big.avi"});
        UserCode = "INV9";
        editor->Viewers.at(1)->setText("inv9");
        Platform::RecordingDocumentOpener opener;
        QTest::mouseClick(editor->Att->SecureViewButton, Qt::LeftButton);
        QCOMPARE(opener.opened, QStringList{m_work + "big.avi"});
        QVERIFY(readAll(m_work + "big.avi") == big);
    }
};

QTEST_MAIN(TestEditorAttachments)
#include "tst_editorattachments.moc"
