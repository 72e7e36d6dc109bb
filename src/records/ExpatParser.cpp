/*
 * Creates expat parsers that resolve namespaces, never read parameter entities and read any
 * single-byte encoding Qt knows, and turns a stopped parser's error into the wording of Qt's XML
 * reader. describeFault takes the error code and byte index from the parser. For a few codes it
 * looks at the bytes at that index to name the offending character, attribute, entity or encoding.
 * endedEarly groups the codes that mean the input ran out mid-markup, and both describeFault and
 * callers report these as a premature end.
 */
#include "records/ExpatParser.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <new>

namespace ExpatParser {
namespace {

// A declared encoding expat does not know itself, read through Qt when it has one byte per
// character (windows-1252, ISO-8859-15 ...).
int XMLCALL singleByteEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    // A name Qt cannot decode either is refused, so expat reports the encoding as unknown.
    if (!QStringDecoder(name).isValid())
        return XML_STATUS_ERROR;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        // A fresh decoder for each byte keeps no state from the byte before; a byte that does not
        // give exactly one UTF-16 unit without error is marked -1, invalid to expat.
        QStringDecoder decoder(name);
        const QString text = decoder(QByteArrayView(&c, 1));
        info->map[byte] = text.size() == 1 && !decoder.hasError() ? text[0].unicode() : -1;
    }
    // Every byte maps straight through the table, so expat needs no conversion callback and has no
    // data to release.
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

// The name that starts at `at` ("STATUS" of `STATUS="X"`).
QString nameAt(QByteArrayView bytes, qsizetype at)
{
    // Clamping the start lets an index past the end give an empty name instead of failing.
    const qsizetype start = std::min(at, bytes.size());
    qsizetype end = start;
    while (end < bytes.size() && !QByteArrayView(" \t\r\n=;\"'<>/&").contains(bytes[end]))
        ++end;
    return QString::fromUtf8(bytes.sliced(start, end - start));
}

// The first reference from `at` on to an entity other than the five that XML declares itself.
QString undeclaredEntityFrom(QByteArrayView bytes, qsizetype at)
{
    for (qsizetype amp = bytes.indexOf('&', at); amp >= 0; amp = bytes.indexOf('&', amp + 1)) {
        const QString name = nameAt(bytes, amp + 1);
        // Character references start with '#' and are skipped, as are the five predefined
        // entities; with none left the result is empty.
        if (!name.startsWith(u'#') && !QStringList{"lt", "gt", "amp", "quot", "apos"}.contains(name))
            return name;
    }
    return {};
}

// The character at `at`, or nothing when the bytes there are not UTF-8.
std::optional<QString> characterAt(QByteArrayView bytes, qsizetype at)
{
    const QByteArrayView rest = bytes.sliced(std::min(at, bytes.size()));
    const uchar lead = rest.isEmpty() ? 0 : uchar(rest.front());
    // The UTF-8 lead byte sets the length: 0xC3 takes two bytes, 0xE2 three, 0xF0 four; a stray
    // continuation byte is taken as two and fails to decode.
    const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString character = decoder(rest.first(std::min(length, rest.size())));
    // Empty input gives lead 0, so an empty slice decodes to nothing and yields nullopt.
    if (decoder.hasError() || character.isEmpty())
        return std::nullopt;
    return character;
}

} // namespace

QString qtFaultText(const char* text)
{
    // The "QXmlStream" context lets Qt's translations of its own XML reader messages apply.
    return QCoreApplication::translate("QXmlStream", text);
}

Parser create()
{
    // With the separator expat names namespaced elements "uri|local", which localName splits.
    Parser parser(XML_ParserCreateNS(nullptr, namespaceSeparator));
    if (!parser)
        throw std::bad_alloc();
    XML_SetUnknownEncodingHandler(parser.get(), singleByteEncoding, nullptr);
    // An external DTD subset or parameter entity is never fetched or expanded.
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    return parser;
}

bool endedEarly(XML_Error code)
{
    return code == XML_ERROR_NO_ELEMENTS || code == XML_ERROR_UNCLOSED_TOKEN || code == XML_ERROR_PARTIAL_CHAR
           || code == XML_ERROR_UNCLOSED_CDATA_SECTION;
}

QString describeFault(XML_Parser parser, QByteArrayView bytes)
{
    const XML_Error code = XML_GetErrorCode(parser);
    const qsizetype at = XML_GetCurrentByteIndex(parser);
    // Out of memory is thrown rather than described, so it is not reported as a fault of the file.
    if (code == XML_ERROR_NO_MEMORY)
        throw std::bad_alloc();
    if (endedEarly(code))
        return qtFaultText("Premature end of document.");
    switch (code) {
    case XML_ERROR_INVALID_TOKEN:
        // The character is named only when the bytes at the index decode as UTF-8; otherwise the
        // content counts as wrongly encoded.
        if (const std::optional<QString> character = characterAt(bytes, at))
            return qtFaultText("Unexpected '%1'.").arg(*character);
        return qtFaultText("Encountered incorrectly encoded content.");
    case XML_ERROR_INCORRECT_ENCODING:
        return qtFaultText("Encountered incorrectly encoded content.");
    case XML_ERROR_SYNTAX:
        return qtFaultText("Start tag expected.");
    case XML_ERROR_TAG_MISMATCH:
        return qtFaultText("Opening and ending tag mismatch.");
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
        return qtFaultText("Extra content at end of document.");
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
        return qtFaultText("Attribute '%1' redefined.").arg(nameAt(bytes, at));
    case XML_ERROR_UNDEFINED_ENTITY:
        return qtFaultText("Entity '%1' not declared.").arg(undeclaredEntityFrom(bytes, at));
    case XML_ERROR_BAD_CHAR_REF:
        return qtFaultText("Invalid character reference.");
    case XML_ERROR_MISPLACED_XML_PI:
        return qtFaultText("XML declaration not at start of document.");
    case XML_ERROR_XML_DECL:
        return qtFaultText("Invalid attribute in XML declaration.");
    case XML_ERROR_UNKNOWN_ENCODING:
        return qtFaultText("Encoding %1 is unsupported").arg(nameAt(bytes, at));
    // All four namespace misuses share one message.
    case XML_ERROR_RESERVED_PREFIX_XML:
    case XML_ERROR_RESERVED_PREFIX_XMLNS:
    case XML_ERROR_RESERVED_NAMESPACE_URI:
    case XML_ERROR_UNDECLARING_PREFIX:
        return qtFaultText("Illegal namespace declaration.");
    default:
        return qtFaultText("Invalid document.");
    }
}

} // namespace ExpatParser
