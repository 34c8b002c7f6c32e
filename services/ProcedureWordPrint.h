#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class CParm;
class QWidget;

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
// A wait the user watches: a progress dialog over parent with a Cancel
// button. cancelled tells afterwards whether the user pressed it.
struct Progress
{
    QWidget *parent = nullptr;
    QString title;
    QString label;
    bool cancelled = false;
};

// Writes the document as a PDF with the template's header and footer (and
// prints it when the request is no preview); false with the reason in error.
// applied, when given, receives the page styles as LibreOffice took them:
// per style "landscape" and the six distances in 1/100 mm. The program's
// windows keep painting meanwhile; with progress the user may cancel, which
// ends the office at once and leaves no PDF (false, an empty error).
bool WritePdf(const Request &request, const Switches &on, const QString &templateFolder,
              const QString &workFolder, const QString &pdfFile, QString *error,
              int timeoutMs = 120000, QJsonObject *applied = nullptr, Progress *progress = nullptr);

// Shows the written print-out with the desktop's PDF program. With none
// there, the PDF is still good: the user is offered to save a copy where
// they choose (title: the message boxes' title), proposed as copyName (the
// PDF's own name when empty) in the folder last saved to. False when it was
// neither shown nor saved.
bool ShowPrintOut(const QString &pdf, const QString &title, const QString &copyName = QString());

// copyName made a file name: characters no file name may hold become "_",
// and ".pdf" is added; empty when nothing of it is left.
QString CopyFileName(const QString &copyName);

} // namespace ProcedureWordPrint

// The whole print-out: a progress dialog the user may cancel, PDF, then
// preview or print; a failure is reported in a message box. CopyName: what
// a saved copy of the print-out is called (the template's name).
void PrintProcedureWithWord(const QString &FileName, const QString &DocTitle,
                            const QString &FullKey, const QString &Hdr1, const QString &Hdr2,
                            int RevNo, const QString &EffDate, const QString &RevDate,
                            const QString &PrepBy, const QString &AppBy, const QString &RightMargin,
                            const QString &LeftMargin, const QString &BottomMargin,
                            const QString &TopMargin, const QString &HeaderDistance,
                            const QString &FooterDistance, const QString &Orientation,
                            const QString &PaperSize, bool Preview,
                            const QString &CopyName = QString());
