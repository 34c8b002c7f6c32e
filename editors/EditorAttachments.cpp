/*
 * Runs the attachment pages of an event editor: ten slots that name files in a case folder, and a
 * grid of secure files kept in the database. Attaching copies the file at once but changes the
 * slot only on the screen; the row follows with the editor's save, whose statements
 * WithoutMissingFiles can trim when a copied file has vanished. Deleting a slot goes the other
 * way, row first and file after. m_attached remembers the copies made for one event, and
 * SelectedSecureRow links the grid to the secure buttons.
 */
#include "editors/EditorAttachments.h"

#include "data/ColumnWidths.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorRules.h"
#include "forms/base/PageBuild.h"
#include "forms/base/kBase.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/gui/fit.h"
#include "platform/gui/standardicon.h"
#include "services/Addendum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString AllDefinedPatterns =
    QStringLiteral("*.doc; *.docx; *.jpg; *.bmp; *.xls; *.xlsx;*.rtf; *.txt; *.avi; *.pdf; "
                   "*.pdf; *.msg");

// The eleven filters of the editors' file dialogs, opening on the given one.
void setEditorFilters(TOpenDialog *dialog, int filterIndex)
{
    SetAddendumFilters(dialog);
    // last() needs a filled list, so SetAddendumFilters has to run first. Only the patterns of
    // that entry are replaced.
    dialog->Filter.last().patterns = AllDefinedPatterns;
    dialog->FilterIndex = filterIndex;
}

// What a slot box takes: the editor's limit within the column's width.
int slotLimit(const QString &table, const QString &column, int editorLimit)
{
    const int width = ColumnWidths::width(table, column);
    // Zero means "no limit" on either side. An editor limit of 50 against a width of 80 gives 50,
    // 80 against 50 gives 50, and 0 against 50 gives 50. With both at zero the result is 0, and
    // the callers then leave the box unlimited.
    if (editorLimit > 0 && (width == 0 || editorLimit < width))
        return editorLimit;
    return width;
}

// A stored slot name as a plain name of the case folder: no folder part can
// lead the delete elsewhere.
QString plainFileName(const QString &stored)
{
    QString name = stored;
    // Both kinds of slash count as separators: "..\docs\a.pdf" becomes "../docs/a.pdf" and then
    // "a.pdf". Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name. A name ending
    // in a slash comes out empty, as "." and ".." do, and callers take empty as "no file".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name.clear();
    return name;
}

// A push button of the addendum pages, which Enter never presses.
QPushButton *iconButton(const QIcon &icon, const QString &text, const QString &name,
                        const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(icon, text, parent);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

} // namespace

bool AttachmentSlotsEditable(const QString &status, bool isInvestigator, bool isOfficial,
                             bool officialsMayAttach)
{
    if (!IsOpenStatus(status))
        return false;
    // Once the status is open, the one person refused is an official who is not also an
    // investigator, and only where officialsMayAttach is false. Somebody who is neither may edit.
    return isInvestigator || !isOfficial || officialsMayAttach;
}

