/*
 * Checks the widget TCapturePages against tables written down here: which controls exist and of
 * what kind, where they sit, their captions, lists and colours, and what ResetFields() does to
 * them. A fresh set of pages is built before a test row and destroyed after it, so rows cannot
 * influence one another. Most data slots use a control's object name as the row tag, and the
 * matching test reads the tag back to look the control up. The reset test is the largest: it fills
 * the controls with fill(), records them with valueOf(), runs the reset and compares against the
 * name lists. A control that is added, renamed or treated differently by the reset therefore has
 * to be changed in the tables too.
 */
#include "main/CapturePages.h"
#include "platform/core/clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

// Every control of the capture pages: the page (or inner page) it sits on,
// its object name, its kind and, for texts and lists, its length limit
// (0: none).
struct ControlRow
{
    // Object name of the tab page, inner page or group box that must contain the control at some
    // depth. An empty string skips that check, as for PageControl1 and GroupBox1, which stand
    // outside the tabs.
    const char *page;
    // Doubles as the tag of the test row, from which controls() reads the name back, so it must be
    // unique in the table.
    const char *name;
    // Selects the branch in controls() that checks the widget. A word without a branch there makes
    // the row fail.
    const char *kind;
    // The meaning of 0 depends on the kind: a text field must then have Qt's default maximum, a
    // memo must report 0 in its maxLength property, and a combo box is not checked for a limit at
    // all.
    int limit;
};

