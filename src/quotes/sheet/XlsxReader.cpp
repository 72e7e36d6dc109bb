#include "XlsxReader.h"

#include "AppError.h"
#include "SheetTable.h"
#include "XlsxParts.h"
#include "ZipArchive.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

namespace {

constexpr int columnLimit = 16384;
constexpr qint64 rowLimit = 1048576;

// Characters XML cannot hold are written as "_xHHHH_" in a workbook's texts.
QString withEscapesDecoded(QString text)
{
    if (!text.contains(QStringLiteral("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString decoded;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : escape.globalMatch(text)) {
        decoded += QStringView(text).sliced(from, match.capturedStart() - from);
        decoded += QChar(match.capturedView(1).toUShort(nullptr, 16));
        from = match.capturedEnd();
    }
    return decoded + text.sliced(from);
}

// The texts of <si> (shared strings) or <is> (an inline string): its <t> elements, less those of
// phonetic runs.
class TextCollector {
public:
    // Follows one token inside the string element.
    void follow(const QXmlStreamReader& xml)
    {
        if (xml.isStartElement()) {
            m_inPhonetic = m_inPhonetic || xml.name() == u"rPh";
            m_inText = !m_inPhonetic && xml.name() == u"t";
        } else if (xml.isEndElement()) {
            m_inText = false;
            if (xml.name() == u"rPh")
                m_inPhonetic = false;
        } else if (xml.isCharacters() && m_inText) {
            m_text += xml.text();
        }
    }
    QString take()
    {
        m_inText = m_inPhonetic = false;
        return withEscapesDecoded(std::exchange(m_text, {}));
    }

private:
    QString m_text;
    bool m_inText = false;
    bool m_inPhonetic = false;
};

QStringList readSharedStrings(ZipArchive& zip, const QString& part)
{
    QStringList strings;
    if (part.isEmpty())
        return strings;
    TextCollector text;
    bool inString = false;
    readXmlPart(zip, part, [&](const QXmlStreamReader& xml) {
        if (xml.isStartElement() && xml.name() == u"si") {
            inString = true;
        } else if (xml.isEndElement() && xml.name() == u"si") {
            strings.append(text.take());
            inString = false;
        } else if (inString) {
            text.follow(xml);
        }
    });
    return strings;
}

// "BC12" → column 55; the row part is read from the row element.
int columnOf(QStringView reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.toUpper().unicode() - u'A' + 1);
        if (column > columnLimit)
            return 0;
    }
    return column;
}

// Follows the tokens of a worksheet, handing each cell to the table.
class SheetReader {
public:
    SheetReader(ZipArchive& zip, const QStringList& sharedStrings, SheetTable& table)
        : m_zip(zip), m_sharedStrings(sharedStrings), m_table(table)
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
            m_inlineText.follow(xml);
    }

private:
    void start(const QXmlStreamReader& xml)
    {
        const QStringView name = xml.name();
        if (name == u"row") {
            const QStringView number = xml.attributes().value(QLatin1String("r"));
            m_row = number.isEmpty() ? m_row + 1 : number.toLongLong();
            m_column = 0;
            if (m_row < 1 || m_row > rowLimit)
                failDamaged();
        } else if (name == u"c") {
            const QStringView reference = xml.attributes().value(QLatin1String("r"));
            m_column = reference.isEmpty() ? m_column + 1 : columnOf(reference);
            if (m_column < 1 || m_column > columnLimit)
                failDamaged();
            m_type = xml.attributes().value(QLatin1String("t")).toString();
            m_value.clear();
        } else if (name == u"v") {
            m_inValue = true;
        } else if (name == u"is") {
            m_inInlineString = true;
        } else if (m_inInlineString) {
            m_inlineText.follow(xml);
        }
    }

    void end(const QXmlStreamReader& xml)
    {
        const QStringView name = xml.name();
        if (name == u"v") {
            m_inValue = false;
        } else if (name == u"is") {
            m_inInlineString = false;
            m_value = m_inlineText.take();
        } else if (name == u"c") {
            m_table.setCell(m_column, cell());
        } else if (name == u"row") {
            m_table.endRow(m_row);
        } else if (m_inInlineString) {
            m_inlineText.follow(xml);
        }
    }

    SheetCell cell() const
    {
        if (m_value.isEmpty())
            return {};
        if (m_type == u"s") {
            bool ok = false;
            const qsizetype index = m_value.toLongLong(&ok);
            if (!ok || index < 0 || index >= m_sharedStrings.size())
                failDamaged();
            return {m_sharedStrings[index], std::nullopt};
        }
        if (m_type == u"inlineStr")
            return {m_value, std::nullopt};
        if (!m_type.isEmpty() && m_type != u"n")
            return {withEscapesDecoded(m_value), std::nullopt}; // formula texts, booleans, errors, dates
        bool ok = false;
        const double number = m_value.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(number))
            failDamaged();
        return {m_value, number};
    }

    [[noreturn]] void failDamaged() const { m_zip.failDamaged(); }

    ZipArchive& m_zip;
    const QStringList& m_sharedStrings;
    SheetTable& m_table;
    qint64 m_row = 0;
    int m_column = 0;
    QString m_type;
    QString m_value;
    bool m_inValue = false;
    bool m_inInlineString = false;
    TextCollector m_inlineText;
};

} // namespace

void readXlsx(const QString& path, SheetTable& table)
{
    ZipArchive zip(path, sheetSizeLimit);
    const WorkbookParts parts = workbookParts(zip);
    const QStringList sharedStrings = readSharedStrings(zip, parts.sharedStrings);
    SheetReader sheet(zip, sharedStrings, table);
    readXmlPart(zip, parts.firstSheet, [&](const QXmlStreamReader& xml) { sheet.follow(xml); });
}
