/*
 * Builds and runs the editor of one incident event, whose data sits in the tables M_INSIDENT1, 2,
 * 3 and 5. The constructor makes the pages and lists the widgets by role; loadMainRow and then
 * loadPartRows fill m_record and copy it to the widgets, while applyLayout and applyRights settle
 * what is visible and editable. At a save checkSave refuses missing answers, Record lays the
 * screen over a copy of m_record, and saveStatements turns the result into row statements.
 * Printing, the DAS request and spawning go through the same Record, so they take what the screen
 * shows, saved or not.
 */
#include "editors/incident/UpdInsident.h"
#include "editors/EditorFields.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorRules.h"
#include "editors/FamilyEditors.h"
#include "editors/incident/PrintAnnexure.h"
#include "editors/incident/PrintIncident.h"
#include "forms/base/PageBuild.h"
#include "forms/base/StandInForms.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/grid/grid.h"
#include "platform/gui/fit.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/FindEmployee.h"
#include "services/LinkedEvents.h"
#include "services/LookupSupport.h"
#include "services/Lookups.h"
#include "services/Ratings.h"
#include "services/ShowMemo.h"
#include "services/Spelling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PageBuild;

namespace {

// A field made with its "TABLE.Column" mark needs no row in ColumnFields. One made without a mark
// has to be listed there if the save writes it, or be named by addCostFields as the cost fields
// are. Leaving the column out is also right for display fields such as EditCapturedType, whose
// text is not read back into the record.
QLineEdit *lineEdit(const char *name, const char *column = nullptr)
{
    return edit(nullptr, name, column);
}

// The texts are loaded with setPlainText and read with toPlainText, so pasted formatting would be
// lost at the save anyway; refusing rich text keeps the screen equal to what is stored. Tab moves
// on to the next field, which means a tab character cannot be typed into the text.
QTextEdit *memo(const char *name)
{
    auto *edit = named(new QTextEdit, name);
    edit->setAcceptRichText(false);
    edit->setTabChangesFocus(true);
    return edit;
}

// A QDateTimeEdit cannot be empty, so the show methods have to hand it some date even when none is
// stored. The time part is kept out of the display; the read methods take date() and turn it into
// text with DateToText.
QDateTimeEdit *datePicker(const char *name)
{
    auto *picker = named(new QDateTimeEdit, name);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->setCalendarPopup(true);
    return picker;
}

// In a dialog, a push button with autoDefault on can be pressed by Enter typed in another field,
// hence the switch. The button does nothing by itself: the caller ties it to a memo through
// AttachLongTextField or AttachSpellButton.
QPushButton *spellButton(const char *name)
{
    auto *button = named(new QPushButton(QStringLiteral("ABC")), name);
    button->setAutoDefault(false);
    button->setToolTip(QStringLiteral("Spell Check"));
    return button;
}

// A Yes/No pair in its own group, "No" selected.
QGroupBox *yesNo(const QString &title, const char *groupName, const char *yesName,
                 const char *noName, QRadioButton **yes, QRadioButton **no)
{
    // Both buttons get the group box as parent, and radio buttons exclude one another among
    // siblings, so each question keeps its own answer although several stand on one page. The two
    // pointers are written through to the caller's variables, so the call must come before any use
    // of them.
    auto *group = named(new QGroupBox(title), groupName);
    auto *layout = new QHBoxLayout(group);
    *yes = named(new QRadioButton(QStringLiteral("Yes"), group), yesName);
    *no = named(new QRadioButton(QStringLiteral("No"), group), noName);
    layout->addWidget(*yes);
    layout->addWidget(*no);
    layout->addStretch();
    (*no)->setChecked(true);
    return group;
}

// A date of an action, its year arrows and by whom, with the finder.
QHBoxLayout *whenRow(QDateTimeEdit *when, const char *spinner, QLineEdit *whom, QPushButton *find,
                     QWidget *panel)
{
    // The row is a bare layout: the date and the name field get their parent when the caller adds
    // the row to a form, while the year arrows are given the panel at once. The finder button is
    // connected in the constructor, not here.
    auto *row = new QHBoxLayout;
    row->addWidget(when);
    row->addWidget(EditorFields::MakeYearSpinner(QLatin1String(spinner), when, panel));
    row->addWidget(new QLabel(QStringLiteral("By Whom:")));
    row->addWidget(whom);
    row->addWidget(find);
    return row;
}

// A field with its spell button on one row.
QWidget *withButton(QWidget *field, QWidget *button)
{
    // Once both are in the layout the row widget is their parent, so hiding the row hides field
    // and button together. The field takes the spare width, and AlignTop keeps the small button
    // level with the first line of a tall memo.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field, 1);
    layout->addWidget(button, 0, Qt::AlignTop);
    return row;
}

QWidget *scrolled(QWidget *content)
{
    return Platform::pageScrollArea(content);
}

// The save's half of a Yes/No pair. It looks at the Yes button alone, so it depends on yesNo and
// showYesNo leaving one of the two chosen.
QString yn(const QRadioButton *yes)
{
    return EventFlag(yes->isChecked());
}

// Anything but a capital "Y", an empty column included, selects No. Checking one button unchecks
// its sibling, so a single call sets the pair.
void showYesNo(QRadioButton *yes, QRadioButton *no, const QString &stored)
{
    (stored == QLatin1String("Y") ? yes : no)->setChecked(true);
}

// Qt refuses to uncheck the chosen button of an auto-exclusive group, so setChecked(false) alone
// would leave it on. Exclusivity is lifted for that one call and put back, and the next click
// behaves as usual.
void clearRadio(QRadioButton *radio)
{
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

// Text fields are made read only, everything else disabled.
int number(const QString &text)
{
    // toInt gives 0 for text that is not a whole number: "12" gives 12, while "" and "12.5" both
    // give 0. No error is raised, so the caller goes on with that 0.
    return text.toInt();
}

// The fields of the columns the save writes that carry no mark of their
// column: messages name each column by the caption its field shows.
struct TColumnField
{
    // Table and column say what a save writes; field is the object name given through named(),
    // kept as plain text. The compiler cannot check it, so a widget whose object name changes has
    // to be changed here too.
    const char *table;
    const char *column;
    const char *field;
};
// A Yes/No pair is entered by its Yes button, the one yn reads. InvestigatorSignature points at
// the investigator label, because the field that holds it is hidden on its page. When the save
// starts to write another unmarked widget, add its row here; nameColumnFields registers whatever
// the array holds.
const TColumnField ColumnFields[] = {
    {"M_INSIDENT1", "DateOfIncident", "EditInsDate"},
    {"M_INSIDENT1", "TimeOfIncident", "EditInsTime"},
    {"M_INSIDENT1", "PartOfBodyAffected", "ComboInsBodyPart"},
    {"M_INSIDENT1", "EffectOnPerson", "ComboInsEffect"},
    {"M_INSIDENT1", "FirstAid", "CheckFirstAidYes"},
    {"M_INSIDENT1", "WorkRelevant", "CheckAccidentWorkYes"},
    {"M_INSIDENT1", "Experience", "MemoInsExperience"},
    {"M_INSIDENT1", "PersonsInvolved", "EditInsPersons"},
    {"M_INSIDENT1", "DateCeasedWork", "EditInsDateCeased"},
    {"M_INSIDENT1", "TimeCeasedWork", "EditInsTimeCeased"},
    {"M_INSIDENT1", "ManPower", "CheckInsReportedDMPYes"},
    {"M_INSIDENT1", "Workmans", "CheckInsReportedWCCYes"},
    {"M_INSIDENT1", "InvestigatorSignature", "LabelInsInvestigator"},
    {"M_INSIDENT1", "InvestigationDate", "EditInvestigatorDate"},
    {"M_INSIDENT1", "SafetyRemarks", "MemoSafety"},
    {"M_INSIDENT1", "SafetyDate", "EditSafetyDate"},
    {"M_INSIDENT1", "OfficialDate", "EditOfficialDate"},
    {"M_INSIDENT1", "OfficialComments", "EditOfficialComments"},
    {"M_INSIDENT1", "RootCause", "cbRootCause"},
    {"M_INSIDENT1", "PoliceReported", "RadioInsPoliceYes"},
    {"M_INSIDENT2", "ProblemDescription", "ComboInsProblem"},
    {"M_INSIDENT2", "PropertyText", "MemoInsPropertyDamaged"},
    {"M_INSIDENT2", "EstimatedLoss", "EditInsEstimatedLoss"},
    {"M_INSIDENT2", "WhereToInspect", "MemoInsWhereInspected"},
    {"M_INSIDENT2", "Description", "MemoInsProblem"},
    {"M_INSIDENT2", "Analysis1", "MemoAnalysis1"},
    {"M_INSIDENT2", "Analysis2", "MemoAnalysis2"},
    {"M_INSIDENT2", "LOCATIONID", "ComboLoc"},
    {"M_INSIDENT2", "MemoDeliberate", "MemoDeliberate"},
    {"M_INSIDENT2", "MemoReckless", "MemoReckless"},
    {"M_INSIDENT2", "MemoDrunk", "MemoDrunk"},
    {"M_INSIDENT2", "MemoSuitable", "MemoSuitable"},
    {"M_INSIDENT2", "MemoWorkman", "MemoWorkman"},
    {"M_INSIDENT2", "ProblemDescription2", "ComboInsProblemChild"},
    {"M_INSIDENT2", "LocationID2", "ComboLocChild"},
    {"M_INSIDENT3", "Prevention", "MemoPrevention"},
    {"M_INSIDENT3", "PreventionWhen", "EditPreventionWhen"},
    {"M_INSIDENT3", "ActionTaken", "MemoAction"},
    {"M_INSIDENT3", "ActionWhen", "EditActionWhen"},
    {"M_INSIDENT3", "Directions", "CheckDirectionsYes"},
    {"M_INSIDENT3", "Reckless", "CheckRecklessYes"},
    {"M_INSIDENT3", "Drunkenness", "CheckDrunkennessYes"},
    {"M_INSIDENT3", "ProtectiveEquipment", "CheckProtectiveEquipmentYes"},
    {"M_INSIDENT3", "ProtectiveFail", "CheckProtectiveFailYes"},
    {"M_INSIDENT3", "ProtectiveFailExplanation", "MemoProtectiveFailExplanation"},
    {"M_INSIDENT3", "PhysicalDefect", "CheckPhysicalDefectYes"},
    {"M_INSIDENT5", "EsculationDate", "LabelEscalationDate"},
};

} // namespace

// Runs in the constructor's initialiser list, before the base class is built, so it must not touch
// any member of the form.
TEditorFamily TfrmUpdInsident::family()
{
    return EditorFamilyOf(EventFamily::Incident);
}

// Order matters in three stages: widgets are built, then put into PageControl, then registered
// with the base class and connected. Registration and connections take the member pointers as they
// stand at that moment, so a widget made later would be passed on before it exists.
TfrmUpdInsident::TfrmUpdInsident(QWidget *parent) : TEventEditor(family(), parent)
{
    setObjectName(QStringLiteral("frmUpdInsident"));
    setWindowTitle(QStringLiteral("Insident"));
    Platform::maximize(this);
    // Holds the number of the loaded event type as text, set by loadMainRow. It has the form as
    // parent and stands in no layout, so it is hidden rather than placed.
    LabelType = named(new QLabel(this), "LabelType");
    LabelType->hide();

    // buildInvestigation1 assigns m_investigationBlock and buildInvestigation2 appends to it. With
    // those two swapped, the assignment would throw away the five questions of "Investigation 2"
    // and applyRights would no longer lock or open them.
    buildCaptured1();
    buildCaptured2();
    buildCaptured3();
    buildInvestigation1();
    buildInvestigation2();
    buildInvestigator();
    buildCosting();
    buildAction();
    TabSheet8 = named(new QWidget, "TabSheet8");
    (new QVBoxLayout(TabSheet8))->addWidget(PanelTimeLines);
    // QWidget::layout() returns the plain QLayout, which has no addStretch. An expanding spacer
    // does the same job and keeps the time lines at the top of the page.
    TabSheet8->layout()->addItem(
        new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The page order the checks and the tests rely on.
    PageControl->addTab(TabSheetCaptured1, QStringLiteral("Captured Info (1)"));
    PageControl->addTab(Captured2, QStringLiteral("Captured Info (2)"));
    PageControl->addTab(TabSheet3, QStringLiteral("Captured Info (3)"));
    PageControl->addTab(InvestigatorTabSheet, QStringLiteral("Investigation 1"));
    PageControl->addTab(TabSheet1, QStringLiteral("Investigation 2"));
    PageControl->addTab(TabSheet5, QStringLiteral("Investigator and Comm"));
    PageControl->addTab(TabSheet2, QStringLiteral("Costing"));
    // The file slots live in the event's M_INSIDENT3 row, found by INSIDENT_ID, and saveStatements
    // later writes them through Attachments->SaveStatement. The region and site labels given here
    // are the hidden ones that hold the codes, not the visible descriptions. The labels are passed
    // as pointers, so the pages that create them must have been built.
    TAttachmentConfig attachments;
    attachments.SlotTable = QStringLiteral("M_INSIDENT3");
    attachments.KeyColumn = QStringLiteral("INSIDENT_ID");
    attachments.RegionLabel = LabelInsRegion;
    attachments.SiteLabel = LabelInsSite;
    attachments.SecureViewers = {LabelInsInvestigator, LabelOfficial2};
    attachments.SecureDialogOfItsOwn = true;
    attachments.SecureUpdateButtonName = QStringLiteral("SpeedButton3");
    attachments.PageName = QStringLiteral("TabSheet6");
    // Created after Costing was added to PageControl and before Action is, so that a page it
    // appends stands between those two. Moving this line would change the page order.
    Attachments = new TEditorAttachments(this, PageControl, attachments);
    TabSheet6 = Attachments->PageAddendum;
    // The coloured panel holds the page's two inner pages.
    Panel6 = named(new QWidget, "Panel6");
    auto *panel6Layout = new QVBoxLayout(Panel6);
    panel6Layout->setContentsMargins(0, 0, 0, 0);
    // Taking a widget out of a layout neither deletes nor hides it. The inner pages go from the
    // attachment page's own layout into Panel6, and Panel6 then takes their place, so the colour
    // registered further down has a panel around them to apply to.
    TabSheet6->layout()->removeWidget(Attachments->PageControlAddendum);
    panel6Layout->addWidget(Attachments->PageControlAddendum);
    TabSheet6->layout()->addWidget(Panel6);
    AddendumUpdateButton = Attachments->AddendumUpdateButton;
    SpeedButton3 = Attachments->SecureUpdateButton;
    // Needs AddendumUpdateButton, set just above: the page to rearrange is found as that button's
    // parent.
    arrangeSlotPanels();
    PageControl->addTab(OICTabSheet, QStringLiteral("Action"));
    PageControl->addTab(TabSheet8, QStringLiteral("Time Lines"));

    // The four combos form two parent and child pairs, one for the location and one for the
    // classification. showInvestigation1 hands the stored codes to this object, and the signals
    // that tell it about a new parent choice are connected at the end of this constructor.
    codeLists = new EditorFields::TCodeLists(ComboLoc, ComboLocChild, ComboInsProblem,
                                             ComboInsProblemChild, this);
    // The role flags are handed over by address and read later by checkSave and applyRights. Both
    // therefore depend on the flags being settled for the loaded event before they run.
    addPerson(LabelInsInvestigator, &IsInvestigator, QStringLiteral("M_INSIDENT1"),
              QStringLiteral("Investigator"));
    addPerson(LabelOfficial, &IsOfficial, QStringLiteral("M_INSIDENT1"),
              QStringLiteral("OfficialInCharge"));
    nameColumnFields();
    // CheckUnhappy has no column of its own: ticking it makes readAction store an empty official.
    // OfficialInCharge is therefore named here as the column this choice touches.
    addKeptChoice(CheckUnhappy, QStringLiteral("M_INSIDENT1"),
                  {QStringLiteral("OfficialInCharge")});
    setZoneSiteLabels(LabelRegionDesc, LabelInsRegion, LabelSiteDesc, LabelInsSite,
                      LabelInsInvestigator);
    for (QWidget *page : {TabSheet1, TabSheet5, TabSheet2, InvestigatorTabSheet, TabSheet3,
                          OICTabSheet, TabSheetCaptured1, Captured2})
        addDataPage(page);
    // The addendum's own buttons follow view-only mode by themselves.
    for (QPushButton *button : {InvesUpdateButton, OICUpdateButton})
        addUpdateButton(button);
    for (QWidget *panel :
         {Panel2, static_cast<QWidget *>(GroupBoxAll), static_cast<QWidget *>(GroupBoxNearMiss),
          static_cast<QWidget *>(GroupBox9)})
        addColouredPanel(panel, QStringLiteral("RED"));
    for (QWidget *panel : {Panel3, GroupBox8, Panel4, Panel7, Panel6})
        addColouredPanel(panel, QStringLiteral("ORANGE"));
    addColouredPanel(GroupBox19, QStringLiteral("GREEN"));
    addColouredPanel(Panel5, QStringLiteral("GREEN"));

    // The help text follows the type the list opened the event as.
    disconnect(cmdHelp, &QToolButton::clicked, this, &TEventEditor::cmdHelpClick);
    // The description is read at the moment of the click, so the help follows the event that is
    // loaded then. The base class handler is disconnected first; with both connected, one click
    // would run two help handlers.
    connect(cmdHelp, &QToolButton::clicked, this,
            [this] { EditorFields::ShowEditorHelp(IncidentHelpFile(LabelInsDesc->text())); });
    // A click on the case number explains case numbers.
    LabelCaseNumber->installEventFilter(this);
    // SpeedButton4 on the investigator's page and the hidden GetOfficialButton on the Action page
    // share one handler, so an escalation takes the same path whichever of them starts it.
    connect(SpeedButton4, &QPushButton::clicked, this, &TfrmUpdInsident::GetOfficialButtonClick);
    connect(GetOfficialButton, &QPushButton::clicked, this,
            &TfrmUpdInsident::GetOfficialButtonClick);
    connect(GetInvestigatorButton, &QPushButton::clicked, this,
            &TfrmUpdInsident::GetInvestigatorButtonClick);
    connect(Button2, &QPushButton::clicked, this, &TfrmUpdInsident::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmUpdInsident::Button1Click);
    connect(DASButton, &QPushButton::clicked, this, &TfrmUpdInsident::DASButtonClick);
    connect(BitBtn20, &QPushButton::clicked, this, &TfrmUpdInsident::BitBtn20Click);
    // currentIndexChanged is emitted for changes made by code as well as by the user, so this
    // handler and the next one can also run while a load fills the combos. They must not assume
    // that a person made the choice.
    connect(ComboLoc, &QComboBox::currentIndexChanged, this,
            [this] { codeLists->LocationChanged(); });
    connect(ComboInsProblem, &QComboBox::currentIndexChanged, this,
            [this] { codeLists->ProblemChanged(); });
}

// Goes through ColumnFields row by row. The cost columns are left to addCostFields, which is why
// the array holds a single M_INSIDENT5 row, the escalation date.
void TfrmUpdInsident::nameColumnFields()
{
    for (const TColumnField &row : ColumnFields)
        addFields(QLatin1String(row.table), {{row.column, row.field}});
    addCostFields(QStringLiteral("M_INSIDENT5"));
}

// The complainant fields are locked but still matter to the save: readCaptured1 reads them back
// into the record, so text changed here by code would be stored. EditRating is placed but not
// created in this method, so it has to exist before the call.
void TfrmUpdInsident::buildCaptured1()
{
    TabSheetCaptured1 = named(new QWidget, "TabSheetCaptured1");
    Panel2 = named(new QWidget, "Panel2");
    auto *layout = new QVBoxLayout(Panel2);
    auto *top = new QFormLayout;
    EditCapturedType = lineEdit("EditCapturedType");
    EditorFields::SetEditable(EditCapturedType, false);
    top->addRow(QStringLiteral("Type:"), EditCapturedType);
    top->addRow(QStringLiteral("Rating:"), EditRating);
    layout->addLayout(top);

    auto *details = named(new QGroupBox(QStringLiteral("Complainant Details")), "GroupBox1");
    auto *form = new QFormLayout(details);
    EditInsName = lineEdit("EditInsName", "M_INSIDENT1.ComplainantName");
    EditInsSurname = lineEdit("EditInsSurname", "M_INSIDENT1.ComplainantSurname");
    EditInsTitle = lineEdit("EditInsTitle", "M_INSIDENT1.ComplainantTitle");
    EditInsOccupation = lineEdit("EditInsOccupation", "M_INSIDENT1.ComplainantOccupation");
    EditInsStaffNumber = lineEdit("EditInsStaffNumber", "M_INSIDENT1.StaffNumber");
    EditInsDateAppointed = lineEdit("EditInsDateAppointed", "M_INSIDENT1.DateAppointed");
    EditInsTel = lineEdit("EditInsTel", "M_INSIDENT1.ComplainantTel");
    EditInsCell = lineEdit("EditInsCell", "M_INSIDENT1.ComplainentCell");
    EditInsEmail = lineEdit("EditInsEmail", "M_INSIDENT1.ComplainentEmail");
    EditInsTakenBy = lineEdit("EditInsTakenBy", "M_INSIDENT1.TakenBy");
    form->addRow(QStringLiteral("Name:"), EditInsName);
    form->addRow(QStringLiteral("Surname:"), EditInsSurname);
    form->addRow(QStringLiteral("Title:"), EditInsTitle);
    form->addRow(QStringLiteral("Occupation:"), EditInsOccupation);
    form->addRow(QStringLiteral("Staff Number:"), EditInsStaffNumber);
    form->addRow(QStringLiteral("Date Appointed:"), EditInsDateAppointed);
    form->addRow(QStringLiteral("Tel:"), EditInsTel);
    form->addRow(QStringLiteral("Cell:"), EditInsCell);
    form->addRow(QStringLiteral("E-mail:"), EditInsEmail);
    form->addRow(QStringLiteral("Taken By:"), EditInsTakenBy);
    for (QLineEdit *e :
         {EditInsName, EditInsSurname, EditInsTitle, EditInsOccupation, EditInsStaffNumber,
          EditInsDateAppointed, EditInsTel, EditInsCell, EditInsEmail, EditInsTakenBy})
        EditorFields::SetEditable(e, false);
    layout->addWidget(details);

    auto *site = named(new QGroupBox(QStringLiteral("Site")), "GroupBox2");
    auto *siteForm = new QFormLayout(site);
    LabelRegionDesc = named(new QLabel, "LabelRegionDesc");
    LabelSiteDesc = named(new QLabel, "LabelSiteDesc");
    LabelInsInvestigator = named(new QLabel, "LabelInsInvestigator");
    // The hidden labels hold the zone and site codes, which readCaptured1 puts into the record;
    // the visible labels hold the descriptions looked up from those codes. The hidden pair goes
    // into no layout, so it gets its parent here.
    LabelInsRegion = named(new QLabel(site), "LabelInsRegion");
    LabelInsSite = named(new QLabel(site), "LabelInsSite");
    LabelInsRegion->hide();
    LabelInsSite->hide();
    GetInvestigatorButton =
        named(new QPushButton(QStringLiteral("Investigator")), "GetInvestigatorButton");
    GetInvestigatorButton->setAutoDefault(false);
    siteForm->addRow(QStringLiteral("Zone:"), LabelRegionDesc);
    siteForm->addRow(QStringLiteral("Site:"), LabelSiteDesc);
    siteForm->addRow(GetInvestigatorButton, LabelInsInvestigator);
    layout->addWidget(site);

    // Stands in for the Event group of the next page: applyLayout shows one of the two and hides
    // the other. Its five fields are filled by showCaptured1 and not read back, so the record
    // keeps the loaded values for them.
    GroupBoxNearMiss = named(new QGroupBox, "GroupBoxNearMiss");
    auto *near = new QFormLayout(GroupBoxNearMiss);
    EditDate = lineEdit("EditDate");
    EditReportedBy = lineEdit("EditReportedBy");
    MemoIncidentDetails = memo("MemoIncidentDetails");
    MemoUnderLayingMessage = memo("MemoUnderLayingMessage");
    MemoPrevent = memo("MemoPrevent");
    near->addRow(QStringLiteral("Date ofEvent:"), EditDate);
    near->addRow(QStringLiteral("Reported By:"), EditReportedBy);
    near->addRow(QStringLiteral("Event Details:"), MemoIncidentDetails);
    near->addRow(QStringLiteral("Underlaying Message:"), MemoUnderLayingMessage);
    near->addRow(QStringLiteral("Preventative Action:"), MemoPrevent);
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditDate, EditReportedBy, MemoIncidentDetails, MemoUnderLayingMessage, MemoPrevent})
        EditorFields::SetEditable(w, false);
    layout->addWidget(GroupBoxNearMiss);

