#pragma once

#include "data/DataMod.h"
#include "data/RowStatement.h"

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
        QVariant Now;    // theirs
        QVariant Mine;   // what this save would write
    };
    // What a save writes, by "TABLE.COLUMN" in capitals: the values of a
    // save's statements as built from the screen.
    using Written = QHash<QString, QVariant>;
    // The key of a column in Written: "TABLE.COLUMN".
    static QString Key(const QString &table, const QString &column);
    static Written ValuesOf(const QList<KRowStatement> &statements);
    // NULL and an empty text are one value, as are 5 and "5": the save
    // writes "" for what the screen shows empty.
    static bool Same(const QVariant &a, const QVariant &b);
    // How a screen names its columns, by Key(): the captions it shows.
    using Captions = QHash<QString, QString>;
    // "Comments", "Tel": the fields of changes as the screen's captions name
    // them (a column without one by its name in words), each quoted.
    static QString FieldNames(const QList<Change> &changes, const Captions &captions = {});
    static QString FieldName(const Change &change, const Captions &captions = {});

    // Reads the row keyColumn = id of each table (again, when already read).
    // With lock, inside a transaction, the rows stay this writer's until it
    // ends: FOR UPDATE on MariaDB, UPDLOCK on SQL Server; the embedded
    // database's immediate transaction already holds the whole file.
    void Read(TKAVIQuery &q, const QStringList &tables, const QString &keyColumn, int id,
              bool lock = false);
    void Clear() { m_rows.clear(); }

    bool Has(const QString &table) const;
    QString KeyColumn() const { return m_keyColumn; }
    int Id() const { return m_id; }

    // The statements of a save that started from this snapshot, checked
    // against now (the rows read again inside the save's transaction). A
    // column counts as this user's change when mine writes something other
    // than atLoad (what the screen would have written right after the load),
    // and as another workstation's when now holds something other than both
    // this snapshot and atLoad. Only this user's columns are written: any
    // other keeps its stored value, whatever the screen could show of it.
    // Where both changed a column, to different values, it is a conflict
    // (the statements are then of no use). kept gets the columns another
    // workstation changed and this user did not. The columns named in bySave
    // (in capitals), which the save itself sets (a status, its stamps), are
    // written too, but where only another workstation changed them. A
    // column set with setDefinite that nobody changed and that now holds
    // NULL gets its value all the same, as column=COALESCE(column, ?): a
    // value another workstation stores first is never written over. A
    // column set with setSelected is written as it is, never compared. An
    // UPDATE of a loaded table that does not name the event by its key alone,
    // or an INSERT into one, cannot be checked and throws KDbError.
    QList<KRowStatement> Merge(const QList<KRowStatement> &mine, const Written &atLoad,
                               const KRowSnapshot &now, QList<Change> *conflicts,
                               QList<Change> *kept, const QStringList &bySave = {}) const;
    // The loaded tables among the UPDATEs of statements.
    QStringList TablesOf(const QList<KRowStatement> &statements) const;
    QVariant Value(const QString &table, const QString &column) const
    {
        return value(table, column);
    }
    // A column as now stored: after a save, after the screen stored it
    // by itself, or once the user has seen another workstation's value.
    void Set(const QString &table, const QString &column, const QVariant &value);

private:
    struct Row
    {
        bool Exists = false;
        QHash<QString, QVariant> Columns; // upper-case name -> text, or null
    };
    QVariant value(const QString &table, const QString &column) const;

    QHash<QString, Row> m_rows; // upper-case table name
    QString m_keyColumn;
    int m_id = 0;
};

// A save refused because another workstation changed, since the screen read
// them, columns this user changed too. Nothing of the save is stored; what()
// names each such column with their value and this user's.
class KChangedMeanwhile : public KDbError
{
public:
    explicit KChangedMeanwhile(const QList<KRowSnapshot::Change> &changes);
    QList<KRowSnapshot::Change> Changes;

    // "Station": "Depot B" → "Depot C" (theirs, then this user's), one line
    // per column; past maxLines the rest is counted in one line.
    static QString Describe(const QList<KRowSnapshot::Change> &changes,
                            const KRowSnapshot::Captions &captions = {}, int maxLines = 5);
    // The question a refused save asks: what the user was editing ("event",
    // "asset"), the fields both changed, and the action that saves next
    // ("Update", "OK"). Yes takes theirs for those fields, No keeps the
    // user's for the next save, Cancel leaves everything as it is.
    QString TakeTheirsQuestion(const QString &thing, const QString &nextSave,
                               const KRowSnapshot::Captions &captions = {}) const;
};
