#include "data/ColumnWidths.h"
#include "data/DataMod.h"
#include "data/RowStatement.h"
#include "editors/audit_complaint_maint/ArtisanSchedule.h"
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "editors/audit_complaint_maint/UpdAudit.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "editors/incident/UpdAssets.h"
#include "editors/incident/UpdInsident.h"
#include "editors/incident/UpdInsurance.h"
#include "services/FindEmployee.h"
#include "services/ShowMemo.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QTest>

#include <functional>

using TestSupport::FreshDatabase;

namespace {

// An editor whose record, read off the screen, the test may ask for.
template <class Editor> class Probe : public Editor
{
public:
    using Editor::Editor;
    using Editor::Record;
};

QStringList columnsOf(const QString &table)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QString("SELECT * FROM %1 WHERE 1=0").arg(table));
    q.PrepareParams();
    q.Execute();
    QStringList names;
    for (int n = 1; n <= q.ColumnCount(); ++n)
        names << q.ColumnName(n);
    q.CloseQuery();
    return names;
}

// The columns whose values differ between two lists of the same statements.
QStringList differingColumns(const QList<KRowStatement> &loaded, const QList<KRowStatement> &read)
{
    QStringList differ;
    if (loaded.size() != read.size())
        return {QStringLiteral("<statements differ>")};
    for (int n = 0; n < loaded.size(); ++n) {
        const QStringList columns = loaded.at(n).columns();
        const QVariantList a = loaded.at(n).values();
        const QVariantList b = read.at(n).values();
        for (int i = 0; i < columns.size(); ++i)
            if (a.value(i).toString() != b.value(i).toString())
                differ << loaded.at(n).table() + QLatin1Char('.') + columns.at(i);
    }
    differ.sort();
    return differ;
}

// The context a save works out, as the event holds it.
template <class R> TSaveContext contextOf(const R &r, int id)
{
    TSaveContext c;
    c.Id = id;
    c.Status.Status = r.Status;
    c.Status.CloseTime = r.CloseTime;
    return c;
}

} // namespace

