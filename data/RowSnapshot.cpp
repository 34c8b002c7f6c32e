#include "data/RowSnapshot.h"

#include "data/DataMod.h"

void KRowSnapshot::Read(TKAVIQuery &q, const QStringList &tables, const QString &keyColumn, int id,
                        bool lock)
{
    m_keyColumn = keyColumn;
    m_id = id;
    const QString where = keyColumn + QLatin1String("=?");
    for (const QString &table : tables) {
        q.CloseQuery();
        q.SetSQLText(lock && q.Conn
                         ? q.Conn->Dialect().LockedSelect(QStringLiteral("*"), table, where)
                         : KSqlDialect::Select(QStringLiteral("*"), table, where));
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        Row row;
        if (q.Fetch()) {
            row.Exists = true;
            for (int n = 1; n <= q.ColumnCount(); ++n)
                row.Columns.insert(q.ColumnName(n).toUpper(),
                                   q.ColumnIsNull(n) ? QVariant() : QVariant(q.ColumnString(n)));
        }
        q.CloseQuery();
        const QString key = table.toUpper();
        if (!m_rows.contains(key))
            m_tables << table;
        m_rows.insert(key, row);
    }
}

void KRowSnapshot::Stored(const QString &table, const QString &column, const QString &value)
{
    const auto row = m_rows.find(table.toUpper());
    if (row != m_rows.end() && row->Exists)
        row->Columns.insert(column.toUpper(), value);
}

bool KRowSnapshot::Has(const QString &table) const
{
    return m_rows.contains(table.toUpper());
}

QStringList KRowSnapshot::Tables() const
{
    return m_tables;
}

QVariant KRowSnapshot::value(const QString &table, const QString &column) const
{
    const auto row = m_rows.constFind(table.toUpper());
    if (row == m_rows.constEnd() || !row->Exists)
        return QVariant();
    return row->Columns.value(column.toUpper());
}

QList<KRowSnapshot::Change> KRowSnapshot::Changed(const KRowSnapshot &now, const QString &table,
                                                  const QStringList &written) const
{
    QList<Change> changes;
    for (const QString &column : written) {
        const QVariant loaded = value(table, column);
        const QVariant current = now.value(table, column);
        // NULL and an empty text are told apart: both reads go the same way.
        if (loaded.isNull() != current.isNull() || loaded.toString() != current.toString())
            changes.append({table, column, loaded, current});
    }
    return changes;
}

namespace {

// "ComplainantTel" reads as "Complainant Tel"; names in capitals stay.
QString columnWords(const QString &column)
{
    QString words;
    for (qsizetype i = 0; i < column.size(); ++i) {
        const QChar c = column.at(i);
        if (i > 0 && c.isUpper() && column.at(i - 1).isLower())
            words += QLatin1Char(' ');
        words += c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    }
    return words;
}

QString shownValue(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("(empty)");
    QString text = value.toString().simplified();
    if (text.size() > 60)
        text = text.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

KChangedMeanwhile::KChangedMeanwhile(const QList<KRowSnapshot::Change> &changes)
    : KDbError(QStringLiteral("Another user changed this record after you opened it, so nothing "
                              "was saved. They changed:\n") +
               Describe(changes)),
      Changes(changes)
{}

QString KChangedMeanwhile::Describe(const QList<KRowSnapshot::Change> &changes)
{
    QStringList lines;
    for (const KRowSnapshot::Change &change : changes)
        lines << QString::fromUtf8("%1: %2 \u2192 %3")
                     .arg(columnWords(change.Column), shownValue(change.Loaded),
                          shownValue(change.Now));
    return lines.join(QLatin1Char('\n'));
}
