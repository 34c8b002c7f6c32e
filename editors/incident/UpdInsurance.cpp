/*
 * Builds and runs the editor for theft and loss events: its pages are made in code, filled from
 * one TTheftRecord, and read back into a copy of that record when the event is saved, printed,
 * spawned or sent as a DAS request. The constructor makes the pages first, because the registered
 * fields, roles and panels point at finished controls. Loading runs loadMainRow, then
 * loadPartRows; applyRights relies on the status and role flags known by then. A save passes
 * checkSave before saveStatements turns the screen into statements. Assets and the DAS request
 * number are written at once instead, and m_assetListStale marks an asset list that must be read
 * again.
 */
#include "editors/incident/UpdInsurance.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/DasHandOff.h"
#include "editors/EditorFields.h"
#include "editors/EditorRules.h"
#include "editors/FamilyEditors.h"
#include "editors/incident/PrintTheft.h"
#include "editors/incident/UpdAssets.h"
#include "forms/base/PageBuild.h"
#include "forms/base/StandInForms.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/grid/grid.h"
#include "platform/gui/fit.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/LinkedEvents.h"
#include "services/ShowMemo.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Editable text for the user, or shown only: edits and memos turn read-only,
// every other control is disabled.
void allow(QWidget *w, bool on)
{
    EditorFields::SetEditable(w, on);
}

// The pointers are taken as they stand when the call is made, so the pages holding these controls
// must have been built before.
void allowAll(std::initializer_list<QWidget *> widgets, bool on)
{
    for (QWidget *w : widgets)
        allow(w, on);
}

// A QDateEdit holds a valid date at all times, so this never reports "no date": once a picker has
// been shown, the record read from the screen carries whatever date it offers.
QString pickerText(const QDateEdit *picker)
{
    return DateToText(picker->date());
}

// Today's date comes from the platform clock rather than from Qt and goes in beside the stored
// text, since a picker cannot show a blank.
void showPicker(QDateEdit *picker, const QString &stored)
{
    picker->setDate(PickerDate(stored, Platform::Clock::today()));
}

} // namespace

// The constructor calls this to initialise its base class, before any member exists, so it must
// not come to depend on the state of an editor.
TEditorFamily TfrmUpdInsurance::Family()
{
    return EditorFamilyOf(EventFamily::TheftLoss);
}

namespace {

// The shared builders of named controls, each putting its control on the
// page's form under its caption.
struct PageBuilder
{
    // Parent of the controls built. It is a page's panel or a group box inside one, and then form
    // is the layout of that same panel or box.
    QWidget *page;
    // Layout that takes the captioned rows; it must belong to page, or controls and rows would end
    // up in different widgets.
    QFormLayout *form;

    // A null caption means that no row is added and the caller places the field itself, as the
    // cost fields do, or hides it, as the signature fields are. The column name goes to
    // PageBuild::edit as the mark of the field's database column; cost fields pass none.
    QLineEdit *edit(const char *name, const QString &caption, const char *column)
    {
        auto *e = PageBuild::edit(page, name, column);
        if (!caption.isNull())
            form->addRow(caption, e);
        return e;
    }
    // Follows the rule of edit: with the default null caption the label is made but left for the
    // caller to place.
    QLabel *label(const char *name, const QString &caption = QString())
    {
        auto *l = PageBuild::label(page, name);
        if (!caption.isNull())
            form->addRow(caption, l);
        return l;
    }
    // Unlike edit and label, this adds a row whatever the caption, so a null caption still places
    // the memo. The spell button may be null; when given, it must have been made by spell() on the
    // same builder, and it is both attached to the memo and laid out beside it.
    QTextEdit *memo(const char *name, const QString &caption, const QString &title,
                    QAbstractButton *spell)
    {
        auto *m = new QTextEdit(page);
        m->setObjectName(QLatin1String(name));
        m->setAcceptRichText(false);
        m->setTabChangesFocus(true);
        EditorFields::AttachLongTextField(m, title, spell, false);
        if (spell) {
            auto *row = new QHBoxLayout;
            row->addWidget(m);
            row->addWidget(spell);
            form->addRow(caption, row);
        } else {
            form->addRow(caption, m);
        }
        return m;
    }
    // The button is made without a place on the form. memo() puts it in its row, so a button made
    // here and not handed on would float at the corner of its parent.
    QToolButton *spell(const char *name)
    {
        auto *b = new QToolButton(page);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("abc"));
        return b;
    }
    QPushButton *button(const char *name, const QString &caption)
    {
        return PageBuild::button(page, name, caption);
    }
};

// Returns the outer page, while the form sits on the inner panel inside the scroll area. Callers
// therefore fetch the panel by its object name and use that as the parent of their controls; the
// name passed here and the name searched for must agree.
QWidget *newPage(QTabWidget *tabs, const char *name, const QString &caption, const char *panel,
                 QFormLayout **form)
{
    // Made without a parent, because addTab below hands the page to the tab widget, which owns it
    // from then on.
    auto *page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto *outer = new QVBoxLayout(page);
    // The pages are taller than a laptop screen: they scroll, so the editor
    // fits the screen and the controls at the foot of a page stay reachable.
    auto *inner = new QWidget;
    inner->setObjectName(QLatin1String(panel));
    outer->addWidget(Platform::pageScrollArea(inner, page));
    *form = new QFormLayout(inner);
    tabs->addTab(page, caption);
    return page;
}

// A yes/no pair of its own: "Yes" and "No" exclude each other only.
void yesNoPair(QWidget *parent, QRadioButton **yes, QRadioButton **no, const char *yesName,
               const char *noName, QHBoxLayout *row)
{
    *yes = new QRadioButton(QStringLiteral("Yes"), parent);
    (*yes)->setObjectName(QLatin1String(yesName));
    *no = new QRadioButton(QStringLiteral("No"), parent);
    (*no)->setObjectName(QLatin1String(noName));
    // Qt lets radio buttons under one parent exclude one another. Two of these pairs share Panel3,
    // so without a group for each pair, answering one question would clear the answer to the
    // other.
    auto *group = new QButtonGroup(parent);
    group->addButton(*yes);
    group->addButton(*no);
    row->addWidget(*yes);
    row->addWidget(*no);
    (*no)->setChecked(true);
}

} // namespace

// The steps depend on each other: pages first, then the helpers that take pointers to their
// controls, then the registrations, and the signal connections last.
TfrmUpdInsurance::TfrmUpdInsurance(QWidget *parent) : TEventEditor(Family(), parent)
{
    setObjectName(QStringLiteral("frmUpdInsurance"));
    // Opens as large as the screen, as the incident editor does; its pages scroll.
    Platform::maximize(this);
    // The order of these calls is the order of the tabs. The addendum alone is moved afterwards,
    // to stand before the official's page.
    buildCaptured();
    buildInvestigation();
    buildAssets();
    buildFindings();
    buildCosting();
    buildOfficial();
    buildAreaManager();
    buildBranchManager();
    // After the pages whose person labels the secure files ask for.
    buildAddendum();
    TabSheet10 = new QWidget;
    TabSheet10->setObjectName(QStringLiteral("TabSheet10"));
    (new QVBoxLayout(TabSheet10))->addWidget(PanelTimeLines);
    PageControl->addTab(TabSheet10, QStringLiteral("Time Lines"));

    // Takes the four combo boxes that buildInvestigation made and left empty: parent and child for
    // the location, then parent and child for the classification. Show() hands over the codes in
    // the same sequence.
    codeLists = new EditorFields::TCodeLists(ComboLoc, ComboLocChild, ComboInsProblem,
                                             ComboInsProblemChild, this);
    // The amounts are listed as labour, material, damage, injury, and SetMemos below follows the
    // same order. Keep the two lists in step when a cost is added.
    m_costs = new EditorFields::TCostBlock(
        {EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost}, EditUnits,
        LabelTotalCost, this);
    m_costs->SetMemos({MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost});
    // Each call ties a name label to a role flag and to the table and column that store the
    // person. The flag goes in by address, so it must be a member that lives as long as the
    // editor.
    addPerson(LabelTheftInvestigator, &IsInvestigator, QStringLiteral("M_INSURANCE2"),
              QStringLiteral("Investigator"));
    addPerson(LabelOfficial, &IsOfficial, QStringLiteral("M_INSURANCE2"),
              QStringLiteral("OfficialInCharge"));
    addPerson(LabelNegNameID, &IsAreaManager, QStringLiteral("M_INSURANCE3"),
              QStringLiteral("NegNameID"));
    addPerson(LabelNoNegNameID, &IsBranchManager, QStringLiteral("M_INSURANCE3"),
              QStringLiteral("NoNegNameID"));
    setZoneSiteLabels(LabelTheftRegion, LabelRegionCode, LabelTheftSite, LabelSiteCode,
                      LabelTheftInvestigator);
    setRolePages(InvestigatorTabSheet, OICTabSheet);
    // The fields of the columns the save writes that carry no mark of their
    // column: messages name each column by the caption its field shows.
    addFields(QStringLiteral("M_INSURANCE1"),
              {{"OtherStaff", "CheckOtherStaffYes"},
               {"SecurityResponsible", "CheckSecurityResponsibleYes"},
               {"SecurityAddress", "MemoSecurityAddress"},
               {"Reasons", "MemoReasons"},
               {"DiligentSearch", "CheckDiligentSearchYes"},
               {"Details", "MemoDetails"},
               {"TheftLoss", "ComboTheftLoss"},
               {"FoundDate", "EditFoundDate"},
               {"RootCause", "cbRootCause"},
               {"RandValue", "LabelRandValue"}});
    // SecurityMeasures and SecurityMeasuresAtTime both name the same memo, because
    // readInvestigation stores that one text in both columns.
    addFields(QStringLiteral("M_INSURANCE2"),
              {{"MethodOfMarkings", "MemoMethodOfMarkings"},
               {"SecurityMeasures", "MemoSecurityMeasuresAtTime"},
               {"InvestigationResults", "MemoInvestigationResults"},
               {"InvestigationMeasures", "MemoInvestigationMeasures"},
               {"OfficialSignature", "LabelOfficial"},
               {"OfficialDate", "EditOfficialDate"},
               {"OfficialComments", "EditOfficialComments"},
               {"LOCATIONID", "ComboLoc"},
               {"SecurityMeasuresAtTime", "MemoSecurityMeasuresAtTime"}});
    addFields(QStringLiteral("M_INSURANCE3"),
              {{"NegDetails", "EditNegDetails"},
               {"NegOfficialSignature", "LabelNegNameID"},
               {"NegOfficialDate", "EditNegOfficialDate"},
               {"NoNegOfficialComments", "MemoNoNegOfficialComments"},
               {"NoNegOfficialSignature", "LabelNoNegNameID"},
               {"NoNegOfficialDate", "EditNoNegOfficialDate"}});
    addCostFields(QStringLiteral("M_INSURANCE4"));
    addFields(QStringLiteral("M_INSURANCE4"), {{"ProblemDescription", "ComboInsProblem"},
                                               {"ProblemDescription2", "ComboInsProblemChild"},
                                               {"LocationID2", "ComboLocChild"},
                                               {"EsculationDate", "LabelEscalationDAte"}});
    // The Addendum and Time Lines pages are not in this list, so a new page with data fields has
    // to be added here by hand.
    for (QWidget *page : {TabSheet1, InvestigatorTabSheet, TabSheet4, TabSheet5, TabSheet9,
                          OICTabSheet, TabSheet7, TabSheet8})
        addDataPage(page);
    // The addendum's own buttons follow view-only mode by themselves.
    for (QPushButton *b : {InvesUpdateButton, OICUpdateButton, OICUpdateButton2, OICUpdateButton3})
        addUpdateButton(b);

    addColouredPanel(TabSheet1->findChild<QWidget *>(QStringLiteral("Panel2")),
                     QStringLiteral("RED"));
    // The panels are found by object name. Panel9 bears that name only after buildAddendum has
    // renamed the slot panel, which is one more reason for building all pages first.
    for (const char *panel : {"Panel3", "Panel4", "Panel5", "Panel10", "Panel9"})
        addColouredPanel(findChild<QWidget *>(QLatin1String(panel)), QStringLiteral("ORANGE"));
    addColouredPanel(GroupBox14, QStringLiteral("GREEN"));
    addColouredPanel(findChild<QWidget *>(QStringLiteral("Panel6")), QStringLiteral("GREEN"));
    addColouredPanel(GroupBox15, QStringLiteral("GREEN"), 1);
    addColouredPanel(findChild<QWidget *>(QStringLiteral("Panel7")), QStringLiteral("GREEN"), 1);
    addColouredPanel(GroupBox16, QStringLiteral("GREEN"), 2);
    addColouredPanel(findChild<QWidget *>(QStringLiteral("Panel8")), QStringLiteral("GREEN"), 2);

    connect(LocateInvestigator, &QPushButton::clicked, this,
            &TfrmUpdInsurance::LocateInvestigatorClick);
    // Each escalation has two buttons with one handler: one on the page of the person named and
    // one on the page of the step before. SpeedButton12 on the findings page does the same as
    // LocateOfficial on the official's page.
    connect(LocateOfficial, &QPushButton::clicked, this, &TfrmUpdInsurance::LocateOfficialClick);
    connect(SpeedButton12, &QPushButton::clicked, this, &TfrmUpdInsurance::LocateOfficialClick);
    connect(LocateArea, &QPushButton::clicked, this, &TfrmUpdInsurance::LocateAreaClick);
    connect(SpeedButton13, &QPushButton::clicked, this, &TfrmUpdInsurance::LocateAreaClick);
    connect(LocateBranch, &QPushButton::clicked, this, &TfrmUpdInsurance::LocateBranchClick);
    connect(SpeedButton14, &QPushButton::clicked, this, &TfrmUpdInsurance::LocateBranchClick);
    connect(BitBtn15, &QPushButton::clicked, this, &TfrmUpdInsurance::BitBtn15Click);
    connect(DASButton, &QPushButton::clicked, this, &TfrmUpdInsurance::DoDasRequest);
    connect(fnAdd, &QToolButton::clicked, this, &TfrmUpdInsurance::fnAddClick);
    connect(fnUpd, &QToolButton::clicked, this, &TfrmUpdInsurance::fnUpdClick);
    connect(fnDel, &QToolButton::clicked, this, &TfrmUpdInsurance::fnDelClick);
    connect(AssetGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        // Qt reports row -1 when no cell is current any more, for instance while the rows are
        // being replaced. Ignoring it keeps the last choice, which LoadAssetGrid then checks
        // against the new row count.
        if (row >= 0)
            SelectedAssetRow = row;
    });
    // A click on the cell that is already current raises no currentCellChanged. This second
    // connection lets such a click choose the row again after reloadAssetList has set the
    // selection to -1.
    connect(AssetGrid, &QTableWidget::cellClicked, this,
            [this](int row) { SelectedAssetRow = row; });
}

