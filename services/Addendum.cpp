/*
 * Keeps the files attached to an event in two places: as plain files in a zone/site/case folder,
 * and as blobs in M_SECURE_ADDENDUMS. Free functions do the file and database work, and the dialog
 * calls them inside Platform::guarded. A secure file is viewed through a copy in the work folder;
 * its name is noted in MemoSecureDocs, from which DeleteSecureDocCopies later finds the copies to
 * remove. The database functions share Queries[0], so a result must be read out before the next
 * statement is prepared. AddendumEventID must be set before LoadSecureAddenda or a secure button
 * uses it.
 */
#include "services/Addendum.h"

#include "data/ClusterRows.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "data/kGlobalVariables.h"
#include "forms/base/PrintCoverPage.h"
#include "platform/core/guard.h"
#include "platform/core/heldfiles.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/fit.h"
#include "platform/gui/opener.h"
#include "platform/gui/standardicon.h"
#include "services/Commontrn.h"
#include "services/EventFamilies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

TfrmAddendum *frmAddendum = nullptr;
int AddendumEventID = 0;
// Set by EnsureAddendumFolder and read by GetFileClick as the place to copy into.
QString AddendumFolder;
// Counts from 1, with 0 for no selection: grid row 0 is held as 1. The View and Delete handlers
// subtract 1 before they ask the grid.
int SelectedSecureRow = 0;

namespace {

QString messageTitle(const QWidget *parent)
{
    if (parent && !parent->windowTitle().isEmpty())
        return parent->windowTitle();
    return QCoreApplication::applicationName();
}

// Opens a stored or secure file with its program. Where no program here
// opens files of its kind, the user could not reach the file at all: the
// failure is told as always and a copy elsewhere is offered. Other failures
// raise the opener's error.
void openOrOfferCopy(const QString &path, QWidget *parent)
{
    const int code = Platform::documentOpener()->open(path);
    if (code == 0)
        return;
    const QString failure = OpenDocumentFailedText(code, path);
    // Codes 27 and 31 alone lead on to the offer of a copy; any other nonzero code ends here in
    // the exception.
    if (code != 27 && code != 31)
        throw Platform::Error(failure);
    const QString title = messageTitle(parent);
    if (Platform::showMessage(Platform::MessageKind::Confirmation, title,
                              failure + QStringLiteral("\n\nSave a copy of it somewhere else?"),
                              Platform::Yes | Platform::No, Platform::Yes) != Platform::Yes)
        return;
    const QFileInfo source(path);
    // For "plan.docx" the list becomes "DOCX files (*.docx);;All files (*)". A name without a
    // suffix gets the last entry alone.
    const QString suffix = source.suffix();
    const QString filters =
        (suffix.isEmpty() ? QString()
                          : QStringLiteral("%1 files (*.%2);;").arg(suffix.toUpper(), suffix)) +
        QStringLiteral("All files (*)");
    // A bare name: the dialog starts in the folder of the last save.
    const QString target = Platform::FileDialogs::getSaveFileName(
        parent, QStringLiteral("Save a Copy"), source.fileName(), filters);
    if (target.isEmpty())
        return;
    const QFileInfo chosen(target);
    QString reason;
    // A failed copy is told here and not thrown, so the caller carries on as it does after a
    // refusal.
    if (!CopyAddendumFile(path, chosen.absolutePath(), chosen.fileName(), &reason))
        Platform::showMessage(Platform::MessageKind::Error, title,
                              QStringLiteral("The copy could not be saved as \"%1\".\n%2")
                                  .arg(QDir::toNativeSeparators(target), reason));
}

// Region codes are appended straight to this text, so a configured path has to end in a separator
// for the region to become a folder inside it.
QString addendumPath()
{
    return IniSettings ? IniSettings->AddendumPath : QString();
}

// Adds a slash where the folder lacks one: "/work" and "/work/" both give "/work/a.txt" for
// "a.txt". An empty folder gives the bare name, not a path from the root.
QString joinPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

// A stored name as a plain file name of the work folder: no folder part can
// lead the copy elsewhere, and the name is one line of MemoSecureDocs as
// written, so that the clean-up finds the copy again. A stored name may hold
// anything its column takes: line breaks and other control characters (NUL
// too), and the separators the memo turns into line breaks, become "_".
QString safeFileName(const QString &fileName)
{
    QString name = fileName;
    // Backslashes are turned first so that one search finds the last folder part in either style:
    // "x\y/a.txt" is cut to "a.txt".
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = QLatin1Char('_');
    }
    // These two names mean folders, not files. The empty result tells callers that there is no
    // usable name, and they must test for it before building a path.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        name.clear();
    return name;
}

