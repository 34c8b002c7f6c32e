#pragma once

#include "platform/report/reportitems.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <memory>
#include <vector>

namespace Platform {

class PreparedReport;

// Paper, orientation and margins (mm). The design page is the paper in
// pixels at 96 dpi: A4 portrait is 794 x 1123.
struct PageSetup
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};

    QSizeF pageSize() const;        // design pixels
    QMarginsF margins() const;      // design pixels
    QRectF bodyRect() const;        // the page inside the margins
    QPageLayout pageLayout() const; // paper and orientation, no margins
};

enum class BandType { PageHeader, Title, Detail, Strings, PageFooter };

class ReportBand
{
public:
    ReportBand(BandType type, const QString &name, qreal height);
    ReportBand(const ReportBand &) = delete;
    ReportBand &operator=(const ReportBand &) = delete;

    const BandType type;
    const QString name;
    qreal height;
    // Starts the band on a new page unless the page holds nothing but its header.
    bool forceNewPage = false;
    ReportFrame frame;
    // Strings band: prints once per entry.
    QStringList strings;

    // Run each time the band is about to print / has printed; a filler may
    // change items, height and forceNewPage, or clear print to skip the band.
    std::function<void(ReportBand &band, bool &print)> beforePrint;
    std::function<void(ReportBand &band)> afterPrint;

    ReportLabel *addLabel(const QString &name, qreal x, qreal y, const QString &text,
                          const ReportFont &font = {});
    ReportLabel *addRotatedLabel(const QString &name, qreal x, qreal y, const QString &text,
                                 qreal angle, const ReportFont &font = {});
    ReportMemo *addMemo(const QString &name, const QRectF &rect, const QString &text,
                        const ReportFont &font = {});
    ReportRichText *addRichText(const QString &name, const QRectF &rect, const QString &html,
                                bool autoStretch = false);
    ReportShape *addShape(const QString &name, ShapeType shape, const QRectF &rect);
    ReportImage *addImage(const QString &name, const QRectF &rect, const QImage &image);
    ReportSystemData *addSystemData(const QString &name, qreal x, qreal y, SystemDataKind data,
                                    const QString &prefix = {}, const ReportFont &font = {});

    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }
    ReportItem *item(const QString &name) const;
    template <class T> T *item(const QString &name) const { return dynamic_cast<T *>(item(name)); }

    // Strings band while it prints: the entry being printed (-1 otherwise).
    int currentIndex() const { return m_current; }
    QString currentString() const;

private:
    template <class T> T *add(const QString &name, const QRectF &rect);

    std::vector<std::unique_ptr<ReportItem>> m_items;
    int m_current = -1;
    friend class ReportLayout;
};

// A band report: a page set-up and bands. Title, detail and strings bands
// print in the order they were added, after the page header of page 1.
class Report
{
public:
    explicit Report(const QString &title = {});
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;
    ~Report();

    QString title;
    PageSetup page;
    bool printFirstPageHeader = true;
    bool printLastPageFooter = true;

    // Start of a preparation; false refuses it and no page is made.
    std::function<bool()> beforePrint;
    // Before each detail band: true when there is a row to print. Without it
    // a detail band prints once.
    std::function<bool()> needData;
    // After the pages went to a printer (not after a preview or an export).
    std::function<void()> afterPrint;

    ReportBand *addBand(BandType type, const QString &name, qreal height);
    ReportBand *band(const QString &name) const;
    const std::vector<std::unique_ptr<ReportBand>> &bands() const { return m_bands; }

    // Lays the pages out once; the result is what preview, printer and
    // exports all show.
    PreparedReport prepare();

private:
    std::vector<std::unique_ptr<ReportBand>> m_bands;
};

} // namespace Platform
