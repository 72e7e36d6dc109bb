#pragma once

#include <QByteArrayView>
#include <QString>
#include <cstring>
#include <expat.h>
#include <memory>

// expat as the data files are read with it.
namespace ExpatParser {

// Expat names an element or attribute in a namespace "uri|local".
constexpr XML_Char namespaceSeparator = '|';

// The local name of an element or attribute as expat names it.
inline const XML_Char* localName(const XML_Char* name)
{
    const XML_Char* separator = std::strrchr(name, namespaceSeparator);
    return separator ? separator + 1 : name;
}

struct Free {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using Parser = std::unique_ptr<XML_ParserStruct, Free>;

// A parser that resolves namespaces, reads the encodings expat knows and Qt's encodings of one
// byte per character, and never reads a parameter entity.
Parser create();

// Whether the markup stopped before it was complete: the file ends too early.
bool endedEarly(XML_Error code);

// A fault's text as Qt's XML reader words it; Qt's translations put it in Portuguese.
QString qtFaultText(const char* text);

// What is wrong with the markup where `parser` stopped reading `bytes`.
QString describeFault(XML_Parser parser, QByteArrayView bytes);

} // namespace ExpatParser
