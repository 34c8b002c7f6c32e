/*
 * Builds the bands of an incident document in the constructor and refills them for each record.
 * Fill writes texts into named items, works out the band heights and passes them to m_rule,
 * following the order in which the bands were added. The type text decides which groups of bands
 * get content and which are passed on with height 0. FillReportHeader has to run first, since it
 * starts m_rule and sets the title that FillReportSafety compares. Where a text of varying length
 * stands above other items, its height is taken before they are placed.
 */
#include "editors/incident/PrintIncident.h"

#include "services/EventFamilies.h"

using namespace EventDocument;
using Platform::ReportBand;
using Platform::ReportMemo;
using Platform::ReportShape;

// The same three texts are excluded in IncidentPrintsPropertyBands, so no type prints both kinds
// of bands. "Near Miss" and "Preventive" print neither.
bool IncidentPrintsInjuryBands(const QString &typeText)
{
    return typeText == QLatin1String("First Aid") ||
           typeText == QLatin1String("Non-Disabling Injury") ||
           typeText == QLatin1String("Disabling Injury");
}

// Works by exclusion: a text outside the list, an empty one included, counts as property. "Damage"
// gives true here and false in IncidentPrintsInjuryBands.
bool IncidentPrintsPropertyBands(const QString &typeText)
{
    static const QStringList notProperty = {
        QStringLiteral("First Aid"), QStringLiteral("Non-Disabling Injury"),
        QStringLiteral("Near Miss"), QStringLiteral("Preventive"),
        QStringLiteral("Disabling Injury")};
    return !notProperty.contains(typeText);
}

// toInt gives 0 for a text that is not a number, so the title is then looked up for code 0.
QString IncidentDocumentTitle(const QString &typeCode)
{
    return IncidentDocumentTitleOf(typeCode.toInt());
}

namespace {

// A captioned field of a band.
void field(ReportBand *b, const char *caption, qreal x, qreal y, const char *name, qreal fx)
{
    // x places the caption and fx the value, both on the line y. The name is the key by which the
    // Fill methods find the value again.
    addField(b, QLatin1String(caption), x, y, QLatin1String(name), fx);
}

// A field of a band that is a line of its own.
void line(ReportBand *b, qreal x, qreal y, const char *name)
{
    // With no caption, the value starts at x itself. This suits whole sentences such as those
    // yesNo chooses.
    addField(b, QString(), x, y, QLatin1String(name), x);
}

// Two columns, each with an edge for captions and one for values. Some right-hand fields add 20 to
// 70 to RightField because their captions are longer.
constexpr qreal Left = 8, LeftField = 120, Right = 365, RightField = 480;
// Wide and right-hand frames end at the same edge: 8 + 702 and 365 + 345 are both 710. A left-hand
// Half frame ends at 353, which keeps 12 free before the right column.
constexpr qreal Wide = 702, Half = 345;

// Finds the memo and its frame by name, so the two names must be a pair created by one
// addFramedMemo call. workMemo is 1 for the memos built Wide and 2 for those built Half; a memo
// that changes its width needs the other number. Callers add the result to their positions and
// band heights.
int fill(ReportBand *band, const char *memo, const char *shape, const QString &text, int workMemo)
{
    return fillMemo(band->item<ReportMemo>(QLatin1String(memo)), text, workMemo,
                    band->item<ReportShape>(QLatin1String(shape)));
}

// The text of a stored "Y"/"N" choice.
QString yesNo(const QString &stored, const char *ifYes, const char *ifNo)
{
    // Just an exact "Y" counts as yes. An empty or lower-case value gives ifNo, so an unanswered
    // question prints the negative sentence.
    return QLatin1String(stored == QLatin1String("Y") ? ifYes : ifNo);
}

// Called by the constructor to build the party bands and again by FillReportParties to fill them.
// Both must get the same layout, or the names looked up would differ from the names created.
PartyBandsLayout partyLayout()
{
    // Starts from the layout shared by event documents and replaces the client fields, the column
    // edges and the client height; what is not assigned below stays as supplied.
    PartyBandsLayout l = eventPartyLayout(QStringLiteral("Captured By"));
    l.clientLeft = QStringList{QStringLiteral("qrlName"), QStringLiteral("qrlSurname"),
                               QStringLiteral("qrlTitle"), QStringLiteral("qrlOccupation"),
                               QStringLiteral("qrlStaffNumber")};
    l.clientRight = QStringList{QStringLiteral("qrlDateAppointed"), QStringLiteral("qrlTel"),
                                QStringLiteral("qrlCell"), QStringLiteral("qrlEmail"),
                                QStringLiteral("qrlTakenBy")};
    l.left = Left;
    l.leftValue = LeftField;
    l.right = Right;
    l.rightValue = RightField;
    l.clientHeight = 140;
    return l;
}

} // namespace

