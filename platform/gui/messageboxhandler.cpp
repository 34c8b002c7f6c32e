/*
 * Turns one message request into a modal message box, waits for the user's answer and returns the
 * button pressed.
 */
#include "platform/gui/messageboxhandler.h"

#include <QApplication>
#include <QMessageBox>

namespace Platform {

int MessageBoxHandler::show(const MessageRequest &request)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.kind) {
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    case MessageKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    case MessageKind::Plain:
        break;
    }
    // The buttons are cast, not mapped, so the request's values must equal QMessageBox's own,
    // number for number.
    QMessageBox box(icon, request.title, request.text,
                    QMessageBox::StandardButtons(request.buttons), QApplication::activeWindow());
    if (request.defaultButton != NoButton)
        box.setDefaultButton(QMessageBox::StandardButton(request.defaultButton));
    // A detailed text adds a button that unfolds it, so an empty one is left out.
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    return box.exec();
}

} // namespace Platform
