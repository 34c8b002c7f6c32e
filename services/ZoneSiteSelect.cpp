/*
 * Lets the user narrow a filter to a zone, to a zone and site, or not at all, and keeps the answer
 * in the global Filter variables. FormShow sets the form from those variables and reads the lists
 * from the database; picking or typing a zone stores it at once and reloads the sites; OK stores
 * the rest. Because FilterZone changes before OK, FormShow remembers its first value and reject()
 * puts it back. The database methods share DataWrapper->Queries[0], so one must be done with its
 * rows before it calls another.
 */
#include "services/ZoneSiteSelect.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmZoneSiteSelect *frmZoneSiteSelect = nullptr;

namespace {

// Stands between code and description in both lists, as in "N1  -- North". The code is later taken
// from the shown text by Lookup::codeBeforeDoubleBlank, so the two blanks at the start must stay.
const QString Separator = QStringLiteral("  -- ");

} // namespace

TfrmZoneSiteSelect::TfrmZoneSiteSelect(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmZoneSiteSelect"));
    setWindowTitle(QStringLiteral("Select Zone / Site"));
    BuildWhenNeeded([this] { Build(); });
}

void TfrmZoneSiteSelect::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());

    GroupSelection = new QGroupBox(QStringLiteral("Selection"), ClientArea());
    GroupSelection->setObjectName(QStringLiteral("GroupSelection"));
    auto *radios = new QVBoxLayout(GroupSelection);
    RadioZoneSite = new QRadioButton(QStringLiteral("Select ZONE / SITE"), GroupSelection);
    RadioZoneSite->setObjectName(QStringLiteral("RadioZoneSite"));
    RadioZone = new QRadioButton(QStringLiteral("Select ZONE"), GroupSelection);
    RadioZone->setObjectName(QStringLiteral("RadioZone"));
    RadioAll = new QRadioButton(QStringLiteral("Select ALL"), GroupSelection);
    RadioAll->setObjectName(QStringLiteral("RadioAll"));
    RadioAll->setChecked(true);
    radios->addWidget(RadioZoneSite);
    radios->addWidget(RadioZone);
    radios->addWidget(RadioAll);
    layout->addWidget(GroupSelection);

    auto *grid = new QGridLayout;
    LabelZone = new QLabel(QStringLiteral("Zone:"), ClientArea());
    LabelZone->setObjectName(QStringLiteral("LabelZone"));
    ComboZone = Lookup::makeCombo(ClientArea(), QStringLiteral("ComboZone"));
    LabelSite = new QLabel(QStringLiteral("Site:"), ClientArea());
    LabelSite->setObjectName(QStringLiteral("LabelSite"));
    ComboSite = Lookup::makeCombo(ClientArea(), QStringLiteral("ComboSite"));
    grid->addWidget(LabelZone, 0, 0);
    grid->addWidget(ComboZone, 0, 1);
    grid->addWidget(LabelSite, 1, 0);
    grid->addWidget(ComboSite, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), ClientArea());
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    Platform::resizeToDesign(this, 380, 260);
    Platform::setDefaultButton(this, BitBtn1);

    for (QRadioButton *radio : {RadioZoneSite, RadioZone, RadioAll})
        connect(radio, &QRadioButton::clicked, this, &TfrmZoneSiteSelect::RadioClick);
    // Neither this signal nor textEdited is sent when code sets the box, so filling it in FormShow
    // does not overwrite FilterZone.
    connect(ComboZone, &QComboBox::textActivated, this, &TfrmZoneSiteSelect::ComboZoneChange);
    connect(ComboZone->lineEdit(), &QLineEdit::textEdited, this,
            &TfrmZoneSiteSelect::ComboZoneChange);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmZoneSiteSelect::BitBtn1Click);
}

