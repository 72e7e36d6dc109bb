#include "records/RowReader.h"

#include "records/ExpatParser.h"
#include "records/XmlEscapes.h"
#include "shared/Formats.h"
#include "shared/TextRoutines.h"

#include <QDate>
#include <QStringDecoder>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace DataFileFormat {
namespace {

// A value is text as the user typed it: QString::fromUtf8 would drop a U+FEFF it starts with.
QString fromUtf8KeepingMark(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

// Compared in place: this runs for every attribute of every row.
bool startsWith(QByteArrayView bytes, QByteArrayView start)
{
    return bytes.size() >= start.size() && std::memcmp(bytes.data(), start.data(), start.size()) == 0;
}

bool take(QByteArrayView& rest, QByteArrayView expected)
{
    if (!startsWith(rest, expected))
        return false;
    rest = rest.sliced(expected.size());
    return true;
}

// Takes an attribute's value as RowWriter writes `text` there, and the quote that ends it.
bool takeValue(QByteArrayView& rest, QByteArrayView text)
{
    // A value that stands in the file as it reads holds no reference, no tab and no line end
    // (which expat reads as spaces): of what RowWriter writes as a reference, only '>' is left.
    if (rest.size() > text.size() && rest[text.size()] == '"' && startsWith(rest, text)
        && !std::memchr(text.data(), '>', text.size())) {
        rest = rest.sliced(text.size() + 1);
        return true;
    }
    for (const char c : text) {
        const QByteArrayView reference = XmlEscapes::referenceOf(uchar(c));
        if (!take(rest, reference.isEmpty() ? QByteArrayView(&c, 1) : reference))
            return false;
    }
    return take(rest, "\"");
}

// Whether RowWriter writes the number `text` reads as just so, told without writing it again:
// plain digits with no needless zero, at most 15 significant ones (no two such decimals read as the
// same double, so no shorter digits read as this one), and no longer than the scientific notation.
// False for other texts, which the caller writes again to compare.
bool isShortestPlainNumber(QByteArrayView text)
{
    const qsizetype start = text.startsWith('-') ? 1 : 0;
    qsizetype point = -1;
    qsizetype first = -1; // the first and last significant digits
    qsizetype last = -1;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] == '.' && point < 0) {
            point = i;
        } else if (text[i] < '0' || text[i] > '9') {
            return false;
        } else if (text[i] != '0') {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    const qsizetype integerEnd = point < 0 ? text.size() : point;
    const bool integerWritten = integerEnd - start == 1 || (integerEnd > start && text[start] != '0');
    if (first < 0 || !integerWritten || (point >= 0 && last != text.size() - 1))
        return false;
    const qsizetype count = last - first + 1 - (first < point && point < last ? 1 : 0);
    const qsizetype exponent = first < integerEnd ? integerEnd - first - 1 : point - first;
    const qsizetype scientificLength = (count == 1 ? 1 : count + 1) + (std::abs(exponent) >= 100 ? 5 : 4);
    return count <= 15 && text.size() - start <= scientificLength;
}

// A date as RowWriter writes it ("yyyy-MM-dd"), read without a QString on the way; nothing for
// any other text, which the general reading then judges.
std::optional<QDate> writtenDate(QByteArrayView text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {};
    const std::pair<int, int> spans[3] = {{0, 4}, {5, 2}, {8, 2}};
    for (int part = 0; part < 3; ++part) {
        for (int i = spans[part].first; i < spans[part].first + spans[part].second; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            parts[part] = parts[part] * 10 + (text[i] - '0');
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// An auto-number as RowWriter writes it, without a sign other than '-' nor a leading zero;
// nothing for any other text, which the general reading then judges.
std::optional<int> writtenAutoNumber(QByteArrayView text)
{
    int number = 0;
    const char* const end = text.data() + text.size();
    if (const auto [stop, error] = std::from_chars(text.data(), end, number); error != std::errc() || stop != end)
        return std::nullopt;
    char written[std::numeric_limits<int>::digits10 + 3];
    const char* const writtenEnd = std::to_chars(written, written + sizeof written, number).ptr;
    if (QByteArrayView(written, writtenEnd - written) != text)
        return std::nullopt;
    return number;
}

QVariant readDate(QByteArrayView text, bool& asWritten)
{
    if (const std::optional<QDate> date = writtenDate(text))
        return *date;
    const QDate date = QDate::fromString(QString::fromUtf8(text), Qt::ISODate);
    if (!date.isValid())
        return {};
    asWritten = asWritten && date.toString(Qt::ISODate) == QLatin1StringView(text);
    return date;
}

QVariant readAutoNumber(QByteArrayView text, bool& asWritten)
{
    if (const std::optional<int> number = writtenAutoNumber(text))
        return *number;
    bool ok = false;
    const int number = QString::fromUtf8(text).toInt(&ok);
    if (!ok)
        return {};
    asWritten = asWritten && QByteArray::number(number) == text;
    return number;
}

} // namespace

RowReader::RowReader(const RecordSchema& schema)
    : m_schema(schema), m_attributeStarts(attributeStarts(schema)), m_previous(schema.fieldCount())
{
    for (const FieldDef& field : schema.fields())
        m_fieldNames.append(field.name.toUtf8());
}

Row RowReader::read(const char* const* attributes, QByteArrayView line)
{
    Row row{RowValues(m_schema.fieldCount()), {}};
    QVariant* const values = row.values.data();
    QByteArrayView rest = line;
    bool asWritten = take(rest, "    <row");
    int previous = -1;
    for (; *attributes; attributes += 2) {
        const int index = fieldIndex(ExpatParser::localName(attributes[0]), previous + 1);
        const QByteArrayView text(attributes[1]);
        values[index] = convert(text, index, asWritten);
        // RowWriter writes each field once, in the table's order.
        asWritten = asWritten && index > previous && take(rest, m_attributeStarts[index]) && takeValue(rest, text);
        previous = index;
    }
    if (asWritten && rest == "/>\n")
        row.line = line.toByteArray();
    return row;
}

// Attributes come in field order as written, so the search starts where the next one stands.
int RowReader::fieldIndex(const char* name, int from) const
{
    const int count = m_schema.fieldCount();
    for (int step = 0; step < count; ++step) {
        const int index = (from + step) % count;
        if (std::strcmp(m_fieldNames[index].constData(), name) == 0)
            return index;
    }
    throw Fault{QStringLiteral("campo desconhecido: %1").arg(QString::fromUtf8(name))};
}

QVariant RowReader::convert(QByteArrayView text, int index, bool& asWritten)
{
    const FieldDef& field = m_schema.field(index);
    QVariant value;
    switch (field.kind) {
    case FieldKind::Text: {
        if (text.isEmpty()) {
            asWritten = false; // an empty text is no value, which RowWriter leaves out
            return {};
        }
        const PreviousText& read = readText(text, index);
        asWritten = asWritten && read.whole;
        return read.text;
    }
    case FieldKind::Float:
        if (const std::optional<double> number =
                Formats::parseStoredNumber(std::string_view(text.data(), text.size()))) {
            value = *number;
            char written[Formats::storedNumberRoom];
            asWritten = asWritten
                        && (isShortestPlainNumber(text)
                            || QByteArrayView(written, Formats::writeStoredNumber(*number, written)) == text);
        }
        break;
    case FieldKind::Date:
        value = readDate(text, asWritten);
        break;
    case FieldKind::AutoNumber:
        value = readAutoNumber(text, asWritten);
        break;
    }
    if (!value.isValid())
        throw Fault{QStringLiteral("valor '%1' inválido para o campo %2").arg(QString::fromUtf8(text), field.name)};
    return value;
}

const RowReader::PreviousText& RowReader::readText(QByteArrayView utf8, int index)
{
    PreviousText& previous = m_previous[index];
    if (std::string_view(utf8.data(), utf8.size()) != previous.utf8) {
        previous.utf8.assign(utf8.data(), utf8.size());
        const QString text = fromUtf8KeepingMark(utf8);
        previous.text = leftWholeCharacters(text, m_schema.field(index).size);
        previous.whole = previous.text.size() == text.size();
    }
    return previous;
}

} // namespace DataFileFormat
