/*
 * Builds report band elements: cell makes one element inset inside a column, and columnBands lays
 * columns side by side. For each column it adds a heading label and a value field that share the
 * same index and alignment.
 */
#include "ReportColumns.h"

ReportFont arial(double points, bool bold)
{
    return ReportFont{QStringLiteral("Arial"), points, bold};
}

BandElement cell(BandElement::Kind kind, const QString& text, double left, double width, double height,
                 const ReportFont& font, int column, Qt::Alignment alignment)
{
    BandElement element;
    element.kind = kind;
    element.text = text;
    // The 1 mm inset on each side: a column at 30 that is 40 wide gives an element at 31 that is
    // 38 wide.
    element.left = left + 1;
    // Top is 0 because each element sits at the top of its own band; height comes from the band.
    element.top = 0;
    element.width = width - 2;
    element.height = height;
    element.font = font;
    element.alignment = alignment;
    element.column = column;
    return element;
}

void columnBands(std::span<const ReportColumn> columns, Band& headings, const ReportFont& headingFont, Band& values,
                 const ReportFont& valueFont)
{
    double left = 0;
    int index = 0;
    for (const ReportColumn& column : columns) {
        const Qt::Alignment alignment = column.number ? Qt::AlignRight : Qt::AlignLeft;
        headings.elements.append(cell(BandElement::Kind::Label, QString::fromUtf8(column.heading), left, column.width,
                                      headings.height, headingFont, index, alignment));
        BandElement value = cell(BandElement::Kind::Field, QString::fromLatin1(column.field), left, column.width,
                                 values.height, valueFont, index, alignment);
        // Heading text is read as UTF-8, while field names and masks are read as Latin-1.
        value.mask = QString::fromLatin1(column.mask);
        value.wraps = column.wraps;
        value.money = column.money;
        values.elements.append(value);
        // Columns follow each other: widths 20 and 50 place the second column at 20 and a third at
        // 70.
        left += column.width;
        ++index;
    }
}