// Used in both directions: controls() looks for a widget for each row, and noOtherNames() accepts
// no named control that is missing here. A new named control on the pages therefore needs a row
// before the tests pass again.
const ControlRow Controls[] = {
    {"TabComplaint", "ComboInEx", "combo", 0},
    {"TabComplaint", "RadioInternal", "radio", 0},
    {"TabComplaint", "RadioExternal", "radio", 0},
    {"TabComplaint", "ComboComRating", "combo", 0},
    {"TabComplaint", "GroupBox2", "group", 0},
    {"TabComplaint", "EditComName", "text", 30},
    {"TabComplaint", "EditComSurname", "text", 30},
    {"TabComplaint", "EditComTitle", "text", 5},
    {"TabComplaint", "EditComOccupation", "text", 40},
    {"TabComplaint", "EditComStaffNumber", "text", 15},
    {"TabComplaint", "EditComStation", "text", 50},
    {"TabComplaint", "EditComTakenBy", "text", 30},
    {"TabComplaint", "EditComTel", "text", 20},
    {"TabComplaint", "EditComCell", "text", 20},
    {"TabComplaint", "EditComEmail", "text", 128},
    {"TabComplaint", "MemoComAddress", "memo", 100},
    {"TabComplaint", "EditComCompany", "text", 30},
    {"TabComplaint", "cbLocation", "typed", 50},
    {"TabComplaint", "Button2", "button", 0},
    {"TabComplaint", "LabelComRegion", "label", 0},
    {"TabComplaint", "LabelComSite", "label", 0},
    {"TabComplaint", "LabelComInvestigator", "label", 0},
    {"TabComplaint", "Button1", "button", 0},
    {"TabComplaint", "EditComInsidentDate", "date", 0},
    {"TabComplaint", "SpinButton1", "stepper", 0},
    {"TabComplaint", "EditComInsidentTime", "time", 0},
    {"TabComplaint", "MemoComProblem", "long", 2500},
    {"TabComplaint", "BitBtn5", "button", 0},
    {"TabComplaint", "Label148", "label", 0},
    {"TabComplaint", "EditClaimDocNo", "text", 50},
    {"TabComplaint", "Label149", "label", 0},
    {"TabComplaint", "cbProductType", "typed", 50},
    {"TabComplaint", "Label150", "label", 0},
    {"TabComplaint", "cbProductCode", "typed", 50},
    {"TabComplaint", "Label154", "label", 0},
    {"TabComplaint", "cbComplaintClass", "typed", 50},
    {"TabComplaint", "CheckAdd1", "check", 0},
    {"TabComplaint", "ComplaintAddButton", "button", 0},
    {"TabComplaint", "Image28", "picture", 0},
    {"TabComplaint", "Image14", "picture", 0},
    {"TabComplaint", "MemoEmail", "memo", 0},

    {"TabComplaint2", "EditBoxSerialNumber", "text", 30},
    {"TabComplaint2", "EditBatchNumber", "text", 30},
    {"TabComplaint2", "EditInvoiceNo", "text", 30},
    {"TabComplaint2", "DTProductionDate", "date", 0},
    {"TabComplaint2", "DTExpiryDate", "date", 0},
    {"TabComplaint2", "EditProductQuantityKG", "text", 30},
    {"TabComplaint2", "DTDateOfDelivery", "date", 0},
    {"TabComplaint2", "cbComplaintJustified", "check", 0},
    {"TabComplaint2", "cbCreditGranted", "check", 0},
    {"TabComplaint2", "EditCreditNote", "text", 50},
    {"TabComplaint2", "cbRecall", "check", 0},
    {"TabComplaint2", "BitBtn19", "button", 0},

    {"TabInsident", "Label97", "label", 0},
    {"TabInsident", "ComboInjuryType", "combo", 0},
    {"TabInsident", "ComboInsRating", "combo", 0},
    {"TabInsident", "GroupBox5", "group", 0},
    {"TabInsident", "EditInsName", "text", 30},
    {"TabInsident", "EditInsSurname", "text", 30},
    {"TabInsident", "EditInsTitle", "text", 5},
    {"TabInsident", "EditInsOccupation", "text", 40},
    {"TabInsident", "EditInsStaffNumber", "text", 15},
    {"TabInsident", "EditInsDateAppointed", "date", 0},
    {"TabInsident", "SpinButton2", "stepper", 0},
    {"TabInsident", "EditInsTakenBy", "text", 30},
    {"TabInsident", "EditInsTel", "text", 20},
    {"TabInsident", "EditInsCell", "text", 20},
    {"TabInsident", "EditInsEmail", "text", 128},
    {"TabInsident", "Button4", "button", 0},
    {"TabInsident", "LabelInsRegion", "label", 0},
    {"TabInsident", "LabelInsSite", "label", 0},
    {"TabInsident", "LabelInsInvestigator", "label", 0},
    {"TabInsident", "SpeedButton2", "button", 0},
    {"TabInsident", "InjurySustainedBox", "group", 0},
    {"TabInsident", "RadioInjuryYes", "radio", 0},
    {"TabInsident", "RadioInjuryNo", "radio", 0},
    {"TabInsident", "EditInsDate", "date", 0},
    {"TabInsident", "SpinButton3", "stepper", 0},
    {"TabInsident", "EditInsTime", "time", 0},
    {"TabInsident", "CheckAdd2", "check", 0},
    {"TabInsident", "Image22", "picture", 0},

    {"TabInsident2", "PageControl2", "tabs", 0},
    {"TabInsident2", "TabSheet1", "page", 0},
    {"TabInsident2", "TabSheet2", "page", 0},
    {"TabSheet1", "ComboInsBodyPart", "combo", 0},
    {"TabSheet1", "MemoBodyPart", "long", 2500},
    {"TabSheet1", "BitBtn10", "button", 0},
    {"TabSheet1", "ComboInsEffect", "combo", 0},
    {"TabSheet1", "MemoEffect", "long", 2500},
    {"TabSheet1", "BitBtn9", "button", 0},
    {"TabSheet1", "EditInsHospital", "text", 25},
    {"TabSheet1", "EditInsDoctor", "text", 50},
    {"TabSheet1", "EditInsSupervisor", "text", 50},
    {"TabSheet1", "EditInsSupervisorTel", "text", 30},
    {"TabSheet1", "Button11", "button", 0},
    {"TabSheet1", "EditInsSupervisorDate", "date", 0},
    {"TabSheet1", "SpinButton4", "stepper", 0},
    {"TabSheet1", "EditInsSupervisorTime", "time", 0},
    {"TabSheet1", "Image23", "picture", 0},
    {"TabSheet2", "MemoInsExperience", "long", 2500},
    {"TabSheet2", "BitBtn16", "button", 0},
    {"TabSheet2", "EditInsPersons", "spin", 0},
    {"TabSheet2", "MemoInsProblem", "long", 2500},
    {"TabSheet2", "BitBtn6", "button", 0},
    {"TabSheet2", "CheckAccidentWorkYes", "radio", 0},
    {"TabSheet2", "CheckAccidentWorkNO", "radio", 0},
    {"TabSheet2", "CheckFirstAidYes", "radio", 0},
    {"TabSheet2", "CheckFirstAidNo", "radio", 0},
    {"TabSheet2", "CheckInsReportedDMPYes", "radio", 0},
    {"TabSheet2", "CheckInsReportedDMPNo", "radio", 0},
    {"TabSheet2", "CheckInsReportedWCCYes", "radio", 0},
    {"TabSheet2", "CheckInsReportedWCCNo", "radio", 0},
    {"TabSheet2", "EditInsEyeWitness", "text", 50},
    {"TabSheet2", "EditInsEyewitnessStaffNumber", "text", 15},
    {"TabSheet2", "EditInsEyeWitnessTel", "text", 30},
    {"TabSheet2", "Button6", "button", 0},
    {"TabSheet2", "RadioCeasedYes", "radio", 0},
    {"TabSheet2", "RadioCeasedNo", "radio", 0},
    {"TabSheet2", "EditInsDateCeased", "date", 0},
    {"TabSheet2", "SpinButton5", "stepper", 0},
    {"TabSheet2", "EditInsTimeCeased", "time", 0},
    {"TabSheet2", "RadioInsPoliceYes", "radio", 0},
    {"TabSheet2", "RadioInsPoliceNo", "radio", 0},
    {"TabSheet2", "EditInsPoliceStation", "text", 50},
    {"TabSheet2", "EditInsPoliceRefNo", "text", 30},
    {"TabSheet2", "Insident1AddButton", "button", 0},
    {"TabSheet2", "PanelHide", "frame", 0},

    {"TabInsident3", "EditInsEstimatedLoss", "spin", 0},
    {"TabInsident3", "EditInsReportedBy", "text", 50},
    {"TabInsident3", "Button12", "button", 0},
    {"TabInsident3", "EditInsReportedDate", "date", 0},
    {"TabInsident3", "SpinButton6", "stepper", 0},
    {"TabInsident3", "EditInspersonInControl", "text", 50},
    {"TabInsident3", "Button13", "button", 0},
    {"TabInsident3", "MemoInsPropertyDamaged", "long", 2500},
    {"TabInsident3", "BitBtn7", "button", 0},
    {"TabInsident3", "MemoInsWhereInspected", "long", 2500},
    {"TabInsident3", "BitBtn8", "button", 0},
    {"TabInsident3", "Insident2AddButton", "button", 0},

    {"TabNearMiss", "EditDate", "date", 0},
    {"TabNearMiss", "SpinButton12", "stepper", 0},
    {"TabNearMiss", "EditIncidentRepBy", "text", 50},
    {"TabNearMiss", "Button14", "button", 0},
    {"TabNearMiss", "MemoIncidentDetails", "long", 2500},
    {"TabNearMiss", "BitBtn11", "button", 0},
    {"TabNearMiss", "MemoUnderlaying", "long", 2500},
    {"TabNearMiss", "BitBtn13", "button", 0},
    {"TabNearMiss", "MemoPreventative", "long", 2500},
    {"TabNearMiss", "BitBtn12", "button", 0},
    {"TabNearMiss", "BitBtn15", "button", 0},

    {"TabTheft", "ComboTheftLoss", "combo", 0},
    {"TabTheft", "ComboTheftRating", "combo", 0},
    {"TabTheft", "EditTheftName", "text", 30},
    {"TabTheft", "EditTheftSurname", "text", 30},
    {"TabTheft", "EditTheftTitle", "text", 5},
    {"TabTheft", "EditTheftOccupation", "text", 40},
    {"TabTheft", "EditTheftStaffNumber", "text", 15},
    {"TabTheft", "EditTheftDateAppointed", "date", 0},
    {"TabTheft", "SpinButton7", "stepper", 0},
    {"TabTheft", "EditTheftDepartment", "text", 50},
    {"TabTheft", "EditTheftTel", "text", 20},
    {"TabTheft", "EditTheftCell", "text", 20},
    {"TabTheft", "EditTheftEmail", "text", 128},
    {"TabTheft", "EditTheftTakenBy", "text", 30},
    {"TabTheft", "Button5", "button", 0},
    {"TabTheft", "LabelTheftRegion", "label", 0},
    {"TabTheft", "LabelTheftSite", "label", 0},
    {"TabTheft", "LabelTheftInvestigator", "label", 0},
    {"TabTheft", "Button3", "button", 0},
    {"TabTheft", "EditTheftDate", "date", 0},
    {"TabTheft", "SpinButton9", "stepper", 0},
    {"TabTheft", "EditTheftTime", "time", 0},
    {"TabTheft", "EditTheftPoliceStation", "text", 50},
    {"TabTheft", "EditTheftPoliceBy", "text", 50},
    {"TabTheft", "EditTheftPoliceCMC", "text", 15},
    {"TabTheft", "EditTheftPoliceDate", "date", 0},
    {"TabTheft", "SpinButton8", "stepper", 0},
    {"TabTheft", "EditTheftPoliceTime", "time", 0},
    {"TabTheft", "EditTheftPoliceMAS", "text", 30},
    {"TabTheft", "MemoStolenLost", "long", 2500},
    {"TabTheft", "BitBtn14", "button", 0},
    {"TabTheft", "CheckAdd3", "check", 0},
    {"TabTheft", "BitBtn2", "button", 0},

    {"TabAudit", "EditFindingNumber", "text", 25},
    {"TabAudit", "Button8", "button", 0},
    {"TabAudit", "EditAuditor", "text", 30},
    {"TabAudit", "Button7", "button", 0},
    {"TabAudit", "EditAudFindingDate", "date", 0},
    {"TabAudit", "SpinButton11", "stepper", 0},
    {"TabAudit", "LabelAuditRegion", "label", 0},
    {"TabAudit", "LabelAuditSite", "label", 0},
    {"TabAudit", "LabelAuditInvestigator", "label", 0},
    {"TabAudit", "SpeedButton1", "button", 0},
    {"TabAudit", "ComboSHREQ", "combo", 0},
    {"TabAudit", "LabelCS", "label", 0},
    {"TabAudit", "EditClauseNumber", "combo", 0},
    {"TabAudit", "LabelClause", "label", 0},
    {"TabAudit", "ComboAuditType", "combo", 0},
    {"TabAudit", "MemoFindingDescription", "long", 2500},
    {"TabAudit", "BitBtn4", "button", 0},
    {"TabAudit", "ComboAuditRating", "combo", 0},
    {"TabAudit", "LabelOfficial", "label", 0},
    {"TabAudit", "EditFindingDate", "date", 0},
    {"TabAudit", "SpinButton10", "stepper", 0},
    {"TabAudit", "GetOfficialButton", "button", 0},
    {"TabAudit", "RadioAuditInternal", "radio", 0},
    {"TabAudit", "RadioAuditExternal", "radio", 0},
    {"TabAudit", "CheckAdd4", "check", 0},
    {"TabAudit", "BitBtn3", "button", 0},

    {"TabMaintenance", "ComboMaintInEx", "combo", 0},
    {"TabMaintenance", "EditMaintName", "text", 30},
    {"TabMaintenance", "EditMaintCell", "text", 20},
    {"TabMaintenance", "SpeedButton4", "button", 0},
    {"TabMaintenance", "EditMaintTakenBy", "text", 30},
    {"TabMaintenance", "LabelMaintRegion", "label", 0},
    {"TabMaintenance", "LabelMaintSite", "label", 0},
    {"TabMaintenance", "LabelMaintInvestigator", "label", 0},
    {"TabMaintenance", "SpeedButton3", "button", 0},
    {"TabMaintenance", "EditMaintDate", "date", 0},
    {"TabMaintenance", "SpinButton15", "stepper", 0},
    {"TabMaintenance", "EditComMaintTime", "time", 0},
    {"TabMaintenance", "MemoMaintProblem", "long", 2500},
    {"TabMaintenance", "BitBtn17", "button", 0},
    {"TabMaintenance", "LabelItemID", "label", 0},
    {"TabMaintenance", "LabelItemPIN", "label", 0},
    {"TabMaintenance", "LabelItemDesc", "label", 0},
    {"TabMaintenance", "Button10", "button", 0},
    {"TabMaintenance", "ComboMaintRating", "combo", 0},
    {"TabMaintenance", "CheckMaintAdd", "check", 0},
    {"TabMaintenance", "MaintAddButton", "button", 0},

    {"", "PageControl1", "tabs", 0},
    {"", "GroupBox1", "group", 0},
    {"GroupBox1", "RadioComplaint", "radio", 0},
    {"GroupBox1", "RadioInjuries", "radio", 0},
    {"GroupBox1", "RadioNearMiss", "radio", 0},
    {"GroupBox1", "RadioDamage", "radio", 0},
    {"GroupBox1", "RadioTheft", "radio", 0},
    {"GroupBox1", "RadioAudit", "radio", 0},
};

