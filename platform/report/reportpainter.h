#pragma once

#include "platform/report/preparedreport.h"

class QPainter;
class QPagedPaintDevice;

namespace Platform {

// Draws prepared pages on any device: screen, printer, PDF.
class ReportPainter
{
public:
    // Draws page with its top-left corner at the painter's origin, one design
    // pixel being scale device pixels.
    static void paintPage(QPainter &painter, const PreparedPage &page, qreal scale);

    // Design pixels -> device pixels of device.
    static qreal scaleFor(const QPaintDevice &device);

    // Draws pages firstPage..lastPage (0-based, inclusive) on a paged device that
    // painter is active on.
    static void paintPages(QPainter &painter, QPagedPaintDevice &device,
                           const PreparedReport &report, int firstPage = 0, int lastPage = -1);
};

} // namespace Platform
