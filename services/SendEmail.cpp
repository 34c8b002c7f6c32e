#include "services/SendEmail.h"

#include "data/ColumnWidths.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "forms/base/PrintCoverPage.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/gui/fit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QThread>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

QString AttachmentFileName;
TfrmKSendEmail *frmKSendEmail = nullptr;

namespace {

// A message whose queue write lost its answer is done with this long before
// the time a lost answer may take ends, so that its caller's message shows
// within that time.
constexpr int ToldBeforeLimitMs = 250;

const QString CannotResolve =
    QStringLiteral("Cannot resolve recipient email address. Please verify that it is correct.");

// The first characters of a text, a surrogate pair not split.
QString leftPart(const QString &text, int size)
{
    if (size <= 0)
        return QString();
    if (text.size() <= size)
        return text;
    if (text.at(size - 1).isHighSurrogate())
        --size;
    return text.left(size);
}

// A text as its queue column holds it: whole when it fits, else the part
// that fits ending in the mark, so the reader sees that the rest is missing.
QString fitQueueColumn(const QString &text, const QString &column, bool &shortened)
{
    const int width = MailQueueWidth(column);
    if (width <= 0 || text.size() <= width)
        return text;
    shortened = true;
    QString kept = leftPart(text, width - int(MailShortenedMark.size()));
    // A line break is not split in two.
    if (kept.endsWith(QLatin1Char('\r')))
        kept.chop(1);
    return kept + MailShortenedMark;
}

// As the queue's readers expect a body: CR LF line breaks, one after the last line.
QString crlfBody(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!t.endsWith(QLatin1Char('\n')))
        t += QLatin1Char('\n');
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t;
}

// The status line of a message queued without the end that did not fit.
QString shortenedLine()
{
    return QStringLiteral("Email shortened to fit the mail queue: its end is left out and "
                          "marked \"%1\".")
        .arg(MailShortenedMark);
}

void errorBox(const QString &text)
{
    Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(), text);
}

void runStatement(TKAVIQuery &q, const QString &sql, int id)
{
    q.ExecuteSql(sql, {id});
    q.CloseQuery();
}

// A message of the queue as a resend read it.
struct QueuedMail
{
    QString to, fromName, subject, body;
    int id = 0;
    QVariantList stored; // the four texts exactly as stored, to find its row by
};

// The rows of one message: its number and what it says. A number alone may
// name another message by now: once the queue is empty, numbers start again
// at 1.
const QString SameMessage =
    QStringLiteral("id_email=? AND COALESCE(TOADDRESS,'')=? AND COALESCE(FROMNAME,'')=? AND "
                   "COALESCE(SUBJECT,'')=? AND COALESCE(BODY,'')=?");

QVariantList sameMessage(const QueuedMail &mail, int id)
{
    return QVariantList{id} + mail.stored;
}

// Runs an UPDATE or DELETE and returns the rows it changed.
int changedRows(TKAVIQuery &q, const QString &sql, const QVariantList &values)
{
    q.ExecuteSql(sql, values);
    const int changed = q.RowsAffected();
    q.CloseQuery();
    return changed;
}

// Moves a message's rows, in one committed transaction under the queue's
// key lock, from number from to the number that numberFor draws under that
// lock. The rows are found by what they hold, so another message that took
// from meanwhile is never moved. The new number; 0 when the message is no
// longer there as read (sent by another, or its number taken by a newer one).
int moveQueued(TKAVIQuery &q, const QueuedMail &mail, int from,
               const std::function<int(const KeyLock &)> &numberFor)
{
    TKAVIConnection &connection = *q.ExecConnection;
    int moved = 0;
    RunRetried(connection, [&] {
        moved = 0;
        KTransaction transaction(connection);
        KeyLock lock(connection, QStringLiteral("M_EMAIL"));
        const int number = numberFor(lock);
        if (changedRows(q, QStringLiteral("UPDATE M_EMAIL SET id_email=? WHERE ") + SameMessage,
                        QVariantList{number} + sameMessage(mail, from)) != 1)
            return;
        // Files under a number no message holds belong to none.
        runStatement(q, QStringLiteral("DELETE FROM M_EMAILATTACHMENT WHERE id_email=?"), number);
        q.ExecuteSql(QStringLiteral("UPDATE M_EMAILATTACHMENT SET id_email=? WHERE id_email=?"),
                     {number, from});
        q.CloseQuery();
        // The mail service may send and delete the moved rows at once.
        KCommitWitness witness{QStringLiteral("M_EMAIL"), {QStringLiteral("id_email")}, {number}};
        witness.Consumed = true;
        connection.AddCommitWitness(witness);
        lock.Release();
        transaction.Commit();
        moved = number;
    });
    return moved;
}

