#pragma once

#include "report/ReportDefinition.h"

#include <span>

// A column of a document's list: its heading over the field's values.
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