// The tabs of the capture page control, in order.
const std::pair<const char *, const char *> Pages[] = {
    {"TabComplaint", "Complaint"},      {"TabComplaint2", "Complaint (cont. 1)"},
    {"TabInsident", "Event"},           {"TabInsident2", "Event (cont.1)"},
    {"TabInsident3", "Event (cont.2)"}, {"TabNearMiss", "Event (cont. 1)"},
    {"TabTheft", "Theft / Loss"},       {"TabAudit", "Audit Finding"},
    {"TabMaintenance", "Maintenance"}};

// What the reset does.
const QStringList Cleared = {"EditBoxSerialNumber",
                             "EditBatchNumber",
                             "EditInvoiceNo",
                             "EditProductQuantityKG",
                             "EditCreditNote",
                             "EditClaimDocNo",
                             "cbComplaintJustified",
                             "cbCreditGranted",
                             "cbRecall",
                             "EditComCompany",
                             "EditComName",
                             "EditComSurname",
                             "EditComTitle",
                             "EditComOccupation",
                             "EditComStaffNumber",
                             "EditComTel",
                             "EditComStation",
                             "MemoComAddress",
                             "EditComCell",
                             "EditComEmail",
                             "LabelComRegion",
                             "LabelComSite",
                             "LabelComInvestigator",
                             "EditComInsidentTime",
                             "MemoComProblem",
                             "EditInsName",
                             "EditInsSurname",
                             "EditInsTitle",
                             "EditInsOccupation",
                             "EditInsStaffNumber",
                             "EditInsTel",
                             "EditInsCell",
                             "EditInsEmail",
                             "LabelInsRegion",
                             "LabelInsSite",
                             "LabelInsInvestigator",
                             "EditInsTime",
                             "ComboInsBodyPart",
                             "ComboInsEffect",
                             "EditInsHospital",
                             "EditInsDoctor",
                             "EditInsSupervisor",
                             "EditInsSupervisorTel",
                             "EditInsSupervisorTime",
                             "MemoInsExperience",
                             "MemoBodyPart",
                             "MemoEffect",
                             "EditInsEyeWitness",
                             "EditInsEyeWitnessTel",
                             "EditInsEyewitnessStaffNumber",
                             "EditInsTimeCeased",
                             "EditInsPoliceStation",
                             "EditInsPoliceRefNo",
                             "MemoInsProblem",
                             "MemoInsPropertyDamaged",
                             "EditInsReportedBy",
                             "EditInspersonInControl",
                             "MemoInsWhereInspected",
                             "EditIncidentRepBy",
                             "MemoUnderlaying",
                             "MemoIncidentDetails",
                             "MemoPreventative",
                             "EditTheftName",
                             "EditTheftSurname",
                             "EditTheftTitle",
                             "EditTheftOccupation",
                             "EditTheftStaffNumber",
                             "EditTheftDepartment",
                             "EditTheftTel",
                             "EditTheftCell",
                             "EditTheftEmail",
                             "LabelTheftRegion",
                             "LabelTheftSite",
                             "LabelTheftInvestigator",
                             "EditTheftTime",
                             "EditTheftPoliceStation",
                             "EditTheftPoliceBy",
                             "EditTheftPoliceCMC",
                             "EditTheftPoliceTime",
                             "EditTheftPoliceMAS",
                             "MemoStolenLost",
                             "ComboSHREQ",
                             "LabelCS",
                             "LabelClause",
                             "EditClauseNumber",
                             "LabelAuditRegion",
                             "LabelAuditSite",
                             "LabelAuditInvestigator",
                             "ComboAuditType",
                             "LabelOfficial",
                             "MemoFindingDescription",
                             "EditMaintName",
                             "EditMaintCell",
                             "LabelItemID",
                             "LabelItemPIN",
                             "LabelItemDesc",
                             "LabelMaintRegion",
                             "LabelMaintInvestigator",
                             "LabelMaintSite"};
// Date fields that the reset sets to the current date of the platform clock. reset() freezes that
// clock first, so the expected text for all of them is the same constant.
const QStringList Today = {
    "DTExpiryDate",         "DTProductionDate",   "DTDateOfDelivery",       "EditComInsidentDate",
    "EditInsDateAppointed", "EditInsDate",        "EditInsSupervisorDate",  "EditInsDateCeased",
    "EditInsReportedDate",  "EditDate",           "EditTheftDateAppointed", "EditTheftDate",
    "EditTheftPoliceDate",  "EditAudFindingDate", "EditFindingDate",        "EditMaintDate"};
// Selected by the reset, and their partners that lose the choice.
const QStringList Selected = {"CheckFirstAidNo",       "CheckAccidentWorkNO",
                              "CheckInsReportedDMPNo", "CheckInsReportedWCCNo",
                              "RadioInsPoliceNo",      "RadioAuditInternal"};
// These must be checked before the reset, or their change could not be seen. fill() sees to that
// by the endings "Yes" and "External", and a name added here has to match its rule.
const QStringList Deselected = {"CheckFirstAidYes",       "CheckAccidentWorkYes",
                                "CheckInsReportedDMPYes", "CheckInsReportedWCCYes",
                                "RadioInsPoliceYes",      "RadioAuditExternal"};
// Visibility is judged apart from the value, so a name may stand here and in Cleared as well.
// EditComStation does: the reset empties it and hides it. BitBtn9 and BitBtn10 are hidden and keep
// their value.
const QStringList Hidden = {
    "EditComStation", "EditComStaffNumber", "MemoBodyPart", "MemoEffect", "BitBtn9", "BitBtn10"};
// The counterpart of Hidden: reset() hides this field beforehand and expects the reset to bring it
// back. It is in Cleared too, so it must return empty.
const QStringList Shown = {"MemoComAddress"};

