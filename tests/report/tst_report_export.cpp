/*
 * Exports small in-memory reports through ReportExport::write() and reads the written files back
 * by other means: a small CSV parser, unzip with an XML reader, pdfinfo, pdftotext and
 * LibreOffice. The builder functions at the top assemble a Report, fill its items from callbacks
 * and return the PreparedReport that the test slots write. The same text helpers supply both the
 * report contents and the expected values, so changing one of them changes both sides of a
 * comparison. A slot whose name ends in _data supplies the rows for the slot of the same name, and
 * the slots share one temporary directory for their output.
 */
#include "platform/report/reportexport.h"

#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <sys/stat.h>

using namespace Platform;

namespace {

// Two pages; texts with commas, quotes, line breaks, markup and non-ASCII characters.
PreparedReport twoPageReport(QPageLayout::Orientation orientation = QPageLayout::Portrait)
{
    Report r("Summary of Events");
    r.page.orientation = orientation;
    r.addBand(BandType::PageHeader, "header", 60)
        ->addLabel("title", 300, 8, "Summary of Events", ReportFont::arial(16, true));
    r.addBand(BandType::PageFooter, "footer", 30)
        ->addSystemData("page", 0, 6, SystemDataKind::PageNumber, "Page ");
    // The height decides the page count. A portrait A4 body with 10 mm margins is about 1047 units
    // high, at 96 units to the inch, and header and footer leave 957. Two bands of 500 do not fit
    // in that, so each string gets its own page.
    ReportBand *rows = r.addBand(BandType::Strings, "rows", 500);
    rows->strings = QStringList{"1", "2"};
    rows->frame.setAll(true);
    // The labels start empty because their texts depend on the current string. The callback below
    // copies these pointers and uses them while r still exists, since prepare() runs before the
    // function returns.
    ReportLabel *caseNo = rows->addLabel("case", 0, 0, QString());
    ReportLabel *name = rows->addLabel("name", 200, 0, QString());
    ReportMemo *memo = rows->addMemo("memo", QRectF(400, 0, 250, 80), QString());
    ReportLabel *markup = rows->addLabel("markup", 0, 100, QString());
    ReportLabel *rtf = rows->addLabel("rtf", 200, 100, QString());
    rows->addShape("circle", ShapeType::Circle, QRectF(0, 200, 80, 80));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    rows->addImage("logo", QRectF(100, 200, 40, 40), image);
    // Runs for each string of the band, so page 1 shows the texts ending in 1 and page 2 those
    // ending in 2. expectedRows() spells out the same texts, so the two must be changed together.
    rows->beforePrint = [=](ReportBand &band, bool &) {
        const QString n = band.currentString();
        caseNo->text = "Case " + n;
        name->text = "Smith, John " + n;
        memo->text = "Line one\nLine \"two\" " + n;
        markup->text = "R&D <Dept> \u00e9 \u20ac " + n;
        rtf->text = "{brace} back\\slash " + n;
    };
    return r.prepare();
}

// Adds whole sentences until the text reaches 1,500 characters, then cuts it to that length and
// trims a blank left at the cut. It holds quotes but no line break, so a break found in an
// exported copy can only come from wrapping. It also has no backslash, brace or non-ASCII
// character, which lets the RTF test look for it unescaped.
const QString longMemo = [] {
    QString text;
    for (int i = 1; text.size() < 1500; ++i)
        text += QStringLiteral("Entry %1 was registered by the site team, \"checked\" and closed. ")
                    .arg(i);
    return text.left(1500).trimmed();
}();

// Holds exactly one stored line break. The text is too long for the narrow memo boxes it is put
// in, so the tests can tell this break from those the layout adds.
QString rowMemo(int row)
{
    return QStringLiteral("Memo of row %1, \"quoted\": caf\u00e9 \u2014 20 \u20ac\nsecond line "
                          "registered")
        .arg(row);
}

// Four pages: a page header with a rotated label, a footer with the page
// number, 60 rows with commas, quotes, line breaks, accents, a number and a
// memo that wraps, then a 1,500-character memo.
PreparedReport fourPageReport()
{
    // The sizes add up to four pages. The body of about 1047 units less 90 for the header and 24
    // for the footer leaves 933, room for 18 rows of 50. Three pages take 54 rows, and the fourth
    // takes the last 6 (300 units) and the notes band of 400.
    Report r("Event list");
    ReportBand *header = r.addBand(BandType::PageHeader, "header", 90);
    header->addLabel("title", 40, 0, "Event list", ReportFont::arial(14, true));
    // The turned label makes the RTF export write a header cell with vertical text, which
    // rtfKeepsColumnsHeaderAndFooter() looks for.
    header->addRotatedLabel("side", 0, 0, "Internal", 90);
    r.addBand(BandType::PageFooter, "footer", 24)
        ->addSystemData("page", 300, 4, SystemDataKind::PageNumber, "Page ");
    ReportBand *rows = r.addBand(BandType::Strings, "rows", 50);
    for (int i = 1; i <= 60; ++i)
        rows->strings << QString::number(i);
    ReportLabel *caseNo = rows->addLabel("case", 0, 0, QString());
    ReportLabel *name = rows->addLabel("name", 80, 0, QString());
    ReportLabel *amount = rows->addLabel("amount", 260, 0, QString());
    ReportMemo *memo = rows->addMemo("memo", QRectF(340, 0, 180, 48), QString());
    rows->beforePrint = [=](ReportBand &band, bool &) {
        const int n = band.currentString().toInt();
        caseNo->text = "case " + QString::number(n);
        name->text = QStringLiteral("Sm\u00eft\u0125, \"Jo\" %1").arg(n);
        // Row 1 gives 12.5, the value that xlsxHoldsNumbersAndFitsItsContents() expects to find
        // stored as a number and not as text.
        amount->text = QString::number(n * 12.5);
        memo->text = rowMemo(n);
    };
    // A band without strings or a data callback, printed once after the 60 rows.
    r.addBand(BandType::Detail, "notes", 400)->addMemo("notes", QRectF(0, 0, 600, 400), longMemo);
    return r.prepare();
}

// A list as the management reports print one: a title and the company in
// the page header above headings stacked in three lines, a record per row in
// those lines (values left empty in some rows), a line of captions with their
// values, a memo, and a footer with the page number and count.
const QStringList listHeadings = {"Case Number",     "Case Type",       "Complainant",
                                  "Event Date",      "Event Time",      "Classification",
                                  "Labour Costs: R", "Damage Costs: R", "Description:"};

// Values of record n, counted from 1, in the order of listHeadings and of the item names in
// listReport(). Complainant is empty when n divides by 3 and the time is empty when n is odd.
// Record 3 therefore has both gaps and the long memo: CASE003, Complaint, empty, 2024/05/04,
// empty, Slip - wet floor, 30, 7.5, longMemo. The day is n % 9 + 1, which stays a single digit, so
// the fixed zero before it is right.
QStringList listRow(int n)
{
    return {QStringLiteral("CASE%1").arg(n, 3, 10, QLatin1Char('0')),
            n % 2 ? "Complaint" : "First Aid",
            n % 3 ? QStringLiteral("Mr J Sm\u00eft\u0125, \"%1\"").arg(n) : QString(),
            "2024/05/0" + QString::number(n % 9 + 1),
            n % 2 ? QString() : "08:3" + QString::number(n % 10),
            "Slip - wet floor",
            QString::number(n * 10),
            QString::number(n * 2.5),
            n == 3 ? longMemo : "Short note " + QString::number(n)};
}

PreparedReport listReport(int count)
{
    Report r("Summary of Events");
    r.page.orientation = QPageLayout::Landscape;
    const ReportFont bold = ReportFont::arial(10, true);
    // The left edges 0, 150, 340 and 500 of the headings are those of the values in the detail
    // band. The RTF test relies on this when it compares the position of the dates with that of
    // their heading.
    ReportBand *header = r.addBand(BandType::PageHeader, "header", 99);
    header->addLabel("title", 0, 0, "Summary of Events", ReportFont::arial(16, true));
    // Stands at the same left edge as Event Date but above the heading lines, so position across
    // the page alone does not tell a heading from other header text. The table exports must leave
    // it out.
    header->addLabel("company", 340, 4, "Rendak Mining", ReportFont::arial(12, true));
    header->addLabel("h1", 0, 45, "Case Number", bold);
    header->addLabel("h2", 0, 62, "Case Type", bold);
    header->addLabel("h3", 150, 45, "Complainant", bold);
    header->addLabel("h4", 340, 45, "Event Date", bold);
    header->addLabel("h5", 340, 62, "Event Time", bold);
    header->addLabel("h6", 500, 79, "Classification", bold);
    ReportBand *footer = r.addBand(BandType::PageFooter, "footer", 40);
    footer->addSystemData("page", 0, 4, SystemDataKind::PageNumber, "Page ");
    footer->addLabel("count", 80, 4, "of 3");
    ReportBand *detail = r.addBand(BandType::Detail, "detail", 120);
    const char *const names[] = {"case", "type", "complainant", "date", "time", "class"};
    const QRectF places[] = {{0, 0, 145, 17},   {0, 17, 145, 17},   {150, 0, 185, 17},
                             {340, 0, 125, 17}, {340, 17, 125, 17}, {500, 0, 287, 50}};
    // The comparison is evaluated first and its result assigned, so only the sixth memo, the
    // classification with its 50-unit box, wraps. The others are one line high.
    for (int i = 0; i < 6; ++i)
        detail->addMemo(names[i], places[i], QString())->wordWrap = i == 5;
    // These captions stand beside their values in the detail band and are printed again with each
    // record. The table exports are expected to turn them into column headings, which is why
    // listHeadings contains them word for word.
    detail->addLabel("labourCaption", 0, 55, "Labour Costs: R");
    detail->addLabel("labour", 105, 55, QString());
    detail->addLabel("damageCaption", 340, 55, "Damage Costs: R");
    detail->addLabel("damage", 445, 55, QString());
    detail->addLabel("descCaption", 0, 80, "Description:", bold);
    // The box is one line high although record 3 puts 1,500 characters in it, so that record needs
    // far more room than the others.
    detail->addMemo("desc", QRectF(0, 97, 900, 17), QString());
    // The counter lives behind a shared pointer because a lambda that captures by copy cannot
    // change its own copies. Copies of the callback also go on counting from the same number.
    auto next = std::make_shared<int>(0);
    // Supplies one record for each call and returns false once count records have been given,
    // which ends the detail band. With a count of 0 the first call already returns false.
    r.needData = [=] {
        if (*next >= count)
            return false;
        // Counts up before reading, so the records run from 1 to count, the numbers that the
        // expected rows use.
        const QStringList row = listRow(++*next);
        // Must stay in the order of listRow(), because value i goes to the item named at place i.
        const char *const values[] = {"case",  "type",   "complainant", "date", "time",
                                      "class", "labour", "damage",      "desc"};
        for (int i = 0; i < 9; ++i)
            detail->item<ReportTextItem>(values[i])->text = row.at(i);
        return true;
    };
    return r.prepare();
}

// The texts of one page of twoPageReport() grouped by height: title, the three items at the top of
// the band, the two items 100 units lower, and the footer. The circle and the image add no cell,
// and the shorter rows have no empty cells at their ends.
QList<QStringList> expectedRows(int page)
{
    const QString n = QString::number(page);
    return {{"Summary of Events"},
            {"Case " + n, "Smith, John " + n, "Line one\nLine \"two\" " + n},
            {"R&D <Dept> \u00e9 \u20ac " + n, "{brace} back\\slash " + n},
            {"Page " + n}};
}

// A file that cannot be opened reads as empty, the same as an empty file. Callers have to check
// for content they expect.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns what the program wrote to standard output. A program that does not start, runs longer
// than 30 seconds or exits with a code other than 0 gives an empty string, so callers must treat
// empty as failure. The arguments go to the program as a list without a shell, so paths with
// blanks need no quoting.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// RFC 4180: quoted fields may hold separators, quotes (doubled) and line breaks.
QList<QStringList> parseCsv(const QString &text)
{
    // Walks the text once, with quoted telling whether separators count as text. A row is added
    // only at a line feed, so a last line without one is not returned and the exported file must
    // end its last row. A byte-order mark left in the text would become part of the first field.
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // The doubled quote has to be tested before the single one, which would end the field.
            // The field "a ""b""" yields a "b": for each pair one quote is added and the extra
            // increment skips the second.
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"')
                field += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row << field, field.clear();
        } else if (c == '\n') {
            row << field, field.clear();
            rows << row, row.clear();
        } else if (c != '\r') {
            // A carriage return is dropped only outside quotes, so both kinds of line end are
            // read, while one inside a quoted field is kept as data.
            field += c;
        }
    }
    return rows;
}

