/*
 * Checks how SQL statements are built and how a save is merged with a row that may have changed
 * since its screen read it. The text and refusal tests look at strings and exceptions; the merge
 * tests store a row in T_PERSON, read it into snapshots, let Merge reduce the screen's statement
 * and look at what remains or run it. They share the query DataWrapper->Queries[0], which has to
 * be closed between uses. initTestCase creates the tables before it connects that query, and init
 * empties them before each test and each data row, so no test depends on rows of an earlier one.
 */
#include "data/DataMod.h"
#include "data/RowSnapshot.h"
#include "data/RowStatement.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using TestSupport::FreshDatabase;

// The statement builder: text and values in the order of the calls, mistakes
// caught before anything reaches the database, and a row written through it
// read back column by column on both databases.
class TestRowStatement : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    // Sends the text first and then binds the values in list order, so it relies on values()
    // matching the question marks of sql() one for one. The query is left open after Execute;
    // callers that go on to read close it themselves.
    static void run(const KRowStatement &statement)
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        // The query is shared, so what an earlier test step left open is closed before its text is
        // replaced.
        q.CloseQuery();
        q.SetSQLText(statement.sql());
        q.PrepareParams();
        // Parameters count from 1, not 0: for the values "d", 7, 7 the text goes to 1 and the
        // numbers to 2 and 3.
        int n = 1;
        for (const QVariant &v : statement.values()) {
            // Only an int is bound as a number. Other types, a decimal or an invalid value among
            // them, go through toString().
            if (v.typeId() == QMetaType::Int)
                q.BindInteger(n++, v.toInt());
            else
                q.BindString(n++, v.toString());
        }
        q.Execute();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        // Tel has no NOT NULL and no default, which the tests on NULL need. It holds text, so
        // numbers written to it are read back as text, such as "500".
        m_db->run("CREATE TABLE T_PERSON (ID INTEGER, Tel VARCHAR(40), Cell VARCHAR(40), "
                  "Memo TEXT)");
        m_db->run("CREATE TABLE T_CHILD (PERSON_ID INTEGER, Amount INTEGER)");
        // Connected last, when the tables exist, because init uses the shared query straight after
        // this.
        TestSupport::connectDataWrapper(*m_db);
    }

    void init()
    {
        // No foreign key ties the two tables, so the order of the deletes is free.
        DataWrapper->Queries[0]->ExecuteSql("DELETE FROM T_CHILD");
        DataWrapper->Queries[0]->ExecuteSql("DELETE FROM T_PERSON");
        DataWrapper->Queries[0]->CloseQuery();
    }

    void cleanupTestCase()
    {
        // The wrapper is connected to the database that m_db owns, so it lets go before m_db is
        // destroyed.
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // The statements are built while the table of rows is filled, so a refusal by the builder
    // would show up here and not in text().
    void text_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("update") << KRowStatement::Update("M_COMPLAINT")
                                       .set("ComplainantTel", "011")
                                       .set("ComplainenCell", "082")
                                       .where("COMPLAINT_ID", 10001)
                                       .sql()
                                << "UPDATE M_COMPLAINT SET ComplainantTel=?, ComplainenCell=? "
                                   "WHERE COMPLAINT_ID=?"
                                << QVariantList{"011", "082", 10001};
        // Several keys are joined with AND in the order of the where calls, and their values
        // follow those of the SET part.
        QTest::newRow("two keys") << KRowStatement::Update("M_RD_ART")
                                         .set("Sched", "Y")
                                         .where("ID", 7)
                                         .where("ArtisanCode", "ART1")
                                         .sql()
                                  << "UPDATE M_RD_ART SET Sched=? WHERE ID=? AND ArtisanCode=?"
                                  << QVariantList{"Y", 7, "ART1"};
        // An insert has one question mark per column. The 0 is a value like others and must not
        // drop its column from the list.
        QTest::newRow("insert")
            << KRowStatement::Insert("M_COMPLAINT3")
                   .set("COMPLAINT_ID", 10001)
                   .set("LabourCost", 0)
                   .sql()
            << "INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, LabourCost) VALUES (?, ?)"
            << QVariantList{10001, 0};
        // A block's columns land where the block was passed, between Status and Cell, not at the
        // end. This keeps values and question marks in step when several statements share one
        // block.
        QTest::newRow("shared block in place")
            << KRowStatement::Update("T")
                   .set("Status", "Open")
                   .set(KRowStatement::Columns().set("Name", "Ann").set("Tel", "011"))
                   .set("Cell", "082")
                   .where("ID", 3)
                   .sql()
            << "UPDATE T SET Status=?, Name=?, Tel=?, Cell=? WHERE ID=?"
            << QVariantList{"Open", "Ann", "011", "082", 3};
    }

    void text()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(sql, expected);
    }

    void valuesFollowTheColumns()
    {
        // Columns and keys are kept apart: values() gives "a", 2 and then the key 9, while
        // columns() leaves ID out.
        const KRowStatement s = KRowStatement::Update("T").set("A", "a").set("B", 2).where("ID", 9);
        QCOMPARE(s.values(), (QVariantList{"a", 2, 9}));
        QCOMPARE(s.columns(), (QStringList{"A", "B"}));
        // Column names are looked up without regard to case, so "b" finds B.
        QCOMPARE(s.value("b"), QVariant(2));
        // A column that was not set gives an invalid variant, which mergeFillsNull uses to tell
        // that Cell is not written.
        QVERIFY(!s.value("C").isValid());
    }

    void mistakesAreRefused_data()
    {
        // The number picks the case in mistakesAreRefused, so a new mistake needs a row here and a
        // case there.
        QTest::addColumn<int>("mistake");
        QTest::newRow("column twice") << 0;
        QTest::newRow("column twice, other case") << 1;
        QTest::newRow("key also set") << 2;
        QTest::newRow("update without key") << 3;
        QTest::newRow("no column") << 4;
        QTest::newRow("insert with key") << 5;
        QTest::newRow("block column also set") << 6;
        QTest::newRow("block run alone") << 7;
    }

    // Some mistakes are refused in the call that makes them, others not before sql() is asked for.
    // The cases that end in sql() are those where a later call could still have completed the
    // statement, or where there is no table to write to.
    void mistakesAreRefused()
    {
        QFETCH(int, mistake);
        bool refused = false;
        try {
            switch (mistake) {
            case 0:
                KRowStatement::Update("T").set("A", 1).set("A", 2);
                break;
            // Tel and TEL are one column to the database, so the second set is refused although
            // the spelling differs.
            case 1:
                KRowStatement::Insert("T").set("Tel", 1).set("TEL", 2);
                break;
            // A column cannot be both changed and used to find the row.
            case 2:
                KRowStatement::Update("T").set("ID", 1).where("ID", 2);
                break;
            // The key may still come after the last set, so its absence shows when the text is
            // built. Without this refusal the update would change the whole table.
            case 3:
                (void)KRowStatement::Update("T").set("A", 1).sql();
                break;
            case 4:
                (void)KRowStatement::Insert("T").sql();
                break;
            case 5:
                KRowStatement::Insert("T").set("A", 1).where("ID", 2);
                break;
            // The columns of a block are checked against those set before it, again without regard
            // to case.
            case 6:
                KRowStatement::Update("T").set("Tel", 1).set(
                    KRowStatement::Columns().set("TEL", 2));
                break;
            // A block names no table, so it has no statement text of its own.
            case 7:
                (void)KRowStatement::Columns().set("A", 1).sql();
                break;
            }
        } catch (const KDbError &) {
            // Only KDbError counts as a refusal; another exception leaves the test function and is
            // reported as an error.
            refused = true;
        }
        QVERIFY(refused);
    }

    // A refusal over many fields stays a few lines: the rest is counted.
    void manyChangesFewLines()
    {
        // Twelve changes to one table, with the stored value before the user's own in each entry.
        QList<KRowSnapshot::Change> changes;
        for (int i = 1; i <= 12; ++i)
            changes.append({"T", QString("Field%1").arg(i), QVariant(), QString("theirs"),
                            QString("mine %1").arg(i)});
        const QStringList lines = KChangedMeanwhile::Describe(changes).split('\n');
        // Four fields are named and the fifth line counts the remainder: 12 - 4 = 8.
        QCOMPARE(lines.size(), 5);
        // Without captions the column name itself is shown, and the stored value stands left of
        // the arrow, the user's right of it.
        QCOMPARE(lines.first(), QString::fromUtf8("\"Field1\": \"theirs\" \u2192 \"mine 1\""));
        QCOMPARE(lines.last(), QString("and 8 more."));
        // Five changes also take five lines, which is four line breaks.
        QCOMPARE(KChangedMeanwhile::Describe(changes.mid(0, 5)).count('\n'), 4);
    }

    // A caption with a comma or a full stop inside reads as one field in a
    // notice and in a refusal: each name stands in quotes.
    void captionsReadAsOneField_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("named");
        QTest::newRow("comma") << "What acts, Failure to act and/or conditions"
                               << "\"What acts, Failure to act and/or conditions\"";
        QTest::newRow("full stop") << "The following was found."
                                   << "\"The following was found.\"";
        // An empty caption here means no entry in the captions, so the name is made from the
        // column: SafetyRemarks becomes "Safety Remarks".
        QTest::newRow("no caption: the column in words") << ""
                                                         << "\"Safety Remarks\"";
    }

    void captionsReadAsOneField()
    {
        QFETCH(QString, caption);
        QFETCH(QString, named);
        KRowSnapshot::Captions captions;
        // An empty text is not inserted, since a missing entry is the case to be tested, not an
        // entry without text.
        if (!caption.isEmpty())
            captions.insert(KRowSnapshot::Key("T", "SafetyRemarks"), caption);
        // A second field puts a separating comma next to a caption that has a comma of its own.
        captions.insert(KRowSnapshot::Key("T", "Tel"), "Tel");
        const QList<KRowSnapshot::Change> changes = {
            {"T", "SafetyRemarks", QVariant(), QString("theirs"), QString("mine")},
            {"T", "Tel", QVariant(), QString("1"), QString("2")}};
        // The same quoting is checked in both places a user reads it: the list of names here and
        // the first line of the refusal below.
        QCOMPARE(KRowSnapshot::FieldNames(changes, captions), named + ", \"Tel\"");
        QCOMPARE(KChangedMeanwhile::Describe(changes, captions).split('\n').first(),
                 named + QString::fromUtf8(": \"theirs\" \u2192 \"mine\""));
    }

    // Values compare as a save stores them.
    void sameAsStored_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");
        // Clearing a field that was NULL must not count as a change, so both forms of nothing are
        // the same.
        QTest::newRow("NULL and empty") << QVariant() << QVariant(QString("")) << true;
        QTest::newRow("number and text") << QVariant(5) << QVariant(QString("5")) << true;
        // Numbers compare by value, so the trailing zero of "1.50" makes no difference.
        QTest::newRow("decimal text") << QVariant(1.5) << QVariant(QString("1.50")) << true;
        // Zero is something entered, so it stays apart from NULL, unlike the empty text above.
        QTest::newRow("NULL and 0") << QVariant() << QVariant(0) << false;
        QTest::newRow("texts differ") << QVariant(QString("a")) << QVariant(QString("b")) << false;
    }

    void sameAsStored()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        QCOMPARE(KRowSnapshot::Same(a, b), same);
    }

    // A save against the row as its screen read it (loaded), what that
    // screen wrote at the load (atLoad), the row read again (now) and what
    // the screen writes (mine): only this user's change is written, another
    // workstation's stays, both changing one column stops the save.
    void merge_data()
    {
        QTest::addColumn<QVariant>("loaded");
        QTest::addColumn<QVariant>("atLoad");
        QTest::addColumn<QVariant>("now");
        QTest::addColumn<QVariant>("mine");
        QTest::addColumn<QString>("outcome"); // "written", "left", "kept", "conflict"
        const QVariant null;
        // Whether the user changed a column is told by mine against atLoad, and whether another
        // workstation did by now against loaded. Here both pairs are equal, so the column drops
        // out of the save.
        QTest::newRow("nobody changed it")
            << QVariant("011") << QVariant("011") << QVariant("011") << QVariant("011") << "left";
        // What the screen would write differs from what is stored: not a change.
        QTest::newRow("shown otherwise, untouched")
            << QVariant("a\r\nb  ") << QVariant("a\nb") << QVariant("a\r\nb  ") << QVariant("a\nb")
            << "left";
        // Mine differs from atLoad (012 against 011) while the row still holds 011, so the change
        // goes through.
        QTest::newRow("mine") << QVariant("011") << QVariant("011") << QVariant("011")
                              << QVariant("012") << "written";
        // Mine is still 011, as at the load, so the stored 013 is not overwritten; it is reported
        // among the kept changes.
        QTest::newRow("theirs") << QVariant("011") << QVariant("011") << QVariant("013")
                                << QVariant("011") << "kept";
        // Both sides arrived at 012. There is nothing to choose between, so this is no conflict
        // and the column stays in the statement.
        QTest::newRow("both, alike") << QVariant("011") << QVariant("011") << QVariant("012")
                                     << QVariant("012") << "written";
        // The row went from 011 to 013 and the user wants 012. Writing either would lose the
        // other, so the column is reported as a conflict.
        QTest::newRow("both, apart") << QVariant("011") << QVariant("011") << QVariant("013")
                                     << QVariant("012") << "conflict";
        // Another workstation saved its untouched screen: it wrote what this
        // one would have (an empty time shown as ":"), no change of theirs.
        QTest::newRow("untouched save elsewhere")
            << null << QVariant(":") << QVariant(":") << QVariant("10:30") << "written";
    }

    // Plays two workstations on one row: the row is stored and read as loaded, replaced and read
    // again, and the screen's statement is merged between the two snapshots.
    void merge()
    {
        QFETCH(QVariant, loaded);
        QFETCH(QVariant, atLoad);
        QFETCH(QVariant, now);
        QFETCH(QVariant, mine);
        QFETCH(QString, outcome);
        TKAVIQuery &q = *DataWrapper->Queries[0];
        // Replaces row 7 as a whole, so a snapshot shows just the value given. A null tel is
        // stored as an empty text here, which counts the same as NULL in a comparison.
        auto store = [&](const QVariant &tel) {
            q.ExecuteSql("DELETE FROM T_PERSON");
            q.ExecuteSql("INSERT INTO T_PERSON (ID, Tel, Cell) VALUES (7, ?, 'c')", {tel});
            q.CloseQuery();
        };
        // The order matters: each snapshot has to be read before the next store replaces the row.
        store(loaded);
        KRowSnapshot asLoaded;
        asLoaded.Read(q, {"T_PERSON"}, "ID", 7);
        store(now);
        KRowSnapshot stored;
        stored.Read(q, {"T_PERSON"}, "ID", 7);
        // Keys are table and column in capitals with a dot between, while the statement says Tel.
        // Cell has the same value on all sides and serves as the untouched neighbour.
        const KRowSnapshot::Written base{{"T_PERSON.TEL", atLoad}, {"T_PERSON.CELL", "c"}};
        QList<KRowSnapshot::Change> conflicts, kept;
        // Merge is called on the snapshot from the load and gets the fresh one as an argument;
        // exchanging them would turn "mine" and "theirs" around.
        const QList<KRowStatement> writes = asLoaded.Merge(
            {KRowStatement::Update("T_PERSON").set("Tel", mine).set("Cell", "c").where("ID", 7)},
            base, stored, &conflicts, &kept);
        const KRowSnapshot::Written written = KRowSnapshot::ValuesOf(writes);
        // An untouched column must not ride along with a changed one, or it would overwrite what
        // another workstation stores there.
        QVERIFY(!written.contains("T_PERSON.CELL"));
        // A conflict is looked for first, because it decides the outcome whatever else was
        // returned. "left" is what remains when the column is neither written nor reported.
        const QString got = !conflicts.isEmpty()               ? "conflict"
                            : written.contains("T_PERSON.TEL") ? "written"
                            : !kept.isEmpty()                  ? "kept"
                                                               : "left";
        QCOMPARE(got, outcome);
    }

    // A column the database works out when the statement runs (a total of
    // child rows) is written whatever the screen or another workstation
    // shows of it: never compared, never refused, never left as theirs.
    void selectedColumnIsWorkedOutByTheDatabase()
    {
        // Four different numbers show where a value came from: 100 at the load, 900 stored by
        // another workstation, 700 on the screen and 500 as the sum of the child rows.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.ExecuteSql("INSERT INTO T_PERSON (ID, Tel, Cell) VALUES (7, '100', 'c')");
        q.ExecuteSql("INSERT INTO T_CHILD (PERSON_ID, Amount) VALUES (7, 300)");
        q.ExecuteSql("INSERT INTO T_CHILD (PERSON_ID, Amount) VALUES (7, 200)");
        // Belongs to person 8, so a sum that ignored the key would give 550.
        q.ExecuteSql("INSERT INTO T_CHILD (PERSON_ID, Amount) VALUES (8, 50)");
        q.CloseQuery();
        KRowSnapshot asLoaded;
        asLoaded.Read(q, {"T_PERSON"}, "ID", 7);
        q.ExecuteSql("UPDATE T_PERSON SET Tel='900' WHERE ID=7"); // another workstation's
        q.CloseQuery();
        KRowSnapshot now;
        now.Read(q, {"T_PERSON"}, "ID", 7);
        // The subquery brings its own parameter list, {7}, and the last argument is what the
        // screen shows.
        const KRowStatement mine =
            KRowStatement::Update("T_PERSON")
                .set("Cell", "d")
                .setSelected("Tel",
                             "SELECT COALESCE(SUM(Amount), 0) FROM T_CHILD WHERE PERSON_ID=?", {7},
                             "700")
                .where("ID", 7);
        QCOMPARE(mine.sql(),
                 QString("UPDATE T_PERSON SET Cell=?, Tel=(SELECT COALESCE(SUM(Amount), "
                         "0) FROM T_CHILD WHERE PERSON_ID=?) WHERE ID=?"));
        // The subquery's 7 stands between the value of Cell and the key, because its question mark
        // comes there in the text. The 700 is not bound at all.
        QCOMPARE(mine.values(), (QVariantList{"d", 7, 7}));
        // What the screen shows of it, for comparing screens.
        QCOMPARE(mine.value("tel"), QVariant("700"));
        QList<KRowSnapshot::Change> conflicts, kept;
        // For a plain column these numbers would be a conflict: 700 against 100 on the screen, 900
        // against 100 in the row.
        const QList<KRowStatement> writes = asLoaded.Merge(
            {mine}, {{"T_PERSON.TEL", "100"}, {"T_PERSON.CELL", "c"}}, now, &conflicts, &kept);
        QCOMPARE(conflicts.size(), 0);
        QCOMPARE(kept.size(), 0);
        QCOMPARE(writes.size(), 1);
        // Cell changed from c to d and Tel is exempt from the comparison, so the statement comes
        // back whole, with its parameters in the same order.
        QCOMPARE(writes.first().sql(), mine.sql());
        QCOMPARE(writes.first().values(), mine.values());
        run(writes.first());
        q.CloseQuery();
        // 300 + 200 = 500, worked out when the update ran; neither 700 nor 900 survives.
        QCOMPARE(q.FirstString("SELECT Tel FROM T_PERSON WHERE ID=7"), QString("500"));
        q.CloseQuery();
        bool refused = false;
        // A selected column belongs to an update; an insert refuses it in the call itself.
        try {
            KRowStatement::Insert("T_PERSON").setSelected("Tel", "SELECT 1", {}, 1);
        } catch (const KDbError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // A value the save always writes (a yes/no's "N", a text always written
    // empty) reaches an untouched column while it is NULL, and only then:
    // a value stored elsewhere, before this save read the row again or
    // between that read and its write, stays; a column that is not such a
    // value stays NULL.
    void mergeFillsNull_data()
    {
        QTest::addColumn<QVariant>("loaded");
        QTest::addColumn<QVariant>("now");       // read again under the save's lock
        QTest::addColumn<QVariant>("meanwhile"); // stored after that read; invalid: nothing
        QTest::addColumn<QVariant>("mine");
        QTest::addColumn<bool>("definite");
        QTest::addColumn<QVariant>("stored"); // null: NULL
        // Both are invalid variants. "null" stands for a NULL in the column, "none" for no store
        // in between.
        const QVariant null, none;
        QTest::newRow("untouched NULL gets N")
            << null << null << none << QVariant("N") << true << QVariant("N");
        // The empty text is a valid value and differs from NULL in what is expected to be stored.
        QTest::newRow("untouched NULL gets an empty text")
            << null << null << none << QVariant("") << true << QVariant("");
        QTest::newRow("not such a value: NULL stays")
            << null << null << none << QVariant("") << false << null;
        // The second read already shows Y, so the fill must leave the column alone.
        QTest::newRow("stored elsewhere before the read")
            << null << QVariant("Y") << none << QVariant("N") << true << QVariant("Y");
        // The merge still saw NULL, so the decision cannot rest on the snapshots alone: the
        // statement has to respect the value it meets when it runs.
        QTest::newRow("stored elsewhere after the read")
            << null << null << QVariant("Y") << QVariant("N") << true << QVariant("Y");
        // The column is not NULL, so "no" stays even though the screen would write N for it.
        QTest::newRow("stored, untouched: stays as it is")
            << QVariant("no") << QVariant("no") << none << QVariant("N") << true << QVariant("no");
    }

    void mergeFillsNull()
    {
        QFETCH(QVariant, loaded);
        QFETCH(QVariant, now);
        QFETCH(QVariant, meanwhile);
        QFETCH(QVariant, mine);
        QFETCH(bool, definite);
        QFETCH(QVariant, stored);
        TKAVIQuery &q = *DataWrapper->Queries[0];
        auto store = [&](const QVariant &tel) {
            q.ExecuteSql("DELETE FROM T_PERSON");
            // A bound null value arrives as an empty text.
            if (tel.isNull())
                q.ExecuteSql("INSERT INTO T_PERSON (ID, Tel, Cell) VALUES (7, NULL, 'c')");
            else
                q.ExecuteSql("INSERT INTO T_PERSON (ID, Tel, Cell) VALUES (7, ?, 'c')", {tel});
            q.CloseQuery();
        };
        store(loaded);
        KRowSnapshot asLoaded;
        asLoaded.Read(q, {"T_PERSON"}, "ID", 7);
        store(now);
        KRowSnapshot again;
        again.Read(q, {"T_PERSON"}, "ID", 7);
        // The statement is built in steps, as the kind of Tel's value depends on the data row.
        KRowStatement statement = KRowStatement::Update("T_PERSON");
        if (definite)
            statement.setDefinite("Tel", mine);
        else
            statement.set("Tel", mine);
        statement.set("Cell", "c").where("ID", 7);
        // What the screen writes is what it wrote at the load: untouched.
        const KRowSnapshot::Written base{{"T_PERSON.TEL", mine}, {"T_PERSON.CELL", "c"}};
        QList<KRowSnapshot::Change> conflicts, kept;
        const QList<KRowStatement> writes =
            asLoaded.Merge({statement}, base, again, &conflicts, &kept);
        // An untouched column cannot be in conflict, even where the stored value changed.
        QVERIFY(conflicts.isEmpty());
        // Stored after the merge and before the write, the gap in which another workstation could
        // still save.
        if (meanwhile.isValid())
            store(meanwhile);
        // There may be no statement left, in which case the row is read below as it was stored.
        for (const KRowStatement &write : writes) {
            QVERIFY(!write.value("Cell").isValid());
            run(write);
            q.CloseQuery();
        }
        q.ExecuteSql("SELECT Tel FROM T_PERSON WHERE ID=7");
        QVERIFY(q.Fetch());
        // Asked separately because the text of a NULL column would not tell it from an empty one.
        // Columns count from 1.
        const QVariant got = q.ColumnIsNull(1) ? QVariant() : QVariant(q.ColumnString(1));
        q.CloseQuery();
        // A null and an empty QString compare as equal, so the texts alone would let NULL pass for
        // an empty text.
        QCOMPARE(got.isNull(), stored.isNull());
        QCOMPARE(got.toString(), stored.toString());
    }

    // A statement on the event's table that names another row than the
    // event's, or names it otherwise than by the key alone, cannot be checked.
    void mergeRefusesOtherRows_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("key");
        // The snapshot holds row 7, so it knows nothing about the values of row 8.
        QTest::newRow("another id") << 8 << "ID";
        // The number is the event's own, but looked for in Tel it may match other rows or none.
        QTest::newRow("another key") << 7 << "Tel";
    }

    void mergeRefusesOtherRows()
    {
        QFETCH(int, id);
        QFETCH(QString, key);
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.ExecuteSql("INSERT INTO T_PERSON (ID, Tel) VALUES (7, '011')");
        q.CloseQuery();
        KRowSnapshot asLoaded;
        asLoaded.Read(q, {"T_PERSON"}, "ID", 7);
        bool refused = false;
        try {
            // One snapshot serves as loaded and as now, so no difference in values can be the
            // cause of the refusal. With no lists to report into, it has to come as an exception.
            asLoaded.Merge({KRowStatement::Update("T_PERSON").set("Cell", "082").where(key, id)},
                           {}, asLoaded, nullptr, nullptr);
        } catch (const KDbError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    // Texts that trouble hand-made statements are stored as typed, each in
    // its own column.
    void roundTrip()
    {
        // Holds both kinds of quotes, a question mark, wildcards, a backslash and letters beyond
        // ASCII, then 3000 more characters, far beyond the 40 of the other columns.
        const QString memo = QStringLiteral("O'Neil asked \"why?\" – naïve ? %_ \\ ") +
                             QString(3000, QLatin1Char('x'));
        run(KRowStatement::Insert("T_PERSON")
                .set("ID", 1)
                .set("Tel", "011 555")
                .set("Cell", "082 ?")
                .set("Memo", memo));
        // Cell is set before Tel, the reverse of the table's order, so values bound by table order
        // would end up exchanged. Their question marks are data and must not count as parameters.
        run(KRowStatement::Update("T_PERSON")
                .set("Cell", "083 'x'")
                .set("Tel", "012 ?")
                .where("ID", 1));
        const auto rows = TestSupport::readRows("SELECT ID, Tel, Cell, Memo FROM T_PERSON");
        QCOMPARE(rows.size(), 1);
        // Rows are read as text, hence "1" for the ID. Memo was not part of the update and has to
        // come through it unchanged.
        QCOMPARE(rows.at(0), (QStringList{"1", "012 ?", "083 'x'", memo}));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestRowStatement)
#include "tst_rowstatement.moc"
