/*
 * Lets the user pick one row of M_ITEM_MASTER, optionally narrowed by a text found in one of three
 * columns. Each showing resets the results and the filter and lists the whole table; after that
 * the list changes only when the filter is applied. OK copies the selected row into the public Sel
 * fields and accepts, while the ways of cancelling all end in BitBtn2Click, which clears those
 * fields and rejects. The listing runs on the shared Queries[0], so a caller must not be reading
 * rows from it when the dialog opens.
 */
#include "services/GetMasterItem.h"

#include "data/DataMod.h"
#include "data/TypedFilter.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmGetMasterItem *frmGetMasterItem = nullptr;

TfrmGetMasterItem::TfrmGetMasterItem(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmGetMasterItem"));
    setWindowTitle(QStringLiteral("Select Master Item"));
    BuildWhenNeeded([this] { Build(); });
}

void TfrmGetMasterItem::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());

    GroupFilter = new QGroupBox(QStringLiteral("Filter"), ClientArea());
    GroupFilter->setObjectName(QStringLiteral("GroupFilter"));
    auto *filter = new QHBoxLayout(GroupFilter);
    RadioDescription = new QRadioButton(QStringLiteral("Description"), GroupFilter);
    RadioDescription->setObjectName(QStringLiteral("RadioDescription"));
    RadioDescription->setChecked(true);
    RadioPin = new QRadioButton(QStringLiteral("Pin No"), GroupFilter);
    RadioPin->setObjectName(QStringLiteral("RadioPin"));
    RadioCost = new QRadioButton(QStringLiteral("Cost Centre"), GroupFilter);
    RadioCost->setObjectName(QStringLiteral("RadioCost"));
    EditFilter = new QLineEdit(GroupFilter);
    EditFilter->setObjectName(QStringLiteral("EditFilter"));
    // The widest of the three columns the filter is matched against.
    Lookup::limitToColumn(EditFilter, "M_ITEM_MASTER.ItemDesc");
    Button1 = new QPushButton(QStringLiteral("Apply Filter"), GroupFilter);
    Button1->setObjectName(QStringLiteral("Button1"));
    // A push button in a dialog is auto-default unless told otherwise and would take over as
    // default button when focused; OK is to keep that role.
    Button1->setAutoDefault(false);
    filter->addWidget(RadioDescription);
    filter->addWidget(RadioPin);
    filter->addWidget(RadioCost);
    filter->addWidget(EditFilter, 1);
    filter->addWidget(Button1);
    layout->addWidget(GroupFilter);

    ItemGrid = Lookup::makeGrid(ClientArea(), QStringLiteral("ItemGrid"),
                                {QStringLiteral("ID"), QStringLiteral("Description"),
                                 QStringLiteral("PIN Number"), QStringLiteral("Cost Centre 1"),
                                 QStringLiteral("Item Value")});
    Platform::setDesignColumnWidth(ItemGrid, 1, 220);
    layout->addWidget(ItemGrid, 1);

    // Both pointers are passed by reference and set here, so the strip, the default button and the
    // connects must come after it.
    Lookup::makeOkCancel(ClientArea(), BitBtn1, BitBtn2);
    layout->addLayout(Lookup::buttonStrip(ClientArea(), nullptr, {BitBtn1, BitBtn2}));
    Platform::resizeToDesign(this, 640, 420);
    Platform::setDefaultButton(this, BitBtn1);
    Platform::searchOnEnter(EditFilter, Button1);
    Lookup::finderKeys(this, EditFilter, ItemGrid, [this] { BitBtn1Click(); });

    connect(Button1, &QPushButton::clicked, this, &TfrmGetMasterItem::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmGetMasterItem::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmGetMasterItem::BitBtn2Click);
}

void TfrmGetMasterItem::FormShow()
{
    TfrmKBase::FormShow();
    // A choice of an earlier showing is never handed back again.
    clearResults();
    // The filter is reset before the fill because FillItemGrid reads the radio buttons and the
    // text; the other order would list by the filter of the last showing.
    RadioDescription->setChecked(true);
    EditFilter->clear();
    Platform::guarded([this] { FillItemGrid(); });
}

void TfrmGetMasterItem::FillItemGrid()
{
    Lookup::clearGrid(ItemGrid);
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    QString sql = QStringLiteral("SELECT * FROM M_ITEM_MASTER ");
    // The text is used as typed, without trimming, so a single blank already counts as a filter.
    const QString text = EditFilter->text();
    if (!text.isEmpty()) {
        // Description is the fallback branch, so a radio button added later needs its own test
        // here or it would filter on ItemDesc.
        if (RadioPin->isChecked())
            sql += QStringLiteral(" WHERE ") + TypedFilter::likeClause(QStringLiteral("PINNumber"));
        else if (RadioCost->isChecked())
            sql +=
                QStringLiteral(" WHERE ") + TypedFilter::likeClause(QStringLiteral("CostCentre1"));
        else
            sql += QStringLiteral(" WHERE ") + TypedFilter::likeClause(QStringLiteral("ItemDesc"));
    }
    q.SetSQLText(sql);
    q.PrepareParams();
    if (!text.isEmpty())
        q.BindString(1, TypedFilter::containsPattern(text));
    q.Execute();
    while (q.Fetch()) {
        // SELECT * is read by position: 1 to 4 and 10 must remain the ID, description, PIN number,
        // cost centre and value of the table. Numbers are passed as integers so that sorting puts
        // 9 before 10.
        Lookup::appendRow(ItemGrid, {q.ColumnInteger(1), q.ColumnString(2), q.ColumnString(3),
                                     q.ColumnString(4), q.ColumnInteger(10)});
    }
    // This must run before the selection mode is set, since it would otherwise bring back the
    // selection of several rows.
    ApplyGridColours(ItemGrid, true);
    // The colour scheme allows several rows; a choice is one item.
    ItemGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    Lookup::finishFill(ItemGrid);
    // Like the grid it replaces, the list starts on its first item.
    if (ItemGrid->rowCount() > 0)
        ItemGrid->setCurrentCell(0, 0);
}

void TfrmGetMasterItem::Button1Click()
{
    Platform::guarded([this] { FillItemGrid(); });
}

void TfrmGetMasterItem::BitBtn1Click()
{
    // An empty list has no item to take: OK is then Cancel.
    if (ItemGrid->rowCount() == 0) {
        BitBtn2Click();
        return;
    }
    const int row = ItemGrid->currentRow();
    if (row < 0 || row >= ItemGrid->rowCount()) {
        Platform::showMessage(Platform::MessageKind::Warning, windowTitle(),
                              QStringLiteral("Nothing was selected."));
        return;
    }
    // The cells are read from the row as now displayed, so the choice stays right after the user
    // has sorted the grid by a heading.
    SelItemID = Lookup::cellText(ItemGrid, row, 0).toInt();
    SelItemDesc = Lookup::cellText(ItemGrid, row, 1);
    SelPINNumber = Lookup::cellText(ItemGrid, row, 2);
    accept();
}

// It calls done() and not reject(), because reject() is overridden to call this method and the two
// would call each other without end.
void TfrmGetMasterItem::BitBtn2Click()
{
    clearResults();
    done(QDialog::Rejected);
}

void TfrmGetMasterItem::reject()
{
    BitBtn2Click();
}

void TfrmGetMasterItem::clearResults()
{
    SelItemID = 0;
    SelPINNumber = QString(QLatin1String(""));
    SelItemDesc = QString(QLatin1String(""));
}
