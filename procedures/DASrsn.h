#pragma once

#include "forms/base/kBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Asks for the reason of a change request and covering notes; the request is
// then processed (OK) or kept as a draft only (Save).
class TfrmDASrsn : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmDASrsn(QWidget *parent = nullptr);

    // Starts with both fields empty each time.
    int exec() override;
    // Left only through its two buttons.
    void reject() override {}

    QLineEdit *dfReason;
    QPlainTextEdit *Memo1;
    QPushButton *fnOK;
    QPushButton *btnSave;

    void fnOKClick();
    void btnSaveClick();

private:
    bool TakeReason();
};

extern TfrmDASrsn *frmDASrsn;
