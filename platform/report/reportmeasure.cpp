// Measuring a band's items and emitting the part of a band that falls on a page.
#include "platform/report/reportlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace Platform {

namespace {

// Size of the upright box around something turned by angle: 100 x 16 at 90 degrees gives 16 x 100.
// The absolute values keep it positive in every quadrant.
QSizeF rotatedSize(const QSizeF &size, qreal angle)
{
    const qreal rad = qDegreesToRadians(angle);
    const qreal c = qAbs(qCos(rad));
    const qreal s = qAbs(qSin(rad));
    return QSizeF(size.width() * c + size.height() * s, size.width() * s + size.height() * c);
}

// The aligned edge stays where it is when an auto-sized box changes width.
qreal alignedLeft(const QRectF &rect, qreal width, Qt::Alignment alignment)
{
    // A box from 100 to 150 that becomes 80 wide starts at 70 when right-aligned, at 85 when
    // centred and at 100 otherwise.
    if (alignment & Qt::AlignRight)
        return rect.right() - width;
    if (alignment & Qt::AlignHCenter)
        return rect.center().x() - width / 2;
    return rect.left();
}

QRectF textRect(const ReportTextItem &item, const QString &text, qreal angle)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString &line : lines)
        width = qMax(width, reportTextWidth(item.font, line));
    // Rounded up so that a fraction of a pixel does not cost the end of the text. The turn comes
    // before the alignment, which must work on the width of the turned box.
    QSizeF size(qCeil(width), lines.size() * reportLineHeight(item.font));
    if (angle != 0)
        size = rotatedSize(size, angle);
    if (!item.autoSize)
        return item.rect;
    return QRectF(alignedLeft(item.rect, size.width(), item.alignment), item.rect.top(),
                  size.width(), size.height());
}

// A memo takes as many lines as its text needs. What lies below a memo that
// grew moves down by its growth; a frame or line reaching past its bottom
// stretches with it, and the band grows to hold it all. Nothing is cut.
class BandStretch
{
public:
    explicit BandStretch(const ReportBand &band)
    {
        std::vector<const ReportMemo *> memos;
        for (const auto &item : band.items()) {
            if (item->visible && item->kind == ReportItemKind::Memo)
                memos.push_back(static_cast<const ReportMemo *>(item.get()));
        }
        // Memos are taken from the top down, because a memo's own move depends on what has grown
        // above it, and shiftAt knows only the memos entered so far.
        std::stable_sort(memos.begin(), memos.end(), [](const ReportMemo *a, const ReportMemo *b) {
            return a->rect.top() < b->rect.top();
        });
        qreal textBottom = 0;
        for (const ReportMemo *memo : memos) {
            QStringList lines =
                reportWrapText(memo->font, memo->text, memo->wordWrap ? memo->rect.width() : 0);
            // A lone empty line counts as no text, so an empty memo asks for no height.
            if (lines.size() == 1 && lines.first().isEmpty())
                lines.clear();
            const qreal needed = lines.size() * reportLineHeight(memo->font);
            const qreal top = memo->rect.top() + shiftAt(memo->rect.top());
            if (!lines.isEmpty())
                textBottom = qMax(textBottom, top + needed);
            if (needed > memo->rect.height())
                m_grown.push_back(
                    {memo->rect.bottom(), top - memo->rect.top() + needed - memo->rect.height()});
            m_lines.emplace_back(memo, std::move(lines));
        }
        // shiftAt passes over a memo designed to end below the band's bottom; textBottom makes
        // room for its text.
        height = qMax(band.height + shiftAt(band.height), textBottom);
    }

    qreal height = 0;

    // Where the item prints in the stretched band.
    QRectF place(const ReportItem &item) const
    {
        QRectF rect = item.rect;
        const qreal shift = shiftAt(rect.top());
        if (item.kind == ReportItemKind::Shape || item.kind == ReportItemKind::Memo)
            rect.setBottom(rect.bottom() + shiftAt(rect.bottom()));
        if (item.kind == ReportItemKind::Memo)
            rect.setHeight(qMax(rect.height(),
                                lines(item).size() *
                                    reportLineHeight(static_cast<const ReportMemo &>(item).font)));
        rect.moveTop(item.rect.top() + shift);
        return rect;
    }