// One member of a zip file: unzip when installed, else python3's zipfile.
QString unzipped(const QString &zip, const QString &member)
{
    if (!QStandardPaths::findExecutable("unzip").isEmpty())
        return run("unzip", {"-p", zip, member});
    // The two arguments after the script text arrive as sys.argv[1] and sys.argv[2]. The script
    // writes to the binary buffer so that the member's bytes come through without being encoded
    // again.
    return run("/usr/bin/python3",
               {"-c",
                "import sys, zipfile; "
                "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
                zip, member});
}

// The XLSX's first sheet as rows of texts.
QList<QStringList> readXlsx(const QString &path)
{
    // Cells refer to shared texts by index, so this list is read first and in file order. It gains
    // one entry per t element, which keeps the indexes right as long as each shared string is
    // stored in a single t.
    QStringList shared;
    QXmlStreamReader strings(unzipped(path, "xl/sharedStrings.xml"));
    // readNextStartElement() returns false at a closing tag, for instance at the end of each si.
    // The second condition keeps the loop going to the end of the document, and the readNext()
    // below steps past that closing tag.
    while (strings.readNextStartElement() || !strings.atEnd()) {
        if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
        else if (!strings.isStartElement())
            strings.readNext();
    }
    QList<QStringList> rows;
    // Set when a cell starts and used when its v element follows, because the type is an attribute
    // of the cell and not of the value.
    bool isShared = false;
    QXmlStreamReader sheet(unzipped(path, "xl/worksheets/sheet1.xml"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("row")) {
            rows << QStringList();
        } else if (sheet.name() == QLatin1String("c")) {
            // Only the first letter of the cell reference is used, which covers columns A to Z.
            // The widest sheet read here has 21 columns and ends at U.
            isShared = sheet.attributes().value("t") == QLatin1String("s");
            // A cell left empty keeps its place: "C2" is the third column.
            const int column = sheet.attributes().value("r").toString().at(0).unicode() - 'A';
            // Pads the row up to the column before this cell. For C2 the column is 2, so the row
            // grows to two entries and the value becomes the third. A cell without a value adds no
            // entry of its own, so a row can end short of the last column.
            while (!rows.isEmpty() && rows.last().size() < column)
                rows.last() << QString();
        } else if (sheet.name() == QLatin1String("v") && !rows.isEmpty()) {
            // A shared cell holds an index into the list and another cell holds the value itself.
            // An index outside the list reads as an empty text.
            const QString v = sheet.readElementText();
            rows.last() << (isShared ? shared.value(v.toInt()) : v);
        }
    }
    return rows;
}

