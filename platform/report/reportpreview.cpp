/*
 * A dialog that shows one page of a prepared report at a time, with buttons and shortcuts for
 * paging, zooming, printing and saving. It works on its own copy of the report, which painting,
 * printing and saving share. Changes of page, zoom or report end in updateView, which gives the
 * page view its page and zoom and brings the label and buttons into line. The fit zooms are worked
 * out from the room in the scroll area, so an event filter calls updateView again when that area
 * is resized.
 */
#include "platform/report/reportpreview.h"

#include "platform/core/busy.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/fit.h"
#include "platform/report/printerseam.h"
#include "platform/report/reportexport.h"
#include "platform/report/reportpainter.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace Platform {

// The sheet of paper inside the scroll area, as large as the page at the current zoom. It does not
// own the page it draws: the pointer leads into the dialog's report, so setPage has to be called
// again whenever that report is replaced.
class ReportPageView : public QWidget
{
public:
    using QWidget::QWidget;

    void setPage(const PreparedPage *page, const QSizeF &pageSize, qreal zoom)
    {
        m_page = page;
        m_size = pageSize;
        m_zoom = zoom;
        // The scroll area does not resize its widget, so this size decides whether scroll bars
        // appear. A page of 794 x 1123 at zoom 0.5 becomes 397 x 562.
        setFixedSize((pageSize * zoom).toSize());
        // Another page of the same size causes no resize, so the repaint has to be asked for.
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // Without a page the sheet stays blank white.
        if (!m_page)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        ReportPainter::paintPage(painter, *m_page, m_zoom);
    }

private:
    const PreparedPage *m_page = nullptr;
    QSizeF m_size;
    qreal m_zoom = 1;
};

ReportPreview::ReportPreview(const PreparedReport &report, QWidget *parent)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(report.title.isEmpty() ? tr("Print Preview")
                                          : tr("Print Preview - %1").arg(report.title));
    m_toolBar = new QWidget(this);
    // addButton appends to this layout, so the layout must exist before the first button, and the
    // order of the calls is the order on screen.
    auto *tools = new QHBoxLayout(m_toolBar);
    tools->setContentsMargins(4, 4, 4, 4);
    m_first = addButton(QStringLiteral("buttonFirst"), tr("|<"), tr("First page"));
    m_previous = addButton(QStringLiteral("buttonPrevious"), tr("<"), tr("Previous page"));
    m_pageLabel = new QLabel(m_toolBar);
    m_pageLabel->setObjectName(QStringLiteral("labelPage"));
    tools->addWidget(m_pageLabel);
    m_next = addButton(QStringLiteral("buttonNext"), tr(">"), tr("Next page"));
    m_last = addButton(QStringLiteral("buttonLast"), tr(">|"), tr("Last page"));
    tools->addSpacing(12);
    auto *fitPage = addButton(QStringLiteral("buttonFitPage"), tr("Whole Page"), tr("Fit page"));
    auto *fitWidth = addButton(QStringLiteral("buttonFitWidth"), tr("Page Width"), tr("Fit width"));
    auto *actual = addButton(QStringLiteral("buttonActualSize"), tr("100 %"), tr("Actual size"));
    tools->addSpacing(12);
    auto *printButton = addButton(QStringLiteral("buttonPrint"), tr("Print..."), tr("Print"));
    auto *save = addButton(QStringLiteral("buttonSave"), tr("Save..."), tr("Save or export"));
    // Takes up the spare width, which pushes Close to the right edge.
    tools->addStretch();
    auto *close = addButton(QStringLiteral("buttonClose"), tr("Close"), tr("Close the preview"));

    connect(m_first, &QToolButton::clicked, this, &ReportPreview::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportPreview::lastPage);
    connect(fitPage, &QToolButton::clicked, this, [this] { setZoomMode(Zoom::FitPage); });
    connect(fitWidth, &QToolButton::clicked, this, [this] { setZoomMode(Zoom::FitWidth); });
    connect(actual, &QToolButton::clicked, this, [this] { setZoomMode(Zoom::Actual); });
    connect(printButton, &QToolButton::clicked, this, &ReportPreview::print);
    connect(save, &QToolButton::clicked, this, &ReportPreview::saveAs);
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    // As shortcuts of the window these work wherever the focus is, so Page Up and Page Down turn
    // pages instead of scrolling. Ctrl+= zooms in without Shift on keyboards where plus shares
    // that key.
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence::Print, [this] { print(); }},
        {Qt::Key_PageUp, [this] { previousPage(); }},
        {Qt::Key_PageDown, [this] { nextPage(); }},
        {Qt::Key_Home, [this] { firstPage(); }},
        {Qt::Key_End, [this] { lastPage(); }},
        {QKeySequence::ZoomIn, [this] { zoomBy(1.25); }},
        {Qt::CTRL | Qt::Key_Equal, [this] { zoomBy(1.25); }},
        {QKeySequence::ZoomOut, [this] { zoomBy(1 / 1.25); }}};
    for (const auto &[key, action] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, action);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollPages"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new ReportPageView;
    m_view->setObjectName(QStringLiteral("pageView"));
    // The scroll area takes ownership of the view, which is why it was made without a parent.
    m_scroll->setWidget(m_view);
    m_scroll->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_scroll, 1);
    resize(900, 1000);
    // Comes last, as it uses the view, the scroll area, the label and the four paging buttons.
    updateView();
}

void ReportPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A page-high window on a laptop screen would hide the foot of the page
    // and the window's lower edge.
    if (!event->spontaneous())
        keepOnScreen(this);
}

