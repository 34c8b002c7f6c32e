#include "platform/grid/headingsort.h"

#include <QHeaderView>

namespace Platform {

void HeadingSort::setSortOnClick(QHeaderView *header, bool on)
{
    m_onClick = on;
    header->setSortIndicatorShown(on || header->isSortIndicatorShown());
}

std::optional<Qt::SortOrder> HeadingSort::clicked(QHeaderView *header, int column) const
{
    // The header has flipped its indicator by itself before this runs; the
    // order shown is set again from what the rows really are.
    if (!m_onClick) {
        header->setSortIndicator(m_column, m_order);
        return std::nullopt;
    }
    return m_column == column && m_order == Qt::AscendingOrder ? Qt::DescendingOrder
                                                               : Qt::AscendingOrder;
}

void HeadingSort::sorted(QHeaderView *header, int column, Qt::SortOrder order)
{
    m_column = column;
    m_order = order;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
}

void HeadingSort::forget(QHeaderView *header)
{
    m_column = -1;
    m_order = Qt::AscendingOrder;
    header->setSortIndicator(-1, Qt::AscendingOrder);
}

} // namespace Platform
