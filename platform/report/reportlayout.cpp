/*
 * Prints a report's bands one after another onto pages, keeping the next free height in m_y. A run
 * opens a page with its header, sends title bands and then detail and strings bands through
 * printBody, and closes the last page with its footer. printBody measures a band, moves it to a
 * fresh page or cuts it, and hands each part to emitChunk, which adds to the page m_page points
 * at. So a page must be open before anything is drawn, and its footer comes before the next page
 * opens.
 */
#include "platform/report/reportlayout.h"

#include "platform/core/clock.h"

namespace Platform {

PreparedReport Report::prepare()
{
    PreparedReport result;
    result.title = title;
    result.page = page;
    result.afterPrint = afterPrint;
    // A refused print is no error: the result keeps its title and page setup but has no pages.
    if (beforePrint && !beforePrint())
        return result;
    ReportLayout(*this, Clock::now()).run(result);
    return result;
}

ReportLayout::ReportLayout(Report &report, const QDateTime &printed)
    : m_report(report), m_printed(printed), m_body(report.page.bodyRect())
{}

void ReportLayout::run(PreparedReport &result)
{
    startPage();
    std::vector<ReportBand *> body;
    for (const auto &band : m_report.bands()) {
        if (band->type == BandType::Title)
            body.push_back(band.get());
    }
    for (const auto &band : m_report.bands()) {
        if (band->type == BandType::Detail || band->type == BandType::Strings)
            body.push_back(band.get());
    }
    for (ReportBand *band : body) {
        bool ok = true;
        if (band->type == BandType::Strings) {
            for (int i = 0; ok && i < band->strings.size(); ++i) {
                band->m_current = i;
                ok = printBody(*band);
            }
            band->m_current = -1;
        } else if (band->type == BandType::Detail && m_report.needData) {
            // needData is asked before each record, and false ends the band. The first record is
            // number 0, as m_record starts at -1; a second detail band would count on from there.
            while (ok && m_report.needData()) {
                ++m_record;
                ok = printBody(*band, m_record);
            }
        } else {
            ok = printBody(*band);
        }
        if (!ok) {
            result.errorString = m_error;
            return;
        }
    }
    finishPage(true);
    result.pages = m_pages;
}

qreal ReportLayout::bandsHeight(BandType type) const
{
    qreal height = 0;
    for (const auto &band : m_report.bands()) {
        if (band->type == type)
            height += qMax<qreal>(0, band->height);
    }
    return height;
}

void ReportLayout::startPage()
{
    PreparedPage page;
    page.number = int(m_pages.size()) + 1;
    m_pages.append(page);
    // Appending may move the list's storage, so the pointer is taken anew for each page.
    m_page = &m_pages.last();
    m_y = m_body.top();
    m_pageHasBody = false;
    if (page.number == 1 && !m_report.printFirstPageHeader)
        return;
    for (const auto &band : m_report.bands()) {
        if (band->type == BandType::PageHeader) {
            printFixedBand(*band, m_y);
        }
    }
}

void ReportLayout::finishPage(bool last)
{
    if (last && !m_report.printLastPageFooter)
        return;
    qreal top = m_body.bottom() - bandsHeight(BandType::PageFooter);
    for (const auto &band : m_report.bands()) {
        if (band->type == BandType::PageFooter)
            printFixedBand(*band, top);
    }
}

void ReportLayout::newPage()
{
    finishPage(false);
    startPage();
}

// Page header and footer: always whole, at a fixed place.
void ReportLayout::printFixedBand(ReportBand &band, qreal top)
{
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print)
        return;
    const Measured m = measure(band);
    if (m.height > 0)
        emitChunk(band, m, 0, m.height, top);
    if (band.type == BandType::PageHeader)
        m_y = top + qMax<qreal>(0, m.height);
    if (band.afterPrint)
        band.afterPrint(band);
}

bool ReportLayout::printBody(ReportBand &band, int record)
{
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print)
        return true;
    const Measured m = measure(band);
    const qreal height = m.height;
    if (height > 0) {
        const qreal limit = m_body.bottom() - bandsHeight(BandType::PageFooter);
        // Without the m_pageHasBody test, a forced break on a fresh page would leave an empty one
        // behind.
        if (band.forceNewPage && m_pageHasBody)
            newPage();
        // A band that does not fit goes to the next page, when it fits there.
        const qreal freshRoom = limit - (m_body.top() + bandsHeight(BandType::PageHeader));
        // With limit 950 and a header down to 50, a fresh page has room for 900. A band of 300 at
        // 700 moves on. One of 1200 would not fit there either, so it starts here and, if no text
        // is in the way, is cut into 250, 900 and 50.
        if (height > limit - m_y && m_pageHasBody && height <= freshRoom)
            newPage();
        // Taller than a page: cut at the page end, never through a line of text.
        qreal start = 0;
        while (start < height) {
            const qreal room = limit - m_y;
            if (room < 1) {
                // A page with no body and no room would be followed by another just like it, so
                // the loop must end here with an error.
                if (!m_pageHasBody) {
                    m_error = QStringLiteral("The page header and footer of \"%1\" leave no "
                                             "room on the page for band \"%2\".")
                                  .arg(m_report.title, band.name);
                    return false;
                }
                newPage();
                continue;
            }
            qreal end = qMin(height, start + room);
            if (end < height) {
                const qreal adjusted = adjustCut(m, start, end);
                if (adjusted > start)
                    end = adjusted;
                else if (m_pageHasBody) {
                    newPage();
                    continue;
                }
            }
            emitChunk(band, m, start, end, m_y, record);
            m_y += end - start;
            m_pageHasBody = true;
            start = end;
            if (start < height)
                newPage();
        }
    }
    if (band.afterPrint)
        band.afterPrint(band);
    return true;
}

qreal ReportLayout::adjustCut(const Measured &m, qreal start, qreal cut) const
{
    bool moved = true;
    while (moved) {
        moved = false;
        // Moving the cut to the top of one line can land it inside a neighbour, so the boxes are
        // gone through until none moves it: with lines at 80-96 and 70-85, a cut at 90 goes to 80,
        // then 70. Boxes beginning at or before start are passed over, so the result stays greater
        // than start and the band advances.
        for (const Box &box : m.textBoxes) {
            if (box.top > start && box.top < cut && box.bottom > cut) {
                cut = box.top;
                moved = true;
            }
        }
    }
    return cut;
}

} // namespace Platform
