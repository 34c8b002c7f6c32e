/*
 * Lays out a form once, with empty named fields at fixed positions, and refills those fields for
 * each incident. The constructor and buildInvestigationPart draw captions, squares and lines on
 * PageHeaderBand1; FillAnnexure2 later finds the fields by name and crosses squares by number.
 * Names and square numbers therefore have to agree between the drawing and the filling code. Lines
 * that do not fit a box travel through m_continued to QRBandContinued, whose print handler reads
 * them, so filling has to come before printing.
 */
#include "editors/incident/PrintAnnexure.h"

#include "data/GParm.h"
#include "editors/EventDocument.h"

// Null until an instance is assigned, so it must be set before it is used.
TfrmPrintAnnexure *frmPrintAnnexure = nullptr;

using Platform::ReportBand;
using Platform::ReportFont;

namespace {

// Editor texts in the order of the squares they mark (square 1 first).
const QStringList &bodyParts()
{
    // The index plus one is the square: "Foot" has index 3 and marks square 4, which the
    // constructor captions "Foot". Reordering or inserting a text here moves the crosses but not
    // the printed captions.
    static const QStringList texts = {QStringLiteral("Head /Neck"), QStringLiteral("Arm"),
                                      QStringLiteral("Eye"),        QStringLiteral("Foot"),
                                      QStringLiteral("Trunk"),      QStringLiteral("Leg"),
                                      QStringLiteral("Finger"),     QStringLiteral("Internal"),
                                      QStringLiteral("Hand"),       QStringLiteral("Multiple")};
    return texts;
}

// Numbered like bodyParts: "Burns" has index 6 and marks square 7, the fourth one in the upper
// row.
const QStringList &effects()
{
    static const QStringList texts = {QStringLiteral("Sprains / Strains"),
                                      QStringLiteral("Electric Shock"),
                                      QStringLiteral("Contusion / Wounds"),
                                      QStringLiteral("Asphyxiation"),
                                      QStringLiteral("Fractures"),
                                      QStringLiteral("Unconsciousness"),
                                      QStringLiteral("Burns"),
                                      QStringLiteral("Poisoning"),
                                      QStringLiteral("Amputation"),
                                      QStringLiteral("Multiple")};
    return texts;
}

// Whole texts are matched, so spaces and signs count: ">2 - 4 weeks" marks square 2, while the
// printed caption "2-4 weeks" would mark none.
const QStringList &periods()
{
    static const QStringList texts = {QStringLiteral("0 - 13 Days"),
                                      QStringLiteral(">2 - 4 weeks"),
                                      QStringLiteral(">4 - 16 weeks"),
                                      QStringLiteral(">16 - 52 weeks"),
                                      QStringLiteral("> 52 weeks or permanent disablement"),
                                      QStringLiteral("Killed")};
    return texts;
}

ReportFont arial(qreal points = 8, bool bold = false)
{
    return ReportFont::arial(points, bold);
}

// Adds fixed wording under an empty name, so the filling code has no name by which to reach it.
void text(ReportBand *b, qreal x, qreal y, const QString &t, const ReportFont &f = arial())
{
    b->addLabel(QString(), x, y, t, f);
}

// Adds a text that stays empty until FillAnnexure2 looks it up by this name; a name changed here
// must change there as well.
void field(ReportBand *b, const char *name, qreal x, qreal y)
{
    b->addLabel(QLatin1String(name), x, y, QString(), arial(9));
}

// The line gets no name, and FillAnnexure2 writes nothing for it.
void dots(ReportBand *b, qreal x, qreal y, qreal width)
{
    b->addShape(QString(), Platform::ShapeType::HorizontalLine, QRectF(x, y, width, 1));
}

// A square with its "X" field and the caption beside it.
void square(ReportBand *b, const QString &name, qreal x, qreal y, const QStringList &caption)
{
    // The name goes to the "X" text and not to the box, because the cross is what changes. The
    // caption starts 20 from the left edge, 6 clear of the 14 wide box, and each further caption
    // line is 10 lower.
    b->addShape(QString(), Platform::ShapeType::Rectangle, QRectF(x, y, 14, 14));
    b->addLabel(name, x + 3, y, QString(), arial(8, true));
    for (int i = 0; i < caption.size(); ++i)
        b->addLabel(QString(), x + 20, y + 10 * i, caption[i], arial(7));
}

} // namespace

// indexOf gives -1 for a text that is not in the list, and adding one turns that into 0, the
// number no square has. An empty text ends there too.
int AnnexureBodySquare(const QString &bodyPart)
{
    return int(bodyParts().indexOf(bodyPart)) + 1;
}

int AnnexureEffectSquare(const QString &effect)
{
    return int(effects().indexOf(effect)) + 1;
}

