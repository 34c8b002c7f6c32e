#pragma once

#include "forms/base/KSuperBase.h"
#include "platform/gui/systeminfo.h"

#include <QHash>
#include <QObject>
#include <functional>

class QCheckBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;

// The running program's version strings. Linux executables carry no version
// resource, so the values come from what the application declares about
// itself; the strings nothing declares stay empty.
class TVersionInfo : public QObject
{
    Q_OBJECT
public:
    explicit TVersionInfo(QObject *owner = nullptr);

    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTradeMarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
};

// The System Information dialog, opened from any form's status bar. Support
// staff read the workstation, the settings and the calling screen from it.
class TfrmSystemInfo : public TfrmKSuperBase
{
    Q_OBJECT
public:
    explicit TfrmSystemInfo(QWidget *parent = nullptr);

    // Set by the caller before showing.
    QString SendingScreenCaption;
    QString SendingScreenName;

    TVersionInfo *VersionInfo1;

    // Where the workstation values come from; tests put a fixed set here.
    std::function<Platform::SystemInfo()> SystemInfoSource = &Platform::SystemInfo::collect;

    // The value shown beside a caption of a page, by the caption's text
    // ("Memory Load", "DataPath", "Company Name:"); empty when unknown.
    QString ValueText(const QString &caption) const;

protected:
    virtual void FormShow();
    void showEvent(QShowEvent *event) override;

private:
    void cmdExitClick();
    // The six pages, built when the dialog is first shown: most sessions never open it.
    void BuildPages();
    QWidget *basicPage();
    QWidget *iniPage();
    QWidget *printersPage();
    QWidget *sendingPage();
    QWidget *exePage();
    QWidget *globalPage();
    // Adds a caption with its value label to a form layout.
    void addValue(QFormLayout *layout, const QString &caption);
    void setValue(const QString &caption, const QString &value);

    QTabWidget *m_pages;
    QTabWidget *m_printerPages;
    QPlainTextEdit *m_printers;
    QPlainTextEdit *m_environment;
    QHash<QString, QLabel *> m_values; // keyed by caption; captions are unique across pages
    QList<QCheckBox *> m_printOptions;
};

extern TfrmSystemInfo *frmSystemInfo;
