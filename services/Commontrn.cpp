/*
 * Turns dates into fixed-form text and back, picks shades from colour tables, looks up user and
 * region texts, wraps text to a pixel width, cuts edit controls to five lines and asks for a text
 * in a small dialog. The form at the end builds on these: its numbered memos supply the font and
 * width at which a text is wrapped, and the wrapped lines give both a height and the lines of a
 * report. The user and region lookups both run on query 2, so each closes whatever result the
 * other, or a caller, still has open there.
 */
#include "services/Commontrn.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/colours.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>
#include <memory>

TfrmCommonTrn *frmCommonTrn = nullptr;

// ---------------------------------------------------------------------------
// Dates and digits

QString DateToText(const QDate &value)
{
    SetShortDateFormatYMD();
    QString text = FormatShortDate(value);
    // The separator is fixed whatever the format or locale supplied.
    if (text.size() >= 8) {
        // Indexes 4 and 7 lie between year, month and day: "2024-03-05" becomes "2024/03/05". A
        // text of fewer than 8 characters has no index 7 and is returned as formatted.
        text[4] = QLatin1Char('/');
        text[7] = QLatin1Char('/');
    }
    return text;
}

QString DateToText(const QDateTime &value)
{
    return DateToText(value.date());
}

namespace {

// A part of a date text as a whole number; -1 when it is not one.
int datePart(const QString &text, int from, int length)
{
    // mid() returns less than length when the text runs out, so a missing part arrives here empty
    // and gives -1, while a shortened one is still read: "2024/3" has month 3 and no day.
    const QString part = text.mid(from, length);
    if (part.isEmpty())
        return -1;
    int number = 0;
    for (const QChar c : part) {
        // Only the digits 0 to 9 pass; a blank, a sign or a separator makes the whole part -1, so
        // "2024/3/05" fails on its month part "3/".
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        number = number * 10 + (c.unicode() - '0');
    }
    return number;
}

} // namespace

// Reads by position only: characters 0-3, 5-6 and 8-9. The separators are not checked and whatever
// follows the day is ignored, so "2024-03-05 10:30" gives 5 March 2024. A text that is no real
// date, an empty one included, throws Platform::Error, so callers never get an invalid date.
QDate TextToDate(const QString &text)
{
    const int year = datePart(text, 0, 4);
    const int month = datePart(text, 5, 2);
    const int day = datePart(text, 8, 2);
    // The year needs its own check because QDate accepts negative years, and datePart's -1 would
    // otherwise count as one. Month 0 or 30 February pass here and are caught by isValid().
    const QDate date = (year > 0 && month >= 0 && day >= 0) ? QDate(year, month, day) : QDate();
    if (!date.isValid())
        throw Platform::Error(QStringLiteral("'%1' is not a valid date.").arg(text));
    return date;
}

