/*
 * Draws prepared report pages through a QPainter, in design pixels that a scale turns into device
 * pixels. paintPages walks a range of pages on a paged device, takes the scale from scaleFor and
 * hands each page to paintPage. That sets scale and clip for each item and picks a drawing helper
 * by the item's kind. The helpers move the painter and change its pen and brush freely, because
 * paintPage saves the state before each item and restores it after.
 */
#include "platform/report/reportpainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace Platform {

namespace {

void drawText(QPainter &painter, const DrawItem &item)
{
    const QStringList lines = item.lines();
    // An item without a line height of its own, zero or less, takes the one of its font.
    const qreal lineHeight = item.lineHeight > 0 ? item.lineHeight : reportLineHeight(item.font);
    if (item.angle != 0) {
        // Turned about the box's centre, which auto-size made the turned text's box.
        qreal width = 0;
        for (const QString &line : lines)
            width = qMax(width, reportTextWidth(item.font, line));
        const qreal height = lines.size() * lineHeight;
        painter.translate(item.rect.center());
        // QPainter turns clockwise for positive angles, so the minus sign makes 90 read from
        // bottom to top.
        painter.rotate(-item.angle);
        // The origin is now the middle of the text block. Two lines of height 10 start at -10 and
        // 0, and all lines start at the same left edge.
        for (int i = 0; i < lines.size(); ++i)
            drawReportTextLine(painter, item.font, lines.at(i),
                               QPointF(-width / 2, -height / 2 + i * lineHeight));
        return;
    }
    for (int i = 0; i < lines.size(); ++i) {
        const qreal width = reportTextWidth(item.font, lines.at(i));
        qreal x = item.rect.left();
        if (item.alignment & Qt::AlignRight)
            x = item.rect.right() - width;
        else if (item.alignment & Qt::AlignHCenter)
            x = item.rect.center().x() - width / 2;
        drawReportTextLine(painter, item.font, lines.at(i),
                           QPointF(x, item.rect.top() + i * lineHeight));
    }
}

void drawShape(QPainter &painter, const DrawItem &item)
{
    QPen pen(item.penColor, item.penWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    // A QPen of width 0 still draws a one-pixel line, so no width has to become no pen.
    painter.setPen(item.penWidth > 0 ? pen : QPen(Qt::NoPen));
    painter.setBrush(item.fillColor.isValid() ? QBrush(item.fillColor) : QBrush(Qt::NoBrush));
    // Strokes stay inside the box, so a band's clip never halves them.
    const qreal half = item.penWidth / 2;
    const QRectF r = item.rect.adjusted(half, half, -half, -half);
    switch (item.shape) {
    case ShapeType::Rectangle:
        painter.drawRect(r);
        break;
    case ShapeType::Circle:
        painter.drawEllipse(r);
        break;
    case ShapeType::HorizontalLine:
        painter.drawLine(QPointF(item.rect.left(), item.rect.center().y()),
                         QPointF(item.rect.right(), item.rect.center().y()));
        break;
    case ShapeType::VerticalLine:
        painter.drawLine(QPointF(item.rect.center().x(), item.rect.top()),
                         QPointF(item.rect.center().x(), item.rect.bottom()));
        break;
    // The sides are single lines, so a fill colour has no effect on a frame.
    case ShapeType::Frame:
        if (item.frameSides.top)
            painter.drawLine(r.topLeft(), r.topRight());
        if (item.frameSides.bottom)
            painter.drawLine(r.bottomLeft(), r.bottomRight());
        if (item.frameSides.left)
            painter.drawLine(r.topLeft(), r.bottomLeft());
        if (item.frameSides.right)
            painter.drawLine(r.topRight(), r.bottomRight());
        break;
    }
}

void drawRichText(QPainter &painter, const DrawItem &item)
{
    if (!item.document)
        return;
    // Moves the document up so that its part starting at documentTop lands on the box's top: with
    // documentTop 300 and a top of 50, the shift is -250. The clip below is therefore in document
    // coordinates.
    painter.translate(item.rect.left(), item.rect.top() - item.documentTop);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, item.documentTop, item.rect.width(), item.rect.height());
    // The default palette follows the application, so a dark theme would otherwise give light text
    // on white paper.
    context.palette.setColor(QPalette::Text, Qt::black);
    item.document->documentLayout()->draw(&painter, context);
}

} // namespace

void ReportPainter::paintPage(QPainter &painter, const PreparedPage &page, qreal scale)
{
    for (const DrawItem *drawn : page.paintOrder()) {
        const DrawItem &item = *drawn;
        painter.save();
        painter.scale(scale, scale);
        // Set after the scale, as item.clip is in design pixels; intersecting keeps a clip the
        // caller has set.
        painter.setClipRect(item.clip, Qt::IntersectClip);
        switch (item.kind) {
        case DrawKind::Text:
            drawText(painter, item);
            break;
        case DrawKind::Shape:
            drawShape(painter, item);
            break;
        case DrawKind::Image:
            painter.drawImage(item.rect, item.image);
            break;
        case DrawKind::RichText:
            drawRichText(painter, item);
            break;
        }
        painter.restore();
    }
}

qreal ReportPainter::scaleFor(const QPaintDevice &device)
{
    return device.logicalDpiY() / 96.0;
}

void ReportPainter::paintPages(QPainter &painter, QPagedPaintDevice &device,
                               const PreparedReport &report, int firstPage, int lastPage)
{
    // An empty report gives -1 here, so the loop below does not run.
    if (lastPage < 0 || lastPage >= report.pageCount())
        lastPage = report.pageCount() - 1;
    const qreal scale = scaleFor(device);
    for (int i = qMax(0, firstPage); i <= lastPage; ++i) {
        // The active painter already stands on a first page, so a new one is started only between
        // pages: pages 2 to 4 need two calls.
        if (i > qMax(0, firstPage))
            device.newPage();
        paintPage(painter, report.pages.at(i), scale);
    }
}

} // namespace Platform
