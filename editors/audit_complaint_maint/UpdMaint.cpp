/*
 * Shows, edits, saves and prints one maintenance job, stored as a single row of M_RD_MAINT_1. The
 * pages are built on first use; loadMainRow then reads the row into m_record and the show methods
 * fill the pages from it, after which applyRights opens or locks fields by status and role. For
 * saving and printing alike, Record copies m_record and lays the screen's values over it through
 * the matching read methods. Artisans go another way: changeArtisans stores them at once, outside
 * the save, and rereads the grid. Several steps share the query Queries[0], so each closes it
 * before setting its own SQL.
 */
#include "editors/audit_complaint_maint/UpdMaint.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorFields.h"
#include "editors/EditorRules.h"
#include "editors/FamilyEditors.h"
#include "editors/audit_complaint_maint/ArtisanJobs.h"
#include "editors/audit_complaint_maint/ArtisanSchedule.h"
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "editors/audit_complaint_maint/PrnMaint_2.h"
#include "forms/base/PageBuild.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "services/Commontrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Starts null. An open job has an editor of its own, so this pointer is not the way to reach the
// job on screen.
TfrmUpdMaint *frmUpdMaint = nullptr;

using namespace PageBuild;

namespace {

// Evaluated as the argument of the base constructor, before the editor's own members exist, so it
// must not depend on the editor object.
TEditorFamily maintenanceFamily()
{
    return EditorFamilyOf(EventFamily::Maintenance);
}

// A stored "yyyy/mm/dd" date for a picker; today when empty, blank-led or unreadable.
QDate storedDate(const QString &text)
{
    // The fallback is not only for show: the read methods take the picker's date back, so a job
    // loaded with an empty date carries today's date into the next save.
    return PickerDate(text, Platform::Clock::today());
}

// The print choices of a document beside its button.
QGroupBox *printGroup(QWidget *owner, const QString &title, const char *buttonName,
                      const char *previewName, const char *printName, const char *mailName,
                      QPushButton **print, QRadioButton **preview, QRadioButton **paper,
                      QRadioButton **mail)
{
    // Hands the four widgets back through the pointer arguments. The three radio buttons share the
    // group as parent, which makes Qt treat them as exclusive, and Preview is ticked at the start,
    // so one of them is checked whenever outputOf asks.
    auto *group = new QGroupBox(title, owner);
    auto *pl = new QVBoxLayout(group);
    *print = button(group, buttonName, QStringLiteral("Print As Document"));
    *preview = named(new QRadioButton(QStringLiteral("Preview Page"), group), previewName);
    *paper = named(new QRadioButton(QStringLiteral("Print Page"), group), printName);
    *mail = named(new QRadioButton(QStringLiteral("Email as PDF"), group), mailName);
    (*preview)->setChecked(true);
    for (QWidget *w : std::initializer_list<QWidget *>{*print, *preview, *paper, *mail})
        pl->addWidget(w);
    return group;
}

void dateRow(QFormLayout *form, const QString &caption, QDateEdit *picker, QWidget *spinner)
{
    // The row has no parent until addRow gives it to the form, which then owns it.
    auto *row = new QHBoxLayout;
    row->addWidget(picker);
    row->addWidget(spinner);
    form->addRow(caption, row);
}

} // namespace

// Only the name, the title and the build callback are set here. The page widgets do not exist
// until build has run, so code added to the constructor must not touch them.
TfrmUpdMaint::TfrmUpdMaint(QWidget *parent) : TEventEditor(maintenanceFamily(), parent)
{
    setObjectName(QStringLiteral("frmUpdMaint"));
    setWindowTitle(QStringLiteral("Maintenance"));
    // Each job opens an editor of its own; the start-up's shared one stays
    // unused, so the pages are built on first use.
    BuildWhenNeeded([this] { build(); });
}

