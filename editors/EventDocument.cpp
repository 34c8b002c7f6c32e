/*
 * Builds, fills and outputs the printed document of an event. The builders lay out bands on a
 * report and give their labels, memos and frames names; the fillers later find those items by
 * name, write the texts, push down whatever lies below a growing memo and report the band's
 * height. A running page count then sets each band's height and decides where a page break is
 * forced. Filling must therefore come after building, use the same layout and run in print order.
 * The finished report is prepared once and goes to a preview, the printer or a PDF for the e-mail
 * form, with a shared flag refusing further output during a preview.
 */
#include "editors/EventDocument.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/messages.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpreview.h"
#include "services/Commontrn.h"
#include "services/SendEmail.h"
#include "services/TypeEmail.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextEdit>

#include <array>

namespace EventDocument {

MemoLayout layoutMemo(const QString &text, int workMemo, int minLines)
{
    MemoLayout layout;
    // The two calls belong together and in this order: the first puts the text into the numbered
    // work memo and yields the height, the second reads back the lines as that memo broke them.
    // Each layout overwrites the work memo, so nothing may use it in between.
    layout.height = frmCommonTrn->SetWorkMemoText(text, workMemo, minLines);
    frmCommonTrn->CopyWorkMemoToReport(layout.lines, workMemo);
    return layout;
}

int fillMemo(Platform::ReportMemo *memo, const QString &text, int workMemo,
             Platform::ReportShape *shape, int shapeExtra, int minLines)
{
    const MemoLayout layout = layoutMemo(text, workMemo, minLines);
    // The lines are already broken where the work memo broke them; breaking
    // them again at the report memo's width could push the last one out.
    memo->wordWrap = false;
    memo->text = layout.lines.join(QLatin1Char('\n'));
    memo->rect.setHeight(layout.height);
    // With the default shapeExtra of 8, a memo of five lines is 80 high and its frame 88, the same
    // sizes addFramedMemo starts with.
    if (shape)
        shape->rect.setHeight(layout.height + shapeExtra);
    return layout.height;
}

int fillMemo(Platform::ReportBand *band, const QString &memo, const QString &shape,
             const QString &text, int workMemo, int shapeExtra, int minLines)
{
    // The memo must exist in the band, since the other overload writes through it without a test;
    // only the shape may be absent.
    return fillMemo(band->item<Platform::ReportMemo>(memo), text, workMemo,
                    band->item<Platform::ReportShape>(shape), shapeExtra, minLines);
}

bool PageRule::addTested(int height)
{
    printed += height;
    // The limit itself still fits: after a header of 95 and bands of 400 and 455 the total is 950
    // and no break comes, while one more unit forces it.
    if (printed > PageLimit) {
        printed = 0;
        return true;
    }
    return false;
}

void PageRule::add(Platform::ReportBand &band, int height)
{
    band.height = height;
    // A band may carry a page break from an earlier fill, so the flag is cleared even though this
    // path never sets it.
    band.forceNewPage = false;
    add(height);
}

void PageRule::addTested(Platform::ReportBand &band, int height)
{
    band.height = height;
    band.forceNewPage = false;
    // Height and flag are already reset at this point. Without the early return, a band that does
    // not print could take the page break: if untested bands had brought the total to 960, a band
    // of height 0 would pass the limit, restart the count and lose the break with it.
    if (height <= 0)
        return;
    band.forceNewPage = addTested(height);
}

QString documentFileName(const QString &typeText, const QString &caseNumber)
{
    // Characters no file name may hold become one "-", with the blanks
    // around them; "Damage" stays as it is.
    static const QRegularExpression illegal(QStringLiteral("\\s*[\\\\/:*?\"<>|]+\\s*"));
    QString type = typeText;
    // One run of such characters gives a single dash, so "A :/ B" becomes "A-B". Only the type
    // text is treated this way; the case number is appended as it is given.
    type.replace(illegal, QStringLiteral("-"));
    return type + QLatin1Char('-') + caseNumber + QStringLiteral(".PDF");
}

// The page keeps a reference to the report for addFooter, so the report must outlive it.
DocumentPage::DocumentPage(Platform::Report &report, const QString &titleText) : m_report(report)
{
    using Platform::ReportFont;
    report.title = titleText;
    report.page = Platform::PageSetup{}; // A4 portrait, 10 mm margins
    report.printFirstPageHeader = true;
    report.printLastPageFooter = true;

    header = report.addBand(Platform::BandType::PageHeader, QStringLiteral("PageHeaderBand1"),
                            HeaderHeight);
    title = header->addLabel(QStringLiteral("qrlLabelType"), 8, 10, titleText,
                             ReportFont::arial(18, true));
    company = header->addLabel(QStringLiteral("QRCompanyName"), 8, 52, QString(),
                               ReportFont::arial(12, true));
    header->addShape(QStringLiteral("QRShapeCase"), Platform::ShapeType::Circle,
                     QRectF(480, 4, 230, 84));
    header->addLabel(QStringLiteral("QRLabelCase"), 510, 26, QStringLiteral("Case Number:"),
                     ReportFont::arial(10, true));
    caseNumber = header->addLabel(QStringLiteral("qrlCaseNumber"), 510, 46, QString(),
                                  ReportFont::arial(12, true));
    // Height 0 keeps the band from taking room on the page.
    titleBand = report.addBand(Platform::BandType::Title, QStringLiteral("FilterInfo"), 0);

    // Every preview, print and export names the company of the moment.
    Platform::ReportLabel *companyLabel = company;
    // The handler captures the label and not the page object, so it still works when the
    // DocumentPage has gone before the report is prepared. Without parameters the name prints
    // empty instead of keeping the text of an earlier run.
    report.beforePrint = [companyLabel] {
        companyLabel->text = GlobalParams ? GlobalParams->Company : QString();
        return true;
    };
}

Platform::ReportBand *DocumentPage::addFooter()
{
    auto *footer = m_report.addBand(Platform::BandType::PageFooter, QStringLiteral("QRBand1"), 28);
    const auto font = Platform::ReportFont::arial(8);
    // The names given here are the ones shapeTallFooter looks up to move the fields and change the
    // date's label.
    footer->addSystemData(QStringLiteral("QRSysData1"), 8, 8, Platform::SystemDataKind::PageNumber,
                          QStringLiteral("Page Number: "), font);
    footer->addSystemData(QStringLiteral("QRSysData2"), 430, 8, Platform::SystemDataKind::DateTime,
                          QStringLiteral("Date Printed: "), font);
    return footer;
}

void shapeTallFooter(Platform::ReportBand &footer)
{
    footer.height = 40;
    moveTo(&footer, QStringLiteral("QRSysData1"), 12);
    moveTo(&footer, QStringLiteral("QRSysData2"), 12);
    if (auto *printed = footer.item<Platform::ReportSystemData>(QStringLiteral("QRSysData2")))
        printed->text = QStringLiteral("Date Time Printed: ");
}

Platform::ReportBand *addDocumentBand(Platform::Report &report, const QString &name, int height)
{
    auto *band = report.addBand(Platform::BandType::Strings, name, height);
    // A Strings band prints once for each entry of its list, so one empty string makes it print
    // exactly once; an empty list would print nothing.
    band->strings = QStringList{QString()};
    band->frame.setAll(true);
    // A band of height 0 is one the event's type leaves out: not even its frame prints.
    band->beforePrint = [](Platform::ReportBand &self, bool &print) {
        if (self.height <= 0)
            print = false;
    };
    return band;
}

Platform::ReportLabel *addHeading(Platform::ReportBand *band, const QString &text, qreal x, qreal y)
{
    // The label gets an empty name, so setText and moveTo cannot reach it later. A heading that
    // must be found again has to be added with a name of its own, as the costs band does.
    return band->addLabel(QString(), x, y, text, Platform::ReportFont::arial(10, true));
}

Platform::ReportLabel *addCaption(Platform::ReportBand *band, const QString &text, qreal x, qreal y)
{
    return band->addLabel(QString(), x, y, text, Platform::ReportFont::arial(8));
}

Platform::ReportLabel *addField(Platform::ReportBand *band, const QString &caption, qreal x,
                                qreal y, const QString &name, qreal fieldX)
{
    // An empty caption adds no label at all; the value field is created either way and is what the
    // caller gets back.
    if (!caption.isEmpty())
        addCaption(band, caption, x, y);
    return band->addLabel(name, fieldX, y, QString(), Platform::ReportFont::arial(8));
}

FramedMemo addFramedMemo(Platform::ReportBand *band, const QString &name, const QString &shapeName,
                         qreal x, qreal shapeTop, qreal memoTop, qreal width)
{
    FramedMemo framed;
    // These heights are only the smallest case, 80 for the memo and 88 for the frame; fillMemo
    // replaces both. The memo is inset by 4 on each side, so a frame 345 wide holds a memo of 337.
    framed.shape = band->addShape(shapeName, Platform::ShapeType::Rectangle,
                                  QRectF(x, shapeTop, width, MemoMinLines * LineHeight + 8));
    framed.memo = band->addMemo(name, QRectF(x + 4, memoTop, width - 8, MemoMinLines * LineHeight),
                                QString(), Platform::ReportFont::arial(8));
    return framed;
}

void setText(Platform::ReportBand *band, const QString &name, const QString &text)
{
    // A name the band does not hold is passed over. The fillers depend on this: they write every
    // field they know, while a layout may include only some of them.
    if (auto *item = band->item<Platform::ReportTextItem>(name))
        item->text = text;
}

void moveTo(Platform::ReportBand *band, const QString &name, qreal y)
{
    if (Platform::ReportItem *item = band->item(name))
        item->rect.moveTop(y);
}

QStringList shownLines(const QAbstractScrollArea *box)
{
    QString text;
    QFont font;
    qreal margin = 0;
    bool wraps = true;
    // The two editor classes share no interface for text, font and wrap mode, so each is read
    // through its own cast. A null box or one of another class ends in the empty list.
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(box)) {
        text = plain->toPlainText();
        font = plain->document()->defaultFont();
        margin = plain->document()->documentMargin();
        wraps = plain->lineWrapMode() != QPlainTextEdit::NoWrap;
    } else if (auto *rich = qobject_cast<const QTextEdit *>(box)) {
        text = rich->toPlainText();
        font = rich->document()->defaultFont();
        margin = rich->document()->documentMargin();
        wraps = rich->lineWrapMode() != QTextEdit::NoWrap;
    } else {
        return {};
    }
    // A box not shown yet has no placed viewport: it will get the inside of
    // its frame less a fixed scroll bar.
    qreal width = box->viewport()->width();
    // A pending resize means the viewport still has the width from before, even if the box counts
    // as visible, so it is handled like a hidden one.
    if (!box->isVisible() || box->testAttribute(Qt::WA_PendingResizeEvent)) {
        width = box->contentsRect().width();
        // Only a bar that is always on has a width that can be counted on beforehand; under the
        // other policies nothing is taken off.
        if (box->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            width -= box->verticalScrollBar()->sizeHint().width();
    }
    // The document margin lies on both sides: a viewport of 300 with a margin of 4 wraps at 292.
    // The lower bound of 1 keeps a very narrow box from giving a zero or negative width. A box
    // that does not wrap gets 1048576, wide enough that in practice only the text's own line
    // breaks count.
    const int wrapWidth = wraps ? qMax(1, int(width - 2 * margin)) : 1 << 20;
    return WrapTextLines(text, font, wrapWidth);
}

CostsLayout eventCostsLayout()
{
    // heading and amountWidth keep their defaults, so the "Costs" label has no name and the
    // amounts size to their text. The left frame runs from 8 to 353 and the right one from 365 to
    // 710, which leaves a gap of 12; changing frameWidth or rightX alone can make them overlap.
    CostsLayout l;
    l.damageCaption = QStringLiteral("QRLabelDamage");
    l.injuryCaption = QStringLiteral("QRLabelInjury");
    l.labourFrame = QStringLiteral("qrLaborShape");
    l.materialFrame = QStringLiteral("qrMaterialShape");
    l.font = Platform::ReportFont::arial(8, true);
    l.rightX = 365;
    l.amountOffset = 62;
    l.frameWidth = 345;
    l.captionTop = 36;
    l.frameTop = 56;
    l.memoTop = 60;
    return l;
}

CostsLayout findingCostsLayout()
{
    CostsLayout l;
    l.heading = QStringLiteral("QRLabelCosts");
    l.damageCaption = QStringLiteral("QRLabel68");
    l.injuryCaption = QStringLiteral("QRLabel69");
    l.labourFrame = QStringLiteral("QRLaborShape");
    l.materialFrame = QStringLiteral("QRMaterialShape");
    l.font = Platform::ReportFont::arial(10);
    l.rightX = 368;
    l.amountOffset = 80;
    // A width above 0 makes addCostsBand switch off automatic sizing and give each amount a fixed
    // box of this width.
    l.amountWidth = 190;
    l.frameWidth = 283;
    l.captionTop = 25;
    l.frameTop = 44;
    l.memoTop = 48;
    return l;
}

namespace {

// One cost's place in the band: the names under which its items are added and found again, and the
// left edge its caption and frame share.
struct Cost
{
    QString captionName, caption, amount, memo, frame;
    qreal x;
};

// Labour and material in the upper row, damage and injury in the lower.
std::array<Cost, 4> costsOf(const CostsLayout &l)
{
    // The order is relied on elsewhere: fillCostsBand pairs these entries by index with its
    // amounts and memos, and treats 0 and 1 as the upper row and 2 and 3 as the lower. Reordering
    // here means reordering there.
    return {{
        {QStringLiteral("QRLabelLabor"), QStringLiteral("Labor: R"), QStringLiteral("qrlLaborCost"),
         QStringLiteral("qrlMemoLabor"), l.labourFrame, 8},
        {QStringLiteral("QRLabelMaterial"), QStringLiteral("Material: R"),
         QStringLiteral("qrlMaterialCost"), QStringLiteral("qrlMemoMaterial"), l.materialFrame,
         l.rightX},
        {l.damageCaption, QStringLiteral("Damage: R"), QStringLiteral("qrlDamageCost"),
         QStringLiteral("qrlMemoDamage"), QStringLiteral("qrDamageShape"), 8},
        {l.injuryCaption, QStringLiteral("Injury: R"), QStringLiteral("qrlInjuryCost"),
         QStringLiteral("qrlMemoInjury"), QStringLiteral("QRInjuryShape"), l.rightX},
    }};
}

} // namespace

Platform::ReportBand *addCostsBand(Platform::Report &report, const CostsLayout &layout)
{
    // The band starts at height 0 and so stays out of print until the height returned by
    // fillCostsBand has been set on it, usually through the PageRule.
    Platform::ReportBand *band = addDocumentBand(report, QStringLiteral("QRBandCosts"), 0);
    band->addLabel(layout.heading, 8, 4, QStringLiteral("Costs"),
                   Platform::ReportFont::arial(10, true));
    // The lower row starts where the upper one does; filling moves it below.
    for (const Cost &cost : costsOf(layout)) {
        band->addLabel(cost.captionName, cost.x, layout.captionTop, cost.caption, layout.font);
        auto *amount = band->addLabel(cost.amount, cost.x + layout.amountOffset, layout.captionTop,
                                      QString(), layout.font);
        if (layout.amountWidth > 0) {
            amount->autoSize = false;
            amount->rect = QRectF(amount->rect.topLeft(), QSizeF(layout.amountWidth, 16));
        }
        addFramedMemo(band, cost.memo, cost.frame, cost.x, layout.frameTop, layout.memoTop,
                      layout.frameWidth);
    }
    return band;
}

int costsSecondRowTop(int labour, int material)
{
    // The taller memo of the upper row decides. With memos of 80 and 112 the lower row starts at
    // 180; in the event layout the taller frame begins at 56, is 120 high and ends at 176, just
    // above it.
    return qMax(labour, material) + 68;
}

int costsHeight(int labour, int material, int injury, int damage)
{
    // The lower frames begin 24 below the row's top and are 8 higher than their memos, so the 50
    // leaves 18 free under the taller one. With the row at 180 and both memos 80 high, the frame
    // ends at 292 and the band is 310 high.
    return costsSecondRowTop(labour, material) + qMax(injury, damage) + 50;
}

namespace {

QString partyCaption(const QString &name)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("qrlName"), QStringLiteral("Name:")},
        {QStringLiteral("qrlSurname"), QStringLiteral("Surname:")},
        {QStringLiteral("qrlTitle"), QStringLiteral("Title:")},
        {QStringLiteral("qrlOccupation"), QStringLiteral("Occupation:")},
        {QStringLiteral("qrlStaffNumber"), QStringLiteral("Staff Number:")},
        {QStringLiteral("qrlDateAppointed"), QStringLiteral("Date Appointed:")},
        {QStringLiteral("qrlCompany"), QStringLiteral("Company:")},
        {QStringLiteral("qrlTel"), QStringLiteral("Tel:")},
        {QStringLiteral("qrlCell"), QStringLiteral("Cell:")},
        {QStringLiteral("qrlEmail"), QStringLiteral("Email:")},
        {QStringLiteral("qrlTakenBy"), QStringLiteral("Call Taken By:")},
        {QStringLiteral("qrlRegion"), QStringLiteral("Zone:")},
        {QStringLiteral("qrlSite"), QStringLiteral("Site:")},
        {QStringLiteral("qrlInvestigator"), QStringLiteral("Investigator:")}};
    // A name missing from the table gives an empty caption, so a new field needs an entry here as
    // well as in the layout's lists.
    return captions.value(name);
}

