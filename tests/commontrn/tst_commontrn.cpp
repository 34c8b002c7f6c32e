/*
 * Runs the shared helper routines of the program (date and digit conversion, palette, name
 * lookups, line limits, work memos, text prompts) against fixed tables of input and expected
 * output. Each `_data` slot fills the rows that the slot of the same name then runs through one at
 * a time. One fresh database and one global frmCommonTrn are made before the first test and shared
 * to the end, so rows that a test inserts stay for the tests after it. Calls that open a modal
 * dialog block, so the code that works the dialog is handed over before the call and the results
 * are compared after it.
 */
#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/Commontrn.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>
#include <functional>

using TestSupport::FreshDatabase;

namespace {

// Lines of text as the shown control lays them out itself.
int shownLines(QAbstractScrollArea *control, QTextDocument *document)
{
    // How a text wraps depends on the width the control really has, so the control is shown and
    // its pending events are handled before counting.
    control->show();
    QCoreApplication::processEvents();
    // Asking for the size makes a QTextEdit's layout finish; it otherwise lays a document out in
    // pieces, and blocks not yet reached would count too few lines.
    document->documentLayout()->documentSize();
    auto *plainLayout = qobject_cast<QPlainTextDocumentLayout *>(document->documentLayout());
    int lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // A plain text layout works out a block when it is needed, so each block is laid out here
        // before its lines are read.
        if (plainLayout)
            plainLayout->ensureBlockLayout(block);
        // A block is one typed paragraph and counts once for each line it wraps to. An empty
        // paragraph still takes a line, so "1\n2\n" gives three.
        lines += block.layout() ? block.layout()->lineCount() : 0;
    }
    return lines;
}

// Holds no line break, so where a control shows it on several lines, they all come from wrapping.
const QString longParagraph = QStringLiteral(
    "Delivery entrance at the back of the warehouse, past the second loading bay, turn left at the "
    "security gate and follow the yellow line to the reception desk of the maintenance building");

} // namespace

// The slots run in the order they are declared, between initTestCase and cleanupTestCase. They
// share m_db and the global form, so a new test must not reuse a user or region code that another
// one inserts.
class TestCommonTrn : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    void sql(const QString &text) { m_db->run(text); }

