/*
 * Lays out and fills the report band that prints four costs, each with a caption, an amount and a
 * framed note. One table holds the item names and left edges, and both AddBand and Fill find the
 * items through it. AddBand runs first and creates the items; Fill then puts in the texts, and the
 * note heights it gets back decide where the second row stands and how tall the band is.
 */
#include "editors/audit_complaint_maint/DocumentCosts.h"

#include <QtGlobal>

using Platform::ReportBand;
using Platform::ReportFont;

namespace DocumentCosts {

namespace {

// The item names are the keys by which Fill finds what AddBand created. Fill and placeRow also
// pick entries by index, so the order labour, material, damage, injury has to stay.
struct Cost
{
    const char *caption, *captionName, *amount, *memo, *shape;
    int x;
};

// Labour and material in the first row, damage and injury in the second.
const Cost costs[4] = {
    {"Labor: R", "QRLabelLabor", "qrlLaborCost", "qrlMemoLabor", "QRLaborShape", 8},
    {"Material: R", "QRLabelMaterial", "qrlMaterialCost", "qrlMemoMaterial", "QRMaterialShape",
     368},
    {"Damage: R", "QRLabel68", "qrlDamageCost", "qrlMemoDamage", "qrDamageShape", 8},
    {"Injury: R", "QRLabel69", "qrlInjuryCost", "qrlMemoInjury", "QRInjuryShape", 368},
};

constexpr int FirstRowTop = 20;
constexpr int HalfMemo = 2;
constexpr int HalfMemoWidth = 275;

// The row's captions and amounts 5 below its top, frames 24, notes 28.
void placeRow(ReportBand &band, int first, int top)
{
    for (int i = first; i < first + 2; ++i) {
        band.item(QLatin1String(costs[i].captionName))->rect.moveTop(top + 5);
        band.item(QLatin1String(costs[i].amount))->rect.moveTop(top + 5);
        band.item(QLatin1String(costs[i].shape))->rect.moveTop(top + 24);
        band.item(QLatin1String(costs[i].memo))->rect.moveTop(top + 28);
    }
}

int fillCost(ReportBand &band, const Cost &cost, const QString &amount, const QString &memo)
{
    band.item<Platform::ReportLabel>(QLatin1String(cost.amount))->text = amount;
    return EventDocument::fillMemo(band.item<Platform::ReportMemo>(QLatin1String(cost.memo)), memo,
                                   HalfMemo,
                                   band.item<Platform::ReportShape>(QLatin1String(cost.shape)));
}

} // namespace

int SecondRowTop(int labour, int material)
{
    // The 68 is the first row's top of 20, the 28 down to its notes and a gap of 20. Notes of 30
    // and 50 put the second row at 118.
    return qMax(labour, material) + 68;
}

int Height(int labour, int material, int injury, int damage)
{
    // The second row's notes begin 28 below its top, so the 50 leaves 22 under the taller one.
    // With that row at 118 and notes of 10 and 40 the band is 208 high.
    return SecondRowTop(labour, material) + qMax(injury, damage) + 50;
}

ReportBand *AddBand(Platform::Report &report)
{
    ReportBand *band = EventDocument::addDocumentBand(report, QStringLiteral("QRBandCosts"), 0);
    band->addLabel(QStringLiteral("QRLabelCosts"), 8, 4, QStringLiteral("Costs"),
                   ReportFont::arial(10, true));
    for (const Cost &cost : costs) {
        band->addLabel(QLatin1String(cost.captionName), cost.x, 0, QLatin1String(cost.caption),
                       ReportFont::arial(10));
        auto *amount = band->addLabel(QLatin1String(cost.amount), cost.x + 80, 0, QString(),
                                      ReportFont::arial(10));
        amount->autoSize = false;
        amount->rect = QRectF(cost.x + 80, 0, 190, 16);
        band->addShape(QLatin1String(cost.shape), Platform::ShapeType::Rectangle,
                       QRectF(cost.x, 0, HalfMemoWidth + 8, 0));
        // The note in the work memo's font, so each line fits as it was broken.
        band->addMemo(QLatin1String(cost.memo), QRectF(cost.x + 4, 0, HalfMemoWidth, 0), QString(),
                      ReportFont::arial(8));
    }
    // Only the first row has a fixed place; the second stays at 0 until Fill knows the note
    // heights.
    placeRow(*band, 0, FirstRowTop);
    return band;
}

void Fill(ReportBand &band, const Texts &t, EventDocument::PageRule &rule)
{
    const int labour = fillCost(band, costs[0], t.Labour, t.LabourMemo);
    const int material = fillCost(band, costs[1], t.Material, t.MaterialMemo);
    // Labour and material have to be filled before this, as their heights place the second row.
    placeRow(band, 2, SecondRowTop(labour, material));
    const int damage = fillCost(band, costs[2], t.Damage, t.DamageMemo);
    const int injury = fillCost(band, costs[3], t.Injury, t.InjuryMemo);
    rule.addTested(band, Height(labour, material, injury, damage));
}

} // namespace DocumentCosts
