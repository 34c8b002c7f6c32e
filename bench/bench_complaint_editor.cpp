// The complaint editor: opening (the load of every control) and saving (the
// three rows, audit row and stamp) of one complaint in a database that holds
// only it and its family and in one with 100,000 complaints, in turns; on the
// embedded database and (when RENDAK_TEST_MYSQL_HOST is set) on MariaDB. The
// ratio to the empty database shows whether a statement scans the tables.
// Times are CPU times (with the server's, see Bench::cpuMilliseconds).
#include "bench/BenchSupport.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "platform/core/messages.h"
#include "services/Commontrn.h"
#include "services/SendEmail.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Bench::report;

// Complaints [from, to) with their part rows, in multi-row INSERTs.
QString fill(TestSupport::FreshDatabase &db, int from, int to)
{
    auto insert = [&](const QString &head, auto rowText) {
        return Bench::insertRows(db, from, to, head, rowText);
    };
    const QString steps[] = {
        insert("INSERT INTO M_COMPLAINT (COMPLAINT_ID, InEx, Status, CaseNo, ComplainantName, "
               "Region, Site, ProblemDescription, InsidentInvestigator, OfficialInCharge, "
               "Parent_ID, Rating1, Rating2, ISDEL) VALUES ",
               [](int i) {
                   return QStringLiteral("(%1, 'E', 'CAPTURED', 'NTH01%1', 'Name%1', 'NTH', "
                                         "'NTH01', 'P1', 'BENCH', 'OIC1', %2, 1, 1, 'N')")
                       .arg(i)
                       .arg(i % 10 == 0 ? 0 : i - i % 10);
               }),
        insert("INSERT INTO M_COMPLAINT2 (COMPLAINT_ID, LOCATIONID) VALUES ",
               [](int i) { return QStringLiteral("(%1, 'L1')").arg(i); }),
        insert("INSERT INTO M_COMPLAINT3 (COMPLAINT_ID, CaptureDate, CaptureDays, "
               "WorkInProgressDays, ClosePendDays) VALUES ",
               [](int i) { return QStringLiteral("(%1, '2024/03/01', 0, 0, 0)").arg(i); }),
    };
    for (const QString &error : steps)
        if (!error.isEmpty())
            return error;
    return QString();
}

struct Timing
{
    std::vector<double> open;
    std::vector<double> save;
};

// One opening and save of the complaint id in a new editor; round numbers
// the analysis text written.
bool openAndSave(int id, int round, Timing &timing, bool keep)
{
    TfrmUpdComplaint editor;
    editor.LabelCaseNumber->setText(QStringLiteral("NTH01%1").arg(id));
    editor.LabelID->setText(QString::number(id));
    Bench::CpuWatch t;
    t.start();
    if (!editor.LoadEvent())
        return false;
    const double open = t.elapsed();
    editor.ComboLoc->setCurrentIndex(editor.ComboLoc->findText(QStringLiteral("Store")));
    editor.MemoAction->setPlainText(QStringLiteral("Preventive"));
    editor.MemoPrevention->setPlainText(QStringLiteral("Corrective"));
    editor.MemoAnalysis->setPlainText(QStringLiteral("Round %1").arg(round));
    t.start();
    if (!editor.InvesUpdateButtonClick())
        return false;
    if (keep) {
        timing.open.push_back(open);
        timing.save.push_back(t.elapsed());
    }
    return true;
}

bool run(const char *kind)
{
    qputenv("RENDAK_TEST_DB", kind);
    auto fail = [&](const QString &error) {
        std::printf("complaint_editor_%s: %s\n", kind, qPrintable(error));
        return false;
    };
    // The complaint measured is a child; its family (parent 50, children
    // 51..59) is in both databases, so both show the same linked events. One
    // database holds only them, the other 100,000 complaints.
    const int target = 55;
    TestSupport::FreshDatabase emptyDb(false), fullDb(false);
    const QString error =
        Bench::prepareBoth(emptyDb, fullDb, [](TestSupport::FreshDatabase &db, bool much) {
            for (const char *sql :
                 {"INSERT INTO M_EVENT_RATING VALUES (1, 'Low', 72)",
                  "INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')",
                  "INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'BENCH')",
                  "INSERT INTO M_LOCATION VALUES ('L1', 'Store')",
                  "INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Packing')"}) {
                const QString error = db.exec(QLatin1String(sql));
                if (!error.isEmpty())
                    return error;
            }
            return much ? fill(db, 0, 100000) : fill(db, 50, 60);
        });
    if (!error.isEmpty())
        return fail(error);
    const auto emptyWrapper = Bench::wrapperOn(emptyDb), fullWrapper = Bench::wrapperOn(fullDb);
    DataWrapper = emptyWrapper.get(); // the parameters are alike in both
    GlobalParams = new CParm;
    GlobalParams->UseEmailFlag = false;
    frmKSendEmail = new TfrmKSendEmail;
    frmCommonTrn = new TfrmCommonTrn;
    UserCode = QStringLiteral("BENCH");

    Timing empty, full;
    int round = 0;
    const bool ok = Bench::inTurns(*emptyWrapper, *fullWrapper, 9, [&](bool small, bool keep) {
        return openAndSave(target, round++, small ? empty : full, keep);
    });
    if (!ok)
        fail(QStringLiteral("the complaint did not open or save"));
    if (ok) {
        const QString name = QStringLiteral("complaint_editor_%1").arg(QLatin1String(kind));
        Bench::reportGrowth(name + QStringLiteral("_open"), {"_empty", "_100000", "_ratio"},
                            empty.open, full.open);
        Bench::reportGrowth(name + QStringLiteral("_save"), {"_empty", "_100000", "_ratio"},
                            empty.save, full.save);
    }
    delete frmCommonTrn;
    frmCommonTrn = nullptr;
    delete frmKSendEmail;
    frmKSendEmail = nullptr;
    delete GlobalParams;
    GlobalParams = nullptr;
    DataWrapper = nullptr;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The saves' messages are counted, not shown.
    Platform::RecordingMessageHandler messages;
    return Bench::onEveryDatabase(run);
}
