#pragma once

#include "forms/base/kBase.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTextEdit;

// Small helpers that screens of every area share: date texts, digits, the
// colour palette, the five-line limit of address-like memos, user names and
// a text prompt with a length limit.

// "yyyy/mm/dd" whatever the locale; sets the program-wide short date format
// to year/month/day as a side effect. An invalid date gives an empty text.
QString DateToText(const QDate &value);
QString DateToText(const QDateTime &value); // the time of day is ignored

// The date of a "yyyy/mm/dd" text: characters 1-4, 6-7 and 9-10 are read as
// numbers and the separators are not looked at, so "yyyy-mm-dd" reads the
// same. Raises Platform::Error for an empty text, parts that are not numbers
// or a day that does not exist.
QDate TextToDate(const QString &text);

// "first name surname" of a K_USER_V4 user; empty when there is no such user.
// Runs on Queries[2]; database errors reach the caller.
QString UserDisplayName(const QString &userId);

// The characters '0' to '9' of text, in order.
QString DigitsOnly(const QString &text);

// Shade 1 (lightest) to 8 (darkest) of "BLUE", "RED", "ORANGE" or "GREEN"
// (names exactly so, upper case). "GREEN" takes shades above 8 as 8. Any
// other name or shade gives black, the colour value 0 that the screens have
// always received for it.
QColor PaletteColor(const QString &colourName, int shade);

// When the control shows more than 5 lines (as it wraps them; an empty last
// line does not count), says "Only 5 Lines will be Accepted." and cuts the
// text after the fifth line. Returns the control's whole text afterwards.
QString LimitMemoToFiveLines(QPlainTextEdit *memo);
QString LimitRichEditToFiveLines(QTextEdit *edit);

// A modal prompt with one edit of at most maxLength characters (0 or less:
// no limit) preset to value. OK stores the edit's text in value and returns
// true; Cancel or closing the window leaves value alone and returns false.
bool InputQueryMaxLength(const QString &caption, const QString &prompt, QString &value,
                         int maxLength);

// The font of the work memos: the 8-point sans-serif the forms are laid out for,
// 11 pixels high, so line breaks do not depend on the screen's resolution.
QFont WorkMemoFont();

// The lines of text word-wrapped at width pixels in font: words are kept
// whole unless one alone is wider than the width; "\r\n", "\r" and "\n" end
// a line; the blank at a wrap is dropped; an empty last line does not count.
QStringList WrapTextLines(const QString &text, const QFont &font, int width);

// The never-shown form whose hidden memos serve the helpers as work areas.
class TfrmCommonTrn : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmCommonTrn(QWidget *parent = nullptr);

    QPlainTextEdit *MemoForEmail;   // body of the notification e-mails
    QPlainTextEdit *Memo1;          // printed memos of full page width
    QPlainTextEdit *Memo2;          // half width
    QPlainTextEdit *Memo3;          // a third of the width
    QPlainTextEdit *MemoSecureDocs; // secure-file copies written into the work folder

    // Whole days from one "yyyy/mm/dd" text to another, negative when to lies
    // before from. Raises as TextToDate does.
    int DaysBetweenDates(const QString &fromText, const QString &toText);

    // A zone's description over two lines of at most width characters, cut
    // after the last blank within the first width characters where there is
    // one; what does not fit is dropped. Both lines are empty for an unknown
    // zone. Runs on Queries[2].
    void SplitRegionDescription(const QString &regionCode, int width, QString &firstLine,
                                QString &secondLine);

    // Puts text into work memo 1, 2 or 3 and returns the height of a printed
    // memo holding it: max(wrapped lines, minLines) x 16. Any other memo
    // number counts no lines.
    int SetWorkMemoText(const QString &text, int memoNo, int minLines);

    // The lines of work memo 1, 2 or 3 as it wraps them (none for any other).
    QStringList WorkMemoLines(int memoNo) const;

    // Replaces a printed memo's lines with those of work memo memoNo, so the
    // print breaks its lines where the work memo did. The print forms pass
    // their report memo's line list.
    void CopyWorkMemoToReport(QStringList &reportMemoLines, int memoNo);

    // value := defaultText, then the prompt; Cancel leaves the default.
    void AskText(const QString &caption, const QString &prompt, const QString &defaultText,
                 int maxLength, QString &value);

protected:
    void FormShow() override;

private:
    QPlainTextEdit *workMemo(int memoNo) const;
};

// The one instance, made at start-up.
extern TfrmCommonTrn *frmCommonTrn;
