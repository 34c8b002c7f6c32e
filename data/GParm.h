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

// The settings file; the main window sets it to "./KAVI.INI".
extern QString IniFileName;
extern CIni *IniSettings;

// A folder as the program uses it: "/" separators and a trailing "/"; an
// empty or missing folder gives the home folder (the stand-in for "C:\").
QString NormalizeFolder(const QString &folder);
