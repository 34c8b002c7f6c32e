/*
 * Gathers audit findings from the database and lays them out as a landscape report with status
 * counts in the page footer. AuditFindingStatement builds the SQL together with its bind values;
 * GatherAuditRows runs it, drops rows outside the dates, spells out the codes and sorts.
 * TfrmAuditRep keeps the resulting rows, and BuildReport hands a copy of them to callbacks that
 * fill one detail band over and over. AuditCriteria has to be set before GatherAuditFindings, and
 * that has to run before Preview. The report's afterPrint empties the kept rows, so a later report
 * needs them gathered or set again.
 */
#include "reports/AuditRep.h"

#include "data/DataMod.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "platform/report/preparedreport.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "reports/ReportRows.h"

#include <QHash>
#include <algorithm>

TAuditCriteria AuditCriteria;
// The detail band's afterPrint counts these up and the footer prints them. They are shared by all
// reports built here, so each preparation sets them back to zero first.
int CapturedCount = 0, WorkProgCount = 0, ClosedCount = 0, FindingCount = 0;
TfrmAuditRep *frmAuditRep = nullptr;

namespace {

const QString Title = QStringLiteral("Audit Report");

// Look-ups on Queries[2], each code asked once per run.
class Descriptions
{
public:
    // Counts the statements really run. An answer from the cache adds nothing, and GatherAuditRows
    // adds the sum to its own count.
    int statements = 0;

    // A code without a description is cached as well, as the bare code, so it is not asked for
    // again. The 2 is the position of the description in SELECT * on M_CS.
    QString controlSystem(const QString &code)
    {
        const auto found = m_systems.constFind(code);
        if (found != m_systems.constEnd())
            return *found;
        const QString text =
            spelled(code, QStringLiteral("SELECT * FROM M_CS WHERE CS = ?"), {code}, 2);
        m_systems.insert(code, text);
        return text;
    }
    // The key is the pair, because the same element number can stand under several control systems
    // with a different text in each. The result starts with the element number, not with the
    // control system.
    QString element(const QString &code, const QString &element)
    {
        const auto key = qMakePair(code, element);
        const auto found = m_elements.constFind(key);
        if (found != m_elements.constEnd())
            return *found;
        const QString text =
            spelled(element, QStringLiteral("SELECT * FROM M_NOSA WHERE ISO = ? AND ElementNo = ?"),
                    {code, element}, 3);
        m_elements.insert(key, text);
        return text;
    }

private:
    // Code "A1" with the description "Fire" gives "A1 -- Fire"; without a matching row it stays
    // "A1". The binds must stand in the order of the question marks in sql.
    QString spelled(const QString &code, const QString &sql, const QVariantList &binds, int column)
    {
        TKAVIQuery &q = *DataWrapper->Queries[2];
        q.ExecuteSql(sql, binds);
        ++statements;
        QString text = code;
        if (q.Fetch())
            text += QLatin1String(" -- ") + q.ColumnString(column);
        q.CloseQuery();
        return text;
    }

    QHash<QString, QString> m_systems;
    QHash<QPair<QString, QString>, QString> m_elements;
};

// Does nothing when the band has no text item of that name. A misspelt name therefore shows as an
// empty field in the report and not as an error.
void setText(Platform::ReportBand &band, const QString &name, const QString &text)
{
    if (auto *item = band.item<Platform::ReportTextItem>(name))
        item->text = text;
}

} // namespace

// Each question mark is added to the SQL in the same step as its bind value, controls first and
// sites after them; the two orders must stay equal. The join returns only findings that have a row
// in M_AUDIT2. An empty list of controls or sites adds no condition, so it restricts nothing.
ConsStatement AuditFindingStatement(const TAuditCriteria &k, const ConsFormChoices &choices)
{
    ConsStatement st;
    st.Sql = QStringLiteral(
        "SELECT A.STATUS, A.CASENO, A.FINDING, A.AUDFINDINGDATE, A.AUDITOR, A.AUDITEE, A.REGION, "
        "A.SITE, A.SHREQ, A.QNUMBER, A.AUDTYPE, A.APPROVALDATE, A2.LABOURCOST, A2.MATERIALCOST, "
        "A2.DAMAGECOST, A2.INJURYCOST, A.FINDINGDESCRIPTION FROM M_AUDIT A, M_AUDIT2 A2 WHERE "
        "A.AUDIT_ID = A2.AUDIT_ID AND ");
    // The text before ends in AND and the text after begins with it, so the status condition has
    // to be a complete one for every choice, ALL included.
    st.Sql += ConsStatusCondition(QStringLiteral("A"), choices.Status);
    st.Sql += QLatin1String(" AND A.ISDEL = 'N'");
    if (choices.UseControl && !choices.Controls.isEmpty()) {
        QStringList pairs;
        for (const auto &control : choices.Controls) {
            pairs << QStringLiteral("(A.SHREQ = ? AND A.QNUMBER = ?)");
            st.Binds << control.first << control.second;
        }
        // The outer brackets are needed because AND binds tighter than OR: without them a second
        // pair would be accepted whatever its status or ISDEL value. Two controls give two
        // bracketed pairs joined by OR, and four bind values.
        st.Sql += QLatin1String(" AND (") + pairs.join(QLatin1String(" OR ")) + QLatin1Char(')');
    }
    if (!k.RegSites.isEmpty()) {
        QStringList pairs;
        for (const RegSite &s : k.RegSites) {
            pairs << QStringLiteral("(A.REGION = ? AND A.SITE = ?)");
            st.Binds << s.Region << s.Site;
        }
        st.Sql += QLatin1String(" AND (") + pairs.join(QLatin1String(" OR ")) + QLatin1Char(')');
    }
    return st;
}

