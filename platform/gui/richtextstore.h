#pragma once

#include <QByteArray>

class QTextDocument;

namespace Platform {
// First line of a stored rich-text document.
inline constexpr const char *RichTextMarker = "RENDAK-RICHTEXT 1";
// The document as stored: the marker line, then UTF-8 HTML with every picture inlined as PNG data.
QByteArray richTextToStored(const QTextDocument &document);
// False (document untouched) when data is not in the stored format.
bool richTextFromStored(const QByteArray &data, QTextDocument &document);
} // namespace Platform
