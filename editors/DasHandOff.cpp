/*
 * Builds a change request for a new procedure and lets the user finish it in a modal editor. Data
 * passes through globals shared with that dialog: DASMode, DASRequest and DASCheck are filled
 * before exec, and DASNewReqNo is read after it. The recipient is looked up in between, and
 * without one the dialog is not shown. DASMode holds only for this call, so the returns after it
 * is set clear it first.
 */
#include "editors/DasHandOff.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "procedures/DASedit.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

TDasNewRequest NewProcedureRequest(const QStringList &body)
{
    // Only user, date and body are filled here; the other fields keep the defaults of
    // TDasNewRequest.
    TDasNewRequest request;
    request.TheUserID = UserCode.toUpper();
    request.Datum = Platform::Clock::today();
    request.Body = body;
    return request;
}

namespace {

// The first member of committee "NEW" receives every new-procedure request.
QString NewProcedureRecipient()
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM K_USRCOM_V4 WHERE COMM = 'NEW' "));
    q.PrepareParams();
    q.Execute();
    const QString member = q.Fetch() ? q.ColumnString(2) : QString();
    q.CloseQuery();
    return member;
}

} // namespace

int RaiseNewProcedureRequest(const QStringList &body)
{
    if (!frmDASedit)
        return 0;
    const TDasNewRequest request = NewProcedureRequest(body);
    DASMode = QStringLiteral("NEW");
    frmDASedit->EnsureBuilt();
    // The body reaches the dialog through this memo, one entry per line, and is not among the
    // fields copied to DASRequest.
    frmDASedit->MemoTemp->setPlainText(body.join(QLatin1Char('\n')));
    DASRequest.TheUserID = request.TheUserID;
    DASRequest.Datum = {quint16(request.Datum.year()), quint16(request.Datum.month()),
                        quint16(request.Datum.day())};
    DASRequest.ChgType = request.ChgType;
    DASRequest.FullKey = request.FullKey;
    DASRequest.Title = request.Title;
    DASRequest.Comm = request.Comm;
    DASRequest.Reason = request.Reason;
    DASRequest.TheComment = request.TheComment;
    DASRequest.Status = request.Status;
    DASRequest.FromKIW = request.FromKIW;
    DASRequest.IsDel = request.IsDel;
    DASRequest.Notified = request.Notified;
    DASRequest.OrigComm = request.OrigComm;
    QString recipient;
    if (!Platform::guarded([&] { recipient = NewProcedureRecipient(); })) {
        DASMode.clear();
        return 0;
    }
    if (recipient.isEmpty()) {
        Platform::showMessage(
            Platform::MessageKind::Warning, QCoreApplication::applicationName(),
            QStringLiteral("There is NO User for NEW Procedures. Contact your Administrator."));
        DASMode.clear();
        return 0;
    }
    DASCheck = {recipient, 0, QStringLiteral("[new request]")};
    const bool stored = frmDASedit->exec() == QDialog::Accepted;
    DASMode.clear();
    // DASNewReqNo counts only after an accepted dialog; otherwise it could still hold the number
    // of an earlier request.
    return stored ? DASNewReqNo : 0;
}