QToolButton *ReportPreview::addButton(const QString &name, const QString &text, const QString &tip)
{
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(tip);
    m_toolBar->layout()->addWidget(button);
    return button;
}

void ReportPreview::setPreparedReport(const PreparedReport &report)
{
    m_report = report;
    // A shorter report pulls the page back to its last one: index 4 becomes 2 with three pages,
    // and 0 with none. updateView then replaces the view's pointer into the old pages.
    m_current = qBound(0, m_current, qMax(0, report.pageCount() - 1));
    updateView();
}

// Works out the zoom afresh on each call instead of storing it, so the fit modes follow the
// window's size. Only the custom zoom is kept in a field.
qreal ReportPreview::zoomFactor() const
{
    const QSizeF page = m_report.pageSize();
    // The viewport's size without scroll bars, so a bar coming or going does
    // not change the zoom.
    const QSize room = m_scroll->maximumViewportSize() - QSize(16, 16);
    // Avoids dividing by zero for a report without a page size, and a useless zoom while the
    // window has no room.
    if (page.isEmpty() || room.isEmpty())
        return 1;
    const qreal toWidth = room.width() / page.width();
    switch (m_zoomMode) {
    case Zoom::FitPage:
        // The tighter direction wins: a page of 794 x 1123 in a room of 794 x 1000 gives 1 across
        // and about 0.89 down, so 0.89 is used.
        return qMin(toWidth, room.height() / page.height());
    case Zoom::FitWidth:
        // The vertical scroll bar will take part of the width.
        return (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / page.width();
    case Zoom::Custom:
        return m_customZoom;
    case Zoom::Actual:
        break;
    }
    return 1;
}

void ReportPreview::showPage(int index)
{
    // The paging slots rely on this check. Their shortcuts still work when the buttons are
    // disabled, so previousPage on the first page asks for -1, as does lastPage on an empty
    // report, and nothing changes.
    if (index < 0 || index >= m_report.pageCount())
        return;
    m_current = index;
    updateView();
}

void ReportPreview::setZoomMode(Zoom mode)
{
    m_zoomMode = mode;
    updateView();
}

void ReportPreview::zoomBy(qreal factor)
{
    // Must be read before the mode becomes Custom, as zoomFactor would then return the old custom
    // value. From a fitted 0.8, a factor of 1.25 gives 1.0; from 3.5 it would give 4.375 and stops
    // at 4.0.
    m_customZoom = qBound(0.25, zoomFactor() * factor, 4.0);
    setZoomMode(Zoom::Custom);
}

void ReportPreview::updateView()
{
    const int count = m_report.pageCount();
    const bool any = count > 0;
    // The view keeps this address, which holds until m_report is assigned again. With no pages it
    // gets null, and the conditions below disable all four paging buttons, as m_current is then 0.
    m_view->setPage(any ? &m_report.pages.at(m_current) : nullptr, m_report.pageSize(),
                    zoomFactor());
    m_pageLabel->setText(any ? tr("Page %1 of %2").arg(m_current + 1).arg(count) : tr("No pages"));
    m_first->setEnabled(m_current > 0);
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < count);
    m_last->setEnabled(m_current + 1 < count);
}

bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    // Only the two fit modes depend on the room. updateView resizes the page view and not the
    // scroll area, so it does not set off this branch again. The event still goes on to the base
    // class.
    if (watched == m_scroll && event->type() == QEvent::Resize && m_zoomMode != Zoom::Actual &&
        m_zoomMode != Zoom::Custom)
        updateView();
    return QDialog::eventFilter(watched, event);
}

// The result is for a direct caller; the button and the shortcut ignore it.
bool ReportPreview::print()
{
    return printPreparedReport(m_report, {m_report.title, true, this});
}

// Returns false both when the user cancels and when saving fails, but only a failure shows a
// message.
bool ReportPreview::saveAs()
{
    const QString title = tr("Save Report");
    // No extension typed: the dialog adds the chosen filter's first one to
    // the name it checks, so a file it would replace is asked about first.
    const QString path = FileDialogs::getSaveFileName(
        this, title, QString(), ReportExport::fileFilters(), nullptr, QStringLiteral("pdf"));
    if (path.isEmpty())
        return false;
    ExportFormat format;
    // The extension of the final name decides the format, whichever filter was chosen in the
    // dialog.
    if (!ReportExport::formatForFileName(path, &format)) {
        showMessage(MessageKind::Warning, title,
                    tr("\"%1\" is not a type the report can be saved as. Choose one of: "
                       "PDF, TXT, CSV, HTML, RTF, XLSX, SVG.")
                        .arg(QFileInfo(path).fileName()));
        return false;
    }
    QString error;
    bool ok = false;
    {
        // The inner block ends the wait object's life before an error message can open.
        const BusyWait wait;
        ok = ReportExport::write(m_report, format, path, &error);
    }
    if (!ok)
        showMessage(MessageKind::Error, title, error);
    return ok;
}

void previewReport(Report &report, QWidget *parent)
{
    const PreparedReport prepared = report.prepare();
    // Tested before the empty check, so that a fault which left no pages is still reported.
    if (!prepared.errorString.isEmpty()) {
        showMessage(MessageKind::Error, report.title, prepared.errorString);
        return;
    }
    if (prepared.isEmpty())
        return;
    ReportPreview preview(prepared, parent);
    Platform::maximize(&preview);
    // Blocks until the dialog is closed, so the preview can live on the stack.
    preview.exec();
}

} // namespace Platform
