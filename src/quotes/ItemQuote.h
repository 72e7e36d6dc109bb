#pragma once

#include <QString>
#include <optional>

class Table;

// How a proposal item's total and status follow from what the supplier typed. An absent value
// counts as 0.
namespace ItemQuote {

inline const QString quoted = QStringLiteral("COTOU");
inline const QString notQuoted = QStringLiteral("NÃO COTOU");

// QTD × `unitPrice`, unrounded. A product too large to hold is refused with the conversion error
// of `typed`, the unit price as the supplier typed it.
double totalPrice(const Table& items, double unitPrice, const QString& typed);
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