// Keeps the digits in their order and drops the rest: "12-34 a5" gives "12345". Digits of other
// scripts are dropped too, and a text without digits gives an empty result.
QString DigitsOnly(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

// ---------------------------------------------------------------------------
// Palette

QColor PaletteColor(const QString &colourName, int shade)
{
    // Shades count from 1, so shade 1 is entry 0 and shade 8 is entry 7 of each table.
    static const QRgb blue[8] = {0xBFE0FB, 0x9BCEF9, 0x80C1F7, 0x5BAFF4,
                                 0x3CA0F2, 0x2093F0, 0x0F81DD, 0x0D71C1};
    static const QRgb red[8] = {0xFFDDE3, 0xFECDD7, 0xFEBCC9, 0xFE9CAF,
                                0xFD7994, 0xFD5577, 0xFC3860, 0xED0332};
    static const QRgb orange[8] = {0xFFEEDD, 0xFFE6CC, 0xFFDCB9, 0xFFCD9B,
                                   0xFFC184, 0xFFB56A, 0xFFA346, 0xFF8F20};
    static const QRgb green[8] = {0xBEFCE1, 0x85F8C7, 0x4AF4AC, 0x0EEF8F,
                                  0x0CD37E, 0x0CC275, 0x0A9E60, 0x077C4A};

    // The name must match exactly, capitals included; any other name leaves the table null and
    // ends in black.
    const QRgb *table = nullptr;
    if (colourName == QLatin1String("BLUE"))
        table = blue;
    else if (colourName == QLatin1String("RED"))
        table = red;
    else if (colourName == QLatin1String("ORANGE"))
        table = orange;
    else if (colourName == QLatin1String("GREEN")) {
        table = green;
        // Only GREEN is capped at the top: GREEN 9 gives shade 8, while BLUE 9 falls to black
        // below. A shade under 1 is black for all four.
        shade = qMin(shade, 8);
    }
    if (!table || shade < 1 || shade > 8)
        return QColor(Qt::black);
    return QColor(table[shade - 1]);
}

// ---------------------------------------------------------------------------
// User names

QString UserDisplayName(const QString &userId)
{
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    // The columns come in the order the table or view defines, so a change to the order of
    // K_USER_V4 changes which values make up the name.
    q.SetSQLText(QStringLiteral("SELECT * FROM K_USER_V4 WHERE THEUSERID = ? "));
    q.PrepareParams();
    q.BindString(1, userId);
    q.Execute();
    if (!q.Fetch())
        return QString(QLatin1String(""));
    // Read by position: 5 is NAME1, 4 is SURNAME.
    return q.ColumnString(5) + QLatin1Char(' ') + q.ColumnString(4);
}

// ---------------------------------------------------------------------------
// Line wrapping

QFont WorkMemoFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels rather than points keeps the letters the same against the memos' pixel
    // widths whatever the screen's resolution.
    font.setPixelSize(11);
    return font;
}

QStringList WrapTextLines(const QString &text, const QFont &font, int width)
{
    QString plain = text;
    // Pairs are replaced before single carriage returns; the other way round, each "\r\n" would
    // become two line breaks.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QStringList lines;
    // An empty text has no lines at all. Past this point at least one line is appended, which the
    // lines.last() at the end relies on.
    if (plain.isEmpty())
        return lines;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList paragraphs = plain.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            // Blank lines inside the text are kept: "a\n\nb" gives "a", "" and "b". Only one
            // closing empty line is removed at the end, so "a\n\n" still gives "a" and "".
            lines.append(QString(QLatin1String("")));
            continue;
        }
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The line takes its share of the text only when its width is set, so start and length
            // are read after this. A width of zero or less is raised to 1.
            line.setLineWidth(qMax(width, 1));
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // The blank at a wrap belongs to neither line.
            if (line.textStart() + line.textLength() < paragraph.size()) {
                while (part.endsWith(QLatin1Char(' ')))
                    part.chop(1);
            }
            lines.append(part);
        }
        layout.endLayout();
    }
    // A closing line break does not open a line of its own.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// ---------------------------------------------------------------------------
// The five-line limit

