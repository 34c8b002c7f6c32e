#pragma once

#include "services/CaptureProtocol.h"

#include <QString>

class QDate;
class QDateTimeEdit;
class QLineEdit;
class QWidget;
class TCapturePages;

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
// M_INSIDENT1 to M_INSIDENT5, the audit row and attached files as one unit,
// then the success message and the notices. Sets EventSaved when it ran to
// the end. Database errors reach the caller, and nothing is stored.
void SaveIncidentEvent(TCapturePages *pages, bool autoFirstAid);

// The "Add" buttons: injuries and near misses (Insident1AddButton, BitBtn15)
// save once; damage (Insident2AddButton) saves, and with an injury sustained
// saves a first-aid event too, both in one unit. Each resets the pages after
// a save and ignores a press while a save runs.
void Insident1AddButtonClick(TCapturePages *pages);
void Insident2AddButtonClick(TCapturePages *pages);
