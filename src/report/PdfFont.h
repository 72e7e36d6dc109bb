#pragma once

class FontFace;
class PdfDocument;
class QByteArray;

// Writes a face as a composite PDF font under `object`: glyph numbers as character codes, the
// drawn glyphs embedded under the subset name `tag`+name, their widths, and what text each
// glyph stands for, so that the text can be selected and copied.
void writeFont(PdfDocument& pdf, int object, FontFace& face, const QByteArray& tag);
