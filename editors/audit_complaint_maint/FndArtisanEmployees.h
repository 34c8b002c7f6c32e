#pragma once

#include "forms/base/kBase.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TFrameGroupDate;

// The artisans for a maintenance job: who worked on the item's last closed
// job, who is linked to the item, who is free of unclosed jobs, and the
// chosen artisan's booked days. The caller sets the job item, shows it
// modally and, after OK (Accepted), reads SelArtisanID.
class TfrmFindEmployeeArtisan : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmFindEmployeeArtisan(QWidget *parent = nullptr);

    int JobItemID = 0;
    QString JobItemPIN;
    QString JobItemDesc;
    QString SelArtisanID;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabEmployees = nullptr;
    QWidget *TabSchedule = nullptr;
    QLineEdit *EditSurname = nullptr;
    QPushButton *Button1 = nullptr;
    QTableWidget *ProfGrid1 = nullptr;
    QLabel *LabelItemID = nullptr;
    QLabel *LabelItemPIN = nullptr;
    QLabel *LabelItemDesc = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    TFrameGroupDate *FrameGroupDate1 = nullptr;

    // Lists the artisans whose surname holds surname (all when empty).
    void LoadArtisans(const QString &surname);
    void Button1Click();
    void BitBtn1Click();

protected:
    void FormShow() override;

private:
    void Build();
    void showJobsOfRow(int row);
    bool m_loading = false;
};

extern TfrmFindEmployeeArtisan *frmFindEmployeeArtisan;
