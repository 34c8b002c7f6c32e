// 10,000 small SELECTs and 1,000 INSERTs, once through the query wrapper and
// once through plain QSqlQuery, on the embedded database and (when
// RENDAK_TEST_MYSQL_HOST is set) on MariaDB. Each figure is the median of
// several runs taken in turns with its yardstick.
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "tests/support/TestDb.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

namespace {

// The SELECTs go round 1,000 rows, so each row is read ten times in a pass. The figure names below
// spell out 10000 and 1000 as text and must be changed along with these constants.
const int Count = 10000;
// Each insert commits on its own, which on a busy disk takes milliseconds.
const int InsertCount = 1000;

// Creates and fills a table of its own, times both ways of reading and writing it, and prints
// three figures for each. Returns false after printing the reason if the setup or a statement
// fails.
bool run(const char *kind)
{
    qputenv("RENDAK_TEST_DB", kind);
    TestSupport::FreshDatabase fresh;
    const QString name = QStringLiteral("datamod_%1").arg(QLatin1String(kind));
    QString error = fresh.error();
    // Each setup step runs only while error is still empty, so the first failure is the one
    // printed.
    if (error.isEmpty())
        error = fresh.exec("CREATE TABLE B_ROWS (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), "
                           "AMOUNT INTEGER)");
    // The upper bound is exclusive: the IDs are 1 to 1000, and row 5 is ('name 5', 15).
    if (error.isEmpty())
        error = Bench::insertRows(
            fresh, 1, 1001, "INSERT INTO B_ROWS (ID, NAME, AMOUNT) VALUES ",
            [](int i) { return QStringLiteral("(%1, 'name %1', %2)").arg(i).arg(i * 3); });
    if (!error.isEmpty()) {
        std::printf("%s: %s\n", qPrintable(name), qPrintable(error));
        return false;
    }
    TestSupport::connectDataWrapper(fresh);
    // Declared outside the block because the results are reported after the connection handle is
    // gone.
    Bench::Compared s, n;
    {
        TKAVIQuery &wq = *DataWrapper->Queries[1];
        QSqlDatabase db = DataWrapper->Connections[1]->database();

        // Both paths run the same SQL for the same IDs and prepare it anew each time, so the
        // difference between them is the cost of the wrapper.
        auto select = [&](bool wrapper) {
            // Adding up both columns makes reading and converting the values part of the work. ID
            // 1 adds 3 for the amount and 6 for the length of 'name 1'.
            qint64 sum = 0;
            QSqlQuery q(db);
            for (int i = 0; i < Count; ++i) {
                const int id = 1 + i % 1000;
                if (wrapper) {
                    // The same wrapper query serves every SELECT and INSERT, so each use begins by
                    // closing the one before.
                    wq.CloseQuery();
                    wq.SetSQLText("SELECT NAME, AMOUNT FROM B_ROWS WHERE ID = ?");
                    wq.PrepareParams();
                    wq.BindInteger(1, id);
                    wq.Execute();
                    // The wrapper counts columns from 1, while QSqlQuery::value counts from 0.
                    while (wq.Fetch())
                        sum += wq.ColumnInteger(2) + wq.ColumnString(1).size();
                } else {
                    q.prepare("SELECT NAME, AMOUNT FROM B_ROWS WHERE ID = ?");
                    q.addBindValue(id);
                    q.exec();
                    while (q.next())
                        sum += q.value(1).toInt() + q.value(0).toString().size();
                    // Lets go of the result before the next prepare, as CloseQuery does on the
                    // other path.
                    q.finish();
                }
            }
            return sum > 0;
        };

        // Starts above the filled IDs and keeps rising over all passes of both paths, since a
        // repeated ID would break the primary key. The first pass takes 100000 to 100999, the next
        // begins at 101000.
        int base = 100000;
        auto insert = [&](bool wrapper) {
            QSqlQuery q(db);
            bool ok = true;
            for (int i = 0; i < InsertCount; ++i, ++base) {
                if (wrapper) {
                    wq.CloseQuery();
                    wq.SetSQLText("INSERT INTO B_ROWS (ID, NAME, AMOUNT) VALUES (?, ?, ?)");
                    wq.PrepareParams();
                    wq.BindInteger(1, base);
                    wq.BindString(2, "inserted");
                    wq.BindInteger(3, i);
                    wq.Execute();
                } else {
                    q.prepare("INSERT INTO B_ROWS (ID, NAME, AMOUNT) VALUES (?, ?, ?)");
                    q.addBindValue(base);
                    q.addBindValue(QString("inserted"));
                    q.addBindValue(i);
                    // exec stands before ok so that an earlier failure does not short-circuit the
                    // remaining inserts.
                    ok = q.exec() && ok;
                }
            }
            return ok;
        };

        // The SELECTs are measured first, while the table still holds only its 1,000 filled rows.
        s = Bench::compareRuns([&] { return select(true); }, [&] { return select(false); });
        n = Bench::compareRuns([&] { return insert(true); }, [&] { return insert(false); });
    } // the connection's last copy goes before the wrapper
    TestSupport::releaseDataWrapper();
    if (!s.ok || !n.ok) {
        std::printf("%s: a statement failed\n", qPrintable(name));
        return false;
    }
    using Bench::report;
    using Bench::spreadOf;
    report(name + "_select_10000_wrapper", spreadOf(s.measured), "ms");
    report(name + "_select_10000_qsqlquery", spreadOf(s.bare), "ms");
    report(name + "_select_overhead", spreadOf(s.ratio), "x");
    report(name + "_insert_1000_wrapper", spreadOf(n.measured), "ms");
    report(name + "_insert_1000_qsqlquery", spreadOf(n.bare), "ms");
    report(name + "_insert_overhead", spreadOf(n.ratio), "x");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // No widgets are used here, so the core application object is enough for Qt SQL.
    QCoreApplication app(argc, argv);
    return Bench::onEveryDatabase(run);
}
