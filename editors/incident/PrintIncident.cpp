#include "editors/incident/PrintIncident.h"

#include "editors/incident/UpdInsident.h"
#include "services/Commontrn.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

using namespace EventDocument;
using Platform::ReportBand;
using Platform::ReportMemo;
using Platform::ReportShape;

bool IncidentPrintsInjuryBands(const QString &typeText)
{
    return typeText == QLatin1String("First Aid") ||
           typeText == QLatin1String("Non-Disabling Injury") ||
           typeText == QLatin1String("Disabling Injury");
}

bool IncidentPrintsPropertyBands(const QString &typeText)
{
    static const QStringList notProperty = {
        QStringLiteral("First Aid"), QStringLiteral("Non-Disabling Injury"),
        QStringLiteral("Near Miss"), QStringLiteral("Preventive"),
        QStringLiteral("Disabling Injury")};
    return !notProperty.contains(typeText);
}

QString IncidentDocumentTitle(const QString &typeCode)
{
    switch (typeCode.toInt()) {
    case 2:
        return QStringLiteral("First Aid Event");
    case 3:
        return QStringLiteral("Non-Disabling Injury Event");
    case 4:
        return QStringLiteral("Near Miss Event");
    case 5:
        return QStringLiteral("Disabling Injury Event");
    case 6:
        return QStringLiteral("Motor Vehicle Accident Event");
    case 7:
        return QStringLiteral("Damage Event");
    case 10:
        return QStringLiteral("Property Event");
    default:
        return QString();
    }
}

namespace {

// A captioned field of a band.
void field(ReportBand *b, const char *caption, qreal x, qreal y, const char *name, qreal fx)
{
    addField(b, QLatin1String(caption), x, y, QLatin1String(name), fx);
}

// A field of a band that is a line of its own.
void line(ReportBand *b, qreal x, qreal y, const char *name)
{
    addField(b, QString(), x, y, QLatin1String(name), x);
}

constexpr qreal Left = 8, LeftField = 120, Right = 365, RightField = 480;
constexpr qreal Wide = 702, Half = 345;

int fill(ReportBand *band, const char *memo, const char *shape, const QString &text, int workMemo)
{
    return fillMemo(band->item<ReportMemo>(QLatin1String(memo)), text, workMemo,
                    band->item<ReportShape>(QLatin1String(shape)));
}

QString yesNo(const QRadioButton *yes, const char *ifYes, const char *ifNo)
{
    return QLatin1String(yes->isChecked() ? ifYes : ifNo);
}

} // namespace

