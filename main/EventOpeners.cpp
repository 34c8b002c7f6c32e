#include "main/EventOpeners.h"

#include "forms/base/StandInForms.h"
#include "main/EventList.h"

#include <QMap>

namespace {

QMap<EditorKind, TEditorOpener> &openers()
{
    static QMap<EditorKind, TEditorOpener> table;
    return table;
}

QString captionOf(EditorKind kind)
{
    switch (kind) {
    case EditorKind::Complaint:
        return QStringLiteral("KAVI - Investigation of a Complaint");
    case EditorKind::Incident:
        return QStringLiteral("Incident");
    case EditorKind::TheftLoss:
        return QStringLiteral("Theft / Loss");
    case EditorKind::Audit:
        return QStringLiteral("Audit Reports");
    case EditorKind::Maintenance:
        return QStringLiteral("KAVI - Maintenance");
    }
    return {};
}

} // namespace

void SetEditorOpener(EditorKind kind, TEditorOpener opener)
{
    if (opener)
        openers().insert(kind, std::move(opener));
    else
        openers().remove(kind);
}

bool EditorKindOf(int typeCode, EditorKind *kind)
{
    switch (typeCode) {
    case 1:
        *kind = EditorKind::Complaint;
        return true;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 10:
        *kind = EditorKind::Incident;
        return true;
    case 8:
        *kind = EditorKind::TheftLoss;
        return true;
    case 9:
        *kind = EditorKind::Audit;
        return true;
    case 11:
        *kind = EditorKind::Maintenance;
        return true;
    default:
        return false;
    }
}

bool OpenEventOfType(int typeCode, const QString &caseNumber, int id, bool viewOnly)
{
    EditorKind kind;
    if (!EditorKindOf(typeCode, &kind))
        return false;
    const auto found = openers().constFind(kind);
    if (found == openers().constEnd()) {
        ShowScreenNotAvailable(captionOf(kind));
        return true;
    }
    return (*found)(caseNumber, id, typeCode, EventTypeText(typeCode), viewOnly);
}
