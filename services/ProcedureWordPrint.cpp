/*
 * Prints a procedure document by driving LibreOffice through a Python script.
 * PrintProcedureWithWord gathers the request and calls WritePdf, which reads header and footer
 * from an HTML page template, fills the header's placeholders, and writes the script and a JSON
 * job file to the work folder. It then waits for the script, which sets up the page styles, writes
 * the PDF and, outside preview, also prints. Script and C++ code depend on each other through the
 * job's keys, the order of the distances, the "office" output line and the wording of the time-out
 * messages. A preview ends in ShowPrintOut.
 */
#include "services/ProcedureWordPrint.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/opener.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <memory>

#include <signal.h>
#include <sys/types.h>

using namespace Platform;

namespace ProcedureWordPrint {

namespace {

QString officeOverride;
// A flag of its own, because an override that is set but empty has a meaning: it makes
// OfficeProgram report that there is no office.
bool officeOverridden = false;

// Runs in Debian's own Python with LibreOffice's UNO bridge: starts a
// headless office with a profile of its own, puts header, footer,
// orientation and margins into the document's page styles and writes a PDF.
const char *const Script = R"PY(
import json, os, signal, subprocess, sys, threading, time
import uno
from com.sun.star.beans import PropertyValue

def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p

def fill(text, paragraphs):
    text.setString("")
    cursor = text.createTextCursor()
    for i, line in enumerate(paragraphs):
        if i:
            text.insertControlCharacter(cursor, 0, False)  # paragraph break
        text.insertString(cursor, line, False)

def stop(*_):
    sys.exit(1)

def main():
    signal.signal(signal.SIGTERM, stop)
    job = json.load(open(sys.argv[1], encoding="utf-8"))
    deadline = time.monotonic() + job["timeout"]
    pipe = "rendak%d" % os.getpid()
    office = subprocess.Popen(
        [job["office"], "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
         "--nolockcheck", "-env:UserInstallation=" + uno.systemPathToFileUrl(job["profile"]),
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    # The caller ends the office's whole session itself when the user cancels.
    sys.stdout.write("office %d\n" % office.pid)
    sys.stdout.flush()
    ended = False

    # A call into an office that hangs never returns: at the time limit the
    # office is ended, which also frees the waiting call.
    def watchdog():
        try:
            os.killpg(office.pid, signal.SIGKILL)
        except Exception:
            pass
        sys.stderr.write("LibreOffice did not finish in time\n")
        sys.stderr.flush()
        os._exit(2)

    timer = threading.Timer(job["timeout"], watchdog)
    timer.daemon = True
    timer.start()
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        ctx = None
        while ctx is None:
            try:
                ctx = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            except Exception:
                if office.poll() is not None:
                    raise RuntimeError("LibreOffice ended at start (exit code %d)" % office.returncode)
                if time.monotonic() > deadline:
                    raise RuntimeError("LibreOffice did not start in time")
                time.sleep(0.2)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(job["input"]), "_blank", 0,
                                           (prop("Hidden", True),))
        if doc is None or not hasattr(doc, "getText"):
            raise RuntimeError("the document could not be opened as a text document")
        styles = doc.getStyleFamilies().getByName("PageStyles")
        used = [styles.getByIndex(i) for i in range(styles.getCount())]
        used = [s for s in used if s.isInUse()] or [styles.getByName("Standard")]
        d = job["distances"]  # 1/100 mm: right, left, bottom, top, header, footer
        right, left, bottom, top, header, footer = d
        report = []
        for style in used:
            w, h = style.Width, style.Height
            if job["landscape"] != (w > h):
                style.Width, style.Height = h, w
            style.IsLandscape = job["landscape"]
            style.RightMargin = right
            style.LeftMargin = left
            style.HeaderIsOn = True
            style.FooterIsOn = True
            style.HeaderIsShared = True
            style.FooterIsShared = True
            # The word processor's top margin is where the body starts and
            # its header distance where the header starts, both from the edge.
            style.TopMargin = header
            style.HeaderIsDynamicHeight = True  # at least as high, as the word processor does
            style.HeaderBodyDistance = min(100, max(top - header - 50, 0))
            style.HeaderHeight = max(top - header, 50)
            style.BottomMargin = footer
            style.FooterIsDynamicHeight = True
            style.FooterBodyDistance = min(100, max(bottom - footer - 50, 0))
            style.FooterHeight = max(bottom - footer, 50)
            fill(style.HeaderText, job["header"])
            fill(style.FooterText, job["footer"])
            report.append({"name": style.Name, "landscape": bool(style.IsLandscape),
                           "width": style.Width, "height": style.Height,
                           "right": style.RightMargin, "left": style.LeftMargin,
                           "header": style.TopMargin, "top": style.TopMargin + style.HeaderHeight,
                           "footer": style.BottomMargin,
                           "bottom": style.BottomMargin + style.FooterHeight})
        doc.storeToURL(uno.systemPathToFileUrl(job["output"]),
                       (prop("FilterName", "writer_pdf_Export"),))
        if job.get("print"):
            doc.print(())
        doc.close(True)
        json.dump({"styles": report}, open(job["report"], "w", encoding="utf-8"))
        try:
            desktop.terminate()
            ended = True
        except Exception:
            pass
    finally:
        # Whatever happened, no office outlives this script.
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        timer.cancel()
        try:
            office.wait(timeout=10 if ended else 0.5)
        except Exception:
            pass
        if office.poll() is None:
            try:
                os.killpg(office.pid, signal.SIGKILL)
            except Exception:
                pass
            office.wait()

if __name__ == "__main__":
    try:
        main()
    except Exception as e:
        sys.stderr.write("%s\n" % e)
        sys.exit(1)
)PY";

// Lets QTextDocument drop the tags and decode the entities. A placeholder that formatting had
// split, such as "###<b>REV</b>NO###", comes out whole as "###REVNO###", so FillHeader can find
// it.
QString paragraphText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().replace(QChar(0x00A0), QLatin1Char(' ')).trimmed();
}

// The paragraphs inside the first <div> whose style names the element.
QStringList elementParagraphs(const QString &html, const QString &element, bool *found)
{
    const QRegularExpression start(QStringLiteral("<div[^>]*mso-element:\\s*%1[^>]*>").arg(element),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = start.match(html);
    // Leaves *found as it was, so the caller must have set it to false beforehand.
    if (!m.hasMatch())
        return {};
    *found = true;
    // The div's own end: nested divs are counted.
    const QRegularExpression tag(QStringLiteral("<(/?)div\\b"),
                                 QRegularExpression::CaseInsensitiveOption);
    // Starts at 1 because the matched opening tag lies before the point where the search begins.
    // For a header div that holds one inner div the depth goes 1, 2, 1, 0, and the last closing
    // tag is the end.
    int depth = 1;
    // Stands when the closing tag is missing: the element then runs to the end of the page.
    qsizetype end = html.size();
    auto it = tag.globalMatch(html, m.capturedEnd());
    while (it.hasNext()) {
        const QRegularExpressionMatch t = it.next();
        depth += t.captured(1).isEmpty() ? 1 : -1;
        if (depth == 0) {
            end = t.capturedStart();
            break;
        }
    }
    const QString body = html.mid(m.capturedEnd(), end - m.capturedEnd());
    QStringList paragraphs;
    // The match is lazy, so it stops at the nearest closing tag and two paragraphs are not joined.
    // The dot also matches line breaks, because a paragraph may be spread over several lines of
    // the HTML.
    const QRegularExpression para(QStringLiteral("<p\\b[^>]*>(.*?)</p>"),
                                  QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
    auto p = para.globalMatch(body);
    while (p.hasNext())
        paragraphs << paragraphText(p.next().captured(1));
    // A div without p tags still gives its text, as one paragraph. Empty p elements above are kept
    // as empty strings and so remain blank lines in the print-out.
    if (paragraphs.isEmpty())
        paragraphs << paragraphText(body);
    return paragraphs;
}

// A file that cannot be opened and an empty file both give an empty string; ReadTemplate treats
// the two alike.
QString readHtml(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Word writes its pages in the code page named in the meta tag; UTF-8
    // and Windows-1252 are what it uses for these templates.
    const QString utf8 = QString::fromUtf8(bytes);
    // The replacement character shows that some bytes were not valid UTF-8. A lone byte E9, for
    // example, cannot be decoded as UTF-8 but is é in Latin-1, a decoding that accepts every byte.
    if (!utf8.contains(QChar::ReplacementCharacter))
        return utf8;
    return QString::fromLatin1(bytes);
}

// Shows the busy cursor for as long as the object lives, so early returns and exceptions restore
// it too.
class WaitCursor
{
public:
    // Busy, not waiting: the progress dialog's Cancel still takes a click.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, with one restore for each set. A copy would restore a
    // second time and could take away someone else's cursor.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// Finished says only that the script is not running; it also covers a script that never started.
// Whether the print-out succeeded is judged afterwards from the exit status and the PDF.
enum class WaitEnd { Finished, TimedOut, Cancelled };

// Waits for the script while the program's windows keep painting. With a
// progress dialog the user may cancel; without one no input is taken, so
// nothing can start a second print-out meanwhile.
WaitEnd waitFor(QProcess &process, int limitMs, Progress *progress)
{
    // A process that has already failed to start sends no further signal, so the loop below would
    // sit idle until the time limit.
    if (process.state() == QProcess::NotRunning)
        return WaitEnd::Finished;
    QEventLoop loop;
    bool timedOut = false;
    bool cancelled = false;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // A failed start raises errorOccurred but not finished, so without this connection the wait
    // would last the full limit. Errors that leave the process running do not end the wait.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop, &process] {
        if (process.state() == QProcess::NotRunning)
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // Starts before the dialog is built, so the limit includes the time taken to show it.
    limit.start(limitMs);
    std::unique_ptr<QProgressDialog> dialog;
    if (progress) {
        // Minimum and maximum of 0 make the bar show plain activity, as the script reports no
        // percentage.
        dialog = std::make_unique<QProgressDialog>(progress->label, QStringLiteral("Cancel"), 0, 0,
                                                   progress->parent);
        dialog->setObjectName(QStringLiteral("PrintProgress"));
        dialog->setWindowTitle(progress->title);
        // Blocks the program's other windows while Cancel stays usable. This takes the place of
        // shutting out all input, which is done when there is no dialog.
        dialog->setWindowModality(Qt::ApplicationModal);
        // Shows the dialog at once instead of after Qt's usual delay.
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [&] {
            cancelled = true;
            loop.quit();
        });
        dialog->show();
    }
    // A quit() that comes before exec() has no effect, so the state is looked at once more just
    // before entering the loop.
    if (process.state() != QProcess::NotRunning)
        loop.exec(progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (dialog)
        dialog->hide();
    // A script that ended just as the user pressed Cancel counts as finished, and its PDF is used.
    // The time limit below is treated in the same way.
    if (cancelled && process.state() != QProcess::NotRunning)
        return WaitEnd::Cancelled;
    return timedOut && process.state() != QProcess::NotRunning ? WaitEnd::TimedOut
                                                               : WaitEnd::Finished;
}

// Ends the script and the office it started (in a session of its own, named
// by the script's first line of output), at once.
void endOffice(QProcess &process)
{
    // A killed script cannot run its own clean-up, so the office has to be ended here as well.
    process.kill();
    // Waits for the script to be gone before its output is read, but for 5 seconds at most.
    process.waitForFinished(5000);
    const QByteArray out = process.readAllStandardOutput();
    // The script writes "office 4711" on a line of its own right after starting the office, and
    // 4711 is taken from it. If it was stopped before that, there is no match and no process to
    // end.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^office (\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(out));
    const pid_t office = m.hasMatch() ? pid_t(m.captured(1).toLongLong()) : 0;
    // The minus sign addresses the whole process group, which the office leads because the script
    // starts it in a new session. The test keeps 0 and 1 out: kill(0) would hit this program's own
    // group and kill(-1) every process the user may signal.
    if (office > 1)
        ::kill(-office, SIGKILL);
}

// Accepts a decimal comma as well as a point: "2,5" gives 2.5. Empty text, text that is not a
// number and values that are not positive give 0, so a bad margin does not stop the print-out.
double centimetres(const QString &text)
{
    bool ok = false;
    const double value =
        QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

// A null string removes the override and brings back the normal search. An empty string that is
// not null is kept as an override.
void SetOfficeProgram(const QString &program)
{
    officeOverride = program;
    officeOverridden = !program.isNull();
}

// Searches anew at each call. An override is final: if it cannot be run, the result is empty and
// the installed programs are not tried. Otherwise the two names on the search path come first and
// Debian's fixed location last.
QString OfficeProgram()
{
    if (officeOverridden)
        return QFileInfo(officeOverride).isExecutable() ? officeOverride : QString();
    for (const QString &name : {QStringLiteral("soffice"), QStringLiteral("libreoffice")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    const QString debian = QStringLiteral("/usr/lib/libreoffice/program/soffice");
    return QFileInfo(debian).isExecutable() ? debian : QString();
}

// The folder must end with a separator, since the file name is simply appended. A missing
// landscape template falls back to the general one, and the returned file is not checked here:
// ReadTemplate finds out whether it can be read.
QString TemplateFile(const QString &folder, const QString &orientation)
{
    if (orientation == QLatin1String("L")) {
        const QString landscape = folder + QStringLiteral("BlankHeadFootLandscape.html");
        if (QFile::exists(landscape))
            return landscape;
    }
    return folder + QStringLiteral("BlankHeadFoot.html");
}

TemplateParts ReadTemplate(const QString &fileName)
{
    TemplateParts parts;
    const QString html = readHtml(fileName);
    if (html.isEmpty())
        return parts;
    // Means that the page had content, not that it holds a header or a footer. A template with
    // neither still prints, with both left empty.
    parts.found = true;
    bool header = false;
    bool footer = false;
    parts.header = elementParagraphs(html, QStringLiteral("header"), &header);
    parts.footer = elementParagraphs(html, QStringLiteral("footer"), &footer);
    // Linked pages are opened only when one of the two was not found in the template itself.
    if (header && footer)
        return parts;
    // A page saved with its files in a folder keeps header and footer in a
    // page of their own, named by the section's mso-header / mso-footer.
    const QRegularExpression link(QStringLiteral("mso-(header|footer)\\s*:\\s*url\\(\"?([^\")]+)"),
                                  QRegularExpression::CaseInsensitiveOption);
    auto it = link.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The link is taken relative to the template's folder, after percent codes are decoded and
        // backslashes turned into slashes. For a template in /forms, "Blank_files\head%20foot.htm"
        // becomes /forms/Blank_files/head foot.htm.
        const QString linked =
            QFileInfo(fileName).dir().filePath(QUrl::fromPercentEncoding(m.captured(2).toUtf8())
                                                   .replace(QLatin1Char('\\'), QLatin1Char('/')));
        const QString other = readHtml(linked);
        // A linked page that is missing or empty is passed over, and the next link may still
        // supply the element.
        if (other.isEmpty())
            continue;
        // Each linked page is searched for both elements, whichever of them the link named. What
        // was found first is kept, so later links do not replace it.
        if (!header)
            parts.header = elementParagraphs(other, QStringLiteral("header"), &header);
        if (!footer)
            parts.footer = elementParagraphs(other, QStringLiteral("footer"), &footer);
    }
    return parts;
}

// Copies the print flags into a plain value, so that FillHeader and WritePdf do not read the
// program's parameters themselves.
Switches SwitchesOf(const CParm &p)
{
    Switches on;
    on.title = p.PRINT_TITLEFlag;
    on.revNo = p.PRINT_REVNOFlag;
    on.hdr1 = p.PRINT_HDR1Flag;
    on.hdr2 = p.PRINT_HDR2Flag;
    on.effDate = p.PRINT_EFFDATEFlag;
    on.revDate = p.PRINT_REVDATEFlag;
    on.prepBy = p.PRINT_PREPBYFlag;
    on.appBy = p.PRINT_APPBYFlag;
    on.fullKey = p.PRINT_FULLKEYFlag;
    return on;
}

QStringList FillHeader(const QStringList &header, const Request &r, const Switches &p)
{
    // Ties each switch to its placeholder and value. Dates are cut to their first 10 characters:
    // "2024/03/15 00:00:00" prints as "2024/03/15". The rows are worked off in this order on the
    // same lines, so text put in by one row is seen by the rows after it.
    const struct
    {
        bool on;
        const char *placeholder;
        QString value;
    } fields[] = {
        {p.title, "###DOCTITLE###", r.docTitle},
        {p.revNo, "###REVNO###", QString::number(r.revNo)},
        {p.hdr1, "###HDR1###", r.hdr1},
        {p.hdr2, "###HDR2###", r.hdr2},
        {p.effDate, "###EFFDATE###", r.effDate.left(10)},
        {p.revDate, "###REVDATE###", r.revDate.left(10)},
        {p.prepBy, "###PREPBY###", r.prepBy},
        {p.appBy, "###APPBY###", r.appBy},
        {p.fullKey, "###FULLKEY###", r.fullKey},
    };
    QStringList lines = header;
    for (const auto &field : fields) {
        // The placeholder of a switched-off field is left in the header text as it stands.
        if (!field.on)
            continue;
        const QString placeholder = QString::fromLatin1(field.placeholder);
        // The first occurrence only; a header without it is left as it is.
        for (QString &line : lines) {
            const int at = line.indexOf(placeholder);
            if (at >= 0) {
                // An empty value becomes a single space, so the placeholder disappears and the
                // words around it stay apart.
                line.replace(at, placeholder.size(),
                             field.value.isEmpty() ? QStringLiteral(" ") : field.value);
                break;
            }
        }
    }
    return lines;
}

// The script unpacks this list by position as right, left, bottom, top, header, footer, so the
// order here must stay the same as there.
QList<double> DistancesCm(const Request &r)
{
    return {centimetres(r.rightMargin),    centimetres(r.leftMargin),
            centimetres(r.bottomMargin),   centimetres(r.topMargin),
            centimetres(r.headerDistance), centimetres(r.footerDistance)};
}

// Returns true once the PDF exists. On false *error holds the text for the user, except after a
// cancel, when it is empty and progress->cancelled is set. The checks for office, Python, document
// and template come before a file is touched, so a failure there leaves an earlier PDF in place.
bool WritePdf(const Request &request, const Switches &on, const QString &templateFolder,
              const QString &workFolder, const QString &pdfFile, QString *error, int timeoutMs,
              QJsonObject *applied, Progress *progress)
{
    // Cleared at the start, so an object used for an earlier print-out does not report that one's
    // cancel.
    if (progress)
        progress->cancelled = false;
    const QString office = OfficeProgram();
    if (office.isEmpty()) {
        *error = QStringLiteral("LibreOffice is not installed, so the document cannot be "
                                "printed. Install the package libreoffice-writer-nogui.");
        return false;
    }
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFileInfo(python).isExecutable()) {
        *error = QStringLiteral("Python 3 (/usr/bin/python3) is not installed, so LibreOffice "
                                "cannot be driven. Install the package python3-uno.");
        return false;
    }
    if (!QFile::exists(request.fileName)) {
        *error = QStringLiteral("The document \"%1\" does not exist.").arg(request.fileName);
        return false;
    }
    const QString templateFile = TemplateFile(templateFolder, request.orientation);
    const TemplateParts parts = ReadTemplate(templateFile);
    if (!parts.found) {
        *error = QStringLiteral("The page template \"%1\" cannot be read.").arg(templateFile);
        return false;
    }

    // The file names in the work folder are fixed, so two print-outs that share the folder must
    // not run at the same time.
    const QDir work(workFolder);
    const QString scriptFile = work.filePath(QStringLiteral("rendak-procprint.py"));
    const QString jobFile = work.filePath(QStringLiteral("rendak-procprint.json"));
    const QString reportFile = work.filePath(QStringLiteral("rendak-procprint-report.json"));
    QFile::remove(reportFile);
    // With the old PDF and report gone, a PDF found after the run can only come from this run.
    QFile::remove(pdfFile);
    {
        // The inner block closes the file, and so flushes it, before Python is started on it. The
        // job file below is handled in the same way.
        QFile script(scriptFile);
        if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) || script.write(Script) < 0) {
            *error = QStringLiteral("\"%1\" cannot be written: %2")
                         .arg(scriptFile, script.errorString());
            return false;
        }
    }
    QJsonArray distances;
    // One centimetre is 1000 hundredths of a millimetre, so 2.54 cm is passed on as 2540.
    for (double cm : DistancesCm(request))
        distances.append(qRound(cm * 1000)); // 1/100 mm
    // The script looks these values up by name, so a renamed key must be renamed there too. The
    // time limit is given in whole seconds and is at least 1: 120000 ms gives 120, and 500 ms
    // gives 1. With print set, the script sends the document to the printer in addition to writing
    // the PDF.
    QJsonObject job{
        {QStringLiteral("office"), office},
        {QStringLiteral("profile"), work.filePath(QStringLiteral("libreoffice-profile"))},
        {QStringLiteral("input"), QFileInfo(request.fileName).absoluteFilePath()},
        {QStringLiteral("output"), QFileInfo(pdfFile).absoluteFilePath()},
        {QStringLiteral("report"), reportFile},
        {QStringLiteral("timeout"), qMax(1, timeoutMs / 1000)},
        {QStringLiteral("landscape"), request.orientation == QLatin1String("L")},
        {QStringLiteral("distances"), distances},
        {QStringLiteral("header"),
         QJsonArray::fromStringList(FillHeader(parts.header, request, on))},
        {QStringLiteral("footer"), QJsonArray::fromStringList(parts.footer)},
        {QStringLiteral("print"), !request.preview},
    };
    {
        QFile file(jobFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QJsonDocument(job).toJson()) < 0) {
            *error =
                QStringLiteral("\"%1\" cannot be written: %2").arg(jobFile, file.errorString());
            return false;
        }
    }

    QProcess process;
    process.setProgram(python);
    process.setArguments({scriptFile, jobFile});
    process.start();
    // The script has a time limit of its own, which is 15 seconds shorter. For 120000 ms it gives
    // up at 120 seconds, while this wait lasts 135, so the script normally gets to end its office
    // and report first.
    const WaitEnd end = waitFor(process, timeoutMs + 15000, progress);
    if (end == WaitEnd::Cancelled) {
        // Progress cannot be null here, because a cancel comes only from the dialog, and that is
        // built only when progress is given.
        progress->cancelled = true;
        // The office must be gone before the files are removed, or it could still write the PDF
        // afterwards.
        endOffice(process);
        // Nothing half-written stays behind.
        QFile::remove(pdfFile);
        QFile::remove(reportFile);
        *error = QString();
        return false;
    }
    const QString stderrText = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // The script's own time-out messages contain "in time", and this test relies on that wording.
    // Either way of running out of time gives the user the same message.
    if (end == WaitEnd::TimedOut || stderrText.contains(QLatin1String("in time"))) {
        if (end == WaitEnd::TimedOut) {
            // SIGTERM lets the script stop its office first.
            process.terminate();
            // If the script has not ended after 15 more seconds, it and its office are killed
            // outright.
            if (!process.waitForFinished(15000))
                endOffice(process);
            process.waitForFinished(5000);
        }
        *error = QStringLiteral("LibreOffice did not finish the document within %1 seconds.")
                     .arg(qMax(1, timeoutMs / 1000));
        return false;
    }
    // An exit code of 0 is not enough on its own: the PDF must be there as well.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        !QFile::exists(pdfFile)) {
        QString reason = stderrText;
        // Python prints this text when the import at the top of the script fails. It is replaced
        // by a message that names the package to install.
        if (reason.contains(QLatin1String("No module named 'uno'")))
            reason = QStringLiteral("the LibreOffice bridge for Python is missing (install the "
                                    "package python3-uno)");
        *error = QStringLiteral("LibreOffice could not print the document: %1")
                     .arg(reason.isEmpty() ? QStringLiteral("no PDF was written") : reason);
        return false;
    }
    // The report lists the sizes and margins the page styles had after they were set. It is an
    // extra: if it cannot be opened, *applied keeps its value and the print-out still counts as
    // written.
    if (applied) {
        QFile report(reportFile);
        if (report.open(QIODevice::ReadOnly))
            *applied = QJsonDocument::fromJson(report.readAll()).object();
    }
    return true;
}

// Turns a title into a file name: "Pump: A/B" becomes "Pump_ A_B.pdf". An empty result tells
// ShowPrintOut to propose the PDF's own name instead.
QString CopyFileName(const QString &copyName)
{
    QString name;
    for (QChar c : copyName.trimmed())
        name += (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QLatin1Char('_')
                                                                                  : c;
    // A name of dots only would name a folder.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return QString();
    // The ending is compared without regard to case, so "plan.PDF" does not become "plan.PDF.pdf".
    return name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)
               ? name
               : name + QStringLiteral(".pdf");
}

// Returns true when the print-out was opened or the user has it at the chosen place. It returns
// false when the user declines or the copy fails, and in both cases the PDF itself stays where it
// was written.
bool ShowPrintOut(const QString &pdf, const QString &title, const QString &copyName)
{
    // The opener answers 0 for success; another value leads to the offer to save a copy.
    if (documentOpener()->open(pdf) == 0)
        return true;
    const QString question =
        QStringLiteral("The print-out \"%1\" was written, but no program on this computer "
                       "shows PDF files.\n\nSave a copy of it somewhere else?")
            .arg(QDir::toNativeSeparators(pdf));
    if (showMessage(MessageKind::Confirmation, title, question, Yes | No, Yes) != Yes)
        return false;
    // A bare name: the dialog starts in the folder of the last save.
    QString proposed = CopyFileName(copyName);
    if (proposed.isEmpty())
        proposed = QFileInfo(pdf).fileName();
    const QString target = FileDialogs::getSaveFileName(
        nullptr, QStringLiteral("Save Print-out"), proposed, QStringLiteral("PDF document (*.pdf)"),
        nullptr, QStringLiteral("pdf"));
    if (target.isEmpty())
        return false;
    // The chosen place is the print-out itself, so there is nothing to copy.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(pdf).absoluteFilePath())
        return true;
    // A file the user chose to replace is replaced only by a whole copy:
    // written beside it first, then put in its place in one step.
    QFile source(pdf);
    QSaveFile copy(target);
    // The tests run from left to right and stop at the first failure, so commit() is reached only
    // when as many bytes were written as the source holds. Without a commit QSaveFile discards its
    // temporary file and leaves an existing target as it was.
    if (!source.open(QIODevice::ReadOnly) || !copy.open(QIODevice::WriteOnly) ||
        copy.write(source.readAll()) != source.size() || !copy.commit()) {
        showMessage(MessageKind::Error, title,
                    QStringLiteral("The print-out could not be saved as \"%1\".")
                        .arg(QDir::toNativeSeparators(target)));
        return false;
    }
    return true;
}

} // namespace ProcedureWordPrint

