#include "data/ClusterRows.h"

#include "data/DataMod.h"

int CaughtUpInteger(TKAVIQuery &q, const QString &sql, const QVariantList &values)
{
    TKAVIConnection &connection = *q.ExecConnection;
    return q.FirstInteger(
        (connection.OnCluster() ? connection.Dialect().ClusterCausalRead() : QString()) + sql,
        values);
}

void WriteSharedRow(TKAVIQuery &q, const QString &table, const QString &keyColumn, int key)
{
    if (!q.ExecConnection->OnCluster())
        return;
    // The key to another value and back: each step is a real change, so both
    // are replicated and certified, and the row ends as it began. -1 - key
    // is never key itself, and no key the program hands out is negative.
    const QString flip = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + keyColumn +
                         QStringLiteral(" = -1 - ") + keyColumn + QStringLiteral(" WHERE ") +
                         keyColumn + QStringLiteral(" = ?");
    q.ExecuteSql(flip, {key});
    q.ExecuteSql(flip, {-1 - key});
    q.CloseQuery();
}