// Creates all bands, also those a given type leaves out, because the type is not known until Fill.
// The bands must be added in the order in which Fill passes them to m_rule.
TfrmPrintInsident1::TfrmPrintInsident1() : Page(QuickRep1, QString())
{
    const PartyBands parties = addPartyBands(QuickRep1, partyLayout());
    QRBandClient = parties.client;
    QRBandLocation = parties.location;

    // b is just the band being built and is reused further down; the member keeps the pointer for
    // the Fill methods. The height 175 appears again in FillReportEvent and must change with it
    // when a line is added below the one at 152.
    ReportBand *b = QRBandEvent = addDocumentBand(QuickRep1, QStringLiteral("QRBandEvent"), 175);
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

    // Built with height 0 because it holds two memos of varying length; FillReportExperience works
    // out the real height.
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
    // This label and the frame and memo after it start at 0, since their place depends on the
    // length of the experience text above them. The label has a name, unlike the captions, because
    // FillReportExperience must find it to move it.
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

    // The memo takes the left half and four fields stand beside it, down to 80. Those fields do
    // not shrink with a short text, hence the minimum height in FillReportProperty.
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

    // Called at this point so that its bands come after the inspection band and before the costs,
    // as in Fill.
    buildInvestigationBands();
    QRBandCosts = addCostsBand(QuickRep1);
    // FillReportDocuments passes the same 230 to m_rule.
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
    // The lower pair of labels, frames and memos is created at 0 and gets its place in
    // FillReportInvestigator, once the heights of the analysis and the reasons are known.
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

    // Holds single lines and no memo, so its height is fixed; FillReportWhenByWhom repeats the
    // 135.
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

    // Fixed height as well; FillReportDisablement repeats the 50.
    b = QRBandWorkman2 = addDocumentBand(QuickRep1, QStringLiteral("QRBandWorkman2"), 50);
    line(b, Left, 6, "qrlDefect");
    field(b, "Expected period of disablement:", Left, 26, "qrlExpectedPeriod", LeftField + 80);

    b = QRBandSafety = addDocumentBand(QuickRep1, QStringLiteral("QRBandSafety"), 0);
    field(b, "Investigation Date:", Left, 6, "qrlInvestigationDate", LeftField);
    field(b, "Safety Date:", Left, 24, "qrlSafetyDate", LeftField);
    field(b, "Official in Charge:", Right, 6, "qrlOfficialInCharge", RightField);
    field(b, "Date:", Right, 24, "qrlOfficialDate", RightField);
    // Created without text because the caption depends on the document title. FillReportSafety
    // sets it on each fill and empties it when there is no message to show.
    b->addLabel(QStringLiteral("QRLabel64"), Left, 46, QString(), Platform::ReportFont::arial(8));
    addFramedMemo(b, QStringLiteral("qrlMemoComment"), QStringLiteral("QRCommentShape"), Left, 64,
                  72, Half);
}

