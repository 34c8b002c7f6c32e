#pragma once

#include "forms/base/kBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The employee finder over K_USER_V4, by zone, site or part of a surname,
// optionally artisans only. Callers untick CheckArtisans, show it modally and,
// when it returns Accepted, read SelEmployeeID. Each showing starts with
// SelEmployeeID empty; OK needs a row selected in this showing.
class TfrmFindEmployee : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmFindEmployee(QWidget *parent = nullptr);

    QComboBox *ComboZone;
    QComboBox *ComboSite;
    QLineEdit *EditSurname;
    QPushButton *Button1;
    QCheckBox *CheckArtisans;
    QTableWidget *ProfGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *cmdHelp;

    void ComboZoneChange();
    void ComboSiteChange();
    void Button1Click();
    void BitBtn1Click();
    void cmdHelpClick();

protected:
    void FormShow() override;
    void FormActivate();
    void changeEvent(QEvent *event) override;

private:
    // The controls, built when first needed.
    void Build();
    void listUsers(const QString &sql, const QStringList &values);
};

// The user code of the employee chosen by OK.
extern QString SelEmployeeID;

extern TfrmFindEmployee *frmFindEmployee;
