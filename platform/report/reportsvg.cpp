// SVG export, one picture per page, written from the display list.
#include "platform/report/reportexport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPageSize>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

namespace Platform {

namespace {

// Builds a complete SVG document for one prepared page. svgPage writes the root element and a
// white background, then walks the page's paint order, opens a clipped group for each item and
// passes the item by its kind to the writer for text, rich text, shapes or images. Each writer
// returns its markup as a string, which svgPage appends before it closes the group. Both text
// writers go through fontAttributes and textLine, so fonts, escaping and baselines are handled
// alike. The helpers keep no state between calls; the clip counter lives in svgPage.
QString num(qreal v)
{
    // Fixed notation never gives an exponent, and QString::number ignores the user's locale, so
    // the decimal separator is a point: 7 becomes "7.00".
    return QString::number(v, 'f', 2);
}

QString escaped(const QString &text)
{
    // Double quotes are escaped as well as angle brackets and ampersands, so the result also fits
    // inside a double-quoted attribute, as fontAttributes needs.
    return text.toHtmlEscaped();
}

QString fontAttributes(const QFont &font, const QColor &colour)
{
    QStringList families = reportFontFallbacks(font.family());
    // The last family stays bare because a generic CSS name such as serif loses its meaning in
    // quotes. The quotes are single since the attribute itself uses double ones: A, B, serif
    // becomes 'A', 'B', serif.
    for (int i = 0; i < families.size() - 1; ++i)
        families[i] = QLatin1Char('\'') + families.at(i) + QLatin1Char('\'');
    return QStringLiteral("font-family=\"%1\" font-size=\"%2\" font-weight=\"%3\" "
                          "font-style=\"%4\"%5 fill=\"%6\"")
        .arg(escaped(families.join(QLatin1String(", "))), num(reportPixelSize(font)),
             font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"),
             font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"),
             font.underline() ? QStringLiteral(" text-decoration=\"underline\"") : QString(),
             colour.name());
}

QString textLine(qreal x, qreal baseline, const QString &text, const QString &attributes)
{
    // y is the baseline, not the top of the line, so callers add the ascent first. All values go
    // into one arg() call, which leaves a "%1" inside the printed text untouched. Without
    // xml:space, runs of spaces would collapse.
    return QStringLiteral("<text x=\"%1\" y=\"%2\" %3 xml:space=\"preserve\">%4</text>\n")
        .arg(num(x), num(baseline), attributes, escaped(text));
}

QString textItem(const DrawItem &item)
{
    const QString attributes = fontAttributes(item.font.toQFont(), item.font.color);
    const qreal lineHeight = item.lineHeight > 0 ? item.lineHeight : reportLineHeight(item.font);
    const qreal ascent = reportAscent(item.font);
    const QStringList lines = item.lines();
    QString out;
    // Rotated text is laid out around the origin, then the group moves it to the centre of the
    // rectangle. Two lines of height 12 make a block of 24 with line tops at -12 and 0. Every line
    // starts at the left edge of the widest one; the item's alignment plays no part here.
    if (item.angle != 0) {
        qreal width = 0;
        for (const QString &line : lines)
            width = qMax(width, reportTextWidth(item.font, line));
        const qreal height = lines.size() * lineHeight;
        // SVG turns clockwise for positive angles because y grows downwards; the sign is flipped
        // since item.angle counts the other way.
        out += QStringLiteral("<g transform=\"translate(%1 %2) rotate(%3)\">\n")
                   .arg(num(item.rect.center().x()), num(item.rect.center().y()), num(-item.angle));
        for (int i = 0; i < lines.size(); ++i)
            out += textLine(-width / 2, -height / 2 + i * lineHeight + ascent, lines.at(i),
                            attributes);
        return out + QLatin1String("</g>\n");
    }
    for (int i = 0; i < lines.size(); ++i) {
        const qreal width = reportTextWidth(item.font, lines.at(i));
        qreal x = item.rect.left();
        if (item.alignment & Qt::AlignRight)
            x = item.rect.right() - width;
        else if (item.alignment & Qt::AlignHCenter)
            x = item.rect.center().x() - width / 2;
        out += textLine(x, item.rect.top() + i * lineHeight + ascent, lines.at(i), attributes);
    }
    return out;
}

// The fragment's lines as text runs, each with its own character format.
QString richTextItem(const DrawItem &item)
{
    QString out;
    QTextDocument *doc = item.document.get();
    if (!doc)
        return out;
    const qreal dx = item.rect.left();
    // The item shows a slice of the document starting at documentTop, and dy carries document
    // heights over to the page. With documentTop 300 and the rectangle's top at 50, dy is -250, so
    // a line at 320 lands at 70.
    const qreal dy = item.rect.top() - item.documentTop;
    const qreal bottom = item.documentTop + item.rect.height();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = doc->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = blockRect.top() + line.y();
            // A line belongs to the slice its top falls in. The lower bound counts and the upper
            // one does not, so where two slices meet, a line starting on the border is written
            // once, in the later one.
            if (top < item.documentTop || top >= bottom)
                continue;
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // Fragment positions count from the start of the document, line positions from the
                // start of the block. In a block at 120, a fragment at 125 of length 10 covers 5
                // to 15; on a line covering 8 to 20 the run is 8 to 15.
                const int start = qMax(lineStart, fragment.position() - block.position());
                const int end =
                    qMin(lineEnd, fragment.position() - block.position() + fragment.length());
                if (end <= start)
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                // The format's font holds only what was set on the run; resolve fills in the rest
                // from the document's default font.
                const QFont font = format.font().resolve(doc->defaultFont());
                const QColor colour = format.foreground().style() == Qt::NoBrush
                                          ? QColor(Qt::black)
                                          : format.foreground().color();
                // The ascent is the whole line's, so runs of different sizes share one baseline.
                out += textLine(dx + blockRect.left() + line.cursorToX(start),
                                dy + top + line.ascent(), block.text().mid(start, end - start),
                                fontAttributes(font, colour));
            }
        }
    }
    return out;
}

