#include "catalogue/WordNumbers.h"

WordNumbers::Words WordNumbers::of(const CatalogueWords::Words& words)
{
    Words numbered;
    for (const QString& word : words.significant)
        numbered.significant.append(numberOf(word));
    for (const QString& word : words.measures)
        numbered.measures.append(numberOf(word));
    return numbered;
}

// A word of five letters or more may be written as its first three, one of six or more also as
// its first four.
int WordNumbers::numberOf(const QString& word)
{
    if (const auto known = m_numbers.constFind(word); known != m_numbers.cend())
        return *known;
    QVarLengthArray<int, 2> shortened;
    if (word.size() >= 5 && !word.front().isDigit())
        shortened.append(numberOf(word.left(3)));
    if (word.size() >= 6 && !word.front().isDigit())
        shortened.append(numberOf(word.left(4)));
    const int number = int(m_shortened.size());
    m_numbers.insert(word, number);
    m_shortened.append(shortened);
    return number;
}

bool WordNumbers::same(int a, int b) const
{
    return a == b || m_shortened[b].contains(a) || m_shortened[a].contains(b);
}
