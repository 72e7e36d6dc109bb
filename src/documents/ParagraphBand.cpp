/*
 * Stacks paragraphs into one band, wrapping each to the width and placing every line as its own
 * label at the running height.
 */
#include "documents/ParagraphBand.h"

#include "report/ReportFonts.h"

Band paragraphBand(const QString& name, const QList<Paragraph>& paragraphs, double width)
{
    Band band{name, 0, Band::Rule::None, {}};
    for (const Paragraph& paragraph : paragraphs) {
        // The space before a paragraph is added even when wrapping yields no lines for it.
        band.height += paragraph.spaceBefore;
        const double spacing = lineSpacing(paragraph.font);
        for (const QString& line : wrapText(paragraph.text, paragraph.font, width)) {
            BandElement label;
            label.text = line;
            label.top = band.height;
            label.width = width;
            label.height = spacing;
            label.font = paragraph.font;
            label.alignment = paragraph.alignment;
            band.elements.append(label);
            band.height += spacing;
        }
    }
    return band;
}
