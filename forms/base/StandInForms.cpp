#include "forms/base/StandInForms.h"

#include "platform/core/messages.h"

void ShowScreenNotAvailable(const QString &caption)
{
    Platform::showMessage(Platform::MessageKind::Information, caption,
                          QStringLiteral("This screen is not available yet."));
}

TfrmPrintCoverPage *frmPrintCoverPage = nullptr;
TfrmSupplierEmail *frmSupplierEmail = nullptr;
TfrmPrintClassification *frmPrintClassification = nullptr;
TfrmUpdMaint *frmUpdMaint = nullptr;
TfrmFindEmployeeArtisan *frmFindEmployeeArtisan = nullptr;
TfrmArtisanSchedule *frmArtisanSchedule = nullptr;
TfrmPrintMaint *frmPrintMaint = nullptr;
TfrmPrintMaint2 *frmPrintMaint2 = nullptr;
TfrmMaintShelf *frmMaintShelf = nullptr;
TfrmPrintAnnexure *frmPrintAnnexure = nullptr;
TfrmDASrsn *frmDASrsn = nullptr;
TfrmDASconf *frmDASconf = nullptr;
TfrmPrintAuditMax1 *frmPrintAuditMax1 = nullptr;
TfrmPrintUserDel *frmPrintUserDel = nullptr;
TfrmAuditRep *frmAuditRep = nullptr;
TfrmDASedit *frmDASedit = nullptr;
TrvActionsResource *rvActionsResource = nullptr;
