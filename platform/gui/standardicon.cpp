/*
 * Hands out icons that hold only a style pointer and an icon number. The first paint, pixmap or
 * size request goes through a shared cache, which asks the style for the real icon once per key
 * and answers later requests from memory.
 */
#include "platform/gui/standardicon.h"

#include <QHash>
#include <QIconEngine>
#include <QPair>

namespace Platform {

namespace {

using IconKey = QPair<const QStyle *, int>;

const QIcon &loadedIcon(const IconKey &key)
{
    static QHash<IconKey, QIcon> cache;
    auto it = cache.constFind(key);
    if (it == cache.constEnd())
        it = cache.insert(key, key.first->standardIcon(QStyle::StandardPixmap(key.second)));
    // The reference points into the hash, where a later insert may move entries, so callers use it
    // at once and don't keep it.
    return *it;
}

// Stands in for the style's icon until something draws or measures it.
class StandardIconEngine : public QIconEngine
{
public:
    explicit StandardIconEngine(const IconKey &key) : m_key(key) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loadedIcon(m_key).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedIcon(m_key).pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return loadedIcon(m_key).pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loadedIcon(m_key).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loadedIcon(m_key).availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("RendakStandardIcon"); }
    // Only the key is copied, so a clone draws from the same cache entry.
    QIconEngine *clone() const override { return new StandardIconEngine(m_key); }

private:
    IconKey m_key;
};

} // namespace

QIcon standardIcon(const QStyle *style, QStyle::StandardPixmap icon)
{
    // QIcon takes ownership of the engine, so nothing here deletes it.
    return QIcon(new StandardIconEngine(IconKey(style, int(icon))));
}

} // namespace Platform
