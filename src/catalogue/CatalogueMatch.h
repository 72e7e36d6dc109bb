#pragma once

#include "catalogue/CatalogueWords.h"

#include <optional>

// Whether a catalogue line describes the item's product, and how well. The line must hold the
// item's first significant word (what the product is: "CANETA", "GRAMPO"), and together with the
// numbers at least three quarters of the item's significant words, a short word matching a
// longer one it begins ("INJ" for "INJETAVEL"). Numbers count only when both descriptions have
// some, and a line that shares none of the item's numbers is another size. A product described
// with words the line lacks ("VERMELHA" for "AZUL") is not matched: no suggestion is better than
// a wrong one.
namespace CatalogueMatch {

constexpr double leastCoverage = 0.75;

// The share of the item's words the line holds (0.75 to 1), or nothing when it is not a match.
std::optional<double> coverage(const CatalogueWords::Words& item, const CatalogueWords::Words& line);
// Whether two stems are one word, either written whole or one shortened to at most four letters.
bool sameWord(const QString& a, const QString& b);

} // namespace CatalogueMatch
