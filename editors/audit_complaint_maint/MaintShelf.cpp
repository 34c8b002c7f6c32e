/*
 * Lists the items due for maintenance and creates a job for the one selected. The widgets are made
 * by Build only when needed; each showing then fills the grid through ListItems. The button reads
 * the item's id back from the grid, has the job created and lists again. The grid holds the only
 * copy of the items here, so column 0 must stay the item id.
 */
#include "editors/audit_complaint_maint/MaintShelf.h"

#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"
#include "services/MaintenanceDue.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmMaintShelf *frmMaintShelf = nullptr;

TfrmMaintShelf::TfrmMaintShelf(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmMaintShelf"));
    setWindowTitle(QStringLiteral("Maintenance Inteval"));
    // Until Build has run the grid and button pointers are null, so code that touches them must
    // come after it.
    BuildWhenNeeded([this] { Build(); });
}

void TfrmMaintShelf::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    ProfGrid1 =
        Lookup::makeGrid(ClientArea(), QStringLiteral("ProfGrid1"),
                         {QStringLiteral("Item ID"), QStringLiteral("Item Description"),
                          QStringLiteral("Service Commence"), QStringLiteral("Days Overdue"),
                          QStringLiteral("Last Maintained"), QStringLiteral("Interval"),
                          QStringLiteral("Interval Date"), QStringLiteral("Open Events")});
    // One width for each of the eight headings above, in the same order; a new column needs an
    // entry in both and in the row ListItems appends.
    Platform::setDesignColumnWidths(ProfGrid1, {50, 150, 100, 84, 94, 60, 80, 70});
    layout->addWidget(ProfGrid1, 1);

    auto *bottom = new QHBoxLayout;
    Button1 = Lookup::makeButton(ClientArea(), QStringLiteral("Button1"),
                                 QStringLiteral("Create Maintenance Event from selected record"));
    BitBtn1 = Lookup::makeButton(ClientArea(), QStringLiteral("BitBtn1"), QStringLiteral("Cancel"));
    bottom->addWidget(Button1);
    bottom->addStretch(1);
    bottom->addWidget(BitBtn1);
    layout->addLayout(bottom);
    Platform::resizeToDesign(this, 820, 420);

    connect(Button1, &QPushButton::clicked, this, &TfrmMaintShelf::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMaintShelf::FormShow()
{
    TfrmKBase::FormShow();
    Platform::guarded([this] { ListItems(); });
}

void TfrmMaintShelf::ListItems()
{
    // ListItems is public and may be called before the first showing, when ProfGrid1 would still
    // be null.
    EnsureBuilt();
    Lookup::clearGrid(ProfGrid1);
    for (const TMaintenanceDueItem &item : MaintenanceItemsDue(Platform::Clock::now())) {
        // Numbers stay numbers, so a click on their heading sorts them as such.
        Lookup::appendRow(ProfGrid1, {item.ItemID, item.ItemDesc, item.ServiceCommence,
                                      item.DaysOverdue, item.LastMaintained,
                                      QString::number(item.Interval) + QStringLiteral(" days"),
                                      item.IntervalDate, item.OpenEvents});
    }
    Lookup::finishFill(ProfGrid1);
    ApplyGridColours(ProfGrid1, true);
}

void TfrmMaintShelf::Button1Click()
{
    const int row = ProfGrid1->currentRow();
    // With no current cell, as in an empty grid, Qt gives row -1.
    if (row < 0 || row >= ProfGrid1->rowCount()) {
        Platform::showMessage(Platform::MessageKind::Warning, windowTitle(),
                              QStringLiteral("No item is selected."));
        return;
    }
    // The id is read from the row itself, so the choice stays right after the user sorts the grid.
    const int itemId = Lookup::cellText(ProfGrid1, row, 0).toInt();
    // Whether to ask is decided from the stored jobs, not from the list's
    // "Open Events", which another workstation may have made stale.
    Platform::guarded([&] { CreateDueMaintenanceJob(itemId); });
    // A guard of its own, so the list is refreshed even when creating the job failed.
    Platform::guarded([this] { ListItems(); });
}
