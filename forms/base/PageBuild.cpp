/*
 * Builds the controls of form pages and later finds the caption a user reads beside any of them.
 * Each call on a Form adds rows at the end of its host's QFormLayout, so the order of calls is the
 * order on screen, while group, hiddenPart and makePage open further Forms inside the page. Fields
 * tied to a column carry its name in a "column" property and take their length limit from
 * ColumnWidths. captionOf and captionsOf work backwards from the finished widgets through buddies,
 * layouts and parents, so they depend on how the builders place labels.
 */
#include "forms/base/PageBuild.h"

#include "data/ColumnWidths.h"
#include "platform/core/clock.h"
#include "platform/gui/colours.h"
#include "platform/gui/standardicon.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <limits>

// Two arrow buttons of 16 by 11 pixels, stacked without margin or spacing, make a strip 22 pixels
// high that fits beside a one-line field. Form::date puts one next to its date edit on request.
TYearStepper::TYearStepper(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    UpButton = new QToolButton(this);
    UpButton->setArrowType(Qt::UpArrow);
    DownButton = new QToolButton(this);
    DownButton->setArrowType(Qt::DownArrow);
    for (QToolButton *button : {UpButton, DownButton}) {
        button->setFixedSize(16, 11);
        layout->addWidget(button);
    }
}

namespace PageBuild {

namespace {

// A widget holding several controls side by side.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return box;
}

} // namespace

// Returns the smaller of the column's width and maxLength, where zero or less means no limit from
// that side. A width of 50 gives 50 with maxLength 0 or 80, and 30 with maxLength 30; an unknown
// width leaves maxLength as it is.
int bindColumn(QWidget *field, const char *column, int maxLength)
{
    field->setProperty("column", QLatin1String(column));
    const int width = ColumnWidths::width(QLatin1String(column));
    // At least one side must give a limit: the result goes straight into setMaxLength, and a
    // QLineEdit with a maximum of 0 accepts no text.
    Q_ASSERT_X(width > 0 || maxLength > 0, "bindColumn", column);
    if (width > 0 && (maxLength <= 0 || maxLength > width))
        return width;
    return maxLength;
}

QWidget *addPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = named(new QWidget, name);
    // The page is made without a parent; addTab takes it over. It then lies in the tab widget's
    // inner stack, which placeOf relies on when it looks for the tab's text.
    tabs->addTab(page, caption);
    return page;
}

QLabel *label(QWidget *owner, const char *name)
{
    return named(new QLabel(owner), name);
}

// Counts code points, where size() counts UTF-16 units: a letter followed by an emoji has size 3
// but counts as 2. A low surrogate is skipped only right after a high one, so a stray half still
// counts as a character.
qsizetype characterCount(const QString &text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate())
            ++count;
    return count;
}

namespace {

// Refuses an edit that takes the text past the limit; a longer text shown
// already may still be shortened or changed without growing.
class TypingLimit : public QValidator
{
public:
    // The edit is also the validator's parent, so the validator is deleted with it and m_edit
    // stays valid for as long as it is needed.
    TypingLimit(QLineEdit *edit, int maxLength) : QValidator(edit), m_edit(edit), m_max(maxLength)
    {}
    int maximum() const { return m_max; }
    State validate(QString &input, int &) const override
    {
        const qsizetype count = characterCount(input);
        return count <= m_max || count <= characterCount(m_edit->text()) ? Acceptable : Invalid;
    }

private:
    QLineEdit *m_edit;
    int m_max;
};

} // namespace

// The validator also marks the edit: ShowingStoredTexts finds limited edits by it and reads the
// limit back from it. An edit later given another validator is no longer found. setValidator takes
// no ownership, so the validator gets the edit as its parent.
void limitTyping(QLineEdit *edit, int maxLength)
{
    edit->setMaxLength(maxLength);
    edit->setValidator(new TypingLimit(edit, maxLength));
}

// Keep the object alive just while stored texts are set into the fields under root; its destructor
// puts the limits back. Edits without a TypingLimit, such as those of Form::text, are left as they
// are.
ShowingStoredTexts::ShowingStoredTexts(QWidget *root)
{
    // QLineEdit cuts a text set past its maxLength (counted in UTF-16 units),
    // so the limit is lifted while stored texts are shown.
    for (QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        // TypingLimit has no Q_OBJECT macro, so qobject_cast cannot tell it from other validators.
        if (const auto *limit = dynamic_cast<const TypingLimit *>(edit->validator())) {
            m_edits.append({edit, limit->maximum()});
            // 32767 is also the maximum a QLineEdit starts with.
            edit->setMaxLength(std::numeric_limits<qint16>::max());
        }
    }
}