// Widths of the texts of a prepared report by line: the box the layout gave each line.
QHash<QString, qreal> lineBoxes(const PreparedReport &report)
{
    // The key is the text of the line, so a line that occurs in several boxes keeps the width of
    // the last one. Callers should use reports in which equal lines have equally wide boxes.
    QHash<QString, qreal> boxes;
    for (const PreparedPage &page : report.pages) {
        for (const DrawItem &item : page.items) {
            for (const QString &line : item.lines()) {
                if (item.isText() && !line.isEmpty())
                    boxes[line] = item.rect.width();
            }
        }
    }
    return boxes;
}

// Width of line in Liberation Sans at exactly pixelSize, kerned and unhinted
// (as a browser or SVG renderer lays it out); QFont would round the size.
qreal widthAt(const QString &line, qreal pixelSize)
{
    // The 100 pixels only serve to obtain the raw font. The size that counts is set on the raw
    // font afterwards, because it accepts fractions such as 9.33.
    QFont font("Liberation Sans");
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    QRawFont raw = QRawFont::fromFont(font);
    raw.setPixelSize(pixelSize);
    const QList<quint32> glyphs = raw.glyphIndexesForString(line);
    qreal width = 0;
    // Adds up the advances, which is how far the pen moves, and not the extent of the ink. Kerning
    // is included, so a pair of glyphs drawn closer together makes the line narrower.
    for (const QPointF &advance :
         raw.advancesForGlyphIndexes(glyphs, QRawFont::KernedAdvances | QRawFont::UseDesignMetrics))
        width += advance.x();
    return width;
}

QString unescapedHtml(QString text)
{
    // The ampersand is replaced last. If it came first, an escaped ampersand followed by the
    // letters lt; would turn into a less-than sign that the text never had.
    text.replace("&quot;", "\"").replace("&#39;", "'").replace("&lt;", "<").replace("&gt;", ">");
    return text.replace("&amp;", "&");
}

