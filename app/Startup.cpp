#include "app/Startup.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "platform/core/guard.h"
#include "platform/gui/messageboxhandler.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace {

const char *const ApplicationTitle = "Rendak Module for Kavi";
QMainWindow *mainWindow = nullptr;

} // namespace

bool StartRendak()
{
    QCoreApplication::setApplicationName(QLatin1String(ApplicationTitle));
    QGuiApplication::setApplicationDisplayName(QLatin1String(ApplicationTitle));

    DataWrapper = new TKAVIDataWrapper;
    SharedBlobStream.clear();
    IniFileName = QStringLiteral("./KAVI.INI");
    IniSettings = new CIni;
    if (Platform::terminationRequested())
        return false;

    // The main window proper replaces this frame as the screens are built.
    mainWindow = new QMainWindow;
    mainWindow->setObjectName(QStringLiteral("frmMain"));
    mainWindow->setWindowTitle(QStringLiteral("KAVI Orvane   Module for Rendak Version 3      220209"));
    auto *label = new QLabel(QStringLiteral("Database: %1 %2").arg(IniSettings->DBtype, IniSettings->Database));
    label->setAlignment(Qt::AlignCenter);
    mainWindow->setCentralWidget(label);
    mainWindow->resize(800, 600);
    mainWindow->show();
    return true;
}

void EndRendak()
{
    delete mainWindow;
    mainWindow = nullptr;
    delete IniSettings;
    IniSettings = nullptr;
    delete DataWrapper;
    DataWrapper = nullptr;
    SharedBlobStream.clear();
}

int RunRendak(int &argc, char **argv)
{
    QApplication app(argc, argv);
    Platform::MessageBoxHandler boxes;
    Platform::setMessageHandler(&boxes);
    int rc = 1;
    if (StartRendak() && !Platform::terminationRequested())
        rc = app.exec();
    EndRendak();
    Platform::setMessageHandler(nullptr);
    return rc;
}
