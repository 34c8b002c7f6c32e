/*
 * Checks a tree form that lists divisions, departments, workflows and procedures, against a
 * freshly made database filled from a fixed set of rows. The set-up connects the global data
 * wrapper and creates two global forms, which the cases then share. A case shows the tree form,
 * opens branches through small helpers that find nodes by their text, and compares the child texts
 * or the result of a double-click. The user and the security level are globals, set back before
 * each case. Message boxes go to a recording handler, so that their texts can be compared.
 */
#include "data/DataMod.h"
#include "data/SqlText.h"
#include "data/kGlobalVariables.h"
#include "platform/core/busy.h"
#include "platform/core/messages.h"
#include "platform/gui/busypointer.h"
#include "procedures/DASedit.h"
#include "procedures/Zoom.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using TestSupport::FreshDatabase;

namespace {

// Divisions QUA and ENG for user U1; ADM for nobody. Security levels: U1 is
// level 5, so departments and workflows of level 4 are hidden from them.
const char *const Fixture[] = {
    "INSERT INTO K_DIV VALUES ('Quality', 'QUA')",
    "INSERT INTO K_DIV VALUES ('Engineering', 'ENG')",
    "INSERT INTO K_DIV VALUES ('Admin', 'ADM')",
    "INSERT INTO K_DIV VALUES ('Secret', 'SEC')",
    "INSERT INTO K_USRDIV_V4 VALUES ('Quality', 'U1')",
    "INSERT INTO K_USRDIV_V4 VALUES ('Engineering', 'U1')",
    "INSERT INTO K_USRDIV_V4 VALUES ('Secret', 'U1')",
    "INSERT INTO K_DEPT VALUES ('Audit', 'AUD', 'QUA', 5, 2)",
    "INSERT INTO K_DEPT VALUES ('Control', 'CTL', 'QUA', 9, 1)",
    "INSERT INTO K_DEPT VALUES ('Hidden', 'HID', 'QUA', 4, 3)",
    "INSERT INTO K_DEPT VALUES ('Workshop', 'WSH', 'ENG', 5, 1)",
    "INSERT INTO K_DEPT VALUES ('Vault', 'VLT', 'SEC', 1, 1)",
    "INSERT INTO K_WFL VALUES ('Inspections', 'INS', 'QUA', 'AUD', 5, 2)",
    "INSERT INTO K_WFL VALUES ('Planning', 'PLN', 'QUA', 'AUD', 5, 1)",
    "INSERT INTO K_WFL VALUES ('Retired', 'RET', 'QUA', 'AUD', 5, 3)",
    "INSERT INTO K_WFL VALUES ('Repairs', 'REP', 'ENG', 'WSH', 5, 1)",
    "INSERT INTO K_PROC_V4 (FullKey, Title, Div, Dep, Wfl, Deleted, PrcKey, RefNo, "
    "TheFileData) VALUES ('QUA-AUD-INS-12', 'Site inspection', 'QUA', 'AUD', 'INS', 'N', 'B', "
    "1, 'document bytes')",
    "INSERT INTO K_PROC_V4 (FullKey, Title, Div, Dep, Wfl, Deleted, PrcKey, RefNo) VALUES "
    "('QUA-AUD-INS-3', 'Yard walk', 'QUA', 'AUD', 'INS', 'N', 'A', 2)",
    "INSERT INTO K_PROC_V4 (FullKey, Title, Div, Dep, Wfl, Deleted, PrcKey, RefNo) VALUES "
    "('QUA-AUD-INS-4', 'Office walk', 'QUA', 'AUD', 'INS', 'N', 'A', 1)",
    "INSERT INTO K_PROC_V4 (FullKey, Title, Div, Dep, Wfl, Deleted, PrcKey, RefNo) VALUES "
    "('QUA-AUD-INS-5', 'Old walk', 'QUA', 'AUD', 'INS', 'Y', 'A', 0)",
    "INSERT INTO K_PROC_V4 (FullKey, Title, Div, Dep, Wfl, Deleted, PrcKey, RefNo) VALUES "
    "('QUA-AUD-RET-1', 'Gone', 'QUA', 'AUD', 'RET', 'Y', 'A', 1)",
    "INSERT INTO K_PROC_V4 (FullKey, Title, Div, Dep, Wfl, Deleted, PrcKey, RefNo) VALUES "
    "('ENG-WSH-REP-1', 'Repair log', 'ENG', 'WSH', 'REP', 'N', 'A', 1)",
    // Committees: INS-12 has its own; the rest of AUD is covered by the
    // department's row; ENG has none.
    "INSERT INTO K_DASCOM VALUES ('C1', 'QUA', 'AUD', 'INS', 'QUA-AUD-INS-12')",
    "INSERT INTO K_DASCOM VALUES ('C2', 'QUA', 'AUD', ' ', ' ')",
};

// Column 0 of the direct children in display order, so that one comparison checks the texts, their
// order and their number. It does not open the node: a branch not yet expanded gives only its
// placeholder.
QStringList childTexts(QTreeWidgetItem *node)
{
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    return texts;
}

// First direct child whose text starts with the given text, or null when there is none. A prefix
// is enough because procedure nodes show the key, four blanks and the title. Where one key could
// be the start of another, add a blank to the prefix, as choosingAProcedure does.
QTreeWidgetItem *child(QTreeWidgetItem *node, const QString &text)
{
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0).startsWith(text))
            return node->child(i);
    }
    return nullptr;
}