// A band's heading and its fields, the left column first, each caption
// before its value.
Platform::ReportBand *addPartyBand(Platform::Report &report, const QString &bandName, int height,
                                   const QString &headingName, const QString &heading,
                                   const QStringList &leftFields, const QStringList &rightFields,
                                   const PartyBandsLayout &l, qreal top, qreal step,
                                   qreal valueWidth)
{
    Platform::ReportBand *band = addDocumentBand(report, bandName, height);
    band->addLabel(headingName, l.left, 4, heading, Platform::ReportFont::arial(10, true));
    auto column = [&](const QStringList &fields, qreal x, qreal valueX) {
        // The row number alone sets the position: with a top of 26 and a step of 20 the rows stand
        // at 26, 46 and 66. Both columns count from the same top, so leaving a field out of one
        // list moves up only the fields below it in that column.
        for (int row = 0; row < fields.size(); ++row) {
            const qreal y = top + row * step;
            band->addLabel(QString(), x, y, partyCaption(fields[row]), l.font);
            Platform::ReportLabel *value =
                band->addLabel(fields[row], valueX, y, QString(), l.font);
            // Without a fixed width the value label keeps sizing itself to its text.
            if (valueWidth > 0) {
                value->autoSize = false;
                value->rect = QRectF(valueX, y, valueWidth, 16);
            }
        }
    };
    column(leftFields, l.left, l.leftValue);
    column(rightFields, l.right, l.rightValue);
    return band;
}

} // namespace

