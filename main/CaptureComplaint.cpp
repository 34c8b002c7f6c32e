/*
 * Stores a complaint in M_COMPLAINT, M_COMPLAINT2 and M_COMPLAINT3 and writes to the supplier when
 * the complaint came from one. A press of an Add button reads the pages into a draft, validates it
 * and runs the three writing steps inside one RunCapture; SaveComplaint runs the same steps for a
 * draft that did not come from the screen. The main row must come first, because it yields the id
 * the other steps use and notes the captured event that the screen then completes. The supplier's
 * mail is only attached to that event here, not sent during the capture.
 */
#include "main/CaptureComplaint.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "forms/base/PrintCoverPage.h"
#include "main/CaptureHelpers.h"
#include "main/CapturePages.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/SendEmail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>

// Copies the controls into a plain draft in one go, so the writing steps do not touch the screen
// and a repeated capture stores the same values. Nothing is checked here; that is left to
// ValidateComplaint.
TComplaintDraft ReadComplaintPages(const TCapturePages *pages)
{
    auto text = [pages](const char *name) { return pages->Control<QLineEdit>(name)->text(); };
    auto combo = [pages](const char *name) {
        return pages->Control<QComboBox>(name)->currentText();
    };
    auto date = [pages](const char *name) {
        // QDateEdit derives from QDateTimeEdit, so this lookup suits either kind of control; only
        // the date part is used.
        return DateToText(pages->Control<QDateTimeEdit>(name)->date());
    };
    auto ticked = [pages](const char *name) {
        return EventFlag(pages->Control<QCheckBox>(name)->isChecked());
    };

    TComplaintDraft d;
    // This letter also decides whether ValidateComplaint insists on a company name.
    d.InEx = pages->Control<QRadioButton>("RadioInternal")->isChecked() ? QStringLiteral("I")
                                                                        : QStringLiteral("E");
    d.CompOther = combo("ComboInEx");
    d.Name = text("EditComName");
    d.Surname = text("EditComSurname");
    d.Title = text("EditComTitle");
    d.Occupation = text("EditComOccupation");
    d.StaffNumber = text("EditComStaffNumber");
    d.Station = text("EditComStation");
    d.TakenBy = text("EditComTakenBy");
    d.Tel = text("EditComTel");
    d.Cell = text("EditComCell");
    d.Email = text("EditComEmail");
    d.Company = text("EditComCompany");
    d.RegionCode = CodeOfLabel(pages->Control<QLabel>("LabelComRegion")->text());
    // Kept whole as well as cut to its code: the row stores the code, while the case number is
    // made from the label.
    d.SiteLabel = pages->Control<QLabel>("LabelComSite")->text();
    d.SiteCode = CodeOfLabel(d.SiteLabel);
    d.Investigator = pages->Control<QLabel>("LabelComInvestigator")->text();
    d.DateOfIncident = date("EditComInsidentDate");
    // Taken over as it stands, even if incomplete; ValidateComplaint refuses it later through
    // EventTimeWhole.
    d.TimeOfIncident = EventTimeText(pages->Control<QLineEdit>("EditComInsidentTime"));
    d.Details = pages->Control<QTextEdit>("MemoComProblem")->toPlainText();
    d.Address = pages->Control<QPlainTextEdit>("MemoComAddress")->toPlainText();

    d.Location = combo("cbLocation");
    d.ProductType = combo("cbProductType");
    d.ProductCode = combo("cbProductCode");
    d.ComplaintClass = combo("cbComplaintClass");
    d.ClaimDocNo = text("EditClaimDocNo");
    d.BoxSerialNumber = text("EditBoxSerialNumber");
    d.BatchNumber = text("EditBatchNumber");
    d.InvoiceNo = text("EditInvoiceNo");
    d.ProductQuantityKG = text("EditProductQuantityKG");
    d.CreditNote = text("EditCreditNote");
    d.ExpiryDate = date("DTExpiryDate");
    d.ProductionDate = date("DTProductionDate");
    d.DateOfDelivery = date("DTDateOfDelivery");
    d.ComplaintJustified = ticked("cbComplaintJustified");
    d.CreditGranted = ticked("cbCreditGranted");
    d.Recall = ticked("cbRecall");
    return d;
}