// A resend claims a message before it sends it: the message's rows are
// moved from its queue number to a claim number of their own below zero,
// and only the resend whose move changed the row sends it. The rows stay
// whole and readable as a message for the mail service meanwhile. Claim
// numbers are drawn under the queue's key lock, from the node's own share
// on a cluster (where two nodes moving one row at once conflict at commit,
// and the one run again finds it gone). Returns the claim number; 0 when
// the message is no longer there as read.
int claimQueued(TKAVIQuery &q, const QueuedMail &mail)
{
    return moveQueued(q, mail, mail.id, [&q](const KeyLock &lock) {
        const int lowest = q.FirstInteger(QStringLiteral("SELECT MIN(id_email) FROM M_EMAIL"));
        return -lock.Next(qMax(0, -lowest));
    });
}

// Puts a claimed message back into the queue, under its old number where no
// message took that meanwhile, else under a new one: a claim whose message
// did not go out, or one left by a resend that ended before it sent it. The
// new number, 0 when the claim was no longer there.
int returnClaimed(TKAVIQuery &q, const QueuedMail &mail, int claim, int oldNumber)
{
    return moveQueued(q, mail, claim, [&q, oldNumber](const KeyLock &lock) {
        if (oldNumber > 0 &&
            q.FirstInteger(QStringLiteral("SELECT COUNT(*) FROM M_EMAIL WHERE id_email=?"),
                           {oldNumber}) == 0)
            return oldNumber;
        return lock.Next(
            qMax(0, q.FirstInteger(QStringLiteral("SELECT MAX(id_email) FROM M_EMAIL"))));
    });
}

// Deletes a message that is done with (sent, or refused for good): the
// exact rows of number, never another message's.
void deleteQueued(TKAVIQuery &q, const QueuedMail &mail, int number)
{
    TKAVIConnection &connection = *q.ExecConnection;
    RunRetried(connection, [&] {
        KTransaction transaction(connection);
        // A number no message holds may be drawn for a new one meanwhile.
        const KeyLock lock(connection, QStringLiteral("M_EMAIL"));
        // Its files go with it, or where another deleted its row (the mail
        // service sent it too), with the number no message holds now.
        if (changedRows(q, QStringLiteral("DELETE FROM M_EMAIL WHERE ") + SameMessage,
                        sameMessage(mail, number)) == 1 ||
            q.FirstInteger(QStringLiteral("SELECT COUNT(*) FROM M_EMAIL WHERE id_email=?"),
                           {number}) == 0)
            runStatement(q, QStringLiteral("DELETE FROM M_EMAILATTACHMENT WHERE id_email=?"),
                         number);
        transaction.Commit();
    });
}

// How long a claim may stand before a resend takes it for one whose
// resend ended without sending: far longer than one message's SMTP
// dialogue may take.
constexpr qint64 AbandonedClaimMs = 10 * 60 * 1000;

// The claims of other resends this program has seen, with when it first saw
// each.
QHash<QString, QDateTime> &claimsSeen()
{
    static QHash<QString, QDateTime> seen;
    return seen;
}

QString claimKey(const QueuedMail &mail)
{
    QString key = QString::number(mail.id);
    for (const QVariant &text : mail.stored)
        key += QChar(0) + text.toString();
    return key;
}

} // namespace

MailSender MailSenderOf(const QString &userCode)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT EMAIL, NAME1, SURNAME FROM K_USER_V4 WHERE THEUSERID=? "));
    q.PrepareParams();
    q.BindString(1, userCode);
    q.Execute();
    MailSender sender;
    if (q.Fetch() && !q.ColumnString(1).isEmpty()) {
        sender.address = q.ColumnString(1);
        sender.name = q.ColumnString(2) + QLatin1Char(' ') + q.ColumnString(3);
    } else {
        sender.address = GlobalParams->ReturnEmail;
        sender.name = QStringLiteral("Rendak");
    }
    q.CloseQuery();
    return sender;
}

