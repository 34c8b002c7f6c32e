#pragma once

#include "forms/base/kBase.h"

#include <QDateTime>
#include <QString>

class QDateEdit;
class QPushButton;
class QToolButton;
class TFrameGroupDate;

// Up and down arrows beside a date: a year forward or back.
class TSpinButton : public QWidget
{
    Q_OBJECT
public:
    explicit TSpinButton(QWidget *parent = nullptr);
    QToolButton *UpButton;
    QToolButton *DownButton;

Q_SIGNALS:
    void UpClick();
    void DownClick();
};

// One artisan's booked days beside the job's start and finish dates. The
// caller sets the three fields and shows it modally; after OK (Accepted)
// ScheduleStart and ScheduleFinish hold the chosen dates (no time of day),
// after Cancel what the caller set.
class TfrmArtisanSchedule : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmArtisanSchedule(QWidget *parent = nullptr);

    QDateTime ScheduleStart;
    QDateTime ScheduleFinish;
    QString ScheduleArtisanID;

    TFrameGroupDate *FrameGroupDate1 = nullptr;
    QDateEdit *EditStartDate = nullptr;
    QDateEdit *EditEndDate = nullptr;
    TSpinButton *SpinButton1 = nullptr;
    TSpinButton *SpinButton2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;

    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    void Build();
};

extern TfrmArtisanSchedule *frmArtisanSchedule;
