#pragma once

#include <QString>
#include <QVariantList>

class TKAVIQuery;

// Reads and writes that keep a rule across the nodes of a multi-primary
// cluster, where a key lock holds on one node only ("at most one open job
// asked about", "an artisan on a job once"). Elsewhere they read and write
// nothing more than the statement itself: the key lock already holds.

// The first integer of a SELECT that should see every workstation's stored
// rows, outside a transaction: on a cluster node it is read once the node
// has applied what the cluster committed before, where the node waits for
// that (not on every connection that has written, which may read at once
// what the node holds);
// elsewhere as TKAVIQuery::FirstInteger reads it. So a rule never rests on
// it alone: the write it decides on writes a shared row first
// (WriteSharedRow) and counts again after it.
int CaughtUpInteger(TKAVIQuery &q, const QString &sql, const QVariantList &values = {});

// Inside a transaction on a cluster node: writes the row of table whose
// integer keyColumn is key and leaves it as it was, so that a transaction of
// another node that writes it too conflicts with this one when they commit:
// the cluster aborts one of them, which is run again and reads what the
// other stored. Written before the reads it guards: a transaction of another
// node applied here before the write is then read, and one applied after it
// conflicts; written after them, one applied in between does neither. A
// write that leaves every value as it is would not do: the node replicates
// no such row, and nothing conflicts.
void WriteSharedRow(TKAVIQuery &q, const QString &table, const QString &keyColumn, int key);