PartyBandsLayout eventPartyLayout(const QString &heading)
{
    PartyBandsLayout l;
    l.clientHeading = heading;
    l.locationLeft = QStringList{QStringLiteral("qrlRegion"), QStringLiteral("qrlSite")};
    l.locationRight = QStringList{QStringLiteral("qrlInvestigator")};
    l.right = 365;
    // The left column's two rows stand at 26 and 46, so 70 leaves 24 for the second. clientHeight
    // stays 0 here, and the client band does not print until the caller sets it.
    l.locationHeight = 70;
    return l;
}

PartyBands addPartyBands(Platform::Report &report, const PartyBandsLayout &l)
{
    PartyBands bands;
    bands.client = addPartyBand(report, QStringLiteral("QRBandClient"), l.clientHeight,
                                l.clientHeadingName, l.clientHeading, l.clientLeft, l.clientRight,
                                l, l.clientTop, l.clientStep, l.clientValueWidth);
    // The final 0 lets the location values size to their text; clientValueWidth applies to the
    // client band only.
    bands.location =
        addPartyBand(report, QStringLiteral("QRBandLocation"), l.locationHeight,
                     l.locationHeadingName, QStringLiteral("Location Details"), l.locationLeft,
                     l.locationRight, l, l.locationTop, l.locationStep, 0);
    return bands;
}

