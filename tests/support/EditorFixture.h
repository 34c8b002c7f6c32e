#pragma once

// A fresh database with the parameters, the shared forms every record editor
// opens, a work folder and a fixed clock, for tests that drive an editor as
// the event list opens it.

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorAttachments.h"
#include "editors/EventEditor.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/gui/richtextstore.h"
#include "services/Commontrn.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/SendEmail.h"
#include "tests/support/Files.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <memory>

namespace EditorTest {

// Opens editor on id as the event list does, under typeText, and runs steps
// while it is shown.
inline bool open(TEventEditor &editor, int id, const QString &typeText,
                 const std::function<void()> &steps, bool viewOnly = false)
{
    TestSupport::whenModal([&](QDialog *shown) {
        // Opening and showing change nothing: closing at once asks nothing.
        QVERIFY2(shown != &editor || !editor.HasUnsavedChanges(), "changed by its opening");
        steps();
        // Done with it: closed past the question about unsaved changes,
        // which tests of that question ask for themselves.
        if (shown == &editor && editor.isVisible())
            editor.done(QDialog::Rejected);
    });
    const bool opened = OpenEventEditor(editor, QString("NTH01%1").arg(id), id, typeText, viewOnly);
    TestSupport::drainModalChecks();
    return opened;
}

// Whether w lies in view of every scroll area that holds it (its top edge
// at least, for a field taller than the view).
inline bool inScrolledView(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QAbstractScrollArea *>(p);
        if (!area || !area->viewport()->isAncestorOf(w))
            continue;
        const QRect view = area->viewport()->rect();
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        if (r.top() < view.top() || r.top() >= view.bottom() || r.left() < view.left() ||
            r.left() >= view.right())
            return false;
    }
    return true;
}

// The "Normal" sheet of the "Addendum" page as the user who may attach sees
// it on the shown editor: the ten slots, their Show/Get/Del buttons and the
// "Update" button on screen, attach and "Update" usable. The pages in front
// stay as they were.
inline void verifyAddendumUsable(TEventEditor &editor, const TEditorAttachments *att)
{
    QWidget *page = editor.PageControl->currentWidget();
    const int inner = att->PageControlAddendum->currentIndex();
    editor.PageControl->setCurrentWidget(att->PageAddendum);
    att->PageControlAddendum->setCurrentIndex(0);
    QStringList unseen;
    for (int i = 0; i < 10; ++i)
        for (QWidget *w : std::initializer_list<QWidget *>{
                 att->EditDesc[i], att->EditFile[i], att->Show[i], att->GetFile[i], att->Del[i]})
            if (!w->isVisible())
                unseen << w->objectName();
    if (!att->AddendumUpdateButton->isVisible())
        unseen << att->AddendumUpdateButton->objectName();
    const bool usable = att->GetFile[0]->isEnabled() && att->AddendumUpdateButton->isEnabled() &&
                        !att->EditDesc[0]->isReadOnly();
    editor.PageControl->setCurrentWidget(page);
    att->PageControlAddendum->setCurrentIndex(inner);
    QVERIFY2(unseen.isEmpty(), qPrintable("not on screen: " + unseen.join(' ')));
    QVERIFY(usable);
}

// A text field drawn read-only: its background is not the one an editable
// field of its kind has.
inline bool looksReadOnly(const QWidget *field)
{
    return field->palette().color(QPalette::Active, QPalette::Base) !=
           QApplication::palette(field).color(QPalette::Active, QPalette::Base);
}

// Every text field among fields looks read-only exactly when it is read-only.
inline void verifyReadOnlyLook(std::initializer_list<QWidget *> fields)
{
    for (QWidget *field : fields) {
        bool readOnly = false;
        if (auto *line = qobject_cast<QLineEdit *>(field))
            readOnly = line->isReadOnly();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
            readOnly = memo->isReadOnly();
        else if (auto *text = qobject_cast<QTextEdit *>(field))
            readOnly = text->isReadOnly();
        QVERIFY2(looksReadOnly(field) == readOnly,
                 qPrintable(field->objectName() + (readOnly ? " is read-only but looks editable"
                                                            : " is editable but looks read-only")));
    }
}

