/*
 * Lists the events a user is involved in, or all events, and opens the one picked. TakenListRows
 * queries each admitted family of tables in turn and brings its records into one shape of 14
 * texts, FillTakenList puts those rows with a type picture into the grid, and TfrmShowTaken
 * supplies the options and opens the chosen row. The column positions are a contract between the
 * headings, the row building, the widths in Build and Button1Click, and must change together. The
 * queries run on shared objects in DataWrapper, so one result has to be read to its end before its
 * entry is used again.
 */
#include "main/ShowTaken.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "main/EventList.h"
#include "main/EventOpeners.h"
#include "platform/core/messages.h"
#include "platform/grid/rowgrid.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

TfrmShowTaken *frmShowTaken = nullptr;

namespace {

// A statement with the values for its "?" marks, held in the order in which the marks appear in
// the text.
struct Statement
{
    QString sql;
    QStringList values;
};

// Returns the shared query object and not a copy: running the same entry again replaces the result
// a caller may still be reading. The item lookup for maintenance jobs uses entry 2, the other
// statements entry 1.
TKAVIQuery &run(int entry, const Statement &s)
{
    TKAVIQuery &q = *DataWrapper->Queries[size_t(entry)];
    q.ExecuteSql(s.sql, QVariantList(s.values.cbegin(), s.values.cend()));
    return q;
}

// The investigators of the sites the user manages, at most 100.
QStringList siteInvestigators(const QString &user)
{
    QStringList list;
    TKAVIQuery &q = run(1, {QStringLiteral("SELECT SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, "
                                           "Investigator FROM M_SITE WHERE SITEMANAGER=?"),
                            {user}});
    // Columns count from 1, so 5 is Investigator, the last one selected. The limit bounds the
    // statements built from this list: theft and loss events bind 5 values for the user and 4 for
    // each investigator, at most 405.
    while (q.Fetch() && list.size() < 100)
        list.append(q.ColumnString(5));
    return list;
}

// One "(a ='x' OR b ='x' ...)" per person, the values bound.
QString anyOf(const QStringList &columns, const QString &person, QStringList &values)
{
    // Text and values grow together, one mark and one value per column. Columns a and b give "(a
    // =? OR b =?)" and add the person twice. The list of columns must not be empty, as "()" is not
    // a valid condition.
    QStringList parts;
    for (const QString &c : columns) {
        parts.append(c + QStringLiteral(" =?"));
        values.append(person);
    }
    return QStringLiteral("(") + parts.join(QStringLiteral(" OR ")) + QStringLiteral(")");
}

// Joins the user's own condition with one for each investigator. The two column lists differ where
// a family has TakenBy: it counts for the user but not for the investigators. The result is a
// chain of ORs without brackets around it, so a caller that puts it after AND must add them.
QString ownerPart(const QStringList &userColumns, const QStringList &siteColumns,
                  const QString &user, const QStringList &investigators, QStringList &values)
{
    QString text = anyOf(userColumns, user, values);
    for (const QString &i : investigators)
        text += QStringLiteral(" OR ") + anyOf(siteColumns, i, values);
    return text;
}

// Any stored value other than "I", an empty one included, reads as "External".
QString inEx(const QString &stored)
{
    return stored == QLatin1String("I") ? QStringLiteral("Internal") : QStringLiteral("External");
}

// The parts "Mr", "A" and "B" give "Mr. A B". The separators are fixed and stay when a part is
// empty.
QString person(const QString &title, const QString &name, const QString &surname)
{
    return title + QStringLiteral(". ") + name + QStringLiteral(" ") + surname;
}

// The role holding an event and its holder, by stored status.
void holdUp(QStringList &row, const QString &status, const QString &capturedBy,
            const std::pair<QString, QString> &workInProgress)
{
    // Cell 10 is the "Hold-up" column and cell 13 the "Person" column. A status other than these
    // two, such as CLOSED, leaves both empty because nobody is holding the event. For capturedBy
    // the callers pass the investigator, or the auditee for an audit.
    if (status == QLatin1String("WORK PROG")) {
        row[10] = workInProgress.first;
        row[13] = workInProgress.second;
    } else if (status == QLatin1String("CAPTURED")) {
        row[10] = QStringLiteral("Investigator");
        row[13] = capturedBy;
    }
}

// Closed events are left out after reading and not in the SQL, so the statements stay the same
// with or without this option.
bool skipped(const TakenListOptions &o, const QString &status)
{
    return o.ExcludeClosed && status == QLatin1String("CLOSED");
}

// Fills all 14 cells at once, because the callers set cells by index and an index past the end of
// a list is an error. The number must match TakenListHeadings.
QStringList emptyRow()
{
    QStringList row;
    for (int i = 0; i < 14; ++i)
        row.append(QString(QLatin1String("")));
    return row;
}

// Filter 0 admits every family. Another filter admits a family that lists its code, and a code may
// stand in two lists: 10 admits both the incident and the maintenance tables.
bool admits(int filter, std::initializer_list<int> codes)
{
    if (filter == 0)
        return true;
    for (int c : codes)
        if (c == filter)
            return true;
    return false;
}

} // namespace