TfrmPrintInsident1::TfrmPrintInsident1() : Page(QuickRep1, QString())
{
    ReportBand *b = QRBandClient = addDocumentBand(QuickRep1, QStringLiteral("QRBandClient"), 140);
    addHeading(b, QStringLiteral("Captured By"), Left, 4);
    field(b, "Name:", Left, 26, "qrlName", LeftField);
    field(b, "Surname:", Left, 46, "qrlSurname", LeftField);
    field(b, "Title:", Left, 66, "qrlTitle", LeftField);
    field(b, "Occupation:", Left, 86, "qrlOccupation", LeftField);
    field(b, "Staff Number:", Left, 106, "qrlStaffNumber", LeftField);
    field(b, "Date Appointed:", Right, 26, "qrlDateAppointed", RightField);
    field(b, "Tel:", Right, 46, "qrlTel", RightField);
    field(b, "Cell:", Right, 66, "qrlCell", RightField);
    field(b, "Email:", Right, 86, "qrlEmail", RightField);
    field(b, "Call Taken By:", Right, 106, "qrlTakenBy", RightField);

    b = QRBandLocation = addDocumentBand(QuickRep1, QStringLiteral("QRBandLocation"), 70);
    addHeading(b, QStringLiteral("Location Details"), Left, 4);
    field(b, "Zone:", Left, 26, "qrlRegion", LeftField);
    field(b, "Site:", Left, 46, "qrlSite", LeftField);
    field(b, "Investigator:", Right, 26, "qrlInvestigator", RightField);

    b = QRBandEvent = addDocumentBand(QuickRep1, QStringLiteral("QRBandEvent"), 175);
    addHeading(b, QStringLiteral("Event Details"), Left, 4);
    field(b, "Date:", Left, 26, "qrlDate", LeftField);
    field(b, "Time:", Left, 44, "qrlTime", LeftField);
    field(b, "Body Part:", Left, 62, "qrlBodyPart", LeftField);
    field(b, "Effect On Person:", Left, 80, "qrlEffectOnPerson", LeftField);
    field(b, "Hospital:", Left, 98, "qrlHospital", LeftField);
    field(b, "Doctor:", Left, 116, "qrlDoctor", LeftField);
    line(b, Left, 134, "qrlFirstAid");
    line(b, Left, 152, "qrlRelevant");
    field(b, "Reported to Supervisor:", Right, 26, "qrlSupervisor", RightField + 20);
    field(b, "Date:", Right, 44, "qrlSupervisorDate", RightField + 20);
    field(b, "Time:", Right, 62, "qrlSupervisorTime", RightField + 20);
    field(b, "Investigator Tel:", Right, 80, "qrlSupervisorTel", RightField + 20);
    field(b, "Number of persons involved:", Right, 98, "qrlPersons", RightField + 60);
    field(b, "Close Date:", Right, 116, "qrlCloseDate", RightField + 20);

    b = QRBandExperience = addDocumentBand(QuickRep1, QStringLiteral("QRBandExperience"), 0);
    field(b, "Eye Witness:", Left, 6, "qrlEyewitness", LeftField);
    field(b, "Staff Number:", Right, 6, "qrlEyeStaff", RightField);
    field(b, "Date Ceased Work:", Left, 24, "qrlDateCeased", LeftField);
    field(b, "Time Ceased Work:", Right, 24, "qrlTimeCeased", RightField);
    line(b, Left, 44, "qrlManpower");
    line(b, Left, 62, "qrlWorkmen");
    line(b, Left, 80, "qrlPolice");
    addCaption(b, QStringLiteral("Experience on Process"), Left, 110);
    addFramedMemo(b, QStringLiteral("qrlMemoExperience"), QStringLiteral("QRExperienceShape"), Left,
                  128, 132, Wide);
    b->addLabel(QStringLiteral("QRLabelEventDetails"), Left, 0, QStringLiteral("Event Details"),
                Platform::ReportFont::arial(8));
    addFramedMemo(b, QStringLiteral("qrlMemoEventDetails"), QStringLiteral("QREventDetailsShape"),
                  Left, 0, 0, Wide);

    b = QRBandClassification =
        addDocumentBand(QuickRep1, QStringLiteral("QRBandClassification"), 0);
    field(b, "Classification:", Left, 6, "qrlDescription", LeftField);
    field(b, "Location:", Left, 24, "qrlLocParent", LeftField);
    field(b, "Classification:", Left, 42, "qrlClassParent", LeftField);
    addCaption(b, QStringLiteral("Detail filter"), Right, 6);
    line(b, Right, 24, "qrlLocChild");
    line(b, Right, 42, "qrlClassChild");
    addCaption(b, QStringLiteral("Committee Remarks"), Left, 62);
    addFramedMemo(b, QStringLiteral("qrlMemoDetails"), QStringLiteral("QRDetailsShape"), Left, 78,
                  82, Wide);

    b = QRBandProperty = addDocumentBand(QuickRep1, QStringLiteral("QRBandProperty"), 0);
    addCaption(b, QStringLiteral("Property damaged and nature of damage / Loss"), Left, 6);
    addFramedMemo(b, QStringLiteral("qrlMemoProp"), QStringLiteral("QRPropShape"), Left, 24, 32,
                  Half);
    field(b, "Estimated cost of damage / loss:", Right, 26, "qrlEstimated", RightField + 70);
    field(b, "Incident reported by:", Right, 44, "qrlReportedBy", RightField + 70);
    field(b, "Date:", Right, 62, "qrlReportedDate", RightField + 70);
    field(b, "Person in Control of item:", Right, 80, "qrlPersonInCharge", RightField + 70);

    b = QRBandItemsInspected =
        addDocumentBand(QuickRep1, QStringLiteral("QRBandItemsInspected"), 0);
    addCaption(b, QStringLiteral("Where can Item be inspected:"), Left, 6);
    addFramedMemo(b, QStringLiteral("qrlMemoInspect"), QStringLiteral("QRInspectShape"), Left, 24,
                  32, Wide);

    buildInvestigationBands();
    QRBandCosts = addCostsBand(QuickRep1);
    QRBandDocs = addDocumentsBand(QuickRep1, 230);
    Page.addFooter();
}

