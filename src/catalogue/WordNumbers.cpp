#include "catalogue/WordNumbers.h"

WordNumbers::Words WordNumbers::of(const CatalogueWords::Words& words)
{
    Words numbered;
    for (const QString& word : words.significant)
        numbered.significant.append(numberOf(word));
    for (const QString& word : words.measures)
        numbered.measures.append(numberOf(word));
    for (const QString& word : words.colours)
        numbered.colours.append(numberOf(word));
    return numbered;
}

// A word of five letters or more may be written as its first three or four, or as any start of
// three letters or more followed by a full stop.
int WordNumbers::numberOf(const QString& word)
{
    if (const auto known = m_numbers.constFind(word); known != m_numbers.cend())
        return *known;
    QVarLengthArray<int, 8> shortened;
    if (word.size() >= 5 && !word.front().isDigit() && !word.endsWith(u'.')) {
        shortened.append(numberOf(word.left(3)));
        shortened.append(numberOf(word.left(4)));
        for (qsizetype length = 3; length < word.size(); ++length)
            shortened.append(numberOf(word.left(length) + u'.'));
    }
    const int number = int(m_shortened.size());
    m_numbers.insert(word, number);
    m_shortened.append(shortened);
    return number;
}

bool WordNumbers::same(int a, int b) const
{
    return a == b || m_shortened[b].contains(a) || m_shortened[a].contains(b);
}
