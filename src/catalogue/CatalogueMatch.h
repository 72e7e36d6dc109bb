#pragma once

#include "catalogue/CatalogueWords.h"

#include <algorithm>
#include <optional>

// Whether a catalogue line describes the item's product, and how well. The line must hold the
// item's first significant word (what the product is: "CANETA", "GRAMPO"), and together with the
// numbers at least three quarters of the item's significant words (two fifths, when the item
// holds three quarters of the line's), a short word matching a
// longer one it begins ("INJ" for "INJETAVEL"). Numbers count only when both descriptions have
// some; when each has a number the other lacks ("A3" and "A4"), they are two sizes. Two colours
// that share none are two products, and so is one described with words the line lacks: no
// suggestion is better than a wrong one.
namespace CatalogueMatch {

constexpr double leastCoverage = 0.75;
// A line three quarters of whose words and numbers (three at least) the item holds is the same
// product described more briefly: fewer of the item's words are enough.
constexpr double leastCoverageOfAShorterLine = 0.4;

// Whether two stems are one word: written whole, or one of them shortened, to three or four
// letters ("INJ" for "INJETAVEL", "CLIP" for "CLIPS") or to any start followed by a full stop
// ("ESFEROG." for "ESFEROGRAFICA").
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
    const auto within = [](const auto& list, const auto& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    const auto lacksOne = [&](const auto& mine, const auto& theirs) {
        return std::any_of(mine.begin(), mine.end(), [&](const auto& value) { return !within(theirs, value); });
    };
    if (item.significant.isEmpty() || !holds(item.significant.front()))
        return std::nullopt;
    if (!item.colours.isEmpty() && !line.colours.isEmpty()
        && std::none_of(item.colours.begin(), item.colours.end(),
                        [&](const auto& colour) { return within(line.colours, colour); }))
        return std::nullopt;
    qsizetype found = std::count_if(item.significant.begin(), item.significant.end(), holds);
    qsizetype counted = item.significant.size();
    if (!item.measures.isEmpty() && !line.measures.isEmpty()) {
        if (lacksOne(item.measures, line.measures) && lacksOne(line.measures, item.measures))
            return std::nullopt;
        found += std::count_if(item.measures.begin(), item.measures.end(),
                               [&](const auto& number) { return within(line.measures, number); });
        counted += item.measures.size();
    }
    // One word alone ("COMPRIMIDO") names no product of its own.
    if (found < 2)
        return std::nullopt;
    const double share = double(found) / double(counted);
    if (share >= leastCoverage)
        return share;
    // A line that says briefly what the item says at length: most of its own words, and of its
    // numbers, are the item's.
    const qsizetype lineWords = std::count_if(line.significant.begin(), line.significant.end(), [&](const auto& word) {
        return std::any_of(item.significant.begin(), item.significant.end(),
                           [&](const auto& other) { return same(word, other); });
    });
    const qsizetype lineNumbers = std::count_if(line.measures.begin(), line.measures.end(),
                                                [&](const auto& number) { return within(item.measures, number); });
    const bool briefer = lineWords >= leastCoverage * double(line.significant.size())
                         && lineWords + lineNumbers >= std::max(
                                3.0, leastCoverage * double(line.significant.size() + line.measures.size()));
    if (!briefer || share < leastCoverageOfAShorterLine)
        return std::nullopt;
    return share;
}

inline std::optional<double> coverage(const CatalogueWords::Words& item, const CatalogueWords::Words& line)
{
    return coverageOf(item, line, sameWord);
}

} // namespace CatalogueMatch
