/*
 * Test helper that keeps data files as lists of maps from field name to value. Writing places each
 * map's values at the schema's field indexes and frames the rows between the format's header and
 * footer. Reading parses the file's bytes and turns each row back into a map.
 */
#include "DataFiles.h"

#include "records/DataFileFormat.h"

#include <QFile>

namespace {

RowValues toValues(const RecordSchema& schema, const QVariantMap& row)
{
    RowValues values(schema.fieldCount());
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values[schema.fieldIndex(it.key())] = it.value();
    return values;
}

// Invalid values are skipped, so a field a row never set is absent from its map when read back.
QVariantMap toMap(const RecordSchema& schema, const RowValues& values)
{
    QVariantMap row;
    for (int i = 0; i < schema.fieldCount(); ++i) {
        if (values.at(i).isValid())
            row.insert(schema.field(i).name, values.at(i));
    }
    return row;
}

} // namespace

void writeDataFile(const QString& path, const RecordSchema& schema, const QList<QVariantMap>& rows)
{
    DataFileFormat::RowWriter writer(schema);
    QByteArray bytes = DataFileFormat::header(schema);
    for (const QVariantMap& row : rows)
        bytes += writer.write(toValues(schema, row));
    bytes += DataFileFormat::footer();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QList<QVariantMap> readDataFile(const QString& path, const RecordSchema& schema)
{
    QList<QVariantMap> rows;
    for (const DataFileFormat::Row& row : DataFileFormat::parse(fileBytes(path), schema, path))
        rows.append(toMap(schema, row.values));
    return rows;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file gives empty bytes rather than an error.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
