#pragma once

#include "forms/base/kBase.h"

class QLabel;
class QProgressBar;

// Shown while the start-up creates the program's forms.
class TfrmSplash : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    QLabel *Image1;
    QProgressBar *ProgressBar1;
    bool BadgeLoaded = false;

protected:
    void FormShow() override;
};

extern TfrmSplash *frmSplash;
