#pragma once

#include "platform/report/report.h"

#include <QList>
#include <memory>

class QTextDocument;

namespace Platform {

enum class DrawKind { Text, Shape, Image, RichText };

// One positioned thing of a prepared page, in design pixels of the whole
// page (margins included). Everything is drawn clipped to clip.
struct DrawItem
{
    DrawKind kind = DrawKind::Text;
    QString name; // the layout item it came from; the band's name for band frames
    QRectF rect;
    QRectF clip;

    // Text: lines one under another, lineHeight apart.
    QString text; // lines joined by '\n'; a rich-text fragment's plain text
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    qreal angle = 0;
    qreal lineHeight = 0;

    // Shape (a Frame draws the sides in frameSides).
    ShapeType shape = ShapeType::Rectangle;
    qreal penWidth = 1;
    QColor penColor = Qt::black;
    QColor fillColor;
    ReportFrame frameSides;

    // Image: drawn into rect (already fitted).
    QImage image;

    // Rich text: the part of document from documentTop, rect.height() high.
    std::shared_ptr<QTextDocument> document;
    qreal documentTop = 0;

    // Where it came from, for exports that rebuild a document's structure.
    BandType band = BandType::Detail;
    // A memo's text as the report holds it, with its own line breaks only;
    // set on the part that holds the memo's first line.
    QString storedText;
    // A memo's part on a later page: its text is already in the first part.
    bool continued = false;
    // System data whose text ends in the number of its page.
    bool pageNumber = false;
    // The data record whose detail band it belongs to (from 0, in print
    // order; a band continued over pages keeps its number); -1 outside the
    // detail band of a report that prints one per record.
    int record = -1;

    QStringList lines() const { return text.split(QLatin1Char('\n')); }
    bool isText() const { return kind == DrawKind::Text || kind == DrawKind::RichText; }
};

struct PreparedPage
{
    int number = 0; // from 1
    QList<DrawItem> items;

    // Texts of the page in drawing order (tests read pages through these).
    QStringList texts() const;
    // Shapes and images first, then texts: no shape ever hides a text.
    QList<const DrawItem *> paintOrder() const;
    const DrawItem *find(const QString &name) const;
    QList<const DrawItem *> findAll(const QString &name) const;
};

// The laid-out pages of one preparation. Copies share the rich-text
// documents, which nobody changes after preparation.
class PreparedReport
{
public:
    QString title;
    PageSetup page;
    QList<PreparedPage> pages;
    std::function<void()> afterPrint; // the report's, for printing from a preview
    QString errorString;              // why no pages were made, when a fault stopped it

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    QSizeF pageSize() const { return page.pageSize(); }
    QStringList texts() const;
};

} // namespace Platform