// Heading 1 belongs to the type picture, so its cell has no text. The two empty headings, 11 and
// 12, stand over the record id and the type code, which Build hides.
QStringList TakenListHeadings()
{
    return {QStringLiteral("Case Number"),
            QStringLiteral("Tp"),
            QStringLiteral("Status"),
            QStringLiteral("In / Ex"),
            QStringLiteral("Part No"),
            QStringLiteral("Part Desc"),
            QStringLiteral("Complainant"),
            QStringLiteral("Event Date"),
            QStringLiteral("Company"),
            QStringLiteral("Problem"),
            QStringLiteral("Hold-up"),
            QString(),
            QString(),
            QStringLiteral("Person")};
}

// Rows come out family by family: audits, complaints, incidents, theft and loss, maintenance. The
// ORDER BY of each statement sorts within its family only, so the list as a whole is not in date
// order.
QList<QStringList> TakenListRows(const TakenListOptions &o)
{
    const QString u = o.UserCode.isNull() ? QString(QLatin1String("")) : o.UserCode;
    // The investigators are needed only for the owner condition, so showing all events saves this
    // query. It is read to its end here, before entry 1 is used again below.
    const QStringList inv = o.AllEvents ? QStringList() : siteInvestigators(u);
    const bool own = !o.AllEvents;
    QList<QStringList> rows;

    if (admits(o.EventTypeFilter, {9})) {
        Statement s{QStringLiteral("SELECT CASENO, STATUS, AudFindingDate, AUDIT_ID, Auditee, "
                                   "ActionPerson, ApprovalManager FROM M_AUDIT "),
                    {}};
        const QStringList cols = {QStringLiteral("Auditee"), QStringLiteral("ActionPerson"),
                                  QStringLiteral("ApprovalManager")};
        // The condition has to be added before the ORDER BY, and ownerPart fills s.values in the
        // same order as its marks. When all events are shown there are no marks and no values.
        if (own)
            s.sql += QStringLiteral(" WHERE ") + ownerPart(cols, cols, u, inv, s.values);
        s.sql += QStringLiteral(" ORDER BY AudFindingDate, Auditee ");
        TKAVIQuery &q = run(1, s);
        while (q.Fetch()) {
            const QString status = q.ColumnString(2);
            if (skipped(o, status))
                continue;
            QStringList row = emptyRow();
            row[0] = q.ColumnString(1);
            row[2] = status;
            row[3] = QStringLiteral("Internal");
            row[7] = q.ColumnString(3);
            // Cell 11 holds the record id and cell 12 the type code. Button1Click needs both to
            // open the event, so each family must fill them.
            row[11] = q.ColumnString(4);
            row[12] = QStringLiteral("9");
            const QString auditee = q.ColumnString(5), action = q.ColumnString(6),
                          approval = q.ColumnString(7);
            // An audit passes from auditee to action person to approval manager. The first name
            // missing after the auditee decides: with no action person it still lies with the
            // auditee, even if an approval manager is already named.
            holdUp(row, status, auditee,
                   action.isEmpty()     ? std::pair{QStringLiteral("Auditee"), auditee}
                   : approval.isEmpty() ? std::pair{QStringLiteral("Action Person"), action}
                                        : std::pair{QStringLiteral("Approval Manager"), approval});
            rows.append(row);
        }
    }

    if (admits(o.EventTypeFilter, {1})) {
        Statement s{
            QStringLiteral("SELECT CASENO, STATUS, InEx, ComplainantTitle, ComplainantName, "
                           "ComplainantSurname, StaffNumber, DateOfIncident, TimeOfIncident, "
                           "ProblemDescription, COMPLAINT_ID, OfficialInCharge, CompOther, "
                           "InsidentInvestigator, CompanyName, PartNumber, PartDescription "
                           "FROM M_COMPLAINT "),
            {}};
        // The user is matched on three columns and each investigator on two, so a user with two
        // investigators binds 3 + 2 x 2 = 7 values.
        if (own)
            s.sql += QStringLiteral(" WHERE ") +
                     ownerPart({QStringLiteral("InsidentInvestigator"),
                                QStringLiteral("OfficialInCharge"), QStringLiteral("TakenBy")},
                               {QStringLiteral("InsidentInvestigator"),
                                QStringLiteral("OfficialInCharge")},
                               u, inv, s.values);
        s.sql += QStringLiteral(" ORDER BY DateOfIncident, ComplainantName, ComplainantSurname ");
        TKAVIQuery &q = run(1, s);
        while (q.Fetch()) {
            const QString status = q.ColumnString(2);
            if (skipped(o, status))
                continue;
            QStringList row = emptyRow();
            row[0] = q.ColumnString(1);
            row[2] = status;
            row[3] = inEx(q.ColumnString(3));
            // Part number and description sit at the end of the SELECT, hence 16 and 17. Inserting
            // a column earlier in the statement shifts these positions and the others after it.
            row[4] = q.ColumnString(16);
            row[5] = q.ColumnString(17);
            row[6] = person(q.ColumnString(4), q.ColumnString(5), q.ColumnString(6));
            row[7] = q.ColumnString(8);
            row[8] = q.ColumnString(15);
            row[9] = q.ColumnString(10);
            row[11] = q.ColumnString(11);
            row[12] = QStringLiteral("1");
            // Once an official in charge is named the event lies with that person, and until then
            // with the investigator.
            const QString official = q.ColumnString(12), investigator = q.ColumnString(14);
            holdUp(row, status, investigator,
                   !official.isEmpty() ? std::pair{QStringLiteral("Official In Charge"), official}
                                       : std::pair{QStringLiteral("Investigator"), investigator});
            rows.append(row);
        }
    }

    if (admits(o.EventTypeFilter, {2, 3, 4, 5, 6, 7, 10})) {
        // The problem of the incident's second part row, in the same statement.
        Statement s{
            QStringLiteral("SELECT i1.CASENO, i1.ComplaintType, i1.STATUS, i1.InEx, "
                           "i1.ComplainantTitle, i1.ComplainantName, i1.ComplainantSurname, "
                           "i1.StaffNumber, i1.DateOfIncident, i1.TimeOfIncident, i1.INSIDENT_ID, "
                           "i1.OfficialInCharge, i1.Investigator, i2.ProblemDescription "
                           "FROM M_INSIDENT1 i1 LEFT JOIN M_INSIDENT2 i2 "
                           "ON i2.INSIDENT_ID = i1.INSIDENT_ID "),
            {}};
        if (own)
            s.sql += QStringLiteral(" WHERE ") +
                     ownerPart(
                         {QStringLiteral("i1.Investigator"), QStringLiteral("i1.OfficialInCharge"),
                          QStringLiteral("i1.TakenBy")},
                         {QStringLiteral("i1.Investigator"), QStringLiteral("i1.OfficialInCharge")},
                         u, inv, s.values);
        // The id comes last, so that events equal in type, date and name still keep a fixed order.
        s.sql += QStringLiteral(" ORDER BY i1.ComplaintType, i1.DateOfIncident, "
                                "i1.ComplainantName, i1.ComplainantSurname, i1.INSIDENT_ID ");
        TKAVIQuery &q = run(1, s);
        // The LEFT JOIN keeps an incident that has no row in M_INSIDENT2; its problem cell is then
        // empty.
        while (q.Fetch()) {
            const QString status = q.ColumnString(3);
            if (skipped(o, status))
                continue;
            QStringList row = emptyRow();
            row[0] = q.ColumnString(1);
            row[2] = status;
            row[3] = inEx(q.ColumnString(4));
            row[6] = person(q.ColumnString(5), q.ColumnString(6), q.ColumnString(7));
            row[7] = q.ColumnString(9);
            row[9] = q.ColumnString(14);
            row[11] = q.ColumnString(11);
            // These tables hold several types, so the code comes from the record, where the other
            // families write a fixed one.
            row[12] = QString::number(q.ColumnInteger(2));
            const QString official = q.ColumnString(12), investigator = q.ColumnString(13);
            holdUp(row, status, investigator,
                   !official.isEmpty() ? std::pair{QStringLiteral("Official in Charge"), official}
                                       : std::pair{QStringLiteral("Investigator"), investigator});
            rows.append(row);
        }
    }

    // The three tables are joined on the same id with plain conditions, so an event appears only
    // if it has a row in each of them.
    if (admits(o.EventTypeFilter, {8})) {
        Statement s{
            QStringLiteral("SELECT i1.CASENO, i1.STATUS, i1.InEx, i1.ComplainantTitle, "
                           "i1.ComplainantName, i1.ComplainantSurname, i1.StaffNumber, "
                           "i1.DateOfIncident, i1.TimeOfIncident, i1.INSURANCE_ID, "
                           "i2.OfficialInCharge, i3.NegNameID, i3.NoNegNameID, i1.TheftLoss, "
                           "i2.Investigator FROM M_INSURANCE1 i1, M_INSURANCE2 i2, M_INSURANCE3 i3 "
                           "WHERE i1.INSURANCE_ID = i2.INSURANCE_ID "
                           "AND i1.INSURANCE_ID = i3.INSURANCE_ID "),
            {}};
        // The WHERE is already there for the join, so the owner condition follows with AND and in
        // brackets. Without them AND would bind tighter than OR, and rows that do not belong
        // together would pass the later alternatives.
        if (own)
            s.sql +=
                QStringLiteral(" AND (") +
                ownerPart({QStringLiteral("i2.Investigator"), QStringLiteral("i2.OfficialInCharge"),
                           QStringLiteral("i3.NegNameID"), QStringLiteral("i3.NoNegNameID"),
                           QStringLiteral("i1.TakenBy")},
                          {QStringLiteral("i2.Investigator"), QStringLiteral("i2.OfficialInCharge"),
                           QStringLiteral("i3.NegNameID"), QStringLiteral("i3.NoNegNameID")},
                          u, inv, s.values) +
                QStringLiteral(")");
        s.sql += QStringLiteral(
            " ORDER BY i1.DateOfIncident, i1.ComplainantName, i1.ComplainantSurname ");
        TKAVIQuery &q = run(1, s);
        while (q.Fetch()) {
            const QString status = q.ColumnString(2);
            if (skipped(o, status))
                continue;
            QStringList row = emptyRow();
            row[0] = q.ColumnString(1);
            row[2] = status;
            row[3] = inEx(q.ColumnString(3));
            row[6] = person(q.ColumnString(4), q.ColumnString(5), q.ColumnString(6));
            row[7] = q.ColumnString(8);
            row[11] = q.ColumnString(10);
            row[12] = QStringLiteral("8");
            // The roles are checked in order and the first empty one stops the search. With an
            // official and a branch name but no area name, the event still counts as held by the
            // official.
            const QString official = q.ColumnString(11), area = q.ColumnString(12),
                          branch = q.ColumnString(13), investigator = q.ColumnString(15);
            holdUp(row, status, investigator,
                   official.isEmpty() ? std::pair{QStringLiteral("Investigator"), investigator}
                   : area.isEmpty()   ? std::pair{QStringLiteral("Official in Charge"), official}
                   : branch.isEmpty() ? std::pair{QStringLiteral("Area Manager"), area}
                                      : std::pair{QStringLiteral("Branch Manager"), branch});
            rows.append(row);
        }
    }

    if (admits(o.EventTypeFilter, {10})) {
        // Every job named the user as investigator or official in charge, also
        // under "Show ALL Events"; the other site investigators' jobs never.
        Statement s{QStringLiteral("SELECT CASENumber, STATUS, DeptName, MaintDate, MaintTime, "
                                   "ProblemDescription1, MAINT_ID, OfficialInCharge, "
                                   "InsidentInvestigator, Rating2 FROM M_RD_MAINT_1 "
                                   "WHERE ((InsidentInvestigator =? OR OfficialInCharge =?)"),
                    {u, u}};
        // The user's code is already bound twice for the two marks in the fixed text, so the
        // values added here must come after those.
        if (own)
            s.sql += QStringLiteral(" AND (") +
                     ownerPart({QStringLiteral("InsidentInvestigator"),
                                QStringLiteral("OfficialInCharge"), QStringLiteral("TakenBy")},
                               {QStringLiteral("InsidentInvestigator"),
                                QStringLiteral("OfficialInCharge")},
                               u, inv, s.values) +
                     QStringLiteral(")");
        // Closes the outer bracket opened after WHERE. With the owner part the condition reads
        // "((a OR b) AND (...))", without it "((a OR b))".
        s.sql += QStringLiteral(") ORDER BY MaintDate, DeptName ");
        QList<QStringList> jobs;
        // Leads from a job's id, as text, to its index in jobs, so that the item query can find
        // its row without a search. Jobs are gathered apart from rows because their part cells are
        // filled in afterwards.
        QHash<QString, int> rowOfJob;
        {
            TKAVIQuery &q = run(1, s);
            while (q.Fetch()) {
                const QString status = q.ColumnString(2);
                if (skipped(o, status))
                    continue;
                QStringList row = emptyRow();
                row[0] = q.ColumnString(1);
                row[2] = status;
                row[3] = QStringLiteral("Internal");
                row[6] = q.ColumnString(3);
                row[7] = q.ColumnString(4);
                row[9] = q.ColumnString(6);
                row[11] = q.ColumnString(7);
                // In a row a maintenance job has type code 11, although the filter code that
                // admits it is 10. The main page makes the same distinction: picture 11 chooses
                // filter 10.
                row[12] = QStringLiteral("11");
                const QString official = q.ColumnString(8), investigator = q.ColumnString(9);
                holdUp(row, status, investigator,
                       !official.isEmpty()
                           ? std::pair{QStringLiteral("Official In Charge"), official}
                           : std::pair{QStringLiteral("Investigator"), investigator});
                // Taken before the append, so the size is the index the row is about to get: 0 for
                // the first job.
                rowOfJob.insert(row[11], int(jobs.size()));
                jobs.append(row);
            }
        }
        if (!jobs.isEmpty()) {
            // Each job's first item, for all jobs in one statement.
            TKAVIQuery &q = run(2, {QStringLiteral("SELECT IM.MAINT_ID, IMS.ItemDesc, "
                                                   "IMS.PINNumber FROM M_ITEM_MAINT IM, "
                                                   "M_ITEM_MASTER IMS WHERE IM.ItemID = "
                                                   "IMS.ItemID ORDER BY IM.MAINT_ID, IM.ItemID"),
                                    {}});
            // The items arrive sorted by job and then by ItemID, so the first one seen is the
            // lowest. If job 12 has items 3 and 7, item 3 fills the cells and item 7 is passed
            // over.
            QSet<QString> done;
            while (q.Fetch()) {
                // The number is turned into text to match the key, which was read as text: 12 has
                // to meet "12".
                const QString id = QString::number(q.ColumnInteger(1));
                const auto at = rowOfJob.constFind(id);
                if (at == rowOfJob.constEnd() || done.contains(id))
                    continue;
                done.insert(id);
                // Number and description change places here, as the statement selects the
                // description first. A job without items keeps both cells empty.
                jobs[*at][4] = q.ColumnString(3);
                jobs[*at][5] = q.ColumnString(2);
            }
        }
        rows.append(jobs);
    }
    return rows;
}

