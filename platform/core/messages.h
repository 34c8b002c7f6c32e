#pragma once

#include <QList>
#include <QString>

// One seam for every message box of the program. The GUI installs a handler
// that shows real boxes; tests install a recorder with scripted answers.
namespace Platform {

enum class MessageKind { Information, Warning, Error, Confirmation, Plain };

// Values match QMessageBox::StandardButton so the GUI handler can pass them on.
enum MessageButton : int {
    NoButton = 0,
    Ok = 0x00000400,
    Save = 0x00000800,
    Yes = 0x00004000,
    No = 0x00010000,
    Abort = 0x00040000,
    Retry = 0x00080000,
    Ignore = 0x00100000,
    Cancel = 0x00400000,
    Discard = 0x00800000,
};

struct MessageRequest
{
    MessageKind kind = MessageKind::Information;
    QString title;
    QString text;
    int buttons = Ok;
    int defaultButton = NoButton;
    // Shown only when the user opens the box's details (a driver's own text).
    QString details;
};

class MessageHandler
{
public:
    virtual ~MessageHandler() = default;
    // Returns the button that closed the box.
    virtual int show(const MessageRequest &request) = 0;
};

// Installs the handler used from now on (nullptr restores the console handler).
void setMessageHandler(MessageHandler *handler);
MessageHandler *messageHandler();

int showMessage(MessageKind kind, const QString &title, const QString &text, int buttons = Ok,
                int defaultButton = NoButton);
// The same with a text under the box's details; empty details show none.
int showMessage(MessageKind kind, const QString &title, const QString &text, const QString &details,
                int buttons = Ok, int defaultButton = NoButton);

// Records every message and answers from a script; unscripted questions get the
// default button, or the first of Ok, Yes, Cancel, No that the box offers.
class RecordingMessageHandler : public MessageHandler
{
public:
    RecordingMessageHandler();
    ~RecordingMessageHandler() override;

    int show(const MessageRequest &request) override;

    void answerNext(int button) { m_answers.append(button); }
    QStringList texts() const;
    QString lastText() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    QString lastDetails() const { return m_shown.isEmpty() ? QString() : m_shown.last().details; }
    const QList<MessageRequest> &shown() const { return m_shown; }
    void clear() { m_shown.clear(); }

private:
    MessageHandler *m_previous;
    QList<MessageRequest> m_shown;
    QList<int> m_answers;
};

int fallbackAnswer(const MessageRequest &request);

} // namespace Platform