// The investigator's analysis, the when and by whom, the workman's part and
// the safety sign-off.
void TfrmPrintInsident1::buildInvestigationBands()
{
    ReportBand *b = QRBandInvestigator =
        addDocumentBand(QuickRep1, QStringLiteral("QRBandInvestigator"), 0);
    addHeading(b, QStringLiteral("Investigator's Details"), Left, 4);
    addCaption(b, QStringLiteral("Analysis:"), Left, 30);
    addCaption(b, QStringLiteral("Reasons:"), Right, 30);
    b->addLabel(QStringLiteral("QRLabelPrevention"), Left, 0, QStringLiteral("Prevention:"),
                Platform::ReportFont::arial(8));
    b->addLabel(QStringLiteral("QRLabelActions"), Right, 0, QStringLiteral("Actions:"),
                Platform::ReportFont::arial(8));
    addFramedMemo(b, QStringLiteral("qrlMemoAn"), QStringLiteral("QRAnShape"), Left, 48, 52, Half);
    addFramedMemo(b, QStringLiteral("qrlMemoReasons"), QStringLiteral("QRReasonsShape"), Right, 48,
                  52, Half);
    addFramedMemo(b, QStringLiteral("qrlMemoPrevention"), QStringLiteral("QRPreventionShape"), Left,
                  0, 0, Half);
    addFramedMemo(b, QStringLiteral("qrlMemoAction"), QStringLiteral("QRActionShape"), Right, 0, 0,
                  Half);

    b = QRBandWhenByWhom = addDocumentBand(QuickRep1, QStringLiteral("QRBandWhenByWhom"), 135);
    field(b, "When:", Left, 6, "qrlPreventionWhen", LeftField);
    field(b, "By Whom:", Left, 24, "qrlPreventionWhom", LeftField);
    field(b, "When:", Right, 6, "qrlActionWhen", RightField);
    field(b, "By Whom:", Right, 24, "qrlActionWhom", RightField);
    line(b, Left, 50, "qrlReckless");
    line(b, Left, 70, "qrlDeliberate");
    line(b, Left, 90, "qrlSuitable");
    line(b, Left, 110, "qrlDrunkenness");

    b = QRBandWorkman = addDocumentBand(QuickRep1, QStringLiteral("QRBandWorkman"), 0);
    line(b, Left, 6, "qrlEquipment");
    addCaption(b, QStringLiteral("If Yes, the explanation:"), Left, 28);
    addFramedMemo(b, QStringLiteral("qrlMemoProt"), QStringLiteral("QRProtShape"), Left, 48, 52,
                  Wide);

    b = QRBandWorkman2 = addDocumentBand(QuickRep1, QStringLiteral("QRBandWorkman2"), 50);
    line(b, Left, 6, "qrlDefect");
    field(b, "Expected period of disablement:", Left, 26, "qrlExpectedPeriod", LeftField + 80);

    b = QRBandSafety = addDocumentBand(QuickRep1, QStringLiteral("QRBandSafety"), 0);
    field(b, "Investigation Date:", Left, 6, "qrlInvestigationDate", LeftField);
    field(b, "Safety Date:", Left, 24, "qrlSafetyDate", LeftField);
    field(b, "Official in Charge:", Right, 6, "qrlOfficialInCharge", RightField);
    field(b, "Date:", Right, 24, "qrlOfficialDate", RightField);
    b->addLabel(QStringLiteral("QRLabel64"), Left, 46, QString(), Platform::ReportFont::arial(8));
    addFramedMemo(b, QStringLiteral("qrlMemoComment"), QStringLiteral("QRCommentShape"), Left, 64,
                  72, Half);
}

