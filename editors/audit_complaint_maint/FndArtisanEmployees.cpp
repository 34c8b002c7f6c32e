#include "editors/audit_complaint_maint/FndArtisanEmployees.h"

TfrmFindEmployeeArtisan *frmFindEmployeeArtisan = nullptr;

TfrmFindEmployeeArtisan::TfrmFindEmployeeArtisan(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmFindEmployeeArtisan"));
    setWindowTitle(QStringLiteral("Find Artisans"));
}
