/*
 * Converts a text document to marked HTML bytes and back, checking the marker line before the
 * target document is touched.
 */
#include "platform/gui/richtextstore.h"

#include <QTextDocument>

namespace Platform {

QByteArray richTextToStored(const QTextDocument &document)
{
    return QByteArray(RichTextMarker) + '\n' + document.toHtml().toUtf8();
}

bool richTextFromStored(const QByteArray &data, QTextDocument &document)
{
    const QByteArray marker(RichTextMarker);
    if (!data.startsWith(marker))
        return false;
    int start = int(marker.size());
    if (start < data.size() && data.at(start) == '\r')
        ++start;
    // A longer first line such as "RENDAK-RICHTEXT 10" is refused here; data that ends right after
    // the marker loads as empty.
    if (start < data.size() && data.at(start) != '\n')
        return false;
    document.setHtml(QString::fromUtf8(data.mid(start + 1)));
    return true;
}

} // namespace Platform
