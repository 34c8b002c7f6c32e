#include "services/CaptureProtocol.h"

#include "data/Retry.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/EventFamilies.h"
#include "services/Notify.h"
#include "services/Ratings.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <exception>

namespace {
bool addRunning = false;
bool filesAsked = false; // the attached-files dialog was shown in this capture

struct SpawnState
{
    bool active = false;
    int parentId = 0;
    QString mainTable;
    QString keyColumn;
    std::function<void()> foundStored;
    QList<int> drawn;       // ids drawn by the capture running now
    QStringList drawnCases; // and their case numbers
    // The children of a capture whose outcome is not known: the next Add
    // looks for them before it stores anything.
    QList<int> unknown;
    QStringList unknownCases;
};
SpawnState spawn;

// Every family a child can be of keeps its case number in CaseNo.
const QString ChildCaseColumn = QStringLiteral("CaseNo");

// The case numbers of the children of an earlier Add that are stored, read
// under the capture's lock (waiting a moment for a COMMIT the server still
// holds); none when that Add stored nothing.
QStringList storedEarlierChildren()
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    const QString sql = q.ExecConnection->Dialect().LockedSelect(
        ChildCaseColumn, spawn.mainTable,
        spawn.keyColumn + QStringLiteral(" = ? AND Parent_ID = ?"));
    QStringList found;
    for (int id : std::as_const(spawn.unknown)) {
        q.ExecuteSql(sql, {id, spawn.parentId});
        if (q.Fetch())
            found << q.ColumnString(1);
        q.CloseQuery();
    }
    return found;
}

QString caseNumbersText(const QStringList &cases)
{
    if (cases.size() < 2)
        return cases.value(0);
    return QStringList(cases.mid(0, cases.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + cases.last();
}
} // namespace

TKAVIQuery &CaptureQuery()
{
    return *DataWrapper->Queries[0];
}

bool RunCapture(const std::function<void()> &write)
{
    TKAVIConnection &connection = *CaptureQuery().ExecConnection;
    QStringList foundEarlier;
    try {
        filesAsked = false;
        RunRetried(connection, [&] {
            foundEarlier.clear();
            // Once the user has chosen attached files for this capture's case
            // number, running it again under a new number would part the files
            // from their event: it fails instead, with nothing stored.
            if (filesAsked)
                throw KDbError(QStringLiteral("The event could not be saved: another "
                                              "workstation was saving at the same moment. "
                                              "Nothing was stored; please press Add again."));
            KTransaction transaction(connection);
            spawn.drawn.clear();
            spawn.drawnCases.clear();
            if (spawn.active && !spawn.unknown.isEmpty()) {
                // The Add before this one may have stored the child: found,
                // nothing is stored again.
                foundEarlier = storedEarlierChildren();
                if (!foundEarlier.isEmpty())
                    return;
            }
            write();
            if (spawn.active) {
                TKAVIQuery &q = CaptureQuery();
                for (int id : std::as_const(spawn.drawn)) {
                    RunCaptureStatement(QStringLiteral("UPDATE ") + spawn.mainTable +
                                            QStringLiteral(" SET Parent_ID=? WHERE ") +
                                            spawn.keyColumn + QStringLiteral("=?"),
                                        {spawn.parentId, id});
                    spawn.drawnCases << q.FirstString(
                        QStringLiteral("SELECT ") + ChildCaseColumn + QStringLiteral(" FROM ") +
                            spawn.mainTable + QStringLiteral(" WHERE ") + spawn.keyColumn +
                            QStringLiteral("=?"),
                        {id});
                }
            }
            transaction.Commit();
        });
        spawn.unknown.clear();
        spawn.unknownCases.clear();
        if (!foundEarlier.isEmpty()) {
            Platform::showMessage(Platform::MessageKind::Information,
                                  QCoreApplication::applicationName(),
                                  SpawnFoundStoredText(foundEarlier));
            // The child is stored: the form closes as after a save. Copied,
            // as closing the form ends the spawn and its state.
            if (const std::function<void()> found = spawn.foundStored)
                found();
            return false;
        }
        return true;
    } catch (const TCaptureStepFailed &failed) {
        Platform::showMessage(Platform::MessageKind::Plain, QCoreApplication::applicationName(),
                              QString::fromUtf8(failed.what()));
        return false;
    } catch (const KDbError &error) {
        // The COMMIT's answer was lost: a capture found stored has returned
        // as saved; one not found, or that could not be looked for, says so.
        if (!error.commitAnswerLost())
            throw;
        QString text = CaptureAnswerLostText(error);
        if (spawn.active) {
            // The child's ids are known: the next Add looks for them first.
            spawn.unknown.clear();
            spawn.unknownCases.clear();
            if (error.kind() == KDbError::Kind::OutcomeUnknown) {
                spawn.unknown = spawn.drawn;
                spawn.unknownCases = spawn.drawnCases;
                text = SpawnAnswerLostText(error, spawn.unknownCases);
            }
        }
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              text, error.detail());
        return false;
    }
}

