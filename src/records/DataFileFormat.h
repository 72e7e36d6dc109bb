#pragma once

#include "records/RecordSchema.h"
#include "records/RowValues.h"

#include <QByteArray>
#include <vector>

// The layout of a data file: the table's fields, then one <row> element per row with one
// attribute per field that has a value.
namespace DataFileFormat {

// A row of a data file: its values and, when the file holds exactly the line RowWriter writes for
// them, that line, so that a row nobody changes is never written again.
struct Row {
    RowValues values;
    QByteArray line; // empty when not known
};

// The rows of a data file, whatever its layout; a fault names the file and its line.
QList<Row> parse(const QByteArray& bytes, const RecordSchema& schema, const QString& fileName);

// How a field's kind is declared in the file: "text", "float", "date", "autonumber".
QString kindName(FieldKind kind);

// XML cannot hold control characters other than tab and line ends: they become "?".
QString storableText(QString text);

QByteArray header(const RecordSchema& schema);
// What comes before each field's value in a row's line: ' name="'.
QList<QByteArray> attributeStarts(const RecordSchema& schema);
QByteArray footer();

// Writes rows one at a time, so that an unchanged row's bytes can be kept and reused.
class RowWriter {
public:
    explicit RowWriter(const RecordSchema& schema);
    QByteArray write(const RowValues& row);
    // A text XML cannot hold (a control character, a lone surrogate) makes every later write unusable.
    bool hasError() const { return m_error; }

private:
    // Where `size` more bytes of the row go.
    char* room(qsizetype size);
    void append(QByteArrayView bytes);
    void appendText(QStringView text);

    const RecordSchema& m_schema;
    QList<QByteArray> m_attributeStarts; // ' name="' of each field
    std::vector<char> m_buffer;          // the row being written, in its first m_used bytes
    qsizetype m_used = 0;
    bool m_error = false;
};

} // namespace DataFileFormat
