/*
 * Opens the logged-on main window on a test database, drives it with clicks, keys and direct
 * calls, and reads back which panels, tabs and fields it shows. Tests that depend on stored
 * settings first rewrite M_RD_TYPES or K_PARM through sql() and then call openWindow(), so that
 * the new window starts from that data. The database, the working folder and frmKCommon are set up
 * once for the run, while openWindow() replaces the window. The last test opens no window of its
 * own and checks the Lookups functions against rows it inserts and removes, and against rows the
 * database already holds.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/Help.h"
#include "forms/base/kCommon.h"
#include "main/CapturePages.h"
#include "main/FrontPanel.h"
#include "main/Main.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/Lookups.h"
#include "tests/support/MainWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedForms.h"
#include "tests/support/Spontaneous.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <functional>

using TestSupport::FreshDatabase;

// The main screen's panels, the capture page reset and the lookup lists, on both databases.
class TestFrontScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    QTemporaryDir m_dir;
    QString m_oldDir;
    std::unique_ptr<TfrmMain> m_window;

    // A failing QVERIFY2 returns from this helper only; the calling test is marked as failed but
    // runs on.
    void sql(const QString &text)
    {
        const QString error = m_db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // A logged-on main window (command-line user, no dialog).
    void openWindow()
    {
        // The old window goes first: a plain assignment would build the new one while the old one
        // still exists.
        m_window.reset();
        m_window = TestSupport::OpenLoggedOnWindow();
    }

    // Throws Platform::Error when no control has this name and type, so callers use the result
    // without a null check.
    template <class T> T *ctl(const char *name) { return m_window->Ctl<T>(name); }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        m_oldDir = m_db->enterFolder(m_dir.path());
        QVERIFY(!m_oldDir.isEmpty());
        frmKCommon = new TfrmKCommon;
    }

    void cleanupTestCase()
    {
        // Teardown goes from the window to the global objects, then out of the temporary folder,
        // and ends with the database, which the objects before it may still use.
        m_window.reset();
        TestSupport::DeleteForms(frmKCommon, GlobalParams, IniSettings);
        QDir::setCurrent(m_oldDir);
        m_db.reset();
    }

    // The eight values are the columns of M_RD_TYPES in order. Values 1 to 6 switch panels 1 to 6,
    // value 8 switches panel 11, and value 7 is the renamed flag. In the row "renamed", N N Y Y N
    // N Y N gives 001100 for panels 1 to 6, 0 for panel 11, and renamed = true.
    void panelsFollowFamilyTable_data()
    {
        QTest::addColumn<QStringList>("row"); // empty: no row at all
        QTest::addColumn<QString>("shown");   // panels 1..6 and 11, "1" shown
        QTest::addColumn<bool>("renamed");
        QTest::newRow("all") << QStringList{"Y", "Y", "Y", "Y", "Y", "Y", "N", "Y"} << "1111111"
                             << false;
        QTest::newRow("none") << QStringList{"N", "N", "N", "N", "N", "N", "N", "N"} << "0000000"
                              << false;
        // A panel needs a capital Y: y, an empty text and N all hide it, so 1, 3, 5 and 11 stay
        // hidden.
        QTest::newRow("lower case y is no")
            << QStringList{"y", "Y", "", "Y", "N", "Y", "N", "y"} << "0101010" << false;
        QTest::newRow("renamed") << QStringList{"N", "N", "Y", "Y", "N", "N", "Y", "N"} << "0011000"
                                 << true;
        // The renaming does not depend on panel 4 being shown: its caption changes even while it
        // is hidden.
        QTest::newRow("renamed, near miss hidden")
            << QStringList{"Y", "N", "N", "N", "N", "N", "Y", "Y"} << "1000001" << true;
        QTest::newRow("empty table") << QStringList{} << "0000000" << false;
    }

    void panelsFollowFamilyTable()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, shown);
        QFETCH(bool, renamed);
        sql("DELETE FROM M_RD_TYPES");
        if (!row.isEmpty())
            sql(QString("INSERT INTO M_RD_TYPES VALUES ('%1')").arg(row.join("', '")));
        // Set for each data row, so that the rows without the flag prove that the synonym alone
        // changes no caption.
        sql("UPDATE K_PARM SET NearMissSynonymn = 'Close Call'");
        openWindow();
        const QList<TFrontPanel *> panels{m_window->PanelFront1, m_window->PanelFront2,
                                          m_window->PanelFront3, m_window->PanelFront4,
                                          m_window->PanelFront5, m_window->PanelFront6,
                                          m_window->PanelFront11};
        QString got;
        // isHidden() tells whether the panel itself was hidden; isVisible() would also be false
        // while a parent is not shown.
        for (TFrontPanel *p : panels)
            got += p->isHidden() ? '0' : '1';
        QCOMPARE(got, shown);
        QCOMPARE(NearMissRenamed, renamed);
        QCOMPARE(m_window->PanelFront4->Caption(),
                 renamed ? QString("Close Call") : QString("Near-miss"));
        QCOMPARE(m_window->Label45->text(),
                 renamed ? QString("5. Close Call") : QString("5. NearMiss"));
        QVERIFY(!m_window->PanelFront9->isHidden()); // not in capture mode
    }

    // Pages are listed in tab order, and the first one must also be the current page. Injuries,
    // near miss and damage share TabInsident and differ in their second page and their radio
    // button.
    void panelOpensItsPages_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QString>("radio");
        QTest::newRow("audit") << "PanelFront1" << QStringList{"TabAudit"} << "RadioAudit";
        QTest::newRow("injuries") << "PanelFront2" << QStringList{"TabInsident", "TabInsident2"}
                                  << "RadioInjuries";
        // The demo parameters show the complaint's product page.
        QTest::newRow("complaint")
            << "PanelFront3" << QStringList{"TabComplaint", "TabComplaint2"} << "RadioComplaint";
        QTest::newRow("near miss")
            << "PanelFront4" << QStringList{"TabInsident", "TabNearMiss"} << "RadioNearMiss";
        QTest::newRow("damage") << "PanelFront5" << QStringList{"TabInsident", "TabInsident3"}
                                << "RadioDamage";
        QTest::newRow("theft") << "PanelFront6" << QStringList{"TabTheft"} << "RadioTheft";
        // The expected radio button is the one already checked in a freshly opened window, as
        // lookupListsFilled shows.
        QTest::newRow("maintenance")
            << "PanelFront11" << QStringList{"TabMaintenance"} << "RadioComplaint";
    }

    void panelOpensItsPages()
    {
        QFETCH(QString, panel);
        QFETCH(QStringList, pages);
        QFETCH(QString, radio);
        sql("DELETE FROM M_RD_TYPES");
        sql("INSERT INTO M_RD_TYPES VALUES ('Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'N', 'Y')");
        openWindow();
        auto *front = m_window->findChild<TFrontPanel *>(panel);
        QTest::mouseClick(front, Qt::LeftButton);
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabNewInsident);
        QVERIFY(
            m_window->pgMain->isTabVisible(m_window->pgMain->indexOf(m_window->TabNewInsident)));
        QVERIFY(
            !m_window->pgMain->isTabVisible(m_window->pgMain->indexOf(m_window->TabAmendInsident)));
        auto *capture = ctl<QTabWidget>("PageControl1");
        QStringList visible;
        // Hidden tabs keep their index, so the loop goes over all of them and collects the visible
        // ones in tab order; the comparison then checks both the choice and the order.
        for (int i = 0; i < capture->count(); ++i) {
            if (capture->isTabVisible(i))
                visible << capture->widget(i)->objectName();
        }
        QCOMPARE(visible, pages);
        QCOMPARE(capture->currentWidget()->objectName(), pages.first());
        QVERIFY(ctl<QRadioButton>(qPrintable(radio))->isChecked());
        // Back home, then the list through "Update Menu".
        m_window->ExitButtonClick();
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->tsMain);
        QTest::mouseClick(m_window->PanelFront9, Qt::LeftButton);
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabAmendInsident);
        QVERIFY(
            !m_window->pgMain->isTabVisible(m_window->pgMain->indexOf(m_window->TabNewInsident)));
    }

    // Tab brings the focus to a panel, which then shows a focus frame, and
    // Enter or Space opens its page as a click does.
    void panelOpensFromKeyboard_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("page");
        QTest::newRow("complaint, Enter")
            << "PanelFront3" << int(Qt::Key_Return) << "TabNewInsident";
        QTest::newRow("theft, Space") << "PanelFront6" << int(Qt::Key_Space) << "TabNewInsident";
        QTest::newRow("update menu, keypad Enter")
            << "PanelFront9" << int(Qt::Key_Enter) << "TabAmendInsident";
    }

    void panelOpensFromKeyboard()
    {
        QFETCH(QString, panel);
        QFETCH(int, key);
        QFETCH(QString, page);
        sql("DELETE FROM M_RD_TYPES");
        sql("INSERT INTO M_RD_TYPES VALUES ('Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'N', 'Y')");
        openWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the Tab
        // loop needs an active window.
        QApplication::setActiveWindow(m_window.get());
        auto *front = m_window->findChild<TFrontPanel *>(panel);
        m_window->pgMain->setCurrentWidget(m_window->tsMain);
        const QImage unfocused = front->grab().toImage();
        m_window->cmdHelp->setFocus();
        // Each Tab goes to the widget that has the focus at that moment. The limit of 200 ends the
        // walk if the panel is not in the Tab order, and the comparison below then fails instead
        // of the test hanging.
        for (int i = 0; i < 200 && QApplication::focusWidget() != front; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), front);
        QVERIFY(front->grab().toImage() != unfocused);
        // Getting the focus must not open a page by itself; the key that follows does.
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->tsMain);
        QTest::keyClick(front, Qt::Key(key));
        QCOMPARE(m_window->pgMain->currentWidget()->objectName(), page);
    }

    // F1 opens the help of the screen in front: the text its help button shows.
    void f1OpensTheScreensHelp()
    {
        openWindow();
        QApplication::setActiveWindow(m_window.get());
        TfrmHelp help;
        help.EnsureBuilt();
        frmHelp = &help;
        QStringList shown;
        // Has to be armed before the click or key, because a modal dialog holds up the call that
        // opened it until it closes. If another dialog comes up, QCOMPARE leaves the callback
        // before anything is added, and the count of 2 at the end fails.
        auto readHelp = [&] {
            TestSupport::whenModal([&](QDialog *d) {
                QCOMPARE(d, &help);
                shown << HelpFileName + ": " + help.Memo1->toPlainText();
            });
        };
        HelpFileName.clear();
        readHelp();
        QTest::mouseClick(m_window->cmdHelp, Qt::LeftButton);
        TestSupport::drainModalChecks();
        // Emptied again so that the name read after F1 was set by F1 and is not left over from the
        // button.
        HelpFileName.clear();
        readHelp();
        QApplication::setActiveWindow(m_window.get());
        QTest::keyClick(m_window.get(), Qt::Key_F1);
        TestSupport::drainModalChecks();
        // Reset ahead of the comparisons: a failing one returns at once, and the global would then
        // point to a destroyed form.
        frmHelp = nullptr;
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown.first().startsWith("1.TXT: "));
        QCOMPARE(shown.last(), shown.first());
    }

    // The capture pages wait until something needs them and then start as the
    // front screen left them: lists filled, the complaint family chosen, the
    // user's code in the read-only "taken by" fields.
    void lookupListsFilled()
    {
        openWindow();
        QVERIFY(!m_window->CapturePages);
        QCOMPARE(m_window->cbFilterLocation->itemText(0), QString("Select All"));
        QCOMPARE(m_window->cbFilterLocation->currentIndex(), 0);
        // One entry more than the 3 of cbLocation below; the filter has "Select All" at index 0.
        QCOMPARE(m_window->cbFilterLocation->count(), 4);
        QCOMPARE(m_window->cbFilterClassification->itemText(1), QString("Safety"));
        QCOMPARE(ctl<QComboBox>("cbLocation")->count(), 3);
        QCOMPARE(ctl<QComboBox>("cbComplaintClass")->itemText(2), QString("Packaging"));
        QCOMPARE(ctl<QComboBox>("EditClauseNumber")->itemText(0),
                 QString("4.1 -- Context of the organisation"));
        QCOMPARE(ctl<QComboBox>("ComboSHREQ")->itemText(1), QString("SH -- Safety and health"));
        QVERIFY(ctl<QRadioButton>("RadioComplaint")->isChecked());
        QCOMPARE(ctl<QLineEdit>("EditMaintTakenBy")->text(), QString("ADMIN"));
        QVERIFY(ctl<QLineEdit>("EditMaintTakenBy")->isReadOnly());
    }

    // A control that is not there (or not of the type asked for) is an error
    // naming it, from the window and from the capture pages alike.
    void missingControlIsNamed()
    {
        openWindow();
        // Turns the outcome into text: the message of the error, or "no error" when the lookup
        // succeeds, so that a failed comparison shows what happened.
        auto message = [](const std::function<void()> &find) {
            try {
                find();
            } catch (const Platform::Error &e) {
                return QString::fromUtf8(e.what());
            }
            return QString("no error");
        };
        QCOMPARE(message([&] { m_window->Ctl<QLineEdit>("NoSuchField"); }),
                 QString("The control NoSuchField is missing."));
        // EditComName exists, but as a QLineEdit, as the last check proves; asking for the wrong
        // type gives the same message as a wrong name.
        QCOMPARE(message([&] { m_window->Pages()->Control<QComboBox>("EditComName"); }),
                 QString("The control EditComName is missing."));
        QVERIFY(m_window->Pages()->Control<QLineEdit>("EditComName"));
    }

    void resetClearsFieldsButNotOnRestore()
    {
        openWindow();
        auto *name = ctl<QLineEdit>("EditComName");
        name->setText("Typed");
        // A restore from minimized is a spontaneous show: nothing typed is lost.
        QShowEvent restore;
        // An ordinary sendEvent marks the event as not spontaneous, hence the helper that sends it
        // as if it came from the window system.
        TestSupport::sendSpontaneous(m_window.get(), &restore);
        QCOMPARE(name->text(), QString("Typed"));
        // The show after a capture clears the page.
        m_window->FrontScreenShow();
        QCOMPARE(name->text(), QString());
        QCOMPARE(ctl<QLineEdit>("EditComTakenBy")->text(), QString("ADMIN"));
    }

    // Each text could go wrong if it were pasted into the SQL: a quote ends the literal, a
    // question mark may be read as a placeholder, and the last one also depends on the encoding.
    void lookupHelpersBindTheirValues_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("quote") << "Bob's yard";
        QTest::newRow("question mark") << "Where? Here";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë's café");
    }

    void lookupHelpersBindTheirValues()
    {
        QFETCH(QString, description);
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("INSERT INTO M_LOCATION (LOCATIONID, Description) VALUES (?, ?)");
        q.PrepareParams();
        // Positions count from 1. The code carries a quote too, so lookups by code are tested as
        // hard as those by description.
        q.BindString(1, "X'1");
        q.BindString(2, description);
        q.Execute();
        q.CloseQuery();
        q.SetSQLText(
            "INSERT INTO M_LOCATION2 (LOCATIONID, LOCATIONID2, DESCRIPTION) VALUES (?, ?, ?)");
        q.PrepareParams();
        q.BindString(1, "X'1");
        q.BindString(2, "Y?2");
        q.BindString(3, description + " 2");
        q.Execute();
        QCOMPARE(Lookups::LocationCode(description), QString("X'1"));
        QCOMPARE(Lookups::LocationDescription("X'1"), description);
        QCOMPARE(Lookups::SubLocations("X'1"), QStringList{description + " 2"});
        QCOMPARE(Lookups::SubLocationDescription("X'1", "Y?2"), description + " 2");
        QCOMPARE(Lookups::SubLocationCode("X'1", description + " 2"), QString("Y?2"));
        // No match gives an empty string, not an error.
        QCOMPARE(Lookups::LocationCode("nothing like it"), QString());
        QCOMPARE(Lookups::ProblemCode("Safety"), QString("SAF"));
        QCOMPARE(Lookups::SubProblemCode("SAF", "Moving machinery"), QString("SAF2"));
        QCOMPARE(Lookups::SubProblemDescription("QUA", "QUA1"), QString("Late delivery"));
        QCOMPARE(Lookups::SubProblems("SEC"), QStringList{"Access control"});
        // 'X''1' is the SQL spelling of X'1. Each data row inserts the same codes, so without the
        // removal the next one would meet the rows of the one before. Sub-locations go first, as
        // they refer to the location.
        sql("DELETE FROM M_LOCATION2 WHERE LOCATIONID = 'X''1'");
        sql("DELETE FROM M_LOCATION WHERE LOCATIONID = 'X''1'");
    }
};

// QTEST_MAIN creates a QApplication, which widgets need. The moc include follows because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestFrontScreen)
#include "tst_frontscreen.moc"
