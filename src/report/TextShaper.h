#pragma once

#include "report/FontFace.h"
#include "report/PreparedReport.h"

#include <QFont>
#include <memory>
#include <optional>
#include <vector>

struct hb_buffer_t;

// A page's text as glyphs at their places on the page, in the page's font units.
struct PlacedText {
    struct Glyph {
        quint32 glyph;
        QPointF origin; // on the baseline
    };
    struct Run {
        FontFace* face;
        double size;   // the em
        qsizetype end; // the run's glyphs end here, after the previous run's
    };
    QList<Run> runs;
    QList<Glyph> glyphs;
    // Set when the text does not fit its rectangle, which then cuts it off.
    std::optional<QRectF> clip;
};

// Places texts as Qt's painter draws them in their rectangles (on one line, aligned, centred
// between top and bottom, cut off by the rectangle when larger), in the faces Qt chooses. Texts of
// Latin letters and common signs whose characters the report font has are shaped by HarfBuzz
// directly, as Qt shapes them but without the cost of laying them out; the rest by Qt's text
// layout, which also finds faces for characters the report font lacks.
class TextShaper {
public:
    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // The result stays valid until the next call.
    const PlacedText& place(const PageText& text);
    // Every face used so far, in the order first used.
    const std::vector<std::unique_ptr<FontFace>>& faces() const { return m_faces; }

private:
    struct Font {
        ReportFont font;
        QFont qfont;
        FontFace* face;
        double size;
        double ascent;
        double descent;
    };
    struct Line {
        double ascent;
        double descent;
        double width;
    };

    const Font& fontFor(const ReportFont& font);
    FontFace* faceFor(const QRawFont& font);
    std::optional<Line> shapeDirectly(const QString& text, const Font& font);
    Line shapeWithQt(const QString& text, const Font& font);
    void noteDirectGlyphTexts(const QString& text, FontFace& face);
    static void noteQtGlyphTexts(const QString& text, const QRawFont& raw, const QList<quint32>& glyphs,
                                 FontFace& face);
    void placeInRect(const PageText& text, const Line& line);

    hb_buffer_t* m_buffer;
    QList<Font> m_fonts;
    qsizetype m_lastFont = -1;
    std::vector<std::unique_ptr<FontFace>> m_faces;
    QHash<QString, FontFace*> m_faceIndex;
    PlacedText m_placed;
};
