// The incident capture: injuries, near misses and damage share one set of
// pages and one save, which writes a row into each of M_INSIDENT1 to M_INSIDENT5.

#include "main/CaptureIncident.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "forms/base/PrintCoverPage.h"
#include "main/CaptureHelpers.h"
#include "main/CapturePages.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QVariantList>

// Turns the incident pages into stored events. A press of an Add button runs through RunAddPress
// into SaveIncidentEvents, which works out the kind or kinds to store, puts each through
// IncidentAccepted, and gives RunCapture a body that calls WriteIncidentEvent once per kind. That
// method reads the controls directly, so the pages must still hold the user's input while the body
// runs. EventSaved carries the result back: the button handlers clear it before the save and emit
// Captured only if the save set it. SaveIncidentEvent takes the same path for a single event, but
// without the guard, so errors reach its caller.
int IncidentKindOf(const TCapturePages *pages, bool autoFirstAid)
{
    // The type is compared by its exact text, so these captions are part of the logic: a renamed
    // entry in the combo would fall through to the default kind of its family.
    const QString type = pages->Control<QComboBox>("ComboInjuryType")->currentText();
    int kind = 0;
    if (pages->Control<QRadioButton>("RadioNearMiss")->isChecked()) {
        kind = NearMissKind;
    } else if (pages->Control<QRadioButton>("RadioInjuries")->isChecked()) {
        // First aid is the default of the injuries family. Any type other than the two tested
        // below, an empty one included, stays at 2.
        kind = FirstAidKind;
        if (type == QLatin1String("Non Disabling Injury"))
            kind = NonDisablingInjuryKind;
        else if (type == QLatin1String("Disabling Injury"))
            kind = DisablingInjuryKind;
    } else if (pages->Control<QRadioButton>("RadioDamage")->isChecked()) {
        // Here the default is the last branch: a damage type that is neither "Environment" nor
        // "Property" is stored as MotorVehicleKind, 6.
        if (type == QLatin1String("Environment"))
            kind = EnvironmentKind;
        else if (type == QLatin1String("Property"))
            kind = PropertyKind;
        else
            kind = MotorVehicleKind;
    }
    // The override comes last, so the radios and the type do not matter for an automatic first-aid
    // event. With damage and "Environment" chosen, the same pages give 7 for the damage event and
    // 2 for the automatic one.
    return autoFirstAid ? int(FirstAidKind) : kind;
}

bool IncidentDetailRulesSkipped(int kind, bool injurySustained)
{
    // Kind 7 with no injury gives true, kind 7 with an injury gives false. Kinds 6 and 10 give
    // false either way, so motor vehicle and property damage must meet the detail rules even when
    // nobody was hurt.
    return kind == NearMissKind || (kind == EnvironmentKind && !injurySustained);
}

