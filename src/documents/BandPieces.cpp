/*
 * Builds the font and column elements the documents use; cell trims each column by 1 mm on both
 * sides, so a 20 mm column at 10 gets left 11 and width 18.
 */
#include "documents/BandPieces.h"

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
    element.left = left + 1;
    element.top = 0;
    element.width = width - 2;
    element.height = height;
    element.font = font;
    element.alignment = alignment;
    element.column = column;
    return element;
}
