#include "platform/report/reportfont.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <memory>

namespace Platform {

namespace {

const struct
{
    const char *windows;
    const char *standIn;
    const char *generic;
} substitutions[] = {
    {"Arial", "Liberation Sans", "sans-serif"},
    {"Times New Roman", "Liberation Serif", "serif"},
    {"Courier New", "Liberation Mono", "monospace"},
};

// Lays the text out as a single unwrapped line at the origin; the caller owns the returned layout.
QTextLayout *newLayout(const ReportFont &font, const QString &line)
{
    auto *layout = new QTextLayout(line, font.toQFont(), designDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    // Keeps the layout data after endLayout(), which would otherwise discard most of it before the
    // line is drawn.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine l = layout->createLine();
    if (l.isValid())
        l.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

} // namespace

QString substituteFontFamily(const QString &family)
{
    for (const auto &s : substitutions) {
        if (family.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.standIn);
    }
    return family;
}

// Either name of a pair is accepted, so "arial" and "Liberation Sans" both give Arial, Liberation
// Sans, sans-serif. A family outside the table is followed by sans-serif alone.
QStringList reportFontFallbacks(const QString &family)
{
    for (const auto &s : substitutions) {
        if (family.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0 ||
            family.compare(QLatin1String(s.standIn), Qt::CaseInsensitive) == 0)
            return {QString::fromLatin1(s.windows), QString::fromLatin1(s.standIn),
                    QString::fromLatin1(s.generic)};
    }
    return {family, QStringLiteral("sans-serif")};
}

// The substitution holds for the whole program, so it also reaches QFonts that were not made by
// toQFont.
void installReportFontSubstitutions()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const auto &s : substitutions)
        QFont::insertSubstitution(QString::fromLatin1(s.windows), QString::fromLatin1(s.standIn));
}

QFont ReportFont::toQFont() const
{
    QFont font(substituteFontFamily(family));
    // Qt takes only sizes above zero, so zero or a negative size becomes 10 points.
    font.setPointSizeF(pointSize > 0 ? pointSize : 10);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Unhinted advances are the same on screen, paper and PDF, so line breaks
    // found at 96 dpi hold on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

ReportFont ReportFont::arial(qreal points, bool bold)
{
    ReportFont f;
    f.pointSize = points;
    f.bold = bold;
    return f;
}

QPaintDevice *designDevice()
{
    // Built on first use and kept until the program ends, so the returned pointer stays valid. 96
    // dots per 0.0254 m is about 3779.5 per metre, hence 3780.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

qreal reportAscent(const ReportFont &font)
{
    return qCeil(QFontMetricsF(font.toQFont(), designDevice()).ascent());
}

qreal reportLineHeight(const ReportFont &font)
{
    const QFontMetricsF fm(font.toQFont(), designDevice());
    // The parts are rounded up separately so that the baseline falls on a whole pixel: 9.05 and
    // 2.1 give 10 + 3 = 13, where rounding the sum would give 12.
    return qCeil(fm.ascent()) + qCeil(fm.descent());
}

qreal reportTextWidth(const ReportFont &font, const QString &line)
{
    return QFontMetricsF(font.toQFont(), designDevice()).horizontalAdvance(line);
}

qreal reportPixelSize(const QFont &font)
{
    // Cached by font key, because each miss lays out a glyph to learn the size of the font really
    // chosen.
    static QHash<QString, qreal> sizes;
    const QString key = font.key();
    const auto found = sizes.constFind(key);
    if (found != sizes.constEnd())
        return *found;
    QTextLayout layout(QStringLiteral("x"), font, designDevice());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    qreal size = runs.isEmpty() ? 0 : runs.first().rawFont().pixelSize();
    // Without a usable glyph run the size is worked out from the font itself: 10 points give 10 *
    // 96 / 72, about 13.3 pixels.
    if (size <= 0)
        size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    sizes.insert(key, size);
    return size;
}

qreal reportPixelSize(const ReportFont &font)
{
    return reportPixelSize(font.toQFont());
}

QStringList reportWrapText(const ReportFont &font, const QString &text, qreal width)
{
    QStringList lines;
    QString normalised = text;
    // The pair has to go first; replacing single carriage returns before it would turn each "\r\n"
    // into two line breaks.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        // An empty paragraph is kept as an empty line, and a width of zero or less means no
        // wrapping.
        if (width <= 0 || paragraph.isEmpty()) {
            lines.append(paragraph);
            continue;
        }
        QTextLayout layout(paragraph, font.toQFont(), designDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before the length is read, since it decides where the line
            // ends.
            line.setLineWidth(width);
            // The part still includes the blank at the break: "one two" broken after "one " gives
            // "one". Blanks at the very end of a paragraph are kept.
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The blank that ended a wrapped line is not printed.
            while (part.endsWith(QLatin1Char(' ')) &&
                   line.textStart() + line.textLength() < paragraph.size())
                part.chop(1);
            lines.append(part);
        }
        layout.endLayout();
    }
    return lines;
}

void drawReportTextLine(QPainter &painter, const ReportFont &font, const QString &line,
                        const QPointF &pos)
{
    if (line.isEmpty())
        return;
    std::unique_ptr<QTextLayout> layout(newLayout(font, line));
    painter.setPen(font.color);
    // Baseline on the rounded ascent, as the line height assumes.
    const qreal shift = reportAscent(font) - layout->lineAt(0).ascent();
    // pos is the top left corner of the line. With an ascent of 9.05, rounded up to 10, the text
    // moves down by 0.95.
    layout->draw(&painter, pos + QPointF(0, shift));
}

} // namespace Platform