void TfrmPrintInsident1::Fill(const TfrmUpdInsident &e)
{
    const QString type = e.LabelInsDesc->text();
    const bool injury = IncidentPrintsInjuryBands(type);
    const bool property = IncidentPrintsPropertyBands(type);
    auto leaveOut = [this](std::initializer_list<ReportBand *> bands) {
        for (ReportBand *band : bands)
            m_rule.add(*band, 0);
    };
    FillReportHeader(e);
    FillReportClient(e);
    FillReportLocation(e);
    if (injury) {
        FillReportEvent(e);
        FillReportExperience(e);
        FillReportClassification(e);
    } else {
        leaveOut({QRBandEvent, QRBandExperience, QRBandClassification});
    }
    if (property) {
        FillReportProperty(e);
        FillReportInspection(e);
    } else {
        leaveOut({QRBandProperty, QRBandItemsInspected});
    }
    FillReportInvestigator(e);
    if (injury) {
        FillReportWhenByWhom(e);
        FillReportWorkman(e);
        FillReportDisablement(e);
    } else {
        leaveOut({QRBandWhenByWhom, QRBandWorkman, QRBandWorkman2});
    }
    FillReportSafety(e);
    FillReportCosts(e);
    FillReportDocuments(e);
}

void TfrmPrintInsident1::FillReportHeader(const TfrmUpdInsident &e)
{
    const QString title = IncidentDocumentTitle(e.LabelType->text());
    Page.title->text = title;
    QuickRep1.title = title;
    Page.caseNumber->text = e.LabelCaseNumber->text();
    Page.header->height = HeaderHeight;
    m_rule.start(HeaderHeight);
}

void TfrmPrintInsident1::FillReportClient(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandClient;
    setText(b, QStringLiteral("qrlName"), e.EditInsName->text());
    setText(b, QStringLiteral("qrlSurname"), e.EditInsSurname->text());
    setText(b, QStringLiteral("qrlTitle"), e.EditInsTitle->text());
    setText(b, QStringLiteral("qrlOccupation"), e.EditInsOccupation->text());
    setText(b, QStringLiteral("qrlStaffNumber"), e.EditInsStaffNumber->text());
    setText(b, QStringLiteral("qrlDateAppointed"), e.EditInsDateAppointed->text());
    setText(b, QStringLiteral("qrlTel"), e.EditInsTel->text());
    setText(b, QStringLiteral("qrlCell"), e.EditInsCell->text());
    setText(b, QStringLiteral("qrlEmail"), e.EditInsEmail->text());
    setText(b, QStringLiteral("qrlTakenBy"), e.EditInsTakenBy->text());
    m_rule.add(*b, 140);
}

void TfrmPrintInsident1::FillReportLocation(const TfrmUpdInsident &e)
{
    setText(QRBandLocation, QStringLiteral("qrlRegion"), e.LabelRegionDesc->text());
    setText(QRBandLocation, QStringLiteral("qrlSite"), e.LabelSiteDesc->text());
    setText(QRBandLocation, QStringLiteral("qrlInvestigator"), e.LabelInsInvestigator->text());
    m_rule.add(*QRBandLocation, 70);
}

