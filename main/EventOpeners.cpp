/*
 * Keeps one opener function per event family and routes an event to it by its type code;
 * registering an empty function takes the family's entry out again.
 */
#include "main/EventOpeners.h"

#include "forms/base/StandInForms.h"

#include <QMap>

namespace {

QMap<EventFamily, TEditorOpener> &openers()
{
    static QMap<EventFamily, TEditorOpener> table;
    return table;
}

} // namespace

void SetEditorOpener(EventFamily family, TEditorOpener opener)
{
    if (opener)
        openers().insert(family, std::move(opener));
    else
        openers().remove(family);
}

bool OpenEventOfType(int typeCode, const QString &caseNumber, int id, bool viewOnly)
{
    const TEventFamilyInfo *family = EventFamilyOfType(typeCode);
    if (!family)
        return false;
    const auto found = openers().constFind(family->Family);
    if (found == openers().constEnd()) {
        ShowScreenNotAvailable(family->Caption);
        // True although no editor opened: the user has been told already, so the caller has no
        // failure to report.
        return true;
    }
    return (*found)(caseNumber, id, typeCode, EventTypeText(typeCode), viewOnly);
}
