/*
 * Lays out and fills the compressed maintenance document, in which the fields that open the page
 * sit several to a row and the three costs stand side by side. The constructor builds the bands
 * from top to bottom; the Fill methods then put the values in and give each band's height to the
 * running total MaintPrintHeight. That total depends on what came before, so the fillers have to
 * run in band order, as FillBands runs them. Printing makes a fresh form for each call, fills it
 * once and hands its report to the output.
 */
#include "editors/audit_complaint_maint/PrnMaint_2.h"

using EventDocument::fillMemo;
using EventDocument::setText;
using Platform::ReportBand;
using Platform::ReportMemo;
using Platform::ReportShape;
using namespace MaintDocument;

// Starts null, and printing does not depend on it: PrintMaintCompressedDocument works on a form of
// its own.
TfrmPrintMaint2 *frmPrintMaint2 = nullptr;

// Bands print in the order they are added here, so a new band belongs at its printed place, before
// addClosingBands. Value widths are chosen to end by x = 710, for example 540 + 170 for the call
// taker and 376 + 334 for the item description.
TfrmPrintMaint2::TfrmPrintMaint2(QObject *parent)
    : TMaintDocumentForm(QStringLiteral("frmPrintMaint2"), parent)
{
    using EventDocument::addDocumentBand;
    // A heading at 3 and one row of fields at 21 fit the fixed height of 40; a second row would
    // need a larger CompressedHeights::Client.
    QRBandClient =
        addDocumentBand(QuickRep1, QStringLiteral("QRBandClient"), CompressedHeights::Client);
    addHeading(*QRBandClient, QStringLiteral("QRLabelClient"),
               QStringLiteral("Department requesting maintenance"), 8, 3);
    addField(*QRBandClient, QStringLiteral("QRLabelName"), QStringLiteral("Name:"), 16, 21,
             QStringLiteral("qrlName"), 58, 180);
    addField(*QRBandClient, QStringLiteral("QRLabelCell"), QStringLiteral("Cell:"), 250, 21,
             QStringLiteral("qrlCell"), 286, 150);
    addField(*QRBandClient, QStringLiteral("QRLabelTakenBy"), QStringLiteral("Call Taken By:"), 446,
             21, QStringLiteral("qrlTakenBy"), 540, 170);

    QRBandLocation =
        addDocumentBand(QuickRep1, QStringLiteral("QRBandLocation"), CompressedHeights::Location);
    addHeading(*QRBandLocation, QStringLiteral("QRLabelLocationDetails"),
               QStringLiteral("Location Details"), 8, 3);
    addField(*QRBandLocation, QStringLiteral("QRLabelRegion"), QStringLiteral("Zone:"), 16, 21,
             QStringLiteral("qrlRegion"), 58, 180);
    addField(*QRBandLocation, QStringLiteral("QRLabelSite"), QStringLiteral("Site:"), 250, 21,
             QStringLiteral("qrlSite"), 286, 150);
    addField(*QRBandLocation, QStringLiteral("QRLabelInvestigator"),
             QStringLiteral("Investigator:"), 446, 21, QStringLiteral("qrlInvestigator"), 530, 180);

    // Rows are 18 apart within each group: 21, 39 and 57 for the event, then 95 and 113 for the
    // item under its heading at 77. The last row would end at 131, just inside the fixed height of
    // 132.
    QRBandEvent =
        addDocumentBand(QuickRep1, QStringLiteral("QRBandEvent"), CompressedHeights::Event);
    ReportBand &event = *QRBandEvent;
    addHeading(event, QStringLiteral("QRLabelEvent"), QStringLiteral("Event Details"), 8, 3);
    addField(event, QStringLiteral("QRLabelDate"), QStringLiteral("Date:"), 16, 21,
             QStringLiteral("qrlDate"), 60, 130);
    addField(event, QStringLiteral("QRLabelTime"), QStringLiteral("Time:"), 200, 21,
             QStringLiteral("qrlTime"), 245, 120);
    addField(event, QStringLiteral("QRLabelCloseDate"), QStringLiteral("Close Date:"), 380, 21,
             QStringLiteral("qrlCloseDate"), 460, 250);
    addField(event, QStringLiteral("QRLabelLocation"), QStringLiteral("Location:"), 16, 39,
             QStringLiteral("qrlLocParent"), 130, 240);
    addField(event, QStringLiteral("QRLabelLocChild"), QStringLiteral("Detail filter"), 380, 39,
             QStringLiteral("qrlLocChild"), 470, 240);
    addField(event, QStringLiteral("QRLabelClass"), QStringLiteral("Classification:"), 16, 57,
             QStringLiteral("qrlClassParent"), 130, 240);
    addField(event, QStringLiteral("QRLabelClassChild"), QStringLiteral("Detail filter"), 380, 57,
             QStringLiteral("qrlClassChild"), 470, 240);
    addHeading(event, QStringLiteral("QRLabelItem"), QStringLiteral("Item in need of maintenance"),
               8, 77);
    addField(event, QStringLiteral("QRLabelID"), QStringLiteral("ID:"), 16, 95,
             QStringLiteral("qrlID"), 42, 90);
    addField(event, QStringLiteral("QRLabelPIN"), QStringLiteral("PIN:"), 140, 95,
             QStringLiteral("qrlPIN"), 174, 110);
    addField(event, QStringLiteral("QRLabelDesc"), QStringLiteral("Description:"), 292, 95,
             QStringLiteral("qrlDesc"), 376, 334);
    // Kept in a member because FillClient and FillEvent both write this label directly.
    qrlArtisan = addField(event, QStringLiteral("QRLabelArtisan"), QStringLiteral("Artisan:"), 16,
                          113, QStringLiteral("qrlArtisan"), 76, 634);

    addDetailsBand();
    addInvestigatorBand();

    // Added with height 0, since the height depends on the three memos and is worked out in
    // FillCosts.
    QRBandCosts = addDocumentBand(QuickRep1, QStringLiteral("QRBandCosts"), 0);
    ReportBand &costs = *QRBandCosts;
    addHeading(costs, QStringLiteral("QRLabelCosts"), QStringLiteral("Costs"), 8, 4);
    addField(costs, QStringLiteral("QRLabelLabor"), QStringLiteral("Labor: R"), 8, 32,
             QStringLiteral("qrlLaborCost"), 70, 160);
    addField(costs, QStringLiteral("QRLabelMaterial"), QStringLiteral("Material: R"), 246, 32,
             QStringLiteral("qrlMaterialCost"), 322, 150);
    addField(costs, QStringLiteral("QRLabelDamage"), QStringLiteral("Damage: R"), 484, 32,
             QStringLiteral("qrlDamageCost"), 556, 150);
    // Three boxes 226 wide start at 8, 246 and 484, which leaves gaps of 12 (8 + 226 = 234, next
    // at 246) and ends the last one at 710. FillCosts finds the boxes and memos by these names, so
    // a renamed one must change in both places.
    addMemoBox(costs, QStringLiteral("QRLaborShape"), QStringLiteral("qrlMemoLabor"), 8, 226, 56,
               60, 3);
    addMemoBox(costs, QStringLiteral("QRMaterialShape"), QStringLiteral("qrlMemoMaterial"), 246,
               226, 56, 60, 3);
    addMemoBox(costs, QStringLiteral("qrDamageShape"), QStringLiteral("qrlMemoDamage"), 484, 226,
               56, 60, 3);

    // Five attachment lines, though the values carry ten slots. FillComments must pass the same
    // number.
    addCommentsBand(5);
    addClosingBands();
}

