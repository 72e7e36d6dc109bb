// Reading a data file in the layout RowWriter writes, byte by byte, without the XML reader: opening
// a tender's items is then a matter of milliseconds. Anything outside that layout is left to the
// XML reader, which also gives the fault's line.
#include "Formats.h"
#include "TextRoutines.h"
#include "XmlDataFile.h"
#include "XmlEscapes.h"

#include <QDate>
#include <QStringDecoder>
#include <algorithm>

namespace XmlDataFile {
namespace {

// A value is text as the XML reader gives it: QString::fromUtf8 would drop a U+FEFF it starts with.
QString fromUtf8KeepingMark(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

// Whether the UTF-8 sequence at `at` is well formed and a character XML allows; `at` moves past it.
bool passXmlCharacter(QByteArrayView text, qsizetype& at)
{
    const auto byte = [&](qsizetype i) { return i < text.size() ? uchar(text[i]) : 0; };
    const uchar lead = byte(at);
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4)
        return false;
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const uchar next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return false;
        code = code << 6 | (next & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE
        || code == 0xFFFF)
        return false;
    at += length;
    return true;
}

class LayoutReader {
public:
    LayoutReader(QByteArrayView bytes, const RecordSchema& schema)
        : m_bytes(bytes), m_schema(schema), m_attributeStarts(attributeStarts(schema)),
          m_previousRaw(schema.fieldCount()), m_previousText(schema.fieldCount())
    {
    }

    std::optional<QList<Row>> run()
    {
        const QByteArray head = header(m_schema);
        const QByteArray foot = footer();
        if (!m_bytes.startsWith(head) || !m_bytes.endsWith(foot) || m_bytes.size() < head.size() + foot.size())
            return std::nullopt;
        m_at = head.size();
        m_end = m_bytes.size() - foot.size();
        QList<Row> rows;
        rows.reserve(m_end / 200);
        while (m_at < m_end) {
            Row row;
            if (!readRow(row))
                return std::nullopt;
            rows.append(std::move(row));
        }
        return rows;
    }

private:
    bool take(QByteArrayView expected)
    {
        if (!m_bytes.sliced(m_at, m_end - m_at).startsWith(expected))
            return false;
        m_at += expected.size();
        return true;
    }

    bool readRow(Row& row)
    {
        const qsizetype start = m_at;
        if (!take("    <row"))
            return false;
        row.values.resize(m_schema.fieldCount());
        bool asWritten = true;
        int next = 0;
        while (!take("/>\n")) {
            while (next < m_schema.fieldCount() && !take(m_attributeStarts.at(next)))
                ++next;
            const qsizetype close = next < m_schema.fieldCount() ? m_bytes.indexOf('"', m_at) : -1;
            if (close < 0 || close >= m_end)
                return false;
            const QByteArrayView raw = m_bytes.sliced(m_at, close - m_at);
            if (!readValue(raw, next, row.values[next], asWritten))
                return false;
            m_at = close + 1;
            ++next;
        }
        if (asWritten)
            row.line = m_bytes.sliced(start, m_at - start).toByteArray();
        return true;
    }

    // Reads the value of field `index`; `asWritten` turns false when RowWriter would write the
    // value otherwise. False for a value the XML reader might read otherwise or refuse.
    bool readValue(QByteArrayView raw, int index, QVariant& value, bool& asWritten)
    {
        const FieldDef& field = m_schema.field(index);
        if (field.kind == FieldKind::Text)
            return readText(raw, index, value, asWritten);
        // Numbers and dates are plain characters: no reference, nothing the XML reader would fold.
        const auto plainCharacter = [](char c) { return c >= 0x20 && c < 0x7F && c != '&' && c != '<'; };
        if (raw.isEmpty() || !std::all_of(raw.begin(), raw.end(), plainCharacter))
            return false;
        const std::string_view plain(raw.data(), raw.size());
        switch (field.kind) {
        case FieldKind::Float:
            if (const std::optional<double> number = Formats::parseStoredNumber(plain)) {
                value = *number;
                char written[Formats::storedNumberRoom];
                asWritten = asWritten && QByteArrayView(written, Formats::writeStoredNumber(*number, written)) == raw;
                return true;
            }
            return false;
        case FieldKind::Date:
            value = QDate::fromString(QLatin1StringView(raw), Qt::ISODate);
            asWritten = asWritten && value.toDate().toString(Qt::ISODate) == QLatin1StringView(raw);
            return raw.size() == 10 && value.toDate().isValid();
        case FieldKind::AutoNumber:
            return readAutoNumber(raw, value);
        case FieldKind::Text:
            break;
        }
        return false;
    }

