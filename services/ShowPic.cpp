/*
 * Shows a picture stretched over a window that has an Exit and a help button. Image1 is the public
 * label that carries the picture; each activation of the window sets the background colour and the
 * date format again.
 */
#include "services/ShowPic.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/Help.h"
#include "platform/gui/colours.h"
#include "platform/gui/fit.h"
#include "platform/gui/standardicon.h"
#include "services/Commontrn.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmShowPic *frmShowPic = nullptr;

TfrmShowPic::TfrmShowPic(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmShowPic"));
    setWindowTitle(QStringLiteral("Picture"));
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(ClientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *top = new QHBoxLayout(Panel1);
    ExitButton = new QPushButton(QStringLiteral("Exit"), Panel1);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setToolTip(QStringLiteral("Close Me"));
    ExitButton->setAutoDefault(false);
    cmdHelp = new QToolButton(Panel1);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(Platform::standardIcon(style(), QStyle::SP_MessageBoxQuestion));
    top->addWidget(ExitButton);
    top->addWidget(cmdHelp);
    top->addStretch(1);
    layout->addWidget(Panel1);

    Image1 = new QLabel(ClientArea());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    // Without this a label asks for at least its pixmap's size, and the window could not be made
    // smaller than the picture.
    Image1->setMinimumSize(1, 1);
    layout->addWidget(Image1, 1);

    connect(ExitButton, &QPushButton::clicked, this, &TfrmShowPic::ExitButtonClick);
    connect(cmdHelp, &QToolButton::clicked, this, &TfrmShowPic::cmdHelpClick);
    Platform::resizeToDesign(this, 500, 400);
}

bool TfrmShowPic::event(QEvent *event)
{
    // WindowActivate comes whenever the window becomes active, so FormActivate runs on later
    // returns to it as well as on the first showing. The event still goes on to the base class.
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return TfrmKBase::event(event);
}

void TfrmShowPic::FormActivate()
{
    // Without GlobalParams the window keeps its colour, but the date format is set all the same.
    if (GlobalParams) {
        Platform::setBackground(this, PaletteColor(QStringLiteral("BLUE"), GlobalParams->ColBlue));
    }
    SetShortDateFormatYMD();
}

void TfrmShowPic::ExitButtonClick()
{
    close();
}

void TfrmShowPic::cmdHelpClick()
{
    // Set before exec, which holds here until the help form closes.
    HelpFileName = QStringLiteral("11.TXT");
    if (frmHelp)
        frmHelp->exec();
}
