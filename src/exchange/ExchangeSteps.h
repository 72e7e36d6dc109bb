#pragma once

// The steps the import, the re-import and the return files share: checking the tables are open,
// choosing and reading an exchange file, replacing the tables' contents all or nothing, and telling
// the user when an operation ended with nothing changed.

#include "exchange/ExchangeContext.h"
#include "exchange/LineLayouts.h"

#include <optional>

// An exchange file read whole and checked, waiting to be put into its table.
struct CheckedFile {
    const LineLayout* layout = nullptr;
    QList<LineValues> lines;
};

// What replaces the contents of the tables; the supplier records only on a re-import.
struct NewContents {
    const CheckedFile& tenders;
    const CheckedFile& items;
    const CheckedFile* suppliers = nullptr;
};

// Every exchange operation checks first that the three tables are open: a data file that could
// not be read at start-up is named, with what the user can do about it.
void requireOpenTables(const ExchangeContext& context);
// Shows the open dialog and reads the chosen file by `layout`; nullopt when the user cancels.
// A line that cannot be read is an error naming the file and the line.
std::optional<CheckedFile> chooseAndRead(ExchangeContext& context, const LineLayout& layout);
// Empties the three tables and fills them, all or nothing: each data file ends up holding one
// blank record plus the new rows, or, after any error, exactly what it held before.
void replaceContents(ExchangeContext& context, const NewContents& contents);
// Runs the steps that follow a success message. When they end the operation early everything
// is as it was, and the user is told so: in the error's last line, or in a message of its own
// after a cancelled dialog. False when they ended early.
bool unlessRolledBack(Desktop& desktop, const std::function<bool()>& steps);
// Removes the rows with a blank tender number, in memory only.
void sweepTables(ExchangeContext& context);
