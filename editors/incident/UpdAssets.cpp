#include "editors/incident/UpdAssets.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "data/RowSnapshot.h"
#include "data/RowStatement.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorFields.h"
#include "forms/base/PageBuild.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/colours.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/wholenumber.h"
#include "services/Commontrn.h"
#include "services/LookupSupport.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>
#include <optional>

TfrmAssets *frmAssets = nullptr;

namespace {

// Read by position: the column order of the table is fixed.
QList<TAssetRow> readAssets(TKAVIQuery &q, const QString &sql, int key)
{
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    q.BindInteger(1, key);
    q.Execute();
    QList<TAssetRow> rows;
    while (q.Fetch()) {
        TAssetRow row;
        row.AssetId = q.ColumnInteger(1);
        row.InsuranceId = q.ColumnInteger(2);
        row.AssetNumber = q.ColumnString(3);
        row.Qty = q.ColumnInteger(4);
        row.Description = q.ColumnString(5);
        row.Serial = q.ColumnString(6);
        row.BarCode = q.ColumnString(7);
        row.RoomNo = q.ColumnString(8);
        row.RandValue = q.ColumnInteger(9);
        rows.append(row);
    }
    q.CloseQuery();
    return rows;
}

// The asset read again under the writer's lock, the way the connection's
// database locks a row (the embedded database's write transaction already
// holds the file). Nothing when it is gone.
std::optional<TAssetRow> lockedAsset(TKAVIQuery &q, int assetId)
{
    const QString sql = q.Conn->Dialect().LockedSelect(
        QStringLiteral("*"), QStringLiteral("M_INSURANCE_ASSETS"), QStringLiteral("ASSET_ID = ?"));
    const QList<TAssetRow> now = readAssets(q, sql, assetId);
    return now.isEmpty() ? std::nullopt : std::optional<TAssetRow>(now.first());
}

} // namespace

TAssetRow MergeAsset(const TAssetRow &asLoaded, const TAssetRow &mine, const TAssetRow &now,
                     QList<KRowSnapshot::Change> *conflicts, bool theirsWin)
{
    TAssetRow merged = mine;
    // The description box gives a stored CR+LF back as a line feed: the
    // user changed it only where it differs from that.
    TAssetRow shown = asLoaded;
    shown.Description.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto field = [&](const char *column, auto member) {
        const bool mineChanged = mine.*member != shown.*member;
        const bool theirsChanged = now.*member != asLoaded.*member;
        if (theirsChanged && (!mineChanged || theirsWin))
            merged.*member = now.*member;
        else if (theirsChanged && now.*member != mine.*member && conflicts)
            conflicts->append({QStringLiteral("M_INSURANCE_ASSETS"), QLatin1String(column),
                               asLoaded.*member, now.*member, mine.*member});
    };
    field("AssetNumber", &TAssetRow::AssetNumber);
    field("Qty", &TAssetRow::Qty);
    field("Description", &TAssetRow::Description);
    field("Serial", &TAssetRow::Serial);
    field("BarCode", &TAssetRow::BarCode);
    field("RoomNo", &TAssetRow::RoomNo);
    field("RandValue", &TAssetRow::RandValue);
    return merged;
}

void SetAssetColumn(TAssetRow &row, const QString &column, const QVariant &value)
{
    const QString c = column.toUpper();
    if (c == QLatin1String("ASSETNUMBER"))
        row.AssetNumber = value.toString();
    else if (c == QLatin1String("QTY"))
        row.Qty = value.toInt();
    else if (c == QLatin1String("DESCRIPTION"))
        row.Description = value.toString();
    else if (c == QLatin1String("SERIAL"))
        row.Serial = value.toString();
    else if (c == QLatin1String("BARCODE"))
        row.BarCode = value.toString();
    else if (c == QLatin1String("ROOMNO"))
        row.RoomNo = value.toString();
    else if (c == QLatin1String("RANDVALUE"))
        row.RandValue = value.toInt();
}

QList<TAssetRow> LoadAssets(int insuranceId)
{
    return readAssets(*DataWrapper->Queries[0],
                      QStringLiteral("SELECT * FROM M_INSURANCE_ASSETS WHERE INSURANCE_ID = ? "),
                      insuranceId);
}

int NextAssetId()
{
    return DataWrapper->Queries[0]->FirstInteger(
               QStringLiteral("SELECT ASSET_ID FROM M_INSURANCE_ASSETS ORDER BY ASSET_ID DESC "),
               {}, 0) +
           1;
}

