#pragma once

#include "forms/base/kBase.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// A picture stretched over the window, with its own help text.
class TfrmShowPic : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmShowPic(QWidget *parent = nullptr);

    QFrame *Panel1;
    QPushButton *ExitButton;
    QToolButton *cmdHelp;
    QLabel *Image1;

    void FormActivate();
    void ExitButtonClick();
    void cmdHelpClick();

protected:
    bool event(QEvent *event) override;
};

extern TfrmShowPic *frmShowPic;
