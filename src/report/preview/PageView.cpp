/*
 * Sizes the widget to the page at the given dots per millimetre and, on each paint, whitens the
 * damaged rectangle and then draws the page scaled from millimetres.
 */
#include "report/preview/PageView.h"

#include "report/PagePainter.h"

#include <QPaintEvent>
#include <QPainter>

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::showPage(const PreparedPage* page, QSizeF pageSize, double dotsPerMm)
{
    m_page = page;
    m_dotsPerMm = dotsPerMm;
    // Never smaller than one pixel each way.
    resize((pageSize * dotsPerMm).toSize().expandedTo(QSize(1, 1)));
    update();
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    if (!m_page)
        return;
    painter.scale(m_dotsPerMm, m_dotsPerMm);
    paintPage(painter, *m_page);
}
