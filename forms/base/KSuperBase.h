#pragma once

#include <QDialog>

// Root of every form: minimizing any form minimizes the whole application.
class TfrmKSuperBase : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKSuperBase(QWidget *parent = nullptr);

protected:
    virtual void FormCreate() {}
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Lets the form's page scroll, for a screen too small for it: here the
    // whole of its layout moves into a scroll area.
    virtual void ScrollPage();
};
