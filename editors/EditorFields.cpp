/*
 * Wires behaviour onto the widgets of the record editors: double clicks that open the enlarged
 * view, limits on typed text, cost edits with a running total, and parent and child drop-down
 * lists. The limits work through change signals: a handler corrects the text, which sets the
 * signal off again, and the second run finds nothing left to do. TCostBlock and TCodeLists keep
 * pointers to their widgets and move values between these and plain records. The code lists are
 * filled with signals blocked, so showing a record does not run the handlers meant for the user's
 * choice.
 */
#include "editors/EditorFields.h"

#include "editors/EditorRules.h"
#include "forms/base/PageBuild.h"
#include "platform/gui/wholenumber.h"
#include "services/Commontrn.h"
#include "services/LookupSupport.h"
#include "services/Lookups.h"
#include "services/ShowMemo.h"
#include "services/Spelling.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace EditorFields {

namespace {

// Anything but a plain or rich text edit counts as read only, so AttachLargeView never opens the
// enlarged view for a line edit or a combo box.
bool isReadOnly(const QWidget *field)
{
    if (auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->isReadOnly();
    return true;
}

// Signals are blocked because clearing and filling move the current index, which would run
// LocationChanged or ProblemChanged for a parent list. A caller that needs the child list renewed
// must do so itself.
void setComboItems(QComboBox *combo, const QStringList &items)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    // A combo box selects the first item added to an empty list, so that choice is taken back
    // here.
    combo->setCurrentIndex(-1);
}

// Letter case is ignored in the match. An empty or unlisted text gives index -1, which shows
// nothing chosen.
void choose(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString));
}

} // namespace

void AttachLargeView(QWidget *field, const QString &title, QWidget *target)
{
    if (!target)
        target = field;
    // The read-only state is asked at each double click, so a later SetEditable takes effect
    // without attaching again.
    auto open = [title, target](QEvent *) {
        if (!OpensLargeView(true, isReadOnly(target)))
            return false;
        ShowFieldInLargeView(target, LargeViewCaption(title));
        return true;
    };
    // A scroll area gets its mouse events on the viewport, so a handler on the field alone would
    // miss double clicks on the text.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(field))
        PageBuild::onEvent(area->viewport(), QEvent::MouseButtonDblClick, open);
    PageBuild::onEvent(field, QEvent::MouseButtonDblClick, open);
}

void AttachLargeViewAlways(QWidget *field, const QString &title)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(field);
    PageBuild::onEvent(area ? area->viewport() : field, QEvent::MouseButtonDblClick,
                       [field, title](QEvent *) {
                           ShowFieldInLargeView(field, LargeViewCaption(title));
                           return true;
                       });
}

// Qt emits contentsChange, with the place and size of the change, before contentsChanged; the
// first handler stores them in last and the second makes the cut. With a limit of 2500, pasting 10
// characters at position 100 into a text of 2495 gives an excess of 5: positions 105 to 110 go and
// the first five pasted characters stay.
void AttachLengthLimit(QWidget *field, int maxLength)
{
    QTextDocument *document = nullptr;
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        document = plain->document();
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        document = rich->document();
    if (!document)
        return;
    // What goes beyond the limit is dropped from the end of what was just
    // typed or pasted, so the text already there stays whole. A text the
    // program shows (set without undo) is shown whole: the limit is the
    // user's, and a stored text is never cut by showing it.
    auto last = std::make_shared<QPair<int, int>>(0, 0);
    QObject::connect(document, &QTextDocument::contentsChange, field,
                     [last](int position, int, int added) {
                         *last = {position, added};
                     });
    QObject::connect(document, &QTextDocument::contentsChanged, field, [document, maxLength, last] {
        if (!document->isUndoRedoEnabled())
            return;
        // The column counts characters; an emoji is two units of the text.
        const qsizetype excess = PageBuild::characterCount(document->toPlainText()) - maxLength;
        // A pure deletion adds nothing and is let through, so a stored text over the limit can be
        // shortened step by step.
        if (excess <= 0 || last->second <= 0)
            return;
        // characterCount includes the closing paragraph mark, hence the 1 taken off to get the
        // last position a cursor can have.
        const int end = qMin(last->first + last->second, document->characterCount() - 1);
        QTextCursor cursor(document);
        cursor.setPosition(end);
        // The selection stops at the start of the insertion: one character typed into a text
        // already 100 over the limit removes that character and no more.
        for (qsizetype n = 0; n < excess && cursor.position() > last->first; ++n)
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    });
}

