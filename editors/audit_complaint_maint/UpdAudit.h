#pragma once

#include "editors/EditorAttachments.h"
#include "editors/EventEditor.h"
#include "editors/SpawnHandOver.h"
#include "editors/audit_complaint_maint/AuditRecord.h"
#include "editors/audit_complaint_maint/PrnAuditMax1.h"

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

// The record editor of audit findings: the action person investigates and
// records corrective and preventive action, the approval manager comments
// and closes the finding. The auditee is shown but has no rights of its own.
class TfrmUpdAudit : public TEventEditor
{
    Q_OBJECT
public:
    explicit TfrmUpdAudit(QWidget *parent = nullptr);

    // Header: the finding number.
    QLabel *LabelCaseNumber2;
    QLabel *LabelType;

    // "Captured Information"
    QWidget *TabSheet1;
    QRadioButton *RadioAuditInternal, *RadioAuditExternal; // shown, never saved
    QLineEdit *EditFindingNumber, *EditAudFindingDate, *EditAuditor;
    QPushButton *AuditeeButton;      // "Auditee", never offered
    QLabel *LabelRegion, *LabelSite; // codes
    QLabel *LabelAuditRegion, *LabelAuditSite, *LabelAuditInvestigator;
    QComboBox *ComboSHREQ;
    QLabel *LabelCS;
    QLineEdit *EditClauseNumber;
    QLabel *LabelClause;
    QComboBox *ComboAuditType;
    QLineEdit *EditFindingDate;
    QPlainTextEdit *MemoFindingDescription;
    QLabel *LabelOfficial;      // hidden: the finding person, kept as loaded
    QPushButton *FindingButton; // hidden
    QLabel *LabelActionPerson2;
    QPushButton *SpeedButton3; // "Escalate" to a new action person

    // "Action"
    QWidget *ActionTabSheet;
    QGroupBox *GroupInvestigator;
    QLabel *LabelActionPerson;
    QPushButton *ActionButton; // hidden "Escalate"
    QDateEdit *EditOfficialDate;
    QWidget *SpinButton3;
    QPlainTextEdit *MemoInves;
    QComboBox *ComboLoc, *ComboLocChild, *ComboInsProblem, *ComboInsProblemChild;
    QRadioButton *RadioCorrective, *RadioPreventive;
    QPlainTextEdit *MemoComments;   // "Corrective Action:"
    QPlainTextEdit *MemoPreventive; // "Preventive Action"
    QLabel *LabelRatingCountDown2;
    QLabel *LabelEscalationDate;
    QGroupBox *GroupApprovalEscalate; // "Approval" on the Action page
    QPushButton *ApprovalButton;      // "Escalate" to an approval manager
    QLabel *LabelApprovalPerson2;
    QPushButton *BitBtn8; // "Spawn into Another Event"
    QCheckBox *cbRootCause;
    QPushButton *SpeedButton2;                // "Update"
    QPushButton *BitBtn6, *BitBtn4, *BitBtn5; // spell checks

    // "Costing"
    QWidget *TabSheet4;
    QGroupBox *GroupCosts;
    QLineEdit *EditLabourCost, *EditMaterialCost, *EditDamageCost, *EditInjuryCost, *EditUnits;
    QPlainTextEdit *MemoLabourCost, *MemoMaterialCost, *MemoDamageCost, *MemoInjuryCost;
    QLabel *LabelTotalCost;

    // "Addendum"
    TEditorAttachments *Attachments;
    QWidget *TabSheet3;
    QTabWidget *AddendumPages;
    QPushButton *AddendumUpdateButton;
    QPushButton *SecureUpdateButton;

    // "Approval"
    QWidget *OICTabSheet;
    QGroupBox *GroupApproved; // hidden "Investigation Approved"
    QRadioButton *RadioApproveYes, *RadioApproveNo;
    QGroupBox *GroupApproval;
    QLabel *LabelApprovalPerson;
    QDateEdit *EditApprovalDate;
    QWidget *SpinButton1;
    QPlainTextEdit *EditOfficialComments;
    QPushButton *BitBtn3;                       // spell check
    QRadioButton *RadioCloseYes, *RadioCloseNo; // the shared close radios
    QGroupBox *GroupPrint;
    QRadioButton *RadioPreview, *RadioPrint, *RadioButton1;
    QPushButton *BitBtn7;    // "Print As Document"
    QGroupBox *GroupMinimum; // hidden "Minimum Details (1 page)"
    QPushButton *BitBtn1;
    QGroupBox *GroupDAS;
    QPushButton *DASButton;
    QPushButton *Button1; // hidden
    QCheckBox *CheckUnhappy;
    QPushButton *UpdateButton;

    // "Time Lines"
    QWidget *TabSheet6;
    QLabel *LabelReturnDate;

    // The user is the finding's auditee (as loaded).
    bool IsAuditee = false;

    // The hand-over of "Spawn into Another Event": no person, the finding text.
    TSpawnHandOver SpawnHandOver() const;
    void BitBtn8Click();
    void ActionButtonClick();
    void ApprovalButtonClick();
    void AuditeeButtonClick();
    void Button1Click();
    // "Print As Document": previews, prints or e-mails as PDF what the
    // controls show, saved or not.
    void BitBtn7Click();
    // What the document prints beside the record, read from the controls.
    TAuditShownTexts PrintedTexts() const;
    // The double click on the finding description.
    void MemoFindingDescriptionDblClick();
    // The body "Do New DAS Request" hands to the request editor.
    QStringList DasRequestBody() const { return dasRequestBody(); }

protected:
    bool loadMainRow(int id) override;
    void loadPartRows(int id) override;
    void applyRights() override;
    bool checkSave() override;
    QList<KRowStatement> saveStatements(const TSaveContext &context) override;
    QStringList columnsSetBySave() const override;
    // The finding as loaded, with what the screen shows read into it.
    TAuditRecord Record(const TSaveContext &context) const;
    QStringList dasRequestBody() const override;
    bool noticeFor(QLabel *person, bool changed, QString *reason) const override;

private:
    // The pages, in tab order, and what each shows of the finding.
    void buildCapturedPage();
    void buildActionPage();
    void buildCostingPage();
    void buildAddendumPage();
    void buildApprovalPage();
    void buildTimeLinesPage();
    void showCaptured(const TAuditRecord &r);
    void readCaptured(TAuditRecord &r) const;
    void showAction(const TAuditRecord &r);
    void readAction(TAuditRecord &r) const;
    void showApproval(const TAuditRecord &r);
    void readApproval(TAuditRecord &r) const;
    void showTimeLines(const TAuditRecord &r);
    void readTimeLines(TAuditRecord &r) const;
    void applyActionChoice();

    EditorFields::TCostBlock *m_costs;
    bool m_usesActionChoice = false;
    TAuditRecord m_record; // as loaded
};

// The lines of a DAS request raised from an audit finding.
QStringList AuditDasBody(const QString &caseNumber, const QString &findingPerson,
                         const QString &approvalManager, const QString &comments);