// Runs one print-out from start to end and does all the reporting itself, as it returns nothing.
// GlobalParams must be set up before the call.
void PrintProcedureWithWord(const QString &FileName, const QString &DocTitle,
                            const QString &FullKey, const QString &Hdr1, const QString &Hdr2,
                            int RevNo, const QString &EffDate, const QString &RevDate,
                            const QString &PrepBy, const QString &AppBy, const QString &RightMargin,
                            const QString &LeftMargin, const QString &BottomMargin,
                            const QString &TopMargin, const QString &HeaderDistance,
                            const QString &FooterDistance, const QString &Orientation,
                            const QString &PaperSize, bool Preview, const QString &CopyName)
{
    using namespace ProcedureWordPrint;
    // Filled by position, so the order must match the members of Request. Most of them are
    // strings, and two that changed places would still compile.
    const Request request{FileName,       DocTitle,    FullKey,      Hdr1,      Hdr2,
                          RevNo,          EffDate,     RevDate,      PrepBy,    AppBy,
                          RightMargin,    LeftMargin,  BottomMargin, TopMargin, HeaderDistance,
                          FooterDistance, Orientation, PaperSize,    Preview};
    const QString title = QStringLiteral("Print Procedure");
    // The PDF goes beside the document and keeps all but the last ending: "Pump.v2.htm" gives
    // "Pump.v2.pdf". WritePdf removes an existing file of that name.
    const QString pdf = QFileInfo(FileName).absoluteDir().filePath(
        QFileInfo(FileName).completeBaseName() + QStringLiteral(".pdf"));
    QString error;
    Progress progress;
    progress.parent = QApplication::activeWindow();
    progress.title = title;
    progress.label = QStringLiteral("Preparing the print-out in LibreOffice...");
    bool written = false;
    {
        // Lives in a block of its own, so the normal cursor is back before a message box or a
        // viewer opens.
        const WaitCursor wait;
        written = WritePdf(request, SwitchesOf(*GlobalParams),
                           IniSettings ? IniSettings->BlankTemplate : QString(), WorkFolder, pdf,
                           &error, 120000, nullptr, &progress);
    }
    // The user ended it himself, so no message follows. This must be tested before written, which
    // is false after a cancel too.
    if (progress.cancelled)
        return;
    if (!written) {
        showMessage(MessageKind::Error, title, error);
        return;
    }
    // Outside preview the script has already sent the document to the printer, so there is nothing
    // left to show.
    if (Preview)
        ShowPrintOut(pdf, title, CopyName);
}