// Replaces the grid's content and returns the number of rows. The grid is emptied before the
// queries run, so if one throws, the headings stand over an empty list and no old events remain.
int FillTakenList(Platform::RowGrid *grid, const TakenListOptions &options)
{
    grid->clearRows();
    grid->setHeadings(TakenListHeadings());
    const QList<QStringList> rows = TakenListRows(options);
    QList<Platform::GridRow> gridRows;
    gridRows.reserve(rows.size());
    for (const QStringList &texts : rows) {
        Platform::GridRow row(texts);
        // Puts the picture for the type code into column 1, on yellow. The code is read back from
        // the text in cell 12, where text that is not a number would give 0.
        row.looks.append({1, EventTypePicture(texts[12].toInt()), QColor(Qt::yellow)});
        gridRows.append(std::move(row));
    }
    grid->appendRows(std::move(gridRows));
    return int(rows.size());
}

TfrmShowTaken::TfrmShowTaken(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmShowTaken"));
    setWindowTitle(QStringLiteral("Show All Event Taken by User"));
    // Build is handed to the base class and not called here, so code that touches the widgets has
    // to run after it.
    BuildWhenNeeded([this] { Build(); });
}

void TfrmShowTaken::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    // The two radios exclude each other because they share the client area as parent.
    RadioAll = new QRadioButton(QStringLiteral("Show ALL Events"), ClientArea());
    RadioAll->setObjectName(QStringLiteral("RadioAll"));
    RadioAllOwn = new QRadioButton(QStringLiteral("Show ALL Your own Events"), ClientArea());
    RadioAllOwn->setObjectName(QStringLiteral("RadioAllOwn"));
    CheckClosed = new QCheckBox(QStringLiteral("Exclude Closed Events"), ClientArea());
    CheckClosed->setObjectName(QStringLiteral("CheckClosed"));
    Exit = new QToolButton(ClientArea());
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setText(QStringLiteral("Exit"));
    Exit->setToolTip(QStringLiteral("Close Me"));
    top->addWidget(RadioAll);
    top->addWidget(RadioAllOwn);
    top->addWidget(CheckClosed);
    top->addStretch(1);
    top->addWidget(Exit);
    layout->addLayout(top);

    InsidentGrid = new Platform::RowGrid(ClientArea());
    InsidentGrid->setObjectName(QStringLiteral("InsidentGrid"));
    InsidentGrid->setHeadings(TakenListHeadings());
    // One width for each of the 14 headings, in column order. The visible ones add up to 785,
    // which fits the designed window width of 804.
    Platform::setDesignColumnWidths(InsidentGrid,
                                    {90, 19, 82, 49, 64, 62, 98, 71, 89, 46, 51, 1, 3, 64});
    // The record id and type code are for the code only: hidden, they take no
    // room from the columns a user reads.
    InsidentGrid->setColumnHidden(11, true);
    // Hiding affects the display only: Button1Click still reads both cells through text().
    InsidentGrid->setColumnHidden(12, true);
    // A heading wider than its designed column widens the list, and the
    // window with it: with no horizontal scroll bar every column stays in sight.
    const QHeaderView *rowHeadings = InsidentGrid->verticalHeader();
    // Has to come after the headings, widths and hidden columns are set, since the length of the
    // header counts the visible columns as they are now. The frame is counted twice, for the left
    // and the right side.
    InsidentGrid->setMinimumWidth(InsidentGrid->horizontalHeader()->length() +
                                  2 * InsidentGrid->frameWidth() +
                                  (rowHeadings->isHidden() ? 0 : rowHeadings->sizeHint().width()));
    InsidentGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    InsidentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Platform::setDesignRowHeight(InsidentGrid, 18);
    InsidentGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    InsidentGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    InsidentGrid->setSortOnHeadingClick(true);
    layout->addWidget(InsidentGrid, 1);

    auto *bottom = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("View Selected Event"), ClientArea());
    Button1->setObjectName(QStringLiteral("Button1"));
    bottom->addWidget(Button1);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    resize(Platform::designSize(QSize(804, 444), font()));

    connect(Exit, &QToolButton::clicked, this, &QDialog::reject);
    // The clicked signal reacts to the user and not to setChecked, so FormShow can set the start
    // state without filling the list once for each widget.
    connect(RadioAll, &QRadioButton::clicked, this, &TfrmShowTaken::FillTakenList);
    connect(RadioAllOwn, &QRadioButton::clicked, this, &TfrmShowTaken::FillTakenList);
    connect(CheckClosed, &QCheckBox::clicked, this, &TfrmShowTaken::FillTakenList);
    connect(Button1, &QPushButton::clicked, this, &TfrmShowTaken::Button1Click);
    // Enter on a row views it, as "View Selected Event" does.
    Platform::openOnEnter(InsidentGrid, [this] { Button1Click(); });
    // The row the user highlights; a sort forgets it with its highlight.
    connect(InsidentGrid, &Platform::RowGrid::currentCellChanged, this,
            [this](int row) { SelectedRow = row >= 0 ? row + 1 : 0; });
    // Needed for a press on the cell that is already current, which raises no change of the
    // current cell.
    connect(InsidentGrid, &Platform::RowGrid::cellPressed, this,
            [this](int row) { SelectedRow = row + 1; });
    // After the sort the same row number holds another event. Dropping the highlight along with
    // the number keeps what the user sees and what Button1Click opens in step.
    connect(InsidentGrid, &Platform::RowGrid::sortStarting, this, [this] {
        InsidentGrid->setCurrentCell(-1, -1);
        InsidentGrid->clearSelection();
        SelectedRow = 0;
    });
}

