#include "services/CaptureProtocol.h"

#include "data/Retry.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/EventFamilies.h"
#include "services/Notify.h"
#include "services/Ratings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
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
#include <tuple>

namespace {
bool addRunning = false;

// A capture whose outcome is not known: what tells whether it was stored, and
// its events as the rest of its save needs them.
struct TUnknownCapture
{
    QList<KCommitWitness> Witnesses;
    QList<TCapturedEvent> Events;
    // What the page held when it was added (CaptureInputs).
    QStringList Page;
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

// The user's files of a dialog as the messages name them: "name", or
// "name (description)", or a description alone.
QStringList chosenFiles(const TAttachedFiles &files, const QList<int> &slots)
{
    QStringList names;
    for (int i : slots) {
        const QString file = files.Files.value(i);
        const QString description = files.Descriptions.value(i);
        if (file.isEmpty())
            names << QLatin1Char('"') + description + QLatin1Char('"');
        else if (description.isEmpty())
            names << file;
        else
            names << file + QStringLiteral(" (") + description + QLatin1Char(')');
    }
    return names;
}

// The slots the user filled in the dialog (from 0).
QList<int> filledSlots(const TAttachedFiles &files)
{
    QList<int> slots;
    for (int i = 0; i < 10; ++i) {
        if (!files.Files.value(i).isEmpty() || !files.Descriptions.value(i).isEmpty())
            slots << i;
    }
    return slots;
}

// The names chosen for a stored event's files, in a short transaction of
// their own. Others may have named files of the event since its commit: the
// slot row is read under its lock and only the user's slots are written. A
// slot someone else filled keeps theirs and the user's file goes into the
// first empty one; a file already named (by this user's earlier try whose
// answer was lost) is not named twice. Returns the user's slots left without
// a free one; gone: the event's slot row is no longer there, and none was
// named. Throws as a save does.
QList<int> writeSlots(const TCapturedEvent &event, const TAttachedFiles &files, bool &gone)
{
    TKAVIConnection &connection = *CaptureQuery().ExecConnection;
    const QList<int> mine = filledSlots(files);
    QList<int> left;
    RunRetried(connection, [&] {
        left.clear();
        gone = false;
        KTransaction transaction(connection);
        TKAVIQuery &q = CaptureQuery();
        QStringList columns;
        for (int i = 1; i <= 10; ++i)
            columns << QStringLiteral("OtherFiles%1").arg(i);
        for (int i = 1; i <= 10; ++i)
            columns << QStringLiteral("OtherDesc%1").arg(i);
        q.CloseQuery();
        q.ExecuteSql(connection.Dialect().LockedSelect(columns.join(QStringLiteral(", ")),
                                                       event.SlotTable,
                                                       event.SlotKey + QStringLiteral(" = ?")),
                     {event.Id});
        if (!q.Fetch()) {
            // The event is gone: nothing to name its files in.
            q.CloseQuery();
            left = mine;
            gone = true;
            return;
        }
        QStringList storedFiles, storedDescs;
        for (int i = 0; i < 10; ++i) {
            storedFiles << q.ColumnString(i + 1);
            storedDescs << q.ColumnString(i + 11);
        }
        q.CloseQuery();
        QStringList newFiles = storedFiles, newDescs = storedDescs;
        auto empty = [&](int i) { return newFiles.at(i).isEmpty() && newDescs.at(i).isEmpty(); };
        auto named = [&](int i) {
            for (int j = 0; j < 10; ++j) {
                if (newFiles.at(j) == files.Files.value(i) &&
                    newDescs.at(j) == files.Descriptions.value(i))
                    return true;
            }
            return false;
        };
        QList<int> displaced;
        for (int i : mine) {
            if (named(i))
                continue;
            if (empty(i)) {
                newFiles[i] = files.Files.value(i);
                newDescs[i] = files.Descriptions.value(i);
            } else {
                displaced << i;
            }
        }
        for (int i : std::as_const(displaced)) {
            int free = -1;
            for (int j = 0; j < 10 && free < 0; ++j) {
                if (empty(j))
                    free = j;
            }
            if (free < 0) {
                left << i;
                continue;
            }
            newFiles[free] = files.Files.value(i);
            newDescs[free] = files.Descriptions.value(i);
        }
        QStringList set;
        QVariantList values;
        KCommitWitness witness{event.SlotTable, {event.SlotKey}, {event.Id}};
        for (int i = 0; i < 10; ++i) {
            for (const auto &[column, now, stored] :
                 {std::tuple(QStringLiteral("OtherFiles%1").arg(i + 1), newFiles.at(i),
                             storedFiles.at(i)),
                  std::tuple(QStringLiteral("OtherDesc%1").arg(i + 1), newDescs.at(i),
                             storedDescs.at(i))}) {
                if (now == stored)
                    continue;
                set << column + QStringLiteral(" = ?");
                values << now;
                witness.Columns << column;
                witness.Values << now;
            }
        }
        if (set.isEmpty())
            return;
        values << event.Id;
        RunCaptureStatement(QStringLiteral("UPDATE ") + event.SlotTable + QStringLiteral(" SET ") +
                                set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                                event.SlotKey + QStringLiteral(" = ?"),
                            values);
        connection.AddCommitWitness(witness);
        transaction.Commit();
    });
    return left;
}

// After the event is committed: the dialog, with no transaction or lock held
// (the user may take minutes), then the names chosen. A failure leaves the
// event stored and its files in its case folder; the user is told, and may
// have the names written again.
void askAndNameFiles(const TCapturedEvent &event)
{
    if (!event.WithFiles || !frmAddendum)
        return;
    const QString app = QCoreApplication::applicationName();
    TAttachedFiles files;
    try {
        files = AskAttachedFiles(true, event.ZoneCode, event.SiteCode, event.CaseNumber, event.Id);
    } catch (const std::exception &error) {
        const auto *dbError = dynamic_cast<const KDbError *>(&error);
        Platform::showMessage(
            Platform::MessageKind::Error, app,
            CaptureSlotsNotNamedText(event.CaseNumber, {}, event.Investigator, false),
            dbError ? dbError->detail() : QString::fromUtf8(error.what()));
        return;
    }
    const QList<int> mine = filledSlots(files);
    if (mine.isEmpty())
        return;
    for (;;) {
        try {
            bool gone = false;
            const QList<int> left = writeSlots(event, files, gone);
            if (gone)
                Platform::showMessage(
                    Platform::MessageKind::Warning, app,
                    CaptureSlotsGoneText(event.CaseNumber, chosenFiles(files, left)));
            else if (!left.isEmpty())
                Platform::showMessage(Platform::MessageKind::Warning, app,
                                      CaptureSlotsFullText(event.CaseNumber,
                                                           chosenFiles(files, left),
                                                           event.Investigator));
            return;
        } catch (const std::exception &error) {
            const auto *dbError = dynamic_cast<const KDbError *>(&error);
            const int answer = Platform::showMessage(
                Platform::MessageKind::Error, app,
                CaptureSlotsNotNamedText(event.CaseNumber, chosenFiles(files, mine),
                                         event.Investigator, true),
                dbError ? dbError->detail() : QString::fromUtf8(error.what()),
                Platform::Retry | Platform::Cancel, Platform::Cancel);
            if (answer != Platform::Retry)
                return;
        }
    }
}

// Holds back the message boxes of the notices while they are sent, so that
// every notice of a stored event goes out (or into the queue) before
// anything waits on a person; they are shown after the event is told.
class THeldBoxes : public Platform::MessageHandler
{
public:
    THeldBoxes() : m_previous(Platform::messageHandler()) { Platform::setMessageHandler(this); }
    ~THeldBoxes() override { release(); }
    THeldBoxes(const THeldBoxes &) = delete;
    THeldBoxes &operator=(const THeldBoxes &) = delete;
    int show(const Platform::MessageRequest &request) override
    {
        m_held.append(request);
        return Platform::fallbackAnswer(request);
    }
    // Stops holding; returns what was held.
    QList<Platform::MessageRequest> release()
    {
        if (Platform::messageHandler() == this)
            Platform::setMessageHandler(m_previous);
        return std::exchange(m_held, {});
    }

private:
    Platform::MessageHandler *m_previous;
    QList<Platform::MessageRequest> m_held;
};

// Every notice of events, at once; what each event's notices have to tell.
QList<QList<Platform::MessageRequest>> sendNotices(const QList<TCapturedEvent> &events)
{
    QList<QList<Platform::MessageRequest>> told;
    for (const TCapturedEvent &event : events) {
        THeldBoxes held;
        NotifyCaptured(event);
        told.append(held.release());
    }
    return told;
}

void showHeld(const QList<Platform::MessageRequest> &boxes)
{
    for (const Platform::MessageRequest &box : boxes)
        Platform::showMessage(box.kind, box.title, box.text, box.details, box.buttons,
                              box.defaultButton);
}

// What follows the commit of events (foundText: told instead of their
// success boxes, when an earlier Add stored them). Nothing here undoes the
// commit or stops the rest: each step that fails is told.
void finishStored(const QList<TCapturedEvent> &events, const QString &foundText)
{
    const QList<QList<Platform::MessageRequest>> told = sendNotices(events);
    for (const TCapturedEvent &event : events)
        askAndNameFiles(event);
    const QString app = QCoreApplication::applicationName();
    if (!foundText.isEmpty()) {
        Platform::showMessage(Platform::MessageKind::Information, app, foundText);
        for (const auto &boxes : told)
            showHeld(boxes);
        return;
    }
    for (int i = 0; i < events.size(); ++i) {
        if (events.at(i).SuccessText.isEmpty())
            continue;
        Platform::showMessage(Platform::MessageKind::Information, app,
                              events.at(i).SuccessText + events.at(i).CaseNumber);
        showHeld(told.value(i));
    }
}

enum class TCommitted { Stored, FoundEarlier, NotStored };

// The capture's transaction, or the earlier capture of kind found stored.
// NotStored: refused or not known, and the user told.
TCommitted commitCapture(const QString &kind, const std::function<void()> &write,
                         const QStringList &page)
{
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
            // nothing is stored now. Looked for before the transaction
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
        return TCommitted::NotStored;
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
            unknown = {witnesses, noted, page};
            text = SpawnAnswerLostText(error, caseNumbersOf(noted));
        }
        noted.clear();
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              text, error.detail());
        return TCommitted::NotStored;
    }
    return foundEarlier ? TCommitted::FoundEarlier : TCommitted::Stored;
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
    // The event is stored whatever becomes of a notice: one that cannot go
    // (the server lost since the commit) is told by whom it did not reach.
    auto notice = [&event](const QString &whom, const std::function<void()> &send) {
        try {
            send();
        } catch (const std::exception &error) {
            const auto *dbError = dynamic_cast<const KDbError *>(&error);
            Platform::showMessage(Platform::MessageKind::Warning,
                                  QCoreApplication::applicationName(),
                                  CaptureNoticeNotSentText(event.CaseNumber, whom),
                                  dbError ? dbError->detail() : QString::fromUtf8(error.what()));
        }
    };
    notice(QStringLiteral("its investigator (") + event.Investigator + QLatin1Char(')'),
           [&] { NotifyInvestigator(event.Investigator, event.CaseNumber, QString()); });
    if (!spawn.active && event.NotifySiteManager)
        notice(QStringLiteral("the manager of its site (") + event.SiteCode + QLatin1Char(')'),
               [&] { NotifySiteManager(event.ZoneCode, event.SiteCode, event.CaseNumber); });
    if (event.MoreNotices)
        notice(event.MoreNoticesTo.isEmpty() ? QStringLiteral("its other recipient")
                                             : event.MoreNoticesTo,
               event.MoreNotices);
}

