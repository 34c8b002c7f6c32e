#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <utility>

// For long lists read from the database: texts that repeat from row to row
// in a column (statuses, codes, dates, people) are held once. A row shares
// the text of an earlier row instead of keeping the copy the database gave,
// so a long list holds far fewer allocations and frees them faster. Each
// column remembers its last two texts, so a column whose value alternates
// shares too; a look-up costs two comparisons.
class SharedTexts
{
public:
    QString operator()(int column, QString text)
    {
        if (text.isEmpty() || column < 0 || column >= Columns)
            return text;
        std::array<QString, 2> &last = m_last[size_t(column)];
        // Compared as views: equality, not order, is all that is asked.
        if (QStringView(last[0]) == QStringView(text))
            return last[0];
        if (QStringView(last[1]) == QStringView(text)) {
            std::swap(last[0], last[1]);
            return last[0];
        }
        last[1] = std::move(last[0]);
        last[0] = text;
        return text;
    }

    // The same for a text seen first as a view (of the database's cell): the
    // text itself is asked of make only when the column's last two differ,
    // so a repeated text costs no copy at all; an empty one is "".
    template <class Make> QString operator()(int column, QStringView text, Make make)
    {
        if (text.isEmpty())
            return QString(QLatin1String(""));
        if (column < 0 || column >= Columns)
            return make();
        std::array<QString, 2> &last = m_last[size_t(column)];
        if (QStringView(last[0]) == text)
            return last[0];
        if (QStringView(last[1]) == text) {
            std::swap(last[0], last[1]);
            return last[0];
        }
        QString made = make();
        last[1] = std::move(last[0]);
        last[0] = made;
        return made;
    }

private:
    static constexpr int Columns = 64;
    std::array<std::array<QString, 2>, Columns> m_last;
};
