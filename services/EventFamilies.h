#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The five families of events and the type codes that tell them apart. Every
// screen that goes from a type code (or a list row's family) to tables,
// captions or an editor looks it up here, so a family is described once.

enum class EventFamily { Audit, Complaint, Incident, TheftLoss, Maintenance };

struct TEventFamilyInfo
{
    EventFamily Family = EventFamily::Audit;
    QList<int> TypeCodes;   // 1 complaint; 2-7 and 10 incidents; 8; 9; 11 (ascending)
    QString MainTable;      // "M_COMPLAINT"
    QString KeyColumn;      // "COMPLAINT_ID"
    QStringList PartTables; // rows every event has besides the main one
    QString TimeLineTable;  // where CaptureDate .. CloseTime live
    QString TableTag;       // the family in the event list and the rating countdown

    // The editor: its object name, its captions, what its save writes to the
    // audit trail and says, its help text.
    QString EditorName; // "frmUpdComplaint"
    QString Caption;    // also the title of "This screen is not available yet."
    QString ViewOnlyCaption;
    QString AuditScreen;
    QString AuditAction; // empty: the editor words its own audit action
    QString SuccessText;
    QString HelpFile;           // empty: no help text
    QString EditorCountdownTag; // the tag the editor counts the rating down with
};

// The texts of one type code on the screens that show it; nullptr where a
// screen has none for the code.
struct TEventTypeTexts
{
    int Code;
    EventFamily Family;
    const char *ListText;      // the lists and the editors' labels: "Non-Disabling Injury"
    const char *EditorText;    // the incident editor's "Type:": "Motor Vehicle"
    const char *LinkedText;    // spawned events and parent descriptions: "Non Disabling Injury"
    const char *ReportText;    // the consolidated report: "Damage (MVA)"
    const char *DocumentTitle; // the incident document: "First Aid Event"
};

// The families in the order the event list reads them.
const QList<TEventFamilyInfo> &EventFamilies();
const TEventFamilyInfo &EventFamilyInfo(EventFamily family);
// The family of a type code; nullptr for a code no family has.
const TEventFamilyInfo *EventFamilyOfType(int typeCode);
// Said when a listed event's type code (empty, or none of the codes above)
// names no editor: the event is there, only its type is not.
QString MissingEventTypeText();
// Every type code, ascending.
QList<int> EventTypeCodes();
// The texts of a type code; nullptr for an unknown code.
const TEventTypeTexts *EventTypeTextsOf(int typeCode);

// The type text of a type code ("Complaint", "First Aid", ...); near misses
// follow the renaming. Empty for an unknown code.
QString EventTypeText(int typeCode);
// The title of an incident's printed document ("First Aid Event"); empty for
// a code that is not an incident's.
QString IncidentDocumentTitleOf(int typeCode);
