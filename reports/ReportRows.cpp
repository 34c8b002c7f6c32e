/*
 * Gives reports one shared test for missing rows, so that they stop with the same message.
 */
#include "reports/ReportRows.h"

#include "platform/core/messages.h"

bool ReportRowsFound(qsizetype rows, const QString &title)
{
    if (rows > 0)
        return true;
    Platform::showMessage(Platform::MessageKind::Information, title,
                          QStringLiteral("No data found for specified criteria."));
    return false;
}
