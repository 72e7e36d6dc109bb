/*
 * Keeps an item's total and status in step with its quantity and prices while it is being edited;
 * a total too large to hold is refused by throwing.
 */
#include "ItemQuote.h"

#include "AppError.h"
#include "Desktop.h"
#include "Formats.h"
#include "Table.h"

#include <cmath>

namespace ItemQuote {

void recomputeTotal(Table& items)
{
    // Only the Edit state recomputes; in any other state the stored total is left as it is.
    if (items.state() != TableState::Edit)
        return;
    const double total = items.floatValue(u"QTD") * items.floatValue(u"PR_UNITA");
    // An overflowing product such as 1e200 × 1e200 becomes infinite, and a NaN is caught too, so
    // neither is ever stored.
    if (!std::isfinite(total))
        throw AppError(withFollowingLine(Formats::invalidFloatText(items.text(u"PR_UNITA")),
                                         QStringLiteral("O Preço Total (Quantidade × Preço Unitário) seria grande "
                                                        "demais para ser guardado.")));
    items.setFloat(u"PR_TOTAL", total);
}

void deriveStatus(Table& items)
{
    if (!items.isEditing())
        return;
    const bool nothingQuoted = items.floatValue(u"PR_UNITA") == 0 && items.floatValue(u"PR_TOTAL") == 0;
    items.setText(u"STATUS", nothingQuoted ? notQuoted : quoted);
}

} // namespace ItemQuote
