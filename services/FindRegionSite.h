#pragma once

#include "forms/base/kBase.h"

#include <optional>

class QComboBox;
class QPushButton;
class QTableWidget;

// The row of the zone/site finder taken. All empty when no row was taken, or
// the row taken is no longer listed.
struct TRegionSiteChoice
{
    QString RegionCode;
    QString RegionDesc;
    QString SiteCode;
    QString SiteDesc;
    QString SiteManager;
    QString Investigator;
};

// The zone/site finder: sites of a zone with their manager and investigator.
// Callers call Choose() and take its values whatever way the finder was
// closed. Each showing starts with them empty, so an empty investigator (or
// site code) tells the caller that nothing was chosen.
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

    // Shows the finder modally: the row taken in this showing (by OK or a
    // double click), empty values when none was; nothing when the lists could
    // not be read (the error was shown), so the caller keeps what it had.
    std::optional<TRegionSiteChoice> Choose();
    // What this showing has taken so far.
    const TRegionSiteChoice &Choice() const { return m_choice; }

protected:
    void FormShow() override;
    void FormActivate();
    void changeEvent(QEvent *event) override;

private:
    // The controls, built when first needed.
    void Build();
    void takeRow(int row);

    TRegionSiteChoice m_choice;
};
// The listed row last selected, counted from 1; 0 before any row was listed.
extern int RegSiteRow;

extern TfrmFindRegionSite *frmFindRegionSite;