// Stops at the first thing missing, so the user gets one message at a time. The values come from
// the draft, and pages serves only to find the field to go to.
bool ValidateComplaint(const TComplaintDraft &d, TCapturePages *pages)
{
    auto field = [pages](const char *name) { return pages->Control<QWidget>(name); };
    // Only a supplier needs an address, because MailSupplier writes to it after the complaint is
    // stored.
    if (d.Email.isEmpty() && d.CompOther == QLatin1String("Supplier"))
        return CaptureRefused(QStringLiteral("Please fill in the Complainant Email Address."),
                              field("EditComEmail"));
    if (d.Name.isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Complainant Name."),
                              field("EditComName"));
    if (d.Surname.isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Complainant Surname."),
                              field("EditComSurname"));
    if (d.Title.isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Complainant Title."),
                              field("EditComTitle"));
    // An internal complaint may leave the company empty.
    if (d.InEx == QLatin1String("E") && d.Company.isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Company Name."),
                              field("EditComCompany"));
    // The investigator is read from a label, so there is nothing to type into; the page is brought
    // to the front instead.
    if (d.Investigator.isEmpty()) {
        // No field to focus: the site group is on the first page.
        pages->pgCapture->setCurrentWidget(field("TabComplaint"));
        return CaptureRefused(QStringLiteral("Please select the Site / Region."));
    }
    if (!EventTimeWhole(d.TimeOfIncident))
        return CaptureRefused(QStringLiteral("Please fill in the Event Time."),
                              field("EditComInsidentTime"));
    return true;
}

// Returns the new id and hands the case number back through caseNumber. Has to run inside
// RunCapture, and before the other two writing steps, which need the id.
int InsertComplaintMainRow(const TComplaintDraft &d, const TCaptureStamp &stamp,
                           QString &caseNumber)
{
    // Drawn after the validation, inside the capture's transaction.
    TNewEventId newId;
    const int id = newId.Id();
    caseNumber = MakeCaseNumber(d.SiteLabel, id);
    // The 31 names and 31 values below are matched by position. The count of 29 at the end stops a
    // child's row after Rating2, so the part pair must remain last in both lists.
    CaptureStep(QStringLiteral("Error on M_Complaint"), [&] {
        // A child complaint has no part pair.
        RunCaptureInsert(
            QStringLiteral("M_COMPLAINT"),
            QStringLiteral(
                "COMPLAINT_ID, InEx, Status, CaseNo, ComplainantName, ComplainantSurname, "
                "ComplainantTitle, ComplainantOccupation, StaffNumber, DateAppointed, Region, "
                "Site, DateOfIncident, TimeOfIncident, TakenBy, ComplainantTel, ComplainenCell, "
                "ComplainentEmail, ProblemDescription, InsidentInvestigator, ManHours, ManRate, "
                "MaterialCost, Station, CompanyName, CompOther, IsDel, Rating1, Rating2, "
                "PartNumber, PartDescription")
                .split(QStringLiteral(", ")),
            {id,
             d.InEx,
             QStringLiteral("CAPTURED"),
             caseNumber,
             d.Name,
             d.Surname,
             d.Title,
             d.Occupation,
             d.StaffNumber,
             QStringLiteral(""),
             d.RegionCode,
             d.SiteCode,
             d.DateOfIncident,
             d.TimeOfIncident,
             d.TakenBy,
             d.Tel,
             d.Cell,
             d.Email,
             QStringLiteral(""),
             d.Investigator,
             0,
             0,
             0,
             d.Station,
             d.Company,
             d.CompOther,
             stamp.IsDel,
             stamp.Rating1,
             stamp.Rating2,
             d.PartNumber,
             d.PartDescription},
            29);
    });
    // Not reached if the insert throws, so an id whose row was not written is never released.
    newId.Release();
    // Looked for by the next Add if its outcome is not known; the screen
    // adds its box, its files and its notices.
    TCapturedEvent event;
    event.Id = id;
    event.CaseNumber = caseNumber;
    event.ZoneCode = d.RegionCode;
    event.SiteCode = d.SiteCode;
    event.Investigator = d.Investigator;
    // The file names of a complaint are in M_COMPLAINT2, whose row WriteComplaintParts adds later
    // in the same capture under the same id.
    event.SlotTable = QStringLiteral("M_COMPLAINT2");
    event.SlotKey = QStringLiteral("COMPLAINT_ID");
    // SaveComplaintPages fetches this event through LastCapturedEvent straight after this method
    // returns, so it must have been noted by then.
    NoteCapturedEvent(event);
    return id;
}

