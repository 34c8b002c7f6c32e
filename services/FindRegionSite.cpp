/*
 * Lists the sites of one zone with their manager and investigator, and returns the row the user
 * takes. FormShow empties the choice, loads the zones and lists the sites of the first; a change
 * of zone lists again through FillRegionSiteGrid. takeRow copies a grid row into m_choice, for the
 * button, which also closes the form, and for a double click. Choose returns that copy however the
 * form was closed, and nothing only when the lookups at showing failed.
 */
#include "services/FindRegionSite.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmFindRegionSite *frmFindRegionSite = nullptr;
// Number of the current grid row counted from 1, and 0 when a showing begins. It is global and
// follows the grid's cursor, not the choice taken.
int RegSiteRow = 0;

TfrmFindRegionSite::TfrmFindRegionSite(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmFindRegionSite"));
    setWindowTitle(QStringLiteral("Find Zone / Site"));
    BuildWhenNeeded([this] { Build(); });
}

void TfrmFindRegionSite::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Select Zone:"), ClientArea());
    ComboZone = Lookup::makeCombo(ClientArea(), QStringLiteral("ComboZone"));
    Lookup::limitToColumn(ComboZone, "M_REGION.REGIONCODE");
    label->setBuddy(ComboZone);
    top->addWidget(label);
    top->addWidget(ComboZone, 1);
    layout->addLayout(top);

    ProfGrid1 = Lookup::makeGrid(ClientArea(), QStringLiteral("ProfGrid1"),
                                 {QStringLiteral("Zone Code"), QStringLiteral("Zone Description"),
                                  QStringLiteral("Site Code"), QStringLiteral("Site Description"),
                                  QStringLiteral("Site Manager"), QStringLiteral("Investigator")});
    // The zone is the combo's; its two columns are there but practically hidden.
    ProfGrid1->horizontalHeader()->setMinimumSectionSize(1);
    // Widths this small need the minimum section size set above, or the header would widen them.
    // The two columns must stay in the grid, since takeRow reads the zone's code and description
    // from them.
    Platform::setDesignColumnWidth(ProfGrid1, 0, 3);
    Platform::setDesignColumnWidth(ProfGrid1, 1, 2);
    Platform::setDesignColumnWidth(ProfGrid1, 3, 200);
    layout->addWidget(ProfGrid1, 1);

    BitBtn1 = Lookup::makeButton(ClientArea(), QStringLiteral("BitBtn1"),
                                 QStringLiteral("Use Selected Record"));
    layout->addLayout(Lookup::buttonStrip(ClientArea(), &cmdHelp, {BitBtn1}));
    Platform::resizeToDesign(this, 640, 380);
    // No button is the default: Enter in the zone box lists its sites.
    Platform::setDefaultButton(this, nullptr);
    Platform::searchOnEnter(ComboZone, [this] { ComboZoneChange(); });
    Lookup::finderKeys(this, ComboZone, ProfGrid1, [this] { BitBtn1Click(); });

    connect(ComboZone, &QComboBox::textActivated, this, &TfrmFindRegionSite::ComboZoneChange);
    connect(ComboZone->lineEdit(), &QLineEdit::textEdited, this,
            &TfrmFindRegionSite::ComboZoneChange);
    // Grid row 0 is stored as 1. A row of -1 means no cell is current and leaves the number as it
    // was.
    connect(ProfGrid1, &QTableWidget::currentCellChanged, this, [](int row) {
        if (row >= 0)
            RegSiteRow = row + 1;
    });
    connect(ProfGrid1, &QTableWidget::cellDoubleClicked, this,
            &TfrmFindRegionSite::ProfGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFindRegionSite::BitBtn1Click);
    connect(cmdHelp, &QPushButton::clicked, this, &TfrmFindRegionSite::cmdHelpClick);
}

