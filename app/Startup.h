#pragma once

#include <QString>
#include <functional>

class TfrmKSuperBase;
class TfrmKBase;

// The program's main block: start-up, message loop, end.
int RunRendak(int &argc, char **argv);

// The start-up steps that run before the message loop; an application object
// must exist. Returns false when the program is to end without running.
bool StartRendak();

// The event lists' openers of the record editors; StartRendak calls it.
void RegisterEditorOpeners();

// Releases every form StartRendak made.
void EndRendak();

// The openers the event lists use for each family's editor (part of StartRendak).
void RegisterEditorOpeners();

// Called after every start-up step with the splash's progress and the
// instance just made (empty for a progress-only step); for tests.
using StartupObserver = std::function<void(int progress, const QString &instance)>;
void SetStartupObserver(StartupObserver observer);

extern TfrmKSuperBase *frmKSuperBase;
extern TfrmKBase *frmKBase;
