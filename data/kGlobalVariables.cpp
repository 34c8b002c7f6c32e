/*
 * Defines variables shared by the whole program, with no locking around them, and the function
 * that puts them all back to their starting values. The date format is the one with helpers of its
 * own: one fixes it to year first, the other writes dates with whatever format is set at that
 * moment. A variable added here needs its line in the reset as well.
 */
#include "data/kGlobalVariables.h"

#include <QLocale>

QString UserCode;
QString EnteredPassword;
int SecurityLevel = 0;
bool BadgingOn = false;
QString BadgeName;
QString WorkFolder;
QString DisplayName;
bool LogonPending = false;
bool LoggedOn = false;
QString BadgePictureFile;
QString EnvTempFolder;
QString LocalSqlSetting;
bool LogonCancelled = false;
QString UserEmail;
QString HelpFileName;
bool CancelPressed = false;
bool NearMissRenamed = false;
bool EventSaved = false;
bool ViewAllEventsAllowed = false;
int EventTypeFilter = 0;
QString FilterZone;
QString FilterSite;
bool FilterModeZoneSite = false;
bool FilterModeZone = false;
bool FilterModeAll = false;
bool SubTypeFilter1 = false;
bool SubTypeFilter2 = false;
bool SubTypeFilter3 = false;
bool SubTypeFilter4 = false;
bool SubTypeFilterAll = false;

// Read from the system's locale during static initialization, so static initializers in other
// source files cannot count on it being set.
QString ShortDateFormat = QLocale::system().dateFormat(QLocale::ShortFormat);

void SetShortDateFormatYMD()
{
    ShortDateFormat = QStringLiteral("yyyy/MM/dd");
}

// With the year-first format, 5 March 2024 gives "2024/03/05"; an invalid date gives an empty
// text.
QString FormatShortDate(const QDate &date)
{
    return date.toString(ShortDateFormat);
}

// Repeats the starting values of the definitions above by hand, so the two must be kept in step.
void ResetGlobalVariables()
{
    UserCode.clear();
    EnteredPassword.clear();
    SecurityLevel = 0;
    BadgingOn = false;
    BadgeName.clear();
    WorkFolder.clear();
    DisplayName.clear();
    LogonPending = false;
    LoggedOn = false;
    BadgePictureFile.clear();
    EnvTempFolder.clear();
    LocalSqlSetting.clear();
    LogonCancelled = false;
    UserEmail.clear();
    HelpFileName.clear();
    CancelPressed = false;
    NearMissRenamed = false;
    EventSaved = false;
    ViewAllEventsAllowed = false;
    EventTypeFilter = 0;
    FilterZone.clear();
    FilterSite.clear();
    FilterModeZoneSite = false;
    FilterModeZone = false;
    FilterModeAll = false;
    SubTypeFilter1 = SubTypeFilter2 = SubTypeFilter3 = SubTypeFilter4 = false;
    SubTypeFilterAll = false;
    // This also undoes SetShortDateFormatYMD, which must be called again after a reset if
    // year-first dates are still wanted.
    ShortDateFormat = QLocale::system().dateFormat(QLocale::ShortFormat);
}
