#include "main/CaptureProtocol.h"

#include "main/CapturePages.h"

void InstallIncidentCapture(TCapturePages *pages)
{
    Q_UNUSED(pages);
}
