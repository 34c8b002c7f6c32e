#pragma once

#include "editors/EventRecord.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

class QAbstractButton;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The small mechanics around the fields of every record editor: the enlarged
// view, the five-line limit, spell buttons, year spinners, the cost group
// with its total, and the location and classification lists.
namespace EditorFields {

// A double click on field, while target is editable, shows target's text in
// the enlarged view with the caption "Large View for -- <title>." and takes
// the text back (target defaults to field; a read-only field may pass its
// double click on to another one).
void AttachLargeView(QWidget *field, const QString &title, QWidget *target = nullptr);

// A double click on a text field shows its text in the enlarged view under
// title whatever the field's state, read only included, and takes the text
// back, so that it stays in the field for the next save.
void AttachLargeViewAlways(QWidget *field, const QString &title);

// The most a long text field of an editor takes.
inline constexpr int LongTextLimit = 2500;

// A long text field of an editor: at most LongTextLimit characters, the
// enlarged view under title, its spell-check button (when it has one) and,
// when asked, misspelt words underlined while the user types.
void AttachLongTextField(QWidget *field, const QString &title, QAbstractButton *spellButton,
                         bool checkWhileTyping);

// A plain long text field on owner, named name, that Tab leaves: see
// AttachLongTextField.
QPlainTextEdit *LongMemo(QWidget *owner, const char *name, const QString &title,
                         QAbstractButton *spellButton = nullptr);

// Keeps what the user types or pastes into a plain or rich text field at
// maxLength characters, cutting what goes beyond; a text shown by the
// program is shown whole.
void AttachLengthLimit(QWidget *field, int maxLength);

// Keeps what the user types into a plain or rich text field at five lines,
// saying so when it cuts; a text shown by the program is shown whole.
void AttachFiveLineLimit(QWidget *field);

// The small button beside a long text field spell-checks that field.
void AttachSpellButton(QAbstractButton *button, QWidget *field);

// The two arrows beside a date picker, named <name>Up and <name>Down: a year
// later or earlier.
QWidget *MakeYearSpinner(const QString &name, QDateTimeEdit *picker, QWidget *parent);

// The help icon: HelpFileName := fileName and the help window.
void ShowEditorHelp(const QString &fileName);

// A cost or units edit: digits only, 0..2147483647.
void MakeCostEdit(QLineEdit *edit);

// A text field that may not be changed stays readable and selectable (read
// only); any other control is disabled.
void SetEditable(QWidget *field, bool editable);

// The cost group: its edits keep digits only, and the label beside
// "Total Costs: R" shows their sum (empty counting as 0). The units edit
// ("Number of Units:") is cleaned as well but never enters the total; a
// change of it runs the material cost's handler.
class TCostBlock : public QObject
{
public:
    // costs: labour, material, damage and (but for maintenance) injury.
    TCostBlock(const QList<QLineEdit *> &costs, QLineEdit *units, QLabel *total, QObject *parent);

    void UpdateTotal();
    qint64 Total() const;
    // The value a save stores for cost edit i, and for the units.
    int Cost(int i) const;
    int Units() const;
    // The notes beside the costs (plain or rich text fields), in the costs' order.
    void SetMemos(const QList<QWidget *> &memos) { m_memos = memos; }
    // Shows stored costs, units and notes; reads what the group shows.
    void Show(const TCostColumns &c);
    void Read(TCostColumns &c) const;

private:
    void costChanged(QLineEdit *edit);

    QList<QLineEdit *> m_costs;
    QList<QWidget *> m_memos;
    QLineEdit *m_units;
    QLabel *m_total;
};

// The codes a save stores for the four lists.
struct TEventCodes
{
    QString LocationId;
    QString LocationId2;
    QString ProblemCode;
    QString ProblemCode2;
};

// The two-level location and classification lists: drop-down lists of the
// descriptions (never free text), the child list following its parent, and
// the codes looked up with every value bound.
class TCodeLists : public QObject
{
public:
    TCodeLists(QComboBox *location, QComboBox *locationChild, QComboBox *problem,
               QComboBox *problemChild, QObject *parent);

    // Level 1 in table order, nothing chosen.
    void Fill();
    // The stored codes shown as their descriptions; an unknown code shows nothing.
    void Show(const TEventCodes &codes);
    // The codes of what is shown ("" for nothing chosen).
    TEventCodes Codes() const;
    // The texts shown: location, its child, classification, its child.
    std::array<QString, 4> Texts() const;

    void LocationChanged();
    void ProblemChanged();

private:
    QComboBox *m_location;
    QComboBox *m_locationChild;
    QComboBox *m_problem;
    QComboBox *m_problemChild;
};

} // namespace EditorFields
