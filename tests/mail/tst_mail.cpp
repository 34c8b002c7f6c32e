/*
 * Sends messages through SmtpTransport to loopback servers and checks both the result it returns
 * and what really arrived. The servers store each message as an .eml file; received() finds the
 * right one by the Message-ID from the result and has a Python script parse it, so the transport's
 * encoding is judged by an independent reader. The servers start once and keep their files for the
 * whole run, so tests of refused messages compare file counts from before and after sending. The
 * STARTTLS cases depend on a certificate made at the start and are skipped without one.
 */
#include "platform/core/clock.h"
#include "platform/mail/smtptransport.h"
#include "tests/support/MailServer.h"
#include "tests/support/TimeLimits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace Platform;

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

// Only names ending in .eml count, sorted by name. A directory that does not exist gives an empty
// list.
QStringList emlFiles(const QString &dir)
{
    return QDir(dir).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

} // namespace

// The loopback servers this test talks to: the shared one (started by the test
// script, or here when run alone) and special ones for AUTH, refusals and TLS.
using TestServer = TestSupport::MailServer;

class TestMail : public QObject
{
    Q_OBJECT

private:
    // Holds the servers' directories, the certificate and the files to attach. It is declared
    // before the servers and so destroyed after them, since members go in reverse order.
    QTemporaryDir m_tmp;
    TestServer m_plain;
    TestServer m_auth; // offers AUTH (not required), refuses "nobody@..."
    TestServer m_tls;  // offers STARTTLS and AUTH
    // Stays empty when no certificate could be made, which also means that m_tls is not running;
    // explicitTls() tests for that.
    QString m_caFile;

    // MailServer here is the settings type from Platform; the running test servers go by the alias
    // TestServer. Only host and port are filled in, so a test that wants a log-on or TLS sets
    // those fields itself.
    MailServer serverSettings(const TestServer &server) const
    {
        MailServer s;
        s.host = server.host;
        s.port = server.port;
        return s;
    }

    // A message that is valid in every field, so that a test changes just the field it is about
    // and a failure can be traced to that.
    MailMessage simpleMessage(const QString &subject) const
    {
        MailMessage m;
        m.fromName = QStringLiteral("Test Sender");
        m.fromAddress = QStringLiteral("sender@example.com");
        m.to = QStringLiteral("recipient@example.org");
        m.subject = subject;
        m.body = QStringLiteral("Hello");
        return m;
    }

