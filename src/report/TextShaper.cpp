#include "report/TextShaper.h"

#include "report/ReportFonts.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <hb.h>

namespace {

// A text drawn on one line shows line breaks and tabs as spaces, and only the first of the
// variants that U+009C separates.
QString shownText(const QString& text)
{
    const auto spaced = [](QChar c) {
        return c == u'\r' || c == u'\n' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    };
    QString shown = text.left(text.indexOf(QChar(0x9c)));
    if (std::any_of(shown.cbegin(), shown.cend(), spaced))
        std::replace_if(shown.begin(), shown.end(), spaced, QChar(u' '));
    return shown;
}

// HarfBuzz shapes a text as Qt does when it is one run of left-to-right Latin script: letters,
// digits, signs and accents, with no controls, formatting characters or characters outside the
// basic plane. Returns its script, or none when Qt must shape it.
std::optional<hb_script_t> directScript(const QString& text)
{
    hb_script_t script = HB_SCRIPT_COMMON;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            return std::nullopt;
        if (u < 0x80) {
            if (c.isLetter())
                script = HB_SCRIPT_LATIN;
            continue;
        }
        if (c.isSurrogate() || c.category() == QChar::Other_Format)
            return std::nullopt;
        const QChar::Script charScript = c.script();
        if (charScript == QChar::Script_Latin)
            script = HB_SCRIPT_LATIN;
        else if (charScript != QChar::Script_Common && charScript != QChar::Script_Inherited)
            return std::nullopt;
    }
    return script;
}

} // namespace

TextShaper::TextShaper() : m_buffer(hb_buffer_create()) {}

TextShaper::~TextShaper()
{
    hb_buffer_destroy(m_buffer);
}

const PlacedText& TextShaper::place(const PageText& text)
{
    m_placed.runs.clear();
    m_placed.glyphs.clear();
    m_placed.clip.reset();
    const QString shown = shownText(text.text);
    if (shown.isEmpty())
        return m_placed;
    const Font& font = fontFor(text.font);
    std::optional<Line> line = shapeDirectly(shown, font);
    if (!line) {
        m_placed.runs.clear();
        m_placed.glyphs.clear();
        line = shapeWithQt(shown, font);
    }
    placeInRect(text, *line);
    return m_placed;
}

const TextShaper::Font& TextShaper::fontFor(const ReportFont& font)
{
    if (m_lastFont >= 0 && m_fonts[m_lastFont].font == font)
        return m_fonts[m_lastFont];
    const auto found = std::find_if(m_fonts.cbegin(), m_fonts.cend(), [&](const Font& f) { return f.font == font; });
    m_lastFont = found - m_fonts.cbegin();
    if (found == m_fonts.cend()) {
        const QFont qfont = layoutFont(font);
        const QFontMetricsF metrics(qfont);
        m_fonts.append({font, qfont, faceFor(QRawFont::fromFont(qfont)), double(qfont.pixelSize()), metrics.ascent(),
                        metrics.descent()});
    }
    return m_fonts[m_lastFont];
}

FontFace* TextShaper::faceFor(const QRawFont& font)
{
    const QString key = font.familyName() + u'\n' + font.styleName();
    FontFace*& face = m_faceIndex[key];
    if (!face) {
        m_faces.push_back(std::make_unique<FontFace>(font));
        face = m_faces.back().get();
    }
    return face;
}

