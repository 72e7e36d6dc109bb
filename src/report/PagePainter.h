#pragma once

#include "report/PreparedReport.h"

class QPagedPaintDevice;
class QPainter;

// The width of a page's rules.
constexpr double ruleWidthMm = 0.2;

// Draws a prepared page at the painter's origin; the painter's coordinates are millimetres.
void paintPage(QPainter& painter, const PreparedPage& page);
// Draws pages `from` to `to` (0-based, inclusive) on a printer or PDF writer, one sheet each;
// the device must already have the report's page size, without margins.
void renderPages(QPagedPaintDevice& device, const PreparedReport& report, qsizetype from, qsizetype to);
// The page layout every paged device gets: the report's paper, no margins of its own.
class QPageLayout;
QPageLayout reportPageLayout(const PreparedReport& report);
