#pragma once

#include "editors/SpawnHandOver.h"
#include "forms/base/kBase.h"

#include <QString>

class QLabel;
class QRadioButton;
class QToolButton;
class TCapturePages;

// The hand-over of the last spawn; it stays until the next one.
extern TSpawnHandOver SpawnHandOver;

// The editors' "Spawn into Another Event": the parent's record id (its
// LabelID text) and the hand-over, then the spawn selection shown modally.
// The editor refills its linked events afterwards; a child saved meanwhile
// has the parent's id in Parent_ID.
void SpawnFromEditor(const QString &parentId, const TSpawnHandOver &handOver);

// "Spawn Select": the kind of child event.
class TfrmSpawnSelect : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmSpawnSelect(QWidget *parent = nullptr);

    QLabel *LabelParentID;
    QRadioButton *RadioAuditFinding;
    QRadioButton *RadioInjuries;
    QRadioButton *RadioComplaint;
    QRadioButton *RadioNearMiss;
    QRadioButton *RadioDamage;
    QRadioButton *RadioTheftLoss;
    QPushButton *BitBtn1; // "OK"

    void BitBtn1Click();
};

// "Spawned Event": the capture page of the chosen kind, pre-filled from the
// hand-over; its "Add" buttons save the child with its parent's id.
class TfrmSpawn : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmSpawn(QWidget *parent = nullptr);
    ~TfrmSpawn() override;

    QToolButton *ExitButton;
    QLabel *LabelParentID;
    TCapturePages *Pages = nullptr; // see CapturePages()
    // The pages, built now if they are not yet.
    TCapturePages *CapturePages();

protected:
    void FormShow() override;
    void hideEvent(QHideEvent *event) override;

private:
    void ShowPages(const QList<QWidget *> &pages, QWidget *active);
    void IncidentLayout(bool damage, bool typeShown, const QStringList &types,
                        const QString &personGroup);
    class TSpawnScope *m_scope = nullptr;
};

extern TfrmSpawnSelect *frmSpawnSelect;
extern TfrmSpawn *frmSpawn;
