#pragma once

#include "forms/base/kBase.h"
#include "procedures/DasRequests.h"

#include <optional>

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
    // A request of this showing whose outcome is not known: OK looks for it
    // before it stores anything, so it is never stored twice.
    std::optional<DasRequests::TDasEarlierRequest> EarlierRequest;

    // The file the document is written to on OK, read back as the request's file.
    static QString WorkFile();

    void FnOKClick();
    void FnCancelClick();

    // Tells what became of a request: its answer lost (false, the outcome in
    // words, its number where not known), or stored by an earlier OK (found,
    // its number). True where it is stored.
    bool toldStored(const std::optional<KDbError> &answerLost, bool found, int reqNo);

private:
    void build();
    void PrepareDocument();
    bool WriteWorkFile();
    void DocumentFileChange(const QString &fileName, bool isNew);
    bool StoreNewRequest();
    bool ForwardChangeRequest();
};

extern TfrmDASedit *frmDASedit;