// Leaves the shared query ready for binding, with parameters numbered from 1. The next call
// replaces its statement, so the returned reference serves one statement at a time.
TKAVIQuery &prepare(const QString &sql)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    return q;
}

// An existing folder is accepted as it is. mkdir makes a single level, so the parent must be there
// already.
void makeLevel(const QString &level)
{
    if (QFileInfo(level).isDir())
        return;
    if (!QDir().mkdir(level))
        throw Platform::Error(QStringLiteral("Cannot create ") + level);
}

} // namespace

// ---------------------------------------------------------------------------
// The file chooser

TOpenDialog::TOpenDialog(QObject *parent) : QObject(parent)
{}

// Rebuilds the entries in Qt's form, where blanks separate the patterns: "Excel (*.xls; *.xlsx)"
// with "*.xls; *.xlsx" becomes "Excel (*.xls *.xlsx)". The bracket in the display text is cut off
// first, as the patterns would otherwise appear twice.
QStringList TOpenDialog::QtFilters() const
{
    QStringList list;
    for (const Entry &e : Filter) {
        QString text = e.text;
        const int open = int(text.indexOf(QLatin1Char('(')));
        if (open > 0)
            text = text.left(open).trimmed();
        QStringList patterns = e.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        list.append(text + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                    QLatin1Char(')'));
    }
    return list;
}

