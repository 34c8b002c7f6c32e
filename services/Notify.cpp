/*
 * Sends the two kinds of event mail: one to a case's investigator, one to the manager of the site.
 * Both check their own parameter switch, look up the recipient on Queries[1], build the text with
 * composeBody and send it through frmKSendEmail in the name of the logged-on user. They differ in
 * what the user sees: NotifyInvestigator reports each outcome in a message box, while
 * NotifySiteManager says nothing and ignores the result.
 */
#include "services/Notify.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/messages.h"
#include "services/Commontrn.h"
#include "services/SendEmail.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QStringList>

namespace {

void box(Platform::MessageKind kind, const QString &text)
{
    Platform::showMessage(kind, QCoreApplication::applicationName(), text);
}

// The body as the work memo holds it: every line ended by CR LF.
QString composeBody(const QStringList &lines)
{
    // The memo is filled only where the form exists. The returned body is built from the lines and
    // not read back from the memo, so the mail is the same either way.
    if (frmCommonTrn)
        frmCommonTrn->MemoForEmail->setPlainText(lines.join(QLatin1Char('\n')));
    // The last line gets its ending too: the lines "Hi Ann" and "Thanks" become "Hi
    // Ann\r\nThanks\r\n".
    QString body;
    for (const QString &line : lines)
        body += line + QLatin1String("\r\n");
    return body;
}

} // namespace

void NotifyInvestigator(const QString &investigatorId, const QString &caseNumber,
                        const QString &reason)
{
    // With e-mail switched off nothing is looked up and no message appears.
    if (!GlobalParams->UseEmailFlag)
        return;

    TKAVIQuery &q = *DataWrapper->Queries[1];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT EMAIL, DisplayName FROM K_USER_V4 WHERE THEUSERID=? "));
    q.PrepareParams();
    q.BindString(1, investigatorId);
    q.Execute();
    if (!q.Fetch()) {
        // Closed before the box opens, so the shared query is not held while the user reads the
        // message.
        q.CloseQuery();
        box(Platform::MessageKind::Warning, QStringLiteral("Investigator not found."));
        return;
    }
    const QString email = q.ColumnString(1);
    const QString displayName = q.ColumnString(2);
    q.CloseQuery();
    // A user without an address is a different case from an unknown user, and gets a message of
    // its own. No mail is tried in either case.
    if (email.isEmpty()) {
        box(Platform::MessageKind::Warning,
            QStringLiteral("Investigator does NOT have an email address. He will not be notified "
                           "VIA Email."));
        return;
    }

    QStringList lines{QStringLiteral("Hi ") + displayName, QStringLiteral(" "),
                      QStringLiteral(" The Case Number is: ") + caseNumber, QStringLiteral(" ")};
    // For a case sent back, a heading, the reason and a spacer line go between the case number and
    // the closing. An empty reason leaves a plain notice.
    if (!reason.isEmpty())
        lines << QStringLiteral(" This case has been sent back due to:") << reason
              << QStringLiteral(" ");
    lines << QStringLiteral("Thanks, ") << QStringLiteral("Rendak System");
    const QString body = composeBody(lines);

    const MailSender sender = MailSenderOf(UserCode);
    // SendMail returns whether the mail went and leaves the details in Shortened, QueueUnknown and
    // Queued on the form. The branches below read them, so no other mail may be sent in between.
    const bool sent =
        frmKSendEmail->SendMail(sender.name, sender.address, email,
                                QStringLiteral("Rendak CASE for your Attention."), body);
    // A long reason may not fit the mail queue; the user is told it went shortened.
    const QString shortened =
        QStringLiteral("It is longer than the mail queue holds, so its end is left out and marked "
                       "\"%1\".")
            .arg(MailShortenedMark);
    // The order of the tests matters: success is settled first, then an unknown queue outcome,
    // then a batched mail, and what is left is a failure. A mail that was batched and also cut
    // short gets both texts in one message.
    if (sent && !frmKSendEmail->Shortened)
        box(Platform::MessageKind::Information, QStringLiteral("Email was sent."));
    else if (sent)
        box(Platform::MessageKind::Warning,
            QStringLiteral("Email was queued shortened. ") + shortened);
    else if (frmKSendEmail->QueueUnknown)
        box(Platform::MessageKind::Warning, frmKSendEmail->QueueUnknownText);
    else if (frmKSendEmail->Queued)
        box(Platform::MessageKind::Warning,
            QStringLiteral("Email NOT sent because user is Offline. This Email has been batched "
                           "and will be sent when on-line.") +
                (frmKSendEmail->Shortened ? QLatin1Char(' ') + shortened : QString()));
    else
        // Refused, or the queue could not take it: nothing was batched.
        box(Platform::MessageKind::Error, QStringLiteral("Email was NOT sent."));
}

void NotifySiteManager(const QString &regionCode, const QString &siteCode,
                       const QString &caseNumber)
{
    // This notice has its own switch; UseEmailFlag is not looked at here.
    if (!GlobalParams->AlertOICFlag)
        return;

    TKAVIQuery &q = *DataWrapper->Queries[1];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT u.EMAIL, u.DisplayName, u.TheUserid FROM K_USER_V4 u "));
    // The added pieces start with a space so that the words do not run together. Because the
    // conditions are on the site's columns, the left join returns no users without a matching
    // site.
    q.SetSQLText(q.GetSQLText() +
                 QStringLiteral(" left Join M_SITE s on s.SITEMANAGER = u.TheUserid "));
    q.SetSQLText(q.GetSQLText() + QStringLiteral(" where s.REGIONCODE = ? "));
    q.SetSQLText(q.GetSQLText() + QStringLiteral(" and s.SITECODE = ? "));
    q.PrepareParams();
    q.BindString(1, regionCode);
    q.BindString(2, siteCode);
    q.Execute();
    const bool found = q.Fetch();
    const QString email = found ? q.ColumnString(1) : QString();
    const QString displayName = found ? q.ColumnString(2) : QString();
    q.CloseQuery();
    // An unknown site, a site without a manager and a manager without an address all end here,
    // since the address stays empty in each case.
    if (email.isEmpty())
        return;

    const QString body = composeBody(
        {QStringLiteral("Hi ") + displayName, QStringLiteral(" "),
         QStringLiteral(" Notification of a new event logged, case number is: ") + caseNumber,
         QStringLiteral(" "), QStringLiteral("Thanks, "), QStringLiteral("Rendak System")});
    const MailSender sender = MailSenderOf(UserCode);
    // The result is dropped on purpose of silence: a failed or batched notice shows the user
    // nothing.
    frmKSendEmail->SendMail(sender.name, sender.address, email,
                            QStringLiteral("Rendak CASE notification."), body);
}
