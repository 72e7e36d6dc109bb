/*
 * Reads checked exchange files and puts them into the tables. chooseAndRead converts every line of
 * a file before returning. replaceContents empties all three tables, then fills tenders and items
 * inside one SaveBatch flushed at the end, which leaves the supplier table empty. sweepTables then
 * removes rows with a blank tender number, matching fields by their literal names.
 */
#include "TableFilling.h"

#include "AppError.h"
#include "BlankKeySweep.h"
#include "ExchangeFile.h"
#include "SaveBatch.h"
#include "Table.h"

namespace {

// Deletes every row, then saves the emptied table with one blank row.
void emptyAndSaveBlank(Table& table)
{
    table.first();
    while (!table.eof())
        table.deleteRow();
    table.first();
    table.edit();
    table.post();
    table.first();
}

void recreateEmpty(Table& table)
{
    table.close();
    table.createEmpty();
}

} // namespace

std::optional<CheckedFile> chooseAndRead(ExchangeContext& context, const LineLayout& layout)
{
    if (!context.desktop.runOpenDialog(context.openDialog))
        return std::nullopt;
    const QString path = context.openDialog.fileName;
    context.showPath(path);
    CheckedFile file{&layout, {}};
    // The whole file is read first, so a bad line is found before any table changes.
    const QStringList lines = ExchangeFile::readLines(path);
    file.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        try {
            file.lines.append(LineLayouts::read(layout, lines[i]));
        } catch (const AppError& error) {
            // Lines are counted from 1 for the user, so index 2 is reported as "linha 3".
            throw AppError(QStringLiteral("%1\nArquivo %2, linha %3").arg(error.text(), path).arg(i + 1));
        }
    }
    return file;
}

void emptyTables(ExchangeContext& context)
{
    emptyAndSaveBlank(context.tenders);
    emptyAndSaveBlank(context.items);
    emptyAndSaveBlank(context.suppliers);
    recreateEmpty(context.suppliers);
    recreateEmpty(context.tenders);
    recreateEmpty(context.items);
}

void fill(Table& table, const CheckedFile& file)
{
    for (const LineValues& line : file.lines)
        LineLayouts::append(*file.layout, line, table);
}

void replaceContents(ExchangeContext& context, const CheckedFile& tenders, const CheckedFile& items)
{
    // The batch spans all three tables from before the first deletion until the final flush.
    SaveBatch batch({&context.tenders, &context.items, &context.suppliers});
    emptyTables(context);
    fill(context.tenders, tenders);
    fill(context.items, items);
    batch.flush();
}

void sweepTables(ExchangeContext& context)
{
    sweepBlankKeys(context.suppliers, u"Num_pregao");
    sweepBlankKeys(context.tenders, u"NUM_PREGAO");
    sweepBlankKeys(context.items, u"NUM_PREGAO");
}
