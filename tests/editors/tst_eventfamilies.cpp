/*
 * Drives the table of event families through type codes 1 to 11: the codes are compared with the
 * table, its table and column names are tried on the database, and each code opens and flags an
 * event. One database, its users and the registered openers serve the whole run, while a case is
 * started and ended around each test. The rows of typeCodes_data feed both the schema test and the
 * editor test. The editor test inserts its own event first, then opens it with a modal callback
 * already in place.
 */
#include "app/Startup.h"
#include "data/kGlobalVariables.h"
#include "editors/FamilyEditors.h"
#include "main/EventListActions.h"
#include "main/EventOpeners.h"
#include "services/EventFamilies.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QDialog>
#include <QLabel>
#include <QTest>

// The table of event families against the schema, and each type code opened
// from a list in its own family's editor.
class TestEventFamilies : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // Runs a statement that only names columns; empty when the schema has them.
    QString probe(const QString &columns, const QString &table)
    {
        // The condition 1=0 lets no row through, so the table may be empty, yet the names still
        // have to resolve. The result is the error text, which is why callers test for empty.
        return db->exec(QString("SELECT %1 FROM %2 WHERE 1=0").arg(columns, table));
    }

    // An event of the family, as bare as its editor still loads it.
    void addEvent(const TEventFamilyInfo &family, int typeCode, int id)
    {
        // The maintenance main table calls its case number CASENumber, the others CASENO; the
        // insert fails with the wrong one.
        const bool maintenance = family.Family == EventFamily::Maintenance;
        const QString caseColumn = maintenance ? "CASENumber" : "CASENO";
        QString columns =
            QString("%1, STATUS, %2, ISDEL, Rating2").arg(family.KeyColumn, caseColumn);
        // Both %1 marks take the same id: 701 gives key 701 and case number NTH01701, the text
        // codeOpensItsEditor expects on the label.
        QString values = QString("%1, 'CAPTURED', 'NTH01%1', 'N', 0").arg(id);
        // The incident family covers codes 2 to 7 and 10, so its row must say which one it is. The
        // other families have one code each.
        if (family.Family == EventFamily::Incident) {
            columns += ", ComplaintType";
            values += QString(", %1").arg(typeCode);
        }
        sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(family.MainTable, columns, values));
        // Part rows carry the key alone; their other columns are left to the schema's defaults.
        for (const QString &part : family.PartTables)
            sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(part, family.KeyColumn).arg(id));
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        addUsers({"INV1", "OIC1"});
        // setUp reports a failure as text, so an empty string means the fixture is ready.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        RegisterEditorOpeners();
    }

    void cleanupTestCase()
    {
        // The openers are held per family outside this object, so each is set back to null before
        // the fixture is torn down.
        for (const TEventFamilyInfo &family : EventFamilies())
            SetEditorOpener(family.Family, nullptr);
        tearDown();
    }

    // Qt Test also runs init and cleanup around each data row, so every type code gets a case of
    // its own.
    void init() { startCase({}); }
    void cleanup() { endCase(); }

    // Every family has its codes once, and every code has a family and a text.
    void typeCodesAreCoveredOnce()
    {
        QList<int> seen;
        for (const TEventFamilyInfo &family : EventFamilies())
            seen << family.TypeCodes;
        // Sorting keeps duplicates: a code listed by two families appears twice and an unlisted
        // one leaves a gap, and either breaks the comparison. EventTypeCodes itself has to be in
        // ascending order.
        std::sort(seen.begin(), seen.end());
        QCOMPARE(seen, EventTypeCodes());
        QCOMPARE(EventTypeCodes(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
        for (int code : {0, 12, -1})
            QVERIFY(!EventFamilyOfType(code));
        // Codes without a family are refused through the return value alone; no message may be
        // shown.
        QVERIFY(!OpenEventOfType(12, "NTH0112", 12, true));
        QVERIFY(!FlagEventDeleted(0, 1));
        QVERIFY(messages->texts().isEmpty());
    }

    void typeCodes_data()
    {
        // The family travels as an int, which a test table takes without a metatype declaration. A
        // new type code needs a row here to reach the two tests that share this data.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("editor");
        QTest::newRow("complaint") << 1 << int(EventFamily::Complaint) << "Complaint"
                                   << "frmUpdComplaint";
        QTest::newRow("first aid") << 2 << int(EventFamily::Incident) << "First Aid"
                                   << "frmUpdInsident";
        QTest::newRow("non-disabling") << 3 << int(EventFamily::Incident) << "Non-Disabling Injury"
                                       << "frmUpdInsident";
        QTest::newRow("near miss") << 4 << int(EventFamily::Incident) << "Near Miss"
                                   << "frmUpdInsident";
        QTest::newRow("disabling") << 5 << int(EventFamily::Incident) << "Disabling Injury"
                                   << "frmUpdInsident";
        QTest::newRow("vehicle") << 6 << int(EventFamily::Incident) << "Motor Vehicle Accident"
                                 << "frmUpdInsident";
        QTest::newRow("damage") << 7 << int(EventFamily::Incident) << "Damage"
                                << "frmUpdInsident";
        QTest::newRow("theft/loss") << 8 << int(EventFamily::TheftLoss) << "Theft / Loss"
                                    << "frmUpdInsurance";
        QTest::newRow("audit") << 9 << int(EventFamily::Audit) << "Audit Finding"
                               << "frmUpdAudit";
        QTest::newRow("property") << 10 << int(EventFamily::Incident) << "Property"
                                  << "frmUpdInsident";
        QTest::newRow("maintenance") << 11 << int(EventFamily::Maintenance) << "Maintenance"
                                     << "frmUpdMaint";
    }

    // The family's tables and key column are in the schema: the main table,
    // every part table and the time line, each keyed by the key column.
    void tablesAreInTheSchema_data() { typeCodes_data(); }
    void tablesAreInTheSchema()
    {
        QFETCH(int, code);
        QFETCH(int, family);
        const TEventFamilyInfo *info = EventFamilyOfType(code);
        QVERIFY(info);
        QCOMPARE(int(info->Family), family);
        // The service's table and the editors' table each name a main table, and the two must
        // agree.
        QCOMPARE(info->MainTable, EditorFamilyOf(info->Family).MainTable);
        QString error = probe(info->KeyColumn + ", STATUS, ISDEL, Rating2", info->MainTable);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const QString &part : info->PartTables) {
            error = probe(info->KeyColumn, part);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        error = probe(info->KeyColumn + ", CaptureDate, CaptureTime, CloseDate, CloseTime",
                      info->TimeLineTable);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A name the schema lacks is caught by the probe.
        QVERIFY(!probe(info->KeyColumn, info->MainTable + "_NONE").isEmpty());
    }

    // Each code opens its event in its family's editor, with the type text
    // and the view-only caption; flagging it deleted marks its main row.
    void codeOpensItsEditor_data() { typeCodes_data(); }
    void codeOpensItsEditor()
    {
        QFETCH(int, code);
        QFETCH(QString, typeText);
        QFETCH(QString, editor);
        const TEventFamilyInfo &family = *EventFamilyOfType(code);
        const int id = 700 + code;
        addEvent(family, code, id);
        QStringList seen;
        // Set before the open call, because a modal dialog holds its caller until it closes;
        // done() is what ends it. The list is captured by reference and read only after the open
        // call has returned.
        TestSupport::whenModal([&seen](QDialog *dialog) {
            seen << dialog->objectName() << dialog->windowTitle();
            // Any other kind of dialog adds just its name and title, so the comparison with four
            // entries fails.
            if (auto *e = qobject_cast<TEventEditor *>(dialog))
                seen << e->LabelCaseNumber->text() << e->LabelInsDesc->text();
            dialog->done(QDialog::Rejected);
        });
        QVERIFY(OpenEventOfType(code, QString("NTH01%1").arg(id), id, true));
        TestSupport::drainModalChecks();
        QCOMPARE(seen, QStringList(
                           {editor, family.ViewOnlyCaption, QString("NTH01%1").arg(id), typeText}));
        QVERIFY2(messages->texts().isEmpty(), qPrintable(messages->texts().join('|')));

        QVERIFY(FlagEventDeleted(code, id));
        // Flagging keeps the row: addEvent stored 'N' in ISDEL, and the same key must now read
        // 'Y'.
        QCOMPARE(rows(QString("SELECT ISDEL FROM %1 WHERE %2 = %3")
                          .arg(family.MainTable, family.KeyColumn)
                          .arg(id)),
                 QList<QStringList>{{"Y"}});
    }
};

// The editors are dialogs, so this test needs the application object with a GUI.
QTEST_MAIN(TestEventFamilies)
#include "tst_eventfamilies.moc"
