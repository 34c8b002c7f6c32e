// The theft/loss capture: one row in each of M_INSURANCE1 to M_INSURANCE4.

#include "services/CaptureProtocol.h"

#include "forms/base/PrintCoverPage.h"
#include "main/CaptureHelpers.h"
#include "main/CapturePages.h"
#include "platform/core/guard.h"
#include "services/Commontrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVariantList>

namespace {

// The rows of one theft/loss, inside the capture's transaction.
void WriteTheftEvent(TCapturePages *pages, const TCaptureStamp &stamp, bool withFiles,
                     const QString &stolenLost, QString &caseNumber)
{
    // Gives back the control and not its text, because EventTimeText takes the line edit itself.
    // The other two helpers return text ready to be stored.
    auto edit = [pages](const char *name) { return pages->Control<QLineEdit>(name); };
    auto label = [pages](const char *name) { return pages->Control<QLabel>(name)->text(); };
    auto date = [pages](const char *name) {
        return DateToText(pages->Control<QDateEdit>(name)->date());
    };
    // Kept whole as well as reduced to its code: MakeCaseNumber needs the full label, the Site
    // column just the code.
    const QString siteLabel = label("LabelTheftSite");
    const QString zoneCode = CodeOfLabel(label("LabelTheftRegion"));
    const QString siteCode = CodeOfLabel(siteLabel);
    const QString investigator = label("LabelTheftInvestigator");

    // The id is obtained before the insert because the case number is built from it and stored in
    // the same row.
    TNewEventId newId;
    const int id = newId.Id();
    caseNumber = MakeCaseNumber(siteLabel, id);
    // Values are matched to columns by position, 29 of each. A new column needs its name, a
    // question mark and its value at the same place in all three lists.
    RunCaptureStatement(
        QStringLiteral(
            "INSERT INTO M_INSURANCE1 (INSURANCE_ID, InEx, Status, CaseNo, ComplainantName, "
            "ComplainantSurname, ComplainantTitle, ComplainantOccupation, StaffNumber, "
            "DateAppointed, Region, Site, Department, DateOfIncident, TimeOfIncident, TakenBy, "
            "ComplainantTel, ComplainenCell, ComplainentEmail, PoliceStation, PoliceBy, "
            "CMCStaffNo, CMCDate, CMCTime, PoliceMAS, TheftLoss, IsDel, Rating1, Rating2) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)"),
        {id,
         QStringLiteral("I"),
         QStringLiteral("CAPTURED"),
         caseNumber,
         edit("EditTheftName")->text(),
         edit("EditTheftSurname")->text(),
         edit("EditTheftTitle")->text(),
         edit("EditTheftOccupation")->text(),
         edit("EditTheftStaffNumber")->text(),
         date("EditTheftDateAppointed"),
         zoneCode,
         siteCode,
         edit("EditTheftDepartment")->text(),
         date("EditTheftDate"),
         EventTimeText(edit("EditTheftTime")),
         edit("EditTheftTakenBy")->text(),
         edit("EditTheftTel")->text(),
         edit("EditTheftCell")->text(),
         edit("EditTheftEmail")->text(),
         edit("EditTheftPoliceStation")->text(),
         edit("EditTheftPoliceBy")->text(),
         edit("EditTheftPoliceCMC")->text(),
         date("EditTheftPoliceDate"),
         EventTimeText(edit("EditTheftPoliceTime")),
         edit("EditTheftPoliceMAS")->text(),
         pages->Control<QComboBox>("ComboTheftLoss")->currentText(),
         stamp.IsDel,
         stamp.Rating1,
         stamp.Rating2});
    // Comes after the insert on purpose: if the insert throws, this line is not reached and newId
    // goes out of scope unreleased.
    newId.Release();
    // Describes the stored event for the steps that follow. SlotTable and SlotKey name the table
    // and key column for the attached files, the same ones the M_INSURANCE3 insert below uses. It
    // must be noted before TAttachedFiles is created.
    TCapturedEvent event;
    event.Id = id;
    event.CaseNumber = caseNumber;
    event.ZoneCode = zoneCode;
    event.SiteCode = siteCode;
    event.Investigator = investigator;
    event.SuccessText = QStringLiteral("Theft / Loss Successfully logged. Case Number is: ");
    event.WithFiles = withFiles;
    event.SlotTable = QStringLiteral("M_INSURANCE3");
    event.SlotKey = QStringLiteral("INSURANCE_ID");
    NoteCapturedEvent(event);

    // Handing over CaptureQuery() writes the audit entry through the capture's own query, and so
    // within its transaction.
    WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("mn"),
                     SpawnAuditAction(QStringLiteral("Theft/Loss Added")),
                     QStringLiteral("ID: ") + QString::number(id), &CaptureQuery());
    // The investigator is stored as the full label text, unlike zone and site, which are cut down
    // to their codes.
    RunCaptureStatement(
        QStringLiteral("INSERT INTO M_INSURANCE2 (INSURANCE_ID, INVESTIGATOR) VALUES (?, ?)"),
        {id, investigator});

