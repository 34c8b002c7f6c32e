#include "platform/gui/fit.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWidget>
#include <QWindow>

#if RENDAK_HAVE_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {

// Metrics of the design font (8 points at 96 dpi): the mean advance of the 52
// Latin letters, the advance of a digit and the line height. Rounded down, so
// the scale errs towards room to spare.
constexpr double DesignLetterWidth = 5.5;
constexpr double DesignDigitWidth = 6.0;
constexpr double DesignLineHeight = 13.0;

// Columns this narrow are there to be hidden.
constexpr int HiddenColumnWidth = 8;

} // namespace

double designScaleX(const QFont &font)
{
    const QFontMetricsF fm(font);
    const double letters = fm.horizontalAdvance(QStringLiteral(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
                           52.0;
    const double digits = fm.horizontalAdvance(QStringLiteral("0123456789")) / 10.0;
    return std::max({1.0, letters / DesignLetterWidth, digits / DesignDigitWidth});
}

double designScaleY(const QFont &font)
{
    return std::max(1.0, QFontMetricsF(font).height() / DesignLineHeight);
}

double designScaleX()
{
    return designScaleX(QApplication::font());
}

double designScaleY()
{
    return designScaleY(QApplication::font());
}

int designWidth(int pixels, const QFont &font)
{
    return int(std::ceil(pixels * designScaleX(font)));
}

int designHeight(int pixels, const QFont &font)
{
    return int(std::ceil(pixels * designScaleY(font)));
}

QSize designSize(QSize pixels, const QFont &font)
{
    return {designWidth(pixels.width(), font), designHeight(pixels.height(), font)};
}

void setDesignColumnWidth(QTableView *grid, int column, int width)
{
    if (width < HiddenColumnWidth) {
        grid->setColumnWidth(column, width);
        return;
    }
    int scaled = designWidth(width, grid->font());
    const QHeaderView *header = grid->horizontalHeader();
    if (grid->model() && column < grid->model()->columnCount()) {
        const QString heading =
            grid->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        if (!heading.isEmpty()) {
            // Room for the sort arrow too, so sorting does not cut the heading.
            const QStyle *style = header->style();
            const int margins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                                style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 4;
            scaled =
                std::max(scaled, QFontMetrics(header->font()).horizontalAdvance(heading) + margins);
        }
    }
    grid->setColumnWidth(column, scaled);
}

void setDesignColumnWidths(QTableView *grid, const QList<int> &widths)
{
    for (int c = 0; c < widths.size(); ++c)
        setDesignColumnWidth(grid, c, widths.at(c));
}

void setDesignRowHeight(QTableView *grid, int height)
{
    grid->verticalHeader()->setDefaultSectionSize(designHeight(height, grid->font()));
}

void resizeToDesign(QWidget *widget, int width, int height)
{
    QSize size = designSize(QSize(width, height), widget->font());
    // Room for what the layout holds, but never beyond the screen.
    size = size.expandedTo(widget->minimumSizeHint());
    if (const QScreen *screen = widget->screen())
        size = size.boundedTo(screen->availableSize());
    widget->resize(size);
}

void setFixedDesignSize(QWidget *widget, int width, int height)
{
    widget->setFixedSize(designSize(QSize(width, height), widget->font()));
}

void maximize(QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    if (screen)
        widget->setGeometry(screen->availableGeometry());
    widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
}

namespace {

// A title bar and borders are a few dozen pixels; anything wider is a reading
// taken while the window was still being framed.
constexpr int MaxFrameMargin = 64;

#if RENDAK_HAVE_XCB
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The CARDINAL or ATOM values of a window's property, empty when it has none.
QList<quint32> windowProperty(xcb_connection_t *connection, xcb_window_t window,
                              xcb_atom_t property, xcb_atom_t type)
{
    QList<quint32> values;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, type, 0, 4096);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->type == type && reply->format == 32) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        values.reserve(count);
        for (int i = 0; i < count; ++i)
            values << data[i];
    }
    std::free(reply);
    return values;
}

// The window manager's own account of the window's frame, where it keeps one.
void readManagerFrame(const QWindow *window, FrameReading &reading)
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->handle())
        return;
    static const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    static const xcb_atom_t extents = internAtom(connection, "_NET_FRAME_EXTENTS");
    if (supported == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_get_geometry_cookie_t cookie = xcb_get_geometry(connection, id);
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(connection, cookie, nullptr);
    const xcb_window_t root = geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(geometry);
    if (root == XCB_WINDOW_NONE ||
        !windowProperty(connection, root, supported, XCB_ATOM_ATOM).contains(extents))
        return;
    reading.managerKeepsFrames = true;
    // Left, right, top, bottom, in the server's pixels.
    const QList<quint32> frame = windowProperty(connection, id, extents, XCB_ATOM_CARDINAL);
    if (frame.size() == 4) {
        const qreal ratio = window->devicePixelRatio();
        const auto scaled = [ratio](quint32 pixels) { return qRound(int(pixels) / ratio); };
        reading.managerFrame =
            QMargins(scaled(frame[0]), scaled(frame[2]), scaled(frame[1]), scaled(frame[3]));
    }
}
#endif

FrameReading platformFrame(const QWindow *window)
{
    FrameReading reading;
    reading.margins = window->frameMargins();
#if RENDAK_HAVE_XCB
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        readManagerFrame(window, reading);
#endif
    return reading;
}

FrameReader &frameReader()
{
    static FrameReader reader;
    return reader;
}

