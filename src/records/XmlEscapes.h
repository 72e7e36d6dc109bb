#pragma once

#include <QByteArrayView>
#include <array>

// The characters an attribute value of a data file holds as references, and the references it
// holds them as: those the XML reader would take as markup or fold into a space.
namespace XmlEscapes {

struct Escape {
    char character;
    QByteArrayView reference;
};

inline constexpr std::array<Escape, 7> attributeEscapes{{
    {'<', "&lt;"},
    {'>', "&gt;"},
    {'&', "&amp;"},
    {'"', "&quot;"},
    {'\t', "&#9;"},
    {'\n', "&#10;"},
    {'\r', "&#13;"},
}};

// The reference of `c` in an attribute value, or an empty view when `c` stands as itself.
constexpr QByteArrayView referenceOf(char16_t c)
{
    for (const Escape& escape : attributeEscapes) {
        if (c == char16_t(escape.character))
            return escape.reference;
    }
    return {};
}

} // namespace XmlEscapes
