#pragma once

#include "platform/core/inifile.h"

#include <QString>
#include <memory>

// The workstation's settings file, read once at start-up. Folder values end
// with "/" after loading.
class CIni
{
public:
    CIni(); // reads IniFileName at once
    ~CIni();

    std::unique_ptr<Platform::IniFile> IniFile;

    // [Database]
    QString DBtype;
    QString Host;
    QString Database;
    QString User;
    QString LiteDBtype;
    QString LiteHost;
    QString LiteDatabase;
    QString LiteUser;
    // [DataPaths]
    QString DataPath;
    QString BMPpath;
    QString FLOWpath;
    QString IMPpath;
    QString BitmapPath;
    QString ArchivePath;
    QString ExplorePath;
    QString ApplicationPath;
    QString AddendumPath;
    QString BlankTemplate;
    QString Badgepath;
    QString CGFPath;
    QString ServerName;
    QString DictionaryPath;
    QString RedirectPath;
    QString OLEFilesPath;
    // [SysEnv]
    QString LiteSQLName;
    QString PathShareName;
    QString PathShareDrive;
    QString DOSStartScript;
    QString DOSEndScript;
    QString CreateIcon;
    QString UnmapDrive;
    QString UnmapDriveBeforeMap;
    QString Version5;

    bool CreateIconFlag = false;
    bool UnmapDriveFlag = false;
    bool UnmapDriveBeforeMapFlag = false;
    bool Version5Flag = false;

    // False when the file was missing (the program is then asked to end).
    bool Loaded = false;

private:
    void LoadIniSettings();
};

// The suite's parameters row (K_PARM), loaded once after the connections are
// opened. A switch is on only when its column holds exactly "Y".
class CParm
{
public:
    CParm(); // loads at once

    bool LoadFailed = false;

    QString Company;
    QString Hdr1;
    QString Hdr2;
    QString MailHost;
    int DASNum = 0;
    int MailPort = 0;
    QString ReturnEmail;
    int ColBlue = 0;
    int ColRed = 0;
    int ColOrange = 0;
    int ColGreen = 0;
    QString OICADD;
    bool OICADDFlag = false;
    QString UseEmail;
    bool UseEmailFlag = false;
    QString ViewAddendum;
    bool ViewAddendumFlag = false;
    QString PrevCorr;
    QString PRINT_TITLE;
    bool PRINT_TITLEFlag = false;
    QString PRINT_REVNO;
    bool PRINT_REVNOFlag = false;
    QString PRINT_HDR1;
    bool PRINT_HDR1Flag = false;
    QString PRINT_HDR2;
    bool PRINT_HDR2Flag = false;
    QString PRINT_EFFDATE;
    bool PRINT_EFFDATEFlag = false;
    QString PRINT_REVDATE;
    bool PRINT_REVDATEFlag = false;
    QString PRINT_PREPBY;
    bool PRINT_PREPBYFlag = false;
    QString PRINT_APPBY;
    bool PRINT_APPBYFlag = false;
    QString PRINT_FULLKEY;
    bool PRINT_FULLKEYFlag = false;
    QString prn_RightMargin;
    QString prn_LeftMargin;
    QString prn_BottomMargin;
    QString prn_TopMargin;
    QString prn_HeaderDistance;
    QString prn_FooterDistance;
    QString prn_RightMarginLAND;
    QString prn_LeftMarginLAND;
    QString prn_BottomMarginLAND;
    QString prn_TopMarginLAND;
    QString prn_HeaderDistanceLAND;
    QString prn_FooterDistanceLAND;
    QString CompanyLogo;
    QString PRINT_LOGO;
    bool PRINT_LOGOFlag = false;
    QString SysInfoForUsers;
    bool SysInfoForUsersFlag = false;
    int GRIDCOLORSCHEME = 0;
    QString ShowRDPartsOnReport;
    bool ShowRDPartsOnReportFlag = false;
    QString SMTPPassword;
    QString RDVIEWALL;
    bool RDVIEWALLFlag = false;
    QString LOGOSIZE;
    QString PRINT_DATEPRINTED;
    bool PRINT_DATEPRINTEDFlag = false;
    QString MailSSL;
    bool MailSSLFlag = false;
    QString SynonymnPrevAction;
    QString SynonymnPrevActionTaken;
    QString UseKEmailService;
    bool UseKEmailServiceFlag = false;
    QString NearMissSynonymn;
    QString IgnoreNearMissInves12;
    bool IgnoreNearMissInves12Flag = false;
    QString AlertOIC;
    bool AlertOICFlag = false;

    void LoadParameters();
};

// The settings file; the main window sets it to "./KAVI.INI".
extern QString IniFileName;
extern CIni *IniSettings;
extern CParm *GlobalParams;

// Creates GlobalParams; when the load fails the program is asked to end.
// Returns false in that case.
bool LoadGlobalParams();

// A folder as the program uses it: "/" separators and a trailing "/"; an
// empty or missing folder gives the home folder (the stand-in for "C:\").
QString NormalizeFolder(const QString &folder);
