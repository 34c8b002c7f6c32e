#pragma once

#include "platform/core/messages.h"

namespace Platform {

// Shows the seam's messages as real message boxes, parented to the active window.
class MessageBoxHandler : public MessageHandler
{
public:
    int show(const MessageRequest &request) override;
};

} // namespace Platform
