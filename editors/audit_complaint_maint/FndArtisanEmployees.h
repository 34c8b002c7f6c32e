/*
 * Lets the user pick an artisan for a job item; read SelArtisanID only after the dialog is
 * accepted.
 */
#pragma once

#include "forms/base/kBase.h"

#include <QString>

class TfrmFindEmployeeArtisan : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmFindEmployeeArtisan(QWidget *parent = nullptr);
    int JobItemID = 0;
    QString JobItemPIN;
    QString JobItemDesc;
    QString SelArtisanID;
};

extern TfrmFindEmployeeArtisan *frmFindEmployeeArtisan;
