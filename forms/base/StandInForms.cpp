#include "forms/base/StandInForms.h"

#include "platform/core/messages.h"

void ShowScreenNotAvailable(const QString &caption)
{
    Platform::showMessage(Platform::MessageKind::Information, caption,
                          QStringLiteral("This screen is not available yet."));
}

TfrmPrintCoverPage *frmPrintCoverPage = nullptr;
TfrmSupplierEmail *frmSupplierEmail = nullptr;
TfrmPrintL3 *frmPrintL3 = nullptr;
TfrmPrintL3Landscape *frmPrintL3Landscape = nullptr;
TfrmPrintMaint *frmPrintMaint = nullptr;
TfrmPrintMaint2 *frmPrintMaint2 = nullptr;
TfrmTemplates *frmTemplates = nullptr;
TfrmZoom *frmZoom = nullptr;
TrvActionsResource *rvActionsResource = nullptr;
