/*
 * Checks a spelling checker, its highlighter and its modal dialog from the outside: which
 * dictionary is chosen, which words are looked at, what a user's clicks do to a field and which
 * message follows. The helpers at the top write a tiny dictionary, drive the dialog from a timer
 * and read back text and underlines; the test class then runs them against real widgets. One
 * checker with the installed British dictionary serves several tests, so a word added to it stays
 * known to the tests that run later. Tests that need other dictionaries or a word list of their
 * own build a separate checker.
 */
#include "platform/core/messages.h"
#include "platform/spell/spellcheckdialog.h"
#include "platform/spell/spellchecker.h"
#include "platform/spell/spellhighlighter.h"
#include "tests/support/Files.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Platform;

using TestSupport::writeFile;

namespace {

const QString systemFolder = QStringLiteral("/usr/share/hunspell");

// A dictionary that knows only two made-up words.
bool writeTinyDictionary(const QString &folder, const QString &baseName)
{
    // A .dic file starts with its word count, here 2, followed by one word per line. The .aff file
    // only names the encoding, so no endings are derived from the two words.
    return writeFile(folder + '/' + baseName + ".aff", "SET UTF-8\n") &&
           writeFile(folder + '/' + baseName + ".dic", "2\nzorblax\nquuxify\n");
}

// Turns ranges back into the words they cover, so that a wrong start or length shows up as a wrong
// word in the comparison.
QStringList wordTexts(const QString &text, const QList<SpellChecker::WordRange> &ranges)
{
    QStringList words;
    for (const auto &r : ranges)
        words.append(text.mid(r.start, r.length));
    return words;
}

// The field must be one of the three kinds tried here; the last cast is taken for granted and its
// result is not tested.
QString textOf(QWidget *field)
{
    if (auto *e = qobject_cast<QTextEdit *>(field))
        return e->toPlainText();
    if (auto *e = qobject_cast<QPlainTextEdit *>(field))
        return e->toPlainText();
    return qobject_cast<QLineEdit *>(field)->text();
}

// Runs the modal check of a field and, once the dialog is up, does what the
// user does there. Returns whether the dialog showed at all.
bool runCheck(SpellChecker *checker, QWidget *field, const std::function<void(QDialog *)> &user)
{
    bool shown = false;
    QTimer timer; // dies with this call when no dialog came up
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The dialog is looked up when the timer fires because it does not exist before checkField
        // is called.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        user(dialog);
        if (dialog->isVisible()) // a test that forgot to finish must not hang
            dialog->reject();
    });
    // Must come before checkField, which blocks while the dialog is open. The zero timer fires
    // only in an event loop, here the dialog's own; when checkField returns without one, the
    // callback never runs and shown stays false.
    timer.start(0);
    SpellCheckDialog::checkField(checker, field);
    return shown;
}

void click(QDialog *dialog, const char *button)
{
    // The click is delivered at once, so the dialog has already reacted when the next statement
    // reads it. A disabled button ignores it.
    QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
}

QString shownWord(QDialog *dialog)
{
    return dialog->findChild<QLabel *>("LabelWord")->text();
}

// Reads the formats laid over each block for display, not the character formats stored in the
// document. Ranges within a block start at 0, so the block's position is added to give positions
// in the whole document.
QList<QPair<int, int>> underlined(QTextDocument *document)
{
    QList<QPair<int, int>> ranges;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
        for (const QTextLayout::FormatRange &r : b.layout()->formats()) {
            if (r.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                ranges.append({b.position() + r.start, r.length});
        }
    }
    return ranges;
}

} // namespace

