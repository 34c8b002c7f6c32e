/*
 * Renders the screens under a dark application palette, grabs them as images and measures the
 * contrast between text and what lies behind it. unreadable() does so for labels and line edits,
 * unreadableTabs() for tab captions; both return one text per failure, so a case can report all
 * its bad places at once. Style and palette are set in initTestCase before the first window is
 * built. The cases on the main window share the one held by the fixture, while the report filter
 * and the editors are built anew.
 */
#include "editors/audit_complaint_maint/UpdAudit.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "editors/incident/UpdInsident.h"
#include "editors/incident/UpdInsurance.h"
#include "platform/gui/colours.h"
#include "reports/ConsFilter.h"
#include "tests/support/CaptureWindow.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>

// The screens under a dark desktop palette: every label and field that shows
// text on the program's own colours (panels, required fields, pages) is
// measured on the rendered window and must read at 4.5:1 at least.

namespace {

QPalette darkPalette()
{
    QPalette p;
    const QColor window(53, 53, 53), base(35, 35, 35), text(240, 240, 240);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    // unreadable() passes over disabled widgets, so these greys are not held to the 4.5:1 limit
    // there.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return p;
}

// The contrast of a widget's text on the rendered window: its most common
// colour is the ground, the colour farthest from it the text.
double contrastIn(const QImage &shot, const QRect &area)
{
    // The image counts device pixels, widget positions are logical ones. At a ratio of 2 an area
    // at (10, 5) of 100 by 20 is read at (20, 10) as 200 by 40. Clipping to the image keeps
    // pixel() within its bounds.
    const qreal ratio = shot.devicePixelRatio();
    const QRect pixels =
        QRect((area.topLeft() * ratio), area.size() * ratio).intersected(shot.rect());
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    // Starting below zero lets the first colour win. An area without pixels skips both loops and
    // yields 1, which callers count as unreadable rather than as passed.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    double best = 1;
    // Smoothed letter edges lie between ground and text colour, so the largest ratio is the one of
    // the full text colour. An area of a single colour gives 1, the lowest ratio there is.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, Platform::contrastRatio(QColor(it.key()), QColor(ground)));
    return best;
}

double shownContrast(const QImage &shot, const QWidget *window, const QWidget *w)
{
    // The part in view: a scroll area shows only some of its page.
    const QRect shown = w->visibleRegion().boundingRect();
    // Two pixels are cut off on each side so that a frame or border is not taken for the text.
    return contrastIn(
        shot, QRect(w->mapTo(window, shown.topLeft()), shown.size()).adjusted(2, 2, -2, -2));
}

// Captions of the tabs in view under root that read below 4.5:1 on their tab.
QStringList unreadableTabs(QWidget *root)
{
    // The whole window is grabbed, not just root, so that grounds painted by parents are in the
    // picture. Tab positions are mapped to the same window.
    QWidget *window = root->window();
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    QStringList bad;
    for (QTabBar *bar : root->findChildren<QTabBar *>()) {
        if (!bar->isVisible())
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect tab = bar->tabRect(i);
            if (!bar->isTabVisible(i) || tab.isEmpty())
                continue;
            // Three pixels are trimmed on each side, since the edge lines of a tab could otherwise
            // count as its text colour.
            const double contrast = contrastIn(
                shot, QRect(bar->mapTo(window, tab.topLeft()), tab.size()).adjusted(3, 3, -3, -3));
            if (contrast < 4.5)
                bad << QString("tab \"%1\" %2").arg(bar->tabText(i)).arg(contrast, 0, 'f', 2);
        }
    }
    return bad;
}

// Labels and fields under root, shown, enabled and holding text, that read
// below 4.5:1 on the window as rendered.
QStringList unreadable(QWidget *root)
{
    QWidget *window = root->window();
    QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    // With the variable set, each measured picture is saved too, named after the data row and
    // root. The slash in "theft/loss" becomes a dash, as it would otherwise name a folder.
    if (!qEnvironmentVariableIsEmpty("RENDAK_SCREENSHOT_DIR"))
        shot.save(qEnvironmentVariable("RENDAK_SCREENSHOT_DIR") + "/dark_" +
                  QString(QTest::currentDataTag()).replace('/', '-') + root->objectName() + ".png");
    QStringList bad;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const QRect shown = w->visibleRegion().boundingRect();
        // After the trim of two pixels a side, an 8 pixel strip has only 4 left; anything smaller
        // is too little to tell text from ground.
        if (!w->isVisible() || !w->isEnabled() || shown.width() < 8 || shown.height() < 8)
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->text();
        // Widgets that are neither label nor line edit arrive here with an empty text and drop
        // out. Rich text is left out because it can bring colours of its own.
        if (text.trimmed().isEmpty() || Qt::mightBeRichText(text))
            continue;
        const double contrast = shownContrast(shot, window, w);
        if (contrast < 4.5)
            bad << QString("%1 \"%2\" %3").arg(w->objectName(), text).arg(contrast, 0, 'f', 2);
    }
    return bad;
}

