#include "editors/incident/PrintTheft.h"

#include "editors/incident/UpdInsurance.h"
#include "platform/grid/grid.h"
#include "services/Commontrn.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

using namespace EventDocument;
using Platform::ReportBand;
using Platform::ReportMemo;
using Platform::ReportShape;

namespace {

QString memoText(const QTextEdit *edit)
{
    return edit->toPlainText();
}

int fill(ReportBand *band, const char *memo, const char *shape, const QString &text,
         int shapeExtra = 8)
{
    return fillMemo(band->item<ReportMemo>(QLatin1String(memo)), text, 2,
                    band->item<ReportShape>(QLatin1String(shape)), shapeExtra);
}

} // namespace

TfrmPrintTheft1::TfrmPrintTheft1() : Page(QuickRep1, QStringLiteral("Theft Loss"))
{
    const qreal left = 8, leftField = 110, right = 365, rightField = 470;

    QRBandClient = addDocumentBand(QuickRep1, QStringLiteral("QRBandClient"), 135);
    addHeading(QRBandClient, QStringLiteral("Client Details"), left, 4);
    addField(QRBandClient, QStringLiteral("Name:"), left, 26, QStringLiteral("qrlName"), leftField);
    addField(QRBandClient, QStringLiteral("Surname:"), left, 46, QStringLiteral("qrlSurname"),
             leftField);
    addField(QRBandClient, QStringLiteral("Title:"), left, 66, QStringLiteral("qrlTitle"),
             leftField);
    addField(QRBandClient, QStringLiteral("Tel:"), left, 86, QStringLiteral("qrlTel"), leftField);
    addField(QRBandClient, QStringLiteral("Cell:"), left, 106, QStringLiteral("qrlCell"),
             leftField);
    addField(QRBandClient, QStringLiteral("Occupation:"), right, 26,
             QStringLiteral("qrlOccupation"), rightField);
    addField(QRBandClient, QStringLiteral("Staff Number:"), right, 46,
             QStringLiteral("qrlStaffNumber"), rightField);
    addField(QRBandClient, QStringLiteral("Date Appointed:"), right, 66,
             QStringLiteral("qrlDateAppointed"), rightField);
    addField(QRBandClient, QStringLiteral("Email:"), right, 86, QStringLiteral("qrlEmail"),
             rightField);
    addField(QRBandClient, QStringLiteral("Call Taken By:"), right, 106,
             QStringLiteral("qrlTakenBy"), rightField);

    QRBandLocation = addDocumentBand(QuickRep1, QStringLiteral("QRBandLocation"), 70);
    addHeading(QRBandLocation, QStringLiteral("Location Details"), left, 4);
    addField(QRBandLocation, QStringLiteral("Zone:"), left, 26, QStringLiteral("qrlRegion"),
             leftField);
    addField(QRBandLocation, QStringLiteral("Site:"), left, 46, QStringLiteral("qrlSite"),
             leftField);
    addField(QRBandLocation, QStringLiteral("Investigator:"), right, 26,
             QStringLiteral("qrlInvestigator"), rightField);

    QRBandEvent = addDocumentBand(QuickRep1, QStringLiteral("QRBandEvent"), 130);
    addHeading(QRBandEvent, QStringLiteral("Event Details"), left, 4);
    addField(QRBandEvent, QStringLiteral("Date:"), left, 26, QStringLiteral("qrlDate"), leftField);
    addField(QRBandEvent, QStringLiteral("Time:"), left, 46, QStringLiteral("qrlTime"), leftField);
    addField(QRBandEvent, QStringLiteral("Police Station:"), left, 66,
             QStringLiteral("qrlPoliceStation"), leftField);
    addField(QRBandEvent, QStringLiteral("By(name):"), left, 86, QStringLiteral("qrlByName"),
             leftField);
    addField(QRBandEvent, QStringLiteral("Close Date:"), left, 106, QStringLiteral("qrlCloseDate"),
             leftField);
    addField(QRBandEvent, QStringLiteral("On Date:"), right, 26, QStringLiteral("qrlPoliceDate"),
             rightField);
    addField(QRBandEvent, QStringLiteral("At Time:"), right, 46, QStringLiteral("qrlPoliceTime"),
             rightField);
    addField(QRBandEvent, QStringLiteral("Staff no:"), right, 66, QStringLiteral("qrlCMC"),
             rightField);
    addField(QRBandEvent, QStringLiteral("SA Police Case Reference (MAS) no:"), right, 86,
             QStringLiteral("qrlMAS"), right + 190);

    QRBandInvestigation1 = addDocumentBand(QuickRep1, QStringLiteral("QRBandInvestigation1"), 215);
    ReportBand *b = QRBandInvestigation1;
    addHeading(b, QStringLiteral("Investigation Details"), left, 4);
    addField(b, QString(), left, 26, QStringLiteral("qrlIncidentInves"), left);
    addField(b, QString(), left, 44, QStringLiteral("qrlSecurity"), left);
    addField(b, QStringLiteral("Security Firm Name:"), left, 62, QStringLiteral("qrlSecurityFirm"),
             leftField + 20);
    addCaption(b, QStringLiteral("Address"), left, 80);
    for (int i = 1; i <= 5; ++i)
        b->addLabel(QStringLiteral("qrlAddress%1").arg(i), leftField + 20, 80 + 10 * (i - 1),
                    QString(), Platform::ReportFont::arial(6));
    addField(b, QStringLiteral("Responsible Person:"), right, 62,
             QStringLiteral("qrlResponsiblePerson"), rightField + 20);
    addField(b, QStringLiteral("Staff Number:"), right, 80, QStringLiteral("qrlResponsibleStaff"),
             rightField + 20);
    addField(b, QStringLiteral("Designation:"), right, 98,
             QStringLiteral("qrlResponsibleDesignation"), rightField + 20);
    addField(b, QString(), left, 138, QStringLiteral("qrlDiligent"), left);
    addField(b, QStringLiteral("Location:"), left, 160, QStringLiteral("qrlLocParent"), leftField);
    addField(b, QStringLiteral("Classification:"), left, 178, QStringLiteral("qrlClassParent"),
             leftField);
    addCaption(b, QStringLiteral("Detail filter"), right, 142);
    addField(b, QString(), right, 160, QStringLiteral("qrlLocChild"), right);
    addField(b, QString(), right, 178, QStringLiteral("qrlClassChild"), right);

    QRBandInvestigation2 = addDocumentBand(QuickRep1, QStringLiteral("QRBandInvestigation2"), 0);
    b = QRBandInvestigation2;
    b->addLabel(QStringLiteral("QRLabelDetails"), left, 6,
                QStringLiteral("Full and pertinant details of how theft/damage occured"),
                Platform::ReportFont::arial(8));
    b->addLabel(QStringLiteral("QRLabelMarking"), right, 6,
                QStringLiteral("Indicate method how items were marked"),
                Platform::ReportFont::arial(8));
    b->addLabel(QStringLiteral("QRLabelSecurity"), left, 0,
                QStringLiteral("Full detail of security measures in force"),
                Platform::ReportFont::arial(8));
    b->addLabel(QStringLiteral("QRLabelReasons"), right, 0, QStringLiteral("Reasons"),
                Platform::ReportFont::arial(8));
    addFramedMemo(b, QStringLiteral("qrlMemoDetails"), QStringLiteral("QRDetailsShape"), left, 24,
                  28, 345);
    addFramedMemo(b, QStringLiteral("qrlMemoMarking"), QStringLiteral("QRMarkingShape"), right, 24,
                  28, 345);
    addFramedMemo(b, QStringLiteral("qrlMemoSecurity"), QStringLiteral("QRSecurityShape"), left, 0,
                  0, 345);
    addFramedMemo(b, QStringLiteral("qrlMemoReasons"), QStringLiteral("QRReasonsShape"), right, 0,
                  0, 345);

    buildAssetAndSignOffBands();
    QRBandDocs = addDocumentsBand(QuickRep1, 235);
    Page.addFooter();
}