namespace {

// Stored as text in DateCeasedWork. It is no calendar date, so it cannot be confused with a day
// picked on the page.
const QString NotCeasedDate = QStringLiteral("0000/00/00");

// Writes long texts into a row already inserted: NULL for an empty text but
// on Access.
void UpdateLongTexts(const QString &table, const QStringList &columns, const QStringList &texts,
                     int id)
{
    // For two columns this builds "UPDATE M_INSIDENT4 SET BODYPARTDESC = ?, EFFECTDESC = ? WHERE
    // INSIDENT_ID = ?". Table and column names become part of the statement, so pass only names
    // fixed in the code; the user's texts are bound as parameters.
    QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ");
    for (int i = 0; i < columns.size(); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + columns[i] + QStringLiteral(" = ?");
    sql += QStringLiteral(" WHERE INSIDENT_ID = ?");
    // This is the capture's shared query, so whatever ran on it before is closed before the new
    // statement is set, and it is closed again at the end for the next user.
    TKAVIQuery &q = CaptureQuery();
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    // Parameters count from 1 while the list counts from 0. The columns and texts must have the
    // same length and order, because each text lands in the column at its own position.
    for (int i = 0; i < texts.size(); ++i)
        q.BindText(i + 1, texts[i]);
    // The id follows the last text: with three texts it is parameter 4, the one in the WHERE
    // clause.
    q.BindInteger(int(texts.size()) + 1, id);
    q.Execute();
    q.CloseQuery();
}

// Brings the page of a field to the front when the refusal names no field.
bool RefusedOnPage(TCapturePages *pages, const QString &text, const char *page)
{
    // The message is shown first and the page is switched afterwards. The result is always false,
    // so a rule can return this call directly.
    CaptureRefused(text);
    pages->pgCapture->setCurrentWidget(pages->Control<QWidget>(page));
    return false;
}

// The rules of the incident pages, in their order; the first that fails is
// shown and ends the save.
bool IncidentAccepted(TCapturePages *pages, int kind)
{
    auto edit = [pages](const char *name) { return pages->Control<QLineEdit>(name); };
    // The order of this table is the order in which the user is asked; only the first empty field
    // is reported.
    const struct
    {
        const char *field;
        const char *text;
    } required[] = {
        {"EditInsName", "Please Fill in Complainant Name."},
        {"EditInsSurname", "Please Fill in Complainant Surname."},
        {"EditInsTitle", "Please Fill in Complainant Title."},
        {"EditInsTakenBy", "Please Fill in \"Taken By\"."},
    };
    for (const auto &rule : required) {
        // The text is not trimmed, so a field holding only blanks counts as filled in.
        if (edit(rule.field)->text().isEmpty())
            return CaptureRefused(QLatin1String(rule.text), edit(rule.field));
    }
    // The investigator is a label and cannot take the cursor as an edit field can, so the user is
    // led to its page instead.
    if (pages->Control<QLabel>("LabelInsInvestigator")->text().isEmpty())
        return RefusedOnPage(pages, QStringLiteral("Please Fill in the Investigator."),
                             "TabInsident");

    const bool injury = pages->Control<QRadioButton>("RadioInjuryYes")->isChecked();
    // With the detail rules skipped, an empty time passes and a partly typed one does not. For all
    // other events only a whole time passes.
    const bool skipped = IncidentDetailRulesSkipped(kind, injury);
    // Where the time may stay empty, a partly typed one is still refused.
    if (!EventTimeWhole(edit("EditInsTime")) && (!skipped || !EventTimeEmpty(edit("EditInsTime"))))
        return CaptureRefused(QStringLiteral("Please Fill in the Event Time."),
                              edit("EditInsTime"));
    // These times may be left empty. The supervisor's time is checked for all kinds; the ceasing
    // time is left out when "No" is set, because WriteIncidentEvent then stores an empty time
    // whatever was typed.
    QList<QLineEdit *> otherTimes{edit("EditInsSupervisorTime")};
    if (!pages->Control<QRadioButton>("RadioCeasedNo")->isChecked())
        otherTimes << edit("EditInsTimeCeased");
    if (!OptionalTimesWhole(otherTimes))
        return false;
    // Rules that apply to all kinds belong above this line. What follows is not asked of a near
    // miss or of environmental damage without an injury.
    if (skipped)
        return true;
    // Must match the combo entries letter for letter. Changing the spelling here alone would stop
    // both checks below from ever asking for an explanation.
    const QString noneOfThese = QStringLiteral("Non Of Above");
    auto *bodyPart = pages->Control<QWidget>("MemoBodyPart");
    // The chosen entry says nothing about the body part, so the event is accepted only when the
    // memo does.
    if (pages->Control<QComboBox>("ComboInsBodyPart")->currentText() == noneOfThese &&
        EventLongText(bodyPart).isEmpty())
        return CaptureRefused(QStringLiteral("Within BodyPart, \"Non Of Above\" was selected "
                                             "without giving an explaination."),
                              bodyPart);
    auto *effect = pages->Control<QWidget>("MemoEffect");
    if (pages->Control<QComboBox>("ComboInsEffect")->currentText() == noneOfThese &&
        EventLongText(effect).isEmpty())
        return CaptureRefused(QStringLiteral("Within Effect on person, \"Non Of Above\" was "
                                             "selected without giving an explaination."),
                              effect);
    return true;
}

} // namespace

namespace {

// What the success box and the notices of one saved event need.
// The rows of one event, inside the capture's transaction.
void WriteIncidentEvent(TCapturePages *pages, int kind)
{
    // The readers below look at the controls at the moment of writing. When a press stores two
    // events, this method runs twice over the same input, and the kind passed in decides what
    // differs.
    auto edit = [pages](const char *name) { return pages->Control<QLineEdit>(name)->text(); };
    auto time = [pages](const char *name) {
        return EventTimeText(pages->Control<QLineEdit>(name));
    };
    auto date = [pages](const char *name) {
        return EventDateText(pages->Control<QDateEdit>(name));
    };
    auto yes = [pages](const char *name) {
        return EventFlag(pages->Control<QRadioButton>(name)->isChecked());
    };
    auto longText = [pages](const char *name) {
        return EventLongText(pages->Control<QWidget>(name));
    };
    auto combo = [pages](const char *name) {
        return pages->Control<QComboBox>(name)->currentText();
    };

    // Taken once per event, so the ratings and IsDel in M_INSIDENT1 and the capture date and time
    // in M_INSIDENT5 come from the same stamp.
    const TCaptureStamp stamp = CaptureStamp(combo("ComboInsRating"));
    // The labels hold ">>code<< description". The codes go into Region and Site, while the whole
    // site label is kept for the case number.
    const QString zoneCode = CodeOfLabel(pages->Control<QLabel>("LabelInsRegion")->text());
    const QString siteLabel = pages->Control<QLabel>("LabelInsSite")->text();
    const QString siteCode = CodeOfLabel(siteLabel);
    const QString investigator = pages->Control<QLabel>("LabelInsInvestigator")->text();

    // An employee who did not cease work has no ceasing date or time.
    const bool ceased = !pages->Control<QRadioButton>("RadioCeasedNo")->isChecked();
    // The radio decides, not the controls: with "No" set, a date or time still standing on the
    // page is ignored.
    const QString dateCeased = ceased ? date("EditInsDateCeased") : NotCeasedDate;
    const QString timeCeased = ceased ? time("EditInsTimeCeased") : EmptyEventTime();

    // The damage page counts for near misses and damage; injuries leave it empty.
    const bool damage = kind == NearMissKind || kind == MotorVehicleKind ||
                        kind == EnvironmentKind || kind == PropertyKind;
    // For property damage of 500 with an injury, the damage event stores 500 and its first-aid
    // event stores 0 with the report fields empty, so the loss is not counted twice.
    const int estimatedLoss =
        damage ? pages->Control<QSpinBox>("EditInsEstimatedLoss")->value() : 0;
    const QString reportedBy = damage ? edit("EditInsReportedBy") : QString();
    const QString reportedDate = damage ? date("EditInsReportedDate") : QString();
    const QString personInControl = damage ? edit("EditInspersonInControl") : QString();
    const QString propertyText = damage ? longText("MemoInsPropertyDamaged") : QString();
    const QString whereToInspect = damage ? longText("MemoInsWhereInspected") : QString();

    // The id has to exist before the first insert: the case number is built from it, and it is the
    // key that ties the rows of all five tables together.
    TNewEventId newId;
    const int id = newId.Id();
    // In the insert that follows, columns and values pair up by position, 45 of each. A new column
    // needs its value at the same place, and the 42 must keep pointing at the end of Rating2, just
    // before the three police columns.
    const QString caseNumber = MakeCaseNumber(siteLabel, id);
    // A child event has no police report of its own: the last three stay NULL.
    RunCaptureInsert(
        QStringLiteral("M_INSIDENT1"),
        QStringLiteral(
            "INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, ComplainantName, "
            "ComplainantSurname, ComplainantTitle, ComplainantOccupation, StaffNumber, "
            "DateAppointed, Region, Site, DateOfIncident, TimeOfIncident, TakenBy, ComplainantTel, "
            "ComplainentCell, ComplainentEmail, PartOfBodyAffected, EffectOnPerson, "
            "HospitalTreatment, Doctor, FirstAid, SupervisorReported, SupervisorTel, "
            "SupervisorDate, SupervisorTime, WorkRelevant, PersonsInvolved, Eyewitness, "
            "EyeWitnessStaff, DateCeasedWork, TimeCeasedWork, ManPower, Workmans, Investigator, "
            "EyeWitnessTel, IsDel, InjurySustained, Rating1, Rating2, PoliceReported, "
            "PoliceStation, PoliceRefNo")
            .split(QStringLiteral(", ")),
        {id,
         kind,
         QStringLiteral("I"),
         QStringLiteral("CAPTURED"),
         caseNumber,
         edit("EditInsName"),
         edit("EditInsSurname"),
         edit("EditInsTitle"),
         edit("EditInsOccupation"),
         edit("EditInsStaffNumber"),
         date("EditInsDateAppointed"),
         zoneCode,
         siteCode,
         date("EditInsDate"),
         time("EditInsTime"),
         edit("EditInsTakenBy"),
         edit("EditInsTel"),
         edit("EditInsCell"),
         edit("EditInsEmail"),
         combo("ComboInsBodyPart"),
         combo("ComboInsEffect"),
         edit("EditInsHospital"),
         edit("EditInsDoctor"),
         yes("CheckFirstAidYes"),
         edit("EditInsSupervisor"),
         edit("EditInsSupervisorTel"),
         date("EditInsSupervisorDate"),
         time("EditInsSupervisorTime"),
         yes("CheckAccidentWorkYes"),
         pages->Control<QSpinBox>("EditInsPersons")->value(),
         edit("EditInsEyeWitness"),
         edit("EditInsEyewitnessStaffNumber"),
         dateCeased,
         timeCeased,
         yes("CheckInsReportedDMPYes"),
         yes("CheckInsReportedWCCYes"),
         investigator,
         edit("EditInsEyeWitnessTel"),
         stamp.IsDel,
         yes("RadioInjuryYes"),
         stamp.Rating1,
         stamp.Rating2,
         yes("RadioInsPoliceYes"),
         edit("EditInsPoliceStation"),
         edit("EditInsPoliceRefNo")},
        42);
    // Released only once the M_INSIDENT1 row is in. The statements below go on with the copy held
    // in id.
    newId.Release();
    TCapturedEvent event;
    event.Id = id;
    event.CaseNumber = caseNumber;
    event.ZoneCode = zoneCode;
    event.SiteCode = siteCode;
    event.Investigator = investigator;
    event.SuccessText = QStringLiteral("Event Successfully logged. Case Number is: ");
    // One tick box serves the whole press, so a damage event and its first-aid event both take
    // their answer from it.
    event.WithFiles = pages->Control<QCheckBox>("CheckAdd2")->isChecked();
    // Names the row that receives the file names, found by INSIDENT_ID. That is the M_INSIDENT3
    // row inserted further down, so that insert is needed even when no files are attached.
    event.SlotTable = QStringLiteral("M_INSIDENT3");
    event.SlotKey = QStringLiteral("INSIDENT_ID");
    NoteCapturedEvent(event);
    // An update, so it has to come after the insert above; without the row it would match nothing.
    UpdateLongTexts(QStringLiteral("M_INSIDENT1"), {QStringLiteral("Experience")},
                    {longText("MemoInsExperience")}, id);

    // The action is the type's text plus " Added", for example "Property Added". Passing the
    // capture's query keeps the audit entry in the same unit as the rows it describes.
    WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("mn"),
                     SpawnAuditAction(combo("ComboInjuryType") + QStringLiteral(" Added")),
                     QStringLiteral("ID: ") + QString::number(id), &CaptureQuery());

