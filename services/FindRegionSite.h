#pragma once

#include "forms/base/kBase.h"

class QComboBox;
class QPushButton;
class QTableWidget;

// The zone/site finder: sites of a zone with their manager and investigator.
// Callers show it modally and read the six Sel values whatever the dialog's
// result. Each showing starts with them empty, so an empty SelInvestigator
// (or SelSiteCode) tells the caller that nothing was chosen.
class TfrmFindRegionSite : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmFindRegionSite(QWidget *parent = nullptr);

    QComboBox *ComboZone;
    QTableWidget *ProfGrid1;
    QPushButton *BitBtn1;
    QPushButton *cmdHelp;

    // Set when the lists could not be read in this showing: the error was
    // shown, the finder closed by itself, and nothing was chosen, so the
    // caller keeps what it had.
    bool LookupFailed = false;

    void FillRegionSiteGrid();
    void ComboZoneChange();
    void BitBtn1Click();
    void ProfGrid1DblClick();
    void cmdHelpClick();

protected:
    void FormShow() override;
    void FormActivate();
    void changeEvent(QEvent *event) override;

private:
    // The controls, built when first needed.
    void Build();
    void takeRow(int row);
};

// The choice of the finder.
extern QString SelRegionCode;
extern QString SelRegionDesc;
extern QString SelSiteCode;
extern QString SelSiteDesc;
extern QString SelSiteManager;
extern QString SelInvestigator;
// The listed row last selected, counted from 1; 0 before any row was listed.
extern int RegSiteRow;

extern TfrmFindRegionSite *frmFindRegionSite;
