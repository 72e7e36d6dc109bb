#pragma once

#include "ReportDefinition.h"

#include <span>

// The pieces the program's reports are built of.

ReportFont arial(double points, bool bold = false);

// A column from `left`, `width` wide; its text keeps 1 mm from either edge.
BandElement cell(BandElement::Kind kind, const QString& text, double left, double width, double height,
                 const ReportFont& font, int column, Qt::Alignment alignment = Qt::AlignLeft);

struct ReportColumn {
    const char* heading;
    const char* field;
    double width;
    bool number;
    const char* mask;
    bool wraps = false;
    bool money = false; // reais, rounded to centavos before the mask
};

// A heading band and a value band over the same columns, numbers aligned right.
void columnBands(std::span<const ReportColumn> columns, Band& headings, const ReportFont& headingFont, Band& values,
                 const ReportFont& valueFont);
