/*
 * Turns fixed in-memory records into prepared reports and checks the texts they place on the page.
 * For each row, document_data() pairs an expected file name with a Preparer, a callable that
 * builds a record, fills a print form and returns its PreparedReport. document() runs that
 * callable, flattens the report with listing(), and then either writes the listing to the expected
 * file or compares the two line by line. initTestCase() has to succeed first, as it sets up the
 * database, the users and the GlobalParams values shared by the rows.
 */
#include "editors/audit_complaint_maint/PrnAuditMax1.h"
#include "editors/audit_complaint_maint/PrnComplaint.h"
#include "editors/audit_complaint_maint/PrnMaint.h"
#include "editors/audit_complaint_maint/PrnMaint_2.h"
#include "editors/incident/PrintAnnexure.h"
#include "editors/incident/PrintIncident.h"
#include "editors/incident/PrintTheft.h"
#include "platform/report/preparedreport.h"
#include "tests/support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <functional>

// Qt Test keeps column values as meta-type values, so std::function has to be declared as one
// before addColumn() and QFETCH can use it. The alias Preparer in the class names this same type
// and needs no declaration of its own.
Q_DECLARE_METATYPE(std::function<Platform::PreparedReport()>)

// Every event document prepared from a small fixed record, without an
// editor, and compared text by text with its expected file under
// expected/: each text of the prepared pages with its page and position.
// RENDAK_UPDATE_EXPECTED=1 writes the files anew from what is prepared.
class TestDocumentFiles : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    using Preparer = std::function<Platform::PreparedReport()>;

    // The shown texts every family prints alike.
    static void shown(TShownTexts &s, const QString &type)
    {
        // Only the type text varies between callers. The families pass their own shown-text types,
        // which bind to this base reference, and add their own fields after the call. All rows go
        // through here, so a changed text can alter any of the expected files.
        s.TypeText = type;
        s.Zone = "North Zone";
        s.Site = "Harbour Site";
        s.Location = "Store";
        s.LocationChild = "Shelf 2";
        s.Problem = "Packing";
        s.ProblemChild = "Torn bag";
        s.AttachmentDesc[0] = "Photo of shelf";
        s.AttachmentFile[0] = "shelf.jpg";
        s.AttachmentDesc[1] = "Statement";
        s.AttachmentFile[1] = "statement.pdf";
    }

    static void costs(TCostColumns &c)
    {
        // The four amounts and the four memos all differ, so a document that prints one in the
        // place of another gives a different listing.
        c.LabourCost = 250;
        c.MaterialCost = 75;
        c.DamageCost = 1200;
        c.InjuryCost = 40;
        c.LabourMemo = "Clerk, one day";
        c.MaterialMemo = "Tape";
        c.DamageMemo = "Shelf replaced";
        c.InjuryMemo = "Plasters";
    }

    // The page, position and text of every text of the pages, one per line,
    // top down and left to right; a text's own line breaks show as "\n".
    static QString listing(const Platform::PreparedReport &prepared)
    {
        QStringList lines;
        for (const Platform::PreparedPage &page : prepared.pages) {
            // Holds pointers into the report's own items, so the report must outlive the list,
            // which it does within this call. Items that are not text, and empty texts, are left
            // out, so a change to those alone does not show in the listing.
            QList<const Platform::DrawItem *> texts;
            for (const Platform::DrawItem &item : page.items)
                if (item.isText() && !item.text.isEmpty())
                    texts << &item;
            // Compares the same rounded values that are printed below, so a fraction of a unit
            // cannot reorder the lines: tops of 99.8 and 100.2 both count as 100, and the left
            // edge then decides. Texts whose rounded corners are equal keep the order in which the
            // page holds them, because the sort is stable.
            std::stable_sort(texts.begin(), texts.end(), [](const auto *a, const auto *b) {
                const QPointF p = a->rect.topLeft(), q = b->rect.topLeft();
                return qRound(p.y()) != qRound(q.y()) ? qRound(p.y()) < qRound(q.y())
                                                      : qRound(p.x()) < qRound(q.x());
            });
            // A text at 40.3, 99.8 on page 1 becomes "p1 40,100 North Zone". Line breaks are
            // escaped because document() compares by line, so each text must fill exactly one. The
            // text is inserted last, so a "%1" inside it is not taken for a placeholder.
            for (const Platform::DrawItem *item : texts)
                lines << QString("p%1 %2,%3 %4")
                             .arg(page.number)
                             .arg(qRound(item->rect.left()))
                             .arg(qRound(item->rect.top()))
                             .arg(QString(item->text).replace('\n', "\\n"));
        }
        // The closing line break means that splitting the listing gives one empty last entry. A
        // report without texts gives a single line break.
        return lines.join('\n') + '\n';
    }

    // The form is a local that is gone on return, so the report handed back must not depend on it
    // when listing() reads it later. The other preparers follow the same pattern.
    static Platform::PreparedReport complaint()
    {
        TComplaintRecord r;
        r.ComplainantName = "Ann";
        r.ComplainantSurname = "Botha";
        r.ComplainantTitle = "Ms";
        r.ComplainantTel = "011 555";
        r.ComplainenCell = "082 555";
        r.ComplainantOccupation = "Buyer";
        r.StaffNumber = "S77";
        r.CompanyName = "Acme Buyers";
        r.ComplainentEmail = "ann@example.org";
        r.TakenBy = "Desk 1";
        r.InsidentInvestigator = "INV1";
        r.DateOfIncident = "2024/03/01";
        r.TimeOfIncident = "09:15";
        r.ProblemFreeText = "Bag torn on delivery";
        r.Analysis = "Pallet wrap too thin";
        r.OFFICIALCOMMENTS = "Agreed";
        r.Action = "Thicker wrap";
        r.Prevention = "Replace bag";
        r.Comments = "Customer informed";
        r.TimeLine.CloseDate = "2024/03/09";
        costs(r.Costs);
        TComplaintShownTexts s;
        shown(s, "Customer Complaint");
        // The case number comes with the shown texts here, whereas the audit, maintenance,
        // incident and theft data carry it in the record.
        s.CaseNumber = "NTH01612";
        TfrmPrintComplaint document;
        document.Fill(ComplaintDocumentValues(r, s));
        return document.QuickRep1.prepare();
    }

    static Platform::PreparedReport audit()
    {
        TAuditRecord r;
        r.CaseNo = "NTH01900";
        r.Finding = "AF-17";
        r.AudFindingDate = "2024/03/01";
        r.Auditor = "External Certifiers";
        r.Qnumber = "4.2";
        r.Auditee = "INV1";
        r.AudType = "NC";
        r.FindingDescription = "Procedures out of date";
        r.ActionPerson = "ACT1";
        r.ActionDate = "2024/03/08";
        r.INVESINVES = "Binder not reviewed";
        r.INVESCOMMENTS = "Reviewed binder";
        r.INVESPREVENTIVE = "Yearly review";
        r.ApprovalDate = "2024/03/09";
        r.Approved = "Y";
        r.AprovalComments = "Accepted";
        costs(r.Costs);
        TAuditShownTexts s;
        shown(s, "Audit Finding");
        s.Standard = "Quality";
        s.Clause = "Documents";
        s.ApprovalPerson = "MGR1";
        s.CloseYesPendingCosts = true;
        TfrmPrintAuditMax1 document;
        document.Fill(AuditDocumentValues(r, s));
        return document.QuickRep1.prepare();
    }

    // Returns the values rather than a report, because two rows feed them to different forms: the
    // normal layout and the compressed one. A change here can alter both expected files.
    static TMaintDocumentValues maint()
    {
        TMaintRecord r;
        r.CaseNumber = "NTH01700";
        r.DeptName = "Packing Hall";
        r.DeptCell = "083 555";
        r.TakenBy = "Desk 2";
        r.InsidentInvestigator = "INV1";
        r.MaintDate = "2024/03/02";
        r.MaintTime = "10:30";
        r.MaintDesc = "Conveyor belt slips";
        r.PreventiveAction = "Belt tensioned";
        r.OICComments = "Good work";
        r.InvestigatorComments = "Spare belt ordered";
        // Differs from the attachments set by shown(), so the listing tells which of the two
        // sources a document printed.
        r.OtherDesc[0] = "Belt photo";
        r.OtherFiles[0] = "belt.jpg";
        r.TimeLine.CloseDate = "2024/03/09";
        costs(r.Costs);
        TMaintShownTexts s;
        shown(s, "Maintenance");
        s.ItemId = "14";
        s.ItemPin = "PIN-14";
        s.ItemDesc = "Conveyor 3";
        // Two entries, so that a layout which repeats or drops a row of the list can be noticed.
        s.Artisans = {{"ART1", "Sipho Dube", "S12"}, {"ART2", "Lee Chan", "S13"}};
        return MaintDocumentValues(r, s);
    }

    // Used for the injury, damage and annexure rows, so a change here can alter three expected
    // files. The type is stored in the record and also ends the case number: 5 gives NTH01905 and
    // 7 gives NTH01907.
    static TIncidentRecord incidentRecord(int type)
    {
        TIncidentRecord r;
        r.ComplaintType = type;
        r.CaseNo = "NTH0190" + QString::number(type);
        r.ComplainantName = "Ann";
        r.ComplainantSurname = "Botha";
        r.ComplainantTitle = "Ms";
        r.ComplainantOccupation = "Packer";
        r.StaffNumber = "S77";
        r.DateAppointed = "2019/06/01";
        r.ComplainantTel = "011 555";
        r.ComplainentCell = "082 555";
        r.ComplainentEmail = "ann@example.org";
        r.TakenBy = "Desk 1";
        r.Investigator = "INV1";
        r.DateOfIncident = "2024/03/01";
        r.TimeOfIncident = "09:15";
        r.PartOfBodyAffected = "Hand";
        r.EffectOnPerson = "Sprains";
        r.HospitalTreatment = "City Clinic";
        r.Doctor = "Dr Naidoo";
        r.FirstAid = "Y";
        r.WorkRelevant = "N";
        r.SupervisorReported = "Piet";
        r.SupervisorDate = "2024/03/01";
        r.SupervisorTime = "09:40";
        r.SupervisorTel = "011 556";
        r.PersonsInvolved = 2;
        r.Eyewitness = "Joe";
        r.EyeWitnessStaff = "S78";
        r.InjurySustained = "Y";
        r.DateCeasedWork = "2024/03/01";
        r.TimeCeasedWork = "10:00";
        r.ManPower = "Y";
        r.Workmans = "N";
        r.PoliceReported = "Y";
        r.PoliceStation = "Central";
        r.PoliceRefNo = "R77";
        r.Experience = "Two years";
        r.Description = "Hand caught in roller";
        r.SafetyRemarks = "Guard missing";
        r.PropertyText = "Roller bent";
        r.EstimatedLoss = 900;
        r.IncidentReportedBy = "Piet";
        r.IncidentReportedDate = "2024/03/02";
        r.PersonInControlItem = "Sam";
        r.WhereToInspect = "Workshop";
        r.Analysis1 = "No guard";
        r.Analysis2 = "Guard removed for cleaning";
        r.Prevention = "Interlock";
        r.PreventionWhen = "2024/03/20";
        r.PreventionWhom = "Eng Team";
        r.ActionTaken = "Guard refitted";
        r.ActionWhen = "2024/03/05";
        r.ActionWhom = "Fitter";
        r.Reckless = "N";
        r.Directions = "Y";
        r.ProtectiveEquipment = "Y";
        r.Drunkenness = "N";
        r.ProtectiveFail = "Y";
        r.ProtectiveFailExplanation = "Gloves off";
        r.PhysicalDefect = "N";
        r.DisablementPeriod = "1 week";
        r.InvestigationDate = "2024/03/04";
        r.SafetyDate = "2024/03/06";
        r.OfficialDate = "2024/03/07";
        r.OfficialComments = "Keep guards on";
        r.TimeLine.CloseDate = "2024/03/09";
        costs(r.Costs);
        return r;
    }

    static TIncidentShownTexts incidentShown(const QString &type)
    {
        TIncidentShownTexts s;
        shown(s, type);
        s.Official = "OIC1";
        // Given as ready-made lines that are not derived from the record's Description, which
        // reads "Hand caught in roller". The last two lines occur only here, so if they appear in
        // a listing they came from the shown texts.
        s.DescriptionLines = QStringList{"Hand caught", "in roller", "at line 3", "after lunch"};
        s.CausesLines = QStringList{"No guard"};
        s.PreventionLines = QStringList{"Interlock"};
        s.OfficialCommentsLines = QStringList{"Keep guards on"};
        s.RemarksLines = QStringList{"Guard missing"};
        return s;
    }

    // The number and its text are passed on separately and nothing here checks that they agree, so
    // the caller has to keep them matched, as in 5 with "Disabling Injury".
    static Platform::PreparedReport incident(int type, const QString &typeText)
    {
        TfrmPrintInsident1 document;
        document.Fill(incidentRecord(type), incidentShown(typeText));
        return document.QuickRep1.prepare();
    }

    // Like the incident form, this one takes the record and the shown texts directly, without a
    // step that first merges them into document values.
    static Platform::PreparedReport theft()
    {
        TTheftRecord r;
        r.CaseNo = "NTH01790";
        r.ComplainantName = "Ann";
        r.ComplainantSurname = "Botha";
        r.ComplainantTitle = "Ms";
        r.ComplainantTel = "011 555";
        r.ComplainenCell = "082 555";
        r.ComplainantOccupation = "Clerk";
        r.StaffNumber = "S77";
        r.DateAppointed = "2019/06/01";
        r.ComplainentEmail = "ann@example.org";
        r.TakenBy = "Desk 1";
        r.Investigator = "INV1";
        r.DateOfIncident = "2024/03/01";
        r.TimeOfIncident = "22:10";
        r.PoliceStation = "Central";
        r.PoliceBy = "Sgt Mokoena";
        r.CMCDate = "2024/03/02";
        r.CMCTime = "08:00";
        r.CMCStaffNo = "C12";
        r.PoliceMAS = "MAS 33/3/2024";
        r.OtherStaff = "Y";
        r.SecurityResponsible = "N";
        r.SecurityFirm = "Guardall";
        r.RESPONSIBLEEMPLOYEE = "Bob";
        r.RESPONSIBLESTAFF = "S80";
        r.RESPONSIBLEDESIGNATION = "Storeman";
        r.DiligentSearch = "Y";
        r.Details = "Two drills gone";
        r.MethodOfMarkings = "Engraved";
        r.SecurityMeasuresAtTime = "Locked cage";
        r.Reasons = "Lock cut";
        r.RandValue = 3400;
        r.InvestigationResults = "Outside job";
        r.InvestigationMeasures = "New lock";
        r.OfficialInCharge = "OIC1";
        r.OfficialDate = "2024/03/05";
        r.OfficialComments = "Claim insurance";
        r.NegNameID = "MGR1";
        r.NegTradeUnion = "Union A";
        r.NegName = "Rep";
        r.NegStaffNo = "S90";
        r.NegOfficialDate = "2024/03/06";
        r.NegDetails = "No negligence";
        r.NoNegNameID = "DIR1";
        r.NoNegOfficialDate = "2024/03/07";
        r.NoNegOfficialComments = "Agreed";
        r.TimeLine.CloseDate = "2024/03/09";
        costs(r.Costs);
        TTheftShownTexts s;
        shown(s, "Theft / Loss");
        s.AddressLines = QStringList{"1 Main Rd", "Town"};
        s.Assets = {{"1", "2", "Drill", "SN1", "Bosch", "Store", "1700"}};
        TfrmPrintTheft1 document;
        document.Fill(r, s);
        return document.QuickRep1.prepare();
    }

    // Uses the same data as the injury row but a different form and fill method, so a difference
    // in this row alone points to the annexure form and not to the record.
    static Platform::PreparedReport annexure()
    {
        TfrmPrintAnnexure form;
        form.FillAnnexure2(incidentRecord(5), incidentShown("Disabling Injury"));
        return form.QuickRep1.prepare();
    }