// The assets, the investigator's findings, the costs and the three sign-offs.
void TfrmPrintTheft1::buildAssetAndSignOffBands()
{
    const qreal left = 8, leftField = 110, right = 365, rightField = 470;

    QRBandAsset = addDocumentBand(QuickRep1, QStringLiteral("QRBandAsset"), 250);
    ReportBand *b = QRBandAsset;
    addField(b, QStringLiteral("Total Rand Value:"), right + 150, 4, QStringLiteral("qrlRandTotal"),
             right + 250);
    const qreal columns[] = {8, 70, 110, 330, 440, 540, 620};
    const char *headings[] = {"Asset #",  "Qty",    "Description", "Serial",
                              "Bar Code", "Room #", "Rand Value"};
    const char *prefixes[] = {"qrlAnum", "qrlAQ",    "qrlAD",   "qrlAS",
                              "qrlAB",   "qrlARoom", "qrlARand"};
    Platform::ReportFont headingFont = Platform::ReportFont::arial(8, true);
    headingFont.underline = true;
    for (int c = 0; c < 7; ++c)
        b->addLabel(QString(), columns[c], 22, QLatin1String(headings[c]), headingFont);
    for (int row = 1; row <= 20; ++row) {
        const qreal y = row <= 10 ? 28 + 10 * row : 32 + 10 * row;
        for (int c = 0; c < 7; ++c)
            b->addLabel(QLatin1String(prefixes[c]) + QString::number(row), columns[c], y, QString(),
                        Platform::ReportFont::arial(6));
    }

    QRBandInvestigator = addDocumentBand(QuickRep1, QStringLiteral("QRBandInvestigator"), 0);
    b = QRBandInvestigator;
    addHeading(b, QStringLiteral("Investigator's Details"), left, 4);
    addCaption(b, QStringLiteral("The following was found"), left, 30);
    addCaption(b, QStringLiteral("What additional measures will be implemented"), right, 30);
    addFramedMemo(b, QStringLiteral("qrlMemoFound"), QStringLiteral("QRFoundShape"), left, 48, 52,
                  345);
    addFramedMemo(b, QStringLiteral("qrlMemoMeasures"), QStringLiteral("QRMeasuresShape"), right,
                  48, 52, 345);

    QRBandCosts = addCostsBand(QuickRep1);

    QRBandOIC = addDocumentBand(QuickRep1, QStringLiteral("QRBandOIC"), 0);
    addHeading(QRBandOIC, QStringLiteral("Official In Charge"), left, 4);
    addField(QRBandOIC, QStringLiteral("Official:"), left, 26, QStringLiteral("qrlOfficial"),
             leftField);
    addField(QRBandOIC, QStringLiteral("Date:"), right, 26, QStringLiteral("qrlOfficialDate"),
             rightField);
    addCaption(QRBandOIC, QStringLiteral("Comments:"), left, 46);
    QRBandOIC->addMemo(QStringLiteral("qrlMemoOfficial"), QRectF(leftField, 46, 600, 80), QString(),
                       Platform::ReportFont::arial(8));

    QRBandArea = addDocumentBand(QuickRep1, QStringLiteral("QRBandArea"), 0);
    b = QRBandArea;
    addHeading(b, QStringLiteral("Area Manager (if Negligence)"), left, 4);
    addField(b, QStringLiteral("Area Manager:"), left, 26, QStringLiteral("qrlArea"), leftField);
    addField(b, QStringLiteral("Date:"), right, 26, QStringLiteral("qrlAreaDate"), rightField);
    addField(b, QStringLiteral("Name Trade Union:"), left, 44, QStringLiteral("qrlUnion"),
             leftField);
    addField(b, QStringLiteral("Name:"), right, 44, QStringLiteral("qrlUnionName"), rightField);
    addField(b, QStringLiteral("Staff Number"), right, 62, QStringLiteral("qrlUnionStaff"),
             rightField);
    addCaption(b, QStringLiteral("Comments:"), left, 62);
    b->addMemo(QStringLiteral("qrlMemoArea"), QRectF(leftField, 62, 600, 80), QString(),
               Platform::ReportFont::arial(8));

    QRBandBranch = addDocumentBand(QuickRep1, QStringLiteral("QRBandBranch"), 0);
    addHeading(QRBandBranch, QStringLiteral("Managing Director"), left, 4);
    addField(QRBandBranch, QStringLiteral("Branch Head:"), left, 26, QStringLiteral("qrlBranch"),
             leftField);
    addField(QRBandBranch, QStringLiteral("Date:"), right, 26, QStringLiteral("qrlBranchDate"),
             rightField);
    addCaption(QRBandBranch, QStringLiteral("Comments:"), left, 46);
    QRBandBranch->addMemo(QStringLiteral("qrlMemoBranch"), QRectF(leftField, 46, 600, 80),
                          QString(), Platform::ReportFont::arial(8));
}

