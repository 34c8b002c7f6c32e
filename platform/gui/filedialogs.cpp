/*
 * Runs the open and save dialogs through one replaceable object and applies the shared rules
 * around it. The static getters call whichever object current points to, then turn the choice of a
 * held file into an empty name, which callers see as a cancel. A save also resolves its start
 * folder first and remembers the folder of an accepted name for the next save. ScriptedFileDialogs
 * installs itself when constructed and puts back its predecessor when destroyed, so nested ones
 * must end in reverse order of creation.
 */
#include "platform/gui/filedialogs.h"

#include "platform/core/heldfiles.h"
#include "platform/core/messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStandardPaths>
#include <utility>

namespace Platform {

namespace {

// Icons and type names from the file's name alone. Qt's own provider reads a
// file's first bytes to tell its type; opening and closing the embedded
// database file that way would drop the process's locks on it.
class NameOnlyIconProvider : public QFileIconProvider
{
public:
    // Overriding one icon overload hides the other, so this one is forwarded to stay callable on
    // this class.
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QFileIconProvider::icon(info);
        return QFileIconProvider::icon(QFileIconProvider::File);
    }
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir())
            return QFileIconProvider::type(info);
        // MatchExtension with the bare file name keeps the lookup on the name's pattern, without
        // opening the file.
        const QMimeType mime =
            m_mimes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

private:
    QMimeDatabase m_mimes;
};

// Qt's own dialog, never the desktop's: a desktop dialog that runs in our
// process reads the files it lists, and only Qt's can be told not to.
class QtFileDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter) override
    {
        return run(parent, caption, folder, filters, selectedFilter, QFileDialog::AcceptOpen);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter,
                         const QString &defaultSuffix) override
    {
        return run(parent, caption, folder, filters, selectedFilter, QFileDialog::AcceptSave,
                   defaultSuffix);
    }

private:
    QString run(QWidget *parent, const QString &caption, const QString &folder,
                const QString &filters, QString *selectedFilter, QFileDialog::AcceptMode mode,
                const QString &defaultSuffix = QString())
    {
        // The dialog does not take ownership of its icon provider, so icons is declared first and
        // destroyed after the dialog.
        NameOnlyIconProvider icons;
        QFileDialog dialog(parent, caption, folder, filters);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setIconProvider(&icons);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                           : QFileDialog::AnyFile);
        if (selectedFilter && !selectedFilter->isEmpty())
            dialog.selectNameFilter(*selectedFilter);
        // The suffix is part of the name the dialog checks, so its own
        // question about replacing a file is about the file written.
        if (!defaultSuffix.isEmpty()) {
            // Set here for the starting filter and again on each change, since filterSelected
            // fires only when the user picks another one. With "pdf" as default, switching to
            // "Text (*.txt)" makes the suffix "txt"; a filter without an extension clears it.
            dialog.setDefaultSuffix(suffixForFilter(dialog.selectedNameFilter(), defaultSuffix));
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                             [&dialog, defaultSuffix](const QString &filter) {
                                 dialog.setDefaultSuffix(suffixForFilter(filter, defaultSuffix));
                             });
        }
        // A cancel returns before selectedFilter is written, so the caller keeps the filter it
        // passed in.
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        if (selectedFilter)
            *selectedFilter = dialog.selectedNameFilter();
        return dialog.selectedFiles().value(0);
    }
};

// A held file chosen in a dialog is refused there, so no caller opens it.
QString refuseHeld(const QString &caption, const QString &chosen)
{
    if (!isHeldFile(chosen))
        return chosen;
    showMessage(MessageKind::Warning, caption, heldFileText(chosen));
    return QString();
}

QtFileDialogs qtDialogs;
// Not owned: an installed object must outlive its time here. It starts at Qt's dialogs and
// setInstance never leaves it null, so the getters call it unchecked.
FileDialogs *current = &qtDialogs;
QString lastSaveFolder;

QString saveStartFolder()
{
    // The remembered folder may have been deleted or unmounted since the last save, so it is
    // checked each time.
    if (!lastSaveFolder.isEmpty() && QFileInfo(lastSaveFolder).isDir())
        return lastSaveFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace

void FileDialogs::setInstance(FileDialogs *dialogs)
{
    current = dialogs ? dialogs : &qtDialogs;
}

FileDialogs *FileDialogs::instance()
{
    return current;
}

QString FileDialogs::getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filters, QString *selectedFilter)
{
    return refuseHeld(caption,
                      current->openFileName(parent, caption, folder, filters, selectedFilter));
}

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filters, QString *selectedFilter,
                                     const QString &defaultSuffix)
{
    // An empty folder becomes the start folder itself, and a bare "report.pdf" becomes that folder
    // plus "/report.pdf". Anything with a '/' is passed on unchanged.
    QString start = folder;
    if (start.isEmpty())
        start = saveStartFolder();
    else if (!start.contains(QLatin1Char('/')))
        start = saveStartFolder() + QLatin1Char('/') + start;
    const QString name = refuseHeld(caption, current->saveFileName(parent, caption, start, filters,
                                                                   selectedFilter, defaultSuffix));
    // A cancelled or refused save leaves the remembered folder as it was.
    if (!name.isEmpty())
        lastSaveFolder = QFileInfo(name).absolutePath();
    return name;
}

