#pragma once

#include "forms/base/KSuperBase.h"

class QPlainTextEdit;

// The System Information dialog, opened from any form's status bar.
class TfrmSystemInfo : public TfrmKSuperBase
{
    Q_OBJECT
public:
    explicit TfrmSystemInfo(QWidget *parent = nullptr);

    QString SendingScreenCaption;
    QString SendingScreenName;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *m_text;
};

extern TfrmSystemInfo *frmSystemInfo;
