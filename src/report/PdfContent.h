#pragma once

#include "report/TextShaper.h"

#include <QLineF>

// The drawing operators of one PDF page. Lines are given in millimetres and texts in font units
// from the page's top left corner, as the prepared pages hold them; each face is known to the
// page as /F and its number among `faces`.
class PdfContent {
public:
    PdfContent(double pageHeightPoints, const std::vector<std::unique_ptr<FontFace>>& faces);

    void addLine(const QLineF& line);
    void addText(const PlacedText& text);
    const QByteArray& bytes();

private:
    void addRun(const PlacedText& text, const PlacedText::Run& run, qsizetype start);
    void addOutlines(const PlacedText& text, const PlacedText::Run& run, qsizetype start);
    void setFont(FontFace* face, double size);
    void startGlyphs(const QPointF& origin);
    void endText();

    const std::vector<std::unique_ptr<FontFace>>& m_faces;
    QByteArray m_bytes;
    bool m_inText = false;
    bool m_inGlyphs = false;
    FontFace* m_face = nullptr;
    double m_size = 0;
};
