/*
 * Checks the printed theft/loss document against the editor that feeds it. Each case inserts its
 * own event with theft() and opens it in a TfrmUpdInsurance through open(), whose callback edits
 * and prints it. The layout cases call Fill() on a TfrmPrintTheft1 and read band heights, item
 * positions and page-break flags. The output cases choose a radio button, call BitBtn1Click() and
 * look at the PDF, the recorded job, the print queue or the preview. The cases share the database
 * and global forms made in initTestCase(), so that must succeed first.
 */
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/incident/PrintTheft.h"
#include "editors/incident/UpdAssets.h"
#include "editors/incident/UpdInsurance.h"
#include "main/Spawn.h"
#include "platform/grid/grid.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
#include "procedures/DASedit.h"
#include "services/ShowMemo.h"
#include "services/TypeEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LongMemo.h"
#include "tests/support/Modal.h"
#include "tests/support/PrintQueue.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using EventDocument::Output;

// The theft/loss event document: its bands filled from the editor, their
// heights and page breaks, and the document as preview, print and PDF.
class TestPrintTheft : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    void theft(int id, int assets = 0)
    {
        // One event is spread over four tables, joined by INSURANCE_ID. arg() replaces every %1 in
        // the string, so the case number is NTH01 followed by the id: 804 gives NTH01804, which
        // the file name and page checks rely on.
        sql(QString("INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, "
                    "ComplainantName, Region, Site, TheftLoss, ISDEL, Parent_ID, Rating1, "
                    "Rating2, RandValue, DASReqNo) VALUES (%1, 'I', 'WORK PROG', 'NTH01%1', "
                    "'Ann', 'NTH', 'NTH01', 'Theft', 'N', 0, 1, 1, 0, 0)")
                .arg(id));
        // INV1, OIC1 and L1, like the other codes written here, must match the master rows that
        // initTestCase() inserts.
        sql(QString("INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge, "
                    "LOCATIONID) VALUES (%1, 'INV1', 'OIC1', 'L1')")
                .arg(id));
        sql(QString("INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) "
                    "VALUES (%1, 'AREA1', 'BR1')")
                .arg(id));
        sql(QString("INSERT INTO M_INSURANCE4 (INSURANCE_ID, CaptureDate, ProblemDescription, "
                    "CaptureDays, WorkInProgressDays, ClosePendDays) "
                    "VALUES (%1, '2024/03/01', 'P1', 0, 0, 0)")
                .arg(id));
        // The first arg() fills every %1 with the asset number and the second fills %2 with the
        // event id. Each asset carries 10 in its last column, so 22 of them total 220. With no
        // assets the loop inserts nothing.
        for (int a = 1; a <= assets; ++a)
            sql(QString("INSERT INTO M_INSURANCE_ASSETS VALUES (%1, %2, 'A%1', 1, 'Item %1', "
                        "'SN%1', 'B%1', 'R%1', 10)")
                    .arg(a)
                    .arg(id));
    }

    // Fixes the event type so that a case passes just its id and steps. The callers wrap the
    // result in QVERIFY, so an editor that doesn't open ends the case.
    static bool open(TfrmUpdInsurance &editor, int id, const std::function<void()> &steps)
    {
        return EditorTest::open(editor, id, "Theft / Loss", steps);
    }

    // Joining leaves no trailing line break, so the memo has exactly count lines. The expected
    // heights use 16 a line: lines(8) stands for a memo of 128.
    static QString lines(int count, const QString &word = "line")
    {
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list << QString("%1 %2").arg(word).arg(i);
        return list.join('\n');
    }

    static QString text(Platform::ReportBand *band, const QString &name)
    {
        auto *item = band->item<Platform::ReportTextItem>(name);
        return item ? item->text : QString("<none>");
    }

    // Measured from the top of the band and cut to a whole number for QCOMPARE. The item must
    // exist, since its pointer is used directly.
    static int top(Platform::ReportBand *band, const QString &name)
    {
        return int(band->item(name)->rect.top());
    }

    static int height(Platform::ReportBand *band, const QString &name)
    {
        return int(band->item(name)->rect.height());
    }

    // The final "-" sends the text to standard output, and -layout keeps the words of a printed
    // row on one line. If the tool can't run, the result is empty and the caller's text checks
    // fail.
    static QString pdfText(const QString &path)
    {
        QProcess run;
        run.start("pdftotext", {"-layout", path, "-"});
        run.waitForFinished(30000);
        return QString::fromUtf8(run.readAllStandardOutput());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database has to come first: the inserts below need it.
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        // Master rows for the codes that theft() writes. The printed document shows the names
        // behind them, such as North Plant for site NTH01.
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'BR1', 'AREA1')");
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        addUsers({"INV1", "OIC1", "AREA1", "BR1"}, true);
        addRatings();
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Burglary')");
        // setUp() returns an empty string when the fixture is ready; otherwise its text becomes
        // the failure message.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // Printed on the document, where emailAsPdf() looks for it.
        GlobalParams->Company = "Acme Works";
        frmAssets = new TfrmAssets;
        frmSpawnSelect = new TfrmSpawnSelect;
        frmDASedit = new TfrmDASedit;
        frmShowMemo = new TfrmShowMemo;
        frmTypeEmail = new TfrmTypeEmail;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmTypeEmail, frmDASedit, frmSpawnSelect, frmAssets);
        frmShowMemo = nullptr;
        tearDown();
    }

    // Qt Test calls this before each test function. The list holds the five tables theft() fills,
    // with the mail and audit tables.
    void init()
    {
        startCase({"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4",
                   "M_INSURANCE_ASSETS", "M_EMAIL", "K_SYSTEM_AUDIT"});
    }

    void cleanup() { endCase(); }

    // Shortest memos: 645 before the memo band, which is 235 high (880);
    // the asset band takes the total to 1130 and starts page 2; the count
    // restarts at 0 (the asset band itself not counted), so the documents
    // band is the next to break, at 1071.
    void shortestMemosBreakAtTheAssets()
    {
        theft(801);
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 801, [&] {
            TfrmPrintTheft1 doc;
            doc.Fill(editor.PrintedRecord(), editor.PrintedTexts());
            QList<int> heights;
            QStringList breaks;
            // Listed in the order in which their heights add up, as the page breaks depend on it:
            // 95 + 135 + 70 + 130 + 215 = 645 before the second investigation band.
            for (Platform::ReportBand *band :
                 {doc.Page.header, doc.QRBandClient, doc.QRBandLocation, doc.QRBandEvent,
                  doc.QRBandInvestigation1, doc.QRBandInvestigation2, doc.QRBandAsset,
                  doc.QRBandInvestigator, doc.QRBandCosts, doc.QRBandOIC, doc.QRBandArea,
                  doc.QRBandBranch, doc.QRBandDocs}) {
                heights << int(band->height);
                if (band->forceNewPage)
                    breaks << band->name;
            }
            QCOMPARE(heights,
                     (QList<int>{95, 135, 70, 130, 215, 235, 250, 138, 278, 135, 150, 135, 235}));
            QCOMPARE(breaks, (QStringList{"QRBandAsset", "QRBandDocs"}));
            // The last band breaks, and a breaking band isn't counted, so the total ends at 0.
            // Before it, 138 + 278 + 135 + 150 + 135 = 836 still fitted.
            QCOMPARE(doc.PrintedHeight(), 0);
            // The details frame is exactly as high as its memo; the others 8 higher.
            Platform::ReportBand *b = doc.QRBandInvestigation2;
            // 80 is five lines of 16, the least a memo takes here even when it is empty.
            QCOMPARE(height(b, "QRDetailsShape"), 80);
            QCOMPARE(height(b, "QRMarkingShape"), 88);
            // Costs: the lower row below H = 80 + 68.
            QCOMPARE(top(doc.QRBandCosts, "qrlDamageCost"), 153);
            // With H = 148 the box starts at H + 24 and its memo at H + 28, 4 inside the box.
            QCOMPARE(top(doc.QRBandCosts, "qrDamageShape"), 172);
            QCOMPARE(top(doc.QRBandCosts, "qrlMemoInjury"), 176);
        }));
    }

    // Eight lines of details beside an empty marking text: T = 128 + 25,
    // the lower row moves below it; the comments of the official, area
    // manager and director lengthen their bands.
    void memosMoveTheRowsBelow()
    {
        theft(802);
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 802, [&] {
            // The texts must be set before PrintedRecord() and PrintedTexts() are called, because
            // those hand the editor's content to Fill().
            editor.MemoDetails->setPlainText(lines(8));
            editor.MemoSecurityMeasuresAtTime->setPlainText(lines(7));
            editor.EditOfficialComments->setPlainText(lines(6));
            editor.EditNegDetails->setPlainText(lines(6));
            editor.MemoLabourCost->setPlainText(lines(9));
            editor.MemoDamageCost->setPlainText(lines(6));
            TfrmPrintTheft1 doc;
            doc.Fill(editor.PrintedRecord(), editor.PrintedTexts());
            Platform::ReportBand *b = doc.QRBandInvestigation2;
            // With T = 153, the labels stand at T + 16, the boxes at T + 32 and the memos at T +
            // 36.
            QCOMPARE(top(b, "QRLabelSecurity"), 169);
            QCOMPARE(top(b, "QRLabelReasons"), 169);
            QCOMPARE(top(b, "QRSecurityShape"), 185);
            QCOMPARE(top(b, "qrlMemoReasons"), 189);
            QCOMPARE(height(b, "QRSecurityShape"), 120);
            // T plus seven lines of security text (7 x 16 = 112) plus 50 gives 315. With five-line
            // memos the same sum is 105 + 80 + 50 = 235, the height checked in the case above.
            QCOMPARE(int(b->height), 153 + 112 + 50);
            QCOMPARE(text(b, "qrlMemoDetails"), lines(8));
            QCOMPARE(height(b, "QRDetailsShape"), 128);
            // Six lines make 96, to which each band adds its own fixed part. The branch band stays
            // at the five-line minimum, 80 + 55.
            QCOMPARE(int(doc.QRBandOIC->height), 96 + 55);
            QCOMPARE(int(doc.QRBandArea->height), 96 + 70);
            QCOMPARE(int(doc.QRBandBranch->height), 80 + 55);
            // Costs: H = 144 + 68; height H + 96 + 50.
            QCOMPARE(top(doc.QRBandCosts, "QRLabelInjury"), 217);
            // Nine lines of labour make 144, so H = 212; six lines of damage add 96, for a height
            // of 358.
            QCOMPARE(int(doc.QRBandCosts->height), 212 + 96 + 50);
        }));
    }

    // Twenty of the grid's rows print; the total is that of all assets. An
    // address of seven lines prints its first five.
    void assetsAndAddress()
    {
        // Two assets more than the layout has rows for. At 10 each, a total of 220 proves that the
        // unprinted two are counted as well.
        theft(803, 22);
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 803, [&] {
            editor.MemoSecurityAddress->setPlainText(lines(7, "Road"));
            TfrmPrintTheft1 doc;
            doc.Fill(editor.PrintedRecord(), editor.PrintedTexts());
            Platform::ReportBand *b = doc.QRBandAsset;
            QCOMPARE(editor.AssetGrid->rowCount(), 22);
            QCOMPARE(text(b, "qrlRandTotal"), QString("220"));
            // Item names count from 1 and grid rows from 0, so qrlAnum1 shows row 0 and qrlARand20
            // shows row 19.
            QCOMPARE(text(b, "qrlAnum1"), editor.AssetGrid->text(0, 0));
            QCOMPARE(text(b, "qrlARand20"), editor.AssetGrid->text(19, 6));
            QCOMPARE(text(b, "qrlAD20"), editor.AssetGrid->text(19, 2));
            QCOMPARE(text(b, "qrlAnum21"), QString("<none>"));
            // The rows are 14 apart.
            QCOMPARE(top(b, "qrlAnum10"), 128);
            QCOMPARE(top(b, "qrlAnum11"), 142);
            for (int i = 1; i <= 5; ++i)
                QCOMPARE(text(doc.QRBandInvestigation1, QString("qrlAddress%1").arg(i)),
                         QString("Road %1").arg(i));

            // A second fill of an event with fewer assets leaves no rows behind.
            editor.AssetGrid->setRowCount(2);
            doc.Fill(editor.PrintedRecord(), editor.PrintedTexts());
            // Rows 3 to 20 keep their items in the layout, so the second Fill() has to blank the
            // texts left by the first.
            QCOMPARE(text(b, "qrlAnum3"), QString(""));
            QCOMPARE(text(b, "qrlARand20"), QString(""));
        }));
    }

    // "Email as PDF": the file in the work folder carries what the editor
    // shows (unsaved changes too) and its name goes to the e-mail form.
    void emailAsPdf()
    {
        theft(804, 2);
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 804, [&] {
            editor.EditTheftName->setText("Unsaved Name");
            editor.CheckDiligentSearchYes->setChecked(true);
            editor.RadioEmail->setChecked(true);
            QString attached;
            // Register the handler before the click: the e-mail form is modal, so its label has to
            // be read while the click is still running.
            TestSupport::whenModal(
                [&](QDialog *) { attached = frmTypeEmail->LabelFileName->text(); });
            editor.BitBtn1Click();
            TestSupport::drainModalChecks();
            QCOMPARE(attached, QString("Theft-Loss-NTH01804.PDF"));
            // pdftotext ends each page with a form feed, so counting them below counts pages: two
            // forced breaks make three pages, and the engine's own break makes the fourth.
            const QString out = pdfText(WorkFolder + attached);
            for (const char *expected :
                 {"Theft Loss", "Acme Works", "Case Number:", "NTH01804", "Client Details",
                  "Unsaved Name", "North Plant", "A diligent search was done to find the items",
                  "Total Rand Value:", "Item 2", "Investigator's Details", "Costs",
                  "Official In Charge", "Area Manager (if Negligence)", "Managing Director",
                  "Documents Attached on System", "Page Number:", "Date Printed:"})
                QVERIFY2(out.contains(expected), expected);
            // The engine's own paging adds a page before the director's band.
            QCOMPARE(out.count('\f'), 4);
        }));
        // The PDF carried the unsaved name, yet the stored one is unchanged: e-mailing the
        // document doesn't save the event.
        QCOMPARE(rows("SELECT ComplainantName FROM M_INSURANCE1 WHERE INSURANCE_ID = 804"),
                 (QList<QStringList>{{"Ann"}}));
    }

    // Details of about 2,500 characters, stored and loaded again, and an
    // official's comment as long print whole: every word in the PDF and the
    // text export.
    void longMemosPrintWhole()
    {
        theft(806);
        const QString details = TestSupport::longMemo("details");
        const QString official = TestSupport::longMemo("official");
        // The text is pasted into an SQL literal, so it must not contain a single quote.
        sql("UPDATE M_INSURANCE1 SET Details = '" + details + "' WHERE INSURANCE_ID = 806");
        // Records print jobs for as long as it lives, so it has to exist before the click.
        Platform::RecordingPrinter printer;
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 806, [&] {
            QCOMPARE(editor.MemoDetails->toPlainText(), details);
            editor.EditOfficialComments->setPlainText(official);
            editor.RadioPrint->setChecked(true);
            editor.BitBtn1Click();
        }));
        QCOMPARE(printer.jobs().size(), 1);
        // The helper returns the words it couldn't find whole. Comparing with an empty list shows
        // them when the case fails.
        QCOMPARE(
            TestSupport::wordsNotPrintedWhole(printer.jobs().first(), details + " " + official),
            QStringList());
    }

    // "Print Document" on the real print queue: the printer's PDF holds
    // every page of the document, the case on each.
    void printDocumentOnThePrintQueue()
    {
        REQUIRE_PRINT_QUEUE();
        theft(807);
        TestSupport::PrintQueue queue;
        const int pages = 4; // as the preview shows it (printAndPreview)
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 807, [&] {
            QCOMPARE(editor.RadioPrint->text(), QString("Print Document"));
            editor.RadioPrint->setChecked(true);
            editor.BitBtn1Click();
        }));
        const QStringList pdfs = queue.printed("NTH01807", 1);
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(TestSupport::PrintQueue::pages(pdfs.first()), pages);
        // The text ends with a form feed, so without SkipEmptyParts the split would add an empty
        // fifth sheet.
        const QStringList sheets =
            TestSupport::PrintQueue::text(pdfs.first()).split('\f', Qt::SkipEmptyParts);
        QCOMPARE(sheets.size(), pages);
        for (const QString &sheet : sheets)
            QVERIFY2(sheet.contains("NTH01807"), qPrintable(sheet));
    }

    void printAndPreview()
    {
        theft(805);
        TfrmUpdInsurance editor;
        QVERIFY(open(editor, 805, [&] {
            // Preview is the choice on opening, so the first click below needs no radio button
            // set.
            QVERIFY(editor.RadioPreview1->isChecked());
            QVERIFY(editor.TabSheet8->isAncestorOf(editor.BitBtn1));
            QVERIFY(editor.TabSheet8->isAncestorOf(editor.RadioEmail));
            int previewPages = 0;
            // The page count is taken inside the handler, while the preview is open. It stays 0,
            // and fails the check below, if some other dialog appears.
            TestSupport::whenModal([&](QDialog *dialog) {
                if (auto *preview = qobject_cast<Platform::ReportPreview *>(dialog))
                    previewPages = preview->preparedReport().pageCount();
            });
            editor.BitBtn1Click();
            TestSupport::drainModalChecks();
            QCOMPARE(previewPages, 4);

            Platform::RecordingPrinter printer;
            editor.RadioPrint->setChecked(true);
            editor.BitBtn1Click();
            QCOMPARE(printer.jobs().size(), 1);
            // The job goes out without a printer dialog.
            QVERIFY(!printer.requests().at(0).askUser);
            QVERIFY(printer.jobs().at(0).texts().contains("NTH01805"));
        }));
    }
};

// Supplies main(). The .moc file is included below because the Q_OBJECT class is defined in this
// source file, not in a header.
QTEST_MAIN(TestPrintTheft)
#include "tst_printtheft.moc"
