#include "main/CaptureProtocol.h"

#include "main/CapturePages.h"

void InstallCaptureHelpers(TCapturePages *pages)
{
    Q_UNUSED(pages);
}
