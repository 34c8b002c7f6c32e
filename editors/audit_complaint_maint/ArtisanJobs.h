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

// The artisans on a maintenance job (M_ARTISAN_MAINT). Each change is its own
// transaction, looked for on a new connection when the answer to its COMMIT
// is lost: it returns where found stored, and throws KDbError::NotStored or
// KDbError::OutcomeUnknown otherwise.

// Puts the artisans on the job, each at most once: whether he is on it is
// read in the transaction that adds him, under a lock that keeps another
// workstation adding him at the same moment waiting until this one is
// stored (on a cluster also across nodes: see WriteSharedRow). One already
// on the job is left as he is. Returns how many were added.
int AddJobArtisans(int jobId, const QStringList &artisans);
// Takes the artisan off the job.
void RemoveJobArtisan(int jobId, const QString &artisan);
// The artisans linked to the item, in the order stored. Runs on Queries[0].
QStringList ItemArtisans(int itemId);
