#pragma once

#include "report/ReportDefinition.h"

// The pieces the program's documents are built of: their one typeface, and an element placed as
// a column.

ReportFont arial(double points, bool bold = false);

// A column from `left`, `width` wide; its text keeps 1 mm from either edge.
BandElement cell(BandElement::Kind kind, const QString& text, double left, double width, double height,
                 const ReportFont& font, int column, Qt::Alignment alignment = Qt::AlignLeft);
