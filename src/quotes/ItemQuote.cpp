#include "ItemQuote.h"

#include "AppError.h"
#include "Desktop.h"
#include "FieldNames.h"
#include "Formats.h"
#include "Table.h"

#include <cmath>

namespace ItemQuote {

double totalPrice(const Table& items, double unitPrice, const QString& typed)
{
    const double total = items.floatValue(Field::quantity) * unitPrice;
    if (!std::isfinite(total))
        throw AppError(withFollowingLine(Formats::invalidFloatText(typed),
                                         QStringLiteral("O Preço Total (Quantidade × Preço Unitário) seria grande "
                                                        "demais para ser guardado.")));
    return total;
}

void recomputeTotal(Table& items)
{
    if (items.state() == TableState::Edit)
        items.setFloat(Field::totalPrice,
                       totalPrice(items, items.floatValue(Field::unitPrice), items.text(Field::unitPrice)));
}

void deriveStatus(Table& items)
{
    if (!items.isEditing())
        return;
    const bool nothingQuoted = items.floatValue(Field::unitPrice) == 0 && items.floatValue(Field::totalPrice) == 0;
    items.setText(Field::status, nothingQuoted ? notQuoted : quoted);
}

void apply(Table& items, const Change& change)
{
    if (change.brand)
        items.setText(Field::brand, *change.brand);
    if (change.unitPrice)
        items.setFloat(Field::unitPrice, *change.unitPrice);
    recomputeTotal(items);
    deriveStatus(items);
}

} // namespace ItemQuote
