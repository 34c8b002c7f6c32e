/*
 * Checks the maintenance job's two printed layouts, full (TfrmPrintMaint) and compressed
 * (TfrmPrintMaint2). The cases start from the values in job(), change a few memos and either fill
 * a layout directly or go through print() to preview, printer or PDF. Layout cases compare band
 * heights, item positions and forced page breaks; output cases read the recorded job, the PDF text
 * or the messages shown. The values come from a struct and not from a stored job, so the database
 * serves only the fixture. WorkFolder, AttachmentFileName and frmTypeEmail are globals that the
 * e-mail path uses.
 */
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/PrnMaint.h"
#include "editors/audit_complaint_maint/PrnMaint_2.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
#include "services/TypeEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LongMemo.h"
#include "tests/support/Modal.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace MaintDocument;
using EventDocument::Output;

namespace {

// n numbered lines: one work-memo line each.
QString lines(int n, const QString &stem = QStringLiteral("line"))
{
    // With n = 0 the loop is skipped and the text is empty, which pageBreaks() uses to get memos
    // of minimum height.
    QStringList list;
    for (int i = 1; i <= n; ++i)
        list << QStringLiteral("%1 %2").arg(stem).arg(i);
    return list.join('\n');
}

// Almost every field has a text of its own, so a string found in the output points to the field it
// came from. The ten photos and two artisans exceed what the compressed layout prints, which lets
// the cases check what it leaves out.
TMaintDocumentValues job()
{
    TMaintDocumentValues v;
    v.LabelCaseNumber = "MNT0007";
    v.EditMaintName = "Workshop East";
    v.EditMaintCell = "0825550101";
    v.EditMaintTakenBy = "Desk Clerk";
    v.LabelMaintRegion = "Northern Zone";
    v.LabelMaintSite = "Pump Station";
    v.LabelMaintInvestigator = "INV1";
    v.EditMaintDate = "2024/03/08";
    v.EditComMaintTime = "09:45";
    v.LabelClosedDate = "2024/03/09";
    v.ComboLoc = "Plant Room";
    v.ComboLocChild = "Basement";
    v.ComboInsProblem = "Electrical";
    v.ComboInsProblemChild = "Wiring";
    v.LabelItemID = "41";
    v.LabelItemPIN = "PIN-0041";
    v.LabelItemDesc = "Main water pump";
    v.MemoMaintProblem = "Pump trips after ten minutes";
    v.MemoActionTaken = "Replaced the relay";
    v.EditOfficialComments = "Accepted by the plant manager";
    v.EditLabourCost = "1200";
    v.EditMaterialCost = "340";
    v.EditDamageCost = "75";
    v.MemoLabourCost = "Two artisans, four hours";
    v.MemoMaterialCost = "One relay";
    v.MemoDamageCost = "Scorched cover";
    v.MemoComments = "Check again in a month";
    for (int i = 0; i < 10; ++i) {
        v.EditDesc[i] = QStringLiteral("Photo %1").arg(i + 1);
        v.EditFile[i] = QStringLiteral("pic%1.jpg").arg(i + 1);
    }
    v.ArtisanGrid = {{"ART1", "Thabo Mokoena", "S123"}, {"ART2", "Anna Smit", "S456"}};
    return v;
}

// Returns true when the output was made. The cases below expect false with no printer, with a PDF
// that can't be written, and while a preview is open.
bool print(bool compressed, const TMaintDocumentValues &v, Output output)
{
    return compressed ? PrintMaintCompressedDocument(v, output, nullptr)
                      : PrintMaintDocument(v, output, nullptr);
}

// The bands of a filled layout that start a new page, and the running
// total after the last.
struct Filled
{
    // Band names in the order of the report's bands; pageBreaks() joins them with a space.
    QStringList forced;
    // Excludes a band that itself starts a page, as the count restarts at 0 there.
    int printed;
    QMap<QString, int> heights;
};

// A template because the two layouts are separate classes; it needs just QuickRep1 and
// MaintPrintHeight from either. The form must already be filled, since filling sets the heights
// and the break flags.
template <class Form> Filled collect(Form &form)
{
    Filled f;
    for (const auto &band : form.QuickRep1.bands()) {
        f.heights[band->name] = int(band->height);
        if (band->forceNewPage)
            f.forced << band->name;
    }
    f.printed = form.MaintPrintHeight.printed;
    return f;
}

// The form lives only inside this function, so collect() copies what the case needs before it is
// destroyed.
Filled fill(bool compressed, const TMaintDocumentValues &v)
{
    if (compressed) {
        TfrmPrintMaint2 form;
        form.PrintMaintCompressedBand(v);
        return collect(form);
    }
    TfrmPrintMaint form;
    form.PrintMaintBand(v);
    return collect(form);
}

// PDF text breaks and pads lines where the page does. Turning each run of white space into one
// space lets a phrase match even when it wraps.
QString collapse(QString text)
{
    return text.replace(QRegularExpression("\\s+"), " ");
}

} // namespace

