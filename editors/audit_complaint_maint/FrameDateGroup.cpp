/*
 * Shows five consecutive months in one frame and deals the owner's dated entries out to them.
 * ShowMonths steps MonthDate through the five months and calls showIn for each, which copies the
 * matching entries into that month's frame and has it show the month. MonthDate is thus a hidden
 * argument of showIn and must be set before each call.
 */
#include "editors/audit_complaint_maint/FrameDateGroup.h"

#include "editors/audit_complaint_maint/FrameDate.h"
#include "platform/gui/fit.h"
#include "services/Commontrn.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

TFrameSingleDate *makeFrame(QWidget *parent, const char *name, int cellWidth, int cellHeight)
{
    auto *frame = new TFrameSingleDate(parent, cellWidth, cellHeight);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

} // namespace

TFrameGroupDate::TFrameGroupDate(QWidget *parent) : QFrame(parent)
{
    FrameSingleDateCurrentMin2 = makeFrame(this, "FrameSingleDateCurrentMin2", 35, 17);
    FrameSingleDateCurrentMin1 = makeFrame(this, "FrameSingleDateCurrentMin1", 35, 17);
    FrameSingleDateCurrent = makeFrame(this, "FrameSingleDateCurrent", 45, 20);
    FrameSingleDateCurrentPlus1 = makeFrame(this, "FrameSingleDateCurrentPlus1", 35, 17);
    FrameSingleDateCurrentPlus2 = makeFrame(this, "FrameSingleDateCurrentPlus2", 35, 17);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(FrameSingleDateCurrentMin2, 0, 0);
    layout->addWidget(FrameSingleDateCurrentMin1, 0, 1);
    auto *middle = new QHBoxLayout;
    middle->addStretch(1);
    middle->addWidget(FrameSingleDateCurrent);
    middle->addStretch(1);
    layout->addLayout(middle, 1, 0, 1, 2);
    layout->addWidget(FrameSingleDateCurrentPlus1, 2, 0);
    layout->addWidget(FrameSingleDateCurrentPlus2, 2, 1);
    Platform::resizeToDesign(this, 581, 486);
}

void TFrameGroupDate::showIn(TFrameSingleDate *frame, bool centre)
{
    frame->IsCentreMonth = centre;
    frame->EntryDates.clear();
    frame->EntryTexts.clear();
    // Entries are matched on their first seven characters, so 2024/03/15 belongs to 2024/03. This
    // relies on DateToText giving the same yyyy/mm/dd form as the entries.
    const QString month = DateToText(MonthDate).left(7);
    // The shorter list sets the limit, so a date without a text is left out.
    for (int i = 0; i < EntryDates.size() && i < EntryTexts.size(); ++i) {
        if (EntryDates.at(i).left(7) == month) {
            frame->EntryDates.append(EntryDates.at(i));
            frame->EntryTexts.append(EntryTexts.at(i));
        }
    }
    frame->ShowMonth(MonthDate);
}

void TFrameGroupDate::ShowMonths(const QDate &date)
{
    // addMonths crosses a year end by itself: 2024/01/20 gives 2024/02 and 2024/03 after it,
    // 2023/12 and 2023/11 before it. MonthDate ends at the earliest month, not at the centre.
    const QDate first(date.year(), date.month(), 1);
    MonthDate = first;
    showIn(FrameSingleDateCurrent, true);
    MonthDate = first.addMonths(1);
    showIn(FrameSingleDateCurrentPlus1, false);
    MonthDate = first.addMonths(2);
    showIn(FrameSingleDateCurrentPlus2, false);
    MonthDate = first.addMonths(-1);
    showIn(FrameSingleDateCurrentMin1, false);
    MonthDate = first.addMonths(-2);
    showIn(FrameSingleDateCurrentMin2, false);
}