void WriteAsset(const TAssetRow &row, bool add, const std::optional<TAssetRow> &asLoaded)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    RunRetried(*q.ExecConnection, [&] {
        std::optional<KTransaction> transaction;
        TAssetRow write = row;
        if (!add && asLoaded) {
            transaction.emplace(*q.ExecConnection);
            const std::optional<TAssetRow> now = lockedAsset(q, asLoaded->AssetId);
            if (!now)
                throw KDbError(QStringLiteral("Another user deleted this asset after you opened "
                                              "it, so nothing was saved."));
            QList<KRowSnapshot::Change> conflicts;
            write = MergeAsset(*asLoaded, row, *now, &conflicts);
            if (!conflicts.isEmpty())
                throw KChangedMeanwhile(conflicts);
        }
        // A new asset's id is drawn and its row inserted under one lock, so
        // two workstations adding assets never share an id.
        std::optional<KeyLock> lock;
        if (add)
            lock.emplace(*q.ExecConnection, QStringLiteral("M_INSURANCE_ASSETS"));
        const int assetId = add ? NextAssetId() : row.AssetId;
        KRowStatement statement = add ? KRowStatement::Insert(QStringLiteral("M_INSURANCE_ASSETS"))
                                      : KRowStatement::Update(QStringLiteral("M_INSURANCE_ASSETS"));
        statement.set(QStringLiteral("INSURANCE_ID"), write.InsuranceId)
            .set(QStringLiteral("ASSETNUMBER"), write.AssetNumber)
            .set(QStringLiteral("QTY"), write.Qty)
            .set(QStringLiteral("DESCRIPTION"), write.Description)
            .set(QStringLiteral("SERIAL"), write.Serial)
            .set(QStringLiteral("BARCODE"), write.BarCode)
            .set(QStringLiteral("ROOMNO"), write.RoomNo)
            .set(QStringLiteral("RANDVALUE"), write.RandValue);
        if (add)
            statement.set(QStringLiteral("ASSET_ID"), assetId);
        else
            statement.where(QStringLiteral("ASSET_ID"), assetId);
        q.ExecuteSql(statement.sql(), statement.values());
        q.CloseQuery();
        if (lock)
            lock->Release();
        if (transaction)
            transaction->Commit();
    });
}

void DeleteAsset(int assetId, int insuranceId)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("DELETE FROM M_INSURANCE_ASSETS WHERE ASSET_ID=? AND INSURANCE_ID=? "));
    q.PrepareParams();
    q.BindInteger(1, assetId);
    q.BindInteger(2, insuranceId);
    q.Execute();
    q.CloseQuery();
}

TfrmAssets::TfrmAssets(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmAssets"));
    setWindowTitle(QStringLiteral("Asset Maintenance"));
    setModal(true);
}

void TfrmAssets::EnsureBuilt()
{
    // Made at start-up but built on first use, so the start-up stays quick.
    if (m_panel)
        return;
    auto *layout = new QVBoxLayout(ClientArea());
    auto *box = new QGroupBox(ClientArea());
    m_panel = box;
    layout->addWidget(box);
    auto *boxLayout = new QVBoxLayout(box);
    auto *labels = new QHBoxLayout;
    auto label = [box, labels](const char *name) {
        auto *l = new QLabel(box);
        l->setObjectName(QLatin1String(name));
        labels->addWidget(l);
        return l;
    };
    labels->addStretch();
    LabelType = label("LabelType");
    LabelID = label("LabelID");
    LabelInsuranceID = label("LabelInsuranceID");
    cmdHelp = new QToolButton(box);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setText(QStringLiteral("?"));
    labels->addWidget(cmdHelp);
    boxLayout->addLayout(labels);

    auto *form = new QFormLayout;
    boxLayout->addLayout(form);
    auto edit = [box](const char *name, const char *column) {
        auto *e = new QLineEdit(box);
        e->setObjectName(QLatin1String(name));
        Lookup::limitToColumn(e, column);
        return e;
    };
    auto spin = [box](const char *name) {
        auto *s = new QSpinBox(box);
        s->setObjectName(QLatin1String(name));
        s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        return s;
    };
    EditAssetNumber = edit("EditAssetNumber", "M_INSURANCE_ASSETS.ASSETNUMBER");
    form->addRow(QStringLiteral("Asset Number:"), EditAssetNumber);
    EditQuantity = spin("EditQuantity");
    form->addRow(QStringLiteral("Quantity:"), EditQuantity);
    EditDescription = new QTextEdit(box);
    EditDescription->setObjectName(QStringLiteral("EditDescription"));
    EditDescription->setAcceptRichText(false);
    EditDescription->setTabChangesFocus(true);
    EditorFields::AttachLengthLimit(EditDescription, 250);
    auto *descCaption = new QLabel(QStringLiteral("Description:\n(max 250 Characters)"), box);
    form->addRow(descCaption, EditDescription);
    EditSerialNumber = edit("EditSerialNumber", "M_INSURANCE_ASSETS.SERIAL");
    form->addRow(QStringLiteral("Serial Number:"), EditSerialNumber);
    EditBarCode = edit("EditBarCode", "M_INSURANCE_ASSETS.BARCODE");
    form->addRow(QStringLiteral("Bar Code:"), EditBarCode);
    EditRoomNo = edit("EditRoomNo", "M_INSURANCE_ASSETS.ROOMNO");
    form->addRow(QStringLiteral("Room No:"), EditRoomNo);
    EditRandValue = spin("EditRandValue");
    Platform::refuseFractions(EditRandValue);
    form->addRow(QStringLiteral("Rand Value:"), EditRandValue);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("OK"), ClientArea());
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), ClientArea());
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    Platform::setDefaultButton(this, BitBtn1);

    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAssets::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QToolButton::clicked, this,
            [] { EditorFields::ShowEditorHelp(QStringLiteral("2.TXT")); });
}

