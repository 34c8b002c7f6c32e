/*
 * Lays out, previews and prints a procedure as a controlled document, with one shared layout class
 * whose Shape supplies the sizes and item names for portrait and landscape. SetupDocumentHeader()
 * fills the header and finds out whether copies are numbered, LoadRichView() supplies the body,
 * and Preview() shows the pages and sends its print button to PrintCopy(). For a numbered document
 * PrintCopy() draws and logs a number in the database before printing, and gives it back if
 * nothing was printed. A negative CopyNumber means that copies are not numbered, and m_unknownDraw
 * carries an unsettled draw over to the next print.
 */
#include "procedures/PrintL3.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/Retry.h"
#include "data/kGlobalVariables.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "platform/gui/richtextstore.h"
#include "platform/report/preparedreport.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportpreview.h"
#include "services/CaptureProtocol.h"

#include <QFile>
#include <QTextDocument>
#include <QToolButton>

using namespace Platform;

// Both counters are raised by the header band's beforePrint handler and are not set back here, so
// a caller who wants the pages of one run must zero them first.
int L3PageCount = 0;
int L3LandscapePageCount = 0;
TfrmPrintL3 *frmPrintL3 = nullptr;
TfrmPrintL3Landscape *frmPrintL3Landscape = nullptr;

namespace ProcPrint {

// A title of up to splitAt characters stays on one line; with a limit of 50, the 51st character
// causes a split. Both halves are cut at the same position, so no character is lost between them.
QPair<QString, QString> SplitTitle(const QString &title, int splitAt)
{
    if (title.size() <= splitAt)
        return {title, QString()};
    const int p = KBase::LastSpaceBefore(title, splitAt);
    return {title.left(p), title.mid(p)};
}

// Cuts the text from a midnight time onwards and keeps any blank in front of it. A text with
// another time of day is returned whole.
QString RevisionDateText(const QString &revDate)
{
    const int at = revDate.indexOf(QStringLiteral("00:00:00"));
    return at >= 0 ? revDate.left(at) : revDate;
}

// The date is the day the label is made, so copy 7 reads as today's date followed by " / 7".
QString CopyLabelText(int copyNumber)
{
    return Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" / ") +
           QString::number(copyNumber);
}

} // namespace ProcPrint

namespace {

const qreal KeyBoxLeft = 88;
// The large value is 80 more than KeyBoxLeft, the same as the extra width of the large logo, so
// the key box starts right of either logo.
const qreal KeyBoxLeftLarge = 168;

TfrmPrintL3Layout::Shape portraitShape()
{
    // Sizes not set here keep the defaults of Shape.
    TfrmPrintL3Layout::Shape s;
    s.keyBoxName = QStringLiteral("QRShape10");
    s.suffix = QStringLiteral("P");
    s.pageNumberName = QStringLiteral("QRSysData1");
    s.printDateName = QStringLiteral("QRSysData2");
    s.bandName = QStringLiteral("QRBandPortrait");
    s.pageCounter = &L3PageCount;
    return s;
}

TfrmPrintL3Layout::Shape landscapeShape()
{
    TfrmPrintL3Layout::Shape s;
    s.landscape = true;
    s.bandWidth = 1027;
    s.titleSplit = 50;
    s.keyBoxName = QStringLiteral("QRShape20");
    s.keyBoxWidth = 553;
    // 80 less than the normal width, to match the 80 by which the box moves right: 88 + 553 and
    // 168 + 473 both end at 641, where the right-hand blocks begin.
    s.keyBoxWidthLarge = 473;
    s.suffix = QStringLiteral("L");
    s.pageNumberName = QStringLiteral("QRSysData3");
    s.printDateName = QStringLiteral("QRSysData4");
    s.bandName = QStringLiteral("QRBandLandScape");
    s.pageCounter = &L3LandscapePageCount;
    return s;
}

ReportShape *box(ReportBand *band, const QString &name, const QRectF &rect)
{
    return band->addShape(name, ShapeType::Rectangle, rect);
}

} // namespace