// Each editor's pages between its record and the screen: an event whose
// columns each hold a value of their own is opened, and the record read off
// the untouched screen must save what the event holds. The columns listed are
// the ones the editor changes on purpose (a value it cannot show, a column it
// never keeps); any other difference is a field shown on one control and read
// from another, or read from a control that never showed it. Each text field
// stored in a column takes no more than the column holds.
class TestEditorPages : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // Every column of the event's rows but the key a value of its own: the
    // dates shown in pickers a date, times a time, and the yes/no answers
    // "Y", which no radio shows at its start.
    void seed(const QStringList &tables, const QString &key, int id,
              const QStringList &pickerColumns, const QStringList &answers)
    {
        int value = 1001;
        for (const QString &table : tables) {
            sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, key).arg(id));
            for (const QString &column : columnsOf(table)) {
                if (column.compare(key, Qt::CaseInsensitive) == 0)
                    continue;
                const int n = value++;
                QString text = QString::number(n);
                if (pickerColumns.contains(column, Qt::CaseInsensitive))
                    text = QDate(2021, 1, 1).addDays(n - 1000).toString("yyyy/MM/dd");
                else if (answers.contains(column, Qt::CaseInsensitive))
                    text = "Y";
                else if (column.contains("Time", Qt::CaseInsensitive))
                    text = QString("09:%1").arg(n % 60, 2, 10, QLatin1Char('0'));
                sql(QString("UPDATE %1 SET %2='%3' WHERE %4=%5")
                        .arg(table, column, text, key)
                        .arg(id));
            }
        }
    }

    // Opens editor on event id and compares the record it reads off the
    // screen with the record as loaded, column by column of their saves.
    template <class Editor, class R>
    void compare(Editor &editor, int id, const QString &typeText, const std::function<R()> &load,
                 const std::function<QList<KRowStatement>(const R &)> &save,
                 const std::function<void(const R &, TSaveContext &)> &codes,
                 const QStringList &expected)
    {
        const R loaded = load();
        QStringList differ{QStringLiteral("<not opened>")};
        QStringList tooLong;
        int limited = 0;
        QVERIFY(EditorTest::open(editor, id, typeText, [&] {
            TSaveContext c = contextOf(loaded, id);
            codes(loaded, c);
            differ = differingColumns(save(loaded), save(editor.Record(c)));
            // The fields stored in a column of known width take no more.
            for (const QLineEdit *field : editor.template findChildren<QLineEdit *>()) {
                const QString column = field->property("column").toString();
                const int width = ColumnWidths::width(column);
                if (width > 0 && field->maxLength() > width)
                    tooLong << field->objectName();
                limited += width > 0;
            }
        }));
        QVERIFY(limited > 0);
        QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(' ')));
        QCOMPARE(differ.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        addUsers({"INV1"});
        addRatings();
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        frmShowMemo = new TfrmShowMemo;
        frmFindEmployee = new TfrmFindEmployee;
        frmAssets = new TfrmAssets;
        frmFindEmployeeArtisan = new TfrmFindEmployeeArtisan;
        frmArtisanSchedule = new TfrmArtisanSchedule;
    }

    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmArtisanSchedule, frmFindEmployeeArtisan, frmAssets,
                                 frmFindEmployee, frmShowMemo);
        tearDown();
    }

    void init() { startCase({}); }
    void cleanup() { endCase(); }

    void complaint()
    {
        seed({"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3"}, "COMPLAINT_ID", 1,
             {"ComplaintDate", "OFFICIALDATE"},
             {"ComplainantNotification", "Satisfactory", "RootCause"});
        Probe<TfrmUpdComplaint> editor;
        compare<Probe<TfrmUpdComplaint>, TComplaintRecord>(
            editor, 1, "Complaint",
            [] {
                TComplaintRecord r;
                ComplaintRecord::LoadMain(1, r);
                ComplaintRecord::LoadParts(1, r);
                return r;
            },
            ComplaintRecord::SaveStatements,
            [](const TComplaintRecord &r, TSaveContext &c) {
                c.Codes = {r.LOCATIONID, r.LocationID2, r.ProblemDescription,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // Never kept by the editor.
            {"M_COMPLAINT.DateAppointed"});
    }

    void auditFinding()
    {
        seed({"M_AUDIT", "M_AUDIT2"}, "AUDIT_ID", 1, {"ActionDate", "ApprovalDate"},
             {"Approved", "RootCause"});
        Probe<TfrmUpdAudit> editor;
        compare<Probe<TfrmUpdAudit>, TAuditRecord>(
            editor, 1, "Audit Finding",
            [] {
                TAuditRecord r;
                AuditRecord::LoadMain(1, r);
                AuditRecord::LoadParts(1, r);
                return r;
            },
            AuditRecord::SaveStatements,
            [](const TAuditRecord &r, TSaveContext &c) {
                c.Codes = {r.LOCATIONID, r.LocationID2, r.PROBLEMDESCRIPTION,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // The second comments column is never kept.
            {"M_AUDIT.ApprovalComments"});
    }

    void maintenanceJob()
    {
        seed({"M_RD_MAINT_1"}, "MAINT_ID", 1,
             {"MaintStartDate", "MaintEndDate", "OfficialDate", "PlannedEndDate"},
             {"WasWorkAccepted"});
        Probe<TfrmUpdMaint> editor;
        compare<Probe<TfrmUpdMaint>, TMaintRecord>(
            editor, 1, "Maintenance",
            [] {
                TMaintRecord r;
                MaintRecord::Load(1, r);
                return r;
            },
            MaintRecord::SaveStatements,
            [](const TMaintRecord &r, TSaveContext &c) {
                c.Codes = {r.LocationID1, r.LocationID2, r.ProblemDescription1,
                           r.ProblemDescription2};
            },
            // The case number the list opened it under; a job has no parent.
            {"M_RD_MAINT_1.CaseNumber", "M_RD_MAINT_1.Parent_ID"});
    }

    void incident()
    {
        seed({"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5"},
             "INSIDENT_ID", 1,
             {"InvestigationDate", "SafetyDate", "OfficialDate", "PreventionWhen", "ActionWhen"},
             {"FirstAid", "ManPower", "PoliceReported", "RootCause", "WorkRelevant", "Workmans",
              "Directions", "Drunkenness", "PhysicalDefect", "ProtectiveEquipment",
              "ProtectiveFail", "Reckless"});
        sql("UPDATE M_INSIDENT1 SET ComplaintType=5 WHERE INSIDENT_ID=1");
        Probe<TfrmUpdInsident> editor;
        compare<Probe<TfrmUpdInsident>, TIncidentRecord>(
            editor, 1, "Disabling Injury",
            [] {
                TIncidentRecord r;
                IncidentRecord::LoadMain(1, r);
                IncidentRecord::LoadParts(1, r);
                return r;
            },
            IncidentRecord::SaveStatements,
            [](const TIncidentRecord &r, TSaveContext &c) {
                c.Codes = {r.LOCATIONID, r.LocationID2, r.ProblemDescription,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // The case number the list opened it under.
            {"M_INSIDENT1.CaseNo"});
    }

    void theftLoss()
    {
        seed({"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"}, "INSURANCE_ID", 1,
             {"FoundDate", "OfficialDate", "NegOfficialDate", "NoNegOfficialDate"},
             {"DiligentSearch", "OtherStaff", "RootCause", "SecurityResponsible"});
        Probe<TfrmUpdInsurance> editor;
        compare<Probe<TfrmUpdInsurance>, TTheftRecord>(
            editor, 1, "Theft / Loss",
            [] {
                TTheftRecord r;
                TheftRecord::LoadMain(1, r);
                TheftRecord::LoadInvestigation(1, r);
                TheftRecord::LoadParts(1, r);
                return r;
            },
            TheftRecord::SaveStatements,
            [](const TTheftRecord &r, TSaveContext &c) {
                c.Codes = {r.LOCATIONID, r.LocationID2, r.ProblemDescription,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // The assets' total; a loss type not among the items shows
            // nothing; the security measures are stored in both columns.
            {"M_INSURANCE1.RandValue", "M_INSURANCE1.TheftLoss",
             "M_INSURANCE2.SecurityMeasuresAtTime"});
    }
};

QTEST_MAIN(TestEditorPages)
#include "tst_editorpages.moc"
