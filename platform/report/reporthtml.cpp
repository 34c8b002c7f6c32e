// HTML export: each page a box of its paper size with its items placed absolutely.
#include "platform/report/reportexport.h"

#include <QBuffer>
#include <QPageSize>

namespace Platform {

namespace {

QString px(qreal v)
{
    return QString::number(v, 'f', 2) + QLatin1String("px");
}

QString colour(const QColor &c)
{
    return c.isValid() ? c.name() : QStringLiteral("transparent");
}

QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(px(r.left()), px(r.top()), px(r.width()), px(r.height()));
}

QString fontStyle(const ReportFont &f)
{
    return QStringLiteral("font-family:'%1','%2';font-size:%3;font-weight:%4;font-style:%5;"
                          "text-decoration:%6;color:%7;")
        .arg(substituteFontFamily(f.family), f.family, px(f.pixelSize()),
             f.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
             f.italic ? QStringLiteral("italic") : QStringLiteral("normal"),
             f.underline ? QStringLiteral("underline") : QStringLiteral("none"), colour(f.color));
}

QString textDiv(const DrawItem &item)
{
    const qreal lineHeight = item.lineHeight > 0 ? item.lineHeight : reportLineHeight(item.font);
    QString style = fontStyle(item.font) + QStringLiteral("line-height:%1;").arg(px(lineHeight));
    QRectF r = item.rect;
    if (item.angle != 0) {
        // The unturned text box, turned about the centre it shares with rect.
        const QStringList lines = item.lines();
        qreal width = 0;
        for (const QString &line : lines)
            width = qMax(width, reportTextWidth(item.font, line));
        QRectF text(0, 0, width, lines.size() * lineHeight);
        text.moveCenter(r.center());
        r = text;
        style += QStringLiteral("transform:rotate(%1deg);").arg(-item.angle);
    } else {
        style += QStringLiteral("overflow:hidden;text-align:%1;")
                     .arg(item.alignment & Qt::AlignRight     ? QStringLiteral("right")
                          : item.alignment & Qt::AlignHCenter ? QStringLiteral("center")
                                                              : QStringLiteral("left"));
    }
    return QStringLiteral("<div style=\"%1%2\">%3</div>\n")
        .arg(box(r), style, item.text.toHtmlEscaped());
}

QString shapeDiv(const DrawItem &item)
{
    const QString pen = QStringLiteral("%1 solid %2").arg(px(item.penWidth), colour(item.penColor));
    QString style = QStringLiteral("box-sizing:border-box;");
    QRectF r = item.rect;
    switch (item.shape) {
    case ShapeType::Rectangle:
    case ShapeType::Circle:
        style += QStringLiteral("border:%1;background:%2;").arg(pen, colour(item.fillColor));
        if (item.shape == ShapeType::Circle)
            style += QStringLiteral("border-radius:50%;");
        break;
    case ShapeType::HorizontalLine:
        r = QRectF(r.left(), r.center().y() - item.penWidth / 2, r.width(), item.penWidth);
        style += QStringLiteral("border-top:%1;").arg(pen);
        break;
    case ShapeType::VerticalLine:
        r = QRectF(r.center().x() - item.penWidth / 2, r.top(), item.penWidth, r.height());
        style += QStringLiteral("border-left:%1;").arg(pen);
        break;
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

QString imageTag(const DrawItem &item)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    item.image.save(&buffer, "PNG");
    return QStringLiteral("<img style=\"position:absolute;%1\" src=\"data:image/png;base64,%2\" "
                          "alt=\"\">\n")
        .arg(box(item.rect), QString::fromLatin1(png.toBase64()));
}

} // namespace

bool ReportExport::writeHtml(const PreparedReport &report, const QString &path, QString *error)
{
    const QSizeF size = report.pageSize();
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<title>%1</title>\n<style>\n"
                                 ".page{position:relative;overflow:hidden;background:#fff;"
                                 "margin:0 auto 16px auto;border:1px solid #999;}\n"
                                 ".page div{position:absolute;white-space:pre;}\n"
                                 ".page div.rich{white-space:pre-wrap;}\n"
                                 "</style>\n</head>\n<body>\n")
                      .arg(report.title.toHtmlEscaped());
    for (const PreparedPage &page : report.pages) {
        out += QStringLiteral("<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3;\">\n")
                   .arg(page.number)
                   .arg(px(size.width()), px(size.height()));
        for (const DrawItem *drawn : page.paintOrder()) {
            const DrawItem &item = *drawn;
            switch (item.kind) {
            case DrawKind::Text:
                out += textDiv(item);
                break;
            case DrawKind::RichText:
                out +=
                    QStringLiteral("<div class=\"rich\" style=\"%1%2overflow:hidden;\">%3</div>\n")
                        .arg(box(item.rect), fontStyle(ReportFont()), item.text.toHtmlEscaped());
                break;
            case DrawKind::Shape:
                out += shapeDiv(item);
                break;
            case DrawKind::Image:
                out += imageTag(item);
                break;
            }
        }
        out += QLatin1String("</div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    return saveFile(path, out.toUtf8(), error);
}

} // namespace Platform
