/*
 * Draws one month as a fixed grid under a caption, with Sunday first and a week number beside each
 * row. ShowMonth drives it: it moves CurrentDate to the first of the month, has SetupMonth write
 * the headings, empties the day cells and then calls AddDay once per day. AddDay works from
 * CurrentDate and CurrentRow and colours the day by how many entries fall on it. EntryDates,
 * EntryTexts and IsCentreMonth have to be in place before ShowMonth, since they are read while it
 * runs.
 */
#include "editors/audit_complaint_maint/FrameDate.h"

#include "platform/core/clock.h"
#include "platform/gui/colours.h"
#include "platform/gui/fit.h"
#include "services/Commontrn.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor CentreCaption(0, 128, 128);
const QColor OtherCaption(128, 128, 128);
const QColor FixedCell(212, 208, 200);
constexpr int Columns = 8;
// The heading and six weeks, the most a month can touch: 31 days from a Saturday end on the Monday
// of the sixth row.
constexpr int Rows = 7;

QTableWidgetItem *cellAt(QTableWidget *grid, int row, int column)
{
    QTableWidgetItem *item = grid->item(row, column);
    // Made on first use and then owned by the grid; enabled, but neither selectable nor editable.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, column, item);
    }
    return item;
}

// The cell's colour with a text colour that reads on it.
void colourCell(QTableWidgetItem *item, const QColor &colour)
{
    item->setBackground(colour);
    item->setForeground(Platform::textColourOn(colour));
}

} // namespace

QString EnglishMonthName(int month)
{
    static const char *const names[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
    // The name does not follow the system's language, and a month outside 1 to 12 gives an empty
    // string.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

int CalendarColumn(const QDate &day)
{
    // Qt counts Monday as 1 and Sunday as 7, so Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday
    // 7.
    return day.dayOfWeek() % 7 + 1;
}

// Takes the ISO week of the Monday in the day's row, reached from Sunday by +1 and from Saturday
// by -5, so all days of a row give one number.
int CalendarWeek(const QDate &day)
{
    // The row's Sunday goes with the Monday after it.
    return day.addDays(2 - CalendarColumn(day)).weekNumber();
}

TFrameSingleDate::TFrameSingleDate(QWidget *parent, int cellWidth, int cellHeight) : QFrame(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelDate = new QLabel(this);
    PanelDate->setObjectName(QStringLiteral("PanelDate"));
    PanelDate->setAlignment(Qt::AlignCenter);
    PanelDate->setAutoFillBackground(true);
    QFont bold = PanelDate->font();
    bold.setBold(true);
    PanelDate->setFont(bold);
    PanelDate->setFixedHeight(Platform::designHeight(25, PanelDate->font()));
    layout->addWidget(PanelDate);

    DateGrid = new QTableWidget(Rows, Columns, this);
    DateGrid->setObjectName(QStringLiteral("DateGrid"));
    DateGrid->horizontalHeader()->hide();
    DateGrid->verticalHeader()->hide();
    DateGrid->setSelectionMode(QAbstractItemView::NoSelection);
    DateGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DateGrid->setFocusPolicy(Qt::NoFocus);
    DateGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DateGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DateGrid->horizontalHeader()->setMinimumSectionSize(1);
    DateGrid->verticalHeader()->setMinimumSectionSize(1);
    DateGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DateGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The whole month in view: the grid is as large as its cells.
    const int width = Platform::designWidth(cellWidth, DateGrid->font());
    const int height = Platform::designHeight(cellHeight, DateGrid->font());
    for (int column = 0; column < Columns; ++column)
        DateGrid->setColumnWidth(column, width);
    for (int row = 0; row < Rows; ++row)
        DateGrid->setRowHeight(row, height);
    const int frame = 2 * DateGrid->frameWidth();
    // With cells of 30 by 20 and a frame of 1 this is 8 * 30 + 2 = 242 by 7 * 20 + 2 = 142.
    DateGrid->setFixedSize(Columns * width + frame, Rows * height + frame);
    // The heading row and the week column look fixed, as headings do.
    for (int column = 0; column < Columns; ++column)
        colourCell(cellAt(DateGrid, 0, column), FixedCell);
    for (int row = 1; row < Rows; ++row)
        colourCell(cellAt(DateGrid, row, 0), FixedCell);
    layout->addWidget(DateGrid);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TFrameSingleDate::ShowMonth(const QDate &date)
{
    CurrentDate = QDate(date.year(), date.month(), 1);
    SetupMonth();
    CurrentRow = 1;
    // Days of another month are cleared, so a change of month leaves nothing behind.
    for (int row = 1; row < Rows; ++row) {
        // Only the text goes here: the colour of this column comes from the constructor and is not
        // set again.
        cellAt(DateGrid, row, 0)->setText(QString());
        for (int column = 1; column < Columns; ++column) {
            QTableWidgetItem *item = cellAt(DateGrid, row, column);
            item->setText(QString());
            item->setToolTip(QString());
            item->setBackground(QBrush());
            item->setForeground(QBrush());
        }
    }
    // Taken before the loop, which moves CurrentDate on and leaves it at the first of the next
    // month.
    const int days = CurrentDate.daysInMonth();
    for (int i = 0; i < days; ++i) {
        AddDay();
        CurrentDate = CurrentDate.addDays(1);
    }
}

void TFrameSingleDate::SetupMonth()
{
    PanelDate->setText(EnglishMonthName(CurrentDate.month()) + QLatin1Char(' ') +
                       QString::number(CurrentDate.year()).rightJustified(4, QLatin1Char('0')));
    static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int column = 1; column < Columns; ++column)
        cellAt(DateGrid, 0, column)->setText(QString::fromLatin1(days[column - 1]));
}

void TFrameSingleDate::AddDay()
{
    const int column = CalendarColumn(CurrentDate);
    cellAt(DateGrid, CurrentRow, 0)->setText(QString::number(CalendarWeek(CurrentDate)));

    QTableWidgetItem *cell = cellAt(DateGrid, CurrentRow, column);
    cell->setText(QString::number(CurrentDate.day()));
    QFont font = DateGrid->font();
    font.setBold(false);
    // The colour also counts: free, then one entry, then many. OneEntryColor must therefore differ
    // from FreeColor, or a second entry would replace the first one's hint instead of joining it.
    QColor colour = FreeColor;
    QString hint;
    // Dates are compared as text, so EntryDates must hold them in the form DateToText gives.
    const QString day = DateToText(CurrentDate);
    for (int i = 0; i < EntryDates.size() && i < EntryTexts.size(); ++i) {
        if (EntryDates.at(i) != day)
            continue;
        if (colour == FreeColor) {
            hint = EntryTexts.at(i);
            colour = OneEntryColor;
        } else {
            hint += QStringLiteral("\n\r") + EntryTexts.at(i);
            colour = ManyEntriesColor;
        }
    }
    if (CurrentDate == Platform::Clock::today())
        font.setBold(true);
    Platform::setBackground(PanelDate, IsCentreMonth ? CentreCaption : OtherCaption);
    font.setPointSize(IsCentreMonth ? 12 : 8);
    cell->setFont(font);
    colourCell(cell, colour);
    cell->setToolTip(hint);

    // Saturday closes the row: a month that starts on one has day 1 in row 1, column 7 and day 2
    // in row 2, column 1.
    if (column == 7)
        ++CurrentRow;
}
