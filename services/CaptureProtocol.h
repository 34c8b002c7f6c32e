#pragma once

#include "data/DataMod.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <stdexcept>

class QDate;
class QDateTimeEdit;
class QLineEdit;
class QWidget;

// The one protocol every capture of a new event follows: the shared id, the
// case number, the capture stamp, the validation warning, attached files,
// the success message with the notices, and the reset of the pages.

// The next event id: one more than the largest id of the five event families,
// an empty complaint table counting as 10000 (so an empty database starts at
// 10001). A spawned child event takes its id the same way.
int NextEventId();

// Draws the next event id (NextEventId, or the next of a cluster node's own
// share of the numbers) and holds it until the event's main row is in, so
// that two workstations saving at the same moment never get one id. Run the
// main row's INSERT on query 0 (the same connection) before Release(). Inside
// a capture (RunCapture) the id stays held until the capture is committed.
class TNewEventId
{
public:
    TNewEventId();
    int Id() const { return m_id; }
    void Release() { m_lock.Release(); }

private:
    KeyLock m_lock;
    int m_id = 0;
};

// While a child event is captured from another event's editor (the spawn
// form is open): the parent's record id goes into the child's Parent_ID
// (written in the capture's transaction), no capture time is stamped and
// only the columns of a child's rows are written (RunCaptureInsert), the
// audit actions say "Spawn ..." and only the investigator is notified.
// A capture of the scope whose outcome is not known is looked for by the
// next one first (as every capture's is, RunCapture): found, it stores
// nothing, names the children and calls foundStored (RunCapture returns false).
class TSpawnScope
{
public:
    // mainTable and keyColumn: the child's main row ("M_COMPLAINT", "COMPLAINT_ID").
    TSpawnScope(int parentId, const QString &mainTable, const QString &keyColumn,
                const std::function<void()> &foundStored = {});
    ~TSpawnScope();
    TSpawnScope(const TSpawnScope &) = delete;
    TSpawnScope &operator=(const TSpawnScope &) = delete;
};
bool SpawnActive();
// The audit action of a capture: "Spawn " + action while a child is captured.
QString SpawnAuditAction(const QString &action);

// The code of a zone or site label ">>NTH<< North": "NTH".
QString CodeOfLabel(const QString &label);
// Site code of the site label followed by the id: "NTH10001".
QString MakeCaseNumber(const QString &siteLabel, int id);

struct TCaptureStamp
{
    QString CaptureDate; // "yyyy/mm/dd"
    QString CaptureTime; // "hh:mm"
    int Rating1 = 0;
    int Rating2 = 0;
    QString IsDel = QStringLiteral("N");
};
// Today and now by the program's clock; both ratings from the rating text.
TCaptureStamp CaptureStamp(const QString &ratingText);

// A failed validation rule: the warning, the page (and sub-page) brought to
// the front, the field focused. Always returns false, for "return CaptureRefused(...)".
bool CaptureRefused(const QString &text, QWidget *field = nullptr);

// The ten attached file names and descriptions of a new event: the
// attached-files dialog when the box is ticked, else ten empty texts each.
struct TAttachedFiles
{
    QStringList Files = QStringList(10, QString(QLatin1String("")));
    QStringList Descriptions = QStringList(10, QString(QLatin1String("")));
};
TAttachedFiles AskAttachedFiles(bool ticked, const QString &zoneCode, const QString &siteCode,
                                const QString &caseNumber, int id);

// One event a capture writes, noted inside its write (NoteCapturedEvent) with
// what the rest of its save needs once it is committed: its attached files,
// its success box and its notices.
struct TCapturedEvent
{
    int Id = 0;
    QString CaseNumber;
    QString ZoneCode;
    QString SiteCode;
    QString Investigator;
    // The success box: this text followed by the case number. None for a
    // save without its screens: no box and no notices.
    QString SuccessText;
    // The site manager is told of a main event (never of a child).
    bool NotifySiteManager = true;
    // A notice of the family's own (the supplier's mail of a complaint), and
    // whom it tells, for the user told when it could not go ("the supplier").
    std::function<void()> MoreNotices;
    QString MoreNoticesTo;
    // The attached-files dialog is shown when ticked; the names chosen go in
    // the OtherFiles/OtherDesc columns of SlotTable's row whose SlotKey is Id.
    bool WithFiles = false;
    QString SlotTable;
    QString SlotKey;
};
void NoteCapturedEvent(const TCapturedEvent &event);
// The event noted last by the capture running now, for its screen to add
// what only the screen knows; none before the first.
TCapturedEvent *LastCapturedEvent();

// The notices of a stored event: the investigator, and for a main event the
// site manager, then the family's own. Each is sent or queued whatever
// becomes of the others: one that could not go is told as such (whom it did
// not reach), never as a failure of the event's save.
void NotifyCaptured(const TCapturedEvent &event);

