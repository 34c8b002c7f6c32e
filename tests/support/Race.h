#pragma once

#include <QString>
#include <initializer_list>

class TKAVIDataWrapper;

namespace TestSupport {

class FreshDatabase;

// Two workstations at once: the test program starts copies of itself, each
// told the database through RENDAK_RACE_CHILD, and main() runs the child's
// part instead of the tests when raceChildSpec() is not empty.

// The database as a child receives it.
QString raceSpec(const FreshDatabase &db);
// Starts count children at the same moment and waits for them all. Empty when
// every child ended with exit code 0 within timeoutMs; else what went wrong.
QString runRaceChildren(const QString &database, int count, int timeoutMs);
// In main(): the database handed to this process, empty in the test run itself.
QString raceChildSpec();
// Configures and connects the given connections of wrapper to that database.
void connectRaceChild(TKAVIDataWrapper &wrapper, const QString &database,
                      std::initializer_list<int> connections);

} // namespace TestSupport
