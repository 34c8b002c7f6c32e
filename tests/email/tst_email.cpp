/*
 * Drives the mail code end to end: each test calls the send form, the event e-mail form or the
 * notification functions, then compares what a loopback SMTP server received, the rows left in the
 * queue tables, the audit rows, the status memo and the recorded message boxes. initTestCase
 * builds the database, the servers, the users and sites and the global forms once; init puts the
 * settings, tables, clock and message recorder back before every test. The forms, GlobalParams,
 * UserCode, WorkFolder and AttachmentFileName are globals shared with the program, so a test sets
 * them before it calls in. SendMail either writes to the queue or sends over SMTP, and a
 * successful SMTP send is followed by a pass over the queue. The same executable also runs as a
 * child process for the race test, which is decided in main.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "services/Commontrn.h"
#include "services/Notify.h"
#include "services/SendEmail.h"
#include "services/TypeEmail.h"
#include "tests/support/Files.h"
#include "tests/support/MailServer.h"
#include "tests/support/Modal.h"
#include "tests/support/Race.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"
#include "tests/support/TimeLimits.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <functional>

using TestSupport::FreshDatabase;

using TestSupport::lines;
using TestSupport::writeFile;

namespace {

// Shown for a recipient that will not work on a later try either. Messages that end in this box
// are not queued, and a queue pass removes them, while failures that may pass show "Error found. "
// with another reason and keep the message.
const QString CannotResolve = QStringLiteral(
    "Error found. Cannot resolve recipient email address. Please verify that it is correct.");
// The messages queued for the two resends at once.
constexpr int RaceMessages = 8;

// Compared as the start of the box, not as its whole text: when the queued copy had to be
// shortened, the program adds a sentence about that after this one.
const QString Offline = QStringLiteral("Email NOT sent because user is Offline. This Email has "
                                       "been batched and will be sent when on-line.");

} // namespace

using TestServer = TestSupport::MailServer;

// Sending, queueing and resending mail, the event e-mail form and the event
// notifications, against SMTP servers on loopback, on both databases.
class TestEmail : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Declared before the servers, so it is destroyed after them: members go in reverse order, and
    // the servers' folders, the certificate and the attachment files all lie in here.
    QTemporaryDir m_tmp;
    TestServer m_shared;  // the test script's server, shared with other tests
    TestServer m_special; // ours: refuses "refused...", defers "deferred..."
    TestServer m_tls;     // ours: STARTTLS and AUTH
    // Empty when no certificate could be made. That is also the sign that m_tls was not started,
    // and startTlsWhenAsked skips itself on it.
    QString m_caFile;
    QString m_token; // makes our recipients on the shared server unique
    // Lives from init to cleanup, one recorder for each test, so the number of boxes shown starts
    // at zero every time.
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

    void sql(const QString &text) { m_db->run(text); }

    // Every row of a statement, each column as text.
    QList<QStringList> rows(const QString &select) { return TestSupport::readRows(select); }

    // Ordered by Audit_ID so that the rows come in the order they were written. Columns 0 to 2 are
    // module, screen and action; column 3 holds the status text of the send over several lines, so
    // tests compare it with the memo line by line.
    QList<QStringList> auditRows()
    {
        return rows("SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT "
                    "ORDER BY Audit_ID");
    }

    // The messages a server took for this recipient, oldest first, as Python's
    // own mail parser reads them. The server has written a message before it
    // acknowledges it, so nothing needs waiting for.
    QList<QJsonObject> received(const TestServer &server, const QString &recipient)
    {
        return server.received(recipient);
    }

    // With raw set, the value keeps the form it had in the message. It is asked for where the
    // quotes around a display name are part of what is checked; elsewhere the parsed value is
    // compared.
    static QString header(const QJsonObject &mail, const QString &name, bool raw = false)
    {
        return TestSupport::mailHeader(mail, name, raw);
    }

    // The server's report is JSON, which cannot carry arbitrary bytes, so file contents come in
    // base64 and are decoded here. The list keeps the order of the parts, and tests rely on that
    // order. A message without files gives an empty list.
    static QList<QPair<QString, QByteArray>> attachments(const QJsonObject &mail)
    {
        QList<QPair<QString, QByteArray>> out;
        for (const QJsonValue &part : mail.value("attachments").toArray())
            out.append({part["filename"].toString(),
                        QByteArray::fromBase64(part["data"].toString().toLatin1())});
        return out;
    }

    QString shared(const QString &local) const
    {
        return local + QLatin1Char('.') + m_token + QStringLiteral("@example.org");
    }

    // Changes the host and port and nothing else. A test need not undo it, because init points the
    // program at m_special again.
    void useServer(const TestServer &server)
    {
        GlobalParams->MailHost = server.host;
        GlobalParams->MailPort = server.port;
    }

    QString statusText() const { return frmKSendEmail->MemoStatus->toPlainText(); }

    // Queues messages as the mail service's switch does.
    void queue(const QString &to, const QString &attachment = QString())
    {
        // The flag is put back so that the next SendMail of the test goes over SMTP and afterwards
        // works through the queue. With the flag left on, it would add one more row and deliver
        // nothing.
        const bool before = GlobalParams->UseKEmailServiceFlag;
        GlobalParams->UseKEmailServiceFlag = true;
        QVERIFY(frmKSendEmail->SendMail("Ann Lee", "ann@example.com", to, "Queued for " + to,
                                        "Body for " + to, attachment));
        GlobalParams->UseKEmailServiceFlag = before;
    }

private Q_SLOTS:
    // The order matters: the data wrapper needs the database, the parameters are created once the
    // wrapper is connected, and the forms come after the parameters. The servers are started once
    // for the whole run, and the single tests choose among them with useServer.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // Twelve digits are enough to be unique and keep the addresses short. The longest one sent
        // to, form-userwithoutanaddress plus a dot, the token and @example.org, is 25 + 1 + 12 +
        // 12 = 50 characters, just what the event form accepts. A longer token would make that
        // form refuse it.
        m_token = QUuid::createUuid().toString(QUuid::Id128).left(12);
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);

        const QString smtpError = m_shared.useShared(m_tmp.filePath("shared"));
        QVERIFY2(smtpError.isEmpty(), qPrintable(smtpError));
        QVERIFY2(m_special.start("tests/mail/smtp_options_server.py", m_tmp.filePath("special"),
                                 {"--refuse", "refused", "--defer", "deferred"}),
                 "the special SMTP test server did not start");

        // openssl is optional. Without it m_caFile stays empty and the STARTTLS test is skipped,
        // while the rest of the tests run as usual.
        const QString openssl = QStandardPaths::findExecutable("openssl");
        if (!openssl.isEmpty()) {
            m_caFile = m_tmp.filePath("cert.pem");
            const QString key = m_tmp.filePath("key.pem");
            QProcess gen;
            gen.start(openssl, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                "-keyout", key, "-out", m_caFile});
            // Failing to make the certificate and failing to start the server are treated
            // differently. The first clears the path and leads to a skip; the second fails the
            // run, since with a certificate at hand the server is expected to start.
            if (gen.waitForFinished(60000) && gen.exitCode() == 0)
                QVERIFY2(m_tls.start("tests/mail/smtp_options_server.py", m_tmp.filePath("tls"),
                                     {"--cert", m_caFile, "--key", key, "--auth-user",
                                      "rendak@example.com", "--auth-password", "pw"}),
                         "the STARTTLS test server did not start");
            else
                m_caFile.clear();
        }

        // Each user stands for one case: ANN sends, IVAN receives notices, NOADDR exists but has
        // an empty address, BOSS manages site S1, and LONG has an address the queue cannot hold.
        // GHOST and NOBODY, used further down, have no row here, which is their case.
        sql("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, SURNAME, NAME1, EMAIL) VALUES "
            "('ANN', 'Ann Lee', 'Lee', 'Ann', 'ann@example.com')");
        sql("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, SURNAME, NAME1, EMAIL) VALUES "
            "('IVAN', 'Ivan Investigator', 'Investigator', 'Ivan', 'ivan@example.org')");
        sql("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, SURNAME, NAME1, EMAIL) VALUES "
            "('NOADDR', 'Nora Nomail', 'Nomail', 'Nora', '')");
        sql("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, SURNAME, NAME1, EMAIL) VALUES "
            "('BOSS', 'Bea Boss', 'Boss', 'Bea', 'boss@example.org')");
        // 48 letters and the 12 characters of @example.org make 60, ten more than a queue row
        // takes.
        sql("INSERT INTO K_USER_V4 (THEUSERID, DisplayName, SURNAME, NAME1, EMAIL) VALUES "
            "('LONG', 'Lona Long', 'Long', 'Lona', '" +
            QString("l").repeated(48) + "@example.org')");
        // One site for each outcome of notifySiteManager: S1 has a manager who can be mailed, S2
        // names nobody, S3 names a user without a row and S4 a user without an address. S9 is
        // asked for there too and must stay out of this table.
        sql("CREATE TABLE IF NOT EXISTS M_SITE (SITECODE VARCHAR(20), REGIONCODE VARCHAR(20), "
            "SITEDESC VARCHAR(100), SITEMANAGER VARCHAR(50), Investigator VARCHAR(50))");
        sql("INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES "
            "('S1', 'R1', 'Site one', 'BOSS', 'IVAN')");
        sql("INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES "
            "('S2', 'R1', 'No manager', '', '')");
        sql("INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES "
            "('S3', 'R1', 'Manager unknown', 'GHOST', '')");
        sql("INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) VALUES "
            "('S4', 'R1', 'Manager without mail', 'NOADDR', '')");

        // These are the program's own global pointers, so the code under test finds them as it
        // would in the running program. cleanupTestCase hands them to DeleteForms.
        GlobalParams = new CParm;
        QVERIFY(!GlobalParams->LoadFailed);
        frmKSendEmail = new TfrmKSendEmail;
        frmTypeEmail = new TfrmTypeEmail;
        frmCommonTrn = new TfrmCommonTrn;
        // Ends in a slash because file names are appended to it directly, as in WorkFolder +
        // AttachmentFileName.
        WorkFolder = m_tmp.filePath("work") + QLatin1Char('/');
        QVERIFY(QDir().mkpath(WorkFolder));
    }

    // Takes things down in the reverse of their dependence: the forms and parameters go while the
    // data wrapper is still connected, then the wrapper is released, and the database goes last.
    // The clock is set back to real time because the fixed time is not tied to this object.
    void cleanupTestCase()
    {
        m_shared.stop();
        m_special.stop();
        m_tls.stop();
        TestSupport::DeleteForms(frmCommonTrn, frmTypeEmail, frmKSendEmail, GlobalParams);
        Platform::Clock::setReal();
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // Settings are put back here and not at the end of the tests that change them, because a
    // failed check returns from a test at once and would skip any clean-up written below it.
    void init()
    {
        // Emptying the tables also starts the numbering again. A new message gets the number after
        // the highest one stored, so in an empty queue the first is 1, and several tests compare
        // these numbers.
        sql("DELETE FROM M_EMAIL");
        sql("DELETE FROM M_EMAILATTACHMENT");
        sql("DELETE FROM K_SYSTEM_AUDIT");
        // Our own server's folder starts empty, so counts are per test.
        QDir(m_special.dir).removeRecursively();
        // The server keeps running while its folder is removed, so the folder must exist again
        // before the next message comes in. The folders of the other two servers are not emptied;
        // tests that use those look for a unique recipient or take the last message.
        QDir().mkpath(m_special.dir);
        useServer(m_special);
        GlobalParams->ReturnEmail = "rendak@example.com";
        GlobalParams->SMTPPassword.clear();
        GlobalParams->MailSSLFlag = false;
        GlobalParams->UseKEmailServiceFlag = false;
        GlobalParams->UseEmailFlag = true;
        GlobalParams->AlertOICFlag = true;
        GlobalParams->SysInfoForUsersFlag = false;
        frmKSendEmail->CaCertificates.clear();
        // silentServerIsGivenUp lowers this to 2 seconds. Left that low, it could end an ordinary
        // send on a slow machine.
        frmKSendEmail->TotalTimeoutSecs = 120;
        UserCode = "ANN";
        // Time stands still unless the code moves it through Platform::Clock. That lets a test
        // measure a pause exactly, or let eleven minutes go by, without waiting.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC));
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
    }

    void cleanup()
    {
        // Events still in the queue run while the recorder is in place, so that what they cause
        // belongs to the test that left them and not to the next one.
        QCoreApplication::processEvents();
        m_messages.reset();
    }

    // --- sending over SMTP ---------------------------------------------------

    void sendsOneMessageWithItsFiles()
    {
        useServer(m_shared);
        // The values 0 to 250 over and over, with zero bytes and line ends among them. A transfer
        // that treated the file as text at some point would change it.
        QByteArray pdf;
        for (int i = 0; i < 5000; ++i)
            pdf.append(char(i % 251));
        const QString pdfPath = m_tmp.filePath("Complaint-S110001.PDF");
        const QString txtPath = m_tmp.filePath("notes.txt");
        // Never written, so it is a name without a file. Such an attachment is noted in the status
        // and left out, and the message still goes.
        const QString missing = m_tmp.filePath("gone.doc");
        QVERIFY(writeFile(pdfPath, pdf));
        QVERIFY(writeFile(txtPath, "one\ntwo\n"));
        const QString to = shared("dave");
        const QDateTime before = Platform::Clock::now();

        // There are five places for files. Empty ones are passed over without a word, the missing
        // one gets its "not found." line, and the two real files must arrive in the order given
        // here.
        QVERIFY(frmKSendEmail->SendMail("Ann Lee", "ann@example.com", to, "Case S110001",
                                        "Please see the document.\nRegards", pdfPath, "", missing,
                                        txtPath, ""));

        const QList<QJsonObject> mails = received(m_shared, to);
        QCOMPARE(mails.size(), 1);
        const QJsonObject &mail = mails.first();
        QCOMPARE(header(mail, "from"), QString("Ann Lee <ann@example.com>"));
        // The envelope sender is checked apart from the From header, because SMTP carries the two
        // separately and one can be right while the other is wrong.
        QCOMPARE(header(mail, "x-envelope-from"), QString("ann@example.com"));
        QCOMPARE(header(mail, "to"), to);
        QCOMPARE(header(mail, "subject"), QString("Case S110001"));
        QCOMPARE(lines(mail.value("text").toString()),
                 QStringList({"Please see the document.", "Regards"}));
        const auto files = attachments(mail);
        QCOMPARE(files.size(), 2);
        QCOMPARE(files.at(0).first, QString("Complaint-S110001.PDF"));
        QCOMPARE(files.at(0).second, pdf);
        QCOMPARE(files.at(1).first, QString("notes.txt"));
        QCOMPARE(files.at(1).second, QByteArray("one\ntwo\n"));
        QCOMPARE(mail.value("defects").toArray().size(), 0);

        // The whole status text in order, one entry for each line. A body of several lines takes
        // several entries, the first of them behind "Body :". The spellings are the program's own
        // and must match it letter by letter.
        const QStringList status = {"*** Sending email 1 of 1 ***",
                                    "From Name:Ann Lee",
                                    "From Email:ann@example.com",
                                    "Recipient :" + to,
                                    "Subject :Case S110001",
                                    "Body :Please see the document.",
                                    "Regards",
                                    "",
                                    "Adding " + pdfPath + ".",
                                    "Added " + pdfPath + ".",
                                    missing + " not found.",
                                    "Adding " + txtPath + ".",
                                    "Added " + txtPath + ".",
                                    "Attemping to send email.",
                                    "Connected",
                                    "Sent",
                                    "Disconnected.",
                                    "Email was sent SUCCESSFULLY."};
        // The audit row is written when the send ends, before the queue is looked at. Its details
        // therefore stop at "Email was sent SUCCESSFULLY.", and the memo has two more lines.
        const QList<QStringList> audit = auditRows();
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit.at(0).mid(0, 3), QStringList({"RendakV2", "sndEmail", "Email Sended"}));
        QCOMPARE(lines(audit.at(0).at(3)), status);
        // The empty queue was looked at after the message went out.
        QCOMPARE(lines(statusText()),
                 status + QStringList({"*** Checking for unsent emails in database ***",
                                       "*** 0 emails found in database ***"}));

        QVERIFY(m_messages->shown().isEmpty());
        // A message that went out directly leaves no row behind, so the pass over the queue that
        // follows cannot send it again.
        QVERIFY(rows("SELECT id_email FROM M_EMAIL").isEmpty());
        QVERIFY(!frmKSendEmail->isVisible());
        QCOMPARE(before.msecsTo(Platform::Clock::now()), 1000); // the pause, through the clock
    }

    // A line break in the sender's name or the subject would end that header and begin another
    // one. The breaks are taken out and the rest stays: "Case", a break and "X-Evil: 1" become the
    // subject "CaseX-Evil: 1", and neither a bcc nor an x-evil header appears.
    void headerFieldsCarryNoLineBreaks()
    {
        const QString to = "ivan@example.org";
        QVERIFY(frmKSendEmail->SendMail("Ann\r\nBcc: eve@example.net", "ann@example.com", to,
                                        "Case\r\nX-Evil: 1", "Body"));
        const QList<QJsonObject> mails = received(m_special, to);
        QCOMPARE(mails.size(), 1);
        QCOMPARE(header(mails.first(), "subject"), QString("CaseX-Evil: 1"));
        QCOMPARE(header(mails.first(), "x-envelope-to"), to);
        const QJsonObject headers = mails.first().value("headers").toObject();
        QVERIFY(!headers.contains("bcc"));
        QVERIFY(!headers.contains("x-evil"));
    }

    void startTlsWhenAsked()
    {
        if (m_caFile.isEmpty())
            QSKIP("openssl could not make a test certificate, so no STARTTLS server runs");
        useServer(m_tls);
        GlobalParams->MailSSLFlag = true;
        GlobalParams->SMTPPassword = "pw";
        frmKSendEmail->CaCertificates = m_caFile;
        QVERIFY(frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "ivan@example.org", "Secure",
                                        "Body"));
        const QList<QJsonObject> mails = received(m_tls, "ivan@example.org");
        QVERIFY(!mails.isEmpty());
        // The last message counts, since this server's folder is kept between tests and may hold
        // older mail for the same recipient.
        QCOMPARE(header(mails.last(), "x-tls"), QString("yes"));
        QCOMPARE(header(mails.last(), "x-auth-login"), QString("rendak@example.com"));
        QVERIFY(m_messages->shown().isEmpty());
    }

    // Failures come in two kinds. A recipient the server refuses or that is no address at all will
    // not work later either, so nothing is queued. No connection, or a mailbox that is busy for
    // now, may pass, so the message is kept for a later resend.
    void sendFailures_data()
    {
        QTest::addColumn<QString>("server"); // "closed" port, or ours
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("box"); // the error box, or its start
        QTest::addColumn<bool>("queued");

        QTest::newRow("nobody listening") << "closed"
                                          << "ivan@example.org"
                                          << "Error found. " << true;
        QTest::newRow("recipient refused") << "special"
                                           << "refused@example.org" << CannotResolve << false;
        QTest::newRow("recipient malformed") << "special"
                                             << "not an address" << CannotResolve << false;
        QTest::newRow("mailbox busy") << "special"
                                      << "deferred@example.org"
                                      << "Error found. " << true;
    }

    void sendFailures()
    {
        QFETCH(QString, server);
        QFETCH(QString, to);
        QFETCH(QString, box);
        QFETCH(bool, queued);
        // A free port has no listener, so the connection is turned down at once and the case does
        // not depend on a timeout.
        if (server == "closed")
            GlobalParams->MailPort = TestSupport::freePort();

        QVERIFY(!frmKSendEmail->SendMail("Ann Lee", "ann@example.com", to, "Subject", "Body"));

        QCOMPARE(m_messages->shown().size(), 1);
        const Platform::MessageRequest shown = m_messages->shown().first();
        QCOMPARE(shown.kind, Platform::MessageKind::Error);
        // "Error found. " is 13 characters long, so a text of more than 13 proves that a reason
        // follows it. Its wording is left open because it may come from the system or the server.
        QVERIFY2(shown.text.startsWith(box) && shown.text.size() > 13, qPrintable(shown.text));
        // The status names the same error.
        const QString error = shown.text.mid(QString("Error found. ").size());
        QVERIFY2(lines(statusText()).contains("ERROR SENDING EMAIL. " + error),
                 qPrintable(statusText()));
        QVERIFY(!statusText().contains("SUCCESSFULLY"));

        const QList<QStringList> audit = auditRows();
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit.at(0).mid(0, 3), QStringList({"RendakV2", "sndEmail", "Email failed"}));
        // The audit details match the memo to the last line. A failed send is thus not followed by
        // a look at the queue, which would have added lines to the memo.
        QCOMPARE(lines(audit.at(0).at(3)), lines(statusText()));

        // The columns come as TOADDRESS, FROMNAME, SUBJECT, BODY and id_email. FROMNAME holds the
        // sender's address although its name says otherwise; a resend later uses it as the display
        // name.
        const QList<QStringList> queue = rows("SELECT * FROM M_EMAIL");
        if (queued)
            QCOMPARE(queue, QList<QStringList>({{to, "ann@example.com", "Subject", "Body", "1"}}));
        else
            QVERIFY(queue.isEmpty());
        QVERIFY(!frmKSendEmail->isVisible());
    }

    // A server that takes the connection and never answers is given up on
    // time, and the program keeps painting meanwhile.
    void silentServerIsGivenUp()
    {
        // The port accepts a connection but no greeting ever follows. Connecting therefore
        // succeeds, and it is the wait for the first answer that has to be ended.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        GlobalParams->MailPort = silent.serverPort();
        frmKSendEmail->TotalTimeoutSecs = 2;
        // The limit for connecting stays at 30 seconds, far above the total of 2. If the send ends
        // in time, it was the total limit that ended it.
        QCOMPARE(frmKSendEmail->ConnectTimeoutSecs, 30);

        // Counts timer ticks that arrive while the status window is open and its last line says
        // that the send is under way. They can only arrive if the send lets the event loop run. At
        // 50 ms, two seconds give about 40 ticks; asking for 5 leaves room for a slow machine.
        int ticksWhileSending = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            if (frmKSendEmail->isVisible() && statusText().endsWith("Attemping to send email."))
                ++ticksWhileSending;
        });
        ticker.start(50);
        QElapsedTimer timer;
        timer.start();
        const bool sent = frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "ivan@example.org",
                                                  "Subject", "Body");
        ticker.stop();
        QVERIFY(!sent);
        QVERIFY2(timer.elapsed() <= TestSupport::ToldWithinMs,
                 qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(ticksWhileSending >= 5, qPrintable(QString::number(ticksWhileSending)));
        QCOMPARE(m_messages->shown().size(), 1);
        QVERIFY(m_messages->lastText().startsWith("Error found. "));
        // A silent server counts as a failure that may pass, so the message must be waiting in the
        // queue.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), QList<QStringList>({{"ivan@example.org"}}));
    }

    // --- the queue -------------------------------------------------------------

    void queueRule_data()
    {
        // Two things lead to the queue: the service flag, whatever the host is, or the submission
        // host together with port 587. Neither that host on port 25 nor another host on 587 is
        // enough, and the case of the host name does not matter.
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("serviceFlag");
        QTest::addColumn<bool>("queued");
        QTest::newRow("submission host") << "smtp.office365.com" << 587 << false << true;
        QTest::newRow("in capitals") << "SMTP.OFFICE365.COM" << 587 << false << true;
        QTest::newRow("port 25") << "SMTP.OFFICE365.COM" << 25 << false << false;
        QTest::newRow("other host on 587") << "mail.example.com" << 587 << false << false;
        QTest::newRow("service switched on") << "mail.example.com" << 25 << true << true;
    }

    void queueRule()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(bool, serviceFlag);
        QFETCH(bool, queued);
        // The rule works from its three arguments alone, so no form, server or setting is involved
        // here.
        QCOMPARE(QueueForMailService(host, port, serviceFlag), queued);
    }

    // Covers the whole queue mode in one call: numbering, shortening, stored files, status, audit,
    // and that nothing goes over the network. SendMail returns true here because the message was
    // stored, not because it was delivered.
    void queueModeWritesRowsAndOpensNoConnection()
    {
        QTcpServer watch; // stands where the mail host would be
        QVERIFY(watch.listen(QHostAddress::LocalHost, 0));
        GlobalParams->MailPort = watch.serverPort();
        GlobalParams->UseKEmailServiceFlag = true;
        // An older message stays queued (no resend here); a file row left
        // behind under the next number belongs to no message and goes.
        sql("INSERT INTO M_EMAIL (TOADDRESS, FROMNAME, SUBJECT, BODY, id_email) VALUES "
            "('old@example.org', 'x@example.com', 'Old', 'Old body', 7)");
        // Has the number 8, which the new message will get after the 7 above. If this row stayed,
        // stale.pdf would go out with a message it was never attached to.
        sql("INSERT INTO M_EMAILATTACHMENT (id_emailAttachment, id_email, emailAttachmentName) "
            "VALUES (3, 8, 'stale.pdf')");
        const QString pdfPath = m_tmp.filePath("a.pdf");
        const QString txtPath = m_tmp.filePath("b.txt");
        // 70,000 bytes are more than the 65,535 that a 16-bit length can count, so a column or
        // buffer of that size would show as a cut file. As 7 is odd, i * 7 modulo 256 runs through
        // all 256 byte values.
        QByteArray pdf(70000, '\0');
        for (int i = 0; i < pdf.size(); ++i)
            pdf[i] = char((i * 7) % 256);
        QVERIFY(writeFile(pdfPath, pdf));
        QVERIFY(writeFile(txtPath, "text file"));
        // Both texts are past the limits: 60 characters where 50 fit, and 300 where 250 fit.
        const QString subject = QString("S").repeated(60);
        const QString body = QString("0123456789").repeated(30);

        QVERIFY(frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "ivan@example.org", subject,
                                        body, pdfPath, m_tmp.filePath("gone.pdf"), "", txtPath));

        // What does not fit is not cut without a word: the end is marked.
        QVERIFY(frmKSendEmail->Shortened);
        // The mark counts towards the limit. Of the subject 45 characters and the 5 of "[...]"
        // make 50; of the body 245 and 5 make 250. The old message keeps its row and number
        // unchanged.
        QCOMPARE(rows("SELECT * FROM M_EMAIL ORDER BY id_email"),
                 QList<QStringList>({{"old@example.org", "x@example.com", "Old", "Old body", "7"},
                                     {"ivan@example.org", "ann@example.com",
                                      subject.left(45) + "[...]", body.left(245) + "[...]", "8"}}));
        // The files are numbered 1 and 2 although the table held a row 3, so that row was removed
        // before the numbers were given out. The missing file and the empty name use up no number.
        QCOMPARE(rows("SELECT id_emailAttachment, id_email, emailAttachmentName FROM "
                      "M_EMAILATTACHMENT ORDER BY id_emailAttachment"),
                 QList<QStringList>({{"1", "8", "a.pdf"}, {"2", "8", "b.txt"}}));
        // File contents are read through a query of the program because rows() turns every column
        // into text, which would not keep binary data. The query is closed before and after, as
        // the program uses the same object. ColumnBlob counts columns from 1.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText("SELECT emailAttachment FROM M_EMAILATTACHMENT ORDER BY id_emailAttachment");
        q.PrepareParams();
        q.Execute();
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnBlob(1), pdf);
        QVERIFY(q.Fetch());
        QCOMPARE(q.ColumnBlob(1), QByteArray("text file"));
        q.CloseQuery();

        // Waits 200 ms for a connection before deciding that there was none, so that one opened a
        // little late is still noticed.
        QVERIFY(!watch.waitForNewConnection(200));
        QCOMPARE(received(m_special, "old@example.org").size(), 0);
        QVERIFY(m_messages->shown().isEmpty());
        const QStringList status = lines(statusText());
        QVERIFY(status.contains(m_tmp.filePath("gone.pdf") + " not found."));
        QVERIFY(status.contains("Email shortened to fit the mail queue: its end is left out and "
                                "marked \"[...]\"."));
        QCOMPARE(status.last(), QString("Email saved to database. Will be sent by Email service."));
        const QList<QStringList> audit = auditRows();
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit.at(0).mid(0, 3), QStringList({"Common", "sndEmail", "Email Saved"}));
        // The audit row is written before the closing line about the mail service, so its details
        // are the memo without the last line. The module is "Common" here, while sends over SMTP
        // log "RendakV2".
        QCOMPARE(lines(audit.at(0).at(3)), status.mid(0, status.size() - 1));
    }

    // The queue's readers take one address per row: each address of a list is
    // a row of its own with its own files, whether queued at once or after a
    // failed send. An address longer than the queue holds is never cut to
    // somebody else's: nothing of the message is queued.
    void queueRowsPerRecipient_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("queueMode"); // false: sent over SMTP, nobody listening
        QTest::addColumn<QStringList>("queued");
        // 48 letters and the 12 characters of @example.org make 60, over the 50 a row can hold.
        const QString sixty = QString("a").repeated(48) + "@example.org";
        const QStringList three = {"ann@example.org", "bob@example.org", "carl@example.org"};
        QTest::newRow("three addresses")
            << "ann@example.org; bob@example.org, carl@example.org" << true << three;
        QTest::newRow("three addresses, send failed")
            << "ann@example.org; bob@example.org, carl@example.org" << false << three;
        QTest::newRow("60-character address") << sixty << true << QStringList();
        QTest::newRow("60-character address in a list")
            << "ann@example.org; " + sixty << true << QStringList();
        QTest::newRow("5,012-character address")
            << QString("a").repeated(5000) + "@example.org" << true << QStringList();
    }

    void queueRowsPerRecipient()
    {
        QFETCH(QString, to);
        QFETCH(bool, queueMode);
        QFETCH(QStringList, queued);
        GlobalParams->UseKEmailServiceFlag = queueMode;
        if (!queueMode)
            GlobalParams->MailPort = TestSupport::freePort();
        const QString pdfPath = m_tmp.filePath("case.pdf");
        QVERIFY(writeFile(pdfPath, "%PDF case"));
        // Exactly 50 and 250 characters, the most that fits. Shortened must stay false, so a limit
        // that is off by one shows here.
        const QString subject = QString("S").repeated(50);
        const QString body = QString("0123456789").repeated(25);

        const bool result =
            frmKSendEmail->SendMail("Ann Lee", "ann@example.com", to, subject, body, pdfPath);

        // After a failed send the result is false even though the message was queued. True means
        // sent, or stored in queue mode.
        QCOMPARE(result, queueMode && !queued.isEmpty());
        QVERIFY(!frmKSendEmail->Shortened);
        QList<QStringList> messages, files;
        // Both tables start empty and each message has one file, so the file's number and the
        // message's number run alike: the third address gets message 3 and file 3.
        for (int i = 0; i < queued.size(); ++i) {
            const QString id = QString::number(i + 1);
            messages.append({queued.at(i), "ann@example.com", subject, body, id});
            files.append({id, id, "case.pdf"});
        }
        QCOMPARE(rows("SELECT TOADDRESS, FROMNAME, SUBJECT, BODY, id_email FROM M_EMAIL "
                      "ORDER BY id_email"),
                 messages);
        QCOMPARE(rows("SELECT id_emailAttachment, id_email, emailAttachmentName FROM "
                      "M_EMAILATTACHMENT ORDER BY id_emailAttachment"),
                 files);
        if (queued.isEmpty()) {
            // The section call takes the last address of the list, which is the long one; without
            // a "; " it gives back the whole text. Just the first 48 characters are compared, so
            // the check does not depend on how the rest of a 5,012-character address is shown.
            QVERIFY2(lines(statusText())
                         .last()
                         .startsWith("ERROR SAVING EMAIL. \"" + to.section("; ", -1).left(48)),
                     qPrintable(statusText()));
            // Refused for its length, not as if it were no address.
            QVERIFY2(lines(statusText())
                         .last()
                         .endsWith("\" is too long: the mail queue holds addresses of at most 50 "
                                   "characters."),
                     qPrintable(statusText()));
            QVERIFY(!statusText().contains("Email saved to database"));
        }
    }

    // The message row cannot be written after its files were: nothing of it
    // stays, and it is reported as a failure, never as queued.
    void failedQueueingIsAFailure()
    {
        GlobalParams->UseKEmailServiceFlag = true;
        // The real table is moved aside and replaced by one that lacks the sender, subject and
        // body columns. Storing the message row then fails, while the table for the files still
        // works.
        sql("ALTER TABLE M_EMAIL RENAME TO M_EMAIL_KEPT");
        sql("CREATE TABLE M_EMAIL (TOADDRESS VARCHAR(50), id_email INT)");
        const QString pdfPath = m_tmp.filePath("a.pdf");
        QVERIFY(writeFile(pdfPath, "pdf"));

        const bool sent = frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "ivan@example.org",
                                                  "Subject", "Body", pdfPath);
        // The real table comes back before anything is checked. A failed check returns at once,
        // and the tests that follow would then find the wrong table.
        sql("DROP TABLE M_EMAIL");
        sql("ALTER TABLE M_EMAIL_KEPT RENAME TO M_EMAIL");

        QVERIFY(!sent);
        // The file rows were stored first and have to go again when the message row fails. Left
        // behind, they would wait under a number that a later message can get.
        QVERIFY(rows("SELECT * FROM M_EMAILATTACHMENT").isEmpty());
        QVERIFY(!statusText().contains("Email saved to database"));
        QVERIFY2(lines(statusText()).last().startsWith("ERROR SAVING EMAIL. "),
                 qPrintable(statusText()));
        const QList<QStringList> audit = auditRows();
        QCOMPARE(audit.size(), 1);
        QCOMPARE(audit.at(0).mid(0, 3), QStringList({"RendakV2", "sndEmail", "Email failed"}));
    }

    // After a message went out, each queued one goes exactly once, with its
    // files, and its rows go at once; a refused recipient does not hold up the
    // rest; a message queued meanwhile by someone else stays for the next pass.
    void resendDeliversEachQueuedMessageOnce()
    {
        const QString aPath = m_tmp.filePath("first.pdf");
        const QString bPath = m_tmp.filePath("third.txt");
        // The length is given because the content has a zero byte in it, where a plain string
        // would end: ten characters of "%PDF first" and three control bytes make 13.
        QVERIFY(writeFile(aPath, QByteArray("%PDF first\0\1\2", 13)));
        QVERIFY(writeFile(bPath, "third file"));
        queue("first@example.org", aPath);
        queue("refused@example.org");
        // Queueing takes this text although it is no address. It is turned down at the resend, and
        // like the refused recipient it must not hold up the message after it.
        queue("no address");
        queue("third@example.org", bPath);
        QCOMPARE(rows("SELECT id_email FROM M_EMAIL").size(), 4);
        QCOMPARE(rows("SELECT id_email FROM M_EMAILATTACHMENT").size(), 2);

        bool insertedMeanwhile = false;
        QTimer watcher;
        // With an interval of 0 the timer fires whenever the send lets events run. The memo begins
        // anew for each message, so its start tells which one is being sent. The row goes in
        // during the second of four, when the pass has already read the queue, and the flag keeps
        // that to one row.
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (!insertedMeanwhile && statusText().startsWith("*** Sending email 2 of 4 ***")) {
                insertedMeanwhile = true;
                sql("INSERT INTO M_EMAIL (TOADDRESS, FROMNAME, SUBJECT, BODY, id_email) VALUES "
                    "('late@example.org', 'bob@example.com', 'Late', 'Late body', 50)");
            }
        });
        watcher.start(0);
        QVERIFY(frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "new@example.org", "New",
                                        "New body"));
        watcher.stop();
        QVERIFY(insertedMeanwhile);

        QCOMPARE(received(m_special, "new@example.org").size(), 1);
        QCOMPARE(received(m_special, "refused@example.org").size(), 0);
        const QList<QJsonObject> first = received(m_special, "first@example.org");
        QCOMPARE(first.size(), 1);
        // The queue keeps the sender's address where the name goes; the
        // program's return address sends it.
        QCOMPARE(header(first.first(), "from", true),
                 QString("\"ann@example.com\" <rendak@example.com>"));
        QCOMPARE(header(first.first(), "subject"), QString("Queued for first@example.org"));
        QCOMPARE(lines(first.first().value("text").toString()),
                 QStringList({"Body for first@example.org"}));
        QCOMPARE(attachments(first.first()),
                 (QList<QPair<QString, QByteArray>>(
                     {{"first.pdf", QByteArray("%PDF first\0\1\2", 13)}})));
        const QList<QJsonObject> third = received(m_special, "third@example.org");
        QCOMPARE(third.size(), 1);
        QCOMPARE(attachments(third.first()),
                 (QList<QPair<QString, QByteArray>>({{"third.txt", QByteArray("third file")}})));
        // One box for the pass, although two of the four queued messages had a recipient that
        // could not be used.
        QCOMPARE(m_messages->texts(), QStringList({CannotResolve}));

        // The late message is the one row left. The pass deletes the messages it has dealt with
        // and not the whole table, or this one would be lost unsent.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), QList<QStringList>({{"late@example.org"}}));
        QVERIFY(rows("SELECT * FROM M_EMAILATTACHMENT").isEmpty());

        // The next message takes the late one along; nothing goes twice.
        QVERIFY(frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "again@example.org", "Again",
                                        "Body"));
        QCOMPARE(received(m_special, "late@example.org").size(), 1);
        QCOMPARE(received(m_special, "first@example.org").size(), 1);
        QCOMPARE(received(m_special, "third@example.org").size(), 1);
        QCOMPARE(received(m_special, "new@example.org").size(), 1);
        QVERIFY(rows("SELECT * FROM M_EMAIL").isEmpty());
    }

    // A queued message that cannot go now stops the pass; it stays queued
    // once, and what follows it waits.
    void resendStopsAtAMessageThatCannotGoNow()
    {
        // The tables are empty, so the three get the numbers 1, 2 and 3 in this order, which is
        // also the order in which the pass takes them.
        queue("first@example.org");
        queue("deferred@example.org");
        queue("third@example.org");

        QVERIFY(frmKSendEmail->SendMail("Ann Lee", "ann@example.com", "new@example.org", "New",
                                        "Body"));

        QCOMPARE(received(m_special, "first@example.org").size(), 1);
        QCOMPARE(received(m_special, "third@example.org").size(), 0);
        // The message that could not go keeps its number 2 and is not stored a second time, as it
        // would be if the resend treated it like a new failed send.
        QCOMPARE(rows("SELECT TOADDRESS, id_email FROM M_EMAIL ORDER BY id_email"),
                 QList<QStringList>({{"deferred@example.org", "2"}, {"third@example.org", "3"}}));
        QCOMPARE(m_messages->shown().size(), 1);
        // 451 is an SMTP code for a temporary failure, and it is what makes the program keep the
        // message instead of giving it up.
        QVERIFY2(m_messages->lastText().contains("451"), qPrintable(m_messages->lastText()));
        QStringList actions;
        for (const QStringList &row : auditRows())
            actions << row.at(2);
        QCOMPARE(actions, QStringList({"Email Saved", "Email Saved", "Email Saved", "Email Sended",
                                       "Email Sended", "Email failed"}));
    }

    // Two workstations resend one queue at the same moment, each a process of
    // its own: every message goes out once, with its files, and the queue is
    // left empty.
    void twoResendsAtOnceSendEachMessageOnce()
    {
        const QString file = m_tmp.filePath("race.txt");
        QVERIFY(writeFile(file, "race file"));
        QStringList recipients;
        GlobalParams->UseKEmailServiceFlag = true;
        for (int i = 0; i < RaceMessages; ++i) {
            recipients << QString("race%1@example.org").arg(i);
            // Texts as stored, trailing blanks and a date-like subject too.
            QVERIFY(frmKSendEmail->SendMail(
                "Ann Lee", "ann@example.com", recipients.last(),
                i % 3 ? QString("Race %1 ").arg(i) : QString("2024-03-0%1 10:00:00").arg(i % 9 + 1),
                QString("Race body %1  ").arg(i), i % 2 ? file : QString()));
        }
        GlobalParams->UseKEmailServiceFlag = false;
        // The child processes inherit the environment, and resendChild reads the server and the
        // starting time from there.
        qputenv("RENDAK_EMAIL_RACE_SMTP",
                QString("%1:%2").arg(m_special.host).arg(m_special.port).toUtf8());
        // Real time and not Platform::Clock, which is fixed and known to this process alone. Three
        // seconds give both children time to start and connect before they begin together.
        qputenv("RENDAK_EMAIL_RACE_AT",
                QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 3000));
        const QString failure =
            TestSupport::runRaceChildren(TestSupport::raceSpec(*m_db), 2, 120000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Messages with an odd number were queued with a file, so i % 2 is also the number of
        // attachments expected: 1, 3, 5 and 7 have one.
        for (int i = 0; i < RaceMessages; ++i) {
            const QList<QJsonObject> got = received(m_special, recipients.at(i));
            QCOMPARE(got.size(), 1);
            QCOMPARE(attachments(got.first()).size(), i % 2);
        }
        QVERIFY(rows("SELECT * FROM M_EMAIL").isEmpty());
        QVERIFY(rows("SELECT * FROM M_EMAILATTACHMENT").isEmpty());
    }

    void slowResendKeepsANewerMessage_data()
    {
        // The status line of the slow resend at which the other workstation
        // resends the queue and then queues a new message.
        QTest::addColumn<QString>("moment");
        // Just the beginning of the line, so it matches whatever the count behind it is.
        QTest::newRow("queue read") << "*** 1 emails found in database ***";
        QTest::newRow("message being sent") << "*** Sending email ";
    }

    // A slow resend holds a message it read; meanwhile another workstation
    // resends the queue, and a new message is queued, which may take the
    // number the old one had. The old message goes once, and the new one is
    // never deleted unsent: it stays queued and goes with the next resend,
    // with its own file.
    void slowResendKeepsANewerMessage()
    {
        QFETCH(QString, moment);
        const QString oldFile = m_tmp.filePath("old.txt");
        const QString newFile = m_tmp.filePath("new.txt");
        QVERIFY(writeFile(oldFile, "old file"));
        QVERIFY(writeFile(newFile, "new file"));
        queue("old@example.org", oldFile);

        // A second form in the same process plays the other workstation. It shares the database
        // and the settings, but has a status memo and a send of its own.
        TfrmKSendEmail other;
        bool done = false;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, this, [&] {
            if (done || !statusText().contains(moment))
                return;
            // Set before the calls below, because they let events run too and the timer would come
            // back in here while they are at work.
            done = true;
            other.SendEmailFromDatabase();
            GlobalParams->UseKEmailServiceFlag = true;
            other.SendMail("Bob Lee", "bob@example.com", "new@example.org", "Newer", "Newer body",
                           newFile);
            GlobalParams->UseKEmailServiceFlag = false;
        });
        // Queueing the old message has already written to this memo. Without clearing it, the
        // watcher could find its moment before the resend has begun.
        frmKSendEmail->MemoStatus->clear();
        watcher.start(0);
        frmKSendEmail->SendEmailFromDatabase();
        watcher.stop();
        QVERIFY(done);

        // Whichever of the two sent the old message, the slow resend must delete no more than what
        // it took itself. Going by the number alone could remove the new message, if that got the
        // same number.
        QCOMPARE(rows("SELECT TOADDRESS, SUBJECT FROM M_EMAIL"),
                 QList<QStringList>({{"new@example.org", "Newer"}}));
        QCOMPARE(received(m_special, "new@example.org").size(), 0);
        QCOMPARE(received(m_special, "old@example.org").size(), 1);

        // Only now may the new message go, and with new.txt. Receiving old.txt here would mean
        // that file rows had been matched to the wrong message.
        frmKSendEmail->SendEmailFromDatabase();
        const QList<QJsonObject> newer = received(m_special, "new@example.org");
        QCOMPARE(newer.size(), 1);
        QCOMPARE(attachments(newer.first()),
                 (QList<QPair<QString, QByteArray>>({{"new.txt", QByteArray("new file")}})));
        QCOMPARE(received(m_special, "old@example.org").size(), 1);
        QVERIFY(rows("SELECT * FROM M_EMAIL").isEmpty());
        QVERIFY(rows("SELECT * FROM M_EMAILATTACHMENT").isEmpty());
        QCOMPARE(m_messages->texts(), QStringList());
    }

    // A message claimed by a resend that ended before it sent it is left to
    // that resend for a while, then goes with a later resend, once.
    void abandonedClaimIsSentLater()
    {
        const QString file = m_tmp.filePath("kept.txt");
        QVERIFY(writeFile(file, "kept file"));
        queue("abandoned@example.org", file);
        // Claimed as a resend claims it, by a workstation that then ended.
        sql("UPDATE M_EMAIL SET id_email = -7 WHERE id_email = 1");
        sql("UPDATE M_EMAILATTACHMENT SET id_email = -7 WHERE id_email = 1");

        frmKSendEmail->SendEmailFromDatabase();
        QCOMPARE(received(m_special, "abandoned@example.org").size(), 0);
        QCOMPARE(rows("SELECT id_email FROM M_EMAIL"), QList<QStringList>({{"-7"}}));

        // Eleven minutes, 660,000 ms, go by on the program's clock. By then the claim counts as
        // given up, so the next pass may take the message over.
        Platform::Clock::advance(11 * 60 * 1000);
        frmKSendEmail->SendEmailFromDatabase();
        const QList<QJsonObject> sent = received(m_special, "abandoned@example.org");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(attachments(sent.first()),
                 (QList<QPair<QString, QByteArray>>({{"kept.txt", QByteArray("kept file")}})));
        QVERIFY(rows("SELECT * FROM M_EMAIL").isEmpty());
        QVERIFY(rows("SELECT * FROM M_EMAILATTACHMENT").isEmpty());
        frmKSendEmail->SendEmailFromDatabase();
        QCOMPARE(received(m_special, "abandoned@example.org").size(), 1);
    }

    // --- the event e-mail form ---------------------------------------------

    void eventEmailForm_data()
    {
        // A user without a row or without an address sends as "Rendak" with the program's return
        // address, so that there is a sender in any case. An unreachable server changes nothing in
        // what the form shows, just in how it ends.
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("fromName");
        QTest::addColumn<QString>("fromAddress");

        QTest::newRow("user with an address") << "ANN" << true << "Ann Lee"
                                              << "ann@example.com";
        QTest::newRow("user without a row") << "GHOST" << true << "Rendak"
                                            << "rendak@example.com";
        QTest::newRow("user without an address") << "NOADDR" << true << "Rendak"
                                                 << "rendak@example.com";
        QTest::newRow("server unreachable") << "ANN" << false << "Ann Lee"
                                            << "ann@example.com";
    }

    void eventEmailForm()
    {
        QFETCH(QString, user);
        QFETCH(bool, reachable);
        QFETCH(QString, fromName);
        QFETCH(QString, fromAddress);
        useServer(m_shared);
        if (!reachable)
            GlobalParams->MailPort = TestSupport::freePort();
        UserCode = user;
        AttachmentFileName = "Complaint-S110001.PDF";
        const QByteArray document("%PDF-1.4 event document");
        QVERIFY(writeFile(WorkFolder + AttachmentFileName, document));
        // The fields must exist before text can be put into one. "left over" stands for what an
        // earlier use typed, and the form has to empty it when it opens again.
        frmTypeEmail->EnsureBuilt();
        frmTypeEmail->EditTo->setText("left over");
        // Spaces are taken out of the row's name to make it a valid local part. The address may
        // have at most 50 characters, and the row "user without an address" reaches exactly that,
        // so a longer row name would be refused by the form.
        const QString to = shared(QString("form-%1").arg(QTest::currentDataTag()).remove(' '));

        bool checked = false;
        // Set up before exec, which does not return until the form closes. A failed check inside
        // leaves just this function, so "checked" afterwards tells whether it ran as far as the
        // click.
        TestSupport::whenModal([&](QDialog *dialog) {
            QCOMPARE(dialog, frmTypeEmail);
            QCOMPARE(dialog->windowTitle(), QString("Email Event Details"));
            QCOMPARE(frmTypeEmail->LabelName->text(), fromName);
            QCOMPARE(frmTypeEmail->LabelEmail->text(), fromAddress);
            QCOMPARE(frmTypeEmail->EditTo->text(), QString());
            QCOMPARE(frmTypeEmail->LabelFileName->text(), AttachmentFileName);
            QVERIFY(!frmTypeEmail->LabelQueueLimit->isVisible());
            QTest::keyClicks(dialog->findChild<QLineEdit *>("EditTo"), to);
            QTest::keyClicks(dialog->findChild<QLineEdit *>("EditSubject"), "Event S110001");
            QTest::keyClicks(dialog->findChild<QPlainTextEdit *>("MemoMessage"), "See attached.");
            checked = true;
            QTest::mouseClick(dialog->findChild<QPushButton *>("Button1"), Qt::LeftButton);
        });
        frmTypeEmail->exec();
        QVERIFY(checked);
        QVERIFY(!frmTypeEmail->isVisible());

        const QList<QJsonObject> mails = received(m_shared, to);
        // Two boxes come in this case, first the reason from the send and then the form's own.
        // "Email was NOT sent." is shown although the message is in the queue. The form closes all
        // the same.
        if (!reachable) {
            QCOMPARE(mails.size(), 0);
            QCOMPARE(m_messages->shown().size(), 2);
            QVERIFY(m_messages->shown().at(0).text.startsWith("Error found. "));
            QCOMPARE(m_messages->shown().at(1).kind, Platform::MessageKind::Error);
            QCOMPARE(m_messages->shown().at(1).text, QString("Email was NOT sent."));
            QCOMPARE(rows("SELECT FROMNAME, SUBJECT FROM M_EMAIL"),
                     QList<QStringList>({{fromAddress, "Event S110001"}}));
            return;
        }
        QCOMPARE(mails.size(), 1);
        QCOMPARE(header(mails.first(), "from"), fromName + " <" + fromAddress + ">");
        QCOMPARE(header(mails.first(), "subject"), QString("Event S110001"));
        QCOMPARE(lines(mails.first().value("text").toString()), QStringList({"See attached."}));
        QCOMPARE(attachments(mails.first()),
                 (QList<QPair<QString, QByteArray>>({{AttachmentFileName, document}})));
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().at(0).kind, Platform::MessageKind::Information);
        QCOMPARE(m_messages->shown().at(0).text, QString("Email was sent."));
    }

    // A "To:" nobody can receive is refused on the form: nothing is sent or
    // queued, the form stays open with what was typed. A list of good addresses
    // reaches every one of them.
    void eventEmailFormRecipients_data()
    {
        // The form checks the addresses before anything is sent, and the text names the first one
        // it cannot take. Separators without an address count as nothing typed, and a trailing
        // comma after good addresses does no harm.
        QTest::addColumn<QString>("to");      // %1 stands for a unique local part
        QTest::addColumn<QString>("refusal"); // empty: sent
        const QString typeOne = "Please type the email address the message is to go to.";
        QTest::newRow("empty") << "" << typeOne;
        QTest::newRow("blanks and separators") << "  ; , " << typeOne;
        QTest::newRow("no at sign") << "%1.example.org"
                                    << "\"%1.example.org\" is not a valid email address. "
                                       "Please correct it.";
        QTest::newRow("bad address in a list")
            << "%1a@example.org; bob@"
            << "\"bob@\" is not a valid email address. Please correct it.";
        QTest::newRow("blank inside") << "%1 b@example.org"
                                      << "\"%1 b@example.org\" is not a valid email address. "
                                         "Please correct it.";
        // A good address the queue cannot hold is refused for its length.
        const QString seventyTwo = QString("a").repeated(60) + "@example.org";
        QTest::newRow("longer than the queue holds")
            << seventyTwo
            << "\"" + seventyTwo +
                   "\" is too long: the mail queue holds addresses of at most 50 characters. "
                   "Please correct it.";
        QTest::newRow("list of two") << "%1a@example.org; %1b@example.org,"
                                     << "";
    }

    void eventEmailFormRecipients()
    {
        QFETCH(QString, to);
        QFETCH(QString, refusal);
        useServer(m_shared);
        UserCode = "ANN";
        AttachmentFileName = "Complaint-S110002.PDF";
        QVERIFY(writeFile(WorkFolder + AttachmentFileName, "%PDF-1.4 event document"));
        const QString local =
            QString("rcpt-%1.%2").arg(QTest::currentDataTag(), m_token).remove(' ');
        // Rows without a %1 pass through unchanged, and rows with it twice get the same name in
        // both places, so the two addresses differ just in the a or b behind it.
        to.replace("%1", local);
        refusal.replace("%1", local);
        const QString subject = "Event S110002";

        bool checked = false;
        TestSupport::whenModal([&](QDialog *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>("EditTo"), to);
            QTest::keyClicks(dialog->findChild<QLineEdit *>("EditSubject"), subject);
            QTest::keyClicks(dialog->findChild<QPlainTextEdit *>("MemoMessage"), "See attached.");
            QTest::mouseClick(dialog->findChild<QPushButton *>("Button1"), Qt::LeftButton);
            // A refused form stays open with its text and its button ready for another try. The
            // test has to close it, or exec would not return.
            if (!refusal.isEmpty()) {
                QVERIFY(dialog->isVisible());
                QCOMPARE(frmTypeEmail->EditTo->text(), to);
                QCOMPARE(frmTypeEmail->EditSubject->text(), subject);
                QCOMPARE(frmTypeEmail->MemoMessage->toPlainText(), QString("See attached."));
                QVERIFY(frmTypeEmail->Button1->isEnabled());
                dialog->close();
            }
            checked = true;
        });
        frmTypeEmail->exec();
        QVERIFY(checked);

        if (!refusal.isEmpty()) {
            QCOMPARE(m_messages->texts(), QStringList{refusal});
            QCOMPARE(m_messages->shown().at(0).kind, Platform::MessageKind::Warning);
            QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), QList<QStringList>());
            QCOMPARE(received(m_shared, local + "a@example.org").size(), 0);
            // The status does not mention the subject, so SendMail was not reached. The memo keeps
            // the text of the last send between rows, so a row that is sent has to come after the
            // refused ones, as "list of two" does.
            QVERIFY(!statusText().contains(subject));
            return;
        }
        QCOMPARE(m_messages->texts(), QStringList{"Email was sent."});
        // One message, to both.
        const QString both = local + "a@example.org, " + local + "b@example.org";
        const QList<QJsonObject> mails = received(m_shared, both);
        QCOMPARE(mails.size(), 1);
        QCOMPARE(header(mails.first(), "to"), both);
    }

    // Queued, the event e-mail form takes no more than the queue holds and says
    // so; what it reports sent is in the queue whole, a row with the document
    // for each address.
    void eventEmailFormQueued_data()
    {
        // Subject and message meet their limits in different ways. The subject field takes 50
        // characters and drops the rest as it is typed, so 60 become 50; a pasted message of 251
        // stays whole and is refused with its length.
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("typed"); // the subject, typed
        QTest::addColumn<QString>("body");  // the message, pasted
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("subject"); // as queued
        const QString body250 = QString("0123456789").repeated(25);
        QTest::newRow("three addresses") << "ann@example.org; bob@example.org, carl@example.org"
                                         << "Event S110003"
                                         << "See attached."
                                         << ""
                                         << "Event S110003";
        QTest::newRow("at the limits") << "ann@example.org" << QString("S").repeated(50) << body250
                                       << "" << QString("S").repeated(50);
        QTest::newRow("subject typed past the limit")
            << "ann@example.org" << QString("T").repeated(60) << "See attached."
            << "" << QString("T").repeated(50);
        QTest::newRow("message past the limit")
            << "ann@example.org"
            << "Event S110003" << body250 + "X"
            << "The message is 251 characters long; the mail queue holds at most 250. Please "
               "shorten it."
            << "";
    }

    void eventEmailFormQueued()
    {
        QFETCH(QString, to);
        QFETCH(QString, typed);
        QFETCH(QString, body);
        QFETCH(QString, refusal);
        QFETCH(QString, subject);
        GlobalParams->UseKEmailServiceFlag = true;
        UserCode = "ANN";
        AttachmentFileName = "Complaint-S110003.PDF";
        QVERIFY(writeFile(WorkFolder + AttachmentFileName, "%PDF-1.4 event document"));

        bool checked = false;
        TestSupport::whenModal([&](QDialog *dialog) {
            QVERIFY(frmTypeEmail->LabelQueueLimit->isVisible());
            QCOMPARE(frmTypeEmail->LabelQueueLimit->text(),
                     QString("Queued for the mail service, which holds a subject of at most 50 "
                             "characters and a message of at most 250."));
            QTest::keyClicks(frmTypeEmail->EditTo, to);
            QTest::keyClicks(frmTypeEmail->EditSubject, typed);
            // The row that is refused has no queued subject to compare with, so there the field
            // must show what was typed.
            QCOMPARE(frmTypeEmail->EditSubject->text(), subject.isEmpty() ? typed : subject);
            // Put in at once, as by pasting, so the form gets a text over the limit in one step.
            frmTypeEmail->MemoMessage->setPlainText(body);
            QTest::mouseClick(frmTypeEmail->Button1, Qt::LeftButton);
            if (!refusal.isEmpty()) {
                QVERIFY(dialog->isVisible());
                QCOMPARE(frmTypeEmail->MemoMessage->toPlainText(), body);
                // The cursor is placed in the field that has to be changed.
                QCOMPARE(frmTypeEmail->focusWidget(), frmTypeEmail->MemoMessage);
                dialog->close();
            }
            checked = true;
        });
        frmTypeEmail->exec();
        QVERIFY(checked);

        if (!refusal.isEmpty()) {
            QCOMPARE(m_messages->texts(), QStringList{refusal});
            QCOMPARE(m_messages->shown().at(0).kind, Platform::MessageKind::Warning);
            QVERIFY(rows("SELECT * FROM M_EMAIL").isEmpty());
            return;
        }
        QCOMPARE(m_messages->texts(), QStringList{"Email was sent."});
        QList<QStringList> messages, files;
        // The addresses are split with the platform's own function, and each one is expected as a
        // row of its own, numbered from 1, with its own copy of the document.
        const QStringList addresses = Platform::MailFormat::addressList(to);
        for (int i = 0; i < addresses.size(); ++i) {
            const QString id = QString::number(i + 1);
            messages.append({addresses.at(i), "ann@example.com", subject, body, id});
            files.append({id, AttachmentFileName});
        }
        QCOMPARE(rows("SELECT TOADDRESS, FROMNAME, SUBJECT, BODY, id_email FROM M_EMAIL "
                      "ORDER BY id_email"),
                 messages);
        QCOMPARE(rows("SELECT id_email, emailAttachmentName FROM M_EMAILATTACHMENT "
                      "ORDER BY id_emailAttachment"),
                 files);
    }

    // --- notifications -----------------------------------------------------

    void notifyInvestigator_data()
    {
        // "boxes" holds the beginnings of the messages in the order they come, and an empty "from"
        // means that no mail arrives. The switched-off row names an unknown investigator on
        // purpose: no box at all shows that the switch is looked at before the user is searched
        // for.
        QTest::addColumn<bool>("useEmail");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("investigator");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("from"); // empty: no mail
        QTest::addColumn<QStringList>("body");

        // The lines with a single blank and the blank after "Thanks," are part of the text and are
        // compared as they stand.
        const QStringList plain = {
            "Hi Ivan Investigator", " ", " The Case Number is: S110001", " ", "Thanks, ",
            "Rendak System"};
        const QStringList sentBack = {"Hi Ivan Investigator",
                                      " ",
                                      " The Case Number is: S110001",
                                      " ",
                                      " This case has been sent back due to:",
                                      "Root cause not found",
                                      " ",
                                      "Thanks, ",
                                      "Rendak System"};
        const QString sent = "Email was sent.";
        QTest::newRow("switched off") << false << "ANN"
                                      << "NOBODY"
                                      << "" << true << QStringList() << "" << QStringList();
        QTest::newRow("not a user")
            << true << "ANN"
            << "NOBODY"
            << "" << true << QStringList{"Investigator not found."} << "" << QStringList();
        QTest::newRow("no address")
            << true << "ANN"
            << "NOADDR"
            << "" << true
            << QStringList{"Investigator does NOT have an email address. He will not be notified "
                           "VIA Email."}
            << "" << QStringList();
        QTest::newRow("plain notice")
            << true << "ANN"
            << "IVAN"
            << "" << true << QStringList{sent} << "Ann Lee <ann@example.com>" << plain;
        QTest::newRow("sent back") << true << "ANN"
                                   << "IVAN"
                                   << "Root cause not found" << true << QStringList{sent}
                                   << "Ann Lee <ann@example.com>" << sentBack;
        QTest::newRow("sender without address")
            << true << "NOADDR"
            << "IVAN"
            << "" << true << QStringList{sent} << "Rendak <rendak@example.com>" << plain;
        QTest::newRow("server unreachable")
            << true << "ANN"
            << "IVAN"
            << "" << false << QStringList{"Error found. ", Offline} << "" << QStringList();
    }

    void notifyInvestigator()
    {
        QFETCH(bool, useEmail);
        QFETCH(QString, sender);
        QFETCH(QString, investigator);
        QFETCH(QString, reason);
        QFETCH(bool, reachable);
        QFETCH(QStringList, boxes);
        QFETCH(QString, from);
        QFETCH(QStringList, body);
        GlobalParams->UseEmailFlag = useEmail;
        if (!reachable)
            GlobalParams->MailPort = TestSupport::freePort();
        UserCode = sender;

        NotifyInvestigator(investigator, "S110001", reason);

        const QStringList shown = m_messages->texts();
        // The number of boxes must match exactly, while their texts are compared by their
        // beginnings, because the reason for a failed connection is not fixed.
        QCOMPARE(shown.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i)
            QVERIFY2(shown.at(i).startsWith(boxes.at(i)), qPrintable(shown.at(i)));
        const QList<QJsonObject> mails = received(m_special, "ivan@example.org");
        if (from.isEmpty()) {
            QCOMPARE(mails.size(), 0);
            return;
        }
        QCOMPARE(mails.size(), 1);
        QCOMPARE(header(mails.first(), "from"), from);
        QCOMPARE(header(mails.first(), "subject"), QString("Rendak CASE for your Attention."));
        QCOMPARE(lines(mails.first().value("text").toString()), body);
        // The text is put together in this memo of the common form before it is sent and stays
        // there afterwards, so it has to agree with what arrived.
        QCOMPARE(lines(frmCommonTrn->MemoForEmail->toPlainText()), body);
    }

    // A notification longer than the queue holds is queued ending in a mark
    // that it was shortened, and the box says so instead of "Email was sent.";
    // one the queue cannot take is not said to be batched.
    void notificationLongerThanTheQueue_data()
    {
        // The notice around the reason takes room as well. With the 20 characters of "Root cause
        // not found" the text comes to 145 and fits; with 300 letters it comes to 425 and is
        // shortened to 250.
        QTest::addColumn<QString>("investigator");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("queueMode"); // false: sent over SMTP, nobody listening
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("shortened");
        const QString note = "It is longer than the mail queue holds, so its end is left out "
                             "and marked \"[...]\".";
        QTest::newRow("fits") << "IVAN"
                              << "Root cause not found" << true << QStringList{"Email was sent."}
                              << false;
        QTest::newRow("long reason") << "IVAN" << QString("r").repeated(300) << true
                                     << QStringList{"Email was queued shortened. " + note} << true;
        QTest::newRow("long reason, send failed")
            << "IVAN" << QString("r").repeated(300) << false
            << QStringList{"Error found. ", Offline + " " + note} << true;
        QTest::newRow("60-character address")
            << "LONG"
            << "Root cause not found" << true << QStringList{"Email was NOT sent."} << false;
    }

    void notificationLongerThanTheQueue()
    {
        QFETCH(QString, investigator);
        QFETCH(QString, reason);
        QFETCH(bool, queueMode);
        QFETCH(QStringList, boxes);
        QFETCH(bool, shortened);
        GlobalParams->UseKEmailServiceFlag = queueMode;
        if (!queueMode)
            GlobalParams->MailPort = TestSupport::freePort();

        NotifyInvestigator(investigator, "S110001", reason);

        const QStringList shown = m_messages->texts();
        QCOMPARE(shown.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i)
            QVERIFY2(shown.at(i).startsWith(boxes.at(i)), qPrintable(shown.at(i)));
        // The address is too long for a row, so nothing is stored and the box is an error. It must
        // not claim that the message will be sent later.
        if (investigator == "LONG") {
            QCOMPARE(m_messages->shown().last().kind, Platform::MessageKind::Error);
            QVERIFY(rows("SELECT * FROM M_EMAIL").isEmpty());
            return;
        }
        QCOMPARE(m_messages->shown().last().kind,
                 shortened ? Platform::MessageKind::Warning : Platform::MessageKind::Information);
        // Lines end in a carriage return and a line feed, which count towards the 250. The reason
        // starts after 97 characters, so a shortened text keeps 148 of its 300 letters before the
        // mark. A text that fits is compared without its final line end.
        const QString body = "Hi Ivan Investigator\r\n \r\n The Case Number is: S110001\r\n \r\n"
                             " This case has been sent back due to:\r\n" +
                             reason + "\r\n \r\nThanks, \r\nRendak System\r\n";
        QCOMPARE(rows("SELECT TOADDRESS, SUBJECT, BODY FROM M_EMAIL"),
                 QList<QStringList>({{"ivan@example.org", "Rendak CASE for your Attention.",
                                      shortened ? body.left(245) + "[...]" : body.trimmed()}}));
    }

    void notifySiteManager_data()
    {
        // Covers the switch and each step of the way from site to address: the site, its manager,
        // the manager's user row and the address in it. When one of them is missing, no mail goes.
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("mailed");

        QTest::newRow("switched off") << false << "S1" << false;
        QTest::newRow("manager notified") << true << "S1" << true;
        QTest::newRow("site without manager") << true << "S2" << false;
        QTest::newRow("manager not a user") << true << "S3" << false;
        QTest::newRow("manager without address") << true << "S4" << false;
        QTest::newRow("unknown site") << true << "S9" << false;
    }

    void notifySiteManager()
    {
        QFETCH(bool, alert);
        QFETCH(QString, site);
        QFETCH(bool, mailed);
        GlobalParams->AlertOICFlag = alert;

        NotifySiteManager("R1", site, "S110002");

        // Unlike NotifyInvestigator, this one shows no box in any of the cases, whether the mail
        // goes or not.
        QVERIFY(m_messages->shown().isEmpty());
        // Counts the files in the server's folder instead of asking for one recipient, so a mail
        // to somebody else would be noticed too. It depends on init having emptied the folder.
        const QStringList files = QDir(m_special.dir).entryList({"*.eml"}, QDir::Files);
        QCOMPARE(files.size(), mailed ? 1 : 0);
        if (!mailed)
            return;
        const QList<QJsonObject> mails = received(m_special, "boss@example.org");
        QCOMPARE(mails.size(), 1);
        QCOMPARE(header(mails.first(), "from"), QString("Ann Lee <ann@example.com>"));
        QCOMPARE(header(mails.first(), "subject"), QString("Rendak CASE notification."));
        QCOMPARE(lines(mails.first().value("text").toString()),
                 QStringList({"Hi Bea Boss", " ",
                              " Notification of a new event logged, case number is: S110002", " ",
                              "Thanks, ", "Rendak System"}));
    }
};

// A workstation of twoResendsAtOnceSendEachMessageOnce: resends the queue at
// the moment agreed. Exit code 0 when nothing failed and nothing was told.
static int resendChild(const QString &spec)
{
    const QStringList smtp = qEnvironmentVariable("RENDAK_EMAIL_RACE_SMTP").split(':');
    const qint64 at = qEnvironmentVariable("RENDAK_EMAIL_RACE_AT").toLongLong();
    TKAVIDataWrapper wrapper;
    // The global points to an object on this function's stack, so it is set back to null before
    // the function returns.
    DataWrapper = &wrapper;
    Platform::RecordingMessageHandler messages;
    int rc = 0;
    try {
        TestSupport::connectRaceChild(wrapper, spec, {0, 2, 3, 6});
        // The parameters are loaded first and then overwritten, so that the mail goes to the
        // parent's server and the queue is sent over SMTP instead of being filled further.
        GlobalParams = new CParm;
        GlobalParams->MailHost = smtp.value(0);
        GlobalParams->MailPort = smtp.value(1).toInt();
        GlobalParams->ReturnEmail = "rendak@example.com";
        GlobalParams->UseKEmailServiceFlag = false;
        GlobalParams->MailSSLFlag = false;
        // The same fixed time as in init. Both children and the parent agree on it, so no claim
        // looks old to another process because of the clock.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC));
        frmKSendEmail = new TfrmKSendEmail;
        // Measured in real time against the moment given by the parent. A child that needed longer
        // to get ready starts at once.
        const qint64 wait = at - QDateTime::currentMSecsSinceEpoch();
        if (wait > 0)
            QThread::msleep(quint64(wait));
        frmKSendEmail->SendEmailFromDatabase();
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        rc = 1;
    }
    // The texts are written out so that it can be seen which child was told what.
    for (const QString &text : messages.texts())
        qWarning("%s", qPrintable(text));
    delete frmKSendEmail;
    frmKSendEmail = nullptr;
    DataWrapper = nullptr;
    // A recorded box gives 2, even when an exception has set rc to 1. The race must end without
    // any message to the user.
    return messages.texts().isEmpty() ? rc : 2;
}

int main(int argc, char **argv)
{
    // Needed by both roles, since the child creates the send form as well.
    QApplication app(argc, argv);
    // Set when the race test has started this program again. The child then leaves before
    // TestEmail is created, so it starts no servers and prepares no database of its own.
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return resendChild(child);
    TestEmail test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_email.moc"
