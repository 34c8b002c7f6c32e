#include "main/Main.h"

#include "app/StandInForms.h"
#include "forms/base/Help.h"
#include "main/CaptureProtocol.h"
#include "main/CapturePages.h"
#include "main/EventListFilters.h"
#include "main/FrontPanel.h"
#include "services/DetermineType.h"
#include "services/Lookups.h"
#include "services/ZoneSiteSelect.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "forms/base/kLogon.h"
#include "platform/core/guard.h"
#include "services/Commontrn.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QProcess>
#include <QResizeEvent>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

TfrmMain *frmMain = nullptr;

QStringList EventListHeadings()
{
    return {QStringLiteral("Case Number"), QStringLiteral("Tp"),      QStringLiteral("Status"),
            QStringLiteral("In / Ex"),     QStringLiteral("Part No"), QStringLiteral("Part Desc"),
            QStringLiteral("Complainant"), QStringLiteral("Event Date"), QStringLiteral("Company"),
            QStringLiteral("Problem"),     QStringLiteral("Hold-up"), QStringLiteral("Person"),
            QStringLiteral("Rating"),      QStringLiteral("Rating Status")};
}

namespace {

// A folder can be written when a small file can be made in it and removed again.
bool writeTest(const QString &folder, const QString &name, const QString &line)
{
    QFile f(folder + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream(&f) << line << '\n';
    f.close();
    const bool ok = f.error() == QFileDevice::NoError;
    return QFile::remove(folder + name) && ok;
}

} // namespace

TfrmMain::TfrmMain(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("KAVI Orvane   Module for Rendak Version 3      220209"));
    setWindowFlags(Qt::Window);

    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    Panel2 = new QFrame(ClientArea());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *top = new QHBoxLayout(Panel2);
    cmdHelp = new QToolButton(Panel2);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdHelp->setToolTip(QStringLiteral("Click on the help icon to activate the help pointer. Click anywhere on the action bar to view help"));
    top->addWidget(cmdHelp);
    top->addStretch(1);
    ExitButton = new QToolButton(Panel2);
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    ExitButton->setToolTip(QStringLiteral("Close Me"));
    connect(ExitButton, &QToolButton::clicked, this, &TfrmMain::ExitButtonClick);
    connect(cmdHelp, &QToolButton::clicked, this, [this] { Platform::guarded([this] { cmdHelpClick(); }); });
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
    CapturePages = new TCapturePages(TabNewInsident);
    CapturePages->setObjectName(QStringLiteral("CapturePages"));
    captureLayout->addWidget(CapturePages, 1);
    InstallCaptureHelpers(CapturePages);
    InstallComplaintCapture(CapturePages);
    InstallIncidentCapture(CapturePages);
    InstallTheftCapture(CapturePages);
    InstallAuditCapture(CapturePages);
    InstallMaintenanceCapture(CapturePages);
    connect(CapturePages, &TCapturePages::Captured, this, &TfrmMain::AfterCapture);
    EditComTakenBy = CapturePages->Control<QLineEdit>("EditComTakenBy");
    EditMaintTakenBy = CapturePages->Control<QLineEdit>("EditMaintTakenBy");
    EditInsTakenBy = CapturePages->Control<QLineEdit>("EditInsTakenBy");
    EditTheftTakenBy = CapturePages->Control<QLineEdit>("EditTheftTakenBy");
    captureLayout->addWidget(Panel8);

    BuildEventListTab();