QString SpawnAnswerLostText(const KDbError &error, const QStringList &caseNumbers)
{
    const bool two = caseNumbers.size() > 1;
    return (two ? QStringLiteral("It is not known whether the events were saved: ")
                : QStringLiteral("It is not known whether the event was saved: ")) +
           error.unknownWhy() +
           (two ? QStringLiteral(". Their case numbers are ")
                : QStringLiteral(". Its case number is ")) +
           caseNumbersText(caseNumbers) +
           (two ? QStringLiteral(". Pressing Add again does not store them twice.")
                : QStringLiteral(". Pressing Add again does not store it twice."));
}

QString SpawnFoundStoredText(const QStringList &caseNumbers)
{
    return caseNumbers.size() > 1
               ? QStringLiteral("The events were saved by the earlier Add: their case numbers "
                                "are ") +
                     caseNumbersText(caseNumbers) + QStringLiteral(". Nothing was stored again.")
               : QStringLiteral("The event was saved by the earlier Add: its case number is ") +
                     caseNumbersText(caseNumbers) + QStringLiteral(". Nothing was stored again.");
}

QString CaptureAnswerLostText(const KDbError &error)
{
    return error.kind() == KDbError::Kind::NotStored
               ? QStringLiteral("The event was not saved: the database server's answer was lost, "
                                "and the event is not in the database. Nothing was stored; please "
                                "press Add again.")
               : QStringLiteral("It is not known whether the event was saved: ") +
                     error.unknownWhy() +
                     QStringLiteral(". Look for it in the event list before capturing it again.");
}

void CaptureStep(const QString &failureText, const std::function<void()> &write)
{
    try {
        write();
    } catch (const KDbError &error) {
        // A capture the server aborted is run again whole (RunCapture).
        if (error.unreachable() || error.aborted())
            throw;
        throw TCaptureStepFailed(failureText);
    } catch (const TCaptureStepFailed &) {
        throw;
    } catch (const std::exception &) {
        throw TCaptureStepFailed(failureText);
    }
}

void RunAddPress(const std::function<void()> &press)
{
    if (addRunning)
        return;
    addRunning = true;
    struct Done
    {
        ~Done() { addRunning = false; }
    } done;
    press();
}

bool CaptureRunning()
{
    return addRunning;
}

int NextEventId()
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    auto largest = [&q](const TEventFamilyInfo &family, int fallback) {
        return q.FirstInteger(
            QStringLiteral("SELECT MAX(%1) FROM %2").arg(family.KeyColumn, family.MainTable), {},
            fallback);
    };
    // The complaints' largest key, or 10000 before the first, then the
    // largest of every family's.
    int n = largest(EventFamilyInfo(EventFamily::Complaint), 10000);
    for (const TEventFamilyInfo &family : EventFamilies()) {
        if (family.Family != EventFamily::Complaint)
            n = qMax(n, largest(family, n));
    }
    return n + 1;
}

TNewEventId::TNewEventId()
    : m_lock(*DataWrapper->Queries[0]->ExecConnection, QStringLiteral("EVENT_ID")),
      m_id(m_lock.Next(NextEventId() - 1))
{
    if (spawn.active)
        spawn.drawn.append(m_id);
}

TSpawnScope::TSpawnScope(int parentId, const QString &mainTable, const QString &keyColumn,
                         const std::function<void()> &foundStored)
{
    spawn = {};
    spawn.active = true;
    spawn.parentId = parentId;
    spawn.mainTable = mainTable;
    spawn.keyColumn = keyColumn;
    spawn.foundStored = foundStored;
}

TSpawnScope::~TSpawnScope()
{
    spawn = {};
}

bool SpawnActive()
{
    return spawn.active;
}

QString SpawnAuditAction(const QString &action)
{
    return spawn.active ? QStringLiteral("Spawn ") + action : action;
}

QString CodeOfLabel(const QString &label)
{
    const int end = label.indexOf(QLatin1String("<<"));
    return end < 0 ? label.mid(2) : label.mid(2, end - 2);
}

