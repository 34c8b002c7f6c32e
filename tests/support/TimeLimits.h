#pragma once

#include "data/Retry.h"

#include <QString>
#include <QtGlobal>

namespace TestSupport {

// A user is told within 15 s of pressing. A test that times such a wait
// wants it done with a second to spare, so that a machine busier than the
// one measured on still keeps the rule.
constexpr qint64 ToldWithinMs = 14000;

// A lost-answer test's server stopped on the COMMIT past the time its answer
// is waited for, and going on while the look for the rows still runs.
inline QString backInTimeToLook()
{
    return QStringLiteral("hang %1").arg(CommitAnswerLimitMs + 1000);
}

} // namespace TestSupport
