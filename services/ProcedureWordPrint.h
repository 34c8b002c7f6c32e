#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class CParm;

// Prints a procedure document that is not stored as rich text through the
// word processor (LibreOffice Writer, run headless): the page template's
// header and footer go into the document, the header's placeholders are
// filled as the parameters ask, orientation and margins are set and a PDF is
// written, which is then shown (preview) or printed.
namespace ProcedureWordPrint {

struct Request
{
    QString fileName;
    QString docTitle;
    QString fullKey;
    QString hdr1;
    QString hdr2;
    int revNo = 0;
    QString effDate;
    QString revDate;
    QString prepBy;
    QString appBy;
    QString rightMargin;
    QString leftMargin;
    QString bottomMargin;
    QString topMargin;
    QString headerDistance;
    QString footerDistance;
    QString orientation;
    QString paperSize;
    bool preview = true;
};

// Header and footer of a page template saved by the word processor as HTML,
// one string per paragraph.
struct TemplateParts
{
    QStringList header;
    QStringList footer;
    bool found = false; // the file was read
};

// Which header fields are filled (the parameters' print switches).
struct Switches
{
    bool title = false, revNo = false, hdr1 = false, hdr2 = false, effDate = false;
    bool revDate = false, prepBy = false, appBy = false, fullKey = false;
};
Switches SwitchesOf(const CParm &params);

// "BlankHeadFoot.html", or for "L" the landscape template when it exists.
QString TemplateFile(const QString &folder, const QString &orientation);
TemplateParts ReadTemplate(const QString &fileName);
// The header with the placeholders of the switched-on fields replaced (an
// empty value becomes " "; dates keep their first 10 characters).
QStringList FillHeader(const QStringList &header, const Request &request, const Switches &on);
// The six distances in centimetres, in the order right, left, bottom, top,
// header, footer; a text that is no number counts as 0.
QList<double> DistancesCm(const Request &request);

// Where LibreOffice is; empty when it is not installed.
QString OfficeProgram();
// Uses program instead of searching for LibreOffice (a null string searches again).
void SetOfficeProgram(const QString &program);
// Writes the document as a PDF with the template's header and footer (and
// prints it when the request is no preview); false with the reason in error.
// applied, when given, receives the page styles as LibreOffice took them:
// per style "landscape" and the six distances in 1/100 mm.
bool WritePdf(const Request &request, const Switches &on, const QString &templateFolder,
              const QString &workFolder, const QString &pdfFile, QString *error,
              int timeoutMs = 120000, QJsonObject *applied = nullptr);

// Shows the written print-out with the desktop's PDF program. With none
// there, the PDF is still good: the user is offered to save a copy where
// they choose (title: the message boxes' title). False when it was neither
// shown nor saved.
bool ShowPrintOut(const QString &pdf, const QString &title);

} // namespace ProcedureWordPrint

// The whole print-out: wait cursor, PDF, then preview or print; a failure is
// reported in a message box.
void PrintProcedureWithWord(const QString &FileName, const QString &DocTitle,
                            const QString &FullKey, const QString &Hdr1, const QString &Hdr2,
                            int RevNo, const QString &EffDate, const QString &RevDate,
                            const QString &PrepBy, const QString &AppBy, const QString &RightMargin,
                            const QString &LeftMargin, const QString &BottomMargin,
                            const QString &TopMargin, const QString &HeaderDistance,
                            const QString &FooterDistance, const QString &Orientation,
                            const QString &PaperSize, bool Preview);
