/*
 * Finds files whose names come with Windows separators or in another letter case, and gives the
 * temp and home folders. Only the last component of a path is matched regardless of case; the
 * folders before it are used as spelt.
 */
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace Platform {

QString toSlashes(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString findCaseInsensitive(const QString &folder, const QString &name)
{
    QString base = folder;
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString exact = base + name;
    if (QFileInfo::exists(exact))
        return exact;
    // An empty folder means the current one is listed, while base stays empty so that the result
    // is still a bare relative name.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return base + entry;
    }
    return exact;
}

QString resolveCaseInsensitive(const QString &path)
{
    const QString p = toSlashes(path);
    const int slash = p.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return findCaseInsensitive(QString(), p);
    // The slash stays with the folder: "/App.ini" splits into "/" and "App.ini", so a file in the
    // root is not looked up in the current folder.
    return findCaseInsensitive(p.left(slash + 1), p.mid(slash + 1));
}

QString tempFolder()
{
    for (const char *var : {"TEMP", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(var);
        if (!value.isEmpty()) {
            QString v = toSlashes(value);
            // Stops at one character so that the root "/" is not cut to nothing.
            while (v.size() > 1 && v.endsWith(QLatin1Char('/')))
                v.chop(1);
            return v;
        }
    }
    return QDir::tempPath();
}

QString homeFolder()
{
    QString home = QDir::homePath();
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return home;
}

} // namespace Platform
