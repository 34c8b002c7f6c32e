#pragma once

#include "forms/base/kBase.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The employee OK took: the user code of the row.
struct TEmployeeChoice
{
    QString UserId;
};

// The employee finder over K_USER_V4, by zone, site or part of a surname,
// optionally artisans only. Callers untick CheckArtisans and call Choose().
// Each showing starts with nothing chosen; OK needs a row selected in this
// showing.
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

    // Shows the finder modally: the employee OK took, nothing when it was
    // closed any other way.
    std::optional<TEmployeeChoice> Choose();
    // What this showing has taken so far.
    const std::optional<TEmployeeChoice> &Choice() const { return m_choice; }

protected:
    void FormShow() override;
    void FormActivate();
    void changeEvent(QEvent *event) override;

private:
    // The controls, built when first needed.
    void Build();
    void listUsers(const QString &sql, const QStringList &values);

    std::optional<TEmployeeChoice> m_choice;
};

extern TfrmFindEmployee *frmFindEmployee;
