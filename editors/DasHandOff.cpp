#include "editors/DasHandOff.h"

#include "data/kGlobalVariables.h"
#include "forms/base/StandInForms.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"

#include <QCoreApplication>

TDasNewRequest NewProcedureRequest(const QStringList &body)
{
    TDasNewRequest request;
    request.TheUserID = UserCode.toUpper();
    request.Datum = Platform::Clock::today();
    request.Body = body;
    return request;
}

int RaiseNewProcedureRequest(const QStringList &body)
{
    // The request editor's stand-in takes no request yet.
    Q_UNUSED(body);
    if (frmDASedit)
        frmDASedit->exec();
    Platform::showMessage(Platform::MessageKind::Information, QCoreApplication::applicationName(),
                          QStringLiteral("No DAS request was stored."));
    return 0;
}
