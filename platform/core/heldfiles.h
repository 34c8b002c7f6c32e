#pragma once

#include <QString>

namespace Platform {

// Files the process keeps open under POSIX record locks: an embedded
// database and the log files beside it. Closing any other descriptor of such
// a file drops every lock the process holds on it, and another process may
// then delete the log that still receives our writes. Whatever opens a file
// the user chose asks isHeldFile first and keeps off it.

// Counted: each holdFile is ended by one releaseFile.
void holdFile(const QString &path);
void releaseFile(const QString &path);

// True when path is a held file or one of its companions ("-wal", "-shm",
// "-journal"), however it is spelt (links, relative paths).
bool isHeldFile(const QString &path);

// The text that refuses such a file to the user.
QString heldFileText(const QString &path);

} // namespace Platform
