/*
 * Drives the large text view, the shared spelling checker behind it and the picture view by
 * simulated clicks and keys. The forms, the settings and the work folder are globals, set up once
 * over a temporary folder, so the font size and text that one test leaves in the view are what the
 * next one finds. A window that blocks its caller is handled by registering a callback with
 * whenModal before the call that opens it. Values noted in such a callback are compared after that
 * call returns.
 */
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/Help.h"
#include "platform/core/messages.h"
#include "platform/spell/spellchecker.h"
#include "platform/spell/spellhighlighter.h"
#include "services/ShowMemo.h"
#include "services/ShowPic.h"
#include "services/Spelling.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedForms.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {

// Reads the font of the display itself, so a click on a zoom button counts once it has reached the
// text on screen.
int pointSize()
{
    return frmShowMemo->MemoDisplay->font().pointSize();
}

// A syntax highlighter keeps its marks in the layout of each block and not in the document's own
// character formats, so the layouts are read. A range starts at its block's beginning: in "The
// colour of teh sky" the word "teh" is start 14, length 3. Words come in text order, repeats
// included.
QStringList underlinedWords(QTextDocument *document)
{
    QStringList words;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (const QTextLayout::FormatRange &r : b.layout()->formats()) {
            if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words << b.text().mid(r.start, r.length);
        }
    }
    return words;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and zoomButtons depends on it. The
