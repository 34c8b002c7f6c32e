#pragma once

#include <QString>
#include <QStringList>

class TFrameGroupDate;

// The days an artisan is booked on maintenance jobs, as calendar entries:
// one per day of a job, dated "yyyy/mm/dd", with the text
// case number + "(" + PIN + "-" + item description + ")".

struct TArtisanJob
{
    QString StartDate; // "yyyy/mm/dd"
    QString EndDate;
    QString CaseNumber;
    QString PINNumber;
    QString ItemDesc;
};

// Every job of the artisan, whatever its status or deletion flag. Runs on Queries[0].
QList<TArtisanJob> ArtisanJobs(const QString &artisanId);

// Adds one entry per day from start to end (both included; an end before the
// start counts the same number of days forward). Neither date: nothing. Only
// one of them: that one day. A date that cannot be read: nothing.
void AddJobDays(QStringList &dates, QStringList &texts, const QString &startDate,
                const QString &endDate, const QString &text);

// Fills the calendar with the artisan's jobs and shows the months around today.
// An empty artisan shows the months with no entries.
void ShowArtisanJobs(TFrameGroupDate *frame, const QString &artisanId);
