/*
 * Common base of the event editors: it loads one event's rows onto the screen, works out what the
 * user changed, and writes that back without overwriting what others changed meanwhile. Two
 * baselines carry this: m_asLoaded holds the rows as the database gave them, and m_atLoad holds
 * the values a save of the untouched screen would write. OpenEventEditor fills the header labels
 * first, because the record id is read back from LabelID, and then LoadEvent reads the rows and
 * ends in markSaved. A save turns the screen into statements, and WriteSaveRows compares, merges
 * and commits them in one retried transaction. A conflict goes to OfferTheirs, which either moves
 * the first baseline or reloads with the user's own changes laid over the fresh rows.
 */
#include "editors/EventEditor.h"

#include "data/RowStatement.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "data/kGlobalVariables.h"
#include "editors/DasHandOff.h"
#include "editors/EditorAttachments.h"
#include "editors/EditorRules.h"
#include "editors/EventDocument.h"
#include "forms/base/PageBuild.h"
#include "forms/base/PrintCoverPage.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "platform/gui/colours.h"
#include "platform/gui/fit.h"
#include "services/Commontrn.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/LinkedEvents.h"
#include "services/Lookups.h"
#include "services/Notify.h"
#include "services/Ratings.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSpinBox>
#include <QSqlError>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void message(Platform::MessageKind kind, const QString &text, const QString &details = QString())
{
    Platform::showMessage(kind, QCoreApplication::applicationName(), text, details);
}

// The first value of column n of a statement with bound values, on query 1 so
// that a row the load is reading on query 0 stays.
QString firstValue(const QString &sql, const QVariantList &values, int n, bool *found = nullptr)
{
    // Column n counts from 1. The out parameter tells a missing row from a row whose column is
    // empty, since both come back as empty text.
    TKAVIQuery &q = *DataWrapper->Queries[1];
    q.ExecuteSql(sql, values);
    const bool has = q.Fetch();
    if (found)
        *found = has;
    const QString value = has ? q.ColumnString(n) : QStringLiteral("");
    q.CloseQuery();
    return value;
}

} // namespace

// Thrown by readUnderLock when a row the save needs has vanished. save() shows this text as it
// stands instead of the general words for a failed save.
KEventGone::KEventGone()
    : KDbError(QStringLiteral("This event is no longer in the database: it was deleted after you "
                              "opened it. Nothing was saved; what you typed is still on the "
                              "screen."))
{}

// Builds the header, the empty tab widget and the shared controls, then records which control
// shows which stored column, so that a conflict can be described by the captions on the screen.
TEventEditor::TEventEditor(const TEditorFamily &family, QWidget *parent)
    : TfrmKBase(parent), m_family(family)
{
    setModal(true);
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    ExitButton = new QPushButton(tr("Close Me"), ClientArea());
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    // In a dialog an auto-default button answers the Enter key, so without this Enter in a text
    // field could close the editor.
    ExitButton->setAutoDefault(false);
    auto *caseCaption = new QLabel(QStringLiteral("Case Number:"), ClientArea());
    LabelCaseNumber = new QLabel(ClientArea());
    LabelCaseNumber->setObjectName(QStringLiteral("LabelCaseNumber"));
    LabelID = new QLabel(ClientArea());
    LabelID->setObjectName(QStringLiteral("LabelID"));
    // Hidden but essential: the label's text is where the record id is kept, and RecordId() parses
    // it from there.
    LabelID->hide();
    LabelInsDesc = new QLabel(ClientArea());
    LabelInsDesc->setObjectName(QStringLiteral("LabelInsDesc"));
    cmdHelp = new QToolButton(ClientArea());
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setText(QStringLiteral("?"));
    cmdHelp->setToolTip(QStringLiteral("Click on the help icon to activate the help pointer. Click "
                                       "anywhere on the action bar to view help"));
    connect(cmdHelp, &QToolButton::clicked, this, &TEventEditor::cmdHelpClick);
    top->addWidget(ExitButton);
    top->addWidget(cmdHelp);
    top->addWidget(caseCaption);
    top->addWidget(LabelCaseNumber);
    top->addWidget(LabelInsDesc);
    top->addStretch();
    layout->addLayout(top);
    PageControl = new QTabWidget(ClientArea());
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl);

    // Shared controls; each editor places them on its own pages.
    GroupClose = new QGroupBox(QStringLiteral("Close this Case Number"));
    GroupClose->setObjectName(QStringLiteral("GroupClose"));
    auto *closeLayout = new QHBoxLayout(GroupClose);
    // The three radios exclude one another because they share GroupClose as parent. Moving one to
    // another parent would let two be ticked at once.
    CheckCloseCaseYes = new QRadioButton(QStringLiteral("Yes"), GroupClose);
    CheckCloseCaseYes->setObjectName(QStringLiteral("CheckCloseCaseYes"));
    CheckCloseCaseNo = new QRadioButton(QStringLiteral("No"), GroupClose);
    CheckCloseCaseNo->setObjectName(QStringLiteral("CheckCloseCaseNo"));
    CheckCloseCaseYesCosts = new QRadioButton(QStringLiteral("Yes (Pending Costs)"), GroupClose);
    CheckCloseCaseYesCosts->setObjectName(QStringLiteral("CheckCloseCaseYesCosts"));
    closeLayout->addWidget(CheckCloseCaseYes);
    closeLayout->addWidget(CheckCloseCaseNo);
    closeLayout->addWidget(CheckCloseCaseYesCosts);
    CheckCloseCaseNo->setChecked(true);

    EditRating = new QLineEdit;
    EditRating->setObjectName(QStringLiteral("EditRating"));
    EditorFields::SetEditable(EditRating, false);
    GroupRating = new QGroupBox(QStringLiteral("Change Rating"));
    GroupRating->setObjectName(QStringLiteral("GroupRating"));
    ComboRating = new QComboBox(GroupRating);
    ComboRating->setObjectName(QStringLiteral("ComboRating"));
    (new QVBoxLayout(GroupRating))->addWidget(ComboRating);

    GroupSpawn = new QGroupBox;
    GroupSpawn->setObjectName(QStringLiteral("GroupSpawn"));
    LabelParentEvent = new QLabel(GroupSpawn);
    LabelParentEvent->setObjectName(QStringLiteral("LabelParentEvent"));
    ProfGridEvents = new Platform::Grid(GroupSpawn);
    ProfGridEvents->setObjectName(QStringLiteral("ProfGridEvents"));
    auto *spawnLayout = new QVBoxLayout(GroupSpawn);
    spawnLayout->addWidget(LabelParentEvent);
    spawnLayout->addWidget(ProfGridEvents);

    LabelDASReq = new QLabel;
    LabelDASReq->setObjectName(QStringLiteral("LabelDASReq"));

    PanelTimeLines = new QWidget;
    PanelTimeLines->setObjectName(QStringLiteral("PanelTimeLines"));
    auto *lines = new QFormLayout(PanelTimeLines);
    // Adds one captioned row to the time-line form and returns its value label, so the caller can
    // keep it in a member that showTimeLine fills.
    auto timeLineLabel = [&](const char *name, const char *caption) {
        auto *label = new QLabel(PanelTimeLines);
        label->setObjectName(QLatin1String(name));
        lines->addRow(QLatin1String(caption), label);
        return label;
    };
    LabelCaptureDate = timeLineLabel("LabelCaptureDate", "Date Captured:");
    LabelCaptureDays = timeLineLabel("LabelCaptureDays", "Days in Capture Mode:");
    LabelWIPDate = timeLineLabel("LabelWIPDate", "Date into WIP:");
    LabelWIPDays = timeLineLabel("LabelWIPDays", "Days in WIP Mode:");
    LabelClosedPendDate = timeLineLabel("LabelClosedPendDate", "Date in Close Pending:");
    LabelClosedPendDays = timeLineLabel("LabelClosedPendDays", "Days in Closed Pending Mode:");
    LabelClosedDate = timeLineLabel("LabelClosedDate", "Date Closed:");
    GroupRatingCountDown = new QGroupBox(QStringLiteral("Rating CountDown"));
    GroupRatingCountDown->setObjectName(QStringLiteral("GroupRatingCountDown"));
    LabelRatingCountDown = new QLabel(GroupRatingCountDown);
    LabelRatingCountDown->setObjectName(QStringLiteral("LabelRatingCountDown"));
    (new QVBoxLayout(GroupRatingCountDown))->addWidget(LabelRatingCountDown);

    // The columns every family's save may write from the shared controls.
    for (const char *column : {"Status", "CloseTime"})
        addField(m_family.TimeLineTable, QLatin1String(column), GroupClose);
    // The status has no field of its own. It comes from the close choice, so that group stands for
    // the column when a conflict is described.
    addField(m_family.MainTable, QStringLiteral("Status"), GroupClose);
    addField(m_family.MainTable, QStringLiteral("Rating2"), GroupRating);
    addField(m_family.MainTable, QStringLiteral("DASReqNo"), LabelDASReq);
    for (const char *column : {"CaseNo", "CaseNumber"})
        addField(m_family.MainTable, QLatin1String(column), LabelCaseNumber);
    const std::pair<const char *, QLabel *> timeLine[] = {
        {"CaptureDate", LabelCaptureDate},      {"CaptureDays", LabelCaptureDays},
        {"WorkInProgressDate", LabelWIPDate},   {"WorkInProgressDays", LabelWIPDays},
        {"ClosePendDate", LabelClosedPendDate}, {"ClosePendDays", LabelClosedPendDays},
        {"CloseDate", LabelClosedDate}};
    for (const auto &[column, label] : timeLine)
        addField(m_family.TimeLineTable, QLatin1String(column), label);

    // The slot is virtual, so the click arrives in TEventEditor::reject, which asks about unsaved
    // changes first.
    connect(ExitButton, &QPushButton::clicked, this, &QDialog::reject);
    // Ctrl+S saves as the "Update" button of the page in front does.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        // In view-only mode there is no button to press, so the shortcut does nothing.
        if (QPushButton *button = ViewOnly ? nullptr : visibleUpdateButton())
            button->click();
    });
}

