// Opening and saving one theft/loss event in its editor (no window shown) on
// an empty embedded database and on one holding 100,000 events, with the
// statements each opening and each save runs.
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "db/DbScripts.h"
#include "editors/incident/UpdInsurance.h"
#include "platform/core/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

const int Rounds = 30;
const int EventId = 5;
long long statements = 0;

int countStatement(unsigned, void *, void *, void *)
{
    ++statements;
    return 0;
}

QString makeDatabase(const QTemporaryDir &dir, const QString &name, int events)
{
    const QString file = dir.filePath(name);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(file);
        db.open();
        DbScripts::prepareSqlite(db);
        DbScripts::apply(db, DbScripts::Kind::Sqlite, false);
        db.transaction();
        QSqlQuery q(db);
        q.exec("INSERT INTO M_REGION VALUES ('NTH', 'North', 'BR1', 'AREA1')");
        q.exec("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        q.exec("INSERT INTO M_EVENT_RATING VALUES (1, 'Low', 72)");
        q.exec("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        q.exec("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Burglary')");
        // The event itself, with two assets.
        q.exec(QString("INSERT INTO M_INSURANCE1 (INSURANCE_ID, Status, CaseNo, Region, Site, "
                       "TheftLoss, Parent_ID, Rating1, Rating2, RandValue, DASReqNo) VALUES "
                       "(%1, 'WORK PROG', 'NTH01%1', 'NTH', 'NTH01', 'Theft', 0, 1, 1, 0, 0)")
                   .arg(EventId));
        q.exec(QString("INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, LOCATIONID) "
                       "VALUES (%1, 'INV1', 'L1')")
                   .arg(EventId));
        q.exec(QString("INSERT INTO M_INSURANCE3 (INSURANCE_ID) VALUES (%1)").arg(EventId));
        q.exec(QString("INSERT INTO M_INSURANCE4 (INSURANCE_ID, CaptureDate, ProblemDescription, "
                       "CaptureDays, WorkInProgressDate, WorkInProgressDays, ClosePendDays) "
                       "VALUES (%1, '2026/12/01', 'P1', 0, '2026/12/01', 0, 0)")
                   .arg(EventId));
        q.exec(QString("INSERT INTO M_INSURANCE_ASSETS VALUES (1, %1, 'A1', 1, 'Laptop', '', '', "
                       "'', 1500), (2, %1, 'A2', 1, 'Phone', '', '', '', 250)")
                   .arg(EventId));
        // The other events spread over the five families; every theft/loss
        // event has its four rows and an asset.
        const char *tables[][2] = {{"M_COMPLAINT", "COMPLAINT_ID"},
                                   {"M_INSIDENT1", "INSIDENT_ID"},
                                   {"M_AUDIT", "AUDIT_ID"},
                                   {"M_RD_MAINT_1", "MAINT_ID"}};
        for (int f = 0; f < 4; ++f) {
            q.prepare(QString("INSERT INTO %1 (%2, Status) VALUES (?, 'CAPTURED')")
                          .arg(tables[f][0], tables[f][1]));
            for (int i = f; i < events; i += 5) {
                q.addBindValue(10001 + i);
                q.exec();
            }
        }
        for (const char *table : {"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"}) {
            q.prepare(QString("INSERT INTO %1 (INSURANCE_ID) VALUES (?)").arg(table));
            for (int i = 4; i < events; i += 5) {
                q.addBindValue(10001 + i);
                q.exec();
            }
        }
        q.prepare("INSERT INTO M_INSURANCE_ASSETS (ASSET_ID, INSURANCE_ID, RANDVALUE) "
                  "VALUES (?, ?, 10)");
        for (int i = 4; i < events; i += 5) {
            q.addBindValue(10 + i);
            q.addBindValue(10001 + i);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return file;
}

struct Figures
{
    double openMs = 0;
    double saveMs = 0;
    long long openStatements = 0;
    long long saveStatements = 0;
};

Figures timeEditor(const QString &file)
{
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    for (int i : {0, 1, 2, 3, 6}) {
        wrapper.Connections[i]->Configure("ACCESS", "", file, "");
        wrapper.Connections[i]->Connect();
        const QVariant handle = wrapper.Connections[i]->database().driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            sqlite3_trace_v2(*static_cast<sqlite3 *const *>(handle.data()), SQLITE_TRACE_STMT,
                             countStatement, nullptr);
    }
    GlobalParams = new CParm;
    UserCode = "INV1";
    Figures f;
    TfrmUpdInsurance editor;
    editor.LabelID->setText(QString::number(EventId));
    editor.LabelCaseNumber->setText(QString("NTH01%1").arg(EventId));
    QElapsedTimer t;
    for (int i = 0; i < Rounds; ++i) {
        const long long before = statements;
        t.start();
        if (!editor.LoadEvent())
            std::fprintf(stderr, "the event did not open\n");
        f.openMs += t.nsecsElapsed() / 1e6;
        f.openStatements = statements - before;

        const long long beforeSave = statements;
        t.start();
        if (!editor.InvesUpdateButtonClick())
            std::fprintf(stderr, "the save failed\n");
        f.saveMs += t.nsecsElapsed() / 1e6;
        f.saveStatements = statements - beforeSave;
    }
    f.openMs /= Rounds;
    f.saveMs /= Rounds;
    delete GlobalParams;
    GlobalParams = nullptr;
    DataWrapper = nullptr;
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::RecordingMessageHandler quiet; // no box may stop the run
    QTemporaryDir dir;
    const Figures empty = timeEditor(makeDatabase(dir, "empty.db", 0));
    const Figures full = timeEditor(makeDatabase(dir, "full.db", 100000));
    std::printf("theftloss_open_empty_db: %.2f ms\n", empty.openMs);
    std::printf("theftloss_open_100000_events: %.2f ms\n", full.openMs);
    std::printf("theftloss_open_growth: %.2f x\n", full.openMs / empty.openMs);
    std::printf("theftloss_save_empty_db: %.2f ms\n", empty.saveMs);
    std::printf("theftloss_save_100000_events: %.2f ms\n", full.saveMs);
    std::printf("theftloss_save_growth: %.2f x\n", full.saveMs / empty.saveMs);
    std::printf("theftloss_open_statements: %lld (%lld with 100000 events)\n", empty.openStatements,
                full.openStatements);
    std::printf("theftloss_save_statements: %lld (%lld with 100000 events)\n", empty.saveStatements,
                full.saveStatements);
    // Every save says it succeeded; anything else is a failure.
    for (const QString &text : quiet.texts())
        if (text != QLatin1String("Updated Successfully."))
            return 1;
    return 0;
}
