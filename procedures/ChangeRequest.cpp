#include "procedures/ChangeRequest.h"

#include "forms/base/StandInForms.h"

void OpenChangeRequestEditor(const QString &fullKey, const QString &title)
{
    Q_UNUSED(fullKey)
    Q_UNUSED(title)
    if (frmDASedit)
        frmDASedit->exec();
}
