/*
 * Finds and describes events across the family tables, either a parent by its own record ID or the
 * children that hold that ID as their parent. Both public routines walk the families from
 * linkedFamilies(), run one statement for each through runById and turn its rows into text with
 * typeText. All of this shares Queries[2], so one family's rows must be read before the next is
 * asked for.
 */
#include "services/LinkedEvents.h"

#include "data/DataMod.h"
#include "platform/grid/grid.h"
#include "services/EventFamilies.h"

namespace {

// The families that can be parents, in the order both routines search: every
// family but maintenance.
QList<const TEventFamilyInfo *> linkedFamilies()
{
    // The list holds pointers to the entries of EventFamilies(), so it is usable only as long as
    // those entries live.
    QList<const TEventFamilyInfo *> families;
    for (const TEventFamilyInfo &family : EventFamilies()) {
        if (family.Family != EventFamily::Maintenance)
            families << &family;
    }
    return families;
}

// Key and status, and an incident's type, of the family's rows whose column
// (the key or Parent_ID) is id.
TKAVIQuery &runById(const TEventFamilyInfo &family, const QString &column, int id)
{
    // ComplaintType is selected for incidents only and is then column 3; key and status are
    // columns 1 and 2 for each family. Table and column names cannot be bound, so they are put
    // into the text, while the ID is bound.
    const bool incident = family.Family == EventFamily::Incident;
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT %1, STATUS%2 FROM %3 WHERE %4 = ? ")
                     .arg(family.KeyColumn,
                          incident ? QStringLiteral(", ComplaintType") : QString(),
                          family.MainTable, column));
    q.PrepareParams();
    q.BindInteger(1, id);
    q.Execute();
    return q;
}

QString typeText(const TEventFamilyInfo &family, const TKAVIQuery &q)
{
    if (family.Family == EventFamily::Incident)
        return IncidentTypeText(q.ColumnInteger(3));
    // Outside incidents the first type code speaks for the whole family, so such a family needs at
    // least one code, and that code needs texts.
    const TEventTypeTexts *t = EventTypeTextsOf(family.TypeCodes.constFirst());
    return QString::fromLatin1(t->LinkedText);
}

} // namespace

QString IncidentTypeText(int complaintType)
{
    const TEventTypeTexts *t = EventTypeTextsOf(complaintType);
    // A code that belongs to another family gives an empty text too, not that family's text.
    if (!t || t->Family != EventFamily::Incident)
        return QString();
    return QString::fromLatin1(t->LinkedText);
}

QString DescribeParentEvent(int parentId)
{
    for (const TEventFamilyInfo *family : linkedFamilies()) {
        TKAVIQuery &q = runById(*family, family->KeyColumn, parentId);
        if (!q.Fetch())
            continue;
        // The first family that holds the ID ends the search. For ID 57 with status OPEN and a
        // type text T the result is "57, T, OPEN"; with no type text it is "57OPEN".
        const QString type = typeText(*family, q);
        // An incident of no known type has always read "<id><status>".
        const QString middle =
            type.isEmpty() ? QString() : QStringLiteral(", ") + type + QStringLiteral(", ");
        return QString::number(parentId) + middle + q.ColumnString(2);
    }
    return QString();
}

void FillSpawnedEventsGrid(Platform::Grid *grid, int parentId)
{
    grid->clearRows();
    grid->setHeadings(
        {QStringLiteral("Event ID"), QStringLiteral("Type"), QStringLiteral("Status")});
    for (const TEventFamilyInfo *family : linkedFamilies()) {
        TKAVIQuery &q = runById(*family, QStringLiteral("PARENT_ID"), parentId);
        while (q.Fetch()) {
            const int id = q.ColumnInteger(1);
            const int row = grid->appendRow();
            grid->setValue(row, 0, id);
            // The type is worked out for each row, since incidents in one result can differ in
            // ComplaintType.
            grid->setText(row, 1, typeText(*family, q));
            grid->setText(row, 2, q.ColumnString(2));
            grid->setRowData(row, id);
        }
    }
}
