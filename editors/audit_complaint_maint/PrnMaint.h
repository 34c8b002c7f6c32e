#pragma once

// The full printed document of a maintenance job ("Maintenance"), filled
// from the job's record as the maintenance editor's screen shows it: the
// editor makes MaintDocumentValues of its record and calls
// PrintMaintDocument. Nothing is read from the database, so unsaved changes
// print.

#include "editors/EventDocument.h"
#include "editors/audit_complaint_maint/MaintRecord.h"
#include "platform/core/guard.h"
#include "platform/report/report.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

// The texts a maintenance document prints, each field named after the
// editor's control that shows it; MaintDocumentValues makes them.
struct TMaintDocumentValues
{
    QString LabelCaseNumber;
    QString LabelInsDesc = QStringLiteral("Maintenance"); // stem of the PDF name

    // Department requesting maintenance.
    QString EditMaintName;
    QString EditMaintCell;
    QString EditMaintTakenBy;

    // Department conducting maintenance.
    QString LabelMaintRegion;
    QString LabelMaintSite;
    QString LabelMaintInvestigator;

    // The event.
    QString EditMaintDate;
    QString EditComMaintTime;
    QString LabelClosedDate;
    QString ComboLoc;
    QString ComboLocChild;
    QString ComboInsProblem;
    QString ComboInsProblemChild;

    // Item in need of maintenance.
    QString LabelItemID;
    QString LabelItemPIN;
    QString LabelItemDesc;

    QString MemoMaintProblem;
    QString MemoActionTaken;
    QString EditOfficialComments;

    // Amounts as their edits show them, and their notes.
    QString EditLabourCost;
    QString EditMaterialCost;
    QString EditDamageCost;
    QString MemoLabourCost;
    QString MemoMaterialCost;
    QString MemoDamageCost;

    QString MemoComments;
    std::array<QString, 10> EditDesc;
    std::array<QString, 10> EditFile;

    // The data rows of ArtisanGrid: user code, artisan name, staff number.
    QList<QStringList> ArtisanGrid;
};

// What the maintenance documents print beside the record: the shared texts
// (the record keeps its own attachment slots), the item in need of
// maintenance and the job's artisans (user code, name, staff number).
struct TMaintShownTexts : TShownTexts
{
    QString ItemId, ItemPin, ItemDesc;
    QList<QStringList> Artisans;
};

// The documents' values of a job's record and the texts shown beside it.
TMaintDocumentValues MaintDocumentValues(const TMaintRecord &r, const TMaintShownTexts &s);

// "Name (staff number)" of the first artisan of the grid; empty without one.
QString MaintArtisanText(const QList<QStringList> &artisanGrid);

// Band heights and the positions that follow the memos, from the heights of
// the memos (16 a line). The fixed bands have constant heights.
namespace MaintDocument {

constexpr int HeaderHeight = 75;
constexpr int SignaturesHeight = 100;

struct FullHeights
{
    static constexpr int Client = 100;
    static constexpr int Location = 95;
    static constexpr int Event = 160;
};

struct CompressedHeights
{
    static constexpr int Client = 40;
    static constexpr int Location = 40;
    static constexpr int Event = 132;
};

int detailsHeight(int memo);
int detailsShapeHeight(int memo);

int fullInvestigatorHeight(int action, int official);

// The costs band of the full document: labour and material side by side,
// damage below them.
struct FullCosts
{
    int top;            // T: below the taller of labour and material
    int damageLabelTop; // "Damage: R" and the amount
    int damageShapeTop;
    int damageMemoTop;
    int height;
};
FullCosts fullCosts(int labour, int material, int damage);

int fullCommentsHeight(int memo);

int compressedInvestigatorHeight(int action);
int compressedCostsHeight(int labour, int material, int damage);
int compressedCommentsHeight(int memo);

} // namespace MaintDocument

// What both layouts of the document share: the report with its page header
// and footer, the bands in print order, and the fillers that do not depend
// on the layout. Each layout adds its own bands between the title and the
// signatures.
class TMaintDocumentForm : public QObject
{
public:
    Platform::Report QuickRep1;

protected:
    TMaintDocumentForm(const QString &name, QObject *parent);

private:
    EventDocument::DocumentPage m_page;

public:
    Platform::ReportBand *PageHeaderBand1;
    Platform::ReportBand *FilterInfo;
    Platform::ReportBand *QRBandClient;
    Platform::ReportBand *QRBandLocation;
    Platform::ReportBand *QRBandEvent;
    Platform::ReportBand *QRBandDetails;
    Platform::ReportBand *QRBandInvestigator;
    Platform::ReportBand *QRBandCosts;
    Platform::ReportBand *QRBandComments;
    Platform::ReportBand *QRBandSignatures;
    Platform::ReportBand *QRBand1;

