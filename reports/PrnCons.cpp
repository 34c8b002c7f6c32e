/*
 * Turns the filter criteria into one sorted list of events from four families and prints it as a
 * landscape report or saves it as CSV. GatherConsolidatedRows runs a statement per wanted family,
 * filters the rows as they arrive and adds looked-up texts. GatherConsolidatedEvents keeps the
 * result in the form and must run before ShowOrExport. ShowOrExport prepares the report once to
 * count its pages, then previews a second build or writes the file. ConsCriteria, FullTotals and
 * ConsPageCount are shared globals that the report reads.
 */
#include "reports/PrnCons.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/SharedTexts.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/fit.h"
#include "platform/report/preparedreport.h"
#include "platform/report/report.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "reports/ReportRows.h"
#include "services/Commontrn.h"
#include "services/EventFamilies.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <numeric>

TConsCriteria ConsCriteria;
// Set by a gathering and read when a footer prints, so it must belong to the same rows the report
// shows. Indexed by TypeIndex.
TypeTotals FullTotals{};
// Zeroed by CountPages, raised by the page headers of the counting pass and printed by the footers
// as "of n".
int ConsPageCount = 0;
TfrmPrintCons *frmPrintCons = nullptr;

namespace {

// Both texts are printed and also compared in holdUpPasses, so ConsHoldUp must return exactly
// these for the two hold-up filters to match.
const QString Investigator = QStringLiteral("Investigator");
const QString OfficialInCharge = QStringLiteral("Official In Charge");

} // namespace

// ---------------------------------------------------------------------------
// Rules

QPair<QString, QString> ConsHoldUp(ConsFamily family, const QString &status, const HoldUpPeople &p)
{
    using R = QPair<QString, QString>;
    // The result is the role an event waits on and the ID of the person in that role. The ID may
    // be empty if the role's field was not filled in.
    const bool audit = family == ConsFamily::Audit;
    // An audit has no investigator of its own here, so the auditee's ID goes out under that title.
    if (status == QLatin1String("CAPTURED"))
        return R(Investigator, audit ? p.Auditee : p.Investigator);
    if (status == QLatin1String("WORK PROG")) {
        switch (family) {
        case ConsFamily::Complaint:
        case ConsFamily::Incident:
            // The official takes over from the investigator as soon as one is entered.
            if (!p.OfficialInCharge.isEmpty())
                return R(OfficialInCharge, p.OfficialInCharge);
            return R(Investigator, p.Investigator);
        case ConsFamily::TheftLoss:
            // The event moves along a chain, and the first gap decides. With an official and no
            // NegName it waits on the official; with NegName but no NoNegName on the area manager;
            // with both on the branch manager.
            if (p.OfficialInCharge.isEmpty())
                return R(Investigator, p.Investigator);
            if (p.NegName.isEmpty())
                return R(OfficialInCharge, p.OfficialInCharge);
            if (p.NoNegName.isEmpty())
                return R(QStringLiteral("Area Manager"), p.NegName);
            return R(QStringLiteral("Branch Manager"), p.NoNegName);
        case ConsFamily::Audit:
            // The same kind of chain for audits: without an action person it waits on the auditee,
            // without an approval manager on the action person, otherwise on the approval manager.
            if (p.ActionPerson.isEmpty())
                return R(QStringLiteral("Auditee"), p.Auditee);
            if (p.ApprovalManager.isEmpty())
                return R(QStringLiteral("Action Person"), p.ActionPerson);
            return R(OfficialInCharge, p.ApprovalManager);
        }
    }
    // Here the role depends on the family alone; no field is tested for being empty.
    if (status == QLatin1String("CLOSEDPEND")) {
        switch (family) {
        case ConsFamily::TheftLoss:
            return R(QStringLiteral("Branch Manager"), p.NoNegName);
        case ConsFamily::Audit:
            return R(OfficialInCharge, p.ApprovalManager);
        default:
            return R(OfficialInCharge, p.OfficialInCharge);
        }
    }
    // Other statuses, CLOSED among them, wait on nobody. The empty role fails either hold-up
    // filter and saves the look-up of a name.
    return R(QString(), QString());
}

QString CodePart(const QString &listText)
{
    // The code ends two characters before the first "--" (the blank in front
    // of the separator is not part of it), so a code may hold a single dash.
    const int at = listText.indexOf(QLatin1String("--"));
    // "AB-1 -- Pump" has its separator at 5, so the first 4 characters remain: "AB-1". A text that
    // starts with the separator gives an empty code through qMax, and a text without one gives an
    // empty code too.
    return at < 0 ? QString(QLatin1String("")) : listText.left(qMax(0, at - 1));
}

// Flags 1 and 6 each stand for a group: 1 brings in 2 and 4, and 6 brings in 5 and 9. With flag 1
// alone set, 1, 2 and 4 come back set. Expanding twice changes nothing more, and the caller's
// array stays as it was because the parameter is a copy.
TypeFlagArray ExpandTypeFlags(TypeFlagArray flags)
{
    if (flags[1])
        flags[2] = flags[4] = true;
    if (flags[6])
        flags[5] = flags[9] = true;
    return flags;
}

// The index serves the type flags and the totals alike: code 4 gives 3, the place of "Near Miss:"
// in TotalCaptions. Places 0, 7 and 8 belong to the other families and are not returned. Test for
// -1 before using the result as an index.
int ConsIncidentTypeIndex(int typeCode)
{
    switch (typeCode) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return typeCode - 1;
    case 10:
        return 9;
    default:
        return -1;
    }
}

QString ConsIncidentTypeText(int typeCode)
{
    const TEventTypeTexts *t = EventTypeTextsOf(typeCode);
    if (!t || !t->ReportText)
        return QString();
    // The renamed near miss text comes from the global parameters; without them the built-in text
    // is used.
    if (typeCode == 4 && NearMissRenamed && GlobalParams)
        return GlobalParams->NearMissSynonymn;
    return QString::fromLatin1(t->ReportText);
}

