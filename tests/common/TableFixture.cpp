/*
 * Each helper maps a schema to its data file in the temporary folder and hands that path to the
 * shared data-file functions; open also saves after every post, so the file follows each change.
 */
#include "TableFixture.h"

#include "DataFiles.h"

QString TableFixture::writeDataFile(const RecordSchema& schema, const QList<QVariantMap>& rows) const
{
    ::writeDataFile(path(schema), schema, rows);
    return path(schema);
}

std::unique_ptr<Table> TableFixture::open(const RecordSchema& schema, const QString& name) const
{
    auto table = std::make_unique<Table>(schema, name);
    table->setDataFile(path(schema));
    table->setAfterPost([](Table& posted) { posted.save(); });
    table->open();
    return table;
}

QList<QVariantMap> TableFixture::fileRows(const RecordSchema& schema) const
{
    return readDataFile(path(schema), schema);
}

QByteArray TableFixture::fileBytes(const RecordSchema& schema) const
{
    return ::fileBytes(path(schema));
}

QStringList columnTexts(Table& table, const QString& field)
{
    QStringList texts;
    for (table.first(); !table.eof(); table.next())
        texts.append(table.text(field));
    return texts;
}
