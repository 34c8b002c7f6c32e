#pragma once

#include "editors/EditorAttachments.h"
#include "editors/EventEditor.h"
#include "editors/SpawnHandOver.h"
#include "editors/incident/PrintTheft.h"
#include "editors/incident/TheftRecord.h"
#include "editors/incident/UpdAssets.h"

class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QTextEdit;

// "Theft / Loss": the record editor of theft and loss events. Four persons
// follow each other: the investigator, the official in charge, the area
// manager and the manager/director; each names the next by escalation.
class TfrmUpdInsurance : public TEventEditor
{
    Q_OBJECT
public:
    explicit TfrmUpdInsurance(QWidget *parent = nullptr);

    static TEditorFamily Family();

    // Pages, in index order.
    QWidget *TabSheet1, *InvestigatorTabSheet, *TabSheet4, *TabSheet5, *TabSheet9, *TabSheet3,
        *OICTabSheet, *TabSheet7, *TabSheet8, *TabSheet10;
    // "Addendum": the attached-file slots and the secure files.
    TEditorAttachments *Attachments;
    QTabWidget *AddendumPages; // "Normal" and "Secure"
    QWidget *TabSheet11, *TabSheet12;

    // Captured information.
    QLineEdit *EditTheftName, *EditTheftSurname, *EditTheftTitle, *EditTheftOccupation,
        *EditTheftStaffNumber, *EditTheftDateAppointed, *EditTheftDepartment, *EditTheftTel,
        *EditTheftCell, *EditTheftEmail, *EditTheftTakenBy, *EditTheftDate, *EditTheftTime,
        *EditTheftPoliceStation, *EditTheftPoliceBy, *EditTheftPoliceCMC, *EditTheftPoliceDate,
        *EditTheftPoliceTime, *EditTheftPoliceMAS;
    QLabel *LabelTheftRegion, *LabelRegionCode, *LabelTheftSite, *LabelSiteCode,
        *LabelTheftInvestigator;
    QPushButton *LocateInvestigator;
    QTextEdit *MemoStolenLost;
    QComboBox *ComboTheftLoss;

    // Investigation (1).
    QLineEdit *EditSecurityName, *EditResponsibleEmployee, *EditResponsibleStaff,
        *EditResponsibleDesignation;
    QPlainTextEdit *MemoSecurityAddress;
    QTextEdit *MemoReasons, *MemoDetails, *MemoMethodOfMarkings, *MemoSecurityMeasuresAtTime;
    QRadioButton *CheckOtherStaffYes, *CheckOtherStaffNo, *CheckSecurityResponsibleYes,
        *CheckSecurityResponsibleNo, *CheckDiligentSearchYes, *CheckDiligentSearchNo;
    QGroupBox *GroupBox9;
    QComboBox *ComboLoc, *ComboLocChild, *ComboInsProblem, *ComboInsProblemChild;
    QLabel *LabelRandValue;

    // Assets.
    Platform::Grid *AssetGrid;
    QToolButton *fnAdd, *fnUpd, *fnDel;
    int SelectedAssetRow = 0;

    // Investigation (3).
    QTextEdit *MemoInvestigationResults, *MemoInvestigationMeasures;
    QDateEdit *EditFoundDate;
    QLabel *LabelEscalationDAte, *LabelOfficial2;
    QGroupBox *GroupBox14;
    QPushButton *SpeedButton12, *BitBtn15, *InvesUpdateButton;
    QCheckBox *cbRootCause;

    // Costing.
    QGroupBox *GroupBox19;
    QLineEdit *EditLabourCost, *EditMaterialCost, *EditDamageCost, *EditInjuryCost, *EditUnits;
    QTextEdit *MemoLabourCost, *MemoMaterialCost, *MemoDamageCost, *MemoInjuryCost;
    QLabel *LabelTotalCost;

    // Addendum.
    QPushButton *AddendumUpdateButton;

    // Official in charge.
    QLabel *LabelOfficial, *LabelNegNameID2;
    QPushButton *LocateOfficial, *SpeedButton13, *OICUpdateButton;
    QDateEdit *EditOfficialDate;
    QTextEdit *EditOfficialComments;
    QLineEdit *EditOfficialCharge; // the signature, kept but never shown
    QGroupBox *GroupBox15;

