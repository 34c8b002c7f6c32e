/*
 * Fills two sets of program-wide settings. CIni reads the workstation's settings file in its
 * constructor, so IniFileName must be set first; it then applies fallbacks, normalises the folders
 * and sets Loaded last. CParm reads K_PARM through the shared DataWrapper, so the database must be
 * open before LoadGlobalParams is called. One table, parmColumns, drives both the SELECT and the
 * copying of its results into members. Both loaders report failure with a message, a flag and a
 * termination request rather than an exception, so callers must check the flag or the return
 * value.
 */
#include "data/GParm.h"

#include "data/DataMod.h"

#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

#include <QCoreApplication>
#include <QFileInfo>

QString IniFileName;
CIni *IniSettings = nullptr;
// Null until LoadGlobalParams first runs, which owns the object and replaces it on each call.
CParm *GlobalParams = nullptr;

QString NormalizeFolder(const QString &folder)
{
    QString f = Platform::toSlashes(folder);
    // Tested before the slash is added: an empty string would otherwise become "/", which is an
    // existing folder and would pass the check below.
    if (f.isEmpty())
        return Platform::homeFolder();
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    // A path that names a file rather than a folder also ends up here, and a relative path is
    // resolved against the current directory.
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
    // On this path the text settings stay empty, the flags stay false and Loaded stays false. The
    // termination request is followed by a return, so code after the constructor can still run and
    // should look at Loaded.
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

    // These switches ignore case, so "y" and "Y" both turn one on, while "Yes" leaves it off. The
    // CParm switches are stricter.
    CreateIconFlag = CreateIcon.toUpper() == QLatin1String("Y");
    UnmapDriveFlag = UnmapDrive.toUpper() == QLatin1String("Y");
    UnmapDriveBeforeMapFlag = UnmapDriveBeforeMap.toUpper() == QLatin1String("Y");
    Version5Flag = Version5.toUpper() == QLatin1String("Y");

    // The fallbacks must come before the normalising loop, because NormalizeFolder turns an empty
    // value into the home folder and these tests would then never match. With ArchivePath empty
    // and DataPath "/srv/kavi", ArchivePath becomes "/srv/kavi" here and "/srv/kavi/" below if
    // that folder exists.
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

    // Pointers let the loop rewrite the members in place. ExplorePath has no fallback above, so an
    // empty one becomes the home folder. ServerName is left out and keeps its value as read.
    for (QString *folder : {&Badgepath, &BlankTemplate, &DictionaryPath, &ApplicationPath,
                            &ArchivePath, &ExplorePath, &BMPpath, &IMPpath, &BitmapPath, &FLOWpath,
                            &DataPath, &AddendumPath, &CGFPath, &RedirectPath, &OLEFilesPath})
        *folder = NormalizeFolder(*folder);
    Loaded = true;
}

// ---------------------------------------------------------------------------