    InjuryGroupBox =
        named(new QGroupBox(QStringLiteral("Was injury Sustained?")), "InjuryGroupBox");
    auto *injury = new QHBoxLayout(InjuryGroupBox);
    RadioInjuryYes = named(new QRadioButton(QStringLiteral("Yes")), "RadioInjuryYes");
    RadioInjuryNo = named(new QRadioButton(QStringLiteral("No")), "RadioInjuryNo");
    injury->addWidget(RadioInjuryYes);
    injury->addWidget(RadioInjuryNo);
    // Disabled as a whole, so the answer is for display. It still has effects: applyLayout looks
    // at RadioInjuryNo to choose the layout, and PrintedRecord copies the choice into the printed
    // record.
    InjuryGroupBox->setEnabled(false);
    layout->addWidget(InjuryGroupBox);
    layout->addStretch();
    (new QVBoxLayout(TabSheetCaptured1))->addWidget(scrolled(Panel2));
}

void TfrmUpdInsident::buildCaptured2()
{
    // Everything is added to the form before the locking loop near the end, because adding gives
    // the widgets GroupBoxAll as parent and the loop finds them through that parent. A field added
    // below the loop would stay editable.
    Captured2 = named(new QWidget, "Captured2");
    GroupBoxAll = named(new QGroupBox(QStringLiteral("Event")), "GroupBoxAll");
    auto *form = new QFormLayout(GroupBoxAll);
    EditInsDate = lineEdit("EditInsDate");
    EditInsTime = lineEdit("EditInsTime");
    // Display only: no input mask, whose literals would turn an empty stored
    // time into ":" at the next save.
    form->addRow(QStringLiteral("Date:"), EditInsDate);
    form->addRow(QStringLiteral("Time:"), EditInsTime);

    // Has to run before the next line, which needs PanelInjuryDetails, and before the locking
    // loop, so that the injury fields are among the children found there.
    buildInjuryDetails();
    form->addRow(PanelInjuryDetails);

    EditInsSupervisor = lineEdit("EditInsSupervisor", "M_INSIDENT1.SupervisorReported");
    EditInsSupervisorTel = lineEdit("EditInsSupervisorTel", "M_INSIDENT1.SupervisorTel");
    EditInsSupervisorDate = lineEdit("EditInsSupervisorDate", "M_INSIDENT1.SupervisorDate");
    EditInsSupervisorTime = lineEdit("EditInsSupervisorTime", "M_INSIDENT1.SupervisorTime");
    form->addRow(QStringLiteral("Reported to Supervisor:"), EditInsSupervisor);
    form->addRow(QStringLiteral("Tel:"), EditInsSupervisorTel);
    form->addRow(QStringLiteral("Date:"), EditInsSupervisorDate);
    form->addRow(QStringLiteral("Time:"), EditInsSupervisorTime);
    GroupWork = yesNo(QStringLiteral("Accident relevant/Connected with work"), "GroupWork",
                      "CheckAccidentWorkYes", "CheckAccidentWorkNo", &CheckAccidentWorkYes,
                      &CheckAccidentWorkNo);
    form->addRow(GroupWork);
    MemoInsExperience = memo("MemoInsExperience");
    form->addRow(QStringLiteral("Experience on Process:"), MemoInsExperience);
    EditInsPersons = lineEdit("EditInsPersons");
    EditInsEyeWitness = lineEdit("EditInsEyeWitness", "M_INSIDENT1.Eyewitness");
    EditInsEyeWitnessTel = lineEdit("EditInsEyeWitnessTel", "M_INSIDENT1.EyeWitnessTel");
    EditInsEyewitnessStaffNumber =
        lineEdit("EditInsEyewitnessStaffNumber", "M_INSIDENT1.EyeWitnessStaff");
    form->addRow(QStringLiteral("Number of Persons Involved:"), EditInsPersons);
    form->addRow(QStringLiteral("Eye Witness:"), EditInsEyeWitness);
    form->addRow(QStringLiteral("Tel:"), EditInsEyeWitnessTel);
    form->addRow(QStringLiteral("Staff Number:"), EditInsEyewitnessStaffNumber);
    GroupPolice =
        yesNo(QStringLiteral("Was the case reported to the Police (If a fatality occurred) "),
              "GroupPolice", "RadioInsPoliceYes", "RadioInsPoliceNo", &RadioInsPoliceYes,
              &RadioInsPoliceNo);
    EditInsPoliceStation = lineEdit("EditInsPoliceStation", "M_INSIDENT1.PoliceStation");
    EditInsPoliceRefNo = lineEdit("EditInsPoliceRefNo", "M_INSIDENT1.PoliceRefNo");
    // The two police fields go into the group's own layout rather than into the form. That makes
    // GroupPolice their ancestor, which is what the loop below tests when it leaves them open.
    GroupPolice->layout()->addWidget(EditInsPoliceStation);
    GroupPolice->layout()->addWidget(EditInsPoliceRefNo);
    form->addRow(GroupPolice);
    MemoInsProblem = memo("MemoInsProblem");
    form->addRow(QStringLiteral("Describe how event occured:"), MemoInsProblem);

    // The captured facts are read only here; the police group is not locked.
    const QList<QWidget *> all = GroupBoxAll->findChildren<QWidget *>();
    // findChildren goes down through the levels, so fields inside nested groups are met as well.
    // Group boxes and the injury panel are passed over because disabling a container takes its
    // contents with it. For example, CheckFirstAidYes is locked, while RadioInsPoliceYes is
    // skipped as a child of GroupPolice.
    for (QWidget *w : all) {
        if (w == GroupPolice || GroupPolice->isAncestorOf(w) || qobject_cast<QGroupBox *>(w) ||
            w == PanelInjuryDetails)
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) ||
            qobject_cast<QComboBox *>(w) || qobject_cast<QRadioButton *>(w))
            EditorFields::SetEditable(w, false);
    }
    EditorFields::AttachLargeViewAlways(MemoInsExperience, QStringLiteral("Experience on Process"));
    (new QVBoxLayout(Captured2))->addWidget(scrolled(GroupBoxAll));
}

