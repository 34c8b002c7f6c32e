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
#include <QRegularExpression>

namespace EventDocument {

MemoLayout layoutMemo(const QString &text, int workMemo, int minLines)
{
    MemoLayout layout;
    layout.height = frmCommonTrn->SetWorkMemoText(text, workMemo, minLines);
    frmCommonTrn->CopyWorkMemoToReport(layout.lines, workMemo);
    return layout;
}

int fillMemo(Platform::ReportMemo *memo, const QString &text, int workMemo,
             Platform::ReportShape *shape, int shapeExtra)
{
    const MemoLayout layout = layoutMemo(text, workMemo);
    // The lines are already broken where the work memo broke them; breaking
    // them again at the report memo's width could push the last one out.
    memo->wordWrap = false;
    memo->text = layout.lines.join(QLatin1Char('\n'));
    memo->rect.setHeight(layout.height);
    if (shape)
        shape->rect.setHeight(layout.height + shapeExtra);
    return layout.height;
}

bool PageRule::addTested(int height)
{
    printed += height;
    if (printed > PageLimit) {
        printed = 0;
        return true;
    }
    return false;
}

void PageRule::add(Platform::ReportBand &band, int height)
{
    band.height = height;
    band.forceNewPage = false;
    add(height);
}

void PageRule::addTested(Platform::ReportBand &band, int height)
{
    band.height = height;
    band.forceNewPage = false;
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
    type.replace(illegal, QStringLiteral("-"));
    return type + QLatin1Char('-') + caseNumber + QStringLiteral(".PDF");
}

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
    titleBand = report.addBand(Platform::BandType::Title, QStringLiteral("FilterInfo"), 0);

    // Every preview, print and export names the company of the moment.
    Platform::ReportLabel *companyLabel = company;
    report.beforePrint = [companyLabel] {
        companyLabel->text = GlobalParams ? GlobalParams->Company : QString();
        return true;
    };
}

Platform::ReportBand *DocumentPage::addFooter()
{
    auto *footer = m_report.addBand(Platform::BandType::PageFooter, QStringLiteral("QRBand1"), 28);
    const auto font = Platform::ReportFont::arial(8);
    footer->addSystemData(QStringLiteral("QRSysData1"), 8, 8, Platform::SystemDataKind::PageNumber,
                          QStringLiteral("Page Number: "), font);
    footer->addSystemData(QStringLiteral("QRSysData2"), 430, 8, Platform::SystemDataKind::DateTime,
                          QStringLiteral("Date Printed: "), font);
    return footer;
}

Platform::ReportBand *addDocumentBand(Platform::Report &report, const QString &name, int height)
{
    auto *band = report.addBand(Platform::BandType::Strings, name, height);
    band->strings = QStringList{QString()};
    band->frame.setAll(true);
    return band;
}

namespace {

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
    if (g_previewOpen)
        return false;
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
        if (!Platform::ReportExport::writePdf(prepared, WorkFolder + name, &error)) {
            showError(error);
            return false;
        }
        if (!frmTypeEmail) {
            showError(QStringLiteral("The e-mail form is not available."));
            return false;
        }
        AttachmentFileName = name;
        frmTypeEmail->exec();
        return true;
    }
    }
    return false;
}

} // namespace EventDocument