bool CaptureOutcomeUnknown(const QString &kind)
{
    return !unknownOf(kind).Empty();
}

QStringList LastCaptureCaseNumbers()
{
    return lastCases;
}

bool RunCapture(const QString &kind, const std::function<void()> &write, const QStringList &page)
{
    lastCases.clear();
    TCommitted committed = commitCapture(kind, write, page);
    if (committed == TCommitted::NotStored)
        return false;
    if (committed == TCommitted::FoundEarlier) {
        const TUnknownCapture earlier = std::exchange(unknownOf(kind), {});
        lastCases = caseNumbersOf(earlier.Events);
        // Its save's notices, which nobody has sent yet, and its attached
        // files, which the earlier Add never came to ask for.
        finishStored(earlier.Events, SpawnFoundStoredText(lastCases));
        if (earlier.Page == page) {
            if (!spawn.active)
                return true;
            // The child is stored: the form closes as after a save. Copied,
            // as closing the form ends the spawn and its state.
            if (const std::function<void()> found = spawn.foundStored)
                found();
            return false;
        }
        // The page now holds another event: stored only when the user says
        // so; else it stays on the page.
        if (Platform::showMessage(Platform::MessageKind::Confirmation,
                                  QCoreApplication::applicationName(),
                                  CaptureAnotherEventQuestion(lastCases),
                                  Platform::Yes | Platform::No, Platform::No) != Platform::Yes)
            return false;
        lastCases.clear();
        committed = commitCapture(kind, write, page);
        if (committed != TCommitted::Stored)
            return false;
    }
    unknownOf(kind) = {};
    const QList<TCapturedEvent> events = std::exchange(noted, {});
    lastCases = caseNumbersOf(events);
    finishStored(events, QString());
    return true;
}

