/*
 * Drives the finder and selection dialogs with real key presses and mouse clicks against a fresh
 * database that holds a small fixed set of zones, sites, users and items. A typical test builds a
 * dialog, shows it through runModal(), checks lists and texts inside the steps, and checks the
 * result and the choice afterwards. The rows are loaded once at the start, and the expected lists
 * throughout are worked out from them, so changing a row changes many expectations. Some dialogs
 * also read or write program-wide variables, which are reset before each test. The steps run only
 * in an active modal window, so the tests need a platform where windows can be activated.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "platform/core/messages.h"
#include "services/Commontrn.h"
#include "services/DetermineType.h"
#include "services/FindEmployee.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/GetMasterItem.h"
#include "services/ZoneSiteSelect.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

using TestSupport::FreshDatabase;

namespace {

// What the dialog's exec() returned when a case left it open.
constexpr int LeftOpen = 42;

// Shows the dialog modally and, once it is up, does what the user does; a
// dialog the steps leave open is closed with LeftOpen so no case can hang.
// show, when given, is how the caller shows it (a finder's Choose()); the
// result is then the dialog's own.
int runModal(QDialog &dialog, const std::function<void()> &steps,
             const std::function<void()> &show = {})
{
    // Set by the timer's function, which captures it by reference. It stays false only if that
    // function never got its turn, which is reported at the end.
    bool ran = false;
    // exec() does not return until the dialog closes, so the steps are queued first and run from
    // the dialog's own event loop. Waiting for the window to be active matters because key presses
    // and focus checks depend on it.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == &dialog && QTest::qWaitForWindowActive(&dialog))
            steps();
        else
            qWarning("the dialog did not come up as the active modal window");
        ran = true;
        // A failed check inside the steps returns from the steps only, so control still arrives
        // here and the dialog is closed. A dialog the steps have closed themselves is no longer
        // visible and keeps its own result.
        if (dialog.isVisible())
            dialog.done(LeftOpen);
    });
    int result = 0;
    // The caller's function returns something of its own or nothing at all, so the result is read
    // from the dialog afterwards. LeftOpen comes through this way too.
    if (show) {
        show();
        result = dialog.result();
    } else {
        result = dialog.exec();
    }
    // Delivers what is still queued while the captured variables exist. If the dialog returned
    // without running an event loop, the timer fires here at the latest and warns that no modal
    // window was up.
    QCoreApplication::processEvents();
    if (!ran)
        qWarning("the steps never ran");
    return result;
}

// Pictures for a person to look at, when asked for (kept out of the repository).
void snapshot(QWidget *dialog, const QString &name)
{
    // Does nothing unless the variable names a directory. The outcome of saving is not checked, so
    // a picture that cannot be written does not fail a test.
    if (!qEnvironmentVariableIsEmpty("RENDAK_SCREENSHOT_DIR"))
        dialog->grab().save(qEnvironmentVariable("RENDAK_SCREENSHOT_DIR") + "/" + name + ".png");
}

// Texts of one column from top to bottom as the grid shows them, so a plain comparison also checks
// the order. A cell without an item gives an empty text, which keeps the length equal to the row
// count.
QStringList column(const QTableWidget *grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << (grid->item(row, col) ? grid->item(row, col)->text() : QString());
    return texts;
}

// For comparisons where the order of the rows is not part of the test. It works on a copy, so the
// caller's list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The entries of the drop-down list only; text typed into the box is not among them.
QStringList items(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Picks an item of a combo as a user does with the arrow keys; every step
// the user passes counts as a choice, as it does on screen.
void pick(QComboBox *combo, const QString &text)
{
    const int target = combo->findText(text, Qt::MatchExactly);
    // On failure this returns from pick() alone. The test is marked as failed, but the caller's
    // next steps still run.
    QVERIFY2(target >= 0, qPrintable("no item " + text));
    combo->setFocus();
    // Moves one entry per key press. From no choice (index -1) to the third entry takes three
    // Downs, and the two entries passed on the way are chosen for a moment as well. The limit of
    // 50 ends the loop if the combo does not react.
    for (int guard = 0; combo->currentIndex() != target && guard < 50; ++guard)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentText(), text);
}

// Works on the combo's line edit, so the combo has to be editable. With an empty text only the
// Delete is sent, which is how tests clear a combo.
void typeInto(QComboBox *combo, const QString &text)
{
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(combo->lineEdit(), text);
}

// Clearing and each character are separate edits: typing SM into a filled box passes through the
// empty text and S. Code that reacts to changes sees those stages too.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Radio and check boxes are hit 6 pixels from the left at half height, where the mark is; other
// buttons are hit in the middle.
void click(QAbstractButton *button)
{
    // A radio or check box reacts only on its mark and caption, not across its whole width.
    if (qobject_cast<QRadioButton *>(button) || qobject_cast<QCheckBox *>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// The rectangle is in the coordinates of the grid's viewport, so the mouse events have to go to
// viewport() and not to the grid. The cell must hold an item.
QPoint cellCentre(QTableWidget *grid, int row, int col)
{
    return grid->visualItemRect(grid->item(row, col)).center();
}

void clickRow(QTableWidget *grid, int row, int col = 0)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, row, col));
}

// With no item at the given cell the clicks go to the point (5, 5), so the same helper can double
// click in an empty grid.
void doubleClickRow(QTableWidget *grid, int row, int col = 0)
{
    // The first click of the pair, then the second that makes it a double click.
    const QPoint at = grid->item(row, col) ? cellCentre(grid, row, col) : QPoint(5, 5);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Searches from the top for an exact match and gives -1 if there is none. Tests use it to find a
// person by code where the order of the rows is not fixed.
int rowOf(const QTableWidget *grid, const QString &firstCell, int col = 0)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (grid->item(row, col) && grid->item(row, col)->text() == firstCell)
            return row;
    }
    return -1;
}

// Puts the six fields in one fixed order, so a whole choice is compared at once and "nothing
// chosen" reads as six empty texts.
QStringList regionSiteChoice(const TRegionSiteChoice &c)
{
    return {c.RegionCode, c.RegionDesc, c.SiteCode, c.SiteDesc, c.SiteManager, c.Investigator};
}

// The user code a finder has taken in its showing; empty for none.
template <class Finder> QString taken(const Finder &finder)
{
    // Fits finders whose Choice() may hold nothing. The zone/site finder gives its choice as a
    // plain value and goes through regionSiteChoice() instead.
    return finder.Choice() ? finder.Choice()->UserId : QString("");
}

} // namespace

// The tests share the rows loaded in initTestCase(). The one row a test adds itself, in K_PARM, is
// deleted again by that test.
class TestFinders : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    // Goes straight to the database and not through the wrapper, so it can be used before the
    // wrapper is connected. A failure marks the test as failed but returns only from this helper.
    void sql(const QString &text)
    {
        const QString error = m_db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void user(const QString &code, const QString &surname, const QString &name1,
              const QString &zone, const QString &site, const QString &artisan, const QString &oic,
              const QString &occupation, const QString &title)
    {
        // Doubles single quotes and wraps the text in quotes, so O'K1 becomes 'O''K1'. The
        // parameter is a copy because replace() changes the text in place.
        auto quoted = [](QString text) { return "'" + text.replace("'", "''") + "'"; };
        // NAME2 is always empty, and the mail entry is made from the code in lower case, which
        // officerPrefilledTakesFirstRow() checks for OIC1.
        sql("INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1, NAME2, USERREGION, USERSITE, "
            "ARTISAN, OIC, OCCUPATION, EMAIL, TITLE) VALUES (" +
            QStringList{quoted(code), quoted(surname), quoted(name1), quoted(""), quoted(zone),
                        quoted(site), quoted(artisan), quoted(oic), quoted(occupation),
                        quoted(code.toLower() + "@example.com"), quoted(title)}
                .join(", ") +
            ")");
    }

private Q_SLOTS:
    // Codes and names with quotes and question marks, such as Q'? and What?, are part of the data.
    // In a lookup built carelessly a quote would end the text and a ? could pass for a parameter
    // mark.
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        // Zones in description order: North, O'Hare ?, South, Zulu (no sites).
        sql("INSERT INTO M_REGION VALUES ('STH', 'South', 'SMGR1', 'OIC1')");
        // The zones go in as STH, NTH, ZUL, Q'?, so a list that starts with the North does not
        // simply follow the order of insertion.
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_REGION VALUES ('ZUL', 'Zulu', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_REGION VALUES ('Q''?', 'O''Hare ?', 'OIC1', 'OIC2')");
        // The North's sites: by code NTH01, NTH02, NTH03; by description NTH02, NTH03, NTH01.
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        sql("INSERT INTO M_SITE VALUES ('NTH03', 'NTH', 'Mine Shaft', 'OIC2', 'INV1')");
        sql("INSERT INTO M_SITE VALUES ('NTH02', 'NTH', 'Airport Warehouse', 'OIC2', 'INV3')");
        sql("INSERT INTO M_SITE VALUES ('STH01', 'STH', 'South Depot', 'SMGR1', 'INV2')");
        sql("INSERT INTO M_SITE VALUES ('Q?01', 'Q''?', 'Gate ''B''?', 'O''K1', 'INV2')");

        // Zone NTH has five people: INV1, OBR1 and OIC1 at NTH01, ART1 and OIC2 at NTH02. The
        // first flag marks artisans (ART1, ART2), the second officers (O'K1, OIC1, OIC2, Q?1,
        // SMGR1, SMITHJ).
        user("ART1", "Artisan", "Andile", "NTH", "NTH02", "Y", "N", "Electrician", "Mr");
        user("ART2", "Dlamini", "Bongani", "STH", "STH01", "Y", "N", "Fitter", "Mr");
        user("INV1", "Investigator", "Ivy", "NTH", "NTH01", "N", "N", "Investigator", "Ms");
        user("O'K1", "Okafor", "Ngozi", "Q'?", "Q?01", "N", "Y", "Supervisor", "Dr");
        user("OBR1", "O'Brien", "Siobhan", "NTH", "NTH01", "N", "N", "Storekeeper", "Ms");
        user("OIC1", "Official", "Oscar", "NTH", "NTH01", "N", "Y", "Site Manager", "Mr");
        user("OIC2", "Smith", "Sam", "NTH", "NTH02", "N", "Y", "Site Manager", "Mr");
        user("Q?1", "What?", "Quinn", "STH", "STH01", "N", "Y", "Auditor", "Ms");
        user("SMGR1", "Manager", "Sipho", "STH", "STH01", "N", "Y", "Site Manager", "Mr");
        // Shares the start of its surname with OIC2 (Smith) and the start of its code with SMGR1,
        // so a search for "Smith" and one for "SM" give two different pairs.
        user("SMITHJ", "Smithers", "John", "STH", "STH01", "N", "Y", "Engineer", "Mr");

        // The ids are 1, 2, 3 and 10, and the values 45000, 900, 120000 and 7. Sorted as text, 10
        // would come before 2 and 120000 before 7, so the expected orders tell numeric from text
        // sorting.
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, ItemValue) "
            "VALUES (1, 'Air compressor', 'PIN-1001', 'CC-ENG', 45000)");
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, ItemValue) "
            "VALUES (2, 'O''Ring press', 'PIN-2002', 'CC-?', 900)");
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, ItemValue) "
            "VALUES (3, 'Boiler', 'PIN-1003', 'CC-ENG', 120000)");
        sql("INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber, CostCentre1, ItemValue) "
            "VALUES (10, 'Crane', 'PIN-3010', 'CC-LOG', 7)");
        // The dialogs read through the wrapper, so it is connected after the data is in and before
        // the first dialog opens.
        TestSupport::connectDataWrapper(*m_db);
    }

    void cleanupTestCase()
    {
        // Released before the reset below destroys the database it is connected to.
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // Qt Test calls this before each test and before each data row, so filter modes and similar
    // variables left by one case do not reach the next.
    void init() { ResetGlobalVariables(); }
    // Lets events left over from a closed dialog run now instead of inside the next case.
    void cleanup() { QCoreApplication::processEvents(); }

    // ---------------------------------------------------------------- employees

    void employeeZoneThenSiteThenArtisans()
    {
        // Narrows the list step by step: choosing a zone lists its people and fills the sites,
        // choosing a site lists the people there, and the artisan tick then narrows the following
        // lists.
        TfrmFindEmployee dialog;
        dialog.EnsureBuilt();
        Platform::RecordingMessageHandler recorder;
        const int result = runModal(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QString("Find Employee"));
            // Zones appear by code here, and nothing is chosen at opening, so the grid starts
            // empty.
            QCOMPARE(items(dialog.ComboZone), QStringList({"NTH", "Q'?", "STH", "ZUL"}));
            QCOMPARE(dialog.ComboZone->currentText(), QString(""));
            QCOMPARE(dialog.ProfGrid1->rowCount(), 0);

            pick(dialog.ComboZone, "NTH");
            // The sites come by description: Airport Warehouse, Mine Shaft, North Plant. Sorted by
            // code, NTH01 would be first.
            QCOMPARE(items(dialog.ComboSite), QStringList({"NTH02", "NTH03", "NTH01"}));
            QCOMPARE(dialog.ComboSite->currentText(), QString(""));
            QCOMPARE(sorted(column(dialog.ProfGrid1, 0)),
                     QStringList({"ART1", "INV1", "OBR1", "OIC1", "OIC2"}));
            // The row is looked up because the order of people within a zone is not fixed by this
            // test.
            const int obr = rowOf(dialog.ProfGrid1, "OBR1");
            QCOMPARE(dialog.ProfGrid1->item(obr, 1)->text(), QString("O'Brien"));
            QCOMPARE(dialog.ProfGrid1->item(obr, 2)->text(), QString("Siobhan"));
            QCOMPARE(dialog.ProfGrid1->item(obr, 4)->text(), QString("Ms"));

            // NTH01 is the third site, so the keys pass NTH02 and NTH03 first. The grid must show
            // the people of the site reached last.
            pick(dialog.ComboSite, "NTH01");
            QCOMPARE(sorted(column(dialog.ProfGrid1, 0)), QStringList({"INV1", "OBR1", "OIC1"}));
            snapshot(&dialog, "find_employee");

            // The tick takes effect at the next list.
            click(dialog.CheckArtisans);
            QCOMPARE(dialog.ProfGrid1->rowCount(), 3);
            // NTH02 has ART1 and OIC2; with the tick set only ART1 remains.
            pick(dialog.ComboSite, "NTH02");
            QCOMPARE(column(dialog.ProfGrid1, 0), QStringList({"ART1"}));

            // A zone whose code holds a quote and a "?" lists its people.
            click(dialog.CheckArtisans);
            // The tick was taken off just before, because O'K1 is no artisan and would be missing
            // from the list.
            pick(dialog.ComboZone, "Q'?");
            QCOMPARE(items(dialog.ComboSite), QStringList({"Q?01"}));
            QCOMPARE(column(dialog.ProfGrid1, 0), QStringList({"O'K1"}));

            // Clicks the surname cell and not the code: any cell of the row is enough to select
            // the person.
            clickRow(dialog.ProfGrid1, 0, 1);
            click(dialog.BitBtn1);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(taken(dialog), QString("O'K1"));
        QVERIFY(recorder.shown().isEmpty());
    }

    // Enter in a search box lists (where typing alone did not) and leaves the
    // dialog open; it never presses OK.
    void enterInSearchBoxLists_data()
    {
        // "finder" selects the dialog and the box in the test. "col" is the grid column to
        // compare: 0 for codes and ids, 2 for the site code in the zone/site finder.
        QTest::addColumn<QString>("finder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("employee surname") << "employee"
                                          << "Smith" << 0 << QStringList{"OIC2", "SMITHJ"};
        // Types into the zone combo of the same dialog; the four codes are the people of zone STH.
        QTest::newRow("employee zone")
            << "employeeZone"
            << "STH" << 0 << QStringList{"ART2", "Q?1", "SMGR1", "SMITHJ"};
        QTest::newRow("item description") << "item"
                                          << "Boil" << 0 << QStringList{"3"};
        QTest::newRow("officer code") << "officer"
                                      << "SM" << 0 << QStringList{"SMGR1", "SMITHJ"};
        QTest::newRow("zone of the site finder") << "regionSite"
                                                 << "South" << 2 << QStringList{"STH01"};
        QTest::newRow("artisan surname") << "artisan"
                                         << "Dlam" << 0 << QStringList{"ART2"};
    }

    void enterInSearchBoxLists()
    {
        QFETCH(QString, finder);
        QFETCH(QString, typed);
        QFETCH(int, col);
        QFETCH(QStringList, listed);
        Platform::RecordingMessageHandler recorder;
        // Owns the dialog through its base class, while the typed pointers below serve only to
        // reach its controls. QDialog's destructor is virtual, so the right class is destroyed.
        std::unique_ptr<QDialog> dialog;
        QLineEdit *box = nullptr;
        QTableWidget *grid = nullptr;
        // Matches both "employee" and "employeeZone"; the two differ only in the box chosen below.
        if (finder.startsWith("employee")) {
            auto *d = new TfrmFindEmployee;
            d->EnsureBuilt();
            dialog.reset(d);
            // For the zone case the box is the line edit inside the combo, so the typing is the
            // same for all finders.
            box = finder == "employee" ? d->EditSurname : d->ComboZone->lineEdit();
            grid = d->ProfGrid1;
        } else if (finder == "item") {
            auto *d = new TfrmGetMasterItem;
            d->EnsureBuilt();
            dialog.reset(d);
            box = d->EditFilter;
            grid = d->ItemGrid;
        } else if (finder == "officer") {
            auto *d = new TfrmFindUser;
            d->EnsureBuilt();
            dialog.reset(d);
            box = d->EditUser;
            grid = d->ProfGrid1;
        } else if (finder == "artisan") {
            auto *d = new TfrmFindEmployeeArtisan;
            d->EnsureBuilt();
            dialog.reset(d);
            box = d->EditSurname;
            grid = d->ProfGrid1;
        } else {
            // Everything not named above ends up here, so a new finder in the data needs its own
            // branch.
            auto *d = new TfrmFindRegionSite;
            d->EnsureBuilt();
            dialog.reset(d);
            box = d->ComboZone->lineEdit();
            grid = d->ProfGrid1;
        }
        const int result = runModal(*dialog, [&] {
            box->setFocus();
            typeInto(box, typed);
            // Enter goes where the keyboard focus is (an editable combo keeps
            // the focus for its text).
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus == box || focus == box->parentWidget());
            QTest::keyClick(focus, Qt::Key_Return);
            // In a dialog, Enter normally presses the default button. Still being open shows that
            // the key was used for the search instead.
            QVERIFY(dialog->isVisible());
            QCOMPARE(sorted(column(grid, col)), listed);
            // Enter again on the list just made still only lists.
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
            QVERIFY(dialog->isVisible());
            QCOMPARE(grid->rowCount(), listed.size());
        });
        // LeftOpen is what runModal() gives when the steps did not end the dialog, so neither
        // press of Enter accepted or rejected it.
        QCOMPARE(result, LeftOpen);
        QVERIFY2(recorder.shown().isEmpty(), qPrintable(recorder.texts().join("; ")));
        // Listing must leave the typed text alone, so the user can go on from it.
        QCOMPARE(box->text(), typed);
    }

    void employeeSurnameSearch_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("artisans");
        QTest::addColumn<QStringList>("found");
        // "mith" lies inside Smith and Smithers, so the search looks anywhere in the surname and
        // not only at its start.
        QTest::newRow("part of a surname") << "mith" << false << QStringList{"OIC2", "SMITHJ"};
        QTest::newRow("a quote") << "O'Br" << false << QStringList{"OBR1"};
        QTest::newRow("a question mark") << "?" << false << QStringList{"Q?1"};
        // An empty surname sets no limit: all ten users are expected, officers or not.
        QTest::newRow("empty lists everybody")
            << "" << false << QStringList{"ART1", "ART2", "INV1", "O'K1",  "OBR1",
                                          "OIC1", "OIC2", "Q?1",  "SMGR1", "SMITHJ"};
        QTest::newRow("empty, artisans only") << "" << true << QStringList{"ART1", "ART2"};
        QTest::newRow("nobody") << "Zz" << false << QStringList{};
        // Typed characters are never wildcards.
        QTest::newRow("percent is a character") << "%" << false << QStringList{};
        // Taken as a wildcard, "b_" would fit the "Br" in O'Brien if letter case is ignored, and
        // OBR1 would be listed.
        QTest::newRow("underscore is a character") << "b_" << false << QStringList{};
    }

    void employeeSurnameSearch()
    {
        QFETCH(QString, surname);
        QFETCH(bool, artisans);
        QFETCH(QStringList, found);
        TfrmFindEmployee dialog;
        // Needed before the next line: controls are made at the first showing, so until then there
        // would be no check box to tick.
        dialog.EnsureBuilt();
        dialog.CheckArtisans->setChecked(artisans);
        // The steps leave the dialog open and runModal() closes it, so its result has no meaning
        // here.
        runModal(dialog, [&] {
            // The zone does not narrow the surname search.
            pick(dialog.ComboZone, "STH");
            typeInto(dialog.EditSurname, surname);
            click(dialog.Button1);
            QCOMPARE(sorted(column(dialog.ProfGrid1, 0)), found);
        });
    }

    void employeeOkNeedsARowOfThisShowing()
    {
        // One dialog object is shown three times, because what is tested is that a choice belongs
        // to its own showing.
        TfrmFindEmployee dialog;
        dialog.EnsureBuilt();
        Platform::RecordingMessageHandler recorder;
        // First showing: a choice.
        int result = runModal(dialog, [&] {
            typeInto(dialog.EditSurname, "Official");
            click(dialog.Button1);
            clickRow(dialog.ProfGrid1, 0);
            click(dialog.BitBtn1);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(taken(dialog), QString("OIC1"));

        // Second showing, cancelled: the earlier choice is not handed back.
        result = runModal(dialog, [&] {
            QCOMPARE(dialog.ProfGrid1->rowCount(), 0);
            QCOMPARE(dialog.ComboZone->currentText(), QString(""));
            click(dialog.BitBtn2);
        });
        // The dialog reopens with an empty grid and no zone, and cancelling leaves no choice
        // although the first showing had one.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(taken(dialog), QString(""));

        // Third showing: OK with no row (empty list, then a list not yet
        // clicked into) refuses and stays open.
        result = runModal(dialog, [&] {
            // The first of three refusals: the dialog has only just opened and nothing is listed
            // yet.
            click(dialog.BitBtn1);
            typeInto(dialog.EditSurname, "nobody at all");
            click(dialog.Button1);
            QCOMPARE(dialog.ProfGrid1->rowCount(), 0);
            click(dialog.BitBtn1);
            // Lists the five people of the North without clicking one, so the next OK meets a
            // filled grid that has no chosen row.
            pick(dialog.ComboZone, "NTH");
            click(dialog.BitBtn1);
            QVERIFY(dialog.isVisible());
        });
        QCOMPARE(result, LeftOpen);
        // One message for each of the three presses of OK: before any search, after a search that
        // found nobody, and on a list without a chosen row.
        QCOMPARE(recorder.texts(), QStringList(3, "Nothing was selected."));
        QCOMPARE(taken(dialog), QString(""));
    }

    void employeeHelpAndActivation()
    {
        // Puts in the parameter row that CParm loads below. Its ColBlue of 3 is the shade the
        // dialog's background is compared with.
        sql("INSERT INTO K_PARM (Company, ColBlue) VALUES ('Test', 3)");
        Platform::RecordingMessageHandler recorder;
        CParm parms;
        QVERIFY(!parms.LoadFailed);
        // Points at a local object, so it has to be set back to null before this function ends;
        // the line after the showing does that.
        GlobalParams = &parms;
        TfrmFindEmployee dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            QCOMPARE(dialog.palette().color(QPalette::Window), PaletteColor("BLUE", 3));
            // Gives the surname box a content, so that its being emptied on return can be seen.
            typeInto(dialog.EditSurname, "Smith");
            click(dialog.cmdHelp);
            QCOMPARE(HelpFileName, QString("4.TXT"));
            // Coming back to the dialog (as from the help window) empties the surname.
            QWidget other;
            // A second window takes the activation away from the dialog. Each change is waited
            // for, because the window system delivers it later and the dialog reacts only when it
            // becomes active again.
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
            other.hide();
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QCOMPARE(dialog.EditSurname->text(), QString(""));
        });
        GlobalParams = nullptr;
        // Removes the row so that later tests run without stored parameters. A failed check in the
        // steps leaves only the steps, so this line is still reached.
        sql("DELETE FROM K_PARM");
        QVERIFY(recorder.shown().isEmpty());
    }

    // ----------------------------------------------------------------- officers

    void officerListFollowsTyping_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // The six users with the officer flag; artisans and other staff must be absent.
        QTest::newRow("nothing typed: every officer")
            << "" << QStringList{"O'K1", "OIC1", "OIC2", "Q?1", "SMGR1", "SMITHJ"};
        QTest::newRow("start of a code") << "SM" << QStringList{"SMGR1", "SMITHJ"};
        QTest::newRow("letter case does not matter") << "oic" << QStringList{"OIC1", "OIC2"};
        QTest::newRow("a quote") << "O'" << QStringList{"O'K1"};
        QTest::newRow("a question mark") << "Q?" << QStringList{"Q?1"};
        // INV1 exists but does not carry the officer flag, so the search for its code finds
        // nobody.
        QTest::newRow("not an officer") << "INV" << QStringList{};
        // As a wildcard "S_" would fit SMGR1 and SMITHJ, so an empty list shows that the
        // underscore is taken literally.
        QTest::newRow("underscore is a character") << "S_" << QStringList{};
    }

    // No button is pressed between typing and checking: the list has to follow the text by itself.
    void officerListFollowsTyping()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        TfrmFindUser dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QString("Find User"));
            // For the empty case nothing changes in the box, so what is checked is the list made
            // at opening.
            typeInto(dialog.EditUser, typed);
            QCOMPARE(sorted(column(dialog.ProfGrid1, 0)), listed);
        });
    }

    // The finders are made at start-up but opened now and then: their
    // controls are built when first shown, once.
    void buildsWhenFirstShown()
    {
        TfrmFindUser dialog;
        // Looked up by object name and not through the member, because the control does not exist
        // before the first showing.
        QVERIFY(!dialog.findChild<QLineEdit *>("EditUser"));
        runModal(dialog, [&] {
            QVERIFY(dialog.findChild<QLineEdit *>("EditUser"));
            click(dialog.BitBtn1);
        });
        // Called after the controls exist, and followed by a second showing. If either built them
        // again, the search below would find more than one box of this name.
        dialog.EnsureBuilt();
        runModal(dialog, [&] { click(dialog.BitBtn1); });
        QCOMPARE(dialog.findChildren<QLineEdit *>("EditUser").size(), 1);
    }

    void officerPrefilledTakesFirstRow()
    {
        TfrmFindUser dialog;
        dialog.EnsureBuilt();
        // Set before the showing, as a caller would do to suggest a person. The list made at
        // opening must already be limited by it.
        dialog.EditUser->setText("OIC1");
        const int result = runModal(dialog, [&] {
            QCOMPARE(column(dialog.ProfGrid1, 0), QStringList{"OIC1"});
            // The name column joins surname and first name with a comma.
            QCOMPARE(dialog.ProfGrid1->item(0, 1)->text(), QString("Official, Oscar"));
            QCOMPARE(dialog.ProfGrid1->item(0, 2)->text(), QString("Site Manager"));
            QCOMPARE(dialog.ProfGrid1->item(0, 3)->text(), QString("oic1@example.com"));
            snapshot(&dialog, "find_user");
            click(dialog.BitBtn1);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(taken(dialog), QString("OIC1"));

        // The same dialog again with a wider text: two officers match and none is clicked, so OK
        // has to take the row at the top.
        dialog.EditUser->setText("SM");
        runModal(dialog, [&] {
            QCOMPARE(dialog.ProfGrid1->rowCount(), 2);
            click(dialog.BitBtn1);
        });
        // Compared with the grid and not with a fixed code, since the order of SMGR1 and SMITHJ is
        // not set here.
        QCOMPARE(taken(dialog), dialog.ProfGrid1->item(0, 0)->text());
    }

    void officerNothingListedThenTyped()
    {
        TfrmFindUser dialog;
        dialog.EnsureBuilt();
        Platform::RecordingMessageHandler recorder;
        // No officer's code starts with ZZ, so the dialog opens on an empty list.
        dialog.EditUser->setText("ZZ");
        const int result = runModal(dialog, [&] {
            QCOMPARE(dialog.ProfGrid1->rowCount(), 0);
            click(dialog.BitBtn1);
            QVERIFY(dialog.isVisible());
            doubleClickRow(dialog.ProfGrid1, 0); // nowhere to click: nothing happens
            typeInto(dialog.EditUser, "OIC2");
            // The text OIC2 leaves one row, which OK takes without a click. The earlier refusal
            // must not stand in the way.
            click(dialog.BitBtn1);
        });
        // Exactly one message: the refused OK. The double click on the empty grid adds none.
        QCOMPARE(recorder.texts(), QStringList{"Nothing was selected."});
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(taken(dialog), QString("OIC2"));
    }

    void officerDoubleClickAndCancel()
    {
        TfrmFindUser dialog;
        dialog.EnsureBuilt();
        dialog.EditUser->setText("SM");
        // A double click takes the row and leaves the dialog open.
        int result = runModal(dialog, [&] {
            const int row = rowOf(dialog.ProfGrid1, "SMITHJ");
            doubleClickRow(dialog.ProfGrid1, row, 1);
            // The choice is there at once, while the dialog is still open.
            QCOMPARE(taken(dialog), QString("SMITHJ"));
            QVERIFY(dialog.isVisible());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Result and choice are separate: Escape gives Rejected, yet the row taken by the double
        // click is kept. Callers therefore cannot go by the result alone.
        QCOMPARE(taken(dialog), QString("SMITHJ"));

        // Shown again and closed without taking anything: nothing is handed back.
        result = runModal(dialog, [&] {
            // The prefilled SM is still in force at the second showing, so two rows are listed,
            // but neither has been taken.
            QCOMPARE(dialog.ProfGrid1->rowCount(), 2);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(taken(dialog), QString(""));
    }

    // Each finder hands back what its showing took, and nothing once a later
    // showing took nothing.
    void findersHandBackTheirChoice()
    {
        // Here the dialogs are shown through Choose(), as a caller does, and not through exec().
        // The third argument of runModal() makes that call and stores what it returns.
        TfrmFindEmployee employee;
        employee.EnsureBuilt();
        std::optional<TEmployeeChoice> person;
        runModal(
            employee,
            [&] {
                typeInto(employee.EditSurname, "Official");
                click(employee.Button1);
                clickRow(employee.ProfGrid1, 0);
                click(employee.BitBtn1);
            },
            [&] { person = employee.Choose(); });
        QVERIFY(person);
        QCOMPARE(person->UserId, QString("OIC1"));
        // The variable still holds OIC1 from the first showing, so an empty value here must come
        // from this cancelled one.
        runModal(
            employee, [&] { click(employee.BitBtn2); }, [&] { person = employee.Choose(); });
        QVERIFY(!person);

        TfrmFindUser officer;
        officer.EnsureBuilt();
        officer.EditUser->setText("SM");
        std::optional<TUserChoice> official;
        // Used for both showings of the officer finder, so the second overwrites the first result.
        auto chooseOfficer = [&] { official = officer.Choose(); };
        // A double click takes the row even though Escape closes the finder.
        runModal(
            officer,
            [&] {
                doubleClickRow(officer.ProfGrid1, rowOf(officer.ProfGrid1, "SMITHJ"), 1);
                QTest::keyClick(&officer, Qt::Key_Escape);
            },
            chooseOfficer);
        QVERIFY(official);
        QCOMPARE(official->UserId, QString("SMITHJ"));
        runModal(
            officer, [&] { QTest::keyClick(&officer, Qt::Key_Escape); }, chooseOfficer);
        // SMITHJ was taken in the showing before; Escape without a double click must clear it.
        QVERIFY(!official);

        TfrmFindRegionSite zoneSite;
        zoneSite.EnsureBuilt();
        std::optional<TRegionSiteChoice> site;
        auto chooseSite = [&] { site = zoneSite.Choose(); };
        // No row is clicked: the finder opens on the first zone with its first site selected, and
        // OK takes that one.
        runModal(
            zoneSite, [&] { click(zoneSite.BitBtn1); }, chooseSite);
        QVERIFY(site);
        QCOMPARE(regionSiteChoice(*site),
                 QStringList({"NTH", "North", "NTH02", "Airport Warehouse", "OIC2", "INV3"}));
        // Closed without a row: empty values, which callers read as no choice.
        runModal(
            zoneSite, [&] { zoneSite.close(); }, chooseSite);
        QVERIFY(site);
        QCOMPARE(regionSiteChoice(*site), QStringList(6, ""));
    }

    // ---------------------------------------------------------------- zone/site

    void regionSiteOpensOnFirstZone()
    {
        // Covers the state at opening and the path of a user who just presses OK.
        TfrmFindRegionSite dialog;
        dialog.EnsureBuilt();
        const int result = runModal(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QString("Find Zone / Site"));
            // This finder shows zone descriptions and starts on the first of them, unlike the
            // employee finder, which shows codes and starts with none.
            QCOMPARE(items(dialog.ComboZone), QStringList({"North", "O'Hare ?", "South", "Zulu"}));
            QCOMPARE(dialog.ComboZone->currentText(), QString("North"));
            QCOMPARE(column(dialog.ProfGrid1, 2), QStringList({"NTH02", "NTH03", "NTH01"}));
            QCOMPARE(dialog.ProfGrid1->horizontalHeaderItem(5)->text(), QString("Investigator"));
            // The variable counts rows from 1, so the first grid row, index 0, gives 1.
            QCOMPARE(RegSiteRow, 1);
            snapshot(&dialog, "find_region_site");
            click(dialog.BitBtn1); // the first row unless another is selected
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(regionSiteChoice(dialog.Choice()),
                 QStringList({"NTH", "North", "NTH02", "Airport Warehouse", "OIC2", "INV3"}));
    }

    void regionSitePickedZoneAndRow()
    {
        TfrmFindRegionSite dialog;
        dialog.EnsureBuilt();
        const int result = runModal(dialog, [&] {
            // South is the third zone, so the keys pass O'Hare ? on the way. The grid has to end
            // with the sites of South alone.
            pick(dialog.ComboZone, "South");
            QCOMPARE(column(dialog.ProfGrid1, 2), QStringList{"STH01"});
            // A zone description with a quote and a "?".
            pick(dialog.ComboZone, "O'Hare ?");
            QCOMPARE(column(dialog.ProfGrid1, 3), QStringList{"Gate 'B'?"});
            pick(dialog.ComboZone, "North");
            // Grid row 2 is the third site by description, NTH01, and RegSiteRow becomes 3.
            clickRow(dialog.ProfGrid1, 2, 3);
            QCOMPARE(RegSiteRow, 3);
            click(dialog.BitBtn1);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(regionSiteChoice(dialog.Choice()),
                 QStringList({"NTH", "North", "NTH01", "North Plant", "OIC1", "INV1"}));
    }

    void regionSiteNothingListed_data()
    {
        QTest::addColumn<QString>("typed");
        // "Nor" is only the start of North: the text has to be the whole description to list
        // sites.
        QTest::newRow("typed zone matching nothing") << "Nor";
        QTest::newRow("zone without sites") << "Zulu";
    }

    void regionSiteNothingListed()
    {
        QFETCH(QString, typed);
        TfrmFindRegionSite dialog;
        dialog.EnsureBuilt();
        const int result = runModal(dialog, [&] {
            // Selects the second row first, so RegSiteRow is 2 when the list becomes empty. OK
            // then has a remembered row that the grid no longer holds.
            clickRow(dialog.ProfGrid1, 1, 3);
            QCOMPARE(RegSiteRow, 2);
            typeInto(dialog.ComboZone, typed);
            QCOMPARE(dialog.ProfGrid1->rowCount(), 0);
            click(dialog.BitBtn1);
        });
        // Never heading texts or a row that is gone: empty values, read as nothing chosen.
        QCOMPARE(result, int(QDialog::Accepted));
        // Unlike the employee and officer finders, this one accepts with nothing listed, so a
        // caller has to look at the values and not at the result.
        QCOMPARE(regionSiteChoice(dialog.Choice()), QStringList(6, ""));
    }

    void regionSiteDoubleClickAndCancel()
    {
        TfrmFindRegionSite dialog;
        dialog.EnsureBuilt();
        int result = runModal(dialog, [&] {
            // Grid row 1 is NTH03, and its code can be read while the dialog is still open.
            doubleClickRow(dialog.ProfGrid1, 1, 3);
            QCOMPARE(dialog.Choice().SiteCode, QString("NTH03"));
            QVERIFY(dialog.isVisible());
            dialog.close();
        });
        // Closing the window counts as Rejected, but the values taken by the double click remain,
        // here the investigator of NTH03.
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialog.Choice().Investigator, QString("INV1"));

        // The second showing starts over: first zone, its three sites, and six empty values until
        // something is taken.
        result = runModal(dialog, [&] {
            QCOMPARE(dialog.ComboZone->currentText(), QString("North"));
            QCOMPARE(dialog.ProfGrid1->rowCount(), 3);
            click(dialog.cmdHelp);
            QCOMPARE(HelpFileName, QString("5.TXT"));
            dialog.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(regionSiteChoice(dialog.Choice()), QStringList(6, ""));
    }

    void regionSiteEnterOnRowChooses_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void regionSiteEnterOnRowChooses()
    {
        QFETCH(int, key);
        TfrmFindRegionSite dialog;
        dialog.EnsureBuilt();
        const int result = runModal(dialog, [&] {
            // The finder opens with its first row current, so two Downs lead to the third, NTH01.
            dialog.ProfGrid1->setFocus();
            QTest::keyClick(dialog.ProfGrid1, Qt::Key_Down);
            QTest::keyClick(dialog.ProfGrid1, Qt::Key_Down);
            // The keypad's Enter is a key of its own and arrives with the keypad modifier; the
            // test sends both keys as a keyboard would.
            QTest::keyClick(dialog.ProfGrid1, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            // Only reached with an open dialog if the key did not choose. Closing it gives
            // Rejected, which fails the check below.
            if (dialog.isVisible())
                dialog.close();
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(regionSiteChoice(dialog.Choice()),
                 QStringList({"NTH", "North", "NTH01", "North Plant", "OIC1", "INV1"}));
    }

    // Every finder opens with the focus in the box a user types into first,
    // in each showing, and Enter, keypad Enter or Space on a highlighted row
    // chooses that row and closes the finder.
    void finderKeyboard_data()
    {
        QTest::addColumn<QString>("finder");
        QTest::addColumn<int>("key");
        // The code or id in the second row of each list: SMITHJ after SMGR1 or OIC2, item 2, NTH03
        // after NTH02, and ART2 after ART1.
        QTest::addColumn<QString>("chosen");
        const int keypad = Qt::Key_Enter;
        QTest::newRow("officer, Return") << "officer" << int(Qt::Key_Return) << "SMITHJ";
        QTest::newRow("officer, keypad Enter") << "officer" << keypad << "SMITHJ";
        QTest::newRow("officer, Space") << "officer" << int(Qt::Key_Space) << "SMITHJ";
        QTest::newRow("employee, Return") << "employee" << int(Qt::Key_Return) << "SMITHJ";
        QTest::newRow("employee, Space") << "employee" << int(Qt::Key_Space) << "SMITHJ";
        QTest::newRow("item, keypad Enter") << "item" << keypad << "2";
        QTest::newRow("zone/site, Space") << "regionSite" << int(Qt::Key_Space) << "NTH03";
        QTest::newRow("artisan, Return") << "artisan" << int(Qt::Key_Return) << "ART2";
    }

    // One body for all finders: the branches set the box expected to have the focus, the grid, an
    // optional search and a way to read the choice as text.
    void finderKeyboard()
    {
        QFETCH(QString, finder);
        QFETCH(int, key);
        QFETCH(QString, chosen);
        Platform::RecordingMessageHandler recorder;
        std::unique_ptr<QDialog> dialog;
        QWidget *first = nullptr;
        QTableWidget *grid = nullptr;
        // Does nothing by default, since most finders here already have a list at opening. Only
        // the employee finder opens empty and sets a search.
        std::function<void()> search = [] {};
        std::function<QString()> choice;
        if (finder == "officer") {
            auto *d = new TfrmFindUser;
            d->EnsureBuilt();
            d->EditUser->setText("SM");
            dialog.reset(d);
            first = d->EditUser;
            grid = d->ProfGrid1;
            // Captures the plain pointer. The dialog is owned above for the whole test, so the
            // pointer stays good for both showings.
            choice = [d] { return taken(*d); };
        } else if (finder == "employee") {
            auto *d = new TfrmFindEmployee;
            d->EnsureBuilt();
            dialog.reset(d);
            first = d->EditSurname;
            grid = d->ProfGrid1;
            search = [d] {
                // Types without clearing first. The second showing therefore depends on the
                // surname box being empty again, otherwise the search would be for SmithSmith.
                QTest::keyClicks(d->EditSurname, "Smith");
                QTest::keyClick(d->EditSurname, Qt::Key_Return);
            };
            choice = [d] { return d->Choice() ? d->Choice()->UserId : QString(); };
        } else if (finder == "item") {
            auto *d = new TfrmGetMasterItem;
            d->EnsureBuilt();
            dialog.reset(d);
            first = d->EditFilter;
            grid = d->ItemGrid;
            // The numeric id is turned into text so that one comparison serves all finders.
            choice = [d] { return QString::number(d->SelItemID); };
        } else if (finder == "regionSite") {
            auto *d = new TfrmFindRegionSite;
            d->EnsureBuilt();
            dialog.reset(d);
            // The combo itself and not its line edit: an editable combo is what the application
            // reports as having the focus.
            first = d->ComboZone;
            grid = d->ProfGrid1;
            choice = [d] { return d->Choice().SiteCode; };
        } else {
            auto *d = new TfrmFindEmployeeArtisan;
            d->EnsureBuilt();
            dialog.reset(d);
            first = d->EditSurname;
            grid = d->ProfGrid1;
            choice = [d] { return d->SelArtisanID; };
        }
        // Shown twice with the same object, because the second showing must set the focus and the
        // list again and not carry on where the first ended.
        for (int showing = 1; showing <= 2; ++showing) {
            const int result = runModal(*dialog, [&] {
                QCOMPARE(QApplication::focusWidget(), first);
                search();
                QVERIFY(dialog->isVisible());
                // The second row, reached from the keyboard.
                grid->setFocus();
                // Ctrl+Home goes to the top from wherever the current cell was, so a single Down
                // always lands on row index 1.
                QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
                QTest::keyClick(grid, Qt::Key_Down);
                QCOMPARE(grid->currentRow(), 1);
                QTest::keyClick(grid, Qt::Key(key),
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            });
            QCOMPARE(result, int(QDialog::Accepted));
            QCOMPARE(choice(), chosen);
        }
        QVERIFY2(recorder.shown().isEmpty(), qPrintable(recorder.texts().join("; ")));
    }

    // Sorting belongs to the grid on screen only: the choice has to follow the sorted rows, and
    // the next showing has to list in the database's order again.
    void gridSortsByHeadingButListsInDatabaseOrder()
    {
        TfrmFindRegionSite dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            QHeaderView *header = dialog.ProfGrid1->horizontalHeader();
            // Headings take clicks on the header's viewport. The point is 5 pixels inside the left
            // edge of column 2, at half height.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
            QCOMPARE(column(dialog.ProfGrid1, 2), QStringList({"NTH01", "NTH02", "NTH03"}));
            // The sorted grid still hands back the row the user sees selected.
            clickRow(dialog.ProfGrid1, 0, 3);
            click(dialog.BitBtn1);
        });
        // After sorting by code NTH01 is at the top, though it was listed third. Looking up the
        // clicked row number in the original order would give NTH02.
        QCOMPARE(dialog.Choice().SiteCode, QString("NTH01"));
        QCOMPARE(dialog.Choice().SiteDesc, QString("North Plant"));
        // Back to the order by description: the sorting of the first showing is not carried over.
        runModal(dialog, [&] {
            QCOMPARE(column(dialog.ProfGrid1, 2), QStringList({"NTH02", "NTH03", "NTH01"}));
        });
    }

    // ----------------------------------------------------------- zone/site filter

    void filterShowsStoredChoice_data()
    {
        QTest::addColumn<int>("mode"); // 0 all, 1 zone, 2 zone and site
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("ticked");
        QTest::addColumn<bool>("zoneShown");
        QTest::addColumn<bool>("siteShown");
        QTest::addColumn<QString>("zoneText");
        QTest::addColumn<QString>("siteText");
        QTest::addColumn<QStringList>("sites");

        // An entry is the code, two blanks, a double dash and the description. The double blank
        // matters, as filterOkAndFallBacks() shows. At opening the sites come by description.
        const QStringList north{"NTH02  -- Airport Warehouse", "NTH03  -- Mine Shaft",
                                "NTH01  -- North Plant"};
        // A zone and a site are stored, but in this mode the combos stay empty and hidden.
        QTest::newRow("all") << 0 << "NTH"
                             << "NTH01"
                             << "RadioAll" << false << false << ""
                             << "" << QStringList{};
        // The sites of the zone are loaded although their combo is hidden, so switching to zone
        // and site finds them ready.
        QTest::newRow("zone") << 1 << "NTH"
                              << ""
                              << "RadioZone" << true << false << "NTH  -- North"
                              << "" << north;
        QTest::newRow("zone without a zone") << 1 << ""
                                             << ""
                                             << "RadioZone" << true << false << ""
                                             << "" << QStringList{};
        // A stored code that matches no zone leaves the text empty and the site list with it, the
        // same as having no zone stored.
        QTest::newRow("zone that has vanished") << 1 << "GONE"
                                                << ""
                                                << "RadioZone" << true << false << ""
                                                << "" << QStringList{};
        QTest::newRow("zone and site") << 2 << "NTH"
                                       << "NTH01"
                                       << "RadioZoneSite" << true << true << "NTH  -- North"
                                       << "NTH01  -- North Plant" << north;
        // STH01 is not among the North's sites, so the site text stays empty while the zone and
        // its site list are still shown.
        QTest::newRow("site of another zone") << 2 << "NTH"
                                              << "STH01"
                                              << "RadioZoneSite" << true << true << "NTH  -- North"
                                              << "" << north;
        QTest::newRow("quoted codes") << 2 << "Q'?"
                                      << "Q?01"
                                      << "RadioZoneSite" << true << true << "Q'?  -- O'Hare ?"
                                      << "Q?01  -- Gate 'B'?" << QStringList{"Q?01  -- Gate 'B'?"};
    }

    void filterShowsStoredChoice()
    {
        QFETCH(int, mode);
        QFETCH(QString, zone);
        QFETCH(QString, site);
        QFETCH(QString, ticked);
        QFETCH(bool, zoneShown);
        QFETCH(bool, siteShown);
        QFETCH(QString, zoneText);
        QFETCH(QString, siteText);
        QFETCH(QStringList, sites);
        // Turns the one number into the three flags, so exactly one of them is true.
        FilterModeAll = mode == 0;
        FilterModeZone = mode == 1;
        FilterModeZoneSite = mode == 2;
        FilterZone = zone;
        FilterSite = site;
        TfrmZoneSiteSelect dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QString("Select Zone / Site"));
            QVERIFY(dialog.findChild<QRadioButton *>(ticked)->isChecked());
            // A control counts as visible only while its dialog is on screen, so these checks have
            // to stay inside the steps.
            QCOMPARE(dialog.ComboZone->isVisible(), zoneShown);
            QCOMPARE(dialog.LabelZone->isVisible(), zoneShown);
            QCOMPARE(dialog.ComboSite->isVisible(), siteShown);
            QCOMPARE(dialog.LabelSite->isVisible(), siteShown);
            // The zone list is complete in each mode, even when its combo is hidden.
            QCOMPARE(items(dialog.ComboZone), QStringList({"NTH  -- North", "Q'?  -- O'Hare ?",
                                                           "STH  -- South", "ZUL  -- Zulu"}));
            QCOMPARE(dialog.ComboZone->currentText(), zoneText);
            QCOMPARE(dialog.ComboSite->currentText(), siteText);
            QCOMPARE(items(dialog.ComboSite), sites);
            // Named by mode only, so cases that share a mode overwrite each other's picture and
            // the last one remains.
            snapshot(&dialog, "zone_site_select_" + QString::number(mode));
        });
    }

    void filterOkAndFallBacks_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("zone"); // an item to pick, or "typed:" text
        QTest::addColumn<QString>("site");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("storedZone");
        QTest::addColumn<QString>("storedSite");

        // The code stored is the part before the double blank: "NTH  -- North" gives NTH.
        QTest::newRow("zone and site") << "RadioZoneSite"
                                       << "NTH  -- North"
                                       << "NTH03  -- Mine Shaft" << 2 << "NTH"
                                       << "NTH03";
        // OK falls back one step at a time: without a site the mode becomes zone, and without a
        // zone as well it becomes all, as the next case shows.
        QTest::newRow("zone and site, no site: zone") << "RadioZoneSite"
                                                      << "STH  -- South"
                                                      << "" << 1 << "STH"
                                                      << "";
        QTest::newRow("zone and site, neither: all") << "RadioZoneSite"
                                                     << ""
                                                     << "" << 0 << ""
                                                     << "";
        QTest::newRow("zone") << "RadioZone"
                              << "Q'?  -- O'Hare ?"
                              << "" << 1 << "Q'?"
                              << "";
        QTest::newRow("zone, none: all") << "RadioZone"
                                         << ""
                                         << "" << 0 << ""
                                         << "";
        // "typed:" marks text to be typed and not picked. NTH is a real code, but with no double
        // blank in the text no code is read from it, so the mode falls back to all.
        QTest::newRow("typed text without a double blank: all") << "RadioZone"
                                                                << "typed:NTH"
                                                                << "" << 0 << ""
                                                                << "";
        // The combos still hold the zone and site the dialog opened with. The mode becomes all,
        // yet both codes stay stored, so readers have to look at the mode first.
        QTest::newRow("all keeps the texts it reads") << "RadioAll"
                                                      << ""
                                                      << "" << 0 << "NTH"
                                                      << "NTH01";
    }

    void filterOkAndFallBacks()
    {
        QFETCH(QString, radio);
        QFETCH(QString, zone);
        QFETCH(QString, site);
        QFETCH(int, mode);
        QFETCH(QString, storedZone);
        QFETCH(QString, storedSite);
        // Shown on a stored zone and site, which the user changes or clears.
        FilterModeAll = false;
        // FilterModeZone is not set here and rests on the reset in init().
        FilterModeZoneSite = true;
        FilterZone = "NTH";
        FilterSite = "NTH01";
        TfrmZoneSiteSelect dialog;
        dialog.EnsureBuilt();
        const int result = runModal(dialog, [&] {
            // Opened in zone-and-site mode, both combos are on screen and can take keys. The radio
            // is clicked afterwards, because the other two modes hide one or both of them.
            if (radio != "RadioAll") {
                // "typed:" is six characters long, so mid(6) of "typed:NTH" leaves NTH.
                if (zone.startsWith("typed:"))
                    typeInto(dialog.ComboZone, zone.mid(6));
                else if (zone.isEmpty())
                    typeInto(dialog.ComboZone, "");
                else
                    pick(dialog.ComboZone, zone);
                // The site comes after the zone, because choosing a zone lists the sites again and
                // empties the site text.
                if (site.isEmpty())
                    typeInto(dialog.ComboSite, "");
                else
                    pick(dialog.ComboSite, site);
            }
            click(dialog.findChild<QRadioButton *>(radio));
            click(dialog.BitBtn1);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(FilterZone, storedZone);
        QCOMPARE(FilterSite, storedSite);
        // Mode 2 expects only the third flag to be true, mode 0 only the first, so a flag left
        // over from the opening state is noticed.
        QCOMPARE(FilterModeAll, mode == 0);
        QCOMPARE(FilterModeZone, mode == 1);
        QCOMPARE(FilterModeZoneSite, mode == 2);
    }

    void filterZoneChangeListsSitesByCode()
    {
        // Starts on a stored site, so the test can see that a change of zone drops it.
        FilterModeAll = false;
        FilterModeZoneSite = true;
        FilterZone = "NTH";
        FilterSite = "NTH01";
        TfrmZoneSiteSelect dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            pick(dialog.ComboZone, "STH  -- South");
            // The shared variable changes with the choice itself, before OK is pressed. Closing
            // without OK therefore has something to undo.
            QCOMPARE(FilterZone, QString("STH"));
            QCOMPARE(items(dialog.ComboSite), QStringList{"STH01  -- South Depot"});
            QCOMPARE(dialog.ComboSite->currentText(), QString(""));
            pick(dialog.ComboZone, "NTH  -- North");
            // After a change of zone the sites come by code, whereas at opening the same three
            // come by description: NTH02, NTH03, NTH01.
            QCOMPARE(items(dialog.ComboSite),
                     QStringList({"NTH01  -- North Plant", "NTH02  -- Airport Warehouse",
                                  "NTH03  -- Mine Shaft"}));
            // The site stored at the start, NTH01, is in the list again but is not chosen again.
            QCOMPARE(dialog.ComboSite->currentText(), QString(""));
        });
    }

    void filterRadiosShowTheirControls()
    {
        // No filter is set here, so after the reset in init() the dialog opens on all, with its
        // combos hidden.
        TfrmZoneSiteSelect dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            QVERIFY(dialog.RadioAll->isChecked());
            QVERIFY(!dialog.ComboZone->isVisible());
            click(dialog.RadioZoneSite);
            QVERIFY(dialog.ComboZone->isVisible() && dialog.LabelZone->isVisible());
            QVERIFY(dialog.ComboSite->isVisible() && dialog.LabelSite->isVisible());
            // Coming from zone and site, the zone controls must stay while the site controls go,
            // labels included.
            click(dialog.RadioZone);
            QVERIFY(dialog.ComboZone->isVisible() && dialog.LabelZone->isVisible());
            QVERIFY(!dialog.ComboSite->isVisible() && !dialog.LabelSite->isVisible());
            click(dialog.RadioAll);
            QVERIFY(!dialog.ComboZone->isVisible() && !dialog.LabelZone->isVisible());
        });
    }

    void filterClosedWithoutOkChangesNothing()
    {
        FilterModeAll = false;
        FilterModeZone = true;
        FilterZone = "NTH";
        TfrmZoneSiteSelect dialog;
        dialog.EnsureBuilt();
        const int result = runModal(dialog, [&] {
            // Changes both things that can be stored, the zone and then the mode, before the
            // dialog is closed without OK.
            pick(dialog.ComboZone, "STH  -- South");
            click(dialog.RadioAll);
            dialog.close();
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // Choosing STH had already changed this variable, so NTH here means that closing put the
        // old value back.
        QCOMPARE(FilterZone, QString("NTH"));
        QVERIFY(FilterModeZone && !FilterModeAll && !FilterModeZoneSite);
    }

    // -------------------------------------------------------------------- items

    void itemFilter_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        // "ress" lies inside both "compressor" and "press", so the filter looks anywhere in the
        // text.
        QTest::newRow("description, inside the text") << "RadioDescription"
                                                      << "ress" << QStringList{"1", "2"};
        QTest::newRow("description with a quote") << "RadioDescription"
                                                  << "O'R" << QStringList{"2"};
        // PIN-1001 and PIN-1003 contain "-100", while PIN-2002 and PIN-3010 do not.
        QTest::newRow("pin") << "RadioPin"
                             << "-100" << QStringList{"1", "3"};
        QTest::newRow("cost centre with a question mark") << "RadioCost"
                                                          << "?" << QStringList{"2"};
        // With no text the chosen field plays no part and all four items are listed.
        QTest::newRow("empty text, any radio") << "RadioCost"
                                               << "" << QStringList{"1", "2", "3", "10"};
        QTest::newRow("nothing") << "RadioPin"
                                 << "XYZ" << QStringList{};
        QTest::newRow("percent is a character") << "RadioDescription"
                                                << "%" << QStringList{};
        // As a wildcard the underscore would stand for the dash and find PIN-1001 and PIN-1003.
        QTest::newRow("underscore is a character") << "RadioPin"
                                                   << "PIN_1" << QStringList{};
    }

    void itemFilter()
    {
        QFETCH(QString, radio);
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        TfrmGetMasterItem dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            click(dialog.findChild<QRadioButton *>(radio));
            typeInto(dialog.EditFilter, text);
            click(dialog.Button1);
            // Compared without sorting, so the order by number, with 10 after 3, is part of the
            // check.
            QCOMPARE(column(dialog.ItemGrid, 0), ids);
        });
    }

    void itemChoiceOkCancelAndShowings()
    {
        // Four showings of one dialog: a choice by OK, a cancel, an OK on an empty list, and a
        // choice after a filter. The three result fields must match the latest showing each time.
        TfrmGetMasterItem dialog;
        dialog.EnsureBuilt();
        Platform::RecordingMessageHandler recorder;
        int result = runModal(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QString("Select Master Item"));
            QVERIFY(dialog.RadioDescription->isChecked());
            QCOMPARE(column(dialog.ItemGrid, 0), QStringList({"1", "2", "3", "10"}));
            // The fourth row is item 10, and its value 7 stands in column 4.
            QCOMPARE(dialog.ItemGrid->item(3, 4)->text(), QString("7"));
            QCOMPARE(dialog.ItemGrid->item(1, 3)->text(), QString("CC-?"));
            snapshot(&dialog, "get_master_item");
            click(dialog.RadioPin);
            typeInto(dialog.EditFilter, "3010");
            click(dialog.Button1);
            click(dialog.BitBtn1); // the list starts on its first item
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.SelItemID, 10);
        QCOMPARE(dialog.SelItemDesc, QString("Crane"));
        QCOMPARE(dialog.SelPINNumber, QString("PIN-3010"));

        // Shown again: description, no filter, every item; Cancel clears the results.
        result = runModal(dialog, [&] {
            QVERIFY(dialog.RadioDescription->isChecked());
            QCOMPARE(dialog.EditFilter->text(), QString(""));
            QCOMPARE(dialog.ItemGrid->rowCount(), 4);
            // Selects a row before cancelling, so the cleared fields below cannot be put down to
            // nothing having been selected.
            clickRow(dialog.ItemGrid, 1, 1);
            click(dialog.BitBtn2);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        // An id of 0 stands for no item. The fields held item 10 from the first showing, so they
        // were really cleared.
        QCOMPARE(dialog.SelItemID, 0);
        QCOMPARE(dialog.SelItemDesc, QString(""));
        QCOMPARE(dialog.SelPINNumber, QString(""));

        // A row taken, then the list filtered to nothing: OK is Cancel, and
        // the results are cleared.
        result = runModal(dialog, [&] {
            typeInto(dialog.EditFilter, "Boil");
            click(dialog.Button1);
            // The boiler's row is taken first, so OK on the emptied list must not fall back on it.
            clickRow(dialog.ItemGrid, 0, 1);
            typeInto(dialog.EditFilter, "no such item");
            click(dialog.Button1);
            QCOMPARE(dialog.ItemGrid->rowCount(), 0);
            click(dialog.BitBtn1);
        });
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialog.SelItemID, 0);
        QCOMPARE(dialog.SelItemDesc, QString(""));
        QCOMPARE(dialog.SelPINNumber, QString(""));
        // Unlike the employee and officer finders, this one closes on an empty list without a
        // message.
        QVERIFY(recorder.shown().isEmpty());

        // A list with a row taken gives that row.
        result = runModal(dialog, [&] {
            typeInto(dialog.EditFilter, "Boil");
            click(dialog.Button1);
            clickRow(dialog.ItemGrid, 0, 1);
            click(dialog.BitBtn1);
        });
        // The emptied list of the showing before leaves no trace: filter, row and OK give item 3
        // again.
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(dialog.SelItemID, 3);
    }

    void itemGridSortsOnlyOnHeadingClick()
    {
        TfrmGetMasterItem dialog;
        dialog.EnsureBuilt();
        runModal(dialog, [&] {
            QHeaderView *header = dialog.ItemGrid->horizontalHeader();
            // A point just inside the heading of column 4, the item value. It is worked out once,
            // so both clicks hit the same heading.
            const QPoint value(header->sectionViewportPosition(4) + 5, header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, value);
            // Read between the two clicks, because the second click turns the order round.
            const QStringList first = column(dialog.ItemGrid, 0);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, value);
            const QStringList second = column(dialog.ItemGrid, 0);
            // By value, numerically, one way then the other.
            QVERIFY(first == QStringList({"10", "2", "1", "3"}) ||
                    first == QStringList({"3", "1", "2", "10"}));
            // The second click must give exactly the reverse; which direction comes first is left
            // open.
            QCOMPARE(second, QStringList(first.rbegin(), first.rend()));
            // Listing again brings back the order by id, so the chosen sorting does not stick to
            // new lists.
            click(dialog.Button1);
            QCOMPARE(column(dialog.ItemGrid, 0), QStringList({"1", "2", "3", "10"}));
        });
    }

    // ----------------------------------------------------------------- sub-type

    void subTypeChoiceKeepsWhatTheCallerSet()
    {
        // No EnsureBuilt() here: the controls are used straight after construction, as the caller
        // sets captions and the tick before showing the dialog.
        TfrmDetermineType dialog;
        dialog.LabelType->setText("Injuries");
        dialog.Radio1->setText("First Aid");
        dialog.Radio2->setText("Non-disabling");
        dialog.Radio3->setText("Disabling");
        // A child hidden explicitly stays hidden when its dialog is shown, which is how a caller
        // offers fewer types.
        dialog.Radio4->hide();
        dialog.RadioAll->setChecked(true);
        const int result = runModal(dialog, [&] {
            QCOMPARE(dialog.windowTitle(), QString("Determine the Type to filter"));
            QVERIFY(dialog.RadioAll->isChecked());
            QVERIFY(dialog.LabelType->font().bold());
            QVERIFY(!dialog.Radio4->isVisible());
            snapshot(&dialog, "determine_type");
            // Picking one radio button releases the one the caller had ticked, so both are checked
            // after closing.
            click(dialog.Radio3);
            click(dialog.BitBtn1);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // This dialog is read through its radio buttons; they keep their state after it has
        // closed.
        QVERIFY(dialog.Radio3->isChecked());
        QVERIFY(!dialog.RadioAll->isChecked());
        QCOMPARE(dialog.LabelType->text(), QString("Injuries"));
    }
};

// Creates a full GUI application, which widgets and window activation need.
QTEST_MAIN(TestFinders)
#include "tst_finders.moc"