    // The classification is chosen later, in the editor.
    RunCaptureStatement(
        QStringLiteral("INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription, EstimatedLoss, "
                       "IncidentReportedBy, IncidentReportedDate, PersonInControlItem) VALUES (?, "
                       "?, ?, ?, ?, ?)"),
        {id, QString(), estimatedLoss, reportedBy, reportedDate, personInControl});
    // The problem text goes into Description; the ProblemDescription column was given an empty
    // text by the insert above.
    UpdateLongTexts(QStringLiteral("M_INSIDENT2"),
                    {QStringLiteral("PropertyText"), QStringLiteral("WhereToInspect"),
                     QStringLiteral("Description")},
                    {propertyText, whereToInspect, longText("MemoInsProblem")}, id);

    // The file names go in once the event is stored and the user has chosen them.
    const TAttachedFiles files;
    // The statement has 21 placeholders: the id, ten names and ten descriptions, in that order.
    // Both lists of TAttachedFiles therefore have to hold ten entries each, even while they are
    // blank.
    QVariantList fileValues{id};
    for (const QString &name : files.Files)
        fileValues << name;
    for (const QString &description : files.Descriptions)
        fileValues << description;
    RunCaptureStatement(
        QStringLiteral(
            "INSERT INTO M_INSIDENT3 (INSIDENT_ID, OtherFiles1, OtherFiles2, "
            "OtherFiles3, OtherFiles4, OtherFiles5, OtherFiles6, OtherFiles7, "
            "OtherFiles8, OtherFiles9, OtherFiles10, OtherDesc1, OtherDesc2, OtherDesc3, "
            "OtherDesc4, OtherDesc5, OtherDesc6, OtherDesc7, OtherDesc8, OtherDesc9, "
            "OtherDesc10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)"),
        fileValues);

