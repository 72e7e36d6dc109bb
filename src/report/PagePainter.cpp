/*
 * Draws prepared report pages through QPainter, for printers and Qt's own PDF writer. renderPages
 * scales the painter from device pixels to millimetres and hands each page to paintPage, which
 * draws the rules in millimetres and then scales again into font units for the texts. paintPage
 * saves and restores the painter around each page, so the font-unit scale of one page never
 * carries into the next. reportPageLayout gives the paged devices paper of the report's size.
 */
#include "report/PagePainter.h"

#include "report/ReportFonts.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

QRectF inFontUnits(const QRectF& mm)
{
    return QRectF(mm.topLeft() * fontUnitsPerMm, mm.size() * fontUnitsPerMm);
}

} // namespace

void paintPage(QPainter& painter, const PreparedPage& page)
{
    // The restore at the end undoes the pen and the scale into font units, so the caller's painter
    // is back in millimetres.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, ruleWidthMm));
    for (const QLineF& line : page.lines)
        painter.drawLine(line);
    // From here on a unit is a font unit; inFontUnits multiplies each millimetre rect by the same
    // factor, so a text stays where the page placed it.
    painter.scale(1 / fontUnitsPerMm, 1 / fontUnitsPerMm);
    const ReportFont* font = nullptr;
    for (const PageText& text : page.texts) {
        // Texts come in runs of one font; each change of font makes the painter find it again.
        if (!font || text.font != *font) {
            font = &text.font;
            painter.setFont(layoutFont(*font));
        }
        const int flags = int(text.alignment | Qt::AlignVCenter | Qt::TextSingleLine);
        painter.drawText(inFontUnits(text.rect), flags, text.text);
    }
    painter.restore();
}

QPageLayout reportPageLayout(const PreparedReport& report)
{
    const QSizeF size = report.pageSize;
    const bool landscape = size.width() > size.height();
    // QPageSize is given the upright size and the layout carries the turn: a 297 × 210 mm page
    // becomes 210 × 297 mm paper in landscape.
    const QPageSize paper(landscape ? size.transposed() : size, QPageSize::Millimeter);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

void renderPages(QPagedPaintDevice& device, const PreparedReport& report, qsizetype from, qsizetype to)
{
    QPainter painter(&device);
    // Device pixels per millimetre: at 1200 dpi, 1200 / 25.4 ≈ 47.24.
    painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    // A `to` past the last page stops at the last page; a `from` above `to` draws nothing.
    for (qsizetype i = from; i <= to && i < report.pages.size(); ++i) {
        // The device already stands on a blank first sheet, so a new one starts only between
        // pages.
        if (i > from)
            device.newPage();
        paintPage(painter, report.pages[i]);
    }
}
