#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Small rules every record editor applies to its fields: who has a role, what
// a cost edit may hold and what the costs add up to, the year spinners and
// the enlarged view.

// The user has the role a stored person code gives: the codes match in any
// letter case; an empty stored code gives no role.
bool HasRole(const QString &userCode, const QString &storedCode);

// The largest cost or number of units an edit takes.
inline constexpr qint64 MaxCostValue = 2147483647;

// What a cost or units edit keeps of a typed or pasted text: its digits before
// any point (cents never run on into the rands: "R 9.50" -> "9"), cut from the
// end until the number is at most MaxCostValue.
QString CostText(const QString &text);

// The value of a cost edit's text: 0 when empty or not a whole number in
// 0..MaxCostValue.
int CostValue(const QString &text);

// The sum of the costs shown beside "Total Costs: R" (four maximal costs do
// not fit an int, hence the wide type).
qint64 CostTotal(const QList<int> &costs);

// The date spinners: a year later (up) or earlier, the time of day kept; a day
// the target month lacks becomes its last day (29 February -> 28 February).
QDateTime SpinYear(const QDateTime &value, bool up);

// The date a date picker shows for a stored date text: the date it reads as,
// or today when it is empty, begins with blanks or is in another form.
QDate PickerDate(const QString &stored, const QDate &today);

// The lines of a memo as a request body copies them, one line each: none for
// an empty memo, and no empty line after a final line break.
QStringList MemoLines(const QString &text);

// "Large View for -- " + title + "."
QString LargeViewCaption(const QString &title);

// The enlarged view opens on the second click of a double click on a field
// the user may edit; never on a single click or a read-only field.
bool OpensLargeView(bool doubleClick, bool readOnly);