// Each showing starts again from the user's own open events, whatever was chosen before. The ticks
// are set first because FillTakenList reads them.
void TfrmShowTaken::FormShow()
{
    TfrmKBase::FormShow();
    RadioAllOwn->setChecked(true);
    CheckClosed->setChecked(true);
    // A user without the right to view all events sees neither radio, as there is then nothing to
    // choose between.
    RadioAll->setVisible(ViewAllEventsAllowed);
    RadioAllOwn->setVisible(ViewAllEventsAllowed);
    FillTakenList();
}

// Reads the options from the form and fills the grid. An error is reported here and goes no
// further, so the form stays open.
void TfrmShowTaken::FillTakenList()
{
    InsidentGrid->setCurrentCell(-1, -1);
    InsidentGrid->clearSelection();
    SelectedRow = 0;
    TakenListOptions options;
    options.UserCode = UserCode;
    // The right is tested together with the tick, so the ticked radio alone does not bring up
    // other people's events.
    options.AllEvents = ViewAllEventsAllowed && RadioAll->isChecked();
    options.ExcludeClosed = CheckClosed->isChecked();
    // No widget on this form sets the type filter; it is used as it stands at the moment of the
    // fill.
    options.EventTypeFilter = EventTypeFilter;
    // The leading :: in the call selects the free function. Without it the name would mean this
    // method, which takes no arguments.
    try {
        ::FillTakenList(InsidentGrid, options);
    } catch (const std::exception &e) {
        Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                              QString::fromUtf8(e.what()), Platform::detailsOf(e));
    }
    // Cleared again after the fill, and after an error too, so that the user has to pick a row
    // before viewing one.
    InsidentGrid->setCurrentCell(-1, -1);
    InsidentGrid->clearSelection();
    SelectedRow = 0;
}

