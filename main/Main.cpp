/*
 * Runs the main window: the front screen with its coloured panels, the capture pages and the event
 * list tab. The constructor builds the widgets and then calls FormCreate, which prepares folders,
 * settings and the grid. The first activation connects to the database, reads badge and
 * parameters, fills the front screen and gets the user in. From there a panel opens the capture
 * pages of one event family or the event list, and a finished capture leads back to the front
 * screen. The capture pages are built on first demand, so code that can run earlier tests
 * CapturePages first.
 */
#include "main/Main.h"

#include "forms/base/Help.h"
#include "forms/base/StandInForms.h"
#include "main/CapturePages.h"
#include "main/FrontPanel.h"
#include "services/Lookups.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "forms/base/kLogon.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/gui/colours.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/standardicon.h"
#include "reports/ConsFilter.h"
#include "services/Commontrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <pwd.h>
#include <unistd.h>

TfrmMain *frmMain = nullptr;

QStringList EventListHeadings()
{
    // The order fixes the column numbers, counted from 0: "Case Number" is 0 and "Rating Status"
    // is 13, the cell that FillRatingStatus writes. A heading put in between would shift that
    // number.
    return {
        QStringLiteral("Case Number"), QStringLiteral("Tp"),           QStringLiteral("Status"),
        QStringLiteral("In / Ex"),     QStringLiteral("Part No"),      QStringLiteral("Part Desc"),
        QStringLiteral("Complainant"), QStringLiteral("Event Date"),   QStringLiteral("Company"),
        QStringLiteral("Problem"),     QStringLiteral("Hold-up"),      QStringLiteral("Person"),
        QStringLiteral("Rating"),      QStringLiteral("Rating Status")};
}

