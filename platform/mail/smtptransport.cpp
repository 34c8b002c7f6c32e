/*
 * Sends a mail message through libcurl and turns the outcome into a MailResult. Sending checks the
 * server, sender and recipients first, then loads the library, builds headers, envelope and MIME
 * parts, sets the options and runs the transfer in one blocking call. Names, addresses and the
 * subject pass through the MailFormat helpers, which strip line breaks and encode text for the
 * headers. During the transfer a debug callback records the server's failure replies in a
 * Dialogue, from which a failed send takes part of its error text and the recipientRefused flag.
 */
#include "platform/mail/smtptransport.h"

#include "platform/core/clock.h"
#include "platform/core/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace Platform {

namespace {

// An encoded-word may be at most 75 characters; "=?UTF-8?B?" and "?=" take 12,
// leaving 63 base64 characters, that is 45 bytes of text (a multiple of 3).
constexpr int maxEncodedWordBytes = 45;

// libcurl and the many libraries it needs are loaded with the first message,
// not at start-up: loading them was a large share of the program's start,
// and most sessions send no mail.
struct CurlLibrary
{
    // decltype takes each type from curl's own header without creating a reference for the linker.
    // A new entry here also needs a resolve line in curl(), or its pointer stays null.
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_mime_init) mime_init;
    decltype(&curl_mime_free) mime_free;
    decltype(&curl_mime_addpart) mime_addpart;
    decltype(&curl_mime_data) mime_data;
    decltype(&curl_mime_type) mime_type;
    decltype(&curl_mime_encoder) mime_encoder;
    decltype(&curl_mime_headers) mime_headers;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// The loaded and initialised library; nullptr when it cannot be loaded.
const CurlLibrary *curl()
{
    // The initialiser runs once, on the first call, and C++ makes concurrent first callers wait
    // for it. A failure is remembered too: after a nullptr, later calls do not try again while the
    // program runs.
    static const CurlLibrary *const loaded = []() -> const CurlLibrary * {
        // The 4 is the library's binary interface version, which on Linux selects libcurl.so.4.
        static QLibrary library(QStringLiteral("curl"), 4);
        if (!library.load())
            return nullptr;
        static CurlLibrary api;
        bool found = true;
        auto resolve = [&](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            // Once a name is missing, found stays false, so one check after the list covers them
            // all.
            found = found && function;
        };
        resolve(api.global_init, "curl_global_init");
        resolve(api.easy_init, "curl_easy_init");
        resolve(api.easy_cleanup, "curl_easy_cleanup");
        resolve(api.easy_setopt, "curl_easy_setopt");
        resolve(api.easy_perform, "curl_easy_perform");
        resolve(api.easy_strerror, "curl_easy_strerror");
        resolve(api.mime_init, "curl_mime_init");
        resolve(api.mime_free, "curl_mime_free");
        resolve(api.mime_addpart, "curl_mime_addpart");
        resolve(api.mime_data, "curl_mime_data");
        resolve(api.mime_type, "curl_mime_type");
        resolve(api.mime_encoder, "curl_mime_encoder");
        resolve(api.mime_headers, "curl_mime_headers");
        resolve(api.slist_append, "curl_slist_append");
        resolve(api.slist_free_all, "curl_slist_free_all");
        // The order matters: global_init may be called only after found has shown that its pointer
        // was resolved.
        if (!found || api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &api;
    }();
    return loaded;
}

// The deleters use curl() without a null check, since a handle exists only after curl() has
// returned a table, and unique_ptr skips the deleter for a null pointer.
struct EasyDeleter
{
    void operator()(CURL *handle) const { curl()->easy_cleanup(handle); }
};
struct MimeDeleter
{
    void operator()(curl_mime *mime) const { curl()->mime_free(mime); }
};
struct ListDeleter
{
    void operator()(curl_slist *list) const { curl()->slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MimeHandle = std::unique_ptr<curl_mime, MimeDeleter>;
using ListHandle = std::unique_ptr<curl_slist, ListDeleter>;

// Adds a copy of the line; an empty handle starts a new list. On failure the old list stays intact
// and the handle still owns it.
bool append(ListHandle &list, const QByteArray &line)
{
    curl_slist *grown = curl()->slist_append(list.get(), line.constData());
    if (!grown)
        return false;
    // slist_append returns the head it was given, so the handle must let go first; reset alone
    // would free the list it is about to hold.
    list.release();
    list.reset(grown);
    return true;
}

// The range runs from space to tilde, so a tab counts as not printable, while an empty string
// passes.
bool isPrintableAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// Splits UTF-8 into chunks of at most max bytes without cutting a character.
QList<QByteArray> utf8Chunks(const QByteArray &utf8, int max)
{
    QList<QByteArray> chunks;
    int start = 0;
    while (start < utf8.size()) {
        // With max 45 and 46 bytes whose last two form one é, end moves from 45 back to 44, giving
        // chunks of 44 and 2 bytes.
        int end = qMin(start + max, int(utf8.size()));
        // Back off from continuation bytes (10xxxxxx) to a character start.
        while (end < utf8.size() && end > start && (uchar(utf8.at(end)) & 0xC0) == 0x80)
            --end;
        if (end == start) // a single character longer than max cannot happen in UTF-8
            end = qMin(start + max, int(utf8.size()));
        chunks.append(utf8.mid(start, end - start));
        start = end;
    }
    return chunks;
}

QByteArray crlfText(const QString &text)
{
    QString t = text;
    // The pairs go first: turning lone CRs into LFs before that would make two line breaks of each
    // CRLF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return t.toUtf8();
}

// The host part of an smtp:// address, or empty when the name could smuggle in
// anything else (a user, a path, a second address).
QString urlHost(const QString &host)
{
    const QString h = host.trimmed();
    if (h.isEmpty())
        return QString();
    // A colon is taken as the sign of an IPv6 address: ::1 and [::1] both become [::1]. A name
    // with a port, such as mail.example.com:25, fails at the m and gives an empty result; the port
    // comes from MailServer's own field.
    if (h.contains(QLatin1Char(':'))) {
        QString inner = h;
        if (inner.startsWith(QLatin1Char('[')) && inner.endsWith(QLatin1Char(']')))
            inner = inner.mid(1, inner.size() - 2);
        for (QChar c : inner) {
            if (!(c.isDigit() || c == QLatin1Char(':') || c == QLatin1Char('.') ||
                  (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
                return QString();
        }
        return QLatin1Char('[') + inner + QLatin1Char(']');
    }
    // An international name becomes its xn-- form; toAce returns nothing for a name it cannot
    // convert.
    const QString ace = QString::fromLatin1(QUrl::toAce(h));
    if (ace.isEmpty())
        return QString();
    for (QChar c : ace) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('-') ||
              c == QLatin1Char('_')) ||
            c.unicode() > 0x7e)
            return QString();
    }
    return ace;
}

// The address as the server should see it: the domain in its ASCII form.
QString envelopeAddress(const QString &address)
{
    const QString a = MailFormat::headerSafe(address).trimmed();
    const int at = a.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || at == a.size() - 1)
        return a;
    const QString domain = a.mid(at + 1);
    if (isPrintableAscii(domain))
        return a;
    const QByteArray ace = QUrl::toAce(domain);
    return ace.isEmpty() ? a : a.left(at + 1) + QString::fromLatin1(ace);
}

QByteArray contentDisposition(const QString &name)
{
    const QString safe = MailFormat::headerSafe(name);
    // Names with quotes or backslashes take the encoded route too, so the quoted form needs no
    // escaping.
    if (isPrintableAscii(safe) && !safe.contains(QLatin1Char('"')) &&
        !safe.contains(QLatin1Char('\\')))
        return "Content-Disposition: attachment; filename=\"" + safe.toLatin1() + '"';
    // RFC 2231: any other name travels percent-encoded as UTF-8.
    QByteArray encoded;
    // é.pdf becomes %C3%A9.pdf. The padding keeps two digits for small bytes: a tab, which
    // headerSafe lets through, is written %09 and not %9.
    const QByteArray utf8 = safe.toUtf8();
    for (char ch : utf8) {
        const uchar c = uchar(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '.' || c == '-' || c == '_')
            encoded += char(c);
        else
            encoded += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
    }
    return "Content-Disposition: attachment; filename*=UTF-8''" + encoded;
}

// Follows the SMTP dialogue, so that an error can name the server's own reply
// and a refused recipient can be told from other failures.
struct Dialogue
{
    QByteArray lastCommand;
    QByteArray failureReply;
    bool recipientRefused = false;
};

// Sent lines set lastCommand, and received ones are judged against it. After RCPT, a 550 reply
// sets both failureReply and recipientRefused, while a 450 reply sets failureReply alone, because
// SMTP codes starting with 4 mean a temporary failure. A later failure reply replaces
// failureReply, but recipientRefused stays set for the rest of the transfer.
int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *user)
{
    auto *dialogue = static_cast<Dialogue *>(user);
    const QByteArray text = QByteArray(data, qsizetype(size)).trimmed();
    if (type == CURLINFO_HEADER_OUT) {
        // Only a command word is kept: log-in lines carry the password.
        QByteArray verb = text.left(text.indexOf(' ')).toUpper();
        const bool word =
            !verb.isEmpty() && verb.size() <= 10 &&
            std::all_of(verb.begin(), verb.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        dialogue->lastCommand = word ? verb : QByteArray();
    } else if (type == CURLINFO_HEADER_IN) {
        // The lines of a multi-line SMTP reply carry the same code, so looking at the last one is
        // enough.
        const QList<QByteArray> lines = text.split('\n');
        const QByteArray last = lines.isEmpty() ? QByteArray() : lines.last().trimmed();
        if (last.size() >= 3 && (last.at(0) == '4' || last.at(0) == '5')) {
            dialogue->failureReply = last;
            if (dialogue->lastCommand == "RCPT" && last.at(0) == '5')
                dialogue->recipientRefused = true;
        }
    }
    // libcurl requires its debug callback to return 0.
    return 0;
}

MailResult failure(const QString &text, bool recipientRefused = false)
{
    MailResult result;
    result.errorText = text;
    result.recipientRefused = recipientRefused;
    return result;
}

} // namespace

// The attachment is filled completely before it is appended, so a failure leaves the attachments
// list as it was. errorText may be null.
bool MailMessage::attachFile(const QString &path, QString *errorText)
{
    const QString local = toSlashes(path);
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    MailAttachment attachment;
    attachment.data = file.readAll();
    // readAll returns whatever it got and reports no error itself, so a file read only in part is
    // noticed here.
    if (file.error() != QFileDevice::NoError) {
        if (errorText)
            *errorText = file.errorString();
        return false;
    }
    attachment.fileName = QFileInfo(local).fileName();
    attachment.mimeType = QMimeDatabase().mimeTypeForFileNameAndData(local, attachment.data).name();
    attachments.append(attachment);
    return true;
}

namespace MailFormat {

// Characters are removed, not replaced: a, CR, LF, b comes out as ab. U+0085, U+2028 and U+2029 go
// as well, being line breaks in Unicode.
QString headerSafe(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || u == 0x7f || u == 0x2028 || u == 0x2029 || u == 0x85)
            continue;
        out.append(c);
    }
    return out;
}

// A subject of 100 é is 200 bytes and becomes five encoded-words, four of 22 letters and one of
// 12. Plain text of up to 900 characters, with the header's name before it, stays below the 998
// characters RFC 5322 allows on a line.
QByteArray encodeHeaderText(const QString &value)
{
    const QString safe = headerSafe(value);
    // Plain text stays readable; long lines, non-ASCII and anything that could be
    // taken for an encoded-word are encoded.
    if (isPrintableAscii(safe) && safe.size() <= 900 && !safe.contains(QLatin1String("=?")))
        return safe.toLatin1();
    QByteArray out;
    const QList<QByteArray> chunks = utf8Chunks(safe.toUtf8(), maxEncodedWordBytes);
    for (int i = 0; i < chunks.size(); ++i) {
        // The folding is added after headerSafe has run, which would remove its line breaks. Mail
        // readers drop the white space between neighbouring encoded-words, so the text joins up
        // without gaps.
        if (i > 0)
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunks.at(i).toBase64() + "?=";
    }
    return out;
}

QByteArray mailbox(const QString &name, const QString &address)
{
    const QByteArray addr = envelopeAddress(address).toUtf8();
    const QString safeName = headerSafe(name).trimmed();
    if (safeName.isEmpty())
        return addr;
    QByteArray shownName;
    // RFC 2047 does not allow an encoded-word inside quotes, so a name is either quoted or
    // encoded, never both.
    if (isPrintableAscii(safeName) && !safeName.contains(QLatin1String("=?"))) {
        QByteArray quoted = safeName.toLatin1();
        // Backslashes are doubled first; done second, this would also double the ones added before
        // the quotes.
        quoted.replace('\\', "\\\\");
        quoted.replace('"', "\\\"");
        shownName = '"' + quoted + '"';
    } else {
        shownName = encodeHeaderText(safeName);
    }
    return shownName + " <" + addr + '>';
}

QByteArray dateHeader(const QDateTime &moment)
{
    const QLocale c = QLocale::c();
    const int offset = moment.offsetFromUtc() / 60;
    // An offset of -210 minutes splits into 3 and 30 and gives -0330. Splitting the signed value
    // would put another minus sign into the digits.
    const int absOffset = qAbs(offset);
    QByteArray zone = offset < 0 ? "-" : "+";
    zone += QByteArray::number(absOffset / 60).rightJustified(2, '0');
    zone += QByteArray::number(absOffset % 60).rightJustified(2, '0');
    return c.toString(moment, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1() + zone;
}

// Blanks around the address are trimmed before the check and do not fail it, so a caller that goes
// on to use the address must trim it too, as send does.
bool isPlainAddress(const QString &address)
{
    const QString a = address.trimmed();
    const int at = a.lastIndexOf(QLatin1Char('@'));
    if (at <= 0 || at == a.size() - 1 || a.indexOf(QLatin1Char('@')) != at)
        return false;
    // This also rules out forms that SMTP itself knows, such as a quoted mailbox name or an IP
    // address in brackets as the domain.
    static const QString forbidden = QStringLiteral("<>(),;:[]\\\" ");
    for (QChar c : a) {
        if (c.unicode() < 0x21 || c.unicode() == 0x7f || forbidden.contains(c) || c.isSpace())
            return false;
    }
    // The mailbox before the at sign must be ASCII (no SMTPUTF8 here); the domain
    // may be international and is sent in its ASCII form.
    if (!isPrintableAscii(a.left(at)))
        return false;
    return !envelopeAddress(a).isEmpty() && isPrintableAscii(envelopeAddress(a));
}

QStringList addressList(const QString &text)
{
    QStringList addresses;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[;,]")))) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            addresses.append(address);
    }
    return addresses;
}

} // namespace MailFormat

