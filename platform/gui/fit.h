#pragma once

#include <QFont>
#include <QList>
#include <QMargins>
#include <QScrollArea>
#include <QSize>
#include <functional>
#include <optional>

class QTableView;
class QWidget;
class QWindow;

// The screens were laid out in pixels for an 8-point Windows font at 96 dpi.
// These routines turn such design pixels into pixels of the font in use, so a
// text that fitted its column or dialog there fits here as well. Nothing is
// ever made smaller than designed.
namespace Platform {

// Horizontal and vertical ratio of the font to the design font (at least 1).
double designScaleX(const QFont &font);
double designScaleY(const QFont &font);
// The application font.
double designScaleX();
double designScaleY();

int designWidth(int pixels, const QFont &font);
int designHeight(int pixels, const QFont &font);
QSize designSize(QSize pixels, const QFont &font);

// Sets the columns' widths from their design widths, scaled by the grid's font;
// a column is never narrower than its heading. Columns designed narrower than
// a few pixels are meant to be hidden and keep their width.
void setDesignColumnWidths(QTableView *grid, const QList<int> &widths);
void setDesignColumnWidth(QTableView *grid, int column, int width);
// Data rows of a designed height, scaled by the grid's font.
void setDesignRowHeight(QTableView *grid, int height);

// A dialog of a designed size: resize() or setFixedSize() with scaled pixels.
void resizeToDesign(QWidget *widget, int width, int height);
void setFixedDesignSize(QWidget *widget, int width, int height);

// Shows as maximized: also takes the screen's available area itself, for a
// desktop whose window manager does not maximize windows (or has none).
void maximize(QWidget *widget);

// Shrinks a window that is larger than its screen's available area to that
// area (its whole frame included) and moves it wholly onto it. When even its
// least size does not fit, scrollPage (if given) first puts its page in a
// scroll area, so that the window may become smaller than the page; never
// smaller than the page (scrolling or not) needs. A window the window manager
// has not framed yet is fitted again once its frame is real; until then it
// keeps the size it asked for. A maximized one is kept to the area as well,
// for a desktop without a manager.
void keepOnScreen(QWidget *window, const std::function<void()> &scrollPage = {});
// What a window's frame reads as. While a window manager frames a window, the
// platform's margins can be anything: negative, or the window's real size less
// a size it had before. Where the manager keeps its own account of its frames
// (_NET_FRAME_EXTENTS on X11), that account is the one to match; it has none
// for a window it has not framed yet.
struct FrameReading
{
    QMargins margins;
    bool managerKeepsFrames = false;
    std::optional<QMargins> managerFrame;
};
// A reading that is a real frame: a title bar and borders of a few dozen
// pixels at most, matching the manager's own account where it keeps one.
bool isRealFrame(const FrameReading &reading);
// Where keepOnScreen() reads frames: the platform, unless replaced (an empty
// function restores the platform's), to replay what a window manager reports.
using FrameReader = std::function<FrameReading(const QWindow *)>;
void setFrameReader(FrameReader reader);

// Scrolls every scroll area that holds field so that the field is in view.
void scrollIntoView(QWidget *field);
// A window as large as its layout asks for, as far as its screen allows:
// for a window whose pages scroll (pageScrollArea) when the screen is smaller.
void fitToScreen(QWidget *window, const std::function<void()> &scrollPage = {});
// A resizable scroll area for one page of a window that asks for room for
// the whole page, so the window is only as small as its screen makes it.
QScrollArea *pageScrollArea(QWidget *page, QWidget *parent = nullptr);

} // namespace Platform
