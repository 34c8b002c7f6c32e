#pragma once

#include <QString>
#include <QStringList>

class TKAVIQuery;

// Appends one row to the audit trail K_SYSTEM_AUDIT. Runs on its own query,
// so it may be called while any other query holds a result; a save that
// writes its rows in one transaction passes its own query, so the audit row
// is part of it. Database errors reach the caller.
void WriteSystemAudit(const QString &module, const QString &screenCode, const QString &action,
                      const QString &details, TKAVIQuery *query = nullptr);

// The system-information block added to audit details when the parameters ask for it.
QStringList SystemInformationLines();

// Opens a file with the program associated with it; a failure raises an
// error that says in plain words why, the "ShellExecute error #" text after it.
void OpenDocument(const QString &fileName);
QString ShellErrorText(int code, const QString &fileName);
QString OpenDocumentFailedText(int code, const QString &fileName);