// The maintenance job's full and compressed documents: band heights, page
// breaks, and the three outputs through the event document pipeline.
class TestPrnMaint : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        // INV1 is the investigator named in job().
        addUsers({"INV1"});
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        GlobalParams->Company = QStringLiteral("Acme Works");
        // The e-mail output writes the file name into this form's label and shows it, so it must
        // exist before any PDF case.
        frmTypeEmail = new TfrmTypeEmail;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmTypeEmail);
        tearDown();
    }

    // No tables to name: the documents are built from values in memory.
    void init() { startCase({}); }
    void cleanup() { endCase(); }

    // The formulas, from memo heights (16 a line).
    void bandHeights_data()
    {
        QTest::addColumn<int>("got");
        QTest::addColumn<int>("want");
        // Details band: memo + 43, and the box around it memo + 13. Five lines give 80 + 43 = 123
        // and 80 + 13 = 93.
        QTest::newRow("details, five empty lines") << detailsHeight(80) << 123;
        QTest::newRow("details box") << detailsShapeHeight(80) << 93;
        QTest::newRow("compressed details, two lines") << detailsHeight(32) << 75;
        // The taller of the two memos counts, plus 90: 160 + 90 = 250, then 176 + 90 = 266.
        QTest::newRow("investigator, taller official") << fullInvestigatorHeight(96, 160) << 250;
        QTest::newRow("investigator, taller action") << fullInvestigatorHeight(176, 80) << 266;
        // The arguments are the labour, material and damage memo heights. T, the base of the lower
        // row, is the taller of labour and material plus 68: 80 + 68 = 148.
        const FullCosts empty = fullCosts(80, 80, 80);
        QTest::newRow("costs T, empty") << empty.top << 148;
        QTest::newRow("damage label at T + 5") << empty.damageLabelTop << 153;
        QTest::newRow("damage box at T + 24") << empty.damageShapeTop << 172;
        QTest::newRow("damage memo at T + 28") << empty.damageMemoTop << 176;
        QTest::newRow("costs, empty") << empty.height << 278;
        // Material sets T = 160 + 68 = 228 but doesn't count again in the height, which is T plus
        // the taller of labour and damage plus 50: 228 + 96 + 50 = 374.
        const FullCosts material = fullCosts(80, 160, 96);
        QTest::newRow("T follows the material memo") << material.top << 228;
        QTest::newRow("height by damage, not material") << material.height << 374;
        // Labour counts twice here, once in T and once as the taller of labour and damage: (176 +
        // 68) + 176 + 50 = 470.
        QTest::newRow("height by labour") << fullCosts(176, 80, 96).height << 470;
        // Memo + 35, but never under 225, so the band grows only once the memo passes 190: 192 +
        // 35 = 227.
        QTest::newRow("comments at least 225") << fullCommentsHeight(80) << 225;
        QTest::newRow("comments grow") << fullCommentsHeight(192) << 227;
        // The compressed layout has no official comments, so the action memo alone counts, plus
        // 70.
        QTest::newRow("compressed investigator") << compressedInvestigatorHeight(32) << 102;
        // All three memos stand side by side, so the tallest decides: 64 + 68 = 132.
        QTest::newRow("compressed costs, tallest") << compressedCostsHeight(32, 32, 64) << 132;
        QTest::newRow("compressed comments at least 150") << compressedCommentsHeight(80) << 150;
        // Memo + 35 again, with a lower minimum of 150: 128 + 35 = 163.
        QTest::newRow("compressed comments grow") << compressedCommentsHeight(128) << 163;
    }

    void bandHeights()
    {
        QFETCH(int, got);
        QFETCH(int, want);
        QCOMPARE(got, want);
    }

    // A filled layout gives its bands the heights, boxes and tops of its memos.
    void filledLayouts()
    {
        // Each memo gets a line count chosen so that a wrong choice of the tallest shows: labour
        // 96, material 128, damage 112, action 96, official 144.
        TMaintDocumentValues v = job();
        v.MemoMaintProblem = lines(7);
        v.MemoActionTaken = lines(6);
        v.EditOfficialComments = lines(9);
        v.MemoLabourCost = lines(6);
        v.MemoMaterialCost = lines(8);
        v.MemoDamageCost = lines(7);
        v.MemoComments = lines(3);

        TfrmPrintMaint full;
        full.PrintMaintBand(v);
        QCOMPARE(int(full.PageHeaderBand1->height), 75);
        QCOMPARE(int(full.QRBand1->height), 40);
        QCOMPARE(int(full.QRBandDetails->height), 112 + 43);
        // Reads an item's place inside its band in whole units. The item must exist, as its
        // pointer is used directly.
        auto rect = [](Platform::ReportBand *band, const char *name) {
            return band->item(name)->rect.toRect();
        };
        QCOMPARE(rect(full.QRBandDetails, "QRDetailsShape").height(), 125);
        QCOMPARE(rect(full.QRBandDetails, "qrlMemoDetails").height(), 112);
        // The official comments are the taller memo, so 144 sets the band, while each box below
        // follows its own memo plus 16.
        QCOMPARE(int(full.QRBandInvestigator->height), 144 + 90);
        QCOMPARE(rect(full.QRBandInvestigator, "QRActionShape").height(), 96 + 16);
        QCOMPARE(rect(full.QRBandInvestigator, "QROfficialShape").height(), 144 + 16);
        // T = 128 + 68: damage below the taller material memo.
        QCOMPARE(rect(full.QRBandCosts, "QRLabelDamage").top(), 201);
        QCOMPARE(rect(full.QRBandCosts, "qrlDamageCost").top(), 201);
        QCOMPARE(rect(full.QRBandCosts, "qrDamageShape").top(), 220);
        QCOMPARE(rect(full.QRBandCosts, "qrDamageShape").height(), 112 + 8);
        QCOMPARE(rect(full.QRBandCosts, "qrlMemoDamage").top(), 224);
        // T = 196 comes from material, but the 112 is damage, the taller of labour (96) and
        // damage.
        QCOMPARE(int(full.QRBandCosts->height), 196 + 112 + 50);
        // Three lines of comments are far below the growth point, so the minimum height holds.
        QCOMPARE(int(full.QRBandComments->height), 225);
        QCOMPARE(int(full.QRBandSignatures->height), 100);
        QCOMPARE(full.qrlCaseNumber->text, QStringLiteral("MNT0007"));

        TfrmPrintMaint2 compressed;
        compressed.PrintMaintCompressedBand(v);
        QCOMPARE(int(compressed.PageHeaderBand1->height), 75);
        QCOMPARE(int(compressed.QRBandClient->height), 40);
        QCOMPARE(int(compressed.QRBandLocation->height), 40);
        QCOMPARE(int(compressed.QRBandEvent->height), 132);
        QCOMPARE(int(compressed.QRBandDetails->height), 112 + 43);
        // The action memo sets this height; the nine lines of official comments have no effect,
        // since this layout has no item for them.
        QCOMPARE(int(compressed.QRBandInvestigator->height), 96 + 70);
        QCOMPARE(int(compressed.QRBandCosts->height), 128 + 68);
        QCOMPARE(rect(compressed.QRBandCosts, "qrDamageShape").height(), 112 + 8);
        QCOMPARE(int(compressed.QRBandComments->height), 150);
        QVERIFY(!compressed.QRBandInvestigator->item("qrlOfficial"));
        // The compressed layout ends at the fifth photo, though the values hold ten.
        QVERIFY(compressed.QRBandComments->item("qrlDesc5"));
        QVERIFY(!compressed.QRBandComments->item("qrlDesc6"));
    }

    // Memos of the compressed document narrow enough to break: each memo
    // takes the lines of its own work memo.
    void compressedMemosBreakAtTheirWidth()
    {
        TMaintDocumentValues v = job();
        // One long line without line breaks, so that the lines come from wrapping alone.
        const QString words = QString("valve ").repeated(40).trimmed();
        v.MemoLabourCost = words;
        TfrmPrintMaint2 form;
        form.PrintMaintCompressedBand(v);
        const auto *memo =
            form.QRBandCosts->item<Platform::ReportMemo>(QStringLiteral("qrlMemoLabor"));
        // Returns the wrapped height of the text, here in work memo 3. The next check makes sure
        // that work memo 2 wraps it into fewer lines; otherwise using the wrong one would go
        // unnoticed.
        const int narrow = frmCommonTrn->SetWorkMemoText(words, 3, 2);
        QVERIFY(narrow > frmCommonTrn->SetWorkMemoText(words, 2, 2));
        QCOMPARE(int(memo->rect.height()), narrow);
        QCOMPARE(int(form.QRBandCosts->height), narrow + 68);
        // The wrapped text is stored with its line breaks, so its line count must equal the height
        // divided by 16.
        QCOMPARE(memo->text.count('\n') + 1, narrow / 16);
    }

    // forced: the bands that start a new page; printed: the count after the last.
    void pageBreaks_data()
    {
        // The details and comments columns are numbers of memo lines, where 0 means an empty memo
        // at its minimum height. A band that would take the count past 950 starts a page, and the
        // count then goes on from 0 without that band.
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<int>("details");
        QTest::addColumn<int>("comments");
        QTest::addColumn<QString>("forced");
        QTest::addColumn<int>("printed");
        // 430 + 123 + 170 + 278 passes 950 at the costs.
        QTest::newRow("full, empty memos") << false << 0 << 0 << "QRBandCosts" << 325;
        // 430 + 571 crosses at the details; the count restarts at 0.
        QTest::newRow("full, long details") << false << 33 << 0 << "QRBandDetails" << 773;
        // 430 + 507 stays under 950; the investigator band crosses.
        QTest::newRow("full, details just fit") << false << 29 << 0 << "QRBandInvestigator" << 603;
        // 75 + 40 + 40 + 132 for the fixed bands, then 75 + 102 + 100 for two-line memos, makes
        // 564; comments at 150 and signatures at 100 bring it to 814.
        QTest::newRow("compressed, one page") << true << 0 << 0 << "" << 814;
        // 564 + 275 + 100 = 939.
        QTest::newRow("compressed, signatures fit") << true << 0 << 15 << "" << 939;
        // 564 + 291 + 100 = 955: the signatures start a page by themselves.
        QTest::newRow("compressed, signatures move") << true << 0 << 16 << "QRBandSignatures" << 0;
    }

    void pageBreaks()
    {
        QFETCH(bool, compressed);
        QFETCH(int, details);
        QFETCH(int, comments);
        QFETCH(QString, forced);
        QFETCH(int, printed);
        TMaintDocumentValues v = job();
        // Only these two memos vary. The others in job() are one line each and stay at the minimum
        // height.
        v.MemoMaintProblem = lines(details);
        v.MemoComments = lines(comments);
        const Filled f = fill(compressed, v);
        QCOMPARE(f.forced.join(' '), forced);
        // For the first row the costs band starts page 2, leaving 225 for comments and 100 for
        // signatures: 325.
        QCOMPARE(f.printed, printed);
    }

    void artisanText_data()
    {
        // QList<QStringList> stands for the artisan grid, one inner list a row: code, name,
        // number.
        QTest::addColumn<QList<QStringList>>("grid");
        QTest::addColumn<QString>("text");
        QTest::newRow("no artisans") << QList<QStringList>{} << "";
        QTest::newRow("the empty row of an empty grid") << QList<QStringList>{{"", "", ""}} << "";
        QTest::newRow("the first artisan")
            << QList<QStringList>{{"ART1", "Thabo Mokoena", "S123"}, {"ART2", "Anna Smit", "S4"}}
            << "Thabo Mokoena (S123)";
    }

    void artisanText()
    {
        QFETCH(QList<QStringList>, grid);
        QFETCH(QString, text);
        // Just the first row is used, as name and number in brackets; an empty grid or an empty
        // row gives an empty text, without brackets.
        QCOMPARE(MaintArtisanText(grid), text);

        // The compressed document prints it after "Artisan:", even when
        // the previous print of the same layout had an artisan.
        TMaintDocumentValues v = job();
        TfrmPrintMaint2 form;
        form.PrintMaintCompressedBand(v);
        // The second fill reuses the same form on purpose. An artisan text kept from the first
        // fill would show in the empty-grid rows.
        v.ArtisanGrid = grid;
        form.PrintMaintCompressedBand(v);
        QCOMPARE(form.qrlArtisan->text, text);
        // texts() is a list of strings, so contains() needs a whole entry to match, not part of
        // one.
        const Platform::PreparedReport pages = form.QuickRep1.prepare();
        QVERIFY(pages.texts().contains("Artisan:"));
        // The name must be in the prepared pages exactly when the expected text isn't empty. That
        // works because the only non-empty row expects this same artisan.
        QCOMPARE(pages.texts().contains("Thabo Mokoena (S123)"), !text.isEmpty());
    }

    void pdfIsWrittenAndHandedToTheEmailForm_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::addColumn<int>("pages");
        // With short memos the full layout breaks once, at the costs, while the compressed one
        // totals 814 and stays on one page.
        QTest::newRow("full") << false << 2;
        QTest::newRow("compressed") << true << 1;
    }

    void pdfIsWrittenAndHandedToTheEmailForm()
    {
        QFETCH(bool, compressed);
        QFETCH(int, pages);
        const TMaintDocumentValues v = job();
        // Removes a PDF left by the other row, which uses the same name, so the text read later
        // comes from this print.
        QFile::remove(WorkFolder + "Maintenance-MNT0007.PDF");
        QString attached;
        bool emailShown = false;
        // Set up before print(), because the e-mail form is modal and has to be looked at while it
        // is open.
        TestSupport::whenModal([&](QDialog *dialog) {
            emailShown = dialog == frmTypeEmail;
            attached = frmTypeEmail->LabelFileName->text();
        });
        QVERIFY(print(compressed, v, Output::EmailPdf));
        TestSupport::drainModalChecks();
        QVERIFY(emailShown);
        QCOMPARE(attached, QStringLiteral("Maintenance-MNT0007.PDF"));
        QCOMPARE(AttachmentFileName, attached);
        QVERIFY(messages->shown().isEmpty());

        QProcess pdftotext;
        pdftotext.start("pdftotext", {WorkFolder + attached, "-"});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // pdftotext writes a form feed at the end of each page.
        QCOMPARE(text.count('\f'), pages);
        const QString flat = collapse(text);
        // Texts that both layouts must print. Photo 5 is the last photo they have in common.
        QStringList want = {"Maintenance",
                            "Acme Works",
                            "Case Number:",
                            "MNT0007",
                            "Department requesting maintenance",
                            "Workshop East",
                            "0825550101",
                            "Call Taken By:",
                            "Desk Clerk",
                            "Northern Zone",
                            "Pump Station",
                            "Investigator:",
                            "2024/03/08",
                            "09:45",
                            "Close Date:",
                            "2024/03/09",
                            "Plant Room",
                            "Basement",
                            "Electrical",
                            "Wiring",
                            "PIN-0041",
                            "Main water pump",
                            "Pump trips after ten minutes",
                            "Replaced the relay",
                            "Labor: R",
                            "1200",
                            "Material: R",
                            "340",
                            "Damage: R",
                            "Two artisans, four hours",
                            "One relay",
                            "Scorched cover",
                            "Check again in a month",
                            "Documents Attached on System",
                            "Photo 5",
                            "pic5.jpg",
                            "The work conducted by maintenance has been accepted.",
                            "Name: ____________________________________ Signature: "
                            "_____________________________ Date: ___________",
                            "Page Number: 1",
                            "Date Time Printed:"};
        QStringList absent;
        if (compressed) {
            want << "Artisan:"
                 << "Thabo Mokoena (S123)";
            // Left out of the compressed layout: the official comments, photos from the sixth on,
            // and all artisans after the first.
            absent << "Accepted by the plant manager"
                   << "Photo 6"
                   << "pic10.jpg"
                   << "Anna Smit";
        } else {
            want << "Official Comments:"
                 << "Accepted by the plant manager"
                 << "Photo 10"
                 << "pic10.jpg"
                 << "Page Number: 2";
            // The full layout doesn't print artisans at all.
            absent << "Artisan:"
                   << "Thabo Mokoena";
        }
        for (const QString &w : want)
            QVERIFY2(flat.contains(w), qPrintable(w));
        for (const QString &a : absent)
            QVERIFY2(!flat.contains(a), qPrintable(a));
    }

    void printPageGoesToTheDefaultPrinter_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("full") << false;
        QTest::newRow("compressed") << true;
    }

    void printPageGoesToTheDefaultPrinter()
    {
        QFETCH(bool, compressed);
        // Catches the jobs for this case. It must outlive both print() calls, because the second
        // one checks that no job was added.
        Platform::RecordingPrinter printer;
        TMaintDocumentValues v = job();
        // The document prints the values it is given, so a change that was never stored still
        // appears.
        v.MemoMaintProblem = "Changed after the last save";
        QVERIFY(print(compressed, v, Output::Print));
        QCOMPARE(printer.jobs().size(), 1);
        QVERIFY(!printer.requests().at(0).askUser);
        // Whole entries again: "Page Number: 1" must be one printed text, not a piece of a longer
        // one.
        const QStringList texts = printer.jobs().at(0).texts();
        for (const char *text : {"Maintenance", "Acme Works", "MNT0007", "Workshop East",
                                 "Changed after the last save", "Page Number: 1"})
            QVERIFY2(texts.contains(text), text);

        // No printer: an error, and nothing printed.
        printer.setAvailable(false);
        QVERIFY(!print(compressed, v, Output::Print));
        // Still the one job from the first print.
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().at(0).kind, Platform::MessageKind::Error);
    }

    void failedPdfShowsAnErrorAndNoEmailForm()
    {
        const QString oldFolder = WorkFolder;
        // The folder doesn't exist under the test's temporary directory, so the PDF can't be
        // written.
        WorkFolder = tmp.filePath("missing/folder/");
        // A known earlier name, to show at the end that a failed print leaves it alone.
        AttachmentFileName = "earlier.PDF";
        bool emailShown = false;
        TestSupport::whenModal([&](QDialog *) { emailShown = true; }, 5);
        const bool done = print(false, job(), Output::EmailPdf);
        TestSupport::drainModalChecks();
        // Restored before the checks: a failing QVERIFY returns at once, and later cases would
        // then write to the missing folder.
        WorkFolder = oldFolder;
        QVERIFY(!done);
        QVERIFY(!emailShown);
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().at(0).kind, Platform::MessageKind::Error);
        QCOMPARE(AttachmentFileName, QStringLiteral("earlier.PDF"));
    }

    void noSecondPrintWhileAPreviewIsOpen()
    {
        Platform::RecordingPrinter printer;
        // second starts as true, so the final check also fails if the handler never runs.
        bool shown = false, second = true;
        int previewPages = 0;
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<Platform::ReportPreview *>(dialog);
            // Inside a lambda, QVERIFY returns from the lambda alone. The shown flag carries the
            // result out to the test function.
            QVERIFY(preview);
            shown = true;
            previewPages = preview->preparedReport().pageCount();
            // Asks for the other layout and another output on purpose: an open preview of one
            // document also blocks printing the other.
            second = print(true, job(), Output::Print);
        });
        // The preview is modal, so this call returns only after the handler has tried the second
        // print. The first print still counts as done.
        QVERIFY(print(false, job(), Output::Preview));
        TestSupport::drainModalChecks();
        QVERIFY(shown);
        QCOMPARE(previewPages, 2);
        QVERIFY(!second);
        QVERIFY(printer.jobs().isEmpty());
    }

    // A memo longer than a page is cut and continued, and the print ends.
    // Memos of about 2,500 characters print whole in both layouts: every
    // word in the PDF and the text export.
    void longMemosPrintWhole_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("full") << false;
        QTest::newRow("compressed") << true;
    }

    void longMemosPrintWhole()
    {
        QFETCH(bool, compressed);
        Platform::RecordingPrinter printer;
        TMaintDocumentValues v = job();
        // Separate stems keep the words of the two memos apart, so a missing word tells which memo
        // was cut.
        const QString problem = TestSupport::longMemo("problem");
        const QString comments = TestSupport::longMemo("comments");
        v.MemoMaintProblem = problem;
        v.MemoComments = comments;
        QVERIFY(print(compressed, v, Output::Print));
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(
            TestSupport::wordsNotPrintedWhole(printer.jobs().first(), problem + " " + comments),
            QStringList());
    }

    void bandTallerThanAPageIsContinued_data()
    {
        QTest::addColumn<bool>("compressed");
        QTest::newRow("full") << false;
        QTest::newRow("compressed") << true;
    }

    void bandTallerThanAPageIsContinued()
    {
        QFETCH(bool, compressed);
        Platform::RecordingPrinter printer;
        TMaintDocumentValues v = job();
        // 150 lines make a details band of 150 x 16 + 43 = 2443, and 80 lines of comments make
        // 1315, both well above the 950 at which a page breaks.
        v.MemoMaintProblem = lines(150, "detail");
        v.MemoComments = lines(80, "remark");
        QVERIFY(print(compressed, v, Output::Print));
        QCOMPARE(printer.jobs().size(), 1);
        const Platform::PreparedReport &pages = printer.jobs().at(0);
        // One range serves both layouts, which differ in length. The lower bound shows that the
        // bands really continue over pages, the upper one that paging comes to an end.
        QVERIFY(pages.pageCount() >= 5);
        QVERIFY(pages.pageCount() <= 8);
        const QString all = pages.texts().join('\n');
        for (const char *text : {"detail 1", "detail 150", "remark 80",
                                 "The work conducted by maintenance has been accepted."})
            QVERIFY2(all.contains(text), text);
        // Each line prints once, on one page.
        QCOMPARE(all.count(QRegularExpression("^detail 75$", QRegularExpression::MultilineOption)),
                 1);
    }
};

// Supplies main() and runs the slots in the order declared, each _data row as a run of its own
// with init() and cleanup() around it.
QTEST_MAIN(TestPrnMaint)
#include "tst_prnmaint.moc"