// Body part, effect, treatment and the four groups of an injury.
void TfrmUpdInsident::buildInjuryDetails()
{
    // A panel of its own lets applyLayout hide the injury part through InjuryDetails and leave the
    // rest of the Event group in view.
    PanelInjuryDetails = named(new QWidget, "PanelInjuryDetails");
    auto *injury = new QFormLayout(PanelInjuryDetails);
    injury->setContentsMargins(0, 0, 0, 0);
    ComboInsBodyPart = named(new QComboBox, "ComboInsBodyPart");
    // Editable so that a stored text outside this list can be shown. On a fixed list
    // setCurrentText does nothing when no entry matches, and readCaptured2 would then read back
    // whichever entry happened to stand there. ComboInsEffect is editable on the same ground.
    ComboInsBodyPart->setEditable(true);
    ComboInsBodyPart->addItems({"Head /Neck", "Eye", "Trunk", "Finger", "Hand", "Arm", "Foot",
                                "Leg", "Internal", "Multiple"});
    ComboInsEffect = named(new QComboBox, "ComboInsEffect");
    ComboInsEffect->setEditable(true);
    ComboInsEffect->addItems({"Sprains / Strains", "Contusion / Wounds", "Fractures", "Burns",
                              "Electric Shock", "Asphyxiation", "Unconsciousness", "Poisoning",
                              "Amputation", "Multiple"});
    // The two descriptions are filled by showCaptured2 and have no counterpart in readCaptured2,
    // so a saved record carries them as they were loaded.
    MemoBodypart = memo("MemoBodypart");
    MemoEffect = memo("MemoEffect");
    EditInsHospital = lineEdit("EditInsHospital", "M_INSIDENT1.HospitalTreatment");
    EditInsDoctor = lineEdit("EditInsDoctor", "M_INSIDENT1.Doctor");
    injury->addRow(QStringLiteral("Body Part:"), ComboInsBodyPart);
    injury->addRow(QString(), MemoBodypart);
    injury->addRow(QStringLiteral("Effect On Person:"), ComboInsEffect);
    injury->addRow(QString(), MemoEffect);
    injury->addRow(QStringLiteral("Hospital:"), EditInsHospital);
    injury->addRow(QStringLiteral("Doctor:"), EditInsDoctor);
    GroupFirstAid =
        yesNo(QStringLiteral("First Aid Treatment"), "GroupFirstAid", "CheckFirstAidYes",
              "CheckFirstAidNo", &CheckFirstAidYes, &CheckFirstAidNo);
    injury->addRow(GroupFirstAid);
    GroupCeased = named(new QGroupBox(QStringLiteral("Ceased Work")), "GroupCeased");
    auto *ceased = new QHBoxLayout(GroupCeased);
    RadioCeasedYes = named(new QRadioButton(QStringLiteral("Yes")), "RadioCeasedYes");
    RadioCeasedNo = named(new QRadioButton(QStringLiteral("No")), "RadioCeasedNo");
    EditInsDateCeased = lineEdit("EditInsDateCeased");
    EditInsTimeCeased = lineEdit("EditInsTimeCeased");
    for (QWidget *w : std::initializer_list<QWidget *>{RadioCeasedYes, RadioCeasedNo,
                                                       EditInsDateCeased, EditInsTimeCeased})
        ceased->addWidget(w);
    // The pair is no input: readCaptured2 takes the date and time beside it and leaves the buttons
    // out.
    RadioCeasedYes->setEnabled(false);
    RadioCeasedNo->setEnabled(false);
    injury->addRow(GroupCeased);
    GroupDMP = yesNo(QStringLiteral("Was the event reported to Department of Labour"), "GroupDMP",
                     "CheckInsReportedDMPYes", "CheckInsReportedDMPNo", &CheckInsReportedDMPYes,
                     &CheckInsReportedDMPNo);
    GroupWCC = yesNo(QStringLiteral("Was event reported to Workmen's Compensation Commissioner"),
                     "GroupWCC", "CheckInsReportedWCCYes", "CheckInsReportedWCCNo",
                     &CheckInsReportedWCCYes, &CheckInsReportedWCCNo);
    injury->addRow(GroupDMP);
    injury->addRow(GroupWCC);
}

void TfrmUpdInsident::buildCaptured3()
{
    // The six fields are locked here and read back by readCaptured3. The loop below names them one
    // by one, so a field added to this page must be added to it too, unlike on the Event page,
    // where the loop finds the fields by itself.
    TabSheet3 = named(new QWidget, "TabSheet3");
    GroupBox9 = named(new QGroupBox(QStringLiteral("Property Damage / Loss")), "GroupBox9");
    auto *form = new QFormLayout(GroupBox9);
    MemoInsPropertyDamaged = memo("MemoInsPropertyDamaged");
    EditInsEstimatedLoss = lineEdit("EditInsEstimatedLoss");
    EditInsReportedBy = lineEdit("EditInsReportedBy", "M_INSIDENT2.IncidentReportedBy");
    EditInsReportedDate = lineEdit("EditInsReportedDate", "M_INSIDENT2.IncidentReportedDate");
    EditInspersonInControl = lineEdit("EditInspersonInControl", "M_INSIDENT2.PersonInControlItem");
    MemoInsWhereInspected = memo("MemoInsWhereInspected");
    form->addRow(QStringLiteral("Property damaged and nature of damage / Loss:"),
                 MemoInsPropertyDamaged);
    form->addRow(QStringLiteral("Estimated cost of damage/loss:"), EditInsEstimatedLoss);
    form->addRow(QStringLiteral("Event reported by:"), EditInsReportedBy);
    form->addRow(QStringLiteral("Date:"), EditInsReportedDate);
    form->addRow(QStringLiteral("Person in Control of Item:"), EditInspersonInControl);
    form->addRow(QStringLiteral("Where can Item be inspected:"), MemoInsWhereInspected);
    for (QWidget *w : std::initializer_list<QWidget *>{
             MemoInsPropertyDamaged, EditInsEstimatedLoss, EditInsReportedBy, EditInsReportedDate,
             EditInspersonInControl, MemoInsWhereInspected})
        EditorFields::SetEditable(w, false);
    EditorFields::AttachLargeViewAlways(MemoInsPropertyDamaged,
                                        QStringLiteral("Property Damaged and Nature"));
    (new QVBoxLayout(TabSheet3))->addWidget(GroupBox9);
}

