/*
 * Keeps an item row's derived values in step. apply stores the changed brand or unit price,
 * recomputes the total from quantity and price, then derives the status from price and total.
 */
#include "quotes/ItemQuote.h"

#include "records/FieldNames.h"
#include "records/Table.h"

namespace ItemQuote {

void checkUnitPrice(const Table& items, QuoteRules::PriceRoute route, double unitPrice, const QString& written)
{
    QuoteRules::checkUnitPrice(route, unitPrice, written);
    // The total is computed with the row's quantity and this price, and the result is discarded;
    // nothing is stored here.
    QuoteRules::total(items.floatValue(Field::quantity), unitPrice, written);
}

void recomputeTotal(Table& items)
{
    // Only a row in Edit state gets a new total; in any other state the row keeps its stored
    // total.
    if (items.state() == TableState::Edit)
        items.setFloat(Field::totalPrice,
                       QuoteRules::total(items.floatValue(Field::quantity), items.floatValue(Field::unitPrice),
                                         items.text(Field::unitPrice)));
}

void deriveStatus(Table& items)
{
    if (!items.isEditing())
        return;
    items.setText(Field::status,
                  QuoteRules::status(items.floatValue(Field::unitPrice), items.floatValue(Field::totalPrice)));
}

void apply(Table& items, const Change& change)
{
    if (change.brand)
        items.setText(Field::brand, *change.brand);
    if (change.unitPrice)
        items.setFloat(Field::unitPrice, *change.unitPrice);
    // The total is recomputed before the status because the status reads it.
    recomputeTotal(items);
    deriveStatus(items);
}

} // namespace ItemQuote