// Picks the item text of combo; fails the test when there is none.
inline void choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable("no item " + text));
    combo->setCurrentIndex(index);
}

// A field found by object name on form; fails the test when there is none.
inline QWidget *field(QWidget &form, const QString &name)
{
    QWidget *w = form.findChild<QWidget *>(name);
    if (!w)
        QTest::qFail(qPrintable("no field " + name), __FILE__, __LINE__);
    return w;
}

// Types text into a line or memo field, as the user replaces its text.
inline void typeInto(QWidget *w, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        memo->setPlainText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->setPlainText(text);
}

inline QString shownText(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *rich = qobject_cast<QTextEdit *>(w))
        return rich->toPlainText();
    return QString();
}

// Loads editor on id as the event list does, without showing it: the editor
// of a second workstation working on the same event.
// The zone/site finder the next modal dialog is: the first site of the South
// zone chosen, as a user re-assigning the event does.
inline void whenSouthSiteChosen()
{
    TestSupport::whenModal([](QDialog *) {
        frmFindRegionSite->ComboZone->setCurrentIndex(
            frmFindRegionSite->ComboZone->findText("South"));
        frmFindRegionSite->ComboZoneChange();
        frmFindRegionSite->ProfGrid1->setCurrentCell(0, 2);
        frmFindRegionSite->BitBtn1Click();
    });
}

inline bool load(TEventEditor &editor, int id, const QString &typeText)
{
    editor.EnsureBuilt();
    editor.LabelCaseNumber->setText(QString("NTH01%1").arg(id));
    editor.LabelID->setText(QString::number(id));
    editor.LabelInsDesc->setText(typeText);
    editor.ViewOnly = false;
    return editor.LoadEvent();
}

// Two workstations, A and B, on one event in one of these ways:
//   "different fields": A saves x, then B saves y: both stored, nobody
//     refused, and B's screen shows A's x, saying so in one line;
//   "same field": A saves x, then B types x and y, chooses a location and
//     its child and is escalated (a date): B is refused in a short box that
//     names x only; Cancel keeps the typing, and after taking theirs the
//     next Update stores A's x and everything else of B's;
//   "keep mine": the same refusal answered No: the next Update stores B's x;
//   "untouched first": A (no role in the event) saves without typing, then B
//     saves y: stored, not refused;
//   "theirs back after my save": B saves y, A's workstation puts y back as it
//     was, B types y again: refused, A's value stays;
//   "send-back, take theirs", "send-back, take theirs, untick",
//     "re-assigned, take theirs" and "first save over NULLs": see
//     sendBackThenTakeTheirs, reassignThenTakeTheirs and firstSaveOverNulls
//     below;
//   "rows deleted: ...": see rowsDeleted below.
// prepare types what the editor's checks ask of its user before a save.
struct TwoStations
{
    QString x, y;             // object names of two fields the user types
    QString selectX, selectY; // "SELECT column FROM table": what each stores
    QString namedX, namedY;   // how a refusal would name them
    std::function<void(TEventEditor &)> prepare;
    // A location and its child as shown, and "SELECT column FROM table" of
    // the child's code, of the escalation date.
    QString location, child, childCode, selectChild, selectEscalation;
    // "send-back, take theirs": the official's code, "SELECT column FROM
    // table" of the official's comments, of the official and of the return
    // date (empty: the editor dates none), the address of the person the
    // event goes back to, and the official's "Update" button.
    QString official, selectComments, selectOfficial, selectReturn, sentBackTo;
    QString officialUpdate = "OICUpdateButton";
    // "re-assigned, take theirs": the investigator's "Update" button.
    QString investigatorUpdate = "InvesUpdateButton";
    // "first save over NULLs": columns ("TABLE.COLUMN") a save always writes
    // and what it writes into them over NULL; the first one another
    // workstation fills meanwhile.
    QList<QPair<QString, QString>> definite;
};

