/*
 * Maps an event's type code, type text and a few switches to display texts, a help file name, the
 * groups to show, a type-change code and the lines of a message. Two keys are used side by side,
 * the stored number and the English type text, and IncidentLayout reads both. A changed code or
 * spelling therefore has to be followed through the comparisons in each function. The functions
 * keep nothing between calls, but NearMissText depends on the global parameters being loaded.
 */
#include "editors/incident/IncidentRules.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "services/EventFamilies.h"

QString IncidentTypeText(int type, const QString &nearMissText)
{
    const TEventTypeTexts *t = EventTypeTextsOf(type);
    // This test comes before the near-miss one, so type 4 needs an entry with an editor text too
    // before nearMissText is returned.
    if (!t || !t->EditorText)
        return QStringLiteral("");
    if (type == IncidentType::NearMiss)
        return nearMissText;
    return QString::fromLatin1(t->EditorText);
}

// Compares whole texts with case; an empty or unlisted text ends at 00.TXT.
QString IncidentHelpFile(const QString &typeText)
{
    if (typeText == QLatin1String("First Aid"))
        return QStringLiteral("12.TXT");
    if (typeText == QLatin1String("Non-Disabling Injury"))
        return QStringLiteral("13.TXT");
    if (typeText == QLatin1String("Near Miss") || typeText == QLatin1String("Preventive"))
        return QStringLiteral("14.TXT");
    if (typeText == QLatin1String("Disabling Injury"))
        return QStringLiteral("15.TXT");
    if (typeText == QLatin1String("Motor Vehicle Accident"))
        return QStringLiteral("16.TXT");
    if (typeText == QLatin1String("Damage"))
        return QStringLiteral("17.TXT");
    return QStringLiteral("00.TXT");
}

QString NearMissText()
{
    // With GlobalParams null the standard text is returned, even when the renaming is on.
    if (NearMissRenamed && GlobalParams)
        return GlobalParams->NearMissSynonymn;
    return QStringLiteral("Near Miss");
}

TIncidentLayout IncidentLayout(int type, const QString &typeText, bool injuryNo,
                               bool ignoreNearMissInvestigation)
{
    // Starts from the struct's defaults. No later pass turns back on what an earlier one switched
    // off: type 6 leaves the first pass with Captured3 on and Captured2 off, and Captured2 stays
    // off.
    TIncidentLayout l;
    const bool injury = type == IncidentType::FirstAid ||
                        type == IncidentType::NonDisablingInjury ||
                        type == IncidentType::DisablingInjury;
    // First pass: by the stored type.
    l.Captured3 = !injury;
    l.TypeChangeGroups = injury;
    if (type == IncidentType::NearMiss) {
        l.EventGroup = false;
        l.Captured3 = false;
        l.Captured2 = false;
        l.Investigation = !ignoreNearMissInvestigation;
    }
    if (type == IncidentType::MotorVehicle || type == IncidentType::Environment ||
        type == IncidentType::Property)
        l.Captured2 = false;

    // Second pass: damage and property events say whether anyone was hurt.
    const bool damage =
        typeText == QLatin1String("Damage") || typeText == QLatin1String("Property");
    if (damage && injuryNo) {
        l.InjuryDetails = false;
        l.Panel11Contents = false;
    }

    // Third pass: by the opener's type text.
    const bool nearMiss =
        typeText == QLatin1String("Near Miss") || typeText == QLatin1String("Preventive");
    if (nearMiss) {
        l.InjuryGroup = false;
        l.PhysicalDefect = false;
        l.Captured2 = false;
    }
    if (typeText == QLatin1String("Non-Disabling Injury") ||
        typeText == QLatin1String("Disabling Injury"))
        l.InjuryGroup = false;
    if (typeText == QLatin1String("Motor Vehicle Accident"))
        l.Captured2 = false;
    // Annexure follows the stored type, while InjuryGroup follows the opener's text. The near-miss
    // text can be empty here because just the two injury texts are compared.
    const QString shown = IncidentTypeText(type, QString());
    l.Annexure = shown == QLatin1String("Non-Disabling Injury") ||
                 shown == QLatin1String("Disabling Injury");
    return l;
}

QStringList TypeChangeItems()
{
    return {QStringLiteral("First Aid"), QStringLiteral("Non Disabling Injury"),
            QStringLiteral("Disabling Injury")};
}

// The codes stand in the order of TypeChangeItems, so both lists must change together: "Disabling
// Injury" has index 2 and gives codes[2], which is 5.
int TypeChangeCode(const QString &item)
{
    const QStringList items = TypeChangeItems();
    const int codes[] = {IncidentType::FirstAid, IncidentType::NonDisablingInjury,
                         IncidentType::DisablingInjury};
    const int index = items.indexOf(item);
    return index < 0 ? 0 : codes[index];
}

// Reverses TypeChangeCode: 3 gives "Non Disabling Injury". That spelling has no hyphen, unlike the
// type text IncidentLayout compares, so the two are not interchangeable.
QString TypeChangeItem(int type)
{
    switch (type) {
    case IncidentType::FirstAid:
        return QStringLiteral("First Aid");
    case IncidentType::NonDisablingInjury:
        return QStringLiteral("Non Disabling Injury");
    case IncidentType::DisablingInjury:
        return QStringLiteral("Disabling Injury");
    default:
        return QStringLiteral("");
    }
}

QStringList IncidentDasBody(const TIncidentDasFields &f)
{
    // An empty text adds no line, where split alone would give one empty line. Blank lines inside
    // a text are kept.
    auto lines = [](const QString &text) {
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    };
    // The fixed headings are underlined to their own length: "Investigator Causes:" has 20
    // characters, "Investigator Prevention:" 24. Rewording one means changing its count.
    const QString signs20(20, QLatin1Char('='));
    QStringList body;
    body << QStringLiteral("This originated from the Rendak Module.") << QString()
         << QStringLiteral("Case Number is: ") + f.CaseNumber
         << QStringLiteral("Official In Charge: ") + f.Official << QString()
         << QStringLiteral("Here is some details.")
         << QStringLiteral("Investigator: ") + f.Investigator << QString();
    body << QStringLiteral("Investigator Causes:") << signs20 << lines(f.Causes) << QString();
    body << QStringLiteral("Investigator Reason:") << signs20 << lines(f.Reasons) << QString();
    body << QStringLiteral("Investigator Prevention:") << QString(24, QLatin1Char('='))
         << lines(f.Prevention) << QString();
    body << QStringLiteral("Investigator Action:") << signs20 << lines(f.Action) << QString();
    body << QStringLiteral("Commitee Remarks:") << QString(17, QLatin1Char('='))
         << lines(f.CommitteeRemarks);
    body << QStringLiteral("Official In Charge: ") + f.Official << signs20 << QString();
    body << QStringLiteral("Official In Charge Comments:") << QString(28, QLatin1Char('='))
         << lines(f.OfficialComments);
    body << QString() << QString() << QString();
    return body;
}
