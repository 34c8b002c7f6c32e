#include "data/Retry.h"

#include "data/DataMod.h"
#include "platform/core/clock.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

void RunRetried(TKAVIConnection &connection, const std::function<void()> &body)
{
    if (connection.InTransaction()) {
        body();
        return;
    }
    QElapsedTimer started;
    started.start();
    struct SaveDeadline
    {
        TKAVIConnection &connection;
        QDeadlineTimer before;
        ~SaveDeadline() { connection.SetSaveDeadline(before); }
    } deadline{connection, connection.SaveDeadline()};
    if (deadline.before.isForever())
        connection.SetSaveDeadline(QDeadlineTimer(RetriedSaveLimitMs));
    for (int attempt = 1;; ++attempt) {
        bool nodeNotReady = false;
        // The last try: the user has waited long enough.
        const bool last = attempt == RetriedAttempts || started.elapsed() > RetriedForMs;
        try {
            body();
            return;
        } catch (const KDbError &error) {
            if (!error.aborted())
                throw;
            // A node that still takes no statements says so in its own words.
            if (last && error.unreachable())
                throw;
            if (last)
                throw KDbError::Told(QStringLiteral("The changes could not be stored: other "
                                                    "workstations were changing the same data. "
                                                    "Nothing was stored; please try again."),
                                     error.detail(), error.sql());
            nodeNotReady = error.unreachable();
        }
        // Apart at random, so the two workstations that met do not meet again;
        // a node that is joining its cluster is given a few seconds in all.
        QRandomGenerator &random = *QRandomGenerator::global();
        Platform::Clock::wait(nodeNotReady ? int(random.bounded(250, 750))
                                           : int(random.bounded(20, 100)) * qMin(attempt, 4));
    }
}