void TfrmUpdInsident::buildInvestigation1()
{
    // Each row without a caption holds the child of the combo above it. The four combos are left
    // empty here, as their entries come from codeLists, which the constructor creates once the
    // pages exist.
    InvestigatorTabSheet = named(new QWidget, "InvestigatorTabSheet");
    Panel3 = named(new QWidget, "Panel3");
    auto *form = new QFormLayout(Panel3);
    ComboInsProblem = named(new QComboBox, "ComboInsProblem");
    ComboInsProblemChild = named(new QComboBox, "ComboInsProblemChild");
    ComboLoc = named(new QComboBox, "ComboLoc");
    ComboLocChild = named(new QComboBox, "ComboLocChild");
    form->addRow(QStringLiteral("Classification:"), ComboInsProblem);
    form->addRow(QString(), ComboInsProblemChild);
    form->addRow(QStringLiteral("Location:"), ComboLoc);
    form->addRow(QString(), ComboLocChild);

    // Joins a finished memo to its spell button and long-text behaviour and adds both as one row.
    // The caption is the full question on the form; the title is the shorter heading passed to
    // AttachLongTextField. The memos are created before the calls because the helper takes the
    // widget itself, not a place to store it.
    auto longField = [&](QTextEdit *field, const char *button, const QString &caption,
                         const QString &title) {
        auto *spell = spellButton(button);
        EditorFields::AttachLongTextField(field, title, spell, true);
        form->addRow(new QLabel(caption), withButton(field, spell));
    };
    MemoAnalysis1 = memo("MemoAnalysis1");
    MemoAnalysis2 = memo("MemoAnalysis2");
    MemoPrevention = memo("MemoPrevention");
    MemoAction = memo("MemoAction");
    longField(MemoAnalysis1, "BitBtn2",
              QStringLiteral("What acts, Failure to act and/or conditions \n"
                             "contributed most directly to this incident"),
              QStringLiteral("What contributed most directly to this incident"));
    longField(MemoAnalysis2, "BitBtn3",
              QStringLiteral("What are the basic or  fundamental reasons for \n"
                             "the existence of these acts and/or conditions"),
              QStringLiteral("What are the basic for the existence of these acts"));
    longField(MemoPrevention, "BitBtn5",
              QStringLiteral("Prevention: What action taken to prevent recurrence \n"
                             "of above does Supervisor recommend"),
              QStringLiteral("Prevention"));
    EditPreventionWhen = datePicker("EditPreventionWhen");
    EditPreventionWhom = lineEdit("EditPreventionWhom", "M_INSIDENT3.PreventionWhom");
    // Button2 belongs to the prevention row and Button1 to the action row below. The numbers run
    // against the order on the page, and the click handlers follow this pairing.
    Button2 = button(nullptr, "Button2", QStringLiteral("Find Employee"));
    form->addRow(QStringLiteral("When:"),
                 whenRow(EditPreventionWhen, "SpinButton4", EditPreventionWhom, Button2, Panel3));
    longField(MemoAction, "BitBtn4", QStringLiteral("Action taken by Supervisor in charge"),
              QStringLiteral("Action taken by Supervisor"));
    EditActionWhen = datePicker("EditActionWhen");
    EditActionWhom = lineEdit("EditActionWhom", "M_INSIDENT3.ActionWhom");
    Button1 = button(nullptr, "Button1", QStringLiteral("Find Employee"));
    form->addRow(QStringLiteral("When:"),
                 whenRow(EditActionWhen, "SpinButton5", EditActionWhom, Button1, Panel3));

    GroupBox16 = yesNo(QStringLiteral("Did the worker have any physical defect or suffer from any "
                                      "disease prior to accident, which could be related to his "
                                      "injury"),
                       "GroupBox16", "CheckPhysicalDefectYes", "CheckPhysicalDefectNo",
                       &CheckPhysicalDefectYes, &CheckPhysicalDefectNo);
    form->addRow(GroupBox16);
    // Creates MemoProtectiveFailExplanation and ComboBoxDis, which the list below contains, so
    // this call cannot move behind that list.
    buildDisablementPanel();
    form->addRow(Panel11);

    // What applyRights opens for the investigator of an open event. This plain assignment drops
    // earlier content, and buildInvestigation2 appends its own widgets afterwards. A new input on
    // this page has to be entered here to follow the rights.
    m_investigationBlock = {ComboInsProblem,
                            ComboInsProblemChild,
                            ComboLoc,
                            ComboLocChild,
                            MemoAnalysis1,
                            MemoAnalysis2,
                            MemoPrevention,
                            EditPreventionWhen,
                            EditPreventionWhom,
                            MemoAction,
                            EditActionWhen,
                            EditActionWhom,
                            CheckPhysicalDefectYes,
                            CheckPhysicalDefectNo,
                            MemoProtectiveFailExplanation,
                            ComboBoxDis};
    (new QVBoxLayout(InvestigatorTabSheet))->addWidget(scrolled(Panel3));
}

// The worker's explanation and the expected disablement.
void TfrmUpdInsident::buildDisablementPanel()
{
    // applyLayout first shows or hides the whole panel together with the physical defect question
    // and then switches its direct children once more through Panel11Contents. What is added here
    // should therefore be a direct child or sit in a row widget that is one, as the memo does.
    Panel11 = named(new QWidget, "Panel11");
    auto *panel = new QFormLayout(Panel11);
    MemoProtectiveFailExplanation = memo("MemoProtectiveFailExplanation");
    auto *spell = spellButton("BitBtn6");
    EditorFields::AttachLongTextField(MemoProtectiveFailExplanation, QStringLiteral("Explanation"),
                                      spell, true);
    panel->addRow(new QLabel(QStringLiteral("(If \"Yes\", His explanation")),
                  withButton(MemoProtectiveFailExplanation, spell));
    panel->addRow(new QLabel(QStringLiteral("(max 2500 Characters)")));
    ComboBoxDis = named(new QComboBox, "ComboBoxDis");
    ComboBoxDis->setEditable(true);
    ComboBoxDis->addItems({"Did not cease", "0 - 13 Days", ">0 - 1 Days", ">2 - 4 weeks",
                           ">4 - 16 weeks", ">16 - 52 weeks", "> 52 weeks or permanent disablement",
                           "Killed"});
    // The combo takes free text besides its fixed entries, which is why it is given the column its
    // text is stored in.
    Lookup::limitToColumn(ComboBoxDis, "M_INSIDENT3.DisablementPeriod");
    panel->addRow(new QLabel(QStringLiteral("Expected period of disablement")), ComboBoxDis);
}

void TfrmUpdInsident::buildInvestigation2()
{
    TabSheet1 = named(new QWidget, "TabSheet1");
    GroupBox8 = named(new QWidget, "GroupBox8");
    auto *layout = new QVBoxLayout(GroupBox8);
    // Builds one question: the Yes/No pair, a memo for the reason and its spell button. The member
    // pointers come in by address and are set here, and the three inputs go straight into
    // m_investigationBlock, so a question added through this helper follows the investigator's
    // rights. It still has to be added to showInvestigation2 and readInvestigation2 to be loaded
    // and saved.
    auto group = [&](const QString &title, const char *groupName, const char *yes, const char *no,
                     QRadioButton **yesRadio, QRadioButton **noRadio, QTextEdit **field,
                     const char *memoName, const char *button, const QString &viewTitle) {
        QGroupBox *box = yesNo(title, groupName, yes, no, yesRadio, noRadio);
        *field = memo(memoName);
        auto *spell = spellButton(button);
        // These memos are held to 100 characters, so limit, large view, spell button and
        // underlining are attached one by one in place of the AttachLongTextField call the long
        // fields use.
        EditorFields::AttachLengthLimit(*field, 100);
        EditorFields::AttachLargeView(*field, viewTitle);
        EditorFields::AttachSpellButton(spell, *field);
        UnderlineMisspellings(*field);
        box->layout()->addWidget(withButton(*field, spell));
        layout->addWidget(box);
        m_investigationBlock << *yesRadio << *noRadio << *field;
    };
    group(QStringLiteral("Deliberate non-compliance with directions"), "GroupBox10",
          "CheckDirectionsYes", "CheckDirectionsNo", &CheckDirectionsYes, &CheckDirectionsNo,
          &MemoDeliberate, "MemoDeliberate", "BitBtn9",
          QStringLiteral("Deliberate non-compliance with directions"));
    group(QStringLiteral("Reckless disregard of any Law of Regulation designed to prevent "
                         "accidents"),
          "GroupBox11", "CheckRecklessYes", "CheckRecklessNo", &CheckRecklessYes, &CheckRecklessNo,
          &MemoReckless, "MemoReckless", "BitBtn13",
          QStringLiteral("Reckless disregard of any Law of Regulation"));
    group(QStringLiteral("Drunkenness"), "GroupBox12", "CheckDrunkennessYes", "CheckDrunkennessNo",
          &CheckDrunkennessYes, &CheckDrunkennessNo, &MemoDrunk, "MemoDrunk", "BitBtn12",
          QStringLiteral("Drunkenness"));
    group(QStringLiteral("Was suitable protective equipment available prior to the accidents"),
          "GroupBox13", "CheckProtectiveEquipmentYes", "CheckProtectiveEquipmentNo",
          &CheckProtectiveEquipmentYes, &CheckProtectiveEquipmentNo, &MemoSuitable, "MemoSuitable",
          "BitBtn11",
          QStringLiteral("Was suitable protective equipment available prior to the accidents"));
    group(QStringLiteral("Did workman fail to use protective equipment"), "GroupBox14",
          "CheckProtectiveFailYes", "CheckProtectiveFailNo", &CheckProtectiveFailYes,
          &CheckProtectiveFailNo, &MemoWorkman, "MemoWorkman", "BitBtn10",
          QStringLiteral("Did workman fail to use protective equipment"));
    layout->addStretch();
    (new QVBoxLayout(TabSheet1))->addWidget(scrolled(GroupBox8));
}

