#include "data/GParm.h"

#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

#include <QCoreApplication>
#include <QFileInfo>

QString IniFileName;
CIni *IniSettings = nullptr;

QString NormalizeFolder(const QString &folder)
{
    QString f = Platform::toSlashes(folder);
    if (f.isEmpty())
        return Platform::homeFolder();
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    if (!QFileInfo(f).isDir())
        return Platform::homeFolder();
    return f;
}

CIni::CIni()
{
    LoadIniSettings();
}

CIni::~CIni() = default;

void CIni::LoadIniSettings()
{
    IniFile = std::make_unique<Platform::IniFile>(IniFileName);
    if (!IniFile->exists()) {
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              QStringLiteral("Kavi.ini was not found. Aborting."), Platform::Ok);
        Platform::requestTermination();
        return;
    }
    const Platform::IniFile &ini = *IniFile;
    auto read = [&ini](const char *section, const char *key, const char *def) {
        return ini.value(QLatin1String(section), QLatin1String(key), QLatin1String(def));
    };

    DBtype = read("Database", "DBtype", "Access");
    Host = read("Database", "Host", "KAVII");
    Database = read("Database", "Database", "KAVII");
    User = read("Database", "User", "KAVII");
    LiteDBtype = read("Database", "LiteDBtype", "Access");
    LiteHost = read("Database", "LiteHost", "");
    LiteDatabase = read("Database", "LiteDatabase", "");
    LiteUser = read("Database", "LiteUser", "");

    DataPath = read("DataPaths", "DataPath", "C:\\KAVI\\DATA");
    BMPpath = read("DataPaths", "BMPpath", "C:\\KAVI\\IMAGES");
    FLOWpath = read("DataPaths", "FLOWpath", "C:\\KAVI\\FLOW");
    IMPpath = read("DataPaths", "IMPpath", "C:\\KAVI\\PLAYER");
    BitmapPath = read("DataPaths", "BitmapPath", "C:\\KAVI\\FLOWBMP");
    ArchivePath = read("DataPaths", "ArchivePath", "");
    ExplorePath = read("DataPaths", "ExplorePath", "");
    ApplicationPath = read("DataPaths", "ApplicationPath", "C:\\KAVI");
    AddendumPath = read("DataPaths", "AddendumPath", "");
    BlankTemplate = read("DataPaths", "BlankTemplate", "C:\\KAVI\\DATA");
    Badgepath = read("DataPaths", "Badgepath", "");
    CGFPath = read("DataPaths", "CGFPath", "C:\\");
    ServerName = read("DataPaths", "ServerName", "KAVI");
    DictionaryPath = read("DataPaths", "DictionaryPath", "C:\\");
    RedirectPath = read("DataPaths", "RedirectPath", "");
    OLEFilesPath = read("DataPaths", "OLEFilesPath", "");

    LiteSQLName = read("SysEnv", "LiteSQLName", "");
    PathShareName = read("SysEnv", "PathShareName", "");
    PathShareDrive = read("SysEnv", "PathShareDrive", "");
    DOSStartScript = read("SysEnv", "DOSStartScript", "");
    DOSEndScript = read("SysEnv", "DOSEndScript", "");
    CreateIcon = read("SysEnv", "CreateIcon", "N");
    UnmapDrive = read("SysEnv", "UnmapDrive", "N");
    UnmapDriveBeforeMap = read("SysEnv", "UnmapDriveBeforeMap", "N");
    Version5 = read("SysEnv", "Version5", "N");

    CreateIconFlag = CreateIcon.toUpper() == QLatin1String("Y");
    UnmapDriveFlag = UnmapDrive.toUpper() == QLatin1String("Y");
    UnmapDriveBeforeMapFlag = UnmapDriveBeforeMap.toUpper() == QLatin1String("Y");
    Version5Flag = Version5.toUpper() == QLatin1String("Y");

    if (Badgepath.isEmpty())
        Badgepath = FLOWpath;
    if (DictionaryPath.isEmpty())
        DictionaryPath = FLOWpath;
    if (ArchivePath.isEmpty())
        ArchivePath = DataPath;
    if (AddendumPath.isEmpty())
        AddendumPath = DataPath;
    if (RedirectPath.isEmpty())
        RedirectPath = FLOWpath;
    if (OLEFilesPath.isEmpty())
        OLEFilesPath = FLOWpath;

    for (QString *folder : {&Badgepath, &BlankTemplate, &DictionaryPath, &ApplicationPath,
                            &ArchivePath, &ExplorePath, &BMPpath, &IMPpath, &BitmapPath, &FLOWpath,
                            &DataPath, &AddendumPath, &CGFPath, &RedirectPath, &OLEFilesPath})
        *folder = NormalizeFolder(*folder);
    Loaded = true;
}