// Works in two passes, first the findings on Queries[1] and then the look-ups on Queries[2]. When
// the audit flag is off it returns no rows and a statement count of 0.
AuditGatherResult GatherAuditRows(const TAuditCriteria &k, const ConsFormChoices &choices)
{
    AuditGatherResult result;
    if (!k.TypeFlags[8])
        return result;
    const ConsStatement st = AuditFindingStatement(k, choices);
    TKAVIQuery &q = *DataWrapper->Queries[1];
    q.CloseQuery();
    q.SetSQLText(st.Sql);
    q.PrepareParams();
    q.BindValues(st.Binds);
    ++result.Statements;
    q.ExecuteEach([&] {
        const QString date = q.ColumnString(4);
        // The dates are compared as text, which gives calendar order because "yyyy/mm/dd" puts the
        // year first and pads with zeros: "2024/02/10" sorts before "2024/10/02". Both ends belong
        // to the range. A row outside it is skipped with the same true as a kept row.
        if (k.UseDates && (date < k.DateFrom || date > k.DateTo))
            return true;
        TAuditRow r;
        r.Status = q.ColumnString(1);
        r.CaseNumber = q.ColumnString(2);
        r.Finding = q.ColumnString(3);
        r.FindingDate = date;
        r.Auditor = q.ColumnString(5);
        r.Auditee = q.ColumnString(6);
        r.Zone = q.ColumnString(7);
        r.Site = q.ColumnString(8);
        r.ControlSystem = q.ColumnString(9);
        r.Element = q.ColumnString(10);
        r.AuditType = q.ColumnString(11);
        r.ApprovalDate = q.ColumnString(12);
        r.LabourCost = q.ColumnInteger(13);
        r.MaterialCost = q.ColumnInteger(14);
        r.DamageCost = q.ColumnInteger(15);
        r.InjuryCost = q.ColumnInteger(16);
        r.FindingDescription = q.ColumnString(17);
        result.Rows.append(r);
        return true;
    });
    q.CloseQuery();

    // The descriptions after the walk: Queries[2] is free, and each code is
    // asked once however many findings carry it.
    Descriptions look;
    for (TAuditRow &r : result.Rows) {
        // The bare code is kept aside because the next line replaces it by code and description,
        // and the element look-up needs the code alone.
        const QString code = r.ControlSystem;
        r.ControlSystem = look.controlSystem(code);
        r.Element = look.element(code, r.Element);
    }
    result.Statements += look.statements;
    // A stable sort leaves findings with the same case number in the order the database gave them.
    // The comparison is by text and not by number, so "10" comes before "9".
    std::stable_sort(result.Rows.begin(), result.Rows.end(),
                     [](const TAuditRow &a, const TAuditRow &b) {
                         return a.CaseNumber.compare(b.CaseNumber, Qt::CaseInsensitive) < 0;
                     });
    return result;
}

// ---------------------------------------------------------------------------
// The report

TfrmAuditRep::TfrmAuditRep(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmAuditRep"));
}

// The old rows go first, so a database error on the way leaves an empty list and not the findings
// of an earlier run.
int TfrmAuditRep::GatherAuditFindings(const ConsFormChoices &choices)
{
    m_rows.clear();
    AuditGatherResult r = GatherAuditRows(AuditCriteria, choices);
    m_rows = std::move(r.Rows);
    return r.Statements;
}

