/*
 * Makes child events from a complaint or an audit finding through the real selection and capture
 * forms, then checks the database rows they leave. Each test gives spawn() a hand-over and a
 * function that fills the form; spawn() runs both windows, and the test reads the tables once it
 * returns. All children hang on one parent and stay in the tables from test to test, so counts are
 * taken before a spawn and compared after it. The database and the logged-on main window must be
 * there before the two spawn forms are built.
 */
#include "main/Spawn.h"
#include "platform/grid/grid.h"
#include "services/CaptureProtocol.h"
#include "services/LinkedEvents.h"
#include "tests/support/CaptureWindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

using CaptureTest::chooseEmployee;
using CaptureTest::chooseSite;
using TestSupport::whenModal;

namespace {

// The complaint inserted in initTestCase carries the same number as a literal, so the two must
// change together. The audit finding hand-overs use it as their parent too.
const int ParentId = 40001;

// What the complaint editor hands over: every field.
TSpawnHandOver complaintHandOver()
{
    // The values go in by position, so their order must follow the fields of TSpawnHandOver. There
    // is no surname among them, which is why the tests type one.
    return {QString::number(ParentId),
            "Ann",
            "Acme",
            "Ms",
            "Welder",
            "1 Main Road\nTown",
            "S-77",
            "Stn 4",
            "011 555",
            "082 555",
            "ann@example.org",
            "Sparks near the press"};
}
// What the audit finding editor hands over: its finding description only.
TSpawnHandOver auditHandOver()
{
    // The other fields keep their defaults. The near miss row relies on this: its name and staff
    // number must show empty.
    TSpawnHandOver h;
    h.Details = QStringLiteral("Guard missing");
    return h;
}

} // namespace

// Lets a hand-over be a column of test data. It has to stand outside the unnamed namespace and
// before the first use of the type in a column.
Q_DECLARE_METATYPE(TSpawnHandOver)

class TestSpawn : public QObject
{
    Q_OBJECT

    CaptureTest::Fixture f;
    Platform::RecordingMessageHandler *m_messages = nullptr;

