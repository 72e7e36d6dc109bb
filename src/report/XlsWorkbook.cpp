/*
 * Builds an Excel 97-2003 workbook with a single sheet from cells given one at a time, then
 * serializes it as a workbook stream inside a compound file. Cells are collected first; text is
 * deduplicated into a shared string list, and each distinct format and boldness pair becomes one
 * cell style, with formats outside the built-in set declared as custom ones. toBytes lays out the
 * global part, which lists the fonts, formats, styles, the sheet's position and the shared
 * strings, then the sheet with column widths, its size and every cell, each as records of an id, a
 * 16-bit length and data.
 */
#include "report/XlsWorkbook.h"

#include "report/CompoundFile.h"

#include <QtEndian>
#include <cstring>

namespace {

// No record's data is allowed to exceed this many bytes; the shared strings are split to stay
// under it.
constexpr int maxRecordData = 8224;
// globals writes 15 style entries and one default cell entry before the cell styles, so the first
// entry of m_styles is style number 16.
constexpr int firstCellXf = 16;
// Custom formats are numbered from here up, in the order first used.
constexpr int firstCustomFormat = 164;

void le16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void le32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The double's bits are copied to an integer so they can be written low byte first.
void leDouble(QByteArray& out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

void record(QByteArray& out, quint16 id, const QByteArray& data)
{
    le16(out, id);
    le16(out, quint16(data.size()));
    out += data;
}

QByteArray utf16(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text)
        le16(bytes, c.unicode());
    return bytes;
}

// A string with a one-byte length, as font and sheet names are stored.
QByteArray shortString(const QString& text)
{
    QByteArray bytes;
    // The length goes in one byte, so the text must stay under 256 units; the sheet name is cut to
    // 31.
    bytes.append(char(text.size()));
    bytes.append(char(1));
    return bytes + utf16(text);
}

QByteArray bof(quint16 type)
{
    QByteArray data;
    le16(data, 0x0600);
    le16(data, type);
    le16(data, 0x0DBB);
    le16(data, 0x07CC);
    le32(data, 0);
    le32(data, 0x00000006);
    return data;
}

QByteArray font(bool bold)
{
    QByteArray data;
    le16(data, 200);
    le16(data, bold ? 0x0001 : 0x0000);
    le16(data, 0x7FFF);
    le16(data, bold ? 700 : 400);
    le16(data, 0);
    data.append(4, '\0');
    return data + shortString(QStringLiteral("Arial"));
}

QByteArray xf(int font, int format, bool style)
{
    QByteArray data;
    le16(data, quint16(font));
    le16(data, quint16(format));
    le16(data, style ? 0xFFF5 : 0x0001);
    data.append(char(0x20));
    data.append(char(0));
    data.append(char(0));
    data.append(char(style ? 0 : 0x0C));
    le32(data, 0);
    le32(data, 0);
    le16(data, 0x20C0);
    return data;
}

int builtInFormat(const QString& format)
{
    // Formats with a built-in number are referred to by it and never declared; excelFormat's
    // "0.00" maps to 2, while "0.0#" becomes custom.
    static const QHash<QString, int> builtIn{{QStringLiteral("General"), 0},
                                             {QStringLiteral("0"), 1},
                                             {QStringLiteral("0.00"), 2},
                                             {QStringLiteral("#,##0"), 3},
                                             {QStringLiteral("#,##0.00"), 4}};
    return builtIn.value(format, -1);
}

} // namespace

// The sheet name is cut to 31 characters.
XlsWorkbook::XlsWorkbook(QString sheetName) : m_sheetName(std::move(sheetName).left(31)) {}

int XlsWorkbook::styleFor(const QString& format, bool bold)
{
    const std::pair<QString, bool> style{format, bold};
    // Linear search, one entry per distinct format and boldness pair: the first non-bold text cell
    // gets style 16, a bold one 17.
    qsizetype at = m_styles.indexOf(style);
    if (at < 0) {
        at = m_styles.size();
        m_styles.append(style);
        if (builtInFormat(format) < 0 && !m_customFormats.contains(format))
            m_customFormats.append(format);
    }
    return firstCellXf + int(at);
}

