#pragma once

#include <QColor>
#include <QString>

namespace Platform {

// Colour values stored by the suite's Windows programs: $00BBGGRR with red in
// the low byte. A value with the high byte $80 or $FF names a system colour
// (window, button face, highlight ...) and gives this desktop's one; "none",
// "default" and values that are no colour give an invalid QColor.
QColor colorFromWindows(qint64 value);

// The same from its text form: "$00AAFFFF" or "$AAFFFF" (hexadecimal), or a
// decimal number (system colours are negative there). Invalid text gives an
// invalid QColor.
QColor colorFromWindowsText(const QString &text);

} // namespace Platform