// Creates the bands and header items with empty texts; SetupDocumentHeader() later finds them by
// name and fills them in. An item name changed here must be changed there too.
TfrmPrintL3Layout::TfrmPrintL3Layout(const Shape &shape, QWidget *parent)
    : TfrmKBase(parent), QuickRep1(QStringLiteral("Kavi Procedure Print")), m_shape(shape)
{
    QuickRep1.page.paper = QPageSize::A4;
    QuickRep1.page.orientation = shape.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    QuickRep1.page.marginsMm = QMarginsF(12.7, 12.7, 12.7, 12.7);
    QuickRep1.printFirstPageHeader = true;
    QuickRep1.printLastPageFooter = true;

    const qreal w = shape.bandWidth;
    // For landscape this gives 88 + 553 = 641 and leaves (1027 - 641) / 2 = 193 for each of the
    // two right-hand blocks, so their texts start at 645 and 838.
    const qreal keyRight = KeyBoxLeft + shape.keyBoxWidth; // where the right blocks start
    const qreal blockWidth = (w - keyRight) / 2;
    const qreal col1 = keyRight + 4;
    const qreal col2 = keyRight + blockWidth + 4;
    const ReportFont plain = ReportFont::arial(10);
    const ReportFont small = ReportFont::arial(8);
    const ReportFont smallBold = ReportFont::arial(8, true);

    m_header = QuickRep1.addBand(BandType::PageHeader, shape.bandName, 137);
    m_header->frame.setAll(true);
    // The pointer is copied because the handler runs long after the constructor, when the shape
    // argument may be gone.
    int *counter = shape.pageCounter;
    m_header->beforePrint = [counter](ReportBand &, bool &) { ++*counter; };

    box(m_header, QStringLiteral("QRShapeAroundLogo"), QRectF(0, 0, 89, 89));
    auto *logo =
        m_header->addImage(name(QStringLiteral("QRCompanyLogo")), QRectF(4, 4, 80, 80), QImage());
    logo->stretch = true;
    m_header->addLabel(name(QStringLiteral("QRLabelCompanyName")), 90, 4, QString(),
                       ReportFont::arial(12, true));
    m_header->addLabel(name(QStringLiteral("QRLabelDocTitle1")), 90, 26, QString(),
                       ReportFont::arial(10, true));
    m_header->addLabel(name(QStringLiteral("QRLabelDocTitle2")), 90, 44, QString(),
                       ReportFont::arial(10, true));
    box(m_header, shape.keyBoxName, QRectF(KeyBoxLeft, 62, shape.keyBoxWidth, 27));
    m_header->addLabel(name(QStringLiteral("QRLabelFullKey")), 93, 67, QString(), plain);
    box(m_header, QStringLiteral("QRShapeHdr1"), QRectF(0, 89, keyRight, 24));
    m_header->addLabel(name(QStringLiteral("QRLabelHdr1")), 4, 93, QString(), plain);
    box(m_header, QStringLiteral("QRShapeHdr2"), QRectF(0, 113, keyRight, 24));
    m_header->addLabel(name(QStringLiteral("QRLabelHdr2")), 4, 117, QString(), plain);

    box(m_header, QStringLiteral("QRShapeBlock1"), QRectF(keyRight, 0, blockWidth, 137));
    m_header->addLabel(QStringLiteral("QRLabelRevNoLabel"), col1, 4, QString(), smallBold);
    m_header->addLabel(name(QStringLiteral("QRLabelRevNo")), col1, 18, QString(), plain);
    m_header->addLabel(QStringLiteral("qrlControlCopy"), col1, 44, QString(), small);
    m_header->addLabel(QStringLiteral("QRLabelPrepByLabel"), col1, 76, QString(), smallBold);
    m_header->addLabel(name(QStringLiteral("QRLabelPrepBy")), col1, 90, QString(), plain);

    box(m_header, QStringLiteral("QRShapeBlock2"),
        QRectF(keyRight + blockWidth, 0, blockWidth, 137));
    m_header->addLabel(QStringLiteral("QRLabelRevDateLabel"), col2, 4, QString(), smallBold);
    m_header->addLabel(name(QStringLiteral("QRLabelRevDate")), col2, 18, QString(), plain);
    m_header->addLabel(QStringLiteral("QRLabelAppByLabel"), col2, 40, QString(), smallBold);
    m_header->addLabel(name(QStringLiteral("QRLabelAppBy")), col2, 54, QString(), plain);
    auto *printed = m_header->addSystemData(shape.printDateName, col2, 84, SystemDataKind::Date,
                                            QStringLiteral("Printed "), small);
    printed->format = QStringLiteral("yyyy/MM/dd");
    m_header->addSystemData(shape.pageNumberName, col2, 104, SystemDataKind::PageNumber,
                            QStringLiteral("Page "), small);
    QRLabelPages =
        m_header->addLabel(QStringLiteral("QRLabelPages"), col2 + 44, 104, QString(), small);

    m_detail = QuickRep1.addBand(BandType::Detail, QStringLiteral("QRBand2"), 40);
    // This width is only a start: SetupDocumentHeader() sets it again from its Orientation
    // argument.
    auto *body =
        m_detail->addRichText(QStringLiteral("QRRichView1"),
                              QRectF(0, 0, shape.landscape ? 1025 : 697, 40), QString(), true);
    body->defaultFont = plain;
}