void XlsWorkbook::setText(int row, int column, const QString& text, bool bold)
{
    // Repeated texts share one entry in m_strings; the cell stores that entry's position.
    auto found = m_stringIndex.constFind(text);
    if (found == m_stringIndex.cend()) {
        found = m_stringIndex.insert(text, int(m_strings.size()));
        m_strings.append(text);
    }
    m_cells.append({row, column, styleFor(QStringLiteral("General"), bold), *found, 0});
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

void XlsWorkbook::setNumber(int row, int column, double value, const QString& format, bool bold)
{
    // A string index of -1 marks a number cell, which sheet writes with its double.
    m_cells.append({row, column, styleFor(format, bold), -1, value});
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

void XlsWorkbook::setColumnWidth(int column, int characters)
{
    m_columnWidths.insert(column, characters);
}

QByteArray XlsWorkbook::globals(quint32 sheetOffset) const
{
    QByteArray out;
    record(out, 0x0809, bof(0x0005));
    QByteArray codepage;
    le16(codepage, 0x04B0);
    record(out, 0x0042, codepage);
    QByteArray window;
    for (quint16 value : {0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 600})
        le16(window, value);
    record(out, 0x003D, window);
    // Four font entries are written; styles refer to the first two, 0 regular and 1 bold.
    for (bool bold : {false, true, false, true})
        record(out, 0x0031, font(bold));
    for (qsizetype i = 0; i < m_customFormats.size(); ++i) {
        QByteArray format;
        le16(format, quint16(firstCustomFormat + i));
        le16(format, quint16(m_customFormats[i].size()));
        format.append(char(1));
        record(out, 0x041E, format + utf16(m_customFormats[i]));
    }
    for (int i = 0; i < 15; ++i)
        record(out, 0x00E0, xf(0, 0, true));
    record(out, 0x00E0, xf(0, 0, false));
    for (const auto& [format, bold] : m_styles) {
        const int builtIn = builtInFormat(format);
        // A custom format's number is its position in m_customFormats added to 164, matching the
        // numbers declared above.
        const int index = builtIn >= 0 ? builtIn : firstCustomFormat + int(m_customFormats.indexOf(format));
        record(out, 0x00E0, xf(bold ? 1 : 0, index, false));
    }
    record(out, 0x0293, QByteArray("\x00\x80\x00\xFF", 4));
    QByteArray boundSheet;
    // Only this value depends on the sheet offset; it is always four bytes, so the global part's
    // size does not.
    le32(boundSheet, sheetOffset);
    boundSheet.append(char(0));
    boundSheet.append(char(0));
    record(out, 0x0085, boundSheet + shortString(m_sheetName));
    // The shared strings need their own position in the stream to index it.
    out += sharedStrings(quint32(out.size()));
    record(out, 0x000A, {});
    return out;
}

// The shared strings, split over CONTINUE records as BIFF8 wants, followed by their index.
QByteArray XlsWorkbook::sharedStrings(quint32 position) const
{
    QList<QByteArray> records{QByteArray()};
    // The index of every bucketSize-th string, which must fit in one record.
    const qsizetype bucketSize = std::max<qsizetype>(8, (m_strings.size() + 1026) / 1027);
    QList<std::pair<quint32, quint16>> buckets; // stream position and offset in its record
    le32(records.last(), quint32(m_cells.size()));
    le32(records.last(), quint32(m_strings.size()));
    quint32 recordStart = position;
    const auto newRecord = [&] {
        // The next record starts after this one's 4-byte header and its data.
        recordStart += 4 + quint32(records.last().size());
        records.append(QByteArray());
    };
    for (qsizetype i = 0; i < m_strings.size(); ++i) {
        const QString& text = m_strings[i];
        // A string's length and flag and at least its first unit must share a record, so a string
        // too close to the end starts in the next one.
        if (records.last().size() + 3 + 2 > maxRecordData)
            newRecord();
        if (i % bucketSize == 0)
            buckets.append({recordStart + 4 + quint32(records.last().size()), quint16(4 + records.last().size())});
        le16(records.last(), quint16(text.size()));
        records.last().append(char(1));
        qsizetype written = 0;
        while (written < text.size()) {
            const qsizetype room = (maxRecordData - records.last().size()) / 2;
            // A string that reaches the record's end goes on in the next record, which starts
            // again with the same flag byte as the string's header.
            if (room <= 0) {
                newRecord();
                records.last().append(char(1));
                continue;
            }
            const qsizetype count = std::min(room, text.size() - written);
            records.last() += utf16(text.mid(written, count));
            written += count;
        }
    }
    QByteArray out;
    for (qsizetype i = 0; i < records.size(); ++i)
        record(out, i == 0 ? 0x00FC : 0x003C, records[i]);
    QByteArray index;
    le16(index, quint16(bucketSize));
    for (const auto& [stream, offset] : buckets) {
        le32(index, stream);
        le16(index, offset);
        le16(index, 0);
    }
    record(out, 0x00FF, index);
    return out;
}

QByteArray XlsWorkbook::sheet() const
{
    QByteArray out;
    record(out, 0x0809, bof(0x0010));
    for (auto it = m_columnWidths.cbegin(); it != m_columnWidths.cend(); ++it) {
        QByteArray info;
        le16(info, quint16(it.key()));
        le16(info, quint16(it.key()));
        // Widths are stored in 256ths of a character, capped at 255 characters.
        le16(info, quint16(std::min(it.value(), 255) * 256));
        le16(info, 15);
        le16(info, 0);
        le16(info, 0);
        record(out, 0x007D, info);
    }
    QByteArray dimensions;
    le32(dimensions, 0);
    // Row and column counts are one past the highest used, as tracked by setText and setNumber.
    le32(dimensions, quint32(m_rows));
    le16(dimensions, 0);
    le16(dimensions, quint16(m_columns));
    le16(dimensions, 0);
    record(out, 0x0200, dimensions);
    // Cells are written in the order they were set; writeXls sets them row by row.
    for (const Cell& cell : m_cells) {
        QByteArray data;
        le16(data, quint16(cell.row));
        le16(data, quint16(cell.column));
        le16(data, quint16(cell.xf));
        if (cell.string >= 0) {
            le32(data, quint32(cell.string));
            record(out, 0x00FD, data);
        } else {
            leDouble(data, cell.number);
            record(out, 0x0203, data);
        }
    }
    QByteArray window;
    for (quint16 value : {0x06B6, 0, 0, 0x40, 0, 0, 0})
        le16(window, value);
    le32(window, 0);
    record(out, 0x023E, window);
    record(out, 0x000A, {});
    return out;
}

QByteArray XlsWorkbook::toBytes() const
{
    // The sheet's offset is only known once the global part is laid out: lay it out twice.
    const quint32 globalsSize = quint32(globals(0).size());
    // The second layout gives the same size, so the sheet starts exactly where the offset written
    // into the global part says.
    const QByteArray stream = globals(globalsSize) + sheet();
    return compoundFile(QStringLiteral("Workbook"), stream);
}
