#pragma once

#include "forms/base/kBase.h"
#include "platform/report/report.h"

#include <QString>

#include <functional>
#include <optional>

namespace Platform {
class ReportPreview;
} // namespace Platform

// Page headers printed since the templates form last reset them.
extern int L3PageCount;
extern int L3LandscapePageCount;

// The controlled-document print layout: a framed header on every page above
// the document body (rich text flowing over the pages). Never shown as a
// window; the templates form fills it, loads the body and previews it.
class TfrmPrintL3Layout : public TfrmKBase
{
    Q_OBJECT
public:
    // What tells the portrait and the landscape twin apart.
    struct Shape
    {
        bool landscape = false;
        qreal bandWidth = 698;
        int titleSplit = 40;
        QString keyBoxName;
        qreal keyBoxWidth = 369;      // default logo; left 88
        qreal keyBoxWidthLarge = 289; // 160-pixel logo; left 168
        QString suffix;               // of the component names
        QString pageNumberName;
        QString printDateName;
        QString bandName;
        int *pageCounter = nullptr;
    };

    TfrmPrintL3Layout(const Shape &shape, QWidget *parent);

    QString DocumentKey;
    int CopyNumber = -1;

    Platform::Report QuickRep1;
    Platform::ReportLabel *QRLabelPages = nullptr;

    void SetupDocumentHeader(const QString &Title, const QString &RevNo, const QString &Hdr1,
                             const QString &Hdr2, const QString &FullKey, const QString &EffDate,
                             const QString &RevDate, const QString &PrepBy, const QString &AppBy,
                             const QString &Orientation);
    // Loads a stored rich-text document as the body; false when it cannot be read.
    bool LoadRichView(const QString &fileName);
    // After a copy was printed: the label shows the next number.
    void QuickRep1AfterPrint(int printedNumber);
    // The preview; its print button prints the next controlled copy.
    void Preview(QWidget *parent = nullptr);
    // One print to the printer from the preview (or without one): the pages
    // carry a copy number drawn and logged just before printing (DrawCopy);
    // a print that fails or is cancelled gives it back (GiveBackCopy).
    bool PrintCopy(QWidget *parent, Platform::ReportPreview *preview = nullptr);

    // Item of the header band, by its component name.
    template <class T> T *headerItem(const QString &name) const { return m_header->item<T>(name); }
    QString name(const QString &base) const { return base + m_shape.suffix; }

    // A controlled copy's number and its log row.
    struct TDrawnCopy
    {
        int LogId = 0;
        int Number = -1;
        QString Document; // the document key it was drawn for
    };
    // The document's next copy number, stored and logged in one transaction
    // under a lock that holds across workstations.
    TDrawnCopy DrawCopy();
    // A copy that was not printed: its log row is removed, and the number is
    // given back when no later copy was drawn meanwhile and no other copy
    // with that number is logged. True where the number was given back.
    bool GiveBackCopy(const TDrawnCopy &copy);
    // For tests: runs once, in the next draw, right after the copy's number
    // was taken and before its log row is written; none by default.
    static std::function<void()> NumberTakenForTests;

private:
    void setLabel(const QString &baseName, const QString &text);
    void setCopyLabel();
    int storedCopyNumber(bool *controlled);
    // GiveBackCopy for a copy that was not printed; where it fails, the copy
    // is kept for the next print as a draw not known.
    void giveBackOrKeep(const TDrawnCopy &copy);

    // The last draw while its outcome is not known (its COMMIT got no answer).
    std::optional<TDrawnCopy> m_unknownDraw;
    QString m_unknownUser;
    Shape m_shape;
    Platform::ReportBand *m_header = nullptr;
    Platform::ReportBand *m_detail = nullptr;
    bool m_datePrintedRemoved = false;
};

class TfrmPrintL3 : public TfrmPrintL3Layout
{
    Q_OBJECT
public:
    explicit TfrmPrintL3(QWidget *parent = nullptr);
};

class TfrmPrintL3Landscape : public TfrmPrintL3Layout
{
    Q_OBJECT
public:
    explicit TfrmPrintL3Landscape(QWidget *parent = nullptr);
};

extern TfrmPrintL3 *frmPrintL3;
extern TfrmPrintL3Landscape *frmPrintL3Landscape;

namespace ProcPrint {
// Title lines 1 and 2 of a layout that splits at splitAt characters.
QPair<QString, QString> SplitTitle(const QString &title, int splitAt);
// A revision date up to its time "00:00:00", when it has one.
QString RevisionDateText(const QString &revDate);
// "yyyy-mm-dd / n" of today.
QString CopyLabelText(int copyNumber);
} // namespace ProcPrint
