/*
 * Lists users from K_USER_V4 in a grid and hands back the user code of the row that OK takes.
 * FormShow drops the last choice and loads the zones; the searches by zone, site and surname each
 * bring their own WHERE clause to listUsers, and a change of zone also reloads the sites. The
 * lookups share Queries[0], so each result is read to its end before the next query starts. Choose
 * runs the dialog and returns m_choice, which BitBtn1Click sets just before accepting.
 */
#include "services/FindEmployee.h"

#include "data/DataMod.h"
#include "data/TypedFilter.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmFindEmployee *frmFindEmployee = nullptr;

namespace {

// Appended to a finished WHERE condition, hence the leading blank: "USERSITE=?" becomes
// "USERSITE=? AND ARTISAN = 'Y' ". It has no "?" of its own, so the list of bound values stays the
// same with or without it.
const QString ArtisansOnly = QStringLiteral(" AND ARTISAN = 'Y' ");

} // namespace

TfrmFindEmployee::TfrmFindEmployee(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmFindEmployee"));
    setWindowTitle(QStringLiteral("Find Employee"));
    BuildWhenNeeded([this] { Build(); });
}

void TfrmFindEmployee::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());

    auto *filters = new QGridLayout;
    ComboZone = Lookup::makeCombo(ClientArea(), QStringLiteral("ComboZone"));
    ComboSite = Lookup::makeCombo(ClientArea(), QStringLiteral("ComboSite"));
    EditSurname = new QLineEdit(ClientArea());
    EditSurname->setObjectName(QStringLiteral("EditSurname"));
    Lookup::limitToColumn(ComboZone, "K_USER_V4.USERREGION");
    Lookup::limitToColumn(ComboSite, "K_USER_V4.USERSITE");
    Lookup::limitToColumn(EditSurname, "K_USER_V4.SURNAME");
    filters->addWidget(new QLabel(QStringLiteral("Zone:"), ClientArea()), 0, 0);
    filters->addWidget(ComboZone, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("Site:"), ClientArea()), 1, 0);
    filters->addWidget(ComboSite, 1, 1);
    filters->addWidget(new QLabel(QStringLiteral("Surname:"), ClientArea()), 2, 0);
    filters->addWidget(EditSurname, 2, 1);
    Button1 =
        new QPushButton(QStringLiteral("Show ALL Employees as per above filter"), ClientArea());
    Button1->setObjectName(QStringLiteral("Button1"));
    // Push buttons in a Qt dialog are auto-default, which would let this one take Enter from OK
    // while it has the focus.
    Button1->setAutoDefault(false);
    filters->addWidget(Button1, 3, 1);
    CheckArtisans = new QCheckBox(QStringLiteral("Only Artisans"), ClientArea());
    CheckArtisans->setObjectName(QStringLiteral("CheckArtisans"));
    filters->addWidget(CheckArtisans, 0, 2);
    layout->addLayout(filters);

    ProfGrid1 = Lookup::makeGrid(ClientArea(), QStringLiteral("ProfGrid1"),
                                 {QStringLiteral("User ID"), QStringLiteral("Surname"),
                                  QStringLiteral("Name 1"), QStringLiteral("Name 2"),
                                  QStringLiteral("Title")});
    layout->addWidget(ProfGrid1, 1);

    Lookup::makeOkCancel(ClientArea(), BitBtn1, BitBtn2);
    layout->addLayout(Lookup::buttonStrip(ClientArea(), &cmdHelp, {BitBtn1, BitBtn2}));
    Platform::resizeToDesign(this, 560, 440);
    // Enter in a search box lists; elsewhere it is OK.
    Platform::setDefaultButton(this, BitBtn1);
    Platform::searchOnEnter(EditSurname, Button1);
    Platform::searchOnEnter(ComboZone, [this] { ComboZoneChange(); });
    Platform::searchOnEnter(ComboSite, [this] { ComboSiteChange(); });
    // A surname is what a user looks for first.
    Lookup::finderKeys(this, EditSurname, ProfGrid1, [this] { BitBtn1Click(); });

    // Both signals come from the user's actions alone, so filling the combo from code starts no
    // search. The second needs an editable combo, as lineEdit() is nullptr otherwise, and searches
    // after each change of the typed text.
    connect(ComboZone, &QComboBox::textActivated, this, &TfrmFindEmployee::ComboZoneChange);
    connect(ComboZone->lineEdit(), &QLineEdit::textEdited, this,
            &TfrmFindEmployee::ComboZoneChange);
    connect(ComboSite, &QComboBox::textActivated, this, &TfrmFindEmployee::ComboSiteChange);
    connect(ComboSite->lineEdit(), &QLineEdit::textEdited, this,
            &TfrmFindEmployee::ComboSiteChange);
    connect(Button1, &QPushButton::clicked, this, &TfrmFindEmployee::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFindEmployee::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, &TfrmFindEmployee::cmdHelpClick);
}