TEditorAttachments::TEditorAttachments(TEventEditor *editor, QTabWidget *pages,
                                       const TAttachmentConfig &config)
    : QObject(editor), m_editor(editor), m_config(config)
{
    // The pages are built before the signals are connected, because the buttons do not exist until
    // then, and the editor is given this object last, when it is complete. The editor owns this
    // object as its QObject parent, while the tab widget takes over PageAddendum in addTab.
    setObjectName(QStringLiteral("EditorAttachments"));
    PageAddendum = new QWidget;
    PageAddendum->setObjectName(config.PageName);
    auto *pageLayout = new QVBoxLayout(PageAddendum);
    PageControlAddendum = new QTabWidget(PageAddendum);
    PageControlAddendum->setObjectName(config.InnerPagesName);
    pageLayout->addWidget(PageControlAddendum);

    buildNormalPage();
    buildSecurePage();

    connect(SecureViewButton, &QPushButton::clicked, this,
            &TEditorAttachments::SecureViewButtonClick);
    connect(SecureAddButton, &QPushButton::clicked, this,
            &TEditorAttachments::SecureAddButtonClick);
    connect(SecureTrashButton, &QPushButton::clicked, this,
            &TEditorAttachments::SecureTrashButtonClick);
    // Qt counts rows from 0 and reports -1 when no cell is current. Adding 1 gives rows from 1 and
    // leaves 0 for "nothing selected", the form SelectedSecureRow keeps.
    connect(SecureGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { SecureGridSelectCell(column, row + 1); });
    // Both Update buttons call the editor's own handler, so a save started on either page takes
    // the same path.
    for (QPushButton *update : {AddendumUpdateButton, SecureUpdateButton})
        connect(update, &QPushButton::clicked, editor,
                [editor] { editor->InvesUpdateButtonClick(); });

    OpenDialog = new TOpenDialog(this);
    OpenDialog->setObjectName(config.OpenDialogName);
    setEditorFilters(OpenDialog, 10);
    // Without a dialog of its own the secure page shares this one, with its filter 10. Code using
    // SecureOpenDialog therefore need not ask which case applies.
    SecureOpenDialog = OpenDialog;
    if (config.SecureDialogOfItsOwn) {
        SecureOpenDialog = new TOpenDialog(this);
        SecureOpenDialog->setObjectName(QStringLiteral("SecureOpenDialog"));
        setEditorFilters(SecureOpenDialog, 1);
    }

    pages->addTab(PageAddendum, QStringLiteral("Addendum"));
    editor->SetAttachments(this);
}

