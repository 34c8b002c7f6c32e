#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Platform {

// File dialogs behind a seam: the program shows Qt's dialogs, tests install
// ScriptedFileDialogs and script the next file name.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // Empty when the user cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filters, QString *selectedFilter) = 0;

    static void setInstance(FileDialogs *dialogs); // nullptr restores Qt's dialogs
    static FileDialogs *instance();
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filters, QString *selectedFilter = nullptr);
};

class ScriptedFileDialogs : public FileDialogs
{
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;

    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter) override;

    // Answers in turn; with none left the dialog counts as cancelled.
    void setNextFileName(const QString &name) { m_names.append(name); }
    const QStringList &captions() const { return m_captions; }

private:
    FileDialogs *m_previous;
    QStringList m_names;
    QStringList m_captions;
};

} // namespace Platform
