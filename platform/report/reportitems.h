#pragma once

#include "platform/report/reportfont.h"

#include <QImage>
#include <QRectF>

namespace Platform {

// Sides of a frame drawn around a band or an item.
struct ReportFrame
{
    bool top = false;
    bool left = false;
    bool right = false;
    bool bottom = false;
    qreal width = 1;
    QColor color = Qt::black;

    void setAll(bool on) { top = left = right = bottom = on; }
    bool any() const { return top || left || right || bottom; }
};

enum class ReportItemKind { Label, Memo, RichText, Shape, Image, SystemData };

// Something placed in a band. Positions and sizes are design pixels (96 dpi),
// relative to the band's top-left corner; the band clips what lies outside it.
struct ReportItem
{
    explicit ReportItem(ReportItemKind k) : kind(k) {}
    virtual ~ReportItem() = default;
    ReportItem(const ReportItem &) = delete;
    ReportItem &operator=(const ReportItem &) = delete;

    const ReportItemKind kind;
    QString name;
    QRectF rect;
    bool visible = true;
    ReportFrame frame;
};

struct ReportTextItem : ReportItem
{
    using ReportItem::ReportItem;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Width and height follow the text; the aligned edge stays where it is.
    bool autoSize = false;
};

// A label; with an angle (degrees, anticlockwise) it is a rotated label:
// 270 runs from top to bottom, 90 from bottom to top.
struct ReportLabel : ReportTextItem
{
    ReportLabel() : ReportTextItem(ReportItemKind::Label) {}
    qreal angle = 0;
};

// Lines of text broken at the box's width. The box grows to hold every line,
// and the band with it (see the layout).
struct ReportMemo : ReportTextItem
{
    ReportMemo() : ReportTextItem(ReportItemKind::Memo) {}
    bool wordWrap = true;
};

enum class SystemDataKind { PageNumber, Date, Time, DateTime };

// Text (a prefix) followed by the page number or the moment of preparation.
struct ReportSystemData : ReportTextItem
{
    ReportSystemData() : ReportTextItem(ReportItemKind::SystemData) {}
    SystemDataKind data = SystemDataKind::PageNumber;
    QString format; // Qt date/time format; empty: "yyyy/MM/dd", "HH:mm:ss" or both
    QString valueText(int pageNumber, const QDateTime &printed) const;
};

// HTML laid out at the box's width. When it stretches, the band grows to hold
// the whole document and is continued over as many pages as it needs.
struct ReportRichText : ReportItem
{
    ReportRichText() : ReportItem(ReportItemKind::RichText) {}
    QString html;
    bool autoStretch = false;
    ReportFont defaultFont;
};

enum class ShapeType { Rectangle, Circle, HorizontalLine, VerticalLine, Frame };

struct ReportShape : ReportItem
{
    ReportShape() : ReportItem(ReportItemKind::Shape) {}
    ShapeType shape = ShapeType::Rectangle;
    qreal penWidth = 1;
    QColor penColor = Qt::black;
    QColor fillColor; // invalid: not filled
};

struct ReportImage : ReportItem
{
    ReportImage() : ReportItem(ReportItemKind::Image) {}
    QImage image;
    bool stretch = true;     // fill the box (else drawn at its own size, top-left)
    bool keepAspect = false; // with stretch: as large as fits, centred
};

} // namespace Platform
