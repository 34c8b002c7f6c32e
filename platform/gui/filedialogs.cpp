#include "platform/gui/filedialogs.h"

#include <QFileDialog>

namespace Platform {

namespace {

class QtFileDialogs : public FileDialogs
{
public:
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, folder, filters, selectedFilter);
    }
};

QtFileDialogs qtDialogs;
FileDialogs *current = &qtDialogs;

} // namespace

void FileDialogs::setInstance(FileDialogs *dialogs)
{
    current = dialogs ? dialogs : &qtDialogs;
}

FileDialogs *FileDialogs::instance()
{
    return current;
}

QString FileDialogs::getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                     const QString &filters, QString *selectedFilter)
{
    return current->saveFileName(parent, caption, folder, filters, selectedFilter);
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

QString ScriptedFileDialogs::saveFileName(QWidget *, const QString &caption, const QString &,
                                          const QString &, QString *)
{
    m_captions.append(caption);
    return m_names.isEmpty() ? QString() : m_names.takeFirst();
}

} // namespace Platform
