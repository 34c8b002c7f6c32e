#pragma once

#include "forms/base/kBase.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class QToolButton;

// One asset of a theft/loss event, as the dialog writes it.
struct TAssetRow
{
    int AssetId = 0;
    int InsuranceId = 0;
    QString AssetNumber;
    int Qty = 0;
    QString Description;
    QString Serial;
    QString BarCode;
    QString RoomNo;
    int RandValue = 0;
};

// The asset rows of one event in the order the database returns them.
QList<TAssetRow> LoadAssets(int insuranceId);
// The next asset id: one more than the largest of the whole table, 1 for none.
int NextAssetId();
// Stores a new asset (AssetId is taken from NextAssetId) or changes one.
void WriteAsset(const TAssetRow &row, bool add);
// Removes one asset of the event.
void DeleteAsset(int assetId, int insuranceId);

// "Asset Maintenance": edits one asset of a theft/loss event. The editor
// fills the three labels and the fields before showing it; OK writes at once.
class TfrmAssets : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmAssets(QWidget *parent = nullptr);

    QLineEdit *EditAssetNumber;
    QSpinBox *EditQuantity;
    QTextEdit *EditDescription;
    QLineEdit *EditSerialNumber;
    QLineEdit *EditBarCode;
    QLineEdit *EditRoomNo;
    QSpinBox *EditRandValue;
    QLabel *LabelType; // "ADD" or "UPDATE"
    QLabel *LabelID;   // the asset id, "0" for a new one
    QLabel *LabelInsuranceID;
    QPushButton *BitBtn1; // OK
    QPushButton *BitBtn2; // Cancel
    QToolButton *cmdHelp;

    void BitBtn1Click();
    void FormActivate();

protected:
    void changeEvent(QEvent *event) override;

private:
    QWidget *m_panel;
};

extern TfrmAssets *frmAssets;