// Builds the page of facts taken down when the event was reported. The edits carry their column
// names, and rightsOpen and rightsClosed both turn them read-only, so this editor shows these
// facts without letting them be retyped.
void TfrmUpdInsurance::buildCaptured()
{
    QFormLayout *form;
    TabSheet1 =
        newPage(PageControl, "TabSheet1", QStringLiteral("Captured Information"), "Panel2", &form);
    PageBuilder b{TabSheet1->findChild<QWidget *>(QStringLiteral("Panel2")), form};
    EditTheftName =
        b.edit("EditTheftName", QStringLiteral("Name:"), "M_INSURANCE1.ComplainantName");
    EditTheftSurname =
        b.edit("EditTheftSurname", QStringLiteral("Surname:"), "M_INSURANCE1.ComplainantSurname");
    EditTheftTitle =
        b.edit("EditTheftTitle", QStringLiteral("Title:"), "M_INSURANCE1.ComplainantTitle");
    EditTheftOccupation = b.edit("EditTheftOccupation", QStringLiteral("Occupation:"),
                                 "M_INSURANCE1.ComplainantOccupation");
    EditTheftStaffNumber =
        b.edit("EditTheftStaffNumber", QStringLiteral("Staff Number:"), "M_INSURANCE1.StaffNumber");
    EditTheftDateAppointed = b.edit("EditTheftDateAppointed", QStringLiteral("Date Appointed:"),
                                    "M_INSURANCE1.DateAppointed");
    EditTheftDepartment =
        b.edit("EditTheftDepartment", QStringLiteral("Department:"), "M_INSURANCE1.Department");
    EditTheftTel = b.edit("EditTheftTel", QStringLiteral("Tel:"), "M_INSURANCE1.ComplainantTel");
    EditTheftCell = b.edit("EditTheftCell", QStringLiteral("Cell:"), "M_INSURANCE1.ComplainenCell");
    EditTheftEmail =
        b.edit("EditTheftEmail", QStringLiteral("Email:"), "M_INSURANCE1.ComplainentEmail");
    EditTheftTakenBy =
        b.edit("EditTheftTakenBy", QStringLiteral("Taken By:"), "M_INSURANCE1.TakenBy");
    LabelTheftRegion = b.label("LabelTheftRegion", QStringLiteral("Zone:"));
    LabelRegionCode = b.label("LabelRegionCode", QStringLiteral(""));
    LabelTheftSite = b.label("LabelTheftSite", QStringLiteral("Site:"));
    LabelSiteCode = b.label("LabelSiteCode", QStringLiteral(""));
    LabelTheftInvestigator = b.label("LabelTheftInvestigator", QStringLiteral("Investigator:"));
    LocateInvestigator = b.button("LocateInvestigator", QStringLiteral("Investigator"));
    form->addRow(QString(), LocateInvestigator);
    EditTheftDate =
        b.edit("EditTheftDate", QStringLiteral("Date of Event:"), "M_INSURANCE1.DateOfIncident");
    EditTheftTime =
        b.edit("EditTheftTime", QStringLiteral("Time of Event:"), "M_INSURANCE1.TimeOfIncident");
    PageBuild::limitTyping(EditTheftTime, 5);
    EditTheftPoliceStation = b.edit("EditTheftPoliceStation", QStringLiteral("Police Station:"),
                                    "M_INSURANCE1.PoliceStation");
    EditTheftPoliceBy =
        b.edit("EditTheftPoliceBy", QStringLiteral("By(name):"), "M_INSURANCE1.PoliceBy");
    EditTheftPoliceCMC =
        b.edit("EditTheftPoliceCMC", QStringLiteral("Employee no:"), "M_INSURANCE1.CMCStaffNo");
    EditTheftPoliceDate =
        b.edit("EditTheftPoliceDate", QStringLiteral("on(date):"), "M_INSURANCE1.CMCDate");
    EditTheftPoliceTime =
        b.edit("EditTheftPoliceTime", QStringLiteral("at (time):"), "M_INSURANCE1.CMCTime");
    PageBuild::limitTyping(EditTheftPoliceTime, 5);
    EditTheftPoliceMAS =
        b.edit("EditTheftPoliceMAS", QStringLiteral("SA Police Case Reference (MAS) no:"),
               "M_INSURANCE1.PoliceMAS");
    // Put together by hand instead of through PageBuilder::memo, so it gets the length limit but
    // no spell button. readCaptured does not read it back; the text loaded is the text kept.
    MemoStolenLost = new QTextEdit(b.page);
    MemoStolenLost->setObjectName(QStringLiteral("MemoStolenLost"));
    MemoStolenLost->setAcceptRichText(false);
    MemoStolenLost->setTabChangesFocus(true);
    EditorFields::AttachLengthLimit(MemoStolenLost, EditorFields::LongTextLimit);
    form->addRow(QStringLiteral("Describe what was Stolen or Lost."), MemoStolenLost);
    // The two texts are also the values stored: showCaptured looks the stored text up among them
    // and readCaptured takes the current one, so rewording an item would orphan the rows already
    // saved.
    ComboTheftLoss = new QComboBox(b.page);
    ComboTheftLoss->setObjectName(QStringLiteral("ComboTheftLoss"));
    ComboTheftLoss->addItems({QStringLiteral("Theft"), QStringLiteral("Loss")});
    form->addRow(QStringLiteral("Type:"), ComboTheftLoss);
    // EditRating is given a place here but is not created here, so it must exist before this page
    // is built.
    form->addRow(QStringLiteral("Rating:"), EditRating);
}

