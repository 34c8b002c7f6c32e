#pragma once

#include <QString>

class QWidget;

namespace Platform {

// A field that takes whole numbers only (a line edit or a spin box): a
// decimal point typed into it is refused, and so are the digits typed right
// after it, so "12500.75" stays 12500 and never runs on into 1250075. The
// user is told each time a point is refused.
void refuseFractions(QWidget *field);

// Tells the user that a whole-number field took what came before the point only.
void tellWholeNumbersOnly();

} // namespace Platform
