/*
 * Reads the items of laid-out report pages: their texts, the order to paint them in, and lookups
 * by name.
 */
#include "platform/report/preparedreport.h"

namespace Platform {

QStringList PreparedPage::texts() const
{
    QStringList result;
    for (const DrawItem &item : items) {
        if (item.isText())
            result.append(item.text);
    }
    return result;
}

// Two passes keep the items' own order within each group. The pointers lead into items, so they
// hold only until that list is changed or destroyed.
QList<const DrawItem *> PreparedPage::paintOrder() const
{
    QList<const DrawItem *> order;
    for (const DrawItem &item : items) {
        if (!item.isText())
            order.append(&item);
    }
    for (const DrawItem &item : items) {
        if (item.isText())
            order.append(&item);
    }
    return order;
}

// Returns the first match in item order, or nullptr when there is none.
const DrawItem *PreparedPage::find(const QString &name) const
{
    for (const DrawItem &item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

QList<const DrawItem *> PreparedPage::findAll(const QString &name) const
{
    QList<const DrawItem *> result;
    for (const DrawItem &item : items) {
        if (item.name == name)
            result.append(&item);
    }
    return result;
}

QStringList PreparedReport::texts() const
{
    QStringList result;
    for (const PreparedPage &page : pages)
        result += page.texts();
    return result;
}

} // namespace Platform
