/*
 * Lists the employees marked as artisans, filtered by surname, and lets the user pick one for a
 * job item. The caller sets JobItemID, JobItemPIN and JobItemDesc before showing the dialog;
 * FormShow puts them in the labels and lists all artisans afresh. A change of the surname box goes
 * through LoadArtisans, which refills the grid and shows the first artisan's jobs on the schedule
 * tab. Moving to another row changes only the schedule; OK stores the current row's user ID in
 * SelArtisanID and accepts.
 */
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"

#include "data/DataMod.h"
#include "data/TypedFilter.h"
#include "editors/audit_complaint_maint/ArtisanJobs.h"
#include "editors/audit_complaint_maint/FrameDateGroup.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/colours.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

// The constructor does not set this, so it stays null until the code that creates the dialog
// assigns it.
TfrmFindEmployeeArtisan *frmFindEmployeeArtisan = nullptr;

namespace {

const QColor Marked(12, 211, 126);

QLabel *namedLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TfrmFindEmployeeArtisan::TfrmFindEmployeeArtisan(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmFindEmployeeArtisan"));
    setWindowTitle(QStringLiteral("Find Artisans"));
    // Left by OK or Cancel only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Only the window is set up now. The widgets are created when Build runs, so their pointers
    // must not be used before then; LoadArtisans calls EnsureBuilt for that reason.
    BuildWhenNeeded([this] { Build(); });
}

void TfrmFindEmployeeArtisan::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    TabEmployees = new QWidget;
    TabEmployees->setObjectName(QStringLiteral("TabEmployees"));
    auto *employees = new QVBoxLayout(TabEmployees);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Surname:"), TabEmployees));
    EditSurname = new QLineEdit(TabEmployees);
    EditSurname->setObjectName(QStringLiteral("EditSurname"));
    Lookup::limitToColumn(EditSurname, "K_USER_V4.SURNAME");
    top->addWidget(EditSurname, 1);
    Button1 = Lookup::makeButton(TabEmployees, QStringLiteral("Button1"),
                                 QStringLiteral("Show ALL Employees"));
    top->addWidget(Button1);
    employees->addLayout(top);