// Fills in the two free texts by an UPDATE, which needs the row from InsertComplaintMainRow, and
// then writes the audit trail entry.
void WriteComplaintTexts(int id, const TComplaintDraft &d)
{
    CaptureStep(QStringLiteral("Error on M_Complaint UPDATE"), [&] {
        TKAVIQuery &q = CaptureQuery();
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("UPDATE M_COMPLAINT SET ProblemFreeText = ?, "
                                    "ComplainantAddress = ? WHERE COMPLAINT_ID = ?"));
        q.PrepareParams();
        q.BindText(1, d.Details);
        q.BindText(2, d.Address);
        q.BindInteger(3, id);
        q.Execute();
        // Closed here because the audit entry in the next step goes through the same query.
        q.CloseQuery();
    });

    CaptureStep(QStringLiteral("Error on Inserting Audit"), [&] {
        // The action text passes through SpawnAuditAction, so a complaint captured as a child
        // event can be worded differently in the trail.
        WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("mn"),
                         SpawnAuditAction(QStringLiteral("Complaint Added")),
                         QStringLiteral("ID: ") + QString::number(id), &CaptureQuery());
    });
}

// Adds the M_COMPLAINT2 and M_COMPLAINT3 rows and, except for a child event, makes sure the part
// pair is listed in M_COMPLAINT_PARTS.
void WriteComplaintParts(int id, const TComplaintDraft &d, const TCaptureStamp &stamp,
                         const TAttachedFiles &files)
{
    CaptureStep(QStringLiteral("Error on M_Complaint2"), [&] {
        QString columns = QStringLiteral("COMPLAINT_ID");
        QVariantList values{id};
        // Always fills ten file slots: with three files, OTHERFILES1 to OTHERFILES3 get names and
        // the rest empty texts, and an eleventh file would be left out. The names go in before the
        // descriptions, so columns and values grow in the same order.
        for (int i = 1; i <= 10; ++i) {
            columns += QStringLiteral(", OTHERFILES%1").arg(i);
            values << files.Files.value(i - 1, QStringLiteral(""));
        }
        for (int i = 1; i <= 10; ++i) {
            columns += QStringLiteral(", OTHERDESC%1").arg(i);
            values << files.Descriptions.value(i - 1, QStringLiteral(""));
        }
        // One marker for each value, 21 in all: the id, ten files and ten descriptions.
        QStringList marks(values.size(), QStringLiteral("?"));
        RunCaptureStatement(QStringLiteral("INSERT INTO M_COMPLAINT2 (") + columns +
                                QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) +
                                QLatin1Char(')'),
                            values);
    });

    // Nineteen columns matched by position with nineteen values. The count of 2 leaves a child
    // just COMPLAINT_ID and CaptureDate, so those two must stay in front.
    CaptureStep(QStringLiteral("Error on M_Complaint3"), [&] {
        // A child complaint gets its capture date only.
        RunCaptureInsert(
            QStringLiteral("M_COMPLAINT3"),
            QStringLiteral("COMPLAINT_ID, CaptureDate, CaptureTime, Location, ProductType, "
                           "ProductCode, ComplaintClass, ClaimDocNo, BoxSerialNumber, BatchNumber, "
                           "InvoiceNo, ExpiryDate, ProductionDate, ProductQuantityKG, "
                           "DateOfDelivery, ComplaintJustified, CreditGranted, CreditNote, Recall")
                .split(QStringLiteral(", ")),
            {id, stamp.CaptureDate, stamp.CaptureTime, d.Location, d.ProductType, d.ProductCode,
             d.ComplaintClass, d.ClaimDocNo, d.BoxSerialNumber, d.BatchNumber, d.InvoiceNo,
             d.ExpiryDate, d.ProductionDate, d.ProductQuantityKG, d.DateOfDelivery,
             d.ComplaintJustified, d.CreditGranted, d.CreditNote, d.Recall},
            2);
    });
    // A child's main row is stored without a part pair, so there is none to list.
    if (SpawnActive())
        return;

    // One row per distinct part pair. The table's unique key keeps two
    // workstations from both adding the same pair: the second capture is
    // aborted and run again, and then finds the pair.
    TKAVIQuery &q = CaptureQuery();
    q.CloseQuery();
    q.SetSQLText(QStringLiteral(
        "Select * from M_COMPLAINT_PARTS WHERE PartNumber = ? AND PartDescription = ?"));
    q.PrepareParams();
    q.BindString(1, d.PartNumber);
    q.BindString(2, d.PartDescription);
    q.Execute();
    // Only whether a row exists matters; the result is read before the query is closed and used
    // again for the insert.
    const bool known = q.Fetch();
    q.CloseQuery();
    if (!known)
        RunCaptureStatement(
            QStringLiteral(
                "INSERT INTO M_COMPLAINT_PARTS (PartNumber, PartDescription) VALUES(?,?) "),
            {d.PartNumber, d.PartDescription});
}

