#pragma once

#include <QString>

// Opens the change request editor (mode "NORMAL") on an existing procedure,
// modally; returns when it has closed.
void OpenChangeRequestEditor(const QString &fullKey, const QString &title);
