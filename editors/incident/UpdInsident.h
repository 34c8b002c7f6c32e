#pragma once

#include "editors/EditorAttachments.h"
#include "editors/EventEditor.h"
#include "editors/incident/IncidentRecord.h"
#include "editors/incident/IncidentRules.h"
#include "editors/incident/PrintIncident.h"

#include <QStringList>

class QCheckBox;
class QDateTimeEdit;
class QTextEdit;

// The record editor of incidents: injuries, near misses, motor vehicle
// accidents and damage to the environment or property. The type decides the
// pages and groups; the investigator and the official in charge may each
// change an injury's type once.
class TfrmUpdInsident : public TEventEditor
{
    Q_OBJECT
public:
    explicit TfrmUpdInsident(QWidget *parent = nullptr);

    static TEditorFamily family();

    QLabel *LabelType; // the type code, hidden

    // "Captured Info (1)"
    QWidget *TabSheetCaptured1;
    QWidget *Panel2;
    QLineEdit *EditCapturedType;
    QLineEdit *EditInsName, *EditInsSurname, *EditInsTitle, *EditInsOccupation, *EditInsStaffNumber,
        *EditInsDateAppointed, *EditInsTel, *EditInsCell, *EditInsEmail, *EditInsTakenBy;
    QLabel *LabelRegionDesc, *LabelSiteDesc, *LabelInsInvestigator, *LabelInsRegion, *LabelInsSite;
    QPushButton *GetInvestigatorButton;
    QGroupBox *GroupBoxNearMiss;
    QLineEdit *EditDate, *EditReportedBy;
    QTextEdit *MemoIncidentDetails, *MemoUnderLayingMessage, *MemoPrevent;
    QGroupBox *InjuryGroupBox;
    QRadioButton *RadioInjuryYes, *RadioInjuryNo;

    // "Captured Info (2)"
    QWidget *Captured2;
    QGroupBox *GroupBoxAll;
    QLineEdit *EditInsDate, *EditInsTime;
    QComboBox *ComboInsBodyPart, *ComboInsEffect;
    QTextEdit *MemoBodypart, *MemoEffect;
    QLineEdit *EditInsHospital, *EditInsDoctor;
    QWidget *PanelInjuryDetails; // body part, effect, hospital, doctor and four groups
    QGroupBox *GroupFirstAid, *GroupCeased, *GroupDMP, *GroupWCC, *GroupPolice, *GroupWork;
    QRadioButton *CheckFirstAidYes, *CheckFirstAidNo;
    QLineEdit *EditInsSupervisor, *EditInsSupervisorTel, *EditInsSupervisorDate,
        *EditInsSupervisorTime;
    QRadioButton *CheckAccidentWorkYes, *CheckAccidentWorkNo;
    QTextEdit *MemoInsExperience;
    QLineEdit *EditInsPersons, *EditInsEyeWitness, *EditInsEyeWitnessTel,
        *EditInsEyewitnessStaffNumber;
    QRadioButton *RadioCeasedYes, *RadioCeasedNo;
    QLineEdit *EditInsDateCeased, *EditInsTimeCeased;
    QRadioButton *CheckInsReportedDMPYes, *CheckInsReportedDMPNo;
    QRadioButton *CheckInsReportedWCCYes, *CheckInsReportedWCCNo;
    QRadioButton *RadioInsPoliceYes, *RadioInsPoliceNo;
    QLineEdit *EditInsPoliceStation, *EditInsPoliceRefNo;
    QTextEdit *MemoInsProblem;

    // "Captured Info (3)"
    QWidget *TabSheet3;
    QGroupBox *GroupBox9;
    QTextEdit *MemoInsPropertyDamaged, *MemoInsWhereInspected;
    QLineEdit *EditInsEstimatedLoss, *EditInsReportedBy, *EditInsReportedDate,
        *EditInspersonInControl;

    // "Investigation 1"
    QWidget *InvestigatorTabSheet;
    QWidget *Panel3;
    QComboBox *ComboInsProblem, *ComboInsProblemChild, *ComboLoc, *ComboLocChild;
    QTextEdit *MemoAnalysis1, *MemoAnalysis2, *MemoPrevention, *MemoAction;
    QDateTimeEdit *EditPreventionWhen, *EditActionWhen;
    QLineEdit *EditPreventionWhom, *EditActionWhom;
    QPushButton *Button2, *Button1; // "Find Employee"
    QGroupBox *GroupBox16;
    QRadioButton *CheckPhysicalDefectYes, *CheckPhysicalDefectNo;
    QWidget *Panel11;
    QTextEdit *MemoProtectiveFailExplanation;
    QComboBox *ComboBoxDis;

    // "Investigation 2"
    QWidget *TabSheet1;
    QWidget *GroupBox8;
    QRadioButton *CheckDirectionsYes, *CheckDirectionsNo, *CheckRecklessYes, *CheckRecklessNo,
        *CheckDrunkennessYes, *CheckDrunkennessNo, *CheckProtectiveEquipmentYes,
        *CheckProtectiveEquipmentNo, *CheckProtectiveFailYes, *CheckProtectiveFailNo;
    QTextEdit *MemoDeliberate, *MemoReckless, *MemoDrunk, *MemoSuitable, *MemoWorkman;