void TfrmPrintInsident1::Fill(const TIncidentRecord &r, const TIncidentShownTexts &s)
{
    // Both choices come from the shown type text, whereas the title comes from the stored number
    // in FillReportHeader. The record and the shown texts must therefore describe the same
    // incident.
    const bool injury = IncidentPrintsInjuryBands(s.TypeText);
    const bool property = IncidentPrintsPropertyBands(s.TypeText);
    // Bands that do not apply are still passed to m_rule, with height 0, instead of being skipped.
    // Skipping would not remove them: QRBandEvent, for one, is built 175 high.
    auto leaveOut = [this](std::initializer_list<ReportBand *> bands) {
        for (ReportBand *band : bands)
            m_rule.add(*band, 0);
    };
    // Must stay first: the steps below add to the m_rule it starts, and FillReportSafety reads the
    // title it sets.
    FillReportHeader(r, s);
    FillReportParties(r, s);
    if (injury) {
        FillReportEvent(r, s);
        FillReportExperience(r, s);
        FillReportClassification(r, s);
    } else {
        leaveOut({QRBandEvent, QRBandExperience, QRBandClassification});
    }
    if (property) {
        FillReportProperty(r, s);
        FillReportInspection(r, s);
    } else {
        leaveOut({QRBandProperty, QRBandItemsInspected});
    }
    FillReportInvestigator(r, s);
    // The same condition is tested a second time because the investigator's band, which prints for
    // each type, lies between the two groups of injury bands. Joining the two blocks would change
    // the order of the bands.
    if (injury) {
        FillReportWhenByWhom(r, s);
        FillReportWorkman(r, s);
        FillReportDisablement(r, s);
    } else {
        leaveOut({QRBandWhenByWhom, QRBandWorkman, QRBandWorkman2});
    }
    FillReportSafety(r, s);
    FillReportCosts(r, s);
    FillReportDocuments(r, s);
}

void TfrmPrintInsident1::FillReportHeader(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    // The number is turned into text because IncidentDocumentTitle takes the code as text and
    // converts it back.
    const QString title = IncidentDocumentTitle(QString::number(r.ComplaintType));
    Page.title->text = title;
    QuickRep1.title = title;
    Page.caseNumber->text = r.CaseNo;
    Page.header->height = HeaderHeight;
    // Starts the count of heights afresh with the header's own height, so nothing from an earlier
    // record is carried into this one.
    m_rule.start(HeaderHeight);
}

void TfrmPrintInsident1::FillReportParties(const TIncidentRecord &r, const TIncidentShownTexts &s)
{
    // The client texts come from the record, while zone and site are the shown texts. The layout
    // is the one the constructor built the bands with, which keeps the field names in step.
    fillPartyBands({QRBandClient, QRBandLocation}, partyLayout(),
                   recordClientTexts(r, r.ComplainentCell), {s.Zone, s.Site, r.Investigator},
                   m_rule);
}

void TfrmPrintInsident1::FillReportEvent(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    ReportBand *b = QRBandEvent;
    setText(b, QStringLiteral("qrlDate"), r.DateOfIncident);
    setText(b, QStringLiteral("qrlTime"), r.TimeOfIncident);
    setText(b, QStringLiteral("qrlBodyPart"), r.PartOfBodyAffected);
    setText(b, QStringLiteral("qrlEffectOnPerson"), r.EffectOnPerson);
    setText(b, QStringLiteral("qrlHospital"), r.HospitalTreatment);
    setText(b, QStringLiteral("qrlDoctor"), r.Doctor);
    setText(b, QStringLiteral("qrlFirstAid"),
            yesNo(r.FirstAid, "First Aid Treatment was applied",
                  "First Aid Treatment was NOT applied"));
    setText(b, QStringLiteral("qrlRelevant"),
            yesNo(r.WorkRelevant, "Accident was relevant/connected with work",
                  "Accident was NOT relevant/connected with work"));
    setText(b, QStringLiteral("qrlSupervisor"), r.SupervisorReported);
    setText(b, QStringLiteral("qrlSupervisorDate"), r.SupervisorDate);
    setText(b, QStringLiteral("qrlSupervisorTime"), r.SupervisorTime);
    setText(b, QStringLiteral("qrlSupervisorTel"), r.SupervisorTel);
    // A count of 0 is printed as "0" and not left blank.
    setText(b, QStringLiteral("qrlPersons"), QString::number(r.PersonsInvolved));
    setText(b, QStringLiteral("qrlCloseDate"), r.TimeLine.ToTimeLine().CloseDate);
    // The band holds lines only and no memo, so the height is the constant it was built with.
    m_rule.add(*b, 175);
}

