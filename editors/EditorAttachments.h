#pragma once

#include "editors/EventEditor.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <array>

class QFile;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TOpenDialog;
namespace Platform {
class Grid;
}

// What tells one editor's attachments from another's.
struct TAttachmentConfig
{
    QString SlotTable; // the table of OtherFiles1 .. OtherDesc10: "M_COMPLAINT2"
    QString KeyColumn; // "COMPLAINT_ID"
    // The editor's labels holding the region and site code of the case folder
    // (the case number is the editor's LabelCaseNumber).
    QLabel *RegionLabel = nullptr;
    QLabel *SiteLabel = nullptr;
    // Characters the twenty slot boxes take: 30, or 0 for as many as the
    // columns hold.
    int TextLimit = 0;
    // A freshly attached slot may be deleted at once.
    bool AttachEnablesDelete = true;
    // The persons whose user may open (and delete) secure files, besides
    // users of security level 1.
    QList<QLabel *> SecureViewers;
    // The secure add has a file dialog of its own that opens on the first
    // filter; otherwise it shares the attach dialog.
    bool SecureDialogOfItsOwn = false;
    QString OpenDialogName = QStringLiteral("OpenDialog2");
    QString SecureUpdateButtonName = QStringLiteral("SecureUpdateButton");
    // The object names the editor knows the page and its inner pages by.
    QString PageName = QStringLiteral("PageAddendum");
    QString InnerPagesName = QStringLiteral("PageControlAddendum");
};

// The "Addendum" page of a record editor: ten attached-file slots kept in
// the event's case folder and named in the slot table, and the secure files
// of the event kept whole in the database. The editor builds it once, calls
// Load at the end of its load (after its role rules) and adds SaveStatement
// to the rows of its save.
class TEditorAttachments : public QObject
{
    Q_OBJECT
public:
    // Adds the page "Addendum" to pages (normally editor->PageControl).
    TEditorAttachments(TEventEditor *editor, QTabWidget *pages, const TAttachmentConfig &config);

    QWidget *PageAddendum;
    QTabWidget *PageControlAddendum; // "Normal" and "Secure"
    std::array<QLineEdit *, 10> EditFile{};
    std::array<QLineEdit *, 10> EditDesc{};
    std::array<QPushButton *, 10> GetFile{}; // the second is named "getFile2"
    std::array<QPushButton *, 10> Show{};
    std::array<QPushButton *, 10> Del{};
    QPushButton *AddendumUpdateButton;
    QPushButton *SecureViewButton;
    QPushButton *SecureAddButton;
    QPushButton *SecureTrashButton;
    QPushButton *SecureUpdateButton;
    Platform::Grid *SecureGrid;
    TOpenDialog *OpenDialog;       // attach
    TOpenDialog *SecureOpenDialog; // secure add; OpenDialog unless it has its own

    // 0 while no file is listed, else the grid row (from 1) View and Delete act on.
    int SelectedSecureRow = 0;

    // The slots of the open event from its row, the rights on the page
    // (slotsEditable: boxes and attach buttons; the editor's view-only mode
    // is applied on top) and the secure list.
    void Load(bool slotsEditable);
    void LoadSlots();
    void ApplyAccess(bool slotsEditable);
    void LoadSecureAddenda();

    // The UPDATE of the twenty slot columns as the boxes show them.
    KRowStatement SaveStatement() const;
    void SaveAddenda();
    // writes without the slots naming a file this page attached to the
    // event that is no longer in the case folder (another workstation's Del
    // may have removed it): those slots keep what is stored. warning gets
    // the text that names them (empty when there are none), left the
    // values not written ("TABLE.COLUMN").
    QList<KRowStatement> WithoutMissingFiles(const QList<KRowStatement> &writes, QString *warning,
                                             KRowSnapshot::Written *left) const;
    // The case folder of the open event, without a trailing "/".
    QString CaseFolder() const;
    // The user may open and delete the event's secure files.
    bool MaySeeSecureFiles() const;

    // Slot n counts from 1.
    void GetFileClick(int n);
    void ShowClick(int n);
    void DelClick(int n);
    void SecureAddButtonClick();
    void SecureViewButtonClick();
    void SecureTrashButtonClick();
    void SecureGridSelectCell(int column, int row);

private:
    void buildNormalPage();
    void buildSecurePage();
    QIcon icon(QStyle::StandardPixmap pixmap) const;
    QString regionCode() const;
    QString siteCode() const;
    QString title() const;
    // The UPDATE of slot n (from 1) written empty, and nothing else.
    KRowStatement clearedSlotStatement(int n) const;
    // Removes file (the case folder's name) unless a stored slot names it;
    // false when it is there and cannot be removed.
    bool removeUnlessNamed(QFile &file, const QString &name);
    // Whether a box on the screen names the file name.
    bool shownByASlot(const QString &name) const;

    TEventEditor *m_editor;
    TAttachmentConfig m_config;
    // The names the attach buttons copied into the case folder of the
    // event m_attachedEvent.
    QStringList m_attached;
    int m_attachedEvent = 0;
};

// The slots of the theft/loss and incident editors may be edited while the
// case is open, except by an official in charge (or, in the theft/loss
// editor, an area manager or branch head) who is not its investigator,
// unless officials may add attachments.
bool AttachmentSlotsEditable(const QString &status, bool isInvestigator, bool isOfficial,
                             bool officialsMayAttach);