// Each code looks at one of the two choices at most. The damage choice "Environment" keeps code 7,
// drops 6 and 10 and leaves the injury codes alone. An empty choice lets its codes through, code 4
// ignores both choices, and an unknown code fails.
bool ConsIncidentSubTypePasses(int typeCode, const QString &damageChoice,
                               const QString &injuryChoice)
{
    switch (typeCode) {
    case 6:
        return damageChoice.isEmpty() || damageChoice == QLatin1String("Motor Vehicles");
    case 7:
        return damageChoice.isEmpty() || damageChoice == QLatin1String("Environment");
    case 10:
        return damageChoice.isEmpty() || damageChoice == QLatin1String("Property");
    case 2:
        return injuryChoice.isEmpty() || injuryChoice == QLatin1String("First Aid");
    case 3:
        return injuryChoice.isEmpty() || injuryChoice == QLatin1String("Non Disabling Injury");
    case 5:
        return injuryChoice.isEmpty() || injuryChoice == QLatin1String("Disabling Injury");
    case 4:
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Family statements

namespace {

class Conditions
{
public:
    // For conditions without a mark. One with "?" needs an overload that takes its values along,
    // so that marks and binds stay in the same order.
    void add(const QString &text) { m_parts << text; }
    void add(const QString &text, const QString &bind)
    {
        m_parts << text;
        m_binds << bind;
    }
    // For one condition with several marks; the list must hold a value for each, in the order of
    // the marks.
    void add(const QString &text, const QStringList &binds)
    {
        m_parts << text;
        m_binds << binds;
    }
    ConsStatement statement(const QString &select) const
    {
        // Expects at least one condition, since the text would otherwise end in a bare WHERE. Each
        // family adds its status condition and its joins.
        return {select + QLatin1String(" WHERE ") + m_parts.join(QLatin1String(" AND ")), m_binds};
    }

private:
    QStringList m_parts;
    QStringList m_binds;
};

// Here x is the table alias the family's SELECT uses, such as "C" or "i1".
QString statusCondition(const QString &x, ConsStatusChoice status)
{
    switch (status) {
    case ConsStatusChoice::Captured:
        return x + QLatin1String(".STATUS = 'CAPTURED'");
    case ConsStatusChoice::WorkInProgress:
        return x + QLatin1String(".STATUS = 'WORK PROG'");
    case ConsStatusChoice::CapturedAndWorkInProgress:
        // The brackets keep the OR together when the condition is joined to others with AND.
        return QLatin1Char('(') + x + QLatin1String(".STATUS = 'WORK PROG' OR ") + x +
               QLatin1String(".STATUS = 'CAPTURED')");
    case ConsStatusChoice::Closed:
        return x + QLatin1String(".STATUS = 'CLOSED'");
    case ConsStatusChoice::All:
        break;
    }
    // Reached for All: the pattern matches any status text, though not a NULL.
    return x + QLatin1String(".STATUS LIKE '%'");
}

void addSites(Conditions &c, const QString &x, const TConsCriteria &criteria)
{
    // No sites means no condition, so events of any site are read.
    if (criteria.RegSites.isEmpty())
        return;
    QStringList pairs;
    QStringList binds;
    for (const RegSite &s : criteria.RegSites) {
        // Two sites give "((C.REGION = ? AND C.SITE = ?) OR (C.REGION = ? AND C.SITE = ?))" with
        // the binds region, site, region, site. Testing in pairs matters because a site code is
        // tied to its region.
        pairs << QStringLiteral("(%1.REGION = ? AND %1.SITE = ?)").arg(x);
        binds << s.Region << s.Site;
    }
    c.add(QLatin1Char('(') + pairs.join(QLatin1String(" OR ")) + QLatin1Char(')'), binds);
}

// The child code narrows its parent and is ignored while the parent filter is off. An empty child
// code leaves all children of the parent in.
void addCoded(Conditions &c, bool on, const QString &column, const QString &code,
              const QString &childColumn, const QString &childCode)
{
    if (!on)
        return;
    c.add(column + QLatin1String(" = ?"), code);
    if (!childCode.isEmpty())
        c.add(childColumn + QLatin1String(" = ?"), childCode);
}

void addComplainant(Conditions &c, const QString &x, const TConsCriteria &k)
{
    // One condition with two marks: the surname is bound first, then the name, as they stand in
    // the text.
    if (k.ComplainantOn)
        c.add(x + QLatin1String(".ComplainantSurname = ? AND ") + x +
                  QLatin1String(".ComplainantName = ?"),
              QStringList{k.ComplainantSurname, k.ComplainantName});
}

} // namespace

// Gives code outside the file the same status rule the family statements use.
QString ConsStatusCondition(const QString &x, ConsStatusChoice status)
{
    return statusCondition(x, status);
}

// The order of each SELECT list is a contract with readRow, which reads columns by their position
// from 1. Inserting a column in the middle shifts the numbers after it, so add at the end or
// change readRow too. Conditions may be reordered freely, since their binds travel with them.
ConsStatement ConsFamilyStatement(ConsFamily family, const TConsCriteria &k,
                                  const ConsFormChoices &choices)
{
    Conditions c;
    switch (family) {
    case ConsFamily::Complaint:
        c.add(statusCondition(QStringLiteral("C"), choices.Status));
        if (k.LinkedOnly)
            c.add(QStringLiteral("C.PARENT_ID > 0"));
        c.add(QStringLiteral("C.COMPLAINT_ID = C3.COMPLAINT_ID"));
        c.add(QStringLiteral("C.ISDEL = 'N'"));
        c.add(QStringLiteral("C.COMPLAINT_ID = C2.COMPLAINT_ID"));
        if (!choices.ComplaintType.isEmpty())
            c.add(QStringLiteral("C.CompOther = ?"), choices.ComplaintType);
        addCoded(c, k.LocationOn, QStringLiteral("C2.LOCATIONID"), k.LocationCode,
                 QStringLiteral("C2.LOCATIONID2"), k.LocationChildCode);
        addCoded(c, k.ClassOn, QStringLiteral("C.ProblemDescription"), k.ClassCode,
                 QStringLiteral("C2.ProblemDescription2"), k.ClassChildCode);
        if (k.OICOn)
            c.add(QStringLiteral("C.OfficialInCharge = ?"), k.OICID);
        if (k.InvestigatorOn)
            c.add(QStringLiteral("C.InsidentInvestigator = ?"), k.InvestigatorID);
        addComplainant(c, QStringLiteral("C"), k);
        // The part number and description filters exist for complaints alone; the other families
        // are not narrowed by them.
        if (k.PartNumberOn)
            c.add(QStringLiteral("C.PartNumber = ?"), k.PartNumber);
        if (k.PartDescOn)
            c.add(QStringLiteral("C.PartDescription = ?"), k.PartDesc);
        addSites(c, QStringLiteral("C"), k);
        // The two problem columns appear twice, at 21 and 22 and again at 45 and 46, and readRow
        // uses the later pair. Positions 26 to 41 are the product texts, in the order of the CSV
        // header.
        return c.statement(QStringLiteral(
            "SELECT C.CASENO, C.STATUS, C.InEx, C.ComplainantTitle, C.ComplainantName, "
            "C.ComplainantSurname, C.StaffNumber, C.DateOfIncident, C.TimeOfIncident, "
            "C.Complaint_ID, C.Region, C.Site, C3.LabourCost, C3.MaterialCost, C3.DamageCost, "
            "C3.InjuryCost, C2.OFFICIALDATE, C.OfficialInCharge, C.InsidentInvestigator, "
            "C3.CostUnits, C.ProblemDescription, C2.ProblemDescription2, C.PARENT_ID, "
            "C3.CloseDate, C.ProblemFreeText, C3.Location, C3.ProductType, C3.ProductCode, "
            "C3.ComplaintClass, C3.ClaimDocNo, C3.BoxSerialNumber, C3.BatchNumber, "
            "C3.InvoiceNo, C3.ExpiryDate, C3.ProductionDate, C3.ProductQuantityKG, "
            "C3.DateOfDelivery, C3.ComplaintJustified, C3.CreditGranted, C3.CreditNote, "
            "C3.Recall, C.RootCause, C2.LOCATIONID, C2.LOCATIONID2, C.ProblemDescription, "
            "C2.ProblemDescription2 FROM M_COMPLAINT C, M_COMPLAINT3 C3, M_COMPLAINT2 C2"));
    case ConsFamily::Incident:
        // The incident type and the damage and injury choices are not part of the statement.
        // readRow tests them on the rows.
        c.add(statusCondition(QStringLiteral("I"), choices.Status));
        if (k.LinkedOnly)
            c.add(QStringLiteral("I.PARENT_ID > 0"));
        c.add(QStringLiteral("I.INSIDENT_ID = I5.INSIDENT_ID"));
        c.add(QStringLiteral("I.ISDEL = 'N'"));
        c.add(QStringLiteral("I.INSIDENT_ID = I2.INSIDENT_ID"));
        addCoded(c, k.LocationOn, QStringLiteral("I2.LOCATIONID"), k.LocationCode,
                 QStringLiteral("I2.LocationID2"), k.LocationChildCode);
        addCoded(c, k.ClassOn, QStringLiteral("I2.ProblemDescription"), k.ClassCode,
                 QStringLiteral("I2.ProblemDescription2"), k.ClassChildCode);
        if (k.OICOn)
            c.add(QStringLiteral("I.OfficialInCharge = ?"), k.OICID);
        if (k.InvestigatorOn)
            c.add(QStringLiteral("I.Investigator = ?"), k.InvestigatorID);
        addComplainant(c, QStringLiteral("I"), k);
        addSites(c, QStringLiteral("I"), k);
        return c.statement(QStringLiteral(
            "SELECT I.CASENO, I.ComplaintType, I.STATUS, I.InEx, I.ComplainantTitle, "
            "I.ComplainantName, I.ComplainantSurname, I.StaffNumber, I.DateOfIncident, "
            "I.TimeOfIncident, I.INSIDENT_ID, I.OfficialInCharge, I.REGION, I.SITE, "
            "I5.LabourCost, I5.MaterialCost, I5.DamageCost, I5.InjuryCost, I.OfficialDate, "
            "I.Investigator, I5.CostUnits, I2.ProblemDescription, I2.ProblemDescription2, "
            "I.PARENT_ID, I.PoliceStation, I.PoliceRefNo, I5.CloseDate, I.RootCause, "
            "I2.LOCATIONID, I2.LocationID2 FROM M_INSIDENT1 I, M_INSIDENT5 I5, M_INSIDENT2 I2"));
    case ConsFamily::TheftLoss:
        c.add(QStringLiteral("i1.INSURANCE_ID = i2.INSURANCE_ID AND i1.INSURANCE_ID = "
                             "i3.INSURANCE_ID AND i1.INSURANCE_ID = i4.INSURANCE_ID"));
        c.add(statusCondition(QStringLiteral("i1"), choices.Status));
        if (k.LinkedOnly)
            c.add(QStringLiteral("i1.PARENT_ID > 0"));
        if (!choices.TheftLossType.isEmpty())
            c.add(QStringLiteral("i1.TheftLoss = ?"), choices.TheftLossType);
        addCoded(c, k.LocationOn, QStringLiteral("i2.LOCATIONID"), k.LocationCode,
                 QStringLiteral("i4.LocationID2"), k.LocationChildCode);
        addCoded(c, k.ClassOn, QStringLiteral("i4.ProblemDescription"), k.ClassCode,
                 QStringLiteral("i4.ProblemDescription2"), k.ClassChildCode);
        c.add(QStringLiteral("i1.ISDEL = 'N'"));
        // An official matches in any of the three roles an event of this family can wait on, so
        // the one ID is bound three times.
        if (k.OICOn)
            c.add(QStringLiteral("(i2.OfficialInCharge = ? OR i3.NegNameID = ? OR "
                                 "i3.NoNegNameID = ?)"),
                  QStringList{k.OICID, k.OICID, k.OICID});
        if (k.InvestigatorOn)
            c.add(QStringLiteral("i2.Investigator = ?"), k.InvestigatorID);
        addComplainant(c, QStringLiteral("i1"), k);
        addSites(c, QStringLiteral("i1"), k);
        return c.statement(QStringLiteral(
            "SELECT i1.CASENO, i1.STATUS, i1.InEx, i1.ComplainantTitle, i1.ComplainantName, "
            "i1.ComplainantSurname, i1.StaffNumber, i1.DateOfIncident, i1.TimeOfIncident, "
            "i1.INSURANCE_ID, i2.OfficialInCharge, i3.NegNameID, i3.NoNegNameID, i1.REGION, "
            "i1.SITE, i4.LabourCost, i4.MaterialCost, i4.DamageCost, i4.InjuryCost, "
            "i2.OfficialDate, i2.Investigator, i4.CostUnits, i4.ProblemDescription, "
            "i4.ProblemDescription2, i1.Parent_ID, i4.CloseDate, i1.Details, i1.RootCause, "
            "i2.LOCATIONID, i4.LocationID2 FROM M_INSURANCE1 i1, M_INSURANCE2 i2, "
            "M_INSURANCE3 i3, M_INSURANCE4 i4"));
    case ConsFamily::Audit: {
        c.add(QStringLiteral("A1.AUDIT_ID = A2.AUDIT_ID"));
        c.add(statusCondition(QStringLiteral("A1"), choices.Status));
        c.add(QStringLiteral("A1.ISDEL = 'N'"));
        if (k.LinkedOnly)
            c.add(QStringLiteral("A1.PARENT_ID > 0"));
        // With the switch on but no control ticked, audits are not narrowed.
        if (choices.UseControl && !choices.Controls.isEmpty()) {
            QStringList pairs;
            QStringList binds;
            for (const auto &control : choices.Controls) {
                pairs << QStringLiteral("(A1.SHREQ = ? AND A1.QNUMBER = ?)");
                binds << control.first << control.second;
            }
            c.add(QLatin1Char('(') + pairs.join(QLatin1String(" OR ")) + QLatin1Char(')'), binds);
        }
        addCoded(c, k.LocationOn, QStringLiteral("A1.LOCATIONID"), k.LocationCode,
                 QStringLiteral("A1.LocationID2"), k.LocationChildCode);
        addCoded(c, k.ClassOn, QStringLiteral("A1.ProblemDescription"), k.ClassCode,
                 QStringLiteral("A1.ProblemDescription2"), k.ClassChildCode);
        // Audits name other people: the official filter is applied to the approval manager and the
        // investigator filter to the action person.
        if (k.OICOn)
            c.add(QStringLiteral("A1.ApprovalManager = ?"), k.OICID);
        if (k.InvestigatorOn)
            c.add(QStringLiteral("A1.ActionPerson = ?"), k.InvestigatorID);
        // The complainant filter is not applied, since this SELECT reads no complainant columns.
        addSites(c, QStringLiteral("A1"), k);
        return c.statement(QStringLiteral(
            "SELECT A1.CASENO, A1.STATUS, A1.AudFindingDate, A1.AUDIT_ID, A1.Auditee, "
            "A1.ActionPerson, A1.ApprovalManager, A1.REGION, A1.SITE, A2.LabourCost, "
            "A2.MaterialCost, A2.DamageCost, A2.InjuryCost, A2.CostUnits, "
            "A1.ProblemDescription, A1.ProblemDescription2, A1.PARENT_ID, "
            "A1.FindingDescription, A1.RootCause, A1.LOCATIONID, A1.LocationID2 "
            "FROM M_AUDIT A1, M_AUDIT2 A2"));
    }
    }
    // Each family returns from its own case above; this line serves a value outside the
    // enumeration.
    return {};
}

// ---------------------------------------------------------------------------
// Gathering

namespace {

// Look-ups on Queries[2], each asked once per run.
class Lookups
{
public:
    // Database questions asked so far, added to the run's statement count at the end. Answers from
    // the caches do not count.
    int statements = 0;

    // The text is taken as column 2 of a SELECT *, so it depends on the column order of the table.
    // The location look-up works the same way.
    QString problem(const QString &code)
    {
        return cached(m_problems, code, [&] {
            return first(QStringLiteral("SELECT * FROM M_PROBLEMDESC WHERE PROBLEMCODE = ? "),
                         {code}, 2);
        });
    }
    QString location(const QString &code)
    {
        return cached(m_locations, code, [&] {
            return first(QStringLiteral("SELECT * FROM M_LOCATION WHERE LOCATIONID = ? "), {code},
                         2);
        });
    }
    // Cached under both codes, because the same child code may stand under different parents with
    // another text. Here the text is column 3.
    QString problemChild(const QString &code, const QString &child)
    {
        return cached(m_problemChildren, qMakePair(code, child), [&] {
            return first(QStringLiteral("SELECT * FROM M_PROBLEMDESC2 WHERE PROBLEMCODE = ? AND "
                                        "PROBLEMCODE2 = ? "),
                         {code, child}, 3);
        });
    }
    QString locationChild(const QString &code, const QString &child)
    {
        return cached(m_locationChildren, qMakePair(code, child), [&] {
            return first(QStringLiteral("SELECT * FROM M_LOCATION2 WHERE LocationId = ? AND "
                                        "LocationID2 = ? "),
                         {code, child}, 3);
        });
    }
    QString user(const QString &id)
    {
        // Rows in a run mostly name one of the two people the rows before did.
        for (int n = 0; n < 2; ++n) {
            // Two names are kept at hand in front of the hash, so rows that alternate between two
            // people need no hash look-up.
            if (m_recent[n].known && QStringView(id) == QStringView(m_recent[n].id)) {
                // A hit in second place moves to the front, so the person used longest ago is the
                // next to be pushed out.
                if (n == 1)
                    std::swap(m_recent[0], m_recent[1]);
                return m_recent[0].name;
            }
        }
        // The hash keeps each name for the whole run, so a person pushed out of the two recent
        // places is not asked for again.
        auto found = m_users.constFind(id);
        if (found == m_users.constEnd()) {
            found = m_users.insert(id, UserDisplayName(id));
            ++statements;
        }
        // The order of the two lines matters: the front entry must move back before the new one
        // overwrites it.
        m_recent[1] = std::move(m_recent[0]);
        m_recent[0] = {true, id, *found};
        return m_recent[0].name;
    }
    // Case number and status of a parent event, from the first table that has it.
    QPair<QString, QString> parent(int id)
    {
        // Zero or less means no parent and costs no statement.
        if (id <= 0)
            return {};
        const auto found = m_parents.constFind(id);
        if (found != m_parents.constEnd())
            return *found;
        QPair<QString, QString> result;
        TKAVIQuery &q = *DataWrapper->Queries[2];
        // Maintenance jobs are never parents here.
        for (const TEventFamilyInfo &family : EventFamilies()) {
            if (family.Family == EventFamily::Maintenance)
                continue;
            q.CloseQuery();
            // Table and column names cannot be bound and are put into the text from the family
            // list; the number itself is bound.
            q.SetSQLText(QStringLiteral("SELECT CaseNo, Status FROM %1 WHERE %2 = ? ")
                             .arg(family.MainTable, family.KeyColumn));
            q.PrepareParams();
            q.BindInteger(1, id);
            q.Execute();
            ++statements;
            if (q.Fetch()) {
                result = {q.ColumnString(1), q.ColumnString(2)};
                break;
            }
        }
        q.CloseQuery();
        // A parent found in no table is kept as an empty pair, so its round through the tables is
        // made once per run.
        m_parents.insert(id, result);
        return result;
    }

private:
    // Calls ask on a miss alone and keeps whatever it returns. An empty answer is kept as well, so
    // an unknown code is asked once.
    template <class K, class F> QString cached(QHash<K, QString> &cache, const K &key, F ask)
    {
        const auto found = cache.constFind(key);
        if (found != cache.constEnd())
            return *found;
        const QString value = ask();
        cache.insert(key, value);
        return value;
    }

    // Gives one column of the first row, or an empty text when there is none. The query is closed
    // before returning because the look-ups share it.
    QString first(const QString &sql, const QVariantList &binds, int column)
    {
        TKAVIQuery &q = *DataWrapper->Queries[2];
        q.ExecuteSql(sql, binds);
        ++statements;
        const QString value = q.Fetch() ? q.ColumnString(column) : QString(QLatin1String(""));
        q.CloseQuery();
        return value;
    }

    QHash<QString, QString> m_problems, m_locations;
    QHash<QPair<QString, QString>, QString> m_problemChildren, m_locationChildren;
    QHash<QString, QString> m_users;
    struct Recent
    {
        bool known = false;
        QString id, name;
    };
    std::array<Recent, 2> m_recent;
    QHash<int, QPair<QString, QString>> m_parents;
};

// Anything but "Y" reads as "No", an empty flag included.
QString yesNo(const QString &flag)
{
    return flag == QLatin1String("Y") ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Anything but "I" reads as "External", an empty flag included.
QString inEx(const QString &flag)
{
    return flag == QLatin1String("I") ? QStringLiteral("Internal") : QStringLiteral("External");
}

// The complainant text of a row ("Mr J Smith"). Rows in a run mostly have
// the same as the one before, which is then shared rather than made again.
class Complainants
{
public:
    QString operator()(const QString &title, const QString &name, const QString &surname)
    {
        // The first letter alone enters the text and the comparison, so John and Jane Smith under
        // the same title share one text.
        const QStringView initial = QStringView(name).left(1);
        // m_made matters for a first row with three empty texts: it would equal the untouched
        // members and return the empty m_last instead of the two blanks made below.
        if (m_made && QStringView(title) == QStringView(m_title) &&
            initial == QStringView(m_initial) && QStringView(surname) == QStringView(m_surname))
            return m_last;
        m_made = true;
        m_title = title;
        m_initial = initial.toString();
        m_surname = surname;
        m_last = title + QLatin1Char(' ') + m_initial + QLatin1Char(' ') + surname;
        return m_last;
    }

private:
    bool m_made = false;
    QString m_title, m_initial, m_surname, m_last;
};

// What reading rows keeps from one row to the next.
struct RowReading
{
    // Lives through all families of a run, so texts can be shared across statements too.
    SharedTexts shared;
    Complainants complainant;
};

bool datePasses(const TConsCriteria &k, const QString &date)
{
    // This is a text comparison with both ends included, so the dates need one year-first, padded
    // format, such as 2024/03/09. While a start date is set, an empty event date sorts before it
    // and fails.
    return !k.UseDates || (date >= k.DateFrom && date <= k.DateTo);
}

bool holdUpPasses(const TConsCriteria &k, const TClassESData &row)
{
    // Role and person must both fit: an ID that matches under another role, such as "Area
    // Manager", does not pass.
    const bool oic = row.HoldUp == OfficialInCharge && row.HoldUpPersonID == k.OICHoldUpID;
    const bool inv = row.HoldUp == Investigator && row.HoldUpPersonID == k.InvestigatorHoldUpID;
    // With both filters on, a row passes by either one. It waits on a single role, so demanding
    // both would drop it in any case.
    if (k.OICHoldUpOn && k.InvestigatorHoldUpOn)
        return oic || inv;
    if (k.OICHoldUpOn)
        return oic;
    if (k.InvestigatorHoldUpOn)
        return inv;
    return true;
}

void setHoldUp(TClassESData &row, ConsFamily family, const HoldUpPeople &people)
{
    // Reads the row's status, so CaseStatus must be set before this call.
    const auto h = ConsHoldUp(family, row.CaseStatus, people);
    row.HoldUp = h.first;
    row.HoldUpPersonID = h.second;
}

// Reads the current row of q into a row of the family; false when a filter
// that needs no look-up drops it.
bool readRow(ConsFamily family, const TKAVIQuery &q, const TConsCriteria &k,
             const ConsFormChoices &choices, TClassESData &r, RowReading &reading)
{
    HoldUpPeople people;
    // Hands the column's text to the shared store as a view, along with a way to make the string
    // when one is needed. ColumnText may already have made one; if made is still null,
    // ColumnString supplies it. The column number goes along so that texts are matched by column.
    auto s = [&](int n) {
        QString made;
        const QStringView text = q.ColumnText(n, made);
        return reading.shared(n, text, [&] { return made.isNull() ? q.ColumnString(n) : made; });
    };
    auto complainant = [&](const QString &title, const QString &name, const QString &surname) {
        return reading.complainant(title, name, surname);
    };
    auto i = [&q](int n) { return q.ColumnInteger(n); };
    switch (family) {
    case ConsFamily::Complaint:
        // The date is read and tested before the other columns in each family, so a row outside
        // the period costs little.
        r.EventDate = s(8);
        if (!datePasses(k, r.EventDate))
            return false;
        r.CaseType = QStringLiteral("Complaint");
        r.TypeIndex = 0;
        r.CaseStatus = s(2);
        r.InEx = inEx(s(3));
        r.Complainant = complainant(s(4), s(5), s(6));
        r.EventTime = s(9);
        r.Zone = s(11);
        r.Site = s(12);
        r.LabourCost = i(13);
        r.MaterialCost = i(14);
        r.DamageCost = i(15);
        r.InjuryCost = i(16);
        r.CostUnits = i(20);
        r.ParentId = i(23);
        r.ClosedDate = s(24);
        r.EventDescription = s(25);
        // Copied when the parameter asks for it, otherwise the product fields stay empty. The
        // first one is column 26.
        if (GlobalParams && GlobalParams->ShowRDPartsOnReportFlag)
            for (int n = 0; n < ProductTexts::Count; ++n)
                r.Product[n] = s(26 + n);
        r.RootCause = yesNo(s(42));
        // Location and problem codes are the last four columns of this SELECT; fillLookups later
        // turns them into texts.
        r.Loc = s(43);
        r.LocChild = s(44);
        r.Problem = s(45);
        r.ProblemChild = s(46);
        people.OfficialInCharge = s(18);
        people.Investigator = s(19);
        break;
    case ConsFamily::Incident: {
        bool ok = false;
        const int type = s(2).trimmed().toInt(&ok);
        // A type that is not a number becomes -1 and drops the row without an error.
        const int index = ok ? ConsIncidentTypeIndex(type) : -1;
        // The test for a negative index must stand first, because it guards the access to the
        // flags. The flags are the expanded ones.
        if (index < 0 || !k.TypeFlags[index])
            return false;
        r.EventDate = s(9);
        if (!datePasses(k, r.EventDate))
            return false;
        if (!ConsIncidentSubTypePasses(type, choices.DamageType, choices.InjuriesType))
            return false;
        r.CaseType = ConsIncidentTypeText(type);
        r.TypeIndex = index;
        r.CaseStatus = s(3);
        r.InEx = inEx(s(4));
        r.Complainant = complainant(s(5), s(6), s(7));
        r.EventTime = s(10);
        people.OfficialInCharge = s(12);
        r.Zone = s(13);
        r.Site = s(14);
        r.LabourCost = i(15);
        r.MaterialCost = i(16);
        r.DamageCost = i(17);
        r.InjuryCost = i(18);
        people.Investigator = s(20);
        r.CostUnits = i(21);
        r.Problem = s(22);
        r.ProblemChild = s(23);
        r.ParentId = i(24);
        r.PoliceStation = s(25);
        r.PoliceRefNo = s(26);
        r.ClosedDate = s(27);
        r.RootCause = yesNo(s(28));
        r.Loc = s(29);
        r.LocChild = s(30);
        break;
    }
    case ConsFamily::TheftLoss:
        r.EventDate = s(8);
        if (!datePasses(k, r.EventDate))
            return false;
        r.CaseType = QStringLiteral("Theft / Loss");
        r.TypeIndex = 7;
        r.CaseStatus = s(2);
        // Fixed for this family; the InEx column of the SELECT is not read.
        r.InEx = QStringLiteral("Internal");
        r.Complainant = complainant(s(4), s(5), s(6));
        r.EventTime = s(9);
        people.OfficialInCharge = s(11);
        // These two people exist in this family alone and decide between the area and the branch
        // manager in ConsHoldUp.
        people.NegName = s(12);
        people.NoNegName = s(13);
        r.Zone = s(14);
        r.Site = s(15);
        r.LabourCost = i(16);
        r.MaterialCost = i(17);
        r.DamageCost = i(18);
        r.InjuryCost = i(19);
        people.Investigator = s(21);
        r.CostUnits = i(22);
        r.Problem = s(23);
        r.ProblemChild = s(24);
        r.ParentId = i(25);
        r.ClosedDate = s(26);
        r.RootCause = yesNo(s(28));
        r.Loc = s(29);
        r.LocChild = s(30);
        break;
    case ConsFamily::Audit:
        r.EventDate = s(3);
        if (!datePasses(k, r.EventDate))
            return false;
        r.CaseType = QStringLiteral("Audit Finding");
        // Audits set no complainant, event time or closed date, so those fields keep their
        // defaults and print blank.
        r.TypeIndex = 8;
        r.CaseStatus = s(2);
        r.InEx = QStringLiteral("Internal");
        people.Auditee = s(5);
        people.ActionPerson = s(6);
        people.ApprovalManager = s(7);
        r.Zone = s(8);
        r.Site = s(9);
        r.LabourCost = i(10);
        r.MaterialCost = i(11);
        r.DamageCost = i(12);
        r.InjuryCost = i(13);
        r.CostUnits = i(14);
        r.Problem = s(15);
        r.ProblemChild = s(16);
        r.ParentId = i(17);
        r.RootCause = yesNo(s(19));
        r.Loc = s(20);
        r.LocChild = s(21);
        break;
    }
    // Column 1 is the case number in all four SELECT lists.
    r.CaseNumber = q.ColumnString(1);
    // Must follow the switch, which sets the status and the people, and precede the hold-up
    // filter, which reads the result.
    setHoldUp(r, family, people);
    return holdUpPasses(k, r);
}

// The codes a row's description texts are made from (every family reads
// its classification codes once, for both texts made from them).
struct TextKey
{
    QString problem, problemChild, loc, locChild;
    // Compares all four codes, the same ones qHash mixes. A code added to the key belongs in both,
    // or rows with different texts could share one entry.
    bool operator==(const TextKey &) const = default;
};

size_t qHash(const TextKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.problem, k.problemChild, k.loc, k.locChild);
}

struct Texts
{
    // With problem "Spill" and child "Oil", problemDesc is "Spill - Oil" and problemCombined is
    // "Spill (Oil)". locationCombined has the bracket form for the location.
    QString problemDesc, locationCombined, problemCombined;
};

// The description texts made so far, by their codes, and the last used.
struct TextCache
{
    QHash<TextKey, Texts> made;
    TextKey lastKey;
    const Texts *last = nullptr; // in made; set again after every insertion
};

void fillLookups(TClassESData &r, Lookups &look, TextCache &cache)
{
    // Rows of one classification and location share their texts; rows in a
    // run mostly have the same as the one before.
    const TextKey &l = cache.lastKey;
    const Texts *&last = cache.last;
    auto same = [](const QString &a, const QString &b) { return QStringView(a) == QStringView(b); };
    // Tests the null pointer first, since lastKey means nothing until a text has been made.
    if (!last || !same(r.Problem, l.problem) || !same(r.ProblemChild, l.problemChild) ||
        !same(r.Loc, l.loc) || !same(r.LocChild, l.locChild)) {
        TextKey key{r.Problem, r.ProblemChild, r.Loc, r.LocChild};
        QHash<TextKey, Texts> &made = cache.made;
        auto found = made.constFind(key);
        if (found == made.constEnd()) {
            Texts t;
            t.problemDesc = look.problem(r.Problem);
            // Without a problem code the dash and the child are left off.
            if (!r.Problem.isEmpty())
                t.problemDesc +=
                    QLatin1String(" - ") + look.problemChild(r.Problem, r.ProblemChild);
            t.locationCombined = look.location(r.Loc) + QLatin1String(" (") +
                                 look.locationChild(r.Loc, r.LocChild) + QLatin1Char(')');
            // Asks for the same two texts again, but Lookups answers them from its caches, so no
            // further statement runs.
            t.problemCombined = look.problem(r.Problem) + QLatin1String(" (") +
                                look.problemChild(r.Problem, r.ProblemChild) + QLatin1Char(')');
            found = made.insert(key, t);
        }
        // Taken after the insertion, which may move the entries of the hash. The pointer then
        // holds until the next insertion, and that one sets it anew.
        last = &*found;
        cache.lastKey = std::move(key);
    }
    r.ProblemDesc = last->problemDesc;
    r.LocationCombined = last->locationCombined;
    r.ProblemCombined = last->problemCombined;
    // The person is looked up when the event waits on some role, even if the ID is empty.
    if (!r.HoldUp.isEmpty())
        r.HoldUpPerson = look.user(r.HoldUpPersonID);
    if (r.ParentId > 0) {
        // If no table has the parent, both texts stay empty and the report shows "No Parent".
        const auto parent = look.parent(r.ParentId);
        r.ParentCaseNumber = parent.first;
        r.ParentStatus = parent.second;
    }
}

// Puts the rows into the order given (order[k]: the row that goes to place
// k) by moving each row once, in place: a report row is large, and moving
// it member by member into a second list would cost more than reading it.
void permute(QList<TClassESData> &rows, const std::vector<int> &order)
{
    // Rows are moved as raw bytes, without constructors or destructors, which is valid for
    // relocatable types alone. A new member that breaks this stops the build here.
    static_assert(QTypeInfo<TClassESData>::isRelocatable);
    TClassESData *data = rows.data();
    std::vector<bool> placed(order.size());
    // Plain bytes instead of a row object, so no destructor runs on the copy and releases texts
    // that a row in the list still owns.
    alignas(TClassESData) unsigned char held[sizeof(TClassESData)];
    // Walks each closed cycle of moves once. For the order {2, 0, 1}, row 0 is set aside, row 2
    // goes to place 0, row 1 to place 2, and the held row to place 1. The order must name each
    // place exactly once, or rows would be doubled and lost.
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        placed[start] = true;
        // The row already stands in its place, so there is nothing to copy.
        if (order[start] == int(start))
            continue;
        std::memcpy(held, static_cast<void *>(data + start), sizeof(TClassESData));
        size_t at = start;
        while (true) {
            // Each step fills the gap at "at" and opens one where that row came from. When the
            // chain leads back to the start, the held row closes the last gap.
            const size_t from = size_t(order[at]);
            if (from == start) {
                std::memcpy(static_cast<void *>(data + at), held, sizeof(TClassESData));
                break;
            }
            std::memcpy(static_cast<void *>(data + at), static_cast<void *>(data + from),
                        sizeof(TClassESData));
            placed[from] = true;
            at = from;
        }
    }
}

} // namespace

ConsGatherResult GatherConsolidatedRows(TConsCriteria &criteria, const ConsFormChoices &choices)
{
    ConsGatherResult result;
    // Written back to the caller; the choice of families below and readRow both depend on the
    // expanded flags.
    criteria.TypeFlags = ExpandTypeFlags(criteria.TypeFlags);
    QList<ConsFamily> families;
    // The order of the families also decides ties: events with the same case number stay in this
    // order after the stable sort.
    if (criteria.TypeFlags[0])
        families << ConsFamily::Complaint;
    // Asked for without a test, since several flags lead to this one table; readRow drops the
    // types that are not wanted.
    families << ConsFamily::Incident;
    if (criteria.TypeFlags[7])
        families << ConsFamily::TheftLoss;
    if (criteria.TypeFlags[8])
        families << ConsFamily::Audit;

    // Rows are read while the statement runs, so a long result is never held
    // twice; a row's look-ups (on another query and connection) are made as
    // soon as it is kept, while it is at hand, and dropped rows cost nothing.
    QList<TClassESData> &rows = result.Rows;
    RowReading reading;
    Lookups look;
    TextCache texts;
    TKAVIQuery &q = *DataWrapper->Queries[1];
    for (ConsFamily family : families) {
        const ConsStatement st = ConsFamilyStatement(family, criteria, choices);
        q.CloseQuery();
        q.SetSQLText(st.Sql);
        q.PrepareParams();
        q.BindValues(st.Binds);
        ++result.Statements;
        q.ExecuteEach([&] {
            // The row is read in its final place in the list and taken off again if a filter drops
            // it. The reference is good for this row alone, as the next append may move the list.
            TClassESData &row = rows.emplaceBack();
            if (!readRow(family, q, criteria, choices, row, reading)) {
                rows.removeLast();
                return true;
            }
            fillLookups(row, look, texts);
            // readRow sets TypeIndex to a place from 0 to 9 for each row it keeps, so the index is
            // valid here. Dropped rows are not counted.
            ++result.FullTotals[row.TypeIndex];
            return true;
        });
        q.CloseQuery();
    }
    result.Statements += look.statements;

    // Case numbers without regard to letter case, folded into one text.
    QString folded;
    std::vector<QStringView> keys;
    {
        qsizetype length = 0;
        // The whole length is summed first so that the text gets its final size at once. The views
        // in keys point into it, and a later resize could leave them dangling.
        for (const TClassESData &r : std::as_const(rows))
            length += r.CaseNumber.size();
        folded.resize(length);
        char16_t *out = reinterpret_cast<char16_t *>(folded.data());
        std::vector<qsizetype> ends;
        ends.reserve(size_t(rows.size()));
        qsizetype at = 0;
        for (const TClassESData &r : std::as_const(rows)) {
            // Folding goes character by character and keeps the length, so the size summed above
            // fits exactly.
            for (QChar c : r.CaseNumber)
                out[at++] = c.toCaseFolded().unicode();
            ends.push_back(at);
        }
        keys.reserve(ends.size());
        qsizetype start = 0;
        // The numbers "AB1" and "C20" make the text "ab1c20" with ends 3 and 6, which gives the
        // keys "ab1" and "c20".
        for (qsizetype end : ends) {
            keys.push_back(QStringView(folded).sliced(start, end - start));
            start = end;
        }
    }
    // Place numbers are sorted instead of the rows, so the sort moves small integers and keys[n]
    // goes on belonging to row n.
    std::vector<int> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    // Compares character by character, not by number: "c10" comes before "c9". Being stable, it
    // keeps equal case numbers in the order they were read.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
    permute(rows, order);
    return result;
}

// ---------------------------------------------------------------------------
// CSV

QString ConsCsvField(const QString &text)
{
    // A comma, a quote or a line break would split the field or the line, so a text with any of
    // them is put in quotes. Other texts go out unchanged.
    static const QString Special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return Special.contains(c); }))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, so 5" pipe, steel becomes "5""
    // pipe, steel".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Header names and values are matched by position alone: 22 fixed values, the product texts, then
