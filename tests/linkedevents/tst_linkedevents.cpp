/*
 * Checks two lookups on events linked by Parent_ID: the one-line text that describes a parent, and
 * the grid that lists an event's children. initTestCase fills the event tables once with a small
 * family tree, writing most rows through event(), which hands its INSERT to sql(); the later cases
 * only read it. The functions under test take no connection, so the data wrapper must be connected
 * before they run and released before the database goes. Expected texts are tied to the IDs, types
 * and statuses inserted at the start, so a changed record needs its expected row changed too.
 */
#include "data/DataMod.h"
#include "platform/grid/grid.h"
#include "services/LinkedEvents.h"
#include "tests/support/TestDb.h"

#include <QtTest>

using TestSupport::FreshDatabase;

class TestLinkedEvents : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    Platform::Grid m_grid; // one grid for every case, as an editor refills its own

    // A failed QVERIFY2 in a helper marks the test as failed but returns only from the helper, so
    // the caller goes on with its next statement. The SQL is added to the message to show which
    // one failed.
    void sql(const QString &text)
    {
        const QString error = m_db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error + " in " + text));
    }

    // An empty type leaves the ComplaintType column out, for the tables that have none. With type
    // "4", ID 10410 and parent 10234 the values become 10410, 'WORK PROG', 10234, 4. The status is
    // put between quotes as it stands, so it must not hold a quote itself.
    void event(const QString &table, const QString &idColumn, int id, const QString &status,
               int parent, const QString &type = QString())
    {
        const QString columns =
            idColumn + ", Status, Parent_ID" + (type.isEmpty() ? "" : ", ComplaintType");
        const QString values = QString("%1, '%2', %3").arg(id).arg(status).arg(parent) +
                               (type.isEmpty() ? "" : ", " + type);
        sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, values));
    }

    // Joins the three cells of a row with "|", so that a whole grid compares as one list. An empty
    // cell still shows, as in "10411||CAPTURED".
    QStringList rows()
    {
        QStringList list;
        for (int r = 0; r < m_grid.rowCount(); ++r)
            list << m_grid.text(r, 0) + "|" + m_grid.text(r, 1) + "|" + m_grid.text(r, 2);
        return list;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        // Only the columns read here, should the event tables not be there yet.
        sql("CREATE TABLE IF NOT EXISTS M_AUDIT (AUDIT_ID INT, Status VARCHAR(20), Parent_ID INT)");
        sql("CREATE TABLE IF NOT EXISTS M_COMPLAINT (COMPLAINT_ID INT, Status VARCHAR(20), "
            "Parent_ID INT)");
        sql("CREATE TABLE IF NOT EXISTS M_INSIDENT1 (INSIDENT_ID INT, ComplaintType INT, "
            "Status VARCHAR(20), Parent_ID INT)");
        sql("CREATE TABLE IF NOT EXISTS M_INSURANCE1 (INSURANCE_ID INT, Status VARCHAR(20), "
            "Parent_ID INT)");
        TestSupport::connectDataWrapper(*m_db);

        // Parents.
        event("M_AUDIT", "AUDIT_ID", 10234, "CLOSED", 0);
        event("M_COMPLAINT", "COMPLAINT_ID", 10300, "WORK PROG", 0);
        // The type at index i belongs to incident 10401 + i: type 2 is 10401 and type 10 is 10407.
        // The last two, 0 and 99, are types for which no name is expected. describeParent_data
        // relies on this order.
        const int types[] = {2, 3, 4, 5, 6, 7, 10, 0, 99};
        for (int i = 0; i < 9; ++i)
            event("M_INSIDENT1", "INSIDENT_ID", 10401 + i, "CAPTURED", 0,
                  QString::number(types[i]));
        event("M_INSURANCE1", "INSURANCE_ID", 10500, "CLOSEDPEND", 0);
        // The maintenance records are there to be left out: 10600 must give no parent text, and
        // 10601 must not be listed under 10234. Without them those expectations would hold for
        // lack of data.
        sql("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, Parent_ID) VALUES (10600, 'CLOSED', 0)");

        // Children of the audit finding: every family, inserted out of family order.
        event("M_INSURANCE1", "INSURANCE_ID", 10501, "CAPTURED", 10234);
        event("M_INSIDENT1", "INSIDENT_ID", 10410, "WORK PROG", 10234, "4");
        event("M_INSIDENT1", "INSIDENT_ID", 10411, "CAPTURED", 10234, "99");
        event("M_COMPLAINT", "COMPLAINT_ID", 10301, "CLOSED", 10234);
        event("M_AUDIT", "AUDIT_ID", 10235, "CAPTURED", 10234);
        sql("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, Parent_ID) VALUES (10601, 'CLOSED', "
            "10234)");
        // Children of the complaint: two incidents and an audit finding.
        event("M_INSIDENT1", "INSIDENT_ID", 10412, "CAPTURED", 10300, "2");
        event("M_INSIDENT1", "INSIDENT_ID", 10413, "CLOSED", 10300, "7");
        event("M_AUDIT", "AUDIT_ID", 10236, "WORK PROG", 10300);
    }

    // The wrapper is let go first, while the database it was connected to still exists.
    void cleanupTestCase()
    {
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    void describeParent_data()
    {
        QTest::addColumn<int>("parent");
        QTest::addColumn<QString>("text");
        QTest::newRow("audit finding") << 10234 << "10234, Audit Finding, CLOSED";
        // Its children are no complaints; the parent is one all the same.
        QTest::newRow("complaint") << 10300 << "10300, Complaint, WORK PROG";
        QTest::newRow("first aid") << 10401 << "10401, First Aid, CAPTURED";
        QTest::newRow("non disabling") << 10402 << "10402, Non Disabling Injury, CAPTURED";
        QTest::newRow("near miss") << 10403 << "10403, Near Miss, CAPTURED";
        QTest::newRow("disabling") << 10404 << "10404, Disabling Injury, CAPTURED";
        QTest::newRow("motor vehicle") << 10405 << "10405, Motor Vehicle Accident, CAPTURED";
        QTest::newRow("environment") << 10406 << "10406, Environment Damage, CAPTURED";
        QTest::newRow("property") << 10407 << "10407, Property Damage, CAPTURED";
        // With no name for the type, the separators go as well, so the ID and the status run
        // together.
        QTest::newRow("incident type 0") << 10408 << "10408CAPTURED";
        QTest::newRow("incident type 99") << 10409 << "10409CAPTURED";
        QTest::newRow("theft/loss") << 10500 << "10500, Theft/Loss, CLOSEDPEND";
        // No table holds this ID, and the answer is an empty text.
        QTest::newRow("record gone") << 99999 << "";
        QTest::newRow("maintenance takes no part") << 10600 << "";
    }

    void describeParent()
    {
        QFETCH(int, parent);
        QFETCH(QString, text);
        QCOMPARE(DescribeParentEvent(parent), text);
    }

    // The cases expect five, then three, then no rows in the same grid, so rows left from an
    // earlier fill would show up as extra ones.
    void children_data()
    {
        QTest::addColumn<int>("parent");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("every family, audit first")
            << 10234
            << QStringList{"10235|Audit Finding|CAPTURED", "10301|Complaint|CLOSED",
                           "10410|Near Miss|WORK PROG", "10411||CAPTURED",
                           "10501|Theft/Loss|CAPTURED"};
        QTest::newRow("two incidents after the audit finding")
            << 10300
            << QStringList{"10236|Audit Finding|WORK PROG", "10412|First Aid|CAPTURED",
                           "10413|Environment Damage|CLOSED"};
        QTest::newRow("no children: headings only") << 10500 << QStringList{};
    }

    void children()
    {
        QFETCH(int, parent);
        QFETCH(QStringList, rows);
        FillSpawnedEventsGrid(&m_grid, parent);
        QCOMPARE(m_grid.columnCount(), 3);
        QCOMPARE(m_grid.horizontalHeaderItem(0)->text(), QString("Event ID"));
        QCOMPARE(m_grid.horizontalHeaderItem(1)->text(), QString("Type"));
        QCOMPARE(m_grid.horizontalHeaderItem(2)->text(), QString("Status"));
        // The fetched variable rows hides the method of that name, hence this->. The comparison
        // also settles the row count before the loop reads the rows one by one.
        QCOMPARE(this->rows(), rows);
        for (int r = 0; r < m_grid.rowCount(); ++r) {
            // Each row carries its event ID as row data too, and it must agree with the ID shown
            // in the first column.
            QCOMPARE(m_grid.rowData(r).toInt(), m_grid.text(r, 0).toInt());
            // The ID sorts as a number.
            QCOMPARE(m_grid.item(r, 0)->data(Qt::DisplayRole).typeId(), int(QMetaType::Int));
        }
    }
};

QTEST_MAIN(TestLinkedEvents)
#include "tst_linkedevents.moc"