void fillPartyBands(const PartyBands &bands, const PartyBandsLayout &l, const ClientTexts &c,
                    const LocationTexts &where, PageRule &rule)
{
    // The table holds pointers into the caller's texts, which is enough because it is used up
    // before the call returns.
    const std::pair<const char *, const QString *> client[] = {
        {"qrlName", &c.name},
        {"qrlSurname", &c.surname},
        {"qrlTitle", &c.title},
        {"qrlOccupation", &c.occupation},
        {"qrlStaffNumber", &c.staffNumber},
        {"qrlDateAppointed", &c.dateAppointed},
        {"qrlCompany", &c.company},
        {"qrlTel", &c.tel},
        {"qrlCell", &c.cell},
        {"qrlEmail", &c.email},
        {"qrlTakenBy", &c.takenBy}};
    for (const auto &field : client)
        setText(bands.client, QLatin1String(field.first), *field.second);
    // Both heights are added without a page test, as these bands are among the first on the page.
    // They come from the layout, so it must be the one the bands were built with.
    rule.add(*bands.client, l.clientHeight);
    setText(bands.location, QStringLiteral("qrlRegion"), where.zone);
    setText(bands.location, QStringLiteral("qrlSite"), where.site);
    setText(bands.location, QStringLiteral("qrlInvestigator"), where.investigator);
    rule.add(*bands.location, l.locationHeight);
}

