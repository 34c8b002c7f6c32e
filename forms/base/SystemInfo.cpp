/*
 * Shows the workstation's data, the INI settings, the sending screen, the program's version data
 * and the print switches on tabs for reading. The constructor makes the frame with an empty tab
 * widget; the first FormShow has BuildPages fill it, and later showings refresh the values in the
 * same widgets. Captions tie the two halves together: addValue files a label in m_values under its
 * caption, and setValue and ValueText find it by the same string, so the spelling must match
 * exactly. SendingScreenCaption and SendingScreenName are read during FormShow and must be set
 * before the form is shown.
 */
#include "forms/base/SystemInfo.h"

#include "data/GParm.h"
#include "platform/gui/fit.h"
#include "platform/gui/standardicon.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmSystemInfo *frmSystemInfo = nullptr;

// Takes its values from QCoreApplication at construction, so the organization, application name
// and version must be set on the application before this object is made; later changes there do
// not reach it.
TVersionInfo::TVersionInfo(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("VersionInfo1"));
    CompanyName = QCoreApplication::organizationName();
    ProductName = QCoreApplication::applicationName();
    FileVersion = QCoreApplication::applicationVersion();
    // One application version serves as both file and product version.
    ProductVersion = FileVersion;
    const QString exe = QCoreApplication::applicationFilePath();
    if (!exe.isEmpty()) {
        InternalName = QFileInfo(exe).fileName();
        OriginalFilename = InternalName;
    }
    // FileDescription, LegalCopyright, LegalTradeMarks and Comments have no
    // counterpart outside a Windows version resource.
}

