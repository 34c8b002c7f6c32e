/*
 * Builds the complaint editor's pages, shows a complaint in them, sets what the user may change
 * and turns the screen back into a record to save. loadMainRow starts m_record afresh,
 * loadPartRows completes it and fills the pages, and applyRights then works from the loaded
 * status, roles and texts, so they depend on that order. The save, print-out, spawned event and
 * DAS request all take their values from Record, which lays the screen over a copy of m_record.
 * m_loading is set when a load begins and cleared in applyRights.
 */
#include "editors/audit_complaint_maint/UpdComplaint.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorFields.h"
#include "editors/EditorRules.h"
#include "editors/FamilyEditors.h"
#include "forms/base/PageBuild.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/LinkedEvents.h"
#include "services/Ratings.h"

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
#include <QVBoxLayout>

using namespace PageBuild;

namespace {

// A free function because the constructor passes its result to the base class, at a point where no
// member of this class exists yet.
TEditorFamily complaintFamily()
{
    return EditorFamilyOf(EventFamily::Complaint);
}

// Shows or hides a field with its caption.
void showRow(QWidget *field, bool visible)
{
    field->setVisible(visible);
    // The caption is found only when the field sits directly in a form layout of its parent. For a
    // row without a caption labelForField gives null, and then just the field is switched.
    if (auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout()))
        if (QWidget *caption = form->labelForField(field))
            caption->setVisible(visible);
}

// A stored "yyyy/mm/dd" date for a picker; today when empty, blank-led or unreadable.
QDate storedDate(const QString &text)
{
    return PickerDate(text, Platform::Clock::today());
}

} // namespace

