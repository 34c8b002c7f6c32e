#pragma once

#include "forms/base/kBase.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The logon dialog: user code and password checked against K_USER_V4.
class TfrmKLogon : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmKLogon(QWidget *parent = nullptr);

    int Attempts = 0;
    int LogonMode = 0;
    QString ModuleName;

    QFrame *pLogon;
    QLabel *iRDImage;
    QLineEdit *eUser;
    QLineEdit *ePassword;
    QPushButton *fnOK;
    QPushButton *fnCan;

    void fnOKClick();
    void fnCanClick();
    void reject() override; // Esc is Cancel

protected:
    void FormShow() override;
};

// Shows the logon dialog modally; the outcome is left in LoggedOn.
bool ShowLogon(QWidget *owner, int mode);

// Upper-cases the letters a to z only, as codes and passwords are compared.
QString UpperAscii(const QString &text);