// Fills Panel3 from three builders: f and r work inside the boxes for the security firm and the
// responsible person, and b on the panel itself. The order of the addRow calls is the order on the
// page.
void TfrmUpdInsurance::buildInvestigation()
{
    QFormLayout *form;
    InvestigatorTabSheet = newPage(PageControl, "InvestigatorTabSheet",
                                   QStringLiteral("Investigation"), "Panel3", &form);
    PageBuilder b{InvestigatorTabSheet->findChild<QWidget *>(QStringLiteral("Panel3")), form};
    auto *firm = new QGroupBox(QStringLiteral("Security Firm"), b.page);
    auto *firmForm = new QFormLayout(firm);
    // The parent is the group box and not the panel, so captions and fields are laid out within
    // the box, and the box then goes onto the page as one row.
    PageBuilder f{firm, firmForm};
    EditSecurityName =
        f.edit("EditSecurityName", QStringLiteral("Name:"), "M_INSURANCE1.SecurityFirm");
    MemoSecurityAddress = new QPlainTextEdit(firm);
    MemoSecurityAddress->setObjectName(QStringLiteral("MemoSecurityAddress"));
    MemoSecurityAddress->setTabChangesFocus(true);
    EditorFields::AttachLengthLimit(MemoSecurityAddress, 250);
    EditorFields::AttachFiveLineLimit(MemoSecurityAddress);
    // The address opens in the enlarged view whatever its state.
    EditorFields::AttachLargeViewAlways(MemoSecurityAddress,
                                        QStringLiteral("Security Firm Address"));
    firmForm->addRow(QStringLiteral("Address:"), MemoSecurityAddress);
    MemoReasons = f.memo("MemoReasons", QStringLiteral("Reasons"),
                         QStringLiteral("Security Firm Reasons"), f.spell("BitBtn2"));
    form->addRow(firm);

    auto *responsible = new QGroupBox(QStringLiteral("Responsible person"), b.page);
    auto *respForm = new QFormLayout(responsible);
    PageBuilder r{responsible, respForm};
    EditResponsibleEmployee = r.edit("EditResponsibleEmployee", QStringLiteral("Name:"),
                                     "M_INSURANCE2.RESPONSIBLEEMPLOYEE");
    EditResponsibleStaff = r.edit("EditResponsibleStaff", QStringLiteral("Staff Number:"),
                                  "M_INSURANCE2.RESPONSIBLESTAFF");
    EditResponsibleDesignation =
        r.edit("EditResponsibleDesignation", QStringLiteral("Designation:"),
               "M_INSURANCE2.RESPONSIBLEDESIGNATION");
    form->addRow(responsible);

    auto *other = new QHBoxLayout;
    // This pair and the next have the same parent and rely on the button groups made by yesNoPair
    // to stay independent.
    yesNoPair(b.page, &CheckOtherStaffYes, &CheckOtherStaffNo, "CheckOtherStaffYes",
              "CheckOtherStaffNo", other);
    form->addRow(QStringLiteral("Was this event investigated by staff other than the company "
                                "officials or by the OHS Division"),
                 other);
    auto *liable = new QHBoxLayout;
    yesNoPair(b.page, &CheckSecurityResponsibleYes, &CheckSecurityResponsibleNo,
              "CheckSecurityResponsibleYes", "CheckSecurityResponsibleNo", liable);
    form->addRow(QStringLiteral("Should the Contract Security firm be held liable"), liable);
    GroupBox9 =
        new QGroupBox(QStringLiteral("Was a diligent search done to find the items"), b.page);
    // The box is named and kept as a member because the rights code switches it as a whole, and
    // its two radio buttons with it.
    GroupBox9->setObjectName(QStringLiteral("GroupBox9"));
    auto *search = new QHBoxLayout(GroupBox9);
    yesNoPair(GroupBox9, &CheckDiligentSearchYes, &CheckDiligentSearchNo, "CheckDiligentSearchYes",
              "CheckDiligentSearchNo", search);
    form->addRow(GroupBox9);

    MemoDetails =
        b.memo("MemoDetails",
               QStringLiteral("Full and pertinent details (methods/factors) of\nhow the "
                              "theft/loss/damage occured"),
               QStringLiteral("How did the Theft/Loss/Damage Occured"), b.spell("BitBtn3"));
    MemoSecurityMeasuresAtTime =
        b.memo("MemoSecurityMeasuresAtTime",
               QStringLiteral("Full details of security measures/controls in force\nat time of "
                              "the theft/loss/damage."),
               QStringLiteral("Security measures/controls in force"), b.spell("BitBtn4"));
    MemoMethodOfMarkings =
        b.memo("MemoMethodOfMarkings", QStringLiteral("Indicate method how items were marked"),
               QStringLiteral("Indicate Method how items were marked"), b.spell("BitBtn5"));
    EditorFields::AttachFiveLineLimit(MemoMethodOfMarkings);

    // The combo boxes stay empty here; the constructor hands them to codeLists, which is given the
    // stored codes to show when an event is loaded.
    auto combo = [&](const char *name, const QString &caption) {
        auto *c = new QComboBox(b.page);
        c->setObjectName(QLatin1String(name));
        form->addRow(caption, c);
        return c;
    };
    ComboLoc = combo("ComboLoc", QStringLiteral("Location:"));
    ComboLocChild = combo("ComboLocChild", QStringLiteral("Detail filter"));
    ComboInsProblem = combo("ComboInsProblem", QStringLiteral("Classification:"));
    ComboInsProblemChild = combo("ComboInsProblemChild", QStringLiteral(""));
    // Not typed by anyone: LoadAssetGrid writes the total of the assets into it, and
    // readInvestigation takes the stored amount from this text.
    LabelRandValue = b.label("LabelRandValue", QStringLiteral("Rand Value"));
    form->addRow(GroupRating);
    form->addRow(GroupRatingCountDown);
}

// Builds the list of assets and its three buttons. The grid is a view only; adding and changing go
// through the frmAssets dialog, and each change is followed by a new read of the list.
void TfrmUpdInsurance::buildAssets()
{
    QFormLayout *form;
    TabSheet4 = newPage(PageControl, "TabSheet4", QStringLiteral("Assets"), "Panel4", &form);
    QWidget *panel = TabSheet4->findChild<QWidget *>(QStringLiteral("Panel4"));
    AssetGrid = new Platform::Grid(panel);
    AssetGrid->setObjectName(QStringLiteral("AssetGrid"));
    // Columns 0 to 6 are the asset number, quantity, description, serial number, bar code, room
    // and Rand value, and column 7 holds the asset's id. LoadAssetGrid, fnUpdClick,
    // selectedAssetId and PrintedTexts address them by these numbers, so a column moved here must
    // be moved in all of them.
    AssetGrid->setColumnCount(8);
    // The captions stand in the grid's own heading, so each stays over its
    // column whatever the widths.
    AssetGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Asset Number\n(Bar Code)"), QStringLiteral("Qty"),
         QStringLiteral("Description\nof asset"), QStringLiteral("Serial Number\n(if applicable)"),
         QStringLiteral("Bar Code"), QStringLiteral("Room no"), QStringLiteral("Rand Value"),
         QString()});
    // One whole row at a time and no typing in cells, because the buttons act on a single asset
    // known by its row.
    AssetGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    AssetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    AssetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Eight widths for eight columns. The last is only 3 wide, which keeps the id out of the
    // reader's way while text(row, 7) can still read it.
    Platform::setDesignColumnWidths(AssetGrid, {80, 56, 213, 110, 98, 76, 80, 3});
    form->addRow(AssetGrid);
    auto *buttons = new QHBoxLayout;
    auto tool = [&](const char *name, const QString &hint) {
        auto *t = new QToolButton(panel);
        t->setObjectName(QLatin1String(name));
        t->setText(hint);
        t->setToolTip(hint);
        buttons->addWidget(t);
        return t;
    };
    fnAdd = tool("fnAdd", QStringLiteral("Add"));
    fnUpd = tool("fnUpd", QStringLiteral("Update"));
    fnDel = tool("fnDel", QStringLiteral("Delete"));
    buttons->addStretch();
    form->addRow(buttons);
}

// Builds the second page captioned "Investigation", with the findings and the way onward:
// escalation to the official, spawning another event, and the investigator's own update button.
void TfrmUpdInsurance::buildFindings()
{
    QFormLayout *form;
    TabSheet5 = newPage(PageControl, "TabSheet5", QStringLiteral("Investigation"), "Panel5", &form);
    PageBuilder b{TabSheet5->findChild<QWidget *>(QStringLiteral("Panel5")), form};
    MemoInvestigationResults =
        b.memo("MemoInvestigationResults", QStringLiteral("The following was found:"),
               QStringLiteral("Investigator findings"), b.spell("BitBtn6"));
    MemoInvestigationMeasures = b.memo(
        "MemoInvestigationMeasures",
        QStringLiteral("What additional security/preventive measures\nwill be implemented to "
                       "minimise the posibility\nof recurrence of a similar case of "
                       "theft/loss/damage"),
        QStringLiteral("What addtional security/preventive measures"), b.spell("BitBtn7"));
    EditFoundDate = PageBuild::picker(b.page, "EditFoundDate");
    auto *found = new QHBoxLayout;
    found->addWidget(EditFoundDate);
    // The rights code looks for SpinButton4Up and SpinButton4Down, so the stem passed here must
    // not change without those lists. The same holds for spinners 1 to 3 on the later pages.
    found->addWidget(
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton4"), EditFoundDate, b.page));
    form->addRow(QStringLiteral("Date:"), found);
    LabelEscalationDAte = b.label("LabelEscalationDAte", QStringLiteral("Escalation Date:"));
    GroupBox14 = new QGroupBox(QStringLiteral("Official In Charge"), b.page);
    GroupBox14->setObjectName(QStringLiteral("GroupBox14"));
    auto *oic = new QHBoxLayout(GroupBox14);
    // A second display of the official's name. readOfficial takes the name from LabelOfficial, so
    // whoever changes that label must copy it here, as LocateOfficialClick does.
    LabelOfficial2 = new QLabel(GroupBox14);
    LabelOfficial2->setObjectName(QStringLiteral("LabelOfficial2"));
    SpeedButton12 = b.button("SpeedButton12", QStringLiteral("Escalate"));
    oic->addWidget(LabelOfficial2);
    oic->addWidget(SpeedButton12);
    form->addRow(GroupBox14);
    BitBtn15 = b.button("BitBtn15", QStringLiteral("Spawn into Another Event"));
    cbRootCause = new QCheckBox(QStringLiteral("Root cause"), b.page);
    cbRootCause->setObjectName(QStringLiteral("cbRootCause"));
    InvesUpdateButton = b.button("InvesUpdateButton", QStringLiteral("Update"));
    form->addRow(BitBtn15);
    form->addRow(cbRootCause);
    form->addRow(InvesUpdateButton);
}

// Builds the costing page inside GroupBox19. All cost fields lie in that one box, so rightsClosed
// can open or shut them together.
void TfrmUpdInsurance::buildCosting()
{
    QFormLayout *form;
    TabSheet9 = newPage(PageControl, "TabSheet9", QStringLiteral("Costing"), "Panel10", &form);
    QWidget *panel = TabSheet9->findChild<QWidget *>(QStringLiteral("Panel10"));
    GroupBox19 = new QGroupBox(QStringLiteral("Costs  (Values in Rands)"), panel);
    GroupBox19->setObjectName(QStringLiteral("GroupBox19"));
    auto *costForm = new QFormLayout(GroupBox19);
    PageBuilder b{GroupBox19, costForm};
    // Makes one cost entry: a row with "R" and the amount, then the memo in a row of its own
    // below. The edit gets a null caption so that it adds no row itself and can be placed behind
    // the "R" label. The caption serves twice, as the row's caption and as the memo's title.
    auto cost = [&](const char *edit, const char *memo, const char *spell, const QString &caption,
                    QTextEdit **memoOut) {
        auto *e = b.edit(edit, QString(), nullptr);
        EditorFields::MakeCostEdit(e);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("R"), GroupBox19));
        row->addWidget(e);
        costForm->addRow(caption, row);
        *memoOut = b.memo(memo, QString(), caption, b.spell(spell));
        return e;
    };
    EditLabourCost = cost("EditLabourCost", "MemoLabourCost", "BitBtn11",
                          QStringLiteral("Labour Costs"), &MemoLabourCost);
    // Stands between labour and material because rows appear in the order they are made. It is a
    // count, so it has no "R" before it and no memo.
    EditUnits = b.edit("EditUnits", QStringLiteral("Number of Units:"), nullptr);
    EditorFields::MakeCostEdit(EditUnits);
    EditMaterialCost = cost("EditMaterialCost", "MemoMaterialCost", "BitBtn12",
                            QStringLiteral("Material Cost"), &MemoMaterialCost);
    EditDamageCost = cost("EditDamageCost", "MemoDamageCost", "BitBtn13",
                          QStringLiteral("Damage Cost"), &MemoDamageCost);
    EditInjuryCost = cost("EditInjuryCost", "MemoInjuryCost", "BitBtn14",
                          QStringLiteral("Injury Cost"), &MemoInjuryCost);
    LabelTotalCost = b.label("LabelTotalCost", QStringLiteral("Total Costs: R"));
    form->addRow(GroupBox19);
}