// Going back to the bare limit would cut a longer text at once, as setMaxLength truncates. With a
// limit of 20, a shown text of 25 units leaves the maximum at 25, and one of 12 units puts it back
// to 20.
ShowingStoredTexts::~ShowingStoredTexts()
{
    // Each keeps its limit, or the length of the longer text it now shows.
    for (const auto &[edit, limit] : std::as_const(m_edits))
        if (edit)
            edit->setMaxLength(qMax(limit, int(edit->text().size())));
}

// Unlike bindColumn, this accepts a null column and the lack of any limit. When both the column
// and maxLength give one, the smaller counts: a width of 40 with maxLength 25 gives 25.
QLineEdit *edit(QWidget *owner, const char *name, const char *column, int maxLength)
{
    auto *edit = named(new QLineEdit(owner), name);
    int limit = 0;
    if (column) {
        edit->setProperty("column", QLatin1String(column));
        limit = ColumnWidths::width(QLatin1String(column));
    }
    if (maxLength > 0 && (limit <= 0 || limit > maxLength))
        limit = maxLength;
    // With no limit known the edit keeps Qt's own maximum, since a maximum of 0 would shut out all
    // typing.
    if (limit > 0)
        limitTyping(edit, limit);
    return edit;
}

QPushButton *button(QWidget *owner, const char *name, const QString &caption)
{
    auto *button = named(new QPushButton(caption, owner), name);
    // In a dialog an auto-default button becomes the default when it gets the focus and would then
    // take the Enter key.
    button->setAutoDefault(false);
    return button;
}

// Made outside any layout, for the caller to place. It starts at Qt's own 2000/01/01, where
// Form::date starts at today, so the caller sets the date to show.
QDateEdit *picker(QWidget *owner, const char *name)
{
    auto *picker = named(new QDateEdit(owner), name);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->setCalendarPopup(true);
    return picker;
}

void markRequired(QWidget *widget)
{
    // Controls paint with different palette roles, text fields with Base and buttons with Button,
    // so both are set without asking for the type.
    Platform::setBackground(widget, RequiredColour(), QPalette::Base);
    Platform::setBackground(widget, RequiredColour(), QPalette::Button);
    // A plain container paints no background of its own; without autoFillBackground the colour set
    // on a group box would not fill it.
    if (qobject_cast<QGroupBox *>(widget)) {
        Platform::setBackground(widget, RequiredColour());
        widget->setAutoFillBackground(true);
    }
}

// The new layout installs itself on host, so host must not have a layout yet and serves one Form
// only. The widgets belong to host through their Qt parents, so a Form may go out of scope once
// its rows are added.
Form::Form(QWidget *host) : m_host(host), m_form(new QFormLayout(host))
{
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
}

// The box takes a whole row of this form, and the returned Form fills the inside of the box. Rows
// added to this Form afterwards stand below the box.
Form Form::group(const QString &title, const char *name)
{
    auto *box = named(new QGroupBox(title, m_host), name);
    add(box);
    return Form(box);
}

void Form::add(QWidget *widget)
{
    m_form->addRow(widget);
}

// row is what stands in the layout when the field shares its place with other controls. The buddy
// is still the field itself, so the caption's shortcut key reaches it and captionOf finds it at
// once.
void Form::captioned(const QString &caption, QWidget *field, QWidget *row)
{
    auto *label = new QLabel(caption, m_host);
    label->setBuddy(field);
    m_form->addRow(label, row ? row : field);
}

QLineEdit *Form::text(const char *name, const QString &caption, const char *column, int maxLength)
{
    auto *edit = named(new QLineEdit(m_host), name);
    edit->setMaxLength(bindColumn(edit, column, maxLength));
    captioned(caption, edit);
    return edit;
}

QLineEdit *Form::time(const char *name, const QString &caption)
{
    auto *edit = named(new QLineEdit(m_host), name);
    // In a Qt mask 0 is an optional digit and 9 a required one, so the hour may have a single
    // digit. The mask checks digits, not ranges: 29:75 passes. The colon stays in an empty field,
    // whose text() is ":" and not an empty string.
    edit->setInputMask(QStringLiteral("09:99; "));
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) * 3);
    captioned(caption, edit);
    return edit;
}