// Makes the pages first, then registers their widgets by pointer, so a registration moved above
// its page would pass a pointer that is not yet set. The pages depend on each other too: the
// addendum page takes labels made by the captured and maintenance pages and has to come after
// both.
void TfrmUpdMaint::build()
{
    ExitButton->setToolTip(QStringLiteral("Close Me"));
    // The maintenance editor has no help text.
    cmdHelp->hide();

    buildCapturedPage();
    buildMaintenancePage();
    buildCostingPage();
    buildAddendumPage();
    buildActionPage();
    buildTimeLinesPage();

    // Each main list is followed by its detail list, location before problem. showMaintenance
    // passes the four stored codes to Show in this same order, so the two places must change
    // together.
    codeLists = new EditorFields::TCodeLists(ComboLoc, ComboLocChild, ComboInsProblem,
                                             ComboInsProblemChild, this);
    // The scheduler is added without a role flag because showCaptured works out IsInvestigator
    // itself from the stored column. The official's flag is handed over by address with the column
    // it belongs to.
    addPerson(LabelMaintInvestigator);
    addPerson(LabelOfficial, &IsOfficial, QStringLiteral("M_RD_MAINT_1"),
              QStringLiteral("OfficialInCharge"));
    // These are the two columns that the tick changes in the record: readAction empties
    // OfficialInCharge and readTimeLines sets ReturnDate to today.
    addKeptChoice(CheckUnhappy, QStringLiteral("M_RD_MAINT_1"),
                  {QStringLiteral("OfficialInCharge"), QStringLiteral("ReturnDate")});
    // Each visible label holds a description and is paired with a hidden one that holds the code;
    // the codes are what gets stored.
    setZoneSiteLabels(LabelMaintRegion, LabelRegionCode, LabelMaintSite, LabelSiteCode,
                      LabelMaintInvestigator);
    setRolePages(InvestigatorTabSheet, OICTabSheet);
    // The fields of the columns the save writes that carry no mark of their
    // column: messages name each column by the caption its field shows.
    addFields(QStringLiteral("M_RD_MAINT_1"), {{"MaintTime", "EditComMaintTime"},
                                               {"MaintDesc", "MemoMaintProblem"},
                                               {"PreventiveAction", "MemoActionTaken"},
                                               {"ProblemDescription1", "ComboInsProblem"},
                                               {"ProblemDescription2", "ComboInsProblemChild"},
                                               {"LocationID1", "ComboLoc"},
                                               {"LocationID2", "ComboLocChild"},
                                               {"InvestigatorComments", "MemoComments"},
                                               {"MaintStartDate", "EditStartDate"},
                                               {"MaintEndDate", "EditEndDate"},
                                               {"LabourCost", "EditLabourCost"},
                                               {"LabourMemo", "MemoLabourCost"},
                                               {"MaterialCost", "EditMaterialCost"},
                                               {"MaterialMemo", "MemoMaterialCost"},
                                               {"DamageCost", "EditDamageCost"},
                                               {"DamageMemo", "MemoDamageCost"},
                                               {"WasWorkAccepted", "CheckSatisfiedYes"},
                                               {"OfficialInCharge", "EditOfficialCharge"},
                                               {"OICComments", "EditOfficialComments"},
                                               {"OfficialDate", "EditOfficialDate"},
                                               {"CostUnits", "EditUnits"},
                                               {"PlannedEndDate", "EditPlannedEndDate"},
                                               {"InsidentInvestigator", "LabelMaintInvestigator"},
                                               {"ReturnDate", "LabelReturnDate"},
                                               {"EsculationDate", "LabelEscalationDate"}});
    for (QWidget *p : {TabSheet1, TabSheet5, InvestigatorTabSheet, OICTabSheet})
        addDataPage(p);
    // The addendum's own buttons follow view-only mode by themselves.
    for (QPushButton *b : {InvesUpdateButton, OICUpdateButton})
        addUpdateButton(b);
    addColouredPanel(TabSheet1, QStringLiteral("RED"));
    addColouredPanel(InvestigatorTabSheet, QStringLiteral("ORANGE"));
    addColouredPanel(TabSheet5, QStringLiteral("ORANGE"));
    // This group lies on the orange maintenance page but takes the green of the Action page, where
    // the same official is shown.
    addColouredPanel(m_officialGroup, QStringLiteral("GREEN"));
    addColouredPanel(OICTabSheet, QStringLiteral("GREEN"));

    connect(SpeedButton2, &QPushButton::clicked, this, [this] { LocateInvestigatorClick(); });
    // Both Escalate buttons run one handler, which keeps the official's name alike on the
    // maintenance and Action pages.
    connect(GetOfficial2Button, &QPushButton::clicked, this, [this] { GetOfficialButtonClick(); });
    connect(GetOfficialButton, &QPushButton::clicked, this, [this] { GetOfficialButtonClick(); });
    connect(fnAdd, &QPushButton::clicked, this, [this] { fnAddClick(); });
    connect(fnDel, &QPushButton::clicked, this, [this] { fnDelClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    // The signal is clicked, which Qt does not send when code calls setChecked, so only the user's
    // own choice fixes the closing date.
    connect(CheckCloseCaseYes, &QRadioButton::clicked, this, [this] { closeYesClicked(); });
}

// Makes the memo and, when a name is given in spell, a spell button that m_spellOf remembers under
// the memo. The button is in no layout yet: a memo made with a spell name has to be placed through
// withSpell, or its button stays unplaced.
QPlainTextEdit *TfrmUpdMaint::longMemo(QWidget *owner, const char *name, const QString &title,
                                       const char *spell)
{
    auto *memo = EditorFields::LongMemo(owner, name, title);
    if (spell) {
        // Made after its field, so Tab reaches the field first.
        auto *spellButton = named(new QToolButton(owner), spell);
        spellButton->setText(QStringLiteral("abc"));
        spellButton->setToolTip(QStringLiteral("Spell check"));
        EditorFields::AttachSpellButton(spellButton, memo);
        m_spellOf.insert(memo, spellButton);
    }
    return memo;
}

QWidget *TfrmUpdMaint::withSpell(QPlainTextEdit *field)
{
    // The lookup gives null for a memo made without a spell button, and the memo is then returned
    // as it is. Callers can therefore pass any memo and add the result to their layout.
    QWidget *spell = m_spellOf.value(field);
    if (!spell)
        return field;
    // The row takes the memo's current parent, and adding the memo and its button to the row's
    // layout then moves both into the row. Zero margins keep the memo in line with fields that
    // have no such wrapper.
    auto *row = new QWidget(field->parentWidget());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(spell, 0, Qt::AlignTop);
    return row;
}

// Lays out what was recorded when the job was reported. applyRights locks the reported details for
// everyone, so in practice the page changes through the Investigator button rather than by typing.
void TfrmUpdMaint::buildCapturedPage()
{
    TabSheet1 = addPage(PageControl, "TabSheet1", QStringLiteral("Captured Information"));
    auto *l1 = new QGridLayout(TabSheet1);
    ComboMaintInEx = named(new QComboBox(TabSheet1), "ComboMaintInEx");
    // showCaptured picks the entry by its text, so these words have to match the stored MaintType
    // exactly. A stored type not in the list gives index -1 and the box shows no choice.
    ComboMaintInEx->addItems({QStringLiteral("Scheduled"), QStringLiteral("Breakdown"),
                              QStringLiteral("Modification"), QStringLiteral("Capital"),
                              QStringLiteral("Call-out"), QStringLiteral("General")});
    // The type is for display only: readCaptured does not read this box, and the record keeps the
    // MaintType it was loaded with.
    ComboMaintInEx->setEnabled(false);
    auto *top1 = new QFormLayout;
    top1->addRow(QStringLiteral("Type:"), ComboMaintInEx);
    l1->addLayout(top1, 0, 0, 1, 2);
    auto *dept = new QGroupBox(QStringLiteral("Department requesting maintenance"), TabSheet1);
    auto *fd = new QFormLayout(dept);
    // The three fields here and the date below carry their column as a mark, which is why they
    // have no entry in the addFields list of build.
    EditMaintName = edit(dept, "EditMaintName", "M_RD_MAINT_1.DeptName", 30);
    EditMaintCell = edit(dept, "EditMaintCell", "M_RD_MAINT_1.DeptCell", 20);
    EditMaintTakenBy = edit(dept, "EditMaintTakenBy", "M_RD_MAINT_1.TakenBy", 30);
    fd->addRow(QStringLiteral("Name:"), EditMaintName);
    fd->addRow(QStringLiteral("Cell:"), EditMaintCell);
    fd->addRow(QStringLiteral("Taken By:"), EditMaintTakenBy);
    l1->addWidget(dept, 1, 0);
    auto *site = new QGroupBox(QStringLiteral("Department conducting maintenance"), TabSheet1);
    auto *fs = new QFormLayout(site);
    SpeedButton2 = button(site, "SpeedButton2", QStringLiteral("Investigator"));
    LabelMaintRegion = label(site, "LabelMaintRegion");
    LabelMaintSite = label(site, "LabelMaintSite");
    LabelMaintInvestigator = label(site, "LabelMaintInvestigator");
    LabelRegionCode = label(site, "LabelRegionCode");
    LabelSiteCode = label(site, "LabelSiteCode");
    // These two hold the zone and site codes, while the visible labels show the descriptions. They
    // stay filled though hidden, because readCaptured stores their text and the attachments are
    // configured with them.
    LabelRegionCode->hide();
    LabelSiteCode->hide();
    fs->addRow(SpeedButton2);
    fs->addRow(QStringLiteral("Zone:"), LabelMaintRegion);
    fs->addRow(QStringLiteral("Site:"), LabelMaintSite);
    fs->addRow(QStringLiteral("Maintenance Scheduler:"), LabelMaintInvestigator);
    l1->addWidget(site, 1, 1);
    auto *event = new QGroupBox(QStringLiteral("Event"), TabSheet1);
    auto *fe = new QFormLayout(event);
    EditMaintDate = edit(event, "EditMaintDate", "M_RD_MAINT_1.MaintDate", 0);
    EditComMaintTime = named(new QLineEdit(event), "EditComMaintTime");
    // In a Qt mask 9 is a required digit and 0 an optional one, so the first digit must be typed
    // and the colon is fixed. Open places show as an underscore. The mask settles the shape of the
    // time only.
    EditComMaintTime->setInputMask(QStringLiteral("90:00;_"));
    EditComMaintTime->setToolTip(QStringLiteral("hh:mm"));
    MemoMaintProblem = longMemo(event, "MemoMaintProblem", QStringLiteral("Maintenance details"));
    fe->addRow(QStringLiteral("Date:"), EditMaintDate);
    fe->addRow(QStringLiteral("Time:"), EditComMaintTime);
    fe->addRow(QStringLiteral("Details:"), MemoMaintProblem);
    l1->addWidget(event, 2, 0);
    auto *item = new QGroupBox(QStringLiteral("Item in need of maintenance"), TabSheet1);
    auto *fm = new QFormLayout(item);
    LabelItemID = label(item, "LabelItemID");
    LabelItemPIN = label(item, "LabelItemPIN");
    LabelItemDesc = label(item, "LabelItemDesc");
    fm->addRow(QStringLiteral("Item ID:"), LabelItemID);
    fm->addRow(QStringLiteral("PIN:"), LabelItemPIN);
    fm->addRow(QStringLiteral("Description:"), LabelItemDesc);
    l1->addWidget(item, 2, 1);
}

// Column 0 holds the form over four rows. Column 1 holds, from row 0 to row 3, the artisans, the
// official, the print choices and the buttons, so another block on the right needs a longer span
// for the form as well.
void TfrmUpdMaint::buildMaintenancePage()
{
    InvestigatorTabSheet =
        addPage(PageControl, "InvestigatorTabSheet", QStringLiteral("Maintenance"));
    auto *li = new QGridLayout(InvestigatorTabSheet);
    auto *fi = new QFormLayout;
    MemoActionTaken = longMemo(InvestigatorTabSheet, "MemoActionTaken",
                               QStringLiteral("Preventative action taken"), "BitBtn5");
    MemoComments =
        longMemo(InvestigatorTabSheet, "MemoComments", QStringLiteral("Comments"), "BitBtn4");
    // The four boxes get no entries here, since build hands them to codeLists once the pages
    // exist.
    ComboInsProblem = named(new QComboBox(InvestigatorTabSheet), "ComboInsProblem");
    ComboInsProblemChild = named(new QComboBox(InvestigatorTabSheet), "ComboInsProblemChild");
    ComboLoc = named(new QComboBox(InvestigatorTabSheet), "ComboLoc");
    ComboLocChild = named(new QComboBox(InvestigatorTabSheet), "ComboLocChild");
    LabelEscalationDate = label(InvestigatorTabSheet, "LabelEscalationDate");
    fi->addRow(QStringLiteral("Preventive action Taken"), withSpell(MemoActionTaken));
    fi->addRow(QStringLiteral("Comments:"), withSpell(MemoComments));
    fi->addRow(QStringLiteral("Classification:"), ComboInsProblem);
    fi->addRow(QStringLiteral("Detail filter"), ComboInsProblemChild);
    fi->addRow(QStringLiteral("Location:"), ComboLoc);
    fi->addRow(QStringLiteral("Detail filter"), ComboLocChild);
    fi->addRow(QStringLiteral("Escalation Date:"), LabelEscalationDate);
    EditStartDate = picker(InvestigatorTabSheet, "EditStartDate");
    // Each spinner is given its picker, so the picker has to be made first. The numbers do not run
    // on: SpinButton3 belongs to the closing date on the Action page.
    SpinButton1 = EditorFields::MakeYearSpinner(QStringLiteral("SpinButton1"), EditStartDate,
                                                InvestigatorTabSheet);
    EditEndDate = picker(InvestigatorTabSheet, "EditEndDate");
    SpinButton2 = EditorFields::MakeYearSpinner(QStringLiteral("SpinButton2"), EditEndDate,
                                                InvestigatorTabSheet);
    EditPlannedEndDate = picker(InvestigatorTabSheet, "EditPlannedEndDate");
    SpinButton4 = EditorFields::MakeYearSpinner(QStringLiteral("SpinButton4"), EditPlannedEndDate,
                                                InvestigatorTabSheet);
    dateRow(fi, QStringLiteral("Start Date:"), EditStartDate, SpinButton1);
    dateRow(fi, QStringLiteral("Finished Date:"), EditEndDate, SpinButton2);
    dateRow(fi, QStringLiteral("Planned Finished Date:"), EditPlannedEndDate, SpinButton4);
    li->addLayout(fi, 0, 0, 4, 1);

    GroupArtisans = named(new QGroupBox(QStringLiteral("Artisans Assigned"), InvestigatorTabSheet),
                          "GroupArtisans");
    auto *la = new QVBoxLayout(GroupArtisans);
    ArtisanGrid = named(new Platform::Grid(GroupArtisans), "ArtisanGrid");
    // The column order is relied on elsewhere: LoadArtisanGrid appends its values in this order,
    // and deleting and scheduling take the user ID from column 0.
    ArtisanGrid->setHeadings(
        {QStringLiteral("User ID"), QStringLiteral("Artisan Name"), QStringLiteral("Staff #")});
    auto *artisanButtons = new QHBoxLayout;
    fnAdd = button(GroupArtisans, "fnAdd", QStringLiteral("+"));
    fnAdd->setToolTip(QStringLiteral("Add"));
    fnDel = button(GroupArtisans, "fnDel", QStringLiteral("-"));
    fnDel->setToolTip(QStringLiteral("Delete"));
    BitBtn2 = button(GroupArtisans, "BitBtn2", QStringLiteral("Load all Artisans for Item"));
    BitBtn3 = button(GroupArtisans, "BitBtn3", QStringLiteral("Schedule for Artisan"));
    BitBtn9 = button(GroupArtisans, "BitBtn9", QStringLiteral("Determine Artisan"));
    BitBtn9->hide();
    for (QPushButton *b : {fnAdd, fnDel, BitBtn2, BitBtn3, BitBtn9})
        artisanButtons->addWidget(b);
    la->addWidget(ArtisanGrid);
    la->addLayout(artisanButtons);
    li->addWidget(GroupArtisans, 0, 1);
    auto *oic2 = new QGroupBox(QStringLiteral("Official In Charge"), InvestigatorTabSheet);
    // Kept as a member because build gives this group a colour of its own after the pages are
    // made.
    m_officialGroup = oic2;
    auto *ol2 = new QHBoxLayout(oic2);
    GetOfficial2Button = button(oic2, "GetOfficial2Button", QStringLiteral("Escalate"));
    LabelOfficial2 = label(oic2, "LabelOfficial2");
    ol2->addWidget(GetOfficial2Button);
    ol2->addWidget(LabelOfficial2);
    li->addWidget(oic2, 1, 1);
    li->addWidget(printGroup(InvestigatorTabSheet, QStringLiteral("Print Document   (Compressed)"),
                             "BitBtn6", "RadioPreview2", "RadioPrint2", "RadioButton2", &BitBtn6,
                             &RadioPreview2, &RadioPrint2, &RadioButton2),
                  2, 1);
    BitBtn7 = button(InvestigatorTabSheet, "BitBtn7", QStringLiteral("Spawn into Another Event"));
    InvesUpdateButton =
        named(new QPushButton(QStringLiteral("Update"), InvestigatorTabSheet), "InvesUpdateButton");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(BitBtn7);
    bottom->addWidget(InvesUpdateButton);
    li->addLayout(bottom, 3, 1);
}

// Builds one row each for labour, material and damage, then the units and the total, and hands the
// amounts, units and total label to m_costs. From then on m_costs shows the costs on load and
// reads them back for Record.
void TfrmUpdMaint::buildCostingPage()
{
    TabSheet5 = addPage(PageControl, "TabSheet5", QStringLiteral("Costing"));
    auto *l5 = new QVBoxLayout(TabSheet5);
    GroupBox19 =
        named(new QGroupBox(QStringLiteral("Costs  (Values in Rands)"), TabSheet5), "GroupBox19");
    auto *gc = new QGridLayout(GroupBox19);
    // Returns the new amount field and memo through the pointer arguments. It captures local
    // variables by reference, so it may be used only inside this method.
    auto costRow = [&](int row, const QString &caption, const QString &title, QLineEdit **amount,
                       const char *amountName, QPlainTextEdit **note, const char *noteName,
                       const char *spell) {
        *amount = named(new QLineEdit(GroupBox19), amountName);
        *note = longMemo(GroupBox19, noteName, title, spell);
        gc->addWidget(new QLabel(caption, GroupBox19), row, 0);
        gc->addWidget(*amount, row, 1);
        gc->addWidget(withSpell(*note), row, 2);
    };
    costRow(0, QStringLiteral("Labour:"), QStringLiteral("Labour"), &EditLabourCost,
            "EditLabourCost", &MemoLabourCost, "MemoLabourCost", "BitBtn11");
    costRow(1, QStringLiteral("Material:"), QStringLiteral("Material cost"), &EditMaterialCost,
            "EditMaterialCost", &MemoMaterialCost, "MemoMaterialCost", "BitBtn12");
    costRow(2, QStringLiteral("Damage:"), QStringLiteral("Damage cost"), &EditDamageCost,
            "EditDamageCost", &MemoDamageCost, "MemoDamageCost", "BitBtn13");
    EditUnits = named(new QLineEdit(GroupBox19), "EditUnits");
    LabelTotalCost = label(GroupBox19, "LabelTotalCost");
    gc->addWidget(new QLabel(QStringLiteral("Number of Units:"), GroupBox19), 3, 0);
    gc->addWidget(EditUnits, 3, 1);
    gc->addWidget(new QLabel(QStringLiteral("Total Costs: R"), GroupBox19), 4, 0);
    gc->addWidget(LabelTotalCost, 4, 1);
    l5->addWidget(GroupBox19);
    // Amounts and memos are matched by position: labour, material, damage in both lists. Swapping
    // two entries in one list alone would put a note beside the wrong amount.
    m_costs = new EditorFields::TCostBlock({EditLabourCost, EditMaterialCost, EditDamageCost},
                                           EditUnits, LabelTotalCost, this);
    m_costs->SetMemos({MemoLabourCost, MemoMaterialCost, MemoDamageCost});
}

// Describes the job's table, key and labels to a shared attachments object, which makes the page
// itself. The labels are copied into the configuration as pointers, so they must exist by now; a
// label still null here would not be picked up later.
void TfrmUpdMaint::buildAddendumPage()
{
    TAttachmentConfig attachments;
    attachments.SlotTable = QStringLiteral("M_RD_MAINT_1");
    attachments.KeyColumn = QStringLiteral("MAINT_ID");
    attachments.RegionLabel = LabelRegionCode;
    attachments.SiteLabel = LabelSiteCode;
    attachments.TextLimit = 30;
    attachments.SecureViewers = {LabelMaintInvestigator, LabelOfficial2};
    attachments.OpenDialogName = QStringLiteral("OpenDialog2");
    attachments.SecureUpdateButtonName = QStringLiteral("UpdateButton");
    attachments.PageName = QStringLiteral("TabSheet3");
    attachments.InnerPagesName = QStringLiteral("AddendumPages");
    Attachments = new TEditorAttachments(this, PageControl, attachments);
    // These members are second names for widgets that Attachments made. loadMainRow uses
    // AddendumPages to go back to the first inner page for each job.
    TabSheet3 = Attachments->PageAddendum;
    AddendumPages = Attachments->PageControlAddendum;
    AddendumUpdateButton = Attachments->AddendumUpdateButton;
    UpdateButton = Attachments->SecureUpdateButton;
}

// Builds the official's page: the verdict on the work, comments, closing date, the close choice
// and the send-back tick. GroupClose is not made here but only placed, and adding it to this
// layout moves it onto the page.
void TfrmUpdMaint::buildActionPage()
{
    OICTabSheet = addPage(PageControl, "OICTabSheet", QStringLiteral("Action"));
    auto *l6 = new QGridLayout(OICTabSheet);
    GroupSatisfied =
        named(new QGroupBox(QStringLiteral("Was the maintenance work acceptable?"), OICTabSheet),
              "GroupSatisfied");
    CheckSatisfiedYes =
        named(new QRadioButton(QStringLiteral("Yes"), GroupSatisfied), "CheckSatisfiedYes");
    CheckSatisfiedNo =
        named(new QRadioButton(QStringLiteral("No"), GroupSatisfied), "CheckSatisfiedNo");
    auto *sl = new QHBoxLayout(GroupSatisfied);
    sl->addWidget(CheckSatisfiedYes);
    sl->addWidget(CheckSatisfiedNo);
    l6->addWidget(GroupSatisfied, 0, 0);
    auto *oic = new QGroupBox(QStringLiteral("Official In Charge"), OICTabSheet);
    auto *fo = new QFormLayout(oic);
    LabelOfficial = label(oic, "LabelOfficial");
    EditOfficialComments = longMemo(oic, "EditOfficialComments",
                                    QStringLiteral("Official in Charge comments"), "BitBtn8");
    EditOfficialDate = picker(oic, "EditOfficialDate");
    SpinButton3 =
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton3"), EditOfficialDate, oic);
    GetOfficialButton = button(oic, "GetOfficialButton", QStringLiteral("Escalate"));
    GetOfficialButton->hide();
    EditOfficialCharge = named(new QLineEdit(oic), "EditOfficialCharge");
    // A hidden copy of the official's name, filled by showAction. readAction takes the name from
    // LabelOfficial, so changing this field does not change the record.
    EditOfficialCharge->hide();
    fo->addRow(LabelOfficial);
    fo->addRow(QStringLiteral("Comments:"), withSpell(EditOfficialComments));
    dateRow(fo, QStringLiteral("Date Closed:"), EditOfficialDate, SpinButton3);
    fo->addRow(GetOfficialButton);
    fo->addRow(EditOfficialCharge);
    l6->addWidget(oic, 1, 0);
    l6->addWidget(GroupClose, 2, 0);
    auto *unhappy = new QHBoxLayout;
    CheckUnhappy = named(new QCheckBox(QStringLiteral("Unhappy with Investigation. "), OICTabSheet),
                         "CheckUnhappy");
    unhappy->addWidget(CheckUnhappy);
    unhappy->addWidget(new QLabel(QStringLiteral("Move case back to investigator"), OICTabSheet));
    l6->addLayout(unhappy, 3, 0);
    l6->addWidget(printGroup(OICTabSheet, QStringLiteral("Print Document"), "BitBtn1",
                             "RadioPreview", "RadioPrint", "RadioButton1", &BitBtn1, &RadioPreview,
                             &RadioPrint, &RadioButton1),
                  0, 1);
    OICUpdateButton =
        named(new QPushButton(QStringLiteral("Update"), OICTabSheet), "OICUpdateButton");
    l6->addWidget(OICUpdateButton, 3, 1);
    // No page of this editor gives this group a place, so it is hidden.
    GroupSpawn->hide();
}

// PanelTimeLines already exists and is only placed here; the return date is added below it because
// it is a label of this editor.
void TfrmUpdMaint::buildTimeLinesPage()
{
    TabSheet6 = addPage(PageControl, "TabSheet6", QStringLiteral("Time Lines"));
    auto *l7 = new QVBoxLayout(TabSheet6);
    l7->addWidget(PanelTimeLines);
    auto *ret = new QFormLayout;
    LabelReturnDate = label(TabSheet6, "LabelReturnDate");
    ret->addRow(QStringLiteral("Date returned:"), LabelReturnDate);
    l7->addLayout(ret);
    l7->addStretch();
}

// Fills the whole screen for one job, or returns false when its record cannot be loaded. Expects
// the pages to be built. applyRights has to follow, since it sets the final rights from the status
// and roles found here and ends the loading state.
bool TfrmUpdMaint::loadMainRow(int id)
{
    // Stays set until applyRights clears it, so closeYesClicked does nothing while the job is
    // being filled in.
    m_loading = true;
    // A tick left over from the job shown before would make the next save send this one back:
    // readAction would take its official off and readTimeLines would date its return.
    CheckUnhappy->setChecked(false);
    AddendumPages->setCurrentIndex(0);
    // closeYesClicked may have locked the picker for an earlier job. applyRights decides its final
    // state.
    EditOfficialDate->setEnabled(true);
    // A job has no rating.
    ComboRating->clear();

    TKAVIQuery &q = *DataWrapper->Queries[0];
    // Cleared before the query so that a job without an item shows none, instead of the item of
    // the job before. An empty ID also makes itemId return 0.
    LabelItemID->clear();
    LabelItemPIN->clear();
    LabelItemDesc->clear();
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT IM.ItemID, IMS.ItemDesc, IMS.PINNumber "
                                " FROM M_ITEM_MAINT IM, M_ITEM_MASTER IMS "
                                " WHERE IM.MAINT_ID = ? AND IM.ItemID = IMS.ItemID "));
    q.PrepareParams();
    // Parameters and columns both count from 1. Column 2 is the description and column 3 the PIN,
    // in the order of the SELECT and not in that of the labels.
    q.BindInteger(1, id);
    q.Execute();
    if (q.Fetch()) {
        LabelItemID->setText(QString::number(q.ColumnInteger(1)));
        LabelItemPIN->setText(q.ColumnString(3));
        LabelItemDesc->setText(q.ColumnString(2));
    }
    // showMaintenance, called further down, fills the artisan grid through this same query object,
    // so the item must be finished with first.
    q.CloseQuery();

    // Starts from an empty record, so nothing of the job shown before can remain in m_record if
    // the load fails.
    m_record = TMaintRecord();
    if (!MaintRecord::Load(id, m_record))
        return false;
    const TMaintRecord &r = m_record;
    // The status as loaded is what applyRights goes by, so it must be set before the rights are
    // worked out.
    LoadedStatus = r.Status;
    // A job is one row: the pages show it at once.
    showCaptured(r);
    showMaintenance(r);
    m_costs->Show(r.Costs);
    showAction(r);
    showTimeLines(r);
    return true;
}

