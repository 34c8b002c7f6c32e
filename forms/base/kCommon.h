#pragma once

#include "forms/base/kBase.h"

// The always-present, never-shown form on which the shared routines run.
class TfrmKCommon : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmKCommon(QWidget *parent = nullptr);

    QString StatusUserCode;
    int StatusLevel = 0;
};

extern TfrmKCommon *frmKCommon;
