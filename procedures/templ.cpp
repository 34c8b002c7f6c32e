/*
 * Lists the stored templates of one system in a grid and prints or previews the document behind
 * the chosen one. LoadList fills the grid from the database, a change of row updates
 * SelectedTemplateRow, and Button2Click turns that row back into a document key, reads the
 * document and writes its bytes to a work file. The file type then decides the way out: RTF goes
 * through one of the two L3 report layouts, everything else to PrintProcedureWithWord. Both
 * queries run on the shared Queries[0], so each closes it before setting its own SQL and again
 * when it has read what it needs.
 */
#include "procedures/templ.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "platform/report/preparedreport.h"
#include "procedures/PrintL3.h"
#include "services/ProcedureWordPrint.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Platform;

int SelectedTemplateRow = 0;
QString TemplateFullKey;
TfrmTemplates *frmTemplates = nullptr;

namespace {
const char *const ProblemText = "There is a problem with this template. Cannot print.";
} // namespace

namespace Templates {

// The three groups are cut at fixed offsets, so "ABCDEFGHI" with 7 gives "ABC-DEF-GHI-7". Text
// that is too short does not fail, because mid past the end gives an empty string: "ABCD" with 7
// gives "ABC-D--7".
QString TemplateKey(const QString &abbreviations, int number)
{
    return abbreviations.mid(0, 3) + QLatin1Char('-') + abbreviations.mid(3, 3) + QLatin1Char('-') +
           abbreviations.mid(6, 3) + QLatin1Char('-') + QString::number(number);
}

QList<Row> LoadTemplates()
{
    QList<Row> rows;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("SELECT * FROM M_RDTEMP WHERE TEMPSYSTEM = ? ORDER BY TEMPLATE_NAME"));
    q.PrepareParams();
    q.BindString(1, QStringLiteral("RENDAK"));
    q.Execute();
    // SELECT * is read by position: column 1 is the name, 2 the abbreviation letters and 3 the
    // number. A change in the column order of M_RDTEMP would therefore change what the list shows.
    while (q.Fetch())
        rows.append({q.ColumnString(1), TemplateKey(q.ColumnString(2), q.ColumnInteger(3))});
    q.CloseQuery();
    return rows;
}

// Both sides of the key comparison are trimmed on the right, so padding blanks in the table or in
// the key do not matter. Only the first matching row is used. When none matches, *d keeps the
// values it came with.
bool ReadDocument(const QString &fullKey, Document *d)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(
        QStringLiteral("SELECT Title, hdr1, hdr2, RevNo, effdate, revdate, PrepBy, AppBy, "
                       "RightMargin, LeftMargin, "
                       " TopMargin, BottomMargin, HeaderDistance, FooterDistance, Orientation, "
                       "Papersize, "
                       " TheFileType, prn_UseProcSettings, TheFileData "
                       " FROM K_PROC_V4 WHERE RTRIM(FullKey) = RTRIM(?) "));
    q.PrepareParams();
    q.BindString(1, fullKey);
    q.Execute();
    if (!q.Fetch()) {
        q.CloseQuery();
        return false;
    }
    // The numbers follow the SELECT list above and start at 1, ending with the file bytes at 19. A
    // field put into the middle of that list shifts every number behind it.
    d->title = q.ColumnString(1);
    d->hdr1 = q.ColumnString(2);
    d->hdr2 = q.ColumnString(3);
    d->revNo = q.ColumnInteger(4);
    d->effDate = q.ColumnString(5);
    d->revDate = q.ColumnString(6);
    d->prepBy = q.ColumnString(7);
    d->appBy = q.ColumnString(8);
    d->rightMargin = q.ColumnString(9);
    d->leftMargin = q.ColumnString(10);
    d->topMargin = q.ColumnString(11);
    d->bottomMargin = q.ColumnString(12);
    d->headerDistance = q.ColumnString(13);
    d->footerDistance = q.ColumnString(14);
    d->orientation = q.ColumnString(15);
    d->paperSize = q.ColumnString(16);
    d->fileType = q.ColumnString(17);
    d->useProcSettings = q.ColumnString(18);
    d->data = q.ColumnBlob(19);
    q.CloseQuery();
    return true;
}

