#pragma once

#include "main/EventOpeners.h"

#include <functional>
#include <stdexcept>

namespace TestSupport {

// The opener of an editor a test makes once and shares: the editor in
// instance when an event is opened (OpenEventEditor), after prepare, when
// given, has set what that editor takes besides the shared labels.
template <class Editor>
TEditorOpener SharedEditorOpener(Editor *const &instance,
                                 std::function<void(Editor &, int typeCode)> prepare = {})
{
    return [&instance, prepare](const QString &caseNumber, int id, int typeCode,
                                const QString &typeText, bool viewOnly) {
        if (!instance)
            throw std::runtime_error("the editor was not made");
        if (prepare)
            prepare(*instance, typeCode);
        return OpenEventEditor(*instance, caseNumber, id, typeText, viewOnly);
    };
}

} // namespace TestSupport