// A committed value as another workstation reads it: "<null>" for NULL,
// "<no row>" when there is none.
inline QString committedValue(const QString &select)
{
    const QList<QStringList> rows = TestSupport::readCommittedRows(select, "<null>");
    return rows.isEmpty() ? QString("<no row>") : rows.first().value(0);
}

// Runs a statement on a connection of its own, as another workstation does.
inline void otherWorkstation(const QString &sql, const QVariantList &values = {})
{
    TKAVIQuery &other = *DataWrapper->Queries[2];
    other.ExecuteSql(sql, values);
    other.CloseQuery();
}

// The official sends the event back ("Unhappy with Investigation. ", with
// comments), another workstation changes the comments, the official's Update
// is refused and their comments taken: the send-back stays ticked, the
// official's Update and comments stay theirs to use, and the next Update
// sends the event back and mails the person it goes back to.
// With untick, the official then unticks the send-back: taking theirs
// showed the official as stored, so the next Update stores the official and
// the return date unchanged, and mails nobody.
template <class Editor>
void sendBackThenTakeTheirs(Platform::RecordingMessageHandler &messages, int id,
                            const QString &typeText, const TwoStations &t, bool untick = false)
{
    const QString user = UserCode;
    UserCode = t.official;
    Editor e;
    QVERIFY(load(e, id, typeText));
    auto *unhappy = e.template findChild<QAbstractButton *>("CheckUnhappy");
    auto *update = e.template findChild<QPushButton *>(t.officialUpdate);
    QWidget *comments = field(e, "EditOfficialComments");
    QVERIFY(unhappy && update && comments);
    QVERIFY(update->isEnabled());
    unhappy->setChecked(true);
    typeInto(comments, "Redo analysis");
    // "SELECT column FROM table" -> "UPDATE table SET column='Theirs'"
    const QStringList words = t.selectComments.split(' ');
    otherWorkstation(QString("UPDATE %1 SET %2='Theirs'").arg(words.value(3), words.value(1)));
    messages.answerNext(Platform::Yes);
    update->click();
    QVERIFY2(messages.lastText().contains("Another user"), qPrintable(messages.lastText()));
    QCOMPARE(shownText(comments), QString("Theirs"));
    QVERIFY(unhappy->isChecked());
    QVERIFY(update->isEnabled());
    QVERIFY(!comments->property("readOnly").toBool());
    const QString mailed =
        QString("SELECT COUNT(*) FROM M_EMAIL WHERE TOADDRESS='%1'").arg(t.sentBackTo);
    const QString before = committedValue(mailed);
    if (untick) {
        const QString returned =
            t.selectReturn.isEmpty() ? QString() : committedValue(t.selectReturn);
        unhappy->setChecked(false);
        update->click();
        QCOMPARE(committedValue(t.selectComments), QString("Theirs"));
        QCOMPARE(committedValue(t.selectOfficial), t.official);
        if (!t.selectReturn.isEmpty())
            QCOMPARE(committedValue(t.selectReturn), returned);
        QCOMPARE(committedValue(mailed), before);
        UserCode = user;
        return;
    }
    update->click();
    QCOMPARE(committedValue(t.selectComments), QString("Theirs"));
    QCOMPARE(committedValue(t.selectOfficial), QString(""));
    if (!t.selectReturn.isEmpty())
        QCOMPARE(committedValue(t.selectReturn), DateToText(Platform::Clock::today()));
    QCOMPARE(committedValue(mailed).toInt(), before.toInt() + 1);
    UserCode = user;
}