// Has the shared attachments helper make its page and then rearranges it. It needs the zone and
// site code labels, the person labels of the later pages and OICTabSheet, so it has to follow the
// builders of all of these.
void TfrmUpdInsurance::buildAddendum()
{
    TAttachmentConfig config;
    config.SlotTable = QStringLiteral("M_INSURANCE3");
    config.KeyColumn = QStringLiteral("INSURANCE_ID");
    config.RegionLabel = LabelRegionCode;
    config.SiteLabel = LabelSiteCode;
    config.TextLimit = 30;
    // A freshly attached slot is deleted only after the event is opened again.
    config.AttachEnablesDelete = false;
    // The labels themselves are handed over, not their texts, so they must already exist. For
    // three of the four people it is the second label, the one on the page before their own.
    config.SecureViewers = {LabelTheftInvestigator, LabelOfficial2, LabelNegNameID2,
                            LabelNoNegNameID2};
    config.SecureDialogOfItsOwn = true;
    config.OpenDialogName = QStringLiteral("OpenDialog1");
    config.PageName = QStringLiteral("TabSheet3");
    config.InnerPagesName = QStringLiteral("PageControl2");
    // Creating the helper also creates its page among the tabs, which is why the page is then
    // taken out and put back in another place.
    Attachments = new TEditorAttachments(this, PageControl, config);
    TabSheet3 = Attachments->PageAddendum;
    // Its place among the pages: before the official in charge.
    const int at = PageControl->indexOf(OICTabSheet);
    // The index was taken before this removal. It stays right as long as the removed page stands
    // behind the official's page; were it in front, the index would be one too high. removeTab
    // does not delete the page, so it can be inserted again.
    PageControl->removeTab(PageControl->indexOf(TabSheet3));
    PageControl->insertTab(at, TabSheet3, QStringLiteral("Addendum"));
    AddendumPages = Attachments->PageControlAddendum;
    // The slots sit on a coloured panel of the "Normal" sheet.
    QWidget *slotPanel = AddendumPages->widget(0);
    // Only the tab goes; the panel itself lives on and is moved into TabSheet11 below.
    AddendumPages->removeTab(0);
    // The constructor looks for this name when it colours the panels, so the renaming has to
    // happen before that.
    slotPanel->setObjectName(QStringLiteral("Panel9"));
    TabSheet11 = new QWidget;
    TabSheet11->setObjectName(QStringLiteral("TabSheet11"));
    auto *normal = new QVBoxLayout(TabSheet11);
    normal->setContentsMargins(0, 0, 0, 0);
    normal->addWidget(slotPanel);
    // Taken out of its inner page the panel was hidden with it.
    slotPanel->show();
    AddendumPages->insertTab(0, TabSheet11, QStringLiteral("Normal"));
    AddendumPages->setCurrentIndex(0);
    // With the new "Normal" sheet back at index 0, index 1 is once more the second sheet the
    // helper made.
    TabSheet12 = AddendumPages->widget(1);
    TabSheet12->setObjectName(QStringLiteral("TabSheet12"));
    AddendumUpdateButton = Attachments->AddendumUpdateButton;
}

