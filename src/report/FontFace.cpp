/*
 * Wraps a QRawFont for output: its tables are rebuilt into a font file that HarfBuzz loads as
 * blob, face and font for metrics, character maps and subsetting, while outlines come from the
 * QRawFont itself. Callers mark glyphs with use while laying out text, and usedGlyphs and
 * subsetProgram work from that record. Widths are cached per glyph in thousandths of an em. The
 * blob reads m_file in place, so m_file must live as long as the HarfBuzz objects, which the
 * destructor releases font first.
 */
#include "report/FontFace.h"

#include <QTransform>
#include <QtEndian>
#include <bit>
#include <cmath>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

namespace {

// The tables that shaping, measuring and embedding read; others stay out of the copy.
constexpr const char* tableTags[] = {"CFF ", "GDEF", "GPOS", "GSUB", "OS/2", "cmap", "cvt ", "fpgm", "gasp", "glyf",
                                     "head", "hhea", "hmtx", "kern", "loca", "maxp", "name", "post", "prep"};

void appendBigEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
}

// Sums the table as big-endian 32-bit words, the last one padded with zeros.
quint32 checksum(const QByteArray& table)
{
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4) {
        quint32 word = 0;
        for (int j = 0; j < 4; ++j)
            word = word << 8 | (i + j < table.size() ? quint8(table[i + j]) : 0);
        sum += word;
    }
    return sum;
}

// Qt gives a font's tables one by one, not its file: they are put together again as a font file,
// with the directory sorted by tag as readers expect.
QByteArray fontFile(const QRawFont& font)
{
    // Tables come in tableTags order, which is already sorted by byte value; a tag added there
    // must keep that order for the directory to stay sorted.
    QList<std::pair<const char*, QByteArray>> tables;
    for (const char* tag : tableTags) {
        const QByteArray table = font.fontTable(tag);
        if (!table.isEmpty())
            tables.append({tag, table});
    }
    const int count = int(tables.size());
    int power = 1;
    while (power * 2 <= count)
        power *= 2;
    QByteArray file;
    const bool cff =
        std::any_of(tables.cbegin(), tables.cend(), [](const auto& t) { return qstrcmp(t.first, "CFF ") == 0; });
    appendBigEndian(file, cff ? 0x4f54544f : 0x00010000, 4);
    // For 12 tables, power is 8, giving 128, bit_width(8) - 1 = 3 and 192 - 128 = 64.
    for (const int value : {count, power * 16, int(std::bit_width(unsigned(power))) - 1, count * 16 - power * 16})
        appendBigEndian(file, quint32(value), 2);
    // Data begins after the 12-byte header and one 16-byte directory entry per table; each table
    // is padded to four bytes so the next offset stays aligned.
    quint32 offset = 12 + 16 * count;
    QByteArray data;
    for (const auto& [tag, table] : tables) {
        file.append(tag, 4);
        appendBigEndian(file, checksum(table), 4);
        appendBigEndian(file, offset + quint32(data.size()), 4);
        appendBigEndian(file, quint32(table.size()), 4);
        data += table;
        data.append((4 - data.size() % 4) % 4, '\0');
    }
    return file + data;
}

} // namespace