bool QueueForMailService(const QString &mailHost, int mailPort, bool useMailServiceFlag)
{
    return (mailHost.toLower() == QLatin1String("smtp.office365.com") && mailPort == 587) ||
           useMailServiceFlag;
}

int MailQueueWidth(const QString &column)
{
    return ColumnWidths::width(QStringLiteral("M_EMAIL"), column);
}

QString MailQueueUnknownText(const KDbError &error)
{
    return QStringLiteral("It is not known whether the email was queued: ") + error.unknownWhy() +
           QStringLiteral(". If it was, the mail service sends it; sending it again may send it "
                          "twice.");
}

TfrmKSendEmail::TfrmKSendEmail(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmKSendEmail"));
    setWindowTitle(QStringLiteral("Sending Email. Please Wait...."));
    Platform::resizeToDesign(this, 480, 320);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    MemoStatus = new QPlainTextEdit(ClientArea());
    MemoStatus->setTabChangesFocus(true);
    MemoStatus->setObjectName(QStringLiteral("MemoStatus"));
    MemoStatus->setReadOnly(true);
    layout->addWidget(MemoStatus);
}

void TfrmKSendEmail::FormShow()
{
    TfrmKBase::FormShow();
    MemoStatus->clear();
    // Paint the status window now; the user's input waits until the mail is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmKSendEmail::status(const QString &line)
{
    MemoStatus->appendPlainText(line);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmKSendEmail::hideAfterPause(int pauseMs)
{
    Platform::Clock::wait(pauseMs);
    hide();
}

bool TfrmKSendEmail::SendMail(const QString &fromName, const QString &fromAddress,
                              const QString &recipient, const QString &subject, const QString &body,
                              const QString &attachment1, const QString &attachment2,
                              const QString &attachment3, const QString &attachment4,
                              const QString &attachment5)
{
    SentCount = 0;
    TotalCount = 1;
    Shortened = false;
    Queued = false;
    QueueUnknown = false;
    QueueUnknownText.clear();
    const Outcome outcome =
        SendKaviEmail(fromName, fromAddress, recipient, subject, body,
                      {attachment1, attachment2, attachment3, attachment4, attachment5}, {}, false);
    Shortened = outcome.shortened;
    Queued = outcome.queued;
    QueueUnknown = outcome.queueUnknown;
    if (outcome.sent)
        SendEmailFromDatabase();
    return outcome.result;
}

TfrmKSendEmail::Outcome
TfrmKSendEmail::SendKaviEmail(const QString &fromName, const QString &fromAddress,
                              const QString &recipient, const QString &subject, const QString &body,
                              const QStringList &attachmentPaths,
                              const QList<Platform::MailAttachment> &storedFiles, bool fromQueue)
{
    Outcome outcome;
    ++SentCount;
    MemoStatus->clear();
    show();
    m_sinceQueued.invalidate();
    try {
        composeMessage(fromName, fromAddress, recipient, subject, body, attachmentPaths,
                       storedFiles);
        // A queued message being resent is never queued again.
        if (!fromQueue && QueueForMailService(GlobalParams->MailHost, GlobalParams->MailPort,
                                              GlobalParams->UseKEmailServiceFlag))
            queueForService(outcome, recipient, fromAddress, subject, body);
        else
            sendNow(outcome, recipient, fromAddress, subject, body, fromQueue);
    } catch (...) {
        hideAfterPause(pauseMs());
        throw;
    }
    hideAfterPause(pauseMs());
    return outcome;
}

void TfrmKSendEmail::composeMessage(const QString &fromName, const QString &fromAddress,
                                    const QString &recipient, const QString &subject,
                                    const QString &body, const QStringList &attachmentPaths,
                                    const QList<Platform::MailAttachment> &storedFiles)
{
    IdMessage1 = Platform::MailMessage();
    IdMessage1.fromName = fromName;
    IdMessage1.fromAddress = fromAddress;
    IdMessage1.to = recipient;
    IdMessage1.subject = subject;
    IdMessage1.body = body;

    status(QStringLiteral("*** Sending email %1 of %2 ***").arg(SentCount).arg(TotalCount));
    status(QStringLiteral("From Name:") + fromName);
    status(QStringLiteral("From Email:") + fromAddress);
    status(QStringLiteral("Recipient :") + recipient);
    status(QStringLiteral("Subject :") + subject);
    status(QStringLiteral("Body :") + body);
    status(QString());

    // A file that is missing or unreadable is left out; the message still goes.
    for (const QString &path : attachmentPaths) {
        if (path.isEmpty())
            continue;
        if (!QFileInfo::exists(Platform::toSlashes(path))) {
            status(path + QStringLiteral(" not found."));
            continue;
        }
        status(QStringLiteral("Adding ") + path + QLatin1Char('.'));
        if (IdMessage1.attachFile(path))
            status(QStringLiteral("Added ") + path + QLatin1Char('.'));
        else
            status(QStringLiteral("Error with ") + path + QLatin1Char('.'));
    }
    for (const Platform::MailAttachment &file : storedFiles) {
        status(QStringLiteral("Adding ") + file.fileName + QLatin1Char('.'));
        IdMessage1.attachments.append(file);
        status(QStringLiteral("Added ") + file.fileName + QLatin1Char('.'));
    }
}

void TfrmKSendEmail::queueForService(Outcome &outcome, const QString &recipient,
                                     const QString &fromAddress, const QString &subject,
                                     const QString &body)
{
    // Its audit row is written with the queued rows: a reader may send and
    // delete those at once, the audit row stays to tell.
    QString saveError;
    bool answerLost = false;
    m_sinceQueued.start();
    if (SaveEmailToDatabase(recipient, fromAddress, subject, body, IdMessage1.attachments,
                            saveError, outcome.shortened, outcome.queueUnknown, answerLost, true)) {
        outcome.queued = true;
        if (outcome.shortened)
            status(shortenedLine());
        status(QStringLiteral("Email saved to database. Will be sent by Email service."));
        outcome.result = true;
        return;
    }
    status(QStringLiteral("ERROR SAVING EMAIL. ") + saveError);
    // A message that may be queued has its "Email Saved" row if it is: an
    // "Email failed" row beside it would tell another outcome.
    if (!outcome.queueUnknown)
        auditOutcome(QStringLiteral("Email failed"), answerLost);
}

void TfrmKSendEmail::sendNow(Outcome &outcome, const QString &recipient, const QString &fromAddress,
                             const QString &subject, const QString &body, bool fromQueue)
{
    bool answerLost = false;
    status(QStringLiteral("Attemping to send email."));
    const Platform::MailResult sent = sendOverSmtp(IdMessage1);
    if (sent.sent) {
        status(QStringLiteral("Connected"));
        status(QStringLiteral("Sent"));
        status(QStringLiteral("Disconnected."));
        status(QStringLiteral("Email was sent SUCCESSFULLY."));
        outcome.result = true;
        outcome.sent = true;
    } else if (sent.recipientRefused) {
        // Sending it again would not help, so it is not queued.
        outcome.refused = true;
        errorBox(QStringLiteral("Error found. ") + CannotResolve);
        status(QStringLiteral("ERROR SENDING EMAIL. ") + CannotResolve);
    } else {
        errorBox(QStringLiteral("Error found. ") + sent.errorText);
        status(QStringLiteral("ERROR SENDING EMAIL. ") + sent.errorText);
        if (!fromQueue) {
            QString saveError;
            m_sinceQueued.start();
            if (!SaveEmailToDatabase(recipient, fromAddress, subject, body, IdMessage1.attachments,
                                     saveError, outcome.shortened, outcome.queueUnknown, answerLost,
                                     false))
                status(QStringLiteral("ERROR SAVING EMAIL. ") + saveError);
            else
                outcome.queued = true;
            if (outcome.shortened)
                status(shortenedLine());
        }
    }
    // The send's outcome: whether the message was queued is its status.
    auditOutcome(outcome.result ? QStringLiteral("Email Sended") : QStringLiteral("Email failed"),
                 answerLost);
}

qint64 TfrmKSendEmail::waitLeftMs() const
{
    if (!m_sinceQueued.isValid())
        return -1;
    const int limitMs = DataWrapper->Queries[3]->ExecConnection->Dialect().LostAnswerLimitMs();
    if (limitMs <= 0)
        return -1;
    return qMax<qint64>(0, limitMs - ToldBeforeLimitMs - m_sinceQueued.elapsed());
}

int TfrmKSendEmail::pauseMs() const
{
    const qint64 left = waitLeftMs();
    return left < 0 ? 1000 : int(qMin<qint64>(1000, left));
}

void TfrmKSendEmail::auditOutcome(const QString &action, bool answerLost)
{
    const qint64 left = waitLeftMs();
    TKAVIConnection &connection = *DataWrapper->Queries[6]->ExecConnection;
    // A caller's transaction on it is left as it is.
    const bool bounded = left >= 0 && !connection.InTransaction() &&
                         (answerLost || left < connection.AnswerLimit() * 1000);
    if (!bounded) {
        WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("sndEmail"), action,
                         MemoStatus->toPlainText());
        return;
    }
    // A wait to connect and one for an answer.
    const int limit = int(left / 2000);
    if (limit < 1)
        return;
    struct Limited
    {
        TKAVIConnection &connection;
        ~Limited()
        {
            connection.Dropped();
            connection.LimitWaits(0);
        }
    } limited{connection};
    connection.LimitWaits(limit);
    connection.Dropped();
    try {
        WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("sndEmail"), action,
                         MemoStatus->toPlainText());
    } catch (const KDbError &error) {
        if (!error.unreachable() && !error.busy())
            throw;
    }
}

