// RTF export: each row of a page a paragraph, its cells at tab stops; a page
// break between pages.
#include "platform/report/reportexport.h"

#include <QPageSize>
#include <QtMath>

namespace Platform {

namespace {

int twips(qreal designPixels)
{
    return qRound(designPixels * 15); // 1440 twips per inch, 96 pixels per inch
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

} // namespace

bool ReportExport::writeRtf(const PreparedReport &report, const QString &path, QString *error)
{
    QStringList fonts;
    QList<QList<ExportRow>> pages;
    for (const PreparedPage &page : report.pages) {
        pages.append(rows(page));
        for (const ExportRow &row : pages.last()) {
            for (const ExportCell &cell : row) {
                if (!fonts.contains(cell.font.family))
                    fonts.append(cell.font.family);
            }
        }
    }
    if (fonts.isEmpty())
        fonts.append(ReportFont().family);

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + ' ' + escaped(fonts.at(i)) + ";}";
    out += "}\n";
    const QSizeF size = report.pageSize();
    const QMarginsF margins = report.page.margins();
    out += "\\paperw" + QByteArray::number(twips(size.width())) + "\\paperh" +
           QByteArray::number(twips(size.height())) + "\\margl" +
           QByteArray::number(twips(margins.left())) + "\\margr" +
           QByteArray::number(twips(margins.right())) + "\\margt" +
           QByteArray::number(twips(margins.top())) + "\\margb" +
           QByteArray::number(twips(margins.bottom()));
    if (report.page.orientation == QPageLayout::Landscape)
        out += "\\landscape";
    out += '\n';

    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            out += "\\page\n";
        for (const ExportRow &row : pages.at(p)) {
            out += "\\pard\\plain";
            for (int i = 1; i < row.size(); ++i) {
                const int stop = twips(row.at(i).rect.left() - margins.left());
                if (stop > 0)
                    out += "\\tx" + QByteArray::number(stop);
            }
            for (int i = 0; i < row.size(); ++i) {
                const ExportCell &cell = row.at(i);
                if (i > 0)
                    out += "\\tab";
                out += "{\\f" + QByteArray::number(fonts.indexOf(cell.font.family)) + "\\fs" +
                       QByteArray::number(qRound(cell.font.pointSize * 2));
                if (cell.font.bold)
                    out += "\\b";
                if (cell.font.italic)
                    out += "\\i";
                if (cell.font.underline)
                    out += "\\ul";
                out += ' ' + escaped(cell.text) + '}';
            }
            out += "\\par\n";
        }
    }
    out += "}\n";
    return saveFile(path, out, error);
}

} // namespace Platform