// Text in every empty field the user may type in, so that fields are measured too.
void typeIntoFields(QWidget *root)
{
    for (QLineEdit *edit : root->findChildren<QLineEdit *>())
        if (edit->isVisible() && edit->text().isEmpty() && edit->inputMask().isEmpty())
            edit->setText("Typed 123");
}

} // namespace

class TestDarkPalette : public QObject
{
    Q_OBJECT

    CaptureTest::Fixture f;
    // Takes up the messages raised during the cases; released before the fixture is torn down.
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

private Q_SLOTS:
    void initTestCase()
    {
        // Fusion draws its controls from the palette, which a native style may ignore. Both calls
        // come before any window exists, so all of them start out dark.
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        QApplication::setPalette(darkPalette());
        const QString error = f.setUp();
        if (!error.isEmpty()) {
            // A set-up error normally skips the run; where the database insists on being tested,
            // it is a failure instead.
            if (f.db && f.db->mustFail())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        f.openWindow();
        // A set size makes the part of each page in view, and so what gets measured, independent
        // of the size the window would open with.
        f.window->resize(1366, 768);
    }

    void cleanupTestCase()
    {
        m_messages.reset();
        f.tearDown();
    }

    void mainScreenPanels()
    {
        f.window->pgMain->setCurrentWidget(f.window->tsMain);
        // Without this check hidden panels would pass, because unreadable() passes over what is
        // not visible.
        QVERIFY(f.window->PanelFront3->isVisible());
        const QStringList bad = unreadable(f.window->tsMain);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join('\n')));
    }

    void eventListFilterPanel()
    {
        QTest::mouseClick(f.window->PanelFront9, Qt::LeftButton);
        f.window->SelectEventTypeFilter(10); // a type chosen: its label turns red
        const QStringList bad = unreadable(f.window->TabAmendInsident);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join('\n')));
        f.window->ExitButtonClick();
    }

    void complaintCapturePage()
    {
        QTest::mouseClick(f.window->PanelFront3, Qt::LeftButton);
        CaptureTest::chooseSite("North", "NTH01");
        QTest::mouseClick(f.ctl<QWidget>("Button1"), Qt::LeftButton);
        QCOMPARE(f.ctl<QLineEdit>("EditComTakenBy")->text(), QString("ADMIN"));
        typeIntoFields(f.window->TabNewInsident);
        const QStringList bad = unreadable(f.window->TabNewInsident);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join('\n')));
        f.window->ExitButtonClick();
    }

    // The report filter's pages and sub-pages: every tab caption reads on its tab.
    void reportFilterTabs()
    {
        TfrmCons form;
        form.show();
        form.activateWindow();
        // A style may paint an inactive window in other colours, so the measuring waits until the
        // form is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QStringList bad;
        for (int page = 0; page < form.PageControl1->count(); ++page) {
            if (!form.PageControl1->isTabVisible(page))
                continue;
            form.PageControl1->setCurrentIndex(page);
            bad << unreadableTabs(&form);
        }
        form.hide();
        // The main tab bar stays in view on each page, so one bad caption would otherwise be
        // listed once per page.
        bad.removeDuplicates();
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join('\n')));
    }

    void editors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("complaint") << 0;
        QTest::newRow("incident") << 1;
        QTest::newRow("theft/loss") << 2;
        QTest::newRow("audit") << 3;
        QTest::newRow("maintenance") << 4;
    }

    void editors()
    {
        QFETCH(int, kind);
        std::unique_ptr<TEventEditor> editor;
        switch (kind) {
        case 0:
            editor = std::make_unique<TfrmUpdComplaint>();
            break;
        case 1:
            editor = std::make_unique<TfrmUpdInsident>();
            break;
        case 2:
            editor = std::make_unique<TfrmUpdInsurance>();
            break;
        case 3:
            editor = std::make_unique<TfrmUpdAudit>();
            break;
        // Kind 4, maintenance, ends up here.
        default:
            editor = std::make_unique<TfrmUpdMaint>();
            break;
        }
        // The pages must exist and be shown before they are measured: building comes first, then
        // size, show and activation.
        editor->EnsureBuilt();
        editor->resize(1366, 768);
        editor->show();
        editor->FormActivate();
        QStringList bad;
        // Every page in turn, with its persons and fields filled.
        for (int i = 0; i < editor->PageControl->count(); ++i) {
            editor->PageControl->setCurrentIndex(i);
            QWidget *page = editor->PageControl->currentWidget();
            // Empty labels get a text so that they are measured too. Labels with a picture are
            // left alone, because setText would replace it.
            for (QLabel *label : page->findChildren<QLabel *>())
                if (label->text().isEmpty() && label->pixmap().isNull())
                    label->setText("ADMIN");
            typeIntoFields(page);
            bad << unreadable(page);
        }
        editor->hide();
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join('\n')));
    }
};

QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
