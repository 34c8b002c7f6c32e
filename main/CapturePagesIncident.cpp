// The incident pages: injuries, near misses and damage share them.

#include "forms/base/PageBuild.h"
#include "main/CapturePages.h"
#include "platform/gui/wholenumber.h"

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
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace PageBuild;

// First page of an incident. It has no "Add" button of its own: the arrow at the bottom leads on,
// and the buttons that add the incident sit on the pages that follow.
QWidget *TCapturePages::EventPage()
{
    Page p = makePage(this, "TabInsident");

    Form &left = p.left;
    // The caption gets a name so that it can be reached through Control like any other control.
    // ResetFields does not clear this list or the rating below it.
    CaptionOf(left.list("ComboInjuryType",
                        "Type:", {"First Aid", "Non Disabling Injury", "Disabling Injury"}))
        ->setObjectName("Label97");
    left.list("ComboInsRating", "Rating:");

    // The group is named so that code holding the pages can find it by that name.
    Form person = left.group("Details of injured person", "GroupBox5");
    markRequired(person.text("EditInsName", "Name:", "M_INSIDENT1.ComplainantName", 30));
    markRequired(person.text("EditInsSurname", "Surname:", "M_INSIDENT1.ComplainantSurname", 30));
    markRequired(person.text("EditInsTitle", "Title:", "M_INSIDENT1.ComplainantTitle", 5));
    person.text("EditInsOccupation", "Occupation:", "M_INSIDENT1.ComplainantOccupation", 40);
    person.text("EditInsStaffNumber", "Staff Number:", "M_INSIDENT1.StaffNumber", 15);
    person.date("EditInsDateAppointed", "Date Appointed:", "SpinButton2");
    // Left out of the fields ResetFields empties, so the name carries over to the next incident.
    markRequired(person.text("EditInsTakenBy", "Taken By:", "M_INSIDENT1.TakenBy", 30));
    person.text("EditInsTel", "Tel:", "M_INSIDENT1.ComplainantTel", 20);
    person.text("EditInsCell", "Cell:", "M_INSIDENT1.ComplainentCell", 20);
    person.text("EditInsEmail", "Email:", "M_INSIDENT1.ComplainentEmail", 128);
    person.button("Button4", "Find Employee");

    Form &right = p.right;
    Form site = right.group("Site");
    // Marks the group instead of its three lookups, as on the complaint page.
    markRequired(site.host());
    site.lookup("LabelInsRegion", "Zone:");
    site.lookup("LabelInsSite", "Site:");
    site.lookup("LabelInsInvestigator", "Investigator:");
    site.button("SpeedButton2", "Locate");

    // The box has a name and can thus be addressed as a whole. ResetFields selects neither of its
    // radios.
    right.choiceBox("Was an injury sustained?", "InjurySustainedBox", "RadioInjuryYes", "Yes",
                    "RadioInjuryNo", "No");
    right.date("EditInsDate", "Date:", "SpinButton3");
    // Required, because the reset leaves the time blank, whereas the date above starts as today
    // and is never empty.
    markRequired(right.time("EditInsTime", "Time:"));
    right.check("CheckAdd2", "Include ANY Addendums?");
    right.arrow("Image22");
    return p.page;
}