// six codes and combined texts. A new column needs its name and its value at the same place in
// both lists.
QByteArray ConsolidatedCsv(const QList<TClassESData> &rows)
{
    static const char *const Header[] = {"Case Number",
                                         "Case Type",
                                         "Case Status",
                                         "In/Ex",
                                         "Complainant",
                                         "Date",
                                         "Time",
                                         "Problem Desc",
                                         "Hold Up",
                                         "Hold Up Person",
                                         "Hold Up Person ID",
                                         "Zone",
                                         "Site",
                                         "Closed Date",
                                         "Cost Labour",
                                         "Cost Material",
                                         "Cost Damage",
                                         "Cost Injury",
                                         "Problem Description",
                                         "Material Cost",
                                         "Police Station",
                                         "Police RefNo",
                                         "Location",
                                         "ProductType",
                                         "ProductCode",
                                         "ComplaintClass",
                                         "ClaimDocNo",
                                         "BoxSerialNumber",
                                         "BatchNumber",
                                         "InvoiceNo",
                                         "ExpiryDate",
                                         "ProductionDate",
                                         "ProductQuantityKG",
                                         "DateOfDelivery",
                                         "ComplaintJustified",
                                         "CreditGranted",
                                         "CreditNote",
                                         "Recall",
                                         "Loc",
                                         "LocChild",
                                         "Problem",
                                         "ProblemChild",
                                         "LocationCombined",
                                         "ProblemCombined"};
    QString text;
    QStringList names;
    for (const char *name : Header)
        names << QLatin1String(name);
    text += names.join(QLatin1Char(',')) + QLatin1String("\r\n");
    for (const TClassESData &r : rows) {
        QStringList values{r.CaseNumber,
                           r.CaseType,
                           r.CaseStatus,
                           r.InEx,
                           r.Complainant,
                           r.EventDate,
                           r.EventTime,
                           r.ProblemDesc,
                           r.HoldUp,
                           r.HoldUpPerson,
                           r.HoldUpPersonID,
                           r.Zone,
                           r.Site,
                           r.ClosedDate,
                           QString::number(r.LabourCost),
                           QString::number(r.MaterialCost),
                           QString::number(r.DamageCost),
                           QString::number(r.InjuryCost),
                           r.EventDescription,
                           QString::number(r.CostUnits),
                           r.PoliceStation,
                           r.PoliceRefNo};
        // Written for rows of any family, empty where there are none, so that the columns after
        // them stay in line.
        for (const QString &p : r.Product)
            values << p;
        values << r.Loc << r.LocChild << r.Problem << r.ProblemChild << r.LocationCombined
               << r.ProblemCombined;
        for (const QString &v : values)
            text += ConsCsvField(v) + QLatin1Char(',');
        text += QLatin1String("\r\n");
    }
    // The byte order mark in front tells spreadsheet programs that the file is UTF-8.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// ---------------------------------------------------------------------------
// The printed report

namespace {

using Platform::BandType;
using Platform::ReportBand;
using Platform::ReportFont;
using Platform::ReportLabel;
using Platform::ReportMemo;

// Indexed by TypeIndex, as are TotalLabels and the totals: place 7 is theft and loss, place 8 an
// audit finding. The three must keep the same order.
const char *const TotalCaptions[10] = {"Customer Complaints:",  "First Aid:",
                                       "Non-Disabling Injury:", "Near Miss:",
                                       "Disabling Injury:",     "Damage (Motor Vehicle Accident):",
                                       "Damage (Environment):", "Theft / Loss:",
                                       "Audit Finding:",        "Damage (Property):"};
const char *const TotalLabels[10] = {
    "qrlCustomer", "qrlFirstAid", "qrlNonDisabling", "qrlNearMiss", "qrlDisabling",
    "qrlMVA",      "qrlEnv",      "qrlTheft",        "qrlAudit",    "qrlProp"};

// Left edges of the six columns of the header and the detail band.
constexpr qreal Col[6] = {0, 150, 340, 470, 640, 760};
// Each of the first five columns ends 5 units before the next: 150 + 185 = 335, and the third
// starts at 340.
constexpr qreal ColWidth[6] = {145, 185, 125, 165, 115, 287};

// Totals of one generation: page totals restart after every footer, running
// totals grow through the generation.
struct Generation
{
    // The next row to hand out, not the one now in the band; needData raises it as it takes the
    // row.
    int rowIndex = 0;
    int typeIndex = -1; // of the row in the detail band
    TypeTotals pageTotals{};
    TypeTotals runTotals{};
};

void setText(ReportBand &band, const QString &name, const QString &text)
{
    // A name the band does not have is passed over in silence, so a misspelt name shows up as a
    // field that stays blank.
    if (auto *item = band.item<Platform::ReportTextItem>(name))
        item->text = text;
}

} // namespace

TfrmPrintCons::TfrmPrintCons(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmPrintCons"));
}

int TfrmPrintCons::GatherConsolidatedEvents(const ConsFormChoices &choices)
{
    // The old rows go first, so a gathering that fails leaves the form without rows and not with
    // those of an earlier run.
    m_rows.clear();
    ConsGatherResult r = GatherConsolidatedRows(ConsCriteria, choices);
    m_rows = std::move(r.Rows);
    FullTotals = r.FullTotals;
    return r.Statements;
}

// Each call makes a separate report with its own state. countingPass changes nothing but the page
// counting; the layout must be the same for both passes, or the number of pages counted would not
// fit the preview.
std::unique_ptr<Platform::Report> TfrmPrintCons::BuildReport(const ConsFormChoices &choices,
                                                             bool countingPass)
{
    auto report = std::make_unique<Platform::Report>(QStringLiteral("Summary of Events"));
    report->page.orientation = QPageLayout::Landscape;
    const qreal width = report->page.bodyRect().width();
    // Shared by the handlers set below, which outlive this call and keep the state alive as long
    // as the report has them.
    auto state = std::make_shared<Generation>();
    const QList<TClassESData> rows = m_rows; // the report keeps its own rows
    const ReportFont bold = ReportFont::arial(10, true);

    ReportBand *header =
        report->addBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 99);
    header->frame.bottom = true;
    header->addLabel(QStringLiteral("QRLabel1"), 0, 0, QStringLiteral("Summary of Events"),
                     ReportFont::arial(16, true));
    header->addLabel(QStringLiteral("QRCompanyName"), 340, 4,
                     GlobalParams ? GlobalParams->Company : QString(), ReportFont::arial(12, true));
    const char *const Titles[6][3] = {{"Case Number", "Case Type", "Case Status"},
                                      {"Complainant", "", ""},
                                      {"Event Date", "Event Time", "Closed Date"},
                                      {"In / Ex", "Hold-up", "Hold-up Person"},
                                      {"Zone", "Site", "Root cause"},
                                      {"", "", "Classification"}};
    for (int c = 0; c < 6; ++c)
        for (int line = 0; line < 3; ++line)
            if (*Titles[c][line])
                header->addLabel(QStringLiteral("Title%1_%2").arg(c + 1).arg(line + 1), Col[c],
                                 45 + 17 * line, QLatin1String(Titles[c][line]), bold);
    // Prints once per page, which makes it the place to count. The preview's own build leaves the
    // number alone, so scrolling or printing again does not raise it.
    header->beforePrint = [countingPass](ReportBand &, bool &) {
        if (countingPass)
            ++ConsPageCount;
    };

    ReportBand *detail = report->addBand(BandType::Detail, QStringLiteral("qrbDetail"), 55);
    const char *const Fields[6][3] = {{"qrlCaseNumber", "qrlCaseType", "qrlCaseStatus"},
                                      {"qrlComplainant", nullptr, nullptr},
                                      {"qrlInsDate", "qrlInsTime", "qrlInsClosedDate"},
                                      {"qrlInEx", "qrlHoldup", "qrlHoldupPerson"},
                                      {"qrlZone", "qrlSite", "qrlRootCause"},
                                      {nullptr, nullptr, nullptr}};
    // Stops before the sixth column, which has no single-line fields and takes the wrapping
    // classification memo added below.
    for (int c = 0; c < 5; ++c)
        for (int line = 0; line < 3; ++line)
            if (Fields[c][line])
                detail
                    ->addMemo(QLatin1String(Fields[c][line]),
                              QRectF(Col[c], 17 * line, ColWidth[c], 17), QString())
                    ->wordWrap = false;
    detail->addMemo(QStringLiteral("qrlProblemDescription2"), QRectF(Col[5], 0, ColWidth[5], 50),
                    QString());
    struct Cost
    {
        const char *caption, *captionName, *value;
        qreal x;
    };
    // Holds caption, caption name, value name and left edge. The value starts 105 after the
    // caption, except 150 for the parent and 95 for the units: 680 + 150 = 830 and 930 + 95 =
    // 1025.
    const Cost Costs[] = {{"Labour Costs: R", "QRLabel22", "qrlCostLabour", 0},
                          {"Material Costs: R", "QRLabel26", "qrlCostMaterial", 170},
                          {"Damage Costs: R", "QRLabel28", "qrlCostDamage", 340},
                          {"Injury Costs: R", "QRLabel30", "qrlCostInjury", 510},
                          {"Parent Number / Status:", "QRLabel29", "qrlParent", 680},
                          {"Material Units:", "QRLabel32", "qrlUnits", 930}};
    for (const Cost &c : Costs) {
        // Stands at 55, just below the band's base height. It has room when needData makes the
        // band 75 or 185 high.
        detail->addLabel(QLatin1String(c.captionName), c.x, 55, QLatin1String(c.caption));
        const qreal valueX = c.x + (QLatin1String(c.value) == QLatin1String("qrlParent")  ? 150
                                    : QLatin1String(c.value) == QLatin1String("qrlUnits") ? 95
                                                                                          : 105);
        detail->addLabel(QLatin1String(c.value), valueX, 55, QString());
    }
    detail->addLabel(QStringLiteral("QRLabel31"), 0, 80, QStringLiteral("Complaint Description:"),
                     bold);
    // Ends at 97 + 80 = 177, inside the 185 a band with description gets.
    detail->addMemo(QStringLiteral("QREventDescription"), QRectF(0, 97, width, 80), QString());

    // Starts the state afresh, so the same report can be generated again from row 0 with empty
    // totals.
    report->beforePrint = [state, rows] {
        *state = Generation{};
        return ReportRowsFound(rows.size(), QStringLiteral("Summary of Events"));
    };
    report->needData = [state, rows, detail, choices] {
        // Ends the report once the rows are used up; with an empty list that is the first call.
        if (state->rowIndex >= rows.size())
            return false;
        const TClassESData &r = rows[state->rowIndex++];
        ReportBand &b = *detail;
        setText(b, QStringLiteral("qrlCaseNumber"), r.CaseNumber);
        setText(b, QStringLiteral("qrlCaseType"), r.CaseType);
        setText(b, QStringLiteral("qrlCaseStatus"), r.CaseStatus);
        setText(b, QStringLiteral("qrlComplainant"), r.Complainant);
        setText(b, QStringLiteral("qrlInsDate"), r.EventDate);
        setText(b, QStringLiteral("qrlInsTime"), r.EventTime);
        // This one date prints as blank. The CSV writes the closed date as it was read.
        setText(b, QStringLiteral("qrlInsClosedDate"),
                r.ClosedDate == QLatin1String("2000/01/01") ? QString() : r.ClosedDate);
        setText(b, QStringLiteral("qrlInEx"), r.InEx);
        setText(b, QStringLiteral("qrlHoldup"), r.HoldUp);
        setText(b, QStringLiteral("qrlHoldupPerson"), r.HoldUpPerson);
        setText(b, QStringLiteral("qrlZone"), r.Zone);
        setText(b, QStringLiteral("qrlSite"), r.Site);
        setText(b, QStringLiteral("qrlRootCause"), r.RootCause);
        setText(b, QStringLiteral("qrlProblemDescription2"), r.ProblemDesc);
        // The description lies below the cost line, so choosing the description shows the costs as
        // well.
        const bool costs = choices.CheckCosts || choices.CheckDesc;
        b.height = choices.CheckDesc ? 185 : choices.CheckCosts ? 75 : 55;
        // A row whose parent number led to no event reads "No Parent" too, since its parent case
        // number is empty.
        const QString parent = r.ParentCaseNumber.isEmpty()
                                   ? QStringLiteral("No Parent")
                                   : r.ParentCaseNumber + QLatin1String(" / ") + r.ParentStatus;
        // Same order as captions and valueNames below; the loop pairs the three by index.
        const QString values[] = {QString::number(r.LabourCost),
                                  QString::number(r.MaterialCost),
                                  QString::number(r.DamageCost),
                                  QString::number(r.InjuryCost),
                                  parent,
                                  QString::number(r.CostUnits)};
        const char *const captions[][2] = {
            {"QRLabel22", "Labour Costs: R"},         {"QRLabel26", "Material Costs: R"},
            {"QRLabel28", "Damage Costs: R"},         {"QRLabel30", "Injury Costs: R"},
            {"QRLabel29", "Parent Number / Status:"}, {"QRLabel32", "Material Units:"}};
        const char *const valueNames[] = {"qrlCostLabour", "qrlCostMaterial", "qrlCostDamage",
                                          "qrlCostInjury", "qrlParent",       "qrlUnits"};
        // Captions are blanked along with the values when costs are off, and written again for
        // each row because one band serves them all.
        for (int n = 0; n < 6; ++n) {
            setText(b, QLatin1String(captions[n][0]),
                    costs ? QLatin1String(captions[n][1]) : QString());
            setText(b, QLatin1String(valueNames[n]), costs ? values[n] : QString());
        }
        setText(b, QStringLiteral("QRLabel31"),
                choices.CheckDesc ? QStringLiteral("Complaint Description:") : QString());
        setText(b, QStringLiteral("QREventDescription"),
                choices.CheckDesc ? r.EventDescription : QString());
        // Kept for afterPrint, which is given the band but not the row.
        state->typeIndex = r.TypeIndex;
        return true;
    };

    // Counted once the band stands on its page, so a row moved to the next
    // page counts there. Totals follow the type kept with the row, not its
    // printed text.
    detail->afterPrint = [state](ReportBand &) {
        // The type is -1 until needData has delivered a first row, and must not be used as an
        // index then.
        if (state->typeIndex >= 0) {
            ++state->pageTotals[state->typeIndex];
            ++state->runTotals[state->typeIndex];
        }
    };

    ReportBand *footer =
        report->addBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"), 72);
    footer->frame.top = true;
    footer->addLabel(QStringLiteral("qrlTotalType"), 0, 2, QString(), bold);
    // Small enough that the longest caption ("Damage (Motor Vehicle
    // Accident):") ends before its total.
    const ReportFont totalsFont = ReportFont::arial(8);
    // Two lines of five: total 7 stands at x = 2 * 209 = 418 and y = 20 + 17 = 37, its number 170
    // further right.
    for (int n = 0; n < 10; ++n) {
        const qreal x = (n % 5) * 209;
        const qreal y = 20 + (n / 5) * 17;
        footer->addLabel(QStringLiteral("Caption_%1").arg(QLatin1String(TotalLabels[n])), x, y,
                         QLatin1String(TotalCaptions[n]), totalsFont);
        footer->addLabel(QLatin1String(TotalLabels[n]), x + 170, y, QString(), totalsFont);
    }
    footer->addSystemData(QStringLiteral("QRSysData1"), 0, 54, Platform::SystemDataKind::DateTime,
                          QStringLiteral("Created at "));
    footer->addSystemData(QStringLiteral("QRSysData2"), width - 140, 54,
                          Platform::SystemDataKind::PageNumber, QStringLiteral("Page "));
    footer->addLabel(QStringLiteral("qrlNumPages"), width - 70, 54, QString());
    // Copied while building, so later changes to the criteria do not reach this report. FullTotals
    // and ConsPageCount, in contrast, are read when a footer prints.
    const QString mode = ConsCriteria.TotalsMode;
    footer->beforePrint = [state, mode](ReportBand &b, bool &) {
        setText(b, QStringLiteral("qrlNumPages"),
                QLatin1String("of ") + QString::number(ConsPageCount));
        // Full totals are the default, used for "FULLTOTAL" and for any text other than the two
        // tested below.
        const TypeTotals *totals = &FullTotals;
        QString kind = QStringLiteral("Full Total for Report");
        if (mode == QLatin1String("PAGETOTAL")) {
            totals = &state->pageTotals;
            kind = QStringLiteral("Total per Page");
        } else if (mode == QLatin1String("RUNTOTAL")) {
            totals = &state->runTotals;
            kind = QStringLiteral("Running Total per Page");
        }
        setText(b, QStringLiteral("qrlTotalType"), kind);
        for (int n = 0; n < 10; ++n)
            setText(b, QLatin1String(TotalLabels[n]), QString::number((*totals)[n]));
    };
    // Clearing has to wait until the footer has printed, since beforePrint has just read the page
    // totals into it.
    footer->afterPrint = [state](ReportBand &) { state->pageTotals = TypeTotals{}; };
    return report;
}

