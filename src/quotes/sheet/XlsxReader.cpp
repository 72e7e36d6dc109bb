/*
 * Reads the first worksheet of an .xlsx into SheetRows by streaming its XML. readXlsx first loads
 * the whole shared-string table and, for each cell format, what kind of number it shows.
 * SheetReader then follows the sheet's tokens, tracking the current row and column. It gathers
 * each cell's type, style, formula flag and value text, and turns them into a SheetCell when the
 * cell closes. Cells the rows do not want are never built, rows end as their elements close, and
 * anything inconsistent is refused as a damaged container.
 */
#include "quotes/sheet/XlsxReader.h"

#include "quotes/sheet/SheetRows.h"
#include "quotes/sheet/XlsxParts.h"
#include "quotes/sheet/ZipArchive.h"
#include "shared/AppError.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// Characters XML cannot hold are written as "_xHHHH_" in a workbook's texts.
QString withEscapesDecoded(QString text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    // Four hex digits between "_x" and "_" give one UTF-16 unit, so "A_x0041_" becomes "AA".
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : escape.globalMatch(text)) {
        // Text between matches is copied as it stands, so a "_x" not followed by four hex digits
        // and "_" stays as written.
        decoded += QStringView(text).sliced(from, match.capturedStart() - from);
        decoded += QChar(match.capturedView(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    // The rest after the last match is appended; with no match, from is 0 and the whole text comes
    // back.
    return decoded + text.sliced(from);
}

// The texts of <si> (shared strings) or <is> (an inline string): its <t> elements, less those of
// phonetic runs, appended to the text the caller keeps, so that a long one is not copied.
class TextCollector {
public:
    // Follows one token inside the string element.
    void follow(const QXmlStreamReader& xml, QString& into)
    {
        if (xml.isStartElement()) {
            // Phonetic mode holds until its </rPh>, so <t> elements inside a phonetic run are
            // never collected.
            m_inPhonetic = m_inPhonetic || xml.name() == u"rPh";
            m_inText = !m_inPhonetic && xml.name() == u"t";
        } else if (xml.isEndElement()) {
            // Any closing tag ends the text, so characters between </t> and the next <t> are not
            // collected.
            m_inText = false;
            if (xml.name() == u"rPh")
                m_inPhonetic = false;
        } else if (xml.isCharacters() && m_inText) {
            into += xml.text();
        }
    }
    // Ends the string element: `into` from `begin` is its text, its escapes decoded.
    void end(QString& into, qsizetype begin)
    {
        m_inText = m_inPhonetic = false;
        // Only the part appended for this string is searched and rewritten, so earlier strings in
        // a shared buffer are left alone.
        if (QStringView(into).sliced(begin).contains(QLatin1String("_x"))) {
            const QString decoded = withEscapesDecoded(into.sliced(begin));
            into.truncate(begin);
            into += decoded;
        }
    }

private:
    bool m_inText = false;
    bool m_inPhonetic = false;
};

// The workbook's shared strings in one text: a million short strings cost their characters and
// an offset each, not an allocation each.
class SharedStrings {
public:
    // Follows one token inside an <si> element.
    void follow(const QXmlStreamReader& xml) { m_collector.follow(xml, m_text); }
    void endString()
    {
        // Each string begins where the previous one ended: at the last recorded end, or at 0 for
        // the first.
        m_collector.end(m_text, m_ends.isEmpty() ? 0 : m_ends.last());
        // String i spans from end i-1 (or 0) to end i. For example, "ab", "" and "c" give ends 2,
        // 2 and 3, and at(1) is empty.
        m_ends.append(m_text.size());
    }
    qsizetype size() const { return m_ends.size(); }
    QString at(qsizetype index) const
    {
        // The index must be below size(); cell() checks this before calling.
        const qsizetype begin = index == 0 ? 0 : m_ends[index - 1];
        return m_text.sliced(begin, m_ends[index] - begin);
    }

private:
    TextCollector m_collector;
    QString m_text;
    QList<qsizetype> m_ends;
};

SharedStrings readSharedStrings(ZipArchive& zip, const QString& part)
{
    SharedStrings strings;
    if (part.isEmpty())
        return strings;
    bool inString = false;
    readXmlPart(zip, part, [&](const QXmlStreamReader& xml) {
        // Only tokens inside an <si> reach the collector, so anything else in the part is ignored.
        if (xml.isStartElement() && xml.name() == u"si") {
            inString = true;
        } else if (xml.isEndElement() && xml.name() == u"si") {
            strings.endString();
            inString = false;
        } else if (inString) {
            strings.follow(xml);
        }
    });
    return strings;
}

// What a number shown through a built-in format (by its id) or a format code is, when it is not a
// plain number: a date, a time, a percentage. Currency formats ("R$ #.##0,00") are plain numbers.
QString numberFormatKind(int id, const QString& code)
{
    // Built-in ids are checked first, since they need no format code from the styles part.
    if (id == 9 || id == 10)
        return QStringLiteral("uma porcentagem");
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || id == 34 || id == 35 || id == 36 || (id >= 50 && id <= 58))
        return QStringLiteral("uma data");
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47))
        return QStringLiteral("uma hora");
    if (id == 22)
        return QStringLiteral("uma data e hora");
    // Quoted texts, escaped characters and bracketed parts ([$R$-416], [Red]) show no value;
    // elapsed time ([h]) does.
    QString shown;
    // Keeps only the characters that show a value. For example, '#,##0.00 "m"' becomes "#,##0.00
    // ", and the quoted m is not taken for minutes.
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == u'"') {
            // i lands on the closing quote, and the loop's ++i steps past it; an unclosed quote
            // ends the scan.
            i = code.indexOf(u'"', i + 1);
            if (i < 0)
                break;
        } else if (code[i] == u'\\' || code[i] == u'_' || code[i] == u'*') {
            // The character after "\", "_" or "*" is a literal or padding character, not a format
            // letter, so it is skipped.
            ++i;
        } else if (code[i] == u'[') {
            const qsizetype close = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, close - i - 1).toLower();
            // A bracket of one repeated h, m or s is elapsed time and is kept: "[hh]" adds "hh",
            // while "[Red]" and "[$R$-416]" add nothing.
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size()
                && QStringLiteral("hms").contains(inside[0]))
                shown += inside;
            // An unclosed bracket ends the scan.
            if (close < 0)
                break;
            i = close;
        } else {
            shown += code[i].toLower();
        }
    }
    if (shown.contains(u'%'))
        return QStringLiteral("uma porcentagem");
    const bool time = shown.contains(u'h') || shown.contains(u's');
    // An "m" means minutes beside an hour or a second, and a month otherwise: "hh:mm" is a time,
    // and "mm/yyyy" is a date.
    const bool date = shown.contains(u'y') || shown.contains(u'd') || (shown.contains(u'm') && !time);
    if (date && time)
        return QStringLiteral("uma data e hora");
    if (date)
        return QStringLiteral("uma data");
    // An empty result means a plain number, currency formats included.
    return time ? QStringLiteral("uma hora") : QString();
}

