/*
 * Declares a form that carries a start, a finish and an artisan ID as public fields.
 */
#pragma once

#include "forms/base/kBase.h"

#include <QDateTime>
#include <QString>

class TfrmArtisanSchedule : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmArtisanSchedule(QWidget *parent = nullptr);
    QDateTime ScheduleStart;
    QDateTime ScheduleFinish;
    QString ScheduleArtisanID;
};

extern TfrmArtisanSchedule *frmArtisanSchedule;