void TfrmPrintCons::CountPages(const ConsFormChoices &choices)
{
    // The headers add to the number, so a count left from an earlier run has to go first.
    ConsPageCount = 0;
    // The whole report is prepared for its page count alone and then thrown away.
    BuildReport(choices, true)->prepare();
}

void TfrmPrintCons::ShowOrExport(const ConsFormChoices &choices, bool csv, QWidget *parent)
{
    // Must finish before the preview, because the first footer already prints the full number of
    // pages.
    CountPages(choices);
    if (csv) {
        SaveConsolidatedCsv(parent);
        return;
    }
    // A fresh build with empty state, not the one that was counted.
    auto report = BuildReport(choices, false);
    Platform::previewReport(*report, parent);
}

void TfrmPrintCons::SaveConsolidatedCsv(QWidget *parent)
{
    QString name = Platform::FileDialogs::getSaveFileName(parent, QStringLiteral("Save"), QString(),
                                                          QStringLiteral("CSV File (*.CSV)"));
    // A cancelled dialog gives an empty name, and nothing is written.
    if (name.isEmpty())
        return;
    // "events" becomes "events.CSV", while "events.txt" keeps the ending that was typed.
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1String(".CSV");
    QString error;
    // A failed save leaves by the exception with the reason as its text, so "Done" appears after a
    // successful save alone.
    if (!Platform::ReportExport::saveFile(name, ConsolidatedCsv(m_rows), &error))
        throw Platform::Error(error);
    Platform::showMessage(Platform::MessageKind::Information, QStringLiteral("Summary of Events"),
                          QStringLiteral("Done"));
}
