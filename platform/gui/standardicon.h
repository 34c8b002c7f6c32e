#pragma once

#include <QIcon>
#include <QStyle>

namespace Platform {

// The style's standard icon, read from the style when it is first drawn and
// then kept for every button asking for it: the style loads every size of
// an icon from image files, so a form built but not yet shown pays nothing.
QIcon standardIcon(const QStyle *style, QStyle::StandardPixmap icon);

} // namespace Platform