    // Matches by address, so only the memos the constructor wrapped are found; for other items the
    // list is empty. The reference must not outlive this object.
    const QStringList &lines(const ReportItem &memo) const
    {
        for (const auto &entry : m_lines) {
            if (entry.first == &memo)
                return entry.second;
        }
        static const QStringList none;
        return none;
    }

private:
    struct Grown
    {
        qreal bottom; // the memo's bottom as designed
        qreal shift;  // how far what lies at or below it moves
    };

    // Takes the largest shift and not the sum, since a lower memo's shift already includes those
    // above it. The half pixel lets a memo ending at 16.4 still push an item designed at 16.
    qreal shiftAt(qreal y) const
    {
        qreal shift = 0;
        for (const Grown &g : m_grown) {
            if (g.bottom <= y + 0.5)
                shift = qMax(shift, g.shift);
        }
        return shift;
    }

    std::vector<Grown> m_grown;
    std::vector<std::pair<const ReportItem *, QStringList>> m_lines;
};

} // namespace

ReportLayout::Measured ReportLayout::measure(const ReportBand &band) const
{
    Measured m;
    // Height 0 tells the callers to emit nothing.
    if (band.height <= 0)
        return m;
    const BandStretch stretch(band);
    m.height = stretch.height;
    for (const auto &item : band.items()) {
        if (!item->visible)
            continue;
        const QRectF rect = stretch.place(*item);
        switch (item->kind) {
        case ReportItemKind::Label:
        case ReportItemKind::SystemData:
            measureText(static_cast<const ReportTextItem &>(*item), rect, m);
            break;
        case ReportItemKind::Memo:
            measureMemo(static_cast<const ReportMemo &>(*item), rect, stretch.lines(*item), m);
            break;
        case ReportItemKind::RichText:
            measureRichText(static_cast<const ReportRichText &>(*item), rect, m);
            break;
        case ReportItemKind::Image:
            measureImage(static_cast<const ReportImage &>(*item), rect, m);
            break;
        case ReportItemKind::Shape: {
            const auto &shape = static_cast<const ReportShape &>(*item);
            Piece piece;
            piece.draw.kind = DrawKind::Shape;
            piece.draw.shape = shape.shape;
            piece.draw.penWidth = shape.penWidth;
            piece.draw.penColor = shape.penColor;
            piece.draw.fillColor = shape.fillColor;
            piece.draw.rect = rect;
            m.pieces.push_back(piece);
            break;
        }
        }
        // Each kind above adds exactly one piece, so back() is this item's, and its rect is the
        // printed one, such as the fitted box of auto-sized text. The frame becomes a piece of its
        // own after it.
        if (item->frame.any() && !m.pieces.empty()) {
            Piece frame;
            frame.draw.kind = DrawKind::Shape;
            frame.draw.shape = ShapeType::Frame;
            frame.draw.frameSides = item->frame;
            frame.draw.penWidth = item->frame.width;
            frame.draw.penColor = item->frame.color;
            frame.draw.rect = m.pieces.back().draw.rect;
            if (item->kind == ReportItemKind::Memo || item->kind == ReportItemKind::RichText)
                frame.draw.rect = rect; // the box, not the printed lines
            m.pieces.push_back(frame);
        }
        for (Piece &piece : m.pieces) {
            if (piece.draw.name.isEmpty())
                piece.draw.name = item->name;
        }
    }
    return m;
}

void ReportLayout::measureText(const ReportTextItem &item, const QRectF &rect, Measured &m) const
{
    Piece piece;
    piece.draw.font = item.font;
    piece.draw.alignment = item.alignment;
    piece.draw.lineHeight = reportLineHeight(item.font);
    QString text = item.text;
    if (item.kind == ReportItemKind::SystemData) {
        piece.systemData = static_cast<const ReportSystemData *>(&item);
        // The band may still move to the next page, so this number serves only for measuring.
        // emitPiece writes the final text.
        text += piece.systemData->valueText(m_page ? m_page->number : 1, m_printed);
    }
    piece.split = Split::Whole;
    if (item.kind == ReportItemKind::Label)
        piece.draw.angle = static_cast<const ReportLabel &>(item).angle;
    piece.draw.text = text;
    piece.draw.rect =
        textRect(item, text, piece.draw.angle).translated(0, rect.top() - item.rect.top());
    if (!item.autoSize)
        piece.draw.clip = rect; // a fixed box clips its text
    // The whole text is one box, so a page break goes above it and not between its lines.
    m.textBoxes.push_back({piece.draw.rect.top(), piece.draw.rect.bottom()});
    m.pieces.push_back(piece);
}

