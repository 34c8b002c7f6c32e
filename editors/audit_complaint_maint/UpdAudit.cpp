/*
 * Builds and runs the editor for one audit finding on top of TEventEditor: captured data, action,
 * costs, attachments, approval and time lines, one page each. The constructor creates the pages
 * and registers their fields with the base. A load goes through loadMainRow and then loadPartRows,
 * which keep the row in m_record and spread it over the pages, while applyRights locks or opens
 * the fields by role and status. The way back is Record, which lays the screen over a copy of
 * m_record. The save, the printed document, the DAS request and the spawned event are each built
 * from that record, so a field the read methods pass over keeps its loaded value.
 */
#include "editors/audit_complaint_maint/UpdAudit.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorFields.h"
#include "editors/EditorRules.h"
#include "editors/FamilyEditors.h"
#include "forms/base/PageBuild.h"
#include "forms/base/StandInForms.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/Ratings.h"
#include "services/ShowMemo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace PageBuild;

namespace {

TEditorFamily auditFamily()
{
    return EditorFamilyOf(EventFamily::Audit);
}

void message(Platform::MessageKind kind, const QString &text)
{
    Platform::showMessage(kind, QCoreApplication::applicationName(), text);
}

// Column n of the first row of a lookup with every value bound as text,
// on query 1 so the row the load reads on query 0 stays; "" without a row.
QString lookup(const QString &sql, const QStringList &values, int n)
{
    // Query 1 is a shared object, so it is closed before use, in case an earlier result is still
    // open, and again afterwards. The value is fetched into a local string before that second
    // close.
    TKAVIQuery &q = *DataWrapper->Queries[1];
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    // The values fill the question marks in list order, so their order in the call must follow the
    // WHERE clause. Binding keeps a quote inside a stored code from ending the SQL text.
    q.BindValues(values);
    q.Execute();
    // The callers use SELECT *, so n counts columns in table order. A column inserted ahead of it
    // in the table would change which text comes back.
    const QString value = q.Fetch() ? q.ColumnString(n) : QStringLiteral("");
    q.CloseQuery();
    return value;
}

} // namespace