// GroupRating and GroupRatingCountDown are placed here but not created, so they must exist before
// this runs. Both parts of an escalation show on this page, the official's name in LabelOfficial2
// and the date in LabelEscalationDate.
void TfrmUpdInsident::buildInvestigator()
{
    TabSheet5 = named(new QWidget, "TabSheet5");
    Panel4 = named(new QWidget, "Panel4");
    auto *form = new QFormLayout(Panel4);
    EditInvestigatorDate = datePicker("EditInvestigatorDate");
    auto *investigated = new QHBoxLayout;
    investigated->addWidget(EditInvestigatorDate);
    investigated->addWidget(
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton1"), EditInvestigatorDate, Panel4));
    form->addRow(QStringLiteral("Investigation Date:"), investigated);
    MemoSafety = memo("MemoSafety");
    auto *spell = spellButton("BitBtn7");
    EditorFields::AttachLongTextField(MemoSafety, QStringLiteral("Committee Remarks"), spell, true);
    form->addRow(QStringLiteral("Committee Remarks:"), withButton(MemoSafety, spell));
    EditSafetySignature = lineEdit("EditSafetySignature", "M_INSIDENT1.SafetySignature");
    form->addRow(QStringLiteral("Committee Chairperson Name:"), EditSafetySignature);
    EditSafetyDate = datePicker("EditSafetyDate");
    auto *safety = new QHBoxLayout;
    safety->addWidget(EditSafetyDate);
    safety->addWidget(
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton2"), EditSafetyDate, Panel4));
    form->addRow(QStringLiteral("Date:"), safety);
    // Carries InvestigatorSignature from load to save unseen. It stands in no layout, so the
    // parent is set by hand; a widget without a parent would be a window of its own and would not
    // be deleted with the form.
    EditInvestigatorSignature =
        lineEdit("EditInvestigatorSignature", "M_INSIDENT1.InvestigatorSignature");
    EditInvestigatorSignature->setParent(Panel4);
    EditInvestigatorSignature->hide();

    GroupBox19 = named(new QGroupBox(QStringLiteral("Official In Charge")), "GroupBox19");
    auto *official = new QHBoxLayout(GroupBox19);
    LabelOfficial2 = named(new QLabel, "LabelOfficial2");
    SpeedButton4 = named(new QPushButton(QStringLiteral("Escalate")), "SpeedButton4");
    SpeedButton4->setAutoDefault(false);
    official->addWidget(LabelOfficial2, 1);
    official->addWidget(SpeedButton4);
    form->addRow(GroupBox19);
    LabelEscalationDate = named(new QLabel, "LabelEscalationDate");
    form->addRow(QStringLiteral("Escalation Date:"), LabelEscalationDate);

    GroupInvesType =
        named(new QGroupBox(QStringLiteral("Type Change (ONLY ONCE)")), "GroupInvesType");
    auto *type = new QFormLayout(GroupInvesType);
    ComboInvesChangeType = named(new QComboBox, "ComboInvesChangeType");
    // saveStatements works the new type out from the text of this combo. NoInsert keeps Enter from
    // adding typed text to the list, and without the completer Qt does not finish a half-typed
    // text into an entry the user did not choose.
    ComboInvesChangeType->setEditable(true);
    ComboInvesChangeType->setInsertPolicy(QComboBox::NoInsert);
    ComboInvesChangeType->setCompleter(nullptr);
    MemoInvesChangeType = memo("MemoInvesChangeType");
    auto *typeSpell = spellButton("BitBtn19");
    EditorFields::AttachLengthLimit(MemoInvesChangeType, 100);
    EditorFields::AttachLargeView(MemoInvesChangeType, QStringLiteral("Reason"));
    EditorFields::AttachSpellButton(typeSpell, MemoInvesChangeType);
    type->addRow(ComboInvesChangeType);
    type->addRow(QStringLiteral("Reason"), withButton(MemoInvesChangeType, typeSpell));
    type->addRow(new QLabel(QStringLiteral("(max 100 Characters)")));
    form->addRow(GroupInvesType);
    form->addRow(GroupRating);
    BitBtn20 = named(new QPushButton(QStringLiteral("Spawn into Another Event")), "BitBtn20");
    BitBtn20->setAutoDefault(false);
    form->addRow(BitBtn20);
    form->addRow(GroupRatingCountDown);
    cbRootCause = named(new QCheckBox(QStringLiteral("Root cause")), "cbRootCause");
    form->addRow(cbRootCause);
    InvesUpdateButton = named(new QPushButton(QStringLiteral("Update")), "InvesUpdateButton");
    form->addRow(InvesUpdateButton);
    // applyRights locks this block for a user who is the official and not the investigator, and
    // once the event is no longer open. The hidden signature field is in the list so that it
    // changes state with the visible ones.
    m_committeeBlock = {EditInvestigatorDate, MemoSafety, EditSafetySignature, EditSafetyDate,
                        EditInvestigatorSignature};
    (new QVBoxLayout(TabSheet5))->addWidget(scrolled(Panel4));
}

void TfrmUpdInsident::buildCosting()
{
    TabSheet2 = named(new QWidget, "TabSheet2");
    Panel7 = named(new QWidget, "Panel7");
    auto *layout = new QVBoxLayout(Panel7);
    GroupBox21 = named(new QGroupBox(QStringLiteral("Costs  (Values in Rands)")), "GroupBox21");
    auto *costs = new QVBoxLayout(GroupBox21);
    LabelTotalCost = named(new QLabel, "LabelTotalCost");
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total Costs: R")));
    total->addWidget(LabelTotalCost, 1);
    costs->addLayout(total);
    // Makes one cost: the amount, its explanation and a spell button. The form is returned so that
    // the Material group can take an extra row; the other three calls ignore it.
    auto group = [&](const QString &title, QLineEdit **edit, const char *editName,
                     QTextEdit **field, const char *memoName, const char *button,
                     const QString &viewTitle) {
        auto *box = new QGroupBox(title);
        auto *form = new QFormLayout(box);
        *edit = lineEdit(editName);
        *field = memo(memoName);
        auto *spell = spellButton(button);
        EditorFields::AttachLongTextField(*field, viewTitle, spell, true);
        form->addRow(QStringLiteral("R"), *edit);
        form->addRow(withButton(*field, spell));
        costs->addWidget(box);
        return form;
    };
    group(QStringLiteral("Labour"), &EditLabourCost, "EditLabourCost", &MemoLabourCost,
          "MemoLabourCost", "BitBtn14", QStringLiteral("Labour Costs"));
    group(QStringLiteral("Injury"), &EditInjuryCost, "EditInjuryCost", &MemoInjuryCost,
          "MemoInjuryCost", "BitBtn15", QStringLiteral("Injury Cost"));
    QFormLayout *material =
        group(QStringLiteral("Material"), &EditMaterialCost, "EditMaterialCost", &MemoMaterialCost,
              "MemoMaterialCost", "BitBtn16", QStringLiteral("Material Cost"));
    EditUnits = lineEdit("EditUnits");
    // Row 0 holds the amount and row 1 the memo, so inserting at 1 puts the number of units
    // between them and moves the memo to row 2.
    material->insertRow(1, QStringLiteral("Number of Units:"), EditUnits);
    group(QStringLiteral("Damage"), &EditDamageCost, "EditDamageCost", &MemoDamageCost,
          "MemoDamageCost", "BitBtn17", QStringLiteral("Damage Cost"));
    // The amounts go in as labour, material, damage, injury, which is not their order on the page
    // (labour, injury, material, damage). SetMemos below uses the same order as this list;
    // changing one without the other would pair an explanation with the wrong amount.
    Costs = new EditorFields::TCostBlock(
        {EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost}, EditUnits,
        LabelTotalCost, this);
    Costs->SetMemos({MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost});
    layout->addWidget(GroupBox21);
    layout->addStretch();
    (new QVBoxLayout(TabSheet2))->addWidget(scrolled(Panel7));
}

void TfrmUpdInsident::arrangeSlotPanels()
{
    // The "Normal" page in three panels: the boxes with their headings, the
    // Show buttons, and the attach and Delete buttons.
    QWidget *normal = AddendumUpdateButton->parentWidget();
    // Collected before the panels are made, while the page's own headings are its direct children.
    // The search stays on that one level, so labels inside nested widgets are not taken for
    // headings.
    const QList<QLabel *> headings =
        normal->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    // Deleting a layout leaves its widgets alive as children of the page, and a widget must lose
    // its old layout before it can take a new one. From here on each widget of the page has to be
    // placed again, or it keeps its old position without being managed.
    delete normal->layout();
    Panel8 = named(new QWidget(normal), "Panel8");
    Panel9 = named(new QWidget(normal), "Panel9");
    Panel10 = named(new QWidget(normal), "Panel10");
    auto *boxes = new QGridLayout(Panel8);
    auto *shows = new QGridLayout(Panel9);
    auto *files = new QGridLayout(Panel10);
    for (QGridLayout *grid : {boxes, shows, files})
        grid->setContentsMargins(0, 0, 0, 0);
    for (int column = 0; column < headings.size(); ++column)
        boxes->addWidget(headings.at(column), 0, column);
    // Blank headings and one row height keep the slots of the three panels
    // on one line.
    shows->addWidget(new QLabel(Panel9), 0, 0);
    files->addWidget(new QLabel(Panel10), 0, 0);
    // Boxes and buttons differ in height, and three separate grids would size their rows
    // independently. The larger of the two hints becomes the minimum in all three grids: hints of
    // 24 and 28 give rows of at least 28 everywhere, so a slot's box and buttons stay level.
    const int rowHeight = qMax(Attachments->EditFile[0]->sizeHint().height(),
                               Attachments->Show[0]->sizeHint().height());
    for (QGridLayout *grid : {boxes, shows, files})
        for (int row = 1; row <= 10; ++row)
            grid->setRowMinimumHeight(row, rowHeight);
    // Row 0 holds the headings, so slot i goes to row i + 1: slot 0 to row 1, slot 9 to row 10.
    // These are the ten rows given a minimum height above.
    for (int i = 0; i < 10; ++i) {
        const int row = i + 1;
        boxes->addWidget(Attachments->EditDesc[i], row, 0);
        boxes->addWidget(Attachments->EditFile[i], row, 1);
        shows->addWidget(Attachments->Show[i], row, 0);
        files->addWidget(Attachments->GetFile[i], row, 0);
        files->addWidget(Attachments->Del[i], row, 1);
    }
    boxes->setColumnStretch(0, 1);
    boxes->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(normal);
    auto *panels = new QHBoxLayout;
    panels->addWidget(Panel8, 1, Qt::AlignTop);
    panels->addWidget(Panel9, 0, Qt::AlignTop);
    panels->addWidget(Panel10, 0, Qt::AlignTop);
    layout->addLayout(panels);
    layout->addWidget(AddendumUpdateButton, 0, Qt::AlignRight);
    layout->addStretch(1);
}

// Besides the official's fields this page holds parts that act rather than store: sending back,
// closing, printing, the DAS request and spawning. GroupClose, LabelDASReq and GroupSpawn are
// placed but not created here, so they have to exist before the call.
void TfrmUpdInsident::buildAction()
{
    OICTabSheet = named(new QWidget, "OICTabSheet");
    Panel5 = named(new QWidget, "Panel5");
    auto *layout = new QVBoxLayout(Panel5);
    auto *group = named(new QGroupBox(QStringLiteral("Official In Charge")), "GroupBox17");
    auto *form = new QFormLayout(group);
    LabelOfficial = named(new QLabel, "LabelOfficial");
    // Hidden, yet connected in the constructor and enabled or disabled by applyRights. The
    // Escalate button the user sees is SpeedButton4 on the investigator's page.
    GetOfficialButton =
        named(new QPushButton(QStringLiteral("Escalate"), group), "GetOfficialButton");
    GetOfficialButton->setAutoDefault(false);
    GetOfficialButton->hide();
    form->addRow(LabelOfficial);
    EditOfficialDate = datePicker("EditOfficialDate");
    SpinButton3 =
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton3"), EditOfficialDate, group);
    auto *date = new QHBoxLayout;
    date->addWidget(EditOfficialDate);
    date->addWidget(SpinButton3);
    form->addRow(QStringLiteral("Date:"), date);
    EditOfficialComments = memo("EditOfficialComments");
    auto *spell = spellButton("BitBtn8");
    EditorFields::AttachLongTextField(EditOfficialComments, QStringLiteral("OIC Comments"), spell,
                                      true);
    form->addRow(QStringLiteral("Underlying Message:"), withButton(EditOfficialComments, spell));
    // Carries OfficialSignature from load to save unseen, in the manner of
    // EditInvestigatorSignature, and gets its parent by hand for the same reason.
    EditOfficialCharge = lineEdit("EditOfficialCharge", "M_INSIDENT1.OfficialSignature");
    EditOfficialCharge->setParent(group);
    EditOfficialCharge->hide();
    layout->addWidget(group);

    auto *back =
        named(new QGroupBox(QStringLiteral("Move case back to investigator")), "GroupBox18");
    // Not stored itself. While it is ticked, readAction puts an empty official into the record and
    // noticeFor has the investigator told with the official's comments. loadMainRow unticks it, so
    // the choice does not pass to the next event.
    CheckUnhappy =
        named(new QCheckBox(QStringLiteral("Unhappy with Investigation. ")), "CheckUnhappy");
    (new QVBoxLayout(back))->addWidget(CheckUnhappy);
    layout->addWidget(back);
    layout->addWidget(GroupClose);

    auto *print = named(new QGroupBox(QStringLiteral("Print Document")), "GroupPrint");
    auto *printLayout = new QVBoxLayout(print);
    // The four choices become children of the print group through its layout, so choosing one
    // releases the others. Preview is the starting choice, and applyLayout returns to it when a
    // chosen Annexure entry gets hidden.
    RadioPreview1 = named(new QRadioButton(QStringLiteral("Preview Document")), "RadioPreview1");
    RadioPrint = named(new QRadioButton(QStringLiteral("Print Document")), "RadioPrint");
    RadioEmail = named(new QRadioButton(QStringLiteral("Email as PDF")), "RadioEmail");
    RadioAnnexure = named(new QRadioButton(QStringLiteral("Annexure 2")), "RadioAnnexure");
    RadioPreview1->setChecked(true);
    BitBtn1 = named(new QPushButton(QStringLiteral("Print As Document")), "BitBtn1");
    BitBtn1->setAutoDefault(false);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioPreview1, RadioPrint, RadioEmail,
                                                       RadioAnnexure, BitBtn1})
        printLayout->addWidget(w);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    layout->addWidget(print);

    auto *das = named(new QGroupBox(QStringLiteral("Do Kavi DAS Request")), "GroupDAS");
    auto *dasLayout = new QHBoxLayout(das);
    DASButton = named(new QPushButton(QStringLiteral("Do DAS Request")), "DASButton");
    DASButton->setAutoDefault(false);
    Button3 = named(new QPushButton(das), "Button3");
    Button3->hide();
    dasLayout->addWidget(new QLabel(QStringLiteral("DAS REQ:")));
    dasLayout->addWidget(LabelDASReq, 1);
    dasLayout->addWidget(DASButton);
    layout->addWidget(das);

    GroupOICType = named(new QGroupBox(QStringLiteral("Type Change (ONLY ONCE)")), "GroupOICType");
    auto *type = new QFormLayout(GroupOICType);
    // Twin of the investigator's combo: showTypeGroups fills both with the same code, and
    // saveStatements reads both by their text. Insert policy and completer are set alike so that
    // the two behave the same.
    ComboOICChangeType = named(new QComboBox, "ComboOICChangeType");
    ComboOICChangeType->setEditable(true);
    ComboOICChangeType->setInsertPolicy(QComboBox::NoInsert);
    ComboOICChangeType->setCompleter(nullptr);
    MemoOICChangeType = memo("MemoOICChangeType");
    auto *typeSpell = spellButton("BitBtn18");
    EditorFields::AttachLengthLimit(MemoOICChangeType, 100);
    EditorFields::AttachLargeView(MemoOICChangeType, QStringLiteral("OIC Reason"));
    EditorFields::AttachSpellButton(typeSpell, MemoOICChangeType);
    type->addRow(ComboOICChangeType);
    type->addRow(QStringLiteral("Reason"), withButton(MemoOICChangeType, typeSpell));
    type->addRow(new QLabel(QStringLiteral("(max 100 Characters)")));
    layout->addWidget(GroupOICType);

    auto *countDown = named(new QGroupBox(QStringLiteral("Rating CountDown")), "GroupBox20");
    // Stays empty until applyRights writes the hours text for the current rating.
    LabelRatingCountDown2 = named(new QLabel, "LabelRatingCountDown2");
    (new QVBoxLayout(countDown))->addWidget(LabelRatingCountDown2);
    layout->addWidget(countDown);
    layout->addWidget(GroupSpawn);
    OICUpdateButton = named(new QPushButton(QStringLiteral("Update")), "OICUpdateButton");
    layout->addWidget(OICUpdateButton);
    // The official's counterpart of m_committeeBlock: applyRights locks it for a user who is the
    // investigator and not the official.
    m_officialBlock = {EditOfficialDate, EditOfficialComments, EditOfficialCharge};
    (new QVBoxLayout(OICTabSheet))->addWidget(scrolled(Panel5));
}

// Must run before loadPartRows, which completes the same m_record and relies on LoadedType. The
// record is emptied first, so no value of an earlier event survives a failed load; on false the
// type and status members are left as they were. LoadedType stays the type at opening, which
// saveStatements later stores as the former type.
bool TfrmUpdInsident::loadMainRow(int id)
{
    CheckUnhappy->setChecked(false);
    m_record = TIncidentRecord();
    if (!IncidentRecord::LoadMain(id, m_record))
        return false;
    LoadedType = m_record.ComplaintType;
    LabelType->setText(QString::number(LoadedType));
    LoadedStatus = m_record.Status;
    return true;
}