void TfrmPrintInsident1::FillReportExperience(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    ReportBand *b = QRBandExperience;
    setText(b, QStringLiteral("qrlEyewitness"), r.Eyewitness);
    setText(b, QStringLiteral("qrlEyeStaff"), r.EyeWitnessStaff);
    // Just "N" counts as no injury. An empty answer is treated as an injury, and the stored date
    // and time are shown even if they are blank.
    const bool ceased = r.InjurySustained != QLatin1String("N");
    setText(b, QStringLiteral("qrlDateCeased"),
            ceased ? r.DateCeasedWork : QStringLiteral("Not Applicable"));
    setText(b, QStringLiteral("qrlTimeCeased"),
            ceased ? r.TimeCeasedWork : QStringLiteral("Not Applicable"));
    setText(b, QStringLiteral("qrlManpower"),
            yesNo(r.ManPower, "The Event was reported to the department of Labor",
                  "The Event was NOT reported to the department of Labor"));
    setText(b, QStringLiteral("qrlWorkmen"),
            yesNo(r.Workmans, "The Event was reported to Workmen's Compensation Commission",
                  "The Event was NOT reported to Workmen's Compensation Commission"));
    // Starts with the negative sentence and replaces it on "Y". The reference number is added just
    // inside the station's brackets of the condition: station "Central" and number "12" give " -
    // Station - Central [Refno - 12]" after the sentence, while a number without a station is left
    // out.
    QString police = QStringLiteral("The Event was NOT reported with the Police");
    if (r.PoliceReported == QLatin1String("Y")) {
        police = QStringLiteral("The Event was reported with the Police");
        if (!r.PoliceStation.isEmpty()) {
            police += QStringLiteral(" - Station - ") + r.PoliceStation;
            if (!r.PoliceRefNo.isEmpty())
                police += QStringLiteral(" [Refno - ") + r.PoliceRefNo + QStringLiteral("]");
        }
    }
    setText(b, QStringLiteral("qrlPolice"), police);
    // This height must be known first, because the label, frame and memo of the event details
    // stand below the experience text. A result of 40 puts them at 178, 196 and 200.
    const int experience = fill(b, "qrlMemoExperience", "QRExperienceShape", r.Experience, 1);
    moveTo(b, QStringLiteral("QRLabelEventDetails"), experience + 138);
    moveTo(b, QStringLiteral("QREventDetailsShape"), experience + 156);
    moveTo(b, QStringLiteral("qrlMemoEventDetails"), experience + 160);
    const int details = fill(b, "qrlMemoEventDetails", "QREventDetailsShape", r.Description, 1);
    // Covers both texts and the fixed parts: results of 40 and 60 give 278. The second memo then
    // starts at 200 and its 60 end at 260, which leaves 18 below it.
    m_rule.addTested(*b, experience + details + 8 + 170);
}

void TfrmPrintInsident1::FillReportClassification(const TIncidentRecord &r,
                                                  const TIncidentShownTexts &s)
{
    ReportBand *b = QRBandClassification;
    setText(b, QStringLiteral("qrlDescription"), s.Problem);
    setText(b, QStringLiteral("qrlLocParent"), s.Location);
    setText(b, QStringLiteral("qrlClassParent"), s.Problem);
    setText(b, QStringLiteral("qrlLocChild"), s.LocationChild);
    setText(b, QStringLiteral("qrlClassChild"), s.ProblemChild);
    // The record's SafetyRemarks are what prints under the caption "Committee Remarks".
    const int memo = fill(b, "qrlMemoDetails", "QRDetailsShape", r.SafetyRemarks, 1);
    // The memo is the lowest item, so the band grows one for one with it; the 104 covers the rows
    // above it and the space below.
    m_rule.addTested(*b, memo + 104);
}

