#pragma once

#include "services/FindRegionSite.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractButton;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QWidget;
class TCapturePages;
class TYearStepper;

// Small pieces the capture pages share, and that other capture forms can use
// for their own fields. InstallCaptureHelpers (CapturePages.h) wires them
// to every page: each Locate, Select Site, item Locate and Find Employee
// button, the year steppers, the enlarged views, the spell-check buttons, the
// page arrows and the dependent fields. The family captures wire only their
// "Add" buttons and the rules their own Parts give.

// ">>code<< description", the text of a zone or site label.
QString LocateText(const QString &code, const QString &description);

// Shows the zone/site finder and hands back its choice; nothing when there is
// no finder or its lists could not be read (the error was shown).
std::optional<TRegionSiteChoice> ShowZoneSiteFinder();
// Shows the zone/site finder and writes the three labels from its choice,
// however the finder was closed (a cancelled finder leaves them empty); a
// finder that could not read its lists leaves them as they were.
void LocateZoneSite(QLabel *zone, QLabel *site, QLabel *investigator);

// An employee's row of K_USER_V4, read by column position.
struct TEmployeeRow
{
    QString Surname;       // 4
    QString FirstName;     // 5
    QString SecondName;    // 6
    QString Email;         // 10
    QString Station;       // 15
    QString Title;         // 16
    QString Occupation;    // 17
    QString StaffNumber;   // 18
    QString Tel;           // 19
    QString Cell;          // 20
    QString DateAppointed; // 22, "yyyy/mm/dd" when filled in
};

// Shows the employee finder (all employees, not only artisans). True with
// the chosen employee's row when it was closed with OK; false (row left
// alone) when it was cancelled or the user has gone since.
bool FindEmployee(TEmployeeRow &row);

// The appointment date of an employee's row; invalid when it is empty,
// starts with a blank or is no date.
QDate AppointmentDateOf(const TEmployeeRow &row);

// The date a year stepper gives: the same day years later (or earlier), or
// the month's last day when that month is shorter (29 February -> 28).
QDate YearStepped(const QDate &date, int years);
// Moves the picker's date one year up or down when the stepper is pressed.
void InstallYearStepper(TYearStepper *stepper, QDateTimeEdit *picker);

// A double click into the long text field, unless it is read-only, opens it
// in the enlarged view under caption and takes the edited text back.
void InstallLargeView(QWidget *field, const QString &caption);
// The small button beside a long text field spell-checks that field.
void InstallSpellButton(QAbstractButton *button, QWidget *field);
// Keeps a long text field (QTextEdit or QPlainTextEdit) within maxLength
// characters, as its edit control would.
void InstallTextLimit(QWidget *field, int maxLength);

// What a family's capture pages hold (CaptureInputs): the pages named, and
// the family radios, without the tick that asks for the attached files.
QStringList CapturePageInputs(const TCapturePages *pages, const QStringList &pageNames,
                              const QString &filesTick);
