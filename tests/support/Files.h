#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace TestSupport {

// Writes bytes to path, making its folders first. True when all were written.
inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The lines of a text whatever its line ends, without the empty one after a
// last line end.
inline QStringList lines(const QString &text)
{
    QStringList out = text.split(QRegularExpression(QStringLiteral("\r\n|\n")));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

} // namespace TestSupport
