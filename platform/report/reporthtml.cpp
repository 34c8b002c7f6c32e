// HTML export: each page a box of its paper size with its items placed absolutely.
#include "platform/report/reportexport.h"

#include <QBuffer>
#include <QPageSize>

namespace Platform {

namespace {

// Fixed notation in the C locale, because CSS needs a decimal point whatever the user's language:
// 40 / 3 gives "13.33px".
QString px(qreal v)
{
    return QString::number(v, 'f', 2) + QLatin1String("px");
}

// The validity test comes first because name() of an invalid colour still gives black. An unfilled
// shape thus shows what lies under it.
QString colour(const QColor &c)
{
    return c.isValid() ? c.name() : QStringLiteral("transparent");
}

// Sets place and size only. The element becomes absolutely positioned through the .body div rule,
// or through its own style where it is no div, as in imageTag.
QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

QString fontStyle(const ReportFont &f)
{
    QStringList families = reportFontFallbacks(f.family);
    // The last entry is the generic family and must stay unquoted, since CSS would take a quoted
    // one for the name of a font. The others may hold spaces. Single quotes leave the
    // double-quoted style attribute intact, and toHtmlEscaped does not touch them.
    for (int i = 0; i < families.size() - 1; ++i)
        families[i] = QLatin1Char('\'') + families.at(i) + QLatin1Char('\'');
    return QStringLiteral("font-family:%1;font-size:%2;font-weight:%3;font-style:%4;"
                          "text-decoration:%5;color:%6;")
        .arg(families.join(QLatin1Char(',')).toHtmlEscaped(), px(reportPixelSize(f)),
             f.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             f.italic ? QStringLiteral("italic") : QStringLiteral("normal"),
             f.underline ? QStringLiteral("underline") : QStringLiteral("none"), colour(f.color));
}

QString textDiv(const DrawItem &item, const QPointF &origin)
{
    // An item without a line height falls back to its font's. With the browser's own spacing,
    // lines would drift further from the layout the lower they stand.
    const qreal lineHeight = item.lineHeight > 0 ? item.lineHeight : reportLineHeight(item.font);
    QString style = fontStyle(item.font) + QStringLiteral("line-height:%1;").arg(px(lineHeight));
    QRectF r = item.rect.translated(-origin);
    if (item.angle != 0) {
        // The unturned text box, turned about the centre it shares with rect.
        const QStringList lines = item.lines();
        qreal width = 0;
        for (const QString &line : lines)
            width = qMax(width, reportTextWidth(item.font, line));
        // For example, 100 x 16 text at 90 degrees has a 16 x 100 rect. Centred at (8, 50), the
        // unturned box lies at left -42, top 42; CSS turns it about its own centre, so it covers
        // the rect again.
        QRectF text(0, 0, width, lines.size() * lineHeight);
        text.moveCenter(r.center());
        r = text;
        // CSS turns clockwise for positive angles and the layout anticlockwise, hence the minus
        // sign.
        style += QStringLiteral("transform:rotate(%1deg);").arg(-item.angle);
    } else {
        style += QStringLiteral("overflow:hidden;text-align:%1;")
                     .arg(item.alignment & Qt::AlignRight     ? QStringLiteral("right")
                          : item.alignment & Qt::AlignHCenter ? QStringLiteral("center")
                                                              : QStringLiteral("left"));
    }
    // One arg call with several strings fills the places in a single pass, so a %1 inside the
    // item's text stays as it is.
    return QStringLiteral("<div style=\"%1%2\">%3</div>\n")
        .arg(box(r), style, item.text.toHtmlEscaped());
}

QString shapeDiv(const DrawItem &item, const QPointF &origin)
{
    const QString pen = QStringLiteral("%1 solid %2").arg(px(item.penWidth), colour(item.penColor));
    // The border counts as part of the width and height, so a thick pen grows inwards and the
    // outline stays within the box.
    QString style = QStringLiteral("box-sizing:border-box;");
    QRectF r = item.rect.translated(-origin);
    switch (item.shape) {
    case ShapeType::Rectangle:
    case ShapeType::Circle:
        style += QStringLiteral("border:%1;background:%2;").arg(pen, colour(item.fillColor));
        if (item.shape == ShapeType::Circle)
            style += QStringLiteral("border-radius:50%;");
        break;
    case ShapeType::HorizontalLine:
        // The line runs through the middle of the item's box: with top 10, height 20 and pen 2 the
        // div sits at 19 and is 2 high, wholly filled by its top border.
        r = QRectF(r.left(), r.center().y() - item.penWidth / 2, r.width(), item.penWidth);
        style += QStringLiteral("border-top:%1;").arg(pen);
        break;
    case ShapeType::VerticalLine:
        r = QRectF(r.center().x() - item.penWidth / 2, r.top(), item.penWidth, r.height());
        style += QStringLiteral("border-left:%1;").arg(pen);
        break;
    // Each side is written on its own, as a band cut by a page end arrives here with its top or
    // bottom side off.
    case ShapeType::Frame:
        if (item.frameSides.top)
            style += QStringLiteral("border-top:%1;").arg(pen);
        if (item.frameSides.bottom)
            style += QStringLiteral("border-bottom:%1;").arg(pen);
        if (item.frameSides.left)
            style += QStringLiteral("border-left:%1;").arg(pen);
        if (item.frameSides.right)
            style += QStringLiteral("border-right:%1;").arg(pen);
        break;
    }
    return QStringLiteral("<div style=\"%1%2\"></div>\n").arg(box(r), style);
}

QString imageTag(const DrawItem &item, const QPointF &origin)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    item.image.save(&buffer, "PNG");
    return QStringLiteral("<img style=\"position:absolute;%1\" src=\"data:image/png;base64,%2\" "
                          "alt=\"\">\n")
        .arg(box(item.rect.translated(-origin)), QString::fromLatin1(png.toBase64()));
}

} // namespace