QByteArray sheetXml(const QString &xlsx)
{
    return unzipped(xlsx, "xl/worksheets/sheet1.xml").toUtf8();
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and a slot with a _data partner
// once for each of its rows. The slots depend on each other through nothing but the output
// directory, where each writes the files it reads.
class TestReportExport : public QObject
{
    Q_OBJECT

private:
    // Created with the test object and deleted with its contents when that object is destroyed.
    // Files from earlier slots are still there when later ones run.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void pdfHasPagesOfPaperSizeAndEveryText_data()
    {
        // The sizes are spelled as pdfinfo prints them, rounded to whole points and with the paper
        // name. A landscape page must be reported wider than high, not as a portrait page with a
        // rotation.
        QTest::addColumn<QPageLayout::Orientation>("orientation");
        QTest::addColumn<QString>("size");
        QTest::newRow("portrait") << QPageLayout::Portrait << "595 x 842 pts (A4)";
        QTest::newRow("landscape") << QPageLayout::Landscape << "842 x 595 pts (A4)";
    }

    void pdfHasPagesOfPaperSizeAndEveryText()
    {
        QFETCH(QPageLayout::Orientation, orientation);
        QFETCH(QString, size);
        const PreparedReport report = twoPageReport(orientation);
        QCOMPARE(report.pageCount(), 2);
        const QString path = m_dir.filePath("report.pdf");
        QString error;
        QVERIFY2(ReportExport::write(report, ExportFormat::Pdf, path, &error), qPrintable(error));

        const QString info = run("pdfinfo", {path});
        QVERIFY(info.contains(QRegularExpression("Pages:\\s+2\\n")));
        // The size contains brackets, which would form a group in the pattern if they were not
        // escaped.
        QVERIFY2(
            info.contains(QRegularExpression("Page size:\\s+" + QRegularExpression::escape(size))),
            qPrintable(info));
        const QString text = run("pdftotext", {path, "-"});
        for (int page = 1; page <= 2; ++page) {
            for (const QStringList &row : expectedRows(page)) {
                for (const QString &cell : row) {
                    // The memo is searched for line by line, because pdftotext may put text from a
                    // neighbouring column between its two lines.
                    for (const QString &line : cell.split('\n'))
                        QVERIFY2(text.contains(line), qPrintable(line));
                }
            }
        }
    }

    void csvFieldsSurvive()
    {
        const QString path = m_dir.filePath("report.csv");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Csv, path, &error),
                 qPrintable(error));
        // Compares whole rows, so an extra or a lost cell fails as well as a changed text. Title
        // and page number are expected for both pages here, unlike in listExportsAsATable(), where
        // the report is a list and those rows must be gone.
        QCOMPARE(parseCsv(QString::fromUtf8(readAll(path))), expectedRows(1) + expectedRows(2));
    }

    void xlsxHoldsTheRows()
    {
        const QString path = m_dir.filePath("report.xlsx");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Xlsx, path, &error),
                 qPrintable(error));
        QCOMPARE(readXlsx(path), expectedRows(1) + expectedRows(2));
        // No partly written file may remain once the export is done. The directory is shared, so
        // this also notices one left by an earlier slot.
        QVERIFY(QDir(m_dir.path()).entryList({"*.part"}).isEmpty());
    }

    void htmlHoldsEveryPageEscaped()
    {
        const QString path = m_dir.filePath("report.html");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Html, path, &error),
                 qPrintable(error));
        const QString html = QString::fromUtf8(readAll(path));
        QCOMPARE(html.count("class=\"page\""), 2);
        QVERIFY(html.contains("R&amp;D &lt;Dept&gt; \u00e9 \u20ac 2"));
        // The stored line break stays a plain line feed in the markup, while the quotes around it
        // are escaped.
        QVERIFY(html.contains("Line one\nLine &quot;two&quot; 1"));
        // The circle is drawn as a box with fully rounded corners, and the image is embedded in
        // the page, so the HTML needs no second file.
        QVERIFY(html.contains("border-radius:50%"));
        QVERIFY(html.contains("data:image/png;base64,"));
        QVERIFY(!html.contains("<Dept>"));
    }

    void rtfIsBalancedAndEscaped()
    {
        const QString path = m_dir.filePath("report.rtf");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Rtf, path, &error),
                 qPrintable(error));
        const QByteArray rtf = readAll(path);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
        // Counts the open groups. Skipping the character after a backslash keeps escaped braces
        // out of the count, so the text {brace}, written with a backslash before each brace, adds
        // nothing. The depth may not drop below 0 on the way and must end at 0.
        int depth = 0;
        for (int i = 0; i < rtf.size(); ++i) {
            if (rtf.at(i) == '\\')
                ++i; // an escaped character or the first letter of a control word
            else if (rtf.at(i) == '{')
                ++depth;
            else if (rtf.at(i) == '}')
                QVERIFY(--depth >= 0);
        }
        QCOMPARE(depth, 0);
        // A page break stands between pages and not after the last, so two pages have one.
        QCOMPARE(rtf.count("\\page\n"), 1);
        QVERIFY(rtf.contains("\\{brace\\} back\\\\slash 1"));
        // RTF writes a non-ASCII character as its decimal code followed by a substitute for
        // readers without Unicode. U+00E9 is 233 and U+20AC is 8364, each with a question mark as
        // the substitute.
        QVERIFY(rtf.contains("R&D <Dept> \\u233? \\u8364? 2"));
        QVERIFY(rtf.contains("Line one\\line Line \"two\" 1"));
    }

    // A word processor reading the file shows the report's paper, its page
    // header and footer on every page, the turned label turned, and each memo
    // as one block in its own column that the reader wraps itself.
    void rtfKeepsColumnsHeaderAndFooter()
    {
        const PreparedReport report = fourPageReport();
        const QString path = m_dir.filePath("columns.rtf");
        QVERIFY(ReportExport::write(report, ExportFormat::Rtf, path, nullptr));
        const QString rtf = QString::fromLatin1(readAll(path));
        // A4 in twips, 1440 to the inch: 210 mm gives 11906 and 297 mm gives 16838.
        QVERIFY(rtf.contains("\\paperw11906\\paperh16838"));
        QCOMPARE(rtf.count("\\page\n"), 3);

        const int header = rtf.indexOf("{\\header\n");
        const int footer = rtf.indexOf("{\\footer\n");
        QVERIFY(header > 0 && footer > header);
        // The header group ends before the footer group starts, so this slice holds the header's
        // texts and nothing from the body.
        const QString headerText = rtf.mid(header, footer - header);
        // This control word turns the text of a cell so that it reads from bottom to top.
        QVERIFY(headerText.contains("\\cltxbtlr\\cellx"));
        QVERIFY(headerText.contains(" Internal}\\cell"));
        QVERIFY(headerText.contains(" Event list}\\cell"));
        // The page number has to be a field that the reader fills in. The 1 is only the stored
        // result shown until the field is updated.
        QVERIFY(rtf.mid(footer).contains(" Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}\\cell"));
        // Found once in the whole file although there are four pages: the title stands in the
        // header group and is not repeated in the body. The same goes for the footer text in the
        // next check.
        QCOMPARE(rtf.count("Event list}"), 1);
        QCOMPARE(rtf.count("Page {"), 1);

        // Each memo once, with its own line break only, in a cell from the
        // memo's left edge to its right edge.
        const QRectF body = report.page.bodyRect();
        const DrawItem *memo = report.pages.first().find("memo");
        QVERIFY(memo);
        // Report units are 96 to the inch and twips 1440, hence the factor 15. Cell edges count
        // from the body's left edge, so a memo reaching from 340 to 520 units within the body has
        // its edges at 5100 and 7800.
        const QString left = QString::number(qRound((memo->rect.left() - body.left()) * 15));
        const QString right = QString::number(qRound((memo->rect.right() - body.left()) * 15));
        // Each piece after the first starts one table row. Its first line defines the right edges
        // of the cells, and the lines after it hold their texts in the same order.
        const QStringList tableRows = rtf.split("\\trowd");
        int memos = 0;
        for (const QString &row : tableRows) {
            if (!row.contains("Memo of row"))
                continue;
            ++memos;
            // The part before the first edge is dropped, so cells.at(i) is the right edge of cell
            // i and texts.at(i) its content.
            const QStringList cells = row.left(row.indexOf('\n')).split("\\cellx").mid(1);
            const QStringList texts = row.mid(row.indexOf('\n')).split("\\cell\n");
            int i = 0;
            while (i < texts.size() && !texts.at(i).contains("Memo of row"))
                ++i;
            // A cell has no left edge of its own: it begins where the cell before it ends. The
            // memo therefore cannot be the first cell, and cells.at(i - 1) is its left edge.
            QVERIFY2(i > 0 && i < cells.size(), qPrintable(row));
            QCOMPARE(cells.at(i - 1), left);
            QCOMPARE(cells.at(i), right);
            // One break is the stored one. A second would mean that the wrap points of the printed
            // memo had been written into the text.
            QCOMPARE(texts.at(i).count("\\line "), 1);
            QVERIFY2(texts.at(i).contains("\\line second line registered}"),
                     qPrintable(texts.at(i)));
        }
        QCOMPARE(memos, 60);
        // The long memo appears in one piece, with no break or cell border inside it.
        QVERIFY(rtf.contains(" " + longMemo + "}\\cell"));
    }

    void textKeepsColumnsAndPages()
    {
        const QString path = m_dir.filePath("report.txt");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Text, path, &error),
                 qPrintable(error));
        const QString text = QString::fromUtf8(readAll(path));
        // The pages are separated by a form feed, so two pages have one.
        QCOMPARE(text.count('\f'), 1);
        const QStringList lines = text.split('\n');
        const QString row = lines.value(lines.indexOf(QRegularExpression("^Case 1 .*")));
        // Case 1 is six characters long, so the name has to start at least one blank after it:
        // with Case 1 at column 0, column 7 is the first that passes. If no line matches, row is
        // empty and the check fails, because both searches return -1.
        QVERIFY2(row.indexOf("Smith, John 1") > row.indexOf("Case 1") + 6, qPrintable(row));
        // The memo's second line stands under its first.
        const int memoLine = lines.indexOf(row);
        QCOMPARE(lines.value(memoLine + 1).indexOf("Line \"two\" 1"), row.indexOf("Line one"));
    }

    void svgOnePicturePerPage()
    {
        const QString path = m_dir.filePath("pages.svg");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Svg, path, &error),
                 qPrintable(error));
        // SVG holds one picture per file, so write() takes the plain name and puts the page number
        // before the extension. The count passed here must be the number of pages in the report.
        const QStringList files = ReportExport::svgFileNames(path, 2);
        QCOMPARE(files,
                 QStringList({m_dir.filePath("pages-1.svg"), m_dir.filePath("pages-2.svg")}));
        for (int page = 1; page <= 2; ++page) {
            QXmlStreamReader svg(readAll(files.at(page - 1)));
            QStringList texts;
            int ellipses = 0;
            while (!svg.atEnd()) {
                svg.readNext();
                if (svg.isStartElement() && svg.name() == QLatin1String("text"))
                    texts << svg.readElementText();
                else if (svg.isStartElement() && svg.name() == QLatin1String("ellipse"))
                    ++ellipses;
            }
            // The reader also counts as finished when it meets malformed XML, so the loop alone
            // would not show an error.
            QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
            QCOMPARE(ellipses, 1);
            QVERIFY(texts.contains("Page " + QString::number(page)));
            // readElementText() returns the text with its escapes resolved, so the plain text can
            // be compared and a wrongly escaped character would show.
            QVERIFY(texts.contains("R&D <Dept> \u00e9 \u20ac " + QString::number(page)));
        }
    }

    void declaredFontSizeFitsTheBox_data()
    {
        QTest::addColumn<qreal>("points");
        QTest::addColumn<ExportFormat>("format");
        // At 96 pixels to the inch, 9 and 12 points are whole sizes (12 and 16 pixels), while 7
        // and 10 points are fractions (9.33 and 13.33). The fractions are where a rounded size in
        // the file would make the text wider than its box.
        for (const qreal points : {7.0, 9.0, 10.0, 12.0}) {
            QTest::addRow("%g pt html", points) << points << ExportFormat::Html;
            QTest::addRow("%g pt svg", points) << points << ExportFormat::Svg;
        }
    }

    // A reader lays the text out at the size the file declares; at a larger
    // size than the layout measured with, the ends of texts are cut off.
    void declaredFontSizeFitsTheBox()
    {
        QFETCH(qreal, points);
        QFETCH(ExportFormat, format);
        Report r("Sizes");
        // The three bands use one font and the same box positions, so equal memo lines have boxes
        // of equal width, as lineBoxes() needs.
        ReportBand *rows = r.addBand(BandType::Strings, "rows", 120);
        rows->strings = QStringList{"10", "11", "47"};
        const ReportFont font = ReportFont::arial(points);
        ReportLabel *caseNo = rows->addLabel("case", 0, 0, QString(), font);
        ReportMemo *memo = rows->addMemo("memo", QRectF(150, 0, 160, 110), QString(), font);
        rows->beforePrint = [=](ReportBand &band, bool &) {
            caseNo->text = "case " + band.currentString();
            memo->text = longMemo.left(300);
        };
        const PreparedReport report = r.prepare();
        const QHash<QString, qreal> boxes = lineBoxes(report);
        const QString path =
            m_dir.filePath(format == ExportFormat::Html ? "sizes.html" : "sizes.svg");
        QVERIFY(ReportExport::write(report, format, path, nullptr));

        QList<QPair<qreal, QString>> texts; // declared pixel size, line
        if (format == ExportFormat::Html) {
            // Captures the declared size and the text of each div. The text may not contain a
            // less-than sign, which holds because the export escapes it.
            static const QRegularExpression div("font-size:([0-9.]+)px;[^\"]*\">([^<]+)</div>");
            auto it = div.globalMatch(QString::fromUtf8(readAll(path)));
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                // Unescaped first, since the box widths are stored under the original lines. One
                // div can hold several lines, each of which is measured by itself.
                for (const QString &line : unescapedHtml(m.captured(2)).split('\n'))
                    texts.append({m.captured(1).toDouble(), line});
            }
        } else {
            QXmlStreamReader svg(readAll(path));
            while (!svg.atEnd()) {
                if (svg.readNext() == QXmlStreamReader::StartElement &&
                    svg.name() == QLatin1String("text")) {
                    const qreal size = svg.attributes().value("font-size").toDouble();
                    texts.append({size, svg.readElementText()});
                }
            }
        }
        // Guards against a pattern or element name that no longer matches the output: the loop
        // below would then check nothing and pass.
        QVERIFY(texts.size() > 10);
        for (const auto &[size, line] : texts) {
            // A line with no box was changed or broken differently by the export. This is reported
            // before its width is compared.
            QVERIFY2(boxes.contains(line), qPrintable(line));
            const qreal width = widthAt(line, size);
            // The tolerance of 0.01 pixel allows for rounding in the declared size and in the sum
            // of the advances.
            QVERIFY2(width <= boxes.value(line) + 0.01,
                     qPrintable(QStringLiteral("\"%1\" at %2 px is %3 wide in a box of %4")
                                    .arg(line)
                                    .arg(size)
                                    .arg(width)
                                    .arg(boxes.value(line))));
        }
    }

    void svgNamesFontFallbacks()
    {
        const QString path = m_dir.filePath("fonts.svg");
        QVERIFY(ReportExport::write(twoPageReport(), ExportFormat::Svg, path, nullptr));
        const QString svg = QString::fromUtf8(readAll(ReportExport::svgFileNames(path, 2).first()));
        // Liberation Sans has the same character widths as Arial, so a viewer without Arial still
        // fits the texts into their boxes.
        QVERIFY2(svg.contains("font-family=\"'Arial', 'Liberation Sans', sans-serif\""),
                 qPrintable(svg.left(2000)));
    }

    // Printed from a browser, every page is one sheet of the report's paper
    // and margins, with its footer on it.
    void htmlPrintsAsItsPages()
    {
        const PreparedReport report = fourPageReport();
        QCOMPARE(report.pageCount(), 4);
        const QString path = m_dir.filePath("pages.html");
        QVERIFY(ReportExport::write(report, ExportFormat::Html, path, nullptr));
        const QString html = QString::fromUtf8(readAll(path));
        // With 10 mm taken off on each side, the 210 by 297 mm paper leaves the 190 by 277 mm that
        // the body rule further down must have.
        QVERIFY(
            html.contains("@page{size:210.00mm 297.00mm;margin:10.00mm 10.00mm 10.00mm 10.00mm;}"));
        // The rule applies to a page that follows another page, so no empty sheet comes out before
        // the first.
        QVERIFY(html.contains(".page+.page{break-before:page;"));
        // The printed body is the paper less the margins and clips what lies beyond it.
        QVERIFY(html.contains(QRegularExpression(
            "@media print\\{[^}]*\\}[^@]*\\.body\\{position:relative;left:0;top:0;width:190.00mm;"
            "height:277.00mm;overflow:hidden;\\}")));
        // The first piece is the document head and styles. After it is dropped, pieces 0 to 3 are
        // pages 1 to 4.
        const QStringList pages = html.split("<div class=\"page\"").mid(1);
        QCOMPARE(pages.size(), 4);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(pages.at(i).contains(">Page " + QString::number(i + 1) + "</div>"));
            QVERIFY(pages.at(i).contains(">Event list</div>"));
        }
    }

    void xlsxHoldsNumbersAndFitsItsContents()
    {
        const QString path = m_dir.filePath("numbers.xlsx");
        QString error;
        QVERIFY2(ReportExport::write(fourPageReport(), ExportFormat::Xlsx, path, &error),
                 qPrintable(error));
        const QString xml = QString::fromUtf8(sheetXml(path));
        // Row 2 (the first data row): case 1, name, 12.5 as a number, memo.
        const QRegularExpression amount("<c r=\"C2\"( s=\"\\d+\")?( t=\"\\w+\")?><v>([^<]*)</v>");
        const QRegularExpressionMatch m = amount.match(xml);
        QVERIFY2(m.hasMatch(), qPrintable(xml.left(3000)));
        // A cell without a type attribute is numeric. A text would carry a type here, such as s
        // for a shared string.
        QVERIFY2(m.captured(2).isEmpty(), "a number is written as a number");
        QCOMPARE(m.captured(3), QString("12.5"));
        QVERIFY(xml.contains("<cols>"));
        // Column 4 is the memo. Its width is given in characters and has to lie between 20 and 30.
        QVERIFY(xml.contains(QRegularExpression("<col min=\"4\" max=\"4\" width=\"2\\d\\.")));
        // The long memo's row is tall enough for its wrapped lines.
        const QList<QStringList> rows = readXlsx(path);
        // Finds the row whose only value is the long memo. Adding 1 turns the list index into a
        // sheet row number and a failed search (-1) into 0, which the next check catches. The two
        // numberings agree as long as the sheet leaves out no row.
        const int memoRow = rows.indexOf(QStringList{longMemo}) + 1;
        QVERIFY(memoRow > 0);
        const QRegularExpression height(
            QStringLiteral("<row r=\"%1\"[^>]* ht=\"([0-9.]+)\" customHeight=\"1\"").arg(memoRow));
        const QRegularExpressionMatch row = height.match(xml);
        QVERIFY2(
            row.hasMatch(),
            qPrintable(xml.mid(xml.indexOf(QStringLiteral("<row r=\"%1\"").arg(memoRow)), 200)));
        // A height in points. One line of this type takes under 20, so more than 100 shows that
        // the height allows for several wrapped lines.
        QVERIFY2(row.captured(1).toDouble() > 100, qPrintable(row.captured(1)));
    }

    // Twenty-one columns do not go on one landscape page's width at a readable
    // size: the sheet prints at the smallest readable type over more pages
    // instead of shrinking to about 3 points; the table itself is unchanged.
    void wideXlsxPrintsAtAReadableSize()
    {
        Report r("Wide");
        r.page.orientation = QPageLayout::Landscape;
        ReportBand *header = r.addBand(BandType::PageHeader, "header", 20);
        ReportBand *detail = r.addBand(BandType::Detail, "detail", 20);
        const int columns = 21;
        QStringList headings;
        for (int c = 0; c < columns; ++c) {
            headings << QString("Heading %1").arg(c);
            // Heading and value of column c share the left edge c * 49, which is what puts them in
            // one column. The last starts at 980, still within the landscape body of about 1047
            // units.
            header->addLabel(QString("h%1").arg(c), c * 49, 0, headings.last(),
                             ReportFont::arial(8, true));
            detail->addLabel(QString("c%1").arg(c), c * 49, 0, QString(), ReportFont::arial(8));
        }
        auto next = std::make_shared<int>(0);
        r.needData = [=] {
            if (*next >= 3)
                return false;
            ++*next;
            for (int c = 0; c < columns; ++c)
                detail->item<ReportTextItem>(QString("c%1").arg(c))->text =
                    QString("Record %1 value %2").arg(*next).arg(c);
            return true;
        };
        const QString path = m_dir.filePath("wide.xlsx");
        QString error;
        QVERIFY2(ReportExport::write(r.prepare(), ExportFormat::Xlsx, path, &error),
                 qPrintable(error));
        // The headings are expected once, followed by the three records, whatever is done to the
        // print scale.
        QList<QStringList> expected{headings};
        for (int n = 1; n <= 3; ++n) {
            QStringList row;
            for (int c = 0; c < columns; ++c)
                row << QString("Record %1 value %2").arg(n).arg(c);
            expected << row;
        }
        QCOMPARE(readXlsx(path), expected);
        const QString xml = QString::fromUtf8(sheetXml(path));
        // Fitting to the page would shrink the type as far as the width requires, so the sheet has
        // to carry a fixed scale instead.
        QVERIFY2(!xml.contains("fitToPage=\"1\""), qPrintable(xml.right(600)));
        const QRegularExpressionMatch scale =
            QRegularExpression("<pageSetup[^>]* scale=\"(\\d+)\"").match(xml);
        QVERIFY2(scale.hasMatch(), qPrintable(xml.right(600)));
        // 8-point type printed at 7 points at least, and no larger than set.
        QVERIFY2(8 * scale.captured(1).toInt() >= 700, qPrintable(scale.captured(1)));
        // Together with the check before it this accepts 88 to 99 percent: 8 * 88 is 704 and
        // passes, while 8 * 87 is 696 and fails.
        QVERIFY2(scale.captured(1).toInt() < 100, qPrintable(scale.captured(1)));
    }

    // Only the byte-order mark and the memo's own line breaks: the printed
    // wrap points and a memo's continuation are the printout's.
    void dataExportsHoldStoredTexts_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("csv") << ExportFormat::Csv;
        QTest::newRow("xlsx") << ExportFormat::Xlsx;
    }

    void dataExportsHoldStoredTexts()
    {
        QFETCH(ExportFormat, format);
        Report r("Stored");
        // Taller than a page: the memo is continued on the next.
        QString tall;
        for (int i = 1; i <= 90; ++i)
            tall += QStringLiteral("line %1\n").arg(i);
        tall += "last";
        ReportBand *band = r.addBand(BandType::Detail, "notes", 1500);
        // Both memos start at the top of one band, so they form a single row of two values,
        // although the second runs on to another page.
        band->addMemo("short", QRectF(0, 0, 100, 100), rowMemo(7));
        band->addMemo("tall", QRectF(200, 0, 300, 1500), tall);
        const PreparedReport report = r.prepare();
        QCOMPARE(report.pageCount(), 2);

        const QString path =
            m_dir.filePath(format == ExportFormat::Csv ? "stored.csv" : "stored.xlsx");
        QVERIFY(ReportExport::write(report, format, path, nullptr));
        QList<QStringList> rows;
        if (format == ExportFormat::Csv) {
            const QByteArray bytes = readAll(path);
            // The file starts with the three bytes of the UTF-8 byte-order mark, followed at once
            // by the opening quote of the first value.
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF\"Memo of row 7"));
            // Drops the mark before parsing, because parseCsv() would take it for data.
            rows = parseCsv(QString::fromUtf8(bytes.mid(3)));
        } else {
            rows = readXlsx(path);
        }
        // One row for two pages: the part of the tall memo on the second page must be joined to
        // the first without an extra break or row.
        QCOMPARE(rows, QList<QStringList>({{rowMemo(7), tall}}));
    }

    // CSV and XLSX of a list are a table: the headings, then one row per
    // record with each value under its heading (an empty value keeps its
    // place, a memo over several lines or pages stays one value); no page
    // header, footer or page number rows.
    void listExportsAsATable_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("csv") << ExportFormat::Csv;
        QTest::newRow("xlsx") << ExportFormat::Xlsx;
    }

    void listExportsAsATable()
    {
        QFETCH(ExportFormat, format);
        const int count = 14;
        const PreparedReport report = listReport(count);
        // The landscape body of about 718 units less 139 for header and footer has room for four
        // records of 120, so 14 records spread over several pages. That makes the repeated page
        // header and footer something the export has to remove.
        QVERIFY(report.pageCount() >= 3);
        const QString path =
            m_dir.filePath(format == ExportFormat::Csv ? "table.csv" : "table.xlsx");
        QString error;
        QVERIFY2(ReportExport::write(report, format, path, &error), qPrintable(error));
        QList<QStringList> rows = format == ExportFormat::Csv
                                      ? parseCsv(QString::fromUtf8(readAll(path).mid(3)))
                                      : readXlsx(path);
        // Cells missing at the end of a row count as empty. A row that is too long is not
        // shortened and still fails the comparison.
        for (QStringList &row : rows) {
            while (row.size() < listHeadings.size())
                row << QString();
        }
        QList<QStringList> expected{listHeadings};
        for (int n = 1; n <= count; ++n)
            expected << listRow(n);
        QCOMPARE(rows, expected);
        if (format == ExportFormat::Xlsx) {
            // Printed as the report: landscape. Its columns would go on one
            // page's width only at 5-point type: 10-point type printed at 7.
            const QString xml = QString::fromUtf8(sheetXml(path));
            QVERIFY2(xml.contains(QRegularExpression("<pageSetup[^>]*orientation=\"landscape\"")),
                     qPrintable(xml.right(600)));
            QVERIFY(!xml.contains("fitToPage=\"1\""));
            QVERIFY(xml.contains(QRegularExpression("<pageSetup[^>]* scale=\"70\"")));
        }
    }

    // The RTF as the word processor lays it out (LibreOffice, to PDF): each
    // record's values in order, every record's first value in one column on
    // every page, and a caption that fits its place in the preview ("Damage
    // Costs: R") on one line.
    void rtfReadsAsThePreviewInAWordProcessor()
    {
        const QString office = QStandardPaths::findExecutable("soffice");
        // Fails and does not skip, so a machine without LibreOffice cannot report this layout as
        // checked.
        if (office.isEmpty())
            QFAIL("LibreOffice is not installed (scripts/deps.sh installs it)");
        const int count = 14;
        const PreparedReport report = listReport(count);
        const QString rtf = m_dir.filePath("list.rtf");
        QVERIFY(ReportExport::write(report, ExportFormat::Rtf, rtf, nullptr));
        QProcess convert;
        // A profile of its own in the temporary directory keeps the conversion apart from the
        // user's settings and from a LibreOffice that is already running, which would otherwise
        // take over the request.
        convert.start(office, {"-env:UserInstallation=file://" + m_dir.filePath("lo"), "--headless",
                               "--convert-to", "pdf", "--outdir", m_dir.filePath("lo-out"), rtf});
        QVERIFY(convert.waitForFinished(180000));
        const QString pdf = m_dir.filePath("lo-out/list.pdf");
        // The layout option keeps texts printed on one line together from left to right, which the
        // order of the values below depends on.
        const QString text = run("pdftotext", {"-layout", pdf, "-"});
        QVERIFY2(!text.isEmpty(), "LibreOffice wrote no PDF");
        // The search position only moves forward, through all records, so each value has to come
        // after the one before it.
        qsizetype at = 0;
        for (int n = 1; n <= count; ++n) {
            const QStringList row = listRow(n);
            // Laid out as printed: first line, second line, the captions' line.
            const QStringList inOrder = {row[0],
                                         row[2],
                                         row[3],
                                         row[5],
                                         row[1],
                                         row[4],
                                         "Labour Costs: R",
                                         row[6],
                                         "Damage Costs: R",
                                         row[7]};
            // Empty values leave nothing to find. In record 3 the complainant and the time are
            // passed over, so the date is searched for right after the case number.
            for (const QString &value : inOrder) {
                if (value.isEmpty())
                    continue;
                const qsizetype found = text.indexOf(value, at);
                QVERIFY2(found >= 0, qPrintable(QString("record %1: \"%2\" not after position %3")
                                                    .arg(n)
                                                    .arg(value)
                                                    .arg(at)));
                at = found + value.size();
            }
        }
        // Every record's case number and date stand where their headings stand.
        QSet<int> caseColumns, dateColumns;
        int headingColumn = -1;
        // This output lists every word with its position on the page in points.
        QXmlStreamReader words(run("pdftotext", {"-bbox", pdf, "-"}));
        while (!words.atEnd()) {
            if (words.readNextStartElement() && words.name() == QLatin1String("word")) {
                // The position is taken before the text is read, because readElementText() moves
                // the reader on to the closing tag. Rounding to whole points evens out tiny
                // differences between pages.
                const int left = qRound(words.attributes().value("xMin").toDouble());
                const QString word = words.readElementText();
                // The comparison respects case, so the heading Case Number is not counted.
                // Likewise the title's word Events is not equal to Event, so the first hit below
                // is the heading of the date column.
                if (word.startsWith("CASE"))
                    caseColumns.insert(left);
                else if (word.startsWith("2024/05/"))
                    dateColumns.insert(left);
                else if (word == "Event" && headingColumn < 0)
                    headingColumn = left;
            }
        }
        // A set keeps each position once. A single entry means that the case numbers on all pages
        // start at the same place.
        QCOMPARE(caseColumns.size(), 1);
        QCOMPARE(dateColumns, QSet<int>{headingColumn});
    }

    void exportsFollowTheUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QFile::Permissions>("expected");
        // On Unix, Qt reports the owner's rights and the current user's rights separately. The
        // test owns the files it writes, so both pairs are set.
        const QFile::Permissions owner =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        // The masks are octal and are taken from the usual 0666 for new files: 022 leaves 0644 and
        // 007 leaves 0660.
        QTest::newRow("022") << 022 << (owner | QFile::ReadGroup | QFile::ReadOther);
        QTest::newRow("007") << 007 << (owner | QFile::ReadGroup | QFile::WriteGroup);
    }

    // Colleagues on a share open the workbook as they open the other exports.
    void exportsFollowTheUmask()
    {
        QFETCH(int, mask);
        QFETCH(QFile::Permissions, expected);
        // The umask belongs to the whole process, so the old value is kept and put back before the
        // permissions are compared.
        const mode_t previous = ::umask(mode_t(mask));
        const PreparedReport report = twoPageReport();
        const QStringList names = {"mode.csv", "mode.xlsx", "mode.html", "mode.rtf"};
        for (const QString &name : names) {
            ExportFormat format;
            ReportExport::formatForFileName(name, &format);
            // Written as a new file, because one that already exists can keep the permissions it
            // was created with under the other mask.
            QFile::remove(m_dir.filePath(name));
            QVERIFY(ReportExport::write(report, format, m_dir.filePath(name), nullptr));
        }
        ::umask(previous);
        for (const QString &name : names)
            QCOMPARE(QFile::permissions(m_dir.filePath(name)), expected);
    }

    void exportingTwiceWritesTheSameFile_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("text") << ExportFormat::Text << "twice.txt";
        QTest::newRow("csv") << ExportFormat::Csv << "twice.csv";
        QTest::newRow("html") << ExportFormat::Html << "twice.html";
        QTest::newRow("rtf") << ExportFormat::Rtf << "twice.rtf";
        QTest::newRow("svg") << ExportFormat::Svg << "twice.svg";
    }

    void exportingTwiceWritesTheSameFile()
    {
        QFETCH(ExportFormat, format);
        QFETCH(QString, name);
        const PreparedReport report = twoPageReport();
        const QString path = m_dir.filePath(name);
        // Matters for SVG alone, where the output goes to numbered files. The first page's file is
        // the one compared.
        const QString file =
            ReportExport::svgFileNames(path, 2).first().replace("twice.svg", "twice-1.svg");
        QVERIFY(ReportExport::write(report, format, path, nullptr));
        const QByteArray first = readAll(format == ExportFormat::Svg ? file : path);
        QVERIFY(ReportExport::write(report, format, path, nullptr));
        // A file that could not be read gives an empty array both times, which would otherwise
        // pass as equal.
        QVERIFY(!first.isEmpty());
        QCOMPARE(readAll(format == ExportFormat::Svg ? file : path), first);
    }

    void unwritablePathFails_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("pdf") << ExportFormat::Pdf;
        QTest::newRow("text") << ExportFormat::Text;
        QTest::newRow("csv") << ExportFormat::Csv;
        QTest::newRow("html") << ExportFormat::Html;
        QTest::newRow("rtf") << ExportFormat::Rtf;
        QTest::newRow("xlsx") << ExportFormat::Xlsx;
        QTest::newRow("svg") << ExportFormat::Svg;
    }

    void unwritablePathFails()
    {
        QFETCH(ExportFormat, format);
        // The folder is never created, so opening the file fails whatever rights the user has. The
        // format is passed directly, so the extension plays no part.
        const QString path = m_dir.filePath("missing-folder/report.out");
        QString error;
        QVERIFY(!ReportExport::write(twoPageReport(), format, path, &error));
        // The message has to name the folder, so that the user can see which path was wrong.
        QVERIFY2(error.contains(m_dir.filePath("missing-folder")), qPrintable(error));
    }

    void formatFollowsTheExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("PDF upper case") << "Damage-SITE10001.PDF" << true << ExportFormat::Pdf;
        QTest::newRow("htm") << "a.htm" << true << ExportFormat::Html;
        QTest::newRow("xlsx") << "a.xlsx" << true << ExportFormat::Xlsx;
        // For an extension that is not known, the expected format is the value the variable starts
        // with in the test.
        QTest::newRow("wmf") << "a.wmf" << false << ExportFormat::Pdf;
        QTest::newRow("none") << "a" << false << ExportFormat::Pdf;
    }

    void formatFollowsTheExtension()
    {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QFETCH(ExportFormat, format);
        ExportFormat found = ExportFormat::Pdf;
        QCOMPARE(ReportExport::formatForFileName(name, &found), known);
        QCOMPARE(found, format);
    }
};

// Supplies main() with an application object, which the fonts and images in these reports need.
// The moc output is included after it because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