// Builds the page of the official in charge. It shows the official's own name and, in the lower
// box, the area manager as the next person to escalate to.
void TfrmUpdInsurance::buildOfficial()
{
    QFormLayout *form;
    OICTabSheet =
        newPage(PageControl, "OICTabSheet", QStringLiteral("Official in Charge"), "Panel6", &form);
    PageBuilder b{OICTabSheet->findChild<QWidget *>(QStringLiteral("Panel6")), form};
    auto *group = new QGroupBox(QStringLiteral("Official In Charge"), b.page);
    auto *row = new QHBoxLayout(group);
    // The label the record is read from; LabelOfficial2 on the findings page only repeats it.
    LabelOfficial = new QLabel(group);
    LabelOfficial->setObjectName(QStringLiteral("LabelOfficial"));
    LocateOfficial = b.button("LocateOfficial", QStringLiteral("Escalate"));
    row->addWidget(LabelOfficial);
    row->addWidget(LocateOfficial);
    form->addRow(group);
    EditOfficialDate = PageBuild::picker(b.page, "EditOfficialDate");
    auto *date = new QHBoxLayout;
    date->addWidget(EditOfficialDate);
    date->addWidget(
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton1"), EditOfficialDate, b.page));
    form->addRow(QStringLiteral("Date:"), date);
    EditOfficialComments = b.memo("EditOfficialComments", QStringLiteral("Comments:"),
                                  QStringLiteral("OIC Comments"), b.spell("BitBtn8"));
    // Never seen by the user: it carries the stored signature from showOfficial to readOfficial,
    // so a save writes back what was loaded. It has no row on the form, and without the hide() it
    // would appear loose on the page.
    EditOfficialCharge = b.edit("EditOfficialCharge", QString(), "M_INSURANCE2.OfficialSignature");
    EditOfficialCharge->hide();
    GroupBox15 = new QGroupBox(QStringLiteral("Area Manager"), b.page);
    GroupBox15->setObjectName(QStringLiteral("GroupBox15"));
    auto *area = new QHBoxLayout(GroupBox15);
    // Repeats the name held by LabelNegNameID on the area manager's page; LocateAreaClick keeps
    // the two the same.
    LabelNegNameID2 = new QLabel(GroupBox15);
    LabelNegNameID2->setObjectName(QStringLiteral("LabelNegNameID2"));
    SpeedButton13 = b.button("SpeedButton13", QStringLiteral("Escalate"));
    area->addWidget(LabelNegNameID2);
    area->addWidget(SpeedButton13);
    form->addRow(GroupBox15);
    OICUpdateButton = b.button("OICUpdateButton", QStringLiteral("Update"));
    form->addRow(OICUpdateButton);
}

// Builds the supervisor's page on the pattern of buildOfficial: own name, date and details, then
// the person of the next step with a second escalate button.
void TfrmUpdInsurance::buildAreaManager()
{
    QFormLayout *form;
    TabSheet7 =
        newPage(PageControl, "TabSheet7", QStringLiteral("Supervisor/Manager"), "Panel7", &form);
    PageBuilder b{TabSheet7->findChild<QWidget *>(QStringLiteral("Panel7")), form};
    auto *group = new QGroupBox(QStringLiteral("Negligence (Supervisor/Manager)"), b.page);
    auto *row = new QHBoxLayout(group);
    LabelNegNameID = new QLabel(group);
    LabelNegNameID->setObjectName(QStringLiteral("LabelNegNameID"));
    LocateArea = b.button("LocateArea", QStringLiteral("Esculate"));
    row->addWidget(LabelNegNameID);
    row->addWidget(LocateArea);
    form->addRow(group);
    EditNegTradeUnion = b.edit("EditNegTradeUnion", QStringLiteral("Name Trade Union"),
                               "M_INSURANCE3.NegTradeUnion");
    EditNegName = b.edit("EditNegName", QStringLiteral("Name:"), "M_INSURANCE3.NegName");
    EditNegStaffNo =
        b.edit("EditNegStaffNo", QStringLiteral("Staff Number:"), "M_INSURANCE3.NegStaffNo");
    EditNegOfficialDate = PageBuild::picker(b.page, "EditNegOfficialDate");
    auto *date = new QHBoxLayout;
    date->addWidget(EditNegOfficialDate);
    date->addWidget(
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton2"), EditNegOfficialDate, b.page));
    form->addRow(QStringLiteral("Date:"), date);
    EditNegDetails = b.memo("EditNegDetails", QStringLiteral("Details"),
                            QStringLiteral("Supervisor Comments"), b.spell("BitBtn9"));
    // Hidden carrier of the stored signature, as on the official's page.
    EditNegOfficialSignature =
        b.edit("EditNegOfficialSignature", QString(), "M_INSURANCE3.NegOfficialSignature");
    EditNegOfficialSignature->hide();
    GroupBox16 = new QGroupBox(QStringLiteral("Manager/Director"), b.page);
    GroupBox16->setObjectName(QStringLiteral("GroupBox16"));
    auto *branch = new QHBoxLayout(GroupBox16);
    LabelNoNegNameID2 = new QLabel(GroupBox16);
    LabelNoNegNameID2->setObjectName(QStringLiteral("LabelNoNegNameID2"));
    SpeedButton14 = b.button("SpeedButton14", QStringLiteral("Escalate"));
    branch->addWidget(LabelNoNegNameID2);
    branch->addWidget(SpeedButton14);
    form->addRow(GroupBox16);
    OICUpdateButton2 = b.button("OICUpdateButton2", QStringLiteral("Update"));
    form->addRow(OICUpdateButton2);
}

// Builds the last step's page, where the case is closed. Several groups placed here, such as
// GroupClose and GroupSpawn, and the label LabelDASReq are not made here and must exist
// beforehand.
void TfrmUpdInsurance::buildBranchManager()
{
    QFormLayout *form;
    TabSheet8 =
        newPage(PageControl, "TabSheet8", QStringLiteral("Manager/Director"), "Panel8", &form);
    PageBuilder b{TabSheet8->findChild<QWidget *>(QStringLiteral("Panel8")), form};
    auto *group = new QGroupBox(QStringLiteral("Manager/Director"), b.page);
    auto *row = new QHBoxLayout(group);
    LabelNoNegNameID = new QLabel(group);
    LabelNoNegNameID->setObjectName(QStringLiteral("LabelNoNegNameID"));
    LocateBranch = b.button("LocateBranch", QStringLiteral("Escalate"));
    row->addWidget(LabelNoNegNameID);
    row->addWidget(LocateBranch);
    form->addRow(group);
    EditNoNegOfficialDate = PageBuild::picker(b.page, "EditNoNegOfficialDate");
    auto *date = new QHBoxLayout;
    date->addWidget(EditNoNegOfficialDate);
    date->addWidget(EditorFields::MakeYearSpinner(QStringLiteral("SpinButton3"),
                                                  EditNoNegOfficialDate, b.page));
    form->addRow(QStringLiteral("Date:"), date);
    MemoNoNegOfficialComments =
        b.memo("MemoNoNegOfficialComments", QStringLiteral("Comments:"),
               QStringLiteral("Manager Director Comments"), b.spell("BitBtn10"));
    EditNoNegOfficialSignature =
        b.edit("EditNoNegOfficialSignature", QString(), "M_INSURANCE3.NoNegOfficialSignature");
    EditNoNegOfficialSignature->hide();
    form->addRow(GroupClose);
    auto *das = new QGroupBox(QStringLiteral("Do Kavi DAS Request"), b.page);
    auto *dasRow = new QHBoxLayout(das);
    dasRow->addWidget(new QLabel(QStringLiteral("DAS REQ:"), das));
    dasRow->addWidget(LabelDASReq);
    DASButton = b.button("DASButton", QStringLiteral("Do DAS Request"));
    dasRow->addWidget(DASButton);
    form->addRow(das);
    auto *countDown = new QGroupBox(QStringLiteral("Rating CountDown"), b.page);
    // Filled by showEvent with a copy of LabelRatingCountDown, since one label cannot stand on two
    // pages.
    LabelRatingCountDown2 = new QLabel(countDown);
    LabelRatingCountDown2->setObjectName(QStringLiteral("LabelRatingCountDown2"));
    (new QVBoxLayout(countDown))->addWidget(LabelRatingCountDown2);
    form->addRow(countDown);
    form->addRow(GroupSpawn);
    auto *print = new QGroupBox(QStringLiteral("Print Document"), b.page);
    print->setObjectName(QStringLiteral("GroupPrint"));
    auto *printLayout = new QVBoxLayout(print);
    // The three radio buttons share the print box as parent and so exclude each other without a
    // button group. BitBtn1Click relies on that when it picks the output.
    auto radio = [print, printLayout](const char *name, const QString &text) {
        auto *r = new QRadioButton(text, print);
        r->setObjectName(QLatin1String(name));
        printLayout->addWidget(r);
        return r;
    };
    RadioPreview1 = radio("RadioPreview1", QStringLiteral("Preview Document"));
    RadioPrint = radio("RadioPrint", QStringLiteral("Print Document"));
    RadioEmail = radio("RadioEmail", QStringLiteral("Email as PDF"));
    RadioPreview1->setChecked(true);
    BitBtn1 = b.button("BitBtn1", QStringLiteral("Print As Document"));
    BitBtn1->setParent(print);
    printLayout->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    form->addRow(print);
    OICUpdateButton3 = b.button("OICUpdateButton3", QStringLiteral("Update"));
    form->addRow(OICUpdateButton3);
}

// First half of loading: returns false when the main row cannot be loaded, and then LoadedStatus
// is left as it was. On success it fixes what the rights depend on.
bool TfrmUpdInsurance::loadMainRow(int id)
{
    IsAreaManager = false;
    IsBranchManager = false;
    SelectedAssetRow = 0;
    // Starts from an empty record, so that a value the load does not fill cannot linger from the
    // event shown before.
    m_record = TTheftRecord();
    if (!TheftRecord::LoadMain(id, m_record))
        return false;
    // applyRights decides by this value, not by the radio buttons on the screen, so choosing to
    // close the case does not change the rights until the event is loaded again.
    LoadedStatus = m_record.Status;
    // The investigator's row is read here, before the shared load adds a
    // missing one: without it the site's investigator is shown, nobody has
    // the role, and the first save names (and notifies) that person.
    m_hasInvestigationRow = TheftRecord::LoadInvestigation(id, m_record);
    return true;
}

// Second half of loading: reads the remaining rows into m_record and spreads them over the pages.
// It expects loadMainRow to have succeeded for the same id, because it adds to that record.
void TfrmUpdInsurance::loadPartRows(int id)
{
    TheftRecord::LoadParts(id, m_record);
    const TTheftRecord &r = m_record;
    LabelCaseNumber->setText(r.CaseNo);
    showCaptured(r);
    showInvestigation(r);
    // Has to follow showInvestigation, which puts the stored Rand value into LabelRandValue.
    // Loading the grid replaces that figure with the sum of the assets; the other way round, the
    // stored figure would stay on the screen.
    LoadAssetGrid();
    showFindings(r);
    m_costs->Show(r.Costs);
    showOfficial(r);
    showAreaManager(r);
    showBranchManager(r);
    LoadedTimeLine = r.TimeLine.ToTimeLine();
    showRatings(r.Rating1, r.Rating2);
}

// Puts the main row on the first page. The zone and site codes go into their own labels, and the
// labels beside them show the descriptions looked up for those codes.
void TfrmUpdInsurance::showCaptured(const TTheftRecord &r)
{
    EditTheftName->setText(r.ComplainantName);
    EditTheftSurname->setText(r.ComplainantSurname);
    EditTheftTitle->setText(r.ComplainantTitle);
    EditTheftOccupation->setText(r.ComplainantOccupation);
    EditTheftStaffNumber->setText(r.StaffNumber);
    EditTheftDateAppointed->setText(r.DateAppointed);
    EditTheftDepartment->setText(r.Department);
    EditTheftTel->setText(r.ComplainantTel);
    EditTheftCell->setText(r.ComplainenCell);
    EditTheftEmail->setText(r.ComplainentEmail);
    EditTheftTakenBy->setText(r.TakenBy);
    EditTheftDate->setText(r.DateOfIncident);
    EditTheftTime->setText(r.TimeOfIncident);
    EditTheftPoliceStation->setText(r.PoliceStation);
    EditTheftPoliceBy->setText(r.PoliceBy);
    EditTheftPoliceCMC->setText(r.CMCStaffNo);
    EditTheftPoliceDate->setText(r.CMCDate);
    EditTheftPoliceTime->setText(r.CMCTime);
    EditTheftPoliceMAS->setText(r.PoliceMAS);
    LabelRegionCode->setText(r.Region);
    LabelSiteCode->setText(r.Site);
    LabelTheftRegion->setText(ZoneDescription(r.Region));
    LabelTheftSite->setText(SiteDescription(r.Region, r.Site));
    setLoadedPerson(LabelTheftInvestigator, r.Investigator);
    // Comes after setLoadedPerson, so it changes the shown name alone. The name then differs from
    // the loaded one, which is how the first save finds a person to record.
    if (!m_hasInvestigationRow)
        LabelTheftInvestigator->setText(SiteInvestigator(r.Region, r.Site, QStringLiteral("")));
    MemoStolenLost->setPlainText(r.DescribeStolenLost);
    // A stored text that is neither "Theft" nor "Loss" is not found, and findText gives -1. The
    // box then shows nothing, and readCaptured reads an empty text from it.
    ComboTheftLoss->setCurrentIndex(ComboTheftLoss->findText(r.TheftLoss));
}

// The counterpart of showCaptured. It leaves DescribeStolenLost alone, so that text keeps the
// value r already has, which Record takes from the loaded record.
void TfrmUpdInsurance::readCaptured(TTheftRecord &r) const
{
    r.ComplainantName = EditTheftName->text();
    r.ComplainantSurname = EditTheftSurname->text();
    r.ComplainantTitle = EditTheftTitle->text();
    r.ComplainantOccupation = EditTheftOccupation->text();
    r.StaffNumber = EditTheftStaffNumber->text();
    r.DateAppointed = EditTheftDateAppointed->text();
    r.Department = EditTheftDepartment->text();
    r.ComplainantTel = EditTheftTel->text();
    r.ComplainenCell = EditTheftCell->text();
    r.ComplainentEmail = EditTheftEmail->text();
    r.TakenBy = EditTheftTakenBy->text();
    r.DateOfIncident = EditTheftDate->text();
    r.TimeOfIncident = EditTheftTime->text();
    r.PoliceStation = EditTheftPoliceStation->text();
    r.PoliceBy = EditTheftPoliceBy->text();
    r.CMCStaffNo = EditTheftPoliceCMC->text();
    r.CMCDate = EditTheftPoliceDate->text();
    r.CMCTime = EditTheftPoliceTime->text();
    r.PoliceMAS = EditTheftPoliceMAS->text();
    // Read from the two code labels, not from LabelTheftRegion and LabelTheftSite, which hold
    // descriptions.
    r.Region = LabelRegionCode->text();
    r.Site = LabelSiteCode->text();
    r.Investigator = LabelTheftInvestigator->text();
    r.TheftLoss = ComboTheftLoss->currentText();
}

// For the yes/no answers only a stored "Y" selects Yes; "N", an empty column or any other text
// selects No, and the next save stores that as the answer.
void TfrmUpdInsurance::showInvestigation(const TTheftRecord &r)
{
    (r.OtherStaff == QLatin1String("Y") ? CheckOtherStaffYes : CheckOtherStaffNo)->setChecked(true);
    (r.SecurityResponsible == QLatin1String("Y") ? CheckSecurityResponsibleYes
                                                 : CheckSecurityResponsibleNo)
        ->setChecked(true);
    EditSecurityName->setText(r.SecurityFirm);
    MemoSecurityAddress->setPlainText(r.SecurityAddress);
    MemoReasons->setPlainText(r.Reasons);
    (r.DiligentSearch == QLatin1String("Y") ? CheckDiligentSearchYes : CheckDiligentSearchNo)
        ->setChecked(true);
    EditResponsibleEmployee->setText(r.RESPONSIBLEEMPLOYEE);
    EditResponsibleStaff->setText(r.RESPONSIBLESTAFF);
    EditResponsibleDesignation->setText(r.RESPONSIBLEDESIGNATION);
    MemoDetails->setPlainText(r.Details);
    // Two columns receive this memo on saving, but only SecurityMeasures is shown; a different
    // text in SecurityMeasuresAtTime would be replaced by the next save.
    MemoSecurityMeasuresAtTime->setPlainText(r.SecurityMeasures);
    MemoMethodOfMarkings->setPlainText(r.MethodOfMarkings);
    // The order is location, second location, problem, second problem, matching the order in which
    // the constructor handed over the combo boxes.
    codeLists->Show({r.LOCATIONID, r.LocationID2, r.ProblemDescription, r.ProblemDescription2});
    LabelRandValue->setText(QString::number(r.RandValue));
}

// Reads the investigation page back, except for the four combo boxes: their codes reach the record
// through the save context in Record.
void TfrmUpdInsurance::readInvestigation(TTheftRecord &r) const
{
    r.OtherStaff = EventFlag(CheckOtherStaffYes->isChecked());
    r.SecurityResponsible = EventFlag(CheckSecurityResponsibleYes->isChecked());
    r.SecurityFirm = EditSecurityName->text();
    r.SecurityAddress = MemoSecurityAddress->toPlainText();
    r.Reasons = MemoReasons->toPlainText();
    r.DiligentSearch = EventFlag(CheckDiligentSearchYes->isChecked());
    r.RESPONSIBLEEMPLOYEE = EditResponsibleEmployee->text();
    r.RESPONSIBLESTAFF = EditResponsibleStaff->text();
    r.RESPONSIBLEDESIGNATION = EditResponsibleDesignation->text();
    r.Details = MemoDetails->toPlainText();
    // The security measures field is stored in both of its columns.
    r.SecurityMeasures = MemoSecurityMeasuresAtTime->toPlainText();
    r.SecurityMeasuresAtTime = r.SecurityMeasures;
    r.MethodOfMarkings = MemoMethodOfMarkings->toPlainText();
    // The label holds the asset total written by LoadAssetGrid, so the amount is only as fresh as
    // the list. checkSave reads the list again for that reason.
    r.RandValue = LabelRandValue->text().toInt();
}

// Fills the findings page. The official's name shown here is a copy for reading; the one that
// counts is set by showOfficial.
void TfrmUpdInsurance::showFindings(const TTheftRecord &r)
{
    MemoInvestigationResults->setPlainText(r.InvestigationResults);
    MemoInvestigationMeasures->setPlainText(r.InvestigationMeasures);
    showPicker(EditFoundDate, r.FoundDate);
    LabelEscalationDAte->setText(r.EsculationDate);
    LabelOfficial2->setText(r.OfficialInCharge);
    cbRootCause->setChecked(r.RootCause == QLatin1String("Y"));
}

// Skips LabelOfficial2, since readOfficial supplies OfficialInCharge. The escalation date is taken
// as the text of its label.
void TfrmUpdInsurance::readFindings(TTheftRecord &r) const
{
    r.InvestigationResults = MemoInvestigationResults->toPlainText();
    r.InvestigationMeasures = MemoInvestigationMeasures->toPlainText();
    r.FoundDate = pickerText(EditFoundDate);
    r.EsculationDate = LabelEscalationDAte->text();
    r.RootCause = EventFlag(cbRootCause->isChecked());
}

// The official goes through setLoadedPerson, while the area manager's name in the lower box is
// plain text that is never read back from there.
void TfrmUpdInsurance::showOfficial(const TTheftRecord &r)
{
    setLoadedPerson(LabelOfficial, r.OfficialInCharge);
    EditOfficialCharge->setText(r.OfficialSignature);
    showPicker(EditOfficialDate, r.OfficialDate);
    EditOfficialComments->setPlainText(r.OfficialComments);
    LabelNegNameID2->setText(r.NegNameID);
}

// The name comes from the label and the signature from the hidden field, so the two may differ:
// escalating changes the first and leaves the second.
void TfrmUpdInsurance::readOfficial(TTheftRecord &r) const
{
    r.OfficialInCharge = LabelOfficial->text();
    r.OfficialSignature = EditOfficialCharge->text();
    r.OfficialDate = pickerText(EditOfficialDate);
    r.OfficialComments = EditOfficialComments->toPlainText();
}

// Follows showOfficial one step further: this page's own person is registered as loaded, and the
// manager of the next step is only displayed.
void TfrmUpdInsurance::showAreaManager(const TTheftRecord &r)
{
    setLoadedPerson(LabelNegNameID, r.NegNameID);
    EditNegTradeUnion->setText(r.NegTradeUnion);
    EditNegName->setText(r.NegName);
    EditNegStaffNo->setText(r.NegStaffNo);
    EditNegDetails->setPlainText(r.NegDetails);
    EditNegOfficialSignature->setText(r.NegOfficialSignature);
    showPicker(EditNegOfficialDate, r.NegOfficialDate);
    LabelNoNegNameID2->setText(r.NoNegNameID);
}

void TfrmUpdInsurance::readAreaManager(TTheftRecord &r) const
{
    r.NegNameID = LabelNegNameID->text();
    r.NegTradeUnion = EditNegTradeUnion->text();
    r.NegName = EditNegName->text();
    r.NegStaffNo = EditNegStaffNo->text();
    r.NegDetails = EditNegDetails->toPlainText();
    r.NegOfficialSignature = EditNegOfficialSignature->text();
    r.NegOfficialDate = pickerText(EditNegOfficialDate);
}

// Fills the closing page, including the DAS request number and the list of linked events found
// through Parent_ID. The close radio buttons are not set here.
void TfrmUpdInsurance::showBranchManager(const TTheftRecord &r)
{
    setLoadedPerson(LabelNoNegNameID, r.NoNegNameID);
    MemoNoNegOfficialComments->setPlainText(r.NoNegOfficialComments);
    EditNoNegOfficialSignature->setText(r.NoNegOfficialSignature);
    showPicker(EditNoNegOfficialDate, r.NoNegOfficialDate);
    // A number of 0 means that no request has been made and is shown as an empty label.
    // DoDasRequest compares this text before and after a request.
    LabelDASReq->setText(r.DASReqNo == 0 ? QStringLiteral("") : QString::number(r.DASReqNo));
    showLinkedEvents(r.Parent_ID);
}

// Reads the manager's fields only. Status, close time and DAS number belong to the same page but
// come from the save context.
void TfrmUpdInsurance::readBranchManager(TTheftRecord &r) const
{
    r.NoNegNameID = LabelNoNegNameID->text();
    r.NoNegOfficialComments = MemoNoNegOfficialComments->toPlainText();
    r.NoNegOfficialSignature = EditNoNegOfficialSignature->text();
    r.NoNegOfficialDate = pickerText(EditNoNegOfficialDate);
}

// The base class handles the event first, and then its countdown is copied to the closing page.
// The copy is made on showing, so a later change of LabelRatingCountDown does not appear in it by
// itself.
void TfrmUpdInsurance::showEvent(QShowEvent *event)
{
    TEventEditor::showEvent(event);
    LabelRatingCountDown2->setText(LabelRatingCountDown->text());
}

// Sets every control's state afresh for the event just loaded. The same editor serves one event
// after another, so the rules must switch things on as well as off.
void TfrmUpdInsurance::applyRights()
{
    // Every page open again; the status and role rules narrow it down.
    for (int i = 0; i < PageControl->count(); ++i)
        PageControl->widget(i)->setEnabled(true);
    // Given a starting state here because rightsClosed never touches it: in a closed event it
    // stays enabled, while rightsOpen may switch it off again.
    SpeedButton12->setEnabled(true);
    if (IsOpenStatus(LoadedStatus))
        rightsOpen();
    else
        rightsClosed();
    // In every status.
    SpeedButton13->setEnabled(true);
    SpeedButton14->setEnabled(true);
    DASButton->setEnabled(true);
    BitBtn15->setEnabled(true);
    // Runs last, because rightsOpen and rightsClosed set AttachmentsEditable, and before them it
    // still has the value of the event before.
    Attachments->Load(AttachmentsEditable);
}

// The numbered steps overlap on purpose, and the last write wins, so they cannot be reordered
// freely. An official who is not the investigator, for example, gets LocateOfficial enabled in
// step 6 and disabled again in step 11. One person may hold several roles, and a right then holds
// if a later step does not withdraw it.
void TfrmUpdInsurance::rightsOpen()
{
    const bool inv = IsInvestigator;
    const bool oic = IsOfficial;
    const bool area = IsAreaManager;
    const bool branch = IsBranchManager;
    QList<QRadioButton *> radios = {CheckCloseCaseYes, CheckCloseCaseNo, CheckCloseCaseYesCosts};
    auto setRadios = [&](bool on) {
        for (QRadioButton *r : radios)
            r->setEnabled(on);
    };

    // 1. The captured facts are shown only.
    for (QLineEdit *e : TabSheet1->findChildren<QLineEdit *>())
        allow(e, false);
    // A QTextEdit is not among the line edits found by the loop above, so it needs its own call.
    allow(MemoStolenLost, false);
    ComboTheftLoss->setEnabled(false);
    allow(EditRating, false);
    // 2. Re-assignment.
    LocateInvestigator->setEnabled(inv);
    // 3. The investigation page.
    allowAll({CheckOtherStaffYes,
              CheckOtherStaffNo,
              CheckSecurityResponsibleYes,
              CheckSecurityResponsibleNo,
              CheckDiligentSearchYes,
              CheckDiligentSearchNo,
              cbRootCause,
              ComboLoc,
              ComboLocChild,
              ComboInsProblem,
              ComboInsProblemChild,
              EditSecurityName,
              MemoSecurityAddress,
              MemoReasons,
              MemoDetails,
              MemoMethodOfMarkings,
              MemoSecurityMeasuresAtTime,
              EditResponsibleEmployee,
              EditResponsibleStaff,
              EditResponsibleDesignation},
             inv);
    // 4. Assets.
    allowAll({fnAdd, fnUpd, fnDel}, inv);
    // 5. Findings and costs.
    GroupBox19->setEnabled(true);
    // GroupBox19 is open to everyone, so the state of each cost field decides: without the
    // investigator's role they can be read but not changed. GroupBox9 in this list switches both
    // diligent search answers at once.
    allowAll({MemoInvestigationResults, MemoInvestigationMeasures, EditFoundDate, GroupBox9,
              EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost, EditUnits,
              MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost, LocateOfficial},
             inv);
    // The arrows are not members and are found by name; a name that is not found is passed over.
    for (const char *spin : {"SpinButton4Up", "SpinButton4Down"})
        if (auto *w = findChild<QWidget *>(QLatin1String(spin)))
            w->setEnabled(inv);
    // 6. Official in charge.
    allowAll({EditOfficialDate, EditOfficialComments}, oic);
    // What this sets is partly provisional: step 8 decides the radio buttons again and step 11
    // LocateOfficial, whereas LocateArea is settled in step 7.
    if (oic) {
        LocateOfficial->setEnabled(true);
        LocateArea->setEnabled(true);
        setRadios(false);
    } else {
        LocateOfficial->setEnabled(inv);
        LocateArea->setEnabled(false);
    }
    // 7. Area manager.
    allowAll({EditNegTradeUnion, EditNegName, EditNegStaffNo, EditNegDetails, EditNegOfficialDate},
             area);
    if (area) {
        LocateArea->setEnabled(true);
        LocateBranch->setEnabled(true);
        setRadios(false);
    } else {
        // Without this the official would lose the button step 6 just gave: the net rule is that
        // LocateArea is open to the official or the area manager.
        LocateArea->setEnabled(oic);
        LocateBranch->setEnabled(false);
    }
    // 8. Manager/director: the close radios are theirs alone.
    allowAll({MemoNoNegOfficialComments, EditNoNegOfficialDate}, branch);
    LocateBranch->setEnabled(branch || area);
    // The final word on the close radio buttons, whatever steps 6 and 7 did: an area manager who
    // is also the branch manager gets them back here.
    setRadios(branch);
    // 9. Attached files, for everyone so far.
    AttachmentsEditable = true;
    // 10. The "Update" buttons.
    InvesUpdateButton->setEnabled(inv);
    // Any one of the three later roles opens the update buttons of all three pages, even though
    // each role may type only in its own fields.
    for (QPushButton *b : {OICUpdateButton, OICUpdateButton2, OICUpdateButton3})
        b->setEnabled(oic || area || branch);
    // 11. Escalation to an official belongs to the investigator.
    if (inv) {
        // The investigator's role is tested first, so someone who is investigator and official at
        // once keeps both escalate buttons.
        SpeedButton12->setEnabled(true);
        LocateOfficial->setEnabled(true);
    } else if (oic || area || branch) {
        // Once past the investigation, these roles can no longer name another official. They may
        // change attachments only if the global parameters are loaded and OICADDFlag is set; with
        // no parameters the flag counts as off.
        SpeedButton12->setEnabled(false);
        LocateOfficial->setEnabled(false);
        if (!(GlobalParams && GlobalParams->OICADDFlag))
            AttachmentsEditable = false;
    } else {
        // A user without a role keeps this button, while LocateOfficial on the official's page was
        // switched off by steps 5 and 6.
        SpeedButton12->setEnabled(true);
    }
    for (const char *name : {"SpinButton1Up", "SpinButton1Down"})
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(oic);
    for (const char *name : {"SpinButton2Up", "SpinButton2Down"})
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(area);
    for (const char *name : {"SpinButton3Up", "SpinButton3Down"})
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(branch);
}

// Everything is first shut, and then a pending event gives back a little to the area manager or
// the investigator. In any other closed status nothing is given back, and the attachments are
// shown only in every case.
void TfrmUpdInsurance::rightsClosed()
{
    // Tells the two kinds of closed event apart; it is the only status compared here.
    const bool pending = LoadedStatus == EventStatus::ClosedPending;
    AttachmentsEditable = false;
    // 1. The radios as preset by the status.
    CheckCloseCaseYes->setEnabled(pending);
    CheckCloseCaseYesCosts->setEnabled(pending);
    GroupBox19->setEnabled(pending);
    // 2. Everything shown only.
    for (QWidget *page :
         {TabSheet1, InvestigatorTabSheet, TabSheet5, OICTabSheet, TabSheet7, TabSheet8}) {
        // Searching by type also covers fields added to these pages later. The rating controls are
        // left out and keep the state they have. The assets and costing pages are not in the list:
        // the first is shut through its buttons, the second through GroupBox19.
        for (QLineEdit *e : page->findChildren<QLineEdit *>())
            if (e != EditRating)
                allow(e, false);
        for (QTextEdit *t : page->findChildren<QTextEdit *>())
            allow(t, false);
        for (QPlainTextEdit *t : page->findChildren<QPlainTextEdit *>())
            allow(t, false);
        for (QComboBox *c : page->findChildren<QComboBox *>())
            if (c != ComboRating)
                c->setEnabled(false);
        for (QDateEdit *d : page->findChildren<QDateEdit *>())
            d->setEnabled(false);
    }
    // Buttons, check boxes and radio buttons are not caught by the searches above, so they are
    // named one by one. A new one on these pages has to be added here.
    for (QWidget *w : std::initializer_list<QWidget *>{
             CheckOtherStaffYes, CheckOtherStaffNo, CheckSecurityResponsibleYes,
             CheckSecurityResponsibleNo, GroupBox9, cbRootCause, LocateInvestigator, LocateOfficial,
             LocateArea, LocateBranch, fnAdd, fnUpd, fnDel})
        w->setEnabled(false);
    for (const char *name :
         {"SpinButton1Up", "SpinButton1Down", "SpinButton2Up", "SpinButton2Down", "SpinButton3Up",
          "SpinButton3Down", "SpinButton4Up", "SpinButton4Down"})
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(false);
    // 3. Who may still act.
    for (QPushButton *b : {InvesUpdateButton, OICUpdateButton, OICUpdateButton2, OICUpdateButton3})
        b->setEnabled(false);
    // For a pending event the area manager's role goes before the investigator's. Someone holding
    // both gets the close radio buttons and the last page's update button, but the costs stay
    // shut.
    if (pending) {
        if (IsAreaManager) {
            CheckCloseCaseYes->setEnabled(true);
            CheckCloseCaseYesCosts->setEnabled(true);
            GroupBox19->setEnabled(false);
            OICUpdateButton3->setEnabled(true);
        } else {
            CheckCloseCaseYes->setEnabled(false);
            CheckCloseCaseYesCosts->setEnabled(false);
            if (IsInvestigator) {
                // Opening the box is enough: the fields inside are all made editable at the end,
                // and Qt disables the children of a disabled box. That reset also undoes the
                // read-only state rightsOpen may have left from the event before.
                GroupBox19->setEnabled(true);
                InvesUpdateButton->setEnabled(true);
            }
        }
    }
    // The cost fields follow their group alone.
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost, EditUnits,
             MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost})
        allow(w, true);
}

