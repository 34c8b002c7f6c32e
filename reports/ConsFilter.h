#pragma once

// The report filter form: zones and sites, event types, status and dates,
// persons, the run buttons of the management reports and the sign that
// maintained items are due.

#include "forms/base/kBase.h"
#include "reports/PrnCons.h"

#include <QDate>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;

// The form's choices as the consolidated runs read them.
struct ConsFilterInput
{
    QString Location, LocationChild, Class, ClassChild; // combo texts
    QString OIC, Investigator, OICHoldUp, InvestigatorHoldUp, Customer;
    QString PartNumber, PartDesc;
    TypeFlagArray TypeFlags{};
    QList<RegSite> Sites; // ticked rows, in grid order
    bool UseDates = false;
    QDate From, To;
    QString TotalsMode = QStringLiteral("FULLTOTAL");
};

// Writes the criteria of a consolidated (or linked) run in the run's order
// and resets the full totals; the complainant's names are looked up
// (Queries[2]). Does not test the site count.
void FillConsCriteria(const ConsFilterInput &in, bool linked, TConsCriteria &criteria);

class TfrmCons : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmCons(QWidget *parent = nullptr);

    // The controls exist once the form has been shown (or built).
    void EnsureBuilt();

    QPushButton *Exit = nullptr;
    QPushButton *cmdHelp = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr, *TabSheet3 = nullptr, *TabSheet4 = nullptr,
            *tsMaintenance = nullptr;
    Platform::Grid *StringGridZones = nullptr;
    Platform::Grid *StringGridSites = nullptr;
    QPushButton *Button5 = nullptr, *Button3 = nullptr, *Button2 = nullptr;
    QLabel *LabelAudit = nullptr, *LabelCust = nullptr, *LabelDamage = nullptr,
           *LabelInjury = nullptr, *LabelNearMiss = nullptr, *LabelTheft = nullptr,
           *LabelAllTypes = nullptr;
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image5 = nullptr,
           *Image8 = nullptr, *Image9 = nullptr, *Image10 = nullptr;
    QTabWidget *PageControl2 = nullptr;
    QWidget *TabAll = nullptr, *TabAudit = nullptr, *TabComplaint = nullptr, *TabDamage = nullptr,
            *TabInjuries = nullptr, *TabNearMiss = nullptr, *TabTheftLoss = nullptr;
    QGroupBox *GroupLocation = nullptr, *GroupClass = nullptr, *GroupControl = nullptr;
    QComboBox *ComboLocation = nullptr, *ComboLocationChild = nullptr, *ComboClass = nullptr,
              *ComboClassChild = nullptr;
    QCheckBox *CheckUseControl = nullptr;
    Platform::Grid *ProfGridCS = nullptr;
    Platform::Grid *ProfGridControl = nullptr;
    QPushButton *Button7 = nullptr, *Button6 = nullptr, *Button8 = nullptr, *BitBtn2 = nullptr;
    QComboBox *ComboComplaintType = nullptr, *cbPartNumber = nullptr, *cbPartDescription = nullptr,
              *ComboDamageType = nullptr, *ComboInjuriesType = nullptr,
              *ComboTheftLossType = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr, *RadioButton5 = nullptr;
    QCheckBox *CheckDates = nullptr;
    QDateEdit *dtpFrom = nullptr, *dtpTo = nullptr;
    QComboBox *ComboCustomer = nullptr, *ComboInvestigator = nullptr, *ComboOIC = nullptr,
              *ComboInvestigatorHoldUp = nullptr, *ComboOICHoldUp = nullptr;
    QRadioButton *RadioFull = nullptr, *RadioPage = nullptr, *RadioRun = nullptr;
    QCheckBox *CheckCosts = nullptr, *CheckDesc = nullptr, *CheckCSV = nullptr;
    QPushButton *Button4 = nullptr, *Button9 = nullptr, *Button1 = nullptr, *Button10 = nullptr;
    QToolButton *MaintShelfButton = nullptr;
    QToolButton *SpeedButton[8] = {};
    QTimer *MaintTimer = nullptr;

    // What the consolidated report reads from the controls.
    ConsFilterInput Input() const;
    ConsFormChoices Choices() const;

    void Button4Click();
    void Button9Click();
    void BitBtn2Click();
    void Button10Click();
    void Button1Click();
    void MaintShelfButtonClick();
    void MaintTimerTimer();
    int GlyphStep() const { return m_glyphStep; }

    void UpdateEventTypeTabs();
    void TypeLabelClick(QLabel *label);
    void TypePictureClick(QLabel *label);
    bool TypeSelected(const QLabel *label) const;

    void Button3Click(); // sites of the ticked zones
    void Button6Click(); // elements of the ticked control systems

protected:
    void FormShow() override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void runConsolidated(bool linked);
    void setTypeColour(QLabel *label, bool selected);
    void fillChild(QComboBox *parent, QComboBox *child, const QString &sql);
    void CheckDatesClick();
    bool tooManyTicked(const Platform::Grid *grid);
    QLabel *labelOfPicture(const QLabel *picture) const;

    bool m_built = false;
    int m_glyphStep = 0;
};

extern TfrmCons *frmCons;