// A control placed on a page has a parent and is left to it. One without a parent has no other
// owner, so it is deleted here.
TEventEditor::~TEventEditor()
{
    // The shared controls an editor did not place on its pages.
    for (QWidget *w :
         std::initializer_list<QWidget *>{GroupClose, EditRating, GroupRating, GroupSpawn,
                                          LabelDASReq, PanelTimeLines, GroupRatingCountDown})
        if (!w->parent())
            delete w;
}

// Empty or non-numeric text gives 0, not an error.
int TEventEditor::RecordId() const
{
    return LabelID->text().toInt();
}

QString TEventEditor::CaseNumber() const
{
    return LabelCaseNumber->text();
}

// Uses the present time, as a real save does. baselineNow passes a fixed time to the other
// overload instead.
TSaveContext TEventEditor::ScreenContext() const
{
    return ScreenContext(Platform::Clock::time());
}

// Gathers what saveStatements needs from the shared controls. Nothing is cached, so a change on
// the screen counts from the next call on.
TSaveContext TEventEditor::ScreenContext(const QTime &now) const
{
    TSaveContext context;
    context.Id = RecordId();
    context.RatingId = RatingIdOf(ComboRating->currentText());
    // Only Yes and No are passed on. When both are false, the third radio, pending costs, is the
    // one ticked.
    context.Status =
        StatusFromCloseRadios(CheckCloseCaseYes->isChecked(), CheckCloseCaseNo->isChecked(), now);
    // An editor may have no code lists, and Codes then keeps its default.
    if (codeLists)
        context.Codes = codeLists->Codes();
    // A label without a number gives 0 here.
    context.DasRequestNo = LabelDASReq->text().toInt();
    return context;
}

TShownTexts TEventEditor::ShownTexts(const QLabel *zone, const QLabel *site,
                                     const TEditorAttachments *attachments) const
{
    // The texts as the user sees them, descriptions included, in contrast to the codes
    // ScreenContext collects.
    TShownTexts t;
    t.TypeText = LabelInsDesc->text();
    t.Zone = zone->text();
    t.Site = site->text();
    if (codeLists) {
        // The order is fixed: location, its child, problem, its child. A change of order in
        // Texts() would silently swap these fields.
        const std::array<QString, 4> codes = codeLists->Texts();
        t.Location = codes[0];
        t.LocationChild = codes[1];
        t.Problem = codes[2];
        t.ProblemChild = codes[3];
    }
    // The null test is part of the loop condition, so without attachments the ten slots simply
    // stay at their defaults.
    for (int i = 0; attachments && i < 10; ++i) {
        t.AttachmentDesc[i] = attachments->EditDesc[i]->text();
        t.AttachmentFile[i] = attachments->EditFile[i]->text();
    }
    return t;
}

