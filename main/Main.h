#pragma once

#include "forms/base/kBase.h"
#include "main/EventList.h"
#include "platform/grid/rowgrid.h"
#include "platform/gui/namedcontrol.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class TCapturePages;
class QDateTimeEdit;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TFrontPanel;
class TClickLabel;
class TClickGroup;
class TYearStepper;

// The main window: capture pages, the event list and the front screen.
class TfrmMain : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The event list's row last selected, counted from 1 (the first row under
    // the headings); 0 for none, and again 0 once the list is sorted or refilled.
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
    Platform::RowGrid *InsidentGrid;

    // Front screen: a panel per event family and per other action.
    QLabel *iMain;
    QFrame *pMainBottom;
    TFrontPanel *PanelFront1;
    TFrontPanel *PanelFront2;
    TFrontPanel *PanelFront3;
    TFrontPanel *PanelFront4;
    TFrontPanel *PanelFront5;
    TFrontPanel *PanelFront6;
    TFrontPanel *PanelFront7;
    TFrontPanel *PanelFront8;
    TFrontPanel *PanelFront9; // "Update Menu"
    TFrontPanel *PanelFront10;
    TFrontPanel *PanelFront11;
    TFrontPanel *Panel12;
    QLabel *Label45;
    // Event list and its filters.
    QFrame *pActionEvent;
    QLineEdit *EditCaseNumber;
    QComboBox *cbFilterLocation;
    QComboBox *cbFilterClassification;
    QDateTimeEdit *FilterDateFrom;
    QDateTimeEdit *FilterDateTo;
    QGroupBox *gbStatus;
    QGroupBox *gbLevel1User;
    QRadioButton *Level1All;
    QRadioButton *Level1Current;
    QPushButton *DeleteButton;
    QRadioButton *RadioButton1; // "Show only CAPTURED Events"
    QRadioButton *RadioButton2; // "Show only WORK IN PROGRESS"
    QRadioButton *RadioButton3; // "Show CAPTURED and WORK IN PROG"
    QRadioButton *RadioButton4; // "Show Only CLOSED Events"
    QRadioButton *RadioButton5; // "Show ALL Events"
    QPushButton *BitBtn1;       // "Apply", hidden

    // The list's action buttons; the last three are hidden and reached
    // through the front panels.
    QPushButton *fnUpd; // "Update"
    QPushButton *Button16;
    QPushButton *EventsTakenButton;
    QPushButton *ReportButton;
    QPushButton *PrintCaptureFormButton;

    QCheckBox *CheckSiteManager;
    QCheckBox *CheckFilterDates;
    TYearStepper *SpinButton13;
    TYearStepper *SpinButton14;
    QPushButton *Button15;   // "Run" (dates)
    TClickGroup *GroupBox10; // "Event Type"
    TClickLabel *Label42, *Label43, *Label44, *Label46, *Label72, *Label73, *Label74, *Label82,
        *Label36;
    TClickLabel *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9,
        *Image10, *Image21;
    QCheckBox *cbRefreshOnEventTypeChange;
    QPushButton *SelectZoneButton;
    QPushButton *Button9;  // "Run" (case number)
    QPushButton *BitBtn18; // "&Refresh events"
    // Capture pages: built the first time they are needed (Pages(), or Ctl()
    // asked for one of their controls), so the window opens without them.
    TCapturePages *CapturePages = nullptr;
    QFrame *Panel3;
    QFrame *Panel8;
    QLineEdit *EditComTakenBy = nullptr;
    QLineEdit *EditMaintTakenBy = nullptr;
    QLineEdit *EditInsTakenBy = nullptr;
    QLineEdit *EditTheftTakenBy = nullptr;

    // False in tests that run the first activation themselves.
    bool AutoActivate = true;
    // The arguments after the program name, as given on the command line.
    QStringList CommandLine;

    // Spell checking set up at creation: dictionary folders and the learning file.
    QStringList SpellDictionaryFolders;
    QString SpellLearningFile;

    void ExitButtonClick();

    // The first activation: connections, badge, parameters, lookups, logon.
    void FormActivate();
    // Capture page reset and lookup lists; the front screen by family.
    void FrontScreenShow();
    // The complaint page of the capture tab.
    void RadioComplaintClick();

    // After a new event was saved: the pages are reset and the main screen shown.
    void AfterCapture();

    // The front panels' actions.
    void PanelFront1Click();
    void PanelFront2Click();
    void PanelFront3Click();
    void PanelFront4Click();
    void PanelFront5Click();
    void PanelFront6Click();
    void PanelFront7Click();
    void PanelFront8Click();
    void PanelFront9Click();
    void PanelFront10Click();
    void PanelFront11Click();
    void cmdHelpClick();

    // The capture pages, built now if they are not yet.
    TCapturePages *Pages();
    // A control of the window (the capture pages included) by its object
    // name; a missing one is an error.
    template <class T> T *Ctl(const char *name)
    {
        if (!CapturePages) {
            if (T *control = findChild<T *>(QLatin1String(name)))
                return control;
            Pages();
        }
        return Platform::namedControl<T>(this, name);
    }
    // The event list's "&Refresh events": rebuilds the list from the filters;
    // a database error is shown and the rows appended so far stay.
    virtual void RefreshEvents();
    // The filters as the controls and globals hold them now.
    EventListFilter CurrentEventFilter() const;
    // The last refresh's figures (tests).
    EventRefreshResult LastRefresh;

    // The event-type choice: the sub-type dialog for 1, 2, 7 and 8, the
    // globals, the label colours and, when asked for, a refresh.
    void SelectEventTypeFilter(int code);
    void GroupBox10Click();
    // A status or user-actions radio: all sub-types again; no refresh.
    void StatusRadioClick();
    void BitBtn1Click();
    void SelectZoneButtonClick();

    // The list's actions on the row highlighted now.
    void fnUpdClick();
    void InsidentGridDblClick();
    void DeleteButtonClick();
    void Button16Click();
    void EventsTakenButtonClick();
    void ReportButtonClick();
    void PrintCaptureFormButtonClick();
    // SelectedRow while that row is still the grid's highlighted one, else 0.
    int HighlightedRow() const;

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
    void OpenCapture(const char *radio, const QList<QWidget *> &pages, QWidget *active);
    void OpenIncidentPages(const char *radio, const char *secondPage, bool damage, bool typeShown,
                           const QStringList &types, const QString &personGroup);
    // The lists of the capture pages, and of the event list's filters.
    void FillCaptureLists();
    void FillFilterLists();
    // The capture pages as after every capture: the families' pages hidden,
    // the fields emptied, the lists filled.
    void ResetCapturePages();
    void PlaceMainTop();
    void ActivateSteps();
    bool ReadBadge();
    void ReadCommandLine();
    void LogOnFromCommandLine();
    void LoggedOnSetUp();
    void DataCapturerMode();
    QString ReadyText() const;
    void SetTakenBy(bool readOnly);
    bool FrontScreenShown = false; // the pages built later start as it leaves them
    bool TakenByReadOnly = false;
    void BuildEventListTab();
    void BuildStatusFilters(QGridLayout *filters);
    void BuildDateFilter(QGridLayout *filters);
    void BuildEventTypeFilter(QGridLayout *filters);
    void BuildFilterBar(QGridLayout *filters);
    void BuildEventGrid(QVBoxLayout *listLayout);
    void ColourTypeLabels(int code);
};

extern TfrmMain *frmMain;

// The headings of the event list, column 0 to 13.
QStringList EventListHeadings();
