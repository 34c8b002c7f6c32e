#pragma once

#include "forms/base/kBase.h"
#include "platform/mail/smtptransport.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

class KDbError;
class QPlainTextEdit;

// The name of the event document the event e-mail form attaches: a file in
// WorkFolder, without folder. The editors' print paths set it before they
// show frmTypeEmail.
extern QString AttachmentFileName;

// Who the program's mail of a user comes from: the user's name and address
// from K_USER_V4, or the system's own name "Rendak" and the parameters' return
// address when the user has no row or no address. Runs on Queries[0].
struct MailSender
{
    QString name;
    QString address;
};
MailSender MailSenderOf(const QString &userCode);

// True when a message is to be left in the mail queue for the suite's mail
// service instead of being sent: the service is switched on, or the host is
// one that only takes mail from that service (Microsoft 365 submission on 587).
bool QueueForMailService(const QString &mailHost, int mailPort, bool useMailServiceFlag);

// How many characters a text column of the mail queue (M_EMAIL) holds, as the
// schema has it; 0 when the column is not a sized text.
int MailQueueWidth(const QString &column);

// What the user is told when a message may or may not have been queued: the
// answer to its save was lost (error), and what happened then.
QString MailQueueUnknownText(const KDbError &error);

// What a queued text that is longer than its column ends in: the part that
// fits, then this mark in place of the rest.
inline const QString MailShortenedMark = QStringLiteral("[...]");

// The sender of every e-mail of the program, and the status window shown
// without modality while a message is handled.
class TfrmKSendEmail : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmKSendEmail(QWidget *parent = nullptr);

    QPlainTextEdit *MemoStatus; // status log of the message in hand

    int SentCount = 0;  // messages handled in the current run
    int TotalCount = 0; // messages to handle in the current run
    // The last SendMail's message was queued without the end that did not fit
    // (marked with MailShortenedMark); its callers say so.
    bool Shortened = false;
    // The last SendMail's message waits in the mail queue (queued, or sending
    // failed and it was queued); false when nothing of it was stored.
    bool Queued = false;
    // The last SendMail's message may be in the mail queue or not: the answer
    // to its save was lost and the queue could not be read to find out.
    bool QueueUnknown = false;
    // What the user is told then (MailQueueUnknownText).
    QString QueueUnknownText;

    // Time-outs of one SMTP dialogue: a server that does not answer is given
    // up after these, and the failure path follows.
    int ConnectTimeoutSecs = 30;
    int TotalTimeoutSecs = 120;
    // Certificate authorities (PEM file) trusted besides the system's for
    // explicit TLS; empty: the system's only.
    QString CaCertificates;

    // Sends one plain-text message with up to five attached files (full paths;
    // empty ones are ignored) over SMTP, or queues it for the mail service.
    // True: sent, or queued in queue mode. False: not sent; the message is
    // queued unless its recipient was refused. After a message went out over
    // SMTP the queue is resent. Database errors of the audit and the resend
    // reach the caller.
    bool SendMail(const QString &fromName, const QString &fromAddress, const QString &recipient,
                  const QString &subject, const QString &body,
                  const QString &attachment1 = QString(), const QString &attachment2 = QString(),
                  const QString &attachment3 = QString(), const QString &attachment4 = QString(),
                  const QString &attachment5 = QString());

    // Resends the queued messages (with their stored files). Each is claimed
    // before it is sent, so that of two resends at once only one sends it;
    // once gone out it is deleted with its files at once, by its claim and
    // what it says, never another message that took its number. One that
    // does not go out goes back into the queue; one claimed by a resend that
    // ended before sending it is taken back after a while and sent.
    void SendEmailFromDatabase();

protected:
    void FormShow() override;

private:
    // How one message ended.
    struct Outcome
    {
        bool result = false;       // what SendMail reports
        bool sent = false;         // went out over SMTP
        bool refused = false;      // the recipient cannot take it: retrying will not help
        bool queued = false;       // stored in the mail queue
        bool shortened = false;    // queued, but without the end that did not fit
        bool queueUnknown = false; // whether it was queued is not known
    };

    Outcome SendKaviEmail(const QString &fromName, const QString &fromAddress,
                          const QString &recipient, const QString &subject, const QString &body,
                          const QStringList &attachmentPaths,
                          const QList<Platform::MailAttachment> &storedFiles, bool queueOnFailure);
    // The steps of one message: the message and its status lines; left in
    // the queue for the mail service; or sent now over SMTP, queued when
    // that fails. Each sets what it knows in outcome.
    void composeMessage(const QString &fromName, const QString &fromAddress,
                        const QString &recipient, const QString &subject, const QString &body,
                        const QStringList &attachmentPaths,
                        const QList<Platform::MailAttachment> &storedFiles);
    void queueForService(Outcome &outcome, const QString &recipient, const QString &fromAddress,
                         const QString &subject, const QString &body);
    void sendNow(Outcome &outcome, const QString &recipient, const QString &fromAddress,
                 const QString &subject, const QString &body, bool fromQueue);
    // Once the message is written into the queue, the rest of its wait (the
    // look after a lost answer, an audit row, the pause) ends within the
    // time a lost answer may take: what is left of it (-1: no queue write,
    // or no limit), and the pause before the window hides.
    qint64 waitLeftMs() const;
    int pauseMs() const;
    // The message's audit row (action). After its queue write lost its answer
    // (answerLost), or waited as long as it takes to lose one, on a
    // connection whose waits end within what is left of the time; where the
    // server cannot be reached in it or holds the row back, the user is told
    // of the queue and no more.
    void auditOutcome(const QString &action, bool answerLost);
    Platform::MailResult sendOverSmtp(const Platform::MailMessage &message);
    // Writes the message into the queue, one row with its own files for each
    // address of the recipient list; false with the reason when it could not
    // be stored (nothing of it is left behind then), or when unknown becomes
    // true: the answer to the save was lost and the queue could not be read.
    // answerLost: the answer to the save was lost (stored or not, it was
    // looked for).
    // An address longer than the queue holds is refused; a sender, subject or
    // body longer than theirs is stored marked as shortened, and shortened
    // becomes true. With auditSaved the "Email Saved" audit row (the status
    // text) is stored with the message, and tells after a lost answer.
    bool SaveEmailToDatabase(const QString &recipient, const QString &fromAddress,
                             const QString &subject, const QString &body,
                             const QList<Platform::MailAttachment> &files, QString &errorText,
                             bool &shortened, bool &unknown, bool &answerLost, bool auditSaved);
    void status(const QString &line);
    // Waits (1 s; less where the message's wait would outlast its limit),
    // then hides the status window.
    void hideAfterPause(int pauseMs);

    Platform::MailMessage IdMessage1; // the message in hand
    QElapsedTimer m_sinceQueued;      // since its queue write began; invalid: none
};

extern TfrmKSendEmail *frmKSendEmail;
