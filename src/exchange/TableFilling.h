#pragma once

#include "ExchangeContext.h"
#include "LineLayouts.h"

#include <optional>

// An exchange file read whole and checked, waiting to be put into its table.
struct CheckedFile {
    const LineLayout* layout = nullptr;
    QList<LineValues> lines;
};

// Shows the open dialog and reads the chosen file by `layout`; nullopt when the user cancels.
// A line that cannot be read is an error naming the file and the line.
std::optional<CheckedFile> chooseAndRead(ExchangeContext& context, const LineLayout& layout);
// Empties the three tables and saves the emptied state: each data file keeps one blank record.
void emptyTables(ExchangeContext& context);
void fill(Table& table, const CheckedFile& file);
// Empties the three tables, then fills the tender and proposal tables; each table is written
// once at the end, holding its blank record plus the new rows.
void replaceContents(ExchangeContext& context, const CheckedFile& tenders, const CheckedFile& items);
// Removes the rows with a blank tender number from the three tables, in memory only.
void sweepTables(ExchangeContext& context);