// temporary folder is a member, so it outlasts cleanupTestCase and goes with the test object.
class TestShowMemo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Worked out anew at each call, because sharedCheckerFolders changes WorkFolder for a while.
    // WorkFolder must end in a slash, as the folder name is simply appended.
    QString personalList() const
    {
        return Platform::SpellChecker::personalWordListFile(WorkFolder + "KDictionary/");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath("dicts"));
        // The personal word list lies in this folder; spellCheckOfTheView reads it back from here.
        QVERIFY(QDir(m_dir.path()).mkpath("work/RendakV2/KDictionary"));
        QFile ini(m_dir.filePath("KAVI.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The path is written with a backslash before "dicts", while sharedCheckerFolders expects
        // it back with forward slashes and a closing one.
        ini.write(QString("[DataPaths]\nDictionaryPath=%1\\dicts\n").arg(m_dir.path()).toUtf8());
        // Closing writes out what the file object still buffers, so the settings are on disk
        // before the settings object is made.
        ini.close();
        IniFileName = ini.fileName();
        IniSettings = new CIni;
        WorkFolder = m_dir.filePath("work/RendakV2") + "/";
        frmShowMemo = new TfrmShowMemo;
        frmShowPic = new TfrmShowPic;
        frmHelp = new TfrmHelp;
        frmHelp->EnsureBuilt();
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmHelp, frmShowPic, frmShowMemo, IniSettings);
        WorkFolder.clear();
        HelpFileName.clear();
    }

    // Qt Test calls this after each test function and data row, even a failed one, so that a
    // pending window check does not run into the next.
    void cleanup() { TestSupport::drainModalChecks(); }

    // The rungs are 8, 10, 12, 14, 18 and 24 points, numbered 0 to 5. The next index stops at 5
    // and the previous one at 0. A size halfway between two rungs takes the lower: 9 goes to 8, 16
    // to 14 and 21 to 18. Sizes beyond the ends, 6 and 72, take the end rung.
    void ladder_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("previous");
        QTest::newRow("8") << 8 << 0 << 1 << 0;
        QTest::newRow("10") << 10 << 1 << 2 << 0;
        QTest::newRow("12") << 12 << 2 << 3 << 1;
        QTest::newRow("14") << 14 << 3 << 4 << 2;
        QTest::newRow("18") << 18 << 4 << 5 << 3;
        QTest::newRow("24") << 24 << 5 << 5 << 4;
        // Off the ladder (screen scaling): the nearest rung.
        QTest::newRow("9 takes 8") << 9 << 0 << 1 << 0;
        QTest::newRow("16 takes 14") << 16 << 3 << 4 << 2;
        QTest::newRow("21 takes 18") << 21 << 4 << 5 << 3;
        QTest::newRow("72 takes 24") << 72 << 5 << 5 << 4;
        QTest::newRow("6 takes 8") << 6 << 0 << 1 << 0;
    }

    void ladder()
    {
        QFETCH(int, size);
        QFETCH(int, index);
        QFETCH(int, next);
        QFETCH(int, previous);
        QCOMPARE(TfrmShowMemo::SizeToZoomIndex(size), index);
        QCOMPARE(TfrmShowMemo::NextZoomIndex(index), next);
        QCOMPARE(TfrmShowMemo::PrevZoomIndex(index), previous);
        // The way back is checked for sizes that are rungs. Size 9 gives index 0, which stands for
        // 8, so that row skips it.
        if (size == TfrmShowMemo::ZoomIndexToSize(index))
            QCOMPARE(TfrmShowMemo::SizeToZoomIndex(TfrmShowMemo::ZoomIndexToSize(index)), index);
    }

    // 12 points at first; the buttons climb and descend the ladder and stop at
    // its ends; the size stays for the next showing.
    void zoomButtons()
    {
        QCOMPARE(frmShowMemo->windowTitle(), QString("Large"));
        // Holds because no earlier test touches the buttons: ladder calls the static functions
        // alone.
        QCOMPARE(pointSize(), 12);
        QList<int> sizes;
        // Three rungs lie above 12, so the fourth click must leave the size at 24.
        for (int i = 0; i < 4; ++i) {
            QTest::mouseClick(frmShowMemo->BitBtn1, Qt::LeftButton);
            sizes << pointSize();
        }
        // Five rungs lie below 24, so the sixth click must leave the size at 8.
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(frmShowMemo->BitBtn2, Qt::LeftButton);
            sizes << pointSize();
        }
        QCOMPARE(sizes, QList<int>({14, 18, 24, 24, 18, 14, 12, 10, 8, 8}));
        QVERIFY(frmShowMemo->Highlighter->isChecking());

        // One step up from 8 gives 10, a size that is neither the first one nor an end, so a reset
        // on showing would be noticed. The two clicks after it go on from there, 10 to 12 to 14.
        QTest::mouseClick(frmShowMemo->BitBtn1, Qt::LeftButton);
        TestSupport::whenModal([](QDialog *dialog) { QCOMPARE(dialog, frmShowMemo); });
        frmShowMemo->exec();
        QCOMPARE(pointSize(), 10);
        QTest::mouseClick(frmShowMemo->BitBtn1, Qt::LeftButton);
        QTest::mouseClick(frmShowMemo->BitBtn1, Qt::LeftButton);
        QCOMPARE(pointSize(), 14);
    }

    // Leaving by the window frame or by Escape normally rejects a dialog; here both must hand the
    // text back just as Exit does.
    void editedTextComesBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("closing");
        QTest::newRow("rich edit, Exit") << "QTextEdit"
                                         << "Exit";
        QTest::newRow("rich edit, window frame") << "QTextEdit"
                                                 << "frame";
        QTest::newRow("plain edit, Escape") << "QPlainTextEdit"
                                            << "Escape";
    }

    void editedTextComesBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, closing);
        const QString original = "Line one\nline two";
        std::unique_ptr<QWidget> field;
        if (kind == "QTextEdit")
            field = std::make_unique<QTextEdit>();
        else
            field = std::make_unique<QPlainTextEdit>();
        // The two edit classes have no common base with setPlainText, so the slot is called by its
        // name.
        QMetaObject::invokeMethod(field.get(), "setPlainText", Q_ARG(QString, original));

        QString seenText, seenCaption;
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *memo = dialog->findChild<QTextEdit *>("MemoDisplay");
            seenText = memo->toPlainText();
            seenCaption = dialog->windowTitle();
            // Keys are typed at the cursor, so it must stand at the end for the words to follow
            // the original text.
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, " and three");
            if (closing == "Exit")
                QTest::mouseClick(dialog->findChild<QPushButton *>("Exit"), Qt::LeftButton);
            else if (closing == "frame")
                dialog->close();
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
            // The chosen way of closing must have worked by itself before the callback ends.
            QVERIFY(!dialog->isVisible());
        });
        ShowFieldInLargeView(field.get(), "Large View for -- Official in Charge comments.");
        QCOMPARE(seenText, original);
        QCOMPARE(seenCaption, QString("Large View for -- Official in Charge comments."));
        auto *rich = qobject_cast<QTextEdit *>(field.get());
        const QString back =
            rich ? rich->toPlainText() : qobject_cast<QPlainTextEdit *>(field.get())->toPlainText();
        QCOMPARE(back, original + " and three");
    }

    // The shared checker looks in the INI folder, then the work folder's
    // KDictionary, then the system's, keeps the user's words there, and
    // follows a new work folder.
    void sharedCheckerFolders()
    {
        Platform::SpellChecker *checker = SharedSpellChecker();
        QCOMPARE(checker, SharedSpellChecker());
        // Three folders are compared and further ones may follow, as the list is cut before the
        // check.
        QCOMPARE(checker->searchFolders().mid(0, 3),
                 QStringList({m_dir.filePath("dicts") + "/", WorkFolder + "KDictionary/",
                              "/usr/share/hunspell"}));
        QCOMPARE(checker->personalWordList(), personalList());
        // The test puts no dictionary in its own two folders, so a ready checker needs one
        // installed on the machine.
        QVERIFY2(checker->isReady(), qPrintable(checker->errorText()));

        const QString before = WorkFolder;
        // This folder is never created here; the path alone is compared. The checker is fetched
        // again after the change, since that call is where it must follow WorkFolder.
        WorkFolder = m_dir.filePath("other") + "/";
        QCOMPARE(SharedSpellChecker()->personalWordList(),
                 Platform::SpellChecker::personalWordListFile(WorkFolder + "KDictionary/"));
        WorkFolder = before;
        QCOMPARE(SharedSpellChecker()->personalWordList(), personalList());
    }

    // The spell-check button of the view finds the misspelt word; Add keeps a
    // word in the user's list in the work folder. Misspelt words are
    // underlined while typing.
    void spellCheckOfTheView()
    {
        // The file is compared whole further down, so words from an earlier run of the check must
        // not be in it.
        QFile::remove(personalList());
        frmShowMemo->MemoDisplay->setPlainText("The colour of teh sky over plonkwortz.");
        QCOMPARE(underlinedWords(frmShowMemo->MemoDisplay->document()),
                 QStringList({"teh", "plonkwortz"}));

        Platform::RecordingMessageHandler messages;
        QStringList seen;
        // The same label is read twice: after Ignore it must have moved on from "teh" to the next
        // word, which Add then stores.
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *word = dialog->findChild<QLabel *>("LabelWord");
            seen << word->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>("ButtonIgnore"), Qt::LeftButton);
            seen << word->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>("ButtonAdd"), Qt::LeftButton);
        });
        QTest::mouseClick(frmShowMemo->BitBtn11, Qt::LeftButton);
        TestSupport::drainModalChecks();
        QCOMPARE(seen, QStringList({"teh", "plonkwortz"}));
        QCOMPARE(messages.texts(), QStringList{"The spelling check is complete."});
        QFile list(personalList());
        QVERIFY(list.open(QIODevice::ReadOnly));
        // One word to a line, and the ignored "teh" is not stored.
        QCOMPARE(list.readAll(), QByteArray("plonkwortz\n"));
        // Add takes the underline away at once, while a word that was ignored keeps its own.
        QCOMPARE(underlinedWords(frmShowMemo->MemoDisplay->document()), QStringList{"teh"});
        QCOMPARE(frmShowMemo->MemoDisplay->toPlainText(),
                 QString("The colour of teh sky over plonkwortz."));
    }

    void pictureView()
    {
        QCOMPARE(frmShowPic->windowTitle(), QString("Picture"));
        QCOMPARE(frmShowPic->ExitButton->toolTip(), QString("Close Me"));
        QString shown;
        TestSupport::whenModal([&](QDialog *dialog) { shown = dialog->objectName(); });
        QTest::mouseClick(frmShowPic->cmdHelp, Qt::LeftButton);
        // The help window's name is noted in the callback, so pending checks are finished before
        // it is compared.
        TestSupport::drainModalChecks();
        QCOMPARE(HelpFileName, QString("11.TXT"));
        QCOMPARE(shown, QString("frmHelp"));

        TestSupport::whenModal([](QDialog *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>("ExitButton"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        });
        // Leaving by the exit button counts as a rejection, so callers of exec() get that result.
        QCOMPARE(frmShowPic->exec(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestShowMemo)
#include "tst_showmemo.moc"
