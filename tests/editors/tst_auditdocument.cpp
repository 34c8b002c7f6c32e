/*
 * Tests the printed audit finding at two levels. Some tests fill TfrmPrintAuditMax1 directly from
 * a TAuditDocumentValues and inspect band heights, item positions and texts; the others call
 * PrintAuditFinding and check its return value, the messages, the recorded print jobs, the PDF or
 * the preview. The users and the e-mail form are created once, while a case is started and ended
 * around each test. GlobalParams, WorkFolder and the user table are shared by the tests, so a test
 * that changes one relies on init() or on its own restore before the next one runs. Expectations
 * about modal forms are registered before the call that opens them.
 */
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EventDocument.h"
#include "editors/audit_complaint_maint/PrnAuditMax1.h"
#include "platform/core/messages.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportfont.h"
#include "platform/report/reportpreview.h"
#include "services/TypeEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LongMemo.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace AuditDocument;

// The audit finding's printed document, filled from the values of the
// editor's controls: band heights and page breaks, its texts, and the
// three outputs.
class TestAuditDocument : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    static QString lines(int count)
    {
        // The text has exactly count lines because join puts breaks only between entries. lines(3)
        // has two breaks, and lines(0) joins an empty list into an empty text.
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list << QString("line %1").arg(i);
        return list.join('\n');
    }

    // Returns what the program wrote to standard output. A program that does not start, runs over
    // 30 seconds or exits with a nonzero code gives a marker text instead, so the caller's
    // comparison fails and a text search shows which tool was at fault.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return "<" + program + " failed>";
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // A finding as an editor shows it, some of it not saved.
    static TAuditDocumentValues finding()
    {
        // Only some fields are set; the rest keep the defaults of TAuditDocumentValues. With its
        // short memos the document comes to two pages, which the PDF and print tests count on.
        TAuditDocumentValues v;
        // The two numbers differ on purpose: the first names the PDF file, the second is printed
        // in the page header. emailedPdf checks that the first does not appear in the text.
        v.LabelCaseNumber = "NTH01900";
        v.LabelCaseNumber2 = "AF-17";
        v.LabelInsDesc = "Audit Finding";
        v.EditAudFindingDate = "2024/03/01";
        v.EditAuditor = "External Certifiers";
        v.LabelCS = "Quality";
        v.EditClauseNumber = "4.2";
        v.LabelClause = "Documents";
        v.LabelAuditRegion = "North";
        v.LabelAuditSite = "North Plant";
        v.LabelAuditInvestigator = "ACT1";
        v.ComboAuditType = "NC";
        v.MemoFindingDescription = "Procedures out of date";
        // This is a user id, not a name. The document looks it up, so the id must be one that
        // initTestCase adds; the same holds for LabelApprovalPerson.
        v.LabelActionPerson = "ACT1";
        v.EditOfficialDate = QDate(2024, 3, 8);
        v.MemoInves = "Binder not reviewed";
        v.ComboLoc = "Store";
        v.ComboLocChild = "Shelf 2";
        v.ComboInsProblem = "Packing";
        v.ComboInsProblemChild = "Torn bag";
        v.MemoComments = "Reviewed binder";
        // Left empty so that, with PrevCorr set to "OR", the preventive action prints as "Not
        // Applicable".
        v.MemoPreventive = "";
        v.LabelApprovalPerson = "MGR1";
        v.EditApprovalDate = QDate(2024, 3, 9);
        v.RadioApproveYes = true;
        // Ticked without setting RadioCloseYes; this box alone is enough for the answer "YES -
        // Pending Costs".
        v.CheckCloseCaseYesCosts = true;
        v.EditOfficialComments = "Accepted";
        v.EditLabourCost = "250";
        v.MemoLabourCost = "Clerk, one day";
        v.EditDesc[0] = "Old binder";
        v.EditFile[0] = "binder.pdf";
        return v;
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        // The surname comes before the first name here, while the document prints the first name
        // first. The ids match those used in finding().
        addUsers({"ACT1"}, false, "Mokoena", "Thabo");
        addUsers({"MGR1"}, true, "Dlamini", "Lerato");
        // setUp() hands back a text that is empty on success; otherwise the text becomes the
        // failure message.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        GlobalParams->Company = QStringLiteral("Acme Works");
        // The e-mail output uses this global form, so it has to exist before emailedPdf runs.
        // cleanupTestCase deletes it before tearing down the fixture.
        frmTypeEmail = new TfrmTypeEmail;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmTypeEmail);
        tearDown();
    }

    void init()
    {
        startCase({});
        // Qt Test calls init() before each test function and each data row. Clearing PrevCorr here
        // keeps an "OR" or "AND" set by one test from changing the action texts of the next.
        GlobalParams->PrevCorr = "";
    }

    void cleanup() { endCase(); }

    // Memo lines as "description investigation corrective preventive
    // comments labour material injury damage"; the tested bands as "height"
    // or, when the band starts a new page, "height*".
    void bandHeights_data()
    {
        QTest::addColumn<QString>("memoLines");
        QTest::addColumn<QString>("bands");
        // Each memo counts as at least five lines, 80 units, so the finding band is 80 + 95 = 175
        // and the action band 3 * 80 + 184 = 424. With the fixed 210 they reach 809; the
        // approval's 252 would make 1061, which no longer fits.
        QTest::newRow("five lines or fewer: approval starts page 2") << "0 5 1 0 3 0 0 2 5"
                                                                     << "175 424 252* 278 230";
        // 30 lines make 480 units, so the action band grows to 480 + 80 + 80 + 184 = 824. On top
        // of 210 + 175 that gives 1209, so the break comes one band earlier than in the first row.
        QTest::newRow("a long investigation moves the action band") << "5 30 5 5 5 5 5 5 5"
                                                                    << "175 824* 252 278 230";
        // 12 lines make 192 units and a finding band of 287. The action band ends at 210 + 287 +
        // 424 = 921 and stays on the first page, and the approval moves as before.
        QTest::newRow("12-line description, the action still fits") << "12 5 5 5 5 5 5 5 5"
                                                                    << "287 424 252* 278 230";
        // The cost notes stand in pairs and the taller of each pair sets the height: labour 7 and
        // material 9 lines give 144, injury 3 and damage 6 give 96, so the band is 144 + 96 + 118
        // = 358.
        QTest::newRow("the taller cost notes count") << "5 5 5 5 5 7 9 3 6"
                                                     << "175 424 252* 358 230";
        // The 50-line comments make the approval band 800 + 172 = 972, too tall to share a page
        // with the action band that has just started one.
        QTest::newRow("two breaks") << "5 30 5 5 50 5 5 5 5"
                                    << "175 824* 972* 278 230";
    }

    // Checks the same expectation twice: first from the height functions and PageRule alone, then
    // from a filled layout. A mismatch in only one half tells whether the formulas or the layout
    // went wrong.
    void bandHeights()
    {
        QFETCH(QString, memoLines);
        QFETCH(QString, bands);
        QList<int> n;
        for (const QString &count : memoLines.split(' '))
            n << count.toInt();
        // Memo height by line count: 16 units a line and never less than five lines, so h(0) is 80
        // and h(12) is 192.
        auto h = [](int count) { return qMax(count, 5) * 16; };

        // By the formulas, run through the page rule after the fixed bands.
        MemoHeights m;
        m.Description = h(n[0]);
        m.Investigation = h(n[1]);
        m.Corrective = h(n[2]);
        m.Preventive = h(n[3]);
        m.Comments = h(n[4]);
        m.Labour = h(n[5]);
        m.Material = h(n[6]);
        m.Injury = h(n[7]);
        m.Damage = h(n[8]);
        EventDocument::PageRule rule;
        // The header, 60, and the two fixed bands, 70 + 80, are counted without a break test. The
        // total of 210 is what the tested bands start from.
        rule.start(HeaderHeight);
        rule.add(AuditHeight + AuditeeHeight);
        QCOMPARE(rule.printed, 210);
        QStringList computed;
        // The heights must go through the rule in print order, since each addTested() call depends
        // on what the earlier ones left on the page. A true result means the band starts a new
        // page.
        for (int height : {FindingHeight(m), ActionHeight(m), ApprovalHeight(m), CostsHeight(m),
                           DocumentsHeight})
            computed << QString::number(height) + (rule.addTested(height) ? "*" : "");
        QCOMPARE(computed.join(' '), bands);

        // The same from the layout filled with texts of those line counts.
        TAuditDocumentValues v;
        v.MemoFindingDescription = lines(n[0]);
        v.MemoInves = lines(n[1]);
        v.MemoComments = lines(n[2]);
        v.MemoPreventive = lines(n[3]);
        v.EditOfficialComments = lines(n[4]);
        v.MemoLabourCost = lines(n[5]);
        v.MemoMaterialCost = lines(n[6]);
        v.MemoInjuryCost = lines(n[7]);
        v.MemoDamageCost = lines(n[8]);
        TfrmPrintAuditMax1 doc;
        // Fill() has to clear the flag as well as set it. The row with the long investigation
        // shows this, being the one whose approval band expects no break.
        doc.QRBandApproval->forceNewPage = true; // as an earlier print may have left it
        doc.Fill(v);
        QCOMPARE(int(doc.PageHeaderBand1->height), 60);
        QCOMPARE(int(doc.QRBandAudit->height), 70);
        QCOMPARE(int(doc.QRBandAuditee->height), 80);
        QStringList filled;
        for (Platform::ReportBand *band : {doc.QRBandFinding, doc.QRBANDAction, doc.QRBandApproval,
                                           doc.QRBandCosts, doc.QRBandDocs})
            filled << QString::number(band->height) + (band->forceNewPage ? "*" : "");
        QCOMPARE(filled.join(' '), bands);

        // What lies below a memo moves with it.
        Platform::ReportBand *action = doc.QRBANDAction;
        // Offsets are fixed distances added to the memo heights above the item. With an
        // investigation of 480 and a corrective memo of 80, QRLabel6 stands at 594 and QRLabel11
        // at 708.
        const int h1 = m.Investigation, h2 = m.Corrective;
        QCOMPARE(int(action->item("QRLabel6")->rect.top()), h1 + 114);
        QCOMPARE(int(action->item("qrShapeActionMemo")->rect.top()), h1 + 130);
        QCOMPARE(int(action->item("qrMemoActionMemo")->rect.top()), h1 + 134);
        QCOMPARE(int(action->item("QRLabel11")->rect.top()), h1 + h2 + 148);
        QCOMPARE(int(action->item("QRShapePreventiveMemo")->rect.top()), h1 + h2 + 164);
        QCOMPARE(int(action->item("QRMemoPreventiveMemo")->rect.top()), h1 + h2 + 168);
        // The frame starts 4 units above its text and is 8 taller than the memo, which leaves 4
        // units at the top and bottom.
        QCOMPARE(int(action->item("QRShapePreventiveMemo")->rect.height()), m.Preventive + 8);
        // The second pair of cost notes starts below the taller of the first pair. Labour 112 and
        // material 144 give 144 + 68 = 212, so the label stands at 217, the frame at 236 and the
        // text at 240.
        const int second = qMax(m.Labour, m.Material) + 68;
        QCOMPARE(int(doc.QRBandCosts->item("QRLabel68")->rect.top()), second + 5);
        QCOMPARE(int(doc.QRBandCosts->item("QRInjuryShape")->rect.top()), second + 24);
        QCOMPARE(int(doc.QRBandCosts->item("qrlMemoInjury")->rect.top()), second + 28);

        // Every band ends below its lowest item.
        for (Platform::ReportBand *band : {doc.QRBandFinding, doc.QRBANDAction, doc.QRBandApproval,
                                           doc.QRBandCosts, doc.QRBandDocs})
            for (const auto &item : band->items())
                QVERIFY2(item->rect.bottom() < band->height, qPrintable(item->name));
    }

    // The action texts by the parameters' corrective/preventive rule, and the
    // approval's answers by the radios as they stand.
    void choiceTexts_data()
    {
        QTest::addColumn<QString>("prevCorr");
        QTest::addColumn<bool>("preventiveTicked");
        QTest::addColumn<bool>("closeYes");
        QTest::addColumn<bool>("pendingCosts");
        QTest::addColumn<QString>("corrective");
        QTest::addColumn<QString>("preventive");
        QTest::addColumn<QString>("closed");
        // The pending-costs box gives "YES - Pending Costs" even with closeYes false. Under "OR"
        // the action that was not chosen prints "Not Applicable".
        QTest::newRow("preventive ticked, no corrective text")
            << "OR" << true << false << true << "Not Applicable"
            << "" // an empty text of the chosen action stays empty
            << "YES - Pending Costs";
        QTest::newRow("corrective ticked, no preventive text")
            << "OR" << false << true << false << ""
            << "Not Applicable"
            << "YES";
        // Under "AND" neither action is replaced, so both empty texts stay empty although the
        // preventive radio is ticked.
        QTest::newRow("both actions required") << "AND" << true << false << false << ""
                                               << ""
                                               << "NO";
    }

    void choiceTexts()
    {
        QFETCH(QString, prevCorr);
        QFETCH(bool, preventiveTicked);
        QFETCH(bool, closeYes);
        QFETCH(bool, pendingCosts);
        GlobalParams->PrevCorr = prevCorr;
        TAuditDocumentValues v;
        v.RadioPreventive = preventiveTicked;
        v.RadioCloseYes = closeYes;
        v.CheckCloseCaseYesCosts = pendingCosts;
        TfrmPrintAuditMax1 doc;
        doc.Fill(v);
        auto text = [&](Platform::ReportBand *band, const char *name) {
            return band->item<Platform::ReportTextItem>(name)->text;
        };
        QTEST(text(doc.QRBANDAction, "qrMemoActionMemo"), "corrective");
        QTEST(text(doc.QRBANDAction, "QRMemoPreventiveMemo"), "preventive");
        QTEST(text(doc.QRBandApproval, "qrlFindingClosed"), "closed");
        // No row sets RadioApproveYes, so the approval answer is "NO" whatever the closing answer
        // is.
        QCOMPARE(text(doc.QRBandApproval, "qrlInvestigationApproved"), QString("NO"));
    }

    // The finding number a capture gives ("<site>-AUD-<id>") prints inside
    // the header's oval, with a margin for its curve.
    void findingNumberFitsTheOval()
    {
        TAuditDocumentValues v = finding();
        v.LabelCaseNumber2 = "NTH01-AUD-10001";
        TfrmPrintAuditMax1 doc;
        doc.Fill(v);
        auto *number = doc.PageHeaderBand1->item<Platform::ReportLabel>("qrlCaseNumber");
        const QRectF oval = doc.PageHeaderBand1->item("QRShapeCase")->rect;
        QCOMPARE(number->text, v.LabelCaseNumber2);
        // The right edge is measured from the text in the label's own font, because the label's
        // rectangle need not be as wide as what it shows.
        const qreal right =
            number->rect.left() + Platform::reportTextWidth(number->font, number->text);
        QVERIFY2(number->rect.left() > oval.left() + 10 && right < oval.right() - 16,
                 qPrintable(QString("text %1..%2 in oval %3..%4")
                                .arg(number->rect.left())
                                .arg(right)
                                .arg(oval.left())
                                .arg(oval.right())));
    }

    // "Email as PDF": the PDF named by the case number shows the finding
    // number in its header, and the e-mail form gets its name.
    void emailedPdf()
    {
        GlobalParams->PrevCorr = "OR";
        QString attached;
        bool emailShown = false;
        // Registered before the print call, because the form is modal and can only be inspected
        // while it is open. The callback keeps the attachment name for the checks that follow.
        TestSupport::whenModal([&](QDialog *dialog) {
            emailShown = dialog == frmTypeEmail;
            attached = frmTypeEmail->LabelFileName->text();
        });
        QVERIFY(PrintAuditFinding(finding(), EventDocument::Output::EmailPdf, nullptr));
        TestSupport::drainModalChecks();
        QVERIFY(emailShown);
        QCOMPARE(attached, QString("Audit Finding-NTH01900.PDF"));
        QCOMPARE(AttachmentFileName, attached);

        const QString path = WorkFolder + attached;
        const QString text = run("pdftotext", {path, "-"});
        // If pdfinfo fails, run() returns its marker, nothing matches and captured(1) is empty, so
        // the page count check fails too.
        const QRegularExpressionMatch pages =
            QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {path}));
        QCOMPARE(pages.captured(1), QString("2"));
        for (const char *expected : {"Audit Finding",
                                     "Acme Works",
                                     "AF-17",
                                     "External Certifiers",
                                     "Quality",
                                     "4.2 - Documents",
                                     "North Plant",
                                     "ACT1",
                                     "NC",
                                     "Procedures out of date",
                                     "Thabo Mokoena",
                                     "2024/03/08",
                                     "Binder not reviewed",
                                     "Shelf 2",
                                     "Torn bag",
                                     "Reviewed binder",
                                     "Not Applicable",
                                     "Lerato Dlamini",
                                     "2024/03/09",
                                     "YES - Pending Costs",
                                     "Accepted",
                                     "250",
                                     "Clerk, one day",
                                     "Old binder",
                                     "binder.pdf",
                                     "Page Number: 2",
                                     "Date Printed:"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(!text.contains("NTH01900"));
    }

    void failedPdfShowsNoEmailForm()
    {
        const QString folder = WorkFolder;
        // Points the output at a folder that does not exist, so the PDF cannot be written.
        WorkFolder = tmp.filePath("missing/folder/");
        bool emailShown = false;
        TestSupport::whenModal([&](QDialog *) { emailShown = true; }, 5);
        const bool done = PrintAuditFinding(finding(), EventDocument::Output::EmailPdf, nullptr);
        TestSupport::drainModalChecks();
        // Restored before the checks: a failing QVERIFY returns from the test at once and would
        // leave the wrong folder for later tests.
        WorkFolder = folder;
        QVERIFY(!done);
        QVERIFY(!emailShown);
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().at(0).kind, Platform::MessageKind::Error);
    }

    // A name that cannot be looked up ends the print with the fault's message.
    void lookupFaultEndsThePrint()
    {
        Platform::RecordingPrinter printer;
        // Renaming the user table makes the name lookup fail. It is renamed back before any check,
        // since a failed check would return early and leave later tests without the table.
        sql("ALTER TABLE K_USER_V4 RENAME TO K_USER_AWAY");
        const bool done = PrintAuditFinding(finding(), EventDocument::Output::Print, nullptr);
        sql("ALTER TABLE K_USER_AWAY RENAME TO K_USER_V4");
        QVERIFY(!done);
        QVERIFY(printer.jobs().isEmpty());
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().at(0).kind, Platform::MessageKind::Error);
    }

    // "Print Page" prints at once; while a preview is open nothing prints.
    // Memos of about 2,500 characters print whole: every word in the PDF
    // and the text export.
    void longMemosPrintWhole()
    {
        Platform::RecordingPrinter printer;
        TAuditDocumentValues v = finding();
        const QString description = TestSupport::longMemo("description");
        const QString comments = TestSupport::longMemo("comments");
        v.MemoFindingDescription = description;
        v.MemoComments = comments;
        QVERIFY(PrintAuditFinding(v, EventDocument::Output::Print, nullptr));
        QCOMPARE(printer.jobs().size(), 1);
        // The words of both memos are looked for in the recorded job, and the list of those not
        // found whole must be empty.
        QCOMPARE(
            TestSupport::wordsNotPrintedWhole(printer.jobs().first(), description + " " + comments),
            QStringList());
    }

    void printAndPreview()
    {
        Platform::RecordingPrinter printer;
        QVERIFY(PrintAuditFinding(finding(), EventDocument::Output::Print, nullptr));
        QCOMPARE(printer.jobs().size(), 1);
        // The job goes to the printer without a question to the user first.
        QVERIFY(!printer.requests().at(0).askUser);
        const Platform::PreparedReport &job = printer.jobs().at(0);
        QCOMPARE(job.pageCount(), 2);
        QVERIFY(job.pages.at(0).texts().contains("4. Action"));
        QVERIFY(job.pages.at(1).texts().contains("5. Approval:"));
        QVERIFY(job.pages.at(1).texts().contains("AF-17"));

        // second starts as true and previewed as false, so the checks after the preview fail if
        // the callback never runs. A failed QVERIFY inside the lambda leaves only the lambda, not
        // the test.
        bool previewed = false, second = true;
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *preview = qobject_cast<Platform::ReportPreview *>(dialog);
            QVERIFY(preview);
            previewed = true;
            QCOMPARE(preview->zoomMode(), Platform::ReportPreview::Zoom::FitPage);
            // A print attempted while the preview is open must return false. The job count further
            // down stays at 1, which also shows that the preview itself sends nothing to the
            // printer.
            second = PrintAuditFinding(finding(), EventDocument::Output::Print, nullptr);
        });
        QVERIFY(PrintAuditFinding(finding(), EventDocument::Output::Preview, nullptr));
        TestSupport::drainModalChecks();
        QVERIFY(previewed);
        QVERIFY(!second);
        QCOMPARE(printer.jobs().size(), 1);
    }
};

// Supplies main(), which runs the private slots as tests. The .moc file has to be included after
// it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestAuditDocument)
#include "tst_auditdocument.moc"
