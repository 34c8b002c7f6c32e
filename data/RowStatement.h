#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

// One UPDATE or INSERT written from column-value pairs, so that each column
// and its value stand together on one line of the caller's code: a value can
// never slide into its neighbour's column, and a column named twice or not at
// all is caught when the statement is built, not in the stored row.
//
//   KRowStatement::Update("M_COMPLAINT")
//       .set("ComplainantTel", r.ComplainantTel)
//       .set("ComplainenCell", r.ComplainenCell)
//       .where("COMPLAINT_ID", r.Id);
//
// The text keeps the column order of the calls and uses "?" markers, the
// form the query wrapper prepares; values() lists the bound values in the
// same order (the WHERE values last).
class KRowStatement
{
public:
    static KRowStatement Update(const QString &table);
    static KRowStatement Insert(const QString &table);
    // A block of columns several statements share, for set(block) below; it
    // is no statement of its own (sql() refuses it).
    static KRowStatement Columns();

    // Throws KDbError when the column is already set.
    KRowStatement &set(const QString &column, const QVariant &value);
    // A value the save writes whatever the user did (the "N" of a yes/no
    // left unticked, a text always written empty), set as set() does: where
    // the column is still NULL, a save writes it even when untouched (see
    // KRowSnapshot::Merge).
    KRowStatement &setDefinite(const QString &column, const QVariant &value);
    // UPDATE only: column=COALESCE(column, ?), the value landing only where
    // the column is still NULL when the statement runs.
    KRowStatement &setIfNull(const QString &column, const QVariant &value);
    // UPDATE only: column=(select), a value the database works out from its
    // stored rows when the statement runs (a total of child rows), its "?"
    // markers bound to selectValues. shown is what the screen shows for it,
    // what value() gives: a save compares screens with it, never with what
    // is stored, and always writes the column (see KRowSnapshot::Merge).
    KRowStatement &setSelected(const QString &column, const QString &select,
                               const QVariantList &selectValues, const QVariant &shown);
    // Sets every column of block, in its order, as set() and setDefinite()
    // one by one do.
    KRowStatement &set(const KRowStatement &block);
    // UPDATE only: the key columns, joined by AND.
    KRowStatement &where(const QString &column, const QVariant &value);

    // Throws KDbError for a statement without columns, or an UPDATE without
    // a key (it would change every row).
    QString sql() const;
    QVariantList values() const;

    QString table() const { return m_table; }
    QStringList columns() const { return m_columns; }
    QStringList keys() const { return m_keys; }
    QVariantList keyValues() const { return m_keyValues; }
    bool isUpdate() const { return m_kind == Kind::Update; }
    // The value set for a column (case-insensitive); invalid when not set.
    QVariant value(const QString &column) const;
    bool isDefinite(const QString &column) const;
    // Whether the column is set by setSelected.
    bool isSelected(const QString &column) const;
    // A block of the one column as this statement sets it, for set(block).
    KRowStatement columnBlock(const QString &column) const;

private:
    enum class Kind { Update, Insert, Columns };
    KRowStatement(Kind kind, const QString &table);
    qsizetype indexOf(const QString &column) const;

    Kind m_kind;
    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
    QStringList m_definite; // as set
    QStringList m_ifNull;   // as set
    struct Selected
    {
        QString Select;
        QVariantList Values;
    };
    QHash<QString, Selected> m_selected; // by column as set
    QStringList m_keys;
    QVariantList m_keyValues;
};

class TKAVIQuery;

// The current row of a query read by column name (any letter case), so a
// value is never taken from its neighbour's position. A name the result does
// not hold is an error (KDbError), not an empty value.
class KRowReader
{
public:
    // overlay: upper-case column name -> the value read in place of the stored one.
    explicit KRowReader(const TKAVIQuery &query, const QHash<QString, QVariant> &overlay = {});

    QString text(const QString &column) const;
    int integer(const QString &column) const;

private:
    int index(const QString &column) const;

    const TKAVIQuery &m_query;
    QHash<QString, int> m_columns; // upper-case name -> 1-based column
    QHash<QString, QVariant> m_overlay;
};

// While one lives, ReadRowByKey reads the rows keyColumn = id with the given
// values ("TABLE.COLUMN" in capitals) in place of the stored ones: a record
// loaded afresh that keeps what its user changed on the screen.
class KRowOverlay
{
public:
    KRowOverlay(const QString &keyColumn, int id, const QHash<QString, QVariant> &values);
    ~KRowOverlay();
    KRowOverlay(const KRowOverlay &) = delete;
    KRowOverlay &operator=(const KRowOverlay &) = delete;

    // The columns of table replaced while reading its row keyColumn = id.
    static QHash<QString, QVariant> For(const QString &table, const QString &keyColumn, int id);

private:
    QString m_keyColumn;
    int m_id;
    QHash<QString, QVariant> m_values;
    KRowOverlay *m_previous;
};

// Runs SELECT * FROM table WHERE keyColumn = id on q and hands its first row
// to read; false when there is none. The statement is ended either way.
bool ReadRowByKey(TKAVIQuery &q, const QString &table, const QString &keyColumn, int id,
                  const std::function<void(const KRowReader &)> &read);