// Decides whether the save may go on. Each rule applies to the holder of a role, so a user is
// asked only for what they may fill in, and the first field found missing ends the check. With
// several roles the rules of all of them apply.
bool TfrmUpdInsurance::checkSave()
{
    if (IsInvestigator) {
        if (ComboLoc->currentText().isEmpty())
            return RefuseSave(QStringLiteral("Location"), ComboLoc);
        if (ComboInsProblem->currentText().isEmpty())
            return RefuseSave(QStringLiteral("Classification"), ComboInsProblem);
        // The findings are demanded only once an official is named. With location and
        // classification chosen and no official yet, an unfinished investigation can be saved;
        // naming the official makes both memos compulsory.
        if (!LabelOfficial->text().isEmpty()) {
            if (MemoInvestigationResults->toPlainText().isEmpty())
                return RefuseSave(QStringLiteral("Investigation finding"),
                                  MemoInvestigationResults);
            if (MemoInvestigationMeasures->toPlainText().isEmpty())
                return RefuseSave(QStringLiteral("Investigation measures"),
                                  MemoInvestigationMeasures);
        }
    }
    // The same idea one step on: an official may save without comments until the case is passed to
    // an area manager.
    if (IsOfficial && !LabelNegNameID->text().isEmpty() &&
        EditOfficialComments->toPlainText().isEmpty())
        return RefuseSave(QStringLiteral("OIC Comments"), EditOfficialComments);
    if (IsAreaManager && !LabelNoNegNameID->text().isEmpty() &&
        EditNegDetails->toPlainText().isEmpty())
        return RefuseSave(QStringLiteral("Supervisor Neglegence details"), EditNegDetails);
    // Here it is the wish to close the case, with or without costs outstanding, that makes the
    // comments compulsory.
    if (IsBranchManager &&
        (CheckCloseCaseYes->isChecked() || CheckCloseCaseYesCosts->isChecked()) &&
        MemoNoNegOfficialComments->toPlainText().isEmpty())
        return RefuseSave(QStringLiteral("Manager comments"), MemoNoNegOfficialComments);
    // The save stores the total of the assets stored; the list and its total
    // show them too, not a list from before another write.
    try {
        // Uses the version that throws, not assetListCurrent, so a failed read stops the save. The
        // read refreshes LabelRandValue, from which readInvestigation takes the amount to store.
        reloadAssetList();
    } catch (const KDbError &error) {
        throw error.during(QStringLiteral("The event could not be saved"));
    }
    return true;
}

