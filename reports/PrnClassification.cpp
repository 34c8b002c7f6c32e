/*
 * Counts events by classification and zone and shows the counts on a one-page landscape grid. Run
 * drives it: it refuses too many zones, blanks the captions, gathers from the database into
 * ClassTable, writes the captions and opens the preview. ClassCriteria must be filled before Run,
 * and gathering replaces its type flags with the expanded set. The grid report is built on first
 * use and kept, and its labels are found by name, so the name helpers tie building, blanking and
 * filling together. Totals are summed from the captions themselves, so they come after the counts.
 */
#include "reports/PrnClassification.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "platform/report/preparedreport.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"
#include "services/Commontrn.h"

#include <QHash>

TClassCriteria ClassCriteria;
TClassTable ClassTable;
TfrmPrintClassification *frmPrintClassification = nullptr;

const QString TooManyClassZones =
    QStringLiteral("At most 14 zones can be shown on the Classification Report.");

namespace {

const QString Title = QStringLiteral("Summary of Classified Events");
const QString GrandTotal = QStringLiteral("Grand Total");

// Grid columns: A to N the zones, O the totals.
constexpr int GridColumns = MaxClassZones + 1;
// The extra row, index 24, takes the column totals.
constexpr int GridRows = MaxClassRows + 1;
// The frames start at 224 and step by 54, so each caption sits 6 to 8 units inside its frame:
// column 0 at 230 in the frame from 224, column 14 at 986 in the frame from 980.
constexpr qreal CellLeft[GridColumns] = {230, 285, 339, 394, 448, 502, 555, 608,
                                         663, 717, 770, 825, 880, 933, 986};

// Column 0, row 0 gives "QRA1"; column 14, row 24 gives "QRO25", the grand total. Captions are
// found by this name alone, so layout and filling must both form it here.
QString cellName(int column, int row) // both from 0
{
    return QStringLiteral("QR%1%2").arg(QChar(u'A' + column)).arg(row + 1);
}
// Has no column letter, so a row head cannot share a name with a cell: row 24 gives "QR25" beside
// the cell "QRA25".
QString rowHeadName(int row)
{
    return QStringLiteral("QR%1").arg(row + 1);
}
// The three rotated labels of header column k (from 0).
QString zoneLabelName(int k)
{
    return QStringLiteral("QRZone%1").arg(k + 1);
}
QString firstDescName(int k)
{
    return QStringLiteral("QRDescA%1").arg(k + 1);
}
QString secondDescName(int k)
{
    return QStringLiteral("QRDescB%1").arg(k + 1);
}

// Free slots hold an empty code and are skipped, so an empty zoneCode gives 0. The comparison
// respects case, which is why gathering stores the code as it was ticked.
int countIn(const ClassRec &rec, const QString &zoneCode)
{
    for (int s = 0; s < MaxClassZones; ++s)
        if (!rec.ZoneCodes[s].isEmpty() && rec.ZoneCodes[s] == zoneCode)
            return rec.Counts[s];
    return 0;
}

// For "C.REGION" and 2 zones the result is " AND (C.REGION = ? OR C.REGION = ?)". The caller binds
// one value per mark, and must not ask with 0 zones, which would give an empty pair of brackets.
QString zoneCondition(const QString &column, int zones)
{
    QStringList parts;
    for (int n = 0; n < zones; ++n)
        parts << column + QLatin1String(" = ?");
    return QLatin1String(" AND (") + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

// Codes 2 to 7 use the flag one place lower and code 10 uses flag 9, so code 4 reads flags[3].
// Other codes are dropped. The flags must already be expanded, or the types that belong to a
// ticked group would fail here.
bool incidentPasses(int type, const TypeFlagArray &flags)
{
    switch (type) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return flags[type - 1];
    case 10:
        return flags[9];
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Counting

void TClassTable::AddClassZoneHit(const QString &classification, const QString &zoneCode)
{
    // The substitute names must be in place before the search, because an empty text marks a free
    // record or slot.
    const QString c =
        classification.isEmpty() ? QStringLiteral("No Classification") : classification;
    const QString z = zoneCode.isEmpty() ? QStringLiteral("No Zone") : zoneCode;
    // Records fill from the front without gaps, so reaching a free one proves that the
    // classification has no earlier record with room for this zone.
    for (ClassRec &rec : Records) {
        if (rec.Classification.isEmpty()) {
            rec.Classification = c;
            rec.ZoneCodes[0] = z;
            rec.Counts[0] = 1;
            return;
        }
        if (rec.Classification != c)
            continue;
        // Slots fill from the front as well. When all 14 hold other zones, the outer loop goes on
        // and may open a second record for the same classification.
        for (int s = 0; s < MaxClassZones; ++s) {
            if (rec.ZoneCodes[s].isEmpty()) {
                rec.ZoneCodes[s] = z;
                rec.Counts[s] = 1;
                return;
            }
            if (rec.ZoneCodes[s] == z) {
                ++rec.Counts[s];
                return;
            }
        }
    }
    // Counts events, not classifications: three events of a 25th classification add 3.
    ++LeftOut;
}

QString TClassTable::LookupClassZoneCount(const QString &zoneCode,
                                          const QString &classification) const
{
    if (zoneCode.isEmpty() || classification.isEmpty())
        return QString();
    // Goes on past a record without the zone, so a pair kept in a second record of the
    // classification is still found.
    for (const ClassRec &rec : Records)
        if (rec.Classification == classification)
            if (const int n = countIn(rec, zoneCode))
                return QString::number(n);
    return QString();
}

// The texts "3", "" and "4" give "7". A row or column without events yields an empty text, so its
// total stays blank instead of showing 0.
QString SumCells(const QStringList &cells)
{
    int sum = 0;
    for (const QString &cell : cells)
        sum += cell.toInt();
    return sum ? QString::number(sum) : QString();
}

// The 24 is written out in both texts and has to change together with MaxClassRows.
QString ClassLeftOutText(int events)
{
    if (events == 1)
        return QStringLiteral("1 event was left out of the page: it shows at most 24 "
                              "classifications.");
    return QStringLiteral("%1 events were left out of the page: it shows at most 24 "
                          "classifications.")
        .arg(events);
}

// The column numbers passed to add are positions in the SELECT list counted from 1, so in the
// complaint statement the date is 2, the classification 3 and the zone 4. Changing a SELECT list
// means changing its numbers too.
QList<ClassStatement> ClassStatements(const TClassCriteria &k)
{
    QList<ClassStatement> list;
    const int zones = k.ZoneCount();
    // The zone condition is appended to the end of the text, so each statement given here must
    // already end inside its WHERE clause. The zones are the sole bound values.
    auto add = [&](QString sql, const QString &zoneColumn, int date, int cls, int zone, int type) {
        if (zones > 0)
            sql += zoneCondition(zoneColumn, zones);
        // Without ticked zones there is neither a condition nor a bind, and events of any zone are
        // read.
        list.append({sql, zones > 0 ? k.Zones : QStringList(), date, cls, zone, type});
    };
    if (k.TypeFlags[0])
        add(QStringLiteral("SELECT C.CASENO, C.DateOfIncident, C.ProblemDescription, C.REGION "
                           "FROM M_COMPLAINT C WHERE C.STATUS LIKE '%' AND C.ISDEL = 'N'"),
            QStringLiteral("C.REGION"), 2, 3, 4, 0);
    // Runs whatever the flags are, since one table holds several incident types. The type in
    // column 2 is tested row by row while gathering.
    add(QStringLiteral("SELECT I.CASENO, I.ComplaintType, I.DateOfIncident, "
                       "I2.ProblemDescription, I.REGION FROM M_INSIDENT1 I, M_INSIDENT2 I2 "
                       "WHERE I.STATUS LIKE '%' AND I.ISDEL = 'N' AND I.INSIDENT_ID = "
                       "I2.INSIDENT_ID"),
        QStringLiteral("I.REGION"), 3, 4, 5, 2);
    if (k.TypeFlags[7])
        add(QStringLiteral("SELECT i1.CASENO, i1.STATUS, i1.DateOfIncident, "
                           "i4.ProblemDescription, i1.REGION FROM M_INSURANCE1 i1, M_INSURANCE4 "
                           "i4 WHERE i1.INSURANCE_ID = i4.INSURANCE_ID AND i1.ISDEL = 'N'"),
            QStringLiteral("i1.REGION"), 3, 4, 5, 0);
    if (k.TypeFlags[8])
        add(QStringLiteral("SELECT A1.CASENO, A1.STATUS, A1.AudFindingDate, "
                           "A1.ProblemDescription, A1.REGION FROM M_AUDIT A1 WHERE A1.STATUS "
                           "LIKE '%' AND A1.ISDEL = 'N'"),
            QStringLiteral("A1.REGION"), 3, 4, 5, 0);
    return list;
}

int GatherClassification(TClassCriteria &criteria, TClassTable &table)
{
    table.Clear();
    // The expanded flags are written back to the caller's criteria; incidentPasses reads them from
    // there.
    criteria.TypeFlags = ExpandTypeFlags(criteria.TypeFlags);
    // The database matches zone codes without regard to case; an event counts
    // under the code as ticked, so the column headed by that code finds it.
    QHash<QString, QString> ticked;
    for (const QString &zone : criteria.Zones)
        ticked.insert(zone.toCaseFolded(), zone);
    int statements = 0;
    TKAVIQuery &q = *DataWrapper->Queries[1];
    for (const ClassStatement &st : ClassStatements(criteria)) {
        q.CloseQuery();
        q.SetSQLText(st.Sql);
        q.PrepareParams();
        q.BindValues(st.Binds);
        ++statements;
        q.ExecuteEach([&] {
            // A type that is not a whole number ends the gathering with an error and leaves the
            // table partly filled. A valid number of an unwanted type just skips the row.
            if (st.TypeColumn) {
                const QString text = q.ColumnString(st.TypeColumn);
                bool whole = false;
                const int type = text.trimmed().toInt(&whole);
                if (!whole)
                    throw Platform::Error(
                        QStringLiteral("'%1' is not a valid integer value").arg(text));
                if (!incidentPasses(type, criteria.TypeFlags))
                    return true;
            }
            // Dates are compared as text, which follows the calendar because "yyyy/mm/dd" puts the
            // year first with padded fields: "2024/02/09" sorts before "2024/02/10". Both end
            // dates count. An event without a date is dropped when dates are in use.
            if (criteria.UseDates) {
                const QString date = q.ColumnString(st.DateColumn);
                if (date.isEmpty() || date < criteria.DateFrom || date > criteria.DateTo)
                    return true;
            }
            // With "North" ticked, a row holding "NORTH" counts under "North". A code that was not
            // ticked, as in a run without zones, counts as stored.
            const QString zone = q.ColumnString(st.ZoneColumn);
            table.AddClassZoneHit(q.ColumnString(st.ClassColumn),
                                  ticked.value(zone.toCaseFolded(), zone));
            return true;
        });
        q.CloseQuery();
    }
    return statements;
}

// ---------------------------------------------------------------------------
// The report

TfrmPrintClassification::TfrmPrintClassification(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmPrintClassification"));
}

Platform::Report &TfrmPrintClassification::report() const
{
    // Made at start-up but run now and then: the grid is laid out on first use.
    if (!m_report)
        build();
    return *m_report;
}

void TfrmPrintClassification::build() const
{
    using Platform::BandType;
    using Platform::ReportFont;
    using Platform::ShapeType;
    m_report = std::make_unique<Platform::Report>(Title);
    Platform::Report &r = *m_report;
    r.page.orientation = QPageLayout::Landscape;
    const ReportFont plain = ReportFont::arial(10);
    const ReportFont bold = ReportFont::arial(10, true);

    Platform::ReportBand *header =
        r.addBand(BandType::PageHeader, QStringLiteral("PageHeaderBand1"), 59);
    header->frame.bottom = true;
    header->addLabel(QStringLiteral("QRLabel1"), 311, 8, Title, ReportFont::arial(16, true));
    header->addLabel(QStringLiteral("QRCompanyName"), 5, 32, QString(), plain);

    // Nothing of the criteria band shows.
    r.addBand(BandType::Title, QStringLiteral("FilterInfo"), 0)
        ->addLabel(QStringLiteral("QRLabel2"), 0, 0, QStringLiteral("FILTER CRITERIA:"), plain)
        ->visible = false;

    // The height holds the head and 25 rows: the last frame ends at 120 + 20 * 24 + 21 = 621.
    Platform::ReportBand *grid =
        r.addBand(BandType::Strings, QStringLiteral("QRStringsBand1"), 624);
    grid->strings = QStringList{QStringLiteral("1")};
    grid->addShape(QStringLiteral("QRShapeHead"), ShapeType::Rectangle, QRectF(0, 0, 225, 121));
    grid->addLabel(QStringLiteral("QRLabel3"), 40, 98, QStringLiteral("Area of Non-conformance"),
                   plain);
    // Frames are 55 wide at steps of 54, so neighbours overlap by one unit and share a line. The
    // rows do the same with 21 at steps of 20.
    for (int k = 0; k < GridColumns; ++k)
        grid->addShape(QStringLiteral("QRShapeHead%1").arg(k + 1), ShapeType::Rectangle,
                       QRectF(224 + 54 * k, 0, 55, 121));
    for (int row = 0; row < GridRows; ++row) {
        const qreal top = 120 + 20 * row;
        grid->addShape(QStringLiteral("QRShapeRow%1").arg(row + 1), ShapeType::Rectangle,
                       QRectF(0, top, 225, 21));
        for (int k = 0; k < GridColumns; ++k)
            grid->addShape(QStringLiteral("QRShape%1_%2").arg(row + 1).arg(k + 1),
                           ShapeType::Rectangle, QRectF(224 + 54 * k, top, 55, 21));
        grid->addLabel(rowHeadName(row), 8, top + 2, QString(), row == MaxClassRows ? bold : plain);
        for (int c = 0; c < GridColumns; ++c)
            grid->addLabel(cellName(c, row), CellLeft[c], top + 2, QString(),
                           row == MaxClassRows || c == MaxClassZones ? bold : plain);
    }
    // The zone headers run from top to bottom: code, then the two lines of
    // its description to the left of it.
    for (int k = 0; k < GridColumns; ++k) {
        grid->addRotatedLabel(zoneLabelName(k), 260 + 54 * k, 8, QString(), 270, plain);
        grid->addRotatedLabel(firstDescName(k), 245 + 54 * k, 8, QString(), 270, plain);
        grid->addRotatedLabel(secondDescName(k), 230 + 54 * k, 8, QString(), 270, plain);
    }

    Platform::ReportBand *footer =
        r.addBand(BandType::PageFooter, QStringLiteral("PageFooterBand1"), 32);
    footer->frame.top = true;
    footer->addSystemData(QStringLiteral("QRSysData1"), 8, 6, Platform::SystemDataKind::DateTime,
                          QStringLiteral("Created at "), plain);
}

TfrmPrintClassification::~TfrmPrintClassification() = default;

// The first text item of that name in any band takes the text; an unknown name is ignored. Asking
// for the report builds it if this is its first use.
void TfrmPrintClassification::setCaption(const QString &name, const QString &text)
{
    for (const auto &band : report().bands())
        if (auto *item = band->item<Platform::ReportTextItem>(name)) {
            item->text = text;
            return;
        }
}

// Gives an empty text for a blank caption and for an unknown name alike.
QString TfrmPrintClassification::Caption(const QString &name) const
{
    for (const auto &band : report().bands())
        if (auto *item = band->item<Platform::ReportTextItem>(name))
            return item->text;
    return QString();
}

// Runs through the totals column and row too. Run calls it before gathering, so a failed gathering
// leaves no counts of the last run on the grid.
void TfrmPrintClassification::ClearClassificationGrid()
{
    for (int k = 0; k < GridColumns; ++k)
        for (const QString &name : {zoneLabelName(k), firstDescName(k), secondDescName(k)})
            setCaption(name, QString());
    for (int row = 0; row < GridRows; ++row) {
        setCaption(rowHeadName(row), QString());
        for (int c = 0; c < GridColumns; ++c)
            setCaption(cellName(c, row), QString());
    }
}

int TfrmPrintClassification::GatherClassificationCounts()
{
    return GatherClassification(ClassCriteria, ClassTable);
}

void TfrmPrintClassification::FillClassificationGrid()
{
    const QStringList &zones = ClassCriteria.Zones;
    // Columns follow the ticked zones by position, and unused columns get an empty head. The cells
    // below read the zone back from this head, so the heads must be written first.
    for (int k = 0; k < MaxClassZones; ++k)
        setCaption(zoneLabelName(k), k < zones.size() ? zones[k] : QString());
    // Each row shows its own record's counts, so a classification that ever
    // took a second record is never counted twice.
    for (int row = 0; row < MaxClassRows; ++row) {
        const ClassRec &rec = ClassTable.Records[row];
        setCaption(rowHeadName(row), rec.Classification);
        for (int k = 0; k < MaxClassZones; ++k) {
            const QString zone = Caption(zoneLabelName(k));
            const int n = zone.isEmpty() || rec.Classification.isEmpty() ? 0 : countIn(rec, zone);
            setCaption(cellName(k, row), n ? QString::number(n) : QString());
        }
    }
    for (int k = 0; k < MaxClassZones; ++k) {
        QString first, second;
        const QString zone = Caption(zoneLabelName(k));
        // Without frmCommonTrn both description lines stay blank and the column shows its code
        // alone.
        if (!zone.isEmpty() && frmCommonTrn)
            frmCommonTrn->SplitRegionDescription(zone, 20, first, second);
        setCaption(firstDescName(k), first);
        setCaption(secondDescName(k), second);
    }
    setCaption(zoneLabelName(MaxClassZones), GrandTotal);
    setCaption(rowHeadName(MaxClassRows), GrandTotal);
    setCaption(QStringLiteral("QRCompanyName"), GlobalParams ? GlobalParams->Company : QString());
    // Row totals must be written before the column totals: the loop below also sums the totals
    // column, which turns row totals of 3 and 4 into the grand total 7 in "QRO25".
    for (int row = 0; row < MaxClassRows; ++row) {
        QStringList cells;
        for (int k = 0; k < MaxClassZones; ++k)
            cells << Caption(cellName(k, row));
        setCaption(cellName(MaxClassZones, row), SumCells(cells));
    }
    for (int c = 0; c < GridColumns; ++c) {
        QStringList cells;
        for (int row = 0; row < MaxClassRows; ++row)
            cells << Caption(cellName(c, row));
        setCaption(cellName(c, MaxClassRows), SumCells(cells));
    }
}

void TfrmPrintClassification::Run(QWidget *parent)
{
    // Tested before anything is touched, so a refused run leaves the grid and ClassTable as they
    // were.
    if (ClassCriteria.ZoneCount() > MaxClassZones) {
        Platform::showMessage(Platform::MessageKind::Warning, Title, TooManyClassZones);
        return;
    }
    ClearClassificationGrid();
    GatherClassificationCounts();
    FillClassificationGrid();
    if (ClassTable.LeftOut > 0)
        Platform::showMessage(Platform::MessageKind::Information, Title,
                              ClassLeftOutText(ClassTable.LeftOut));
    Platform::previewReport(report(), parent);
}
