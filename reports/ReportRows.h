#pragma once

#include <QString>

// Whether a report of rows has anything to print. Without rows it tells the
// user "No data found for specified criteria." under title, and its
// preparation stops (nothing prepared, no preview).
bool ReportRowsFound(qsizetype rows, const QString &title);