// The folder and the name are joined without a separator, so workFolder must already end in one.
// The name depends on the type alone: each print overwrites the work file of the last document of
// that type.
QString WorkFile(const QString &workFolder, const QString &fileType)
{
    if (fileType == QLatin1String("RTF"))
        return workFolder + QStringLiteral("TMPDOC.RVF");
    // The type comes from the database: only its letters and digits may
    // reach the file name (no separators, no way out of the work folder).
    QString extension;
    for (const QChar c : fileType) {
        // isLetterOrNumber accepts letters of other scripts too, and the bound of 128 narrows it
        // to ASCII. "d.o/cx" comes out as "docx", and a type with nothing usable in it leaves the
        // name "TMPDOC.".
        if (c.isLetterOrNumber() && c.unicode() < 128)
            extension += c;
    }
    return workFolder + QStringLiteral("TMPDOC.") + extension;
}

// For "2024/05/01 00:00:00" the blank is at index 10, so left(11) returns "2024/05/01 ". Text
// without a blank, the empty string included, comes back unchanged.
QString CutAfterFirstBlank(const QString &date)
{
    const int blank = date.indexOf(QLatin1Char(' '));
    return blank < 0 ? date : date.left(blank + 1);
}

// Button2Click passes the result on as m[0] to m[5], so each branch must return six values in this
// one order. The orientation matters only when the document does not use its own settings, and
// whatever is not exactly "P" takes the landscape set.
QStringList WordMargins(const Document &d)
{
    if (d.useProcSettings == QLatin1String("Y"))
        return {d.rightMargin, d.leftMargin,     d.bottomMargin,
                d.topMargin,   d.headerDistance, d.footerDistance};
    const CParm &p = *GlobalParams;
    if (d.orientation == QLatin1String("P"))
        return {p.prn_RightMargin, p.prn_LeftMargin,     p.prn_BottomMargin,
                p.prn_TopMargin,   p.prn_HeaderDistance, p.prn_FooterDistance};
    return {p.prn_RightMarginLAND, p.prn_LeftMarginLAND,     p.prn_BottomMarginLAND,
            p.prn_TopMarginLAND,   p.prn_HeaderDistanceLAND, p.prn_FooterDistanceLAND};
}

} // namespace Templates

TfrmTemplates::TfrmTemplates(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmTemplates"));
    setWindowTitle(QStringLiteral("Forms Generated"));
    // build() is handed over here and not called. ExitButton, TempGrid and Button2 get their
    // values in it, so nothing may touch them before it has run.
    BuildWhenNeeded([this] { build(); });
}

void TfrmTemplates::build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    ExitButton = new QPushButton(QStringLiteral("Close"));
    ExitButton->setObjectName(QStringLiteral("ExitButton"));
    ExitButton->setToolTip(QStringLiteral("Close Me"));
    top->addWidget(ExitButton);
    top->addStretch();
    layout->addLayout(top);

    TempGrid = new QTableWidget(0, 2);
    TempGrid->setObjectName(QStringLiteral("TempGrid"));
    TempGrid->setFont(QFont(QStringLiteral("Arial"), 10));
    TempGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    TempGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    TempGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TempGrid->verticalHeader()->hide();
    TempGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Template Name"), QStringLiteral("Procedure")});
    setDesignColumnWidths(TempGrid, {366, 137});
    layout->addWidget(TempGrid);

    auto *bottom = new QHBoxLayout;
    Button2 = new QPushButton(QStringLiteral("Print Preview"));
    Button2->setObjectName(QStringLiteral("Button2"));
    bottom->addStretch();
    bottom->addWidget(Button2);
    layout->addLayout(bottom);
    // Wide enough for both columns of the list.
    resizeToDesign(this, 560, 420);

    connect(ExitButton, &QPushButton::clicked, this, &QDialog::close);
    // Button2Click throws Error when the work file cannot be written, which is why the click goes
    // through guarded.
    connect(Button2, &QPushButton::clicked, this,
            [this] { guarded([this] { Button2Click(); }, windowTitle()); });
    // The signal counts grid rows from 0, while SelectedTemplateRow counts from 1. Adding 1 also
    // turns the -1 that Qt sends for "no current cell" into 0, the value for no selection.
    connect(TempGrid, &QTableWidget::currentCellChanged, this,
            [this](int row) { TempGridSelectCell(row + 1); });
}

// The list is read again at each showing, so templates added since the last one appear and the
// selection goes back to the first row.
void TfrmTemplates::FormShow()
{
    TfrmKBase::FormShow();
    guarded([this] { LoadList(); }, windowTitle());
}

