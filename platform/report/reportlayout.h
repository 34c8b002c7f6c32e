#pragma once

#include "platform/report/preparedreport.h"

#include <QDateTime>
#include <vector>

namespace Platform {

// Turns a report's bands into prepared pages. One instance per preparation.
class ReportLayout
{
public:
    ReportLayout(Report &report, const QDateTime &printed);
    void run(PreparedReport &result);

private:
    enum class Split { Whole, Clip, Lines, Document };
    struct Piece
    {
        DrawItem draw; // rect relative to the band, x from the body's left edge
        Split split = Split::Clip;
        const ReportSystemData *systemData = nullptr;
        std::vector<std::pair<qreal, QString>> docLines; // band-relative top, text
    };
    struct Box
    {
        qreal top;
        qreal bottom;
    };
    struct Measured
    {
        qreal height = 0;
        std::vector<Piece> pieces;
        std::vector<Box> textBoxes; // lines a page break must not cut
    };

    Measured measure(const ReportBand &band) const;
    void measureText(const ReportTextItem &item, const QRectF &rect, Measured &m) const;
    void measureMemo(const ReportMemo &item, const QRectF &rect, const QStringList &lines,
                     Measured &m) const;
    void measureRichText(const ReportRichText &item, const QRectF &rect, Measured &m) const;
    void measureImage(const ReportImage &item, const QRectF &rect, Measured &m) const;
    qreal adjustCut(const Measured &m, qreal start, qreal cut) const;
    void emitChunk(const ReportBand &band, const Measured &m, qreal start, qreal end, qreal pageY,
                   int record = -1);
    void emitPiece(const Piece &piece, qreal start, qreal end, const QPointF &offset,
                   const QRectF &chunk);

    void startPage();
    void finishPage(bool last);
    void newPage();
    void printFixedBand(ReportBand &band, qreal top);
    bool printBody(ReportBand &band, int record = -1);
    qreal bandsHeight(BandType type) const;

    Report &m_report;
    QDateTime m_printed;
    QRectF m_body;
    PreparedPage *m_page = nullptr;
    QList<PreparedPage> m_pages;
    qreal m_y = 0;
    bool m_pageHasBody = false;
    int m_record = -1; // the data record printing now
    QString m_error;
};

} // namespace Platform