// Puts the reported details on the page and settles whether the user is this job's scheduler. The
// zone and site go in twice, as codes in the hidden labels and as descriptions in the visible
// ones.
void TfrmUpdMaint::showCaptured(const TMaintRecord &r)
{
    ComboMaintInEx->setCurrentIndex(ComboMaintInEx->findText(r.MaintType));
    EditMaintName->setText(r.DeptName);
    EditMaintCell->setText(r.DeptCell);
    EditMaintTakenBy->setText(r.TakenBy);
    LabelRegionCode->setText(r.Region);
    LabelSiteCode->setText(r.Site);
    LabelMaintRegion->setText(ZoneDescription(r.Region));
    LabelMaintSite->setText(SiteDescription(r.Region, r.Site));
    // The site's current scheduler is shown and stored; the role follows the
    // person the job was given to.
    setLoadedPerson(LabelMaintInvestigator,
                    SiteInvestigator(r.Region, r.Site, r.InsidentInvestigator));
    // The role is taken from the stored column, not from the label just filled. If the job was
    // given to A and the site's scheduler is now B, the label shows B and a save writes B, but
    // until then the role is still judged by A.
    IsInvestigator = HasRole(UserCode, StoredText(QStringLiteral("M_RD_MAINT_1"),
                                                  QStringLiteral("InsidentInvestigator")));
    EditMaintDate->setText(r.MaintDate);
    EditComMaintTime->setText(r.MaintTime);
    MemoMaintProblem->setPlainText(r.MaintDesc);
}

