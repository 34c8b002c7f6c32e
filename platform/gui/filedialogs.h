#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace Platform {

// The file dialogs for open and save behind one seam: the program shows Qt's
// dialogs, tests install ScriptedFileDialogs and script the next file name.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // Empty when the user cancelled. filters: Qt's ";;"-separated filter
    // texts; selectedFilter, when given, is the filter to start on and
    // afterwards the one chosen.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filters, QString *selectedFilter) = 0;
    // defaultSuffix: see getSaveFileName. The name returned is the one the
    // dialog asked about when it named a file that exists.
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                 const QString &filters, QString *selectedFilter,
                                 const QString &defaultSuffix) = 0;

    static void setInstance(FileDialogs *dialogs); // nullptr restores Qt's dialogs
    static FileDialogs *instance();
    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filters, QString *selectedFilter = nullptr);
    // A save with no folder given (empty, or a bare file name) starts in the
    // folder of the last save of this session, else in the user's documents
    // folder, else the home folder; never in the program's working folder.
    // With a defaultSuffix, a name typed without an extension gets one in the
    // dialog, before it asks whether to replace a file of that name: the
    // chosen filter's first extension, spelt as defaultSuffix where the two
    // differ only in case (none for a filter without one). Without, the name
    // is taken as typed.
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &folder,
                                   const QString &filters, QString *selectedFilter = nullptr,
                                   const QString &defaultSuffix = QString());
    // The extension a save dialog gives a name typed without one while
    // filter is chosen; name with that extension.
    static QString suffixForFilter(const QString &filter, const QString &defaultSuffix);
    static QString withDefaultSuffix(const QString &name, const QString &suffix);
    // Forgets the folder of the last save (a new session).
    static void forgetSaveFolder();
};

class ScriptedFileDialogs : public FileDialogs
{
public:
    ScriptedFileDialogs();
    ~ScriptedFileDialogs() override;

    QString openFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter) override;
    // As Qt's save dialog does, a typed name gets the default suffix, and
    // a name of a file that exists is asked about through the message seam:
    // No returns to the dialog (the next scripted name; none left: cancelled).
    QString saveFileName(QWidget *parent, const QString &caption, const QString &folder,
                         const QString &filters, QString *selectedFilter,
                         const QString &defaultSuffix) override;

    // Names as typed, answered in turn, for open and save alike; with none
    // left the dialog answers the fallback name (none: it counts as
    // cancelled).
    void setNextFileName(const QString &name) { m_names.append(name); }
    // The filter the user chooses in the next dialog (by default the one it
    // starts on).
    void setNextFilter(const QString &filter) { m_nextFilter = filter; }
    void setFallbackFileName(const QString &name) { m_fallback = name; }
    // The captions of the dialogs shown, oldest first.
    const QStringList &captions() const { return m_captions; }
    // The filters the last dialog offered, and the one it started on.
    const QStringList &lastFilters() const { return m_filters; }
    const QString &lastStartFilter() const { return m_startFilter; }
    // The folder (or folder and file name) the last dialog started in.
    const QString &lastStartFolder() const { return m_startFolder; }

private:
    QString answer(const QString &caption, const QString &folder, const QString &filters,
                   QString *selectedFilter);

    FileDialogs *m_previous;
    QStringList m_names;
    QString m_fallback;
    QString m_nextFilter;
    QStringList m_captions;
    QStringList m_filters;
    QString m_startFilter;
    QString m_startFolder;
};

} // namespace Platform
