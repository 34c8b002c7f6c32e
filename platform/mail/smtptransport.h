#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace Platform {

// Where and how to hand a message over.
struct MailServer
{
    QString host;
    int port = 25;
    // Empty: no log-in. Given: the server is logged on to only when it offers AUTH.
    QString user;
    QString password;
    // Explicit TLS: the plain connection must be upgraded with STARTTLS before
    // anything else is said; a server that cannot do it is an error.
    bool startTls = false;
    // Extra certificate authorities (PEM file) trusted besides the system's, for
    // servers whose certificate is issued by a site's own authority.
    QString caCertificates;
    int connectTimeoutSecs = 30;
    int totalTimeoutSecs = 120;
};

struct MailAttachment
{
    QString fileName; // shown to the recipient, without folder
    QString mimeType;
    QByteArray data;
};

struct MailMessage
{
    QString fromName;
    QString fromAddress;
    QString to;
    QString subject;
    QString body; // plain text
    QList<MailAttachment> attachments;

    // Reads the file now, so a file that vanishes later cannot fail the send.
    // Returns false with the reason when the file cannot be read.
    bool attachFile(const QString &path, QString *errorText = nullptr);
};

struct MailResult
{
    bool sent = false;
    QString errorText; // never empty when sent is false
    // The recipient address was malformed or the server refused it; sending the
    // same message again will not help.
    bool recipientRefused = false;
    QString messageId; // as written into the Message-ID header, with the brackets
};

// Sends one message over SMTP and says whether it went out. Blocks until the
// server has accepted or refused the message, or the time-outs ran out.
class SmtpTransport
{
public:
    explicit SmtpTransport(const MailServer &server) : m_server(server) {}

    MailResult send(const MailMessage &message) const;

private:
    MailServer m_server;
};

// Helpers of the message writer, public for their tests.
namespace MailFormat {

// Drops CR, LF and the other control characters (a tab stays), so a value can
// neither end its header line nor start a new header or SMTP command.
QString headerSafe(const QString &value);

// The value as it stands when it is printable ASCII, else as RFC 2047
// encoded-words (UTF-8, base64) folded onto continuation lines.
QByteArray encodeHeaderText(const QString &value);

// "Name" <address>, the name encoded as needed; just the address without a name.
QByteArray mailbox(const QString &name, const QString &address);

// The RFC 5322 date of a moment, in English whatever the locale.
QByteArray dateHeader(const QDateTime &moment);

// True when the address can be given to the server as it stands (one address,
// an at sign, no blanks, brackets, commas or control characters).
bool isPlainAddress(const QString &address);

// The addresses of a "To:" text: a list separated by semicolons or commas, each
// address trimmed, empty entries (a trailing separator) left out.
QStringList addressList(const QString &text);

} // namespace MailFormat

} // namespace Platform