// The counterpart of showCaptured. A value shown there and not read here keeps what was loaded,
// which is the case for MaintType alone.
void TfrmUpdMaint::readCaptured(TMaintRecord &r) const
{
    r.DeptName = EditMaintName->text();
    r.DeptCell = EditMaintCell->text();
    r.TakenBy = EditMaintTakenBy->text();
    r.Region = LabelRegionCode->text();
    r.Site = LabelSiteCode->text();
    r.InsidentInvestigator = LabelMaintInvestigator->text();
    r.MaintDate = EditMaintDate->text();
    r.MaintTime = EditComMaintTime->text();
    r.MaintDesc = MemoMaintProblem->toPlainText();
}

void TfrmUpdMaint::showMaintenance(const TMaintRecord &r)
{
    MemoActionTaken->setPlainText(r.PreventiveAction);
    MemoComments->setPlainText(r.InvestigatorComments);
    // Works on a copy, because replace changes the string in place and the record is const. A date
    // stored as yyyy-mm-dd is shown as yyyy/mm/dd, and readMaintenance takes it back with the
    // slashes.
    LabelEscalationDate->setText(
        QString(r.EsculationDate).replace(QLatin1Char('-'), QLatin1Char('/')));
    EditStartDate->setDate(storedDate(r.MaintStartDate));
    EditEndDate->setDate(storedDate(r.MaintEndDate));
    EditPlannedEndDate->setDate(storedDate(r.PlannedEndDate));
    // Only a copy for this page; the name that is stored comes from LabelOfficial on the Action
    // page.
    LabelOfficial2->setText(r.OfficialInCharge);
    codeLists->Show({r.LocationID1, r.LocationID2, r.ProblemDescription1, r.ProblemDescription2});
    // The artisans are rows of their own and not part of the record, so they are read by RecordId
    // through Queries[0].
    LoadArtisanGrid();
}