    Platform::ReportLabel *QRCompanyName;
    Platform::ReportLabel *qrlCaseNumber;

    // Running band height of the print under way.
    EventDocument::PageRule MaintPrintHeight;

    // The nine fillers, in band order.
    void FillBands(const TMaintDocumentValues &values);

    void FillHeader(const TMaintDocumentValues &values);
    virtual void FillClient(const TMaintDocumentValues &values) = 0;
    virtual void FillLocation(const TMaintDocumentValues &values) = 0;
    virtual void FillEvent(const TMaintDocumentValues &values) = 0;
    virtual void FillDetails(const TMaintDocumentValues &values) = 0;
    virtual void FillInvestigator(const TMaintDocumentValues &values) = 0;
    virtual void FillCosts(const TMaintDocumentValues &values) = 0;
    virtual void FillComments(const TMaintDocumentValues &values) = 0;
    void FillSignatures(const TMaintDocumentValues &values);

protected:
    // The details band ("Details:" and its wide memo), the same in both layouts.
    void addDetailsBand();
    // The investigator band with its "Preventive Action:" memo.
    void addInvestigatorBand();
    // The comments band: its memo and slots attachment lines.
    void addCommentsBand(int slots);
    // The signatures band and the page footer, closing the layout.
    void addClosingBands();

    void fillClientFields(const TMaintDocumentValues &values);
    void fillLocationFields(const TMaintDocumentValues &values);
    // The details memo of at least minLines lines; the band tested for a new page.
    void fillDetails(const TMaintDocumentValues &values, int minLines);
    // The comments memo and slots attachments; returns the memo's height.
    int fillComments(const TMaintDocumentValues &values, int slots);
};

// The layout of the full document.
class TfrmPrintMaint : public TMaintDocumentForm
{
public:
    explicit TfrmPrintMaint(QObject *parent = nullptr);

    void PrintMaintBand(const TMaintDocumentValues &values) { FillBands(values); }

    void FillClient(const TMaintDocumentValues &values) override;
    void FillLocation(const TMaintDocumentValues &values) override;
    void FillEvent(const TMaintDocumentValues &values) override;
    void FillDetails(const TMaintDocumentValues &values) override;
    void FillInvestigator(const TMaintDocumentValues &values) override;
    void FillCosts(const TMaintDocumentValues &values) override;
    void FillComments(const TMaintDocumentValues &values) override;
};

// Builds the full document of values, fills it and previews, prints or
// writes it as PDF for the e-mail form. True when the output was made.
bool PrintMaintDocument(const TMaintDocumentValues &values, EventDocument::Output output,
                        QWidget *editor);

// The instance made at start-up; each print makes its own.
extern TfrmPrintMaint *frmPrintMaint;

namespace MaintDocument {

// Makes a document of layout Form, fills it of values and previews, prints
// or writes it as PDF for the e-mail form. True when the output was made.
template <typename Form>
bool printDocument(const TMaintDocumentValues &values, EventDocument::Output output,
                   QWidget *editor)
{
    if (EventDocument::previewOpen())
        return false;
    bool done = false;
    Platform::guarded([&] {
        Form form;
        form.FillBands(values);
        done = EventDocument::printEventDocument(form.QuickRep1, output, values.LabelInsDesc,
                                                 values.LabelCaseNumber, editor);
    });
    return done;
}

} // namespace MaintDocument

// Shared by both layouts.
namespace MaintDocument {

// The family's page header as these documents print it: framed, 75 high,
// with the title and the company centred.
void shapePage(EventDocument::DocumentPage &page);

// A label and the value after it; a value given a width is cut at it.
Platform::ReportLabel *addField(Platform::ReportBand &band, const QString &captionName,
                                const QString &caption, qreal x, qreal y, const QString &valueName,
                                qreal valueX, qreal valueWidth = 0);
Platform::ReportLabel *addHeading(Platform::ReportBand &band, const QString &name,
                                  const QString &text, qreal x, qreal y, qreal points = 10);
// A memo of the work memos' font in its box.
void addMemoBox(Platform::ReportBand &band, const QString &shape, const QString &memo, qreal x,
                qreal shapeWidth, qreal shapeTop, qreal memoTop, int workMemo);
// The fields of the event band, the same in both layouts.
void fillEventFields(Platform::ReportBand &band, const TMaintDocumentValues &values);
// "Documents Attached on System" with slots lines of description and file name.
void addAttachments(Platform::ReportBand &band, qreal x, int slots);
void fillAttachments(Platform::ReportBand &band, const TMaintDocumentValues &values, int slots);
// The signatures band: two lines of fixed text.
void addSignatures(Platform::ReportBand &band);

} // namespace MaintDocument
