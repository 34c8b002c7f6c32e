#include "platform/core/heldfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <sys/stat.h>

namespace Platform {

namespace {

QMutex mutex;
QHash<QString, int> held; // absolute path -> holders

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Same device and inode: the same file under any name. A file that does not
// exist is the same only by its name (a companion not made yet).
bool sameFile(const QString &a, const QString &b)
{
    struct stat sa;
    struct stat sb;
    const bool hasA = ::stat(QFile::encodeName(a).constData(), &sa) == 0;
    const bool hasB = ::stat(QFile::encodeName(b).constData(), &sb) == 0;
    if (hasA && hasB)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return !hasA && absolute(a) == absolute(b);
}

} // namespace

void holdFile(const QString &path)
{
    QMutexLocker lock(&mutex);
    ++held[absolute(path)];
}

void releaseFile(const QString &path)
{
    QMutexLocker lock(&mutex);
    const auto it = held.find(absolute(path));
    if (it != held.end() && --it.value() <= 0)
        held.erase(it);
}

bool isHeldFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    QMutexLocker lock(&mutex);
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            if (sameFile(path, it.key() + QLatin1String(suffix)))
                return true;
    return false;
}

QString heldFileText(const QString &path)
{
    return QStringLiteral("\"%1\" is the database the program is working on; it cannot be "
                          "used here.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace Platform
