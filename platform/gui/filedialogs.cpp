#include "platform/gui/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {

namespace {

class QtFileDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filters, selectedFilter);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, folder, filters, selectedFilter);
    }
};

QtFileDialogs qtDialogs;
FileDialogs *current = &qtDialogs;
QString lastSaveFolder;

QString saveStartFolder()
{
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
    return current->openFileName(parent, caption, folder, filters, selectedFilter);
}

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filters, QString *selectedFilter)
{
    QString start = folder;
    if (start.isEmpty())
        start = saveStartFolder();
    else if (!start.contains(QLatin1Char('/')))
        start = saveStartFolder() + QLatin1Char('/') + start;
    const QString name = current->saveFileName(parent, caption, start, filters, selectedFilter);
    if (!name.isEmpty())
        lastSaveFolder = QFileInfo(name).absolutePath();
    return name;
}

void FileDialogs::forgetSaveFolder()
{
    lastSaveFolder.clear();
}

ScriptedFileDialogs::ScriptedFileDialogs() : m_previous(instance())
{
    setInstance(this);
}

ScriptedFileDialogs::~ScriptedFileDialogs()
{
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
    return m_names.isEmpty() ? m_fallback : m_names.takeFirst();
}

QString ScriptedFileDialogs::openFileName(QWidget *, const QString &caption, const QString &folder,
                                          const QString &filters, QString *selectedFilter)
{
    return answer(caption, folder, filters, selectedFilter);
}

QString ScriptedFileDialogs::saveFileName(QWidget *, const QString &caption, const QString &folder,
                                          const QString &filters, QString *selectedFilter)
{
    return answer(caption, folder, filters, selectedFilter);
}

} // namespace Platform
