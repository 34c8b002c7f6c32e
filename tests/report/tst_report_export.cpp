#include "platform/report/reportexport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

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
    ReportBand *rows = r.addBand(BandType::Strings, "rows", 500);
    rows->strings = QStringList{"1", "2"};
    rows->frame.setAll(true);
    ReportLabel *caseNo = rows->addLabel("case", 0, 0, QString());
    ReportLabel *name = rows->addLabel("name", 200, 0, QString());
    ReportMemo *memo = rows->addMemo("memo", QRectF(400, 0, 250, 80), QString());
    ReportLabel *markup = rows->addLabel("markup", 0, 100, QString());
    ReportLabel *rtf = rows->addLabel("rtf", 200, 100, QString());
    rows->addShape("circle", ShapeType::Circle, QRectF(0, 200, 80, 80));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    rows->addImage("logo", QRectF(100, 200, 40, 40), image);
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

QList<QStringList> expectedRows(int page)
{
    const QString n = QString::number(page);
    return {{"Summary of Events"},
            {"Case " + n, "Smith, John " + n, "Line one\nLine \"two\" " + n},
            {"R&D <Dept> \u00e9 \u20ac " + n, "{brace} back\\slash " + n},
            {"Page " + n}};
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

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
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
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
    return run("/usr/bin/python3",
               {"-c",
                "import sys, zipfile; "
                "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
                zip, member});
}

// The XLSX's first sheet as rows of texts.
QList<QStringList> readXlsx(const QString &path)
{
    QStringList shared;
    QXmlStreamReader strings(unzipped(path, "xl/sharedStrings.xml"));
    while (strings.readNextStartElement() || !strings.atEnd()) {
        if (strings.isStartElement() && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
        else if (!strings.isStartElement())
            strings.readNext();
    }
    QList<QStringList> rows;
    QXmlStreamReader sheet(unzipped(path, "xl/worksheets/sheet1.xml"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == QLatin1String("row"))
            rows << QStringList();
        else if (sheet.name() == QLatin1String("v") && !rows.isEmpty())
            rows.last() << shared.value(sheet.readElementText().toInt());
    }
    return rows;
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private Q_SLOTS:
    void pdfHasPagesOfPaperSizeAndEveryText_data()
    {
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
        QVERIFY2(
            info.contains(QRegularExpression("Page size:\\s+" + QRegularExpression::escape(size))),
            qPrintable(info));
        const QString text = run("pdftotext", {path, "-"});
        for (int page = 1; page <= 2; ++page) {
            for (const QStringList &row : expectedRows(page)) {
                for (const QString &cell : row) {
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
        QCOMPARE(parseCsv(QString::fromUtf8(readAll(path))), expectedRows(1) + expectedRows(2));
    }

    void xlsxHoldsTheRows()
    {
        const QString path = m_dir.filePath("report.xlsx");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Xlsx, path, &error),
                 qPrintable(error));
        QCOMPARE(readXlsx(path), expectedRows(1) + expectedRows(2));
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
        QVERIFY(html.contains("Line one\nLine &quot;two&quot; 1"));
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
        QCOMPARE(rtf.count("\\page\n"), 1);
        QVERIFY(rtf.contains("\\{brace\\} back\\\\slash 1"));
        QVERIFY(rtf.contains("R&D <Dept> \\u233? \\u8364? 2"));
        QVERIFY(rtf.contains("Line one\\line Line \"two\" 1"));
    }

    void textKeepsColumnsAndPages()
    {
        const QString path = m_dir.filePath("report.txt");
        QString error;
        QVERIFY2(ReportExport::write(twoPageReport(), ExportFormat::Text, path, &error),
                 qPrintable(error));
        const QString text = QString::fromUtf8(readAll(path));
        QCOMPARE(text.count('\f'), 1);
        const QStringList lines = text.split('\n');
        const QString row = lines.value(lines.indexOf(QRegularExpression("^Case 1 .*")));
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
            QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
            QCOMPARE(ellipses, 1);
            QVERIFY(texts.contains("Page " + QString::number(page)));
            QVERIFY(texts.contains("R&D <Dept> \u00e9 \u20ac " + QString::number(page)));
        }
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
        const QString file =
            ReportExport::svgFileNames(path, 2).first().replace("twice.svg", "twice-1.svg");
        QVERIFY(ReportExport::write(report, format, path, nullptr));
        const QByteArray first = readAll(format == ExportFormat::Svg ? file : path);
        QVERIFY(ReportExport::write(report, format, path, nullptr));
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
        const QString path = m_dir.filePath("missing-folder/report.out");
        QString error;
        QVERIFY(!ReportExport::write(twoPageReport(), format, path, &error));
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

QTEST_MAIN(TestReportExport)
#include "tst_report_export.moc"
