/*
 * Builds the bytes of a data file: header() holds the table name and field definitions and leaves
 * the rows element open, RowWriter gives each row as one self-closing line, and footer() closes
 * both elements. Rows are written straight into a reused byte buffer rather than through
 * QXmlStreamWriter, so the file is well-formed only when header, rows and footer are joined in
 * that order. storableText turns characters that XML cannot hold into '?', while RowWriter drops
 * them and sets its error flag.
 */
#include "records/DataFileFormat.h"

#include "records/XmlEscapes.h"
#include "shared/Formats.h"

#include <QDate>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>

namespace DataFileFormat {

// The value of a field's kind attribute; a kind outside the switch gives an empty name.
QString kindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return QStringLiteral("text");
    case FieldKind::Float:
        return QStringLiteral("float");
    case FieldKind::Date:
        return QStringLiteral("date");
    case FieldKind::AutoNumber:
        return QStringLiteral("autonumber");
    }
    return {};
}

// Control characters other than tab, newline and carriage return, lone surrogates, U+FFFE and
// U+FFFF each become '?', and a valid surrogate pair is kept: "a\x01b" becomes "a?b".
QString storableText(QString text)
{
    // Most texts hold no control character and no character past the basic ones: those are kept
    // as they are, without a copy.
    const auto plain = [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0xD800; };
    // When every character is plain, first equals the size, the loop does not run and text is
    // never written to.
    const qsizetype first = std::find_if_not(text.cbegin(), text.cend(), plain) - text.cbegin();
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u >= 0x20 ? (u < 0xFFFE && !c.isSurrogate()) : (u == 0x09 || u == 0x0A || u == 0x0D);
        if (!allowed)
            text[i] = u'?';
    }
    return text;
}

// Auto-formatting indents each level by two spaces; the rows and the footer repeat that
// indentation by hand.
QByteArray header(const RecordSchema& schema)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("table"));
    writer.writeAttribute(QStringLiteral("name"), schema.tableName());
    writer.writeStartElement(QStringLiteral("fields"));
    for (const FieldDef& field : schema.fields()) {
        writer.writeEmptyElement(QStringLiteral("field"));
        writer.writeAttribute(QStringLiteral("name"), field.name);
        writer.writeAttribute(QStringLiteral("kind"), kindName(field.kind));
        if (field.kind == FieldKind::Text)
            writer.writeAttribute(QStringLiteral("size"), QString::number(field.size));
    }
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("rows"));
    // Writing the newline closes the rows start tag, so the bytes end after a complete but
    // unclosed rows element.
    writer.writeCharacters(QStringLiteral("\n"));
    return bytes;
}

QByteArray footer()
{
    return QByteArrayLiteral("  </rows>\n</table>\n");
}

namespace {

// Callers pass only code points from U+0080 up; ASCII is written before this is reached. U+00E9
// gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
char* writeUtf8(char* out, char32_t code)
{
    if (code < 0x800) {
        *out++ = char(0xC0 | code >> 6);
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | code >> 12);
        *out++ = char(0x80 | (code >> 6 & 0x3F));
    } else {
        *out++ = char(0xF0 | code >> 18);
        *out++ = char(0x80 | (code >> 12 & 0x3F));
        *out++ = char(0x80 | (code >> 6 & 0x3F));
    }
    *out++ = char(0x80 | (code & 0x3F));
    return out;
}

} // namespace

// Each field's ` name="` is built once here, so write() converts no field name per row.
QList<QByteArray> attributeStarts(const RecordSchema& schema)
{
    QList<QByteArray> starts;
    for (const FieldDef& field : schema.fields())
        starts.append(' ' + field.name.toUtf8() + "=\"");
    return starts;
}

RowWriter::RowWriter(const RecordSchema& schema) : m_schema(schema), m_attributeStarts(attributeStarts(schema)) {}

// Attributes follow schema order; a field whose QVariant is invalid is left out entirely. The
// buffer is reused from offset zero and the row is returned as a copy.
QByteArray RowWriter::write(const RowValues& row)
{
    m_used = 0;
    append("    <row");
    for (int i = 0; i < m_schema.fieldCount(); ++i) {
        const QVariant& value = row.at(i);
        if (!value.isValid())
            continue;
        append(m_attributeStarts.at(i));
        switch (m_schema.field(i).kind) {
        case FieldKind::Text:
            appendText(value.toString());
            break;
        case FieldKind::Float:
            // room reserves the space, and the count writeStoredNumber returns is what advances
            // m_used.
            m_used += Formats::writeStoredNumber(value.toDouble(), room(Formats::storedNumberRoom));
            break;
        case FieldKind::Date:
            append(value.toDate().toString(Qt::ISODate).toLatin1());
            break;
        case FieldKind::AutoNumber:
            append(QByteArray::number(value.toInt()));
            break;
        }
        append("\"");
    }
    append("/>\n");
    return QByteArray(m_buffer.data(), m_used);
}

char* RowWriter::room(qsizetype size)
{
    // The buffer at least doubles: with 100 bytes used, a request for 64 and a buffer of 128, it
    // grows to 256.
    if (m_used + size > qsizetype(m_buffer.size()))
        m_buffer.resize(std::max(m_buffer.size() * 2, size_t(m_used + size)));
    // The pointer is valid until the next call, and m_used is not advanced: callers add what they
    // wrote.
    return m_buffer.data() + m_used;
}

void RowWriter::append(QByteArrayView bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
}

void RowWriter::appendText(QStringView text)
{
    // Six bytes is the longest any UTF-16 unit is written as ("&quot;").
    char* const start = room(text.size() * 6);
    char* out = start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&' && c != '"') {
            *out++ = char(c);
        } else if (const QByteArrayView reference = XmlEscapes::referenceOf(c); !reference.isEmpty()) {
            out = std::copy(reference.begin(), reference.end(), out);
        } else if (c < 0x20 || c >= 0xFFFE) {
            m_error = true;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // Both units of the pair are consumed and written as one code point in four bytes.
            out = writeUtf8(out, QChar::surrogateToUcs4(c, text[++i].unicode()));
        } else if (QChar::isSurrogate(c)) {
            m_error = true;
        } else {
            out = writeUtf8(out, c);
        }
    }
    m_used += out - start;
}

} // namespace DataFileFormat