void TfrmPrintInsident1::FillReportProperty(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    ReportBand *b = QRBandProperty;
    const int memo = fill(b, "qrlMemoProp", "QRPropShape", r.PropertyText, 2);
    setText(b, QStringLiteral("qrlEstimated"), QString::number(r.EstimatedLoss));
    setText(b, QStringLiteral("qrlReportedBy"), r.IncidentReportedBy);
    setText(b, QStringLiteral("qrlReportedDate"), r.IncidentReportedDate);
    setText(b, QStringLiteral("qrlPersonInCharge"), r.PersonInControlItem);
    // The minimum of 115 keeps the right-hand fields inside the band, the last of which stands at
    // 80. A memo result of 20 would give 102 and is raised to 115, while 50 gives 132.
    m_rule.addTested(*b, qMax(memo + 82, 115));
}

void TfrmPrintInsident1::FillReportInspection(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    ReportBand *b = QRBandItemsInspected;
    const int memo = fill(b, "qrlMemoInspect", "QRInspectShape", r.WhereToInspect, 1);
    // With just a caption above the memo, 40 is enough for the fixed part, and no minimum is
    // needed as there are no fields beside it.
    m_rule.addTested(*b, memo + 40);
}

void TfrmPrintInsident1::FillReportInvestigator(const TIncidentRecord &r,
                                                const TIncidentShownTexts &)
{
    ReportBand *b = QRBandInvestigator;
    const int analysis = fill(b, "qrlMemoAn", "QRAnShape", r.Analysis1, 2);
    const int reasons = fill(b, "qrlMemoReasons", "QRReasonsShape", r.Analysis2, 2);
    const int prevention = fill(b, "qrlMemoPrevention", "QRPreventionShape", r.Prevention, 2);
    const int action = fill(b, "qrlMemoAction", "QRActionShape", r.ActionTaken, 2);
    // The taller of the two upper texts sets the start of the lower pair, so Prevention and
    // Actions begin level. With 30 for the analysis and 80 for the reasons, h is 130, the labels
    // go to 154, the frames to 170 and the memos to 174.
    const int h = qMax(analysis, reasons) + 50;
    moveTo(b, QStringLiteral("QRLabelPrevention"), h + 24);
    moveTo(b, QStringLiteral("QRLabelActions"), h + 24);
    moveTo(b, QStringLiteral("QRPreventionShape"), h + 40);
    moveTo(b, QStringLiteral("QRActionShape"), h + 40);
    moveTo(b, QStringLiteral("qrlMemoPrevention"), h + 44);
    moveTo(b, QStringLiteral("qrlMemoAction"), h + 44);
    // Again the taller text counts. With h at 130 and results of 40 and 20 the band is 228 high;
    // the longer memo ends at 174 + 40 = 214, so 14 remain below it.
    m_rule.addTested(*b, h + qMax(prevention, action) + 58);
}

void TfrmPrintInsident1::FillReportWhenByWhom(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    ReportBand *b = QRBandWhenByWhom;
    setText(b, QStringLiteral("qrlPreventionWhen"), r.PreventionWhen);
    setText(b, QStringLiteral("qrlPreventionWhom"), r.PreventionWhom);
    setText(b, QStringLiteral("qrlActionWhen"), r.ActionWhen);
    setText(b, QStringLiteral("qrlActionWhom"), r.ActionWhom);
    // This and the next three answers print a full sentence either way, so the reader sees a "no"
    // in words and not as a gap.
    setText(b, QStringLiteral("qrlReckless"),
            yesNo(r.Reckless,
                  "Reckless disregard of any Law of Regulation designed to prevent accidents",
                  "NO Reckless disregard of any Law of Regulation designed to prevent accidents"));
    setText(b, QStringLiteral("qrlDeliberate"),
            yesNo(r.Directions, "Deliberate non-compliance with directions",
                  "NO Deliberate non-compliance with directions"));
    setText(b, QStringLiteral("qrlSuitable"),
            yesNo(r.ProtectiveEquipment,
                  "Suitable protective equipment was available prior to the accidents",
                  "Suitable protective equipment was NOT available prior to the accidents"));
    setText(b, QStringLiteral("qrlDrunkenness"),
            yesNo(r.Drunkenness, "Drunkenness", "No Drunkenness"));
    // Must equal the height the constructor gives the band, whose last line stands at 110.
    m_rule.addTested(*b, 135);
}