// The location and problem codes are left out on purpose: the boxes show texts, and Record takes
// the matching codes from the save context.
void TfrmUpdMaint::readMaintenance(TMaintRecord &r) const
{
    r.PreventiveAction = MemoActionTaken->toPlainText();
    r.InvestigatorComments = MemoComments->toPlainText();
    r.EsculationDate = LabelEscalationDate->text();
    r.MaintStartDate = DateToText(EditStartDate->date());
    r.MaintEndDate = DateToText(EditEndDate->date());
    r.PlannedEndDate = DateToText(EditPlannedEndDate->date());
}

void TfrmUpdMaint::readAddendum(TMaintRecord &r) const
{
    // Copies the ten file names and their descriptions, slots 0 to 9. There is no show method to
    // match, because these fields belong to Attachments, whose Load is called at the end of
    // applyRights.
    for (int n = 0; n < 10; ++n) {
        r.OtherFiles[n] = Attachments->EditFile[n]->text();
        r.OtherDesc[n] = Attachments->EditDesc[n]->text();
    }
}

// Anything but a stored Y, an empty value included, selects No. One of the two buttons is thus
// checked after a load, and readAction has a plain Y or N to give.
void TfrmUpdMaint::showAction(const TMaintRecord &r)
{
    (r.WasWorkAccepted == QLatin1String("Y") ? CheckSatisfiedYes : CheckSatisfiedNo)
        ->setChecked(true);
    setLoadedPerson(LabelOfficial, r.OfficialInCharge);
    EditOfficialCharge->setText(r.OfficialInCharge);
    EditOfficialComments->setPlainText(r.OICComments);
    EditOfficialDate->setDate(storedDate(r.OfficialDate));
}

