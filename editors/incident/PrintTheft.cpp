/*
 * Builds the printed theft loss document as a stack of bands and then writes one theft record into
 * them. The constructor lays out captions, empty value labels and memos, giving each value item a
 * name. Fill later finds those items by the same names, so a name changed in the layout has to
 * change in its filler too. Each filler also hands its band's height to the shared m_rule, which
 * the header step starts. Bands with fixed content repeat the height they were built with, while
 * bands holding memos work theirs out from the text.
 */
#include "editors/incident/PrintTheft.h"

using namespace EventDocument;
using Platform::ReportBand;
using Platform::ReportMemo;
using Platform::ReportShape;

namespace {

// Looks up a memo and its frame by name in the band and fills them together. The result is what
// fillMemo returns, which callers use to place whatever comes below and to work out the band
// height. shapeExtra goes to fillMemo along with the frame; callers that want a tight frame pass 0
// instead of the default 8.
int fill(ReportBand *band, const char *memo, const char *shape, const QString &text,
         int shapeExtra = 8)
{
    return fillMemo(band->item<ReportMemo>(QLatin1String(memo)), text, 2,
                    band->item<ReportShape>(QLatin1String(shape)), shapeExtra);
}

// Starts from the shared event layout and overrides what differs here. The constructor uses it to
// build the client and location bands and FillReportParties uses it again to fill them, so keeping
// it in one function makes both work from the same item names and heights.
PartyBandsLayout partyLayout()
{
    PartyBandsLayout l = eventPartyLayout(QStringLiteral("Client Details"));
    l.clientLeft = QStringList{QStringLiteral("qrlName"), QStringLiteral("qrlSurname"),
                               QStringLiteral("qrlTitle"), QStringLiteral("qrlTel"),
                               QStringLiteral("qrlCell")};
    l.clientRight = QStringList{QStringLiteral("qrlOccupation"), QStringLiteral("qrlStaffNumber"),
                                QStringLiteral("qrlDateAppointed"), QStringLiteral("qrlEmail"),
                                QStringLiteral("qrlTakenBy")};
    // The value columns at 110 and 470 are the same as leftField and rightField in the
    // constructor, so the client values line up with those of the bands below.
    l.leftValue = 110;
    l.rightValue = 470;
    l.clientHeight = 135;
    return l;
}

} // namespace

// Page is constructed from QuickRep1, and C++ initialises members in declaration order, so
// QuickRep1 has to be declared before Page in the class. The bands are added in the same order in
// which Fill later runs their fillers.
TfrmPrintTheft1::TfrmPrintTheft1() : Page(QuickRep1, QStringLiteral("Theft Loss"))
{
    const qreal left = 8, leftField = 110, right = 365, rightField = 470;

    const PartyBands parties = addPartyBands(QuickRep1, partyLayout());
    QRBandClient = parties.client;
    QRBandLocation = parties.location;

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
    // This caption is much longer than the others in the column, so its value starts at right +
    // 190 = 555 instead of rightField.
    addField(QRBandEvent, QStringLiteral("SA Police Case Reference (MAS) no:"), right, 86,
             QStringLiteral("qrlMAS"), right + 190);

    QRBandInvestigation1 = addDocumentBand(QuickRep1, QStringLiteral("QRBandInvestigation1"), 215);
    ReportBand *b = QRBandInvestigation1;
    addHeading(b, QStringLiteral("Investigation Details"), left, 4);
    // An empty caption with the value at the left margin: the filler writes a whole sentence here,
    // so there is nothing to put in front of it. qrlSecurity and qrlDiligent work the same way.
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
    // Heads the two child values below, which share their heights, 160 and 178, with the parent
    // location and classification on the left.
    addCaption(b, QStringLiteral("Detail filter"), right, 142);
    addField(b, QString(), right, 160, QStringLiteral("qrlLocChild"), right);
    addField(b, QString(), right, 178, QStringLiteral("qrlClassChild"), right);

    // Built with height 0 because its size depends on four memos; FillReportInvestigation2 works
    // it out once the text is in.
    QRBandInvestigation2 = addDocumentBand(QuickRep1, QStringLiteral("QRBandInvestigation2"), 0);
    b = QRBandInvestigation2;
    b->addLabel(QStringLiteral("QRLabelDetails"), left, 6,
                QStringLiteral("Full and pertinant details of how theft/damage occured"),
                Platform::ReportFont::arial(8));
    b->addLabel(QStringLiteral("QRLabelMarking"), right, 6,
                QStringLiteral("Indicate method how items were marked"),
                Platform::ReportFont::arial(8));
    // The second row of labels, frames and memos is placed at 0 for now. Its real position depends
    // on how far the first row grows, so FillReportInvestigation2 moves it.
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

    // Has to stay between the investigation bands and the documents band, so that the bands are
    // added in the order Fill follows.
    buildAssetAndSignOffBands();
    QRBandDocs = addDocumentsBand(QuickRep1, 235);
    Page.addFooter();
}

