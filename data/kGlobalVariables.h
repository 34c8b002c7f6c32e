#pragma once

#include <QDate>
#include <QString>

// The state of the run that the screens share. Everything runs on the GUI
// thread; screens hand values to one another through these globals.

extern QString UserCode;
extern QString EnteredPassword;
extern int SecurityLevel;
extern bool BadgingOn;
extern QString BadgeName;
extern QString WorkFolder;
extern QString DisplayName;
extern bool LogonPending;
extern bool LoggedOn;
extern QString BadgePictureFile;
extern QString EnvTempFolder;
extern QString LocalSqlSetting;
extern bool LogonCancelled;
extern QString UserEmail;
extern QString HelpFileName;
extern bool CancelPressed;
extern bool NearMissRenamed;
extern bool EventSaved;
extern bool ViewAllEventsAllowed;
extern int EventTypeFilter;
extern QString FilterZone;
extern QString FilterSite;
extern bool FilterModeZoneSite;
extern bool FilterModeZone;
extern bool FilterModeAll;
extern bool SubTypeFilter1;
extern bool SubTypeFilter2;
extern bool SubTypeFilter3;
extern bool SubTypeFilter4;
extern bool SubTypeFilterAll;

// The program-wide short date format. Writing an audit row (and the first
// activation of the main window) sets it to year/month/day for the rest of the run.
extern QString ShortDateFormat;
void SetShortDateFormatYMD();
QString FormatShortDate(const QDate &date);

// Back to the start values (tests run several "programs" in one process).
void ResetGlobalVariables();