void TfrmZoneSiteSelect::FormShow()
{
    TfrmKBase::FormShow();
    m_shownZone = FilterZone;
    if (FilterModeZoneSite)
        RadioZoneSite->setChecked(true);
    else if (FilterModeZone)
        RadioZone->setChecked(true);
    else
        RadioAll->setChecked(true);
    // Emptied first, so that a query that throws leaves no entries from an earlier showing.
    Lookup::setComboItems(ComboZone, {});
    Lookup::setComboItems(ComboSite, {});
    showControls();
    Platform::guarded([this] {
        // The zones are loaded even for ALL, so the list is there if the user then clicks another
        // radio button.
        fillZones();
        if (RadioAll->isChecked())
            return;
        if (FilterZone.isEmpty())
            return;
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(
            QStringLiteral("SELECT * FROM M_REGION WHERE REGIONCODE=? ORDER BY REGIONDESC"));
        q.PrepareParams();
        q.BindString(1, FilterZone);
        q.Execute();
        // A zone that has left the table shows as no zone. The stored zone is
        // the list's chosen item: leaving the box unchanged chooses nothing
        // anew, so its sites and the stored site stay.
        const QString shown =
            q.Fetch() ? q.ColumnString(1) + Separator + q.ColumnString(2) : QString();
        const int item = shown.isEmpty() ? -1 : ComboZone->findText(shown);
        if (item >= 0)
            ComboZone->setCurrentIndex(item);
        else
            ComboZone->setEditText(shown);
        // The zone row has been read into shown by now, as fillSites reuses q. The sites are
        // loaded in zone mode too, ready for a switch to ZONE / SITE.
        fillSites(FilterZone, QStringLiteral("SITEDESC"));
        if (!RadioZoneSite->isChecked() || FilterSite.isEmpty())
            return;
        q.CloseQuery();
        q.SetSQLText(QStringLiteral(
            "SELECT * FROM M_SITE WHERE REGIONCODE=? AND SITECODE=? ORDER BY SITEDESC"));
        q.PrepareParams();
        q.BindString(1, FilterZone);
        q.BindString(2, FilterSite);
        q.Execute();
        ComboSite->setEditText(q.Fetch() ? q.ColumnString(1) + Separator + q.ColumnString(3)
                                         : QString());
    });
}

void TfrmZoneSiteSelect::fillZones()
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM M_REGION ORDER BY REGIONDESC"));
    q.PrepareParams();
    q.Execute();
    QStringList zones;
    while (q.Fetch())
        zones << q.ColumnString(1) + Separator + q.ColumnString(2);
    Lookup::setComboItems(ComboZone, zones);
}

// order is joined into the SQL because a bound parameter cannot stand for a column name; pass a
// fixed column name, not text from the user. Columns are read by position from SELECT *, so the
// order of the table's columns matters: 1 and 3 here, 1 and 2 for the zones.
void TfrmZoneSiteSelect::fillSites(const QString &zone, const QString &order)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM M_SITE WHERE REGIONCODE=? ORDER BY ") + order);
    q.PrepareParams();
    q.BindString(1, zone);
    q.Execute();
    QStringList sites;
    while (q.Fetch())
        sites << q.ColumnString(1) + Separator + q.ColumnString(3);
    Lookup::setComboItems(ComboSite, sites);
}

void TfrmZoneSiteSelect::showControls()
{
    const bool zone = RadioZone->isChecked() || RadioZoneSite->isChecked();
    const bool site = RadioZoneSite->isChecked();
    LabelZone->setVisible(zone);
    ComboZone->setVisible(zone);
    LabelSite->setVisible(site);
    ComboSite->setVisible(site);
}

void TfrmZoneSiteSelect::RadioClick()
{
    showControls();
}

// Also runs at each keystroke in the box, and so queries the sites again with the code as typed so
// far.
void TfrmZoneSiteSelect::ComboZoneChange()
{
    FilterZone = Lookup::codeBeforeDoubleBlank(ComboZone->currentText());
    // Here the sites come in the order of their codes.
    Platform::guarded([this] { fillSites(FilterZone, QStringLiteral("SITECODE")); });
}

void TfrmZoneSiteSelect::BitBtn1Click()
{
    // Both boxes are read whether or not they are visible, so in ZONE mode FilterSite can still
    // hold a code; the mode flags tell the difference.
    FilterZone = Lookup::codeBeforeDoubleBlank(ComboZone->currentText());
    FilterSite = Lookup::codeBeforeDoubleBlank(ComboSite->currentText());
    // The order matters, as the first step can lead into the second: ZONE / SITE with both boxes
    // empty falls to ZONE and then to ALL. With zone N1 and no site it stops at ZONE. The radio
    // buttons exclude one another, so just one of the three flags ends up true.
    if (RadioZoneSite->isChecked() && FilterSite.isEmpty())
        RadioZone->setChecked(true);
    if (RadioZone->isChecked() && FilterZone.isEmpty())
        RadioAll->setChecked(true);
    FilterModeAll = RadioAll->isChecked();
    FilterModeZone = RadioZone->isChecked();
    FilterModeZoneSite = RadioZoneSite->isChecked();
    accept();
}

// FilterSite and the mode flags are written in this form only on OK, so they need no restoring.
void TfrmZoneSiteSelect::reject()
{
    // Picking a zone sets the zone at once; a filter left without OK is not changed.
    FilterZone = m_shownZone;
    TfrmKBase::reject();
}