FontFace::FontFace(const QRawFont& font) : m_raw(font), m_file(fontFile(font))
{
    m_blob = hb_blob_create(m_file.constData(), unsigned(m_file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    m_face = hb_face_create(m_blob, 0);
    m_font = hb_font_create(m_face);
    m_unitsPerEm = int(hb_face_get_upem(m_face));
    m_trueType = hasTable(HB_TAG('g', 'l', 'y', 'f'));
    m_embeddable = m_trueType || hasTable(HB_TAG('C', 'F', 'F', ' '));
    const int glyphs = int(hb_face_get_glyph_count(m_face));
    // Per-glyph state is sized by the face's glyph count; glyphs passed to use and width must be
    // below it.
    m_used.fill(false, glyphs);
    m_texts.resize(glyphs);
    m_widths.fill(-1, glyphs);
}

FontFace::~FontFace()
{
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
    hb_blob_destroy(m_blob);
}

bool FontFace::hasTable(unsigned tag) const
{
    hb_blob_t* table = hb_face_reference_table(m_face, tag);
    const bool found = hb_blob_get_length(table) > 0;
    hb_blob_destroy(table);
    return found;
}

QPainterPath FontFace::outline(quint32 glyph, double size) const
{
    if (m_raw.pixelSize() <= 0)
        return {};
    // pathForGlyph gives outlines at the raw font's pixel size, scaled here to size.
    const double scale = size / m_raw.pixelSize();
    return QTransform::fromScale(scale, scale).map(m_raw.pathForGlyph(glyph));
}

void FontFace::use(quint32 glyph, const QString& text)
{
    m_used[glyph] = true;
    // Glyph 0 never gets a text, and only a glyph's first text is kept.
    if (glyph > 0 && m_texts[glyph].isEmpty())
        m_texts[glyph] = text;
}

double FontFace::width(quint32 glyph)
{
    double& width = m_widths[glyph];
    if (width < 0)
        width = std::round(hb_font_get_glyph_h_advance(m_font, glyph) * 1e6 / m_unitsPerEm) / 1000;
    return width;
}

QString FontFace::characterFor(quint32 glyph)
{
    if (m_characters.isEmpty()) {
        hb_set_t* characters = hb_set_create();
        hb_face_collect_unicodes(m_face, characters);
        // Built on first call: characters are visited in rising order and only the first one per
        // glyph is kept, so each glyph maps to its lowest character.
        for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(characters, &c);) {
            hb_codepoint_t mapped = 0;
            if (hb_font_get_nominal_glyph(m_font, c, &mapped) && !m_characters.contains(mapped))
                m_characters.insert(mapped, c);
        }
        hb_set_destroy(characters);
    }
    const auto found = m_characters.constFind(glyph);
    return found == m_characters.cend() ? QString() : QString::fromUcs4(&*found, 1);
}

QList<quint32> FontFace::usedGlyphs() const
{
    QList<quint32> glyphs;
    for (qsizetype glyph = 0; glyph < m_used.size(); ++glyph) {
        if (m_used[glyph])
            glyphs.append(quint32(glyph));
    }
    return glyphs;
}

FontFace::Description FontFace::description() const
{
    Description description;
    char name[128];
    unsigned length = sizeof name;
    hb_ot_name_get_utf8(m_face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &length, name);
    // Without a PostScript name, family and style joined by '-' are used, cut to the buffer size.
    if (length == 0) {
        const QByteArray family = (m_raw.familyName() + u'-' + m_raw.styleName()).toLatin1();
        length = unsigned(std::min(family.size(), qsizetype(sizeof name)));
        std::copy_n(family.constData(), length, name);
    }
    // A PDF name without the characters that would need escaping.
    for (const char c : QByteArrayView(name, length)) {
        if (QChar::isLetterOrNumber(uchar(c)) || c == '-' || c == '_' || c == '.')
            description.postScriptName += c;
    }
    hb_position_t value = 0;
    hb_ot_metrics_get_position_with_fallback(m_font, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &value);
    description.ascent = thousandths(value);
    hb_ot_metrics_get_position_with_fallback(m_font, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &value);
    description.descent = thousandths(value);
    hb_ot_metrics_get_position_with_fallback(m_font, HB_OT_METRICS_TAG_CAP_HEIGHT, &value);
    description.capHeight = thousandths(value);
    description.italicAngle = hb_style_get_value(m_font, HB_STYLE_TAG_SLANT_ANGLE);
    hb_blob_t* head = hb_face_reference_table(m_face, HB_TAG('h', 'e', 'a', 'd'));
    unsigned size = 0;
    const char* bytes = hb_blob_get_data(head, &size);
    // The box is read from offsets 36 to 42 of the head table as signed 16-bit big-endian values;
    // a table shorter than 44 bytes leaves it unset.
    if (size >= 44) {
        const auto at = [&](int offset) { return thousandths(qFromBigEndian<qint16>(bytes + offset)); };
        description.box = QRect(QPoint(at(36), at(38)), QPoint(at(40), at(42)));
    }
    hb_blob_destroy(head);
    description.trueType = m_trueType;
    return description;
}

QByteArray FontFace::subsetProgram() const
{
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    // When subsetting cannot start, or fails below, the whole rebuilt file is returned instead.
    if (!input)
        return m_file;
    // The glyph and drop sets belong to input and are released with it.
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    for (const quint32 glyph : usedGlyphs())
        hb_set_add(glyphs, glyph);
    // Glyph numbers are kept, so glyphs already drawn by number still name the same outlines in
    // the subset.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING
                                         | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    // A PDF file draws glyphs by number: the tables that turn text into glyphs are of no use there.
    hb_set_t* dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                               HB_TAG('k', 'e', 'r', 'n')})
        hb_set_add(dropped, tag);
    hb_face_t* subset = hb_subset_or_fail(m_face, input);
    hb_subset_input_destroy(input);
    if (!subset)
        return m_file;
    hb_blob_t* blob = hb_face_reference_blob(subset);
    unsigned size = 0;
    const char* data = hb_blob_get_data(blob, &size);
    QByteArray program(data, size);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    return program;
}
