/*
 * Holds one record's rows as text and turns a save's statements into ones that write just what its
 * user changed. Read fills the copy at load; inside the save's transaction a second snapshot reads
 * the same rows again, and Merge weighs four values per column: loaded, stored now, written now,
 * and what the untouched screen would have written. Columns changed on both sides come out as
 * Change entries, which KChangedMeanwhile turns into messages. Table and column names are put in
 * capitals for each lookup, so callers may use any letter case.
 */
#include "data/RowSnapshot.h"

#include "data/DataMod.h"

// Tables read earlier and not listed now keep their rows, while the key column and id are replaced
// for the whole snapshot; moving to another record therefore takes a Clear first.
void KRowSnapshot::Read(TKAVIQuery &q, const QStringList &tables, const QString &keyColumn, int id,
                        bool lock)
{
    m_keyColumn = keyColumn;
    m_id = id;
    const QString where = keyColumn + QLatin1String("=?");
    for (const QString &table : tables) {
        q.CloseQuery();
        // A locked select is written differently by each database, so the connection's dialect
        // builds it. Without lock, or when q has no connection, the plain select does.
        q.SetSQLText(lock && q.Conn
                         ? q.Conn->Dialect().LockedSelect(QStringLiteral("*"), table, where)
                         : KSqlDialect::Select(QStringLiteral("*"), table, where));
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        Row row;
        // A missing row is still stored, with Exists false: Has then says true and Merge checks
        // the table, while each of its columns reads as null.
        if (q.Fetch()) {
            row.Exists = true;
            // Columns count from 1. NULL is kept as a null QVariant and everything else as text,
            // which is why Same has to match a number with its text.
            for (int n = 1; n <= q.ColumnCount(); ++n)
                row.Columns.insert(q.ColumnName(n).toUpper(),
                                   q.ColumnIsNull(n) ? QVariant() : QVariant(q.ColumnString(n)));
        }
        q.CloseQuery();
        m_rows.insert(table.toUpper(), row);
    }
}

bool KRowSnapshot::Has(const QString &table) const
{
    return m_rows.contains(table.toUpper());
}

QVariant KRowSnapshot::value(const QString &table, const QString &column) const
{
    // A table not read, a missing row and an unknown column all give a null value, the same as a
    // stored NULL.
    const auto row = m_rows.constFind(table.toUpper());
    if (row == m_rows.constEnd() || !row->Exists)
        return QVariant();
    return row->Columns.value(column.toUpper());
}

void KRowSnapshot::Set(const QString &table, const QString &column, const QVariant &value)
{
    // Without a loaded row nothing is stored: Set never makes a row appear that Read did not find.
    const auto row = m_rows.find(table.toUpper());
    if (row != m_rows.end() && row->Exists)
        row->Columns.insert(column.toUpper(), value);
}

QString KRowSnapshot::Key(const QString &table, const QString &column)
{
    return table.toUpper() + QLatin1Char('.') + column.toUpper();
}

namespace {

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

} // namespace

KRowSnapshot::Written KRowSnapshot::ValuesOf(const QList<KRowStatement> &statements)
{
    // When two statements write the same column of a table, the later value stays. Key columns are
    // left out, and a setSelected column gives the value shown on the screen.
    Written values;
    for (const KRowStatement &statement : statements)
        for (const QString &column : statement.columns())
            values.insert(Key(statement.table(), column), statement.value(column));
    return values;
}

bool KRowSnapshot::Same(const QVariant &a, const QVariant &b)
{
    // One typed number is enough to compare as numbers, so 5 equals "5.0", while the texts "5" and
    // "5.0" differ. Nulls are kept out of this branch so that NULL and 0 stay different: as texts
    // they are "" and "0".
    if ((isNumber(a) || isNumber(b)) && !a.isNull() && !b.isNull()) {
        bool okA = false, okB = false;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB)
            return x == y;
    }
    return (a.isNull() ? QString() : a.toString()) == (b.isNull() ? QString() : b.toString());
}

QStringList KRowSnapshot::TablesOf(const QList<KRowStatement> &statements) const
{
    // Each table comes once, in the order and letter case of the first UPDATE naming it, ready to
    // be passed to Read for the second snapshot.
    QStringList tables;
    for (const KRowStatement &statement : statements)
        if (statement.isUpdate() && Has(statement.table()) &&
            !tables.contains(statement.table(), Qt::CaseInsensitive))
            tables << statement.table();
    return tables;
}

