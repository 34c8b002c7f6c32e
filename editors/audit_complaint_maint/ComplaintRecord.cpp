/*
 * Moves one complaint between its three database rows and a TComplaintRecord. Both load functions
 * hand ReadEventRow a table, the COMPLAINT_ID key and a callback that copies columns by name into
 * the record. LoadMain goes first, because it also stores the id that SaveStatements later uses as
 * the key of its UPDATEs; LoadParts leaves the id alone. SaveStatements only builds the statements
 * and returns them, so running them is up to the caller. More columns are read than written, so a
 * field that loads is not thereby saved.
 */
#include "editors/audit_complaint_maint/ComplaintRecord.h"

namespace ComplaintRecord {

// The result is that of ReadEventRow. Check it before using the rest of r, since the record is not
// cleared here and keeps whatever its fields held before.
bool LoadMain(int id, TComplaintRecord &r)
{
    // Set before the read, so r carries the id even when no row is found.
    r.COMPLAINT_ID = id;
    return ReadEventRow(QStringLiteral("M_COMPLAINT"), QStringLiteral("COMPLAINT_ID"), id,
                        [&r](const KRowReader &row) {
                            r.Status = row.text("Status");
                            // Fills the TReporterColumns part that the complaint inherits.
                            // ComplainentEmail, which SaveStatements writes, belongs to that part
                            // and is not among the fields assigned by name here.
                            LoadReporterColumns(row, r);
                            r.ComplainenCell = row.text("ComplainenCell");
                            r.ProblemDescription = row.text("ProblemDescription");
                            r.ProblemFreeText = row.text("ProblemFreeText");
                            r.InsidentInvestigator = row.text("InsidentInvestigator");
                            r.Analysis = row.text("Analysis");
                            r.Action = row.text("Action");
                            r.Comments = row.text("Comments");
                            r.ComplainantNotification = row.text("ComplainantNotification");
                            r.Satisfactory = row.text("Satisfactory");
                            r.Station = row.text("Station");
                            r.ComplainantAddress = row.text("ComplainantAddress");
                            r.OfficialInCharge = row.text("OfficialInCharge");
                            r.CompanyName = row.text("CompanyName");
                            r.CompOther = row.text("CompOther");
                            r.ComplaintDate = row.text("ComplaintDate");
                            r.InEx = row.text("InEx");
                            r.ReturnDate = row.text("ReturnDate");
                            r.RootCause = row.text("RootCause");
                            // Of these four numbers SaveStatements writes back DASReqNo and
                            // Rating2; Parent_ID and Rating1 are only read.
                            r.DASReqNo = row.integer("DASReqNo");
                            r.Parent_ID = row.integer("Parent_ID");
                            r.Rating1 = row.integer("Rating1");
                            r.Rating2 = row.integer("Rating2");
                        });
}

// Neither read's result is looked at, so one missing row does not stop the other from loading.
// Start from a fresh record: a reused one would keep the former complaint's values where a row is
// missing.
void LoadParts(int id, TComplaintRecord &r)
{
    ReadEventRow(QStringLiteral("M_COMPLAINT2"), QStringLiteral("COMPLAINT_ID"), id,
                 [&r](const KRowReader &row) {
                     r.LOCATIONID = row.text("LOCATIONID");
                     r.LocationID2 = row.text("LocationID2");
                     r.ProblemDescription2 = row.text("ProblemDescription2");
                     r.OFFICIALSIGNATURE = row.text("OFFICIALSIGNATURE");
                     r.OFFICIALDATE = row.text("OFFICIALDATE");
                     r.Prevention = row.text("Prevention");
                     r.ACtionTaken = row.text("ACtionTaken");
                     r.OFFICIALCOMMENTS = row.text("OFFICIALCOMMENTS");
                 });
    ReadEventRow(QStringLiteral("M_COMPLAINT3"), QStringLiteral("COMPLAINT_ID"), id,
                 [&r](const KRowReader &row) {
                     // Costs goes back to the table through CostsUpdate, while TimeLine is not
                     // part of the save.
                     LoadCostColumns(row, r.Costs);
                     r.EsculationDate = row.text("EsculationDate");
                     LoadTimeLineColumns(row, r.TimeLine);
                     r.CloseTime = row.text("CloseTime");
                     // From here to Recall the fields are read only: SaveStatements sets none of
                     // them, so a change to them in r does not reach the table through it.
                     r.Location = row.text("Location");
                     r.ProductType = row.text("ProductType");
                     r.ProductCode = row.text("ProductCode");
                     r.ComplaintClass = row.text("ComplaintClass");
                     r.ClaimDocNo = row.text("ClaimDocNo");
                     r.BoxSerialNumber = row.text("BoxSerialNumber");
                     r.BatchNumber = row.text("BatchNumber");
                     r.InvoiceNo = row.text("InvoiceNo");
                     r.ExpiryDate = row.text("ExpiryDate");
                     r.ProductionDate = row.text("ProductionDate");
                     r.ProductQuantityKG = row.text("ProductQuantityKG");
                     r.DateOfDelivery = row.text("DateOfDelivery");
                     r.CreditNote = row.text("CreditNote");
                     r.ComplaintJustified = row.text("ComplaintJustified");
                     r.CreditGranted = row.text("CreditGranted");
                     r.Recall = row.text("Recall");
                 });
}

// Each statement is limited by COMPLAINT_ID, so r must hold the complaint's id; a record that was
// never loaded still carries 0.
QList<KRowStatement> SaveStatements(const TComplaintRecord &r)
{
    // An UPDATE changes existing rows and adds none, so a part row that was missing at load is not
    // created here. ComplainentEmail and CostUnits are set by name beside the shared column
    // helpers.
    return {
        KRowStatement::Update(QStringLiteral("M_COMPLAINT"))
            .set(QStringLiteral("Status"), r.Status)
            .set(ReporterColumns(r, true))
            .set(QStringLiteral("ComplainenCell"), r.ComplainenCell)
            .set(QStringLiteral("ComplainentEmail"), r.ComplainentEmail)
            .set(QStringLiteral("ProblemDescription"), r.ProblemDescription)
            .set(QStringLiteral("ProblemFreeText"), r.ProblemFreeText)
            .set(QStringLiteral("InsidentInvestigator"), r.InsidentInvestigator)
            .set(QStringLiteral("Analysis"), r.Analysis)
            .set(QStringLiteral("Action"), r.Action)
            .set(QStringLiteral("Comments"), r.Comments)
            .setDefinite(QStringLiteral("ComplainantNotification"), r.ComplainantNotification)
            .setDefinite(QStringLiteral("Satisfactory"), r.Satisfactory)
            .set(QStringLiteral("Station"), r.Station)
            .set(QStringLiteral("ComplainantAddress"), r.ComplainantAddress)
            .set(QStringLiteral("OfficialInCharge"), r.OfficialInCharge)
            .set(QStringLiteral("ComplaintDate"), r.ComplaintDate)
            .set(QStringLiteral("Rating2"), r.Rating2)
            .set(QStringLiteral("DASReqNo"), r.DASReqNo)
            .set(QStringLiteral("ReturnDate"), r.ReturnDate)
            .setDefinite(QStringLiteral("RootCause"), r.RootCause)
            .where(QStringLiteral("COMPLAINT_ID"), r.COMPLAINT_ID),
        KRowStatement::Update(QStringLiteral("M_COMPLAINT2"))
            .set(QStringLiteral("LOCATIONID"), r.LOCATIONID)
            .set(QStringLiteral("Prevention"), r.Prevention)
            .set(QStringLiteral("ACtionTaken"), r.ACtionTaken)
            .set(QStringLiteral("OFFICIALSIGNATURE"), r.OFFICIALSIGNATURE)
            .set(QStringLiteral("OFFICIALDATE"), r.OFFICIALDATE)
            .set(QStringLiteral("OFFICIALCOMMENTS"), r.OFFICIALCOMMENTS)
            .set(QStringLiteral("ProblemDescription2"), r.ProblemDescription2)
            .set(QStringLiteral("LocationID2"), r.LocationID2)
            .where(QStringLiteral("COMPLAINT_ID"), r.COMPLAINT_ID),
        CostsUpdate(QStringLiteral("M_COMPLAINT3"), r.Costs)
            .set(QStringLiteral("EsculationDate"), r.EsculationDate)
            .set(QStringLiteral("CloseTime"), r.CloseTime)
            .set(QStringLiteral("CostUnits"), r.Costs.CostUnits)
            .where(QStringLiteral("COMPLAINT_ID"), r.COMPLAINT_ID),
    };
}

} // namespace ComplaintRecord