    // "Investigator and Comm"
    QWidget *TabSheet5;
    QWidget *Panel4;
    QDateTimeEdit *EditInvestigatorDate, *EditSafetyDate;
    QTextEdit *MemoSafety;
    QLineEdit *EditSafetySignature, *EditInvestigatorSignature;
    QGroupBox *GroupBox19;
    QLabel *LabelOfficial2, *LabelEscalationDate;
    QPushButton *SpeedButton4; // "Escalate"
    QGroupBox *GroupInvesType;
    QComboBox *ComboInvesChangeType;
    QTextEdit *MemoInvesChangeType;
    QPushButton *BitBtn20; // "Spawn into Another Event"
    QCheckBox *cbRootCause;
    QPushButton *InvesUpdateButton;

    // "Costing"
    QWidget *TabSheet2;
    QWidget *Panel7;
    QGroupBox *GroupBox21;
    QLabel *LabelTotalCost;
    QLineEdit *EditLabourCost, *EditInjuryCost, *EditMaterialCost, *EditDamageCost, *EditUnits;
    QTextEdit *MemoLabourCost, *MemoInjuryCost, *MemoMaterialCost, *MemoDamageCost;
    EditorFields::TCostBlock *Costs;

    // "Addendum": the attached-file slots and the secure files.
    TEditorAttachments *Attachments;
    QWidget *TabSheet6;
    QWidget *Panel6;
    QWidget *Panel8;  // the slot boxes
    QWidget *Panel9;  // the Show buttons
    QWidget *Panel10; // the attach and Delete buttons
    QPushButton *AddendumUpdateButton;
    QPushButton *SpeedButton3; // the "Secure" page's "Update"

    // "Action"
    QWidget *OICTabSheet;
    QWidget *Panel5;
    QLabel *LabelOfficial;
    QPushButton *GetOfficialButton; // hidden
    QDateTimeEdit *EditOfficialDate;
    QWidget *SpinButton3;
    QTextEdit *EditOfficialComments;
    QLineEdit *EditOfficialCharge; // hidden
    QCheckBox *CheckUnhappy;
    // "Print Document"; "Annexure 2" is shown for injuries only.
    QRadioButton *RadioPreview1, *RadioPrint, *RadioEmail, *RadioAnnexure;
    QPushButton *BitBtn1; // "Print As Document"
    QPushButton *DASButton;
    QPushButton *Button3; // hidden
    QGroupBox *GroupOICType;
    QComboBox *ComboOICChangeType;
    QTextEdit *MemoOICChangeType;
    QLabel *LabelRatingCountDown2;
    QPushButton *OICUpdateButton;

    // "Time Lines"
    QWidget *TabSheet8;

    // The type at opening and which type-change groups were open then.
    int LoadedType = 0;
    bool InvesTypeOpen = false;
    bool OICTypeOpen = false;

    // "Print As Document": the event document as the editor shows it, by the
    // chosen output; the Annexure 2 form is filled at every print.
    void BitBtn1Click();
    // What the documents print: the incident as the screen shows it, saved
    // or not, and the shown texts beside it.
    TIncidentRecord PrintedRecord() const;
    TIncidentShownTexts PrintedTexts() const;

    void GetOfficialButtonClick();
    void GetInvestigatorButtonClick();
    void Button2Click();
    void Button1Click();
    void BitBtn20Click();
    // The spawn hand-over of this event.
    TSpawnHandOver SpawnHandOver() const;
    // What the last spawn handed over.
    TSpawnHandOver LastSpawn;

protected:
    bool loadMainRow(int id) override;
    void loadPartRows(int id) override;
    void applyRights() override;
    bool checkSave() override;
    QList<KRowStatement> saveStatements(const TSaveContext &context) override;
    QStringList columnsSetBySave() const override;
    // The incident as loaded, with what the screen shows read into it.
    TIncidentRecord Record(const TSaveContext &context) const;
    QStringList dasRequestBody() const override;
    QString auditAction() const override;
    bool noticeFor(QLabel *person, bool changed, QString *reason) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TIncidentRecord m_record; // as loaded
    // Which field shows each column the save writes, for the messages.
    void nameColumnFields();
    void buildCaptured1();
    void buildCaptured2();
    void buildInjuryDetails();
    void buildCaptured3();
    void buildInvestigation1();
    void buildDisablementPanel();
    void buildInvestigation2();
    void buildInvestigator();
    void buildCosting();
    void arrangeSlotPanels();
    void buildAction();
    // What each page shows of the incident, in page order; the costs are
    // Costs' own.
    void showCaptured1(const TIncidentRecord &r);
    void readCaptured1(TIncidentRecord &r) const;
    void showCaptured2(const TIncidentRecord &r);
    void readCaptured2(TIncidentRecord &r) const;
    void showCaptured3(const TIncidentRecord &r);
    void readCaptured3(TIncidentRecord &r) const;
    void showInvestigation1(const TIncidentRecord &r);
    void readInvestigation1(TIncidentRecord &r) const;
    void showInvestigation2(const TIncidentRecord &r);
    void readInvestigation2(TIncidentRecord &r) const;
    void showInvestigator(const TIncidentRecord &r);
    void readInvestigator(TIncidentRecord &r) const;
    void showAction(const TIncidentRecord &r);
    void readAction(TIncidentRecord &r) const;
    void applyLayout();
    void showTypeGroups(int invesChange, const QString &invesMemo, int oicChange,
                        const QString &oicMemo);
    void findEmployee(QLineEdit *field);

    QList<QWidget *> m_investigationBlock;
    QList<QWidget *> m_committeeBlock;
    QList<QWidget *> m_officialBlock;
};
