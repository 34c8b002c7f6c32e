/*
 * Passes each message request to the current handler, which starts as a console handler writing to
 * stderr. Both showMessage forms build a MessageRequest and go through shown, which holds a
 * BusyPause for as long as the handler runs. The handler is kept as a plain pointer without
 * ownership, so one that is installed must be replaced before it is destroyed, as the recorder's
 * destructor does for itself.
 */
#include "platform/core/messages.h"

#include "platform/core/busy.h"

#include <cstdio>

namespace Platform {

namespace {

// Used before the GUI installs its handler and by command-line tools.
class ConsoleMessageHandler : public MessageHandler
{
public:
    int show(const MessageRequest &request) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
        if (!request.details.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(request.details));
        return fallbackAnswer(request);
    }
};

ConsoleMessageHandler consoleHandler;
MessageHandler *currentHandler = &consoleHandler;

int shown(const MessageRequest &request)
{
    // A box that waits for the user is no wait on the server.
    const BusyPause pause;
    return currentHandler->show(request);
}

} // namespace

int fallbackAnswer(const MessageRequest &request)
{
    if (request.defaultButton != NoButton)
        return request.defaultButton;
    // Yes | No without a default gives Yes. A box with none of these four, such as Retry | Abort,
    // gives Ok although it has no such button.
    for (int b : {Ok, Yes, Cancel, No}) {
        if (request.buttons & b)
            return b;
    }
    return Ok;
}

void setMessageHandler(MessageHandler *handler)
{
    currentHandler = handler ? handler : &consoleHandler;
}

MessageHandler *messageHandler()
{
    return currentHandler;
}

int showMessage(MessageKind kind, const QString &title, const QString &text, int buttons,
                int defaultButton)
{
    return shown({kind, title, text, buttons, defaultButton, QString()});
}

int showMessage(MessageKind kind, const QString &title, const QString &text, const QString &details,
                int buttons, int defaultButton)
{
    return shown({kind, title, text, buttons, defaultButton, details});
}

RecordingMessageHandler::RecordingMessageHandler() : m_previous(messageHandler())
{
    setMessageHandler(this);
}

RecordingMessageHandler::~RecordingMessageHandler()
{
    // A handler installed after this one stays in place. Nested recorders must therefore end in
    // reverse order, the inner one first.
    if (messageHandler() == this)
        setMessageHandler(m_previous);
}

int RecordingMessageHandler::show(const MessageRequest &request)
{
    m_shown.append(request);
    // Every box uses up one scripted answer, a plain notice too, and the answer is not checked
    // against the buttons offered.
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return fallbackAnswer(request);
}

QStringList RecordingMessageHandler::texts() const
{
    QStringList list;
    for (const auto &m : m_shown)
        list.append(m.text);
    return list;
}

} // namespace Platform