void TfrmPrintTheft1::Fill(const TfrmUpdInsurance &editor)
{
    FillReportHeader(editor);
    FillReportClient(editor);
    FillReportLocation(editor);
    FillReportEvent(editor);
    FillReportInvestigation1(editor);
    FillReportInvestigation2(editor);
    FillReportAssets(editor);
    FillReportInvestigator(editor);
    FillReportCosts(editor);
    FillReportOfficial(editor);
    FillReportArea(editor);
    FillReportBranch(editor);
    FillReportDocuments(editor);
}

void TfrmPrintTheft1::FillReportHeader(const TfrmUpdInsurance &e)
{
    Page.caseNumber->text = e.LabelCaseNumber->text();
    Page.header->height = HeaderHeight;
    m_rule.start(HeaderHeight);
}

void TfrmPrintTheft1::FillReportClient(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandClient;
    setText(b, QStringLiteral("qrlName"), e.EditTheftName->text());
    setText(b, QStringLiteral("qrlSurname"), e.EditTheftSurname->text());
    setText(b, QStringLiteral("qrlTitle"), e.EditTheftTitle->text());
    setText(b, QStringLiteral("qrlTel"), e.EditTheftTel->text());
    setText(b, QStringLiteral("qrlCell"), e.EditTheftCell->text());
    setText(b, QStringLiteral("qrlOccupation"), e.EditTheftOccupation->text());
    setText(b, QStringLiteral("qrlStaffNumber"), e.EditTheftStaffNumber->text());
    setText(b, QStringLiteral("qrlDateAppointed"), e.EditTheftDateAppointed->text());
    setText(b, QStringLiteral("qrlEmail"), e.EditTheftEmail->text());
    setText(b, QStringLiteral("qrlTakenBy"), e.EditTheftTakenBy->text());
    m_rule.add(*b, 135);
}

