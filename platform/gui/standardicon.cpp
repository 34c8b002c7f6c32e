#include "platform/gui/standardicon.h"

#include <QHash>
#include <QPair>

namespace Platform {

QIcon standardIcon(const QStyle *style, QStyle::StandardPixmap icon)
{
    static QHash<QPair<const QStyle *, int>, QIcon> cache;
    const QPair<const QStyle *, int> key(style, int(icon));
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, style->standardIcon(icon));
    return *it;
}

} // namespace Platform