// Stores a finished draft without any screen: nothing is validated, all file slots stay empty, no
// supplier mail is attached and Captured is not emitted. Returns the new id, or 0 when the
// complaint was not stored.
int SaveComplaint(const TComplaintDraft &draft, const TCaptureStamp &stamp)
{
    int id = 0;
    const bool saved = RunCapture(QStringLiteral("complaint"), [&] {
        QString caseNumber;
        id = InsertComplaintMainRow(draft, stamp, caseNumber);
        WriteComplaintTexts(id, draft);
        WriteComplaintParts(id, draft, stamp, TAttachedFiles());
    });
    // The id alone proves nothing, since it may have been set by an attempt that failed
    // afterwards, so saved decides.
    return saved ? id : 0;
}

// Writes the supplier a letter with the complaint's details and headings to fill in, signed with
// the investigator's name. Works without a screen: pages may be null, and then only the copy in
// MemoEmail is left out.
void MailSupplier(const TComplaintDraft &d, const QString &caseNumber, TCapturePages *pages)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT EMAIL, NAME1, SURNAME FROM K_USER_V4 WHERE THEUSERID=? "));
    q.PrepareParams();
    q.BindString(1, d.Investigator);
    q.Execute();
    // Without a user record there is no name or address to put in the letter, so no mail is made
    // and no message is shown.
    if (!q.Fetch()) {
        q.CloseQuery();
        return;
    }
    // The columns are read out before the query is closed, as the row is gone after that.
    const QString email = q.ColumnString(1);
    const QString name = q.ColumnString(2) + QLatin1Char(' ') + q.ColumnString(3);
    q.CloseQuery();

    const QString blank = QStringLiteral(" ");
    // Without GlobalParams the company is empty and the sentence below ends in "system at .".
    const QString company = GlobalParams ? GlobalParams->Company : QString();
    QStringList lines{
        QStringLiteral("Good day"), blank,
        QStringLiteral("There was a Supplier complaint logged with the Rendak system at ") +
            company + QLatin1Char('.'),
        QStringLiteral("The details is as follows:")};
    // Splitting an empty text gives one empty entry, which would add a stray line, hence the
    // check.
    if (!d.Details.isEmpty())
        lines << d.Details.split(QLatin1Char('\n'));
    lines << blank
          << QStringLiteral("The investigator assigned for this case is: ") + name +
                 QStringLiteral(" - ") + email
          << blank << QStringLiteral("To assist, please fill out and return the following: ")
          << blank;
    // Each heading is followed by three blank lines for the supplier's answer.
    for (const char *heading : {"Supplier Investigation:", "Corrective action: ",
                                "Preventive action:", "Preventive action taken:"})
        lines << QLatin1String(heading) << blank << blank << blank;
    lines << QStringLiteral("Kind Regards") << name << blank;

    if (pages) {
        pages->Control<QPlainTextEdit>("MemoEmail")->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // The mail body ends each line, the last included, with a carriage return and line feed,
    // whereas the text shown on the page is joined with plain line feeds.
    QString body;
    for (const QString &line : std::as_const(lines))
        body += line + QStringLiteral("\r\n");
    // Whether it went is not looked at: a failed mail waits in the queue.
    frmKSendEmail->SendMail(name, email, d.Email,
                            QStringLiteral("Customer Complaint - Case: ") + caseNumber, body);
}