// Builds the record in three layers: what was loaded, what the screen shows, and what the context
// worked out. Later layers overwrite earlier ones. Saving and printing both use it and differ only
// in the context they pass.
TTheftRecord TfrmUpdInsurance::Record(const TSaveContext &c) const
{
    // Starting from the loaded record keeps the values no field here edits, such as INSURANCE_ID,
    // Parent_ID, Rating1 and DescribeStolenLost. An empty record would blank them.
    TTheftRecord r = m_record;
    r.CaseNo = LabelCaseNumber->text();
    readCaptured(r);
    readInvestigation(r);
    readFindings(r);
    m_costs->Read(r.Costs);
    readOfficial(r);
    readAreaManager(r);
    readBranchManager(r);
    // What the save worked out from the screen.
    r.Status = c.Status.Status;
    r.CloseTime = c.Status.CloseTime;
    r.DASReqNo = c.DasRequestNo;
    r.Rating2 = c.RatingId;
    // The codes come ready from the context because the combo boxes show texts, and none of the
    // read functions translates those into codes.
    r.LOCATIONID = c.Codes.LocationId;
    r.LocationID2 = c.Codes.LocationId2;
    r.ProblemDescription = c.Codes.ProblemCode;
    r.ProblemDescription2 = c.Codes.ProblemCode2;
    return r;
}

// The dates the pickers offer, the site's current investigator and
// the assets' total.
QStringList TfrmUpdInsurance::columnsSetBySave() const
{
    // These can differ from the loaded row though the user typed nothing: a picker offers a date
    // where none was stored, the investigator may be the site's when the row is missing, and the
    // total follows the assets.
    return {
        QStringLiteral("FoundDate"),       QStringLiteral("OfficialDate"),
        QStringLiteral("NegOfficialDate"), QStringLiteral("NoNegOfficialDate"),
        QStringLiteral("Investigator"),    QStringLiteral("RandValue"),
    };
}

// Only builds the statements and runs none of them. The attachment statement goes last, after
// those for the record.
QList<KRowStatement> TfrmUpdInsurance::saveStatements(const TSaveContext &c)
{
    QList<KRowStatement> statements = TheftRecord::SaveStatements(Record(c));
    statements.append(Attachments->SaveStatement());
    return statements;
}

namespace {

// The first column of a one-row lookup with one bound text; "" for no row.
QString lookupOne(const QString &sql, const QString &value)
{
    // The value is bound to the question mark and not pasted into the SQL. Queries[0] is shared:
    // StoreDasRequestNo runs on it too.
    return DataWrapper->Queries[0]->FirstString(sql, {value}, QStringLiteral(""));
}

} // namespace

// Offers the site's manager as the official. The second label is changed only when Escalate
// reports success, so a declined choice leaves both pages as they were. This is the one escalation
// that also hands over the escalation date label.
void TfrmUpdInsurance::LocateOfficialClick()
{
    if (Escalate(LabelOfficial, SiteManager(), LabelEscalationDAte))
        LabelOfficial2->setText(LabelOfficial->text());
}

// Looks up the supervisor of the event's zone as the person to offer. A zone without a row gives
// an empty name, and Escalate is called with it all the same.
void TfrmUpdInsurance::LocateAreaClick()
{
    const QString supervisor =
        lookupOne(QStringLiteral("SELECT REGIONSUPERVISOR FROM M_REGION WHERE  REGIONCODE=?"),
                  LabelRegionCode->text());
    if (Escalate(LabelNegNameID, supervisor))
        LabelNegNameID2->setText(LabelNegNameID->text());
}

// As LocateAreaClick, but with the zone's manager, for the last step.
void TfrmUpdInsurance::LocateBranchClick()
{
    const QString manager =
        lookupOne(QStringLiteral("SELECT REGIONMANAGER FROM M_REGION WHERE  REGIONCODE=?"),
                  LabelRegionCode->text());
    if (Escalate(LabelNoNegNameID, manager))
        LabelNoNegNameID2->setText(LabelNoNegNameID->text());
}

// Taken from the screen, so changes not yet saved go into the new event as well. The details are
// the exception: the stolen or lost text is the one loaded.
TSpawnHandOver TfrmUpdInsurance::SpawnHandOver() const
{
    const TTheftRecord r = PrintedRecord();
    TSpawnHandOver h = PersonHandOver(r.INSURANCE_ID, r, r.ComplainenCell);
    h.Details = r.DescribeStolenLost;
    return h;
}

// The data is gathered under guard first, and the new event is started only if that succeeded, so
// a failure cannot spawn one from a half-filled hand-over.
void TfrmUpdInsurance::BitBtn15Click()
{
    TSpawnHandOver handOver;
    if (Platform::guarded([&] { handOver = SpawnHandOver(); }))
        Spawn(handOver);
}

// Puts the case into plain lines for the request, step by step from the investigator to the
// manager. It works from PrintedRecord, so comments typed but not yet saved are included.
QStringList TfrmUpdInsurance::dasRequestBody() const
{
    const TTheftRecord r = PrintedRecord();
    const QString official = QStringLiteral("Official In Charge: ") + r.OfficialInCharge;
    // Each underline is as long as the heading above it: "Investigator Findings:" has 22
    // characters and gets 22 signs, and "Manager/Director Comments:" gets 26. A changed heading
    // needs its number changed too.
    QStringList body = {QStringLiteral("This originated from the Rendak Module."),
                        QStringLiteral(""),
                        QStringLiteral("Case Number is: ") + r.CaseNo,
                        official,
                        QStringLiteral(""),
                        QStringLiteral("Here is some details."),
                        QStringLiteral("Investigator: ") + r.Investigator,
                        QStringLiteral("Investigator Findings:"),
                        QString(22, QLatin1Char('='))};
    body << MemoLines(r.InvestigationResults);
    body << QStringLiteral("") << QStringLiteral("Investigator Measures Taken:")
         << QString(28, QLatin1Char('='));
    body << MemoLines(r.InvestigationMeasures);
    body << official << QStringLiteral("") << QStringLiteral("Official In Charge Comments:")
         << QString(28, QLatin1Char('='));
    body << MemoLines(r.OfficialComments);
    body << QStringLiteral("") << QStringLiteral("Supervisor/Manager: ") + r.NegNameID
         << QStringLiteral("") << QStringLiteral("Supervisor/Manager Comments:")
         << QString(28, QLatin1Char('='));
    body << MemoLines(r.NegDetails);
    body << QStringLiteral("") << QStringLiteral("Manager/Director: ") + r.NoNegNameID
         << QStringLiteral("") << QStringLiteral("Manager/Director Comments:")
         << QString(26, QLatin1Char('='));
    body << MemoLines(r.NoNegOfficialComments);
    for (int i = 0; i < 4; ++i)
        body << QStringLiteral("");
    return body;
}

