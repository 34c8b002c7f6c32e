/*
 * Drives the main window with mouse clicks and keys and measures whether captions fit the space
 * their widgets got. One fixture, with its database and window, serves the whole class, while
 * messages are recorded afresh for each test. Qt runs the tests in the order they stand, so the
 * list tests come after the capture has logged its complaint. Sizes are measured after the pending
 * events have run, because layouts settle there.
 */
#include "forms/base/SystemInfo.h"
#include "main/EventList.h"
#include "platform/grid/rowgrid.h"
#include "tests/support/CaptureWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

using CaptureTest::chooseEmployee;
using CaptureTest::chooseSite;

// The demo as a new user meets it, at a common laptop screen size: a capture
// with its mail queued (no mail server), the filled list, the complaint page
// and System Information, with every text shown whole.
//
// With RENDAK_SCREENSHOT_DIR set, pictures of the screens are saved there.
// RENDAK_SCREEN_SIZE (default 1366x768) sets the window size.

namespace {

// Needs two positive whole numbers with a small x between them. "1920x1080" is taken; "1920",
// "0x768" or "axb" fall back to 1366x768, as toInt gives 0 for text that is no number.
QSize screenSize()
{
    const QStringList parts = qEnvironmentVariable("RENDAK_SCREEN_SIZE", "1366x768").split('x');
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return {parts[0].toInt(), parts[1].toInt()};
    return {1366, 768};
}

// The folder has to exist already, since saving a picture does not create it.
void snapshot(QWidget *window, const QString &name)
{
    if (!qEnvironmentVariableIsEmpty("RENDAK_SCREENSHOT_DIR"))
        window->grab().save(qEnvironmentVariable("RENDAK_SCREENSHOT_DIR") + "/" + name + ".png");
}

// Visibility is asked relative to root, so a page can be checked without regard to what hides root
// itself, while widgets hidden below it are left out.
bool shownOnScreen(const QWidget *w, const QWidget *root)
{
    return w->isVisibleTo(root) && w->width() > 0;
}

// Labels and buttons under root whose caption does not fit them.
QStringList cutTexts(QWidget *root)
{
    QStringList cut;
    for (QLabel *label : root->findChildren<QLabel *>()) {
        // Wrapped, rich and multi-line texts are passed over, because the width of the text as a
        // single line says nothing about whether they fit.
        if (!shownOnScreen(label, root) || label->wordWrap() || label->text().isEmpty() ||
            label->textFormat() == Qt::RichText || label->text().contains('\n') ||
            Qt::mightBeRichText(label->text()))
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // The inner width counts, without frame and margins. A label with 40 pixels for a text of
        // 52 is listed as 40<52.
        if (label->contentsRect().width() < needed)
            cut << QString("%1 \"%2\" %3<%4")
                       .arg(label->objectName(), label->text())
                       .arg(label->contentsRect().width())
                       .arg(needed);
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // The small buttons inside a tab bar are sized by the bar itself and are not captions of
        // the page.
        if (!shownOnScreen(button, root) || button->text().isEmpty() ||
            qobject_cast<QTabBar *>(button->parentWidget()))
            continue;
        // The size hint includes the style's padding and an icon, so a button needs more than the
        // bare width of its text.
        if (button->width() < button->sizeHint().width())
            cut << QString("%1 \"%2\" %3<%4")
                       .arg(button->objectName(), button->text())
                       .arg(button->width())
                       .arg(button->sizeHint().width());
    }
    return cut;
}

// Every tab's caption is in view: the bar needs no scrolling.
bool tabsFit(const QTabWidget *tabs)
{
    return tabs->tabBar()->sizeHint().width() <= tabs->width();
}

} // namespace

class TestScreens : public QObject
{
    Q_OBJECT

    CaptureTest::Fixture f;
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

    template <class T> T *ctl(const char *name) const { return f.ctl<T>(name); }