// The window's frame, when it has a real one.
QMargins handleFrame(const QWidget *w)
{
    const QWindow *handle = w ? w->windowHandle() : nullptr;
    if (!handle)
        return QMargins();
    const FrameReading reading = frameReader() ? frameReader()(handle) : platformFrame(handle);
    return isRealFrame(reading) ? reading.margins : QMargins();
}

bool maximized(const QWidget *w)
{
    return w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame of the last window seen framed as a normal window.
QMargins &lastNormalFrame()
{
    static QMargins frame;
    return frame;
}

// The frame the window manager puts around a window: its own once it has
// one, else that of another window (a window about to be shown for the first
// time has no frame yet, but will get the same). A maximized window's frame
// is no guide: its borders and bottom edge are taken off.
QMargins frameOf(const QWidget *window)
{
    QMargins frame = handleFrame(window);
    if (!frame.isNull()) {
        if (!maximized(window))
            lastNormalFrame() = frame;
        return frame;
    }
    const auto normalFrame = [](const QWidget *w) {
        return w && !maximized(w) ? handleFrame(w) : QMargins();
    };
    if (window->parentWidget()) {
        frame = normalFrame(window->parentWidget()->window());
        if (!frame.isNull())
            return frame;
    }
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows) {
        if (w != window && w->isVisible()) {
            frame = normalFrame(w);
            if (!frame.isNull())
                return frame;
        }
    }
    return lastNormalFrame();
}

// Fits the window again once the window manager has framed it, with the
// frame it really has. Until its frame is real (a window manager may still be
// framing it when it is activated; with none, it never is) the window keeps
// the size it was given.
class RefitWhenFramed : public QObject
{
public:
    RefitWhenFramed(QWidget *window, std::function<void()> scrollPage)
        : QObject(window), m_window(window), m_scrollPage(std::move(scrollPage))
    {
        setObjectName(QStringLiteral("RefitWhenFramed"));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && !m_done &&
            (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
             event->type() == QEvent::WindowActivate) &&
            !handleFrame(m_window).isNull()) {
            m_done = true;
            deleteLater();
            keepOnScreen(m_window, m_scrollPage);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    std::function<void()> m_scrollPage;
    bool m_done = false;
};

QSize leastSize(QWidget *window)
{
    if (window->layout())
        window->layout()->activate();
    return window->minimumSizeHint().expandedTo(window->minimumSize());
}

} // namespace

bool isRealFrame(const FrameReading &reading)
{
    const QMargins &m = reading.margins;
    const auto plausible = [](int margin) { return margin >= 0 && margin <= MaxFrameMargin; };
    if (!plausible(m.left()) || !plausible(m.top()) || !plausible(m.right()) ||
        !plausible(m.bottom()))
        return false;
    if (!reading.managerKeepsFrames)
        return true;
    // Device pixels rounded apart may differ by one.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 1; };
    const std::optional<QMargins> &own = reading.managerFrame;
    return own && close(own->left(), m.left()) && close(own->top(), m.top()) &&
           close(own->right(), m.right()) && close(own->bottom(), m.bottom());
}

void setFrameReader(FrameReader reader)
{
    frameReader() = std::move(reader);
}

void keepOnScreen(QWidget *window, const std::function<void()> &scrollPage)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A maximized window's frame is its own: unknown until it has one.
    const QMargins frame = maximized(window) ? handleFrame(window) : frameOf(window);
    if (handleFrame(window).isNull() &&
        !window->findChild<QObject *>(QStringLiteral("RefitWhenFramed"),
                                      Qt::FindDirectChildrenOnly))
        window->installEventFilter(new RefitWhenFramed(window, scrollPage));
    const QSize room = area.size().shrunkBy(frame);
    const auto fits = [&room](QSize size) {
        return size.width() <= room.width() && size.height() <= room.height();
    };
    if (!fits(leastSize(window)) && scrollPage) {
        scrollPage();
        leastSize(window);
    }
    // A fixed size larger than the screen gives way as well, but never below
    // what the page (scrolling or not) needs: squeezed, it is of no use.
    const QSize pageNeeds = window->minimumSizeHint();
    if (!fits(window->minimumSize()))
        window->setMinimumSize(window->minimumSize().boundedTo(room).expandedTo(pageNeeds));
    if (maximized(window)) {
        // The window manager places a maximized window within the area; with
        // none, nothing else keeps it there.
        // It stays maximized.
        const Qt::WindowStates state = window->windowState();
        const QSize size = window->size().boundedTo(area.size());
        if (size != window->size())
            window->resize(size);
        if (!area.contains(QRect(window->pos(), size)))
            window->move(area.topLeft());
        if (window->windowState() != state)
            window->setWindowState(state);
        return;
    }
    const QSize size =
        window->size().boundedTo(room).expandedTo(window->minimumSize()).expandedTo(pageNeeds);
    if (size != window->size())
        window->resize(size);
    const QSize outer = size.grownBy(frame);
    const QPoint at = window->pos();
    const int x =
        std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y =
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (x != at.x() || y != at.y())
        window->move(x, y);
}

void scrollIntoView(QWidget *field)
{
    if (!field)
        return;
    // A page just brought to the front has its layout still to do.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget *w = field->parentWidget(); w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w))
            area->ensureWidgetVisible(field);
    }
}

void fitToScreen(QWidget *window, const std::function<void()> &scrollPage)
{
    window->resize(window->sizeHint().expandedTo(window->size()));
    keepOnScreen(window, scrollPage);
}

namespace {

class PageScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        const int frame = 2 * frameWidth();
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return content + QSize(verticalScrollBar()->sizeHint().width() + frame, frame);
    }
};

} // namespace

QScrollArea *pageScrollArea(QWidget *page, QWidget *parent)
{
    auto *area = new PageScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

} // namespace Platform