// Fills the screen for the id in LabelID, and runs again for each reload. Returns false when the
// main row is gone, before any part row is created. The order matters: snapshot, main row, missing
// part rows, their snapshot, screen, rights, and the baseline last.
bool TEventEditor::LoadEvent()
{
    EnsureBuilt();
    // A stored text longer than its field may take is shown whole.
    const PageBuild::ShowingStoredTexts showing(this);
    setWindowTitle(ViewOnly ? m_family.ViewOnlyCaption : m_family.Caption);
    PageControl->setCurrentIndex(0);
    // A flag left over from an earlier showing would bring the wrong role's page to the front at
    // the end of this load.
    IsInvestigator = false;
    IsOfficial = false;
    const int id = RecordId();
    // Writes with an unknown outcome belong to one event. Opening the same event again keeps them
    // for the next save to settle, while another event drops them.
    if (id != m_unknownId) {
        m_unknownWrites.clear();
        m_unknownAudited = false;
    }
    if (codeLists)
        codeLists->Fill();
    // The list is filled before the rows load because showRatings selects its entry by text and
    // finds nothing in an empty list.
    ComboRating->clear();
    ComboRating->addItems(
        Lookups::ColumnOfAll(QStringLiteral("SELECT * FROM M_EVENT_RATING"), 2, 1));

    // The rows as stored are read before the screen shows them, so a change
    // made meanwhile is noticed by the save, never hidden by it.
    m_asLoaded.Clear();
    // Only the main table is read at this point. The part tables wait until their missing rows
    // have been added below.
    m_asLoaded.Read(*DataWrapper->Queries[1], {m_family.MainTable}, m_family.KeyColumn, id);
    // The main row first: when it is gone nothing is written.
    if (!loadMainRow(id))
        return false;
    TKAVIQuery &q = *DataWrapper->Queries[1];
    // Each part table must hold a row for this event. A save relies on UPDATE, which cannot create
    // one, and readUnderLock treats a missing row as a deleted event. A row added here holds only
    // the key.
    for (const QString &table : m_family.PartTables) {
        bool found = false;
        firstValue(QStringLiteral("SELECT %1 FROM %2 WHERE %1=? ").arg(m_family.KeyColumn, table),
                   {id}, 1, &found);
        if (found)
            continue;
        q.CloseQuery();
        // A table or column name cannot be a bound parameter, so the names come from the family
        // through arg and only the id is bound.
        q.SetSQLText(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?) ").arg(table, m_family.KeyColumn));
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        q.CloseQuery();
    }
    // The time-line table joins the list unless it is already a part table or the main table
    // itself. With parts A and B and time line T the list is A, B, T; with time line B it stays A,
    // B.
    QStringList parts = m_family.PartTables;
    if (!m_family.TimeLineTable.isEmpty() && !parts.contains(m_family.TimeLineTable) &&
        m_family.TimeLineTable != m_family.MainTable)
        parts << m_family.TimeLineTable;
    // Read after the inserts, so a row added just now is in the snapshot with its empty columns
    // and does not look like another user's change later.
    m_asLoaded.Read(q, parts, m_family.KeyColumn, id);
    loadPartRows(id);

    // The radios follow the loaded status.
    CheckCloseCaseYes->setEnabled(true);
    // The same editor may have shown a closed event before, which disabled radios, so they are
    // enabled again before the status decides.
    CheckCloseCaseYesCosts->setEnabled(true);
    CheckCloseCaseNo->setEnabled(true);
    if (LoadedStatus == EventStatus::ClosedPending) {
        CheckCloseCaseYesCosts->setChecked(true);
    } else if (LoadedStatus == EventStatus::Closed) {
        CheckCloseCaseYes->setChecked(true);
        // Yes stays ticked but greyed and No stays enabled, so before the rights are applied the
        // only other choice on a closed event is No.
        CheckCloseCaseYes->setEnabled(false);
        CheckCloseCaseYesCosts->setEnabled(false);
    } else {
        CheckCloseCaseNo->setChecked(true);
    }

    // View-only comes after the rights, so a control the rights enable is still disabled by it.
    applyRights();
    if (ViewOnly)
        applyViewOnly();
    showTimeLine();
    // The page of the user's role; the investigator's wins over the official's.
    if (IsOfficial && m_officialPage)
        PageControl->setCurrentWidget(m_officialPage);
    if (IsInvestigator && m_investigatorPage)
        PageControl->setCurrentWidget(m_investigatorPage);
    // Must stay the last step that touches the screen. The baseline is computed from the controls,
    // so a field filled after it would count as a user's change.
    markSaved();
    return true;
}

// Shows LoadedTimeLine and the countdown. It also reads the chosen rating and the loaded status,
// so both must be in place before the call.
void TEventEditor::showTimeLine()
{
    const TTimeLine &line = LoadedTimeLine;
    LabelCaptureDate->setText(line.CaptureDate);
    LabelCaptureDays->setText(QString::number(line.CaptureDays));
    LabelWIPDate->setText(line.WorkInProgressDate);
    LabelWIPDays->setText(QString::number(line.WorkInProgressDays));
    LabelClosedPendDate->setText(line.ClosePendDate);
    LabelClosedPendDays->setText(QString::number(line.ClosePendDays));
    LabelClosedDate->setText(line.CloseDate);
    LabelRatingCountDown->setText(EventHoursText(RecordId(), RatingIdOf(ComboRating->currentText()),
                                                 m_family.TableTag, LoadedStatus));
}

// Only remembers the panel. The colour is applied in FormActivate, each time the window becomes
// active.
void TEventEditor::addColouredPanel(QWidget *panel, const QString &colour, int shadeOffset)
{
    m_coloured.append({panel, colour, shadeOffset});
}

// Repaints on every activation, so a change to the colour settings shows as soon as the user
// returns to this window.
void TEventEditor::FormActivate()
{
    for (const ColouredPanel &c : m_coloured) {
        int shade = 0;
        // Without GlobalParams the base shade is 0. A colour name other than RED or ORANGE takes
        // the green setting.
        if (GlobalParams)
            shade = c.colour == QLatin1String("RED")      ? GlobalParams->ColRed
                    : c.colour == QLatin1String("ORANGE") ? GlobalParams->ColOrange
                                                          : GlobalParams->ColGreen;
        // The panel's offset is added to the configured shade: with ColRed at 100 and an offset of
        // 20, PaletteColor receives 120.
        Platform::setBackground(c.panel, PaletteColor(c.colour, shade + c.shadeOffset));
        // A plain widget does not paint its palette background until this is switched on.
        c.panel->setAutoFillBackground(true);
    }
    SetShortDateFormatYMD();
}

void TEventEditor::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    // The event arrives both when the window gains and when it loses activation, and the second
    // test keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// A spontaneous show event comes from the window system, for example when a minimized window is
// restored. The size the user gave the editor is then left alone.
void TEventEditor::showEvent(QShowEvent *event)
{
    TfrmKBase::showEvent(event);
    // The editors' pages are taller than a laptop screen: the editor takes
    // what its pages ask for, as far as the screen allows, and stays on it.
    // A maximized editor has the screen already.
    if (!event->spontaneous() && !(windowState() & Qt::WindowMaximized))
        Platform::fitToScreen(this, [this] { ScrollPage(); });
}

// Disabling a page disables what lies on it. The Update buttons are handled on their own because a
// button need not sit on a data page.
void TEventEditor::applyViewOnly()
{
    for (QWidget *page : m_dataPages)
        page->setEnabled(false);
    for (QPushButton *button : m_updateButtons)
        button->setEnabled(false);
}

// Registers a label whose text is a user code. notifyChangedPersons goes through these labels
// after a save.
void TEventEditor::addPerson(QLabel *label)
{
    m_persons.append(label);
}

// As above, and ties the label to a role: on load the flag tells whether the current user has the
// role of the person stored in that column. The flag is kept by pointer, so it must live as long
// as the editor.
void TEventEditor::addPerson(QLabel *label, bool *roleFlag, const QString &table,
                             const QString &column)
{
    m_persons.append(label);
    m_roles.insert(label, Role{roleFlag, table, column});
    addField(table, column, label);
}

// Remembers the code as the loaded one, which later tells a changed person from an unchanged one,
// and shows it. Setting the label's text directly instead makes the person count as changed.
void TEventEditor::setLoadedPerson(QLabel *label, const QString &code)
{
    m_loaded.insert(label, code);
    label->setText(code);
    // A label registered without a role has no flag to set.
    const auto role = m_roles.constFind(label);
    if (role == m_roles.cend())
        return;
    // A reload shows what the user chose; the role is the stored person's.
    *role->Flag = HasRole(
        UserCode, m_asLoaded.Has(role->Table) ? StoredText(role->Table, role->Column) : code);
}

// The value from the last snapshot, not from the screen. A null column comes back as empty text.
QString TEventEditor::StoredText(const QString &table, const QString &column) const
{
    const QVariant value = m_asLoaded.Value(table, column);
    return value.isNull() ? QStringLiteral("") : value.toString();
}

