#pragma once

#include <QString>

class QDate;
class QDateTimeEdit;
class QLineEdit;
class QWidget;
class TCapturePages;

// Text forms of the event tables, the same for every family: whatever writes
// an event row stores its dates, times, flags and long texts this way.

// A date as stored: "yyyy/mm/dd".
QString EventDateText(const QDate &date);
QString EventDateText(const QDateTimeEdit *picker);
// A masked time field as stored: "hh:mm" as typed, "  :  " when left empty.
QString EventTimeText(const QLineEdit *field);
// The stored text of a time field that was left empty.
inline QString EmptyEventTime()
{
    return QStringLiteral("  :  ");
}
bool EventTimeEmpty(const QLineEdit *field);
// A yes/no answer as stored: "Y" or "N".
QString EventFlag(bool yes);
// The plain text of a long-text field (QTextEdit or QPlainTextEdit). Bind it
// with TKAVIQuery::BindText, which stores an empty text as NULL except on Access.
QString EventLongText(const QWidget *field);

// The incident kinds, as stored in M_INSIDENT1.ComplaintType (and used as
// the event list's type codes).
enum IncidentKind {
    FirstAidKind = 2,
    NonDisablingInjuryKind = 3,
    NearMissKind = 4,
    DisablingInjuryKind = 5,
    MotorVehicleKind = 6,
    EnvironmentKind = 7,
    PropertyKind = 10,
};

// The kind the incident pages describe: the family radio that is set and the
// type chosen; an automatic first-aid event is always first aid. 0 when no
// incident family is set.
int IncidentKindOf(const TCapturePages *pages, bool autoFirstAid);
// The time and the "Non Of Above" explanations are not asked of a near miss,
// nor of environmental damage without an injury.
bool IncidentDetailRulesSkipped(int kind, bool injurySustained);

// One incident save from the pages: validation, then one row in each of
// M_INSIDENT1 to M_INSIDENT5, the audit row, attached files, the success
// message and the notices. Sets EventSaved when it ran to the end. Database
// errors reach the caller; rows written before the error stay.
void SaveIncidentEvent(TCapturePages *pages, bool autoFirstAid);

// The "Add" buttons: injuries and near misses (Insident1AddButton, BitBtn15)
// save once; damage (Insident2AddButton) saves, and with an injury sustained
// saves a first-aid event too. Each resets the pages after a save.
void Insident1AddButtonClick(TCapturePages *pages);
void Insident2AddButtonClick(TCapturePages *pages);