// The send-back tick changes only the record returned. LabelOfficial keeps its text, so clearing
// the tick before saving brings the official back.
void TfrmUpdMaint::readAction(TMaintRecord &r) const
{
    r.WasWorkAccepted = CheckSatisfiedYes->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // Sent back: the official is taken off.
    r.OfficialInCharge = CheckUnhappy->isChecked() ? QStringLiteral("") : LabelOfficial->text();
    r.OICComments = EditOfficialComments->toPlainText();
    r.OfficialDate = DateToText(EditOfficialDate->date());
}

void TfrmUpdMaint::showTimeLines(const TMaintRecord &r)
{
    // Only the return date is read back by readTimeLines; Record leaves the other loaded time line
    // values as they are, apart from what the save context sets.
    LoadedTimeLine = r.TimeLine.ToTimeLine();
    LabelReturnDate->setText(r.ReturnDate);
}

void TfrmUpdMaint::readTimeLines(TMaintRecord &r) const
{
    // Sent back: the return is dated today.
    r.ReturnDate =
        CheckUnhappy->isChecked() ? DateToText(Platform::Clock::today()) : LabelReturnDate->text();
}

void TfrmUpdMaint::loadPartRows(int)
{
    // A job is one row.
}

// Turns the loaded status and the user's two roles into what may be edited. Runs after
// loadMainRow, which supplies both. One user can be scheduler and official at once, so the rules
// test the roles separately and do not treat them as opposites.
void TfrmUpdMaint::applyRights()
{
    const bool open = IsOpenStatus(LoadedStatus);
    const bool pending = LoadedStatus == EventStatus::ClosedPending;
    const bool sch = IsInvestigator;
    const bool off = IsOfficial;

    // The reported details are locked for everybody, whatever the status or role.
    for (QWidget *w :
         std::initializer_list<QWidget *>{EditMaintName, EditMaintCell, EditMaintTakenBy,
                                          EditMaintDate, EditComMaintTime, MemoMaintProblem})
        EditorFields::SetEditable(w, false);

    // The start date goes by the status alone: once the job has left Captured, it can no longer be
    // typed here by anyone.
    EditStartDate->setEnabled(LoadedStatus == EventStatus::Captured);
    SpinButton1->setEnabled(LoadedStatus == EventStatus::Captured);

    const bool scheduling = open && sch;
    for (QWidget *w :
         std::initializer_list<QWidget *>{MemoActionTaken, MemoComments, ComboLoc, ComboLocChild,
                                          ComboInsProblem, ComboInsProblemChild})
        EditorFields::SetEditable(w, scheduling);

    // While costs are pending anyone but the official alone may correct the amounts.
    const bool amounts = scheduling || (pending && (sch || !off));
    // For a pending job, a user who is only the official gives sch false and off true, so amounts
    // is false. An official who is also the scheduler gets true through sch, and a user with
    // neither role gets true through !off.
    for (QLineEdit *e : {EditLabourCost, EditMaterialCost, EditDamageCost, EditUnits}) {
        e->setEnabled(amounts);
        EditorFields::SetEditable(e, amounts);
    }
    // The notes follow the scheduler's right alone, so correcting the amounts of a pending job
    // does not open the notes beside them.
    for (QPlainTextEdit *m : {MemoLabourCost, MemoMaterialCost, MemoDamageCost})
        EditorFields::SetEditable(m, scheduling);

    const bool officiating = open && off;
    GroupSatisfied->setEnabled(officiating);
    EditorFields::SetEditable(EditOfficialComments, officiating);
    EditOfficialDate->setEnabled(officiating);
    SpinButton3->setEnabled(officiating);
    // The official keeps the close choice while costs are pending, so the job can still be closed
    // then. The No button below is on only for an open job.
    GroupClose->setEnabled((open || pending) && off);
    CheckCloseCaseNo->setEnabled(open);

    // Off in one case only: the job is open and the user is its official without also being its
    // scheduler. For example, open and off true with sch false gives !(true) || false, which is
    // false.
    GetOfficial2Button->setEnabled(!(open && off) || sch);
    // Pending jobs follow the same test as the amounts above, so whoever may correct them can also
    // press Update. An open job needs no role here, as the fields themselves are locked by role.
    InvesUpdateButton->setEnabled(open || (pending && (sch || !off)));
    OICUpdateButton->setEnabled((open || pending) && off);

    // The controls are settled, so from here a click on the close choice counts as the user's.
    m_loading = false;
    // The scheduler attaches, and an official in charge when officials may.
    Attachments->Load(open && (sch || (off && GlobalParams && GlobalParams->OICADDFlag)));
}

// Choosing to close fixes the closing date to today and locks it. A disabled picker still returns
// its date, so readAction stores it as usual.
void TfrmUpdMaint::closeYesClicked()
{
    if (m_loading)
        return;
    EditOfficialDate->setDate(Platform::Clock::today());
    EditOfficialDate->setEnabled(false);
}

// Stops at the first missing entry, in the order location, classification, action taken, comments,
// and passes on what RefuseSave returns for it. Only the scheduler is tested, because only the
// scheduler can fill in these fields; testing others would hold up their save over something they
// cannot change.
bool TfrmUpdMaint::checkSave()
{
    if (!IsInvestigator)
        return true;
    if (ComboLoc->currentText().isEmpty())
        return RefuseSave(QStringLiteral("Location"), ComboLoc);
    if (ComboInsProblem->currentText().isEmpty())
        return RefuseSave(QStringLiteral("Classification"), ComboInsProblem);
    if (MemoActionTaken->toPlainText().isEmpty())
        return RefuseSave(QStringLiteral("Preventive action taken"), MemoActionTaken);
    if (MemoComments->toPlainText().isEmpty())
        return RefuseSave(QStringLiteral("Comments"), MemoComments);
    return true;
}

