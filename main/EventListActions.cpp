/*
 * Acts on the event list's database rows and on its grid without needing the window. A type code
 * is turned into its event family, and the family supplies the table and key column for the delete
 * flag. The grid part reads the row object that each data row carries and works out the hours-left
 * text from it. The statements written here run on Queries[0], while the list itself is filled on
 * Queries[1].
 */
#include "main/EventListActions.h"

#include "data/DataMod.h"
#include "data/Retry.h"
#include "main/EventList.h"
#include "platform/grid/rowgrid.h"
#include "services/EventFamilies.h"
#include "services/Ratings.h"

bool FlagEventDeleted(int typeCode, int recordId)
{
    const TEventFamilyInfo *family = EventFamilyOfType(typeCode);
    if (!family)
        return false;
    // Table and column names cannot be bound as values, so they come from the family table into
    // the text; the record id is bound.
    const QString sql = QStringLiteral("UPDATE %1 SET ISDEL='Y' WHERE %2=? ")
                            .arg(family->MainTable, family->KeyColumn);
    TKAVIQuery &q = *DataWrapper->Queries[0];
    TKAVIConnection &connection = *q.ExecConnection;
    // The whole transaction is inside the lambda, so each run begins its own and binds afresh.
    // Setting the flag a second time leaves the same row.
    RunRetried(connection, [&] {
        KTransaction transaction(connection);
        q.CloseQuery();
        q.SetSQLText(sql);
        q.PrepareParams();
        q.BindInteger(1, recordId);
        q.Execute();
        q.CloseQuery();
        // Nothing clears the flag: the row found flagged after a lost answer
        // tells that the flag is stored.
        connection.AddCommitWitness({family->MainTable,
                                     {family->KeyColumn, QStringLiteral("ISDEL")},
                                     {recordId, QStringLiteral("Y")}});
        transaction.Commit();
    });
    return true;
}

QString FlagAnswerLostText(const KDbError &error)
{
    return error.kind() == KDbError::Kind::NotStored
               ? QStringLiteral("The event was not flagged as deleted: the database server's "
                                "answer was lost, and the flag is not in the database.")
               : QStringLiteral("It is not known whether the event was flagged as deleted: ") +
                     error.unknownWhy() +
                     QStringLiteral(". The event list shows whether it was flagged; flagging it "
                                    "again does no harm.");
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
    // A user code without a row must not give "Y", so it counts as no.
    return DataWrapper->Queries[0]->FirstString(
               QStringLiteral("SELECT ViewAllEvents FROM K_USER_V4 WHERE THEUSERID=? "),
               {userCode}) == QLatin1String("Y");
}