std::optional<TextShaper::Line> TextShaper::shapeDirectly(const QString& text, const Font& font)
{
    const std::optional<hb_script_t> script = directScript(text);
    if (!script)
        return std::nullopt;
    hb_buffer_clear_contents(m_buffer);
    hb_buffer_add_utf16(m_buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_set_direction(m_buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(m_buffer, *script);
    hb_buffer_set_language(m_buffer, hb_language_get_default());
    hb_buffer_set_flags(m_buffer, hb_buffer_flags_t(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT));
    FontFace& face = *font.face;
    hb_shape(face.shapingFont(), m_buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(m_buffer, &count);
    const double scale = font.size / face.unitsPerEm();
    double pen = 0;
    m_placed.glyphs.resize(count);
    for (unsigned i = 0; i < count; ++i) {
        if (infos[i].codepoint == 0)
            return std::nullopt; // a character the face lacks: Qt finds another face for it
        m_placed.glyphs[i] = {infos[i].codepoint,
                              QPointF(pen + positions[i].x_offset * scale, -positions[i].y_offset * scale)};
        pen += positions[i].x_advance * scale;
    }
    noteDirectGlyphTexts(text, face);
    m_placed.runs.append({&face, font.size, qsizetype(count)});
    return Line{font.ascent, font.descent, pen};
}

// Each glyph first seen stands for the characters of its cluster; a cluster's later glyphs
// stand for nothing more.
void TextShaper::noteDirectGlyphTexts(const QString& text, FontFace& face)
{
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(m_buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        if (face.isUsed(infos[i].codepoint))
            continue;
        const unsigned cluster = infos[i].cluster;
        if (i > 0 && infos[i - 1].cluster == cluster) {
            face.use(infos[i].codepoint, {});
            continue;
        }
        unsigned next = i + 1;
        while (next < count && infos[next].cluster == cluster)
            ++next;
        const unsigned end = next < count ? infos[next].cluster : unsigned(text.size());
        // Copied text has accents composed, as the character map gives them.
        face.use(infos[i].codepoint, text.mid(cluster, end - cluster).normalized(QString::NormalizationForm_C));
    }
}

TextShaper::Line TextShaper::shapeWithQt(const QString& text, const Font& font)
{
    QTextLayout layout(text, font.qfont);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    layout.endLayout();
    const Line placed{line.ascent(), line.descent(), line.naturalTextWidth()};
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        FontFace* face = faceFor(raw);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (face->hasGlyph(glyphs[i]) || !face->embeddable())
                m_placed.glyphs.append({glyphs[i], positions[i] - QPointF(0, placed.ascent)});
        }
        noteQtGlyphTexts(text, raw, glyphs, *face);
        m_placed.runs.append({face, raw.pixelSize(), m_placed.glyphs.size()});
    }
    return placed;
}

// Qt does not say which characters a glyph came from: a glyph stands for the character of the
// text that the face maps to it, else for the one its character map gives it (a letter's form
// at the start of an Arabic word, say).
void TextShaper::noteQtGlyphTexts(const QString& text, const QRawFont& raw, const QList<quint32>& glyphs,
                                  FontFace& face)
{
    QHash<quint32, QString> characters;
    for (qsizetype i = 0; i < text.size(); i += QChar::isHighSurrogate(text[i].unicode()) ? 2 : 1) {
        const QString character = text.mid(i, QChar::isHighSurrogate(text[i].unicode()) ? 2 : 1);
        for (const quint32 glyph : raw.glyphIndexesForString(character))
            characters.insert(glyph, character);
    }
    for (const quint32 glyph : glyphs) {
        if (face.hasGlyph(glyph) && !face.isUsed(glyph))
            face.use(glyph, characters.contains(glyph) ? characters[glyph] : face.characterFor(glyph));
    }
}

// Qt's painter centres the line between the rectangle's top and bottom, puts it at the left,
// the right or the middle, and cuts off what does not fit.
void TextShaper::placeInRect(const PageText& text, const Line& line)
{
    const QRectF rect(text.rect.topLeft() * fontUnitsPerMm, text.rect.size() * fontUnitsPerMm);
    const double height = line.ascent + line.descent;
    double left = rect.left();
    if (text.alignment & Qt::AlignRight)
        left = rect.right() - line.width;
    else if (text.alignment & Qt::AlignHCenter)
        left = rect.left() + (rect.width() - line.width) / 2;
    const double top = rect.top() + (rect.height() - height) / 2;
    const QPointF origin(left, top + line.ascent);
    for (PlacedText::Glyph& glyph : m_placed.glyphs)
        glyph.origin += origin;
    const QRectF bounds(left, top, line.width, height);
    if (!rect.contains(bounds))
        m_placed.clip = rect;
}
