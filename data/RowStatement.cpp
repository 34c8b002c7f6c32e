/*
 * Builds parameterised UPDATE and INSERT statements from column-value pairs, and reads rows back
 * by column name. The setters fill parallel lists of columns and values and mark special columns
 * by name; sql() and values() later walk those lists in the same order, so each marker meets its
 * value. On the reading side, ReadRowByKey fetches one row and hands it to a callback through a
 * KRowReader, which prefers the values of the innermost live KRowOverlay to the stored ones.
 * Misuse, such as a repeated column or a missing key, throws KDbError.
 */
#include "data/RowStatement.h"

#include "data/DataMod.h"

KRowStatement::KRowStatement(Kind kind, const QString &table) : m_kind(kind), m_table(table)
{}

KRowStatement KRowStatement::Update(const QString &table)
{
    return KRowStatement(Kind::Update, table);
}

KRowStatement KRowStatement::Insert(const QString &table)
{
    return KRowStatement(Kind::Insert, table);
}

KRowStatement KRowStatement::Columns()
{
    return KRowStatement(Kind::Columns, QString());
}

// Each column goes through the setter that matches its mark, so the checks run again for the
// receiving statement: a block with a setIfNull or setSelected column is refused by an INSERT, and
// a column already set throws. The columns before the failing one are then already added.
KRowStatement &KRowStatement::set(const KRowStatement &block)
{
    for (qsizetype i = 0; i < block.m_columns.size(); ++i) {
        const QString &column = block.m_columns.at(i);
        if (block.m_definite.contains(column))
            setDefinite(column, block.m_values.at(i));
        else if (block.m_ifNull.contains(column))
            setIfNull(column, block.m_values.at(i));
        else if (block.m_selected.contains(column))
            setSelected(column, block.m_selected.value(column).Select,
                        block.m_selected.value(column).Values, block.m_values.at(i));
        else
            set(column, block.m_values.at(i));
    }
    return *this;
}

KRowStatement &KRowStatement::setDefinite(const QString &column, const QVariant &value)
{
    set(column, value);
    // Marked only once set has accepted the column. The name is kept in the letter case of
    // m_columns, because the later lookups of marks compare it exactly.
    m_definite << column;
    return *this;
}

KRowStatement &KRowStatement::setIfNull(const QString &column, const QVariant &value)
{
    // A block made by Columns() passes here, as it does not know yet which kind of statement will
    // take it; the check is repeated when the block is set into one.
    if (m_kind == Kind::Insert)
        throw KDbError(
            QStringLiteral("An INSERT into %1 has no stored value to keep.").arg(m_table));
    set(column, value);
    m_ifNull << column;
    return *this;
}

KRowStatement &KRowStatement::setSelected(const QString &column, const QString &select,
                                          const QVariantList &selectValues, const QVariant &shown)
{
    if (m_kind == Kind::Insert)
        throw KDbError(
            QStringLiteral("An INSERT into %1 takes no value worked out by the database.")
                .arg(m_table));
    set(column, shown);
    // The shown value went into m_values, which keeps that list parallel to m_columns. It is never
    // bound: sql() and values() take the select and its own values from here.
    m_selected.insert(column, {select, selectValues});
    return *this;
}

KRowStatement &KRowStatement::set(const QString &column, const QVariant &value)
{
    // Keys are checked as well, so a column cannot stand in both SET and WHERE, whichever of set
    // and where is called first.
    if (m_columns.contains(column, Qt::CaseInsensitive) ||
        m_keys.contains(column, Qt::CaseInsensitive))
        throw KDbError(
            QStringLiteral("The column %1 of %2 is written twice.").arg(column, m_table));
    m_columns << column;
    m_values << value;
    return *this;
}

KRowStatement &KRowStatement::where(const QString &column, const QVariant &value)
{
    // Blocks of columns are refused here along with INSERTs, so only an UPDATE ever holds keys.
    if (m_kind != Kind::Update)
        throw KDbError(QStringLiteral("An INSERT into %1 takes no key.").arg(m_table));
    if (m_keys.contains(column, Qt::CaseInsensitive) ||
        m_columns.contains(column, Qt::CaseInsensitive))
        throw KDbError(QStringLiteral("The key %1 of %2 is named twice.").arg(column, m_table));
    m_keys << column;
    m_keyValues << value;
    return *this;
}

QString KRowStatement::sql() const
{
    if (m_kind == Kind::Columns)
        throw KDbError(QStringLiteral("A block of columns is no statement of its own."));
    if (m_columns.isEmpty())
        throw KDbError(QStringLiteral("No column of %1 is written.").arg(m_table));
    if (m_kind == Kind::Insert) {
        QStringList markers;
        markers.reserve(m_columns.size());
        // One marker per column: columns A and B of table T give INSERT INTO T (A, B) VALUES (?,
        // ?).
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            markers << QStringLiteral("?");
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(m_table, m_columns.join(QLatin1String(", ")), markers.join(QLatin1String(", ")));
    }
    if (m_keys.isEmpty())
        throw KDbError(QStringLiteral("The UPDATE of %1 names no key.").arg(m_table));
    QStringList sets;
    sets.reserve(m_columns.size());
    // The three forms are A=COALESCE(A, ?), A=(select) and A=?. The first and last hold one
    // marker, while a select brings as many as its own text has; values() must follow the same
    // choice.
    for (const QString &column : m_columns)
        sets << (m_ifNull.contains(column) ? QStringLiteral("%1=COALESCE(%1, ?)").arg(column)
                 : m_selected.contains(column)
                     ? QStringLiteral("%1=(%2)").arg(column, m_selected.value(column).Select)
                     : column + QLatin1String("=?"));
    QStringList keys;
    for (const QString &key : m_keys)
        keys << key + QLatin1String("=?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(m_table, sets.join(QLatin1String(", ")), keys.join(QLatin1String(" AND ")));
}

QVariantList KRowStatement::values() const
{
    if (m_selected.isEmpty())
        return m_values + m_keyValues;
    // For SET A=?, B=(a select with two markers) WHERE K=?, the list is A's value, the select's
    // two values, then K's: four values for four markers. A select without markers adds nothing,
    // and B's shown value is left out.
    QVariantList values;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const auto selected = m_selected.constFind(m_columns.at(i));
        if (selected != m_selected.cend())
            values << selected->Values;
        else
            values << m_values.at(i);
    }
    return values + m_keyValues;
}

