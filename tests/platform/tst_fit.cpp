#include "platform/gui/fit.h"

#include <QApplication>
#include <QHash>
#include <QMoveEvent>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

// A window on a small screen, fitted while a window manager frames it: the
// frame readings it gets in between are no frame.

namespace {

// A page that asks for more than the screen and needs at least least.
class Page : public QWidget
{
public:
    explicit Page(QSize least) { setMinimumSize(least); }
    QSize sizeHint() const override { return {1200, 900}; }
};

// A window of such a page; a least size of its own when one is given.
std::unique_ptr<QWidget> newWindow(QSize pageLeast = {400, 300}, QSize windowLeast = {})
{
    auto window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(new Page(pageLeast));
    if (windowLeast.isValid())
        window->setMinimumSize(windowLeast);
    return window;
}

// The platform activates a window as it shows it; here a window is activated
// only when a step says so.
class NoActivation : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::WindowActivate && event->spontaneous();
    }
};

} // namespace

class TestFit : public QObject
{
    Q_OBJECT

    // What the window manager reports for each window; nothing for the rest.
    QHash<const QWindow *, Platform::FrameReading> m_readings;

    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // The window shown and fitted as an editor fits itself.
    void show(QWidget *window)
    {
        window->show();
        Platform::fitToScreen(window);
        window->installEventFilter(new NoActivation(window));
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        Platform::setFrameReader(
            [this](const QWindow *window) { return m_readings.value(window); });
    }

    void cleanupTestCase() { Platform::setFrameReader({}); }

    void framing_data()
    {
        // Each step: what the frame reads as, then the event the window gets
        // ("move" or "activate"). "stale" is the window's real size less the
        // size it was created with; "early" is such a reading small enough to
        // pass for a frame, "unconfirmed" the real margins before the window
        // manager has published its own (both only where it publishes them).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QMargins>("real");
        QTest::addColumn<bool>("managerKeepsFrames");
        // The page's least size, and the window's own (none: invalid).
        QTest::addColumn<QSize>("pageLeast");
        QTest::addColumn<QSize>("windowLeast");
        QTest::newRow("real at once") << QStringList{"real move"} << QMargins(1, 24, 1, 5) << false
                                      << QSize(400, 300) << QSize();
        QTest::newRow("negative, real")
            << QStringList{"negative move", "real move"} << QMargins(2, 26, 2, 6) << false
            << QSize(400, 300) << QSize();
        QTest::newRow("stale, real")
            << QStringList{"stale move", "real move"} << QMargins(1, 20, 1, 5) << false
            << QSize(400, 300) << QSize();
        QTest::newRow("zero, stale, activated, real")
            << QStringList{"zero move", "stale move", "stale activate", "real move"}
            << QMargins(3, 28, 3, 3) << false << QSize(400, 300) << QSize();
        QTest::newRow("stale, zero, negative activated, real")
            << QStringList{"stale move", "zero move", "negative activate", "real move"}
            << QMargins(1, 22, 1, 4) << false << QSize(400, 300) << QSize();
        QTest::newRow("activated unframed, real")
            << QStringList{"zero activate", "real move"} << QMargins(4, 30, 4, 4) << false
            << QSize(400, 300) << QSize();
        QTest::newRow("published: early, stale, unconfirmed, real")
            << QStringList{"early move", "stale move", "unconfirmed activate", "real move"}
            << QMargins(1, 21, 1, 5) << true << QSize(400, 300) << QSize();
        QTest::newRow("published: negative, early activated, real")
            << QStringList{"negative move", "early activate", "real move"} << QMargins(2, 24, 2, 2)
            << true << QSize(400, 300) << QSize();
        // A window whose own least size is larger than the screen gives way
        // to the screen, but never below what its page needs: this page is
        // wider than the screen.
        QTest::newRow("least size larger than the screen")
            << QStringList{"stale move", "real move"} << QMargins(1, 24, 1, 5) << false
            << QSize(2000, 300) << QSize(3000, 2000);
    }

    // The window keeps the size it asked for until its frame is real, is then
    // fitted within the screen with that frame, and is never smaller than its
    // page needs; only the real frame is taken for the next window.
    void framing()
    {
        QFETCH(QStringList, steps);
        QFETCH(QMargins, real);
        QFETCH(bool, managerKeepsFrames);
        QFETCH(QSize, pageLeast);
        QFETCH(QSize, windowLeast);
        m_readings.clear();
        auto window = newWindow(pageLeast, windowLeast);
        show(window.get());
        const QSize least = window->minimumSizeHint();
        const QSize asked = window->size();
        QVERIFY(asked.width() >= least.width() && asked.height() >= least.height());
        for (const QString &step : steps) {
            const QString what = step.section(' ', 0, 0);
            Platform::FrameReading reading;
            reading.managerKeepsFrames = managerKeepsFrames;
            if (what == "negative")
                reading.margins = QMargins(0, 0, -749, -708);
            else if (what == "stale")
                reading.margins = QMargins(0, 0, 749, 708);
            else if (what == "early")
                reading.margins = QMargins(0, 0, 30, 20);
            else if (what == "unconfirmed")
                reading.margins = real;
            else if (what == "real")
                reading.margins = *(reading.managerFrame = real);
            m_readings.insert(window->windowHandle(), reading);
            if (step.endsWith("activate")) {
                QEvent activate(QEvent::WindowActivate);
                QCoreApplication::sendEvent(window.get(), &activate);
            } else {
                QMoveEvent move(window->pos(), window->pos());
                QCoreApplication::sendEvent(window.get(), &move);
            }
            QCoreApplication::processEvents();
            const QString at = step + ": " + QString::number(window->width()) + "x" +
                               QString::number(window->height());
            QVERIFY2(window->width() >= least.width() && window->height() >= least.height(),
                     qPrintable(at));
            QVERIFY2(window->minimumSize().expandedTo(least) == window->minimumSize(),
                     qPrintable(at));
            if (what != "real")
                QCOMPARE(window->size(), asked);
        }
        QCOMPARE(window->size(), asked.boundedTo(area().size().shrunkBy(real)).expandedTo(least));
        window.reset();
        m_readings.clear();

        // Not framed yet, the next window takes the last real frame.
        auto next = newWindow();
        show(next.get());
        QCOMPARE(next->size(), QSize(1200, 900).boundedTo(area().size().shrunkBy(real)));
    }
};

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
