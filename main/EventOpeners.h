#pragma once

#include "editors/EventEditor.h"
#include "services/EventFamilies.h"

#include <QString>
#include <functional>

// How the event lists open an event in its family's editor. The start-up
// registers one opener per family; until it does, opening an event of that
// family says "This screen is not available yet.".

// Opens one event: the editor's labels set (the incident editor also takes the
// type code), view-only when asked, shown modally. Returns false when the
// event could not be opened (the opener has said why).
using TEditorOpener = std::function<bool(const QString &caseNumber, int id, int typeCode,
                                         const QString &typeText, bool viewOnly)>;

void SetEditorOpener(EventFamily family, TEditorOpener opener);

// Opens the event with the opener of its type's family and the type text of
// its code. Returns false for an unknown type code (nothing shown) and when
// the opener reports a failure; an opener's exception reaches the caller.
bool OpenEventOfType(int typeCode, const QString &caseNumber, int id, bool viewOnly);
