#pragma once

#include "editors/EventDocument.h"

class TfrmUpdInsident;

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
    void Fill(const TfrmUpdInsident &editor);

    int PrintedHeight() const { return m_rule.printed; }

private:
    void buildInvestigationBands();
    void FillReportHeader(const TfrmUpdInsident &e);
    void FillReportClient(const TfrmUpdInsident &e);
    void FillReportLocation(const TfrmUpdInsident &e);
    void FillReportEvent(const TfrmUpdInsident &e);
    void FillReportExperience(const TfrmUpdInsident &e);
    void FillReportClassification(const TfrmUpdInsident &e);
    void FillReportProperty(const TfrmUpdInsident &e);
    void FillReportInspection(const TfrmUpdInsident &e);
    void FillReportInvestigator(const TfrmUpdInsident &e);
    void FillReportWhenByWhom(const TfrmUpdInsident &e);
    void FillReportWorkman(const TfrmUpdInsident &e);
    void FillReportDisablement(const TfrmUpdInsident &e);
    void FillReportSafety(const TfrmUpdInsident &e);
    void FillReportCosts(const TfrmUpdInsident &e);
    void FillReportDocuments(const TfrmUpdInsident &e);

    EventDocument::PageRule m_rule;
};