// A name without a label in the header is passed over silently, so a misspelt name shows up only
// as a text that stays empty.
void TfrmPrintL3Layout::setLabel(const QString &itemName, const QString &text)
{
    if (auto *label = m_header->item<ReportLabel>(itemName))
        label->text = text;
}

// Zero and above are printed as a number; a negative CopyNumber clears the label, which also
// removes the number of a document shown before.
void TfrmPrintL3Layout::setCopyLabel()
{
    setLabel(QStringLiteral("qrlControlCopy"),
             CopyNumber < 0 ? QString() : ProcPrint::CopyLabelText(CopyNumber));
}

// Reads the last number used for DocumentKey, which must be set before the call. A document
// without a row counts as not controlled, with number 0. Both keys are trimmed on the right, so
// padding blanks do not prevent a match.
int TfrmPrintL3Layout::storedCopyNumber(bool *controlled)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT ControlCopy, ControlCopyNumber FROM K_PROC_V4 "
                                " WHERE RTRIM(FullKey) = RTRIM(?)"));
    q.PrepareParams();
    q.BindString(1, DocumentKey);
    q.Execute();
    *controlled = false;
    int number = 0;
    if (q.Fetch()) {
        *controlled = q.ColumnString(1) == QLatin1String("Y");
        number = q.ColumnInteger(2);
    }
    q.CloseQuery();
    return number;
}