// Builds the pages first, then hands their widgets to the base class: people, column names, data
// pages, update buttons and colours. Everything after the build calls uses pointers that those
// calls set, so a new registration belongs below them.
TfrmUpdComplaint::TfrmUpdComplaint(QWidget *parent) : TEventEditor(complaintFamily(), parent)
{
    setObjectName(QStringLiteral("frmUpdComplaint"));
    setWindowTitle(QStringLiteral("Complaint"));
    ExitButton->setToolTip(QStringLiteral("Close Me"));

    // The order gives the tab order and also meets a dependency: buildAddendumPage takes
    // LabelRegionCode, LabelSiteCode and LabelComInvestigator from the captured page and
    // LabelOfficial2 from the investigation page. Moved ahead of either, it would pass on pointers
    // not yet set.
    buildCapturedPage();
    buildCaptured2Page();
    buildInvestigationPage();
    buildCostingPage();
    buildAddendumPage();
    buildActionPage();
    buildTimeLinesPage();

    codeLists = new EditorFields::TCodeLists(ComboLoc, ComboLocChild, ComboInsProblem,
                                             ComboInsProblemChild, this);
    // The investigator is added without a role flag, unlike the official below. showCaptured sets
    // IsInvestigator itself, from the stored column and not from the label, which may show
    // somebody else.
    addPerson(LabelComInvestigator);
    addPerson(LabelOfficial, &IsOfficial, QStringLiteral("M_COMPLAINT"),
              QStringLiteral("OfficialInCharge"));
    // These are the two columns a tick in CheckUnhappy changes: readAction empties
    // OfficialInCharge and readTimeLines dates ReturnDate. If the tick comes to change a further
    // column, this list has to follow.
    addKeptChoice(CheckUnhappy, QStringLiteral("M_COMPLAINT"),
                  {QStringLiteral("OfficialInCharge"), QStringLiteral("ReturnDate")});
    setZoneSiteLabels(LabelComRegion, LabelRegionCode, LabelComSite, LabelSiteCode,
                      LabelComInvestigator);
    setRolePages(InvestigatorTabSheet, OICTabSheet);
    // The fields of the columns the save writes that carry no mark of their
    // column: messages name each column by the caption its field shows.
    addFields(QStringLiteral("M_COMPLAINT"), {{"TimeOfIncident", "EditComInsidentTime"},
                                              {"ProblemDescription", "ComboInsProblem"},
                                              {"ProblemFreeText", "MemoComProblem"},
                                              {"Analysis", "MemoAnalysis"},
                                              {"Action", "MemoAction"},
                                              {"Comments", "MemoComments"},
                                              {"ComplainantNotification", "CheckNotifiedYes"},
                                              {"Satisfactory", "CheckSatisfiedYes"},
                                              {"ComplainantAddress", "MemoComAddress"},
                                              {"ComplaintDate", "EditInvesDate"},
                                              {"RootCause", "cbRootCause"},
                                              {"InsidentInvestigator", "LabelComInvestigator"},
                                              {"ReturnDate", "LabelReturnDate"}});
    addFields(QStringLiteral("M_COMPLAINT2"), {{"LOCATIONID", "ComboLoc"},
                                               {"Prevention", "MemoPrevention"},
                                               {"ACtionTaken", "MemoActionTaken"},
                                               {"OFFICIALDATE", "EditOfficialDate"},
                                               {"OFFICIALCOMMENTS", "EditOfficialComments"},
                                               {"ProblemDescription2", "ComboInsProblemChild"},
                                               {"LocationID2", "ComboLocChild"}});
    addCostFields(QStringLiteral("M_COMPLAINT3"));
    addFields(QStringLiteral("M_COMPLAINT3"), {{"EsculationDate", "LabelEscalationDate"}});
    // TabSheet2 is not in this list: its fields are locked when built and no read method takes
    // anything from it.
    for (QWidget *p : {TabSheet1, TabSheet5, InvestigatorTabSheet, OICTabSheet})
        addDataPage(p);
    // The addendum's own buttons follow view-only mode by themselves.
    for (QPushButton *b : {InvesUpdateButton, OICUpdateButton})
        addUpdateButton(b);
    addColouredPanel(InvestigatorTabSheet, QStringLiteral("ORANGE"));
    addColouredPanel(OICTabSheet, QStringLiteral("GREEN"));

    connect(SpeedButton2, &QPushButton::clicked, this, [this] { LocateInvestigatorClick(); });
    connect(GetOfficial2Button, &QPushButton::clicked, this, [this] { GetOfficialButtonClick(); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(DASButton, &QPushButton::clicked, this, [this] { DASButtonClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    // clicked fires for the user's click but not for setChecked in code, so loading a complaint
    // does not run these handlers. That is why applyRights calls applyActionChoice itself after it
    // has set a radio.
    connect(CheckCloseCaseYes, &QRadioButton::clicked, this, [this] { closeYesClicked(); });
    connect(RadioCorrective, &QRadioButton::clicked, this, [this] { applyActionChoice(); });
    connect(RadioPreventive, &QRadioButton::clicked, this, [this] { applyActionChoice(); });
}

// Builds the complainant, site and event groups. Each group has a form layout set directly on its
// box, which showRow relies on to hide a caption along with its field.
void TfrmUpdComplaint::buildCapturedPage()
{
    TabSheet1 = addPage(PageControl, "TabSheet1", QStringLiteral("Captured Information"));
    auto *l1 = new QGridLayout(TabSheet1);
    ComboInEx = named(new QComboBox(TabSheet1), "ComboInEx");
    ComboInEx->addItems({QStringLiteral("Customer Complaint"), QStringLiteral("Other")});
    // Editable so that setCurrentText can show a stored type that is not among the items; a combo
    // that is not editable would ignore it. Disabled as well, so the user can neither type nor
    // pick.
    ComboInEx->setEditable(true);
    ComboInEx->setEnabled(false);
    auto *top1 = new QFormLayout;
    top1->addRow(QStringLiteral("Type:"), ComboInEx);
    // EditRating is not created here: it exists before the pages are built, and adding it to the
    // layout moves it onto this page. GroupRating, GroupClose, GroupSpawn and PanelTimeLines are
    // placed in the same way further down.
    top1->addRow(QStringLiteral("Rating:"), EditRating);
    l1->addLayout(top1, 0, 0, 1, 2);
    auto *details = new QGroupBox(QStringLiteral("Complainant Details"), TabSheet1);
    auto *fd = new QFormLayout(details);
    // The last argument is the table and column the field belongs to. Fields made without one,
    // such as MemoComAddress, get theirs from the addFields lists in the constructor.
    EditComCompany = edit(details, "EditComCompany", "M_COMPLAINT.CompanyName");
    EditComName = edit(details, "EditComName", "M_COMPLAINT.ComplainantName");
    EditComSurname = edit(details, "EditComSurname", "M_COMPLAINT.ComplainantSurname");
    EditComTitle = edit(details, "EditComTitle", "M_COMPLAINT.ComplainantTitle");
    EditComOccupation = edit(details, "EditComOccupation", "M_COMPLAINT.ComplainantOccupation");
    EditComStaffNumber = edit(details, "EditComStaffNumber", "M_COMPLAINT.StaffNumber");
    MemoComAddress = EditorFields::LongMemo(details, "MemoComAddress", QStringLiteral("Address"));
    EditComStation = edit(details, "EditComStation", "M_COMPLAINT.Station");
    EditLocation = edit(details, "EditLocation", "M_COMPLAINT3.Location");
    EditComTel = edit(details, "EditComTel", "M_COMPLAINT.ComplainantTel");
    EditComCell = edit(details, "EditComCell", "M_COMPLAINT.ComplainenCell");
    EditComEmail = edit(details, "EditComEmail", "M_COMPLAINT.ComplainentEmail");
    EditComTakenBy = edit(details, "EditComTakenBy", "M_COMPLAINT.TakenBy");
    fd->addRow(QStringLiteral("Company:"), EditComCompany);
    fd->addRow(QStringLiteral("Name:"), EditComName);
    fd->addRow(QStringLiteral("Surname:"), EditComSurname);
    fd->addRow(QStringLiteral("Title:"), EditComTitle);
    fd->addRow(QStringLiteral("Occupation:"), EditComOccupation);
    fd->addRow(QStringLiteral("Staff Number:"), EditComStaffNumber);
    fd->addRow(QStringLiteral("Address:"), MemoComAddress);
    fd->addRow(QStringLiteral("Station:"), EditComStation);
    fd->addRow(QStringLiteral("Location:"), EditLocation);
    fd->addRow(QStringLiteral("Tel:"), EditComTel);
    fd->addRow(QStringLiteral("Cell:"), EditComCell);
    fd->addRow(QStringLiteral("E-mail:"), EditComEmail);
    fd->addRow(QStringLiteral("Taken By:"), EditComTakenBy);
    l1->addWidget(details, 1, 0, 2, 1);
    auto *site = new QGroupBox(QStringLiteral("Site (If changed, it is re-assigned)"), TabSheet1);
    auto *fs = new QFormLayout(site);
    SpeedButton2 = named(new QPushButton(QStringLiteral("Investigator"), site), "SpeedButton2");
    SpeedButton2->setToolTip(QStringLiteral("Locate Location"));
    SpeedButton2->setAutoDefault(false);
    LabelComRegion = label(site, "LabelComRegion");
    LabelComSite = label(site, "LabelComSite");
    LabelComInvestigator = label(site, "LabelComInvestigator");
    LabelRegionCode = label(site, "LabelRegionCode");
    LabelSiteCode = label(site, "LabelSiteCode");
    // The code labels stay hidden but carry the data: readCaptured takes Region and Site from
    // them, and the attachments are given them too. The visible zone and site labels hold
    // descriptions, which are not read back.
    LabelRegionCode->hide();
    LabelSiteCode->hide();
    fs->addRow(SpeedButton2);
    fs->addRow(QStringLiteral("Zone:"), LabelComRegion);
    fs->addRow(QStringLiteral("Site:"), LabelComSite);
    fs->addRow(QStringLiteral("Investigator:"), LabelComInvestigator);
    l1->addWidget(site, 1, 1);
    auto *event = new QGroupBox(QStringLiteral("Event"), TabSheet1);
    auto *fe = new QFormLayout(event);
    EditComInsidentDate = edit(event, "EditComInsidentDate", "M_COMPLAINT.DateOfIncident");
    EditComInsidentTime = edit(event, "EditComInsidentTime");
    // In a Qt mask 9 demands a digit and 0 allows one, the colon is fixed and the underscore marks
    // a blank. The first hour digit is therefore required, while the other three may be left out.
    EditComInsidentTime->setInputMask(QStringLiteral("90:00;_"));
    EditClaimDocNo = edit(event, "EditClaimDocNo", "M_COMPLAINT3.ClaimDocNo");
    EditProductType = edit(event, "EditProductType", "M_COMPLAINT3.ProductType");
    EditProductCode = edit(event, "EditProductCode", "M_COMPLAINT3.ProductCode");
    EditComplaintClass = edit(event, "EditComplaintClass", "M_COMPLAINT3.ComplaintClass");
    MemoComProblem = EditorFields::LongMemo(event, "MemoComProblem", QStringLiteral("Problem"));
    fe->addRow(QStringLiteral("Date:"), EditComInsidentDate);
    fe->addRow(QStringLiteral("Time:"), EditComInsidentTime);
    fe->addRow(QStringLiteral("Claim Doc No:"), EditClaimDocNo);
    fe->addRow(QStringLiteral("Product Type:"), EditProductType);
    fe->addRow(QStringLiteral("Product Code:"), EditProductCode);
    fe->addRow(QStringLiteral("Complaint Class:"), EditComplaintClass);
    fe->addRow(QStringLiteral("Problem:"), MemoComProblem);
    l1->addWidget(event, 2, 1);
}

// Builds a page for display. showCaptured2 fills it at every load, even when FormActivate has
// hidden its tab.
void TfrmUpdComplaint::buildCaptured2Page()
{
    TabSheet2 = addPage(PageControl, "TabSheet2", QStringLiteral("Captured Information (2)"));
    auto *f2 = new QFormLayout(TabSheet2);
    EditBoxSerialNumber = edit(TabSheet2, "EditBoxSerialNumber");
    EditBatchNumber = edit(TabSheet2, "EditBatchNumber");
    EditInvoiceNo = edit(TabSheet2, "EditInvoiceNo");
    EditProdDate = edit(TabSheet2, "EditProdDate");
    EditExpDate = edit(TabSheet2, "EditExpDate");
    EditProductQuantityKG = edit(TabSheet2, "EditProductQuantityKG");
    editDOD = edit(TabSheet2, "editDOD");
    cbComplaintJustified = named(new QCheckBox(QStringLiteral("Complaint Justified"), TabSheet2),
                                 "cbComplaintJustified");
    cbCreditGranted =
        named(new QCheckBox(QStringLiteral("Credit Granted"), TabSheet2), "cbCreditGranted");
    EditCreditNote = edit(TabSheet2, "EditCreditNote");
    cbRecall = named(new QCheckBox(QStringLiteral("Recall"), TabSheet2), "cbRecall");
    f2->addRow(QStringLiteral("Box Serial Number:"), EditBoxSerialNumber);
    f2->addRow(QStringLiteral("Batch Number:"), EditBatchNumber);
    f2->addRow(QStringLiteral("Invoice No:"), EditInvoiceNo);
    f2->addRow(QStringLiteral("Production Date:"), EditProdDate);
    f2->addRow(QStringLiteral("Expiry Date:"), EditExpDate);
    f2->addRow(QStringLiteral("Product Quantity (KG):"), EditProductQuantityKG);
    LabelDOD = label(TabSheet2, "LabelDOD");
    LabelDOD->setText(QStringLiteral("Date Of Delivery:"));
    // A QLabel has no clicked signal, so eventFilter watches this caption and treats a mouse
    // release on it like a click on "Print As Document".
    LabelDOD->installEventFilter(this);
    f2->addRow(LabelDOD, editDOD);
    f2->addRow(cbComplaintJustified);
    f2->addRow(cbCreditGranted);
    f2->addRow(QStringLiteral("Credit Note:"), EditCreditNote);
    f2->addRow(cbRecall);
    // Locked once, here: applyRights does not touch these fields, so neither role nor status opens
    // them. A field made editable on this page would also need a line in a read method, or its
    // text would be dropped at the save.
    for (QLineEdit *e : {EditBoxSerialNumber, EditBatchNumber, EditInvoiceNo, EditProdDate,
                         EditExpDate, EditProductQuantityKG, editDOD, EditCreditNote})
        EditorFields::SetEditable(e, false);
    for (QCheckBox *c : {cbComplaintJustified, cbCreditGranted, cbRecall})
        c->setEnabled(false);
}

// Lays out the investigator's fields on the left and the notification, dates, escalation and
// rating on the right. The code lists made in the constructor take the four combos created here.
void TfrmUpdComplaint::buildInvestigationPage()
{
    InvestigatorTabSheet =
        addPage(PageControl, "InvestigatorTabSheet", QStringLiteral("Investigation"));
    auto *li = new QGridLayout(InvestigatorTabSheet);
    auto *fi = new QFormLayout;
    MemoAnalysis = EditorFields::LongMemo(InvestigatorTabSheet, "MemoAnalysis",
                                          QStringLiteral("Investigation"));
    fi->addRow(QStringLiteral("Investigation:"), MemoAnalysis);
    auto *actions = new QGroupBox(InvestigatorTabSheet);
    auto *fa = new QFormLayout(actions);
    // Radios with the same parent exclude one another. This pair sits in its own group box, and so
    // does the "Was Complainant Notified" pair, so that a click in one leaves the other alone.
    RadioCorrective =
        named(new QRadioButton(QStringLiteral("Corrective"), actions), "RadioCorrective");
    RadioPreventive =
        named(new QRadioButton(QStringLiteral("Preventive"), actions), "RadioPreventive");
    // The names run against the captions: MemoPrevention, saved as Prevention, holds the
    // corrective action, and MemoAction, saved as Action, holds the preventive action. checkSave
    // and applyActionChoice depend on this pairing.
    MemoPrevention =
        EditorFields::LongMemo(actions, "MemoPrevention", QStringLiteral("Corrective Action"));
    MemoAction = EditorFields::LongMemo(actions, "MemoAction", QStringLiteral("Preventive Action"));
    // A label of its own instead of a caption string, because loadMainRow may replace its text
    // with the wording from the parameters. The same goes for lblPreventiveActionTaken.
    lblPreventiveAction = label(actions, "lblPreventiveAction");
    lblPreventiveAction->setText(QStringLiteral("Preventive Action:"));
    auto *radios = new QHBoxLayout;
    radios->addWidget(RadioCorrective);
    radios->addWidget(RadioPreventive);
    fa->addRow(radios);
    fa->addRow(QStringLiteral("Corrective Action:"), MemoPrevention);
    fa->addRow(lblPreventiveAction, MemoAction);
    fi->addRow(actions);
    lblPreventiveActionTaken = label(InvestigatorTabSheet, "lblPreventiveActionTaken");
    lblPreventiveActionTaken->setText(QStringLiteral("Preventive action Taken"));
    MemoActionTaken = EditorFields::LongMemo(InvestigatorTabSheet, "MemoActionTaken",
                                             QStringLiteral("Action Taken"));
    fi->addRow(lblPreventiveActionTaken, MemoActionTaken);
    ComboInsProblem = named(new QComboBox(InvestigatorTabSheet), "ComboInsProblem");
    ComboInsProblemChild = named(new QComboBox(InvestigatorTabSheet), "ComboInsProblemChild");
    ComboLoc = named(new QComboBox(InvestigatorTabSheet), "ComboLoc");
    ComboLocChild = named(new QComboBox(InvestigatorTabSheet), "ComboLocChild");
    fi->addRow(QStringLiteral("Classification:"), ComboInsProblem);
    fi->addRow(QString(), ComboInsProblemChild);
    fi->addRow(QStringLiteral("Location:"), ComboLoc);
    fi->addRow(QString(), ComboLocChild);
    li->addLayout(fi, 0, 0, 3, 1);
    auto *fi2 = new QFormLayout;
    GroupNotified =
        named(new QGroupBox(QStringLiteral("Was Complainant Notified"), InvestigatorTabSheet),
              "GroupNotified");
    CheckNotifiedYes =
        named(new QRadioButton(QStringLiteral("Yes"), GroupNotified), "CheckNotifiedYes");
    CheckNotifiedNo =
        named(new QRadioButton(QStringLiteral("No"), GroupNotified), "CheckNotifiedNo");
    auto *nl = new QHBoxLayout(GroupNotified);
    nl->addWidget(CheckNotifiedYes);
    nl->addWidget(CheckNotifiedNo);
    fi2->addRow(GroupNotified);
    MemoComments =
        EditorFields::LongMemo(InvestigatorTabSheet, "MemoComments", QStringLiteral("Comments"));
    fi2->addRow(QStringLiteral("Comments:"), MemoComments);
    cbRootCause =
        named(new QCheckBox(QStringLiteral("Root cause"), InvestigatorTabSheet), "cbRootCause");
    fi2->addRow(cbRootCause);
    EditInvesDate = named(new QDateEdit(InvestigatorTabSheet), "EditInvesDate");
    EditInvesDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EditInvesDate->setCalendarPopup(true);
    // The year arrows stay usable while the picker itself is locked.
    SpinButton1 = EditorFields::MakeYearSpinner(QStringLiteral("SpinButton1"), EditInvesDate,
                                                InvestigatorTabSheet);
    auto *invesDateRow = new QHBoxLayout;
    invesDateRow->addWidget(EditInvesDate);
    invesDateRow->addWidget(SpinButton1);
    fi2->addRow(QStringLiteral("Investigation Date:"), invesDateRow);
    LabelEscalationDate = label(InvestigatorTabSheet, "LabelEscalationDate");
    fi2->addRow(QStringLiteral("Escalation Date:"), LabelEscalationDate);
    auto *oic2 = new QGroupBox(QStringLiteral("Official In Charge"), InvestigatorTabSheet);
    auto *ol2 = new QHBoxLayout(oic2);
    GetOfficial2Button =
        named(new QPushButton(QStringLiteral("Escalate"), oic2), "GetOfficial2Button");
    GetOfficial2Button->setAutoDefault(false);
    // A second showing of the official. The one readAction saves is LabelOfficial on the Action
    // page, so code that changes the official has to set both, as GetOfficialButtonClick does.
    LabelOfficial2 = label(oic2, "LabelOfficial2");
    ol2->addWidget(GetOfficial2Button);
    ol2->addWidget(LabelOfficial2);
    fi2->addRow(oic2);
    GroupRating->setObjectName(QStringLiteral("GroupBoxRating"));
    fi2->addRow(GroupRating);
    fi2->addRow(GroupRatingCountDown);
    BitBtn7 =
        named(new QPushButton(QStringLiteral("Spawn into Another Event"), InvestigatorTabSheet),
              "BitBtn7");
    BitBtn7->setAutoDefault(false);
    fi2->addRow(BitBtn7);
    InvesUpdateButton =
        named(new QPushButton(QStringLiteral("Update"), InvestigatorTabSheet), "InvesUpdateButton");
    fi2->addRow(InvesUpdateButton);
    li->addLayout(fi2, 0, 1);
}

void TfrmUpdComplaint::buildCostingPage()
{
    TabSheet5 = addPage(PageControl, "TabSheet5", QStringLiteral("Costing"));
    auto *l5 = new QVBoxLayout(TabSheet5);
    GroupBox19 =
        named(new QGroupBox(QStringLiteral("Costs  (Values in Rands)"), TabSheet5), "GroupBox19");
    auto *gc = new QGridLayout(GroupBox19);
    // Makes one cost row and stores both new widgets through the addresses of the members, so a
    // call fills two members at once. For example, row 1 puts the caption "Injury:" in column 0,
    // EditInjuryCost in column 1 and MemoInjuryCost in column 2.
    auto costRow = [&](int row, const QString &caption, QLineEdit **amount, const char *amountName,
                       QPlainTextEdit **note, const char *noteName) {
        *amount = edit(GroupBox19, amountName);
        *note = EditorFields::LongMemo(GroupBox19, noteName, caption);
        gc->addWidget(new QLabel(caption, GroupBox19), row, 0);
        gc->addWidget(*amount, row, 1);
        gc->addWidget(*note, row, 2);
    };
    costRow(0, QStringLiteral("Labour:"), &EditLabourCost, "EditLabourCost", &MemoLabourCost,
            "MemoLabourCost");
    costRow(1, QStringLiteral("Injury:"), &EditInjuryCost, "EditInjuryCost", &MemoInjuryCost,
            "MemoInjuryCost");
    costRow(2, QStringLiteral("Material:"), &EditMaterialCost, "EditMaterialCost",
            &MemoMaterialCost, "MemoMaterialCost");
    costRow(3, QStringLiteral("Damage:"), &EditDamageCost, "EditDamageCost", &MemoDamageCost,
            "MemoDamageCost");
    EditUnits = edit(GroupBox19, "EditUnits");
    LabelTotalCost = label(GroupBox19, "LabelTotalCost");
    gc->addWidget(new QLabel(QStringLiteral("Number of Units:"), GroupBox19), 4, 0);
    gc->addWidget(EditUnits, 4, 1);
    gc->addWidget(new QLabel(QStringLiteral("Total Costs: R"), GroupBox19), 5, 0);
    gc->addWidget(LabelTotalCost, 5, 1);
    l5->addWidget(GroupBox19);
    // The amounts here and the memos in SetMemos both run labour, material, damage, injury, while
    // the rows on screen run labour, injury, material, damage. Keep the two lists in step with
    // each other when a cost is added, whatever its row.
    m_costs = new EditorFields::TCostBlock(
        {EditLabourCost, EditMaterialCost, EditDamageCost, EditInjuryCost}, EditUnits,
        LabelTotalCost, this);
    m_costs->SetMemos({MemoLabourCost, MemoMaterialCost, MemoDamageCost, MemoInjuryCost});
}

// Describes the addendum to TEditorAttachments, which builds the page itself. The region, site and
// viewer labels are passed as pointers, so the labels must exist by now.
void TfrmUpdComplaint::buildAddendumPage()
{
    TAttachmentConfig attachments;
    attachments.SlotTable = QStringLiteral("M_COMPLAINT2");
    attachments.KeyColumn = QStringLiteral("COMPLAINT_ID");
    attachments.RegionLabel = LabelRegionCode;
    attachments.SiteLabel = LabelSiteCode;
    attachments.TextLimit = 30;
    attachments.SecureViewers = {LabelComInvestigator, LabelOfficial2};
    attachments.OpenDialogName = QStringLiteral("OpenDialog2");
    attachments.SecureUpdateButtonName = QStringLiteral("SpeedButton1");
    attachments.PageName = QStringLiteral("TabSheet3");
    attachments.InnerPagesName = QStringLiteral("AddendumPages");
    Attachments = new TEditorAttachments(this, PageControl, attachments);
    // These members are second names for widgets that Attachments has made, so that the rest of
    // the editor can reach them directly. loadMainRow, for one, uses AddendumPages to go back to
    // its first page.
    TabSheet3 = Attachments->PageAddendum;
    AddendumPages = Attachments->PageControlAddendum;
    AddendumUpdateButton = Attachments->AddendumUpdateButton;
    SpeedButton1 = Attachments->SecureUpdateButton;
}

// Builds the official's page: satisfaction, closing, comments, sending back, printing, the DAS
// request and linked events. applyRights gives most of its inputs to the official alone.
void TfrmUpdComplaint::buildActionPage()
{
    OICTabSheet = addPage(PageControl, "OICTabSheet", QStringLiteral("Action"));
    auto *l6 = new QGridLayout(OICTabSheet);
    GroupSatisfied = named(new QGroupBox(QStringLiteral("Was Complainant Satisfied"), OICTabSheet),
                           "GroupSatisfied");
    CheckSatisfiedYes =
        named(new QRadioButton(QStringLiteral("Yes"), GroupSatisfied), "CheckSatisfiedYes");
    CheckSatisfiedNo =
        named(new QRadioButton(QStringLiteral("No"), GroupSatisfied), "CheckSatisfiedNo");
    auto *sl = new QHBoxLayout(GroupSatisfied);
    sl->addWidget(CheckSatisfiedYes);
    sl->addWidget(CheckSatisfiedNo);
    l6->addWidget(GroupSatisfied, 0, 0);
    l6->addWidget(GroupClose, 1, 0);
    auto *oic = new QGroupBox(QStringLiteral("Official In Charge"), OICTabSheet);
    auto *fo = new QFormLayout(oic);
    LabelOfficial = label(oic, "LabelOfficial");
    EditOfficialComments =
        EditorFields::LongMemo(oic, "EditOfficialComments", QStringLiteral("Official Comments"));
    EditOfficialDate = named(new QDateEdit(oic), "EditOfficialDate");
    EditOfficialDate->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    EditOfficialDate->setCalendarPopup(true);
    SpinButton3 =
        EditorFields::MakeYearSpinner(QStringLiteral("SpinButton3"), EditOfficialDate, oic);
    EditOfficialCharge = edit(oic, "EditOfficialCharge", "M_COMPLAINT2.OFFICIALSIGNATURE");
    // Hidden, yet still part of the record: showAction fills it and readAction reads it, so the
    // loaded signature passes through a save unchanged.
    EditOfficialCharge->hide();
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(EditOfficialDate);
    dateRow->addWidget(SpinButton3);
    fo->addRow(LabelOfficial);
    fo->addRow(QStringLiteral("Comments:"), EditOfficialComments);
    fo->addRow(QStringLiteral("Date Closed:"), dateRow);
    l6->addWidget(oic, 2, 0);
    auto *unhappy = new QHBoxLayout;
    CheckUnhappy = named(new QCheckBox(QStringLiteral("Unhappy with Investigation. "), OICTabSheet),
                         "CheckUnhappy");
    unhappy->addWidget(CheckUnhappy);
    unhappy->addWidget(new QLabel(QStringLiteral("Move case back to investigator"), OICTabSheet));
    l6->addLayout(unhappy, 3, 0);
    auto *print = new QGroupBox(QStringLiteral("Print Document"), OICTabSheet);
    auto *pl = new QVBoxLayout(print);
    BitBtn1 = named(new QPushButton(QStringLiteral("Print As Document"), print), "BitBtn1");
    BitBtn1->setAutoDefault(false);
    RadioPreview = named(new QRadioButton(QStringLiteral("Preview Page"), print), "RadioPreview");
    RadioPrint = named(new QRadioButton(QStringLiteral("Print Page"), print), "RadioPrint");
    RadioButton1 = named(new QRadioButton(QStringLiteral("Email as PDF"), print), "RadioButton1");
    // One output is chosen from the start. Without this, BitBtn1Click would find neither preview
    // nor print ticked and fall through to the e-mail.
    RadioPreview->setChecked(true);
    // The list type is spelled out because a button and radios are different pointer types, from
    // which a plain braced list cannot deduce a common one.
    for (QWidget *w :
         std::initializer_list<QWidget *>{BitBtn1, RadioPreview, RadioPrint, RadioButton1})
        pl->addWidget(w);
    l6->addWidget(print, 0, 1);
    auto *das = new QGroupBox(QStringLiteral("Do Kavi DAS Request"), OICTabSheet);
    auto *dl = new QFormLayout(das);
    DASButton = named(new QPushButton(QStringLiteral("Do New DAS Request"), das), "DASButton");
    DASButton->setAutoDefault(false);
    Button1 =
        named(new QPushButton(QStringLiteral("Do DAS Request on a current PROC"), das), "Button1");
    Button1->hide();
    dl->addRow(QStringLiteral("DAS REQ:"), LabelDASReq);
    dl->addRow(DASButton);
    dl->addRow(Button1);
    l6->addWidget(das, 1, 1);
    auto *countDown2 = new QGroupBox(QStringLiteral("Rating CountDown"), OICTabSheet);
    LabelRatingCountDown2 = label(countDown2, "LabelRatingCountDown2");
    (new QVBoxLayout(countDown2))->addWidget(LabelRatingCountDown2);
    l6->addWidget(countDown2, 2, 1);
    GroupSpawn->setTitle(QStringLiteral("Linked Events"));
    l6->addWidget(GroupSpawn, 3, 1);
    OICUpdateButton =
        named(new QPushButton(QStringLiteral("Update"), OICTabSheet), "OICUpdateButton");
    l6->addWidget(OICUpdateButton, 4, 1);
}

void TfrmUpdComplaint::buildTimeLinesPage()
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

// Shows the second captured page only where the parameters ask for it; without GlobalParams it
// stays hidden. loadMainRow applies the same flag to the claim, product and class fields on the
// first page.
void TfrmUpdComplaint::FormActivate()
{
    TEventEditor::FormActivate();
    const bool parts = GlobalParams && GlobalParams->ShowRDPartsOnReportFlag;
    // setTabVisible wants a position, which indexOf looks up, so the line still holds when pages
    // are added or moved. Hiding a tab keeps the page and its widgets, so the loading code can
    // fill it regardless.
    PageControl->setTabVisible(PageControl->indexOf(TabSheet2), parts);
}

// Clears what the previous complaint left on the screen and reads the main row. False means no
// main row was loaded, and the status is then left as it was.
bool TfrmUpdComplaint::loadMainRow(int id)
{
    m_loading = true;
    // A tick left from the last complaint would make the next save take off the official and date
    // a return.
    CheckUnhappy->setChecked(false);
    AddendumPages->setCurrentIndex(0);
    // closeYesClicked may have locked the picker for the previous complaint. applyRights later
    // settles whether this user may use it.
    EditOfficialDate->setEnabled(true);
    if (GlobalParams && !GlobalParams->SynonymnPrevAction.isEmpty())
        lblPreventiveAction->setText(GlobalParams->SynonymnPrevAction);
    if (GlobalParams && !GlobalParams->SynonymnPrevActionTaken.isEmpty())
        lblPreventiveActionTaken->setText(GlobalParams->SynonymnPrevActionTaken);
    const bool parts = GlobalParams && GlobalParams->ShowRDPartsOnReportFlag;
    for (QWidget *w : std::initializer_list<QWidget *>{EditClaimDocNo, EditProductType,
                                                       EditProductCode, EditComplaintClass})
        showRow(w, parts);

    // Starts from an empty record, so that a value the loader does not set cannot survive from the
    // complaint shown before.
    m_record = TComplaintRecord();
    if (!ComplaintRecord::LoadMain(id, m_record))
        return false;
    // Set before the pages are filled: showInvestigation and applyRights decide by LoadedStatus,
    // and showCaptured picks its rows by m_inEx.
    LoadedStatus = m_record.Status;
    m_inEx = m_record.InEx;
    return true;
}

// Adds the part rows to the record loadMainRow began, then shows all of it. The pages read from
// m_record alone, so LoadParts has to come first.
void TfrmUpdComplaint::loadPartRows(int id)
{
    ComplaintRecord::LoadParts(id, m_record);
    const TComplaintRecord &r = m_record;
    showCaptured(r);
    showCaptured2(r);
    showInvestigation(r);
    m_costs->Show(r.Costs);
    showAction(r);
    showTimeLines(r);
    showRatings(r.Rating1, r.Rating2);
}

void TfrmUpdComplaint::showCaptured(const TComplaintRecord &r)
{
    // The stored type is shown whether or not it is one of the items.
    ComboInEx->setCurrentText(r.CompOther);
    EditComCompany->setText(r.CompanyName);
    EditComName->setText(r.ComplainantName);
    EditComSurname->setText(r.ComplainantSurname);
    EditComTitle->setText(r.ComplainantTitle);
    EditComOccupation->setText(r.ComplainantOccupation);
    EditComStaffNumber->setText(r.StaffNumber);
    EditComStation->setText(r.Station);
    EditLocation->setText(r.Location);
    EditComTel->setText(r.ComplainantTel);
    EditComCell->setText(r.ComplainenCell);
    EditComEmail->setText(r.ComplainentEmail);
    EditComTakenBy->setText(r.TakenBy);
    MemoComAddress->setPlainText(r.ComplainantAddress);
    LabelRegionCode->setText(r.Region);
    LabelSiteCode->setText(r.Site);
    LabelComRegion->setText(ZoneDescription(r.Region));
    LabelComSite->setText(SiteDescription(r.Region, r.Site));
    // The site's current investigator is shown and stored; the role follows
    // the person the complaint was given to.
    setLoadedPerson(LabelComInvestigator,
                    SiteInvestigator(r.Region, r.Site, r.InsidentInvestigator));
    // The label and the role can point to different people. If the complaint was given to one
    // person and the site now has another, the label shows the second and a save stores that one,
    // while this test still asks about the first.
    IsInvestigator = HasRole(UserCode, StoredText(QStringLiteral("M_COMPLAINT"),
                                                  QStringLiteral("InsidentInvestigator")));
    EditComInsidentDate->setText(r.DateOfIncident);
    EditComInsidentTime->setText(r.TimeOfIncident);
    EditClaimDocNo->setText(r.ClaimDocNo);
    EditProductType->setText(r.ProductType);
    EditProductCode->setText(r.ProductCode);
    EditComplaintClass->setText(r.ComplaintClass);
    MemoComProblem->setPlainText(r.ProblemFreeText);
    // "I" shows staff number and station and hides the address; any other value, an empty one
    // included, does the reverse. Hidden fields are still filled and read back, so their contents
    // are kept.
    const bool internal = m_inEx == QLatin1String("I");
    showRow(EditComStaffNumber, internal);
    showRow(EditComStation, internal);
    showRow(MemoComAddress, !internal);
}

// Company, location, complaint type, claim number, product type, product code and complaint class
// are not read here, so Record keeps them as loaded. An editable version of one of those fields
// would need its own line here.
void TfrmUpdComplaint::readCaptured(TComplaintRecord &r) const
{
    r.ComplainantName = EditComName->text();
    r.ComplainantSurname = EditComSurname->text();
    r.ComplainantTitle = EditComTitle->text();
    r.ComplainantOccupation = EditComOccupation->text();
    r.StaffNumber = EditComStaffNumber->text();
    r.DateAppointed = QStringLiteral(""); // never kept by the editor
    r.Station = EditComStation->text();
    r.ComplainantTel = EditComTel->text();
    r.ComplainenCell = EditComCell->text();
    r.ComplainentEmail = EditComEmail->text();
    r.TakenBy = EditComTakenBy->text();
    r.ComplainantAddress = MemoComAddress->toPlainText();
    r.Region = LabelRegionCode->text();
    r.Site = LabelSiteCode->text();
    r.InsidentInvestigator = LabelComInvestigator->text();
    r.DateOfIncident = EditComInsidentDate->text();
    r.TimeOfIncident = EditComInsidentTime->text();
    r.ProblemFreeText = MemoComProblem->toPlainText();
}

// The second page is never editable: nothing on it is read back.
void TfrmUpdComplaint::showCaptured2(const TComplaintRecord &r)
{
    EditBoxSerialNumber->setText(r.BoxSerialNumber);
    EditBatchNumber->setText(r.BatchNumber);
    EditInvoiceNo->setText(r.InvoiceNo);
    EditProdDate->setText(r.ProductionDate);
    EditExpDate->setText(r.ExpiryDate);
    EditProductQuantityKG->setText(r.ProductQuantityKG);
    editDOD->setText(r.DateOfDelivery);
    EditCreditNote->setText(r.CreditNote);
    // Anything but "Y", an empty value included, shows as unticked. The Yes and No radios on the
    // other pages treat their flags the same way and fall to "No".
    cbComplaintJustified->setChecked(r.ComplaintJustified == QLatin1String("Y"));
    cbCreditGranted->setChecked(r.CreditGranted == QLatin1String("Y"));
    cbRecall->setChecked(r.Recall == QLatin1String("Y"));
}

void TfrmUpdComplaint::showInvestigation(const TComplaintRecord &r)
{
    MemoAnalysis->setPlainText(r.Analysis);
    MemoPrevention->setPlainText(r.Prevention);
    MemoAction->setPlainText(r.Action);
    MemoActionTaken->setPlainText(r.ACtionTaken);
    // Location pair first, then problem pair. Despite their names the problem columns hold codes,
    // which Record takes back from the save context; readInvestigation does not read the combos.
    codeLists->Show({r.LOCATIONID, r.LocationID2, r.ProblemDescription, r.ProblemDescription2});
    (r.ComplainantNotification == QLatin1String("Y") ? CheckNotifiedYes : CheckNotifiedNo)
        ->setChecked(true);
    MemoComments->setPlainText(r.Comments);
    cbRootCause->setChecked(r.RootCause == QLatin1String("Y"));
    EditInvesDate->setDate(storedDate(r.ComplaintDate));
    EditInvesDate->setEnabled(LoadedStatus == EventStatus::Captured);
    // Works on a copy, as the record is const here. A stored "2024-03-05" shows as "2024/03/05",
    // and since readInvestigation reads the label, the slashed form is what the next save carries.
    LabelEscalationDate->setText(
        QString(r.EsculationDate).replace(QLatin1Char('-'), QLatin1Char('/')));
    LabelOfficial2->setText(r.OfficialInCharge);
}

// Reads the investigator's page except for two things: the codes, which Record fills in, and the
// official, which readAction takes from the Action page.
void TfrmUpdComplaint::readInvestigation(TComplaintRecord &r) const
{
    r.Analysis = MemoAnalysis->toPlainText();
    r.Prevention = MemoPrevention->toPlainText();
    r.Action = MemoAction->toPlainText();
    r.ACtionTaken = MemoActionTaken->toPlainText();
    r.ComplainantNotification = EventFlag(CheckNotifiedYes->isChecked());
    r.Comments = MemoComments->toPlainText();
    r.RootCause = EventFlag(cbRootCause->isChecked());
    r.ComplaintDate = DateToText(EditInvesDate->date());
    r.EsculationDate = LabelEscalationDate->text();
}

void TfrmUpdComplaint::showAction(const TComplaintRecord &r)
{
    (r.Satisfactory == QLatin1String("Y") ? CheckSatisfiedYes : CheckSatisfiedNo)->setChecked(true);
    setLoadedPerson(LabelOfficial, r.OfficialInCharge);
    EditOfficialComments->setPlainText(r.OFFICIALCOMMENTS);
    EditOfficialDate->setDate(storedDate(r.OFFICIALDATE));
    EditOfficialCharge->setText(r.OFFICIALSIGNATURE);
    // Zero stands for no DAS request and shows as blank instead of "0". The label is not read
    // back; Record takes the number from the context.
    LabelDASReq->setText(r.DASReqNo == 0 ? QStringLiteral("") : QString::number(r.DASReqNo));
    showLinkedEvents(r.Parent_ID);
}

void TfrmUpdComplaint::readAction(TComplaintRecord &r) const
{
    r.Satisfactory = EventFlag(CheckSatisfiedYes->isChecked());
    // Sent back: the official is taken off.
    r.OfficialInCharge = CheckUnhappy->isChecked() ? QStringLiteral("") : LabelOfficial->text();
    r.OFFICIALCOMMENTS = EditOfficialComments->toPlainText();
    r.OFFICIALDATE = DateToText(EditOfficialDate->date());
    r.OFFICIALSIGNATURE = EditOfficialCharge->text();
}

void TfrmUpdComplaint::showTimeLines(const TComplaintRecord &r)
{
    LoadedTimeLine = r.TimeLine.ToTimeLine();
    LabelReturnDate->setText(r.ReturnDate);
}

void TfrmUpdComplaint::readTimeLines(TComplaintRecord &r) const
{
    // Sent back: the return is dated today.
    r.ReturnDate =
        CheckUnhappy->isChecked() ? DateToText(Platform::Clock::today()) : LabelReturnDate->text();
}

// Turns status and role into what the user may touch. A user can be investigator, official, both
// or neither, so the conditions test the roles separately. It must run after the pages are filled,
// since it reads the preventive memo and the rating shown.
void TfrmUpdComplaint::applyRights()
{
    const bool open = IsOpenStatus(LoadedStatus);
    const bool pending = LoadedStatus == EventStatus::ClosedPending;
    const bool closed = LoadedStatus == EventStatus::Closed;
    const bool inv = IsInvestigator;
    const bool off = IsOfficial;

    // Locked for everybody, whatever the role or status. readCaptured still reads several of them,
    // and gets back what was loaded.
    for (QWidget *w : std::initializer_list<QWidget *>{
             EditComCompany, EditComName, EditComSurname, EditComTitle, EditComOccupation,
             EditComStaffNumber, EditLocation, EditComTel, EditComCell, EditComEmail,
             EditComTakenBy, EditComInsidentDate, EditComInsidentTime, EditClaimDocNo,
             EditProductType, EditProductCode, EditComplaintClass, MemoComProblem})
        EditorFields::SetEditable(w, false);
    // These two need an open complaint but no role. showCaptured shows just one of them, the
    // station for an internal complaint and the address for others.
    EditorFields::SetEditable(EditComStation, open);
    EditorFields::SetEditable(MemoComAddress, open);

    const bool investigating = open && inv;
    for (QWidget *w : std::initializer_list<QWidget *>{
             MemoAnalysis, MemoPrevention, MemoAction, MemoActionTaken, MemoComments, ComboLoc,
             ComboLocChild, ComboInsProblem, ComboInsProblemChild, cbRootCause, GroupNotified})
        EditorFields::SetEditable(w, investigating);

    const QList<QWidget *> amounts{EditLabourCost, EditInjuryCost, EditMaterialCost,
                                   EditDamageCost};
    const QList<QWidget *> notes{MemoLabourCost, MemoInjuryCost, MemoMaterialCost, MemoDamageCost};
    // Disabling the box disables everything in it, so the official of a pending complaint cannot
    // change costs whatever the lines below say. Other users of a pending complaint can still edit
    // the amounts and units, but not the notes.
    GroupBox19->setEnabled(!(pending && off));
    for (QWidget *w : amounts) {
        w->setEnabled(!closed);
        EditorFields::SetEditable(w, open ? inv : true);
    }
    for (QWidget *w : notes)
        EditorFields::SetEditable(w, open && inv);
    EditorFields::SetEditable(EditUnits, open ? inv : true);

    const bool officiating = open && off;
    GroupSatisfied->setEnabled(officiating);
    EditorFields::SetEditable(EditOfficialComments, officiating);
    EditOfficialComments->setEnabled(open);
    EditOfficialDate->setEnabled(officiating);
    SpinButton3->setEnabled(officiating);
    // The official may still use this group while closing is pending, but "No" needs an open
    // complaint. What is left then are the two ways of closing.
    GroupClose->setEnabled(officiating || (pending && off));
    CheckCloseCaseNo->setEnabled(open);
    if (closed) {
        CheckCloseCaseYes->setEnabled(false);
        CheckCloseCaseYesCosts->setEnabled(false);
    }

    SpeedButton2->setEnabled(open);
    // Off in one case only: an open complaint whose user is the official and not also the
    // investigator. Someone with both roles keeps the button.
    GetOfficial2Button->setEnabled(!(open && off && !inv));
    // While closing is pending exactly one of the two update buttons works: the Action page's for
    // the official, the Investigation page's for anyone else. On an open complaint the official
    // has both.
    InvesUpdateButton->setEnabled(open || (pending && !off));
    OICUpdateButton->setEnabled((open || pending) && off);
    EditInvesDate->setEnabled(LoadedStatus == EventStatus::Captured);

    // The load ends here; from now on a click on the closing choice sets the date.
    m_loading = false;
    // Corrective and preventive: a choice only where the parameters offer one.
    m_usesActionChoice = GlobalParams && GlobalParams->PrevCorr == QLatin1String("OR");
    RadioCorrective->setVisible(m_usesActionChoice);
    RadioPreventive->setVisible(m_usesActionChoice);
    // The first choice follows the loaded text: an empty preventive memo gives Corrective,
    // otherwise Preventive. With both memos filled Preventive wins, and the corrective text is
    // locked but kept.
    if (m_usesActionChoice)
        (MemoAction->toPlainText().isEmpty() ? RadioCorrective : RadioPreventive)->setChecked(true);
    applyActionChoice();
    LabelRatingCountDown2->setText(EventHoursText(RecordId(),
                                                  RatingIdOf(ComboRating->currentText()),
                                                  QStringLiteral("M_COMPLAINT"), LoadedStatus));
    // Only the investigator attaches, and an official in charge when
    // officials may; nobody attaches once the case is closing.
    Attachments->Load(open && (inv || (off && GlobalParams && GlobalParams->OICADDFlag)));
}

// Enables the memo of the chosen action and disables the other, or enables both where there is no
// choice. It clears nothing: text in the disabled memo is still read by readInvestigation and
// saved.
void TfrmUpdComplaint::applyActionChoice()
{
    if (!m_usesActionChoice) {
        MemoPrevention->setEnabled(true);
        MemoAction->setEnabled(true);
        return;
    }
    const bool preventive = RadioPreventive->isChecked();
    MemoPrevention->setEnabled(!preventive);
    MemoAction->setEnabled(preventive);
}

// Choosing to close dates the closing today and locks the picker, so that the date saved is the
// day of the click.
void TfrmUpdComplaint::closeYesClicked()
{
    if (m_loading)
        return;
    EditOfficialDate->setDate(Platform::Clock::today());
    EditOfficialDate->setEnabled(false);
}

bool TfrmUpdComplaint::checkSave()
{
    // This rule binds every user, so it stands before the role test. A complaint whose notified
    // flag was not "Y" when loaded counts as not notified, since showInvestigation ticks "No" for
    // it.
    if ((CheckCloseCaseYes->isChecked() || CheckCloseCaseYesCosts->isChecked()) &&
        CheckNotifiedNo->isChecked()) {
        Platform::showMessage(
            Platform::MessageKind::Warning, QCoreApplication::applicationName(),
            QStringLiteral(
                "You are NOT allowed to close this case without Notifying the Complainant."));
        return false;
    }
    // The checks below concern fields that applyRights opens to the investigator alone. Anyone
    // else could not fill them in, so a refusal would block their save for good.
    if (!IsInvestigator)
        return true;
    if (ComboLoc->currentText().isEmpty())
        return RefuseSave(QStringLiteral("Location"), ComboLoc);
    if (ComboInsProblem->currentText().isEmpty())
        return RefuseSave(QStringLiteral("Classification"), ComboInsProblem);
    const bool noPreventive = MemoAction->toPlainText().isEmpty();
    const bool noCorrective = MemoPrevention->toPlainText().isEmpty();
    // Without a choice both actions are required; with one, just the chosen action. For example, a
    // filled corrective and an empty preventive memo are refused here, but pass when the choice is
    // offered and Corrective is ticked.
    if (!m_usesActionChoice && (noPreventive || noCorrective))
        return RefuseSave(QStringLiteral("Corrective and Preventive action"), MemoAction);
    if (m_usesActionChoice && RadioPreventive->isChecked() && noPreventive)
        return RefuseSave(QStringLiteral("Preventive action"), MemoAction);
    if (m_usesActionChoice && RadioCorrective->isChecked() && noCorrective)
        return RefuseSave(QStringLiteral("Corrective action"), MemoPrevention);
    return true;
}

// Lays the screen over a copy of the loaded record, so whatever has no field or is not read back
// keeps its loaded value. m_record itself stays untouched, which lets printing and the hand-overs
// call this without a save.
TComplaintRecord TfrmUpdComplaint::Record(const TSaveContext &c) const
{
    TComplaintRecord r = m_record;
    readCaptured(r);
    readInvestigation(r);
    m_costs->Read(r.Costs);
    readAction(r);
    readTimeLines(r);
    // What the save worked out from the screen.
    r.Status = c.Status.Status;
    // These lines come after the read methods so that the context has the last word. Rating2 alone
    // is replaced; Rating1 stays as loaded.
    r.CloseTime = c.Status.CloseTime;
    r.DASReqNo = c.DasRequestNo;
    r.LOCATIONID = c.Codes.LocationId;
    r.LocationID2 = c.Codes.LocationId2;
    r.ProblemDescription = c.Codes.ProblemCode;
    r.ProblemDescription2 = c.Codes.ProblemCode2;
    r.Rating2 = c.RatingId;
    return r;
}

// The dates the pickers offer, and the site's current investigator.
QStringList TfrmUpdComplaint::columnsSetBySave() const
{
    // These can differ from the stored row without any edit. A picker cannot be empty: a complaint
    // with no OFFICIALDATE shows today, and that date goes into the record on the next save.
    return {
        QStringLiteral("ComplaintDate"),
        QStringLiteral("OFFICIALDATE"),
        QStringLiteral("InsidentInvestigator"),
    };
}

QList<KRowStatement> TfrmUpdComplaint::saveStatements(const TSaveContext &c)
{
    QList<KRowStatement> statements = ComplaintRecord::SaveStatements(Record(c));
    // The attachments go into the same list, after the complaint's own statements. Their table,
    // M_COMPLAINT2, also holds columns of the record, such as Prevention and OFFICIALCOMMENTS.
    statements.append(Attachments->SaveStatement());
    return statements;
}

bool TfrmUpdComplaint::noticeFor(QLabel *person, bool changed, QString *reason) const
{
    // The investigator the official sends the complaint back to is told why,
    // even when the code shown did not change.
    if (person == LabelComInvestigator && CheckUnhappy->isChecked()) {
        *reason = EditOfficialComments->toPlainText();
        return true;
    }
    // Anybody else gets a notice just when the person changed, and the reason is left as the
    // caller set it.
    return changed;
}

void TfrmUpdComplaint::GetOfficialButtonClick()
{
    // LabelOfficial2 is copied only after an escalation that went through, so a cancelled one
    // leaves both labels alike. The escalation date label is passed along because
    // readInvestigation reads it into the record.
    if (Escalate(LabelOfficial, SiteManager(), LabelEscalationDate))
        LabelOfficial2->setText(LabelOfficial->text());
}

// Takes the complainant and the problem from the screen, so edits not yet saved go into the new
// event too. The cell number is passed by itself, next to the record that supplies the other
// personal details.
TSpawnHandOver TfrmUpdComplaint::SpawnHandOver() const
{
    const TComplaintRecord r = Record(ScreenContext());
    TSpawnHandOver s = PersonHandOver(r.COMPLAINT_ID, r, r.ComplainenCell);
    s.Company = r.CompanyName;
    s.Address = r.ComplainantAddress;
    s.Station = r.Station;
    s.Details = r.ProblemFreeText;
    return s;
}

void TfrmUpdComplaint::BitBtn7Click()
{
    TSpawnHandOver handOver;
    // The hand-over is declared outside so that it outlives the guarded call. Spawn runs only when
    // that call reports success, so a half-filled hand-over does not start a new event.
    if (Platform::guarded([&] { handOver = SpawnHandOver(); }))
        Spawn(handOver);
}

bool TfrmUpdComplaint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LabelDOD && event->type() == QEvent::MouseButtonRelease)
        BitBtn1Click();
    // The event goes on to the base class even after printing, so the label and any filtering done
    // there still see it.
    return TEventEditor::eventFilter(watched, event);
}

TComplaintShownTexts TfrmUpdComplaint::PrintedTexts() const
{
    TComplaintShownTexts s;
    // Assigns the part common to all editors through a reference to the base type, which leaves
    // the complaint's own members alone. Those are set in the lines that follow.
    static_cast<TShownTexts &>(s) = ShownTexts(LabelComRegion, LabelComSite, Attachments);
    s.CaseNumber = CaseNumber();
    s.CorrectiveChosen = RadioCorrective->isChecked();
    s.PreventiveChosen = RadioPreventive->isChecked();
    return s;
}

// Prints what the controls show, saved or not, because the values come from Record with the
// screen's context. The caption of the delivery date leads here as well.
void TfrmUpdComplaint::BitBtn1Click()
{
    // One document at a time: while its preview is open nothing else prints.
    if (EventDocument::previewOpen())
        return;
    // The three radios share a parent, so one at most is ticked. E-mail is not tested but is what
    // remains when neither of the others is.
    const EventDocument::Output output = RadioPreview->isChecked() ? EventDocument::Output::Preview
                                         : RadioPrint->isChecked()
                                             ? EventDocument::Output::Print
                                             : EventDocument::Output::EmailPdf;
    Platform::guarded([&] {
        // The document lives until the end of this block, so nothing may hold on to QuickRep1 once
        // printEventDocument has returned.
        TfrmPrintComplaint document(this);
        document.Fill(ComplaintDocumentValues(Record(ScreenContext()), PrintedTexts()));
        EventDocument::printEventDocument(document.QuickRep1, output, LabelInsDesc->text(),
                                          LabelCaseNumber->text(), this);
    });
}

QStringList TfrmUpdComplaint::dasRequestBody() const
{
    const TComplaintRecord r = Record(ScreenContext());
    // The official as shown: the record leaves out the official of a
    // complaint being sent back.
    return ComplaintDasBody(CaseNumber(), LabelOfficial->text(), r.InsidentInvestigator, r.Analysis,
                            r.Action, r.Prevention, r.ACtionTaken, r.Comments, r.OFFICIALCOMMENTS);
}

// Writes the request as plain lines: an opening with number and people, then a headed section for
// each text. The texts are all of one type, so a swapped pair would compile; note that preventive
// comes before corrective.
QStringList ComplaintDasBody(const QString &caseNumber, const QString &official,
                             const QString &investigator, const QString &analysis,
                             const QString &preventive, const QString &corrective,
                             const QString &actionTaken, const QString &comments,
                             const QString &officialComments)
{
    QStringList body{QStringLiteral("This originated from the Rendak Module."),
                     QStringLiteral(""),
                     QStringLiteral("Case Number is: ") + caseNumber,
                     QStringLiteral("Official In Charge: ") + official,
                     QStringLiteral(""),
                     QStringLiteral("Here is some details."),
                     QStringLiteral("Investigator: ") + investigator,
                     QStringLiteral("")};
    // One section: heading, a rule of equal signs as long as the heading, the text split into
    // lines, and an empty line. "Investigator Comments:" has 22 characters and so gets 22 signs.
    // An empty text still gets its heading.
    auto block = [&](const QString &heading, const QString &text) {
        body << heading << QString(heading.size(), QLatin1Char('=')) << MemoLines(text)
             << QStringLiteral("");
    };
    block(QStringLiteral("Investigator Analysis:"), analysis);
    // The headings go with the record's columns: the preventive text comes from Action and stands
    // under "Action Taken", the corrective text comes from Prevention and stands under
    // "Prevention".
    block(QStringLiteral("Investigator Action Taken:"), preventive);
    block(QStringLiteral("Investigator Prevention:"), corrective);
    block(QStringLiteral("Investigator Preventive Action Taken:"), actionTaken);
    block(QStringLiteral("Investigator Comments:"), comments);
    // The rule is fixed at 19 signs, the length of "Official In Charge:" without the name, so it
    // does not grow with the official's code.
    body << QStringLiteral("Official In Charge: ") + official << QString(19, QLatin1Char('='))
         << QStringLiteral("");
    const QString heading = QStringLiteral("Official In Charge Comments:");
    // Same form as block, written out because this last section ends with three empty lines
    // instead of one.
    body << heading << QString(heading.size(), QLatin1Char('=')) << MemoLines(officialComments);
    body << QStringLiteral("") << QStringLiteral("") << QStringLiteral("");
    return body;
}