CostTexts costTexts(const TCostColumns &c)
{
    // The values are matched to CostTexts by position, amounts first and then memos, each as
    // labour, material, damage, injury. A new or moved field there must be followed here.
    return {QString::number(c.LabourCost),
            QString::number(c.MaterialCost),
            QString::number(c.DamageCost),
            QString::number(c.InjuryCost),
            c.LabourMemo,
            c.MaterialMemo,
            c.DamageMemo,
            c.InjuryMemo};
}

int fillCostsBand(Platform::ReportBand *band, const CostTexts &costs, const CostsLayout &layout)
{
    const std::array<Cost, 4> cost = costsOf(layout);
    const QString amounts[4] = {costs.labour, costs.material, costs.damage, costs.injury};
    const QString memos[4] = {costs.labourMemo, costs.materialMemo, costs.damageMemo,
                              costs.injuryMemo};
    int heights[4];
    for (int i = 0; i < 4; ++i) {
        setText(band, cost[i].amount, amounts[i]);
        // All four memos pass through work memo 2 in turn, each replacing the one before, so the
        // heights are collected now for the placing below.
        heights[i] = fillMemo(band->item<Platform::ReportMemo>(cost[i].memo), memos[i], 2,
                              band->item<Platform::ReportShape>(cost[i].frame));
    }
    // The lower row can only be placed once both upper memos have been measured. Its positions are
    // computed from the heights and not from where the items stand, so filling the same band again
    // does not make them drift.
    const int h = costsSecondRowTop(heights[0], heights[1]);
    for (int i = 2; i < 4; ++i) {
        moveTo(band, cost[i].captionName, h + 5);
        moveTo(band, cost[i].amount, h + 5);
        moveTo(band, cost[i].frame, h + 24);
        moveTo(band, cost[i].memo, h + 28);
    }
    // costsHeight takes injury before damage, hence index 3 before 2. The height is only returned;
    // the caller has to set it on the band.
    return costsHeight(heights[0], heights[1], heights[3], heights[2]);
}

