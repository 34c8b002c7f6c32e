// The detail records of a prepared report as a table, for the data exports.
#include "platform/report/reportexport.h"

#include <QHash>
#include <QRegularExpression>
#include <QtMath>
#include <algorithm>
#include <map>

namespace Platform {

namespace {

// Texts whose tops are this close stand on one line.
constexpr qreal lineTolerance = 4;
// A heading may start this far left or right of its column's values.
constexpr qreal headingSlack = 24;

struct Column
{
    QString key;
    QRectF rect; // record-relative: the top is the offset from the record's top
    ReportFont font;
    bool memo = false;
    QString heading;
    bool headingFromHeader = false;
    QRectF headingRect;
};

struct Record
{
    QHash<QString, QString> values; // by column key
    QHash<QString, QRectF> places;  // record-relative
    QHash<QString, const DrawItem *> items;
};

// A label the layout writes in front of or above a value ("Damage Costs: R",
// "Complaint Description:"): it ends in a colon, perhaps with a currency sign.
bool looksLikeCaption(const QString &text)
{
    static const QRegularExpression caption(QStringLiteral(":\\s*\\S{0,3}$"));
    return caption.match(text.trimmed()).hasMatch();
}

bool sameColumn(const QRectF &heading, const QRectF &value)
{
    const qreal overlap = qMin(heading.right(), value.left() + qMax<qreal>(value.width(), 1)) -
                          qMax(heading.left(), value.left());
    return overlap > 0 || qAbs(heading.left() - value.left()) <= headingSlack;
}

} // namespace

ReportExport::Table ReportExport::table(const PreparedReport &report)
{
    Table result;
    // The records, in print order, and where each of their texts stands.
    std::map<int, Record> records;
    std::map<int, int> firstPage;
    QList<Column> columns;
    QHash<QString, int> columnIndex;
    QList<const DrawItem *> header;
    for (const PreparedPage &page : report.pages) {
        QHash<int, qreal> recordTop;
        for (const DrawItem &item : page.items) {
            if (item.band == BandType::Detail && item.record >= 0 && item.isText()) {
                const auto first = firstPage.emplace(item.record, page.number).first->second;
                if (first == page.number) {
                    auto top = recordTop.find(item.record);
                    if (top == recordTop.end())
                        recordTop.insert(item.record, item.rect.top());
                    else
                        *top = qMin(*top, item.rect.top());
                }
            }
        }
        // The headings of the first page that has a page header.
        const bool takeHeader = header.isEmpty();
        for (const DrawItem &item : page.items) {
            if (takeHeader && item.band == BandType::PageHeader && item.isText() &&
                !item.text.isEmpty() && !item.pageNumber)
                header.append(&item);
            if (item.band != BandType::Detail || item.record < 0 || !item.isText() ||
                item.continued)
                continue;
            const bool onFirstPage = firstPage[item.record] == page.number;
            QRectF place = item.rect;
            if (onFirstPage)
                place.moveTop(item.rect.top() - recordTop.value(item.record));
            const QString key =
                !item.name.isEmpty()
                    ? item.name
                    : QStringLiteral("@%1,%2").arg(qRound(place.left())).arg(qRound(place.top()));
            Record &record = records[item.record];
            record.values.insert(key, item.storedText.isEmpty() ? item.text : item.storedText);
            record.items.insert(key, &item);
            if (onFirstPage)
                record.places.insert(key, place);
            if (!columnIndex.contains(key)) {
                columnIndex.insert(key, int(columns.size()));
                Column column;
                column.key = key;
                column.rect = place;
                column.font = item.font;
                columns.append(column);
            }
            columns[columnIndex.value(key)].memo |= !item.storedText.isEmpty();
        }
    }
    if (records.empty())
        return result;
    // A column stands where its value stands in the first record that printed it whole.
    for (Column &column : columns) {
        for (const auto &entry : records) {
            const auto place = entry.second.places.constFind(column.key);
            if (place != entry.second.places.constEnd()) {
                column.rect = *place;
                break;
            }
        }
    }

    // Captions: labels of one text in every record that name the value
    // beside or below them. They head that value's column, not a column of
    // their own.
    QList<int> captions;
    for (int c = 0; c < columns.size(); ++c) {
        const Column &column = columns.at(c);
        QString text;
        bool constant = true;
        for (const auto &entry : records) {
            const QString value = entry.second.values.value(column.key);
            if (!text.isNull() && value != text) {
                constant = false;
                break;
            }
            text = value;
        }
        const DrawItem *item = records.begin()->second.items.value(column.key);
        if (constant && looksLikeCaption(text) && item && item->storedText.isEmpty())
            captions.append(c);
    }

    // Headings from the page header: the texts standing above the columns.
    // Headers stack their headings as the records stack their lines, so the
    // most common vertical distance between a heading and a value below it
    // pairs them; what is left pairs with a heading in its column.
    std::map<int, int> distances;
    for (int c = 0; c < columns.size(); ++c) {
        if (captions.contains(c))
            continue;
        for (const DrawItem *h : header) {
            if (sameColumn(h->rect, columns.at(c).rect))
                ++distances[qRound((h->rect.top() - columns.at(c).rect.top()) / 2)];
        }
    }
    int bestDistance = 0;
    int bestCount = 0;
    for (const auto &d : distances) {
        if (d.second > bestCount) {
            bestCount = d.second;
            bestDistance = d.first * 2;
        }
    }
    QList<const DrawItem *> used;
    qreal headingsTop = std::numeric_limits<qreal>::max();
    const auto assign = [&](int c, const DrawItem *h) {
        columns[c].heading = h->text;
        columns[c].headingFromHeader = true;
        columns[c].headingRect = h->rect;
        used.append(h);
        headingsTop = qMin(headingsTop, h->rect.top());
    };
    for (int c = 0; c < columns.size(); ++c) {
        if (captions.contains(c))
            continue;
        for (const DrawItem *h : header) {
            if (!used.contains(h) && sameColumn(h->rect, columns.at(c).rect) &&
                qAbs(h->rect.top() - columns.at(c).rect.top() - bestDistance) <= lineTolerance) {
                assign(c, h);
                break;
            }
        }
    }
    // The header describes the record's first lines: a heading left over
    // goes to a value among them.
    qreal headedBottom = 0;
    for (const Column &column : columns) {
        if (column.headingFromHeader)
            headedBottom = qMax(headedBottom, column.rect.top());
    }
    for (int c = 0; c < columns.size(); ++c) {
        if (captions.contains(c) || columns.at(c).headingFromHeader ||
            columns.at(c).rect.top() > headedBottom + lineTolerance)
            continue;
        const DrawItem *best = nullptr;
        for (const DrawItem *h : header) {
            if (!used.contains(h) && h->rect.top() >= headingsTop - lineTolerance &&
                sameColumn(h->rect, columns.at(c).rect) &&
                (!best || h->rect.top() > best->rect.top()))
                best = h;
        }
        if (best)
            assign(c, best);
    }
    // A heading no record fills (an event time every event leaves empty)
    // still heads its column.
    for (const DrawItem *h : header) {
        if (used.contains(h) || h->rect.top() < headingsTop - lineTolerance)
            continue;
        Column column;
        column.key = QStringLiteral("#heading%1").arg(columns.size());
        column.rect = QRectF(h->rect.left(), headedBottom, h->rect.width(), 0);
        column.font = h->font;
        column.font.bold = false;
        columns.append(column);
        assign(int(columns.size()) - 1, h);
    }
    // The rest take the caption in front of them on their line, else the one above them.
    for (int c = 0; c < columns.size(); ++c) {
        Column &column = columns[c];
        if (captions.contains(c) || column.headingFromHeader)
            continue;
        const Column *best = nullptr;
        for (int k : captions) {
            const Column &caption = columns.at(k);
            const bool before = qAbs(caption.rect.top() - column.rect.top()) <= lineTolerance &&
                                caption.rect.left() < column.rect.left() &&
                                (!best || caption.rect.left() > best->rect.left());
            if (before)
                best = &caption;
        }
        if (!best) {
            for (int k : captions) {
                const Column &caption = columns.at(k);
                if (caption.rect.top() < column.rect.top() &&
                    qAbs(caption.rect.left() - column.rect.left()) <= headingSlack &&
                    (!best || caption.rect.top() > best->rect.top()))
                    best = &caption;
            }
        }
        if (best)
            column.heading = records.begin()->second.values.value(best->key);
    }

    // Header columns in the header's reading order, then the others in the
    // record's; a column without a heading from the header that no record
    // fills (a caption the report empties) is left out.
    QList<int> order;
    for (int c = 0; c < columns.size(); ++c) {
        if (captions.contains(c))
            continue;
        bool filled = columns.at(c).headingFromHeader;
        for (auto r = records.cbegin(); !filled && r != records.cend(); ++r)
            filled = !r->second.values.value(columns.at(c).key).isEmpty();
        if (filled)
            order.append(c);
    }
    std::stable_sort(order.begin(), order.end(), [&columns](int a, int b) {
        const Column &x = columns.at(a);
        const Column &y = columns.at(b);
        if (x.headingFromHeader != y.headingFromHeader)
            return x.headingFromHeader;
        if (x.headingFromHeader) {
            if (qAbs(x.headingRect.left() - y.headingRect.left()) > lineTolerance)
                return x.headingRect.left() < y.headingRect.left();
            return x.headingRect.top() < y.headingRect.top();
        }
        if (qAbs(x.rect.top() - y.rect.top()) > lineTolerance)
            return x.rect.top() < y.rect.top();
        return x.rect.left() < y.rect.left();
    });
    for (int c : order) {
        result.headings.append(columns.at(c).heading);
        result.fonts.append(columns.at(c).font);
        result.memo.append(columns.at(c).memo);
        result.widths.append(columns.at(c).rect.width());
    }
    for (const auto &entry : records) {
        QStringList row;
        for (int c : order)
            row.append(entry.second.values.value(columns.at(c).key));
        result.rows.append(row);
    }
    return result;
}

} // namespace Platform