// For each cell format (the "s" of a cell), what its numbers are when not plain numbers.
QStringList readNumberKinds(ZipArchive& zip, const QString& part)
{
    QStringList kinds;
    if (part.isEmpty())
        return kinds;
    QHash<int, QString> codes;
    bool inCellFormats = false;
    readXmlPart(zip, part, [&](const QXmlStreamReader& xml) {
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            // Custom codes are kept by id, so an xf that names one finds its code; a built-in id
            // has none and relies on the id checks.
            codes.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                         xml.attributes().value(QLatin1String("formatCode")).toString());
        } else if (xml.name() == u"cellXfs") {
            // Only xf elements inside cellXfs count, since a cell's s attribute indexes that list
            // and not cellStyleXfs.
            inCellFormats = xml.isStartElement();
        } else if (inCellFormats && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            // Formats are appended in order, so a list index equals a cell's s value.
            kinds.append(numberFormatKind(id, codes.value(id)));
        }
    });
    return kinds;
}

// "BC12" → column 55; the row part is read from the row element.
int columnOf(QStringView reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        // Columns count in base 26 with no zero digit: "BC" is 2×26+3 = 55.
        column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
        // Past the limit the result is 0, which the caller refuses; this also stops a long letter
        // run from overflowing.
        if (column > sheetColumnLimit)
            return 0;
    }
    return column;
}

// Follows the tokens of a worksheet, handing each cell to the rows.
class SheetReader {
public:
    SheetReader(ZipArchive& zip, const SharedStrings& sharedStrings, const QStringList& numberKinds, SheetRows& rows)
        : m_zip(zip), m_sharedStrings(sharedStrings), m_numberKinds(numberKinds), m_rows(rows)
    {
    }