// The investigator types x, another workstation stores x meanwhile, and the
// investigator re-assigns the event to a site of another investigator: the
// save that goes with it is refused and theirs taken. The screen keeps the
// new site and investigator, but rights come from the event as stored: the
// investigator's Update stays usable.
template <class Editor>
void reassignThenTakeTheirs(Platform::RecordingMessageHandler &messages, int id,
                            const QString &typeText, const TwoStations &t)
{
    Editor e;
    QVERIFY(load(e, id, typeText));
    auto *update = e.template findChild<QPushButton *>(t.investigatorUpdate);
    QVERIFY(update && update->isEnabled() && e.IsInvestigator);
    if (t.prepare)
        t.prepare(e);
    typeInto(field(e, t.x), "Mine x");
    const QStringList words = t.selectX.split(' ');
    otherWorkstation(QString("UPDATE %1 SET %2='Theirs x'").arg(words.value(3), words.value(1)));
    whenSouthSiteChosen();
    messages.answerNext(Platform::Yes);
    e.LocateInvestigatorClick();
    TestSupport::drainModalChecks();
    QVERIFY2(messages.texts().join('\n').contains("Another user"), qPrintable(messages.lastText()));
    QVERIFY(!messages.texts().contains("Re-Assigned to a NEW Investigator."));
    QCOMPARE(shownText(field(e, t.x)), QString("Theirs x"));
    QCOMPARE(committedValue(t.selectX), QString("Theirs x"));
    QVERIFY(e.IsInvestigator);
    QVERIFY(update->isEnabled());
}

// The event holds NULL where its save always writes a value; another
// workstation fills the first such column meanwhile; a save that changed
// none of them writes the value into the others and leaves theirs.
template <class Editor>
void firstSaveOverNulls(Platform::RecordingMessageHandler &messages, int id,
                        const QString &typeText, const TwoStations &t)
{
    auto select = [](const QString &key) {
        return QString("SELECT %1 FROM %2").arg(key.section('.', 1), key.section('.', 0, 0));
    };
    for (const auto &column : t.definite)
        otherWorkstation(QString("UPDATE %1 SET %2=NULL")
                             .arg(column.first.section('.', 0, 0), column.first.section('.', 1)));
    Editor e;
    QVERIFY(load(e, id, typeText));
    const QString theirs = t.definite.first().first;
    otherWorkstation(
        QString("UPDATE %1 SET %2='Y'").arg(theirs.section('.', 0, 0), theirs.section('.', 1)));
    if (t.prepare)
        t.prepare(e);
    QVERIFY2(e.InvesUpdateButtonClick(), qPrintable(messages.lastText()));
    QCOMPARE(committedValue(select(theirs)), QString("Y"));
    for (const auto &column : t.definite.mid(1))
        QVERIFY2(committedValue(select(column.first)) == column.second,
                 qPrintable(column.first + " holds " + committedValue(select(column.first))));
}

// A case-files folder ("att") of its own in a temporary folder, named as
// AddendumPath by an INI file of its own while this lives; the settings
// before come back afterwards.
struct AttachmentFolder
{
    QTemporaryDir folder;
    bool ready = false;
    QString iniBefore = IniFileName;
    CIni *settingsBefore = IniSettings;
    AttachmentFolder()
    {
        const QString ini = folder.filePath("KAVI.INI");
        ready =
            folder.isValid() && QDir(folder.path()).mkpath("att") &&
            TestSupport::writeFile(
                ini, QString("[DataPaths]\nAddendumPath=%1\\att\\\n").arg(folder.path()).toUtf8());
        IniFileName = ini;
        IniSettings = new CIni;
    }
    ~AttachmentFolder()
    {
        delete IniSettings;
        IniSettings = settingsBefore;
        IniFileName = iniBefore;
    }
    AttachmentFolder(const AttachmentFolder &) = delete;
    AttachmentFolder &operator=(const AttachmentFolder &) = delete;
};

