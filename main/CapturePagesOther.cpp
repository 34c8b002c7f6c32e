// The theft/loss, audit finding and maintenance pages.

#include "forms/base/PageBuild.h"
#include "main/CapturePages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

using namespace PageBuild;

// The theft capture reads these controls by name when it saves, and ResetFields clears them by
// name, so a rename here has to be made in both places.
QWidget *TCapturePages::TheftPage()
{
    Page p = makePage(this, "TabTheft");

    Form &left = p.left;
    // The text of the chosen entry is itself stored in the TheftLoss column, so rewording an entry
    // changes what new rows contain.
    left.list("ComboTheftLoss", "Type:", {"Theft", "Loss"});
    // Has no entries of its own here. The selected text is handed to CaptureStamp, which supplies
    // the ratings that are saved.
    left.list("ComboTheftRating", "Rating:");
    Form person = left.group("Person reporting  the event");
    // The mark merely shows what is needed. The refusal comes from SaveTheftEvent, which tests
    // name, surname, telephone, "Taken By" and investigator, so marks and tests have to be changed
    // together.
    markRequired(person.text("EditTheftName", "Name:", "M_INSURANCE1.ComplainantName", 30));
    markRequired(
        person.text("EditTheftSurname", "Surname:", "M_INSURANCE1.ComplainantSurname", 30));
    person.text("EditTheftTitle", "Title:", "M_INSURANCE1.ComplainantTitle", 5);
    person.text("EditTheftOccupation", "Occupation:", "M_INSURANCE1.ComplainantOccupation", 40);
    person.text("EditTheftStaffNumber", "Staff Number:", "M_INSURANCE1.StaffNumber", 15);
    person.date("EditTheftDateAppointed", "Date Appointed:", "SpinButton7");
    person.text("EditTheftDepartment", "Department:", "M_INSURANCE1.Department", 50);
    markRequired(person.text("EditTheftTel", "Tel:", "M_INSURANCE1.ComplainantTel", 20));
    person.text("EditTheftCell", "Cell:", "M_INSURANCE1.ComplainenCell", 20);
    person.text("EditTheftEmail", "Email:", "M_INSURANCE1.ComplainentEmail", 128);
    // The reset leaves this name in place for the next capture.
    markRequired(person.text("EditTheftTakenBy", "Taken By:", "M_INSURANCE1.TakenBy", 30));
    person.button("Button5", "Find Employee");

    Form &right = p.right;
    Form site = right.group("Site");
    markRequired(site.host());
    site.lookup("LabelTheftRegion", "Zone:");
    site.lookup("LabelTheftSite", "Site:");
    site.lookup("LabelTheftInvestigator", "Investigator:");
    site.button("Button3", "Locate");

    Form event = right.group("Event");
    event.date("EditTheftDate", "Date of Event:", "SpinButton9");
    // Carries no required mark. SaveTheftEvent checks both times on this page with
    // OptionalTimesWhole.
    event.time("EditTheftTime", "Time of Event:");
    // Who reported it to the police, and when.
    event.text("EditTheftPoliceStation", "Police Station:", "M_INSURANCE1.PoliceStation", 50);
    event.text("EditTheftPoliceBy", "By(name):", "M_INSURANCE1.PoliceBy", 50);
    event.text("EditTheftPoliceCMC", "Employee no:", "M_INSURANCE1.CMCStaffNo", 15);
    // A picker cannot be empty, so a police date is saved even when the other police fields are
    // blank.
    event.date("EditTheftPoliceDate", "on(date):", "SpinButton8");
    event.time("EditTheftPoliceTime", "at (time):");
    event.text("EditTheftPoliceMAS", "SA Police Case Reference (MAS) no:", "M_INSURANCE1.PoliceMAS",
               30);
    // Saved apart from the rest: this text goes to M_INSURANCE4 with a statement of its own.
    event.longText("MemoStolenLost", "Describe what was Stolen or Lost.",
                   "M_INSURANCE4.DescribeStolenLost", "BitBtn14", false);
    right.check("CheckAdd3", "Include ANY Addendums?");
    right.button("BitBtn2", "Add");
    return p.page;
}

