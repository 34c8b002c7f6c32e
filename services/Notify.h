#pragma once

#include <QString>

// E-mails that tell people about an event, sent through frmKSendEmail from the
// logged-on user (or the system, for a user without an address). Database
// errors reach the caller.

// Mails the investigator (a user code) the case number, and the reason when a
// case is sent back (empty: a plain notice). Only when the parameters switch
// e-mail on; reports a missing user or address, and whether the mail went.
void NotifyInvestigator(const QString &investigatorId, const QString &caseNumber,
                        const QString &reason);

// Mails the manager of the event's site that a new event was logged. Only
// when the parameters ask for it; a site without a manager with an address
// is passed over silently.
void NotifySiteManager(const QString &regionCode, const QString &siteCode,
                       const QString &caseNumber);