    void follow(const QXmlStreamReader& xml)
    {
        if (xml.isStartElement())
            start(xml);
        else if (xml.isEndElement())
            end(xml);
        else if (xml.isCharacters() && m_inValue)
            m_value += xml.text();
        else if (m_inInlineString)
            m_inlineText.follow(xml, m_value);
    }

private:
    void start(const QXmlStreamReader& xml)
    {
        const QStringView name = xml.name();
        if (name == u"row") {
            const QStringView number = xml.attributes().value(QLatin1String("r"));
            // A row without r follows the one before it, so rows that omit it are numbered 1, 2, 3
            // and so on.
            m_row = number.isEmpty() ? m_row + 1 : number.toLongLong();
            // Columns restart on each row, so cells without r count from column 1.
            m_column = 0;
            if (m_row < 1)
                failDamaged();
        } else if (name == u"c") {
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            // A reference such as "C7" gives column 3 from its letters; without one, the cell
            // follows the one before it.
            m_column = reference.isEmpty() ? m_column + 1 : columnOf(reference);
            if (m_column < 1 || m_column > sheetColumnLimit)
                failDamaged();
            m_type = xml.attributes().value(QLatin1String("t")).toString();
            // A missing s reads as 0, which indexes the first cell format.
            m_style = xml.attributes().value(QLatin1String("s")).toInt();
            m_hasFormula = false;
            // Per-cell state is reset here, so no formula flag or value carries over from the
            // previous cell.
            m_value.clear();
        } else if (name == u"f") {
            m_hasFormula = true;
        } else if (name == u"v") {
            m_inValue = true;
        } else if (name == u"is") {
            m_inInlineString = true;
        } else if (m_inInlineString) {
            m_inlineText.follow(xml, m_value);
        }
    }

    void end(const QXmlStreamReader& xml)
    {
        const QStringView name = xml.name();
        if (name == u"v") {
            m_inValue = false;
        } else if (name == u"is") {
            m_inInlineString = false;
            // m_value holds only this cell's inline text, so it is decoded from 0.
            m_inlineText.end(m_value, 0);
        } else if (name == u"c") {
            // A cell is built only for a wanted column, which spares shared-string copies for the
            // others.
            if (m_rows.wants(m_column))
                m_rows.setCell(m_column, cell());
        } else if (name == u"row") {
            // The row is ended even when none of its cells was wanted, so the header search and
            // the row limit still see it.
            m_rows.endRow(m_row);
        } else if (m_inInlineString) {
            m_inlineText.follow(xml, m_value);
        }
    }

    SheetCell cell() const
    {
        // An empty value is a blank cell. If the cell had a formula, the result was never saved,
        // and that reason keeps SheetRows from dropping the cell.
        if (m_value.isEmpty())
            return {{}, std::nullopt, m_hasFormula ? QStringLiteral("uma fórmula sem resultado gravado") : QString()};
        if (m_type == u"b")
            return {m_value, std::nullopt, QStringLiteral("um valor lógico (VERDADEIRO ou FALSO)")};
        if (m_type == u"e")
            return {m_value, std::nullopt, QStringLiteral("um erro de fórmula")};
        if (m_type == u"d")
            return {m_value, std::nullopt, QStringLiteral("uma data")};
        // A shared string's value is its index into the table; an index that is not a number or is
        // out of range is damaged input.
        if (m_type == u"s") {
            bool ok = false;
            const qsizetype index = m_value.toLongLong(&ok);
            if (!ok || index < 0 || index >= m_sharedStrings.size())
                failDamaged();
            return {m_sharedStrings.at(index), std::nullopt, {}};
        }
        if (m_type == u"inlineStr")
            return {m_value, std::nullopt, {}};
        // Other types, such as "str" for a formula's text result, are kept as texts.
        if (!m_type.isEmpty() && m_type != u"n")
            return {withEscapesDecoded(m_value), std::nullopt, {}}; // formula texts
        bool ok = false;
        // "nan" and "inf" parse as doubles but are not finite, so they are refused.
        const double number = m_value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            failDamaged();
        // The number keeps its source text, and the style's kind (a date, a percentage and so on)
        // marks it as not a price. A style index past the list gives an empty kind, which is a
        // plain number.
        return {m_value, number, m_numberKinds.value(m_style)};
    }

    [[noreturn]] void failDamaged() const { m_zip.failDamaged(); }

    ZipArchive& m_zip;
    const SharedStrings& m_sharedStrings;
    const QStringList& m_numberKinds;
    SheetRows& m_rows;
    qint64 m_row = 0;
    int m_column = 0;
    QString m_type;
    int m_style = 0;
    bool m_hasFormula = false;
    QString m_value;
    bool m_inValue = false;
    bool m_inInlineString = false;
    TextCollector m_inlineText;
};

} // namespace

void readXlsx(const QString& path, SheetRows& rows)
{
    ZipArchive zip(path, sheetSizeLimit);
    const WorkbookParts parts = workbookParts(zip);
    // Shared strings and number kinds are read before the sheet, because its cells refer to them
    // by index.
    const SharedStrings sharedStrings = readSharedStrings(zip, parts.sharedStrings);
    const QStringList numberKinds = readNumberKinds(zip, parts.styles);
    SheetReader sheet(zip, sharedStrings, numberKinds, rows);
    readXmlPart(zip, parts.firstSheet, [&](const QXmlStreamReader& xml) { sheet.follow(xml); });
}