void TfrmFindRegionSite::FormShow()
{
    TfrmKBase::FormShow();
    // Nothing is chosen until the user takes a row in this showing.
    takeRow(-1);
    RegSiteRow = 0;
    Lookup::clearGrid(ProfGrid1);
    Lookup::setComboItems(ComboZone, {});
    // Loading the zones and filling the grid share one guarded block, so a failure of either sets
    // LookupFailed. ComboZoneChange has its own guard, and a failure there leaves the flag alone.
    LookupFailed = !Platform::guarded([this] {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_REGION  ORDER By regiondesc "));
        q.PrepareParams();
        q.Execute();
        QStringList zones;
        while (q.Fetch())
            zones << q.ColumnString(2);
        Lookup::setComboItems(ComboZone, zones);
        if (!zones.isEmpty())
            ComboZone->setCurrentIndex(0);
        // Called directly because setCurrentIndex does not emit the user signals the combo is
        // connected to.
        FillRegionSiteGrid();
    });
    // Queued, so the form is rejected from the event loop and not in the middle of FormShow; the
    // exec() in Choose then returns.
    if (LookupFailed)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TfrmFindRegionSite::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmFindRegionSite::FormActivate()
{
    Lookup::colourBackground(this);
    SetShortDateFormatYMD();
}

void TfrmFindRegionSite::ComboZoneChange()
{
    Platform::guarded([this] { FillRegionSiteGrid(); });
}

// Looks the zone up by description, as that is what FormShow puts into the combo. The join needs a
// matching site, so a zone without sites leaves the grid empty.
void TfrmFindRegionSite::FillRegionSiteGrid()
{
    Lookup::clearGrid(ProfGrid1);
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral(
        "SELECT r.regioncode, r.regiondesc, s.sitecode, s.sitedesc, s.sitemanager, s.investigator "
        " FROM M_REGION r, M_SITE s Where r.regioncode=s.regioncode AND r.regiondesc = ? "
        " ORDER By r.regiondesc, s.sitedesc "));
    q.PrepareParams();
    q.BindString(1, ComboZone->currentText());
    q.Execute();
    while (q.Fetch()) {
        Lookup::appendRow(ProfGrid1, {q.ColumnString(1), q.ColumnString(2), q.ColumnString(3),
                                      q.ColumnString(4), q.ColumnString(5), q.ColumnString(6)});
    }
    Lookup::finishFill(ProfGrid1);
    if (ProfGrid1->rowCount() > 0) {
        // Column 2, the site code, is the first column wide enough to read.
        ProfGrid1->setCurrentCell(0, 2);
        RegSiteRow = 1;
    }
}

// The texts are copied, so listing another zone later does not alter a choice already taken.
void TfrmFindRegionSite::takeRow(int row)
{
    // A row that is not listed (none yet, or the list emptied since) gives
    // empty values, never texts of the headings or of another showing.
    m_choice.RegionCode = Lookup::cellText(ProfGrid1, row, 0);
    m_choice.RegionDesc = Lookup::cellText(ProfGrid1, row, 1);
    m_choice.SiteCode = Lookup::cellText(ProfGrid1, row, 2);
    m_choice.SiteDesc = Lookup::cellText(ProfGrid1, row, 3);
    m_choice.SiteManager = Lookup::cellText(ProfGrid1, row, 4);
    m_choice.Investigator = Lookup::cellText(ProfGrid1, row, 5);
}

// The result of exec() is not looked at: a row taken by double click still counts when the window
// is then closed, and with no row taken the choice is present but holds empty texts.
std::optional<TRegionSiteChoice> TfrmFindRegionSite::Choose()
{
    exec();
    if (LookupFailed)
        return std::nullopt;
    return m_choice;
}

void TfrmFindRegionSite::BitBtn1Click()
{
    takeRow(ProfGrid1->currentRow());
    accept();
}

// Takes the row without closing the form itself, so a later double click replaces the choice.
void TfrmFindRegionSite::ProfGrid1DblClick()
{
    takeRow(ProfGrid1->currentRow());
}

void TfrmFindRegionSite::cmdHelpClick()
{
    Lookup::showHelp(QStringLiteral("5.TXT"));
}
