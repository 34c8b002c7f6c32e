/*
 * Lets the user write a message about an event and hands it, with the event's document, to
 * frmKSendEmail. The widgets are made by build(), which the constructor leaves to BuildWhenNeeded;
 * FormShow then fills in the sender, clears what was typed before and settles whether this message
 * will be queued. Button1Click works from that: it checks the recipients, checks the lengths if
 * the message is queued, and then sends. The two check functions stand outside the class and
 * answer with a sentence for the user, or an empty string when they find nothing wrong.
 */
#include "services/TypeEmail.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "platform/gui/standardicon.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

TfrmTypeEmail *frmTypeEmail = nullptr;

TfrmTypeEmail::TfrmTypeEmail(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmTypeEmail"));
    setWindowTitle(QStringLiteral("Email Event Details"));
    // The widget pointers have no value until build() has run, so code must not touch them on a
    // form that has not been built.
    BuildWhenNeeded([this] { build(); });
}

void TfrmTypeEmail::build()
{
    Platform::resizeToDesign(this, 560, 440);

    auto *grid = new QGridLayout(ClientArea());
    auto caption = [this](const char *text) {
        auto *label = new QLabel(QString::fromLatin1(text), ClientArea());
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        return label;
    };

    LabelName = new QLabel(ClientArea());
    LabelName->setObjectName(QStringLiteral("LabelName"));
    LabelEmail = new QLabel(ClientArea());
    LabelEmail->setObjectName(QStringLiteral("LabelEmail"));
    auto *from = new QHBoxLayout;
    from->addWidget(LabelName);
    from->addWidget(LabelEmail, 1);
    grid->addWidget(caption("From:"), 0, 0);
    grid->addLayout(from, 0, 1);

    EditTo = new QLineEdit(ClientArea());
    EditTo->setObjectName(QStringLiteral("EditTo"));
    grid->addWidget(caption("To:"), 1, 0);
    grid->addWidget(EditTo, 1, 1);

    EditSubject = new QLineEdit(ClientArea());
    EditSubject->setObjectName(QStringLiteral("EditSubject"));
    grid->addWidget(caption("Subject:"), 2, 0);
    grid->addWidget(EditSubject, 2, 1);

    MemoMessage = new QPlainTextEdit(ClientArea());
    MemoMessage->setObjectName(QStringLiteral("MemoMessage"));
    MemoMessage->setTabChangesFocus(true);
    grid->addWidget(caption("Message:"), 3, 0);
    grid->addWidget(MemoMessage, 3, 1);
    grid->setRowStretch(3, 1);

    Image1 = new QLabel(ClientArea());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    LabelFileName = new QLabel(ClientArea());
    LabelFileName->setObjectName(QStringLiteral("LabelFileName"));
    QFont big = LabelFileName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    LabelFileName->setFont(big);
    auto *attachment = new QHBoxLayout;
    attachment->addWidget(Image1);
    attachment->addWidget(LabelFileName, 1);
    grid->addWidget(caption("Attachment:"), 4, 0);
    grid->addLayout(attachment, 4, 1);

    LabelQueueLimit = new QLabel(ClientArea());
    LabelQueueLimit->setObjectName(QStringLiteral("LabelQueueLimit"));
    LabelQueueLimit->setWordWrap(true);
    LabelQueueLimit->setText(
        QStringLiteral("Queued for the mail service, which holds a subject of at most %1 "
                       "characters and a message of at most %2.")
            .arg(MailQueueWidth(QStringLiteral("SUBJECT")))
            .arg(MailQueueWidth(QStringLiteral("BODY"))));
    LabelQueueLimit->hide();
    grid->addWidget(LabelQueueLimit, 5, 1);

    Button1 = new QPushButton(QStringLiteral("Send Email"), ClientArea());
    Button1->setObjectName(QStringLiteral("Button1"));
    grid->addWidget(Button1, 6, 1, Qt::AlignRight);
    connect(Button1, &QPushButton::clicked, this, &TfrmTypeEmail::Button1Click);
}

void TfrmTypeEmail::FormShow()
{
    TfrmKBase::FormShow();
    if (Image1->pixmap().isNull())
        Image1->setPixmap(Platform::standardIcon(style(), QStyle::SP_FileIcon).pixmap(32, 32));
    Platform::guarded([this] {
        // A user without a mail address of his own writes as the system does.
        const MailSender sender = MailSenderOf(UserCode);
        LabelEmail->setText(sender.address);
        LabelName->setText(sender.name);
    });
    EditTo->clear();
    EditSubject->clear();
    MemoMessage->clear();
    // Button1Click takes the document's name from this label, not from AttachmentFileName, so a
    // later change to the variable does not affect the message on screen.
    LabelFileName->setText(AttachmentFileName);
    // The mail queue holds only so much; the form takes no more than that.
    m_queueing = QueueForMailService(GlobalParams->MailHost, GlobalParams->MailPort,
                                     GlobalParams->UseKEmailServiceFlag);
    const int subjectWidth = MailQueueWidth(QStringLiteral("SUBJECT"));
    // Both cases must be set, because an earlier showing may have left the other limit behind.
    // 32767 is QLineEdit's own default, and it also serves when the queue gives no positive width.
    // With a width of 80, the box takes 80 characters while queueing and 32767 otherwise.
    EditSubject->setMaxLength(m_queueing && subjectWidth > 0 ? subjectWidth : 32767);
    LabelQueueLimit->setVisible(m_queueing);
}