QStringList CaptureInputs(const QList<const QWidget *> &roots, const QStringList &skipped)
{
    QStringList inputs;
    for (const QWidget *root : roots) {
        if (!root)
            continue;
        const QList<QWidget *> widgets = root->findChildren<QWidget *>();
        for (const QWidget *w : widgets) {
            const QString name = w->objectName();
            // Unnamed parts and Qt's own inner editors are no inputs.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || skipped.contains(name))
                continue;
            QString value;
            if (auto *edit = qobject_cast<const QLineEdit *>(w))
                value = edit->text();
            else if (auto *rich = qobject_cast<const QTextEdit *>(w))
                value = rich->toPlainText();
            else if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
                value = memo->toPlainText();
            else if (auto *combo = qobject_cast<const QComboBox *>(w))
                value = combo->currentText();
            else if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
                value = spin->text();
            else if (auto *button = qobject_cast<const QAbstractButton *>(w);
                     button && button->isCheckable())
                value = EventFlag(button->isChecked());
            else if (auto *label = qobject_cast<const QLabel *>(w))
                value = label->text();
            else
                continue;
            inputs << name + QLatin1Char('=') + value;
        }
    }
    return inputs;
}

QString CaptureAnotherEventQuestion(const QStringList &caseNumbers)
{
    return (caseNumbers.size() > 1
                ? QStringLiteral("The page now holds something other than the events the "
                                 "earlier Add saved (")
                : QStringLiteral("The page now holds something other than the event the earlier "
                                 "Add saved (")) +
           caseNumbersText(caseNumbers) +
           QStringLiteral("). Do you wish to save what the page holds as another event?");
}