bool ReportExport::writeHtml(const PreparedReport &report, const QString &path, QString *error)
{
    const QSizeF size = report.pageSize();
    const QRectF body = report.page.bodyRect();
    QSizeF paperMm = QPageSize(report.page.paper).size(QPageSize::Millimeter);
    // The standard sizes are upright, so landscape swaps them: A4 becomes 297 x 210 mm.
    if (report.page.orientation == QPageLayout::Landscape)
        paperMm.transpose();
    const QMarginsF marginsMm = report.page.marginsMm;
    const auto mm = [](qreal v) { return QString::number(v, 'f', 2) + QLatin1String("mm"); };
    // On screen each page is a sheet of its paper; printed, the browser's page
    // is the report's paper and margins, and every page starts a new sheet.
    // Items sit in the page's body box, so a printed page holds exactly them.
    QString out =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n<style>\n"
                       "@page{size:%2 %3;margin:%4 %5 %6 %7;}\n"
                       ".page{position:relative;overflow:hidden;background:#fff;"
                       "margin:0 auto 16px auto;border:1px solid #999;width:%8;height:%9;}\n")
            .arg(report.title.toHtmlEscaped(), mm(paperMm.width()), mm(paperMm.height()),
                 mm(marginsMm.top()), mm(marginsMm.right()), mm(marginsMm.bottom()),
                 mm(marginsMm.left()), px(size.width()), px(size.height()));
    out += QStringLiteral(".body{position:absolute;left:%1;top:%2;width:%3;height:%4;}\n")
               .arg(px(body.left()), px(body.top()), px(body.width()), px(body.height()));
    // In print the browser's margins already place the body, so its own offset is dropped. It
    // turns relative because an absolute box gives its parent no height and the page would
    // collapse. The break is set between neighbouring pages only, so no empty sheet comes first.
    out +=
        QStringLiteral(".body div{position:absolute;white-space:pre;}\n"
                       ".body div.rich{white-space:pre-wrap;}\n"
                       "@media print{\n"
                       "html,body{margin:0;padding:0;}\n"
                       ".page{width:auto;height:auto;margin:0;border:none;overflow:visible;}\n"
                       ".page+.page{break-before:page;page-break-before:always;}\n"
                       ".body{position:relative;left:0;top:0;width:%1;height:%2;overflow:hidden;}\n"
                       "}\n</style>\n</head>\n<body>\n")
            .arg(mm(paperMm.width() - marginsMm.left() - marginsMm.right()),
                 mm(paperMm.height() - marginsMm.top() - marginsMm.bottom()));
    const QPointF origin = body.topLeft();
    for (const PreparedPage &page : report.pages) {
        out += QStringLiteral("<div class=\"page\" id=\"page%1\"><div class=\"body\">\n")
                   .arg(page.number);
        // Absolute boxes without a z-index are painted in document order, so writing them in paint
        // order puts later items on top.
        for (const DrawItem *drawn : page.paintOrder()) {
            const DrawItem &item = *drawn;
            switch (item.kind) {
            case DrawKind::Text:
                out += textDiv(item, origin);
                break;
            case DrawKind::RichText:
                out +=
                    QStringLiteral("<div class=\"rich\" style=\"%1%2overflow:hidden;\">%3</div>\n")
                        .arg(box(item.rect.translated(-origin)), fontStyle(ReportFont()),
                             item.text.toHtmlEscaped());
                break;
            case DrawKind::Shape:
                out += shapeDiv(item, origin);
                break;
            case DrawKind::Image:
                out += imageTag(item, origin);
                break;
            }
        }
        out += QLatin1String("</div></div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    return saveFile(path, out.toUtf8(), error);
}

} // namespace Platform
