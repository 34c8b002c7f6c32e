/*
 * Tests how a complaint is laid out and printed, in two ways. The layout tests put a
 * TComplaintDocumentValues into TfrmPrintComplaint::Fill and read the bands back without an
 * editor. The editor tests insert a complaint, open it in TfrmUpdComplaint, pick an output with a
 * radio button and press BitBtn1, then look at the PDF, the recorded print jobs, the print queue
 * or the preview. The database, the lookup rows and the e-mail form are made once in initTestCase
 * and shared. Tests also change globals such as GlobalParams, WorkFolder and AttachmentFileName,
 * so what one sets must be put back before the next.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/EventDocument.h"
#include "editors/audit_complaint_maint/PrnComplaint.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "platform/core/messages.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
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

using namespace ComplaintDocument;

// The complaint's printed document: band heights and page breaks, the
// action texts, and the document printed from an open editor.
class TestComplaintDocument : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    static QString lines(int count)
    {
        // The numbering starts at 1 and no newline follows the last line, so lines(3) has exactly
        // three lines. A count of 0 gives an empty string, which stands for a memo left blank.
        QStringList list;
        for (int i = 1; i <= count; ++i)
            list << QString("line %1").arg(i);
        return list.join('\n');
    }

    // Returns the program's standard output, or a marker text in angle brackets when it can't be
    // started, runs longer than 30 seconds or exits with an error. The marker travels on as
    // ordinary text, so the caller's comparison fails and can show which program was at fault.
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return "<" + program + " failed>";
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // A complaint of NTH01 investigated by INV1, its official OIC1.
    void complaint(int id)
    {
        // arg() replaces every %1, so id 701 becomes both the key and the end of the case number,
        // NTH01701. Tests search printed text for that number. Action is stored empty while
        // Prevention in M_COMPLAINT2 is filled, which makes the editor open with the corrective
        // choice.
        sql(QString("INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, "
                    "ComplainantName, ComplainantSurname, ComplainantTitle, "
                    "ComplainantOccupation, StaffNumber, DateAppointed, Region, Site, "
                    "DateOfIncident, TimeOfIncident, TakenBy, ComplainantTel, ComplainenCell, "
                    "ComplainentEmail, ProblemDescription, InsidentInvestigator, "
                    "ComplainantNotification, Satisfactory, Station, OfficialInCharge, "
                    "CompanyName, DASReqNo, CompOther, ComplaintDate, Parent_ID, Rating1, Rating2, "
                    "ReturnDate, ProblemFreeText, Analysis, Action, Comments, ComplainantAddress, "
                    "RootCause) VALUES (%1, 'E', 'WORK PROG', 'NTH01%1', 'Ann', 'Lee', 'Ms', "
                    "'Buyer', 'S77', '', 'NTH', 'NTH01', '2024/03/01', '09:30', 'Desk', '011', "
                    "'082', 'ann@example.org', 'P1', 'INV1', 'Y', 'N', 'Depot 4', 'OIC1', "
                    "'Sugar Mills', 0, 'Customer Complaint', '', 0, 1, 1, '', 'Bag torn', "
                    "'Seam', '', 'Call back', '1 Main Rd', 'N')")
                .arg(id));
        // The codes L1, L1B and P1A must match the lookup rows inserted in initTestCase, because
        // the PDF test expects their descriptions, "Store", "Shelf 2" and "Torn bag", and not the
        // codes.
        sql(QString(
                "INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, LOCATIONID, LocationID2, "
                "ProblemDescription2, OFFICIALSIGNATURE, Prevention, OFFICIALCOMMENTS, "
                "OtherFiles1, OtherDesc1) VALUES (%1, 'L1', 'L1B', 'P1A', 'sig', 'Replaced bag', "
                "'Handled well', 'torn.jpg', 'Photo of bag')")
                .arg(id));
        sql(QString("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate, CaptureTime, "
                    "CaptureDays, WorkInProgressDays, ClosePendDays, LabourCost, MaterialCost, "
                    "DamageCost, InjuryCost, CostUnits, LabourMemo) VALUES (%1, '2024/03/01', "
                    "'09:40', 0, 0, 0, 120, 45, 0, 0, 1, 'Two hours')")
                .arg(id));
    }

    // Opens complaint id in the editor and runs steps while it is shown.
    static void open(TfrmUpdComplaint &editor, int id, const std::function<void()> &steps)
    {
        // A failed QVERIFY returns only from the function it stands in. Here that is this helper,
        // and inside steps it is the lambda: the test is marked as failed, but its later lines
        // still run.
        QVERIFY(EditorTest::open(editor, id, "Complaint", steps));
    }

    // What a reader of the PDF sees, and how many pages it has.
    static void readPdf(const QString &path, QString *text, int *pages)
    {
        *text = run("pdftotext", {path, "-"});
        // pdfinfo prints a line such as "Pages: 2", from which the number is captured. If the
        // program failed, its marker text doesn't match and the count becomes -1, which no real
        // document can have.
        const QRegularExpressionMatch m =
            QRegularExpression("Pages:\\s+(\\d+)").match(run("pdfinfo", {path}));
        *pages = m.hasMatch() ? m.captured(1).toInt() : -1;
    }

private Q_SLOTS:
    // Runs once before the first test. The database has to exist before the first sql() call, and
    // the lookup rows use the same codes that complaint() writes.
    void initTestCase()
    {
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        addUsers({"INV1", "OIC1"});
        addRatings();
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L1', 'L1B', 'Shelf 2')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Packing')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P1', 'P1A', 'Torn bag')");
        // setUp() hands back a text that is empty on success; otherwise QVERIFY2 shows it as the
        // reason for the failure.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        GlobalParams->Company = QStringLiteral("Acme Works");
        // The e-mail test compares the dialog that opens with this global form, so it must exist
        // before a complaint is sent as PDF.
        frmTypeEmail = new TfrmTypeEmail;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmTypeEmail);
        tearDown();
    }

    // Runs before each test, and before each data row of a test. The two GlobalParams texts are
    // cleared because tests set them: an "OR" left over from one would turn empty actions into
    // "Not Applicable" in another.
    void init()
    {
        startCase({"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3", "M_EMAIL", "K_SYSTEM_AUDIT"});
        GlobalParams->PrevCorr = "";
        GlobalParams->SynonymnPrevAction = "";
    }

    void cleanup() { endCase(); }

    // Memo lines as "details analysis official preventive corrective labour
    // material injury damage comments"; the tested bands as "height" or,
    // when the band starts a new page, "height*".
    void bandHeights_data()
    {
        QTest::addColumn<QString>("memoLines");
        QTest::addColumn<QString>("bands");
        // Counts below five are raised to five, so this row gives the smallest bands. The fixed
        // part takes 405, and details and investigator bring it to 405 + 123 + 332 = 860. Costs
        // would make it 1138, so that band gets the star.
        QTest::newRow("five lines or fewer: costs start page 2") << "5 0 3 5 1 0 0 5 2 4"
                                                                 << "123 332 278* 225";
        // Twelve lines take 192 where five take 80, so the details band grows from 123 to 235. Now
        // 405 + 235 + 332 = 972, and the investigator band breaks, where 860 in the row above
        // still fitted.
        QTest::newRow("12-line details push the investigation over") << "12 5 5 5 5 5 5 5 5 5"
                                                                     << "235 332* 278 225";
        // Memos side by side share one height. Analysis 10 beats official 6 and corrective 8 beats
        // preventive 5: that is 5 + 3 lines above the minimum, or 128 more, and 332 becomes 460.
        // Material 9 and injury 7 add 4 + 2 lines, or 96, and 278 becomes 374.
        QTest::newRow("the taller memo of each pair counts") << "5 10 6 5 8 5 9 7 3 5"
                                                             << "123 460* 374 225";
        // This row and the next one enclose the point where the comments band starts to grow.
        // Twelve lines give 192 and a band of 227, which leaves 35 around the memo. Eleven lines
        // would need only 176 + 35 = 211, so the minimum of 225 holds.
        QTest::newRow("comments of 11 lines stay 225") << "5 5 5 5 5 5 5 5 5 11"
                                                       << "123 332 278* 225";
        QTest::newRow("comments grow from 12 lines") << "5 5 5 5 5 5 5 5 5 12"
                                                     << "123 332 278* 227";
        // Details of 20 lines add 15 * 16 = 240 to 123. Analysis of 40 adds 560 to 332, and labour
        // of 60 adds 880 to 278. Two bands in a row start a new page here.
        QTest::newRow("breaks twice") << "20 40 5 5 5 60 5 5 5 5"
                                      << "363 892* 1158* 225";
    }

    // Checks the same expected text twice: first against the height formulas and the page rule
    // alone, then against a filled document. When only the second comparison fails, the fault lies
    // in how Fill applies the heights, not in the formulas.
    void bandHeights()
    {
        QFETCH(QString, memoLines);
        QFETCH(QString, bands);
        QList<int> n;
        for (const QString &count : memoLines.split(' '))
            n << count.toInt();
        // Each line takes 16, and a memo is never lower than five lines: 3 lines give 80, 12 lines
        // give 192.
        auto h = [](int count) { return qMax(count, 5) * 16; };

        // By the formulas, run through the page rule after the fixed bands.
        MemoHeights m;
        m.Details = h(n[0]);
        m.Analysis = h(n[1]);
        m.Official = h(n[2]);
        m.Preventive = h(n[3]);
        m.Corrective = h(n[4]);
        m.Labour = h(n[5]);
        m.Material = h(n[6]);
        m.Injury = h(n[7]);
        m.Damage = h(n[8]);
        m.Comments = h(n[9]);
        EventDocument::PageRule rule;
        // The header's 75 and the three fixed bands' 330 make the 405 checked below. They go
        // through add() and not addTested(), as they are not among the bands tested for a page
        // break.
        rule.start(HeaderHeight);
        rule.add(ClientHeight + LocationHeight + EventHeight);
        QCOMPARE(rule.printed, 405);
        QStringList computed;
        // The bands must be passed in printing order, because the rule carries the printed height
        // from one call to the next. addTested() therefore has to be called exactly once for each
        // band.
        for (int height :
             {DetailsHeight(m), InvestigatorHeight(m), CostsHeight(m), CommentsHeight(m)})
            computed << QString::number(height) + (rule.addTested(height) ? "*" : "");
        QCOMPARE(computed.join(' '), bands);

        // The same from the layout filled with texts of those line counts.
        TComplaintDocumentValues v;
        v.MemoComProblem = lines(n[0]);
        v.MemoAnalysis = lines(n[1]);
        v.EditOfficialComments = lines(n[2]);
        // The names cross over here: MemoAction carries the preventive text and MemoPrevention the
        // corrective one. Swapping these two lines to suit the names would put the wrong line
        // counts into the two memos.
        v.MemoAction = lines(n[3]);
        v.MemoPrevention = lines(n[4]);
        v.MemoLabourCost = lines(n[5]);
        v.MemoMaterialCost = lines(n[6]);
        v.MemoInjuryCost = lines(n[7]);
        v.MemoDamageCost = lines(n[8]);
        v.MemoComments = lines(n[9]);
        // Setting forceNewPage beforehand proves that Fill also clears the flag. Without it, a
        // Fill that only ever sets the flag would pass, although no row expects a star on the
        // details band.
        TfrmPrintComplaint doc;
        for (Platform::ReportBand *band : {doc.QRBandDetails, doc.QRBandCosts})
            band->forceNewPage = true; // as an earlier print may have left it
        doc.Fill(v);
        QCOMPARE(int(doc.PageHeaderBand1->height), 75);
        QCOMPARE(
            int(doc.QRBandClient->height + doc.QRBandLocation->height + doc.QRBandEvent->height),
            330);
        QStringList filled;
        for (Platform::ReportBand *band :
             {doc.QRBandDetails, doc.QRBandInvestigator, doc.QRBandCosts, doc.QRBandComments})
            filled << QString::number(band->height) + (band->forceNewPage ? "*" : "");
        QCOMPARE(filled.join(' '), bands);

        // What lies below a memo moves with it.
        const int actions = InvestigatorActionsTop(m);
        QCOMPARE(int(doc.QRBandInvestigator->item("qrlPreventiveAction")->rect.top()),
                 actions + 20);
        QCOMPARE(int(doc.QRBandInvestigator->item("QRShapeCorrective")->rect.top()), actions + 38);
        QCOMPARE(int(doc.QRBandInvestigator->item("qrlMemoCorrective")->rect.top()), actions + 42);
        QCOMPARE(int(doc.QRBandInvestigator->item("QRShapeCorrective")->rect.height()),
                 m.Corrective + 16);
        // The second cost row, injury and damage, sits below labour and material and must move
        // down with the taller of those two.
        const int second = CostsSecondRowTop(m);
        QCOMPARE(int(doc.QRBandCosts->item("qrlInjuryCost")->rect.top()), second + 5);
        QCOMPARE(int(doc.QRBandCosts->item("qrDamageShape")->rect.top()), second + 24);
        QCOMPARE(int(doc.QRBandCosts->item("qrlMemoDamage")->rect.top()), second + 28);
        QCOMPARE(int(doc.QRBandDetails->item("QRShapeDetails")->rect.height()), m.Details + 13);

        // Every band ends below its lowest item.
        for (Platform::ReportBand *band :
             {doc.QRBandDetails, doc.QRBandInvestigator, doc.QRBandCosts, doc.QRBandComments})
            for (const auto &item : band->items())
                if (item->kind != Platform::ReportItemKind::Label)
                    QVERIFY2(item->rect.bottom() < band->height, qPrintable(item->name));
    }

    // With one action to choose ("OR"), the action not chosen and left empty
    // reads "Not Applicable"; otherwise an empty action prints empty.
    void actionTexts_data()
    {
        QTest::addColumn<QString>("prevCorr");
        QTest::addColumn<bool>("correctiveChosen");
        QTest::addColumn<QString>("preventiveIn");
        QTest::addColumn<QString>("correctiveIn");
        QTest::addColumn<QString>("preventiveOut");
        QTest::addColumn<QString>("correctiveOut");
        QTest::newRow("corrective chosen") << "OR" << true << ""
                                           << "Fixed"
                                           << "Not Applicable"
                                           << "Fixed";
        QTest::newRow("preventive chosen") << "OR" << false << "Train staff"
                                           << ""
                                           << "Train staff"
                                           << "Not Applicable";
        // The preventive action is not chosen here but has a text, so the text stays. The
        // corrective one is chosen but empty, so it prints empty: "Not Applicable" needs both
        // conditions, not chosen and no text.
        QTest::newRow("a text is kept") << "OR" << true << "Kept"
                                        << ""
                                        << "Kept"
                                        << "";
        // Same empty texts, but with "AND" both actions are due, so neither may be called not
        // applicable.
        QTest::newRow("both required") << "AND" << true << ""
                                       << ""
                                       << ""
                                       << "";
    }

    void actionTexts()
    {
        QFETCH(QString, prevCorr);
        QFETCH(bool, correctiveChosen);
        // Must be set before Fill runs, since the choice between "Not Applicable" and an empty
        // text depends on it. The radio values below are kept opposite, as exactly one action is
        // chosen.
        GlobalParams->PrevCorr = prevCorr;
        TComplaintDocumentValues v;
        v.RadioCorrective = correctiveChosen;
        v.RadioPreventive = !correctiveChosen;
        QFETCH(QString, preventiveIn);
        QFETCH(QString, correctiveIn);
        v.MemoAction = preventiveIn;
        v.MemoPrevention = correctiveIn;
        TfrmPrintComplaint doc;
        doc.Fill(v);
        auto memo = [&](const char *name) {
            return doc.QRBandInvestigator->item<Platform::ReportMemo>(name)->text;
        };
        // QTEST compares the value with the named column of the current data row, so a failure is
        // reported under that row's name.
        QTEST(memo("qrlMemoPreventive"), "preventiveOut");
        QTEST(memo("qrlMemoCorrective"), "correctiveOut");
    }

    // "Email as PDF" from an open complaint with unsaved edits: the PDF in
    // the work folder shows the screen, and the e-mail form gets its name.
    void emailedPdfShowsTheScreen()
    {
        complaint(701);
        GlobalParams->PrevCorr = "OR";
        GlobalParams->SynonymnPrevAction = "Prevention Plan:";
        TfrmUpdComplaint e;
        QString attached, text;
        int pages = 0;
        bool emailShown = false;
        open(e, 701, [&] {
            QVERIFY(e.RadioCorrective->isChecked()); // no preventive text stored
            // The stored values are "Seam" and "011". These edits are never saved, so finding them
            // in the PDF shows that it is made from the controls, and the query at the end shows
            // that the table kept the old values.
            e.MemoAnalysis->setPlainText("Seam split under load");
            e.EditComTel->setText("011 555 0199");
            e.RadioButton1->setChecked(true);
            // The check has to be registered before the click, because the e-mail form is modal
            // and the click doesn't return until it is closed. The label is copied to a local
            // variable for the comparisons after the editor has closed.
            TestSupport::whenModal([&](QDialog *dialog) {
                emailShown = dialog == frmTypeEmail;
                attached = frmTypeEmail->LabelFileName->text();
            });
            QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
            TestSupport::drainModalChecks();
        });
        // Checks inside the modal callback prove nothing if no dialog ever appears, so the flag is
        // tested on its own.
        QVERIFY(emailShown);
        QCOMPARE(attached, QString("Complaint-NTH01701.PDF"));
        QCOMPARE(AttachmentFileName, attached);
        // A work file like the others: its user's only.
        QCOMPARE(QFile::permissions(WorkFolder + attached) &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        readPdf(WorkFolder + attached, &text, &pages);
        QCOMPARE(pages, 2);
        for (const char *expected : {"Customer Complaint",
                                     "Acme Works",
                                     "NTH01701",
                                     "Ann",
                                     "Lee",
                                     "Sugar Mills",
                                     "011 555 0199",
                                     "North Plant",
                                     "INV1",
                                     "Store",
                                     "Shelf 2",
                                     "Torn bag",
                                     "Bag torn",
                                     "Complainant was Notified",
                                     "Seam split under load",
                                     "Handled well",
                                     "Prevention Plan:",
                                     "Not Applicable",
                                     "Replaced bag",
                                     "120",
                                     "Two hours",
                                     "Call back",
                                     "Photo of bag",
                                     "torn.jpg",
                                     "Page Number: 2",
                                     "Date Time Printed:"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The complaint is stored with notification "Y" and satisfaction "N", so only the sentence
        // about notification may appear.
        QVERIFY(!text.contains("Complainant was Satisfied"));
        // Printing saved nothing.
        QCOMPARE(rows("SELECT Analysis, ComplainantTel FROM M_COMPLAINT"),
                 QList<QStringList>({{"Seam", "011"}}));
    }

    void failedPdfShowsNoEmailForm()
    {
        complaint(702);
        TfrmUpdComplaint e;
        open(e, 702, [&] { e.RadioButton1->setChecked(true); });
        // The editor keeps its controls after it closed; print from there.
        const QString folder = WorkFolder;
        // This folder doesn't exist below the temporary folder, so the PDF can't be written. The
        // closing slash is needed because the file name is simply appended to WorkFolder.
        WorkFolder = tmp.filePath("missing/folder/");
        // A known earlier name makes it visible that a failed print leaves AttachmentFileName
        // alone.
        AttachmentFileName = "earlier.PDF";
        bool emailShown = false;
        TestSupport::whenModal([&](QDialog *) { emailShown = true; }, 5);
        e.BitBtn1Click();
        TestSupport::drainModalChecks();
        // Put back before the first check: a failing QVERIFY leaves the test at once, and later
        // tests would then go on with the missing folder.
        WorkFolder = folder;
        QVERIFY(!emailShown);
        QCOMPARE(AttachmentFileName, QString("earlier.PDF"));
        QCOMPARE(messages->shown().size(), 1);
        QCOMPARE(messages->shown().at(0).kind, Platform::MessageKind::Error);
    }

    // "Print Page" prints at once on the default printer; a click on the
    // caption "Date Of Delivery:" prints the same way.
    void printPageAndTheDeliveryCaption()
    {
        complaint(703);
        // The printer is not handed to the editor. It collects the jobs and requests that printing
        // produces, so pages and texts can be checked without paper.
        Platform::RecordingPrinter printer;
        TfrmUpdComplaint e;
        open(e, 703, [&] {
            e.CheckSatisfiedYes->setChecked(true);
            e.RadioPrint->setChecked(true);
            QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
            QTest::mouseClick(e.LabelDOD, Qt::LeftButton);
        });
        // One job comes from the button and one from the caption. The first request must not ask
        // the user, which is what printing at once means here.
        QCOMPARE(printer.jobs().size(), 2);
        QVERIFY(!printer.requests().at(0).askUser);
        const Platform::PreparedReport &job = printer.jobs().at(0);
        QCOMPARE(job.pageCount(), 2);
        const QStringList first = job.pages.at(0).texts();
        const QStringList second = job.pages.at(1).texts();
        for (const char *text : {"Customer Complaint", "NTH01703", "Client Details",
                                 "Investigator's Details", "Complainant was Satisfied"})
            QVERIFY2(first.contains(text), text);
        QVERIFY(second.contains("Costs"));
        QVERIFY(second.contains("Documents Attached on System"));
        QVERIFY(second.contains("NTH01703")); // the header on every page
        QVERIFY(second.contains("Page Number: 2"));
        QCOMPARE(printer.jobs().at(1).texts(), job.texts());
    }

    // Details of about 2,500 characters, stored and loaded again, print
    // whole: every word in the PDF and the text export.
    void longDetailsPrintWhole()
    {
        complaint(705);
        const QString memo = TestSupport::longMemo("complaint");
        // The update must come before the editor opens, since the memo is meant to travel from the
        // table through the editor to paper. The text is placed directly between single quotes, so
        // longMemo must not contain one.
        sql("UPDATE M_COMPLAINT SET ProblemFreeText = '" + memo + "' WHERE COMPLAINT_ID = 705");
        Platform::RecordingPrinter printer;
        TfrmUpdComplaint e;
        open(e, 705, [&] {
            e.RadioPrint->setChecked(true);
            QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(printer.jobs().size(), 1);
        // The helper lists the words it could not find whole, so an empty list is the pass, and a
        // failure names the words that were cut or lost.
        QCOMPARE(TestSupport::wordsNotPrintedWhole(printer.jobs().first(), memo), QStringList());
    }

    // "Print Page" on the real print queue: the printer's PDF holds both pages.
    void printPageOnThePrintQueue()
    {
        REQUIRE_PRINT_QUEUE();
        complaint(706);
        TestSupport::PrintQueue queue;
        TfrmUpdComplaint e;
        open(e, 706, [&] {
            e.RadioPrint->setChecked(true);
            QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
        });
        QVERIFY(messages->shown().isEmpty());
        // The case number picks out this test's document in the queue, which is why the complaint
        // has an id that no other test here uses.
        const QStringList pdfs = queue.printed("NTH01706", 1);
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(TestSupport::PrintQueue::pages(pdfs.first()), 2);
        // A form feed separates the sheets. Skipping empty parts drops the piece after a closing
        // form feed, which would otherwise count as a third sheet.
        const QStringList sheets =
            TestSupport::PrintQueue::text(pdfs.first()).split('\f', Qt::SkipEmptyParts);
        QCOMPARE(sheets.size(), 2);
        for (const char *text : {"Customer Complaint", "Client Details", "Bag torn"})
            QVERIFY2(sheets.first().contains(text), text);
        QVERIFY(sheets.last().contains("NTH01706"));
        QVERIFY(sheets.last().contains("Page Number: 2"));
    }

    // While the preview is open nothing else prints; it opens fitted to the page.
    void previewRefusesASecondPrint()
    {
        complaint(704);
        Platform::RecordingPrinter printer;
        TfrmUpdComplaint e;
        bool previewed = false;
        open(e, 704, [&] {
            // With no output chosen, BitBtn1 opens the preview. The callback runs while that is
            // open, switches to printing and presses again; this inner attempt must be refused
            // without a job.
            TestSupport::whenModal([&](QDialog *dialog) {
                auto *preview = qobject_cast<Platform::ReportPreview *>(dialog);
                QVERIFY(preview);
                previewed = true;
                QCOMPARE(preview->zoomMode(), Platform::ReportPreview::Zoom::FitPage);
                QCOMPARE(preview->preparedReport().pageCount(), 2);
                e.RadioPrint->setChecked(true);
                e.BitBtn1Click();
            });
            QTest::mouseClick(e.BitBtn1, Qt::LeftButton);
            TestSupport::drainModalChecks();
            // The preview state must be cleared once the dialog has closed, or the next print
            // would be refused as well.
            QVERIFY(!EventDocument::previewOpen());
            e.BitBtn1Click(); // after the preview, printing works again
        });
        QVERIFY(previewed);
        // Only the print after the preview counts. Two jobs would mean the attempt during the
        // preview went through, and none would mean printing stayed blocked.
        QCOMPARE(printer.jobs().size(), 1);
    }
};

// Supplies main() and runs the private slots as tests. The moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestComplaintDocument)
#include "tst_complaintdocument.moc"
