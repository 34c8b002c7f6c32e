/*
 * Names and titles the artisan schedule form; its global pointer starts as null.
 */
#include "editors/audit_complaint_maint/ArtisanSchedule.h"

TfrmArtisanSchedule *frmArtisanSchedule = nullptr;

TfrmArtisanSchedule::TfrmArtisanSchedule(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmArtisanSchedule"));
    setWindowTitle(QStringLiteral("Artisan Schedule"));
}
