#include "main/CaptureProtocol.h"

#include "main/CapturePages.h"

void InstallMaintenanceCapture(TCapturePages *pages)
{
    Q_UNUSED(pages);
}
