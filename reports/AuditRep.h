#pragma once

// The audit finding report ("Audit Report"): the findings of the ticked
// zones and sites in case-number order, with their control system and
// element spelled out, their costs and running status counts per page.

#include "reports/PrnCons.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace Platform {
class Report;
}
class QWidget;

struct TAuditCriteria
{
    QList<RegSite> RegSites;   // at most MaxRegSites
    TypeFlagArray TypeFlags{}; // only the audit flag (8) is read
    bool UseDates = false;
    QString DateFrom; // "yyyy/mm/dd"
    QString DateTo;

    int RegSiteCount() const { return int(RegSites.size()); }
};

// One finding of the report.
struct TAuditRow
{
    QString Status;
    QString CaseNumber; // the sort key, not printed
    QString Finding;
    QString FindingDate;
    QString Auditor;
    QString Auditee;
    QString Zone;
    QString Site;
    QString ControlSystem; // code, then " -- " and its description when known
    QString Element;       // number, then " -- " and its description when known
    QString AuditType;
    QString FindingDescription;
    QString ApprovalDate;
    int LabourCost = 0;
    int MaterialCost = 0;
    int DamageCost = 0;
    int InjuryCost = 0;
};

// The finding statement for the criteria and the form's status and control
// choices.
ConsStatement AuditFindingStatement(const TAuditCriteria &criteria, const ConsFormChoices &choices);

struct AuditGatherResult
{
    QList<TAuditRow> Rows; // by case number, without regard to letter case
    int Statements = 0;
};
// Runs the finding statement (Queries[1]) and the description look-ups
// (Queries[2]), each code looked up once. Database errors reach the caller.
AuditGatherResult GatherAuditRows(const TAuditCriteria &criteria, const ConsFormChoices &choices);

extern TAuditCriteria AuditCriteria;
extern int CapturedCount, WorkProgCount, ClosedCount, FindingCount;

class TfrmAuditRep : public QObject
{
public:
    explicit TfrmAuditRep(QObject *parent = nullptr);

    // Replaces the kept rows by those of AuditCriteria and the choices;
    // returns the statements run.
    int GatherAuditFindings(const ConsFormChoices &choices);
    const QList<TAuditRow> &Rows() const { return m_rows; }
    void SetRows(const QList<TAuditRow> &rows) { m_rows = rows; }

    // The report over the kept rows; without rows its preparation shows "No
    // data found for specified criteria." and makes no page. Printing it
    // releases the rows.
    std::unique_ptr<Platform::Report> BuildReport();
    // Prepares the report and previews it when it has pages.
    void Preview(QWidget *parent);

private:
    QList<TAuditRow> m_rows;
};

extern TfrmAuditRep *frmAuditRep;