void TfrmPrintTheft1::FillReportLocation(const TfrmUpdInsurance &e)
{
    setText(QRBandLocation, QStringLiteral("qrlRegion"), e.LabelTheftRegion->text());
    setText(QRBandLocation, QStringLiteral("qrlSite"), e.LabelTheftSite->text());
    setText(QRBandLocation, QStringLiteral("qrlInvestigator"), e.LabelTheftInvestigator->text());
    m_rule.add(*QRBandLocation, 70);
}

void TfrmPrintTheft1::FillReportEvent(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandEvent;
    setText(b, QStringLiteral("qrlDate"), e.EditTheftDate->text());
    setText(b, QStringLiteral("qrlTime"), e.EditTheftTime->text());
    setText(b, QStringLiteral("qrlPoliceStation"), e.EditTheftPoliceStation->text());
    setText(b, QStringLiteral("qrlByName"), e.EditTheftPoliceBy->text());
    setText(b, QStringLiteral("qrlPoliceDate"), e.EditTheftPoliceDate->text());
    setText(b, QStringLiteral("qrlPoliceTime"), e.EditTheftPoliceTime->text());
    setText(b, QStringLiteral("qrlCMC"), e.EditTheftPoliceCMC->text());
    setText(b, QStringLiteral("qrlMAS"), e.EditTheftPoliceMAS->text());
    setText(b, QStringLiteral("qrlCloseDate"), e.LabelClosedDate->text());
    m_rule.add(*b, 130);
}