    // The message the server received under this Message-ID, as Python's own
    // mail parser reads it, with the raw file text under "file".
    QJsonObject received(const TestServer &server, const QString &messageId)
    {
        // The file may appear a little after send() has returned, so the directory is searched
        // again every 50 ms for up to 10 seconds.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            for (const QString &name : emlFiles(server.dir)) {
                const QString path = server.dir + QLatin1Char('/') + name;
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray raw = f.readAll();
                // Files of earlier tests are passed over here. So is one in which the ID is not
                // yet written; the next round reads it afresh.
                if (!raw.contains(messageId.toLatin1()))
                    continue;
                QProcess reader;
                reader.start(
                    python,
                    {TestSupport::sourcePath(QStringLiteral("tests/mail/read_mail.py")), path});
                reader.waitForFinished(20000);
                QJsonObject parsed =
                    QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
                // Added after parsing, so the object is not empty once a file has matched,
                // whatever the script printed. An empty object therefore means that no message
                // came in time.
                parsed.insert(QStringLiteral("file"), QString::fromUtf8(raw));
                return parsed;
            }
            QTest::qWait(50);
        }
        return QJsonObject();
    }

    // The parser gives a list of values for each header. A missing or repeated header yields "<0
    // values>" or "<2 values>", which matches no expected text, so each comparison also proves
    // that the header occurs exactly once.
    static QString header(const QJsonObject &mail, const QString &name)
    {
        const QJsonArray values = mail.value("headers").toObject().value(name).toArray();
        return values.size() == 1 ? values.at(0).toString()
                                  : QStringLiteral("<%1 values>").arg(values.size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        const QString smtpError = m_plain.useShared(m_tmp.filePath("plain"));
        QVERIFY2(smtpError.isEmpty(), qPrintable(smtpError));
        // This server knows one user and turns down recipients that start with "nobody@"; the
        // log-on and refusal tests rely on both.
        QVERIFY2(m_auth.start(
                     "tests/mail/smtp_options_server.py", m_tmp.filePath("auth"),
                     {"--auth-user", "mailer", "--auth-password", "s3cret", "--refuse", "nobody@"}),
                 "the AUTH test server did not start");

        // A machine without openssl loses only the STARTTLS cases; the other tests still run.
        const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (!openssl.isEmpty()) {
            m_caFile = m_tmp.filePath("cert.pem");
            const QString key = m_tmp.filePath("key.pem");
            QProcess gen;
            // The certificate is self-signed, so the same file serves as the server's certificate
            // and as the authority the client is told to trust. The client connects by IP address,
            // which is why the address must be listed as subjectAltName for the name check to
            // pass. With -nodes the key has no passphrase that the server would have to ask for.
            gen.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                "-keyout", key, "-out", m_caFile});
            if (gen.waitForFinished(60000) && gen.exitCode() == 0) {
                QVERIFY2(m_tls.start("tests/mail/smtp_options_server.py", m_tmp.filePath("tls"),
                                     {"--cert", m_caFile, "--key", key, "--auth-user", "mailer",
                                      "--auth-password", "s3cret"}),
                         "the STARTTLS test server did not start");
            } else {
                // The path was set before openssl ran, so it is cleared again on failure to make
                // explicitTls() skip.
                m_caFile.clear();
            }
        }
    }

    void cleanupTestCase()
    {
        m_plain.stop();
        m_auth.stop();
        m_tls.stop();
        Clock::setReal();
    }

    // A user name is given but the server offers no AUTH: the message still goes.
    void plainMessageArrivesIntact()
    {
        // The Date header is compared to the second, so the clock must stand still while the
        // message is built. The single-digit day and hour also show that both are padded with a
        // zero.
        Clock::setFixed(QDateTime(QDate(2024, 2, 5), QTime(1, 0, 7), Qt::UTC));
        MailServer settings = serverSettings(m_plain);
        settings.user = QStringLiteral("mailer");
        settings.password = QStringLiteral("secret");
        MailMessage m = simpleMessage(QStringLiteral("Plain subject"));
        // 240 times five characters make a line of 1200, above the 998 that SMTP allows, so it has
        // to be broken up for the journey and come back whole.
        const QString longLine = QString(QStringLiteral("word ")).repeated(240);
        // Each part is something that transport can spoil: letters outside ASCII, mixed line ends,
        // a line with a single dot, which ends the message in SMTP unless it is doubled, a line
        // that starts with dots, and one that starts with "From ", which some mail stores alter.
        m.body = QStringLiteral("Dear Sir\nGrüße — ✓\r\n.\n..two dots\nFrom the top\n") + longLine +
                 QStringLiteral("\nlast line without break");
        const MailResult result = SmtpTransport(settings).send(m);
        // Set back before the first check, because a failed QVERIFY leaves the function at once
        // and would keep the clock fixed for the following tests.
        Clock::setReal();
        QVERIFY2(result.sent, qPrintable(result.errorText));
        QVERIFY(result.errorText.isEmpty());

        const QJsonObject mail = received(m_plain, result.messageId);
        QVERIFY2(!mail.isEmpty(), "the message did not arrive");
        QCOMPARE(header(mail, "x-envelope-from"), QString("sender@example.com"));
        QCOMPARE(header(mail, "x-envelope-to"), QString("recipient@example.org"));
        QCOMPARE(header(mail, "from"), QString("Test Sender <sender@example.com>"));
        QCOMPARE(header(mail, "to"), QString("recipient@example.org"));
        QCOMPARE(header(mail, "subject"), QString("Plain subject"));
        QCOMPARE(header(mail, "date"), QString("Mon, 05 Feb 2024 01:00:07 +0000"));
        QCOMPARE(header(mail, "message-id"), result.messageId);
        // The charset may stand with or without quotes and in either case; both forms are valid
        // MIME.
        QVERIFY(
            mail.value("text_type").toString().contains("charset=\"utf-8\"", Qt::CaseInsensitive) ||
            mail.value("text_type").toString().contains("charset=utf-8", Qt::CaseInsensitive));
        // Line ends may change on the way, so both texts are brought to "\n" first. Trimming
        // allows for a line break added after the last line.
        QString text = mail.value("text").toString();
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QString expected = m.body;
        expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        QCOMPARE(text.trimmed(), expected.trimmed());
        QCOMPARE(mail.value("defects").toArray().size(), 0);
        // Every line the server saw obeys the SMTP line limit.
        for (const QString &line : mail.value("file").toString().split(QLatin1String("\r\n")))
            QVERIFY2(line.toUtf8().size() <= 998, qPrintable(line.left(80)));
    }

    void headerFieldsAreEncodedAndCannotInject_data()
    {
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("expectedFrom");
        QTest::addColumn<QString>("expectedSubject");

        QTest::newRow("plain") << "Ann Lee"
                               << "Report 12"
                               << "Ann Lee <sender@example.com>"
                               << "Report 12";
        QTest::newRow("accented") << "Zoë Brontë"
                                  << "Crème brûlée für Zoë ✓"
                                  << "Zoë Brontë <sender@example.com>"
                                  << "Crème brûlée für Zoë ✓";
        // Sixteen characters twelve times give 192. One encoded word may be no longer than 75
        // characters, so the subject must be split over several, without cutting a letter in two
        // and without losing the spaces at the joins.
        const QString longSubject = QString(QStringLiteral("Ärger über Öl – ")).repeated(12);
        QTest::newRow("long non-ASCII")
            << "X" << longSubject << "X <sender@example.com>" << longSubject;
        // A quote and a backslash force the name into a quoted string, in which each of them gets
        // a backslash in front.
        QTest::newRow("quotes in name") << "O\"Brien \\ Co"
                                        << "Fine"
                                        << "\"O\\\"Brien \\\\ Co\" <sender@example.com>"
                                        << "Fine";
        // Plain ASCII that has the form of an encoded word. Sent as it is, the reader would decode
        // it, so it must be encoded once more to come back literally.
        QTest::newRow("looks encoded") << "N"
                                       << "=?UTF-8?B?SGk=?="
                                       << "N <sender@example.com>"
                                       << "=?UTF-8?B?SGk=?=";
        // The line breaks are dropped and the rest stays in the same field: "Hi", CR LF, "Bcc:
        // ..." becomes "HiBcc: ...". The colon left in the name makes it a quoted string.
        QTest::newRow("injection") << "Eve\r\nX-Evil: 1"
                                   << "Hi\r\nBcc: victim@example.net"
                                   << "\"EveX-Evil: 1\" <sender@example.com>"
                                   << "HiBcc: victim@example.net";
    }

    void headerFieldsAreEncodedAndCannotInject()
    {
        QFETCH(QString, fromName);
        QFETCH(QString, subject);
        QFETCH(QString, expectedFrom);
        QFETCH(QString, expectedSubject);

        MailMessage m = simpleMessage(subject);
        m.fromName = fromName;
        const MailResult result = SmtpTransport(serverSettings(m_plain)).send(m);
        QVERIFY2(result.sent, qPrintable(result.errorText));
        const QJsonObject mail = received(m_plain, result.messageId);
        QVERIFY2(!mail.isEmpty(), "the message did not arrive");
        QCOMPARE(header(mail, "subject"), expectedSubject);
        QCOMPARE(header(mail, "from"), expectedFrom);
        // The text after "Bcc:" must not have become a recipient either, so the envelope still
        // names just the one from simpleMessage().
        QCOMPARE(header(mail, "x-envelope-to"), QString("recipient@example.org"));
        const QJsonObject headers = mail.value("headers").toObject();
        QVERIFY(!headers.contains("bcc"));
        QVERIFY(!headers.contains("x-evil"));
        QCOMPARE(mail.value("defects").toArray().size(), 0);
    }

    void attachmentsTravelAsMimeParts()
    {
        // The bytes 0 to 255 over and over, 3000 in all, so zero bytes, lone carriage returns and
        // line feeds are included and any treatment as text would show.
        QByteArray binary;
        for (int i = 0; i < 3000; ++i)
            binary.append(char(i % 256));
        // Accents, spaces and brackets in the file name need encoding or quoting in the MIME
        // header.
        const QString binaryPath = m_tmp.filePath("Résumé 2024 (final).pdf");
        const QString textPath = m_tmp.filePath("notes.txt");
        for (const auto &[path, bytes] :
             {std::pair{binaryPath, binary}, std::pair{textPath, QByteArray("one\ntwo\n")}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }

        MailMessage m = simpleMessage(QStringLiteral("With files"));
        QString error;
        QVERIFY(m.attachFile(binaryPath, &error));
        // A file that cannot be found gives false and an error text and adds nothing to the
        // message, so the count below is two.
        QVERIFY(!m.attachFile(m_tmp.filePath("missing.doc"), &error));
        QVERIFY(!error.isEmpty());
        // On Windows this passes backslashes; elsewhere the path stays as it is. Either way only
        // the bare file name may reach the recipient.
        QVERIFY(m.attachFile(QDir::toNativeSeparators(textPath), &error));
        QCOMPARE(m.attachments.size(), 2);

        const MailResult result = SmtpTransport(serverSettings(m_plain)).send(m);
        QVERIFY2(result.sent, qPrintable(result.errorText));
        const QJsonObject mail = received(m_plain, result.messageId);
        QVERIFY2(!mail.isEmpty(), "the message did not arrive");
        QCOMPARE(mail.value("text").toString().trimmed(), QString("Hello"));
        // The parts are expected in the order in which the files were attached.
        const QJsonArray parts = mail.value("attachments").toArray();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0)["filename"].toString(), QString("Résumé 2024 (final).pdf"));
        QCOMPARE(parts.at(0)["content_type"].toString(), QString("application/pdf"));
        QCOMPARE(QByteArray::fromBase64(parts.at(0)["data"].toString().toLatin1()), binary);
        QCOMPARE(parts.at(1)["filename"].toString(), QString("notes.txt"));
        QCOMPARE(QByteArray::fromBase64(parts.at(1)["data"].toString().toLatin1()),
                 QByteArray("one\ntwo\n"));
        QCOMPARE(mail.value("defects").toArray().size(), 0);
    }

    // The rows with "not valid" expect the address itself to be found wanting, while "550" is the
    // SMTP reply code of a server that turned the recipient down. Both kinds must set
    // recipientRefused.
    void badRecipientIsReportedAsRefused_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("errorPart");

        QTest::newRow("empty") << ""
                               << "not valid";
        QTest::newRow("no at sign") << "recipient"
                                    << "not valid";
        // A list goes to each of its addresses, so each must be good.
        QTest::newRow("list with a bad address") << "a@example.org, b.example.org"
                                                 << "not valid";
        // Were the line break let through, the rest would reach the server as a second RCPT
        // command. The whole address must be rejected, not shortened to its first part.
        QTest::newRow("smuggled command") << "a@example.org>\r\nRCPT TO:<b@example.org"
                                          << "not valid";
        QTest::newRow("refused by server") << "nobody@example.org"
                                           << "550";
    }

    void badRecipientIsReportedAsRefused()
    {
        QFETCH(QString, to);
        QFETCH(QString, errorPart);

        // Messages from other tests may already lie in this directory, so it is the unchanged
        // count that shows nothing was delivered.
        const int before = emlFiles(m_auth.dir).size();
        MailMessage m = simpleMessage(QStringLiteral("Refused"));
        m.to = to;
        const MailResult result = SmtpTransport(serverSettings(m_auth)).send(m);
        QVERIFY(!result.sent);
        QVERIFY(result.recipientRefused);
        QVERIFY2(result.errorText.contains(errorPart), qPrintable(result.errorText));
        QCOMPARE(emlFiles(m_auth.dir).size(), before);
    }

    // Failures that have nothing to do with the recipient: the address is good in every row, so
    // recipientRefused must stay false. Port 70000 lies above 65535, the highest a TCP port can
    // be.
    void failuresCarryText_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("from");

        QTest::newRow("nobody listening")
            << "127.0.0.1" << TestSupport::freePort() << "sender@example.com";
        QTest::newRow("host with path") << "127.0.0.1/x@evil" << 25 << "sender@example.com";
        QTest::newRow("empty host") << "" << 25 << "sender@example.com";
        QTest::newRow("port out of range") << "127.0.0.1" << 70000 << "sender@example.com";
        QTest::newRow("no sender") << "127.0.0.1" << 25 << "";
    }

    void failuresCarryText()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, from);

        MailServer settings;
        settings.host = host;
        settings.port = port;
        MailMessage m = simpleMessage(QStringLiteral("Fails"));
        m.fromAddress = from;
        const MailResult result = SmtpTransport(settings).send(m);
        QVERIFY(!result.sent);
        QVERIFY(!result.recipientRefused);
        QVERIFY(!result.errorText.trimmed().isEmpty());
    }

    // A server that takes the connection and never greets must not hang the program.
    void silentServerTimesOut()
    {
        // The system completes the connection for a listening socket by itself, so the client gets
        // through and then waits for a greeting that nobody sends.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        MailServer settings;
        settings.host = QStringLiteral("127.0.0.1");
        settings.port = silent.serverPort();
        // The limit covers the whole sending, here two seconds. The check at the end allows a
        // wider margin than that, for slow machines.
        settings.totalTimeoutSecs = 2;
        QElapsedTimer timer;
        timer.start();
        const MailResult result = SmtpTransport(settings).send(simpleMessage("Silence"));
        QVERIFY(!result.sent);
        QVERIFY(!result.errorText.isEmpty());
        QVERIFY2(timer.elapsed() <= TestSupport::ToldWithinMs,
                 qPrintable(QString::number(timer.elapsed())));
    }

    // Without a user name the message goes unauthenticated, as this server offers AUTH but does
    // not insist on it; the recorded login is then empty.
    void logsOnWhenTheServerOffersAuth_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("login");

        QTest::newRow("right password") << "mailer"
                                        << "s3cret" << true << "mailer";
        QTest::newRow("wrong password") << "mailer"
                                        << "guess" << false << "";
        QTest::newRow("no user name") << ""
                                      << "" << true << "";
    }

    void logsOnWhenTheServerOffersAuth()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, sent);
        QFETCH(QString, login);

        MailServer settings = serverSettings(m_auth);
        settings.user = user;
        settings.password = password;
        const MailResult result = SmtpTransport(settings).send(simpleMessage("Auth"));
        QCOMPARE(result.sent, sent);
        if (!sent) {
            QVERIFY(!result.errorText.isEmpty());
            QVERIFY(!result.recipientRefused);
            // Every text contains the empty string, so a row that is expected to fail needs a
            // password that is not empty.
            QVERIFY2(!result.errorText.contains(password), "the error text shows the password");
            return;
        }
        const QJsonObject mail = received(m_auth, result.messageId);
        QVERIFY2(!mail.isEmpty(), "the message did not arrive");
        QCOMPARE(header(mail, "x-auth-login"), login);
    }

    // The server column picks the target: "tls" offers STARTTLS, "auth" does not. When TLS is
    // asked for and cannot be had, or the certificate is not trusted, sending must fail instead of
    // going on unencrypted. In the last row TLS is not asked for, so the trusted certificate plays
    // no part.
    void explicitTls_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("startTls");
        QTest::addColumn<bool>("trustCertificate");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("tls");

        QTest::newRow("upgraded and logged on") << "tls" << true << true << true << "yes";
        QTest::newRow("untrusted certificate") << "tls" << true << false << false << "";
        QTest::newRow("server without STARTTLS") << "auth" << true << true << false << "";
        QTest::newRow("TLS not asked for") << "tls" << false << true << true << "no";
    }

    void explicitTls()
    {
        QFETCH(QString, server);
        QFETCH(bool, startTls);
        QFETCH(bool, trustCertificate);
        QFETCH(bool, sent);
        QFETCH(QString, tls);
        // The skip applies to all rows, also to the one that uses the AUTH server and needs no
        // certificate.
        if (m_caFile.isEmpty())
            QSKIP("openssl could not make a test certificate, so no STARTTLS server runs");

        const TestServer &target = server == "tls" ? m_tls : m_auth;
        const int before = emlFiles(target.dir).size();
        MailServer settings = serverSettings(target);
        settings.startTls = startTls;
        settings.user = QStringLiteral("mailer");
        settings.password = QStringLiteral("s3cret");
        // Left unset, the self-signed certificate has no known issuer and the handshake must fail.
        if (trustCertificate)
            settings.caCertificates = m_caFile;
        const MailResult result = SmtpTransport(settings).send(simpleMessage("TLS"));
        QVERIFY2(result.sent == sent, qPrintable(result.errorText));
        if (!sent) {
            QVERIFY(!result.errorText.isEmpty());
            QCOMPARE(emlFiles(target.dir).size(), before); // nothing went out in the clear
            return;
        }
        const QJsonObject mail = received(target, result.messageId);
        QVERIFY2(!mail.isEmpty(), "the message did not arrive");
        QCOMPARE(header(mail, "x-tls"), tls);
        // Both rows that succeed must be logged on, the one without TLS too, since the server
        // offers AUTH either way.
        QCOMPARE(header(mail, "x-auth-login"), QString("mailer"));
    }
};

// No window is needed here, so a QCoreApplication will do and the test runs without a display.
QTEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
