/*
 * Reads the deleted-user records, narrows them to a date range, sorts them and lays them out as a
 * printed list. GatherDeletedUsers takes its range from the global DelUserCriteria, so that must
 * be set first, and leaves the sorted rows in the form. BuildReport then copies those rows into a
 * report whose callbacks hand them out one by one. Printing empties the form's rows, so a new
 * report needs a new gathering.
 */
#include "reports/PrnUserDel.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "platform/report/preparedreport.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "reports/ReportRows.h"

#include <algorithm>

TDelUserCriteria DelUserCriteria;
TfrmPrintUserDel *frmPrintUserDel = nullptr;

namespace {

const QString Title = QStringLiteral("Summary of Users Deleted");

// A name that matches no text item in the band is skipped silently, so a misspelt name shows up as
// a blank field and not as an error.
void setText(Platform::ReportBand &band, const QString &name, const QString &text)
{
    if (auto *item = band.item<Platform::ReportTextItem>(name))
        item->text = text;
}

} // namespace

// Codes count from 1 and the table from 0: code 8 reads Types[7], "Theft / Loss". Codes 0 and 10
// fall outside the range test and give an empty text, which sorts ahead of the named types.
QString DelUserCaseType(int code)
{
    static const char *const Types[] = {"Complaint",
                                        "First Aid",
                                        "Non-Disability Injury",
                                        "NearMiss",
                                        "Disabling Injury",
                                        "Motor Vehicle Accident",
                                        "Damage / Environment",
                                        "Theft / Loss",
                                        "Audit Finding"};
    return code >= 1 && code <= 9 ? QString::fromLatin1(Types[code - 1]) : QString();
}

void SortDelUserRows(QList<TDelUserRow> &rows)
{
    // Type and case number compared apart: joined into one key, a row
    // without a type would sort by its case number among the types.
    std::stable_sort(rows.begin(), rows.end(), [](const TDelUserRow &a, const TDelUserRow &b) {
        // A nonzero result means the types differ and settles the order; equal types fall through
        // to the case number.
        if (const int t = a.CaseType.compare(b.CaseType, Qt::CaseInsensitive))
            return t < 0;
        return a.CaseNumber.compare(b.CaseNumber, Qt::CaseInsensitive) < 0;
    });
}

QList<TDelUserRow> GatherDelUserRows(const TDelUserCriteria &k)
{
    QList<TDelUserRow> rows;
    TKAVIQuery &q = *DataWrapper->Queries[1];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM M_DELUSER "));
    q.PrepareParams();
    // Columns are read by position from a SELECT *, so the numbers used here depend on the column
    // order of the table.
    q.ExecuteEach([&] {
        const QString date = q.ColumnString(6);
        // The dates are compared as text, which follows the calendar while both sides are written
        // "yyyy/mm/dd": "2024/02/10" comes before "2024/11/01". Both ends of the range are
        // included. The test stands before the type conversion, so a bad type outside the range
        // does not stop the report.
        if (k.UseDates && (date < k.DateFrom || date > k.DateTo))
            return true;
        const QString typeText = q.ColumnString(1);
        bool whole = false;
        const int type = typeText.trimmed().toInt(&whole);
        // Blank text fails the conversion too, so one row in range without a numeric type ends the
        // whole gathering with this error.
        if (!whole)
            throw Platform::Error(
                QStringLiteral("'%1' is not a valid integer value").arg(typeText));
        // The values follow the field order of TDelUserRow: case number first, then the type text,
        // although the table holds them the other way round.
        rows.append({q.ColumnString(2), DelUserCaseType(type), q.ColumnString(3), q.ColumnString(4),
                     q.ColumnString(5), date});
        return true;
    });
    q.CloseQuery();
    SortDelUserRows(rows);
    return rows;
}

// ---------------------------------------------------------------------------
// The report

TfrmPrintUserDel::TfrmPrintUserDel(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmPrintUserDel"));
}

void TfrmPrintUserDel::GatherDeletedUsers()
{
    // Emptied before the query runs, so that an error in it leaves no rows of an earlier range
    // behind.
    m_rows.clear();
    m_rows = GatherDelUserRows(DelUserCriteria);
}

