// XLSX export through libxlsxwriter: one sheet holding the report's table (see dataRows).
#include "platform/report/reportexport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageSize>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtMath>
#include <cstdio>
#include <xlsxwriter.h>

namespace Platform {

namespace {

// Excel measures a column in widths of its default font's digit, about 7 pixels.
constexpr qreal pixelsPerCharacter = 7;
// No column wider than this, so a long memo wraps instead of running on.
constexpr qreal widestColumn = 560;
// Excel refuses taller rows.
constexpr double highestRow = 409;
// The smallest type a printed sheet is read in: fitting the columns to the
// page's width shrinks no further than this.
constexpr qreal readablePoints = 7;
// The sheet's side margins as the workbook prints them (Excel's default, inches).
constexpr qreal sideMarginInches = 0.7;

// A plain decimal number. Texts with leading zeros ("007") are codes, not
// numbers, and stay texts; so do numbers too long for a double to hold exactly.
bool isNumber(const QString &text, double *value)
{
    static const QRegularExpression number(
        QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]{1,15})?$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

QStringList paragraphs(const QString &text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

// The width a cell asks for: a memo its printed box, anything else its longest line.
qreal wantedWidth(const ExportCell &cell)
{
    if (cell.memo)
        return qMin(widestColumn, cell.rect.width());
    qreal width = 0;
    for (const QString &line : paragraphs(cell.text))
        width = qMax(width, reportTextWidth(cell.font, line));
    return qMin(widestColumn, width);
}

// Points a cell needs to show every line once wrapped at width pixels.
double neededHeight(const ExportCell &cell, qreal width)
{
    int lines = 0;
    for (const QString &paragraph : paragraphs(cell.text))
        lines += qMax(1, qCeil(reportTextWidth(cell.font, paragraph) / qMax<qreal>(1, width)));
    return lines * reportLineHeight(cell.font) * 0.75 + 2;
}

// A new empty file beside path, created with the mode every new file gets, so
// the renamed workbook has the permissions of the other exports.
QString createPartFile(const QString &path, QString *reason)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = target.absoluteDir().filePath(
            QStringLiteral("%1.%2.part")
                .arg(target.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // Replacing a file keeps its permissions, as the other exports do.
            if (target.exists())
                file.setPermissions(QFile::permissions(path));
            return name;
        }
        if (file.exists())
            continue;
        *reason = file.errorString();
        return QString();
    }
    *reason = QStringLiteral("no temporary file could be created");
    return QString();
}

// The print scale (percent) of a sheet of these columns, or 0 when they go
// on the page's width at a readable size.
int xlsxPrintScale(const QList<qreal> &columnCharacters, qreal printableWidthPoints,
                   qreal smallestFontPoints)
{
    // A column of n characters is n digits of 7 pixels plus 5 of padding wide.
    qreal points = 0;
    for (qreal characters : columnCharacters)
        points += (qRound(characters * pixelsPerCharacter) + 5) * 0.75;
    const int readable =
        qBound(10, qCeil(100 * readablePoints / qMax<qreal>(1, smallestFontPoints)), 100);
    if (points <= 0)
        return 0;
    const qreal fit = 100 * printableWidthPoints / points;
    return fit >= readable ? 0 : readable;
}

} // namespace

bool ReportExport::writeXlsx(const PreparedReport &report, const QString &path, QString *error)
{
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QStringLiteral("Cannot write \"%1\": %2").arg(path, reason);
        return false;
    };
    const QList<ExportRow> sheetRows = dataRows(report);

    // Written beside the target and renamed over it, so a failure leaves no half file.
    QString reason;
    const QString partPath = createPartFile(path, &reason);
    if (partPath.isEmpty())
        return fail(reason);
    const QByteArray partName = QFile::encodeName(partPath);
    const auto failAndRemove = [&](const QString &why) {
        QFile::remove(partPath);
        return fail(why);
    };

