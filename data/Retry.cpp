#include "data/Retry.h"

#include "data/DataMod.h"
#include "platform/core/clock.h"

#include <QRandomGenerator>

void RunRetried(TKAVIConnection &connection, const std::function<void()> &body)
{
    if (connection.InTransaction()) {
        body();
        return;
    }
    for (int attempt = 1;; ++attempt) {
        try {
            body();
            return;
        } catch (const KDbError &error) {
            if (!error.aborted())
                throw;
            if (attempt == RetriedAttempts)
                throw KDbError(QStringLiteral("The changes could not be stored: other "
                                              "workstations were changing the same data. "
                                              "Nothing was stored; please try again.\n") +
                                   error.text(),
                               error.sql());
        }
        // Apart at random, so the two workstations that met do not meet again.
        Platform::Clock::wait(int(QRandomGenerator::global()->bounded(20, 100)) * attempt);
    }
}
