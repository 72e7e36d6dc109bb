#pragma once

#include "records/DataFileFormat.h"
#include "records/RecordSchema.h"

#include <string>
#include <vector>

namespace DataFileFormat {

// A row of a data file from its attributes as expat gives them: its values, and its line when the
// file holds exactly the line RowWriter writes for them.
class RowReader {
public:
    // What is wrong with the row; the file's reader tells it with the file and the line.
    struct Fault {
        QString detail;
    };

    explicit RowReader(const RecordSchema& schema);

    // `attributes` are name and value pairs ending with a null name; `line` holds the row's bytes
    // from RowWriter's indent before the element through the line end after it, or nothing when
    // the element does not stand so.
    Row read(const char* const* attributes, QByteArrayView line);

private:
    // The last text read in a field, kept for the next row that holds the same bytes there
    // (brands, units, the tender's number), so that they share one string.
    struct PreviousText {
        std::string utf8;
        QString text;
        bool whole = false; // not cut to the field's size
    };

    int fieldIndex(const char* name, int from) const;
    // `asWritten` turns false when RowWriter writes the value otherwise than `text`.
    QVariant convert(QByteArrayView text, int index, bool& asWritten);
    const PreviousText& readText(QByteArrayView utf8, int index);

    const RecordSchema& m_schema;
    QList<QByteArray> m_fieldNames; // in UTF-8, as expat gives names
    QList<QByteArray> m_attributeStarts;
    std::vector<PreviousText> m_previous;
};

} // namespace DataFileFormat
