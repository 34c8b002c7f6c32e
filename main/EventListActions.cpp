#include "main/EventListActions.h"

#include "data/DataMod.h"
#include "main/EventList.h"
#include "platform/grid/rowgrid.h"
#include "services/Ratings.h"

bool FlagEventDeleted(int typeCode, int recordId)
{
    QString sql;
    switch (typeCode) {
    case 1:
        sql = QStringLiteral("UPDATE M_COMPLAINT SET ISDEL='Y' WHERE COMPLAINT_ID=? ");
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
        sql = QStringLiteral("UPDATE M_INSIDENT1 SET ISDEL='Y' WHERE INSIDENT_ID=? ");
        break;
    case 8:
        sql = QStringLiteral("UPDATE M_INSURANCE1 SET ISDEL='Y' WHERE INSURANCE_ID=? ");
        break;
    case 9:
        sql = QStringLiteral("UPDATE M_AUDIT SET ISDEL='Y' WHERE AUDIT_ID=? ");
        break;
    case 11:
        sql = QStringLiteral("UPDATE M_RD_MAINT_1 SET ISDEL='Y' WHERE MAINT_ID=? ");
        break;
    default:
        return false;
    }
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    q.BindInteger(1, recordId);
    q.Execute();
    return true;
}

int FillRatingStatus(Platform::RowGrid *grid)
{
    int changed = 0;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const TGridObject object = GridObjectOf(grid, row);
        if (object.RecordId == 0)
            continue;
        const QString text =
            EventHoursText(object.RecordId, object.RatingId, object.TableTag, object.StatusText);
        if (text.isEmpty())
            continue;
        grid->setText(row, 13, text);
        ++changed;
    }
    return changed;
}

bool UserMayViewAllEvents(const QString &userCode)
{
    return DataWrapper->Queries[0]->FirstString(
               QStringLiteral("SELECT ViewAllEvents FROM K_USER_V4 WHERE THEUSERID=? "),
               {userCode}) == QLatin1String("Y");
}