std::unique_ptr<Platform::Report> TfrmPrintUserDel::BuildReport()
{
    using Platform::BandType;
    using Platform::ReportBand;
    using Platform::ReportFont;
    auto report = std::make_unique<Platform::Report>(Title);
    const ReportFont bold = ReportFont::arial(10, true);
    const ReportFont small = ReportFont::arial(8);

    struct Column
    {
        const char *title, *titleName, *field;
        qreal titleLeft, fieldLeft, fieldWidth;
    };
    // One entry describes both the heading and the value below it. The names are the keys by which
    // needData finds the fields, so a name changed here must change there as well.
    const Column Columns[] = {
        {"Case Type", "QRLabel2", "qrlCaseType", 8, 8, 124},
        {"Case Number", "QRLabel3", "qrlCaseNumber", 120, 136, 100},
        {"Tran Date", "QRLabel4", "qrlTranDate", 240, 240, 76},
        {"Deleted User", "QRLabel5", "qrlDeletedUser", 320, 336, 92},
        {"New User", "QRLabel6", "qrlNewUser", 424, 433, 75},
        {"Designation", "QRLabel7", "qrlDesignation", 512, 512, 200},
    };

    ReportBand *header =
        report->addBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 75);
    header->frame.bottom = true;
    header->addLabel(QStringLiteral("QRLabel1"), 200, 0, Title, ReportFont::arial(16, true));
    header->addLabel(QStringLiteral("QRCompanyName"), 8, 30, QString(), ReportFont::arial(10));
    ReportBand *detail = report->addBand(BandType::Detail, QStringLiteral("qrbDetail"), 24);
    // A value wider than its column wraps in it; the row grows to hold it.
    for (const Column &c : Columns) {
        header->addLabel(QLatin1String(c.titleName), c.titleLeft, 54, QLatin1String(c.title), bold);
        detail->addMemo(QLatin1String(c.field), QRectF(c.fieldLeft, 4, c.fieldWidth, 16), QString(),
                        small);
    }
    ReportBand *footer =
        report->addBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"), 29);
    footer->frame.top = true;
    footer->addSystemData(QStringLiteral("QRSysData1"), 8, 6, Platform::SystemDataKind::DateTime,
                          QStringLiteral("Created at "));

    // Both callbacks share this position, and the shared pointer keeps it alive after BuildReport
    // has returned. The rows are captured as a copy, so clearing m_rows later does not disturb a
    // report already built.
    auto index = std::make_shared<int>(0);
    const QList<TDelUserRow> rows = m_rows;
    // Setting the position back to 0 lets the same report be prepared again from its first row.
    // The result of ReportRowsFound decides whether preparation goes on.
    report->beforePrint = [index, rows, header] {
        setText(*header, QStringLiteral("QRCompanyName"),
                GlobalParams ? GlobalParams->Company : QString());
        *index = 0;
        return ReportRowsFound(rows.size(), Title);
    };
    // A call fills the detail band from one row and moves on; false tells the report that the rows
    // are used up.
    report->needData = [index, rows, detail] {
        if (*index >= rows.size())
            return false;
        const TDelUserRow &r = rows[(*index)++];
        setText(*detail, QStringLiteral("qrlCaseNumber"), r.CaseNumber);
        setText(*detail, QStringLiteral("qrlCaseType"), r.CaseType);
        setText(*detail, QStringLiteral("qrlDeletedUser"), r.DeletedUser);
        setText(*detail, QStringLiteral("qrlNewUser"), r.NewUser);
        setText(*detail, QStringLiteral("qrlDesignation"), r.Designation);
        setText(*detail, QStringLiteral("qrlTranDate"), r.TranDate);
        return true;
    };
    // The callback holds this form, so the form has to outlive the report.
    report->afterPrint = [this] { m_rows.clear(); };
    return report;
}

void TfrmPrintUserDel::Preview(QWidget *parent)
{
    auto report = BuildReport();
    Platform::previewReport(*report, parent);
}