Platform::ReportBand *addDocumentsBand(Platform::Report &report, int height)
{
    Platform::ReportBand *band = addDocumentBand(report, QStringLiteral("QRBandDocs"), height);
    addHeading(band, QStringLiteral("Documents Attached on System"), 8, 4);
    const auto bold = Platform::ReportFont::arial(8, true);
    band->addLabel(QString(), 8, 24, QStringLiteral("Descriptions"), bold);
    band->addLabel(QString(), 365, 24, QStringLiteral("File Names"), bold);
    for (int i = 1; i <= 10; ++i) {
        // The rows run from 44 for the first to 206 for the tenth, so the height passed in must
        // reach past 206 by a line of text.
        const qreal y = 26 + 18 * i;
        band->addLabel(QStringLiteral("qrlDesc%1").arg(i), 8, y, QString(),
                       Platform::ReportFont::arial(8));
        band->addLabel(QStringLiteral("qrlFile%1").arg(i), 365, y, QString(),
                       Platform::ReportFont::arial(8));
    }
    return band;
}

void fillDocumentsBand(Platform::ReportBand *band, const QStringList &descriptions,
                       const QStringList &fileNames)
{
    for (int i = 1; i <= 10; ++i) {
        // value() gives an empty string past the end of a list, so short lists are allowed and
        // slots left unused are cleared of earlier texts. Entries beyond the tenth do not print.
        setText(band, QStringLiteral("qrlDesc%1").arg(i), descriptions.value(i - 1));
        setText(band, QStringLiteral("qrlFile%1").arg(i), fileNames.value(i - 1));
    }
}