QComboBox *Form::list(const char *name, const QString &caption, const QStringList &items)
{
    auto *combo = named(new QComboBox(m_host), name);
    combo->addItems(items);
    // Adding items to an empty combo box selects the first one; -1 leaves the list blank until a
    // choice is made.
    combo->setCurrentIndex(-1);
    captioned(caption, combo);
    return combo;
}

QComboBox *Form::typedList(const char *name, const QString &caption, const char *column)
{
    auto *combo = named(new QComboBox(m_host), name);
    // Must come before lineEdit() is used, which is null while the combo box is not editable.
    // NoInsert keeps a typed text from joining the list's items when Enter is pressed.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->lineEdit()->setMaxLength(bindColumn(combo, column));
    captioned(caption, combo);
    return combo;
}

QDateEdit *Form::date(const char *name, const QString &caption, const char *stepper)
{
    auto *edit = named(new QDateEdit(Platform::Clock::today(), m_host), name);
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    edit->setCalendarPopup(true);
    if (!stepper) {
        captioned(caption, edit);
        return edit;
    }
    // row moves the edit from the host into the box. The stepper follows it and the stretch comes
    // last, which keeps the two together at the left. The casts to QHBoxLayout hold because row
    // makes no other layout.
    auto *box = row(m_host, {edit});
    auto *year = named(new TYearStepper(box), stepper);
    box->layout()->addWidget(year);
    static_cast<QHBoxLayout *>(box->layout())->addStretch(1);
    captioned(caption, edit, box);
    return edit;
}

QPlainTextEdit *Form::memo(const char *name, const QString &caption, const char *column,
                           int maxLength)
{
    auto *memo = named(new QPlainTextEdit(m_host), name);
    // Tab moves on to the next field; it is never typed into the text.
    memo->setTabChangesFocus(true);
    // QPlainTextEdit has no maximum length of its own, so the limit is only recorded as a property
    // here. Without a column neither property is set, and maxLength is not used.
    if (column)
        memo->setProperty("maxLength", bindColumn(memo, column, maxLength));
    memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 6);
    captioned(caption, memo);
    return memo;
}

QTextEdit *Form::longText(const char *name, const QString &caption, const char *column,
                          const char *spellButton, bool note)
{
    auto *edit = named(new QTextEdit(m_host), name);
    // Pasted text loses its formatting, so the field holds plain text.
    edit->setAcceptRichText(false);
    edit->setTabChangesFocus(true);
    // The limit is LongTextLimit or the column's width, whichever is smaller.
    edit->setProperty("maxLength", bindColumn(edit, column, LongTextLimit));
    captioned(caption, edit);
    if (!note && !spellButton)
        return edit;
    auto *extras = new QWidget(m_host);
    auto *layout = new QHBoxLayout(extras);
    layout->setContentsMargins(0, 0, 0, 0);
    if (note)
        layout->addWidget(new QLabel(QLatin1String(MaxCharactersNote), extras));
    layout->addStretch(1);
    if (spellButton) {
        auto *spell = named(new QPushButton(extras), spellButton);
        spell->setIcon(
            QIcon::fromTheme(QStringLiteral("tools-check-spelling"),
                             Platform::standardIcon(spell->style(), QStyle::SP_DialogApplyButton)));
        layout->addWidget(spell);
    }
    // The empty caption puts the note and the button in the field column, right under the text
    // they belong to.
    m_form->addRow(QString(), extras);
    return edit;
}