namespace {

// The width a control wraps its text at, or -1 when it does not wrap.
qreal controlWrapWidth(QAbstractScrollArea *area, bool wraps)
{
    // A text width of -1 tells QTextDocument not to wrap, so only the line breaks in the text
    // count.
    if (!wraps)
        return -1;
    // Until the control is shown its viewport has not been placed; it will
    // get the inside of the frame less a fixed scroll bar.
    if (area->isVisible() && !area->testAttribute(Qt::WA_PendingResizeEvent))
        return area->viewport()->width();
    int width = area->contentsRect().width();
    if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width -= area->verticalScrollBar()->sizeHint().width();
    return qMax(width, 1);
}

// Counts the lines a document shows at textWidth and finds where the text
// must end to keep only the first maxLines of them (-1 when it fits).
struct LineCut
{
    // The lines of the whole document, not just of the part that is kept.
    int lines = 0;
    int cutAt = -1;
};

LineCut findLineCut(const QTextDocument *document, qreal textWidth, int maxLines)
{
    // A copy is laid out, so the control's own layout is left as it is and a
    // control that has not been shown yet is measured all the same.
    std::unique_ptr<QTextDocument> copy(document->clone());
    copy->setTextWidth(textWidth);
    copy->documentLayout()->documentSize(); // lays the whole document out

    LineCut cut;
    QTextBlock last;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        last = block;
        const QTextLayout *layout = block.layout();
        const int count = layout ? layout->lineCount() : 0;
        for (int i = 0; i < count; ++i) {
            // The walk goes on past the limit, because only the total shows whether the cut is
            // needed. For seven lines and a limit of five, the place is noted at the fifth and the
            // count still runs to seven.
            if (++cut.lines != maxLines)
                continue;
            const QTextLine line = layout->lineAt(i);
            if (i + 1 < count) {
                // Cut at a wrap: drop the blank the line was wrapped at too.
                int end = line.textStart() + line.textLength();
                const QString text = block.text();
                while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
                    --end;
                // Line positions are relative to their block, so the block's own position is added
                // to get one in the document.
                cut.cutAt = block.position() + end;
            } else {
                // The block's length includes its closing break, so one less puts the cut before
                // that break: of six one-line paragraphs, the fifth keeps its text but loses the
                // break after it.
                cut.cutAt = block.position() + block.length() - 1;
            }
        }
    }
    // An empty last line (text ending in a line break) is not counted.
    if (last.isValid() && last.length() <= 1 && cut.lines > 0)
        --cut.lines;
    // Five lines and a closing break count six, then five after the step above, so the place noted
    // at the fifth line is dropped and the text keeps its break.
    if (cut.lines <= maxLines)
        cut.cutAt = -1;
    return cut;
}

// Keeps the first five lines of a document; true when it cut anything.
bool limitToFiveLines(QTextDocument *document, qreal textWidth)
{
    const LineCut cut = findLineCut(document, textWidth, 5);
    if (cut.cutAt < 0)
        return false;
    Platform::showMessage(Platform::MessageKind::Information, QStringLiteral("Information"),
                          QStringLiteral("Only 5 Lines will be Accepted."), Platform::Ok);
    // Cut with a cursor, so formatting and undo survive.
    QTextCursor cursor(document);
    cursor.setPosition(cut.cutAt);
    // Everything from the cut to the end is selected and removed in one go.
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

} // namespace

// Shortens the control itself, not just the returned text. A null control gives an empty text.
QString LimitMemoToFiveLines(QPlainTextEdit *memo)
{
    if (!memo)
        return QString(QLatin1String(""));
    limitToFiveLines(memo->document(),
                     controlWrapWidth(memo, memo->lineWrapMode() != QPlainTextEdit::NoWrap));
    return memo->toPlainText();
}

QString LimitRichEditToFiveLines(QTextEdit *edit)
{
    if (!edit)
        return QString(QLatin1String(""));
    qreal width = -1;
    switch (edit->lineWrapMode()) {
    case QTextEdit::NoWrap:
        break;
    case QTextEdit::WidgetWidth:
        width = controlWrapWidth(edit, true);
        break;
    case QTextEdit::FixedPixelWidth:
        width = edit->lineWrapColumnOrWidth();
        break;
    case QTextEdit::FixedColumnWidth:
        // The column count is turned into pixels by the average letter width, with the margin
        // added on both sides because a document's text width includes it: 40 columns of 6 pixels
        // with a margin of 4 give 248.
        width = edit->lineWrapColumnOrWidth() *
                    QFontMetricsF(edit->document()->defaultFont()).averageCharWidth() +
                2 * edit->document()->documentMargin();
        break;
    }
    limitToFiveLines(edit->document(), width);
    return edit->toPlainText();
}

// ---------------------------------------------------------------------------
// Text prompt