// Registers a button whose ticked state makes the save write the given columns. On a reload the
// tick is restored, so takeTheirs leaves those columns out of the values it carries over.
void TEventEditor::addKeptChoice(QAbstractButton *choice, const QString &table,
                                 const QStringList &columns)
{
    KeptChoice kept{choice, {}};
    for (const QString &column : columns)
        kept.Columns << KRowSnapshot::Key(table, column);
    m_keptChoices.append(kept);
}

// Keeps the labels that LocateInvestigatorClick fills and SiteManager reads. An editor that never
// calls this leaves SiteManager with an empty answer.
void TEventEditor::setZoneSiteLabels(QLabel *zoneDesc, QLabel *zoneCode, QLabel *siteDesc,
                                     QLabel *siteCode, QLabel *investigator)
{
    m_zoneDesc = zoneDesc;
    m_zoneCode = zoneCode;
    m_siteDesc = siteDesc;
    m_siteCode = siteCode;
    m_investigator = investigator;
    // The codes are stored; the screen shows them by their descriptions.
    addField(m_family.MainTable, QStringLiteral("Region"), zoneDesc);
    addField(m_family.MainTable, QStringLiteral("Site"), siteDesc);
}

// Either page may be null, and LoadEvent then stays on the first tab for that role.
void TEventEditor::setRolePages(QWidget *investigatorPage, QWidget *officialPage)
{
    m_investigatorPage = investigatorPage;
    m_officialPage = officialPage;
}

void TEventEditor::addDataPage(QWidget *page)
{
    m_dataPages.append(page);
}

// The buttons registered here run the same save, whichever page they are on. Reject and the Ctrl+S
// shortcut also work by clicking one of them.
void TEventEditor::addUpdateButton(QPushButton *button)
{
    m_updateButtons.append(button);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this] { InvesUpdateButtonClick(); });
}

// Always returns false, so a check can end with a return of this call. A missing Zone, for
// example, reads "Outstanding information. (Zone)". With a null field only the message is shown.
bool TEventEditor::RefuseSave(const QString &what, QWidget *field)
{
    message(Platform::MessageKind::Warning,
            QStringLiteral("Outstanding information. (") + what + QLatin1Char(')'));
    // Climbs from the field through its parents until one of them is a tab page. That page has to
    // be in front before the field can take the focus.
    for (QWidget *w = field; w; w = w->parentWidget()) {
        const int index = PageControl->indexOf(w);
        if (index >= 0) {
            PageControl->setCurrentIndex(index);
            break;
        }
    }
    if (field) {
        field->setFocus();
        Platform::scrollIntoView(field);
    }
    return false;
}

// The comparison is by description. With ratings 2 and 2 the texts match and the group is enabled,
// while with 2 and 3 it is disabled.
void TEventEditor::showRatings(int rating1, int rating2)
{
    EditRating->setText(RatingDescription(rating1));
    ComboRating->setCurrentIndex(ComboRating->findText(RatingDescription(rating2)));
    // The current rating may be changed once: while it still is the captured one.
    GroupRating->setEnabled(ComboRating->currentText() == EditRating->text());
}

// Without a parent the grid lists this event's own children. With one it lists the parent's
// children, which puts this event among its siblings. The group is hidden only when there is
// neither a parent nor a row.
void TEventEditor::showLinkedEvents(int parentId)
{
    if (parentId == 0) {
        // Spawn compares the label with exactly this text to learn whether there is a parent, so
        // the two must be changed together.
        LabelParentEvent->setText(QStringLiteral("No Parent"));
        FillSpawnedEventsGrid(ProfGridEvents, RecordId());
    } else {
        FillSpawnedEventsGrid(ProfGridEvents, parentId);
        LabelParentEvent->setText(DescribeParentEvent(parentId));
    }
    GroupSpawn->setVisible(parentId != 0 || ProfGridEvents->rowCount() > 0);
}

// Refills the grid with this event's own children, even when it showed the parent's before. The
// refill is guarded, so a failure there does not reach the caller.
void TEventEditor::Spawn(const TSpawnHandOver &handOver)
{
    OpenSpawn(LabelID->text(), handOver);
    // A child saved meanwhile shows among the linked events.
    Platform::guarded([this] {
        FillSpawnedEventsGrid(ProfGridEvents, RecordId());
        GroupSpawn->setVisible(LabelParentEvent->text() != QLatin1String("No Parent") ||
                               ProfGridEvents->rowCount() > 0);
    });
}

// Column 5 is taken by its position in SELECT *, so the column order of M_SITE matters. The stored
// person is returned only when the site has no row; a site with an empty investigator gives empty
// text.
QString TEventEditor::SiteInvestigator(const QString &zoneCode, const QString &siteCode,
                                       const QString &stored)
{
    bool found = false;
    const QString investigator =
        firstValue(QStringLiteral("SELECT * FROM M_SITE WHERE REGIONCODE =? AND SITECODE=? "),
                   {zoneCode, siteCode}, 5, &found);
    return found ? investigator : stored;
}

// Takes the second column by position, and gives empty text for an unknown zone.
QString TEventEditor::ZoneDescription(const QString &zoneCode)
{
    return firstValue(QStringLiteral("SELECT * FROM M_REGION WHERE REGIONCODE =? "), {zoneCode}, 2);
}

// A site code is looked up together with its zone, so both are needed to find the row. The
// description is the third column by position.
QString TEventEditor::SiteDescription(const QString &zoneCode, const QString &siteCode)
{
    return firstValue(QStringLiteral("SELECT * FROM M_SITE WHERE REGIONCODE =? AND SITECODE=? "),
                      {zoneCode, siteCode}, 3);
}

// Works from the codes on the screen, so a site picked just now counts before it is saved.
QString TEventEditor::SiteManager() const
{
    if (!m_siteCode || !m_zoneCode)
        return QStringLiteral("");
    return firstValue(
        QStringLiteral("SELECT SITEMANAGER FROM M_SITE WHERE SITECODE=? AND REGIONCODE=?"),
        {m_siteCode->text(), m_zoneCode->text()}, 1);
}

// Names the columns Merge must treat apart from ordinary fields. A new column that every save
// writes, whatever the user did, belongs here or in columnsSetBySave.
QStringList TEventEditor::setBySave() const
{
    // The status the close choice gives, its close time and the time-line
    // stamp it brings: every save sets them, changed on the screen or not.
    QStringList columns{QStringLiteral("STATUS"),
                        QStringLiteral("CLOSETIME"),
                        QStringLiteral("WORKINPROGRESSDATE"),
                        QStringLiteral("CAPTUREDAYS"),
                        QStringLiteral("CLOSEPENDDATE"),
                        QStringLiteral("WORKINPROGRESSDAYS"),
                        QStringLiteral("CLOSEDATE"),
                        QStringLiteral("CLOSEPENDDAYS")};
    // Brought to upper case to match the names listed above.
    for (const QString &column : columnsSetBySave())
        columns << column.toUpper();
    return columns;
}

