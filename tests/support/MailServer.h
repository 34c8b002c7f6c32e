#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

namespace TestSupport {

// Where a file of the source tree is ("tests/support/smtp_server.py").
QString sourcePath(const QString &relative);
// A TCP port on loopback that nothing listens on at the moment; 0 when none.
int freePort();

// The one value of a header of a message read by MailServer::received
// (raw: as sent, not decoded); "<n values>" when it has none or several.
QString mailHeader(const QJsonObject &mail, const QString &name, bool raw = false);

// A loopback SMTP server of the tests that keeps every message it takes as a
// file in dir. A server started here ends with the object.
class MailServer
{
public:
    MailServer() = default;
    MailServer(const MailServer &) = delete;
    MailServer &operator=(const MailServer &) = delete;
    ~MailServer();

    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    QString dir;

    // Starts a server script of the tests (relative to the source tree) on a
    // free port, with extra arguments. False when it did not become ready.
    bool start(const QString &script, const QString &messageDir, const QStringList &extra = {});
    // The server the test script started for all tests (RENDAK_TEST_SMTP,
    // RENDAK_TEST_MAILDIR); without it tests/support/smtp_server.py started
    // into messageDir, unless the run requires the script's servers. Empty
    // when the server is ready; else why not.
    QString useShared(const QString &messageDir);
    void stop();

    // The messages the server took for this envelope recipient, oldest
    // first, as Python's own mail parser reads them (tests/mail/read_mail.py).
    QList<QJsonObject> received(const QString &recipient) const;

private:
    std::unique_ptr<QProcess> m_process;
};

} // namespace TestSupport