    // Looks below the pages of frmSpawn, so it can be used once initTestCase has built that form.
    // The name is a plain string: a renamed control is noticed when the test runs, not when it is
    // compiled.
    template <class T> static T *ctl(const char *name)
    {
        return Platform::namedControl<T>(frmSpawn->Pages, name);
    }
    // Sends real key presses, so whatever the field does on typing takes place. The cursor is put
    // at 0 because a field with an input mask keeps its blanks after clear(), and typing must
    // start at the first of them.
    static void type(const char *name, const QString &text)
    {
        auto *edit = ctl<QLineEdit>(name);
        edit->clear();
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, text);
    }
    // Taken as a plain widget, so the same helper serves buttons of different classes.
    static void click(const char *name) { QTest::mouseClick(ctl<QWidget>(name), Qt::LeftButton); }
    static void locate(const char *button)
    {
        chooseSite("North", "NTH01");
        click(button);
    }
    static QList<QStringList> rows(const QString &select)
    {
        return CaptureTest::Fixture::rows(select);
    }

    // The selection with the kind chosen and "OK"; on the form, fill() as a
    // user types, then the "Add" button named.
    void spawn(const TSpawnHandOver &handOver, const char *kind, const std::function<void()> &fill)
    {
        // Both windows block their caller, so the callbacks are nested: the outer one runs in the
        // selection and registers the inner one before it clicks OK, as that click leads to the
        // form. The kind is held as a bare pointer, so the caller's text must live until spawn()
        // returns.
        whenModal([kind, fill](QDialog *) {
            Platform::namedControl<QRadioButton>(frmSpawnSelect, kind)->setChecked(true);
            whenModal([fill](QDialog *) { fill(); });
            QTest::mouseClick(frmSpawnSelect->BitBtn1, Qt::LeftButton);
        });
        SpawnFromEditor(QString::number(ParentId), handOver);
        // The fill functions write to the caller's local variables, so no check may be left
        // waiting when this returns.
        TestSupport::drainModalChecks();
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString error = f.setUp();
        if (!error.isEmpty()) {
            // The database object may be missing after a failed set-up, so it is tested first.
            // With a database that must work the error fails the run; otherwise the tests are
            // skipped.
            if (f.db && f.db->mustFail())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        m_messages = new Platform::RecordingMessageHandler;
        // Both users get an address, so the later check for one new mail does not pass merely
        // because the other user had none.
        f.db->run("UPDATE K_USER_V4 SET EMAIL = 'inv1@example.org' WHERE THEUSERID = 'INV1'");
        f.db->run("UPDATE K_USER_V4 SET EMAIL = 'oic1@example.org' WHERE THEUSERID = 'OIC1'");
        f.db->run("INSERT INTO M_COMPLAINT (COMPLAINT_ID, Status, CaseNo, ISDEL) VALUES (40001, "
                  "'WORK PROG', 'NTH0140001', 'N')");
        // A job with the highest id: a child's id is one above it.
        f.db->run("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, IsDel) VALUES (40500, "
                  "'CAPTURED', 'NTH0140500', 'N')");
        // Opening the window also has to log the user on, which is checked before the spawn forms
        // are built.
        f.openWindow();
        QVERIFY(LoggedOn);
        frmSpawn = new TfrmSpawn;
        frmSpawnSelect = new TfrmSpawnSelect;
    }

    // The forms go before the database is torn down, and their global pointers are cleared so that
    // nothing is left pointing at a deleted form. After a skipped set-up m_messages is still null,
    // and deleting it does nothing.
    void cleanupTestCase()
    {
        delete frmSpawnSelect;
        frmSpawnSelect = nullptr;
        delete frmSpawn;
        frmSpawn = nullptr;
        delete m_messages;
        f.tearDown();
    }

    // Runs before each data row too, so the messages printed with a failure belong to that row.
    void init() { m_messages->clear(); }

    // One spawn of each kind, as a user makes it: what the form shows from
    // the hand-over, the child's rows with the parent's id, its audit row,
    // no capture time and the investigator's notice only.
    void spawnEachKind_data()
    {
        // The kind is the name of a radio button on the selection, and also decides how the form
        // is filled. Table and key say where the child is stored, and action is the exact text of
        // its audit row.
        QTest::addColumn<TSpawnHandOver>("handOver");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("action");

        QTest::newRow("complaint from a complaint") << complaintHandOver() << "RadioComplaint"
                                                    << "M_COMPLAINT"
                                                    << "COMPLAINT_ID"
                                                    << "Spawn Complaint Added";
        QTest::newRow("theft/loss from a complaint") << complaintHandOver() << "RadioTheftLoss"
                                                     << "M_INSURANCE1"
                                                     << "INSURANCE_ID"
                                                     << "Spawn Theft/Loss Added";
        QTest::newRow("injury from a complaint") << complaintHandOver() << "RadioInjuries"
                                                 << "M_INSIDENT1"
                                                 << "INSIDENT_ID"
                                                 << "Spawn First Aid Added";
        // Must come after a row that handed over a person on the same page, as it checks that none
        // of that person is left. Its table and audit text are those of the injury row.
        QTest::newRow("near miss from an audit finding") << auditHandOver() << "RadioNearMiss"
                                                         << "M_INSIDENT1"
                                                         << "INSIDENT_ID"
                                                         << "Spawn First Aid Added";
        // The audit text of this kind has no "Spawn" in front, unlike the others.
        QTest::newRow("audit finding from an audit finding")
            << auditHandOver() << "RadioAuditFinding"
            << "M_AUDIT"
            << "AUDIT_ID"
            << "Audit Added";
    }
    void spawnEachKind()
    {
        QFETCH(TSpawnHandOver, handOver);
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, action);
        // Mails pile up over the rows, so the check at the end looks for one more than this.
        const int before = rows("SELECT COUNT(*) FROM M_EMAIL")[0][0].toInt();
        const QString childCount =
            QString("SELECT COUNT(*) FROM %1 WHERE Parent_ID = %2").arg(table).arg(ParentId);
        // Injury and near miss share a table: once the injury row has run, the near miss row finds
        // its child here and expects one more.
        const int childrenBefore = rows(childCount)[0][0].toInt();
        // One above the largest id of all five families, maintenance jobs included.
        const int nextId =
            rows("SELECT MAX(n) FROM (SELECT MAX(COMPLAINT_ID) AS n FROM M_COMPLAINT UNION ALL "
                 "SELECT MAX(INSIDENT_ID) FROM M_INSIDENT1 UNION ALL SELECT MAX(INSURANCE_ID) "
                 "FROM M_INSURANCE1 UNION ALL SELECT MAX(AUDIT_ID) FROM M_AUDIT UNION ALL "
                 "SELECT MAX(MAINT_ID) FROM M_RD_MAINT_1) ids")[0][0]
                .toInt() +
            1;
        // Filled while the form is open and compared after it closed, when the fields could have
        // changed.
        QStringList shown;
        // The text made by qPrintable lives until this whole statement ends, which covers the call
        // and the windows it opens.
        spawn(handOver, qPrintable(kind), [&] {
            if (kind == "RadioComplaint") {
                // The last entry is the visibility of the staff number field as "0" or "1". It
                // must be "0": the field is filled with "S-77" though the user does not see it.
                shown << ctl<QLineEdit>("EditComName")->text()
                      << ctl<QLineEdit>("EditComCompany")->text()
                      << ctl<QLineEdit>("EditComStaffNumber")->text()
                      << ctl<QPlainTextEdit>("MemoComAddress")->toPlainText()
                      << ctl<QTextEdit>("MemoComProblem")->toPlainText()
                      << QString::number(ctl<QWidget>("EditComStaffNumber")->isVisible());
                type("EditComSurname", "Bee");
                locate("Button1");
                type("EditComInsidentTime", "1435");
                click("ComplaintAddButton");
            } else if (kind == "RadioTheftLoss") {
                shown << ctl<QLineEdit>("EditTheftName")->text()
                      << ctl<QLineEdit>("EditTheftStaffNumber")->text()
                      << ctl<QTextEdit>("MemoStolenLost")->toPlainText();
                type("EditTheftSurname", "Bee");
                locate("Button3");
                click("BitBtn2");
            } else if (kind == "RadioAuditFinding") {
                shown << ctl<QTextEdit>("MemoFindingDescription")->toPlainText();
                QStringList types;
                // The choices are joined into one text, so a missing, extra or reordered one fails
                // the comparison.
                for (int i = 0; i < ctl<QComboBox>("ComboAuditType")->count(); ++i)
                    types << ctl<QComboBox>("ComboAuditType")->itemText(i);
                shown << types.join(" / ");
                ctl<QComboBox>("ComboAuditType")->setCurrentText("Observation");
                type("EditAuditor", "J Smith");
                locate("SpeedButton1");
                // A second site, different from the one chosen just before. The finding's number
                // must begin with this one, as in NTH02-AUD-40501 for id 40501.
                chooseSite("North", "NTH02");
                click("Button8");
                // Only the part before the dashes is stored: "SH" is what the row must hold.
                ctl<QComboBox>("ComboSHREQ")->setCurrentText("SH -- Safety and health");
                // A clause typed without its description gives no clause number.
                ctl<QComboBox>("EditClauseNumber")->setEditable(true);
                ctl<QComboBox>("EditClauseNumber")->setEditText("4.1");
                click("BitBtn3");
            } else {
                shown << ctl<QLineEdit>("EditInsName")->text()
                      << ctl<QLineEdit>("EditInsStaffNumber")->text()
                      << ctl<QTextEdit>("MemoIncidentDetails")->toPlainText();
                type("EditInsSurname", "Bee");
                // The audit finding's hand-over names nobody.
                if (ctl<QLineEdit>("EditInsName")->text().isEmpty()) {
                    // Runs for the near miss, where the name is empty. The injury keeps the "Ann"
                    // it was handed.
                    type("EditInsName", "Bob");
                    type("EditInsTitle", "Mr");
                }
                type("EditInsTime", "0910");
                locate("SpeedButton2");
                // Both kinds use the same fields, but each has its own Add button.
                click(kind == "RadioNearMiss" ? "BitBtn15" : "Insident1AddButton");
            }
        });
        // A hidden form means the entry was accepted. If it is still open, the recorded messages
        // tell which check refused it.
        QVERIFY2(!frmSpawn->isVisible(), qPrintable(m_messages->texts().join(" | ")));

        if (kind == "RadioComplaint")
            QCOMPARE(shown, QStringList({"Ann", "Acme", "S-77", "1 Main Road\nTown",
                                         "Sparks near the press", "0"}));
        else if (kind == "RadioTheftLoss")
            QCOMPARE(shown, QStringList({"Ann", "S-77", "Sparks near the press"}));
        else if (kind == "RadioAuditFinding")
            QCOMPARE(shown, QStringList({"Guard missing", "Non-Conformance / Observation"}));
        else if (kind == "RadioNearMiss") // nothing of an earlier spawn's person stays
            QCOMPARE(shown, QStringList({"", "", "Guard missing"}));
        else
            QCOMPARE(shown, QStringList({"Ann", "S-77", "Sparks near the press"}));

        // Sorted from the highest id down, so the first row is the child just made. The key column
        // is named twice, which the repeated %1 allows.
        const QList<QStringList> children =
            rows(QString("SELECT %1, Parent_ID FROM %2 WHERE Parent_ID = %3 ORDER BY %1 DESC")
                     .arg(key, table)
                     .arg(ParentId));
        QCOMPARE(children.size(), childrenBefore + 1);
        const int id = children[0][0].toInt();
        // The number comes from all the families together. With the job 40500 as the highest, the
        // first child must be 40501, even though its own table holds lower ids.
        QCOMPARE(id, nextId);
        // Earlier rows may have left the same action with another id, so the list is searched for
        // this one.
        QVERIFY(rows(QString("SELECT MoreDetails FROM K_SYSTEM_AUDIT WHERE WhatWasDone = '%1'")
                         .arg(action))
                    .contains(QStringList{QString("ID: %1").arg(id)}));
        // The capture time is not in the main table except for audit findings. The key column has
        // the same name in both tables, so one query serves all the kinds.
        const QString timeLine = table == "M_COMPLAINT"    ? "M_COMPLAINT3"
                                 : table == "M_INSURANCE1" ? "M_INSURANCE4"
                                 : table == "M_INSIDENT1"  ? "M_INSIDENT5"
                                                           : "M_AUDIT";
        // Only the columns a child's rows have are written: no capture time,
        // no police report, no internal/external choice of a finding.
        auto stored = [](const QString &select) {
            // NULL is read as "<null>" to tell it from an empty text. If there is no row at all,
            // value(0) gives an empty list, and the comparison fails instead of reading past the
            // end.
            return TestSupport::readRows(select, 0, "<null>").value(0);
        };
        QCOMPARE(
            stored(QString("SELECT CaptureTime FROM %1 WHERE %2 = %3").arg(timeLine, key).arg(id)),
            QStringList{"<null>"});
        if (table == "M_INSIDENT1") {
            QCOMPARE(stored(QString("SELECT PoliceReported, PoliceStation, PoliceRefNo FROM "
                                    "M_INSIDENT1 WHERE INSIDENT_ID = %1")
                                .arg(id)),
                     QStringList({"<null>", "<null>", "<null>"}));
            // Long texts: an empty one is NULL but on the embedded database.
            const QString empty = f.db->dbType() == "ACCESS" ? "" : "<null>";
            QCOMPARE(stored(QString("SELECT UnderlayingMessage, PreventativeAction FROM "
                                    "M_INSIDENT4 WHERE INSIDENT_ID = %1")
                                .arg(id)),
                     QStringList({empty, empty}));
        }
        // The finding type proves that the choice made on the form was stored, next to the column
        // that must stay NULL.
        if (table == "M_AUDIT")
            QCOMPARE(
                stored(QString("SELECT InEx, AudType FROM M_AUDIT WHERE AUDIT_ID = %1").arg(id)),
                QStringList({"<null>", "Observation"}));
        if (table == "M_COMPLAINT")
            QCOMPARE(stored(QString("SELECT PartNumber, PartDescription, ProductType FROM "
                                    "M_COMPLAINT C, M_COMPLAINT3 C3 WHERE C.COMPLAINT_ID = %1 AND "
                                    "C3.COMPLAINT_ID = C.COMPLAINT_ID")
                                .arg(id)),
                     QStringList({"<null>", "<null>", "<null>"}));
        // The station is never typed or looked at on the form, so "Stn 4" shows that the hand-over
        // itself reaches the row.
        if (table == "M_COMPLAINT")
            QCOMPARE(rows(QString("SELECT StaffNumber, Station FROM M_COMPLAINT WHERE "
                                  "COMPLAINT_ID = %1")
                              .arg(id))[0],
                     QStringList({"S-77", "Stn 4"}));
        if (table == "M_AUDIT")
            QCOMPARE(rows(QString("SELECT SHREQ, Finding, Qnumber FROM M_AUDIT WHERE AUDIT_ID = %1")
                              .arg(id))[0],
                     QStringList({"SH", QString("NTH02-AUD-%1").arg(id), ""}));
        // The investigator is told; the site manager is not.
        const QList<QStringList> mail = rows("SELECT TOADDRESS FROM M_EMAIL");
        // Exactly one new mail: a second notice to anyone would fail here, before the address is
        // compared.
        QVERIFY2(mail.size() == before + 1, qPrintable(m_messages->texts().join(" | ")));
        QCOMPARE(mail.last()[0], QString("inv1@example.org"));
    }

    // Damage with an injury: two children, the damage and a first aid case.
    void damageWithInjurySpawnsTwo()
    {
        // Earlier tests have left children in this table, so the new ones are found by their
        // position after this count.
        const int before = rows(QString("SELECT COUNT(*) FROM M_INSIDENT1 WHERE Parent_ID = %1")
                                    .arg(ParentId))[0][0]
                               .toInt();
        spawn(complaintHandOver(), "RadioDamage", [] {
            type("EditInsSurname", "Bee");
            type("EditInsTime", "0910");
            locate("SpeedButton2");
            // This answer is what makes the one entry give a second child.
            ctl<QRadioButton>("RadioInjuryYes")->setChecked(true);
            click("Insident2AddButton");
        });
        const QList<QStringList> children =
            rows(QString("SELECT ComplaintType, CaseNo FROM M_INSIDENT1 WHERE Parent_ID = %1 "
                         "ORDER BY INSIDENT_ID")
                     .arg(ParentId));
        QCOMPARE(children.size(), before + 2);
        // In ascending order the new ids come last, so the damage is at index before and the first
        // aid case one further. The damage must therefore have got the lower id.
        QCOMPARE(children[before][0], QString("7"));
        QCOMPARE(children[before + 1][0], QString("2"));
        // The two are events in their own right, each with its own case number.
        QVERIFY(children[before][1] != children[before + 1][1]);

        // The parent's linked events list every child.
        Platform::Grid grid;
        FillSpawnedEventsGrid(&grid, ParentId);
        // Counts the children over four tables, to match the grid row for row. After all the tests
        // above have passed this is 1 complaint, 4 incidents, 1 theft or loss and 1 audit finding,
        // so 7.
        const int spawned = rows(QString("SELECT (SELECT COUNT(*) FROM M_COMPLAINT WHERE "
                                         "Parent_ID = %1) + (SELECT COUNT(*) FROM M_INSIDENT1 "
                                         "WHERE Parent_ID = %1) + (SELECT COUNT(*) FROM "
                                         "M_INSURANCE1 WHERE Parent_ID = %1) + (SELECT COUNT(*) "
                                         "FROM M_AUDIT WHERE Parent_ID = %1)")
                                     .arg(ParentId))[0][0]
                                .toInt();
        QCOMPARE(grid.rowCount(), spawned);
    }

    // A failed check keeps the form open with what was typed; nothing is stored.
    void failedCheckKeepsTheForm()
    {
        const int before = rows("SELECT COUNT(*) FROM M_INSURANCE1")[0][0].toInt();
        // Noted inside the callback, while the form is still up; once spawn() has returned, its
        // visibility would say nothing about the check.
        bool open = false;
        QString name;
        spawn(complaintHandOver(), "RadioTheftLoss", [&] {
            click("BitBtn2"); // no surname
            open = frmSpawn->isVisible();
            name = ctl<QLineEdit>("EditTheftName")->text();
        });
        QVERIFY(open);
        QCOMPARE(name, QString("Ann"));
        QVERIFY(m_messages->texts().contains("Please fill in the Complainant Surname."));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_INSURANCE1")[0][0].toInt(), before);
    }

    // "Find Employee" with an appointment date that cannot be read fills the
    // person and leaves the date picker as it was.
    void findEmployeeWithUnreadableDate()
    {
        // Month 13 and day 45 do not exist, so no date can be made from this text.
        f.db->run("UPDATE K_USER_V4 SET DateAppointed = '2010/13/45' WHERE THEUSERID = 'SMGR1'");
        QStringList filled;
        QDate pickerBefore, pickerAfter;
        // The audit finding's hand-over names nobody, so what the fields hold afterwards comes
        // from the employee found.
        spawn(auditHandOver(), "RadioInjuries", [&] {
            auto *picker = ctl<QDateEdit>("EditInsDateAppointed");
            // A date unlike today's or a usual default, so a picker that was reset would be
            // noticed.
            picker->setDate(QDate(2001, 2, 3));
            pickerBefore = picker->date();
            chooseEmployee("Manager");
            click("Button4");
            filled << ctl<QLineEdit>("EditInsName")->text()
                   << ctl<QLineEdit>("EditInsSurname")->text()
                   << ctl<QLineEdit>("EditInsStaffNumber")->text()
                   << ctl<QLineEdit>("EditInsTel")->text();
            pickerAfter = picker->date();
        });
        // The first name keeps its trailing space, so the field shows it as is and not trimmed.
        QCOMPARE(filled, QStringList({"Sipho ", "Manager", "S0201", "021 555 0201"}));
        QCOMPARE(pickerAfter, pickerBefore);
    }

    // After the form closed, captures of the main window are plain again.
    void mainCaptureIsNotASpawn()
    {
        // The spawns before this one ended in different ways, some with a child stored and some
        // without, and none may leave the spawn state on. With it off, the audit text comes back
        // unchanged, without the "Spawn" seen in the rows above.
        QVERIFY(!SpawnActive());
        QCOMPARE(SpawnAuditAction("Complaint Added"), QString("Complaint Added"));
    }
};

QTEST_MAIN(TestSpawn)
#include "tst_spawn.moc"