QString CaptureSlotsGoneText(const QString &caseNumber, const QStringList &files)
{
    return QStringLiteral("The event ") + caseNumber +
           QStringLiteral(" is no longer in the database, so the names of its attached files (") +
           caseNumbersText(files) +
           QStringLiteral(") were not stored. The files are still in its case folder.");
}

QString CaptureNoticeNotSentText(const QString &caseNumber, const QString &whom)
{
    return QStringLiteral("The event was saved: its case number is ") + caseNumber +
           QStringLiteral(". Its notice to ") + whom +
           QStringLiteral(" could not be sent or queued, so they have not been told of it.");
}

namespace {
// Who attaches files the capture could not name: the user, or the event's
// investigator, whom every editor lets attach files while the event is open.
QString attachFromEditor(const QString &investigator)
{
    if (investigator.isEmpty() || investigator.compare(UserCode, Qt::CaseInsensitive) == 0)
        return QStringLiteral("please attach them from the event's editor.");
    return QStringLiteral("its investigator (") + investigator +
           QStringLiteral(") can attach them from the event's editor.");
}

QString filesText(const QStringList &files)
{
    return files.isEmpty() ? QString()
                           : QStringLiteral(" (") + caseNumbersText(files) + QLatin1Char(')');
}
} // namespace

QString CaptureSlotsNotNamedText(const QString &caseNumber, const QStringList &files,
                                 const QString &investigator, bool retry)
{
    return QStringLiteral("The event was saved: its case number is ") + caseNumber +
           QStringLiteral(". Its attached files") + filesText(files) +
           QStringLiteral(" are in its case folder, but the event may not name them yet: ") +
           (retry ? QStringLiteral("press Retry to name them now; otherwise ") : QString()) +
           attachFromEditor(investigator);
}

QString CaptureSlotsFullText(const QString &caseNumber, const QStringList &files,
                             const QString &investigator)
{
    return QStringLiteral("The event was saved: its case number is ") + caseNumber +
           QStringLiteral(". Other users have filled its attached-file slots meanwhile, so these "
                          "files are in its case folder but the event does not name them: ") +
           caseNumbersText(files) + QStringLiteral(". Once a slot is free, ") +
           attachFromEditor(investigator);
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