    pMainTop = new QFrame(tsMain);
    pMainTop->setObjectName(QStringLiteral("pMainTop"));
    auto *front = new QGridLayout(pMainTop);
    iMain = new QLabel(pMainTop);
    iMain->setObjectName(QStringLiteral("iMain"));
    front->addWidget(iMain, 0, 0, 7, 1);
    const QColor family(255, 220, 170), action(255, 180, 100), update(255, 255, 200);
    auto panel = [&](const char *name, const char *caption, const QColor &colour, const char *hint,
                     int row, int column, void (TfrmMain::*handler)()) {
        auto *p = new TFrontPanel(QLatin1String(name), QLatin1String(caption), colour, pMainTop);
        if (hint)
            p->setToolTip(QLatin1String(hint));
        front->addWidget(p, row, column);
        connect(p, &TFrontPanel::Clicked, this, [this, handler] {
            Platform::guarded([this, handler] { (this->*handler)(); });
        });
        return p;
    };
    PanelFront1 = panel("PanelFront1", "Audit Finding", family,
                        "Use this for audit observations or findings", 0, 1, &TfrmMain::PanelFront1Click);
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
    PanelFront6 = panel("PanelFront6", "Theft / Loss", family,
                        "Use this for cases reported to the police including stolen or lost property",
                        5, 1, &TfrmMain::PanelFront6Click);
    PanelFront11 = panel("PanelFront11", "Maintenance", family, "Maintenance", 6, 1,
                         &TfrmMain::PanelFront11Click);
    PanelFront7 = panel("PanelFront7", "Print Template", action, nullptr, 0, 2, &TfrmMain::PanelFront7Click);
    PanelFront8 = panel("PanelFront8", "View events", action, nullptr, 1, 2, &TfrmMain::PanelFront8Click);
    Panel12 = panel("Panel12", "taken by user", action, nullptr, 2, 2, &TfrmMain::PanelFront8Click);
    PanelFront10 = panel("PanelFront10", "Reports", action, nullptr, 3, 2, &TfrmMain::PanelFront10Click);
    PanelFront9 = panel("PanelFront9", "Update Menu", update, nullptr, 4, 2, &TfrmMain::PanelFront9Click);
    // The panels stand where the window's height puts them; the bottom strip spans the page.
    auto *mainLayout = new QVBoxLayout(tsMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addStretch(1);
    pMainBottom = new QFrame(tsMain);
    pMainBottom->setObjectName(QStringLiteral("pMainBottom"));
    pMainBottom->setAutoFillBackground(true);
    pMainBottom->setFixedHeight(40);
    mainLayout->addWidget(pMainBottom);

    CommandLine = QCoreApplication::arguments().mid(1);

    FormCreate();
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

void TfrmMain::FormCreate()
{
    TfrmKBase::FormCreate();
    // The data wrapper and the scratch stream exist before anything reaches the database.
    if (!DataWrapper)
        DataWrapper = new TKAVIDataWrapper;
    SharedBlobStream.clear();

    EnvTempFolder = FindTempFolder(QProcess::systemEnvironment());
    LocalSqlSetting = qEnvironmentVariable("LOCALSQL");

    FilterModeAll = true;
    FilterModeZone = false;
    FilterModeZoneSite = false;
    FilterZone.clear();
    FilterSite.clear();
    CheckShowDeleted->setChecked(false);
    EventTypeFilter = 0;

    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    pgMain->setCurrentWidget(tsMain);
    PlaceMainTop();

    IniFileName = QStringLiteral("./KAVI.INI");
    delete IniSettings;
    IniSettings = new CIni;

    LogonPending = true;
    FirstActivation = true;

    WorkFolder = MakeWorkFolder(EnvTempFolder);

    SpellDictionaryFolders = {IniSettings->DictionaryPath, WorkFolder + QStringLiteral("KDictionary/")};
    const QString user = qEnvironmentVariable("USER", QStringLiteral("user"));
    SpellLearningFile = WorkFolder + QStringLiteral("KDictionary/") + user + QStringLiteral("_sp.adl");

    SetUpEventGrid(InsidentGrid);
}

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
    // The last "TEMP=" entry wins (exact letter case); without one, TMPDIR,
    // then the system's temporary folder.
    QString value;
    bool found = false;
    for (const QString &entry : environment) {
        if (entry.startsWith(QLatin1String("TEMP="))) {
            value = entry.mid(5);
            found = true;
        }
    }
    if (!found) {
        for (const QString &entry : environment) {
            if (entry.startsWith(QLatin1String("TMPDIR="))) {
                value = entry.mid(7);
                found = true;
            }
        }
    }
    if (!found)
        value = QDir::tempPath();
    QString folder = Platform::toSlashes(value);
    if (folder.isEmpty())
        return QString();
    while (folder.size() > 1 && folder.endsWith(QLatin1String("//")))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!writeTest(folder, QStringLiteral("tmp.TXT"), value))
        return QString();
    return folder;
}

QString TfrmMain::MakeWorkFolder(const QString &envTempFolder)
{
    QString folder = envTempFolder.isEmpty() ? Platform::homeFolder() : envTempFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!writeTest(folder, QStringLiteral("TESTTEMP.TXT"), QStringLiteral("TEST"))) {
        folder = Platform::homeFolder();
        if (!writeTest(folder, QStringLiteral("TESTTEMP.TXT"), QStringLiteral("TEST")))
            Platform::showMessage(Platform::MessageKind::Information,
                                  QCoreApplication::applicationName(),
                                  QStringLiteral("Temporary Directory is INVALID"));
    }
    folder += QStringLiteral("RendakV2/");
    QDir().mkpath(folder);
    QDir().mkpath(folder + QStringLiteral("TMPDOC_files/"));
    QDir().mkpath(folder + QStringLiteral("KDictionary/"));
    return folder;
}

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
    FirstActivation = false;
    // A failing step ends the activation with its error; nobody logs on.
    Platform::guarded([this] { ActivateSteps(); });
}

