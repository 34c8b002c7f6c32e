#include "main/Main.h"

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
#include <QGroupBox>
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
    auto makeTakenBy = [&](const char *name) {
        auto *edit = new QLineEdit(TabNewInsident);
        edit->setObjectName(QLatin1String(name));
        edit->setMaxLength(30);
        captureLayout->addWidget(edit);
        return edit;
    };
    EditComTakenBy = makeTakenBy("EditComTakenBy");
    EditMaintTakenBy = makeTakenBy("EditMaintTakenBy");
    EditInsTakenBy = makeTakenBy("EditInsTakenBy");
    EditTheftTakenBy = makeTakenBy("EditTheftTakenBy");
    captureLayout->addWidget(Panel8);
    captureLayout->addStretch(1);

    auto *listLayout = new QVBoxLayout(TabAmendInsident);
    pActionEvent = new QFrame(TabAmendInsident);
    pActionEvent->setObjectName(QStringLiteral("pActionEvent"));
    pActionEvent->setAutoFillBackground(true);
    auto *filters = new QHBoxLayout(pActionEvent);
    EditCaseNumber = new QLineEdit(pActionEvent);
    EditCaseNumber->setObjectName(QStringLiteral("EditCaseNumber"));
    filters->addWidget(EditCaseNumber);
    FilterDateFrom = new QDateTimeEdit(pActionEvent);
    FilterDateFrom->setObjectName(QStringLiteral("FilterDateFrom"));
    FilterDateFrom->setCalendarPopup(true);
    FilterDateFrom->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    filters->addWidget(FilterDateFrom);
    FilterDateTo = new QDateTimeEdit(pActionEvent);
    FilterDateTo->setObjectName(QStringLiteral("FilterDateTo"));
    FilterDateTo->setCalendarPopup(true);
    FilterDateTo->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    filters->addWidget(FilterDateTo);
    gbStatus = new QGroupBox(QStringLiteral("Status"), pActionEvent);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    filters->addWidget(gbStatus);
    gbLevel1User = new QGroupBox(QStringLiteral("User Actions"), pActionEvent);
    gbLevel1User->setObjectName(QStringLiteral("gbLevel1User"));
    auto *levelLayout = new QVBoxLayout(gbLevel1User);
    Level1All = new QRadioButton(QStringLiteral("Show ALL Users's Actions"), gbLevel1User);
    Level1All->setObjectName(QStringLiteral("Level1All"));
    Level1Current = new QRadioButton(QStringLiteral("Show ONLY your Actions"), gbLevel1User);
    Level1Current->setObjectName(QStringLiteral("Level1Current"));
    levelLayout->addWidget(Level1All);
    levelLayout->addWidget(Level1Current);
    filters->addWidget(gbLevel1User);
    DeleteButton = new QPushButton(QStringLiteral("Flag Event as Deleted"), pActionEvent);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    filters->addWidget(DeleteButton);
    listLayout->addWidget(pActionEvent);
    CheckShowDeleted = new QCheckBox(QStringLiteral("Show Only Deleted Events"), TabAmendInsident);
    CheckShowDeleted->setObjectName(QStringLiteral("CheckShowDeleted"));
    listLayout->addWidget(CheckShowDeleted);
    InsidentGrid = new QTableWidget(TabAmendInsident);
    InsidentGrid->setObjectName(QStringLiteral("InsidentGrid"));
    InsidentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    InsidentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLayout->addWidget(InsidentGrid, 1);

    pMainTop = new QFrame(tsMain);
    pMainTop->setObjectName(QStringLiteral("pMainTop"));
    auto *frontLayout = new QVBoxLayout(pMainTop);
    iMain = new QLabel(pMainTop);
    iMain->setObjectName(QStringLiteral("iMain"));
    frontLayout->addWidget(iMain);
    PanelFront9 = new QFrame(pMainTop);
    PanelFront9->setObjectName(QStringLiteral("PanelFront9"));
    auto *updateLayout = new QHBoxLayout(PanelFront9);
    updateLayout->addWidget(new QLabel(QStringLiteral("Update Menu"), PanelFront9));
    frontLayout->addWidget(PanelFront9);
    pMainBottom = new QFrame(tsMain);
    pMainBottom->setObjectName(QStringLiteral("pMainBottom"));
    pMainBottom->setAutoFillBackground(true);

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

    InsidentGrid->setColumnCount(14);
    InsidentGrid->setHorizontalHeaderLabels(EventListHeadings());
    InsidentGrid->setRowCount(0);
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
    pMainBottom->setGeometry(0, qMax(0, tsMain->height() - 40), tsMain->width(), 40);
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
    // The database is reached from the first activation on.
    if (!FirstActivation)
        FrontScreenShow();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    TfrmKBase::showEvent(event);
    // Where no window manager activates the window, the first activation
    // still runs once the message loop does.
    if (FirstActivation && !event->spontaneous())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                FormActivate();
        });
}

void TfrmMain::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmMain::FormActivate()
{
    if (!FirstActivation)
        return;
    FirstActivation = false;
    // A failing connection ends the activation with its error; nobody logs on.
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
    for (int i : opened)
        DataWrapper->Connections[i]->Connect();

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