int TfrmUpdMaint::itemId() const
{
    // toInt gives 0 for an empty text, so 0 stands for a job without an item and saveStatements
    // tests for it. A label reading 417 gives 417.
    return LabelItemID->text().toInt();
}

// Builds the record for both saving and printing. It starts from a copy of m_record, so columns
// with no field on the screen keep their loaded values, and m_record itself stays unchanged for
// the next call. The values from the context come last: the pages cannot supply the new status or
// the list codes.
TMaintRecord TfrmUpdMaint::Record(const TSaveContext &c) const
{
    TMaintRecord r = m_record;
    r.CaseNumber = LabelCaseNumber->text();
    r.Parent_ID = 0; // a job has no parent
    readCaptured(r);
    readMaintenance(r);
    m_costs->Read(r.Costs);
    readAddendum(r);
    readAction(r);
    readTimeLines(r);
    // What the save worked out from the screen.
    r.Status = c.Status.Status;
    r.CloseTime = c.Status.CloseTime;
    r.LocationID1 = c.Codes.LocationId;
    r.LocationID2 = c.Codes.LocationId2;
    r.ProblemDescription1 = c.Codes.ProblemCode;
    r.ProblemDescription2 = c.Codes.ProblemCode2;
    return r;
}

// The dates the pickers offer, and the site's current investigator.
QStringList TfrmUpdMaint::columnsSetBySave() const
{
    // These can differ from the stored row though the user touched nothing. The four dates pass
    // through storedDate, which offers today for an empty one, and the investigator is replaced on
    // load by the site's current one. Another picker filled through storedDate would be in the
    // same position.
    return {
        QStringLiteral("MaintStartDate"),       QStringLiteral("MaintEndDate"),
        QStringLiteral("PlannedEndDate"),       QStringLiteral("OfficialDate"),
        QStringLiteral("InsidentInvestigator"),
    };
}

// Only puts the statements together and leaves running them to the caller. The item's update is
// added to the same list, so it travels with the job's own rows.
QList<KRowStatement> TfrmUpdMaint::saveStatements(const TSaveContext &c)
{
    QList<KRowStatement> statements = MaintRecord::SaveStatements(Record(c));

    // Closing sets the item's next service date, with the job's rows; a job
    // without an item, or whose item is gone, simply has none to set.
    if (CheckCloseCaseYes->isChecked() && itemId() != 0) {
        // Uses Queries[1], which leaves Queries[0], the one that loading and the artisan grid work
        // with, untouched during a save.
        TKAVIQuery &q = *DataWrapper->Queries[1];
        q.CloseQuery();
        q.SetSQLText(
            QStringLiteral("SELECT CyclicServiceInterval FROM M_ITEM_MASTER WHERE ItemID=? "));
        q.PrepareParams();
        q.BindInteger(1, itemId());
        q.Execute();
        if (q.Fetch()) {
            // The interval counts days from today, not from the finished date on the screen. An
            // interval of 30 on a job closed on 1 March gives 31 March; an interval of 0 gives
            // today.
            const QString next = DateToText(Platform::Clock::today().addDays(q.ColumnInteger(1)));
            statements << KRowStatement::Update(QStringLiteral("M_ITEM_MASTER"))
                              .set(QStringLiteral("ManualServiceIntervalDate"), next)
                              .where(QStringLiteral("ItemID"), itemId());
        }
        q.CloseQuery();
    }
    return statements;
}

// Decides whether a person is to be notified. Without the send-back tick the answer is simply
// whether the person changed. With it, the scheduler is notified even when unchanged and the
// others are not. The reason is written in that one case only, so the pointer must be valid there.
bool TfrmUpdMaint::noticeFor(QLabel *person, bool changed, QString *reason) const
{
    if (!CheckUnhappy->isChecked())
        return changed;
    // Sent back: the scheduler is told why; the official was taken off.
    if (person == LabelMaintInvestigator) {
        *reason = EditOfficialComments->toPlainText();
        return true;
    }
    return false;
}

void TfrmUpdMaint::GetOfficialButtonClick()
{
    // LabelOfficial is the one readAction stores, so it is the label given to Escalate. The copy
    // on the maintenance page is refreshed only when Escalate reports success.
    if (Escalate(LabelOfficial, SiteManager(), LabelEscalationDate))
        LabelOfficial2->setText(LabelOfficial->text());
}

// Rereads the job's artisans as stored, sorted by name. The join leaves out an artisan whose user
// ID has no row in K_USER_V4. Uses Queries[0], so a caller must be done with its own results
// there.
void TfrmUpdMaint::LoadArtisanGrid()
{
    ArtisanGrid->clearRows();
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT AM.Artisan, U.DISPLAYNAME, U.STAFFNO "
                                "FROM M_ARTISAN_MAINT AM, K_USER_V4 U WHERE AM.MAINT_ID = ? "
                                "AND AM.Artisan = U.THEUSERID ORDER BY U.DISPLAYNAME"));
    q.PrepareParams();
    q.BindInteger(1, RecordId());
    q.Execute();
    while (q.Fetch())
        ArtisanGrid->appendRow({q.ColumnString(1), q.ColumnString(2), q.ColumnString(3)});
    q.CloseQuery();
    ApplyGridColours(ArtisanGrid, true);
}

namespace {

// Whether the server answered after a failed change of the artisans, so that
// the grid can be read again at once (a server out of reach would only keep
// the user waiting a second time).
bool serverAnswered(const KDbError &error)
{
    switch (error.kind()) {
    case KDbError::Kind::Statement:
    case KDbError::Kind::Busy:
    case KDbError::Kind::NotStored:
        return true;
    case KDbError::Kind::OutcomeUnknown:
        // An unknown outcome was followed by a lookup. Unless that lookup found the server out of
        // reach, a further read is worth trying.
        return error.lookup() != KDbError::Lookup::Unreachable;
    // A kind of error not named above counts as no answer: the grid is then left as it was and the
    // error is reported straight away.
    default:
        return false;
    }
}

} // namespace

// Runs a change of the artisans and then rereads the grid, on success as well as after a failure
// the server answered. Errors end in guarded, so a click handler needs no handling of its own.
// When unknownText is given, it needs a %1 for the reason; when empty, the original error is
// passed on.
void TfrmUpdMaint::changeArtisans(const std::function<void()> &change, const QString &unknownText)
{
    Platform::guarded([&] {
        try {
            change();
        } catch (const KDbError &error) {
            // Whatever became of the change, the grid shows what is stored;
            // the message is the change's own.
            if (serverAnswered(error)) {
                // A failure of this read is dropped, as letting it out would replace the error of
                // the change itself.
                try {
                    LoadArtisanGrid();
                } catch (const std::exception &) {
                }
            }
            if (error.kind() == KDbError::Kind::OutcomeUnknown && !unknownText.isEmpty())
                throw KDbError::Told(unknownText.arg(error.unknownWhy()), error.detail());
            // The inner handler has ended by now, so this passes on the error of the change and
            // not one from rereading the grid.
            throw;
        }
        // Stands outside the try, so a failed read after a successful change is reported as what
        // it is and is not taken for a failure of the change.
        LoadArtisanGrid();
    });
}