// Fills the rest of m_record and then the screen. The show methods take the record as constant and
// leave it alone, so m_record remains the loaded state that Record copies at a save.
void TfrmUpdInsident::loadPartRows(int id)
{
    IncidentRecord::LoadParts(id, m_record);
    const TIncidentRecord &r = m_record;
    showCaptured1(r);
    showCaptured2(r);
    showCaptured3(r);
    showInvestigation1(r);
    showInvestigation2(r);
    showInvestigator(r);
    Costs->Show(r.Costs);
    showAction(r);
    LoadedTimeLine = r.TimeLine.ToTimeLine();
    showRatings(r.Rating1, r.Rating2);
    // Comes last because it reads the injury answer set by showCaptured1 and overrides the
    // type-change flags set by way of showInvestigator. Run earlier, it would judge the previous
    // event's answer, and its closed flags would be opened again.
    applyLayout();
}

void TfrmUpdInsident::showCaptured1(const TIncidentRecord &r)
{
    // The text comes from LoadedType, not from the record passed in, so loadMainRow must have set
    // it for this event.
    EditCapturedType->setText(IncidentTypeText(LoadedType, NearMissText()));
    EditInsName->setText(r.ComplainantName);
    EditInsSurname->setText(r.ComplainantSurname);
    EditInsTitle->setText(r.ComplainantTitle);
    EditInsOccupation->setText(r.ComplainantOccupation);
    EditInsStaffNumber->setText(r.StaffNumber);
    EditInsDateAppointed->setText(r.DateAppointed);
    EditInsTel->setText(r.ComplainantTel);
    EditInsCell->setText(r.ComplainentCell);
    EditInsEmail->setText(r.ComplainentEmail);
    EditInsTakenBy->setText(r.TakenBy);
    // The codes go to the hidden labels and the descriptions to the visible ones. A site is looked
    // up with its zone as well, so the site code alone does not say which site is meant.
    LabelInsRegion->setText(r.Region);
    LabelInsSite->setText(r.Site);
    LabelRegionDesc->setText(ZoneDescription(r.Region));
    LabelSiteDesc->setText(SiteDescription(r.Region, r.Site));
    // The event's own investigator, so that only a changed person is notified.
    setLoadedPerson(LabelInsInvestigator, r.Investigator);
    EditDate->setText(r.RepDate);
    EditReportedBy->setText(r.REPORTEDBY);
    MemoIncidentDetails->setPlainText(r.IncidentDetails);
    MemoUnderLayingMessage->setPlainText(r.UnderlayingMessage);
    MemoPrevent->setPlainText(r.PreventativeAction);
    // Both buttons are cleared first so that an event with neither "Y" nor "N" shows no answer.
    // Without this the answer of the event shown before would stay and would steer applyLayout.
    clearRadio(RadioInjuryYes);
    clearRadio(RadioInjuryNo);
    if (r.InjurySustained == QLatin1String("Y"))
        RadioInjuryYes->setChecked(true);
    else if (r.InjurySustained == QLatin1String("N"))
        RadioInjuryNo->setChecked(true);
}

// Leaves out the near miss fields and the injury answer on purpose: they are shown and not edited,
// so the record keeps its loaded values. Region and site come from the hidden code labels. The
// investigator is taken from the label, which the Investigator button's search can have changed
// since the load.
void TfrmUpdInsident::readCaptured1(TIncidentRecord &r) const
{
    r.ComplainantName = EditInsName->text();
    r.ComplainantSurname = EditInsSurname->text();
    r.ComplainantTitle = EditInsTitle->text();
    r.ComplainantOccupation = EditInsOccupation->text();
    r.StaffNumber = EditInsStaffNumber->text();
    r.DateAppointed = EditInsDateAppointed->text();
    r.ComplainantTel = EditInsTel->text();
    r.ComplainentCell = EditInsCell->text();
    r.ComplainentEmail = EditInsEmail->text();
    r.TakenBy = EditInsTakenBy->text();
    r.Region = LabelInsRegion->text();
    r.Site = LabelInsSite->text();
    r.Investigator = LabelInsInvestigator->text();
}

// Copies the event and injury fields to the screen. The person count goes out as text and comes
// back through number, and the Yes/No answers pass through showYesNo, which shows anything but "Y"
// as No.
void TfrmUpdInsident::showCaptured2(const TIncidentRecord &r)
{
    EditInsDate->setText(r.DateOfIncident);
    EditInsTime->setText(r.TimeOfIncident);
    ComboInsBodyPart->setCurrentText(r.PartOfBodyAffected);
    MemoBodypart->setPlainText(r.BODYPARTDESC);
    ComboInsEffect->setCurrentText(r.EffectOnPerson);
    MemoEffect->setPlainText(r.EFFECTDESC);
    EditInsHospital->setText(r.HospitalTreatment);
    EditInsDoctor->setText(r.Doctor);
    showYesNo(CheckFirstAidYes, CheckFirstAidNo, r.FirstAid);
    EditInsDateCeased->setText(r.DateCeasedWork);
    EditInsTimeCeased->setText(r.TimeCeasedWork);
    RadioCeasedYes->setChecked(r.DateCeasedWork != QLatin1String("0000/00/00"));
    RadioCeasedNo->setChecked(!RadioCeasedYes->isChecked());
    showYesNo(CheckInsReportedDMPYes, CheckInsReportedDMPNo, r.ManPower);
    showYesNo(CheckInsReportedWCCYes, CheckInsReportedWCCNo, r.Workmans);
    EditInsSupervisor->setText(r.SupervisorReported);
    EditInsSupervisorTel->setText(r.SupervisorTel);
    EditInsSupervisorDate->setText(r.SupervisorDate);
    EditInsSupervisorTime->setText(r.SupervisorTime);
    showYesNo(CheckAccidentWorkYes, CheckAccidentWorkNo, r.WorkRelevant);
    MemoInsExperience->setPlainText(r.Experience);
    EditInsPersons->setText(QString::number(r.PersonsInvolved));
    EditInsEyeWitness->setText(r.Eyewitness);
    EditInsEyeWitnessTel->setText(r.EyeWitnessTel);
    EditInsEyewitnessStaffNumber->setText(r.EyeWitnessStaff);
    showYesNo(RadioInsPoliceYes, RadioInsPoliceNo, r.PoliceReported);
    EditInsPoliceStation->setText(r.PoliceStation);
    EditInsPoliceRefNo->setText(r.PoliceRefNo);
    MemoInsProblem->setPlainText(r.Description);
}

// Reads the locked fields too, which gives back what was loaded into them. Yes/No answers come
// back as the flags yn makes, so a stored value other than "Y" was shown as No and is read as No.
// BODYPARTDESC and EFFECTDESC are not read and stay as loaded.
void TfrmUpdInsident::readCaptured2(TIncidentRecord &r) const
{
    r.DateOfIncident = EditInsDate->text();
    r.TimeOfIncident = EditInsTime->text();
    r.PartOfBodyAffected = ComboInsBodyPart->currentText();
    r.EffectOnPerson = ComboInsEffect->currentText();
    r.HospitalTreatment = EditInsHospital->text();
    r.Doctor = EditInsDoctor->text();
    r.FirstAid = yn(CheckFirstAidYes);
    r.DateCeasedWork = EditInsDateCeased->text();
    r.TimeCeasedWork = EditInsTimeCeased->text();
    r.ManPower = yn(CheckInsReportedDMPYes);
    r.Workmans = yn(CheckInsReportedWCCYes);
    r.SupervisorReported = EditInsSupervisor->text();
    r.SupervisorTel = EditInsSupervisorTel->text();
    r.SupervisorDate = EditInsSupervisorDate->text();
    r.SupervisorTime = EditInsSupervisorTime->text();
    r.WorkRelevant = yn(CheckAccidentWorkYes);
    r.Experience = MemoInsExperience->toPlainText();
    r.PersonsInvolved = number(EditInsPersons->text());
    r.Eyewitness = EditInsEyeWitness->text();
    r.EyeWitnessTel = EditInsEyeWitnessTel->text();
    r.EyeWitnessStaff = EditInsEyewitnessStaffNumber->text();
    // The police group stays open to every user: what is typed there is kept.
    r.PoliceReported = yn(RadioInsPoliceYes);
    r.PoliceStation = EditInsPoliceStation->text();
    r.PoliceRefNo = EditInsPoliceRefNo->text();
    r.Description = MemoInsProblem->toPlainText();
}

// The estimated loss is a number in the record and text on the screen. QString::number writes
// plain digits without separators, which is the form number can turn back.
void TfrmUpdInsident::showCaptured3(const TIncidentRecord &r)
{
    MemoInsPropertyDamaged->setPlainText(r.PropertyText);
    EditInsEstimatedLoss->setText(QString::number(r.EstimatedLoss));
    EditInsReportedBy->setText(r.IncidentReportedBy);
    EditInsReportedDate->setText(r.IncidentReportedDate);
    EditInspersonInControl->setText(r.PersonInControlItem);
    MemoInsWhereInspected->setPlainText(r.WhereToInspect);
}

// Mirror of showCaptured3: a field added to one must be added to the other, or the save would go
// on writing the loaded value. An estimated loss that is not a whole number is read as 0.
void TfrmUpdInsident::readCaptured3(TIncidentRecord &r) const
{
    r.PropertyText = MemoInsPropertyDamaged->toPlainText();
    r.EstimatedLoss = number(EditInsEstimatedLoss->text());
    r.IncidentReportedBy = EditInsReportedBy->text();
    r.IncidentReportedDate = EditInsReportedDate->text();
    r.PersonInControlItem = EditInspersonInControl->text();
    r.WhereToInspect = MemoInsWhereInspected->toPlainText();
}

// Today is passed to PickerDate as the date to offer, because a picker has to show one. Such a
// date reaches the record through readInvestigation1 although nobody picked it; columnsSetBySave
// names these columns. The four location and classification codes go to codeLists together, so
// that parents and children are set as pairs.
void TfrmUpdInsident::showInvestigation1(const TIncidentRecord &r)
{
    const QDate today = Platform::Clock::today();
    codeLists->Show({r.LOCATIONID, r.LocationID2, r.ProblemDescription, r.ProblemDescription2});
    MemoAnalysis1->setPlainText(r.Analysis1);
    MemoAnalysis2->setPlainText(r.Analysis2);
    MemoPrevention->setPlainText(r.Prevention);
    EditPreventionWhen->setDate(PickerDate(r.PreventionWhen, today));
    EditPreventionWhom->setText(r.PreventionWhom);
    MemoAction->setPlainText(r.ActionTaken);
    EditActionWhen->setDate(PickerDate(r.ActionWhen, today));
    EditActionWhom->setText(r.ActionWhom);
    showYesNo(CheckPhysicalDefectYes, CheckPhysicalDefectNo, r.PhysicalDefect);
    MemoProtectiveFailExplanation->setPlainText(r.ProtectiveFailExplanation);
    ComboBoxDis->setCurrentText(r.DisablementPeriod);
}

// Location and classification are missing here on purpose: the combos show texts, while the record
// holds codes, and Record takes those codes from the save context.
void TfrmUpdInsident::readInvestigation1(TIncidentRecord &r) const
{
    r.Analysis1 = MemoAnalysis1->toPlainText();
    r.Analysis2 = MemoAnalysis2->toPlainText();
    r.Prevention = MemoPrevention->toPlainText();
    r.PreventionWhen = DateToText(EditPreventionWhen->date());
    r.PreventionWhom = EditPreventionWhom->text();
    r.ActionTaken = MemoAction->toPlainText();
    r.ActionWhen = DateToText(EditActionWhen->date());
    r.ActionWhom = EditActionWhom->text();
    r.PhysicalDefect = yn(CheckPhysicalDefectYes);
    r.ProtectiveFailExplanation = MemoProtectiveFailExplanation->toPlainText();
    r.DisablementPeriod = ComboBoxDis->currentText();
}

// Each answer and its reason are shown independently: a reason stays visible when its answer is
// No. The explanation of the protective equipment failure is not here but in showInvestigation1,
// because its memo stands on that page.
void TfrmUpdInsident::showInvestigation2(const TIncidentRecord &r)
{
    showYesNo(CheckDirectionsYes, CheckDirectionsNo, r.Directions);
    showYesNo(CheckRecklessYes, CheckRecklessNo, r.Reckless);
    showYesNo(CheckDrunkennessYes, CheckDrunkennessNo, r.Drunkenness);
    showYesNo(CheckProtectiveEquipmentYes, CheckProtectiveEquipmentNo, r.ProtectiveEquipment);
    showYesNo(CheckProtectiveFailYes, CheckProtectiveFailNo, r.ProtectiveFail);
    MemoDeliberate->setPlainText(r.MemoDeliberate);
    MemoReckless->setPlainText(r.MemoReckless);
    MemoDrunk->setPlainText(r.MemoDrunk);
    MemoSuitable->setPlainText(r.MemoSuitable);
    MemoWorkman->setPlainText(r.MemoWorkman);
}

