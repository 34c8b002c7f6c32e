#pragma once

// The compressed printed document of a maintenance job: the fields of the
// full document on fewer lines, memos of two lines at least, the first
// artisan of the job, no official comments and five attachment slots.

#include "editors/audit_complaint_maint/PrnMaint.h"

class TfrmPrintMaint2 : public TMaintDocumentForm
{
public:
    explicit TfrmPrintMaint2(QObject *parent = nullptr);

    Platform::ReportLabel *qrlArtisan;

    void PrintMaintCompressedBand(const TMaintDocumentValues &values) { FillBands(values); }

    void FillClient(const TMaintDocumentValues &values) override;
    void FillLocation(const TMaintDocumentValues &values) override;
    void FillEvent(const TMaintDocumentValues &values) override;
    void FillDetails(const TMaintDocumentValues &values) override;
    void FillInvestigator(const TMaintDocumentValues &values) override;
    void FillCosts(const TMaintDocumentValues &values) override;
    void FillComments(const TMaintDocumentValues &values) override;
};

// Builds the compressed document of values, fills it and previews, prints
// or writes it as PDF for the e-mail form. True when the output was made.
bool PrintMaintCompressedDocument(const TMaintDocumentValues &values, EventDocument::Output output,
                                  QWidget *editor);

// The instance made at start-up; each print makes its own.
extern TfrmPrintMaint2 *frmPrintMaint2;