namespace {

// Ties one K_PARM column to the members that receive it. A row sets either text or number; flag is
// used only together with text.
struct ParmColumn
{
    // Goes into the SELECT unquoted, so it must be the exact column name.
    const char *name;
    QString *text;
    int *number;
    bool *flag;
};

// The rows point into p, so the list must not outlive it. A new parameter needs a member in CParm,
// a row here and a column in K_PARM.
QList<ParmColumn> parmColumns(CParm &p)
{
    // Row order fixes the result positions: DASNum has index 4 here and is read as column 5.
    return {
        {"Company", &p.Company, nullptr, nullptr},
        {"Hdr1", &p.Hdr1, nullptr, nullptr},
        {"Hdr2", &p.Hdr2, nullptr, nullptr},
        {"MailHost", &p.MailHost, nullptr, nullptr},
        {"DASNum", nullptr, &p.DASNum, nullptr},
        {"MailPort", nullptr, &p.MailPort, nullptr},
        {"ReturnEmail", &p.ReturnEmail, nullptr, nullptr},
        {"ColBlue", nullptr, &p.ColBlue, nullptr},
        {"ColRed", nullptr, &p.ColRed, nullptr},
        {"ColOrange", nullptr, &p.ColOrange, nullptr},
        {"ColGreen", nullptr, &p.ColGreen, nullptr},
        {"OICADD", &p.OICADD, nullptr, &p.OICADDFlag},
        {"UseEmail", &p.UseEmail, nullptr, &p.UseEmailFlag},
        {"ViewAddendum", &p.ViewAddendum, nullptr, &p.ViewAddendumFlag},
        {"PrevCorr", &p.PrevCorr, nullptr, nullptr},
        {"PRINT_TITLE", &p.PRINT_TITLE, nullptr, &p.PRINT_TITLEFlag},
        {"PRINT_REVNO", &p.PRINT_REVNO, nullptr, &p.PRINT_REVNOFlag},
        {"PRINT_HDR1", &p.PRINT_HDR1, nullptr, &p.PRINT_HDR1Flag},
        {"PRINT_HDR2", &p.PRINT_HDR2, nullptr, &p.PRINT_HDR2Flag},
        {"PRINT_EFFDATE", &p.PRINT_EFFDATE, nullptr, &p.PRINT_EFFDATEFlag},
        {"PRINT_REVDATE", &p.PRINT_REVDATE, nullptr, &p.PRINT_REVDATEFlag},
        {"PRINT_PREPBY", &p.PRINT_PREPBY, nullptr, &p.PRINT_PREPBYFlag},
        {"PRINT_APPBY", &p.PRINT_APPBY, nullptr, &p.PRINT_APPBYFlag},
        {"PRINT_FULLKEY", &p.PRINT_FULLKEY, nullptr, &p.PRINT_FULLKEYFlag},
        {"prn_RightMargin", &p.prn_RightMargin, nullptr, nullptr},
        {"prn_LeftMargin", &p.prn_LeftMargin, nullptr, nullptr},
        {"prn_BottomMargin", &p.prn_BottomMargin, nullptr, nullptr},
        {"prn_TopMargin", &p.prn_TopMargin, nullptr, nullptr},
        {"prn_HeaderDistance", &p.prn_HeaderDistance, nullptr, nullptr},
        {"prn_FooterDistance", &p.prn_FooterDistance, nullptr, nullptr},
        {"prn_RightMarginLAND", &p.prn_RightMarginLAND, nullptr, nullptr},
        {"prn_LeftMarginLAND", &p.prn_LeftMarginLAND, nullptr, nullptr},
        {"prn_BottomMarginLAND", &p.prn_BottomMarginLAND, nullptr, nullptr},
        {"prn_TopMarginLAND", &p.prn_TopMarginLAND, nullptr, nullptr},
        {"prn_HeaderDistanceLAND", &p.prn_HeaderDistanceLAND, nullptr, nullptr},
        {"prn_FooterDistanceLAND", &p.prn_FooterDistanceLAND, nullptr, nullptr},
        {"CompanyLogo", &p.CompanyLogo, nullptr, nullptr},
        {"PRINT_LOGO", &p.PRINT_LOGO, nullptr, &p.PRINT_LOGOFlag},
        {"SysInfoForUsers", &p.SysInfoForUsers, nullptr, &p.SysInfoForUsersFlag},
        {"GRIDCOLORSCHEME", nullptr, &p.GRIDCOLORSCHEME, nullptr},
        {"ShowRDPartsOnReport", &p.ShowRDPartsOnReport, nullptr, &p.ShowRDPartsOnReportFlag},
        {"SMTPPassword", &p.SMTPPassword, nullptr, nullptr},
        {"RDVIEWALL", &p.RDVIEWALL, nullptr, &p.RDVIEWALLFlag},
        {"LOGOSIZE", &p.LOGOSIZE, nullptr, nullptr},
        {"PRINT_DATEPRINTED", &p.PRINT_DATEPRINTED, nullptr, &p.PRINT_DATEPRINTEDFlag},
        {"MailSSL", &p.MailSSL, nullptr, &p.MailSSLFlag},
        {"SynonymnPrevAction", &p.SynonymnPrevAction, nullptr, nullptr},
        {"SynonymnPrevActionTaken", &p.SynonymnPrevActionTaken, nullptr, nullptr},
        {"UseKEmailService", &p.UseKEmailService, nullptr, &p.UseKEmailServiceFlag},
        {"NearMissSynonymn", &p.NearMissSynonymn, nullptr, nullptr},
        {"IgnoreNearMissInves12", &p.IgnoreNearMissInves12, nullptr, &p.IgnoreNearMissInves12Flag},
        {"AlertOIC", &p.AlertOIC, nullptr, &p.AlertOICFlag},
    };
}

// The SELECT names every column in the table above, so a database lacking just one of them fails
// the whole load.
const char *const ParmLoadError =
    "There was a critical error reading Global Parameters.\n\rThis Module will HALT.\n\r"
    "Please contact your Kavi Administrator.\n\r \n\rPossible Solution will be to run KAdmin "
    "that will apply any pending database changes.";

} // namespace

CParm::CParm()
{
    LoadParameters();
}

// Can be called again to refresh the object. If reading stops part way, the members already copied
// keep their new values and the rest keep their old ones.
void CParm::LoadParameters()
{
    const QList<ParmColumn> columns = parmColumns(*this);
    try {
        // This query object belongs to DataWrapper, so whatever it had open is closed before the
        // new text is set.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT "));
        // Builds "SELECT Company, Hdr1, ... AlertOIC FROM K_PARM"; the last name gets a space
        // instead of a comma.
        for (int i = 0; i < columns.size(); ++i)
            q.SetSQLText(q.GetSQLText() + QLatin1String(columns[i].name) +
                         (i + 1 < columns.size() ? QStringLiteral(", ") : QStringLiteral(" ")));
        q.SetSQLText(q.GetSQLText() + QStringLiteral("FROM K_PARM"));
        q.PrepareParams();
        q.Execute();
        q.Fetch();
        // Must walk the same list in the same order as the SELECT; result columns count from 1,
        // hence i + 1.
        for (int i = 0; i < columns.size(); ++i) {
            const ParmColumn &c = columns[i];
            if (c.number) {
                *c.number = q.ColumnInteger(i + 1);
                continue;
            }
            *c.text = q.ColumnString(i + 1);
            // The comparison is case-sensitive, so "y" leaves the switch off. The text member
            // keeps the value as read.
            if (c.flag)
                *c.flag = *c.text == QLatin1String("Y");
        }
        LoadFailed = false;
    } catch (const std::exception &) {
        // The exception ends here, so this flag is how LoadGlobalParams learns of the failure.
        LoadFailed = true;
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              QString::fromLatin1(ParmLoadError), Platform::Ok);
    }
}

bool LoadGlobalParams()
{
    // Deleting null is harmless on the first call. On later calls, any pointer kept to the
    // previous object becomes invalid.
    delete GlobalParams;
    GlobalParams = new CParm;
    // The object stays in GlobalParams even after a failure, so a non-null pointer does not prove
    // that the load worked.
    if (GlobalParams->LoadFailed) {
        Platform::requestTermination();
        return false;
    }
    return true;
}
