#pragma once

// The printed document of an event editor.
//
// How an editor prints (its "Print As Document" button):
//   1. Build the layout: Platform::Report r; DocumentPage page(r, title);
//      then one detail band per part of the document with addDocumentBand,
//      each holding labels, memos and shapes at their design positions.
//   2. Run the fillers in print order on the family's record as the editor
//      reads it from its screen (Record(ScreenContext()), so unsaved changes
//      print; never the database) and the TShownTexts beside it. A filler
//      writes the band's fields, sets the memos with fillMemo, moves what
//      lies below a memo, and gives the band its height through the running
//      PageRule:
//      rule.start(header) for the page header, rule.add(band, h) for the
//      first bands, rule.addTested(band, h) for the bands that may start a
//      new page.
//   3. printEventDocument(r, choice, typeText, caseNumber, editor): preview,
//      print without a dialog, or PDF into the work folder handed to the
//      event e-mail form.
// The shared bands (costs, attached documents) have builders of their own
// below; editors/incident/PrintTheft.* shows a whole document.

#include "editors/EventRecord.h"
#include "platform/report/report.h"

#include <QString>
#include <QStringList>
#include <array>

class QAbstractScrollArea;
class QWidget;

// What an event document prints beside the family's record that is no
// column of it: the texts the editor shows for the record's codes (looked-up
// names, the classification lists) and the attached documents' slots.
struct TShownTexts
{
    QString TypeText;   // the event's type as the editor names it
    QString Zone, Site; // the zone's and site's descriptions
    QString Location, LocationChild, Problem, ProblemChild; // the classification as chosen
    std::array<QString, 10> AttachmentDesc, AttachmentFile; // the ten slots
};

namespace EventDocument {

// Report units: the A4 page is 794 x 1123.
constexpr int HeaderHeight = 95;
constexpr int PageLimit = 950;
constexpr int MemoMinLines = 5;
constexpr int LineHeight = 16;

// A printed memo: the lines of text as work memo workMemo (1 wide, 2 half
// width) breaks them, and max(lines, minLines) x 16 high.
struct MemoLayout
{
    int height = 0;
    QStringList lines;
};
MemoLayout layoutMemo(const QString &text, int workMemo, int minLines = MemoMinLines);

// Puts text into memo (its lines, at least minLines, and height) and, when
// given, sizes the rectangle drawn around it to the memo's height +
// shapeExtra. Returns the memo's height.
int fillMemo(Platform::ReportMemo *memo, const QString &text, int workMemo,
             Platform::ReportShape *shape = nullptr, int shapeExtra = 8,
             int minLines = MemoMinLines);
// The same for the memo and the rectangle named memo and shape in band.
int fillMemo(Platform::ReportBand *band, const QString &memo, const QString &shape,
             const QString &text, int workMemo, int shapeExtra = 8, int minLines = MemoMinLines);

// Running height of the bands since the last forced page break. A tested
// band that takes the total above 950 starts a new page and the count
// restarts at 0 (neither that band nor the next header is counted).
struct PageRule
{
    int printed = 0;

    void start(int headerHeight = HeaderHeight) { printed = headerHeight; }
    // Adds a band's height without a test.
    void add(int height) { printed += height; }
    // Adds the height, then tests: true when the band is to start a new page.
    bool addTested(int height);

    // The same on a band: sets its height and its page-break flag. A band of
    // height 0 prints nothing, adds nothing and takes no test.
    void add(Platform::ReportBand &band, int height);
    void addTested(Platform::ReportBand &band, int height);
};

// The PDF name of an event document: type text, "-", case number, ".PDF".
// A type text holding characters a file name cannot carry ("Theft / Loss")
// loses them, and the blanks around them: "Theft-Loss-SITE10001.PDF".
QString documentFileName(const QString &typeText, const QString &caseNumber);

// The page header and footer every event document shares, and its title
// band of height 0. The company name is taken from the parameters at every
// preparation (preview, print and export alike).
class DocumentPage
{
public:
    DocumentPage(Platform::Report &report, const QString &title);