qsizetype KRowStatement::indexOf(const QString &column) const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant KRowStatement::value(const QString &column) const
{
    const qsizetype i = indexOf(column);
    // A column set to NULL and one not set both read as null here; columns() tells them apart.
    return i < 0 ? QVariant() : m_values.at(i);
}

bool KRowStatement::isDefinite(const QString &column) const
{
    // The index turns the caller's letter case into the name as set, which is how the marks are
    // stored.
    const qsizetype i = indexOf(column);
    return i >= 0 && m_definite.contains(m_columns.at(i));
}

bool KRowStatement::isSelected(const QString &column) const
{
    const qsizetype i = indexOf(column);
    return i >= 0 && m_selected.contains(m_columns.at(i));
}

KRowStatement KRowStatement::columnBlock(const QString &column) const
{
    // The lists are copied directly, marks included, so set(block) repeats the original setter. An
    // unset column gives an empty block, and setting that changes nothing.
    KRowStatement block = Columns();
    const qsizetype i = indexOf(column);
    if (i < 0)
        return block;
    const QString &name = m_columns.at(i);
    block.m_columns << name;
    block.m_values << m_values.at(i);
    if (m_definite.contains(name))
        block.m_definite << name;
    if (m_ifNull.contains(name))
        block.m_ifNull << name;
    if (m_selected.contains(name))
        block.m_selected.insert(name, m_selected.value(name));
    return block;
}

// The query is held by reference and its current row is read at each call, so a reader is of use
// only while the query stays open on that row. The names are indexed once, here.
KRowReader::KRowReader(const TKAVIQuery &query, const QHash<QString, QVariant> &overlay)
    : m_query(query), m_overlay(overlay)
{
    for (int n = 1; n <= query.ColumnCount(); ++n)
        m_columns.insert(query.ColumnName(n).toUpper(), n);
}

int KRowReader::index(const QString &column) const
{
    // A missing name gives 0, which can't be mistaken for a column because they count from 1.
    const int n = m_columns.value(column.toUpper());
    if (n == 0)
        throw KDbError(QStringLiteral("The column %1 was not read.").arg(column));
    return n;
}

QString KRowReader::text(const QString &column) const
{
    // Looked up even when the overlay has the value, so a name the result does not hold throws in
    // either case.
    const int n = index(column);
    const auto over = m_overlay.constFind(column.toUpper());
    if (over != m_overlay.cend())
        return over->isNull() ? QStringLiteral("") : over->toString();
    return m_query.ColumnString(n);
}

int KRowReader::integer(const QString &column) const
{
    const int n = index(column);
    const auto over = m_overlay.constFind(column.toUpper());
    // A replaced value that is null or not a number reads as 0.
    if (over != m_overlay.cend())
        return over->toInt();
    return m_query.ColumnInteger(n);
}

namespace {
// The innermost live overlay; each one links to the one before it through m_previous.
KRowOverlay *activeOverlay = nullptr;
}

// Overlays nest like a stack. They must end in the reverse order of their creation, as local
// variables do, or the destructor would bring back a pointer to one already gone.
KRowOverlay::KRowOverlay(const QString &keyColumn, int id, const QHash<QString, QVariant> &values)
    : m_keyColumn(keyColumn), m_id(id), m_values(values), m_previous(activeOverlay)
{
    activeOverlay = this;
}

KRowOverlay::~KRowOverlay()
{
    activeOverlay = m_previous;
}

QHash<QString, QVariant> KRowOverlay::For(const QString &table, const QString &keyColumn, int id)
{
    QHash<QString, QVariant> columns;
    const KRowOverlay *o = activeOverlay;
    // Only the innermost overlay is asked. While it lives, one further out is not consulted, even
    // if it names the wanted record.
    if (!o || o->m_id != id || o->m_keyColumn.compare(keyColumn, Qt::CaseInsensitive) != 0)
        return columns;
    // The dot ends the table name, so "M_COMPLAINT." does not match a key of a table
    // M_COMPLAINT_X. The prefix is then cut off, leaving the bare upper-case column names
    // KRowReader looks up.
    const QString prefix = table.toUpper() + QLatin1Char('.');
    for (auto it = o->m_values.cbegin(); it != o->m_values.cend(); ++it)
        if (it.key().startsWith(prefix))
            columns.insert(it.key().mid(prefix.size()), it.value());
    return columns;
}

bool ReadRowByKey(TKAVIQuery &q, const QString &table, const QString &keyColumn, int id,
                  const std::function<void(const KRowReader &)> &read)
{
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM %1 WHERE %2=?").arg(table, keyColumn));
    q.PrepareParams();
    q.BindInteger(1, id);
    q.Execute();
    const bool found = q.Fetch();
    // The overlay replaces values of a stored row but never stands in for a missing one: without a
    // row, read is not called. The query is still open during read, so the callback must not run
    // another statement on q.
    if (found)
        read(KRowReader(q, KRowOverlay::For(table, keyColumn, id)));
    q.CloseQuery();
    return found;
}
