#pragma once

#include <QString>

// Ratings of events (M_EVENT_RATING) and the hours an event has left before it
// passes the target of its rating. Helpers of the common unit, kept in a file
// of their own; all run on Queries[2], so a caller walking that query must not
// call them inside its loop.

// RATINGDESC of the rating; empty when there is none. Database errors reach the caller.
QString RatingDescription(int ratingId);
// RATINGID of the description; 0 when there is none or on any error.
int RatingIdOf(const QString &ratingDesc);
// RATINGHOURS of the rating; 0 when there is none. Database errors reach the caller.
int RatingHours(int ratingId);
// Target hours of a maintenance job, from its item; 0 when it has none.
int ItemMaintHours(int maintId);

// "Hours Left: n Hours", "Over Target: n Hours" and the other texts the event
// list and the editors show beside a rating. tableTag names the event family:
// "M_AUDIT", "M_COMPLAINT", "M_INSIDENT", "M_INSURANCE" or "M_MAINT" (whose
// target comes from the job's item instead of the rating). Counts from the
// capture moment to now (the program's clock) or, for a "CLOSED" event, to its
// close moment. Any error after the rating check gives an empty text.
QString EventHoursText(int eventId, int ratingId, const QString &tableTag, const QString &status);