// checkWhileTyping has an effect on a rich text field; a plain one ignores it.
void AttachLongTextField(QWidget *field, const QString &title, QAbstractButton *spellButton,
                         bool checkWhileTyping)
{
    AttachLengthLimit(field, LongTextLimit);
    AttachLargeView(field, title);
    if (spellButton)
        AttachSpellButton(spellButton, field);
    if (auto *rich = qobject_cast<QTextEdit *>(field); rich && checkWhileTyping)
        UnderlineMisspellings(rich);
}

// owner becomes the Qt parent and so deletes the memo; placing it in a layout is left to the
// caller.
QPlainTextEdit *LongMemo(QWidget *owner, const char *name, const QString &title,
                         QAbstractButton *spellButton)
{
    auto *memo = new QPlainTextEdit(owner);
    memo->setObjectName(QLatin1String(name));
    memo->setTabChangesFocus(true);
    AttachLongTextField(memo, title, spellButton, false);
    return memo;
}

void AttachFiveLineLimit(QWidget *field)
{
    // Only typing is limited: a stored text of more lines is shown whole.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain] {
            if (plain->document()->isUndoRedoEnabled())
                LimitMemoToFiveLines(plain);
        });
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        QObject::connect(rich, &QTextEdit::textChanged, rich, [rich] {
            if (rich->document()->isUndoRedoEnabled())
                LimitRichEditToFiveLines(rich);
        });
}

void AttachSpellButton(QAbstractButton *button, QWidget *field)
{
    // With field as the context object, the connection ends when the field is destroyed and the
    // handler cannot reach a deleted widget.
    QObject::connect(button, &QAbstractButton::clicked, field, [field] { SpellCheckField(field); });
}

QWidget *MakeYearSpinner(const QString &name, QDateTimeEdit *picker, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (bool up : {true, false}) {
        auto *arrow = new QToolButton(box);
        arrow->setObjectName(name + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRaise(true);
        layout->addWidget(arrow);
        // Each arrow captures its own copy of up, and reads the picker when clicked, so repeated
        // clicks add up.
        QObject::connect(arrow, &QToolButton::clicked, picker,
                         [picker, up] { picker->setDateTime(SpinYear(picker->dateTime(), up)); });
    }
    return box;
}

void ShowEditorHelp(const QString &fileName)
{
    Lookup::showHelp(fileName);
}

namespace {

// A cost text as the edit keeps it; a pasted point is cut off with what
// follows it, and the user is told.
void cleanCost(QLineEdit *edit)
{
    const QString text = edit->text();
    // CostText returns its own results unchanged, which ends the recursion below. "12.50" is set
    // to "12" and the user is told, while "1a2" becomes "12" without a message.
    const QString clean = CostText(text);
    if (clean == text)
        return;
    edit->setText(clean); // comes back here once, with a clean text
    if (text.contains(QLatin1Char('.')))
        Platform::tellWholeNumbersOnly();
}

} // namespace

void MakeCostEdit(QLineEdit *edit)
{
    // Ten characters are the length of 2147483647, the largest value CostText lets through.
    edit->setMaxLength(10);
    Platform::refuseFractions(edit);
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] { cleanCost(edit); });
}

