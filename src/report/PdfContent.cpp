#include "report/PdfContent.h"

#include "report/PagePainter.h"
#include "report/PdfDocument.h"
#include "report/ReportFonts.h"

#include <QPainterPath>

namespace {

constexpr double pointsPerFontUnit = 72 / 25.4 / fontUnitsPerMm;

// A glyph number as the two bytes of a string: shorter than hexadecimal, and deflated faster.
void appendGlyph(QByteArray& out, quint32 glyph)
{
    for (const char byte : {char(glyph >> 8), char(glyph & 0xff)}) {
        if (byte == '\r') {
            out += "\\r"; // readers would take a bare carriage return for a line feed
            continue;
        }
        if (byte == '(' || byte == ')' || byte == '\\')
            out += '\\';
        out += byte;
    }
}

void appendPoint(QByteArray& out, const QPointF& point)
{
    appendNumber(out, point.x());
    out += ' ';
    appendNumber(out, point.y());
}

// Moves, lines and cubic curves: a curve is an element of its own and two data elements.
void appendPath(QByteArray& out, const QPainterPath& path)
{
    for (int e = 0; e < path.elementCount(); ++e) {
        const QPainterPath::Element& element = path.elementAt(e);
        appendPoint(out, element);
        const bool moreData =
            e + 1 < path.elementCount() && path.elementAt(e + 1).type == QPainterPath::CurveToDataElement;
        switch (element.type) {
        case QPainterPath::MoveToElement:
            out += " m\n";
            break;
        case QPainterPath::LineToElement:
            out += " l\n";
            break;
        case QPainterPath::CurveToElement:
            out += ' ';
            break;
        case QPainterPath::CurveToDataElement:
            out += moreData ? " " : " c\n";
            break;
        }
    }
}

} // namespace

PdfContent::PdfContent(double pageHeightPoints, const std::vector<std::unique_ptr<FontFace>>& faces) : m_faces(faces)
{
    // Font units from the top left corner downwards; rules with square ends, as QPen draws them.
    m_bytes += QByteArray::number(pointsPerFontUnit, 'g', 12) + " 0 0 "
               + QByteArray::number(-pointsPerFontUnit, 'g', 12) + " 0 ";
    appendNumber(m_bytes, pageHeightPoints);
    m_bytes += " cm\n";
    appendNumber(m_bytes, ruleWidthMm * fontUnitsPerMm);
    m_bytes += " w 2 J 2 j\n";
}

void PdfContent::addLine(const QLineF& line)
{
    endText();
    appendPoint(m_bytes, line.p1() * fontUnitsPerMm);
    m_bytes += " m ";
    appendPoint(m_bytes, line.p2() * fontUnitsPerMm);
    m_bytes += " l S\n";
}

void PdfContent::addText(const PlacedText& text)
{
    if (text.glyphs.isEmpty())
        return;
    if (text.clip) {
        endText();
        m_bytes += "q ";
        appendPoint(m_bytes, text.clip->topLeft());
        m_bytes += ' ';
        appendPoint(m_bytes, QPointF(text.clip->width(), text.clip->height()));
        m_bytes += " re W n\n";
    }
    qsizetype start = 0;
    for (const PlacedText::Run& run : text.runs) {
        if (run.face->embeddable())
            addRun(text, run, start);
        else
            addOutlines(text, run, start);
        start = run.end;
    }
    if (text.clip) {
        endText();
        m_bytes += "Q\n";
        m_face = nullptr; // the font chosen inside is forgotten with the clip
    }
}

// One Tm and TJ per baseline: after each glyph, a TJ number moves the next one from where the
// glyph's width leaves it to its place, for kerning and for the spacing Qt laid out.
void PdfContent::addRun(const PlacedText& text, const PlacedText::Run& run, qsizetype start)
{
    if (start == run.end)
        return;
    if (!m_inText) {
        m_bytes += "BT\n";
        m_inText = true;
    }
    setFont(run.face, run.size);
    const double thousandth = run.size / 1000;
    double pen = 0;
    for (qsizetype i = start; i < run.end; ++i) {
        const PlacedText::Glyph& glyph = text.glyphs[i];
        if (i == start || glyph.origin.y() != text.glyphs[i - 1].origin.y()) {
            startGlyphs(glyph.origin);
        } else {
            const double shift = (pen - glyph.origin.x()) / thousandth;
            if (std::abs(shift) >= 0.0005) {
                m_bytes += ')';
                appendNumber(m_bytes, shift);
                m_bytes += '(';
            }
        }
        appendGlyph(m_bytes, glyph.glyph);
        pen = glyph.origin.x() + run.face->width(glyph.glyph) * thousandth;
    }
    m_bytes += ")]TJ\n";
    m_inGlyphs = false;
}

// A face that cannot be embedded is drawn as the outlines of its glyphs.
void PdfContent::addOutlines(const PlacedText& text, const PlacedText::Run& run, qsizetype start)
{
    endText();
    for (qsizetype i = start; i < run.end; ++i) {
        const PlacedText::Glyph& glyph = text.glyphs[i];
        const QPainterPath outline = run.face->outline(glyph.glyph, run.size).translated(glyph.origin);
        if (!outline.isEmpty()) {
            appendPath(m_bytes, outline);
            m_bytes += "f\n";
        }
    }
}

void PdfContent::setFont(FontFace* face, double size)
{
    if (face == m_face && size == m_size)
        return;
    m_face = face;
    m_size = size;
    const auto index = std::find_if(m_faces.cbegin(), m_faces.cend(), [&](const auto& f) { return f.get() == face; });
    m_bytes += "/F" + QByteArray::number(index - m_faces.cbegin()) + ' ';
    appendNumber(m_bytes, size);
    m_bytes += " Tf\n";
}

void PdfContent::startGlyphs(const QPointF& origin)
{
    if (m_inGlyphs)
        m_bytes += ")]TJ\n";
    m_bytes += "1 0 0 -1 ";
    appendPoint(m_bytes, origin);
    m_bytes += " Tm[(";
    m_inGlyphs = true;
}

void PdfContent::endText()
{
    if (m_inText) {
        m_bytes += "ET\n";
        m_inText = false;
    }
}

const QByteArray& PdfContent::bytes()
{
    endText();
    return m_bytes;
}