// Adds one artisan chosen in the search dialog. Needs an item, because the dialog is given the
// item's ID, PIN and description. The artisan is stored at once, without waiting for the editor's
// save.
void TfrmUpdMaint::fnAddClick()
{
    if (LabelItemID->text().isEmpty())
        return;
    frmFindEmployeeArtisan->JobItemID = itemId();
    frmFindEmployeeArtisan->JobItemPIN = LabelItemPIN->text();
    frmFindEmployeeArtisan->JobItemDesc = LabelItemDesc->text();
    // The dialog object is reused, so an earlier choice is cleared first. If the user accepts
    // without choosing, the ID is still empty and nothing is added.
    frmFindEmployeeArtisan->SelArtisanID = QStringLiteral("");
    if (frmFindEmployeeArtisan->exec() != QDialog::Accepted)
        return;
    const QString chosen = frmFindEmployeeArtisan->SelArtisanID;
    if (chosen.isEmpty())
        return;
    // An artisan already on the job, as stored now (another workstation may
    // have added him since the grid was read), is left as he is.
    // Added again, he is still on the job once: the user may simply press Add again.
    changeArtisans([&] { AddJobArtisans(RecordId(), {chosen}); },
                   QStringLiteral("It is not known whether the artisan was added: %1. Pressing "
                                  "Add again does not add the artisan twice."));
}

void TfrmUpdMaint::fnDelClick()
{
    // Asked beforehand because the removal is stored at once; leaving the editor without saving
    // does not bring the artisan back.
    if (Platform::showMessage(Platform::MessageKind::Confirmation,
                              QCoreApplication::applicationName(),
                              QStringLiteral("Are you sure you want to delete this Artisan?"),
                              Platform::Yes | Platform::No) != Platform::Yes)
        return;
    // Column 0 is the user ID, which identifies the artisan in the job's rows; the name in column
    // 1 is only for reading.
    const QString artisan = ArtisanGrid->text(ArtisanGrid->currentRow(), 0);
    changeArtisans([&] { RemoveJobArtisan(RecordId(), artisan); });
}

// Reading the item's artisans happens inside the change, so an error there is reported in the same
// way as one while adding them.
void TfrmUpdMaint::BitBtn2Click()
{
    if (LabelItemID->text().isEmpty())
        return;
    // Every artisan of the item not yet on the job, in one transaction.
    changeArtisans([&] { AddJobArtisans(RecordId(), ItemArtisans(itemId())); });
}

void TfrmUpdMaint::BitBtn3Click()
{
    // The dialog takes and returns the period in the same two members. It works with date and
    // time, so each date goes in as the start of its day and only the date part is taken back. On
    // cancel the pickers keep their dates.
    frmArtisanSchedule->ScheduleStart = EditStartDate->date().startOfDay();
    frmArtisanSchedule->ScheduleFinish = EditEndDate->date().startOfDay();
    frmArtisanSchedule->ScheduleArtisanID = ArtisanGrid->text(ArtisanGrid->currentRow(), 0);
    if (frmArtisanSchedule->exec() != QDialog::Accepted)
        return;
    // Stored by the next save.
    EditStartDate->setDate(frmArtisanSchedule->ScheduleStart.date());
    EditEndDate->setDate(frmArtisanSchedule->ScheduleFinish.date());
}

// Finds a free artisan and adds him to the job. The search runs inside changeArtisans, so its
// errors are reported too, and the grid is reread even when nobody is free.
void TfrmUpdMaint::BitBtn9Click()
{
    changeArtisans([&] {
        // The last artisan, by code, without an open job.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        // Free means having no job whose status differs from Closed, so a job still pending keeps
        // its artisan busy. The first parameter belongs to the outer condition and the second to
        // the inner query, matching the order of the question marks.
        q.SetSQLText(QStringLiteral(
            "SELECT U.THEUSERID FROM K_USER_V4 U WHERE U.Artisan = ? AND NOT EXISTS (SELECT 1 "
            "FROM M_RD_MAINT_1 E, M_ARTISAN_MAINT A WHERE E.MAINT_ID = A.MAINT_ID AND "
            "A.Artisan = U.THEUSERID AND E.Status <> ?) ORDER BY U.THEUSERID"));
        q.PrepareParams();
        q.BindString(1, QStringLiteral("Y"));
        q.BindString(2, EventStatus::Closed);
        q.Execute();
        QString candidate;
        // Each row overwrites the one before, so the highest code is left: with A1, A4 and A7
        // free, A7 is taken. No rows leave the text empty, and nobody is added.
        while (q.Fetch())
            candidate = q.ColumnString(1);
        q.CloseQuery();
        if (!candidate.isEmpty())
            AddJobArtisans(RecordId(), {candidate});
    });
}

// Collects what the printed document needs as shown on screen and the record does not hold:
// descriptions, the item and the artisans. The artisans come from the grid, so the document lists
// them as last read.
TMaintShownTexts TfrmUpdMaint::PrintedTexts() const
{
    TMaintShownTexts s;
    // Assigns only the shared base part of the structure; the fields set below belong to the
    // maintenance part.
    static_cast<TShownTexts &>(s) = ShownTexts(LabelMaintRegion, LabelMaintSite, nullptr);
    s.ItemId = LabelItemID->text();
    s.ItemPin = LabelItemPIN->text();
    s.ItemDesc = LabelItemDesc->text();
    for (int row = 0; row < ArtisanGrid->rowCount(); ++row)
        s.Artisans.append(
            {ArtisanGrid->text(row, 0), ArtisanGrid->text(row, 1), ArtisanGrid->text(row, 2)});
    return s;
}

TMaintDocumentValues TfrmUpdMaint::DocumentValues() const
{
    // The record is built from the screen just as for a save, so a document shows changes that
    // have not been saved yet.
    return MaintDocumentValues(Record(ScreenContext()), PrintedTexts());
}

namespace {

// Email is what remains when neither button passed in is checked. That holds because printGroup's
// three buttons are exclusive and start with one ticked.
EventDocument::Output outputOf(const QRadioButton *preview, const QRadioButton *print)
{
    if (preview->isChecked())
        return EventDocument::Output::Preview;
    return print->isChecked() ? EventDocument::Output::Print : EventDocument::Output::EmailPdf;
}

} // namespace

void TfrmUpdMaint::BitBtn1Click()
{
    TMaintDocumentValues values;
    // The values are gathered under guarded, and printing starts only when that succeeded, so an
    // error while reading the screen never leads to a half-filled document.
    if (Platform::guarded([&] { values = DocumentValues(); }))
        PrintMaintDocument(values, outputOf(RadioPreview, RadioPrint), this);
}

// Works like BitBtn1Click but prints the compressed document and reads the maintenance page's own
// print choices, which are independent of those on the Action page.
void TfrmUpdMaint::BitBtn6Click()
{
    TMaintDocumentValues values;
    if (Platform::guarded([&] { values = DocumentValues(); }))
        PrintMaintCompressedDocument(values, outputOf(RadioPreview2, RadioPrint2), this);
}
