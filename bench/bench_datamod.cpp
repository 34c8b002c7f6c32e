// 10,000 small SELECTs and 10,000 INSERTs on the embedded database, once
// through the query wrapper and once through plain QSqlQuery.
#include "data/DataMod.h"
#include "db/DbScripts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int Count = 10000;

void report(const char *name, double value, const char *unit)
{
    std::printf("%s: %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath("bench.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "setup");
        db.setDatabaseName(file);
        db.open();
        DbScripts::prepareSqlite(db);
        QSqlQuery q(db);
        q.exec("CREATE TABLE B_ROWS (ID INTEGER PRIMARY KEY, NAME TEXT COLLATE NOCASE, AMOUNT "
               "INTEGER)");
        db.transaction();
        q.prepare("INSERT INTO B_ROWS (ID, NAME, AMOUNT) VALUES (?, ?, ?)");
        for (int i = 1; i <= 1000; ++i) {
            q.addBindValue(i);
            q.addBindValue(QString("name %1").arg(i));
            q.addBindValue(i * 3);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase("setup");

    TKAVIConnection conn;
    conn.Configure("ACCESS", "", file, "");
    conn.Connect();
    TKAVIQuery wq;
    wq.Conn = wq.ExecConnection = &conn;
    QSqlDatabase db = conn.database();

    auto select = [&](bool wrapper) {
        QElapsedTimer t;
        t.start();
        qint64 sum = 0;
        QSqlQuery q(db);
        for (int i = 0; i < Count; ++i) {
            const int id = 1 + i % 1000;
            if (wrapper) {
                wq.CloseQuery();
                wq.SetSQLText("SELECT NAME, AMOUNT FROM B_ROWS WHERE ID = ?");
                wq.PrepareParams();
                wq.BindInteger(1, id);
                wq.Execute();
                while (wq.Fetch())
                    sum += wq.ColumnInteger(2) + wq.ColumnString(1).size();
            } else {
                q.prepare("SELECT NAME, AMOUNT FROM B_ROWS WHERE ID = ?");
                q.addBindValue(id);
                q.exec();
                while (q.next())
                    sum += q.value(1).toInt() + q.value(0).toString().size();
                q.finish();
            }
        }
        if (sum == 0)
            std::fprintf(stderr, "no rows read\n");
        return t.nsecsElapsed() / 1e6;
    };

    auto insert = [&](bool wrapper, int base) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(db);
        for (int i = 0; i < Count; ++i) {
            if (wrapper) {
                wq.CloseQuery();
                wq.SetSQLText("INSERT INTO B_ROWS (ID, NAME, AMOUNT) VALUES (?, ?, ?)");
                wq.PrepareParams();
                wq.BindInteger(1, base + i);
                wq.BindString(2, "inserted");
                wq.BindInteger(3, i);
                wq.Execute();
            } else {
                q.prepare("INSERT INTO B_ROWS (ID, NAME, AMOUNT) VALUES (?, ?, ?)");
                q.addBindValue(base + i);
                q.addBindValue(QString("inserted"));
                q.addBindValue(i);
                q.exec();
            }
        }
        return t.nsecsElapsed() / 1e6;
    };

    select(true); // warm-up
    select(false);
    const double sw = select(true);
    const double sq = select(false);
    const double iw = insert(true, 100000);
    const double iq = insert(false, 200000);
    report("datamod_select_10000_wrapper", sw, "ms");
    report("datamod_select_10000_qsqlquery", sq, "ms");
    report("datamod_select_overhead", sw / sq, "x");
    report("datamod_insert_10000_wrapper", iw, "ms");
    report("datamod_insert_10000_qsqlquery", iq, "ms");
    report("datamod_insert_overhead", iw / iq, "x");
    return 0;
}
