// The event list's full refresh against the same family SELECTs run bare
// through Qt SQL, at 1,000, 10,000 and 100,000 events spread over the five
// families, on the embedded database and (when RENDAK_TEST_MYSQL_HOST is set)
// on MariaDB. Each figure is the median of several runs taken in turns with
// the bare statements; the memory figure is the process's with 100,000 rows
// listed.
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "main/EventList.h"
#include "platform/grid/rowgrid.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>

namespace {

using Bench::report;

// Rows [from, to) of every family, written with multi-row INSERTs.
QString fill(TestSupport::FreshDatabase &db, int from, int to)
{
    // All tables get the same range of i, so a family's side tables join to its main row. The
    // range starts at from, which lets a later call add rows to those already there.
    auto insert = [&](const QString &head, auto rowText) {
        return Bench::insertRows(db, from, to, head, rowText);
    };
    // The two statuses alternate, so a filter on one of them would drop half of the events.
    auto status = [](int i) {
        return i % 2 ? QStringLiteral("'CAPTURED'") : QStringLiteral("'WORK PROG'");
    };
    // Days stop at 28 so that every month can hold them: i = 27 gives '2024/04/28'.
    auto date = [](int i) {
        return QStringLiteral("'2024/%1/%2'")
            .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
            .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
    };
    // The families' numbers start at 100000, 300000, 500000, 700000 and 900000, which leaves room
    // for 200,000 events each. All inserts run in this order before the first error is looked for.
    const QString steps[] = {
        insert("INSERT INTO M_AUDIT (AUDIT_ID, Status, CaseNo, AudFindingDate, Auditor, Auditee, "
               "ActionPerson,"
               " ApprovalManager, ISDEL, Rating2, InEx, Region, Site) VALUES ",
               [&](int i) {
                   // The number fills both places of %1, then status and date fill %2 and %3, and
                   // the rating, 1 to 4, fills %4. For i = 5 that is audit 100005, case
                   // NTH01-AUD-100005, CAPTURED, 2024/06/06, rating 2.
                   return QStringLiteral("(%1, %2, 'NTH01-AUD-%1', %3, 'AUD', 'BENCH', 'ACT', '', "
                                         "'N', %4, 'I', 'NTH', 'NTH01')")
                       .arg(100000 + i)
                       .arg(status(i), date(i))
                       .arg(1 + i % 4);
               }),
        insert("INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, ComplainantTitle, "
               "ComplainantName,"
               " ComplainantSurname, DateOfIncident, ProblemDescription, InsidentInvestigator, "
               "OfficialInCharge,"
               " CompOther, CompanyName, Rating2, PartNumber, PartDescription, ISDEL, Region, "
               "Site) VALUES ",
               [&](int i) {
                   // The number goes into the key, the case number, the name and the part number,
                   // so these differ from row to row.
                   return QStringLiteral(
                              "(%1, 'E', %2, 'NTH01%1', 'Mr', 'Name%1', 'Surname', %3, 'QUA', "
                              "'BENCH', '',"
                              " 'Customer', 'Company', %4, 'P-%1', 'Part', 'N', 'NTH', 'NTH01')")
                       .arg(300000 + i)
                       .arg(status(i), date(i))
                       .arg(1 + i % 4);
               }),
        insert("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, LOCATIONID) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'WS')").arg(300000 + i); }),
        insert("INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, InEx, Status, CaseNo, "
               "ComplainantTitle,"
               " ComplainantName, ComplainantSurname, DateOfIncident, Investigator, "
               "OfficialInCharge, Rating2, ISDEL,"
               " Region, Site) VALUES ",
               [&](int i) {
                   // Seven types in turn, so the incident rows are spread evenly over them.
                   const int types[] = {2, 3, 4, 5, 6, 7, 10};
                   return QStringLiteral("(%1, %2, 'I', %3, 'NTH01%1', 'Ms', 'Name%1', 'Surname', "
                                         "%4, 'BENCH', 'OIC1', %5,"
                                         " 'N', 'NTH', 'NTH01')")
                       .arg(500000 + i)
                       .arg(types[i % 7])
                       .arg(status(i), date(i))
                       .arg(1 + i % 4);
               }),
        insert("INSERT INTO M_INSIDENT2 (INSIDENT_ID, ProblemDescription, LOCATIONID) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'SAF', 'WS')").arg(500000 + i); }),
        insert(
            "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, ComplainantTitle, "
            "ComplainantName,"
            " ComplainantSurname, DateOfIncident, TheftLoss, ISDEL, Rating2, Region, Site) VALUES ",
            [&](int i) {
                // Unlike the other families the rating here runs from 0 to 4. Every fifth row has
                // 0, for which run adds no rating row, and it must still be listed for the row
                // count to come out right.
                return QStringLiteral("(%1, 'I', %2, 'NTH01%1', 'Mr', 'Name%1', 'Surname', %3, "
                                      "'Theft', 'N', %4, 'NTH', 'NTH01')")
                    .arg(700000 + i)
                    .arg(status(i), date(i))
                    .arg(i % 5);
            }),
        insert(
            "INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, OfficialInCharge, LOCATIONID) "
            "VALUES ",
            [&](int i) { return QStringLiteral("(%1, 'BENCH', 'OIC1', 'WS')").arg(700000 + i); }),
        insert("INSERT INTO M_INSURANCE3 (INSURANCE_ID, NegNameID, NoNegNameID) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'AREA1', '')").arg(700000 + i); }),
        insert("INSERT INTO M_INSURANCE4 (INSURANCE_ID, ProblemDescription) VALUES ",
               [&](int i) { return QStringLiteral("(%1, 'SEC')").arg(700000 + i); }),
        insert("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CaseNumber, DeptName, MaintDate, "
               "ProblemDescription1,"
               " InsidentInvestigator, OfficialInCharge, Rating2, IsDel, Region, Site) VALUES ",
               [&](int i) {
                   // Each maintenance event gets exactly one item row in the next insert, item 1
                   // for even i and 2 for odd, so joining the items does not multiply the events.
                   return QStringLiteral("(%1, %2, 'NTH01%1', 'Dept', %3, 'QUA', 'BENCH', '', %4, "
                                         "'N', 'NTH', 'NTH01')")
                       .arg(900000 + i)
                       .arg(status(i), date(i))
                       .arg(1 + i % 4);
               }),
        insert("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES ",
               [&](int i) { return QStringLiteral("(%1, %2)").arg(1 + i % 2).arg(900000 + i); }),
    };
    for (const QString &error : steps) {
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

// The same statements, bare: prepare, bind, execute, read every column as text.
int bareSelects(const QList<EventStatement> &statements)
{
    // Adds up the rows of all statements, or gives -1 as soon as one fails, which can never equal
    // the size the caller expects.
    int rows = 0;
    QSqlQuery q(DataWrapper->Connections[1]->database());
    // Must be set before executing; the driver then need not keep rows that have been passed.
    q.setForwardOnly(true);
    for (const EventStatement &s : statements) {
        const int read = Bench::bareRows(q, s.Sql, s.Values);
        if (read < 0)
            return -1;
        rows += read;
    }
    return rows;
}

// Measures the list at three growing sizes in one database of the given kind. Returns false at the
// first failure, after printing it, so larger sizes are then not tried.
bool run(const char *kind)
{
    qputenv("RENDAK_TEST_DB", kind);
    TestSupport::FreshDatabase db(false);
    if (!db.error().isEmpty()) {
        std::printf("eventlist_%s: %s\n", kind, qPrintable(db.error()));
        return false;
    }
    // The ratings 1 to 4 and the items 1 and 2 are those that fill refers to by number.
    for (const char *sql : {"INSERT INTO M_EVENT_RATING (RATINGID, RATINGDESC, RATINGHOURS) VALUES "
                            "(1, 'Low', 168), (2, 'Medium', 72),"
                            " (3, 'High', 24), (4, 'Critical', 4)",
                            "INSERT INTO M_ITEM_MASTER (ItemID, ItemDesc, PINNumber) VALUES (1, "
                            "'Compressor', 'PIN-1'), (2, 'Forklift', 'PIN-2')"}) {
        const QString error = db.exec(QLatin1String(sql));
        if (!error.isEmpty()) {
            std::printf("eventlist_%s: %s\n", kind, qPrintable(error));
            return false;
        }
    }
    // Both sides depend on this: bareSelects takes its connection from the global DataWrapper.
    TestSupport::connectDataWrapper(db);

    // The filter has to let every filled event through, because each pass expects exactly size
    // rows. BENCH appears in the events of all families, and both statuses are wanted.
    EventListFilter filter;
    filter.UserCode = QStringLiteral("BENCH");
    filter.SecurityLevel = 5;
    filter.Status = EventStatusChoice::All;
    // Built once, outside the timed passes, so the bare figure holds only the running and reading
    // of the statements.
    const QList<EventStatement> statements = BuildEventStatements(filter, EventListLookups());

    // Set up, sized and shown before any timing, so each refresh works on a visible grid of the
    // same size.
    Platform::RowGrid grid;
    SetUpEventGrid(&grid);
    grid.resize(1200, 700);
    grid.show();

    // The number of events already in the database, over all families together.
    int filled = 0;
    // The sizes must rise and be divisible by five, since each step only adds the rows still
    // lacking.
    for (int size : {1000, 10000, 100000}) {
        // Per family this adds rows 0 to 199, then 200 to 1999, then 2000 to 19999, which makes
        // 1,000, 10,000 and 100,000 events over five families.
        const QString error = fill(db, filled / 5, size / 5);
        if (!error.isEmpty()) {
            std::printf("eventlist_%s: %s\n", kind, qPrintable(error));
            return false;
        }
        filled = size;
        const QString name = QStringLiteral("eventlist_%1_%2").arg(QLatin1String(kind)).arg(size);
        // Kept outside the passes so that the row and statement counts of the last refresh can be
        // reported.
        EventRefreshResult result;
        const Bench::Compared c = Bench::compareRuns(
            [&] {
                // A pass counts as good only if every event is listed; a refresh that lost or
                // doubled rows would make its time meaningless.
                result = RefreshEventGrid(&grid, filter);
                return result.Rows == size;
            },
            [&] { return bareSelects(statements) == size; }, Bench::CpuTime);
        if (!c.ok) {
            std::printf("%s: the refresh or the bare statements failed\n", qPrintable(name));
            return false;
        }
        report(name + QStringLiteral("_refresh"), Bench::spreadOf(c.measured), "ms");
        report(name + QStringLiteral("_bare_selects"), Bench::spreadOf(c.bare), "ms");
        report(name + QStringLiteral("_ratio"), Bench::spreadOf(c.ratio), "x");
        report(name + QStringLiteral("_rows"), result.Rows, "rows");
        report(name + QStringLiteral("_statements_per_refresh"), result.Statements, "statements");
        // Taken only at the largest size, while the grid still holds the rows of the last refresh.
        if (size == 100000) {
            // The whole process with the list filled: program, database
            // connection and the rows the grid holds.
            const Bench::Memory m = Bench::processMemory();
            report(name + QStringLiteral("_memory"), m.resident, "MB");
            report(name + QStringLiteral("_memory_peak"), m.peak, "MB");
        }
    }
    grid.clearRows();
    TestSupport::releaseDataWrapper();
    return true;
}

} // namespace

// Works in two roles: with a database kind as argument it measures that one and exits with 0 or 1;
// without one it starts itself again for each kind.
int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the environment names another. QApplication reads the
    // variable when it is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (argc > 1)
        return run(argv[1]) ? 0 : 1;
    // Each database in a process of its own, so that each memory figure is
    // its own.
    auto runAlone = [&](const char *kind) {
        // The child gets the kind as its only argument and so takes the branch above.
        // QProcess::execute waits for it and passes its output through; a child that crashes or
        // cannot start gives a negative code, which counts as failure like an exit code of 1.
        return QProcess::execute(QCoreApplication::applicationFilePath(), {QLatin1String(kind)}) ==
               0;
    };
    return Bench::onEveryDatabase(runAlone);
}
