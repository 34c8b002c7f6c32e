#include "platform/core/messages.h"
#include "platform/gui/richtexteditor.h"
#include "platform/gui/richtextstore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QTextTable>
#include <QToolBar>

// The stored rich-text format and the editor built on it.
class TestRichText : public QObject
{
    Q_OBJECT

    // The first picture of the document, as the document resolves it.
    static QImage firstImage(QTextDocument &document)
    {
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    return document
                        .resource(QTextDocument::ImageResource,
                                  QUrl(it.fragment().charFormat().toImageFormat().name()))
                        .value<QImage>();
        return {};
    }

private Q_SLOTS:
    // Text in other scripts, character formats, a table and a picture that
    // lived only as a resource of the first document all come back.
    void storedRoundTrip()
    {
        QTextDocument source;
        QTextCursor c(&source);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("Grüße – 日本 "));
        c.insertText(QStringLiteral("bold"), bold);
        c.insertTable(2, 2);
        QImage red(4, 3, QImage::Format_RGB32);
        red.fill(Qt::red);
        source.addResource(QTextDocument::ImageResource, QUrl("local://pic"), red);
        QTextImageFormat picture;
        picture.setName("local://pic");
        c.movePosition(QTextCursor::End);
        c.insertImage(picture);

        const QByteArray stored = Platform::richTextToStored(source);
        QVERIFY(stored.startsWith(QByteArray(Platform::RichTextMarker) + '\n'));
        QVERIFY(!stored.contains("local://pic"));
        QVERIFY(stored.contains("data:image/png;base64,"));

