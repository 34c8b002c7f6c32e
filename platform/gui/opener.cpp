#include "platform/gui/opener.h"

#include "platform/core/heldfiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace Platform {

namespace {

// The desktop starts a file's program in the background and reports success
// even when it has none for the file's type: ask first, where it can tell.
bool desktopHasProgramFor(const QFileInfo &info)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return true; // cannot tell: let the desktop try
    const QString type =
        QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(10000))
        return true;
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

class DesktopOpener : public DocumentOpener
{
public:
    int open(const QString &fileName) override
    {
        const QFileInfo info(fileName);
        if (!info.exists())
            return info.dir().exists() ? 2 : 3;
        // A held file is refused as the shell refuses a locked one: Qt may
        // open it to hand it over, and its close would drop our locks.
        if (!info.isReadable() || isHeldFile(info.absoluteFilePath()))
            return 5;
        if (info.isFile() && !desktopHasProgramFor(info))
            return 31;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? 0 : 31;
    }
};

DesktopOpener desktopOpener;
DocumentOpener *current = &desktopOpener;

} // namespace

void setDocumentOpener(DocumentOpener *opener)
{
    current = opener ? opener : &desktopOpener;
}

DocumentOpener *documentOpener()
{
    return current;
}

RecordingDocumentOpener::RecordingDocumentOpener() : m_previous(documentOpener())
{
    setDocumentOpener(this);
}

RecordingDocumentOpener::~RecordingDocumentOpener()
{
    if (documentOpener() == this)
        setDocumentOpener(m_previous);
}

int RecordingDocumentOpener::open(const QString &fileName)
{
    opened.append(fileName);
    return answer;
}

} // namespace Platform
