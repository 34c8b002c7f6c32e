#pragma once

#include <QDialog>

// Root of every form: minimizing any form minimizes the whole application.
class TfrmKSuperBase : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKSuperBase(QWidget *parent = nullptr);
    // Each showing starts with the keyboard in the form's first field (in
    // Tab order), unless the form's own showing put it in a field.
    void setVisible(bool visible) override;

protected:
    virtual void FormCreate() {}
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Lets the form's page scroll, for a screen too small for it: here the
    // whole of its layout moves into a scroll area.
    virtual void ScrollPage();

private:
    // Shown but not yet activated: the activation may move the focus again.
    bool m_firstActivation = false;
};
