#pragma once

#include "data/DataMod.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The stored rows of one record, column by column, as a screen read them.
// A save compares the columns it writes with the same rows read again inside
// its transaction, so that a change another workstation made meanwhile is
// noticed instead of being overwritten with what this screen still shows.
class KRowSnapshot
{
public:
    struct Change
    {
        QString Table;
        QString Column;
        QVariant Loaded; // null for NULL or a missing row
        QVariant Now;
    };

    // Reads the row keyColumn = id of each table (again, when already read).
    // With lock, inside a transaction, the rows stay this writer's until it
    // ends: FOR UPDATE on MariaDB, UPDLOCK on SQL Server; the embedded
    // database's immediate transaction already holds the whole file.
    void Read(TKAVIQuery &q, const QStringList &tables, const QString &keyColumn, int id,
              bool lock = false);
    void Clear() { m_rows.clear(); }
    // A column the screen itself stored outside a save (value as text).
    void Stored(const QString &table, const QString &column, const QString &value);

    bool Has(const QString &table) const;
    QStringList Tables() const;
    QString KeyColumn() const { return m_keyColumn; }
    int Id() const { return m_id; }

    // The columns among written of table whose stored value differs in now.
    QList<Change> Changed(const KRowSnapshot &now, const QString &table,
                          const QStringList &written) const;

private:
    struct Row
    {
        bool Exists = false;
        QHash<QString, QVariant> Columns; // upper-case name -> text, or null
    };
    QVariant value(const QString &table, const QString &column) const;

    QHash<QString, Row> m_rows; // upper-case table name
    QStringList m_tables;       // as first named
    QString m_keyColumn;
    int m_id = 0;
};

// A save refused because another workstation changed, since the screen read
// them, columns the save would write. Nothing of the save is stored; what()
// names each such column with its value then and now.
class KChangedMeanwhile : public KDbError
{
public:
    explicit KChangedMeanwhile(const QList<KRowSnapshot::Change> &changes);
    QList<KRowSnapshot::Change> Changes;

    // "Station: "Depot A" → "Depot B"", one line per column.
    static QString Describe(const QList<KRowSnapshot::Change> &changes);
};
