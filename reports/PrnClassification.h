#pragma once

// The classification summary ("Summary of Classified Events"): live events
// counted by classification and zone on a one-page grid with row and column
// totals.

#include "reports/PrnCons.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace Platform {
class Report;
}
class QWidget;

// The grid's size: zone columns and classification rows.
constexpr int MaxClassZones = 14;
constexpr int MaxClassRows = 24;

struct TClassCriteria
{
    QStringList Zones; // ticked zone codes in the form's list order, at most MaxRegSites
    TypeFlagArray TypeFlags{};
    bool UseDates = false;
    QString DateFrom; // "yyyy/mm/dd"; empty without dates
    QString DateTo;

    int ZoneCount() const { return int(Zones.size()); }
};

struct ClassRec
{
    QString Classification; // empty: a free record
    std::array<QString, MaxClassZones> ZoneCodes;
    std::array<int, MaxClassZones> Counts{};
};

struct TClassTable
{
    std::array<ClassRec, MaxClassRows> Records;
    // Events that found no record (a classification after the 24th).
    int LeftOut = 0;

    void Clear() { *this = TClassTable{}; }
    // Counts one event; an empty classification or zone counts as "No
    // Classification" or "No Zone".
    void AddClassZoneHit(const QString &classification, const QString &zoneCode);
    // The count of the pair as decimal text, empty when there is none.
    QString LookupClassZoneCount(const QString &zoneCode, const QString &classification) const;
};

// Sum of the texts read as whole numbers (an empty text counts 0); empty
// when the sum is 0.
QString SumCells(const QStringList &cells);

// The warnings of a run that cannot be shown.
extern const QString TooManyClassZones;
// How many events the page leaves out, as the run tells before its preview.
QString ClassLeftOutText(int events);

// The statements of a gathering: one per event family.
struct ClassStatement
{
    QString Sql;
    QStringList Binds;
    int DateColumn, ClassColumn, ZoneColumn;
    int TypeColumn; // 0: not an incident query
};
QList<ClassStatement> ClassStatements(const TClassCriteria &criteria);

// Runs the statements (Queries[1]) and fills table; sets the expanded type
// flags in criteria. Returns the number of statements run. Database errors
// reach the caller.
int GatherClassification(TClassCriteria &criteria, TClassTable &table);

extern TClassCriteria ClassCriteria;
extern TClassTable ClassTable;

// The report over ClassTable, built once and reused for every run.
class TfrmPrintClassification : public QObject
{
public:
    explicit TfrmPrintClassification(QObject *parent = nullptr);
    ~TfrmPrintClassification() override;

    // Blanks every caption of the grid.
    void ClearClassificationGrid();
    // Empties ClassTable and fills it for ClassCriteria; the statements run.
    int GatherClassificationCounts();
    // Header labels, row heads, counts and totals from ClassCriteria and
    // ClassTable; the zone descriptions are looked up (Queries[2]).
    void FillClassificationGrid();

    Platform::Report &QuickRep1() { return report(); }
    // The caption of a grid label ("QRA1", "QR25", "QRZone3", ...).
    QString Caption(const QString &name) const;

    // The run after the filter form wrote ClassCriteria: refuses more zones
    // than the grid has, gathers, fills, tells how many events were left
    // out and previews.
    void Run(QWidget *parent);

private:
    void build() const;
    Platform::Report &report() const;
    void setCaption(const QString &name, const QString &text);

    mutable std::unique_ptr<Platform::Report> m_report;
};

extern TfrmPrintClassification *frmPrintClassification;
