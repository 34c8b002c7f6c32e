#include "editors/audit_complaint_maint/ArtisanSchedule.h"

#include "editors/audit_complaint_maint/ArtisanJobs.h"
#include "editors/audit_complaint_maint/FrameDateGroup.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmArtisanSchedule *frmArtisanSchedule = nullptr;

TSpinButton::TSpinButton(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    UpButton = new QToolButton(this);
    UpButton->setObjectName(QStringLiteral("UpButton"));
    UpButton->setArrowType(Qt::UpArrow);
    DownButton = new QToolButton(this);
    DownButton->setObjectName(QStringLiteral("DownButton"));
    DownButton->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {UpButton, DownButton}) {
        button->setAutoRaise(true);
        button->setFixedHeight(11);
        layout->addWidget(button);
    }
    connect(UpButton, &QToolButton::clicked, this, &TSpinButton::UpClick);
    connect(DownButton, &QToolButton::clicked, this, &TSpinButton::DownClick);
}

TfrmArtisanSchedule::TfrmArtisanSchedule(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmArtisanSchedule"));
    setWindowTitle(QStringLiteral("frmArtisanSchedule"));
    BuildWhenNeeded([this] { Build(); });
}

void TfrmArtisanSchedule::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    FrameGroupDate1 = new TFrameGroupDate(ClientArea());
    FrameGroupDate1->setObjectName(QStringLiteral("FrameGroupDate1"));
    layout->addWidget(FrameGroupDate1, 1);

    auto dateEdit = [this](const char *name) {
        auto *edit = new QDateEdit(ClientArea());
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        return edit;
    };
    auto *bottom = new QHBoxLayout;
    SpinButton1 = new TSpinButton(ClientArea());
    SpinButton1->setObjectName(QStringLiteral("SpinButton1"));
    EditStartDate = dateEdit("EditStartDate");
    bottom->addWidget(new QLabel(QStringLiteral("Start Date:"), ClientArea()));
    bottom->addWidget(SpinButton1);
    bottom->addWidget(EditStartDate);
    SpinButton2 = new TSpinButton(ClientArea());
    SpinButton2->setObjectName(QStringLiteral("SpinButton2"));
    EditEndDate = dateEdit("EditEndDate");
    bottom->addWidget(new QLabel(QStringLiteral("Finished Date:"), ClientArea()));
    bottom->addWidget(SpinButton2);
    bottom->addWidget(EditEndDate);
    bottom->addStretch(1);
    Lookup::makeOkCancel(ClientArea(), BitBtn1, BitBtn2);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    layout->addLayout(bottom);

    Platform::resizeToDesign(this, 600, 560);
    Platform::setDefaultButton(this, BitBtn1);

    // A year back or forward; the 29th of February becomes the 28th.
    auto years = [](QDateEdit *edit, int step) { edit->setDate(edit->date().addYears(step)); };
    connect(SpinButton1, &TSpinButton::UpClick, this, [=, this] { years(EditStartDate, 1); });
    connect(SpinButton1, &TSpinButton::DownClick, this, [=, this] { years(EditStartDate, -1); });
    connect(SpinButton2, &TSpinButton::UpClick, this, [=, this] { years(EditEndDate, 1); });
    connect(SpinButton2, &TSpinButton::DownClick, this, [=, this] { years(EditEndDate, -1); });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmArtisanSchedule::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmArtisanSchedule::FormShow()
{
    TfrmKBase::FormShow();
    Platform::guarded([this] { ShowArtisanJobs(FrameGroupDate1, ScheduleArtisanID); });
    // A job without its dates yet starts the pickers on today.
    const QDate today = Platform::Clock::today();
    EditStartDate->setDate(ScheduleStart.date().isValid() ? ScheduleStart.date() : today);
    EditEndDate->setDate(ScheduleFinish.date().isValid() ? ScheduleFinish.date() : today);
}

void TfrmArtisanSchedule::BitBtn1Click()
{
    ScheduleStart = EditStartDate->date().startOfDay();
    ScheduleFinish = EditEndDate->date().startOfDay();
    accept();
}
