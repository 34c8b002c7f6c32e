#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// "Do DAS Request" of the record editors: a change request for a new
// procedure, handed to the request editor with its body.

// The request row as the editors fill it.
struct TDasNewRequest
{
    QString TheUserID; // upper-cased user code
    QDate Datum;       // today
    int ChgType = 0;
    QString FullKey = QStringLiteral("[New Proc]");
    QString Title = QStringLiteral("Rendak");
    QString Comm = QStringLiteral("NEW");
    QString Reason = QStringLiteral("");
    QString TheComment = QStringLiteral("");
    int Status = 0;
    int FromKIW = 0;
    QString IsDel = QStringLiteral("O");
    int Notified = 0;
    QString OrigComm = QStringLiteral("NEW");
    QStringList Body; // the request text, line by line
};

TDasNewRequest NewProcedureRequest(const QStringList &body);

// Shows the request editor for a new procedure with body. Returns the number
// of the request stored in this showing, 0 when none was stored (cancelled,
// or no member of committee "NEW" to receive it, which is said).
int RaiseNewProcedureRequest(const QStringList &body);
