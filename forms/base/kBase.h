#pragma once

#include "forms/base/KSuperBase.h"
#include "platform/grid/grid.h"

#include <QColor>
#include <QFrame>
#include <QStringList>
#include <functional>

class QLabel;
class QTableWidget;

// The three-panel status bar of the base form: user code, level, messages.
class TBaseStatusBar : public QFrame
{
    Q_OBJECT
public:
    explicit TBaseStatusBar(QWidget *parent = nullptr);
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString &text);

Q_SIGNALS:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QLabel *m_panels[3];
};

// Base of nearly every form: a client area above the status bar, and the
// shared routines (always called on frmKCommon).
class TfrmKBase : public TfrmKSuperBase
{
    Q_OBJECT
public:
    explicit TfrmKBase(QWidget *parent = nullptr);

    TBaseStatusBar *BaseStatusBar;
    // Where a form puts its own controls.
    QWidget *ClientArea() const { return m_client; }

    QString CopyFileToFolder(const QString &sourcePath, const QString &folder);
    bool ArtisanAvailable(const QString &artisanId);
    bool ArtisanHasItem(int itemId, const QString &artisanId);
    void LastClosedJobArtisans(int itemId, QStringList &list);
    void ApplyGridScheme(QTableWidget *grid, bool fullOptions, int scheme);
    void ApplyGridColours(QTableWidget *grid, bool fullOptions);
    int LastSpaceBefore(const QString &text, int count);
    QString NormalizeFolder(const QString &folder);

    // Builds the controls of a form that builds them when first needed (see
    // BuildWhenNeeded); does nothing for any other form or the second time.
    void EnsureBuilt();
    void setVisible(bool visible) override;

protected:
    // The form's show handler; derived forms call this first.
    virtual void FormShow();
    void showEvent(QShowEvent *event) override;
    // The client area scrolls above the status bar.
    void ScrollPage() override;
    void BaseStatusBarDblClick();
    // A form that is made at start-up but opened now and then hands its
    // controls' building over here: they are built when it is first shown
    // or EnsureBuilt runs, which keeps the start-up short.
    void BuildWhenNeeded(std::function<void()> build);

private:
    QWidget *m_client;
    std::function<void()> m_build;
};

// The shared routines, usable without a form.
namespace KBase {
// The name a chosen file is stored under: its own, or one of at most 29
// characters (with a date stamp) for a name of 30 or more.
QString StoredFileName(const QString &sourcePath);
// Copies a file into folder under name and returns the name it is there by:
// name again for the same file (same bytes: one copy); a fresh name of at
// most 29 characters keeping the extension ("IMG_0001_2.JPG") where the
// folder holds a different file of that name. The copy is written under a
// temporary name and renamed into place, never over a file: on failure the
// folder is as it was, and the result is empty with the reason in errorText.
QString CopyIntoFolder(const QString &sourcePath, const QString &folder, const QString &name,
                       QString *errorText = nullptr);
// For tests: CopyIntoFolder acts as on a folder that offers neither a
// no-replace rename nor hard links (FAT, exFAT, some network and user-space
// mounts); off by default.
extern bool NoRenameOrLinkForTests;
// For tests: runs right before CopyIntoFolder puts its copy in place under
// the given path (to put a file there first); none by default.
extern std::function<void(const QString &path)> BeforePlacingCopyForTests;
// CopyIntoFolder under the chosen file's StoredFileName.
QString CopyFileToFolder(const QString &sourcePath, const QString &folder,
                         QString *errorText = nullptr);
bool ArtisanAvailable(const QString &artisanId);
bool ArtisanHasItem(int itemId, const QString &artisanId);
QStringList LastClosedJobArtisans(int itemId);
void ApplyGridScheme(QTableWidget *grid, bool fullOptions, int scheme);
int LastSpaceBefore(const QString &text, int count);
// Odd-row, even-row and selection colours of a scheme.
using GridScheme = Platform::RowColours;
GridScheme GridSchemeColours(int scheme);
} // namespace KBase