    lxw_workbook *workbook = workbook_new(partName.constData());
    if (!workbook)
        return failAndRemove(QStringLiteral("the workbook could not be created"));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, "Report");
    // Printed as the report is: its paper and orientation, the columns on one page's width.
    if (report.page.orientation == QPageLayout::Landscape)
        worksheet_set_landscape(sheet);
    else
        worksheet_set_portrait(sheet);
    worksheet_set_paper(sheet, report.page.paper == QPageSize::Letter ? 1
                               : report.page.paper == QPageSize::A3   ? 8
                                                                      : 9);

    // One cell format per font of the report, in that font.
    QHash<QString, lxw_format *> formats;
    const auto formatFor = [&](const ReportFont &font) {
        const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                                .arg(font.family)
                                .arg(font.pointSize)
                                .arg(font.bold)
                                .arg(font.italic)
                                .arg(font.underline);
        lxw_format *&format = formats[key];
        if (!format) {
            format = workbook_add_format(workbook);
            format_set_text_wrap(format);
            format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
            format_set_font_name(format, font.family.toUtf8().constData());
            format_set_font_size(format, font.pointSize > 0 ? font.pointSize : 10);
            if (font.bold)
                format_set_bold(format);
            if (font.italic)
                format_set_italic(format);
            if (font.underline)
                format_set_underline(format, LXW_UNDERLINE_SINGLE);
        }
        return format;
    };

    QList<qreal> widths;
    for (const ExportRow &cells : sheetRows) {
        for (int col = 0; col < cells.size(); ++col) {
            if (widths.size() <= col)
                widths.append(0);
            widths[col] = qMax(widths.at(col), wantedWidth(cells.at(col)));
        }
    }
    lxw_error written = LXW_NO_ERROR;
    QList<qreal> characters;
    for (int col = 0; col < widths.size() && written == LXW_NO_ERROR; ++col) {
        characters.append(qCeil(widths.at(col) + 10) / pixelsPerCharacter);
        written =
            worksheet_set_column(sheet, lxw_col_t(col), lxw_col_t(col), characters.last(), nullptr);
    }
    // The columns go on one page's width unless that takes the type below a
    // readable size; then the sheet prints at that size over more pages.
    qreal smallest = 0;
    for (const ExportRow &cells : sheetRows) {
        for (const ExportCell &cell : cells) {
            const qreal size = cell.font.pointSize > 0 ? cell.font.pointSize : 10;
            if (!cell.text.trimmed().isEmpty() && (smallest == 0 || size < smallest))
                smallest = size;
        }
    }
    const QSizeF paper = QPageSize(report.page.paper).size(QPageSize::Point);
    const qreal paperWidth = report.page.orientation == QPageLayout::Landscape
                                 ? qMax(paper.width(), paper.height())
                                 : qMin(paper.width(), paper.height());
    const int scale = xlsxPrintScale(characters, paperWidth - 2 * 72 * sideMarginInches,
                                     smallest > 0 ? smallest : 10);
    if (scale > 0)
        worksheet_set_print_scale(sheet, uint16_t(scale));
    else
        worksheet_fit_to_pages(sheet, 1, 0);

    lxw_row_t row = 0;
    for (const ExportRow &cells : sheetRows) {
        double height = LXW_DEF_ROW_HEIGHT;
        for (int col = 0; col < cells.size() && written == LXW_NO_ERROR; ++col) {
            const ExportCell &cell = cells.at(col);
            lxw_format *format = formatFor(cell.font);
            double value = 0;
            if (isNumber(cell.text, &value)) {
                written = worksheet_write_number(sheet, row, lxw_col_t(col), value, format);
            } else {
                written = worksheet_write_string(sheet, row, lxw_col_t(col),
                                                 cell.text.toUtf8().constData(), format);
            }
            height = qMax(height, neededHeight(cell, widths.at(col)));
        }
        if (written == LXW_NO_ERROR)
            written = worksheet_set_row(sheet, row, qMin(highestRow, height), nullptr);
        ++row;
    }
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR)
        return failAndRemove(QString::fromUtf8(lxw_strerror(written)));
    if (closed != LXW_NO_ERROR)
        return failAndRemove(QString::fromUtf8(lxw_strerror(closed)));
    if (std::rename(partName.constData(), QFile::encodeName(path).constData()) != 0)
        return failAndRemove(QStringLiteral("the file could not be replaced"));
    return true;
}

} // namespace Platform
