#pragma once

#include "quotes/QuoteRules.h"

#include <QString>
#include <optional>

class Table;

// The quoting rules applied to the current proposal item. An absent value counts as 0.
namespace ItemQuote {

// Refuses a unit price for the current item that `route` does not allow or whose total could not
// be held; `written` is the price as the user wrote it.
void checkUnitPrice(const Table& items, QuoteRules::PriceRoute route, double unitPrice, const QString& written);
// PR_TOTAL := QTD × PR_UNITA while the item is being edited (not inserted).
void recomputeTotal(Table& items);
// STATUS := "NÃO COTOU" when unit price and total are both 0, otherwise "COTOU"; only while the
// item is being edited or inserted.
void deriveStatus(Table& items);

// What a paste or a price sheet quotes for one item; an absent value leaves its field as it is.
struct Change {
    int row = -1; // in table order
    std::optional<QString> brand;
    std::optional<double> unitPrice;
};
// Sets the change's brand and unit price on the current item, which is being edited, then its
// total and status as the editor derives them.
void apply(Table& items, const Change& change);

} // namespace ItemQuote