void TfrmPrintTheft1::FillReportInvestigation1(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandInvestigation1;
    setText(b, QStringLiteral("qrlIncidentInves"),
            e.CheckOtherStaffYes->isChecked() ? QStringLiteral("This event was investigated.")
                                              : QStringLiteral("This event was NOT investigated."));
    setText(b, QStringLiteral("qrlSecurity"),
            e.CheckSecurityResponsibleYes->isChecked()
                ? QStringLiteral("The Contract Security firm should be held liable")
                : QStringLiteral("The Contract Security firm should NOT be held liable"));
    setText(b, QStringLiteral("qrlSecurityFirm"), e.EditSecurityName->text());
    const QStringList address = shownLines(e.MemoSecurityAddress);
    for (int i = 1; i <= 5; ++i)
        setText(b, QStringLiteral("qrlAddress%1").arg(i), address.value(i - 1));
    setText(b, QStringLiteral("qrlResponsiblePerson"), e.EditResponsibleEmployee->text());
    setText(b, QStringLiteral("qrlResponsibleStaff"), e.EditResponsibleStaff->text());
    setText(b, QStringLiteral("qrlResponsibleDesignation"), e.EditResponsibleDesignation->text());
    setText(b, QStringLiteral("qrlDiligent"),
            e.CheckDiligentSearchYes->isChecked()
                ? QStringLiteral("A diligent search was done to find the items")
                : QStringLiteral("A diligent search was NOT done to find the items"));
    setText(b, QStringLiteral("qrlLocParent"), e.ComboLoc->currentText());
    setText(b, QStringLiteral("qrlClassParent"), e.ComboInsProblem->currentText());
    setText(b, QStringLiteral("qrlLocChild"), e.ComboLocChild->currentText());
    setText(b, QStringLiteral("qrlClassChild"), e.ComboInsProblemChild->currentText());
    m_rule.add(*b, 215);
}

void TfrmPrintTheft1::FillReportInvestigation2(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandInvestigation2;
    // The details frame is as high as its memo, no more.
    const int details = fill(b, "qrlMemoDetails", "QRDetailsShape", memoText(e.MemoDetails), 0);
    const int marking =
        fill(b, "qrlMemoMarking", "QRMarkingShape", memoText(e.MemoMethodOfMarkings));
    const int security =
        fill(b, "qrlMemoSecurity", "QRSecurityShape", memoText(e.MemoSecurityMeasuresAtTime));
    const int reasons = fill(b, "qrlMemoReasons", "QRReasonsShape", memoText(e.MemoReasons));
    const int t = qMax(details, marking) + 25;
    moveTo(b, QStringLiteral("QRLabelSecurity"), t + 16);
    moveTo(b, QStringLiteral("QRLabelReasons"), t + 16);
    moveTo(b, QStringLiteral("QRSecurityShape"), t + 32);
    moveTo(b, QStringLiteral("QRReasonsShape"), t + 32);
    moveTo(b, QStringLiteral("qrlMemoSecurity"), t + 36);
    moveTo(b, QStringLiteral("qrlMemoReasons"), t + 36);
    m_rule.addTested(*b, t + qMax(security, reasons) + 50);
}

