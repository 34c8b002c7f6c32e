#pragma once

#include "editors/SpawnHandOver.h"

#include <QString>
#include <QStringList>

// The rules of the incident editor that need no window: the type texts, the
// pages and groups each type shows, the one-time type change and the texts
// handed on by its buttons.

// The incident types of M_INSIDENT1.ComplaintType.
namespace IncidentType {
inline constexpr int FirstAid = 2;
inline constexpr int NonDisablingInjury = 3;
inline constexpr int NearMiss = 4;
inline constexpr int DisablingInjury = 5;
inline constexpr int MotorVehicle = 6;
inline constexpr int Environment = 7;
inline constexpr int Property = 10;
} // namespace IncidentType

// What "Type:" shows for a type code; a near miss takes nearMissText (the
// parameters' synonym when renamed, else "Near Miss"). Another code: empty.
QString IncidentTypeText(int type, const QString &nearMissText);

// The help text of the help icon for the opener's type text.
QString IncidentHelpFile(const QString &typeText);

// The near-miss text of the parameters: the synonym when the renaming is on.
QString NearMissText();

// The pages and groups the editor shows for an event.
struct TIncidentLayout
{
    bool Captured2 = true;     // "Captured Info (2)"
    bool Captured3 = true;     // "Captured Info (3)"
    bool EventGroup = true;    // GroupBoxAll; else the near-miss group
    bool Investigation = true; // "Investigation 1" and "Investigation 2"
    bool TypeChangeGroups = false;
    bool InjuryGroup = true;    // "Was injury Sustained?"
    bool InjuryDetails = true;  // body part, effect, hospital, ceased work ...
    bool PhysicalDefect = true; // the physical-defect group and Panel11
    bool Panel11Contents = true;
    bool Annexure = false; // the "Annexure 2" print choice
};

// typeText is the opener's type text (LabelInsDesc), injuryNo whether the
// event says no injury was sustained, ignoreNearMissInvestigation the
// parameters' switch that hides the investigation of near misses.
TIncidentLayout IncidentLayout(int type, const QString &typeText, bool injuryNo,
                               bool ignoreNearMissInvestigation);

// The items of the two type-change combos and the type each one stands for
// (0 for any other text).
QStringList TypeChangeItems();
int TypeChangeCode(const QString &item);
// The item a stored former type shows in a used group (empty for another code).
QString TypeChangeItem(int type);

// The fields the DAS request body is made of.
struct TIncidentDasFields
{
    QString CaseNumber;
    QString Official;
    QString Investigator;
    QString Causes;
    QString Reasons;
    QString Prevention;
    QString Action;
    QString CommitteeRemarks;
    QString OfficialComments;
};
QStringList IncidentDasBody(const TIncidentDasFields &fields);
