#pragma once

#include <QDate>
#include <QFrame>
#include <QStringList>

class TFrameSingleDate;

// Five months around a centre month: two before (top), the centre (middle,
// larger), two after (bottom). The owner fills EntryDates and EntryTexts,
// then calls ShowMonths; each month frame gets the entries of its month.
class TFrameGroupDate : public QFrame
{
    Q_OBJECT
public:
    explicit TFrameGroupDate(QWidget *parent = nullptr);

    TFrameSingleDate *FrameSingleDateCurrentMin2;
    TFrameSingleDate *FrameSingleDateCurrentMin1;
    TFrameSingleDate *FrameSingleDateCurrent;
    TFrameSingleDate *FrameSingleDateCurrentPlus1;
    TFrameSingleDate *FrameSingleDateCurrentPlus2;

    QDate MonthDate;
    QStringList EntryDates;
    QStringList EntryTexts;

    void ShowMonths(const QDate &date);

private:
    void showIn(TFrameSingleDate *frame, bool centre);
};