namespace {

// The "To:" header of every recipient, without names.
QByteArray toHeader(const QStringList &addresses)
{
    QByteArrayList boxes;
    for (const QString &address : addresses)
        boxes.append(MailFormat::mailbox(QString(), address));
    return boxes.join(", ");
}

} // namespace

// Faults found before the transfer return through failure() with an empty messageId, while a
// failed transfer keeps the id written into the message. One malformed recipient stops the message
// for all of them before any connection is made.
MailResult SmtpTransport::send(const MailMessage &message) const
{
    using namespace MailFormat;

    const QString host = urlHost(m_server.host);
    if (host.isEmpty())
        return failure(QStringLiteral("The mail server name \"%1\" is not valid.")
                           .arg(headerSafe(m_server.host)));
    if (m_server.port < 1 || m_server.port > 65535)
        return failure(QStringLiteral("The mail server port %1 is not valid.").arg(m_server.port));
    const QString from = headerSafe(message.fromAddress).trimmed();
    if (!isPlainAddress(from))
        return failure(QStringLiteral("The sender address \"%1\" is not valid.").arg(from));
    // Line breaks are dropped before the split and do not separate addresses: two addresses on two
    // lines merge into one text with two at signs, which isPlainAddress refuses.
    const QStringList to = addressList(headerSafe(message.to));
    if (to.isEmpty())
        return failure(QStringLiteral("The recipient address \"\" is not valid."), true);
    for (const QString &address : to) {
        if (!isPlainAddress(address))
            return failure(
                QStringLiteral("The recipient address \"%1\" is not valid.").arg(address), true);
    }

    if (!curl())
        return failure(QStringLiteral("The mail library could not be loaded."));
    EasyHandle easy(curl()->easy_init());
    if (!easy)
        return failure(QStringLiteral("The mail library could not be started."));
    CURL *h = easy.get();

    MailResult result;
    // The position of the at sign in from also fits the converted address, because envelopeAddress
    // changes only what follows it.
    const QString domain = envelopeAddress(from).mid(from.lastIndexOf(QLatin1Char('@')) + 1);
    result.messageId = QLatin1Char('<') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                       QLatin1Char('@') + domain + QLatin1Char('>');

    ListHandle headers;
    const bool headersOk = append(headers, "Date: " + dateHeader(Clock::now())) &&
                           append(headers, "From: " + mailbox(message.fromName, from)) &&
                           append(headers, "To: " + toHeader(to)) &&
                           append(headers, "Subject: " + encodeHeaderText(message.subject)) &&
                           append(headers, "Message-ID: " + result.messageId.toLatin1()) &&
                           append(headers, "MIME-Version: 1.0");

    // These envelope recipients decide where the server delivers, while the To header is only
    // shown. Both are built from the same checked list.
    ListHandle recipients;
    bool recipientsOk = true;
    for (const QString &address : to)
        recipientsOk =
            recipientsOk && append(recipients, '<' + envelopeAddress(address).toLatin1() + '>');

    MimeHandle mime(curl()->mime_init(h));
    bool mimeOk = headersOk && recipientsOk && mime;
    if (mimeOk) {
        curl_mimepart *text = curl()->mime_addpart(mime.get());
        // mime_data copies the bytes, so body may go out of scope before the transfer starts.
        const QByteArray body = crlfText(message.body);
        mimeOk = text &&
                 curl()->mime_data(text, body.constData(), size_t(body.size())) == CURLE_OK &&
                 curl()->mime_type(text, "text/plain; charset=UTF-8") == CURLE_OK &&
                 curl()->mime_encoder(text, "quoted-printable") == CURLE_OK;
    }
    for (const MailAttachment &attachment : message.attachments) {
        if (!mimeOk)
            break;
        curl_mimepart *part = curl()->mime_addpart(mime.get());
        ListHandle partHeaders;
        const QByteArray type = attachment.mimeType.isEmpty()
                                    ? QByteArray("application/octet-stream")
                                    : headerSafe(attachment.mimeType).toLatin1();
        mimeOk = part && append(partHeaders, contentDisposition(attachment.fileName)) &&
                 curl()->mime_data(part, attachment.data.constData(),
                                   size_t(attachment.data.size())) == CURLE_OK &&
                 curl()->mime_type(part, type.constData()) == CURLE_OK &&
                 curl()->mime_encoder(part, "base64") == CURLE_OK &&
                 curl()->mime_headers(part, partHeaders.get(), 1) == CURLE_OK;
        // The 1 passed to mime_headers hands the list over, and keeping it here would free it
        // twice. When an earlier step fails, the handle still frees it.
        if (mimeOk)
            partHeaders.release(); // the part owns them now
    }
    if (!mimeOk)
        return failure(QStringLiteral("The message could not be put together."));

    const QByteArray url = "smtp://" + host.toLatin1() + ':' + QByteArray::number(m_server.port);
    const QByteArray mailFrom = '<' + envelopeAddress(from).toLatin1() + '>';
    const QByteArray user = m_server.user.toUtf8();
    const QByteArray password = m_server.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(toSlashes(m_server.caCertificates));
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Dialogue dialogue;

    // easy_setopt is variadic, so the compiler converts no argument to the type libcurl reads.
    // Numbers must be passed as long, hence 1L and the casts.
    curl()->easy_setopt(h, CURLOPT_URL, url.constData());
    curl()->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp");
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process.
    curl()->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl()->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(m_server.connectTimeoutSecs));
    curl()->easy_setopt(h, CURLOPT_TIMEOUT, long(m_server.totalTimeoutSecs));
    curl()->easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    // libcurl calls the debug function only while this is on; without it the Dialogue would stay
    // empty and no refused recipient would be recognised.
    curl()->easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl()->easy_setopt(h, CURLOPT_DEBUGFUNCTION, onDebug);
    curl()->easy_setopt(h, CURLOPT_DEBUGDATA, &dialogue);
    curl()->easy_setopt(h, CURLOPT_MAIL_FROM, mailFrom.constData());
    // libcurl copies string options but keeps only pointers to the two lists and the MIME tree, so
    // their handles must live until easy_perform has returned.
    curl()->easy_setopt(h, CURLOPT_MAIL_RCPT, recipients.get());
    curl()->easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl()->easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    if (!m_server.user.isEmpty()) {
        // libcurl logs on only when the server's greeting offers AUTH.
        curl()->easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl()->easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    }
    if (m_server.startTls) {
        curl()->easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        // This is the lowest version accepted, not the only one.
        curl()->easy_setopt(h, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        if (!caFile.isEmpty())
            curl()->easy_setopt(h, CURLOPT_CAINFO, caFile.constData());
    } else {
        curl()->easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    }

    const CURLcode code = curl()->easy_perform(h);
    if (code == CURLE_OK) {
        result.sent = true;
        return result;
    }
    // The buffer stays empty when libcurl has no details to give; the general text for the code
    // then fills errorText.
    QString text = QString::fromUtf8(errorBuffer).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(curl()->easy_strerror(code));
    const QString reply = QString::fromUtf8(dialogue.failureReply);
    // A text such as "RCPT failed: 550" gains the server's full reply in brackets, unless it
    // already quotes that reply.
    if (!reply.isEmpty() && !text.contains(reply))
        text += QStringLiteral(" (") + reply + QLatin1Char(')');
    result.errorText = text;
    result.recipientRefused = dialogue.recipientRefused;
    return result;
}

} // namespace Platform
