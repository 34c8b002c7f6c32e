#include "forms/base/StandInForms.h"

#include "platform/core/messages.h"

void ShowScreenNotAvailable(const QString &caption)
{
    Platform::showMessage(Platform::MessageKind::Information, caption,
                          QStringLiteral("This screen is not available yet."));
}

TfrmPrintCoverPage *frmPrintCoverPage = nullptr;
TfrmSupplierEmail *frmSupplierEmail = nullptr;
TrvActionsResource *rvActionsResource = nullptr;
