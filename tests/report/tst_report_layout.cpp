/*
 * Checks where a prepared report puts its bands and items on the pages. Each layout test builds a
 * Report in code, sets callbacks that run while prepare() works, and then reads pages, item
 * positions, clips and texts from the PreparedReport it returns. Expected positions are computed
 * from a default page setup plus the heights of the bands above, so a change to the default
 * margins moves both sides together. Most tests stop at the prepared items; the rotated label is
 * also painted to an image and its pixels measured.
 */
#include "platform/core/clock.h"
#include "platform/report/preparedreport.h"
#include "platform/report/reportpainter.h"

#include <QFontInfo>
#include <QPainter>
#include <QtTest>

using namespace Platform;

namespace {

// Must stay equal to the page a new Report starts with, since the expected positions come from
// this object and not from the report under test.
const PageSetup a4;

qreal bodyTop()
{
    return a4.bodyRect().top();
}

qreal bodyLeft()
{
    return a4.bodyRect().left();
}

// Every page's items of one name, as (page number, item).
QList<QPair<int, const DrawItem *>> occurrences(const PreparedReport &r, const QString &name)
{
    QList<QPair<int, const DrawItem *>> found;
    for (const PreparedPage &page : r.pages) {
        for (const DrawItem *item : page.findAll(name))
            found.append({page.number, item});
    }
    return found;
}

// The number of strings decides how often the band prints, so tests that need a plain band printed
// once pass {"1"}; the text itself is then irrelevant.
ReportBand *stringsBand(Report &r, const QString &name, qreal height, const QStringList &items)
{
    ReportBand *band = r.addBand(BandType::Strings, name, height);
    band->strings = items;
    return band;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. A failed QCOMPARE or QVERIFY returns from its slot at once, so anything
// that must be undone belongs in cleanup(), which runs after every test and every data row.
class TestReportLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Clock::setReal(); }

    void designPageIsA4At96Dpi()
    {
        // 210 x 297 mm at 96 dots per inch is 793.7 x 1122.5, rounded to whole units.
        QCOMPARE(a4.pageSize(), QSizeF(794, 1123));
        PageSetup landscape;
        landscape.orientation = QPageLayout::Landscape;
        landscape.marginsMm = QMarginsF(12.7, 12.7, 12.7, 12.7);
        QCOMPARE(landscape.pageSize(), QSizeF(1123, 794));
        // 12.7 mm is half an inch, or 48 units, on each side: 1123 - 2 * 48 = 1027.
        QCOMPARE(qRound(landscape.bodyRect().width()), 1027);
    }