void fillDocumentsBand(Platform::ReportBand *band, const TShownTexts &shown)
{
    fillDocumentsBand(band, QStringList(shown.AttachmentDesc.begin(), shown.AttachmentDesc.end()),
                      QStringList(shown.AttachmentFile.begin(), shown.AttachmentFile.end()));
}

namespace {

// Shared by all documents, not kept per report: one open preview blocks output for each of them.
bool g_previewOpen = false;

void showError(const QString &text)
{
    Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(), text);
}

} // namespace

bool previewOpen()
{
    return g_previewOpen;
}

bool printEventDocument(Platform::Report &report, Output output, const QString &typeText,
                        const QString &caseNumber, QWidget *parent)
{
    // The preview runs inside exec(), during which the program can still arrive here again. Such a
    // call is turned down without a message, so callers see only the false result.
    if (g_previewOpen)
        return false;
    // Preparation comes before the choice of output, so all three work from the same finished
    // pages, and a report that gives no pages stops here with a message.
    const Platform::PreparedReport prepared = report.prepare();
    if (prepared.isEmpty()) {
        showError(prepared.errorString.isEmpty() ? QStringLiteral("The document has no pages.")
                                                 : prepared.errorString);
        return false;
    }
    switch (output) {
    case Output::Preview: {
        Platform::ReportPreview preview(prepared, parent);
        preview.setZoomMode(Platform::ReportPreview::Zoom::FitPage);
        // The flag is tied to a local object so that it is cleared on every way out of the block,
        // an exception included. A flag left set would refuse all later output.
        struct Open
        {
            Open() { g_previewOpen = true; }
            ~Open() { g_previewOpen = false; }
        } open;
        preview.exec();
        return true;
    }
    case Output::Print: {
        Platform::PrintRequest request;
        request.documentName = report.title;
        request.askUser = false;
        request.parent = parent;
        return Platform::printPreparedReport(prepared, request);
    }
    case Output::EmailPdf: {
        const QString name = documentFileName(typeText, caseNumber);
        QString error;
        // Folder and name are joined directly, so WorkFolder has to end with its separator.
        if (!Platform::ReportExport::writePdf(prepared, WorkFolder + name, &error)) {
            showError(error);
            return false;
        }
        // A work file: readable by its user only, as the others are.
        if (!QFile::setPermissions(WorkFolder + name,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            // If access cannot be restricted, the PDF is removed again, so that no copy with wider
            // permissions stays behind, and no e-mail form is shown.
            QFile::remove(WorkFolder + name);
            showError(QStringLiteral("Cannot write file \"%1\".").arg(WorkFolder + name));
            return false;
        }
        if (!frmTypeEmail) {
            showError(QStringLiteral("The e-mail form is not available."));
            return false;
        }
        // The name is set before exec(), which returns only when the form is closed; it is the
        // bare file name without the folder.
        AttachmentFileName = name;
        frmTypeEmail->exec();
        // True means that the PDF was written and the form was shown. The form's own result is not
        // looked at, so it does not tell whether a message was sent.
        return true;
    }
    }
    return false;
}

} // namespace EventDocument