void TfrmPrintL3Layout::SetupDocumentHeader(const QString &Title, const QString &RevNo,
                                            const QString &Hdr1, const QString &Hdr2,
                                            const QString &FullKey, const QString &EffDate,
                                            const QString &RevDate, const QString &PrepBy,
                                            const QString &AppBy, const QString &Orientation)
{
    Q_UNUSED(EffDate) // the layouts print no effective date
    DocumentKey = FullKey.trimmed();
    // Starts as "not numbered" each time, so that a number from the previous document cannot carry
    // over.
    CopyNumber = -1;
    bool controlled = false;
    const int stored = storedCopyNumber(&controlled);
    if (controlled)
        CopyNumber = stored;

    const CParm &p = *GlobalParams;
    // A heading not given for the document falls back to the general one from the parameters.
    const QString hdr1 = Hdr1.isEmpty() ? p.Hdr1 : Hdr1;
    const QString hdr2 = Hdr2.isEmpty() ? p.Hdr2 : Hdr2;

    // Only exactly "P" means portrait; an empty or other value prints landscape.
    const bool portrait = Orientation == QLatin1String("P");
    QuickRep1.page.orientation = portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    if (auto *body = m_detail->item<ReportRichText>(QStringLiteral("QRRichView1")))
        body->rect.setWidth(portrait ? 697 : 1025);

    setLabel(name(QStringLiteral("QRLabelCompanyName")), p.Company);
    setLabel(name(QStringLiteral("QRLabelFullKey")), p.PRINT_FULLKEYFlag ? FullKey : QString());
    // With the title switched off both halves stay empty, which clears the two title lines left by
    // an earlier call.
    QPair<QString, QString> title;
    if (p.PRINT_TITLEFlag)
        title = ProcPrint::SplitTitle(Title, m_shape.titleSplit);
    setLabel(name(QStringLiteral("QRLabelDocTitle1")), title.first);
    setLabel(name(QStringLiteral("QRLabelDocTitle2")), title.second);
    setLabel(name(QStringLiteral("QRLabelHdr1")), p.PRINT_HDR1Flag ? hdr1 : QString());
    setLabel(name(QStringLiteral("QRLabelHdr2")), p.PRINT_HDR2Flag ? hdr2 : QString());
    // The caption depends on the same flag as its value, so the two appear and disappear together.
    setLabel(QStringLiteral("QRLabelRevNoLabel"),
             p.PRINT_REVNOFlag ? QStringLiteral("Revision number") : QString());
    setLabel(name(QStringLiteral("QRLabelRevNo")), p.PRINT_REVNOFlag ? RevNo : QString());
    // The number read is the last one used, so the preview shows the one after it: 4 stored shows
    // 5. Nothing is written here; the number is drawn in PrintCopy(), which may get a higher one.
    if (CopyNumber >= 0)
        ++CopyNumber;
    setCopyLabel();
    setLabel(QStringLiteral("QRLabelRevDateLabel"),
             p.PRINT_REVDATEFlag ? QStringLiteral("Revision date") : QString());
    setLabel(name(QStringLiteral("QRLabelRevDate")),
             p.PRINT_REVDATEFlag ? ProcPrint::RevisionDateText(RevDate) : QString());
    setLabel(QStringLiteral("QRLabelAppByLabel"),
             p.PRINT_APPBYFlag ? QStringLiteral("Approved By") : QString());
    setLabel(name(QStringLiteral("QRLabelAppBy")), p.PRINT_APPBYFlag ? AppBy : QString());
    setLabel(QStringLiteral("QRLabelPrepByLabel"),
             p.PRINT_PREPBYFlag ? QStringLiteral("Prepared By") : QString());
    setLabel(name(QStringLiteral("QRLabelPrepBy")), p.PRINT_PREPBYFlag ? PrepBy : QString());

    // The 80-pixel logo arrangement unless a 160-pixel logo is printed.
    auto *logo = m_header->item<ReportImage>(name(QStringLiteral("QRCompanyLogo")));
    // The logo, its box and the key box are used below without a check, so their names must stay
    // those given in the constructor.
    auto *logoBox = m_header->item<ReportShape>(QStringLiteral("QRShapeAroundLogo"));
    auto *keyBox = m_header->item<ReportShape>(m_shape.keyBoxName);
    const auto arrange = [&](bool large) {
        logoBox->rect.setWidth(large ? 169 : 89);
        logo->rect.setWidth(large ? 160 : 80);
        // The order matters: setLeft() on a QRectF keeps the right edge and so changes the width,
        // which the next line then sets. The other way round the box would end up with the wrong
        // width.
        keyBox->rect.setLeft(large ? KeyBoxLeftLarge : KeyBoxLeft);
        keyBox->rect.setWidth(large ? m_shape.keyBoxWidthLarge : m_shape.keyBoxWidth);
        // moveLeft() shifts the texts without changing their widths, so they follow the logo's
        // right side.
        const qreal textLeft = large ? 170 : 90;
        for (const QString &base :
             {QStringLiteral("QRLabelCompanyName"), QStringLiteral("QRLabelDocTitle1"),
              QStringLiteral("QRLabelDocTitle2")})
            m_header->item(name(base))->rect.moveLeft(textLeft);
        m_header->item(name(QStringLiteral("QRLabelFullKey")))->rect.moveLeft(large ? 173 : 93);
    };
    // The form may be filled for several documents, so the logo and arrangement of the last call
    // are undone before this call decides on its own.
    logo->image = QImage();
    arrange(false);

    // The removal is remembered: once the date has been switched off, a later call with the flag
    // on does not bring it back on this form.
    if (!p.PRINT_DATEPRINTEDFlag)
        m_datePrintedRemoved = true;
    if (m_datePrintedRemoved)
        m_header->item(m_shape.printDateName)->visible = false;

    if (p.PRINT_LOGOFlag && !p.CompanyLogo.isEmpty()) {
        // The path and the file name are joined as they are, so Badgepath must end in a separator.
        const QString file = (IniSettings ? IniSettings->Badgepath : QString()) + p.CompanyLogo;
        if (QFile::exists(file))
            logo->image = QImage(file);
        // Depends on the size setting alone: if the logo file is missing, the wide space is still
        // kept, just empty.
        if (p.LOGOSIZE == QLatin1String("160x80"))
            arrange(true);
    }
}

