/*
 * Builds the tabbed form on which events are captured and puts its fields into their starting
 * state. The constructor has the page methods create their controls, adds a hidden group of family
 * radios and then runs the reset, which therefore needs every page to exist. Controls are not kept
 * as members but found by object name, so the names given in the page methods must agree with the
 * tables and loops here. The reset runs again after a capture, while the switch for the
 * complaint's product fields is a separate call that the reset does not make.
 */
#include "main/CapturePages.h"

#include "forms/base/PageBuild.h"
#include "platform/core/clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

TCapturePages::TCapturePages(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The page methods create their widgets under this object, and addTab then moves them below
    // the tab widget. Either way they stay descendants of this, which is what Control and
    // CaptionOf search.
    pgCapture = new QTabWidget(this);
    pgCapture->setObjectName(QStringLiteral("PageControl1"));
    pgCapture->addTab(ComplaintPage(), QStringLiteral("Complaint"));
    pgCapture->addTab(ComplaintProductPage(), QStringLiteral("Complaint (cont. 1)"));
    pgCapture->addTab(EventPage(), QStringLiteral("Event"));
    // Also sets pgInvestigation, which holds no usable pointer before this call.
    pgCapture->addTab(InvestigationPages(), QStringLiteral("Event (cont.1)"));
    pgCapture->addTab(DamagePage(), QStringLiteral("Event (cont.2)"));
    pgCapture->addTab(NearMissPage(), QStringLiteral("Event (cont. 1)"));
    pgCapture->addTab(TheftPage(), QStringLiteral("Theft / Loss"));
    pgCapture->addTab(AuditPage(), QStringLiteral("Audit Finding"));
    pgCapture->addTab(MaintenancePage(), QStringLiteral("Maintenance"));
    layout->addWidget(pgCapture);

    // The family radios are never shown: the front panels set them.
    GroupBox1 = new QGroupBox(QStringLiteral("Event Type"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *radios = new QVBoxLayout(GroupBox1);
    // First the object name, then the caption. Radios that share a parent exclude one another in
    // Qt, so checking one family unchecks the previous one, hidden or not.
    const std::pair<const char *, const char *> families[] = {
        {"RadioComplaint", "Complaints"}, {"RadioInjuries", "Injuries"},
        {"RadioNearMiss", "Near Miss"},   {"RadioDamage", "Damage"},
        {"RadioTheft", "Theft / Loss"},   {"RadioAudit", "Audit Finding"}};
    for (const auto &[name, caption] : families) {
        auto *radio = new QRadioButton(QLatin1String(caption), GroupBox1);
        radio->setObjectName(QLatin1String(name));
        radios->addWidget(radio);
    }
    GroupBox1->hide();
    layout->addWidget(GroupBox1);

    // Must come after the last page is built: the reset looks up fields on all the family pages,
    // and a name not found is an error.
    ResetFields();
    ShowProductFields(false);
}

// Walks all labels below this widget and compares their buddy with the field, so a caption is
// found only if the builder set the buddy. Pass a real widget: a null field would match the first
// label that has no buddy. Several callers use the result unchecked.
QLabel *TCapturePages::CaptionOf(const QWidget *field) const
{
    const QList<QLabel *> labels = findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->buddy() == field)
            return label;
    }
    return nullptr;
}