// Returns the rows as they are now and reports in tables which ones were read. A row counts as
// gone when its key column comes back null, and the exception then ends the save before anything
// is written.
KRowSnapshot TEventEditor::readUnderLock(TKAVIQuery &q, const QList<KRowStatement> &statements,
                                         QStringList &tables)
{
    // Read again under the writer's lock: nobody can change them between
    // this comparison and the commit.
    KRowSnapshot now;
    tables = m_asLoaded.TablesOf(statements);
    // The main table is read even when only part tables are written, so a deleted event is still
    // noticed: a save to table P alone checks the main table and P.
    if (!tables.isEmpty() && !tables.contains(m_family.MainTable, Qt::CaseInsensitive))
        tables.prepend(m_family.MainTable);
    if (!tables.isEmpty())
        now.Read(q, tables, m_asLoaded.KeyColumn(), m_asLoaded.Id(), true);
    // Rows deleted outside the program: an UPDATE would store nothing and
    // still succeed.
    for (const QString &table : std::as_const(tables))
        if (now.Value(table, m_asLoaded.KeyColumn()).isNull())
            throw KEventGone();
    return now;
}

// Returns true only when there are such writes and each one that could be compared is found
// stored. One different value is enough to make it false.
bool TEventEditor::adoptOwnUnknownWrites(const KRowSnapshot &now, const QStringList &tables)
{
    // What an earlier write of this showing stored although its outcome was
    // not known is this user's own, never another's.
    bool unknownStored = !m_unknownWrites.isEmpty();
    for (auto it = m_unknownWrites.cbegin(); it != m_unknownWrites.cend(); ++it) {
        // A key is table and column joined by a dot: "T.STATUS" splits into "T" and "STATUS".
        const QString table = it.key().section(QLatin1Char('.'), 0, 0);
        const QString column = it.key().section(QLatin1Char('.'), 1);
        // This save did not read the table, so there is nothing to compare with. The entry stays
        // open and does not affect the result.
        if (!tables.contains(table, Qt::CaseInsensitive))
            continue;
        // Moving the loaded baseline to the stored value keeps the merge from reporting the user's
        // own earlier write as a conflict.
        if (KRowSnapshot::Same(now.Value(table, column), it.value()))
            m_asLoaded.Set(table, column, it.value());
        else
            unknownStored = false;
    }
    return unknownStored;
}

// Compares three states of each column: as loaded, as stored now, and as the screen wants it. Any
// conflict throws before a row is written. Columns where another user's change is left standing
// are collected in m_kept, which save() uses to refresh the screen.
QList<KRowStatement> TEventEditor::mergeWithStored(const QList<KRowStatement> &statements,
                                                   const KRowSnapshot &now, bool unknownStored)
{
    QList<KRowSnapshot::Change> conflicts;
    m_kept.clear();
    const QList<KRowStatement> writes =
        m_asLoaded.Merge(statements, m_atLoad, now, &conflicts, &m_kept, setBySave());
    if (!conflicts.isEmpty())
        throw KChangedMeanwhile(conflicts);
    // A save that writes only what such a save stored (the close time aside,
    // which is the clock's) is that save again: its audit row is there already.
    bool nothingNew = true;
    for (const KRowStatement &statement : writes)
        for (const QString &column : statement.columns())
            if (column.toUpper() != QLatin1String("CLOSETIME") &&
                !KRowSnapshot::Same(now.Value(statement.table(), column), statement.value(column)))
                nothingNew = false;
    // All three conditions are needed. Say a save of rating 3 over 2 lost its connection at the
    // commit. If the next save finds 3 stored, its audit row is there too and no second one is
    // added; if it finds 2, the earlier save never arrived and the audit row is written now.
    m_repeatsStoredSave = m_unknownAudited && unknownStored && nothingNew;
    return writes;
}

// Calls afterFirst exactly once when it is given: after the first of several statements, or alone
// when there are none.
KRowSnapshot TEventEditor::writeRows(TKAVIQuery &q, const QList<KRowStatement> &writes,
                                     const std::function<void(TKAVIQuery &)> &afterFirst)
{
    // Also records whether any statement ran, since it is still true after an empty loop.
    bool first = true;
    for (const KRowStatement &statement : writes) {
        q.ExecuteSql(statement.sql(), statement.values());
        q.CloseQuery();
        if (first && afterFirst)
            afterFirst(q);
        first = false;
    }
    if (first && afterFirst)
        afterFirst(q);
    // The columns as stored, read before the commit, for what the next save
    // compares with.
    KRowSnapshot saved;
    // Read on the same query inside the open transaction, so it sees the rows just written.
    const QStringList written = m_asLoaded.TablesOf(writes);
    if (!written.isEmpty())
        saved.Read(q, written, m_asLoaded.KeyColumn(), m_asLoaded.Id());
    return saved;
}

void TEventEditor::markWritten(const QList<KRowStatement> &writes, const KRowSnapshot &saved)
{
    // The columns this save wrote, as stored, are what the next save
    // compares with. Every other column stays as loaded: one another user
    // changed still counts as theirs while the screen shows the value loaded
    // (a column kept, until the screen shows it).
    for (const KRowStatement &statement : writes)
        for (const QString &column : statement.columns()) {
            // The two baselines take different values on purpose: m_asLoaded gets what the
            // database returned, which may differ in form from what was sent, and m_atLoad gets
            // what the screen sent.
            if (saved.Has(statement.table()))
                m_asLoaded.Set(statement.table(), column, saved.Value(statement.table(), column));
            m_atLoad.insert(KRowSnapshot::Key(statement.table(), column), statement.value(column));
        }
}

// Runs the whole compare, merge, write and commit as one unit that may be repeated. On success
// both baselines match what was stored; on failure the exception goes on to save() and they do not
// take the attempted values.
void TEventEditor::WriteSaveRows(const QList<KRowStatement> &statements,
                                 const std::function<void(TKAVIQuery &)> &afterFirst)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    // Declared outside the retried block because the handler and the clean-up below still need
    // them after it has ended.
    QList<KRowStatement> attempted;
    QStringList read;
    try {
        RunRetried(*q.ExecConnection, [&] {
            KTransaction transaction(*q.ExecConnection);
            // The block may run several times, so what an earlier attempt left behind is cleared
            // at its start.
            attempted.clear();
            m_repeatsStoredSave = false;
            const KRowSnapshot now = readUnderLock(q, statements, read);
            const bool unknownStored = adoptOwnUnknownWrites(now, read);
            QList<KRowStatement> writes = mergeWithStored(statements, now, unknownStored);
            // Under the lock a Del's removal of a file also takes.
            m_missingFiles.clear();
            m_notWritten.clear();
            // May drop attachment columns from the writes. It reports the reason in m_missingFiles
            // and the values left out in m_notWritten, both of which save() uses afterwards.
            if (m_attachments)
                writes = m_attachments->WithoutMissingFiles(writes, &m_missingFiles, &m_notWritten);
            // Noted before the writing starts, so the handler knows what the server may hold if
            // the connection is lost at the commit.
            attempted = writes;
            const KRowSnapshot saved = writeRows(q, writes, afterFirst);
            transaction.Commit();
            // Only after the commit: moving the baselines earlier would make a failed save look
            // stored.
            markWritten(writes, saved);
        });
    } catch (const KDbError &error) {
        // The server may hold these values: the next save takes them as
        // this user's where it finds them stored.
        if (error.kind() == KDbError::Kind::OutcomeUnknown) {
            // Values left open for another event say nothing about this one.
            if (m_unknownId != m_asLoaded.Id())
                m_unknownWrites.clear();
            m_unknownId = m_asLoaded.Id();
            // Adds to the values still open from earlier attempts. For a column in both, the newer
            // value replaces the older.
            m_unknownWrites.insert(KRowSnapshot::ValuesOf(attempted));
        }
        throw;
    }
    // Compared under the lock of a committed save: settled either way.
    for (auto it = m_unknownWrites.begin(); it != m_unknownWrites.end();)
        if (read.contains(it.key().section(QLatin1Char('.'), 0, 0), Qt::CaseInsensitive))
            it = m_unknownWrites.erase(it);
        else
            ++it;
    // With no write left open, no audit row can be in doubt either.
    if (m_unknownWrites.isEmpty())
        m_unknownAudited = false;
}

