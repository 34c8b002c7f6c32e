#pragma once

#include <QString>
#include <functional>

class QTableView;

namespace Platform {

// The selected cells of a table as tab-separated lines in display order (hidden
// rows and columns left out, unselected cells of a row empty), each field
// quoted when it holds a tab, a line break or a leading quote, so a
// spreadsheet pastes it cell for cell.
QString selectedCellsText(const QTableView *view, const std::function<QString(int, int)> &text);

} // namespace Platform