// The memo's box has already grown to hold every line.
void ReportLayout::measureMemo(const ReportMemo &item, const QRectF &rect, const QStringList &lines,
                               Measured &m) const
{
    Piece piece;
    piece.draw.font = item.font;
    piece.draw.alignment = item.alignment;
    piece.draw.lineHeight = reportLineHeight(item.font);
    piece.split = Split::Lines;
    piece.draw.text = lines.join(QLatin1Char('\n'));
    // The unwrapped text is kept beside the wrapped lines.
    if (!lines.isEmpty())
        piece.draw.storedText = item.text;
    piece.draw.rect = rect;
    // One box per line lets a page break fall between two lines but not inside one.
    for (int i = 0; i < lines.size(); ++i) {
        const qreal top = rect.top() + i * piece.draw.lineHeight;
        m.textBoxes.push_back({top, top + piece.draw.lineHeight});
    }
    m.pieces.push_back(piece);
}

void ReportLayout::measureRichText(const ReportRichText &item, const QRectF &itemRect,
                                   Measured &m) const
{
    // Substitutions, device and default font must be in place before the text is laid out, or its
    // line breaks would follow other metrics.
    installReportFontSubstitutions();
    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(designDevice());
    doc->setDefaultFont(item.defaultFont.toQFont());
    // Qt's default margin would narrow the text and shift its lines.
    doc->setDocumentMargin(0);
    // Text without markup goes in as plain, so its line feeds stay; HTML would fold them into
    // spaces.
    if (Qt::mightBeRichText(item.html))
        doc->setHtml(item.html);
    else
        doc->setPlainText(item.html);
    // The width decides the line breaks, so the size and line positions read below depend on it
    // being set first.
    doc->setTextWidth(itemRect.width());
    QRectF rect = itemRect;
    if (item.autoStretch) {
        // Rounded up to a whole pixel: a document 300.4 high in a box of 200 gives 301, and the
        // band grows at least to its bottom.
        rect.setHeight(qMax(rect.height(), qreal(qCeil(doc->size().height()))));
        m.height = qMax(m.height, rect.bottom());
    }
    Piece piece;
    piece.split = Split::Document;
    piece.draw.kind = DrawKind::RichText;
    piece.draw.rect = rect;
    // The parts of this item on several pages share one document; documentTop tells which stretch
    // each of them shows.
    piece.draw.document = doc;
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = rect.top() + blockRect.top() + line.y();
            // Lines starting at or past the bottom of a fixed box are left out. One that crosses
            // the bottom is guarded only down to it, as nothing shows below.
            if (top >= rect.bottom())
                break;
            piece.docLines.emplace_back(top, block.text().mid(line.textStart(), line.textLength()));
            m.textBoxes.push_back({top, qMin(top + line.height(), rect.bottom())});
        }
    }
    m.pieces.push_back(piece);
}