bool InputQueryMaxLength(const QString &caption, const QString &prompt, QString &value,
                         int maxLength)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputQueryMaxLength"));
    dialog.setWindowTitle(caption);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Dialog units: a quarter of the average letter width across, an eighth
    // of the letter height down.
    const QFontMetrics fm(dialog.font());
    const int unitX = fm.horizontalAdvance(
                          QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                      52;
    const int unitY = fm.height();
    // With an average letter 6 pixels wide, across(8) is 12 and across(164) is 246.
    const auto across = [unitX](int n) { return qRound(n * unitX / 4.0); };
    const auto down = [unitY](int n) { return qRound(n * unitY / 8.0); };

    auto *label = new QLabel(prompt, &dialog);
    label->setObjectName(QStringLiteral("Prompt"));
    label->setWordWrap(true);
    const int labelWidth =
        qMin(fm.horizontalAdvance(prompt) + 2 * label->margin() + 1, across(164));
    label->setGeometry(across(8), down(8), qMax(labelWidth, 1),
                       label->heightForWidth(qMax(labelWidth, 1)));
    // The edit is placed from the label's bottom edge, so a label without a height still gets the
    // room of one line.
    if (label->height() <= 0)
        label->resize(label->width(), fm.height());

    auto *edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("Edit"));
    // A limit of 0 has always meant "no limit".
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // Set after the maximum length, so a longer starting value is cut as well: with a limit of 5,
    // "ABCDEFG" is shown, and returned on OK, as "ABCDE".
    edit->setText(value);
    edit->selectAll();
    // QRect::bottom() is the last row inside the rectangle, hence the 1 before the gap of 5
    // pixels.
    edit->setGeometry(across(8), label->geometry().bottom() + 1 + 5, across(164),
                      edit->sizeHint().height());

    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("OK"));
    ok->setDefault(true);
    ok->setGeometry(across(38), buttonTop, across(50), down(14));
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto *cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // Without this, Cancel would become the default button when it gets the focus; Enter in the
    // edit belongs to OK.
    cancel->setAutoDefault(false);
    cancel->setGeometry(across(92), buttonTop, across(50), down(14));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    // The width of 180 units is the edit's 164 with a margin of 8 on either side.
    dialog.setFixedSize(across(180), buttonTop + down(14) + 13);
    if (const QScreen *screen = dialog.screen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    edit->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Written on OK only; after Cancel or closing the dialog, value is as the caller passed it.
    value = edit->text();
    return true;
}

// ---------------------------------------------------------------------------
// The form

namespace {

QPlainTextEdit *makeMemo(QWidget *parent, const QString &name, int width, bool visible)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setTabChangesFocus(true);
    memo->setFont(WorkMemoFont());
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // WorkMemoLines wraps at this width, so changing it moves the line breaks and the heights
    // worked out from them.
    memo->setFixedWidth(width);
    memo->setVisible(visible);
    return memo;
}

} // namespace

TfrmCommonTrn::TfrmCommonTrn(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmCommonTrn"));
    setFont(WorkMemoFont());
    auto *layout = new QVBoxLayout(ClientArea());
    MemoForEmail = makeMemo(ClientArea(), QStringLiteral("MemoForEmail"), 554, false);
    Memo1 = makeMemo(ClientArea(), QStringLiteral("Memo1"), 561, false);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo2 = makeMemo(ClientArea(), QStringLiteral("Memo2"), 275, false);
    Memo3 = makeMemo(ClientArea(), QStringLiteral("Memo3"), 169, false);
    MemoSecureDocs = makeMemo(ClientArea(), QStringLiteral("MemoSecureDocs"), 713, true);
    for (QPlainTextEdit *memo : {MemoForEmail, Memo1, Memo2, Memo3, MemoSecureDocs})
        layout->addWidget(memo);
}