    // Only the form RowWriter writes: an optional minus and digits without leading zeros.
    static bool readAutoNumber(QByteArrayView raw, QVariant& value)
    {
        const QByteArrayView digits = raw.startsWith('-') ? raw.sliced(1) : raw;
        if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == '0'))
            return false;
        bool ok = false;
        const int number = raw.toInt(&ok);
        if (!ok || QByteArray::number(number) != raw)
            return false;
        value = number;
        return true;
    }

    bool readText(QByteArrayView raw, int index, QVariant& value, bool& asWritten)
    {
        if (raw.isEmpty()) {
            asWritten = false; // a valid empty text reads as no value
            return true;
        }
        if (raw == m_previousRaw[index]) {
            value = m_previousText[index];
            return true;
        }
        QByteArray decoded;
        if (!decode(raw, decoded))
            return false;
        const QByteArrayView utf8 = decoded.isNull() ? raw : QByteArrayView(decoded);
        QString text = fromUtf8KeepingMark(utf8);
        const FieldDef& field = m_schema.field(index);
        if (text.size() > field.size) {
            text = leftWholeCharacters(text, field.size);
            asWritten = false;
        } else {
            m_previousRaw[index] = raw;
            m_previousText[index] = text;
        }
        value = text;
        return true;
    }

    // Checks every character and replaces the references RowWriter writes; `decoded` stays null
    // when there are none. False for a character or reference RowWriter never writes.
    static bool decode(QByteArrayView raw, QByteArray& decoded)
    {
        qsizetype copied = 0;
        for (qsizetype at = 0; at < raw.size();) {
            const uchar c = uchar(raw[at]);
            if (c >= 0x80) {
                if (!passXmlCharacter(raw, at))
                    return false;
                continue;
            }
            if (c < 0x20 || c == '<' || c == '>' || c == '"')
                return false;
            if (c != '&') {
                ++at;
                continue;
            }
            const XmlEscapes::Escape* escape = referenceAt(raw.sliced(at));
            if (!escape)
                return false;
            decoded += raw.sliced(copied, at - copied);
            decoded += escape->character;
            at += escape->reference.size();
            copied = at;
        }
        if (!decoded.isNull())
            decoded += raw.sliced(copied);
        return true;
    }

    static const XmlEscapes::Escape* referenceAt(QByteArrayView text)
    {
        for (const XmlEscapes::Escape& escape : XmlEscapes::attributeEscapes) {
            if (text.startsWith(escape.reference))
                return &escape;
        }
        return nullptr;
    }

    QByteArrayView m_bytes;
    const RecordSchema& m_schema;
    QList<QByteArray> m_attributeStarts;
    // The last text read in each field, kept for the next row that holds the same bytes there
    // (brands, units, the tender's number), so that they share one string.
    QList<QByteArrayView> m_previousRaw;
    QList<QString> m_previousText;
    qsizetype m_at = 0;
    qsizetype m_end = 0;
};

} // namespace

std::optional<QList<Row>> readWrittenLayout(QByteArrayView bytes, const RecordSchema& schema)
{
    return LayoutReader(bytes, schema).run();
}

} // namespace XmlDataFile