QString FileDialogs::suffixForFilter(const QString &filter, const QString &defaultSuffix)
{
    // "PDF document (*.pdf)": the first pattern of a plain extension.
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;*?()]+)"));
    // "Images (*.png *.jpg)" gives "png" and "Archive (*.tar.gz)" gives "tar.gz". "All files (*)"
    // and "(*.*)" do not match, so they give no suffix.
    const QRegularExpressionMatch m = pattern.match(filter);
    if (!m.hasMatch())
        return QString();
    const QString suffix = m.captured(1);
    // With "pdf" as default, "(*.PDF)" yields "pdf", while "(*.txt)" keeps its own "txt".
    return suffix.compare(defaultSuffix, Qt::CaseInsensitive) == 0 ? defaultSuffix : suffix;
}

QString FileDialogs::withDefaultSuffix(const QString &name, const QString &suffix)
{
    // As Qt's dialog: only a file name without any dot gets one.
    const QFileInfo info(name);
    // With suffix "pdf", "/a.b/report" becomes "/a.b/report.pdf", as dots in folder names do not
    // count; "v1.2" stays as it is.
    if (suffix.isEmpty() || name.isEmpty() || info.isDir() ||
        info.fileName().contains(QLatin1Char('.')))
        return name;
    return name + QLatin1Char('.') + suffix;
}

void FileDialogs::forgetSaveFolder()
{
    lastSaveFolder.clear();
}

// m_previous is read before setInstance runs; afterwards instance() would return this object
// itself.
ScriptedFileDialogs::ScriptedFileDialogs() : m_previous(instance())
{
    setInstance(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
    // If another object has been installed since, it stays in place.
    if (instance() == this)
        setInstance(m_previous);
}

QString ScriptedFileDialogs::answer(const QString &caption, const QString &folder,
                                    const QString &filters, QString *selectedFilter)
{
    m_captions.append(caption);
    m_startFolder = folder;
    m_filters = filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    m_startFilter = selectedFilter ? *selectedFilter : QString();
    // Scripted names are used up one by one, but the fallback is given again on every later call.
    return m_names.isEmpty() ? m_fallback : m_names.takeFirst();
}

QString ScriptedFileDialogs::openFileName(QWidget *, const QString &caption, const QString &folder,
                                          const QString &filters, QString *selectedFilter)
{
    return answer(caption, folder, filters, selectedFilter);
}

QString ScriptedFileDialogs::saveFileName(QWidget *, const QString &caption, const QString &folder,
                                          const QString &filters, QString *selectedFilter,
                                          const QString &defaultSuffix)
{
    QString filter = selectedFilter ? *selectedFilter : QString();
    // Each pass is one answer of the dialog and records its caption again. filter lives outside
    // the loop, so a filter chosen before a refused replacement still holds for the next name.
    for (;;) {
        const QString typed = answer(caption, folder, filters, &filter);
        if (typed.isEmpty())
            return QString();
        if (filter.isEmpty())
            filter = m_filters.value(0);
        // Taken once and cleared, so it overrides the starting filter for a single answer.
        if (!m_nextFilter.isEmpty())
            filter = std::exchange(m_nextFilter, QString());
        const QString name = defaultSuffix.isEmpty()
                                 ? typed
                                 : withDefaultSuffix(typed, suffixForFilter(filter, defaultSuffix));
        // Qt's own question, in its words, about the name as completed.
        const QFileInfo info(name);
        if (info.exists() &&
            showMessage(MessageKind::Warning, caption,
                        QStringLiteral("%1 already exists.\nDo you want to replace it?")
                            .arg(info.fileName()),
                        Yes | No, No) != Yes) {
            // Stopping here prevents an endless loop: answer() would keep returning the same
            // fallback name and the same question would follow. With "a" and "b" scripted and
            // a.pdf existing, No moves on to "b".
            if (m_names.isEmpty())
                return QString();
            continue;
        }
        if (selectedFilter)
            *selectedFilter = filter;
        return name;
    }
}

} // namespace Platform
