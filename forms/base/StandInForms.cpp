#include "forms/base/StandInForms.h"

#include "platform/core/messages.h"

void ShowScreenNotAvailable(const QString &caption)
{
    Platform::showMessage(Platform::MessageKind::Information, caption,
                          QStringLiteral("This screen is not available yet."));
}

TfrmPrintCoverPage *frmPrintCoverPage = nullptr;
TfrmSupplierEmail *frmSupplierEmail = nullptr;
TfrmPrintMaint *frmPrintMaint = nullptr;
TfrmPrintMaint2 *frmPrintMaint2 = nullptr;
TrvActionsResource *rvActionsResource = nullptr;
