#include "report/ReportFonts.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace {

constexpr double mmPerPoint = 25.4 / 72;

QStringList wrapParagraph(const QString& text, const ReportFont& font, double width)
{
    const QFont qfont = layoutFont(font);
    const double room = width * fontUnitsPerMm;
    // Measuring takes shaping the text; a text short enough even in the widest letters is spared it.
    if (text.size() * QFontMetricsF(qfont).maxWidth() <= room)
        return {text};
    QTextLayout layout(text, qfont);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room);
        QString part = text.mid(line.textStart(), line.textLength());
        // The spaces where a line breaks belong to neither line.
        while (part.endsWith(u' '))
            part.chop(1);
        lines.append(part);
    }
    layout.endLayout();
    return lines;
}

} // namespace

QFont layoutFont(const ReportFont& font)
{
    QFont qfont(font.family);
    qfont.setPixelSize(qRound(font.points * mmPerPoint * fontUnitsPerMm));
    qfont.setBold(font.bold);
    return qfont;
}

// U+2028 and U+2029 end a line wherever they stand.
QStringList wrapText(const QString& text, const ReportFont& font, double width)
{
    QStringList lines;
    for (const QString& paragraph : QString(text).replace(QChar(0x2029), QChar(0x2028)).split(QChar(0x2028)))
        lines += wrapParagraph(paragraph, font, width);
    return lines;
}

double lineSpacing(const ReportFont& font)
{
    return QFontMetricsF(layoutFont(font)).lineSpacing() / fontUnitsPerMm;
}