TCostBlock::TCostBlock(const QList<QLineEdit *> &costs, QLineEdit *units, QLabel *total,
                       QObject *parent)
    : QObject(parent), m_costs(costs), m_units(units), m_total(total)
{
    // The set-up is that of MakeCostEdit, but a single handler cleans the edit first and then adds
    // up, so the total is read from clean texts.
    for (QLineEdit *edit : m_costs) {
        edit->setMaxLength(10);
        Platform::refuseFractions(edit);
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { costChanged(edit); });
    }
    if (m_units) {
        MakeCostEdit(m_units);
        // value(1) is null when there are fewer than two costs; costChanged then just renews the
        // total.
        connect(m_units, &QLineEdit::textChanged, this, [this] { costChanged(m_costs.value(1)); });
    }
    UpdateTotal();
}

void TCostBlock::costChanged(QLineEdit *edit)
{
    if (edit)
        cleanCost(edit);
    UpdateTotal();
}

// An index outside the list gives 0, so the injury cost of a group with three edits can be asked
// for.
int TCostBlock::Cost(int i) const
{
    return i >= 0 && i < m_costs.size() ? CostValue(m_costs.at(i)->text()) : 0;
}

int TCostBlock::Units() const
{
    return m_units ? CostValue(m_units->text()) : 0;
}

qint64 TCostBlock::Total() const
{
    QList<int> values;
    for (int i = 0; i < m_costs.size(); ++i)
        values << Cost(i);
    return CostTotal(values);
}

// Edits and notes are matched by position: labour, material, damage, injury. The lists given to
// the constructor and to SetMemos must keep that order, and SetMemos must come first or no notes
// are shown.
void TCostBlock::Show(const TCostColumns &c)
{
    const QList<int> costs{c.LabourCost, c.MaterialCost, c.DamageCost, c.InjuryCost};
    const QStringList memos{c.LabourMemo, c.MaterialMemo, c.DamageMemo, c.InjuryMemo};
    for (int i = 0; i < m_costs.size(); ++i)
        m_costs.at(i)->setText(QString::number(costs.value(i)));
    for (int i = 0; i < m_memos.size(); ++i) {
        if (auto *plain = qobject_cast<QPlainTextEdit *>(m_memos.at(i)))
            plain->setPlainText(memos.value(i));
        else if (auto *rich = qobject_cast<QTextEdit *>(m_memos.at(i)))
            rich->setPlainText(memos.value(i));
    }
    if (m_units)
        m_units->setText(QString::number(c.CostUnits));
    // setText emits nothing when the text stays the same, so the total is renewed here whatever
    // changed.
    UpdateTotal();
}

// Fills a record the caller already holds. With three cost edits InjuryCost keeps its former
// value, and without SetMemos so do the notes; CostUnits is overwritten even without a units edit,
// then with 0.
void TCostBlock::Read(TCostColumns &c) const
{
    int *costs[] = {&c.LabourCost, &c.MaterialCost, &c.DamageCost, &c.InjuryCost};
    QString *memos[] = {&c.LabourMemo, &c.MaterialMemo, &c.DamageMemo, &c.InjuryMemo};
    // The arrays have four places, so the second bound keeps a longer list from writing past them.
    for (int i = 0; i < m_costs.size() && i < 4; ++i)
        *costs[i] = Cost(i);
    for (int i = 0; i < m_memos.size() && i < 4; ++i) {
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(m_memos.at(i)))
            *memos[i] = plain->toPlainText();
        else if (const auto *rich = qobject_cast<const QTextEdit *>(m_memos.at(i)))
            *memos[i] = rich->toPlainText();
    }
    c.CostUnits = Units();
}

void TCostBlock::UpdateTotal()
{
    if (m_total)
        m_total->setText(QString::number(Total()));
}

TCodeLists::TCodeLists(QComboBox *location, QComboBox *locationChild, QComboBox *problem,
                       QComboBox *problemChild, QObject *parent)
    : QObject(parent), m_location(location), m_locationChild(locationChild), m_problem(problem),
      m_problemChild(problemChild)
{
    for (QComboBox *combo : {location, locationChild, problem, problemChild})
        combo->setEditable(false);
    // These handlers serve changes of the parent lists that are made with signals on; Fill and
    // Show renew the child lists themselves.
    connect(m_location, &QComboBox::currentIndexChanged, this, [this] { LocationChanged(); });
    connect(m_problem, &QComboBox::currentIndexChanged, this, [this] { ProblemChanged(); });
}