// "Normal": the ten slots.
void TEditorAttachments::buildNormalPage()
{
    const QIcon showIcon = icon(QStyle::SP_FileDialogContentsView);
    const QIcon getIcon = icon(QStyle::SP_DirOpenIcon);
    const QIcon delIcon = icon(QStyle::SP_TrashIcon);
    auto *normal = new QWidget;
    normal->setObjectName(QStringLiteral("TabNormal"));
    auto *grid = new QGridLayout(normal);
    grid->addWidget(new QLabel(QStringLiteral("Files Description"), normal), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Files Real name"), normal), 0, 1);
    // Arrays count from 0, while object names, columns and click handlers count from 1: i = 2 is
    // slot 3, with EditFile3 and OtherFiles3. Layout row 0 holds the headings, so slot 3 also sits
    // in row 3.
    for (int i = 0; i < 10; ++i) {
        const QString n = QString::number(i + 1);
        EditDesc[i] = new QLineEdit(normal);
        EditDesc[i]->setObjectName(QStringLiteral("EditDesc") + n);
        // Marked with its column: messages name it by the heading above it.
        EditDesc[i]->setProperty("column", m_config.SlotTable + QStringLiteral(".OtherDesc") + n);
        if (const int limit =
                slotLimit(m_config.SlotTable, QStringLiteral("OtherDesc") + n, m_config.TextLimit))
            PageBuild::limitTyping(EditDesc[i], limit);
        EditFile[i] = new QLineEdit(normal);
        EditFile[i]->setObjectName(QStringLiteral("EditFile") + n);
        EditFile[i]->setProperty("column", m_config.SlotTable + QStringLiteral(".OtherFiles") + n);
        if (const int limit =
                slotLimit(m_config.SlotTable, QStringLiteral("OtherFiles") + n, m_config.TextLimit))
            PageBuild::limitTyping(EditFile[i], limit);
        Show[i] = iconButton(showIcon, QString(), QStringLiteral("Show") + n,
                             QStringLiteral("Show File"), normal);
        // The second attach button has always been spelt this way.
        GetFile[i] = iconButton(getIcon, QString(),
                                i == 1 ? QStringLiteral("getFile2") : QStringLiteral("GetFile") + n,
                                QString(), normal);
        Del[i] = iconButton(delIcon, QString(), QStringLiteral("Del") + n, QString(), normal);
        grid->addWidget(EditDesc[i], i + 1, 0);
        grid->addWidget(EditFile[i], i + 1, 1);
        grid->addWidget(Show[i], i + 1, 2);
        grid->addWidget(GetFile[i], i + 1, 3);
        grid->addWidget(Del[i], i + 1, 4);
        // i is captured by value; a reference would outlive the loop variable and be read at click
        // time.
        connect(GetFile[i], &QPushButton::clicked, this, [this, i] { GetFileClick(i + 1); });
        connect(Show[i], &QPushButton::clicked, this, [this, i] { ShowClick(i + 1); });
        connect(Del[i], &QPushButton::clicked, this, [this, i] { DelClick(i + 1); });
    }
    AddendumUpdateButton = iconButton(QIcon(), QStringLiteral("Update"),
                                      QStringLiteral("AddendumUpdateButton"), QString(), normal);
    // Row 11 lies just below slots 1 to 10, and the button spans all five columns.
    grid->addWidget(AddendumUpdateButton, 11, 0, 1, 5, Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    PageControlAddendum->addTab(normal, QStringLiteral("Normal"));
}

// "Secure": the files kept in the database.
void TEditorAttachments::buildSecurePage()
{
    const QIcon showIcon = icon(QStyle::SP_FileDialogContentsView);
    const QIcon delIcon = icon(QStyle::SP_TrashIcon);
    auto *secure = new QWidget;
    secure->setObjectName(QStringLiteral("TabSecure"));
    auto *secureLayout = new QVBoxLayout(secure);
    auto *buttons = new QHBoxLayout;
    SecureViewButton =
        iconButton(showIcon, QStringLiteral("View"), QStringLiteral("SecureViewButton"),
                   QStringLiteral("Show File"), secure);
    SecureAddButton =
        iconButton(icon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Add"),
                   QStringLiteral("SecureAddButton"), QStringLiteral("Add File"), secure);
    SecureTrashButton =
        iconButton(delIcon, QStringLiteral("Delete"), QStringLiteral("SecureTrashButton"),
                   QStringLiteral("Delete File"), secure);
    for (QPushButton *b : {SecureViewButton, SecureAddButton, SecureTrashButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    secureLayout->addLayout(buttons);
    SecureGrid = new Platform::Grid(secure);
    SecureGrid->setObjectName(QStringLiteral("SecureGrid"));
    SecureGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    SecureGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SecureGrid->setHeadings({QStringLiteral("File Name"), QStringLiteral("Description")});
    Platform::setDesignColumnWidths(SecureGrid, {317, 378});
    secureLayout->addWidget(SecureGrid, 1);
    SecureUpdateButton = iconButton(QIcon(), QStringLiteral("Update"),
                                    m_config.SecureUpdateButtonName, QString(), secure);
    secureLayout->addWidget(SecureUpdateButton, 0, Qt::AlignRight);
    PageControlAddendum->addTab(secure, QStringLiteral("Secure"));
}

QIcon TEditorAttachments::icon(QStyle::StandardPixmap pixmap) const
{
    return Platform::standardIcon(m_editor->style(), pixmap);
}

QString TEditorAttachments::regionCode() const
{
    // A configuration without this label gives an empty code. The text is read at each call, so
    // the case folder follows the event the editor shows at that moment.
    return m_config.RegionLabel ? m_config.RegionLabel->text() : QString();
}

QString TEditorAttachments::siteCode() const
{
    return m_config.SiteLabel ? m_config.SiteLabel->text() : QString();
}

QString TEditorAttachments::title() const
{
    return m_editor->windowTitle();
}

QString TEditorAttachments::CaseFolder() const
{
    return AddendumCaseFolder(regionCode(), siteCode(), m_editor->CaseNumber());
}

// ---------------------------------------------------------------------------
// Load

void TEditorAttachments::Load(bool slotsEditable)
{
    // ApplyAccess decides Show and Del by the text in the boxes. Run before LoadSlots, it would
    // set them from the previous event's files.
    LoadSlots();
    ApplyAccess(slotsEditable);
    LoadSecureAddenda();
}

void TEditorAttachments::LoadSlots()
{
    // Emptied before the read, so that no text of the previous event can remain if no row is
    // delivered to the callback below.
    for (int i = 0; i < 10; ++i) {
        EditFile[i]->setText(QString());
        EditDesc[i]->setText(QString());
    }
    ReadRowByKey(*DataWrapper->Queries[0], m_config.SlotTable, m_config.KeyColumn,
                 m_editor->RecordId(), [this](const KRowReader &row) {
                     for (int n = 1; n <= 10; ++n) {
                         EditFile[n - 1]->setText(row.text(QStringLiteral("OtherFiles%1").arg(n)));
                         EditDesc[n - 1]->setText(row.text(QStringLiteral("OtherDesc%1").arg(n)));
                     }
                 });
}

void TEditorAttachments::ApplyAccess(bool slotsEditable)
{
    const bool viewOnly = m_editor->ViewOnly;
    // Outside view-only mode this is always true. In view-only mode it needs the parameter flag,
    // and a missing GlobalParams counts as "no". A view-only user with the flag can thus open a
    // filled slot, while attach, delete and Update stay disabled.
    const bool mayShow = !viewOnly || (GlobalParams && GlobalParams->ViewAddendumFlag);
    for (int i = 0; i < 10; ++i) {
        const bool filled = !EditFile[i]->text().isEmpty();
        for (QLineEdit *box : {EditFile[i], EditDesc[i]}) {
            // Two separate switches: view-only disables the box as a whole, while slotsEditable
            // only decides whether its text can be changed.
            box->setEnabled(!viewOnly);
            EditorFields::SetEditable(box, slotsEditable);
        }
        GetFile[i]->setEnabled(slotsEditable && !viewOnly);
        Show[i]->setEnabled(filled && mayShow);
        Del[i]->setEnabled(filled && !viewOnly);
    }
    AddendumUpdateButton->setEnabled(!viewOnly);
    // Secure files are viewed under their own right; nothing is changed in
    // view-only mode.
    SecureViewButton->setEnabled(true);
    for (QPushButton *b : {SecureAddButton, SecureTrashButton, SecureUpdateButton})
        b->setEnabled(!viewOnly);
}

void TEditorAttachments::LoadSecureAddenda()
{
    // Reset first, because an event without secure files returns early and must not keep a row
    // number from the last list.
    SelectedSecureRow = 0;
    const int count = FillSecureAddendaGrid(SecureGrid, m_editor->RecordId());
    if (count == 0)
        return;
    SecureGrid->setCurrentCell(0, 0);
    // Set by hand as well, because currentCellChanged is not sent when the current cell was 0,0
    // already.
    SelectedSecureRow = 1;
    Platform::showMessage(Platform::MessageKind::Plain, title(),
                          QStringLiteral("A secure addendum has been detected."));
}

// ---------------------------------------------------------------------------
// Slots

KRowStatement TEditorAttachments::SaveStatement() const
{
    // Writes all twenty columns from the boxes, changed or not, so an emptied box clears its
    // column. Files attached since the last save reach the row through here.
    KRowStatement update = KRowStatement::Update(m_config.SlotTable);
    for (int n = 1; n <= 10; ++n)
        update.set(QStringLiteral("OtherFiles%1").arg(n), EditFile[n - 1]->text());
    for (int n = 1; n <= 10; ++n)
        update.set(QStringLiteral("OtherDesc%1").arg(n), EditDesc[n - 1]->text());
    return update.where(m_config.KeyColumn, m_editor->RecordId());
}

KRowStatement TEditorAttachments::clearedSlotStatement(int n) const
{
    // Touches just the two columns of slot n, unlike SaveStatement. n goes straight into the
    // column names, so it has to be in 1 to 10, which DelClick checks beforehand.
    return KRowStatement::Update(m_config.SlotTable)
        .set(QStringLiteral("OtherFiles%1").arg(n), QStringLiteral(""))
        .set(QStringLiteral("OtherDesc%1").arg(n), QStringLiteral(""))
        .where(m_config.KeyColumn, m_editor->RecordId());
}

void TEditorAttachments::SaveAddenda()
{
    m_editor->WriteSaveRows({SaveStatement()});
}

QList<KRowStatement> TEditorAttachments::WithoutMissingFiles(const QList<KRowStatement> &writes,
                                                             QString *warning,
                                                             KRowSnapshot::Written *left) const
{
    QList<KRowStatement> kept;
    QStringList lines;
    // Only copies made in this editor for the event now shown are checked. A list left over from
    // another event counts as empty, and then the statements pass through unchanged.
    const bool attachedHere = m_attachedEvent == m_editor->RecordId() && !m_attached.isEmpty();
    for (const KRowStatement &statement : writes) {
        if (!attachedHere ||
            statement.table().compare(m_config.SlotTable, Qt::CaseInsensitive) != 0) {
            kept << statement;
            continue;
        }
        QStringList dropped;
        for (int n = 1; n <= 10; ++n) {
            // An invalid value means the statement does not set this column. A name that is not in
            // m_attached is left alone even if its file is missing, since it was not copied here.
            // The disk is asked last, only for names that pass the other tests.
            const QVariant value = statement.value(QStringLiteral("OtherFiles%1").arg(n));
            const QString name = plainFileName(value.toString());
            if (!value.isValid() || name.isEmpty() || !m_attached.contains(name) ||
                QFileInfo(CaseFolder() + QLatin1Char('/') + name).isFile())
                continue;
            // Upper case, to match the column.toUpper() comparison below. File and description go
            // together, so that a description is not saved without its file.
            dropped << QStringLiteral("OTHERFILES%1").arg(n)
                    << QStringLiteral("OTHERDESC%1").arg(n);
            lines << QStringLiteral("The file \"%1\" of slot %2 is no longer in the case folder, "
                                    "so that slot was not saved. Please attach the file again "
                                    "and press Update.")
                         .arg(name)
                         .arg(n);
        }
        if (dropped.isEmpty()) {
            kept << statement;
            continue;
        }
        // The statement is rebuilt without the dropped columns: if slot 3 of a full save has lost
        // its file, OtherFiles3 and OtherDesc3 stay out and the other eighteen go through. When
        // the caller passes left, it receives the values held back.
        KRowStatement rest = KRowStatement::Update(statement.table());
        for (const QString &column : statement.columns()) {
            if (!dropped.contains(column.toUpper()))
                rest.set(statement.columnBlock(column));
            else if (left)
                left->insert(KRowSnapshot::Key(statement.table(), column), statement.value(column));
        }
        // The keys have to be carried over too, or the shortened update would no longer be tied to
        // its row.
        for (qsizetype i = 0; i < statement.keys().size(); ++i)
            rest.where(statement.keys().at(i), statement.keyValues().at(i));
        // With every column dropped there is nothing to set, so no statement is kept for this
        // table.
        if (!rest.columns().isEmpty())
            kept << rest;
    }
    // The text is set even when nothing was dropped; it is then empty, which clears whatever the
    // caller's string held.
    if (warning)
        *warning = lines.join(QLatin1Char('\n'));
    return kept;
}

bool TEditorAttachments::shownByASlot(const QString &name) const
{
    // Looks at the boxes, not the stored row, so an attachment not yet saved counts too. An empty
    // box gives an empty name, so callers have to rule out an empty name before asking.
    for (const QLineEdit *box : EditFile)
        if (plainFileName(box->text()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TEditorAttachments::GetFileClick(int n)
{
    if (n < 1 || n > 10)
        return;
    Platform::guarded(
        [&] {
            // The folder comes first: it stays made when the dialog is cancelled.
            const QString folder =
                EnsureAddendumFolder(regionCode(), siteCode(), m_editor->CaseNumber());
            if (!OpenDialog->Execute(m_editor))
                return;
            // A different file of a name the folder holds comes in under a
            // fresh name: that file may be named by another slot, stored or
            // on another workstation's screen. A file copied stays in the
            // case folder whatever becomes of the slot.
            QString reason;
            const QString name = KBase::CopyFileToFolder(OpenDialog->FileName, folder, &reason);
            if (name.isEmpty()) {
                Platform::showMessage(Platform::MessageKind::Warning, title(),
                                      QStringLiteral("File NOT Copied."), reason);
                return;
            }
            // The list belongs to one event. The first attachment after a change of event starts
            // it afresh, so that names from the other case folder are not checked against this
            // one.
            if (m_attachedEvent != m_editor->RecordId())
                m_attached.clear();
            m_attachedEvent = m_editor->RecordId();
            // The name used is the one the copy received, which can differ from the file picked.
            // WithoutMissingFiles looks for this same name when the row is saved.
            m_attached << name;
            EditFile[n - 1]->setText(name);
            Show[n - 1]->setEnabled(true);
            if (m_config.AttachEnablesDelete)
                Del[n - 1]->setEnabled(true);
            Platform::showMessage(Platform::MessageKind::Information, title(),
                                  QStringLiteral("File Copied"));
        },
        title());
}

void TEditorAttachments::ShowClick(int n)
{
    if (n < 1 || n > 10)
        return;
    Platform::guarded(
        [&] {
            // Takes the name from the box, so a file just attached can be opened before Update has
            // stored it.
            OpenAddendumFile(regionCode(), siteCode(), m_editor->CaseNumber(),
                             EditFile[n - 1]->text(), m_editor);
        },
        title());
}

void TEditorAttachments::DelClick(int n)
{
    if (n < 1 || n > 10)
        return;
    // Only this slot is written: what the user typed in the others is still
    // theirs to save or discard. The file goes only once the cleared slot is
    // committed: a save refused or failed leaves the event naming the file,
    // so the file and the slot on the screen stay as they were.
    const QString table = m_config.SlotTable;
    const QString fileColumn = QStringLiteral("OtherFiles%1").arg(n);
    const QString descColumn = QStringLiteral("OtherDesc%1").arg(n);
    QStringList storedNames;
    // guarded answers only yes or no, so the kind of error is noted inside and the exception
    // thrown on. That keeps a save that surely failed apart from one whose COMMIT may have gone
    // through.
    bool outcomeUnknown = false;
    const bool stored = Platform::guarded(
        [&] {
            try {
                m_editor->WriteSaveRows({clearedSlotStatement(n)}, [&](TKAVIQuery &q) {
                    // The slots as the Del leaves them, under its lock: the
                    // names the event still holds, and what tells whether
                    // the Del was stored if the answer to its COMMIT is lost.
                    KRowSnapshot row;
                    row.Read(q, {table}, m_config.KeyColumn, m_editor->RecordId());
                    // Cleared on each run: if the save calls this again after a retry, the names
                    // of the first attempt must not linger.
                    storedNames.clear();
                    for (int m = 1; m <= 10; ++m)
                        storedNames << plainFileName(
                            row.Value(table, QStringLiteral("OtherFiles%1").arg(m)).toString());
                    // The witness holds the event's key and the two columns as they read after
                    // clearing. NULL equals nothing in SQL, so a column that reads back as null is
                    // left out.
                    KCommitWitness witness{table, {m_config.KeyColumn}, {m_editor->RecordId()}};
                    for (const QString &column : {fileColumn, descColumn}) {
                        const QVariant value = row.Value(table, column);
                        if (value.isNull())
                            continue;
                        witness.Columns << column;
                        witness.Values << value;
                    }
                    q.ExecConnection->AddCommitWitness(witness);
                });
            } catch (const KDbError &error) {
                outcomeUnknown = error.kind() == KDbError::Kind::OutcomeUnknown;
                throw;
            }
        },
        title());
    // A sure failure ends here with the slot untouched. An unknown outcome goes on to clear the
    // slot on the screen, but returns further down before the file is deleted.
    if (!stored && !outcomeUnknown)
        return;
    // The name has to be read before the box is cleared. Clearing also keeps this slot from
    // matching itself in shownByASlot: with a.pdf in slots 2 and 5, deleting slot 2 still finds it
    // in slot 5 and the file stays.
    const QString name = plainFileName(EditFile[n - 1]->text());
    EditFile[n - 1]->clear();
    EditDesc[n - 1]->clear();
    Show[n - 1]->setEnabled(false);
    Del[n - 1]->setEnabled(false);
    if (name.isEmpty() || shownByASlot(name))
        return;
    // Not known to be stored: the event may still name the file.
    if (outcomeUnknown)
        return;
    // Another slot of the stored event still needs it.
    if (storedNames.contains(name, Qt::CaseInsensitive))
        return;
    QFile file(CaseFolder() + QLatin1Char('/') + name);
    // A failed guarded call returns without the warning below, which is only for a check that ran
    // through but could not remove the file.
    bool removed = true;
    if (!Platform::guarded([&] { removed = removeUnlessNamed(file, name); }, title()) || removed)
        return;
    Platform::showMessage(
        Platform::MessageKind::Warning, title(),
        QStringLiteral("The file \"%1\" is no longer attached to this event, but it could not "
                       "be deleted from the case folder:\n%2\n%3")
            .arg(name, QDir::toNativeSeparators(CaseFolder()), file.errorString()));
}

bool TEditorAttachments::removeUnlessNamed(QFile &file, const QString &name)
{
    // Under the slots' lock, which a save checking its slots' files holds
    // too: a save naming the file meanwhile either commits first and keeps
    // it, or finds it gone and says so.
    TKAVIQuery &q = *DataWrapper->Queries[0];
    bool removed = true;
    // The body can run more than once. If a first run deleted the file and its commit then failed,
    // the next run finds the file gone and still reports success.
    RunRetried(*q.ExecConnection, [&] {
        KTransaction transaction(*q.ExecConnection);
        KRowSnapshot row;
        row.Read(q, {m_config.SlotTable}, m_config.KeyColumn, m_editor->RecordId(), true);
        bool named = false;
        // Stored names pass through plainFileName like the one being deleted, so "docs\A.pdf" in a
        // slot protects a.pdf.
        for (int m = 1; m <= 10; ++m)
            named =
                named ||
                plainFileName(
                    row.Value(m_config.SlotTable, QStringLiteral("OtherFiles%1").arg(m)).toString())
                        .compare(name, Qt::CaseInsensitive) == 0;
        // A file already gone is no error.
        removed = named || !file.exists() || file.remove();
        // Committed only after the delete, so the lock lasts until the file is gone or known to be
        // needed.
        transaction.Commit();
    });
    // True means there is nothing to report: the file was deleted, was already gone, or is still
    // named by a slot and was kept.
    return removed;
}

// ---------------------------------------------------------------------------
// Secure files

bool TEditorAttachments::MaySeeSecureFiles() const
{
    if (SecurityLevel == 1)
        return true;
    // Below the level check, one match is enough: the user needs a role for the text of any of
    // these labels. Null entries are skipped, and the texts are read at each click, so the answer
    // follows the people shown for the current event.
    for (const QLabel *person : m_config.SecureViewers)
        if (person && HasRole(UserCode, person->text()))
            return true;
    return false;
}

void TEditorAttachments::SecureGridSelectCell(int /*column*/, int row)
{
    // Zero and below all mean that no row is selected; View and Delete then do nothing.
    SelectedSecureRow = qMax(row, 0);
}

void TEditorAttachments::SecureAddButtonClick()
{
    Platform::guarded(
        [&] {
            if (!SecureOpenDialog->Execute(m_editor))
                return;
            // The list is read again only when a file was added. That selects the first row and
            // repeats the notice about secure files.
            if (AddSecureAddendum(m_editor->RecordId(), SecureOpenDialog->FileName, m_editor))
                LoadSecureAddenda();
        },
        title());
}

void TEditorAttachments::SecureViewButtonClick()
{
    if (SelectedSecureRow <= 0)
        return;
    if (!MaySeeSecureFiles()) {
        Platform::showMessage(
            Platform::MessageKind::Warning, title(),
            QStringLiteral("You are NOT allowed to view Secure Addendums on this Event."));
        return;
    }
    // The grid helpers count from 0 and the selection from 1: SelectedSecureRow 3 reads grid row
    // 2. The key goes along with the name, so that two files of one name can be told apart.
    const QString name = SecureAddendumNameAt(SecureGrid, SelectedSecureRow - 1);
    const int rowKey = SecureAddendumKeyAt(SecureGrid, SelectedSecureRow - 1);
    Platform::guarded([&] { OpenSecureAddendum(m_editor->RecordId(), name, m_editor, rowKey); },
                      title());
}

void TEditorAttachments::SecureTrashButtonClick()
{
    if (SelectedSecureRow <= 0)
        return;
    // Deleting a file is at least as much as seeing it.
    if (!MaySeeSecureFiles()) {
        Platform::showMessage(
            Platform::MessageKind::Warning, title(),
            QStringLiteral("You are NOT allowed to view Secure Addendums on this Event."));
        return;
    }
    // Both values are taken before the delete, because the reload afterwards refills the grid and
    // moves the selection to the first row.
    const QString name = SecureAddendumNameAt(SecureGrid, SelectedSecureRow - 1);
    const int rowKey = SecureAddendumKeyAt(SecureGrid, SelectedSecureRow - 1);
    Platform::guarded(
        [&] {
            DeleteSecureAddendum(m_editor->RecordId(), name, rowKey);
            // Reached only if the delete did not throw; after an error the grid and the selection
            // stay as they were.
            LoadSecureAddenda();
        },
        title());
}