void TfrmPrintTheft1::FillReportAssets(const TfrmUpdInsurance &e)
{
    static const char *prefixes[] = {"qrlAnum", "qrlAQ",    "qrlAD",   "qrlAS",
                                     "qrlAB",   "qrlARoom", "qrlARand"};
    ReportBand *b = QRBandAsset;
    setText(b, QStringLiteral("qrlRandTotal"), e.LabelRandValue->text());
    for (int row = 1; row <= 20; ++row)
        for (int c = 0; c < 7; ++c)
            setText(b, QLatin1String(prefixes[c]) + QString::number(row),
                    row <= e.AssetGrid->rowCount() ? e.AssetGrid->text(row - 1, c) : QString());
    m_rule.addTested(*b, 250);
}

void TfrmPrintTheft1::FillReportInvestigator(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandInvestigator;
    const int found = fill(b, "qrlMemoFound", "QRFoundShape", memoText(e.MemoInvestigationResults));
    const int measures =
        fill(b, "qrlMemoMeasures", "QRMeasuresShape", memoText(e.MemoInvestigationMeasures));
    m_rule.addTested(*b, qMax(found, measures) + 58);
}

void TfrmPrintTheft1::FillReportCosts(const TfrmUpdInsurance &e)
{
    CostTexts costs;
    costs.labour = e.EditLabourCost->text();
    costs.material = e.EditMaterialCost->text();
    costs.damage = e.EditDamageCost->text();
    costs.injury = e.EditInjuryCost->text();
    costs.labourMemo = memoText(e.MemoLabourCost);
    costs.materialMemo = memoText(e.MemoMaterialCost);
    costs.damageMemo = memoText(e.MemoDamageCost);
    costs.injuryMemo = memoText(e.MemoInjuryCost);
    m_rule.addTested(*QRBandCosts, fillCostsBand(QRBandCosts, costs));
}

void TfrmPrintTheft1::FillReportOfficial(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandOIC;
    setText(b, QStringLiteral("qrlOfficial"), e.LabelOfficial->text());
    setText(b, QStringLiteral("qrlOfficialDate"), DateToText(e.EditOfficialDate->date()));
    const int memo = fillMemo(b->item<ReportMemo>(QStringLiteral("qrlMemoOfficial")),
                              memoText(e.EditOfficialComments), 2);
    m_rule.addTested(*b, qMax(memo + 55, 65));
}

void TfrmPrintTheft1::FillReportArea(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandArea;
    setText(b, QStringLiteral("qrlArea"), e.LabelNegNameID->text());
    setText(b, QStringLiteral("qrlUnion"), e.EditNegTradeUnion->text());
    setText(b, QStringLiteral("qrlUnionName"), e.EditNegName->text());
    setText(b, QStringLiteral("qrlUnionStaff"), e.EditNegStaffNo->text());
    setText(b, QStringLiteral("qrlAreaDate"), DateToText(e.EditNegOfficialDate->date()));
    const int memo =
        fillMemo(b->item<ReportMemo>(QStringLiteral("qrlMemoArea")), memoText(e.EditNegDetails), 2);
    m_rule.addTested(*b, qMax(memo + 70, 120));
}

void TfrmPrintTheft1::FillReportBranch(const TfrmUpdInsurance &e)
{
    ReportBand *b = QRBandBranch;
    setText(b, QStringLiteral("qrlBranch"), e.LabelNoNegNameID->text());
    setText(b, QStringLiteral("qrlBranchDate"), DateToText(e.EditNoNegOfficialDate->date()));
    const int memo = fillMemo(b->item<ReportMemo>(QStringLiteral("qrlMemoBranch")),
                              memoText(e.MemoNoNegOfficialComments), 2);
    m_rule.addTested(*b, qMax(memo + 55, 65));
}

void TfrmPrintTheft1::FillReportDocuments(const TfrmUpdInsurance &e)
{
    QStringList descriptions, files;
    for (int i = 0; i < 10; ++i) {
        descriptions << e.Attachments->EditDesc[i]->text();
        files << e.Attachments->EditFile[i]->text();
    }
    fillDocumentsBand(QRBandDocs, descriptions, files);
    m_rule.addTested(*QRBandDocs, 235);
}