TfrmUpdAudit::TfrmUpdAudit(QWidget *parent) : TEventEditor(auditFamily(), parent)
{
    setObjectName(QStringLiteral("frmUpdAudit"));
    setWindowTitle(QStringLiteral("Audit Finding"));
    ExitButton->setToolTip(QStringLiteral("Close Me"));

    // The header shows the finding number; the case number stays hidden.
    LabelCaseNumber->hide();
    // This visible label carries the finding number: loadPartRows puts Finding here and CaseNo
    // into the hidden LabelCaseNumber. The hidden one must stay in step too, because Record reads
    // the case number back from it.
    LabelCaseNumber2 = label(ClientArea(), "LabelCaseNumber2");
    LabelType = label(ClientArea(), "LabelType");
    // The two labels are slotted in directly behind the hidden case number: if that stands at
    // index 2 of the top row, they go to 3 and 4. If the first layout item is no box layout, the
    // cast gives null and the labels stay outside any layout.
    if (auto *top = qobject_cast<QBoxLayout *>(ClientArea()->layout()->itemAt(0)->layout())) {
        const int at = top->indexOf(LabelCaseNumber);
        top->insertWidget(at + 1, LabelCaseNumber2);
        top->insertWidget(at + 2, LabelType);
    }

    // The order of these calls matters. The addendum page takes label pointers that the captured
    // and action pages create, and the registrations further down take pointers from all the
    // pages, so nothing below may move above this block.
    buildCapturedPage();
    buildActionPage();
    buildCostingPage();
    buildAddendumPage();
    buildApprovalPage();
    buildTimeLinesPage();

    // The combos are passed in the order location, location child, problem, problem child.
    // showAction hands its four stored codes to Show in the same order, so a change here has to be
    // made there as well.
    codeLists = new EditorFields::TCodeLists(ComboLoc, ComboLocChild, ComboInsProblem,
                                             ComboInsProblemChild, this);
    // The order of the notices after a save.
    addPerson(LabelAuditInvestigator);
    // This ties IsInvestigator to the ActionPerson column, as the next registration ties
    // IsOfficial to ApprovalManager. Despite the names, applyRights therefore reads IsInvestigator
    // as "is the action person" and IsOfficial as "is the approval manager". The auditee is
    // registered without a flag; showCaptured sets IsAuditee itself.
    addPerson(LabelActionPerson, &IsInvestigator, QStringLiteral("M_AUDIT"),
              QStringLiteral("ActionPerson"));
    addPerson(LabelApprovalPerson, &IsOfficial, QStringLiteral("M_AUDIT"),
              QStringLiteral("ApprovalManager"));
    // The two columns listed are the ones this tick changes by itself: readApproval empties
    // ApprovalManager and readTimeLines dates ReturnDate. If the tick ever alters another column,
    // the list has to grow with it.
    addKeptChoice(CheckUnhappy, QStringLiteral("M_AUDIT"),
                  {QStringLiteral("ApprovalManager"), QStringLiteral("ReturnDate")});
    // Zone and site each come as a pair: the visible label with the description first, then the
    // hidden label with the code.
    setZoneSiteLabels(LabelAuditRegion, LabelRegion, LabelAuditSite, LabelSite,
                      LabelAuditInvestigator);
    setRolePages(ActionTabSheet, OICTabSheet);
    // The fields of the columns the save writes that carry no mark of their
    // column: messages name each column by the caption its field shows.
    addFields(QStringLiteral("M_AUDIT"), {{"SHREQ", "ComboSHREQ"},
                                          {"AudType", "ComboAuditType"},
                                          {"FindingDescription", "MemoFindingDescription"},
                                          {"ActionDate", "EditOfficialDate"},
                                          {"AprovalComments", "EditOfficialComments"},
                                          {"ApprovalDate", "EditApprovalDate"},
                                          {"Approved", "RadioApproveYes"},
                                          {"LOCATIONID", "ComboLoc"},
                                          {"PROBLEMDESCRIPTION", "ComboInsProblem"},
                                          {"ProblemDescription2", "ComboInsProblemChild"},
                                          {"LocationID2", "ComboLocChild"},
                                          {"RootCause", "cbRootCause"},
                                          {"Auditee", "LabelAuditInvestigator"},
                                          {"FindingPerson", "LabelOfficial"},
                                          {"ReturnDate", "LabelReturnDate"}});
    // The finding is spread over two tables. The costs, the long investigation texts and the
    // escalation date belong to M_AUDIT2, so their fields are registered under that name and not
    // under M_AUDIT.
    addCostFields(QStringLiteral("M_AUDIT2"));
    addFields(QStringLiteral("M_AUDIT2"), {{"INVESCOMMENTS", "MemoComments"},
                                           {"INVESPREVENTIVE", "MemoPreventive"},
                                           {"INVESINVES", "MemoInves"},
                                           {"EsculationDate", "LabelEscalationDate"}});
    for (QWidget *p : {TabSheet1, ActionTabSheet, OICTabSheet, TabSheet4})
        addDataPage(p);
    // The addendum's own buttons follow view-only mode by themselves.
    for (QPushButton *b : {SpeedButton2, UpdateButton})
        addUpdateButton(b);
    addColouredPanel(TabSheet1, QStringLiteral("RED"));
    addColouredPanel(ActionTabSheet, QStringLiteral("ORANGE"));
    addColouredPanel(GroupInvestigator, QStringLiteral("ORANGE"));
    addColouredPanel(TabSheet4, QStringLiteral("ORANGE"));
    addColouredPanel(AddendumPages->widget(0), QStringLiteral("ORANGE"));
    addColouredPanel(OICTabSheet, QStringLiteral("GREEN"));

    // SpeedButton3 on the captured page and ActionButton on the action page share one handler.
    // ActionButton is hidden when its page is built, so SpeedButton3 is the way in that the user
    // sees.
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { ActionButtonClick(); });
    connect(ActionButton, &QPushButton::clicked, this, [this] { ActionButtonClick(); });
    connect(ApprovalButton, &QPushButton::clicked, this, [this] { ApprovalButtonClick(); });
    connect(AuditeeButton, &QPushButton::clicked, this, [this] { AuditeeButtonClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(DASButton, &QPushButton::clicked, this, [this] { DASButtonClick(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    // The one-page group is never shown; its button keeps the stand-in.
    connect(BitBtn1, &QPushButton::clicked, this,
            [] { ShowScreenNotAvailable(QStringLiteral("Audit Finding Document")); });
    // clicked is raised by the user and not by setChecked, so setting these radios from code does
    // not refresh the memos. Code that does so must call applyActionChoice itself, as applyRights
    // does.
    connect(RadioCorrective, &QRadioButton::clicked, this, [this] { applyActionChoice(); });
    connect(RadioPreventive, &QRadioButton::clicked, this, [this] { applyActionChoice(); });
}

// Lays out the data taken down when the finding was captured. Most of it is for reading:
// applyRights locks these fields and leaves just the finding date open, to the action person of an
// open finding. The widgets still matter to a save, since readCaptured takes their texts back into
// the record.
void TfrmUpdAudit::buildCapturedPage()
{
    TabSheet1 = addPage(PageControl, "TabSheet1", QStringLiteral("Captured Information"));
    auto *l1 = new QGridLayout(TabSheet1);
    auto *top1 = new QFormLayout;
    top1->addRow(QStringLiteral("Rating:"), EditRating);
    l1->addLayout(top1, 0, 0);
    auto *inEx = new QGroupBox(QStringLiteral("Please Select"), TabSheet1);
    RadioAuditInternal =
        named(new QRadioButton(QStringLiteral("Internal"), inEx), "RadioAuditInternal");
    RadioAuditExternal =
        named(new QRadioButton(QStringLiteral("External"), inEx), "RadioAuditExternal");
    auto *il = new QHBoxLayout(inEx);
    il->addWidget(RadioAuditInternal);
    il->addWidget(RadioAuditExternal);
    l1->addWidget(inEx, 0, 1);
    auto *audit = new QGroupBox(QStringLiteral("Audit"), TabSheet1);
    auto *fa = new QFormLayout(audit);
    // The last argument marks the field with its table and column. Fields built without such a
    // mark are listed by hand in the constructor's addFields calls, so a new field needs one or
    // the other.
    EditFindingNumber = edit(audit, "EditFindingNumber", "M_AUDIT.Finding");
    EditAudFindingDate = edit(audit, "EditAudFindingDate", "M_AUDIT.AudFindingDate");
    EditAuditor = edit(audit, "EditAuditor", "M_AUDIT.Auditor");
    fa->addRow(QStringLiteral("Report Number:"), EditFindingNumber);
    fa->addRow(QStringLiteral("Date:"), EditAudFindingDate);
    fa->addRow(QStringLiteral("Auditor:"), EditAuditor);
    l1->addWidget(audit, 1, 0);
    auto *responsible =
        new QGroupBox(QStringLiteral("Responsible person for Audit Investigation"), TabSheet1);
    auto *fr = new QFormLayout(responsible);
    AuditeeButton = button(responsible, "AuditeeButton", QStringLiteral("Auditee"));
    // LabelRegion and LabelSite hold the codes and stay hidden; LabelAuditRegion and
    // LabelAuditSite show the descriptions. readCaptured stores from the hidden pair, so whoever
    // changes the zone or site must set both pairs.
    LabelRegion = label(responsible, "LabelRegion");
    LabelSite = label(responsible, "LabelSite");
    LabelRegion->hide();
    LabelSite->hide();
    LabelAuditRegion = label(responsible, "LabelAuditRegion");
    LabelAuditSite = label(responsible, "LabelAuditSite");
    LabelAuditInvestigator = label(responsible, "LabelAuditInvestigator");
    fr->addRow(AuditeeButton);
    fr->addRow(QStringLiteral("Zone:"), LabelAuditRegion);
    fr->addRow(QStringLiteral("Site:"), LabelAuditSite);
    fr->addRow(QStringLiteral("Investigator:"), LabelAuditInvestigator);
    l1->addWidget(responsible, 1, 1);
    auto *clause = new QGroupBox(QStringLiteral("Relevant Clause"), TabSheet1);
    auto *fc = new QFormLayout(clause);
    // Editable so that any stored code shows; the captured fields stay locked.
    ComboSHREQ = named(new QComboBox(clause), "ComboSHREQ");
    ComboSHREQ->addItems({QStringLiteral("Safety"), QStringLiteral("Health"),
                          QStringLiteral("Risk"), QStringLiteral("Environment"),
                          QStringLiteral("Quality")});
    ComboSHREQ->setEditable(true);
    LabelCS = label(clause, "LabelCS");
    EditClauseNumber = edit(clause, "EditClauseNumber", "M_AUDIT.Qnumber");
    LabelClause = label(clause, "LabelClause");
    LabelClause->setWordWrap(true);
    fc->addRow(QStringLiteral("Control System:"), ComboSHREQ);
    fc->addRow(QString(), LabelCS);
    fc->addRow(QStringLiteral("Clause:"), EditClauseNumber);
    fc->addRow(QString(), LabelClause);
    l1->addWidget(clause, 2, 0);
    auto *finding = new QGroupBox(QStringLiteral("Finding"), TabSheet1);
    auto *ff = new QFormLayout(finding);
    ComboAuditType = named(new QComboBox(finding), "ComboAuditType");
    ComboAuditType->addItems({QStringLiteral("NC"), QStringLiteral("OBS")});
    // On a combo that is not editable, setCurrentText ignores a text missing from the list. A
    // stored type other than NC or OBS would then leave the former choice standing, and
    // readCaptured would put that wrong type into the record.
    ComboAuditType->setEditable(true);
    EditFindingDate = edit(finding, "EditFindingDate", "M_AUDIT.FindingDate");
    EditFindingDate->setPlaceholderText(QStringLiteral("yyyy/mm/dd"));
    MemoFindingDescription = named(new QPlainTextEdit(finding), "MemoFindingDescription");
    // Tab moves on to the next field instead of putting a tab character into the text.
    MemoFindingDescription->setTabChangesFocus(true);
    EditorFields::AttachLengthLimit(MemoFindingDescription, EditorFields::LongTextLimit);
    // Mouse events of a QPlainTextEdit arrive at its viewport, so the handler is attached there
    // and not to the memo. Only the left button opens the enlarged view.
    onEvent(MemoFindingDescription->viewport(), QEvent::MouseButtonDblClick, [this](QEvent *event) {
        if (!leftButton(event))
            return false;
        MemoFindingDescriptionDblClick();
        return true;
    });
    // Never shown, but needed as a store: showCaptured puts FindingPerson here, readCaptured takes
    // it back, and the DAS request names that person as the official in charge.
    LabelOfficial = label(finding, "LabelOfficial");
    LabelOfficial->hide();
    FindingButton = button(finding, "FindingButton", QStringLiteral("Escalate"));
    FindingButton->hide();
    ff->addRow(QStringLiteral("Finding Type:"), ComboAuditType);
    ff->addRow(QStringLiteral("Date:"), EditFindingDate);
    ff->addRow(QStringLiteral("Finding Description:"), MemoFindingDescription);
    l1->addWidget(finding, 2, 1);
    auto *investigator1 = new QGroupBox(QStringLiteral("Investigator"), TabSheet1);
    auto *iv1 = new QHBoxLayout(investigator1);
    // A copy of LabelActionPerson for this page. The record is read from LabelActionPerson alone,
    // so setting just this copy would change the display and save nothing.
    LabelActionPerson2 = label(investigator1, "LabelActionPerson2");
    SpeedButton3 = button(investigator1, "SpeedButton3", QStringLiteral("Escalate"));
    iv1->addWidget(LabelActionPerson2);
    iv1->addWidget(SpeedButton3);
    iv1->addStretch();
    l1->addWidget(investigator1, 3, 0, 1, 2);
}

// Lays out the action person's page, with the investigation, the codes, the actions and the
// rating, and the way to hand the finding on for approval. The code combos are left empty here;
// codeLists fills and sets them when a finding is shown.
void TfrmUpdAudit::buildActionPage()
{
    ActionTabSheet = addPage(PageControl, "ActionTabSheet", QStringLiteral("Action"));
    auto *l2 = new QGridLayout(ActionTabSheet);
    auto *left = new QFormLayout;
    GroupInvestigator =
        named(new QGroupBox(QStringLiteral("Investigator"), ActionTabSheet), "GroupInvestigator");
    auto *gi = new QFormLayout(GroupInvestigator);
    LabelActionPerson = label(GroupInvestigator, "LabelActionPerson");
    ActionButton = button(GroupInvestigator, "ActionButton", QStringLiteral("Escalate"));
    ActionButton->hide();
    EditOfficialDate = picker(GroupInvestigator, "EditOfficialDate");
    // The spinner is given the picker it belongs to, so the picker has to exist first.
    SpinButton3 = EditorFields::MakeYearSpinner(QStringLiteral("SpinButton3"), EditOfficialDate,
                                                GroupInvestigator);
    auto *actionDate = new QHBoxLayout;
    actionDate->addWidget(EditOfficialDate);
    actionDate->addWidget(SpinButton3);
    actionDate->addStretch();
    gi->addRow(LabelActionPerson);
    gi->addRow(ActionButton);
    gi->addRow(QStringLiteral("Date:"), actionDate);
    left->addRow(GroupInvestigator);
    // The spell button is made before its memo because LongMemo takes the button as an argument.
    // The same order holds for the other memos of this form.
    BitBtn6 = button(ActionTabSheet, "BitBtn6", QStringLiteral("Spell"));
    MemoInves = EditorFields::LongMemo(ActionTabSheet, "MemoInves", QStringLiteral("Investigation"),
                                       BitBtn6);
    auto *invesRow = new QHBoxLayout;
    invesRow->addWidget(MemoInves);
    invesRow->addWidget(BitBtn6);
    left->addRow(QStringLiteral("Investigation:"), invesRow);
    ComboLoc = named(new QComboBox(ActionTabSheet), "ComboLoc");
    ComboLocChild = named(new QComboBox(ActionTabSheet), "ComboLocChild");
    ComboInsProblem = named(new QComboBox(ActionTabSheet), "ComboInsProblem");
    ComboInsProblemChild = named(new QComboBox(ActionTabSheet), "ComboInsProblemChild");
    left->addRow(QString(), new QLabel(QStringLiteral("Detail filter"), ActionTabSheet));
    // The row is created without a parent. The form layout becomes its owner when addRow takes it,
    // so a row returned by this helper must be added to a layout or it leaks.
    auto pair = [](QComboBox *a, QComboBox *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        return row;
    };
    left->addRow(QStringLiteral("Location:"), pair(ComboLoc, ComboLocChild));
    left->addRow(QStringLiteral("Classification:"), pair(ComboInsProblem, ComboInsProblemChild));
    auto *actions = new QGroupBox(ActionTabSheet);
    auto *fact = new QFormLayout(actions);
    RadioCorrective =
        named(new QRadioButton(QStringLiteral("Corrective"), actions), "RadioCorrective");
    RadioPreventive =
        named(new QRadioButton(QStringLiteral("Preventive"), actions), "RadioPreventive");
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioCorrective);
    radios->addWidget(RadioPreventive);
    fact->addRow(radios);
    BitBtn4 = button(actions, "BitBtn4", QStringLiteral("Spell"));
    BitBtn5 = button(actions, "BitBtn5", QStringLiteral("Spell"));
    MemoComments = EditorFields::LongMemo(actions, "MemoComments",
                                          QStringLiteral("Corrective Action"), BitBtn4);
    MemoPreventive = EditorFields::LongMemo(actions, "MemoPreventive",
                                            QStringLiteral("Preventive Action"), BitBtn5);
    auto *corrRow = new QHBoxLayout;
    corrRow->addWidget(MemoComments);
    corrRow->addWidget(BitBtn4);
    auto *prevRow = new QHBoxLayout;
    prevRow->addWidget(MemoPreventive);
    prevRow->addWidget(BitBtn5);
    fact->addRow(QStringLiteral("Corrective Action:"), corrRow);
    fact->addRow(QStringLiteral("Preventive Action"), prevRow);
    left->addRow(actions);
    l2->addLayout(left, 0, 0);
    auto *right = new QFormLayout;
    // The two rating groups already exist when the page is built; here they just get their place,
    // and GroupRating its object name.
    right->addRow(GroupRatingCountDown);
    GroupRating->setObjectName(QStringLiteral("GroupBoxRating"));
    right->addRow(GroupRating);
    LabelEscalationDate = label(ActionTabSheet, "LabelEscalationDate");
    right->addRow(QStringLiteral("Escalation Date:"), LabelEscalationDate);
    GroupApprovalEscalate =
        named(new QGroupBox(QStringLiteral("Approval"), ActionTabSheet), "GroupApprovalEscalate");
    auto *ga = new QHBoxLayout(GroupApprovalEscalate);
    // The button to name an approval manager stands on this page because the action person may use
    // it, and the approval group on the other page is closed to them. LabelApprovalPerson2 repeats
    // the name held in LabelApprovalPerson.
    ApprovalButton = button(GroupApprovalEscalate, "ApprovalButton", QStringLiteral("Escalate"));
    LabelApprovalPerson2 = label(GroupApprovalEscalate, "LabelApprovalPerson2");
    ga->addWidget(ApprovalButton);
    ga->addWidget(LabelApprovalPerson2);
    right->addRow(GroupApprovalEscalate);
    BitBtn8 = button(ActionTabSheet, "BitBtn8", QStringLiteral("Spawn into Another Event"));
    right->addRow(BitBtn8);
    cbRootCause = named(new QCheckBox(QStringLiteral("Root cause"), ActionTabSheet), "cbRootCause");
    right->addRow(cbRootCause);
    SpeedButton2 = named(new QPushButton(QStringLiteral("Update"), ActionTabSheet), "SpeedButton2");
    right->addRow(SpeedButton2);
    l2->addLayout(right, 0, 1);
}

// Lays out four cost rows of the same shape, then the units and the total, and hands the fields to
// m_costs. From then on m_costs shows the costs and reads them back, so the methods of this form
// leave the amounts alone apart from their rights.
void TfrmUpdAudit::buildCostingPage()
{
    TabSheet4 = addPage(PageControl, "TabSheet4", QStringLiteral("Costing"));
    auto *l4 = new QVBoxLayout(TabSheet4);
    GroupCosts =
        named(new QGroupBox(QStringLiteral("Costs  (Values in Rands)"), TabSheet4), "GroupCosts");
    auto *gc = new QGridLayout(GroupCosts);
    // The fields are passed as pointers to the member pointers, since the members are still unset
    // and the helper has to assign them. For row 0, *amount = edit(...) sets EditLabourCost
    // itself. Passing the member by value would leave it without a widget.
    auto costRow = [&](int row, const QString &caption, QLineEdit **amount, const char *amountName,
                       QPlainTextEdit **note, const char *noteName, const char *spellName,
                       const QString &title) {
        *amount = edit(GroupCosts, amountName);
        auto *spell = button(GroupCosts, spellName, QStringLiteral("Spell"));
        *note = EditorFields::LongMemo(GroupCosts, noteName, title, spell);
        gc->addWidget(new QLabel(caption, GroupCosts), row, 0);
        gc->addWidget(*amount, row, 1);
        gc->addWidget(*note, row, 2);
        gc->addWidget(spell, row, 3);
    };
    costRow(0, QStringLiteral("Labour:"), &EditLabourCost, "EditLabourCost", &MemoLabourCost,
            "MemoLabourCost", "BitBtn11", QStringLiteral("Labour Cost"));
    costRow(1, QStringLiteral("Material:"), &EditMaterialCost, "EditMaterialCost",
            &MemoMaterialCost, "MemoMaterialCost", "BitBtn12", QStringLiteral("Material Cost"));
    costRow(2, QStringLiteral("Damage:"), &EditDamageCost, "EditDamageCost", &MemoDamageCost,
            "MemoDamageCost", "BitBtn13", QStringLiteral("Damage Cost"));
    costRow(3, QStringLiteral("Injury:"), &EditInjuryCost, "EditInjuryCost", &MemoInjuryCost,
            "MemoInjuryCost", "BitBtn14", QStringLiteral("Injury Cost"));
    EditUnits = edit(GroupCosts, "EditUnits");
    LabelTotalCost = label(GroupCosts, "LabelTotalCost");
    gc->addWidget(new QLabel(QStringLiteral("Number of Units:"), GroupCosts), 4, 0);
    gc->addWidget(EditUnits, 4, 1);
    gc->addWidget(new QLabel(QStringLiteral("Total Costs: R"), GroupCosts), 5, 0);
    gc->addWidget(LabelTotalCost, 5, 1);
    l4->addWidget(GroupCosts);
    l4->addStretch();
    // Made after the rows, because it copies the pointers they have just set. The amounts and the
    // memos in SetMemos follow one order: labour, material, damage, injury.
    m_costs = new EditorFields::TCostBlock(
        {EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost}, EditUnits,
        LabelTotalCost, this);
    m_costs->SetMemos({MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost});
}

// Describes this finding's attachments and lets TEditorAttachments build the page for them. It
// needs the region, site and auditee labels of the captured page and LabelApprovalPerson2 of the
// action page, so both must be built before it.
void TfrmUpdAudit::buildAddendumPage()
{
    TAttachmentConfig attachments;
    attachments.SlotTable = QStringLiteral("M_AUDIT");
    attachments.KeyColumn = QStringLiteral("AUDIT_ID");
    attachments.RegionLabel = LabelRegion;
    attachments.SiteLabel = LabelSite;
    attachments.TextLimit = 0;
    // The labels are passed and not their texts, since no finding is loaded yet when the page is
    // built.
    attachments.SecureViewers = {LabelAuditInvestigator, LabelApprovalPerson2};
    attachments.OpenDialogName = QStringLiteral("OpenDialog1");
    attachments.PageName = QStringLiteral("TabSheet3");
    attachments.InnerPagesName = QStringLiteral("AddendumPages");
    Attachments = new TEditorAttachments(this, PageControl, attachments);
    // These members point to widgets that Attachments made. They are set at once because the
    // constructor colours the first inner page and loadMainRow returns to it through
    // AddendumPages.
    TabSheet3 = Attachments->PageAddendum;
    AddendumPages = Attachments->PageControlAddendum;
    AddendumUpdateButton = Attachments->AddendumUpdateButton;
    SecureUpdateButton = Attachments->SecureUpdateButton;
}

// Lays out the approval manager's page: the approval with its comments, closing or sending back
// the finding, the printed document and the DAS request. GroupClose, GroupSpawn and LabelDASReq
// already exist and are just placed here.
void TfrmUpdAudit::buildApprovalPage()
{
    OICTabSheet = addPage(PageControl, "OICTabSheet", QStringLiteral("Approval"));
    auto *l5 = new QGridLayout(OICTabSheet);
    GroupApproved = named(new QGroupBox(QStringLiteral("Investigation Approved"), OICTabSheet),
                          "GroupApproved");
    RadioApproveYes =
        named(new QRadioButton(QStringLiteral("Yes"), GroupApproved), "RadioApproveYes");
    RadioApproveNo = named(new QRadioButton(QStringLiteral("No"), GroupApproved), "RadioApproveNo");
    auto *apl = new QHBoxLayout(GroupApproved);
    apl->addWidget(RadioApproveYes);
    apl->addWidget(RadioApproveNo);
    // Hidden, yet its radios still carry the Approved column: showApproval sets them from the row
    // and readApproval reads them for the save. Removing them would mean handling that column
    // elsewhere.
    GroupApproved->hide();
    l5->addWidget(GroupApproved, 0, 0);
    GroupApproval = named(new QGroupBox(QStringLiteral("Approval"), OICTabSheet), "GroupApproval");
    auto *fo = new QFormLayout(GroupApproval);
    LabelApprovalPerson = label(GroupApproval, "LabelApprovalPerson");
    EditApprovalDate = picker(GroupApproval, "EditApprovalDate");
    SpinButton1 = EditorFields::MakeYearSpinner(QStringLiteral("SpinButton1"), EditApprovalDate,
                                                GroupApproval);
    auto *approvalDate = new QHBoxLayout;
    approvalDate->addWidget(EditApprovalDate);
    approvalDate->addWidget(SpinButton1);
    approvalDate->addStretch();
    BitBtn3 = button(GroupApproval, "BitBtn3", QStringLiteral("Spell"));
    EditOfficialComments = EditorFields::LongMemo(GroupApproval, "EditOfficialComments",
                                                  QStringLiteral("OIC Comments"), BitBtn3);
    auto *commentsRow = new QHBoxLayout;
    commentsRow->addWidget(EditOfficialComments);
    commentsRow->addWidget(BitBtn3);
    fo->addRow(LabelApprovalPerson);
    fo->addRow(QStringLiteral("Date:"), approvalDate);
    fo->addRow(QStringLiteral("Comments:"), commentsRow);
    l5->addWidget(GroupApproval, 1, 0);
    GroupClose->setTitle(QStringLiteral("Close Audit Finding"));
    // A second name for the same widget, not a new radio: RadioCloseYes and CheckCloseCaseYes
    // always agree. The object name changes with it, so a search by object name has to use the new
    // one.
    RadioCloseYes = CheckCloseCaseYes;
    RadioCloseNo = CheckCloseCaseNo;
    RadioCloseYes->setObjectName(QStringLiteral("RadioCloseYes"));
    RadioCloseNo->setObjectName(QStringLiteral("RadioCloseNo"));
    l5->addWidget(GroupClose, 2, 0);
    auto *unhappy = new QHBoxLayout;
    // This tick sends the finding back to the action person. It takes effect in several places:
    // readApproval drops the manager, readTimeLines dates the return, and noticeFor decides who is
    // told. A change to its meaning must cover all three.
    CheckUnhappy = named(new QCheckBox(QStringLiteral("Unhappy with Investigation. "), OICTabSheet),
                         "CheckUnhappy");
    unhappy->addWidget(CheckUnhappy);
    unhappy->addWidget(new QLabel(QStringLiteral("Move case back to investigator"), OICTabSheet));
    l5->addLayout(unhappy, 3, 0);
    GroupPrint = named(new QGroupBox(QStringLiteral("Print Document"), OICTabSheet), "GroupPrint");
    auto *pl = new QVBoxLayout(GroupPrint);
    RadioPreview =
        named(new QRadioButton(QStringLiteral("Preview Page"), GroupPrint), "RadioPreview");
    RadioPrint = named(new QRadioButton(QStringLiteral("Print Page"), GroupPrint), "RadioPrint");
    RadioButton1 =
        named(new QRadioButton(QStringLiteral("Email as PDF"), GroupPrint), "RadioButton1");
    // One output is chosen from the start. BitBtn7Click takes "neither preview nor print" as
    // e-mail, so without this the button would make a PDF for an e-mail by default.
    RadioPreview->setChecked(true);
    BitBtn7 = button(GroupPrint, "BitBtn7", QStringLiteral("Print As Document"));
    // The list is given its type because it mixes radio buttons and a push button, from which the
    // compiler could not deduce one element type.
    for (QWidget *w :
         std::initializer_list<QWidget *>{RadioPreview, RadioPrint, RadioButton1, BitBtn7})
        pl->addWidget(w);
    l5->addWidget(GroupPrint, 0, 1);
    GroupMinimum = named(new QGroupBox(QStringLiteral("Minimum Details (1 page)"), OICTabSheet),
                         "GroupMinimum");
    auto *ml = new QVBoxLayout(GroupMinimum);
    ml->addWidget(new QLabel(QStringLiteral("Only the first 4 lines of comments"), GroupMinimum));
    BitBtn1 = button(GroupMinimum, "BitBtn1", QStringLiteral("Print As Document"));
    ml->addWidget(BitBtn1);
    GroupMinimum->hide();
    l5->addWidget(GroupMinimum, 1, 1);
    GroupDAS = named(new QGroupBox(QStringLiteral("Do Kavi DAS Request"), OICTabSheet), "GroupDAS");
    auto *dl = new QFormLayout(GroupDAS);
    DASButton = button(GroupDAS, "DASButton", QStringLiteral("Do New DAS Request"));
    Button1 = button(GroupDAS, "Button1", QStringLiteral("Do DAS Request on a current PROC"));
    Button1->hide();
    dl->addRow(QStringLiteral("DAS REQ:"), LabelDASReq);
    dl->addRow(DASButton);
    dl->addRow(Button1);
    l5->addWidget(GroupDAS, 2, 1);
    auto *countDown2 = new QGroupBox(QStringLiteral("Rating CountDown"), OICTabSheet);
    // Filled by applyRights, and not by the show methods, since its text depends on the rating and
    // the loaded status.
    LabelRatingCountDown2 = label(countDown2, "LabelRatingCountDown2");
    (new QVBoxLayout(countDown2))->addWidget(LabelRatingCountDown2);
    l5->addWidget(countDown2, 3, 1);
    GroupSpawn->setTitle(QStringLiteral("Linked Events"));
    l5->addWidget(GroupSpawn, 4, 0);
    UpdateButton = named(new QPushButton(QStringLiteral("Update"), OICTabSheet), "UpdateButton");
    l5->addWidget(UpdateButton, 4, 1);
}

void TfrmUpdAudit::buildTimeLinesPage()
{
    TabSheet6 = addPage(PageControl, "TabSheet6", QStringLiteral("Time Lines"));
    auto *l6 = new QVBoxLayout(TabSheet6);
    l6->addWidget(PanelTimeLines);
    auto *ret = new QFormLayout;
    // Besides showing the date, this label keeps it for readTimeLines, which reads the text back
    // unless the finding is being sent back.
    LabelReturnDate = label(TabSheet6, "LabelReturnDate");
    ret->addRow(QStringLiteral("Date returned:"), LabelReturnDate);
    l6->addLayout(ret);
    l6->addStretch();
}

// First step of a load. The tick is cleared before anything else, because one left from the last
// finding would drop the approval manager of this one at the next save. LoadedStatus changes only
// when the row was read; on false the caller must not go on to loadPartRows.
bool TfrmUpdAudit::loadMainRow(int id)
{
    CheckUnhappy->setChecked(false);
    AddendumPages->setCurrentIndex(0);

    // Emptied before the read, so that no value of the finding shown before can remain in the
    // record when the read fails or leaves a field out.
    m_record = TAuditRecord();
    if (!AuditRecord::LoadMain(id, m_record))
        return false;
    LoadedStatus = m_record.Status;
    return true;
}

// Second step of a load. It completes the record that loadMainRow began and then fills the pages
// from it. It has to be finished before applyRights runs, which looks at the preventive text and
// the rating shown on the screen.
void TfrmUpdAudit::loadPartRows(int id)
{
    AuditRecord::LoadParts(id, m_record);
    const TAuditRecord &r = m_record;
    LabelCaseNumber->setText(r.CaseNo);
    LabelCaseNumber2->setText(r.Finding);
    showCaptured(r);
    showAction(r);
    m_costs->Show(r.Costs);
    showApproval(r);
    showTimeLines(r);
    showRatings(r.Rating1, r.Rating2);
}

// Fills the captured page. Zone and site go in twice, as codes into the hidden labels and as
// descriptions into the visible ones. Only an InEx of "I" selects Internal; any other value, an
// empty one included, selects External.
void TfrmUpdAudit::showCaptured(const TAuditRecord &r)
{
    EditFindingNumber->setText(r.Finding);
    EditAudFindingDate->setText(r.AudFindingDate);
    EditAuditor->setText(r.Auditor);
    LabelRegion->setText(r.Region);
    LabelSite->setText(r.Site);
    LabelAuditRegion->setText(ZoneDescription(r.Region));
    LabelAuditSite->setText(SiteDescription(r.Region, r.Site));
    setLoadedPerson(LabelAuditInvestigator, r.Auditee);
    // The role is judged by the Auditee value StoredText returns, not by the label's text.
    IsAuditee = HasRole(UserCode, StoredText(QStringLiteral("M_AUDIT"), QStringLiteral("Auditee")));
    ComboSHREQ->setCurrentText(r.SHREQ);
    EditClauseNumber->setText(r.Qnumber);
    // A code without a row in the table gives an empty text, which also clears the text of the
    // finding shown before.
    LabelCS->setText(lookup(QStringLiteral("SELECT * FROM M_CS WHERE CS=?"), {r.SHREQ}, 2));
    // An element number is looked up within its control system, so both values are bound, the
    // system first.
    LabelClause->setText(lookup(QStringLiteral("SELECT * FROM M_NOSA WHERE ISO=? AND ElementNo=?"),
                                {r.SHREQ, r.Qnumber}, 3));
    ComboAuditType->setCurrentText(r.AudType);
    LabelOfficial->setText(r.FindingPerson);
    EditFindingDate->setText(r.FindingDate);
    (r.InEx == QLatin1String("I") ? RadioAuditInternal : RadioAuditExternal)->setChecked(true);
    MemoFindingDescription->setPlainText(r.FindingDescription);
    LabelActionPerson2->setText(r.ActionPerson);
}

// The reverse of showCaptured, with zone and site taken from the hidden code labels. InEx is not
// read back, so the record keeps the value it was loaded with whatever the radios show.
void TfrmUpdAudit::readCaptured(TAuditRecord &r) const
{
    r.Finding = EditFindingNumber->text();
    r.AudFindingDate = EditAudFindingDate->text();
    r.Auditor = EditAuditor->text();
    r.Auditee = LabelAuditInvestigator->text();
    r.Region = LabelRegion->text();
    r.Site = LabelSite->text();
    r.SHREQ = ComboSHREQ->currentText();
    r.Qnumber = EditClauseNumber->text();
    r.AudType = ComboAuditType->currentText();
    r.FindingDescription = MemoFindingDescription->toPlainText();
    r.FindingPerson = LabelOfficial->text();
    r.FindingDate = EditFindingDate->text();
}

// Fills the action page from both tables' values. The approval manager is shown here as well, but
// readAction does not take the name back; that is left to readApproval.
void TfrmUpdAudit::showAction(const TAuditRecord &r)
{
    setLoadedPerson(LabelActionPerson, r.ActionPerson);
    // A date picker always shows some date, so today is handed over beside the stored text. For
    // that reason columnsSetBySave lists ActionDate and ApprovalDate: the picker can offer a date
    // that no user entered.
    EditOfficialDate->setDate(PickerDate(r.ActionDate, Platform::Clock::today()));
    MemoInves->setPlainText(r.INVESINVES);
    codeLists->Show({r.LOCATIONID, r.LocationID2, r.PROBLEMDESCRIPTION, r.ProblemDescription2});
    MemoComments->setPlainText(r.INVESCOMMENTS);
    MemoPreventive->setPlainText(r.INVESPREVENTIVE);
    LabelEscalationDate->setText(r.EsculationDate);
    LabelApprovalPerson2->setText(r.ApprovalManager);
    cbRootCause->setChecked(r.RootCause == QLatin1String("Y"));
}

// Reads the action page back. The four location and problem codes are left out on purpose: Record
// takes them from the save context, where they are codes and not the texts in the combos.
void TfrmUpdAudit::readAction(TAuditRecord &r) const
{
    r.ActionPerson = LabelActionPerson->text();
    r.ActionDate = DateToText(EditOfficialDate->date());
    r.INVESINVES = MemoInves->toPlainText();
    r.INVESCOMMENTS = MemoComments->toPlainText();
    r.INVESPREVENTIVE = MemoPreventive->toPlainText();
    r.EsculationDate = LabelEscalationDate->text();
    r.RootCause = EventFlag(cbRootCause->isChecked());
}

void TfrmUpdAudit::showApproval(const TAuditRecord &r)
{
    (r.Approved == QLatin1String("Y") ? RadioApproveYes : RadioApproveNo)->setChecked(true);
    setLoadedPerson(LabelApprovalPerson, r.ApprovalManager);
    EditApprovalDate->setDate(PickerDate(r.ApprovalDate, Platform::Clock::today()));
    EditOfficialComments->setPlainText(r.AprovalComments);
    // Zero stands for "no request yet" and shows as blank, while 57 shows as "57". The label is
    // not read back; the number in the record comes from the save context.
    LabelDASReq->setText(r.DASReqNo == 0 ? QStringLiteral("") : QString::number(r.DASReqNo));
    showLinkedEvents(r.Parent_ID);
}

// Reads the approval page back. With CheckUnhappy ticked the manager's name is dropped from the
// record although the label still shows it, so code that needs the name as shown must use
// PrintedTexts instead.
void TfrmUpdAudit::readApproval(TAuditRecord &r) const
{
    r.Approved = EventFlag(RadioApproveYes->isChecked());
    // Sent back: the manager is no longer named.
    r.ApprovalManager =
        CheckUnhappy->isChecked() ? QStringLiteral("") : LabelApprovalPerson->text();
    r.ApprovalDate = DateToText(EditApprovalDate->date());
    r.AprovalComments = EditOfficialComments->toPlainText();
    // Two fields differ by a single letter. The text on the screen belongs to AprovalComments,
    // which showApproval displays; ApprovalComments is set empty each time the record is read.
    r.ApprovalComments = QStringLiteral("");
}

void TfrmUpdAudit::showTimeLines(const TAuditRecord &r)
{
    LoadedTimeLine = r.TimeLine.ToTimeLine();
    LabelReturnDate->setText(r.ReturnDate);
}

void TfrmUpdAudit::readTimeLines(TAuditRecord &r) const
{
    // Sent back: the return is dated today.
    r.ReturnDate =
        CheckUnhappy->isChecked() ? DateToText(Platform::Clock::today()) : LabelReturnDate->text();
}

// Opens and locks the fields by two questions: is the user the action person or the approval
// manager, and what was the status at loading. It goes by LoadedStatus, so choosing to close the
// finding on screen locks nothing yet. It must run after the pages are filled.
void TfrmUpdAudit::applyRights()
{
    const bool open = IsOpenStatus(LoadedStatus);
    const bool closed = LoadedStatus == EventStatus::Closed;
    const bool action = IsInvestigator;
    const bool manager = IsOfficial;

    // What was captured is never changed here.
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditFindingNumber, EditAudFindingDate, EditAuditor, EditClauseNumber,
             MemoFindingDescription, ComboSHREQ, ComboAuditType})
        EditorFields::SetEditable(w, false);
    AuditeeButton->setEnabled(false);
    FindingButton->setEnabled(false);
    EditorFields::SetEditable(EditFindingDate, open && action);

    // The action person's part.
    GroupInvestigator->setEnabled(action);
    // The status is checked here and the role on the group around it. Qt keeps a child disabled
    // while its parent is, so the date can be changed only by the action person and only while the
    // finding is open.
    EditOfficialDate->setEnabled(open);
    SpeedButton3->setEnabled(action);
    ActionButton->setEnabled(action);
    EditorFields::SetEditable(MemoInves, action);
    // Two separate locks: the role decides whether the text can be edited, the status whether the
    // memo is enabled at all.
    MemoInves->setEnabled(open);
    EditorFields::SetEditable(MemoComments, action);
    EditorFields::SetEditable(MemoPreventive, action);
    for (QWidget *w : std::initializer_list<QWidget *>{cbRootCause, ComboLoc, ComboLocChild,
                                                       ComboInsProblem, ComboInsProblemChild})
        w->setEnabled(action);
    SpeedButton2->setEnabled(action);
    GroupCosts->setEnabled(action);
    // The costs go by "not closed" and not by "open" as the dates do. A status that passes neither
    // test therefore still lets the action person enter costs.
    for (QLineEdit *amount : {EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost})
        amount->setEnabled(!closed);
    for (QPlainTextEdit *note : {MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost})
        EditorFields::SetEditable(note, !closed);

    // The approval manager's part; the action person may escalate to one.
    ApprovalButton->setEnabled(action || manager);
    GroupApproval->setEnabled(manager);
    // As with the action date, the group around it limits this to the approval manager and the
    // line itself to an open finding.
    EditApprovalDate->setEnabled(open);
    GroupApproved->setEnabled(open && manager);
    EditorFields::SetEditable(EditOfficialComments, open);
    GroupClose->setEnabled(manager);
    GroupDAS->setEnabled(manager);
    UpdateButton->setEnabled(manager);

    // Corrective or preventive: a choice only where the parameters offer one.
    m_usesActionChoice = GlobalParams && GlobalParams->PrevCorr == QLatin1String("OR");
    RadioCorrective->setVisible(m_usesActionChoice);
    RadioPreventive->setVisible(m_usesActionChoice);
    // The loaded text decides the choice. With no preventive text Corrective is chosen, also when
    // both memos are empty; with a preventive text such as "Train staff" Preventive is chosen,
    // even if there is a corrective text too.
    if (m_usesActionChoice)
        (MemoPreventive->toPlainText().isEmpty() ? RadioCorrective : RadioPreventive)
            ->setChecked(true);
    // Called by hand because setChecked raises no clicked. It is needed without a choice as well:
    // both memos must be enabled then, also when an earlier run had disabled one.
    applyActionChoice();

    // The rating comes from the combo and not from the record, so showRatings has to have run
    // before.
    LabelRatingCountDown2->setText(EventHoursText(RecordId(),
                                                  RatingIdOf(ComboRating->currentText()),
                                                  QStringLiteral("M_AUDIT"), LoadedStatus));
    // Everybody names files while the finding is open; the action person and
    // the approval manager attach them in every status.
    Attachments->Load(open);
    // Comes after Load so that these settings are the last ones made to the buttons here. ViewOnly
    // overrides both roles.
    for (QPushButton *get : Attachments->GetFile)
        get->setEnabled((action || manager) && !ViewOnly);
}

// Without a choice both memos are open; with one, exactly one is. The closed memo keeps its text
// and readAction still reads it, so switching the choice back and forth loses nothing. checkSave
// then asks only for the memo that is open.
void TfrmUpdAudit::applyActionChoice()
{
    if (!m_usesActionChoice) {
        MemoComments->setEnabled(true);
        MemoPreventive->setEnabled(true);
        return;
    }
    const bool preventive = RadioPreventive->isChecked();
    MemoComments->setEnabled(!preventive);
    MemoPreventive->setEnabled(preventive);
}

// Decides whether the save may go on, stopping at the first thing that is missing. The manager's
// comments come first, then the action person's fields; a user with both roles has to pass both
// parts.
bool TfrmUpdAudit::checkSave()
{
    // Closing needs a comment in either form, closed outright or closed with the costs pending. A
    // manager who leaves the finding open may save without one.
    if (IsOfficial && (RadioCloseYes->isChecked() || CheckCloseCaseYesCosts->isChecked()) &&
        EditOfficialComments->toPlainText().isEmpty()) {
        message(Platform::MessageKind::Warning, QStringLiteral("Please enter your Comments."));
        // The comments are on the Approval page, which may not be in front.
        PageControl->setCurrentWidget(OICTabSheet);
        EditOfficialComments->setFocus();
        return false;
    }
    // Anyone but the action person is done here: the fields checked below are disabled for them,
    // so a refusal would ask for something they cannot enter.
    if (!IsInvestigator)
        return true;
    if (ComboLoc->currentText().isEmpty())
        return RefuseSave(QStringLiteral("Location"), ComboLoc);
    if (ComboInsProblem->currentText().isEmpty())
        return RefuseSave(QStringLiteral("Classification"), ComboInsProblem);
    const bool noCorrective = MemoComments->toPlainText().isEmpty();
    const bool noPreventive = MemoPreventive->toPlainText().isEmpty();
    // With a choice, one text is enough. If Preventive is selected and its memo is filled, the
    // save passes with an empty corrective memo. Without a choice the check further down wants
    // both texts.
    if (m_usesActionChoice) {
        if (RadioPreventive->isChecked())
            return noPreventive ? RefuseSave(QStringLiteral("Preventive"), MemoPreventive) : true;
        return noCorrective ? RefuseSave(QStringLiteral("Corrective"), MemoComments) : true;
    }
    if (noCorrective || noPreventive)
        return RefuseSave(QStringLiteral("Corrective and Preventive"), MemoComments);
    return true;
}

// Joins three sources: the loaded row, the screen, and the values in c. Starting from a copy of
// m_record carries along what no page reads back, such as AUDIT_ID, Parent_ID and TimeLine, and
// leaves the loaded record itself untouched. The save passes its own context; the print, spawn and
// DAS paths pass ScreenContext.
TAuditRecord TfrmUpdAudit::Record(const TSaveContext &c) const
{
    TAuditRecord r = m_record;
    r.CaseNo = LabelCaseNumber->text();
    readCaptured(r);
    readAction(r);
    m_costs->Read(r.Costs);
    readApproval(r);
    readTimeLines(r);
    // What the save worked out from the screen.
    r.Status = c.Status.Status;
    r.CloseTime = c.Status.CloseTime;
    r.DASReqNo = c.DasRequestNo;
    r.LOCATIONID = c.Codes.LocationId;
    r.LocationID2 = c.Codes.LocationId2;
    r.PROBLEMDESCRIPTION = c.Codes.ProblemCode;
    r.ProblemDescription2 = c.Codes.ProblemCode2;
    // Only the second rating is replaced; Rating1 stays as it was loaded.
    r.Rating2 = c.RatingId;
    return r;
}

// The dates the pickers offer.
QStringList TfrmUpdAudit::columnsSetBySave() const
{
    return {
        QStringLiteral("ActionDate"),
        QStringLiteral("ApprovalDate"),
    };
}

// Returns the statements without running them, those of the record first and that of the
// attachments last.
QList<KRowStatement> TfrmUpdAudit::saveStatements(const TSaveContext &c)
{
    QList<KRowStatement> statements = AuditRecord::SaveStatements(Record(c));
    statements.append(Attachments->SaveStatement());
    return statements;
}

// Answers for one person whether a notice goes out; changed tells whether the name is a new one.
// When the finding is sent back, the action person gets a notice even if the name is the same, and
// the approval manager gets none even if it changed. The auditee goes by changed in both cases.
// reason is written only for the sent-back notice and otherwise left alone.
bool TfrmUpdAudit::noticeFor(QLabel *person, bool changed, QString *reason) const
{
    const bool unhappy = CheckUnhappy->isChecked();
    // Sent back: the action person is told why, the manager is no longer named.
    if (person == LabelActionPerson && unhappy) {
        *reason = EditOfficialComments->toPlainText();
        return true;
    }
    if (person == LabelApprovalPerson && unhappy)
        return false;
    return changed;
}

// EnsureBuilt must come before EditUser is touched, because the finder's fields may not exist
// until then. The copy on the captured page is updated only when Escalate reports success, so the
// two labels do not drift apart on a cancel.
void TfrmUpdAudit::ActionButtonClick()
{
    // The finder offers what it was last left with.
    frmFindUser->EnsureBuilt();
    if (Escalate(LabelActionPerson, frmFindUser->EditUser->text()))
        LabelActionPerson2->setText(LabelActionPerson->text());
}

// Works like ActionButtonClick, but starts from the site manager and not from the last user
// searched. LabelEscalationDate is passed along as well; readAction later stores the text of that
// label.
void TfrmUpdAudit::ApprovalButtonClick()
{
    if (Escalate(LabelApprovalPerson, SiteManager(), LabelEscalationDate))
        LabelApprovalPerson2->setText(LabelApprovalPerson->text());
}

void TfrmUpdAudit::AuditeeButtonClick()
{
    // No choice at all and a choice without an investigator are treated alike: value_or turns the
    // first into an empty choice, the message appears, and the labels stay as they were.
    const TRegionSiteChoice chosen = frmFindRegionSite->Choose().value_or(TRegionSiteChoice());
    if (chosen.Investigator.isEmpty()) {
        message(Platform::MessageKind::Warning, QStringLiteral("No Auditee selected."));
        return;
    }
    // The descriptions and the hidden codes are set together. Were the codes forgotten, the screen
    // would show the new site while the save kept the old one.
    LabelAuditRegion->setText(chosen.RegionDesc);
    LabelRegion->setText(chosen.RegionCode);
    LabelAuditSite->setText(chosen.SiteDesc);
    LabelSite->setText(chosen.SiteCode);
    LabelAuditInvestigator->setText(chosen.Investigator);
}

void TfrmUpdAudit::Button1Click()
{
    message(Platform::MessageKind::Information,
            QStringLiteral("This feature is temporarily out of order."));
}

// Opens the description in a larger view, in one of two ways. An editable field goes through
// ShowFieldInLargeView; a locked one is copied into the memo dialog and shown for reading.
void TfrmUpdAudit::MemoFindingDescriptionDblClick()
{
    const QString caption = LargeViewCaption(QStringLiteral("Finding Description"));
    if (!MemoFindingDescription->isReadOnly()) {
        ShowFieldInLargeView(MemoFindingDescription, caption);
        return;
    }
    // A locked field is only read in the enlarged view: nothing comes back.
    if (!frmShowMemo)
        return;
    QTextEdit *display = frmShowMemo->MemoDisplay;
    // The dialog is shared, so its read-only state is remembered and put back after exec, which
    // returns once the dialog is closed. Otherwise the next user of the dialog would find it
    // locked.
    const bool wasReadOnly = display->isReadOnly();
    display->setPlainText(MemoFindingDescription->toPlainText());
    display->setReadOnly(true);
    frmShowMemo->setWindowTitle(caption);
    frmShowMemo->exec();
    display->setReadOnly(wasReadOnly);
}

// Gives the new event this finding's number as its parent and its description as the starting
// text. The number goes over as text, 12 as "12".
TSpawnHandOver TfrmUpdAudit::SpawnHandOver() const
{
    const TAuditRecord r = Record(ScreenContext());
    TSpawnHandOver s;
    s.ParentId = QString::number(r.AUDIT_ID);
    s.Details = r.FindingDescription;
    return s;
}

void TfrmUpdAudit::BitBtn8Click()
{
    TSpawnHandOver handOver;
    // handOver is declared outside the lambda so that it outlives it. Spawn runs only if building
    // the record went through; after a failure no half-filled event is started.
    if (Platform::guarded([&] { handOver = SpawnHandOver(); }))
        Spawn(handOver);
}

QStringList TfrmUpdAudit::dasRequestBody() const
{
    const TAuditRecord r = Record(ScreenContext());
    // The manager as shown: the record leaves out the manager of a finding
    // being sent back.
    return AuditDasBody(r.CaseNo, r.FindingPerson, PrintedTexts().ApprovalPerson,
                        r.AprovalComments);
}

// Composes the request line by line and depends on nothing but its arguments. The fixed head has 8
// lines. Comments that split into two lines add a "Comments by" line, a rule and the two lines, 12
// in all; without comments the manager is not named.
QStringList AuditDasBody(const QString &caseNumber, const QString &findingPerson,
                         const QString &approvalManager, const QString &comments)
{
    QStringList body{QStringLiteral("This originated from the Rendak Module."),
                     QStringLiteral(""),
                     QStringLiteral("Case Number is: ") + caseNumber,
                     QStringLiteral("Official In Charge: ") + findingPerson,
                     QStringLiteral(""),
                     QStringLiteral("Type: Audit Finding."),
                     QStringLiteral(""),
                     QStringLiteral("")};
    const QStringList lines = MemoLines(comments);
    if (!lines.isEmpty())
        body << QStringLiteral("Comments by: ") + approvalManager << QStringLiteral("============")
             << lines;
    return body;
}

// Collects what the document shows but the record does not hold in that form: descriptions in
// place of codes, the manager as displayed, and the choices made with the radios. It is read from
// the widgets at the moment of the call.
TAuditShownTexts TfrmUpdAudit::PrintedTexts() const
{
    TAuditShownTexts s;
    // The cast narrows the target to the common part, so the result of ShownTexts fills just those
    // fields. The audit's own fields are set one by one below.
    static_cast<TShownTexts &>(s) = ShownTexts(LabelAuditRegion, LabelAuditSite, Attachments);
    s.Standard = LabelCS->text();
    s.Clause = LabelClause->text();
    s.ApprovalPerson = LabelApprovalPerson->text();
    s.PreventiveChosen = RadioPreventive->isChecked();
    s.CloseYes = RadioCloseYes->isChecked();
    s.CloseYesPendingCosts = CheckCloseCaseYesCosts->isChecked();
    return s;
}

// Prints what is on the screen, saved or not, since the values come from Record and PrintedTexts
// and not from the stored row.
void TfrmUpdAudit::BitBtn7Click()
{
    const EventDocument::Output output = RadioPreview->isChecked() ? EventDocument::Output::Preview
                                         : RadioPrint->isChecked()
                                             ? EventDocument::Output::Print
                                             : EventDocument::Output::EmailPdf;
    TAuditDocumentValues values;
    // Both parts are gathered inside the guard, and printing starts only when that succeeded, so a
    // failure never leads to a document with empty values.
    if (Platform::guarded(
            [&] { values = AuditDocumentValues(Record(ScreenContext()), PrintedTexts()); }))
        PrintAuditFinding(values, output, this);
}
