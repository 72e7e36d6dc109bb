#include "shared/DocumentNumbers.h"

#include "shared/AppError.h"
#include "shared/Formats.h"

namespace {

// The weight of the k-th character that counts (k from 1) towards one check digit. With more
// characters than usual the weights go on falling, to zero and below.
using Weight = qint32 (*)(qint32 k);

struct CheckDigitRule {
    Weight first;
    Weight second;
    bool capitalsCount;
};

const CheckDigitRule cpfRule{
    [](qint32 k) { return 11 - k; },
    [](qint32 k) { return 12 - k; },
    false,
};

const CheckDigitRule cnpjRule{
    [](qint32 k) { return k <= 4 ? 6 - k : 14 - k; },
    [](qint32 k) { return k <= 5 ? 7 - k : 15 - k; },
    true,
};

bool isMaskCharacter(QChar c)
{
    return c == u'/' || c == u'-' || c == u'.';
}

// The character at `at`, both halves of a surrogate pair, so that an error names what was typed.
QString characterAt(QStringView text, qsizetype at)
{
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
    return text.mid(at, pair ? 2 : 1).toString();
}

// A character's code minus that of "0": digits are 0-9 and capitals, where they count, 17-42.
quint32 valueAt(QStringView text, qsizetype at, bool capitalsCount)
{
    const QChar c = text[at];
    if ((c >= u'0' && c <= u'9') || (capitalsCount && c >= u'A' && c <= u'Z'))
        return c.unicode() - u'0';
    throw AppError(Formats::invalidIntegerText(characterAt(text, at)));
}

// `%` truncates, so a negative sum leaves a remainder <= 0 and gives the digit 0.
quint32 checkDigit(quint32 sum)
{
    const qint32 remainder = qint32(sum) % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

bool hasCheckDigits(const QString& text, const CheckDigitRule& rule)
{
    // The sums are 32-bit and wrap around on a very long text; unsigned, so that wrapping is defined.
    quint32 firstSum = 0;
    quint32 secondSum = 0;
    qint32 k = 1;
    const qsizetype checkDigitsAt = text.size() - 2;
    if (checkDigitsAt < 0)
        return false;
    for (qsizetype at = 0; at < checkDigitsAt; ++at) {
        if (isMaskCharacter(text[at]))
            continue;
        const quint32 value = valueAt(text, at, rule.capitalsCount);
        firstSum += value * quint32(rule.first(k));
        secondSum += value * quint32(rule.second(k));
        ++k;
    }
    const quint32 first = checkDigit(firstSum);
    const quint32 second = checkDigit(secondSum + 2 * first);
    return QStringView(text).sliced(checkDigitsAt) == QString::number(first) + QString::number(second);
}

} // namespace

bool isValidCpf(const QString& text)
{
    return hasCheckDigits(text, cpfRule);
}

bool isValidCnpj(const QString& text)
{
    return hasCheckDigits(text, cnpjRule);
}

bool isOneRepeatedDigit(const QString& text)
{
    QChar first;
    for (QChar c : text) {
        if (!c.isLetterOrNumber())
            continue;
        if (!c.isDigit() || (!first.isNull() && c != first))
            return false;
        first = c;
    }
    return !first.isNull();
}
