#pragma once

#include "report/ReportDefinition.h"

#include <QFont>

// Report text is laid out and drawn in hundredths of a millimetre. Qt gives fonts whole pixel
// sizes only; at this scale that rounding is below 0.1%, so a text measures the same on the
// screen at any zoom, on paper and in a PDF file.
constexpr double fontUnitsPerMm = 100;

// The font at its size in those units.
QFont layoutFont(const ReportFont& font);
// The text broken into lines no wider than `width` millimetres: between words where it can be,
// anywhere in a word wider than a line. A text that fits stays one line, as it stands.
QStringList wrapText(const QString& text, const ReportFont& font, double width);
// From one line's top to the next one's, in millimetres.
double lineSpacing(const ReportFont& font);
