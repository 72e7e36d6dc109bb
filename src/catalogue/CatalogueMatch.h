#pragma once

#include "catalogue/CatalogueWords.h"

#include <algorithm>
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

// Whether two stems are one word, either written whole or one shortened to three or four letters.
bool sameWord(const QString& a, const QString& b);

// The share of the item's words the line holds (0.75 to 1), or nothing when it is not a match.
// `Words` holds `significant` and `measures`, lists of words of any form: `same` tells whether two
// significant words are one; numbers are one when equal.
template <typename Words, typename Same>
std::optional<double> coverageOf(const Words& item, const Words& line, Same same)
{
    const auto holds = [&](const auto& word) {
        return std::any_of(line.significant.begin(), line.significant.end(),
                           [&](const auto& other) { return same(word, other); });
    };
    if (item.significant.isEmpty() || !holds(item.significant.front()))
        return std::nullopt;
    qsizetype found = std::count_if(item.significant.begin(), item.significant.end(), holds);
    qsizetype counted = item.significant.size();
    if (!item.measures.isEmpty() && !line.measures.isEmpty()) {
        const qsizetype numbers = std::count_if(item.measures.begin(), item.measures.end(), [&](const auto& number) {
            return std::find(line.measures.begin(), line.measures.end(), number) != line.measures.end();
        });
        if (numbers == 0)
            return std::nullopt;
        found += numbers;
        counted += item.measures.size();
    }
    const double share = double(found) / double(counted);
    if (share < leastCoverage)
        return std::nullopt;
    return share;
}

inline std::optional<double> coverage(const CatalogueWords::Words& item, const CatalogueWords::Words& line)
{
    return coverageOf(item, line, sameWord);
}

} // namespace CatalogueMatch