// The first call wins and later ones are ignored. Only the pointer is kept here.
void TEventEditor::SetAttachments(TEditorAttachments *attachments)
{
    if (!m_attachments)
        m_attachments = attachments;
}

// For a value written by something other than the save. Moving both baselines keeps it from
// counting as an unsaved change or as another user's.
void TEventEditor::StoredOutsideSave(const QString &table, const QString &column,
                                     const QString &value)
{
    m_asLoaded.Set(table, column, value);
    m_atLoad.insert(KRowSnapshot::Key(table, column), value);
}

void TEventEditor::addField(const QString &table, const QString &column, QWidget *field)
{
    m_fields.insert(KRowSnapshot::Key(table, column), field);
}

// Takes object names instead of pointers. They are looked up when captions are needed, so the
// widgets need not exist yet.
void TEventEditor::addFields(
    const QString &table, std::initializer_list<std::pair<const char *, const char *>> columnFields)
{
    for (const auto &[column, field] : columnFields)
        m_fieldNames.insert(KRowSnapshot::Key(table, QLatin1String(column)), QLatin1String(field));
}

// These names must match the object names in the editor that calls this. A name that is not found
// just leaves its column without this mapping.
void TEventEditor::addCostFields(const QString &table)
{
    addFields(table, {{"LabourCost", "EditLabourCost"},
                      {"MaterialCost", "EditMaterialCost"},
                      {"DamageCost", "EditDamageCost"},
                      {"InjuryCost", "EditInjuryCost"},
                      {"LabourMemo", "MemoLabourCost"},
                      {"MaterialMemo", "MemoMaterialCost"},
                      {"DamageMemo", "MemoDamageCost"},
                      {"InjuryMemo", "MemoInjuryCost"},
                      {"CostUnits", "EditUnits"}});
}

// Collects column-to-widget pairs from three sources, and for the same column a later one replaces
// an earlier one: the widgets' "column" property, addField, then the names from addFields.
QHash<QString, QString> TEventEditor::FieldCaptions() const
{
    QHash<QString, QWidget *> fields;
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString column = w->property("column").toString();
        // Only a property with a table and a column, joined by a dot, can be matched to a stored
        // value.
        if (column.contains(QLatin1Char('.')))
            fields.insert(KRowSnapshot::Key(column.section(QLatin1Char('.'), 0, 0),
                                            column.section(QLatin1Char('.'), 1)),
                          w);
    }
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        fields.insert(it.key(), it.value());
    for (auto it = m_fieldNames.cbegin(); it != m_fieldNames.cend(); ++it)
        if (auto *field = findChild<QWidget *>(it.value()))
            fields.insert(it.key(), field);
    return PageBuild::captionsOf(fields);
}

// Yes takes the other user's values, No keeps this user's, and Cancel changes nothing, so the next
// save meets the same conflict. None of the answers saves; the user has to press Update again.
void TEventEditor::OfferTheirs(const KChangedMeanwhile &refusal)
{
    const int answer =
        Platform::showMessage(Platform::MessageKind::Confirmation, windowTitle(),
                              refusal.TakeTheirsQuestion(QStringLiteral("event"),
                                                         QStringLiteral("Update"), FieldCaptions()),
                              Platform::Yes | Platform::No | Platform::Cancel, Platform::Cancel);
    if (answer == Platform::Yes)
        Platform::guarded([&] { takeTheirs(refusal.Changes); });
    else if (answer == Platform::No)
        keepMine(refusal.Changes);
}

// Example: loaded 2, theirs 3, mine 4. The baseline becomes 3, so the next save stores 4 over 3,
// but is refused if the row holds 5 by then.
void TEventEditor::keepMine(const QList<KRowSnapshot::Change> &conflicts)
{
    // Their values have been seen: the next save compares with them, so it
    // stores this user's over exactly these, and is refused again where
    // another change came meanwhile.
    for (const KRowSnapshot::Change &c : conflicts)
        m_asLoaded.Set(c.Table, c.Column, c.Now);
}

void TEventEditor::takeTheirs(const QList<KRowSnapshot::Change> &conflicts)
{
    // Every column the user changed goes back into the record read afresh,
    // but for the conflicts, which show theirs. The status and its stamps
    // follow the close choice, which the reload keeps.
    const TSaveContext context = ScreenContext();
    // What a save would write now, used here only as a list of the screen's values. Nothing is
    // sent to the database.
    const KRowSnapshot::Written mine = KRowSnapshot::ValuesOf(saveStatements(context));
    KRowSnapshot::Written overlay;
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        const QString column = it.key().section(QLatin1Char('.'), 1);
        if (column == QLatin1String("STATUS") || column == QLatin1String("CLOSETIME"))
            continue;
        // A value equal to its baseline was not touched by the user and may be replaced by the
        // stored one. A column without a baseline counts as changed.
        const auto base = m_atLoad.constFind(it.key());
        if (base != m_atLoad.cend() && KRowSnapshot::Same(*base, it.value()))
            continue;
        overlay.insert(it.key(), it.value());
    }
    for (const KRowSnapshot::Change &c : conflicts)
        overlay.remove(KRowSnapshot::Key(c.Table, c.Column));
    // A ticked choice the reload keeps writes its columns again; the fields
    // show them as stored.
    for (const KeptChoice &kept : m_keptChoices)
        if (kept.Choice->isChecked())
            for (const QString &key : kept.Columns)
                overlay.remove(key);
    // A false result means the main row no longer loads.
    if (!reload(overlay))
        message(Platform::MessageKind::Warning, QStringLiteral("Nothing to select."));
}