void TfrmPrintInsident1::FillReportWorkman(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    ReportBand *b = QRBandWorkman;
    setText(b, QStringLiteral("qrlEquipment"),
            yesNo(r.ProtectiveFail, "Workman fail to use protective equipment",
                  "Workman did NOT fail to use protective equipment"));
    // The explanation is printed whatever the answer above it says; with an empty one the caption
    // and the frame remain.
    const int memo = fill(b, "qrlMemoProt", "QRProtShape", r.ProtectiveFailExplanation, 1);
    m_rule.addTested(*b, memo + 66);
}

void TfrmPrintInsident1::FillReportDisablement(const TIncidentRecord &r,
                                               const TIncidentShownTexts &)
{
    ReportBand *b = QRBandWorkman2;
    setText(b, QStringLiteral("qrlDefect"),
            yesNo(r.PhysicalDefect,
                  "The workman have a physical defect or suffer from a disease prior to the "
                  "accident, which could be related to the injury",
                  "The workman did NOT have a physical defect or suffer from a disease prior to "
                  "the accident, which could be related to the injury"));
    setText(b, QStringLiteral("qrlExpectedPeriod"), r.DisablementPeriod);
    // The same 50 as in the constructor, with the last field at 26.
    m_rule.addTested(*b, 50);
}

void TfrmPrintInsident1::FillReportSafety(const TIncidentRecord &r, const TIncidentShownTexts &s)
{
    ReportBand *b = QRBandSafety;
    setText(b, QStringLiteral("qrlInvestigationDate"), r.InvestigationDate);
    setText(b, QStringLiteral("qrlSafetyDate"), r.SafetyDate);
    setText(b, QStringLiteral("qrlOfficialInCharge"), s.Official);
    setText(b, QStringLiteral("qrlOfficialDate"), r.OfficialDate);
    auto *memo = b->item<ReportMemo>(QStringLiteral("qrlMemoComment"));
    auto *shape = b->item<ReportShape>(QStringLiteral("QRCommentShape"));
    // Depends on the title set by FillReportHeader, not on the type code. The text must match the
    // near-miss title exactly: if that title is reworded, this branch is no longer taken and the
    // comments vanish from the print without an error.
    if (Page.title->text == QLatin1String("Near Miss Event")) {
        setText(b, QStringLiteral("QRLabel64"), QStringLiteral("Underlying Message"));
        // Undoes the hiding done in the other branch for an earlier record; without it the frame
        // would stay invisible.
        shape->visible = true;
        const int h = fillMemo(memo, r.OfficialComments, 2, shape);
        // A result of 30 gives a band of 107. The other branch passes just the fixed 77, so both
        // share the same base and must change together.
        m_rule.addTested(*b, h + 77);
    } else {
        setText(b, QStringLiteral("QRLabel64"), QString());
        // Clears what a near miss filled in before, both the text and the heights, so that it does
        // not show up in a document of another type.
        memo->text.clear();
        memo->rect.setHeight(0);
        shape->rect.setHeight(0);
        // A rectangle of height 0 would still draw as a line.
        shape->visible = false;
        m_rule.addTested(*b, 77);
    }
}

void TfrmPrintInsident1::FillReportCosts(const TIncidentRecord &r, const TIncidentShownTexts &)
{
    // fillCostsBand fills the band and returns the height to use, so the filling happens while the
    // argument is worked out, before m_rule sees the band.
    m_rule.addTested(*QRBandCosts, fillCostsBand(QRBandCosts, costTexts(r.Costs)));
}

void TfrmPrintInsident1::FillReportDocuments(const TIncidentRecord &, const TIncidentShownTexts &s)
{
    fillDocumentsBand(QRBandDocs, s);
    // The documents band has the fixed height it was built with, whatever the shown texts hold,
    // and is the last one passed to m_rule.
    m_rule.addTested(*QRBandDocs, 230);
}
