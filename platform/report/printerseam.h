#pragma once

#include "platform/report/preparedreport.h"

class QWidget;

namespace Platform {

enum class PrintOutcome { Printed, Cancelled, Failed };

struct PrintRequest
{
    QString documentName;
    bool askUser = true; // false: all pages, one copy, the default printer, no dialog
    QWidget *parent = nullptr;
};

// The printer, behind a seam: the program uses the system's printers (CUPS),
// tests install a RecordingPrinter.
class PrinterSeam
{
public:
    virtual ~PrinterSeam() = default;
    virtual bool hasPrinter() = 0;
    virtual PrintOutcome print(const PreparedReport &report, const PrintRequest &request,
                               QString *error) = 0;
};

// nullptr restores the system printer.
void setPrinterSeam(PrinterSeam *seam);
PrinterSeam *printerSeam();

// Prints prepared pages. A missing printer or a failed print is reported
// through the message seam; after a print the report's afterPrint runs.
// True when the pages were printed.
bool printPreparedReport(const PreparedReport &report, const PrintRequest &request = {});

// Test printer: installs itself while it lives, draws every printed page on
// an image (so painting faults show) and keeps the jobs.
class RecordingPrinter : public PrinterSeam
{
public:
    RecordingPrinter();
    ~RecordingPrinter() override;

    bool hasPrinter() override { return m_available; }
    PrintOutcome print(const PreparedReport &report, const PrintRequest &request,
                       QString *error) override;

    void setAvailable(bool available) { m_available = available; }
    void answerNext(PrintOutcome outcome) { m_outcomes.append(outcome); }
    const QList<PreparedReport> &jobs() const { return m_jobs; }
    const QList<PrintRequest> &requests() const { return m_requests; }

private:
    PrinterSeam *m_previous;
    bool m_available = true;
    QList<PrintOutcome> m_outcomes;
    QList<PreparedReport> m_jobs;
    QList<PrintRequest> m_requests;
};

} // namespace Platform