// Reads the stored document into a temporary QTextDocument and hands it to the report as HTML. On
// false the report keeps the body it had, because the text is replaced only after both reading and
// conversion have worked.
bool TfrmPrintL3Layout::LoadRichView(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QTextDocument document;
    if (!richTextFromStored(file.readAll(), document))
        return false;
    m_detail->item<ReportRichText>(QStringLiteral("QRRichView1"))->html = document.toHtml();
    return true;
}

// A hook that DrawCopy() calls once, after the number is taken and before it is logged, so that a
// test can step in between the two.
std::function<void()> TfrmPrintL3Layout::NumberTakenForTests;

namespace {

// The row a draw logs, which tells whether a draw whose COMMIT got no answer
// was stored.
KCommitWitness logRowOf(const TfrmPrintL3Layout::TDrawnCopy &copy, const QString &user)
{
    // The log id alone does not single out a copy, since a copy drawn elsewhere may carry the same
    // one; document, user and number are compared as well.
    return {QStringLiteral("K_PROC_CONTROL"),
            {QStringLiteral("ControlID"), QStringLiteral("FullKey"), QStringLiteral("UserCode"),
             QStringLiteral("CopyNumber")},
            {copy.LogId, copy.Document, user, copy.Number}};
}

} // namespace

// Returns a copy only when its log row is known to be stored, whether by this call or by an
// earlier unsettled draw for the same document. m_unknownDraw is set just before COMMIT, cleared
// once the outcome is known and left set when it is not, so the next print can settle it.
TfrmPrintL3Layout::TDrawnCopy TfrmPrintL3Layout::DrawCopy()
{
    // Drawn and logged as one, before the print: two workstations printing
    // the same document never print, store or log one number twice.
    TDrawnCopy copy;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    if (m_unknownDraw && m_unknownDraw->Document != DocumentKey) {
        // A copy of another document whose draw was not known to be stored:
        // it was never printed, so it goes wherever it was stored.
        GiveBackCopy(*m_unknownDraw);
        m_unknownDraw.reset();
    }
    // Tells the handlers below whose draw m_unknownDraw holds. Before the commit it may still be
    // an earlier one, which an error must leave pending; from the commit on it is the one made
    // here.
    bool committing = false;
    try {
        RunRetried(*q.ExecConnection, [&] {
            // Set back for each run, since RunRetried() may start again after a run that had
            // already reached its commit.
            committing = false;
            if (m_unknownDraw) {
                // The earlier draw, told as not known, may be stored: found,
                // this print prints that copy rather than drawing another.
                // Looked for before the transaction begins, on a new
                // connection where a cluster node waits for what it has
                // still to apply.
                if (EarlierWriteStored(*q.ExecConnection,
                                       {logRowOf(*m_unknownDraw, m_unknownUser)})) {
                    // Leaves only the lambda, with no transaction begun; the code after the retry
                    // clears the record and returns this copy.
                    copy = *m_unknownDraw;
                    return;
                }
                // Also reached when a run is repeated after its own commit failed: the draw of
                // that run is not stored, so a new one is made.
                m_unknownDraw.reset();
            }
            KTransaction transaction(*q.ExecConnection);
            // The lock first, then the log's rows, as a give-back takes them:
            // no row is held while the lock is waited for.
            KeyLock lock(*q.ExecConnection, QStringLiteral("K_PROC_CONTROL"));
            // A repeated run must start from an empty copy, not from the values of the run before.
            copy = TDrawnCopy();
            copy.Document = DocumentKey;
            // Raised in the statement itself, then read back: a number read
            // first and written back could be stale on a cluster node, where
            // the lock above holds on that node only.
            q.ExecuteSql(QStringLiteral("UPDATE K_PROC_V4 set ControlCopyNumber = "
                                        "COALESCE(ControlCopyNumber, 0) + 1 "
                                        " WHERE RTRIM(FullKey) = RTRIM(?)"),
                         {DocumentKey});
            // After this the counter is one higher: 4 becomes 5, and an unset counter counts as 0
            // and becomes 1. The row stays locked by this transaction, so the number read next is
            // the one just made.
            q.CloseQuery();
            // A document no longer listed prints copy 1, as before.
            copy.Number = q.FirstInteger(QStringLiteral("SELECT ControlCopyNumber FROM K_PROC_V4 "
                                                        " WHERE RTRIM(FullKey) = RTRIM(?)"),
                                         {DocumentKey}, 1);
            if (NumberTakenForTests) {
                // Moved out and cleared before the call, so that neither a repeated run nor a draw
                // made by the hook itself calls it again.
                const std::function<void()> hook = std::move(NumberTakenForTests);
                NumberTakenForTests = nullptr;
                hook();
            }
            // On a cluster node the next number of the node's own share: the lock
            // holds on this node only.
            copy.LogId = lock.Next(q.FirstInteger(
                QStringLiteral("SELECT ControlID From K_PROC_CONTROL ORDER BY ControlID desc ")));
            // The values go in by position: log id, document, user, time and copy number. The
            // order of the binds must match the table's columns.
            q.SetSQLText(QStringLiteral("INSERT INTO K_PROC_CONTROL VALUES(?,?,?,?,?) "));
            q.PrepareParams();
            q.BindInteger(1, copy.LogId);
            q.BindString(2, DocumentKey);
            q.BindString(3, UserCode);
            // Read once, so that date and time belong to the same moment even around midnight.
            const QDateTime now = Clock::now();
            TDateTimeParts at;
            at.Year = quint16(now.date().year());
            at.Month = quint16(now.date().month());
            at.Day = quint16(now.date().day());
            at.Hour = quint16(now.time().hour());
            at.Minute = quint16(now.time().minute());
            at.Second = quint16(now.time().second());
            q.BindDateTime(4, at);
            q.BindInteger(5, copy.Number);
            q.Execute();
            q.CloseQuery();
            // Registered before the commit, so that a lost answer can be settled by looking for
            // this log row.
            q.ExecConnection->AddCommitWitness(logRowOf(copy, UserCode));
            lock.Release();
            // Kept until the draw is known: a print after a draw told as not
            // known looks for it first.
            m_unknownDraw = copy;
            m_unknownUser = UserCode;
            committing = true;
            transaction.Commit();
        });
    } catch (const KDbError &error) {
        // At the commit, any kind but OutcomeUnknown means the draw is settled as not stored, so
        // there is nothing to look for later.
        if (committing && error.kind() != KDbError::Kind::OutcomeUnknown)
            m_unknownDraw.reset();
        throw;
    } catch (...) {
        if (committing)
            m_unknownDraw.reset();
        throw;
    }
    m_unknownDraw.reset();
    return copy;
}

