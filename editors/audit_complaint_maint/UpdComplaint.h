#pragma once

#include "editors/EditorAttachments.h"
#include "editors/EventEditor.h"
#include "editors/SpawnHandOver.h"
#include "editors/audit_complaint_maint/ComplaintRecord.h"
#include "editors/audit_complaint_maint/PrnComplaint.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace EditorFields {
class TCostBlock;
}

// What a child event spawned from a complaint starts with: the complaint as
// its parent and the complainant's details (the surname stays behind).
// The record editor of customer complaints: the investigator records the
// investigation, the official in charge comments and closes the case.
class TfrmUpdComplaint : public TEventEditor
{
    Q_OBJECT
public:
    explicit TfrmUpdComplaint(QWidget *parent = nullptr);

    // "Captured Information"
    QWidget *TabSheet1;
    QComboBox *ComboInEx;
    QLineEdit *EditComCompany, *EditComName, *EditComSurname, *EditComTitle, *EditComOccupation,
        *EditComStaffNumber, *EditComStation, *EditLocation, *EditComTel, *EditComCell,
        *EditComEmail, *EditComTakenBy;
    QPlainTextEdit *MemoComAddress;
    QPushButton *SpeedButton2; // re-assign: "Investigator"
    QLabel *LabelComRegion, *LabelComSite, *LabelComInvestigator, *LabelRegionCode, *LabelSiteCode;
    QLineEdit *EditComInsidentDate, *EditComInsidentTime, *EditClaimDocNo, *EditProductType,
        *EditProductCode, *EditComplaintClass;
    QPlainTextEdit *MemoComProblem;
    // "Captured Information (2)", never editable
    QWidget *TabSheet2;
    QLineEdit *EditBoxSerialNumber, *EditBatchNumber, *EditInvoiceNo, *EditProdDate, *EditExpDate,
        *EditProductQuantityKG, *editDOD, *EditCreditNote;
    QLabel *LabelDOD; // "Date Of Delivery:", a click prints as "Print As Document" does
    QCheckBox *cbComplaintJustified, *cbCreditGranted, *cbRecall;
    // "Investigation"
    QWidget *InvestigatorTabSheet;
    QPlainTextEdit *MemoAnalysis;
    QRadioButton *RadioCorrective, *RadioPreventive;
    QPlainTextEdit *MemoPrevention; // "Corrective Action:", stored in Prevention
    QPlainTextEdit *MemoAction;     // "Preventive Action:", stored in Action
    QLabel *lblPreventiveAction, *lblPreventiveActionTaken;
    QPlainTextEdit *MemoActionTaken;
    QComboBox *ComboInsProblem, *ComboInsProblemChild, *ComboLoc, *ComboLocChild;
    QGroupBox *GroupNotified;
    QRadioButton *CheckNotifiedYes, *CheckNotifiedNo;
    QPlainTextEdit *MemoComments;
    QCheckBox *cbRootCause;
    QDateEdit *EditInvesDate;
    QWidget *SpinButton1; // a year later or earlier of EditInvesDate
    QLabel *LabelEscalationDate;
    QPushButton *GetOfficial2Button; // "Escalate"
    QLabel *LabelOfficial2;
    QPushButton *BitBtn7; // "Spawn into Another Event"
    QPushButton *InvesUpdateButton;
    // "Costing"
    QWidget *TabSheet5;
    QGroupBox *GroupBox19;
    QLineEdit *EditLabourCost, *EditInjuryCost, *EditMaterialCost, *EditDamageCost, *EditUnits;
    QPlainTextEdit *MemoLabourCost, *MemoInjuryCost, *MemoMaterialCost, *MemoDamageCost;
    QLabel *LabelTotalCost;
    // "Addendum": the attached-file slots and the secure files.
    TEditorAttachments *Attachments;
    QWidget *TabSheet3;
    QTabWidget *AddendumPages;
    QPushButton *AddendumUpdateButton;
    QPushButton *SpeedButton1; // the secure page's "Update"
    // "Action"
    QWidget *OICTabSheet;
    QGroupBox *GroupSatisfied;
    QRadioButton *CheckSatisfiedYes, *CheckSatisfiedNo;
    QLabel *LabelOfficial;
    QPlainTextEdit *EditOfficialComments;
    QDateEdit *EditOfficialDate;
    QWidget *SpinButton3;          // a year later or earlier of EditOfficialDate
    QLineEdit *EditOfficialCharge; // hidden: the stored signature, kept as loaded
    QCheckBox *CheckUnhappy;
    QPushButton *BitBtn1; // "Print As Document"
    QRadioButton *RadioPreview, *RadioPrint, *RadioButton1;
    QPushButton *DASButton;
    QPushButton *Button1; // hidden
    QLabel *LabelRatingCountDown2;
    QPushButton *OICUpdateButton;
    // "Time Lines"
    QWidget *TabSheet6;
    QLabel *LabelReturnDate;

    void FormActivate() override;
    // The hand-over of "Spawn into Another Event".
    TSpawnHandOver SpawnHandOver() const;
    void BitBtn7Click();
    void GetOfficialButtonClick();
    // "Print As Document": the complaint as the controls show it, saved or
    // not, previewed, printed or e-mailed as PDF by the choice of "Print Document".
    void BitBtn1Click();
    // What the document prints beside the record, read from the controls.
    TComplaintShownTexts PrintedTexts() const;
    // The complaint as loaded, with what the screen shows read into it.
    TComplaintRecord Record(const TSaveContext &context) const;

protected:
    bool loadMainRow(int id) override;
    void loadPartRows(int id) override;
    void applyRights() override;
    bool checkSave() override;
    QList<KRowStatement> saveStatements(const TSaveContext &context) override;
    QStringList columnsSetBySave() const override;
    QStringList dasRequestBody() const override;
    bool noticeFor(QLabel *person, bool changed, QString *reason) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pages, in tab order, and what each shows of the complaint.
    void buildCapturedPage();
    void buildCaptured2Page();
    void buildInvestigationPage();
    void buildCostingPage();
    void buildAddendumPage();
    void buildActionPage();
    void buildTimeLinesPage();
    void showCaptured(const TComplaintRecord &r);
    void readCaptured(TComplaintRecord &r) const;
    void showCaptured2(const TComplaintRecord &r);
    void showInvestigation(const TComplaintRecord &r);
    void readInvestigation(TComplaintRecord &r) const;
    void showAction(const TComplaintRecord &r);
    void readAction(TComplaintRecord &r) const;
    void showTimeLines(const TComplaintRecord &r);
    void readTimeLines(TComplaintRecord &r) const;
    void applyActionChoice();
    void closeYesClicked();

    EditorFields::TCostBlock *m_costs;
    TComplaintRecord m_record; // as loaded
    bool m_loading = false;
    bool m_usesActionChoice = false;
    QString m_inEx;
};

// The lines of a DAS request raised from a complaint.
QStringList ComplaintDasBody(const QString &caseNumber, const QString &official,
                             const QString &investigator, const QString &analysis,
                             const QString &preventive, const QString &corrective,
                             const QString &actionTaken, const QString &comments,
                             const QString &officialComments);
