#pragma once

#include "quotes/ItemQuote.h"

#include <QList>

class Table;

// A column of brands or prices copied from a spreadsheet, pasted into the price grid from one
// item down. The text holds one line per item (CR LF or LF; a line end after the last line adds
// none) and tab-separated cells; the first cell of each line goes to the field pasted into. Pasted
// into MARCA, a second cell goes to PR_UNITA, so that a brand and price block copied side by side
// lands side by side. Prices are read as spreadsheets write them; brands become capitals; an
// empty cell leaves its field as it is.
namespace PastedColumn {

// The change of each item the text reaches, line by line down `rows` (the table rows of the item
// pasted into and of those below it). Refused as a whole, naming the line and its item, when a
// cell is not a price; refused when there are more lines than rows or the field is neither MARCA
// nor PR_UNITA.
QList<ItemQuote::Change> changes(const Table& items, const QString& text, const QList<int>& rows, QStringView field);

} // namespace PastedColumn