// Returns true when the document's counter was lowered, and false when the number stays as a gap.
// The log row is removed in both cases.
bool TfrmPrintL3Layout::GiveBackCopy(const TDrawnCopy &copy)
{
    // No copy carries the number: its own log row goes (another copy's row
    // may carry the same log id, drawn elsewhere). The number itself is
    // given back only while it is still this draw's and no other copy with
    // that number is logged; else it stays a gap, never a second copy with
    // one number.
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    bool lowered = false;
    RunRetried(*q.ExecConnection, [&] {
        KTransaction transaction(*q.ExecConnection);
        KeyLock lock(*q.ExecConnection, QStringLiteral("K_PROC_CONTROL"));
        // Must come before the update: that statement lowers the counter only if no log row has
        // this number, and the copy's own row would block it.
        RunCaptureStatement(QStringLiteral("DELETE FROM K_PROC_CONTROL WHERE ControlID = ? AND "
                                           "RTRIM(FullKey) = RTRIM(?) AND CopyNumber = ?"),
                            {copy.LogId, copy.Document, copy.Number});
        // Copy 5 is given back as 4 while the counter still says 5. If another print has since
        // drawn 6, the condition on the counter fails, nothing changes and 5 remains unused.
        q.ExecuteSql(
            QStringLiteral("UPDATE K_PROC_V4 set ControlCopyNumber = ? "
                           " WHERE RTRIM(FullKey) = RTRIM(?) AND ControlCopyNumber = ? AND NOT "
                           "EXISTS (SELECT 1 FROM K_PROC_CONTROL WHERE RTRIM(FullKey) = "
                           "RTRIM(?) AND CopyNumber = ?)"),
            {copy.Number - 1, copy.Document, copy.Number, copy.Document, copy.Number});
        lowered = q.RowsAffected() > 0;
        q.CloseQuery();
        lock.Release();
        transaction.Commit();
    });
    return lowered;
}

