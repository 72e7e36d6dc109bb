/*
 * Spells a centavo amount in Brazilian Portuguese. moneyInWords splits it into reais and centavos.
 * wholeInWords writes the reais in groups of three digits, from billions down. groupInWords writes
 * each group from 1 to 999. The reais part and the centavos part are joined by " e ", and an
 * amount with neither is "zero reais".
 */
#include "quotes/MoneyInWords.h"

#include "shared/AppError.h"

#include <QStringList>
#include <array>

namespace {

constexpr qint64 largestCentavos = 99'999'999'999'999;

// 1 to 999, with "e" between hundreds, tens and units.
QString groupInWords(int number)
{
    static const std::array<const char*, 20> units = {
        "",    "um",   "dois", "três",  "quatro",   "cinco",  "seis",      "sete",      "oito",    "nove",
        "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const std::array<const char*, 10> tens = {"",          "",         "vinte",   "trinta",  "quarenta",
                                                     "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
    static const std::array<const char*, 10> hundreds = {
        "",           "cento",      "duzentos",   "trezentos",  "quatrocentos",
        "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};
    // Only exactly 100 is "cem"; 101 takes the hundreds table's "cento" and becomes "cento e um".
    if (number == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (number >= 100)
        parts.append(QString::fromUtf8(hundreds[number / 100]));
    const int belowHundred = number % 100;
    // From 20 up, the tens word comes first and a nonzero unit follows: 45 is "quarenta e cinco"
    // and 40 is just "quarenta". Below 20, the units table has a word of its own.
    if (belowHundred >= 20) {
        parts.append(QString::fromUtf8(tens[belowHundred / 10]));
        if (belowHundred % 10)
            parts.append(QString::fromUtf8(units[belowHundred % 10]));
    } else if (belowHundred > 0) {
        parts.append(QString::fromUtf8(units[belowHundred]));
    }
    return parts.join(QStringLiteral(" e "));
}

struct Scale {
    qint64 size;
    const char* one;
    const char* many;
};

// A whole number of reais, from 1: its groups of three digits joined by "e" when the group that
// follows is below one hundred or a whole hundred, by ", " otherwise.
QString wholeInWords(qint64 number)
{
    static const std::array<Scale, 4> scales = {
        {{1'000'000'000, "bilhão", "bilhões"}, {1'000'000, "milhão", "milhões"}, {1'000, "mil", "mil"}, {1, "", ""}}};
    QString words;
    for (const Scale& scale : scales) {
        const int group = int(number / scale.size % 1000);
        if (group == 0)
            continue;
        if (!words.isEmpty())
            words += group < 100 || group % 100 == 0 ? QStringLiteral(" e ") : QStringLiteral(", ");
        // A thousands group of 1 is plain "mil", never "um mil".
        if (scale.size == 1000 && group == 1)
            words += QStringLiteral("mil");
        else if (scale.size == 1)
            words += groupInWords(group);
        else
            words += groupInWords(group) + u' ' + QString::fromUtf8(group == 1 ? scale.one : scale.many);
    }
    return words;
}

} // namespace

QString moneyInWords(qint64 centavos)
{
    if (centavos < 0 || centavos > largestCentavos)
        throw AppError(QStringLiteral("O valor está fora do alcance do valor por extenso."));
    const qint64 reais = centavos / 100;
    const int cents = int(centavos % 100);
    QStringList parts;
    if (reais > 0) {
        // "de reais" after whole millions or billions: "um milhão de reais".
        const bool wholeMillions = reais >= 1'000'000 && reais % 1'000'000 == 0;
        parts.append(wholeInWords(reais) + (wholeMillions ? QStringLiteral(" de") : QString())
                     + (reais == 1 ? QStringLiteral(" real") : QStringLiteral(" reais")));
    }
    if (cents > 0)
        parts.append(groupInWords(cents) + (cents == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos")));
    return parts.isEmpty() ? QStringLiteral("zero reais") : parts.join(QStringLiteral(" e "));
}
