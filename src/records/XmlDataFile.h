#pragma once

#include "RecordSchema.h"
#include "RowValues.h"

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamWriter>

// The layout of a data file: the table's fields, then one <row> element per row with one
// attribute per field that has a value.
namespace XmlDataFile {

// The rows of a data file; any fault names the file (and the line, for XML faults).
QList<RowValues> parse(const QByteArray& bytes, const RecordSchema& schema, const QString& fileName);

// XML cannot hold control characters other than tab and line ends: they become "?".
QString storableText(QString text);

QByteArray header(const RecordSchema& schema);
QByteArray footer();

// Writes rows one at a time, so that an unchanged row's bytes can be kept and reused.
class RowWriter {
public:
    explicit RowWriter(const RecordSchema& schema);
    QByteArray write(const RowValues& row);
    // A text the XML encoding cannot hold makes every later write unusable.
    bool hasError() const { return m_writer.hasError(); }

private:
    const RecordSchema& m_schema;
    QBuffer m_buffer;
    QXmlStreamWriter m_writer;
};

} // namespace XmlDataFile
