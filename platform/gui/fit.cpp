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

#include <algorithm>
#include <cmath>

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

QMargins handleFrame(const QWidget *w)
{
    const QWindow *handle = w ? w->windowHandle() : nullptr;
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    // While the window manager is still framing a window, the margins can
    // read negative (a frame not yet around the window): no frame yet.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return QMargins();
    return frame;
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
// frame it really has; one that is activated unframed has no window manager.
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
            (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)) {
            const bool framed = !handleFrame(m_window).isNull();
            if (framed || event->type() == QEvent::WindowActivate) {
                m_done = true;
                deleteLater();
                if (framed)
                    keepOnScreen(m_window, m_scrollPage);
            }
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
    // A fixed size larger than the screen gives way as well.
    if (!fits(window->minimumSize()))
        window->setMinimumSize(window->minimumSize().boundedTo(room));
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
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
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
