/*
 * Writes one face as a PDF Type0 font with Identity-H encoding, so the two-byte codes in content
 * streams are the face's glyph numbers. writeFont reserves the descendant CID font, the
 * descriptor, the font program and the ToUnicode map before writing any of them, so the
 * dictionaries can name each other. The widths and the map list only the glyphs marked as used, so
 * it runs after all pages have been placed.
 */
#include "report/PdfFont.h"

#include "report/FontFace.h"
#include "report/PdfDocument.h"

namespace {

QByteArray hexGlyph(quint32 glyph)
{
    // Four hex digits in capitals, as the map's codes are two bytes: glyph 42 is "002A".
    return QByteArray::number(glyph, 16).rightJustified(4, '0').toUpper();
}

// Runs of consecutive glyphs with their widths: [first [w w ...] first [w ...]].
QByteArray widths(FontFace& face)
{
    QByteArray array("[");
    quint32 previous = 0;
    // A new group starts at the first glyph or after a gap: glyphs 3, 4, 7 give "[3 [w3 w4] 7
    // [w7]]"; a face with no used glyph gives "[]".
    for (const quint32 glyph : face.usedGlyphs()) {
        // The first glyph is told by the array still holding only "[", so a first glyph 1 is not
        // taken to follow glyph 0.
        if (array.size() == 1 || glyph != previous + 1)
            array += (array.size() == 1 ? "" : "] ") + QByteArray::number(glyph) + " [";
        else
            array += ' ';
        appendNumber(array, face.width(glyph));
        previous = glyph;
    }
    return array + (array.size() == 1 ? "]" : "]]");
}

QByteArray toUnicode(const FontFace& face)
{
    QList<QByteArray> entries;
    for (const quint32 glyph : face.usedGlyphs()) {
        // Texts are kept by glyph number; glyphs with empty text get no entry, so copying yields
        // each character once.
        const QString& text = face.glyphTexts()[glyph];
        if (!text.isEmpty())
            entries.append('<' + hexGlyph(glyph) + "> <" + utf16Hex(text) + '>');
    }
    QByteArray cmap("/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                    "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
                    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                    "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n");
    // Entries go in blocks of at most 100 per beginbfchar: 250 entries make blocks of 100, 100 and
    // 50.
    for (qsizetype i = 0; i < entries.size(); i += 100) {
        const QList<QByteArray> block = entries.mid(i, 100);
        cmap += QByteArray::number(block.size()) + " beginbfchar\n" + block.join('\n') + "\nendbfchar\n";
    }
    return cmap + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

} // namespace

void writeFont(PdfDocument& pdf, int object, FontFace& face, const QByteArray& tag)
{
    const FontFace::Description description = face.description();
    const int descendant = pdf.reserveObject();
    const int descriptor = pdf.reserveObject();
    const int program = pdf.reserveObject();
    const int cmap = pdf.reserveObject();
    // The tag and a plus sign before the PostScript name mark the font as a subset, as in
    // "RZAAAB+Name".
    const QByteArray subsetName = tag + '+' + description.postScriptName;
    pdf.writeObject(object, "<</Type /Font /Subtype /Type0 /BaseFont /" + subsetName
                                + " /Encoding /Identity-H /DescendantFonts [" + pdfReference(descendant)
                                + "] /ToUnicode " + pdfReference(cmap) + ">>");
    // TrueType outlines make a CIDFontType2 whose identity map takes each code straight to that
    // glyph; CFF outlines make a CIDFontType0 with no such map.
    pdf.writeObject(descendant,
                    "<</Type /Font /Subtype /" + QByteArray(description.trueType ? "CIDFontType2" : "CIDFontType0")
                        + " /BaseFont /" + subsetName
                        + " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>>"
                        + " /FontDescriptor " + pdfReference(descriptor)
                        + (description.trueType ? " /CIDToGIDMap /Identity" : "") + " /W " + widths(face) + ">>");
    QByteArray angle;
    appendNumber(angle, description.italicAngle);
    const QRect& box = description.box;
    // Flags 4 sets the symbolic bit, which fits a font reached through glyph numbers rather than a
    // standard encoding.
    pdf.writeObject(descriptor, "<</Type /FontDescriptor /FontName /" + subsetName + " /Flags 4 /FontBBox ["
                                    + QByteArray::number(box.left()) + ' ' + QByteArray::number(box.top()) + ' '
                                    + QByteArray::number(box.right()) + ' ' + QByteArray::number(box.bottom())
                                    + "] /ItalicAngle " + angle + " /Ascent " + QByteArray::number(description.ascent)
                                    + " /Descent " + QByteArray::number(description.descent) + " /CapHeight "
                                    + QByteArray::number(description.capHeight) + " /StemV 80 /"
                                    + (description.trueType ? "FontFile2 " : "FontFile3 ") + pdfReference(program)
                                    + ">>");
    // The subset keeps each glyph under its own number, so the codes already written in the
    // content streams still find their glyphs.
    const QByteArray file = face.subsetProgram();
    if (description.trueType) {
        // /Length1 gives the program's size before compression.
        pdf.writeStream(program, " /Length1 " + QByteArray::number(file.size()), file);
    } else {
        // An OpenType font program inside a PDF file came with PDF 1.6.
        pdf.writeStream(program, " /Subtype /OpenType", file);
        pdf.requireVersion('6');
    }
    pdf.writeStream(cmap, {}, toUnicode(face));
}