void TfrmMain::ActivateSteps()
{
    SetShortDateFormatYMD();
    EditCaseNumber->clear();
    FilterDateFrom->setDateTime(Platform::Clock::now());
    FilterDateTo->setDateTime(Platform::Clock::now());

    const int opened[] = {0, 1, 2, 3, 6};
    for (int i : opened)
        DataWrapper->Connections[i]->Configure(IniSettings->DBtype, IniSettings->Host,
                                               IniSettings->Database, IniSettings->User);
    try {
        for (int i : opened)
            DataWrapper->Connections[i]->Connect();
    } catch (const std::exception &e) {
        // Without its database the program has nothing to show: it ends,
        // as it does when the parameters cannot be read.
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              QString::fromUtf8(e.what()));
        Platform::requestTermination();
        close();
        return;
    }

    if (!ReadBadge()) {
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              QStringLiteral("Your database has not yet been converted. Please contact Kavi."));
        tsMain->setEnabled(false);
        return;
    }

    if (!LoadGlobalParams()) {
        // Nobody may log on without the parameters: the program ends.
        close();
        return;
    }

    FrontScreenShow();
    auto paint = [](QWidget *w, const QColor &c) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
    };
    const QColor blue = PaletteColor(QStringLiteral("BLUE"), GlobalParams->ColBlue);
    const QColor red = PaletteColor(QStringLiteral("RED"), GlobalParams->ColRed);
    paint(pActionEvent, blue);
    paint(pMainBottom, blue);
    paint(Panel3, red);
    paint(Panel8, red);

    ReadCommandLine();
    if (CaptureMode != QLatin1String("DC")) {
        pgMain->setTabText(pgMain->indexOf(TabAmendInsident), QStringLiteral("Action Event"));
        pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
        PanelFront9->show();
        gbStatus->show();
        if (!CommandLineUserId.isEmpty()) {
            LogOnFromCommandLine();
        } else if (LogonPending) {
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

bool TfrmMain::ReadBadge()
{
    try {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT BADGING FROM M_MODULE_V4"));
        q.PrepareParams();
        q.Execute();
        if (q.Fetch() && q.ColumnString(1) == QLatin1String("Y")) {
            BadgingOn = true;
            q.CloseQuery();
            q.SetSQLText(QStringLiteral("SELECT * FROM M_BADGE "));
            q.PrepareParams();
            q.Execute();
            if (q.Fetch()) {
                BadgeName = q.ColumnString(1);
                BadgePictureFile = q.ColumnString(3);
                const QString file = Platform::findCaseInsensitive(IniSettings->Badgepath, BadgePictureFile);
                if (!BadgePictureFile.isEmpty() && QFileInfo(file).isFile()) {
                    const QPixmap picture(file);
                    if (picture.isNull())
                        return false;
                    iMain->setPixmap(picture);
                }
            }
            if (!BadgeName.isEmpty())
                setWindowTitle(BadgeName + windowTitle().mid(4));
        }
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TfrmMain::ReadCommandLine()
{
    CommandLineUserId.clear();
    for (const QString &argument : CommandLine) {
        if (argument.contains(QLatin1String("/DATACAPTURER")))
            CaptureMode = QStringLiteral("DC");
        if (argument.contains(QLatin1String("/USERID="))) {
            const int eq = argument.indexOf(QLatin1Char('='));
            CommandLineUserId = argument.mid(eq + 1).left(20);
        }
    }
}

void TfrmMain::LogOnFromCommandLine()
{
    UserCode = CommandLineUserId;
    try {
        BaseStatusBar->SetPanelText(0, UserCode);
        BaseStatusBar->SetPanelText(1, QString::number(SecurityLevel));
        BaseStatusBar->SetPanelText(2, QStringLiteral("Logging on to database..."));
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
        DisplayName = q.ColumnString(2);
        SecurityLevel = q.ColumnInteger(3);
        LoggedOn = true;
    } catch (const std::exception &) {
        return;
    }
    const QString module = BadgingOn ? BadgeName : QStringLiteral("KAVI");
    Platform::showMessage(Platform::MessageKind::Information, QCoreApplication::applicationName(),
                          QStringLiteral("Greetings, ") + DisplayName + QStringLiteral(", Welcome to the ") +
                              module + QStringLiteral(" Module for Rendak"));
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

void TfrmMain::SetTakenBy(bool readOnly)
{
    for (QLineEdit *edit : {EditComTakenBy, EditMaintTakenBy, EditInsTakenBy, EditTheftTakenBy}) {
        edit->setText(UserCode);
        edit->setReadOnly(readOnly);
    }
}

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
    DeleteButton->setVisible(SecurityLevel == 1);
    gbLevel1User->setVisible(SecurityLevel == 1 || GlobalParams->RDVIEWALLFlag);
    if (SecurityLevel == 1)
        Level1All->setChecked(true);
    else
        Level1Current->setChecked(true);
}

void TfrmMain::DataCapturerMode()
{
    if (CommandLineUserId.isEmpty())
        CommandLineUserId = QStringLiteral("Unknown");
    QString code = CommandLineUserId;
    const int slash = code.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        code = code.left(slash);
    UserCode = code.trimmed();
    SecurityLevel = 10;
    if (frmKCommon) {
        frmKCommon->StatusUserCode = UserCode;
        frmKCommon->StatusLevel = SecurityLevel;
    }
    BaseStatusBar->SetPanelText(0, UserCode.isEmpty() ? QStringLiteral("Unknown Data Capture") : UserCode);
    BaseStatusBar->SetPanelText(1, QStringLiteral("10"));
    BaseStatusBar->SetPanelText(2, ReadyText());
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    pgMain->setCurrentWidget(tsMain);
    PanelFront9->hide();
    SetTakenBy(!UserCode.isEmpty());
}

// ---------------------------------------------------------------------------
// The front screen, the capture page reset and the lookup lists.

void TfrmMain::MissingControl(const char *name)
{
    throw Platform::Error(QStringLiteral("The control %1 is missing.").arg(QLatin1String(name)));
}

namespace {

void setItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

} // namespace

void TfrmMain::FrontScreenShow()
{
    EventTypeFilter = 0;
    auto *pages = Ctl<QTabWidget>("PageControl1");
    for (const char *page : {"TabComplaint", "TabComplaint2", "TabMaintenance", "TabInsident",
                             "TabInsident2", "TabInsident3", "TabTheft"})
        pages->setTabVisible(pages->indexOf(Ctl<QWidget>(page)), false);
    Ctl<QRadioButton>("RadioComplaint")->setChecked(true);

    // The complaint's product fields, by the parameters.
    CapturePages->ShowProductFields(GlobalParams && GlobalParams->ShowRDPartsOnReportFlag);
    FillLookupLists();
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
    setItems(Ctl<QComboBox>("ComboSHREQ"), systems);

    // The families the module offers, and the near-miss name.
    NearMissRenamed = false;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM M_RD_TYPES "));
    q.PrepareParams();
    q.Execute();
    const bool row = q.Fetch();
    auto offered = [&](int column) { return row && q.ColumnString(column) == QLatin1String("Y"); };
    PanelFront1->setVisible(offered(1));
    PanelFront2->setVisible(offered(2));
    PanelFront3->setVisible(offered(3));
    PanelFront4->setVisible(offered(4));
    PanelFront5->setVisible(offered(5));
    PanelFront6->setVisible(offered(6));
    PanelFront11->setVisible(offered(8));
    if (offered(7)) {
        NearMissRenamed = true;
        const QString synonym = GlobalParams ? GlobalParams->NearMissSynonymn : QString();
        Label45->setText(QStringLiteral("5. ") + synonym);
        PanelFront4->SetCaption(synonym);
    }
}

void TfrmMain::FillLookupLists()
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
        setItems(Ctl<QComboBox>("EditClauseNumber"), clauses);

        for (const char *name : {"cbLocation", "cbProductType", "cbProductCode", "cbComplaintClass"})
            setItems(Ctl<QComboBox>(name), {});
        setItems(cbFilterLocation, {});
        setItems(cbFilterClassification, {});

        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_EVENT_RATING ORDER BY RatingID "));
        q.PrepareParams();
        q.Execute();
        while (q.Fetch()) {
            if (!q.ColumnString(2).isEmpty())
                ratings << q.ColumnString(2);
        }
    }
    for (const char *name : {"ComboComRating", "ComboInsRating", "ComboAuditRating", "ComboTheftRating",
                             "ComboMaintRating"})
        setItems(Ctl<QComboBox>(name), ratings);

    setItems(Ctl<QComboBox>("cbLocation"), Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_LOCATION"), 1));
    setItems(Ctl<QComboBox>("cbProductType"),
             Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_PRODUCTTYPE"), 1));
    setItems(cbFilterClassification,
             QStringList{QStringLiteral("Select All")} +
                 Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_PROBLEMDESC"), 2));
    cbFilterClassification->setCurrentIndex(0);
    setItems(cbFilterLocation, QStringList{QStringLiteral("Select All")} +
                                   Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_LOCATION"), 2));
    cbFilterLocation->setCurrentIndex(0);
    setItems(Ctl<QComboBox>("cbProductCode"),
             Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_PRODUCTCODE"), 1));
    setItems(Ctl<QComboBox>("cbComplaintClass"),
             Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_RD_COMPLAINTCLASS"), 1));
}

void TfrmMain::RadioComplaintClick()
{
    // The capture page helpers give the radio its behaviour; here it selects the complaint family.
    Ctl<QRadioButton>("RadioComplaint")->setChecked(true);
}

void TfrmMain::OpenCapture(const char *radio, const QList<QWidget *> &pages, QWidget *active)
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), true);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    pgMain->setCurrentWidget(TabNewInsident);
    Ctl<QRadioButton>(radio)->setChecked(true);
    auto *capture = Ctl<QTabWidget>("PageControl1");
    for (int i = 0; i < capture->count(); ++i)
        capture->setTabVisible(i, false);
    // Shown pages come first, in the order given.
    for (int i = 0; i < pages.size(); ++i) {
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
    Ctl<QWidget>("InjurySustainedBox")->hide();
    Ctl<QWidget>("PanelHide")->hide();
}

namespace {
const QStringList injuryTypes = {QStringLiteral("First Aid"), QStringLiteral("Non Disabling Injury"),
                                 QStringLiteral("Disabling Injury")};
}

void TfrmMain::OpenIncidentPages(const char *radio, const char *secondPage, bool damage, bool typeShown,
                                 const QStringList &types, const QString &personGroup)
{
    OpenCapture(radio, {Ctl<QWidget>("TabInsident"), Ctl<QWidget>(secondPage)}, Ctl<QWidget>("TabInsident"));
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
    if (GlobalParams && GlobalParams->ShowRDPartsOnReportFlag)
        pages << Ctl<QWidget>("TabComplaint2");
    OpenCapture("RadioComplaint", pages, Ctl<QWidget>("TabComplaint"));
    Ctl<QWidget>("InjurySustainedBox")->hide();
    Ctl<QRadioButton>("RadioInternal")->setChecked(true);
    Ctl<QWidget>("PanelHide")->hide();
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
                      {QStringLiteral("Environment"), QStringLiteral("Motor Vehicles"), QStringLiteral("Property")},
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
    if (frmTemplates)
        frmTemplates->exec();
}

void TfrmMain::PanelFront8Click()
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), false);
    if (frmShowTaken)
        frmShowTaken->exec();
}

void TfrmMain::PanelFront9Click()
{
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
    pgMain->setTabVisible(pgMain->indexOf(TabAmendInsident), true);
    pgMain->setCurrentWidget(TabAmendInsident);
}

void TfrmMain::PanelFront10Click()
{
    if (frmCons)
        frmCons->exec();
}

void TfrmMain::cmdHelpClick()
{
    HelpFileName = QStringLiteral("1.TXT");
    if (frmHelp)
        frmHelp->exec();
}

void TfrmMain::AfterCapture()
{
    Platform::guarded([this] { FrontScreenShow(); });
    pgMain->setCurrentWidget(tsMain);
    pgMain->setTabVisible(pgMain->indexOf(TabNewInsident), false);
}

// ---------------------------------------------------------------------------
// The event list tab: its filters, the event-type choice and the list.

void TfrmMain::BuildEventListTab()
{
    auto *listLayout = new QVBoxLayout(TabAmendInsident);
    pActionEvent = new QFrame(TabAmendInsident);
    pActionEvent->setObjectName(QStringLiteral("pActionEvent"));
    pActionEvent->setAutoFillBackground(true);
    auto *filters = new QGridLayout(pActionEvent);
    auto named = [](auto *widget, const char *name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };

    gbStatus = named(new QGroupBox(QStringLiteral("Status"), pActionEvent), "gbStatus");
    auto *statusLayout = new QVBoxLayout(gbStatus);
    RadioButton1 = named(new QRadioButton(QStringLiteral("Show only CAPTURED Events"), gbStatus), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("Show only WORK IN PROGRESS"), gbStatus), "RadioButton2");
    RadioButton3 = named(new QRadioButton(QStringLiteral("Show CAPTURED and WORK IN PROG"), gbStatus), "RadioButton3");
    RadioButton4 = named(new QRadioButton(QStringLiteral("Show Only CLOSED Events"), gbStatus), "RadioButton4");
    RadioButton5 = named(new QRadioButton(QStringLiteral("Show ALL Events"), gbStatus), "RadioButton5");
    for (QRadioButton *radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5}) {
        statusLayout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &TfrmMain::StatusRadioClick);
    }
    RadioButton3->setChecked(true);
    filters->addWidget(gbStatus, 0, 0, 2, 1);

    auto *whose = new QVBoxLayout;
    gbLevel1User = named(new QGroupBox(QStringLiteral("User Actions"), pActionEvent), "gbLevel1User");
    auto *levelLayout = new QVBoxLayout(gbLevel1User);
    Level1All = named(new QRadioButton(QStringLiteral("Show ALL Users's Actions"), gbLevel1User), "Level1All");
    Level1Current =
        named(new QRadioButton(QStringLiteral("Show ONLY your Actions"), gbLevel1User), "Level1Current");
    levelLayout->addWidget(Level1All);
    levelLayout->addWidget(Level1Current);
    connect(Level1All, &QRadioButton::clicked, this, &TfrmMain::StatusRadioClick);
    connect(Level1Current, &QRadioButton::clicked, this, &TfrmMain::StatusRadioClick);
    whose->addWidget(gbLevel1User);
    CheckShowDeleted =
        named(new QCheckBox(QStringLiteral("Show Only Deleted Events"), pActionEvent), "CheckShowDeleted");
    CheckSiteManager = named(new QCheckBox(QStringLiteral("Site Manager View"), pActionEvent), "CheckSiteManager");
    whose->addWidget(CheckShowDeleted);
    whose->addWidget(CheckSiteManager);
    filters->addLayout(whose, 0, 1, 2, 1);

    auto *dates = new QGroupBox(QStringLiteral("Date Filter (From -- To)"), pActionEvent);
    auto *datesLayout = new QGridLayout(dates);
    CheckFilterDates = named(new QCheckBox(QStringLiteral("Use Date Filter"), dates), "CheckFilterDates");
    datesLayout->addWidget(CheckFilterDates, 0, 0, 1, 3);
    auto datePicker = [&](const char *name, const char *stepper, const QString &caption, int row,
                          TYearStepper *&year) {
        auto *picker = named(new QDateTimeEdit(dates), name);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        year = named(new TYearStepper(dates), stepper);
        // A year back or forward; 29 February becomes 28 February.
        connect(year->UpButton, &QToolButton::clicked, picker,
                [picker] { picker->setDate(picker->date().addYears(1)); });
        connect(year->DownButton, &QToolButton::clicked, picker,
                [picker] { picker->setDate(picker->date().addYears(-1)); });
        datesLayout->addWidget(new QLabel(caption, dates), row, 0);
        datesLayout->addWidget(picker, row, 1);
        datesLayout->addWidget(year, row, 2);
        return picker;
    };
    FilterDateFrom = datePicker("FilterDateFrom", "SpinButton13", QStringLiteral("From Date"), 1, SpinButton13);
    FilterDateTo = datePicker("FilterDateTo", "SpinButton14", QStringLiteral("To Date"), 2, SpinButton14);
    Button15 = named(new QPushButton(QStringLiteral("Run"), dates), "Button15");
    datesLayout->addWidget(Button15, 3, 1);
    filters->addWidget(dates, 0, 2, 2, 1);

    GroupBox10 = named(new TClickGroup(QStringLiteral("Event Type"), pActionEvent), "GroupBox10");
    auto *types = new QGridLayout(GroupBox10);
    auto typeLabel = [&](const char *name, const char *caption) {
        return named(new TClickLabel(QLatin1String(caption), GroupBox10), name);
    };
    auto picture = [&](const char *name, int typeCode) {
        auto *image = named(new TClickLabel(GroupBox10), name);
        image->setPixmap(EventTypePicture(typeCode));
        return image;
    };
    Label82 = typeLabel("Label82", "1. Audit Finding");
    Label42 = typeLabel("Label42", "2. Complaints");
    Label73 = typeLabel("Label73", "3. Damage");
    Label43 = typeLabel("Label43", "4. Injuries");
    Label45 = named(new TClickLabel(QStringLiteral("5. NearMiss"), GroupBox10), "Label45");
    Label74 = typeLabel("Label74", "6. Theft / Loss");
    Label36 = typeLabel("Label36", "7. Maintenance");
    Label44 = typeLabel("Label44", "3. Non-Disability Injury");
    Label46 = typeLabel("Label46", "5. Disability Injury");
    Label72 = typeLabel("Label72", "6. Motor Vehicle Accident");
    for (QLabel *hidden : {static_cast<QLabel *>(Label44), static_cast<QLabel *>(Label46),
                           static_cast<QLabel *>(Label72)})
        hidden->hide();
    Image10 = picture("Image10", 9);
    Image2 = picture("Image2", 1);
    Image7 = picture("Image7", 7);
    Image8 = picture("Image8", 6);
    Image21 = picture("Image21", 10);
    Image3 = picture("Image3", 2);
    Image4 = picture("Image4", 3);
    Image6 = picture("Image6", 5);
    Image5 = picture("Image5", 4);
    Image9 = picture("Image9", 8);
    Image1 = picture("Image1", 11);
    const QList<QList<QWidget *>> typeRows = {
        {Label82, Image10},         {Label42, Image2}, {Label73, Image7, Image8, Image21},
        {Label43, Image3, Image4, Image6}, {Label45, Image5}, {Label74, Image9},
        {Label36, Image1}};
    for (int row = 0; row < typeRows.size(); ++row) {
        for (int column = 0; column < typeRows.at(row).size(); ++column)
            types->addWidget(typeRows.at(row).at(column), row, column == 0 ? 0 : column);
    }
    cbRefreshOnEventTypeChange = named(
        new QCheckBox(QStringLiteral("Refresh grid when selecting an event type"), GroupBox10),
        "cbRefreshOnEventTypeChange");
    types->addWidget(cbRefreshOnEventTypeChange, int(typeRows.size()), 0, 1, 4);
    auto bindType = [this](TClickLabel *label, int code) {
        connect(label, &TClickLabel::Clicked, this,
                [this, code] { Platform::guarded([this, code] { SelectEventTypeFilter(code); }); });
    };
    bindType(Label42, 1);
    bindType(Image2, 1);
    for (TClickLabel *l : {Label43, Image3, Image4, Image6})
        bindType(l, 2);
    bindType(Label44, 3);
    bindType(static_cast<TClickLabel *>(Label45), 4);
    bindType(Image5, 4);
    bindType(Label46, 5);
    bindType(Label72, 6);
    for (TClickLabel *l : {Label73, Image7, Image8, Image21})
        bindType(l, 7);
    bindType(Label74, 8);
    bindType(Image9, 8);
    bindType(Label82, 9);
    bindType(Image10, 9);
    bindType(Label36, 10);
    bindType(Image1, 10);
    connect(GroupBox10, &TClickGroup::Clicked, this,
            [this] { Platform::guarded([this] { GroupBox10Click(); }); });
    filters->addWidget(GroupBox10, 0, 3, 2, 1);

    auto *bottom = new QHBoxLayout;
    SelectZoneButton = named(new QPushButton(QStringLiteral("Select Zone/Site"), pActionEvent), "SelectZoneButton");
    bottom->addWidget(SelectZoneButton);
    auto *caseBox = new QGroupBox(QStringLiteral("Filter on CASE number"), pActionEvent);
    auto *caseLayout = new QHBoxLayout(caseBox);
    caseLayout->addWidget(new QLabel(QStringLiteral("Enter Case"), caseBox));
    EditCaseNumber = named(new QLineEdit(caseBox), "EditCaseNumber");
    caseLayout->addWidget(EditCaseNumber);
    Button9 = named(new QPushButton(QStringLiteral("Run"), caseBox), "Button9");
    caseLayout->addWidget(Button9);
    bottom->addWidget(caseBox);
    bottom->addWidget(new QLabel(QStringLiteral("Location:"), pActionEvent));
    cbFilterLocation = named(new QComboBox(pActionEvent), "cbFilterLocation");
    bottom->addWidget(cbFilterLocation);
    bottom->addWidget(new QLabel(QStringLiteral("Classification:"), pActionEvent));
    cbFilterClassification = named(new QComboBox(pActionEvent), "cbFilterClassification");
    bottom->addWidget(cbFilterClassification);
    BitBtn18 = named(new QPushButton(QStringLiteral("&Refresh events"), pActionEvent), "BitBtn18");
    bottom->addWidget(BitBtn18);
    BitBtn1 = named(new QPushButton(QStringLiteral("Apply"), pActionEvent), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Apply Filter"));
    BitBtn1->hide();
    bottom->addWidget(BitBtn1);
    bottom->addStretch(1);
    filters->addLayout(bottom, 2, 0, 1, 4);
    filters->setColumnStretch(4, 1);
    listLayout->addWidget(pActionEvent);

    InsidentGrid = named(new Platform::RowGrid(TabAmendInsident), "InsidentGrid");
    listLayout->addWidget(InsidentGrid, 1);
    auto *bar = new QHBoxLayout;
    DeleteButton = named(new QPushButton(QStringLiteral("Flag Event as Deleted"), TabAmendInsident), "DeleteButton");
    bar->addStretch(1);
    bar->addWidget(DeleteButton);
    listLayout->addLayout(bar);

    auto refresh = [this] { RefreshEvents(); };
    connect(Button15, &QPushButton::clicked, this, refresh);
    connect(Button9, &QPushButton::clicked, this, refresh);
    connect(BitBtn18, &QPushButton::clicked, this, refresh);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmMain::BitBtn1Click);
    connect(SelectZoneButton, &QPushButton::clicked, this, &TfrmMain::SelectZoneButtonClick);
    // The row a user picks; a sort or a new fill forgets it.
    connect(InsidentGrid, &Platform::RowGrid::currentCellChanged, this,
            [this](int row) { SelectedRow = row >= 0 ? row + 1 : 0; });
    connect(InsidentGrid, &Platform::RowGrid::cellPressed, this,
            [this](int row) { SelectedRow = row + 1; });
    connect(InsidentGrid, &Platform::RowGrid::sortStarting, this, [this] { SelectedRow = 0; });
}

