#pragma once

#include "ReportDefinition.h"

#include <QFont>

// Report text is laid out and drawn in hundredths of a millimetre. Qt gives fonts whole pixel
// sizes only; at this scale that rounding is below 0.1%, so a text measures the same on the
// screen at any zoom, on paper and in a PDF file.
constexpr double fontUnitsPerMm = 100;

// The font at its size in those units.
QFont layoutFont(const ReportFont& font);
