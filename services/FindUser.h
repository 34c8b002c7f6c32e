#pragma once

#include "forms/base/kBase.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The officer taken: the user code of the row.
struct TUserChoice
{
    QString UserId;
};

// The officer finder: users who may be an official in charge (OIC "Y"), listed
// as the start of their user code is typed. Callers may fill EditUser and call
// Choose(). Each showing starts with nothing taken.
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

    // Shows the finder modally: the officer taken in this showing (by OK, or
    // by a double click before the finder was closed some other way), nothing
    // when none was.
    std::optional<TUserChoice> Choose();
    // What this showing has taken so far.
    const std::optional<TUserChoice> &Choice() const { return m_choice; }

protected:
    void FormShow() override;
    void FormActivate();
    void changeEvent(QEvent *event) override;

private:
    // The controls, built when first needed.
    void Build();
    void listOfficers();
    bool takeSelectedRow();

    std::optional<TUserChoice> m_choice;
};

extern TfrmFindUser *frmFindUser;
