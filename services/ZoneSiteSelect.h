#pragma once

#include "forms/base/kBase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The event list's zone/site filter. OK stores the choice in FilterZone,
// FilterSite and exactly one of FilterModeAll, FilterModeZone and
// FilterModeZoneSite; closing it any other way leaves the stored filter as it was.
class TfrmZoneSiteSelect : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmZoneSiteSelect(QWidget *parent = nullptr);

    QGroupBox *GroupSelection;
    QRadioButton *RadioZoneSite;
    QRadioButton *RadioZone;
    QRadioButton *RadioAll;
    QLabel *LabelZone;
    QComboBox *ComboZone;
    QLabel *LabelSite;
    QComboBox *ComboSite;
    QPushButton *BitBtn1;

    void RadioClick();
    void ComboZoneChange();
    void BitBtn1Click();
    void reject() override;

protected:
    void FormShow() override;

private:
    // The controls, built when first needed.
    void Build();
    void showControls();
    void fillZones();
    void fillSites(const QString &zone, const QString &order);

    QString m_shownZone; // FilterZone as the dialog found it
};

extern TfrmZoneSiteSelect *frmZoneSiteSelect;
