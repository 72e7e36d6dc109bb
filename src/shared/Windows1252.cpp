/*
 * Converts between bytes and text one byte per character, so both directions keep the length.
 * decode maps 0x80 to 0x9F through the table and every other byte to the code of equal value.
 * encode reverses this, and encodeOne searches the table for any character outside the direct
 * ranges.
 */
#include "shared/Windows1252.h"

#include <array>

namespace Windows1252 {
namespace {

// Bytes 0x80 to 0x9F; the five bytes the code page leaves undefined keep their own code.
constexpr std::array<char16_t, 32> upperControls{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char16_t c)
{
    // ASCII and 0xA0 to 0xFF map to the byte of the same value, just as decode maps them back.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < upperControls.size(); ++i) {
        if (upperControls[i] == c)
            return char(0x80 + i);
    }
    // Any other character becomes '?', a surrogate half included, so a pair outside the code page
    // is written as two of them.
    return '?';
}

} // namespace

QString decode(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = QChar(code >= 0x80 && code < 0xA0 ? upperControls[code - 0x80] : char16_t(code));
    }
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text)
        *out++ = encodeOne(c.unicode());
    return bytes;
}

} // namespace Windows1252