// DASButtonClick does not tell by a result here whether a request was made, so the label is
// compared before and after. An unchanged number writes nothing to the database.
void TfrmUpdInsurance::DoDasRequest()
{
    const QString before = LabelDASReq->text();
    DASButtonClick();
    if (LabelDASReq->text() != before)
        Platform::guarded([this] { StoreDasRequestNo(LabelDASReq->text().toInt()); });
}

// Writes the number straight to the main row, apart from the save.
void TfrmUpdInsurance::StoreDasRequestNo(int requestNo)
{
    // Linked at once: closing without a save must not lose the request.
    LabelDASReq->setText(QString::number(requestNo));
    TKAVIQuery &q = *DataWrapper->Queries[0];
    // The query object is shared, so whatever it last ran is closed before it gets new SQL.
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("UPDATE M_INSURANCE1 SET DASReqNo=? WHERE INSURANCE_ID=?"));
    q.PrepareParams();
    // Parameters count from 1 in the order of the question marks: the request number first, then
    // the event it belongs to.
    q.BindInteger(1, requestNo);
    q.BindInteger(2, RecordId());
    q.Execute();
    q.CloseQuery();
    // Tells the editor that this column was changed in the database without a save, so its idea of
    // the stored row can keep up.
    StoredOutsideSave(QStringLiteral("M_INSURANCE1"), QStringLiteral("DASReqNo"),
                      QString::number(requestNo));
}

// Reads the event's assets and rebuilds the grid and the total from them. It throws when the read
// fails; callers either guard it or add their own message.
void TfrmUpdInsurance::LoadAssetGrid()
{
    // Read before anything is cleared: if this throws, the grid keeps its old rows and
    // m_assetListStale keeps its value, so a list marked stale is still known to be stale.
    m_assets = LoadAssets(RecordId());
    m_assetListStale = false;
    const QList<TAssetRow> &assets = m_assets;
    AssetGrid->clearRows();
    qint64 total = 0;
    for (const TAssetRow &a : assets) {
        AssetGrid->appendRow({a.AssetNumber, QString::number(a.Qty), a.Description, a.Serial,
                              a.BarCode, a.RoomNo, QString::number(a.RandValue),
                              QString::number(a.AssetId)});
        total += a.RandValue;
    }
    // An event without assets shows one empty row.
    if (assets.isEmpty())
        AssetGrid->appendRow(QStringList(8, QString()));
    // The total replaces any earlier text: two assets of 1200 and 350 give 1550, and an event
    // without assets gives 0.
    LabelRandValue->setText(QString::number(total));
    // The list may have become shorter. With row 2 chosen and two rows left, 2 is no longer a
    // valid row and the choice falls back to row 0.
    if (SelectedAssetRow < 0 || SelectedAssetRow >= AssetGrid->rowCount())
        SelectedAssetRow = 0;
}

// The empty row shown for an event without assets has no number in column 7, so the conversion
// fails and -1 is returned. Callers treat a negative id as nothing to act on.
int TfrmUpdInsurance::selectedAssetId() const
{
    bool ok = false;
    const int id = AssetGrid->text(SelectedAssetRow, 7).toInt(&ok);
    return ok ? id : -1;
}

// True at once, without a query, when the list is not stale. Otherwise the list is read again
// under guard, and false means that the read failed, so the caller must not act on the rows shown.
bool TfrmUpdInsurance::assetListCurrent()
{
    return !m_assetListStale || Platform::guarded([this] { reloadAssetList(); });
}

// Reads the list again and follows the chosen asset by its id, since a row number may stand for
// another asset afterwards. If asset 17 was on row 3 and one above it is gone, the selection moves
// to row 2.
void TfrmUpdInsurance::reloadAssetList()
{
    // Must be taken before LoadAssetGrid, which replaces the rows this id is read from.
    const int selected = selectedAssetId();
    LoadAssetGrid();
    // The asset chosen, wherever the list now shows it; one gone leaves the
    // empty selection, which changes nothing.
    SelectedAssetRow = -1;
    // A negative id matches nothing, so the empty row is never taken for a chosen asset.
    for (int row = 0; row < AssetGrid->rowCount(); ++row)
        if (selected >= 0 && AssetGrid->text(row, 7) == QString::number(selected))
            SelectedAssetRow = row;
    if (SelectedAssetRow >= 0)
        AssetGrid->selectRow(SelectedAssetRow);
    else
        AssetGrid->clearSelection();
}

// Opens the asset dialog for a new asset. The dialog is one shared object, so every field is set
// here; one left out would still show the asset edited last.
void TfrmUpdInsurance::fnAddClick()
{
    frmAssets->EnsureBuilt();
    frmAssets->LabelType->setText(QStringLiteral("ADD"));
    for (QLineEdit *e : {frmAssets->EditAssetNumber, frmAssets->EditSerialNumber,
                         frmAssets->EditBarCode, frmAssets->EditRoomNo})
        e->setText(QStringLiteral(""));
    frmAssets->EditDescription->setPlainText(QStringLiteral(""));
    frmAssets->EditQuantity->setValue(0);
    frmAssets->EditRandValue->setValue(0);
    frmAssets->LabelID->setText(QStringLiteral("0"));
    // A new asset has no stored state to compare with, and one left from an earlier update must
    // not be used.
    frmAssets->AsLoaded.reset();
    frmAssets->LabelInsuranceID->setText(LabelID->text());
    // Set before the dialog opens, because it may write. LoadAssetGrid clears the mark once the
    // list is read; if that read fails, the mark stays and the next update, deletion, print or
    // save reads the list first. The read follows even a cancelled dialog, as the result of exec
    // is not looked at.
    m_assetListStale = true;
    frmAssets->exec();
    Platform::guarded([this] { LoadAssetGrid(); });
}

// Opens the dialog with the chosen asset. Quantity and value are turned back into numbers from the
// grid's text, and the id in LabelID tells the dialog which asset it is.
void TfrmUpdInsurance::fnUpdClick()
{
    // The asset as stored, not as a list from before a write not known.
    if (!assetListCurrent())
        return;
    // The empty row of an event without assets holds nothing to change.
    if (selectedAssetId() < 0)
        return;
    // Taken only after assetListCurrent, which may have read the list again and moved the
    // selection to another row.
    const int row = SelectedAssetRow;
    frmAssets->EnsureBuilt();
    frmAssets->LabelType->setText(QStringLiteral("UPDATE"));
    {
        // In force only inside this block, while the stored texts are put into the fields; it ends
        // before the numbers are set.
        const PageBuild::ShowingStoredTexts showing(frmAssets);
        frmAssets->EditAssetNumber->setText(AssetGrid->text(row, 0));
        frmAssets->EditDescription->setPlainText(AssetGrid->text(row, 2));
        frmAssets->EditSerialNumber->setText(AssetGrid->text(row, 3));
        frmAssets->EditBarCode->setText(AssetGrid->text(row, 4));
        frmAssets->EditRoomNo->setText(AssetGrid->text(row, 5));
    }
    frmAssets->EditQuantity->setValue(AssetGrid->text(row, 1).toInt());
    frmAssets->EditRandValue->setValue(AssetGrid->text(row, 6).toInt());
    frmAssets->LabelID->setText(AssetGrid->text(row, 7));
    frmAssets->LabelInsuranceID->setText(LabelID->text());
    // The asset as listed: its save is refused when another user changed it since.
    frmAssets->AsLoaded.reset();
    // The copy comes from m_assets, the rows as read, rather than from the texts in the grid. Both
    // were filled by the same load, so the id finds the matching row.
    for (const TAssetRow &asset : m_assets)
        if (asset.AssetId == selectedAssetId())
            frmAssets->AsLoaded = asset;
    m_assetListStale = true;
    frmAssets->exec();
    Platform::guarded([this] { LoadAssetGrid(); });
}

// Deletes the chosen asset and reads the list again. The deletion is immediate and does not wait
// for the event to be saved.
void TfrmUpdInsurance::fnDelClick()
{
    if (!assetListCurrent())
        return;
    // Kept in a variable, because reading the list again can change the selection while the
    // deletion is still being dealt with.
    const int assetId = selectedAssetId();
    if (assetId < 0)
        return;
    // Only the list and its total are read again, so what the user has
    // typed on the other pages stays. Not known whether it was deleted, the
    // list is read again before anything more is written from it.
    m_assetListStale = true;
    Platform::guarded([&] {
        try {
            DeleteAsset(assetId, RecordId());
        } catch (const KDbError &error) {
            // Found not deleted, the list shows the asset still there (the
            // message below says why, should the list fail too); where it
            // could not be looked for, it cannot be read either.
            if (error.kind() == KDbError::Kind::NotStored) {
                // A failure of this read is swallowed on purpose, since the error to report is the
                // one from the deletion.
                try {
                    LoadAssetGrid();
                } catch (const std::exception &) {
                }
            }
            // Passes on the deletion's error, as the inner handler has ended by now. The guard
            // around the whole step receives it, and the normal read below is skipped.
            throw;
        }
        LoadAssetGrid();
    });
}

// Uses the screen's context instead of a save's, so the printed document, the DAS request and a
// spawned event show what the user sees, saved or not.
TTheftRecord TfrmUpdInsurance::PrintedRecord() const
{
    return Record(ScreenContext());
}

// Gathers what the document prints as shown on the screen rather than from the record: the
// descriptions of zone and site, the address lines as the memo displays them, and the asset rows.
TTheftShownTexts TfrmUpdInsurance::PrintedTexts() const
{
    TTheftShownTexts s;
    // Fills only the part inherited from TShownTexts; the address and the assets, which belong to
    // this kind of event, follow separately.
    static_cast<TShownTexts &>(s) = ShownTexts(LabelTheftRegion, LabelTheftSite, Attachments);
    s.AddressLines = EventDocument::shownLines(MemoSecurityAddress);
    for (int row = 0; row < AssetGrid->rowCount(); ++row) {
        QStringList cells;
        // Stops before column 7, so the asset's id is not printed. An event without assets still
        // yields one row of seven empty cells.
        for (int c = 0; c < 7; ++c)
            cells << AssetGrid->text(row, c);
        s.Assets << cells;
    }
    return s;
}

// Prints, previews or mails the document for the event on the screen. It does nothing while a
// preview is open or when a stale asset list cannot be read again.
void TfrmUpdInsurance::BitBtn1Click()
{
    if (EventDocument::previewOpen())
        return;
    // The assets as stored, not a list from before a write not known.
    if (!assetListCurrent())
        return;
    Platform::guarded([this] {
        // Lives on the stack and is destroyed when this block ends, so it exists for the length of
        // the printEventDocument call.
        TfrmPrintTheft1 document;
        document.Fill(PrintedRecord(), PrintedTexts());
        // The third choice is not tested: the radio buttons exclude each other and one is set at
        // the start, so neither of the first two means the PDF by email.
        const EventDocument::Output output =
            RadioPreview1->isChecked() ? EventDocument::Output::Preview
            : RadioPrint->isChecked()  ? EventDocument::Output::Print
                                       : EventDocument::Output::EmailPdf;
        EventDocument::printEventDocument(document.QuickRep1, output, LabelInsDesc->text(),
                                          LabelCaseNumber->text(), this);
    });
}