// A cancelled choice returns false and leaves FileName and FilterIndex as they were. After a
// choice both are updated, so the next call opens with the filter used last.
bool TOpenDialog::Execute(QWidget *parent)
{
    const QStringList filters = QtFilters();
    // FilterIndex counts from 1 and the list from 0. An index outside the list gives an empty
    // text, not a failure.
    QString selected = filters.value(FilterIndex - 1);
    const QString path = Platform::FileDialogs::getOpenFileName(
        parent, Title, QString(), filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return false;
    FileName = path;
    // The filter is found again by its full text. The two MS-Word entries stay apart because their
    // patterns are part of that text.
    const int chosen = int(filters.indexOf(selected));
    if (chosen >= 0)
        FilterIndex = chosen + 1;
    return true;
}

void SetAddendumFilters(TOpenDialog *dialog)
{
    dialog->Filter = {
        {QStringLiteral("MS-Word (*.doc;*.docx)"), QStringLiteral("*.doc;*.docx")},
        {QStringLiteral("Jpeg (*.jpg)"), QStringLiteral("*.jpg")},
        {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("Excel (*.xls; *.xlsx)"), QStringLiteral("*.xls; *.xlsx")},
        {QStringLiteral("MS-Word (*.rtf)"), QStringLiteral("*.rtf")},
        {QStringLiteral("TEXT (*.txt)"), QStringLiteral("*.txt")},
        {QStringLiteral("AVI (*.avi)"), QStringLiteral("*.avi")},
        {QStringLiteral("PDF (*.PDF)"), QStringLiteral("*.pdf")},
        {QStringLiteral("MSG (*.msg)"), QStringLiteral("*.msg")},
        {QStringLiteral("Power Point (*.ppt; *.pptx)"), QStringLiteral("*.ppt; *.pptx")},
        {QStringLiteral("All Defined Files"),
         QStringLiteral("*.doc; *.docx; *.jpg; *.bmp; *.xls; *.xlsx;*.rtf; *.txt; *.avi; *.pdf; "
                        "*.msg;*ppt; *.pptx")},
    };
    // Refers to the list above by position, counted from 1, so adding or moving an entry there can
    // change which filter comes up first.
    dialog->FilterIndex = 10;
}

// ---------------------------------------------------------------------------
// Attached files

QString AddendumCaseFolder(const QString &regionCode, const QString &siteCode,
                           const QString &caseNumber)
{
    // Only builds the text and touches no disk. It has to give the same path as
    // EnsureAddendumFolder, or attached files would not be found again: "/add/" with "Z1", "S2"
    // and "C3" gives "/add/Z1/S2/C3".
    return addendumPath() + regionCode + QLatin1Char('/') + siteCode + QLatin1Char('/') +
           caseNumber;
}

// Works from the outermost folder inwards because makeLevel needs the parent to exist.
// AddendumFolder is changed only once all three levels are there, so a failure leaves its former
// value.
QString EnsureAddendumFolder(const QString &regionCode, const QString &siteCode,
                             const QString &caseNumber)
{
    const QString zone = addendumPath() + regionCode;
    makeLevel(zone);
    const QString site = zone + QLatin1Char('/') + siteCode;
    makeLevel(site);
    const QString caseFolder = site + QLatin1Char('/') + caseNumber;
    makeLevel(caseFolder);
    AddendumFolder = caseFolder;
    return caseFolder;
}

// Returns false with a reason instead of throwing. errorText may be null when the caller does not
// want the reason.
bool CopyAddendumFile(const QString &source, const QString &folder, const QString &name,
                      QString *errorText)
{
    const auto fail = [errorText](const QString &text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    const QString target = joinPath(folder, name);
    const QFileInfo from(source);
    // Refuses folders as well as missing files.
    if (!from.isFile())
        return fail(QStringLiteral("%1 is not a file that can be read.").arg(source));
    // Tested before anything is written, so a held file leaves the target folder untouched.
    if (Platform::isHeldFile(source))
        return fail(Platform::heldFileText(source));
    // Removing the target first would destroy the very file being attached.
    if (from.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;

    // The new copy is made beside the old file and takes its place only when
    // complete, so a failed copy leaves the attached file as it was.
    const QString part = target + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a part file left by an interrupted copy would make every
    // later attempt fail.
    QFile::remove(part);
    if (!QFile::copy(source, part)) {
        // The static copy gives no reason. Opening the source once more tells the sides apart: if
        // it can be read, the trouble is put down to the folder, otherwise the source's own error
        // is reported.
        QFile in(source);
        const QString reason = in.open(QIODevice::ReadOnly)
                                   ? QStringLiteral("cannot write into %1").arg(folder)
                                   : in.errorString();
        QFile::remove(part);
        return fail(QStringLiteral("%1: %2").arg(source, reason));
    }
    // QFile::rename does not replace an existing file, so the old one has to go first. If it
    // cannot be removed, it stays and the new copy is dropped.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(part);
        return fail(QStringLiteral("%1 cannot be replaced.").arg(target));
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        return fail(QStringLiteral("%1 cannot be written.").arg(target));
    }
    // Success is reported only after the file is seen under its final name.
    if (!QFileInfo(target).isFile())
        return fail(QStringLiteral("%1 cannot be written.").arg(target));
    return true;
}

void OpenAddendumFile(const QString &regionCode, const QString &siteCode, const QString &caseNumber,
                      const QString &fileName, QWidget *parent)
{
    openOrOfferCopy(
        AddendumCaseFolder(regionCode, siteCode, caseNumber) + QLatin1Char('/') + fileName, parent);
}

// ---------------------------------------------------------------------------
// Secure files

QList<SecureAddendum> ListSecureAddenda(int eventId)
{
    // Not every database offers a row key. Where the dialect names none, the column is left out of
    // the query and the rows carry key 0, which the later statements read as "by name only".
    const QString rowKey = DataWrapper->Queries[0]->ExecConnection->Dialect().RowKeyColumn();
    TKAVIQuery &q = prepare(QStringLiteral("SELECT EventID, TheFileName, TheFileDescription") +
                            (rowKey.isEmpty() ? QString() : QStringLiteral(", ") + rowKey) +
                            QStringLiteral(" FROM M_SECURE_ADDENDUMS WHERE EventID = ? "));
    q.BindInteger(1, eventId);
    q.Execute();
    QList<SecureAddendum> list;
    // The name exactly as stored (ColumnString drops trailing blanks), since
    // it is the key View and Delete look the file up by.
    while (q.Fetch())
        list.append({QString::fromUtf8(q.ColumnBlob(2)), q.ColumnString(3),
                     rowKey.isEmpty() ? 0 : q.ColumnInteger(4)});
    return list;
}

// The visible cells are for reading; the row data holds the exact name and the row key that View
// and Delete work with. The number of files is returned so that the caller knows whether there is
// a row to select.
int FillSecureAddendaGrid(Platform::Grid *grid, int eventId)
{
    grid->clearRows();
    grid->setHeadings({QStringLiteral("File Name"), QStringLiteral("Description")});
    const QList<SecureAddendum> files = ListSecureAddenda(eventId);
    for (const SecureAddendum &f : files)
        grid->setRowData(grid->appendRow({f.fileName, f.description}),
                         QVariantList{f.fileName, f.rowKey});
    return int(files.size());
}

QString SecureAddendumNameAt(const Platform::Grid *grid, int row)
{
    const QVariant data = grid->rowData(row);
    // The cell text is a fallback for rows that were given no data.
    return data.isValid() ? data.toList().value(0).toString() : grid->text(row, 0);
}

// A row without data gives an empty list and so key 0.
int SecureAddendumKeyAt(const Platform::Grid *grid, int row)
{
    return grid->rowData(row).toList().value(1).toInt();
}

namespace {

// The statement's condition for the file of one name, or the one row of it
// that rowKey names.
QString secureRowWhere(int rowKey)
{
    // The number of placeholders must match secureRowValues: key 0 gives two, event and name, and
    // any other key adds a third. A change to one function needs the same change in the other, in
    // the same order.
    QString where = QStringLiteral("EventID = ? AND TheFileName = ? ");
    if (rowKey != 0)
        where += QStringLiteral("AND ") +
                 DataWrapper->Queries[0]->ExecConnection->Dialect().RowKeyColumn() +
                 QStringLiteral(" = ? ");
    return where;
}

QVariantList secureRowValues(int eventId, const QString &fileName, int rowKey)
{
    QVariantList values{eventId, fileName};
    if (rowKey != 0)
        values.append(rowKey);
    return values;
}

} // namespace

// A look without a lock, good for an early message; another workstation can still add the name
// right after it. StoreNewSecureAddendum makes the look that counts.
bool SecureAddendumExists(int eventId, const QString &fileName)
{
    TKAVIQuery &q =
        prepare(QStringLiteral("SELECT EventID, TheFileName, TheFileDescription FROM "
                               "M_SECURE_ADDENDUMS WHERE EventID=? AND TheFileName=? "));
    q.BindInteger(1, eventId);
    q.BindString(2, fileName);
    q.Execute();
    return q.Fetch();
}

// Inserts without looking for an earlier row of the same name and without committing;
// StoreNewSecureAddendum does both around it.
void StoreSecureAddendum(int eventId, const QString &fileName, const QString &description,
                         const QByteArray &bytes)
{
    TKAVIQuery &q = prepare(QStringLiteral("INSERT INTO M_SECURE_ADDENDUMS (EventID, TheFileName, "
                                           "TheFileDescription, TheFileBLOB) VALUES(?,?,?,?) "));
    q.BindInteger(1, eventId);
    q.BindString(2, fileName);
    // A null text is replaced by an empty one, so the description bound is never a null string.
    q.BindString(3, description.isNull() ? QStringLiteral("") : description);
    q.BindBlobStream(4, bytes);
    q.Execute();
}

// With key 0 all rows of that name for the event are deleted; with a row key just that one row
// goes.
void DeleteSecureAddendum(int eventId, const QString &fileName, int rowKey)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.ExecuteSql(QStringLiteral("DELETE FROM M_SECURE_ADDENDUMS WHERE ") + secureRowWhere(rowKey),
                 secureRowValues(eventId, fileName, rowKey));
    q.CloseQuery();
}

// Returns true when the row was inserted and committed, and false when the event already has a
// file of that name. Database errors that outlast the retries are left to the caller.
bool StoreNewSecureAddendum(int eventId, const QString &fileName, const QString &description,
                            const QByteArray &bytes)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    TKAVIConnection &connection = *q.ExecConnection;
    const QString table = QStringLiteral("M_SECURE_ADDENDUMS");
    bool stored = false;
    RunRetried(connection, [&] {
        // The block can run more than once, so the result is reset at the start of each pass and
        // never carries over from one that was abandoned.
        stored = false;
        // Declared before the lock and therefore destroyed after it. When a pass succeeds, Commit
        // has run before the lock goes, so whoever waited for the lock finds the new row. When the
        // name is taken, the block leaves without a Commit.
        KTransaction transaction(connection);
        // The look and the insert under one lock for the event's secure
        // files: a second workstation adding the same name waits, then
        // finds it.
        const KeyLock lock(connection, table + QLatin1Char('.') + QString::number(eventId));
        // The lock holds on one cluster node only: there the event's own
        // row is written too, so an add of the same event on another node
        // at the same moment makes one of the two run again, and look again.
        for (const TEventFamilyInfo &family : EventFamilies())
            WriteSharedRow(q, family.MainTable, family.KeyColumn, eventId);
        // Counted after that write: a name another node stored before it
        // is seen here, one stored after it conflicts at commit.
        if (q.FirstInteger(QStringLiteral("SELECT COUNT(*) FROM M_SECURE_ADDENDUMS WHERE "
                                          "EventID=? AND TheFileName=? "),
                           {eventId, fileName}) > 0)
            return;
        StoreSecureAddendum(eventId, fileName, description, bytes);
        // The shared query is closed before the transaction ends.
        q.CloseQuery();
        // Names the new row by its key columns, with the values in the same order, and is handed
        // over before Commit.
        connection.AddCommitWitness({table,
                                     {QStringLiteral("EventID"), QStringLiteral("TheFileName")},
                                     {eventId, fileName}});
        transaction.Commit();
        // Reached only when Commit has not thrown.
        stored = true;
    });
    return stored;
}

