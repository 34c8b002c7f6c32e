// RTF export: each row of a page a table row whose cells stand at the texts'
// places, so a memo's lines stay in its column and the reader wraps them at
// the cell's width. The page header and footer become the document's header
// and footer; a page break between pages.
#include "platform/report/reportexport.h"

#include <QPageSize>
#include <QtMath>

namespace Platform {

namespace {

int twips(qreal designPixels)
{
    return qRound(designPixels * 15); // 1440 twips per inch, 96 pixels per inch
}

// The size in half points a reader draws the text at: no larger than the
// pixel size the layout measured it with (10 pt: 13 pixels, 9.5 pt), so a
// text that fits its place in the preview fits in the reader.
int halfPoints(const ReportFont &font)
{
    return qMax(2, qFloor(reportPixelSize(font) * 72.0 / 96.0 * 2 + 0.001));
}

QByteArray number(qreal designPixels)
{
    return QByteArray::number(twips(designPixels));
}

QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += '\\';
            out += char(u);
        } else if (c == QLatin1Char('\n')) {
            out += "\\line ";
        } else if (c == QLatin1Char('\t')) {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

class RtfWriter
{
public:
    RtfWriter(const QStringList &fonts, const QRectF &body) : m_fonts(fonts), m_body(body) {}

    // The rows as table rows, each as high as the distance to the next row,
    // so the texts keep their places on the page. A memo's box may reach
    // over the rows below it: its row asks only for the distance, and the
    // reader makes the row taller where the memo's lines need it.
    QByteArray table(const QList<ExportRow> &rows, bool pageFields) const
    {
        QByteArray out;
        for (int i = 0; i < rows.size(); ++i) {
            const ExportRow &row = rows.at(i);
            qreal height = 0;
            for (const ExportCell &cell : row) {
                // A turned text is not wrapped when the reader's cell margins leave a little room.
                if (cell.item && cell.item->angle != 0)
                    height = qMax(height, cell.rect.height() + 8);
                else if (i + 1 == rows.size())
                    height = qMax(height, cell.rect.height());
            }
            if (i + 1 < rows.size())
                height = qMax(height, rows.at(i + 1).first().rect.top() - row.first().rect.top());
            out += tableRow(row, height, pageFields);
        }
        return out;
    }

private:
    QByteArray tableRow(const ExportRow &row, qreal height, bool pageFields) const
    {
        // No cell padding: a text takes the width it has in the preview, as
        // readers otherwise pad each cell on both sides and wrap what fits there.
        QByteArray cells = "\\trowd\\trgaph0\\trleft0\\trpaddl0\\trpaddr0\\trpaddt0\\trpaddb0"
                           "\\trpaddfl3\\trpaddfr3\\trpaddft3\\trpaddfb3\\trrh" +
                           number(height);
        QByteArray texts;
        qreal x = m_body.left();
        for (int i = 0; i < row.size(); ++i) {
            const ExportCell &cell = row.at(i);
            const qreal nextLeft = i + 1 < row.size() ? row.at(i + 1).rect.left() : m_body.right();
            const Qt::Alignment alignment = cell.item ? cell.item->alignment : Qt::AlignLeft;
            const qreal left = qMax(x, cell.rect.left());
            // A left-aligned label may run on to the next text; others end where
            // their box ends, and a memo's lines wrap at its width.
            const bool boxed = (cell.item && !cell.item->storedText.isEmpty()) ||
                               alignment & (Qt::AlignRight | Qt::AlignHCenter);
            qreal right = boxed ? cell.rect.right() : qMax(nextLeft, cell.rect.right());
            if (i + 1 < row.size())
                right = qMin(right, qMax(nextLeft, left));
            right = qMax(right, left + 8);
            if (left > x + 0.5) {
                cells += "\\cellx" + number(left - m_body.left());
                texts += "\\pard\\intbl\\plain\\fs2\\cell\n"; // tiny: an empty cell takes no height
            }
            const qreal angle = cell.item ? cell.item->angle : 0;
            if (qFuzzyCompare(angle, 90))
                cells += "\\cltxbtlr"; // bottom to top
            else if (qFuzzyCompare(angle, 270) || qFuzzyCompare(angle, -90))
                cells += "\\cltxtbrl"; // top to bottom
            cells += "\\cellx" + number(right - m_body.left());
            texts += "\\pard\\intbl\\plain";
            texts += alignment & Qt::AlignRight     ? "\\qr"
                     : alignment & Qt::AlignHCenter ? "\\qc"
                                                    : "\\ql";
            texts += text(cell, pageFields) + "\\cell\n";
            x = right;
        }
        // Every row as wide as the page: a reader stretches the rows of a
        // table that end short of its widest, moving their texts off their places.
        if (x < m_body.right() - 0.5) {
            cells += "\\cellx" + number(m_body.width());
            texts += "\\pard\\intbl\\plain\\fs2\\cell\n";
        }
        return cells + '\n' + texts + "\\row\n";
    }

    QByteArray text(const ExportCell &cell, bool pageFields) const
    {
        QByteArray out = "{\\f" + QByteArray::number(qMax(0, m_fonts.indexOf(cell.font.family))) +
                         "\\fs" + QByteArray::number(halfPoints(cell.font));
        if (cell.font.bold)
            out += "\\b";
        if (cell.font.italic)
            out += "\\i";
        if (cell.font.underline)
            out += "\\ul";
        out += ' ';
        QString plain = cell.text;
        QString pageNumber;
        if (pageFields && cell.item && cell.item->pageNumber) {
            // The header and footer stand on every page: the number is the reader's.
            qsizetype digits = plain.size();
            while (digits > 0 && plain.at(digits - 1).isDigit())
                --digits;
            pageNumber = plain.mid(digits);
            plain.truncate(digits);
        }
        out += escaped(plain);
        if (!pageNumber.isEmpty())
            out += "{\\field{\\*\\fldinst PAGE}{\\fldrslt " + escaped(pageNumber) + "}}";
        return out + '}';
    }

    const QStringList &m_fonts;
    const QRectF m_body;
};

// The page's items of the given bands, as a page of their own.
PreparedPage partOf(const PreparedPage &page, const QList<BandType> &bands)
{
    PreparedPage part;
    part.number = page.number;
    for (const DrawItem &item : page.items) {
        if (bands.contains(item.band))
            part.items.append(item);
    }
    return part;
}

qreal extent(const PreparedPage &part, bool bottom)
{
    qreal edge = bottom ? 0 : 1e9;
    for (const DrawItem &item : part.items)
        edge = bottom ? qMax(edge, item.rect.bottom()) : qMin(edge, item.rect.top());
    return edge;
}

} // namespace

bool ReportExport::writeRtf(const PreparedReport &report, const QString &path, QString *error)
{
    const QList<BandType> bodyBands = {BandType::Title, BandType::Detail, BandType::Strings};
    QList<PreparedPage> headers, footers, bodies;
    for (const PreparedPage &page : report.pages) {
        headers.append(partOf(page, {BandType::PageHeader}));
        footers.append(partOf(page, {BandType::PageFooter}));
        bodies.append(partOf(page, bodyBands));
    }
    QStringList fonts;
    for (const PreparedPage &page : report.pages) {
        for (const DrawItem &item : page.items) {
            if (item.isText() && !fonts.contains(item.font.family))
                fonts.append(item.font.family);
        }
    }
    if (fonts.isEmpty())
        fonts.append(ReportFont().family);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + ' ' + escaped(fonts.at(i)) + ";}";
    out += "}\n";

    // The header and footer of the first page that has them stand for all pages;
    // a first page without them gets an empty first-page header or footer.
    const auto firstWith = [](const QList<PreparedPage> &parts) {
        for (const PreparedPage &part : parts) {
            if (!part.items.isEmpty())
                return part;
        }
        return PreparedPage();
    };
    const PreparedPage header = firstWith(headers);
    const PreparedPage footer = firstWith(footers);
    const bool firstPageDiffers = (headers.first().items.isEmpty() && !header.items.isEmpty()) ||
                                  (footers.first().items.isEmpty() && !footer.items.isEmpty());

    // Paper from millimetres, so A4 is exactly 11906 x 16838.
    QSizeF paperMm = QPageSize(report.page.paper).size(QPageSize::Millimeter);
    if (report.page.orientation == QPageLayout::Landscape)
        paperMm.transpose();
    const auto mmTwips = [](qreal mm) { return QByteArray::number(qRound(mm * 1440 / 25.4)); };
    const QRectF body = report.page.bodyRect();
    const QSizeF size = report.pageSize();
    const qreal top = header.items.isEmpty() ? body.top() : qMax(body.top(), extent(header, true));
    const qreal bottom =
        footer.items.isEmpty() ? body.bottom() : qMin(body.bottom(), extent(footer, false));
    out += "\\paperw" + mmTwips(paperMm.width()) + "\\paperh" + mmTwips(paperMm.height()) +
           "\\margl" + number(body.left()) + "\\margr" + number(size.width() - body.right()) +
           "\\margt" + number(top) + "\\margb" + number(size.height() - bottom) + "\\headery" +
           number(body.top()) + "\\footery" + number(size.height() - body.bottom());
    if (report.page.orientation == QPageLayout::Landscape)
        out += "\\landscape";
    if (firstPageDiffers)
        out += "\\titlepg";
    out += '\n';

    const RtfWriter writer(fonts, body);
    // A table ends in a paragraph of its own; a tiny one takes no room.
    const QByteArray endStory = "\\pard\\plain\\fs2\\par}\n";
    if (!header.items.isEmpty()) {
        const QByteArray rows = writer.table(ReportExport::rows(header), true);
        out += "{\\header\n" + rows + endStory;
        if (firstPageDiffers) {
            out += "{\\headerf\n";
            if (!headers.first().items.isEmpty())
                out += rows;
            out += endStory;
        }
    }
    if (!footer.items.isEmpty()) {
        const QByteArray rows = writer.table(ReportExport::rows(footer), true);
        out += "{\\footer\n" + rows + endStory;
        if (firstPageDiffers) {
            out += "{\\footerf\n";
            if (!footers.first().items.isEmpty())
                out += rows;
            out += endStory;
        }
    }

    for (int p = 0; p < bodies.size(); ++p) {
        if (p > 0)
            out += "\\pard\\plain\\fs2\\page\n\\par\n";
        out += writer.table(ReportExport::rows(bodies.at(p), Texts::Stored), false);
    }
    out += endStory;
    return saveFile(path, out, error);
}

} // namespace Platform