// Turns the state of a control into one string, so that reset() can store and compare widgets of
// different classes alike. The classes tested here do not derive from one another, so the order of
// the tests does not affect the result.
QString valueOf(const QWidget *w)
{
    // displayText() keeps the blanks of an input mask. An empty time field reads "  :  " here,
    // while text() would drop the blanks and return just ":".
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->displayText();
    // ISO form, so 29 February 2024 reads "2024-02-29" whatever display format the field uses.
    if (auto *d = qobject_cast<const QDateEdit *>(w))
        return d->date().toString(Qt::ISODate);
    // value() leaves out a prefix, suffix or digit grouping that the shown text might have.
    if (auto *s = qobject_cast<const QSpinBox *>(w))
        return QString::number(s->value());
    // Index and text are both needed, because an editable combo box can hold text that belongs to
    // no item. With the fifth entry of ComboInEx chosen the result is "4|Other"; an empty combo
    // box with nothing chosen gives "-1|".
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return QString::number(c->currentIndex()) + '|' + c->currentText();
    // QPlainTextEdit and QTextEdit are unrelated classes in Qt, so the memo and the long kind each
    // need a test of their own.
    if (auto *m = qobject_cast<const QPlainTextEdit *>(w))
        return m->toPlainText();
    if (auto *t = qobject_cast<const QTextEdit *>(w))
        return t->toPlainText();
    // Covers radio buttons and check boxes, and push buttons too. A push button that is not
    // checkable reads "unchecked" before and after, so for it the comparison in reset() comes down
    // to the visibility.
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->isChecked() ? "checked" : "unchecked";
    // The title is the part of a group box that the reset can change, as it does for GroupBox2.
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    // Picture labels come through here as well. They normally have no text and give an empty
    // string.
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    // Widgets of other classes, such as a plain frame, have no value to compare. They give the
    // same empty string before and after a reset.
    return {};
}

// Puts something other than the start value into a control, and turns its
// visibility over.
void fill(QWidget *w)
{
    // The name decides for radio buttons and labels whether they are touched, since their class
    // alone does not tell enough.
    const QString name = w->objectName();
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // The time mask takes digits only and would drop the letters of "typed", leaving the field
        // as empty as after a reset. A masked field therefore gets a time that fits "09:99".
        e->setText(e->inputMask().isEmpty() ? "typed" : "12:34");
    } else if (auto *d = qobject_cast<QDateEdit *>(w)) {
        // Any date other than the frozen day in reset() would do. With an equal one the check that
        // the value differs beforehand would fail.
        d->setDate(QDate(2001, 2, 3));
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        // 7 differs from both numbers the reset is expected to set, 1 for EditInsPersons and 0 for
        // EditInsEstimatedLoss.
        s->setValue(7);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // Without an item, count() - 1 would be -1, which is the "nothing chosen" state that a
        // cleared combo box must end in, and the reset would have nothing to undo.
        if (c->count() == 0)
            c->addItem("item");
        // Picks the last item. For an editable list the text is overwritten afterwards and the
        // index stays, so a list that was empty ends as "0|typed".
        c->setCurrentIndex(c->count() - 1);
        if (c->isEditable())
            c->setEditText("typed");
    } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
        // The text is a single line without a tab or line break, so toPlainText() returns it
        // unchanged.
        m->setPlainText("typed");
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        // setPlainText() avoids Qt treating the string as markup.
        t->setPlainText("typed");
    } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
        // Checks the partner that the reset must turn off; its neighbour loses the choice because
        // the two exclude each other. Checking CheckFirstAidYes leaves CheckFirstAidNo unchecked,
        // so the reset has to change both. The remaining matches, such as RadioCeasedYes and
        // RadioExternal, are in no list and must survive the reset.
        if (name.endsWith("Yes") || name.endsWith("External") || name == "RadioAudit")
            r->setChecked(true);
    } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
        // Check boxes outside Cleared, such as CheckAdd1, get the mark too and must still have it
        // afterwards.
        b->setChecked(true);
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // Differs from "Complainant Details", the title that GroupBox2 must get back. Other named
        // group boxes receive it as well and must keep it.
        g->setTitle("Supplier Details");
    } else if (auto *l = qobject_cast<QLabel *>(w); l && name.startsWith("Label")) {
        // Limited to names starting with "Label" because setting a text on a picture label such as
        // Image28 would replace its picture.
        l->setText("typed");
    }
    // isHidden() reads the widget's own flag. isVisible() would be false for everything here,
    // because the window is not shown in the reset test, and could not tell the two states apart.
    w->setHidden(!w->isHidden());
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, but runs a _data slot before the first
// init() of its test. m_pages is empty at that point, so the data slots must work from constants
// and not ask the pages for anything.
class TestCapturePages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TCapturePages> m_pages;

    // Shortcut for names held as QString. The text from qPrintable() lives until the end of the
    // full expression, which is long enough for the call but not for keeping the pointer. The
    // widget comes back modifiable although the method is const, since a unique_ptr does not pass
    // its constness on.
    QWidget *control(const QString &name) const
    {
        return m_pages->Control<QWidget>(qPrintable(name));
    }

    // Asks the pages for a separate caption label first and falls back to the control's own text.
    // The order matters for a radio button or check box that has both: the label wins. If neither
    // exists, the placeholder shows up in the failure message, where an empty string would be easy
    // to misread.
    QString captionOf(const char *name) const
    {
        const QWidget *w = m_pages->Control<QWidget>(name);
        if (const QLabel *caption = m_pages->CaptionOf(w))
            return caption->text();
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            return b->text();
        if (auto *g = qobject_cast<const QGroupBox *>(w))
            return g->title();
        return QStringLiteral("<no caption>");
    }

    // Hidden by itself or by a part of its page (not by the page's tab).
    bool hiddenOnPage(QWidget *w) const
    {
        // Climbs from the control to its page and stops there. A QTabWidget hides the pages that
        // are not in front, so going further would report the fields of the other pages as hidden.
        // The top widget is left out for the same reason, since it counts as hidden until it is
        // shown. A null pointer ends the loop at once and gives false.
        for (; w && w != m_pages.get() && !w->objectName().startsWith("Tab");
             w = w->parentWidget()) {
            // One hidden ancestor is enough: a field in a hidden frame is out of sight although
            // its own flag says otherwise.
            if (w->isHidden())
                return true;
        }
        return false;
    }

    // The controls the pages name, tab pages and page controls left out.
    QList<QWidget *> namedControls() const
    {
        // Searches all levels below the pages, so the result follows the widget tree and not the
        // order of the table.
        QList<QWidget *> result;
        for (QWidget *w : m_pages->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            // Removes what the pages did not name themselves: unnamed widgets, Qt's internal parts
            // with "qt_" names and the children Qt puts into a tab bar. Tab pages are left out as
            // well because their visibility belongs to the tab widget, and fill() would disturb
            // it. Their names and order are compared in pages() instead.
            if (!name.isEmpty() && !name.startsWith("qt_") && !name.startsWith("Tab") &&
                !name.startsWith("PageControl") && !qobject_cast<QTabBar *>(w->parentWidget()))
                result << w;
        }
        return result;
    }