void ComplaintAddButtonClick(TCapturePages *pages)
{
    RunAddPress([pages] { Platform::guarded([pages] { SaveComplaintPages(pages); }); });
}

// Stores what is on the complaint pages. The draft is read and checked before RunCapture starts,
// so a refused page draws no id and writes nothing.
void SaveComplaintPages(TCapturePages *pages)
{
    const TCaptureStamp stamp =
        CaptureStamp(pages->Control<QComboBox>("ComboComRating")->currentText());
    const TComplaintDraft draft = ReadComplaintPages(pages);
    if (!ValidateComplaint(draft, pages))
        return;

    // Its attached files are asked for once the complaint is stored.
    const bool withFiles = pages->Control<QCheckBox>("CheckAdd1")->isChecked();
    // The notice further down keeps this pointer and may run after the pages are gone. It then
    // turns null, which MailSupplier accepts.
    const QPointer<TCapturePages> shown(pages);
    const bool saved = RunCapture(
        QStringLiteral("complaint"),
        [&] {
            QString caseNumber;
            const int id = InsertComplaintMainRow(draft, stamp, caseNumber);
            // Dereferenced without a check, which relies on InsertComplaintMainRow having just
            // noted the event.
            TCapturedEvent &event = *LastCapturedEvent();
            event.SuccessText = QStringLiteral("Complaint Successfully logged. Case Number is: ");
            event.WithFiles = withFiles;
            // The same test by which ValidateComplaint demanded an address, so the mail has one to
            // go to.
            if (draft.CompOther == QLatin1String("Supplier")) {
                // Draft and case number are captured by copy, because the notice outlives this
                // body and its local variables.
                event.MoreNotices = [draft, caseNumber, shown] {
                    MailSupplier(draft, caseNumber, shown.data());
                };
                event.MoreNoticesTo =
                    QStringLiteral("the supplier (") + draft.Email + QLatin1Char(')');
            }
            WriteComplaintTexts(id, draft);
            WriteComplaintParts(id, draft, stamp, TAttachedFiles());
        },
        CapturePageInputs(pages, {QStringLiteral("TabComplaint"), QStringLiteral("TabComplaint2")},
                          QStringLiteral("CheckAdd1")));
    // Nothing is told or mailed for a complaint that is not there; the
    // page keeps what was typed.
    if (!saved)
        return;
    // Emitted last and only for a stored complaint, after the capture is over.
    Q_EMIT pages->Captured();
}

// Both buttons run the same save. Calling this twice for the same pages would connect them twice
// and store two complaints at one press.
void InstallComplaintCapture(TCapturePages *pages)
{
    for (const char *name : {"ComplaintAddButton", "BitBtn19"})
        QObject::connect(pages->Control<QPushButton>(name), &QPushButton::clicked, pages,
                         [pages] { ComplaintAddButtonClick(pages); });
}
