/*
 * Writes rows of the audit trail, builds the system-information block that may go into them, and
 * opens documents with their associated program. An audit call first settles its text, date and
 * time, then draws a number and inserts the row under a key lock, on the caller's query or on a
 * shared one. Opening a document turns a non-zero result code into an exception whose message
 * joins a plain reason with the technical ShellExecute text.
 */
#include "forms/base/PrintCoverPage.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/gui/opener.h"
#include "platform/gui/systeminfo.h"

#include <QRegularExpression>

namespace {

// Pads the label to 24 characters so that the values line up: "Memory Load :" has 13 characters
// and gets 11 spaces. A label longer than 24 would be kept whole and push its value to the right.
QString line(const char *label, const QString &value)
{
    return QString::fromLatin1(label).leftJustified(24) + value;
}

// Lines as a memo holds them: a final line break adds no empty line.
QStringList splitLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The pattern tries "\r\n" first, so a Windows line end counts as one break and not two.
    // "a\r\nb\r\n" splits into "a", "b" and an empty string, which is then dropped; "a\n\n" keeps
    // one of its two empty lines.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QStringList SystemInformationLines()
{
    const Platform::SystemInfo s = Platform::SystemInfo::collect();
    QStringList out = {QStringLiteral(" "), QStringLiteral("System Information"),
                       QStringLiteral("=================="), QStringLiteral(" ")};
    out << line("Memory Load :", s.memoryLoad) << line("Memory Physical Total :", s.physicalTotal)
        << line("Memory Physical Free :", s.physicalFree)
        << line("Memory Virtual Total :", s.virtualTotal)
        << line("Memory Virtual Free :", s.virtualFree)
        << line("Memory Pagefile Total :", s.pagefileTotal)
        << line("Memory Pagefile Free :", s.pagefileFree) << line("Build Number :", s.buildNumber)
        << QStringLiteral("CAPS Lock State:   ") + s.capsLock << line("Color Depth :", s.colorDepth)
        << line("Computer Name :", s.computerName) << line("Current User :", s.currentUser)
        << line("Default Language :", s.defaultLanguage)
        << line("Free GDI Res :", s.freeGdiResources)
        << line("Free Sys Res :", s.freeSystemResources)
        << line("Keyboard Delay :", s.keyboardDelay) << line("Keyboard Speed :", s.keyboardSpeed)
        << line("Currency Symbol :", s.currencySymbol)
        << line("Long Date Format :", s.longDateFormat)
        << line("Short Date Format :", s.shortDateFormat)
        << line("Short Time Format :", s.shortTimeFormat) << line("Platform :", s.platform)
        << line("Number of Processors :", s.processorCount)
        << line("Processor Type :", s.processorType)
        << line("Registered Company :", s.registeredCompany)
        << line("Registered Owner :", s.registeredOwner) << line("Screen Height :", s.screenHeight)
        << line("Screen PPi :", s.screenPpi) << line("Screen Saver Delay :", s.screenSaverDelay)
        << line("Screen Width :", s.screenWidth) << line("Temporary Path :", s.tempPath)
        << line("Temp File Name :", s.tempFileName) << line("Time Zone :", s.timeZone)
        << line("Time Zone Difference :", s.timeZoneDifference)
        << line("Windows Version :", s.osVersion) << line("Windows Path :", s.windowsPath)
        << line("Windows System Path :", s.windowsSystemPath)
        << line("User Name :", s.registeredOwner) << line("User Company :", s.registeredCompany)
        << line("Current User :", s.currentUser)
        << line("Printers :", s.printers.join(QStringLiteral(", ")));
    out << QStringLiteral(" ") << QStringLiteral(" ")
        << QStringLiteral("Basic Environment Options");
    // Leaves out the first environment entry; a list of one entry or none adds nothing below the
    // heading.
    out << s.environment.mid(1);
    return out;
}

void WriteSystemAudit(const QString &module, const QString &screenCode, const QString &action,
                      const QString &details, TKAVIQuery *query)
{
    QStringList lines = splitLines(details);
    // Parameters that are not loaded count as the switch being off. With empty details as well,
    // the stored text is empty.
    if (GlobalParams && GlobalParams->SysInfoForUsersFlag)
        lines += SystemInformationLines();
    QString text;
    for (const QString &l : lines)
        text += l + QLatin1String("\r\n");

    SetShortDateFormatYMD();
    // One reading of the clock serves both columns, so a call at midnight cannot pair the old date
    // with the new time.
    const QDateTime now = Platform::Clock::now();
    const QString date = FormatShortDate(now.date()).left(10);
    const QString time = now.time().toString(QStringLiteral("HH:mm:ss")).left(10);

    // The chosen query is closed below, so a caller that passes its own must have finished reading
    // its result. The lock and the commit witness use the connection of this same query.
    TKAVIQuery &q = query ? *query : *DataWrapper->Queries[6];
    // Drawing the number and inserting the row happen under one lock, so two
    // workstations never write the same Audit_ID.
    RunRetried(*q.ExecConnection, [&] {
        KeyLock lock(*q.ExecConnection, QStringLiteral("K_SYSTEM_AUDIT"));
        q.CloseQuery();
        // The number is looked up inside the lambda, so another run of it reads the maximum again,
        // while text, date and time stay those of the call. A fetch without a row counts as 0.
        q.SetSQLText(QStringLiteral("SELECT MAX(Audit_ID) FROM K_SYSTEM_AUDIT"));
        q.PrepareParams();
        q.Execute();
        // On a cluster node the next number is this node's, not always last + 1.
        const int auditId = lock.Next(q.Fetch() ? q.ColumnInteger(1) : 0);

        q.CloseQuery();
        // The statement grows in three steps and must be whole before PrepareParams. The eight
        // question marks follow the column list, and the binds below count from 1 in the same
        // order.
        q.SetSQLText(
            QStringLiteral("INSERT INTO K_SYSTEM_AUDIT (Audit_ID, TheModule, TheScreenCode, "));
        q.SetSQLText(q.GetSQLText() +
                     QStringLiteral("TheUserID, TheDate, TheTime, WhatWasDone, MoreDetails ) "));
        q.SetSQLText(q.GetSQLText() + QStringLiteral(" VALUES(?,?,?,?,?,?,?,?) "));
        q.PrepareParams();
        q.BindInteger(1, auditId);
        q.BindString(2, module.left(20));
        q.BindString(3, screenCode.left(40));
        q.BindString(4, UserCode);
        q.BindString(5, date);
        q.BindString(6, time);
        // The commit witness below repeats this cut to 35 characters. The two must stay alike, or
        // the witness would describe a row other than the one inserted.
        q.BindString(7, action.left(35));
        q.BindText(8, text);
        q.Execute();
        // The row that tells whether a save whose COMMIT got no answer was stored.
        q.ExecConnection->AddCommitWitness(
            {QStringLiteral("K_SYSTEM_AUDIT"),
             {QStringLiteral("Audit_ID"), QStringLiteral("TheUserID"), QStringLiteral("TheDate"),
              QStringLiteral("TheTime"), QStringLiteral("WhatWasDone")},
             {auditId, UserCode, date, time, action.left(35)}});
        lock.Release();
    });
}

QString ShellErrorText(int code, const QString &fileName)
{
    QString text;
    switch (code) {
    case 0:
    case 8:
        text = QStringLiteral("Out of memory/resources");
        break;
    case 2:
        text = QStringLiteral("File \"%1\" not found").arg(fileName);
        break;
    case 3:
        text = QStringLiteral("Path not found");
        break;
    case 5:
        text = QStringLiteral("Access denied");
        break;
    case 11:
        text = QStringLiteral("Damaged or invalid exe");
        break;
    case 26:
        text = QStringLiteral("Sharing violation");
        break;
    case 27:
    case 31:
        text = QStringLiteral("Filename association invalid");
        break;
    case 28:
    case 29:
    case 30:
        text = QStringLiteral("DDE error");
        break;
    default:
        text = QStringLiteral("no text");
    }
    // The text goes in last, so a "%1" or "%2" inside the file name is not taken for a
    // placeholder. Code 2 with "a.pdf" gives: ShellExecute error #2: File "a.pdf" not found.
    return QStringLiteral("ShellExecute error #%1: %2").arg(code).arg(text);
}

QString OpenDocumentFailedText(int code, const QString &fileName)
{
    QString reason;
    switch (code) {
    case 2:
        reason = QStringLiteral("it does not exist");
        break;
    case 3:
        reason = QStringLiteral("its folder does not exist");
        break;
    case 5:
        reason = QStringLiteral("access to it is denied");
        break;
    case 27:
    case 31:
        reason = QStringLiteral("no program is set up to open files of this kind");
        break;
    // Codes that ShellErrorText does know, such as 26, also end here; their detail still shows in
    // the second line of the message.
    default:
        reason = QStringLiteral("the system could not open it");
    }
    return QStringLiteral("The file \"%1\" could not be opened: %2.\n").arg(fileName, reason) +
           ShellErrorText(code, fileName);
}

void OpenDocument(const QString &fileName)
{
    // Zero means success here, so the text ShellErrorText has for code 0 is not reached from this
    // call.
    const int code = Platform::documentOpener()->open(fileName);
    if (code != 0)
        throw Platform::Error(OpenDocumentFailedText(code, fileName));
}
