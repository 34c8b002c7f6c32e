/*
 * Moves one incident between its five database rows and a TIncidentRecord, matching column names
 * to fields by hand. LoadMain fills the record from the first row and LoadParts from the other
 * four, while SaveStatements goes the other way and turns the record into UPDATE statements.
 * INSIDENT_ID ties them together: LoadMain stores it in the record and every UPDATE selects its
 * row by it. The two directions are not mirror images, since several columns are loaded for
 * display or logic elsewhere but do not appear in any UPDATE. Both loads have to run on a record
 * before it is saved, because the statements take their values from the whole record.
 */
#include "editors/incident/IncidentRecord.h"

namespace IncidentRecord {

// Passes on the result of ReadEventRow unchanged, so the caller learns here whether the incident
// exists. Nothing clears r beforehand: the empty texts and zeros of a missing row come from the
// struct's own initialisers, so a record used for an earlier incident could keep old values. Start
// from a fresh TIncidentRecord.
bool LoadMain(int id, TIncidentRecord &r)
{
    // Set before the read, so the record carries the id even when no row is found. SaveStatements
    // uses this field as the key of each UPDATE, and LoadParts does not set it; a record that
    // skipped LoadMain would still hold 0 and aim its UPDATEs at incident 0.
    r.INSIDENT_ID = id;
    // The callback writes straight into the caller's record through the captured reference.
    // Columns are looked up by text, so the compiler cannot catch a misspelt name; a new column
    // needs its field, a line here and, if it is editable, a set in SaveStatements.
    return ReadEventRow(QStringLiteral("M_INSIDENT1"), QStringLiteral("INSIDENT_ID"), id,
                        [&r](const KRowReader &row) {
                            // ComplaintType and InEx are only read. SaveStatements leaves them
                            // out, so changing them in the record does not change the row.
                            r.ComplaintType = row.integer("ComplaintType");
                            r.InEx = row.text("InEx");
                            r.Status = row.text("Status");
                            r.CaseNo = row.text("CaseNo");
                            // Fills the part of the record inherited from TReporterColumns, whose
                            // counterpart on saving is ReporterColumns. ComplainentEmail also
                            // belongs to that base, as the struct itself declares no such field,
                            // yet SaveStatements sets it on a line of its own beside the shared
                            // columns.
                            LoadReporterColumns(row, r);
                            r.ComplainentCell = row.text("ComplainentCell");
                            r.PartOfBodyAffected = row.text("PartOfBodyAffected");
                            r.EffectOnPerson = row.text("EffectOnPerson");
                            r.HospitalTreatment = row.text("HospitalTreatment");
                            r.Doctor = row.text("Doctor");
                            r.FirstAid = row.text("FirstAid");
                            r.SupervisorReported = row.text("SupervisorReported");
                            r.SupervisorTel = row.text("SupervisorTel");
                            // Dates and times are kept as the text the row gives and are handed
                            // back as text on saving. No parsing or checking happens here, so
                            // whoever edits these fields must keep to the format the column
                            // already uses.
                            r.SupervisorDate = row.text("SupervisorDate");
                            r.SupervisorTime = row.text("SupervisorTime");
                            r.WorkRelevant = row.text("WorkRelevant");
                            r.PersonsInvolved = row.integer("PersonsInvolved");
                            r.Eyewitness = row.text("Eyewitness");
                            r.EyeWitnessStaff = row.text("EyeWitnessStaff");
                            r.EyeWitnessTel = row.text("EyeWitnessTel");
                            r.DateCeasedWork = row.text("DateCeasedWork");
                            r.TimeCeasedWork = row.text("TimeCeasedWork");
                            r.ManPower = row.text("ManPower");
                            r.Workmans = row.text("Workmans");
                            r.Investigator = row.text("Investigator");
                            r.InvestigatorSignature = row.text("InvestigatorSignature");
                            r.InvestigationDate = row.text("InvestigationDate");
                            r.SafetyRemarks = row.text("SafetyRemarks");
                            r.SafetySignature = row.text("SafetySignature");
                            r.SafetyDate = row.text("SafetyDate");
                            r.OfficialInCharge = row.text("OfficialInCharge");
                            r.OfficialSignature = row.text("OfficialSignature");
                            r.OfficialDate = row.text("OfficialDate");
                            r.OfficialComments = row.text("OfficialComments");
                            r.DASReqNo = row.integer("DASReqNo");
                            // ISDEL, InjurySustained, Parent_ID and Rating1 are loaded but not
                            // saved by this unit.
                            r.ISDEL = row.text("ISDEL");
                            r.InjurySustained = row.text("InjurySustained");
                            r.Parent_ID = row.integer("Parent_ID");
                            r.Rating1 = row.integer("Rating1");
                            // Unlike Rating1, this one is written back: with both set to 3 in the
                            // record, a save sends 3 for Rating2 and leaves the stored Rating1 as
                            // it was.
                            r.Rating2 = row.integer("Rating2");
                            r.PoliceReported = row.text("PoliceReported");
                            r.PoliceStation = row.text("PoliceStation");
                            r.PoliceRefNo = row.text("PoliceRefNo");
                            r.Experience = row.text("Experience");
                            r.RootCause = row.text("RootCause");
                        });
}

// Makes four independent reads with the same id. Their results are dropped on purpose of the
// contract in the header, so one absent row does not stop the rows after it from loading. The
// reads fill separate fields, which means their order does not matter.
void LoadParts(int id, TIncidentRecord &r)
{
    ReadEventRow(QStringLiteral("M_INSIDENT2"), QStringLiteral("INSIDENT_ID"), id,
                 [&r](const KRowReader &row) {
                     r.ProblemDescription = row.text("ProblemDescription");
                     r.ProblemDescription2 = row.text("ProblemDescription2");
                     // SaveStatements writes this field under the spelling LocationID, so search
                     // for the column without regard to case.
                     r.LOCATIONID = row.text("LOCATIONID");
                     r.LocationID2 = row.text("LocationID2");
                     // Held as an int, so the record has no room for a fraction of the amount.
                     r.EstimatedLoss = row.integer("EstimatedLoss");
                     r.IncidentReportedBy = row.text("IncidentReportedBy");
                     r.IncidentReportedDate = row.text("IncidentReportedDate");
                     r.PersonInControlItem = row.text("PersonInControlItem");
                     r.PropertyText = row.text("PropertyText");
                     r.WhereToInspect = row.text("WhereToInspect");
                     r.Description = row.text("Description");
                     r.Analysis1 = row.text("Analysis1");
                     r.Analysis2 = row.text("Analysis2");
                     r.MemoDeliberate = row.text("MemoDeliberate");
                     r.MemoReckless = row.text("MemoReckless");
                     r.MemoDrunk = row.text("MemoDrunk");
                     r.MemoSuitable = row.text("MemoSuitable");
                     r.MemoWorkman = row.text("MemoWorkman");
                 });
    ReadEventRow(QStringLiteral("M_INSIDENT3"), QStringLiteral("INSIDENT_ID"), id,
                 [&r](const KRowReader &row) {
                     r.Prevention = row.text("Prevention");
                     r.PreventionWhen = row.text("PreventionWhen");
                     r.PreventionWhom = row.text("PreventionWhom");
                     r.ActionTaken = row.text("ActionTaken");
                     r.ActionWhen = row.text("ActionWhen");
                     r.ActionWhom = row.text("ActionWhom");
                     r.Directions = row.text("Directions");
                     r.Reckless = row.text("Reckless");
                     r.Drunkenness = row.text("Drunkenness");
                     r.ProtectiveEquipment = row.text("ProtectiveEquipment");
                     r.ProtectiveFail = row.text("ProtectiveFail");
                     r.ProtectiveFailExplanation = row.text("ProtectiveFailExplanation");
                     r.PhysicalDefect = row.text("PhysicalDefect");
                     r.DisablementPeriod = row.text("DisablementPeriod");
                     // The investigator and official change fields, numbers and memos alike, are
                     // absent from the M_INSIDENT3 UPDATE; edits to these four in the record are
                     // not stored by it.
                     r.TypeInvesChange = row.integer("TypeInvesChange");
                     r.TypeInvesMemo = row.text("TypeInvesMemo");
                     r.TypeOICChange = row.integer("TypeOICChange");
                     r.TypeOICMemo = row.text("TypeOICMemo");
                 });
    // This row is read and not written. Making one of its fields editable therefore takes a whole
    // new UPDATE with its own where, not just another set in an existing one.
    ReadEventRow(QStringLiteral("M_INSIDENT4"), QStringLiteral("INSIDENT_ID"), id,
                 [&r](const KRowReader &row) {
                     r.RepDate = row.text("RepDate");
                     r.REPORTEDBY = row.text("REPORTEDBY");
                     r.IncidentDetails = row.text("IncidentDetails");
                     r.UnderlayingMessage = row.text("UnderlayingMessage");
                     r.PreventativeAction = row.text("PreventativeAction");
                     r.BODYPARTDESC = row.text("BODYPARTDESC");
                     r.EFFECTDESC = row.text("EFFECTDESC");
                 });
    ReadEventRow(QStringLiteral("M_INSIDENT5"), QStringLiteral("INSIDENT_ID"), id,
                 [&r](const KRowReader &row) {
                     // Read only, whereas CloseTime and EsculationDate below are also saved.
                     r.CaptureTime = row.text("CaptureTime");
                     r.CloseTime = row.text("CloseTime");
                     r.EsculationDate = row.text("EsculationDate");
                     // The cost columns go through a shared helper. On saving, CostsUpdate starts
                     // the M_INSIDENT5 statement from the same Costs member, and CostUnits is
                     // added to it by name.
                     LoadCostColumns(row, r.Costs);
                     // The time line is loaded with the row but takes no part in the UPDATE, which
                     // is given only Costs from the two shared groups.
                     LoadTimeLineColumns(row, r.TimeLine);
                 });
}

// Only builds the statements; running them is left to the caller. There is no comparison with the
// loaded values: each listed column is handed over whether it changed or not. A record on which
// only LoadMain had run would, for instance, pass an EstimatedLoss of 0 for M_INSIDENT2 whatever
// the row held.
QList<KRowStatement> SaveStatements(const TIncidentRecord &r)
{
    // Each entry changes an existing row and none inserts one, so the incident's rows must be
    // there before a save; an UPDATE whose key matches nothing stores nothing. Every chain ends in
    // a where on the same INSIDENT_ID, which keeps the change to this incident, and a statement
    // added here needs one too.
    return {
        KRowStatement::Update(QStringLiteral("M_INSIDENT1"))
            .set(QStringLiteral("Status"), r.Status)
            .set(QStringLiteral("CaseNo"), r.CaseNo)
            .set(ReporterColumns(r))
            .set(QStringLiteral("ComplainentCell"), r.ComplainentCell)
            .set(QStringLiteral("ComplainentEmail"), r.ComplainentEmail)
            .set(QStringLiteral("PartOfBodyAffected"), r.PartOfBodyAffected)
            .set(QStringLiteral("EffectOnPerson"), r.EffectOnPerson)
            .set(QStringLiteral("HospitalTreatment"), r.HospitalTreatment)
            .set(QStringLiteral("Doctor"), r.Doctor)
            .setDefinite(QStringLiteral("FirstAid"), r.FirstAid)
            .set(QStringLiteral("SupervisorReported"), r.SupervisorReported)
            .set(QStringLiteral("SupervisorTel"), r.SupervisorTel)
            .set(QStringLiteral("SupervisorDate"), r.SupervisorDate)
            .set(QStringLiteral("SupervisorTime"), r.SupervisorTime)
            .setDefinite(QStringLiteral("WorkRelevant"), r.WorkRelevant)
            .set(QStringLiteral("Experience"), r.Experience)
            .set(QStringLiteral("PersonsInvolved"), r.PersonsInvolved)
            .set(QStringLiteral("Eyewitness"), r.Eyewitness)
            .set(QStringLiteral("EyeWitnessStaff"), r.EyeWitnessStaff)
            .set(QStringLiteral("DateCeasedWork"), r.DateCeasedWork)
            .set(QStringLiteral("TimeCeasedWork"), r.TimeCeasedWork)
            .setDefinite(QStringLiteral("ManPower"), r.ManPower)
            .setDefinite(QStringLiteral("Workmans"), r.Workmans)
            .set(QStringLiteral("Investigator"), r.Investigator)
            .set(QStringLiteral("InvestigatorSignature"), r.InvestigatorSignature)
            .set(QStringLiteral("InvestigationDate"), r.InvestigationDate)
            .set(QStringLiteral("SafetyRemarks"), r.SafetyRemarks)
            .set(QStringLiteral("SafetySignature"), r.SafetySignature)
            .set(QStringLiteral("SafetyDate"), r.SafetyDate)
            .set(QStringLiteral("OfficialInCharge"), r.OfficialInCharge)
            .set(QStringLiteral("OfficialSignature"), r.OfficialSignature)
            .set(QStringLiteral("OfficialDate"), r.OfficialDate)
            .set(QStringLiteral("OfficialComments"), r.OfficialComments)
            .set(QStringLiteral("EyeWitnessTel"), r.EyeWitnessTel)
            .set(QStringLiteral("DASReqNo"), r.DASReqNo)
            .set(QStringLiteral("Rating2"), r.Rating2)
            .setDefinite(QStringLiteral("RootCause"), r.RootCause)
            .set(QStringLiteral("PoliceReported"), r.PoliceReported)
            .set(QStringLiteral("PoliceStation"), r.PoliceStation)
            .set(QStringLiteral("PoliceRefNo"), r.PoliceRefNo)
            .where(QStringLiteral("INSIDENT_ID"), r.INSIDENT_ID),
        KRowStatement::Update(QStringLiteral("M_INSIDENT2"))
            .set(QStringLiteral("ProblemDescription"), r.ProblemDescription)
            .set(QStringLiteral("PropertyText"), r.PropertyText)
            .set(QStringLiteral("EstimatedLoss"), r.EstimatedLoss)
            .set(QStringLiteral("IncidentReportedBy"), r.IncidentReportedBy)
            .set(QStringLiteral("IncidentReportedDate"), r.IncidentReportedDate)
            .set(QStringLiteral("PersonInControlItem"), r.PersonInControlItem)
            .set(QStringLiteral("WhereToInspect"), r.WhereToInspect)
            .set(QStringLiteral("Description"), r.Description)
            .set(QStringLiteral("Analysis1"), r.Analysis1)
            .set(QStringLiteral("Analysis2"), r.Analysis2)
            .set(QStringLiteral("LocationID"), r.LOCATIONID)
            .set(QStringLiteral("MemoDeliberate"), r.MemoDeliberate)
            .set(QStringLiteral("MemoReckless"), r.MemoReckless)
            .set(QStringLiteral("MemoDrunk"), r.MemoDrunk)
            .set(QStringLiteral("MemoSuitable"), r.MemoSuitable)
            .set(QStringLiteral("MemoWorkman"), r.MemoWorkman)
            .set(QStringLiteral("ProblemDescription2"), r.ProblemDescription2)
            .set(QStringLiteral("LocationID2"), r.LocationID2)
            .where(QStringLiteral("INSIDENT_ID"), r.INSIDENT_ID),
        KRowStatement::Update(QStringLiteral("M_INSIDENT3"))
            .set(QStringLiteral("Prevention"), r.Prevention)
            .set(QStringLiteral("PreventionWhen"), r.PreventionWhen)
            .set(QStringLiteral("PreventionWhom"), r.PreventionWhom)
            .set(QStringLiteral("ActionTaken"), r.ActionTaken)
            .set(QStringLiteral("ActionWhen"), r.ActionWhen)
            .set(QStringLiteral("ActionWhom"), r.ActionWhom)
            .setDefinite(QStringLiteral("Directions"), r.Directions)
            .setDefinite(QStringLiteral("Reckless"), r.Reckless)
            .setDefinite(QStringLiteral("Drunkenness"), r.Drunkenness)
            .setDefinite(QStringLiteral("ProtectiveEquipment"), r.ProtectiveEquipment)
            .setDefinite(QStringLiteral("ProtectiveFail"), r.ProtectiveFail)
            .set(QStringLiteral("ProtectiveFailExplanation"), r.ProtectiveFailExplanation)
            .setDefinite(QStringLiteral("PhysicalDefect"), r.PhysicalDefect)
            .set(QStringLiteral("DisablementPeriod"), r.DisablementPeriod)
            .where(QStringLiteral("INSIDENT_ID"), r.INSIDENT_ID),
        CostsUpdate(QStringLiteral("M_INSIDENT5"), r.Costs)
            .set(QStringLiteral("EsculationDate"), r.EsculationDate)
            .set(QStringLiteral("CloseTime"), r.CloseTime)
            .set(QStringLiteral("CostUnits"), r.Costs.CostUnits)
            .where(QStringLiteral("INSIDENT_ID"), r.INSIDENT_ID),
    };
}

} // namespace IncidentRecord
