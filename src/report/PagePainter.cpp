#include "PagePainter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace {

constexpr double lineWidthMm = 0.2;

QFont fontOf(const ReportFont& font)
{
    QFont qfont(font.family);
    qfont.setPointSizeF(font.points);
    qfont.setBold(font.bold);
    return qfont;
}

} // namespace

void paintPage(QPainter& painter, const PreparedPage& page)
{
    const double dotsX = painter.device()->logicalDpiX() / 25.4;
    const double dotsY = painter.device()->logicalDpiY() / 25.4;
    const auto toDots = [&](const QRectF& mm) {
        return QRectF(mm.x() * dotsX, mm.y() * dotsY, mm.width() * dotsX, mm.height() * dotsY);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, lineWidthMm * dotsX));
    for (const QLineF& line : page.lines)
        painter.drawLine(QLineF(line.x1() * dotsX, line.y1() * dotsY, line.x2() * dotsX, line.y2() * dotsY));
    for (const PageText& text : page.texts) {
        painter.setFont(fontOf(text.font));
        painter.drawText(toDots(text.rect), int(text.alignment | Qt::AlignVCenter | Qt::TextSingleLine), text.text);
    }
    painter.restore();
}

QPageLayout reportPageLayout(const PreparedReport& report)
{
    const QSizeF size = report.pageSize;
    const bool landscape = size.width() > size.height();
    const QPageSize paper(landscape ? size.transposed() : size, QPageSize::Millimeter);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

void renderPages(QPagedPaintDevice& device, const PreparedReport& report, qsizetype from, qsizetype to)
{
    QPainter painter(&device);
    for (qsizetype i = from; i <= to && i < report.pages.size(); ++i) {
        if (i > from)
            device.newPage();
        paintPage(painter, report.pages[i]);
    }
}