void TfrmPrintL3Layout::giveBackOrKeep(const TDrawnCopy &copy)
{
    // A give-back that cannot run now (the database busy or out of reach)
    // keeps the copy as a draw not known: the next print of the document
    // looks for it and prints it, another document's print gives it back
    // first. Nothing of the print is left for the user to do again.
    try {
        // Whether the number was lowered does not matter here, as the copy is settled either way.
        // Errors other than KDbError are passed on.
        GiveBackCopy(copy);
    } catch (const KDbError &) {
        m_unknownDraw = copy;
        // Kept with the draw because the log row is looked for by user as well.
        m_unknownUser = UserCode;
    }
}

// Moves the label on to the copy that would come next: after printing 5 it shows 6. This is a
// forecast only, and nothing is stored. Documents without numbers are left alone.
void TfrmPrintL3Layout::QuickRep1AfterPrint(int printedNumber)
{
    if (printedNumber < 0)
        return;
    CopyNumber = printedNumber + 1;
    setCopyLabel();
}

// Prints one copy and returns whether it was printed. A numbered document gets its number first,
// then its pages are prepared and printed; if that fails or is cancelled, the number is given back
// or kept for the next print. The preview, where given, follows each change of the number.
bool TfrmPrintL3Layout::PrintCopy(QWidget *parent, ReportPreview *preview)
{
    TDrawnCopy copy;
    if (CopyNumber >= 0) {
        // The number of this copy is drawn now, not the one read when the
        // preview opened: another print may have taken it since.
        copy = DrawCopy();
        CopyNumber = copy.Number;
        setCopyLabel();
    }
    // Kept apart from CopyNumber, which QuickRep1AfterPrint() changes. It is negative exactly when
    // no copy was drawn, so it also decides whether there is anything to give back.
    const int number = CopyNumber;
    // Prepared after the label is set, so the printed pages carry the number just drawn and not
    // the one shown in the preview.
    PreparedReport pages = QuickRep1.prepare();
    if (preview)
        preview->setPreparedReport(pages);
    bool printed = false;
    try {
        printed = printPreparedReport(pages, {QuickRep1.title, true, parent});
    } catch (...) {
        // Without a drawn number the copy is empty, and giving it back would search for a draw
        // that was not made.
        if (number >= 0)
            giveBackOrKeep(copy);
        throw;
    }
    if (number < 0)
        return printed;
    if (!printed) {
        // CopyNumber stays at the number given back; that is still zero or more, so the next
        // attempt draws again.
        giveBackOrKeep(copy);
        return false;
    }
    QuickRep1AfterPrint(number);
    // Prepared again because the label has moved on; otherwise the preview would go on showing the
    // number already printed.
    if (preview)
        preview->setPreparedReport(QuickRep1.prepare());
    return true;
}

void TfrmPrintL3Layout::Preview(QWidget *parent)
{
    const PreparedReport prepared = QuickRep1.prepare();
    // A report that could not be prepared is explained in a message, and no preview opens.
    if (!prepared.errorString.isEmpty()) {
        showMessage(MessageKind::Error, QuickRep1.title, prepared.errorString);
        return;
    }
    ReportPreview preview(prepared, parent);
    preview.setObjectName(QStringLiteral("QuickRep1Preview"));
    if (auto *button = preview.findChild<QToolButton *>(QStringLiteral("buttonPrint"))) {
        // The preview's own handler has to go first: left connected, one click would print twice,
        // once without drawing a number.
        QObject::disconnect(button, &QToolButton::clicked, &preview, nullptr);
        // The preview is the context object, so the connection ends with it, and the captured
        // reference stays valid while exec() runs.
        connect(button, &QToolButton::clicked, &preview,
                [this, &preview] { PrintCopy(&preview, &preview); });
    }
    Platform::maximize(&preview);
    preview.exec();
}

// The shape passed to the base class makes this the portrait form; the base constructor builds the
// whole report from it.
TfrmPrintL3::TfrmPrintL3(QWidget *parent) : TfrmPrintL3Layout(portraitShape(), parent)
{
    setObjectName(QStringLiteral("frmPrintL3"));
    setWindowTitle(QStringLiteral("Controlled Document"));
}

// Differs from the portrait form only in its shape, object name and title; numbering and printing
// are the same code.
TfrmPrintL3Landscape::TfrmPrintL3Landscape(QWidget *parent)
    : TfrmPrintL3Layout(landscapeShape(), parent)
{
    setObjectName(QStringLiteral("frmPrintL3Landscape"));
    setWindowTitle(QStringLiteral("Controlled Document (Landscape)"));
}
