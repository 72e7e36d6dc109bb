#include "catalogue/CatalogueMatch.h"

#include <algorithm>

namespace CatalogueMatch {
namespace {

bool holds(const QStringList& words, const QString& word)
{
    return std::any_of(words.cbegin(), words.cend(), [&word](const QString& other) { return sameWord(word, other); });
}

qsizetype shared(const QStringList& mine, const QStringList& theirs)
{
    return std::count_if(mine.cbegin(), mine.cend(), [&theirs](const QString& word) { return theirs.contains(word); });
}

} // namespace

bool sameWord(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QString& shorter = a.size() < b.size() ? a : b;
    const QString& longer = a.size() < b.size() ? b : a;
    return shorter.size() >= 3 && shorter.size() <= 4 && longer.size() >= shorter.size() + 2
           && longer.startsWith(shorter);
}

std::optional<double> coverage(const CatalogueWords::Words& item, const CatalogueWords::Words& line)
{
    if (item.significant.isEmpty() || !holds(line.significant, item.significant.first()))
        return std::nullopt;
    qsizetype found = std::count_if(item.significant.cbegin(), item.significant.cend(),
                                    [&line](const QString& word) { return holds(line.significant, word); });
    qsizetype counted = item.significant.size();
    if (!item.measures.isEmpty() && !line.measures.isEmpty()) {
        const qsizetype numbers = shared(item.measures, line.measures);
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

} // namespace CatalogueMatch
