#pragma once

#include "editors/EventDocument.h"
#include "editors/incident/IncidentRecord.h"

#include <QStringList>

// What the incident documents print beside the record: the shared texts, the
// official in charge as shown (the record leaves out the official of a case
// being sent back), and the lines of the boxes the Annexure 2 form copies,
// as the editor's boxes wrap them.
struct TIncidentShownTexts : TShownTexts
{
    QString Official;
    QStringList DescriptionLines, CausesLines, PreventionLines, OfficialCommentsLines, RemarksLines;
};

// Whether an incident type text prints the injury bands, and whether it
// prints the property and inspection bands (neither for a near miss).
bool IncidentPrintsInjuryBands(const QString &typeText);
bool IncidentPrintsPropertyBands(const QString &typeText);
// The document's title for the type code of LabelType; empty for a code
// without one.
QString IncidentDocumentTitle(const QString &typeCode);

// The layout of the incident event document: one layout for every incident
// type; the bands a type does not print are given height 0.
class TfrmPrintInsident1
{
public:
    TfrmPrintInsident1();

    Platform::Report QuickRep1;
    EventDocument::DocumentPage Page;
    Platform::ReportBand *QRBandClient, *QRBandLocation, *QRBandEvent, *QRBandExperience,
        *QRBandClassification, *QRBandProperty, *QRBandItemsInspected, *QRBandInvestigator,
        *QRBandWhenByWhom, *QRBandWorkman, *QRBandWorkman2, *QRBandSafety, *QRBandCosts,
        *QRBandDocs;

    // Runs the band fillers the event's type calls for, in print order.
    void Fill(const TIncidentRecord &record, const TIncidentShownTexts &shown);

    int PrintedHeight() const { return m_rule.printed; }

private:
    void buildInvestigationBands();
    void FillReportHeader(const TIncidentRecord &r, const TIncidentShownTexts &s);
    // The client and location bands.
    void FillReportParties(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportEvent(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportExperience(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportClassification(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportProperty(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportInspection(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportInvestigator(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportWhenByWhom(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportWorkman(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportDisablement(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportSafety(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportCosts(const TIncidentRecord &r, const TIncidentShownTexts &s);
    void FillReportDocuments(const TIncidentRecord &r, const TIncidentShownTexts &s);

    EventDocument::PageRule m_rule;
};