// The event's rows deleted outside the program while the editor shows it
// with a stored attached file, then way: "Update", "close question's Save"
// or "slot Del" of that file. Nothing is stored, nothing is told as saved or
// as another user's change, the typing stays and so does the file.
template <class Editor>
void rowsDeleted(Platform::RecordingMessageHandler &messages, const QString &way, int id,
                 const QString &typeText, const TwoStations &t)
{
    AttachmentFolder attachments;
    QVERIFY(attachments.ready);
    QTemporaryDir &folder = attachments.folder;
    Editor e;
    QVERIFY(load(e, id, typeText));
    if (t.prepare)
        t.prepare(e);
    e.Attachments->EditFile[0]->setText("kept.pdf");
    e.Attachments->EditDesc[0]->setText("Quote");
    QVERIFY2(e.InvesUpdateButtonClick(), qPrintable(messages.lastText()));
    const QString file = e.Attachments->CaseFolder() + "/kept.pdf";
    QVERIFY2(file.startsWith(folder.path()), qPrintable(file));
    QVERIFY(TestSupport::writeFile(file, "pdf"));
    const TEditorFamily &family = e.Family();
    QStringList tables = QStringList{family.MainTable} + family.PartTables;
    if (!family.TimeLineTable.isEmpty())
        tables << family.TimeLineTable;
    tables.removeDuplicates();
    for (const QString &table : tables)
        otherWorkstation(QString("DELETE FROM %1 WHERE %2=?").arg(table, family.KeyColumn), {id});
    typeInto(field(e, t.y), "Mine y");
    const qsizetype before = messages.texts().size();
    if (way == "Update") {
        QVERIFY(!e.InvesUpdateButtonClick());
    } else if (way == "close question's Save") {
        e.show();
        messages.answerNext(Platform::Save);
        e.reject();
        QVERIFY(e.isVisible());
        e.done(QDialog::Rejected);
    } else {
        e.Attachments->DelClick(1);
    }
    const QString told = messages.texts().mid(before).join('\n');
    QVERIFY2(told.contains("no longer in the database") && told.contains("Nothing was saved"),
             qPrintable(told));
    QVERIFY2(!told.contains("Updated") && !told.contains("Another user"), qPrintable(told));
    for (const QString &table : tables)
        QCOMPARE(committedValue(QString("SELECT COUNT(*) FROM %1 WHERE %2=%3")
                                    .arg(table, family.KeyColumn)
                                    .arg(id)),
                 QString("0"));
    QCOMPARE(shownText(field(e, t.y)), QString("Mine y"));
    QCOMPARE(e.Attachments->EditFile[0]->text(), QString("kept.pdf"));
    QVERIFY(QFile::exists(file));
}

