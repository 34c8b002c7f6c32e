/*
 * Hands key, mode and title to the editor through globals, and clears the mode once the modal call
 * returns.
 */
#include "procedures/ChangeRequest.h"

#include "procedures/DASconf.h"
#include "procedures/DASedit.h"

void OpenChangeRequestEditor(const QString &fullKey, const QString &title)
{
    ZoomFullKey = fullKey;
    DASMode = QStringLiteral("NORMAL");
    DASRequest.Title = title;
    if (frmDASedit)
        frmDASedit->exec();
    DASMode.clear();
}