namespace {

// A folder can be written when a small file can be made in it and removed again.
bool writeTest(const QString &folder, const QString &name, const QString &line)
{
    QFile f(folder + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    // The temporary stream is destroyed at the end of this statement and hands its text to the
    // file then. So the text is there before close, and a write that fails, as on a full disk,
    // shows in the error tested below.
    QTextStream(&f) << line << '\n';
    f.close();
    const bool ok = f.error() == QFileDevice::NoError;
    // The removal stands first in the condition, so the test file is taken away even when writing
    // it failed.
    return QFile::remove(folder + name) && ok;
}

// The user's login name, for a folder name of the user's own.
QString loginName()
{
    // An account without a passwd entry gets its numeric user id instead, so there is still a name
    // that differs from user to user.
    if (const passwd *entry = getpwuid(geteuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(geteuid());
}

// A folder anybody may create entries in, such as /tmp.
bool sharedFolder(const QString &folder)
{
    return QFileInfo(folder).permissions().testFlag(QFileDevice::WriteOther);
}

// Makes folder readable by its owner only (0700): created so, or narrowed
// when it is there already. False when it cannot be made or belongs to
// somebody else.
bool makePrivateFolder(QString folder)
{
    // Trailing slashes are cut first: with one at the end, a symbolic link would be followed to
    // its target and the isSymLink test below would miss it. The root "/" is left as it is.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                               QFileDevice::WriteUser | QFileDevice::ExeUser;
    const QFileInfo info(folder);
    // A link whose target is missing also counts as not existing here. The mkdir then fails on the
    // name that is taken, and the answer is false, as for other folders that cannot be made.
    if (!info.exists())
        return QDir().mkdir(folder, ownerOnly);
    // A link is refused even when its target belongs to the user, since the permissions set below
    // would go to the target.
    if (!info.isDir() || info.isSymLink() || info.ownerId() != geteuid())
        return false;
    return QFile::setPermissions(folder, ownerOnly);
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    // ReadBadge cuts the first four characters off this title and puts the badge name there, so a
    // change to the first word must keep to that length or be made there too.
    setWindowTitle(QStringLiteral("KAVI Orvane   Module for Rendak Version 3      220209"));
    setWindowFlags(Qt::Window);

    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QFrame(ClientArea());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *top = new QHBoxLayout(Panel2);
    cmdHelp = new QToolButton(Panel2);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(Platform::standardIcon(style(), QStyle::SP_DialogHelpButton));
    cmdHelp->setToolTip(QStringLiteral("Click on the help icon to activate the help pointer. Click "
                                       "anywhere on the action bar to view help"));
    top->addWidget(cmdHelp);
    top->addStretch(1);
    ExitButton = new QToolButton(Panel2);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setIcon(Platform::standardIcon(style(), QStyle::SP_DialogCloseButton));
    ExitButton->setToolTip(QStringLiteral("Close Me"));
    connect(ExitButton, &QToolButton::clicked, this, &TfrmMain::ExitButtonClick);
    // An exception must not travel through Qt's event loop, so the handler runs inside guarded.
    connect(cmdHelp, &QToolButton::clicked, this,
            [this] { Platform::guarded([this] { cmdHelpClick(); }); });
    top->addWidget(ExitButton);
    layout->addWidget(Panel2);

    pgMain = new QTabWidget(ClientArea());
    pgMain->setObjectName(QStringLiteral("pgMain"));
    TabNewInsident = new QWidget;
    TabNewInsident->setObjectName(QStringLiteral("TabNewInsident"));
    TabAmendInsident = new QWidget;
    TabAmendInsident->setObjectName(QStringLiteral("TabAmendInsident"));
    tsMain = new QWidget;
    tsMain->setObjectName(QStringLiteral("tsMain"));
    pgMain->addTab(TabNewInsident, QStringLiteral("Capture New Event"));
    pgMain->addTab(TabAmendInsident, QStringLiteral("Action Event"));
    pgMain->addTab(tsMain, QStringLiteral("Main Screen"));
    layout->addWidget(pgMain, 1);

    Memo1 = new QPlainTextEdit(TabNewInsident);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    auto *captureLayout = new QVBoxLayout(TabNewInsident);
    Panel3 = new QFrame(TabNewInsident);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setAutoFillBackground(true);
    Panel8 = new QFrame(TabNewInsident);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    Panel8->setAutoFillBackground(true);
    captureLayout->addWidget(Panel3);
    // This stretch is item 1 of the layout, and Pages() takes out item 1. A widget added above it
    // would shift the number and be taken out instead.
    captureLayout->addStretch(1); // the capture pages' place until they are built
    captureLayout->addWidget(Panel8);

    BuildEventListTab();

    pMainTop = new QFrame(tsMain);
    pMainTop->setObjectName(QStringLiteral("pMainTop"));
    auto *front = new QGridLayout(pMainTop);
    iMain = new QLabel(pMainTop);
    iMain->setObjectName(QStringLiteral("iMain"));
    // The picture spans rows 0 to 6, the seven rows that the family panels fill in column 1.
    front->addWidget(iMain, 0, 0, 7, 1);
    const QColor family(255, 220, 170), action(255, 180, 100), update(255, 255, 200);
    // Makes one panel, puts it in the grid and ties its click to a member function. For example, a
    // click on PanelFront2 runs PanelFront2Click, which ends on the capture tab, and the keyboard
    // then goes to that tab's first field. Name, caption and hint pass through QLatin1String, so
    // they must be Latin-1 text.
    auto panel = [&](const char *name, const char *caption, const QColor &colour, const char *hint,
                     int row, int column, void (TfrmMain::*handler)()) {
        auto *p = new TFrontPanel(QLatin1String(name), QLatin1String(caption), colour, pMainTop);
        if (hint)
            p->setToolTip(QLatin1String(hint));
        front->addWidget(p, row, column);
        connect(p, &TFrontPanel::Clicked, this, [this, handler] {
            Platform::guarded([this, handler] { (this->*handler)(); });
            // The panel that had the keyboard is gone with the front screen:
            // the page it opened takes it in its first field.
            if (pgMain->currentWidget() != tsMain)
                Platform::keyboardToFirstField(pgMain->currentWidget());
        });
        return p;
    };
    PanelFront1 =
        panel("PanelFront1", "Audit Finding", family, "Use this for audit observations or findings",
              0, 1, &TfrmMain::PanelFront1Click);
    PanelFront2 = panel("PanelFront2", "Injuries", family,
                        "Use this for first aid, disabling and non disabling injuries", 1, 1,
                        &TfrmMain::PanelFront2Click);
    PanelFront3 = panel("PanelFront3", "Complaint", family,
                        "Use this for internal /external customer complaints or general complaints "
                        "routed via the 'other' option",
                        2, 1, &TfrmMain::PanelFront3Click);
    PanelFront4 = panel("PanelFront4", "Near-miss", family,
                        "Use this for proactive identification of potential problems", 3, 1,
                        &TfrmMain::PanelFront4Click);
    PanelFront5 = panel("PanelFront5", "Damage", family,
                        "Use this for damage to motor vehicle, environment or property", 4, 1,
                        &TfrmMain::PanelFront5Click);
    PanelFront6 =
        panel("PanelFront6", "Theft / Loss", family,
              "Use this for cases reported to the police including stolen or lost property", 5, 1,
              &TfrmMain::PanelFront6Click);
    PanelFront11 = panel("PanelFront11", "Maintenance", family, "Maintenance", 6, 1,
                         &TfrmMain::PanelFront11Click);
    PanelFront7 =
        panel("PanelFront7", "Print Template", action, nullptr, 0, 2, &TfrmMain::PanelFront7Click);
    PanelFront8 =
        panel("PanelFront8", "View events", action, nullptr, 1, 2, &TfrmMain::PanelFront8Click);
    // Its caption continues that of the panel above, "View events" and "taken by user", so both
    // run the same handler.
    Panel12 = panel("Panel12", "taken by user", action, nullptr, 2, 2, &TfrmMain::PanelFront8Click);
    PanelFront10 =
        panel("PanelFront10", "Reports", action, nullptr, 3, 2, &TfrmMain::PanelFront10Click);
    PanelFront9 =
        panel("PanelFront9", "Update Menu", update, nullptr, 4, 2, &TfrmMain::PanelFront9Click);
    // The panels stand where the window's height puts them; the bottom strip spans the page.
    auto *mainLayout = new QVBoxLayout(tsMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the strip to the bottom. pMainTop is deliberately not in this layout,
    // because PlaceMainTop moves it by hand and a layout would move it back.
    mainLayout->addStretch(1);
    pMainBottom = new QFrame(tsMain);
    pMainBottom->setObjectName(QStringLiteral("pMainBottom"));
    pMainBottom->setAutoFillBackground(true);
    pMainBottom->setFixedHeight(40);
    mainLayout->addWidget(pMainBottom);

    // Argument 0 is the program itself and is dropped; ReadCommandLine goes through the rest at
    // the first activation.
    CommandLine = QCoreApplication::arguments().mid(1);

    // This comes last because FormCreate already works on the finished widgets: it hides tabs,
    // unticks CheckShowDeleted, places pMainTop and sets up InsidentGrid.
    FormCreate();
}

// Builds the capture pages on the first call and hands out the same object afterwards. What
// happened before they existed is caught up at the end: the taken-by fields get the setting kept
// in TakenByReadOnly, and the pages are reset if the front screen has been shown already.
TCapturePages *TfrmMain::Pages()
{
    if (CapturePages)
        return CapturePages;
    // The constructor gave this tab a QVBoxLayout, which is what makes the cast valid; another
    // kind of layout there needs a change here.
    auto *captureLayout = static_cast<QVBoxLayout *>(TabNewInsident->layout());
    auto *pages = new TCapturePages(TabNewInsident);
    pages->setObjectName(QStringLiteral("CapturePages"));
    // In place of the stretch between the two panels.
    delete captureLayout->takeAt(1);
    captureLayout->insertWidget(1, pages, 1);
    InstallCaptureHelpers(pages);
    InstallComplaintCapture(pages);
    InstallIncidentCapture(pages);
    InstallTheftCapture(pages);
    InstallAuditCapture(pages);
    InstallMaintenanceCapture(pages);
    connect(pages, &TCapturePages::Captured, this, &TfrmMain::AfterCapture);
    EditComTakenBy = pages->Control<QLineEdit>("EditComTakenBy");
    EditMaintTakenBy = pages->Control<QLineEdit>("EditMaintTakenBy");
    EditInsTakenBy = pages->Control<QLineEdit>("EditInsTakenBy");
    EditTheftTakenBy = pages->Control<QLineEdit>("EditTheftTakenBy");
    // Set after the four taken-by fields are found and before the calls below. SetTakenBy returns
    // early while CapturePages is null and otherwise uses all four fields, and ResetCapturePages
    // works through CapturePages throughout.
    CapturePages = pages;
    SetTakenBy(TakenByReadOnly);
    if (FrontScreenShown)
        ResetCapturePages();
    return CapturePages;
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

// Brings the window to its state before any logon: no filters, both work tabs hidden, the main
// screen in front. It also sets FirstActivation and LogonPending, which FormActivate and
// ActivateSteps read to decide whether the start-up steps and the logon window are still due.
void TfrmMain::FormCreate()
{
    TfrmKBase::FormCreate();
    // The data wrapper and the scratch stream exist before anything reaches the database.
    if (!DataWrapper)
        DataWrapper = new TKAVIDataWrapper;
    SharedBlobStream.clear();

    // The result is either a folder that passed a write test, with "/" at its end, or empty.
    // MakeWorkFolder below accepts both.
    EnvTempFolder = FindTempFolder(QProcess::systemEnvironment());
    LocalSqlSetting = qEnvironmentVariable("LOCALSQL");

    FilterModeAll = true;
    FilterModeZone = false;
    FilterModeZoneSite = false;
    FilterZone.clear();
    FilterSite.clear();
    CheckShowDeleted->setChecked(false);
    EventTypeFilter = 0;

    // The tabs are hidden and not removed, so indexOf still finds them when a panel shows them
    // again.
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    pgMain->setCurrentWidget(tsMain);
    PlaceMainTop();

    IniFileName = QStringLiteral("./KAVI.INI");
    delete IniSettings;
    IniSettings = new CIni;

    LogonPending = true;
    FirstActivation = true;

    // Needs EnvTempFolder from above. The result ends in "/", and the spelling paths below are
    // joined to it without adding one.
    WorkFolder = MakeWorkFolder(EnvTempFolder);

    SpellDictionaryFolders = {IniSettings->DictionaryPath,
                              WorkFolder + QStringLiteral("KDictionary/")};
    const QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
    // With USER unset, this is KDictionary/user_sp.adl in the work folder.
    SpellLearningFile =
        WorkFolder + QStringLiteral("KDictionary/") + user + QStringLiteral("_sp.adl");

    SetUpEventGrid(InsidentGrid);
}

// The pointer is set to null after the delete, so a main window created later makes itself a new
// wrapper in FormCreate and does not find a dangling one.
void TfrmMain::FormDestroy()
{
    // The data wrapper lives as long as the main window.
    delete DataWrapper;
    DataWrapper = nullptr;
    SharedBlobStream.clear();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    TfrmKBase::resizeEvent(event);
    PlaceMainTop();
}

// Sizes and places the block of panels, which no layout looks after. A client area 600 or more
// pixels high gets the block at 200,100; at 599 it moves up to 5,1 so that more of the panels fit.
// Raising it keeps it above the other widgets of the main screen.
void TfrmMain::PlaceMainTop()
{
    pMainTop->adjustSize();
    pMainTop->raise();
    if (ClientArea()->height() >= 600)
        pMainTop->move(200, 100);
    else
        pMainTop->move(5, 1);
}

QString TfrmMain::FindTempFolder(const QStringList &environment)
{
    // The last "TEMP=" entry wins (exact letter case); then TMPDIR, then the
    // system's temporary folder. A variable naming a folder that is missing
    // or cannot be written counts as unset.
    auto last = [&environment](const QString &prefix) -> std::optional<QString> {
        // With "TEMP=/a" and later "TEMP=/b" the value ends up as "/b"; an entry "temp=/c" is
        // passed over. No matching entry leaves the optional empty, and the search goes on with
        // the next name.
        std::optional<QString> value;
        for (const QString &entry : environment) {
            if (entry.startsWith(prefix))
                value = entry.mid(prefix.size());
        }
        return value;
    };
    auto usable = [](const QString &value) -> QString {
        QString folder = Platform::toSlashes(value);
        if (folder.isEmpty())
            return QString();
        // Brings the end of the path to exactly one slash: "/tmp//" is cut to "/tmp/", and "/tmp"
        // gets its slash in the step below. Callers join file names directly to the result.
        while (folder.size() > 1 && folder.endsWith(QLatin1String("//")))
            folder.chop(1);
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        return writeTest(folder, QStringLiteral("tmp.TXT"), value) ? folder : QString();
    };
    for (const QString &prefix : {QStringLiteral("TEMP="), QStringLiteral("TMPDIR=")}) {
        if (const auto value = last(prefix)) {
            const QString folder = usable(*value);
            if (!folder.isEmpty())
                return folder;
        }
    }
    // This too can be empty, when not even the system's folder takes the test file; MakeWorkFolder
    // then starts from the home folder.
    return usable(QDir::tempPath());
}

// Finds a base folder that passes the write test, makes the private work folder in it with its two
// subfolders, and returns the work folder's path with "/" at the end. An empty argument means the
// home folder.
QString TfrmMain::MakeWorkFolder(const QString &envTempFolder)
{
    QString folder = envTempFolder.isEmpty() ? Platform::homeFolder() : envTempFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!writeTest(folder, QStringLiteral("TESTTEMP.TXT"), QStringLiteral("TEST"))) {
        folder = Platform::homeFolder();
        // The home folder is the last choice. If it fails the test as well, the user is told, and
        // the steps below still go on with it.
        if (!writeTest(folder, QStringLiteral("TESTTEMP.TXT"), QStringLiteral("TEST")))
            Platform::showMessage(Platform::MessageKind::Information,
                                  QCoreApplication::applicationName(),
                                  QStringLiteral("Temporary Directory is INVALID"));
    }
    // The folder is the user's own: nobody else reads the copies in it. In a
    // folder every user shares, its name carries the user's name, so that
    // each user has one.
    const QString base = folder;
    folder += QStringLiteral("RendakV2");
    // For a login name op1, the folder in /tmp becomes /tmp/RendakV2-op1/. In a base folder that
    // others cannot write to, the plain name RendakV2/ is enough.
    if (sharedFolder(base))
        folder += QLatin1Char('-') + loginName();
    folder += QLatin1Char('/');
    // The name may be taken by somebody else's folder or by a link, which makePrivateFolder
    // refuses; the work folder then moves to the home folder. If the home folder was the base
    // already, there is no other place to try.
    if (!makePrivateFolder(folder) && base != Platform::homeFolder()) {
        folder = Platform::homeFolder() + QStringLiteral("RendakV2/");
        makePrivateFolder(folder);
    }
    // The subfolders come after their parent is settled, because mkdir makes one level only and
    // does not create missing parents.
    makePrivateFolder(folder + QStringLiteral("TMPDOC_files/"));
    makePrivateFolder(folder + QStringLiteral("KDictionary/"));
    return folder;
}

// Closes the window only from the main screen; on another tab the same button just leads back
// there.
void TfrmMain::ExitButtonClick()
{
    if (pgMain->currentWidget() == tsMain)
        close();
    else
        pgMain->setCurrentWidget(tsMain);
}

// ---------------------------------------------------------------------------
// The first activation.

void TfrmMain::FormShow()
{
    TfrmKBase::FormShow();
    EventTypeFilter = 0;
    // The database is reached from the first activation on.
    if (!FirstActivation)
        Platform::guarded([this] { FrontScreenShow(); });
}

void TfrmMain::showEvent(QShowEvent *event)
{
    TfrmKBase::showEvent(event);
    // Where no window manager activates the window, the first activation
    // still runs once the message loop does.
    if (AutoActivate && FirstActivation && !event->spontaneous())
        QTimer::singleShot(0, this, [this] {
            // Both conditions are tested again, since the window may have been hidden before the
            // timer fires. If a real activation came first, FormActivate finds FirstActivation
            // cleared and does nothing.
            if (AutoActivate && isVisible())
                FormActivate();
        });
}

void TfrmMain::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    if (AutoActivate && event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmMain::FormActivate()
{
    if (!FirstActivation)
        return;
    // Cleared before the steps run. The logon and message windows take the activation away and
    // give it back, and each return would otherwise start the steps again from the beginning.
    FirstActivation = false;
    // A failing step ends the activation with its error; nobody logs on.
    Platform::guarded([this] { ActivateSteps(); });
}

// The start-up in its fixed order: connections, badge, parameters, front screen, colours, then the
// logon or the data capturer mode. The parameters come before the front screen and the colours
// because both read GlobalParams. A failure in the connection, the badge or the parameters returns
// early, so the later steps can count on all three.
void TfrmMain::ActivateSteps()
{
    SetShortDateFormatYMD();
    EditCaseNumber->clear();
    FilterDateFrom->setDateTime(Platform::Clock::now());
    FilterDateTo->setDateTime(Platform::Clock::now());

    // Each of the five opens on its first statement, so a workstation holds
    // only the connections its work needs; the general one opens now, so a
    // database out of reach is told at once.
    for (int i : {0, 1, 2, 3, 6})
        DataWrapper->Connections[i]->Configure(IniSettings->DBtype, IniSettings->Host,
                                               IniSettings->Database, IniSettings->User);
    try {
        DataWrapper->Connections[0]->Connect();
    } catch (const std::exception &e) {
        // Without its database the program has nothing to show: it ends,
        // as it does when the parameters cannot be read.
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              QString::fromUtf8(e.what()), Platform::detailsOf(e));
        Platform::requestTermination();
        close();
        return;
    }

    // False covers an error from the database as well as a badge picture that does not load. The
    // window stays open with its main screen disabled, and the logon is not reached.
    if (!ReadBadge()) {
        Platform::showMessage(
            Platform::MessageKind::Error, QCoreApplication::applicationName(),
            QStringLiteral("Your database has not yet been converted. Please contact Kavi."));
        tsMain->setEnabled(false);
        return;
    }

    if (!LoadGlobalParams()) {
        // Nobody may log on without the parameters: the program ends.
        close();
        return;
    }

    // FormShow leaves this call out while FirstActivation is set, as the connections were not
    // configured then. So the first filling of the front screen happens here.
    FrontScreenShow();
    const auto paint = [](QWidget *w, const QColor &c) { Platform::setBackground(w, c); };
    const QColor blue = PaletteColor(QStringLiteral("BLUE"), GlobalParams->ColBlue);
    const QColor red = PaletteColor(QStringLiteral("RED"), GlobalParams->ColRed);
    paint(pActionEvent, blue);
    paint(pMainBottom, blue);
    paint(Panel3, red);
    paint(Panel8, red);

    // Must run before the mode is tested: it sets CaptureMode and CommandLineUserId, and these
    // choose between the user id from the command line, the logon window and the data capturer
    // mode.
    ReadCommandLine();
    if (CaptureMode != QLatin1String("DC")) {
        pgMain->setTabText(pgMain->indexOf(TabAmendInsident), QStringLiteral("Action Event"));
        pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
        PanelFront9->show();
        gbStatus->show();
        if (!CommandLineUserId.isEmpty()) {
            LogOnFromCommandLine();
        } else if (LogonPending) {
            // The outcome is read from LoggedOn once the call returns. LogonPending is cleared
            // either way, and a user who did not get in has the window closed.
            ShowLogon(this, 2);
            LogonPending = false;
            repaint();
            if (LoggedOn) {
                Platform::showMessage(Platform::MessageKind::Information,
                                      QCoreApplication::applicationName(),
                                      QStringLiteral("Greetings, ") + DisplayName +
                                          QStringLiteral(", Welcome to the Rendak Module"));
                LoggedOnSetUp();
            } else {
                close();
            }
        }
    } else {
        DataCapturerMode();
    }
    RadioComplaintClick();
}

// Reads whether the module carries a badge and, if so, takes over its name and picture. The answer
// is true as well when badging is off, when M_BADGE has no row and when the picture file is
// missing. It is false when a picture file is there but cannot be loaded, or when a step throws a
// standard exception.
bool TfrmMain::ReadBadge()
{
    try {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        if (q.FirstString(QStringLiteral("SELECT BADGING FROM M_MODULE_V4")) ==
            QLatin1String("Y")) {
            BadgingOn = true;
            q.SetSQLText(QStringLiteral("SELECT * FROM M_BADGE "));
            q.PrepareParams();
            q.Execute();
            if (q.Fetch()) {
                // Columns are fetched by number, counted from 1. With SELECT * these numbers
                // follow the table's own column order, so a column inserted before the third would
                // shift them. The same holds for the other SELECT * statements here.
                BadgeName = q.ColumnString(1);
                BadgePictureFile = q.ColumnString(3);
                const QString file =
                    Platform::findCaseInsensitive(IniSettings->Badgepath, BadgePictureFile);
                if (!BadgePictureFile.isEmpty() && QFileInfo(file).isFile()) {
                    const QPixmap picture(file);
                    if (picture.isNull())
                        return false;
                    iMain->setPixmap(picture);
                }
            }
            // The badge name replaces the first four characters of the title, and the rest stays
            // from the blank onwards. This counts on the title being the constructor's; on a title
            // changed already it would cut into the badge name.
            if (!BadgeName.isEmpty())
                setWindowTitle(BadgeName + windowTitle().mid(4));
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Picks two switches out of the arguments, in exact letter case and anywhere within an argument,
// so one argument may carry both. If several arguments name a user id, the last one counts. The
// user id is cleared first, while CaptureMode keeps its value when its switch is absent.
void TfrmMain::ReadCommandLine()
{
    CommandLineUserId.clear();
    for (const QString &argument : CommandLine) {
        if (argument.contains(QLatin1String("/DATACAPTURER")))
            CaptureMode = QStringLiteral("DC");
        if (argument.contains(QLatin1String("/USERID="))) {
            const int eq = argument.indexOf(QLatin1Char('='));
            // "/USERID=AB12" gives "AB12": the cut is made after the first "=" of the argument,
            // and at most 20 characters are kept.
            CommandLineUserId = argument.mid(eq + 1).left(20);
        }
    }
}

void TfrmMain::LogOnFromCommandLine()
{
    UserCode = CommandLineUserId;
    try {
        BaseStatusBar->SetPanelText(0, UserCode);
        // This is still the level from before the query; LoggedOnSetUp shows the one read from the
        // user's row.
        BaseStatusBar->SetPanelText(1, QString::number(SecurityLevel));
        BaseStatusBar->SetPanelText(2, QStringLiteral("Logging on to database..."));
        // repaint draws at once. An update would wait for the event loop, which does not run while
        // the statement does, and the text would show too late.
        repaint();
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT ThePassword,DisplayName,SecLvl FROM K_USER_V4"));
        q.SetSQLText(q.GetSQLText() + QStringLiteral(" WHERE TheUserid = ?"));
        q.PrepareParams();
        q.BindString(1, UserCode);
        q.Execute();
        BaseStatusBar->SetPanelText(2, QStringLiteral("Validating data..."));
        repaint();
        if (!q.Fetch())
            return; // an unknown code logs nobody on, without a word
        // The numbers follow the SELECT above, counted from 1: column 2 is DisplayName and column
        // 3 is SecLvl.
        DisplayName = q.ColumnString(2);
        SecurityLevel = q.ColumnInteger(3);
        LoggedOn = true;
    } catch (const std::exception &) {
        return;
    }
    const QString module = BadgingOn ? BadgeName : QStringLiteral("KAVI");
    Platform::showMessage(Platform::MessageKind::Information, QCoreApplication::applicationName(),
                          QStringLiteral("Greetings, ") + DisplayName +
                              QStringLiteral(", Welcome to the ") + module +
                              QStringLiteral(" Module for Rendak"));
    // LoggedOnSetUp hides both work tabs and goes to the main screen, so the event list can be
    // opened only after it. It also sets the filter controls, which is why RefreshEvents comes
    // last.
    LoggedOnSetUp();
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), true);
    pgMain->setCurrentWidget(TabAmendInsident);
    RefreshEvents();
}

QString TfrmMain::ReadyText() const
{
    return BadgingOn ? BadgeName + QStringLiteral(" Rendak Module Ready!")
                     : QStringLiteral("KAVI Rendak Module Ready!");
}

// Puts the present user code into the four taken-by fields and locks or opens them. Without
// capture pages only the setting is kept, and Pages() calls this again with it once the fields
// exist. UserCode must be set before the call, as the fields are filled from it at that moment.
void TfrmMain::SetTakenBy(bool readOnly)
{
    TakenByReadOnly = readOnly;
    if (!CapturePages)
        return;
    for (QLineEdit *edit : {EditComTakenBy, EditMaintTakenBy, EditInsTakenBy, EditTheftTakenBy}) {
        edit->setText(UserCode);
        edit->setReadOnly(readOnly);
    }
}

// Brings window, status bar and filters to their state for the user who has just come in. UserCode
// and SecurityLevel must be set by then, and GlobalParams must be loaded, because it is read here
// without a null test; ActivateSteps loads it before any logon.
void TfrmMain::LoggedOnSetUp()
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    pgMain->setCurrentWidget(tsMain);
    if (frmKCommon) {
        frmKCommon->StatusUserCode = UserCode;
        frmKCommon->StatusLevel = SecurityLevel;
    }
    BaseStatusBar->SetPanelText(0, UserCode);
    BaseStatusBar->SetPanelText(1, QString::number(SecurityLevel));
    BaseStatusBar->SetPanelText(2, ReadyText());
    SetTakenBy(true);
    SubTypeFilterAll = true;
    CheckShowDeleted->setChecked(false);
    // Level 1 alone gets the delete button. The choice between users is shown to level 1 and,
    // where RDVIEWALLFlag is set, to the other levels too. The starting choice still differs:
    // level 1 begins with all users, the others with Level1Current.
    DeleteButton->setVisible(SecurityLevel == 1);
    gbLevel1User->setVisible(SecurityLevel == 1 || GlobalParams->RDVIEWALLFlag);
    if (SecurityLevel == 1)
        Level1All->setChecked(true);
    else
        Level1Current->setChecked(true);
}

// Sets up a session without the logon window: the user code comes from the command line, the level
// is fixed at 10 and the Update Menu panel is hidden.
void TfrmMain::DataCapturerMode()
{
    if (CommandLineUserId.isEmpty())
        CommandLineUserId = QStringLiteral("Unknown");
    QString code = CommandLineUserId;
    // Both switches may stand in one argument. From "/USERID=AB12/DATACAPTURER" ReadCommandLine
    // keeps "AB12/DATACAPTURER", and the cut at the slash leaves "AB12".
    const int slash = code.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        code = code.left(slash);
    UserCode = code.trimmed();
    SecurityLevel = 10;
    if (frmKCommon) {
        frmKCommon->StatusUserCode = UserCode;
        frmKCommon->StatusLevel = SecurityLevel;
    }
    BaseStatusBar->SetPanelText(0, UserCode.isEmpty() ? QStringLiteral("Unknown Data Capture")
                                                      : UserCode);
    BaseStatusBar->SetPanelText(1, QStringLiteral("10"));
    BaseStatusBar->SetPanelText(2, ReadyText());
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    pgMain->setCurrentWidget(tsMain);
    PanelFront9->hide();
    // An empty code leaves the taken-by fields open for typing. That happens with
    // "/USERID=/DATACAPTURER", where nothing stands before the slash. With no user id at all the
    // code is "Unknown", and the fields are read-only.
    SetTakenBy(!UserCode.isEmpty());
}

// ---------------------------------------------------------------------------
// The front screen, the capture page reset and the lookup lists.

namespace {

void setItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
    // A combo box selects its first item by itself when items are added to an empty one; this
    // takes that choice back. Callers that want a choice set it afterwards.
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

} // namespace

// Brings the front screen to its starting state from the database. It runs at the first
// activation, at later shows and after each capture. ResetCapturePages uses Queries[0] as well, so
// the M_RD_TYPES statement may start only when that call is done; otherwise its row would be lost.
void TfrmMain::FrontScreenShow()
{
    EventTypeFilter = 0;
    // Kept for Pages(): pages that exist are reset just below, and pages built later are reset as
    // they are made.
    FrontScreenShown = true;
    if (CapturePages)
        ResetCapturePages();
    FillFilterLists();

    // The families the module offers, and the near-miss name.
    NearMissRenamed = false;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM M_RD_TYPES "));
    q.PrepareParams();
    q.Execute();
    const bool row = q.Fetch();
    // Only an exact "Y" offers a family. If the table has no row, the answer is no for each column
    // and all the family panels are hidden.
    auto offered = [&](int column) { return row && q.ColumnString(column) == QLatin1String("Y"); };
    PanelFront1->setVisible(offered(1));
    PanelFront2->setVisible(offered(2));
    PanelFront3->setVisible(offered(3));
    PanelFront4->setVisible(offered(4));
    PanelFront5->setVisible(offered(5));
    PanelFront6->setVisible(offered(6));
    // Maintenance is read from column 8, because column 7 holds the switch for the near-miss name
    // tested below.
    PanelFront11->setVisible(offered(8));
    if (offered(7)) {
        NearMissRenamed = true;
        const QString synonym = GlobalParams ? GlobalParams->NearMissSynonymn : QString();
        Label45->setText(QStringLiteral("5. ") + synonym);
        PanelFront4->SetCaption(synonym);
    }
}

// Empties the capture pages for the next event and reads their lists again. CapturePages must be
// set; FrontScreenShow tests it, and Pages() calls this only after setting it.
void TfrmMain::ResetCapturePages()
{
    auto *pages = CapturePages->Control<QTabWidget>("PageControl1");
    // The pages are only hidden here; OpenCapture brings back those that the chosen family needs.
    for (const char *page : {"TabComplaint", "TabComplaint2", "TabMaintenance", "TabInsident",
                             "TabInsident2", "TabInsident3", "TabTheft"})
        pages->setTabVisible(pages->indexOf(CapturePages->Control<QWidget>(page)), false);
    CapturePages->Control<QRadioButton>("RadioComplaint")->setChecked(true);

    // The complaint's product fields, by the parameters.
    CapturePages->ShowProductFields(GlobalParams && GlobalParams->ShowRDPartsOnReportFlag);
    // The fields are emptied even where the lists cannot be read: the event
    // they held is stored, and must not be added again.
    try {
        FillCaptureLists();
    } catch (...) {
        CapturePages->ResetFields();
        throw;
    }
    CapturePages->ResetFields();

    QStringList systems;
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_CS"));
        q.PrepareParams();
        q.Execute();
        while (q.Fetch())
            systems << q.ColumnString(1) + QStringLiteral(" -- ") + q.ColumnString(2);
    }
    setItems(CapturePages->Control<QComboBox>("ComboSHREQ"), systems);
}

void TfrmMain::FillCaptureLists()
{
    QStringList ratings;
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_NOSA"));
        q.PrepareParams();
        q.Execute();
        QStringList clauses;
        while (q.Fetch())
            clauses << q.ColumnString(2) + QStringLiteral(" -- ") + q.ColumnString(3);
        setItems(CapturePages->Control<QComboBox>("EditClauseNumber"), clauses);

        // These four boxes are emptied before the remaining statements run, so an error further
        // down leaves them blank and not with the old lists. They are filled at the end.
        for (const char *name :
             {"cbLocation", "cbProductType", "cbProductCode", "cbComplaintClass"})
            setItems(CapturePages->Control<QComboBox>(name), {});

        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_EVENT_RATING ORDER BY RatingID "));
        q.PrepareParams();
        q.Execute();
        while (q.Fetch()) {
            // Ratings without a text are left out, so a position in the box need not agree with
            // RatingID.
            if (!q.ColumnString(2).isEmpty())
                ratings << q.ColumnString(2);
        }
    }
    // The table is read once, and the same list goes to all five families' rating boxes.
    for (const char *name : {"ComboComRating", "ComboInsRating", "ComboAuditRating",
                             "ComboTheftRating", "ComboMaintRating"})
        setItems(CapturePages->Control<QComboBox>(name), ratings);

    setItems(CapturePages->Control<QComboBox>("cbLocation"),
             Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_LOCATION"), 1));
    setItems(CapturePages->Control<QComboBox>("cbProductType"),
             Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_PRODUCTTYPE"), 1));
    setItems(CapturePages->Control<QComboBox>("cbProductCode"),
             Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_PRODUCTCODE"), 1));
    setItems(CapturePages->Control<QComboBox>("cbComplaintClass"),
             Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_COMPLAINTCLASS"), 1));
}

void TfrmMain::FillFilterLists()
{
    // Both boxes are emptied before the first look-up, so a failing statement leaves no outdated
    // entry to filter by.
    setItems(cbFilterLocation, {});
    setItems(cbFilterClassification, {});
    setItems(cbFilterClassification,
             QStringList{QStringLiteral("Select All")} +
                 Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_PROBLEMDESC"), 2));
    // setItems leaves nothing chosen, so item 0, "Select All", is chosen here. In the filter it
    // stands for an empty description, which adds no clause.
    cbFilterClassification->setCurrentIndex(0);
    setItems(cbFilterLocation,
             QStringList{QStringLiteral("Select All")} +
                 Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_LOCATION"), 2));
    cbFilterLocation->setCurrentIndex(0);
}

void TfrmMain::RadioComplaintClick()
{
    // The capture page helpers give the radio its behaviour; here it selects the complaint
    // family. Pages not built yet get it when they are.
    if (CapturePages)
        CapturePages->Control<QRadioButton>("RadioComplaint")->setChecked(true);
}

// Opens the capture tab for one event family: the radio is checked, the given pages are put in
// front and the rest are hidden. The active page should be one of those given, since the others
// are hidden by then. The capture tab and the event list tab take turns, so the latter is hidden
// here.
void TfrmMain::OpenCapture(const char *radio, const QList<QWidget *> &pages, QWidget *active)
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), true);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    pgMain->setCurrentWidget(TabNewInsident);
    // Checked before the pages are arranged, so that the loops below have the last word over what
    // the radio's own handlers show or hide.
    Ctl<QRadioButton>(radio)->setChecked(true);
    auto *capture = Ctl<QTabWidget>("PageControl1");
    for (int i = 0; i < capture->count(); ++i)
        capture->setTabVisible(i, false);
    // Shown pages come first, in the order given.
    for (int i = 0; i < pages.size(); ++i) {
        // The index is looked up anew in each round, because earlier moves shift the tabs. With
        // pages at 3 and 5, the first goes to 0; the second is still at 5 and goes to 1. The text
        // is saved before removeTab, which drops it with the tab but leaves the page widget alive.
        const int from = capture->indexOf(pages.at(i));
        const QString text = capture->tabText(from);
        capture->removeTab(from);
        capture->insertTab(i, pages.at(i), text);
        capture->setTabVisible(i, true);
    }
    capture->setCurrentWidget(active);
}

void TfrmMain::PanelFront1Click()
{
    OpenCapture("RadioAudit", {Ctl<QWidget>("TabAudit")}, Ctl<QWidget>("TabAudit"));
    // This box and PanelHide keep the state that the last opened family gave them, so each handler
    // that opens capture pages has to set both.
    Ctl<QWidget>("InjurySustainedBox")->hide();
    Ctl<QWidget>("PanelHide")->hide();
}

namespace {
const QStringList injuryTypes = {QStringLiteral("First Aid"),
                                 QStringLiteral("Non Disabling Injury"),
                                 QStringLiteral("Disabling Injury")};
}

// The common way into injuries, near-miss and damage, which share TabInsident as first page and
// differ in the second. The damage flag chooses which of the two add buttons is seen, so exactly
// one of them is shown, and also which radio starts checked. The type list is replaced each time,
// as damage uses other entries than the two injury kinds.
void TfrmMain::OpenIncidentPages(const char *radio, const char *secondPage, bool damage,
                                 bool typeShown, const QStringList &types,
                                 const QString &personGroup)
{
    OpenCapture(radio, {Ctl<QWidget>("TabInsident"), Ctl<QWidget>(secondPage)},
                Ctl<QWidget>("TabInsident"));
    // The inner tab widget keeps the sheet that was last in front, so a new event is put back on
    // TabSheet1.
    Ctl<QTabWidget>("PageControl2")->setCurrentWidget(Ctl<QWidget>("TabSheet1"));
    Ctl<QWidget>("Insident1AddButton")->setVisible(!damage);
    Ctl<QWidget>("Insident2AddButton")->setVisible(damage);
    Ctl<QWidget>("InjurySustainedBox")->setVisible(damage);
    if (damage)
        Ctl<QRadioButton>("RadioInjuryNo")->setChecked(true);
    else
        Ctl<QRadioButton>("RadioCeasedYes")->setChecked(true);
    auto *type = Ctl<QComboBox>("ComboInjuryType");
    type->setVisible(typeShown);
    Ctl<QWidget>("Label97")->setVisible(typeShown);
    type->clear();
    type->addItems(types);
    // The list has a current entry even while the box is hidden: near-miss passes injuryTypes with
    // typeShown false, and "First Aid" is then the current text.
    type->setCurrentIndex(0);
    Ctl<QWidget>("PanelHide")->setVisible(damage);
    Ctl<QGroupBox>("GroupBox5")->setTitle(personGroup);
}

void TfrmMain::PanelFront2Click()
{
    OpenIncidentPages("RadioInjuries", "TabInsident2", false, true, injuryTypes,
                      QStringLiteral("Details of injured person"));
}

void TfrmMain::PanelFront3Click()
{
    QList<QWidget *> pages{Ctl<QWidget>("TabComplaint")};
    // The parameter that controls the product fields in ResetCapturePages also decides on the
    // second page here, so both must go on using the same flag. Without loaded parameters the page
    // is left out.
    if (GlobalParams && GlobalParams->ShowRDPartsOnReportFlag)
        pages << Ctl<QWidget>("TabComplaint2");
    OpenCapture("RadioComplaint", pages, Ctl<QWidget>("TabComplaint"));
    Ctl<QWidget>("InjurySustainedBox")->hide();
    Ctl<QRadioButton>("RadioInternal")->setChecked(true);
    Ctl<QWidget>("PanelHide")->hide();
    // If the box is not editable, this has an effect only when the list holds exactly this text.
    // It runs after OpenCapture, so the pages are built and filled by then.
    Ctl<QComboBox>("ComboInEx")->setCurrentText(QStringLiteral("Customer"));
}

void TfrmMain::PanelFront4Click()
{
    OpenIncidentPages("RadioNearMiss", "TabNearMiss", false, false, injuryTypes,
                      QStringLiteral("Person experienced a near-miss"));
}

void TfrmMain::PanelFront5Click()
{
    OpenIncidentPages("RadioDamage", "TabInsident3", true, true,
                      {QStringLiteral("Environment"), QStringLiteral("Motor Vehicles"),
                       QStringLiteral("Property")},
                      QStringLiteral("Person reporting event"));
}

void TfrmMain::PanelFront6Click()
{
    OpenCapture("RadioTheft", {Ctl<QWidget>("TabTheft")}, Ctl<QWidget>("TabTheft"));
    Ctl<QWidget>("InjurySustainedBox")->hide();
    Ctl<QWidget>("PanelHide")->hide();
    Ctl<QComboBox>("ComboTheftLoss")->setCurrentText(QStringLiteral("Theft"));
}

void TfrmMain::PanelFront11Click()
{
    // Maintenance is opened with the complaint radio; what differs from PanelFront3Click is the
    // page shown.
    OpenCapture("RadioComplaint", {Ctl<QWidget>("TabMaintenance")}, Ctl<QWidget>("TabMaintenance"));
    Ctl<QWidget>("InjurySustainedBox")->hide();
    Ctl<QRadioButton>("RadioInternal")->setChecked(true);
    Ctl<QWidget>("PanelHide")->hide();
    Ctl<QComboBox>("ComboMaintInEx")->setCurrentText(QStringLiteral("General"));
}

void TfrmMain::PanelFront7Click()
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    PrintCaptureFormButtonClick();
}

void TfrmMain::PanelFront8Click()
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    EventsTakenButtonClick();
}

void TfrmMain::PanelFront9Click()
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), true);
    pgMain->setCurrentWidget(TabAmendInsident);
}

void TfrmMain::PanelFront10Click()
{
    ReportButtonClick();
}

void TfrmMain::cmdHelpClick()
{
    // Set before the help window opens, because exec comes back only when that window is closed.
    HelpFileName = QStringLiteral("1.TXT");
    if (frmHelp)
        frmHelp->exec();
}

// Runs when the capture pages report a finished capture. The refresh is guarded, so an error in
// reading the lists still lets the user return to the main screen.
void TfrmMain::AfterCapture()
{
    Platform::guarded([this] { FrontScreenShow(); });
    // The main screen is made current before the capture tab is hidden; hiding the current tab
    // would leave the choice of the next one to the tab widget.
    pgMain->setCurrentWidget(tsMain);
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
}
