/*
 * Exports a prepared report to files, with write() choosing the writer for a format. Plain text is
 * built from the drawn texts of each page, which rows() puts into reading order; CSV goes through
 * dataRows(), which prefers the table of detail records and falls back to those rows. PDF is
 * painted by ReportPainter, and SVG becomes one file per page. Output passes through QSaveFile, so
 * a target is replaced only once its new content is complete, and a failure returns false with a
 * text in the optional error string.
 */
#include "platform/report/reportexport.h"

#include "platform/report/reportpainter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace Platform {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString cannotWrite(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
}

} // namespace

bool ReportExport::saveFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // The order matters: commit() runs only after a successful open and a full write, and a short
    // write counts as a failure. Without commit() a file already at path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        setError(error, cannotWrite(path, file.errorString()));
        return false;
    }
    return true;
}

bool ReportExport::write(const PreparedReport &report, ExportFormat format, const QString &path,
                         QString *error)
{
    if (report.isEmpty()) {
        setError(error, QStringLiteral("The report has no pages to export."));
        return false;
    }
    switch (format) {
    case ExportFormat::Pdf:
        return writePdf(report, path, error);
    case ExportFormat::Text:
        return writeText(report, path, error);
    case ExportFormat::Csv:
        return writeCsv(report, path, error);
    case ExportFormat::Html:
        return writeHtml(report, path, error);
    case ExportFormat::Rtf:
        return writeRtf(report, path, error);
    case ExportFormat::Xlsx:
        return writeXlsx(report, path, error);
    case ExportFormat::Svg:
        return writeSvg(report, path, error);
    }
    return false;
}

bool ReportExport::formatForFileName(const QString &path, ExportFormat *format)
{
    static const QList<QPair<QString, ExportFormat>> extensions = {
        {QStringLiteral("pdf"), ExportFormat::Pdf},   {QStringLiteral("txt"), ExportFormat::Text},
        {QStringLiteral("csv"), ExportFormat::Csv},   {QStringLiteral("html"), ExportFormat::Html},
        {QStringLiteral("htm"), ExportFormat::Html},  {QStringLiteral("rtf"), ExportFormat::Rtf},
        {QStringLiteral("xlsx"), ExportFormat::Xlsx}, {QStringLiteral("svg"), ExportFormat::Svg},
    };
    // Only the part after the last dot counts, in upper or lower case: "list.old.CSV" is CSV. When
    // nothing matches, format is left untouched.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto &e : extensions) {
        if (e.first == suffix) {
            *format = e.second;
            return true;
        }
    }
    return false;
}

QString ReportExport::fileFilters()
{
    // Qt's file dialogs expect ";;" between filters. Keep the extensions in step with those in
    // formatForFileName, or a name chosen through a filter will lead to no format.
    return QStringLiteral("PDF document (*.pdf);;Text file (*.txt);;CSV file (*.csv);;"
                          "HTML page (*.html *.htm);;Rich text (*.rtf);;Excel workbook (*.xlsx);;"
                          "SVG picture per page (*.svg)");
}

QStringList ReportExport::svgFileNames(const QString &path, int pageCount)
{
    if (pageCount <= 1)
        return {path};
    const QFileInfo info(path);
    // Only the last extension is dropped: "out/list.v2.svg" with 3 pages gives out/list.v2-1.svg
    // to out/list.v2-3.svg.
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    QStringList names;
    for (int i = 1; i <= pageCount; ++i)
        names.append(QStringLiteral("%1-%2.svg").arg(base).arg(i));
    return names;
}

// The cells keep pointers into page.items, so the page must outlive the result and its items must
// not change meanwhile.
QList<ExportRow> ReportExport::rows(const PreparedPage &page, Texts texts)
{
    QList<ExportCell> cells;
    for (const DrawItem &item : page.items) {
        if (!item.isText() || item.text.isEmpty())
            continue;
        // The first part of a memo already brings its whole stored text, so taking a continued
        // part as well would repeat it.
        if (texts == Texts::Stored && item.continued)
            continue;
        const QString text =
            texts == Texts::Stored && !item.storedText.isEmpty() ? item.storedText : item.text;
        cells.append({text, item.rect, item.font, &item, !item.storedText.isEmpty()});
    }
    // Stable, so texts with equal tops keep the order in which the page holds them.
    std::stable_sort(cells.begin(), cells.end(), [](const ExportCell &a, const ExportCell &b) {
        return a.rect.top() < b.rect.top();
    });
    // Texts whose tops are this close read as one row.
    const qreal tolerance = 4;
    QList<ExportRow> result;
    qreal rowTop = 0;
    for (const ExportCell &cell : cells) {
        // Measured from the first cell of the row, not the previous one, so a row cannot drift
        // down the page: tops 100, 103 and 105 give one row with the first two and a new row at
        // 105.
        if (result.isEmpty() || cell.rect.top() - rowTop > tolerance) {
            result.append(ExportRow());
            rowTop = cell.rect.top();
        }
        result.last().append(cell);
    }
    // Sorting by left edge has to wait until the rows are split, because the split relies on the
    // order by top.
    for (ExportRow &row : result) {
        std::stable_sort(row.begin(), row.end(), [](const ExportCell &a, const ExportCell &b) {
            return a.rect.left() < b.rect.left();
        });
    }
    return result;
}