    // Area manager.
    QLabel *LabelNegNameID, *LabelNoNegNameID2;
    QPushButton *LocateArea, *SpeedButton14, *OICUpdateButton2;
    QLineEdit *EditNegTradeUnion, *EditNegName, *EditNegStaffNo, *EditNegOfficialSignature;
    QDateEdit *EditNegOfficialDate;
    QTextEdit *EditNegDetails;
    QGroupBox *GroupBox16;

    // Manager/director.
    QLabel *LabelNoNegNameID, *LabelRatingCountDown2;
    QPushButton *LocateBranch, *OICUpdateButton3, *DASButton;
    QDateEdit *EditNoNegOfficialDate;
    QTextEdit *MemoNoNegOfficialComments;
    QLineEdit *EditNoNegOfficialSignature;
    // "Print Document".
    QRadioButton *RadioPreview1, *RadioPrint, *RadioEmail;
    QPushButton *BitBtn1; // "Print As Document"

    bool IsAreaManager = false;
    bool IsBranchManager = false;
    // Whether the user may add and change attached files of this event; the
    // attachments page follows it.
    bool AttachmentsEditable = false;

    // Escalations: the next person through the officer finder.
    void LocateOfficialClick();
    void LocateAreaClick();
    void LocateBranchClick();
    // "Spawn into Another Event".
    void BitBtn15Click();
    TSpawnHandOver SpawnHandOver() const;
    // "Do DAS Request": a stored request is linked to the event at once.
    void DoDasRequest();
    void StoreDasRequestNo(int requestNo);

    // "Print As Document": the event document as the editor shows it, by
    // the chosen output.
    void BitBtn1Click();
    // What the document prints: the event as the screen shows it, saved or
    // not, and the shown texts beside it.
    TTheftRecord PrintedRecord() const;
    TTheftShownTexts PrintedTexts() const;

    // The asset list.
    void LoadAssetGrid();
    void fnAddClick();
    void fnUpdClick();
    void fnDelClick();

    QStringList dasRequestBody() const override;

protected:
    bool loadMainRow(int id) override;
    void loadPartRows(int id) override;
    void applyRights() override;
    bool checkSave() override;
    QList<KRowStatement> saveStatements(const TSaveContext &context) override;
    QStringList columnsSetBySave() const override;
    // The event as loaded, with what the screen shows read into it.
    TTheftRecord Record(const TSaveContext &context) const;
    void showEvent(QShowEvent *event) override;

private:
    TTheftRecord m_record;     // as loaded
    QList<TAssetRow> m_assets; // as the list last loaded them
    void buildCaptured();
    void buildInvestigation();
    void buildAssets();
    void buildFindings();
    void buildCosting();
    void buildAddendum();
    void buildOfficial();
    void buildAreaManager();
    void buildBranchManager();
    // What each page shows of the event, in page order; the assets are
    // their own rows and the costs m_costs' own.
    void showCaptured(const TTheftRecord &r);
    void readCaptured(TTheftRecord &r) const;
    void showInvestigation(const TTheftRecord &r);
    void readInvestigation(TTheftRecord &r) const;
    void showFindings(const TTheftRecord &r);
    void readFindings(TTheftRecord &r) const;
    void showOfficial(const TTheftRecord &r);
    void readOfficial(TTheftRecord &r) const;
    void showAreaManager(const TTheftRecord &r);
    void readAreaManager(TTheftRecord &r) const;
    void showBranchManager(const TTheftRecord &r);
    void readBranchManager(TTheftRecord &r) const;
    void rightsOpen();
    void rightsClosed();
    // The asset row selected last, or -1 when it holds no stored asset.
    int selectedAssetId() const;
    // The list read again when an asset write may have changed it unseen
    // (its outcome not known, or the list not read after it), the row
    // selected kept by its asset. False, with the error shown, when it
    // cannot be read: nothing may be written from it then.
    bool assetListCurrent();
    // The list read again, the row selected kept by its asset.
    void reloadAssetList();
    // Set by an asset write, cleared by a list read after it.
    bool m_assetListStale = false;

    EditorFields::TCostBlock *m_costs = nullptr;
    bool m_hasInvestigationRow = false; // when loaded
};