// Qt Test runs the private slots in order of declaration and feeds each one the rows of the slot
// with the same name plus "_data". The folder is declared before the checker whose word list lies
// in it, so it is removed only after the checker is gone.
class TestSpell : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    SpellChecker m_english; // the system's dictionary, a personal list in m_tmp

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // A failure in initTestCase stops the whole run, so a missing dictionary is reported once
        // instead of as a string of misleading failures.
        if (!QFile::exists(systemFolder + "/en_GB.dic"))
            QFAIL("hunspell-en-gb is not installed");
        m_english.setPersonalWordList(m_tmp.filePath("english/words.adl"));
        QVERIFY(m_english.isReady());
    }

    void dictionaryChoice_data()
    {
        // An empty name means that no tiny dictionary is written for the row.
        QTest::addColumn<QString>("givenDictionary"); // base name written into the given folder
        QTest::addColumn<bool>("withSystem");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("tinyChosen");

        QTest::newRow("given folder first") << "en_GB" << true << "en_GB" << true;
        QTest::newRow("file names in any case") << "EN_GB" << true << "en_GB" << true;
        // Language outranks folder order: the given folder holds only en_US, yet en_GB from the
        // system folder wins.
        QTest::newRow("British before American") << "en_US" << true << "en_GB" << false;
        QTest::newRow("American without British") << "en_US" << false << "en_US" << true;
        QTest::newRow("system only") << "" << true << "en_GB" << false;
    }

    void dictionaryChoice()
    {
        QFETCH(QString, givenDictionary);
        QFETCH(bool, withSystem);
        QFETCH(QString, language);
        QFETCH(bool, tinyChosen);

        QTemporaryDir given;
        if (!givenDictionary.isEmpty())
            QVERIFY(writeTinyDictionary(given.path() + "/dicts", givenDictionary));
        SpellChecker checker;
        // The INI folder may be written Windows-style.
        checker.setDictionaryFolders({given.path() + "\\dicts\\", m_tmp.filePath("missing")});
        // An empty list shuts out the dictionaries installed on the machine, so the "American
        // without British" row gives the same result everywhere.
        checker.setSystemDictionaryFolders(withSystem ? QStringList{systemFolder} : QStringList{});
        QVERIFY2(checker.isReady(), qPrintable(checker.errorText()));
        QCOMPARE(checker.language(), language);
        QCOMPARE(checker.dictionaryFile().startsWith(given.path()), tinyChosen);
        // The two words tell the dictionaries apart: only the tiny one has "zorblax", and only the
        // system one has "neighbour".
        QCOMPARE(checker.check("zorblax"), tinyChosen);
        QCOMPARE(checker.check("neighbour"), !tinyChosen);
    }

    void noDictionaryIsReportedNotPassed()
    {
        SpellChecker checker;
        checker.setDictionaryFolders({m_tmp.filePath("empty")});
        checker.setSystemDictionaryFolders({});
        QVERIFY(!checker.isReady());
        QVERIFY(checker.errorText().contains(m_tmp.filePath("empty")));
        QVERIFY(checker.suggest("wrod").isEmpty());

        QTextEdit field;
        field.setPlainText("Teh wrod");
        // Attached to a checker that is not ready, the highlighter must mark nothing, rather than
        // every word.
        SpellHighlighter highlighter(&checker, field.document());
        RecordingMessageHandler messages;
        bool shown = runCheck(&checker, &field, [](QDialog *) {});
        QVERIFY(!shown);
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, MessageKind::Error);
        QCOMPARE(messages.lastText(), checker.errorText());
        QCOMPARE(field.toPlainText(), QString("Teh wrod"));
        QVERIFY(underlined(field.document()).isEmpty());
    }

    void wordsWorthChecking_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");

        QTest::newRow("punctuation") << "Hello, world." << QStringList{"Hello", "world"};
        QTest::newRow("apostrophes")
            << "don't say it’s 'quoted'" << QStringList{"don't", "say", "it’s", "quoted"};
        QTest::newRow("hyphen inside")
            << "a well-known -fact-" << QStringList{"a", "well-known", "fact"};
        // Words with digits or underscores and words all in capitals are left out, "C-2024" as a
        // whole, but the single capital "I" still counts as a word.
        QTest::newRow("codes and capitals")
            << "Case C-2024, ABC123 x_y NOSA OIC I am" << QStringList{"Case", "I", "am"};
        // Addresses are dropped whole, so no part such as "exmple" or "pathh" is reported.
        QTest::newRow("addresses") << "mail jon@exmple.com or www.exmple.org, http://x.y/pathh now"
                                   << QStringList{"mail", "or", "now"};
        QTest::newRow("accents") << "Crème brûlée\nnext line"
                                 << QStringList{"Crème", "brûlée", "next", "line"};
    }

    void wordsWorthChecking()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(wordTexts(text, SpellChecker::words(text)), words);
    }

    void checkAndSuggest()
    {
        QVERIFY(m_english.check("colour"));
        QVERIFY(m_english.check("Neighbour"));
        QVERIFY(m_english.check("it’s"));
        QVERIFY(!m_english.check("recieve"));
        QVERIFY(m_english.suggest("recieve").contains("receive"));
        const QString text = "I recieve the colour, teh end.";
        QCOMPARE(wordTexts(text, m_english.misspelt(text)), QStringList({"recieve", "teh"}));
    }

    void personalWordList()
    {
        // The folders KDictionary and sub do not exist yet; that the file can be opened further
        // down shows that adding a word creates them.
        const QString path = m_tmp.filePath("KDictionary/sub/jdoe_sp.adl");
        {
            SpellChecker checker;
            checker.setPersonalWordList(path);
            // The spy is connected before the first word is added. The second, identical add still
            // returns true but sends no signal and writes no second line.
            QSignalSpy changed(&checker, &SpellChecker::wordsChanged);
            QVERIFY(!checker.check("Rendakx"));
            QVERIFY(checker.addWord("Rendakx"));
            QVERIFY(checker.addWord("Rendakx")); // kept once
            QCOMPARE(changed.size(), 1);
            QVERIFY(checker.check("Rendakx"));
            QString error;
            // The list holds one word per line, so text with a space or a line break is refused,
            // with a reason when the caller asks for one.
            QVERIFY(!checker.addWord("two words", &error));
            QVERIFY(!error.isEmpty());
            QVERIFY(!checker.addWord("line\nbreak"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("Rendakx\n"));

        SpellChecker next; // next run
        next.setPersonalWordList(path);
        QVERIFY(next.check("Rendakx"));

        // A list that cannot be written: said so, known for this run all the same.
        SpellChecker blocked;
        blocked.setPersonalWordList(m_tmp.path()); // a folder, not a file
        QString error;
        QVERIFY(!blocked.addWord("Zedword", &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(blocked.check("Zedword"));

        QCOMPARE(SpellChecker::personalWordListFile("C:\\Temp\\KDictionary\\", "jdoe"),
                 QString("C:/Temp/KDictionary/jdoe_sp.adl"));
        // The slash in the user name becomes an underscore, so "../x" yields a file inside the
        // folder and not one above it.
        QCOMPARE(SpellChecker::personalWordListFile("/w", "../x"), QString("/w/.._x_sp.adl"));
    }

    void dialogWalksTheField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("rich text") << "QTextEdit";
        QTest::newRow("plain text") << "QPlainTextEdit";
        QTest::newRow("line") << "QLineEdit";
    }

    // Replace changes one word, Ignore passes over all its copies, Add keeps it
    // in the list; the field changes only where replaced.
    void dialogWalksTheField()
    {
        QFETCH(QString, kind);
        // Each row adds its own made-up word, since Add lasts beyond one check.
        const QString added = "plonkwort" + kind.mid(1, 1).toLower();
        const QString text = "Teh cat sat on teh mat, teh end of " + added + " and " + added + ".";
        std::unique_ptr<QWidget> field;
        if (kind == "QTextEdit")
            field = std::make_unique<QTextEdit>(text);
        else if (kind == "QPlainTextEdit")
            field = std::make_unique<QPlainTextEdit>(text);
        else
            field = std::make_unique<QLineEdit>(text);

        RecordingMessageHandler messages;
        QStringList seen;
        // Three clicks cover five wrong words. Replace changes only the first "Teh", Ignore passes
        // both copies of "teh", and Add makes both copies of the made-up word known, which ends
        // the check.
        const bool shown = runCheck(&m_english, field.get(), [&](QDialog *dialog) {
            seen << shownWord(dialog);
            dialog->findChild<QLineEdit *>("EditReplacement")->setText("The");
            click(dialog, "ButtonReplace");
            seen << shownWord(dialog);
            click(dialog, "ButtonIgnore");
            seen << shownWord(dialog);
            click(dialog, "ButtonAdd");
        });
        QVERIFY(shown);
        QCOMPARE(seen, QStringList({"Teh", "teh", added}));
        QCOMPARE(textOf(field.get()),
                 "The cat sat on teh mat, teh end of " + added + " and " + added + ".");
        QCOMPARE(messages.texts(), QStringList({"The spelling check is complete."}));
        QVERIFY(m_english.check(added));
    }

    void cancelLeavesTheFieldAlone()
    {
        QLineEdit field("Wrnog wrod");
        RecordingMessageHandler messages;
        // The replacement is typed but never applied, and a cancelled check does not announce that
        // it is complete.
        QVERIFY(runCheck(&m_english, &field, [](QDialog *dialog) {
            dialog->findChild<QLineEdit *>("EditReplacement")->setText("Wrong");
            click(dialog, "ButtonCancel");
        }));
        QCOMPARE(field.text(), QString("Wrnog wrod"));
        QVERIFY(messages.shown().isEmpty());
    }

    // Positions hold across paragraphs, and a replaced word keeps its format.
    void richTextKeepsItsFormat()
    {
        QTextEdit field;
        field.setHtml("<p>Fine <b>wrod</b> here</p><p>second paragraf</p>");
        RecordingMessageHandler messages;
        QVERIFY(runCheck(&m_english, &field, [](QDialog *dialog) {
            // The same dialog and edit box stay in use for both words, so the pointer remains
            // valid after the first Replace.
            auto *replacement = dialog->findChild<QLineEdit *>("EditReplacement");
            replacement->setText("word");
            click(dialog, "ButtonReplace");
            replacement->setText("paragraph");
            click(dialog, "ButtonReplace");
        }));
        QCOMPARE(field.toPlainText(), QString("Fine word here\nsecond paragraph"));
        QCOMPARE(field.document()->blockCount(), 2);
        QTextCursor c(field.document());
        // charFormat describes the character before the cursor. "word" starts at 5, so position 6
        // reads its "w"; "here" starts at 10, so position 12 reads its first "e".
        c.setPosition(6); // inside "word"
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        c.setPosition(12); // inside "here"
        QVERIFY(c.charFormat().fontWeight() != int(QFont::Bold));
    }

    void readOnlyFieldIsCheckedNotChanged()
    {
        QPlainTextEdit field("Teh wrod");
        field.setReadOnly(true);
        RecordingMessageHandler messages;
        // Starts as true so that the check below fails unless the callback really found the button
        // disabled.
        bool replaceEnabled = true;
        QVERIFY(runCheck(&m_english, &field, [&](QDialog *dialog) {
            replaceEnabled = dialog->findChild<QPushButton *>("ButtonReplace")->isEnabled();
            // Calls the slot by name, past the disabled button, to show that the field stays
            // unchanged even then.
            QMetaObject::invokeMethod(dialog, "replaceWord");
            click(dialog, "ButtonIgnore");
            click(dialog, "ButtonIgnore");
        }));
        QVERIFY(!replaceEnabled);
        QCOMPARE(field.toPlainText(), QString("Teh wrod"));
        QCOMPARE(messages.texts(), QStringList({"The spelling check is complete."}));
    }

    void nothingToCorrect()
    {
        QLineEdit field("All is well here.");
        RecordingMessageHandler messages;
        QVERIFY(!runCheck(&m_english, &field, [](QDialog *) {}));
        QCOMPARE(messages.texts(), QStringList({"The spelling check is complete."}));
        // A widget that holds no editable text is refused with an error. The message of the first
        // check is still recorded, hence last().
        QLabel notAField;
        QVERIFY(!SpellCheckDialog::checkField(&m_english, &notAField));
        QCOMPARE(messages.shown().last().kind, MessageKind::Error);
    }

    void underlinesWhileTyping()
    {
        // A checker and list of its own, so that adding "wrongg" does not make it a known word in
        // the shared checker.
        SpellChecker checker;
        checker.setPersonalWordList(m_tmp.filePath("typing/words.adl"));
        QTextEdit field;
        SpellHighlighter highlighter(&checker, field.document());
        field.setPlainText("This is wrongg\nand rihgt here");
        using Ranges = QList<QPair<int, int>>;
        // "wrongg" follows the 8 characters of "This is ". The second paragraph starts at 15,
        // after 14 characters and the break, and "rihgt" 4 further on, at 19.
        QCOMPARE(underlined(field.document()), Ranges({{8, 6}, {19, 5}}));
        // Only the display is marked; the text saved keeps no underline.
        QVERIFY(!field.toHtml().contains("underline"));

        // The text is not edited here: learning the word must by itself remove its underline, and
        // at once, since no events are processed in between.
        checker.addWord("wrongg");
        QCOMPARE(underlined(field.document()), Ranges({{19, 5}}));
        field.moveCursor(QTextCursor::End);
        QTest::keyClicks(&field, " speling");
        QCOMPARE(underlined(field.document()).size(), 2);

        // Switching off also clears the marks already shown, not just those of later typing.
        highlighter.setChecking(false);
        QVERIFY(underlined(field.document()).isEmpty());
    }
};

// Supplies main with the QApplication that the widgets need. The generated moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSpell)
#include "tst_spell.moc"
