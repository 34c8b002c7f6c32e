/*
 * Brings the program up, runs it and takes it down. RunRendak sets up the application object and
 * the message boxes, calls StartRendak, enters the event loop only if that succeeded, and calls
 * EndRendak either way. StartRendak makes the main window and a few shared forms first, then the
 * others behind the splash from a table of steps. Forms made through make go into one list, which
 * EndRendak empties from the back; the splash stays out of it and is dropped when start-up ends.
 */
#include "app/Startup.h"

#include "app/Splash.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "editors/FamilyEditors.h"
#include "editors/audit_complaint_maint/ArtisanSchedule.h"
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "editors/audit_complaint_maint/MaintShelf.h"
#include "editors/audit_complaint_maint/PrnAuditMax1.h"
#include "editors/audit_complaint_maint/PrnMaint.h"
#include "editors/audit_complaint_maint/PrnMaint_2.h"
#include "editors/audit_complaint_maint/UpdAudit.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "editors/incident/PrintAnnexure.h"
#include "editors/incident/UpdAssets.h"
#include "editors/incident/UpdInsident.h"
#include "editors/incident/UpdInsurance.h"
#include "forms/base/Help.h"
#include "forms/base/StandInForms.h"
#include "forms/base/SystemInfo.h"
#include "forms/base/kCommon.h"
#include "main/EventOpeners.h"
#include "main/Main.h"
#include "main/ShowTaken.h"
#include "main/Spawn.h"
#include "platform/core/busy.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/busypointer.h"
#include "platform/gui/fit.h"
#include "platform/gui/messageboxhandler.h"
#include "procedures/DASconf.h"
#include "procedures/DASedit.h"
#include "procedures/DASrsn.h"
#include "procedures/PrintL3.h"
#include "procedures/Zoom.h"
#include "procedures/templ.h"
#include "reports/AuditRep.h"
#include "reports/ConsFilter.h"
#include "reports/PrnClassification.h"
#include "reports/PrnCons.h"
#include "reports/PrnUserDel.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/DetermineType.h"
#include "services/FindEmployee.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/GetMasterItem.h"
#include "services/SendEmail.h"
#include "services/ShowMemo.h"
#include "services/ShowPic.h"
#include "services/TypeEmail.h"
#include "services/ZoneSiteSelect.h"

#include <QApplication>
#include <QProgressBar>
#include <QTimer>
#include <vector>

TfrmKSuperBase *frmKSuperBase = nullptr;
TfrmKBase *frmKBase = nullptr;

