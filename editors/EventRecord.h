#pragma once

#include "data/RowStatement.h"
#include "editors/EventTimeLine.h"

#include <QString>
#include <functional>

// Columns that several families' rows share under the same names, so each
// family record holds them in one member and loads them in one call.

// The costs of an event (maintenance jobs have no injury cost).
struct TCostColumns
{
    int LabourCost = 0;
    int MaterialCost = 0;
    int DamageCost = 0;
    int InjuryCost = 0;
    int CostUnits = 0;
    QString LabourMemo;
    QString MaterialMemo;
    QString DamageMemo;
    QString InjuryMemo;
};

void LoadCostColumns(const KRowReader &row, TCostColumns &c, bool injury = true);

// The stored time line of an event.
struct TTimeLineColumns
{
    QString CaptureDate;
    int CaptureDays = 0;
    QString WorkInProgressDate;
    int WorkInProgressDays = 0;
    QString ClosePendDate;
    int ClosePendDays = 0;
    QString CloseDate;

    TTimeLine ToTimeLine() const;
};

void LoadTimeLineColumns(const KRowReader &row, TTimeLineColumns &t);

// Who reported the event, where and when, as the complaint, incident and
// theft/loss main rows hold them under the same names. (Their cell phone
// columns are spelt differently, so each record keeps its own.) The records
// derive from it, so the fields read as their own.
struct TReporterColumns
{
    QString ComplainantName;
    QString ComplainantSurname;
    QString ComplainantTitle;
    QString ComplainantOccupation;
    QString StaffNumber;
    QString DateAppointed;
    QString Region;
    QString Site;
    QString DateOfIncident;
    QString TimeOfIncident;
    QString TakenBy;
    QString ComplainantTel;
    QString ComplainentEmail;
};

void LoadReporterColumns(const KRowReader &row, TReporterColumns &r);
// The reporter's columns from ComplainantName to ComplainantTel in the order
// the saves write them, for KRowStatement::set(block); the cell phone and the
// e-mail follow in the caller. An editor that keeps no appointment date
// (its record holds it empty) writes DateAppointed as a value it always writes.
KRowStatement ReporterColumns(const TReporterColumns &r, bool appointmentAlwaysWritten = false);

// Reads the row keyColumn = id of one of an event's tables by column name;
// false when there is none.
bool ReadEventRow(const QString &table, const QString &keyColumn, int id,
                  const std::function<void(const KRowReader &)> &read);

// An UPDATE of table that begins with the eight cost columns, in the order
// every family that keeps them together writes them.
KRowStatement CostsUpdate(const QString &table, const TCostColumns &c);