    // The near-miss report is kept for every incident, whatever its kind. A
    // child event writes the underlying message and preventive action as long
    // texts with the others.
    QStringList reportColumns{QStringLiteral("BODYPARTDESC"), QStringLiteral("EFFECTDESC"),
                              QStringLiteral("REPORTEDBY"), QStringLiteral("IncidentDetails")};
    // Paired with reportColumns by position; an entry added to one list needs its partner in the
    // other.
    QStringList reportTexts{longText("MemoBodyPart"), longText("MemoEffect"),
                            edit("EditIncidentRepBy"), longText("MemoIncidentDetails")};
    // Both branches create the row that the update below needs. A child event leaves two texts out
    // of its insert and adds them to the lists, so its update binds six texts and the id as
    // parameter 7; otherwise it is four texts and the id as parameter 5.
    if (SpawnActive()) {
        RunCaptureStatement(
            QStringLiteral("INSERT INTO M_INSIDENT4 (INSIDENT_ID, RepDate) VALUES (?, ?)"),
            {id, date("EditDate")});
        reportColumns << QStringLiteral("UnderlayingMessage")
                      << QStringLiteral("PreventativeAction");
        reportTexts << longText("MemoUnderlaying") << longText("MemoPreventative");
    } else {
        RunCaptureStatement(
            QStringLiteral("INSERT INTO M_INSIDENT4 (INSIDENT_ID, UnderlayingMessage, "
                           "PreventativeAction, RepDate) VALUES (?, ?, ?, ?)"),
            {id, longText("MemoUnderlaying"), longText("MemoPreventative"), date("EditDate")});
    }
    UpdateLongTexts(QStringLiteral("M_INSIDENT4"), reportColumns, reportTexts, id);