void TfrmAssets::BitBtn1Click()
{
    TAssetRow row;
    row.InsuranceId = LabelInsuranceID->text().toInt();
    row.AssetId = LabelID->text().toInt();
    row.AssetNumber = EditAssetNumber->text();
    row.Qty = EditQuantity->value();
    row.Description = EditDescription->toPlainText();
    row.Serial = EditSerialNumber->text();
    row.BarCode = EditBarCode->text();
    row.RoomNo = EditRoomNo->text();
    row.RandValue = EditRandValue->value();
    const bool add = LabelType->text() == QLatin1String("ADD");
    bool written = false;
    std::optional<KChangedMeanwhile> meanwhile;
    Platform::guarded([&] {
        try {
            WriteAsset(row, add, add ? std::nullopt : AsLoaded);
            written = true;
        } catch (const KChangedMeanwhile &refusal) {
            meanwhile = refusal;
        }
    });
    if (meanwhile)
        offerTheirs(*meanwhile, row);
    if (written)
        accept();
}

void TfrmAssets::offerTheirs(const KChangedMeanwhile &refusal, const TAssetRow &mine)
{
    const int answer = Platform::showMessage(
        Platform::MessageKind::Confirmation, windowTitle(),
        refusal.TakeTheirsQuestion(QStringLiteral("asset"), QStringLiteral("OK")),
        Platform::Yes | Platform::No | Platform::Cancel, Platform::Cancel);
    if (answer == Platform::No && AsLoaded) {
        // Theirs seen: the next OK stores this user's over exactly these.
        for (const KRowSnapshot::Change &c : refusal.Changes)
            SetAssetColumn(*AsLoaded, c.Column, c.Now);
        return;
    }
    if (answer != Platform::Yes || !AsLoaded)
        return;
    Platform::guarded([&] {
        const QList<TAssetRow> stored = readAssets(
            *DataWrapper->Queries[0],
            QStringLiteral("SELECT * FROM M_INSURANCE_ASSETS WHERE ASSET_ID = ? "), mine.AssetId);
        if (stored.isEmpty())
            return;
        // Their values where they changed a field, the typing elsewhere; the
        // stored asset is what the next OK compares with.
        const TAssetRow taken = MergeAsset(*AsLoaded, mine, stored.first(), nullptr, true);
        AsLoaded = stored.first();
        const PageBuild::ShowingStoredTexts showing(this);
        EditAssetNumber->setText(taken.AssetNumber);
        EditQuantity->setValue(taken.Qty);
        EditDescription->setPlainText(taken.Description);
        EditSerialNumber->setText(taken.Serial);
        EditBarCode->setText(taken.BarCode);
        EditRoomNo->setText(taken.RoomNo);
        EditRandValue->setValue(taken.RandValue);
    });
}

void TfrmAssets::FormActivate()
{
    EnsureBuilt();
    Platform::setBackground(
        m_panel, PaletteColor(QStringLiteral("BLUE"), GlobalParams ? GlobalParams->ColBlue : 0));
    m_panel->setAutoFillBackground(true);
    SetShortDateFormatYMD();
}

void TfrmAssets::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

int TfrmAssets::exec()
{
    EnsureBuilt();
    return TfrmKBase::exec();
}