EventListFilter TfrmMain::CurrentEventFilter() const
{
    EventListFilter f;
    f.EventTypeFilter = EventTypeFilter;
    f.SubTypeFilter1 = SubTypeFilter1;
    f.SubTypeFilter2 = SubTypeFilter2;
    f.SubTypeFilter3 = SubTypeFilter3;
    f.SubTypeFilter4 = SubTypeFilter4;
    f.SubTypeFilterAll = SubTypeFilterAll;
    f.UserCode = UserCode;
    f.SecurityLevel = SecurityLevel;
    f.ShowAllUsers = Level1All->isChecked();
    f.SiteManagerView = CheckSiteManager->isChecked();
    f.ShowDeleted = CheckShowDeleted->isChecked();
    if (RadioButton1->isChecked())
        f.Status = EventStatusChoice::Captured;
    else if (RadioButton2->isChecked())
        f.Status = EventStatusChoice::WorkInProgress;
    else if (RadioButton3->isChecked())
        f.Status = EventStatusChoice::CapturedAndWorkInProgress;
    else if (RadioButton4->isChecked())
        f.Status = EventStatusChoice::Closed;
    else
        f.Status = EventStatusChoice::All;
    f.UseDates = CheckFilterDates->isChecked();
    f.DateFrom = FilterDateFrom->date().toString(QStringLiteral("yyyy/MM/dd"));
    f.DateTo = FilterDateTo->date().toString(QStringLiteral("yyyy/MM/dd"));
    f.FilterModeZone = FilterModeZone;
    f.FilterModeZoneSite = FilterModeZoneSite;
    f.FilterZone = FilterZone;
    f.FilterSite = FilterSite;
    f.CaseNumberText = EditCaseNumber->text();
    // The first item is "Select All".
    if (cbFilterLocation->currentIndex() > 0)
        f.LocationDescription = cbFilterLocation->currentText();
    if (cbFilterClassification->currentIndex() > 0)
        f.ClassificationDescription = cbFilterClassification->currentText();
    return f;
}

