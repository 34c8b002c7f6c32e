#pragma once

#include "forms/base/kBase.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The choice of a maintained item (M_ITEM_MASTER), filtered on its
// description, PIN number or cost centre. Callers show it modally and, when it
// returns Accepted, read SelItemID, SelPINNumber and SelItemDesc. Every showing
// starts with them cleared; Cancel leaves them cleared.
class TfrmGetMasterItem : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmGetMasterItem(QWidget *parent = nullptr);

    int SelItemID = 0;
    QString SelPINNumber;
    QString SelItemDesc;

    QGroupBox *GroupFilter;
    QRadioButton *RadioDescription;
    QRadioButton *RadioPin;
    QRadioButton *RadioCost;
    QLineEdit *EditFilter;
    QPushButton *Button1;
    QTableWidget *ItemGrid;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void FillItemGrid();
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void reject() override; // Esc and the window's close are Cancel

protected:
    void FormShow() override;

private:
    // The controls, built when first needed.
    void Build();
    void clearResults();
};

extern TfrmGetMasterItem *frmGetMasterItem;