// Reads a reason whatever its answer is, so changing an answer to No does not erase the text
// written under it.
void TfrmUpdInsident::readInvestigation2(TIncidentRecord &r) const
{
    r.Directions = yn(CheckDirectionsYes);
    r.Reckless = yn(CheckRecklessYes);
    r.Drunkenness = yn(CheckDrunkennessYes);
    r.ProtectiveEquipment = yn(CheckProtectiveEquipmentYes);
    r.ProtectiveFail = yn(CheckProtectiveFailYes);
    r.MemoDeliberate = MemoDeliberate->toPlainText();
    r.MemoReckless = MemoReckless->toPlainText();
    r.MemoDrunk = MemoDrunk->toPlainText();
    r.MemoSuitable = MemoSuitable->toPlainText();
    r.MemoWorkman = MemoWorkman->toPlainText();
}

// The type-change groups of this page and the Action page are shown
// together: the official's change reopens the investigator's.
void TfrmUpdInsident::showInvestigator(const TIncidentRecord &r)
{
    // Taken once, so that both pickers of this page are offered the same day even if midnight
    // passes between the two calls.
    const QDate today = Platform::Clock::today();
    EditInvestigatorSignature->setText(r.InvestigatorSignature);
    EditInvestigatorDate->setDate(PickerDate(r.InvestigationDate, today));
    MemoSafety->setPlainText(r.SafetyRemarks);
    EditSafetySignature->setText(r.SafetySignature);
    EditSafetyDate->setDate(PickerDate(r.SafetyDate, today));
    // A copy for this page. The label that counts at the save is LabelOfficial on the Action page,
    // so code that changes the official must update both, as GetOfficialButtonClick does.
    LabelOfficial2->setText(r.OfficialInCharge);
    LabelEscalationDate->setText(r.EsculationDate);
    cbRootCause->setChecked(r.RootCause == QLatin1String("Y"));
    showTypeGroups(r.TypeInvesChange, r.TypeInvesMemo, r.TypeOICChange, r.TypeOICMemo);
}

// The official is not read here although the page shows the name; readAction does that. The type
// changes are left out as well, because saveStatements writes them as statements of their own. The
// escalation date comes from a label, the one Escalate is given to work on.
void TfrmUpdInsident::readInvestigator(TIncidentRecord &r) const
{
    r.InvestigatorSignature = EditInvestigatorSignature->text();
    r.InvestigationDate = DateToText(EditInvestigatorDate->date());
    r.SafetyRemarks = MemoSafety->toPlainText();
    r.SafetySignature = EditSafetySignature->text();
    r.SafetyDate = DateToText(EditSafetyDate->date());
    r.EsculationDate = LabelEscalationDate->text();
    r.RootCause = cbRootCause->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

void TfrmUpdInsident::showAction(const TIncidentRecord &r)
{
    // Goes through setLoadedPerson, as the investigator does, so that the official as loaded is
    // known and a later change can be told from it.
    setLoadedPerson(LabelOfficial, r.OfficialInCharge);
    EditOfficialCharge->setText(r.OfficialSignature);
    EditOfficialDate->setDate(PickerDate(r.OfficialDate, Platform::Clock::today()));
    EditOfficialComments->setPlainText(r.OfficialComments);
    // Request number 0 means there is none and shows as blank. The label is not read back; Record
    // takes the number from the save context.
    LabelDASReq->setText(r.DASReqNo == 0 ? QStringLiteral("") : QString::number(r.DASReqNo));
    showLinkedEvents(r.Parent_ID);
}

void TfrmUpdInsident::readAction(TIncidentRecord &r) const
{
    // Sent back: the event is again the investigator's alone.
    r.OfficialInCharge = CheckUnhappy->isChecked() ? QStringLiteral("") : LabelOfficial->text();
    // Signature, date and comments are read even when the case is being sent back, so the
    // official's comments stay in the record that no longer names the official.
    r.OfficialSignature = EditOfficialCharge->text();
    r.OfficialDate = DateToText(EditOfficialDate->date());
    r.OfficialComments = EditOfficialComments->toPlainText();
}

void TfrmUpdInsident::showTypeGroups(int invesChange, const QString &invesMemo, int oicChange,
                                     const QString &oicMemo)
{
    // One routine for both groups. An unused group is emptied and opened; a used one is locked and
    // shows the former type and the stored reason. Everything is reset at each call, so nothing of
    // the previous event remains.
    auto show = [](QGroupBox *group, QComboBox *combo, QTextEdit *reason, bool used, int former,
                   const QString &memoText) {
        // Adding entries to an empty combo selects the first one, so the choice is taken back and
        // the text emptied. Otherwise the first type would stand there as if the user had chosen
        // it, and saveStatements would store it.
        combo->clear();
        combo->addItems(TypeChangeItems());
        combo->setCurrentIndex(-1);
        combo->setEditText(QStringLiteral(""));
        combo->setEnabled(!used);
        EditorFields::SetEditable(reason, !used);
        reason->setPlainText(used ? memoText : QStringLiteral(""));
        if (used) {
            combo->setEditText(TypeChangeItem(former));
            group->setTitle(QStringLiteral("Type was changed from..."));
        } else {
            group->setTitle(QStringLiteral("Type Change (ONLY ONCE)"));
        }
    };
    // Set before the next flag, which is worked out from it. With an investigator change of 3 and
    // no official change, the official's group is open and the investigator's is locked. With 3
    // and an official change of 5, the official's is locked and the investigator's is open and
    // blank.
    OICTypeOpen = oicChange < 1;
    // After the official's change the investigator may change the type again.
    InvesTypeOpen = invesChange < 1 || !OICTypeOpen;
    // Takes the negated flag because the helper asks whether the group was used. A reopened
    // investigator's group therefore shows neither the earlier former type nor its reason, though
    // both are still in the record; the title set at the end explains why it is open again.
    show(GroupInvesType, ComboInvesChangeType, MemoInvesChangeType, !InvesTypeOpen, invesChange,
         invesMemo);
    show(GroupOICType, ComboOICChangeType, MemoOICChangeType, !OICTypeOpen, oicChange, oicMemo);
    if (!OICTypeOpen)
        GroupInvesType->setTitle(QStringLiteral("Type Change (OIC CHANGED IT)"));
}

void TfrmUpdInsident::applyLayout()
{
    // Without loaded parameters the flag counts as off, so the layout is chosen as if near misses
    // had no special setting.
    const bool ignore = GlobalParams && GlobalParams->IgnoreNearMissInves12Flag;
    const TIncidentLayout l =
        IncidentLayout(LoadedType, LabelInsDesc->text(), RadioInjuryNo->isChecked(), ignore);
    // A tab hidden by setTabVisible keeps its index, so the page order others rely on stays the
    // same. checkSave asks for this same visibility to know whether the investigation answers can
    // be reached.
    PageControl->setTabVisible(PageControl->indexOf(Captured2), l.Captured2);
    PageControl->setTabVisible(PageControl->indexOf(TabSheet3), l.Captured3);
    PageControl->setTabVisible(PageControl->indexOf(InvestigatorTabSheet), l.Investigation);
    PageControl->setTabVisible(PageControl->indexOf(TabSheet1), l.Investigation);
    GroupBoxAll->setVisible(l.EventGroup);
    GroupBoxNearMiss->setVisible(!l.EventGroup);
    GroupInvesType->setVisible(l.TypeChangeGroups);
    GroupOICType->setVisible(l.TypeChangeGroups);
    InjuryGroupBox->setVisible(l.InjuryGroup);
    PanelInjuryDetails->setVisible(l.InjuryDetails);
    GroupBox16->setVisible(l.PhysicalDefect);
    Panel11->setVisible(l.PhysicalDefect);
    // Direct children are enough: a memo and its button sit in a row widget and follow it. Showing
    // a child of a hidden panel does not bring the panel into view, so the panel's own setting
    // above still holds.
    for (QWidget *w : Panel11->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        w->setVisible(l.Panel11Contents);
    RadioAnnexure->setVisible(l.Annexure);
    // A hidden choice cannot stay chosen: the print would otherwise go out
    // as a choice the user cannot see.
    if (!l.Annexure && RadioAnnexure->isChecked())
        RadioPreview1->setChecked(true);
    // Without the investigation pages the investigator starts where the
    // investigator's fields are.
    setRolePages(l.Investigation ? InvestigatorTabSheet : TabSheet5, OICTabSheet);
    // With the groups hidden both flags are closed. saveStatements then writes no type change, and
    // applyRights leaves the combos alone.
    if (!l.TypeChangeGroups) {
        InvesTypeOpen = false;
        OICTypeOpen = false;
    }
}

// A user can hold both roles or neither. The test inv || !off shuts out someone who is official
// only, and off || !inv someone who is investigator only. Example: on an open event, a user with
// neither role finds the investigation block locked, the committee and official blocks open, and
// the update buttons of both pages disabled.
void TfrmUpdInsident::applyRights()
{
    const bool inv = IsInvestigator;
    const bool off = IsOfficial;
    const bool open = IsOpenStatus(LoadedStatus);
    const bool closed = LoadedStatus == EventStatus::Closed;

    // The strictest of the three blocks: it needs the investigator's role itself, where the other
    // two also admit a user who has neither role.
    for (QWidget *w : m_investigationBlock)
        EditorFields::SetEditable(w, open && inv);
    for (QWidget *w : m_committeeBlock)
        EditorFields::SetEditable(w, open && (inv || !off));
    for (QWidget *w : m_officialBlock)
        EditorFields::SetEditable(w, open && (off || !inv));
    // The year arrows change the date from outside the picker, so locking the picker alone is not
    // enough. They are in none of the blocks and are switched here by status only.
    SpinButton3->setEnabled(open);
    GetInvestigatorButton->setEnabled(open && inv);
    // Once the event is closed or pending closure nobody escalates it.
    SpeedButton4->setEnabled(open && (inv || !off));
    GetOfficialButton->setEnabled(open && (inv || !off));
    // A used group stays locked whatever the role.
    if (InvesTypeOpen) {
        // The same rule as for the committee block. Since the step is skipped for a used group,
        // the lock set by showTypeGroups stays in force.
        const bool may = open && (inv || !off);
        ComboInvesChangeType->setEnabled(may);
        EditorFields::SetEditable(MemoInvesChangeType, may);
    }
    if (OICTypeOpen) {
        // While the event is open the rule is that of the official block. After that a user
        // without the official's role can no longer change the type, but the official still can.
        const bool may = open ? (off || !inv) : off;
        ComboOICChangeType->setEnabled(may);
        EditorFields::SetEditable(MemoOICChangeType, may);
    }

    // Three cases follow: the event is open, it is not open and the user is the official, or it is
    // not open and the user is not. The closing boxes are left untouched in the first case. On an
    // open event costs are shut for someone who is official only.
    bool costs = true;
    if (open) {
        InvesUpdateButton->setEnabled(inv);
        OICUpdateButton->setEnabled(off);
        costs = inv || !off;
    } else if (off) {
        // Neither open nor closed means pending closure. The official can then still tick a
        // closing box and save; once the event is closed that ends too. A user holding both roles
        // lands here, so the investigator's button and the costs are shut for such a user as well.
        CheckCloseCaseYes->setEnabled(!closed);
        CheckCloseCaseYesCosts->setEnabled(!closed);
        costs = false;
        InvesUpdateButton->setEnabled(false);
        OICUpdateButton->setEnabled(!closed);
    } else {
        // Pending closure is the time in which late costs are entered: a user who is not the
        // official may still change them and save with the investigator's button, but not close
        // the event. Once it is closed, costs and button are shut together.
        CheckCloseCaseYes->setEnabled(false);
        CheckCloseCaseYesCosts->setEnabled(false);
        costs = !closed;
        InvesUpdateButton->setEnabled(!closed);
        OICUpdateButton->setEnabled(false);
    }
    // Disabling the group greys the whole box, spell buttons included. The amounts and memos are
    // set one by one as well, because a field's own state is separate from that of the box around
    // it.
    GroupBox21->setEnabled(costs);
    for (QLineEdit *e :
         {EditLabourCost, EditInjuryCost, EditMaterialCost, EditDamageCost, EditUnits})
        EditorFields::SetEditable(e, costs);
    for (QTextEdit *e : {MemoLabourCost, MemoInjuryCost, MemoMaterialCost, MemoDamageCost})
        EditorFields::SetEditable(e, costs);
    // Worked out from the rating now standing in the combo, not from the stored one, so the text
    // fits the screen at the time the rights are applied.
    LabelRatingCountDown2->setText(EventHoursText(RecordId(),
                                                  RatingIdOf(ComboRating->currentText()),
                                                  QStringLiteral("M_INSIDENT"), LoadedStatus));
    // An official in charge who does not investigate attaches only when
    // officials may; nobody attaches to a closed case.
    Attachments->Load(
        AttachmentSlotsEditable(LoadedStatus, inv, off, GlobalParams && GlobalParams->OICADDFlag));
}

// A user with both roles passes both sets of checks. The first missing answer ends the run through
// RefuseSave, which is given the name to report and the widget concerned, so the order of the
// tests is the order in which the user hears about gaps.
bool TfrmUpdInsident::checkSave()
{
    if (IsInvestigator) {
        // A near miss whose investigation pages are hidden has nothing to check there.
        const bool reachable =
            PageControl->isTabVisible(PageControl->indexOf(InvestigatorTabSheet));
        if (reachable && ComboLoc->currentText().isEmpty())
            return RefuseSave(QStringLiteral("Location"), ComboLoc);
        if (reachable && ComboInsProblem->currentText().isEmpty())
            return RefuseSave(QStringLiteral("Classification"), ComboInsProblem);
        // The four long answers become compulsory once an official is named. Before that the
        // investigator can save unfinished work with just a location and a classification. The
        // test reads LabelOfficial as shown, so an escalation made on screen and not yet saved
        // already counts.
        if (reachable && !LabelOfficial->text().isEmpty()) {
            if (MemoAnalysis1->toPlainText().isEmpty())
                return RefuseSave(QStringLiteral("What acts, Failure..."), MemoAnalysis1);
            if (MemoAnalysis2->toPlainText().isEmpty())
                return RefuseSave(QStringLiteral("What are the basic or..."), MemoAnalysis2);
            if (MemoPrevention->toPlainText().isEmpty())
                return RefuseSave(QStringLiteral("Prevention..."), MemoPrevention);
            if (MemoAction->toPlainText().isEmpty())
                return RefuseSave(QStringLiteral("Action taken..."), MemoAction);
        }
    }
    // Either way of closing needs the official's message first. The rule is tied to the role: the
    // boxes are not looked at for a user who is not the official.
    if (IsOfficial && (CheckCloseCaseYes->isChecked() || CheckCloseCaseYesCosts->isChecked()) &&
        EditOfficialComments->toPlainText().isEmpty())
        return RefuseSave(QStringLiteral("OIC Underlaying message"), EditOfficialComments);
    return true;
}

// Starts from a copy of the loaded record, so values without an input on screen, such as the near
// miss details, are carried along unchanged. The screen is laid over it, then the values worked
// out in the context. m_record itself is not altered, so the call can be repeated for printing
// without a save.
TIncidentRecord TfrmUpdInsident::Record(const TSaveContext &c) const
{
    TIncidentRecord r = m_record;
    r.CaseNo = CaseNumber();
    readCaptured1(r);
    readCaptured2(r);
    readCaptured3(r);
    readInvestigation1(r);
    readInvestigation2(r);
    readInvestigator(r);
    Costs->Read(r.Costs);
    readAction(r);
    // What the save worked out from the screen.
    r.Status = c.Status.Status;
    r.CloseTime = c.Status.CloseTime;
    r.DASReqNo = c.DasRequestNo;
    r.Rating2 = c.RatingId;
    r.LOCATIONID = c.Codes.LocationId;
    r.LocationID2 = c.Codes.LocationId2;
    r.ProblemDescription = c.Codes.ProblemCode;
    r.ProblemDescription2 = c.Codes.ProblemCode2;
    return r;
}

// The dates the pickers offer.
QStringList TfrmUpdInsident::columnsSetBySave() const
{
    // These five are the columns filled from pickers, which hold some date even if the user never
    // chose one. A picker added to the form whose date is saved belongs in this list.
    return {
        QStringLiteral("InvestigationDate"), QStringLiteral("SafetyDate"),
        QStringLiteral("OfficialDate"),      QStringLiteral("PreventionWhen"),
        QStringLiteral("ActionWhen"),
    };
}

// The order of the list is the order of writing. The record's own statements come first, the file
// slots go in at the fourth place, and the type changes are appended at the end, where nothing in
// this method follows to replace the type they set.
QList<KRowStatement> TfrmUpdInsident::saveStatements(const TSaveContext &c)
{
    // The insert after this counts on SaveStatements returning at least three statements, those
    // for the first three rows, ahead of the costs. If that order changes, the index 3 has to
    // change with it.
    QList<KRowStatement> list = IncidentRecord::SaveStatements(Record(c));
    // The file slots of the third row, before the costs as always.
    list.insert(3, Attachments->SaveStatement());

    // The one-time type changes: the investigator's, then the official's, so
    // that the official's type is the one stored when both chose one. Each
    // records the type at opening as the former type.
    auto change = [&](bool open, const QComboBox *combo, const QTextEdit *reason,
                      const QString &typeColumn, const QString &memoColumn) {
        // A closed group counts as no choice whatever its combo shows; a used one displays the
        // former type, which must not be stored as a new choice. A code of 0 adds no statement.
        const int type = open ? TypeChangeCode(combo->currentText()) : 0;
        if (type == 0)
            return;
        // Two rows change together: the first takes the new type, the third the former type and
        // the reason. Example: an event opened as type 2, with 4 chosen by the investigator and 5
        // by the official, gets type 4 and then 5, and both former types are stored as 2.
        list << KRowStatement::Update(QStringLiteral("M_INSIDENT1"))
                    .set(QStringLiteral("ComplaintType"), type)
                    .where(QStringLiteral("INSIDENT_ID"), c.Id)
             << KRowStatement::Update(QStringLiteral("M_INSIDENT3"))
                    .set(typeColumn, LoadedType)
                    .set(memoColumn, reason->toPlainText())
                    .where(QStringLiteral("INSIDENT_ID"), c.Id);
    };
    change(InvesTypeOpen, ComboInvesChangeType, MemoInvesChangeType,
           QStringLiteral("TypeInvesChange"), QStringLiteral("TypeInvesMemo"));
    change(OICTypeOpen, ComboOICChangeType, MemoOICChangeType, QStringLiteral("TypeOICChange"),
           QStringLiteral("TypeOICMemo"));
    return list;
}

QString TfrmUpdInsident::auditAction() const
{
    return LabelInsDesc->text() + QStringLiteral(" Updated");
}

// The changed flag alone would miss a case sent back, since its investigator is usually the same
// person as before. The reason is filled in that one case and otherwise left as the caller set it,
// so a caller should pass an empty text.
bool TfrmUpdInsident::noticeFor(QLabel *person, bool changed, QString *reason) const
{
    // A case sent back goes to its investigator with the official's comments.
    if (person == LabelInsInvestigator && CheckUnhappy->isChecked()) {
        *reason = EditOfficialComments->toPlainText();
        return true;
    }
    return changed;
}

// A QLabel has no clicked signal, so the release of a mouse button stands in for it; the
// constructor installs this filter on the label. The event is not swallowed but passed on to the
// base class, which may filter widgets of its own.
bool TfrmUpdInsident::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelCaseNumber && event->type() == QEvent::MouseButtonRelease)
        EditorFields::ShowEditorHelp(QStringLiteral("9.TXT"));
    return TEventEditor::eventFilter(watched, event);
}