template <class Editor>
void twoWorkstations(Platform::RecordingMessageHandler &messages, const QString &mode, int id,
                     const QString &typeText, const TwoStations &t)
{
    if (mode.startsWith("rows deleted: ")) {
        rowsDeleted<Editor>(messages, mode.section(": ", 1), id, typeText, t);
        return;
    }
    if (mode.startsWith("send-back, take theirs")) {
        sendBackThenTakeTheirs<Editor>(messages, id, typeText, t, mode.endsWith("untick"));
        return;
    }
    if (mode == "re-assigned, take theirs") {
        reassignThenTakeTheirs<Editor>(messages, id, typeText, t);
        return;
    }
    if (mode == "first save over NULLs") {
        firstSaveOverNulls<Editor>(messages, id, typeText, t);
        return;
    }
    const QString user = UserCode;
    auto stored = [](const QString &select) { return committedValue(select); };
    Editor a, b;
    if (mode == "untouched first")
        UserCode = "NOROLE";
    QVERIFY(load(a, id, typeText));
    UserCode = user;
    QVERIFY(load(b, id, typeText));
    if (mode == "theirs back after my save") {
        const QString loaded = stored(t.selectY);
        if (t.prepare)
            t.prepare(b);
        typeInto(field(b, t.y), "Mine y");
        QVERIFY2(b.InvesUpdateButtonClick(), qPrintable(messages.lastText()));
        // "SELECT column FROM table" -> "UPDATE table SET column='loaded'"
        const QStringList words = t.selectY.split(' ');
        otherWorkstation(QString("UPDATE %1 SET %2=?").arg(words.value(3), words.value(1)),
                         {loaded == "<null>" ? QVariant() : QVariant(loaded)});
        typeInto(field(b, t.y), "Mine y again");
        QVERIFY(!b.InvesUpdateButtonClick());
        QVERIFY2(messages.lastText().contains('"' + t.namedY + "\": "),
                 qPrintable(messages.lastText()));
        QVERIFY(KRowSnapshot::Same(stored(t.selectY).replace("<null>", ""),
                                   QString(loaded).replace("<null>", "")));
        return;
    }
    if (mode != "untouched first") {
        if (t.prepare)
            t.prepare(a);
        typeInto(field(a, t.x), "Theirs x");
    }
    QVERIFY2(a.InvesUpdateButtonClick(), qPrintable(messages.lastText()));
    if (t.prepare)
        t.prepare(b);
    typeInto(field(b, t.y), "Mine y");
    const bool refusing = mode == "same field" || mode == "keep mine";
    QLabel *escalated = b.template findChild<QLabel *>("LabelEscalationDate");
    if (!escalated) // the theft/loss editor's spelling
        escalated = b.template findChild<QLabel *>("LabelEscalationDAte");
    if (refusing) {
        typeInto(field(b, t.x), "Mine x");
        if (!t.location.isEmpty()) {
            choose(b.template findChild<QComboBox *>("ComboLoc"), t.location);
            choose(b.template findChild<QComboBox *>("ComboLocChild"), t.child);
        }
        QVERIFY(escalated);
        escalated->setText("2024/03/09");
    }
    const qsizetype shown = messages.texts().size();
    const bool saved = b.InvesUpdateButtonClick();
    if (!refusing) {
        QVERIFY2(saved, qPrintable(messages.lastText()));
        QVERIFY2(!messages.texts().mid(shown).join('\n').contains("Another user"),
                 qPrintable(messages.lastText()));
        if (mode != "untouched first") {
            QCOMPARE(stored(t.selectX), QString("Theirs x"));
            // Their x, kept by the save, is what the screen shows now.
            QCOMPARE(shownText(field(b, t.x)), QString("Theirs x"));
            QCOMPARE(messages.lastText(),
                     "These fields now show another user's change: \"" + t.namedX + "\".");
        }
        QCOMPARE(stored(t.selectY), QString("Mine y"));
        return;
    }
    QVERIFY(!saved);
    const QString refusal = messages.lastText();
    QCOMPARE(messages.shown().last().kind, Platform::MessageKind::Confirmation);
    QCOMPARE(messages.shown().last().buttons, Platform::Yes | Platform::No | Platform::Cancel);
    QVERIFY2(refusal.contains('"' + t.namedX + "\": ") &&
                 !refusal.contains('"' + t.namedY + "\": "),
             qPrintable(refusal));
    QVERIFY2(refusal.count('\n') <= 8, qPrintable(refusal));
    // Cancelled: nothing stored, the typing stays.
    QCOMPARE(stored(t.selectX), QString("Theirs x"));
    QCOMPARE(shownText(field(b, t.x)), QString("Mine x"));
    QCOMPARE(shownText(field(b, t.y)), QString("Mine y"));
    if (mode == "keep mine") {
        // Theirs seen and kept out: the next Update stores mine, asked once.
        messages.answerNext(Platform::No);
        QVERIFY(!b.InvesUpdateButtonClick());
        QCOMPARE(shownText(field(b, t.x)), QString("Mine x"));
        QVERIFY2(b.InvesUpdateButtonClick(), qPrintable(messages.lastText()));
        QCOMPARE(stored(t.selectX), QString("Mine x"));
        QCOMPARE(stored(t.selectY), QString("Mine y"));
        return;
    }
    // Their value taken for x, the rest typed stays and is saved.
    messages.answerNext(Platform::Yes);
    QVERIFY(!b.InvesUpdateButtonClick());
    QCOMPARE(shownText(field(b, t.x)), QString("Theirs x"));
    QCOMPARE(shownText(field(b, t.y)), QString("Mine y"));
    QCOMPARE(escalated->text(), QString("2024/03/09"));
    if (!t.location.isEmpty())
        QCOMPARE(b.template findChild<QComboBox *>("ComboLocChild")->currentText(), t.child);
    QVERIFY2(b.InvesUpdateButtonClick(), qPrintable(messages.lastText()));
    QCOMPARE(stored(t.selectX), QString("Theirs x"));
    QCOMPARE(stored(t.selectY), QString("Mine y"));
    if (!t.selectChild.isEmpty())
        QCOMPARE(stored(t.selectChild), t.childCode);
    if (!t.selectEscalation.isEmpty())
        QCOMPARE(stored(t.selectEscalation), QString("2024/03/09"));
}