void TfrmPrintInsident1::FillReportEvent(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandEvent;
    setText(b, QStringLiteral("qrlDate"), e.EditInsDate->text());
    setText(b, QStringLiteral("qrlTime"), e.EditInsTime->text());
    setText(b, QStringLiteral("qrlBodyPart"), e.ComboInsBodyPart->currentText());
    setText(b, QStringLiteral("qrlEffectOnPerson"), e.ComboInsEffect->currentText());
    setText(b, QStringLiteral("qrlHospital"), e.EditInsHospital->text());
    setText(b, QStringLiteral("qrlDoctor"), e.EditInsDoctor->text());
    setText(b, QStringLiteral("qrlFirstAid"),
            yesNo(e.CheckFirstAidYes, "First Aid Treatment was applied",
                  "First Aid Treatment was NOT applied"));
    setText(b, QStringLiteral("qrlRelevant"),
            yesNo(e.CheckAccidentWorkYes, "Accident was relevant/connected with work",
                  "Accident was NOT relevant/connected with work"));
    setText(b, QStringLiteral("qrlSupervisor"), e.EditInsSupervisor->text());
    setText(b, QStringLiteral("qrlSupervisorDate"), e.EditInsSupervisorDate->text());
    setText(b, QStringLiteral("qrlSupervisorTime"), e.EditInsSupervisorTime->text());
    setText(b, QStringLiteral("qrlSupervisorTel"), e.EditInsSupervisorTel->text());
    setText(b, QStringLiteral("qrlPersons"), e.EditInsPersons->text());
    setText(b, QStringLiteral("qrlCloseDate"), e.LabelClosedDate->text());
    m_rule.add(*b, 175);
}

void TfrmPrintInsident1::FillReportExperience(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandExperience;
    setText(b, QStringLiteral("qrlEyewitness"), e.EditInsEyeWitness->text());
    setText(b, QStringLiteral("qrlEyeStaff"), e.EditInsEyewitnessStaffNumber->text());
    const bool ceased = !e.RadioInjuryNo->isChecked();
    setText(b, QStringLiteral("qrlDateCeased"),
            ceased ? e.EditInsDateCeased->text() : QStringLiteral("Not Applicable"));
    setText(b, QStringLiteral("qrlTimeCeased"),
            ceased ? e.EditInsTimeCeased->text() : QStringLiteral("Not Applicable"));
    setText(b, QStringLiteral("qrlManpower"),
            yesNo(e.CheckInsReportedDMPYes, "The Event was reported to the department of Labor",
                  "The Event was NOT reported to the department of Labor"));
    setText(b, QStringLiteral("qrlWorkmen"),
            yesNo(e.CheckInsReportedWCCYes,
                  "The Event was reported to Workmen's Compensation Commission",
                  "The Event was NOT reported to Workmen's Compensation Commission"));
    QString police = QStringLiteral("The Event was NOT reported with the Police");
    if (e.RadioInsPoliceYes->isChecked()) {
        police = QStringLiteral("The Event was reported with the Police");
        if (!e.EditInsPoliceStation->text().isEmpty()) {
            police += QStringLiteral(" - Station - ") + e.EditInsPoliceStation->text();
            if (!e.EditInsPoliceRefNo->text().isEmpty())
                police += QStringLiteral(" [Refno - ") + e.EditInsPoliceRefNo->text() +
                          QStringLiteral("]");
        }
    }
    setText(b, QStringLiteral("qrlPolice"), police);
    const int experience =
        fill(b, "qrlMemoExperience", "QRExperienceShape", e.MemoInsExperience->toPlainText(), 1);
    moveTo(b, QStringLiteral("QRLabelEventDetails"), experience + 138);
    moveTo(b, QStringLiteral("QREventDetailsShape"), experience + 156);
    moveTo(b, QStringLiteral("qrlMemoEventDetails"), experience + 160);
    const int details =
        fill(b, "qrlMemoEventDetails", "QREventDetailsShape", e.MemoInsProblem->toPlainText(), 1);
    m_rule.addTested(*b, experience + details + 8 + 170);
}