QLabel *Form::lookup(const char *name, const QString &caption)
{
    auto *label = named(new QLabel(m_host), name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    captioned(caption, label);
    return label;
}

QSpinBox *Form::spin(const char *name, const QString &caption)
{
    auto *spin = named(new QSpinBox(m_host), name);
    // A QSpinBox starts with a range of 0 to 99 and would clamp a larger stored number to 99.
    spin->setRange(0, std::numeric_limits<int>::max());
    captioned(caption, spin);
    return spin;
}

QCheckBox *Form::check(const char *name, const QString &caption)
{
    auto *box = named(new QCheckBox(caption, m_host), name);
    add(box);
    return box;
}

// Neither radio is checked at the start, so an unanswered question can be told from either answer.
// Just the first radio is returned; the second is known by the name given in second.
QRadioButton *Form::choice(const QString &caption, const char *first, const QString &firstText,
                           const char *second, const QString &secondText)
{
    auto *a = named(new QRadioButton(firstText), first);
    auto *b = named(new QRadioButton(secondText), second);
    auto *box = row(m_host, {a, b});
    static_cast<QHBoxLayout *>(box->layout())->addStretch(1);
    auto *pair = new QButtonGroup(box);
    pair->addButton(a);
    pair->addButton(b);
    if (caption.isEmpty()) {
        m_form->addRow(box);
    } else {
        // The captions are questions, too long to stand beside the radios.
        auto *label = new QLabel(caption, m_host);
        label->setWordWrap(true);
        // Lets captionOf find the question for the first radio, whose own text is only an answer.
        label->setBuddy(a);
        m_form->addRow(label);
        m_form->addRow(QString(), box);
    }
    return a;
}

// As choice, but the question is the title of the box. captionOf finds no label beside these
// radios, passes over their own texts and ends at that title.
QRadioButton *Form::choiceBox(const QString &title, const char *boxName, const char *first,
                              const QString &firstText, const char *second,
                              const QString &secondText)
{
    auto *box = named(new QGroupBox(title, m_host), boxName);
    auto *a = named(new QRadioButton(firstText, box), first);
    auto *b = named(new QRadioButton(secondText, box), second);
    auto *layout = new QHBoxLayout(box);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addStretch(1);
    auto *pair = new QButtonGroup(box);
    pair->addButton(a);
    pair->addButton(b);
    add(box);
    return a;
}

QPushButton *Form::button(const char *name, const QString &caption, const QString &hint)
{
    auto *button = named(new QPushButton(caption, m_host), name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    auto *box = row(m_host, {});
    // The stretch stands before the button and so pushes it to the right edge.
    static_cast<QHBoxLayout *>(box->layout())->addStretch(1);
    box->layout()->addWidget(button);
    add(box);
    return button;
}

// A QLabel has no clicked signal; onEvent together with leftButton can catch clicks on it.
QLabel *Form::arrow(const char *name)
{
    auto *label = named(new QLabel(m_host), name);
    label->setPixmap(Platform::standardIcon(label->style(), QStyle::SP_ArrowRight).pixmap(32, 32));
    label->setCursor(Qt::PointingHandCursor);
    auto *box = row(m_host, {});
    static_cast<QHBoxLayout *>(box->layout())->addStretch(1);
    box->layout()->addWidget(label);
    add(box);
    return label;
}

QLabel *Form::label(const char *name)
{
    auto *label = named(new QLabel(m_host), name);
    add(label);
    return label;
}

// Controls added to the returned Form exist and hold values but are not seen. The explicit hide
// keeps the part hidden when the page around it is shown.
Form Form::hiddenPart()
{
    auto *part = new QWidget(m_host);
    add(part);
    part->hide();
    return Form(part);
}

// Gives a scrolling page with two columns of equal stretch, each with its own Form. The returned
// widget is the outer page, the one to place in a tab or layout.
Page makePage(QWidget *owner, const char *name)
{
    auto *page = named(new QWidget(owner), name);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    // The content follows the width of the view; without this it would keep its own size and the
    // columns would not widen with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *content = new QWidget;
    auto *columns = new QHBoxLayout(content);
    auto *left = new QWidget(content);
    auto *right = new QWidget(content);
    // Aligned to the top, the shorter column keeps its rows together instead of spreading them
    // over the height of the longer one.
    columns->addWidget(left, 1, Qt::AlignTop);
    columns->addWidget(right, 1, Qt::AlignTop);
    // Comes after the layout is in place, as QScrollArea asks, and makes the scroll area the owner
    // of content.
    scroll->setWidget(content);
    return Page{page, Form(left), Form(right)};
}

namespace {

class EventHook : public QObject
{
public:
    // As a child of the watched widget the hook lives exactly as long as it needs to, so onEvent
    // can create it and keep no pointer.
    EventHook(QWidget *watched, QEvent::Type type, std::function<bool(QEvent *)> action)
        : QObject(watched), m_type(type), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        // An action that returns true ends the event here: the widget never sees it. To watch
        // without interfering it must return false. With several hooks on one widget, the one
        // installed last is asked first.
        return m_action(event);
    }

private:
    QEvent::Type m_type;
    std::function<bool(QEvent *)> m_action;
};

} // namespace

void onEvent(QWidget *watched, QEvent::Type type, std::function<bool(QEvent *)> action)
{
    new EventHook(watched, type, std::move(action));
}

// The cast is unchecked, so pass mouse events only, for instance from an onEvent action hooked to
// a mouse type. For a mouse move button() is NoButton, so the result is false.
bool leftButton(const QEvent *event)
{
    return static_cast<const QMouseEvent *>(event)->button() == Qt::LeftButton;
}

} // namespace PageBuild

