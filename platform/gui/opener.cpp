#include "platform/gui/opener.h"

#include "platform/core/heldfiles.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace Platform {

namespace {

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