void TfrmShowTaken::Button1Click()
{
    // The remembered row counts only while it is still the grid's current row. SelectedRow 4 with
    // current row 3 gives 3; with any other current row the result is -1, for nothing selected.
    const int row =
        SelectedRow > 0 && InsidentGrid->currentRow() == SelectedRow - 1 ? SelectedRow - 1 : -1;
    bool ok = false;
    const int typeCode = InsidentGrid->text(row, 12).toInt(&ok);
    // Tested before the type code, so a user who picked no row is told that and not that the event
    // type is missing.
    if (row < 0) {
        Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                              QStringLiteral("Nothing to select."));
        return;
    }
    // Stops at a cell that holds no number, and at a number that belongs to no event family.
    if (!ok || !EventFamilyOfType(typeCode)) {
        Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                              MissingEventTypeText());
        return;
    }
    // The copies of secure files viewed in the editor leave the work folder
    // when it closes, as after an editor of the event list.
    if (frmCommonTrn)
        frmCommonTrn->MemoSecureDocs->clear();
    // Passes the type code, the case number from cell 0 and the record id from cell 11. The
    // sub-type limit is dropped only if opening ends without an exception.
    try {
        OpenEventOfType(typeCode, InsidentGrid->text(row, 0), InsidentGrid->text(row, 11).toInt(),
                        true);
        SubTypeFilterAll = true;
    } catch (const KDbError &error) {
        // Out of reach or busy: the event may well be there.
        if (error.unreachable() || error.busy())
            Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                                  error.text(), error.detail());
        else
            Platform::showMessage(Platform::MessageKind::Warning,
                                  QCoreApplication::applicationName(),
                                  QStringLiteral("Nothing to select."));
    } catch (const std::exception &) {
        Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                              QStringLiteral("Nothing to select."));
    }
    // Reached after a failed opening as well, since the handlers above show a message and do not
    // throw again.
    DeleteSecureDocCopies();
    if (frmCommonTrn)
        frmCommonTrn->MemoSecureDocs->clear();
}
