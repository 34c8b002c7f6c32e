#include "main/EventList.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/TypedFilter.h"
#include "data/kGlobalVariables.h"
#include "main/Main.h"
#include "platform/core/busy.h"
#include "platform/grid/rowgrid.h"
#include "platform/gui/fit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QStringBuilder>

#include <array>
#include <optional>

namespace {

// Rows added between two paints of the window while a long list fills.
constexpr int ChunkRows = 2000;
// Only the investigators of this many managed sites count.
constexpr int MaxManagedSites = 100;

const QColor PictureBackground(Qt::yellow);

struct FamilyText
{
    const char *select;  // select list and joins, up to WHERE
    const char *persons; // person columns of the owner clause
    const char *prefix;  // qualifier of the main table's columns
    const char *date;    // date column of the date clauses
    const char *caseNo;
    const char *location;       // nullptr: no location clause
    const char *classification; // nullptr: no classification clause
    const char *order;
};

// Column order of each select list is what buildRow reads.
const FamilyText &familyText(EventFamily family)
{
    static const FamilyText audit{
        "SELECT a.CASENO, a.STATUS, a.AudFindingDate, a.AUDIT_ID, a.Auditee, a.ActionPerson, "
        "a.ApprovalManager, a.Auditor, a.Rating2, a.InEx, r.RATINGDESC "
        "FROM M_AUDIT a LEFT OUTER JOIN M_EVENT_RATING r ON a.Rating2 = r.RATINGID ",
        "a.Auditee|a.ActionPerson|a.ApprovalManager",
        "a.",
        "a.AudFindingDate",
        "a.CASENO",
        "a.LOCATIONID",
        "a.PROBLEMDESCRIPTION",
        " ORDER BY a.AudFindingDate, a.Auditee"};
    static const FamilyText complaint{
        "SELECT c.CASENO, c.STATUS, c.InEx, c.ComplainantTitle, c.ComplainantName, "
        "c.ComplainantSurname, c.DateOfIncident, c.ProblemDescription, c.COMPLAINT_ID, "
        "c.OfficialInCharge, c.CompOther, c.InsidentInvestigator, c.CompanyName, c.Rating2, "
        "c.PartNumber, c.PartDescription, r.RATINGDESC "
        "FROM M_COMPLAINT c LEFT OUTER JOIN M_EVENT_RATING r ON c.Rating2 = r.RATINGID "
        "LEFT OUTER JOIN M_COMPLAINT2 c2 ON c2.COMPLAINT_ID = c.COMPLAINT_ID ",
        "c.InsidentInvestigator|c.OfficialInCharge",
        "c.",
        "c.DateOfIncident",
        "c.CASENO",
        "c2.LOCATIONID",
        "c.ProblemDescription",
        " ORDER BY c.DateOfIncident, c.ComplainantName, c.ComplainantSurname"};
    static const FamilyText incident{
        "SELECT i.CASENO, i.ComplaintType, i.STATUS, i.InEx, i.ComplainantTitle, "
        "i.ComplainantName, "
        "i.ComplainantSurname, i.DateOfIncident, i.INSIDENT_ID, i.OfficialInCharge, "
        "i.Investigator, "
        "i.Rating2, r.RATINGDESC, i2.ProblemDescription "
        "FROM M_INSIDENT1 i LEFT OUTER JOIN M_EVENT_RATING r ON i.Rating2 = r.RATINGID "
        "LEFT OUTER JOIN M_INSIDENT2 i2 ON i2.INSIDENT_ID = i.INSIDENT_ID ",
        "i.Investigator|i.OfficialInCharge",
        "i.",
        "i.DateOfIncident",
        "i.CASENO",
        "i2.LOCATIONID",
        "i2.ProblemDescription",
        " ORDER BY i.ComplaintType, i.DateOfIncident, i.ComplainantName, i.ComplainantSurname"};
    // The part rows are required; the rating is not (a theft/loss event
    // without a rating stays in the list like the other families' events).
    static const FamilyText theft{
        "SELECT i1.CASENO, i1.STATUS, i1.InEx, i1.ComplainantTitle, i1.ComplainantName, "
        "i1.ComplainantSurname, i1.DateOfIncident, i1.INSURANCE_ID, i2.OfficialInCharge, "
        "i3.NegNameID, i3.NoNegNameID, i1.TheftLoss, i2.Investigator, i1.Rating2, r.RATINGDESC "
        "FROM M_INSURANCE1 i1 "
        "INNER JOIN M_INSURANCE2 i2 ON i1.INSURANCE_ID = i2.INSURANCE_ID "
        "INNER JOIN M_INSURANCE3 i3 ON i1.INSURANCE_ID = i3.INSURANCE_ID "
        "INNER JOIN M_INSURANCE4 i4 ON i1.INSURANCE_ID = i4.INSURANCE_ID "
        "LEFT OUTER JOIN M_EVENT_RATING r ON i1.Rating2 = r.RATINGID ",
        "i2.Investigator|i2.OfficialInCharge|i3.NEGNAMEID|i3.NONEGNAMEID",
        "i1.",
        "i1.DateOfIncident",
        "i1.CASENO",
        "i2.LOCATIONID",
        "i4.PROBLEMDESCRIPTION",
        " ORDER BY i1.DateOfIncident, i1.ComplainantName, i1.ComplainantSurname"};
    // The job's item: the lowest item id among its items that exist.
    static const FamilyText maintenance{
        "SELECT m.CASENumber, m.STATUS, m.DeptName, m.MaintDate, m.ProblemDescription1, "
        "m.MAINT_ID, "
        "m.OfficialInCharge, m.InsidentInvestigator, m.Rating2, r.RATINGDESC, ms.PINNumber, "
        "ms.ItemDesc "
        "FROM M_RD_MAINT_1 m LEFT OUTER JOIN M_EVENT_RATING r ON m.Rating2 = r.RATINGID "
        "LEFT OUTER JOIN (SELECT im.MAINT_ID, MIN(im.ItemID) AS ItemID FROM M_ITEM_MAINT im "
        "INNER JOIN M_ITEM_MASTER ims ON ims.ItemID = im.ItemID GROUP BY im.MAINT_ID) mi "
        "ON mi.MAINT_ID = m.MAINT_ID "
        "LEFT OUTER JOIN M_ITEM_MASTER ms ON ms.ItemID = mi.ItemID ",
        "m.InsidentInvestigator|m.OfficialInCharge",
        "m.",
        "m.MaintDate",
        "m.CASENumber",
        nullptr,
        nullptr,
        " ORDER BY m.MaintDate, m.DeptName"};
    switch (family) {
    case EventFamily::Audit:
        return audit;
    case EventFamily::Complaint:
        return complaint;
    case EventFamily::Incident:
        return incident;
    case EventFamily::TheftLoss:
        return theft;
    case EventFamily::Maintenance:
        break;
    }
    return maintenance;
}

QString bound(const QString &value)
{
    // A null text would reach the database as NULL.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

// The owner clause: every event that names anybody (level 1, all users), or
// the events that name the user or one of the investigators of the user's sites.
QString ownerClause(const FamilyText &text, const EventListFilter &filter,
                    const EventListLookups &lookups, QVariantList &values)
{
    const QStringList persons = QString::fromLatin1(text.persons).split(QLatin1Char('|'));
    QStringList parts;
    if (filter.SecurityLevel == 1 && filter.ShowAllUsers) {
        // LIKE '%' admits empty texts but not NULL, as the list always did.
        for (const QString &column : persons)
            parts << column + QStringLiteral(" LIKE '%'");
        return QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    QStringList codes{filter.UserCode};
    for (const QString &code : lookups.Investigators) {
        if (!codes.contains(code))
            codes << code;
    }
    QStringList groups;
    for (const QString &code : codes) {
        parts.clear();
        for (const QString &column : persons) {
            parts << column + QStringLiteral(" = ?");
            values << bound(code);
        }
        groups << QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    return QStringLiteral("(") + groups.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

QString statusClause(const QString &status, EventStatusChoice choice)
{
    switch (choice) {
    case EventStatusChoice::Captured:
        return QStringLiteral(" AND %1 = 'CAPTURED'").arg(status);
    case EventStatusChoice::WorkInProgress:
        return QStringLiteral(" AND %1 = 'WORK PROG'").arg(status);
    case EventStatusChoice::CapturedAndWorkInProgress:
        return QStringLiteral(" AND (%1 = 'WORK PROG' OR %1 = 'CAPTURED')").arg(status);
    case EventStatusChoice::Closed:
        return QStringLiteral(" AND (%1 = 'CLOSED' OR %1 = 'CLOSEDPEND')").arg(status);
    case EventStatusChoice::All:
        break;
    }
    return QString();
}

QString internalText(QStringView inEx)
{
    return inEx == QLatin1String("I") ? QStringLiteral("Internal") : QStringLiteral("External");
}

QString personText(QStringView title, QStringView name, QStringView surname)
{
    return title % QLatin1String(". ") % name % QLatin1Char(' ') % surname;
}

struct HoldUp
{
    QString role;
    QStringView person; // a cell of the row being made
};

// Who holds the event: by status, then by the family's rule while in progress.
HoldUp holdUp(const QString &status, QStringView investigator, const HoldUp &inProgress)
{
    if (status == QLatin1String("WORK PROG"))
        return inProgress;
    if (status == QLatin1String("CAPTURED"))
        return {QStringLiteral("Investigator"), investigator};
    return {};
}

HoldUp officialOrInvestigator(const char *officialRole, QStringView official,
                              QStringView investigator)
{
    if (!official.isEmpty())
        return {QLatin1String(officialRole), official};
    return {QStringLiteral("Investigator"), investigator};
}

// The sub-type choice of the type filter, applied to the rows of a family.
bool passesSubType(EventFamily family, const TKAVIQuery &q, const EventListFilter &f)
{
    const int filter = f.EventTypeFilter;
    switch (family) {
    case EventFamily::Complaint: {
        if (filter == 0 || (filter == 1 && f.SubTypeFilterAll))
            return true;
        const QString kind = q.ColumnString(11);
        return (f.SubTypeFilter1 && kind.left(8) == QLatin1String("Customer")) ||
               (f.SubTypeFilter2 && kind == QLatin1String("Other")) ||
               (f.SubTypeFilter3 && kind == QLatin1String("Supplier")) ||
               (f.SubTypeFilter4 && kind == QLatin1String("Product"));
    }
    case EventFamily::Incident: {
        const int type = q.ColumnInteger(2);
        switch (filter) {
        case 0:
            return true;
        case 2:
            return ((type == 2 || type == 3 || type == 5) && f.SubTypeFilterAll) ||
                   (type == 2 && f.SubTypeFilter1) || (type == 3 && f.SubTypeFilter2) ||
                   (type == 5 && f.SubTypeFilter3);
        case 7:
            return ((type == 6 || type == 7 || type == 10) && f.SubTypeFilterAll) ||
                   (type == 7 && f.SubTypeFilter1) || (type == 6 && f.SubTypeFilter2) ||
                   (type == 10 && f.SubTypeFilter3);
        case 4:
            return type == 4;
        default:
            return false;
        }
    }
    case EventFamily::TheftLoss: {
        if (filter == 0 || (filter == 8 && f.SubTypeFilterAll))
            return true;
        const QString kind = q.ColumnString(12);
        return (f.SubTypeFilter1 && (kind == QLatin1String("Theft") || kind.isEmpty())) ||
               (f.SubTypeFilter2 && kind == QLatin1String("Loss"));
    }
    case EventFamily::Audit:
    case EventFamily::Maintenance:
        break;
    }
    return true;
}

// The 14 texts of a row: views of the result's cells where they are shown
// as read, texts made for the others; and the cells read to make texts from,
// as views that last until the row is made.
struct RowTexts
{
    std::array<QStringView, 14> view;
    std::array<QString, 14> made;
    std::array<QString, 10> scratch;
    size_t used = 0;

    QStringView cell(const TKAVIQuery &q, int n) { return q.ColumnText(n, scratch.at(used++)); }
    void put(int k, QStringView text) { view[size_t(k)] = text; }

    void set(int k, QString text)
    {
        made[size_t(k)] = std::move(text);
        view[size_t(k)] = made[size_t(k)];
    }
    void column(int k, const TKAVIQuery &q, int n)
    {
        view[size_t(k)] = q.ColumnText(n, made[size_t(k)]);
    }
};

// The statuses the event list has met, each held once; a row keeps the
// number of its own. The table never shrinks, so a number stays good as long
// as a row holds it; statuses are few.
class ListStatuses
{
public:
    static ListStatuses &instance()
    {
        static ListStatuses statuses;
        return statuses;
    }

    // The number of the status the cell holds, made by make when it is new;
    // -1 when the table is full.
    template <class Make> int numberOf(QStringView cell, Make make)
    {
        // Rows mostly repeat one of the last two statuses met.
        for (const int last : m_last) {
            if (last >= 0 && QStringView(m_cells[last]) == cell)
                return last;
        }
        const QString key = cell.toString();
        int number = int(m_numbers.value(key, -1));
        if (number < 0) {
            if (m_cells.size() >= Full)
                return -1;
            number = int(m_cells.size());
            m_cells << key;
            m_texts << make();
            m_numbers.insert(key, number);
        }
        m_last[1] = m_last[0];
        m_last[0] = number;
        return number;
    }

    const QString &text(int number) const { return m_texts.at(number); }

private:
    static constexpr qsizetype Full = 0xFFFF;
    QStringList m_cells; // as the database gave them
    QStringList m_texts; // as the row object holds them
    QHash<QString, int> m_numbers;
    int m_last[2] = {-1, -1};
};

// What a row keeps of its TGridObject: small enough to sit inside the row's
// QVariant, so a long list makes no allocation per row for its objects. The
// table tag follows from the family, the status is a number in ListStatuses.
struct EventRowKey
{
    qint32 RecordId = 0;
    qint32 RatingId = 0;
    quint16 Status = 0;
    quint8 EventTypeCode = 0;
    quint8 Family = 0;
};

} // namespace

Q_DECLARE_TYPEINFO(EventRowKey, Q_PRIMITIVE_TYPE);

namespace {

// The grid row of the current result row of a family's statement: its 14
// texts, its row object and the type picture in the second column.
Platform::GridRow buildRow(EventFamily family, const QString &tableTag, const TKAVIQuery &q,
                           bool showDeleted, Platform::GridTextStore &store)
{
    RowTexts t;
    TGridObject o;
    int statusNumber = -1;
    auto status = [&](int n) {
        const QStringView cell = t.cell(q, n);
        statusNumber = ListStatuses::instance().numberOf(
            cell, [&] { return cell.isEmpty() ? QString(QLatin1String("")) : q.ColumnString(n); });
        return statusNumber >= 0 ? ListStatuses::instance().text(statusNumber) : q.ColumnString(n);
    };
    HoldUp held;
    switch (family) {
    case EventFamily::Audit: {
        o.RecordId = q.ColumnInteger(4);
        o.EventTypeCode = 9;
        o.StatusText = status(2);
        o.RatingId = q.ColumnInteger(9);
        const QStringView auditee = t.cell(q, 5), action = t.cell(q, 6), approval = t.cell(q, 7);
        t.column(0, q, 1);
        t.set(3, internalText(t.cell(q, 10)));
        t.column(6, q, 8);
        t.column(7, q, 3);
        t.column(12, q, 11);
        HoldUp inProgress;
        if (auditee.isEmpty() || action.isEmpty())
            inProgress = {QStringLiteral("Auditee"), auditee};
        else if (approval.isEmpty())
            inProgress = {QStringLiteral("Action Person"), action};
        else
            inProgress = {QStringLiteral("Approval Manager"), approval};
        held = holdUp(o.StatusText, auditee, inProgress);
        break;
    }
    case EventFamily::Complaint: {
        o.RecordId = q.ColumnInteger(9);
        o.EventTypeCode = 1;
        o.StatusText = status(2);
        o.RatingId = q.ColumnInteger(14);
        const QStringView investigator = t.cell(q, 12);
        t.column(0, q, 1);
        t.set(3, internalText(t.cell(q, 3)));
        t.column(4, q, 15);
        t.column(5, q, 16);
        t.set(6, personText(t.cell(q, 4), t.cell(q, 5), t.cell(q, 6)));
        t.column(7, q, 7);
        t.column(8, q, 13);
        t.column(9, q, 8);
        t.column(12, q, 17);
        held = holdUp(o.StatusText, investigator,
                      officialOrInvestigator("Official In Charge", t.cell(q, 10), investigator));
        break;
    }
    case EventFamily::Incident: {
        o.RecordId = q.ColumnInteger(9);
        o.EventTypeCode = q.ColumnInteger(2);
        o.StatusText = status(3);
        o.RatingId = q.ColumnInteger(12);
        const QStringView investigator = t.cell(q, 11);
        t.column(0, q, 1);
        t.set(3, internalText(t.cell(q, 4)));
        t.set(6, personText(t.cell(q, 5), t.cell(q, 6), t.cell(q, 7)));
        t.column(7, q, 8);
        t.column(9, q, 14);
        t.column(12, q, 13);
        held = holdUp(o.StatusText, investigator,
                      officialOrInvestigator("Official in Charge", t.cell(q, 10), investigator));
        break;
    }
    case EventFamily::TheftLoss: {
        o.RecordId = q.ColumnInteger(8);
        o.EventTypeCode = 8;
        o.StatusText = status(2);
        o.RatingId = q.ColumnInteger(14);
        const QStringView official = t.cell(q, 9), area = t.cell(q, 10), branch = t.cell(q, 11),
                          investigator = t.cell(q, 13);
        t.column(0, q, 1);
        t.set(3, internalText(t.cell(q, 3)));
        t.set(6, personText(t.cell(q, 4), t.cell(q, 5), t.cell(q, 6)));
        t.column(7, q, 7);
        t.column(12, q, 15);
        HoldUp inProgress;
        if (official.isEmpty())
            inProgress = {QStringLiteral("Investigator"), investigator};
        else if (area.isEmpty())
            inProgress = {QStringLiteral("Official in Charge"), official};
        else if (branch.isEmpty())
            inProgress = {QStringLiteral("Area Manager"), area};
        else
            inProgress = {QStringLiteral("Branch Manager"), branch};
        held = holdUp(o.StatusText, investigator, inProgress);
        break;
    }
    case EventFamily::Maintenance: {
        o.RecordId = q.ColumnInteger(6);
        o.EventTypeCode = 11;
        o.StatusText = status(2);
        o.RatingId = q.ColumnInteger(9);
        const QStringView investigator = t.cell(q, 8);
        t.column(0, q, 1);
        t.set(3, QStringLiteral("Internal"));
        t.column(4, q, 11);
        t.column(5, q, 12);
        t.column(6, q, 3);
        t.column(7, q, 4);
        t.column(9, q, 5);
        t.column(12, q, 10);
        held = holdUp(o.StatusText, investigator,
                      officialOrInvestigator("Official In Charge", t.cell(q, 7), investigator));
        break;
    }
    }
    t.set(2, showDeleted ? QStringLiteral("DELETED") : o.StatusText);
    t.set(10, held.role);
    t.put(11, held.person);
    t.set(13, QStringLiteral("Not calculated"));
    Platform::GridRow row(t.view.data(), qsizetype(t.view.size()), store);
    // A type code read from the database that a byte cannot hold keeps the
    // whole object.
    if (statusNumber >= 0 && o.EventTypeCode >= 0 && o.EventTypeCode <= 0xFF) {
        row.data = QVariant::fromValue(EventRowKey{o.RecordId, o.RatingId, quint16(statusNumber),
                                                   quint8(o.EventTypeCode), quint8(family)});
    } else {
        o.TableTag = tableTag;
        row.data = QVariant::fromValue(std::move(o));
    }
    return row;
}

// The value data holds when it is a T, else null.
template <class T> const T *heldAs(const QVariant &data)
{
    return data.metaType() == QMetaType::fromType<T>() ? static_cast<const T *>(data.constData())
                                                       : nullptr;
}

// The type code of a row's object; none for a row without one.
std::optional<int> EventTypeCodeOf(const QVariant &data)
{
    if (const auto *key = heldAs<EventRowKey>(data))
        return key->EventTypeCode;
    if (const auto *object = heldAs<TGridObject>(data))
        return object->EventTypeCode;
    return std::nullopt;
}

} // namespace

EventListLookups ResolveEventListLookups(const EventListFilter &filter, int *statements)
{
    EventListLookups lookups;
    TKAVIQuery &q = *DataWrapper->Queries[1];
    auto code = [&](const char *sql, const QString &description) {
        const QString found = q.FirstString(QLatin1String(sql), {description});
        if (statements)
            ++*statements;
        return found;
    };
    if (!filter.LocationDescription.isEmpty())
        lookups.LocationCode = code("SELECT * FROM M_LOCATION WHERE RTRIM(Description) = ?",
                                    filter.LocationDescription);
    if (!filter.ClassificationDescription.isEmpty())
        lookups.ClassificationCode =
            code("SELECT * FROM M_PROBLEMDESC WHERE RTRIM(ProblemDesc) = ?",
                 filter.ClassificationDescription);
    if (!filter.CaseNumberText.isEmpty())
        lookups.CasePattern = TypedFilter::containsPattern(filter.CaseNumberText);
    // An empty manager code would pick up the sites nobody manages, and an
    // empty investigator code the events nobody was named on: both match nothing.
    if (filter.SiteManagerView && !filter.UserCode.trimmed().isEmpty()) {
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_SITE WHERE SITEMANAGER = ?"));
        q.PrepareParams();
        q.BindString(1, filter.UserCode);
        q.Execute();
        if (statements)
            ++*statements;
        for (int site = 0; site < MaxManagedSites && q.Fetch(); ++site) {
            const QString investigator = q.ColumnString(5);
            if (!investigator.trimmed().isEmpty())
                lookups.Investigators << investigator;
        }
    }
    return lookups;
}

QList<EventFamily> AdmittedFamilies(int eventTypeFilter)
{
    QList<EventFamily> families;
    const int f = eventTypeFilter;
    if (f == 0 || f == 9)
        families << EventFamily::Audit;
    if (f == 0 || f == 1)
        families << EventFamily::Complaint;
    if (f == 0 || (f >= 2 && f <= 7) || f == 10)
        families << EventFamily::Incident;
    if (f == 0 || f == 8)
        families << EventFamily::TheftLoss;
    if (f == 0 || f == 10)
        families << EventFamily::Maintenance;
    return families;
}

EventStatement BuildEventStatement(EventFamily family, const EventListFilter &filter,
                                   const EventListLookups &lookups)
{
    const FamilyText &text = familyText(family);
    const QString p = QLatin1String(text.prefix);
    EventStatement s;
    s.Family = family;
    QString sql = QLatin1String(text.select) + QStringLiteral("WHERE ") +
                  ownerClause(text, filter, lookups, s.Values);
    if (filter.ShowDeleted)
        sql += QStringLiteral(" AND %1ISDEL = 'Y'").arg(p);
    else
        sql += QStringLiteral(" AND (%1ISDEL = 'N' OR %1ISDEL = '')").arg(p);
    if (filter.FilterModeZoneSite) {
        sql += QStringLiteral(" AND %1REGION = ? AND %1SITE = ?").arg(p);
        s.Values << bound(filter.FilterZone) << bound(filter.FilterSite);
    }
    if (filter.FilterModeZone) {
        sql += QStringLiteral(" AND %1REGION = ?").arg(p);
        s.Values << bound(filter.FilterZone);
    }
    sql += statusClause(p + QStringLiteral("STATUS"), filter.Status);
    if (filter.UseDates) {
        sql += QStringLiteral(" AND %1 >= ? AND %1 <= ?").arg(QLatin1String(text.date));
        s.Values << bound(filter.DateFrom) << bound(filter.DateTo);
    }
    if (!lookups.CasePattern.isEmpty()) {
        sql += QStringLiteral(" AND ") + TypedFilter::likeClause(QLatin1String(text.caseNo));
        s.Values << lookups.CasePattern;
    }
    if (text.location && !lookups.LocationCode.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(text.location));
        s.Values << lookups.LocationCode;
    }
    if (text.classification && !lookups.ClassificationCode.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(text.classification));
        s.Values << lookups.ClassificationCode;
    }
    s.Sql = sql + QLatin1String(text.order);
    return s;
}

QList<EventStatement> BuildEventStatements(const EventListFilter &filter,
                                           const EventListLookups &lookups)
{
    QList<EventStatement> statements;
    for (EventFamily family : AdmittedFamilies(filter.EventTypeFilter))
        statements << BuildEventStatement(family, filter, lookups);
    return statements;
}

const QList<QPixmap> &EventTypeImages()
{
    // One small badge per type code: a coloured disc with the code's letter.
    static const QList<QPixmap> images = [] {
        struct Look
        {
            QColor colour;
            const char *letter;
        };
        const Look looks[] = {
            {QColor(0, 102, 204), "C"},  {QColor(0, 153, 0), "F"},  {QColor(255, 128, 0), "N"},
            {QColor(204, 153, 0), "M"},  {QColor(204, 0, 0), "D"},  {QColor(102, 51, 153), "V"},
            {QColor(0, 128, 128), "E"},  {QColor(64, 64, 64), "T"}, {QColor(153, 0, 153), "A"},
            {QColor(153, 102, 51), "P"}, {QColor(0, 76, 153), "W"},
        };
        QList<QPixmap> list;
        for (const Look &look : looks) {
            QPixmap pixmap(16, 16);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(look.colour);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(1, 1, 14, 14);
            QFont font = painter.font();
            font.setPixelSize(10);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QLatin1String(look.letter));
            painter.end();
            list << pixmap;
        }
        return list;
    }();
    return images;
}

QPixmap EventTypePicture(int typeCode)
{
    const QList<QPixmap> &images = EventTypeImages();
    return typeCode >= 1 && typeCode <= images.size() ? images.at(typeCode - 1) : QPixmap();
}

void SetUpEventGrid(Platform::RowGrid *grid)
{
    grid->setHeadings(EventListHeadings());
    Platform::setDesignColumnWidths(grid,
                                    {90, 20, 82, 49, 64, 60, 101, 68, 89, 44, 53, 70, 70, 276});
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Platform::setDesignRowHeight(grid, 18);
    // The type picture on yellow, drawn from the row object, so that the
    // rows need not carry it.
    grid->setColumnLook(1, [](const QVariant &data) {
        const std::optional<int> code = EventTypeCodeOf(data);
        if (!code)
            return Platform::GridRow::Look();
        return Platform::GridRow::Look{1, EventTypePicture(*code), PictureBackground};
    });
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->setSortOnHeadingClick(true);
    grid->clearRows();
}

TGridObject GridObjectOf(const Platform::RowGrid *grid, int row)
{
    const QVariant data = grid->rowData(row);
    if (const auto *key = heldAs<EventRowKey>(data)) {
        TGridObject o;
        o.RecordId = key->RecordId;
        o.EventTypeCode = key->EventTypeCode;
        o.RatingId = key->RatingId;
        o.TableTag = EventFamilyInfo(EventFamily(key->Family)).TableTag;
        o.StatusText = ListStatuses::instance().text(key->Status);
        return o;
    }
    return data.value<TGridObject>();
}

EventRefreshResult RefreshEventGrid(Platform::RowGrid *grid, const EventListFilter &filter)
{
    EventRefreshResult result;
    // Painting between chunks runs timers and posted events; a refresh asked
    // for meanwhile would empty the grid under this one.
    static bool running = false;
    if (running)
        return result;
    running = true;
    struct Done
    {
        bool &flag;
        ~Done() { flag = false; }
    };
    const Platform::BusyWait wait;
    Done done{running};

    const EventListLookups lookups = ResolveEventListLookups(filter, &result.Statements);
    // The list shown stays until the first row comes, and comes back when a
    // statement fails: a failed refresh leaves it as it was.
    bool cleared = false;
    Platform::GridRows previous;
    auto clearOnce = [&] {
        if (!cleared) {
            previous = grid->takeRows();
            // A refresh mostly lists about as many rows as the last one.
            grid->reserveRows(int(previous.size()));
        }
        cleared = true;
    };
    struct Restore
    {
        Platform::RowGrid *grid;
        bool &cleared;
        Platform::GridRows &previous;
        bool done = false;
        ~Restore()
        {
            if (cleared && !done)
                grid->restoreRows(std::move(previous));
        }
    } restore{grid, cleared, previous};
    TKAVIQuery &q = *DataWrapper->Queries[1];
    Platform::GridTextStore store; // the rows' texts
    // Rows reach the screen a quarter of a second at a time: a long list shows
    // as it comes and the window is painted, yet each insertion into the view
    // carries many rows.
    QElapsedTimer sinceShown;
    sinceShown.start();
    for (const EventStatement &statement : BuildEventStatements(filter, lookups)) {
        q.CloseQuery();
        q.SetSQLText(statement.Sql);
        q.PrepareParams();
        q.BindValues(statement.Values);
        ++result.Statements;
        // Looked up once a statement, not once a row.
        const QString &tableTag = EventFamilyInfo(statement.Family).TableTag;
        q.ExecuteEach([&] {
            if (!passesSubType(statement.Family, q, filter))
                return true;
            // The rows are built in the grid, behind the rows shown; a
            // failing statement puts the list back as it was.
            clearOnce();
            grid->stageRow(buildRow(statement.Family, tableTag, q, filter.ShowDeleted, store));
            // The clock is read once per chunk's worth of rows.
            if (++result.Rows % ChunkRows == 0 && sinceShown.elapsed() >= 250) {
                grid->showStagedRows();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                sinceShown.restart();
            }
            return true;
        });
        clearOnce();
        q.CloseQuery();
    }
    grid->showStagedRows();
    restore.done = true;
    return result;
}