namespace {

const char *const ApplicationTitle = "Rendak Module for Kavi";
// Empty until SetStartupObserver is called; report does nothing while it is.
StartupObserver observer;
// Everything the start-up made, newest last, with the way to clear the shared
// pointer it was made for; freed in reverse order at the end.
struct Made
{
    // Deleted through this base pointer, which works because QObject's destructor is virtual.
    // Nothing else may delete the object first, or the pointer would dangle until EndRendak uses
    // it.
    QObject *object;
    std::function<void()> forget;
};
std::vector<Made> created;

// Makes a T, points the shared variable at it and records it for EndRendak. The closure keeps a
// reference to the variable, so pass only one that outlives the list, such as a global. If T's
// constructor throws, the variable keeps its old value and nothing is recorded.
template <typename T> void make(T *&instance)
{
    T *object = new T;
    instance = object;
    // A form made twice leaves the pointer to its second instance alone.
    created.push_back({object, [&instance, object] {
                           // For frmTypeEmail, made twice, the second object is freed first and
                           // matches, so the pointer becomes null; when the first object is freed
                           // there is no match and nothing changes.
                           if (instance == object)
                               instance = nullptr;
                       }});
}

struct Step
{
    // Other values are set on the bar as they are, so they must stay within its range of 0 to 46
    // and rise down the list.
    int position; // 0: the progress bar does not move
    // Null for a step that only moves the bar; otherwise the name given to the observer and used
    // in the error message.
    const char *instance;
    std::function<void()> create;
};

// The forms made behind the splash, in their fixed order.
std::vector<Step> splashSteps()
{
    return {
        {2, "frmPrintCoverPage", [] { make(frmPrintCoverPage); }},
        {3, "frmSystemInfo", [] { make(frmSystemInfo); }},
        {4, "frmSupplierEmail", [] { make(frmSupplierEmail); }},
        {5, "frmGetMasterItem", [] { make(frmGetMasterItem); }},
        {6, "frmPrintL3", [] { make(frmPrintL3); }},
        {7, "frmPrintL3Landscape", [] { make(frmPrintL3Landscape); }},
        {8, "rvActionsResource", [] { make(rvActionsResource); }},
        {9, "frmPrintClassification", [] { make(frmPrintClassification); }},
        {10, nullptr, nullptr},
        {11, "frmKSuperBase", [] { make(frmKSuperBase); }},
        {12, "frmKBase", [] { make(frmKBase); }},
        {13, "frmUpdMaint", [] { make(frmUpdMaint); }},
        {14, "frmFindEmployeeArtisan", [] { make(frmFindEmployeeArtisan); }},
        {15, "frmArtisanSchedule", [] { make(frmArtisanSchedule); }},
        {16, "frmPrintMaint", [] { make(frmPrintMaint); }},
        {17, "frmPrintMaint2", [] { make(frmPrintMaint2); }},
        {18, "frmMaintShelf", [] { make(frmMaintShelf); }},
        {19, nullptr, nullptr},
        // The second instance becomes the shared one; the first stays unused.
        {20, "frmTypeEmail", [] { make(frmTypeEmail); }},
        {21, "frmSpawn", [] { make(frmSpawn); }},
        {22, "frmSpawnSelect", [] { make(frmSpawnSelect); }},
        {23, nullptr, nullptr},
        {24, "frmAddendum", [] { make(frmAddendum); }},
        {25, "frmDetermineType", [] { make(frmDetermineType); }},
        {26, "frmTemplates", [] { make(frmTemplates); }},
        {27, "frmPrintAnnexure", [] { make(frmPrintAnnexure); }},
        {28, "frmZoom", [] { make(frmZoom); }},
        {29, "frmDASrsn", [] { make(frmDASrsn); }},
        {30, "frmDASconf", [] { make(frmDASconf); }},
        {31, "frmPrintAuditMax1", [] { make(frmPrintAuditMax1); }},
        {32, "frmShowTaken", [] { make(frmShowTaken); }},
        {33, "frmShowMemo", [] { make(frmShowMemo); }},
        {34, nullptr, nullptr},
        {35, "frmFindRegionSite", [] { make(frmFindRegionSite); }},
        {36, "frmShowPic", [] { make(frmShowPic); }},
        {0, "frmFindUser", [] { make(frmFindUser); }},
        {37, "frmAssets", [] { make(frmAssets); }},
        {38, nullptr, nullptr},
        {39, "frmCons", [] { make(frmCons); }},
        {40, "frmPrintCons", [] { make(frmPrintCons); }},
        {41, "frmFindEmployee", [] { make(frmFindEmployee); }},
        {42, "frmPrintUserDel", [] { make(frmPrintUserDel); }},
        {43, "frmAuditRep", [] { make(frmAuditRep); }},
        {44, "frmHelp", [] { make(frmHelp); }},
        {45, "frmDASedit", [] { make(frmDASedit); }},
        {46, "frmZoneSiteSelect", [] { make(frmZoneSiteSelect); }},
    };
}

void report(int progress, const char *instance)
{
    if (observer)
        observer(progress, instance ? QString::fromLatin1(instance) : QString());
}

} // namespace

void SetStartupObserver(StartupObserver o)
{
    observer = std::move(o);
}

// The event lists open each family's event in its editor, made per opening.
// A family without an editor yet says "This screen is not available yet.".
void RegisterEditorOpeners()
{
    for (const TEventFamilyInfo &info : EventFamilies()) {
        // The family is captured by value because the opener outlives this loop, while frmMain is
        // read at each opening. The unnamed int is ignored.
        SetEditorOpener(info.Family, [family = info.Family](const QString &caseNumber, int id, int,
                                                            const QString &typeText,
                                                            bool viewOnly) {
            return OpenFamilyEditor(family, frmMain, caseNumber, id, typeText, viewOnly);
        });
    }
}

