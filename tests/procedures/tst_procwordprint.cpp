/*
 * Checks the printing of a procedure, from reading a page template to handing over the finished
 * PDF. The early cases test the steps one by one: choosing and reading the template, filling its
 * header lines and turning margin texts into centimetres. A longer case runs them together through
 * LibreOffice and examines the resulting PDF with command-line tools. The others cover what
 * happens when no program shows the PDF, when a copy fails and when the office program fails or
 * hangs. The cases share one temporary folder, so files written by one are still there for the
 * next.
 */
#include "services/ProcedureWordPrint.h"

#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/opener.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ProcedureWordPrint;

namespace {

// A page template as the word processor saves it: header and footer in
// divs of their own, the header in a table.
const char *const WordTemplate = R"(<html xmlns:o="urn:schemas-microsoft-com:office:office">
<head><meta charset="utf-8"><style>
@page Section1 {mso-header:h1; mso-footer:f1;}
</style></head>
<body><div class=Section1><p class=MsoNormal>&nbsp;</p></div>
<div style='mso-element:header' id=h1>
<table><tr><td><p class=MsoHeader>Title: ###DOCTITLE###</p></td>
<td><p class=MsoHeader>Rev ###REVNO### of ###REVDATE###</p></td></tr></table>
<p class=MsoHeader>###HDR1### / ###HDR2###</p>
<p class=MsoHeader>Key ###FULLKEY### by ###PREPBY###, ###APPBY###, from ###EFFDATE###</p>
</div>
<div style='mso-element:footer' id=f1>
<p class=MsoFooter>Uncontrolled when printed &amp; filed</p>
</div>
</body></html>)";

// Creates the file or replaces its content; the folder must exist. The file is closed on return,
// so it can be read or run straight away. A failed QVERIFY leaves only this helper: the case is
// marked as failed, but its caller goes on.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The values are picked for their edge cases: an empty second header, revision 0, which must still
// print as 0, dates that carry a time, and a margin with a decimal comma. Orientation and file
// name are left for the case to set.
Request sampleRequest()
{
    Request r;
    r.docTitle = "Site inspection";
    r.fullKey = "QUA-AUD-INS-7";
    r.hdr1 = "Quality";
    r.hdr2 = "";
    r.revNo = 0;
    r.effDate = "2011/03/01 00:00:00";
    r.revDate = "2011/04/02 00:00:00";
    r.prepBy = "Pat Prep";
    r.appBy = "Abe App";
    r.rightMargin = "1.5";
    r.leftMargin = "2";
    r.bottomMargin = "2,5";
    r.topMargin = "3";
    r.headerDistance = "1";
    r.footerDistance = "1.2";
    return r;
}

} // namespace