private Q_SLOTS:
    // The data wrapper is connected to the fresh database before the form is created, so the form
    // finds a working connection from its constructor on.
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);
        frmCommonTrn = new TfrmCommonTrn;
    }

    // Undoes initTestCase in reverse: the form goes while its connections still exist, and the
    // database goes last. The global is set to null so that nothing reaches the deleted form
    // through it.
    void cleanupTestCase()
    {
        delete frmCommonTrn;
        frmCommonTrn = nullptr;
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // The expected text is the same under each locale, which is the point of the rows: a German or
    // US default locale must not change the order or the separator.
    void dateToText_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        const QDateTime fifthOfMarch(QDate(2024, 3, 5), QTime(14, 30));
        QTest::newRow("afternoon, C locale") << fifthOfMarch << "C"
                                             << "2024/03/05";
        QTest::newRow("German locale") << fifthOfMarch << "de_DE"
                                       << "2024/03/05";
        QTest::newRow("US locale") << fifthOfMarch << "en_US"
                                   << "2024/03/05";
        // The year is padded to four digits, so 999 becomes 0999.
        QTest::newRow("year below 1000") << QDateTime(QDate(999, 12, 31), QTime(23, 59)) << "C"
                                         << "0999/12/31";
        // An invalid value gives an empty text and raises nothing, unlike the opposite direction
        // in textToDate.
        QTest::newRow("invalid") << QDateTime() << "C"
                                 << "";
    }

    void dateToText()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QLocale::setDefault(QLocale(locale));
        // A different format is put in the global first, so the comparison after the call shows
        // that DateToText itself sets it to yyyy/MM/dd.
        ShortDateFormat = QStringLiteral("dd.MM.yy");
        QCOMPARE(DateToText(value), expected);
        QCOMPARE(ShortDateFormat, QString("yyyy/MM/dd"));
        // The overload for a plain date must agree with the one for a date and time. In the last
        // row value.date() is invalid too, and again gives an empty text.
        QCOMPARE(DateToText(value.date()), expected);
        QLocale::setDefault(QLocale::c());
    }

    // An invalid QDate in the expected column does not mean that one is returned: it marks text
    // for which TextToDate has to raise.
    void textToDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected"); // invalid: must raise
        QTest::newRow("slashes") << "2024/03/05" << QDate(2024, 3, 5);
        QTest::newRow("dashes") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("leap day") << "2024/02/29" << QDate(2024, 2, 29);
        // What follows the ten characters of the date is ignored, so the time does no harm.
        QTest::newRow("time after the date") << "2023/12/31 14:30" << QDate(2023, 12, 31);
        QTest::newRow("thirtieth of February") << "2024/02/30" << QDate();
        QTest::newRow("29 February, no leap year") << "2023/02/29" << QDate();
        QTest::newRow("empty") << "" << QDate();
        // This is what a masked date field holds when nothing has been typed into it.
        QTest::newRow("blank mask") << "    /  /  " << QDate();
        QTest::newRow("month 13") << "2024/13/01" << QDate();
        // QDate knows no year 0, so this is refused although each part is made of digits.
        QTest::newRow("year 0") << "0000/01/01" << QDate();
        QTest::newRow("letters") << "abcd/03/05" << QDate();
        // Parts must have their full width; 3 and 5 for 03 and 05 are refused.
        QTest::newRow("short parts") << "2024/3/5" << QDate();
        // The text is ten characters long and a plain number conversion would read "+3" as 3, so
        // this row requires that each character of a part be a digit.
        QTest::newRow("signed part") << "2024/+3/05" << QDate();
    }

    void textToDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        if (expected.isValid()) {
            QCOMPARE(TextToDate(text), expected);
            return;
        }
        // The exception is caught by hand because its text is checked as well, and because a date
        // returned by mistake is then shown in the failure.
        try {
            const QDate got = TextToDate(text);
            QFAIL(qPrintable("no error, gave " + got.toString(Qt::ISODate)));
        } catch (const Platform::Error &e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains("not a valid date"), e.what());
        }
    }

    // The result is the second date minus the first and carries a sign: from 5 March to 1 March is
    // -4.
    void daysBetweenDates_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("days");
        QTest::newRow("equal") << "2024/03/05"
                               << "2024/03/05" << 0;
        QTest::newRow("four days before") << "2024/03/05"
                                          << "2024/03/01" << -4;
        // In 2024 the days after 27 February are the 28th, the 29th and 1 March, which makes 3.
        QTest::newRow("over a leap day") << "2024/02/27"
                                         << "2024/03/01" << 3;
        QTest::newRow("over a year end") << "2023/12/31"
                                         << "2024/01/01" << 1;
        // 2024 has 366 days, so its first and last day are 365 apart. The two arguments may use
        // different separators.
        QTest::newRow("mixed separators") << "2024-01-01"
                                          << "2024/12/31" << 365;
    }

    void daysBetweenDates()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, days);
        // As in dateToText, the global starts with another format so that the call can be seen to
        // replace it.
        ShortDateFormat = QStringLiteral("dd.MM.yy");
        QCOMPARE(frmCommonTrn->DaysBetweenDates(from, to), days);
        QCOMPARE(ShortDateFormat, QString("yyyy/MM/dd"));
    }

    // Both arguments are checked: the first call has a bad second date, the second call a bad
    // first one. Neither may quietly count as zero days.
    void daysBetweenDatesRaises()
    {
        QVERIFY_THROWS_EXCEPTION(Platform::Error, frmCommonTrn->DaysBetweenDates("2024/01/01", ""));
        QVERIFY_THROWS_EXCEPTION(Platform::Error,
                                 frmCommonTrn->DaysBetweenDates("2024/02/30", "2024/03/01"));
    }

    void digitsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("no digits") << "R ,."
                                   << "";
        // The no-break space, the blank and the decimal comma are dropped alike, so the last two
        // digits of 123450 are the decimals of the amount.
        QTest::newRow("amount") << QString::fromUtf8("R\u00a01 234,50") << "123450";
        // The Arabic-Indic three and the full-width five are digits to Unicode, and QChar::isDigit
        // accepts them. Just the ASCII 4 may remain.
        QTest::newRow("other scripts' digits dropped")
            << QString::fromUtf8("\u0663 4 \uff15") << "4";
    }

    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DigitsOnly(text), expected);
    }

    void paletteColor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shade");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("BLUE 1") << "BLUE" << 1 << QColor(0xBF, 0xE0, 0xFB);
        QTest::newRow("BLUE 8") << "BLUE" << 8 << QColor(0x0D, 0x71, 0xC1);
        QTest::newRow("RED 4") << "RED" << 4 << QColor(0xFE, 0x9C, 0xAF);
        QTest::newRow("RED 8") << "RED" << 8 << QColor(0xED, 0x03, 0x32);
        QTest::newRow("ORANGE 1") << "ORANGE" << 1 << QColor(0xFF, 0xEE, 0xDD);
        QTest::newRow("ORANGE 7") << "ORANGE" << 7 << QColor(0xFF, 0xA3, 0x46);
        QTest::newRow("GREEN 5") << "GREEN" << 5 << QColor(0x0C, 0xD3, 0x7E);
        // GREEN treats a shade above 8 as its 8, while BLUE 9 below gives black. The difference is
        // expected here, so a common range check for all the colours would fail this row.
        QTest::newRow("GREEN 12 is 8") << "GREEN" << 12 << QColor(0x07, 0x7C, 0x4A);
        QTest::newRow("GREEN 0") << "GREEN" << 0 << QColor(Qt::black);
        QTest::newRow("BLUE 9") << "BLUE" << 9 << QColor(Qt::black);
        QTest::newRow("RED 0") << "RED" << 0 << QColor(Qt::black);
        // Names are compared with their case; a name that does not match gives black, as an
        // unknown one does.
        QTest::newRow("lower case") << "blue" << 3 << QColor(Qt::black);
        QTest::newRow("other name") << "PURPLE" << 3 << QColor(Qt::black);
    }

    void paletteColor()
    {
        QFETCH(QString, name);
        QFETCH(int, shade);
        QFETCH(QColor, expected);
        QCOMPARE(PaletteColor(name, shade), expected);
    }

    void userDisplayName()
    {
        sql("INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1) VALUES ('ADMIN', 'Admin', 'Ann')");
        // The quotes are doubled for this statement, so the stored code is O'NEIL?. Its quote and
        // question mark would upset a lookup that pasted the code into its text or took the mark
        // for a placeholder.
        sql("INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1) VALUES ('O''NEIL?', 'O''Neil', "
            "'Pat')");
        // The display name is NAME1, a blank and SURNAME; a code that is not found gives an empty
        // text.
        QCOMPARE(UserDisplayName("O'NEIL?"), QString("Pat O'Neil"));
        QCOMPARE(UserDisplayName("ADMIN"), QString("Ann Admin"));
        QCOMPARE(UserDisplayName("NOBODY"), QString(""));
        // A code is a value, never part of the statement.
        QCOMPARE(UserDisplayName("x' OR '1'='1"), QString(""));
    }

    void splitRegionDescription_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("fits") << "SHORT" << 20 << "Northern Cape"
                              << "";
        // The description has exactly 20 characters, so nothing is split off.
        QTest::newRow("exactly the width") << "EXACT" << 20 << "Western Cape Region1"
                                           << "";
        // The twentieth character is the blank after "Metro". It still belongs to the first line,
        // which keeps it at its end, and "Central" starts the second.
        QTest::newRow("blank at the width") << "BLANK20" << 20 << "Gauteng North Metro "
                                            << "Central";
        // With no blank to split at, the text is cut hard after 20 of its 25 letters.
        QTest::newRow("no blank") << "NOBLANK" << 20 << "ABCDEFGHIJKLMNOPQRST"
                                  << "UVWXY";
        // The last blank within the first 20 characters is the nineteenth, after "Coast". The rest
        // is cut to the width as well: "and Border Districts" is exactly 20 characters, so
        // "Extended" is lost.
        QTest::newRow("last blank wins, rest dropped") << "LONG" << 20 << "Eastern Cape Coast "
                                                       << "and Border Districts";
        QTest::newRow("code with quote") << "O'R?" << 10 << "Orange "
                                         << "River";
        // An unknown code must empty both lines, not leave them as they were.
        QTest::newRow("unknown code") << "NONE" << 20 << ""
                                      << "";
    }

    void splitRegionDescription()
    {
        QFETCH(QString, code);
        QFETCH(int, width);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // This slot runs once for each data row, but the regions may be inserted only once; the
        // static flag carries that over from row to row.
        static bool filled = false;
        if (!filled) {
            // The zones table may not be part of db/ yet.
            sql("CREATE TABLE IF NOT EXISTS M_REGION (REGIONCODE VARCHAR(20), REGIONDESC "
                "VARCHAR(100), "
                "REGIONMANAGER VARCHAR(20), EXTRA VARCHAR(20))");
            sql("INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('SHORT', 'Northern Cape')");
            sql("INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('EXACT', 'Western Cape "
                "Region1')");
            sql("INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('BLANK20', 'Gauteng North "
                "Metro Central')");
            sql("INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('NOBLANK', "
                "'ABCDEFGHIJKLMNOPQRSTUVWXY')");
            sql("INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('LONG', "
                "'Eastern Cape Coast and Border Districts Extended')");
            sql("INSERT INTO M_REGION (REGIONCODE, REGIONDESC) VALUES ('O''R?', 'Orange River')");
            filled = true;
        }
        // Both lines start with old text, so a line that the call does not set shows up as
        // "stale".
        QString firstLine = "stale";
        QString secondLine = "stale";
        frmCommonTrn->SplitRegionDescription(code, width, firstLine, secondLine);
        QCOMPARE(firstLine, first);
        QCOMPARE(secondLine, second);
    }

    // The column cut says whether the text has to be shortened. Each text is tried in a plain and
    // in a rich control, which lay their text out in different ways.
    void fiveLines_data()
    {
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        for (const bool rich : {false, true}) {
            const char *kind = rich ? "rich" : "plain";
            QTest::addRow("%s: empty", kind) << rich << "" << false;
            QTest::addRow("%s: exactly 5 lines", kind) << rich << "1\n2\n3\n4\n5" << false;
            // The closing break opens an empty sixth line in the layout, yet the text is accepted
            // as it is.
            QTest::addRow("%s: 5 lines and a line break", kind) << rich << "1\n2\n3\n4\n5\n"
                                                                << false;
            QTest::addRow("%s: 6 lines", kind) << rich << "1\n2\n3\n4\n5\n6" << true;
            // Not one line break is typed here, so the limit has to count the lines as they are
            // shown.
            QTest::addRow("%s: one paragraph wrapping past 5", kind)
                << rich << longParagraph << true;
            QTest::addRow("%s: wrapped and typed lines", kind)
                << rich << "Unit 4\n" + longParagraph << true;
        }
    }

    void fiveLines()
    {
        QFETCH(bool, rich);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        Platform::RecordingMessageHandler messages;
        QPlainTextEdit plain;
        QTextEdit richEdit;
        // The two controls share this base class; the cast gives both branches of the conditional
        // the same type.
        QAbstractScrollArea *control =
            rich ? static_cast<QAbstractScrollArea *>(&richEdit) : &plain;
        QTextDocument *document = rich ? richEdit.document() : plain.document();
        control->setFixedSize(160, 400); // tall enough for no scroll bar
        rich ? richEdit.setPlainText(text) : plain.setPlainText(text);
        // Taken before the limit is applied, while the control still shows the full text.
        const int before = shownLines(control, document);
        // Checks the data row itself: the text must really take more than 5 lines where a cut is
        // expected. The one exception is the row with a closing break, which shows 6 lines and is
        // not cut.
        QCOMPARE(before > 5, cut || text.endsWith('\n'));

        const QString result =
            rich ? LimitRichEditToFiveLines(&richEdit) : LimitMemoToFiveLines(&plain);
        // The returned text and the text left in the control must be the same.
        QCOMPARE(result, document->toPlainText());
        // Text within the limit stays untouched and the user is told nothing.
        if (!cut) {
            QCOMPARE(result, text);
            QVERIFY(messages.shown().isEmpty());
            return;
        }
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, Platform::MessageKind::Information);
        QCOMPARE(messages.shown().first().buttons, int(Platform::Ok));
        QCOMPARE(messages.lastText(), QString("Only 5 Lines will be Accepted."));
        // What is kept is the start of what was typed, filling the 5 lines.
        QVERIFY2(text.startsWith(result), qPrintable(result));
        // The lines are counted again with the control's own layout: exactly 5 must be left, so
        // cutting too much fails just as cutting too little does.
        QCOMPARE(shownLines(control, document), 5);
        // Where the cut falls at a wrap, the blank at the end of the line goes too.
        QVERIFY(!result.endsWith(' '));
        // Running it again changes nothing.
        const QString again =
            rich ? LimitRichEditToFiveLines(&richEdit) : LimitMemoToFiveLines(&plain);
        QCOMPARE(again, result);
        QCOMPARE(messages.shown().size(), 1);
    }

    void fiveLinesBeforeShown()
    {
        // A control on a form not yet shown wraps as it will once it is.
        Platform::RecordingMessageHandler messages;
        // The form is not shown, so its memo has had no chance to wrap its text by being
        // displayed.
        QWidget form;
        auto *hidden = new QPlainTextEdit(&form);
        hidden->setFixedSize(160, 400);
        hidden->setPlainText(longParagraph);
        QPlainTextEdit shown;
        shown.setFixedSize(160, 400);
        shown.setPlainText(longParagraph);
        // Called for showing the control and laying out its text; the count is not needed.
        shownLines(&shown, shown.document());
        QCOMPARE(LimitMemoToFiveLines(hidden), LimitMemoToFiveLines(&shown));
        // Without this, two memos that both kept the full text would pass the comparison above.
        QVERIFY(hidden->toPlainText().size() < longParagraph.size());
    }

    void fiveLinesKeepsFormatting()
    {
        Platform::RecordingMessageHandler messages;
        QTextEdit edit;
        edit.setFixedSize(200, 400);
        edit.setHtml("<p><b>Bold</b> street</p><p>2</p><p>3</p><p>4</p><p>5</p><p>6</p>");
        QCOMPARE(LimitRichEditToFiveLines(&edit), QString("Bold street\n2\n3\n4\n5"));
        QTextCursor cursor(edit.document());
        // A cursor reports the format of the character before it, so position 2 reads the "o" of
        // "Bold". Cutting by setting the text anew as plain text would lose the bold.
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        // A null memo is accepted and gives an empty text.
        QVERIFY(LimitMemoToFiveLines(nullptr).isEmpty());
    }

    void workMemos()
    {
        // The memos are looked up by object name, and their widths decide where text wraps:
        // workMemoWrapsWords measures its lines against the same 561, 275 and 169 pixels.
        const struct
        {
            const char *name;
            int width;
            bool hidden;
        } memos[] = {{"MemoForEmail", 554, true},
                     {"Memo1", 561, true},
                     {"Memo2", 275, true},
                     {"Memo3", 169, true},
                     {"MemoSecureDocs", 713, false}};
        for (const auto &m : memos) {
            auto *memo = frmCommonTrn->findChild<QPlainTextEdit *>(m.name);
            QVERIFY2(memo, m.name);
            QCOMPARE(memo->width(), m.width);
            QCOMPARE(memo->isHidden(), m.hidden);
        }
        QCOMPARE(frmCommonTrn->Memo1, frmCommonTrn->findChild<QPlainTextEdit *>("Memo1"));
        // QFontInfo tells which font is really used. On a machine without this font another would
        // be substituted, and the text would wrap elsewhere.
        QCOMPARE(QFontInfo(WorkMemoFont()).family(), QString("Liberation Sans"));
    }

    // The height is 16 for each line, with minLines as the lower bound: 5 lines make 80 and 7 make
    // 112.
    void setWorkMemoText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("memoNo");
        QTest::addColumn<int>("minLines");
        QTest::addColumn<int>("height");
        QTest::newRow("empty, at least 5") << "" << 1 << 5 << 80;
        QTest::newRow("empty, no minimum") << "" << 2 << 0 << 0;
        QTest::newRow("7 lines") << "a\nb\nc\nd\ne\nf\ng" << 1 << 5 << 112;
        // A closing line break does not start another line, so this is still 7 lines and 112.
        QTest::newRow("7 lines with a closing break") << "a\nb\nc\nd\ne\nf\ng\n" << 3 << 5 << 112;
        // A carriage return and line feed count as one break, and the blank line in the middle
        // counts: "a", "" and "b" make 3 lines, or 48.
        QTest::newRow("Windows line ends") << "a\r\n\r\nb\r\n" << 2 << 0 << 48;
        QTest::newRow("3 lines, at least 5") << "a\nb\nc" << 3 << 5 << 80;
        // There are three work memos to count in. For another number no line is counted and the
        // minimum alone gives the height: 2 lines, or 32.
        QTest::newRow("memo 4 counts nothing") << "a\nb\nc\nd\ne\nf\ng" << 4 << 2 << 32;
        QTest::newRow("memo 0 counts nothing") << "a\nb" << 0 << 0 << 0;
    }

    void setWorkMemoText()
    {
        QFETCH(QString, text);
        QFETCH(int, memoNo);
        QFETCH(int, minLines);
        QFETCH(int, height);
        QCOMPARE(frmCommonTrn->SetWorkMemoText(text, memoNo, minLines), height);
    }

    void workMemoWrapsWords_data()
    {
        QTest::addColumn<int>("memoNo");
        QTest::addColumn<int>("width");
        QTest::newRow("memo 1") << 1 << 561;
        QTest::newRow("memo 2") << 2 << 275;
        QTest::newRow("memo 3") << 3 << 169;
    }

    void workMemoWrapsWords()
    {
        QFETCH(int, memoNo);
        QFETCH(int, width);
        // The run of 40 X has no blank to wrap at. In a memo narrower than the run it has to be
        // broken inside, which the checks below allow for.
        const QString text =
            longParagraph + ". " + longParagraph + " Reference " + QString(40, 'X') + " end.";
        // The minimum is 1, so it adds nothing and the height can be compared with the number of
        // lines.
        const int height = frmCommonTrn->SetWorkMemoText(text, memoNo, 1);
        QStringList lines;
        frmCommonTrn->CopyWorkMemoToReport(lines, memoNo);
        QCOMPARE(lines, frmCommonTrn->WorkMemoLines(memoNo));
        QCOMPARE(height, int(lines.size()) * 16);
        QVERIFY(lines.size() > 2);

        const QFontMetrics fm(WorkMemoFont());
        QString joined;
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines.at(i);
            QVERIFY2(fm.horizontalAdvance(line) <= width, qPrintable(line));
            QVERIFY2(!line.startsWith(' ') && !line.endsWith(' '), qPrintable(line));
            if (i + 1 < lines.size()) {
                // Words are kept whole: the next line's first word did not fit.
                const QString next = lines.at(i + 1).section(' ', 0, 0);
                // Two neighbouring lines that end and begin with X are pieces of the broken run.
                // No blank stood between them, so the test for a whole word does not apply.
                if (!(line.endsWith('X') && next.startsWith('X')))
                    QVERIFY2(fm.horizontalAdvance(line + ' ' + next) > width,
                             qPrintable(line + " | " + next));
            }
            joined += line;
            // Puts back the blank that each wrap took away, except inside the run of X. If the
            // result equals the text, wrapping has lost, added and moved nothing.
            if (i + 1 < lines.size() && !(line.endsWith('X') && lines.at(i + 1).startsWith('X')))
                joined += ' ';
        }
        QCOMPARE(joined, text);
    }

    void copyWorkMemoToReport()
    {
        frmCommonTrn->SetWorkMemoText("first\nsecond", 2, 5);
        // The minimum of 5 raises the height alone; the two lines copied below are not padded to
        // five.
        QStringList lines{"stale"};
        frmCommonTrn->CopyWorkMemoToReport(lines, 2);
        QCOMPARE(lines, QStringList({"first", "second"}));
        // The list is replaced and not added to, so a memo number that does not exist leaves it
        // empty.
        frmCommonTrn->CopyWorkMemoToReport(lines, 4);
        QVERIFY(lines.isEmpty());
    }

    void inputQuery_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("close"); // "OK", "Cancel", "Enter", "Escape" or "window"
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("value");
        QTest::newRow("OK") << "Site plan" << 50 << "OK" << true << "Site plan";
        QTest::newRow("Enter presses OK") << "Site plan" << 50 << "Enter" << true << "Site plan";
        // The field stops taking characters at the limit: of 60 typed, the first 50 stay.
        QTest::newRow("typed past the limit")
            << QString(60, 'a') << 50 << "OK" << true << QString(50, 'a');
        QTest::newRow("limit 0 is no limit")
            << QString(60, 'a') << 0 << "OK" << true << QString(60, 'a');
        // Cancel, Escape and closing the window must act alike: the result is false and the
        // caller's text keeps "preset".
        QTest::newRow("Cancel") << "Site plan" << 50 << "Cancel" << false << "preset";
        QTest::newRow("Escape") << "Site plan" << 50 << "Escape" << false << "preset";
        QTest::newRow("window closed") << "Site plan" << 50 << "window" << false << "preset";
    }

    void inputQuery()
    {
        QFETCH(QString, typed);
        QFETCH(int, maxLength);
        QFETCH(QString, close);
        QFETCH(bool, result);
        QFETCH(QString, value);
        QString seenTitle, seenSelection;
        // Has to be set up before InputQueryMaxLength, which does not return until the dialog is
        // closed. What the dialog showed is kept in variables outside, since a failed comparison
        // in the callback would end just the callback.
        TestSupport::whenModal([&](QDialog *dialog) {
            seenTitle = dialog->windowTitle();
            auto *edit = dialog->findChild<QLineEdit *>("Edit");
            if (!edit)
                return;
            seenSelection = edit->selectedText();
            QTest::keyClicks(edit, typed); // replaces the selected preset
            if (close == "OK" || close == "Cancel")
                QTest::mouseClick(dialog->findChild<QPushButton *>(close), Qt::LeftButton);
            else if (close == "Enter")
                QTest::keyClick(edit, Qt::Key_Return);
            else if (close == "Escape")
                QTest::keyClick(edit, Qt::Key_Escape);
            else
                dialog->close();
        });
        QString text = "preset";
        QCOMPARE(InputQueryMaxLength("File Description", "Please enter File Description", text,
                                     maxLength),
                 result);
        QCOMPARE(seenTitle, QString("File Description"));
        // The whole preset is selected when the dialog opens, which is why the first typed key
        // replaces it.
        QCOMPARE(seenSelection, QString("preset"));
        QCOMPARE(text, value);
    }

    void inputQueryLayout()
    {
        QRect prompt, edit, ok, cancel;
        QSize client;
        QString promptText;
        int unitX = 0, unitY = 0;
        TestSupport::whenModal([&](QDialog *dialog) {
            const QFontMetrics fm(dialog->font());
            // The average width of the 52 letters is the horizontal base unit of the dialog's
            // font. Together with the font's height it lets the layout be checked whatever font
            // the machine has.
            unitX =
                fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52;
            unitY = fm.height();
            if (auto *w = dialog->findChild<QLabel *>("Prompt")) {
                prompt = w->geometry();
                promptText = w->text();
            }
            if (auto *w = dialog->findChild<QLineEdit *>("Edit"))
                edit = w->geometry();
            if (auto *w = dialog->findChild<QPushButton *>("OK"))
                ok = w->geometry();
            if (auto *w = dialog->findChild<QPushButton *>("Cancel"))
                cancel = w->geometry();
            client = dialog->size();
        });
        const QString longPrompt =
            "Please enter a description of the file that tells the investigators what it holds";
        QString value;
        // Nothing is entered or pressed in the callback, and the call has to come back as not
        // accepted.
        QVERIFY(!InputQueryMaxLength("Caption", longPrompt, value, 50));
        QVERIFY(unitX > 0 && unitY > 0);
        // Positions are given in quarters of the letter width and eighths of the font height. With
        // a unit of 8 by 16 pixels, across(50) is 100 and down(14) is 28.
        const auto across = [&](int n) { return qRound(n * unitX / 4.0); };
        const auto down = [&](int n) { return qRound(n * unitY / 8.0); };
        QCOMPARE(promptText, longPrompt);
        QCOMPARE(prompt.topLeft(), QPoint(across(8), down(8)));
        QVERIFY(prompt.width() <= across(164));
        QVERIFY2(prompt.height() >= 2 * unitY, "a long prompt wraps");
        // QRect::bottom() is the last row inside the rectangle, so one is added to reach the first
        // row below it. The gaps of 5, 15 and 13 are plain pixels and do not grow with the font.
        QCOMPARE(edit, QRect(across(8), prompt.bottom() + 1 + 5, across(164), edit.height()));
        QCOMPARE(ok, QRect(across(38), edit.bottom() + 1 + 15, across(50), down(14)));
        // OK runs from 38 to 88 and Cancel from 92 to 142. In a width of 180 that leaves 38 on
        // either side, so the pair stands centred.
        QCOMPARE(cancel, QRect(across(92), ok.top(), across(50), down(14)));
        QCOMPARE(client, QSize(across(180), ok.bottom() + 1 + 13));
    }

    void askText_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("value");
        QTest::newRow("OK") << true << "Quote.pdf";
        QTest::newRow("Cancel leaves the default") << false << "Default";
    }

    void askText()
    {
        QFETCH(bool, accept);
        QFETCH(QString, value);
        QString preset;
        int maxLength = 0;
        TestSupport::whenModal([&](QDialog *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>("Edit");
            if (!edit)
                return;
            preset = edit->text();
            maxLength = edit->maxLength();
            edit->setText("Quote.pdf");
            accept ? dialog->accept() : dialog->reject();
        });
        // The old content must be gone even after Cancel: the text then holds the default passed
        // in, not what the caller had in it before.
        QString text = "left over from before";
        frmCommonTrn->AskText("File Description", "Please enter File Description", "Default", 50,
                              text);
        QCOMPARE(preset, QString("Default"));
        QCOMPARE(maxLength, 50);
        QCOMPARE(text, value);
    }
};

QTEST_MAIN(TestCommonTrn)
#include "tst_commontrn.moc"
