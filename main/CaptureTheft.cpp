#include "main/CaptureProtocol.h"

#include "main/CapturePages.h"

void InstallTheftCapture(TCapturePages *pages)
{
    Q_UNUSED(pages);
}
