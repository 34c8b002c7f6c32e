#include "services/EventFamilies.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"

#include <algorithm>

namespace {

struct TypeText
{
    int code;
    const char *text;
    const char *incidentTitle; // nullptr: not an incident
};

const TypeText typeTexts[] = {
    {1, "Complaint", nullptr},
    {2, "First Aid", "First Aid Event"},
    {3, "Non-Disabling Injury", "Non-Disabling Injury Event"},
    {4, "Near Miss", "Near Miss Event"},
    {5, "Disabling Injury", "Disabling Injury Event"},
    {6, "Motor Vehicle Accident", "Motor Vehicle Accident Event"},
    {7, "Damage", "Damage Event"},
    {8, "Theft / Loss", nullptr},
    {9, "Audit Finding", nullptr},
    {10, "Property", "Property Event"},
    {11, "Maintenance", nullptr},
};

const TypeText *typeTextOf(int code)
{
    for (const TypeText &t : typeTexts) {
        if (t.code == code)
            return &t;
    }
    return nullptr;
}

QList<TEventFamilyInfo> makeFamilies()
{
    auto s = [](const char *text) { return QString::fromLatin1(text); };
    QList<TEventFamilyInfo> list;

    TEventFamilyInfo audit;
    audit.Family = EventFamily::Audit;
    audit.TypeCodes = {9};
    audit.MainTable = s("M_AUDIT");
    audit.KeyColumn = s("AUDIT_ID");
    audit.PartTables = {s("M_AUDIT2")};
    audit.TimeLineTable = s("M_AUDIT");
    audit.TableTag = s("M_AUDIT");
    audit.EditorName = s("frmUpdAudit");
    audit.Caption = s("Audit Reports");
    audit.ViewOnlyCaption = s("Audit Reports   --VIEW MODE ONLY");
    audit.AuditScreen = s("mn");
    audit.AuditAction = s("Audit Updated");
    audit.SuccessText = s("Audit Finding Updated.");
    audit.HelpFile = s("7.TXT");
    audit.EditorCountdownTag = audit.TableTag;
    list << audit;

    TEventFamilyInfo complaint;
    complaint.Family = EventFamily::Complaint;
    complaint.TypeCodes = {1};
    complaint.MainTable = s("M_COMPLAINT");
    complaint.KeyColumn = s("COMPLAINT_ID");
    complaint.PartTables = {s("M_COMPLAINT2"), s("M_COMPLAINT3")};
    complaint.TimeLineTable = s("M_COMPLAINT3");
    complaint.TableTag = s("M_COMPLAINT");
    complaint.EditorName = s("frmUpdComplaint");
    complaint.Caption = s("KAVI - Investigation of a Complaint");
    complaint.ViewOnlyCaption = s("KAVI - Investigation of a Complaint  --VIEW MODE ONLY");
    complaint.AuditScreen = s("mn");
    complaint.AuditAction = s("Complaint Updated");
    complaint.SuccessText = s("Complaint Updated.");
    complaint.HelpFile = s("8.TXT");
    complaint.EditorCountdownTag = complaint.TableTag;
    list << complaint;

    TEventFamilyInfo incident;
    incident.Family = EventFamily::Incident;
    incident.TypeCodes = {2, 3, 4, 5, 6, 7, 10};
    incident.MainTable = s("M_INSIDENT1");
    incident.KeyColumn = s("INSIDENT_ID");
    incident.PartTables = {s("M_INSIDENT2"), s("M_INSIDENT3"), s("M_INSIDENT4"), s("M_INSIDENT5")};
    incident.TimeLineTable = s("M_INSIDENT5");
    incident.TableTag = s("M_INSIDENT");
    incident.EditorName = s("frmUpdInsident");
    incident.Caption = s("Incident");
    incident.ViewOnlyCaption = s("Incident  --VIEW MODE ONLY");
    incident.AuditScreen = s("mn");
    incident.SuccessText = s("Updated Event.");
    incident.HelpFile = s("00.TXT");
    incident.EditorCountdownTag = incident.TableTag;
    list << incident;

    TEventFamilyInfo theft;
    theft.Family = EventFamily::TheftLoss;
    theft.TypeCodes = {8};
    theft.MainTable = s("M_INSURANCE1");
    theft.KeyColumn = s("INSURANCE_ID");
    theft.PartTables = {s("M_INSURANCE2"), s("M_INSURANCE3"), s("M_INSURANCE4")};
    theft.TimeLineTable = s("M_INSURANCE4");
    theft.TableTag = s("M_INSURANCE");
    theft.EditorName = s("frmUpdInsurance");
    theft.Caption = s("Theft / Loss");
    theft.ViewOnlyCaption = s("Theft / Loss  --VIEW MODE ONLY");
    theft.AuditScreen = s("mn");
    theft.AuditAction = s("Theft/Loss Updated");
    theft.SuccessText = s("Updated Successfully.");
    theft.HelpFile = s("10.TXT");
    theft.EditorCountdownTag = theft.TableTag;
    list << theft;

    // The maintenance editor has no help text and shows no countdown.
    TEventFamilyInfo maintenance;
    maintenance.Family = EventFamily::Maintenance;
    maintenance.TypeCodes = {11};
    maintenance.MainTable = s("M_RD_MAINT_1");
    maintenance.KeyColumn = s("MAINT_ID");
    maintenance.TimeLineTable = s("M_RD_MAINT_1");
    maintenance.TableTag = s("M_MAINT");
    maintenance.EditorName = s("frmUpdMaint");
    maintenance.Caption = s("KAVI - Maintenance");
    maintenance.ViewOnlyCaption = s("KAVI - Maintenance  --VIEW MODE ONLY");
    maintenance.AuditScreen = s("Maint");
    maintenance.AuditAction = s("Maintenance Updated");
    maintenance.SuccessText = s("Maintenance Updated.");
    list << maintenance;

    return list;
}

} // namespace

const QList<TEventFamilyInfo> &EventFamilies()
{
    static const QList<TEventFamilyInfo> families = makeFamilies();
    return families;
}

const TEventFamilyInfo &EventFamilyInfo(EventFamily family)
{
    const QList<TEventFamilyInfo> &families = EventFamilies();
    const auto found = std::find_if(families.begin(), families.end(),
                                    [family](const auto &f) { return f.Family == family; });
    return *found;
}

const TEventFamilyInfo *EventFamilyOfType(int typeCode)
{
    for (const TEventFamilyInfo &f : EventFamilies()) {
        if (f.TypeCodes.contains(typeCode))
            return &f;
    }
    return nullptr;
}

QList<int> EventTypeCodes()
{
    QList<int> codes;
    for (const TypeText &t : typeTexts)
        codes << t.code;
    return codes;
}

QString EventTypeText(int typeCode)
{
    if (typeCode == 4 && NearMissRenamed && GlobalParams)
        return GlobalParams->NearMissSynonymn;
    const TypeText *t = typeTextOf(typeCode);
    return t ? QString::fromLatin1(t->text) : QString();
}

QString IncidentDocumentTitleOf(int typeCode)
{
    const TypeText *t = typeTextOf(typeCode);
    return t && t->incidentTitle ? QString::fromLatin1(t->incidentTitle) : QString();
}