// Loads the event again while the page, close choice, ticks, chosen persons and unsaved values
// survive. LoadEvent resets all of these, so they are noted before it and put back after it, and
// the order of the two halves must stay.
bool TEventEditor::reload(const KRowSnapshot::Written &overlay)
{
    QWidget *page = PageControl->currentWidget();
    QRadioButton *closeChoice = CheckCloseCaseYes->isChecked()        ? CheckCloseCaseYes
                                : CheckCloseCaseYesCosts->isChecked() ? CheckCloseCaseYesCosts
                                                                      : CheckCloseCaseNo;
    QList<QAbstractButton *> ticked;
    for (const KeptChoice &kept : m_keptChoices)
        if (kept.Choice->isChecked())
            ticked << kept.Choice;
    const QMap<QLabel *, QString> loadedPersons = m_loaded;
    QMap<QLabel *, QString> shownPersons;
    for (QLabel *label : m_persons)
        shownPersons.insert(label, label->text());
    // LoadEvent replaces this baseline, and the copy is needed to mark the carried-over values as
    // changes again.
    const KRowSnapshot::Written before = m_atLoad;
    {
        // The braces limit the overlay to this one load, so reads after it are not made with the
        // user's values laid over.
        const KRowOverlay read(m_family.KeyColumn, RecordId(), overlay);
        if (!LoadEvent())
            return false;
    }
    // What the user changed is still a change: the next save writes it, and
    // a person chosen is still told.
    for (auto it = overlay.cbegin(); it != overlay.cend(); ++it) {
        // The load has just taken the overlaid values as its baseline. If a field was 2 and the
        // user typed 4, the baseline now says 4 and the change would be lost to the next save;
        // this puts 2 back. A column with no earlier baseline is removed, which also counts as
        // changed.
        const auto base = before.constFind(it.key());
        if (base == before.cend())
            m_atLoad.remove(it.key());
        else
            m_atLoad.insert(it.key(), *base);
    }
    // Same idea for persons. If A was loaded and the user chose B, the reload recorded B as
    // loaded; setting it back to A keeps the change visible to notifyChangedPersons.
    for (QLabel *label : m_persons)
        if (label->text() == shownPersons.value(label) &&
            shownPersons.value(label) != loadedPersons.value(label))
            m_loaded.insert(label, loadedPersons.value(label));
    // The load ticked the radio of the stored status. The user's choice comes back unless the
    // event was closed meanwhile and that radio is now disabled.
    if (closeChoice->isEnabled() && !closeChoice->isChecked())
        closeChoice->setChecked(true);
    for (QAbstractButton *choice : ticked)
        if (choice->isEnabled())
            choice->setChecked(true);
    // LoadEvent may have moved to the first tab or a role's page, and this returns to where the
    // user was working.
    PageControl->setCurrentWidget(page);
    return true;
}

bool TEventEditor::InvesUpdateButtonClick()
{
    return save();
}

// Returns true once the rows are committed, even if a later step such as a notice fails. A
// refusal, conflict or error returns false with the screen as typed, unless the user then takes
// the other values.
bool TEventEditor::save()
{
    TSaveContext context;
    // Stamped as a copy, so a save that fails leaves LoadedTimeLine as it was and the next attempt
    // does not start from a stamp that was never stored.
    TTimeLine line = LoadedTimeLine;
    bool stored = false;
    // Carries the conflict out of the guarded block, so the question is asked after the
    // transaction has ended and not while the lock is held.
    std::unique_ptr<KChangedMeanwhile> meanwhile;
    // Until the rows are committed any failure ends the save with nothing written.
    Platform::guarded([&] {
        if (!checkSave())
            return;
        // Reading the screen looks codes up: a server lost there fails the
        // save in the same words as one lost while writing.
        try {
            context = ScreenContext();
            const QList<KRowStatement> statements =
                statementsFor(context, DateToText(Platform::Clock::today()), line);
            // The audit row follows the first UPDATE, inside the same
            // transaction; a save stored already, though not known to be,
            // has its row.
            WriteSaveRows(statements, [&](TKAVIQuery &query) {
                // WriteSaveRows sets this flag during the merge, before this callback runs, and
                // anew for each attempt.
                if (m_repeatsStoredSave)
                    return;
                WriteSystemAudit(QStringLiteral("RendakV2"), m_family.AuditScreen, auditAction(),
                                 QStringLiteral("ID: ") + QString::number(context.Id), &query);
            });
        } catch (const KChangedMeanwhile &refusal) {
            meanwhile = std::make_unique<KChangedMeanwhile>(refusal);
            return;
        } catch (const KEventGone &gone) {
            // KEventGone derives from KDbError, so its handler must stay ahead of the general one
            // to be reached.
            message(Platform::MessageKind::Error, QString::fromUtf8(gone.what()));
            return;
        } catch (const KDbError &error) {
            // The audit row went with the rows, so it may be stored as well. The next save reads
            // this mark to avoid a second one.
            if (error.kind() == KDbError::Kind::OutcomeUnknown)
                m_unknownAudited = true;
            throw error.during(QStringLiteral("The event could not be saved"));
        }
        stored = true;
    });
    if (meanwhile)
        OfferTheirs(*meanwhile);
    if (!stored)
        return false;
    LoadedTimeLine = line;
    // Taken after the commit, so the written columns already have their new baseline, while a slot
    // left out still has its old one.
    const KRowSnapshot::Written beforeSave = m_atLoad;
    Platform::guarded([this] { markSaved(); });
    // A slot the save left as stored is still this user's change.
    for (auto it = m_notWritten.cbegin(); it != m_notWritten.cend(); ++it) {
        const auto base = beforeSave.constFind(it.key());
        if (base == beforeSave.cend())
            m_atLoad.remove(it.key());
        else
            m_atLoad.insert(it.key(), *base);
    }
    // The rows are stored: a failing notice is shown and the save goes on.
    message(Platform::MessageKind::Information, m_family.SuccessText);
    if (!m_missingFiles.isEmpty())
        message(Platform::MessageKind::Warning, m_missingFiles);
    Platform::guarded([this] { notifyChangedPersons(); });
    // A closed event ends the editing. accept() hides the dialog, so the refresh below is not
    // needed.
    if (context.Status.Status == EventStatus::Closed) {
        accept();
        return true;
    }
    // Fields another user changed meanwhile, which this save left alone,
    // show what is stored now, not what was loaded. A column no field
    // shows is named as none.
    const QList<KRowSnapshot::Change> changed = m_kept;
    // A change without a caption still triggers the reload but is left out of the message, because
    // the user could not find it on the screen.
    const QHash<QString, QString> captions = FieldCaptions();
    QList<KRowSnapshot::Change> kept;
    for (const KRowSnapshot::Change &c : changed)
        if (!captions.value(KRowSnapshot::Key(c.Table, c.Column)).isEmpty())
            kept << c;
    // The slots that were not written are passed as the overlay, so the reload keeps the user's
    // text in them.
    if (!changed.isEmpty() && Platform::guarded([this] { reload(m_notWritten); }) &&
        !kept.isEmpty())
        message(Platform::MessageKind::Information,
                QStringLiteral("These fields now show another user's change: ") +
                    KRowSnapshot::FieldNames(kept, captions) + QLatin1Char('.'));
    return true;
}

// The full set of updates for one save. The time line is both input and output: stamping changes
// it in place, so callers pass a copy.
QList<KRowStatement> TEventEditor::statementsFor(const TSaveContext &context, const QString &today,
                                                 TTimeLine &line)
{
    QList<KRowStatement> statements = saveStatements(context);
    // The time line is stamped with the rows, so a save never fails
    // after its success message.
    const TTimeLineStamp stamp = StampTimeLine(line, context.Status.Status, today);
    // A null stamp means the time line has nothing to record for this status, and no UPDATE is
    // added for it.
    if (!stamp.IsNull())
        statements << TimeLineUpdate(stamp, m_family.TimeLineTable, m_family.KeyColumn, context.Id);
    return statements;
}

// What a save of the screen would write, computed with the time and day of the last markSaved.
// Loaded at 09:00 and checked at 09:20, it still uses 09:00, so the passing of time alone does not
// look like an edit. The stamped copy of the time line is thrown away.
KRowSnapshot::Written TEventEditor::baselineNow()
{
    TTimeLine line = LoadedTimeLine;
    return KRowSnapshot::ValuesOf(statementsFor(ScreenContext(m_atLoadTime), m_atLoadDay, line));
}

