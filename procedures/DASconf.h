#pragma once

#include "forms/base/kBase.h"

class QLineEdit;
class QPushButton;

// Set by the request editor right before it shows the confirmation: the
// request is logged once, as the dialog opens.
extern bool DASConfirmPending;
// The number of the last change request stored in this run (0 before).
extern int DASConfReqNo;
extern int DASConfChgType;
// The key of the procedure the change request is about (chosen in the procedure tree).
extern QString ZoomFullKey;

// Numbers and stores a change request, tells its number and offers to save
// the document to a local file.
class TfrmDASconf : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmDASconf(QWidget *parent = nullptr);

    // Logs a pending request first; Rejected without showing anything when
    // it could not be stored. Accepted after Yes or No.
    int exec() override;
    void reject() override {}

    QLineEdit *dfCaseNo;
    QPushButton *FnYes;
    QPushButton *FnNo;

    // Numbers and stores the request with its checklist; false (shown) on failure.
    bool LogRequest();
    // The request numbered reqNo is stored already: shown as logged, nothing pending.
    void ShowLogged(int reqNo);
    void FnYesClick();
    void FnNoClick();

private:
    bool WriteAudit();
};

extern TfrmDASconf *frmDASconf;
