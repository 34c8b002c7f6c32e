#include "services/LinkedEvents.h"

#include "data/DataMod.h"
#include "platform/grid/grid.h"

namespace {

struct Family
{
    const char *describe; // by record ID
    const char *children; // by Parent_ID
    const char *typeText; // empty: by ComplaintType
};

// The order in which both routines search.
const Family families[] = {
    {"SELECT AUDIT_ID, STATUS FROM M_AUDIT WHERE AUDIT_ID = ? ",
     "SELECT AUDIT_ID, STATUS FROM M_AUDIT WHERE PARENT_ID = ? ", "Audit Finding"},
    {"SELECT COMPLAINT_ID, STATUS FROM M_COMPLAINT WHERE COMPLAINT_ID = ? ",
     "SELECT COMPLAINT_ID, STATUS FROM M_COMPLAINT WHERE PARENT_ID = ? ", "Complaint"},
    {"SELECT INSIDENT_ID, STATUS, ComplaintType FROM M_INSIDENT1 WHERE INSIDENT_ID = ? ",
     "SELECT INSIDENT_ID, STATUS, ComplaintType FROM M_INSIDENT1 WHERE PARENT_ID = ? ", ""},
    {"SELECT INSURANCE_ID, STATUS FROM M_INSURANCE1 WHERE INSURANCE_ID = ? ",
     "SELECT INSURANCE_ID, STATUS FROM M_INSURANCE1 WHERE PARENT_ID = ? ", "Theft/Loss"},
};

TKAVIQuery &runById(const char *sql, int id)
{
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    q.SetSQLText(QString::fromLatin1(sql));
    q.PrepareParams();
    q.BindInteger(1, id);
    q.Execute();
    return q;
}

QString typeText(const Family &family, const TKAVIQuery &q)
{
    if (*family.typeText)
        return QString::fromLatin1(family.typeText);
    return IncidentTypeText(q.ColumnInteger(3));
}

} // namespace

QString IncidentTypeText(int complaintType)
{
    switch (complaintType) {
    case 2:
        return QStringLiteral("First Aid");
    case 3:
        return QStringLiteral("Non Disabling Injury");
    case 4:
        return QStringLiteral("Near Miss");
    case 5:
        return QStringLiteral("Disabling Injury");
    case 6:
        return QStringLiteral("Motor Vehicle Accident");
    case 7:
        return QStringLiteral("Environment Damage");
    case 10:
        return QStringLiteral("Property Damage");
    default:
        return QString();
    }
}

QString DescribeParentEvent(int parentId)
{
    for (const Family &family : families) {
        TKAVIQuery &q = runById(family.describe, parentId);
        if (!q.Fetch())
            continue;
        const QString type = typeText(family, q);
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
    for (const Family &family : families) {
        TKAVIQuery &q = runById(family.children, parentId);
        while (q.Fetch()) {
            const int id = q.ColumnInteger(1);
            const int row = grid->appendRow();
            grid->setValue(row, 0, id);
            grid->setText(row, 1, typeText(family, q));
            grid->setText(row, 2, q.ColumnString(2));
            grid->setRowData(row, id);
        }
    }
}