Platform::MailResult TfrmKSendEmail::sendOverSmtp(const Platform::MailMessage &message)
{
    Platform::MailServer server;
    server.host = GlobalParams->MailHost;
    server.port = GlobalParams->MailPort;
    server.user = GlobalParams->ReturnEmail;
    server.password = GlobalParams->SMTPPassword;
    server.startTls = GlobalParams->MailSSLFlag;
    server.caCertificates = CaCertificates;
    server.connectTimeoutSecs = ConnectTimeoutSecs;
    server.totalTimeoutSecs = TotalTimeoutSecs;

    // The SMTP dialogue blocks for as long as the server takes; it runs beside
    // the GUI thread, which keeps painting but takes no input meanwhile.
    Platform::MailResult result;
    std::unique_ptr<QThread> worker(QThread::create(
        [&result, server, message] { result = Platform::SmtpTransport(server).send(message); }));
    QEventLoop loop;
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker->wait();
    QGuiApplication::restoreOverrideCursor();
    return result;
}

namespace {

// One message into the queue, a row with its own files for each recipient,
// in one transaction under the queue's key lock: a failure stores none of
// its rows. With savedAudit, the message's "Email Saved" audit row (those
// details) is written in the same transaction.
void queueMessage(TKAVIQuery &q, const QStringList &recipients, const QString &fromAddress,
                  const QString &subject, const QString &body,
                  const QList<Platform::MailAttachment> &files, const QString *savedAudit)
{
    std::optional<KTransaction> transaction;
    if (!q.ExecConnection->InTransaction())
        transaction.emplace(*q.ExecConnection);
    KeyLock lock(*q.ExecConnection, QStringLiteral("M_EMAIL"));
    const int nameWidth = ColumnWidths::width(QStringLiteral("M_EMAILATTACHMENT"),
                                              QStringLiteral("emailAttachmentName"));
    // Claimed messages (below zero) leave the numbering to the queued ones.
    int id = qMax(0, q.FirstInteger(QStringLiteral("SELECT MAX(id_email) FROM M_EMAIL")));
    for (const QString &recipient : recipients) {
        id = lock.Next(id);
        // Rows under this number belong to no message (its row does not exist).
        runStatement(q, QStringLiteral("DELETE FROM M_EMAILATTACHMENT WHERE id_email=?"), id);
        // Read after the delete, which may have taken the largest.
        int attachmentId =
            q.FirstInteger(QStringLiteral("SELECT MAX(id_emailAttachment) FROM M_EMAILATTACHMENT"));

        for (const Platform::MailAttachment &file : files) {
            // On a cluster node from the node's own share, as the message's number.
            attachmentId = lock.Next(attachmentId);
            q.CloseQuery();
            q.SetSQLText(QStringLiteral("INSERT INTO M_EMAILATTACHMENT (id_emailAttachment, "
                                        "id_email, emailAttachmentName, emailAttachment) "));
            q.SetSQLText(q.GetSQLText() + QStringLiteral(" VALUES(?,?,?,?) "));
            q.PrepareParams();
            q.BindInteger(1, attachmentId);
            q.BindInteger(2, id);
            q.BindString(3, nameWidth > 0 ? leftPart(file.fileName, nameWidth) : file.fileName);
            q.BindBlobStream(4, file.data);
            q.Execute();
        }

        // The message row comes last, so a reader never finds it without its files.
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("INSERT INTO M_EMAIL (TOADDRESS, FROMNAME, SUBJECT, BODY, "
                                    "id_email) VALUES(?,?,?,?,?) "));
        q.PrepareParams();
        q.BindString(1, recipient);
        q.BindString(2, fromAddress);
        q.BindString(3, subject);
        q.BindString(4, body);
        q.BindInteger(5, id);
        q.Execute();
        q.CloseQuery();
        // Found after a lost answer, it shows the message queued; the queue's
        // readers (every workstation, the mail service) may have sent and
        // deleted it by then, so missing it shows nothing.
        KCommitWitness queued{
            QStringLiteral("M_EMAIL"),
            {QStringLiteral("id_email"), QStringLiteral("TOADDRESS"), QStringLiteral("SUBJECT")},
            {id, recipient, subject}};
        queued.Consumed = true;
        q.ExecConnection->AddCommitWitness(queued);
    }
    if (savedAudit)
        WriteSystemAudit(QStringLiteral("Common"), QStringLiteral("sndEmail"),
                         QStringLiteral("Email Saved"), *savedAudit, &q);
    lock.Release();
    if (transaction)
        transaction->Commit();
}

} // namespace

