/*
 * Lets the user create a child event from an event open in an editor. SpawnFromEditor keeps the
 * editor's values in the shared SpawnHandOver and runs the selection dialog, whose OK passes the
 * chosen kind and the parent id to the capture form and runs that inside its own exec. The capture
 * form keeps one set of pages and rearranges it in FormShow, which reads the radios, the parent
 * label and SpawnHandOver, so these must be set before exec. A TSpawnScope ties the form to the
 * parent id from the end of FormShow until the form is hidden.
 */
#include "main/Spawn.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "main/CapturePages.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/CaptureProtocol.h"
#include "services/EventFamilies.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Shared by the two dialogs: SpawnFromEditor writes it, FormShow and IncidentLayout read it. The
// values stay until the next spawn overwrites them.
TSpawnHandOver SpawnHandOver;
TfrmSpawnSelect *frmSpawnSelect = nullptr;
TfrmSpawn *frmSpawn = nullptr;

// Does nothing while the selection form does not exist. Otherwise it returns after the whole chain
// has ended, because the capture form runs modally inside the selection's exec.
void SpawnFromEditor(const QString &parentId, const TSpawnHandOver &handOver)
{
    if (!frmSpawnSelect)
        return;
    frmSpawnSelect->LabelParentID->setText(parentId);
    SpawnHandOver = handOver;
    // Set after the copy, so the parentId argument wins over whatever id the hand-over carried.
    SpawnHandOver.ParentId = parentId;
    frmSpawnSelect->exec();
}

// ---------------------------------------------------------------------------
// The selection

TfrmSpawnSelect::TfrmSpawnSelect(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmSpawnSelect"));
    setWindowTitle(QStringLiteral("Spawn Select"));
    // The editors' "Spawn into Another Event" reaches the selection this way.
    SetSpawnOpener(&SpawnFromEditor);
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    auto *label1 = new QLabel(QStringLiteral("Parent Event ID:"), ClientArea());
    label1->setObjectName(QStringLiteral("Label1"));
    LabelParentID = new QLabel(ClientArea());
    LabelParentID->setObjectName(QStringLiteral("LabelParentID"));
    top->addWidget(label1);
    top->addWidget(LabelParentID, 1);
    layout->addLayout(top);
    auto *group = new QGroupBox(QStringLiteral("Select an Event Type to Spawn"), ClientArea());
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *radios = new QVBoxLayout(group);
    // The radios share the group box as parent, which makes them exclusive in Qt: checking one
    // unchecks the rest.
    auto radio = [group, radios](const char *name, const char *caption) {
        auto *r = new QRadioButton(QLatin1String(caption), group);
        r->setObjectName(QLatin1String(name));
        radios->addWidget(r);
        return r;
    };
    RadioAuditFinding = radio("RadioAuditFinding", "Audit Finding");
    RadioInjuries = radio("RadioInjuries", "Injuries");
    RadioComplaint = radio("RadioComplaint", "Complaint");
    RadioNearMiss = radio("RadioNearMiss", "Near Miss");
    RadioDamage = radio("RadioDamage", "Damage");
    RadioTheftLoss = radio("RadioTheftLoss", "Theft / Loss");
    // One radio is checked from the start, and an exclusive group cannot be clicked back to empty,
    // so OK has a kind to pass on.
    RadioAuditFinding->setChecked(true);
    layout->addWidget(group);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), ClientArea());
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    Platform::setDefaultButton(this, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmSpawnSelect::BitBtn1Click);
}

// Moves the choice into the capture form and waits there until it closes. The selection then
// closes with accept whether the child was saved or the user left by Exit; without a capture form
// it just closes.
void TfrmSpawnSelect::BitBtn1Click()
{
    if (frmSpawn) {
        // Pairs each radio here with the object name of its counterpart on the capture pages. The
        // names differ in places, such as RadioAuditFinding against RadioAudit and RadioTheftLoss
        // against RadioTheft, so a renamed control must be changed here and in FormShow too.
        const std::pair<QRadioButton *, const char *> kinds[] = {
            {RadioAuditFinding, "RadioAudit"},  {RadioInjuries, "RadioInjuries"},
            {RadioComplaint, "RadioComplaint"}, {RadioNearMiss, "RadioNearMiss"},
            {RadioDamage, "RadioDamage"},       {RadioTheftLoss, "RadioTheft"}};
        // Each counterpart gets its state, not just the chosen one: for Damage, RadioDamage
        // receives true and the other five false. The first CapturePages call builds the pages, so
        // they exist before the form is first shown.
        for (const auto &[mine, theirs] : kinds)
            frmSpawn->CapturePages()->Control<QRadioButton>(theirs)->setChecked(mine->isChecked());
        // Must come before exec, as FormShow turns this label's text into the parent id.
        frmSpawn->LabelParentID->setText(LabelParentID->text());
        frmSpawn->exec();
    }
    accept();
}

