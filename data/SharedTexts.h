#pragma once

#include <QHash>
#include <QString>
#include <array>

// For long lists read from the database: texts that repeat from row to row
// (statuses, codes, dates, people) are held once. A row shares the text of
// an earlier row instead of keeping the copy the database gave, so a long
// list holds far fewer allocations and frees them faster.
class SharedTexts
{
public:
    QString operator()(QString text)
    {
        if (text.isEmpty() || text.size() > MaxLength)
            return text;
        QString &slot = m_slots[qHash(text) & (Slots - 1)];
        if (slot == text)
            return slot;
        slot = text;
        return text;
    }

private:
    static constexpr qsizetype MaxLength = 40; // longer texts rarely repeat
    static constexpr size_t Slots = 1024;
    std::array<QString, Slots> m_slots;
};
