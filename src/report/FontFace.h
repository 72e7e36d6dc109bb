#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QRect>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

// One face of a font file as HarfBuzz shapes text in it and a PDF file embeds it. It is read
// through Qt, so that it is the face Qt chose for a report font. It remembers the glyphs drawn
// and the text each one stands for, so that the embedded font holds just those and text copied
// from the file reads as it was written.
class FontFace {
public:
    explicit FontFace(const QRawFont& font);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Whether the face has outlines a PDF file can embed: TrueType or CFF ones, which Qt reads as
    // tables. Other faces (Type 1, bitmaps) are drawn as the outlines Qt gives for their glyphs.
    bool embeddable() const { return m_embeddable; }
    QPainterPath outline(quint32 glyph, double size) const;

    // Positions and advances in the units of the font's design grid.
    hb_font_t* shapingFont() const { return m_font; }
    int unitsPerEm() const { return m_unitsPerEm; }
    bool hasGlyph(quint32 glyph) const { return glyph < quint32(m_used.size()); }
    bool isUsed(quint32 glyph) const { return m_used[glyph]; }
    // Marks a glyph as drawn; `text` is what it stands for, empty for the second and later glyphs
    // of one character and for glyph 0, which stands for characters the face lacks.
    void use(quint32 glyph, const QString& text);
    // The glyph's advance in thousandths of the em, as the PDF font's widths give it.
    double width(quint32 glyph);
    const QList<QString>& glyphTexts() const { return m_texts; }
    // The character that the face's character map gives this glyph for, if any.
    QString characterFor(quint32 glyph);
    QList<quint32> usedGlyphs() const;

    // What the PDF font dictionaries say of the face; lengths in thousandths of the em.
    struct Description {
        QByteArray postScriptName;
        QRect box;
        int ascent = 0;
        int descent = 0;
        int capHeight = 0;
        double italicAngle = 0;
        bool trueType = true; // glyph outlines as TrueType curves, else as CFF
    };
    Description description() const;
    // The font file with the drawn glyphs only, each under its own glyph number.
    QByteArray subsetProgram() const;

private:
    bool hasTable(unsigned tag) const;
    int thousandths(double designUnits) const { return qRound(designUnits * 1000 / m_unitsPerEm); }

    QRawFont m_raw;
    QByteArray m_file;
    bool m_trueType = false;
    bool m_embeddable = false;
    hb_blob_t* m_blob = nullptr;
    hb_face_t* m_face = nullptr;
    hb_font_t* m_font = nullptr;
    int m_unitsPerEm = 1000;
    QList<bool> m_used;
    QList<QString> m_texts;
    QList<double> m_widths;                // negative until asked for
    QHash<quint32, char32_t> m_characters; // filled when first asked for
};