// ---------------------------------------------------------------------------
// The capture form

TfrmSpawn::TfrmSpawn(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmSpawn"));
    setWindowTitle(QStringLiteral("Spawned Event"));
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    auto *label33 = new QLabel(QStringLiteral("Parent Event ID:"), ClientArea());
    label33->setObjectName(QStringLiteral("Label33"));
    LabelParentID = new QLabel(ClientArea());
    LabelParentID->setObjectName(QStringLiteral("LabelParentID"));
    ExitButton = new QToolButton(ClientArea());
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setText(QStringLiteral("Exit"));
    ExitButton->setToolTip(QStringLiteral("Close Me"));
    top->addWidget(label33);
    top->addWidget(LabelParentID);
    top->addStretch(1);
    top->addWidget(ExitButton);
    layout->addLayout(top);
    // Exit ends exec through reject, while accept is used for a stored child.
    connect(ExitButton, &QToolButton::clicked, this, &QDialog::reject);
}

// Returns the same pages on each call and does the set-up below once per form. Whatever depends on
// the kind of event or on the parent therefore belongs in FormShow, not here.
TCapturePages *TfrmSpawn::CapturePages()
{
    // Built on first need, as the main window's, so start-up stays quick.
    if (Pages)
        return Pages;
    Pages = new TCapturePages(ClientArea());
    ClientArea()->layout()->addWidget(Pages);
    // The cast relies on the constructor having given the client area a QVBoxLayout; another
    // layout type there would make it invalid. The factor of 1 gives the pages the spare height.
    static_cast<QVBoxLayout *>(ClientArea()->layout())->setStretchFactor(Pages, 1);

    // The complaint kinds of a child event.
    auto *type = Pages->Control<QComboBox>("ComboInEx");
    // Replaces the list the pages came with. FormShow later selects "Customer" by its text, so
    // that entry has to keep its spelling.
    type->clear();
    type->addItems({QStringLiteral("Customer"), QStringLiteral("Other")});
    // The finding types of a child finding.
    auto *findingType = Pages->Control<QComboBox>("ComboAuditType");
    findingType->clear();
    findingType->addItems({QStringLiteral("Non-Conformance"), QStringLiteral("Observation")});
    // A child event has no police report of its own.
    for (const char *name :
         {"RadioInsPoliceYes", "RadioInsPoliceNo", "EditInsPoliceStation", "EditInsPoliceRefNo"}) {
        QWidget *field = Pages->Control<QWidget>(name);
        // Field, caption and enclosing group box are hidden separately, since the caption may lie
        // outside the box and the parent need not be a group box. Where it is one, hiding it also
        // hides whatever else it holds.
        field->hide();
        if (QLabel *caption = Pages->CaptionOf(field))
            caption->hide();
        if (auto *box = qobject_cast<QGroupBox *>(field->parentWidget()))
            box->hide();
    }

    // Nor an internal/external choice of an audit finding.
    if (auto *box = qobject_cast<QGroupBox *>(
            Pages->Control<QWidget>("RadioAuditInternal")->parentWidget()))
        box->hide();

    InstallCaptureHelpers(Pages);
    InstallComplaintCapture(Pages);
    InstallIncidentCapture(Pages);
    InstallTheftCapture(Pages);
    InstallAuditCapture(Pages);
    // A saved child closes the form; its editor then lists it.
    connect(Pages, &TCapturePages::Captured, this, &QDialog::accept);
    return Pages;
}

// Covers a form destroyed while still visible: by the time the base destructors hide the window,
// this class's hideEvent can no longer be reached. Deleting a null scope is harmless.
TfrmSpawn::~TfrmSpawn()
{
    delete m_scope;
}

