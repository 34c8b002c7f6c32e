/*
 * Loads an audit from its two tables and builds the statements that store it again. LoadMain reads
 * M_AUDIT and LoadParts reads M_AUDIT2, both by AUDIT_ID and into the same TAuditRecord.
 * SaveStatements turns that record into one UPDATE for each table and leaves running them to the
 * caller. Both loads belong before a save, because a record without its parts would hand default
 * costs and empty comments to the M_AUDIT2 update.
 */
#include "editors/audit_complaint_maint/AuditRecord.h"

namespace AuditRecord {

bool LoadMain(int id, TAuditRecord &r)
{
    // The id is set before the read, so the record carries it even when no row is found and false
    // is returned. SaveStatements later uses it as the key of both updates.
    r.AUDIT_ID = id;
    return ReadEventRow(QStringLiteral("M_AUDIT"), QStringLiteral("AUDIT_ID"), id,
                        [&r](const KRowReader &row) {
                            r.Status = row.text("Status");
                            r.CaseNo = row.text("CaseNo");
                            r.Finding = row.text("Finding");
                            r.AudFindingDate = row.text("AudFindingDate");
                            r.Auditor = row.text("Auditor");
                            r.Auditee = row.text("Auditee");
                            r.Region = row.text("Region");
                            r.Site = row.text("Site");
                            r.SHREQ = row.text("SHREQ");
                            r.Qnumber = row.text("Qnumber");
                            r.AudType = row.text("AudType");
                            r.FindingPerson = row.text("FindingPerson");
                            r.FindingDate = row.text("FindingDate");
                            r.ActionPerson = row.text("ActionPerson");
                            r.ActionDate = row.text("ActionDate");
                            r.ApprovalManager = row.text("ApprovalManager");
                            r.ApprovalDate = row.text("ApprovalDate");
                            r.Approved = row.text("Approved");
                            // The save names this column LocationID, and PROBLEMDESCRIPTION below
                            // becomes ProblemDescription; the spellings differ only in case.
                            // LocationID2 and ProblemDescription2 are separate columns with fields
                            // of their own.
                            r.LOCATIONID = row.text("LOCATIONID");
                            r.ISDEL = row.text("ISDEL");
                            r.PROBLEMDESCRIPTION = row.text("PROBLEMDESCRIPTION");
                            r.ProblemDescription2 = row.text("ProblemDescription2");
                            r.LocationID2 = row.text("LocationID2");
                            // SaveStatements does not write these dates and day counts. They
                            // change one stage at a time, through a stamp from StampTimeLine and
                            // the UPDATE that TimeLineUpdate builds from it.
                            LoadTimeLineColumns(row, r.TimeLine);
                            r.CaptureTime = row.text("CaptureTime");
                            r.CloseTime = row.text("CloseTime");
                            r.InEx = row.text("InEx");
                            r.ReturnDate = row.text("ReturnDate");
                            r.FindingDescription = row.text("FindingDescription");
                            // This and the next line are two different columns whose names differ
                            // by one letter. Both are loaded and saved, so merging them as a
                            // spelling correction would lose one of the texts.
                            r.AprovalComments = row.text("AprovalComments");
                            r.ApprovalComments = row.text("ApprovalComments");
                            r.RootCause = row.text("RootCause");
                            r.DASReqNo = row.integer("DASReqNo");
                            r.Parent_ID = row.integer("Parent_ID");
                            r.Rating1 = row.integer("Rating1");
                            r.Rating2 = row.integer("Rating2");
                        });
}

// The result of the read is not passed on: without an M_AUDIT2 row the cost and investigation
// fields keep what the record held, and the caller is not told. Call it after LoadMain has
// returned, not from within its callback, since both read through the same query.
void LoadParts(int id, TAuditRecord &r)
{
    ReadEventRow(QStringLiteral("M_AUDIT2"), QStringLiteral("AUDIT_ID"), id,
                 [&r](const KRowReader &row) {
                     // The injury argument stays at its default of true, because M_AUDIT2 has the
                     // injury columns that CostsUpdate writes back.
                     LoadCostColumns(row, r.Costs);
                     r.EsculationDate = row.text("EsculationDate");
                     r.INVESCOMMENTS = row.text("INVESCOMMENTS");
                     r.INVESPREVENTIVE = row.text("INVESPREVENTIVE");
                     r.INVESINVES = row.text("INVESINVES");
                 });
}

// For AUDIT_ID 57 this gives two updates, M_AUDIT first and then M_AUDIT2, each limited to
// AUDIT_ID = 57; running only one would leave the tables out of step. ISDEL, CaptureTime, InEx,
// Parent_ID and Rating1 are loaded but not written, so changing them in the record stores nothing.
// Approved, ApprovalComments and RootCause go through setDefinite, as values that are always
// written, and should not be turned into plain set calls. CostUnits is added by hand because
// CostsUpdate leaves it out.
QList<KRowStatement> SaveStatements(const TAuditRecord &r)
{
    // The ten file slots are written by the attachments' own statement.
    return {
        KRowStatement::Update(QStringLiteral("M_AUDIT"))
            .set(QStringLiteral("Status"), r.Status)
            .set(QStringLiteral("CaseNo"), r.CaseNo)
            .set(QStringLiteral("Finding"), r.Finding)
            .set(QStringLiteral("AudFindingDate"), r.AudFindingDate)
            .set(QStringLiteral("Auditor"), r.Auditor)
            .set(QStringLiteral("Auditee"), r.Auditee)
            .set(QStringLiteral("Region"), r.Region)
            .set(QStringLiteral("Site"), r.Site)
            .set(QStringLiteral("SHREQ"), r.SHREQ)
            .set(QStringLiteral("Qnumber"), r.Qnumber)
            .set(QStringLiteral("AudType"), r.AudType)
            .set(QStringLiteral("FindingDescription"), r.FindingDescription)
            .set(QStringLiteral("FindingPerson"), r.FindingPerson)
            .set(QStringLiteral("FindingDate"), r.FindingDate)
            .set(QStringLiteral("ActionPerson"), r.ActionPerson)
            .set(QStringLiteral("ActionDate"), r.ActionDate)
            .set(QStringLiteral("ApprovalManager"), r.ApprovalManager)
            .set(QStringLiteral("AprovalComments"), r.AprovalComments)
            .set(QStringLiteral("ApprovalDate"), r.ApprovalDate)
            .setDefinite(QStringLiteral("Approved"), r.Approved)
            .setDefinite(QStringLiteral("ApprovalComments"), r.ApprovalComments)
            .set(QStringLiteral("DASReqNo"), r.DASReqNo)
            .set(QStringLiteral("LocationID"), r.LOCATIONID)
            .set(QStringLiteral("ProblemDescription"), r.PROBLEMDESCRIPTION)
            .set(QStringLiteral("ProblemDescription2"), r.ProblemDescription2)
            .set(QStringLiteral("LocationID2"), r.LocationID2)
            .set(QStringLiteral("Rating2"), r.Rating2)
            .set(QStringLiteral("CloseTime"), r.CloseTime)
            .set(QStringLiteral("ReturnDate"), r.ReturnDate)
            .setDefinite(QStringLiteral("RootCause"), r.RootCause)
            .where(QStringLiteral("AUDIT_ID"), r.AUDIT_ID),
        CostsUpdate(QStringLiteral("M_AUDIT2"), r.Costs)
            .set(QStringLiteral("InvesComments"), r.INVESCOMMENTS)
            .set(QStringLiteral("InvesPreventive"), r.INVESPREVENTIVE)
            .set(QStringLiteral("InvesInves"), r.INVESINVES)
            .set(QStringLiteral("EsculationDate"), r.EsculationDate)
            .set(QStringLiteral("CostUnits"), r.Costs.CostUnits)
            .where(QStringLiteral("AUDIT_ID"), r.AUDIT_ID),
    };
}

} // namespace AuditRecord
