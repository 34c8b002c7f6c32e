#pragma once

// The program's main block: start-up, message loop, end.
int RunRendak(int &argc, char **argv);

// The start-up steps that run before the message loop; an application object
// must exist. Returns false when the program is to end without running.
bool StartRendak();

// Releases what StartRendak made.
void EndRendak();