void TEventEditor::markSaved()
{
    // Time and day are set first because baselineNow reads both.
    m_atLoadTime = Platform::Clock::time();
    m_atLoadDay = DateToText(Platform::Clock::today());
    m_atLoad.clear();
    // A view-only screen is never saved, so its baseline stays empty.
    if (!ViewOnly)
        m_atLoad = baselineNow();
}

// Compares the present values with the baseline in both directions: a new or different column is a
// change, and so is one the save would no longer write.
bool TEventEditor::HasUnsavedChanges()
{
    if (ViewOnly)
        return false;
    KRowSnapshot::Written now;
    try {
        now = baselineNow();
    } catch (const std::exception &) {
        return true; // a screen the save cannot read is asked about
    }
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (!m_atLoad.contains(it.key()) || !KRowSnapshot::Same(it.value(), m_atLoad[it.key()]))
            return true;
    for (auto it = m_atLoad.cbegin(); it != m_atLoad.cend(); ++it)
        if (!now.contains(it.key()))
            return true;
    return false;
}

// Prefers an enabled button on the page in front, then takes the first enabled one on any page.
// Returns null when none is enabled, which callers must expect.
QPushButton *TEventEditor::visibleUpdateButton() const
{
    QWidget *page = PageControl->currentWidget();
    for (QPushButton *button : m_updateButtons)
        if (page && button->isEnabled() && page->isAncestorOf(button) && button->isVisibleTo(page))
            return button;
    for (QPushButton *button : m_updateButtons)
        if (button->isEnabled())
            return button;
    return nullptr;
}

void TEventEditor::reject()
{
    // A dialog that is not on the screen has no user to ask, so it closes without the question.
    if (!ViewOnly && isVisible() && HasUnsavedChanges()) {
        QPushButton *update = visibleUpdateButton();
        const int answer = Platform::showMessage(
            Platform::MessageKind::Confirmation, QCoreApplication::applicationName(),
            QStringLiteral("Save the changes to ") + CaseNumber() +
                QStringLiteral(" before closing?"),
            (update ? int(Platform::Save) : 0) | Platform::Discard | Platform::Cancel,
            update ? Platform::Save : Platform::Cancel);
        if (answer == Platform::Cancel)
            return;
        if (answer == Platform::Save) {
            if (!update)
                return;
            // Goes through the button, so the same checks and messages apply as when the user
            // presses it.
            update->click();
            // A save that closes the case or hands the event on has closed
            // the editor; a refused or failed one leaves it open as typed.
            if (!isVisible() || HasUnsavedChanges())
                return;
        }
    }
    TfrmKBase::reject();
}

void TEventEditor::notifyChangedPersons()
{
    // The loaded codes stay, so a second save in one showing notifies again.
    for (QLabel *label : m_persons) {
        // A person removed from the event leaves an empty label, and no one is told.
        const QString shown = label->text();
        if (shown.isEmpty())
            continue;
        QString reason = QStringLiteral("");
        // noticeFor decides, knowing whether the person changed, and supplies the reason. An
        // unchanged person may therefore be told as well.
        if (noticeFor(label, shown != m_loaded.value(label), &reason))
            NotifyInvestigator(shown, CaseNumber(), reason);
    }
}

// Puts the chosen user, and today's date if there is a label for it, on the screen only; a save
// has to follow. Returns false with both labels untouched when the choice is cancelled or empty.
bool TEventEditor::Escalate(QLabel *personLabel, const QString &defaultPerson, QLabel *dateLabel)
{
    // The form builds its controls on demand, so EditUser may be used only after this.
    frmFindUser->EnsureBuilt();
    frmFindUser->EditUser->setText(defaultPerson);
    const std::optional<TUserChoice> chosen = frmFindUser->Choose();
    if (!chosen || chosen->UserId.isEmpty())
        return false;
    personLabel->setText(chosen->UserId);
    if (dateLabel)
        dateLabel->setText(DateToText(Platform::Clock::today()));
    return true;
}

void TEventEditor::LocateInvestigatorClick()
{
    // A cancelled choice becomes an empty one, so cancelling and picking no site take the same way
    // out.
    const TRegionSiteChoice chosen = frmFindRegionSite->Choose().value_or(TRegionSiteChoice());
    if (chosen.SiteCode.isEmpty()) {
        message(Platform::MessageKind::Warning, QStringLiteral("No Investigator selected."));
        return;
    }
    m_zoneDesc->setText(chosen.RegionDesc);
    m_zoneCode->setText(chosen.RegionCode);
    m_siteDesc->setText(chosen.SiteDesc);
    m_siteCode->setText(chosen.SiteCode);
    // The same investigator, or a site that names none (the event keeps its
    // person): the labels are stored by the next save.
    if (chosen.Investigator.isEmpty() || chosen.Investigator == m_investigator->text())
        return;
    // From here on the change is a hand-over and is saved at once, unlike a mere change of site
    // above.
    m_investigator->setText(chosen.Investigator);
    // The flags were worked out from the persons loaded earlier. They stay down until the next
    // load sets them again.
    IsInvestigator = false;
    IsOfficial = false;
    // After a refused or failed save the new labels stay on the screen, and the editor stays open.
    if (!save())
        return;
    message(Platform::MessageKind::Information,
            QStringLiteral("Re-Assigned to a NEW Investigator."));
    // A save that closed the event has already accepted the dialog, and accepting it twice is
    // avoided.
    if (isVisible())
        accept();
}

void TEventEditor::cmdHelpClick()
{
    EditorFields::ShowEditorHelp(m_family.HelpFile);
}

void TEventEditor::DASButtonClick()
{
    QStringList body;
    // Building the request may fail. The guard then reports false, and no request is raised.
    if (!Platform::guarded([&] { body = dasRequestBody(); }))
        return;
    const int stored = RaiseNewProcedureRequest(body);
    // Only a positive number is a stored request. It reaches the event's row with the next save,
    // through ScreenContext.
    if (stored > 0)
        LabelDASReq->setText(QString::number(stored));
}

// Returns true once the editor was shown, whatever the user did in it, and false when the event
// could not be loaded.
bool OpenEventEditor(TEventEditor &editor, const QString &caseNumber, int id,
                     const QString &typeText, bool viewOnly)
{
    // An editor that builds its pages on first use has them before the load.
    editor.EnsureBuilt();
    editor.LabelCaseNumber->setText(caseNumber);
    // Must be set before LoadEvent, which reads the id from this label.
    editor.LabelID->setText(QString::number(id));
    editor.LabelInsDesc->setText(typeText);
    editor.ViewOnly = viewOnly;
    bool loaded = false;
    try {
        loaded = editor.LoadEvent();
    } catch (const KDbError &error) {
        // No connection, or another workstation holding the database, is told
        // as such: the event may well be there.
        if (error.unreachable() || error.busy()) {
            message(Platform::MessageKind::Error,
                    ActionFailedText(QStringLiteral("The event could not be opened"), error),
                    error.detail());
            return false;
        }
    } catch (const std::exception &) {
        loaded = false;
    }
    // A missing main row and the remaining load errors end here with the same message.
    if (!loaded) {
        message(Platform::MessageKind::Warning, QStringLiteral("Nothing to select."));
        return false;
    }
    // Blocks until the editor is closed.
    editor.exec();
    return true;
}
