/*
 * Builds a PDF file in memory. reserveObject hands out object numbers from 1 so that bodies can
 * name objects not yet written; writeObject and writeStream then write them in any order, noting
 * each one's byte offset. finish appends the cross-reference table of those offsets and the
 * trailer, and hands over the bytes. The free functions write the numbers and strings that the
 * object bodies are made of.
 */
#include "report/PdfDocument.h"

#include <QString>
#include <cmath>
#include <iterator>

// Byte 7 is the minor version digit in "%PDF-1.4", which requireVersion raises in place.
PdfDocument::PdfDocument() : m_bytes("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n") {}

int PdfDocument::reserveObject()
{
    m_offsets.append(-1);
    // Object n is kept at index n − 1, so the first number handed out is 1.
    return int(m_offsets.size());
}

void PdfDocument::writeObject(int object, const QByteArray& body)
{
    m_offsets[object - 1] = m_bytes.size();
    m_bytes += QByteArray::number(object) + " 0 obj\n" + body + "\nendobj\n";
}

void PdfDocument::writeStream(int object, const QByteArray& dictionary, const QByteArray& data)
{
    // qCompress puts the length before the zlib stream that /FlateDecode reads.
    const QByteArray compressed = qCompress(data).mid(4);
    writeObject(object, "<<" + dictionary + " /Length " + QByteArray::number(compressed.size())
                            + " /Filter /FlateDecode>>\nstream\n" + compressed + "\nendstream");
}

void PdfDocument::requireVersion(char minor)
{
    // Digits compare as characters: '6' replaces '4', and a later request for '5' leaves '6'.
    if (m_bytes[7] < minor)
        m_bytes[7] = minor;
}

QByteArray PdfDocument::finish(int catalog, int info)
{
    // startxref must give the byte offset where this table begins.
    const qsizetype table = m_bytes.size();
    // Entry 0 is the head of the free list, so both the count and /Size are one more than the
    // objects written.
    m_bytes += "xref\n0 " + QByteArray::number(m_offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : std::as_const(m_offsets))
        m_bytes += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    m_bytes += "trailer\n<</Size " + QByteArray::number(m_offsets.size() + 1) + " /Root " + QByteArray::number(catalog)
               + " 0 R /Info " + QByteArray::number(info) + " 0 R>>\nstartxref\n" + QByteArray::number(table)
               + "\n%%EOF\n";
    // The bytes are moved out and the document is left without them, so finish is called once.
    return std::move(m_bytes);
}

void appendNumber(QByteArray& out, double value)
{
    // Written backwards into a buffer: this runs for every glyph position of a report.
    char digits[32];
    char* first = std::end(digits);
    // Rounded to thousandths first: −12.3456 gives 12346, fraction 346, "12.346"; 2.5 gives 2500,
    // fraction 500, whose zeros drop with two places to leave "2.5".
    long long thousandths = std::llround(std::abs(value) * 1000);
    if (thousandths % 1000 != 0) {
        int fraction = int(thousandths % 1000);
        int places = 3;
        for (; fraction % 10 == 0; fraction /= 10)
            --places;
        for (; places > 0; --places, fraction /= 10)
            *--first = char('0' + fraction % 10);
        *--first = '.';
    }
    long long whole = thousandths / 1000;
    do {
        *--first = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    // A value that rounds to zero gets no sign: −0.0004 writes "0".
    if (value < 0 && thousandths != 0)
        *--first = '-';
    out.append(first, std::end(digits) - first);
}

QByteArray utf16Hex(const QString& text)
{
    QByteArray utf16;
    // QString holds UTF-16 code units, so a character beyond the basic plane comes out as its two
    // surrogates.
    for (const QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xff);
    }
    return utf16.toHex();
}

QByteArray pdfTextString(const QString& text)
{
    return "<feff" + utf16Hex(text) + '>';
}

QByteArray pdfReference(int object)
{
    return QByteArray::number(object) + " 0 R";
}