// Unlike the other page methods it does not return a page from makePage: the outer page is a plain
// widget holding a second tab widget, and makePage supplies the two inner pages. It is also the
// one place that sets pgInvestigation.
QWidget *TCapturePages::InvestigationPages()
{
    auto *page = new QWidget(this);
    page->setObjectName("TabInsident2");
    pgInvestigation = new QTabWidget(page);
    pgInvestigation->setObjectName("PageControl2");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(pgInvestigation);

    // "Investigation (1)": the injury and who heard of it first.
    Page first = makePage(this, "TabSheet1");
    Form &injury = first.left;
    // The last entry, "Non Of Above", calls for an explanation in the memo below. ResetFields
    // takes the selection away, so the list starts with nothing chosen.
    QComboBox *bodyPart = injury.list("ComboInsBodyPart", "Body Part:",
                                      {"Head /Neck", "Eye", "Trunk", "Finger", "Hand", "Arm",
                                       "Foot", "Leg", "Internal", "Multiple", "Non Of Above"});
    markRequired(bodyPart);
    // The note on the permitted length serves as the memo's caption. ResetFields hides that
    // caption through CaptionOf without checking the result, so the memo must keep one. The button
    // "BitBtn10" is hidden by its own name.
    injury.longText("MemoBodyPart", MaxCharactersNote, "M_INSIDENT4.BODYPARTDESC", "BitBtn10",
                    false);
    // Works like the body part list: its last entry needs the memo "MemoEffect", which is hidden
    // with its caption and "BitBtn9" by the reset.
    QComboBox *effect = injury.list("ComboInsEffect", "Effect On Person:",
                                    {"Sprains / Strains", "Contusion / Wounds", "Fractures",
                                     "Burns", "Electric Shock", "Asphyxiation", "Unconsciousness",
                                     "Poisoning", "Amputation", "Multiple", "Non Of Above"});
    markRequired(effect);
    injury.longText("MemoEffect", MaxCharactersNote, "M_INSIDENT4.EFFECTDESC", "BitBtn9", false);

    // Nothing in this group is marked as required, and the same goes for the supervisor group
    // below.
    Form medical = first.right.group("Medical");
    medical.text("EditInsHospital", "Hospital:", "M_INSIDENT1.HospitalTreatment", 25);
    medical.text("EditInsDoctor", "Doctor:", "M_INSIDENT1.Doctor", 50);

    Form supervisor = first.right.group("Supervisor");
    supervisor.text("EditInsSupervisor",
                    "Reported to Supervisor:", "M_INSIDENT1.SupervisorReported", 50);
    supervisor.text("EditInsSupervisorTel", "Tel:", "M_INSIDENT1.SupervisorTel", 30);
    supervisor.button("Button11", "Find Employee");
    // The date starts as today and the time blank, so an untouched date cannot be told from one
    // chosen on purpose.
    supervisor.date("EditInsSupervisorDate", "Date:", "SpinButton4");
    supervisor.time("EditInsSupervisorTime", "Time:");
    first.right.arrow("Image23");
    // The page was created under this object and moves into the inner tab widget here. Its fields
    // remain within reach of Control, which searches all levels below.
    pgInvestigation->addTab(first.page, "Investigation (1)");

    // "Investigation (2)": how it happened, witnesses and reports made.
    Page second = makePage(this, "TabSheet2");
    Form &how = second.left;
    how.longText("MemoInsExperience", "Experience on Process:", "M_INSIDENT1.Experience",
                 "BitBtn16", false);
    // Starts at 1 after a reset, not at 0.
    how.spin("EditInsPersons", "Number of Persons Involved:");
    how.longText("MemoInsProblem", "Descibe how event occured", "M_INSIDENT2.Description",
                 "BitBtn6", false);
    // For this question and the next three the reset selects "No", through the names in
    // DefaultChoices. Object names are compared exactly, so the capital "NO" in
    // "CheckAccidentWorkNO" has to match there too.
    how.choice("Accident relevant/Connected with work", "CheckAccidentWorkYes", "Yes",
               "CheckAccidentWorkNO", "No");
    how.choice("First Aid Treatment", "CheckFirstAidYes", "Yes", "CheckFirstAidNo", "No");
    how.choice("Was the event reported to Department of Labour", "CheckInsReportedDMPYes", "Yes",
               "CheckInsReportedDMPNo", "No");
    how.choice("Was event reported to Workmen's Compensation Commissioner",
               "CheckInsReportedWCCYes", "Yes", "CheckInsReportedWCCNo", "No");

    Form &after = second.right;
    after.text("EditInsEyeWitness", "Eye: Witness:", "M_INSIDENT1.Eyewitness", 50);
    after.text("EditInsEyewitnessStaffNumber", "Staff Number:", "M_INSIDENT1.EyeWitnessStaff", 15);
    after.text("EditInsEyeWitnessTel", "Tel:", "M_INSIDENT1.EyeWitnessTel", 30);
    after.button("Button6", "Find Employee");
    Form ceased = after.group("Employee Ceased work");
    // The group title asks the question. The reset sets the date below to today and blanks the
    // time, but does not touch this pair of radios.
    ceased.choice(QString(), "RadioCeasedYes", "Yes", "RadioCeasedNo", "No");
    ceased.date("EditInsDateCeased", "Date Ceased Work:", "SpinButton5");
    ceased.time("EditInsTimeCeased", "Time Ceased Work:");
    // The reset selects "No" here and empties the station and reference number below.
    after.choice("Was the case reported to the Police (If a fatality occurred) ",
                 "RadioInsPoliceYes", "Yes", "RadioInsPoliceNo", "No");
    after.text("EditInsPoliceStation", "Police Station:", "M_INSIDENT1.PoliceStation");
    after.text("EditInsPoliceRefNo", "Ref Number:", "M_INSIDENT1.PoliceRefNo");
    // Ends the capture from this page, for incidents that do not go on to the damage page.
    after.button("Insident1AddButton", "Add", "Add Incident");
    // Damage goes on to "Event (cont.2)" from here.
    auto *next = after.arrow("PanelHide");
    // The arrow gets a visible frame, unlike those on the other pages, which keep the look the
    // builder gives them.
    next->setFrameShape(QFrame::Panel);
    pgInvestigation->addTab(second.page, "Investigation (2)");
    return page;
}

