#pragma once

#include "forms/base/kBase.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

// The officer finder: users who may be an official in charge (OIC "Y"), listed
// as the start of their user code is typed. Callers may fill EditUser, show it
// modally and read SelUserID whatever the result. Each showing starts with
// SelUserID empty, so an empty SelUserID after it closes means nothing was taken.
class TfrmFindUser : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmFindUser(QWidget *parent = nullptr);

    QLineEdit *EditUser;
    QTableWidget *ProfGrid1;
    QPushButton *BitBtn1;
    QPushButton *cmdHelp;

    void EditUserChange();
    void BitBtn1Click();
    void ProfGrid1DblClick();
    void cmdHelpClick();

protected:
    void FormShow() override;
    void FormActivate();
    void changeEvent(QEvent *event) override;

private:
    // The controls, built when first needed.
    void Build();
    void listOfficers();
    bool takeSelectedRow();
};

// The user code of the officer taken.
extern QString SelUserID;

extern TfrmFindUser *frmFindUser;
