// Prepares a 1,000-row list report and writes it as PDF; prints the time per page.
#include "platform/report/reportexport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace Platform;

namespace {

// row is the caller's counter and needData holds it by reference, so it must outlive the use of
// the report; rows and the label pointers are copied.
void buildReport(Report &r, int rows, int &row)
{
    r.page.orientation = QPageLayout::Landscape;
    ReportBand *header = r.addBand(BandType::PageHeader, "header", 99);
    header->frame.bottom = true;
    header->addLabel("title", 400, 4, "Summary of Events", ReportFont::arial(16, true));
    const QStringList titles{"Case Number", "Complainant", "Event Date", "In / Ex", "Zone"};
    for (int c = 0; c < titles.size(); ++c)
        header->addLabel("h" + QString::number(c), 5 + 180 * c, 60, titles.at(c),
                         ReportFont::arial(10, true));
    ReportBand *footer = r.addBand(BandType::PageFooter, "footer", 72);
    footer->addSystemData("page", 900, 50, SystemDataKind::PageNumber, "Page ");
    footer->addSystemData("created", 5, 50, SystemDataKind::DateTime, "Created at ");

    // The parts just fit the band's height of 75: the memo ends at 40 + 32 = 72 and the line at 73
    // + 2 = 75.
    ReportBand *detail = r.addBand(BandType::Detail, "detail", 75);
    QList<ReportLabel *> fields;
    // The labels go in as pairs, f0, g0, f1, g1 and so on, so index 4 in needData is f2, which
    // shows "Value 3.4" in row 3.
    for (int c = 0; c < 5; ++c) {
        fields << detail->addLabel("f" + QString::number(c), 5 + 180 * c, 2, QString());
        fields << detail->addLabel("g" + QString::number(c), 5 + 180 * c, 20, QString());
    }
    ReportMemo *costs = detail->addMemo("costs", QRectF(5, 40, 900, 32), QString());
    detail->addShape("line", ShapeType::HorizontalLine, QRectF(0, 73, 1027, 2));
    r.needData = [=, &row] {
        // The counter goes up before the texts are set, so rows are numbered from 1; with 1,000
        // rows, 1,000 calls return true and the next returns false.
        if (row >= rows)
            return false;
        ++row;
        for (int i = 0; i < fields.size(); ++i)
            fields.at(i)->text = QStringLiteral("Value %1.%2").arg(row).arg(i);
        costs->text = QStringLiteral("Labour Costs: R %1   Material Costs: R %2   Parent: "
                                     "No Parent")
                          .arg(row * 10)
                          .arg(row * 3);
        return true;
    };
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already set is kept; an unset or empty one becomes offscreen. QApplication reads
    // it while it is built, so this comes first.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const int rows = 1000;
    double bestPrepare = 1e9, bestPdf = 1e9;
    int pages = 0;
    for (int run = 0; run < 3; ++run) {
        // Back to 0 for each run, or needData would report the end at once. Declared before the
        // report, so it is destroyed after it.
        int row = 0;
        Report report("Summary of Events");
        buildReport(report, rows, row);
        QElapsedTimer timer;
        timer.start();
        const PreparedReport prepared = report.prepare();
        const double prepareMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        QString error;
        if (!ReportExport::writePdf(prepared, dir.filePath("bench.pdf"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const double pdfMs = timer.nsecsElapsed() / 1e6;
        pages = prepared.pageCount();
        bestPrepare = qMin(bestPrepare, prepareMs / pages);
        // Counts both steps, as the PDF is written from the prepared pages: 200 ms and 300 ms over
        // 100 pages give 2.00 and 5.00 ms. The two minimums are kept separately and may come from
        // different runs.
        bestPdf = qMin(bestPdf, (prepareMs + pdfMs) / pages);
    }
    std::printf("report_pages: %d pages\n", pages);
    std::printf("report_prepare_per_page: %.2f ms\n", bestPrepare);
    std::printf("report_pdf_per_page: %.2f ms\n", bestPdf);
    return 0;
}
