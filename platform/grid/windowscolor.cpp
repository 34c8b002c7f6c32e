#include "platform/grid/windowscolor.h"

#include <QGuiApplication>
#include <QPalette>

namespace Platform {

namespace {

QColor systemColour(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1: // desktop
    case 4: // menu
        return palette.color(QPalette::Window);
    case 2:  // active caption
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 5: // window
        return palette.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return palette.color(QPalette::Shadow);
    case 7: // menu text
        return palette.color(QPalette::WindowText);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 9:  // caption text
    case 14: // highlight text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 20: // button highlight
        return palette.color(QPalette::Light);
    case 22: // 3D light
        return palette.color(QPalette::Midlight);
    case 23: // tooltip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tooltip background
        return palette.color(QPalette::ToolTipBase);
    case 26: // hot-tracked item
        return palette.color(QPalette::Link);
    default:
        return QColor();
    }
}

} // namespace

QColor colorFromWindows(qint64 value)
{
    if (value < INT32_MIN || value > UINT32_MAX)
        return QColor();
    const quint32 v = quint32(value);
    const quint32 high = v >> 24;
    if (high == 0x80 || high == 0xFF) // older and newer spellings of system colours
        return systemColour(int(v & 0xFF));
    if (high > 0x02) // $1FFFFFFF "none", $20000000 "default" and no-colours
        return QColor();
    // High byte 0 is a plain RGB value; 1 and 2 are palette forms of one.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QColor colorFromWindowsText(const QString &text)
{
    const QString t = text.trimmed();
    QString digits = t;
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        digits = t.mid(1);
        base = 16;
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits = t.mid(2);
        base = 16;
    }
    // Only digits (and a leading minus in decimal); toLongLong alone would
    // also take signs and blanks.
    const QString body =
        (base == 10 && digits.startsWith(QLatin1Char('-'))) ? digits.mid(1) : digits;
    if (body.isEmpty() || body.size() > 10)
        return QColor();
    for (QChar c : body) {
        const bool hex = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(base == 16 && hex))
            return QColor();
    }
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, base);
    return ok ? colorFromWindows(value) : QColor();
}

} // namespace Platform
