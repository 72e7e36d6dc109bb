/*
 * Reads and writes a table's data file: a <table> element naming the table, a <fields> block that
 * must repeat the schema field by field, and a <rows> block with one <row> element per row.
 * Reading first offers the bytes to readWrittenLayout and otherwise falls back to Parser. Parser
 * walks a QXmlStreamReader and throws AppError naming the file and line at the first fault. Before
 * parsing, the bytes are scanned for an element with more than attributeLimit attributes, and the
 * reader only sees what comes before it. Writing is header, then RowWriter::write once per row,
 * then footer; RowWriter builds each row by hand in a reused byte buffer.
 */
#include "XmlDataFile.h"

#include "AppError.h"
#include "Formats.h"
#include "TextRoutines.h"
#include "XmlEscapes.h"

#include <QDate>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstring>

namespace XmlDataFile {
namespace {

// Gives the word stored in a field's kind attribute; header writes it and readFields requires the
// same word back, so changing one changes which files are accepted.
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

// Far more attributes than any element of a data file holds. The XML reader compares each
// attribute of an element with every other one, so an element with many more takes time in the
// square of their number.
constexpr int attributeLimit = 256;

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsName(char c)
{
    switch (c) {
    case '=':
    case '/':
    case '<':
    case '>':
    case '"':
    case '\'':
        return true;
    default:
        return isXmlSpace(c);
    }
}

// The attributes of the start tag at `position` ("<name"), counted up to `attributeLimit` + 1;
// `position` moves past what was counted. Counting stops where the tag is not well formed: the
// XML reader refuses it there without comparing its attributes.
int countAttributes(QByteArrayView bytes, qsizetype& position)
{
    // Reads past the end as '\0', which is neither whitespace nor a quote, so every scan below
    // stops at the end of the bytes.
    const auto at = [&](qsizetype i) { return i < bytes.size() ? bytes[i] : '\0'; };
    const auto endOfName = [&](qsizetype i) {
        while (i < bytes.size() && !endsName(bytes[i]))
            ++i;
        return i;
    };
    const auto skipSpace = [&](qsizetype i) {
        while (isXmlSpace(at(i)))
            ++i;
        return i;
    };
    // Starts after the element name: for <row a='1'> i lands on the space after row.
    qsizetype i = endOfName(position + 1);
    int count = 0;
    // Stops once one attribute past the limit is counted, so even a huge tag costs no more than
    // attributeLimit + 1 attributes to scan.
    while (count <= attributeLimit) {
        const qsizetype name = skipSpace(i);
        const qsizetype equals = skipSpace(endOfName(name));
        // Each attribute must follow whitespace, have a name and then '='. For <row a="1" b='2'/>
        // the third pass finds name == i at '/', breaks and returns 2.
        if (name == i || equals == name || at(equals) != '=')
            break;
        const qsizetype open = skipSpace(equals + 1);
        const char quote = at(open);
        // The value runs to the next matching quote; an unclosed value ends the count.
        const qsizetype close = quote == '"' || quote == '\'' ? bytes.indexOf(quote, open + 1) : -1;
        if (close < 0)
            break;
        i = close + 1;
        ++count;
    }
    position = i;
    return count;
}

// Where the first element with more than `attributeLimit` attributes starts, or the size of
// `bytes` when there is none. Comments, CDATA sections and processing instructions are passed
// over; a declaration ("<!DOCTYPE") ends the search, as the reader refuses the file there.
qsizetype firstCrowdedElement(QByteArrayView bytes)
{
    qsizetype position = bytes.indexOf('<');
    while (position >= 0) {
        const QByteArrayView rest = bytes.sliced(position);
        qsizetype next = position + 1;
        // Each branch sets next to where the search for the next '<' resumes, so a '<' inside a
        // comment, CDATA section or processing instruction is never taken for a tag.
        if (rest.startsWith("<!--"))
            next = bytes.indexOf("-->", position + 4);
        else if (rest.startsWith("<![CDATA["))
            next = bytes.indexOf("]]>", position + 9);
        else if (rest.startsWith("<?"))
            next = bytes.indexOf("?>", position + 2);
        else if (rest.startsWith("<!"))
            return bytes.size();
        else if (!rest.startsWith("</") && countAttributes(bytes, next) > attributeLimit)
            return position;
        // An unclosed comment, CDATA section or instruction leaves no tag after it to check.
        if (next < 0)
            return bytes.size();
        position = bytes.indexOf('<', next);
    }
    return bytes.size();
}

class Parser {
public:
    // m_readable must stay declared before m_reader, as the reader is built from it; with a
    // crowded element the reader gets only the bytes before that element.
    Parser(const QByteArray& bytes, const RecordSchema& schema, const QString& fileName)
        : m_readable(firstCrowdedElement(bytes)), m_reader(m_readable < bytes.size() ? bytes.first(m_readable) : bytes),
          m_schema(schema), m_fileName(fileName), m_crowded(m_readable < bytes.size())
    {
    }