    // LoadArtisans fills these columns by position: 0 to 4 from the user row, 5 to 7 from its own
    // checks. Column 0 is also what is read back as the chosen ID, so it must stay the user ID.
    ProfGrid1 = Lookup::makeGrid(TabEmployees, QStringLiteral("ProfGrid1"),
                                 {QStringLiteral("User ID"), QStringLiteral("Surname"),
                                  QStringLiteral("Name 1"), QStringLiteral("Name 2"),
                                  QStringLiteral("Title"), QStringLiteral("Who Last?"),
                                  QStringLiteral("Linked to item"), QStringLiteral("Available")});
    Platform::setDesignColumnWidths(ProfGrid1, {56, 90, 72, 72, 36, 72, 76, 52});
    employees->addWidget(ProfGrid1, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Item ID:"), TabEmployees));
    LabelItemID = namedLabel(TabEmployees, "LabelItemID");
    bottom->addWidget(LabelItemID, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Item PIN:"), TabEmployees));
    LabelItemPIN = namedLabel(TabEmployees, "LabelItemPIN");
    bottom->addWidget(LabelItemPIN, 2);
    bottom->addWidget(new QLabel(QStringLiteral("Item Desc:"), TabEmployees));
    LabelItemDesc = namedLabel(TabEmployees, "LabelItemDesc");
    bottom->addWidget(LabelItemDesc, 4);
    Lookup::makeOkCancel(TabEmployees, BitBtn1, BitBtn2);
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);
    employees->addLayout(bottom);
    PageControl1->addTab(TabEmployees, QStringLiteral("Employees"));

    TabSchedule = new QWidget;
    TabSchedule->setObjectName(QStringLiteral("TabSchedule"));
    auto *schedule = new QVBoxLayout(TabSchedule);
    FrameGroupDate1 = new TFrameGroupDate(TabSchedule);
    FrameGroupDate1->setObjectName(QStringLiteral("FrameGroupDate1"));
    schedule->addWidget(FrameGroupDate1, 1);
    PageControl1->addTab(TabSchedule, QStringLiteral("Schedule"));

    Platform::resizeToDesign(this, 700, 580);
    Platform::setDefaultButton(this, BitBtn1);
    // Enter in the surname lists (as typing does), never takes the first row.
    Platform::searchOnEnter(
        EditSurname, [this] { Platform::guarded([this] { LoadArtisans(EditSurname->text()); }); });
    Lookup::finderKeys(this, EditSurname, ProfGrid1, [this] { BitBtn1Click(); });

    connect(EditSurname, &QLineEdit::textChanged, this,
            [this](const QString &text) { Platform::guarded([&] { LoadArtisans(text); }); });
    connect(Button1, &QPushButton::clicked, this, &TfrmFindEmployeeArtisan::Button1Click);
    // Moving sideways within a row does not show the jobs again, and m_loading keeps the grid's
    // own changes during a refill from doing so.
    connect(ProfGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int, int previous, int) {
                if (!m_loading && row != previous)
                    showJobsOfRow(row);
            });
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFindEmployeeArtisan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFindEmployeeArtisan::FormShow()
{
    TfrmKBase::FormShow();
    LabelItemID->setText(QString::number(JobItemID));
    LabelItemPIN->setText(JobItemPIN);
    LabelItemDesc->setText(JobItemDesc);
    PageControl1->setCurrentWidget(TabEmployees);
    Platform::guarded([this] {
        // Emptying the box lists again only when it held text; list once either way.
        const QSignalBlocker quiet(EditSurname);
        EditSurname->clear();
        LoadArtisans(QString());
    });
}

void TfrmFindEmployeeArtisan::LoadArtisans(const QString &surname)
{
    EnsureBuilt();
    const QStringList lastArtisans = KBase::LastClosedJobArtisans(JobItemID);
    // Cleared first, so a list without rows leaves no earlier artisan behind.
    SelArtisanID = QString(QLatin1String(""));
    m_loading = true;
    Lookup::clearGrid(ProfGrid1);
    // The rows are copied out and the shared query closed before the checks below run for each
    // user, so those never meet it half read.
    QList<QStringList> users;
    {
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        // The fetch reads SELECT * by position, so a change in the column order of K_USER_V4 would
        // put wrong values in the grid.
        QString sql = QStringLiteral("SELECT * FROM K_USER_V4 WHERE ARTISAN = 'Y' ");
        if (!surname.isEmpty())
            sql += QStringLiteral(" AND ") + TypedFilter::likeClause(QStringLiteral("SURNAME"));
        q.SetSQLText(sql);
        q.PrepareParams();
        // The parameter exists only when the LIKE clause was added, so both depend on the same
        // test. The typed text goes in as a bound value, not as part of the SQL.
        if (!surname.isEmpty())
            q.BindString(1, TypedFilter::containsPattern(surname));
        q.Execute();
        // By position: 1 user code, 4 surname, 5 and 6 names, 16 title.
        while (q.Fetch())
            users.append({q.ColumnString(1), q.ColumnString(4), q.ColumnString(5),
                          q.ColumnString(6), q.ColumnString(16)});
        q.CloseQuery();
    }
    const QColor plain = ProfGrid1->palette().color(QPalette::Base);
    for (const QStringList &user : users) {
        const QString id = user.first();
        const bool last = lastArtisans.contains(id);
        const bool linked = KBase::ArtisanHasItem(JobItemID, id);
        const bool available = KBase::ArtisanAvailable(id);
        QVariantList cells;
        for (const QString &text : user)
            cells << text;
        // The five texts fill columns 0 to 4, so these land in 5, 6 and 7, the numbers used in
        // marks below.
        cells << (last ? QStringLiteral("Last Artisan") : QString(QLatin1String("")))
              << (linked ? QStringLiteral("Yes") : QStringLiteral("No"))
              << (available ? QStringLiteral("Yes") : QStringLiteral("No"));
        Lookup::appendRow(ProfGrid1, cells);
        const int row = ProfGrid1->rowCount() - 1;
        const std::pair<int, bool> marks[] = {{5, last}, {6, linked}, {7, available}};
        for (const auto &[column, marked] : marks) {
            ProfGrid1->item(row, column)->setBackground(marked ? Marked : plain);
            ProfGrid1->item(row, column)
                ->setForeground(marked ? QBrush(Platform::textColourOn(Marked)) : QBrush());
        }
    }
    Lookup::finishFill(ProfGrid1);
    // Done while m_loading is still set, so selecting row 0 does not show its jobs; the call at
    // the end does that once. With no rows that call gets an empty ID.
    if (ProfGrid1->rowCount() > 0) {
        SelArtisanID = Lookup::cellText(ProfGrid1, 0, 0);
        ProfGrid1->setCurrentCell(0, 0);
    }
    m_loading = false;
    ShowArtisanJobs(FrameGroupDate1, SelArtisanID);
}

void TfrmFindEmployeeArtisan::showJobsOfRow(int row)
{
    Platform::guarded(
        [&] { ShowArtisanJobs(FrameGroupDate1, Lookup::cellText(ProfGrid1, row, 0)); });
}

// The surname box keeps its text, and the next change to it filters again.
void TfrmFindEmployeeArtisan::Button1Click()
{
    Platform::guarded([this] { LoadArtisans(QString()); });
}

void TfrmFindEmployeeArtisan::BitBtn1Click()
{
    const int row = ProfGrid1->currentRow();
    // With nothing listed currentRow is -1; the dialog then stays open.
    if (row < 0 || row >= ProfGrid1->rowCount()) {
        // An empty choice would be stored as an artisan of the job.
        Platform::showMessage(Platform::MessageKind::Warning, windowTitle(),
                              QStringLiteral("No artisan is listed."));
        return;
    }
    // Until now SelArtisanID held the first row of the last listing, and Cancel leaves it so.
    // Callers should use it only when the dialog was accepted.
    SelArtisanID = Lookup::cellText(ProfGrid1, row, 0);
    accept();
}
