#pragma once

#include <Qt>
#include <optional>

class QHeaderView;

namespace Platform {

// The sort order a grid's rows are in, as its header shows it, and what a
// click on a heading asks for: a first click sorts ascending, a second on the
// same column descending.
class HeadingSort
{
public:
    void setSortOnClick(QHeaderView *header, bool on);
    // The order a click on column asks for; none when clicks do not sort, in
    // which case the indicator the header flipped by itself is put back.
    std::optional<Qt::SortOrder> clicked(QHeaderView *header, int column) const;
    // The rows are now sorted so.
    void sorted(QHeaderView *header, int column, Qt::SortOrder order);
    // The rows are gone: no order is shown.
    void forget(QHeaderView *header);

private:
    bool m_onClick = false;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

} // namespace Platform
