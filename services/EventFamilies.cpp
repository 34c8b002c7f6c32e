/*
 * Keeps two constant tables, one row per event type code and one per event family, and answers
 * lookups from them. The type rows are searched directly. The family rows are turned into a list
 * of TEventFamilyInfo on the first call of EventFamilies, and each family collects its codes from
 * the type rows on the way, so the link between code and family is written down once. An unknown
 * code gives nullptr or an empty text, which callers have to expect.
 */
#include "services/EventFamilies.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"

#include <algorithm>

namespace {

// One row per type code, ascending. Near misses (4) take the parameters'
// synonym where a screen follows the renaming; the rows hold the plain text.
const TEventTypeTexts typeRows[] = {
    {1, EventFamily::Complaint, "Complaint", nullptr, "Complaint", nullptr, nullptr},
    {2, EventFamily::Incident, "First Aid", "First Aid", "First Aid", "First Aid",
     "First Aid Event"},
    {3, EventFamily::Incident, "Non-Disabling Injury", "Non-Disabling Injury",
     "Non Disabling Injury", "Non-Disabling Injury", "Non-Disabling Injury Event"},
    {4, EventFamily::Incident, "Near Miss", "Near Miss", "Near Miss", "Near Miss",
     "Near Miss Event"},
    {5, EventFamily::Incident, "Disabling Injury", "Disabling Injury", "Disabling Injury",
     "Disabling Injury", "Disabling Injury Event"},
    {6, EventFamily::Incident, "Motor Vehicle Accident", "Motor Vehicle", "Motor Vehicle Accident",
     "Damage (MVA)", "Motor Vehicle Accident Event"},
    {7, EventFamily::Incident, "Damage", "Environment", "Environment Damage",
     "Damage (Environment)", "Damage Event"},
    {8, EventFamily::TheftLoss, "Theft / Loss", nullptr, "Theft/Loss", nullptr, nullptr},
    {9, EventFamily::Audit, "Audit Finding", nullptr, "Audit Finding", nullptr, nullptr},
    {10, EventFamily::Incident, "Property", "Property", "Property Damage", "Damage (Property)",
     "Property Event"},
    {11, EventFamily::Maintenance, "Maintenance", nullptr, nullptr, nullptr, nullptr},
};

// One row per family, in the order the event list reads them. The list of
// part tables ends at the first nullptr.
struct FamilyRow
{
    EventFamily family;
    const char *mainTable, *keyColumn;
    // Incidents use four entries, the most of the rows below; entries an initialiser leaves out
    // are nullptr, so the list has an end in each row.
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
        // The codes come out ascending because typeRows is ascending. For Incident the loop picks
        // 2, 3, 4, 5, 6, 7 and 10, for Audit just 9. A new type row joins its family here without
        // a change to this function.
        for (const TEventTypeTexts &type : typeRows) {
            if (type.Family == row.family)
                f.TypeCodes << type.Code;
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
        // The table tag doubles as the countdown tag: Incident gets "M_INSIDENT", while
        // Maintenance, with editorCountsDown false, gets an empty text although its TableTag is
        // "M_MAINT".
        f.EditorCountdownTag = row.editorCountsDown ? f.TableTag : s("");
        list << f;
    }
    return list;
}

} // namespace

const QList<TEventFamilyInfo> &EventFamilies()
{
    // Built once and kept until the program ends. The list is const, so the references and
    // pointers that the lookups below hand out stay valid.
    static const QList<TEventFamilyInfo> families = makeFamilies();
    return families;
}

// Relies on familyRows having a row for the family asked for, as it has for the five EventFamily
// values. A new value needs its row there first, since the search result is used as found.
const TEventFamilyInfo &EventFamilyInfo(EventFamily family)
{
    const QList<TEventFamilyInfo> &families = EventFamilies();
    const auto found = std::find_if(families.begin(), families.end(),
                                    [family](const auto &f) { return f.Family == family; });
    return *found;
}

// Searches the code lists of the families: 10 gives the Incident entry although 8 and 9 belong to
// others, and 0 or 12 gives nullptr. The pointer leads into the shared list, so the caller does
// not own it.
const TEventFamilyInfo *EventFamilyOfType(int typeCode)
{
    for (const TEventFamilyInfo &f : EventFamilies()) {
        if (f.TypeCodes.contains(typeCode))
            return &f;
    }
    return nullptr;
}

QString MissingEventTypeText()
{
    return QStringLiteral("The type of this event is missing, so it cannot be opened.");
}

// Returns the table row itself, so code 4 reads "Near Miss" here even when near misses are
// renamed; EventTypeText is the one that applies the renaming. Some fields can be nullptr, such as
// EditorText for code 1.
const TEventTypeTexts *EventTypeTextsOf(int typeCode)
{
    for (const TEventTypeTexts &t : typeRows) {
        if (t.Code == typeCode)
            return &t;
    }
    return nullptr;
}

QList<int> EventTypeCodes()
{
    QList<int> codes;
    for (const TEventTypeTexts &t : typeRows)
        codes << t.Code;
    return codes;
}

QString EventTypeText(int typeCode)
{
    // The synonym needs both the renaming switched on and the parameters object present; otherwise
    // code 4 falls through to the table's "Near Miss".
    if (typeCode == 4 && NearMissRenamed && GlobalParams)
        return GlobalParams->NearMissSynonymn;
    const TEventTypeTexts *t = EventTypeTextsOf(typeCode);
    return t ? QString::fromLatin1(t->ListText) : QString();
}

QString IncidentDocumentTitleOf(int typeCode)
{
    const TEventTypeTexts *t = EventTypeTextsOf(typeCode);
    // Two cases end up empty: a code with no row, such as 12, and a row without a title, such as
    // 8. The row is tested first because the title is read through it.
    return t && t->DocumentTitle ? QString::fromLatin1(t->DocumentTitle) : QString();
}