// Closing asks about unsaved changes only after a real one: opened on id,
// printed with each print choice (printButton; the preview or e-mail form it
// opens closed again) and every page looked at, closed: no question; the
// same with changedField typed: the question.
template <class Editor>
void closeAsksOnlyAfterAChange(Platform::RecordingMessageHandler &messages, int id,
                               const QString &typeText, const QStringList &printChoices,
                               const QString &printButton, const QString &changedField)
{
    const QString question = QString("Save the changes to NTH01%1 before closing?").arg(id);
    for (bool change : {false, true}) {
        Editor e;
        bool asked = false;
        QVERIFY(open(e, id, typeText, [&] {
            // A dialog a print opens over the editor is closed as soon as it shows.
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&e] {
                auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (shown && shown != &e)
                    shown->reject();
            });
            closer.start(20);
            for (const QString &choiceAt : printChoices) {
                // "choice@button" where a choice has a print button of its own.
                const QString name = choiceAt.section('@', 0, 0);
                const QString button =
                    choiceAt.contains('@') ? choiceAt.section('@', 1) : printButton;
                auto *print = e.template findChild<QAbstractButton *>(button);
                QVERIFY2(print, qPrintable("no print button " + button));
                auto *choice = e.template findChild<QAbstractButton *>(name);
                QVERIFY2(choice, qPrintable("no print choice " + name));
                choice->setChecked(true);
                if (!change)
                    QTest::mouseClick(print, Qt::LeftButton);
            }
            closer.stop();
            for (int i = 0; i < e.PageControl->count(); ++i)
                e.PageControl->setCurrentIndex(i);
            if (change) {
                typeInto(field(e, changedField), "Changed");
                messages.answerNext(Platform::Discard);
            }
            e.reject();
            asked = messages.texts().contains(question);
        }));
        QVERIFY2(asked == change, qPrintable(change ? "not asked" : "asked without a change"));
    }
}

// The ways above; with sendBack the official's send-back taken through
// "take theirs" (and unticked after), with definite the first save over
// NULL columns, with reassign the investigator's re-assignment refused.
inline void twoWorkstationsData(bool sendBack = false, bool definite = false, bool reassign = false)
{
    QTest::addColumn<QString>("mode");
    for (const char *mode : {"different fields", "same field", "keep mine", "untouched first",
                             "theirs back after my save"})
        QTest::newRow(mode) << QString(mode);
    if (sendBack) {
        QTest::newRow("send-back, take theirs") << QString("send-back, take theirs");
        QTest::newRow("send-back, take theirs, untick")
            << QString("send-back, take theirs, untick");
    }
    if (reassign)
        QTest::newRow("re-assigned, take theirs") << QString("re-assigned, take theirs");
    if (definite)
        QTest::newRow("first save over NULLs") << QString("first save over NULLs");
    for (const char *mode :
         {"rows deleted: Update", "rows deleted: close question's Save", "rows deleted: slot Del"})
        QTest::newRow(mode) << QString(mode);
}

// The event the close question is tried on: stored values, or NULL columns.
inline void closeQuestionData()
{
    QTest::addColumn<bool>("nulls");
    QTest::newRow("stored values") << false;
    QTest::newRow("NULL columns") << true;
}

class Fixture
{
public:
    std::unique_ptr<TestSupport::FreshDatabase> db;
    std::unique_ptr<Platform::RecordingMessageHandler> messages;
    QTemporaryDir tmp;
    // The day the fixed clock shows, at 14:05.
    const QDate today{2024, 3, 10};

