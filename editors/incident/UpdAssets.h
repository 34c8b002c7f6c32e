#pragma once

#include "data/RowSnapshot.h"
#include "forms/base/kBase.h"

#include <optional>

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
// A change given the asset as it was loaded keeps what another workstation
// changed since in fields this user left, and is refused (KChangedMeanwhile,
// or KDbError when the asset is gone) where both changed a field or it was
// deleted: nothing is written then.
void WriteAsset(const TAssetRow &row, bool add, const std::optional<TAssetRow> &asLoaded = {});
// What a change of an asset writes given the asset as loaded, as typed (mine)
// and as stored now: a field only the other workstation changed keeps their
// value; one both changed to different values is a conflict (or, with
// theirsWin, takes theirs).
TAssetRow MergeAsset(const TAssetRow &asLoaded, const TAssetRow &mine, const TAssetRow &now,
                     QList<KRowSnapshot::Change> *conflicts, bool theirsWin = false);
// Sets the field of row that column (as a change names it) holds.
void SetAssetColumn(TAssetRow &row, const QString &column, const QVariant &value);
// Removes one asset of the event.
void DeleteAsset(int assetId, int insuranceId);

// "Asset Maintenance": edits one asset of a theft/loss event. The editor
// fills the three labels and the fields before showing it; OK writes at once.
class TfrmAssets : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmAssets(QWidget *parent = nullptr);

    // The fields exist once this has run; the editor runs it before filling them.
    void EnsureBuilt();
    int exec() override;

    QLineEdit *EditAssetNumber = nullptr;
    QSpinBox *EditQuantity = nullptr;
    QTextEdit *EditDescription = nullptr;
    QLineEdit *EditSerialNumber = nullptr;
    QLineEdit *EditBarCode = nullptr;
    QLineEdit *EditRoomNo = nullptr;
    QSpinBox *EditRandValue = nullptr;
    QLabel *LabelType = nullptr; // "ADD" or "UPDATE"
    QLabel *LabelID = nullptr;   // the asset id, "0" for a new one
    QLabel *LabelInsuranceID = nullptr;
    QPushButton *BitBtn1 = nullptr; // OK
    QPushButton *BitBtn2 = nullptr; // Cancel
    QToolButton *cmdHelp = nullptr;
    // For "UPDATE": the asset as the editor's list loaded it.
    std::optional<TAssetRow> AsLoaded;

    void BitBtn1Click();
    void FormActivate();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The refusal of OK: the fields both changed, with their values on offer.
    void offerTheirs(const KChangedMeanwhile &refusal, const TAssetRow &mine);

    QWidget *m_panel = nullptr;
};

extern TfrmAssets *frmAssets;