bool TfrmKSendEmail::SaveEmailToDatabase(const QString &recipient, const QString &fromAddress,
                                         const QString &subject, const QString &body,
                                         const QList<Platform::MailAttachment> &files,
                                         QString &errorText, bool &shortened, bool &unknown,
                                         bool &answerLost, bool auditSaved)
{
    unknown = false;
    answerLost = false;
    // The queue's readers take one address per row.
    QStringList recipients = Platform::MailFormat::addressList(recipient);
    if (recipients.isEmpty())
        recipients.append(recipient);
    // An address cut short would reach somebody else, or nobody.
    const int toWidth = MailQueueWidth(QStringLiteral("TOADDRESS"));
    for (const QString &address : std::as_const(recipients)) {
        if (toWidth > 0 && address.size() > toWidth) {
            errorText = QStringLiteral("\"%1\" is too long: the mail queue holds addresses of "
                                       "at most %2 characters.")
                            .arg(address)
                            .arg(toWidth);
            return false;
        }
    }
    bool cut = false;
    const QString from = fitQueueColumn(fromAddress, QStringLiteral("FROMNAME"), cut);
    const QString queuedSubject = fitQueueColumn(subject, QStringLiteral("SUBJECT"), cut);
    const QString queuedBody = fitQueueColumn(body, QStringLiteral("BODY"), cut);

    // The status text as it stands once the message is queued.
    QString savedAudit = MemoStatus->toPlainText();
    if (cut)
        savedAudit += QLatin1Char('\n') + shortenedLine();

    TKAVIQuery &q = *DataWrapper->Queries[3];
    try {
        RunRetried(*q.ExecConnection, [&] {
            queueMessage(q, recipients, from, queuedSubject, queuedBody, files,
                         auditSaved ? &savedAudit : nullptr);
        });
        shortened = cut;
        return true;
    } catch (const KDbError &e) {
        answerLost = e.commitAnswerLost();
        unknown = e.kind() == KDbError::Kind::OutcomeUnknown;
        if (unknown)
            QueueUnknownText = MailQueueUnknownText(e);
        errorText = unknown ? QueueUnknownText : QString::fromUtf8(e.what());
    } catch (const std::exception &e) {
        errorText = QString::fromUtf8(e.what());
    } catch (...) {
        errorText = QStringLiteral("Unknown error.");
    }
    q.CloseQuery();
    return false;
}