private Q_SLOTS:
    void initTestCase()
    {
        db = std::make_unique<TestSupport::FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        addUsers({"ACT1"}, false, "Mokoena", "Thabo");
        addUsers({"MGR1"}, true, "Dlamini", "Lerato");
        // setUp() reports a problem as text and success as an empty string. A failure here makes
        // Qt Test skip the rows.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // Set after setUp(), so nothing it does can replace these values, and the prepared texts
        // do not vary with the company details.
        GlobalParams->Company = QStringLiteral("Acme Works");
        GlobalParams->PrevCorr = QStringLiteral("");
    }

    void cleanupTestCase() { tearDown(); }

    // Qt Test runs this before each row and cleanup() after it, also when the row fails, so
    // startCase() and endCase() stay paired.
    void init() { startCase({}); }

    void cleanup() { endCase(); }

    // The preparers are only stored here and run later, one per row, inside document(). File names
    // must be unique, since an update run would otherwise let one row overwrite the listing of
    // another.
    void document_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<Preparer>("prepare");
        // The explicit Preparer matters: the type of a streamed value must match its column, and a
        // bare function or lambda would have a type of its own.
        QTest::newRow("complaint") << "complaint.txt" << Preparer(complaint);
        QTest::newRow("audit finding") << "audit.txt" << Preparer(audit);
        QTest::newRow("maintenance job") << "maintenance.txt" << Preparer([] {
            TfrmPrintMaint form;
            form.PrintMaintBand(maint());
            return form.QuickRep1.prepare();
        });
        QTest::newRow("maintenance job, compressed")
            << "maintenance_compressed.txt" << Preparer([] {
                   TfrmPrintMaint2 form;
                   form.PrintMaintCompressedBand(maint());
                   return form.QuickRep1.prepare();
               });
        QTest::newRow("incident, injury")
            << "incident_injury.txt" << Preparer([] { return incident(5, "Disabling Injury"); });
        QTest::newRow("incident, damage")
            << "incident_damage.txt" << Preparer([] { return incident(7, "Damage"); });
        QTest::newRow("theft/loss") << "theft.txt" << Preparer(theft);
        QTest::newRow("annexure 2") << "annexure.txt" << Preparer(annexure);
    }

    void document()
    {
        QFETCH(QString, file);
        QFETCH(Preparer, prepare);
        const Platform::PreparedReport prepared = prepare();
        // Checked before the update branch, so a report that failed to prepare is never written
        // out as the expected result.
        QVERIFY2(prepared.errorString.isEmpty(), qPrintable(prepared.errorString));
        const QString actual = listing(prepared);
        const QString path = QDir(RENDAK_EXPECTED_DIR).filePath(file);
        // An unset or non-numeric variable reads as 0, so a normal run compares. In an update run
        // the row ends after writing, without comparing anything.
        if (qEnvironmentVariableIntValue("RENDAK_UPDATE_EXPECTED") == 1) {
            QFile out(path);
            // Truncating keeps the tail of a longer earlier listing from surviving behind a
            // shorter new one.
            QVERIFY2(out.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
            out.write(actual.toUtf8());
            qInfo("written %s", qPrintable(path));
            return;
        }
        QFile in(path);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable("no expected file " + path));
        // Read in binary mode and as UTF-8, just as it was written, so an expected file saved with
        // "\r\n" line ends would differ from the listing.
        const QStringList expected = QString::fromUtf8(in.readAll()).split('\n');
        const QStringList got = actual.split('\n');
        for (int i = 0; i < qMax(expected.size(), got.size()); ++i)
            if (expected.value(i, "<end>") != got.value(i, "<end>"))
                QFAIL(qPrintable(QString("%1 line %2\n  expected: %3\n  prepared: %4")
                                     .arg(file)
                                     .arg(i + 1)
                                     .arg(expected.value(i, "<end>"), got.value(i, "<end>"))));
    }
};

// Provides main() with the application object the forms need. The class is defined in a source
// file and uses Q_OBJECT, so its generated moc code has to be included after it.
QTEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
