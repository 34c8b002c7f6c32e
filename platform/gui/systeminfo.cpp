/*
 * Takes a one-time snapshot of the machine, session and locale, with numbers stored as decimal
 * text. The collecting function pulls memory, processor and Caps Lock details from kernel files
 * through the local helpers and asks Qt or the environment for the rest. A kernel file that can't
 * be opened doesn't stop the collection: its helper returns an empty or substitute result.
 */
#include "platform/gui/systeminfo.h"

#include "platform/core/paths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcessEnvironment>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <QTimeZone>

#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char **environ;

namespace Platform {

namespace {

// /proc/meminfo values are in kB.
QHash<QString, qint64> memInfo()
{
    QHash<QString, qint64> values;
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return values;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        // Skips lines without a name before a colon, including the empty piece after the final
        // newline.
        if (colon <= 0)
            continue;
        // Collapsing the padding puts the number first: "MemTotal:   16384 kB" gives "16384" and
        // "kB", stored as 16384 * 1024 = 16777216 bytes.
        const QList<QByteArray> parts = line.mid(colon + 1).simplified().split(' ');
        values.insert(QString::fromLatin1(line.left(colon)), parts.value(0).toLongLong() * 1024);
    }
    return values;
}

QString cpuModel()
{
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray &line : lines) {
            // The first match is enough, so on a multiprocessor machine the first listed processor
            // names them all. Without such a line the architecture name is returned instead.
            if (line.startsWith("model name")) {
                const int colon = line.indexOf(':');
                return QString::fromUtf8(line.mid(colon + 1)).trimmed();
            }
        }
    }
    return QSysInfo::currentCpuArchitecture();
}

// The keyboards' Caps Lock lights as the kernel exposes them: "ON" when any
// is lit, "OFF" when all are dark, empty without a keyboard that has one.
QString capsLockState()
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList names = leds.entryList({QStringLiteral("*::capslock")},
                                             QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    QString state;
    for (const QString &name : names) {
        QFile f(leds.filePath(name + QStringLiteral("/brightness")));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        if (f.readAll().trimmed().toInt() > 0)
            return QStringLiteral("ON");
        // Remembered rather than returned, because a later keyboard may still be lit. Lights that
        // can't be read leave the state as it was.
        state = QStringLiteral("OFF");
    }
    return state;
}

} // namespace

SystemInfo SystemInfo::collect()
{
    SystemInfo s;
    const auto mem = memInfo();
    const qint64 total = mem.value(QStringLiteral("MemTotal"));
    // MemFree stands in where the kernel doesn't report MemAvailable.
    const qint64 available =
        mem.value(QStringLiteral("MemAvailable"), mem.value(QStringLiteral("MemFree")));
    // Guards the division below; without a total, none of the memory fields are filled in.
    if (total > 0) {
        // Load is the used share in percent: 16000 total with 4000 available gives 75.
        s.memoryLoad = QString::number(qRound(100.0 * (total - available) / total));
        s.physicalTotal = QString::number(total);
        s.physicalFree = QString::number(available);
        const qint64 commitLimit = mem.value(QStringLiteral("CommitLimit"));
        const qint64 committed = mem.value(QStringLiteral("Committed_AS"));
        s.virtualTotal = QString::number(commitLimit);
        // With overcommit the kernel can promise more than the limit, so the difference is kept
        // from going negative.
        s.virtualFree = QString::number(qMax<qint64>(0, commitLimit - committed));
        s.pagefileTotal = QString::number(mem.value(QStringLiteral("SwapTotal")));
        s.pagefileFree = QString::number(mem.value(QStringLiteral("SwapFree")));
    }
    s.buildNumber = QSysInfo::kernelVersion();
    s.capsLock = capsLockState();
    if (QGuiApplication::instance()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            s.colorDepth = QString::number(screen->depth());
            s.screenHeight = QString::number(screen->size().height());
            s.screenWidth = QString::number(screen->size().width());
            s.screenPpi = QString::number(qRound(screen->logicalDotsPerInch()));
        }
    }
    s.computerName = QSysInfo::machineHostName();
    s.currentUser = qEnvironmentVariable("USER");
    // LOGNAME is consulted only when USER is unset or empty.
    if (s.currentUser.isEmpty())
        s.currentUser = qEnvironmentVariable("LOGNAME");
    const QLocale locale = QLocale::system();
    s.defaultLanguage = QLocale::languageToString(locale.language());
    s.currencySymbol = locale.currencySymbol();
    s.longDateFormat = locale.dateFormat(QLocale::LongFormat);
    s.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.shortTimeFormat = locale.timeFormat(QLocale::ShortFormat);
    s.platform = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::currentCpuArchitecture();
    s.processorCount = QString::number(QThread::idealThreadCount());
    s.processorType = cpuModel();
    s.tempPath = tempFolder() + QLatin1Char('/');
    const QTimeZone zone = QTimeZone::systemTimeZone();
    s.timeZone = QString::fromUtf8(zone.id());
    // The offset is in seconds, positive east of UTC, and includes daylight saving in force now;
    // 19800 becomes 330 minutes.
    const int offset = zone.offsetFromUtc(QDateTime::currentDateTime());
    s.timeZoneDifference = QString::number(offset / 60);
    s.osVersion = QSysInfo::prettyProductName();
    if (QGuiApplication::instance())
        s.printers = QPrinterInfo::availablePrinterNames();
    // The array ends with a null pointer, and each entry is kept whole, usually as NAME=value.
    for (char **e = environ; e && *e; ++e)
        s.environment.append(QString::fromLocal8Bit(*e));
    return s;
}

} // namespace Platform
