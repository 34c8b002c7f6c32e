#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;
class QPainter;

namespace Platform {

// A font as a layout names it (Windows family, points). Layouts are designed
// at 96 dpi, so every measurement is taken on a 96-dpi reference device.
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    // The installed stand-in with the same metrics (Arial -> Liberation Sans ...).
    QFont toQFont() const;
    qreal pixelSize() const { return pointSize * 96.0 / 72.0; }

    static ReportFont arial(qreal points, bool bold = false);
};

// Liberation family for a Windows family name; other names pass unchanged.
QString substituteFontFamily(const QString &family);
// For files other programs read: the family, its stand-in and a generic CSS
// family, so a reader with either font (or neither) shows the text alike.
QStringList reportFontFallbacks(const QString &family);
// Makes the substitutions known to Qt too, so rich text naming Arial lays out alike.
void installReportFontSubstitutions();

// A 96-dpi device: text laid out for it has the design page's line breaks.
QPaintDevice *designDevice();

// Integer cell height from whole-pixel text metrics (ascent + descent rounded up), so
// line breaks and page breaks match on every device.
qreal reportLineHeight(const ReportFont &font);
qreal reportAscent(const ReportFont &font);
qreal reportTextWidth(const ReportFont &font, const QString &line);
// The pixel size text of font is measured and drawn with on the design device:
// the font engine rounds the point size's 96-dpi pixels (10 pt: 13.33) to whole
// pixels (13). Files read by other programs declare this size, so their text
// takes the width the layout gave it.
qreal reportPixelSize(const ReportFont &font);
qreal reportPixelSize(const QFont &font);
// Breaks text at its line feeds and, when width > 0, at word boundaries to fit width.
QStringList reportWrapText(const ReportFont &font, const QString &text, qreal width);

// Draws one line with its top-left at pos, in design pixels of the painter.
void drawReportTextLine(QPainter &painter, const ReportFont &font, const QString &line,
                        const QPointF &pos);

} // namespace Platform
