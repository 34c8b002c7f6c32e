/*
 * Drives the portrait and landscape procedure layouts, the templates form and the LibreOffice
 * hand-off against a fresh database, and checks the pages, log rows, messages and files that come
 * out. A check usually puts a document into K_PROC_V4, prints it through a layout or through the
 * form's button, and reads back the recorded pages and K_PROC_CONTROL. The checks share the global
 * forms, parameters, work folder and one database, which initTestCase builds and cleanupTestCase
 * takes down, so each resets the tables and switches it depends on. The same program also serves
 * as a workstation of the copy number race: main then runs copyChild instead of the checks.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/opener.h"
#include "platform/gui/richtextstore.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "procedures/PrintL3.h"
#include "procedures/templ.h"
#include "services/ProcedureWordPrint.h"
#include "tests/support/LongMemo.h"
#include "tests/support/Modal.h"
#include "tests/support/PrintQueue.h"
#include "tests/support/Race.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

using TestSupport::FreshDatabase;

namespace {

// Gives the bytes that go into TheFileData for type RTF. The HTML passes through a QTextDocument
// because the layouts load only what richTextToStored wrote; templateFaults shows that real RTF
// text is turned down with a message.
QByteArray stored(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return Platform::richTextToStored(document);
}

// A missing item and an item without text both give an empty string, so comparing with QString()
// does not prove that an item is gone. Where that matters the checks call page.find themselves, as
// for QRSysData2.
QString pageText(const Platform::PreparedPage &page, const QString &name)
{
    const Platform::DrawItem *item = page.find(name);
    return item ? item->text : QString();
}

// The reference points into the report, or to a shared empty page when nothing was prepared, so a
// check on an empty report fails on its text instead of reading past the list. The report must
// outlive the reference; a temporary report will do only inside a single expression.
const Platform::PreparedPage &firstPage(const Platform::PreparedReport &report)
{
    static const Platform::PreparedPage none;
    return report.pages.isEmpty() ? none : report.pages.first();
}

// Switches the printed header fields together, except the logo, which goes off whichever way the
// others go. A check that wants the logo must set PRINT_LOGOFlag after this call, as
// logoArrangement does.
void allFlags(bool on)
{
    CParm &p = *GlobalParams;
    p.PRINT_TITLEFlag = p.PRINT_REVNOFlag = p.PRINT_HDR1Flag = p.PRINT_HDR2Flag = on;
    p.PRINT_REVDATEFlag = p.PRINT_PREPBYFlag = p.PRINT_APPBYFlag = p.PRINT_FULLKEYFlag = on;
    p.PRINT_DATEPRINTEDFlag = on;
    p.PRINT_LOGOFlag = false;
}

} // namespace

class TestProcLayouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Records messages instead of showing them, so a message cannot stop the run and its text can
    // be compared. The list is emptied before every check and every data row.
    Platform::RecordingMessageHandler m_messages;
    QTemporaryDir m_dir;

    // Any earlier row with the key is deleted first, so a key can be used again with other data.
    // The fixed values are what later checks expect: title Inspection checklist, revision 3, an
    // empty first header line and an own second one. The copyNumber is the last number already
    // used, so 6 makes 7 the next copy. DataWrapper must be connected before the call.
    void insertDocument(const QString &key, const QString &type, const QByteArray &data,
                        const QString &orientation, const QString &controlCopy = "N",
                        int copyNumber = 0)
    {
        m_db->run(QString("DELETE FROM K_PROC_V4 WHERE FullKey = '%1'").arg(key));
        TKAVIQuery &q = *DataWrapper->Queries[1];
        q.CloseQuery();
        q.SetSQLText("INSERT INTO K_PROC_V4 (FullKey, Title, hdr1, hdr2, RevNo, effdate, "
                     "revdate, PrepBy, AppBy, RightMargin, LeftMargin, TopMargin, BottomMargin, "
                     "HeaderDistance, FooterDistance, Orientation, Papersize, TheFileType, "
                     "prn_UseProcSettings, TheFileData, ControlCopy, ControlCopyNumber, Div, "
                     "Dep, Wfl, Deleted) VALUES (?, 'Inspection checklist', '', 'Own header "
                     "two', 3, '2011/03/01 00:00:00', '2011/04/02 00:00:00', 'Pat Prep', "
                     "'Abe App', '1.1', '1.2', '1.3', '1.4', '1.5', '1.6', ?, 'A4', ?, 'Y', ?, "
                     "?, ?, 'QUA', 'AUD', 'INS', 'N')");
        // The parameters count from 1 in the order of the question marks: key, orientation, type,
        // data, control flag and copy number. Adding a question mark to the statement moves the
        // numbers of those behind it.
        q.PrepareParams();
        q.BindString(1, key);
        q.BindString(2, orientation);
        q.BindString(3, type);
        q.BindBlobStream(4, data);
        q.BindString(5, controlCopy);
        q.BindInteger(6, copyNumber);
        q.Execute();
        q.CloseQuery();
    }

    // Lists template QUA-AUD-INS-number as title on the templates form and
    // prints it there; the pages its preview shows.
    Platform::PreparedReport printFromTemplates(const QString &title, int number)
    {
        // The table is emptied so that the new template is the only row and therefore the selected
        // one. It has to be filled before show(), since the form reads its list when it is shown.
        m_db->run("DELETE FROM M_RDTEMP");
        m_db->run(QString("INSERT INTO M_RDTEMP VALUES ('%1', 'QUAAUDINS', %2, 'RENDAK')")
                      .arg(title)
                      .arg(number));
        frmTemplates->show();
        Platform::PreparedReport shown;
        // Has to be set up before the click, because the click does not return until the preview
        // is closed. The cast is unchecked, so the first modal dialog must be the report preview;
        // a document that brings up another dialog cannot go through this helper.
        TestSupport::whenModal([&shown](QDialog *preview) {
            shown = static_cast<Platform::ReportPreview *>(preview)->preparedReport();
        });
        frmTemplates->Button2->click();
        TestSupport::drainModalChecks();
        frmTemplates->hide();
        return shown;
    }

    void writeBlankTemplate()
    {
        // The page template sits where the word processor path looks for it. Its DOCTITLE and
        // REVNO marks are to be replaced from the document row, which gives the header \"Doc
        // Inspection checklist rev 3\" for rows made by insertDocument.
        QFile page(IniSettings->BlankTemplate + "BlankHeadFoot.html");
        QVERIFY(page.open(QIODevice::WriteOnly | QIODevice::Truncate));
        page.write("<div style='mso-element:header' id=h1><p>Doc ###DOCTITLE### rev "
                   "###REVNO###</p></div><div style='mso-element:footer' id=f1><p>Foot "
                   "line</p></div>");
    }

    // A process that has not ended (a zombie has).
    static bool running(qint64 pid)
    {
        // The state letter stands two places after the closing bracket of the program name. The
        // last bracket is searched because the name may itself hold brackets or blanks: in \"123
        // (sh) S 1\" the bracket is at 7 and the S at 9. A process that is gone has no such file
        // and counts as ended, as does a pid of 0.
        QFile stat(QString("/proc/%1/stat").arg(pid));
        if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        return close > 0 && text.size() > close + 2 && text.at(close + 2) != 'Z';
    }

private Q_SLOTS:
    // The order matters: the database is connected first, then the settings file is written and
    // read, then the parameters are filled, and the forms are created last, when all the globals
    // they may use are in place.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);
        QVERIFY(QDir(m_dir.path()).mkpath("work"));
        QVERIFY(QDir(m_dir.path()).mkpath("badge"));
        QFile ini(m_dir.filePath("KAVI.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[DataPaths]\nBadgepath=%1\\badge\\\nBlankTemplate=%1\\work\\\n")
                      .arg(m_dir.path())
                      .toUtf8());
        // Closing writes the buffered text to disk; CIni reads the file by the name in
        // IniFileName, so both this and that assignment come before it is created.
        ini.close();
        IniFileName = m_dir.filePath("KAVI.INI");
        IniSettings = new CIni;
        QVERIFY(IniSettings->Loaded);
        // The slash at the end is needed because file names are appended directly, as in
        // WorkFolder + \"TMPDOC.RVF\".
        WorkFolder = m_dir.filePath("work") + "/";
        GlobalParams = new CParm;
        GlobalParams->Company = "Acme Works";
        GlobalParams->Hdr1 = "Parameter header one";
        GlobalParams->Hdr2 = "Parameter header two";
        UserCode = "ADMIN";
        // A fixed clock makes the printed dates predictable: \"Printed 2024/06/10\" in the header
        // and \"2024-06-10 / 7\" on a controlled copy. The race children are processes of their
        // own and do not get this setting.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 6, 10), QTime(9, 30)));
        frmPrintL3 = new TfrmPrintL3;
        frmPrintL3Landscape = new TfrmPrintL3Landscape;
        frmTemplates = new TfrmTemplates;
    }

    // Takes things down in the reverse direction: the forms go before the parameters and settings,
    // and the data wrapper is released before the database it is connected to is dropped. The
    // pointers are cleared so that nothing is left pointing at a deleted object.
    void cleanupTestCase()
    {
        delete frmTemplates;
        frmTemplates = nullptr;
        delete frmPrintL3Landscape;
        frmPrintL3Landscape = nullptr;
        delete frmPrintL3;
        frmPrintL3 = nullptr;
        delete GlobalParams;
        GlobalParams = nullptr;
        delete IniSettings;
        IniSettings = nullptr;
        Platform::Clock::setReal();
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // Qt Test calls this before every check and every data row, so a comparison of m_messages
    // covers only what that row caused.
    void init() { m_messages.clear(); }

    void titleSplit_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("splitAt");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        const QString forty = QString(40, 'a');
        QTest::newRow("40 characters fit") << forty << 40 << forty << "";
        // 34 letters, a blank and 25 letters make 60 characters. The last blank within the first
        // 40 is at index 34, so the first line is left(35): the blank stays at its end and the
        // second line starts with a letter.
        const QString sixty = QString(34, 'a') + " " + QString(25, 'b');
        QTest::newRow("split at the last blank")
            << sixty << 40 << sixty.left(35) << QString(25, 'b');
        const QString noBlank = QString(40, 'c') + "ddddd";
        QTest::newRow("no blank: cut at 40") << noBlank << 40 << QString(40, 'c') << "ddddd";
        // The blank is at index 45, beyond a limit of 40 but within 50. The first line is
        // therefore the 45 letters and the blank, 46 characters, where the portrait limit would
        // have cut through the word.
        const QString wide = QString(45, 'e') + " " + QString(10, 'f');
        QTest::newRow("landscape splits at 50") << wide << 50 << wide.left(46) << QString(10, 'f');
    }
    void titleSplit()
    {
        QFETCH(QString, title);
        QFETCH(int, splitAt);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        const auto lines = ProcPrint::SplitTitle(title, splitAt);
        QCOMPARE(lines.first, line1);
        QCOMPARE(lines.second, line2);
    }

    // What the header band prints follows the switches; empty header lines
    // take the parameters'; the revision date drops its time.
    void headerBandFollowsFlags()
    {
        insertDocument("QUA-AUD-INS-1", "RTF", stored("<p>Body</p>"), "P");
        TfrmPrintL3 &layout = *frmPrintL3;
        // The layout takes its body from a file and its header from the arguments of
        // SetupDocumentHeader, so the two are set up separately here. The row inserted above still
        // matters, because the copy number is looked up under the key.
        QFile body(m_dir.filePath("body.rvf"));
        QVERIFY(body.open(QIODevice::WriteOnly));
        body.write(stored("<p>Body</p>"));
        body.close();
        QVERIFY(layout.LoadRichView(body.fileName()));
        allFlags(true);
        // The first header line is passed empty and the second filled, so one call shows both
        // cases: the first falls back to GlobalParams->Hdr1 and the second keeps the document's
        // own text.
        layout.SetupDocumentHeader("Inspection checklist", "3", "", "Own header two",
                                   "QUA-AUD-INS-1", "2011/03/01 ", "2011/04/02 00:00:00",
                                   "Pat Prep", "Abe App", "P");
        Platform::PreparedReport report = layout.QuickRep1.prepare();
        // This refers into report, so it must not be read after report is assigned again further
        // down; the later checks call firstPage afresh.
        const Platform::PreparedPage &page = firstPage(report);
        QCOMPARE(pageText(page, "QRLabelCompanyNameP"), QString("Acme Works"));
        QCOMPARE(pageText(page, "QRLabelDocTitle1P"), QString("Inspection checklist"));
        QCOMPARE(pageText(page, "QRLabelFullKeyP"), QString("QUA-AUD-INS-1"));
        QCOMPARE(pageText(page, "QRLabelHdr1P"), QString("Parameter header one"));
        QCOMPARE(pageText(page, "QRLabelHdr2P"), QString("Own header two"));
        QCOMPARE(pageText(page, "QRLabelRevNoLabel"), QString("Revision number"));
        QCOMPARE(pageText(page, "QRLabelRevNoP"), QString("3"));
        QCOMPARE(pageText(page, "QRLabelRevDateLabel"), QString("Revision date"));
        // The cut comes after the first blank, not before it, so the blank stays at the end of the
        // printed date. A date without a time is printed unchanged, as the last comparison of this
        // check shows.
        QCOMPARE(pageText(page, "QRLabelRevDateP"), QString("2011/04/02 "));
        QCOMPARE(pageText(page, "QRLabelPrepByP"), QString("Pat Prep"));
        QCOMPARE(pageText(page, "QRLabelAppByP"), QString("Abe App"));
        QCOMPARE(pageText(page, "QRSysData2"), QString("Printed 2024/06/10"));
        QCOMPARE(pageText(page, "QRSysData1"), QString("Page 1"));
        QCOMPARE(pageText(page, "qrlControlCopy"), QString());
        QVERIFY(report.texts().join('\n').contains("Body"));

        // With the switches off the header has to be set up again, since the switches are applied
        // there. The company name has no switch among them and stays.
        allFlags(false);
        layout.SetupDocumentHeader("Inspection checklist", "3", "", "Own header two",
                                   "QUA-AUD-INS-1", "", "2011/04/02", "Pat Prep", "Abe App", "P");
        report = layout.QuickRep1.prepare();
        const QStringList texts = firstPage(report).texts();
        QCOMPARE(pageText(firstPage(report), "QRLabelCompanyNameP"), QString("Acme Works"));
        // Each word stands for a group of fields: \"header\" matches both header lines and
        // \"Revision\" both the number and the date label. The search runs over the joined text of
        // the page, so it also finds a field that came out under another item name.
        for (const char *gone :
             {"Inspection", "QUA-AUD", "header", "Revision", "Pat Prep", "Abe App", "Printed"})
            QVERIFY2(!texts.join('\n').contains(QLatin1String(gone)), gone);
        // Here the item itself must be absent. pageText would give the same empty answer for an
        // item that is still there without text.
        QVERIFY(!firstPage(report).find("QRSysData2"));
        // The print date stays removed for the rest of the run.
        allFlags(true);
        layout.SetupDocumentHeader("T", "3", "", "", "QUA-AUD-INS-1", "", "2011/04/02", "", "",
                                   "P");
        report = layout.QuickRep1.prepare();
        QVERIFY(!firstPage(report).find("QRSysData2"));
        QCOMPARE(pageText(firstPage(report), "QRLabelRevDateP"), QString("2011/04/02"));
    }

    // The wide arrangement needs both the logo switch and the size 160x80. Either one alone gives
    // the default, as do an empty size and 80x80.
    void logoArrangement_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("logoFlag");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("large");
        QTest::newRow("portrait default") << false << true << "" << false;
        QTest::newRow("portrait 160x80") << false << true << "160x80" << true;
        QTest::newRow("160x80 without the logo switch") << false << false << "160x80" << false;
        QTest::newRow("landscape 160x80") << true << true << "160x80" << true;
        QTest::newRow("landscape default") << true << true << "80x80" << false;
    }
    void logoArrangement()
    {
        QFETCH(bool, landscape);
        QFETCH(bool, logoFlag);
        QFETCH(QString, size);
        QFETCH(bool, large);
        QImage logo(16, 8, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(m_dir.filePath("badge/logo.png")));
        allFlags(true);
        GlobalParams->PRINT_LOGOFlag = logoFlag;
        GlobalParams->CompanyLogo = "logo.png";
        GlobalParams->LOGOSIZE = size;
        TfrmPrintL3Layout &layout = landscape
                                        ? static_cast<TfrmPrintL3Layout &>(*frmPrintL3Landscape)
                                        : static_cast<TfrmPrintL3Layout &>(*frmPrintL3);
        layout.SetupDocumentHeader("T", "1", "", "", "K", "", "", "", "", landscape ? "L" : "P");
        // The shape around the key has a different name in each layout and is given in full. For
        // the other items layout.name() turns the common name into that of the layout being
        // checked.
        const QString key = landscape ? "QRShape20" : "QRShape10";
        const auto *keyBox = layout.headerItem<Platform::ReportShape>(key);
        QVERIFY(keyBox);
        // The wide logo takes 80 units from the key box and the right edge stays where it is. In
        // portrait 88 + 369 and 168 + 289 both end at 457; in landscape 88 + 553 and 168 + 473
        // both end at 641.
        const qreal defaultWidth = landscape ? 553 : 369;
        QCOMPARE(keyBox->rect.left(), large ? 168.0 : 88.0);
        QCOMPARE(keyBox->rect.width(), large ? defaultWidth - 80 : defaultWidth);
        QCOMPARE(layout.headerItem<Platform::ReportShape>("QRShapeAroundLogo")->rect.width(),
                 large ? 169.0 : 89.0);
        const auto *image = layout.headerItem<Platform::ReportImage>(layout.name("QRCompanyLogo"));
        QCOMPARE(image->rect.width(), large ? 160.0 : 80.0);
        // The switch alone decides whether a picture is loaded. With it off the image stays empty,
        // even though the file exists and the size is set.
        QCOMPARE(image->image.isNull(), !logoFlag);
        QCOMPARE(
            layout.headerItem<Platform::ReportItem>(layout.name("QRLabelDocTitle2"))->rect.left(),
            large ? 170.0 : 90.0);
        QCOMPARE(
            layout.headerItem<Platform::ReportItem>(layout.name("QRLabelFullKey"))->rect.left(),
            large ? 173.0 : 93.0);
        // The parameters are shared by the whole run, so the logo is switched off again for later
        // checks. If a comparison above fails this line is not reached, but allFlags also switches
        // the logo off.
        GlobalParams->PRINT_LOGOFlag = false;
    }

    // Each print reads the number fresh, prints it on the pages and logs it;
    // a second print from the same preview prints and logs the next number.
    void controlledCopiesAreNumberedAndLogged()
    {
        allFlags(true);
        m_db->run("DELETE FROM K_PROC_CONTROL");
        insertDocument("QUA-AUD-INS-2", "RTF", stored("<p>Controlled body</p>"), "P", "Y", 6);
        TfrmPrintL3 &layout = *frmPrintL3;
        layout.SetupDocumentHeader("Doc", "1", "", "", "QUA-AUD-INS-2", "", "", "", "", "P");
        // CopyNumber looks ahead to the next copy: the row holds 6, so 7 is shown. Preparing the
        // report for the screen draws no number and writes no log row; only printing does.
        QCOMPARE(layout.CopyNumber, 7);
        QCOMPARE(pageText(firstPage(layout.QuickRep1.prepare()), "qrlControlCopy"),
                 QString("2024-06-10 / 7"));

        // Takes the jobs in place of a real printer for as long as it lives, so it must exist
        // before the first print button is clicked.
        Platform::RecordingPrinter printer;
        TestSupport::whenModal([this](QDialog *preview) {
            auto *print = preview->findChild<QToolButton *>("buttonPrint");
            QVERIFY(print);
            print->click();
            // Another workstation prints copies meanwhile: the next print
            // takes the number after theirs.
            m_db->run("UPDATE K_PROC_V4 SET ControlCopyNumber = 20 WHERE FullKey = "
                      "'QUA-AUD-INS-2'");
            print->click();
            print->click();
        });
        layout.Preview();
        TestSupport::drainModalChecks();

        QCOMPARE(printer.jobs().size(), 3);
        const QStringList expected = {"2024-06-10 / 7", "2024-06-10 / 21", "2024-06-10 / 22"};
        // Every page of a job must carry the number of that job. The first job takes 7, the update
        // in between sets the row to 20, and the two after it take 21 and 22.
        for (int i = 0; i < 3; ++i) {
            for (const Platform::PreparedPage &page : printer.jobs()[i].pages)
                QCOMPARE(pageText(page, "qrlControlCopy"), expected[i]);
        }
        QCOMPARE(TestSupport::readRows("SELECT ControlID, FullKey, UserCode, CopyNumber FROM "
                                       "K_PROC_CONTROL ORDER BY ControlID"),
                 (QList<QStringList>{{"1", "QUA-AUD-INS-2", "ADMIN", "7"},
                                     {"2", "QUA-AUD-INS-2", "ADMIN", "21"},
                                     {"3", "QUA-AUD-INS-2", "ADMIN", "22"}}));
        const auto when = TestSupport::readRows("SELECT PrintedAt FROM K_PROC_CONTROL");
        const QString printedAt = when.first().first();
        // The databases return the time with slashes or with dashes, so both are brought to one
        // form. The copy is needed because replace() changes the string it is called on, and
        // printedAt is shown in the failure text.
        QVERIFY2(QString(printedAt).replace('/', '-').startsWith("2024-06-10"),
                 qPrintable(printedAt));
        QCOMPARE(TestSupport::readRows("SELECT ControlCopyNumber FROM K_PROC_V4 WHERE FullKey = "
                                       "'QUA-AUD-INS-2'"),
                 (QList<QStringList>{{"22"}}));
        QCOMPARE(layout.CopyNumber, 23);

        // A cancelled print logs nothing and gives its number back.
        printer.answerNext(Platform::PrintOutcome::Cancelled);
        QVERIFY(!layout.PrintCopy(nullptr));
        QCOMPARE(TestSupport::readRows("SELECT COUNT(*) FROM K_PROC_CONTROL"),
                 (QList<QStringList>{{"3"}}));
        QCOMPARE(TestSupport::readRows("SELECT ControlCopyNumber FROM K_PROC_V4 WHERE FullKey = "
                                       "'QUA-AUD-INS-2'"),
                 (QList<QStringList>{{"22"}}));
        // The cancelled print leaves no gap: the next one gets number 23 and log row 4, just what
        // the cancelled one would have used.
        QVERIFY(layout.PrintCopy(nullptr));
        QCOMPARE(TestSupport::readRows("SELECT CopyNumber FROM K_PROC_CONTROL WHERE ControlID = 4"),
                 (QList<QStringList>{{"23"}}));
    }

    // A copy given back whose number another logged copy also carries (two
    // prints drawn with one number before): the number is not lowered, so
    // the next print does not get it a third time; only its own log row goes.
    void giveBackBesideACopyOfItsNumber()
    {
        m_db->run("DELETE FROM K_PROC_CONTROL");
        insertDocument("QUA-AUD-TWICE", "RTF", stored("<p>Twice</p>"), "P", "Y", 5);
        // Two log rows carry number 5 and the document's counter is at 5 as well. Giving back row
        // 2 may delete that row but must leave the counter: lowered to 4, it would make the next
        // draw hand out 5 once more.
        m_db->run("INSERT INTO K_PROC_CONTROL VALUES (1, 'QUA-AUD-TWICE', 'OTHER', NULL, 5)");
        m_db->run("INSERT INTO K_PROC_CONTROL VALUES (2, 'QUA-AUD-TWICE', 'ADMIN', NULL, 5)");
        TfrmPrintL3 layout;
        TfrmPrintL3Layout::TDrawnCopy copy;
        copy.LogId = 2;
        copy.Number = 5;
        copy.Document = "QUA-AUD-TWICE";
        layout.GiveBackCopy(copy);
        QCOMPARE(TestSupport::readRows("SELECT ControlID, UserCode, CopyNumber FROM "
                                       "K_PROC_CONTROL"),
                 (QList<QStringList>{{"1", "OTHER", "5"}}));
        QCOMPARE(TestSupport::readRows("SELECT ControlCopyNumber FROM K_PROC_V4 WHERE FullKey = "
                                       "'QUA-AUD-TWICE'"),
                 (QList<QStringList>{{"5"}}));
        // DrawCopy works on the document named here. The key is set directly because
        // SetupDocumentHeader, which the other checks use, was not called on this layout. With the
        // counter still at 5 the draw gives 6.
        layout.DocumentKey = "QUA-AUD-TWICE";
        QCOMPARE(layout.DrawCopy().Number, 6);
    }

    // A cancelled print whose give-back the database refuses: nothing is
    // told, and the copy is kept, so the next print of the document prints
    // that copy rather than leaving its log row behind and drawing another.
    void giveBackThatCannotRunKeepsTheCopy()
    {
        m_db->run("DELETE FROM K_PROC_CONTROL");
        insertDocument("QUA-AUD-KEEP", "RTF", stored("<p>Kept</p>"), "P", "Y", 3);
        // The trigger makes any delete from the log fail, which is how giving a copy back is
        // refused. The two databases write it differently. The table has to be emptied before the
        // trigger exists, because that delete would be refused too.
        m_db->run(TestSupport::isMariaDb()
                      ? "CREATE TRIGGER refuse_delete BEFORE DELETE ON K_PROC_CONTROL FOR EACH "
                        "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'"
                      : "CREATE TRIGGER refuse_delete BEFORE DELETE ON K_PROC_CONTROL BEGIN "
                        "SELECT RAISE(ABORT, 'refused'); END");
        TfrmPrintL3 layout;
        layout.SetupDocumentHeader("Doc", "1", "", "", "QUA-AUD-KEEP", "", "", "", "", "P");
        Platform::RecordingPrinter printer;
        printer.answerNext(Platform::PrintOutcome::Cancelled);
        // Starts as true so that the later check on false proves PrintCopy came back with that
        // answer. Had it thrown, the value would still be true.
        bool printed = true;
        QVERIFY(Platform::guarded([&] { printed = layout.PrintCopy(nullptr); }));
        // Dropped before the checks, so that a failing one does not leave the trigger behind and
        // break every later check that empties the log.
        m_db->run("DROP TRIGGER refuse_delete");
        QVERIFY(!printed);
        QCOMPARE(m_messages.texts(), QStringList());
        // The first print drew 4 and could not return it, so this one must use 4 again. One log
        // row and a counter of 4 show it; a second draw would have left two rows and a counter of
        // 5.
        QVERIFY(layout.PrintCopy(nullptr));
        QCOMPARE(TestSupport::readRows("SELECT CopyNumber FROM K_PROC_CONTROL"),
                 (QList<QStringList>{{"4"}}));
        QCOMPARE(TestSupport::readRows("SELECT ControlCopyNumber FROM K_PROC_V4 WHERE FullKey = "
                                       "'QUA-AUD-KEEP'"),
                 (QList<QStringList>{{"4"}}));
    }

    // Workstations printing the same controlled document at once (every
    // tenth print cancelled): each copy number is printed once and logged once.
    void controlledCopyNumbersAcrossWorkstations_data()
    {
        QTest::addColumn<int>("workstations");
        QTest::newRow("two") << 2;
        QTest::newRow("four") << 4;
    }

    void controlledCopyNumbersAcrossWorkstations()
    {
        QFETCH(int, workstations);
        m_db->run("DELETE FROM K_PROC_CONTROL");
        insertDocument("QUA-AUD-RACE", "RTF", stored("<p>Race</p>"), "P", "Y", 0);
        QTemporaryDir printed;
        // The children inherit the environment, which is how they learn the folder for their
        // number files. It must be set before they start.
        qputenv("RENDAK_COPY_RACE_DIR", printed.path().toUtf8());
        // Each child is this program started again with a race specification, which main passes to
        // copyChild. The text that comes back is empty when all went well, and it is the failure
        // message otherwise.
        const QString failure =
            TestSupport::runRaceChildren(TestSupport::raceSpec(*m_db), workstations, 300000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));

        QList<int> numbers; // as printed on the pages
        for (const QString &name : QDir(printed.path()).entryList(QDir::Files)) {
            QFile file(printed.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    numbers << line.toInt();
        }
        // Each workstation prints 50 times and cancels 5, leaving 45 numbers: 90 in all for two
        // and 180 for four.
        QCOMPARE(numbers.size(), workstations * 45);
        // Sorting puts equal numbers side by side for adjacent_find and matches the order of the
        // log query below. The numbers must be unique and agree with the log; that they follow one
        // another without gaps is not asked for.
        std::sort(numbers.begin(), numbers.end());
        QVERIFY(std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end());

        QList<int> logged;
        for (const QStringList &row : TestSupport::readRows(
                 "SELECT CopyNumber FROM K_PROC_CONTROL WHERE FullKey = 'QUA-AUD-RACE' "
                 "ORDER BY CopyNumber"))
            logged << row.first().toInt();
        QCOMPARE(logged, numbers);
        // The log ids are drawn by competing workstations too, so they are checked for duplicates
        // separately from the copy numbers.
        QCOMPARE(TestSupport::readRows("SELECT COUNT(DISTINCT ControlID) FROM K_PROC_CONTROL"),
                 (QList<QStringList>{{QString::number(numbers.size())}}));
    }

    // The row has a copy number of 6, but its control flag is N. The flag decides: CopyNumber
    // becomes -1, the pages show no number and printing leaves the log empty.
    void uncontrolledDocumentHasNoCopyNumber()
    {
        m_db->run("DELETE FROM K_PROC_CONTROL");
        insertDocument("QUA-AUD-INS-3", "RTF", stored("<p>Free body</p>"), "P", "N", 6);
        frmPrintL3->SetupDocumentHeader("Doc", "1", "", "", "QUA-AUD-INS-3", "", "", "", "", "P");
        QCOMPARE(frmPrintL3->CopyNumber, -1);
        Platform::RecordingPrinter printer;
        QVERIFY(frmPrintL3->PrintCopy(nullptr));
        QCOMPARE(pageText(firstPage(printer.jobs().first()), "qrlControlCopy"), QString());
        QCOMPARE(TestSupport::readRows("SELECT COUNT(*) FROM K_PROC_CONTROL"),
                 (QList<QStringList>{{"0"}}));
    }

    // The list holds this system's templates in name order, keyed by their
    // document; an empty list prints nothing.
    void templatesList()
    {
        m_db->run("DELETE FROM M_RDTEMP");
        frmTemplates->show();
        QCOMPARE(frmTemplates->TempGrid->rowCount(), 0);
        QCOMPARE(frmTemplates->TempGrid->horizontalHeaderItem(1)->text(), QString("Procedure"));
        // SelectedTemplateRow counts from 1 and is 0 when the list is empty, while the grid counts
        // its rows from 0. Grid row 1 further down is therefore selected row 2.
        QCOMPARE(SelectedTemplateRow, 0);
        frmTemplates->Button2->click();
        QCOMPARE(m_messages.texts(),
                 QStringList{"There is a problem with this template. Cannot print."});
        frmTemplates->hide();

        m_db->run("INSERT INTO M_RDTEMP VALUES ('Site inspection', 'QUAAUDINS', 7, 'RENDAK')");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Audit plan', 'QUAAUDPLN', 12, 'RENDAK')");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Other module', 'QUAAUDXXX', 1, 'OTHER')");
        frmTemplates->show();
        QTableWidget *grid = frmTemplates->TempGrid;
        // Only the two RENDAK rows are listed; the third belongs to another system. Audit plan
        // comes first although it was inserted second. The key column is built from the nine
        // letters in groups of three and the number: QUAAUDPLN and 12 give QUA-AUD-PLN-12.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->item(0, 0)->text(), QString("Audit plan"));
        QCOMPARE(grid->item(0, 1)->text(), QString("QUA-AUD-PLN-12"));
        QCOMPARE(grid->item(1, 1)->text(), QString("QUA-AUD-INS-7"));
        QCOMPARE(SelectedTemplateRow, 1);
        // Both columns are in sight without scrolling.
        QCoreApplication::processEvents();
        // The header length is the width of all columns together, so comparing it with the visible
        // width fails as soon as a column would need scrolling.
        QVERIFY(grid->viewport()->width() >= grid->horizontalHeader()->length());
        grid->setCurrentCell(1, 0);
        QCOMPARE(SelectedTemplateRow, 2);
        frmTemplates->hide();
    }

    // A landscape rich-text template previews through the landscape layout
    // with its page count beside the page number.
    void templatePrintsRichTextThroughLayout()
    {
        allFlags(true);
        // 120 paragraphs are enough to run over one page, which the page count checks need. The
        // numbered steps let the checks below tell whether the first and the last paragraph were
        // printed.
        QString body;
        for (int i = 0; i < 120; ++i)
            body += QString("<p>Step %1 of the procedure.</p>").arg(i);
        insertDocument("QUA-AUD-INS-7", "RTF", stored(body), "L");
        const Platform::PreparedReport shown = printFromTemplates("Site inspection", 7);
        QVERIFY(m_messages.texts().isEmpty());
        QVERIFY(QFile::exists(WorkFolder + "TMPDOC.RVF"));
        QVERIFY(shown.pageCount() >= 2);
        QCOMPARE(shown.page.orientation, QPageLayout::Landscape);
        // Counted by the landscape layout alone (the counting pass and the preview's).
        QCOMPARE(L3LandscapePageCount, 2 * shown.pageCount());
        QCOMPARE(L3PageCount, 0);
        // The text begins with a blank because it stands directly behind the page number item, so
        // the two read as \"Page 1 of 3\" for a report of three pages.
        const QString pages = " of " + QString::number(shown.pageCount());
        for (const Platform::PreparedPage &page : shown.pages) {
            QCOMPARE(pageText(page, "QRLabelPages"), pages);
            QCOMPARE(pageText(page, "QRSysData3"), "Page " + QString::number(page.number));
            QCOMPARE(pageText(page, "QRLabelFullKeyL"), QString("QUA-AUD-INS-7"));
        }
        QVERIFY(shown.texts().join('\n').contains("Step 119 of the procedure."));

        // The same pages as a PDF: the header on every page, the body whole.
        const QString pdf = WorkFolder + "controlled.pdf";
        QString error;
        QVERIFY2(Platform::ReportExport::writePdf(shown, pdf, &error), qPrintable(error));
        QProcess text;
        // The dash as output name sends the text to standard output. pdftotext ends every page
        // with a form feed, so splitting there gives one part per page, and SkipEmptyParts drops
        // the empty rest after the last one.
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        const QStringList sheets = printed.split('\f', Qt::SkipEmptyParts);
        QCOMPARE(sheets.size(), shown.pageCount());
        for (const QString &sheet : sheets)
            QVERIFY(sheet.contains("QUA-AUD-INS-7"));
        QVERIFY(sheets.first().contains("Step 0 of the procedure."));
        QVERIFY(sheets.last().contains("Step 119 of the procedure."));
    }

    // A body of about 2,500 characters in one paragraph prints whole through
    // the templates form: every word in the PDF and the text export.
    void longBodyPrintsWhole()
    {
        allFlags(true);
        const QString memo = TestSupport::longMemo("proc");
        insertDocument("QUA-AUD-INS-8", "RTF", stored("<p>" + memo + "</p>"), "P");
        const Platform::PreparedReport shown = printFromTemplates("Long body", 8);
        QVERIFY(!shown.isEmpty());
        // The helper returns the words that are missing or broken. Comparing with an empty list,
        // rather than testing for emptiness, makes a failure name those words.
        QCOMPARE(TestSupport::wordsNotPrintedWhole(shown, memo), QStringList());
    }

    // From the templates form to the real print queue: each copy printed
    // from the preview carries its own number on every page and is logged once.
    void controlledCopiesOnThePrintQueue()
    {
        REQUIRE_PRINT_QUEUE();
        TestSupport::PrintQueue queue;
        allFlags(true);
        m_db->run("DELETE FROM K_PROC_CONTROL");
        QString body;
        for (int i = 0; i < 90; ++i)
            body += QString("<p>Queue step %1.</p>").arg(i);
        insertDocument("QUA-AUD-INS-9", "RTF", stored(body), "P", "Y", 6);
        m_db->run("DELETE FROM M_RDTEMP");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Queue print', 'QUAAUDINS', 9, 'RENDAK')");
        frmTemplates->show();
        int pages = 0;
        TestSupport::whenModal([&pages](QDialog *preview) {
            // The page count is taken from the preview, so that each PDF from the queue can be
            // held against what was shown on the screen.
            pages = static_cast<Platform::ReportPreview *>(preview)->preparedReport().pageCount();
            auto *print = preview->findChild<QToolButton *>("buttonPrint");
            QVERIFY(print);
            for (int copy = 0; copy < 2; ++copy) {
                // Arranged before each click, since the click opens the print dialog and does not
                // return until that has been answered.
                TestSupport::PrintQueue::acceptPrintDialog();
                print->click();
            }
        });
        frmTemplates->Button2->click();
        TestSupport::drainModalChecks();
        frmTemplates->hide();
        QVERIFY(pages >= 2);
        QVERIFY2(m_messages.texts().isEmpty(), qPrintable(m_messages.texts().join('\n')));
        const QStringList pdfs = queue.printed("QUA-AUD-INS-9", 2);
        QCOMPARE(pdfs.size(), 2);
        // The queue may finish the two jobs in either order: each copy carries
        // one number on every sheet, and the two copies carry 7 and 8.
        QStringList numbers;
        for (const QString &pdf : pdfs) {
            QCOMPARE(TestSupport::PrintQueue::pages(pdf), pages);
            const QStringList sheets =
                TestSupport::PrintQueue::text(pdf).split('\f', Qt::SkipEmptyParts);
            QCOMPARE(sheets.size(), pages);
            // The first sheet tells which copy this is, and the loop below then demands the same
            // number on every sheet. A PDF with neither number is taken for 8 and fails there,
            // with the text of the sheet in the message.
            const QString number = sheets.first().contains("2024-06-10 / 7")
                                       ? QString("2024-06-10 / 7")
                                       : QString("2024-06-10 / 8");
            numbers << number;
            for (const QString &sheet : sheets)
                QVERIFY2(sheet.contains(number), qPrintable(number + " not on:\n" + sheet));
            QVERIFY(sheets.last().contains("Queue step 89."));
        }
        numbers.sort();
        QCOMPARE(numbers, (QStringList{"2024-06-10 / 7", "2024-06-10 / 8"}));
        QCOMPARE(TestSupport::readRows("SELECT FullKey, CopyNumber FROM K_PROC_CONTROL ORDER BY "
                                       "ControlID"),
                 (QList<QStringList>{{"QUA-AUD-INS-9", "7"}, {"QUA-AUD-INS-9", "8"}}));
    }

    // Two ways a template can fail, each with its own message. Empty data is refused before the
    // type is considered, so the DOCX row never reaches the word processor. Type RTF means the
    // stored rich text format, so actual RTF text cannot be loaded. The list is sorted by name,
    // which makes Empty row 0 and Foreign row 1.
    void templateFaults()
    {
        m_db->run("DELETE FROM M_RDTEMP");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Empty', 'QUAAUDEMP', 1, 'RENDAK')");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Foreign', 'QUAAUDFOR', 1, 'RENDAK')");
        insertDocument("QUA-AUD-EMP-1", "DOCX", QByteArray(), "P");
        insertDocument("QUA-AUD-FOR-1", "RTF", "{\\rtf1 not our format}", "P");
        frmTemplates->show();
        frmTemplates->TempGrid->setCurrentCell(0, 0);
        frmTemplates->Button2->click();
        frmTemplates->TempGrid->setCurrentCell(1, 0);
        frmTemplates->Button2->click();
        frmTemplates->hide();
        QCOMPARE(m_messages.texts(),
                 (QStringList{"There is a problem with this template. Cannot print.",
                              "Error Loading document"}));
    }

    // Any other type goes to the word processor with the right margins; a
    // missing LibreOffice is said plainly and the cursor comes back.
    void templateOfOtherTypeGoesToWordProcessor()
    {
        m_db->run("DELETE FROM M_RDTEMP");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Letter', 'QUAAUDLET', 4, 'RENDAK')");
        // The type becomes the ending of the work file, so dots, slashes and other signs have to
        // be dropped from it: \"../D/O.C!\" leaves DOC, and the file stays in the work folder.
        insertDocument("QUA-AUD-LET-4", "../D/O.C!", "plain text", "P");
        ProcedureWordPrint::SetOfficeProgram(m_dir.filePath("no-office-here"));
        frmTemplates->show();
        frmTemplates->Button2->click();
        frmTemplates->hide();
        // The setting is shared by the whole program, so it is taken back before the checks; a
        // failing one then cannot leave the wrong program set for later checks.
        ProcedureWordPrint::SetOfficeProgram(QString());
        QVERIFY(QFile::exists(WorkFolder + "TMPDOC.DOC"));
        QCOMPARE(m_messages.texts(),
                 QStringList{"LibreOffice is not installed, so the document cannot be printed. "
                             "Install the package libreoffice-writer-nogui."});
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The whole way through LibreOffice: the PDF is written in the work folder
    // with the page template's header filled. With no PDF program the copy
    // offered is named after the template, in the folder last saved to.
    void wordProcessorPrintOutThroughTheForm()
    {
        if (ProcedureWordPrint::OfficeProgram().isEmpty())
            QSKIP("LibreOffice is not installed (scripts/deps.sh installs "
                  "libreoffice-writer-nogui and python3-uno)");
        allFlags(true);
        writeBlankTemplate();
        m_db->run("DELETE FROM M_RDTEMP");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Letter: site/visit', 'QUAAUDLET', 5, 'RENDAK')");
        insertDocument("QUA-AUD-LET-5", "TXT", "Letter body\n", "P");
        Platform::RecordingDocumentOpener opener;
        opener.answer = 31; // no program shows PDF files
        // Answers the question the form asks once the PDF could not be shown. Without a yes no
        // copy is saved and the file dialog is not reached.
        m_messages.answerNext(Platform::Yes);
        QVERIFY(QDir(m_dir.path()).mkpath("saved"));
        const QString earlier = m_dir.filePath("saved/earlier.csv");
        // The colon and the slash of the title \"Letter: site/visit\" cannot stay in a file name,
        // so each is replaced by an underscore; the blank is kept.
        const QString copy = m_dir.filePath("saved/Letter_ site_visit.pdf");
        QFile::remove(copy);
        Platform::ScriptedFileDialogs dialogs;
        dialogs.setNextFileName(earlier);
        // This call saves nothing. It makes \"saved\" the folder last used, so that the form's own
        // dialog should start there. It also uses up the first scripted answer, which is why the
        // second is set only afterwards.
        QCOMPARE(Platform::FileDialogs::getSaveFileName(nullptr, "Save", "", "CSV (*.csv)"),
                 earlier);
        dialogs.setNextFileName(copy);
        frmTemplates->show();
        frmTemplates->Button2->click();
        frmTemplates->hide();
        QCOMPARE(m_messages.shown().size(), 1);
        QCOMPARE(m_messages.shown().at(0).kind, Platform::MessageKind::Confirmation);
        QCOMPARE(opener.opened, QStringList{WorkFolder + "TMPDOC.pdf"});
        // The dialog is offered the folder and the proposed file name as one path, so this single
        // comparison covers both.
        QCOMPARE(dialogs.lastStartFolder(), copy);
        QVERIFY(QFile::exists(copy));
        QProcess text;
        text.start("pdftotext", {"-layout", copy, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        // The first two texts come from the header and footer of the page template, the first with
        // the title and revision filled in from the row; the third is the body of the document.
        for (const QString expected :
             {"Doc Inspection checklist rev 3", "Foot line", "Letter body"})
            QVERIFY2(out.contains(expected), qPrintable(expected + " not in:\n" + out));
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // While the office works the window keeps painting behind a progress
    // dialog; Cancel ends the office at once and leaves no print-out behind.
    void wordProcessorPrintOutCanBeCancelled()
    {
        writeBlankTemplate();
        const QString pidFile = m_dir.filePath("office.pid");
        QFile::remove(pidFile);
        const QString office = m_dir.filePath("busy-office");
        QFile script(office);
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Stands in for an office that is still busy. It writes its process id and then, through
        // exec, becomes the sleep under that same id, so ending that one process ends everything.
        // The 40 seconds are longer than the 30 allowed below, so the check cannot pass by waiting
        // for the sleep to end.
        script.write(QString("#!/bin/sh\necho $$ > '%1'\nexec sleep 40\n").arg(pidFile).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        ProcedureWordPrint::SetOfficeProgram(office);
        m_db->run("DELETE FROM M_RDTEMP");
        m_db->run("INSERT INTO M_RDTEMP VALUES ('Letter', 'QUAAUDLET', 6, 'RENDAK')");
        insertDocument("QUA-AUD-LET-6", "TXT", "Letter body\n", "P");
        Platform::RecordingDocumentOpener opener;
        frmTemplates->show();

        struct Paints : QObject
        {
            int count = 0;
            // Only counts: returning false lets every event go on to the form, which is then
            // painted as usual.
            bool eventFilter(QObject *, QEvent *e) override
            {
                count += e->type() == QEvent::Paint;
                return false;
            }
        } paints;
        frmTemplates->installEventFilter(&paints);
        qint64 officePid = 0;
        // A failed check inside the lambda leaves only the lambda. This flag is set at its very
        // end, so the check after the click shows that it was run through to the cancel.
        bool cancelled = false;
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *progress = qobject_cast<QProgressDialog *>(dialog);
            QVERIFY(progress);
            QCOMPARE(progress->windowTitle(), QString("Print Procedure"));
            // Waits for content and not just for the file, because the shell creates the file
            // before echo has written the process id into it.
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, 20000);
            QFile pid(pidFile);
            QVERIFY(pid.open(QIODevice::ReadOnly));
            officePid = pid.readAll().trimmed().toLongLong();
            QVERIFY(running(officePid));
            // The repaint asked for here is delivered only if events are handled while the office
            // runs. A count that rises above the earlier value shows that the form is not frozen.
            const int before = paints.count;
            frmTemplates->update();
            QTRY_VERIFY(paints.count > before);
            // What the office had begun to write.
            QFile half(WorkFolder + "TMPDOC.pdf");
            QVERIFY(half.open(QIODevice::WriteOnly));
            half.write("%PDF-1.4 half");
            half.close();
            // findChild returns the first button it meets; the comparison of its text makes sure
            // that it is the cancel button before it is clicked.
            QPushButton *cancel = progress->findChild<QPushButton *>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QString("Cancel"));
            QTest::mouseClick(cancel, Qt::LeftButton);
            cancelled = true;
        });
        QElapsedTimer took;
        took.start();
        frmTemplates->Button2->click();
        TestSupport::drainModalChecks();
        // Taken off while paints still exists, since the form lives on after this check and the
        // counter does not.
        frmTemplates->removeEventFilter(&paints);
        frmTemplates->hide();
        ProcedureWordPrint::SetOfficeProgram(QString());
        QVERIFY(cancelled);
        QVERIFY2(took.elapsed() < 30000, "the office was not ended at the cancel");
        QTRY_VERIFY_WITH_TIMEOUT(!running(officePid), 5000);
        QVERIFY(!QFile::exists(WorkFolder + "TMPDOC.pdf"));
        QVERIFY2(m_messages.texts().isEmpty(), qPrintable(m_messages.texts().join('\n')));
        QVERIFY(opener.opened.isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // RTF is the one type with an ending of its own, RVF. For other types the letters of the type
    // are used with their case kept, after signs and blanks have been removed, so \"../../etc/x\"
    // becomes etcx and cannot lead out of the work folder.
    void workFile_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::newRow("native") << "RTF"
                                << "TMPDOC.RVF";
        QTest::newRow("word") << "DOCX"
                              << "TMPDOC.DOCX";
        QTest::newRow("separators dropped") << "../../etc/x"
                                            << "TMPDOC.etcx";
        QTest::newRow("blanks dropped") << " doc "
                                        << "TMPDOC.doc";
    }
    void workFile()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QCOMPARE(Templates::WorkFile("/w/", type), "/w/" + file);
    }

    // The expected order is right, left, bottom, top, header, footer, which is not the order of
    // the columns in the document row. Only Y selects the document's own values; with N or nothing
    // the parameters apply, and the orientation picks the portrait or the landscape set.
    void wordMargins_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("orientation");
        QTest::addColumn<QStringList>("margins");
        QTest::newRow("own settings") << "Y"
                                      << "L" << QStringList{"r", "l", "b", "t", "h", "f"};
        QTest::newRow("portrait parameters") << "N"
                                             << "P" << QStringList{"1", "2", "3", "4", "5", "6"};
        QTest::newRow("landscape parameters")
            << ""
            << "L" << QStringList{"1L", "2L", "3L", "4L", "5L", "6L"};
    }
    void wordMargins()
    {
        QFETCH(QString, own);
        QFETCH(QString, orientation);
        QFETCH(QStringList, margins);
        // Every parameter gets a value of its own, so two margins that change places show up in
        // the comparison.
        CParm &p = *GlobalParams;
        p.prn_RightMargin = "1", p.prn_LeftMargin = "2", p.prn_BottomMargin = "3";
        p.prn_TopMargin = "4", p.prn_HeaderDistance = "5", p.prn_FooterDistance = "6";
        p.prn_RightMarginLAND = "1L", p.prn_LeftMarginLAND = "2L", p.prn_BottomMarginLAND = "3L";
        p.prn_TopMarginLAND = "4L", p.prn_HeaderDistanceLAND = "5L";
        p.prn_FooterDistanceLAND = "6L";
        Templates::Document d;
        d.useProcSettings = own;
        d.orientation = orientation;
        d.rightMargin = "r", d.leftMargin = "l", d.bottomMargin = "b", d.topMargin = "t";
        d.headerDistance = "h", d.footerDistance = "f";
        QCOMPARE(Templates::WordMargins(d), margins);
    }

    // The blank is kept when the time is cut off, and a date without a blank comes back whole.
    // TemplateKey puts a dash after each group of three letters and another before the number.
    void datesCutAfterFirstBlank()
    {
        QCOMPARE(Templates::CutAfterFirstBlank("2011/03/01 00:00:00"), QString("2011/03/01 "));
        QCOMPARE(Templates::CutAfterFirstBlank("2011/03/01"), QString("2011/03/01"));
        QCOMPARE(Templates::TemplateKey("QUAAUDINS", 7), QString("QUA-AUD-INS-7"));
    }
};

// One workstation of the race: 50 prints of the controlled document, every
// tenth cancelled; each printed copy's number on a line of its own file.
static int copyChild(const QString &spec)
{
    // The wrapper lives on the stack of this function, so the global pointer may be used only
    // while it runs; it is cleared before the normal return.
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    try {
        TestSupport::connectRaceChild(wrapper, spec, {0, 1, 2, 3, 6});
        GlobalParams = new CParm;
        UserCode = "WS";
        // The process id as file name keeps the children from writing into one another's files.
        // The parent reads every file in the folder, so nothing else may be put there.
        QFile out(QDir(qEnvironmentVariable("RENDAK_COPY_RACE_DIR"))
                      .filePath(QString::number(QCoreApplication::applicationPid())));
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        TfrmPrintL3 layout;
        layout.SetupDocumentHeader("Doc", "1", "", "", "QUA-AUD-RACE", "", "", "", "", "P");
        Platform::RecordingPrinter printer;
        for (int i = 0; i < 50; ++i) {
            // True for i = 9, 19, 29, 39 and 49, which makes five cancelled prints and leaves the
            // 45 numbers per workstation that the parent counts.
            if (i % 10 == 9)
                printer.answerNext(Platform::PrintOutcome::Cancelled);
            // A cancelled print returns false and writes no line. For a printed one the number is
            // taken from the page itself and not from the layout: section() keeps what follows the
            // slash, so \"2024-06-10 / 7\" gives 7 whatever date is printed.
            if (layout.PrintCopy(nullptr))
                out.write(pageText(firstPage(printer.jobs().last()), "qrlControlCopy")
                              .section(" / ", 1)
                              .toUtf8() +
                          "\n");
        }
    } catch (const std::exception &e) {
        // The exception ends here as a message and an exit code other than 0, so the child stops
        // in an orderly way and the parent has something to report.
        qWarning("%s", e.what());
        return 1;
    }
    DataWrapper = nullptr;
    return 0;
}

// The application object is created before the choice is made, because the child uses the print
// layouts just as the checks do. A specification is present only when the race started this
// process; otherwise the checks run.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return copyChild(child);
    TestProcLayouts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_proclayouts.moc"