// True means stored, and tells the dialog to reload its list. False means a refusal the user has
// already been told about; a held or unreadable file raises an error instead. The cheap checks
// come first, so the file is not read for a name that will be refused.
bool AddSecureAddendum(int eventId, const QString &chosenPath, QWidget *parent)
{
    const QString title = messageTitle(parent);
    if (Platform::isHeldFile(chosenPath))
        throw Platform::Error(Platform::heldFileText(chosenPath));
    const QString name = QFileInfo(chosenPath).fileName();
    // A name of exactly 50 characters passes; 51 are refused. The suffix counts too.
    if (name.size() > 50) {
        Platform::showMessage(Platform::MessageKind::Plain, title,
                              QStringLiteral("File Name longer than 50 Characters."));
        return false;
    }
    QString description = QStringLiteral("");
    const QString caption = QStringLiteral("File Description");
    const QString prompt = QStringLiteral("Please enter File Description");
    // The main form's own prompt is used when that form exists. Both ways limit the description to
    // 50 characters.
    if (frmCommonTrn)
        frmCommonTrn->AskText(caption, prompt, QString(), 50, description);
    else
        InputQueryMaxLength(caption, prompt, description, 50);
    // A name stored before is told without reading the file; the look that
    // decides is the one under the lock, with the insert.
    if (SecureAddendumExists(eventId, name)) {
        Platform::showMessage(Platform::MessageKind::Warning, title,
                              QStringLiteral("File already Copied for this Event."));
        return false;
    }
    QFile file(chosenPath);
    if (!file.open(QIODevice::ReadOnly))
        throw Platform::Error(
            QStringLiteral("Cannot open file \"%1\". %2").arg(chosenPath, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading broke off, so without this test a shortened
    // file would be stored as if it were whole.
    if (file.error() != QFileDevice::NoError)
        throw Platform::Error(
            QStringLiteral("Cannot read file \"%1\". %2").arg(chosenPath, file.errorString()));
    // After the look above this can fail only when the name was added in the meantime, hence the
    // same message.
    if (!StoreNewSecureAddendum(eventId, name, description, bytes)) {
        Platform::showMessage(Platform::MessageKind::Warning, title,
                              QStringLiteral("File already Copied for this Event."));
        return false;
    }
    Platform::showMessage(Platform::MessageKind::Information, title,
                          QStringLiteral("File Copied Securely on Database."));
    return true;
}

// Opening and cleaning up both take the path from here, so they meet at the same file. An empty
// clean name would give the work folder itself, which is why both test the name first.
QString SecureCopyPath(const QString &fileName)
{
    return joinPath(WorkFolder, safeFileName(fileName));
}

void OpenSecureAddendum(int eventId, const QString &fileName, QWidget *parent, int rowKey)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.ExecuteSql(QStringLiteral("SELECT TheFileBlob FROM M_SECURE_ADDENDUMS WHERE ") +
                     secureRowWhere(rowKey),
                 secureRowValues(eventId, fileName, rowKey));
    // The list on screen may be older than the table, so a file deleted elsewhere meanwhile ends
    // up here.
    if (!q.Fetch())
        throw Platform::Error(
            QStringLiteral("The file %1 is no longer stored for this event.").arg(fileName));
    const QByteArray bytes = q.ColumnBlob(1);

    // SecureCopyPath cleans the name again, which changes nothing in one already clean, so the
    // path and the name noted in the memo agree.
    const QString name = safeFileName(fileName);
    if (name.isEmpty())
        throw Platform::Error(QStringLiteral("Cannot write the file \"%1\".").arg(fileName));
    const QString path = SecureCopyPath(name);
    // The work folder may sit in a temporary folder that other users share:
    // whatever is there under this name goes, and the copy is made new and
    // private, so it is neither readable by others nor written through a link.
    QFile::remove(path);
    QFile out(path);
    // NewOnly makes the opening fail if a file of that name is still there, so a copy that could
    // not be removed leads to an error and is not written over.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Platform::Error(
            QStringLiteral("Cannot create file \"%1\". %2").arg(path, out.errorString()));
    // Output is buffered, so a full disk may show only at the flush; the byte count alone would
    // not prove that the file is complete.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        // The reason is taken before close, which clears the device's error text. The incomplete
        // copy is then removed so that nobody opens it.
        const QString reason = out.errorString();
        out.close();
        out.remove();
        throw Platform::Error(QStringLiteral("Cannot write file \"%1\". %2").arg(path, reason));
    }
    // Closed before the other program is started, which may be unable to open a file still held
    // here.
    out.close();
    // Noted before the opening, because that can throw: the copy is on disk by then and the
    // clean-up must know of it.
    if (frmCommonTrn)
        frmCommonTrn->MemoSecureDocs->appendPlainText(name);
    openOrOfferCopy(path, parent);
}

