#include "platform/gui/richtextstore.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <memory>

namespace Platform {

namespace {

const QLatin1String PngPrefix("data:image/png;base64,");

// Every picture of the document, each with the cursor selecting it. The
// pictures are listed first: a visit may change the fragments.
template <class F> void forEachImage(QTextDocument &document, F &&visit)
{
    QList<QPair<int, int>> spans;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                spans.append({fragment.position(), fragment.length()});
        }
    }
    for (const auto &[position, length] : spans) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        visit(cursor, cursor.charFormat().toImageFormat());
    }
}

QImage imageOf(const QTextDocument &document, const QString &name)
{
    const QVariant resource =
        const_cast<QTextDocument &>(document).resource(QTextDocument::ImageResource, QUrl(name));
    if (resource.canConvert<QImage>())
        return resource.value<QImage>();
    QImage image;
    if (resource.typeId() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    return image;
}

} // namespace

QByteArray richTextToStored(const QTextDocument &document)
{
    // Pictures may live as resources or files of this workstation only: the
    // stored text carries each one as PNG data of its own.
    std::unique_ptr<QTextDocument> copy(document.clone());
    forEachImage(*copy, [&](QTextCursor &cursor, QTextImageFormat format) {
        if (format.name().startsWith(PngPrefix))
            return;
        const QImage image = imageOf(document, format.name());
        if (image.isNull())
            return;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        format.setName(PngPrefix + QString::fromLatin1(png.toBase64()));
        cursor.setCharFormat(format);
    });
    QByteArray data(RichTextMarker);
    data += '\n';
    data += copy->toHtml().toUtf8();
    return data;
}

bool richTextFromStored(const QByteArray &data, QTextDocument &document)
{
    const int lineEnd = data.indexOf('\n');
    if (lineEnd < 0 || data.left(lineEnd).trimmed() != QByteArray(RichTextMarker))
        return false;
    document.clear();
    document.setHtml(QString::fromUtf8(data.mid(lineEnd + 1)));
    // The inlined pictures become the document's resources under their own names.
    forEachImage(document, [&](QTextCursor &, const QTextImageFormat &format) {
        const QString name = format.name();
        if (!name.startsWith(PngPrefix))
            return;
        QImage image;
        image.loadFromData(QByteArray::fromBase64(name.mid(PngPrefix.size()).toLatin1()), "PNG");
        if (!image.isNull())
            document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    });
    return true;
}

} // namespace Platform