void TfrmPrintInsident1::FillReportClassification(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandClassification;
    setText(b, QStringLiteral("qrlDescription"), e.ComboInsProblem->currentText());
    setText(b, QStringLiteral("qrlLocParent"), e.ComboLoc->currentText());
    setText(b, QStringLiteral("qrlClassParent"), e.ComboInsProblem->currentText());
    setText(b, QStringLiteral("qrlLocChild"), e.ComboLocChild->currentText());
    setText(b, QStringLiteral("qrlClassChild"), e.ComboInsProblemChild->currentText());
    const int memo = fill(b, "qrlMemoDetails", "QRDetailsShape", e.MemoSafety->toPlainText(), 1);
    m_rule.addTested(*b, memo + 104);
}

void TfrmPrintInsident1::FillReportProperty(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandProperty;
    const int memo =
        fill(b, "qrlMemoProp", "QRPropShape", e.MemoInsPropertyDamaged->toPlainText(), 2);
    setText(b, QStringLiteral("qrlEstimated"), e.EditInsEstimatedLoss->text());
    setText(b, QStringLiteral("qrlReportedBy"), e.EditInsReportedBy->text());
    setText(b, QStringLiteral("qrlReportedDate"), e.EditInsReportedDate->text());
    setText(b, QStringLiteral("qrlPersonInCharge"), e.EditInspersonInControl->text());
    m_rule.addTested(*b, qMax(memo + 82, 115));
}

void TfrmPrintInsident1::FillReportInspection(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandItemsInspected;
    const int memo =
        fill(b, "qrlMemoInspect", "QRInspectShape", e.MemoInsWhereInspected->toPlainText(), 1);
    m_rule.addTested(*b, memo + 40);
}

void TfrmPrintInsident1::FillReportInvestigator(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandInvestigator;
    const int analysis = fill(b, "qrlMemoAn", "QRAnShape", e.MemoAnalysis1->toPlainText(), 2);
    const int reasons =
        fill(b, "qrlMemoReasons", "QRReasonsShape", e.MemoAnalysis2->toPlainText(), 2);
    const int prevention =
        fill(b, "qrlMemoPrevention", "QRPreventionShape", e.MemoPrevention->toPlainText(), 2);
    const int action = fill(b, "qrlMemoAction", "QRActionShape", e.MemoAction->toPlainText(), 2);
    const int h = qMax(analysis, reasons) + 50;
    moveTo(b, QStringLiteral("QRLabelPrevention"), h + 24);
    moveTo(b, QStringLiteral("QRLabelActions"), h + 24);
    moveTo(b, QStringLiteral("QRPreventionShape"), h + 40);
    moveTo(b, QStringLiteral("QRActionShape"), h + 40);
    moveTo(b, QStringLiteral("qrlMemoPrevention"), h + 44);
    moveTo(b, QStringLiteral("qrlMemoAction"), h + 44);
    m_rule.addTested(*b, h + qMax(prevention, action) + 58);
}

void TfrmPrintInsident1::FillReportWhenByWhom(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandWhenByWhom;
    setText(b, QStringLiteral("qrlPreventionWhen"), DateToText(e.EditPreventionWhen->date()));
    setText(b, QStringLiteral("qrlPreventionWhom"), e.EditPreventionWhom->text());
    setText(b, QStringLiteral("qrlActionWhen"), DateToText(e.EditActionWhen->date()));
    setText(b, QStringLiteral("qrlActionWhom"), e.EditActionWhom->text());
    setText(b, QStringLiteral("qrlReckless"),
            yesNo(e.CheckRecklessYes,
                  "Reckless disregard of any Law of Regulation designed to prevent accidents",
                  "NO Reckless disregard of any Law of Regulation designed to prevent accidents"));
    setText(b, QStringLiteral("qrlDeliberate"),
            yesNo(e.CheckDirectionsYes, "Deliberate non-compliance with directions",
                  "NO Deliberate non-compliance with directions"));
    setText(b, QStringLiteral("qrlSuitable"),
            yesNo(e.CheckProtectiveEquipmentYes,
                  "Suitable protective equipment was available prior to the accidents",
                  "Suitable protective equipment was NOT available prior to the accidents"));
    setText(b, QStringLiteral("qrlDrunkenness"),
            yesNo(e.CheckDrunkennessYes, "Drunkenness", "No Drunkenness"));
    m_rule.addTested(*b, 135);
}