bool StartRendak()
{
    QCoreApplication::setApplicationName(QLatin1String(ApplicationTitle));
    QGuiApplication::setApplicationDisplayName(QLatin1String(ApplicationTitle));

    // Tells the catch block which form was being made, so it has to be set before each make.
    const char *current = "frmMain";
    try {
        // The main window's creation reads the settings and makes the work folder.
        make(frmMain);
        report(0, "frmMain");
        current = "frmKCommon";
        make(frmKCommon);
        report(0, current);
        current = "frmKSendEmail";
        make(frmKSendEmail);
        report(0, current);
        current = "frmTypeEmail";
        make(frmTypeEmail);
        report(0, current);
        current = "frmCommonTrn";
        make(frmCommonTrn);
        report(0, current);

        current = "frmSplash";
        frmSplash = new TfrmSplash;
        frmSplash->show();
        // The event loop is not running yet, so the splash is painted directly instead of waiting
        // for a paint event.
        frmSplash->repaint();
        frmSplash->ProgressBar1->setValue(1);
        report(1, current);

        for (const Step &step : splashSteps()) {
            current = step.instance;
            if (step.create)
                step.create();
            // frmFindUser has position 0, so the bar stays at 36 from the step before it, and 36
            // is also what the observer gets; frmAssets then moves it to 37.
            if (step.position > 0)
                frmSplash->ProgressBar1->setValue(step.position);
            // Painted at once, without running the event loop early.
            frmSplash->ProgressBar1->repaint();
            report(frmSplash->ProgressBar1->value(), step.instance);
        }
    } catch (const std::exception &e) {
        // A failure ends the remaining steps, but the forms already made stay in the list for
        // EndRendak to free. The name falls back to "a form" because current is null during a
        // progress-only step.
        Platform::showMessage(
            Platform::MessageKind::Error, QLatin1String(ApplicationTitle),
            QStringLiteral("The program could not start: %1 could not be made.\n%2")
                .arg(QString::fromLatin1(current ? current : "a form"),
                     QString::fromUtf8(e.what())));
        Platform::requestTermination();
    }
    // Reached after success and failure alike; the pointer is still null if the failure came
    // before the splash. deleteLater leaves the deletion to the event loop, so the pointer is
    // cleared here at once.
    if (frmSplash) {
        frmSplash->hide();
        frmSplash->deleteLater();
        frmSplash = nullptr;
    }
    // Catches both the failure above and a form that asked for termination without throwing.
    if (Platform::terminationRequested())
        return false;
    RegisterEditorOpeners();
    Platform::maximize(frmMain);
    frmMain->show();
    return true;
}

void EndRendak()
{
    // The newest form goes first, so the main window, made first, is freed last. Each shared
    // pointer is cleared only after its object's destructor has finished.
    while (!created.empty()) {
        const Made made = created.back();
        created.pop_back();
        delete made.object;
        made.forget();
    }
    // The shared data goes after the forms, so that it still exists while their destructors run.
    // Setting the pointers to null makes a second call harmless.
    delete IniSettings;
    IniSettings = nullptr;
    delete GlobalParams;
    GlobalParams = nullptr;
    delete DataWrapper;
    DataWrapper = nullptr;
    SharedBlobStream.clear();
}

int RunRendak(int &argc, char **argv)
{
    QApplication app(argc, argv);
    Platform::MessageBoxHandler boxes;
    // Set before StartRendak so that its error message already has a handler to show it.
    Platform::setMessageHandler(&boxes);
    Platform::installBusyPointer();
    // The exit code when start-up fails or termination is requested before the event loop starts.
    int rc = 1;
    if (StartRendak() && !Platform::terminationRequested()) {
        // For start-up timing: end as soon as the main window is up, before
        // its first activation reaches the database.
        if (qEnvironmentVariableIsSet("RENDAK_QUIT_AFTER_START")) {
            frmMain->AutoActivate = false;
            // A quit called before exec would have no effect; the zero timer delivers it once the
            // loop is running.
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
        rc = app.exec();
    }
    // Also needed after a failed start, to free the forms made before the failure. It must run
    // while app still exists, since widgets may not outlive the application object.
    EndRendak();
    // boxes is local to this function, so the handler must not stay registered after it returns.
    Platform::setMessageHandler(nullptr);
    Platform::setBusyHandler(nullptr);
    return rc;
}
