#include "main/CaptureProtocol.h"

#include "main/CapturePages.h"

void InstallComplaintCapture(TCapturePages *pages)
{
    Q_UNUSED(pages);
}
