/*
 * Puts rows into a table's data file and reads them back, always through the file at path(schema).
 * writeDataFile converts each field-name map with toValues and writes XmlDataFile's header, rows
 * and footer. open returns a Table on that file whose after-post hook saves it. fileRows parses
 * the file again and turns each row back into a map with toMap, and fileBytes returns the raw
 * bytes.
 */
#include "TableFixture.h"

#include "XmlDataFile.h"

#include <QFile>

namespace {

RowValues toValues(const RecordSchema& schema, const QVariantMap& row)
{
    // One slot per schema field; a field missing from the map keeps an invalid QVariant, so a map
    // of two keys yields a row whose other fields are null.
    RowValues values(schema.fieldCount());
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values[schema.fieldIndex(it.key())] = it.value();
    return values;
}

QVariantMap toMap(const RecordSchema& schema, const RowValues& values)
{
    QVariantMap row;
    for (int i = 0; i < schema.fieldCount(); ++i) {
        // Only valid values become keys, spelled as the schema names them, so a field left null in
        // the file is absent from the map rather than present and empty.
        if (values.at(i).isValid())
            row.insert(schema.field(i).name, values.at(i));
    }
    return row;
}

} // namespace

QString TableFixture::writeDataFile(const RecordSchema& schema, const QList<QVariantMap>& rows) const
{
    XmlDataFile::RowWriter writer(schema);
    QByteArray bytes = XmlDataFile::header(schema);
    for (const QVariantMap& row : rows)
        bytes += writer.write(toValues(schema, row));
    bytes += XmlDataFile::footer();
    QFile file(path(schema));
    // A short write fails just like a failed open, and either one stops the whole test run.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

std::unique_ptr<Table> TableFixture::open(const RecordSchema& schema, const QString& name) const
{
    auto table = std::make_unique<Table>(schema, name);
    table->setDataFile(path(schema));
    // Saving after every post makes each posted change reach the file; the tests that read
    // fileBytes or fileRows depend on this.
    table->setAfterPost([](Table& posted) { posted.save(); });
    table->open();
    return table;
}

QList<QVariantMap> TableFixture::fileRows(const RecordSchema& schema) const
{
    QList<QVariantMap> rows;
    for (const RowValues& values : XmlDataFile::parse(fileBytes(schema), schema, path(schema)))
        rows.append(toMap(schema, values));
    return rows;
}

QByteArray TableFixture::fileBytes(const RecordSchema& schema) const
{
    QFile file(path(schema));
    // A missing or unreadable file yields an empty array, not an error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList columnTexts(Table& table, const QString& field)
{
    QStringList texts;
    // Leaves the table at its end. These moves also end any pending edit (see movesEndAPendingEdit
    // in the table tests), so calling this mid-edit posts or drops it.
    for (table.first(); !table.eof(); table.next())
        texts.append(table.text(field));
    return texts;
}
