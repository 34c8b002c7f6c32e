/*
 * Moves groups of columns that several event tables share between database rows and plain structs.
 * The Load functions copy out of a KRowReader, such as the one ReadEventRow hands to its callback,
 * and look each column up by name, so the order of columns in the table does not matter. In the
 * other direction ReporterColumns gives a block to put into a larger statement, and CostsUpdate
 * gives an UPDATE that the caller completes. No statement is executed by the two builders.
 */
#include "editors/EventRecord.h"

#include "data/DataMod.h"

// With injury false the two injury fields keep what c already held, which is 0 and empty in a
// fresh TCostColumns, and the row is not asked for columns its table may lack.
void LoadCostColumns(const KRowReader &row, TCostColumns &c, bool injury)
{
    c.LabourCost = row.integer("LabourCost");
    c.MaterialCost = row.integer("MaterialCost");
    c.DamageCost = row.integer("DamageCost");
    c.CostUnits = row.integer("CostUnits");
    c.LabourMemo = row.text("LabourMemo");
    c.MaterialMemo = row.text("MaterialMemo");
    c.DamageMemo = row.text("DamageMemo");
    if (injury) {
        c.InjuryCost = row.integer("InjuryCost");
        c.InjuryMemo = row.text("InjuryMemo");
    }
}

TTimeLine TTimeLineColumns::ToTimeLine() const
{
    // Only the copy is cleaned: a stored date such as "2024-1-5" comes out empty in the result,
    // while this struct keeps the text and the day counts pass through as stored.
    return TTimeLine::FromStored(CaptureDate, CaptureDays, WorkInProgressDate, WorkInProgressDays,
                                 ClosePendDate, ClosePendDays, CloseDate);
}

void LoadTimeLineColumns(const KRowReader &row, TTimeLineColumns &t)
{
    t.CaptureDate = row.text("CaptureDate");
    t.CaptureDays = row.integer("CaptureDays");
    t.WorkInProgressDate = row.text("WorkInProgressDate");
    t.WorkInProgressDays = row.integer("WorkInProgressDays");
    t.ClosePendDate = row.text("ClosePendDate");
    t.ClosePendDays = row.integer("ClosePendDays");
    t.CloseDate = row.text("CloseDate");
}

void LoadReporterColumns(const KRowReader &row, TReporterColumns &r)
{
    r.ComplainantName = row.text("ComplainantName");
    r.ComplainantSurname = row.text("ComplainantSurname");
    r.ComplainantTitle = row.text("ComplainantTitle");
    r.ComplainantOccupation = row.text("ComplainantOccupation");
    r.StaffNumber = row.text("StaffNumber");
    r.DateAppointed = row.text("DateAppointed");
    r.Region = row.text("Region");
    r.Site = row.text("Site");
    r.DateOfIncident = row.text("DateOfIncident");
    r.TimeOfIncident = row.text("TimeOfIncident");
    r.TakenBy = row.text("TakenBy");
    r.ComplainantTel = row.text("ComplainantTel");
    // The spelling is the name the row is searched for, so correcting it here alone would break
    // the lookup.
    r.ComplainentEmail = row.text("ComplainentEmail");
}

KRowStatement ReporterColumns(const TReporterColumns &r, bool appointmentAlwaysWritten)
{
    KRowStatement block = KRowStatement::Columns();
    block.set(QStringLiteral("ComplainantName"), r.ComplainantName)
        .set(QStringLiteral("ComplainantSurname"), r.ComplainantSurname)
        .set(QStringLiteral("ComplainantTitle"), r.ComplainantTitle)
        .set(QStringLiteral("ComplainantOccupation"), r.ComplainantOccupation)
        .set(QStringLiteral("StaffNumber"), r.StaffNumber);
    // The choice is made in the middle of the chain so that DateAppointed keeps its place between
    // StaffNumber and Region either way.
    if (appointmentAlwaysWritten)
        block.setDefinite(QStringLiteral("DateAppointed"), r.DateAppointed);
    else
        block.set(QStringLiteral("DateAppointed"), r.DateAppointed);
    block.set(QStringLiteral("Region"), r.Region)
        .set(QStringLiteral("Site"), r.Site)
        .set(QStringLiteral("DateOfIncident"), r.DateOfIncident)
        .set(QStringLiteral("TimeOfIncident"), r.TimeOfIncident)
        .set(QStringLiteral("TakenBy"), r.TakenBy)
        .set(QStringLiteral("ComplainantTel"), r.ComplainantTel);
    return block;
}

bool ReadEventRow(const QString &table, const QString &keyColumn, int id,
                  const std::function<void(const KRowReader &)> &read)
{
    // The row is read through the shared Queries[0], so a caller should not still be fetching a
    // result from that query.
    return ReadRowByKey(*DataWrapper->Queries[0], table, keyColumn, id, read);
}

// CostUnits is left out although LoadCostColumns reads it, so a family that stores it adds it
// itself, as the audit save does. The caller also adds the where.
KRowStatement CostsUpdate(const QString &table, const TCostColumns &c)
{
    KRowStatement update = KRowStatement::Update(table);
    update.set(QStringLiteral("LabourCost"), c.LabourCost)
        .set(QStringLiteral("MaterialCost"), c.MaterialCost)
        .set(QStringLiteral("DamageCost"), c.DamageCost)
        .set(QStringLiteral("InjuryCost"), c.InjuryCost)
        .set(QStringLiteral("LabourMemo"), c.LabourMemo)
        .set(QStringLiteral("MaterialMemo"), c.MaterialMemo)
        .set(QStringLiteral("DamageMemo"), c.DamageMemo)
        .set(QStringLiteral("InjuryMemo"), c.InjuryMemo);
    return update;
}
