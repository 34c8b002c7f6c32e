/*
 * Fills the printed incident event document and the Annexure 2 form from the incident editor and
 * compares the result with expected heights, texts, squares and page counts. A case inserts an
 * incident row, opens the editor on it, changes widgets inside the lambda given to open, and then
 * either calls the fill methods directly or presses the print button. Output is read back from the
 * report objects, from a recording printer, from a modal preview, or from the mailed PDF through
 * pdftotext. The annexure, mail, memo and employee forms are globals shared by the cases, so they
 * must exist before the first case and be deleted after the last.
 */
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/incident/PrintAnnexure.h"
#include "editors/incident/PrintIncident.h"
#include "editors/incident/UpdInsident.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
#include "services/FindEmployee.h"
#include "services/ShowMemo.h"
#include "services/TypeEmail.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/LongMemo.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using EditorTest::open;

// The incident event document (its bands by type, heights and breaks) and
// the Annexure 2 form of injuries.
class TestPrintIncident : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    void incident(int id, int type, const QString &injury = "Y")
    {
        // QString::arg replaces every occurrence of the lowest numbered marker, so the id goes
        // into both INSIDENT_ID and the case number: id 905 gives case NTH01905. The region, site,
        // investigator and official named here are the ones initTestCase inserts.
        sql(QString("INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, Status, CaseNo, "
                    "ComplainantName, ComplainantSurname, Region, Site, Investigator, "
                    "OfficialInCharge, InjurySustained, Parent_ID, Rating1, Rating2, "
                    "DateCeasedWork, InvestigationDate, PersonsInvolved, DASReqNo) VALUES "
                    "(%1, %2, 'WORK PROG', 'NTH01%1', 'Ann', 'Bee', 'NTH', 'NTH01', 'INV1', "
                    "'OIC1', '%3', 0, 1, 1, '2024/03/02', '2024/03/03', 2, 0)")
                .arg(id)
                .arg(type)
                .arg(injury));
        // The second row carries the same id and holds the capture date and the day counters, all
        // zero.
        sql(QString("INSERT INTO M_INSIDENT5 (INSIDENT_ID, CaptureDate, CaptureDays, "
                    "WorkInProgressDays, ClosePendDays) VALUES (%1, '2024/03/01', 0, 0, 0)")
                .arg(id));
    }

    // Numbers count from 1 and no newline follows the last line, so lines(3, "what") is "what 1",
    // "what 2", "what 3" on exactly three lines. A count of 0 gives an empty string.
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

    static QString pdfText(const QString &path)
    {
        // The "-" argument sends the text to standard output and -layout keeps the columns as
        // placed on the page. If the tool can't be started the result is empty, and the caller's
        // check for the title then fails.
        QProcess run;
        run.start("pdftotext", {"-layout", path, "-"});
        run.waitForFinished(30000);
        return QString::fromUtf8(run.readAllStandardOutput());
    }

    // The squares of a grid that carry "X", as their numbers.
    static QString marked(const char *prefix, int count)
    {
        // Squares are numbered from 1 and joined with spaces, so one mark gives "5", two would
        // give "5 7" and none gives an empty string. Comparing with a single number therefore also
        // proves that no other square is set. The form is the shared global, so the answer
        // reflects its latest fill.
        QStringList on;
        for (int i = 1; i <= count; ++i)
            if (frmPrintAnnexure->fieldText(QLatin1String(prefix) + QString::number(i)) == "X")
                on << QString::number(i);
        return on.join(' ');
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The database comes first because the rows below go into it. The region, site and users
        // are in place before setUp runs, and the forms are created only once setUp has returned
        // an empty string; any other string is its failure message.
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        addUsers({"INV1", "OIC1", "OIC2"});
        addRatings();
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // The document and the annexure are both expected to print this company name, and several
        // cases look for it.
        GlobalParams->Company = "Acme Works";
        frmFindEmployee = new TfrmFindEmployee;
        frmFindEmployee->EnsureBuilt();
        frmShowMemo = new TfrmShowMemo;
        frmTypeEmail = new TfrmTypeEmail;
        frmPrintAnnexure = new TfrmPrintAnnexure;
    }

    void cleanupTestCase()
    {
        // The forms are listed in the reverse of their creation order and are deleted before the
        // fixture is torn down.
        TestSupport::DeleteForms(frmPrintAnnexure, frmTypeEmail, frmShowMemo, frmFindEmployee);
        tearDown();
    }

    void init()
    {
        // Qt Test runs init before each data row, not just once for each test function. That
        // matters for annexure(), which inserts incident 930 again in each of its five rows.
        startCase({"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5",
                   "M_EMAIL", "K_SYSTEM_AUDIT"});
    }

    void cleanup() { endCase(); }

    void typeGroups_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("injury");
        QTest::addColumn<bool>("property");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        // The first three rows print the injury bands, the last three the property bands, and the
        // two between them neither. No type prints both groups.
        QTest::newRow("first aid") << "First Aid" << true << false << "2"
                                   << "First Aid Event";
        QTest::newRow("non-disabling") << "Non-Disabling Injury" << true << false << "3"
                                       << "Non-Disabling Injury Event";
        QTest::newRow("disabling") << "Disabling Injury" << true << false << "5"
                                   << "Disabling Injury Event";
        QTest::newRow("near miss") << "Near Miss" << false << false << "4"
                                   << "Near Miss Event";
        // Preventive shares code 4 and the near miss title, so the two types can be told apart by
        // their text but not by their title.
        QTest::newRow("preventive") << "Preventive" << false << false << "4"
                                    << "Near Miss Event";
        QTest::newRow("vehicle") << "Motor Vehicle Accident" << false << true << "6"
                                 << "Motor Vehicle Accident Event";
        QTest::newRow("damage") << "Damage" << false << true << "7"
                                << "Damage Event";
        QTest::newRow("property") << "Property" << false << true << "10"
                                  << "Property Event";
    }

    void typeGroups()
    {
        QFETCH(QString, type);
        QFETCH(bool, injury);
        QFETCH(bool, property);
        // The band groups are chosen by the type's text, while the title is looked up by its code.
        QCOMPARE(IncidentPrintsInjuryBands(type), injury);
        QCOMPARE(IncidentPrintsPropertyBands(type), property);
        QFETCH(QString, code);
        QFETCH(QString, title);
        QCOMPARE(IncidentDocumentTitle(code), title);
    }

    // Bands printed per type, with the heights of the shortest memos, and
    // the page as pdftotext reads it from the mailed PDF.
    void documentPerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heights"); // header to documents, "!" after a break
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<int>("pages");
        // 480 before the experience band (338: 818); the classification band
        // takes the total to 1002 and starts page 2.
        QTest::newRow("injury") << 5 << "Disabling Injury"
                                << "Disabling Injury Event"
                                << "95 140 70 175 338 184! 0 0 268 135 146 50 77 278! 230"
                                << QStringList{"Event Details",
                                               "Body Part:",
                                               "Experience on Process",
                                               "Committee Remarks",
                                               "Investigator's Details",
                                               "Drunkenness",
                                               "If Yes, the explanation:",
                                               "Expected period of disablement:"}
                                << QStringList{"Property damaged",
                                               "Where can Item be inspected:", "Underlying Message"}
                                << 3;
        // The bands before the costs add up to 95 + 140 + 70 + 268 + 157 = 730. The costs band of
        // 278 would bring that to 1008, so it starts page 2, where 278 + 230 = 508 fits. The
        // safety band is 157 here against 77 for the other two types.
        QTest::newRow("near miss")
            << 4 << "Near Miss"
            << "Near Miss Event"
            << "95 140 70 0 0 0 0 0 268 0 0 0 157 278! 230"
            << QStringList{"Captured By", "Investigator's Details", "Underlying Message", "Costs",
                           "Documents Attached on System"}
            << QStringList{"Body Part:", "Property damaged",
                           "Where can Item be inspected:", "Committee Remarks", "Drunkenness"}
            << 2;
        // The two property bands, 162 and 120, stand where the other types have 0. Page 1 holds 95
        // + 140 + 70 + 162 + 120 + 268 + 77 = 932 without a break, and the costs band would take
        // it to 1210.
        QTest::newRow("damage")
            << 7 << "Damage"
            << "Damage Event"
            << "95 140 70 0 0 0 162 120 268 0 0 0 77 278! 230"
            << QStringList{"Property damaged and nature of damage / Loss",
                           "Where can Item be inspected:", "Estimated cost of damage / loss:"}
            << QStringList{"Body Part:", "Committee Remarks", "Drunkenness", "Underlying Message"}
            << 2;
    }

    void documentPerType()
    {
        QFETCH(int, type);
        QFETCH(QString, typeText);
        QFETCH(QString, title);
        QFETCH(QString, heights);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, absent);
        QFETCH(int, pages);
        // The id is built from the type, so type 5 becomes incident 905 and its case number ends
        // in 905. The file name and PDF checks below rely on this.
        incident(900 + type, type);
        TfrmUpdInsident e;
        QVERIFY(open(e, 900 + type, typeText, [&] {
            // The property memo is filled for every type. Its band must still have height 0 for an
            // injury or a near miss, which shows that the type decides and not an empty memo.
            e.MemoInsPropertyDamaged->setPlainText("two\nlines");
            TfrmPrintInsident1 doc;
            doc.Fill(e.PrintedRecord(), e.PrintedTexts());
            QStringList seen;
            // The order of this list is the order of the numbers in the heights column. A height
            // of 0 stands for a band left out, and "!" is appended when the band forces a new
            // page, as in "278!".
            for (Platform::ReportBand *band :
                 {doc.Page.header, doc.QRBandClient, doc.QRBandLocation, doc.QRBandEvent,
                  doc.QRBandExperience, doc.QRBandClassification, doc.QRBandProperty,
                  doc.QRBandItemsInspected, doc.QRBandInvestigator, doc.QRBandWhenByWhom,
                  doc.QRBandWorkman, doc.QRBandWorkman2, doc.QRBandSafety, doc.QRBandCosts,
                  doc.QRBandDocs})
                seen << QString::number(int(band->height)) + (band->forceNewPage ? "!" : "");
            QCOMPARE(seen.join(' '), heights);
            QCOMPARE(doc.Page.title->text, title);
            // The official's comment prints for a near miss only, frame and all.
            bool commentFrame = false;
            // All prepared pages are searched, since the frame may land on any of them. Looking at
            // the prepared output rather than at the band shows what would really be printed.
            for (const Platform::PreparedPage &page : doc.QuickRep1.prepare().pages)
                commentFrame = commentFrame || page.find("QRCommentShape");
            QCOMPARE(commentFrame, type == 4);

            e.RadioEmail->setChecked(true);
            QString attached;
            // The callback has to be registered before the click, because the click opens the mail
            // form as a modal dialog. The file name is read while that dialog is up.
            TestSupport::whenModal(
                [&](QDialog *) { attached = frmTypeEmail->LabelFileName->text(); });
            e.BitBtn1Click();
            TestSupport::drainModalChecks();
            // For type 5 the name is "Disabling Injury-NTH01905.PDF". It is then appended to
            // WorkFolder without a separator, so WorkFolder must end with its own.
            QCOMPARE(attached, QString("%1-NTH01%2.PDF").arg(typeText).arg(900 + type));
            const QString out = pdfText(WorkFolder + attached);
            QVERIFY2(out.contains(title) && out.contains("Acme Works") &&
                         out.contains(QString("NTH01%1").arg(900 + type)),
                     qPrintable(out));
            for (const QString &t : printed)
                QVERIFY2(out.contains(t), qPrintable(t));
            // Some absent entries are only the start of a caption: "Property damaged" also rules
            // out "Property damaged and nature of damage / Loss".
            for (const QString &t : absent)
                QVERIFY2(!out.contains(t), qPrintable(t));
            // pdftotext ends every page with a form feed, the last one included, so their count is
            // the number of pages.
            QCOMPARE(out.count('\f'), pages);
        }));
    }

    // Event details and analysis of about 2,500 characters print whole: every
    // word in the PDF and the text export.
    void longMemosPrintWhole()
    {
        incident(950, 3);
        const QString details = TestSupport::longMemo("details");
        const QString analysis = TestSupport::longMemo("analysis");
        // The recording printer is created before the editor opens, so it is in place when the
        // button is pressed and its job can still be examined after the editor has closed.
        Platform::RecordingPrinter printer;
        TfrmUpdInsident e;
        QVERIFY(open(e, 950, "Non-Disabling Injury", [&] {
            e.MemoInsProblem->setPlainText(details);
            e.MemoAnalysis1->setPlainText(analysis);
            e.RadioPrint->setChecked(true);
            e.BitBtn1Click();
        }));
        QCOMPARE(printer.jobs().size(), 1);
        // The helper returns the words it could not find whole. Comparing with an empty list,
        // rather than testing a flag, makes a failure name those words.
        QCOMPARE(
            TestSupport::wordsNotPrintedWhole(printer.jobs().first(), details + " " + analysis),
            QStringList());
    }

    // Annexure 2 stays one page while its boxes fit their three lines; the
    // lines after the third follow the form on a sheet of their own, every
    // word whole.
    void annexureLongBoxPrintsWhole()
    {
        incident(951, 5);
        const QString memo = TestSupport::longMemo("annexure");
        TfrmUpdInsident e;
        int shortPages = 0;
        QVERIFY(open(e, 951, "Disabling Injury", [&] {
            e.MemoInsProblem->setPlainText("one line");
            frmPrintAnnexure->FillAnnexure2(e.PrintedRecord(), e.PrintedTexts());
            // The page count of the short form is taken at once, because the second fill below
            // replaces the contents of the same form.
            shortPages = frmPrintAnnexure->QuickRep1.prepare().pageCount();
            e.MemoInsProblem->setPlainText(memo);
            frmPrintAnnexure->FillAnnexure2(e.PrintedRecord(), e.PrintedTexts());
        }));
        QCOMPARE(shortPages, 1);
        // The form is a global and outlives the editor's lambda, so the long version can be
        // prepared here from the values that the last fill left in it.
        const Platform::PreparedReport annexure = frmPrintAnnexure->QuickRep1.prepare();
        QCOMPARE(annexure.pageCount(), 2);
        QVERIFY(annexure.pages.at(1).texts().contains("B. 4. Description of incident (continued)"));
        QCOMPARE(TestSupport::wordsNotPrintedWhole(annexure, memo), QStringList());
    }

    // The injury's sentences: "Not Applicable" without an injury, the police
    // sentence by station and reference, and the sentences of the answers.
    void injurySentences()
    {
        incident(920, 3, "N");
        TfrmUpdInsident e;
        QVERIFY(open(e, 920, "Non-Disabling Injury", [&] {
            // A date is entered although the answer is No. "Not Applicable" must therefore come
            // from the injury answer and not from an empty date.
            e.RadioInjuryNo->setChecked(true);
            e.EditInsDateCeased->setText("2024/03/02");
            e.RadioInsPoliceYes->setChecked(true);
            // With no station the sentence stops after "Police", and the reference R77 is dropped
            // too although it is filled in.
            e.EditInsPoliceStation->setText("");
            e.EditInsPoliceRefNo->setText("R77");
            e.CheckDrunkennessYes->setChecked(true);
            TfrmPrintInsident1 doc;
            doc.Fill(e.PrintedRecord(), e.PrintedTexts());
            Platform::ReportBand *x = doc.QRBandExperience;
            QCOMPARE(text(x, "qrlDateCeased"), QString("Not Applicable"));
            QCOMPARE(text(x, "qrlTimeCeased"), QString("Not Applicable"));
            QCOMPARE(text(x, "qrlPolice"), QString("The Event was reported with the Police"));
            QCOMPARE(text(doc.QRBandWhenByWhom, "qrlDrunkenness"), QString("Drunkenness"));

            // The same document object is filled a second time, so the pointer to its experience
            // band stays usable and the earlier "Not Applicable" texts must be overwritten.
            e.RadioInjuryYes->setChecked(true);
            e.EditInsPoliceStation->setText("Central");
            e.MemoInsExperience->setPlainText(lines(7));
            doc.Fill(e.PrintedRecord(), e.PrintedTexts());
            QCOMPARE(text(x, "qrlDateCeased"), QString("2024/03/02"));
            QCOMPARE(text(x, "qrlPolice"),
                     QString("The Event was reported with the Police - Station - Central "
                             "[Refno - R77]"));
            // E = 112: the event details move below it.
            QCOMPARE(int(x->item("QRLabelEventDetails")->rect.top()), 250);
            QCOMPARE(int(x->item("QREventDetailsShape")->rect.top()), 268);
            QCOMPARE(int(x->item("qrlMemoEventDetails")->rect.top()), 272);
            QCOMPARE(int(x->height), 112 + 88 + 170);
        }));
    }

    // The annexure marks the squares of the editor's texts and is filled
    // anew by every print.
    void annexure_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("marks"); // body, effect, period squares
        QTest::newRow("trunk marks Trunck") << "Trunk"
                                            << "Multiple"
                                            << "Killed"
                                            << "5/10/6";
        QTest::newRow("head, sprains") << "Head /Neck"
                                       << "Sprains / Strains"
                                       << "0 - 13 Days"
                                       << "1/1/1";
        QTest::newRow("hand, amputation, permanent") << "Hand"
                                                     << "Amputation"
                                                     << "> 52 weeks or permanent disablement"
                                                     << "9/9/5";
        // None of the three texts has a square, so all three parts are empty and only the
        // separators remain.
        QTest::newRow("nothing matches") << "Knee"
                                         << "Bruise"
                                         << "Did not cease"
                                         << "//";
        // The period ">0 - 1 Days" has no square of its own, so the third part stays empty while
        // arm and burns still mark 2 and 7.
        QTest::newRow("short period") << "Arm"
                                      << "Burns"
                                      << ">0 - 1 Days"
                                      << "2/7/";
    }

    void annexure()
    {
        QFETCH(QString, body);
        QFETCH(QString, effect);
        QFETCH(QString, period);
        QFETCH(QString, marks);
        incident(930, 5);
        TfrmUpdInsident e;
        QVERIFY(open(e, 930, "Disabling Injury", [&] {
            // The annexure choice must be visible for this injury, and it must sit on the same tab
            // as the print button.
            QVERIFY(!e.RadioAnnexure->isHidden());
            QVERIFY(e.OICTabSheet->isAncestorOf(e.BitBtn1));
            QVERIFY(e.OICTabSheet->isAncestorOf(e.RadioAnnexure));
            // An earlier print of another event: everything set.
            e.ComboInsBodyPart->setCurrentText("Multiple");
            e.ComboInsEffect->setCurrentText("Fractures");
            e.ComboBoxDis->setCurrentText(">2 - 4 weeks");
            e.CheckInsReportedDMPYes->setChecked(true);
            e.CheckInsReportedWCCYes->setChecked(true);
            e.MemoAnalysis1->setPlainText(lines(5, "cause"));
            frmPrintAnnexure->FillAnnexure2(e.PrintedRecord(), e.PrintedTexts());
            // Confirms that the first fill really set a mark, so that finding it gone after the
            // second fill proves it was cleared.
            QCOMPARE(frmPrintAnnexure->fieldText("qrlComYes"), QString("X"));

            e.ComboInsBodyPart->setCurrentText(body);
            e.ComboInsEffect->setCurrentText(effect);
            e.ComboBoxDis->setCurrentText(period);
            e.CheckInsReportedDMPNo->setChecked(true);
            e.CheckInsReportedWCCNo->setChecked(true);
            e.MemoAnalysis1->clear();
            // Five lines go into a box of three, so "what 1" to "what 3" appear in the fields
            // checked below and the last two do not.
            e.MemoInsProblem->setPlainText(lines(5, "what"));
            frmPrintAnnexure->FillAnnexure2(e.PrintedRecord(), e.PrintedTexts());
            QCOMPARE(marked("qrlBody", 10) + "/" + marked("qrlEffect", 10) + "/" +
                         marked("qrlPeriod", 6),
                     marks);
            // Each pair is joined into one string, so "X" means that exactly one of its two
            // squares is set. The check after it settles that, for the first pair, it is the No
            // square.
            QCOMPARE(frmPrintAnnexure->fieldText("qrlComYes") +
                         frmPrintAnnexure->fieldText("qrlComNo") + "|" +
                         frmPrintAnnexure->fieldText("qrlProvYes") +
                         frmPrintAnnexure->fieldText("qrlProvNo"),
                     QString("X|X"));
            QCOMPARE(frmPrintAnnexure->fieldText("qrlComNo"), QString("X"));
            for (int i = 1; i <= 3; ++i) {
                // The first fill had put "cause 1" to "cause 3" here. With the memo now empty, all
                // three lines must be blank.
                QCOMPARE(frmPrintAnnexure->fieldText(QString("qrlCause%1").arg(i)), QString());
                QCOMPARE(frmPrintAnnexure->fieldText(QString("qrlDesc%1").arg(i)),
                         QString("what %1").arg(i));
            }
            QCOMPARE(frmPrintAnnexure->fieldText("qrlEmployer"), QString("Acme Works"));
            QCOMPARE(frmPrintAnnexure->fieldText("qrlEmployee"), QString("Ann Bee"));
            // The expected text is built from the editor's own region and site labels, so it
            // follows whatever descriptions the editor shows.
            QCOMPARE(frmPrintAnnexure->fieldText("qrlDesignation"),
                     e.LabelRegionDesc->text() + " - " + e.LabelSiteDesc->text());
        }));
    }

    // "Annexure 2" previews the one-page form; the print choices concern the
    // document, and every print fills the annexure.
    void annexureOutput()
    {
        incident(940, 3);
        TfrmUpdInsident e;
        QVERIFY(open(e, 940, "Non-Disabling Injury", [&] {
            e.ComboInsBodyPart->setCurrentText("Eye");
            e.RadioAnnexure->setChecked(true);
            QStringList previewTexts;
            int pages = 0;
            TestSupport::whenModal([&](QDialog *dialog) {
                // The cast lets the callback ignore a dialog of another kind. In that case pages
                // stays 0 and the check for one page fails. The count and texts are copied out
                // here because they are needed after the dialog has closed.
                if (auto *preview = qobject_cast<Platform::ReportPreview *>(dialog)) {
                    pages = preview->preparedReport().pageCount();
                    previewTexts = preview->preparedReport().texts();
                }
            });
            e.BitBtn1Click();
            TestSupport::drainModalChecks();
            QCOMPARE(pages, 1);
            for (const char *t : {"ANNEXURE 2", "A. RECORDING OF INCIDENT", "Trunck",
                                  "Occupat. Disease", "Signature of investigator", "Acme Works"})
                QVERIFY2(previewTexts.contains(t), t);
            QVERIFY(!previewTexts.contains("Case Number:"));

            Platform::RecordingPrinter printer;
            e.ComboInsBodyPart->setCurrentText("Foot");
            e.RadioPrint->setChecked(true);
            e.BitBtn1Click();
            QCOMPARE(printer.jobs().size(), 1);
            // With RadioPrint chosen, the single job is the event document and not the annexure
            // that was previewed just before.
            QVERIFY(printer.jobs().at(0).texts().contains("Non-Disabling Injury Event"));
            // The click printed the document, yet the annexure now marks square 4 for "Foot" and
            // no other, so the same click filled it again and "Eye" from the preview left nothing
            // behind.
            QCOMPARE(marked("qrlBody", 10), QString("4"));
        }));
    }
};

// Supplies main, which runs the private slots as tests. The .moc include after it is needed
// because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_MAIN(TestPrintIncident)
#include "tst_printincident.moc"
