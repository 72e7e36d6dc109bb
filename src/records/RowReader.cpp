#include "records/RowReader.h"

#include "records/ExpatParser.h"
#include "records/XmlEscapes.h"
#include "shared/Formats.h"
#include "shared/TextRoutines.h"

#include <QDate>
#include <QStringDecoder>
#include <cstring>

namespace XmlDataFile {
namespace {

// A value is text as the user typed it: QString::fromUtf8 would drop a U+FEFF it starts with.
QString fromUtf8KeepingMark(QByteArrayView utf8)
{
    if (!utf8.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(utf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(utf8);
}

bool take(QByteArrayView& rest, QByteArrayView expected)
{
    if (!rest.startsWith(expected))
        return false;
    rest = rest.sliced(expected.size());
    return true;
}

// Takes an attribute's value as RowWriter writes `text` there, and the quote that ends it.
bool takeValue(QByteArrayView& rest, QByteArrayView text)
{
    // A value that stands in the file as it reads holds no reference, no tab and no line end
    // (which expat reads as spaces): of what RowWriter writes as a reference, only '>' is left.
    if (rest.size() > text.size() && rest[text.size()] == '"' && rest.startsWith(text) && !text.contains('>')) {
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
    QByteArrayView rest = line;
    bool asWritten = take(rest, "    <row");
    int previous = -1;
    int index = 0;
    for (; *attributes; attributes += 2) {
        index = fieldIndex(ExpatParser::localName(attributes[0]), index);
        const QByteArrayView text(attributes[1]);
        row.values[index] = convert(text, index, asWritten);
        // RowWriter writes each field once, in the table's order.
        asWritten = asWritten && index > previous && take(rest, m_attributeStarts[index]) && takeValue(rest, text);
        previous = index;
    }
    if (asWritten && rest == "/>\n")
        row.line = line.toByteArray();
    return row;
}

// Attributes come in field order as written, so the search starts after the previous one.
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
            asWritten = asWritten && QByteArrayView(written, Formats::writeStoredNumber(*number, written)) == text;
        }
        break;
    case FieldKind::Date:
        if (const QDate date = QDate::fromString(QString::fromUtf8(text), Qt::ISODate); date.isValid()) {
            value = date;
            asWritten = asWritten && date.toString(Qt::ISODate) == QLatin1StringView(text);
        }
        break;
    case FieldKind::AutoNumber:
        bool ok = false;
        if (const int number = QString::fromUtf8(text).toInt(&ok); ok) {
            value = number;
            asWritten = asWritten && QByteArray::number(number) == text;
        }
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

} // namespace XmlDataFile
