#pragma once

#include "editors/incident/PrintIncident.h"
#include "forms/base/kBase.h"
#include "platform/report/report.h"

// The square of an Annexure 2 grid that an editor text marks: 1 to 10 for
// body parts and effects, 1 to 6 for periods of disablement; 0 for a text
// that marks none.
int AnnexureBodySquare(const QString &bodyPart);
int AnnexureEffectSquare(const QString &effect);
int AnnexurePeriodSquare(const QString &period);

// "ANNEXURE 2": the one-page statutory incident form of injuries, never
// shown itself. The one instance lives as long as the program; every print
// of an incident fills all its fields anew.
class TfrmPrintAnnexure : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmPrintAnnexure(QWidget *parent = nullptr);

    Platform::Report QuickRep1;
    Platform::ReportBand *PageHeaderBand1; // the whole form, 1085 high: the first page
    // After the form: the lines of a box beyond the three the form holds.
    Platform::ReportBand *QRBandContinued;

    // Writes the incident into the form; its boxes take the lines the
    // shown texts hold.
    void FillAnnexure2(const TIncidentRecord &record, const TIncidentShownTexts &shown);

    // The text of the form's field name.
    QString fieldText(const QString &name) const;

private:
    void buildInvestigationPart(Platform::ReportBand *b);
    QList<QPair<QString, QString>> m_continued; // caption, the lines after the third
};

extern TfrmPrintAnnexure *frmPrintAnnexure;
