#pragma once

#include "data/DataMod.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Change requests against the procedure documents: numbering and storing a
// request with its approval checklist, and finding the committee that owns a
// procedure.

// One approval checklist row.
struct TDASCheck
{
    QString TheUserID; // the committee member who must act on the request
    int Appr = 0;
    QString TheComment;
};

// A change request: what the procedure editor's callers fill in and what
// K_DAS_V4 stores of it.
struct TDASRequest
{
    QString TheUserID;
    TDateParts Datum;
    int ChgType = 0;
    QString FullKey;
    QString Title;
    QString Comm;
    QString Reason;
    QString TheComment;
    int Status = 0;
    int FromKIW = 0;
    QString IsDel;
    int Notified = 0;
    QString OrigComm;
};

// A request as it is stored in K_DAS_V4, with its checklist.
struct TDasStoredRequest : TDASRequest
{
    // A request stored without a raised one to copy is a live one ("O").
    TDasStoredRequest() { IsDel = QStringLiteral("O"); }
    explicit TDasStoredRequest(const TDASRequest &request) : TDASRequest(request) {}

    // The confirmation also fills the columns this system does not name.
    bool FillAllColumns = false;
    QList<TDASCheck> Checks;
};

namespace DasRequests {

// The request's number as users see it: "DAS-" and at least five digits.
QString CaseNumberText(int reqNo);

// A request whose COMMIT got no answer and that could not be looked for
// (KDbError::OutcomeUnknown): its number and what singles it out.
struct TDasEarlierRequest
{
    int ReqNo = 0;
    QString TheUserID;
    QString FullKey;
    QString Title;
};

// Numbers and stores the request with document as its file and its checklist
// rows, in one transaction: the counter K_PARM.DASNum is read under a lock;
// below 1 or already taken, the number is the largest stored + 1; the counter
// is advanced past the number taken. Returns the number. A failure rolls
// everything back and raises (a failing checklist row with the text
// "Error on K_DASCHK insert"). GlobalParams follows the stored counter.
// earlier, where given: a store of this request whose outcome is not known
// is looked for first (under the lock); found, nothing is stored again, its
// number is returned and *foundEarlier set. It is set to this store when its
// outcome is not known, and cleared when the outcome is known.
int StoreRequest(const TDasStoredRequest &request, const QByteArray &document,
                 std::optional<TDasEarlierRequest> *earlier = nullptr,
                 bool *foundEarlier = nullptr);

// Whether the request of a store whose outcome was not known is stored now.
bool EarlierRequestStored(const TDasEarlierRequest &earlier);

// What the user is told of a request whose answer was lost (not saved, or
// not known with its number), and of a request an earlier OK stored.
QString RequestAnswerLostText(const KDbError &error,
                              const std::optional<TDasEarlierRequest> &earlier);
QString RequestFoundStoredText(int reqNo);

// The user codes of the members of committee, in the order the database returns them.
QStringList CommitteeMembers(const QString &committee);

// The committee of a procedure: its own row, else its workflow's, department's
// or division's, else the "[N]" row; empty when there is none at all.
QString FindCommittee(const QString &fullKey);

// Removes the user's draft of a request on the procedure.
void DeleteDraft(const QString &userId, const QString &fullKey);

} // namespace DasRequests
