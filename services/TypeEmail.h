#pragma once

#include "forms/base/kBase.h"
#include "services/SendEmail.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What is wrong with a "To:" text, in words for the user; empty when every
// address of it (one, or a list separated by ";" or ",") can be sent to and
// fits the mail queue, where a message that cannot go at once waits.
QString RecipientProblem(const QString &to);

// What is too long in a subject and message for the mail queue, in words for
// the user; empty when both fit.
QString QueuedTextProblem(const QString &subject, const QString &body);

// The event e-mail form: the editors put the event document's file name into
// AttachmentFileName and show the form modally; the user types recipient,
// subject and message, and the document goes along from WorkFolder.
class TfrmTypeEmail : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmTypeEmail(QWidget *parent = nullptr);

    QLabel *LabelName;
    QLabel *LabelEmail;
    QLineEdit *EditTo;
    QLineEdit *EditSubject;
    QPlainTextEdit *MemoMessage;
    QLabel *Image1; // the document's picture, drawn when the form first shows
    QLabel *LabelFileName;
    QLabel *LabelQueueLimit; // shown while mail is queued: what the queue holds
    QPushButton *Button1;

protected:
    void FormShow() override;

private:
    void build();
    void Button1Click();

    bool m_queueing = false; // this message goes to the mail queue
};

extern TfrmTypeEmail *frmTypeEmail;
