#pragma once

#include "editors/EventDocument.h"

class TfrmUpdInsurance;

// The layout of the theft/loss event document: the page header, twelve
// framed bands and the footer. Fill writes what the editor shows into it.
class TfrmPrintTheft1
{
public:
    TfrmPrintTheft1();

    Platform::Report QuickRep1;
    EventDocument::DocumentPage Page;
    Platform::ReportBand *QRBandClient, *QRBandLocation, *QRBandEvent, *QRBandInvestigation1,
        *QRBandInvestigation2, *QRBandAsset, *QRBandInvestigator, *QRBandCosts, *QRBandOIC,
        *QRBandArea, *QRBandBranch, *QRBandDocs;

    // Runs the band fillers in print order.
    void Fill(const TfrmUpdInsurance &editor);

    // The running page height after the last filler.
    int PrintedHeight() const { return m_rule.printed; }

private:
    void buildAssetAndSignOffBands();
    void FillReportHeader(const TfrmUpdInsurance &e);
    void FillReportClient(const TfrmUpdInsurance &e);
    void FillReportLocation(const TfrmUpdInsurance &e);
    void FillReportEvent(const TfrmUpdInsurance &e);
    void FillReportInvestigation1(const TfrmUpdInsurance &e);
    void FillReportInvestigation2(const TfrmUpdInsurance &e);
    void FillReportAssets(const TfrmUpdInsurance &e);
    void FillReportInvestigator(const TfrmUpdInsurance &e);
    void FillReportCosts(const TfrmUpdInsurance &e);
    void FillReportOfficial(const TfrmUpdInsurance &e);
    void FillReportArea(const TfrmUpdInsurance &e);
    void FillReportBranch(const TfrmUpdInsurance &e);
    void FillReportDocuments(const TfrmUpdInsurance &e);

    EventDocument::PageRule m_rule;
};
