#include "FuzzEntries.h"
#include "FuzzSupport.h"

#include "records/DataFile.h"
#include "records/DataFileFormat.h"
#include "records/Schemas.h"
#include "records/Table.h"
#include "shared/AppError.h"

using FuzzSupport::fault;

namespace {

const char* const target = "datafile";

// The bytes name the table in their <table> element; bytes naming none are read as a tender file,
// to be refused there.
const RecordSchema& schemaNamedIn(QByteArrayView bytes)
{
    for (const RecordSchema* schema : {&Schemas::tender(), &Schemas::proposalItem(), &Schemas::supplier()}) {
        if (QByteArrayView(bytes).indexOf(QByteArray("\"" + schema->tableName().toUtf8() + "\"")) >= 0)
            return *schema;
    }
    return Schemas::tender();
}

// A new data file holding `rows`, written by the program's own save.
QString savedCopy(const RecordSchema& schema, const QList<RowValues>& rows, const QString& name)
{
    const QString path = FuzzSupport::scratchPath(name);
    FuzzSupport::writeBytes(path, DataFileFormat::header(schema) + DataFileFormat::footer());
    DataFile file(schema);
    file.setPath(path);
    try {
        file.save(PendingChanges{{}, {}, rows});
    } catch (const AppError& error) {
        fault(target, QStringLiteral("rows that were read cannot be saved: %1").arg(error.text()));
    }
    return path;
}

QList<RowValues> reread(const RecordSchema& schema, const QString& path)
{
    DataFile file(schema);
    file.setPath(path);
    try {
        return file.read();
    } catch (const AppError& error) {
        fault(target, QStringLiteral("a saved file cannot be read: %1").arg(error.text()));
    }
}

// `how` tells how the second rows were had, e.g. "after the save".
void requireSameRows(const QList<RowValues>& read, const QList<RowValues>& reread, const char* how)
{
    if (read.size() != reread.size())
        fault(target,
              QStringLiteral("%1 rows read, %2 %3").arg(read.size()).arg(reread.size()).arg(QLatin1StringView(how)));
    for (qsizetype row = 0; row < read.size(); ++row) {
        for (qsizetype field = 0; field < read[row].size(); ++field) {
            if (!FuzzSupport::sameValue(read[row][field], reread[row][field]))
                fault(target, QStringLiteral("row %1, field %2: '%3' became '%4'")
                                  .arg(row)
                                  .arg(field)
                                  .arg(read[row][field].toString(), reread[row][field].toString()));
        }
    }
}

// Both tables show the same texts in every field of every row.
void requireSameTable(const RecordSchema& schema, const QString& first, const QString& second)
{
    Table a(schema, QStringLiteral("a"));
    Table b(schema, QStringLiteral("b"));
    a.setDataFile(first);
    b.setDataFile(second);
    try {
        a.open();
        b.open();
    } catch (const AppError& error) {
        fault(target, QStringLiteral("a table cannot open a file its data file read: %1").arg(error.text()));
    }
    if (a.recordCount() != b.recordCount())
        fault(target, QStringLiteral("tables of %1 and %2 rows").arg(a.recordCount()).arg(b.recordCount()));
    for (int row = 0; row < a.recordCount(); ++row) {
        a.moveTo(row);
        b.moveTo(row);
        for (const FieldDef& field : schema.fields()) {
            if (a.text(field.name) != b.text(field.name))
                fault(target, QStringLiteral("table row %1, %2: '%3' became '%4'")
                                  .arg(row)
                                  .arg(field.name, a.text(field.name), b.text(field.name)));
        }
    }
}

// Every line a row keeps is the one the row writer writes for its values: a save writes it again
// as it is, and finds a changed row by it.
void requireKeptLinesAsWritten(const RecordSchema& schema, QByteArrayView bytes)
{
    QList<DataFileFormat::Row> rows;
    try {
        rows = DataFileFormat::parse(bytes.toByteArray(), schema, QStringLiteral("f"));
    } catch (const AppError&) {
        return;
    }
    DataFileFormat::RowWriter writer(schema);
    for (const DataFileFormat::Row& row : rows) {
        if (!row.line.isEmpty() && row.line != writer.write(row.values))
            fault(target, QStringLiteral("a kept line is not the row writer's: %1").arg(QString::fromUtf8(row.line)));
    }
}

} // namespace

namespace FuzzEntries {

void dataFile(QByteArrayView bytes)
{
    FuzzSupport::prepare();
    const RecordSchema& schema = schemaNamedIn(bytes);
    requireKeptLinesAsWritten(schema, bytes);
    const QString original = FuzzSupport::scratchPath(QStringLiteral("original.xml"));
    FuzzSupport::writeBytes(original, bytes);
    DataFile file(schema);
    file.setPath(original);
    QList<RowValues> rows;
    try {
        rows = file.read();
    } catch (const AppError&) {
        return; // refused, as the program refuses a damaged file
    }
    const QString saved = savedCopy(schema, rows, QStringLiteral("saved.xml"));
    requireSameRows(rows, reread(schema, saved), "after the save");
    requireSameTable(schema, original, saved);
    const QString savedAgain = savedCopy(schema, reread(schema, saved), QStringLiteral("saved-again.xml"));
    if (FuzzSupport::readBytes(saved) != FuzzSupport::readBytes(savedAgain))
        fault(target, QStringLiteral("the same rows saved twice give different bytes"));
}

} // namespace FuzzEntries
