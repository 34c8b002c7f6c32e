// Opening and saving one theft/loss event in its editor (no window shown) on
// a database that holds only it and on one holding 100,000 events, in turns,
// with the statements each opening and each save sends; on the embedded
// database and (when RENDAK_TEST_MYSQL_HOST is set) on MariaDB. Each time is
// the CPU time of the step (with the server's, see Bench::cpuMilliseconds),
// the median of the rounds after the first, with their spread.
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/incident/UpdInsurance.h"
#include "platform/core/messages.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QLabel>
#include <cstdio>
#include <vector>

namespace {

using Bench::report;

const int Rounds = 30;
// Below 10001, where the IDs made by fill begin, so the seeded event never collides with a filler
// row.
const int EventId = 5;

// Events [from, to) spread over the five families; every theft/loss event
// has its four rows and an asset.
QString fill(TestSupport::FreshDatabase &db, int from, int to)
{
    // The position in this list is the family number, 0 to 3; family 4, the theft/loss events,
    // spans several tables and is filled apart.
    const char *tables[][2] = {{"M_COMPLAINT", "COMPLAINT_ID"},
                               {"M_INSIDENT1", "INSIDENT_ID"},
                               {"M_AUDIT", "AUDIT_ID"},
                               {"M_RD_MAINT_1", "MAINT_ID"}};
    // Turns a range of events into one family's share: the bounds 0 and 100000 become the row
    // indexes 0 and 20000, with the upper one rounded up. IDs step by 5 from a start that differs
    // by family, so no two families share one: family 0 gets 10001, 10006 and so on, family 4 gets
    // 10005, 10010 and so on.
    auto inFamily = [&](int family, const QString &head, auto rowText) {
        return Bench::insertRows(db, from / 5, (to + 4) / 5, head,
                                 [&](int i) { return rowText(10001 + 5 * i + family); });
    };
    for (int f = 0; f < 4; ++f) {
        const QString error = inFamily(
            f,
            QStringLiteral("INSERT INTO %1 (%2, Status) VALUES ").arg(tables[f][0], tables[f][1]),
            [](int id) { return QStringLiteral("(%1, 'CAPTURED')").arg(id); });
        if (!error.isEmpty())
            return error;
    }
    // The same index gives the same ID in all four tables, so their rows join up into whole
    // events.
    for (const char *table : {"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"}) {
        const QString error =
            inFamily(4, QStringLiteral("INSERT INTO %1 (INSURANCE_ID) VALUES ").arg(table),
                     [](int id) { return QStringLiteral("(%1)").arg(id); });
        if (!error.isEmpty())
            return error;
    }
    // Adding 10 to the event's ID keeps the asset IDs unique and clear of the seeded assets 1 and
    // 2; the first one is 10015.
    return inFamily(4,
                    QStringLiteral("INSERT INTO M_INSURANCE_ASSETS (ASSET_ID, INSURANCE_ID, "
                                   "RANDVALUE) VALUES "),
                    [](int id) { return QStringLiteral("(%1, %2, 10)").arg(id + 10).arg(id); });
}

// What one database gave: CPU times with one entry per kept round, and the statement counts of the
// last kept round, which replace those before.
struct Figures
{
    std::vector<double> open, save;
    quint64 openStatements = 0, saveStatements = 0;
};

// The event with its rows and two assets, and what its editor reads.
QString seed(TestSupport::FreshDatabase &db)
{
    // arg replaces every %1 in a statement, so the case number becomes NTH015, the same text that
    // run puts in LabelCaseNumber. The statements run in list order and the first error ends the
    // seeding.
    for (const QString &sql : {
             QStringLiteral("INSERT INTO M_REGION VALUES ('NTH', 'North', 'BR1', 'AREA1')"),
             QStringLiteral(
                 "INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')"),
             QStringLiteral("INSERT INTO M_EVENT_RATING VALUES (1, 'Low', 72)"),
             QStringLiteral("INSERT INTO M_LOCATION VALUES ('L1', 'Store')"),
             QStringLiteral("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Burglary')"),
             QStringLiteral("INSERT INTO M_INSURANCE1 (INSURANCE_ID, Status, CaseNo, Region, "
                            "Site, TheftLoss, Parent_ID, Rating1, Rating2, RandValue, DASReqNo) "
                            "VALUES (%1, 'WORK PROG', 'NTH01%1', 'NTH', 'NTH01', 'Theft', 0, 1, "
                            "1, 0, 0)")
                 .arg(EventId),
             QStringLiteral("INSERT INTO M_INSURANCE2 (INSURANCE_ID, Investigator, LOCATIONID) "
                            "VALUES (%1, 'INV1', 'L1')")
                 .arg(EventId),
             QStringLiteral("INSERT INTO M_INSURANCE3 (INSURANCE_ID) VALUES (%1)").arg(EventId),
             QStringLiteral("INSERT INTO M_INSURANCE4 (INSURANCE_ID, CaptureDate, "
                            "ProblemDescription, CaptureDays, WorkInProgressDate, "
                            "WorkInProgressDays, ClosePendDays) VALUES (%1, '2026/12/01', 'P1', "
                            "0, '2026/12/01', 0, 0)")
                 .arg(EventId),
             QStringLiteral("INSERT INTO M_INSURANCE_ASSETS VALUES (1, %1, 'A1', 1, 'Laptop', "
                            "'', '', '', 1500), (2, %1, 'A2', 1, 'Phone', '', '', '', 250)")
                 .arg(EventId),
         }) {
        const QString error = db.exec(sql);
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

bool run(const char *kind)
{
    qputenv("RENDAK_TEST_DB", kind);
    auto fail = [&](const QString &error) {
        std::printf("theftloss_%s: %s\n", kind, qPrintable(error));
        return false;
    };
    // The event alone, and the event among 100,000 others.
    TestSupport::FreshDatabase emptyDb(false), fullDb(false);
    const QString error =
        Bench::prepareBoth(emptyDb, fullDb, [](TestSupport::FreshDatabase &db, bool much) {
            // Both databases get the same seeded event; the filler follows only where much is set
            // and the seed succeeded. Otherwise the seed's own result goes back, which is empty on
            // success.
            QString error = seed(db);
            return error.isEmpty() && much ? fill(db, 0, 100000) : error;
        });
    if (!error.isEmpty())
        return fail(error);
    const auto emptyWrapper = Bench::wrapperOn(emptyDb), fullWrapper = Bench::wrapperOn(fullDb);
    DataWrapper = emptyWrapper.get(); // the parameters are alike in both
    // Owned by this function: it is deleted and reset below before ok is looked at, so a failed
    // round frees it as well.
    GlobalParams = new CParm;
    UserCode = QStringLiteral("INV1");
    Figures empty, full;
    const bool ok = Bench::inTurns(*emptyWrapper, *fullWrapper, Rounds, [&](bool small, bool keep) {
        Figures &f = small ? empty : full;
        // A new editor for each call carries nothing over from the other database. Building it and
        // filling its labels stay outside both the times and the counts.
        TfrmUpdInsurance editor;
        editor.LabelID->setText(QString::number(EventId));
        editor.LabelCaseNumber->setText(QStringLiteral("NTH01%1").arg(EventId));
        // A running total for the whole process, so each step's count is a difference: readings of
        // 100, 112 and 130 mean 12 statements to open and 18 to save. TKAVIQuery::run adds one per
        // call even when it sends its statement again, and what rawExec sends, such as COMMIT, is
        // not counted.
        const quint64 before = TKAVIQuery::StatementsRun();
        Bench::CpuWatch t;
        t.start();
        if (!editor.LoadEvent())
            return false;
        const double open = t.elapsed();
        const quint64 opened = TKAVIQuery::StatementsRun();
        t.start();
        if (!editor.InvesUpdateButtonClick())
            return false;
        const double save = t.elapsed();
        // A round that is not kept still opens and saves in full; only its figures are dropped.
        if (keep) {
            f.open.push_back(open);
            f.save.push_back(save);
            f.openStatements = opened - before;
            f.saveStatements = TKAVIQuery::StatementsRun() - opened;
        }
        return true;
    });
    delete GlobalParams;
    GlobalParams = nullptr;
    if (!ok)
        return fail(QStringLiteral("the event did not open or save"));

    const QString name = QStringLiteral("theftloss_%1").arg(QLatin1String(kind));
    Bench::reportGrowth(name + QStringLiteral("_open"), {"_empty_db", "_100000_events", "_growth"},
                        empty.open, full.open);
    Bench::reportGrowth(name + QStringLiteral("_save"), {"_empty_db", "_100000_events", "_growth"},
                        empty.save, full.save);
    // Equal counts before and inside the brackets mean that the number of statements did not
    // change with the number of events stored.
    std::printf("%s_open_statements: %llu (%llu with 100000 events)\n", qPrintable(name),
                static_cast<unsigned long long>(empty.openStatements),
                static_cast<unsigned long long>(full.openStatements));
    std::printf("%s_save_statements: %llu (%llu with 100000 events)\n", qPrintable(name),
                static_cast<unsigned long long>(empty.saveStatements),
                static_cast<unsigned long long>(full.saveStatements));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // QApplication chooses its platform plugin while it is built, so this has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::RecordingMessageHandler quiet; // no box may stop the run
    const int rc = Bench::onEveryDatabase(run);
    // Every save says it succeeded; anything else is a failure.
    for (const QString &text : quiet.texts())
        if (text != QLatin1String("Updated Successfully."))
            return 1;
    // Reached only when every recorded message was the success text; any other text gives 1,
    // whatever rc holds.
    return rc;
}