    // Requires the fixed order <table name>, <fields>, <rows>; each row element becomes one
    // RowValues, in file order.
    QList<RowValues> run()
    {
        expectElement(u"table");
        if (m_reader.attributes().value(QStringLiteral("name")) != m_schema.tableName())
            fail(QStringLiteral("a tabela não é \"%1\"").arg(m_schema.tableName()));
        expectElement(u"fields");
        readFields();
        expectElement(u"rows");
        QList<RowValues> rows;
        while (nextElement())
            rows.append(readRow());
        // The loop above consumed </rows>, so the next event must be </table>; any further element
        // fails.
        if (nextElement())
            fail(QStringLiteral("elemento inesperado depois de <rows>"));
        // Reads to the end so that malformed bytes after </table> are reported too.
        while (!m_reader.atEnd())
            m_reader.readNext();
        if (m_reader.hasError())
            fail(m_reader.errorString());
        return rows;
    }

private:
    // The reader is given the bytes before the first crowded element only: running out of them
    // means it has been reached.
    [[noreturn]] void fail(const QString& detail) const
    {
        // A premature end caused only by the cut made in the constructor is reported as the
        // attribute limit rather than with the reader's own message.
        const bool atCrowded = m_crowded && m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError;
        throw AppError(
            QStringLiteral("O arquivo de dados %1 não pode ser lido (linha %2): %3")
                .arg(m_fileName)
                .arg(m_reader.lineNumber())
                .arg(atCrowded ? QStringLiteral("elemento com mais de %1 atributos").arg(attributeLimit) : detail));
    }

    // Moves to the next child element of the current one; false at the end of the current one.
    bool nextElement()
    {
        while (!m_reader.atEnd()) {
            // Comments and processing instructions fall to default and are skipped; whitespace
            // between elements is allowed, other text is not.
            switch (m_reader.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("declarações de documento não são aceitas"));
            case QXmlStreamReader::Characters:
                if (!m_reader.isWhitespace())
                    fail(QStringLiteral("texto fora de lugar"));
                break;
            default:
                break;
            }
        }
        // Reaching the end with a reader error means truncated or malformed bytes.
        if (m_reader.hasError())
            fail(m_reader.errorString());
        return false;
    }

    void expectElement(QStringView name)
    {
        if (!nextElement() || m_reader.name() != name)
            fail(QStringLiteral("esperava o elemento <%1>").arg(name));
    }

    void readFields()
    {
        for (const FieldDef& field : m_schema.fields()) {
            if (!nextElement() || m_reader.name() != u"field")
                fail(QStringLiteral("falta a declaração do campo %1").arg(field.name));
            const QXmlStreamAttributes attributes = m_reader.attributes();
            // Only Text fields carry a size; for other kinds the size attribute must be absent, as
            // an absent attribute reads as an empty value.
            const QString size = field.kind == FieldKind::Text ? QString::number(field.size) : QString();
            if (attributes.value(QStringLiteral("name")) != field.name
                || attributes.value(QStringLiteral("kind")) != kindName(field.kind)
                || attributes.value(QStringLiteral("size")) != size)
                fail(QStringLiteral("o campo %1 não está declarado como esperado").arg(field.name));
            // An empty <field> yields its own end here, so nextElement returns false; a child
            // element fails.
            if (nextElement())
                fail(QStringLiteral("elemento inesperado dentro de <field>"));
        }
        if (nextElement())
            fail(QStringLiteral("campo a mais: %1").arg(m_reader.attributes().value(QStringLiteral("name"))));
    }

    RowValues readRow()
    {
        if (m_reader.name() != u"row")
            fail(QStringLiteral("esperava o elemento <row>"));
        // Fields absent from the row keep an invalid QVariant, the same as no value.
        RowValues row(m_schema.fieldCount());
        int index = 0;
        for (const QXmlStreamAttribute& attribute : m_reader.attributes()) {
            index = fieldIndex(attribute.name(), index);
            row[index] = convert(attribute.value(), m_schema.field(index));
        }
        if (nextElement())
            fail(QStringLiteral("elemento inesperado dentro de <row>"));
        return row;
    }

    // Attributes come in field order as written, so the search starts after the previous one.
    int fieldIndex(QStringView name, int from)
    {
        const int count = m_schema.fieldCount();
        // Searches circularly from `from`. With fields a, b, c and attributes c then a: c is found
        // at step 2 from 0, then a at step 1 from 2, as (2 + 1) % 3 is 0. With no fields the loop
        // never runs and the name is refused.
        for (int step = 0; step < count; ++step) {
            const int index = (from + step) % count;
            if (m_schema.field(index).name == name)
                return index;
        }
        fail(QStringLiteral("campo desconhecido: %1").arg(name));
    }

