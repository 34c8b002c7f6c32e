#pragma once

#include "editors/EventDocument.h"
#include "editors/incident/TheftRecord.h"

#include <QList>
#include <QStringList>

// What the theft/loss document prints beside the record: the shared texts,
// the security firm's address as its box wraps it, and the rows of the
// asset grid (seven columns each).
struct TTheftShownTexts : TShownTexts
{
    QStringList AddressLines;
    QList<QStringList> Assets;
};

// The layout of the theft/loss event document: the page header, twelve
// framed bands and the footer. Fill writes the event into it.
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
    void Fill(const TTheftRecord &record, const TTheftShownTexts &shown);

    // The running page height after the last filler.
    int PrintedHeight() const { return m_rule.printed; }

private:
    void buildAssetAndSignOffBands();
    void FillReportHeader(const TTheftRecord &r, const TTheftShownTexts &s);
    // The client and location bands.
    void FillReportParties(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportEvent(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportInvestigation1(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportInvestigation2(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportAssets(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportInvestigator(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportCosts(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportOfficial(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportArea(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportBranch(const TTheftRecord &r, const TTheftShownTexts &s);
    void FillReportDocuments(const TTheftRecord &r, const TTheftShownTexts &s);

    EventDocument::PageRule m_rule;
};
