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

// An OK whose outcome was not known: the asset as typed, with its id, and the
// fields as the dialog showed them then; it wrote the fields that differ.
struct TAssetWrite
{
    TAssetRow Typed;
    TAssetRow Shown;
};

// The asset rows of one event in the order the database returns them.
QList<TAssetRow> LoadAssets(int insuranceId);
// A new asset's id, drawn under lock (which the row's INSERT runs under):
// one more than the largest of the whole table (1 for none), on a cluster
// node the next number of the node's own share.
int NextAssetId(const KeyLock &lock);
// Stores a new asset or changes one, in a transaction whose outcome is
// looked for when the answer to its COMMIT is lost (KDbError::NotStored,
// KDbError::OutcomeUnknown). Returns the asset's id.
// A change given the asset as it was loaded and the fields as they showed
// it (atLoad) writes only the fields the user changed since, keeps what
// another workstation changed in the others, and is refused
// (KChangedMeanwhile, or KDbError when the asset is gone) where both changed
// a field or it was deleted: nothing is written then. An event whose main
// row is gone gets no asset (KEventGone).
// unknownAdd, for an Add: in, an earlier Add of the same dialog whose
// outcome was not known, which is changed instead where it turns out
// stored; out, the asset this Add inserts (its id drawn), kept by the
// caller while its outcome is not known.
// unknownWrites: in, the changes of earlier OKs of the same dialog whose
// outcome was not known: a stored value equal to what one of them wrote is
// this user's, never another user's change; out, this change added to them
// (kept by the caller while its outcome is not known).
int WriteAsset(const TAssetRow &row, bool add, const std::optional<TAssetRow> &asLoaded = {},
               const std::optional<TAssetRow> &atLoad = {},
               std::optional<TAssetRow> *unknownAdd = nullptr,
               QList<TAssetWrite> *unknownWrites = nullptr);
// What the dialog holds after a change was refused and the user took
// theirs: the stored asset (now) where another workstation changed a field,
// what the user typed (mine) elsewhere. conflicts, when given, gets the
// fields both changed to different values: changed by mine against atLoad,
// by theirs against asLoaded.
TAssetRow MergeAsset(const TAssetRow &asLoaded, const TAssetRow &atLoad, const TAssetRow &mine,
                     const TAssetRow &now, QList<KRowSnapshot::Change> *conflicts);
// Sets the field of row that column (as a change names it) holds.
void SetAssetColumn(TAssetRow &row, const QString &column, const QVariant &value);
// Removes one asset of the event, in a transaction whose lost COMMIT answer
// is looked for as WriteAsset's is.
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
    // What the fields held when the dialog was shown: a field differing from
    // it is the user's change, the only kind OK writes.
    std::optional<TAssetRow> AtLoad;

    void BitBtn1Click();
    void FormActivate();
    // How messages name the asset's columns: by their fields' captions.
    KRowSnapshot::Captions FieldCaptions() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    // The refusal of OK: the fields both changed, with their values on offer.
    void offerTheirs(const KChangedMeanwhile &refusal, const TAssetRow &mine);
    // The asset as the fields hold it now.
    TAssetRow typedRow() const;

    // The asset an OK of this Add inserted whose save did not end as saved
    // (its COMMIT answer lost): the next OK changes it where it turns out
    // stored, so it is never stored twice.
    std::optional<TAssetRow> m_unknownAdd;
    // The changes OK wrote whose outcome was not known: what they stored is
    // this user's own at the next OK.
    QList<TAssetWrite> m_unknownWrites;

    QWidget *m_panel = nullptr;
};

extern TfrmAssets *frmAssets;
