#pragma once

#include "quotes/ItemQuote.h"

#include <QList>
#include <functional>

class Table;

// Changes many proposal items as one step that is saved once: a paste, a price sheet, an undo.
namespace QuoteBatch {

// For each of `rows` (in table order): makes it current, puts it into editing, runs `change`
// with the row's place in `rows`, and posts it; then the cursor goes back to its row and the
// data file is written once. All or nothing: an error puts every row back, writes nothing and
// reaches the caller.
void apply(Table& items, const QList<int>& rows, const std::function<void(Table&, qsizetype)>& change);
// The same for changes that each name their row.
void apply(Table& items, const QList<ItemQuote::Change>& changes);

} // namespace QuoteBatch