QString shapeItem(const DrawItem &item)
{
    const QString stroke = item.penWidth > 0 ? QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"")
                                                   .arg(item.penColor.name(), num(item.penWidth))
                                             : QStringLiteral("stroke=\"none\"");
    const QString fill = item.fillColor.isValid() ? item.fillColor.name() : QStringLiteral("none");
    const qreal half = item.penWidth / 2;
    // SVG centres a stroke on its path, so the outline moves in by half the pen: a pen of 2 on a
    // box from 0 to 100 draws along 1 and 99 and stays inside the box.
    const QRectF r = item.rect.adjusted(half, half, -half, -half);
    const auto line = [&](QPointF a, QPointF b) {
        return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
            .arg(num(a.x()), num(a.y()), num(b.x()), num(b.y()), stroke);
    };
    switch (item.shape) {
    case ShapeType::Rectangle:
        return QStringLiteral(
                   "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" %6/>\n")
            .arg(num(r.left()), num(r.top()), num(r.width()), num(r.height()), fill, stroke);
    case ShapeType::Circle:
        return QStringLiteral("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\" %6/>\n")
            .arg(num(r.center().x()), num(r.center().y()), num(r.width() / 2), num(r.height() / 2),
                 fill, stroke);
    // Single lines use the full rectangle, not the inset one, so they keep their whole length and
    // run through its middle.
    case ShapeType::HorizontalLine:
        return line(QPointF(item.rect.left(), item.rect.center().y()),
                    QPointF(item.rect.right(), item.rect.center().y()));
    case ShapeType::VerticalLine:
        return line(QPointF(item.rect.center().x(), item.rect.top()),
                    QPointF(item.rect.center().x(), item.rect.bottom()));
    // A frame draws just the sides that are switched on and has no fill; with none on, the result
    // is empty.
    case ShapeType::Frame: {
        QString out;
        if (item.frameSides.top)
            out += line(r.topLeft(), r.topRight());
        if (item.frameSides.bottom)
            out += line(r.bottomLeft(), r.bottomRight());
        if (item.frameSides.left)
            out += line(r.topLeft(), r.bottomLeft());
        if (item.frameSides.right)
            out += line(r.topRight(), r.bottomRight());
        return out;
    }
    }
    return QString();
}

QString imageItem(const DrawItem &item)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    item.image.save(&buffer, "PNG");
    // The picture is stretched to the rectangle whatever its proportions. The xlink prefix depends
    // on the namespace declared on svgPage's root element.
    return QStringLiteral(
               "<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
               "preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,%5\"/>\n")
        .arg(num(item.rect.left()), num(item.rect.top()), num(item.rect.width()),
             num(item.rect.height()), QString::fromLatin1(png.toBase64()));
}

} // namespace

QByteArray ReportExport::svgPage(const PreparedReport &report, const PreparedPage &page)
{
    const QSizeF size = report.pageSize();
    QSizeF mm = QPageSize(report.page.paper).size(QPageSize::Millimeter);
    // The paper size takes no account of orientation, so landscape swaps its sides: A4 goes from
    // 210 x 297 to 297 x 210 mm. The viewBox then maps the report's own units onto that size.
    if (report.page.orientation == QPageLayout::Landscape)
        mm.transpose();
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                 "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
                                 "width=\"%1mm\" height=\"%2mm\" viewBox=\"0 0 %3 %4\">\n"
                                 "<title>%5 - page %6</title>\n"
                                 "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n")
                      .arg(num(mm.width()), num(mm.height()), num(size.width()), num(size.height()),
                           escaped(report.title))
                      .arg(page.number);
    int clipId = 0;
    // SVG paints in document order, so items written later cover earlier ones.
    for (const DrawItem *drawn : page.paintOrder()) {
        const DrawItem &item = *drawn;
        ++clipId;
        // The first arg() fills both places marked %1, which keeps the clip path's id and the
        // reference to it the same.
        out += QStringLiteral("<clipPath id=\"c%1\"><rect x=\"%2\" y=\"%3\" width=\"%4\" "
                              "height=\"%5\"/></clipPath>\n<g clip-path=\"url(#c%1)\">\n")
                   .arg(clipId)
                   .arg(num(item.clip.left()), num(item.clip.top()), num(item.clip.width()),
                        num(item.clip.height()));
        switch (item.kind) {
        case DrawKind::Text:
            out += textItem(item);
            break;
        case DrawKind::RichText:
            out += richTextItem(item);
            break;
        case DrawKind::Shape:
            out += shapeItem(item);
            break;
        case DrawKind::Image:
            out += imageItem(item);
            break;
        }
        out += QLatin1String("</g>\n");
    }
    out += QLatin1String("</svg>\n");
    return out.toUtf8();
}

} // namespace Platform
