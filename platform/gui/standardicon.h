#pragma once

#include <QIcon>
#include <QStyle>

namespace Platform {

// The style's standard icon, read once per style and icon: the style loads
// every size of it from image files, and forms ask for the same few often.
QIcon standardIcon(const QStyle *style, QStyle::StandardPixmap icon);

} // namespace Platform