void TCodeLists::Fill()
{
    // SELECT * with a column number ties both lists to the column order of their tables.
    setComboItems(m_location, Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_LOCATION"), 2));
    setComboItems(m_problem,
                  Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_PROBLEMDESC"), 2));
    setComboItems(m_locationChild, {});
    setComboItems(m_problemChild, {});
}

// The order matters: filling a child list resets its choice to none, so both child lists are
// filled before their entries are chosen. They are filled from the stored codes, not from the
// parent's shown text.
void TCodeLists::Show(const TEventCodes &codes)
{
    choose(m_location, Lookups::LocationDescription(codes.LocationId));
    choose(m_problem, Lookups::ProblemDescription(codes.ProblemCode));
    setComboItems(m_locationChild, Lookups::SubLocations(codes.LocationId));
    setComboItems(m_problemChild, Lookups::SubProblems(codes.ProblemCode));
    choose(m_locationChild, Lookups::SubLocationDescription(codes.LocationId, codes.LocationId2));
    choose(m_problemChild, Lookups::SubProblemDescription(codes.ProblemCode, codes.ProblemCode2));
}

// The parent codes are looked up first because a child description is resolved within its parent's
// code.
TEventCodes TCodeLists::Codes() const
{
    TEventCodes codes;
    codes.LocationId = Lookups::LocationCode(m_location->currentText());
    codes.ProblemCode = Lookups::ProblemCode(m_problem->currentText());
    codes.ProblemCode2 = Lookups::SubProblemCode(codes.ProblemCode, m_problemChild->currentText());
    codes.LocationId2 = Lookups::SubLocationCode(codes.LocationId, m_locationChild->currentText());
    return codes;
}

std::array<QString, 4> TCodeLists::Texts() const
{
    return {m_location->currentText(), m_locationChild->currentText(), m_problem->currentText(),
            m_problemChild->currentText()};
}

// Refilling drops the child's former choice, so no sub-location of the previous location stays
// selected.
void TCodeLists::LocationChanged()
{
    setComboItems(m_locationChild,
                  Lookups::SubLocations(Lookups::LocationCode(m_location->currentText())));
}

void TCodeLists::ProblemChanged()
{
    setComboItems(m_problemChild,
                  Lookups::SubProblems(Lookups::ProblemCode(m_problem->currentText())));
}

void SetEditable(QWidget *field, bool editable)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setReadOnly(!editable);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->setReadOnly(!editable);
    else if (auto *text = qobject_cast<QTextEdit *>(field))
        text->setReadOnly(!editable);
    else {
        field->setEnabled(editable);
        return;
    }
    // A field that ignores typing is drawn like the disabled ones beside it,
    // not as a white box, and keeps its text readable and selectable.
    const char *kept = "editableBase";
    QPalette palette = field->palette();
    // The original brush is stored once, on the widget itself. Storing it at each call would save
    // the grey of a locked field and lose the colour to return to.
    if (!field->property(kept).isValid())
        field->setProperty(kept,
                           QVariant::fromValue(palette.brush(QPalette::Active, QPalette::Base)));
    QBrush base = field->property(kept).value<QBrush>();
    if (!editable) {
        base = palette.brush(QPalette::Disabled, QPalette::Base);
        // If the disabled colour equals the normal one, the field would look editable, so the
        // window colour is taken.
        if (base.color() == palette.color(QPalette::Active, QPalette::Base))
            base = QApplication::palette().brush(QPalette::Window);
    }
    // Both groups are set, or the field would change colour when its window loses the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setBrush(group, QPalette::Base, base);
    field->setPalette(palette);
}

} // namespace EditorFields
