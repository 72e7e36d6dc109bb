#include "quotes/sheet/CsvReader.h"

#include "quotes/sheet/SheetRows.h"
#include "shared/AppError.h"
#include "shared/TextLines.h"

#include <QFileInfo>

namespace {

// The separator the line uses most outside quotes; ";" on a tie.
QChar separatorOf(QStringView line)
{
    const QChar candidates[] = {u';', u',', u'\t'};
    qsizetype counts[std::size(candidates)] = {};
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        for (size_t i = 0; !quoted && i < std::size(candidates); ++i)
            counts[i] += c == candidates[i];
    }
    const auto most = std::max_element(std::begin(counts), std::end(counts));
    return candidates[most - std::begin(counts)];
}

class CsvRecords {
public:
    explicit CsvRecords(const QString& path) : m_path(path), m_lines(path, TextLineReader::EndOfFileByte::ReadOn) {}

    // The fields of the next record; false after the last.
    bool next(QStringList& fields)
    {
        std::optional<QString> line = m_lines.next();
        if (!line)
            return false;
        ++m_record;
        if (m_separator.isNull() && !line->isEmpty())
            m_separator = separatorOf(*line);
        split(*line, fields);
        return true;
    }
    qint64 record() const { return m_record; }
    QChar separator() const { return m_separator; }

private:
    // Reads the line through `at` only: writing through `[]` would copy it whole.
    void split(QString line, QStringList& fields)
    {
        fields.clear();
        QString field;
        bool quoted = false;
        for (qsizetype i = 0;; ++i) {
            if (i == line.size()) {
                if (!quoted)
                    break;
                line = continuation();
                field += u'\n';
                i = -1;
                continue;
            }
            const QChar c = line.at(i);
            if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"' && (quoted || field.isEmpty())) {
                quoted = !quoted;
            } else if (!quoted && c == m_separator) {
                if (fields.size() + 1 == sheetColumnLimit)
                    refuseWideRow(m_path, m_record);
                fields.append(std::exchange(field, {}));
            } else {
                field += c;
            }
        }
        fields.append(field);
    }

    // The next line of a quoted field that holds a line end.
    QString continuation()
    {
        std::optional<QString> line = m_lines.next();
        if (!line)
            throw AppError(QStringLiteral("Linha %1 da planilha %2: um texto entre aspas não foi fechado.")
                               .arg(m_record)
                               .arg(m_path));
        return *line;
    }

    QString m_path;
    TextLineReader m_lines;
    QChar m_separator;
    qint64 m_record = 0;
};

// How many fields the record holds up to its last one with anything in it.
qsizetype filledWidth(const QStringList& fields)
{
    qsizetype width = fields.size();
    while (width > 0 && fields[width - 1].trimmed().isEmpty())
        --width;
    return width;
}

// A record wider than the header would shift its cells under other headings: "12,50" unquoted in
// a file separated by commas is the cells "12" and "50".
void requireHeaderWidth(const CsvRecords& records, const QStringList& fields, qsizetype headerWidth,
                        const QString& path)
{
    if (headerWidth == 0 || filledWidth(fields) <= headerWidth)
        return;
    QString text =
        QStringLiteral("Linha %1 da planilha %2: tem mais colunas que o cabeçalho").arg(records.record()).arg(path);
    if (records.separator() == u',')
        text += QStringLiteral("; um preço com vírgula decimal (12,50) num arquivo separado por vírgulas precisa "
                               "estar entre aspas");
    throw AppError(text + u'.');
}

} // namespace

void readCsv(const QString& path, SheetRows& rows)
{
    if (QFileInfo(path).size() > sheetSizeLimit)
        throw AppError(QStringLiteral("A planilha %1 é grande demais: passa de %2 MiB.")
                           .arg(path)
                           .arg(sheetSizeLimit / (1024 * 1024)));
    CsvRecords records(path);
    QStringList fields;
    qsizetype headerWidth = 0;
    while (records.next(fields)) {
        requireHeaderWidth(records, fields, headerWidth, path);
        if (headerWidth == 0)
            headerWidth = filledWidth(fields);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (rows.wants(int(i) + 1))
                rows.setCell(int(i) + 1, {fields[i], std::nullopt, {}});
        }
        rows.endRow(records.record());
    }
}