    QVariant convert(QStringView text, const FieldDef& field) const
    {
        bool ok = true;
        QVariant value;
        switch (field.kind) {
        case FieldKind::Text:
            // An empty text is stored as no value; any other is passed through leftWholeCharacters
            // with the field's size and never fails.
            return text.isEmpty() ? QVariant() : QVariant(leftWholeCharacters(text, field.size));
        case FieldKind::Float:
            if (const std::optional<double> number = Formats::parseStoredNumber(text))
                value = *number;
            ok = value.isValid();
            break;
        case FieldKind::Date:
            // Only ISO form is accepted; a well-shaped but impossible day gives an invalid QDate
            // and fails below.
            value = QDate::fromString(text.toString(), Qt::ISODate);
            ok = value.toDate().isValid();
            break;
        case FieldKind::AutoNumber:
            value = text.toInt(&ok);
            break;
        }
        if (!ok)
            fail(QStringLiteral("valor '%1' inválido para o campo %2").arg(text, field.name));
        return value;
    }

    qsizetype m_readable;
    QXmlStreamReader m_reader;
    // References: a Parser must not outlive its arguments, which parseXml's temporary does not.
    const RecordSchema& m_schema;
    const QString& m_fileName;
    bool m_crowded;
};

} // namespace

QList<Row> parse(const QByteArray& bytes, const RecordSchema& schema, const QString& fileName)
{
    // Rows readWrittenLayout yields are returned as given; only otherwise is the XML parsed, each
    // of its rows with an empty second member.
    if (std::optional<QList<Row>> rows = readWrittenLayout(bytes, schema))
        return *std::move(rows);
    QList<Row> rows;
    for (RowValues& values : parseXml(bytes, schema, fileName))
        rows.append(Row{std::move(values), {}});
    return rows;
}

QList<RowValues> parseXml(const QByteArray& bytes, const RecordSchema& schema, const QString& fileName)
{
    return Parser(bytes, schema, fileName).run();
}

QString storableText(QString text)
{
    // Most texts hold no control character and no character past the basic ones: those are kept
    // as they are, without a copy.
    const auto plain = [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0xD800; };
    // first equals text.size() when every unit is plain; the loop then never runs and text is
    // returned untouched.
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

QByteArray header(const RecordSchema& schema)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    // Indent 2 matches the hand-written footer and the four-space row lines written by RowWriter.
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
    // The writer is never ended: writing characters closes the <rows> start tag, so the bytes end
    // with "<rows>\n" and rows can follow; footer supplies the closing tags.
    writer.writeCharacters(QStringLiteral("\n"));
    return bytes;
}

QByteArray footer()
{
    return QByteArrayLiteral("  </rows>\n</table>\n");
}

namespace {

char* writeUtf8(char* out, char32_t code)
{
    // Only reached with code at or above 0x80, since appendText writes ASCII directly. For U+00E9:
    // 0xC0 | 0x03 gives C3, then 0x80 | 0x29 gives A9.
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

QList<QByteArray> attributeStarts(const RecordSchema& schema)
{
    QList<QByteArray> starts;
    // Each prefix reads ` name="` for its field, built once so that write only copies it.
    for (const FieldDef& field : schema.fields())
        starts.append(' ' + field.name.toUtf8() + "=\"");
    return starts;
}

RowWriter::RowWriter(const RecordSchema& schema) : m_schema(schema), m_attributeStarts(attributeStarts(schema)) {}

QByteArray RowWriter::write(const RowValues& row)
{
    m_used = 0;
    append("    <row");
    for (int i = 0; i < m_schema.fieldCount(); ++i) {
        const QVariant& value = row.at(i);
        // A field without a value writes no attribute, which parse reads back as no value.
        if (!value.isValid())
            continue;
        append(m_attributeStarts.at(i));
        switch (m_schema.field(i).kind) {
        case FieldKind::Text:
            appendText(value.toString());
            break;
        case FieldKind::Float:
            // room reserves space without advancing m_used; writeStoredNumber returns how many
            // bytes it wrote, and only those are counted.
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
    // The buffer is reused by the next write, so the row is returned as a copy of the used bytes.
    return QByteArray(m_buffer.data(), m_used);
}

char* RowWriter::room(qsizetype size)
{
    // Grows to at least double: with 100 bytes used of 128, asking for 40 resizes to max(256, 140)
    // = 256. A pointer from an earlier room call is stale after a resize.
    if (m_used + size > qsizetype(m_buffer.size()))
        m_buffer.resize(std::max(m_buffer.size() * 2, size_t(m_used + size)));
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
        // The four markup characters are excluded here so that they reach referenceOf; tab, LF and
        // CR get numeric references there.
        if (c >= 0x20 && c < 0x80 && c != '<' && c != '>' && c != '&' && c != '"') {
            *out++ = char(c);
        } else if (const QByteArrayView reference = XmlEscapes::referenceOf(c); !reference.isEmpty()) {
            out = std::copy(reference.begin(), reference.end(), out);
        } else if (c < 0x20 || c >= 0xFFFE) {
            // Checked after referenceOf, so only control characters without a reference, U+FFFE
            // and U+FFFF write nothing and mark the error.
            m_error = true;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // A surrogate pair, two units with twelve bytes reserved, takes four UTF-8 bytes.
            out = writeUtf8(out, QChar::surrogateToUcs4(c, text[++i].unicode()));
        } else if (QChar::isSurrogate(c)) {
            m_error = true;
        } else {
            out = writeUtf8(out, c);
        }
    }
    m_used += out - start;
}

} // namespace XmlDataFile
