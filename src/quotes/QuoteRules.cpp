/*
 * Holds the checks shared by the price routes: validity of a unit price, the quantity-times-price
 * total, and the status from both.
 */
#include "quotes/QuoteRules.h"

#include "shared/AppError.h"
#include "shared/Desktop.h"
#include "shared/Formats.h"

#include <cmath>

namespace QuoteRules {

void checkUnitPrice(PriceRoute route, double unitPrice, const QString& written)
{
    if (!std::isfinite(unitPrice))
        throw AppError(route == PriceRoute::Typed ? Formats::invalidFloatText(written)
                                                  : QStringLiteral("'%1' não é um preço.").arg(written));
    if (route != PriceRoute::Typed && unitPrice < 0)
        throw AppError(QStringLiteral("'%1' é negativo: um preço não pode ser negativo.").arg(written));
}

double total(double quantity, double unitPrice, const QString& written)
{
    const double product = quantity * unitPrice;
    // An overflow to infinity, or a NaN, is refused rather than stored: 1e200 × 1e200 is infinite.
    if (!std::isfinite(product))
        throw AppError(withFollowingLine(Formats::invalidFloatText(written),
                                         QStringLiteral("O Preço Total (Quantidade × Preço Unitário) seria grande "
                                                        "demais para ser guardado.")));
    return product;
}

QString status(double unitPrice, double total)
{
    // A negative typed price still counts as "COTOU".
    return unitPrice == 0 && total == 0 ? notQuoted : quoted;
}

} // namespace QuoteRules