void TfrmTemplates::LoadList()
{
    // Without the blocker, emptying and refilling the grid would send currentCellChanged and let
    // TempGridSelectCell change SelectedTemplateRow halfway through.
    const QSignalBlocker blocker(TempGrid);
    TempGrid->setRowCount(0);
    TempGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Template Name"), QStringLiteral("Procedure")});
    SelectedTemplateRow = 0;
    const QList<Templates::Row> rows = Templates::LoadTemplates();
    TempGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        TempGrid->setItem(r, 0, new QTableWidgetItem(rows[r].name));
        TempGrid->setItem(r, 1, new QTableWidgetItem(rows[r].key));
    }
    if (!rows.isEmpty()) {
        // setCurrentCell sends no signal while the blocker lives, so the global is set by hand to
        // match: grid row 0 is selected row 1. With an empty list it stays 0.
        SelectedTemplateRow = 1;
        TempGrid->setCurrentCell(0, 0);
    }
}

void TfrmTemplates::TempGridSelectCell(int row)
{
    SelectedTemplateRow = row;
}

// Works from the row to the key, from the key to the document and from there to a file on disk,
// which both print paths open by name. A missing document and one without data end in the same
// message.
void TfrmTemplates::Button2Click()
{
    // Row 0 is the header: an empty list prints the key "Procedure", which no
    // document has.
    const QTableWidgetItem *cell =
        SelectedTemplateRow >= 1 ? TempGrid->item(SelectedTemplateRow - 1, 1) : nullptr;
    TemplateFullKey = cell ? cell->text() : QStringLiteral("Procedure");
    const QTableWidgetItem *nameCell =
        SelectedTemplateRow >= 1 ? TempGrid->item(SelectedTemplateRow - 1, 0) : nullptr;
    const QString templateName = nameCell ? nameCell->text() : QString();

    Templates::Document d;
    if (!Templates::ReadDocument(TemplateFullKey, &d)) {
        showMessage(MessageKind::Plain, windowTitle(), QString::fromUtf8(ProblemText));
        return;
    }
    const QString workFile = Templates::WorkFile(WorkFolder, d.fileType);
    // Checked before the file is opened, because opening with Truncate would already have emptied
    // the work file of an earlier print.
    if (d.data.isEmpty()) {
        showMessage(MessageKind::Plain, windowTitle(), QString::fromUtf8(ProblemText));
        return;
    }
    QFile file(workFile);
    // write returns the number of bytes taken, or -1 on failure. Comparing it with the full size
    // makes a partial write an error as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(d.data) != d.data.size())
        throw Error(QStringLiteral("The document could not be written to \"%1\": %2")
                        .arg(workFile, file.errorString()));
    // Closing flushes what QFile still holds in its buffer. The file must be complete before the
    // layout or the word processor reads it.
    file.close();
    d.effDate = Templates::CutAfterFirstBlank(d.effDate);
    d.revDate = Templates::CutAfterFirstBlank(d.revDate);

    if (d.fileType == QLatin1String("RTF")) {
        // These are globals that the preparation pass counts up, so a count left from an earlier
        // print has to go first.
        L3PageCount = 0;
        L3LandscapePageCount = 0;
        const bool portrait = d.orientation == QLatin1String("P");
        // The casts bring both forms to their shared base class, so the conditional has one type
        // and the code below serves either orientation.
        TfrmPrintL3Layout *layout = portrait
                                        ? static_cast<TfrmPrintL3Layout *>(frmPrintL3)
                                        : static_cast<TfrmPrintL3Layout *>(frmPrintL3Landscape);
        layout->SetupDocumentHeader(d.title, QString::number(d.revNo), d.hdr1, d.hdr2,
                                    TemplateFullKey, d.effDate, d.revDate, d.prepBy, d.appBy,
                                    d.orientation);
        if (!layout->LoadRichView(workFile)) {
            showMessage(MessageKind::Plain, windowTitle(),
                        QStringLiteral("Error Loading document"));
            return;
        }
        // A preparation pass counts the pages for "Page n of m".
        const int *counter = portrait ? &L3PageCount : &L3LandscapePageCount;
        layout->QRLabelPages->text.clear();
        layout->QuickRep1.prepare();
        // The total is known only after prepare(), so the label is filled between that pass and
        // Preview. A count of 4 gives " of 4".
        layout->QRLabelPages->text = QStringLiteral(" of ") + QString::number(*counter);
        layout->Preview(this);
        return;
    }
    // Reached by every type that is not exactly "RTF". The work file already exists and both dates
    // are already cut at this point.
    const QStringList m = Templates::WordMargins(d);
    PrintProcedureWithWord(workFile, d.title, TemplateFullKey, d.hdr1, d.hdr2, d.revNo, d.effDate,
                           d.revDate, d.prepBy, d.appBy, m[0], m[1], m[2], m[3], m[4], m[5],
                           d.orientation, d.paperSize, true, templateName);
}
