#pragma once

#include <QString>
#include <QVariantList>

class TKAVIQuery;

// Reads and writes that keep a rule across the nodes of a multi-primary
// cluster, where a key lock holds on one node only ("at most one open job
// asked about", "an artisan on a job once"). Elsewhere they read and write
// nothing more than the statement itself: the key lock already holds.

// The first integer of a SELECT that has to see every workstation's stored
// rows (a count that decides whether to write): on a cluster node it is read
// once the node has applied what the cluster committed before, elsewhere as
// TKAVIQuery::FirstInteger reads it.
int CaughtUpInteger(TKAVIQuery &q, const QString &sql, const QVariantList &values = {});

// Inside a transaction on a cluster node: writes the row of table whose
// integer keyColumn is key and leaves it as it was, so that a transaction of
// another node that writes it too conflicts with this one when they commit:
// the cluster aborts one of them, which is run again and reads what the
// other stored. A write that leaves every value as it is would not do: the
// node replicates no such row, and nothing conflicts.
void WriteSharedRow(TKAVIQuery &q, const QString &table, const QString &keyColumn, int key);