// "Killed" has index 5 and gives 6, the last square of the row.
int AnnexurePeriodSquare(const QString &period)
{
    return int(periods().indexOf(period)) + 1;
}

// Positions are absolute within the band, so moving one row down means moving the rows below it as
// well, including those in buildInvestigationPart.
TfrmPrintAnnexure::TfrmPrintAnnexure(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmPrintAnnexure"));
    setWindowTitle(QStringLiteral("Annexure 2"));
    QuickRep1.title = QStringLiteral("Annexure 2");
    // Narrow top and bottom margins make room for the form's one page.
    QuickRep1.page.marginsMm = QMarginsF(10, 5, 10, 5);
    // The form prints once, as the first page (not as a header repeated on
    // every page): the lines a box has beyond the form's three follow on a
    // sheet of their own, so nothing the editor holds is lost.
    ReportBand *b = PageHeaderBand1 =
        QuickRep1.addBand(Platform::BandType::Title, QStringLiteral("PageHeaderBand1"), 1085);
    QuickRep1.addBand(Platform::BandType::Title, QStringLiteral("FilterInfo"), 0);
    QRBandContinued =
        QuickRep1.addBand(Platform::BandType::Strings, QStringLiteral("QRBandContinued"), 44);
    QRBandContinued->addLabel(QStringLiteral("qrlContinuedCaption"), 0, 4, QString(),
                              arial(9, true));
    QRBandContinued->addMemo(QStringLiteral("qrlContinued"), QRectF(20, 22, 700, 16), QString(),
                             arial(9));
    // Reads m_continued when the band prints, not when the handler is set, so it shows the latest
    // fill. The band's index selects the pair, and value() gives two empty texts for an index out
    // of range instead of failing.
    QRBandContinued->beforePrint = [this](ReportBand &band, bool &) {
        const int i = band.currentIndex();
        EventDocument::setText(&band, QStringLiteral("qrlContinuedCaption"),
                               m_continued.value(i).first);
        EventDocument::setText(&band, QStringLiteral("qrlContinued"), m_continued.value(i).second);
    };

    text(b, 310, 4, QStringLiteral("ANNEXURE 2"), arial(11, true));
    text(b, 220, 26, QStringLiteral("OCCUPATIONAL HEALTH AND SAFETY ACT, 1993"), arial(10, true));
    text(b, 170, 46, QStringLiteral("REGULATION 8 OF THE GENERAL ADMINISTRATIVE REGULATIONS"),
         arial(10, true));
    text(b, 210, 66, QStringLiteral("RECORDING AND INVESTIGATION OF INCIDENTS"), arial(10, true));

    text(b, 0, 92, QStringLiteral("A. RECORDING OF INCIDENT"), arial(9, true));
    // Left edge of the filled values. buildInvestigationPart has its own constant with the same
    // 260, and the two must change together to keep the values in one column.
    const qreal value = 260;
    text(b, 0, 114, QStringLiteral("1. Name of Employer"));
    field(b, "qrlEmployer", value, 112);
    text(b, 0, 134, QStringLiteral("2. Name of affected person"));
    field(b, "qrlEmployee", value, 132);
    text(b, 0, 154, QStringLiteral("3. Date of incident"));
    field(b, "qrlDate", value, 152);
    text(b, 0, 174, QStringLiteral("4. Time of incident"));
    field(b, "qrlTime", value, 172);

    // Shared by the grids of body parts and injuries; the columns are 140 apart.
    const qreal columns[] = {30, 170, 310, 450, 590};
    text(b, 0, 198, QStringLiteral("5. Part of body affected *"));
    const char *bodyTop[] = {"Head /Neck", "Eye", "Trunck", "Finger", "Hand"};
    const char *bodyBottom[] = {"Arm", "Foot", "Leg", "Internal", "Multiple"};
    // Numbers run down each column: i = 0 draws square 1 above square 2, and i = 4 draws 9 above
    // 10. The upper captions are thus the odd squares and the lower ones the even squares of the
    // order in bodyParts.
    for (int i = 0; i < 5; ++i) {
        square(b, QStringLiteral("qrlBody%1").arg(2 * i + 1), columns[i], 216,
               {QLatin1String(bodyTop[i])});
        square(b, QStringLiteral("qrlBody%1").arg(2 * i + 2), columns[i], 236,
               {QLatin1String(bodyBottom[i])});
    }
    text(b, 0, 262, QStringLiteral("6. Nature of injury *"));
    const char *effectTop[] = {"Sprains or strains", "Contusion/wounds", "Fractures", "Burns",
                               "Amputation"};
    const char *effectBottom[] = {"Electric Shock", "Asphyxiation", "Unconsciousness", "Poisoning",
                                  "Occupat. Disease"};
    // Numbered as the grid above. Just the number ties a caption to an editor text, so their
    // wording may differ: "Sprains / Strains" marks square 1, captioned "Sprains or strains".
    for (int i = 0; i < 5; ++i) {
        square(b, QStringLiteral("qrlEffect%1").arg(2 * i + 1), columns[i], 280,
               {QLatin1String(effectTop[i])});
        square(b, QStringLiteral("qrlEffect%1").arg(2 * i + 2), columns[i], 300,
               {QLatin1String(effectBottom[i])});
    }
    text(b, 0, 326, QStringLiteral("7. Expected period of disablement *"));
    const QList<QStringList> periodCaptions = {{QStringLiteral("0-13 days")},
                                               {QStringLiteral("2-4 weeks")},
                                               {QStringLiteral(">4-16 weeks")},
                                               {QStringLiteral(">16-52 weeks")},
                                               {QStringLiteral(">52 weeks or "),
                                                QStringLiteral("permanent"),
                                                QStringLiteral("disablement")},
                                               {QStringLiteral("Killed")}};
    // The six squares stand 115 apart, from 30 to 605. The three caption lines of square 5 start
    // at 344, 354 and 364, which leaves no room for a fourth above the row at 384.
    for (int i = 0; i < 6; ++i)
        square(b, QStringLiteral("qrlPeriod%1").arg(i + 1), 30 + 115 * i, 344, periodCaptions[i]);
    text(b, 0, 384, QStringLiteral("8. Description of Occupational disease **"));
    dots(b, value, 396, 450);
    text(b, 0, 408,
         QStringLiteral("9. Machine/process involved/type of work performed/exposure *"));
    dots(b, value + 80, 420, 370);
    text(b, 0, 434, QStringLiteral("10. Was Incident reported to Compensation Commissioner? *"));
    square(b, QStringLiteral("qrlComYes"), 450, 432, {QStringLiteral("Yes")});
    square(b, QStringLiteral("qrlComNo"), 530, 432, {QStringLiteral("No")});
    text(b, 0, 456, QStringLiteral("11. Was Incident reported to Provincial Director? *"));
    square(b, QStringLiteral("qrlProvYes"), 450, 454, {QStringLiteral("Yes")});
    square(b, QStringLiteral("qrlProvNo"), 530, 454, {QStringLiteral("No")});
    text(b, 0, 480, QStringLiteral("*Make a cross in the appropriate square"), arial(7));
    text(b, 0, 494,
         QStringLiteral("** in case of a hazardous chemical substance, indicate exposed to"),
         arial(7));

    // Goes on in the same band: the last footnote starts at 494 and part B at 520.
    buildInvestigationPart(b);
}

