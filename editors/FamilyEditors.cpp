/*
 * Ties each event family to its editor. EditorFamilyOf copies the family's entry in the family
 * table into the description an editor is made with, and OpenFamilyEditor picks the editor class
 * and opens one event in it.
 */
#include "editors/FamilyEditors.h"

#include "editors/audit_complaint_maint/UpdAudit.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "editors/incident/UpdInsident.h"
#include "editors/incident/UpdInsurance.h"

TEditorFamily EditorFamilyOf(EventFamily family)
{
    const TEventFamilyInfo &info = EventFamilyInfo(family);
    TEditorFamily f;
    f.MainTable = info.MainTable;
    f.KeyColumn = info.KeyColumn;
    f.PartTables = info.PartTables;
    f.TimeLineTable = info.TimeLineTable;
    f.Caption = info.Caption;
    f.ViewOnlyCaption = info.ViewOnlyCaption;
    f.AuditScreen = info.AuditScreen;
    f.AuditAction = info.AuditAction;
    f.SuccessText = info.SuccessText;
    f.TableTag = info.EditorCountdownTag;
    f.HelpFile = info.HelpFile;
    return f;
}

namespace {

template <class Editor>
bool openIn(QWidget *owner, const QString &caseNumber, int id, const QString &typeText,
            bool viewOnly)
{
    // The editor is a local object although it has a parent: its destructor takes it off the
    // owner's list of children on return, so the owner does not delete it a second time.
    Editor editor(owner);
    return OpenEventEditor(editor, caseNumber, id, typeText, viewOnly);
}

} // namespace

bool OpenFamilyEditor(EventFamily family, QWidget *owner, const QString &caseNumber, int id,
                      const QString &typeText, bool viewOnly)
{
    switch (family) {
    case EventFamily::Audit:
        return openIn<TfrmUpdAudit>(owner, caseNumber, id, typeText, viewOnly);
    case EventFamily::Complaint:
        return openIn<TfrmUpdComplaint>(owner, caseNumber, id, typeText, viewOnly);
    case EventFamily::Incident:
        return openIn<TfrmUpdInsident>(owner, caseNumber, id, typeText, viewOnly);
    case EventFamily::TheftLoss:
        return openIn<TfrmUpdInsurance>(owner, caseNumber, id, typeText, viewOnly);
    // Maintenance leaves the switch for the return below, so every path returns a value. A family
    // added without a case of its own would open in the maintenance editor too.
    case EventFamily::Maintenance:
        break;
    }
    return openIn<TfrmUpdMaint>(owner, caseNumber, id, typeText, viewOnly);
}