void TfrmPrintInsident1::FillReportWorkman(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandWorkman;
    setText(b, QStringLiteral("qrlEquipment"),
            yesNo(e.CheckProtectiveFailYes, "Workman fail to use protective equipment",
                  "Workman did NOT fail to use protective equipment"));
    const int memo =
        fill(b, "qrlMemoProt", "QRProtShape", e.MemoProtectiveFailExplanation->toPlainText(), 1);
    m_rule.addTested(*b, memo + 66);
}

void TfrmPrintInsident1::FillReportDisablement(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandWorkman2;
    setText(b, QStringLiteral("qrlDefect"),
            yesNo(e.CheckPhysicalDefectYes,
                  "The workman have a physical defect or suffer from a disease prior to the "
                  "accident, which could be related to the injury",
                  "The workman did NOT have a physical defect or suffer from a disease prior to "
                  "the accident, which could be related to the injury"));
    setText(b, QStringLiteral("qrlExpectedPeriod"), e.ComboBoxDis->currentText());
    m_rule.addTested(*b, 50);
}

void TfrmPrintInsident1::FillReportSafety(const TfrmUpdInsident &e)
{
    ReportBand *b = QRBandSafety;
    setText(b, QStringLiteral("qrlInvestigationDate"), DateToText(e.EditInvestigatorDate->date()));
    setText(b, QStringLiteral("qrlSafetyDate"), DateToText(e.EditSafetyDate->date()));
    setText(b, QStringLiteral("qrlOfficialInCharge"), e.LabelOfficial->text());
    setText(b, QStringLiteral("qrlOfficialDate"), DateToText(e.EditOfficialDate->date()));
    auto *memo = b->item<ReportMemo>(QStringLiteral("qrlMemoComment"));
    auto *shape = b->item<ReportShape>(QStringLiteral("QRCommentShape"));
    if (Page.title->text == QLatin1String("Near Miss Event")) {
        setText(b, QStringLiteral("QRLabel64"), QStringLiteral("Underlying Message"));
        shape->visible = true;
        const int h = fillMemo(memo, e.EditOfficialComments->toPlainText(), 2, shape);
        m_rule.addTested(*b, h + 77);
    } else {
        setText(b, QStringLiteral("QRLabel64"), QString());
        memo->text.clear();
        memo->rect.setHeight(0);
        shape->rect.setHeight(0);
        // A rectangle of height 0 would still draw as a line.
        shape->visible = false;
        m_rule.addTested(*b, 77);
    }
}

void TfrmPrintInsident1::FillReportCosts(const TfrmUpdInsident &e)
{
    CostTexts costs;
    costs.labour = e.EditLabourCost->text();
    costs.material = e.EditMaterialCost->text();
    costs.damage = e.EditDamageCost->text();
    costs.injury = e.EditInjuryCost->text();
    costs.labourMemo = e.MemoLabourCost->toPlainText();
    costs.materialMemo = e.MemoMaterialCost->toPlainText();
    costs.damageMemo = e.MemoDamageCost->toPlainText();
    costs.injuryMemo = e.MemoInjuryCost->toPlainText();
    m_rule.addTested(*QRBandCosts, fillCostsBand(QRBandCosts, costs));
}

void TfrmPrintInsident1::FillReportDocuments(const TfrmUpdInsident &e)
{
    QStringList descriptions, files;
    for (int i = 0; i < 10; ++i) {
        descriptions << e.Attachments->EditDesc[i]->text();
        files << e.Attachments->EditFile[i]->text();
    }
    fillDocumentsBand(QRBandDocs, descriptions, files);
    m_rule.addTested(*QRBandDocs, 230);
}
