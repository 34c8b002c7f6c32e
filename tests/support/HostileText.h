#pragma once

#include <QList>
#include <QString>
#include <QtTest>

// Texts a user may type that break programs pasting them into SQL, cutting
// them carelessly or folding them the wrong way. Each test area runs them
// through its own fields.
namespace TestSupport {

struct HostileText
{
    const char *name;
    QString text;
};

inline QList<HostileText> hostileTexts()
{
    QString digits;
    while (digits.size() < 10000)
        digits += QStringLiteral("0123456789");
    return {
        {"quote", QStringLiteral("O'Brien's")},
        {"double quote", QStringLiteral("the \"best\" one")},
        {"question mark", QStringLiteral("why? and ?")},
        {"comment", QStringLiteral("a -- b /* c")},
        {"statement", QStringLiteral("x'); DELETE FROM K_USER_V4; --")},
        {"backslash", QStringLiteral("C:\\temp\\n\\")},
        {"percent", QStringLiteral("100%")},
        {"underscore", QStringLiteral("a_b_")},
        {"control characters", QStringLiteral("a") + QChar(1) + QChar(7) + QChar(0x1b) +
                                   QChar(0x7f) + QStringLiteral("b")},
        {"tab", QStringLiteral("a\tb")},
        {"CR LF", QStringLiteral("first\r\nsecond")},
        {"10000 characters", digits},
        {"emoji", QStringLiteral("ok \U0001F600\U0001F44D")},
        {"accented", QStringLiteral("Zoë Ångström çé")},
        {"right to left", QStringLiteral("שלום مرحبا")},
        {"blanks around", QStringLiteral("  padded  ")},
    };
}

// One row per hostile text, in a column named "text".
inline void addHostileRows()
{
    QTest::addColumn<QString>("text");
    for (const HostileText &h : hostileTexts())
        QTest::newRow(h.name) << h.text;
}

} // namespace TestSupport