class TestProcWordPrint : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // For the failure cases, which get no print-out and so do not care which fields are filled.
    const Switches m_none;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void fillHeader_data()
    {
        QTest::addColumn<QStringList>("flagsOff");
        QTest::addColumn<QStringList>("lines");
        // Each paragraph gives one line, so the two table cells come out separately. The empty
        // hdr2 is filled in as one blank, hence two blanks after the slash in "Quality /  ": one
        // from the template and one from the field. Dates lose their time: "2011/03/01 00:00:00"
        // prints as 2011/03/01.
        QTest::newRow("all on") << QStringList{}
                                << QStringList{
                                       "Title: Site inspection", "Rev 0 of 2011/04/02",
                                       "Quality /  ",
                                       "Key QUA-AUD-INS-7 by Pat Prep, Abe App, from 2011/03/01"};
        QTest::newRow("switched-off fields keep their placeholder")
            << QStringList{"title", "hdr2", "effdate"}
            << QStringList{"Title: ###DOCTITLE###", "Rev 0 of 2011/04/02", "Quality / ###HDR2###",
                           "Key QUA-AUD-INS-7 by Pat Prep, Abe App, from ###EFFDATE###"};
    }
    void fillHeader()
    {
        QFETCH(QStringList, flagsOff);
        QFETCH(QStringList, lines);
        writeFile(m_dir.filePath("BlankHeadFoot.html"), WordTemplate);
        const TemplateParts parts = ReadTemplate(m_dir.filePath("BlankHeadFoot.html"));
        QVERIFY(parts.found);
        // The entity &amp; of the template has become a plain ampersand: the parts hold text, not
        // HTML.
        QCOMPARE(parts.footer, QStringList{"Uncontrolled when printed & filed"});
        Switches p;
        // Only three of the switches vary with the data row; the others stay on, so that each row
        // shows filled fields next to untouched ones.
        p.title = !flagsOff.contains("title");
        p.revNo = p.hdr1 = p.revDate = true;
        p.hdr2 = !flagsOff.contains("hdr2");
        p.effDate = !flagsOff.contains("effdate");
        p.prepBy = p.appBy = p.fullKey = true;
        QCOMPARE(FillHeader(parts.header, sampleRequest(), p), lines);
    }

    // A template saved with its files keeps header and footer in a page of
    // their own; landscape falls back to the portrait template.
    void templateFiles()
    {
        // A folder of its own, because the fallback can be seen only where no landscape template
        // exists, and another case writes one into the shared folder.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("BlankHeadFoot_files"));
        // The page holds no header itself but points to header.htm in the folder beside it. Header
        // and footer both lie in that one file and are told apart by their mso-element style.
        writeFile(dir.filePath("BlankHeadFoot.html"),
                  "<html><style>@page Section1 {mso-header:url(\"BlankHeadFoot_files/"
                  "header.htm\") h1; mso-footer:url(\"BlankHeadFoot_files/header.htm\") f1;}"
                  "</style><body><p>x</p></body></html>");
        writeFile(dir.filePath("BlankHeadFoot_files/header.htm"),
                  "<div style='mso-element:header' id=h1><p>Head ###REVNO###</p></div>"
                  "<div style='mso-element:footer' id=f1><p>Foot</p></div>");
        const QString folder = dir.path() + "/";
        QCOMPARE(TemplateFile(folder, "L"), folder + "BlankHeadFoot.html");
        QCOMPARE(TemplateFile(folder, "P"), folder + "BlankHeadFoot.html");
        const TemplateParts parts = ReadTemplate(TemplateFile(folder, "L"));
        QCOMPARE(parts.header, QStringList{"Head ###REVNO###"});
        QCOMPARE(parts.footer, QStringList{"Foot"});
        // Written only after the fallback has been checked: from here on "L" finds a template of
        // its own.
        writeFile(dir.filePath("BlankHeadFootLandscape.html"), WordTemplate);
        QCOMPARE(TemplateFile(folder, "L"), folder + "BlankHeadFootLandscape.html");
        // A missing template is no error here; it is told by found being false.
        QVERIFY(!ReadTemplate(folder + "missing.html").found);
    }

    void distancesInCentimetres()
    {
        // The order is right, left, bottom, top, header, footer. The bottom margin "2,5" is read
        // as 2.5, so a decimal comma counts like a point.
        QCOMPARE(DistancesCm(sampleRequest()), (QList<double>{1.5, 2, 2.5, 3, 1, 1.2}));
        Request r;
        r.topMargin = "abc";
        // Index 3 is the top margin. Text that is not a number gives 0.
        QCOMPARE(DistancesCm(r).at(3), 0.0);
    }

    // LibreOffice writes the PDF: header filled, footer copied, page turned,
    // the six distances as given.
    void writesPdfThroughLibreOffice()
    {
        // Skips instead of failing, so the other cases can still run on a machine without
        // LibreOffice.
        if (OfficeProgram().isEmpty())
            QSKIP("LibreOffice is not installed (scripts/deps.sh installs "
                  "libreoffice-writer-nogui and python3-uno)");
        const QString folder = m_dir.path() + "/";
        writeFile(folder + "BlankHeadFootLandscape.html", WordTemplate);
        writeFile(folder + "TMPDOC.TXT", "The body of the procedure.\n");
        Request r = sampleRequest();
        r.fileName = folder + "TMPDOC.TXT";
        r.orientation = "L";
        Switches p;
        // With each field switched on, no placeholder may be left, which the search for ### in the
        // PDF relies on.
        p.title = p.revNo = p.hdr1 = p.hdr2 = p.effDate = true;
        p.revDate = p.prepBy = p.appBy = p.fullKey = true;
        QString error;
        QJsonObject applied;
        const QString pdf = folder + "TMPDOC.pdf";
        // The time limit is in milliseconds, two minutes here. Besides the PDF, the call fills
        // applied with the page styles as they were set, which allows the margins to be checked
        // exactly instead of being measured in the print-out.
        QVERIFY2(WritePdf(r, p, folder, folder, pdf, &error, 120000, &applied), qPrintable(error));

        QProcess text;
        // The final "-" sends the text to standard output, and -layout keeps words of one printed
        // line together, so that whole phrases can be searched for.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString expected :
             {"Title: Site inspection", "Rev 0 of 2011/04/02", "Key QUA-AUD-INS-7 by Pat Prep",
              "from 2011/03/01", "Uncontrolled when printed & filed", "The body of the procedure."})
            QVERIFY2(out.contains(expected), qPrintable(expected + " not in:\n" + out));
        QVERIFY(!out.contains("###"));
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished(60000));
        // pdfinfo gives the page size in points: 297 mm / 25.4 * 72 is 841.89 for the long side.
        // The short side is cut after one decimal, so that further digits may vary.
        QVERIFY2(QString::fromUtf8(info.readAllStandardOutput()).contains("841.89 x 595.3"),
                 "the page is not A4 landscape");

        const QJsonArray styles = applied.value("styles").toArray();
        QVERIFY(!styles.isEmpty());
        for (const QJsonValue &value : styles) {
            const QJsonObject style = value.toObject();
            QVERIFY(style.value("landscape").toBool());
            const auto cm = [&style](const char *name) {
                // The styles hold hundredths of a millimetre. Rounding to a hundredth of a
                // centimetre absorbs small conversion errors: 1499 / 10 is 149.9, rounds to 150
                // and gives 1.5 cm.
                return qRound(style.value(name).toDouble() / 10.0) / 100.0;
            };
            QCOMPARE(QList<double>({cm("right"), cm("left"), cm("bottom"), cm("top"), cm("header"),
                                    cm("footer")}),
                     (QList<double>{1.5, 2, 2.5, 3, 1, 1.2}));
        }
        // Its own profile in the work folder.
        QVERIFY(QDir(folder + "libreoffice-profile").exists());
    }

    // With no PDF program on the desktop the written print-out is no error:
    // the user may save a copy where they choose, or leave it.
    void printOutWithoutViewerCanBeSaved_data()
    {
        QTest::addColumn<int>("openerAnswer");
        QTest::addColumn<int>("saveAnswer");
        QTest::addColumn<bool>("chooseFile");
        QTest::addColumn<bool>("shown");
        // An opener answer of 0 means the PDF was shown; 31 stands for no program to show it. The
        // expected result is true also when the user saved a copy, and false when they declined or
        // left the dialog without a name.
        QTest::newRow("viewer shows it") << 0 << 0 << false << true;
        QTest::newRow("no viewer, saved") << 31 << int(Platform::Yes) << true << true;
        QTest::newRow("no viewer, not saved") << 31 << int(Platform::No) << false << false;
        QTest::newRow("no viewer, dialog cancelled") << 31 << int(Platform::Yes) << false << false;
    }

    void printOutWithoutViewerCanBeSaved()
    {
        QFETCH(int, openerAnswer);
        QFETCH(int, saveAnswer);
        QFETCH(bool, chooseFile);
        QFETCH(bool, shown);
        const QString pdf = m_dir.filePath("TMPDOC.pdf");
        writeFile(pdf, "%PDF-1.4 print-out");
        const QString copy = m_dir.filePath("saved/My print-out.pdf");
        QDir(m_dir.path()).mkpath("saved");
        // The rows share the folder. The row "no viewer, saved" leaves its copy behind, and the
        // next one expects none.
        QFile::remove(copy);
        // The opener, the message handler and the file dialogs must exist before ShowPrintOut is
        // called, as they answer in place of the desktop and the user.
        Platform::RecordingDocumentOpener opener;
        opener.answer = openerAnswer;
        Platform::RecordingMessageHandler messages;
        messages.answerNext(saveAnswer);
        Platform::ScriptedFileDialogs dialogs;
        if (chooseFile)
            dialogs.setNextFileName(copy);
        QCOMPARE(ShowPrintOut(pdf, "Print Procedure"), shown);
        QCOMPARE(opener.opened, QStringList{pdf});
        for (const Platform::MessageRequest &m : messages.shown())
            QVERIFY2(m.kind != Platform::MessageKind::Error, qPrintable(m.text));
        // The one box is the question whether to save a copy. Nothing is asked when the viewer
        // opened the file, nor about replacing, as the copy does not exist yet.
        QCOMPARE(messages.shown().size(), openerAnswer ? 1 : 0);
        QCOMPARE(QFile::exists(copy), chooseFile);
        if (chooseFile) {
            QFile saved(copy);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            QCOMPARE(saved.readAll(), QByteArray("%PDF-1.4 print-out"));
        }
    }

    // The copy is named as the dialog asked ("kept" becomes kept.pdf, which
    // exists and is replaced only on Yes), and a copy that fails leaves the
    // file it was to replace as it was.
    void failedCopyKeepsTheFileItWouldReplace()
    {
        // The folder "gone" is never created, so the source is missing while the target is there.
        const QString missing = m_dir.filePath("gone/TMPDOC.pdf"); // cannot be read
        QDir(m_dir.path()).mkpath("saved");
        const QString kept = m_dir.filePath("saved/kept.pdf");
        writeFile(kept, "%PDF-1.4 a colleague's");
        Platform::RecordingDocumentOpener opener;
        opener.answer = 31; // no program shows PDF files
        Platform::RecordingMessageHandler messages;
        messages.answerNext(Platform::Yes); // save a copy
        messages.answerNext(Platform::Yes); // replace kept.pdf
        Platform::ScriptedFileDialogs dialogs;
        dialogs.setNextFileName(m_dir.filePath("saved/kept"));
        QCOMPARE(ShowPrintOut(missing, "Print Procedure"), false);
        // Box 0 offers to save a copy, box 1 asks about replacing and box 2 reports the failure.
        // value() gives a default for a missing box, so the comparison fails instead of the
        // program stopping.
        QCOMPARE(messages.texts().value(1),
                 QString("kept.pdf already exists.\nDo you want to replace it?"));
        QCOMPARE(messages.shown().value(2).kind, Platform::MessageKind::Error);
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("%PDF-1.4 a colleague's"));
        // No half-written or temporary file may stay beside the old one. This also counts on the
        // last row of the case before having removed its own copy from this folder.
        QCOMPARE(QDir(m_dir.filePath("saved")).entryList(QDir::Files), QStringList{"kept.pdf"});
    }

    void officeFailureIsReported()
    {
        const QString folder = m_dir.path() + "/";
        writeFile(folder + "BlankHeadFoot.html", WordTemplate);
        writeFile(folder + "TMPDOC.TXT", "x\n");
        Request r = sampleRequest();
        r.fileName = folder + "TMPDOC.TXT";
        QString error;
        // An office program that ends at once.
        SetOfficeProgram("/bin/false");
        // The message goes on after this start with details that may differ from system to system,
        // so only the start is compared.
        QVERIFY(!WritePdf(r, m_none, folder, folder, folder + "x.pdf", &error, 20000));
        QVERIFY2(error.startsWith("LibreOffice could not print the document: "), qPrintable(error));
        // One that never answers is stopped at the time limit.
        writeFile(folder + "slow-office", "#!/bin/sh\nexec sleep 60\n");
        QFile(folder + "slow-office")
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SetOfficeProgram(folder + "slow-office");
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!WritePdf(r, m_none, folder, folder, folder + "x.pdf", &error, 2000));
        // The limit is 2 seconds and the script sleeps for 60. Anything below 20 shows that the
        // limit ended the wait, with ample room for a slow machine.
        QVERIFY2(timer.elapsed() < 20000, "the time limit was not kept");
        QCOMPARE(error, QString("LibreOffice did not finish the document within 2 seconds."));
        SetOfficeProgram(folder + "missing");
        QVERIFY(!WritePdf(r, m_none, folder, folder, folder + "x.pdf", &error, 2000));
        QVERIFY(error.startsWith("LibreOffice is not installed"));
        // The setting outlasts a call, as the steps above rely on, so it is cleared at the end.
        SetOfficeProgram(QString());
    }
};

QTEST_MAIN(TestProcWordPrint)
#include "tst_procwordprint.moc"
