#include "catalogue/CatalogueWords.h"

#include "shared/TextRoutines.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <libstemmer.h>
#include <memory>

namespace CatalogueWords {
namespace {

// Words that name no product: articles, prepositions, and the packaging and counting words that
// the unit of measure already says.
const QSet<QString>& stopWords()
{
    static const QSet<QString> words{"A",        "AO",
                                     "AS",       "COM",
                                     "DA",       "DAS",
                                     "DE",       "DO",
                                     "DOS",      "E",
                                     "EM",       "NA",
                                     "NAS",      "NO",
                                     "NOS",      "O",
                                     "OS",       "OU",
                                     "PARA",     "PELA",
                                     "PELO",     "POR",
                                     "SEM",      "UM",
                                     "UMA",      "TIPO",
                                     "CAIXA",    "CAIXAS",
                                     "CX",       "PACOTE",
                                     "PACOTES",  "PCT",
                                     "PC",       "PCS",
                                     "PECA",     "PECAS",
                                     "UNIDADE",  "UNIDADES",
                                     "UN",       "UND",
                                     "UNID",     "EMBALAGEM",
                                     "FRASCO",   "FRASCOS",
                                     "ROLO",     "ROLOS",
                                     "RESMA",    "RESMAS",
                                     "SACO",     "FARDO",
                                     "CONTENDO", "CONTENHA",
                                     "MINIMO",   "MINIMA",
                                     "MAXIMO",   "MAXIMA",
                                     "APROX",    "APROXIMADAMENTE",
                                     "REF",      "REFERENCIA",
                                     "MODELO",   "MARCA",
                                     "CADA",     "CERCA",
                                     "ATE",      "COR",
                                     "CORES",    "ML",
                                     "MM",       "CM",
                                     "KG",       "G",
                                     "GR",       "L",
                                     "LT",       "M",
                                     "MG",       "GRS"};
    return words;
}

struct StemmerDeleter {
    void operator()(sb_stemmer* stemmer) const { sb_stemmer_delete(stemmer); }
};

// One stemmer per thread: a stemmer keeps its work in itself.
QString stemOf(const QString& word)
{
    thread_local const std::unique_ptr<sb_stemmer, StemmerDeleter> stemmer(sb_stemmer_new("portuguese", "UTF_8"));
    const QByteArray lower = word.toLower().toUtf8();
    const sb_symbol* stem =
        sb_stemmer_stem(stemmer.get(), reinterpret_cast<const sb_symbol*>(lower.constData()), int(lower.size()));
    if (!stem)
        return word.toLower();
    return QString::fromUtf8(reinterpret_cast<const char*>(stem), sb_stemmer_length(stemmer.get()));
}

// The stems of the colours products come in: two products of different colours are two products.
const QSet<QString>& colourStems()
{
    static const QSet<QString> stems = [] {
        QSet<QString> found;
        for (const char* colour :
             {"AZUL",   "PRETO",  "PRETA",   "VERMELHO", "VERMELHA", "VERDE",    "AMARELO", "AMARELA",
              "BRANCO", "BRANCA", "ROSA",    "ROXO",     "ROXA",     "LARANJA",  "CINZA",   "MARROM",
              "LILAS",  "BEGE",   "DOURADO", "DOURADA",  "PRATEADO", "PRATEADA", "INCOLOR"})
            found.insert(stemOf(QString::fromLatin1(colour)));
        return found;
    }();
    return stems;
}

bool holdsDigit(const QString& word)
{
    return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); });
}

void addOnce(QStringList& list, const QString& word)
{
    if (!list.contains(word))
        list.append(word);
}

void addSignificant(Words& words, const QString& stem)
{
    addOnce(words.significant, stem);
    if (colourStems().contains(stem))
        addOnce(words.colours, stem);
}

// "TAM:M" for "TAM M" or "TAMANHO MEDIO"; empty when `word` is no size named after `previous`.
QString sizeOf(const QString& previous, const QString& word)
{
    static const QHash<QString, QString> sizes{{"PP", "PP"},     {"P", "P"},     {"M", "M"},     {"G", "G"},
                                               {"GG", "GG"},     {"XG", "XG"},   {"EG", "EG"},   {"EXG", "EXG"},
                                               {"PEQUENO", "P"}, {"MEDIO", "M"}, {"GRANDE", "G"}};
    if (previous != u"TAM" && previous != u"TAMANHO")
        return {};
    const auto size = sizes.constFind(word);
    return size == sizes.cend() ? QString() : QStringLiteral("TAM:") + *size;
}

// One spelling for what is written two ways: "M³" is "M3", and a P silent before T is dropped
// ("OPTICO" is "OTICO").
QString spellingFolded(QString text)
{
    text.replace(u'²', u'2').replace(u'³', u'3');
    static const QRegularExpression silentP(QStringLiteral("([AEIOU])PT([AEIOU])"));
    return text.replace(silentP, QStringLiteral("\\1T\\2"));
}

} // namespace

Words of(const QString& description)
{
    const QString folded = spellingFolded(stripAccents(description).toUpper());
    Words words;
    QString word;
    QString previous;
    // A word written shortened ("ESFEROG.") is kept as written, marked by its full stop. A size
    // ("TAM. M", "TAMANHO GRANDE") is a measure: another size is another product.
    const auto take = [&](QChar after) {
        if (word.isEmpty())
            return;
        const QString size = sizeOf(previous, word);
        previous = word;
        if (!size.isEmpty())
            addOnce(words.measures, size);
        else if (holdsDigit(word))
            addOnce(words.measures, word);
        else if (after == u'.' && word.size() >= 3 && !stopWords().contains(word))
            addSignificant(words, word.toLower() + u'.');
        else if (word.size() > 1 && !stopWords().contains(word))
            addSignificant(words, stemOf(word));
        word.clear();
    };
    // A size written together ("500MG", "2ML", "A4") is its number and its letters apart.
    for (QChar c : folded) {
        if (!c.isLetterOrNumber() || (!word.isEmpty() && word.back().isDigit() != c.isDigit()))
            take(c);
        if (c.isLetterOrNumber())
            word += c;
    }
    take(QChar());
    return words;
}

QString indexed(const Words& words)
{
    return (words.significant + words.measures).join(u' ');
}

Words fromIndexed(const QString& text)
{
    Words words;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (holdsDigit(word) || word.startsWith(u"TAM:"))
            words.measures.append(word);
        else
            addSignificant(words, word);
    }
    return words;
}

} // namespace CatalogueWords