QWidget *TCapturePages::AuditPage()
{
    Page p = makePage(this, "TabAudit");

    Form &left = p.left;
    Form audit = left.group("Audit");
    // Read-only, so the value comes from code, as behind "Select Site", and not from typing. The
    // reset leaves it alone.
    audit.text("EditFindingNumber", "Site:", "M_AUDIT.Finding", 25)->setReadOnly(true);
    audit.button("Button8", "Select Site");
    // Can be typed as well as picked with "Select Auditor".
    markRequired(audit.text("EditAuditor", "Auditor:", "M_AUDIT.Auditor", 30));
    audit.button("Button7", "Select Auditor");
    audit.date("EditAudFindingDate", "Date:", "SpinButton11");

    Form responsible = left.group("Responsible person for Audit Investigation");
    markRequired(responsible.host());
    responsible.lookup("LabelAuditRegion", "Department:");
    responsible.lookup("LabelAuditSite", "Section:");
    responsible.lookup("LabelAuditInvestigator", "Investigator:");
    responsible.button("SpeedButton1", "Locate");

    // Whatever is checked here, the constructor's closing ResetFields selects
    // "RadioAuditInternal", so that is the start value in effect.
    left.choiceBox("Please Select", nullptr, "RadioAuditInternal", "Internal", "RadioAuditExternal",
                   "External")
        ->setChecked(true);
    left.list("ComboAuditRating", "Rating:");

    Form &right = p.right;
    Form clause = right.group("Relevant Clause");
    clause.list("ComboSHREQ", "Control System:");
    // Without word wrap a label asks for the full width of its text, and a long description would
    // stretch the whole column.
    clause.label("LabelCS")->setWordWrap(true);
    clause.list("EditClauseNumber", "Clause:");
    clause.label("LabelClause")->setWordWrap(true);

    Form finding = right.group("Finding");
    finding.list("ComboAuditType", "Finding Type:",
                 {"Non-Conformance (Major)", "Non-Conformance (Minor)", "Observation"});
    finding.longText("MemoFindingDescription", "Finding Description:", "M_AUDIT.FindingDescription",
                     "BitBtn4", true);

    // The escalation of a finding is not offered at capture.
    Form official = right.hiddenPart();
    official.label("LabelOfficial");
    official.date("EditFindingDate", "Date:", "SpinButton10");
    official.button("GetOfficialButton", "Escalate");

    right.check("CheckAdd4", "Include ANY Addendums?");
    right.button("BitBtn3", "Add");
    return p.page;
}

// Names two departments: the one requesting the work is typed in, the one conducting it is filled
// through lookups.
QWidget *TCapturePages::MaintenancePage()
{
    Page p = makePage(this, "TabMaintenance");

    Form &left = p.left;
    left.list("ComboMaintInEx", "Type:",
              {"Scheduled", "Breakdown", "Modification", "Capital", "Call-out", "General"});
    Form requesting = left.group("Department requesting maintenance");
    markRequired(requesting.text("EditMaintName", "Name:", "M_RD_MAINT_1.DeptName", 30));
    requesting.text("EditMaintCell", "Cell:", "M_RD_MAINT_1.DeptCell", 20);
    requesting.button("SpeedButton4", "Locate");
    markRequired(left.text("EditMaintTakenBy", "Taken By:", "M_RD_MAINT_1.TakenBy", 30));

    Form conducting = left.group("Department conducting maintenance");
    // The mark goes on the group, since zone, site and scheduler are lookups and not typed.
    markRequired(conducting.host());
    conducting.lookup("LabelMaintRegion", "Zone:");
    conducting.lookup("LabelMaintSite", "Site:");
    conducting.lookup("LabelMaintInvestigator", "Maintenance Scheduler:");
    conducting.button("SpeedButton3", "Locate");

    Form item = left.group("Item in need of maintenance");
    // The three lookups describe one item and are emptied together by the reset.
    item.lookup("LabelItemID", "ID:");
    item.lookup("LabelItemPIN", "PIN:");
    item.lookup("LabelItemDesc", "Desc:");
    item.button("Button10", "Locate");

    Form &right = p.right;
    Form event = right.group("Event");
    event.date("EditMaintDate", "Date:", "SpinButton15");
    markRequired(event.time("EditComMaintTime", "Time:"));
    right.longText("MemoMaintProblem", "Details:", "M_RD_MAINT_1.MaintDesc", "BitBtn17", true);
    // Has to follow longText, which creates the button under this name.
    Control<QWidget>("BitBtn17")->hide(); // no spell-check button for the details

    // A job is not rated at capture.
    right.hiddenPart().list("ComboMaintRating", QString());
    right.check("CheckMaintAdd", "Include ANY Addendums?");
    right.button("MaintAddButton", "Add", "Add Complaint");
    return p.page;
}
