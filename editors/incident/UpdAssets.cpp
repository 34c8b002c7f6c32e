#include "editors/incident/UpdAssets.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "data/RowSnapshot.h"
#include "data/RowStatement.h"
#include "data/kGlobalVariables.h"
#include "editors/EditorFields.h"
#include "editors/EventEditor.h"
#include "forms/base/PageBuild.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/colours.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/wholenumber.h"
#include "services/Commontrn.h"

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
#include <type_traits>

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

// The event's main row locked for the rest of the asset write: a save of
// the event, which stores the total of its assets, holds it too, so the two
// never overlap and the total is that of the assets stored when it commits.
// False when the row is gone (deleted outside the program).
bool lockEvent(TKAVIQuery &q, int insuranceId)
{
    q.CloseQuery();
    q.SetSQLText(q.Conn->Dialect().LockedSelect(QStringLiteral("INSURANCE_ID"),
                                                QStringLiteral("M_INSURANCE1"),
                                                QStringLiteral("INSURANCE_ID = ?")));
    q.PrepareParams();
    q.BindInteger(1, insuranceId);
    q.Execute();
    const bool found = q.Fetch();
    q.CloseQuery();
    return found;
}

// Each field of an asset with the column it is stored in.
template <class Each> void forEachField(Each &&each)
{
    each("AssetNumber", &TAssetRow::AssetNumber);
    each("Qty", &TAssetRow::Qty);
    each("Description", &TAssetRow::Description);
    each("Serial", &TAssetRow::Serial);
    each("BarCode", &TAssetRow::BarCode);
    each("RoomNo", &TAssetRow::RoomNo);
    each("RandValue", &TAssetRow::RandValue);
}

// The description box gives a stored CR+LF back as a line feed: texts that
// differ only so are one value to the user.
QString asShown(const QString &text)
{
    return QString(text)
        .replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
int asShown(int value)
{
    return value;
}

// A text as a read gives it back: without its trailing blanks.
QString asRead(QString text)
{
    while (!text.isEmpty() && text.back().unicode() <= ' ')
        text.chop(1);
    return text;
}

int asRead(int value)
{
    return value;
}

// A stored value that is what was typed, as a read gives it back.
template <class T> bool storedAsTyped(const T &stored, const T &typed)
{
    return asShown(asRead(stored)) == asShown(asRead(typed));
}

// A field the user changed: the dialog holds something other than it showed.
template <class T> bool typedOver(const T &atLoad, const T &mine)
{
    return asShown(atLoad) != asShown(mine);
}

// The fields as the dialog shows row, for a change without what it showed.
TAssetRow shownRow(const TAssetRow &row)
{
    TAssetRow shown = row;
    shown.Description = asShown(row.Description);
    return shown;
}

// Where a field of the stored asset (now) holds what one of the user's
// writes not known to be stored wrote, it is the user's own: loaded and
// shown take it, as after a save, so it is no change of another user's and
// a field typed since is still the user's change.
void adoptOwnWrites(const QList<TAssetWrite> &writes, const TAssetRow &now, TAssetRow &loaded,
                    TAssetRow &shown)
{
    forEachField([&](const char *, auto member) {
        for (qsizetype i = writes.size() - 1; i >= 0; --i) {
            const TAssetWrite &w = writes.at(i);
            if (w.Typed.AssetId != now.AssetId || !typedOver(w.Shown.*member, w.Typed.*member) ||
                !storedAsTyped(now.*member, w.Typed.*member))
                continue;
            loaded.*member = now.*member;
            shown.*member = w.Typed.*member;
            return;
        }
    });
}

// Whether stored is the asset an Add not known to be stored inserted, maybe
// changed since by writes not known either.
bool isUnknownAdd(const TAssetRow &stored, const TAssetRow &earlier,
                  const QList<TAssetWrite> &writes)
{
    if (stored.InsuranceId != earlier.InsuranceId)
        return false;
    if (stored.AssetNumber == asRead(earlier.AssetNumber))
        return true;
    for (const TAssetWrite &w : writes)
        if (w.Typed.AssetId == earlier.AssetId && stored.AssetNumber == asRead(w.Typed.AssetNumber))
            return true;
    return false;
}

} // namespace

