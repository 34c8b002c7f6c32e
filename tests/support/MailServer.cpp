/*
 * Runs a Python SMTP server as a child process and reads back the messages stored as .eml files.
 * start() or useShared() has to succeed before received() is called, since they set the folder it
 * searches. Both leave host, port and dir for the test to use, and stop() ends only a server
 * started here, not a shared one.
 */
#include "tests/support/MailServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QtTest>

namespace TestSupport {

QString sourcePath(const QString &relative)
{
    return QStringLiteral(RENDAK_SOURCE_DIR "/") + relative;
}

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// A header is held as an array of its values, so a missing one gives "<0 values>" and a repeated
// one "<2 values>", which a failed comparison then shows.
QString mailHeader(const QJsonObject &mail, const QString &name, bool raw)
{
    const QJsonArray values =
        mail.value(raw ? QStringLiteral("raw_headers") : QStringLiteral("headers"))
            .toObject()
            .value(name)
            .toArray();
    return values.size() == 1 ? values.at(0).toString()
                              : QStringLiteral("<%1 values>").arg(values.size());
}

MailServer::~MailServer()
{
    stop();
}

bool MailServer::start(const QString &script, const QString &messageDir, const QStringList &extra)
{
    stop();
    host = QStringLiteral("127.0.0.1");
    port = freePort();
    dir = messageDir;
    // The script is handed this path to report that it is ready. A file left by an earlier run
    // would end the wait too soon, so it is removed first.
    const QString ready = messageDir + QStringLiteral(".ready");
    QFile::remove(ready);
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process->start(QStringLiteral("/usr/bin/python3"),
                     QStringList{sourcePath(script), QStringLiteral("--port"),
                                 QString::number(port), QStringLiteral("--dir"), messageDir,
                                 QStringLiteral("--ready"), ready} +
                         extra);
    if (!m_process->waitForStarted(5000))
        return false;
    QElapsedTimer timer;
    timer.start();
    // Waits up to 20 s, but gives up early when the script has ended. qWait keeps the event loop
    // running meanwhile.
    while (!QFile::exists(ready) && timer.elapsed() < 20000) {
        if (m_process->state() == QProcess::NotRunning)
            return false;
        QTest::qWait(50);
    }
    return QFile::exists(ready);
}

QString MailServer::useShared(const QString &messageDir)
{
    const QString shared = qEnvironmentVariable("RENDAK_TEST_SMTP");
    if (!shared.isEmpty()) {
        const int colon = int(shared.lastIndexOf(QLatin1Char(':')));
        host = shared.left(colon);
        port = shared.mid(colon + 1).toInt();
        dir = qEnvironmentVariable("RENDAK_TEST_MAILDIR");
        if (dir.isEmpty())
            return QStringLiteral("RENDAK_TEST_SMTP is set without RENDAK_TEST_MAILDIR");
        return {};
    }
    if (qEnvironmentVariableIsSet("RENDAK_REQUIRE_MARIADB"))
        return QStringLiteral(
            "RENDAK_TEST_SMTP is missing: the test script must start the SMTP server");
    if (!start(QStringLiteral("tests/support/smtp_server.py"), messageDir))
        return QStringLiteral("the SMTP test server did not start");
    return {};
}

void MailServer::stop()
{
    if (!m_process)
        return;
    // SIGTERM first; a server still there after 5 s is killed.
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
    m_process.reset();
}

QList<QJsonObject> MailServer::received(const QString &recipient) const
{
    QList<QJsonObject> out;
    const QDir folder(dir);
    // The closing line end makes the whole recipient match, not just the start of a longer one.
    const QByteArray envelope = "X-Envelope-To: " + recipient.toUtf8() + "\r\n";
    for (const QString &name :
         folder.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains(envelope))
            continue;
        QProcess reader;
        reader.start(
            QStringLiteral("/usr/bin/python3"),
            {sourcePath(QStringLiteral("tests/mail/read_mail.py")), folder.filePath(name)});
        reader.waitForFinished(20000);
        // Output that is no JSON object adds an empty object, so the count still equals the files
        // that matched.
        out << QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    }
    return out;
}

} // namespace TestSupport
