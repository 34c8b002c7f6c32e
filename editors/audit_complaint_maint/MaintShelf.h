#pragma once

#include "forms/base/kBase.h"

class QPushButton;
class QTableWidget;

// The maintained items due for service, with the days overdue and the jobs
// still open; creates a scheduled job for the selected item. Each showing
// and each creation lists again from the database.
class TfrmMaintShelf : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmMaintShelf(QWidget *parent = nullptr);

    QTableWidget *ProfGrid1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;

    void ListItems();
    void Button1Click();

protected:
    void FormShow() override;

private:
    void Build();
};

extern TfrmMaintShelf *frmMaintShelf;
