#pragma once

#include "platform/report/preparedreport.h"

#include <QDialog>

class QLabel;
class QScrollArea;
class QToolButton;

namespace Platform {

class ReportPageView;

// Shows prepared pages: zoom (fit page, fit width, 100 %, Ctrl+plus/minus),
// page navigation (also PgUp/PgDn, Home/End), print (also Ctrl+P) and
// save/export. Printing and saving use the pages as prepared, so
// doing either twice gives the same pages.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    enum class Zoom { FitPage, FitWidth, Actual, Custom };

    explicit ReportPreview(const PreparedReport &report, QWidget *parent = nullptr);

    // For an owner that prepares again (after a print, say); keeps the page shown.
    void setPreparedReport(const PreparedReport &report);
    const PreparedReport &preparedReport() const { return m_report; }

    int currentPage() const { return m_current; } // 0-based
    Zoom zoomMode() const { return m_zoomMode; }
    qreal zoomFactor() const;

public Q_SLOTS:
    void showPage(int index);
    void firstPage() { showPage(0); }
    void previousPage() { showPage(m_current - 1); }
    void nextPage() { showPage(m_current + 1); }
    void lastPage() { showPage(m_report.pageCount() - 1); }
    void setZoomMode(Zoom mode);
    // The zoom shown times factor, within 25 % to 400 %.
    void zoomBy(qreal factor);
    bool print();
    bool saveAs();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &text, const QString &tip);
    void updateView();

    PreparedReport m_report;
    int m_current = 0;
    Zoom m_zoomMode = Zoom::FitPage;
    qreal m_customZoom = 1;
    QScrollArea *m_scroll;
    ReportPageView *m_view;
    QLabel *m_pageLabel;
    QWidget *m_toolBar;
    QToolButton *m_first, *m_previous, *m_next, *m_last;
};

// Prepares report and shows its preview maximised and modally; returns when
// it is closed. A fault that stopped the preparation is shown as an error; a
// report that prepared no pages (its no-data message has told the user)
// shows nothing.
void previewReport(Report &report, QWidget *parent = nullptr);

} // namespace Platform
