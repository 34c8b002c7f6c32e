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

// One row per family, in the order the event list reads them. The lists of
// codes and part tables end at the first 0 / nullptr.
struct FamilyRow
{
    EventFamily family;
    int typeCodes[8];
    const char *mainTable, *keyColumn;
    const char *partTables[5];
    const char *timeLineTable, *tableTag;
    const char *editorName, *caption, *viewOnlyCaption;
    const char *auditScreen, *auditAction, *successText, *helpFile;
    bool editorCountsDown;
};

// The incident editor words its own audit action; the maintenance editor has
// no help text and shows no countdown.
const FamilyRow familyRows[] = {
    {.family = EventFamily::Audit,
     .typeCodes = {9},
     .mainTable = "M_AUDIT",
     .keyColumn = "AUDIT_ID",
     .partTables = {"M_AUDIT2"},
     .timeLineTable = "M_AUDIT",
     .tableTag = "M_AUDIT",
     .editorName = "frmUpdAudit",
     .caption = "Audit Reports",
     .viewOnlyCaption = "Audit Reports   --VIEW MODE ONLY",
     .auditScreen = "mn",
     .auditAction = "Audit Updated",
     .successText = "Audit Finding Updated.",
     .helpFile = "7.TXT",
     .editorCountsDown = true},
    {.family = EventFamily::Complaint,
     .typeCodes = {1},
     .mainTable = "M_COMPLAINT",
     .keyColumn = "COMPLAINT_ID",
     .partTables = {"M_COMPLAINT2", "M_COMPLAINT3"},
     .timeLineTable = "M_COMPLAINT3",
     .tableTag = "M_COMPLAINT",
     .editorName = "frmUpdComplaint",
     .caption = "KAVI - Investigation of a Complaint",
     .viewOnlyCaption = "KAVI - Investigation of a Complaint  --VIEW MODE ONLY",
     .auditScreen = "mn",
     .auditAction = "Complaint Updated",
     .successText = "Complaint Updated.",
     .helpFile = "8.TXT",
     .editorCountsDown = true},
    {.family = EventFamily::Incident,
     .typeCodes = {2, 3, 4, 5, 6, 7, 10},
     .mainTable = "M_INSIDENT1",
     .keyColumn = "INSIDENT_ID",
     .partTables = {"M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5"},
     .timeLineTable = "M_INSIDENT5",
     .tableTag = "M_INSIDENT",
     .editorName = "frmUpdInsident",
     .caption = "Incident",
     .viewOnlyCaption = "Incident  --VIEW MODE ONLY",
     .auditScreen = "mn",
     .auditAction = "",
     .successText = "Updated Event.",
     .helpFile = "00.TXT",
     .editorCountsDown = true},
    {.family = EventFamily::TheftLoss,
     .typeCodes = {8},
     .mainTable = "M_INSURANCE1",
     .keyColumn = "INSURANCE_ID",
     .partTables = {"M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"},
     .timeLineTable = "M_INSURANCE4",
     .tableTag = "M_INSURANCE",
     .editorName = "frmUpdInsurance",
     .caption = "Theft / Loss",
     .viewOnlyCaption = "Theft / Loss  --VIEW MODE ONLY",
     .auditScreen = "mn",
     .auditAction = "Theft/Loss Updated",
     .successText = "Updated Successfully.",
     .helpFile = "10.TXT",
     .editorCountsDown = true},
    {.family = EventFamily::Maintenance,
     .typeCodes = {11},
     .mainTable = "M_RD_MAINT_1",
     .keyColumn = "MAINT_ID",
     .partTables = {},
     .timeLineTable = "M_RD_MAINT_1",
     .tableTag = "M_MAINT",
     .editorName = "frmUpdMaint",
     .caption = "KAVI - Maintenance",
     .viewOnlyCaption = "KAVI - Maintenance  --VIEW MODE ONLY",
     .auditScreen = "Maint",
     .auditAction = "Maintenance Updated",
     .successText = "Maintenance Updated.",
     .helpFile = "",
     .editorCountsDown = false},
};

QList<TEventFamilyInfo> makeFamilies()
{
    auto s = [](const char *text) { return QString::fromLatin1(text); };
    QList<TEventFamilyInfo> list;
    for (const FamilyRow &row : familyRows) {
        TEventFamilyInfo f;
        f.Family = row.family;
        for (int code : row.typeCodes) {
            if (code != 0)
                f.TypeCodes << code;
        }
        f.MainTable = s(row.mainTable);
        f.KeyColumn = s(row.keyColumn);
        for (const char *part : row.partTables) {
            if (part)
                f.PartTables << s(part);
        }
        f.TimeLineTable = s(row.timeLineTable);
        f.TableTag = s(row.tableTag);
        f.EditorName = s(row.editorName);
        f.Caption = s(row.caption);
        f.ViewOnlyCaption = s(row.viewOnlyCaption);
        f.AuditScreen = s(row.auditScreen);
        f.AuditAction = s(row.auditAction);
        f.SuccessText = s(row.successText);
        f.HelpFile = s(row.helpFile);
        f.EditorCountdownTag = row.editorCountsDown ? f.TableTag : s("");
        list << f;
    }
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
