#pragma once

#include "editors/EventEditor.h"
#include "services/EventFamilies.h"

class QWidget;

// The description a family's editor is made with, taken from the family table.
TEditorFamily EditorFamilyOf(EventFamily family);

// Opens one event in its family's editor, made for this opening with owner as
// its parent: the labels set (the type text shown beside the case number),
// view-only when asked, shown modally. Returns false when the event could not
// be opened (the editor has said why).
bool OpenFamilyEditor(EventFamily family, QWidget *owner, const QString &caseNumber, int id,
                      const QString &typeText, bool viewOnly);
