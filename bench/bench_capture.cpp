// One complaint capture (its statements only: no window, dialog or mail) on an
// empty embedded database and on one holding 100,000 events.
#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "db/DbScripts.h"
#include "main/CaptureComplaint.h"
#include "platform/core/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int Captures = 40;

QString makeDatabase(const QTemporaryDir &dir, const QString &name, int events)
{
    const QString file = dir.filePath(name);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(file);
        db.open();
        DbScripts::prepareSqlite(db);
        DbScripts::apply(db, DbScripts::Kind::Sqlite, true);
        // Events spread over the five families, written in one transaction.
        const char *tables[][2] = {{"M_COMPLAINT", "COMPLAINT_ID"},
                                   {"M_INSIDENT1", "INSIDENT_ID"},
                                   {"M_INSURANCE1", "INSURANCE_ID"},
                                   {"M_AUDIT", "AUDIT_ID"},
                                   {"M_RD_MAINT_1", "MAINT_ID"}};
        db.transaction();
        QSqlQuery q(db);
        for (int f = 0; f < 5; ++f) {
            q.prepare(QString("INSERT INTO %1 (%2, Status) VALUES (?, 'CAPTURED')")
                          .arg(tables[f][0], tables[f][1]));
            for (int i = f; i < events; i += 5) {
                q.addBindValue(10001 + i);
                q.exec();
            }
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return file;
}

double timeCaptures(const QString &file)
{
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    for (int i : {0, 1, 2, 3, 6}) {
        wrapper.Connections[i]->Configure("ACCESS", "", file, "");
        wrapper.Connections[i]->Connect();
    }
    TComplaintDraft draft;
    draft.InEx = "I";
    draft.CompOther = "Customer";
    draft.Name = "Thandi";
    draft.Surname = "O'Neil";
    draft.Title = "Ms";
    draft.TakenBy = "ADMIN";
    draft.RegionCode = "NTH";
    draft.SiteCode = "NTH01";
    draft.SiteLabel = ">>NTH01<< North plant";
    draft.Investigator = "INV1";
    draft.DateOfIncident = "2026/12/01";
    draft.TimeOfIncident = "09:30";
    draft.Details = QString(500, 'd');
    UserCode = "ADMIN";
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < Captures; ++i) {
        TCaptureStamp stamp = CaptureStamp("High");
        if (SaveComplaint(draft, stamp) == 0)
            std::fprintf(stderr, "a capture failed\n");
    }
    const double perCapture = t.nsecsElapsed() / 1e6 / Captures;
    DataWrapper = nullptr;
    return perCapture;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::RecordingMessageHandler quiet; // no box may stop the run
    QTemporaryDir dir;
    const double empty = timeCaptures(makeDatabase(dir, "empty.db", 0));
    const double full = timeCaptures(makeDatabase(dir, "full.db", 100000));
    std::printf("capture_complaint_empty_db: %.2f ms\n", empty);
    std::printf("capture_complaint_100000_events: %.2f ms\n", full);
    std::printf("capture_complaint_growth: %.2f x\n", full / empty);
    return quiet.shown().isEmpty() ? 0 : 1;
}
