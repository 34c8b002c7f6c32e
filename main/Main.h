#pragma once

#include "forms/base/kBase.h"

#include <QStringList>

class QCheckBox;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;

// The main window: capture pages, the event list and the front screen.
class TfrmMain : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    int SelectedRow = 0;
    bool FirstActivation = true;
    QString CaptureMode;
    QString CommandLineUserId;

    QFrame *Panel2;
    QToolButton *cmdHelp;
    QToolButton *ExitButton;
    QTabWidget *pgMain;
    QWidget *TabNewInsident;
    QWidget *TabAmendInsident;
    QWidget *tsMain;
    QFrame *pMainTop;
    QPlainTextEdit *Memo1;
    QCheckBox *CheckShowDeleted;
    QTableWidget *InsidentGrid;

    // Front screen.
    QLabel *iMain;
    QFrame *pMainBottom;
    QFrame *PanelFront9; // "Update Menu"
    // Event list and its filters.
    QFrame *pActionEvent;
    QLineEdit *EditCaseNumber;
    QDateTimeEdit *FilterDateFrom;
    QDateTimeEdit *FilterDateTo;
    QGroupBox *gbStatus;
    QGroupBox *gbLevel1User;
    QRadioButton *Level1All;
    QRadioButton *Level1Current;
    QPushButton *DeleteButton;
    // Capture pages.
    QFrame *Panel3;
    QFrame *Panel8;
    QLineEdit *EditComTakenBy;
    QLineEdit *EditMaintTakenBy;
    QLineEdit *EditInsTakenBy;
    QLineEdit *EditTheftTakenBy;

    // The arguments after the program name, as given on the command line.
    QStringList CommandLine;

    // Spell checking set up at creation: dictionary folders and the learning file.
    QStringList SpellDictionaryFolders;
    QString SpellLearningFile;

    void ExitButtonClick();

    // The first activation: connections, badge, parameters, lookups, logon.
    void FormActivate();
    // Capture page reset and lookup lists; the front screen by family.
    virtual void FrontScreenShow() {}
    // The complaint page of the capture tab.
    virtual void RadioComplaintClick() {}
    // The event list's "Refresh events".
    virtual void RefreshEvents() {}

    // Where the work folder ends up for a given TEMP folder (tests).
    static QString FindTempFolder(const QStringList &environment);
    static QString MakeWorkFolder(const QString &envTempFolder);

protected:
    void FormCreate() override;
    void FormShow() override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void FormDestroy();
    void resizeEvent(QResizeEvent *event) override;

private:
    void PlaceMainTop();
    void ActivateSteps();
    bool ReadBadge();
    void ReadCommandLine();
    void LogOnFromCommandLine();
    void LoggedOnSetUp();
    void DataCapturerMode();
    QString ReadyText() const;
    void SetTakenBy(bool readOnly);
};

extern TfrmMain *frmMain;

// The headings of the event list, column 0 to 13.
QStringList EventListHeadings();