void ReportLayout::measureImage(const ReportImage &item, const QRectF &rect, Measured &m) const
{
    Piece piece;
    piece.draw.kind = DrawKind::Image;
    piece.draw.image = item.image;
    piece.draw.clip = rect;
    QRectF target(rect.topLeft(), QSizeF(item.image.size()));
    if (item.stretch) {
        target = rect;
        if (item.keepAspect && !item.image.isNull()) {
            // A 200 x 100 image in a 100 x 100 box becomes 100 x 50, and centring leaves 25 free
            // above and below.
            const QSizeF fitted =
                QSizeF(item.image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
            target = QRectF(QPointF(0, 0), fitted);
            target.moveCenter(rect.center());
        }
    }
    piece.draw.rect = target;
    m.pieces.push_back(piece);
}

void ReportLayout::emitChunk(const ReportBand &band, const Measured &m, qreal start, qreal end,
                             qreal pageY, int record)
{
    // Turns band heights into page heights: for a part starting at 250 and printed at 50 the
    // offset is -200, so an item at 300 lands at 100.
    const QPointF offset(m_body.left(), pageY - start);
    const QRectF chunk(m_body.left(), pageY, m_body.width(), end - start);
    const qsizetype before = m_page->items.size();
    for (const Piece &piece : m.pieces)
        emitPiece(piece, start, end, offset, chunk);
    for (qsizetype i = before; i < m_page->items.size(); ++i) {
        m_page->items[i].band = band.type;
        m_page->items[i].record = record;
    }
    if (band.frame.any()) {
        DrawItem frame;
        frame.kind = DrawKind::Shape;
        frame.shape = ShapeType::Frame;
        frame.name = band.name;
        frame.frameSides = band.frame;
        // A band cut over pages is open where it continues.
        frame.frameSides.top = band.frame.top && start <= 0;
        frame.frameSides.bottom = band.frame.bottom && end >= m.height;
        frame.penWidth = band.frame.width;
        frame.penColor = band.frame.color;
        frame.rect = chunk;
        frame.clip = chunk;
        frame.band = band.type;
        frame.record = record;
        m_page->items.append(frame);
    }
}

void ReportLayout::emitPiece(const Piece &piece, qreal start, qreal end, const QPointF &offset,
                             const QRectF &chunk)
{
    DrawItem draw = piece.draw;
    const QRectF &r = piece.draw.rect;
    QRectF clip = piece.draw.clip.isNull() ? chunk : piece.draw.clip.translated(offset) & chunk;
    switch (piece.split) {
    case Split::Whole: {
        // A text starting above the band counts as starting at 0, so the first part takes it. The
        // range excludes end, so a text exactly on the cut prints once, in the next part.
        const qreal top = qMax<qreal>(0, r.top());
        if (top < start || top >= end)
            return;
        if (piece.systemData) {
            // The page number is known only now that the band has its page.
            const auto *sys = piece.systemData;
            draw.text = sys->text + sys->valueText(m_page->number, m_printed);
            draw.pageNumber = sys->data == SystemDataKind::PageNumber;
            // The final number may be wider than the measured one, as 10 is against 9, so the box
            // is fitted again. setLeft keeps the right edge and thereby alters the width, which is
            // why setWidth comes last.
            if (sys->autoSize) {
                qreal width = 0;
                for (const QString &line : draw.text.split(QLatin1Char('\n')))
                    width = qMax(width, reportTextWidth(sys->font, line));
                draw.rect.setLeft(alignedLeft(sys->rect, qCeil(width), sys->alignment));
                draw.rect.setWidth(qCeil(width));
            }
        }
        draw.rect.translate(offset);
        break;
    }
    case Split::Lines: {
        if (piece.draw.text.isEmpty())
            return;
        QStringList lines = piece.draw.lines();
        QStringList kept;
        qreal first = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const qreal top = r.top() + i * draw.lineHeight;
            if (top >= start && top < end) {
                if (first < 0)
                    first = top;
                kept.append(lines.at(i));
            }
        }
        if (kept.isEmpty())
            return;
        // This is the rest of a memo begun in an earlier part. The full text is cleared here so
        // that it is not repeated with each part.
        if (first > r.top()) {
            draw.continued = true;
            draw.storedText.clear();
        }
        draw.text = kept.join(QLatin1Char('\n'));
        draw.rect = QRectF(r.left(), first, r.width(),
                           qMin(r.bottom(), first + kept.size() * draw.lineHeight) - first)
                        .translated(offset);
        clip &= r.translated(offset);
        break;
    }
    case Split::Document: {
        // Only the overlap of document and part is shown: for a document at 20, a part starting at
        // 250 begins 230 down in it.
        const qreal top = qMax(r.top(), start);
        const qreal bottom = qMin(r.bottom(), end);
        if (bottom <= top)
            return;
        QStringList texts;
        for (const auto &line : piece.docLines) {
            if (line.first >= top && line.first < bottom)
                texts.append(line.second);
        }
        draw.text = texts.join(QLatin1Char('\n'));
        draw.documentTop = top - r.top();
        draw.rect = QRectF(r.left(), top, r.width(), bottom - top).translated(offset);
        clip &= draw.rect;
        break;
    }
    case Split::Clip:
        // Shapes, frames and images are emitted in each part they touch, at full size, and the
        // clip shows the slice. Counting at least 1 pixel of height keeps a flat line from being
        // dropped when it lies exactly at start.
        if (r.top() >= end || qMax(r.bottom(), r.top() + 1) <= start)
            return;
        draw.rect.translate(offset);
        break;
    }
    // With nothing left inside the clip the item would draw nothing, so it is not stored.
    if (clip.isEmpty())
        return;
    draw.clip = clip;
    m_page->items.append(draw);
}

} // namespace Platform
