#pragma once

#include <QString>
#include <optional>

// Money as the documents a supplier hands in state it: a whole number of centavos. An item's
// total in money is its PR_TOTAL rounded once to centavos; the proposal's global value is the sum
// of those rounded totals, so that the lines of every document add up to it.

// `value` reais rounded to centavos, half away from zero, as it reads to 15 significant digits:
// 0,125 is 13 centavos, and 1,005 is 101 even though its nearest double lies just below it. An
// amount of a trillion reais or more is refused.
qint64 roundedCentavos(double value);
// The same, or nothing for an amount that cannot be rounded so.
std::optional<qint64> centavosIfHeld(double value);
// "1.234,56", with the thousands separator in use.
QString centavosText(qint64 centavos);
// A unit price as a document states it: "1.234,50", centavos always, and the third and fourth
// decimals a price can hold only when it has them ("0,0125").
QString unitPriceText(double price);
// "R$ 1.234,56".
QString reaisText(qint64 centavos);