// The bands are made once with empty fields. During preparation needData fills the detail band for
// each row, its afterPrint counts the row and the footer prints the counts.
std::unique_ptr<Platform::Report> TfrmAuditRep::BuildReport()
{
    using Platform::BandType;
    using Platform::ReportBand;
    using Platform::ReportFont;
    auto report = std::make_unique<Platform::Report>(Title);
    report->page.orientation = QPageLayout::Landscape;
    // Read after the orientation is set, since the width of the body depends on it.
    const qreal width = report->page.bodyRect().width();
    const ReportFont bold = ReportFont::arial(10, true);
    const ReportFont small = ReportFont::arial(8);

    // Column lefts and widths of the three lines, then the description.
    constexpr qreal Col[5] = {0, 140, 290, 500, 610};
    constexpr qreal ColWidth[4] = {135, 145, 205, 105};
    const char *const Titles[4][3] = {{"Finding No", "Finding Date", "Approval Date"},
                                      {"Case Status", "Auditor", "Auditee"},
                                      {"Control", "Element", "Audit Type"},
                                      {"Zone", "Site", nullptr}};
    // needData finds the fields by these names, so a name changed here must be changed there too.
    // The null entry leaves the third line of the fourth column free, in the titles as in the
    // fields.
    const char *const Fields[4][3] = {{"qrlFinding", "qrlAudFindingDate", "qrlAudApprovalDate"},
                                      {"qrlStatus", "qrlAuditor", "qrlAuditee"},
                                      {"qrlSHREQ", "qrlQNumber", "qrlAudType"},
                                      {"qrlZone", "qrlSite", nullptr}};

    ReportBand *header =
        report->addBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 91);
    header->frame.bottom = true;
    header->addLabel(QStringLiteral("QRLabel1"), 0, 0, Title, ReportFont::arial(16, true));
    // The three title lines stand 17 apart from 36 down, at 36, 53 and 70. "Title2_3" is
    // "Auditee", at 140 across and 70 down.
    for (int c = 0; c < 4; ++c)
        for (int line = 0; line < 3; ++line)
            if (Titles[c][line])
                header->addLabel(QStringLiteral("Title%1_%2").arg(c + 1).arg(line + 1), Col[c],
                                 36 + 17 * line, QLatin1String(Titles[c][line]), bold);
    header->addLabel(QStringLiteral("Title5_1"), Col[4], 36, QStringLiteral("Description"), bold);

    ReportBand *detail = report->addBand(BandType::Detail, QStringLiteral("qrbDetail"), 80);
    // The same columns as in the header, with lines at 0, 17 and 34. They end at 51, just above
    // the costs at 56. Wrapping is off because each field has the height of a single line.
    for (int c = 0; c < 4; ++c)
        for (int line = 0; line < 3; ++line)
            if (Fields[c][line])
                detail
                    ->addMemo(QLatin1String(Fields[c][line]),
                              QRectF(Col[c], 17 * line, ColWidth[c], 17), QString(), small)
                    ->wordWrap = false;
    detail->addMemo(QStringLiteral("qrlFindingDescription"), QRectF(Col[4], 0, 433, 50), QString(),
                    small);
    struct Cost
    {
        const char *caption, *captionName, *value;
        qreal x;
    };
    const Cost Costs[] = {{"Labour Cost: R", "QRLabel22", "qrlLabourCost", 0},
                          {"Material Cost: R", "QRLabel23", "qrlMaterialCost", 200},
                          {"Damage Cost: R", "QRLabel24", "qrlDamageCost", 400},
                          {"Injury Cost: R", "QRLabel25", "qrlInjuryCost", 600}};
    for (const Cost &c : Costs) {
        detail->addLabel(QLatin1String(c.captionName), c.x, 56, QLatin1String(c.caption));
        detail->addLabel(QLatin1String(c.value), c.x + 105, 56, QString());
    }

    ReportBand *footer =
        report->addBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"), 64);
    footer->frame.top = true;
    const char *const Counters[4][3] = {{"Captured:", "QRLabel30", "qrlCaptured"},
                                        {"Work Prog:", "QRLabel31", "qrlWorkProg"},
                                        {"Closed:", "QRLabel32", "qrlClosed"},
                                        {"Total Number of Findings:", "QRLabel33", "qrlTotal"}};
    // The blocks stand 200 apart with the number 90 behind its caption. The last caption is
    // longer, so its number stands 190 behind: caption at 600, number at 790.
    for (int n = 0; n < 4; ++n) {
        footer->addLabel(QLatin1String(Counters[n][1]), 200 * n, 6, QLatin1String(Counters[n][0]),
                         bold);
        footer->addLabel(QLatin1String(Counters[n][2]), 200 * n + (n == 3 ? 190 : 90), 6, QString(),
                         bold);
    }
    footer->addSystemData(QStringLiteral("QRSysData1"), 0, 40, Platform::SystemDataKind::DateTime,
                          QStringLiteral("Created at "));
    footer->addSystemData(QStringLiteral("QRSysData2"), width - 100, 40,
                          Platform::SystemDataKind::PageNumber, QStringLiteral("Page "));

    // The counters are the unit's own; the row index is this preparation's.
    auto index = std::make_shared<int>(0);
    // The callbacks work on this copy, so they do not depend on m_rows, which afterPrint empties.
    const QList<TAuditRow> rows = m_rows;
    // A report can be prepared more than once. Starting the counters and the index over here keeps
    // a second pass from adding to the first or finding no rows left.
    report->beforePrint = [index, rows] {
        CapturedCount = WorkProgCount = ClosedCount = FindingCount = 0;
        *index = 0;
        return ReportRowsFound(rows.size(), Title);
    };
    // Returns false once the rows are used up, which ends the detail bands. The band is reused, so
    // every field has to be set for each row; one left out would still show the finding before.
    report->needData = [index, rows, detail] {
        if (*index >= rows.size())
            return false;
        const TAuditRow &r = rows[(*index)++];
        ReportBand &b = *detail;
        setText(b, QStringLiteral("qrlStatus"), r.Status);
        setText(b, QStringLiteral("qrlFinding"), r.Finding);
        setText(b, QStringLiteral("qrlAudFindingDate"), r.FindingDate);
        setText(b, QStringLiteral("qrlAuditor"), r.Auditor);
        setText(b, QStringLiteral("qrlAuditee"), r.Auditee);
        setText(b, QStringLiteral("qrlZone"), r.Zone);
        setText(b, QStringLiteral("qrlSite"), r.Site);
        setText(b, QStringLiteral("qrlSHREQ"), r.ControlSystem);
        setText(b, QStringLiteral("qrlQNumber"), r.Element);
        setText(b, QStringLiteral("qrlAudType"), r.AuditType);
        setText(b, QStringLiteral("qrlFindingDescription"), r.FindingDescription);
        // An empty date and "2000/01/01" both count as not approved, and the field then prints as
        // a blank.
        const bool noApproval =
            r.ApprovalDate.isEmpty() || r.ApprovalDate == QLatin1String("2000/01/01");
        setText(b, QStringLiteral("qrlAudApprovalDate"),
                noApproval ? QStringLiteral(" ") : r.ApprovalDate);
        setText(b, QStringLiteral("qrlLabourCost"), QString::number(r.LabourCost));
        setText(b, QStringLiteral("qrlMaterialCost"), QString::number(r.MaterialCost));
        setText(b, QStringLiteral("qrlDamageCost"), QString::number(r.DamageCost));
        setText(b, QStringLiteral("qrlInjuryCost"), QString::number(r.InjuryCost));
        return true;
    };
    // Counted once the finding stands on its page, so a finding moved to the
    // next page counts there.
    detail->afterPrint = [](ReportBand &b) {
        // The status is read from the band and not from the rows, because the index already points
        // to the next row by now.
        const auto *status = b.item<Platform::ReportTextItem>(QStringLiteral("qrlStatus"));
        const QString s = status ? status->text : QString();
        if (s == QLatin1String("CAPTURED"))
            ++CapturedCount;
        else if (s == QLatin1String("WORK PROG"))
            ++WorkProgCount;
        else if (s == QLatin1String("CLOSED"))
            ++ClosedCount;
        // Counts every finding, also one whose status is none of the three above. The total can
        // therefore be larger than their sum.
        ++FindingCount;
    };
    // The counters are not reset between pages, so the footer shows running numbers: with 5
    // findings on the first page and 4 on the second, the totals read 5 and then 9.
    footer->beforePrint = [](ReportBand &b, bool &) {
        setText(b, QStringLiteral("qrlCaptured"), QString::number(CapturedCount));
        setText(b, QStringLiteral("qrlWorkProg"), QString::number(WorkProgCount));
        setText(b, QStringLiteral("qrlClosed"), QString::number(ClosedCount));
        setText(b, QStringLiteral("qrlTotal"), QString::number(FindingCount));
    };
    // The callback holds a bare pointer to this object, so the object must outlive the report.
    report->afterPrint = [this] { m_rows.clear(); };
    return report;
}

void TfrmAuditRep::Preview(QWidget *parent)
{
    // The report belongs to this function and is destroyed when it returns, so the preview must be
    // done with it by then.
    auto report = BuildReport();
    Platform::previewReport(*report, parent);
}