private Q_SLOTS:
    // The pages are built while the clock still runs normally. A test that freezes the clock does
    // so after this, so dates set in the constructor are real ones.
    void init() { m_pages = std::make_unique<TCapturePages>(); }
    void cleanup()
    {
        // A failed check returns from the test slot early, but cleanup() still runs. Restoring the
        // clock here and not at the end of reset() keeps a frozen date from leaking into later
        // tests.
        m_pages.reset();
        Platform::Clock::setReal();
    }

    // One row per table entry, so a failure names the control in its tag and the remaining
    // controls are still checked.
    void controls_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        for (const ControlRow &row : Controls)
            QTest::newRow(row.name) << QString(row.page) << QString(row.kind) << row.limit;
    }

    // Each control exists once, on its page, as the widget its kind asks for.
    void controls()
    {
        // The columns are fetched by name and type; both must match the addColumn() calls in
        // controls_data().
        QFETCH(QString, page);
        QFETCH(QString, kind);
        QFETCH(int, limit);
        const QString name = QTest::currentDataTag();
        // Collects all widgets of that name so that the size check catches both cases, a missing
        // control (0) and a name given twice (2). A lookup that returns one widget could not show
        // the second.
        const auto all = m_pages->findChildren<QWidget *>(name);
        QCOMPARE(all.size(), 1);
        QWidget *w = all.first();
        // isAncestorOf() accepts any depth, so a field inside a group box still counts as being on
        // its page. Moving it between groups of one page does not fail here; groups() covers
        // selected fields for that.
        if (!page.isEmpty())
            QVERIFY(m_pages->Control<QWidget>(qPrintable(page))->isAncestorOf(w));

        // Read from a fresh line edit, so the test does not depend on a number for Qt's default.
        const int noLimit = QLineEdit().maxLength();
        if (kind == "text") {
            auto *edit = qobject_cast<QLineEdit *>(w);
            QVERIFY(edit);
            // Keeps the text and time kinds apart: both are line edits, and the mask is what
            // distinguishes them.
            QVERIFY(edit->inputMask().isEmpty());
            QCOMPARE(edit->maxLength(), limit ? limit : noLimit);
        } else if (kind == "time") {
            auto *edit = qobject_cast<QLineEdit *>(w);
            QVERIFY(edit);
            // In Qt's mask language 0 allows a digit and 9 demands one. The first hour digit may
            // therefore stay blank, while the other three are needed for complete input.
            QCOMPARE(edit->inputMask(), QStringLiteral("09:99")); // "; " is Qt's default blank
            // Clearing a masked field leaves its separator and the blanks. reset() expects exactly
            // this five-character string from time fields that were cleared.
            edit->clear();
            QCOMPARE(edit->displayText(), QStringLiteral("  :  "));
        } else if (kind == "combo" || kind == "typed") {
            auto *combo = qobject_cast<QComboBox *>(w);
            QVERIFY(combo);
            // The two kinds share a class and differ in this flag: "combo" offers its list only,
            // "typed" also takes free text.
            QCOMPARE(combo->isEditable(), kind == "typed");
            // lineEdit() is null for a combo box that is not editable, so a limit may be given in
            // the table only for the kind "typed". The check above has already returned if the
            // flag is wrong.
            if (limit)
                QCOMPARE(combo->lineEdit()->maxLength(), limit);
        } else if (kind == "date") {
            auto *date = qobject_cast<QDateEdit *>(w);
            QVERIFY(date);
            // Compares the pattern itself, not a formatted date, so the result does not depend on
            // the current day.
            QCOMPARE(date->displayFormat(), QStringLiteral("yyyy/MM/dd"));
            QVERIFY(date->calendarPopup());
        } else if (kind == "memo") {
            QVERIFY(qobject_cast<QPlainTextEdit *>(w));
            // QPlainTextEdit has no length limit of its own, so the limit is read from a property
            // named maxLength. An unset property converts to 0, which is why a row with limit 0,
            // such as MemoEmail, passes without one.
            QCOMPARE(w->property("maxLength").toInt(), limit);
        } else if (kind == "long") {
            auto *edit = qobject_cast<QTextEdit *>(w);
            QVERIFY(edit);
            // With rich text refused, pasted formatted text arrives as plain text.
            QVERIFY(!edit->acceptRichText());
            QCOMPARE(w->property("maxLength").toInt(), limit);
        } else if (kind == "check") {
            QVERIFY(qobject_cast<QCheckBox *>(w));
        } else if (kind == "radio") {
            QVERIFY(qobject_cast<QRadioButton *>(w));
        } else if (kind == "label" || kind == "picture") {
            // Pictures are labels as well, so both kinds pass the same test. The separate word in
            // the table tells the reader which is meant.
            QVERIFY(qobject_cast<QLabel *>(w));
        } else if (kind == "button") {
            // Holds for rows named SpeedButton and BitBtn too: all of them must be QPushButton
            // objects.
            QVERIFY(qobject_cast<QPushButton *>(w));
        } else if (kind == "stepper") {
            auto *stepper = qobject_cast<TYearStepper *>(w);
            QVERIFY(stepper);
            // Both arrow buttons must exist, since the stepper hands them out as plain pointers
            // that callers may use directly.
            QVERIFY(stepper->UpButton && stepper->DownButton);
        } else if (kind == "spin") {
            QVERIFY(qobject_cast<QSpinBox *>(w));
        } else if (kind == "group") {
            QVERIFY(qobject_cast<QGroupBox *>(w));
        } else if (kind == "frame") {
            QVERIFY(qobject_cast<QFrame *>(w));
        } else if (kind == "tabs") {
            QVERIFY(qobject_cast<QTabWidget *>(w));
        } else if (kind == "page") {
            // A tab page is not a direct child of its QTabWidget. Qt puts an internal stacked
            // widget in between, so the tab widget is the grandparent.
            QVERIFY(qobject_cast<QTabWidget *>(w->parentWidget()->parentWidget()));
        } else {
            // Catches a misspelt kind in the table, which would otherwise pass without any check
            // of the widget's class.
            QFAIL("unknown kind");
        }
    }

    // No control carries a name the table does not know (a misspelt name
    // would leave the main window looking for a control that is not there).
    void noOtherNames()
    {
        // Works from the widgets to the table, while controls() works from the table to the
        // widgets. Together they report a control that is missing and one that is unknown.
        QSet<QString> known;
        for (const ControlRow &row : Controls)
            known << row.name;
        for (const auto &page : Pages)
            known << page.first;
        // The name is passed as the message, because the test has no data rows whose tag could
        // tell which widget failed.
        for (QWidget *w : namedControls())
            QVERIFY2(known.contains(w->objectName()), qPrintable(w->objectName()));
    }

    // The page controls are reachable as members and by object name, and both ways must lead to
    // the same widget. Order counts as well: page i must have the name and title of entry i.
    void pages()
    {
        QTabWidget *tabs = m_pages->pgCapture;
        QCOMPARE(tabs, m_pages->Control<QTabWidget>("PageControl1"));
        // Must come before the loop. It stops the test if the numbers differ, so that i never runs
        // past the end of Pages.
        QCOMPARE(tabs->count(), int(std::size(Pages)));
        for (int i = 0; i < tabs->count(); ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), QString(Pages[i].first));
            QCOMPARE(tabs->tabText(i), QString(Pages[i].second));
        }
        QTabWidget *inner = m_pages->pgInvestigation;
        QCOMPARE(inner, m_pages->Control<QTabWidget>("PageControl2"));
        QCOMPARE(inner->count(), 2);
        QCOMPARE(inner->widget(0)->objectName(), QStringLiteral("TabSheet1"));
        QCOMPARE(inner->tabText(0), QStringLiteral("Investigation (1)"));
        QCOMPARE(inner->widget(1)->objectName(), QStringLiteral("TabSheet2"));
        QCOMPARE(inner->tabText(1), QStringLiteral("Investigation (2)"));
        // The box with the event types is out of sight, yet it exists with its title and radio
        // buttons, so its state can still be set and read.
        QVERIFY(m_pages->GroupBox1->isHidden());
        QCOMPARE(m_pages->GroupBox1->title(), QStringLiteral("Event Type"));
    }

    // The texts are compared character by character, so spelling, double blanks and a blank at the
    // end count as much as the words. An empty hint means that the tool tip is not looked at, not
    // that it must be empty.
    void captions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("ComboInEx") << "Type:"
                                   << "";
        QTest::newRow("RadioInternal") << "Internal"
                                       << "";
        QTest::newRow("EditComTakenBy") << "Taken By:"
                                        << "";
        QTest::newRow("EditComStaffNumber") << "Staff Number:"
                                            << "";
        QTest::newRow("EditComStation") << "Station:"
                                        << "";
        QTest::newRow("MemoComAddress") << "Address:"
                                        << "";
        QTest::newRow("EditClaimDocNo") << "Claim Doc No:"
                                        << "";
        QTest::newRow("cbComplaintClass") << "Comp. Class:"
                                          << "";
        QTest::newRow("ComplaintAddButton") << "Add"
                                            << "Add Complaint";
        QTest::newRow("EditBoxSerialNumber") << "Box serial Number:"
                                             << "";
        QTest::newRow("EditProductQuantityKG") << "Product Quantity /kg"
                                               << "";
        QTest::newRow("DTDateOfDelivery") << "Date Of Delivery:"
                                          << "";
        QTest::newRow("cbComplaintJustified") << "Complaint Justified:"
                                              << "";
        QTest::newRow("BitBtn19") << "Add"
                                  << "Add Complaint";
        QTest::newRow("ComboInjuryType") << "Type:"
                                         << "";
        QTest::newRow("InjurySustainedBox") << "Was an injury sustained?"
                                            << "";
        QTest::newRow("Button4") << "Find Employee"
                                 << "";
        QTest::newRow("SpeedButton2") << "Locate"
                                      << "";
        QTest::newRow("ComboInsEffect") << "Effect On Person:"
                                        << "";
        // The caption tied to this field is the note about its length, and the limit of 2500 for
        // it stands in the control table.
        QTest::newRow("MemoBodyPart") << "(max 2500 Characters)"
                                      << "";
        QTest::newRow("EditInsSupervisor") << "Reported to Supervisor:"
                                           << "";
        QTest::newRow("MemoInsProblem") << "Descibe how event occured"
                                        << "";
        QTest::newRow("EditInsEyeWitness") << "Eye: Witness:"
                                           << "";
        // The expected text is the question, not the answer beside the button, which relies on
        // captionOf() asking for the label first.
        QTest::newRow("CheckInsReportedWCCYes")
            << "Was event reported to Workmen's Compensation Commissioner"
            << "";
        QTest::newRow("RadioInsPoliceYes")
            << "Was the case reported to the Police (If a fatality occurred) "
            << "";
        QTest::newRow("Insident1AddButton") << "Add"
                                            << "Add Incident";
        QTest::newRow("EditInsEstimatedLoss") << "Estimated cost of damage/loss:"
                                              << "";
        QTest::newRow("Insident2AddButton") << "Add"
                                            << "Add Insident";
        QTest::newRow("MemoUnderlaying") << "Underlying Message:"
                                         << "";
        QTest::newRow("BitBtn15") << "Add"
                                  << "Add Incident";
        QTest::newRow("EditTheftPoliceBy") << "By(name):"
                                           << "";
        QTest::newRow("EditTheftPoliceMAS") << "SA Police Case Reference (MAS) no:"
                                            << "";
        QTest::newRow("MemoStolenLost") << "Describe what was Stolen or Lost."
                                        << "";
        QTest::newRow("EditFindingNumber") << "Site:"
                                           << "";
        QTest::newRow("LabelAuditRegion") << "Department:"
                                          << "";
        QTest::newRow("Button7") << "Select Auditor"
                                 << "";
        QTest::newRow("GetOfficialButton") << "Escalate"
                                           << "";
        QTest::newRow("LabelMaintInvestigator") << "Maintenance Scheduler:"
                                                << "";
        QTest::newRow("MaintAddButton") << "Add"
                                        << "Add Complaint";
    }

    void captions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        // The tag is the control's name, so a new row needs no code beyond its texts.
        QCOMPARE(captionOf(QTest::currentDataTag()), caption);
        // Without this condition a control that has a tool tip but an empty hint in its row would
        // fail.
        if (!hint.isEmpty())
            QCOMPARE(m_pages->Control<QWidget>(QTest::currentDataTag())->toolTip(), hint);
    }

    // Group boxes without names of their own, found through a field in them.
    void groups_data()
    {
        QTest::addColumn<QString>("title");
        // Two blanks before "the" are part of the expected title.
        QTest::newRow("EditTheftName") << "Person reporting  the event";
        QTest::newRow("LabelTheftRegion") << "Site";
        QTest::newRow("EditTheftPoliceMAS") << "Event";
        QTest::newRow("EditBoxSerialNumber") << "Complainant Details";
        QTest::newRow("EditInsHospital") << "Medical";
        QTest::newRow("EditInsSupervisorTel") << "Supervisor";
        QTest::newRow("EditInsDateCeased") << "Employee Ceased work";
        QTest::newRow("MemoInsWhereInspected") << "Damage / Loss";
        QTest::newRow("LabelAuditSite") << "Responsible person for Audit Investigation";
        QTest::newRow("LabelClause") << "Relevant Clause";
        QTest::newRow("ComboAuditType") << "Finding";
        QTest::newRow("RadioAuditExternal") << "Please Select";
        QTest::newRow("SpeedButton4") << "Department requesting maintenance";
        QTest::newRow("LabelMaintSite") << "Department conducting maintenance";
        QTest::newRow("LabelItemPIN") << "Item in need of maintenance";
    }

    // Finds an unnamed group box by climbing from a field inside it. The loop ends at the first
    // group box met, so with nested boxes the innermost one is compared.
    void groups()
    {
        QFETCH(QString, title);
        QWidget *w = m_pages->Control<QWidget>(QTest::currentDataTag());
        QGroupBox *group = nullptr;
        for (QWidget *p = w->parentWidget(); p && !group; p = p->parentWidget())
            group = qobject_cast<QGroupBox *>(p);
        // Fails the row when the climb reached the top without finding a group box, before the
        // pointer is used.
        QVERIFY(group);
        QCOMPARE(group->title(), title);
    }

    // Order matters as well as wording, because the lists are compared entry by entry and the
    // index of a choice depends on its place.
    void items_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::newRow("ComboInEx")
            << QStringList{"Customer", "Engineering change", "Supplier", "Product", "Other"};
        QTest::newRow("ComboInsBodyPart")
            << QStringList{"Head /Neck", "Eye", "Trunk",    "Finger",   "Hand",        "Arm",
                           "Foot",       "Leg", "Internal", "Multiple", "Non Of Above"};
        QTest::newRow("ComboInsEffect") << QStringList{
            "Sprains / Strains", "Contusion / Wounds", "Fractures",       "Burns",
            "Electric Shock",    "Asphyxiation",       "Unconsciousness", "Poisoning",
            "Amputation",        "Multiple",           "Non Of Above"};
        QTest::newRow("ComboTheftLoss") << QStringList{"Theft", "Loss"};
        QTest::newRow("ComboAuditType")
            << QStringList{"Non-Conformance (Major)", "Non-Conformance (Minor)", "Observation"};
        QTest::newRow("ComboMaintInEx") << QStringList{"Scheduled", "Breakdown", "Modification",
                                                       "Capital",   "Call-out",  "General"};
    }

    // Fixed lists hold their items, none chosen.
    void items()
    {
        QFETCH(QStringList, items);
        auto *combo = m_pages->Control<QComboBox>(QTest::currentDataTag());
        QStringList actual;
        for (int i = 0; i < combo->count(); ++i)
            actual << combo->itemText(i);
        // Comparing whole lists also catches an item too many or too few.
        QCOMPARE(actual, items);
        // A QComboBox chooses its first item by itself when items are added to an empty one. An
        // index of -1 therefore shows that the pages took the choice back afterwards.
        QCOMPARE(combo->currentIndex(), -1);
    }

    // Labels may appear only among the rows with true. For them the test looks at the group box
    // around the label and does not use the flag.
    void requiredColour_data()
    {
        QTest::addColumn<bool>("required");
        for (const char *name : {"EditComName",
                                 "EditComSurname",
                                 "EditComTitle",
                                 "EditComTakenBy",
                                 "EditComInsidentTime",
                                 "LabelComRegion",
                                 "EditInsName",
                                 "EditInsSurname",
                                 "EditInsTitle",
                                 "EditInsTakenBy",
                                 "EditInsTime",
                                 "LabelInsSite",
                                 "ComboInsBodyPart",
                                 "ComboInsEffect",
                                 "EditTheftName",
                                 "EditTheftSurname",
                                 "EditTheftTel",
                                 "EditTheftTakenBy",
                                 "LabelTheftInvestigator",
                                 "EditAuditor",
                                 "LabelAuditRegion",
                                 "EditMaintName",
                                 "EditMaintTakenBy",
                                 "EditComMaintTime",
                                 "LabelMaintRegion"})
            QTest::newRow(name) << true;
        // Counter-examples, so that colouring every field would not pass. They sit close to
        // coloured ones: EditComTitle is required, EditTheftTitle is not.
        for (const char *name : {"EditComOccupation", "EditComCompany", "EditComEmail",
                                 "EditTheftTitle", "EditMaintCell", "EditInsTimeCeased"})
            QTest::newRow(name) << false;
    }

    // Fields in the required colour; the groups "Site" and the like are
    // found through their labels.
    void requiredColour()
    {
        QFETCH(bool, required);
        QWidget *w = m_pages->Control<QWidget>(QTest::currentDataTag());
        const QColor colour(255, 255, 170);
        // A label shows the choice made for its group, so the colour lies on the box behind it.
        // The box must be the direct parent here, unlike in groups(), which climbs.
        if (qobject_cast<QLabel *>(w)) {
            auto *group = qobject_cast<QGroupBox *>(w->parentWidget());
            QVERIFY(group);
            // A group box does not paint the Window colour of its palette unless this flag is set.
            // The colour alone would be stored but not seen.
            QVERIFY(group->autoFillBackground());
            QCOMPARE(group->palette().color(QPalette::Window), colour);
        } else {
            // Base is the background of an input field. Comparing the result with the flag serves
            // both kinds of row: a required field must have the colour, any other must not.
            QCOMPARE(w->palette().color(QPalette::Base) == colour, required);
        }
    }

    void productFields_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    void productFields()
    {
        QFETCH(bool, on);
        // Sets the opposite state first, so the second call has to change something. Otherwise the
        // "off" row could pass just because the pages start that way.
        m_pages->ShowProductFields(!on);
        m_pages->ShowProductFields(on);
        // With on true isHidden() must be false, and with on false it must be true, hence the
        // comparison with !on. The caption labels and the picture have to follow their fields.
        for (const char *name :
             {"EditClaimDocNo", "cbProductType", "cbProductCode", "cbComplaintClass", "Label148",
              "Label149", "Label150", "Label154", "Image28"})
            QVERIFY2(m_pages->Control<QWidget>(name)->isHidden() == !on, name);
        // These two take the opposite side: they show while the product fields are hidden and give
        // way when those appear.
        for (const char *name : {"ComplaintAddButton", "Image14"})
            QVERIFY2(m_pages->Control<QWidget>(name)->isHidden() == on, name);
        // Switching must not touch the caption texts, so they are read after both calls.
        QCOMPARE(m_pages->Control<QLabel>("Label148")->text(), QStringLiteral("Claim Doc No:"));
        QCOMPARE(m_pages->Control<QLabel>("Label154")->text(), QStringLiteral("Comp. Class:"));
    }

    // A new set of pages starts as a reset leaves it, with the defaults of
    // the choices and the never-shown controls out of sight.
    void startValues()
    {
        // Asks the same clock the pages use, not QDate directly, so both sides stay in step if the
        // clock is replaced.
        QCOMPARE(m_pages->Control<QDateEdit>("EditInsDate")->date(), Platform::Clock::today());
        // Nearly the choices the reset makes. RadioInternal is the exception: it is a start
        // default, but it stands in neither Selected nor Deselected.
        for (const char *name : {"RadioInternal", "RadioAuditInternal", "CheckFirstAidNo",
                                 "CheckAccidentWorkNO", "RadioInsPoliceNo"})
            QVERIFY2(m_pages->Control<QRadioButton>(name)->isChecked(), name);
        QCOMPARE(m_pages->Control<QSpinBox>("EditInsPersons")->value(), 1);
        // This and EditClaimDocNo in the list below are the two sides of ShowProductFields(): new
        // pages start with the product fields off.
        QVERIFY(!hiddenOnPage(control("ComplaintAddButton")));
        // Uses hiddenOnPage() and not isHidden(), because a control may be out of sight through a
        // frame or group around it while its own flag is clear.
        for (const char *name :
             {"MemoBodyPart", "MemoEffect", "BitBtn9", "BitBtn10", "BitBtn5", "BitBtn17",
              "EditComStation", "EditComStaffNumber", "MemoEmail", "ComboMaintRating",
              "LabelOfficial", "EditFindingDate", "SpinButton10", "GetOfficialButton", "GroupBox1",
              "EditClaimDocNo"})
            QVERIFY2(hiddenOnPage(control(name)), name);
        // A caption must go with its field. A missing caption fails as well, since hiddenOnPage()
        // returns false for a null pointer.
        QVERIFY(hiddenOnPage(m_pages->CaptionOf(control("MemoBodyPart"))));
        // Proves that hiddenOnPage() can answer no for an ordinary field; without it the checks
        // above would mean little.
        QVERIFY(!hiddenOnPage(control("EditComName")));
    }

    // Each yes/no pair is a choice of its own.
    void radioPairs_data()
    {
        // Two names are needed per row, so the tags here are plain words and not control names as
        // in most other data slots.
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("internal") << "RadioInternal"
                                  << "RadioExternal";
        QTest::newRow("injury") << "RadioInjuryYes"
                                << "RadioInjuryNo";
        QTest::newRow("work") << "CheckAccidentWorkYes"
                              << "CheckAccidentWorkNO";
        QTest::newRow("first aid") << "CheckFirstAidYes"
                                   << "CheckFirstAidNo";
        QTest::newRow("labour") << "CheckInsReportedDMPYes"
                                << "CheckInsReportedDMPNo";
        QTest::newRow("compensation") << "CheckInsReportedWCCYes"
                                      << "CheckInsReportedWCCNo";
        QTest::newRow("ceased") << "RadioCeasedYes"
                                << "RadioCeasedNo";
        QTest::newRow("police") << "RadioInsPoliceYes"
                                << "RadioInsPoliceNo";
        QTest::newRow("audit") << "RadioAuditInternal"
                               << "RadioAuditExternal";
    }

    void radioPairs()
    {
        QFETCH(QString, yes);
        QFETCH(QString, no);
        QList<QRadioButton *> others;
        // Checks the radio buttons outside the tested pair one after the other. In an exclusive
        // pair the second takes the choice from the first, so one of each pair remains.
        for (QRadioButton *r : m_pages->findChildren<QRadioButton *>()) {
            // The event types in GroupBox1 are left out because they form one choice among six.
            // They would keep one mark for six buttons and upset the count of half.
            if (r->objectName() != yes && r->objectName() != no &&
                r->parentWidget() != m_pages->GroupBox1) {
                r->setChecked(true);
                others << r;
            }
        }
        auto *a = m_pages->Control<QRadioButton>(qPrintable(yes));
        auto *b = m_pages->Control<QRadioButton>(qPrintable(no));
        // click() acts like a user and works on pages that are not shown. Choosing yes and then no
        // makes sure that the second click has a choice to take away.
        a->click();
        QVERIFY(a->isChecked());
        b->click();
        QVERIFY(b->isChecked());
        QVERIFY(!a->isChecked());
        // The rows name nine pairs, so with one under test 16 other buttons remain and 8 must
        // still be checked. If the tested pair shared a group with another, the clicks would clear
        // that one's mark and the count would be 7.
        int stillChecked = 0;
        for (QRadioButton *r : others)
            stillChecked += r->isChecked();
        // The other pairs each keep the one they had last.
        QCOMPARE(stillChecked, others.size() / 2);
    }

    // Tab in an address, description or other multi-line field moves on to
    // the next field and types nothing into the text.
    void tabLeavesMultiLineFields()
    {
        // Keyboard focus is given only inside an active window, so unlike the other tests this one
        // has to show the pages and wait for activation.
        m_pages->show();
        QApplication::setActiveWindow(m_pages.get());
        QVERIFY(QTest::qWaitForWindowActive(m_pages.get()));
        QList<QWidget *> fields;
        for (QWidget *w : m_pages->findChildren<QPlainTextEdit *>())
            fields << w;
        for (QWidget *w : m_pages->findChildren<QTextEdit *>())
            fields << w;
        // An empty list would let the loop pass without testing anything. The control table has 15
        // such fields, two memos and 13 long ones, so more than ten leaves some room for change.
        QVERIFY(fields.size() > 10);
        for (QWidget *field : fields) {
            const QString name = field->objectName();
            // Bring its page forward and show what hides it.
            for (QWidget *w = field; w && w != m_pages.get(); w = w->parentWidget()) {
                // Looks two levels up, because a tab page hangs in the tab widget's internal
                // stack. For MemoBodyPart the climb meets TabSheet1 in the inner tab widget first
                // and TabInsident2 in the outer one later, and brings both forward.
                QWidget *up = w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr;
                // indexOf() is -1 for a widget that merely lies two levels below a tab widget
                // without being one of its pages.
                if (auto *tabs = qobject_cast<QTabWidget *>(up); tabs && tabs->indexOf(w) >= 0)
                    tabs->setCurrentWidget(w);
                // Also undoes the hiding of fields such as MemoEffect that start out of sight; a
                // hidden widget cannot take the focus.
                w->show();
            }
            field->setFocus(Qt::TabFocusReason);
            // Checks the starting point. Without it a field that never got the focus would pass
            // the next check.
            QVERIFY2(field->hasFocus(), qPrintable(name));
            QTest::keyClick(field, Qt::Key_Tab);
            QVERIFY2(!field->hasFocus(), qPrintable(name));
            // Losing the focus is not enough: the key must not have left a tab character in the
            // text either.
            QVERIFY2(!valueOf(field).contains('\t'), qPrintable(name));
        }
    }

    // Every field is filled and shown or hidden the other way; the reset
    // changes exactly the fields of its table and leaves the rest as typed.
    void reset()
    {
        // Makes the expected date a constant, "2024-02-29". The pages already exist at this point,
        // so the test also requires the reset to read the clock when it is called and not to reuse
        // a date from construction.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 2, 29), QTime(9, 5)));
        // Collected once, so the same widgets are filled, recorded and compared, however the reset
        // changes them.
        const QList<QWidget *> named = namedControls();
        for (QWidget *w : named)
            fill(w);
        // fill() has just turned the visibility over, which leaves a result that depends on the
        // start state. Setting it explicitly makes sure the reset has something to hide and,
        // below, something to show.
        for (const QString &name : Hidden)
            control(name)->show();
        for (const QString &name : Shown)
            control(name)->hide();
        // The captions that go with the fields hidden and shown.
        auto caption = [&](const char *name) { return m_pages->CaptionOf(control(name)); };
        // Captions are not filled or recorded with the controls unless they have names, so the
        // state that the reset must change is prepared by hand.
        for (const char *name :
             {"EditComStation", "EditComStaffNumber", "MemoBodyPart", "MemoEffect"})
            caption(name)->show();
        // Hidden for the same reason: the reset has to bring the caption back together with its
        // field.
        caption("MemoComAddress")->hide();

        // Recorded after all the filling, because setting one control can change another, as the
        // partners of radio buttons show. The maps are keyed by name, which works because
        // controls() demands unique names.
        QHash<QString, QString> value;
        QHash<QString, bool> hidden;
        for (QWidget *w : named) {
            value[w->objectName()] = valueOf(w);
            hidden[w->objectName()] = w->isHidden();
        }

        m_pages->ResetFields();

        for (QWidget *w : named) {
            const QString name = w->objectName();
            // Starts from "unchanged". The lists below replace it, so a control that is in none of
            // them must keep the recorded value.
            QString expected = value[name];
            bool listed = true;
            // The first match wins, so a name should be in just one of the value lists. Hidden and
            // Shown are separate and may overlap with them.
            if (Cleared.contains(name)) {
                // Null for anything but a line edit, which is why it is tested before the mask is
                // asked for further down.
                auto *edit = qobject_cast<QLineEdit *>(w);
                // What "empty" means depends on the widget: no choice and no text for a combo box,
                // no mark for a check box, only the separator for a time field, and an empty
                // string for other fields, memos and labels.
                if (qobject_cast<QComboBox *>(w))
                    expected = "-1|";
                else if (qobject_cast<QCheckBox *>(w))
                    expected = "unchecked";
                else
                    expected = edit && !edit->inputMask().isEmpty() ? "  :  " : "";
            } else if (Today.contains(name)) {
                // The frozen day in the ISO form that valueOf() returns for dates.
                expected = "2024-02-29";
            } else if (Selected.contains(name)) {
                expected = "checked";
            } else if (Deselected.contains(name)) {
                expected = "unchecked";
            } else if (name == "EditInsPersons") {
                // The spin boxes have fixed reset values of their own, 1 here and 0 below, so they
                // do not fit the cleared list.
                expected = "1";
            } else if (name == "EditInsEstimatedLoss") {
                expected = "0";
            } else if (name == "GroupBox2") {
                // The title returns to the one for complainants after fill() changed it. Other
                // named group boxes keep "Supplier Details".
                expected = "Complainant Details";
            } else {
                listed = false;
            }
            // A name added to a list therefore needs a value from fill() that differs from the
            // reset value. If it does not, this line fails before the result of the reset is
            // compared.
            if (listed) // else the reset could pass without doing anything
                QVERIFY2(value[name] != expected, qPrintable(name));
            const QString now = valueOf(w);
            // The message contains the actual value, because a comparison through QVERIFY2 does
            // not print it by itself.
            QVERIFY2(now == expected, qPrintable(name + ": " + now));

            // Runs for all named controls, also those whose value was in no list. The last branch
            // makes the reset leave the remaining visibility as fill() set it, so one that showed
            // or hid another field would fail here.
            if (Hidden.contains(name))
                QVERIFY2(w->isHidden(), qPrintable(name));
            else if (Shown.contains(name))
                QVERIFY2(!w->isHidden(), qPrintable(name));
            else
                QVERIFY2(w->isHidden() == hidden[name], qPrintable(name));
        }
        // The captions are asked for again through the lambda, so the check follows what
        // CaptionOf() returns after the reset.
        for (const char *name :
             {"EditComStation", "EditComStaffNumber", "MemoBodyPart", "MemoEffect"})
            QVERIFY2(caption(name)->isHidden(), name);
        QVERIFY(!caption("MemoComAddress")->isHidden());
        // The caption texts must outlive the reset although the fields beside them were emptied
        // and hidden.
        QCOMPARE(caption("EditComStaffNumber")->text(), QStringLiteral("Staff Number:"));
        QCOMPARE(caption("EditComStation")->text(), QStringLiteral("Station:"));

        // Fields outside the table keep what was typed, for instance:
        QCOMPARE(valueOf(control("EditComTakenBy")), QStringLiteral("typed"));
        // The other side of the time fields in Cleared: EditInsTime is emptied, while this one
        // keeps its time.
        QCOMPARE(valueOf(control("EditComMaintTime")), QStringLiteral("12:34"));
        // Compared with the literal and not with the recorded value, so these lines also prove
        // that fill() reached the fields.
        QCOMPARE(valueOf(control("MemoMaintProblem")), QStringLiteral("typed"));
        QCOMPARE(valueOf(control("EditAuditor")), QStringLiteral("typed"));
        QCOMPARE(valueOf(control("EditFindingNumber")), QStringLiteral("typed"));
    }
};

// Creates the application object that widgets need and runs the private slots as tests. The moc
// file has to be included at the end because the class with Q_OBJECT is defined in this source and
// not in a header.
QTEST_MAIN(TestCapturePages)
#include "tst_capturepages.moc"
