/*
 * Checks the layout of a fixed list of event tables in a fresh database, then writes and reads
 * back one full row per table through the data wrapper. Both tests run over the same cases: the
 * first compares the live column count and leading names with the expected ones, the second fills
 * the columns as the .tbl files declare them. They share one query object of the wrapper, so a
 * statement goes through close, set text, prepare, bind and execute in that order. The wrapper has
 * to be connected before the first test and released before the database goes. The round trip also
 * needs its table to be empty at the start, since it expects exactly one row back.
 */
#include "data/DataMod.h"
#include "tests/support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using TestSupport::FreshDatabase;

namespace {

// A column as db/tables/*.tbl declares it.
struct Column
{
    QString name;
    QString type; // INT, TEXT, LONGTEXT, ...
    // Length in characters. declaredColumns() stores 100 when the type carries no size, so the 0
    // here does not reach a test. The value is used only for types other than INT and LONGTEXT.
    int size = 0;
};

// Reads the columns of one table, in declared order, from the .tbl files taken in name order. A
// TABLE line with the wanted name opens the block; the next TABLE line or the end of the file
// closes it. A table that is not found gives an empty list, which the count check in
// fullRowRoundTrip() reports.
QList<Column> declaredColumns(const QString &table)
{
    QList<Column> columns;
    const QDir dir(QStringLiteral(RENDAK_TABLES_DIR));
    for (const QString &file : dir.entryList({QStringLiteral("*.tbl")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Starts anew for each file, so a block cannot run on from one file into the next.
        bool inside = false;
        while (!f.atEnd()) {
            // Cuts the line at the first #, so a remark behind a column is dropped and a line that
            // is all remark becomes empty and is skipped below.
            const QString line =
                QString::fromUtf8(f.readLine()).section(QLatin1Char('#'), 0, 0).trimmed();
            const QStringList words =
                line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (words.isEmpty())
                continue;
            if (words[0] == QLatin1String("TABLE")) {
                // A second TABLE line while inside means the wanted block is complete, so the
                // remaining lines and files need not be read.
                if (inside)
                    return columns;
                // value(1) gives an empty text for a TABLE line without a name, where words[1]
                // would be out of range. The comparison respects letter case.
                inside = words.value(1) == table;
                continue;
            }
            // INDEX and UNIQUE lines stand in the same block but are not columns. Taken as columns
            // they would raise the count and shift the bind positions that follow from the list.
            if (!inside || words[0] == QLatin1String("INDEX") ||
                words[0] == QLatin1String("UNIQUE"))
                continue;
            // Splits a type word such as TEXT(40) into TEXT and 40; INT gives INT and an empty
            // second capture, hence size 100. The size has to follow the type without a blank,
            // because only the second word of the line is looked at.
            const auto m = QRegularExpression(QStringLiteral("^(\\w+)(?:\\((\\d+)\\))?$"))
                               .match(words.value(1));
            columns.append(
                {words[0], m.captured(1), m.captured(2).isEmpty() ? 100 : m.captured(2).toInt()});
        }
        // The wanted table was the last one in its file, so the end of the file closed the block.
        if (inside)
            return columns;
    }
    return columns;
}

// Text of exactly n characters with non-ASCII letters, quotes and no
// trailing blank (the wrapper trims trailing blanks when it reads).
QString sampleText(int n, int seed)
{
    // The seed is the column's index, which makes longer texts differ from column to column. It
    // first appears at the 22nd character, so texts of 21 characters or fewer are the same for
    // every seed.
    const QString pattern = QString::fromUtf8("Zoë's \"Ærø\" — Straße %1; ").arg(seed);
    QString text;
    while (text.size() < n)
        text += pattern;
    // The length counts UTF-16 units. Each character of the pattern takes one unit, so the cut
    // cannot split a character.
    text.truncate(n);
    // For n = 6 the cut leaves "Zoë's " with a blank at the end, which becomes "Zoë'sx". The
    // length stays n.
    if (text.endsWith(QLatin1Char(' ')))
        text[n - 1] = QLatin1Char('x');
    return text;
}

// 2,500 characters with a line break inside. The CR and LF overwrite positions 60 and 61 instead
// of being inserted, so the length does not change and the read-back also shows whether line
// breaks survive.
QString longText(int seed)
{
    QString text = sampleText(2500, seed);
    text[60] = QLatin1Char('\r');
    text[61] = QLatin1Char('\n');
    return text;
}

// Runs the prepared statement; the database's error text, empty on success.
QString execute(TKAVIQuery *q)
{
    // The exception is turned into text here so that a test can report the database's own message
    // through QVERIFY2 instead of being left by an exception.
    try {
        q->Execute();
    } catch (const KDbError &e) {
        return e.text();
    }
    return QString();
}

// Numbered column names from 1 to 10: files("OtherFiles") gives OtherFiles1 up to OtherFiles10, in
// that order.
QStringList files(const char *prefix)
{
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names << QString::fromLatin1(prefix) + QString::number(i);
    return names;
}

} // namespace

// One database serves the whole run. Rows written by fullRowRoundTrip() stay in it, which works
// because each table has one case and so is filled once.
class TestEventTables : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    // Table name, column count, and the names from position 1 on that the
    // program relies on (the whole order where a table is read by position).
    void addTables()
    {
        // The column names here must match the QFETCH calls of both tests. "count" covers the
        // whole table, while "positions" may name just its first columns.
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("positions");

        // With a single name only the first column's place is fixed; the rest of the table is held
        // by the count alone.
        QTest::newRow("M_COMPLAINT") << "M_COMPLAINT" << 44 << QStringList{"COMPLAINT_ID"};
        QTest::newRow("M_COMPLAINT2") << "M_COMPLAINT2" << 31 << QStringList{"COMPLAINT_ID"};
        QTest::newRow("M_COMPLAINT3") << "M_COMPLAINT3" << 36 << QStringList{"COMPLAINT_ID"};
        // The report filter lists the parts by position.
        QTest::newRow("M_COMPLAINT_PARTS")
            << "M_COMPLAINT_PARTS" << 2 << QStringList{"PartNumber", "PartDescription"};
        QTest::newRow("M_INSIDENT1") << "M_INSIDENT1" << 58 << QStringList{"INSIDENT_ID"};
        QTest::newRow("M_INSIDENT2") << "M_INSIDENT2" << 19 << QStringList{"INSIDENT_ID"};
        QTest::newRow("M_INSIDENT3") << "M_INSIDENT3" << 39 << QStringList{"INSIDENT_ID"};
        QTest::newRow("M_INSIDENT4") << "M_INSIDENT4" << 8 << QStringList{"INSIDENT_ID"};
        QTest::newRow("M_INSIDENT5") << "M_INSIDENT5" << 20 << QStringList{"INSIDENT_ID"};
        QTest::newRow("M_INSURANCE1") << "M_INSURANCE1" << 41 << QStringList{"INSURANCE_ID"};
        QTest::newRow("M_INSURANCE2") << "M_INSURANCE2" << 15 << QStringList{"INSURANCE_ID"};
        QTest::newRow("M_INSURANCE3") << "M_INSURANCE3" << 32 << QStringList{"INSURANCE_ID"};
        QTest::newRow("M_INSURANCE4") << "M_INSURANCE4" << 24 << QStringList{"INSURANCE_ID"};
        // The theft/loss editor reads the assets with SELECT * by position.
        QTest::newRow("M_INSURANCE_ASSETS")
            << "M_INSURANCE_ASSETS" << 9
            << QStringList{"ASSET_ID", "INSURANCE_ID", "ASSETNUMBER", "QTY",      "DESCRIPTION",
                           "SERIAL",   "BARCODE",      "ROOMNO",      "RANDVALUE"};
        // The audit editor reads both audit rows by position.
        QTest::newRow("M_AUDIT") << "M_AUDIT" << 63
                                 << (QStringList{"AUDIT_ID", "Status", "CaseNo", "Finding",
                                                 "AudFindingDate", "Auditor", "Auditee", "Region",
                                                 "Site", "SHREQ", "Qnumber", "AudType",
                                                 "FindingPerson", "FindingDate", "ActionPerson",
                                                 "ActionDate", "ApprovalManager", "ApprovalDate",
                                                 "Approved"} +
                                     files("OtherFiles") + files("OtherDesc") +
                                     QStringList{"LOCATIONID",
                                                 "DASReqNo",
                                                 "ISDEL",
                                                 "PROBLEMDESCRIPTION",
                                                 "ProblemDescription2",
                                                 "LocationID2",
                                                 "CaptureDate",
                                                 "CaptureDays",
                                                 "WorkInProgressDate",
                                                 "WorkInProgressDays",
                                                 "ClosePendDate",
                                                 "ClosePendDays",
                                                 "CloseDate",
                                                 "Parent_ID",
                                                 "Rating1",
                                                 "Rating2",
                                                 "CaptureTime",
                                                 "CloseTime",
                                                 "InEx",
                                                 "ReturnDate",
                                                 "FindingDescription",
                                                 "AprovalComments",
                                                 "ApprovalComments",
                                                 "RootCause"});
        // All 14 columns are named, as all 63 are for M_AUDIT (19 + 10 + 10 + 24), so a column
        // that moves anywhere in these tables fails columnLayout().
        QTest::newRow("M_AUDIT2") << "M_AUDIT2" << 14
                                  << QStringList{"AUDIT_ID",        "LabourCost", "MaterialCost",
                                                 "DamageCost",      "InjuryCost", "EsculationDate",
                                                 "CostUnits",       "LabourMemo", "MaterialMemo",
                                                 "DamageMemo",      "InjuryMemo", "INVESCOMMENTS",
                                                 "INVESPREVENTIVE", "INVESINVES"};
        // The maintenance editor reads the job by position.
        QTest::newRow("M_RD_MAINT_1")
            << "M_RD_MAINT_1" << 70
            << (QStringList{"MAINT_ID", "Status", "Rating1", "Rating2", "CompanyID", "Region",
                            "Site", "InsidentInvestigator", "TakenBy", "DeptCell", "DeptTel"} +
                files("OtherFiles") + files("OtherDesc") +
                QStringList{"MaintDate",
                            "MaintTime",
                            "ProblemDescription1",
                            "ProblemDescription2",
                            "LocationID1",
                            "LocationID2",
                            "CaptureDate",
                            "CaptureTime",
                            "CaptureDays",
                            "WorkInProgressDate",
                            "WorkInProgressDays",
                            "ClosePendDate",
                            "ClosePendDays",
                            "CloseDate",
                            "CloseTime",
                            "MaintStartDate",
                            "MaintEndDate",
                            "LabourCost",
                            "MaterialCost",
                            "DamageCost",
                            "WasWorkAccepted",
                            "OfficialInCharge",
                            "CaseNumber",
                            "MaintType",
                            "DeptName",
                            "IsDel",
                            "Parent_ID",
                            "OfficialDate",
                            "EsculationDate",
                            "CostUnits",
                            "PlannedEndDate",
                            "ReturnDate",
                            "MaintDesc",
                            "PreventiveAction",
                            "InvestigatorComments",
                            "LabourMemo",
                            "MaterialMemo",
                            "DamageMemo",
                            "OICComments"});
        QTest::newRow("M_ITEM_MAINT") << "M_ITEM_MAINT" << 2 << QStringList{"ItemID", "MAINT_ID"};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        // Comes last, since the wrapper needs the finished database. The tests reach it through
        // DataWrapper only.
        TestSupport::connectDataWrapper(*m_db);
    }

    void cleanupTestCase()
    {
        // The wrapper lets go of its connection before the database it points to is destroyed.
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    void columnLayout_data() { addTables(); }

    // Asks the database itself rather than the .tbl files. No row is fetched: the count and the
    // names are read straight after the execute, so an empty table will do.
    void columnLayout()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        QFETCH(QStringList, positions);
        TKAVIQuery *q = DataWrapper->Queries[0];
        // The query object is shared between the tests, so whatever the last case left open, even
        // one that failed halfway, is closed before a new text is set.
        q->CloseQuery();
        q->SetSQLText("SELECT * FROM " + table);
        q->PrepareParams();
        const QString error = execute(q);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Checked before the names, so that the loop below asks only for positions the result
        // really has.
        QCOMPARE(q->ColumnCount(), count);
        for (int i = 0; i < positions.size(); ++i) {
            // The wrapper counts columns from 1 and the list from 0: positions[0] is compared with
            // ColumnName(1). Letter case is ignored.
            QVERIFY2(q->ColumnName(i + 1).compare(positions[i], Qt::CaseInsensitive) == 0,
                     qPrintable(QStringLiteral("position %1: %2, expected %3")
                                    .arg(i + 1)
                                    .arg(q->ColumnName(i + 1), positions[i])));
        }
    }

    // Every column of one row filled to its declared size (texts with
    // non-ASCII letters and quotes, long texts with 2,500 characters), written
    // and read back through the wrapper: the sizes hold in characters on both
    // databases and the row fits MariaDB's limits.
    void fullRowRoundTrip_data() { addTables(); }

    void fullRowRoundTrip()
    {
        QFETCH(QString, table);
        QFETCH(int, count);
        const QList<Column> columns = declaredColumns(table);
        // Also stops a table that declaredColumns() did not find, before an INSERT with an empty
        // column list is built.
        QCOMPARE(columns.size(), count);

        QStringList names, marks;
        for (const Column &c : columns) {
            // Names and marks grow together, so the column at index i belongs to parameter i + 1
            // in the binding loop.
            names << c.name;
            marks << QStringLiteral("?");
        }
        TKAVIQuery *q = DataWrapper->Queries[0];
        q->CloseQuery();
        q->SetSQLText("INSERT INTO " + table + " (" + names.join(", ") + ") VALUES(" +
                      marks.join(",") + ")");
        q->PrepareParams();
        for (int i = 0; i < columns.size(); ++i) {
            const Column &c = columns[i];
            // INT columns get 10000 plus their index: the first 10000, the tenth 10009. Two
            // swapped integer columns would therefore show up on reading.
            if (c.type == QLatin1String("INT"))
                q->BindInteger(i + 1, 10000 + i);
            else if (c.type == QLatin1String("LONGTEXT"))
                q->BindText(i + 1, longText(i));
            else
                q->BindString(i + 1, sampleText(c.size, i));
        }
        QString error = execute(q);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(q->RowsAffected(), 1);

        q->CloseQuery();
        // SELECT * returns the columns in table order, so reading by index also checks that the
        // .tbl order is the order in the database.
        q->SetSQLText("SELECT * FROM " + table);
        q->PrepareParams();
        error = execute(q);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(q->Fetch());
        for (int i = 0; i < columns.size(); ++i) {
            const Column &c = columns[i];
            if (c.type == QLatin1String("INT")) {
                QVERIFY2(q->ColumnInteger(i + 1) == 10000 + i, qPrintable(c.name));
                continue;
            }
            // Built again from the same size and index as on writing; both places must choose by
            // type in the same way.
            const QString want =
                c.type == QLatin1String("LONGTEXT") ? longText(i) : sampleText(c.size, i);
            const QString got = q->ColumnString(i + 1);
            // The message gives both lengths, which tells a shortened text from one whose
            // characters were changed.
            QVERIFY2(got == want,
                     qPrintable(QStringLiteral("%1: %2 characters read back, %3 written")
                                    .arg(c.name)
                                    .arg(got.size())
                                    .arg(want.size())));
        }
        // The row just written must be the only one, so a second fetch has to find nothing.
        QVERIFY(!q->Fetch());
    }
};

// Starts without a GUI application, which is enough because no widget is created here.
QTEST_GUILESS_MAIN(TestEventTables)
#include "tst_eventtables.moc"
