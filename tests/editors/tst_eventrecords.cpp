/*
 * Tests the event records at two levels: what a load and a save do to stored rows, and the exact
 * SQL text of the complaint's save. For the first, a row name picks a Family, whose table list and
 * key drive the filling of the rows and whose function does the load and the save. Writes and
 * column lookups share one DataWrapper query, so each helper closes it before and after use, while
 * values are read back through TestSupport::readRows. The wrapper is connected once, before the
 * tests, and released after them.
 */
#include "data/DataMod.h"
#include "data/RowStatement.h"
#include "editors/audit_complaint_maint/AuditRecord.h"
#include "editors/audit_complaint_maint/ComplaintRecord.h"
#include "editors/audit_complaint_maint/MaintRecord.h"
#include "editors/incident/IncidentRecord.h"
#include "editors/incident/TheftRecord.h"
#include "tests/support/TestDb.h"

#include <QtTest>
#include <functional>

using TestSupport::FreshDatabase;

// Each family's record between its rows and its save: every column of the
// stored rows gets a value of its own, the record loads them by name, and
// its save, run on a second event, must write each column with the value
// the first event holds in that very column. A value read into the wrong
// field or written to the wrong column shows as a mismatch.
class TestEventRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    // One query is shared by run and columnsOf, so a result must be fully read and closed before
    // the next statement starts.
    static TKAVIQuery &q() { return *DataWrapper->Queries[0]; }

    static void run(const QString &sql, const QVariantList &values)
    {
        q().CloseQuery();
        q().SetSQLText(sql);
        q().PrepareParams();
        // Parameters count from 1 and the list from 0, hence i + 1. Only an int is bound as an
        // integer; any other type goes through toString, so a double or a date would arrive as
        // text.
        for (int i = 0; i < values.size(); ++i) {
            if (values.at(i).typeId() == QMetaType::Int)
                q().BindInteger(i + 1, values.at(i).toInt());
            else
                q().BindString(i + 1, values.at(i).toString());
        }
        q().Execute();
        q().CloseQuery();
    }

    static QStringList columnsOf(const QString &table)
    {
        // The query returns no rows, but its result still describes the columns. That makes the
        // test follow the schema: a column added there is filled without a change here.
        q().CloseQuery();
        q().SetSQLText(QString("SELECT * FROM %1 WHERE 1=0").arg(table));
        q().PrepareParams();
        q().Execute();
        QStringList names;
        // Column numbers start at 1, so the last one equals ColumnCount. The names are copied out
        // before the query is closed.
        for (int n = 1; n <= q().ColumnCount(); ++n)
            names << q().ColumnName(n);
        q().CloseQuery();
        return names;
    }

    static QString stored(const QString &table, const QString &key, int id, const QString &column)
    {
        // A missing row gives "<no row>", which differs from the "<null>" passed to readRows, so a
        // failed comparison tells the two apart.
        const auto rows = TestSupport::readRows(
            QString("SELECT %1 FROM %2 WHERE %3=%4").arg(column, table, key).arg(id), 0, "<null>");
        return rows.isEmpty() ? "<no row>" : rows.first().first();
    }

    // What roundTrip needs to know about one kind of event. The same key column must exist in each
    // of the listed tables, since it is used to insert, fill and compare the rows in all of them.
    struct Family
    {
        QStringList tables;
        QString key;
        // Loads event id into a record and returns its save statements for
        // the same record given the id other.
        std::function<QList<KRowStatement>(int id, int other)> loadAndSave;
    };

    // The names must match those in roundTrip_data. An unknown name gives a Family whose function
    // is empty, and calling that throws std::bad_function_call.
    static Family family(const QString &name)
    {
        if (name == "complaint")
            return {{"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3"},
                    "COMPLAINT_ID",
                    [](int id, int other) {
                        TComplaintRecord r;
                        // A main row that can't be loaded yields an empty list, which roundTrip
                        // rejects at once. The other families report it the same way.
                        if (!ComplaintRecord::LoadMain(id, r))
                            return QList<KRowStatement>{};
                        ComplaintRecord::LoadParts(id, r);
                        // The id changes after the last load and before the statements are built:
                        // earlier, and a load could put the old id back; later, and the save would
                        // go to the event it came from.
                        r.COMPLAINT_ID = other;
                        return ComplaintRecord::SaveStatements(r);
                    }};
        if (name == "audit finding")
            return {{"M_AUDIT", "M_AUDIT2"}, "AUDIT_ID", [](int id, int other) {
                        TAuditRecord r;
                        if (!AuditRecord::LoadMain(id, r))
                            return QList<KRowStatement>{};
                        AuditRecord::LoadParts(id, r);
                        r.AUDIT_ID = other;
                        return AuditRecord::SaveStatements(r);
                    }};
        if (name == "maintenance job")
            return {{"M_RD_MAINT_1"}, "MAINT_ID", [](int id, int other) {
                        TMaintRecord r;
                        // This family has a single table, so one Load fills the whole record and
                        // no parts follow.
                        if (!MaintRecord::Load(id, r))
                            return QList<KRowStatement>{};
                        r.MAINT_ID = other;
                        return MaintRecord::SaveStatements(r);
                    }};
        if (name == "incident")
            return {{"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5"},
                    "INSIDENT_ID",
                    [](int id, int other) {
                        TIncidentRecord r;
                        if (!IncidentRecord::LoadMain(id, r))
                            return QList<KRowStatement>{};
                        IncidentRecord::LoadParts(id, r);
                        r.INSIDENT_ID = other;
                        return IncidentRecord::SaveStatements(r);
                    }};
        if (name == "theft/loss")
            return {{"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"},
                    "INSURANCE_ID",
                    [](int id, int other) {
                        TTheftRecord r;
                        if (!TheftRecord::LoadMain(id, r))
                            return QList<KRowStatement>{};
                        // Theft/loss has a separate load for the investigation; without it those
                        // fields would keep the record's initial values and the save would write
                        // them to event 2.
                        TheftRecord::LoadInvestigation(id, r);
                        TheftRecord::LoadParts(id, r);
                        r.INSURANCE_ID = other;
                        return TheftRecord::SaveStatements(r);
                    }};
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);
    }

    void cleanupTestCase()
    {
        // The wrapper is released while the database it was connected to still exists.
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("complaint") << "complaint";
        QTest::newRow("audit finding") << "audit finding";
        QTest::newRow("maintenance job") << "maintenance job";
        QTest::newRow("incident") << "incident";
        QTest::newRow("theft/loss") << "theft/loss";
    }

    void roundTrip()
    {
        QFETCH(QString, name);
        const Family f = family(name);
        // The counter runs on across the family's tables and never restarts, so no two columns
        // share a value. The first column filled gets 1001, the next 1002, and a swap between two
        // part tables shows as clearly as one within a table.
        int value = 1001;
        for (const QString &table : f.tables) {
            run(QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, f.key), {1});
            // Event 2 needs its rows in advance, with only the key set: an UPDATE such as the
            // complaint's changes nothing where no row exists.
            run(QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, f.key), {2});
            for (const QString &column : columnsOf(table))
                if (column.compare(f.key, Qt::CaseInsensitive) != 0)
                    run(QString("UPDATE %1 SET %2=? WHERE %3=1").arg(table, column, f.key),
                        {QString::number(value++)});
        }
        // Loads event 1 and returns statements aimed at event 2; nothing is written until they are
        // run below.
        const QList<KRowStatement> save = f.loadAndSave(1, 2);
        QVERIFY(!save.isEmpty());
        int written = 0;
        for (const KRowStatement &statement : save) {
            run(statement.sql(), statement.values());
            for (const QString &column : statement.columns()) {
                // A total the database works out from the event's own rows
                // (the assets' rand values), not a value the record carries.
                if (statement.isSelected(column))
                    continue;
                // Stored value is compared with stored value, not with the number that was bound,
                // so any conversion by the column's type affects both sides. Only columns named by
                // a statement are compared.
                QCOMPARE(stored(statement.table(), f.key, 2, column),
                         stored(statement.table(), f.key, 1, column));
                ++written;
            }
        }
        // Guards against a pass that compared next to nothing. The complaint, for instance, binds
        // 31, 8 and 11 columns in its three statements, 50 in all.
        QVERIFY(written > 10);
    }

    // The statements are the ones the editor always wrote: the same columns
    // in the same order.
    void complaintStatements()
    {
        // Needs no stored event: the values are bound, so an otherwise unfilled record gives the
        // full text, and the id 7 appears only as a question mark.
        TComplaintRecord r;
        r.COMPLAINT_ID = 7;
        QStringList sql;
        for (const KRowStatement &s : ComplaintRecord::SaveStatements(r))
            sql << s.sql();
        // The comparison is literal, so column order, letter case and spellings such as
        // ComplainenCell and ACtionTaken all count, as does the order of the three tables.
        QCOMPARE(sql,
                 (QStringList{
                     "UPDATE M_COMPLAINT SET Status=?, ComplainantName=?, ComplainantSurname=?, "
                     "ComplainantTitle=?, ComplainantOccupation=?, StaffNumber=?, DateAppointed=?, "
                     "Region=?, Site=?, DateOfIncident=?, TimeOfIncident=?, TakenBy=?, "
                     "ComplainantTel=?, ComplainenCell=?, ComplainentEmail=?, "
                     "ProblemDescription=?, ProblemFreeText=?, InsidentInvestigator=?, "
                     "Analysis=?, Action=?, Comments=?, ComplainantNotification=?, "
                     "Satisfactory=?, Station=?, ComplainantAddress=?, OfficialInCharge=?, "
                     "ComplaintDate=?, Rating2=?, DASReqNo=?, ReturnDate=?, RootCause=? "
                     "WHERE COMPLAINT_ID=?",
                     "UPDATE M_COMPLAINT2 SET LOCATIONID=?, Prevention=?, ACtionTaken=?, "
                     "OFFICIALSIGNATURE=?, OFFICIALDATE=?, OFFICIALCOMMENTS=?, "
                     "ProblemDescription2=?, LocationID2=? WHERE COMPLAINT_ID=?",
                     "UPDATE M_COMPLAINT3 SET LabourCost=?, MaterialCost=?, DamageCost=?, "
                     "InjuryCost=?, LabourMemo=?, MaterialMemo=?, DamageMemo=?, InjuryMemo=?, "
                     "EsculationDate=?, CloseTime=?, CostUnits=? WHERE COMPLAINT_ID=?"}));
    }
};

// No widgets are created here, so the test runs with a core application and needs no display.
QTEST_GUILESS_MAIN(TestEventRecords)
#include "tst_eventrecords.moc"