void TfrmMain::RefreshEvents()
{
    SelectedRow = 0;
    Platform::guarded([this] {
        LastRefresh = {};
        LastRefresh = RefreshEventGrid(InsidentGrid, CurrentEventFilter());
    });
}

void TfrmMain::ColourTypeLabels(int code)
{
    const std::pair<int, QLabel *> labels[] = {{1, Label42}, {2, Label43}, {3, Label44}, {4, Label45},
                                               {5, Label46}, {6, Label72}, {7, Label73}, {8, Label74},
                                               {9, Label82}, {10, Label36}};
    for (const auto &[labelCode, label] : labels) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, labelCode == code ? QColor(Qt::red) : QColor(Qt::black));
        label->setPalette(p);
    }
}

void TfrmMain::SelectEventTypeFilter(int code)
{
    struct SubTypes
    {
        int code;
        const char *type;
        const char *radios[4];
    };
    static const SubTypes dialogs[] = {
        {1, "Complaint", {"Customer Complaint", "Other", "Supplier", "Product"}},
        {2, "Injuries", {"First Aid", "Non Disabling Injury", "Disabling Injury", nullptr}},
        {7, "Damage", {"Environment", "Motor Vehicles", "Property", nullptr}},
        {8, "Theft / Loss", {"Theft", "Loss", nullptr, nullptr}},
    };
    for (const SubTypes &d : dialogs) {
        if (d.code != code)
            continue;
        if (!frmDetermineType)
            frmDetermineType = new TfrmDetermineType;
        TfrmDetermineType &dialog = *frmDetermineType;
        dialog.LabelType->setText(QLatin1String(d.type));
        dialog.RadioAll->setChecked(true);
        QRadioButton *radios[] = {dialog.Radio1, dialog.Radio2, dialog.Radio3, dialog.Radio4};
        for (int i = 0; i < 4; ++i) {
            radios[i]->setText(d.radios[i] ? QLatin1String(d.radios[i]) : QString());
            radios[i]->setVisible(d.radios[i] != nullptr);
        }
        dialog.exec();
        // However the dialog was closed, its ticks count.
        SubTypeFilter1 = dialog.Radio1->isChecked();
        SubTypeFilter2 = dialog.Radio2->isChecked();
        SubTypeFilter3 = dialog.Radio3->isChecked();
        SubTypeFilter4 = dialog.Radio4->isChecked();
        SubTypeFilterAll = dialog.RadioAll->isChecked();
    }
    EventTypeFilter = code;
    ColourTypeLabels(code);
    if (cbRefreshOnEventTypeChange->isChecked())
        RefreshEvents();
}

void TfrmMain::GroupBox10Click()
{
    EventTypeFilter = 0;
    ColourTypeLabels(0);
    SubTypeFilterAll = true;
    if (cbRefreshOnEventTypeChange->isChecked())
        RefreshEvents();
}

void TfrmMain::StatusRadioClick()
{
    SubTypeFilterAll = true;
}

void TfrmMain::BitBtn1Click()
{
    SubTypeFilterAll = true;
    RefreshEvents();
}

void TfrmMain::SelectZoneButtonClick()
{
    Platform::guarded([] {
        if (!frmZoneSiteSelect)
            frmZoneSiteSelect = new TfrmZoneSiteSelect;
        frmZoneSiteSelect->exec();
    });
    // Also after a cancelled dialog.
    RefreshEvents();
}
