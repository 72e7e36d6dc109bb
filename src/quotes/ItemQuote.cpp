#include "ItemQuote.h"

#include "AppError.h"
#include "Desktop.h"
#include "Formats.h"
#include "Table.h"

#include <cmath>

namespace ItemQuote {

double totalPrice(const Table& items, double unitPrice, const QString& typed)
{
    const double total = items.floatValue(u"QTD") * unitPrice;
    if (!std::isfinite(total))
        throw AppError(withFollowingLine(Formats::invalidFloatText(typed),
                                         QStringLiteral("O Preço Total (Quantidade × Preço Unitário) seria grande "
                                                        "demais para ser guardado.")));
    return total;
}

void recomputeTotal(Table& items)
{
    if (items.state() == TableState::Edit)
        items.setFloat(u"PR_TOTAL", totalPrice(items, items.floatValue(u"PR_UNITA"), items.text(u"PR_UNITA")));
}

void deriveStatus(Table& items)
{
    if (!items.isEditing())
        return;
    const bool nothingQuoted = items.floatValue(u"PR_UNITA") == 0 && items.floatValue(u"PR_TOTAL") == 0;
    items.setText(u"STATUS", nothingQuoted ? notQuoted : quoted);
}

void apply(Table& items, const Change& change)
{
    if (change.brand)
        items.setText(u"MARCA", *change.brand);
    if (change.unitPrice)
        items.setFloat(u"PR_UNITA", *change.unitPrice);
    recomputeTotal(items);
    deriveStatus(items);
}

} // namespace ItemQuote