namespace PageBuild {

namespace {

// Reduces a caption to the bare name: first line only, no shortcut marks, no colons at the end.
// "&Date :" becomes "Date", and the loop also clears "Date ::". Every ampersand goes, so a doubled
// one leaves nothing behind.
QString cleanCaption(const QString &text)
{
    QString caption = text.section(QLatin1Char('\n'), 0, 0);
    caption.remove(QLatin1Char('&'));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption = caption.chopped(1).trimmed();
    return caption;
}

// An empty result stands for an empty cell, a control that is no label and a blank label alike, so
// callers need just one test.
QString labelCaption(QLayoutItem *item)
{
    auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
    return label ? cleanCaption(label->text()) : QString();
}

// The layout under layout that holds target (a widget or a layout) directly.
QLayout *holderOf(QLayout *layout, const QObject *target, int *index)
{
    // Also ends the recursion: item->layout() is null for widgets and spacers. Only nested layouts
    // are searched, not those inside child widgets, and index is left alone when nothing is found.
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == target || item->layout() == target) {
            *index = i;
            return layout;
        }
        if (QLayout *inner = holderOf(item->layout(), target, index))
            return inner;
    }
    return nullptr;
}

// The caption beside the item at index of layout, by the kind of layout.
QString besideInLayout(QLayout *layout, int index)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::FieldRole;
        form->getItemPosition(index, &row, &role);
        // A label, or a widget across the whole row, has no caption beside it.
        if (role != QFormLayout::FieldRole)
            return QString();
        // A second list of a pair stands under its caption, on a blank row.
        for (int r = row; r >= 0; --r) {
            if (!form->itemAt(r, QFormLayout::FieldRole))
                return QString(); // a row across the form ends the search
            // With a caption on row 4 and the second list of the pair on row 5, row 5 has no label
            // and row 4 supplies the caption.
            const QString caption = labelCaption(form->itemAt(r, QFormLayout::LabelRole));
            if (!caption.isEmpty())
                return caption;
        }
        return QString();
    }
    if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // Column 0 is taken as the caption column, so a field in it goes straight on to the
        // heading.
        const QString caption = column > 0 ? labelCaption(grid->itemAtPosition(row, 0)) : QString();
        if (!caption.isEmpty() || row == 0)
            return caption;
        // A row of a table of fields under headings: the heading and the row's number.
        const QString heading = labelCaption(grid->itemAtPosition(0, column));
        // A field in row 2 under the heading "Name", with no label in column 0, becomes "Name 2".
        // Row 0 holds the headings, so numbering starts at 1 with the first row of fields.
        return heading.isEmpty() ? heading : heading + QLatin1Char(' ') + QString::number(row);
    }
    // Only the item directly above counts here, while a horizontal row is searched leftwards past
    // other controls: after a label "Amount" and an edit, a button still gets "Amount".
    if (qobject_cast<QVBoxLayout *>(layout)) {
        // A caption above its field.
        return index > 0 ? labelCaption(layout->itemAt(index - 1)) : QString();
    }
    if (qobject_cast<QHBoxLayout *>(layout)) {
        for (int i = index - 1; i >= 0; --i) {
            const QString caption = labelCaption(layout->itemAt(i));
            if (!caption.isEmpty())
                return caption;
        }
    }
    return QString();
}

QString groupTitle(const QWidget *widget)
{
    auto *group = qobject_cast<const QGroupBox *>(widget);
    return group ? cleanCaption(group->title()) : QString();
}

