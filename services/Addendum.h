#pragma once

#include "forms/base/kBase.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Platform {
class Grid;
}

// Files of an event. Up to ten attached files are copied into the event's
// case folder (AddendumPath/zone/site/case number) and named in the event's
// rows; any number of secure files are kept whole in M_SECURE_ADDENDUMS and
// copied into the work folder only to be viewed.

// The file chooser of the addendum screens: a list of filters, one of them
// chosen when it opens. Execute shows the open dialog of Platform::FileDialogs.
class TOpenDialog : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        QString text;     // as the list shows it
        QString patterns; // "*.doc;*.docx"
    };
    explicit TOpenDialog(QObject *parent = nullptr);

    QList<Entry> Filter;
    int FilterIndex = 1; // 1-based; afterwards the entry the user chose
    QString FileName;    // the chosen path after a successful Execute
    QString Title;

    bool Execute(QWidget *parent = nullptr);
    // The entries as Qt's dialog takes them: "MS-Word (*.doc *.docx)".
    QStringList QtFilters() const;
};

// The eleven filters of the addendum screens, the tenth chosen at first.
void SetAddendumFilters(TOpenDialog *dialog);

// Unit state, shared with the dialog's callers.
extern int AddendumEventID;    // the event whose secure files the dialog shows
extern QString AddendumFolder; // the case folder last made sure of, no trailing "/"
extern int SelectedSecureRow;  // 0: none; else 1 for the first listed file, 2 for the second...

// The case folder of an event, without a trailing "/".
QString AddendumCaseFolder(const QString &regionCode, const QString &siteCode,
                           const QString &caseNumber);
// Makes the case folder level by level (zone, site, case number) and sets
// AddendumFolder. A level that cannot be made raises "Cannot create <level>".
QString EnsureAddendumFolder(const QString &regionCode, const QString &siteCode,
                             const QString &caseNumber);
// Copies source to a place the user chose (folder and name), replacing a
// file of that name only once the new copy is complete. False with the
// reason when the file is not there afterwards. Choosing the file already in
// place is no copy and no error. Copies into a case folder go through
// KBase::CopyIntoFolder, which never replaces a file.
bool CopyAddendumFile(const QString &source, const QString &folder, const QString &name,
                      QString *errorText = nullptr);
// Opens an attached file of the case folder with its associated program;
// where there is none for its kind, offers to save a copy elsewhere. Other
// failures to open it raise an error.
void OpenAddendumFile(const QString &regionCode, const QString &siteCode, const QString &caseNumber,
                      const QString &fileName, QWidget *parent = nullptr);

// Secure files, all on Queries[0]; database and file errors reach the caller.
struct SecureAddendum
{
    QString fileName;
    QString description;
    // Singles the row out among rows of one name (stored so before names
    // were kept apart); 0 where the database gives no such key.
    int rowKey = 0;
};
QList<SecureAddendum> ListSecureAddenda(int eventId);
// Headings "File Name" and "Description" and one row per file; the row count.
int FillSecureAddendaGrid(Platform::Grid *grid, int eventId);
// The stored name of the file on a row of that grid (from 0), as the
// statements need it; the grid shows it as a text.
QString SecureAddendumNameAt(const Platform::Grid *grid, int row);
// The row's key (SecureAddendum::rowKey) on a row of that grid.
int SecureAddendumKeyAt(const Platform::Grid *grid, int row);
bool SecureAddendumExists(int eventId, const QString &fileName);
void StoreSecureAddendum(int eventId, const QString &fileName, const QString &description,
                         const QByteArray &bytes);
// With a rowKey from the list, that row alone; else every row of the name.
void DeleteSecureAddendum(int eventId, const QString &fileName, int rowKey = 0);
// Stores the file under fileName unless the event already holds a file of
// that name: the look and the insert in one transaction under a lock for the
// event's secure files, so two workstations adding one name at the same
// moment store it once. False, and nothing stored, when the name is taken.
bool StoreNewSecureAddendum(int eventId, const QString &fileName, const QString &description,
                            const QByteArray &bytes);
// The secure add of a chosen file: the 50-character name limit, the
// description prompt, the duplicate test, the insert and "File Copied
// Securely on Database.". True when the file was stored.
bool AddSecureAddendum(int eventId, const QString &chosenPath, QWidget *parent = nullptr);

// Writes the stored file into the work folder, readable by the user alone,
// lists it in frmCommonTrn->MemoSecureDocs and opens it as OpenAddendumFile
// opens a file.
// With a rowKey from the list, the file of that row.
void OpenSecureAddendum(int eventId, const QString &fileName, QWidget *parent = nullptr,
                        int rowKey = 0);
// Where OpenSecureAddendum writes the copy of fileName.
QString SecureCopyPath(const QString &fileName);
// Deletes the copies listed in MemoSecureDocs; one that cannot be deleted is
// skipped. The list itself is left for the caller to empty.
void DeleteSecureDocCopies();

// The addendum dialog the captures show after inserting a new event: ten
// attached-file slots and the event's secure files. Callers set the three
// labels and AddendumEventID, show it modally, then read EditFile and EditDesc.
class TfrmAddendum : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmAddendum(QWidget *parent = nullptr);

    QTabWidget *PageControl1;
    std::array<QLineEdit *, 10> EditDesc{};
    std::array<QLineEdit *, 10> EditFile{};
    std::array<QPushButton *, 10> Show{};
    std::array<QPushButton *, 10> GetFile{};
    QLabel *LabelRegionCode;
    QLabel *LabelSiteCode;
    QLabel *LabelCaseNumber;
    QPushButton *BitBtn1;
    QPushButton *SecureViewButton;
    QPushButton *SecureAddButton;
    QPushButton *SecureTrashButton;
    Platform::Grid *SecureGrid;
    QPushButton *BitBtn2;
    TOpenDialog *OpenDialog2;

    void LoadSecureAddenda();

    // Slot n counts from 1.
    void GetFileClick(int n);
    void ShowClick(int n);
    void SecureAddButtonClick();
    void SecureViewButtonClick();
    void SecureTrashButtonClick();

protected:
    void FormShow() override;

private:
    // The controls, built when first needed.
    void Build();
    void SecureGridSelect(int row);
};

extern TfrmAddendum *frmAddendum;
