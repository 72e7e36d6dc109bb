#pragma once

#include "catalogue/CatalogueWords.h"

#include <QHash>
#include <QList>
#include <QVarLengthArray>

// Words of descriptions given numbers, so that a whole tender can be matched against thousands of
// catalogue lines without comparing texts: two numbers are one word as CatalogueMatch::sameWord
// says of their texts.
class WordNumbers {
public:
    struct Words {
        QVarLengthArray<int, 8> significant;
        QVarLengthArray<int, 4> measures;
        QVarLengthArray<int, 2> colours;
    };

    Words of(const CatalogueWords::Words& words);
    bool same(int a, int b) const;

private:
    int numberOf(const QString& word);

    QHash<QString, int> m_numbers;
    QList<QVarLengthArray<int, 8>> m_shortened; // by number: the numbers of the ways it may be shortened
};
