#pragma once

#include <QString>

class Table;

// What the supplier typed into a cell of the price grid, written to its item as the proposal
// editor writes its brand and unit price: a price typed as shown ("1.234,5000") or without
// thousands separators, refused with the editor's conversion error before the item is touched;
// a brand in capitals; the total and status derived by the quoting rule; the item posted, which
// saves it. A blank price clears it, as in the editor.
namespace TypedCell {

void write(Table& items, int row, int field, const QString& typed);

} // namespace TypedCell
