#pragma once

#include "editors/EditorAttachments.h"
#include "editors/EventEditor.h"
#include "editors/audit_complaint_maint/MaintRecord.h"
#include "editors/audit_complaint_maint/PrnMaint.h"

#include <QHash>
#include <QString>
#include <functional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace EditorFields {
class TCostBlock;
}
namespace Platform {
class Grid;
}

// The record editor of maintenance jobs: the scheduler records the work and
// staffs the job with artisans, the official in charge accepts and closes it;
// closing sets the item's next service date.
class TfrmUpdMaint : public TEventEditor
{
    Q_OBJECT
public:
    explicit TfrmUpdMaint(QWidget *parent = nullptr);

    // "Captured Information"
    QWidget *TabSheet1;
    QComboBox *ComboMaintInEx;
    QLineEdit *EditMaintName, *EditMaintCell, *EditMaintTakenBy;
    QPushButton *SpeedButton2; // re-assign: "Investigator"
    QLabel *LabelMaintRegion, *LabelMaintSite, *LabelMaintInvestigator, *LabelRegionCode,
        *LabelSiteCode;
    QLineEdit *EditMaintDate, *EditComMaintTime;
    QPlainTextEdit *MemoMaintProblem;
    QLabel *LabelItemID, *LabelItemPIN, *LabelItemDesc;
    // "Maintenance"
    QWidget *InvestigatorTabSheet;
    QPlainTextEdit *MemoActionTaken, *MemoComments;
    QComboBox *ComboInsProblem, *ComboInsProblemChild, *ComboLoc, *ComboLocChild;
    QLabel *LabelEscalationDate;
    QDateEdit *EditStartDate, *EditEndDate, *EditPlannedEndDate;
    QWidget *SpinButton1, *SpinButton2, *SpinButton4;
    QGroupBox *GroupArtisans; // "Artisans Assigned"
    Platform::Grid *ArtisanGrid;
    QPushButton *fnAdd, *fnDel;
    QPushButton *BitBtn2;            // "Load all Artisans for Item"
    QPushButton *BitBtn3;            // "Schedule for Artisan"
    QPushButton *BitBtn9;            // "Determine Artisan", hidden
    QPushButton *GetOfficial2Button; // "Escalate"
    QLabel *LabelOfficial2;
    QPushButton *BitBtn6; // "Print As Document" (compressed)
    QRadioButton *RadioPreview2, *RadioPrint2, *RadioButton2;
    QPushButton *BitBtn7; // "Spawn into Another Event", no action
    QPushButton *InvesUpdateButton;
    // "Costing"
    QWidget *TabSheet5;
    QGroupBox *GroupBox19;
    QLineEdit *EditLabourCost, *EditMaterialCost, *EditDamageCost, *EditUnits;
    QPlainTextEdit *MemoLabourCost, *MemoMaterialCost, *MemoDamageCost;
    QLabel *LabelTotalCost;
    // "Addendum"
    TEditorAttachments *Attachments;
    QWidget *TabSheet3;
    QTabWidget *AddendumPages;
    QPushButton *AddendumUpdateButton;
    QPushButton *UpdateButton; // the secure page's "Update"
    // "Action"
    QWidget *OICTabSheet;
    QGroupBox *GroupSatisfied;
    QRadioButton *CheckSatisfiedYes, *CheckSatisfiedNo;
    QLabel *LabelOfficial;
    QPlainTextEdit *EditOfficialComments;
    QDateEdit *EditOfficialDate;
    QWidget *SpinButton3;
    QPushButton *GetOfficialButton; // hidden second "Escalate"
    QLineEdit *EditOfficialCharge;  // hidden
    QCheckBox *CheckUnhappy;
    QPushButton *BitBtn1; // "Print As Document"
    QRadioButton *RadioPreview, *RadioPrint, *RadioButton1;
    QPushButton *OICUpdateButton;
    // "Time Lines"
    QWidget *TabSheet6;
    QLabel *LabelReturnDate;

    // The job's artisans by display name; codes without a user row are left out.
    void LoadArtisanGrid();
    void fnAddClick();
    void fnDelClick();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn9Click();
    void GetOfficialButtonClick();

    // What the documents print beside the record, read from the controls.
    TMaintShownTexts PrintedTexts() const;
    // What the documents print: the job as the screen shows it, saved or not.
    TMaintDocumentValues DocumentValues() const;
    // "Print As Document": the full document (Action page) and the
    // compressed one (Maintenance page), each by its own radio choices.
    void BitBtn1Click();
    void BitBtn6Click();

protected:
    bool loadMainRow(int id) override;
    void loadPartRows(int id) override;
    void applyRights() override;
    bool checkSave() override;
    QList<KRowStatement> saveStatements(const TSaveContext &context) override;
    QStringList columnsSetBySave() const override;
    // The job as loaded, with what the screen shows read into it.
    TMaintRecord Record(const TSaveContext &context) const;
    bool noticeFor(QLabel *person, bool changed, QString *reason) const override;

private:
    // A long text field, with its spell-check button when it has one; the
    // field goes on its page through withSpell.
    QPlainTextEdit *longMemo(QWidget *owner, const char *name, const QString &title,
                             const char *spell = nullptr);
    QWidget *withSpell(QPlainTextEdit *field);
    QHash<QWidget *, QWidget *> m_spellOf;
    // The official's group on the maintenance page, coloured as the action page.
    QWidget *m_officialGroup = nullptr;
    // The pages, in tab order, and what each shows of the job.
    void buildCapturedPage();
    void buildMaintenancePage();
    void buildCostingPage();
    void buildAddendumPage();
    void buildActionPage();
    void buildTimeLinesPage();
    void showCaptured(const TMaintRecord &r);
    void readCaptured(TMaintRecord &r) const;
    void showMaintenance(const TMaintRecord &r);
    void readMaintenance(TMaintRecord &r) const;
    void readAddendum(TMaintRecord &r) const;
    void showAction(const TMaintRecord &r);
    void readAction(TMaintRecord &r) const;
    void showTimeLines(const TMaintRecord &r);
    void readTimeLines(TMaintRecord &r) const;
    TMaintRecord m_record; // as loaded
    void build();
    void closeYesClicked();
    // Runs a change of the job's artisans; the grid is read again whatever
    // its outcome, and a failure is told in one box.
    // unknownText: what to tell where the change's outcome is not known,
    // with %1 for why; empty for the database's own sentence.
    void changeArtisans(const std::function<void()> &change, const QString &unknownText = {});
    int itemId() const; // 0 without an item

    EditorFields::TCostBlock *m_costs;
    bool m_loading = false;
};

extern TfrmUpdMaint *frmUpdMaint;