QString MakeCaseNumber(const QString &siteLabel, int id)
{
    return CodeOfLabel(siteLabel) + QString::number(id);
}

TCaptureStamp CaptureStamp(const QString &ratingText)
{
    TCaptureStamp stamp;
    const QDateTime now = Platform::Clock::now();
    stamp.CaptureDate = DateToText(now.date());
    // A child event carries its capture date only.
    stamp.CaptureTime =
        spawn.active ? QString(QLatin1String("")) : now.time().toString(QStringLiteral("HH:mm"));
    stamp.Rating1 = stamp.Rating2 = RatingIdOf(ratingText);
    return stamp;
}

bool CaptureRefused(const QString &text, QWidget *field)
{
    Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                          text);
    if (!field)
        return false;
    // Bring every page that holds the field to the front, outermost last.
    for (QWidget *w = field; w; w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        if (!parent)
            break;
        if (auto *tabs = qobject_cast<QTabWidget *>(parent->parentWidget())) {
            const int index = tabs->indexOf(w);
            if (index >= 0)
                tabs->setCurrentIndex(index);
        }
    }
    field->setFocus();
    Platform::scrollIntoView(field);
    return false;
}

TAttachedFiles AskAttachedFiles(bool ticked, const QString &zoneCode, const QString &siteCode,
                                const QString &caseNumber, int id)
{
    TAttachedFiles files;
    if (!ticked || !frmAddendum)
        return files;
    filesAsked = true;
    frmAddendum->EnsureBuilt();
    frmAddendum->LabelRegionCode->setText(zoneCode);
    frmAddendum->LabelSiteCode->setText(siteCode);
    frmAddendum->LabelCaseNumber->setText(caseNumber);
    AddendumEventID = id;
    frmAddendum->exec();
    for (int i = 0; i < 10; ++i) {
        files.Files[i] = frmAddendum->EditFile[i]->text();
        files.Descriptions[i] = frmAddendum->EditDesc[i]->text();
    }
    return files;
}

void CaptureSucceeded(const QString &text, const QString &caseNumber, const QString &investigator,
                      const QString &zoneCode, const QString &siteCode)
{
    Platform::showMessage(Platform::MessageKind::Information, QCoreApplication::applicationName(),
                          text + caseNumber);
    NotifyInvestigator(investigator, caseNumber, QString());
    if (!spawn.active)
        NotifySiteManager(zoneCode, siteCode, caseNumber);
}

QString EventDateText(const QDate &date)
{
    return DateToText(date);
}

QString EventDateText(const QDateTimeEdit *picker)
{
    return DateToText(picker->date());
}

QString EventTimeText(const QLineEdit *field)
{
    // The mask shows its blanks, so an untouched field reads "  :  ".
    return field->displayText();
}

bool EventTimeEmpty(const QLineEdit *field)
{
    return EventTimeText(field) == EmptyEventTime();
}

bool EventTimeWhole(const QString &text)
{
    if (text.size() != 5 || text.at(2) != QLatin1Char(':'))
        return false;
    const QChar h1 = text.at(0), h2 = text.at(1), m1 = text.at(3), m2 = text.at(4);
    if (!(h1.isDigit() || h1 == QLatin1Char(' ')) || !h2.isDigit() || !m1.isDigit() ||
        !m2.isDigit())
        return false;
    const int hours = (h1.isDigit() ? h1.digitValue() * 10 : 0) + h2.digitValue();
    return hours < 24 && m1.digitValue() < 6;
}

bool EventTimeWhole(const QLineEdit *field)
{
    return EventTimeWhole(EventTimeText(field));
}

bool OptionalTimesWhole(const QList<QLineEdit *> &fields, const QString &text)
{
    for (QLineEdit *field : fields) {
        if (!EventTimeEmpty(field) && !EventTimeWhole(field))
            return CaptureRefused(text, field);
    }
    return true;
}

QString EventFlag(bool yes)
{
    return yes ? QStringLiteral("Y") : QStringLiteral("N");
}

QString EventLongText(const QWidget *field)
{
    if (auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->toPlainText();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(field))
        return memo->toPlainText();
    return QString();
}

void RunCaptureStatement(const QString &sql, const QVariantList &values)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.ExecuteSql(sql, values);
    q.CloseQuery();
}

void RunCaptureInsert(const QString &table, const QStringList &columns, const QVariantList &values,
                      int childColumns)
{
    const int n = spawn.active && childColumns >= 0 ? childColumns : int(columns.size());
    RunCaptureStatement(
        QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
            columns.mid(0, n).join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
            QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')'),
        values.mid(0, n));
}