    // The file names go in once the event is stored and the user has chosen them.
    const TAttachedFiles files;
    // The order must follow the column list: id, ten names, ten descriptions, 21 values in all.
    // The third name thus lands in position 4 and the third description in position 14. Both lists
    // must hold ten entries, with blanks for unused places, or the values no longer fit the
    // columns.
    QVariantList fileValues{id};
    for (const QString &name : files.Files)
        fileValues << name;
    for (const QString &description : files.Descriptions)
        fileValues << description;
    RunCaptureStatement(
        QStringLiteral(
            "INSERT INTO M_INSURANCE3 (INSURANCE_ID, OTHERFILES1, OTHERFILES2, "
            "OTHERFILES3, OTHERFILES4, OTHERFILES5, OTHERFILES6, OTHERFILES7, "
            "OTHERFILES8, OTHERFILES9, OTHERFILES10, OTHERDESC1, OTHERDESC2, OTHERDESC3, "
            "OTHERDESC4, OTHERDESC5, OTHERDESC6, OTHERDESC7, OTHERDESC8, OTHERDESC9, "
            "OTHERDESC10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?)"),
        fileValues);

    // Creates the row without the description. The UPDATE below finds it by its id, so this insert
    // has to come first.
    RunCaptureInsert(QStringLiteral("M_INSURANCE4"),
                     {QStringLiteral("INSURANCE_ID"), QStringLiteral("CaptureDate"),
                      QStringLiteral("CaptureTime")},
                     {id, stamp.CaptureDate, stamp.CaptureTime}, 2);
    // The query is shared with the statements above, so it is closed before it gets new text.
    TKAVIQuery &q = CaptureQuery();
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("UPDATE M_INSURANCE4 SET DescribeStolenLost = ? WHERE INSURANCE_ID = ?"));
    // Parameters are prepared before they are bound, and they count from 1: the text is 1, the id
    // 2.
    q.PrepareParams();
    q.BindText(1, stolenLost);
    q.BindInteger(2, id);
    q.Execute();
    q.CloseQuery();
}

// Checks the input, writes the rows through RunCapture and announces the result. Returns true once
// the event is stored, and false when a check refuses or the capture fails. In that case Captured
// is not emitted and the pages keep what was typed.
bool SaveTheftEvent(TCapturePages *pages)
{
    auto edit = [pages](const char *name) { return pages->Control<QLineEdit>(name); };
    auto label = [pages](const char *name) { return pages->Control<QLabel>(name)->text(); };

    // Taken once, before the checks, so that the same stamp serves all the rows of this event.
    const TCaptureStamp stamp =
        CaptureStamp(pages->Control<QComboBox>("ComboTheftRating")->currentText());

    // The checks run in this order and stop at the first failure, so the user gets one message at
    // a time. The field is passed along with its message.
    if (edit("EditTheftName")->text().isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Complainant Name."),
                              edit("EditTheftName"));
    if (edit("EditTheftSurname")->text().isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Complainant Surname."),
                              edit("EditTheftSurname"));
    if (edit("EditTheftTel")->text().isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Complainant Tel."),
                              edit("EditTheftTel"));
    if (edit("EditTheftTakenBy")->text().isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the \"Taken By\" field."),
                              edit("EditTheftTakenBy"));
    // Stands for the whole "Site" group. There is no field to pass, as the investigator is a label
    // that the user cannot type in.
    if (label("LabelTheftInvestigator").isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Location."));
    // If the event time is refused, the police time is not looked at, so there is no second
    // message.
    if (!OptionalTimesWhole({edit("EditTheftTime")},
                            QStringLiteral("Please fill in the Event Time.")) ||
        !OptionalTimesWhole({edit("EditTheftPoliceTime")}))
        return false;

    const QString stolenLost = pages->Control<QTextEdit>("MemoStolenLost")->toPlainText();
    const bool withFiles = pages->Control<QCheckBox>("CheckAdd3")->isChecked();

    QString caseNumber;
    // The writer runs inside RunCapture and refers to local variables of this function, so it must
    // not be kept for later. It also reads most fields straight from the pages, which therefore
    // must not be reset before it is done.
    if (!RunCapture(
            QStringLiteral("theft"),
            [&] { WriteTheftEvent(pages, stamp, withFiles, stolenLost, caseNumber); },
            CapturePageInputs(pages, {QStringLiteral("TabTheft")}, QStringLiteral("CheckAdd3"))))
        return false;
    // Last step, because the main window answers by resetting the pages.
    Q_EMIT pages->Captured();
    return true;
}

} // namespace

// Call it after the pages are built, since the button is looked up at once. With pages as the
// context object, Qt drops the connection when the pages are destroyed.
void InstallTheftCapture(TCapturePages *pages)
{
    // RunAddPress encloses the whole press, and Platform::guarded runs inside it around the save.
    // The result of SaveTheftEvent is not needed here, because refusals and success are dealt with
    // before it returns.
    QObject::connect(pages->Control<QPushButton>("BitBtn2"), &QPushButton::clicked, pages, [pages] {
        RunAddPress([pages] { Platform::guarded([pages] { SaveTheftEvent(pages); }); });
    });
}
