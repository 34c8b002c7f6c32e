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
// A capture whose outcome is not known names the children's case numbers,
// and the next capture of the scope looks for them first: found, it stores
// nothing, names them and calls foundStored (RunCapture returns false).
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

// The success box with the family's text and the case number, then the
// notices to the investigator and the site manager.
void CaptureSucceeded(const QString &text, const QString &caseNumber, const QString &investigator,
                      const QString &zoneCode, const QString &siteCode);

// A capture is all or nothing. RunCapture runs write() in one transaction on
// query 0's connection (the id drawn, the main row, its part rows, the audit
// row) and commits it; any failure rolls everything back. Success messages,
// notices and mail come after it returned true, never before.
// A CaptureStep that fails shows its own text ("Error on M_Complaint3") in a
// plain box and RunCapture returns false; any other error (a database out of
// reach included) reaches the caller, for its error box.
bool RunCapture(const std::function<void()> &write);
// A capture whose COMMIT got no answer and that was not found stored
// (KDbError::commitAnswerLost): not saved, or not known, in plain words,
// the driver's text going under the box's details.
QString CaptureAnswerLostText(const KDbError &error);
// The same for a child event (or the damage + first-aid pair) whose outcome
// is not known, with its case numbers; and what the next Add tells when it
// finds them stored.
QString SpawnAnswerLostText(const KDbError &error, const QStringList &caseNumbers);
QString SpawnFoundStoredText(const QStringList &caseNumbers);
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