    // Runs fixture SQL; fails the test with the statement when it does not run.
    void sql(const QString &text)
    {
        const QString error = db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error + " in " + text));
    }

    // Every row of a statement, each column as text and NULL as "<null>", as
    // another workstation reads them: a save shows only once it is committed.
    static QList<QStringList> rows(const QString &select)
    {
        return TestSupport::readCommittedRows(select, "<null>");
    }

    // The stored document of change request reqNo as plain text.
    static QString storedRequestText(int reqNo)
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT TheFileData FROM K_DAS_V4 WHERE ReqNo=?");
        q.PrepareParams();
        q.BindInteger(1, reqNo);
        q.Execute();
        QTextDocument document;
        const bool read = q.Fetch() && Platform::richTextFromStored(q.ColumnBlob(1), document);
        q.CloseQuery();
        return read ? document.toPlainText() : QStringLiteral("<unreadable>");
    }

    // Users displayed as "CODE Name" and mailed at code@example.org, with the
    // surname and first name given ("%1" stands for the code); OIC when allOic
    // or when the code starts with "OIC".
    void addUsers(std::initializer_list<const char *> users, bool allOic = false,
                  const QString &surname = "S", const QString &name = "N")
    {
        for (const char *user : users) {
            const QString code(user);
            sql(QString("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, SURNAME, NAME1, EMAIL, "
                        "OIC) VALUES ('%1', '%1 Name', '%2', '%3', '%4@example.org', '%5')")
                    .arg(code, QString(surname).replace("%1", code),
                         QString(name).replace("%1", code), code.toLower(),
                         allOic || code.startsWith("OIC") ? "Y" : "N"));
        }
    }

    // The two ratings: 1 "Low" of 72 hours and 2 "High" of 24.
    void addRatings()
    {
        sql("INSERT INTO M_EVENT_RATING VALUES (1, 'Low', 72)");
        sql("INSERT INTO M_EVENT_RATING VALUES (2, 'High', 24)");
    }

    // After the fixture rows are in: the data module on the database, the
    // parameters with notices kept in M_EMAIL, the mail, transaction and
    // finder forms, the work folder and the clock. Empty when ready; else why not.
    QString setUp()
    {
        TestSupport::connectDataWrapper(*db);
        return setUpForms();
    }

    // setUp once the data module is connected (a child process connects its own).
    QString setUpForms()
    {
        GlobalParams = new CParm;
        if (GlobalParams->LoadFailed)
            return QStringLiteral("the parameters did not load");
        GlobalParams->UseEmailFlag = true;
        GlobalParams->UseKEmailServiceFlag = true; // notices wait in M_EMAIL
        frmKSendEmail = new TfrmKSendEmail;
        frmCommonTrn = new TfrmCommonTrn;
        frmFindUser = new TfrmFindUser;
        frmFindUser->EnsureBuilt();
        frmFindRegionSite = new TfrmFindRegionSite;
        frmFindRegionSite->EnsureBuilt();
        WorkFolder = tmp.filePath("work") + QLatin1Char('/');
        if (!QDir().mkpath(WorkFolder))
            return "cannot make " + WorkFolder;
        Platform::Clock::setFixed(QDateTime(today, QTime(14, 5)));
        return QString();
    }

    // Undoes setUp, once the test has deleted the forms of its own.
    void tearDown()
    {
        TestSupport::DeleteForms(frmFindRegionSite, frmFindUser, frmCommonTrn, frmKSendEmail,
                                 GlobalParams);
        Platform::Clock::setReal();
        TestSupport::releaseDataWrapper();
        db.reset();
    }

    // Before each case: the tables emptied, messages recorded, INV1 logged on.
    void startCase(std::initializer_list<const char *> tables)
    {
        for (const char *table : tables)
            sql(QString("DELETE FROM %1").arg(table));
        messages = std::make_unique<Platform::RecordingMessageHandler>();
        UserCode = "INV1";
    }

    void endCase() { messages.reset(); }
};

} // namespace EditorTest