// The group box or page that holds field, to tell two captions apart.
QString placeOf(QWidget *field)
{
    for (QWidget *p = field->parentWidget(); p; p = p->parentWidget()) {
        const QString title = groupTitle(p);
        if (!title.isEmpty())
            return title;
        // A tab page is a child of the stack inside the QTabWidget, which is why the tab widget is
        // sought two parents up. indexOf gives -1 for a widget that is no page, and the climb goes
        // on.
        if (auto *tabs = qobject_cast<QTabWidget *>(
                p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
            const int index = tabs->indexOf(p);
            if (index >= 0)
                return cleanCaption(tabs->tabText(index));
        }
    }
    return QString();
}

} // namespace

// Tries the surest source first: a label with the field as buddy, then labels beside it in the
// layouts, then a button's own text, then the nearest titled group box. Empty when none of them
// gives a text.
QString captionOf(QWidget *field)
{
    if (!field)
        return QString();
    for (const QLabel *label : field->window()->findChildren<QLabel *>())
        if (label->buddy() == field && !cleanCaption(label->text()).isEmpty())
            return cleanCaption(label->text());
    // The field itself, or the few widgets that hold it with its buttons
    // (a memo beside its spell-check button), as its row's field.
    QWidget *w = field;
    // For a memo in a box with its button, level 0 searches the box's layout and level 1 the form
    // row that holds the box. Three levels cover such wrappers without reaching captions of
    // unrelated parts.
    for (int level = 0; level < 3 && w && w != field->window(); ++level) {
        QWidget *host = w->parentWidget();
        if (!host)
            break;
        const QObject *item = w;
        int index = 0;
        // Climbs the nested layouts of one host: when the innermost has no caption, it becomes the
        // item to look beside in the layout around it, up to the host's own.
        while (QLayout *holder = holderOf(host->layout(), item, &index)) {
            const QString caption = besideInLayout(holder, index);
            if (!caption.isEmpty())
                return caption;
            if (holder == host->layout())
                break;
            item = holder;
        }
        // A label beside a whole group box or stacked page describes that part and not this one
        // field, so the climb stops at its edge.
        if (qobject_cast<QGroupBox *>(host) || qobject_cast<QStackedWidget *>(host->parentWidget()))
            break;
        w = host;
    }
    // A radio's text is one of the answers, not the question.
    if (auto *button = qobject_cast<QAbstractButton *>(field);
        button && !qobject_cast<QRadioButton *>(field))
        if (!cleanCaption(button->text()).isEmpty())
            return cleanCaption(button->text());
    // Starts at the field itself, so a group box passed as field gives its own title.
    for (QWidget *w = field; w && w != field->window(); w = w->parentWidget())
        if (!groupTitle(w).isEmpty())
            return groupTitle(w);
    return QString();
}

// Plain captions go in first; those shared by different fields in different places are then
// overwritten with the place added. Two fields "Date" on tabs "Official" and "Area" become "Date
// (Official)" and "Date (Area)".
QHash<QString, QString> captionsOf(const QHash<QString, QWidget *> &fields)
{
    QHash<QString, QString> captions;
    QHash<QString, QList<QString>> keysOf; // caption -> keys
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        const QString caption = captionOf(it.value());
        captions.insert(it.key(), caption);
        // Leaves out fields without a caption, null ones among them, so placeOf below is never
        // given a null pointer.
        if (!caption.isEmpty())
            keysOf[caption] << it.key();
    }
    for (auto it = keysOf.cbegin(); it != keysOf.cend(); ++it) {
        // One field shown in two places (a column of two keys) is no clash.
        QList<QWidget *> distinct;
        for (const QString &key : it.value())
            if (!distinct.contains(fields.value(key)))
                distinct << fields.value(key);
        if (distinct.size() < 2)
            continue;
        // Fields of one place (an amount and its note) share their caption.
        QSet<QString> places;
        for (QWidget *field : distinct)
            places.insert(placeOf(field));
        // An amount and its note in one group box give a single place, which could not tell them
        // apart, so both keep the plain caption.
        if (places.size() < 2)
            continue;
        for (const QString &key : it.value()) {
            const QString place = placeOf(fields.value(key));
            // A place named like the caption would only repeat it, as in "Costs (Costs)"; such a
            // field keeps its plain caption.
            if (!place.isEmpty() && place != it.key())
                captions.insert(key, it.key() + QStringLiteral(" (") + place + QLatin1Char(')'));
        }
    }
    return captions;
}

} // namespace PageBuild