QList<KRowStatement> KRowSnapshot::Merge(const QList<KRowStatement> &mine, const Written &atLoad,
                                         const KRowSnapshot &now, QList<Change> *conflicts,
                                         QList<Change> *kept, const QStringList &bySave) const
{
    QList<KRowStatement> merged;
    for (const KRowStatement &statement : mine) {
        // A table this snapshot never read has nothing to compare with, so its statement passes
        // unchanged, INSERTs included.
        if (!Has(statement.table())) {
            merged << statement;
            continue;
        }
        // Both snapshots hold just the row m_keyColumn = m_id. Any other key, or a second one,
        // could reach a row whose values were never compared.
        if (!statement.isUpdate() || statement.keys().size() != 1 ||
            statement.keys().first().compare(m_keyColumn, Qt::CaseInsensitive) != 0 ||
            statement.keyValues().first().toInt() != m_id)
            throw KDbError(QStringLiteral("A statement of the save writes %1 other than by the "
                                          "event's key, so it cannot be checked.")
                               .arg(statement.table()));
        KRowStatement write = KRowStatement::Update(statement.table());
        for (const QString &column : statement.columns()) {
            // Worked out by the database from what is stored when it runs:
            // nothing of the screen's to compare.
            if (statement.isSelected(column)) {
                // The block carries the select and its bound values along; a plain set would write
                // the shown value instead.
                write.set(statement.columnBlock(column));
                continue;
            }
            const QVariant loaded = value(statement.table(), column);
            const QVariant stored = now.value(statement.table(), column);
            const QVariant written = statement.value(column);
            // Example with "A" both loaded and in atLoad, and "B" stored now: writing "A" keeps
            // their "B", writing "C" is a conflict, and writing "B" is none, as both agree. With
            // NULL loaded and "N" in atLoad, a stored "N" is no change of theirs.
            const auto base = atLoad.constFind(Key(statement.table(), column));
            // A column the screen did not write at the load is this user's.
            const bool mineChanged = base == atLoad.cend() || !Same(written, *base);
            // A save of an untouched screen elsewhere wrote what this one's
            // would have: no change of theirs.
            const bool theirsChanged =
                !Same(stored, loaded) && (base == atLoad.cend() || !Same(stored, *base));
            const Change change{statement.table(), column, loaded, stored, written};
            // This comes before the bySave test, so a column the save sets by itself also gives
            // way to another workstation's change.
            if (theirsChanged && !mineChanged) {
                if (kept)
                    kept->append(change);
                continue;
            }
            if (!mineChanged && !bySave.contains(column.toUpper())) {
                // A value the save always writes reaches a column nobody has
                // written yet, and only while it is still empty.
                if (statement.isDefinite(column) && stored.isNull() && !written.isNull())
                    write.setIfNull(column, written);
                continue;
            }
            // The column is added to the statement even in a conflict, so the caller must look at
            // conflicts before running anything returned here.
            if (theirsChanged && !Same(stored, written) && conflicts)
                conflicts->append(change);
            write.set(column, written);
        }
        // A statement with no column left is dropped, since sql() would throw for it. The returned
        // list can therefore be empty.
        if (write.columns().isEmpty())
            continue;
        for (qsizetype i = 0; i < statement.keys().size(); ++i)
            write.where(statement.keys().at(i), statement.keyValues().at(i));
        merged << write;
    }
    return merged;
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
        // "COMPLAINT_ID" becomes "COMPLAINT ID". A capital after an underscore gets no second
        // space, because the character before it is not a lower-case letter.
        words += c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    }
    return words;
}

QString shownValue(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("(empty)");
    // Line breaks inside a text become single spaces, so each change stays on one line of the
    // message. A longer text is cut to 57 characters plus three dots, 60 in all.
    QString text = value.toString().simplified();
    if (text.size() > 60)
        text = text.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A field's name set apart in a message, so that a comma or a full stop in
// its caption reads as part of one name.
QString quotedName(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

QString KRowSnapshot::FieldName(const Change &change, const Captions &captions)
{
    // A caption that is present but empty counts as none, so a message never shows a nameless
    // field.
    const QString caption = captions.value(Key(change.Table, change.Column));
    return caption.isEmpty() ? columnWords(change.Column) : caption;
}

QString KRowSnapshot::FieldNames(const QList<Change> &changes, const Captions &captions)
{
    // Repeats are found by the shown name, so two columns under one caption are listed once.
    QStringList names;
    for (const Change &change : changes)
        if (!names.contains(quotedName(FieldName(change, captions))))
            names << quotedName(FieldName(change, captions));
    return names.join(QStringLiteral(", "));
}

// The message is built before Changes is initialised, so it uses the parameter and the static
// Describe. No captions are known here: what() shows column names in words, and TakeTheirsQuestion
// describes the changes again with the screen's captions.
KChangedMeanwhile::KChangedMeanwhile(const QList<KRowSnapshot::Change> &changes)
    : KDbError(QStringLiteral("Another user changed this record after you opened it, so nothing "
                              "was saved. Theirs \u2192 yours:\n") +
               Describe(changes)),
      Changes(changes)
{}

QString KChangedMeanwhile::Describe(const QList<KRowSnapshot::Change> &changes,
                                    const KRowSnapshot::Captions &captions, int maxLines)
{
    // A box taller than the screen hides its own buttons: a few lines, then a count.
    QStringList lines;
    // The count takes a line of its own: with maxLines 5, five changes fill five lines, while
    // seven give four lines and "and 3 more.". At least one change is shown, even when maxLines is
    // 1 or less.
    const qsizetype shown = changes.size() > maxLines ? qMax(maxLines - 1, 1) : changes.size();
    // All three texts go into one arg call, so a "%1" inside a stored value is not taken for a
    // placeholder.
    for (qsizetype i = 0; i < shown; ++i)
        lines << QString::fromUtf8("%1: %2 \u2192 %3")
                     .arg(quotedName(KRowSnapshot::FieldName(changes.at(i), captions)),
                          shownValue(changes.at(i).Now), shownValue(changes.at(i).Mine));
    if (changes.size() > shown)
        lines << QStringLiteral("and %1 more.").arg(changes.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

QString KChangedMeanwhile::TakeTheirsQuestion(const QString &thing, const QString &nextSave,
                                              const KRowSnapshot::Captions &captions) const
{
    // This only builds the text; carrying out the answer is up to the caller, which finds the
    // fields concerned in Changes.
    return QStringLiteral("Another user changed this ") + thing +
           QStringLiteral(" after you opened it, so your changes were not saved. You both "
                          "changed (theirs \u2192 yours):\n") +
           Describe(Changes, captions) +
           QStringLiteral("\n\nYes: take their values for these fields; the "
                          "rest of what you typed stays on the screen.\nNo: "
                          "keep yours; the next ") +
           nextSave +
           QStringLiteral(" stores them over theirs.\nCancel: save nothing and leave the screen "
                          "as it is.");
}