// Removes the copies named in the memo and leaves the memo's text as it is. Running it again does
// no harm, since a file already gone is passed over.
void DeleteSecureDocCopies()
{
    if (!frmCommonTrn)
        return;
    // Line by line as written: the memo's plain text would turn a no-break
    // space into a blank.
    for (QTextBlock line = frmCommonTrn->MemoSecureDocs->document()->begin(); line.isValid();
         line = line.next()) {
        const QString name = safeFileName(line.text());
        // Blank lines give an empty name, and even an empty memo has one such line.
        if (!name.isEmpty())
            QFile::remove(SecureCopyPath(name)); // open or already gone: the next one
    }
}

// ---------------------------------------------------------------------------
// The dialog

TfrmAddendum::TfrmAddendum(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmAddendum"));
    setWindowTitle(QStringLiteral("Addendums"));
    // The controls are made by Build, not here, so their pointers must not be used before it has
    // run.
    BuildWhenNeeded([this] { Build(); });
}

// Builds both pages, connects their buttons and sets up the one file chooser they share. The slot
// arrays are filled from index 0, while object names and click handlers count from 1.
void TfrmAddendum::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1);

    // "Normal": ten slots of attached files.
    auto *normal = new QWidget;
    normal->setObjectName(QStringLiteral("TabNormal"));
    auto *grid = new QGridLayout(normal);
    grid->addWidget(new QLabel(QStringLiteral("Files Description"), normal), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Files Real name"), normal), 0, 1);
    const QIcon showIcon = Platform::standardIcon(style(), QStyle::SP_FileDialogContentsView);
    const QIcon getIcon = Platform::standardIcon(style(), QStyle::SP_DirOpenIcon);
    for (int i = 0; i < 10; ++i) {
        const QString n = QString::number(i + 1);
        EditDesc[i] = new QLineEdit(normal);
        EditDesc[i]->setObjectName(QStringLiteral("EditDesc") + n);
        EditDesc[i]->setMaxLength(30);
        EditFile[i] = new QLineEdit(normal);
        EditFile[i]->setObjectName(QStringLiteral("EditFile") + n);
        // The same limit as GetFileClick sets for a chosen name; the two belong together.
        EditFile[i]->setMaxLength(30);
        Show[i] = new QPushButton(showIcon, QString(), normal);
        Show[i]->setObjectName(QStringLiteral("Show") + n);
        Show[i]->setToolTip(QStringLiteral("Show File"));
        // In a dialog a push button reacts to Enter by default; without this, Enter in a text
        // field could open a file instead of pressing OK.
        Show[i]->setAutoDefault(false);
        GetFile[i] = new QPushButton(getIcon, QString(), normal);
        // The second button has always been spelt this way.
        GetFile[i]->setObjectName(i == 1 ? QStringLiteral("getFile2")
                                         : QStringLiteral("GetFile") + n);
        GetFile[i]->setAutoDefault(false);
        grid->addWidget(EditDesc[i], i + 1, 0);
        grid->addWidget(EditFile[i], i + 1, 1);
        grid->addWidget(Show[i], i + 1, 2);
        grid->addWidget(GetFile[i], i + 1, 3);
        // i is captured by value, so the button keeps its own slot: index 0 calls ShowClick(1),
        // which reads EditFile[0] again.
        connect(Show[i], &QPushButton::clicked, this, [this, i] { ShowClick(i + 1); });
        connect(GetFile[i], &QPushButton::clicked, this, [this, i] { GetFileClick(i + 1); });
    }
    auto *foot = new QHBoxLayout;
    LabelRegionCode = new QLabel(normal);
    LabelRegionCode->setObjectName(QStringLiteral("LabelRegionCode"));
    LabelSiteCode = new QLabel(normal);
    LabelSiteCode->setObjectName(QStringLiteral("LabelSiteCode"));
    LabelCaseNumber = new QLabel(normal);
    LabelCaseNumber->setObjectName(QStringLiteral("LabelCaseNumber"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), normal);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    foot->addWidget(LabelRegionCode);
    foot->addWidget(LabelSiteCode);
    foot->addWidget(LabelCaseNumber);
    foot->addStretch(1);
    foot->addWidget(BitBtn1);
    // Row 0 holds the headings and rows 1 to 10 the slots, so the foot goes into row 11 across all
    // four columns.
    grid->addLayout(foot, 11, 0, 1, 4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    PageControl1->addTab(normal, QStringLiteral("Normal"));

    // "Secure": files kept in the database.
    auto *secure = new QWidget;
    secure->setObjectName(QStringLiteral("TabSecure"));
    auto *secureLayout = new QVBoxLayout(secure);
    auto *buttons = new QHBoxLayout;
    SecureViewButton = new QPushButton(showIcon, QStringLiteral("View"), secure);
    SecureViewButton->setObjectName(QStringLiteral("SecureViewButton"));
    SecureViewButton->setToolTip(QStringLiteral("Show File"));
    SecureAddButton =
        new QPushButton(Platform::standardIcon(style(), QStyle::SP_FileDialogNewFolder),
                        QStringLiteral("Add"), secure);
    SecureAddButton->setObjectName(QStringLiteral("SecureAddButton"));
    SecureAddButton->setToolTip(QStringLiteral("Add File"));
    SecureTrashButton = new QPushButton(Platform::standardIcon(style(), QStyle::SP_TrashIcon),
                                        QStringLiteral("Delete"), secure);
    SecureTrashButton->setObjectName(QStringLiteral("SecureTrashButton"));
    SecureTrashButton->setToolTip(QStringLiteral("Delete File"));
    for (QPushButton *b : {SecureViewButton, SecureAddButton, SecureTrashButton}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    secureLayout->addLayout(buttons);
    SecureGrid = new Platform::Grid(secure);
    SecureGrid->setObjectName(QStringLiteral("SecureGrid"));
    SecureGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // SelectedSecureRow has room for one row, so the grid must not allow more.
    SecureGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SecureGrid->setHeadings({QStringLiteral("File Name"), QStringLiteral("Description")});
    SecureGrid->horizontalHeader()->setStretchLastSection(true);
    secureLayout->addWidget(SecureGrid, 1);
    BitBtn2 = new QPushButton(QStringLiteral("OK"), secure);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    secureLayout->addWidget(BitBtn2, 0, Qt::AlignRight);
    PageControl1->addTab(secure, QStringLiteral("Secure"));

    connect(SecureViewButton, &QPushButton::clicked, this, &TfrmAddendum::SecureViewButtonClick);
    connect(SecureAddButton, &QPushButton::clicked, this, &TfrmAddendum::SecureAddButtonClick);
    connect(SecureTrashButton, &QPushButton::clicked, this, &TfrmAddendum::SecureTrashButtonClick);
    // The signal also carries the column and the former cell; the handler takes just the new row.
    connect(SecureGrid, &QTableWidget::currentCellChanged, this,
            [this](int row) { SecureGridSelect(row); });

    OpenDialog2 = new TOpenDialog(this);
    OpenDialog2->setObjectName(QStringLiteral("OpenDialog2"));
    // Both pages use this chooser, so a filter picked on one is offered first on the other.
    SetAddendumFilters(OpenDialog2);

    Platform::resizeToDesign(this, 620, 460);
}

// Wipes what the previous event left in the dialog. Slot texts and secure files have to be loaded
// after this has run, or they would be cleared again.
void TfrmAddendum::FormShow()
{
    TfrmKBase::FormShow();
    PageControl1->setCurrentIndex(0);
    for (int i = 0; i < 10; ++i) {
        EditDesc[i]->clear();
        EditFile[i]->clear();
        // Stays off until the slot has a file; GetFileClick turns it on after a successful copy.
        Show[i]->setEnabled(false);
    }
    SelectedSecureRow = 0;
    SecureGrid->clearRows();
    SecureGrid->setHeadings({QStringLiteral("File Name"), QStringLiteral("Description")});
}

void TfrmAddendum::LoadSecureAddenda()
{
    // Cleared first so that an event without secure files ends with no selection, and View and
    // Delete then do nothing.
    SelectedSecureRow = 0;
    if (FillSecureAddendaGrid(SecureGrid, AddendumEventID) > 0) {
        SecureGrid->setCurrentCell(0, 0);
        // Set directly because the grid signals a change of cell only when the current cell really
        // changes, which need not happen here.
        SelectedSecureRow = 1;
    }
}

void TfrmAddendum::SecureGridSelect(int row)
{
    // The grid reports row -1 when it has no current cell. That is ignored here; FormShow and
    // LoadSecureAddenda reset the selection themselves.
    if (row >= 0)
        SelectedSecureRow = row + 1;
}

void TfrmAddendum::GetFileClick(int n)
{
    // Slots run from 1 to 10; any other number would reach outside the arrays.
    if (n < 1 || n > 10)
        return;
    Platform::guarded(
        [&] {
            // Done before the chooser opens: a folder that cannot be made is reported before the
            // user picks a file, and AddendumFolder is set for the copy below. Cancelling the
            // chooser therefore leaves the folders in place.
            EnsureAddendumFolder(LabelRegionCode->text(), LabelSiteCode->text(),
                                 LabelCaseNumber->text());
            if (!OpenDialog2->Execute(this))
                return;
            const QString name = QFileInfo(OpenDialog2->FileName).fileName();
            // Exactly 30 characters still pass, in line with the length of the slot's field.
            if (name.size() > 30) {
                Platform::showMessage(Platform::MessageKind::Plain, windowTitle(),
                                      QStringLiteral("File Name longer than 30 Characters."));
                return;
            }
            // A different file of a name the folder holds comes in under a
            // fresh one, which the slot shows.
            QString reason;
            const QString stored =
                KBase::CopyIntoFolder(OpenDialog2->FileName, AddendumFolder, name, &reason);
            // An empty name is the sign of a failed copy; the slot then keeps its former file.
            if (stored.isEmpty()) {
                Platform::showMessage(Platform::MessageKind::Warning, windowTitle(),
                                      QStringLiteral("File NOT Copied.\n") + reason);
                return;
            }
            // Shows the name under which the file was stored, since ShowClick builds its path from
            // this field.
            EditFile[n - 1]->setText(stored);
            Show[n - 1]->setEnabled(true);
            Platform::showMessage(Platform::MessageKind::Information, windowTitle(),
                                  QStringLiteral("File Copied"));
        },
        windowTitle());
}

void TfrmAddendum::ShowClick(int n)
{
    if (n < 1 || n > 10)
        return;
    Platform::guarded(
        [&] {
            // The path is made from the labels and the field as they stand at the click, so they
            // must still describe the case the file was copied for.
            OpenAddendumFile(LabelRegionCode->text(), LabelSiteCode->text(),
                             LabelCaseNumber->text(), EditFile[n - 1]->text(), this);
        },
        windowTitle());
}

void TfrmAddendum::SecureAddButtonClick()
{
    Platform::guarded(
        [&] {
            if (!OpenDialog2->Execute(this))
                return;
            // The list is read again only after a real addition; a refusal leaves the grid and its
            // selection alone. Reloading selects the first row, not the new file.
            if (AddSecureAddendum(AddendumEventID, OpenDialog2->FileName, this))
                LoadSecureAddenda();
        },
        windowTitle());
}

void TfrmAddendum::SecureViewButtonClick()
{
    if (SelectedSecureRow <= 0)
        return;
    Platform::guarded(
        [&] {
            // The row key goes along with the name so that, of two rows with the same name, the
            // selected one is opened.
            OpenSecureAddendum(AddendumEventID,
                               SecureAddendumNameAt(SecureGrid, SelectedSecureRow - 1), this,
                               SecureAddendumKeyAt(SecureGrid, SelectedSecureRow - 1));
        },
        windowTitle());
}

void TfrmAddendum::SecureTrashButtonClick()
{
    if (SelectedSecureRow <= 0)
        return;
    Platform::guarded(
        [&] {
            // Both arguments are read from the grid before the statement runs, while the selected
            // row is still there.
            DeleteSecureAddendum(AddendumEventID,
                                 SecureAddendumNameAt(SecureGrid, SelectedSecureRow - 1),
                                 SecureAddendumKeyAt(SecureGrid, SelectedSecureRow - 1));
            // Skipped when the deletion throws, so the row stays on screen. Otherwise the reload
            // moves the selection to the first remaining file, or to none.
            LoadSecureAddenda();
        },
        windowTitle());
}