namespace {

// Fields the reset empties, page by page. Time boxes go back to their empty
// mask, lists lose their choice and typed text, check boxes their tick.
const char *const ClearedFields[] = {
    // Complaint product part.
    "EditBoxSerialNumber", "EditBatchNumber", "EditInvoiceNo", "EditProductQuantityKG",
    "EditCreditNote", "EditClaimDocNo", "cbComplaintJustified", "cbCreditGranted", "cbRecall",
    // Complaint.
    "EditComCompany", "EditComName", "EditComSurname", "EditComTitle", "EditComOccupation",
    "EditComStaffNumber", "EditComTel", "EditComStation", "MemoComAddress", "EditComCell",
    "EditComEmail", "LabelComRegion", "LabelComSite", "LabelComInvestigator", "EditComInsidentTime",
    "MemoComProblem",
    // Incident person and event.
    "EditInsName", "EditInsSurname", "EditInsTitle", "EditInsOccupation", "EditInsStaffNumber",
    "EditInsTel", "EditInsCell", "EditInsEmail", "LabelInsRegion", "LabelInsSite",
    "LabelInsInvestigator", "EditInsTime", "ComboInsBodyPart", "ComboInsEffect", "EditInsHospital",
    "EditInsDoctor", "EditInsSupervisor", "EditInsSupervisorTel", "EditInsSupervisorTime",
    "MemoInsExperience", "MemoBodyPart", "MemoEffect", "EditInsEyeWitness", "EditInsEyeWitnessTel",
    "EditInsEyewitnessStaffNumber", "EditInsTimeCeased", "EditInsPoliceStation",
    "EditInsPoliceRefNo", "MemoInsProblem", "MemoInsPropertyDamaged", "EditInsReportedBy",
    "EditInspersonInControl", "MemoInsWhereInspected",
    // Near-miss report.
    "EditIncidentRepBy", "MemoUnderlaying", "MemoIncidentDetails", "MemoPreventative",
    // Theft/loss.
    "EditTheftName", "EditTheftSurname", "EditTheftTitle", "EditTheftOccupation",
    "EditTheftStaffNumber", "EditTheftDepartment", "EditTheftTel", "EditTheftCell",
    "EditTheftEmail", "LabelTheftRegion", "LabelTheftSite", "LabelTheftInvestigator",
    "EditTheftTime", "EditTheftPoliceStation", "EditTheftPoliceBy", "EditTheftPoliceCMC",
    "EditTheftPoliceTime", "EditTheftPoliceMAS", "MemoStolenLost",
    // Audit finding.
    "ComboSHREQ", "LabelCS", "LabelClause", "EditClauseNumber", "LabelAuditRegion",
    "LabelAuditSite", "LabelAuditInvestigator", "ComboAuditType", "LabelOfficial",
    "MemoFindingDescription",
    // Maintenance.
    "EditMaintName", "EditMaintCell", "LabelItemID", "LabelItemPIN", "LabelItemDesc",
    "LabelMaintRegion", "LabelMaintInvestigator", "LabelMaintSite"};

// Date pickers the reset sets to today.
const char *const TodayDates[] = {
    "DTExpiryDate",         "DTProductionDate",   "DTDateOfDelivery",       "EditComInsidentDate",
    "EditInsDateAppointed", "EditInsDate",        "EditInsSupervisorDate",  "EditInsDateCeased",
    "EditInsReportedDate",  "EditDate",           "EditTheftDateAppointed", "EditTheftDate",
    "EditTheftPoliceDate",  "EditAudFindingDate", "EditFindingDate",        "EditMaintDate"};

// Radios the reset selects.
const char *const DefaultChoices[] = {"CheckFirstAidNo",       "CheckAccidentWorkNO",
                                      "CheckInsReportedDMPNo", "CheckInsReportedWCCNo",
                                      "RadioInsPoliceNo",      "RadioAuditInternal"};

// The explanations of "Non Of Above" and their spell-check buttons, hidden
// until that choice is made again.
const char *const HiddenExplanations[] = {"MemoBodyPart", "MemoEffect", "BitBtn10", "BitBtn9"};

// Picks the way to empty a field by its widget class. A class not handled here, such as a spin box
// or date picker, is left as it is without any error, which is why ResetFields sets those
// separately. A list keeps its items and loses just the selection.
void clearField(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->clear();
    } else if (auto *label = qobject_cast<QLabel *>(field)) {
        label->clear();
    } else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->clearEditText();
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
        memo->clear();
    } else if (auto *rich = qobject_cast<QTextEdit *>(field)) {
        rich->clear();
    } else if (auto *check = qobject_cast<QCheckBox *>(field)) {
        check->setChecked(false);
    }
}

} // namespace

// Works through the name tables first and then sets what is shown or hidden. A control that is in
// no table and not named below keeps its value from one capture to the next.
void TCapturePages::ResetFields()
{
    for (const char *name : ClearedFields)
        clearField(Control<QWidget>(name));
    // Read once, so the pickers all get the same day even if midnight passes during the loop.
    const QDate today = Platform::Clock::today();
    for (const char *name : TodayDates)
        Control<QDateEdit>(name)->setDate(today);
    for (const char *name : DefaultChoices)
        Control<QRadioButton>(name)->setChecked(true);
    Control<QSpinBox>("EditInsPersons")->setValue(1);
    Control<QSpinBox>("EditInsEstimatedLoss")->setValue(0);

    // Complaint: an employee's staff number and station stay out of sight.
    for (const char *name : {"EditComStation", "EditComStaffNumber"}) {
        // Field and caption are hidden together, or the caption would stand alone. CaptionOf is
        // used unchecked, so both fields need a caption label.
        QWidget *field = Control<QWidget>(name);
        field->hide();
        CaptionOf(field)->hide();
    }
    QWidget *address = Control<QWidget>("MemoComAddress");
    address->show();
    CaptionOf(address)->show();
    Control<QGroupBox>("GroupBox2")->setTitle(QStringLiteral("Complainant Details"));

    // The memos were emptied above, so no old explanation reappears when they are shown again.
    for (const char *name : HiddenExplanations)
        Control<QWidget>(name)->hide();
    // Covers the two memos and not the buttons, since CaptionOf must find a label for whatever is
    // listed here.
    for (const char *name : {"MemoBodyPart", "MemoEffect"})
        CaptionOf(Control<QWidget>(name))->hide();
}

// The two lists are opposites: with true the nine controls of the first appear and
// "ComplaintAddButton" and "Image14" vanish, with false the reverse. The Label names are given to
// the captions in ComplaintPage.
void TCapturePages::ShowProductFields(bool on)
{
    for (const char *name : {"EditClaimDocNo", "cbProductType", "cbProductCode", "cbComplaintClass",
                             "Label148", "Label149", "Label150", "Label154", "Image28"})
        Control<QWidget>(name)->setVisible(on);
    for (const char *name : {"ComplaintAddButton", "Image14"})
        Control<QWidget>(name)->setVisible(!on);
}
