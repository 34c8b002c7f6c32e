// The audit finding capture: the finding in M_AUDIT, its cost row in M_AUDIT2.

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
#include <QRadioButton>
#include <QTextEdit>
#include <QVariantList>

#include <functional>

namespace {

// The code in front of " -- " of a list line ("SH -- Safety and health": "SH").
// Taken whole, whatever its length: control systems have one- and
// two-character codes.
QString CodeOfLine(const QString &line)
{
    // Searches for the separator without its trailing blank, so "A1 --" still gives "A1". A line
    // with no separator comes back whole and an empty one stays empty.
    const int end = line.indexOf(QLatin1String(" --"));
    return (end < 0 ? line : line.left(end)).trimmed();
}

// The rows of one statement with one text bound per marker, each row read by
// read. Runs on the capture query.
void eachRow(const QString &sql, const QStringList &values,
             const std::function<void(TKAVIQuery &)> &read)
{
    // This query is shared, so read must not run another statement on it, or the loop would lose
    // its remaining rows. Closing it first also clears up after an earlier call that ended in an
    // exception.
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    q.BindValues(values);
    q.Execute();
    while (q.Fetch())
        read(q);
    q.CloseQuery();
}

// A chosen control system shows its description and offers only its own
// clauses; no clause is chosen then.
void ControlSystemChosen(TCapturePages *pages)
{
    // Runs two lookups one after the other, each closed before the next, and touches the controls
    // only when both are done. If a lookup throws, the old clauses and descriptions stay on the
    // page.
    auto *systems = pages->Control<QComboBox>("ComboSHREQ");
    auto *clauses = pages->Control<QComboBox>("EditClauseNumber");
    // The index is -1 when nothing is chosen, and then there is no code to look up.
    if (systems->currentIndex() < 0)
        return;
    const QString code = CodeOfLine(systems->currentText());
    QString description;
    // Columns are taken by position from SELECT *, so the order of the table's columns matters
    // here and in the clause lookups. Without a matching row the description stays empty and the
    // label is blanked.
    eachRow(QStringLiteral("SELECT * FROM M_CS WHERE CS = ?"), {code},
            [&](TKAVIQuery &q) { description = q.ColumnString(2); });
    QStringList lines;
    // Joins number and description with the same separator that CodeOfLine cuts at, so
    // ClauseChosen and the save can get the number back from the chosen line.
    eachRow(QStringLiteral("SELECT * FROM M_NOSA WHERE ISO = ?"), {code}, [&](TKAVIQuery &q) {
        lines << q.ColumnString(2) + QStringLiteral(" -- ") + q.ColumnString(3);
    });
    pages->Control<QLabel>("LabelCS")->setText(description);
    // Refilling the list changes its current index, which would otherwise run ClauseChosen for
    // lines the user did not choose.
    const QSignalBlocker quiet(clauses);
    clauses->clear();
    clauses->addItems(lines);
    // Adding lines to an empty list can select the first one, so the choice is taken back here.
    clauses->setCurrentIndex(-1);
    // Cleared by hand, since the blocked signal means ClauseChosen does not run.
    pages->Control<QLabel>("LabelClause")->clear();
}

// A chosen clause shows its description.
void ClauseChosen(TCapturePages *pages)
{
    auto *clauses = pages->Control<QComboBox>("EditClauseNumber");
    if (clauses->currentIndex() < 0)
        return;
    const QString system = CodeOfLine(pages->Control<QComboBox>("ComboSHREQ")->currentText());
    QString description;
    // Both the system and the number are matched, so a number that occurs under two systems is
    // described from the chosen one.
    eachRow(QStringLiteral("SELECT * FROM M_NOSA WHERE ISO = ? AND ElementNo = ?"),
            {system, CodeOfLine(clauses->currentText())},
            [&](TKAVIQuery &q) { description = q.ColumnString(3); });
    pages->Control<QLabel>("LabelClause")->setText(description);
}

// Checks the page, then stores the finding, its description, the audit trail entry and the
// M_AUDIT2 row in one RunCapture. Gives false when a field is refused or the capture fails, and
// true only after Captured has been emitted.
bool SaveAuditFinding(TCapturePages *pages)
{
    auto label = [pages](const char *name) { return pages->Control<QLabel>(name)->text(); };
    auto date = [pages](const char *name) {
        return DateToText(pages->Control<QDateEdit>(name)->date());
    };

    const TCaptureStamp stamp =
        CaptureStamp(pages->Control<QComboBox>("ComboAuditRating")->currentText());

    auto *auditor = pages->Control<QLineEdit>("EditAuditor");
    if (auditor->text().isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Audit."), auditor);
    // The auditee is shown in a label, which cannot be typed into, so the auditor field is passed
    // along for this refusal too.
    if (label("LabelAuditInvestigator").isEmpty())
        return CaptureRefused(QStringLiteral("Please fill in the Auditee."), auditor);

    // The whole label is kept beside its code, because MakeCaseNumber is given the label.
    const QString sectionLabel = label("LabelAuditSite");
    const QString departmentCode = CodeOfLabel(label("LabelAuditRegion"));
    const QString sectionCode = CodeOfLabel(sectionLabel);
    const QString investigator = label("LabelAuditInvestigator");
    const QString systemCode = CodeOfLine(pages->Control<QComboBox>("ComboSHREQ")->currentText());
    // The text may lack the separator. With "7.5" alone an ordinary finding stores "7.5", while a
    // child event stores an empty clause number.
    const QString clauseLine = pages->Control<QComboBox>("EditClauseNumber")->currentText();
    // A child event takes a clause number only from a chosen clause line.
    const QString clauseNumber = SpawnActive() && !clauseLine.contains(QLatin1String(" --"))
                                     ? QString(QLatin1String(""))
                                     : CodeOfLine(clauseLine);
    const QString inEx = pages->Control<QRadioButton>("RadioAuditInternal")->isChecked()
                             ? QStringLiteral("I")
                             : QStringLiteral("E");
    const QString description = pages->Control<QTextEdit>("MemoFindingDescription")->toPlainText();
    const bool withFiles = pages->Control<QCheckBox>("CheckAdd4")->isChecked();

    QString caseNumber;
    if (!RunCapture(
            QStringLiteral("audit"),
            [&] {
                TNewEventId newId;
                const int id = newId.Id();
                // Set inside the capture because it needs the new id.
                caseNumber = MakeCaseNumber(sectionLabel, id);
                // A typed "F12" with id 345 becomes "F12-AUD-345"; an empty field gives
                // "-AUD-345".
                const QString finding = pages->Control<QLineEdit>("EditFindingNumber")->text() +
                                        QStringLiteral("-AUD-") + QString::number(id);
                // The finding goes in with its file names empty; the names chosen
                // are written once it is stored.
                QVariantList values{id,
                                    QStringLiteral("CAPTURED"),
                                    caseNumber,
                                    finding,
                                    date("EditAudFindingDate"),
                                    auditor->text(),
                                    investigator,
                                    departmentCode,
                                    sectionCode,
                                    systemCode,
                                    clauseNumber,
                                    pages->Control<QComboBox>("ComboAuditType")->currentText(),
                                    label("LabelOfficial"),
                                    date("EditFindingDate")};
                // Ten empty file names followed by ten empty descriptions, for OTHERFILES1 to
                // OTHERDESC10.
                for (int i = 0; i < 20; ++i)
                    values << QString(QLatin1String(""));
                // Values and column names are matched by position only: 14 above, 20 blanks and
                // these 7 make 41. CaptureTime and InEx must stay last, since the count of 39
                // passed below leaves out just those two for a child. The auditee is also stored
                // as the first ActionPerson.
                values << stamp.IsDel << investigator << stamp.CaptureDate << stamp.Rating1
                       << stamp.Rating2 << stamp.CaptureTime << inEx;
                // A child finding has no capture time and no internal/external choice.
                RunCaptureInsert(
                    QStringLiteral("M_AUDIT"),
                    QStringLiteral(
                        "AUDIT_ID, Status, CaseNo, Finding, AudFindingDate, Auditor, Auditee, "
                        "Region, "
                        "Site, SHREQ, Qnumber, AudType, FindingPerson, FindingDate, OTHERFILES1, "
                        "OTHERFILES2, OTHERFILES3, OTHERFILES4, OTHERFILES5, OTHERFILES6, "
                        "OTHERFILES7, "
                        "OTHERFILES8, OTHERFILES9, OTHERFILES10, OTHERDESC1, OTHERDESC2, "
                        "OTHERDESC3, "
                        "OTHERDESC4, OTHERDESC5, OTHERDESC6, OTHERDESC7, OTHERDESC8, OTHERDESC9, "
                        "OTHERDESC10, IsDel, ActionPerson, CaptureDate, Rating1, Rating2, "
                        "CaptureTime, "
                        "InEx")
                        .split(QStringLiteral(", ")),
                    values, 39);
                // Reached only when the insert has gone through; if it throws, newId is destroyed
                // without having been released.
                newId.Release();
                TCapturedEvent event;
                event.Id = id;
                event.CaseNumber = caseNumber;
                event.ZoneCode = departmentCode;
                event.SiteCode = sectionCode;
                event.Investigator = investigator;
                event.SuccessText =
                    QStringLiteral("Audit Finding Successfully logged. Case Number is: ");
                event.WithFiles = withFiles;
                // The file columns are in M_AUDIT itself, so the slot is the finding's own row,
                // found by AUDIT_ID. A complaint keeps them in a second table.
                event.SlotTable = QStringLiteral("M_AUDIT");
                event.SlotKey = QStringLiteral("AUDIT_ID");
                NoteCapturedEvent(event);

                // An UPDATE, so it has to follow the insert that made the row. The query is closed
                // afterwards because the trail entry below is written through it as well.
                TKAVIQuery &q = CaptureQuery();
                q.CloseQuery();
                q.SetSQLText(
                    QStringLiteral("UPDATE M_AUDIT SET FindingDescription = ? WHERE AUDIT_ID = ?"));
                q.PrepareParams();
                q.BindText(1, description);
                q.BindInteger(2, id);
                q.Execute();
                q.CloseQuery();

                WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("mn"),
                                 QStringLiteral("Audit Added"),
                                 QStringLiteral("ID: ") + QString::number(id), &CaptureQuery());
                // Only the key is given; the other columns of this row are left to the table's
                // defaults.
                RunCaptureStatement(QStringLiteral("INSERT INTO M_AUDIT2 (AUDIT_ID) VALUES (?)"),
                                    {id});
            },
            CapturePageInputs(pages, {QStringLiteral("TabAudit")}, QStringLiteral("CheckAdd4"))))
        return false;
    // Emitted after RunCapture has reported success, so a failed capture sets off nothing that
    // listens for it.
    Q_EMIT pages->Captured();
    return true;
}

} // namespace

// Call it once for each set of pages: a second call would connect the handlers again, and one
// press of the button would then save twice. With pages as the context object, the connections end
// when pages is destroyed.
void InstallAuditCapture(TCapturePages *pages)
{
    QObject::connect(pages->Control<QPushButton>("BitBtn3"), &QPushButton::clicked, pages, [pages] {
        RunAddPress([pages] { Platform::guarded([pages] { SaveAuditFinding(pages); }); });
    });
    QObject::connect(pages->Control<QComboBox>("ComboSHREQ"), &QComboBox::currentIndexChanged,
                     pages,
                     [pages] { Platform::guarded([pages] { ControlSystemChosen(pages); }); });
    QObject::connect(pages->Control<QComboBox>("EditClauseNumber"), &QComboBox::currentIndexChanged,
                     pages, [pages] { Platform::guarded([pages] { ClauseChosen(pages); }); });
}