void TfrmFindEmployee::FormShow()
{
    TfrmKBase::FormShow();
    // Nothing is chosen until OK takes a row of this showing.
    m_choice.reset();
    // Emptied before the query, so if that fails the form shows no zones, sites or employees of an
    // earlier showing.
    Lookup::setComboItems(ComboZone, {});
    Lookup::setComboItems(ComboSite, {});
    Lookup::clearGrid(ProfGrid1);
    Platform::guarded([this] {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_REGION ORDER BY REGIONDESC"));
        q.PrepareParams();
        q.Execute();
        QStringList zones;
        // The first column goes into the combo because its text is later compared with REGIONCODE
        // and USERREGION.
        while (q.Fetch())
            zones << q.ColumnString(1);
        Lookup::setComboItems(ComboZone, zones);
    });
}

void TfrmFindEmployee::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmFindEmployee::FormActivate()
{
    Lookup::colourBackground(this);
    // Runs at each activation of the window, not just at showing, so the surname is also emptied
    // when the user returns from another window.
    EditSurname->clear();
}

// Fills the grid from a query on K_USER_V4. The SQL must end in a WHERE condition, because the
// artisans part may follow it, and values holds one entry per "?" in order. Errors are not caught
// here; the three callers run it inside Platform::guarded.
void TfrmFindEmployee::listUsers(const QString &sql, const QStringList &values)
{
    Lookup::clearGrid(ProfGrid1);
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(CheckArtisans->isChecked() ? sql + ArtisansOnly : sql);
    q.PrepareParams();
    q.BindValues(values);
    q.Execute();
    // Read by position: 1 user code, 4 surname, 5 and 6 names, 16 title.
    while (q.Fetch()) {
        // The callers select *, so these positions follow the column order of the table; a column
        // inserted before the title would shift them.
        Lookup::appendRow(ProfGrid1, {q.ColumnString(1), q.ColumnString(4), q.ColumnString(5),
                                      q.ColumnString(6), q.ColumnString(16)});
    }
    Lookup::finishFill(ProfGrid1);
}

void TfrmFindEmployee::ComboZoneChange()
{
    Platform::guarded([this] {
        const QString zone = ComboZone->currentText();
        // Cleared before the site query, so a failure there leaves no employees of the former zone
        // on show.
        Lookup::clearGrid(ProfGrid1);
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_SITE WHERE REGIONCODE=? ORDER BY SITEDESC"));
        q.PrepareParams();
        q.BindString(1, zone);
        q.Execute();
        QStringList sites;
        while (q.Fetch())
            sites << q.ColumnString(1);
        // The sites are all fetched by now, which matters because listUsers closes and reuses the
        // same query object.
        Lookup::setComboItems(ComboSite, sites);
        listUsers(QStringLiteral("SELECT * FROM K_USER_V4 WHERE USERREGION=? "), {zone});
    });
}

void TfrmFindEmployee::ComboSiteChange()
{
    Platform::guarded([this] {
        listUsers(QStringLiteral("SELECT * FROM K_USER_V4 WHERE USERREGION=? AND USERSITE=?"),
                  {ComboZone->currentText(), ComboSite->currentText()});
    });
}

void TfrmFindEmployee::Button1Click()
{
    // Zone and site do not narrow this list.
    Platform::guarded([this] {
        listUsers(QStringLiteral("SELECT * FROM K_USER_V4 WHERE ") +
                      TypedFilter::likeClause(QStringLiteral("SURNAME")),
                  {TypedFilter::containsPattern(EditSurname->text())});
    });
}

void TfrmFindEmployee::BitBtn1Click()
{
    // With no current cell, as in an empty grid, currentRow() is -1; the dialog then stays open
    // and m_choice stays empty.
    const int row = ProfGrid1->currentRow();
    if (row < 0 || row >= ProfGrid1->rowCount()) {
        Platform::showMessage(Platform::MessageKind::Warning, windowTitle(),
                              QStringLiteral("Nothing was selected."));
        return;
    }
    // Column 0 is the user code. It is stored before accept(), which ends the exec() that Choose
    // waits in.
    m_choice = TEmployeeChoice{Lookup::cellText(ProfGrid1, row, 0)};
    accept();
}

std::optional<TEmployeeChoice> TfrmFindEmployee::Choose()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_choice;
}

void TfrmFindEmployee::cmdHelpClick()
{
    Lookup::showHelp(QStringLiteral("4.TXT"));
}