// Built from the screen through PrintedRecord, so answers typed and not yet saved are in the
// request. An input added to the form reaches the request only if it is copied into the fields
// here.
QStringList TfrmUpdInsident::dasRequestBody() const
{
    const TIncidentRecord r = PrintedRecord();
    TIncidentDasFields f;
    f.CaseNumber = r.CaseNo;
    // The official as shown: the record leaves out the official of a case
    // being sent back.
    f.Official = PrintedTexts().Official;
    f.Investigator = r.Investigator;
    f.Causes = r.Analysis1;
    f.Reasons = r.Analysis2;
    f.Prevention = r.Prevention;
    f.Action = r.ActionTaken;
    f.CommitteeRemarks = r.SafetyRemarks;
    f.OfficialComments = r.OfficialComments;
    return IncidentDasBody(f);
}

void TfrmUpdInsident::GetOfficialButtonClick()
{
    // LabelOfficial is what readAction saves and LabelOfficial2 is its copy on the investigator's
    // page. The copy is renewed when Escalate reports success; otherwise it stays as it was.
    if (Escalate(LabelOfficial, SiteManager(), LabelEscalationDate))
        LabelOfficial2->setText(LabelOfficial->text());
}

void TfrmUpdInsident::GetInvestigatorButtonClick()
{
    LocateInvestigatorClick();
}

// Puts the chosen employee's first name and surname into the field. The field keeps its text when
// the finder does not exist, when nobody is chosen, or when the chosen id has no row.
void TfrmUpdInsident::findEmployee(QLineEdit *field)
{
    if (!frmFindEmployee)
        return;
    // The finder's checkbox is used on the next line, so its widgets have to be built first. The
    // box is then cleared, because the window is shared and may still hold the setting of its last
    // use.
    frmFindEmployee->EnsureBuilt();
    frmFindEmployee->CheckArtisans->setChecked(false);
    const std::optional<TEmployeeChoice> chosen = frmFindEmployee->Choose();
    if (!chosen)
        return;
    // The query object is shared with other code, so it is closed before new SQL is set and again
    // at the end, which leaves it free for the next user. The user id goes in as a bound parameter
    // rather than as part of the SQL text.
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT NAME1, SURNAME FROM K_USER_V4 WHERE THEUSERID=?"));
    q.PrepareParams();
    q.BindString(1, chosen->UserId);
    q.Execute();
    if (q.Fetch())
        field->setText(q.ColumnString(1) + QLatin1Char(' ') + q.ColumnString(2));
    q.CloseQuery();
}

// Button2 serves "Prevention" and Button1 "Action taken", following the rows in which
// buildInvestigation1 places them.
void TfrmUpdInsident::Button2Click()
{
    findEmployee(EditPreventionWhom);
}

void TfrmUpdInsident::Button1Click()
{
    findEmployee(EditActionWhom);
}

// Taken from the printed form of the record, so the new event starts from what stands on the
// screen, including edits not yet saved. The near miss details are added separately, since
// PersonHandOver is used for what concerns the person.
TSpawnHandOver TfrmUpdInsident::SpawnHandOver() const
{
    const TIncidentRecord r = PrintedRecord();
    TSpawnHandOver h = PersonHandOver(r.INSIDENT_ID, r, r.ComplainentCell);
    h.Details = r.IncidentDetails;
    return h;
}

void TfrmUpdInsident::BitBtn20Click()
{
    // Reading the screen can fail, so it runs guarded; on failure nothing is spawned and LastSpawn
    // keeps its earlier value. Otherwise LastSpawn also holds what was handed over after the call.
    if (!Platform::guarded([this] { LastSpawn = SpawnHandOver(); }))
        return;
    Spawn(LastSpawn);
}

// Uses ScreenContext in place of a save's context, so status, rating and codes are worked out
// without saving. When neither injury button is chosen, the loaded value is left as it is.
TIncidentRecord TfrmUpdInsident::PrintedRecord() const
{
    TIncidentRecord r = Record(ScreenContext());
    // Whether the person was injured is shown as loaded and never saved here,
    // but the documents print what the screen shows.
    if (RadioInjuryYes->isChecked())
        r.InjurySustained = QStringLiteral("Y");
    else if (RadioInjuryNo->isChecked())
        r.InjurySustained = QStringLiteral("N");
    return r;
}

TIncidentShownTexts TfrmUpdInsident::PrintedTexts() const
{
    TIncidentShownTexts s;
    // The cast assigns the part common to the event kinds into the base of s and leaves the
    // incident's own texts to the lines below. A plain assignment would not compile, as ShownTexts
    // does not return the incident type.
    static_cast<TShownTexts &>(s) = ShownTexts(LabelRegionDesc, LabelSiteDesc, Attachments);
    s.Official = LabelOfficial->text();
    // Taken from the memo widgets and not from the record, so that the documents get the lines as
    // the screen shows them. Widgets have to be alive and filled at this point.
    s.DescriptionLines = EventDocument::shownLines(MemoInsProblem);
    s.CausesLines = EventDocument::shownLines(MemoAnalysis1);
    s.PreventionLines = EventDocument::shownLines(MemoPrevention);
    s.OfficialCommentsLines = EventDocument::shownLines(EditOfficialComments);
    s.RemarksLines = EventDocument::shownLines(MemoSafety);
    return s;
}

// Does nothing while a preview is already open. The rest runs guarded, because it reads the screen
// and the database lookups behind it before it prints.
void TfrmUpdInsident::BitBtn1Click()
{
    if (EventDocument::previewOpen())
        return;
    Platform::guarded([this] {
        const TIncidentRecord record = PrintedRecord();
        const TIncidentShownTexts shown = PrintedTexts();
        // Record and shown texts are taken once and given to both documents, so the two agree even
        // if something on the screen changes later. This document is local and filled afresh for
        // each print, while the annexure is a shared form that is filled again each time.
        TfrmPrintInsident1 document;
        document.Fill(record, shown);
        if (frmPrintAnnexure)
            frmPrintAnnexure->FillAnnexure2(record, shown);
        if (RadioAnnexure->isChecked() && frmPrintAnnexure) {
            // The annexure goes to a preview and is finished with the return below, so the choice
            // of output further down applies to the incident document.
            EventDocument::printEventDocument(frmPrintAnnexure->QuickRep1,
                                              EventDocument::Output::Preview, QString(), QString(),
                                              this);
            return;
        }
        // The print choices are tested in turn and e-mail is what remains. A further choice added
        // to the group needs its own test here, or it would be sent out as an e-mail.
        const EventDocument::Output output =
            RadioPreview1->isChecked() ? EventDocument::Output::Preview
            : RadioPrint->isChecked()  ? EventDocument::Output::Print
                                       : EventDocument::Output::EmailPdf;
        EventDocument::printEventDocument(document.QuickRep1, output, LabelInsDesc->text(),
                                          LabelCaseNumber->text(), this);
    });
}
