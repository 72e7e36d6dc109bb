/*
 * Lays out a list of columns as two parallel bands: one heading cell and one value cell per
 * column, sharing the same left offset, width, index and alignment.
 */
#include "documents/ReportColumns.h"

#include "documents/BandPieces.h"

void columnBands(std::span<const ReportColumn> columns, Band& headings, const ReportFont& headingFont, Band& values,
                 const ReportFont& valueFont)
{
    // Each column starts where the previous one ended, so the tender columns land at 0, 45, 165
    // and 225. Cells take their band's height, so the band heights must be set before the call.
    double left = 0;
    int index = 0;
    for (const ReportColumn& column : columns) {
        const Qt::Alignment alignment = column.number ? Qt::AlignRight : Qt::AlignLeft;
        headings.elements.append(cell(BandElement::Kind::Label, QString::fromUtf8(column.heading), left, column.width,
                                      headings.height, headingFont, index, alignment));
        BandElement value = cell(BandElement::Kind::Field, QString::fromLatin1(column.field), left, column.width,
                                 values.height, valueFont, index, alignment);
        value.mask = QString::fromLatin1(column.mask);
        value.wraps = column.wraps;
        value.money = column.money;
        values.elements.append(value);
        left += column.width;
        ++index;
    }
}