void TfrmPrintMaint2::FillClient(const TMaintDocumentValues &values)
{
    fillClientFields(values);
    // The artisan label belongs to the event band, but it is emptied here, ahead of FillEvent,
    // which writes it only when there is an artisan.
    qrlArtisan->text.clear();
    // Fixed bands are added with their constant height; those that grow with a memo go through
    // addTested instead, which also tests for a new page.
    MaintPrintHeight.add(*QRBandClient, CompressedHeights::Client);
}

void TfrmPrintMaint2::FillLocation(const TMaintDocumentValues &values)
{
    fillLocationFields(values);
    MaintPrintHeight.add(*QRBandLocation, CompressedHeights::Location);
}

void TfrmPrintMaint2::FillEvent(const TMaintDocumentValues &values)
{
    fillEventFields(*QRBandEvent, values);
    const QString artisan = MaintArtisanText(values.ArtisanGrid);
    // Only the first row of the grid is printed, as "Name (staff number)". With an empty grid the
    // label stays as FillClient left it, blank.
    if (!artisan.isEmpty())
        qrlArtisan->text = artisan;
    MaintPrintHeight.add(*QRBandEvent, CompressedHeights::Event);
}

// The memos of the compressed document are two lines at least.
void TfrmPrintMaint2::FillDetails(const TMaintDocumentValues &values)
{
    fillDetails(values, 2);
}

void TfrmPrintMaint2::FillInvestigator(const TMaintDocumentValues &values)
{
    ReportBand *band = QRBandInvestigator;
    // The memo must be filled before the band is measured, because its resulting height, at 16 a
    // line and two lines at least, decides the band's height.
    const int action = fillMemo(band, QStringLiteral("qrlMemoAction"),
                                QStringLiteral("QRActionShape"), values.MemoActionTaken, 2, 16, 2);
    MaintPrintHeight.addTested(*band, compressedInvestigatorHeight(action));
}

void TfrmPrintMaint2::FillCosts(const TMaintDocumentValues &values)
{
    ReportBand &band = *QRBandCosts;
    // All three memos are filled first, as the band's height is computed from the three heights
    // together. An empty note still takes its two lines, 32 high.
    const int labour = fillMemo(&band, QStringLiteral("qrlMemoLabor"),
                                QStringLiteral("QRLaborShape"), values.MemoLabourCost, 3, 8, 2);
    const int material =
        fillMemo(&band, QStringLiteral("qrlMemoMaterial"), QStringLiteral("QRMaterialShape"),
                 values.MemoMaterialCost, 3, 8, 2);
    const int damage = fillMemo(&band, QStringLiteral("qrlMemoDamage"),
                                QStringLiteral("qrDamageShape"), values.MemoDamageCost, 3, 8, 2);
    setText(&band, QStringLiteral("qrlLaborCost"), values.EditLabourCost);
    setText(&band, QStringLiteral("qrlMaterialCost"), values.EditMaterialCost);
    setText(&band, QStringLiteral("qrlDamageCost"), values.EditDamageCost);
    MaintPrintHeight.addTested(band, compressedCostsHeight(labour, material, damage));
}

void TfrmPrintMaint2::FillComments(const TMaintDocumentValues &values)
{
    // The inner call runs first: it fills the memo and the attachment lines and returns the memo's
    // height, from which the band's height follows.
    MaintPrintHeight.addTested(*QRBandComments, compressedCommentsHeight(fillComments(values, 5)));
}

bool PrintMaintCompressedDocument(const TMaintDocumentValues &values, EventDocument::Output output,
                                  QWidget *editor)
{
    // Returns false without building a form while a preview is open, and also when no output was
    // made. The form lives only for this call.
    return printDocument<TfrmPrintMaint2>(values, output, editor);
}