// Stops at the first address with a problem and names it, so a list with two bad addresses takes
// two corrections. Form is tested before length, and the length applies to each address by itself,
// not to the list: with a width of 50, two valid addresses of 40 characters pass and one of 51
// does not.
QString RecipientProblem(const QString &to)
{
    const QStringList addresses = Platform::MailFormat::addressList(to);
    if (addresses.isEmpty())
        return QStringLiteral("Please type the email address the message is to go to.");
    // A message that cannot go at once waits in the mail queue, which holds
    // only so long an address.
    const int width = MailQueueWidth(QStringLiteral("TOADDRESS"));
    for (const QString &address : addresses) {
        if (!Platform::MailFormat::isPlainAddress(address))
            return QStringLiteral("\"%1\" is not a valid email address. Please correct it.")
                .arg(address);
        if (width > 0 && address.size() > width)
            return QStringLiteral("\"%1\" is too long: the mail queue holds addresses of at most "
                                  "%2 characters. Please correct it.")
                .arg(address)
                .arg(width);
    }
    return QString();
}

// The subject is looked at first, and if it is too long the message is not mentioned. A width of 0
// or less sets no limit. With a width of 80, a subject of 95 gives "The subject is 95 characters
// long; the mail queue holds at most 80. Please shorten it." Lengths are QString sizes, so a
// character outside the basic Unicode plane counts as two.
QString QueuedTextProblem(const QString &subject, const QString &body)
{
    const QString tooLong =
        QStringLiteral("The %1 is %2 characters long; the mail queue holds at most %3. Please "
                       "shorten it.");
    const int subjectWidth = MailQueueWidth(QStringLiteral("SUBJECT"));
    if (subjectWidth > 0 && subject.size() > subjectWidth)
        return tooLong.arg(QStringLiteral("subject")).arg(subject.size()).arg(subjectWidth);
    const int bodyWidth = MailQueueWidth(QStringLiteral("BODY"));
    if (bodyWidth > 0 && body.size() > bodyWidth)
        return tooLong.arg(QStringLiteral("message")).arg(body.size()).arg(bodyWidth);
    return QString();
}

void TfrmTypeEmail::Button1Click()
{
    // A message nobody can receive is neither sent nor queued: the user
    // corrects the address with everything typed still in place.
    const QString problem = RecipientProblem(EditTo->text());
    if (!problem.isEmpty()) {
        Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                              problem);
        EditTo->setFocus();
        return;
    }
    // Queued, the message must fit the queue whole: the user shortens it.
    if (m_queueing) {
        // EditSubject already limits what can be typed, while MemoMessage has no such limit, so it
        // is the body above all that is caught here.
        const QString tooLong = QueuedTextProblem(EditSubject->text(), MemoMessage->toPlainText());
        if (!tooLong.isEmpty()) {
            Platform::showMessage(Platform::MessageKind::Warning,
                                  QCoreApplication::applicationName(), tooLong);
            // QueuedTextProblem tells which text is too long only through its wording, so a change
            // to the start of that sentence must be made here as well.
            if (tooLong.startsWith(QLatin1String("The subject")))
                EditSubject->setFocus();
            else
                MemoMessage->setFocus();
            return;
        }
    }
    // The pause after sending lets events through; a second click must not
    // send the message again.
    Button1->setEnabled(false);
    Platform::guarded([this] {
        // No document named: nothing to attach (not the work folder itself).
        const QString document =
            LabelFileName->text().isEmpty() ? QString() : WorkFolder + LabelFileName->text();
        // A false result is split by QueueUnknown: if that is set, the user gets the sender's own
        // warning text instead of being told flatly that nothing was sent. If SendMail throws, the
        // close() below is skipped.
        const bool sent =
            frmKSendEmail->SendMail(LabelName->text(), LabelEmail->text(), EditTo->text(),
                                    EditSubject->text(), MemoMessage->toPlainText(), document);
        if (sent)
            Platform::showMessage(Platform::MessageKind::Information,
                                  QCoreApplication::applicationName(),
                                  QStringLiteral("Email was sent."));
        else if (frmKSendEmail->QueueUnknown)
            Platform::showMessage(Platform::MessageKind::Warning,
                                  QCoreApplication::applicationName(),
                                  frmKSendEmail->QueueUnknownText);
        else
            Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                                  QStringLiteral("Email was NOT sent."));
        close();
    });
    // The form is reused, so the button must work again for the next message.
    Button1->setEnabled(true);
}
