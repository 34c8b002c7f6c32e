#pragma once

// A main window logged on from the command line, as the tests of the screens
// behind it need one.

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "main/Main.h"

#include <QCoreApplication>
#include <memory>

namespace TestSupport {

// A new main window, activated with "/USERID=" + user, after the globals and
// the parameters of an earlier window are forgotten.
inline std::unique_ptr<TfrmMain> OpenLoggedOnWindow(const QString &user = QStringLiteral("ADMIN"))
{
    ResetGlobalVariables();
    delete GlobalParams;
    GlobalParams = nullptr;
    auto window = std::make_unique<TfrmMain>();
    window->CommandLine = {QStringLiteral("/USERID=") + user};
    window->AutoActivate = false; // the test runs the activation
    window->show();
    window->FormActivate();
    QCoreApplication::processEvents();
    return window;
}

} // namespace TestSupport