    // The 2 plays the same part as the 42 in the first insert: it marks where the columns a child
    // event leaves out begin, here CaptureTime.
    RunCaptureInsert(QStringLiteral("M_INSIDENT5"),
                     {QStringLiteral("INSIDENT_ID"), QStringLiteral("CaptureDate"),
                      QStringLiteral("CaptureTime")},
                     {id, stamp.CaptureDate, stamp.CaptureTime}, 2);
}

// What the incident pages hold, to tell another event from the one an
// earlier Add may have stored.
QStringList IncidentPageInputs(const TCapturePages *pages)
{
    // The tick for attached files is left out, so changing only that box does not make the input
    // look like another event.
    return CapturePageInputs(pages,
                             {QStringLiteral("TabInsident"), QStringLiteral("TabInsident2"),
                              QStringLiteral("TabInsident3"), QStringLiteral("TabNearMiss")},
                             QStringLiteral("CheckAdd2"));
}

// One press: the event and, for damage with an injury, its first-aid event,
// written as one unit; the success boxes and notices follow the commit.
// A failure is reported once and nothing of either event is stored.
void SaveIncidentEvents(TCapturePages *pages, bool withFirstAid)
{
    // A return inside this body leaves only the body. EventSaved then keeps the false the button
    // handler gave it, which is how a refusal or a failure reaches the handler.
    Platform::guarded([pages, withFirstAid] {
        // Environmental damage with an injury gives the list 7, 2: the damage event is checked and
        // written first, its first-aid event second.
        QList<int> kinds{IncidentKindOf(pages, false)};
        if (withFirstAid)
            kinds << IncidentKindOf(pages, true);
        // All kinds are checked before anything is written, so a refusal of the second event
        // cannot follow the storing of the first.
        for (int kind : std::as_const(kinds)) {
            if (!IncidentAccepted(pages, kind))
                return;
        }
        // One call covers all kinds; a call per kind would let the damage event be stored without
        // its first-aid event.
        if (!RunCapture(
                QStringLiteral("incident"),
                [&] {
                    for (int kind : std::as_const(kinds))
                        WriteIncidentEvent(pages, kind);
                },
                IncidentPageInputs(pages)))
            return;
        EventSaved = true;
    });
}

// "Event (cont.1)" holds the injury details: a damage event shows it only
// while an injury was sustained.
void InjurySustainedToggled(TCapturePages *pages, bool injury)
{
    QTabWidget *tabs = pages->pgCapture;
    QWidget *injuryPage = pages->Control<QWidget>("TabInsident2");
    // Hiding keeps the page in the tab widget, so its fields keep their contents and indexOf still
    // finds it when "Yes" is chosen later.
    if (!injury) {
        tabs->setTabVisible(tabs->indexOf(injuryPage), false);
        return;
    }
    // Right after "Event", as when the injury pages are opened.
    const QString caption = tabs->tabText(tabs->indexOf(injuryPage));
    // Taking a tab out does not delete its page, but the caption goes with the tab, which is why
    // it was copied first.
    tabs->removeTab(tabs->indexOf(injuryPage));
    // Looked up after the removal, because removing a tab shifts those behind it. If the injury
    // page stood at 0 and "Event" at 1, "Event" is now at 0 and the page goes in at 1.
    const int at = tabs->indexOf(pages->Control<QWidget>("TabInsident")) + 1;
    tabs->insertTab(at, injuryPage, caption);
    tabs->setTabVisible(at, true);
    Platform::showMessage(Platform::MessageKind::Information, QCoreApplication::applicationName(),
                          QStringLiteral("An Injury Event will be generated automatically when "
                                         "you log this case."));
}

} // namespace