void TfrmKSendEmail::SendEmailFromDatabase()
{
    TKAVIQuery &q = *DataWrapper->Queries[2];
    status(QStringLiteral("*** Checking for unsent emails in database ***"));
    // Only the rows read now are handled; messages queued by others
    // meanwhile wait for the next pass.
    QList<QueuedMail> queue;
    QList<QueuedMail> claimed; // by other resends, now sending them
    q.CloseQuery();
    q.SetSQLText(QStringLiteral(
        "SELECT TOADDRESS, FROMNAME, SUBJECT, BODY, id_email FROM M_EMAIL ORDER BY id_email"));
    q.PrepareParams();
    q.Execute();
    while (q.Fetch()) {
        QueuedMail mail{q.ColumnString(1), q.ColumnString(2),  q.ColumnString(3),
                        q.ColumnString(4), q.ColumnInteger(5), {}};
        // ColumnString drops trailing blanks; the row is found by what it holds.
        for (int column = 1; column <= 4; ++column)
            mail.stored.append(QString::fromUtf8(q.ColumnBlob(column)));
        (mail.id < 0 ? claimed : queue).append(mail);
    }
    q.CloseQuery();

    // A claim that has stood for long belongs to a resend that ended
    // before it sent the message: the message goes back into the queue and
    // goes now, rather than never.
    const QDateTime now = Platform::Clock::now();
    QHash<QString, QDateTime> &seen = claimsSeen();
    QHash<QString, QDateTime> stillClaimed;
    for (const QueuedMail &mail : std::as_const(claimed)) {
        const QString key = claimKey(mail);
        const QDateTime first = seen.value(key, now);
        if (first.msecsTo(now) < AbandonedClaimMs) {
            stillClaimed.insert(key, first);
            continue;
        }
        QueuedMail back = mail;
        back.id = returnClaimed(q, mail, mail.id, 0);
        if (back.id > 0)
            queue.append(back);
    }
    seen = stillClaimed;

    TotalCount = int(queue.size());
    status(QStringLiteral("*** %1 emails found in database ***").arg(TotalCount));

    bool allSent = true;
    QList<QueuedMail> withoutAddress;
    for (const QueuedMail &mail : std::as_const(queue)) {
        if (!mail.to.contains(QLatin1Char('@'))) {
            withoutAddress.append(mail);
            continue;
        }
        // Sent by this resend only if claimed by it.
        const int claim = claimQueued(q, mail);
        if (claim == 0)
            continue;
        QList<Platform::MailAttachment> files;
        Outcome outcome;
        try {
            q.CloseQuery();
            q.SetSQLText(
                QStringLiteral("SELECT emailAttachmentName, emailAttachment FROM "
                               "M_EMAILATTACHMENT WHERE id_email=? ORDER BY id_emailAttachment"));
            q.PrepareParams();
            q.BindInteger(1, claim);
            q.Execute();
            while (q.Fetch()) {
                Platform::MailAttachment file;
                file.fileName = q.ColumnString(1);
                file.data = q.ColumnBlob(2);
                file.mimeType = QMimeDatabase()
                                    .mimeTypeForFile(file.fileName, QMimeDatabase::MatchExtension)
                                    .name();
                files.append(file);
            }
            q.CloseQuery();
            outcome = SendKaviEmail(mail.fromName, GlobalParams->ReturnEmail, mail.to, mail.subject,
                                    crlfBody(mail.body), {}, files, true);
        } catch (...) {
            // Whether it went is not known: back into the queue, since a
            // message sent twice is better than one never sent.
            try {
                returnClaimed(q, mail, claim, mail.id);
            } catch (...) {
                // Left claimed: a later resend takes it back (AbandonedClaimMs).
            }
            throw;
        }
        if (!outcome.sent && !outcome.refused) {
            returnClaimed(q, mail, claim, mail.id);
            allSent = false;
            break;
        }
        // Gone out, or refused for good: either way it is done with.
        deleteQueued(q, mail, claim);
    }
    if (allSent) {
        for (const QueuedMail &mail : std::as_const(withoutAddress))
            deleteQueued(q, mail, mail.id);
    }
}
