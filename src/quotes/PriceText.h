#pragma once

#include "quotes/QuoteRules.h"

#include <QString>

// Prices as a spreadsheet program copies or saves them, typed by Brazilian users: "1.234,56",
// "1234,56", "R$ 12,50", and also the plain "1234.56".
namespace PriceText {

// The price a non-blank text holds, checked as `route` allows (QuoteRules). Refused, with a
// sentence that names the text: anything but a number, a number too large to hold, and "1.234" (a
// full stop followed by exactly three digits and no comma), which reads as 1234 to a Brazilian
// and as 1.234 to a spreadsheet in English.
double read(const QString& text, QuoteRules::PriceRoute route);

} // namespace PriceText
