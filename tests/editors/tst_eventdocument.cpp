/*
 * Takes a small report through the shared print pipeline: the page rule sets its band heights, and
 * printEventDocument sends it to the preview, the printer or a PDF for the email form.
 * initTestCase has to succeed first, since it opens the database, completes the fixture and
 * creates the global email form. The outputs are observed from outside: dialogs through callbacks
 * registered before the call, print jobs through a recording printer, errors through the fixture's
 * messages. The tests share the globals GlobalParams, WorkFolder and AttachmentFileName, so
 * changes to the first two are put back.
 */
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EventDocument.h"
#include "platform/core/messages.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
#include "services/Commontrn.h"
#include "services/SendEmail.h"
#include "services/TypeEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QFile>
#include <QLabel>
#include <QTest>

using namespace EventDocument;

// The shared print pipeline of the record editors: memo heights, the running
// page rule, the document's file name, and the three outputs.
class TestEventDocument : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // A small document: header, one band with a memo, footer.
    struct Doc
    {
        Platform::Report report;
        Platform::ReportMemo *memo = nullptr;
        explicit Doc(const QString &memoText = QStringLiteral("Stolen at night"))
        {
            DocumentPage page(report, QStringLiteral("Theft Loss"));
            page.caseNumber->text = QStringLiteral("SITE10001");
            // The band and its memo start with height 0; the page rule and fillMemo below set the
            // real heights.
            Platform::ReportBand *band = addDocumentBand(report, QStringLiteral("QRBandClient"), 0);
            memo = band->addMemo(QStringLiteral("qrlMemoDetails"), QRectF(8, 28, 340, 0), {});
            PageRule rule;
            rule.start();
            // fillMemo returns the memo's height, and 40 is added for the rest of the band. The
            // default text needs the minimum of 80, so the band gets 120 and the count goes from
            // 95 to 215, far below a break at 950.
            rule.addTested(*band, fillMemo(memo, memoText, 2) + 40);
            page.addFooter();
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        addUsers({"INV1"});
        // setUp returns an error text, empty on success, and QVERIFY2 prints it when the set-up
        // fails.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        GlobalParams->Company = QStringLiteral("Acme Works");
        frmTypeEmail = new TfrmTypeEmail;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmTypeEmail);
        tearDown();
    }

    // Qt Test calls this pair around each test function and also around each row of its data.
    void init() { startCase({}); }
    void cleanup() { endCase(); }

    void memoHeight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("workMemo");
        QTest::addColumn<int>("height");
        // A line takes 16 and five lines are the least, so empty text still gives 5 x 16 = 80.
        QTest::newRow("empty prints five lines") << QString() << 2 << 80;
        QTest::newRow("five lines") << "1\n2\n3\n4\n5" << 2 << 80;
        QTest::newRow("six lines") << "1\n2\n3\n4\n5\n6" << 2 << 96;
        QTest::newRow("seven lines, wide memo") << "1\n2\n3\n4\n5\n6\n7" << 1 << 112;
        // This text has to wrap, so its heights are measured with SetWorkMemoText and not written
        // as numbers; qMax then applies the minimum of 80.
        const QString words = QString("word ").repeated(60);
        const int wide = frmCommonTrn->SetWorkMemoText(words, 1, 0);
        const int half = frmCommonTrn->SetWorkMemoText(words, 2, 0);
        QVERIFY(half > wide); // the half-width memo wraps into more lines
        QTest::newRow("wrapped, wide memo") << words << 1 << qMax(wide, 80);
        QTest::newRow("wrapped, half memo") << words << 2 << qMax(half, 80);
    }

    void memoHeight()
    {
        QFETCH(QString, text);
        QFETCH(int, workMemo);
        QFETCH(int, height);
        QCOMPARE(layoutMemo(text, workMemo).height, height);

        // The report memo takes the height and the wrapped lines; its frame is 8 higher.
        Platform::ReportBand band(Platform::BandType::Strings, "b", 0);
        auto *memo = band.addMemo("m", QRectF(0, 0, 340, 0), {});
        auto *shape = band.addShape("s", Platform::ShapeType::Rectangle, QRectF(0, 0, 348, 0));
        QCOMPARE(fillMemo(memo, text, workMemo, shape), height);
        QCOMPARE(int(memo->rect.height()), height);
        QCOMPARE(int(shape->rect.height()), height + 8);
        QCOMPARE(memo->text, layoutMemo(text, workMemo).lines.join('\n'));
    }

    // Bands as "height" (added) or "height*" (tested); breaks lists the bands
    // that start a new page, printed the count after the last one.
    void pageRule_data()
    {
        QTest::addColumn<QString>("bands");
        QTest::addColumn<QString>("breaks");
        QTest::addColumn<int>("printed");
        // The count starts at 95: 95 + 135 + 70 + 130 + 215 + 305 is exactly 950, and a break
        // needs more than that.
        QTest::newRow("exactly 950 forces nothing") << "135 70 130 215 305*"
                                                    << "" << 950;
        // 306 makes 951, so the band moves to a new page. The count goes to 0 without the height
        // of the band that broke.
        QTest::newRow("one above breaks, count restarts at 0") << "135 70 130 215 306*"
                                                               << "5" << 0;
        QTest::newRow("the next band counts from 0") << "135 70 130 215 235* 250* 300*"
                                                     << "6" << 300;
        QTest::newRow("untested bands never break") << "900 100"
                                                    << "" << 1095;
        // The 900 brings the count to 995, already over 950, and a tested band of height 0 still
        // passes without a break.
        QTest::newRow("a band of height 0 takes no test") << "900 0*"
                                                          << "" << 995;
        QTest::newRow("two breaks") << "860* 100* 900* 60*"
                                    << "1 3" << 60;
    }

    void pageRule()
    {
        QFETCH(QString, bands);
        QFETCH(QString, breaks);
        QFETCH(int, printed);
        PageRule rule;
        rule.start();
        QCOMPARE(rule.printed, 95);
        QStringList forced;
        const QStringList list = bands.split(' ');
        for (int i = 0; i < list.size(); ++i) {
            Platform::ReportBand band(Platform::BandType::Strings, "b", 10);
            // Both ways of adding must clear the flag, or a report printed a second time would
            // keep breaks that no longer apply.
            band.forceNewPage = true; // a flag of an earlier print
            QString spec = list[i];
            const bool tested = spec.endsWith('*');
            spec.remove('*');
            if (tested)
                rule.addTested(band, spec.toInt());
            else
                rule.add(band, spec.toInt());
            QCOMPARE(int(band.height), spec.toInt());
            if (band.forceNewPage)
                forced << QString::number(i + 1);
        }
        QCOMPARE(forced.join(' '), breaks);
        QCOMPARE(rule.printed, printed);
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("damage") << "Damage"
                                << "Damage-SITE10001.PDF";
        QTest::newRow("theft / loss") << "Theft / Loss"
                                      << "Theft-Loss-SITE10001.PDF";
        QTest::newRow("blanks kept inside words") << "Non-Disabling Injury"
                                                  << "Non-Disabling Injury-SITE10001.PDF";
        QTest::newRow("other separators") << "A:B\\C"
                                          << "A-B-C-SITE10001.PDF";
    }

    void fileName()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QCOMPARE(documentFileName(type, "SITE10001"), name);
    }

    void previewWaitsAndRefusesASecondPrint()
    {
        Doc doc;
        // second starts as true and the other two as false, so the checks at the end fail if the
        // callback never runs.
        bool shown = false, second = true, openDuring = false;
        // The callback runs while the first call is still waiting in the preview, so the nested
        // print meets an open preview and has to return false.
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<Platform::ReportPreview *>(dialog);
            // A failing QVERIFY leaves only the callback, so the results are carried out in flags
            // and checked after the call.
            QVERIFY(preview);
            shown = true;
            openDuring = previewOpen();
            QCOMPARE(preview->preparedReport().pageCount(), 1);
            QCOMPARE(preview->zoomMode(), Platform::ReportPreview::Zoom::FitPage);
            Doc other;
            second =
                printEventDocument(other.report, Output::Preview, "Theft / Loss", "X", nullptr);
        });
        QVERIFY(printEventDocument(doc.report, Output::Preview, "Theft / Loss", "X", nullptr));
        TestSupport::drainModalChecks();
        QVERIFY(shown);
        QVERIFY(openDuring);
        QVERIFY(!second);
        QVERIFY(!previewOpen());
    }

    void printGoesToTheDefaultPrinterWithoutDialog()
    {
        Platform::RecordingPrinter printer;
        Doc doc;
        QVERIFY(printEventDocument(doc.report, Output::Print, "Damage", "SITE10001", nullptr));
        QCOMPARE(printer.jobs().size(), 1);
        QVERIFY(!printer.requests().at(0).askUser);
        const QStringList texts = printer.jobs().at(0).texts();
        for (const char *text : {"Theft Loss", "Acme Works", "Case Number:", "SITE10001",
                                 "Stolen at night", "Page Number: 1"})
            QVERIFY2(texts.contains(text), text);
        QVERIFY(texts.filter("Date Printed: ").size() == 1);

        // The company name is read again at every preparation.
        GlobalParams->Company = QStringLiteral("Beta Mills");
        // The same report object is printed again without being rebuilt, so a name stored in it
        // when Doc was made would show up here as the old one.
        QVERIFY(printEventDocument(doc.report, Output::Print, "Damage", "SITE10001", nullptr));
        QVERIFY(printer.jobs().at(1).texts().contains("Beta Mills"));
        GlobalParams->Company = QStringLiteral("Acme Works");

        printer.setAvailable(false);
        QVERIFY(!printEventDocument(doc.report, Output::Print, "Damage", "SITE10001", nullptr));
        QVERIFY(!messages->shown().isEmpty());
    }

    // A memo longer than a page is cut and continued on the next pages.
    void bandTallerThanAPageIsContinued()
    {
        Platform::RecordingPrinter printer;
        QStringList lines;
        // At 16 per line the memo is 1920 high, about twice the 950 at which the page rule breaks.
        for (int i = 1; i <= 120; ++i)
            lines << QString("line %1").arg(i);
        Doc doc(lines.join('\n'));
        QVERIFY(printEventDocument(doc.report, Output::Print, "Damage", "S1", nullptr));
        const Platform::PreparedReport &job = printer.jobs().at(0);
        QVERIFY(job.pageCount() >= 2);
        // The page count alone could come from a forced break; finding the last line shows that
        // the text was carried on.
        QVERIFY(job.texts().join('\n').contains("line 120"));
    }

    void pdfIsHandedToTheEmailForm()
    {
        Doc doc;
        QString attached;
        bool emailShown = false;
        TestSupport::whenModal([&](QDialog *dialog) {
            emailShown = dialog == frmTypeEmail;
            attached = frmTypeEmail->LabelFileName->text();
        });
        QVERIFY(
            printEventDocument(doc.report, Output::EmailPdf, "Theft / Loss", "SITE10001", nullptr));
        TestSupport::drainModalChecks();
        QVERIFY(emailShown);
        QCOMPARE(attached, QStringLiteral("Theft-Loss-SITE10001.PDF"));
        // AttachmentFileName holds the bare name. The file is in WorkFolder, which has to end with
        // a separator because the two are simply joined.
        QCOMPARE(AttachmentFileName, attached);
        QFile pdf(WorkFolder + attached);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }

    void failedPdfShowsAnErrorAndNoEmailForm()
    {
        Doc doc;
        const QString oldFolder = WorkFolder;
        WorkFolder = tmp.filePath("missing/folder/");
        AttachmentFileName = "earlier.PDF";
        bool emailShown = false;
        TestSupport::whenModal([&](QDialog *) { emailShown = true; }, 5);
        // The result is kept and checked later, because a failing QVERIFY returns at once and
        // would leave WorkFolder on the missing folder.
        const bool done =
            printEventDocument(doc.report, Output::EmailPdf, "Damage", "SITE10001", nullptr);
        TestSupport::drainModalChecks();
        WorkFolder = oldFolder;
        QVERIFY(!done);
        QVERIFY(!emailShown);
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().at(0).kind, Platform::MessageKind::Error);
        QCOMPARE(AttachmentFileName, QStringLiteral("earlier.PDF"));
    }
};

QTEST_MAIN(TestEventDocument)
#include "tst_eventdocument.moc"
