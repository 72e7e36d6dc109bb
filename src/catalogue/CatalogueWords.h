#pragma once

#include <QString>
#include <QStringList>

// The words of an item's description as the price catalogue compares them: folded for accents
// and case, each word reduced to its stem by the Portuguese Snowball stemmer ("GRAMPOS" and
// "GRAMPO" are one word), the words that say nothing of the product left out ("DE", "COM",
// "CAIXA", "UNIDADES", units such as "ML" …), and the numbers ("500" of "500MG", "4" of "A4") kept
// apart: they tell two sizes of a product apart but never make a match on their own.
namespace CatalogueWords {

struct Words {
    QStringList significant; // stems, in the description's order, each once
    QStringList measures;    // the numbers, each once
    QStringList colours;     // the significant words that name a colour
};

Words of(const QString& description);
// The text the catalogue's full-text index holds for `words`: the stems, then the measures.
QString indexed(const Words& words);
// Reads indexed() back.
Words fromIndexed(const QString& text);

} // namespace CatalogueWords