    Platform::ReportBand *header;      // PageHeaderBand1, 95 high
    Platform::ReportBand *titleBand;   // FilterInfo, prints nothing
    Platform::ReportLabel *title;      // qrlLabelType
    Platform::ReportLabel *company;    // QRCompanyName
    Platform::ReportLabel *caseNumber; // qrlCaseNumber
    // The page footer: call once the detail bands are added.
    Platform::ReportBand *addFooter();

private:
    Platform::Report &m_report;
};

// The taller footer of the complaint and maintenance documents: 40 high,
// its two fields 12 down, the date and time labelled "Date Time Printed: ".
void shapeTallFooter(Platform::ReportBand &footer);

// A detail band that prints once, framed on all four sides; at height 0 it
// prints nothing.
Platform::ReportBand *addDocumentBand(Platform::Report &report, const QString &name, int height);

// Layout helpers: the document's fonts are Arial 8 for fields and captions
// and bold Arial 10 for the headings of the bands.
Platform::ReportLabel *addHeading(Platform::ReportBand *band, const QString &text, qreal x,
                                  qreal y);
Platform::ReportLabel *addCaption(Platform::ReportBand *band, const QString &text, qreal x,
                                  qreal y);
// A caption at (x, y) and the empty field name after it at (fieldX, y).
Platform::ReportLabel *addField(Platform::ReportBand *band, const QString &caption, qreal x,
                                qreal y, const QString &name, qreal fieldX);
// A memo at memoTop inside the rectangle drawn from shapeTop, width wide.
struct FramedMemo
{
    Platform::ReportMemo *memo = nullptr;
    Platform::ReportShape *shape = nullptr;
};
FramedMemo addFramedMemo(Platform::ReportBand *band, const QString &name, const QString &shapeName,
                         qreal x, qreal shapeTop, qreal memoTop, qreal width);
// Sets the text of the label name of band.
void setText(Platform::ReportBand *band, const QString &name, const QString &text);
// Moves item name of band to top y.
void moveTo(Platform::ReportBand *band, const QString &name, qreal y);

// The lines of a multi-line box as the box shows them, wrapped at its width.
QStringList shownLines(const QAbstractScrollArea *box);

// The client band ("Captured By" or "Client Details") and the "Location
// Details" band of the complaint, incident and theft/loss documents: the same
// fields under the same names, in two columns, filled alike; only the
// places, the fonts and the choice of fields differ.
struct ClientTexts
{
    QString name, surname, title, occupation, staffNumber, dateAppointed, company;
    QString tel, cell, email, takenBy;
};
struct LocationTexts
{
    QString zone, site, investigator;
};
struct PartyBandsLayout
{
    QString clientHeading;
    QString clientHeadingName, locationHeadingName; // the headings' names, may be empty
    // The value names of each column's fields, top down: "qrlName",
    // "qrlSurname", "qrlTitle", "qrlOccupation", "qrlStaffNumber",
    // "qrlDateAppointed", "qrlCompany", "qrlTel", "qrlCell", "qrlEmail",
    // "qrlTakenBy"; "qrlRegion", "qrlSite", "qrlInvestigator".
    QStringList clientLeft, clientRight, locationLeft, locationRight;
    qreal left = 8, leftValue = 0, right = 0, rightValue = 0; // captions' and values' x
    qreal clientTop = 26, clientStep = 20, locationTop = 26, locationStep = 20;
    qreal clientValueWidth = 0;                                 // 0: a value sizes to its text
    Platform::ReportFont font = Platform::ReportFont::arial(8); // captions and values
    int clientHeight = 0, locationHeight = 0;
};
// The incident's and the theft/loss event's layout without its client
// fields: the location band and the columns' captions (the documents add
// the client fields and the value columns).
PartyBandsLayout eventPartyLayout(const QString &clientHeading);
struct PartyBands
{
    Platform::ReportBand *client = nullptr;
    Platform::ReportBand *location = nullptr;
};
PartyBands addPartyBands(Platform::Report &report, const PartyBandsLayout &layout);
// The client of a complaint, incident or theft/loss record: the families name
// these columns alike, all but the cell (given).
template <typename Record> ClientTexts recordClientTexts(const Record &r, const QString &cell)
{
    ClientTexts c;
    c.name = r.ComplainantName;
    c.surname = r.ComplainantSurname;
    c.title = r.ComplainantTitle;
    c.occupation = r.ComplainantOccupation;
    c.staffNumber = r.StaffNumber;
    c.dateAppointed = r.DateAppointed;
    c.tel = r.ComplainantTel;
    c.cell = cell;
    c.email = r.ComplainentEmail;
    c.takenBy = r.TakenBy;
    return c;
}
// Fills both bands and adds their heights to rule.
void fillPartyBands(const PartyBands &bands, const PartyBandsLayout &layout,
                    const ClientTexts &client, const LocationTexts &location, PageRule &rule);

// The costs band the editors share: "Labor: R" and "Material: R" above,
// "Damage: R" and "Injury: R" below, each amount with its framed memo (work
// memo 2). The documents draw it alike; only the names of some labels and
// frames, the font and the places differ.
struct CostTexts
{
    QString labour, material, damage, injury;
    QString labourMemo, materialMemo, damageMemo, injuryMemo;
};
// The texts of a record's costs: the amounts as numbers, and their memos.
CostTexts costTexts(const TCostColumns &costs);
struct CostsLayout
{
    QString heading;                                 // the "Costs" label's name (may be empty)
    QString damageCaption, injuryCaption;            // the lower row's caption names
    QString labourFrame, materialFrame;              // the upper row's frame names
    Platform::ReportFont font;                       // captions and amounts
    qreal rightX = 0;                                // the material and injury column
    qreal amountOffset = 0;                          // an amount's left from its caption's
    qreal amountWidth = 0;                           // 0: the amount sizes to its text
    qreal frameWidth = 0;                            // the memo inside is 8 narrower
    qreal captionTop = 0, frameTop = 0, memoTop = 0; // the upper row
};
// The theft/loss and incident documents' band.
CostsLayout eventCostsLayout();
// The complaint and audit finding documents' band.
CostsLayout findingCostsLayout();
Platform::ReportBand *addCostsBand(Platform::Report &report,
                                   const CostsLayout &layout = eventCostsLayout());
// Where the lower row starts, max(labour, material) + 68, and the band's
// height, that + max(injury, damage) + 50, from the memo heights.
int costsSecondRowTop(int labour, int material);
int costsHeight(int labour, int material, int injury, int damage);
// Fills the band made with the same layout and returns its height: the
// lower row's captions and amounts moved to its top + 5, frames + 24, memos
// + 28.
int fillCostsBand(Platform::ReportBand *band, const CostTexts &costs,
                  const CostsLayout &layout = eventCostsLayout());

// Writes a record's costs into a document's values named after the editor's
// cost controls (EditLabourCost ... MemoDamageCost, and the injury's where
// the document has them).
template <typename Values> void setCostValues(Values &v, const TCostColumns &c)
{
    const CostTexts t = costTexts(c);
    v.EditLabourCost = t.labour;
    v.EditMaterialCost = t.material;
    v.EditDamageCost = t.damage;
    v.MemoLabourCost = t.labourMemo;
    v.MemoMaterialCost = t.materialMemo;
    v.MemoDamageCost = t.damageMemo;
    if constexpr (requires { v.EditInjuryCost; }) {
        v.EditInjuryCost = t.injury;
        v.MemoInjuryCost = t.injuryMemo;
    }
}

// The complaint and audit finding documents' costs band filled from the
// editor's values (EditLabourCost ... MemoInjuryCost); returns its height.
// The total and the number of units do not print.
template <typename Values> int fillFindingCostsBand(Platform::ReportBand *band, const Values &v)
{
    const CostTexts costs{v.EditLabourCost, v.EditMaterialCost, v.EditDamageCost, v.EditInjuryCost,
                          v.MemoLabourCost, v.MemoMaterialCost, v.MemoDamageCost, v.MemoInjuryCost};
    return fillCostsBand(band, costs, findingCostsLayout());
}

// "Documents Attached on System": ten descriptions and file names.
Platform::ReportBand *addDocumentsBand(Platform::Report &report, int height);
void fillDocumentsBand(Platform::ReportBand *band, const QStringList &descriptions,
                       const QStringList &fileNames);
// The same from the slots of the shown texts.
void fillDocumentsBand(Platform::ReportBand *band, const TShownTexts &shown);

enum class Output { Preview, Print, EmailPdf };

// Output of a filled document. Preview waits until its window is closed;
// Print prints all pages once on the default printer without a dialog;
// EmailPdf writes documentFileName(...) into the work folder and shows the
// event e-mail form with that name as its attachment. A print or a PDF that
// fails shows an error and shows no e-mail form. While a preview is open a
// second print is refused. True when the output was made.
bool printEventDocument(Platform::Report &report, Output output, const QString &typeText,
                        const QString &caseNumber, QWidget *parent);

// True while a document preview is open.
bool previewOpen();

} // namespace EventDocument
