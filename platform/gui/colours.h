#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// Fixed background colours that read under any desktop palette: wherever the
// program sets a background, it sets the text drawn on it too, so a dark
// desktop theme never puts its light text on the program's light colours.
namespace Platform {

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// Black or white, whichever reads better on background.
QColor textColourOn(const QColor &background);

// wanted (a red mark, say) darkened or lightened just enough to read on
// background at 4.5:1; wanted itself when it already does.
QColor readableOn(const QColor &wanted, const QColor &background);

// Sets role (Window, Base or Button) of widget's palette to background and
// the text role drawn on it (WindowText, Text or ButtonText) to a colour
// that reads there; disabled text stays a readable grey.
void setBackground(QWidget *widget, const QColor &background,
                   QPalette::ColorRole role = QPalette::Window);

// Gives role and its text role back to the application's palette.
void resetBackground(QWidget *widget, QPalette::ColorRole role = QPalette::Window);

} // namespace Platform
