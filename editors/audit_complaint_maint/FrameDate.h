#pragma once

#include <QColor>
#include <QDate>
#include <QFrame>
#include <QStringList>

class QLabel;
class QTableWidget;

// One month on a calendar grid: row 0 the weekday names (Sunday first),
// column 0 the week numbers, rows 1 to 6 the days. Each day is coloured
// by how many entries fall on it and shows their texts as its hint.
class TFrameSingleDate : public QFrame
{
    Q_OBJECT
public:
    // cellWidth x cellHeight: the design size of a day cell.
    explicit TFrameSingleDate(QWidget *parent = nullptr, int cellWidth = 35, int cellHeight = 17);

    QLabel *PanelDate;
    QTableWidget *DateGrid;

    QDate CurrentDate;
    int CurrentRow = 1;
    bool IsCentreMonth = false;
    // One "yyyy/mm/dd" date per entry, its text at the same index.
    QStringList EntryDates;
    QStringList EntryTexts;

    const QColor FreeColor = QColor(192, 220, 192);
    const QColor OneEntryColor = QColor(0, 255, 128);
    const QColor ManyEntriesColor = QColor(255, 136, 136);

    // The month that holds date, with the entries now in the lists.
    void ShowMonth(const QDate &date);

private:
    void SetupMonth();
    void AddDay();
};

// English month name ("January") whatever the locale.
QString EnglishMonthName(int month);
// The grid column of a day: Sunday 1 to Saturday 7.
int CalendarColumn(const QDate &day);
// The number of the calendar's week (Sunday to Saturday) that holds day: the
// ISO number of the week's Monday, so every row has a number of its own and
// it is the ISO one of six of its seven days.
int CalendarWeek(const QDate &day);
