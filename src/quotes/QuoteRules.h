#pragma once

#include <QString>

// The rules that quote a proposal item, as pure functions: the one check of a unit price, its
// total and the item's status. Every route a price takes (the editor, a grid cell, a paste, a
// price sheet) goes through them.
namespace QuoteRules {

inline const QString quoted = QStringLiteral("COTOU");
inline const QString notQuoted = QStringLiteral("NÃO COTOU");

// Where a unit price comes from.
enum class PriceRoute {
    Typed,  // into the editor or a price grid cell: read as the field reads any number, a negative
            // price included
    Pasted, // from a spreadsheet into the price grid
    Sheet,  // from a price sheet's cell
};

// Refuses a unit price `route` does not allow: one that is not a finite number and, pasted or read
// from a sheet, a negative one, which no supplier means to offer. `written` is the price as the
// user wrote it, named in the message.
void checkUnitPrice(PriceRoute route, double unitPrice, const QString& written);
// `quantity` × `unitPrice`, unrounded. A product too large to hold is refused with the conversion
// error of `written`.
double total(double quantity, double unitPrice, const QString& written);
// "NÃO COTOU" when unit price and total are both 0, otherwise "COTOU".
QString status(double unitPrice, double total);

} // namespace QuoteRules