    // A line edit gets real key presses, so its input handling runs as for a user; the memo kinds
    // get their text in one piece, line breaks included. The two memo classes are not related in
    // Qt and need a cast each. Other widgets are left as they are.
    void type(const char *name, const QString &text)
    {
        QWidget *field = ctl<QWidget>(name);
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->clear();
            QTest::keyClicks(edit, text);
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
            memo->clear();
            memo->insertPlainText(text);
        } else if (auto *rich = qobject_cast<QTextEdit *>(field)) {
            rich->clear();
            rich->insertPlainText(text);
        }
    }

    // Leaves the complaint open for site NTH01, without saving anything. The site is chosen before
    // Button1 is pressed.
    void openComplaint()
    {
        QTest::mouseClick(f.window->PanelFront3, Qt::LeftButton);
        chooseSite("North", "NTH01");
        QTest::mouseClick(ctl<QWidget>("Button1"), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString error = f.setUp();
        if (!error.isEmpty()) {
            // Without a usable database the tests are skipped, unless mustFail() demands one. db
            // may be null when setUp fails early, hence the first check.
            if (f.db && f.db->mustFail())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        f.openWindow();
        f.window->resize(screenSize());
        // The new size reaches the child widgets through events, so they run before a test
        // measures.
        QCoreApplication::processEvents();
    }

    void cleanupTestCase() { f.tearDown(); }

    void init() { m_messages = std::make_unique<Platform::RecordingMessageHandler>(); }
    void cleanup()
    {
        // Events still waiting run while the recorder is in place, so a late message does not fall
        // into the next test.
        QCoreApplication::processEvents();
        m_messages.reset();
    }

    // The demo parameters queue mail for the mail service: a capture needs no
    // mail server, gives its success message once and no warning or error.
    void captureOnTheDemoQueuesItsMail()
    {
        // The check on M_EMAIL at the end rests on this parameter.
        QVERIFY(GlobalParams->UseKEmailServiceFlag);
        openComplaint();
        chooseEmployee("van Wyk");
        QTest::mouseClick(ctl<QWidget>("Button2"), Qt::LeftButton);
        auto *time = ctl<QLineEdit>("EditComInsidentTime");
        time->setFocus();
        // The digits must start at the first place of the field, wherever taking the focus put the
        // cursor.
        time->setCursorPosition(0);
        QTest::keyClicks(time, "1435");
        ctl<QComboBox>("ComboComRating")->setCurrentText("High");
        ctl<QComboBox>("cbLocation")->setCurrentText("North plant");
        ctl<QDateEdit>("EditComInsidentDate")->setDate(QDate(2024, 3, 1));
        type("MemoComProblem", "Sheets arrived bent.");
        type("MemoComAddress", "12 Main Road\nNorthville");
        QTest::mouseClick(ctl<QWidget>("Image28"), Qt::LeftButton);
        ctl<QComboBox>("cbProductType")->setCurrentText("Steel sheet");
        ctl<QComboBox>("cbProductCode")->setCurrentText("SS-100");
        ctl<QComboBox>("cbComplaintClass")->setCurrentText("Dimensions");
        type("EditProductQuantityKG", "250");
        QCoreApplication::processEvents();
        snapshot(f.window.get(), "complaint_product_page");

        // The complaint is saved by one of two buttons on different pages. isHidden tells a button
        // hidden on purpose from one that merely sits on a page not in front.
        const bool second = ctl<QWidget>("ComplaintAddButton")->isHidden();
        // The button's page is brought to the front first, since a click needs a visible target.
        f.pages()->pgCapture->setCurrentWidget(
            ctl<QWidget>(second ? "TabComplaint2" : "TabComplaint"));
        QTest::mouseClick(ctl<QWidget>(second ? "BitBtn19" : "ComplaintAddButton"), Qt::LeftButton);
        QCoreApplication::processEvents();

        const QStringList texts = m_messages->texts();
        // The case number follows this text and varies, so the message is found by its fixed part.
        // Exactly one match rules out a second save.
        QCOMPARE(texts.filter("Complaint Successfully logged. Case Number is: ").size(), 1);
        for (const Platform::MessageRequest &m : m_messages->shown())
            QVERIFY2(m.kind != Platform::MessageKind::Error &&
                         m.kind != Platform::MessageKind::Warning,
                     qPrintable(m.text));
        const QList<QStringList> queued = f.rows("SELECT COUNT(*) FROM M_EMAIL");
        // At least one, as the number of mails per complaint is not what is tested.
        QVERIFY(queued.at(0).at(0).toInt() >= 1);
    }

    // The main screen at the screen size, its list filled: headings and dates whole.
    void mainScreenListShowsItsTextsWhole()
    {
        // "Update Menu" opens the list of events.
        QTest::mouseClick(f.window->PanelFront9, Qt::LeftButton);
        QCOMPARE(f.window->pgMain->currentWidget(), f.window->TabAmendInsident);
        f.window->RefreshEvents();
        QCoreApplication::processEvents();
        Platform::RowGrid *grid = f.window->InsidentGrid;
        QVERIFY(grid->model()->rowCount() >= 1);
        // Found by heading, so moving the column does not matter. A missing heading gives -1, then
        // an empty text, and the length check fails.
        const int date = EventListHeadings().indexOf("Event Date");
        const QString shown = grid->model()->index(0, date).data().toString();
        // A date with a four-digit year takes ten characters: 4 + 2 + 2 digits and two separators.
        QCOMPARE(shown.size(), 10);
        // A cell keeps the style's focus margin plus one pixel free on both sides of its text:
        // with a margin of 2 that is 2 * (2 + 1) = 6 pixels.
        const int margins =
            2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        QVERIFY(grid->columnWidth(date) >= grid->fontMetrics().horizontalAdvance(shown) + margins);
        QWidget *page = f.window->TabAmendInsident;
        QVERIFY2(cutTexts(page).isEmpty(), qPrintable(cutTexts(page).join("\n")));
        snapshot(f.window.get(), "main_screen");
    }

    // Enter in the case box runs the case filter; the window stays as it is.
    void enterInCaseBoxFilters()
    {
        QTest::mouseClick(f.window->PanelFront9, Qt::LeftButton);
        auto *box = ctl<QLineEdit>("EditCaseNumber");
        Platform::RowGrid *grid = f.window->InsidentGrid;
        // The filter that finds nothing runs first, so the single row for NTH01 shows that the
        // list was filled again and did not just stay.
        for (const auto &[typed, rows] : {std::pair<QString, int>{"XYZ", 0}, {"NTH01", 1}}) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCOMPARE(grid->model()->rowCount(), rows);
            // Enter must not reach a button that closes the window.
            QVERIFY(f.window->isVisible());
        }
        box->clear();
        // An empty result is shown by the empty list alone, without a message.
        QVERIFY(m_messages->shown().isEmpty());
    }

    void complaintPageShowsItsTextsWhole()
    {
        openComplaint();
        QWidget *page = ctl<QWidget>("TabComplaint");
        f.pages()->pgCapture->setCurrentWidget(page);
        QCoreApplication::processEvents();
        QVERIFY2(cutTexts(page).isEmpty(), qPrintable(cutTexts(page).join("\n")));
        snapshot(f.window.get(), "complaint_page");
    }

    void systemInformationTabsFitTheDialog()
    {
        TfrmSystemInfo dialog;
        dialog.show();
        // The dialog gets its real sizes when it is on the screen, so measuring waits for that.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *tabs = dialog.findChild<QTabWidget *>("PageControl1");
        QVERIFY(tabsFit(tabs));
        // The dialog may be wider than the screen size only as far as its tab captions need: a bar
        // of 900 leaves the limit at 1366, one of 1500 raises it to 1500.
        QVERIFY(dialog.width() <= qMax(screenSize().width(), tabs->tabBar()->sizeHint().width()));
        for (int i = 0; i < tabs->count(); ++i) {
            // A page is laid out when it comes to the front, so each is shown before its texts are
            // measured.
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            QVERIFY2(cutTexts(tabs->currentWidget()).isEmpty(),
                     qPrintable(cutTexts(tabs->currentWidget()).join("\n")));
        }
        // Back to the first tab, so the picture does not show the last one checked.
        tabs->setCurrentIndex(0);
        snapshot(&dialog, "system_information");
    }
};

// Widgets need a full GUI application, unlike the statement tests.
QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
