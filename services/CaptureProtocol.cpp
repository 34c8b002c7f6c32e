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
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <exception>

namespace {
bool addRunning = false;

// A capture whose outcome is not known: what tells whether it was stored, and
// its events as the rest of its save needs them.
struct TUnknownCapture
{
    QList<KCommitWitness> Witnesses;
    QList<TCapturedEvent> Events;
    bool Empty() const { return Events.isEmpty(); }
};

struct SpawnState
{
    bool active = false;
    int parentId = 0;
    QString mainTable;
    QString keyColumn;
    std::function<void()> foundStored;
    QList<int> drawn; // ids drawn by the capture running now
    // The children of a capture whose outcome is not known.
    TUnknownCapture unknown;
};
SpawnState spawn;

// The events noted by the capture running now.
QList<TCapturedEvent> noted;
// Each kind of main capture's capture whose outcome is not known: the next
// Add of that kind looks for it before it stores anything.
QHash<QString, TUnknownCapture> unknownCaptures;
// The case numbers of the last capture stored or found stored.
QStringList lastCases;

TUnknownCapture &unknownOf(const QString &kind)
{
    return spawn.active ? spawn.unknown : unknownCaptures[kind];
}

QStringList caseNumbersOf(const QList<TCapturedEvent> &events)
{
    QStringList cases;
    for (const TCapturedEvent &event : events)
        cases << event.CaseNumber;
    return cases;
}

// Whether the capture whose outcome was not known is stored: its rows read
// on a new connection within the save's time (waiting a moment for a COMMIT
// the server still holds, and on a cluster node for what the node has still
// to apply), outside a transaction.
bool storedEarlier(const TUnknownCapture &earlier)
{
    return EarlierWriteStored(*CaptureQuery().ExecConnection, earlier.Witnesses);
}

QString caseNumbersText(const QStringList &cases)
{
    if (cases.size() < 2)
        return cases.value(0);
    return QStringList(cases.mid(0, cases.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + cases.last();
}

// The names chosen for a stored event's files, in a short transaction of
// their own. Throws as a save does.
void writeSlots(const TCapturedEvent &event, const TAttachedFiles &files)
{
    TKAVIConnection &connection = *CaptureQuery().ExecConnection;
    QStringList set;
    QVariantList values;
    KCommitWitness witness{event.SlotTable, {event.SlotKey}, {event.Id}};
    for (int i = 1; i <= 10; ++i) {
        const QString column = QStringLiteral("OtherFiles%1").arg(i);
        set << column + QStringLiteral(" = ?");
        values << files.Files.value(i - 1, QStringLiteral(""));
        witness.Columns << column;
        witness.Values << values.last();
    }
    for (int i = 1; i <= 10; ++i) {
        set << QStringLiteral("OtherDesc%1 = ?").arg(i);
        values << files.Descriptions.value(i - 1, QStringLiteral(""));
    }
    values << event.Id;
    RunRetried(connection, [&] {
        KTransaction transaction(connection);
        RunCaptureStatement(QStringLiteral("UPDATE ") + event.SlotTable + QStringLiteral(" SET ") +
                                set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                                event.SlotKey + QStringLiteral(" = ?"),
                            values);
        connection.AddCommitWitness(witness);
        transaction.Commit();
    });
}

// After the event is committed: the dialog, with no transaction or lock held
// (the user may take minutes), then the names chosen. A failure leaves the
// event stored and its files in its case folder; the user is told.
void askAndNameFiles(const TCapturedEvent &event)
{
    if (!event.WithFiles || !frmAddendum)
        return;
    const TAttachedFiles files =
        AskAttachedFiles(true, event.ZoneCode, event.SiteCode, event.CaseNumber, event.Id);
    bool chosen = false;
    for (int i = 0; i < 10; ++i)
        chosen =
            chosen || !files.Files.value(i).isEmpty() || !files.Descriptions.value(i).isEmpty();
    if (!chosen)
        return;
    try {
        writeSlots(event, files);
    } catch (const std::exception &error) {
        const auto *dbError = dynamic_cast<const KDbError *>(&error);
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              CaptureSlotsNotNamedText(event.CaseNumber),
                              dbError ? dbError->detail() : QString::fromUtf8(error.what()));
    }
}
} // namespace

TKAVIQuery &CaptureQuery()
{
    return *DataWrapper->Queries[0];
}

void NoteCapturedEvent(const TCapturedEvent &event)
{
    noted.append(event);
}

TCapturedEvent *LastCapturedEvent()
{
    return noted.isEmpty() ? nullptr : &noted.last();
}

void NotifyCaptured(const TCapturedEvent &event)
{
    if (event.SuccessText.isEmpty())
        return;
    NotifyInvestigator(event.Investigator, event.CaseNumber, QString());
    if (!spawn.active && event.NotifySiteManager)
        NotifySiteManager(event.ZoneCode, event.SiteCode, event.CaseNumber);
    if (event.MoreNotices)
        event.MoreNotices();
}

bool CaptureOutcomeUnknown(const QString &kind)
{
    return !unknownOf(kind).Empty();
}

QStringList LastCaptureCaseNumbers()
{
    return lastCases;
}

bool RunCapture(const QString &kind, const std::function<void()> &write)
{
    lastCases.clear();
    TKAVIConnection &connection = *CaptureQuery().ExecConnection;
    QList<KCommitWitness> witnesses;
    bool foundEarlier = false;
    try {
        RunRetried(connection, [&] {
            foundEarlier = false;
            noted.clear();
            witnesses.clear();
            spawn.drawn.clear();
            // The Add before this one may have stored its events: found,
            // nothing is stored again. Looked for before the transaction
            // begins: a cluster node waits to apply what the cluster
            // committed only for a read outside one.
            const TUnknownCapture &earlier = unknownOf(kind);
            if (!earlier.Empty() && storedEarlier(earlier)) {
                foundEarlier = true;
                return;
            }
            KTransaction transaction(connection);
            write();
            if (spawn.active) {
                for (int id : std::as_const(spawn.drawn))
                    RunCaptureStatement(QStringLiteral("UPDATE ") + spawn.mainTable +
                                            QStringLiteral(" SET Parent_ID=? WHERE ") +
                                            spawn.keyColumn + QStringLiteral("=?"),
                                        {spawn.parentId, id});
            }
            witnesses = connection.CommitWitnesses();
            transaction.Commit();
        });
    } catch (const TCaptureStepFailed &failed) {
        Platform::showMessage(Platform::MessageKind::Plain, QCoreApplication::applicationName(),
                              QString::fromUtf8(failed.what()));
        return false;
    } catch (const KDbError &error) {
        // The COMMIT's answer was lost: a capture found stored has returned
        // as saved; one not found, or that could not be looked for, says so.
        if (!error.commitAnswerLost())
            throw;
        TUnknownCapture &unknown = unknownOf(kind);
        unknown = {};
        QString text = CaptureAnswerLostText(error);
        if (error.kind() == KDbError::Kind::OutcomeUnknown && !noted.isEmpty()) {
            // The next Add of this kind looks for these events first.
            unknown = {witnesses, noted};
            text = SpawnAnswerLostText(error, caseNumbersOf(noted));
        }
        noted.clear();
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              text, error.detail());
        return false;
    }
    if (foundEarlier) {
        const QList<TCapturedEvent> events = std::exchange(unknownOf(kind), {}).Events;
        lastCases = caseNumbersOf(events);
        // The earlier Add never came to its attached files (they are asked
        // for after the commit): asked now, as after a save.
        for (const TCapturedEvent &event : events)
            askAndNameFiles(event);
        Platform::showMessage(Platform::MessageKind::Information,
                              QCoreApplication::applicationName(), SpawnFoundStoredText(lastCases));
        // Its save's notices, which nobody has sent yet.
        for (const TCapturedEvent &event : events)
            NotifyCaptured(event);
        if (!spawn.active)
            return true;
        // The child is stored: the form closes as after a save. Copied,
        // as closing the form ends the spawn and its state.
        if (const std::function<void()> found = spawn.foundStored)
            found();
        return false;
    }
    unknownOf(kind) = {};
    const QList<TCapturedEvent> events = std::exchange(noted, {});
    lastCases = caseNumbersOf(events);
    for (const TCapturedEvent &event : events)
        askAndNameFiles(event);
    for (const TCapturedEvent &event : events) {
        if (event.SuccessText.isEmpty())
            continue;
        Platform::showMessage(Platform::MessageKind::Information,
                              QCoreApplication::applicationName(),
                              event.SuccessText + event.CaseNumber);
        NotifyCaptured(event);
    }
    return true;
}

QString CaptureSlotsNotNamedText(const QString &caseNumber)
{
    return QStringLiteral("The event was saved: its case number is ") + caseNumber +
           QStringLiteral(". Its attached files are in its case folder, but the event may not "
                          "name them yet: please attach them from the event's editor.");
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
