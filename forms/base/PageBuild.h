#pragma once

// Building blocks of the pages of the captures and the event editors: every
// field gets its object name and its length limit. A text field names the
// column it is stored in ("TABLE.Column"): its limit is that column's width
// (ColumnWidths), or the smaller limit the page gives it. The column is kept
// in the field's "column" property.
//
// The captures lay their pages out with Form (a caption label whose buddy is
// the field, the required colour); the editors place the same named fields
// in layouts of their own through the free functions below.

#include <QColor>
#include <QEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QVBoxLayout;

// The small up/down pair beside a date picker that moves its date a year.
class TYearStepper : public QWidget
{
    Q_OBJECT
public:
    explicit TYearStepper(QWidget *parent = nullptr);

    QToolButton *UpButton;
    QToolButton *DownButton;
};

namespace PageBuild {

// Background of the fields a capture cannot do without.
inline QColor RequiredColour()
{
    return QColor(255, 255, 170);
}

// The note shown under the long-text fields.
inline constexpr const char *MaxCharactersNote = "(max 2500 Characters)";
// The limit of the long-text fields; kept in their "maxLength" property.
inline constexpr int LongTextLimit = 2500;

// Gives a field or a group the required-field background.
void markRequired(QWidget *widget);

// One column of captioned fields, on a page or inside a group box.
class Form
{
public:
    explicit Form(QWidget *host);

    QWidget *host() const { return m_host; }

    // A group box as a full-width row, with a form of its own.
    Form group(const QString &title, const char *name = nullptr);
    // A full-width row.
    void add(QWidget *widget);

    QLineEdit *text(const char *name, const QString &caption, const char *column,
                    int maxLength = 0);
    QLineEdit *time(const char *name, const QString &caption);
    // A list of fixed items; nothing chosen.
    QComboBox *list(const char *name, const QString &caption, const QStringList &items = {});
    // A list the user may also type into.
    QComboBox *typedList(const char *name, const QString &caption, const char *column);
    // A date picker, with its year stepper when one is named.
    QDateEdit *date(const char *name, const QString &caption, const char *stepper = nullptr);
    // A plain memo; a column of no width (a long text) needs maxLength.
    QPlainTextEdit *memo(const char *name, const QString &caption, const char *column,
                         int maxLength = 0);
    // A long text of up to 2500 characters, with its spell-check button when
    // one is named and the "(max 2500 Characters)" note when asked for.
    QTextEdit *longText(const char *name, const QString &caption, const char *column,
                        const char *spellButton, bool note);
    // A label that a lookup fills.
    QLabel *lookup(const char *name, const QString &caption);
    QSpinBox *spin(const char *name, const QString &caption);
    QCheckBox *check(const char *name, const QString &caption);
    // Two radios of their own beside a caption; the first one is returned.
    QRadioButton *choice(const QString &caption, const char *first, const QString &firstText,
                         const char *second, const QString &secondText);
    // Two radios of their own in a group box; the first one is returned.
    QRadioButton *choiceBox(const QString &title, const char *boxName, const char *first,
                            const QString &firstText, const char *second,
                            const QString &secondText);
    QPushButton *button(const char *name, const QString &caption, const QString &hint = {});
    // An arrow picture (a label).
    QLabel *arrow(const char *name);
    // A label of its own, without caption.
    QLabel *label(const char *name);
    // A part of the form that is never shown.
    Form hiddenPart();

private:
    void captioned(const QString &caption, QWidget *field, QWidget *row = nullptr);

    QWidget *m_host;
    QFormLayout *m_form;
};

// A capture page, made a child of owner until it is put on its tab widget:
// two columns of groups.
struct Page
{
    QWidget *page;
    Form left;
    Form right;
};
Page makePage(QWidget *owner, const char *name);

// The length limit of a field stored in column: the column's width, or
// maxLength when that is smaller or the column has no width. Marks the field
// with the column.
int bindColumn(QWidget *field, const char *column, int maxLength = 0);

template <class T> T *named(T *widget, const char *name)
{
    if (name)
        widget->setObjectName(QLatin1String(name));
    return widget;
}

// A page of its own, added to tabs under caption.
QWidget *addPage(QTabWidget *tabs, const char *name, const QString &caption);
QLabel *label(QWidget *owner, const char *name);
// Limits what the user types into edit to maxLength characters as a column
// counts them (an emoji is one). The field's maxLength is the limit too, so
// a stored text longer than it is shown under ShowingStoredTexts.
void limitTyping(QLineEdit *edit, int maxLength);
// While one lives, the typing-limited fields under root take a stored text
// of any length whole; afterwards each keeps its limit for typing, its
// maxLength raised to the length of a longer text it shows.
class ShowingStoredTexts
{
public:
    explicit ShowingStoredTexts(QWidget *root);
    ~ShowingStoredTexts();
    ShowingStoredTexts(const ShowingStoredTexts &) = delete;
    ShowingStoredTexts &operator=(const ShowingStoredTexts &) = delete;

private:
    QList<std::pair<QPointer<QLineEdit>, int>> m_edits;
};
// Characters as a database column counts them: a surrogate pair is one.
qsizetype characterCount(const QString &text);
// A text field; stored in column (when named) it takes the column's width,
// or maxLength when that is smaller, as a limit of typing (limitTyping).
QLineEdit *edit(QWidget *owner, const char *name, const char *column = nullptr, int maxLength = 0);
// A push button that Enter never presses.
QPushButton *button(QWidget *owner, const char *name, const QString &caption);
// A date picker showing yyyy/MM/dd, with its calendar.
QDateEdit *picker(QWidget *owner, const char *name);

// The caption the screen shows for field, as a message names it: the label
// whose buddy it is, the label of its row in a form, grid or row of fields
// (the row above when its own is blank), a check box's text, a group box's
// title, else the title of the group box that holds it. The first line,
// without its "&" and closing ":". Empty when the screen shows none.
QString captionOf(QWidget *field);
// The captions of fields by key ("TABLE.COLUMN"); two fields of one
// caption are told apart by the group box or page that holds each:
// "Comments (Official In Charge)".
QHash<QString, QString> captionsOf(const QHash<QString, QWidget *> &fields);

// Runs action on each event of type that watched receives, for as long as
// watched lives (a double click into a memo, a click on an arrow picture); an
// event the action takes (returns true for) goes no further. A text field's
// mouse events arrive at its viewport.
void onEvent(QWidget *watched, QEvent::Type type, std::function<bool(QEvent *)> action);
// Whether a mouse event is the left button's.
bool leftButton(const QEvent *event);

} // namespace PageBuild