// Last page of a damage incident, reached from the second investigation page. Its fields belong to
// the same incident, so it holds neither person nor site.
QWidget *TCapturePages::DamagePage()
{
    Page p = makePage(this, "TabInsident3");
    // The estimate is a whole number and goes back to 0 in the reset, which sets it by name
    // because clearField does not handle spin boxes.
    Form loss = p.left.group("Damage / Loss");
    // Whole rands: cents typed after a point never run on into the rands.
    Platform::refuseFractions(loss.spin("EditInsEstimatedLoss", "Estimated cost of damage/loss:"));
    loss.text("EditInsReportedBy", "Incident reported by:", "M_INSIDENT2.IncidentReportedBy", 50);
    loss.button("Button12", "Find Employee");
    loss.date("EditInsReportedDate", "Date:", "SpinButton6");
    loss.text("EditInspersonInControl",
              "Person in Control of Item:", "M_INSIDENT2.PersonInControlItem", 50);
    loss.button("Button13", "Find Employee");
    loss.longText("MemoInsPropertyDamaged",
                  "Property damaged and nature of damage / Loss:", "M_INSIDENT2.PropertyText",
                  "BitBtn7", false);
    loss.longText("MemoInsWhereInspected",
                  "Where can Item be inspected:", "M_INSIDENT2.WhereToInspect", "BitBtn8", false);
    // Takes the place of "Insident1AddButton" when the damage page is used.
    p.left.button("Insident2AddButton", "Add", "Add Insident");
    return p.page;
}

// Uses the left column alone. ResetFields covers every field here: the four texts are emptied and
// the date goes to today. Person, site and time of a near miss are not asked for on this page.
QWidget *TCapturePages::NearMissPage()
{
    Page p = makePage(this, "TabNearMiss");
    Form &report = p.left;
    // Goes by the bare name "EditDate", which has to stay unique among the pages because Control
    // searches all of them.
    report.date("EditDate", "Date of Event:", "SpinButton12");
    report.text("EditIncidentRepBy", "Reported By:", "M_INSIDENT4.REPORTEDBY", 50);
    report.button("Button14", "Find Employee");
    report.longText("MemoIncidentDetails", "Incident Details:", "M_INSIDENT4.IncidentDetails",
                    "BitBtn11", false);
    report.longText("MemoUnderlaying", "Underlying Message:", "M_INSIDENT4.UnderlayingMessage",
                    "BitBtn13", false);
    report.longText("MemoPreventative", "Preventive Action:", "M_INSIDENT4.PreventativeAction",
                    "BitBtn12", false);
    report.button("BitBtn15", "Add", "Add Incident");
    return p.page;
}
