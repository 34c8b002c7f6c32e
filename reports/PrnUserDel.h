#pragma once

// The deleted-users report ("Summary of Users Deleted"): the rows of
// M_DELUSER of a date range, grouped by event type and ordered by case
// number.

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace Platform {
class Report;
}
class QWidget;

struct TDelUserCriteria
{
    bool UseDates = false;
    QString DateFrom; // "yyyy/mm/dd"
    QString DateTo;
};

// One row of the report.
struct TDelUserRow
{
    QString CaseNumber;
    QString CaseType;
    QString DeletedUser;
    QString NewUser;
    QString Designation;
    QString TranDate;
};

// The text of a case type code (1 to 9); empty for any other code.
QString DelUserCaseType(int code);

// Sorts by type text, then case number, both without regard to letter case;
// rows without a type come first.
void SortDelUserRows(QList<TDelUserRow> &rows);

// Reads M_DELUSER (Queries[1]) for the criteria, sorted. Database errors
// reach the caller; so does a case type that is not a whole number.
QList<TDelUserRow> GatherDelUserRows(const TDelUserCriteria &criteria);

extern TDelUserCriteria DelUserCriteria;

class TfrmPrintUserDel : public QObject
{
public:
    explicit TfrmPrintUserDel(QObject *parent = nullptr);

    void GatherDeletedUsers();
    const QList<TDelUserRow> &Rows() const { return m_rows; }
    void SetRows(const QList<TDelUserRow> &rows) { m_rows = rows; }

    // The report over the kept rows; without rows its preparation shows "No
    // data found for specified criteria." and makes no page. Printing it
    // releases the rows.
    std::unique_ptr<Platform::Report> BuildReport();
    void Preview(QWidget *parent);

private:
    QList<TDelUserRow> m_rows;
};

extern TfrmPrintUserDel *frmPrintUserDel;