QString ReportExport::csvField(const QString &text)
{
    // Inner quotes are doubled and the field is always quoted, so separators and line breaks
    // inside a text survive: say "hi" becomes "say ""hi""".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QList<ExportRow> ReportExport::dataRows(const PreparedReport &report)
{
    QList<ExportRow> result;
    const Table t = table(report);
    if (t.rows.isEmpty()) {
        // A document, not a list: its texts line by line.
        for (const PreparedPage &page : report.pages)
            result += rows(page, Texts::Stored);
        return result;
    }
    ReportFont bold = t.fonts.isEmpty() ? ReportFont() : t.fonts.first();
    bold.bold = true;
    ExportRow headings;
    // Only the width of these rectangles means anything: table cells have no place on a page and
    // no DrawItem behind them.
    for (const QString &heading : t.headings)
        headings.append({heading, QRectF(0, 0, reportTextWidth(bold, heading), 0), bold});
    result.append(headings);
    for (const QStringList &values : t.rows) {
        ExportRow row;
        // Relies on widths, fonts and memo having an entry for every value of the row.
        for (int c = 0; c < values.size(); ++c)
            row.append({values.at(c), QRectF(0, 0, t.widths.at(c), 0), t.fonts.at(c), nullptr,
                        t.memo.at(c)});
        result.append(row);
    }
    return result;
}

bool ReportExport::writeCsv(const PreparedReport &report, const QString &path, QString *error,
                            QChar separator)
{
    // The byte-order mark tells spreadsheet programs the file is UTF-8.
    QString out = QString(QChar(0xFEFF));
    for (const ExportRow &row : dataRows(report)) {
        QStringList fields;
        for (const ExportCell &cell : row)
            fields.append(csvField(cell.text));
        out += fields.join(separator) + QLatin1String("\r\n");
    }
    return saveFile(path, out.toUtf8(), error);
}

bool ReportExport::writeText(const PreparedReport &report, const QString &path, QString *error)
{
    // A character grid: one column per 7 design pixels, about one average
    // character of the 10-point font the layouts use.
    const qreal columnWidth = 7;
    const qreal left = report.page.margins().left();
    QString out;
    for (const PreparedPage &page : report.pages) {
        if (page.number > 1)
            out += QLatin1String("\f\n");
        for (const ExportRow &row : rows(page)) {
            QStringList block;
            for (const ExportCell &cell : row) {
                const QStringList lines = cell.text.split(QLatin1Char('\n'));
                // With the left margin at 37.8, a cell at 107.8 lands in column 10; one left of
                // the margin goes to column 0.
                const int wanted = qMax(0, qRound((cell.rect.left() - left) / columnWidth));
                int column = wanted;
                // Earlier cells may already reach past the wanted column. Only non-empty lines
                // that both texts share count: a line of 12 characters moves a cell wanted at 10
                // to column 13, which keeps one blank between them.
                for (int i = 0; i < lines.size() && i < block.size(); ++i) {
                    if (!block.at(i).isEmpty())
                        column = qMax(column, int(block.at(i).size()) + 1);
                }
                while (block.size() < lines.size())
                    block.append(QString());
                // All lines of the cell start in the same column, so a text of several lines stays
                // aligned.
                for (int i = 0; i < lines.size(); ++i)
                    block[i] = block.at(i).leftJustified(column) + lines.at(i);
            }
            for (const QString &line : block)
                out += line + QLatin1Char('\n');
        }
    }
    return saveFile(path, out.toUtf8(), error);
}

bool ReportExport::writePdf(const PreparedReport &report, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, cannotWrite(path, file.errorString()));
        return false;
    }
    {
        // The block destroys the writer before commit(), so nothing more can be written to the
        // file once it replaces the target.
        QPdfWriter writer(&file);
        writer.setPageLayout(report.page.pageLayout());
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Rendak"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            // Drops the temporary file, so an older PDF at path is kept.
            file.cancelWriting();
            setError(error, cannotWrite(path, QStringLiteral("the PDF writer did not start")));
            return false;
        }
        ReportPainter::paintPages(painter, writer, report);
        painter.end();
    }
    if (!file.commit()) {
        setError(error, cannotWrite(path, file.errorString()));
        return false;
    }
    return true;
}

bool ReportExport::writeSvg(const PreparedReport &report, const QString &path, QString *error)
{
    const QStringList names = svgFileNames(path, report.pageCount());
    // Stops at the first page that cannot be saved; files saved for earlier pages remain.
    for (int i = 0; i < report.pageCount(); ++i) {
        if (!saveFile(names.at(i), svgPage(report, report.pages.at(i)), error))
            return false;
    }
    return true;
}

} // namespace Platform