// The assets, the investigator's findings, the costs and the three sign-offs.
void TfrmPrintTheft1::buildAssetAndSignOffBands()
{
    // The same four positions as in the constructor, repeated so that these bands keep its
    // columns; change them together.
    const qreal left = 8, leftField = 110, right = 365, rightField = 470;

    QRBandAsset = addDocumentBand(QuickRep1, QStringLiteral("QRBandAsset"), 250);
    ReportBand *b = QRBandAsset;
    addField(b, QStringLiteral("Total Rand Value:"), right + 150, 4, QStringLiteral("qrlRandTotal"),
             right + 250);
    // columns, headings and prefixes are parallel arrays: index c gives one column's position, its
    // heading and the start of its cell names. FillReportAssets holds its own copy of the
    // prefixes, which must stay in the same order, and so must the cells of each asset row.
    const qreal columns[] = {8, 70, 110, 330, 440, 540, 620};
    const char *headings[] = {"Asset #",  "Qty",    "Description", "Serial",
                              "Bar Code", "Room #", "Rand Value"};
    const char *prefixes[] = {"qrlAnum", "qrlAQ",    "qrlAD",   "qrlAS",
                              "qrlAB",   "qrlARoom", "qrlARand"};
    Platform::ReportFont headingFont = Platform::ReportFont::arial(8, true);
    headingFont.underline = true;
    // The headings get no name because no filler needs to find them again.
    for (int c = 0; c < 7; ++c)
        b->addLabel(QString(), columns[c], 22, QLatin1String(headings[c]), headingFont);
    for (int row = 1; row <= 20; ++row) {
        // Rows are 10 apart with 4 extra after the tenth, splitting the grid into two blocks of
        // ten: row 1 is at 38, row 10 at 128, row 11 at 142 and row 20 at 232, inside the band's
        // 250.
        const qreal y = row <= 10 ? 28 + 10 * row : 32 + 10 * row;
        // A cell's name is its column prefix plus the row number counted from 1, such as qrlAQ3
        // for the quantity in the third row.
        for (int c = 0; c < 7; ++c)
            b->addLabel(QLatin1String(prefixes[c]) + QString::number(row), columns[c], y, QString(),
                        Platform::ReportFont::arial(6));
    }

    // Height 0 again, as for the three sign-off bands below: their fillers derive the height from
    // the memo text.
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
    // The sign-off memos have no frame, so their fillers call fillMemo directly rather than
    // through fill.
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

// FillReportHeader must come first because it starts m_rule, to which the later steps add their
// bands. The rest follow the order in which the bands were built. Every filler runs whatever the
// record holds; a band without data is still filled, with empty texts.
void TfrmPrintTheft1::Fill(const TTheftRecord &r, const TTheftShownTexts &s)
{
    FillReportHeader(r, s);
    FillReportParties(r, s);
    FillReportEvent(r, s);
    FillReportInvestigation1(r, s);
    FillReportInvestigation2(r, s);
    FillReportAssets(r, s);
    FillReportInvestigator(r, s);
    FillReportCosts(r, s);
    FillReportOfficial(r, s);
    FillReportArea(r, s);
    FillReportBranch(r, s);
    FillReportDocuments(r, s);
}

// Sets the header band and starts the height count with the same HeaderHeight, so the bands that
// follow are counted from below the header.
void TfrmPrintTheft1::FillReportHeader(const TTheftRecord &r, const TTheftShownTexts &)
{
    Page.caseNumber->text = r.CaseNo;
    Page.header->height = HeaderHeight;
    m_rule.start(HeaderHeight);
}

// Passes m_rule on to fillPartyBands, so the two party bands are accounted for there and not by a
// call in this method. The band order, client then location, matches the order of the two text
// lists.
void TfrmPrintTheft1::FillReportParties(const TTheftRecord &r, const TTheftShownTexts &s)
{
    fillPartyBands({QRBandClient, QRBandLocation}, partyLayout(),
                   recordClientTexts(r, r.ComplainenCell), {s.Zone, s.Site, r.Investigator},
                   m_rule);
}

// Item names are not a reliable guide to the fields: the police date and time come from CMCDate
// and CMCTime, and the close date is read from the record's time line.
void TfrmPrintTheft1::FillReportEvent(const TTheftRecord &r, const TTheftShownTexts &)
{
    ReportBand *b = QRBandEvent;
    setText(b, QStringLiteral("qrlDate"), r.DateOfIncident);
    setText(b, QStringLiteral("qrlTime"), r.TimeOfIncident);
    setText(b, QStringLiteral("qrlPoliceStation"), r.PoliceStation);
    setText(b, QStringLiteral("qrlByName"), r.PoliceBy);
    setText(b, QStringLiteral("qrlPoliceDate"), r.CMCDate);
    setText(b, QStringLiteral("qrlPoliceTime"), r.CMCTime);
    setText(b, QStringLiteral("qrlCMC"), r.CMCStaffNo);
    setText(b, QStringLiteral("qrlMAS"), r.PoliceMAS);
    setText(b, QStringLiteral("qrlCloseDate"), r.TimeLine.ToTimeLine().CloseDate);
    // The same 130 the constructor gave this band; change both together.
    m_rule.add(*b, 130);
}

void TfrmPrintTheft1::FillReportInvestigation1(const TTheftRecord &r, const TTheftShownTexts &s)
{
    ReportBand *b = QRBandInvestigation1;
    // The sentence depends on OtherStaff, in spite of that name. Here and in the two choices below
    // only an exact "Y" gives the positive wording, so an empty field or a lower-case "y" prints
    // the NOT sentence.
    setText(b, QStringLiteral("qrlIncidentInves"),
            r.OtherStaff == QLatin1String("Y")
                ? QStringLiteral("This event was investigated.")
                : QStringLiteral("This event was NOT investigated."));
    setText(b, QStringLiteral("qrlSecurity"),
            r.SecurityResponsible == QLatin1String("Y")
                ? QStringLiteral("The Contract Security firm should be held liable")
                : QStringLiteral("The Contract Security firm should NOT be held liable"));
    setText(b, QStringLiteral("qrlSecurityFirm"), r.SecurityFirm);
    const QStringList address = s.AddressLines;
    // value() returns an empty string past the end of the list, so an address of three lines
    // leaves labels 4 and 5 blank and needs no length check. Lines after the fifth are not
    // printed.
    for (int i = 1; i <= 5; ++i)
        setText(b, QStringLiteral("qrlAddress%1").arg(i), address.value(i - 1));
    setText(b, QStringLiteral("qrlResponsiblePerson"), r.RESPONSIBLEEMPLOYEE);
    setText(b, QStringLiteral("qrlResponsibleStaff"), r.RESPONSIBLESTAFF);
    setText(b, QStringLiteral("qrlResponsibleDesignation"), r.RESPONSIBLEDESIGNATION);
    setText(b, QStringLiteral("qrlDiligent"),
            r.DiligentSearch == QLatin1String("Y")
                ? QStringLiteral("A diligent search was done to find the items")
                : QStringLiteral("A diligent search was NOT done to find the items"));
    setText(b, QStringLiteral("qrlLocParent"), s.Location);
    setText(b, QStringLiteral("qrlClassParent"), s.Problem);
    setText(b, QStringLiteral("qrlLocChild"), s.LocationChild);
    setText(b, QStringLiteral("qrlClassChild"), s.ProblemChild);
    m_rule.add(*b, 215);
}

// Fills the four memos first, because the place of the second row and the height of the band both
// follow from the results.
void TfrmPrintTheft1::FillReportInvestigation2(const TTheftRecord &r, const TTheftShownTexts &)
{
    ReportBand *b = QRBandInvestigation2;
    // The details frame is as high as its memo, no more.
    const int details = fill(b, "qrlMemoDetails", "QRDetailsShape", r.Details, 0);
    const int marking = fill(b, "qrlMemoMarking", "QRMarkingShape", r.MethodOfMarkings);
    const int security = fill(b, "qrlMemoSecurity", "QRSecurityShape", r.SecurityMeasuresAtTime);
    const int reasons = fill(b, "qrlMemoReasons", "QRReasonsShape", r.Reasons);
    // The taller memo of the first row decides where the second row starts, which keeps its two
    // columns level. If details gives 60 and marking 36, t is 85: the labels move to 101, the
    // frames to 117 and the memos to 121. If security then gives 48 and reasons 30, the band
    // height is 85 + 48 + 50 = 183.
    const int t = qMax(details, marking) + 25;
    moveTo(b, QStringLiteral("QRLabelSecurity"), t + 16);
    moveTo(b, QStringLiteral("QRLabelReasons"), t + 16);
    // Each memo sits 4 below the top of its frame, the same offset the first row has with 24 and
    // 28.
    moveTo(b, QStringLiteral("QRSecurityShape"), t + 32);
    moveTo(b, QStringLiteral("QRReasonsShape"), t + 32);
    moveTo(b, QStringLiteral("qrlMemoSecurity"), t + 36);
    moveTo(b, QStringLiteral("qrlMemoReasons"), t + 36);
    m_rule.addTested(*b, t + qMax(security, reasons) + 50);
}

void TfrmPrintTheft1::FillReportAssets(const TTheftRecord &r, const TTheftShownTexts &s)
{
    static const char *prefixes[] = {"qrlAnum", "qrlAQ",    "qrlAD",   "qrlAS",
                                     "qrlAB",   "qrlARoom", "qrlARand"};
    ReportBand *b = QRBandAsset;
    // The total is the record's own RandValue, not a sum of the rows printed below it.
    setText(b, QStringLiteral("qrlRandTotal"), QString::number(r.RandValue));
    // Writes all twenty rows, however many assets there are. Past the last asset value() yields an
    // empty row and then empty cells, so the unused labels are blanked. The counts 20 and 7 must
    // match the grid made in buildAssetAndSignOffBands, which also means assets after the
    // twentieth are not printed.
    for (int row = 1; row <= 20; ++row)
        for (int c = 0; c < 7; ++c)
            setText(b, QLatin1String(prefixes[c]) + QString::number(row),
                    s.Assets.value(row - 1).value(c));
    m_rule.addTested(*b, 250);
}

void TfrmPrintTheft1::FillReportInvestigator(const TTheftRecord &r, const TTheftShownTexts &)
{
    ReportBand *b = QRBandInvestigator;
    const int found = fill(b, "qrlMemoFound", "QRFoundShape", r.InvestigationResults);
    const int measures = fill(b, "qrlMemoMeasures", "QRMeasuresShape", r.InvestigationMeasures);
    // The memos stand side by side from 52, so the larger result plus 58 takes in both and leaves
    // 6 below: results of 90 and 40 give 148.
    m_rule.addTested(*b, qMax(found, measures) + 58);
}

void TfrmPrintTheft1::FillReportCosts(const TTheftRecord &r, const TTheftShownTexts &)
{
    // fillCostsBand runs first, as an argument, and the height it returns for the filled band goes
    // straight to m_rule.
    m_rule.addTested(*QRBandCosts, fillCostsBand(QRBandCosts, costTexts(r.Costs)));
}

void TfrmPrintTheft1::FillReportOfficial(const TTheftRecord &r, const TTheftShownTexts &)
{
    ReportBand *b = QRBandOIC;
    setText(b, QStringLiteral("qrlOfficial"), r.OfficialInCharge);
    setText(b, QStringLiteral("qrlOfficialDate"), r.OfficialDate);
    const int memo =
        fillMemo(b->item<ReportMemo>(QStringLiteral("qrlMemoOfficial")), r.OfficialComments, 2);
    // The memo starts at 46, so 55 leaves 9 below it. The floor of 65 keeps room for the official
    // and date row when there is little or no comment: a result of 4 gives 65, and 40 gives 95.
    m_rule.addTested(*b, qMax(memo + 55, 65));
}

// Prints the Neg fields of the record, while FillReportBranch prints the NoNeg ones. Neither
// checks whether negligence was found, so both bands are filled for every record.
void TfrmPrintTheft1::FillReportArea(const TTheftRecord &r, const TTheftShownTexts &)
{
    ReportBand *b = QRBandArea;
    setText(b, QStringLiteral("qrlArea"), r.NegNameID);
    setText(b, QStringLiteral("qrlUnion"), r.NegTradeUnion);
    setText(b, QStringLiteral("qrlUnionName"), r.NegName);
    setText(b, QStringLiteral("qrlUnionStaff"), r.NegStaffNo);
    setText(b, QStringLiteral("qrlAreaDate"), r.NegOfficialDate);
    const int memo = fillMemo(b->item<ReportMemo>(QStringLiteral("qrlMemoArea")), r.NegDetails, 2);
    // Here the memo starts lower, at 62, and the floor is higher because the union rows beside it
    // reach down to 62 as well. A result of 30 gives 120, and 80 gives 150; the floor stops
    // mattering above 50.
    m_rule.addTested(*b, qMax(memo + 70, 120));
}

void TfrmPrintTheft1::FillReportBranch(const TTheftRecord &r, const TTheftShownTexts &)
{
    ReportBand *b = QRBandBranch;
    setText(b, QStringLiteral("qrlBranch"), r.NoNegNameID);
    setText(b, QStringLiteral("qrlBranchDate"), r.NoNegOfficialDate);
    const int memo =
        fillMemo(b->item<ReportMemo>(QStringLiteral("qrlMemoBranch")), r.NoNegOfficialComments, 2);
    // The same sum as for the official in charge, since both bands place their fields and memo at
    // the same heights.
    m_rule.addTested(*b, qMax(memo + 55, 65));
}

// Takes everything from the shown texts and nothing from the record. The band keeps a fixed
// height, and 235 must match the value given to addDocumentsBand in the constructor.
void TfrmPrintTheft1::FillReportDocuments(const TTheftRecord &, const TTheftShownTexts &s)
{
    fillDocumentsBand(QRBandDocs, s);
    m_rule.addTested(*QRBandDocs, 235);
}