        QTextDocument back;
        QVERIFY(Platform::richTextFromStored(stored, back));
        QVERIFY(back.toPlainText().startsWith(QStringLiteral("Grüße – 日本 bold")));
        QTextCursor at(&back);
        at.setPosition(QStringLiteral("Grüße – 日本 b").size());
        QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
        at.movePosition(QTextCursor::NextBlock);
        QVERIFY(at.currentTable());
        const QImage image = firstImage(back);
        QCOMPARE(image.size(), QSize(4, 3));
        QCOMPARE(image.pixelColor(2, 1), QColor(Qt::red));
        // Stored again, the picture is still inlined once.
        QCOMPARE(Platform::richTextToStored(back).count("data:image/png;base64,"), 1);
    }

    void otherFormatsRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi hello}");
        QTest::newRow("html") << QByteArray("<html><body>hello</body></html>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("marker only, other version") << QByteArray("RENDAK-RICHTEXT 2\n<p>x</p>");
        QTest::newRow("binary") << QByteArray("-8 1 3\0\1\2", 10);
    }

    // Another format leaves the document as it was.
    void otherFormatsRefused()
    {
        QFETCH(QByteArray, data);
        QTextDocument document;
        document.setPlainText("kept");
        QVERIFY(!Platform::richTextFromStored(data, document));
        QCOMPARE(document.toPlainText(), QString("kept"));
    }

    // The editor saves and opens its files in the stored format; a file in
    // another format is refused with the screen's text and the document stays.
    void editorFiles()
    {
        Platform::RecordingMessageHandler messages;
        QTemporaryDir dir;
        Platform::RichTextEditor editor;
        editor.setUnreadableText("Not a document of this screen.");
        QStringList changes;
        connect(&editor, &Platform::RichTextEditor::documentFileChanged, this,
                [&](const QString &name, bool isNew) {
                    changes << name + (isNew ? " new" : " opened");
                });
        editor.insertPlainText("first line\nsecond ä");
        const QString file = dir.filePath("doc.rvf");
        QVERIFY(editor.saveTo(file));
        editor.clear();
        QCOMPARE(editor.editor()->toPlainText(), QString());
        QVERIFY(editor.loadFrom(file));
        QCOMPARE(editor.editor()->toPlainText(), QString("first line\nsecond ä"));
        QCOMPARE(editor.fileName(), file);
        QVERIFY(!editor.isNewDocument());

        const QString rtf = dir.filePath("other.rtf");
        QFile out(rtf);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("{\\rtf1 other}");
        out.close();
        QVERIFY(!editor.loadFrom(rtf));
        QCOMPARE(messages.texts(), QStringList{"Not a document of this screen."});
        QCOMPARE(editor.editor()->toPlainText(), QString("first line\nsecond ä"));
        QCOMPARE(editor.fileName(), file);
        QCOMPARE(changes, (QStringList{"Untitled.rvf new", file + " opened"}));
    }

    // Plain text goes in in the "Normal" style (Arial) after any formatting
    // the document had; the named parts of the editor are there.
    void normalStyleAndParts()
    {
        Platform::RichTextEditor editor;
        QTextCharFormat big;
        big.setFontPointSize(30);
        big.setFontFamilies({"Courier"});
        editor.editor()->textCursor().insertText("x", big);
        editor.clear();
        editor.insertPlainText("body");
        QTextCursor c(editor.editor()->document());
        c.setPosition(2);
        QCOMPARE(c.charFormat().fontFamilies().toStringList().value(0), QString("Arial"));
        QCOMPARE(c.charFormat().fontPointSize(), 10.0);
        QCOMPARE(c.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

        for (const char *name : {"cmbFont", "cmbFontSize", "RVRuler1", "RichViewEdit1"})
            QVERIFY2(editor.findChild<QWidget *>(name), name);
        QStringList bars;
        for (QToolBar *bar : editor.findChildren<QToolBar *>())
            bars << bar->windowTitle();
        QCOMPARE(bars, (QStringList{"Main", "Cell Borders", "Table", "Formatting", "Font"}));
        QVERIFY(editor.editor()->tabChangesFocus());
    }

    // At the width of a 1366-pixel screen no tool button or font box hides
    // behind a tool bar's extension button.
    void toolBarsFitScreenWidth()
    {
        Platform::RichTextEditor editor;
        editor.resize(1366, 600);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        for (QToolBar *bar : editor.findChildren<QToolBar *>()) {
            for (QAction *a : bar->actions()) {
                if (a->isSeparator())
                    continue;
                QWidget *w = bar->widgetForAction(a);
                QVERIFY2(w && w->isVisible(),
                         qPrintable(bar->windowTitle() + ": " + a->text() + w->objectName()));
            }
        }
    }

    // Formatting actions act on the selection; a typed size that is not a
    // number changes nothing.
    void formattingActions()
    {
        Platform::RichTextEditor editor;
        editor.insertPlainText("one two");
        QTextCursor c = editor.editor()->textCursor();
        c.setPosition(0);
        c.setPosition(3, QTextCursor::KeepAnchor);
        editor.editor()->setTextCursor(c);
        editor.action("rvActionFontBold")->trigger();
        editor.fontSizeBox()->setEditText("14");
        QTest::keyClick(editor.fontSizeBox()->lineEdit(), Qt::Key_Return);
        editor.editor()->setTextCursor(c);
        editor.fontSizeBox()->setEditText("big");
        QTest::keyClick(editor.fontSizeBox()->lineEdit(), Qt::Key_Return);
        QTextCursor probe(editor.editor()->document());
        probe.setPosition(2);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(probe.charFormat().fontPointSize(), 14.0);
        probe.setPosition(6);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Normal));
        QCOMPARE(probe.charFormat().fontPointSize(), 10.0);

        // Rows and columns of a table grow and shrink from the caret's cell.
        QTextCursor end = editor.editor()->textCursor();
        end.movePosition(QTextCursor::End);
        QTextTable *table = end.insertTable(2, 2);
        editor.editor()->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
        editor.action("rvActionTableInsertRowsBelow")->trigger();
        editor.action("rvActionTableInsertColRight")->trigger();
        QCOMPARE(table->rows(), 3);
        QCOMPARE(table->columns(), 3);
        editor.action("rvActionTableDeleteCols")->trigger();
        QCOMPARE(table->columns(), 2);
    }
};

QTEST_MAIN(TestRichText)
#include "tst_richtext.moc"
