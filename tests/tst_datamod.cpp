/*
 * Puts the query and connection classes behind DataWrapper to work on a real database and checks
 * how statement text is rewritten, how values are bound and read back, and how errors,
 * transactions, key locks, retries and lost connections behave. The usual route of a statement is
 * close, set the text, prepare, bind, execute, fetch; ExecuteEach and the one-call helpers shorten
 * it. Most cases use q0() and often q1() as a second party that writes or counts meanwhile, while
 * fixture() works from outside that route. init() empties T_ROWS before each case, and cases that
 * need a server skip themselves on the embedded database.
 */
#include "data/DataMod.h"
#include "data/Retry.h"
#include "platform/core/busy.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "tests/support/TestDb.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

using TestSupport::FreshDatabase;

// Runs on a fresh embedded database and again on MariaDB (see CMakeLists).
class TestDataMod : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    // Queries 0 and 1 are wired to connections 0 and 1 (see wrapperWiring). That is why q1() can
    // show what others see of a transaction that q0() has not committed yet.
    TKAVIQuery &q0() { return *DataWrapper->Queries[0]; }
    TKAVIQuery &q1() { return *DataWrapper->Queries[1]; }

    // The route for a statement without values: end the earlier result, set the text, prepare,
    // execute. A failure comes out as KDbError, and the rows wait for Fetch.
    void run(TKAVIQuery &q, const QString &sql)
    {
        q.CloseQuery();
        q.SetSQLText(sql);
        q.PrepareParams();
        q.Execute();
    }

    // exec reports a failure as text, and an empty text means success. QVERIFY2 returns from this
    // function only: the test is marked as failed, but the calling case carries on with its next
    // line.
    void fixture(const QString &sql)
    {
        const QString error = m_db->exec(sql);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        fixture("CREATE TABLE T_ROWS (ID INTEGER, NAME VARCHAR(40), FIXED CHAR(6), MEMO TEXT, "
                "D DATETIME, B LONGBLOB)");
        // DIV is a reserved word in MySQL and MariaDB, hence the quoting here.
        // divColumnOnEveryDatabase then uses the column unquoted, to see that the query adds the
        // quotes itself.
        fixture("CREATE TABLE T_DIVTEST (`Div` VARCHAR(20), Dep VARCHAR(20))");
        TestSupport::connectDataWrapper(*m_db);
    }

    void cleanupTestCase()
    {
        // The program's connections are let go before the database object they were connected
        // through.
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // Only T_ROWS is emptied. T_DIVTEST serves a single case, so nothing else depends on its rows.
    void init() { fixture("DELETE FROM T_ROWS"); }

    // --- statement text ---------------------------------------------------

    void prepareParams_data()
    {
        QTest::addColumn<QString>("dbType");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Markers become :FIELD1, :FIELD2 and so on from left to right, and the text ends with a
        // CR LF that was not in the input.
        QTest::newRow("two markers") << "ACCESS"
                                     << "SELECT * FROM T WHERE A = ? AND B = ?"
                                     << "SELECT * FROM T WHERE A = :FIELD1 AND B = :FIELD2\r\n";
        QTest::newRow("no marker") << "ACCESS"
                                   << "SELECT 1"
                                   << "SELECT 1\r\n";
        // A question mark inside a literal is text, and a doubled quote does not end the literal.
        // In 'a''?' the mark therefore stays, and the two real markers get the numbers 1 and 2.
        QTest::newRow("quoted ? is text")
            << "ACCESS"
            << "SELECT 'why?' , ? FROM T WHERE X='a''?' AND Y=?"
            << "SELECT 'why?' , :FIELD1 FROM T WHERE X='a''?' AND Y=:FIELD2\r\n";
        // Lines may end in CR LF or in a bare line feed; both come out as CR LF.
        QTest::newRow("lines") << "ACCESS"
                               << "SELECT A\r\nFROM T\nWHERE B=?"
                               << "SELECT A\r\nFROM T\r\nWHERE B=:FIELD1\r\n";
        // For MySQL the bare column name is put in backquotes and spelled Div, whatever its case
        // was in the input.
        QTest::newRow("mysql div") << "MYSQL"
                                   << "SELECT Div,Dep FROM K_DEPT WHERE div=?"
                                   << "SELECT `Div`,Dep FROM K_DEPT WHERE `Div`=:FIELD1\r\n";
        // The type is matched without its case. A name behind an alias and a dot stays as it is,
        // and so does a longer word that merely starts with the same letters, such as DIVISION.
        QTest::newRow("mysql alias untouched")
            << "mysql"
            << "SELECT d.Div FROM K_DEPT d WHERE d.div = ? AND DIVISION=1"
            << "SELECT d.Div FROM K_DEPT d WHERE d.div = :FIELD1 AND DIVISION=1\r\n";
        // The bare name has to be found beside commas, blanks and an equals sign, in several
        // pairings, with each neighbour left in place.
        QTest::newRow("mysql all seven forms")
            << "MYSQL"
            << "SELECT a,div FROM x WHERE div=1 AND y=div,div,z div ,q"
            << "SELECT a,`Div` FROM x WHERE `Div`=1 AND y=`Div`,`Div`,z `Div` ,q\r\n";
        // A literal 'div' and a name already in backquotes stay untouched; between parentheses it
        // is a bare column again and gets its quotes.
        QTest::newRow("mysql quoted div untouched")
            << "MYSQL"
            << "SELECT 'div' , `div` FROM x WHERE (div)=?"
            << "SELECT 'div' , `div` FROM x WHERE (`Div`)=:FIELD1\r\n";
        QTest::newRow("server div untouched") << "SQL/SERVER"
                                              << "SELECT Div FROM K_DEPT WHERE div=?"
                                              << "SELECT Div FROM K_DEPT WHERE div=:FIELD1\r\n";
        QTest::newRow("access div untouched") << "ACCESS"
                                              << "SELECT div FROM x"
                                              << "SELECT div FROM x\r\n";
    }

    void prepareParams()
    {
        QFETCH(QString, dbType);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        TKAVIConnection conn;
        // No Connect follows, so the rewriting for each type can be checked without having its
        // server.
        conn.Configure(dbType, "h", "d", "u");
        TKAVIQuery q;
        q.Conn = &conn;
        q.SetSQLText(sql);
        q.PrepareParams();
        QCOMPARE(q.GetSQLText(), expected);
        QVERIFY(q.FirstFetchPending);
        // Numbering starts again with every statement.
        q.SetSQLText("UPDATE T SET A=? WHERE B=?");
        q.PrepareParams();
        QCOMPARE(q.GetSQLText(), QString("UPDATE T SET A=:FIELD1 WHERE B=:FIELD2\r\n"));
    }

    // SetSQLText ends the text with CR LF, so each piece appended to GetSQLText starts a new line
    // and three calls give three lines. Preparing comes after the last piece, because it numbers
    // the markers of the whole text.
    void longStatementBuiltPiecewise()
    {
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("SELECT ID, NAME FROM T_ROWS ");
        q.SetSQLText(q.GetSQLText() + " WHERE ID = ? ");
        q.SetSQLText(q.GetSQLText() + " ORDER BY ID");
        QCOMPARE(q.GetSQLText(),
                 QString("SELECT ID, NAME FROM T_ROWS \r\n WHERE ID = ? \r\n ORDER BY ID\r\n"));
        q.PrepareParams();
        q.BindInteger(1, 5);
        q.Execute();
        QVERIFY(!q.Fetch());
    }

    // The literal's question mark takes no number, so "second?" is value 2. The one inside that
    // bound value must not be read as a marker either.
    void quotedQuestionMarkRunsAsText()
    {
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, NAME, MEMO) VALUES (?, 'is it?', ?)");
        q.PrepareParams();
        q.BindInteger(1, 1);
        q.BindString(2, "second?");
        q.Execute();
        run(q, "SELECT NAME, MEMO FROM T_ROWS WHERE ID = 1");
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnString(1), QString("is it?"));
        QCOMPARE(q.ColumnString(2), QString("second?"));
    }

    void divColumnOnEveryDatabase()
    {
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_DIVTEST (Div, Dep) VALUES (?, ?)");
        q.PrepareParams();
        q.BindString(1, "D1");
        q.BindString(2, "Sales");
        q.Execute();
        q.CloseQuery();
        q.SetSQLText("SELECT Div,Dep FROM T_DIVTEST WHERE div=?");
        q.PrepareParams();
        q.BindString(1, "D1");
        q.Execute();
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnString(1), QString("D1"));
        QCOMPARE(q.ColumnString(2), QString("Sales"));
        // Behind an alias the column needs no quoting and gets none.
        q.CloseQuery();
        q.SetSQLText("SELECT d.Div FROM T_DIVTEST d WHERE d.Dep = ?");
        q.PrepareParams();
        QVERIFY(q.GetSQLText().contains("d.Div"));
        q.BindString(1, "Sales");
        q.Execute();
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnString(1), QString("D1"));
    }

    // --- fetching -----------------------------------------------------------

    void fetchProtocol()
    {
        TKAVIQuery &q = q0();
        // Inserted out of order, so that 1, 2, 3 can only come from the ORDER BY.
        for (int id : {3, 1, 2}) {
            q.CloseQuery();
            q.SetSQLText("INSERT INTO T_ROWS (ID, NAME) VALUES (?, ?)");
            q.PrepareParams();
            q.BindInteger(1, id);
            q.BindString(2, QString("row %1").arg(id));
            q.Execute();
        }
        run(q, "SELECT ID, NAME FROM T_ROWS ORDER BY ID");
        QList<int> seen;
        while (q.Fetch())
            seen << q.ColumnInteger(1);
        QCOMPARE(seen, QList<int>({1, 2, 3}));
        // Asking again after the end keeps answering false, and the columns then read as empty
        // text and 0 instead of the last row's values.
        QVERIFY(!q.Fetch());
        QCOMPARE(q.ColumnString(2), QString("")); // past the end: no row
        QCOMPARE(q.ColumnInteger(1), 0);

        // FetchFirst goes back to row 1 and makes it current, so the next Fetch gives row 2 and
        // not row 1 once more.
        QVERIFY(q.FetchFirst());
        QCOMPARE(q.ColumnInteger(1), 1);
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnInteger(1), 2);

        run(q, "SELECT ID FROM T_ROWS WHERE ID > 100");
        QVERIFY(!q.Fetch());
        QVERIFY(!q.FetchFirst());
        QCOMPARE(q.ColumnInteger(1), 0);
    }

    void columnValues()
    {
        fixture("INSERT INTO T_ROWS (ID, NAME, FIXED, MEMO) VALUES (7, 'AB  ', 'AB', NULL)");
        fixture("INSERT INTO T_ROWS (ID, NAME) VALUES (8, NULL)");
        TKAVIQuery &q = q0();
        run(q, "SELECT NAME, FIXED, MEMO, ID, D FROM T_ROWS ORDER BY ID");
        QVERIFY(q.Fetch());
        // ColumnString cuts trailing blanks, ColumnLength still counts them: 'AB  ' reads as "AB"
        // with length 4. The CHAR(6) column reads the same on a database that pads it.
        QCOMPARE(q.ColumnString(1), QString("AB"));
        QCOMPARE(q.ColumnString(2), QString("AB"));
        QCOMPARE(q.ColumnLength(1), 4); // untrimmed
        // NULL reads as an empty text, length 0 and number 0. A caller who has to tell it from a
        // stored empty value needs ColumnIsNull, as below for D.
        QCOMPARE(q.ColumnString(3), QString(""));
        QCOMPARE(q.ColumnLength(3), 0);
        QCOMPARE(q.ColumnInteger(3), 0);
        QVERIFY(q.ColumnIsNull(5));
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnString(1), QString(""));
        QCOMPARE(q.ColumnInteger(4), 8);
        // The statement has five columns; asking for a sixth raises an error instead of reading as
        // empty.
        QVERIFY_THROWS_EXCEPTION(KDbError, q.ColumnString(6));
    }

    void textsStoredAsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("quotes") << "O'Brien said \"no\"; -- not a comment";
        // ":FIELD1" looks like a prepared marker, but as part of a value it must be stored as it
        // stands.
        QTest::newRow("question marks") << "Why? Where? :FIELD1";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë Ñandú – 東京 ✓");
        // All 2500 characters go into MEMO. NAME holds 40, so the case cuts the text itself before
        // binding it there.
        QTest::newRow("long") << QString(2500, QChar('x'));
        QTest::newRow("line breaks") << "line 1\r\nline 2\nline 3";
    }

    void textsStoredAsTyped()
    {
        QFETCH(QString, text);
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, MEMO, NAME) VALUES (?, ?, ?)");
        q.PrepareParams();
        q.BindInteger(1, 11);
        q.BindText(2, text);
        q.BindString(3, text.left(40));
        q.Execute();
        q.CloseQuery();
        // The text is bound a second time as the search value, so the row is found only if storing
        // and comparing treat it alike.
        q.SetSQLText("SELECT MEMO, NAME FROM T_ROWS WHERE MEMO = ?");
        q.PrepareParams();
        q.BindText(1, text);
        q.Execute();
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnBlob(1), text.toUtf8());
        // ColumnString drops trailing blanks, so the expected text is trimmed as well, in case the
        // cut at 40 characters falls right behind a blank.
        QCOMPARE(q.ColumnString(2), text.left(40).trimmed());
    }

    void emptyTexts()
    {
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, NAME, MEMO) VALUES (?, ?, ?)");
        q.PrepareParams();
        q.BindInteger(1, 20);
        q.BindString(2, QString()); // an empty text, never NULL
        q.BindText(3, QString(""));
        q.Execute();
        // The question is put in SQL, because ColumnString and ColumnInteger would read NULL and
        // an empty text alike.
        run(q, "SELECT CASE WHEN NAME IS NULL THEN 1 ELSE 0 END, "
               "CASE WHEN MEMO IS NULL THEN 1 ELSE 0 END FROM T_ROWS WHERE ID = 20");
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnInteger(1), 0);
        // BindText: NULL on the server databases, an empty memo on the embedded one.
        QCOMPARE(q.ColumnInteger(2), TestSupport::isMariaDb() ? 1 : 0);
    }

    // A day the month does not have becomes the first of the next month: 30 February 2023 gives 1
    // March, 31 April gives 1 May. Where that would leave the year, or the month itself is above
    // 12, the result is 31 December of the same year.
    void bindDateRepairs_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("valid") << 2023 << 6 << 15 << QDate(2023, 6, 15);
        QTest::newRow("30 February") << 2023 << 2 << 30 << QDate(2023, 3, 1);
        QTest::newRow("29 February, leap year") << 2024 << 2 << 29 << QDate(2024, 2, 29);
        QTest::newRow("29 February") << 2023 << 2 << 29 << QDate(2023, 3, 1);
        QTest::newRow("31 April") << 2023 << 4 << 31 << QDate(2023, 5, 1);
        QTest::newRow("month 13") << 2023 << 13 << 5 << QDate(2023, 12, 31);
        QTest::newRow("32 December") << 2023 << 12 << 32 << QDate(2023, 12, 31);
    }

    void bindDateRepairs()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(QDate, expected);
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, D) VALUES (?, ?)");
        q.PrepareParams();
        q.BindInteger(1, 30);
        q.BindDate(2, {quint16(y), quint16(m), quint16(d)});
        q.Execute();
        run(q, "SELECT D FROM T_ROWS WHERE ID = 30");
        QVERIFY(q.Fetch());
        const TDateParts got = q.ColumnDate(1);
        QCOMPARE(QDate(got.Year, got.Month, got.Day), expected);
    }

    // Year 0 and hour 25 are not repaired. Binding itself raises the error, so no statement with
    // such a value gets as far as Execute.
    void unrepairableDateFails()
    {
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, D) VALUES (?, ?)");
        q.PrepareParams();
        QVERIFY_THROWS_EXCEPTION(KDbError, q.BindDate(2, {0, 1, 1}));
        QVERIFY_THROWS_EXCEPTION(KDbError, q.BindDateTime(2, {2023, 1, 1, 25, 0, 0, 0}));
    }

    void bindDateTime()
    {
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, D) VALUES (?, ?)");
        q.PrepareParams();
        q.BindInteger(1, 31);
        q.BindDateTime(2, {2024, 2, 29, 13, 45, 10, 0});
        q.Execute();
        run(q, "SELECT D FROM T_ROWS WHERE ID = 31");
        QVERIFY(q.Fetch());
        // A date-time reads as text with slashes and a 24-hour time on either database.
        QCOMPARE(q.ColumnString(1), QString("2024/02/29 13:45:10"));
        QCOMPARE(q.ColumnDate(1).Day, quint16(29));
    }

    // The view the long lists read is the text ColumnString gives, for every
    // kind of column: trailing blanks, NULL, numbers, date-times, non-ASCII.
    void columnTextAsColumnString()
    {
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, NAME, FIXED, MEMO, D) VALUES (?, ?, ?, ?, ?)");
        q.PrepareParams();
        q.BindInteger(1, 41);
        // The two trailing blanks must be gone in both readings, while the leading blanks of the
        // MEMO value stay.
        q.BindString(2, QString::fromUtf8("Zoë  "));
        q.BindNull(3);
        q.BindString(4, "  lead");
        q.BindDateTime(5, {2024, 2, 29, 13, 45, 10, 0});
        q.Execute();
        fixture("INSERT INTO T_ROWS (ID, NAME) VALUES (42, '2024-02-29 13:45:10')");
        q.CloseQuery();
        q.SetSQLText("SELECT ID, NAME, FIXED, MEMO, D FROM T_ROWS WHERE ID >= 41 ORDER BY ID");
        QStringList viewed, read;
        q.ExecuteEach([&] {
            for (int n = 1; n <= 5; ++n) {
                QString made;
                // ColumnText is given a string of the caller's to work with, so its view is turned
                // into a text of its own at once, while made and the current row are still there.
                viewed << q.ColumnText(n, made).toString();
                read << q.ColumnString(n);
            }
            return true;
        });
        // Two rows of five columns, so ten texts on each side.
        QCOMPARE(read.size(), 10);
        QCOMPARE(viewed, read);
        QCOMPARE(read.mid(0, 5), QStringList({"41", QString::fromUtf8("Zoë"), "", "  lead",
                                              "2024/02/29 13:45:10"}));
        // Index 6 is NAME in the second row (5 is its ID). A stored text that looks like a
        // date-time is given with slashes too, although its column is a VARCHAR.
        QCOMPARE(read[6], QString("2024/02/29 13:45:10"));
    }

    void blobRoundTrip()
    {
        // Five megabytes from a fixed seed, so each run stores the same bytes. The first byte is
        // set to zero because a reader that took the value for a C string would stop right there
        // and return nothing.
        QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
        QRandomGenerator gen(42);
        gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        bytes[0] = '\0';
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, B) VALUES (?, ?)");
        q.PrepareParams();
        q.BindInteger(1, 40);
        q.BindBlobStream(2, bytes);
        q.Execute();
        run(q, "SELECT B, ID FROM T_ROWS WHERE ID = 40");
        QVERIFY(q.Fetch());
        const QByteArray first = q.ColumnBlob(1);
        QCOMPARE(first.size(), bytes.size());
        QVERIFY(first == bytes);
        QCOMPARE(q.ColumnLength(1), bytes.size());
        // The caller's copy outlives later reads of the scratch stream.
        q.CloseQuery();
        run(q, "SELECT MEMO FROM T_ROWS WHERE ID = 40");
        QVERIFY(q.Fetch());
        q.ColumnBlob(1);
        QVERIFY(first == bytes);
    }

    // The rows being read are changed meanwhile through another query. The reader must neither
    // lose nor repeat one: five rows, five updates of one row each.
    void readWhileAnotherQueryUpdates()
    {
        TKAVIQuery &q = q0();
        for (int id = 1; id <= 5; ++id)
            fixture(QString("INSERT INTO T_ROWS (ID, NAME) VALUES (%1, 'old')").arg(id));
        run(q, "SELECT ID FROM T_ROWS ORDER BY ID");
        int count = 0;
        while (q.Fetch()) {
            TKAVIQuery &u = q1();
            u.CloseQuery();
            u.SetSQLText("UPDATE T_ROWS SET NAME = ? WHERE ID = ?");
            u.PrepareParams();
            u.BindString(1, "new");
            u.BindInteger(2, q.ColumnInteger(1));
            u.Execute();
            QCOMPARE(u.RowsAffected(), 1);
            ++count;
        }
        QCOMPARE(count, 5);
        run(q, "SELECT COUNT(*) FROM T_ROWS WHERE NAME = 'new'");
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnInteger(1), 5);
    }

    // Row by row: the rows in order, another query may write meanwhile, the
    // query itself refuses other work until the rows are read, an early stop
    // or a throw closes the statement and leaves no row current.
    void executeEachRowByRow()
    {
        for (int id = 1; id <= 5; ++id)
            fixture(QString("INSERT INTO T_ROWS (ID, NAME) VALUES (%1, 'n%1  ')").arg(id));
        TKAVIQuery &q = q0();
        q.CloseQuery();
        q.SetSQLText("SELECT ID, NAME FROM T_ROWS WHERE ID >= ? ORDER BY ID");
        q.PrepareParams();
        // Ids 2 to 5 qualify, so the callback runs four times; row 1 is neither listed nor marked.
        q.BindInteger(1, 2);
        QStringList seen;
        const int rows = q.ExecuteEach([&] {
            seen << QString::number(q.ColumnInteger(1)) + q.ColumnString(2);
            TKAVIQuery &u = q1();
            u.CloseQuery();
            u.SetSQLText("UPDATE T_ROWS SET NAME = 'done' WHERE ID = ?");
            u.PrepareParams();
            u.BindInteger(1, q.ColumnInteger(1));
            u.Execute();
            return true;
        });
        QCOMPARE(rows, 4);
        QCOMPARE(seen, QStringList({"2n2", "3n3", "4n4", "5n5"}));
        // ExecuteEach leaves nothing behind: a Fetch after it finds no row, even though four were
        // read.
        QVERIFY(!q.Fetch());
        QCOMPARE(q.ColumnString(2), QString(""));

        int calls = 0;
        // The statement runs again with its bound value, without a new prepare. The callback
        // answers true at its first call and false at its second, and the row that stopped the
        // reading is counted, which gives 2.
        QCOMPARE(q.ExecuteEach([&] { return ++calls < 2; }), 2);
        QCOMPARE(calls, 2);

        // Something run between the rows cannot take the query over.
        int refused = 0;
        QCOMPARE(q.ExecuteEach([&] {
            try {
                run(q, "SELECT COUNT(*) FROM T_ROWS");
            } catch (const KDbError &) {
                ++refused;
            }
            // Reading the column after the refused statement shows that the current row was not
            // disturbed; the count of 4 shows that the loop was not cut short.
            return q.ColumnInteger(1) > 0;
        }),
                 4);
        QCOMPARE(refused, 4);

        // An error thrown by the callback reaches the caller, and the Fetch below shows that the
        // query kept no row from the broken run.
        QVERIFY_THROWS_EXCEPTION(
            KDbError, q.ExecuteEach([&]() -> bool { throw KDbError("stopped", QString()); }));
        QVERIFY(!q.Fetch());
        run(q, "SELECT COUNT(*) FROM T_ROWS WHERE NAME = 'done'");
        QVERIFY(q.Fetch());
        // The four rows marked in the first pass. They were written through q1() on its own
        // connection, so nothing that went wrong in q0() afterwards touched them.
        QCOMPARE(q.ColumnInteger(1), 4);

        q.CloseQuery();
        q.SetSQLText("SELECT * FROM NO_SUCH_TABLE");
        q.PrepareParams();
        QVERIFY_THROWS_EXCEPTION(KDbError, q.ExecuteEach([] { return true; }));
    }

    // Whatever way a read ends, it leaves no statement open on its connection:
    // a write on that connection right after is committed at once, so another
    // workstation sees it (an open statement would keep the write in a
    // transaction of its own until the statement ends).
    void readsLeaveNoStatementOpen_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("whole result") << 0;
        QTest::newRow("row by row to the end") << 1;
        QTest::newRow("row by row stopped early") << 2;
        QTest::newRow("row by row stopped by a throw") << 3;
        QTest::newRow("failed statement") << 4;
    }

    void readsLeaveNoStatementOpen()
    {
        QFETCH(int, way);
        for (int id = 1; id <= 3; ++id)
            fixture(QString("INSERT INTO T_ROWS (ID, NAME) VALUES (%1, 'r')").arg(id));
        // A query kept prepared beside the one that writes, on the same connection.
        TKAVIQuery reader;
        // On the connection of q0(), because only there could a statement left open by reader hold
        // back the write made below.
        reader.Conn = reader.ExecConnection = q0().ExecConnection;
        // Way 4 names a column that does not exist, so the statement fails by itself and the
        // callback has no part in it.
        reader.SetSQLText(way == 4 ? "SELECT ID FROM T_ROWS WHERE ID = 'x' + NO_SUCH_COLUMN"
                                   : "SELECT ID FROM T_ROWS ORDER BY ID");
        reader.PrepareParams();
        try {
            if (way == 0)
                reader.Execute();
            else
                reader.ExecuteEach([&]() -> bool {
                    if (way == 3)
                        throw KDbError("stopped");
                    // True reads on to the last row (way 1), false stops at the first one (way 2).
                    return way == 1;
                });
        } catch (const KDbError &) {
            // Only the throwing callback (3) and the bad statement (4) may end up here; an error
            // from ways 0 to 2 fails the case.
            QVERIFY(way >= 3);
        }
        run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (9, 'written')");
        // Row 9 must be committed by now, while reader still exists; waiting for its destructor to
        // end the statement would hide what is being checked.
        QCOMPARE(TestSupport::readCommittedRows("SELECT NAME FROM T_ROWS WHERE ID = 9"),
                 (QList<QStringList>{{"written"}}));
    }

    void failuresRaise()
    {
        TKAVIQuery &q = q0();
        try {
            run(q, "SELECT * FROM NO_SUCH_TABLE");
            QFAIL("no error raised");
        } catch (const KDbError &e) {
            // The driver's message has to name the table. Its wording and letter case differ
            // between the databases, so just the name is looked for.
            QVERIFY2(e.text().contains("NO_SUCH_TABLE", Qt::CaseInsensitive), qPrintable(e.text()));
        }
        // A marker without a value is an error, not a silent NULL.
        q.CloseQuery();
        q.SetSQLText("SELECT ID FROM T_ROWS WHERE ID = ?");
        q.PrepareParams();
        QVERIFY_THROWS_EXCEPTION(KDbError, q.Execute());
        // The query works again for the next statement.
        run(q, "SELECT COUNT(*) FROM T_ROWS");
        QVERIFY(q.Fetch());
        // Query 14 has no ExecConnection (see wrapperWiring), so running it must raise an error as
        // well.
        QVERIFY_THROWS_EXCEPTION(KDbError, DataWrapper->Queries[14]->Execute());
    }

    // --- the one-call helpers ------------------------------------------------

    void helpersBindInOrder_data()
    {
        QTest::addColumn<QString>("textSql");
        QTest::addColumn<QString>("numberSql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        // Values go to the markers by position, whatever their type. This row and the next swap
        // text and number, so binding all texts before all numbers would be noticed.
        QTest::newRow("text then number") << "SELECT NAME FROM T_ROWS WHERE NAME = ? AND ID = ?"
                                          << "SELECT ID FROM T_ROWS WHERE NAME = ? AND ID = ?"
                                          << QVariantList{"O'Neil? Zoë", 2} << "O'Neil? Zoë" << 2;
        QTest::newRow("number then text") << "SELECT NAME FROM T_ROWS WHERE ID = ? AND NAME = ?"
                                          << "SELECT ID FROM T_ROWS WHERE ID = ? AND NAME = ?"
                                          << QVariantList{1, "plain"} << "plain" << 1;
        // "plain" is stored with ID 1, so together with 2 it matches no row and both fallbacks are
        // returned.
        QTest::newRow("no row: the fallbacks")
            << "SELECT NAME FROM T_ROWS WHERE NAME = ? AND ID = ?"
            << "SELECT ID FROM T_ROWS WHERE NAME = ? AND ID = ?" << QVariantList{"plain", 2}
            << "none" << -1;
        // The largest of no rows: one row whose values are NULL.
        QTest::newRow("NULLs: empty text, fallback number")
            << "SELECT MAX(NAME) FROM T_ROWS WHERE NAME = ?"
            << "SELECT MAX(ID) FROM T_ROWS WHERE NAME = ?" << QVariantList{"nobody"} << "" << -1;
        // A QVariant without a value is bound as an empty text, not as NULL, and therefore finds
        // row 3, whose name is empty. A comparison with NULL would match nothing.
        QTest::newRow("no value binds an empty text")
            << "SELECT NAME FROM T_ROWS WHERE NAME = ?"
            << "SELECT ID FROM T_ROWS WHERE NAME = ?" << QVariantList{QVariant()} << "" << 3;
    }

    void helpersBindInOrder()
    {
        QFETCH(QString, textSql);
        QFETCH(QString, numberSql);
        QFETCH(QVariantList, values);
        QFETCH(QString, text);
        QFETCH(int, number);
        TKAVIQuery &q = q0();
        // One statement with six markers stores three rows, whose ids and names the data rows
        // refer to.
        q.ExecuteSql("INSERT INTO T_ROWS (ID, NAME) VALUES (?, ?), (?, ?), (?, ?)",
                     {1, "plain", 2, "O'Neil? Zoë", 3, ""});
        QCOMPARE(q.RowsAffected(), 3);
        QCOMPARE(q.FirstString(textSql, values, "none"), text);
        QCOMPARE(q.FirstInteger(numberSql, values, -1), number);
        // Closed afterwards: no row is left for a reader.
        QVERIFY(!q.Fetch());
        // ExecuteSql leaves the rows for Fetch.
        q.ExecuteSql(numberSql, values);
        // A row is expected unless the text is the fallback "none". The MAX statements do return a
        // row, although its value is NULL.
        QCOMPARE(q.Fetch(), text != "none");
    }

    // A failed statement raises; it never reads as a fallback value.
    void helpersRaiseFailures()
    {
        TKAVIQuery &q = q0();
        QVERIFY_THROWS_EXCEPTION(KDbError, q.FirstInteger("SELECT MAX(ID) FROM NO_SUCH_TABLE"));
        QVERIFY_THROWS_EXCEPTION(KDbError, q.FirstString("SELECT NO_SUCH_COLUMN FROM T_ROWS"));
        try {
            // Two markers but one value. The message has to name FIELD2, the marker that was left
            // without one.
            q.FirstInteger("SELECT COUNT(*) FROM T_ROWS WHERE ID = ? AND NAME = ?", {1});
            QFAIL("a marker without a value ran");
        } catch (const KDbError &e) {
            QVERIFY2(e.text().contains("FIELD2"), qPrintable(e.text()));
        }
        QVERIFY_THROWS_EXCEPTION(KDbError,
                                 q.ExecuteSql("INSERT INTO T_ROWS (NO_SUCH) VALUES (?)", {1}));
        // COUNT gives a row holding 0, so the fallback -1 is not used. It also shows that the
        // query still works after the failures above.
        QCOMPARE(q.FirstInteger("SELECT COUNT(*) FROM T_ROWS", {}, -1), 0);
    }

    // A database out of reach is told in plain words, the driver's text apart
    // for the details; a refused statement is not.
    void unreachableIsToldAsSuch()
    {
        TKAVIConnection &c = *q0().ExecConnection;
        // Closed by the program's own call, and in that state the statement fails. Reopening at
        // the next action is for connections the server dropped (see
        // idleConnectionReopensAtNextAction).
        c.Close();
        try {
            run(q0(), "SELECT COUNT(*) FROM T_ROWS");
            QFAIL("no error raised");
        } catch (const KDbError &e) {
            QVERIFY(e.unreachable());
            QCOMPARE(e.text(), QString("The database cannot be reached."));
            QCOMPARE(e.details(), QString("The database connection is not open."));
        }
        // Opened again at once, because later cases share this connection.
        c.Connect();
        QTemporaryDir dir;
        TKAVIConnection missing;
        missing.Configure("ACCESS", "", dir.filePath("none.db"), "");
        try {
            missing.Connect();
            QFAIL("no error raised");
        } catch (const KDbError &e) {
            QVERIFY(e.unreachable());
            QCOMPARE(e.text(), QString("The database cannot be reached."));
            QVERIFY2(e.details().contains("none.db"), qPrintable(e.details()));
        }
        try {
            run(q0(), "SELECT * FROM NO_SUCH_TABLE");
            QFAIL("no error raised");
        } catch (const KDbError &e) {
            // The server or file answered and turned the statement down, so this must not be told
            // as a database out of reach.
            QVERIFY(!e.unreachable());
        }
    }

    // A failed action's box: the plain sentence alone, the driver's text
    // under its details (where there is a sentence to put it under).
    void failedActionBoxKeepsTheDriverTextApart_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("action"); // empty: the error as it is
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details"); // a part of them; empty: none
        QTest::newRow("out of reach") << true << "SELECT COUNT(*) FROM T_ROWS"
                                      << ""
                                      << "The database cannot be reached."
                                      << "The database connection is not open.";
        QTest::newRow("out of reach, saving")
            << true << "SELECT COUNT(*) FROM T_ROWS"
            << "The event could not be saved"
            << "The event could not be saved: the database cannot be reached."
            << "The database connection is not open.";
        QTest::newRow("refused, saving") << false << "SELECT * FROM NO_SUCH_TABLE"
                                         << "The event could not be saved"
                                         << "The event could not be saved: the database refused it."
                                         << "NO_SUCH_TABLE";
    }

    void failedActionBoxKeepsTheDriverTextApart()
    {
        QFETCH(bool, closed);
        QFETCH(QString, sql);
        QFETCH(QString, action);
        QFETCH(QString, text);
        QFETCH(QString, details);
        TKAVIConnection &c = *q0().ExecConnection;
        if (closed)
            c.Close();
        Platform::RecordingMessageHandler messages;
        // guarded() turns an error that leaves the callback into a message and returns false, so
        // ran is false and the recorder holds what a user would see.
        const bool ran = Platform::guarded([&] {
            try {
                run(q0(), sql);
            } catch (const KDbError &error) {
                if (action.isEmpty())
                    throw;
                // during() puts the action in front of the sentence, which then goes on in lower
                // case: "The event could not be saved: the database cannot be reached." The
                // driver's text stays in the details.
                throw error.during(action);
            }
        });
        // Reopened before the first check, as a failing check leaves the method at once and later
        // cases need the connection.
        if (closed)
            c.Connect();
        QVERIFY(!ran);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.lastText(), text);
        QVERIFY2(messages.lastDetails().contains(details, Qt::CaseInsensitive),
                 qPrintable(messages.lastDetails()));
        QVERIFY(!messages.lastDetails().isEmpty());
    }

    // The busy pointer is on from the moment a statement is sent until it
    // returns, and off afterwards, also when it failed; a caller's own wait
    // around several statements shows it once.
    void busyWhileAStatementRuns_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("fails");
        QTest::newRow("read") << "read" << false;
        QTest::newRow("refused") << "refused" << true;
        QTest::newRow("out of reach") << "closed" << true;
        QTest::newRow("transaction") << "transaction" << false;
        QTest::newRow("inside the caller's wait") << "nested" << false;
        QTest::newRow("connect") << "connect" << false;
    }

    void busyWhileAStatementRuns()
    {
        QFETCH(QString, action);
        QFETCH(bool, fails);
        // Notes each change of the busy state together with the number of statements sent until
        // then. The difference between an "on" and the "off" after it is the number sent while the
        // pointer was busy.
        struct Recorder
        {
            QList<std::pair<bool, quint64>> events; // on or off, statements sent so far
            Recorder()
            {
                Platform::setBusyHandler([this](bool on) {
                    events.append({on, TKAVIQuery::StatementsRun()});
                });
            }
            // The handler captures this object, so it is taken off in the destructor, which also
            // runs when a failed check returns early.
            ~Recorder() { Platform::setBusyHandler(nullptr); }
        } busy;
        TKAVIConnection &c = *q0().ExecConnection;
        const quint64 before = TKAVIQuery::StatementsRun();
        bool failed = false;
        try {
            if (action == "read") {
                run(q0(), "SELECT COUNT(*) FROM T_ROWS");
            } else if (action == "refused") {
                run(q0(), "SELECT * FROM NO_SUCH_TABLE");
            } else if (action == "closed") {
                c.Close();
                run(q0(), "SELECT COUNT(*) FROM T_ROWS");
            } else if (action == "transaction") {
                // Begin and commit are statements as well and need their own waits; the insert
                // alone would account for just one pair of events.
                KTransaction transaction(c);
                run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (90, 'busy')");
                transaction.Commit();
            } else if (action == "nested") {
                // The outer wait stays on across both statements, so their own waits must add no
                // events: one "on" and one "off" in all.
                const Platform::BusyWait wait;
                run(q0(), "SELECT COUNT(*) FROM T_ROWS");
                run(q1(), "SELECT COUNT(*) FROM T_ROWS");
                QVERIFY(Platform::busy());
            } else {
                c.Close();
                c.Connect();
            }
        } catch (const KDbError &) {
            failed = true;
        }
        // Needed after "closed". The recorder is still active here, so the events of this connect
        // are part of the sums below.
        if (!c.Connected())
            c.Connect();
        QCOMPARE(failed, fails);
        QVERIFY(!Platform::busy());
        QVERIFY(!busy.events.isEmpty());
        QCOMPARE(busy.events.size() % 2, 0);
        // Adds up the statements of each pair. With "on" at 10 and "off" at 11, then "on" at 11
        // and "off" at 12, inside is 2; it must equal the rise of the counter since before, or
        // something was sent without the pointer.
        quint64 inside = 0;
        for (int i = 0; i < busy.events.size(); i += 2) {
            QVERIFY(busy.events[i].first);
            QVERIFY(!busy.events[i + 1].first);
            inside += busy.events[i + 1].second - busy.events[i].second;
        }
        // Every statement sent was sent inside a wait.
        QCOMPARE(inside, TKAVIQuery::StatementsRun() - before);
        if (action == "nested")
            QCOMPARE(busy.events.size(), 2);
        if (action == "transaction") // begin, insert and commit at least
            QVERIFY(busy.events.size() >= 6);
    }

    // Rows written in a transaction stand only when it is committed; a key
    // lock taken inside holds until the transaction ends, whatever its Release.
    void transactionIsAllOrNothing()
    {
        TKAVIConnection &c = *q0().ExecConnection;
        auto insert = [this](int id) {
            TKAVIQuery &q = q0();
            q.CloseQuery();
            q.SetSQLText("INSERT INTO T_ROWS (ID, NAME) VALUES (?, ?)");
            q.PrepareParams();
            q.BindInteger(1, id);
            q.BindString(2, "in a transaction");
            q.Execute();
        };
        auto rows = [this] {
            run(q1(), "SELECT COUNT(*) FROM T_ROWS");
            q1().Fetch();
            return q1().ColumnInteger(1);
        };
        // IS_FREE_LOCK answers 1 while nobody holds the name, which is made of "rendak", the
        // database and the table. It is a function of the server, so the callers ask only on
        // MariaDB.
        auto lockFree = [this] {
            q1().CloseQuery();
            q1().SetSQLText("SELECT IS_FREE_LOCK(?)");
            q1().PrepareParams();
            q1().BindString(1, "rendak." + m_db->database() + ".T_ROWS");
            q1().Execute();
            q1().Fetch();
            return q1().ColumnInteger(1) == 1;
        };
        {
            KTransaction transaction(c);
            QVERIFY(c.InTransaction());
            insert(1);
            // Release comes before the transaction ends and must not free the name yet. Rows 1 and
            // 2 are still invisible to others, so the next holder would work without knowing of
            // them.
            KeyLock lock(c, "T_ROWS");
            insert(2);
            lock.Release();
            QCOMPARE(rows(), 0); // nobody else sees them yet
            if (TestSupport::isMariaDb())
                QVERIFY(!lockFree());
        } // not committed
        // Leaving the block without a Commit has undone both rows and, on MariaDB, freed the key
        // lock.
        QVERIFY(!c.InTransaction());
        QCOMPARE(rows(), 0);
        if (TestSupport::isMariaDb())
            QVERIFY(lockFree());
        {
            KTransaction transaction(c);
            insert(3);
            transaction.Commit();
        }
        QCOMPARE(rows(), 1);
    }

    // A connection the server drops inside a transaction is not silently
    // replaced: the statement fails as out of reach and nothing is kept.
    void lostConnectionEndsTheTransaction()
    {
        if (!TestSupport::isMariaDb())
            QSKIP("the embedded database has no server connection to lose");
        TKAVIConnection &c = *q0().ExecConnection;
        // The server's own number for this connection, needed to end it from outside through
        // fixture().
        run(q0(), "SELECT CONNECTION_ID()");
        QVERIFY(q0().Fetch());
        const int id = q0().ColumnInteger(1);
        try {
            KTransaction transaction(c);
            run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (60, 'lost')");
            fixture(QString("KILL %1").arg(id));
            // Were the connection reopened here, this insert would run outside the lost
            // transaction and half of the save would be stored.
            run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (61, 'lost')");
            transaction.Commit();
            QFAIL("no error raised");
        } catch (const KDbError &e) {

            QVERIFY2(e.unreachable(), qPrintable(e.text()));
        }

        // This read works again although nobody called Connect: with no transaction running, the
        // connection is opened anew.
        run(q0(), "SELECT COUNT(*) FROM T_ROWS WHERE ID IN (60, 61)");
        QVERIFY(q0().Fetch());
        QCOMPARE(q0().ColumnInteger(1), 0);
        // The next transaction runs on a fresh connection.
        KTransaction transaction(c);
        run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (62, 'after')");
        transaction.Commit();
        run(q0(), "SELECT COUNT(*) FROM T_ROWS WHERE ID = 62");
        QVERIFY(q0().Fetch());
        QCOMPARE(q0().ColumnInteger(1), 1);
    }

    // A transaction the server ended behind the program's back (a cluster
    // aborts one between two statements and may report it where nobody reads
    // it): what follows is not stored on its own, and the commit fails as
    // aborted instead of answering OK for nothing.
    void transactionEndedByServerIsNotCommitted()
    {
        if (!TestSupport::isMariaDb())
            QSKIP("only a server ends a transaction on its own");
        TKAVIConnection &c = *q0().ExecConnection;
        try {
            KTransaction transaction(c);
            run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (70, 'first')");
            // Sent like an ordinary statement, so the transaction ends on the server while the
            // KTransaction object still counts it as running.
            run(q0(), "ROLLBACK");
            // The MariaDB dialect begins with autocommit off, so after the rollback this insert is
            // pending rather than stored. The savepoint set as a mark at the start went with the
            // rollback, which lets the end of a transaction be noticed.
            run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (71, 'after')");
            transaction.Commit();
            QFAIL("the commit answered OK");
        } catch (const KDbError &e) {
            QVERIFY2(e.aborted(), qPrintable(e.text()));
        }
        // Counted through q1(), on another connection, so only committed rows could show up.
        run(q1(), "SELECT COUNT(*) FROM T_ROWS WHERE ID IN (70, 71)");
        QVERIFY(q1().Fetch());
        QCOMPARE(q1().ColumnInteger(1), 0);
        // The connection is back to storing each statement by itself.
        run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (72, 'plain')");
        run(q1(), "SELECT COUNT(*) FROM T_ROWS WHERE ID = 72");
        QVERIFY(q1().Fetch());
        QCOMPARE(q1().ColumnInteger(1), 1);
    }

    // A save the server aborted runs again whole, a few times, then fails in
    // plain words; any other failure, or a body inside a transaction already
    // running (the outer save is the one run again), runs once.
    void abortedSaveRunsAgain_data()
    {
        QTest::addColumn<int>("aborts");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("failure");   // empty: stored
        QTest::addColumn<QString>("details");   // the driver's text, for the box's details
        QTest::addColumn<bool>("nodeNotReady"); // aborted as a cluster node not ready
        // Two runs are aborted and the third succeeds: three runs, and no error reaches the
        // caller.
        QTest::newRow("aborted twice") << 2 << false << false << 3 << ""
                                       << "" << false;
        // Far more aborts than attempts, so the attempts run out first. The caller is then told in
        // plain words that nothing was stored, with the conflict moved to the details.
        QTest::newRow("always aborted")
            << 99 << false << false << RetriedAttempts << "Nothing was stored"
            << "conflict" << false;
        QTest::newRow("refused") << 0 << true << false << 1 << "refused"
                                 << "" << false;
        // With a transaction already open, the body runs once and its abort passes through as it
        // is; repeating just the inner part would miss the work the server has already undone.
        QTest::newRow("inside a transaction") << 1 << false << true << 1 << "conflict"
                                              << "" << false;
        QTest::newRow("node ready again") << 2 << false << false << 3 << ""
                                          << "" << true;
        // When the attempts run out on a node that is not ready, the failure is told as a database
        // out of reach, not as a conflict.
        QTest::newRow("node never ready")
            << 99 << false << false << RetriedAttempts << "The database cannot be reached."
            << "WSREP" << true;
    }

    void abortedSaveRunsAgain()
    {
        QFETCH(int, aborts);
        QFETCH(bool, refused);
        QFETCH(bool, nested);
        QFETCH(int, runs);
        QFETCH(QString, failure);
        QFETCH(QString, details);
        QFETCH(bool, nodeNotReady);
        // The pauses between the runs pass at once.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        // Puts the real clock back on each way out, since a failed check returns before the end of
        // the method.
        struct RealClock
        {
            ~RealClock() { Platform::Clock::setReal(); }
        } realClock;
        TKAVIConnection &c = *q0().ExecConnection;
        // Optional, so that the outer transaction opens only for the nested row. It is not
        // committed and ends with the method.
        std::optional<KTransaction> outer;
        if (nested)
            outer.emplace(c);
        int ran = 0;
        QString thrown;
        QString thrownDetails;
        try {
            RunRetried(c, [&] {
                ++ran;
                if (refused)
                    throw KDbError("refused");
                // ran already counts the current run: with aborts at 2, runs 1 and 2 throw and run
                // 3 goes through.
                if (ran <= aborts && nodeNotReady)
                    throw KDbError::NodeNotReady(
                        "WSREP has not yet prepared node for application use");
                if (ran <= aborts)
                    throw KDbError::Aborted("conflict");
            });
        } catch (const KDbError &e) {
            thrown = e.text();
            thrownDetails = e.details();
            // Once the attempts are used up, a plain conflict no longer counts as aborted, so an
            // outer caller would not start over. Nested, it still does, because the outer save is
            // the one to repeat. A node that is not ready counts as both aborted and unreachable.
            QCOMPARE(e.aborted(), nested || nodeNotReady);
            QCOMPARE(e.unreachable(), nodeNotReady);
        }
        QCOMPARE(ran, runs);
        // contains() with an empty text is true for anything, so whether there was an error at all
        // is compared separately, here and for the details below.
        QCOMPARE(thrown.isEmpty(), failure.isEmpty());
        QVERIFY2(thrown.contains(failure), qPrintable(thrown));
        QVERIFY2(!thrown.contains('\n'), qPrintable(thrown));
        QVERIFY2(thrownDetails.contains(details), qPrintable(thrownDetails));
        QCOMPARE(thrownDetails.isEmpty(), details.isEmpty());
    }

    // No try begins once too little of the save's time is left for its
    // COMMIT and the look after a lost answer: the failure is told then.
    void noTryBeginsTooLateInTheSave_data()
    {
        QTest::addColumn<int>("leftMs");
        QTest::addColumn<int>("runs");
        // The limit lies at RetriedSaveLimitMs - RetriedForMs of time left. One second above it
        // all attempts are made, one second below it only the first.
        QTest::newRow("time for more")
            << RetriedSaveLimitMs - RetriedForMs + 1000 << RetriedAttempts;
        QTest::newRow("too little left") << RetriedSaveLimitMs - RetriedForMs - 1000 << 1;
    }

    void noTryBeginsTooLateInTheSave()
    {
        QFETCH(int, leftMs);
        QFETCH(int, runs);
        // The pauses between the runs pass at once.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
        TKAVIConnection &c = *q0().ExecConnection;
        // The deadline belongs to the shared connection. Left in place it would cut short the
        // retries of later cases, so it is set back to no limit however this method ends.
        auto restore = qScopeGuard([&] {
            Platform::Clock::setReal();
            c.SetSaveDeadline(QDeadlineTimer(QDeadlineTimer::Forever));
        });
        // A save begun earlier, the time left to it.
        c.SetSaveDeadline(QDeadlineTimer(leftMs));
        int ran = 0;
        QString thrown;
        try {
            RunRetried(c, [&] {
                ++ran;
                throw KDbError::Aborted("conflict");
            });
        } catch (const KDbError &e) {
            thrown = e.text();
        }
        QCOMPARE(ran, runs);
        QVERIFY2(thrown.contains("Nothing was stored"), qPrintable(thrown));
    }

    // A connection the server dropped while idle (restart, time-out, kill) is
    // opened again by the next action, whatever its first statement: a read,
    // the start of a save's transaction, a key lock, a prepared write.
    void idleConnectionReopensAtNextAction_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("read") << "read";
        QTest::newRow("transaction") << "transaction";
        QTest::newRow("key lock") << "lock";
        QTest::newRow("prepared write") << "write";
    }

    void idleConnectionReopensAtNextAction()
    {
        if (!TestSupport::isMariaDb())
            QSKIP("the embedded database has no server connection to lose");
        QFETCH(QString, action);
        TKAVIConnection &c = *q0().ExecConnection;
        auto insert = [this](int id) {
            q0().CloseQuery();
            q0().SetSQLText("INSERT INTO T_ROWS (ID, NAME) VALUES (?, 'again')");
            q0().PrepareParams();
            q0().BindInteger(1, id);
            q0().Execute();
        };
        insert(70); // prepared on the connection about to be dropped
        run(q0(), "SELECT CONNECTION_ID()");
        QVERIFY(q0().Fetch());
        // No transaction is open at this moment, which is what makes reopening allowed; compare
        // lostConnectionEndsTheTransaction.
        fixture(QString("KILL %1").arg(q0().ColumnInteger(1)));
        if (action == "read") {
            run(q0(), "SELECT COUNT(*) FROM T_ROWS WHERE ID = 70");
            QVERIFY(q0().Fetch());
            QCOMPARE(q0().ColumnInteger(1), 1);
        } else if (action == "transaction") {
            KTransaction transaction(c);
            insert(71);
            transaction.Commit();
        } else if (action == "lock") {
            // Here the first statement on the dropped connection is the one that takes the lock,
            // so the reopening has to work there too.
            KeyLock lock(c, "T_ROWS");
            insert(71);
            lock.Release();
        } else {
            // The same text was prepared on the connection that is now gone, so it has to be
            // prepared again on the new one before it can run.
            insert(71);
        }
        run(q1(), "SELECT COUNT(*) FROM T_ROWS WHERE ID BETWEEN 70 AND 79");
        QVERIFY(q1().Fetch());
        // Row 70 is there in each case. All actions but the read add row 71 exactly once; a third
        // row would mean an insert was sent twice.
        QCOMPARE(q1().ColumnInteger(1), action == "read" ? 1 : 2);
    }

    // Queries 0 to 10 go with the connection of the same number. Behind them the numbers are
    // shifted by one: 11 with 12, 13 with 14, 14 with 15 and 15 with 16. Query 14 has a Conn but
    // no ExecConnection, which failuresRaise relies on.
    void wrapperWiring()
    {
        TKAVIDataWrapper w;
        for (int i = 0; i <= 10; ++i) {
            QCOMPARE(w.Queries[i]->ExecConnection, w.Connections[i]);
            QCOMPARE(w.Queries[i]->Conn, w.Connections[i]);
        }
        QCOMPARE(w.Queries[11]->ExecConnection, w.Connections[12]);
        QCOMPARE(w.Queries[13]->Conn, w.Connections[14]);
        QCOMPARE(w.Queries[14]->ExecConnection, nullptr);
        QCOMPARE(w.Queries[14]->Conn, w.Connections[15]);
        QCOMPARE(w.Queries[15]->Conn, w.Connections[16]);
    }

    // --- connections ----------------------------------------------------------

    void configure_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("password");
        QTest::newRow("sql/server") << "sql/server"
                                    << "SQL Server"
                                    << "srv"
                                    << "PRW1580";
        QTest::newRow("MySql") << "MySql"
                               << "MySQL"
                               << "srv"
                               << "PRW1580";
        QTest::newRow("Access") << "Access"
                                << "Access"
                                << ""
                                << "qm2409";
        QTest::newRow("unknown") << "ORACLE"
                                 << ""
                                 << ""
                                 << "";
    }

    void configure()
    {
        QFETCH(QString, type);
        QFETCH(QString, provider);
        QFETCH(QString, server);
        QFETCH(QString, password);
        TKAVIConnection c;
        c.Configure(type, "srv", "db", "usr");
        QCOMPARE(c.DBType, type);
        QCOMPARE(c.ProviderName(), provider);
        QCOMPARE(c.Server(), server);
        QCOMPARE(c.Password(), password);
    }

    // What each database type is asked and answers: the texts are the
    // statements sent, the flags the branches taken.
    void dialectAnswers_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("connect");      // provider, driver, options, session
        QTest::addColumn<QStringList>("lockedSelect"); // a counter, a row by key
        QTest::addColumn<QStringList>("transaction");  // begin, mark, mark check, after
        QTest::addColumn<QStringList>("keyLock");      // lock, unlock, cluster check
        QTest::addColumn<QStringList>("busyCodes");
        QTest::addColumn<QStringList>("flags");
        const QStringList noBusy;
        // BEGIN IMMEDIATE takes SQLite's write lock at the start of the transaction, so the select
        // for a counter needs no lock clause, and no key lock statements are given.
        QTest::newRow("embedded") << "access"
                                  << QStringList{"Access", "QSQLITE", "QSQLITE_BUSY_TIMEOUT=5000",
                                                 "PRAGMA journal_mode=WAL"}
                                  << QStringList{"SELECT DASNum FROM K_PARM",
                                                 "SELECT * FROM M_X WHERE ID=?"}
                                  << QStringList{"BEGIN IMMEDIATE", "", "", ""}
                                  << QStringList{"", "", ""} << QStringList{"5", "6", "517"}
                                  << QStringList{"file", "retries busy"};
        // Waiting for a row or a key lock ends after 8 seconds, before the driver's read time-out
        // of 12. A lock that stays taken is thus reported by the server as such and not mistaken
        // for a lost connection.
        QTest::newRow("MariaDB")
            << "MYSQL"
            << QStringList{"MySQL", "QMYSQL",
                           "MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=12;"
                           "MYSQL_OPT_WRITE_TIMEOUT=12",
                           "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED; "
                           "SET SESSION innodb_lock_wait_timeout = 8"}
            << QStringList{"SELECT DASNum FROM K_PARM FOR UPDATE",
                           "SELECT * FROM M_X WHERE ID=? FOR UPDATE"}
            << QStringList{"SET autocommit=0", "SAVEPOINT rendak_save",
                           "RELEASE SAVEPOINT rendak_save", "SET autocommit=1"}
            << QStringList{"SELECT GET_LOCK(?, 8)", "SELECT RELEASE_LOCK(?)", "SELECT @@wsrep_on"}
            << QStringList{"1205"}
            << QStringList{"reopens", "quotes div", "empty memo null", "named key lock"};
        // The same 8 seconds, written as 8000 milliseconds. The key lock is owned by the
        // transaction and goes when that ends, so there is no statement to unlock it.
        QTest::newRow("SQL Server")
            << "SQL/Server"
            << QStringList{"SQL Server", "QODBC",
                           "SQL_ATTR_LOGIN_TIMEOUT=5;SQL_ATTR_CONNECTION_TIMEOUT=12",
                           "SET LOCK_TIMEOUT 8000"}
            << QStringList{"SELECT DASNum FROM K_PARM WITH (UPDLOCK, HOLDLOCK)",
                           "SELECT * FROM M_X WITH (UPDLOCK, HOLDLOCK) WHERE ID=?"}
            << QStringList{"BEGIN TRANSACTION", "", "", ""}
            << QStringList{"EXEC sp_getapplock @Resource = ?, @LockMode = 'Exclusive', "
                           "@LockOwner = 'Transaction', @LockTimeout = 8000",
                           "", ""}
            << QStringList{"1222"} << QStringList{"reopens", "empty memo null"};
        // An unknown type still has a dialect, with plain statements but no provider or driver, so
        // asking it is possible before Connect refuses the type.
        QTest::newRow("unknown") << "ORACLE" << QStringList{"", "", "", ""}
                                 << QStringList{"SELECT DASNum FROM K_PARM",
                                                "SELECT * FROM M_X WHERE ID=?"}
                                 << QStringList{"BEGIN TRANSACTION", "", "", ""}
                                 << QStringList{"", "", ""} << noBusy
                                 << QStringList{"reopens", "empty memo null"};
    }

    void dialectAnswers()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, connect);
        QFETCH(QStringList, lockedSelect);
        QFETCH(QStringList, transaction);
        QFETCH(QStringList, keyLock);
        QFETCH(QStringList, busyCodes);
        QFETCH(QStringList, flags);
        TKAVIConnection c;
        c.Configure(type, "h", "d", "u");
        const KSqlDialect &d = c.Dialect();
        // The addresses are compared: for one type, in any letter case, the connection must hand
        // out the very object that ForType returns, not a copy.
        QCOMPARE(&d, &KSqlDialect::ForType(type.toLower()));
        QCOMPARE(c.ProviderName(), connect[0]);
        QCOMPARE((QStringList{d.ProviderName(), d.DriverName(), d.ConnectOptions(),
                              d.SessionStatements().join("; ")}),
                 connect);
        QCOMPARE(
            (QStringList{d.LockedSelect("DASNum", "K_PARM"), d.LockedSelect("*", "M_X", "ID=?")}),
            lockedSelect);
        QCOMPARE((QStringList{d.BeginTransaction(), d.TransactionMark(), d.TransactionMarkCheck(),
                              d.AfterTransaction()}),
                 transaction);
        QCOMPARE((QStringList{d.KeyLock(), d.KeyUnlock(), d.ClusterCheck()}), keyLock);
        // Collects the names of the answers that are true, in the order of the table below. The
        // expected lists in the data must keep that order.
        QStringList set;
        const std::pair<const char *, bool> answers[] = {{"file", d.IsFile()},
                                                         {"reopens", d.ReopensLostConnection()},
                                                         {"quotes div", d.QuotesDivColumn()},
                                                         {"empty memo null", d.EmptyMemoIsNull()},
                                                         {"retries busy", d.RetriesWhenBusy()},
                                                         {"named key lock", d.KeyLockIsNamed()}};
        for (const auto &[name, on] : answers)
            if (on)
                set << name;
        QCOMPARE(set, flags);
        // Busy is the lock time-out of this database only, never a refused statement.
        for (const char *code : {"5", "6", "517", "1205", "1222", "1213", "19", "2627"}) {
            const QSqlError error("driver", "text", QSqlError::StatementError, code);
            QCOMPARE(d.BusyError(error), busyCodes.contains(QLatin1String(code)));
        }
    }

    // A cluster node that takes no statements now (joining, or cut off from
    // the cluster's majority) is told apart from a refused statement.
    void nodeNotReady_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notReady");
        const QString joining = "WSREP has not yet prepared node for application use";
        const QString cut = "Got error 6 \"Not connected to Primary Component\" during COMMIT";
        QTest::newRow("joining") << "MYSQL"
                                 << "1047" << joining << true;
        QTest::newRow("no primary component") << "MYSQL"
                                              << "1180" << cut << true;
        QTest::newRow("conflict") << "MYSQL"
                                  << "1213"
                                  << "Deadlock found" << false;
        QTest::newRow("lock wait") << "MYSQL"
                                   << "1205"
                                   << "Lock wait timeout" << false;
        // The code and text of the first row, put to the embedded dialect: it has no cluster and
        // must answer no.
        QTest::newRow("embedded") << "ACCESS"
                                  << "1047" << joining << false;
    }

    void nodeNotReady()
    {
        QFETCH(QString, type);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(bool, notReady);
        // Built by hand, because a single test server cannot be brought into these states; only
        // the code and the text matter to the answer.
        const QSqlError error("driver", text, QSqlError::StatementError, code);
        QCOMPARE(KSqlDialect::ForType(type).NodeNotReady(error), notReady);
    }

    // The open connection's dialect: its locked read runs on this database
    // and keeps the row it read.
    void lockedReadRunsInsideTransaction()
    {
        TKAVIConnection &c = *q0().ExecConnection;
        QCOMPARE(c.Dialect().ProviderName(), TestSupport::isMariaDb() ? "MySQL" : "Access");
        run(q0(), "INSERT INTO T_ROWS (ID, NAME) VALUES (7, 'locked')");
        // The lock taken by such a read lasts as long as its transaction. Without one, the row
        // would be free again as soon as the read was over.
        KTransaction transaction(c);
        QCOMPARE(q0().FirstString(c.Dialect().LockedSelect("NAME", "T_ROWS", "ID=?"), {7}),
                 QString("locked"));
        transaction.Commit();
    }

    void unknownTypeFailsAtConnect()
    {
        TKAVIConnection c;
        // Also after a known type: the type given last is the one that counts.
        c.Configure("MYSQL", "h", "d", "u");
        c.Configure("ORACLE", "h", "d", "u");
        QCOMPARE(c.ProviderName(), QString());
        try {
            c.Connect();
            QFAIL("connected without a provider");
        } catch (const KDbError &e) {
            QVERIFY(e.text().contains("ORACLE"));
        }
        QVERIFY(!c.Connected());
    }

    void missingDatabaseFileIsAnError()
    {
        QTemporaryDir dir;
        TKAVIConnection c;
        c.Configure("ACCESS", "", dir.filePath("none.db"), "");
        QVERIFY_THROWS_EXCEPTION(KDbError, c.Connect());
        // SQLite normally creates a missing file when it opens it. A mistyped path would then look
        // like an empty database, so Connect must fail and leave no file behind.
        QVERIFY(!QFile::exists(dir.filePath("none.db")));
    }

    void serverConnectionText()
    {
        TKAVIConnection c;
        c.Configure("SQL/SERVER", "dbhost,1444", "KAVI;x", "sa");
        // "dbhost,1444" is split at the comma into SERVER and PORT. The database name contains a
        // semicolon, which would end its entry early, so it is put in braces.
        QCOMPARE(c.OdbcConnectionString(),
                 QString("DRIVER={FreeTDS};SERVER=dbhost;PORT=1444;DATABASE={KAVI;x};UID=sa;"
                         "PWD=PRW1580;TDS_Version=7.4;ClientCharset=UTF-8;"));
        c.Configure("SQL/SERVER", "SRV\\INST", "KAVI", "sa");
        // Without a comma there is no PORT entry. The backslash of the instance name goes through
        // unchanged, and a plain database name gets no braces.
        QVERIFY(c.OdbcConnectionString().startsWith(
            "DRIVER={FreeTDS};SERVER=SRV\\INST;DATABASE=KAVI;"));
    }

    void serverDroppedConnectionComesBack()
    {
        if (!TestSupport::isMariaDb())
            QSKIP("a MariaDB server drops idle connections; the embedded database has none");
        TKAVIQuery &q = q0();
        run(q, "SELECT CONNECTION_ID()");
        QVERIFY(q.Fetch());
        const int id = q.ColumnInteger(1);
        fixture(QString("KILL %1").arg(id));
        // The connection is already gone when this statement is prepared, so it must be opened
        // again by the insert itself, without a word to the caller.
        q.CloseQuery();
        q.SetSQLText("INSERT INTO T_ROWS (ID, NAME) VALUES (?, ?)");
        q.PrepareParams();
        q.BindInteger(1, 50);
        q.BindString(2, "after drop");
        q.Execute();
        run(q, "SELECT COUNT(*), MAX(CONNECTION_ID()) FROM T_ROWS WHERE ID = 50");
        QVERIFY(q.Fetch());
        // One row shows that the insert was stored, and stored once; the changed connection number
        // below shows that it really ran on a new connection.
        QCOMPARE(q.ColumnInteger(1), 1);
        QVERIFY(q.ColumnInteger(2) != id);
    }
};

// No case opens a window, so an application object without a GUI is enough and the run needs no
// display.
QTEST_GUILESS_MAIN(TestDataMod)
#include "tst_datamod.moc"
