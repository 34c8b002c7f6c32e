#pragma once

#include "platform/report/preparedreport.h"

namespace Platform {

enum class ExportFormat { Pdf, Text, Csv, Html, Rtf, Xlsx, Svg };

// A text of a prepared page in reading order: rows top to bottom, cells left to right.
struct ExportCell
{
    QString text;
    QRectF rect;
    ReportFont font;
    const DrawItem *item = nullptr; // in the page the rows were read from
    bool memo = false;              // lines a reader wraps itself, in a box rect wide
};
using ExportRow = QList<ExportCell>;

class ReportExport
{
public:
    // Writes the prepared pages in format; false with *error when the file
    // could not be written. SVG writes one file per page (see svgFileNames).
    static bool write(const PreparedReport &report, ExportFormat format, const QString &path,
                      QString *error);

    static bool writePdf(const PreparedReport &report, const QString &path, QString *error);
    static bool writeText(const PreparedReport &report, const QString &path, QString *error);
    static bool writeCsv(const PreparedReport &report, const QString &path, QString *error,
                         QChar separator = QLatin1Char(','));
    static bool writeHtml(const PreparedReport &report, const QString &path, QString *error);
    static bool writeRtf(const PreparedReport &report, const QString &path, QString *error);
    static bool writeXlsx(const PreparedReport &report, const QString &path, QString *error);
    static bool writeSvg(const PreparedReport &report, const QString &path, QString *error);

    // path itself for a one-page report, else name-1.svg, name-2.svg ... beside it.
    static QStringList svgFileNames(const QString &path, int pageCount);
    // From the file's extension; false when the extension names no format.
    static bool formatForFileName(const QString &path, ExportFormat *format);
    // Filters for a save dialog, PDF first.
    static QString fileFilters();

    // Printed: each text as the page shows it. Stored: a memo's text as the
    // report holds it, once, where its first line is (for data exports and
    // documents whose reader wraps the lines itself).
    enum class Texts { Printed, Stored };
    static QList<ExportRow> rows(const PreparedPage &page, Texts texts = Texts::Printed);
    static QString csvField(const QString &text);

    // The detail records as a table: a heading per column (from the page
    // header where a heading stands above the values, else from the caption
    // in front of or above them), one row per record with each value under
    // its heading. Page headers and footers are no rows. No headings when the
    // report prints no detail band (a document, not a list).
    struct Table
    {
        QStringList headings;
        QList<ReportFont> fonts; // of each column's values
        QList<bool> memo;        // the column holds memos
        QList<qreal> widths;     // of each column's values as printed
        QList<QStringList> rows;
    };
    static Table table(const PreparedReport &report);
    // What the CSV and XLSX exports write: the table, a heading row first;
    // for a report without detail records its texts row by row.
    static QList<ExportRow> dataRows(const PreparedReport &report);

    // Writes bytes to path through a temporary file, so a failure leaves no half file.
    static bool saveFile(const QString &path, const QByteArray &bytes, QString *error);

    // One page as SVG text.
    static QByteArray svgPage(const PreparedReport &report, const PreparedPage &page);
};

} // namespace Platform
