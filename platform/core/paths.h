#pragma once

#include <QString>

namespace Platform {

// Paths read from settings files or the database may use Windows separators.
QString toSlashes(const QString &path);

// The existing entry of folder whose name matches name regardless of letter
// case (an exact match first); folder + name when there is none.
QString findCaseInsensitive(const QString &folder, const QString &name);

// Resolves the last component of path case-insensitively.
QString resolveCaseInsensitive(const QString &path);

// TEMP, else TMPDIR, else the system temp folder; no trailing separator.
QString tempFolder();

// Stands in for the Windows drive root as a fall-back folder; ends with "/".
QString homeFolder();

} // namespace Platform