    void windowsFontsHaveMetricTwins_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("standIn");
        QTest::newRow("Arial") << "Arial"
                               << "Liberation Sans";
        QTest::newRow("Times") << "Times New Roman"
                               << "Liberation Serif";
        // The lower-case spelling checks that the family lookup ignores case.
        QTest::newRow("Courier") << "courier new"
                                 << "Liberation Mono";
    }

    void windowsFontsHaveMetricTwins()
    {
        QFETCH(QString, family);
        QFETCH(QString, standIn);
        ReportFont font;
        font.family = family;
        // QFontInfo reports the font actually matched, not the one asked for, so this passes only
        // where the Liberation fonts are available to Qt.
        QCOMPARE(QFontInfo(font.toQFont()).family(), standIn);
    }

    void headerAndFooterOnEveryPage_data()
    {
        QTest::addColumn<bool>("firstHeader");
        QTest::addColumn<bool>("lastFooter");
        QTest::newRow("both") << true << true;
        QTest::newRow("no header on page 1") << false << true;
        QTest::newRow("no footer on last page") << true << false;
    }

    void headerAndFooterOnEveryPage()
    {
        QFETCH(bool, firstHeader);
        QFETCH(bool, lastFooter);
        Report r;
        r.printFirstPageHeader = firstHeader;
        r.printLastPageFooter = lastFooter;
        r.addBand(BandType::PageHeader, "header", 50)->addLabel("title", 10, 5, "HEAD");
        ReportBand *footer = r.addBand(BandType::PageFooter, "footer", 30);
        footer->addSystemData("page", 600, 4, SystemDataKind::PageNumber, "Page ");
        ReportBand *detail = r.addBand(BandType::Detail, "detail", 20);
        ReportLabel *row = detail->addLabel("row", 0, 0, QString());
        int n = 0;
        // Called before each row: it fills the label, then says whether there is a row to print.
        // The 101st call still sets the text to 101 but returns false, so that text never reaches
        // a page.
        r.needData = [&] {
            row->text = QString::number(++n);
            return n <= 100;
        };
        const PreparedReport p = r.prepare();

        QCOMPARE(p.pageCount(), 3);
        // The footer sits at the bottom of the body on each page, also on the last one, where the
        // rows end higher up.
        const qreal footerTop = a4.bodyRect().bottom() - 30;
        for (const PreparedPage &page : p.pages) {
            const DrawItem *head = page.find("title");
            QCOMPARE(head != nullptr, page.number > 1 || firstHeader);
            if (head)
                QCOMPARE(head->rect.topLeft(), QPointF(bodyLeft() + 10, bodyTop() + 5));
            const DrawItem *foot = page.find("page");
            // The literal 3 is the last page, which holds only because the page count was checked
            // above.
            QCOMPARE(foot != nullptr, page.number < 3 || lastFooter);
            if (foot) {
                QCOMPARE(foot->text, QStringLiteral("Page %1").arg(page.number));
                QCOMPARE(foot->rect.top(), footerTop + 4);
            }
            // No row runs into the footer.
            for (const DrawItem *item : page.findAll("row"))
                QVERIFY(item->rect.top() + 20 <= footerTop + 0.001);
        }
        const auto rows = occurrences(p, "row");
        // Numbers 1 to 100 in sequence show that no row is lost or printed twice at a page break.
        QCOMPARE(rows.size(), 100);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).second->text, QString::number(i + 1));
        // A header left out on page 1 gives its 50 units back: the first row starts at the top of
        // the body.
        QCOMPARE(rows.first().second->rect.top(), bodyTop() + (firstHeader ? 50 : 0));
    }

    void callbacksRunPerPageAndPerBand()
    {
        // The footer prints the current time, so the clock is frozen to make the text predictable;
        // cleanup() sets it back even if a check below fails.
        Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        Report r;
        int headers = 0, footersDone = 0, rowsPrinted = 0, n = 0;
        ReportBand *header = r.addBand(BandType::PageHeader, "header", 40);
        header->beforePrint = [&](ReportBand &, bool &) { ++headers; };
        ReportBand *footer = r.addBand(BandType::PageFooter, "footer", 20);
        footer->addSystemData("printed", 0, 2, SystemDataKind::DateTime, "Date Printed: ");
        footer->afterPrint = [&](ReportBand &) { ++footersDone; };
        ReportBand *detail = r.addBand(BandType::Detail, "detail", 300);
        detail->addLabel("row", 0, 0, "x");
        detail->afterPrint = [&](ReportBand &) { ++rowsPrinted; };
        // Every other row is skipped by its filler.
        detail->beforePrint = [&](ReportBand &, bool &print) { print = n % 2 == 1; };
        // The counter goes up before the band's beforePrint looks at it, so the rows seen are 1 to
        // 10 and the odd ones, 1, 3, 5, 7 and 9, print.
        r.needData = [&] { return ++n <= 10; };

        const PreparedReport p = r.prepare();
        QCOMPARE(rowsPrinted, 5);
        QCOMPARE(occurrences(p, "row").size(), 5);
        // A skipped row takes no room and gets no afterPrint call. Five printed rows make two
        // pages, three and then two; ten rows of 300 would need four.
        QCOMPARE(p.pageCount(), 2); // three rows of 300 fit a page
        QCOMPARE(headers, 2);
        QCOMPARE(footersDone, 2);
        QCOMPARE(p.pages.last().find("printed")->text,
                 QStringLiteral("Date Printed: 2024/03/05 14:07:09"));

        // Captured by reference and left false: a report whose own beforePrint refuses yields no
        // pages at all.
        bool allow = false;
        r.beforePrint = [&] { return allow; };
        QVERIFY(r.prepare().isEmpty());
    }

    void forcedPageBreakStartsANewPage()
    {
        Report r;
        r.addBand(BandType::PageHeader, "header", 95);
        // A forced break on the first band of a page makes no empty page.
        stringsBand(r, "first", 100, {"1"})->forceNewPage = true;
        r.band("first")->addLabel("a", 0, 0, "A");
        // The flag is still unset here and is raised only in beforePrint, so prepare() has to read
        // it after that callback, not before.
        ReportBand *second = stringsBand(r, "second", 100, {"1"});
        second->addLabel("b", 0, 0, "B");
        // As a filler does: the flag is decided just before the band prints.
        second->beforePrint = [](ReportBand &band, bool &) { band.forceNewPage = true; };
        stringsBand(r, "third", 100, {"1"})->addLabel("c", 0, 0, "C");

        const PreparedReport p = r.prepare();
        QCOMPARE(p.pageCount(), 2);
        QCOMPARE(occurrences(p, "a").first().first, 1);
        QCOMPARE(occurrences(p, "a").first().second->rect.top(), bodyTop() + 95);
        QCOMPARE(occurrences(p, "b").first().first, 2);
        QCOMPARE(occurrences(p, "b").first().second->rect.top(), bodyTop() + 95);
        QCOMPARE(occurrences(p, "c").first().first, 2);
        // The break belongs to the second band alone: the third follows on the same page, at 95
        // for the header plus 100 for the second band.
        QCOMPARE(occurrences(p, "c").first().second->rect.top(), bodyTop() + 195);
    }

    void bandThatDoesNotFitMovesToNextPage_data()
    {
        QTest::addColumn<qreal>("extra");
        QTest::addColumn<int>("page");
        QTest::newRow("fits exactly") << 0.0 << 1;
        QTest::newRow("one pixel too high") << 1.0 << 2;
    }

    void bandThatDoesNotFitMovesToNextPage()
    {
        QFETCH(qreal, extra);
        QFETCH(int, page);
        Report r;
        r.addBand(BandType::PageHeader, "header", 95);
        r.addBand(BandType::PageFooter, "footer", 40);
        stringsBand(r, "first", 800, {"1"});
        // What is left on page 1 between the first band and the footer. A band of exactly this
        // height must stay; one unit more must move.
        const qreal room = a4.bodyRect().bottom() - 40 - (bodyTop() + 95 + 800);
        ReportBand *second = stringsBand(r, "second", room + extra, {"1"});
        second->addLabel("moved", 0, 0, "moved");
        // The band's frame becomes a draw item under the band's own name, which is how it is
        // looked up below.
        second->frame.setAll(true);

        const PreparedReport p = r.prepare();
        QCOMPARE(p.pageCount(), page);
        const auto moved = occurrences(p, "moved");
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().first, page);
        QCOMPARE(moved.first().second->rect.top(), bodyTop() + 95 + (page == 1 ? 800 : 0));
        // Moved whole: its frame is closed on page 'page' and nowhere else.
        const auto frames = occurrences(p, "second");
        QCOMPARE(frames.size(), 1);
        QVERIFY(frames.first().second->frameSides.top && frames.first().second->frameSides.bottom);
    }

    void stringsBandPrintsOncePerItem()
    {
        Report r;
        r.addBand(BandType::PageHeader, "header", 59);
        ReportBand *band = stringsBand(r, "lines", 24, {"one", "two", "three"});
        ReportLabel *label = band->addLabel("item", 8, 2, QString());
        QList<int> indexes;
        // currentString() and currentIndex() describe the item being printed, so they are read
        // inside the callback; after prepare() the index is back at -1.
        band->beforePrint = [&](ReportBand &b, bool &) {
            label->text = b.currentString();
            indexes.append(b.currentIndex());
        };
        const PreparedReport p = r.prepare();
        QCOMPARE(indexes, QList<int>({0, 1, 2}));
        QCOMPARE(band->currentIndex(), -1);
        const auto items = occurrences(p, "item");
        QCOMPARE(items.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(items.at(i).second->text, band->strings.at(i));
            // Tops relative to the body are 61, 85 and 109: the header's 59, 24 for each earlier
            // item, and the label's own offset of 2.
            QCOMPARE(items.at(i).second->rect.top(), bodyTop() + 59 + 24 * i + 2);
        }
    }

    void rotatedLabelRunsTopToBottom()
    {
        Report r;
        r.page.orientation = QPageLayout::Landscape;
        ReportBand *band = stringsBand(r, "grid", 624, {"1"});
        const ReportFont font;
        band->addRotatedLabel("zone", 260, 8, "Northern Region", 270, font);
        const PreparedReport p = r.prepare();
        const DrawItem *zone = p.pages.first().find("zone");
        QVERIFY(zone);
        QCOMPARE(zone->angle, 270.0);
        // Only the orientation was changed, so the left and top margins of the portrait page still
        // give the right origin.
        QCOMPARE(zone->rect.topLeft(), QPointF(bodyLeft() + 260, bodyTop() + 8));
        // Turned by a quarter, the box swaps its sides: one line height wide and as tall as the
        // text is long, rounded up to a whole unit.
        QCOMPARE(zone->rect.width(), reportLineHeight(font));
        QCOMPARE(zone->rect.height(), qreal(qCeil(reportTextWidth(font, "Northern Region"))));

        // The ink stands upright inside the box.
        QImage image(p.pageSize().toSize(), QImage::Format_RGB32);
        // A new QImage has undefined pixels; without the fill, leftovers could count as ink.
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read. Scale 1.0 makes one
            // page unit one pixel, so the ink can be compared directly with the item's rectangle.
            QPainter painter(&image);
            ReportPainter::paintPage(painter, p.pages.first(), 1.0);
        }
        // Starts as a null rectangle and grows to the bounding box of all pixels darker than
        // mid-grey; fainter smoothed edges are left out.
        QRect ink;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.height() > 4 * ink.width());
        // One pixel of slack on each side allows for glyph edges that round outwards.
        QVERIFY(zone->rect.adjusted(-1, -1, 1, 1).contains(QRectF(ink)));
    }

    void bandTallerThanPageIsCutAndContinued()
    {
        Report r;
        r.addBand(BandType::PageHeader, "header", 95);
        r.addBand(BandType::PageFooter, "footer", 40);
        stringsBand(r, "before", 30, {"1"});
        ReportBand *tall = stringsBand(r, "tall", 2500, {"1"});
        // Height of the first piece of the tall band: the body less footer, header and the 30 of
        // the band before it.
        const qreal room1 = a4.bodyRect().bottom() - 40 - (bodyTop() + 95 + 30);
        tall->addShape("box", ShapeType::Rectangle, QRectF(0, 0, 300, 2500));
        tall->addLabel("top", 10, 10, "top");
        // Straddles the end of page 1: it moves whole to page 2.
        tall->addLabel("straddling", 10, room1 - 5, "straddling");
        tall->addLabel("bottom", 10, 2480, "bottom");
        stringsBand(r, "after", 30, {"1"})->addLabel("after", 0, 0, "after");

        const PreparedReport p = r.prepare();
        QCOMPARE(p.pageCount(), 3);
        // A shape may be cut, so the box appears on all three pages, each time clipped to the part
        // that page shows.
        QCOMPARE(occurrences(p, "box").size(), 3);
        for (const auto &box : occurrences(p, "box"))
            QVERIFY(box.second->clip.bottom() <= a4.bodyRect().bottom() - 40 + 0.001);
        // Labels are not cut: each one prints once, whole, on a single page.
        for (const QString name : {"top", "straddling", "bottom", "after"})
            QCOMPARE(occurrences(p, name).size(), 1);
        QCOMPARE(occurrences(p, "top").first().first, 1);
        const auto straddling = occurrences(p, "straddling");
        QCOMPARE(straddling.first().first, 2);
        // Only 5 units were left for this label on page 1, so it moves to the top of the continued
        // band, directly under the header.
        QCOMPARE(straddling.first().second->rect.top(), bodyTop() + 95);
        QCOMPARE(occurrences(p, "bottom").first().first, 3);
        QCOMPARE(occurrences(p, "after").first().first, 3);
        // The band continues straight under the header of each page.
        QCOMPARE(occurrences(p, "box").at(1).second->clip.top(), bodyTop() + 95);
    }

    void richTextFlowsOverPagesWithoutCuttingLines()
    {
        Report r;
        r.addBand(BandType::PageHeader, "header", 137)->addLabel("key", 0, 10, "ABC-DEF-GHI-1");
        ReportBand *body = r.addBand(BandType::Detail, "body", 20);
        QStringList paragraphs;
        QString html;
        for (int i = 1; i <= 70; ++i) {
            paragraphs << QStringLiteral("Paragraph %1 of the procedure").arg(i);
            html += QStringLiteral("<p>%1</p>").arg(paragraphs.last());
        }
        // The height of 20 is just a start: the text runs on over three pages. The band prints
        // once although the report has no needData callback.
        body->addRichText("doc", QRectF(0, 0, 697, 20), html, true);

        const PreparedReport p = r.prepare();
        QCOMPARE(p.pageCount(), 3);
        QStringList printed;
        qreal documentEnd = 0;
        for (const PreparedPage &page : p.pages) {
            QVERIFY(page.find("key"));
            const auto fragments = page.findAll("doc");
            QCOMPARE(fragments.size(), 1);
            const DrawItem *fragment = fragments.first();
            QCOMPARE(fragment->rect.top(), bodyTop() + 137);
            QVERIFY(fragment->rect.bottom() <= a4.bodyRect().bottom() + 0.001);
            // Each page goes on where the last one stopped.
            QCOMPARE(fragment->documentTop, documentEnd);
            documentEnd = fragment->documentTop + fragment->rect.height();
            printed += fragment->text.split('\n');
        }
        // A paragraph dropped, repeated or split at a page end would change this list.
        QCOMPARE(printed, paragraphs);
    }

    void memoTakesEveryLineItNeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << "" << 300.0 << 0;
        QTest::newRow("seven lines in a box for five") << "1\n2\n3\n4\n5\n6\n7" << 300.0 << 7;
        // Four lines for four words: at this width no two of them fit side by side.
        QTest::newRow("wrapped") << "alpha beta gamma delta" << 60.0 << 4;
    }

    void memoTakesEveryLineItNeeds()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        QFETCH(int, lines);
        Report r;
        const ReportFont font;
        const qreal five = 5 * reportLineHeight(font);
        stringsBand(r, "band", 200, {"1"})->addMemo("memo", QRectF(0, 0, width, five), text, font);
        const PreparedReport p = r.prepare();
        const DrawItem *memo = p.pages.first().find("memo");
        // An empty memo may leave no item on the page, so a null result counts as zero lines.
        QCOMPARE(memo ? int(memo->lines().size()) : 0, lines);
        if (memo) {
            for (const QString &line : memo->lines())
                QVERIFY2(reportTextWidth(font, line) <= width, qPrintable(line));
            // The visible area has to grow with the text, or lines six and seven would be laid out
            // but hidden.
            QVERIFY(memo->clip.height() >= lines * reportLineHeight(font) - 0.001);
        }
    }

    // A memo that grows pushes down what lies below it, stretches the frame
    // drawn around it and the band; the next band follows the grown one.
    void grownMemoMovesWhatLiesBelow()
    {
        Report r;
        const ReportFont font;
        const qreal line = reportLineHeight(font);
        ReportBand *band = stringsBand(r, "band", 100, {"1"});
        // The frame encloses the memo with 4 units to spare on each side, and so has to stretch
        // with it.
        band->addShape("frame", ShapeType::Rectangle, QRectF(0, 6, 300, 2 * line + 8));
        band->addMemo("memo", QRectF(4, 10, 292, 2 * line), "1\n2\n3\n4\n5\n6", font);
        band->addLabel("beside", 310, 10, "beside");
        band->addLabel("below", 0, 10 + 2 * line + 20, "below");
        stringsBand(r, "next", 20, {"1"})->addLabel("next", 0, 0, "next");
        const PreparedReport p = r.prepare();
        const PreparedPage &page = p.pages.first();
        // Six lines in a box for two add four. With a line of 15 the growth is 60: "below" goes
        // from 60 to 120, the frame from 38 to 98 high, and the next band starts at 160 instead of
        // 100.
        const qreal growth = 4 * line;
        QCOMPARE(page.find("memo")->lines().size(), 6);
        // Starts level with the memo, not below it, so it stays where it is.
        QCOMPARE(page.find("beside")->rect.top(), bodyTop() + 10);
        QCOMPARE(page.find("below")->rect.top(), bodyTop() + 10 + 2 * line + 20 + growth);
        QCOMPARE(page.find("frame")->rect.height(), 2 * line + 8 + growth);
        QCOMPARE(page.find("next")->rect.top(), bodyTop() + 100 + growth);
    }

    // A memo longer than a page continues under the header of the next
    // pages; every line prints once, whole, inside the room between header
    // and footer.
    void longMemoContinuesOverPagesWithoutSlicedLines()
    {
        Report r;
        r.addBand(BandType::PageHeader, "header", 60)->addLabel("heading", 0, 0, "Heading");
        r.addBand(BandType::PageFooter, "footer", 40);
        const ReportFont font;
        QStringList words;
        for (int i = 0; i < 140; ++i)
            words.append(QStringLiteral("line%1").arg(i));
        ReportBand *band = stringsBand(r, "band", 60, {"1"});
        band->addMemo("memo", QRectF(0, 0, 400, 50), words.join('\n'), font);
        band->addLabel("after", 0, 55, "after");
        const PreparedReport p = r.prepare();
        QVERIFY(p.pageCount() >= 2);
        QStringList printed;
        const qreal limit = a4.bodyRect().bottom() - 40;
        for (const auto &part : occurrences(p, "memo")) {
            const DrawItem *memo = part.second;
            QVERIFY(memo->rect.top() >= bodyTop() + 60);
            // Uses line count times line height, not the rectangle's height, to prove that the
            // last line itself ends above the footer.
            QVERIFY(memo->rect.top() + memo->lines().size() * memo->lineHeight <= limit + 0.001);
            QVERIFY(memo->clip.height() >= memo->lines().size() * memo->lineHeight - 0.001);
            printed += memo->lines();
        }
        // Joining the parts in page order must give back all 140 lines, with none missing or
        // doubled at a page break.
        QCOMPARE(printed, words);
        QCOMPARE(occurrences(p, "heading").size(), p.pageCount());
        // Placed 5 units below the memo's original box, this label is pushed behind the last line
        // and lands on the last page.
        QCOMPARE(occurrences(p, "after").first().first, p.pageCount());
    }

    void bandClipsItsItems()
    {
        Report r;
        // A title band of height 0 shows nothing of what it holds.
        r.addBand(BandType::Title, "filter", 0)->addLabel("criteria", 0, 0, "FILTER CRITERIA:");
        // The second label starts at 90, past the band's height of 77, so it is dropped. The band
        // does not grow for it as it would for a memo.
        ReportBand *band = stringsBand(r, "band", 77, {"1"});
        band->addLabel("inside", 0, 10, "inside");
        band->addLabel("below", 0, 90, "below");
        const PreparedReport p = r.prepare();
        QCOMPARE(p.pages.first().texts(), QStringList({"inside"}));
        // The title of height 0 also takes no room: the next band starts at the top of the body.
        QCOMPARE(p.pages.first().find("inside")->rect.top(), bodyTop() + 10);
    }

    void headerAndFooterLeavingNoRoomIsAnError()
    {
        Report r("Tall header");
        r.addBand(BandType::PageHeader, "header", 700);
        r.addBand(BandType::PageFooter, "footer", 400);
        stringsBand(r, "band", 50, {"1"});
        // Header and footer take 1100 of the page's 1123 units even before margins, leaving at
        // most 23 for a band of 50. No new page could help, so prepare() returns no pages and a
        // message containing the band's name.
        const PreparedReport p = r.prepare();
        QVERIFY(p.isEmpty());
        QVERIFY(p.errorString.contains("band"));
    }
};

// Fonts and painting need a GUI application object, which this macro creates before it runs the
// slots. The .moc include has to follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestReportLayout)
#include "tst_report_layout.moc"