// A capture is all or nothing. RunCapture runs write() in one transaction on
// query 0's connection (the id drawn, the main row, its part rows, the audit
// row, the file slots empty) and commits it; any failure rolls everything
// back. Once committed, every notice of every event noted is sent or queued
// first (their boxes wait until the event is told); then, with no
// transaction open, each event noted asks for its attached files and names
// them in a short transaction of their own; then its success box. Nothing
// that fails after the commit undoes it: RunCapture still returns true and
// the user is told what did not follow. No dialog runs inside write().
// A capture whose outcome is not known is remembered with page, what the
// page held (CaptureInputs), and looked for by the next capture of the same
// kind. Found, with page unchanged: nothing is stored again, the user is
// told its case numbers and its notices are sent; RunCapture then returns
// true for a main capture (the pages are reset as after a save) and false
// inside a spawn scope (its foundStored is called). Found, with the page
// holding something else: the same, then the user is asked whether to store
// what the page holds as another event; No stores nothing and returns false
// (the page keeps it). Not found: stored as usual.
// A CaptureStep that fails shows its own text ("Error on M_Complaint3") in a
// plain box and RunCapture returns false; any other error before the commit
// (a database out of reach included) reaches the caller, for its error box.
bool RunCapture(const QString &kind, const std::function<void()> &write,
                const QStringList &page = {});
// What a capture page holds, for comparing with what it held at an earlier
// Add: the value of every named input under roots (texts, choices, ticks,
// dates, the labels a finder fills), except the widgets named in skipped.
QStringList CaptureInputs(const QList<const QWidget *> &roots, const QStringList &skipped = {});
// The question asked when an Add finds the earlier event stored while the
// page now holds another one.
QString CaptureAnotherEventQuestion(const QStringList &caseNumbers);
// Whether a capture of kind is waiting to be looked for (its outcome not known).
bool CaptureOutcomeUnknown(const QString &kind);
// The case numbers of the events the last RunCapture stored, or found stored.
QStringList LastCaptureCaseNumbers();
// A capture whose COMMIT got no answer and that was not found stored
// (KDbError::commitAnswerLost): not saved, or not known, in plain words,
// the driver's text going under the box's details.
QString CaptureAnswerLostText(const KDbError &error);
// The same for events whose outcome is not known, with their case numbers;
// and what the next Add tells when it finds them stored.
QString SpawnAnswerLostText(const KDbError &error, const QStringList &caseNumbers);
QString SpawnFoundStoredText(const QStringList &caseNumbers);
// What the user is told when an event is stored but the names of the files
// chosen for it (files: "name" or "name (description)") could not be
// written, or it is not known whether they were; with retry, that Retry
// names them now. Who attaches them from the editor: the user, when the
// event's investigator; else the investigator, whom every editor lets.
QString CaptureSlotsNotNamedText(const QString &caseNumber, const QStringList &files,
                                 const QString &investigator, bool retry);
// What the user is told when other users have filled every slot of the event
// meanwhile, so that the files named are in its case folder but not named.
QString CaptureSlotsFullText(const QString &caseNumber, const QStringList &files,
                             const QString &investigator);
// What the user is told when the event's row is gone (deleted by another
// workstation) by the time the names of its files are written.
QString CaptureSlotsGoneText(const QString &caseNumber, const QStringList &files);
// What the user is told when a notice of a stored event could not be sent or
// queued: whom it did not reach ("its investigator (INV1)").
QString CaptureNoticeNotSentText(const QString &caseNumber, const QString &whom);
// One statement (or group) of a capture whose failure the user is told by
// failureText. A database out of reach is reported as such instead.
void CaptureStep(const QString &failureText, const std::function<void()> &write);
class TCaptureStepFailed : public std::runtime_error
{
public:
    explicit TCaptureStepFailed(const QString &text) : std::runtime_error(text.toStdString()) {}
};
// The query every statement of a capture runs on (query 0).
TKAVIQuery &CaptureQuery();

// One press of an "Add" button. A press that comes while a save is still
// running (its pauses and message boxes let the window repaint) is ignored,
// so one event cannot be stored twice.
void RunAddPress(const std::function<void()> &press);
bool CaptureRunning();

// Runs one statement of a capture on query 0, integers bound as integers and
// everything else as texts, by position.
void RunCaptureStatement(const QString &sql, const QVariantList &values);
// INSERT INTO table (columns) of values, as RunCaptureStatement; a spawned
// child event writes only its first childColumns columns (all when -1), the
// others stay NULL.
void RunCaptureInsert(const QString &table, const QStringList &columns, const QVariantList &values,
                      int childColumns = -1);

// Text forms of the event tables, the same for every family: whatever writes
// an event row stores its dates, times, flags and long texts this way.

// A date as stored: "yyyy/mm/dd".
QString EventDateText(const QDate &date);
QString EventDateText(const QDateTimeEdit *picker);
// A masked time field as stored: "hh:mm" as typed, "  :  " when left empty.
QString EventTimeText(const QLineEdit *field);
// The stored text of a time field that was left empty.
inline QString EmptyEventTime()
{
    return QStringLiteral("  :  ");
}
bool EventTimeEmpty(const QLineEdit *field);
// A time typed in full: "hh:mm" (or " h:mm") of a real time of day. A partly
// typed time ("1 :  ") is neither empty nor whole, and is never stored.
bool EventTimeWhole(const QString &text);
bool EventTimeWhole(const QLineEdit *field);
// Time fields that may stay empty are still never stored half typed: the
// first of fields that is neither empty nor whole is refused with text.
bool OptionalTimesWhole(
    const QList<QLineEdit *> &fields,
    const QString &text = QStringLiteral("Please fill in the time in full, or leave it empty."));
// A yes/no answer as stored: "Y" or "N".
QString EventFlag(bool yes);
// The plain text of a long-text field (QTextEdit or QPlainTextEdit). Bind it
// with TKAVIQuery::BindText, which stores an empty text as NULL except on Access.
QString EventLongText(const QWidget *field);