void TfrmCommonTrn::FormShow()
{
    TfrmKBase::FormShow();
    if (GlobalParams) {
        Platform::setBackground(this, PaletteColor(QStringLiteral("BLUE"), GlobalParams->ColBlue));
    }
    SetShortDateFormatYMD();
}

// Numbers 1 to 3 name a memo; any other gives null, which both callers check for.
QPlainTextEdit *TfrmCommonTrn::workMemo(int memoNo) const
{
    switch (memoNo) {
    case 1:
        return Memo1;
    case 2:
        return Memo2;
    case 3:
        return Memo3;
    default:
        return nullptr;
    }
}

int TfrmCommonTrn::DaysBetweenDates(const QString &fromText, const QString &toText)
{
    SetShortDateFormatYMD();
    // An invalid text throws from TextToDate. The result is signed: "2024/02/28" to "2024/03/01"
    // is 2, the reverse is -2, and equal dates give 0.
    const QDate to = TextToDate(toText);
    const QDate from = TextToDate(fromText);
    return int(from.daysTo(to));
}

void TfrmCommonTrn::SplitRegionDescription(const QString &regionCode, int width, QString &firstLine,
                                           QString &secondLine)
{
    // Both lines are cleared first, so an unknown region code leaves them empty rather than with
    // earlier texts.
    firstLine = QString(QLatin1String(""));
    secondLine = QString(QLatin1String(""));
    TKAVIQuery &q = *DataWrapper->Queries[2];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT REGIONDESC FROM M_REGION WHERE REGIONCODE = ? "));
    q.PrepareParams();
    q.BindString(1, regionCode);
    q.Execute();
    if (!q.Fetch())
        return;

    const QString description = q.ColumnString(1);
    // left() and mid() take a negative length as the whole text, so the width is kept at 0 or
    // more.
    width = qMax(width, 0);
    if (description.size() <= width) {
        firstLine = description;
        return;
    }
    // The last blank within the first line ends it.
    const int blank = description.left(width).lastIndexOf(QLatin1Char(' '));
    if (blank >= 0) {
        // The blank stays on the first line, and the second is cut at width too. With a width of
        // 10, "North Eastern Region" gives "North " and "Eastern Re"; the rest is dropped.
        firstLine = description.left(blank + 1);
        secondLine = description.mid(blank + 1, width);
    } else {
        firstLine = description.left(width);
        secondLine = description.mid(width, width);
    }
}

int TfrmCommonTrn::SetWorkMemoText(const QString &text, int memoNo, int minLines)
{
    QPlainTextEdit *memo = workMemo(memoNo);
    int lines = 0;
    if (memo) {
        memo->setPlainText(text);
        // Counted by the same wrapping that CopyWorkMemoToReport uses, so the height returned fits
        // the lines copied from this memo.
        lines = int(WorkMemoLines(memoNo).size());
    }
    // Three lines with a minimum of 5 give 80, seven lines give 112. For an unknown memo number
    // the text is stored nowhere and the minimum alone counts.
    return qMax(lines, minLines) * 16;
}

QStringList TfrmCommonTrn::WorkMemoLines(int memoNo) const
{
    const QPlainTextEdit *memo = workMemo(memoNo);
    if (!memo)
        return {};
    // Wrapped by measurement rather than by the widget, which lays out only
    // once shown.
    return WrapTextLines(memo->toPlainText(), memo->font(), memo->width());
}

void TfrmCommonTrn::CopyWorkMemoToReport(QStringList &reportMemoLines, int memoNo)
{
    // Replaces the caller's list rather than adding to it; an unknown memo number leaves it empty.
    reportMemoLines = WorkMemoLines(memoNo);
}

void TfrmCommonTrn::AskText(const QString &caption, const QString &prompt,
                            const QString &defaultText, int maxLength, QString &value)
{
    value = defaultText;
    // The answer is not looked at: after Cancel, value holds defaultText in full, even when that
    // is longer than maxLength.
    InputQueryMaxLength(caption, prompt, value, maxLength);
}