TAssetRow MergeAsset(const TAssetRow &asLoaded, const TAssetRow &atLoad, const TAssetRow &mine,
                     const TAssetRow &now, QList<KRowSnapshot::Change> *conflicts)
{
    TAssetRow merged = mine;
    forEachField([&](const char *column, auto member) {
        const bool mineChanged = typedOver(atLoad.*member, mine.*member);
        const bool theirsChanged = now.*member != asLoaded.*member;
        if (!theirsChanged)
            return;
        if (mineChanged && asShown(now.*member) != asShown(mine.*member) && conflicts)
            conflicts->append({QStringLiteral("M_INSURANCE_ASSETS"), QLatin1String(column),
                               asLoaded.*member, now.*member, mine.*member});
        merged.*member = now.*member;
    });
    return merged;
}

void SetAssetColumn(TAssetRow &row, const QString &column, const QVariant &value)
{
    forEachField([&](const char *name, auto member) {
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
            return;
        if constexpr (std::is_same_v<std::decay_t<decltype(row.*member)>, int>)
            row.*member = value.toInt();
        else
            row.*member = value.toString();
    });
}

QList<TAssetRow> LoadAssets(int insuranceId)
{
    return readAssets(*DataWrapper->Queries[0],
                      QStringLiteral("SELECT * FROM M_INSURANCE_ASSETS WHERE INSURANCE_ID = ? "),
                      insuranceId);
}

int NextAssetId(const KeyLock &lock)
{
    return lock.Next(DataWrapper->Queries[0]->FirstInteger(
        QStringLiteral("SELECT ASSET_ID FROM M_INSURANCE_ASSETS ORDER BY ASSET_ID DESC "), {}, 0));
}

