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
TfrmUpdMaint *frmUpdMaint = nullptr;
TfrmFindEmployeeArtisan *frmFindEmployeeArtisan = nullptr;
TfrmArtisanSchedule *frmArtisanSchedule = nullptr;
TfrmMaintShelf *frmMaintShelf = nullptr;
TfrmTemplates *frmTemplates = nullptr;
TfrmPrintAnnexure *frmPrintAnnexure = nullptr;
TfrmZoom *frmZoom = nullptr;
TfrmDASrsn *frmDASrsn = nullptr;
TfrmDASconf *frmDASconf = nullptr;
TfrmPrintAuditMax1 *frmPrintAuditMax1 = nullptr;
TfrmDASedit *frmDASedit = nullptr;
TrvActionsResource *rvActionsResource = nullptr;