// Does not clear EventSaved: after a refusal or a failed capture the flag keeps its old value, so
// a caller that wants to read the result must set it to false first.
void SaveIncidentEvent(TCapturePages *pages, bool autoFirstAid)
{
    const int kind = IncidentKindOf(pages, autoFirstAid);
    if (!IncidentAccepted(pages, kind))
        return;
    if (!RunCapture(
            QStringLiteral("incident"), [&] { WriteIncidentEvent(pages, kind); },
            IncidentPageInputs(pages)))
        return;
    EventSaved = true;
}

void Insident1AddButtonClick(TCapturePages *pages)
{
    RunAddPress([pages] {
        // The previous press left the flag true, so without this a refused save would look like a
        // stored one.
        EventSaved = false;
        SaveIncidentEvents(pages, false);
        if (EventSaved)
            Q_EMIT pages->Captured();
        // Set whatever the outcome, so the flag tells the result only between the save and this
        // line.
        EventSaved = true;
    });
}

void Insident2AddButtonClick(TCapturePages *pages)
{
    RunAddPress([pages] {
        EventSaved = false;
        // The radio is read once, at the press, and decides between one event and two. The other
        // Add handler passes false, so an injury or near miss never brings a second event with it.
        SaveIncidentEvents(pages, pages->Control<QRadioButton>("RadioInjuryYes")->isChecked());
        if (EventSaved)
            Q_EMIT pages->Captured();
        EventSaved = true;
    });
}

void InstallIncidentCapture(TCapturePages *pages)
{
    // Both buttons share one handler. They are looked up by name here, so the pages must be built
    // before this is called; with pages as the context object, the connections end when it is
    // destroyed.
    for (const char *name : {"Insident1AddButton", "BitBtn15"})
        QObject::connect(pages->Control<QPushButton>(name), &QPushButton::clicked, pages,
                         [pages] { Insident1AddButtonClick(pages); });
    QObject::connect(pages->Control<QPushButton>("Insident2AddButton"), &QPushButton::clicked,
                     pages, [pages] { Insident2AddButtonClick(pages); });
    // Only a change of choice counts, so that setting "No" again when the
    // damage pages open does not repeat itself.
    QObject::connect(pages->Control<QRadioButton>("RadioInjuryYes"), &QRadioButton::toggled, pages,
                     [pages](bool on) {
                         // Guarded because an exception must not leave a slot and pass into Qt's
                         // event loop.
                         Platform::guarded([pages, on] { InjurySustainedToggled(pages, on); });
                     });
}
