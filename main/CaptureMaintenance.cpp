// The maintenance job capture: the job in M_RD_MAINT_1 and, when an item was
// chosen, the item of the job in M_ITEM_MAINT.

#include "services/CaptureProtocol.h"

#include "forms/base/PrintCoverPage.h"
#include "main/CaptureHelpers.h"
#include "main/CapturePages.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "services/Commontrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVariantList>
#include <functional>

namespace {

// Checks the maintenance page and stores one job. Refusals come first, while nothing has been
// written; then RunCapture runs a body that inserts the M_RD_MAINT_1 row, notes the event for the
// success message, fills in the file columns, links the chosen item if there is one, and adds the
// description and the audit entry. The insert has to come first because the later updates find the
// row by its id. Captured is emitted only after RunCapture reports success.
bool SaveMaintenanceJob(TCapturePages *pages)
{
    auto edit = [pages](const char *name) { return pages->Control<QLineEdit>(name); };
    auto label = [pages](const char *name) { return pages->Control<QLabel>(name)->text(); };

    // One stamp supplies the ratings, IsDel and the capture date and time, so they all belong to
    // the same moment.
    const TCaptureStamp stamp =
        CaptureStamp(pages->Control<QComboBox>("ComboMaintRating")->currentText());

    if (edit("EditMaintName")->text().isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Department Name."),
                              edit("EditMaintName"));
    // The finder writes zone, site and investigator together, so testing the last of them covers
    // the choice as a whole.
    if (label("LabelMaintInvestigator").isEmpty())
        return CaptureRefused(QStringLiteral("Please select the Site / Region."));
    // Unlike some incident kinds, a job has no exception here: an empty time is refused just as a
    // partly typed one is.
    if (!EventTimeWhole(edit("EditComMaintTime")))
        return CaptureRefused(QStringLiteral("Please fill in the Event Time."),
                              edit("EditComMaintTime"));

    const QString siteLabel = label("LabelMaintSite");
    const QString zoneCode = CodeOfLabel(label("LabelMaintRegion"));
    const QString siteCode = CodeOfLabel(siteLabel);
    const QString scheduler = label("LabelMaintInvestigator");
    const QString itemLabel = label("LabelItemID");
    const QString details = pages->Control<QTextEdit>("MemoMaintProblem")->toPlainText();
    const bool withFiles = pages->Control<QCheckBox>("CheckMaintAdd")->isChecked();
    // Goes into both ProblemDescription columns of the job row. The text the user typed is in
    // details and is stored in MaintDesc by a separate update.
    const QString empty(QLatin1String(""));

    QString caseNumber;
    if (!RunCapture(
            QStringLiteral("maintenance"),
            [&] {
                // The id comes before the insert because the row contains the case number, which
                // is built from the site label and this id.
                TNewEventId newId;
                const int id = newId.Id();
                caseNumber = MakeCaseNumber(siteLabel, id);
                // The 19 values stand in the order of the column list in the insert below. The
                // choice in ComboMaintInEx lands in the MaintType column, so follow the positions
                // and not the names when changing either list.
                const QVariantList job{
                    id,
                    QStringLiteral("CAPTURED"),
                    pages->Control<QComboBox>("ComboMaintInEx")->currentText(),
                    stamp.Rating1,
                    stamp.Rating2,
                    edit("EditMaintName")->text(),
                    edit("EditMaintCell")->text(),
                    edit("EditMaintTakenBy")->text(),
                    zoneCode,
                    siteCode,
                    scheduler,
                    DateToText(pages->Control<QDateEdit>("EditMaintDate")->date()),
                    EventTimeText(edit("EditComMaintTime")),
                    empty,
                    empty,
                    stamp.CaptureDate,
                    stamp.CaptureTime,
                    stamp.IsDel,
                    caseNumber};
                // Each step runs under its own error text, so a failure can be told apart by the
                // step it came from.
                CaptureStep(QStringLiteral("Error on M_MAINT"), [&] {
                    RunCaptureStatement(
                        QStringLiteral(
                            "INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, MaintType, Rating1, "
                            "Rating2, "
                            "DeptName, DeptCell, TakenBy, Region, Site, InsidentInvestigator, "
                            "MaintDate, "
                            "MaintTime, ProblemDescription1, ProblemDescription2, CaptureDate, "
                            "CaptureTime, IsDel, CaseNumber) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        job);
                });
                // Released only after the job row is in; everything below uses the copy in id.
                newId.Release();
                TCapturedEvent event;
                event.Id = id;
                event.CaseNumber = caseNumber;
                event.ZoneCode = zoneCode;
                event.SiteCode = siteCode;
                event.Investigator = scheduler;
                event.SuccessText =
                    QStringLiteral("Maintenance Successfully logged. Case Number is: ");
                event.WithFiles = withFiles;
                // The file columns are part of the job's own row, so the slot is M_RD_MAINT_1
                // itself, found by MAINT_ID. Incidents use a separate table for this.
                event.SlotTable = QStringLiteral("M_RD_MAINT_1");
                event.SlotKey = QStringLiteral("MAINT_ID");
                NoteCapturedEvent(event);

                // The file names go in once the job is stored and the user has
                // chosen them.
                const TAttachedFiles files;
                // Binds 21 values: ten names, ten descriptions and then the id, which comes last
                // because the WHERE clause ends the statement. Fewer than ten entries in either
                // list would shift the id to a wrong position.
                CaptureStep(QStringLiteral("Error on M_RD_MAINT_1"), [&] {
                    QVariantList values;
                    for (const QString &name : files.Files)
                        values << name;
                    for (const QString &text : files.Descriptions)
                        values << text;
                    values << id;
                    RunCaptureStatement(
                        QStringLiteral(
                            "UPDATE M_RD_MAINT_1 SET OTHERFILES1 = ?, OTHERFILES2 = ?, OTHERFILES3 "
                            "= "
                            "?, "
                            "OTHERFILES4 = ?, OTHERFILES5 = ?, OTHERFILES6 = ?, OTHERFILES7 = ?, "
                            "OTHERFILES8 = ?, OTHERFILES9 = ?, OTHERFILES10 = ?, OTHERDESC1 = ?, "
                            "OTHERDESC2 = ?, OTHERDESC3 = ?, OTHERDESC4 = ?, OTHERDESC5 = ?, "
                            "OTHERDESC6 = ?, OTHERDESC7 = ?, OTHERDESC8 = ?, OTHERDESC9 = ?, "
                            "OTHERDESC10 = ? WHERE MAINT_ID = ?"),
                        values);
                });

                // The item is optional: with an empty label the job is stored without a row in
                // M_ITEM_MAINT.
                if (!itemLabel.isEmpty()) {
                    CaptureStep(QStringLiteral("Error on M_RD_MAINT_1"), [&] {
                        bool number = false;
                        // Blanks around the number are dropped, so " 17 " gives 17. A label such
                        // as "17a" sets number to false, and the throw leaves the body before the
                        // link, the description and the audit entry are written.
                        const int itemId = itemLabel.trimmed().toInt(&number);
                        if (!number)
                            throw Platform::Error(itemLabel +
                                                  QStringLiteral(" is not an item ID."));
                        RunCaptureStatement(
                            QStringLiteral(
                                "INSERT INTO M_ITEM_MAINT (ITEMID, MAINT_ID) VALUES (?, ?)"),
                            {itemId, id});
                    });
                }

                // The shared query is closed before its statement is replaced. The text is
                // parameter 1 and the id parameter 2, matching their order in the statement.
                CaptureStep(QStringLiteral("Error on M_CompM_MAINT UPDATE"), [&] {
                    TKAVIQuery &q = CaptureQuery();
                    q.CloseQuery();
                    q.SetSQLText(
                        QStringLiteral("UPDATE M_RD_MAINT_1 SET MaintDesc = ? WHERE MAINT_ID = ?"));
                    q.PrepareParams();
                    q.BindText(1, details);
                    q.BindInteger(2, id);
                    q.Execute();
                    q.CloseQuery();
                });

                // Written through the capture's own query, so the audit entry is part of the same
                // unit as the job.
                CaptureStep(QStringLiteral("Error on Inserting Audit"), [&] {
                    WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("mn"),
                                     QStringLiteral("Maintenance Added"),
                                     QStringLiteral("ID: ") + QString::number(id), &CaptureQuery());
                });
            },
            CapturePageInputs(pages, {QStringLiteral("TabMaintenance")},
                              QStringLiteral("CheckMaintAdd"))))
        return false;
    // Comes after RunCapture has returned true; a refused or failed job never gets here, so the
    // input stays on the page for another try.
    Q_EMIT pages->Captured();
    return true;
}

} // namespace

void InstallMaintenanceCapture(TCapturePages *pages)
{
    QObject::connect(
        pages->Control<QPushButton>("MaintAddButton"), &QPushButton::clicked, pages, [pages] {
            // The guard sits inside RunAddPress, so an error in the save is dealt with before
            // control returns to the code that tracks the press.
            RunAddPress([pages] { Platform::guarded([pages] { SaveMaintenanceJob(pages); }); });
        });
}