namespace {

// "Memory Load" -> "lblMemoryLoad", "Company Name:" -> "lblCompanyName".
QString valueObjectName(const QString &caption)
{
    QString name = QStringLiteral("lbl");
    // Keeps letters and digits and drops spaces, colons and other signs. Captions that differ in
    // nothing but such signs would therefore share one object name.
    for (const QChar c : caption) {
        if (c.isLetterOrNumber())
            name += c;
    }
    return name;
}

// Hands back the box and, through the reference, its form layout. A caller that reuses one pointer
// for several groups must add a group's rows before it asks for the next group. The box has no
// parent yet; the layout it is put in provides one.
QGroupBox *group(const QString &title, QFormLayout *&layout)
{
    auto *box = new QGroupBox(title);
    layout = new QFormLayout(box);
    layout->setLabelAlignment(Qt::AlignLeft);
    return box;
}

QPlainTextEdit *memo(const QString &name)
{
    auto *edit = new QPlainTextEdit;
    // Tab moves on to the next control; without this the memo would keep the key for itself.
    edit->setTabChangesFocus(true);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // One entry stays on one line, however long, so that a long path is not mistaken for two
    // entries.
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

// Each print option with the parameter switch it mirrors.
struct PrintOption
{
    const char *caption;
    const char *name;
    // A pointer to the member and not a copy of its value, so FormShow can read the current switch
    // from GlobalParams at each opening.
    bool CParm::*flag;
};

// The order counts: globalPage makes the check boxes in this order and FormShow pairs box and
// entry by index. A new option needs just a row here.
const PrintOption printOptions[] = {
    {"Print Title", "cbPrintTitle", &CParm::PRINT_TITLEFlag},
    {"Print RevNo", "cbPrintRevNo", &CParm::PRINT_REVNOFlag},
    {"Print Header Line 1", "cbPrintHdr1", &CParm::PRINT_HDR1Flag},
    {"Print Header Line 2", "cbPrintHdr2", &CParm::PRINT_HDR2Flag},
    {"Print Effective Date", "cbPrintEffDate", &CParm::PRINT_EFFDATEFlag},
    {"Print Revision Date", "cbPrintRevDate", &CParm::PRINT_REVDATEFlag},
    {"Print Prepared By", "cbPrintPrepBy", &CParm::PRINT_PREPBYFlag},
    {"Print Approved By", "cbPrintAppBy", &CParm::PRINT_APPBYFlag},
    {"Print Fullkey", "cbPrintFullKey", &CParm::PRINT_FULLKEYFlag},
    {"Print LOGO", "cbPrintLogo", &CParm::PRINT_LOGOFlag},
};

} // namespace

TfrmSystemInfo::TfrmSystemInfo(QWidget *parent) : TfrmKSuperBase(parent)
{
    setObjectName(QStringLiteral("frmSystemInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    // A child of the form, so it is deleted together with it.
    VersionInfo1 = new TVersionInfo(this);

    auto *layout = new QVBoxLayout(this);

    auto *top = new QFrame(this);
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFrameShape(QFrame::StyledPanel);
    auto *topLayout = new QHBoxLayout(top);
    auto *title = new QLabel(QStringLiteral("System Information"), top);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The heading is half as large again as the normal font: 10 points become 15.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    title->setFont(titleFont);
    // The stretch gives the title the spare width and so keeps the close button at the right edge.
    topLayout->addWidget(title, 1);
    auto *exit = new QToolButton(top);
    exit->setObjectName(QStringLiteral("cmdExit"));
    exit->setIcon(Platform::standardIcon(style(), QStyle::SP_DialogCloseButton));
    exit->setIconSize(QSize(32, 32));
    exit->setAutoRaise(true);
    exit->setToolTip(QStringLiteral("Close"));
    connect(exit, &QToolButton::clicked, this, &TfrmSystemInfo::cmdExitClick);
    topLayout->addWidget(exit);
    layout->addWidget(top);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Every tab's caption stays in view: the dialog is never narrower than the tabs.
    m_pages->setUsesScrollButtons(false);
    m_pages->setElideMode(Qt::ElideNone);
    layout->addWidget(m_pages, 1);

    Platform::resizeToDesign(this, 820, 640);
}

// Builds the tabs once; a later call finds them and returns, so labels are not filed twice in
// m_values. It has to run before the first setValue, which passes over captions it does not know,
// and before m_printerPages, m_printers or m_environment are used.
void TfrmSystemInfo::BuildPages()
{
    if (m_pages->count() > 0)
        return;
    m_pages->addTab(basicPage(), QStringLiteral("Basic Information"));
    m_pages->addTab(iniPage(), QStringLiteral("INI Settings"));
    m_pages->addTab(printersPage(), QStringLiteral("Printers and Basic Environment"));
    m_pages->addTab(sendingPage(), QStringLiteral("Sending screen"));
    m_pages->addTab(exePage(), QStringLiteral("EXE Information"));
    m_pages->addTab(globalPage(), QStringLiteral("Global Parameters"));
    // The tabs now exist: make room for all their captions.
    Platform::resizeToDesign(this, 820, 640);
}

void TfrmSystemInfo::addValue(QFormLayout *layout, const QString &caption)
{
    auto *value = new QLabel;
    value->setObjectName(valueObjectName(caption));
    // Support staff copy values from here into their notes.
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Long values such as paths break into lines instead of widening the page.
    value->setWordWrap(true);
    layout->addRow(caption, value);
    // The full caption is the key, with its colon if it has one. Adding the same caption on a
    // second page would replace this entry, and the earlier label would no longer be filled.
    m_values.insert(caption, value);
}

// A caption without a label is skipped silently, so a misspelt one shows up as a value that stays
// blank on the screen and not as an error.
void TfrmSystemInfo::setValue(const QString &caption, const QString &value)
{
    if (QLabel *label = m_values.value(caption))
        label->setText(value);
}

// Returns what the label shows now. An empty string can mean an unknown caption, a value that is
// empty, or pages that have not been built yet.
QString TfrmSystemInfo::ValueText(const QString &caption) const
{
    const QLabel *label = m_values.value(caption);
    return label ? label->text() : QString();
}

QWidget *TfrmSystemInfo::basicPage()
{
    // Each call of group() points f at the new group's form, so the loop after it fills that
    // group.
    QFormLayout *f = nullptr;
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    QGroupBox *memory = group(QStringLiteral("Memory"), f);
    for (const char *c :
         {"Memory Load", "Memory Physical Total", "Memory Physical Free", "Memory Virtual Total",
          "Memory Virtual Free", "Memory Pagefile Total", "Memory Pagefile Free"})
        addValue(f, QLatin1String(c));
    left->addWidget(memory);

    QGroupBox *system = group(QStringLiteral("System"), f);
    for (const char *c :
         {"Platform", "Number of Processors", "Processor Type", "Screen Height", "Screen PPi",
          "Screen Saver Delay", "Screen Width", "Color Depth", "Free GDI Res", "Free Sys Res",
          "Keyboard Delay", "Keyboard Speed", "CAPS Lock State"})
        addValue(f, QLatin1String(c));
    left->addWidget(system);
    // The stretch takes up the spare height, which keeps the groups at their natural size at the
    // top of the column.
    left->addStretch(1);

    QGroupBox *regional = group(QStringLiteral("Regional"), f);
    for (const char *c :
         {"Time Zone", "Time Zone Difference", "Currency Symbol", "Long Date Format",
          "Short Date Format", "Short Time Format", "Default Language"})
        addValue(f, QLatin1String(c));
    right->addWidget(regional);

    QGroupBox *windows = group(QStringLiteral("Windows"), f);
    for (const char *c : {"Windows System Path", "Windows Path", "Windows Version", "Build Number"})
        addValue(f, QLatin1String(c));
    right->addWidget(windows);

    QGroupBox *other = group(QStringLiteral("Other"), f);
    for (const char *c : {"Computer Name", "Current User", "Registered Company", "Registered Owner",
                          "Temporary Path", "Temp File Name", "User Company", "User Name"})
        addValue(f, QLatin1String(c));
    right->addWidget(other);
    right->addStretch(1);

    auto *content = new QWidget;
    // The group boxes get their parent here: the columns were put together without a widget, and
    // installing the layout makes the boxes children of content.
    content->setLayout(columns);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tsBasicInformation"));
    // Lets the content follow the width of the view, so that wrapped values use the room there is;
    // scrolling starts when the content no longer fits.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

QWidget *TfrmSystemInfo::iniPage()
{
    auto *content = new QWidget;
    auto *v = new QVBoxLayout(content);
    QFormLayout *f = nullptr;
    // The box goes into the layout while still empty; the rows are added afterwards through f,
    // which group() has just set.
    v->addWidget(group(QStringLiteral("[Database]"), f));
    for (const char *c : {"DBType", "Host", "Database", "LiteDBType"})
        addValue(f, QLatin1String(c));
    v->addWidget(group(QStringLiteral("[DataPaths]"), f));
    for (const char *c : {"DataPath", "BMPPath", "FlowPath", "IMPPath", "BitMapPath", "ArchivePath",
                          "ExplorerPath", "ServerName", "ApplicationPath", "AddendumPath",
                          "BlankTemplate", "BadgePath", "DictionaryPath"})
        addValue(f, QLatin1String(c));
    v->addWidget(group(QStringLiteral("[SysEnv]"), f));
    for (const char *c : {"LiteSQLName", "DOSStartScript", "DOSEndScript", "PathShareName",
                          "PathShareDrive", "CreateIcon", "UnmapDrive", "UnmapDriveBeforeMap"})
        addValue(f, QLatin1String(c));
    v->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tsINISettings"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

QWidget *TfrmSystemInfo::printersPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsPrinters"));
    auto *v = new QVBoxLayout(page);
    // A tab widget inside a tab. It and both memos are kept in members because FormShow fills the
    // memos directly, not through setValue, and resets the inner tab.
    m_printerPages = new QTabWidget(page);
    m_printerPages->setObjectName(QStringLiteral("PageControl2"));
    m_printers = memo(QStringLiteral("MemoPrinters"));
    m_environment = memo(QStringLiteral("MemoEnvironment"));
    m_printerPages->addTab(m_printers, QStringLiteral("Printers"));
    m_printerPages->addTab(m_environment, QStringLiteral("Basic Environment Options"));
    v->addWidget(m_printerPages);
    return page;
}

QWidget *TfrmSystemInfo::sendingPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsSendingScreen"));
    auto *f = new QFormLayout(page);
    addValue(f, QStringLiteral("Caption"));
    addValue(f, QStringLiteral("Screen Name"));
    return page;
}

QWidget *TfrmSystemInfo::exePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsEXEInformation"));
    auto *f = new QFormLayout(page);
    // These captions end in a colon, which belongs to the key: looking up "Company Name" finds
    // nothing, "Company Name:" does.
    for (const char *c : {"Company Name:", "File Description:", "File Version:", "Internal Name:",
                          "Legal Copyright:", "Legal Trademarks:", "Original File name:",
                          "Product Name:", "Product Version:", "Comments:"})
        addValue(f, QLatin1String(c));
    return page;
}

QWidget *TfrmSystemInfo::globalPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsGlobalParameters"));
    auto *v = new QVBoxLayout(page);
    auto *box = new QGroupBox(QStringLiteral("Printer Options"), page);
    box->setObjectName(QStringLiteral("gbPrinterOptions"));
    auto *boxLayout = new QVBoxLayout(box);
    for (const PrintOption &option : printOptions) {
        auto *check = new QCheckBox(QLatin1String(option.caption), box);
        check->setObjectName(QLatin1String(option.name));
        check->setEnabled(false); // shown, never changed here
        boxLayout->addWidget(check);
        // Position i in this list belongs to printOptions[i]; FormShow relies on that.
        m_printOptions.append(check);
    }
    v->addWidget(box);
    v->addStretch(1);
    return page;
}

void TfrmSystemInfo::showEvent(QShowEvent *event)
{
    // The base class handles the event first, also for the spontaneous ones that come from the
    // window system and go no further here.
    TfrmKSuperBase::showEvent(event);
    // A restore from minimized is not a new opening.
    if (event->spontaneous())
        return;
    // Runs on showings the program itself starts, so a form that was closed and is opened again
    // gets fresh values.
    FormShow();
    // The pages built for this showing may want more room than the screen has.
    Platform::keepOnScreen(this, [this] { ScrollPage(); });
}

// Builds the pages if needed, then overwrites the values and returns to the first tabs. The pages
// must come first, as the steps below use widgets that BuildPages creates.
void TfrmSystemInfo::FormShow()
{
    BuildPages();
    // Without parameters the boxes keep their state, which is unchecked on a first showing.
    if (GlobalParams) {
        for (int i = 0; i < m_printOptions.size(); ++i)
            m_printOptions[i]->setChecked(GlobalParams->*printOptions[i].flag);
    }

    // The version data does not change between openings, but is written here with the rest, since
    // the labels do not exist before BuildPages.
    setValue(QStringLiteral("Company Name:"), VersionInfo1->CompanyName);
    setValue(QStringLiteral("File Description:"), VersionInfo1->FileDescription);
    setValue(QStringLiteral("File Version:"), VersionInfo1->FileVersion);
    setValue(QStringLiteral("Internal Name:"), VersionInfo1->InternalName);
    setValue(QStringLiteral("Legal Copyright:"), VersionInfo1->LegalCopyright);
    setValue(QStringLiteral("Legal Trademarks:"), VersionInfo1->LegalTradeMarks);
    setValue(QStringLiteral("Original File name:"), VersionInfo1->OriginalFilename);
    setValue(QStringLiteral("Product Name:"), VersionInfo1->ProductName);
    setValue(QStringLiteral("Product Version:"), VersionInfo1->ProductVersion);
    setValue(QStringLiteral("Comments:"), VersionInfo1->Comments);
    setValue(QStringLiteral("Caption"), SendingScreenCaption);
    setValue(QStringLiteral("Screen Name"), SendingScreenName);

    // Read afresh at every opening: memory, printers and the like change.
    const Platform::SystemInfo s =
        SystemInfoSource ? SystemInfoSource() : Platform::SystemInfo::collect();
    // The values come from SystemInfoSource when one is set, otherwise from the system itself.
    // This single snapshot serves the fields down to the two memos, so they belong to the same
    // moment.
    setValue(QStringLiteral("Memory Load"), s.memoryLoad);
    setValue(QStringLiteral("Memory Physical Total"), s.physicalTotal);
    setValue(QStringLiteral("Memory Physical Free"), s.physicalFree);
    setValue(QStringLiteral("Memory Virtual Total"), s.virtualTotal);
    setValue(QStringLiteral("Memory Virtual Free"), s.virtualFree);
    setValue(QStringLiteral("Memory Pagefile Total"), s.pagefileTotal);
    setValue(QStringLiteral("Memory Pagefile Free"), s.pagefileFree);
    setValue(QStringLiteral("Platform"), s.platform);
    setValue(QStringLiteral("Number of Processors"), s.processorCount);
    setValue(QStringLiteral("Processor Type"), s.processorType);
    setValue(QStringLiteral("Screen Height"), s.screenHeight);
    setValue(QStringLiteral("Screen PPi"), s.screenPpi);
    setValue(QStringLiteral("Screen Saver Delay"), s.screenSaverDelay);
    setValue(QStringLiteral("Screen Width"), s.screenWidth);
    setValue(QStringLiteral("Color Depth"), s.colorDepth);
    setValue(QStringLiteral("Free GDI Res"), s.freeGdiResources);
    setValue(QStringLiteral("Free Sys Res"), s.freeSystemResources);
    setValue(QStringLiteral("Keyboard Delay"), s.keyboardDelay);
    setValue(QStringLiteral("Keyboard Speed"), s.keyboardSpeed);
    setValue(QStringLiteral("CAPS Lock State"), s.capsLock);
    setValue(QStringLiteral("Time Zone"), s.timeZone);
    setValue(QStringLiteral("Time Zone Difference"), s.timeZoneDifference);
    setValue(QStringLiteral("Currency Symbol"), s.currencySymbol);
    setValue(QStringLiteral("Long Date Format"), s.longDateFormat);
    setValue(QStringLiteral("Short Date Format"), s.shortDateFormat);
    setValue(QStringLiteral("Short Time Format"), s.shortTimeFormat);
    setValue(QStringLiteral("Default Language"), s.defaultLanguage);
    setValue(QStringLiteral("Windows System Path"), s.windowsSystemPath);
    setValue(QStringLiteral("Windows Path"), s.windowsPath);
    setValue(QStringLiteral("Windows Version"), s.osVersion);
    setValue(QStringLiteral("Build Number"), s.buildNumber);
    setValue(QStringLiteral("Computer Name"), s.computerName);
    setValue(QStringLiteral("Current User"), s.currentUser);
    setValue(QStringLiteral("Registered Company"), s.registeredCompany);
    setValue(QStringLiteral("Registered Owner"), s.registeredOwner);
    setValue(QStringLiteral("Temporary Path"), s.tempPath);
    setValue(QStringLiteral("Temp File Name"), s.tempFileName);
    // As in the audit trail's block: the registered company and owner again.
    setValue(QStringLiteral("User Company"), s.registeredCompany);
    setValue(QStringLiteral("User Name"), s.registeredOwner);

    // Every entry: a workstation with a single printer must not look as if
    // it had none.
    m_environment->setPlainText(s.environment.join(QLatin1Char('\n')));
    // One printer to a line. The text is replaced as a whole, so printers that are gone since the
    // last opening disappear, and an empty list clears the memo.
    m_printers->setPlainText(s.printers.join(QLatin1Char('\n')));

    const CIni *ini = IniSettings;
    // Reads one setting through a pointer to its member. When no INI settings are loaded it gives
    // an empty string, so the labels are cleared rather than left with the values of an earlier
    // opening.
    const auto iniValue = [ini](QString CIni::*field) { return ini ? ini->*field : QString(); };
    setValue(QStringLiteral("DBType"), iniValue(&CIni::DBtype));
    setValue(QStringLiteral("Host"), iniValue(&CIni::Host));
    setValue(QStringLiteral("Database"), iniValue(&CIni::Database));
    setValue(QStringLiteral("LiteDBType"), iniValue(&CIni::LiteDBtype));
    setValue(QStringLiteral("DataPath"), iniValue(&CIni::DataPath));
    setValue(QStringLiteral("BMPPath"), iniValue(&CIni::BMPpath));
    setValue(QStringLiteral("FlowPath"), iniValue(&CIni::FLOWpath));
    setValue(QStringLiteral("IMPPath"), iniValue(&CIni::IMPpath));
    setValue(QStringLiteral("BitMapPath"), iniValue(&CIni::BitmapPath));
    setValue(QStringLiteral("ArchivePath"), iniValue(&CIni::ArchivePath));
    // Some captions differ from the member they show, as here ExplorerPath and ExplorePath; the
    // caption must match the one in iniPage.
    setValue(QStringLiteral("ExplorerPath"), iniValue(&CIni::ExplorePath));
    setValue(QStringLiteral("ServerName"), iniValue(&CIni::ServerName));
    setValue(QStringLiteral("ApplicationPath"), iniValue(&CIni::ApplicationPath));
    setValue(QStringLiteral("AddendumPath"), iniValue(&CIni::AddendumPath));
    setValue(QStringLiteral("BlankTemplate"), iniValue(&CIni::BlankTemplate));
    setValue(QStringLiteral("BadgePath"), iniValue(&CIni::Badgepath));
    setValue(QStringLiteral("DictionaryPath"), iniValue(&CIni::DictionaryPath));
    setValue(QStringLiteral("LiteSQLName"), iniValue(&CIni::LiteSQLName));
    setValue(QStringLiteral("DOSStartScript"), iniValue(&CIni::DOSStartScript));
    setValue(QStringLiteral("DOSEndScript"), iniValue(&CIni::DOSEndScript));
    setValue(QStringLiteral("PathShareName"), iniValue(&CIni::PathShareName));
    setValue(QStringLiteral("PathShareDrive"), iniValue(&CIni::PathShareDrive));
    setValue(QStringLiteral("CreateIcon"), iniValue(&CIni::CreateIcon));
    setValue(QStringLiteral("UnmapDrive"), iniValue(&CIni::UnmapDrive));
    setValue(QStringLiteral("UnmapDriveBeforeMap"), iniValue(&CIni::UnmapDriveBeforeMap));

    // The widgets live on between showings, so without these two calls the form would reopen on
    // the tabs last looked at.
    m_printerPages->setCurrentIndex(0);
    m_pages->setCurrentIndex(0);
}

// Goes through close(), so the button takes the same path, close event included, as closing the
// window by its frame.
void TfrmSystemInfo::cmdExitClick()
{
    close();
}