// B to D: the investigation, the employer's action and the committee's
// remarks, each with its signature line.
void TfrmPrintAnnexure::buildInvestigationPart(ReportBand *b)
{
    const qreal value = 260;
    // y is the position of the line, with the captions 2 below it. The last call, at 1048, puts
    // its captions at 1050 in a band 1085 high, so another section would not fit without a higher
    // band.
    auto signature = [&](qreal y) {
        dots(b, 0, y, 250);
        text(b, 0, y + 2, QStringLiteral("Signature of investigator"), arial(7));
        dots(b, 450, y, 200);
        text(b, 450, y + 2, QStringLiteral("Date"), arial(7));
    };
    // Appends 1 to 3 to the prefix and steps 16 down: "qrlDesc" at 614 gives qrlDesc1 at 614,
    // qrlDesc2 at 630 and qrlDesc3 at 646. FillAnnexure2 composes the same names, so the prefixes
    // and the count of three must match there.
    auto threeLines = [&](const char *prefix, qreal y) {
        for (int i = 1; i <= 3; ++i)
            field(b, qPrintable(QLatin1String(prefix) + QString::number(i)), 20, y + 16 * (i - 1));
    };
    text(b, 0, 520,
         QStringLiteral("B. INVESTIGATION OF THE ABOVE INCIDENT BY A PERSON DESIGNATED "
                        "THERETO"),
         arial(9, true));
    text(b, 0, 542, QStringLiteral("1. Name of Investigator"));
    field(b, "qrlInvestigator", value, 540);
    text(b, 0, 560, QStringLiteral("2. Date of Investigator"));
    field(b, "qrlInvesDate", value, 558);
    text(b, 0, 578, QStringLiteral("3. Designation of investigator"));
    field(b, "qrlDesignation", value, 576);
    text(b, 0, 598, QStringLiteral("4. Description of incident"));
    threeLines("qrlDesc", 614);
    text(b, 0, 666, QStringLiteral("5. Causes of incident"));
    threeLines("qrlCause", 682);
    text(b, 0, 734, QStringLiteral("6. Recommended steps to prevent a recurrence"));
    threeLines("qrlPrevent", 750);
    signature(818);

    text(b, 0, 846,
         QStringLiteral("C. ACTION TAKEN BY EMPLOYER TO PREVENT THE RECURRENCE OF A SIMILAR "
                        "INCIDENT"),
         arial(9, true));
    threeLines("qrlOIC", 866);
    signature(934);
    text(b, 0, 960, QStringLiteral("D. REMARKS BY HEALTH AND SAFETY COMMITTEE"), arial(9, true));
    threeLines("qrlCom", 980);
    signature(1048);
}

