/*
 * Runs copies of the test program as separate processes against one database. The parent packs the
 * connection values into one text, passes it to each child in an environment variable, and judges
 * the run by the exit codes. A child reads the text back, splits it and connects with the parts.
 */
#include "tests/support/Race.h"

#include "data/DataMod.h"
#include "tests/support/TestDb.h"

#include <QCoreApplication>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <memory>
#include <vector>

namespace TestSupport {

namespace {
const char *const ChildVariable = "RENDAK_RACE_CHILD";
}

QString raceSpec(const FreshDatabase &db)
{
    return QStringLiteral("%1|%2|%3|%4").arg(db.dbType(), db.host(), db.database(), db.user());
}

QString runRaceChildren(const QString &database, int count, int timeoutMs)
{
    // The children are started in one loop and waited for in a second, so they overlap. The time
    // limit starts anew with each wait.
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildVariable), database);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {});
        children.push_back(std::move(p));
    }
    QString failure;
    for (const auto &p : children) {
        if (!p->waitForFinished(timeoutMs)) {
            p->kill();
            // kill() does not wait, so this second wait lets the process end before its QProcess
            // is destroyed.
            p->waitForFinished();
            failure = QStringLiteral("a child did not end in time");
        } else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            failure = QStringLiteral("a child ended with exit code %1").arg(p->exitCode());
        }
    }
    return failure;
}

QString raceChildSpec()
{
    return qEnvironmentVariable(ChildVariable);
}

void connectRaceChild(TKAVIDataWrapper &wrapper, const QString &database,
                      std::initializer_list<int> connections)
{
    const QStringList parts = database.split(QLatin1Char('|'));
    for (int i : connections) {
        // value() gives an empty text for a missing part, as with the empty host and user of
        // SQLite.
        wrapper.Connections[i]->Configure(parts.value(0), parts.value(1), parts.value(2),
                                          parts.value(3));
        wrapper.Connections[i]->Connect();
    }
}

} // namespace TestSupport
