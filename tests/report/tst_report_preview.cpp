/*
 * Drives the report preview window with a small three-page document: turning pages, zooming,
 * saving, printing and preparing again. A test builds its own document, prepares it and usually
 * hands the result to a ReportPreview, then works the window through its buttons, keys or methods.
 * What happened is read back from the page label, the recorded print jobs and messages, or the
 * files on disk. The recording printer, the message recorder and the scripted dialogs are locals
 * that must exist before the action they observe. The folder of the last save outlives a single
 * test, so tests that depend on it or change it make the program forget it.
 */
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
#include "tests/support/Modal.h"
#include "tests/support/PrintQueue.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Platform;

namespace {

// Three pages, one item each; counts its preparations.
struct ThreePages
{
    Report report{"Three pages"};
    // Raised each time the report's beforePrint runs. It shows whether an action prepared the
    // report anew or used the pages it already had.
    int preparations = 0;
    // Raised by afterPrint, which the tests expect once for each job that reached the printer and
    // not at all for a refused, failed or cancelled one.
    int printed = 0;

    // The callbacks keep this object's address and a plain pointer to the label, so a document
    // must stay where it was built: a copy would go on counting in the first one.
    ThreePages()
    {
        report.addBand(BandType::PageHeader, "header", 40)->addLabel("title", 0, 0, "Three pages");
        ReportBand *band = report.addBand(BandType::Strings, "items", 100);
        band->strings = QStringList{"Item 1", "Item 2", "Item 3"};
        // Puts each item on a page of its own. The page count of 3 used throughout, and the order
        // title, item, title, item of the printed texts, rest on this.
        band->forceNewPage = true;
        ReportLabel *label = band->addLabel("item", 0, 0, QString());
        // One label serves all three items: its text is replaced just before the band is printed
        // for the next string, so the pages must take the text over at that moment.
        band->beforePrint = [label](ReportBand &b, bool &) { label->text = b.currentString(); };
        // Counts and agrees in one expression: the raised count is above zero, so the result is
        // true and the preparation goes on. A false here would cancel it, as a later test does on
        // purpose.
        report.beforePrint = [this] { return ++preparations > 0; };
        report.afterPrint = [this] { ++printed; };
    }
};

// A failed QVERIFY2 leaves this helper but not the test that called it; the test is still marked
// as failed. Clicking a disabled button does nothing in Qt, which the paging test uses at the last
// page.
void click(QWidget &w, const char *name)
{
    auto *button = w.findChild<QToolButton *>(name);
    QVERIFY2(button, name);
    button->click();
}

QString pageLabel(QWidget &w)
{
    return w.findChild<QLabel *>("labelPage")->text();
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The label counts pages from 1 and currentPage() from 0, so "Page 3 of 3" goes with 2. The
    // clicks lead from 0 to 2, stay there, then go to 1, 0 and 2.
    void pagesForwardAndBack()
    {
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(pageLabel(preview), QStringLiteral("Page 1 of 3"));
        QVERIFY(!preview.findChild<QToolButton *>("buttonPrevious")->isEnabled());

        click(preview, "buttonNext");
        click(preview, "buttonNext");
        QCOMPARE(pageLabel(preview), QStringLiteral("Page 3 of 3"));
        QVERIFY(!preview.findChild<QToolButton *>("buttonNext")->isEnabled());
        click(preview, "buttonNext"); // disabled: stays
        QCOMPARE(preview.currentPage(), 2);
        click(preview, "buttonPrevious");
        QCOMPARE(pageLabel(preview), QStringLiteral("Page 2 of 3"));
        click(preview, "buttonFirst");
        QCOMPARE(preview.currentPage(), 0);
        click(preview, "buttonLast");
        QCOMPARE(preview.currentPage(), 2);
    }

    // On a screen lower than the default window the preview keeps to the
    // screen, and the whole page stays in sight.
    void staysOnItsScreen()
    {
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // The available geometry leaves out panels and task bars, and the frame geometry includes
        // the title bar, so the window has to fit with its decoration.
        const QRect screen = preview.screen()->availableGeometry();
        QVERIFY(screen.contains(preview.frameGeometry()));
        QWidget *view = preview.findChild<QWidget *>("pageView");
        // The page view may sit several widgets deep, and its own position is relative to its
        // parent. Mapping it to the preview gives a rectangle that can be compared with the
        // window's.
        const QRect shown(view->mapTo(&preview, QPoint(0, 0)), view->size());
        QVERIFY(preview.rect().contains(shown));
    }

    void zoomsToPageWidthAndActualSize()
    {
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        // A window wider than it is high makes the height the limit for an upright page. Fitting
        // the width must then make the page higher than the view, which the checks below tell
        // apart from fitting the whole page.
        preview.resize(900, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QWidget *view = preview.findChild<QWidget *>("pageView");
        // This is the size the view has without scroll bars, so the measure stays the same when a
        // taller page brings one in.
        const QSize room = preview.findChild<QScrollArea *>()->maximumViewportSize();

        QCOMPARE(preview.zoomMode(), ReportPreview::Zoom::FitPage);
        QVERIFY(view->height() <= room.height() && view->width() <= room.width());
        // The lower bound matters as much as the upper: without it a tiny page would also count as
        // fitted.
        QVERIFY(view->height() > room.height() - 40);

        click(preview, "buttonFitWidth");
        // The allowance is wider than for the height because a page taller than the view can bring
        // a vertical scroll bar, which takes some of the width.
        QVERIFY(view->width() <= room.width() && view->width() > room.width() - 60);
        QVERIFY(view->height() > room.height());

        click(preview, "buttonActualSize");
        QCOMPARE(view->size(), QSize(794, 1123));
    }

    // The keys: PgDn/PgUp and End/Home turn the pages, Ctrl+plus and
    // Ctrl+minus zoom, Ctrl+P prints the pages as the print button does.
    void keysTurnZoomAndPrint()
    {
        RecordingMessageHandler messages;
        RecordingPrinter printer;
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        preview.resize(900, 700);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // Window shortcuts fire in the active window, so the preview is made active before the
        // first key is sent.
        QApplication::setActiveWindow(&preview);
        QWidget *view = preview.findChild<QWidget *>("pageView");
        // The rows build on each other, as each key starts from the page the last one left. From
        // page 0, PgDn gives 1, then 2, then 2 again because there is no further page.
        const struct
        {
            Qt::Key key;
            int page;
        } turns[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageDown, 2},
                     {Qt::Key_PageUp, 1},   {Qt::Key_Home, 0},     {Qt::Key_End, 2}};
        for (const auto &turn : turns) {
            QTest::keyClick(&preview, turn.key);
            QCOMPARE(preview.currentPage(), turn.page);
        }
        QCOMPARE(pageLabel(preview), QStringLiteral("Page 3 of 3"));

        const int fitted = view->width();
        QTest::keyClick(&preview, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(view->width() > fitted);
        // Two steps down after one step up, so the page has to end narrower than it was when
        // fitted.
        QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(view->width() < fitted);
        // Twenty more steps are enough to run into the smallest zoom, a quarter of the actual
        // size: 794 * 0.25 = 198.5, rounded to 199. Further steps must not shrink the page below
        // that.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(&preview, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(view->width(), qRound(794 * 0.25));

        QTest::keyClick(&preview, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(printer.jobs().size(), 1);
        // Three pages with two texts each, the title and the item.
        QCOMPARE(printer.jobs().first().texts().size(), 6);
        QCOMPARE(doc.printed, 1);
    }

    // A save starts in the user's documents (or home) folder, never the
    // working folder, then in the folder of the last save of the session.
    void saveStartsInDocumentsThenTheLastFolder()
    {
        QTemporaryDir dir;
        ScriptedFileDialogs dialogs;
        RecordingMessageHandler messages;
        // An earlier test may have saved somewhere, and that folder would be offered instead of
        // the documents folder.
        FileDialogs::forgetSaveFolder();
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        // No file name has been set, so the dialog counts as cancelled, yet it still records the
        // folder it was started in.
        QVERIFY(!preview.saveAs());
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(dialogs.lastStartFolder(),
                 QFileInfo(documents).isDir() ? documents : QDir::homePath());
        // Holds as long as the test is not itself started from the documents or home folder.
        QVERIFY(dialogs.lastStartFolder() != QDir::currentPath());
        dialogs.setNextFileName(dir.filePath("first.csv"));
        QVERIFY(preview.saveAs());
        // The scripted name served one dialog, so this save is cancelled again. It is made just to
        // see where the dialog starts now.
        QVERIFY(!preview.saveAs());
        QCOMPARE(dialogs.lastStartFolder(), dir.path());
        // The temporary folder is deleted when the test ends, so it must not stay behind as the
        // start folder of the next save.
        FileDialogs::forgetSaveFolder();
    }

    void savesTheChosenFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("csv") << "out.csv"
                             << "out.csv";
        QTest::newRow("no extension: PDF") << "plain"
                                           << "plain.pdf";
    }

    void savesTheChosenFormat()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        ScriptedFileDialogs dialogs;
        RecordingMessageHandler messages;
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        dialogs.setNextFileName(dir.filePath(name));
        click(preview, "buttonSave");
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.lastText()));
        QVERIFY(QFile::exists(dir.filePath(written)));
        QCOMPARE(dialogs.captions(), QStringList({"Save Report"}));
    }

    void saveCancelledOrOfUnknownTypeWritesNothing()
    {
        QTemporaryDir dir;
        ScriptedFileDialogs dialogs;
        RecordingMessageHandler messages;
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        QVERIFY(!preview.saveAs()); // cancelled: no name
        QVERIFY(messages.texts().isEmpty());
        // An extension that names no known format is refused with one message that holds the file
        // name, whereas the cancelled save above stays silent.
        dialogs.setNextFileName(dir.filePath("report.doc"));
        QVERIFY(!preview.saveAs());
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(messages.lastText().contains("report.doc"));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void realDialogAsksAboutTheNameWritten_data()
    {
        // Rows down the type list from the first (PDF), the extension that
        // type gives, and the answer to Qt's question.
        QTest::addColumn<int>("down");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("replace");
        QTest::newRow("PDF, No") << 0 << "pdf" << false;
        QTest::newRow("CSV chosen, No") << 2 << "csv" << false;
        QTest::newRow("PDF, Yes") << 0 << "pdf" << true;
    }

    // Qt's own save dialog, as the program shows it: "summary" typed where
    // the chosen type's file exists gets Qt's question about that file; No
    // keeps the dialog open and the file as it was, Yes writes the report.
    void realDialogAsksAboutTheNameWritten()
    {
        QFETCH(int, down);
        QFETCH(QString, ext);
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString target = dir.filePath("summary." + ext);
        QFile existing(target);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("a colleague's file");
        existing.close();
        RecordingMessageHandler messages;
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        QString asked;
        bool openAfterNo = false;
        // The handler has to be in place before saveAs(), which does not return until the dialog
        // is closed. The same goes for the inner handler and the Return key that brings up the
        // question.
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            auto *types = files->findChild<QComboBox *>("fileTypeCombo");
            QVERIFY(types);
            types->setFocus();
            for (int i = 0; i < down; ++i)
                QTest::keyClick(types, Qt::Key_Down);
            files->setDirectory(dir.path());
            auto *name = files->findChild<QLineEdit *>("fileNameEdit");
            QVERIFY(name);
            QTest::keyClicks(name, "summary");
            TestSupport::whenModal([&](QDialog *box) {
                auto *question = qobject_cast<QMessageBox *>(box);
                QVERIFY(question);
                asked = question->text();
                question->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
            });
            QTest::keyClick(name, Qt::Key_Return);
            // The key click returns after the question has been answered, so this tells whether
            // the answer left the file dialog open: yes after No, no after Yes.
            openAfterNo = files->isVisible();
        });
        QCOMPARE(preview.saveAs(), replace);
        TestSupport::drainModalChecks();
        QCOMPARE(asked, "summary." + ext + " already exists.\nDo you want to replace it?");
        QCOMPARE(openAfterNo, !replace);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        const QByteArray bytes = existing.readAll();
        if (replace)
            QVERIFY(bytes.startsWith("%PDF"));
        else
            QCOMPARE(bytes, QByteArray("a colleague's file"));
        // Exactly one file may be left. A report written to a bare "summary" beside the existing
        // file would show here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"summary." + ext});
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.lastText()));
        FileDialogs::forgetSaveFolder();
    }

    void printingWithoutPrinterIsAnError()
    {
        RecordingMessageHandler messages;
        RecordingPrinter printer;
        printer.setAvailable(false);
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        click(preview, "buttonPrint");
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QVERIFY(messages.lastText().contains("No printer"));
        QVERIFY(printer.jobs().isEmpty());
        QCOMPARE(doc.printed, 0);
    }

    void printingTwicePrintsTheSamePages()
    {
        RecordingMessageHandler messages;
        RecordingPrinter printer;
        ThreePages doc;
        ReportPreview preview(doc.report.prepare());
        click(preview, "buttonPrint");
        click(preview, "buttonPrint");
        QVERIFY(messages.texts().isEmpty());
        QCOMPARE(printer.jobs().size(), 2);
        // The second print must reuse the prepared pages: one preparation, but two runs of
        // afterPrint.
        QCOMPARE(doc.preparations, 1);
        QCOMPARE(doc.printed, 2);
        const QStringList expected{"Three pages", "Item 1",      "Three pages",
                                   "Item 2",      "Three pages", "Item 3"};
        QCOMPARE(printer.jobs().at(0).texts(), expected);
        QCOMPARE(printer.jobs().at(1).texts(), expected);
        QVERIFY(printer.requests().first().askUser);
        QCOMPARE(printer.requests().first().documentName, QStringLiteral("Three pages"));
    }

    // On the real print queue: the print dialog accepted on the default
    // printer prints every page; the PDF the printer wrote holds them.
    void printsOnThePrintQueue()
    {
        REQUIRE_PRINT_QUEUE();
        TestSupport::PrintQueue queue;
        RecordingMessageHandler messages;
        ThreePages doc;
        // The process number makes the title this run's own, so looking up the queue's output by
        // title cannot pick up another run's job. Title and header label must be set before
        // prepare(), which fixes the texts.
        doc.report.title = "Preview print " + QString::number(QCoreApplication::applicationPid());
        doc.report.band("header")->item<ReportLabel>("title")->text = doc.report.title;
        ReportPreview preview(doc.report.prepare());
        TestSupport::PrintQueue::acceptPrintDialog();
        click(preview, "buttonPrint");
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join('\n')));
        QCOMPARE(doc.printed, 1);
        const QStringList pdfs = queue.printed(doc.report.title, 1);
        QCOMPARE(pdfs.size(), 1);
        QCOMPARE(TestSupport::PrintQueue::pages(pdfs.first()), 3);
        const QStringList sheets =
            TestSupport::PrintQueue::text(pdfs.first()).split('\f', Qt::SkipEmptyParts);
        // The text was split at form feeds, one part to a page. value() gives an empty string
        // where a page is absent, so a short document fails the check and does not read past the
        // list.
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(sheets.value(i).contains(doc.report.title), qPrintable(sheets.value(i)));
            QVERIFY(sheets.value(i).contains(QString("Item %1").arg(i + 1)));
        }
    }

    void ownerCanPrepareAgainAfterAPrint()
    {
        RecordingPrinter printer;
        ThreePages doc;
        ReportLabel *title = doc.report.band("header")->item<ReportLabel>("title");
        // The callback is set up before the preview exists and reaches it through this pointer,
        // which must be filled before the first print. Printing "Copy 1" prepares "Copy 2" in its
        // place, and printing that leaves "Copy 3" on show, still at the third page.
        ReportPreview *shown = nullptr;
        int copy = 1;
        // As a numbered-copy layout does: the next print carries the next number.
        doc.report.afterPrint = [&] {
            title->text = QStringLiteral("Copy %1").arg(++copy);
            shown->setPreparedReport(doc.report.prepare());
        };
        title->text = "Copy 1";
        ReportPreview preview(doc.report.prepare());
        shown = &preview;
        preview.showPage(2);
        QVERIFY(preview.print());
        QVERIFY(preview.print());
        QCOMPARE(printer.jobs().at(0).pages.first().texts().first(), QStringLiteral("Copy 1"));
        QCOMPARE(printer.jobs().at(1).pages.first().texts().first(), QStringLiteral("Copy 2"));
        QCOMPARE(preview.preparedReport().pages.first().texts().first(), QStringLiteral("Copy 3"));
        QCOMPARE(preview.currentPage(), 2);
    }

    // Both outcomes make the print return false and leave afterPrint alone. They differ in the
    // message: a failure is reported once, a cancel by the user not at all.
    void failedOrCancelledPrint_data()
    {
        QTest::addColumn<PrintOutcome>("outcome");
        QTest::addColumn<int>("messages");
        QTest::newRow("failed") << PrintOutcome::Failed << 1;
        QTest::newRow("cancelled") << PrintOutcome::Cancelled << 0;
    }

    void failedOrCancelledPrint()
    {
        QFETCH(PrintOutcome, outcome);
        QFETCH(int, messages);
        RecordingMessageHandler recorder;
        RecordingPrinter printer;
        printer.answerNext(outcome);
        ThreePages doc;
        QVERIFY(!printPreparedReport(doc.report.prepare(), {QString(), false, nullptr}));
        QCOMPARE(recorder.shown().size(), messages);
        QCOMPARE(doc.printed, 0);
    }

    void previewReportShowsPreparedPagesOrTheError()
    {
        RecordingMessageHandler messages;
        ThreePages doc;
        int shown = -1;
        // previewReport() blocks in the dialog's own event loop, so the timer is started first and
        // fires inside that loop. Accepting the dialog ends it; if none is found, shown keeps its
        // -1.
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (preview) {
                shown = preview->preparedReport().pageCount();
                preview->accept();
            }
        });
        previewReport(doc.report);
        QCOMPARE(shown, 3);

        doc.report.addBand(BandType::PageFooter, "footer", 1100);
        previewReport(doc.report); // no room for the bands: an error, no preview
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
    }

    // A report that stops its own preparation (it has told the user there is
    // nothing to print) gets no empty preview and no second message.
    void previewReportShowsNothingForACancelledPreparation()
    {
        RecordingMessageHandler messages;
        ThreePages doc;
        doc.report.beforePrint = [] { return false; };
        bool shown = false;
        QTimer::singleShot(0, [&] {
            if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
                shown = true;
                preview->accept();
            }
        });
        previewReport(doc.report);
        QVERIFY(!shown);
        QVERIFY(messages.shown().isEmpty());
        // No dialog ran an event loop, so the timer may still be waiting. It is let run here while
        // the local it refers to exists; later it would write to a variable that is gone.
        QCoreApplication::processEvents();
    }
};

// Creates the QApplication that widgets need and runs the slots. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