QString TfrmPrintAnnexure::fieldText(const QString &name) const
{
    // A name the form does not have gives an empty string, just like a field that is still empty,
    // so a misspelt name goes unnoticed. Texts of the continuation band are not found here.
    auto *item = PageHeaderBand1->item<Platform::ReportTextItem>(name);
    return item ? item->text : QString();
}

void TfrmPrintAnnexure::FillAnnexure2(const TIncidentRecord &r, const TIncidentShownTexts &s)
{
    ReportBand *b = PageHeaderBand1;
    auto set = [b](const QString &name, const QString &text) {
        EventDocument::setText(b, name, text);
    };
    // Writes each square of the group, not just the chosen one, because the form still holds the
    // crosses of the incident before. Square 0 equals no i, since i starts at 1, and so leaves the
    // whole group blank.
    auto mark = [&set](const char *prefix, int count, int square) {
        for (int i = 1; i <= count; ++i)
            set(QLatin1String(prefix) + QString::number(i),
                i == square ? QStringLiteral("X") : QString());
    };
    // Has to be emptied before the first threeLines call, or the overflow of the previous incident
    // would be printed with this one.
    m_continued.clear();
    auto threeLines = [this, &set](const char *prefix, const QStringList &lines,
                                   const QString &item) {
        for (int i = 1; i <= 3; ++i)
            set(QLatin1String(prefix) + QString::number(i), lines.value(i - 1));
        if (lines.size() > 3)
            m_continued.append(
                {item + QStringLiteral(" (continued)"), lines.mid(3).join(QLatin1Char(' '))});
    };

    set(QStringLiteral("qrlEmployer"), GlobalParams ? GlobalParams->Company : QString());
    set(QStringLiteral("qrlEmployee"), r.ComplainantName + QLatin1Char(' ') + r.ComplainantSurname);
    set(QStringLiteral("qrlDate"), r.DateOfIncident);
    set(QStringLiteral("qrlTime"), r.TimeOfIncident);
    // The counts are the numbers of squares the constructor draws; a smaller count would leave old
    // crosses standing in the squares after it.
    mark("qrlBody", 10, AnnexureBodySquare(r.PartOfBodyAffected));
    mark("qrlEffect", 10, AnnexureEffectSquare(r.EffectOnPerson));
    mark("qrlPeriod", 6, AnnexurePeriodSquare(r.DisablementPeriod));
    const bool labour = r.ManPower == QLatin1String("Y");
    const bool compensation = r.Workmans == QLatin1String("Y");
    set(QStringLiteral("qrlComYes"), labour ? QStringLiteral("X") : QString());
    set(QStringLiteral("qrlComNo"), labour ? QString() : QStringLiteral("X"));
    set(QStringLiteral("qrlProvYes"), compensation ? QStringLiteral("X") : QString());
    set(QStringLiteral("qrlProvNo"), compensation ? QString() : QStringLiteral("X"));
    set(QStringLiteral("qrlInvestigator"), r.Investigator);
    set(QStringLiteral("qrlInvesDate"), r.InvestigationDate);
    set(QStringLiteral("qrlDesignation"), s.Zone + QStringLiteral(" - ") + s.Site);
    // The order of these calls becomes the order of the continued entries. The captions repeat the
    // part and item number, since the continued lines are read apart from their box.
    threeLines("qrlDesc", s.DescriptionLines, QStringLiteral("B. 4. Description of incident"));
    threeLines("qrlCause", s.CausesLines, QStringLiteral("B. 5. Causes of incident"));
    threeLines("qrlPrevent", s.PreventionLines,
               QStringLiteral("B. 6. Recommended steps to prevent a recurrence"));
    threeLines("qrlOIC", s.OfficialCommentsLines,
               QStringLiteral("C. Action taken by employer to prevent the recurrence"));
    threeLines("qrlCom", s.RemarksLines,
               QStringLiteral("D. Remarks by health and safety committee"));
    // Rebuilt after the last threeLines call so that the band has one string for each entry of
    // m_continued, in the same order. The handler takes both of its texts from m_continued by
    // index, so lists of different length would lose or blank an entry. Without overflow the list
    // stays empty.
    QRBandContinued->strings.clear();
    for (const auto &part : m_continued)
        QRBandContinued->strings.append(part.first);
}
