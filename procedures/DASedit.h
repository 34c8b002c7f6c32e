#pragma once

#include "forms/base/kBase.h"
#include "procedures/DasRequests.h"

class QPlainTextEdit;
class QPushButton;
class QTabWidget;
namespace Platform {
class RichTextEditor;
}

// "NEW" (a new procedure) or "NORMAL" (a change to an existing one); set by
// the caller before it opens the editor and cleared after. Any value but
// "NORMAL" works as "NEW".
extern QString DASMode;
// The request being raised, as its callers fill it.
extern TDASRequest DASRequest;
// The one checklist row of a new-procedure request.
extern TDASCheck DASCheck;
// The number of the last new-procedure request stored in this run (0 before).
extern int DASNewReqNo;
// Reason and covering notes of a change, from the reason dialog.
extern QString DASReason;
extern QString DASNotes;

// The editor in which the requester writes the request's document.
class TfrmDASedit : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmDASedit(QWidget *parent = nullptr);

    // Accepted exactly when a request was stored from this opening.
    int exec() override;

    QPushButton *FnOK;
    QPushButton *FnCancel;
    QTabWidget *PageControl;
    Platform::RichTextEditor *RichText;
    QPlainTextEdit *MemoTemp; // the body handed over for a new procedure (hidden)
    // Set by the reason dialog: the requester keeps the request as a draft only.
    bool DraftOnly = false;

    // The file the document is written to on OK, read back as the request's file.
    static QString WorkFile();

    void FnOKClick();
    void FnCancelClick();

private:
    void build();
    void PrepareDocument();
    bool WriteWorkFile();
    void DocumentFileChange(const QString &fileName, bool isNew);
    bool StoreNewRequest();
    bool ForwardChangeRequest();
};

extern TfrmDASedit *frmDASedit;
