/*
 * Moves one theft/loss event between its four database rows and a TTheftRecord. The three loaders
 * each look a row up by INSURANCE_ID and copy its columns into the record through a callback, and
 * together they fill it from M_INSURANCE1 to M_INSURANCE4. SaveStatements goes the other way: it
 * turns the record into four UPDATE statements and leaves running them to its caller. LoadMain is
 * the loader that stores the event id in the record, and the UPDATEs find their rows by that id,
 * so a record meant for saving needs it set first. Some columns are loaded but not saved, so a new
 * field has to be placed on each side deliberately.
 */
#include "editors/incident/TheftRecord.h"

namespace TheftRecord {

// Returns what ReadEventRow reports, so the caller can tell a missing event from a loaded one.
// Nothing here clears r first: pass a fresh record, or values of an event loaded earlier can
// remain in it.
bool LoadMain(int id, TTheftRecord &r)
{
    // Set before the read and whatever its result, so r carries the requested id even when this
    // returns false. A filled-in id is therefore no proof that the event exists.
    r.INSURANCE_ID = id;
    return ReadEventRow(QStringLiteral("M_INSURANCE1"), QStringLiteral("INSURANCE_ID"), id,
                        [&r](const KRowReader &row) {
                            // InEx, like ISDEL, Parent_ID and Rating1 below, is read here but has
                            // no counterpart in SaveStatements. Changing one of them in the record
                            // does not reach the database through a save.
                            r.InEx = row.text("InEx");
                            r.Status = row.text("Status");
                            r.CaseNo = row.text("CaseNo");
                            // Fills the part of r inherited from TReporterColumns. SaveStatements
                            // writes that part back through ReporterColumns, so the reporter
                            // fields are not listed one by one here.
                            LoadReporterColumns(row, r);
                            r.Department = row.text("Department");
                            r.ComplainenCell = row.text("ComplainenCell");
                            r.PoliceStation = row.text("PoliceStation");
                            r.PoliceBy = row.text("PoliceBy");
                            r.CMCStaffNo = row.text("CMCStaffNo");
                            r.CMCDate = row.text("CMCDate");
                            r.CMCTime = row.text("CMCTime");
                            r.PoliceMAS = row.text("PoliceMAS");
                            r.TheftLoss = row.text("TheftLoss");
                            r.ISDEL = row.text("ISDEL");
                            r.Parent_ID = row.integer("Parent_ID");
                            r.Rating1 = row.integer("Rating1");
                            r.Rating2 = row.integer("Rating2");
                            r.OtherStaff = row.text("OtherStaff");
                            r.SecurityResponsible = row.text("SecurityResponsible");
                            r.SecurityFirm = row.text("SecurityFirm");
                            r.SecurityAddress = row.text("SecurityAddress");
                            r.Reasons = row.text("Reasons");
                            r.DiligentSearch = row.text("DiligentSearch");
                            r.Details = row.text("Details");
                            // The total as last stored, which may be older than the asset rows. A
                            // save does not simply write this number back; it sums the assets
                            // again.
                            r.RandValue = row.integer("RandValue");
                            r.DASReqNo = row.integer("DASReqNo");
                            r.FoundDate = row.text("FoundDate");
                            r.RootCause = row.text("RootCause");
                        });
}

// Does not touch INSURANCE_ID, so it relies on LoadMain, or the caller, having set it before the
// record is saved. The result tells whether the investigator's row was there.
bool LoadInvestigation(int id, TTheftRecord &r)
{
    return ReadEventRow(QStringLiteral("M_INSURANCE2"), QStringLiteral("INSURANCE_ID"), id,
                        [&r](const KRowReader &row) {
                            r.Investigator = row.text("Investigator");
                            r.OfficialInCharge = row.text("OfficialInCharge");
                            r.OfficialSignature = row.text("OfficialSignature");
                            r.OfficialDate = row.text("OfficialDate");
                            r.OfficialComments = row.text("OfficialComments");
                            r.RESPONSIBLEEMPLOYEE = row.text("RESPONSIBLEEMPLOYEE");
                            r.RESPONSIBLESTAFF = row.text("RESPONSIBLESTAFF");
                            r.RESPONSIBLEDESIGNATION = row.text("RESPONSIBLEDESIGNATION");
                            // A separate value from LocationID2, which belongs to the fourth row;
                            // the two are loaded and saved independently.
                            r.LOCATIONID = row.text("LOCATIONID");
                            r.MethodOfMarkings = row.text("MethodOfMarkings");
                            r.SecurityMeasures = row.text("SecurityMeasures");
                            r.InvestigationResults = row.text("InvestigationResults");
                            r.InvestigationMeasures = row.text("InvestigationMeasures");
                            r.SecurityMeasuresAtTime = row.text("SecurityMeasuresAtTime");
                        });
}

// Makes two independent reads and drops both results, so unlike the other loaders it gives the
// caller no sign that a row was missing.
void LoadParts(int id, TTheftRecord &r)
{
    ReadEventRow(QStringLiteral("M_INSURANCE3"), QStringLiteral("INSURANCE_ID"), id,
                 [&r](const KRowReader &row) {
                     // The attachments' file slots in this row are neither read here nor set in
                     // SaveStatements, so saving the event leaves the stored files as they are.
                     r.NegNameID = row.text("NegNameID");
                     r.NegTradeUnion = row.text("NegTradeUnion");
                     r.NegName = row.text("NegName");
                     r.NegStaffNo = row.text("NegStaffNo");
                     r.NegDetails = row.text("NegDetails");
                     r.NegOfficialSignature = row.text("NegOfficialSignature");
                     r.NegOfficialDate = row.text("NegOfficialDate");
                     r.NoNegNameID = row.text("NoNegNameID");
                     r.NoNegOfficialSignature = row.text("NoNegOfficialSignature");
                     r.NoNegOfficialDate = row.text("NoNegOfficialDate");
                     r.NoNegOfficialComments = row.text("NoNegOfficialComments");
                 });
    // Runs whether or not the third row was found, so a gap in one table does not keep the other's
    // fields from loading.
    ReadEventRow(QStringLiteral("M_INSURANCE4"), QStringLiteral("INSURANCE_ID"), id,
                 [&r](const KRowReader &row) {
                     // CaptureTime and DescribeStolenLost are loaded only; the fourth UPDATE does
                     // not set them.
                     r.CaptureTime = row.text("CaptureTime");
                     r.DescribeStolenLost = row.text("DescribeStolenLost");
                     r.ProblemDescription = row.text("ProblemDescription");
                     r.ProblemDescription2 = row.text("ProblemDescription2");
                     r.LocationID2 = row.text("LocationID2");
                     r.CloseTime = row.text("CloseTime");
                     r.EsculationDate = row.text("EsculationDate");
                     // The cost columns are handled as a group in both directions: CostsUpdate
                     // begins the fourth UPDATE from the same r.Costs.
                     LoadCostColumns(row, r.Costs);
                     // The time line is loaded but not written by SaveStatements.
                     LoadTimeLineColumns(row, r.TimeLine);
                 });
}

// Only builds the statements; the rows change together only if the caller runs all four in one
// transaction. Being UPDATEs, they create nothing: a row missing from one of the tables stays
// missing.
QList<KRowStatement> SaveStatements(const TTheftRecord &r)
{
    // The main row comes first, and it is the row an asset write locks before changing the assets.
    // RandValue is summed by the database: with stored assets of 100 and 250 and an r.RandValue of
    // 100 from before the second was added, the column gets 350. With no assets SUM gives NULL,
    // which COALESCE turns into 0.
    return {
        KRowStatement::Update(QStringLiteral("M_INSURANCE1"))
            .set(QStringLiteral("Status"), r.Status)
            .set(QStringLiteral("CaseNo"), r.CaseNo)
            .set(ReporterColumns(r))
            .set(QStringLiteral("Department"), r.Department)
            .set(QStringLiteral("ComplainenCell"), r.ComplainenCell)
            .set(QStringLiteral("ComplainentEmail"), r.ComplainentEmail)
            .set(QStringLiteral("PoliceStation"), r.PoliceStation)
            .set(QStringLiteral("PoliceBy"), r.PoliceBy)
            .set(QStringLiteral("CMCStaffNo"), r.CMCStaffNo)
            .set(QStringLiteral("CMCDate"), r.CMCDate)
            .set(QStringLiteral("CMCTime"), r.CMCTime)
            .set(QStringLiteral("PoliceMAS"), r.PoliceMAS)
            .setDefinite(QStringLiteral("OtherStaff"), r.OtherStaff)
            .setDefinite(QStringLiteral("SecurityResponsible"), r.SecurityResponsible)
            .set(QStringLiteral("SecurityFirm"), r.SecurityFirm)
            .set(QStringLiteral("SecurityAddress"), r.SecurityAddress)
            .set(QStringLiteral("Reasons"), r.Reasons)
            .setDefinite(QStringLiteral("DiligentSearch"), r.DiligentSearch)
            .set(QStringLiteral("Details"), r.Details)
            // The total of the assets stored when the save runs, in one
            // statement, never of a list the screen may hold from before
            // another write; r.RandValue is what the screen shows of it.
            .setSelected(QStringLiteral("RandValue"),
                         QStringLiteral("SELECT COALESCE(SUM(RANDVALUE), 0) FROM "
                                        "M_INSURANCE_ASSETS WHERE INSURANCE_ID=?"),
                         {r.INSURANCE_ID}, r.RandValue)
            .set(QStringLiteral("DASReqNo"), r.DASReqNo)
            .set(QStringLiteral("TheftLoss"), r.TheftLoss)
            .set(QStringLiteral("FoundDate"), r.FoundDate)
            .set(QStringLiteral("Rating2"), r.Rating2)
            .setDefinite(QStringLiteral("RootCause"), r.RootCause)
            .where(QStringLiteral("INSURANCE_ID"), r.INSURANCE_ID),
        KRowStatement::Update(QStringLiteral("M_INSURANCE2"))
            .set(QStringLiteral("MethodOfMarkings"), r.MethodOfMarkings)
            .set(QStringLiteral("SecurityMeasures"), r.SecurityMeasures)
            .set(QStringLiteral("Investigator"), r.Investigator)
            .set(QStringLiteral("InvestigationResults"), r.InvestigationResults)
            .set(QStringLiteral("InvestigationMeasures"), r.InvestigationMeasures)
            .set(QStringLiteral("OfficialInCharge"), r.OfficialInCharge)
            .set(QStringLiteral("OfficialSignature"), r.OfficialSignature)
            .set(QStringLiteral("OfficialDate"), r.OfficialDate)
            .set(QStringLiteral("OfficialComments"), r.OfficialComments)
            .set(QStringLiteral("ResponsibleEmployee"), r.RESPONSIBLEEMPLOYEE)
            .set(QStringLiteral("ResponsibleStaff"), r.RESPONSIBLESTAFF)
            .set(QStringLiteral("ResponsibleDesignation"), r.RESPONSIBLEDESIGNATION)
            .set(QStringLiteral("SecurityMeasuresAtTime"), r.SecurityMeasuresAtTime)
            .set(QStringLiteral("LocationID"), r.LOCATIONID)
            .where(QStringLiteral("INSURANCE_ID"), r.INSURANCE_ID),
        KRowStatement::Update(QStringLiteral("M_INSURANCE3"))
            .set(QStringLiteral("NegTradeUnion"), r.NegTradeUnion)
            .set(QStringLiteral("NegName"), r.NegName)
            .set(QStringLiteral("NegStaffNo"), r.NegStaffNo)
            .set(QStringLiteral("NegDetails"), r.NegDetails)
            .set(QStringLiteral("NegOfficialSignature"), r.NegOfficialSignature)
            .set(QStringLiteral("NegOfficialDate"), r.NegOfficialDate)
            .set(QStringLiteral("NoNegOfficialComments"), r.NoNegOfficialComments)
            .set(QStringLiteral("NoNegOfficialSignature"), r.NoNegOfficialSignature)
            .set(QStringLiteral("NoNegOfficialDate"), r.NoNegOfficialDate)
            .set(QStringLiteral("NegNameID"), r.NegNameID)
            .set(QStringLiteral("NoNegNameID"), r.NoNegNameID)
            .where(QStringLiteral("INSURANCE_ID"), r.INSURANCE_ID),
        CostsUpdate(QStringLiteral("M_INSURANCE4"), r.Costs)
            .set(QStringLiteral("EsculationDate"), r.EsculationDate)
            .set(QStringLiteral("ProblemDescription"), r.ProblemDescription)
            .set(QStringLiteral("ProblemDescription2"), r.ProblemDescription2)
            .set(QStringLiteral("LocationID2"), r.LocationID2)
            .set(QStringLiteral("CloseTime"), r.CloseTime)
            .set(QStringLiteral("CostUnits"), r.Costs.CostUnits)
            .where(QStringLiteral("INSURANCE_ID"), r.INSURANCE_ID),
    };
}

} // namespace TheftRecord
