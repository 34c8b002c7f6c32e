#include "main/CaptureProtocol.h"

#include "main/CapturePages.h"

void InstallAuditCapture(TCapturePages *pages)
{
    Q_UNUSED(pages);
}