int WriteAsset(const TAssetRow &row, bool add, const std::optional<TAssetRow> &asLoaded,
               const std::optional<TAssetRow> &atLoad, std::optional<TAssetRow> *unknownAdd,
               QList<TAssetWrite> *unknownWrites)
{
    const QList<TAssetWrite> earlierWrites = unknownWrites ? *unknownWrites : QList<TAssetWrite>();
    TKAVIQuery &q = *DataWrapper->Queries[0];
    TKAVIConnection &connection = *q.ExecConnection;
    const QString table = QStringLiteral("M_INSURANCE_ASSETS");
    int assetId = row.AssetId;
    RunRetried(connection, [&] {
        // The earlier OK's asset is looked for before the transaction begins,
        // on a new connection: a cluster node waits there for what it has
        // still to apply (it does not inside a transaction, nor on a
        // connection that has written), so the locked read below sees it.
        if (add && unknownAdd && *unknownAdd)
            EarlierWriteStored(connection,
                               {{table, {QStringLiteral("ASSET_ID")}, {(*unknownAdd)->AssetId}}});
        KTransaction transaction(connection);
        // An asset of an event that is gone would belong to nothing.
        if (!lockEvent(q, row.InsuranceId))
            throw KEventGone();
        std::optional<TAssetRow> loaded = add ? std::nullopt : asLoaded;
        std::optional<TAssetRow> shown = atLoad;
        bool insert = add;
        assetId = row.AssetId;
        if (add && unknownAdd && *unknownAdd) {
            // The earlier OK may have stored it: the locked read waits for a
            // COMMIT the server still holds. Found, this OK changes it.
            const TAssetRow &earlier = **unknownAdd;
            const std::optional<TAssetRow> stored = lockedAsset(q, earlier.AssetId);
            if (stored && isUnknownAdd(*stored, earlier, earlierWrites)) {
                insert = false;
                loaded = shown = earlier;
                assetId = earlier.AssetId;
            }
        }
        KRowStatement statement =
            insert ? KRowStatement::Insert(table) : KRowStatement::Update(table);
        KCommitWitness witness{table, {QStringLiteral("ASSET_ID")}, {}};
        if (insert) {
            // Drawn and inserted under one lock, held until the COMMIT, so two
            // workstations adding assets never share an id.
            const KeyLock lock(connection, table);
            assetId = NextAssetId(lock);
            statement.set(QStringLiteral("INSURANCE_ID"), row.InsuranceId);
            forEachField([&](const char *column, auto member) {
                statement.set(QLatin1String(column), row.*member);
            });
            statement.set(QStringLiteral("ASSET_ID"), assetId);
            if (unknownAdd) {
                TAssetRow inserted = row;
                inserted.AssetId = assetId;
                *unknownAdd = inserted;
            }
            // The new row with what only this OK put there; nothing but a
            // user who saw it listed deletes an asset.
            for (const char *column :
                 {"INSURANCE_ID", "AssetNumber", "Qty", "Serial", "BarCode", "RoomNo", "RandValue"})
                witness.Columns << QLatin1String(column);
        } else if (loaded) {
            const std::optional<TAssetRow> now = lockedAsset(q, assetId);
            if (!now)
                throw KDbError(QStringLiteral("Another user deleted this asset after you opened "
                                              "it, so nothing was saved."));
            TAssetRow base = shown ? *shown : shownRow(*loaded);
            adoptOwnWrites(earlierWrites, *now, *loaded, base);
            QList<KRowSnapshot::Change> conflicts;
            MergeAsset(*loaded, base, row, *now, &conflicts);
            if (!conflicts.isEmpty())
                throw KChangedMeanwhile(conflicts);
            // Only the fields the user changed: the others keep what is
            // stored, byte for byte, whatever the fields could show of it.
            forEachField([&](const char *column, auto member) {
                if (typedOver(base.*member, row.*member)) {
                    statement.set(QLatin1String(column), row.*member);
                    witness.Columns << QLatin1String(column);
                }
            });
            if (unknownWrites) {
                TAssetRow typed = row;
                typed.AssetId = assetId;
                *unknownWrites = earlierWrites;
                unknownWrites->append({typed, base});
            }
        } else {
            statement.set(QStringLiteral("INSURANCE_ID"), row.InsuranceId);
            forEachField([&](const char *column, auto member) {
                statement.set(QLatin1String(column), row.*member);
            });
            witness.Columns << statement.columns();
        }
        if (statement.columns().isEmpty())
            return; // nothing changed
        if (!insert)
            statement.where(QStringLiteral("ASSET_ID"), assetId);
        q.ExecuteSql(statement.sql(), statement.values());
        q.CloseQuery();
        witness.Values = {assetId};
        for (qsizetype i = 1; i < witness.Columns.size(); ++i)
            witness.Values << statement.value(witness.Columns.at(i));
        connection.AddCommitWitness(witness);
        transaction.Commit();
    });
    return assetId;
}

void DeleteAsset(int assetId, int insuranceId)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    TKAVIConnection &connection = *q.ExecConnection;
    RunRetried(connection, [&] {
        KTransaction transaction(connection);
        lockEvent(q, insuranceId);
        q.CloseQuery();
        q.SetSQLText(
            QStringLiteral("DELETE FROM M_INSURANCE_ASSETS WHERE ASSET_ID=? AND INSURANCE_ID=? "));
        q.PrepareParams();
        q.BindInteger(1, assetId);
        q.BindInteger(2, insuranceId);
        q.Execute();
        q.CloseQuery();
        KCommitWitness gone{QStringLiteral("M_INSURANCE_ASSETS"),
                            {QStringLiteral("ASSET_ID"), QStringLiteral("INSURANCE_ID")},
                            {assetId, insuranceId}};
        gone.Gone = true;
        connection.AddCommitWitness(gone);
        transaction.Commit();
    });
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
        // The column's width limits typing only: a longer stored text is shown whole.
        PageBuild::limitTyping(e, PageBuild::bindColumn(e, column));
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

TAssetRow TfrmAssets::typedRow() const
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
    return row;
}

