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
    // A try begins while its statements, its COMMIT and the look for its
    // rows still fit in what is left of the save.
    const auto anotherFits = [&] {
        const QDeadlineTimer left = connection.SaveDeadline();
        return started.elapsed() < RetriedForMs &&
               (left.isForever() || left.remainingTime() > RetriedSaveLimitMs - RetriedForMs);
    };
    for (int attempt = 1;; ++attempt) {
        bool nodeNotReady = false;
        try {
            body();
            return;
        } catch (const KDbError &error) {
            if (!error.aborted())
                throw;
            // The last try: the user has waited long enough.
            const bool last = attempt == RetriedAttempts || !anotherFits();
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
        // The pause ends by the time the last try may begin.
        QRandomGenerator &random = *QRandomGenerator::global();
        const int pauseMs = nodeNotReady ? int(random.bounded(250, 750))
                                         : int(random.bounded(20, 100)) * qMin(attempt, 4);
        Platform::Clock::wait(
            int(qBound(qint64(0), RetriedForMs - started.elapsed(), qint64(pauseMs))));
    }
}
