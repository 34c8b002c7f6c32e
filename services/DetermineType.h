#pragma once

#include "forms/base/kBase.h"

class QLabel;
class QPushButton;
class QRadioButton;

// The sub-type choice of the event list's type filter. It has no behaviour of
// its own: the caller sets LabelType, the radios' captions and visibility,
// ticks RadioAll, shows it modally and copies the ticks into SubTypeFilter1..4
// and SubTypeFilterAll.
class TfrmDetermineType : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmDetermineType(QWidget *parent = nullptr);

    QLabel *LabelType;
    QRadioButton *Radio1;
    QRadioButton *Radio2;
    QRadioButton *Radio3;
    QRadioButton *Radio4;
    QRadioButton *RadioAll;
    QPushButton *BitBtn1;
};

extern TfrmDetermineType *frmDetermineType;