void TfrmAssets::BitBtn1Click()
{
    const TAssetRow row = typedRow();
    const bool add = LabelType->text() == QLatin1String("ADD");
    bool written = false;
    std::optional<KChangedMeanwhile> meanwhile;
    std::optional<KDbError> answerLost;
    const QList<TAssetWrite> unknownBefore = m_unknownWrites;
    Platform::guarded([&] {
        try {
            WriteAsset(row, add, add ? std::nullopt : AsLoaded, AtLoad,
                       add ? &m_unknownAdd : nullptr, &m_unknownWrites);
            written = true;
        } catch (const KChangedMeanwhile &refusal) {
            meanwhile = refusal;
        } catch (const KEventGone &gone) {
            // The fields stay as typed; the dialog stays open.
            Platform::showMessage(Platform::MessageKind::Error, windowTitle(),
                                  QString::fromUtf8(gone.what()));
        } catch (const KDbError &error) {
            if (!error.commitAnswerLost())
                throw;
            answerLost = error;
        }
    });
    if (meanwhile)
        offerTheirs(*meanwhile, row);
    // Only a change that may be stored is the user's own at the next OK.
    if (!answerLost || answerLost->kind() != KDbError::Kind::OutcomeUnknown)
        m_unknownWrites = unknownBefore;
    if (answerLost) {
        // The fields stay as typed for the next OK, which looks for this
        // Add first (kept in m_unknownAdd), so it is never stored twice.
        QString text = answerLost->text();
        if (add && answerLost->kind() == KDbError::Kind::OutcomeUnknown)
            text += QStringLiteral("\n\nThe asset list shows whether this asset was stored. "
                                   "Pressing OK again does not store it twice.");
        Platform::showMessage(Platform::MessageKind::Error, windowTitle(), text,
                              answerLost->detail());
    }
    if (written) {
        m_unknownAdd.reset();
        m_unknownWrites.clear();
        accept();
    }
}

KRowSnapshot::Captions TfrmAssets::FieldCaptions() const
{
    const std::pair<const char *, QWidget *> fields[] = {
        {"AssetNumber", EditAssetNumber}, {"Qty", EditQuantity},
        {"Description", EditDescription}, {"Serial", EditSerialNumber},
        {"BarCode", EditBarCode},         {"RoomNo", EditRoomNo},
        {"RandValue", EditRandValue}};
    QHash<QString, QWidget *> byKey;
    for (const auto &[column, field] : fields)
        byKey.insert(KRowSnapshot::Key(QStringLiteral("M_INSURANCE_ASSETS"), QLatin1String(column)),
                     field);
    return PageBuild::captionsOf(byKey);
}

void TfrmAssets::offerTheirs(const KChangedMeanwhile &refusal, const TAssetRow &mine)
{
    const int answer = Platform::showMessage(
        Platform::MessageKind::Confirmation, windowTitle(),
        refusal.TakeTheirsQuestion(QStringLiteral("asset"), QStringLiteral("OK"), FieldCaptions()),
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
        const TAssetRow atLoad = AtLoad ? *AtLoad : shownRow(*AsLoaded);
        const TAssetRow taken = MergeAsset(*AsLoaded, atLoad, mine, stored.first(), nullptr);
        {
            const PageBuild::ShowingStoredTexts showing(this);
            EditAssetNumber->setText(taken.AssetNumber);
            EditQuantity->setValue(taken.Qty);
            EditDescription->setPlainText(taken.Description);
            EditSerialNumber->setText(taken.Serial);
            EditBarCode->setText(taken.BarCode);
            EditRoomNo->setText(taken.RoomNo);
            EditRandValue->setValue(taken.RandValue);
        }
        // A field showing their value is no change of this user's.
        TAssetRow nowShown = atLoad;
        const TAssetRow fields = typedRow();
        forEachField([&](const char *, auto member) {
            if (stored.first().*member != (*AsLoaded).*member)
                nowShown.*member = fields.*member;
        });
        AtLoad = nowShown;
        AsLoaded = stored.first();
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
    // Each showing is a new Add or Update, its fields filled by the editor.
    AtLoad = typedRow();
    m_unknownAdd.reset();
    m_unknownWrites.clear();
    return TfrmKBase::exec();
}
