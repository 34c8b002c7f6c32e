/*
 * Moves one maintenance job between its row in M_RD_MAINT_1 and a TMaintRecord. Load copies the
 * columns into the record through a row callback; SaveStatements turns the record into an UPDATE
 * keyed by MAINT_ID, which it hands back without running it. The two column lists are kept by hand
 * and are not the same, as some columns are read but not written back. Column names are plain
 * strings here, so a wrong one does not show when compiling.
 */
#include "editors/audit_complaint_maint/MaintRecord.h"

namespace MaintRecord {

// The fields other than MAINT_ID are assigned only inside the callback, so they keep what r held
// before if it is not run. Pass a fresh record, or check the result before using r.
bool Load(int id, TMaintRecord &r)
{
    // Set from the argument rather than from the row, so r carries the id even when Load returns
    // false.
    r.MAINT_ID = id;
    return ReadEventRow(QStringLiteral("M_RD_MAINT_1"), QStringLiteral("MAINT_ID"), id,
                        [&r](const KRowReader &row) {
                            // The odd spellings further down, such as InsidentInvestigator and
                            // EsculationDate, are those of the columns themselves. Correcting one
                            // here alone would break the match with the table.
                            r.Status = row.text("Status");
                            r.Rating1 = row.integer("Rating1");
                            r.Rating2 = row.integer("Rating2");
                            r.CompanyID = row.text("CompanyID");
                            r.Region = row.text("Region");
                            r.Site = row.text("Site");
                            r.InsidentInvestigator = row.text("InsidentInvestigator");
                            r.TakenBy = row.text("TakenBy");
                            r.DeptCell = row.text("DeptCell");
                            r.DeptTel = row.text("DeptTel");
                            r.MaintDate = row.text("MaintDate");
                            r.MaintTime = row.text("MaintTime");
                            r.ProblemDescription1 = row.text("ProblemDescription1");
                            r.ProblemDescription2 = row.text("ProblemDescription2");
                            r.LocationID1 = row.text("LocationID1");
                            r.LocationID2 = row.text("LocationID2");
                            // The time line and cost columns are read by shared helpers into their
                            // own structures, so their column names are not listed here.
                            LoadTimeLineColumns(row, r.TimeLine);
                            r.CaptureTime = row.text("CaptureTime");
                            r.CloseTime = row.text("CloseTime");
                            r.MaintStartDate = row.text("MaintStartDate");
                            r.MaintEndDate = row.text("MaintEndDate");
                            LoadCostColumns(row, r.Costs, false);
                            r.WasWorkAccepted = row.text("WasWorkAccepted");
                            r.OfficialInCharge = row.text("OfficialInCharge");
                            r.CaseNumber = row.text("CaseNumber");
                            r.MaintType = row.text("MaintType");
                            r.DeptName = row.text("DeptName");
                            r.IsDel = row.text("IsDel");
                            r.Parent_ID = row.integer("Parent_ID");
                            r.OfficialDate = row.text("OfficialDate");
                            r.EsculationDate = row.text("EsculationDate");
                            r.PlannedEndDate = row.text("PlannedEndDate");
                            r.ReturnDate = row.text("ReturnDate");
                            r.MaintDesc = row.text("MaintDesc");
                            r.PreventiveAction = row.text("PreventiveAction");
                            r.InvestigatorComments = row.text("InvestigatorComments");
                            r.OICComments = row.text("OICComments");
                            // The columns count from 1 and the arrays from 0: OtherFiles1 goes to
                            // OtherFiles[0], OtherFiles10 to OtherFiles[9]. The bound must stay
                            // equal to the array size of 10.
                            for (int n = 1; n <= 10; ++n) {
                                r.OtherFiles[n - 1] =
                                    row.text(QStringLiteral("OtherFiles%1").arg(n));
                                r.OtherDesc[n - 1] = row.text(QStringLiteral("OtherDesc%1").arg(n));
                            }
                        });
}

// Rating1, Rating2, CompanyID, DeptTel, CaptureTime, MaintType, IsDel and the time line are loaded
// but not set here, so a change to them in the record is not saved by this statement. A new
// editable field needs a line both here and in Load.
QList<KRowStatement> SaveStatements(const TMaintRecord &r)
{
    KRowStatement update = KRowStatement::Update(QStringLiteral("M_RD_MAINT_1"));
    update.set(QStringLiteral("Status"), r.Status);
    update.set(QStringLiteral("Region"), r.Region);
    update.set(QStringLiteral("Site"), r.Site);
    update.set(QStringLiteral("InsidentInvestigator"), r.InsidentInvestigator);
    update.set(QStringLiteral("TakenBy"), r.TakenBy);
    update.set(QStringLiteral("DeptCell"), r.DeptCell);
    // Same shift as in Load: column n takes element n - 1.
    for (int n = 1; n <= 10; ++n)
        update.set(QStringLiteral("OtherFiles%1").arg(n), r.OtherFiles[n - 1]);
    for (int n = 1; n <= 10; ++n)
        update.set(QStringLiteral("OtherDesc%1").arg(n), r.OtherDesc[n - 1]);
    update.set(QStringLiteral("MaintDate"), r.MaintDate);
    update.set(QStringLiteral("MaintTime"), r.MaintTime);
    update.set(QStringLiteral("MaintDesc"), r.MaintDesc);
    update.set(QStringLiteral("PreventiveAction"), r.PreventiveAction);
    update.set(QStringLiteral("ProblemDescription1"), r.ProblemDescription1);
    update.set(QStringLiteral("ProblemDescription2"), r.ProblemDescription2);
    update.set(QStringLiteral("LocationID1"), r.LocationID1);
    update.set(QStringLiteral("LocationID2"), r.LocationID2);
    update.set(QStringLiteral("InvestigatorComments"), r.InvestigatorComments);
    update.set(QStringLiteral("MaintStartDate"), r.MaintStartDate);
    update.set(QStringLiteral("MaintEndDate"), r.MaintEndDate);
    // Load fills the costs through LoadCostColumns, but here each cost column is named singly.
    // CostUnits belongs to the same structure and follows further down.
    update.set(QStringLiteral("LabourCost"), r.Costs.LabourCost);
    update.set(QStringLiteral("LabourMemo"), r.Costs.LabourMemo);
    update.set(QStringLiteral("MaterialCost"), r.Costs.MaterialCost);
    update.set(QStringLiteral("MaterialMemo"), r.Costs.MaterialMemo);
    update.set(QStringLiteral("DamageCost"), r.Costs.DamageCost);
    update.set(QStringLiteral("DamageMemo"), r.Costs.DamageMemo);
    // The one column written with setDefinite instead of set; keep the difference when lines are
    // moved or copied.
    update.setDefinite(QStringLiteral("WasWorkAccepted"), r.WasWorkAccepted);
    update.set(QStringLiteral("OfficialInCharge"), r.OfficialInCharge);
    update.set(QStringLiteral("OICComments"), r.OICComments);
    update.set(QStringLiteral("CaseNumber"), r.CaseNumber);
    update.set(QStringLiteral("DeptName"), r.DeptName);
    update.set(QStringLiteral("Parent_ID"), r.Parent_ID);
    update.set(QStringLiteral("OfficialDate"), r.OfficialDate);
    update.set(QStringLiteral("EsculationDate"), r.EsculationDate);
    update.set(QStringLiteral("CostUnits"), r.Costs.CostUnits);
    update.set(QStringLiteral("PlannedEndDate"), r.PlannedEndDate);
    update.set(QStringLiteral("ReturnDate"), r.ReturnDate);
    update.set(QStringLiteral("CloseTime"), r.CloseTime);
    // Limits the UPDATE to this one job. A new TMaintRecord has MAINT_ID 0, so the id must have
    // been set, as Load does, before the statement is built.
    update.where(QStringLiteral("MAINT_ID"), r.MAINT_ID);
    return {update};
}

} // namespace MaintRecord
