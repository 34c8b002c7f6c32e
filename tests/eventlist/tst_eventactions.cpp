/*
 * Drives the main window's event list and the events-taken dialog with clicks and keys against a
 * freshly built database, and checks which event is opened, flagged as deleted or given a rating
 * status. Recording openers stand in for the editors and append to one shared list, and a
 * recording handler answers the message boxes, so a test acts first and then compares what was
 * recorded. The window, the database and several global variables live for the whole run, so tests
 * refresh the list, clear the records and put changed values back. Qt Test runs the slots in
 * declaration order, and the first test relies on no opener being set yet.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "main/EventList.h"
#include "main/EventListActions.h"
#include "main/EventOpeners.h"
#include "main/Main.h"
#include "main/ShowTaken.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/DetermineType.h"
#include "services/Ratings.h"
#include "services/ZoneSiteSelect.h"
#include "tests/support/EditorOpener.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::FreshDatabase;

namespace {

// Events of every family naming TKN1, with two complaints sharing a case
// number, an event saved without a capture time, a theft/loss event without
// its third part row and a job TKN1 only took.
const char *const Fixture[] = {
    "INSERT INTO K_USER_V4 (THEUSERID, SecLvl, ViewAllEvents) VALUES ('TKN1', 3, 'Y')",
    "INSERT INTO K_USER_V4 (THEUSERID, SecLvl, ViewAllEvents) VALUES ('TKN2', 3, 'y')",
    "INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEMANAGER, Investigator) VALUES ('TK1', 'NTH', "
    "'TKN1', 'SINV')",
    "INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, AudFindingDate, Auditee, ActionPerson, "
    "ApprovalManager, ISDEL, Rating2) VALUES (40031, 'CLOSED', 'NTH0140031', '2026/01/05', 'TKN1', "
    "'', '', 'N', 0)",
    "INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, AudFindingDate, Auditee, ActionPerson, "
    "ApprovalManager, ISDEL, Rating2) VALUES (40032, 'WORK PROG', 'NTH0140032', '2026/01/06', "
    "'SINV', 'ACT1', '', 'N', 0)",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname, DateOfIncident, ProblemDescription, "
    "InsidentInvestigator, OfficialInCharge, CompanyName, PartNumber, PartDescription, ISDEL, "
    "Rating2) VALUES (40001, 'E', 'CAPTURED', 'NTH0140001', 'Mr', 'Ann', 'Bee', '2026/02/01', "
    "'QUA', 'TKN1', '', 'Acme', 'P-1', 'Bolt', 'N', 3)",
    "INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate, CaptureTime) VALUES (40001, "
    "'2026/12/12', '08:00')",
    "INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname, DateOfIncident, InsidentInvestigator, "
    "OfficialInCharge, ISDEL, Rating2) VALUES (40002, 'I', 'WORK PROG', 'NTH0140001', 'Ms', 'Cee', "
    "'Dee', '2026/01/01', 'TKN1', 'OIC9', 'N', 0)",
    "INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname, DateOfIncident, Investigator, OfficialInCharge, ISDEL, "
    "Rating2) VALUES (40011, 4, 'I', 'CAPTURED', 'NTH0140011', 'Mr', 'Eee', 'Fee', '2026/03/01', "
    "'TKN1', '', 'N', 2)",
    "INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription) VALUES (40011, 'SAF')",
    "INSERT INTO M_INSIDENT5 (INSIDENT_ID, CaptureDate) VALUES (40011, '2026/12/12')",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, ComplainantTitle, "
    "ComplainantName, ComplainantSurname, DateOfIncident, ISDEL, Rating2, TakenBy) VALUES (40021, "
    "'I', 'WORK PROG', 'NTH0140021', 'Dr', 'Gee', 'Hee', '2026/04/01', 'N', 0, 'X')",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge) VALUES (40021, "
    "'INVX', 'OICX')",
    "INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES (40021, 'TKN1', '')",
    "INSERT INTO M_INSURANCE4 (INSURANCE_ID, CaptureDate) VALUES (40021, '2026/12/12')",
    "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, DateOfIncident, ISDEL, Rating2) "
    "VALUES (40022, 'I', 'CAPTURED', 'NTH0140022', '2026/04/02', 'N', 0)",
    "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator) VALUES (40022, 'TKN1')",
    "INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber) VALUES (9001, 'Pump', 'PIN-1')",
    "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, DeptName, MaintDate, "
    "InsidentInvestigator, OfficialInCharge, TakenBy, ProblemDescription1, IsDel, Rating2) VALUES "
    "(40041, 'CAPTURED', 'NTH0140041', 'Workshop', '2026/05/01', 'TKN1', '', '', 'MEC', 'N', 0)",
    "INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (9001, 40041)",
    "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, MaintDate, InsidentInvestigator, "
    "OfficialInCharge, TakenBy, IsDel, Rating2) VALUES (40042, 'CAPTURED', 'NTH0140042', "
    "'2026/05/02', 'SINV', '', 'TKN1', 'N', 0)",
};

// One recorded call of an editor opener: the arguments it was given, plus the family it was
// registered for. Comparing these shows that the right row went to the right editor without
// building a real one.
struct Opened
{
    EventFamily kind;
    QString caseNumber;
    int id;
    int typeCode;
    QString typeText;
    bool viewOnly;
};
// Shared by all recording openers and never emptied by them, so a test clears it before the action
// whose calls it counts.
QList<Opened> opened;

// Registers a recording opener for each family that EventFamilies() lists, replacing the opener
// set before. Tests that install an opener of their own call this again afterwards, so later tests
// find the recorders in place.
void recordOpeners()
{
    for (const TEventFamilyInfo &family : EventFamilies())
        SetEditorOpener(family.Family,
                        [kind = family.Family](const QString &caseNumber, int id, int typeCode,
                                               const QString &typeText, bool viewOnly) {
                            opened.append({kind, caseNumber, id, typeCode, typeText, viewOnly});
                            // True reports the event as opened, so the caller carries on as it
                            // would after a real editor closed.
                            return true;
                        });
}

// The least an editor of the complaint tables needs to open an event.
class TMinimalEditor : public TEventEditor
{
public:
    static TEditorFamily family()
    {
        TEditorFamily f;
        f.MainTable = "M_COMPLAINT";
        f.KeyColumn = "COMPLAINT_ID";
        f.TimeLineTable = "M_COMPLAINT3";
        f.Caption = "Minimal";
        // Differs from the normal caption so that a test can tell from the window title alone
        // whether the editor was opened view-only.
        f.ViewOnlyCaption = "Minimal  --VIEW MODE ONLY";
        f.TableTag = "M_COMPLAINT";
        return f;
    }
    TMinimalEditor() : TEventEditor(family()) {}

protected:
    // The result tells whether the event still exists: an id with no row gives false, which
    // sharedEditorOpens expects to end in "Nothing to select." and a failed open.
    bool loadMainRow(int id) override
    {
        return !TestSupport::readRows(
                    QString("SELECT COMPLAINT_ID FROM M_COMPLAINT WHERE COMPLAINT_ID=%1").arg(id))
                    .isEmpty();
    }
    void loadPartRows(int) override {}
    // With no statements to run, this editor has nothing to write, so the fixture rows stay as
    // they were inserted.
    QList<KRowStatement> saveStatements(const TSaveContext &) override { return {}; }
};
// Points at an editor on the stack of sharedEditorOpens and is set back to null there before that
// editor goes out of scope.
TMinimalEditor *minimalEditor = nullptr;

// Joins one column of all rows into a single string, so a test can compare content and order in
// one go, as in "40011 40041". A row too short for column c adds an empty text, since value()
// doesn't fail on a bad index.
QString column(const QList<QStringList> &rows, int c)
{
    QStringList texts;
    for (const QStringList &row : rows)
        texts.append(row.value(c));
    return texts.join(QLatin1Char(' '));
}

} // namespace

class TestEventActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Holds the INI file, the work folder and other files of the run. The folder is removed when
    // this object is destroyed, so the current directory must have been moved out of it by then.
    QTemporaryDir m_dir;
    QString m_oldDir;
    std::unique_ptr<TfrmMain> m_window;
    Platform::RecordingMessageHandler m_messages;

    // Valid only between the creation of the window in initTestCase and its reset in
    // cleanupTestCase.
    Platform::RowGrid &grid() { return *m_window->InsidentGrid; }

    // Finds the row by the record id attached to it, because row positions change with a refresh
    // or a sort and case numbers can repeat. Gives -1 when the event is not listed, which
    // flagDeleted uses to show that a flagged event has left the list.
    int rowOf(int id)
    {
        for (int r = 0; r < grid().rowCount(); ++r)
            if (GridObjectOf(&grid(), r).RecordId == id)
                return r;
        return -1;
    }
    // Makes the event's row current. An id that isn't listed fails the running test with the id as
    // its message; the return inside QVERIFY2 leaves only this helper.
    void select(int id)
    {
        const int row = rowOf(id);
        QVERIFY2(row >= 0, qPrintable(QString::number(id)));
        grid().setCurrentCell(row, 0);
    }
    // The events-taken list shown, with the row of event id chosen.
    static void chooseTaken(TfrmShowTaken &dialog, int id)
    {
        // The grid has to exist and be filled before a row can be looked up, so building and
        // showing come before the search.
        dialog.EnsureBuilt();
        dialog.show();
        int row = -1;
        for (int r = 0; r < dialog.InsidentGrid->rowCount(); ++r)
            if (dialog.InsidentGrid->text(r, 11) == QString::number(id))
                row = r;
        QVERIFY(row >= 0);
        dialog.InsidentGrid->setCurrentCell(row, 0);
    }
    // Reads the deletion flag straight from the table, not from the grid. A missing row gives "-",
    // so it can't be mistaken for "N" or "Y". Table and key are put into the text because SQL
    // can't bind identifiers as parameters.
    QString isDel(const QString &table, const QString &key, int id)
    {
        const auto rows = TestSupport::readRows(
            QStringLiteral("SELECT ISDEL FROM %1 WHERE %2=%3").arg(table, key).arg(id));
        return rows.isEmpty() ? QStringLiteral("-") : rows[0][0];
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        for (const char *statement : Fixture)
            m_db->run(QString::fromUtf8(statement));
        // The INI file carries the connection data of the test database. It is written, and the
        // current directory moved to its folder, before the forms and the main window are created,
        // so their start-up finds both in place.
        QFile ini(m_dir.filePath("KAVI.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[Database]\nDBtype=%1\nHost=%2\nDatabase=%3\nUser=%4\n")
                      .arg(m_db->dbType(), m_db->host(), m_db->database(), m_db->user())
                      .toUtf8());
        ini.close();
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        qputenv("TEMP", m_dir.path().toUtf8());
        frmKCommon = new TfrmKCommon;
        frmCommonTrn = new TfrmCommonTrn;
        frmDetermineType = new TfrmDetermineType;
        frmZoneSiteSelect = new TfrmZoneSiteSelect;
        frmZoneSiteSelect->EnsureBuilt();
        // Time stands still at 10:30 on the capture date used in the fixture, so the hours-left
        // texts come out the same on any day the tests run.
        Platform::Clock::setFixed(QDateTime(QDate(2026, 12, 12), QTime(10, 30)));

        ResetGlobalVariables();
        m_window = std::make_unique<TfrmMain>();
        m_window->CommandLine = {"/USERID=ADMIN"};
        // With automatic activation off, the test calls FormActivate itself, once the command line
        // with the user is set and the window is shown. LoggedOn then proves that the start-up
        // went through.
        m_window->AutoActivate = false;
        m_window->show();
        m_window->FormActivate();
        QVERIFY(LoggedOn);
        // The filters are set before the refresh so that the list is built with them. Of the nine
        // events in the fixture eight are expected; a different count would undermine the tests
        // that pick rows by id, so the run stops here.
        m_window->Level1All->setChecked(true);
        m_window->RadioButton5->setChecked(true);
        m_window->RefreshEvents();
        QVERIFY2(grid().rowCount() == 8, qPrintable(QString::number(grid().rowCount())));
    }

    void cleanupTestCase()
    {
        // The window goes first, while the forms, global settings and database it works with still
        // exist; the database goes last. The pointers are set to null after deletion so that none
        // of them dangles. Deleting a null pointer does nothing, so this also works when
        // initTestCase ended early.
        m_window.reset();
        // The openers are function objects kept outside this class, so they are removed here
        // rather than left set after the tests.
        for (const TEventFamilyInfo &family : EventFamilies())
            SetEditorOpener(family.Family, nullptr);
        Platform::Clock::setReal();
        delete frmDetermineType;
        frmDetermineType = nullptr;
        delete frmZoneSiteSelect;
        frmZoneSiteSelect = nullptr;
        delete frmCommonTrn;
        frmCommonTrn = nullptr;
        delete frmKCommon;
        frmKCommon = nullptr;
        delete GlobalParams;
        GlobalParams = nullptr;
        delete IniSettings;
        IniSettings = nullptr;
        // Empty when initTestCase stopped before it noted the directory; there is then nothing to
        // go back to. Otherwise the process must leave the temporary folder before that folder is
        // removed.
        if (!m_oldDir.isEmpty())
            QDir::setCurrent(m_oldDir);
        m_db.reset();
    }

    // Without an editor for the family, the stand-in speaks.
    void updateWithoutEditor()
    {
        m_messages.clear();
        select(40001);
        m_window->fnUpd->click();
        QCOMPARE(m_messages.lastText(), QString("This screen is not available yet."));
    }

    // Each family's row opens its editor, editable, with its labels; the
    // list is rebuilt afterwards (and forgets the row).
    void updateOpensTheRowsEditor_data()
    {
        QTest::addColumn<int>("id");
        // The family travels as an int, which Qt Test can store and print without registering the
        // enum as a meta type.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caseNumber");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("complaint")
            << 40001 << int(EventFamily::Complaint) << "NTH0140001" << 1 << "Complaint" << false;
        QTest::newRow("near miss")
            << 40011 << int(EventFamily::Incident) << "NTH0140011" << 4 << "Near Miss" << false;
        // Same event and same type code as the row before; only the text changes. This shows that
        // renaming affects the label and not the kind of event that is opened.
        QTest::newRow("near miss renamed")
            << 40011 << int(EventFamily::Incident) << "NTH0140011" << 4 << "Close Call" << true;
        QTest::newRow("theft/loss")
            << 40021 << int(EventFamily::TheftLoss) << "NTH0140021" << 8 << "Theft / Loss" << false;
        QTest::newRow("audit") << 40032 << int(EventFamily::Audit) << "NTH0140032" << 9
                               << "Audit Finding" << false;
        QTest::newRow("maintenance") << 40041 << int(EventFamily::Maintenance) << "NTH0140041" << 11
                                     << "Maintenance" << false;
    }
    void updateOpensTheRowsEditor()
    {
        QFETCH(int, id);
        QFETCH(int, kind);
        QFETCH(QString, caseNumber);
        QFETCH(int, typeCode);
        QFETCH(QString, typeText);
        QFETCH(bool, renamed);
        recordOpeners();
        NearMissRenamed = renamed;
        GlobalParams->NearMissSynonymn = QStringLiteral("Close Call");
        opened.clear();
        m_messages.clear();
        // Set to false so that the check further down can see it turned back to true by the
        // update.
        SubTypeFilterAll = false;
        select(id);
        // The mouse events need a point in viewport coordinates, so the row's first cell is
        // located through the model index and its centre taken.
        const QPoint at = grid().visualRect(grid().model()->index(rowOf(id), 0)).center();
        // A plain click comes before the double-click, as it would from a user. Exactly one
        // recorded call is expected from the two together, so the single click must not open
        // anything.
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, at);
        // Put back before the checks, because a failing QCOMPARE returns at once and would leave
        // the renamed label on for the tests that follow.
        NearMissRenamed = false;
        QCOMPARE(opened.size(), 1);
        QCOMPARE(int(opened[0].kind), kind);
        QCOMPARE(opened[0].caseNumber, caseNumber);
        QCOMPARE(opened[0].id, id);
        QCOMPARE(opened[0].typeCode, typeCode);
        QCOMPARE(opened[0].typeText, typeText);
        QVERIFY(!opened[0].viewOnly);
        QVERIFY(SubTypeFilterAll);
        // The rebuilt list no longer remembers the chosen row; 0 is the value for none selected.
        QCOMPARE(m_window->SelectedRow, 0);
        QVERIFY(m_messages.texts().isEmpty());
    }

    // Enter (either key) on the row chosen with the keyboard opens it as a
    // double-click does; with no row chosen it opens nothing.
    void enterOpensTheSelectedRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("id"); // 0: no row chosen
        QTest::newRow("return") << int(Qt::Key_Return) << 40021;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << 40032;
        QTest::newRow("no row") << int(Qt::Key_Return) << 0;
    }
    void enterOpensTheSelectedRow()
    {
        QFETCH(int, key);
        QFETCH(int, id);
        recordOpeners();
        opened.clear();
        // The refresh drops a selection left by an earlier test. Without it the "no row" case
        // could open whatever event was still highlighted.
        m_window->RefreshEvents();
        if (id)
            select(id);
        grid().setFocus();
        QTest::keyClick(&grid(), Qt::Key(key));
        // With id 0 no row was selected, so Enter must leave the record empty; otherwise one call
        // is expected, and it must be editable.
        QCOMPARE(opened.size(), id ? 1 : 0);
        if (id) {
            QCOMPARE(opened[0].id, id);
            QVERIFY(!opened[0].viewOnly);
        }
    }

    // A shared editor opens through its one-line opener: labels set, shown
    // modally; an event gone meanwhile says "Nothing to select.".
    void sharedEditorOpens()
    {
        TMinimalEditor editor;
        minimalEditor = &editor;
        // Replaces only the complaint opener. The other families keep whatever was registered
        // before.
        SetEditorOpener(EventFamily::Complaint, TestSupport::SharedEditorOpener(minimalEditor));
        m_window->RefreshEvents();
        QStringList seen;
        // Arranged before the click because a modal dialog holds up the click until it closes; the
        // labels can only be read from within this callback.
        TestSupport::whenModal([&seen](QDialog *dialog) {
            auto *e = static_cast<TMinimalEditor *>(dialog);
            seen << e->LabelCaseNumber->text() << e->LabelID->text() << e->LabelInsDesc->text()
                 << e->windowTitle();
        });
        select(40002);
        m_window->fnUpd->click();
        TestSupport::drainModalChecks();
        // Events 40001 and 40002 share the case number NTH0140001, so the id label is what proves
        // that the selected one was opened.
        QCOMPARE(seen, QStringList({"NTH0140001", "40002", "Complaint", "Minimal"}));

        // View-only from the events-taken list's side.
        seen.clear();
        // Only the last argument asks for view-only, and the title is the sign of it: the editor
        // must show its ViewOnlyCaption this time.
        TestSupport::whenModal([&seen](QDialog *dialog) { seen << dialog->windowTitle(); });
        QVERIFY(OpenEventOfType(1, "NTH0140001", 40002, true));
        TestSupport::drainModalChecks();
        QCOMPARE(seen, QStringList({"Minimal  --VIEW MODE ONLY"}));

        m_messages.clear();
        // No event has the id 49999, so loadMainRow finds no row and returns false. The open must
        // then fail with a message instead of showing an empty editor.
        QVERIFY(!OpenEventOfType(1, "GONE", 49999, false));
        QCOMPARE(m_messages.lastText(), QString("Nothing to select."));
        // The pointer is cleared and the shared opener replaced while the editor still exists, so
        // no later test can reach it through either.
        minimalEditor = nullptr;
        recordOpeners();
    }

    // An incident whose type code is empty is there: both lists say its type
    // is missing rather than that nothing was chosen, and open nothing.
    void eventWithoutType()
    {
        m_db->run("INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, "
                  "DateOfIncident, Investigator, OfficialInCharge, ISDEL, Rating2) VALUES (40013, "
                  "NULL, 'I', 'CAPTURED', 'NTH0140013', '2026/03/02', 'TKN1', '', 'N', 0)");
        const QString oldUser = UserCode;
        const bool oldViewAll = ViewAllEventsAllowed;
        // Runs on each way out, including a failed check. The extra incident names TKN1, so if it
        // stayed it would add a row to the events-taken lists, where later tests expect exact
        // counts and ids. The guard is declared before the dialog, so the dialog is destroyed
        // first.
        auto restore = qScopeGuard([&] {
            UserCode = oldUser;
            ViewAllEventsAllowed = oldViewAll;
            m_db->run("DELETE FROM M_INSIDENT1 WHERE INSIDENT_ID=40013");
            m_window->RefreshEvents();
        });
        recordOpeners();
        opened.clear();
        m_window->RefreshEvents();
        m_messages.clear();
        select(40013);
        m_window->fnUpd->click();
        QCOMPARE(m_messages.texts(),
                 QStringList({"The type of this event is missing, so it cannot be opened."}));

        // The dialog lists events for UserCode, and the new incident has TKN1 as investigator, so
        // the user has to be changed before the dialog is shown.
        UserCode = QStringLiteral("TKN1");
        ViewAllEventsAllowed = false;
        TfrmShowTaken dialog;
        chooseTaken(dialog, 40013);
        m_messages.clear();
        dialog.Button1->click();
        QCOMPARE(m_messages.texts(),
                 QStringList({"The type of this event is missing, so it cannot be opened."}));
        dialog.hide();
        QVERIFY(opened.isEmpty());
    }

    // The copies of secure files an editor opened from the events-taken list
    // viewed leave the work folder when it closes.
    void takenEditorLeavesNoCopies()
    {
        const QString oldUser = UserCode, oldWork = WorkFolder;
        auto restore = qScopeGuard([&] {
            UserCode = oldUser;
            WorkFolder = oldWork;
            recordOpeners();
        });
        // Set before the copy's path is asked for, so that the path and the clean-up under test
        // work with the same folder inside the temporary directory.
        WorkFolder = m_dir.filePath("work");
        QVERIFY(QDir().mkpath(WorkFolder));
        const QString copy = SecureCopyPath("seen.txt");
        // Plays an editor that viewed a secure file: it writes the copy and notes its name in
        // MemoSecureDocs. The file closes when the QFile goes out of scope, so no open handle is
        // left when the copy is due for removal.
        SetEditorOpener(EventFamily::Incident,
                        [copy](const QString &, int, int, const QString &, bool) {
                            QFile file(copy);
                            file.open(QIODevice::WriteOnly);
                            frmCommonTrn->MemoSecureDocs->appendPlainText("seen.txt");
                            return true;
                        });
        UserCode = QStringLiteral("TKN1");
        TfrmShowTaken dialog;
        chooseTaken(dialog, 40011);
        dialog.Button1->click();
        // Both traces must be gone once the click returns: the file itself and its name in the
        // memo.
        QVERIFY(!QFile::exists(copy));
        QVERIFY(frmCommonTrn->MemoSecureDocs->toPlainText().isEmpty());
    }

    // No row, or a row no longer highlighted after a sort: nothing opens.
    void updateWithNothingHighlighted()
    {
        recordOpeners();
        opened.clear();
        m_messages.clear();
        m_window->RefreshEvents();
        m_window->fnUpd->click();
        QCOMPARE(m_messages.lastText(), QString("Nothing to select."));
        select(40021);
        // Sorting moves the rows, so a row number noted before it could point to another event.
        // The highlight is expected to be lost, and the update must refuse instead of opening
        // whatever now stands in that place.
        grid().sortRows(2);
        m_messages.clear();
        m_window->fnUpd->click();
        QCOMPARE(m_messages.lastText(), QString("Nothing to select."));
        QVERIFY(opened.isEmpty());
        // A double click on nothing does nothing at all.
        m_messages.clear();
        // Calls the handler directly, as there is no row to double-click. Unlike the update button
        // it must stay silent.
        m_window->InsidentGridDblClick();
        QVERIFY(m_messages.texts().isEmpty());
    }

    // Only the selected event is flagged, found by its id: its twin with the
    // same case number stays live. "No" flags nothing.
    void flagDeleted_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("complaint") << 40002 << "M_COMPLAINT"
                                   << "COMPLAINT_ID";
        QTest::newRow("incident") << 40011 << "M_INSIDENT1"
                                  << "INSIDENT_ID";
        QTest::newRow("theft/loss") << 40021 << "M_INSURANCE1"
                                    << "INSURANCE_ID";
        QTest::newRow("audit") << 40032 << "M_AUDIT"
                               << "AUDIT_ID";
        QTest::newRow("maintenance") << 40041 << "M_RD_MAINT_1"
                                     << "MAINT_ID";
    }
    void flagDeleted()
    {
        QFETCH(int, id);
        QFETCH(QString, table);
        QFETCH(QString, key);
        m_window->RefreshEvents();
        select(id);
        // The answer is queued before the click because the question comes up and is answered
        // inside DeleteButtonClick.
        m_messages.answerNext(Platform::No);
        m_window->DeleteButtonClick();
        QCOMPARE(isDel(table, key, id), QString("N"));

        m_messages.clear();
        // Selected anew for the second round, so the "Yes" case doesn't depend on what the list
        // did after "No".
        select(id);
        m_messages.answerNext(Platform::Yes);
        m_window->DeleteButtonClick();
        QCOMPARE(m_messages.texts(),
                 QStringList({"Are you sure you want to flag this Event for Deletion?",
                              "Flagged as Deleted."}));
        QCOMPARE(isDel(table, key, id), QString("Y"));
        // The list was refreshed: the flagged event has left the live list.
        QCOMPARE(rowOf(id), -1);
        // 40001 has the same case number as 40002. A flag set by case number would mark both, so
        // the untouched twin proves that the id was used.
        if (id == 40002)
            QCOMPARE(isDel(table, key, 40001), QString("N"));
        // Makes the event live again directly in the table, since later tests count on it. The
        // grid is not rebuilt here; the next test refreshes it first.
        m_db->run(QStringLiteral("UPDATE %1 SET ISDEL='N' WHERE %2=%3").arg(table, key).arg(id));
    }

    void flagWithNothingSelected()
    {
        m_window->RefreshEvents();
        m_messages.clear();
        m_messages.answerNext(Platform::Yes);
        m_window->DeleteButtonClick();
        QCOMPARE(m_messages.lastText(), QString("Nothing to select."));
        // The id belongs to an existing complaint, so the refusal comes from the type code: 12 is
        // not among the codes 1, 4, 8, 9 and 11 that these tests use for real events.
        QVERIFY(!FlagEventDeleted(12, 40001));
    }

    // The database out of reach as the flag is sent (a file gone, a server
    // nothing answers for): told as such, never as "Nothing to select.", and
    // nothing flagged.
    void flagOutOfReach()
    {
        m_window->RefreshEvents();
        // The row is chosen while the database still answers, because the refresh before it has to
        // read the events.
        select(40002);
        TKAVIConnection &connection = *DataWrapper->Queries[0]->ExecConnection;
        // Copied by value before Configure overwrites them, since they are what the connection is
        // restored from.
        const QString type = connection.DBType, server = connection.Server(),
                      database = connection.Database(), user = connection.UserName();
        auto restore = qScopeGuard([&] { connection.Configure(type, server, database, user); });
        // A file database is pointed at a file that doesn't exist, a server database at a port
        // where nothing answers, so both kinds fail when the flag is sent.
        if (connection.Dialect().IsFile())
            connection.Configure(type, server, m_dir.filePath("gone.db"), user);
        else
            connection.Configure(type, QStringLiteral("127.0.0.1:1"), database, user);
        m_messages.clear();
        m_messages.answerNext(Platform::Yes);
        m_window->DeleteButtonClick();
        QCOMPARE(m_messages.texts(),
                 QStringList({"Are you sure you want to flag this Event for Deletion?",
                              "The database cannot be reached."}));
        // The original settings must be back before the flag is read, which is earlier than the
        // guard would act. Dismissing it avoids setting them a second time at the end.
        restore.dismiss();
        connection.Configure(type, server, database, user);
        QCOMPARE(isDel("M_COMPLAINT", "COMPLAINT_ID", 40002), QString("N"));
    }

    // The hours-left texts land in column 13 of the rows they belong to.
    void ratingStatus()
    {
        m_window->RefreshEvents();
        QCOMPARE(grid().text(rowOf(40001), 13), QString("Not calculated"));
        m_messages.clear();
        m_window->Button16->click();
        QCOMPARE(m_messages.lastText(), QString("Status was updated on grid."));
        // Captured 08:00 with 24 target hours, now 10:30.
        QCOMPARE(grid().text(rowOf(40001), 13), QString("Hours Left: 21 Hours"));
        // 40002 has rating 0, which counts as none. 40011 is rated 2 but was saved with a capture
        // date and no time, so its deadline can't be worked out.
        QCOMPARE(grid().text(rowOf(40002), 13), QString("No Rating"));
        QCOMPARE(grid().text(rowOf(40011), 13), QString("No Capture Time"));
        // The texts exist only in the grid: a refresh builds the rows again and the status has to
        // be asked for once more.
        m_window->RefreshEvents();
        QCOMPARE(grid().text(rowOf(40001), 13), QString("Not calculated"));
    }

    // The rating status costs at most two statements per rated row (target
    // hours and time line) and none for a row without a rating.
    void ratingStatusStatements()
    {
        m_window->RefreshEvents();
        int rated = 0;
        for (int row = 0; row < grid().rowCount(); ++row) {
            const TGridObject object = GridObjectOf(&grid(), row);
            if (object.RecordId != 0 && object.RatingId >= 1)
                ++rated;
        }
        // Keeps the limit meaningful, as the statements are measured against the number of rated
        // rows. The fixture rates 40001 and 40011; for those two the limit is four statements.
        QVERIFY(rated >= 2);
        // The counter runs on over the whole program, so only the difference between two readings
        // says what one call cost.
        const quint64 before = TKAVIQuery::StatementsRun();
        QCOMPARE(FillRatingStatus(&grid()) > 0, true);
        QVERIFY2(TKAVIQuery::StatementsRun() - before <= quint64(2 * rated),
                 qPrintable(QString::number(TKAVIQuery::StatementsRun() - before)));

        const quint64 unrated = TKAVIQuery::StatementsRun();
        // The second argument is the rating. With 0 the answer is known at once, and the unchanged
        // counter proves that the database was not asked.
        QCOMPARE(EventHoursText(40002, 0, "M_COMPLAINT", "CAPTURED"), QString("No Rating"));
        QCOMPARE(TKAVIQuery::StatementsRun(), unrated);
    }

    void mayViewAllEvents()
    {
        QVERIFY(UserMayViewAllEvents("TKN1"));
        // The stored value must be a capital "Y"; a small one doesn't grant the right, nor does a
        // user code without a row.
        QVERIFY(!UserMayViewAllEvents("TKN2")); // "y"
        QVERIFY(!UserMayViewAllEvents("NOBODY"));
    }

    // The user's own events, families in list order, with hold-up texts.
    void takenRows_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("excludeClosed");
        QTest::addColumn<int>("typeFilter");
        QTest::addColumn<QString>("ids");
        // 40031 is missing because it is closed. 40042, which TKN1 only took, and 40022, which
        // lacks its third part row, appear in none of the cases. Among the complaints 40002 stands
        // before 40001, in line with its earlier incident date and against the order of the ids.
        QTest::newRow("own, closed out")
            << false << true << 0 << "40032 40002 40001 40011 40021 40041";
        QTest::newRow("own, closed in")
            << false << false << 0 << "40031 40032 40002 40001 40011 40021 40041";
        QTest::newRow("injuries list every incident") << false << true << 2 << "40011";
        // The filter number is not the event's type code: 10 lets the maintenance job through,
        // whose type code in the rows is 11. The near miss 40011 is listed as well.
        QTest::newRow("maintenance filter") << false << true << 10 << "40011 40041";
        QTest::newRow("all events")
            << true << false << 0 << "40031 40032 40002 40001 40011 40021 40041";
    }
    void takenRows()
    {
        QFETCH(bool, all);
        QFETCH(bool, excludeClosed);
        QFETCH(int, typeFilter);
        QFETCH(QString, ids);
        TakenListOptions o;
        o.UserCode = QStringLiteral("TKN1");
        o.AllEvents = all;
        o.ExcludeClosed = excludeClosed;
        o.EventTypeFilter = typeFilter;
        QCOMPARE(column(TakenListRows(o), 11), ids);
    }

    void takenColumns()
    {
        TakenListOptions o;
        o.UserCode = QStringLiteral("TKN1");
        const QList<QStringList> rows = TakenListRows(o);
        // Only UserCode is set. Six rows match the "own, closed out" case, so the defaults leave
        // the closed audit out.
        QCOMPARE(rows.size(), 6);
        // Looks a row up by the id in column 11, so the checks don't depend on the order, which
        // takenRows covers. An unknown id gives an empty list.
        auto row = [&](const QString &id) {
            for (const QStringList &r : rows)
                if (r[11] == id)
                    return r;
            return QStringList();
        };
        QCOMPARE(row("40032"),
                 QStringList({"NTH0140032", "", "WORK PROG", "Internal", "", "", "", "2026/01/06",
                              "", "", "Action Person", "40032", "9", "ACT1"}));
        // Shows how stored values turn into display texts: InEx "E" becomes "External", and title,
        // name and surname become "Mr. Ann Bee". Columns 10 and 13 tell who holds the event up, by
        // role and by code.
        QCOMPARE(row("40001"), QStringList({"NTH0140001", "", "CAPTURED", "External", "P-1", "Bolt",
                                            "Mr. Ann Bee", "2026/02/01", "Acme", "QUA",
                                            "Investigator", "40001", "1", "TKN1"}));
        // TKN1 is this event's investigator, but it is in progress with an official named, so the
        // role shown is the official's. 40001, captured and without an official, shows the
        // investigator.
        QCOMPARE(row("40002")[10], QString("Official In Charge"));
        QCOMPARE(row("40011")[9], QString("SAF"));
        QCOMPARE(row("40011")[12], QString("4"));
        QCOMPARE(row("40021")[10], QString("Area Manager"));
        QCOMPARE(row("40021")[13], QString("TKN1"));
        // The item number and name come from the item master through the link row in M_ITEM_MAINT,
        // and the department fills the column that holds the complainant's name for complaints.
        QCOMPARE(row("40041"),
                 QStringList({"NTH0140041", "", "CAPTURED", "Internal", "PIN-1", "Pump", "Workshop",
                              "2026/05/01", "", "MEC", "Investigator", "40041", "11", "TKN1"}));
    }

    // The dialog: radios only for users allowed all events; "View Selected
    // Event" opens the highlighted row view-only, and nothing after a refill.
    void takenDialog()
    {
        recordOpeners();
        const QString oldUser = UserCode;
        UserCode = QStringLiteral("TKN1");
        ViewAllEventsAllowed = false;
        TfrmShowTaken dialog;
        dialog.EnsureBuilt();
        dialog.show();
        QVERIFY(!dialog.RadioAll->isVisible());
        QVERIFY(dialog.CheckClosed->isChecked());
        QCOMPARE(dialog.InsidentGrid->rowCount(), 6);
        QCOMPARE(dialog.InsidentGrid->cellPicture(0, 1).isNull(), false);

        // The record id and type code are out of sight but still in the rows;
        // every other column is as wide as designed (scaled to the font) and
        // wholly inside the window, "Person" included.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Platform::RowGrid *grid = dialog.InsidentGrid;
        // Design widths of the 14 columns in order. Columns 11 and 12 are left out of the width
        // check, as they must be hidden or have no width.
        const QList<int> design = {90, 19, 82, 49, 64, 62, 98, 71, 89, 46, 51, 1, 3, 64};
        QHeaderView *header = grid->horizontalHeader();
        for (int column : {11, 12}) {
            QVERIFY(header->isSectionHidden(column) || header->sectionSize(column) == 0);
            QVERIFY(!grid->text(0, column).isEmpty());
        }
        for (int column = 0; column < design.size(); ++column) {
            if (column == 11 || column == 12)
                continue;
            QVERIFY2(header->sectionSize(column) >=
                         Platform::designWidth(design[column], grid->font()),
                     qPrintable(QString("column %1").arg(column)));
            // The right edge in viewport coordinates. If it lies within the viewport width, the
            // column can be read in full without scrolling.
            const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
            QVERIFY2(right <= grid->viewport()->width(),
                     qPrintable(QString("column %1 ends at %2 of %3")
                                    .arg(column)
                                    .arg(right)
                                    .arg(grid->viewport()->width())));
        }

        m_messages.clear();
        dialog.Button1->click();
        QCOMPARE(m_messages.lastText(), QString("Nothing to select."));

        opened.clear();
        // Rows count from 0, so row 3 of 40032, 40002, 40001, 40011 is the near miss, type code 4.
        dialog.InsidentGrid->setCurrentCell(3, 0);
        dialog.Button1->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].id, 40011);
        QCOMPARE(opened[0].typeCode, 4);
        QVERIFY(opened[0].viewOnly);
        // Enter on the row does what "View Selected Event" does.
        dialog.InsidentGrid->setFocus();
        QTest::keyClick(dialog.InsidentGrid, Qt::Key_Return);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[1].id, 40011);
        QVERIFY(opened[1].viewOnly);

        // Unticking the box brings in the closed audit, hence seven rows instead of six. The
        // refill drops the highlight, so the button must refuse and the record must still hold two
        // calls.
        dialog.CheckClosed->click();
        QCOMPARE(dialog.InsidentGrid->rowCount(), 7);
        m_messages.clear();
        dialog.Button1->click();
        QCOMPARE(m_messages.lastText(), QString("Nothing to select."));
        QCOMPARE(opened.size(), 2);
        dialog.hide();

        // Changed while the dialog is hidden and looked at after it is shown again, so the radios
        // must follow the user's right at each showing, not just when the dialog is built.
        ViewAllEventsAllowed = true;
        dialog.show();
        QVERIFY(dialog.RadioAll->isVisible());
        QVERIFY(dialog.RadioAllOwn->isChecked());
        dialog.hide();
        UserCode = oldUser;
    }
};

QTEST_MAIN(TestEventActions)
#include "tst_eventactions.moc"