// Leaves just the given pages visible, at the front and in the given order. For {TabInsident,
// TabNearMiss} the first moves to index 0 and the second to index 1; the pages already placed sit
// before index i, so later moves do not disturb them. Each page must already belong to pgCapture,
// or indexOf gives -1.
void TfrmSpawn::ShowPages(const QList<QWidget *> &pages, QWidget *active)
{
    QTabWidget *capture = Pages->pgCapture;
    for (int i = 0; i < capture->count(); ++i)
        capture->setTabVisible(i, false);
    for (int i = 0; i < pages.size(); ++i) {
        const int from = capture->indexOf(pages.at(i));
        // Read before removeTab, which drops the caption but does not delete the page. Just the
        // caption is carried over; a tab icon or tooltip would have to be saved the same way.
        const QString text = capture->tabText(from);
        capture->removeTab(from);
        capture->insertTab(i, pages.at(i), text);
        capture->setTabVisible(i, true);
    }
    // Comes last because hiding and moving tabs can change the current one.
    capture->setCurrentWidget(active);
}

// Sets up the incident pages for the three kinds that share them. FormShow passes damage and
// typeShown as false, true for injuries, as false, false for a near miss and as true, true for
// damage. Both states of each visibility are set, since the previous opening may have left the
// opposite one.
void TfrmSpawn::IncidentLayout(bool damage, bool typeShown, const QStringList &types,
                               const QString &personGroup)
{
    // The pages outlive an opening, so the inner tabs go back to their first sheet.
    Pages->Control<QTabWidget>("PageControl2")
        ->setCurrentWidget(Pages->Control<QWidget>("TabSheet1"));
    // The two Add buttons exclude each other: Insident2AddButton serves damage, Insident1AddButton
    // the other two kinds.
    Pages->Control<QWidget>("Insident1AddButton")->setVisible(!damage);
    Pages->Control<QWidget>("Insident2AddButton")->setVisible(damage);
    Pages->Control<QWidget>("InjurySustainedBox")->setVisible(damage);
    if (damage)
        Pages->Control<QRadioButton>("RadioInjuryNo")->setChecked(true);
    else
        Pages->Control<QRadioButton>("RadioCeasedYes")->setChecked(true);
    auto *type = Pages->Control<QComboBox>("ComboInjuryType");
    type->setVisible(typeShown);
    Pages->Control<QWidget>("Label97")->setVisible(typeShown);
    // Refilled at each opening because damage has its own types. A near miss gets the injury list
    // although the box is hidden, so its current entry is then "First Aid".
    type->clear();
    type->addItems(types);
    type->setCurrentIndex(0);
    Pages->Control<QWidget>("PanelHide")->setVisible(damage);
    Pages->Control<QGroupBox>("GroupBox5")->setTitle(personGroup);
    const TSpawnHandOver &h = SpawnHandOver;
    // The pointers refer to the shared SpawnHandOver, which outlives the loop. Company, Station
    // and Address have no field in this list.
    const std::pair<const char *, const QString *> fields[] = {
        {"EditInsName", &h.Name},
        {"EditInsTitle", &h.Title},
        {"EditInsOccupation", &h.Occupation},
        {"EditInsStaffNumber", &h.StaffNumber},
        {"EditInsTel", &h.Tel},
        {"EditInsCell", &h.Cell},
        {"EditInsEmail", &h.Email}};
    for (const auto &[name, value] : fields)
        Pages->Control<QLineEdit>(name)->setText(*value);
    Pages->Control<QTextEdit>("MemoIncidentDetails")->setPlainText(h.Details);
}

namespace {

// Fills a box and leaves nothing chosen. Qt selects the first entry when items are added to an
// empty box, so the index is reset to -1; the empty text also clears the edit line of an editable
// box.
void setItems(QComboBox *box, const QStringList &items)
{
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
    box->setCurrentText(QString());
}

// Reads one text per row from the given columns; second = 0 means a single column. With two
// columns, "A" and "B" become "A -- B" and a row is kept even if both are empty; with one, empty
// values are skipped. The callers use SELECT *, so the numbers depend on the column order of the
// table.
QStringList rowsOf(const QString &sql, int first, int second)
{
    QStringList items;
    // Query 0 is shared through DataWrapper, so it is closed before the new text is set; an
    // earlier call here leaves it open after its last row. All rows are copied out, so the next
    // call can reuse it.
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    q.Execute();
    while (q.Fetch()) {
        if (second > 0)
            items << q.ColumnString(first) + QStringLiteral(" -- ") + q.ColumnString(second);
        else if (!q.ColumnString(first).isEmpty())
            items << q.ColumnString(first);
    }
    return items;
}

} // namespace

