/*
 * Prints a prepared report through whichever printer object is installed, the system's or a
 * recording one, and tells the user when that fails. Callers go through printPreparedReport, which
 * checks for pages, then for a printer, then hands the job over and turns the outcome into a
 * message or the report's afterPrint. The shared state is currentSeam, a plain pointer that owns
 * nothing, so an installed object must stay alive until it is replaced. RecordingPrinter sees to
 * that by installing itself on construction and stepping back on destruction.
 */
#include "platform/report/printerseam.h"

#include "platform/core/busy.h"
#include "platform/core/messages.h"
#include "platform/report/reportpainter.h"

#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace Platform {

namespace {

class SystemPrinter : public PrinterSeam
{
public:
    bool hasPrinter() override { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

    PrintOutcome print(const PreparedReport &report, const PrintRequest &request,
                       QString *error) override
    {
        // With no default printer set, the first available one is taken, so a job without a dialog
        // still has a target.
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull() && !QPrinterInfo::availablePrinters().isEmpty())
            info = QPrinterInfo::availablePrinters().first();
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(request.documentName);
        printer.setFullPage(true);
        printer.setPageLayout(report.page.pageLayout());
        // Zero-based and inclusive, while the dialog counts from 1: choosing pages 2 to 3 of 5
        // gives 1 and 2, and without a range it stays 0 to 4.
        int first = 0;
        int last = report.pageCount() - 1;
        if (request.askUser) {
            QPrintDialog dialog(&printer, request.parent);
            dialog.setMinMax(1, report.pageCount());
            dialog.setOption(QAbstractPrintDialog::PrintPageRange);
            // Leaves before the painter starts, so a cancelled dialog sends nothing to the
            // printer.
            if (dialog.exec() != QDialog::Accepted)
                return PrintOutcome::Cancelled;
            if (printer.printRange() == QPrinter::PageRange) {
                first = printer.fromPage() - 1;
                last = printer.toPage() - 1;
            }
        }
        QPainter painter;
        if (!painter.begin(&printer)) {
            *error = QStringLiteral("The printer \"%1\" could not be started.")
                         .arg(printer.printerName());
            return PrintOutcome::Failed;
        }
        ReportPainter::paintPages(painter, printer, report, first, last);
        // The state is read after end(), since ending the painter finishes the job and an error
        // may show only then.
        if (!painter.end() || printer.printerState() == QPrinter::Error) {
            *error =
                QStringLiteral("The printer \"%1\" reported an error.").arg(printer.printerName());
            return PrintOutcome::Failed;
        }
        return PrintOutcome::Printed;
    }
};

SystemPrinter systemPrinter;
PrinterSeam *currentSeam = &systemPrinter;

} // namespace

void setPrinterSeam(PrinterSeam *seam)
{
    currentSeam = seam ? seam : &systemPrinter;
}

PrinterSeam *printerSeam()
{
    return currentSeam;
}

bool printPreparedReport(const PreparedReport &report, const PrintRequest &request)
{
    const QString title = QStringLiteral("Print");
    if (report.isEmpty()) {
        showMessage(MessageKind::Information, title, QStringLiteral("The report has no pages."));
        return false;
    }
    if (!currentSeam->hasPrinter()) {
        showMessage(MessageKind::Error, title,
                    QStringLiteral("No printer is installed. Add a printer to the system, "
                                   "then print again."));
        return false;
    }
    PrintRequest job = request;
    if (job.documentName.isEmpty())
        job.documentName = report.title;
    QString error;
    PrintOutcome outcome;
    {
        // Scoped so that the wait ends before a message is shown or afterPrint runs.
        const BusyWait wait;
        outcome = currentSeam->print(report, job, &error);
    }
    if (outcome == PrintOutcome::Failed) {
        showMessage(MessageKind::Error, title,
                    QStringLiteral("The report was not printed. %1").arg(error));
        return false;
    }
    if (outcome == PrintOutcome::Cancelled)
        return false;
    // A copy: the callback may replace the pages it belongs to (an owner
    // preparing again for the next print).
    const std::function<void()> afterPrint = report.afterPrint;
    if (afterPrint)
        afterPrint();
    return true;
}

// The previous printer is read before this one is installed, so nested recorders destroyed in
// reverse order restore one another.
RecordingPrinter::RecordingPrinter() : m_previous(printerSeam())
{
    setPrinterSeam(this);
}

RecordingPrinter::~RecordingPrinter()
{
    // If something else was installed later, it stays in place.
    if (printerSeam() == this)
        setPrinterSeam(m_previous);
}

PrintOutcome RecordingPrinter::print(const PreparedReport &report, const PrintRequest &request,
                                     QString *error)
{
    // Kept before the outcome is known, so requests() also holds cancelled and failed jobs, while
    // jobs() holds only printed ones.
    m_requests.append(request);
    // Scripted outcomes are used up in the order given; once none are left, printing succeeds.
    const PrintOutcome outcome =
        m_outcomes.isEmpty() ? PrintOutcome::Printed : m_outcomes.takeFirst();
    if (outcome == PrintOutcome::Failed)
        *error = QStringLiteral("The test printer failed as scripted.");
    if (outcome != PrintOutcome::Printed)
        return outcome;
    const QSize size = report.pageSize().toSize();
    for (const PreparedPage &page : report.pages) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ReportPainter::paintPage(painter, page, 1.0);
    }
    m_jobs.append(report);
    return outcome;
}

} // namespace Platform
