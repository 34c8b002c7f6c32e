/*
 * Throws the error for a failed lookup, outside the template namedControl.
 */
#include "platform/gui/namedcontrol.h"

#include "platform/core/guard.h"

namespace Platform {

void missingControl(const char *name)
{
    throw Error(QStringLiteral("The control %1 is missing.").arg(QLatin1String(name)));
}

} // namespace Platform
