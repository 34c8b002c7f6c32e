#pragma once

#include "services/EventFamilies.h"

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Platform {
class RowGrid;
}

// The event list of the main window: one statement per event family, the
// rows they give and the row object each grid row carries. Everything here
// works without the window, so tests and benchmarks can call it directly.

// What a row of the event list stands for; kept on the row's first cell.
struct TGridObject
{
    int RecordId = 0;      // key in the family's base table
    int EventTypeCode = 0; // 1 complaint ... 11 maintenance
    int RatingId = 0;      // Rating2
    QString TableTag;      // "M_COMPLAINT", "M_INSIDENT", "M_INSURANCE", "M_AUDIT", "M_MAINT"
    QString StatusText;    // STATUS as stored, also while the grid shows "DELETED"
};
Q_DECLARE_METATYPE(TGridObject)

// The status radios of the list, in their order.
enum class EventStatusChoice { Captured, WorkInProgress, CapturedAndWorkInProgress, Closed, All };

// The state of the filter controls and globals at the moment of a refresh.
struct EventListFilter
{
    int EventTypeFilter = 0;
    bool SubTypeFilter1 = false;
    bool SubTypeFilter2 = false;
    bool SubTypeFilter3 = false;
    bool SubTypeFilter4 = false;
    bool SubTypeFilterAll = true;

    QString UserCode;
    int SecurityLevel = 0;
    bool ShowAllUsers = false;    // "Show ALL Users's Actions" selected
    bool SiteManagerView = false; // "Site Manager View"
    bool ShowDeleted = false;     // "Show Only Deleted Events"
    EventStatusChoice Status = EventStatusChoice::CapturedAndWorkInProgress;

    bool UseDates = false;
    QString DateFrom; // "yyyy/MM/dd"
    QString DateTo;

    bool FilterModeZone = false;
    bool FilterModeZoneSite = false;
    QString FilterZone;
    QString FilterSite;

    QString CaseNumberText;            // as typed
    QString LocationDescription;       // empty for "Select All"
    QString ClassificationDescription; // empty for "Select All"
};

// The values a refresh looks up before it builds the family statements.
struct EventListLookups
{
    QString LocationCode;       // empty: no location clause
    QString ClassificationCode; // empty: no classification clause
    QString CasePattern;        // "%TEXT%", or empty
    QStringList Investigators;  // of the user's sites (site manager view), non-empty codes
};

// One family's statement with its values, in "?" order.
struct EventStatement
{
    EventFamily Family = EventFamily::Audit;
    QString Sql;
    QVariantList Values;
};

// Runs the look-ups of the filter (on Queries[1]): location and classification
// codes, the case pattern and the investigators of the user's sites.
// statements, when given, counts the statements run.
EventListLookups ResolveEventListLookups(const EventListFilter &filter, int *statements = nullptr);

// The families the type filter admits, in list order.
QList<EventFamily> AdmittedFamilies(int eventTypeFilter);

// The statement of one family. Every user and filter value is bound.
EventStatement BuildEventStatement(EventFamily family, const EventListFilter &filter,
                                   const EventListLookups &lookups);
QList<EventStatement> BuildEventStatements(const EventListFilter &filter,
                                           const EventListLookups &lookups);

// The picture of a type code: image (code - 1) of the window's image list.
const QList<QPixmap> &EventTypeImages();
QPixmap EventTypePicture(int typeCode);

struct EventRefreshResult
{
    int Rows = 0;
    int Statements = 0;
};

// Empties the grid to its headings and fills it from the database for the
// filter (statements on Queries[1]). Rows are added in chunks; between chunks
// the event loop paints (user input waits), so a long list never freezes the
// window. A failing statement throws; the rows appended so far stay.
EventRefreshResult RefreshEventGrid(Platform::RowGrid *grid, const EventListFilter &filter);

// The 14 headings, column widths and looks of the event list's grid.
void SetUpEventGrid(Platform::RowGrid *grid);

// The row object of a data row (0-based); RecordId 0 when there is none.
TGridObject GridObjectOf(const Platform::RowGrid *grid, int row);
