/*
 * Picks text colours by measured contrast and writes them into widget palettes together with the
 * background. Luminance feeds the contrast ratio, which chooses black or white and steers the
 * stepwise adjustment of other colours. No state is kept here; the results live in the palettes. A
 * Window background also reaches the tab widgets and tab bars that exist below the widget at that
 * moment, so set it after they are built.
 */
#include "platform/gui/colours.h"

#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <cmath>

namespace Platform {

namespace {

// From 0 for black to 1 for white; each channel is made linear before weighting.
double luminance(const QColor &c)
{
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

QPalette::ColorRole textRoleOf(QPalette::ColorRole role)
{
    switch (role) {
    case QPalette::Base:
        return QPalette::Text;
    case QPalette::Button:
        return QPalette::ButtonText;
    default:
        return QPalette::WindowText;
    }
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero: black on white gives 1.05 / 0.05 = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QColor textColourOn(const QColor &background)
{
    const QColor black(Qt::black), white(Qt::white);
    // A tie goes to black.
    return contrastRatio(black, background) >= contrastRatio(white, background) ? black : white;
}

QColor readableOn(const QColor &wanted, const QColor &background)
{
    const bool darken = textColourOn(background) == QColor(Qt::black);
    QColor colour = wanted;
    for (int step = 0; step < 20 && contrastRatio(colour, background) < 4.5; ++step)
        colour = darken ? colour.darker(115) : colour.lighter(115);
    // Black wanted on black stays black, as lighter() scales a value of 0, so the fallback is
    // needed. It always reads: the ratios of black and white multiply to 21, so the better one is
    // at least 4.58.
    return contrastRatio(colour, background) >= 4.5 ? colour : textColourOn(background);
}

void setBackground(QWidget *widget, const QColor &background, QPalette::ColorRole role)
{
    // On white, the half-way grey 127 gives about 4.0:1, so readableOn darkens it one step, to
    // about 110.
    const QColor text = textColourOn(background);
    // Half-way to the background: greyed, yet still readable.
    const QColor disabled = readableOn(QColor((text.red() + background.red()) / 2,
                                              (text.green() + background.green()) / 2,
                                              (text.blue() + background.blue()) / 2),
                                       background);
    QPalette palette = widget->palette();
    palette.setColor(role, background);
    palette.setColor(textRoleOf(role), text);
    palette.setColor(QPalette::Disabled, role, background);
    // Must follow the call without a group, which sets the disabled text too.
    palette.setColor(QPalette::Disabled, textRoleOf(role), disabled);
    widget->setPalette(palette);
    // A tab widget draws its own pane under its pages, in a colour of the
    // style's: its pages are filled with this colour, so the text set here
    // is drawn on it.
    if (role == QPalette::Window) {
        for (QTabWidget *tabs : widget->findChildren<QTabWidget *>())
            for (int i = 0; i < tabs->count(); ++i)
                tabs->widget(i)->setAutoFillBackground(true);
        // The tabs themselves keep the style's button colour: their captions
        // are set to read on it, not on the colour set here.
        for (QTabBar *bar : widget->findChildren<QTabBar *>()) {
            const QColor tab = bar->palette().color(QPalette::Button);
            const QColor caption = textColourOn(tab);
            QPalette own = bar->palette();
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
                own.setColor(group, QPalette::WindowText, caption);
            own.setColor(QPalette::Disabled, QPalette::WindowText,
                         readableOn(QColor((caption.red() + tab.red()) / 2,
                                           (caption.green() + tab.green()) / 2,
                                           (caption.blue() + tab.blue()) / 2),
                                    tab));
            bar->setPalette(own);
        }
    }
}

void resetBackground(QWidget *widget, QPalette::ColorRole role)
{
    const QPalette normal = QApplication::palette(widget);
    QPalette palette = widget->palette();
    // Copied group by group, so that disabled text gets its own colour back; other roles stay as
    // they are.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, role, normal.color(group, role));
        palette.setColor(group, textRoleOf(role), normal.color(group, textRoleOf(role)));
    }
    widget->setPalette(palette);
}

} // namespace Platform