// A branch that has something to show holds one placeholder child named "Horse" until it is
// opened, which gives it its expand sign. Expanding puts the real children in its place, so this
// is true only for a branch with content that is still unopened.
bool expandable(QTreeWidgetItem *node)
{
    return node->childCount() == 1 && node->child(0)->text(0) == "Horse";
}

// Notes, for each box shown, whether the busy pointer showed over it.
class PointerAtBoxes : public Platform::RecordingMessageHandler
{
public:
    // One entry for each box, in the order shown; true means an override cursor was set at that
    // moment.
    QList<bool> busy;
    int show(const Platform::MessageRequest &request) override
    {
        // The cursor is read before the base class answers, while the caller is still inside its
        // call for the box.
        busy << (QGuiApplication::overrideCursor() != nullptr);
        return RecordingMessageHandler::show(request);
    }
};

} // namespace

class TestProcTree : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Lives as long as the test object, and init clears it, so texts() holds only the boxes of the
    // running case.
    Platform::RecordingMessageHandler m_messages;
    QTemporaryDir m_dir;

    // Looked up afresh on each call. Activating the form fills the tree again, so a case starts
    // from here afterwards instead of using items it got before.
    QTreeWidgetItem *root() const { return frmZoom->TreeView1->topLevelItem(0); }

    // Opening the node makes the form fill in its children before the call returns. The same node
    // is handed back so that calls can be nested: expand(child(expand(child(root(), "Quality")),
    // "Audit")) walks down two levels in one expression.
    QTreeWidgetItem *expand(QTreeWidgetItem *node)
    {
        node->setExpanded(true);
        return node;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        // Div is a reserved word on MariaDB.
        for (const char *statement : Fixture)
            m_db->run(TestSupport::isMariaDb()
                          ? SqlText::quoteDivForMySql(QString::fromUtf8(statement))
                          : QString::fromUtf8(statement));
        // The fixture rows are in place before the wrapper connects, and the wrapper is connected
        // before the forms are created.
        TestSupport::connectDataWrapper(*m_db);
        // File names are appended directly to WorkFolder, as in WorkFolder + "DASe.HED", so it has
        // to end with a slash.
        WorkFolder = m_dir.path() + "/";
        frmZoom = new TfrmZoom;
        frmDASedit = new TfrmDASedit;
    }

    void cleanupTestCase()
    {
        // Takes things down in the reverse order of the set-up: forms first, then the wrapper, and
        // last the database it was connected to.
        delete frmDASedit;
        frmDASedit = nullptr;
        delete frmZoom;
        frmZoom = nullptr;
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // Runs before each case and each data row. It is needed because some cases change these
    // globals: one logs on as NOBODY and another lowers the level to 1.
    void init()
    {
        m_messages.clear();
        UserCode = "U1";
        SecurityLevel = 5;
    }

    void userWithoutDivisionsSeesOnlyTheRoot()
    {
        // NOBODY has no row in K_USRDIV_V4, so the root has no divisions and no placeholder
        // either.
        UserCode = "NOBODY";
        frmZoom->show();
        QCOMPARE(root()->text(0), QString("Level1 (Zoom View)"));
        QCOMPARE(root()->childCount(), 0);
        frmZoom->hide();
    }

    // Divisions by abbreviation, departments and workflows by sequence,
    // procedures by their sort keys; what the user's level hides, and
    // branches without live children, have no expand sign.
    void visibilityAndOrder()
    {
        frmZoom->show();
        // Admin is missing because U1 has no row for it in K_USRDIV_V4.
        QCOMPARE(childTexts(root()), (QStringList{"Engineering", "Quality", "Secret"}));
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(expandable(child(root(), "Quality")));
        // U1 may see the division Secret, but its only department, Vault, has level 1, below the
        // user's 5. With nothing to open, it gets no placeholder.
        QCOMPARE(child(root(), "Secret")->childCount(), 0);

        QTreeWidgetItem *quality = expand(child(root(), "Quality"));
        // Control has sequence 1 and Audit 2, so the order is not alphabetical. Hidden has level 4
        // and is left out for a user of level 5.
        QCOMPARE(childTexts(quality), (QStringList{"Control", "Audit"}));
        QCOMPARE(child(quality, "Control")->childCount(), 0);
        QTreeWidgetItem *audit = expand(child(quality, "Audit"));
        QCOMPARE(childTexts(audit), (QStringList{"Planning", "Inspections", "Retired"}));
        // Planning has no procedures, and the only one of Retired is marked deleted. Both
        // workflows are still listed, but without an expand sign.
        QCOMPARE(child(audit, "Planning")->childCount(), 0);
        QCOMPARE(child(audit, "Retired")->childCount(), 0);
        QTreeWidgetItem *inspections = expand(child(audit, "Inspections"));
        // PrcKey sorts first, then RefNo: INS-4 is A/1, INS-3 is A/2 and INS-12 is B/1. Sorting by
        // the key text would put INS-12 first. INS-5 has RefNo 0 and would lead the list, but it
        // is marked deleted.
        QCOMPARE(childTexts(inspections),
                 (QStringList{"QUA-AUD-INS-4    Office walk", "QUA-AUD-INS-3    Yard walk",
                              "QUA-AUD-INS-12    Site inspection"}));
        QVERIFY(!QGuiApplication::overrideCursor());

        // Expanding a department of another division lists that one's workflows.
        QTreeWidgetItem *workshop = expand(child(expand(child(root(), "Engineering")), "Workshop"));
        QCOMPARE(childTexts(workshop), QStringList{"Repairs"});

        // A user of level 1 sees every department.
        SecurityLevel = 1;
        // The level is read when the tree is filled, so the form must be activated again for the
        // new value to count. Vault, of level 1, then becomes visible, which gives Secret its
        // expand sign.
        frmZoom->FormActivate();
        QCOMPARE(childTexts(expand(child(root(), "Quality"))),
                 (QStringList{"Control", "Audit", "Hidden"}));
        QVERIFY(expandable(child(root(), "Secret")));
        frmZoom->hide();
    }

    // A short key is found, handed over without blanks; the committee of the
    // department serves; the document goes to DASe.HED only when there is one.
    void choosingAProcedure_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("document");
        QTest::addColumn<QString>("title");
        QTest::newRow("own committee, with document")
            << "QUA-AUD-INS-12" << true << "Site inspection";
        QTest::newRow("short key, department committee, no document")
            << "QUA-AUD-INS-3" << false << "Yard walk";
    }
    void choosingAProcedure()
    {
        QFETCH(QString, key);
        QFETCH(bool, document);
        QFETCH(QString, title);
        // The first row leaves this file behind; without the removal the second row, which expects
        // none, would find it.
        QFile::remove(WorkFolder + "DASe.HED");
        ZoomFullKey.clear();
        frmZoom->show();
        QTreeWidgetItem *inspections =
            expand(child(expand(child(expand(child(root(), "Quality")), "Audit")), "Inspections"));
        // The added blank ends the key, so that a key such as QUA-AUD-INS-1 could not match the
        // node of QUA-AUD-INS-12.
        frmZoom->TreeView1->setCurrentItem(child(inspections, key + " "));
        QString opened, mode, handedTitle;
        // Must be set up before the double-click, which does not return until the modal editor has
        // closed. The values are copied while the dialog is open because DASMode is empty again
        // afterwards.
        TestSupport::whenModal([&](QDialog *dialog) {
            opened = dialog->objectName();
            mode = DASMode;
            handedTitle = DASRequest.Title;
        });
        frmZoom->TreeView1DblClick();
        TestSupport::drainModalChecks();
        QCOMPARE(ZoomFullKey, key);
        // The request editor opened for a change to this procedure, then the
        // tree closed.
        QCOMPARE(opened, QString("frmDASedit"));
        QCOMPARE(mode, QString("NORMAL"));
        QCOMPARE(handedTitle, title);
        QVERIFY(DASMode.isEmpty());
        QVERIFY(!frmZoom->isVisible());
        QCOMPARE(QFile::exists(WorkFolder + "DASe.HED"), document);
        if (document) {
            QFile file(WorkFolder + "DASe.HED");
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("document bytes"));
        }
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void procedureWithoutCommitteeIsRefused()
    {
        frmZoom->show();
        // No row of K_DASCOM names the division ENG, so neither the procedure nor its department
        // or division has a committee.
        QTreeWidgetItem *repairs = expand(
            child(expand(child(expand(child(root(), "Engineering")), "Workshop")), "Repairs"));
        frmZoom->TreeView1->setCurrentItem(child(repairs, "ENG-WSH-REP-1"));
        frmZoom->TreeView1DblClick();
        QCOMPARE(m_messages.texts(), QStringList{"No commitee has been assigned to this document. "
                                                 "Please contact the Administrator"});
        QVERIFY(frmZoom->isVisible());
        // Back at the division level.
        QVERIFY(expandable(child(root(), "Engineering")));
        QVERIFY(!QGuiApplication::overrideCursor());

        // A double-click on anything but a procedure does nothing.
        m_messages.clear();
        frmZoom->TreeView1->setCurrentItem(child(root(), "Quality"));
        frmZoom->TreeView1DblClick();
        QVERIFY(m_messages.texts().isEmpty());
        QVERIFY(frmZoom->isVisible());
        frmZoom->hide();
    }

    // The tree's activation and double-click tell of a failure inside their
    // wait on the database: the box waiting for the user shows the normal
    // pointer, and the wait's pointer does not outlast it.
    void boxesWaitWithoutTheBusyPointer_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("double-click, no committee") << "double-click";
        QTest::newRow("activation, divisions unreadable") << "activation";
    }
    void boxesWaitWithoutTheBusyPointer()
    {
        QFETCH(QString, action);
        frmZoom->show();
        PointerAtBoxes boxes;
        // Installed for this case only and taken out again before the checks, since a failed check
        // returns at once and would leave the handler in place for later cases.
        Platform::installBusyPointer();
        if (action == "double-click") {
            QTreeWidgetItem *repairs = expand(
                child(expand(child(expand(child(root(), "Engineering")), "Workshop")), "Repairs"));
            frmZoom->TreeView1->setCurrentItem(child(repairs, "ENG-WSH-REP-1"));
            frmZoom->TreeView1DblClick();
        } else {
            // With the table renamed, reading the divisions fails and activation has to report it.
            // No check stands between the two renames, so the table is back whatever the result.
            m_db->run("ALTER TABLE K_DIV RENAME TO K_DIV_AWAY");
            frmZoom->FormActivate();
            m_db->run("ALTER TABLE K_DIV_AWAY RENAME TO K_DIV");
        }
        Platform::setBusyHandler(nullptr);
        frmZoom->hide();
        // Exactly one box must have come up; otherwise the comparison of the pointer below would
        // say nothing about it.
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.busy, QList<bool>{false});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Keys and committee columns padded with blanks by the database still match.
    void paddedStoredValuesMatch()
    {
        QVERIFY(ProcTree::ProcedureExists("QUA-AUD-INS-3  "));
        QVERIFY(ProcTree::CommitteeAssigned("QUA-AUD-INS-3"));
        // Blank columns of different widths stand for "any" here: the row covers the whole
        // division ENG, whatever the department, workflow or key. Deleting it afterwards shows
        // that this row alone made the procedure count as covered.
        m_db->run("INSERT INTO K_DASCOM VALUES ('C3', 'ENG', '   ', '   ', '  ')");
        QVERIFY(ProcTree::CommitteeAssigned("ENG-WSH-REP-1"));
        m_db->run("DELETE FROM K_DASCOM WHERE Comm = 'C3'");
        QVERIFY(!ProcTree::CommitteeAssigned("ENG-WSH-REP-1"));
    }
};

QTEST_MAIN(TestProcTree)
#include "tst_proctree.moc"
