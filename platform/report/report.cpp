/*
 * Turns a page set-up into design-pixel geometry and builds the tree a report is made of. A Report
 * owns its bands and a band owns its items, both through unique_ptr, so the raw pointers the add
 * functions return stay valid as more are added and end with their owner. Callers use those
 * pointers to set further properties, or find a band or item again by name.
 */
#include "platform/report/report.h"

#include "platform/report/preparedreport.h"

#include <QDateTime>

namespace Platform {

namespace {

// An inch is 25.4 mm and 96 design pixels, so 10 mm gives about 37.8.
qreal mmToPixels(qreal mm)
{
    return mm * 96.0 / 25.4;
}

} // namespace

QSizeF PageSetup::pageSize() const
{
    // From millimetres: A4 is 794 x 1123 (its size in points would round to 793).
    const QSizeF mm = QPageSize(paper).size(QPageSize::Millimeter);
    // Rounded before the sides are swapped, so landscape A4 is exactly 1123 x 794.
    const QSizeF portrait(qRound(mmToPixels(mm.width())), qRound(mmToPixels(mm.height())));
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

QMarginsF PageSetup::margins() const
{
    return QMarginsF(mmToPixels(marginsMm.left()), mmToPixels(marginsMm.top()),
                     mmToPixels(marginsMm.right()), mmToPixels(marginsMm.bottom()));
}

QRectF PageSetup::bodyRect() const
{
    // For A4 portrait with 10 mm margins this starts at about (37.8, 37.8) and measures about
    // 718.4 x 1047.4, as the margins are not rounded.
    return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(margins());
}

QPageLayout PageSetup::pageLayout() const
{
    // Margins are zero because the design page covers the whole paper; the real ones are already
    // part of the item positions.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0));
}

// The moment comes from the caller, not the clock, so texts given the same value agree. A
// non-empty format replaces the default date and time patterns but has no effect on a page number.
QString ReportSystemData::valueText(int pageNumber, const QDateTime &printed) const
{
    switch (data) {
    case SystemDataKind::PageNumber:
        return QString::number(pageNumber);
    case SystemDataKind::Date:
        return printed.toString(format.isEmpty() ? QStringLiteral("yyyy/MM/dd") : format);
    case SystemDataKind::Time:
        return printed.toString(format.isEmpty() ? QStringLiteral("HH:mm:ss") : format);
    case SystemDataKind::DateTime:
        return printed.toString(format.isEmpty() ? QStringLiteral("yyyy/MM/dd HH:mm:ss") : format);
    }
    return QString();
}

ReportBand::ReportBand(BandType t, const QString &n, qreal h) : type(t), name(n), height(h)
{}

// Common path of the typed add functions. The raw pointer is taken before the move, which leaves
// item empty. The template is defined here and not in the header, so a new item type needs its add
// function in this file too.
template <class T> T *ReportBand::add(const QString &itemName, const QRectF &rect)
{
    auto item = std::make_unique<T>();
    item->name = itemName;
    item->rect = rect;
    T *raw = item.get();
    m_items.push_back(std::move(item));
    return raw;
}

ReportLabel *ReportBand::addLabel(const QString &itemName, qreal x, qreal y, const QString &text,
                                  const ReportFont &font)
{
    auto *label = add<ReportLabel>(itemName, QRectF(x, y, 0, 0));
    label->text = text;
    label->font = font;
    label->autoSize = true;
    return label;
}

ReportLabel *ReportBand::addRotatedLabel(const QString &itemName, qreal x, qreal y,
                                         const QString &text, qreal angle, const ReportFont &font)
{
    ReportLabel *label = addLabel(itemName, x, y, text, font);
    label->angle = angle;
    return label;
}

ReportMemo *ReportBand::addMemo(const QString &itemName, const QRectF &rect, const QString &text,
                                const ReportFont &font)
{
    auto *memo = add<ReportMemo>(itemName, rect);
    memo->text = text;
    memo->font = font;
    return memo;
}

ReportRichText *ReportBand::addRichText(const QString &itemName, const QRectF &rect,
                                        const QString &html, bool autoStretch)
{
    auto *rich = add<ReportRichText>(itemName, rect);
    rich->html = html;
    rich->autoStretch = autoStretch;
    return rich;
}

ReportShape *ReportBand::addShape(const QString &itemName, ShapeType shape, const QRectF &rect)
{
    auto *item = add<ReportShape>(itemName, rect);
    item->shape = shape;
    return item;
}

ReportImage *ReportBand::addImage(const QString &itemName, const QRectF &rect, const QImage &image)
{
    auto *item = add<ReportImage>(itemName, rect);
    item->image = image;
    return item;
}

ReportSystemData *ReportBand::addSystemData(const QString &itemName, qreal x, qreal y,
                                            SystemDataKind data, const QString &prefix,
                                            const ReportFont &font)
{
    auto *item = add<ReportSystemData>(itemName, QRectF(x, y, 0, 0));
    item->data = data;
    item->text = prefix;
    item->font = font;
    item->autoSize = true;
    return item;
}

ReportItem *ReportBand::item(const QString &itemName) const
{
    // Names are not checked for duplicates when added: the first match wins, and case counts.
    for (const auto &item : m_items) {
        if (item->name == itemName)
            return item.get();
    }
    return nullptr;
}

QString ReportBand::currentString() const
{
    // Both ends are tested, since the index is -1 outside printing and strings is public, so it
    // may have become shorter than the index.
    return m_current >= 0 && m_current < strings.size() ? strings.at(m_current) : QString();
}

Report::Report(const QString &t) : title(t)
{}

Report::~Report() = default;

ReportBand *Report::addBand(BandType type, const QString &name, qreal height)
{
    m_bands.push_back(std::make_unique<ReportBand>(type, name, height));
    return m_bands.back().get();
}

ReportBand *Report::band(const QString &name) const
{
    // Gives the first band with this name, or nullptr, so the result needs a check before use.
    for (const auto &band : m_bands) {
        if (band->name == name)
            return band.get();
    }
    return nullptr;
}

} // namespace Platform