// Prepares the reused form for this opening. The order matters: reset the fields, load the lists,
// then arrange the pages and fill in the hand-over, as an earlier fill would be lost to the reset.
// The scope comes last, once the kind and the parent id are known.
void TfrmSpawn::FormShow()
{
    TfrmKBase::FormShow();
    // Makes sure Pages is set; the rest of this method uses the pointer directly.
    CapturePages();
    EventTypeFilter = 0;
    Platform::maximize(this);
    // A scope from an earlier opening must not overlap the new one, which may have another parent
    // or table.
    delete m_scope;
    m_scope = nullptr;

    Pages->ShowProductFields(false);
    Pages->ResetFields();
    for (const char *name : {"EditComTakenBy", "EditInsTakenBy", "EditTheftTakenBy"})
        Pages->Control<QLineEdit>(name)->setText(UserCode);
    // The lists load in sequence, so a throw in one query skips those after it and their boxes
    // keep what they held.
    Platform::guarded([this] {
        setItems(Pages->Control<QComboBox>("EditClauseNumber"),
                 rowsOf(QStringLiteral("SELECT * FROM M_NOSA"), 2, 3));
        // Queried once and shared by the four rating boxes.
        const QStringList ratings =
            rowsOf(QStringLiteral("SELECT * FROM M_EVENT_RATING ORDER BY RatingID "), 2, 0);
        for (const char *name :
             {"ComboComRating", "ComboInsRating", "ComboAuditRating", "ComboTheftRating"})
            setItems(Pages->Control<QComboBox>(name), ratings);
        setItems(Pages->Control<QComboBox>("ComboSHREQ"),
                 rowsOf(QStringLiteral("SELECT * FROM M_CS"), 1, 2));
    });
    Pages->Control<QComboBox>("EditClauseNumber")->setCurrentText(QString());

    // The complaint person's staff number and station are kept but not shown.
    for (const char *name : {"EditComStation", "EditComStaffNumber"}) {
        QWidget *field = Pages->Control<QWidget>(name);
        field->hide();
        if (QLabel *caption = Pages->CaptionOf(field))
            caption->hide();
    }
    Pages->Control<QGroupBox>("GroupBox2")->setTitle(QStringLiteral("Complainant Details"));

    auto radio = [this](const char *name) {
        return Pages->Control<QRadioButton>(name)->isChecked();
    };
    auto page = [this](const char *name) { return Pages->Control<QWidget>(name); };
    const TSpawnHandOver &h = SpawnHandOver;
    // Injuries, near miss and damage keep this default; the audit, complaint and theft branches
    // replace it.
    EventFamily family = EventFamily::Incident;
    const QStringList injuries = {QStringLiteral("First Aid"),
                                  QStringLiteral("Non Disabling Injury"),
                                  QStringLiteral("Disabling Injury")};
    if (radio("RadioAudit")) {
        ShowPages({page("TabAudit")}, page("TabAudit"));
        Pages->Control<QTextEdit>("MemoFindingDescription")->setPlainText(h.Details);
        family = EventFamily::Audit;
    } else if (radio("RadioInjuries")) {
        ShowPages({page("TabInsident"), page("TabInsident2")}, page("TabInsident"));
        IncidentLayout(false, true, injuries, QStringLiteral("Details of injured person"));
    } else if (radio("RadioComplaint")) {
        ShowPages({page("TabComplaint")}, page("TabComplaint"));
        Pages->Control<QRadioButton>("RadioInternal")->setChecked(true);
        Pages->Control<QComboBox>("ComboInEx")->setCurrentText(QStringLiteral("Customer"));
        const std::pair<const char *, const QString *> fields[] = {
            {"EditComName", &h.Name},
            {"EditComCompany", &h.Company},
            {"EditComTitle", &h.Title},
            {"EditComOccupation", &h.Occupation},
            {"EditComStaffNumber", &h.StaffNumber},
            {"EditComStation", &h.Station},
            {"EditComTel", &h.Tel},
            {"EditComCell", &h.Cell},
            {"EditComEmail", &h.Email}};
        for (const auto &[name, value] : fields)
            Pages->Control<QLineEdit>(name)->setText(*value);
        Pages->Control<QPlainTextEdit>("MemoComAddress")->setPlainText(h.Address);
        Pages->Control<QTextEdit>("MemoComProblem")->setPlainText(h.Details);
        family = EventFamily::Complaint;
    } else if (radio("RadioNearMiss")) {
        ShowPages({page("TabInsident"), page("TabNearMiss")}, page("TabInsident"));
        IncidentLayout(false, false, injuries, QStringLiteral("Person experienced a near-miss"));
    } else if (radio("RadioDamage")) {
        ShowPages({page("TabInsident"), page("TabInsident3")}, page("TabInsident"));
        IncidentLayout(true, true,
                       {QStringLiteral("Environment"), QStringLiteral("Motor Vehicles"),
                        QStringLiteral("Property")},
                       QStringLiteral("Person reporting event"));
    } else if (radio("RadioTheft")) {
        ShowPages({page("TabTheft")}, page("TabTheft"));
        Pages->Control<QComboBox>("ComboTheftLoss")->setCurrentText(QStringLiteral("Theft"));
        const std::pair<const char *, const QString *> fields[] = {
            {"EditTheftName", &h.Name},
            {"EditTheftTitle", &h.Title},
            {"EditTheftOccupation", &h.Occupation},
            {"EditTheftStaffNumber", &h.StaffNumber},
            {"EditTheftTel", &h.Tel},
            {"EditTheftCell", &h.Cell},
            {"EditTheftEmail", &h.Email}};
        for (const auto &[name, value] : fields)
            Pages->Control<QLineEdit>(name)->setText(*value);
        Pages->Control<QTextEdit>("MemoStolenLost")->setPlainText(h.Details);
        family = EventFamily::TheftLoss;
    }
    // Chosen by family, not by kind: a damage child and a near-miss child give the same table and
    // key column.
    const QString table = EventFamilyInfo(family).MainTable;
    const QString key = EventFamilyInfo(family).KeyColumn;
    // Needed for audit, complaint and theft, where IncidentLayout does not run and the box could
    // still be visible from an earlier damage event. The same holds for PanelHide below.
    if (!radio("RadioDamage"))
        Pages->Control<QWidget>("InjurySustainedBox")->hide();
    if (!radio("RadioInjuries") && !radio("RadioNearMiss") && !radio("RadioDamage"))
        Pages->Control<QWidget>("PanelHide")->hide();

    bool whole = false;
    // Surrounding blanks are accepted, so " 42 " gives 42. An empty text, "12a" or a number beyond
    // the range of int leaves whole false; the form then stays open without a scope.
    const int parentId = LabelParentID->text().trimmed().toInt(&whole);
    if (!whole) {
        // Nothing can be saved without a parent to link it to.
        Platform::showMessage(
            Platform::MessageKind::Error, QCoreApplication::applicationName(),
            QStringLiteral("'%1' is not a valid integer value").arg(LabelParentID->text()));
        for (const char *name : {"ComplaintAddButton", "Insident1AddButton", "BitBtn15",
                                 "Insident2AddButton", "BitBtn2", "BitBtn3"})
            Pages->Control<QWidget>(name)->setEnabled(false);
        return;
    }
    // Undoes the disabling of an earlier opening whose parent id was not a number, as the same
    // buttons are reused.
    for (const char *name : {"ComplaintAddButton", "Insident1AddButton", "BitBtn15",
                             "Insident2AddButton", "BitBtn2", "BitBtn3"})
        Pages->Control<QWidget>(name)->setEnabled(true);
    // A child an earlier Add stored after all closes the form as a save does.
    m_scope = new TSpawnScope(parentId, table, key, [this] { accept(); });
}

// Ends the link to the parent when the form closes, since accept and reject both hide the dialog.
void TfrmSpawn::hideEvent(QHideEvent *event)
{
    TfrmKBase::hideEvent(event);
    // A spontaneous hide comes from the window system, for instance on minimizing. The capture is
    // still going on then, so the scope is kept.
    if (!event->spontaneous()) {
        delete m_scope;
        m_scope = nullptr;
    }
}
